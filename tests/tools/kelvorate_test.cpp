// kelvo-rate run as a separate program: its arguments, exit status, messages and table.

#include "driver_testutil.h"
#include "impliedfactor.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "model/check.h"
#include "model/data.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/heatmap.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "reference_cases.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"
#include "typelib/zoektype.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

namespace fs = std::filesystem;

using testutil::Lines;
using testutil::Outcome;
using testutil::ReadWholeFile;

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    if (!text.empty() && text.back() == separator && separator == '\t') {
        parts.emplace_back();
    }
    return parts;
}

class KelvoRateTest : public testutil::DriverTest {
protected:
    KelvoRateTest() : DriverTest("kelvo_rate_") {}

    // Runs kelvo-rate in the temporary folder with the arguments; extra environment entries
    // ("NAME=value") replace those of the test.
    Outcome Rate(const std::vector<std::string> &args, const std::vector<std::string> &env = {})
    {
        return RunDriver(KELVO_RATE_EXE, args, env);
    }
};

// ---------------------------------------------------------------------------------------------
// Arguments

struct BadArguments {
    const char *label;
    std::vector<std::string> args;
};

class KelvoRateBadArgumentsTest : public KelvoRateTest,
                                  public ::testing::WithParamInterface<BadArguments> {};

TEST_P(KelvoRateBadArgumentsTest, GiveStatusTwoAndAUsageLine)
{
    const Outcome r = Rate(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[1].rfind("Gebruik: kelvo-rate ", 0), 0u) << lines[1];
}

INSTANTIATE_TEST_SUITE_P(
    Table, KelvoRateBadArgumentsTest,
    ::testing::Values(
        BadArguments{"no_location", {}}, BadArguments{"unknown_option", {"--bogus", "a.kln"}},
        BadArguments{"types_without_value", {"a.kln", "--types"}},
        BadArguments{"save_without_value", {"a.kln", "--save"}},
        BadArguments{"empty_types_value", {"--types=", "a.kln"}},
        BadArguments{"three_workbooks",
                     {"--types", "a.xlsx", "--types", "b.xlsx", "--types", "c.xlsx", "a.kln"}},
        BadArguments{"no_calc_and_max_current", {"--no-calc", "--max-current", "a.kln"}},
        BadArguments{"two_locations_and_save", {"--save", "x.kln", "a.kln", "b.kln"}},
        BadArguments{"two_locations_and_heatmap", {"--heatmap", "k.tsv", "a.kln", "b.kln"}},
        BadArguments{"two_locations_and_report", {"--report", "text", "a.kln", "b.kln"}},
        BadArguments{"two_locations_compared", {"--compare", "c.kln", "a.kln", "b.kln"}},
        BadArguments{"format_unknown", {"--format", "xml", "a.kln"}},
        BadArguments{"format_twice", {"--format", "json", "--format=csv", "a.kln"}},
        BadArguments{"format_json_and_report", {"--format", "json", "--report", "text", "a.kln"}},
        BadArguments{"format_csv_and_list_types", {"--format", "csv", "--list-types"}},
        BadArguments{"format_json_and_compare", {"--format=json", "--compare", "b.kln", "a.kln"}},
        BadArguments{"jobs_zero", {"-j", "0", "a.kln"}},
        BadArguments{"jobs_not_a_number", {"--jobs=veel", "a.kln"}},
        BadArguments{"jobs_too_many", {"-j2000", "a.kln"}},
        BadArguments{"save_twice", {"--save", "x.kln", "--save", "y.kln", "a.kln"}},
        BadArguments{"save_without_location", {"--list-types", "--save", "x.kln"}},
        BadArguments{"heatmap_and_no_calc", {"--heatmap", "k.tsv", "--no-calc", "a.kln"}},
        BadArguments{"heatmap_and_max_current", {"--max-current", "--heatmap", "k.tsv", "a.kln"}},
        BadArguments{"bands_without_heatmap", {"--bands", "a.kln"}},
        BadArguments{"heatmap_without_value", {"a.kln", "--heatmap"}},
        BadArguments{"heatmap_twice", {"--heatmap", "x.tsv", "--heatmap=y.tsv", "a.kln"}},
        BadArguments{"heatmap_without_location", {"--list-types", "--heatmap", "x.tsv"}},
        BadArguments{"circuit_without_analysis", {"--circuit", "A", "a.kln"}},
        BadArguments{"analysis_without_circuit", {"--step-load", "0:100:24", "a.kln"}},
        BadArguments{"empty_circuit_name", {"--circuit=", "--daily-cycle", "a.kln"}},
        BadArguments{"two_analyses",
                     {"--circuit", "A", "--step-load", "0:100:24", "--emergency", "0:24", "a.kln"}},
        BadArguments{"analysis_and_no_calc",
                     {"--circuit", "A", "--daily-cycle", "--no-calc", "a.kln"}},
        BadArguments{"analysis_and_max_current",
                     {"--max-current", "--circuit", "A", "--emergency", "0:24", "a.kln"}},
        BadArguments{"analysis_and_heatmap",
                     {"--circuit", "A", "--emergency", "0:24", "--heatmap", "k.tsv", "a.kln"}},
        BadArguments{"step_load_two_values", {"--circuit", "A", "--step-load", "0:100", "a.kln"}},
        BadArguments{"step_load_negative", {"--circuit", "A", "--step-load", "-1:100:24", "a.kln"}},
        BadArguments{"step_load_no_hours", {"--circuit", "A", "--step-load", "0:100:0", "a.kln"}},
        BadArguments{"step_load_too_many_hours",
                     {"--circuit", "A", "--step-load", "0:100:721", "a.kln"}},
        BadArguments{"step_load_fraction", {"--circuit", "A", "--step-load", "0:99.5:24", "a.kln"}},
        BadArguments{"emergency_too_many_hours", {"--circuit", "A", "--emergency=0:169", "a.kln"}},
        BadArguments{"emergency_letters", {"--circuit", "A", "--emergency", "x:24", "a.kln"}},
        BadArguments{"iselect_without_daily_cycle",
                     {"--circuit", "A", "--emergency", "0:24", "--iselect", "100", "a.kln"}},
        BadArguments{"iselect_negative",
                     {"--circuit", "A", "--daily-cycle", "--iselect", "-5", "a.kln"}},
        BadArguments{"analysis_without_location",
                     {"--list-types", "--circuit", "A", "--daily-cycle"}},
        BadArguments{"compare_with_calculation", {"--compare", "b.kln", "--max-current", "a.kln"}},
        BadArguments{"compare_and_save", {"--compare", "b.kln", "--save", "x.kln", "a.kln"}},
        BadArguments{"compare_without_location", {"--compare", "b.kln"}},
        BadArguments{"compare_twice", {"--compare", "b.kln", "--compare=c.kln", "a.kln"}},
        BadArguments{"serial_without_compare", {"--serial", "a.kln"}},
        BadArguments{"workbook_without_compare", {"--difference-workbook", "x.xlsx", "a.kln"}},
        BadArguments{"report_of_unknown_kind", {"--report", "pdf", "a.kln"}},
        BadArguments{"report_without_location", {"--list-types", "--report", "text"}},
        BadArguments{"report_and_compare", {"--report", "xlsx", "--compare", "b.kln", "a.kln"}}),
    [](const auto &info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------------------------
// Reports

// The default report as text on standard output; as a document or workbook saved in the export
// folder (here the temporary folder the environment names), its path printed.
TEST_F(KelvoRateTest, ReportsTheCalculatedLocation)
{
    const std::string sample =
        std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";
    Outcome r = Rate({"--report", "text", sample});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_GT(lines.size(), 25u);
    EXPECT_EQ(lines[0], "Rapport     : Kelvo");
    EXPECT_NE(r.out.find("Berekening  : temperatuur"), std::string::npos);
    EXPECT_NE(r.out.find("\nCircuit A2 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Tgeleider"), std::string::npos);

    const std::string tmp = "TMPDIR=" + m_dir.string();
    for (const char *kind : {"docx", "xlsx"}) {
        r = Rate({"--report", kind, "--max-current", sample}, {tmp});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto saved = Lines(r.out);
        ASSERT_EQ(saved.size(), 1u) << r.out;
        const std::filesystem::path path(saved[0]);
        EXPECT_EQ(path.parent_path(), m_dir);
        EXPECT_EQ(path.extension(), std::string(".") + kind);
        EXPECT_EQ(
            path.filename().string().rfind("drie_circuits_onderlinge_opwarming - Kelvo - ", 0), 0u);
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
}

// ---------------------------------------------------------------------------------------------
// Comparing two locations

TEST_F(KelvoRateTest, ComparesALocationWithAChangedCopy)
{
    const std::string a =
        std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";
    const std::string b = std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_gewijzigd.kln";
    const std::string expected =
        "[OnlyInA]\n"
        "circuit Circuit A1 [1]:  - \n"
        "[Verschillen]\n"
        "circuit Circuit A2 [2]:  - : Stroom: 500 vs. 550; \n"
        "circuit Circuit A3 [3]:  - : Naam: Circuit A3 vs. Circuit A3 oost; \n"
        "[OnlyInB]\n"
        "circuit Circuit A4 [4]:  - \n";
    const Outcome r = Rate({"--compare", b, a});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    const Outcome serial = Rate({"--serial", "--compare=" + b, a});
    EXPECT_EQ(serial.status, 0) << serial.err;
    EXPECT_EQ(serial.out, expected);

    // The other way round, and a location against itself.
    const Outcome back = Rate({"--compare", a, b});
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.out.rfind("[OnlyInA]\ncircuit Circuit A4 [4]:  - \n[Verschillen]\n", 0), 0u)
        << back.out;
    const Outcome same = Rate({"--compare", a, a});
    EXPECT_EQ(same.out, "[OnlyInA]\n[Verschillen]\n[OnlyInB]\n");

    const fs::path workbook = m_dir / "verschil.xlsx";
    const Outcome saved = Rate({"--difference-workbook", workbook.string(), "--compare", b, a});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, expected);
    EXPECT_GT(fs::file_size(workbook), 0u);

    const Outcome notSaved =
        Rate({"--difference-workbook", (m_dir / "geen" / "x.xlsx").string(), "--compare", b, a});
    EXPECT_EQ(notSaved.status, 3);
    EXPECT_EQ(notSaved.out, expected);
    EXPECT_NE(notSaved.err.find("Fout bij opslaan"), std::string::npos) << notSaved.err;

    const Outcome missing = Rate({"--compare", (m_dir / "weg.kln").string(), a});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.empty());
}

