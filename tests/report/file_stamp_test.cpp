// What an editor remembers of its file, and how it tells a change made behind its back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "report/file_stamp.h"
#include "report/report_channel.h"
#include "temp_folder.h"

using vsk::FileStamp;
using namespace vsk::test;
namespace fs = std::filesystem;

namespace {

const std::string kReport = "***** VSK-ARMORY *****\r\nWAFFENNAME:  Dolch\r\n";

// The file's time far enough in the past that the time alone would tell a later write.
void ageFile(const std::string& name)
{
    fs::last_write_time(utf8Path(name), fs::file_time_type::clock::now() - std::chrono::hours(1));
}

}  // namespace

TEST(FileStamp, TellsAChangedFileByItsBytes)
{
    const struct {
        const char* what;
        bool aged;  // the stamp was taken of a file last written long ago
        std::function<void()> change;
        bool changed;
    } cases[] = {
        {"nothing done", false, [] {}, false},
        {"nothing done, an old file", true, [] {}, false},
        {"the same bytes written again", false, [] { writeBytes("dolch.txt", kReport); }, false},
        {"the same bytes written again, an old file", true, [] { writeBytes("dolch.txt", kReport); }, false},
        {"one byte other, same size, at once", false,
         [] { writeBytes("dolch.txt", "***** VSK-ARMORY *****\r\nWAFFENNAME:  Dolc_\r\n"); }, true},
        {"one byte other, same size, an old file", true,
         [] { writeBytes("dolch.txt", "***** VSK-ARMORY *****\r\nWAFFENNAME:  Dolc_\r\n"); }, true},
        {"a line added", false, [] { writeBytes("dolch.txt", kReport + "LÄNGE:  30 cm\r\n"); }, true},
        {"emptied", true, [] { writeBytes("dolch.txt", ""); }, true},
        {"deleted: nothing there to lose", false, [] { fs::remove("dolch.txt"); }, false},
        {"saved by a new file put in its place", true,
         [] {
             writeBytes("neu.tmp", kReport + "Anmerkung\r\n");
             fs::rename("neu.tmp", "dolch.txt");
         },
         true},
        {"the same bytes in a new file put in its place", true,
         [] {
             writeBytes("neu.tmp", kReport);
             fs::rename("neu.tmp", "dolch.txt");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeBytes("dolch.txt", kReport);
        if (c.aged)
            ageFile("dolch.txt");
        const FileStamp stamp = FileStamp::of("dolch.txt", kReport);
        ASSERT_FALSE(stamp.isEmpty());
        c.change();
        EXPECT_EQ(stamp.changedAt("dolch.txt"), c.changed);
        EXPECT_EQ(stamp.changedAt("./dolch.txt"), c.changed);
    }
}

TEST(FileStamp, KnowsItsFileUnderEverySpellingAndNoOther)
{
    TempFolder folder;
    fs::create_directory("unter");
    writeBytes("dolch.txt", kReport);
    writeBytes("unter/dolch.txt", kReport);
    const FileStamp stamp = FileStamp::of("dolch.txt", kReport);
    EXPECT_TRUE(stamp.isFileOf("dolch.txt"));
    EXPECT_TRUE(stamp.isFileOf("./dolch.txt"));
    EXPECT_TRUE(stamp.isFileOf("unter/../dolch.txt"));
    EXPECT_TRUE(stamp.isFileOf(utf8Name(fs::absolute("dolch.txt"))));
    EXPECT_FALSE(stamp.isFileOf("unter/dolch.txt"));
    EXPECT_FALSE(stamp.isFileOf("schwert.txt"));
    // Another file of other bytes is no change of this one.
    writeBytes("unter/dolch.txt", "anders");
    EXPECT_FALSE(stamp.changedAt("unter/dolch.txt"));
#ifndef _WIN32
    fs::create_symlink("../dolch.txt", "unter/verweis.txt");
    fs::create_directory_symlink("unter", "ordnerverweis");
    EXPECT_TRUE(stamp.isFileOf("unter/verweis.txt"));
    EXPECT_TRUE(stamp.isFileOf("ordnerverweis/../dolch.txt"));
    EXPECT_FALSE(stamp.isFileOf("ordnerverweis/dolch.txt"));
#endif
    EXPECT_FALSE(FileStamp().isFileOf("dolch.txt"));
    EXPECT_FALSE(FileStamp().changedAt("dolch.txt"));
}

// A file deleted and a new one made elsewhere may get its number: the name decides.
TEST(FileStamp, ANewFileThatInheritsTheNumberOfADeletedOneIsAnotherFile)
{
    TempFolder folder;
    fs::create_directory("a");
    fs::create_directory("b");
    writeBytes("a/dolch.txt", kReport);
    const FileStamp stamp = FileStamp::of("a/dolch.txt", kReport);
    fs::remove("a/dolch.txt");
    for (int i = 0; i < 20; ++i)
        writeBytes("b/" + std::to_string(i) + ".txt", "anders");
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(stamp.isFileOf("b/" + std::to_string(i) + ".txt")) << i;
}

// The channel remembers what it committed, a one-click report at its commit, a wizard's once closed.
TEST(FileStamp, TheChannelRemembersWhatItCommitted)
{
    TempFolder folder;
    vsk::HeldFiles held;
    for (const auto mode : {vsk::ReportChannel::Mode::Replace, vsk::ReportChannel::Mode::Direct}) {
        SCOPED_TRACE(mode == vsk::ReportChannel::Mode::Replace ? "Replace" : "Direct");
        vsk::ReportChannel channel(mode, held);
        EXPECT_TRUE(channel.lastFile().isEmpty());
        channel.open("dolch");
        channel.writeLine("WAFFENNAME:  Dolch");
        channel.flush();
        if (mode == vsk::ReportChannel::Mode::Direct) {
            EXPECT_TRUE(channel.lastFile().isEmpty());  // nothing of a wizard's report in progress is final
        }
        channel.close();
        EXPECT_TRUE(channel.lastFile().isFileOf("dolch.txt"));
        EXPECT_FALSE(channel.lastFile().changedAt("dolch.txt"));
        writeBytes("dolch.txt", "WAFFENNAME:  Dolch, geändert\r\n");
        EXPECT_TRUE(channel.lastFile().changedAt("dolch.txt"));
        fs::remove("dolch.txt");
    }
}
