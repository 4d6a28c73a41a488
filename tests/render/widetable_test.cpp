// The text report's tables on a narrow page: split into blocks of whole columns, every value
// under its heading, each block with its headings and the rows' names; what fits stays.

#include "render/widetable.h"

#include <gtest/gtest.h>
#include <random>

namespace kelvo {
namespace {

// Ten units a character, whatever its bytes.
std::int32_t TenPerCharacter(std::string_view text)
{
    std::int32_t n = 0;
    for (const char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return 10 * n;
}

std::string Padded(const std::string &text, std::size_t width, bool right)
{
    const auto n = static_cast<std::size_t>(TenPerCharacter(text) / 10);
    const std::string fill(width > n ? width - n : 0, ' ');
    return right ? fill + text : text + fill;
}

// A table as the text report writes it: title, rule, names, units, a line of dashes a column,
// the rows, the closing rule and an empty line.
struct Table {
    std::vector<std::size_t> widths;
    std::vector<std::string> names, units;
    std::vector<std::vector<std::string>> rows;

    std::vector<std::string> Lines() const
    {
        std::string n, u, d;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            n += Padded(names[c], widths[c], c > 0) + " ";
            u += Padded(units[c], widths[c], true) + " ";
            d += std::string(widths[c], '-') + " ";
        }
        std::vector<std::string> lines{"CIRCUITS", std::string(d.size() - 1, '-'), n, u, d};
        for (const auto &row : rows) {
            std::string r;
            for (std::size_t c = 0; c < widths.size(); ++c) {
                r += Padded(row[c], widths[c], c > 0) + " ";
            }
            lines.push_back(r);
        }
        lines.push_back(std::string(d.size() - 1, '-'));
        lines.emplace_back();
        return lines;
    }
};

TEST(WideTable, ATableWiderThanThePageIsSplitIntoBlocksOfWholeColumns)
{
    const Table t{{6, 7, 7, 7},
                  {"Naam", "Tgel", "Tman", "Iperm"},
                  {"", "°C", "°C", "A"},
                  {{"K1", "81,3", "64,0", "512"}, {"Kring2", "90,0", "70,2", "488"}}};
    const std::vector<std::string> lines = t.Lines();
    // Room for the whole table: as it is.
    EXPECT_EQ(SplitWideTables(lines, 300, TenPerCharacter), lines);
    // Room for 22 characters: the name and two columns, then the name and the last.
    EXPECT_EQ(SplitWideTables(lines, 220, TenPerCharacter),
              (std::vector<std::string>{
                  "CIRCUITS", "----------------------", "Naam      Tgel    Tman",
                  "            °C      °C", "------ ------- -------", "K1        81,3    64,0",
                  "Kring2    90,0    70,2", "----------------------", "", "--------------",
                  "Naam     Iperm", "             A", "------ -------", "K1         512",
                  "Kring2     488", "--------------", ""}));
    // Text around the table and lines that only look like a part of one stay as they are.
    const std::vector<std::string> prose{"-----", "Naam Tgel", "--x --", "K1 81,3"};
    EXPECT_EQ(SplitWideTables(prose, 30, TenPerCharacter), prose);
}

// Generated tables of one to fourteen columns of 5 to 14 characters (units of two bytes among
// them) on pages of 5 to 80 characters: every line fits the page but for a block of one column
// wider than it; in every block each value stands in the characters of its heading's column; no
// value is lost or repeated but the rows' names.
TEST(WideTable, GeneratedTablesKeepEveryValueUnderItsHeading)
{
    std::mt19937 random(20261218);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int n = 0; n < 400; ++n) {
        Table t;
        const int columns = pick(1, 14);
        const int rows = pick(0, 5);
        t.rows.resize(static_cast<std::size_t>(rows));
        for (int c = 0; c < columns; ++c) {
            const auto w = static_cast<std::size_t>(pick(5, 14));
            t.widths.push_back(w);
            t.names.push_back("h" + std::to_string(c));
            t.units.push_back(c % 3 == 0 ? "°C" : "A");
            for (int r = 0; r < rows; ++r) {
                t.rows[static_cast<std::size_t>(r)].push_back(std::to_string(c) + "v" +
                                                              std::to_string(r));
            }
        }
        const std::int32_t width = 10 * pick(5, 80);
        const std::vector<std::string> out = SplitWideTables(t.Lines(), width, TenPerCharacter);
        // Each block: a rule, names, units, dashes, rows, a rule.
        std::vector<int> seen(static_cast<std::size_t>(columns * rows), 0);
        std::size_t at = 1;
        while (at < out.size() && !out[at].empty()) {
            const std::string &names = out[at + 1];
            for (std::size_t l = at; l < at + 5 + static_cast<std::size_t>(rows); ++l) {
                std::string line = out[l];
                while (!line.empty() && line.back() == ' ') {
                    line.pop_back(); // blanks at the end are not printed
                }
                if (TenPerCharacter(line) > width) {
                    // One column alone, wider than the page.
                    EXPECT_EQ(out[at + 3].find(" -"), std::string::npos) << line << " in " << width;
                }
            }
            for (int r = 0; r < rows; ++r) {
                const std::string &row = out[at + 4 + static_cast<std::size_t>(r)];
                for (int c = 0; c < columns; ++c) {
                    const std::string value = std::to_string(c) + "v" + std::to_string(r);
                    const std::size_t v = (" " + row + " ").find(" " + value + " ");
                    if (v == std::string::npos) {
                        continue;
                    }
                    ++seen[static_cast<std::size_t>(c * rows + r)];
                    // The heading's column: the run of dashes under it holds the value.
                    const std::string heading = "h" + std::to_string(c);
                    const std::size_t h = (" " + names + " ").find(" " + heading + " ");
                    ASSERT_NE(h, std::string::npos) << value << " without " << heading;
                    const std::string &dashes = out[at + 3];
                    const std::size_t from =
                        dashes.rfind(' ', v) == std::string::npos ? 0 : dashes.rfind(' ', v) + 1;
                    const std::size_t to = std::min(dashes.find(' ', v), dashes.size());
                    EXPECT_GE(h, from) << value << " / " << heading;
                    EXPECT_LE(h + heading.size(), to) << value << " / " << heading;
                    EXPECT_LE(v + value.size(), to) << value << " / " << heading;
                }
            }
            at += 6 + static_cast<std::size_t>(rows); // the block and the empty line after it
        }
        EXPECT_EQ(at, out.size()) << "every block read";
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const int times = seen[static_cast<std::size_t>(c * rows + r)];
                if (c == 0) {
                    EXPECT_GE(times, 1) << "the row's name, in " << width;
                } else {
                    EXPECT_EQ(times, 1) << c << "v" << r << " in " << width;
                }
            }
        }
    }
}

} // namespace
} // namespace kelvo