// ---------------------------------------------------------------------------------------------
// The type library

TEST_F(KelvoRateTest, ListTypesPrintsTheShippedLibrary)
{
    const Outcome r = Rate({"--list-types"});
    ASSERT_EQ(r.status, 0) << r.err;

    const auto lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Naam\tUnom\tn_cond\tA_cond\td_cond\tD_ext\tCondMat\tInsMat\tSheConfig\t"
                        "Voorkeur");
    std::map<std::string, std::vector<std::string>> cables;
    std::map<std::string, std::vector<std::string>> profiles;
    bool inProfiles = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = Split(lines[i], '\t');
        if (fields.size() > 2 && fields[0] == "Naam" && fields[1] == "Soort") {
            inProfiles = true;
            ASSERT_EQ(fields.size(), 26u);
            EXPECT_EQ(fields[2], "f[1]");
            EXPECT_EQ(fields[25], "f[24]");
            continue;
        }
        if (inProfiles) {
            ASSERT_EQ(fields.size(), 26u) << lines[i];
            profiles[fields[0]] = fields;
        } else {
            ASSERT_EQ(fields.size(), 10u) << lines[i];
            cables[fields[0]] = fields;
        }
    }
    EXPECT_GE(cables.size(), 30u);
    EXPECT_GE(profiles.size(), 1u);

    // One row of each kind, against the library's own source rows.
    ASSERT_TRUE(cables.count("XLPE 87/150kV 1x1200Al/Pb"));
    const auto &hs = cables["XLPE 87/150kV 1x1200Al/Pb"];
    EXPECT_EQ(std::stod(hs[1]), 87000.0);
    EXPECT_EQ(hs[2], "1");
    EXPECT_EQ(hs[3], "1200");
    EXPECT_EQ(std::stod(hs[4]), 42.5);
    EXPECT_EQ(std::stod(hs[5]), 103.9);
    EXPECT_EQ(hs[6], "cmAl");
    EXPECT_EQ(hs[7], "imXLPEUnfilled");
    EXPECT_EQ(hs[8], "scSeparate");
    EXPECT_EQ(hs[9], "FALSE");
    ASSERT_TRUE(cables.count("XLPE 12/20kV 1x240Al/25Cu"));
    EXPECT_EQ(cables["XLPE 12/20kV 1x240Al/25Cu"][9], "TRUE");

    ASSERT_TRUE(profiles.count("Huishoudens (dag)"));
    const auto &p = profiles["Huishoudens (dag)"];
    EXPECT_EQ(p[1], "-24");
    EXPECT_EQ(std::stod(p[2]), 0.45);
    EXPECT_EQ(std::stod(p[25]), 0.55);
}

TEST_F(KelvoRateTest, ListTypesReadsTheWorkbookNamed)
{
    const Outcome shipped = Rate({"--list-types"});
    const Outcome named = Rate({"--list-types", "--types", KELVO_SHIPPED_TYPELIB});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, shipped.out);
}

TEST_F(KelvoRateTest, AMissingWorkbookFailsWithItsMessage)
{
    const Outcome r = Rate({"--list-types", "--types", (m_dir / "geen.xlsx").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.empty());
}

// ---------------------------------------------------------------------------------------------
// Reading a location

TEST_F(KelvoRateTest, AMissingLocationFailsWithTheLoadersMessages)
{
    const std::string file = (m_dir / "bestaat_niet.kln").string();
    const Outcome r = Rate({file});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], "Fout bij openen " + file + ".");
    EXPECT_EQ(lines[1], "Het locatiebestand bestaat niet.");
}

TEST_F(KelvoRateTest, AFileThatIsNoLocationFails)
{
    const fs::path file = m_dir / "tekst.kln";
    std::ofstream(file) << "Dit is geen locatie\r\n";
    const Outcome r = Rate({"--no-calc", file.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Onjuiste locatieversie"), std::string::npos) << r.err;
}

// ---------------------------------------------------------------------------------------------
// Rating the sample locations

bool ReadShippedLibrary()
{
    static const bool read = [] {
        TStringList messages;
        return ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages);
    }();
    return read;
}

// A location of three buried 150 kV circuits in trefoil side by side, written by the program's
// own writer into the folder.
fs::path WriteBuriedLocation(const fs::path &folder, TLay lay = lBurriedNoDrying)
{
    EXPECT_TRUE(ReadShippedLibrary());
    const TKabeltype *type = FindKabeltypeByName("XLPE 87/150kV 1x1200Al/Pb");
    EXPECT_NE(type, nullptr);
    auto net = NieuwNetwerk();
    TOmgeving &o = *net->Omgeving;
    o.Lay = lay;
    net->SheetLijst.push_back(CreateSheet(net.get()));
    for (int i = 0; i < 3 && type != nullptr; ++i) {
        auto c = CreateCircuit(net.get());
        AddTakPresentatie(*c, net->SheetLijst.front().get());
        CopyKabeltype(*type, *c->Kabeltype);
        c->Naam = "Tracé " + std::to_string(i + 1);
        c->CableConfig = cSingleTrefoil;
        c->Bonding = bCrossbonded;
        c->Stroom = 500.0;
        c->ThetaCondMax = 90;
        c->Xpos[0] = 1000.0 * i;
        c->Depth[0] = 1200.0;
        std::string report;
        EXPECT_TRUE(CheckCircuit(c.get(), o, ckKabelCircuit, report, true)) << report;
        net->TakLijst.push_back(std::move(c));
    }
    const fs::path file = folder / "drie_circuits.kln";
    EXPECT_TRUE(SaveNetwerk(*net, file.string(), FormatK24, true));
    return file;
}

// The location written above and every sample location of the source tree.
std::vector<fs::path> SampleLocations(const fs::path &folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(KELVO_EXAMPLES_DIR, ec)) {
        if (entry.path().extension() == ".kln") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    files.insert(files.begin(), WriteBuriedLocation(folder));
    return files;
}

// The circuits a calculation lists, read with the library the program uses by default.
std::vector<std::pair<std::int32_t, std::string>> CircuitsOf(const fs::path &file)
{
    EXPECT_TRUE(ReadShippedLibrary());
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    EXPECT_EQ(LoadNetwerk(*netwerk, file.string(), messages), 0);
    CollectCircuits(*netwerk);
    std::vector<std::pair<std::int32_t, std::string>> circuits;
    for (const TCircuit *c : netwerk->Omgeving->CircuitList) {
        circuits.emplace_back(c->Nr, c->Naam);
    }
    return circuits;
}

// The table rows below the header, split into fields; checks the header and the row width.
std::vector<std::vector<std::string>> TableRows(const std::string &out)
{
    const auto lines = Lines(out);
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) {
        return {};
    }
    const auto header = Split(lines[0], '\t');
    EXPECT_EQ(header.size(), 25u);
    EXPECT_EQ(header.front(), "Nr");
    EXPECT_EQ(header.back(), "Code");
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        rows.push_back(Split(lines[i], '\t'));
        EXPECT_EQ(rows.back().size(), header.size()) << lines[i];
    }
    return rows;
}

TEST_F(KelvoRateTest, EverySampleLocationRatesWithOneRowPerCircuit)
{
    const auto samples = SampleLocations(m_dir);
    for (const fs::path &sample : samples) {
        SCOPED_TRACE(sample.string());
        const auto circuits = CircuitsOf(sample);
        for (const char *mode : {"--no-calc", "--max-current", ""}) {
            SCOPED_TRACE(mode);
            std::vector<std::string> args{sample.string()};
            if (*mode != '\0') {
                args.insert(args.begin(), mode);
            }
            const Outcome r = Rate(args);
            EXPECT_EQ(r.status, 0) << r.err;
            const auto rows = TableRows(r.out);
            ASSERT_EQ(rows.size(), circuits.size()) << r.out;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i][0], std::to_string(circuits[i].first));
                EXPECT_EQ(rows[i][1], circuits[i].second);
                if (std::string_view(mode) == "--no-calc") {
                    EXPECT_EQ(rows[i][24], "");
                } else {
                    EXPECT_EQ(rows[i][24], "0");
                    // A calculated circuit has its result records and a temperature at its
                    // first cable (a heat source or measuring point at its place).
                    EXPECT_FALSE(rows[i][17].empty());
                    EXPECT_GT(std::stod(rows[i][4]), 0.0);
                }
            }
        }
    }
}

TEST_F(KelvoRateTest, ASavedSampleRatesTheSameAsTheOriginal)
{
    for (const fs::path &sample : SampleLocations(m_dir)) {
        SCOPED_TRACE(sample.string());
        const fs::path saved = m_dir / ("opgeslagen_" + sample.filename().string());
        const Outcome save = Rate({"--no-calc", "--save", saved.string(), sample.string()});
        ASSERT_EQ(save.status, 0) << save.err;
        ASSERT_TRUE(fs::exists(saved));

        for (const char *mode : {"--no-calc", "--max-current"}) {
            const Outcome original = Rate({mode, sample.string()});
            const Outcome again = Rate({mode, saved.string()});
            EXPECT_EQ(original.status, 0) << original.err;
            EXPECT_EQ(again.status, 0) << again.err;
            EXPECT_EQ(again.out, original.out);
        }
    }
}

TEST_F(KelvoRateTest, ARefusedCalculationFailsWithTheSolversMessage)
{
    // Partial drying of the ground is calculated for one circuit only.
    const fs::path file = WriteBuriedLocation(m_dir, lBurriedPartialDrying);
    for (const char *mode : {"--max-current", "--no-calc"}) {
        SCOPED_TRACE(mode);
        const Outcome r = Rate({mode, file.string()});
        const bool calculated = std::string_view(mode) != "--no-calc";
        EXPECT_EQ(r.status, calculated ? 1 : 0);
        EXPECT_EQ(r.err,
                  calculated
                      ? "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit. "
                        "Geen geldige uitkomst voor Tracé 1, Tracé 2 en Tracé 3: gedeeltelijke "
                        "gronduitdroging wordt alleen berekend voor één circuit per "
                        "locatie; bereken elk circuit in een eigen locatie, of kies een "
                        "ligging zonder gedeeltelijke gronduitdroging.\n"
                      : "");
        const auto rows = TableRows(r.out);
        ASSERT_EQ(rows.size(), 3u);
        for (const auto &row : rows) {
            EXPECT_EQ(row[24], calculated ? "1" : "");
            EXPECT_EQ(row[17], ""); // no result records
        }
    }
}

