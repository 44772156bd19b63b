// File faults as the user meets them in the weapon editor: the warning, no confirmation, the
// earlier report's bytes and the folder's listing.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

#include <gtest/gtest.h>

#include "editor_test.h"
#include "file_size_limit.h"
#include "forms/messages.h"
#include "report_bytes.h"
#include "weapon/armory.h"
#include "weapon/weapon_report.h"

namespace fs = std::filesystem;

namespace vsk {
namespace {

using test::leftovers;
using test::readBytes;
using test::writeBytes;

const std::string kEarlier = "alter Bericht\r\n";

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

TEST_F(ArmoryFaultsTest, FileFaultsWarnWithoutConfirmationAndLeaveTheEarlierReport)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: FIFOs, links to devices and in a loop, a TAB in a file name, a read-only folder with a full disk";
#else
    std::optional<test::FileSizeLimit> full;
    const struct {
        const char* what;
        std::function<void()> prepare;
        QString base;
        QString file;          // as the warning names it
        QString reason;        // part of the German reason
        std::string earlier;   // a file whose bytes must stay as they were
        std::vector<std::string> listing;
        std::function<void()> around = {};
    } cases[] = {
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("fifo.txt", 0644), 0); }, "fifo", "fifo.txt", "benannte Pipe (FIFO)", "",
         {"fifo.txt"}},
        {"a link to a device", [] { fs::create_symlink("/dev/null", "null.txt"); }, "null", "null.txt", "Gerät", "",
         {"null.txt"}},
        {"links in a loop",
         [] {
             fs::create_symlink("b.txt", "a.txt");
             fs::create_symlink("a.txt", "b.txt");
         },
         "a", "a.txt", "führen im Kreis", "", {"a.txt", "b.txt"}},
        {"a TAB in the name", [] { writeBytes("a\tb.txt", kEarlier); }, "a\tb", QString::fromUtf8("a\u2409b.txt"),
         "einen Tabulator", "a\tb.txt", {"a\tb.txt"}},
        {"full disk, rewritten in place because the folder takes no new file",
         [] {
             fs::create_directory("nurlesen");
             writeBytes("nurlesen/waffe.txt", kEarlier);
             ::chmod("nurlesen", 0555);
         },
         "nurlesen/waffe", "nurlesen/waffe.txt", "Dateigröße", "nurlesen/waffe.txt", {"nurlesen"},
         [&] { full.emplace(200); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        reopen();
        c.prepare();
        if (c.around)
            c.around();
        fillAndSave(c.base);
        full.reset();

        ASSERT_NO_FATAL_FAILURE(expectOneWarning(QStringLiteral("VSK-Armory"), c.file, c.reason));
        EXPECT_EQ(informations(), 0);
        EXPECT_EQ(form()->text("Text1"), "Flegel");
        EXPECT_FALSE(channels().weapon.isOpen());
        if (!c.earlier.empty()) {
            EXPECT_EQ(readBytes(c.earlier), kEarlier);
        }
        EXPECT_EQ(folder.entries(), c.listing);
        EXPECT_TRUE(leftovers(folder.path()).empty());
        ::chmod("nurlesen", 0755);
        ASSERT_NO_FATAL_FAILURE(expectSavedUnderANewName("Text12"));
    }
#endif
}

TEST_F(ArmoryFaultsTest, ALinkWithoutTargetIsSavedThroughTheLink)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: symbolic links";
#else
    fs::create_directory("ablage");
    fs::create_symlink("ablage/neu.txt", "link.txt");
    fillAndSave(QStringLiteral("link"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, forms::Icon::Information);
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    WeaponSheet sheet = form()->sheet();
    EXPECT_EQ(readBytes("ablage/neu.txt"), test::reportWrittenBy(writeWeaponReport, sheet));
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"ablage", "link.txt"}));
#endif
}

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
