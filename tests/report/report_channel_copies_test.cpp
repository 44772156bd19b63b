// One report file, one writer: two running copies of the program in one folder, two names of one
// file, a wizard block that fails half-way, a folder removed from under the program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "channel_helpers.h"
#include "file_size_limit.h"
#include "other_copy.h"
#include "report/report_channel.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using vsk::HeldFiles;
using vsk::ReportChannel;
using vsk::ReportError;
using namespace vsk::test;

namespace {

const std::string kHeld = "Die Datei ist von einem anderen Bericht geöffnet, der noch nicht abgeschlossen ist.";
const std::string kEarlier = "EARLIER REPORT\r\nstill here\r\n";

ino_t inodeOf(const std::string& name)
{
    struct stat st {};
    EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
    return st.st_ino;
}

// This program saves or starts a report under name while the other copy holds it.
std::string tryHere(Mode mode, const std::string& baseName)
{
    HeldFiles held;
    ReportChannel channel(mode, held);
    try {
        channel.open(baseName);
        channel.writeLine("ZWEITE KOPIE");
        channel.flush();
        channel.close();
    } catch (const ReportError& error) {
        EXPECT_FALSE(channel.isOpen());
        return error.reason();
    }
    return "";
}

}  // namespace

// The first copy holds its report open: a wizard between pages, or a one-click save under way.
// The second copy, in any mode and under any name of that file, is refused and writes nothing;
// the first one's report goes on and ends complete.
TEST(ReportChannelCopies, AFileHeldByAnotherCopyIsRefusedAndTheFirstReportEndsWhole)
{
    const struct {
        const char* what;
        Mode first;
        Mode second;
        std::function<void()> prepare;
        std::string secondName;
    } cases[] = {
        {"a city against a city", Mode::Direct, Mode::Direct, [] {}, "stadt"},
        {"a weapon against a city in progress", Mode::Direct, Mode::Replace, [] {}, "stadt"},
        {"a weapon against a city in progress, over an earlier report", Mode::Direct, Mode::Replace,
         [] { writeBytes("stadt.txt", kEarlier); }, "stadt"},
        {"a house against a creature's save", Mode::Replace, Mode::Direct, [] { writeBytes("stadt.txt", kEarlier); }, "stadt"},
        {"a weapon against a creature's save", Mode::Replace, Mode::Replace, [] { writeBytes("stadt.txt", kEarlier); }, "stadt"},
        {"another spelling of the path", Mode::Direct, Mode::Replace, [] { fs::create_directory("ordner"); }, "ordner/../stadt"},
        {"a link to the file", Mode::Direct, Mode::Direct, [] { fs::create_symlink("stadt.txt", "link.txt"); }, "link"},
        {"a second hard link of the file", Mode::Direct, Mode::Replace,
         [] { writeBytes("stadt.txt", ""); fs::create_hard_link("stadt.txt", "zweit.txt"); }, "zweit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.prepare();
        OtherCopy first;
        ASSERT_EQ(first.open(c.first, "stadt"), "");
        EXPECT_EQ(first.writeLine("ERSTE KOPIE, Abschnitt 1"), "");
        EXPECT_EQ(first.flush(), "");
        const Names entries = folder.entries();
        const std::string before = readBytes("stadt.txt");

        EXPECT_EQ(tryHere(c.second, c.secondName), kHeld);
        EXPECT_EQ(readBytes("stadt.txt"), before);
        EXPECT_EQ(folder.entries(), entries);

        EXPECT_EQ(first.writeLine("ERSTE KOPIE, Abschnitt 2"), "");
        EXPECT_EQ(first.close(), "");
        EXPECT_EQ(readBytes("stadt.txt"), "ERSTE KOPIE, Abschnitt 1\r\nERSTE KOPIE, Abschnitt 2\r\n");
        EXPECT_TRUE(leftovers(folder.path()).empty());
        // Free again once the first copy is done.
        EXPECT_EQ(tryHere(c.second, c.secondName), "");
    }
}

// A wizard's file keeps its name for as long as the wizard writes: a save of another copy
// cannot put a new file in its place and leave the wizard writing into one without a name.
TEST(ReportChannelCopies, AWizardsFileKeepsItsNameWhileAnotherCopySaves)
{
    TempFolder folder;
    OtherCopy city;
    ASSERT_EQ(city.open(Mode::Direct, "burg"), "");
    const ino_t inode = inodeOf("burg.txt");
    EXPECT_EQ(tryHere(Mode::Replace, "burg"), kHeld);
    EXPECT_EQ(city.writeLine("Burg"), "");
    EXPECT_EQ(city.close(), "");
    EXPECT_EQ(inodeOf("burg.txt"), inode);
    EXPECT_EQ(readBytes("burg.txt"), "Burg\r\n");
}

// A save that began before the file existed finds it made by a wizard of another copy when it
// puts its report in place: it gives way, and the wizard's file stays as it is.
TEST(ReportChannelCopies, ASaveGivesWayToAWizardThatMadeTheFileMeanwhile)
{
    TempFolder folder;
    HeldFiles held;
    ReportChannel weapon(Mode::Replace, held);
    weapon.open("burg");
    weapon.writeLine("WAFFE");
    OtherCopy city;
    ASSERT_EQ(city.open(Mode::Direct, "burg"), "");
    EXPECT_EQ(city.writeLine("STADT"), "");
    EXPECT_EQ(city.flush(), "");
    const ReportError error = errorOf([&] { weapon.close(); });
    EXPECT_EQ(error.fileName(), "burg.txt");
    EXPECT_EQ(error.reason(), kHeld);
    EXPECT_FALSE(weapon.isOpen());
    EXPECT_EQ(city.close(), "");
    EXPECT_EQ(readBytes("burg.txt"), "STADT\r\n");
    EXPECT_EQ(folder.entries(), Names{"burg.txt"});
}

// A killed copy holds nothing: no lock file was ever made, and its hold ends with it.
TEST(ReportChannelCopies, AKilledCopyHoldsNothing)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        TempFolder folder;
        writeBytes("stadt.txt", kEarlier);
        OtherCopy first;
        ASSERT_EQ(first.open(mode, "stadt"), "");
        EXPECT_EQ(first.writeLine("halb"), "");
        EXPECT_EQ(first.flush(), "");
        EXPECT_EQ(folder.entries(), Names{"stadt.txt"});
        first.kill();
        EXPECT_EQ(folder.entries(), Names{"stadt.txt"});
        EXPECT_EQ(tryHere(Mode::Direct, "stadt"), "");
        EXPECT_EQ(readBytes("stadt.txt"), "ZWEITE KOPIE\r\n");
    }
}

