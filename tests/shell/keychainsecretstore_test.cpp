#include "shell/keychainsecretstore.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

namespace kelvo {
namespace {

// Without a session bus no keyring answers: every call says so by itself (the store's own wait
// has no end a test could reach, so a call that waited for it would never return), and the
// store does not ask again after the first failure.
TEST(KeychainSecretStore, WithoutAKeyringEveryCallIsUnavailable)
{
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    KeychainSecretStore store(QStringLiteral("kelvo-test"), std::numeric_limits<int>::max());
    std::string secret = "ongewijzigd";
    EXPECT_EQ(store.ReadSecret("ftp-password", secret), SecretStore::Status::Unavailable);
    EXPECT_EQ(secret, "ongewijzigd");
    EXPECT_EQ(store.WriteSecret("ftp-password", "x"), SecretStore::Status::Unavailable);
    EXPECT_EQ(store.DeleteSecret("ftp-password"), SecretStore::Status::Unavailable);
}

} // namespace
} // namespace kelvo
