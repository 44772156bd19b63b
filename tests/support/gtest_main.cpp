#include <gtest/gtest.h>

#include <csignal>

#include "unprivileged.h"

int main(int argc, char** argv)
{
    vsk::test::dropRootPrivileges();
#ifdef SIGXFSZ
    // File-size limits in the tests must turn into failing writes, not a dead process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