// Within one program too, two names of one file are one held file.
TEST(ReportChannelCopies, TwoNamesOfOneFileAreOneHeldFile)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::string second;
    } cases[] = {
        {"a hard link", [] { writeBytes("stadt.txt", ""); fs::create_hard_link("stadt.txt", "zweit.txt"); }, "zweit"},
        {"a linked folder", [] { fs::create_directory_symlink(".", "hier"); }, "hier/stadt"},
        {"a link to the file", [] { fs::create_symlink("stadt.txt", "link.txt"); }, "link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.prepare();
        HeldFiles held;
        ReportChannel city(Mode::Direct, held);
        ReportChannel weapon(Mode::Replace, held);
        city.open("stadt");
        city.writeLine("Stadt");
        const ReportError error = errorOf([&] { weapon.open(c.second); });
        EXPECT_EQ(error.reason(), kHeld);
        city.close();
        EXPECT_EQ(readBytes("stadt.txt"), "Stadt\r\n");
    }
}

// A wizard's block that fails half-way is taken back: the file holds the whole blocks before it
// and ends with CR LF, as the message promises.
TEST(ReportChannelCopies, AFailedBlockIsTakenBackToTheLastWholeBlock)
{
    const std::string page1 = "********  VSK-CITY   ********\r\n\r\nNAME DER STADT:  Riva\r\n";
    const struct {
        const char* what;
        rlim_t room;  // bytes the file may grow by after page 1
        int lines;    // of the failing block
    } cases[] = {
        {"cut in its first line", 7, 3},
        {"cut after a few lines", 90, 10},
        {"a block larger than a write at once", 100000, 5000},
        {"no byte of it fits", 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        HeldFiles held;
        ReportChannel channel(Mode::Direct, held);
        channel.open("stadt");
        channel.writeLine("********  VSK-CITY   ********");
        channel.writeLine("");
        channel.writeLine("NAME DER STADT:  Riva");
        channel.flush();
        ReportError error("", "");
        {
            FileSizeLimit full(page1.size() + c.room);
            error = errorOf([&] {
                for (int i = 0; i < c.lines; ++i)
                    channel.writeLine("NAME DES TEMPELS:  Tempel der Gottheit Nummer " + std::to_string(i));
                channel.flush();
            });
        }
        EXPECT_EQ(error.reason(), "Die Datei überschreitet die erlaubte Dateigröße.");
        EXPECT_FALSE(channel.isOpen());
        EXPECT_EQ(readBytes("stadt.txt"), page1);
    }
}

// The last block, written by close, is taken back the same way; when even taking back fails the
// reason says the file may be cut.
TEST(ReportChannelCopies, ATakeBackThatFailsSaysTheFileMayBeCut)
{
    TempFolder folder;
    {
        HeldFiles held;
        ReportChannel channel(Mode::Direct, held);
        channel.open("haus");
        channel.writeLine("Seite 1");
        channel.flush();
        ReportError error("", "");
        {
            FileSizeLimit full(12);
            channel.writeLine("Schluss des Gebäudes");
            error = errorOf([&] { channel.close(); });
        }
        EXPECT_EQ(error.reason(), "Die Datei überschreitet die erlaubte Dateigröße.");
        EXPECT_EQ(readBytes("haus.txt"), "Seite 1\r\n");
    }
    OtherCopy copy;
    ASSERT_EQ(copy.open(Mode::Direct, "haus"), "");
    EXPECT_EQ(copy.writeLine("Seite 1"), "");
    EXPECT_EQ(copy.flush(), "");
    EXPECT_EQ(copy.failTruncation(), "");
    EXPECT_EQ(copy.limitFileSize(12), "");
    EXPECT_EQ(copy.writeLine("Schluss des Gebäudes"), "");
    EXPECT_EQ(copy.flush(),
              "Die Datei überschreitet die erlaubte Dateigröße. Die Datei konnte nicht auf den letzten vollständigen "
              "Abschnitt zurückgesetzt werden; sie kann unvollständig sein.");
    EXPECT_EQ(readBytes("haus.txt"), "Seite 1\r\nSch");
}

// A working folder removed from under the program is named as such in every mode.
TEST(ReportChannelCopies, ARemovedWorkingFolderIsNamedAsSuch)
{
    for (Mode mode : kModes) {
        for (const char* baseName : {"waffe", "./waffe", "unter/waffe"}) {
            SCOPED_TRACE(std::string(nameOf(mode)) + " " + baseName);
            TempFolder folder;
            fs::create_directory("weg");
            ASSERT_EQ(::chdir("weg"), 0);
            ASSERT_EQ(::rmdir((folder.path() / "weg").c_str()), 0);
            HeldFiles held;
            ReportChannel channel(mode, held);
            const ReportError error = errorOf([&] { channel.open(baseName); });
            EXPECT_EQ(error.reason(), "Der Ordner existiert nicht.");
            EXPECT_FALSE(channel.isOpen());
            ASSERT_EQ(::chdir(folder.path().c_str()), 0);
            EXPECT_TRUE(folder.entries().empty());
        }
    }
}
