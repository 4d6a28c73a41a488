// Reading a location file opens it once when it is no larger than the 64 KiB looked at for its
// version line, as nearly every location is (a larger one has its head looked at first).

#include "fileopens.h"
#include "load_testutil.h"

#include <gtest/gtest.h>
#include <string>

namespace kelvo {
namespace {

TEST(LoadNetwerk, AFileUpToTheHeadSizeIsOpenedOnce)
{
    constexpr std::size_t Head = 65536;
    loadtest::TempFolder folder;
    const std::string location = loadtest::K24("[SHEET]\r\n#1 1 'Blad' 0 20 20 \r\n[]\r\n");
    // The location padded with comment lines to about the size.
    const auto padded = [&location](std::size_t size) {
        std::string text = location;
        while (text.size() + 8 <= size) {
            text += "* ....\r\n";
        }
        return text;
    };
    struct Case {
        const char *what;
        std::string text;
    };
    const Case cases[] = {
        {"a small location", location},
        {"a location of the head's size", padded(Head)},
        {"a small file that is no location", "Hello world\r\n"},
        {"an empty file", ""},
    };
    int written = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = folder.Write("f" + std::to_string(++written) + ".kln", c.text);
        testutil::FileOpens opens(file);
        if (!opens.Watching()) {
            GTEST_SKIP() << "the file's notifications cannot be had here (inotify)";
        }
        loadtest::LoadFile(file);
        EXPECT_EQ(opens.Count(), 1);
    }
}

} // namespace
} // namespace kelvo
