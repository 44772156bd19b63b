#include "platform/sys_info_lookup.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/files.h"

namespace vsk::platform {

namespace {

const char* const pathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char* const pathValue = "PATH";
const char* const folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char* const folderValue = "MSINFO";
const char* const programName = "\\MSINFO32.EXE";

}  // namespace

bool GetKeyValue(RegKey root, const std::string& keyName, const std::string& valueName, std::string& value)
{
    RegKey key = 0;
    // Reading is all the about box does; write rights on the machine's keys are refused to most users.
    if (openKey(root, keyName, keyRead, &key) != success) {
        value.clear();
        closeKey(key);
        return false;
    }

    std::array<char, 1024> buffer{};
    std::uint32_t size = buffer.size();
    std::uint32_t type = 0;
    if (queryValue(key, valueName, &type, buffer.data(), &size) != success) {
        value.clear();
        closeKey(key);
        return false;
    }
    const std::size_t count = std::min<std::size_t>(size, buffer.size());

    if (type == typeString) {
        std::size_t length = count;
        if (length > 0 && buffer[length - 1] == '\0')
            --length;
        value = utf8FromRegistry(std::string(buffer.data(), length));
    } else if (type == typeNumber) {
        std::uint32_t number = 0;
        for (std::size_t i = std::min<std::size_t>(count, 4); i > 0; --i)
            number = (number << 8) | static_cast<unsigned char>(buffer[i - 1]);
        value = std::to_string(number);
    }

    closeKey(key);
    return true;
}

std::optional<std::string> systemInformationProgram()
{
    std::string path;
    if (GetKeyValue(localMachine, pathKey, pathValue, path))
        return path;
    if (GetKeyValue(localMachine, folderKey, folderValue, path)) {
        std::string program = path + programName;
        if (fileExists(program))
            return program;
    }
    return std::nullopt;
}

}  // namespace vsk::platform
