#include "unprivileged.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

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
