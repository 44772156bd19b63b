#pragma once

#include <optional>
#include <string>

#include "platform/windows_registry.h"

namespace vsk::platform {

// Reads one registry value: a string as stored (one terminating NUL dropped), a 32-bit number as
// its decimal text; a value of another type leaves value as it was. False, with value "", when the
// key or the value cannot be read. Names and value are UTF-8.
bool GetKeyValue(RegKey root, const std::string& keyName, const std::string& valueName, std::string& value);

// Where the system-information program is said to be: the path the machine's first location
// names, as it stands (an empty or wrong one fails only when started), else the program in the
// folder the second location names if it is there; nothing when neither answers.
std::optional<std::string> systemInformationProgram();

}  // namespace vsk::platform
