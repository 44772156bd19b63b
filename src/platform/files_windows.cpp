// File names on Windows: UTF-16 at the file system, and the names Windows refuses.
#include "platform/file_names.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace vsk::platform {

fs::path pathFromUtf8(const std::string& name)
{
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string utf8FromPath(const fs::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::optional<std::string> refusedFileName(std::string_view utf8Name)
{
    return windowsRefusedNameReason(utf8Name);
}

}  // namespace vsk::platform
