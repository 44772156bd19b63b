#pragma once

// What only a POSIX system can set up for a test (FIFOs, device files, rights set with chmod
// on folders, a file-size limit, shell scripts as programs) is left out on Windows, and the
// test says so: a table's other cases still run, then the test reports itself skipped with the
// names of the cases left out.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vsk::test {

// On Windows: whether the case is one of posixOnly, noted in leftOut. Elsewhere: never.
inline bool leaveOutOnWindows(std::string_view what, std::initializer_list<std::string_view> posixOnly,
                              std::string& leftOut)
{
#ifdef _WIN32
    if (std::find(posixOnly.begin(), posixOnly.end(), what) == posixOnly.end())
        return false;
    leftOut += (leftOut.empty() ? "" : ", ") + std::string(what);
    return true;
#else
    static_cast<void>(what);
    static_cast<void>(posixOnly);
    static_cast<void>(leftOut);
    return false;
#endif
}

}  // namespace vsk::test
