// Every caption of every window stands whole in its control, in the faces this system gives the
// forms: under Wine with the faces a Windows machine has, here with the Linux stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <filesystem>

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#endif

#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/app_forms.h"
#include "city/city_pages.h"
#include "creature/creatures.h"
#include "forms/form_registry.h"
#include "house/house_pages.h"
#include "ui_test.h"
#include "weapon/armory.h"

using vsk::forms::FormRegistry;

namespace {

const char* const kForms[] = {
    "Manager", "Infos", "ArmoryTitel", "CreaturesTitel", "CityTitel", "HouseTitel", "Armory", "Creatures",
    "City", "City2", "City3", "City4", "House", "House2", "House3", "House4",
};

#ifdef _WIN32
// The blackletter face as the build knows it, taken as a whole path before a test changes the
// current folder (and with it the current drive).
const std::filesystem::path kBlackletter = std::filesystem::absolute(std::filesystem::path(VSK_BLACKLETTER_FONT_FILE));

// Windows' offscreen platform reads no faces of the system: it is given the ones this Windows has,
// and the blackletter face where it is not beside the test program.
void addTheSystemsFaces()
{
    static bool added = false;
    if (added || QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    added = true;
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const QDir fonts(QString::fromWCharArray(windows) + QStringLiteral("/Fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    if (!QFontDatabase::hasFamily(QStringLiteral("Blankenburg_UNZ1A")))
        QFontDatabase::addApplicationFont(QString::fromStdWString(kBlackletter.wstring()));
}
#endif

class Captions : public vsk::test::UiTest {
protected:
    Captions()
    {
#ifdef _WIN32
        addTheSystemsFaces();
#endif
        vsk::defineAppForms();
        vsk::defineWeaponForms();
        vsk::defineCreatureForms();
        vsk::defineCityForms();
        vsk::defineHouseForms();
    }
};

std::string where(const char* form, const QWidget* widget)
{
    return std::string(form) + "." + widget->objectName().toStdString() + " in "
           + QFontInfo(widget->font()).family().toStdString() + " "
           + std::to_string(QFontInfo(widget->font()).pixelSize()) + " px";
}

}  // namespace

TEST_F(Captions, EveryCaptionStandsWholeInItsControl)
{
    for (const char* name : kForms) {
        // Shown, so that the layouts inside controls have placed their captions.
        vsk::forms::Form* form = vsk::forms::open(QString::fromUtf8(name));
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            SCOPED_TRACE(where(name, label));
            // A wrapped caption stands in the box; its last line may lose its descent.
            if (label->wordWrap()) {
                const QRect needed = label->fontMetrics().boundingRect(
                    label->contentsRect(), Qt::TextWordWrap | label->alignment(), label->text());
                EXPECT_LE(needed.height() - label->fontMetrics().descent(), label->height())
                    << label->text().toStdString();
            } else
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
        for (const QCheckBox* box : form->findChildren<QCheckBox*>()) {
            SCOPED_TRACE(where(name, box));
            EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
        }
        for (const QRadioButton* option : form->findChildren<QRadioButton*>()) {
            SCOPED_TRACE(where(name, option));
            EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
        }
        for (const QPushButton* button : form->findChildren<QPushButton*>()) {
            if (button->text().isEmpty())
                continue;
            SCOPED_TRACE(where(name, button));
            EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
                << button->text().toStdString();
        }
        for (const QGroupBox* frame : form->findChildren<QGroupBox*>()) {
            if (frame->title().isEmpty())
                continue;
            SCOPED_TRACE(where(name, frame));
            EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()), frame->width() - 16)
                << frame->title().toStdString();
        }
        vsk::forms::unload(QString::fromUtf8(name));
    }
}
