// kelvo-rate with several locations, folders, threads, and the JSON and CSV forms, run as a
// separate program.

#include "kelvorate_batch_util.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

using namespace ratetest;

// Each location's section is what a run of that location alone writes, its messages come after
// its name, and the files come in the order given whatever thread finishes first.
TEST_F(KelvoRateBatchTest, LocationsComeInTheOrderGivenEachAsItComesAlone)
{
    const std::string folder = (m_dir / "folder").string();
    Copy(Examples + "/circuit_in_lucht.kln", "folder/b.kln");
    Copy(Examples + "/drie_circuits_gewijzigd.kln", "folder/a.kln");
    const std::vector<std::string> given{
        Examples + "/drie_circuits_onderlinge_opwarming.kln", (m_dir / "bestaat_niet.kln").string(),
        Examples + "/enkel_circuit_in_grond.kln", Refused + "/negative_frequency.kln", folder};
    // The expected expansion of the arguments: the folder is replaced by its two files, a before
    // b, although b was copied there first, so the order cannot come from the order of creation.
    const std::vector<std::string> files{given[0], given[1],          given[2],
                                         given[3], folder + "/a.kln", folder + "/b.kln"};
    // Four threads share six files, so a later file may well finish before an earlier one.
    std::vector<std::string> args{"-j", "4"};
    args.insert(args.end(), given.begin(), given.end());
    const Outcome batch = Rate(args);
    EXPECT_EQ(batch.status, 1);

    std::string out;
    std::string err;
    // The expected text is put together from one run per file: a heading before each section, an
    // empty line between sections but not before the first, and the file's name before each
    // message. Files 1 (missing) and 3 (refused) exit with 1, and these two make the whole batch
    // exit with 1 while the other four still give their results.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Outcome alone = Rate({files[i]});
        out += (i > 0 ? "\n" : "") + ("==> " + files[i] + " <==\n") + alone.out;
        for (const std::string &line : Lines(alone.err)) {
            err += files[i] + ": " + line + "\n";
        }
        EXPECT_EQ(alone.status, i == 1 || i == 3 ? 1 : 0) << files[i];
    }
    EXPECT_EQ(batch.out, out);
    EXPECT_EQ(batch.err, err);
}

TEST_F(KelvoRateBatchTest, AFolderGivesTheLocationFilesInItSortedByName)
{
    // Only two of these five copies count: a.KLN shows that the extension may be in capitals,
    // while the hidden file, the file in a sub-folder and the one with another extension must stay
    // out.
    Copy(Examples + "/enkel_circuit_in_grond.kln", "folder/b.kln");
    Copy(Examples + "/enkel_circuit_in_grond.kln", "folder/a.KLN");
    Copy(Examples + "/enkel_circuit_in_grond.kln", "folder/.verborgen.kln");
    Copy(Examples + "/enkel_circuit_in_grond.kln", "folder/sub/c.kln");
    Copy(Examples + "/circuits_overzicht.kmc", "folder/d.kmc");
    fs::create_directories(m_dir / "leeg");
    const std::string folder = (m_dir / "folder").string();
    const std::string empty = (m_dir / "leeg").string();
    const Outcome r = Rate({"--format", "json", folder, empty});
    // The empty folder alone is enough for status 1; b.kln in the other folder still has code 0 of
    // its own.
    EXPECT_EQ(r.status, 1) << r.err;
    JsonValue doc;
    ASSERT_TRUE(ParseJson(r.out, doc)) << r.out;
    const JsonValue &files = *Member(doc, "files");
    // Two location files and one entry for the empty folder itself, which thus gets a place in the
    // output instead of vanishing. This must be an ASSERT, since the elements are indexed below.
    ASSERT_EQ(files.Elements.size(), 3u) << r.out;
    EXPECT_EQ(Member(files.Elements[0], "file")->Text, folder + "/a.KLN");
    EXPECT_EQ(Member(files.Elements[1], "file")->Text, folder + "/b.kln");
    EXPECT_EQ(NumberOf(files.Elements[1], "code"), 0.0);
    const JsonValue &none = files.Elements[2];
    EXPECT_EQ(Member(none, "file")->Text, empty);
    EXPECT_EQ(NumberOf(none, "code"), 1.0);
    ASSERT_EQ(Member(none, "messages")->Elements.size(), 1u);
    EXPECT_EQ(Member(none, "messages")->Elements[0].Text,
              "Geen locatiebestanden (.kln) in " + empty + ".");
    // The same message as in the JSON, but with the location's name and a colon before it; so the
    // folder appears twice in the line.
    EXPECT_EQ(r.err, empty + ": Geen locatiebestanden (.kln) in " + empty + ".\n");
}

