// What kelvo-rate writes, run as a separate program: output that is lost is an error with a
// status of its own, a folder is never taken where one location belongs, what was not computed
// is no number, nothing of a file reaches the terminal as a control character, and the
// conventions of a filter (--, - for standard input, -o, -q, the locale's language).

#include "kelvorate_batch_util.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace ratetest;

class KelvoRateOutputTest : public KelvoRateBatchTest {
protected:
    // How often the text is in the other.
    static std::size_t Count(const std::string &text, const std::string &part)
    {
        std::size_t n = 0;
        for (std::size_t i = text.find(part); i != std::string::npos; i = text.find(part, i + 1)) {
            ++n;
        }
        return n;
    }
};

// ---------------------------------------------------------------------------------------------
// Output that is lost

// A full device, a file that may grow no further (a full file system as a program meets it:
// its write fails part way) and a pipe closed early with SIGPIPE ignored: in every format the
// first failed write ends the run with one message that names where it went, and status 3.
TEST_F(KelvoRateOutputTest, LostOutputIsAnErrorWithAStatusOfItsOwn)
{
    const std::string many = ManyLocations(40);
    for (const char *format : {"tsv", "json", "csv"}) {
        const std::vector<std::string> args{"--format", format, "-j", "4", many};
        const Outcome full = Shell("exec \"$0\" \"$@\" > /dev/full", args);
        EXPECT_EQ(full.status, 3) << format << full.err;
        EXPECT_EQ(Count(full.err, "Fout bij schrijven"), 1u) << full.err;
        EXPECT_NE(full.err.find(
                      "Fout bij schrijven naar de standaarduitvoer: No space left on device.\n"),
                  std::string::npos)
            << full.err;

        std::vector<std::string> toFile{"-o", "/dev/full"};
        toFile.insert(toFile.end(), args.begin(), args.end());
        const Outcome file = Rate(toFile);
        EXPECT_EQ(file.status, 3) << format;
        EXPECT_NE(file.err.find("Fout bij schrijven naar /dev/full: No space left on device.\n"),
                  std::string::npos)
            << file.err;

        // The file of -o is written beside its name and put in place whole: the failed run
        // leaves the earlier file as it was, and no cut-off output nor a temporary file.
        const fs::path limited = m_dir / "limited.out";
        std::ofstream(limited) << "earlier\n";
        std::vector<std::string> toLimited{"-o", limited.string()};
        toLimited.insert(toLimited.end(), args.begin(), args.end());
        const Outcome grown = Shell("trap '' XFSZ; ulimit -f 16; exec \"$0\" \"$@\"", toLimited);
        EXPECT_EQ(grown.status, 3) << format << grown.err;
        EXPECT_NE(
            grown.err.find("Fout bij schrijven naar " + limited.string() + ": File too large.\n"),
            std::string::npos)
            << grown.err;
        std::ifstream kept(limited);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "earlier\n") << format;
        for (const auto &entry : fs::directory_iterator(m_dir)) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".kelvo-")) << entry.path();
        }

        const Outcome pipe = Shell(
            "trap '' PIPE; \"$0\" \"$@\" | head -c 1 > /dev/null; exit ${PIPESTATUS[0]}", args);
        EXPECT_EQ(pipe.status, 3) << format << pipe.err;
        EXPECT_NE(pipe.err.find("Fout bij schrijven naar de standaarduitvoer: Broken pipe.\n"),
                  std::string::npos)
            << pipe.err;
    }
    // One location, and the help.
    EXPECT_EQ(Shell("exec \"$0\" \"$@\" > /dev/full", {Sample}).status, 3);
    EXPECT_EQ(Shell("exec \"$0\" \"$@\" > /dev/full", {"--help"}).status, 3);
}

TEST_F(KelvoRateOutputTest, AnEmptyArgumentIsNoLocation)
{
    const Outcome r = Rate({"--format", "json", "", Sample, Sample});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).front(), "Leeg argument (argument 3).");
}

