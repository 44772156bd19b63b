#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sys_info_lookup.h"
#include "platform/windows_registry.h"
#include "machine_values.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using namespace vsk::platform;
using namespace vsk::test;

namespace {

const std::wstring location1 = L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::wstring location2 = L"SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string location1Utf8 = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string location2Utf8 = "SOFTWARE\\Microsoft\\Shared Tools Location";

class WindowsRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        values_.emplace();
        // Neither location is expected on a fresh machine; a real one's wait until the test is over.
        values_->remove(location1, L"PATH");
        values_->remove(location2, L"MSINFO");
        if (!values_->createKey(location1)) {
            values_.reset();
            GTEST_SKIP() << "the machine's keys cannot be written here";
        }
    }
    void TearDown() override { values_.reset(); }

    MachineValues& values() { return *values_; }

private:
    std::optional<MachineValues> values_;
};

bool keyExists(const std::wstring& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

}  // namespace

TEST_F(WindowsRegistry, GetKeyValueReadsStringsAndNumbersThroughTheSystemsCalls)
{
    const std::string before = "vorher";
    const struct {
        const char* what;
        DWORD type;
        std::string bytes;
        bool found;
        std::string expected;
    } cases[] = {
        {"string with its NUL counted", REG_SZ, bytesOf(L"C:\\Programme\\msinfo32.exe", true), true,
         "C:\\Programme\\msinfo32.exe"},
        {"string without NUL", REG_SZ, bytesOf(L"C:\\Programme\\msinfo32.exe", false), true, "C:\\Programme\\msinfo32.exe"},
        {"string with umlauts", REG_SZ, bytesOf(wide("C:\\Programme\\Systemprüfung\\Prüfer.exe"), true), true,
         "C:\\Programme\\Systemprüfung\\Prüfer.exe"},
        {"empty string", REG_SZ, bytesOf(L"", true), true, ""},
        {"32-bit number", REG_DWORD, std::string("\x78\x56\x34\x12", 4), true, "305419896"},
        {"largest 32-bit number", REG_DWORD, std::string("\xff\xff\xff\xff", 4), true, "4294967295"},
        {"binary", REG_BINARY, std::string("\x01\x02", 2), true, before},
        {"longer than the buffer", REG_SZ, bytesOf(std::wstring(2000, L'x'), true), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(values().set(location1, L"PATH", c.type, c.bytes));
        std::string value = before;
        EXPECT_EQ(GetKeyValue(localMachine, location1Utf8, "PATH", value), c.found);
        EXPECT_EQ(value, c.expected);
    }

    ASSERT_TRUE(values().setNumber(location2, L"MSINFO", 7));
    std::string value;
    EXPECT_TRUE(GetKeyValue(localMachine, location2Utf8, "MSINFO", value));
    EXPECT_EQ(value, "7");

    // A value or key that is not there.
    value = before;
    EXPECT_FALSE(GetKeyValue(localMachine, location1Utf8, "NAME", value));
    EXPECT_EQ(value, "");
    value = before;
    EXPECT_FALSE(GetKeyValue(localMachine, location1Utf8 + "\\Fehlt", "PATH", value));
    EXPECT_EQ(value, "");
}

TEST_F(WindowsRegistry, OpensForReadingTellsTheSizeNeededAndCloses)
{
    const std::string path = "C:\\Programme\\msinfo32.exe";
    ASSERT_TRUE(values().setString(location1, L"PATH", path));
    RegKey key = 0;
    ASSERT_EQ(openKey(localMachine, location1Utf8, keyRead, &key), success);
    EXPECT_NE(key, 0u);

    char data[4] = {};
    std::uint32_t type = 0;
    std::uint32_t size = sizeof data;
    EXPECT_EQ(queryValue(key, "PATH", &type, data, &size), moreData);
    EXPECT_EQ(size, path.size() + 1);

    char whole[64] = {};
    size = sizeof whole;
    EXPECT_EQ(queryValue(key, "PATH", &type, whole, &size), success);
    EXPECT_EQ(type, typeString);
    EXPECT_EQ(std::string(whole, size), path + std::string(1, '\0'));
    EXPECT_EQ(closeKey(key), success);

    RegKey missing = 99;
    EXPECT_EQ(openKey(localMachine, location1Utf8 + "\\Fehlt", keyRead, &missing), fileNotFound);
}

TEST_F(WindowsRegistry, TheSystemInformationProgramComesFromTheFirstLocationThenTheSecond)
{
    TempFolder folder;
    const fs::path tools = folder.path() / fs::path(u8"Systemprüfung");
    const fs::path empty = folder.path() / "leer";
    fs::create_directories(tools);
    fs::create_directories(empty);
    writeBytes(tools / "MSINFO32.EXE", "");
    const std::string toolsUtf8 = utf8Name(tools);

    // Neither location: nothing to start.
    EXPECT_EQ(systemInformationProgram(), std::nullopt);

    // The second location's folder, when the program is in it.
    ASSERT_TRUE(values().setString(location2, L"MSINFO", toolsUtf8));
    EXPECT_EQ(systemInformationProgram(), toolsUtf8 + "\\MSINFO32.EXE");
    EXPECT_TRUE(fileExists(*systemInformationProgram()));
    ASSERT_TRUE(values().setString(location2, L"MSINFO", utf8Name(empty)));
    EXPECT_EQ(systemInformationProgram(), std::nullopt);

    // The first location wins and is taken as it stands, looked for or not.
    ASSERT_TRUE(values().setString(location1, L"PATH", "C:\\Fehlt\\msinfo32.exe"));
    EXPECT_EQ(systemInformationProgram(), "C:\\Fehlt\\msinfo32.exe");
    ASSERT_TRUE(values().setNumber(location1, L"PATH", 1));
    EXPECT_EQ(systemInformationProgram(), "1");
}

TEST(MachineValues, LeaveTheMachineAsTheyFoundIt)
{
    const std::wstring probe = L"SOFTWARE\\VSK-Probe\\Tiefer";
    {
        MachineValues values;
        if (!values.setString(probe, L"Wert", "x"))
            GTEST_SKIP() << "the machine's keys cannot be written here";
        EXPECT_TRUE(keyExists(probe));
    }
    EXPECT_FALSE(keyExists(L"SOFTWARE\\VSK-Probe"));
}
