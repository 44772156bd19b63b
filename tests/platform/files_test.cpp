#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using namespace vsk::platform;
using namespace vsk::test;

TEST(FileExists, TellsFilesFromFoldersAndNothing)
{
    TempFolder folder;
    writeBytes(folder.path() / "MSINFO32.EXE", "");
    fs::create_directories(folder.path() / "folder");
    // A folder name with umlauts, made through the wide API on Windows, asked for in UTF-8.
    fs::create_directories(folder.path() / fs::path(u8"Systemprüfung"));
    writeBytes(folder.path() / fs::path(u8"Systemprüfung") / "MSINFO32.EXE", "");
    const std::string root = utf8Name(folder.path());
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {root + "/MSINFO32.EXE", true},
        {"MSINFO32.EXE", true},
        {root + "/Systemprüfung/MSINFO32.EXE", true},
        {"Systemprüfung/MSINFO32.EXE", true},
        {root + "/folder", false},
        {"Systemprüfung", false},
        {root + "/missing", false},
        {"", false},
        {std::string("MSINFO32.EXE\0x", 14), false},
        {"\xC3(/MSINFO32.EXE", false},  // no UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileExists(c.path), c.exists);
    }
}
