// Kelvo beside the CIGRE TB 880 reference cases (tests/data/validation): every published value
// that Kelvo computes is within its tolerance of the published one, or, where Kelvo's method
// differs by design, of the value that method gives; the page docs/validation.md is what the
// computation writes now; and the tool kelvo-validation writes it.

#include "driver_testutil.h"
#include "model/opties.h"
#include "validation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using validation::Check;
using validation::Row;

const validation::Validation &Computed()
{
    static const validation::Validation v =
        validation::ComputeTb880(KELVO_VALIDATION_DATA, KELVO_VALIDATION_TYPES);
    return v;
}

void ExpectWithinTolerance(const std::string &table, const Row &row)
{
    SCOPED_TRACE(table + ": " + row.quantity);
    ASSERT_TRUE(std::isfinite(row.kelvo));
    if (row.check == Check::Shown) {
        return;
    }
    const double allowed = row.absolute ? row.tolerance : row.tolerance * std::fabs(row.expected);
    EXPECT_LE(std::fabs(row.kelvo - row.expected), allowed)
        << "Kelvo " << row.kelvo << ", "
        << (row.check == Check::Method ? "by Kelvo's method " : "published ") << row.expected;
}

TEST(Tb880, EveryCaseIsComputedWithTheTypesOfTheWorkbook)
{
    const auto &v = Computed();
    for (const auto &problem : v.problems) {
        ADD_FAILURE() << problem;
    }
    ASSERT_EQ(v.cases.size(), 6u);
    for (const auto &c : v.cases) {
        EXPECT_GE(c.rows.size(), 7u) << c.title;
        EXPECT_GT(c.kelvoCurrent, 0.0) << c.title;
        EXPECT_FALSE(c.effects.empty()) << c.title;
    }
    EXPECT_GE(v.checkpoints.rows.size(), 4u);
}

TEST(Tb880, EveryValueIsWithinItsToleranceOfThePublishedOneOrOfKelvosMethod)
{
    const auto &v = Computed();
    for (const auto &c : v.cases) {
        for (const Row &row : c.rows) {
            ExpectWithinTolerance(c.title, row);
        }
    }
    for (const Row &row : v.checkpoints.rows) {
        ExpectWithinTolerance(v.checkpoints.title, row);
    }
    // The duct bank against IEC 60287-2-1's formula by hand: its rows, the current among them.
    ASSERT_GE(v.ductBank.rows.size(), 5u);
    for (const Row &row : v.ductBank.rows) {
        EXPECT_NE(row.check, Check::Shown) << row.quantity;
        ExpectWithinTolerance(v.ductBank.title, row);
    }
    // A bank of two circuits far apart in a bank that conducts better than the soil: Kelvo's
    // rise, conductor and current as its method gives them, which is IEC's formula by hand
    // there (the formula's term between the circuits lies above the soil's and stands).
    const validation::Case &two = v.ductBankTwoCircuits;
    ASSERT_EQ(two.rows.size(), 3u);
    for (const Row &row : two.rows) {
        EXPECT_EQ(row.check, Check::Method) << row.quantity;
        ExpectWithinTolerance(two.title, row);
        EXPECT_NEAR(row.published, row.expected, 1e-6 * std::abs(row.expected)) << row.quantity;
    }
    EXPECT_NEAR(two.publishedCurrent, two.kelvoCurrent, 2e-3 * two.kelvoCurrent);
    // A cable in a duct in time: Kelvo's network as worked by hand, and its emergency current for
    // an hour below IEC 60853-2's two-loop network's, whose wall takes the heat too soon.
    const validation::Case &wall = v.ductWallInTime;
    ASSERT_EQ(wall.rows.size(), 5u);
    for (const Row &row : wall.rows) {
        ExpectWithinTolerance(wall.title, row);
    }
    EXPECT_GT(wall.rows[3].published, 0.0);
    EXPECT_LT(wall.rows[3].published, wall.rows[3].kelvo);
    EXPECT_GT(wall.kelvoCurrent, 0.0);
    EXPECT_LT(wall.kelvoCurrent, wall.publishedCurrent);
}

