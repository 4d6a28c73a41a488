// What is a location: HoldsLocation (which decides what no output may write over) says of a file
// exactly what the reader says of it, however the location starts (blank lines, remarks, a
// byte-order mark) and however far from the file's start its first line lies; a first part of a
// file decides only once the lines that decide are complete in it.

#include "locationfile/loadnetwerk.h"
#include "locationfile/locationstart.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

namespace fs = std::filesystem;

std::string Sample()
{
    std::ifstream in(std::string(KELVO_EXAMPLES_DIR) + "/enkel_circuit_in_grond.kln",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Repeated(const std::string &line, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

// Starts of files, each put before the sample location or made of its own: every one read by
// HoldsLocation as the reader reads it.
TEST(HoldsLocation, SaysWhatTheReaderSays)
{
    const std::string sample = Sample();
    const std::string body = sample.substr(sample.find('\n') + 1); // the sample without "K2.4"
    struct Case {
        const char *Name;
        std::string Bytes;
    };
    const std::vector<Case> cases = {
        {"the sample", sample},
        {"3,000 blank lines", Repeated("\n", 3000) + sample},
        {"3,000 blank lines ended by CR LF", Repeated("\r\n", 3000) + sample},
        {"blank lines of spaces and tabs", Repeated(" \t \r\n", 2000) + sample},
        {"a remark header of 4,560 bytes",
         Repeated("* " + std::string(74, '=') + "\r\n", 60) + sample},
        {"past the first 64 KiB", Repeated("\n", 70000) + sample},
        {"the version cut by the end of the first 64 KiB", Repeated("\n", 65534) + sample},
        {"a byte-order mark", "\xEF\xBB\xBF" + sample},
        {"no NETWORK after the version", "K2.4\r\n[PROPERTIES]\r\n" + body},
        {"an unknown version", "K2.9\r\n" + body},
        {"a table", "Nr\tNaam\tCurrent_runtime\n1\tA\t350\n"},
        {"blank lines only", Repeated("\n", 100)},
        {"empty", ""},
        {"a version and nothing after it", "K2.4"},
    };
    const fs::path folder =
        fs::temp_directory_path() / ("kelvo_locationstart_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = folder / "x.kln";
        std::ofstream(file, std::ios::binary) << c.Bytes;
        auto netwerk = NieuwNetwerk();
        TStringList messages;
        const bool read = LoadNetwerk(*netwerk, file.string(), messages) != lnNietGelezen;
        ClearNetwerk(*netwerk);
        EXPECT_EQ(HoldsLocation(file.string()), read) << (messages.empty() ? "" : messages[0]);
        EXPECT_EQ(IsLocationStart(ReadLocationStart(c.Bytes)), read);
    }
    EXPECT_FALSE(HoldsLocation(folder.string())) << "a folder";
    EXPECT_FALSE(HoldsLocation((folder / "missing.kln").string()));
    fs::remove_all(folder);
}

// Every file among the fixtures (locations of every version, tables, workbooks, pictures), as it
// is and after blank or remark lines put before it, also lines that cross the edges of the steps
// in which a file is read (a line end, a CR LF, a remark or the version cut there): HoldsLocation
// decides as the start of all its bytes, read in one piece, does.
TEST(HoldsLocation, DecidesAsAllItsBytesDoOnPaddedFixtures)
{
    std::vector<std::string> paddings = {
        "",
        Repeated("\n", 70000),
        Repeated("\r\n", 40000),
        Repeated(" \t \r\n", 30000),
        Repeated("* " + std::string(74, '=') + "\n", 2000),
        "*" + std::string(70000, '-') + "\r\n",
        std::string(70000, ' ') + "\n",
        "\xEF\xBB\xBF" + Repeated("\n", 65533),
        Repeated("\n", 65535) + "\r",
        "\n\xEF\xBB\xBF\n",
    };
    for (std::size_t k = 0; k <= 4; ++k) {
        paddings.push_back(Repeated("\n", 65536 - k));
        paddings.push_back(Repeated("\r\n", 32768) + std::string(k, ' ') + "\r");
    }
    // Some hundred megabytes are written: in memory where there is such a folder.
    std::error_code ec;
    const fs::path folder =
        (fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("kelvo_locationstart_pad_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "x.kln";
    int locations = 0;
    int others = 0;
    for (const char *root : {KELVO_TEST_DATA_DIR, KELVO_EXAMPLES_DIR}) {
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.file_size() > (4u << 20)) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const std::string content = text.str();
            for (std::size_t p = 0; p < paddings.size(); ++p) {
                const std::string bytes = paddings[p] + content;
                const bool whole = IsLocationStart(ReadLocationStart(bytes));
                std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
                EXPECT_EQ(HoldsLocation(file.string()), whole)
                    << entry.path().string() << " after padding " << p;
                (whole ? locations : others) += p == 0 ? 1 : 0;
            }
        }
    }
    // The fixtures hold both kinds.
    EXPECT_GT(locations, 100);
    EXPECT_GT(others, 20);
    fs::remove_all(folder);
}

// A first part of the bytes decides only when the lines that decide end in it: cut anywhere in
// the version line or the line after it, it is not complete; cut after them, it is, with the
// answer of the whole.
TEST(ReadLocationStart, APartDecidesOnlyWhenItsDecidingLinesAreComplete)
{
    const std::string sample = Repeated("\r\n", 10) + "* remark\r\n" + Sample();
    // The line NETWORK ends at its first CR or LF.
    const std::size_t end = sample.find_first_of("\r\n", sample.find("NETWORK"));
    for (std::size_t cut = 0; cut < sample.size() && cut < end + 20; ++cut) {
        const LocationStart start =
            ReadLocationStart(std::string_view(sample).substr(0, cut), false);
        if (cut <= end) {
            EXPECT_FALSE(start.Complete) << cut;
        } else {
            EXPECT_TRUE(start.Complete) << cut;
            EXPECT_TRUE(IsLocationStart(start)) << cut;
        }
    }
}

} // namespace
} // namespace kelvo