// A symbolic link named *.kln that leads nowhere is a location that cannot be read, reported as
// one; and a type library that was not read is recorded in the JSON document.
TEST_F(KelvoRateOutputTest, WhatCouldNotBeReadIsReported)
{
    const std::string a = Copy(Sample, "map/a.kln");
    fs::create_symlink(m_dir / "map" / "weg.kln", m_dir / "map" / "b.kln");
    const Outcome r = Rate({"--format", "json", (m_dir / "map").string()});
    EXPECT_EQ(r.status, 1);
    const std::string broken = (m_dir / "map" / "b.kln").string();
    EXPECT_NE(r.err.find(broken + ": Fout bij openen"), std::string::npos) << r.err;
    JsonValue doc;
    ASSERT_TRUE(ParseJson(r.out, doc));
    const JsonValue &files = *Member(doc, "files");
    ASSERT_EQ(files.Elements.size(), 2u);
    EXPECT_EQ(Member(files.Elements[1], "file")->Text, broken);
    EXPECT_EQ(NumberOf(files.Elements[1], "code"), 1.0);
    EXPECT_EQ(NumberOf(*Member(doc, "typeLibrary"), "code"), 0.0);

    const Outcome noTypes =
        Rate({"--types", (m_dir / "geen.xlsx").string(), "--format", "json", a});
    EXPECT_EQ(noTypes.status, 1);
    ASSERT_TRUE(ParseJson(noTypes.out, doc));
    const JsonValue &library = *Member(doc, "typeLibrary");
    EXPECT_EQ(NumberOf(library, "code"), 1.0);
    ASSERT_FALSE(Member(library, "messages")->Elements.empty());
    EXPECT_NE(noTypes.err.find(Member(library, "messages")->Elements.front().Text),
              std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// A folder where one location belongs

// The options that take one location refuse a folder of two (and two files) with status 2,
// before anything is written.
TEST_F(KelvoRateOutputTest, OneLocationOptionsRefuseAFolderOfSeveral)
{
    Copy(Sample, "twee/a.kln");
    Copy(DuctBank, "twee/b.kln");
    const std::string folder = (m_dir / "twee").string();
    const std::string out = (m_dir / "uit").string();
    for (const std::vector<std::string> &options : {std::vector<std::string>{"--save", out},
                                                    {"--heatmap", out},
                                                    {"--report", "text"},
                                                    {"--list-types"},
                                                    {"--compare", Sample}}) {
        std::vector<std::string> args = options;
        args.push_back(folder);
        const Outcome r = Rate(args);
        EXPECT_EQ(r.status, 2) << options[0] << r.err;
        EXPECT_EQ(r.out, "") << options[0];
        EXPECT_FALSE(fs::exists(out)) << options[0];
    }
    // A folder of one location is that location.
    Copy(Sample, "een/a.kln");
    const Outcome one = Rate({"--save", out, (m_dir / "een").string()});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_TRUE(fs::exists(out));
}

// ---------------------------------------------------------------------------------------------
// What was not computed

// Per kind of object, what was not computed or does not apply is null in JSON, empty in CSV
// and empty in the table too: without a calculation, and where a
// calculation gave no sound result (a permissible current refused beside a hot source).
TEST_F(KelvoRateOutputTest, WhatWasNotComputedIsNoNumber)
{
    JsonValue doc;
    const Outcome asRead = Rate({"--format", "json", "--no-calc", DuctBank});
    ASSERT_TRUE(ParseJson(asRead.out, doc));
    std::map<std::string, const JsonValue *> byKind;
    for (const JsonValue &c : Member(Member(doc, "files")->Elements[0], "circuits")->Elements) {
        byKind.emplace(Member(c, "kind")->Text, &c);
        EXPECT_EQ(Member(c, "code")->Type, JsonValue::Kind::Null);
        EXPECT_EQ(Member(c, "T1")->Type, JsonValue::Kind::Null);
    }
    const JsonValue &cable = *byKind.at("cable");
    EXPECT_EQ(NumberOf(cable, "current"), 300.0);
    EXPECT_EQ(NumberOf(cable, "permissibleConductorTemperature"), 90.0);
    for (const char *field :
         {"conductorTemperature", "sheathTemperature", "losses", "temperature"}) {
        EXPECT_EQ(Member(cable, field)->Type, JsonValue::Kind::Null) << field;
    }
    for (const JsonValue &c : Member(cable, "cables")->Elements) {
        EXPECT_EQ(Member(c, "conductorTemperature")->Type, JsonValue::Kind::Null);
        EXPECT_EQ(Member(c, "lambda1")->Type, JsonValue::Kind::Null);
    }
    // The heat source held at 70 degC has that temperature as read; its heat is computed.
    const JsonValue &source = *byKind.at("heatSource");
    EXPECT_EQ(NumberOf(source, "temperature"), 70.0);
    EXPECT_EQ(Member(source, "losses")->Type, JsonValue::Kind::Null);
    const JsonValue &point = *byKind.at("measuringPoint");
    for (const char *field :
         {"temperature", "current", "permissibleConductorTemperature", "losses", "acResistance"}) {
        EXPECT_EQ(Member(point, field)->Type, JsonValue::Kind::Null) << field;
    }
    for (const char *field : {"current", "permissibleConductorTemperature", "T3", "acResistance"}) {
        EXPECT_EQ(Member(source, field)->Type, JsonValue::Kind::Null) << field;
    }
    const auto table = Lines(Rate({"--no-calc", DuctBank}).out);
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[1], "1\tCircuit links\t300" + std::string(22, '\t'));

    const std::string hot = Refused + "/hot_source_beside_circuits.kln";
    const Outcome refused = Rate({"--format", "json", "--max-current", hot});
    EXPECT_EQ(refused.status, 1);
    ASSERT_TRUE(ParseJson(refused.out, doc));
    for (const JsonValue &c : Member(Member(doc, "files")->Elements[0], "circuits")->Elements) {
        EXPECT_EQ(NumberOf(c, "code"), 1.0);
        for (const char *field : {"current", "conductorTemperature", "temperature", "losses"}) {
            EXPECT_EQ(Member(c, field)->Type, JsonValue::Kind::Null) << field;
        }
    }
    const auto rows = CsvRows(Rate({"--format", "csv", "--max-current", hot}).out);
    ASSERT_GT(rows.size(), 1u);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r][8], "") << "current";    // current
        EXPECT_EQ(rows[r][11], "") << "conductor"; // conductorTemperature
        EXPECT_EQ(rows[r][7], "1");                // code
    }
    for (const std::string &row : Lines(Rate({"--max-current", hot}).out)) {
        if (row.rfind("Nr\t", 0) != 0) {
            EXPECT_EQ(row.find("-1"), std::string::npos) << row;
            EXPECT_NE(row.find(std::string(22, '\t') + "1"), std::string::npos) << row;
        }
    }
}