// Every case checks its current and its sheath loss factor against TB 880.
TEST(Tb880, TheCurrentAndTheSheathLossFactorOfEveryCaseAreChecked)
{
    for (const auto &c : Computed().cases) {
        SCOPED_TRACE(c.title);
        bool current = false;
        bool lambda = false;
        for (const Row &row : c.rows) {
            const bool checked = row.check != Check::Shown && row.hasPublished;
            current = current || (row.quantity == "I (A)" && checked);
            lambda = lambda || (row.quantity.rfind("λ1", 0) == 0 && checked);
        }
        EXPECT_TRUE(current);
        EXPECT_TRUE(lambda);
    }
}

// The effect table explains the differences with TB 880's own equation: it reproduces the
// published rating of case 0-1, and the brochure's own currents of its variants, with the
// dielectric loss left out (826.08 A), without the factor 1.6 on T3 (828.55 A) and with both
// (832.81 A), to their two decimals once λ1 follows the sheath temperature of the current. With
// λ1 held at its published value, as the effect table holds it, the equation misses them.
TEST(Tb880, TheRatingEquationReproducesThePublishedEffectsOfCase01)
{
    const double R = 3.952152638e-5;
    const double lambda1 = 0.2939044611;
    const double T1 = 0.4198714890;
    const double T4 = 1.594692892;
    const double Wd = 0.3851382172;
    EXPECT_NEAR(
        validation::EquationCurrent(70.0, 1, R, Wd, lambda1, 0.0, T1, 0.0, 0.08671937479, T4),
        821.7763334, 1e-3);

    const auto &cases = Computed().cases;
    ASSERT_FALSE(cases.empty());
    const validation::Case &c = cases[0];
    ASSERT_GE(c.effects.size(), 3u);
    EXPECT_NEAR(c.effects[0].current, 821.7763334, 1e-3);
    struct Expected {
        double published;
        double effect; // the effect table's current of the same difference; 0: none
    };
    const Expected expected[] = {
        {826.08, c.effects[1].current},
        {828.55, c.effects[2].current},
        {832.81, 0.0},
    };
    ASSERT_EQ(c.brochure.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const validation::BrochureCurrent &b = c.brochure[i];
        SCOPED_TRACE(b.what);
        EXPECT_EQ(b.published, expected[i].published);
        EXPECT_LE(std::fabs(b.followed - b.published), 0.005);
        EXPECT_GT(std::fabs(b.held - b.published), 0.005);
        EXPECT_LT(b.followed, b.held);
        if (expected[i].effect != 0.0) {
            EXPECT_EQ(b.held, expected[i].effect);
        }
    }
}

TEST(Tb880, ThePageIsWhatTheComputationWritesNow)
{
    const std::filesystem::path page =
        std::filesystem::path(KELVO_SOURCE_DIR) / "docs" / "validation.md";
    const std::string written = testutil::ReadWholeFile(page);
    const std::string now = validation::ValidationPage(Computed());
    if (written == now) {
        return;
    }
    // The first line that differs.
    std::istringstream a(written);
    std::istringstream b(now);
    std::string lineA;
    std::string lineB;
    int number = 1;
    while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) {
        ++number;
    }
    ADD_FAILURE() << "docs/validation.md differs from the computation from line " << number
                  << " on; write it again with build/release/tools/kelvo-validation > "
                     "docs/validation.md\n  page: "
                  << lineA << "\n  now:  " << lineB;
}

class KelvoValidationTool : public testutil::DriverTest {
protected:
    KelvoValidationTool() : DriverTest("kelvo_validation_") {}
};

