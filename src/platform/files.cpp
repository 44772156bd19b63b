#include "platform/files.h"

#include <system_error>

namespace fs = std::filesystem;

namespace vsk::platform {

fs::path pathFromUtf8(const std::string& name)
{
#ifdef _WIN32
    return fs::path(std::u8string(name.begin(), name.end()));
#else
    return fs::path(name);
#endif
}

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
