/*
 * Resolves table controls into typed struct members with VSK_RESOLVE, which looks a control up by
 * the member's own name. One test expects each pointer to equal what the form returns for that
 * name, the other expects a std::logic_error when the name is absent or the widget type differs.
 * Both build their own form from the same properties and table.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "forms/form.h"

namespace vsk::forms {
namespace {

const FormProperties typedProperties{"Typed", "Typisiert", 3000, 3000};

const ControlTable typedTable = {
    {"Text1", Kind::TextBox, "", "", 120, 120, 1500, 285, 0},
    {"Text2", Kind::MultiLineTextBox, "", "", 120, 600, 1500, 900, 1},
    {"Check1", Kind::CheckBox, "", "Magisch", 120, 1600, 1500, 255, 2},
    {"Command1", Kind::CommandButton, "", "Speichern", 120, 2000, 1500, 375, 3},
};

TEST(TypedControls, EachMemberIsTheControlOfItsOwnName)
{
    const Form form(typedProperties, typedTable);
    struct {
        QLineEdit* Text1;
        QPlainTextEdit* Text2;
        QCheckBox* Check1;
        QPushButton* Command1;
    } c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Check1);
    VSK_RESOLVE(form, c, Command1);
    EXPECT_EQ(c.Text1, form.control("Text1"));
    EXPECT_EQ(c.Text2, form.control("Text2"));
    EXPECT_EQ(c.Check1, form.control("Check1"));
    EXPECT_EQ(c.Command1, form.control("Command1"));
    EXPECT_EQ(c.Command1->objectName(), "Command1");
}

// A member the table lacks, or one of another kind, stops the form's construction with the
// control's and the form's names.
TEST(TypedControls, AMissingOrMistypedControlFailsLoudlyByName)
{
    const Form form(typedProperties, typedTable);
    // Text9 has no row in the table, Check1 is a check box asked for as a line edit, and Text2 is
    // a multi-line box asked for as a check box.
    struct {
        QLineEdit* Text9;
        QLineEdit* Check1;
        QCheckBox* Text2;
    } c{};
    const struct {
        const char* name;
        std::function<void()> resolve;
    } cases[] = {
        {"Text9", [&] { VSK_RESOLVE(form, c, Text9); }},
        {"Check1", [&] { VSK_RESOLVE(form, c, Check1); }},
        {"Text2", [&] { VSK_RESOLVE(form, c, Text2); }},
    };
    for (const auto& failing : cases) {
        SCOPED_TRACE(failing.name);
        try {
            failing.resolve();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "resolved";
        } catch (const std::logic_error& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(failing.name), std::string::npos) << what;
            EXPECT_NE(what.find("Typed"), std::string::npos) << what;
        }
    }
    // The struct starts zeroed, so null here shows that a failed resolve stored no pointer.
    EXPECT_EQ(c.Text9, nullptr);
    EXPECT_EQ(c.Check1, nullptr);
    EXPECT_EQ(c.Text2, nullptr);
}

}  // namespace
}  // namespace vsk::forms
