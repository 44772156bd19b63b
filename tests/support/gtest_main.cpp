#include <gtest/gtest.h>

#include "unprivileged.h"

int main(int argc, char** argv)
{
    vsk::test::startTestProgram(argc, argv);
    return RUN_ALL_TESTS();
}
