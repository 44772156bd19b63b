#pragma once

#include <string>

namespace vsk::platform {

// Starts the program at path (UTF-8) with no arguments and normal focus, without a shell and
// without waiting for it. False when it could not be started.
bool startProgram(const std::string& path);

}  // namespace vsk::platform
