#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The version resource this program carries: the program file's, compiled by windres.
std::vector<char> ownVersionInfo()
{
    wchar_t file[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, file, MAX_PATH);
    DWORD ignored = 0;
    std::vector<char> info(GetFileVersionInfoSizeW(file, &ignored));
    if (!info.empty() && !GetFileVersionInfoW(file, 0, static_cast<DWORD>(info.size()), info.data()))
        info.clear();
    return info;
}

std::wstring stringOf(std::vector<char>& info, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040704b0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    return static_cast<const wchar_t*>(value);
}

}  // namespace

TEST(VersionResource, CarriesFileAndProductVersion1100)
{
    std::vector<char> info = ownVersionInfo();
    ASSERT_FALSE(info.empty());
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 0));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(1, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(0, 0));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(stringOf(info, L"FileVersion"), L"1.1.0.0");
    EXPECT_EQ(stringOf(info, L"ProductVersion"), L"1.1.0.0");
    EXPECT_EQ(stringOf(info, L"ProductName"), L"Brannholt's VSK-Utilities");
    EXPECT_EQ(stringOf(info, L"FileDescription"), L"Brannholt's VSK-Utilities");
}
