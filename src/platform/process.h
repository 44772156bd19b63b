#pragma once

#include <string>

namespace vsk::platform {

// Starts the program at path (UTF-8) with no arguments and normal focus, without a shell and
// without waiting for it. False when it could not be started.
bool startProgram(const std::string& path);

// True when path names an existing file (not a folder).
bool fileExists(const std::string& path);

}  // namespace vsk::platform
