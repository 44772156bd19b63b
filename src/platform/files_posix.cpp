// File names on POSIX systems: bytes, taken as they are; every character but '/' and NUL is a name.
#include "platform/file_names.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace vsk::platform {

fs::path pathFromUtf8(const std::string& name)
{
    return fs::path(name);
}

std::string utf8FromPath(const fs::path& path)
{
    return path.string();
}

std::optional<std::string> refusedFileName(std::string_view)
{
    return std::nullopt;
}

}  // namespace vsk::platform
