#include "app/sys_info.h"

#include <algorithm>
#include <array>
#include <exception>

#include <QString>

#include "forms/messages.h"
#include "platform/process.h"

namespace vsk {

namespace {

const char* const pathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char* const pathValue = "PATH";
const char* const folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char* const folderValue = "MSINFO";
const char* const programName = "\\MSINFO32.EXE";

}  // namespace

bool GetKeyValue(platform::RegKey root, const std::string& keyName, const std::string& valueName,
                 std::string& value)
{
    platform::RegKey key = 0;
    // Reading is all the about box does; write rights on the machine's keys are refused to most users.
    if (platform::openKey(root, keyName, platform::keyRead, &key) != platform::success) {
        value.clear();
        platform::closeKey(key);
        return false;
    }

    std::array<char, 1024> buffer{};
    std::uint32_t size = buffer.size();
    std::uint32_t type = 0;
    if (platform::queryValue(key, valueName, &type, buffer.data(), &size) != platform::success) {
        value.clear();
        platform::closeKey(key);
        return false;
    }
    const std::size_t count = std::min<std::size_t>(size, buffer.size());

    if (type == platform::typeString) {
        std::size_t length = count;
        if (length > 0 && buffer[length - 1] == '\0')
            --length;
        value = QString::fromLocal8Bit(buffer.data(), static_cast<qsizetype>(length)).toStdString();
    } else if (type == platform::typeNumber) {
        std::uint32_t number = 0;
        for (std::size_t i = std::min<std::size_t>(count, 4); i > 0; --i)
            number = (number << 8) | static_cast<unsigned char>(buffer[i - 1]);
        value = std::to_string(number);
    }

    platform::closeKey(key);
    return true;
}

void StartSysInfo(QWidget* parent)
{
    try {
        std::string path;
        if (GetKeyValue(platform::localMachine, pathKey, pathValue, path)) {
            if (platform::startProgram(path))
                return;
        } else if (GetKeyValue(platform::localMachine, folderKey, folderValue, path)) {
            const std::string program = path + programName;
            if (platform::fileExists(program) && platform::startProgram(program))
                return;
        }
    } catch (const std::exception&) {
        // Every failure ends in the one message below.
    }
    forms::notify(parent, QStringLiteral("System-Informationen sind augenblicklich nicht verfügbar."));
}

}  // namespace vsk