// A refused analysis prints no series: no table of zeros, no hours in JSON.
TEST_F(KelvoRateOutputTest, ARefusedAnalysisHasNoSeries)
{
    const std::string hot = Refused + "/laying_not_chosen.kln";
    const std::vector<std::string> analyses[] = {
        {"--step-load", "100:200:4"}, {"--emergency", "100:4"}, {"--daily-cycle"}};
    for (const auto &analysis : analyses) {
        std::vector<std::string> args{"--circuit", "Tracé"};
        args.insert(args.end(), analysis.begin(), analysis.end());
        args.push_back(hot);
        const Outcome table = Rate(args);
        EXPECT_EQ(table.status, 1) << analysis[0];
        EXPECT_EQ(table.out, "") << analysis[0];
        args.insert(args.begin(), {"--format", "json"});
        const Outcome json = Rate(args);
        JsonValue doc;
        std::string problem;
        ASSERT_TRUE(ParseJson(json.out, doc));
        const JsonValue &file = Member(doc, "files")->Elements[0];
        EXPECT_EQ(Member(file, "summary")->Type, JsonValue::Kind::Null) << analysis[0];
        EXPECT_TRUE(Member(file, "hours")->Elements.empty()) << analysis[0];
    }
}

// ---------------------------------------------------------------------------------------------
// What reaches the terminal and the CSV