TEST_F(KelvoRateTest, SavingIntoAMissingFolderFails)
{
    const fs::path sample = SampleLocations(m_dir).front();
    const fs::path target = m_dir / "geen_map" / "uit.kln";
    const Outcome r = Rate({"--no-calc", "--save", target.string(), sample.string()});
    // A write that fails ends the run with a status of its own.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Fout bij opslaan " + target.string() + ": De map bestaat niet.\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(KelvoRateTest, TheTableDoesNotDependOnTheLocale)
{
    const auto samples = SampleLocations(m_dir);
    // Only a locale with a decimal comma can show a dependence; the build makes one of its own.
    // A locale that could not be built fails the test: skipping would hide the dependence.
    const fs::path dutchLocale = fs::path(KELVO_TEST_LOCALES) / "nl_NL.UTF-8" / "LC_NUMERIC";
    ASSERT_TRUE(fs::exists(dutchLocale))
        << "the test locale " << dutchLocale << " was not built (localedef and the package "
        << "locales are needed)";
    const Outcome c = Rate({samples.front().string()}, {"LC_ALL=C", "LANG=C"});
    // Only the program run under the Dutch locale gets the locale's path. glibc keeps what it
    // parsed of LOCPATH for the whole process, which the leak checker of a sanitizer build
    // would report as the program's own leak.
    const Outcome dutch =
        Rate({samples.front().string()}, {"LC_ALL=nl_NL.UTF-8", "LANG=nl_NL.UTF-8",
                                          std::string("LOCPATH=") + KELVO_TEST_LOCALES,
                                          "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(dutch.status, c.status) << dutch.err;
    EXPECT_EQ(dutch.out, c.out);
    EXPECT_EQ(dutch.out.find(','), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// End results against the independent reference table

// The table of the driver's output: its rows by circuit name, each a map from column name to
// field.
std::map<std::string, std::map<std::string, std::string>> TableByCircuit(const std::string &out)
{
    const auto lines = Lines(out);
    std::map<std::string, std::map<std::string, std::string>> table;
    if (lines.empty()) {
        ADD_FAILURE() << "no table";
        return table;
    }
    const auto header = Split(lines[0], '\t');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = Split(lines[i], '\t');
        EXPECT_EQ(fields.size(), header.size()) << lines[i];
        auto &row = table[fields.size() > 1 ? fields[1] : ""];
        for (std::size_t k = 0; k < fields.size() && k < header.size(); ++k) {
            row[header[k]] = fields[k];
        }
    }
    return table;
}

// Every column the table names, in both modes, holds the value computed independently of the
// program: a column swapped, a mode mixed up or a formula changed shows here.
TEST_F(KelvoRateTest, ItsColumnsHoldTheReferenceValues)
{
    std::map<std::pair<std::string, std::string>, std::vector<reference::ReferenceRow>> byRun;
    for (const auto &row : reference::ReferenceRows()) {
        byRun[{row.file, row.mode}].push_back(row);
    }
    ASSERT_GE(byRun.size(), 20u);
    for (const auto &[run, rows] : byRun) {
        SCOPED_TRACE(run.first + " " + run.second);
        std::vector<std::string> args{reference::DataDir() + "/reference/" + run.first};
        if (run.second == "max-current") {
            args.insert(args.begin(), "--max-current");
        }
        const Outcome r = Rate(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto table = TableByCircuit(r.out);
        for (const auto &row : rows) {
            const auto circuit = table.find(row.circuit);
            ASSERT_NE(circuit, table.end()) << row.circuit;
            const auto field = circuit->second.find(row.quantity);
            ASSERT_NE(field, circuit->second.end()) << row.quantity;
            ASSERT_FALSE(field->second.empty()) << row.circuit << " " << row.quantity;
            EXPECT_NEAR(std::stod(field->second), row.expected, row.tolerance)
                << row.circuit << " " << row.quantity;
        }
        for (const auto &[name, fields] : table) {
            EXPECT_EQ(fields.at("Code"), "0") << name;
        }
    }
}

// Locations that must be refused: the reader's warning and the solver's message on standard
// error, status 1 and code 1 in every row; the others calculate.
TEST_F(KelvoRateTest, RefusedLocationsFailWithTheirReason)
{
    const auto cases = reference::RefusedCases();
    ASSERT_FALSE(cases.empty());
    for (const auto &rc : cases) {
        SCOPED_TRACE(rc.file + " " + rc.mode);
        std::vector<std::string> args{reference::DataDir() + "/refused/" + rc.file};
        if (rc.mode == "max-current") {
            args.insert(args.begin(), "--max-current");
        }
        const Outcome r = Rate(args);
        // The reader's warning, the solver's messages, then what the run says besides.
        std::string err = rc.warning.empty() ? std::string() : rc.warning + "\n";
        for (const std::string &line : rc.Messages()) {
            err += line + "\n";
        }
        for (const std::string &line : rc.RunWarnings()) {
            err += line + "\n";
        }
        EXPECT_EQ(r.status, rc.ok ? 0 : 1);
        EXPECT_EQ(r.err, err);
        for (const auto &[name, fields] : TableByCircuit(r.out)) {
            EXPECT_EQ(fields.at("Code"), rc.ok ? "0" : "1") << name;
        }
    }
}

// The heat map

// The rows the program itself makes of the heat map of the file: the header and one row per item,
// the temperature of a cell on a conductor or of a point not calculated left empty.
std::vector<std::string> HeatmapRowsOf(const fs::path &file, std::uint8_t mode)
{
    EXPECT_TRUE(ReadShippedLibrary());
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    EXPECT_EQ(LoadNetwerk(*netwerk, file.string(), messages), 0);
    SolverContext context;
    TStringList errors;
    const HeatmapResultaat r =
        CalculateHeatmap(context, *netwerk, mode, *netwerk->Omgeving->HeatMap, errors, messages);
    EXPECT_EQ(r.Status, HeatmapStatus::Berekend);
    std::vector<std::string> rows{"Left\tTop\tRight\tBottom\tTemperatuur"};
    for (const auto &item : netwerk->Omgeving->HeatMap->Items) {
        const TRect &b = item->Rect;
        rows.push_back(std::to_string(b.Left) + "\t" + std::to_string(b.Top) + "\t" +
                       std::to_string(b.Right) + "\t" + std::to_string(b.Bottom) + "\t" +
                       (item->Computed ? std::to_string(item->Temperatuur) : std::string()));
    }
    return rows;
}

TEST_F(KelvoRateTest, HeatmapWritesTheMapAndLeavesTheCircuitTableAsItWas)
{
    const fs::path location = WriteBuriedLocation(m_dir);
    const Outcome plain = Rate({location.string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands);
        const fs::path map = m_dir / (bands ? "banden.tsv" : "kaart.tsv");
        std::vector<std::string> args{"--heatmap", map.string(), location.string()};
        if (bands) {
            args.insert(args.begin(), "--bands");
        }
        const Outcome r = Rate(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, plain.out) << "the same circuits, no probe";

        const auto rows = Lines(ReadWholeFile(map));
        EXPECT_EQ(rows, HeatmapRowsOf(location, bands ? HeatmapBands : HeatmapGradient));
        ASSERT_GT(rows.size(), 1000u);
        // Cells of at most 64 mm, from the ground down, around the three circuits (x 0 to 2 m,
        // 1.2 m deep) with 2 m to spare.
        // A cell whose centre would lie on a conductor has no temperature: an empty field.
        std::int32_t left = 0;
        std::int32_t right = 0;
        std::int32_t hottest = 0;
        std::size_t onConductors = 0;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const auto f = Split(rows[i], '\t');
            ASSERT_EQ(f.size(), 5u) << rows[i];
            const std::int32_t l = std::stoi(f[0]);
            const std::int32_t t = std::stoi(f[1]);
            EXPECT_GT(std::stoi(f[2]), l);
            EXPECT_LE(std::stoi(f[2]) - l, 64);
            EXPECT_GE(t, 5);
            left = std::min(left, l);
            right = std::max(right, std::stoi(f[2]));
            if (f[4].empty()) {
                ++onConductors;
                const double x = (l + std::stoi(f[2])) / 2.0;
                const double y = (t + std::stoi(f[3])) / 2.0;
                EXPECT_TRUE(x > -100.0 && x < 2100.0 && std::abs(y - 1200.0) < 100.0)
                    << "a cell without a temperature away from the cables: " << rows[i];
                continue;
            }
            EXPECT_GT(std::stoi(f[4]), 0) << rows[i];
            hottest = std::max(hottest, std::stoi(f[4]));
        }
        EXPECT_LE(left, bands ? -1900 : -2000);
        EXPECT_GE(right, bands ? 3900 : 4000);
        EXPECT_GT(hottest, 25);
    }
}

TEST_F(KelvoRateTest, HeatmapOfASampleWithPartialDryingIsRefused)
{
    const fs::path map = m_dir / "kaart.tsv";
    const std::string sample = std::string(KELVO_EXAMPLES_DIR) + "/enkel_circuit_in_grond.kln";
    const Outcome r = Rate({"--heatmap", map.string(), sample});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Een heatmap kan alleen worden berekend voor kabels onder de grond zonder "
                     "gronduitdroging of waar gronduitdroging wordt vermeden.\n");
    EXPECT_FALSE(fs::exists(map));
    const auto rows = TableRows(r.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][24], "0") << "the circuit itself was calculated";
}

TEST_F(KelvoRateTest, HeatmapOfALocationWithoutCircuitsIsEmpty)
{
    // Whatever the laying: there is nothing to refuse.
    auto net = NieuwNetwerk();
    net->Omgeving->Lay = lBurriedPartialDrying;
    net->SheetLijst.push_back(CreateSheet(net.get()));
    const fs::path location = m_dir / "leeg.kln";
    ASSERT_TRUE(SaveNetwerk(*net, location.string(), FormatK24, true));
    const fs::path map = m_dir / "kaart.tsv";
    const Outcome r = Rate({"--heatmap", map.string(), location.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadWholeFile(map), "Left\tTop\tRight\tBottom\tTemperatuur\n");
}

// Around a duct bank the map is the ground's field: the surface at the ground temperature
// (15 degC), the measuring point above the bank as calculated, the district-heating pipe near its
// 70 degC, and no edge of the map as warm as the bank. Before, every point was taken inside the
// bank: the surface and every edge read 42 to 56 degC and the measuring point 49 degC.
TEST_F(KelvoRateTest, HeatmapAroundADuctBankIsTheGroundsField)
{
    const fs::path map = m_dir / "kaart.tsv";
    const std::string sample =
        std::string(KELVO_EXAMPLES_DIR) + "/buizenblok_warmtebron_meetpunt.kln";
    const Outcome r = Rate({"--heatmap", map.string(), sample});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto table = TableRows(r.out);
    ASSERT_EQ(table.size(), 4u);
    ASSERT_EQ(table[3][1], "Meetpunt boven blok");
    const double meetpunt = std::stod(table[3][4]);
    EXPECT_NEAR(meetpunt, 40.79, 0.01);

    struct Cell {
        std::int32_t left, top, right, bottom, t;
    };
    std::vector<Cell> cells;
    const auto rows = Lines(ReadWholeFile(map));
    // The cells whose centre lies on a conductor have no temperature (an empty field, never 0):
    // all of them in the bank, where the cables lie (1.2 m deep), or at the heat source's centre.
    std::size_t onConductors = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto f = Split(rows[i], '\t');
        ASSERT_EQ(f.size(), 5u);
        if (f[4].empty()) {
            ++onConductors;
            const double x = (std::stoi(f[0]) + std::stoi(f[2])) / 2.0;
            const double y = (std::stoi(f[1]) + std::stoi(f[3])) / 2.0;
            EXPECT_TRUE((std::abs(x) < 500.0 && std::abs(y - 1200.0) < 100.0) ||
                        std::hypot(x - 1600.0, y - 1000.0) < 20.0)
                << rows[i];
            continue;
        }
        EXPECT_NE(f[4], "0") << rows[i];
        cells.push_back(
            {std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])});
    }
    EXPECT_GT(onConductors, 0u);
    ASSERT_GT(cells.size(), 1000u);
    const auto at = [&](std::int32_t x, std::int32_t y) {
        for (const Cell &c : cells) {
            if (c.left <= x && x < c.right && c.top <= y && y < c.bottom) {
                return c.t;
            }
        }
        ADD_FAILURE() << "no cell at " << x << ", " << y;
        return -1;
    };
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    for (const Cell &c : cells) {
        left = std::min(left, c.left);
        bottom = std::max(bottom, c.bottom);
    }
    for (const Cell &c : cells) {
        if (c.top == 5) {
            EXPECT_EQ(c.t, 15) << "the top row at x " << c.left;
        }
        if (c.left == left || c.bottom == bottom) {
            EXPECT_LT(c.t, 40) << "an edge at " << c.left << ", " << c.top;
        }
    }
    EXPECT_EQ(at(0, 10), 15);
    EXPECT_NEAR(at(0, 700), meetpunt, 1.0);
    // Around the pipe (centre 1600, 1000; 315 mm) on its outside, and inside the bank.
    for (const auto &[x, y] : {std::pair{1600, 841}, {1600, 1159}, {1441, 1000}, {1759, 1000}}) {
        EXPECT_GE(at(x, y), 65) << x << ", " << y;
        EXPECT_LE(at(x, y), 72) << x << ", " << y;
    }
    EXPECT_GT(at(0, 1200), 55) << "between the circuits in the bank";
}

