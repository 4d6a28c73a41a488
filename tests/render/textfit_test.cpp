// Text fitted to a cell: wrapped where the cell has room, otherwise cut with an ellipsis; never
// wider than the cell, never a broken character, no word lost by wrapping.

#include "locationfile/codepage.h"
#include "render/textfit.h"

#include <gtest/gtest.h>
#include <random>

namespace kelvo {
namespace {

// Ten units a character, whatever its bytes.
std::int32_t Characters(std::string_view text)
{
    std::int32_t n = 0;
    for (const char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}
const TextMeasure Measure = [](std::string_view text) { return 10 * Characters(text); };

std::string Joined(const std::vector<std::string> &lines)
{
    std::string all;
    for (const std::string &line : lines) {
        all += (all.empty() ? "" : " ") + line;
    }
    return all;
}

std::string WithoutSpaces(std::string text)
{
    std::erase(text, ' ');
    return text;
}

TEST(TextFit, TheDryingLineOfTheTitleBlockIsWrappedWhereThereIsRoomAndCutWhereNot)
{
    const std::vector<std::string> lines{"Grondtemperatuur: 15 °C", "Grondweerstand: 1 Km/W",
                                         "Uitdroging: Kabels onder de grond zonder uitdroging"};
    // Room for five lines of 25 characters: the drying line wrapped in three.
    const std::vector<std::string> wrapped = FitLinesToCell(lines, 250, 5, Measure);
    EXPECT_EQ(wrapped, (std::vector<std::string>{
                           "Grondtemperatuur: 15 °C", "Grondweerstand: 1 Km/W",
                           "Uitdroging: Kabels onder", "de grond zonder", "uitdroging"}));
    // Room for three: each line once, the drying line cut where it reaches the edge.
    const std::vector<std::string> cut = FitLinesToCell(lines, 250, 3, Measure);
    EXPECT_EQ(cut, (std::vector<std::string>{"Grondtemperatuur: 15 °C", "Grondweerstand: 1 Km/W",
                                             "Uitdroging: Kabels onder…"}));
    // Lines that fit are left as they are; more lines than the cell holds end at its bottom.
    EXPECT_EQ(FitLinesToCell(lines, 1000, 3, Measure), lines);
    EXPECT_EQ(FitLinesToCell(lines, 1000, 2, Measure).size(), 2u);
    EXPECT_EQ(FitLinesToCell({"", "a"}, 100, 2, Measure), (std::vector<std::string>{"", "a"}));
}

TEST(TextFit, ACutNeverBreaksACharacterAndNeverLeavesABlankBeforeTheEllipsis)
{
    EXPECT_EQ(ElideToWidth("Geleider: 80,1 °C", 70, Measure), "Geleid…");
    EXPECT_EQ(ElideToWidth("°°°°°°°°", 50, Measure), "°°°°…");
    EXPECT_EQ(ElideToWidth("ab cdef", 40, Measure), "ab…");
    EXPECT_EQ(ElideToWidth("abcdef", 5, Measure), "…");
}

// The last line shown beside the count of the lines left out, in cells from roomy to narrower
// than the count itself and one character wide, the last line shown empty or not: every line
// fits (bar a lone ellipsis), and the count, whole or cut, ends the last line.
TEST(TextFit, TheCountOfLinesLeftOutFitsEveryCell)
{
    const auto more = [](std::size_t n) { return "(+" + std::to_string(n) + " regels)"; };
    const struct {
        std::vector<std::string> lines;
        std::int32_t width;
        std::int32_t maxLines;
        std::vector<std::string> fitted;
    } cases[] = {
        {{"Opmerking 1", "Opmerking 2", "Opmerking 3"},
         300,
         2,
         {"Opmerking 1", "Opmerking 2 (+1 regels)"}},
        {{"Opmerking 1", "Opmerking 2", "Opmerking 3"}, 150, 2, {"Opmerking 1", "Op… (+1 regels)"}},
        // The last line shown empty: the count alone, no blank before it.
        {{"Locatie", "", "Datum", "Kring"}, 200, 2, {"Locatie", "(+2 regels)"}},
        {{"", "Datum", "Kring"}, 60, 1, {"(+2 r…"}},
        // A count wider than the cell: the count alone, cut to the cell.
        {{"Locatie: kabels.kln", "Datum", "Kring"}, 80, 1, {"(+2 reg…"}},
        {{"Locatie: kabels.kln", "Datum", "Kring"}, 110, 1, {"(+2 regels)"}},
        // A cell of one character: an ellipsis.
        {{"", "Datum", "Kring"}, 10, 1, {"…"}},
        {{"L", "Datum", "Kring"}, 10, 1, {"…"}},
        {{"", "", ""}, 5, 2, {"", "…"}},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> fitted =
            FitLinesToCell(c.lines, c.width, c.maxLines, Measure, more);
        EXPECT_EQ(fitted, c.fitted) << c.width;
        for (const std::string &line : fitted) {
            EXPECT_TRUE(Measure(line) <= c.width || line == "…") << line << " in " << c.width;
        }
    }
    // An empty text has nothing to cut, whatever the room.
    EXPECT_EQ(ElideToWidth("", -30, Measure), "");
    EXPECT_EQ(ElideToWidth("", 0, Measure), "");
}

// A file name is one word wider than the cell: wrapped, it is broken after an underscore or a
// dot and nothing is cut; where the wrapped lines do not fit, the line is cut once, and the
// lines after it keep their place in the cell.
TEST(TextFit, ALongFileNameIsWrappedOrCutNeverBoth)
{
    const std::vector<std::string> lines{"Locatie: buizenblok_warmtebron_meetpunt.kln",
                                         "Datum: 16-12-2026 21:40:49", "Programma: Kelvo 2.6.2"};
    const std::vector<std::string> wrapped = FitLinesToCell(lines, 260, 5, Measure);
    EXPECT_EQ(wrapped,
              (std::vector<std::string>{"Locatie:", "buizenblok_warmtebron_", "meetpunt.kln",
                                        "Datum: 16-12-2026 21:40:49", "Programma: Kelvo 2.6.2"}));
    const std::vector<std::string> cut = FitLinesToCell(lines, 260, 3, Measure);
    EXPECT_EQ(cut,
              (std::vector<std::string>{"Locatie: buizenblok_warmt…", "Datum: 16-12-2026 21:40:49",
                                        "Programma: Kelvo 2.6.2"}));
    // A word without a place to break is broken where the line is full.
    EXPECT_EQ(WrapToWidth("kort Overdrachtsweerstand", 80, Measure),
              (std::vector<std::string>{"kort", "Overdrac", "htsweers", "tand"}));
    // A character wider than the cell keeps a line of its own.
    EXPECT_EQ(WrapToWidth("abc", 5, Measure), (std::vector<std::string>{"a", "b", "c"}));
}

// Generated lines of words of one to twelve characters (some of two bytes, some with an
// underscore), widths from one character to fifty: every line fits (bar a lone ellipsis in a cell
// narrower than it), is valid UTF-8; wrapping cuts nothing and keeps every character in order,
// and a cell's lines are either wrapped or cut, never both.
TEST(TextFit, GeneratedLinesFitTheirCellAndKeepTheirWords)
{
    std::mt19937 random(20261216);
    const std::vector<std::string> letters{"a", "b", "e", "°", "ë", "k", "_", "1"};
    for (int n = 0; n < 2000; ++n) {
        std::string line;
        const int words = std::uniform_int_distribution<int>(0, 10)(random);
        for (int w = 0; w < words; ++w) {
            const int length = std::uniform_int_distribution<int>(1, 12)(random);
            line += w > 0 ? " " : "";
            for (int c = 0; c < length; ++c) {
                line += letters[std::uniform_int_distribution<std::size_t>(0, 7)(random)];
            }
        }
        const std::int32_t width = 10 * std::uniform_int_distribution<int>(1, 50)(random);
        const std::vector<std::string> wrapped = WrapToWidth(line, width, Measure);
        for (const std::string &piece : wrapped) {
            EXPECT_TRUE(IsValidUtf8(piece)) << line;
            EXPECT_LE(Measure(piece), width) << line << " in " << width;
            EXPECT_EQ(piece.find("…"), std::string::npos) << line << " in " << width;
        }
        EXPECT_EQ(WithoutSpaces(Joined(wrapped)), WithoutSpaces(line)) << line << " in " << width;
        const std::vector<std::string> cell = FitLinesToCell({line, line}, width, 4, Measure);
        EXPECT_LE(cell.size(), 4u);
        bool cut = false;
        for (const std::string &piece : cell) {
            cut = cut || piece.find("…") != std::string::npos;
        }
        if (cut) {
            EXPECT_EQ(cell.size(), 2u) << "cut lines are not wrapped: " << line;
        }
        const std::string elided = ElideToWidth(line, width, Measure);
        EXPECT_TRUE(IsValidUtf8(elided));
        EXPECT_LE(Measure(elided), width);
        if (elided != line) {
            const std::string start = elided.substr(0, elided.size() - std::string("…").size());
            EXPECT_EQ(line.rfind(start, 0), 0u) << elided << " is not a start of " << line;
        }
    }
}

// A printed text line continued on the next lines: each printed line fits (but for a lone
// character wider than the page), every continuation begins with the mark, and the printed lines
// hold every character of the line in order; a line that fits is printed as it is.
TEST(TextFit, ContinuedLinesFitAndLoseNoCharacter)
{
    const std::string mark = "  \xC2\xBB "; // "  » "
    std::mt19937 random(20261217);
    const std::vector<std::string> letters{"a", "b", "e", "°", "ë", "k", "_", "1", " ", " "};
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        const int length = std::uniform_int_distribution<int>(0, 300)(random);
        for (int c = 0; c < length; ++c) {
            line += letters[std::uniform_int_distribution<std::size_t>(0, 9)(random)];
        }
        const std::int32_t width = 10 * std::uniform_int_distribution<int>(1, 120)(random);
        const std::vector<std::string> printed = ContinueToWidth(line, width, mark, Measure);
        ASSERT_FALSE(printed.empty());
        if (Measure(line) <= width) {
            EXPECT_EQ(printed, std::vector<std::string>{line});
            continue;
        }
        std::string kept;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            std::string piece = printed[i];
            EXPECT_TRUE(IsValidUtf8(piece)) << line;
            if (i > 0) {
                ASSERT_EQ(piece.rfind(mark, 0), 0u) << piece;
                piece.erase(0, mark.size());
                EXPECT_FALSE(piece.empty()) << line << " in " << width;
            }
            // Beyond the width only where one character besides the mark does not fit.
            if (Measure(printed[i]) > width) {
                EXPECT_EQ(Characters(piece), 1) << printed[i] << " in " << width;
            }
            kept += piece;
        }
        EXPECT_EQ(WithoutSpaces(kept), WithoutSpaces(line)) << line << " in " << width;
    }
}

// A report's row of values continued at a blank, not within a word.
TEST(TextFit, AContinuedLineBreaksAtABlank)
{
    EXPECT_EQ(ContinueToWidth("Aantal horizontaal: 1 vs. 2; In buis: ja", 200, "> ", Measure),
              (std::vector<std::string>{"Aantal horizontaal:", "> 1 vs. 2; In buis:", "> ja"}));
    // A word longer than the line is broken within it.
    EXPECT_EQ(ContinueToWidth("abcdefghij", 40, "> ", Measure),
              (std::vector<std::string>{"abcd", "> ef", "> gh", "> ij"}));
}

} // namespace
} // namespace kelvo