TEST_F(KelvoValidationTool, WritesThePage)
{
    const auto r = RunDriver(KELVO_VALIDATION_EXE, {}, {});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, validation::ValidationPage(Computed()));
}

// A page that grows past the size limit of the process (ulimit -f, SIGXFSZ not ignored) is a
// write that fails: status 3 with the reason, not a kill.
TEST_F(KelvoValidationTool, APagePastTheFileSizeLimitIsLostOutput)
{
    const auto r =
        RunDriver("/bin/bash", {"-c", "ulimit -f 1; exec \"$0\" \"$@\"", KELVO_VALIDATION_EXE}, {});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
}

TEST_F(KelvoValidationTool, HelpAndBadArguments)
{
    const auto help = RunDriver(KELVO_VALIDATION_EXE, {"--help"}, {});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: kelvo-validation"), std::string::npos);

    // An answer that is lost is no success.
    for (const char *lost : {"exec \"$0\" \"$@\" > /dev/full", "exec \"$0\" \"$@\" >&-"}) {
        const auto r = RunDriver("/bin/bash", {"-c", lost, KELVO_VALIDATION_EXE, "--help"}, {});
        EXPECT_EQ(r.status, 3) << lost;
        EXPECT_EQ(r.err.rfind("Error writing to standard output: ", 0), 0u) << r.err;
    }

    const auto unknown = RunDriver(KELVO_VALIDATION_EXE, {"--frobnicate"}, {});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("Unknown argument: --frobnicate"), std::string::npos);

    const auto missing = RunDriver(KELVO_VALIDATION_EXE, {"--data"}, {});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Missing value of: --data"), std::string::npos);

    // The version, as the other tools give it.
    const auto version = RunDriver(KELVO_VALIDATION_EXE, {"--version"}, {});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("kelvo-validation ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find(AppVersionText), std::string::npos) << version.out;

    // An empty name is no folder or workbook (it would read the current folder): refused before
    // anything is computed, in the tool's own language (English) under any locale.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } empties[] = {
        {{"--data", ""}, "Empty argument (argument 2)."},
        {{"--data", KELVO_VALIDATION_DATA, "--types", ""}, "Empty argument (argument 4)."},
        {{""}, "Empty argument (argument 1)."},
    };
    for (const auto &e : empties) {
        const auto r =
            RunDriver(KELVO_VALIDATION_EXE, e.args, {"LANG=en_GB.UTF-8", "LC_ALL=en_GB.UTF-8"});
        EXPECT_EQ(r.status, 2) << e.problem;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(e.problem + "\n", 0), 0u) << r.err;
    }
}

// Each line of text that starts with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string &text, const std::string &prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Each problem is named once on standard error and once on the page, however many parts of the
// page its location serves.
void ExpectEachProblemOnce(const testutil::Outcome &r)
{
    const std::vector<std::string> err = LinesStartingWith(r.err, "");
    ASSERT_FALSE(err.empty());
    for (const std::string &problem : err) {
        EXPECT_EQ(std::count(err.begin(), err.end(), problem), 1) << problem;
        EXPECT_EQ(LinesStartingWith(r.out, "- " + problem).size(), 1u) << problem;
    }
}

// A folder of the cases that is not there, or no folder: one line says so, status 1, no page.
TEST_F(KelvoValidationTool, NoFolderOfCasesIsSaidOnce)
{
    const std::filesystem::path file = m_dir / "a.kln";
    std::ofstream(file) << "K2.4\n";
    for (const std::string &data : {(m_dir / "missing").string(), file.string()}) {
        const auto r = RunDriver(KELVO_VALIDATION_EXE, {"--data", data}, {});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "No folder of cases: " + data +
                             (data == file.string() ? " (not a folder).\n" : " (not there).\n"));
    }
}