// The map is written after the table: the table stands, the map that could not be written is
// said with its reason and status 3.
TEST_F(KelvoRateTest, HeatmapIntoAMissingFolderFails)
{
    const fs::path location = WriteBuriedLocation(m_dir);
    const fs::path map = m_dir / "geen_map" / "kaart.tsv";
    const Outcome r = Rate({"--heatmap", map.string(), location.string()});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Fout bij schrijven naar " + map.string() + ": De map bestaat niet.\n");
    EXPECT_TRUE(r.out.starts_with("Nr\tNaam\t")) << r.out;
    EXPECT_FALSE(fs::exists(m_dir / "geen_map"));
}

// ---------------------------------------------------------------------------------------------
// Studies of one circuit in time

struct Study {
    std::vector<std::string> names;
    std::vector<std::string> values;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// The row of names, the row of values, the empty line and the table.
Study ParseStudy(const std::string &out)
{
    Study st;
    const auto lines = Lines(out);
    EXPECT_GE(lines.size(), 4u) << out;
    if (lines.size() < 4) {
        return st;
    }
    st.names = Split(lines[0], '\t');
    st.values = Split(lines[1], '\t');
    EXPECT_EQ(lines[2], "");
    st.header = Split(lines[3], '\t');
    for (std::size_t i = 4; i < lines.size(); ++i) {
        st.rows.push_back(Split(lines[i], '\t'));
        EXPECT_EQ(st.rows.back().size(), st.header.size()) << lines[i];
    }
    return st;
}

double Number(const std::string &text)
{
    return std::strtod(text.c_str(), nullptr);
}

const std::string ThreeCircuits =
    std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";

// The location read as the driver reads it, with its circuit list, and the named circuit.
struct Loaded {
    std::unique_ptr<TNetwerk> net;
    TCircuit *circuit = nullptr;
};

Loaded Load(const std::string &file, const std::string &name)
{
    EXPECT_TRUE(ReadShippedLibrary());
    Loaded l;
    l.net = NieuwNetwerk();
    TStringList messages;
    EXPECT_EQ(LoadNetwerk(*l.net, file, messages), 0);
    CollectCircuits(*l.net);
    for (TCircuit *c : l.net->Omgeving->CircuitList) {
        if (c->Naam == name && l.circuit == nullptr) {
            l.circuit = c;
        }
    }
    EXPECT_NE(l.circuit, nullptr);
    return l;
}

TEST_F(KelvoRateTest, StepLoadPrintsTheSeriesOfTheCircuit)
{
    const Outcome r = Rate({"--circuit", "Circuit A2", "--step-load", "100:500:24", ThreeCircuits});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Study st = ParseStudy(r.out);
    EXPECT_EQ(st.names, (std::vector<std::string>{"Laatste", "Grens_gepasseerd"}));
    EXPECT_EQ(st.header,
              (std::vector<std::string>{"Uur", "Geleider", "Mantel", "Max", "Boven_grens"}));
    ASSERT_EQ(st.rows.size(), 25u);
    // Below the common rating no circuit passes its limit.
    EXPECT_EQ(st.values[1], "");

    Loaded l = Load(ThreeCircuits, "Circuit A2");
    SolverContext context;
    DynamischContext dynamisch;
    std::vector<std::int32_t> uur;
    std::vector<double> geleider, mantel, max;
    double laatste = 0.0;
    ASSERT_TRUE(BerekenStapbelasting(context, dynamisch, *l.net->Omgeving, *l.circuit, 500, 100, 24,
                                     l.circuit->ThetaCondMax, uur, geleider, mantel, max, laatste));
    EXPECT_DOUBLE_EQ(Number(st.values[0]), laatste);
    for (std::size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(st.rows[i][0], std::to_string(i));
        EXPECT_DOUBLE_EQ(Number(st.rows[i][1]), geleider[i]);
        EXPECT_DOUBLE_EQ(Number(st.rows[i][2]), mantel[i]);
        EXPECT_EQ(st.rows[i][3], "90");
        EXPECT_EQ(st.rows[i][4], "");
    }
}

// The surface of the cable warms behind its conductor while the current rises: at every hour of
// a step up it is at or below the conductor, with the neighbours' heat (the three circuits) and
// in a duct bank beside a heat source. It rises with the hours, and after a day it has moved
// from its temperature before the step.
TEST(StepLoadOnTheSamples, TheSurfaceStaysAtOrBelowTheConductor)
{
    struct Case {
        const char *file;
        const char *circuit;
        std::int32_t before;
        std::int32_t after;
        std::int32_t hours;
    };
    const std::string ductBank =
        std::string(KELVO_EXAMPLES_DIR) + "/buizenblok_warmtebron_meetpunt.kln";
    for (const Case &c : {Case{ThreeCircuits.c_str(), "Circuit A2", 0, 400, 24},
                          Case{ThreeCircuits.c_str(), "Circuit A2", 0, 400, 168},
                          Case{ThreeCircuits.c_str(), "Circuit A1", 100, 450, 72},
                          Case{ductBank.c_str(), "Circuit links", 0, 300, 48}}) {
        SCOPED_TRACE(std::string(c.circuit) + " " + std::to_string(c.before) + " -> " +
                     std::to_string(c.after) + " A, " + std::to_string(c.hours) + " h");
        Loaded l = Load(c.file, c.circuit);
        ASSERT_NE(l.circuit, nullptr);
        SolverContext context;
        DynamischContext dynamisch;
        std::vector<std::int32_t> uur;
        std::vector<double> geleider, mantel, max;
        double laatste = 0.0;
        ASSERT_TRUE(BerekenStapbelasting(context, dynamisch, *l.net->Omgeving, *l.circuit, c.after,
                                         c.before, c.hours, l.circuit->ThetaCondMax, uur, geleider,
                                         mantel, max, laatste));
        ASSERT_EQ(mantel.size(), static_cast<std::size_t>(c.hours) + 1);
        for (std::size_t n = 0; n < mantel.size(); ++n) {
            EXPECT_LE(mantel[n], geleider[n]) << "hour " << n;
            if (n > 0) {
                EXPECT_GT(mantel[n], mantel[n - 1]) << "hour " << n;
            }
        }
        EXPECT_GT(mantel[24], mantel[0] + 1.0);
    }
}

// A step down falls, hour after hour, towards the steady state of its current.
TEST_F(KelvoRateTest, AStepDownFallsTowardsItsSteadyState)
{
    const Outcome r = Rate({"--circuit", "Circuit A2", "--step-load", "300:100:24", ThreeCircuits});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Study st = ParseStudy(r.out);
    ASSERT_EQ(st.rows.size(), 25u);
    for (std::size_t i = 1; i < st.rows.size(); ++i) {
        EXPECT_LT(Number(st.rows[i][1]), Number(st.rows[i - 1][1])) << i;
        EXPECT_GE(Number(st.rows[i][1]), Number(st.rows[i][2])) << i;
    }
    EXPECT_EQ(st.values[0], st.rows.back()[1]);
}

// A current without a steady state, held for days: the series stops before the conductor runs
// away, and standard error says that the current has no steady state and after how many hours.
TEST_F(KelvoRateTest, AStepThatRunsAwayStopsWithTheHour)
{
    const Outcome r = Rate({"--circuit", "Circuit A1", "--step-load", "0:1600:240", ThreeCircuits});
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.err.rfind("Bij 1600.0 A is er geen stationaire toestand: de geleider loopt weg en "
                          "ligt na ",
                          0),
              0u)
        << r.err;
    const Study st = ParseStudy(r.out);
    const std::size_t calculated = st.rows.size();
    ASSERT_GT(calculated, 1u);
    ASSERT_LT(calculated, 241u);
    for (std::size_t n = 0; n < calculated; ++n) {
        EXPECT_EQ(st.rows[n][0], std::to_string(n));
    }
    EXPECT_NE(r.err.find("na " + std::to_string(calculated) + " uur"), std::string::npos) << r.err;
    EXPECT_LT(Number(st.rows.back()[1]), 515.0);
}

