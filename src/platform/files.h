#pragma once

#include <filesystem>
#include <string>

namespace vsk::platform {

// The path a UTF-8 name stands for. On Windows a narrow string would go through the ANSI code
// page and lose every character it lacks; this one reaches the file system as UTF-16.
// Throws std::filesystem::filesystem_error on Windows when name is no valid UTF-8.
std::filesystem::path pathFromUtf8(const std::string& name);
// The path's name as UTF-8, the way back.
std::string utf8FromPath(const std::filesystem::path& path);

// True when path (UTF-8) names an existing file (not a folder); links count as what they name.
bool fileExists(const std::string& path);

}  // namespace vsk::platform
