// The weapon editor on the smallest screen it is made for, and its sheet from the multi-line boxes.
// (The file faults both one-click editors share stand in one_click_editor_suite.h.)
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

#include <gtest/gtest.h>

#include "editor_test.h"
#include "forms/messages.h"
#include "weapon/armory.h"
#include "weapon/weapon_report.h"

namespace fs = std::filesystem;

namespace vsk {
namespace {

class ArmoryFaultsTest : public test::EditorTest<Armory> {
protected:
    ArmoryFaultsTest() : EditorTest("Armory")
    {
        defineWeaponForms();
        reopen();
    }

    void fillAndSave(const QString& base)
    {
        type("Text1", "Flegel");
        typeLines("Text4", {"zwei", "Zeilen"});
        line("Text12")->setText(base);
        // A save that blocked would hang the test for good: the alarm ends it instead.
#ifndef _WIN32
        ::alarm(10);
#endif
        clickSave();
#ifndef _WIN32
        ::alarm(0);
#endif
    }
};

// CTest runs this on a 1024 x 768 screen, the smallest the editors are made for.
TEST_F(ArmoryFaultsTest, TheWarningForAVeryLongNameFitsASmallScreen)
{
    const QString start = QStringLiteral("ANFANG");
    const QString end = QStringLiteral("ENDE");
    const QString names[] = {
        start + QString(300, QLatin1Char('W')) + end,
        start + QString(3000, QLatin1Char('m')) + end,
        start + QString(150, QChar(0x00C4)) + QString(150, QLatin1Char('W')) + end,
        QStringLiteral("ordner mit leerzeichen/") + start + QString(400, QLatin1Char('W')) + end,
        // Words and spaces, pasted from elsewhere: wrapped whole they would fill many screens.
        start + QStringLiteral(" Bärenbeißer Streitaxt").repeated(2000) + QStringLiteral(" ") + end,
    };
    fs::create_directory("ordner mit leerzeichen");
    for (const QString& name : names) {
        SCOPED_TRACE(name.size());
        recorder_.clear();
        fillAndSave(name);
        ASSERT_NO_FATAL_FAILURE(expectOneWarning(QStringLiteral("VSK-Armory"), name + ".txt", QStringLiteral("zu lang")));

        const std::unique_ptr<QMessageBox> box = forms::messageBox(messages()[0], form());
        box->setWindowModality(Qt::NonModal);
        box->show();
        QApplication::processEvents();
        const QSize size = box->frameGeometry().size();
        const QSize screen = box->screen()->availableGeometry().size();
        EXPECT_LE(size.width(), std::min(1024, screen.width())) << size.width() << " x " << size.height();
        EXPECT_LE(size.height(), std::min(768, screen.height())) << size.width() << " x " << size.height();
        // The ends of the name stay readable, the reason too.
        QString shown = box->text();
        shown.remove(QChar(0x200B));
        EXPECT_TRUE(shown.contains(start)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(end + ".txt")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Der Dateiname ist zu lang.")));
        box->close();
    }
}

// The multi-line boxes reach the sheet as typed, UTF-8 with every line break as CR LF; a typed
// no-break space stays one.
TEST_F(ArmoryFaultsTest, TheSheetTakesTheMultiLineBoxesAsTyped)
{
    struct Case {
        QString typed;
        std::string expected;
    };
    const Case cases[] = {
        {QString(), ""},
        {QStringLiteral("a"), "a"},
        {QStringLiteral("zwei\nZeilen"), "zwei\r\nZeilen"},
        {QStringLiteral("\n\n"), "\r\n\r\n"},
        {QStringLiteral("abc\ndefg\nhijkl\nmnopqr\n"), "abc\r\ndefg\r\nhijkl\r\nmnopqr\r\n"},
        {QStringLiteral("Umlaute äöüß ÄÖÜ € und Tab\t"), "Umlaute \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xC3\x84\xC3\x96\xC3\x9C \xE2\x82\xAC und Tab\t"},
        {QString::fromUtf8("kein\u00A0Umbruch, Zeilentrenner\u2028und Absatz\u2029Ende"),
         "kein\xC2\xA0Umbruch, Zeilentrenner\r\nund Absatz\r\nEnde"},
        {QString::fromUtf8("Zeichen \U0001F600 中"), "Zeichen \xF0\x9F\x98\x80 \xE4\xB8\xAD"},
        {QStringLiteral("\r allein \r\n und CR LF"), "\r\n allein \r\n und CR LF"},
        {QString(1001, QLatin1Char('x')) + QStringLiteral("\n") + QString(7, QLatin1Char('y')),
         std::string(1001, 'x') + "\r\n" + std::string(7, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form()->control<QPlainTextEdit>("Text4")->setPlainText(c.typed);
        form()->control<QPlainTextEdit>("Text11")->setPlainText(c.typed + QStringLiteral("\nHandel"));
        const WeaponSheet sheet = form()->sheet();
        EXPECT_EQ(sheet.description, c.expected);
        EXPECT_EQ(sheet.tradeRemarks, c.expected + "\r\nHandel");
    }
}

}  // namespace
}  // namespace vsk
