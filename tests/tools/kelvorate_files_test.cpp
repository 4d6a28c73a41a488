// The files of a kelvo-rate command, run as a separate program: no output is one of the
// command's inputs or another of its outputs, under any name, and a clash is refused before
// anything is opened; a file is written whole or not at all; hostile locations are refused
// early; every column of a circuit without a result holds the mark of nothing computed.

#include "kelvorate_batch_util.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace ratetest;

class KelvoRateFilesTest : public KelvoRateBatchTest {
protected:
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto &entry : fs::recursive_directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name != "stdout.txt" && name != "stderr.txt") {
                files[fs::relative(entry.path(), m_dir).string()] = ReadWholeFile(entry.path());
            }
        }
        return files;
    }
};

// ---------------------------------------------------------------------------------------------
// An output that is one of the command's files

struct ClashCase {
    std::string Name;
    std::vector<std::string> Args; // "@x" is the file x of the test's folder
    std::string Said;              // both files named, in the message
};

class KelvoRateClashTest : public KelvoRateFilesTest,
                           public ::testing::WithParamInterface<ClashCase> {};

// Each way an output can meet a file the command reads or another it writes: refused with status
// 2 and both named, and not a byte of any file in the folder changed, none made.
TEST_P(KelvoRateClashTest, IsRefusedBeforeAnythingIsOpened)
{
    const ClashCase &cc = GetParam();
    Copy(Sample, "a.kln");
    Copy(Three, "b.kln");
    Write("lib.xlsx", "PK\3\4 a workbook");
    Write("prof.txt", "100\n80\n");
    fs::create_directories(m_dir / "sub");
    fs::create_directory_symlink(m_dir / "sub", m_dir / "link");
    fs::create_hard_link(m_dir / "a.kln", m_dir / "hard.kln");
    // A location and the backup a save of it keeps; locations that begin late: after 3,000 blank
    // lines (6,000 bytes), after a remark header of 4,560 bytes.
    Copy(Sample, "x.kln");
    Copy(Three, "x.~kln");
    const std::string location = ReadWholeFile(Sample);
    std::string blank;
    for (int i = 0; i < 3000; ++i) {
        blank += "\r\n";
    }
    Write("late.kln", blank + location);
    std::string header;
    while (header.size() < 4560) {
        header += "* " + std::string(74, '-') + "\n";
    }
    Write("header.kln", header + location);
    // Links that point to files not there yet: onto a save, an output, a backup, and a chain.
    Copy(Sample, "z.kln");
    for (const auto &[link, target] :
         std::vector<std::pair<std::string, std::string>>{{"ms.tsv", "s.kln"},
                                                          {"bl", "z.~kln"},
                                                          {"l.tsv", "t.tsv"},
                                                          {"dl", "r.txt"},
                                                          {"rd.docx", "s.kln"},
                                                          {"ab", "a.~kln"},
                                                          {"c1", "s.kln"},
                                                          {"c2", "c1"}}) {
        fs::create_symlink(target, m_dir / link);
    }
    const auto before = Snapshot();

    std::vector<std::string> args;
    for (const std::string &arg : cc.Args) {
        args.push_back(arg.starts_with("@") ? Path(arg.substr(1)) : arg);
    }
    const Outcome r = Rate(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(cc.Said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KelvoRateClashTest,
    ::testing::Values(
        ClashCase{"HeatmapOverItsLocation", {"--heatmap", "@a.kln", "@a.kln"}, "--heatmap"},
        ClashCase{"HeatmapOverAnotherLocation", {"--heatmap", "@b.kln", "@a.kln"}, "b.kln"},
        ClashCase{"HeatmapOverAHardLink", {"--heatmap", "@hard.kln", "@a.kln"}, "hard.kln"},
        ClashCase{"WorkbookOverTheLocation",
                  {"--difference-workbook", "@a.kln", "--compare", "@b.kln", "@a.kln"},
                  "--difference-workbook"},
        ClashCase{"WorkbookOverTheOther",
                  {"--difference-workbook", "@b.kln", "--compare", "@b.kln", "@a.kln"},
                  "--compare"},
        ClashCase{"SaveOverTheLocation", {"--save", "@a.kln", "@a.kln"}, "--save"},
        ClashCase{"SaveThenHeatmapInOneFile",
                  {"--save", "@new.kln", "--heatmap", "@new.kln", "@a.kln"},
                  "--heatmap"},
        ClashCase{
            "OutputOverTheTypes", {"-o", "@lib.xlsx", "--types", "@lib.xlsx", "@a.kln"}, "--types"},
        ClashCase{"OutputOverTheProfile",
                  {"-o", "@prof.txt", "--circuit", "X", "--daily-cycle", "@prof.txt", "@a.kln"},
                  "--daily-cycle"},
        ClashCase{"OutputAndHeatmapNotYetThere",
                  {"-o", "@map.tsv", "--heatmap", "@map.tsv", "@a.kln"},
                  "map.tsv"},
        ClashCase{"OutputAndSaveByAnotherPath",
                  {"-o", "@sub/x.kln", "--save", "@link/x.kln", "@a.kln"},
                  "x.kln"},
        ClashCase{"OutputAndSaveThroughDotDot",
                  {"-o", "@sub/../y.kln", "--save", "@y.kln", "@a.kln"},
                  "y.kln"},
        ClashCase{"OutputOverALocationNotRead", {"-o", "@b.kln", "@a.kln"}, "b.kln"},
        ClashCase{"TheBackupOfSaveOverTheLocation",
                  {"--save", "@x.kln", "@x.~kln"},
                  "De reservekopie van de uitvoer zou een bestand overschrijven dat de opdracht "
                  "leest: --save "},
        ClashCase{"OutputOverTheBackupOfSave",
                  {"--save", "@x.kln", "-o", "@x.~kln", "@a.kln"},
                  "De uitvoer is de reservekopie van een andere uitvoer: -o "},
        ClashCase{"HeatmapOverTheBackupOfSave",
                  {"--heatmap", "@x.~kln", "--save", "@x.kln", "@b.kln"},
                  "De uitvoer is de reservekopie van een andere uitvoer: --heatmap "},
        // The backup a save of a location keeps is its only earlier copy: no output of a
        // command that reads the location writes there, also where it is not there yet.
        ClashCase{"SaveOverTheBackupOfItsLocation",
                  {"--save", "@x.~kln", "@x.kln"},
                  "De uitvoer is de reservekopie van een bestand dat de opdracht leest: --save "},
        ClashCase{"OutputOverTheBackupOfTheLocationByAnotherPath",
                  {"-o", "@sub/../x.~kln", "@x.kln"},
                  "De uitvoer is de reservekopie van een bestand dat de opdracht leest: -o "},
        ClashCase{"WorkbookOverTheBackupOfTheOtherNotYetThere",
                  {"--difference-workbook", "@b.~kln", "--compare", "@b.kln", "@a.kln"},
                  "De uitvoer is de reservekopie van een bestand dat de opdracht leest: "
                  "--difference-workbook "},
        ClashCase{"HeatmapOverALocationAfterBlankLines",
                  {"--heatmap", "@late.kln", "@b.kln"},
                  "late.kln: een locatie"},
        ClashCase{"OutputOverALocationAfterALongHeader",
                  {"-o", "@header.kln", "@b.kln"},
                  "header.kln: een locatie"},
        // A link whose target is not there yet is followed as the save will follow it.
        ClashCase{"HeatmapThroughADanglingLinkOntoTheSave",
                  {"--save", "@s.kln", "--heatmap", "@ms.tsv", "@a.kln"},
                  "Twee uitvoeren in één bestand: --save "},
        ClashCase{"OutputThroughADanglingLinkOntoTheBackupOfSave",
                  {"--no-calc", "--save", "@z.kln", "-o", "@bl", "@a.kln"},
                  "De uitvoer is de reservekopie van een andere uitvoer: -o "},
        ClashCase{"HeatmapThroughADanglingLinkOntoTheOutput",
                  {"-o", "@t.tsv", "--heatmap", "@l.tsv", "@a.kln"},
                  "Twee uitvoeren in één bestand: -o "},
        ClashCase{"WorkbookThroughADanglingLinkOntoTheOutput",
                  {"-o", "@r.txt", "--difference-workbook", "@dl", "--compare", "@b.kln", "@a.kln"},
                  "Twee uitvoeren in één bestand: -o "},
        ClashCase{"ReportThroughADanglingLinkOntoTheSave",
                  {"--report", "docx", "-o", "@rd.docx", "--save", "@s.kln", "@a.kln"},
                  "Twee uitvoeren in één bestand: -o "},
        ClashCase{"OutputThroughADanglingLinkOntoTheBackupOfTheLocation",
                  {"-o", "@ab", "@a.kln"},
                  "De uitvoer is de reservekopie van een bestand dat de opdracht leest: -o "},
        ClashCase{"OutputThroughAChainOfDanglingLinks",
                  {"--save", "@s.kln", "-o", "@c2", "@a.kln"},
                  "Twee uitvoeren in één bestand: -o "}),
    [](const ::testing::TestParamInfo<ClashCase> &info) { return info.param.Name; });

// Standard input ("-") redirected from a file is that file read: no output writes over it, as
// none writes over a location named; the file keeps every byte (a JSON document the run could
// not read as a location was emptied before).
TEST_F(KelvoRateFilesTest, AnOutputOverTheFileOnStandardInputIsRefused)
{
    Copy(Sample, "a.kln");
    Copy(Three, "b.kln");
    Write("r.json", "{\"earlier\": 1}\n");
    struct Case {
        std::string Input; // the file standard input is redirected from
        std::vector<std::string> Args;
        std::string Said;
    };
    const std::vector<Case> cases = {
        {"r.json", {"--format", "json", "-o", Path("r.json"), "-"}, "-o "},
        {"a.kln", {"--save", Path("a.kln"), "-"}, "--save "},
        {"a.kln",
         {"--difference-workbook", Path("a.kln"), "--compare", "-", Path("b.kln")},
         "--difference-workbook "},
    };
    const auto before = Snapshot();
    for (const Case &c : cases) {
        const Outcome r = Shell("exec \"$0\" \"$@\" < " + Path(c.Input), c.Args);
        EXPECT_EQ(r.status, 2) << c.Said << r.err;
        EXPECT_NE(
            r.err.find("De uitvoer zou een bestand overschrijven dat de opdracht leest: " + c.Said),
            std::string::npos)
            << r.err;
        EXPECT_EQ(Snapshot(), before) << c.Said;
    }
    // From a pipe there is no file to clash with.
    const Outcome piped =
        Shell("cat " + Path("a.kln") + " | \"$0\" \"$@\"", {"-q", "-o", Path("r.json"), "-"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(ReadWholeFile(m_dir / "r.json").starts_with("Nr\tNaam")) << piped.err;
}

// The folder case needs a location in it; the others leave it empty.
class KelvoRateFolderClashTest : public KelvoRateFilesTest {};

TEST_F(KelvoRateFolderClashTest, AnOutputAmongTheLocationsOfAFolderIsRefused)
{
    Copy(Sample, "sub/c.kln");
    Copy(Three, "sub/d.kln");
    const std::string before = ReadWholeFile(m_dir / "sub/d.kln");
    const Outcome r = Rate({"-o", Path("sub/d.kln"), "--format", "json", Path("sub")});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("d.kln"), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(m_dir / "sub/d.kln"), before);
}

// What is no clash: devices, "-o -" (standard output, no file named "-"), a new file for each
// output.
TEST_F(KelvoRateFilesTest, DevicesAndStandardOutputNeverClash)
{
    const std::string a = Copy(Three, "a.kln");
    const Outcome dash = Rate({"-o", "-", "-q", a});
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(Lines(dash.out).size(), 4u);
    EXPECT_FALSE(fs::exists(m_dir / "-"));

    const Outcome null = Rate({"-o", "/dev/null", "--heatmap", "/dev/null", "-q", a});
    EXPECT_EQ(null.status, 0) << null.err;

    const Outcome apart =
        Rate({"-o", Path("table.tsv"), "--heatmap", Path("map.tsv"), "--save", Path("c.kln"), a});
    EXPECT_EQ(apart.status, 0) << apart.err;
    EXPECT_TRUE(ReadWholeFile(m_dir / "map.tsv").starts_with("Left\tTop\tRight\tBottom"));
    EXPECT_TRUE(ReadWholeFile(m_dir / "table.tsv").starts_with("Nr\tNaam"));
    EXPECT_TRUE(ReadWholeFile(m_dir / "c.kln").starts_with("K2.4"));

    // A backup read as the location is saved under another name: its own backup is itself.
    Copy(Three, "old.~kln");
    const Outcome restored = Rate({"--save", Path("restored.kln"), "-q", Path("old.~kln")});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(ReadWholeFile(m_dir / "restored.kln").substr(0, 4), "K2.4");
}

// ---------------------------------------------------------------------------------------------
// Files written whole

// A heat map or saved location that cannot be written completely (a file that may grow no
// further) ends the run with status 3 and the system's reason, and leaves the file as it was.
TEST_F(KelvoRateFilesTest, AFileThatCannotBeWrittenWholeIsLeftAsItWas)
{
    const std::string a = Copy(Three, "a.kln");
    Write("map.tsv", "the earlier map\n");
    const Outcome map =
        Shell("trap '' XFSZ; ulimit -f 4; exec \"$0\" \"$@\"", {"--heatmap", Path("map.tsv"), a});
    EXPECT_EQ(map.status, 3) << map.err;
    EXPECT_NE(map.err.find(Path("map.tsv") + ": "), std::string::npos) << map.err;
    EXPECT_NE(map.err.find("De schijf is vol."), std::string::npos) << map.err;
    EXPECT_EQ(ReadWholeFile(m_dir / "map.tsv"), "the earlier map\n");

    const Outcome save = Rate({"--save", Path("nofolder/b.kln"), a});
    EXPECT_EQ(save.status, 3) << save.err;
    EXPECT_NE(save.err.find("b.kln: "), std::string::npos) << save.err;
    EXPECT_FALSE(fs::exists(m_dir / "nofolder"));
}

// The file of -o is closed and checked at the end: a failure there names the file.
TEST_F(KelvoRateFilesTest, TheLastWriteOfTheOutputNamesItsFile)
{
    const Outcome r = Rate({"-o", "/dev/full", Sample});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("Fout bij schrijven naar /dev/full: No space left on device."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("Fout bij schrijven naar : "), std::string::npos) << r.err;
}

// -o chooses the file of a report as a document or workbook; its name is said on standard
// output, and nothing goes to the temporary folder.
TEST_F(KelvoRateFilesTest, TheOutputNamesTheReportsFile)
{
    fs::create_directories(m_dir / "tmp");
    for (const char *kind : {"docx", "xlsx"}) {
        const std::string file = Path(std::string("rapport.") + kind);
        const Outcome r = Rate({"--report", kind, "-o", file, Three}, {"TMPDIR=" + Path("tmp")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, file + "\n");
        EXPECT_TRUE(ReadWholeFile(file).starts_with("PK\3\4")) << kind;
    }
    EXPECT_TRUE(fs::is_empty(m_dir / "tmp"));
}

// A document or workbook of -o that cannot be saved is lost output as the table's is: one line
// that names the file and the reason, status 3, nothing on standard output and no file left.
TEST_F(KelvoRateFilesTest, AReportThatIsNotSavedNamesItsFile)
{
    fs::create_directories(m_dir / "folder");
    struct Case {
        std::string File;
        std::string Said;
    };
    const std::vector<Case> cases = {
        {"/dev/full", "Fout bij schrijven naar /dev/full: De schijf is vol.\n"},
        {Path("folder"),
         "Fout bij schrijven naar " + Path("folder") + ": Er staat een map met deze naam.\n"},
        {Path("none/r.docx"),
         "Fout bij schrijven naar " + Path("none/r.docx") + ": De map bestaat niet.\n"},
    };
    for (const char *kind : {"docx", "xlsx"}) {
        for (const Case &c : cases) {
            const Outcome r = Rate({"-q", "--report", kind, "-o", c.File, Three});
            EXPECT_EQ(r.status, 3) << kind << " " << c.File;
            EXPECT_EQ(r.err, c.Said) << kind;
            EXPECT_EQ(r.out, "") << kind;
        }
    }
    EXPECT_TRUE(fs::is_empty(m_dir / "folder"));
    EXPECT_FALSE(fs::exists(m_dir / "none"));
}

// A type workbook in the current folder is read only when --types names it; a note says that it
// was passed over and which library was read.
TEST_F(KelvoRateFilesTest, AWorkbookInTheCurrentFolderIsReadOnlyWhenNamed)
{
    Write("Kabels.xlsx", "not a workbook");
    const Outcome passed = Rate({Sample});
    EXPECT_EQ(passed.status, 0) << passed.err;
    EXPECT_NE(passed.err.find("Kabels.xlsx in de huidige map niet gebruikt (--types kiest een "
                              "typebestand); gelezen: "),
              std::string::npos)
        << passed.err;
    EXPECT_TRUE(Rate({"-q", Sample}).err.empty());

    const Outcome named = Rate({"--types", "Kabels.xlsx", Sample});
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.err.find("Typebestand Kabels.xlsx niet ingelezen"), std::string::npos)
        << named.err;
}

// ---------------------------------------------------------------------------------------------
// Hostile locations

// A file that is no location is refused by its first line, however much follows; a location
// followed by NUL bytes is refused with where they start; lines of unknown data are listed up to
// 30 with how many more; a right-to-left override in a name reaches the terminal as "?".
TEST_F(KelvoRateFilesTest, HostileLocationsAreRefusedEarly)
{
    // 300 MiB of a file with holes: nothing of it is read beyond the first line.
    {
        std::ofstream big(m_dir / "big.kln", std::ios::binary);
        big << "NOT A LOCATION\n";
        big.seekp((300 << 20) - 1);
        big << '\n';
    }
    const Outcome big = Rate({Path("big.kln")});
    EXPECT_EQ(big.status, 1);
    EXPECT_NE(big.err.find("Onjuiste locatieversie: NOT"), std::string::npos) << big.err;

    // A location of 300 MiB: refused by its size, the limit named.
    {
        std::ofstream huge(m_dir / "huge.kln", std::ios::binary);
        huge << ReadWholeFile(Sample);
        huge.seekp((300 << 20) - 1);
        huge << '\n';
    }
    const Outcome huge = Rate({Path("huge.kln")});
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.err.find("te groot: 300 MiB; de grens is 256 MiB."), std::string::npos)
        << huge.err;

    const std::string sample = ReadWholeFile(Sample);
    Write("nul.kln", sample + std::string(4096, '\0'));
    const Outcome nul = Rate({Path("nul.kln")});
    EXPECT_EQ(nul.status, 1);
    EXPECT_NE(nul.err.find("NUL-byte op positie " + std::to_string(sample.size())),
              std::string::npos)
        << nul.err;

    std::string garbage = sample;
    for (int i = 0; i < 100; ++i) {
        garbage += "ONZIN" + std::to_string(i) + "\n";
    }
    Write("garbage.kln", garbage);
    const Outcome unknown = Rate({Path("garbage.kln")});
    EXPECT_EQ(unknown.status, 1);
    std::size_t lines = 0;
    for (const std::string &line : Lines(unknown.err)) {
        lines += line.starts_with("Onbekende gegevens:") ? 1 : 0;
    }
    EXPECT_EQ(lines, 30u) << unknown.err;
    EXPECT_NE(unknown.err.find("… en nog 70 regels met onbekende gegevens."), std::string::npos)
        << unknown.err;

    const std::string rename = Renamed("Kabel \u202Eevil\u2066x", "bidi.kln");
    const Outcome bidi = Rate({rename});
    EXPECT_EQ(bidi.status, 0) << bidi.err;
    EXPECT_NE(bidi.out.find("Kabel ?evil?x"), std::string::npos) << bidi.out;
    EXPECT_EQ(bidi.out.find("\u202E"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Nothing computed

// The columns of the table, from the third: what a row holds where nothing was computed.
// Every number empty, as in CSV (the solver's mark -1 would read as a temperature or a heat);
// the code empty without a calculation and 1 for a refused one.
std::vector<std::string> NothingComputed(const std::string &current, const std::string &code)
{
    std::vector<std::string> row{current};
    row.insert(row.end(), 14, ""); // ThetaCond[0..3], She, Arm, Serv, Duct, Wtot[1..3], lambda
    row.insert(row.end(), 7, "");  // T1, T2, T3, T4[1..3], Rac
    row.push_back(code);
    return row;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos;
         tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Every column of every circuit without a result, in the table, JSON and CSV: the circuits of
// the duct-bank sample (a duct bank, a heat source, a measuring point) as read, and the circuits
// of a location whose calculation is refused.
TEST_F(KelvoRateFilesTest, EveryColumnWithoutAResultHoldsTheMarkOfNothingComputed)
{
    const std::string hot = Refused + "/hot_source_beside_circuits.kln";
    struct Run {
        std::vector<std::string> Args;
        bool Refused;
    };
    const std::string refused = Refused + "/negative_frequency.kln";
    for (const Run &run : {Run{{"--no-calc", DuctBank}, false}, Run{{"--no-calc", hot}, false},
                           Run{{refused}, true}, Run{{"--max-current", hot}, true}}) {
        SCOPED_TRACE(run.Args.front());
        const Outcome table = Rate(run.Args);
        const auto lines = Lines(table.out);
        ASSERT_GT(lines.size(), 1u) << table.err;
        const auto header = Fields(lines[0]);
        ASSERT_EQ(header.size(), 25u);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto row = Fields(lines[i]);
            ASSERT_EQ(row.size(), header.size()) << lines[i];
            const bool maxCurrent = run.Args.front() == "--max-current";
            const std::string current = maxCurrent ? "" : row[2];
            const auto expected = NothingComputed(current, run.Refused ? "1" : "");
            for (std::size_t col = 2; col < row.size(); ++col) {
                EXPECT_EQ(row[col], expected[col - 2]) << header[col] << " of " << row[1];
            }
        }

        std::vector<std::string> jsonArgs{"--format", "json"};
        jsonArgs.insert(jsonArgs.end(), run.Args.begin(), run.Args.end());
        JsonValue doc;
        ASSERT_TRUE(ParseJson(Rate(jsonArgs).out, doc));
        for (const JsonValue &c : Member(Member(doc, "files")->Elements[0], "circuits")->Elements) {
            const std::string kind = Member(c, "kind")->Text;
            SCOPED_TRACE(kind);
            for (const char *field :
                 {"conductorTemperature", "sheathTemperature", "armourTemperature",
                  "oversheathTemperature", "ductTemperature", "losses", "T1", "T2", "T3",
                  "acResistance"}) {
                // A heat source of a given output has that heat as read.
                if (kind != "heatSource" || std::string(field) != "losses" || run.Refused) {
                    EXPECT_EQ(Member(c, field)->Type, JsonValue::Kind::Null) << field;
                }
            }
            if (run.Refused) {
                EXPECT_EQ(NumberOf(c, "code"), 1.0);
            } else {
                EXPECT_EQ(Member(c, "code")->Type, JsonValue::Kind::Null);
            }
            if (run.Args.front() == "--max-current") {
                EXPECT_EQ(Member(c, "current")->Type, JsonValue::Kind::Null);
            }
            const JsonValue *cables = Member(c, "cables");
            if (cables == nullptr) {
                continue;
            }
            for (const JsonValue &cable : cables->Elements) {
                for (const JsonMember &m : cable.Members) {
                    if (m.Name != "cable") {
                        EXPECT_EQ(m.Value.Type, JsonValue::Kind::Null) << "cable " << m.Name;
                    }
                }
            }
        }

        std::vector<std::string> csvArgs{"--format", "csv"};
        csvArgs.insert(csvArgs.end(), run.Args.begin(), run.Args.end());
        const auto rows = CsvRows(Rate(csvArgs).out);
        ASSERT_GT(rows.size(), 1u);
        const auto &names = rows[0];
        const auto kindColumn = std::find(names.begin(), names.end(), "kind") - names.begin();
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const bool givenHeat = rows[r][kindColumn] == "heatSource" && !run.Refused;
            for (std::size_t col = 0; col < names.size(); ++col) {
                const std::string &name = names[col];
                if (givenHeat && name == "losses") {
                    continue;
                }
                if (name.starts_with("cable") && name != "cable") {
                    EXPECT_EQ(rows[r][col], "") << name << " of row " << r;
                }
                if (name == "losses" || name == "T1" || name == "acResistance" ||
                    name == "conductorTemperature" || name == "ductTemperature") {
                    EXPECT_EQ(rows[r][col], "") << name << " of row " << r;
                }
            }
        }
    }
}

} // namespace
} // namespace kelvo
