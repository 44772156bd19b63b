#include "platform/windows_registry.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vsk::platform {

namespace {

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

}  // namespace

RegistryApi& systemRegistry()
{
    static PathRegistry registry;
    return registry;
}

std::string utf8FromRegistry(const std::string& bytes)
{
    return bytes;
}

const std::vector<std::string>& systemInformationTools()
{
    static const std::vector<std::string> tools{"hardinfo", "hardinfo2", "kinfocenter", "lshw-gtk"};
    return tools;
}

// Not QStandardPaths::findExecutable: this lookup belongs to the platform's Qt-free core, so
// std::filesystem does the checks.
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
        if (!fs::is_regular_file(candidate, ec) || ::access(candidate.c_str(), X_OK) != 0)
            continue;
        return candidate.string();
    }
    return {};
}

}  // namespace vsk::platform
