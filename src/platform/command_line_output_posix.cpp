#include "platform/command_line_output.h"

#include <cstdio>

namespace vsk::platform {

bool showCommandLineText(const std::string& utf8Text, bool isError, const std::string&)
{
    std::FILE* stream = isError ? stderr : stdout;
    std::fputs(utf8Text.c_str(), stream);
    // A help text that never reached its reader (a full disk, a closed pipe) is no success.
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

}  // namespace vsk::platform
