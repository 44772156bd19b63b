#include "platform/windows_registry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vsk::platform {

namespace {

#ifdef _WIN32

// The Windows API's predefined roots are sign-extended handles; map ours onto them.
HKEY rootHandle(RegKey root)
{
    return root == localMachine ? HKEY_LOCAL_MACHINE : reinterpret_cast<HKEY>(root);
}

std::wstring wideOf(UINT codePage, const std::string& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string narrowOf(UINT codePage, const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// The 8-bit calls take their names in the ANSI code page.
std::string ansiOf(const std::string& utf8)
{
    return narrowOf(CP_ACP, wideOf(CP_UTF8, utf8));
}

class SystemRegistry : public RegistryApi {
public:
    long openKey(RegKey root, const std::string& subKey, std::uint32_t access, RegKey* key) override
    {
        const std::string name = ansiOf(subKey);
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExA(rootHandle(root), name.c_str(), 0, access, &opened);
        *key = reinterpret_cast<RegKey>(opened);
        return result;
    }

    long queryValue(RegKey key, const std::string& valueName, std::uint32_t* type, char* data,
                    std::uint32_t* size) override
    {
        const std::string name = ansiOf(valueName);
        DWORD valueType = 0;
        DWORD byteCount = *size;
        const LONG result = RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr, &valueType,
                                             reinterpret_cast<LPBYTE>(data), &byteCount);
        *type = valueType;
        *size = byteCount;
        return result;
    }

    long closeKey(RegKey key) override { return RegCloseKey(reinterpret_cast<HKEY>(key)); }
};

#else

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// No registry here: the one key the about box reads first is answered from PATH; every other
// key is absent. Like the machine-wide registry for an ordinary user, it grants reading only.
class PathRegistry : public RegistryApi {
public:
    long openKey(RegKey root, const std::string& subKey, std::uint32_t access, RegKey* key) override
    {
        *key = 0;
        if (root != localMachine || !equalsIgnoringCase(subKey, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"))
            return fileNotFound;
        if ((access & ~keyRead) != 0)
            return accessDenied;
        *key = sysInfoKey;
        return success;
    }

    long queryValue(RegKey key, const std::string& valueName, std::uint32_t* type, char* data,
                    std::uint32_t* size) override
    {
        if (key != sysInfoKey)
            return invalidHandle;
        if (!equalsIgnoringCase(valueName, "PATH"))
            return fileNotFound;
        const char* pathList = std::getenv("PATH");
        std::string found;
        for (const std::string& tool : systemInformationTools()) {
            found = findOnPath(tool, pathList ? pathList : "");
            if (!found.empty())
                break;
        }
        if (found.empty())
            return fileNotFound;
        // A string value is stored with its terminating NUL, and the count includes it.
        const auto needed = static_cast<std::uint32_t>(found.size() + 1);
        *type = typeString;
        if (!data || *size < needed) {
            *size = needed;
            return data ? moreData : success;
        }
        std::memcpy(data, found.c_str(), needed);
        *size = needed;
        return success;
    }

    long closeKey(RegKey key) override { return key == sysInfoKey ? success : invalidHandle; }

private:
    static constexpr RegKey sysInfoKey = 1;
};

#endif

#ifdef _WIN32
SystemRegistry systemRegistry;
#else
PathRegistry systemRegistry;
#endif
RegistryApi* installed = nullptr;

}  // namespace

RegistryApi& registry()
{
    return installed ? *installed : systemRegistry;
}

void setRegistry(RegistryApi* api)
{
    installed = api;
}

std::string utf8FromRegistry(const std::string& bytes)
{
#ifdef _WIN32
    return narrowOf(CP_UTF8, wideOf(CP_ACP, bytes));
#else
    return bytes;
#endif
}

const std::vector<std::string>& systemInformationTools()
{
    static const std::vector<std::string> tools{"hardinfo", "hardinfo2", "kinfocenter", "lshw-gtk"};
    return tools;
}

// Not QStandardPaths::findExecutable: this lookup belongs to the platform's Qt-free core, which is
// cross-built and tested without Qt, so std::filesystem does the checks. An empty or relative
// entry is never searched: it would mean the current folder, where the reports go.
std::string findOnPath(const std::string& program, const std::string& pathList)
{
    namespace fs = std::filesystem;
    if (program.empty() || program.find('/') != std::string::npos)
        return {};
    std::string::size_type start = 0;
    while (start <= pathList.size()) {
        auto end = pathList.find(':', start);
        if (end == std::string::npos)
            end = pathList.size();
        const fs::path folder = pathList.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry would mean the current folder, where the reports go.
        if (!folder.is_absolute())
            continue;
        const fs::path candidate = folder / program;
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec))
            continue;
#ifndef _WIN32
        if (::access(candidate.c_str(), X_OK) != 0)
            continue;
#endif
        return candidate.string();
    }
    return {};
}

}  // namespace vsk::platform
