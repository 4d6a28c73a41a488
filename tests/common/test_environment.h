#pragma once

// The environment every test program runs in: the per-user folders point into the build tree,
// so no test reads or writes the real configuration, cache or data of the user running it, the
// tests find their data, and Qt draws offscreen.

#include <cstdlib>

namespace kelvo::testutil {

inline void SetTestEnvironment()
{
    ::setenv("XDG_CONFIG_HOME", KELVO_TEST_HOME "/config", 1);
    ::setenv("XDG_CACHE_HOME", KELVO_TEST_HOME "/cache", 1);
    ::setenv("XDG_DATA_HOME", KELVO_TEST_HOME "/data", 1);
    ::setenv("KELVO_TEST_DATA", KELVO_TEST_DATA_DIR, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace kelvo::testutil
