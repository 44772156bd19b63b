#pragma once

#include <string>

#include "platform/windows_registry.h"

class QWidget;

namespace vsk {

// Reads one registry value: a string as stored (one terminating NUL dropped), a 32-bit number as
// its decimal text; a value of another type leaves value as it was. False, with value "", when the
// key or the value cannot be read.
bool GetKeyValue(platform::RegKey root, const std::string& keyName, const std::string& valueName,
                 std::string& value);

// Starts the system-information program or says that it is unavailable.
void StartSysInfo(QWidget* parent = nullptr);

}  // namespace vsk
