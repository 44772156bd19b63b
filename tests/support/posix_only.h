#pragma once

// What only a POSIX system can set up for a test (FIFOs, device files, rights set with chmod
// on folders, a file-size limit, shell scripts as programs) is left out on Windows, and the
// test says so: a table's other cases still run, then the test reports itself skipped with the
// names of the cases left out.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vsk::test {

template <typename Case, typename Name>
std::string leaveOutOnWindows(std::vector<Case>& cases, Name name, std::initializer_list<std::string_view> posixOnly)
{
    std::string leftOut;
#ifdef _WIN32
    std::erase_if(cases, [&](const Case& c) {
        const std::string_view what = name(c);
        if (std::find(posixOnly.begin(), posixOnly.end(), what) == posixOnly.end())
            return false;
        leftOut += (leftOut.empty() ? "" : ", ") + std::string(what);
        return true;
    });
#else
    static_cast<void>(cases);
    static_cast<void>(name);
    static_cast<void>(posixOnly);
#endif
    return leftOut;
}

}  // namespace vsk::test
