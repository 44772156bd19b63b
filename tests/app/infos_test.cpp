#include <QPushButton>

#include "app/infos.h"
#include "app/window_tables.h"
#include "app/window_tables.h"
#include "app/sys_info.h"
#include "app_test.h"
#include "forms/widgets.h"
#include "vsk/app_info.h"

namespace fs = std::filesystem;

namespace vsk::test {
namespace {


const QString unavailable = QString::fromUtf8("System-Informationen sind augenblicklich nicht verfügbar.");

// Adds nothing to AppTest, whose constructor registers the forms; it only gives these cases a
// suite name of their own.
class InfosTest : public AppTest {};

TEST_F(InfosTest, CaptionAndLabelsAreSetAtLoad)
{
    openForm("Manager");
    auto* infos = openForm<Infos>("Infos");
    EXPECT_EQ(infos->windowTitle(), "Brannholt's VSK-Utilities-Info");
    EXPECT_EQ(infos->text("lblTitle"), "Brannholt's VSK-Utilities");
    EXPECT_EQ(infos->text("lblVersion"), "Version 1.1.0");
    EXPECT_EQ(infos->text("lblDisclaimer"), appinfo::makerNotice);
    EXPECT_EQ(infos->text("cmdOK"), "&OK");
    EXPECT_EQ(infos->text("cmdSysInfo"), "&System-Info...");
    EXPECT_FALSE(infos->windowIcon().isNull());

    // Shown with each tool on a line of its own, whatever the font.
    EXPECT_EQ(infos->text("lblDescription"),
              "Die Toolsammlung Brannholt's VSK-Utilities besteht aus folgenden Unterprogrammen:\n"
              "- VSK-Armory, der Waffeneditor\n- VSK-Creatures, der Kreatureneditor\n"
              "- VSK-City, dem Städteeditor\n- VSK-House, dem Gebäudeeditor");

    EXPECT_EQ(infos->clientArea()->size(), QSize(pixels(5730), pixels(3555)));
    EXPECT_TRUE(infos->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(infos->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(infos->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Every row of the table the about box is built from; a line's ends are its four numbers.
    for (const forms::Control& row : infosTable) {
        SCOPED_TRACE(row.name);
        if (row.kind == forms::Kind::Line) {
            auto* line = infos->control<forms::Shape>(row.name);
            EXPECT_EQ(line->from(), QPoint(pixels(row.left), pixels(row.top)));
            EXPECT_EQ(line->to(), QPoint(pixels(row.width), pixels(row.height)));
        } else {
            EXPECT_EQ(infos->control(row.name)->geometry(), QRect(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height)));
        }
    }
    EXPECT_EQ(QApplication::focusWidget(), infos->button("cmdOK"));
}

TEST_F(InfosTest, EscapeEnterAndOkCloseIt)
{
    // Ways to close the box, run one after another on a newly opened one.
    const std::function<void(Infos*)> ways[] = {
        [](Infos*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [](Infos*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
        [](Infos*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); },
        [](Infos* infos) {
            // The focus moves off OK first, to show that Escape closes the box from the other
            // button too.
            infos->button("cmdSysInfo")->setFocus();
            QTest::keyClick(infos->button("cmdSysInfo"), Qt::Key_Escape);
        },
        [](Infos* infos) { QTest::mouseClick(infos->button("cmdOK"), Qt::LeftButton); },
        [](Infos* infos) {
            // An access key presses its button with a short visible delay.
            QTest::keyClick(infos, Qt::Key_O, Qt::AltModifier);
        },
    };
    FakeRegistry registry;  // nothing to start, should the wrong button be pressed
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(way);
        openForm("Manager");
        auto* infos = openForm<Infos>("Infos");
        ways[way](infos);
        // Waiting is needed for the access key, whose click comes late; the direct ways pass at
        // once.
        EXPECT_TRUE(QTest::qWaitFor([] { return !isLoaded("Infos"); }, 5000));
        EXPECT_TRUE(isLoaded("Manager"));
        // Without this the closed box would still await deletion when the next pass opens another.
        settle();
    }
    EXPECT_TRUE(messages().empty());
    // Closing the about box must not end the program while Manager is still loaded.
    EXPECT_EQ(quitCount(), 0);
}

// An unsupported type is no failure: the call still returns true but leaves the caller's text as
// it was, which is why value starts out as "vorher" and not empty.
TEST_F(InfosTest, GetKeyValueReadsStringsAndNumbersAndLeavesOtherTypesAlone)
{
    struct Case {
        const char* what;
        std::uint32_t type;
        std::string bytes;
        std::string expected;
    };
    const std::string before = "vorher";
    // Lengths are given wherever bytes hold a NUL, since a plain literal would end at the first
    // one: the path has 15 characters, 16 with its NUL. Numbers are four bytes, lowest first, read
    // as unsigned: 00 01 00 00 is 1 * 256 = 256, and four ff bytes give 4294967295, not -1.
    const Case cases[] = {
        {"string with its NUL counted", platform::typeString, std::string("C:\\msinfo32.exe\0", 16),
         "C:\\msinfo32.exe"},
        {"string without NUL", platform::typeString, "C:\\msinfo32.exe", "C:\\msinfo32.exe"},
        {"only the last NUL goes", platform::typeString, std::string("ab\0\0", 4), std::string("ab\0", 3)},
        {"empty string", platform::typeString, std::string("\0", 1), ""},
        {"no bytes at all", platform::typeString, "", ""},
        {"number", platform::typeNumber, std::string("\x00\x01\x00\x00", 4), "256"},
        {"large number", platform::typeNumber, std::string("\xff\xff\xff\xff", 4), "4294967295"},
        {"binary", 3, "\x01\x02", before},
        {"expandable string", 2, std::string("%SystemRoot%\0", 13), before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new registry for each case, so that the lists of opens and closes start empty.
        FakeRegistry registry;
        registry.put(location1, "PATH", c.type, c.bytes);
        std::string value = before;
        EXPECT_TRUE(GetKeyValue(platform::localMachine, location1, "PATH", value));
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(registry.accessAsked, std::vector<std::uint32_t>{0x20019u});
        EXPECT_EQ(registry.closed.size(), 1u);
        // A handle of 0 would mean the close was made without the key that had been opened.
        EXPECT_NE(registry.closed.at(0), 0u);
    }
}

TEST_F(InfosTest, GetKeyValueFailsWithAnEmptyValueAndStillCloses)
{
    FakeRegistry registry;
    // With 2000 bytes stored, the fake answers moreData to any smaller buffer and copies nothing.
    registry.put(location1, "PATH", platform::typeString, std::string(2000, 'x'));
    const std::pair<std::string, std::string> misses[] = {
        {location2, "MSINFO"},  // no such key
        {location1, "NAME"},    // no such value
        {location1, "PATH"},    // longer than the buffer
    };
    for (const auto& [key, name] : misses) {
        SCOPED_TRACE(key + " " + name);
        registry.closed.clear();
        // The registry is shared by all three misses and its count keeps growing, so only the
        // change against this number tells whether the key opened.
        const int opened = registry.opened;
        std::string value = "vorher";
        EXPECT_FALSE(GetKeyValue(platform::localMachine, key, name, value));
        EXPECT_EQ(value, "");
        // The close is made even when the open failed, with the empty handle.
        ASSERT_EQ(registry.closed.size(), 1u);
        // Both sides must agree. For the missing key the handle is 0 and the count unchanged; for
        // the other two the handle is not 0 and the count has grown by one.
        EXPECT_EQ(registry.closed[0] == 0, registry.opened == opened);
    }
}

class SysInfoTest : public AppTest {
protected:
#ifdef _WIN32
    void SetUp() override { GTEST_SKIP() << "POSIX only: the stand-in tools are shell scripts, found on a POSIX PATH"; }
#endif
    fs::path marker() const { return folder_.path() / "started"; }
    void expectUnavailable()
    {
        // ASSERT leaves this helper when the count is wrong, so messages()[0] is never read from
        // an empty list.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].icon, forms::Icon::None);
        EXPECT_EQ(messages()[0].text, unavailable);
        EXPECT_EQ(messages()[0].title, "Brannholt's VSK-Utilities");
        EXPECT_FALSE(fs::exists(marker()));
    }
};

TEST_F(SysInfoTest, StartsThePathOfTheFirstLocationWithoutLookingForIt)
{
    FakeRegistry registry;
    const fs::path program = folder_.path() / "tools" / "sysinfo";
    makeMarkerScript(program, marker());
    // The NUL is stored with the path, as a counted string; GetKeyValue has to drop it or the path
    // would not match the file.
    registry.put(location1, "PATH", platform::typeString, program.string() + std::string(1, '\0'));
    // A second location is not consulted once the first answered.
    registry.put(location2, "MSINFO", platform::typeString, "/nonexistent");
    StartSysInfo();
    EXPECT_TRUE(waitForFile(marker()));
    EXPECT_TRUE(messages().empty());
    // One open in all proves that the second location was never tried.
    EXPECT_EQ(registry.accessAsked.size(), 1u);
}

TEST_F(SysInfoTest, StartsTheProgramInTheSecondLocationsFolderWhenItIsThere)
{
    // On POSIX a backslash is an ordinary character in a file name, so the script is a single file
    // called tools\MSINFO32.EXE directly in the test's folder. The registry value ends in "tools",
    // and joining it with the program's name gives just that path; no folder named tools is
    // needed.
    FakeRegistry registry;
    const fs::path tools = folder_.path() / "tools";
    // The folder's value and the program's name are joined with a backslash.
    makeMarkerScript(folder_.path() / "tools\\MSINFO32.EXE", marker());
    registry.put(location2, "MSINFO", platform::typeString, tools.string() + std::string(1, '\0'));
    StartSysInfo();
    EXPECT_TRUE(waitForFile(marker()));
    EXPECT_TRUE(messages().empty());
}

TEST_F(SysInfoTest, SaysTheToolIsUnavailableWhenNothingCanBeStarted)
{
    const fs::path folder = folder_.path() / "empty";
    fs::create_directories(folder);
    // This file exists, so a mere check for existence would accept it; the case expects the
    // message all the same.
    writeBytes(folder_.path() / "notexecutable", "#!/bin/sh\n");
    struct Case {
        const char* what;
        std::string key;
        std::string name;
        std::uint32_t type;
        std::string bytes;
    };
    // The row with type 3 covers a read that succeeds without delivering any text, which must end
    // like a missing value.
    const Case cases[] = {
        {"nothing in the registry", "", "", 0, ""},
        {"first location names no program", location1, "PATH", platform::typeString,
         (folder_.path() / "missing.exe").string()},
        {"first location names a file that is no program", location1, "PATH", platform::typeString,
         (folder_.path() / "notexecutable").string()},
        {"first location of another type", location1, "PATH", 3, "\x01\x02"},
        {"first location empty", location1, "PATH", platform::typeString, std::string(1, '\0')},
        {"second location without the program", location2, "MSINFO", platform::typeString, folder.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up in the recorder, and expectUnavailable() wants exactly one per case.
        recorder_.clear();
        FakeRegistry registry;
        if (!c.key.empty())
            registry.put(c.key, c.name, c.type, c.bytes);
        StartSysInfo();
        expectUnavailable();
        // Every key that opened was closed again.
        EXPECT_EQ(std::count_if(registry.closed.begin(), registry.closed.end(), [](auto key) { return key != 0; }),
                  registry.opened);
    }
}

TEST_F(SysInfoTest, TheButtonStartsTheToolFoundOnPath)
{
    const fs::path bin = folder_.path() / "bin";
    makeMarkerScript(bin / "hardinfo", marker());
    // The search has to go on past a folder that does not exist to reach the one with the script.
    PathVariable path("/nonexistent:" + bin.string());
    openForm("Manager");
    auto* infos = openForm<Infos>("Infos");
    QTest::mouseClick(infos->button("cmdSysInfo"), Qt::LeftButton);
    EXPECT_TRUE(waitForFile(marker()));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(isLoaded("Infos"));
}

TEST_F(SysInfoTest, TheButtonSaysSoWhenNoToolIsOnPath)
{
    const fs::path bin = folder_.path() / "bin";
    // The folder does hold an executable, but under another name; its marker would show if it were
    // started anyway.
    makeMarkerScript(bin / "othertool", marker());
    PathVariable path(bin.string());
    openForm("Manager");
    auto* infos = openForm<Infos>("Infos");
    // Alt+S comes from the ampersand in the caption "&System-Info...".
    QTest::keyClick(infos, Qt::Key_S, Qt::AltModifier);
    // The access key clicks after a short visible delay.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !messages().empty(); }, 5000));
    expectUnavailable();
    // The about box stays open.
    EXPECT_TRUE(isLoaded("Infos"));
}

}  // namespace
}  // namespace vsk::test
