// kelvo-rate on locations with circuits that get no result: a circuit the reader left out is in
// the table, the JSON and the CSV without numbers and with its reason, and no circuit beside it
// has a result; a held current past its limit is named in the messages of every form.

#include "driver_testutil.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using testutil::Lines;
using testutil::Outcome;

class KelvoRateUnratedTest : public testutil::DriverTest {
protected:
    KelvoRateUnratedTest() : DriverTest("kelvo_rate_unrated_") {}

    Outcome Rate(std::vector<std::string> args)
    {
        return RunDriver(KELVO_RATE_EXE, args, {"LANG=nl_NL.UTF-8", "LC_ALL=", "LC_MESSAGES="});
    }
};

std::string DataFile(const char *name)
{
    return std::string(KELVO_TEST_DATA_DIR) + "/rating/" + name;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    return fields;
}

// The same location in the current format and in the oldest (one value a line): the reader of
// each leaves the flat circuit out, and the trefoil beside it gets no result.
TEST_F(KelvoRateUnratedTest, ACircuitLeftOutIsInTheResultsAndNoNeighbourIsRated)
{
    for (const char *fixture :
         {"left_out_flat_in_one_duct.kln", "left_out_flat_in_one_duct_v1.kln"}) {
        SCOPED_TRACE(fixture);
        for (const char *mode : {"--max-current", "--temperatures"}) {
            SCOPED_TRACE(mode);
            std::vector<std::string> args{DataFile(fixture)};
            if (std::string(mode) == "--max-current") {
                args.insert(args.begin(), mode);
            }
            const Outcome r = Rate(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find("Geen geldige uitkomst voor A: het circuit B (Alle kabels in één "
                                 "buis uitsluitend toegestaan in driehoek) is bij het lezen van "
                                 "de locatie weggelaten"),
                      std::string::npos)
                << r.err;
            const auto lines = Lines(r.out);
            ASSERT_EQ(lines.size(), 3u) << r.out;
            const auto header = Fields(lines[0]);
            for (const std::size_t i : {1u, 2u}) {
                const auto row = Fields(lines[i]);
                ASSERT_EQ(row.size(), header.size()) << lines[i];
                EXPECT_EQ(row[1], i == 1 ? "A" : "B");
                EXPECT_EQ(row[3], "") << lines[i]; // no conductor temperature
                EXPECT_EQ(row.back(), "1") << lines[i];
            }
            // The circuit left out has no number at all: its current too is empty ("none"),
            // not the 0 of a circuit without load.
            const auto left = Fields(lines[2]);
            ASSERT_EQ(left.size(), header.size()) << lines[2];
            for (std::size_t f = 2; f + 1 < left.size(); ++f) {
                EXPECT_EQ(left[f], "") << header[f] << ": " << lines[2];
            }
        }
        const Outcome json = Rate({"--format", "json", DataFile(fixture)});
        EXPECT_NE(json.out.find("\"leftOut\": \"Alle kabels in één buis uitsluitend toegestaan "
                                "in driehoek\""),
                  std::string::npos)
            << json.out;
        // No circuit has a result.
        EXPECT_EQ(json.out.find("\"code\": 0", json.out.find("\"circuits\"")), std::string::npos)
            << json.out;
    }
}

// The warning says the held current as entered, and the temperature the conductor reaches and
// its excess to the hundredth of a kelvin, as the table has them; the same line in every form.
TEST_F(KelvoRateUnratedTest, AHeldCurrentPastItsLimitIsNamedInEveryForm)
{
    const std::string file = DataFile("held_over_limit.kln");
    const Outcome table = Rate({"--max-current", file});
    EXPECT_EQ(table.status, 0);
    const auto lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 3u) << table.out;
    const auto vast = Fields(lines[2]);
    ASSERT_EQ(vast[1], "Vast");
    const double reached = std::stod(vast[3]);
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "Vast: vastgehouden op 600 A, de geleider bereikt %.2f °C, %.2f K boven de "
                  "toelaatbare 90 °C.",
                  reached, reached - 90.0);
    const std::string named = expected;
    EXPECT_EQ(table.err.rfind(named, 0), 0u) << table.err;
    for (const char *format : {"json", "csv"}) {
        const Outcome r = Rate({"--max-current", "--format", format, file});
        EXPECT_NE(r.out.find(named), std::string::npos) << r.out;
    }
    const Outcome report = Rate({"--max-current", "--report", "text", file});
    EXPECT_NE(report.out.find("Waarschuwingen:\n" + named), std::string::npos) << report.out;
    // Calculated for its temperatures alone, it is not named.
    const Outcome temperatures = Rate({file});
    EXPECT_EQ(temperatures.err.find("vastgehouden"), std::string::npos) << temperatures.err;
}

