#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// What the program file carries for Windows: its version, its icon, its manifest, and that it is
// a window program that opens no console.
namespace {

const wchar_t* const programFile = VSK_PROGRAM_FILE;

std::vector<char> versionInfo()
{
    DWORD ignored = 0;
    std::vector<char> info(GetFileVersionInfoSizeW(programFile, &ignored));
    if (!info.empty() && !GetFileVersionInfoW(programFile, 0, static_cast<DWORD>(info.size()), info.data()))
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

struct Resources {
    HMODULE module = LoadLibraryExW(programFile, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ~Resources()
    {
        if (module)
            FreeLibrary(module);
    }
    std::string bytes(LPCWSTR type, LPCWSTR name) const
    {
        HRSRC found = FindResourceW(module, name, type);
        if (!found)
            return {};
        HGLOBAL loaded = LoadResource(module, found);
        const char* data = static_cast<const char*>(LockResource(loaded));
        return data ? std::string(data, SizeofResource(module, found)) : std::string();
    }
};

}  // namespace

TEST(ProgramFile, CarriesFileAndProductVersion)
{
    std::vector<char> info = versionInfo();
    ASSERT_FALSE(info.empty());
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(VSK_VERSION_MINOR, VSK_VERSION_MAJOR));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(VSK_VERSION_TWEAK, VSK_VERSION_PATCH));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(stringOf(info, L"FileVersion"), VSK_VERSION_TEXT);
    EXPECT_EQ(stringOf(info, L"ProductVersion"), VSK_VERSION_TEXT);
    EXPECT_EQ(stringOf(info, L"ProductName"), L"Brannholt's VSK-Utilities");
    EXPECT_EQ(stringOf(info, L"FileDescription"), L"Brannholt's VSK-Utilities");
}

// What Explorer's Details show besides the version, as the setup and the starter carry it.
TEST(ProgramFile, NamesItsMakerItsLicenceAndItsFileName)
{
    std::vector<char> info = versionInfo();
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(stringOf(info, L"CompanyName"), VSK_COMPANY_NAME);
    EXPECT_EQ(stringOf(info, L"LegalCopyright"), L"GPL-3.0-or-later");
    EXPECT_EQ(stringOf(info, L"OriginalFilename"), L"vsk-utilities.exe");
}

TEST(ProgramFile, CarriesTheIconInFourSizes)
{
    Resources resources;
    ASSERT_NE(resources.module, nullptr);
    const std::string group = resources.bytes(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    // The group's header: reserved, type 1 (icon), the number of images, then 14 bytes an image.
    ASSERT_GE(group.size(), 6u);
    const auto word = [&](std::size_t at) { return unsigned(std::uint8_t(group[at])) | unsigned(std::uint8_t(group[at + 1])) << 8; };
    EXPECT_EQ(word(2), 1u);
    ASSERT_EQ(word(4), 4u);
    ASSERT_EQ(group.size(), 6u + 4 * 14);
    std::vector<unsigned> widths;
    for (unsigned i = 0; i < 4; ++i) {
        const std::size_t entry = 6 + 14 * i;
        widths.push_back(std::uint8_t(group[entry]) == 0 ? 256 : std::uint8_t(group[entry]));
        // Each image is there and is a PNG.
        const std::string image = resources.bytes(RT_ICON, MAKEINTRESOURCEW(word(entry + 12)));
        ASSERT_GT(image.size(), 8u);
        EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    EXPECT_EQ(widths, (std::vector<unsigned>{16, 32, 48, 256}));
}

TEST(ProgramFile, CarriesItsManifest)
{
    Resources resources;
    ASSERT_NE(resources.module, nullptr);
    const std::string manifest = resources.bytes(RT_MANIFEST, MAKEINTRESOURCEW(1));
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
}

TEST(ProgramFile, IsAWindowProgram)
{
    std::ifstream in(programFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 0x40u);
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, bytes.data(), sizeof dos);
    ASSERT_LT(std::size_t(dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS64), bytes.size());
    IMAGE_NT_HEADERS64 nt;
    std::memcpy(&nt, bytes.data() + dos.e_lfanew, sizeof nt);
    ASSERT_EQ(nt.Signature, static_cast<DWORD>(IMAGE_NT_SIGNATURE));
    EXPECT_EQ(nt.FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}
