#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/process.h"
#include "platform/windows_registry.h"
#include "programs.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using namespace vsk::platform;
using namespace vsk::test;

namespace {

void makePlainFile(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    writeBytes(file, "#!/bin/sh\nexit 0\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

const std::string location1 = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string location2 = "SOFTWARE\\Microsoft\\Shared Tools Location";

struct Query {
    long result;
    std::uint32_t type;
    std::uint32_t size;
    std::string data;  // the bytes the call filled in, up to size
};

Query queryLocation1(std::uint32_t bufferSize = 1024)
{
    RegKey key = 0;
    EXPECT_EQ(openKey(localMachine, location1, keyRead, &key), success);
    std::string buffer(bufferSize, '\0');
    Query q{0, 0, bufferSize, {}};
    q.result = queryValue(key, "PATH", &q.type, buffer.data(), &q.size);
    if (q.result == success)
        q.data = buffer.substr(0, q.size);
    EXPECT_EQ(closeKey(key), success);
    return q;
}

}  // namespace

TEST(FindOnPath, TakesTheFirstExecutableFileInAnAbsoluteFolder)
{
    TempFolder folder;
    const fs::path root = folder.path();
    makeExecutable(root / "good" / "hardinfo");
    makePlainFile(root / "plain" / "hardinfo");
    fs::create_directories(root / "folder" / "hardinfo");
    makeExecutable(root / "hardinfo");  // in the current folder

    const std::string good = (root / "good").string();
    const std::string found = (root / "good" / "hardinfo").string();
    struct Case {
        std::string pathList;
        std::string expected;
    };
    const Case cases[] = {
        {good, found},
        {"/nonexistent:" + good, found},
        {(root / "plain").string() + ":" + good, found},
        {(root / "folder").string() + ":" + good, found},
        {good + ":" + (root / "plain").string(), found},
        {(root / "plain").string(), ""},
        {(root / "folder").string(), ""},
        {"", ""},
        {":", ""},
        {".", ""},
        {"good", ""},
        {"/nonexistent", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("PATH=" + c.pathList);
        EXPECT_EQ(findOnPath("hardinfo", c.pathList), c.expected);
    }
    EXPECT_EQ(findOnPath("good/hardinfo", root.string()), "");
    EXPECT_EQ(findOnPath("", good), "");
}

TEST(PathRegistry, AnswersTheSystemInformationPathAsAStringWithItsNul)
{
    TempFolder folder;
    const fs::path early = folder.path() / "early";
    const fs::path late = folder.path() / "late";
    // The tool's preference wins over the order of the folders.
    makeExecutable(early / "kinfocenter");
    makeExecutable(late / "hardinfo");
    PathVariable path(early.string() + ":" + late.string());

    const Query q = queryLocation1();
    ASSERT_EQ(q.result, success);
    EXPECT_EQ(q.type, typeString);
    const std::string expected = (late / "hardinfo").string();
    EXPECT_EQ(q.size, expected.size() + 1);
    EXPECT_EQ(q.data, expected + std::string(1, '\0'));

    fs::remove(late / "hardinfo");
    const Query next = queryLocation1();
    ASSERT_EQ(next.result, success);
    EXPECT_EQ(next.data, (early / "kinfocenter").string() + std::string(1, '\0'));
}

TEST(PathRegistry, ReportsTheValueMissingWhenNoToolIsOnPath)
{
    TempFolder folder;
    makeExecutable(folder.path() / "bin" / "sometool");
    PathVariable path((folder.path() / "bin").string());
    EXPECT_EQ(queryLocation1().result, fileNotFound);

    PathVariable empty("");
    EXPECT_EQ(queryLocation1().result, fileNotFound);
}

TEST(PathRegistry, ReportsTheByteCountNeededWhenTheBufferIsShort)
{
    TempFolder folder;
    makeExecutable(folder.path() / "hardinfo");
    PathVariable path(folder.path().string());
    const std::string expected = (folder.path() / "hardinfo").string();
    const Query q = queryLocation1(4);
    EXPECT_EQ(q.result, moreData);
    EXPECT_EQ(q.size, expected.size() + 1);
}

TEST(PathRegistry, GrantsReadingOnlyAndKnowsOnlyTheOneKey)
{
    TempFolder folder;
    makeExecutable(folder.path() / "hardinfo");
    PathVariable path(folder.path().string());

    RegKey key = 99;
    // Reading together with the rights to set values and create subkeys and links.
    EXPECT_EQ(openKey(localMachine, location1, 0x2003F, &key), accessDenied);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(openKey(localMachine, location2, keyRead, &key), fileNotFound);
    EXPECT_EQ(openKey(0x80000001, location1, keyRead, &key), fileNotFound);
    EXPECT_EQ(closeKey(0), invalidHandle);

    ASSERT_EQ(openKey(localMachine, "software\\microsoft\\shared tools\\msinfo", keyRead, &key), success);
    char data[64] = {};
    std::uint32_t type = 0;
    std::uint32_t size = sizeof data;
    EXPECT_EQ(queryValue(key, "MSINFO", &type, data, &size), fileNotFound);
    size = sizeof data;
    EXPECT_EQ(queryValue(key, "path", &type, data, &size), success);
    EXPECT_EQ(closeKey(key), success);
}

TEST(StartProgram, StartsTheProgramItselfWithoutAShell)
{
    TempFolder folder;
    // Shell syntax in the path must stay part of the name.
    const fs::path odd = folder.path() / "a b;touch pwned $(touch pwned2)";
    const fs::path marker = folder.path() / "started";
    const fs::path program = odd / "tool";
    makeExecutable(program, "#!/bin/sh\necho \"$#\" > '" + marker.string() + "'\n");

    ASSERT_TRUE(startProgram(program.string()));
    ASSERT_TRUE(waitForFile(marker));
    EXPECT_EQ(readBytes(marker), "0\n");
    EXPECT_FALSE(fs::exists(folder.path() / "pwned"));
    EXPECT_FALSE(fs::exists(folder.path() / "pwned2"));
}

TEST(StartProgram, FailsForWhatCannotBeStarted)
{
    TempFolder folder;
    makePlainFile(folder.path() / "notexecutable");
    fs::create_directories(folder.path() / "folder");
    const std::string cases[] = {
        "",
        (folder.path() / "missing").string(),
        (folder.path() / "notexecutable").string(),
        (folder.path() / "folder").string(),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(startProgram(path));
    }
}
