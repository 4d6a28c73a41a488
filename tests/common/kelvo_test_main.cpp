// Entry point of every test program: the per-user folders point into the build tree, so no test
// reads or writes the real configuration, cache or data of the user running it.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    ::setenv("XDG_CONFIG_HOME", KELVO_TEST_HOME "/config", 1);
    ::setenv("XDG_CACHE_HOME", KELVO_TEST_HOME "/cache", 1);
    ::setenv("XDG_DATA_HOME", KELVO_TEST_HOME "/data", 1);
    ::setenv("KELVO_TEST_DATA", KELVO_TEST_DATA_DIR, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