// A file's control characters reach no terminal: the reader's message about a first line with
// escape sequences, and a circuit's name, show them as "?".
TEST_F(KelvoRateOutputTest, ControlCharactersOfAFileNeverReachTheTerminal)
{
    const fs::path hostile = m_dir / "vijandig.kln";
    std::ofstream(hostile, std::ios::binary) << "\x1b]0;pwned\x07\x1b[2J\nNETWORK\n";
    const Outcome r = Rate({hostile.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("?]0;pwned??[2J"), std::string::npos) << r.err;

    const std::string named = Renamed("\x1b[31mrood\xc2\x9b", "naam.kln");
    for (const char *format : {"tsv", "csv", "json"}) {
        const Outcome out = Rate({"--format", format, named});
        EXPECT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.out.find('\x1b'), std::string::npos) << format;
        EXPECT_EQ(out.out.find("\xc2\x9b"), std::string::npos) << format;
    }
}

// A field with a quotation mark and no comma is quoted; a file name that is no UTF-8 gets
// U+FFFD, as in JSON.
TEST_F(KelvoRateOutputTest, CsvQuotesQuotesAndReplacesBytesThatAreNoUtf8)
{
    const std::string quoted = Renamed("\"Noord\" kabel", "noord.kln");
    const Outcome r = Rate({"--format", "csv", quoted});
    EXPECT_NE(r.out.find(",\"\"\"Noord\"\" kabel\","), std::string::npos) << r.out;
    EXPECT_EQ(CsvRows(r.out)[1][5], "\"Noord\" kabel");

    const std::string odd = Copy(Sample, "oud\xff.kln");
    const Outcome bytes = Rate({"--format", "csv", odd});
    EXPECT_EQ(bytes.status, 0) << bytes.err;
    EXPECT_EQ(bytes.out.find('\xff'), std::string::npos);
    EXPECT_NE(bytes.out.find("oud\xef\xbf\xbd.kln"), std::string::npos) << bytes.out;
}

// With standard output and error in one place, each location's messages come after its
// heading.
TEST_F(KelvoRateOutputTest, MessagesComeAfterTheirHeading)
{
    const Outcome r = Shell("exec \"$0\" \"$@\" 2>&1", {Sample, "bestaat_niet.kln", Sample});
    EXPECT_EQ(r.status, 1);
    const auto lines = Lines(r.out);
    const auto heading = std::find(lines.begin(), lines.end(), "==> bestaat_niet.kln <==");
    ASSERT_NE(heading, lines.end()) << r.out;
    ASSERT_LT(heading + 2, lines.end());
    EXPECT_EQ(*(heading + 1), "bestaat_niet.kln: Fout bij openen bestaat_niet.kln.");
    EXPECT_EQ(*(heading + 2), "bestaat_niet.kln: Het locatiebestand bestaat niet.");
    EXPECT_EQ(lines.front(), "==> " + Sample + " <==");
}

// ---------------------------------------------------------------------------------------------
// The conventions of a filter

TEST_F(KelvoRateOutputTest, ReadsStandardInputAndEndsOptionsWithTwoDashes)
{
    const std::string expected = Rate({Sample}).out;
    ASSERT_FALSE(expected.empty());
    for (const char *name : {"-", "/dev/stdin"}) {
        const Outcome piped = Shell("cat \"$1\" | \"$0\" \"$2\"", {Sample, name});
        EXPECT_EQ(piped.status, 0) << name << piped.err;
        EXPECT_EQ(piped.out, expected) << name;
    }
    const std::string dashed = Copy(Sample, "-x.kln");
    const Outcome r = Rate({"--", "-x.kln"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);

    const fs::path out = m_dir / "uit.tsv";
    const Outcome toFile = Rate({"-o", out.string(), Sample});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(testutil::ReadWholeFile(out), expected);
    // The output never overwrites a location of the command.
    const Outcome over = Rate({"-o", dashed, dashed});
    EXPECT_EQ(over.status, 2);
}

// Standard input is read as a file is: what is no location (a stream of zero bytes, a first line
// that is no version) is refused from its first 64 KiB, however long it goes on; a location whose
// version line begins just before the end of those 64 KiB (after comment lines) is read as the
// same bytes in a file are.
TEST_F(KelvoRateOutputTest, StandardInputIsReadAsAFileIs)
{
    const Outcome zeros = Shell("exec \"$0\" - < /dev/zero", {});
    EXPECT_EQ(zeros.status, 1);
    EXPECT_NE(zeros.err.find("Geen locatie: een NUL-byte op positie 0 (geen tekst)."),
              std::string::npos)
        << zeros.err;
    const Outcome endless = Shell("{ echo GEEN LOCATIE; yes; } | \"$0\" -", {});
    EXPECT_EQ(endless.status, 1);
    EXPECT_NE(endless.err.find("Onjuiste locatieversie: GEEN"), std::string::npos) << endless.err;

    const std::string expected = Rate({Sample}).out;
    const std::string sample = testutil::ReadWholeFile(Sample);
    for (std::size_t before = 1; before <= 5; ++before) {
        SCOPED_TRACE(before);
        const std::size_t start = 65536 - before;
        std::string text(start % 80 == 1 ? "\n" : "*" + std::string(start % 80 - 2, '-') + "\n");
        while (text.size() < start) {
            text += "*" + std::string(78, '-') + "\n";
        }
        const std::string late = (m_dir / "laat.kln").string();
        std::ofstream(late, std::ios::binary) << text << sample;
        const Outcome fromFile = Rate({late});
        EXPECT_EQ(fromFile.status, 0) << fromFile.err;
        EXPECT_EQ(fromFile.out, expected);
        const Outcome piped = Shell("exec \"$0\" - < \"$1\"", {late});
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.out, expected);
    }
}

