// Windows only: a report name Windows refuses is a warning in every editor before anything is
// written, and a wizard stays on its first page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QLineEdit>
#include <QPushButton>

#include "app/app_forms.h"
#include "city/city_pages.h"
#include "creature/creatures.h"
#include "forms/form_registry.h"
#include "house/house_pages.h"
#include "ui_test.h"
#include "weapon/armory.h"

namespace fs = std::filesystem;
using vsk::forms::FormRegistry;

namespace {

class RefusedNames : public vsk::test::UiTest {
protected:
    RefusedNames()
    {
        vsk::defineWeaponForms();
        vsk::defineCreatureForms();
        vsk::defineCityForms();
        vsk::defineHouseForms();
    }
};

}  // namespace

TEST_F(RefusedNames, EveryEditorWarnsAndWritesNothing)
{
    const struct {
        const char* form;
        const char* nameBox;
        const char* nextPage;  // "" for a one-click editor
    } editors[] = {
        {"Armory", "Text12", ""},
        {"Creatures", "Text26", ""},
        {"City", "Text3", "City2"},
        {"House", "Text3", "House2"},
    };
    const struct {
        const char* name;
        const char* reason;
    } names[] = {
        {"nul", "„nul“ ist unter Windows der Name eines Geräts"},
        {"CON.txt", "„CON“ ist unter Windows der Name eines Geräts"},
        {"Waffe: Schwert", "das Zeichen „:“"},
    };
    for (const auto& editor : editors) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(editor.form) + " '" + name.name + "'");
            vsk::forms::Form* form = vsk::forms::open(QString::fromUtf8(editor.form));
            form->control<QLineEdit>(editor.nameBox)->setText(QString::fromUtf8(name.name));
            form->button("Command1")->click();

            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].icon, vsk::forms::Icon::Warning);
            EXPECT_TRUE(messages()[0].text.contains(QString::fromUtf8(name.name) + ".txt"))
                << messages()[0].text.toStdString();
            EXPECT_TRUE(messages()[0].text.contains(QString::fromUtf8(name.reason))) << messages()[0].text.toStdString();
            EXPECT_TRUE(fs::is_empty(fs::current_path()));
            EXPECT_TRUE(form->isVisible());
            if (*editor.nextPage) {
                EXPECT_FALSE(FormRegistry::instance().isLoaded(QString::fromUtf8(editor.nextPage)));
            }
            EXPECT_FALSE(channels().weapon.isOpen() || channels().creature.isOpen() || channels().city.isOpen()
                         || channels().house.isOpen());
            recorder_.clear();
            vsk::forms::unload(QString::fromUtf8(editor.form));
        }
    }
}
