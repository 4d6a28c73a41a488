// Reading a pipe whole into mapped memory that grows in place.

#include "base/mappedbytes.h"

#include <cstdint>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

namespace kelvo {
namespace {

// Writes the text into a new pipe from a thread of its own; the reading end is `Read()`.
class PipeFeed {
public:
    explicit PipeFeed(std::string text) : m_text(std::move(text))
    {
        if (::pipe(m_ends) != 0) {
            throw std::runtime_error("no pipe");
        }
        m_writer = std::thread([this] {
            std::size_t done = 0;
            while (done < m_text.size()) {
                const ssize_t n = ::write(m_ends[1], m_text.data() + done, m_text.size() - done);
                if (n <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(n);
            }
            ::close(m_ends[1]);
        });
    }
    ~PipeFeed()
    {
        ::close(m_ends[0]);
        m_writer.join();
    }
    PipeFeed(const PipeFeed &) = delete;
    PipeFeed &operator=(const PipeFeed &) = delete;

    int Read() const { return m_ends[0]; }

private:
    std::string m_text;
    int m_ends[2] = {-1, -1};
    std::thread m_writer;
};

// Every byte of what the pipe gives, in order, however often the room grew (and the kernel moved
// it); each read stops at the count asked for and the next goes on from there; the end is told
// only when it came.
TEST(MappedBytes, KeepsEveryByteOfAPipeInOrder)
{
    std::string sent(3 * 1024 * 1024 + 12345, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i) {
        sent[i] = static_cast<char>((i * 131 + i / 4093) % 251);
    }
    const PipeFeed feed(sent);
    MappedBytes bytes;
    bool ended = true;
    ASSERT_TRUE(bytes.ReadFrom(feed.Read(), 65536, ended));
    EXPECT_FALSE(ended);
    EXPECT_EQ(bytes.Size(), 65536u);
    ASSERT_TRUE(bytes.ReadFrom(feed.Read(), 1000001, ended));
    EXPECT_FALSE(ended);
    ASSERT_EQ(bytes.Size(), 65536u + 1000001u);
    EXPECT_EQ(bytes.View(), std::string_view(sent).substr(0, bytes.Size()));
    ASSERT_TRUE(bytes.ReadFrom(feed.Read(), SIZE_MAX, ended));
    EXPECT_TRUE(ended);
    ASSERT_EQ(bytes.Size(), sent.size());
    EXPECT_TRUE(bytes.View() == sent);

    bytes.Clear();
    EXPECT_EQ(bytes.Size(), 0u);
    EXPECT_TRUE(bytes.View().empty());
}

// An empty pipe gives nothing and its end; a descriptor that cannot be read is said, with what
// came before kept.
TEST(MappedBytes, TellsTheEndAndAFailedRead)
{
    {
        const PipeFeed feed("");
        MappedBytes bytes;
        bool ended = false;
        ASSERT_TRUE(bytes.ReadFrom(feed.Read(), 10, ended));
        EXPECT_TRUE(ended);
        EXPECT_EQ(bytes.Size(), 0u);
    }
    const PipeFeed feed("abc");
    MappedBytes bytes;
    bool ended = false;
    ASSERT_TRUE(bytes.ReadFrom(feed.Read(), 3, ended));
    EXPECT_EQ(bytes.View(), "abc");
    const int writeOnly = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writeOnly, 0);
    EXPECT_FALSE(bytes.ReadFrom(writeOnly, 10, ended));
    ::close(writeOnly);
    EXPECT_EQ(bytes.View(), "abc");
}

} // namespace
} // namespace kelvo