// -q leaves out the progress and the warnings, not the messages of what failed.
TEST_F(KelvoRateOutputTest, QuietKeepsOnlyWhatFailed)
{
    const std::string refused = Refused + "/negative_frequency.kln";
    const Outcome loud = Rate({refused});
    const Outcome quiet = Rate({"-q", refused});
    EXPECT_EQ(quiet.status, loud.status);
    EXPECT_EQ(quiet.out, loud.out);
    EXPECT_NE(loud.err.find("ingelezen zoals opgeslagen"), std::string::npos) << loud.err;
    EXPECT_EQ(quiet.err.find("ingelezen zoals opgeslagen"), std::string::npos) << quiet.err;
    EXPECT_NE(quiet.err.find("Geen geldige uitkomst"), std::string::npos) << quiet.err;
}

// Outside a Dutch locale the help and the messages are English, as the windows choose.
TEST_F(KelvoRateOutputTest, SpeaksTheLanguageOfTheLocale)
{
    for (const char *locale : {"LC_MESSAGES=en_GB.UTF-8", "LC_MESSAGES=C", "LC_ALL=de_DE.UTF-8"}) {
        const Outcome help = Rate({"--help"}, {locale});
        EXPECT_EQ(help.out.rfind("Usage: kelvo-rate [OPTION]...", 0), 0u) << locale << help.out;
        EXPECT_NE(help.out.find("Exit status: 0 done"), std::string::npos);
        const Outcome bad = Rate({"--frobnicate"}, {locale});
        EXPECT_EQ(Lines(bad.err).front(), "Unknown option: --frobnicate.");
        const Outcome missing = Rate({"weg.kln"}, {locale});
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.err.find("bestaat niet"), std::string::npos) << missing.err;
    }
    EXPECT_EQ(Rate({"--help"}, {"LANG=nl_BE.UTF-8", "LC_MESSAGES="}).out.rfind("Gebruik: ", 0), 0u);
}

// A number of threads from the environment that is none is said, not passed over.
TEST_F(KelvoRateOutputTest, ABadThreadCountInTheEnvironmentIsRefused)
{
    for (const char *threads : {"KELVO_THREADS=0", "KELVO_THREADS=2000", "KELVO_THREADS=veel"}) {
        const Outcome r = Rate({Sample}, {threads});
        EXPECT_EQ(r.status, 2) << threads;
        EXPECT_EQ(
            Lines(r.err).front().rfind("KELVO_THREADS is geen geheel getal van 1 tot 1024", 0), 0u)
            << r.err;
    }
    EXPECT_EQ(Rate({"-j", "2", Sample}, {"KELVO_THREADS=0"}).status, 0);
    EXPECT_EQ(Rate({Sample}, {"KELVO_THREADS=3"}).status, 0);
    EXPECT_EQ(Rate({Sample}, {"KELVO_THREADS="}).status, 0);
}

} // namespace
} // namespace kelvo
