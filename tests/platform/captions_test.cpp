// Every caption of every window stands whole in its control, in the faces this system gives the
// forms: under Wine with the faces a Windows machine has, here with the Linux stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <filesystem>

#include <QDir>
#include <QGuiApplication>
#endif

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>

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
#include "platform/fonts.h"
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

namespace {

// The face ordinary text must get: VSK_EXPECTED_FACE where the run knows it (the Windows run sets
// it for its prefixes), else the first face the system lists among the asked one and its stand-ins.
QString expectedFace(const QString& asked)
{
    const QString told = qEnvironmentVariable("VSK_EXPECTED_FACE");
    if (!told.isEmpty())
        return told;
    QStringList faces{asked};
    for (const auto& [family, standIns] : vsk::platform::faceRules().standIns)
        if (asked.compare(QString::fromStdString(family), Qt::CaseInsensitive) == 0)
            for (const std::string& face : standIns)
                faces.append(QString::fromStdString(face));
    const QStringList listed = QFontDatabase::families();
    for (const QString& face : faces)
        if (listed.contains(face, Qt::CaseInsensitive) && QFontDatabase::isSmoothlyScalable(face))
            return face;
    return QString();
}

}  // namespace

// What each control actually got: the decorative face only where the table asks for it, every
// other text in the face the rules give it (never the decorative one, also where the system
// lacks every face a form asks for), bold where the table says bold.
TEST_F(Captions, EveryControlGetsItsFace)
{
    const QString decorative = QString::fromStdString(vsk::platform::faceRules().decorative);
    auto expectOrdinary = [&](const QFont& font, const std::string& what) {
        const QFontInfo got(font);
        EXPECT_NE(got.family().compare(decorative, Qt::CaseInsensitive), 0) << what << " is drawn in " << got.family().toStdString();
        const QString expected = expectedFace(font.family());
        if (!expected.isEmpty()) {
            EXPECT_EQ(got.family().toStdString(), expected.toStdString()) << what << " asks for " << font.family().toStdString();
        }
        if (font.bold()) {
            EXPECT_TRUE(got.bold()) << what << " is not bold";
        }
    };
    int ordinary = 0;
    int ornate = 0;
    for (const char* name : kForms) {
        vsk::forms::Form* form = FormRegistry::instance().load(QString::fromUtf8(name));
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            const std::string what = std::string(name) + "." + (widget->objectName().isEmpty() ? std::string(widget->metaObject()->className()) : widget->objectName().toStdString());
            if (widget->font().family() == QLatin1String("Nosferatu")) {
                EXPECT_EQ(QFontInfo(widget->font()).family().toStdString(), decorative.toStdString()) << what;
                ++ornate;
            } else {
                expectOrdinary(widget->font(), what);
                ++ordinary;
            }
        }
        vsk::forms::unload(QString::fromUtf8(name));
    }
    // The menus and the message boxes take the application's face.
    QMessageBox box(QMessageBox::Information, QStringLiteral("VSK-Armory"), QStringLiteral("Die Waffe wurde gespeichert."));
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
        EXPECT_NE(QFontInfo(label->font()).family().compare(decorative, Qt::CaseInsensitive), 0) << "the message box's text";
    EXPECT_NE(QFontInfo(QApplication::font()).family().compare(decorative, Qt::CaseInsensitive), 0)
        << "the application's face is " << QFontInfo(QApplication::font()).family().toStdString();
    // Every form was read: the launcher and the title screens have the decorative face, the rest many controls.
    EXPECT_GE(ornate, 9);
    EXPECT_GE(ordinary, 300);
}