// Every thread count gives the same output as one thread (also run under the thread sanitizer).
TEST_F(KelvoRateBatchTest, ParallelGivesWhatSerialGives)
{
    // Three rounds of seven locations, 21 in all: 3 and 8 threads have to take several locations
    // each, and 64 leaves threads without work.
    const std::string folder = ManyLocations(3);
    for (const char *format : {"tsv", "json"}) {
        const Outcome serial = Rate({"-j", "1", "--format", format, folder});
        EXPECT_EQ(serial.status, 1) << serial.err; // the refused locations
        // Proof that the serial run holds real results; two outputs that were both empty would
        // also be equal.
        EXPECT_NE(serial.out.find("Circuit A3"), std::string::npos);
        // More threads than locations too.
        for (const char *jobs : {"3", "8", "64"}) {
            const Outcome parallel =
                Rate({std::string("--jobs=") + jobs, "--format", format, folder});
            EXPECT_EQ(parallel.status, serial.status) << format << " " << jobs;
            EXPECT_EQ(parallel.out, serial.out) << format << " " << jobs;
            EXPECT_EQ(parallel.err, serial.err) << format << " " << jobs;
        }
    }
    // The other calculation, with the thread count attached to the short option; -j 1, --jobs= and
    // -j4 are thus each read at least once in this test.
    const Outcome maxCurrent = Rate({"-j4", "--max-current", folder});
    EXPECT_EQ(maxCurrent.out, Rate({"-j1", "--max-current", folder}).out);
}