// The three circuits side by side with the opening tag of the middle one damaged (once with the
// same cable in all three, once with a smaller one in the middle): the middle circuit is named as
// left out with the line, its records go to no other circuit, and neither neighbour is rated as
// if it were not there. Saved, the location holds the neighbours with their own particulars.
TEST_F(KelvoRateUnratedTest, ACircuitWhoseOpeningLineIsDamagedIsLeftOut)
{
    for (const char *fixture : {"damaged_tag_middle.kln", "damaged_tag_mixed_cables.kln"}) {
        SCOPED_TRACE(fixture);
        for (const bool maxCurrent : {false, true}) {
            std::vector<std::string> args{DataFile(fixture)};
            if (maxCurrent) {
                args.insert(args.begin(), "--max-current");
            }
            const Outcome r = Rate(args);
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find("Circuit A2 (regel 35 (#x) is niet te lezen) is bij het lezen "
                                 "van de locatie weggelaten"),
                      std::string::npos)
                << r.err;
            const auto lines = Lines(r.out);
            ASSERT_EQ(lines.size(), 4u) << r.out;
            for (const std::size_t i : {1u, 2u, 3u}) {
                const auto row = Fields(lines[i]);
                EXPECT_EQ(row[3], "") << lines[i]; // no conductor temperature
            }
        }
        const std::string saved = (m_dir / "bewaard.kln").string();
        Rate({"--save", saved, DataFile(fixture)});
        std::ifstream in(saved, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("ID=A2"), std::string::npos) << text;
        EXPECT_EQ(text.find("Circuit A2"), std::string::npos) << text;
        EXPECT_NE(text.find("ID=A1"), std::string::npos) << text;
        EXPECT_NE(text.find("ID=A3"), std::string::npos) << text;
    }
}

// The three circuits side by side with an insulation of 20 mm, which does not fit between the
// 29.8 mm conductor and the 45.2 mm sheath, in the middle circuit's own type: it was rated as if
// it were 5.5 mm (77.29 °C either way); now the calculation refuses it, naming T1.
TEST_F(KelvoRateUnratedTest, AnInsulationThatDoesNotFitIsNotRated)
{
    std::ifstream in(std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln",
                     std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string sound = " 630 29,8 0 0 0 0,0469 0 0 5,5 0 35 45,2 ";
    const std::size_t second = text.find(sound, text.find(sound) + 1);
    ASSERT_NE(second, std::string::npos);
    text.replace(second, sound.size(), " 630 29,8 0 0 0 0,0469 0 0 20 0 35 45,2 ");
    const std::string file = (m_dir / "t1.kln").string();
    std::ofstream(file, std::ios::binary) << text;
    const Outcome r = Rate({file});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find("T1 te groot: 20, D_COND + 2 × T1 69.8 groter dan D_SHE_EXT - 2 × T_SHE "
                         "43.4"),
              std::string::npos)
        << r.err;
}

TEST_F(KelvoRateUnratedTest, TheGoodCircuitBesideARefusedOneIsNamed)
{
    const Outcome r = Rate({"--max-current", DataFile("absurd_current_beside_good.kln")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Geen geldige uitkomst voor Gewoon: ze worden samen berekend met Absurd, "
                         "waarvoor geen geldige uitkomst is."),
              std::string::npos)
        << r.err;
}

} // namespace
} // namespace kelvo
