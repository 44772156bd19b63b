#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vsk::platform {

// Why Windows would refuse the file name utf8Name (a path relative or absolute, folders
// separated by '/' or '\'), or change it without a word: a device name as a part of it (NUL,
// "nul.txt", "COM1 .txt"), a part ending in a dot or a space, a character Windows never takes.
// A German sentence, or nothing when the name is fine. Compiled everywhere, so it is tested
// everywhere; only Windows applies it.
std::optional<std::string> windowsRefusedNameReason(std::string_view utf8Name);

// Why the system in use refuses utf8Name as a report file before anything is written: on
// Windows the rules above, elsewhere nothing (every character but '/' and NUL is a name there).
std::optional<std::string> refusedFileName(std::string_view utf8Name);

}  // namespace vsk::platform