// Held for two days only, the same current says the same: it has no steady state, and when the
// conductor passes the limit (after the hours asked); every hour asked is there.
TEST_F(KelvoRateTest, AStepToACurrentWithoutSteadyStateSaysSoWithinTheHoursAsked)
{
    const Outcome longer =
        Rate({"--circuit", "Circuit A1", "--step-load", "0:1600:240", ThreeCircuits});
    const Outcome r = Rate({"--circuit", "Circuit A1", "--step-load", "0:1600:24", ThreeCircuits});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), longer.err.substr(0, longer.err.find('\n')));
    EXPECT_EQ(ParseStudy(r.out).rows.size(), 25u);
}

TEST_F(KelvoRateTest, EmergencyPrintsACurrentPerDuration)
{
    const Outcome r = Rate({"--circuit", "Circuit A1", "--emergency=250:12", ThreeCircuits});
    ASSERT_EQ(r.status, 0) << r.err;
    const Study st = ParseStudy(r.out);
    EXPECT_EQ(st.names, (std::vector<std::string>{"Laatste", "Bepalend"}));
    EXPECT_EQ(st.header, (std::vector<std::string>{"Uur", "Stroomwaarden", "Bepalend"}));
    ASSERT_EQ(st.rows.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(st.rows[i][0], std::to_string(i + 1));
        if (i > 0) {
            EXPECT_LT(Number(st.rows[i][1]), Number(st.rows[i - 1][1]));
        }
        // The middle circuit, the hottest, bounds the current of all three.
        EXPECT_EQ(st.rows[i][2], "Circuit A2");
    }
    EXPECT_EQ(st.values[0], st.rows.back()[1]);
    EXPECT_EQ(st.values[1], "Circuit A2");
}

// How often a text holds another.
std::size_t Count(const std::string &text, const std::string &part)
{
    std::size_t n = 0;
    for (std::size_t i = text.find(part); i != std::string::npos; i = text.find(part, i + 1)) {
        ++n;
    }
    return n;
}

// What surrounds the studied circuit keeps what it has through a step: a pipe held at 70 degC, or
// at 20 degC, keeps the heat it gives off with the trefoil at the current before, and a
// neighbour locked at 420 A keeps that current, in the emergency current, the step load and the
// daily cycle. Each as its twin with the pipe, or the neighbour, a fixed heat of that output. The
// neighbour's losses follow its temperature as the studied circuit warms it, which its fixed heat
// (a line source at its centre) does not: there the program may lie a little below its twin and
// end a little hotter, never the other way; the cycle, carried for ever, has its factor.
TEST_F(KelvoRateTest, HeldSourcesAndLockedNeighboursStepAsTheirFixedHeatTwins)
{
    const auto file = [](const std::string &name) {
        return std::string(KELVO_TEST_DATA_DIR) + "/rating/steparound/" + name;
    };
    struct Pair {
        const char *file;
        const char *twin;
        const char *emergency;
        const char *step;
        double below;  // how far below its twin's the emergency current may lie
        double hotter; // K: how far above its twin's the step may end
        bool cycle;    // the daily cycle too (a held source's output follows the cycle's load)
    };
    const Pair pairs[] = {
        {"held_source_70.kln", "held_source_70_fixed.kln", "149:24", "149:458:24", 0.005, 0.3,
         false},
        {"cold_pipe_20.kln", "cold_pipe_20_fixed.kln", "184:24", "184:567:24", 0.005, 0.3, false},
        {"neighbour_locked_420.kln", "neighbour_locked_420_fixed.kln", "140:24", "140:440:24", 0.02,
         2.5, true},
        // Three 150 kV cables in one duct beside another such duct locked above its rating, the
        // two ducts closer than their outlines allow (taken as touching): the twin's heat leaves
        // from the same outline, or it reaches the studied cables sooner than the neighbour's.
        {"neighbour_locked_touching_ducts.kln", "neighbour_locked_touching_ducts_fixed.kln", "0:24",
         "0:828:24", 0.045, 2.5, true},
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.file);
        const auto both = [&](const std::vector<std::string> &args) {
            std::vector<std::string> a{"--circuit", "A"};
            a.insert(a.end(), args.begin(), args.end());
            std::vector<std::string> t = a;
            a.push_back(file(p.file));
            t.push_back(file(p.twin));
            const Outcome ra = Rate(a);
            const Outcome rt = Rate(t);
            EXPECT_EQ(ra.status, 0) << ra.err;
            EXPECT_EQ(rt.status, 0) << rt.err;
            return std::make_pair(ParseStudy(ra.out), ParseStudy(rt.out));
        };
        const auto [e, et] = both({"--emergency", p.emergency});
        ASSERT_EQ(e.rows.size(), 24u);
        ASSERT_EQ(et.rows.size(), 24u);
        for (std::size_t h = 0; h < e.rows.size(); ++h) {
            const double ratio = Number(e.rows[h][1]) / Number(et.rows[h][1]);
            EXPECT_LE(ratio, 1.005)
                << h + 1 << " h: " << e.rows[h][1] << " against " << et.rows[h][1];
            EXPECT_GE(ratio, 1.0 - p.below)
                << h + 1 << " h: " << e.rows[h][1] << " against " << et.rows[h][1];
        }
        const auto [s, st] = both({"--step-load", p.step});
        ASSERT_EQ(s.rows.size(), 25u);
        ASSERT_EQ(st.rows.size(), 25u);
        EXPECT_GE(Number(s.values.at(0)), Number(st.values.at(0)) - 0.3);
        EXPECT_LE(Number(s.values.at(0)), Number(st.values.at(0)) + p.hotter);
        if (!p.cycle) {
            continue;
        }
        const auto [c, ct] = both({"--daily-cycle"});
        ASSERT_GE(c.values.size(), 5u);
        ASSERT_GE(ct.values.size(), 5u);
        // Mminimum.
        EXPECT_NEAR(Number(c.values[3]), Number(ct.values[3]), 0.005);
        // Imax is the studied circuit's permissible current beside the locked neighbour.
        const Outcome rated = Rate({"--max-current", file(p.file)});
        ASSERT_EQ(rated.status, 0) << rated.err;
        const auto rows = Lines(rated.out);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_NEAR(Number(c.values[0]), Number(Split(rows[1], '\t').at(2)), 1e-6);
    }
}

