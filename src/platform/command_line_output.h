#pragma once

#include <string>

namespace vsk::platform {

// Shows the answer to --help, --version or a mistyped command line (UTF-8, lines ending in "\n")
// where a user of this system looks for it; isError marks the complaint about a command line.
// Elsewhere than Windows: standard output or standard error, as the text is. On Windows, where the
// program has no console of its own: the console it was started from, else the file or pipe its
// output goes to (in the console's code page, lines ending in CR LF), else a message box titled
// title. False when the text could not be written.
bool showCommandLineText(const std::string& utf8Text, bool isError, const std::string& utf8Title);

}  // namespace vsk::platform
