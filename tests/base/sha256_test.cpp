/*
 * Hashes a table of inputs with Sha256Hex and compares each result with a fixed digest written as
 * lower-case hex, so a single wrong bit in padding, length or block handling makes a row fail.
 */
#include "base/sha256.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// The published examples, and contents whose length puts the padding on each side of a block's
// end (55/56 and 119/120 bytes: one or two closing blocks).
TEST(Sha256Hex, KnownDigests)
{
    // Byte i is (i * 7 + 3) % 256: 3, 10, 17 and so on, with 129 at i = 18. Since 7 and 256 share
    // no factor, no value comes back within 256 bytes, so a swapped, lost or repeated byte changes
    // the input. Values from 128 up also show whether a signed char is widened wrongly.
    const auto pattern = [](std::size_t n) {
        std::string s(n, '\0');
        for (std::size_t i = 0; i < n; ++i)
            s[i] = static_cast<char>((i * 7 + 3) % 256);
        return s;
    };
    const struct {
        std::string Bytes;
        const char *Digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {pattern(55), "e7313d333c272e639f790978283f9eb392e843d0f29b7016828bb1daa4aac70b"},
        {pattern(56), "4324d65f3c103567f5589c710bc08f8523f929a9272e3af36fc968e52abc6c27"},
        {pattern(63), "81c80242132f230c3bd41b3e63bbcff16107339549214a99614ff26664625055"},
        {pattern(64), "39e3d7b6b5d075d37d053ad89b24b41bef4f3c29760c84447cab3f3be1882241"},
        {pattern(65), "aacca6ff74fdbb296d165a45cecfa04e5127bc008770fbbdd48006f2d2fae95e"},
        {pattern(119), "9ce7368e4daf32341631b492e80359dc9f594b48453cd0dd5bf0b19279cc177e"},
        {pattern(120), "7836b787757e95e58b3ca5aec90b1b004e8deba1e50e9675af9cabf1a13a04b5"},
    };
    // The failure message gives the length, which tells the pattern rows apart.
    for (const auto &c : cases)
        EXPECT_EQ(Sha256Hex(c.Bytes), c.Digest) << c.Bytes.size() << " bytes";
}

} // namespace
} // namespace kelvo
