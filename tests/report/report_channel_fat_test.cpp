// Reports on a FAT folder (exFAT, as USB sticks come formatted): it ignores case, so "stadt.txt" and "STADT.txt"
// are one file, and it has no anonymous files. The folder is mounted by the tests' fixture
// (fat_folder.sh) before they drop root; where it could not be, every test says why and skips.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "channel_helpers.h"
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

class FatFolder : public testing::Test {
protected:
    void SetUp() override
    {
        const char* dir = std::getenv("VSK_FAT_FOLDER");
        if (!dir)
            GTEST_SKIP() << "no FAT folder: VSK_FAT_FOLDER is unset (CTest's fixture mounts one and sets it)";
        const fs::path base = dir;
        if (std::ifstream whyNot{base / "why-not"}) {
            std::stringstream reason;
            reason << whyNot.rdbuf();
            GTEST_SKIP() << "no FAT folder: " << reason.str();
        }
        previous_ = fs::current_path();
        folder_ = base / "mnt" / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ec;
        fs::remove_all(folder_, ec);
        ASSERT_TRUE(fs::create_directory(folder_, ec)) << folder_ << ": " << ec.message();
        ASSERT_EQ(::chdir(folder_.c_str()), 0);
        // The image is what it should be: names in any case find the same file.
        writeBytes("probe.txt", "x");
        ASSERT_TRUE(fs::exists("PROBE.TXT")) << "the folder does not ignore case";
        fs::remove("probe.txt");
    }

    void TearDown() override
    {
        if (previous_.empty())
            return;
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path folder_;
    fs::path previous_;
};

std::string tryHere(Mode mode, const std::string& baseName)
{
    HeldFiles held;
    ReportChannel channel(mode, held);
    try {
        channel.open(baseName);
        channel.writeLine("ANDERS");
        channel.close();
    } catch (const ReportError& error) {
        return error.reason();
    }
    return "";
}

}  // namespace

TEST_F(FatFolder, TwoSpellingsOfOneNameAreOneHeldFile)
{
    HeldFiles held;
    ReportChannel city(Mode::Direct, held);
    ReportChannel weapon(Mode::Replace, held);
    ReportChannel house(Mode::Direct, held);
    city.open("stadt");
    city.writeLine("Stadt 1");
    city.flush();
    for (const char* spelling : {"STADT", "Stadt", "./sTaDt"}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(errorOf([&] { weapon.open(spelling); }).reason(), kHeld);
        EXPECT_EQ(errorOf([&] { house.open(spelling); }).reason(), kHeld);
    }
    city.writeLine("Stadt 2");
    city.close();
    EXPECT_EQ(readBytes("stadt.txt"), "Stadt 1\r\nStadt 2\r\n");
    EXPECT_EQ(entriesOf("."), Names{"stadt.txt"});
}

TEST_F(FatFolder, AnotherCopyHoldsTheFileUnderEverySpelling)
{
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        // A save holds the file it replaces.
        writeBytes("stadt.txt", "EARLIER REPORT\r\n");
        OtherCopy first;
        ASSERT_EQ(first.open(mode, "stadt"), "");
        EXPECT_EQ(first.writeLine("ERSTE KOPIE"), "");
        EXPECT_EQ(first.flush(), "");
        for (Mode second : kModes) {
            EXPECT_EQ(tryHere(second, "STADT"), kHeld) << nameOf(second);
        }
        EXPECT_EQ(first.close(), "");
        EXPECT_EQ(readBytes("stadt.txt"), "ERSTE KOPIE\r\n");
        EXPECT_EQ(entriesOf("."), Names{"stadt.txt"});
    }
}

// No anonymous files here: the save goes through a named temporary file, which is gone after it,
// and the report keeps the spelling it had.
TEST_F(FatFolder, ASaveUnderAnotherSpellingReplacesTheReportAndLeavesNothingElse)
{
    writeBytes("waffe.txt", "EARLIER REPORT\r\n");
    for (Mode mode : kModes) {
        SCOPED_TRACE(nameOf(mode));
        HeldFiles held;
        ReportChannel channel(mode, held);
        channel.open("WAFFE");
        channel.writeLine(std::string("NEU ") + nameOf(mode));
        channel.close();
        EXPECT_EQ(readBytes("waffe.txt"), std::string("NEU ") + nameOf(mode) + "\r\n");
        EXPECT_EQ(entriesOf("."), Names{"waffe.txt"});
    }
}

// A save through a named temporary file gives way to a wizard of another copy that made the file
// under another spelling while the save was under way.
TEST_F(FatFolder, ASaveGivesWayToAWizardThatMadeTheFileMeanwhile)
{
    HeldFiles held;
    ReportChannel weapon(Mode::Replace, held);
    weapon.open("burg");
    weapon.writeLine("WAFFE");
    OtherCopy city;
    ASSERT_EQ(city.open(Mode::Direct, "BURG"), "");
    EXPECT_EQ(city.writeLine("STADT"), "");
    EXPECT_EQ(city.flush(), "");
    EXPECT_EQ(errorOf([&] { weapon.close(); }).reason(), kHeld);
    EXPECT_EQ(city.close(), "");
    EXPECT_EQ(readBytes("burg.txt"), "STADT\r\n");
    EXPECT_EQ(entriesOf("."), Names{"BURG.txt"});
}
