// Entry point of every test program: the per-user folders point into the build tree, so no test
// reads or writes the real configuration, cache or data of the user running it.
#include "test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    kelvo::testutil::SetTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
