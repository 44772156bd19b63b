#include "platform/files.h"

#include <system_error>

namespace fs = std::filesystem;

namespace vsk::platform {

bool fileExists(const std::string& path)
{
    // The system would stop at a NUL and look for some other file.
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    try {
        std::error_code ec;
        return fs::is_regular_file(pathFromUtf8(path), ec);
    } catch (const fs::filesystem_error&) {
        return false;
    }
}

}  // namespace vsk::platform