// Where drying is to be avoided, a step load and the daily cycle take the limit of the rating: the
// conductor's temperature where the outside (the duct, the bank's duct, the cable in its trough)
// reaches the critical temperature, or the conductor's own maximum where that comes first (the
// trough whose conductor may reach 42 degC). Every hour shows that limit, the hours past it name
// the circuit, and the summary the first of them.
TEST_F(KelvoRateTest, DryingAvoidedStepsAndCyclesTakeTheLimitOfTheRating)
{
    struct Case {
        const char *file;
        const char *step;
        double maximum; // the conductor's own maximum (degC)
        bool outsideBinds;
    };
    const Case cases[] = {
        {"one_duct_drying_avoided.kln", "160:420:24", 90.0, true},
        {"bank_drying_avoided.kln", "128:420:24", 90.0, true},
        {"trough_drying_avoided.kln", "120:420:24", 90.0, true},
        {"trough_drying_avoided_max42.kln", "120:420:24", 42.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = std::string(KELVO_TEST_DATA_DIR) + "/rating/steparound/" + c.file;
        const Outcome rated = Rate({"--max-current", file});
        ASSERT_EQ(rated.status, 0) << rated.err;
        const auto rows = Lines(rated.out);
        ASSERT_GE(rows.size(), 2u);
        const double limit = Number(Split(rows[1], '\t').at(3));
        if (c.outsideBinds) {
            EXPECT_LT(limit, c.maximum - 5.0);
        } else {
            EXPECT_NEAR(limit, c.maximum, 1e-3);
        }

        const Outcome stepped = Rate({"--circuit", "A", "--step-load", c.step, file});
        ASSERT_EQ(stepped.status, 0) << stepped.err;
        const Study st = ParseStudy(stepped.out);
        ASSERT_EQ(st.rows.size(), 25u);
        std::int32_t first = -1;
        for (const auto &row : st.rows) {
            SCOPED_TRACE("hour " + row.at(0));
            EXPECT_NEAR(Number(row.at(3)), limit, 1e-3);
            const bool above = Number(row.at(1)) > limit + 0.01;
            EXPECT_EQ(row.at(4), above ? "A" : "");
            if (above && first < 0) {
                first = std::stoi(row.at(0));
            }
        }
        ASSERT_GT(first, 0) << "the step passes the limit";
        EXPECT_EQ(st.values.at(1), "A (" + std::to_string(first) + ")");

        const Outcome cycle = Rate({"--circuit", "A", "--daily-cycle", file});
        ASSERT_EQ(cycle.status, 0) << cycle.err;
        const Study cy = ParseStudy(cycle.out);
        ASSERT_EQ(cy.rows.size(), 24u);
        double peak = -1e9;
        for (const auto &row : cy.rows) {
            EXPECT_NEAR(Number(row.at(3)), limit, 1e-3) << "hour " << row.at(0);
            peak = std::max(peak, Number(row.at(5)));
        }
        // The profile scaled to the limit peaks there.
        EXPECT_NEAR(peak, limit, 0.05);
    }
}

// Circuits of two kinds that carry one current have one emergency current, whichever of them
// is studied, named after the one that bounds it (a 12/20 kV trefoil beside a 150 kV one, in
// ducts: the small circuit governs); a step of the large one says when the small one passes its
// limit, in the table, JSON and CSV alike.
TEST_F(KelvoRateTest, CircuitsOfOneCurrentHaveOneEmergencyCurrentAndSayWhoPassesItsLimit)
{
    const std::string location =
        std::string(KELVO_TEST_DATA_DIR) + "/rating/equal_beside_small.kln";
    const Outcome small = Rate({"--circuit", "Klein", "--emergency", "193:24", location});
    const Outcome large = Rate({"--circuit", "Groot", "--emergency", "193:24", location});
    ASSERT_EQ(small.status, 0) << small.err;
    ASSERT_EQ(large.status, 0) << large.err;
    EXPECT_EQ(small.out, large.out);
    const Study st = ParseStudy(large.out);
    ASSERT_EQ(st.rows.size(), 24u);
    for (const auto &row : st.rows) {
        EXPECT_EQ(row[2], "Klein");
    }
    // Before, the large circuit's own series let the small one run away within the hour.
    EXPECT_LT(Number(st.rows[0][1]), 800.0);

    // The large circuit stepped to the small one's emergency current of an hour, for three
    // hours: the small one passes its limit in the second.
    const std::string current = std::to_string(static_cast<int>(Number(st.rows[0][1])));
    const std::vector<std::string> step{"--circuit", "Groot", "--step-load",
                                        "193:" + current + ":3", location};
    const Outcome table = Rate(step);
    const Study s = ParseStudy(table.out);
    ASSERT_EQ(s.rows.size(), 4u) << table.err;
    EXPECT_EQ(s.values.at(1), "Klein (2)");
    EXPECT_EQ(s.rows[1][4], "");
    EXPECT_EQ(s.rows[2][4], "Klein");
    EXPECT_EQ(s.rows[3][4], "Klein");
    std::vector<std::string> json{"--format", "json"};
    json.insert(json.end(), step.begin(), step.end());
    const Outcome j = Rate(json);
    EXPECT_NE(j.out.find("\"limitPassed\": [{\"circuit\": \"Klein\", \"hour\": 2}]"),
              std::string::npos)
        << j.out;
    EXPECT_NE(j.out.find("\"circuitsAboveLimit\": [\"Klein\"]}"), std::string::npos) << j.out;
    std::vector<std::string> csv{"--format", "csv"};
    csv.insert(csv.end(), step.begin(), step.end());
    const Outcome c = Rate(csv);
    EXPECT_NE(c.out.find(",limitPassed,hour,"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find(",circuitsAboveLimit\n"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find(",Klein (2),1,"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find(",Klein (2),2,"), std::string::npos) << c.out;
    EXPECT_EQ(Count(c.out, ",90,Klein\n"), 2u) << c.out;
    EXPECT_EQ(Count(c.out, ",90,\n"), 2u) << c.out;
}

TEST_F(KelvoRateTest, DailyCyclePreparesAsTheDialogDoes)
{
    const Outcome r = Rate({"--circuit", "Circuit A1", "--daily-cycle", ThreeCircuits});
    ASSERT_EQ(r.status, 0) << r.err;
    const Study st = ParseStudy(r.out);
    EXPECT_EQ(st.names,
              (std::vector<std::string>{"Imax", "Iselect", "nDays", "Mminimum", "Factor"}));
    EXPECT_EQ(st.header, (std::vector<std::string>{
                             "Uur", "Stroom_A", "Marge_A", "MaxGeleidertemperatuur_graden",
                             "Geleidertemperatuur_graden", "VirtueleGeleidertemperatuur_graden",
                             "Externetemperatuur_graden"}));
    ASSERT_EQ(st.rows.size(), 24u);

    Loaded l = Load(ThreeCircuits, "Circuit A1");
    SolverContext context;
    BerekenMaximaleStroom(context, *l.net->Omgeving, false, true, 1.0);
    const double imax = l.circuit->Current_runtime;
    DynamischContext dynamisch;
    RResultaten res;
    ASSERT_TRUE(BerekenDagcyclus(context, dynamisch, *l.net->Omgeving, *l.circuit, imax,
                                 std::nearbyint(imax), StandaardDagprofiel(), 1, res));
    EXPECT_DOUBLE_EQ(Number(st.values[0]), imax);
    EXPECT_EQ(Number(st.values[1]), std::nearbyint(imax));
    EXPECT_EQ(st.values[2], "1");
    EXPECT_DOUBLE_EQ(Number(st.values[3]), res.Mminimum);
    EXPECT_DOUBLE_EQ(Number(st.values[4]), res.Factor);
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(st.rows[i][0], std::to_string(i));
        EXPECT_DOUBLE_EQ(Number(st.rows[i][1]), res.Stroom_A[i]);
        EXPECT_DOUBLE_EQ(Number(st.rows[i][2]), res.Marge_A[i]);
        EXPECT_EQ(st.rows[i][3], "90");
        EXPECT_DOUBLE_EQ(Number(st.rows[i][4]), res.Geleidertemperatuur_graden[i]);
        EXPECT_DOUBLE_EQ(Number(st.rows[i][5]), res.VirtueleGeleidertemperatuur_graden[i]);
        EXPECT_DOUBLE_EQ(Number(st.rows[i][6]), res.Externetemperatuur_graden[i]);
    }
}

TEST_F(KelvoRateTest, DailyCycleReadsAProfile)
{
    // 30 hours: day 2 in use; percentages rounded to whole numbers ("12,6" is 13).
    const fs::path profile = m_dir / "profiel.txt";
    {
        std::ofstream out(profile);
        for (int i = 0; i < 30; ++i) {
            out << (i == 0 ? "12,6" : i < 24 ? "80" : "40.4") << "\r\n";
        }
        out << "\n\n";
    }
    const Outcome r = Rate({"--circuit", "Circuit A1", "--daily-cycle", profile.string(),
                            "--iselect", "400", ThreeCircuits});
    ASSERT_EQ(r.status, 0) << r.err;
    const Study st = ParseStudy(r.out);
    EXPECT_EQ(st.values[1], "400");
    EXPECT_EQ(st.values[2], "2");
    ASSERT_EQ(st.rows.size(), 48u);
    EXPECT_DOUBLE_EQ(Number(st.rows[0][1]), 13.0 / 100.0 * 400.0);
    EXPECT_DOUBLE_EQ(Number(st.rows[1][1]), 320.0);
    EXPECT_DOUBLE_EQ(Number(st.rows[29][1]), 160.0);
    EXPECT_EQ(Number(st.rows[30][1]), 0.0);
}

TEST_F(KelvoRateTest, DailyCycleRefusesABadProfile)
{
    const fs::path letters = m_dir / "letters.txt";
    std::ofstream(letters) << "50\nveel\n";
    const fs::path tooLong = m_dir / "lang.txt";
    {
        std::ofstream out(tooLong);
        for (int i = 0; i < 169; ++i) {
            out << "50\n";
        }
    }
    const fs::path negative = m_dir / "negatief.txt";
    std::ofstream(negative) << "50\n-1\n";
    for (const fs::path &file : {letters, tooLong, negative}) {
        SCOPED_TRACE(file.string());
        const Outcome r =
            Rate({"--circuit", "Circuit A1", "--daily-cycle=" + file.string(), ThreeCircuits});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    }
    const Outcome missing = Rate(
        {"--circuit", "Circuit A1", "--daily-cycle", (m_dir / "geen.txt").string(), ThreeCircuits});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Fout bij openen " + (m_dir / "geen.txt").string() + ".\n");
}

// A profile beyond its limit of 1 MiB is refused before it is read, as a bad profile: a file of
// 3 GiB by its size, a pipe that goes on once it has passed the limit.
TEST_F(KelvoRateTest, DailyCycleRefusesAProfileBeyondItsLimit)
{
    const fs::path huge = m_dir / "groot.txt";
    std::ofstream(huge) << "50\n";
    fs::resize_file(huge, std::uintmax_t{3} << 30);
    const Outcome file =
        Rate({"--circuit", "Circuit A1", "--daily-cycle", huge.string(), ThreeCircuits});
    EXPECT_EQ(file.status, 2);
    EXPECT_TRUE(file.out.empty());
    EXPECT_NE(file.err.find("Het profiel " + huge.string() +
                            " is te groot: 3072 MiB; de grens is 1 MiB."),
              std::string::npos)
        << file.err;
    const Outcome pipe =
        RunDriver("/bin/bash",
                  {"-c", "\"$0\" --circuit 'Circuit A1' --daily-cycle <(yes 50) \"$1\"",
                   KELVO_RATE_EXE, ThreeCircuits},
                  {});
    EXPECT_EQ(pipe.status, 2);
    EXPECT_NE(pipe.err.find("is te groot: meer dan 1 MiB; de grens is 1 MiB."), std::string::npos)
        << pipe.err;
}

// The daily cycle of copies of the samples: touching and spaced cables, a circuit far away,
// neighbours that are not equally loaded and partial drying (tests/data/tools/dagcyclus).

std::string Dagcyclus(const std::string &name)
{
    return std::string(KELVO_TEST_DATA_DIR) + "/tools/dagcyclus/" + name;
}

// A day of 24 percentages written for kelvo-rate: "peak" 100 at hour 18 and 10 elsewhere,
// "flat" 100 every hour, "default" the dialog's default day (no file), "zero" 0 every hour.
class KelvoRateDailyCycleTest : public KelvoRateTest {
protected:
    std::vector<std::string> Profile(const std::string &kind)
    {
        if (kind == "default") {
            return {"--daily-cycle"};
        }
        const fs::path file = m_dir / (kind + ".txt");
        std::ofstream out(file);
        for (int h = 0; h < 24; ++h) {
            out << (kind == "zero" ? 0 : kind == "flat" || h == 18 ? 100 : 10) << "\n";
        }
        return {"--daily-cycle", file.string()};
    }
    Outcome Cycle(const std::string &location, const std::string &circuit, const std::string &kind)
    {
        std::vector<std::string> args{"--circuit", circuit};
        for (const std::string &a : Profile(kind)) {
            args.push_back(a);
        }
        args.push_back(location);
        return Rate(args);
    }
};

struct CycleCase {
    const char *label;
    const char *location;
    const char *circuit;
};

void PrintTo(const CycleCase &c, std::ostream *os)
{
    *os << c.label;
}

class KelvoRateCycleAtItsLimitTest : public KelvoRateDailyCycleTest,
                                     public ::testing::WithParamInterface<CycleCase> {};

// The profile scaled by the factor found brings the conductor exactly to its maximum in the
// hourly temperatures printed, and the factor is finite and at least 1: 1 for a flat day.
TEST_P(KelvoRateCycleAtItsLimitTest, TheScaledProfilePeaksAtTheMaximum)
{
    const std::string location = GetParam().location[0] == '/' ? std::string(GetParam().location)
                                                               : Dagcyclus(GetParam().location);
    for (const std::string kind : {"flat", "default", "peak"}) {
        SCOPED_TRACE(kind);
        const Outcome r = Cycle(location, GetParam().circuit, kind);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        const Study st = ParseStudy(r.out);
        const double M = Number(st.values[3]);
        EXPECT_TRUE(std::isfinite(M));
        EXPECT_GE(M, 1.0 - 1e-4);
        if (kind == "flat") {
            EXPECT_NEAR(M, 1.0, 1e-4);
        }
        double peak = 0.0;
        for (const auto &row : st.rows) {
            peak = std::max(peak, Number(row[5]));
            EXPECT_LE(Number(row[4]), Number(row[3]) + 0.5) << "a profile within its limit";
        }
        EXPECT_NEAR(peak, Number(st.rows[0][3]), 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KelvoRateCycleAtItsLimitTest,
    ::testing::Values(
        CycleCase{"flat_touching", "platvlak_rakend_enkelzijdig_geaard.kln", "Voeding wijk Noord"},
        CycleCase{"trefoil_with_a_copy_50_m_away", "driehoek_met_kopie_op_50_m.kln",
                  "Voeding wijk Noord"},
        CycleCase{"three_not_equally_loaded_A1", "drie_circuits_ongelijk_belast.kln", "Circuit A1"},
        CycleCase{"three_not_equally_loaded_A2", "drie_circuits_ongelijk_belast.kln", "Circuit A2"},
        CycleCase{"three_not_equally_loaded_A3", "drie_circuits_ongelijk_belast.kln", "Circuit A3"},
        CycleCase{"630_beside_95_the_630", "630_naast_95_ongelijk_belast.kln", "Circuit A1"},
        CycleCase{"630_beside_95_the_95", "630_naast_95_ongelijk_belast.kln", "Circuit A2"},
        CycleCase{"partial_drying_sample", KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln",
                  "Voeding wijk Noord"},
        CycleCase{"partial_drying_dry_7_5_times_wet", "uitdroging_droog_7_5_maal_nat.kln",
                  "Voeding wijk Noord"},
        CycleCase{"three_core_partial_drying_dry_7_5_times_wet",
                  "driekabel_uitdroging_droog_7_5_maal_nat.kln", "Voeding wijk Noord"},
        CycleCase{"trefoil_in_own_PE_ducts", "driehoek_eigen_pe_buizen.kln", "Voeding wijk Noord"},
        CycleCase{"trefoil_in_PE_ducts_in_a_duct_bank", "driehoek_pe_buizen_in_buizenblok.kln",
                  "Voeding wijk Noord"}),
    [](const ::testing::TestParamInfo<CycleCase> &info) { return std::string(info.param.label); });

// Half a millimetre between touching cables, or a copy of the circuit 50 m away, changes the
// factor about as much as it changes the permissible current.
TEST_F(KelvoRateDailyCycleTest, TheFactorIsContinuousInTheGeometry)
{
    const std::string touching = Dagcyclus("platvlak_rakend_enkelzijdig_geaard.kln");
    const fs::path apart = m_dir / "half_mm.kln";
    {
        std::string text = ReadWholeFile(touching);
        const std::string spacing = " psRight 34 ";
        const auto at = text.find(spacing);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, spacing.size(), " psRight 34,5 ");
        std::ofstream(apart, std::ios::binary) << text;
    }
    struct Pair {
        std::string a, b;
    };
    for (const Pair &p :
         {Pair{touching, apart.string()}, Pair{Dagcyclus("driehoek_enkelzijdig_geaard.kln"),
                                               Dagcyclus("driehoek_met_kopie_op_50_m.kln")}}) {
        SCOPED_TRACE(p.b);
        const Study a = ParseStudy(Cycle(p.a, "Voeding wijk Noord", "peak").out);
        const Study b = ParseStudy(Cycle(p.b, "Voeding wijk Noord", "peak").out);
        const double rating = std::abs(Number(b.values[0]) / Number(a.values[0]) - 1.0);
        EXPECT_LT(rating, 2e-3);
        EXPECT_LE(std::abs(Number(b.values[3]) / Number(a.values[3]) - 1.0), 2.0 * rating + 1e-3)
            << a.values[3] << " and " << b.values[3];
    }
}

// Emergency currents and steps far above the rating, in ducts as buried: the first hours of a
// step never cooler than the network at the permissible current gives them, where a duct's air is
// still cool. The emergency current lies within 3 % of IEC 60853-2's formula
// I = I_R sqrt(h1^2 R1/R_R + (1 - h1^2 R1/R_R) / R(t)) fed with the driver's own response R(t) to
// switching the permissible current off, and the conductor's rise after an hour, per square of
// the current, grows with the current (the resistance rises with the temperature).
TEST_F(KelvoRateDailyCycleTest, EmergencyCurrentsInDuctsAsIecHasThem)
{
    const std::string name = "Voeding wijk Noord";
    for (const char *file : {"driehoek_eigen_pe_buizen.kln", "driehoek_eigen_pvc_buizen.kln",
                             "driehoek_in_een_pe_buis.kln", "driehoek_pe_buizen_in_buizenblok.kln",
                             "driehoek_enkelzijdig_geaard.kln"}) {
        SCOPED_TRACE(file);
        const std::string location = Dagcyclus(file);
        const Study cycle = ParseStudy(Cycle(location, name, "flat").out);
        ASSERT_GE(cycle.values.size(), 1u);
        const double IR = Number(cycle.values[0]);
        const auto conductor = [&](std::int32_t before, std::int32_t after, std::int32_t hours) {
            const Outcome r = Rate(
                {"--circuit", name, "--step-load",
                 std::to_string(before) + ":" + std::to_string(after) + ":" + std::to_string(hours),
                 location});
            std::vector<double> v;
            for (const auto &row : ParseStudy(r.out).rows) {
                v.push_back(Number(row[1]));
            }
            return v;
        };
        // R(t): switching the permissible current off, per unit of the rise above no current.
        const auto off = conductor(static_cast<std::int32_t>(IR), 0, 24);
        const double zero = conductor(0, 0, 1).at(0);
        ASSERT_EQ(off.size(), 25u);
        const std::int32_t before = static_cast<std::int32_t>(IR / 2.0);
        const double thetaBefore = conductor(before, 0, 1).at(0);
        const double thetaR = off[0];
        const double beta = 228.0; // aluminium
        const Outcome em =
            Rate({"--circuit", name, "--emergency", std::to_string(before) + ":24", location});
        ASSERT_EQ(em.status, 0) << em.err;
        const Study e = ParseStudy(em.out);
        ASSERT_EQ(e.rows.size(), 24u);
        const double h1 = before / IR;
        const double r1 = (beta + thetaBefore) / (beta + thetaR);
        for (const std::int32_t h : {1, 6, 24}) {
            const double R = (off[0] - off[static_cast<std::size_t>(h)]) / (off[0] - zero);
            const double iec = IR * std::sqrt(h1 * h1 * r1 + (1.0 - h1 * h1 * r1) / R);
            const double kelvo = Number(e.rows[static_cast<std::size_t>(h - 1)][1]);
            EXPECT_NEAR(kelvo / iec, 1.0, 0.03) << h << " h: " << kelvo << " A, IEC " << iec;
        }
        double previous = 0.0;
        for (const double f : {1.0, 1.5, 1.8}) {
            const auto I = static_cast<std::int32_t>(f * IR);
            const double perSquare = (conductor(0, I, 1).at(1) - zero) / (double(I) * I);
            EXPECT_GT(perSquare, previous) << I << " A";
            previous = perSquare;
        }
    }
}

// The trefoil in own PE ducts with partial drying of the ground (dry 2.5, moist 1.0 K.m/W,
// isotherm 50 degC) against the same ground moist: no emergency current is higher with drying,
// no hour of a step far above the rating cooler, and a step from the current before to the
// one-hour emergency current (the whole ampere below it) ends that hour at the limit.
TEST_F(KelvoRateDailyCycleTest, DryingNeverRaisesAnEmergencyCurrentInDucts)
{
    const std::string name = "Voeding wijk Noord";
    const std::string moist = Dagcyclus("driehoek_eigen_pe_buizen.kln");
    const fs::path dry = m_dir / "uitdroging.kln";
    {
        std::string text = ReadWholeFile(moist);
        const std::string lay = "lBurriedNoDrying";
        const auto at = text.find(lay);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, lay.size(), "lBurriedPartialDrying");
        std::ofstream(dry, std::ios::binary) << text;
    }
    const auto series = [&](const std::vector<std::string> &args, const std::string &location) {
        std::vector<std::string> all{"--circuit", name};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back(location);
        const Outcome r = Rate(all);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<double> v;
        for (const auto &row : ParseStudy(r.out).rows) {
            v.push_back(Number(row[1]));
        }
        return v;
    };
    const std::vector<double> wet = series({"--emergency", "206:24"}, moist);
    const std::vector<double> dried = series({"--emergency", "206:24"}, dry.string());
    ASSERT_EQ(wet.size(), 24u);
    ASSERT_EQ(dried.size(), 24u);
    // The search of a current stops within 0.002 K of the limit, about 0.01 A here: in the first
    // hours, before the ground dries, the two searches may end that far apart either way.
    for (std::size_t h = 0; h < 24; ++h) {
        EXPECT_LE(dried[h], wet[h] + 0.02) << h + 1 << " h";
    }
    const std::vector<double> stepWet = series({"--step-load", "200:450:24"}, moist);
    const std::vector<double> stepDry = series({"--step-load", "200:450:24"}, dry.string());
    ASSERT_EQ(stepWet.size(), 25u);
    ASSERT_EQ(stepDry.size(), 25u);
    for (std::size_t h = 1; h < 25; ++h) {
        EXPECT_GE(stepDry[h], stepWet[h] - 0.01) << h << " h";
    }
    const auto oneHour = static_cast<std::int32_t>(std::floor(dried[0]));
    const Outcome r = Rate(
        {"--circuit", name, "--step-load", "206:" + std::to_string(oneHour) + ":1", dry.string()});
    const Study step = ParseStudy(r.out);
    ASSERT_EQ(step.rows.size(), 2u) << r.err;
    // The whole ampere below the current is worth about 0.15 K there.
    EXPECT_LE(Number(step.rows[1][1]), 90.01);
    EXPECT_GE(Number(step.rows[1][1]), 89.7);
}

// A circuit and its mirror image, each cable in its own duct: each transient is that of the
// circuit's own studied cable (its own duct air and sheath losses), so the two step, carry
// emergency currents and cycle alike.
TEST_F(KelvoRateDailyCycleTest, MirrorImagesInDuctsAlikeInTime)
{
    const std::string location = Dagcyclus("spiegelbeelden_in_pe_buizen.kln");
    struct InTime {
        double step = 0.0, emergency = 0.0, factor = 0.0;
    };
    const auto of = [&](const std::string &name) {
        InTime r;
        const Outcome step = Rate({"--circuit", name, "--step-load", "0:500:1", location});
        const Outcome em = Rate({"--circuit", name, "--emergency", "100:6", location});
        const Outcome cycle = Cycle(location, name, "peak");
        EXPECT_EQ(step.status, 0) << step.err;
        EXPECT_EQ(em.status, 0) << em.err;
        EXPECT_EQ(cycle.status, 0) << cycle.err;
        r.step = Number(ParseStudy(step.out).values.at(0));
        r.emergency = Number(ParseStudy(em.out).values.at(0));
        r.factor = Number(ParseStudy(cycle.out).values.at(3));
        return r;
    };
    const InTime left = of("Links");
    const InTime right = of("Rechts");
    EXPECT_NEAR(left.step, right.step, 0.005);
    EXPECT_NEAR(left.emergency, right.emergency, 0.01);
    EXPECT_NEAR(left.factor / right.factor, 1.0, 1e-5);
    EXPECT_GT(left.step, 40.0) << "a step that warms the cable";
}

TEST_F(KelvoRateDailyCycleTest, AProfileWithoutCurrentIsRefused)
{
    for (const std::string &location :
         {Dagcyclus("platvlak_rakend_enkelzijdig_geaard.kln"),
          std::string(KELVO_EXAMPLES_DIR) + "/enkel_circuit_in_grond.kln"}) {
        SCOPED_TRACE(location);
        const Outcome r = Cycle(location, "Voeding wijk Noord", "zero");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Het stroomprofiel draagt geen belasting: de stroom is in elk uur 0 A.\n"
                         "Geen betrouwbaar resultaat voor dit circuit.\n");
        // A refused cycle has no series: no factors of 0.
        EXPECT_EQ(r.out, "");
    }
    // 100 % standing for 0 A is no load either.
    const Outcome r = Rate({"--circuit", "Voeding wijk Noord", "--daily-cycle", "--iselect", "0",
                            Dagcyclus("platvlak_rakend_enkelzijdig_geaard.kln")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Het stroomprofiel draagt geen belasting", 0), 0u) << r.err;
}

// Cables in ducts and in a duct bank: the factor printed is the one that the circuit's own step
// response implies, the response printed by --step-load when the circuit, after carrying its
// permissible current, is switched off (IEC 60853-2's formula over its hours 1 to 6).
class KelvoRateCycleAgainstStepTest : public KelvoRateDailyCycleTest,
                                      public ::testing::WithParamInterface<CycleCase> {};

TEST_P(KelvoRateCycleAgainstStepTest, TheFactorIsTheOneItsStepResponseImplies)
{
    const std::string location = Dagcyclus(GetParam().location);
    const std::string circuit = GetParam().circuit;
    const Study rated = ParseStudy(Cycle(location, circuit, "default").out);
    const auto rating = static_cast<std::int32_t>(std::floor(Number(rated.values[0])));
    const Outcome off =
        Rate({"--circuit", circuit, "--step-load", std::to_string(rating) + ":0:6", location});
    ASSERT_EQ(off.status, 0) << off.err;
    const Outcome none = Rate({"--circuit", circuit, "--step-load", "0:0:1", location});
    ASSERT_EQ(none.status, 0) << none.err;
    const Study cooling = ParseStudy(off.out);
    ASSERT_EQ(cooling.rows.size(), 7u);
    const double start = Number(cooling.rows[0][1]);
    const double end = Number(ParseStudy(none.out).rows[0][1]);
    impliedfactor::HourlyResponse R{};
    for (std::size_t h = 0; h < R.size(); ++h) {
        R[h] = (start - Number(cooling.rows[h][1])) / (start - end);
    }
    for (const std::string kind : {"default", "peak"}) {
        SCOPED_TRACE(kind);
        const Outcome r = Cycle(location, circuit, kind);
        ASSERT_EQ(r.status, 0) << r.err;
        const double M = Number(ParseStudy(r.out).values[3]);
        TUurTabel profile = StandaardDagprofiel();
        if (kind == "peak") {
            for (std::size_t h = 0; h < 24; ++h) {
                profile[h] = h == 18 ? 100.0 : 10.0;
            }
        }
        EXPECT_NEAR(M / impliedfactor::CyclicFactor(R, profile, 1), 1.0, 0.01) << M;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KelvoRateCycleAgainstStepTest,
    ::testing::Values(
        CycleCase{"own_PE_ducts", "driehoek_eigen_pe_buizen.kln", "Voeding wijk Noord"},
        CycleCase{"own_PVC_ducts", "driehoek_eigen_pvc_buizen.kln", "Voeding wijk Noord"},
        CycleCase{"all_in_one_PE_duct", "driehoek_in_een_pe_buis.kln", "Voeding wijk Noord"},
        CycleCase{"PE_ducts_in_a_duct_bank", "driehoek_pe_buizen_in_buizenblok.kln",
                  "Voeding wijk Noord"}),
    [](const ::testing::TestParamInfo<CycleCase> &info) { return std::string(info.param.label); });

// Ground at 95 degC: no permissible current. The daily cycle says why, not that the profile
// carries no load, and prints no hours.
// The reason is said once, though the circuit is rated before the analysis and again within
// it (before, the daily cycle printed it twice).
TEST_F(KelvoRateDailyCycleTest, ACircuitWithoutPermissibleCurrentGetsTheReason)
{
    const auto times = [](const std::string &text, const std::string &part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + part.size())) {
            ++n;
        }
        return n;
    };
    const std::string location = Dagcyclus("drie_circuits_grond_95_graden.kln");
    const Outcome r = Cycle(location, "Circuit A1", "default");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find("draagt geen belasting"), std::string::npos) << r.err;
    EXPECT_EQ(times(r.err, "geen toelaatbare stroom"), 1u) << r.err;
    EXPECT_EQ(r.out, "") << "a refused daily cycle prints no series";
    for (const std::vector<std::string> &analysis :
         {std::vector<std::string>{"--step-load", "0:100:2"},
          std::vector<std::string>{"--emergency", "0:3"}}) {
        SCOPED_TRACE(analysis.front());
        const Outcome other = Rate({"--circuit", "Circuit A1", analysis[0], analysis[1], location});
        EXPECT_EQ(other.status, 1);
        EXPECT_EQ(times(other.err, "geen toelaatbare stroom"), 1u) << other.err;
    }
}

// The sample's outer circuit at 1500 A for two days: no steady state, and the conductor passes
// 500 K above the ambient temperature in the hour after the last one asked.
TEST_F(KelvoRateTest, AStepToACurrentWithoutSteadyStateSaysWhenItRunsAway)
{
    const Outcome r = Rate({"--circuit", "Circuit A1", "--step-load", "0:1500:48", ThreeCircuits});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.err.substr(0, r.err.find('\n')),
        "Bij 1500.0 A is er geen stationaire toestand: de geleider loopt weg en ligt na 37 uur "
        "meer dan 500 K boven de omgevingstemperatuur.");
    // Far above the rating the course is never cooler than the network at the permissible
    // current gives it, its ground weighed with the losses of the rating: that network runs away
    // sooner than the largest steady state grown.
    const Study st = ParseStudy(r.out);
    ASSERT_EQ(st.rows.size(), 37u);
    EXPECT_LT(Number(st.rows.back()[1]), 515.0);
    EXPECT_GT(Number(st.rows.back()[1]), 500.0);
}

TEST_F(KelvoRateTest, AStudyNeedsACableCircuitOfThatName)
{
    const std::string sample =
        std::string(KELVO_EXAMPLES_DIR) + "/buizenblok_warmtebron_meetpunt.kln";
    const Outcome none = Rate({"--circuit", "Niemand", "--emergency", "0:24", sample});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Geen circuit met de naam Niemand.\n");
    EXPECT_TRUE(none.out.empty());
    const Outcome source = Rate({"--circuit", "Stadsverwarming", "--daily-cycle", sample});
    EXPECT_EQ(source.status, 1);
    EXPECT_EQ(source.err, "Stadsverwarming: geen kabelcircuit; het verloop in de tijd wordt "
                          "alleen voor kabels berekend.\n");
    EXPECT_TRUE(source.out.empty());
}

} // namespace
} // namespace kelvo
