#include "unprivileged.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <unistd.h>
#endif

namespace vsk::test {

void dropRootPrivileges()
{
#ifndef _WIN32
    if (::geteuid() != 0)
        return;
    constexpr gid_t nogroup = 65534;
    constexpr uid_t nobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0) {
        std::perror("dropping root privileges for the tests");
        std::exit(2);
    }
    // Root's home and the build folder may be closed to "nobody" (a checkout under /root):
    // the tests get a working folder and a home of their own.
    static std::string home;
    std::string pattern = (std::filesystem::temp_directory_path() / "vsk-tests-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("making a home for the tests");
        std::exit(2);
    }
    home = pattern;
    if (::chdir(home.c_str()) != 0) {
        std::perror("entering the tests' home");
        std::exit(2);
    }
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    });
#endif
}

void startTestProgram(int& argc, char** argv)
{
    dropRootPrivileges();
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    testing::InitGoogleTest(&argc, argv);
}

}  // namespace vsk::test