// A run that transfers nothing does not load the network library (with its TLS, Kerberos and
// LDAP libraries some 30 in all), whose loading took half the start of every run; the loader
// names every library it loads when LD_DEBUG asks it to.
TEST_F(KelvoRateBatchTest, ARunThatTransfersNothingLoadsNoNetworkLibrary)
{
    // The loader writes its LD_DEBUG report to standard error, so r.err holds the names of the
    // libraries loaded, at the start or later while running.
    const Outcome r =
        Rate({"--format", "json", Examples + "/enkel_circuit_in_grond.kln"}, {"LD_DEBUG=files"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Without this check the next one would also pass when the loader reported nothing at all.
    EXPECT_NE(r.err.find("libzip"), std::string::npos) << r.err; // the loader did report
    EXPECT_EQ(r.err.find("libcurl"), std::string::npos) << r.err;
}

// One JSON document that python3 -m json.tool and jq read, written with "." also under a locale
// whose decimal separator is a comma, its numbers those of the table, names escaped.
TEST_F(KelvoRateBatchTest, JsonIsOneValidDocumentWithTheNumbersOfTheTable)
{
    // A locale that cannot be found leaves a program in the "C" locale with its decimal point, and
    // the checks below would then pass without a comma ever being in play. Hence the stop here.
    const fs::path dutchLocale = fs::path(KELVO_TEST_LOCALES) / "nl_NL.UTF-8" / "LC_NUMERIC";
    ASSERT_TRUE(fs::exists(dutchLocale)) << "the test locale " << dutchLocale << " was not built";
    // The quote, the backslash and the tab must be escaped in a JSON string, the comma must not
    // upset anything. This file comes fourth, so it is files[3] below.
    const std::string tricky = Renamed("Kabel \"Noord\", 1\\2\tB", "lastig.kln");
    const std::vector<std::string> files{Examples + "/buizenblok_warmtebron_meetpunt.kln",
                                         Examples + "/drie_circuits_onderlinge_opwarming.kln",
                                         (m_dir / "bestaat_niet.kln").string(), tricky};
    std::vector<std::string> args{"--format", "json"};
    args.insert(args.end(), files.begin(), files.end());
    // LOCPATH makes the C library look for nl_NL.UTF-8 in the test's own folder, so the machine
    // need not have it installed. LC_ALL goes before LANG and any single LC_ variable.
    const Outcome r = Rate(args, {"LC_ALL=nl_NL.UTF-8", "LANG=nl_NL.UTF-8",
                                  std::string("LOCPATH=") + KELVO_TEST_LOCALES,
                                  "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string json = (m_dir / "out.json").string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // two tools open the file.
    std::ofstream(json, std::ios::binary) << r.out;
    const Outcome tool = RunDriver("/usr/bin/env", {"python3", "-m", "json.tool", json}, {});
    EXPECT_EQ(tool.status, 0) << tool.err;
    // With -r jq writes the string itself, its escapes undone, and a line end after it; the name
    // must come back exactly as it was given to Renamed.
    const Outcome jq =
        RunDriver("/usr/bin/env", {"jq", "-r", ".files[3].circuits[0].name", json}, {});
    EXPECT_EQ(jq.status, 0) << jq.err;
    EXPECT_EQ(jq.out, "Kabel \"Noord\", 1\\2\tB\n");

    JsonValue doc;
    ASSERT_TRUE(ParseJson(r.out, doc)) << r.out;
    EXPECT_EQ(Member(doc, "program")->Text, "kelvo-rate");
    EXPECT_EQ(Member(doc, "formatVersion")->Text, "1");
    EXPECT_EQ(Member(doc, "calculation")->Text, "temperatures");
    const JsonValue &results = *Member(doc, "files");
    ASSERT_EQ(results.Elements.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const JsonValue &file = results.Elements[i];
        EXPECT_EQ(Member(file, "file")->Text, files[i]);
        // The reference is a separate run of this file in the tab-separated form, without the
        // Dutch locale.
        const Outcome alone = Rate({files[i]});
        // NumberOf gives NaN for a member that is missing or no number, and NaN equals nothing, so
        // each comparison with it also checks that the number is there.
        EXPECT_EQ(NumberOf(file, "code"), alone.status);
        EXPECT_EQ(Member(file, "messages")->Elements.size(), Lines(alone.err).size());
        // The table of the file alone: its rows by number.
        const auto rows = Lines(alone.out);
        const JsonValue &circuits = *Member(file, "circuits");
        // The table has a header and one row per circuit, so three circuits make four lines. A
        // location that was not read has no header either: no circuits and no lines.
        ASSERT_EQ(circuits.Elements.size() + (rows.empty() ? 0 : 1), rows.size()) << files[i];
        for (std::size_t k = 0; k < circuits.Elements.size(); ++k) {
            const JsonValue &c = circuits.Elements[k];
            std::vector<std::string> fields;
            std::string field;
            // The tab added at the end closes the last field, which otherwise would not be stored.
            // Empty fields are kept, so the column numbers used below stay right.
            for (const char ch : rows[k + 1] + "\t") {
                if (ch == '\t') {
                    fields.push_back(field);
                    field.clear();
                } else {
                    field += ch;
                }
            }
            // The renamed circuit has a tab in its name, so this also demands that the table does
            // not write that tab as it is: the row would then split into 26 fields.
            ASSERT_EQ(fields.size(), 25u);
            EXPECT_EQ(NumberOf(c, "number"), std::strtod(fields[0].c_str(), nullptr));
            const std::string kind = Member(c, "kind")->Text;
            // A heat source or measuring point has no current (the table keeps the solver's 0).
            if (kind == "cable") {
                // Both texts are turned into doubles and compared exactly, without a tolerance:
                // the JSON may not round differently from the table.
                EXPECT_EQ(NumberOf(c, "current"), std::strtod(fields[2].c_str(), nullptr));
            } else {
                EXPECT_EQ(Member(c, "current")->Type, JsonValue::Kind::Null) << kind;
            }
            EXPECT_EQ(NumberOf(c, "code"), std::strtod(fields[24].c_str(), nullptr));
            const JsonValue &cables = *Member(c, "cables");
            if (kind == "cable") {
                EXPECT_EQ(NumberOf(c, "conductorTemperature"),
                          std::strtod(fields[3].c_str(), nullptr));
                ASSERT_EQ(cables.Elements.size(), 3u); // single-core cables in the samples
                // The table puts the three cables side by side: temperatures in columns 4 to 6,
                // losses in 11 to 13, T4 in 20 to 22. For the third cable, n = 2, these are
                // columns 6, 13 and 22.
                for (std::size_t n = 0; n < 3; ++n) {
                    EXPECT_EQ(NumberOf(cables.Elements[n], "conductorTemperature"),
                              std::strtod(fields[4 + n].c_str(), nullptr));
                    EXPECT_EQ(NumberOf(cables.Elements[n], "losses"),
                              std::strtod(fields[11 + n].c_str(), nullptr));
                    EXPECT_EQ(NumberOf(cables.Elements[n], "T4"),
                              std::strtod(fields[20 + n].c_str(), nullptr));
                }
                EXPECT_EQ(NumberOf(c, "T1"), std::strtod(fields[17].c_str(), nullptr));
                EXPECT_EQ(NumberOf(c, "acResistance"), std::strtod(fields[23].c_str(), nullptr));
                // The member must be present with the value null, not left out: a reader finds the
                // same name for each kind of circuit.
                EXPECT_EQ(Member(c, "temperature")->Type, JsonValue::Kind::Null);
            } else {
                EXPECT_TRUE(kind == "heatSource" || kind == "measuringPoint") << kind;
                EXPECT_TRUE(cables.Elements.empty());
                // A comparison with NaN is false, so a temperature that is missing or null fails
                // here too.
                EXPECT_GT(NumberOf(c, "temperature"), 15.0);
            }
        }
    }
}

// One analysis for the parameterised test: how to ask for it and how wide its output is.
struct Analysis {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *label;
    std::vector<std::string> args;
    // The number of values in the summary, which is one line of the table, one object in JSON, and
    // columns repeated on each row of the CSV.
    std::size_t summary;
    // The number of values in one row of the series.
    std::size_t columns;
};

// GoogleTest finds this function by the type of its argument, so it must stay in the namespace of
// Analysis; without it a failure would show the bytes of the struct.
void PrintTo(const Analysis &c, std::ostream *out)
{
    *out << c.label;
}

// WithParamInterface and not TestWithParam, because the fixture already brings the GoogleTest base
// class and a second one would make it ambiguous.
class KelvoRateAnalysisJsonTest : public KelvoRateBatchTest,
                                  public ::testing::WithParamInterface<Analysis> {};

// The series of an analysis in JSON and CSV hold the numbers of its tab-separated table.
TEST_P(KelvoRateAnalysisJsonTest, HoldsTheNumbersOfTheTable)
{
    const std::string sample = Examples + "/enkel_circuit_in_grond.kln";
    std::vector<std::string> args{"--circuit", "Voeding wijk Noord"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<std::string> withSample = args;
    withSample.push_back(sample);
    const Outcome table = Rate(withSample);
    ASSERT_EQ(table.status, 0) << table.err;
    // Put at the front so that the format's name is element 1, which is replaced by "csv" below
    // for the third run.
    withSample.insert(withSample.begin(), {"--format", "json"});
    const Outcome json = Rate(withSample);
    ASSERT_EQ(json.status, 0) << json.err;
    withSample[1] = "csv";
    const Outcome csv = Rate(withSample);
    ASSERT_EQ(csv.status, 0) << csv.err;

    const auto lines = Lines(table.out);
    // Index 1 holds the summary's values and the series starts at index 4. At least one row is
    // needed: with fewer lines the unsigned lines.size() - 4 below would wrap to a huge number.
    ASSERT_GT(lines.size(), 4u);
    auto fields = [](const std::string &line) {
        std::vector<std::string> out;
        std::string field;
        for (const char c : line + "\t") {
            if (c == '\t') {
                out.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        return out;
    };
    const auto summaryValues = fields(lines[1]);
    ASSERT_EQ(summaryValues.size(), GetParam().summary);

    JsonValue doc;
    ASSERT_TRUE(ParseJson(json.out, doc)) << json.out;
    EXPECT_EQ(Member(doc, "circuit")->Text, "Voeding wijk Noord");
    const JsonValue &file = Member(doc, "files")->Elements.at(0);
    const JsonValue &summary = *Member(file, "summary");
    ASSERT_EQ(summary.Members.size(), GetParam().summary);
    // Compared by position, so the order of the members in the JSON must be that of the table's
    // columns.
    for (std::size_t i = 0; i < summaryValues.size(); ++i) {
        EXPECT_EQ(std::strtod(summary.Members[i].Value.Text.c_str(), nullptr),
                  std::strtod(summaryValues[i].c_str(), nullptr))
            << summary.Members[i].Name;
    }
    const JsonValue &hours = *Member(file, "hours");
    const auto csvRows = CsvRows(csv.out);
    // With 28 lines in the table there are 24 elements here and 25 rows in the CSV, which has one
    // header.
    ASSERT_EQ(hours.Elements.size(), lines.size() - 4);
    ASSERT_EQ(csvRows.size(), hours.Elements.size() + 1);
    // The summary's columns stand between the five fixed ones and the series. For step_load the
    // series starts at 5 + 2 = 7 and a row is 12 wide; for daily_cycle it starts at 5 + 5 = 10 and
    // a row is 17 wide.
    const std::size_t csvFirst = 5 + GetParam().summary; // file, code, messages, kind, circuit
    for (std::size_t row = 0; row < hours.Elements.size(); ++row) {
        const auto values = fields(lines[row + 4]);
        const JsonValue &hour = hours.Elements[row];
        ASSERT_EQ(hour.Members.size(), GetParam().columns);
        ASSERT_EQ(values.size(), GetParam().columns);
        ASSERT_EQ(csvRows[row + 1].size(), csvFirst + GetParam().columns);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double expected = std::strtod(values[i].c_str(), nullptr);
            EXPECT_EQ(std::strtod(hour.Members[i].Value.Text.c_str(), nullptr), expected);
            EXPECT_EQ(std::strtod(csvRows[row + 1][csvFirst + i].c_str(), nullptr), expected);
            // The CSV's header uses the member names of the JSON, so a column renamed in one form
            // must be renamed in the other.
            EXPECT_EQ(csvRows[0][csvFirst + i], hour.Members[i].Name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KelvoRateAnalysisJsonTest,
    ::testing::Values(Analysis{"step_load", {"--step-load", "200:350:24"}, 2, 5},
                      Analysis{"emergency", {"--emergency", "200:24"}, 2, 3},
                      Analysis{"daily_cycle", {"--daily-cycle"}, 5, 7}),
    [](const auto &info) { return std::string(info.param.label); });

// One header row, one row per cable (a heat source or measuring point: one row without a
// cable, a location not read: one row without a circuit), every row as wide as the header.
TEST_F(KelvoRateBatchTest, CsvHasARowPerCableUnderOneHeader)
{
    // The comma and the quotes force the writer to quote this field and double the quotes in it;
    // CsvRows undoes that.
    const std::string tricky = Renamed("Kabel \"Noord\", 1", "lastig.kln");
    const std::string missing = (m_dir / "bestaat_niet.kln").string();
    const Outcome r = Rate({"--format=csv", "--max-current",
                            Examples + "/buizenblok_warmtebron_meetpunt.kln", missing, tricky});
    EXPECT_EQ(r.status, 1) << r.err;
    const auto rows = CsvRows(r.out);
    // The header, the duct bank's six cables (rows 1 to 6), its heat source (7) and measuring
    // point (8), the missing file (9) and the three cables of the renamed circuit (10 to 12): 13
    // rows. The row numbers below follow from this.
    ASSERT_EQ(rows.size(), 1u + 6 + 1 + 1 + 1 + 3) << r.out;
    const auto &header = rows[0];
    ASSERT_EQ(header.size(), 30u);
    // Columns are looked up by their name in the header, so the checks do not depend on the order
    // of the columns.
    std::map<std::string, std::size_t> column;
    for (std::size_t i = 0; i < header.size(); ++i) {
        column[header[i]] = i;
    }
    for (const auto &row : rows) {
        ASSERT_EQ(row.size(), header.size());
    }
    EXPECT_EQ(rows[1][column["calculation"]], "max-current");
    EXPECT_EQ(rows[1][column["kind"]], "cable");
    EXPECT_EQ(rows[3][column["cable"]], "3");
    EXPECT_EQ(rows[7][column["kind"]], "heatSource");
    EXPECT_EQ(rows[7][column["cable"]], "");
    EXPECT_EQ(rows[8][column["kind"]], "measuringPoint");
    EXPECT_EQ(rows[9][column["file"]], missing);
    EXPECT_EQ(rows[9][column["fileCode"]], "1");
    // Two messages share one field with a line end between them. The field is quoted, so the line
    // end does not start a new row.
    EXPECT_EQ(rows[9][column["fileMessages"]],
              "Fout bij openen " + missing + ".\nHet locatiebestand bestaat niet.");
    EXPECT_EQ(rows[9][column["name"]], "");
    // What belongs to the circuit or the file is repeated on the row of each of its cables, so a
    // row can be read without the others.
    for (std::size_t i = 10; i < 13; ++i) {
        EXPECT_EQ(rows[i][column["name"]], "Kabel \"Noord\", 1");
        EXPECT_EQ(rows[i][column["fileCode"]], "0");
        EXPECT_GT(std::strtod(rows[i][column["current"]].c_str(), nullptr), 100.0);
        EXPECT_EQ(rows[i][column["armourTemperature"]], ""); // no armour
    }
}

// Runs kelvo-rate with its standard error on a terminal (a pseudo-terminal of the test's own);
// what the terminal showed.
std::string RunOnATerminal(const std::vector<std::string> &args, const fs::path &dir)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // program itself.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    // The other end can be opened only after grantpt and unlockpt. ADD_FAILURE is used because the
    // fatal checks need a function that returns nothing.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return {};
    }
    // Copied into a string at once, since ptsname returns a buffer that a later call may
    // overwrite.
    const std::string slaveName = ptsname(master);
    // Standard output goes to a file in the given folder, so what is read from the terminal is
    // standard error alone.
    const pid_t pid =
        testutil::StartProcess(KELVO_RATE_EXE, args, {}, {}, {dir / "stdout.txt", slaveName, true});
    if (pid < 0) {
        close(master);
        return {};
    }
    std::string shown;
    char buffer[4096];
    // Reads while the program runs, because a terminal's buffer is small and a program that fills
    // it would wait forever. The exit is looked at only when a turn brought no bytes, after at
    // most 200 ms of waiting.
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 200) > 0) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                shown.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
        }
        int status = 0;
        // WNOHANG returns 0 at once while the program still runs, and the loop goes on reading.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // What is left in the terminal's buffer.
            while (poll(&p, 1, 0) > 0) {
                const ssize_t n = read(master, buffer, sizeof buffer);
                // Once the program has closed its end, poll keeps reporting the hang-up, so it is
                // the failing read that ends this loop.
                if (n <= 0) {
                    break;
                }
                shown.append(buffer, static_cast<std::size_t>(n));
            }
            break;
        }
    }
    // Only after the last read: what the terminal still holds is lost when this end is closed.
    close(master);
    return shown;
}

TEST_F(KelvoRateBatchTest, ShowsProgressOnlyOnATerminalAndForMoreThanAFewLocations)
{
    const std::string folder = ManyLocations(1); // 7 locations
    const std::string shown = RunOnATerminal({"-j", "1", "--format", "json", folder}, m_dir);
    // The carriage return goes back to the start of the line and the escape sequence clears from
    // the cursor to its end, so a shorter text leaves nothing of a longer one behind.
    EXPECT_NE(shown.find("\rBerekend: 1 van 7 locaties\033[K"), std::string::npos) << shown;
    // The line is cleared at the end, and the messages of a refused location start on a line
    // of their own.
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K") << shown;
    // The 0_ is the round number ManyLocations puts before each copy's name. The message must
    // follow the clearing directly, with no progress text left before it.
    EXPECT_NE(shown.find("\r\033[K" + folder + "/0_drying_isotherm_above_maximum.kln: "),
              std::string::npos)
        << shown;

    // Also on a terminal, so it is the number of locations, two, that keeps the progress away
    // here.
    const std::string few = RunOnATerminal(
        {Examples + "/enkel_circuit_in_grond.kln", Examples + "/circuit_in_lucht.kln"}, m_dir);
    EXPECT_EQ(few.find("Berekend"), std::string::npos) << few;
    // The same seven locations as above, now with standard error captured instead of on a
    // terminal: here the number cannot be the reason that nothing is shown.
    const Outcome notATerminal = Rate({"-j", "1", folder});
    EXPECT_EQ(notATerminal.err.find("Berekend"), std::string::npos) << notATerminal.err;
}

} // namespace
} // namespace kelvo