// A folder without the locations: every case is named as not read, exit status 1.
TEST_F(KelvoValidationTool, MissingLocationsAreProblems)
{
    const auto r = RunDriver(KELVO_VALIDATION_EXE, {"--data", m_dir.string()}, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("case_0_1_both_ends.kln: not read"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("## Problems"), std::string::npos);
    ExpectEachProblemOnce(r);
    // Nothing was computed: no summary row and no range shows a number of Kelvo's.
    const std::vector<std::string> summary = LinesStartingWith(r.out, "| [");
    EXPECT_EQ(summary.size(), 6u);
    for (const std::string &row : summary) {
        EXPECT_TRUE(row.ends_with(" | – | – | – |")) << row;
    }
    EXPECT_NE(r.out.find("Kelvo's T4 stands as –: –,"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("0.0000"), std::string::npos) << r.out;
}

// A location that reads but whose calculation is refused (soil at 95 °C, hotter than the
// conductor may be): its summary row shows the published current and no value of Kelvo's, its
// section says it was not computed, and its problems are named once although the checkpoints use
// its cable.
TEST_F(KelvoValidationTool, ACaseThatIsNotCalculatedShowsNoValues)
{
    const std::filesystem::path data = m_dir / "data";
    std::filesystem::copy(KELVO_VALIDATION_DATA, data);
    const std::filesystem::path refused = data / "case_0_1_both_ends.kln";
    std::string text = testutil::ReadWholeFile(refused);
    const std::size_t at = text.find("#1 lBurriedNoDrying 25 20 ");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 26, "#1 lBurriedNoDrying 25 95 ");
    std::ofstream(refused, std::ios::binary | std::ios::trunc) << text;

    const auto r = RunDriver(KELVO_VALIDATION_EXE, {"--data", data.string()}, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("case_0_1_both_ends.kln: not calculated\n"), std::string::npos) << r.err;
    ExpectEachProblemOnce(r);
    const std::vector<std::string> refusedRow = LinesStartingWith(r.out, "| [Case 0-1: ");
    ASSERT_EQ(refusedRow.size(), 1u);
    EXPECT_EQ(refusedRow[0].substr(refusedRow[0].find("](#case-0-1)")),
              "](#case-0-1) | 821.776 | – | – | – |");
    // The other cases are computed all the same, the ranges over them.
    EXPECT_NE(r.out.find("| [Case 0-2: case 0-1 in touching HDPE ducts](#case-0-2) | 682.814 | "
                         "683.155 | 1.0005 |"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("stands as –"), std::string::npos) << r.out;
    const std::size_t section = r.out.find("<a id=\"case-0-1\"></a>");
    const std::size_t next = r.out.find("<a id=", section + 1);
    ASSERT_NE(section, std::string::npos);
    const std::string own = r.out.substr(section, next - section);
    EXPECT_NE(own.find("Not computed"), std::string::npos) << own;
    EXPECT_EQ(own.find("| quantity |"), std::string::npos) << own;
    const std::size_t checkpoints = r.out.find("<a id=\"checkpoints\"></a>");
    ASSERT_NE(checkpoints, std::string::npos);
    EXPECT_NE(r.out.find("Not computed", checkpoints), std::string::npos);
}

// A location that reads with messages is a problem of its own, named with its messages; the
// other cases are computed all the same.
TEST_F(KelvoValidationTool, ALocationReadWithMessagesIsAProblem)
{
    const std::filesystem::path data = m_dir / "data";
    std::filesystem::copy(KELVO_VALIDATION_DATA, data);
    {
        std::ofstream extra(data / "case_0_2_ducts.kln", std::ios::binary | std::ios::app);
        extra << "[ONBEKEND]\r\nx\r\n[]\r\n";
    }
    const auto r = RunDriver(KELVO_VALIDATION_EXE, {"--data", data.string()}, {});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("case_0_2_ducts.kln: read with messages\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("case_0_2_ducts.kln: Onbekende gegevens: [ONBEKEND]"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("not read"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("| **Kelvo** | **812.197** |"), std::string::npos);
}

} // namespace
} // namespace kelvo
