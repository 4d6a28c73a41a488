// kelvo-macro run as a separate program: its arguments, exit status, output and messages.

#include "driver_testutil.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

namespace fs = std::filesystem;

using testutil::Outcome;
using testutil::ReadWholeFile;

class KelvoMacroTest : public testutil::DriverTest {
protected:
    KelvoMacroTest() : DriverTest("kelvo_macro_") {}

    fs::path Write(const std::string &name, const std::string &text)
    {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return m_dir / name;
    }

    // Runs kelvo-macro in the temporary folder; extra environment entries replace the test's.
    Outcome Macro(const std::vector<std::string> &args, const std::vector<std::string> &env = {})
    {
        return RunDriver(KELVO_MACRO_EXE, args, env);
    }
};

TEST_F(KelvoMacroTest, BadArgumentsGiveStatusTwo)
{
    const std::vector<std::vector<std::string>> cases{
        {},
        {"a.kmc", "b.kmc"},
        {"--location"},
        {"--save=", "a.kmc"},
        {"--frobnicate", "a.kmc"},
        {"--location", "a.kln", "--location", "b.kln", "a.kmc"},
        {"--types", "a", "--types", "b", "--types", "c", "a.kmc"},
    };
    for (const auto &args : cases) {
        const Outcome r = Macro(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("Gebruik: kelvo-macro "), std::string::npos) << r.err;
    }
}

TEST_F(KelvoMacroTest, MissingMacroFile)
{
    const Outcome r = Macro({"geen.kmc"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Resultaat: False\n[Output]\n[Check]\n"
                     "Macrobestand geen.kmc kan niet geopend worden.\n[Run]\n");
}

// A macro beyond its limit of 16 MiB is refused before it is read: a file of 3 GiB of zero bytes
// by its size, a pipe that goes on once it has passed the limit. Nothing runs; status 1.
TEST_F(KelvoMacroTest, AMacroBeyondItsLimitIsRefusedUnread)
{
    const fs::path zeros = m_dir / "nullen.kmc";
    std::ofstream(zeros).close();
    fs::resize_file(zeros, std::uintmax_t{3} << 30);
    const Outcome file = Macro({zeros.string()});
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.out, "Resultaat: False\n[Output]\n[Check]\nMacrobestand " + zeros.string() +
                            " is te groot: 3072 MiB; de grens is 16 MiB.\n[Run]\n");
    const Outcome pipe = RunDriver("/bin/bash", {"-c", "\"$0\" <(yes)", KELVO_MACRO_EXE}, {});
    EXPECT_EQ(pipe.status, 1);
    EXPECT_NE(pipe.out.find(" is te groot: meer dan 16 MiB; de grens is 16 MiB.\n"),
              std::string::npos)
        << pipe.out;
}

// Texts of a location that a macro prints (the customer, the file name) reach the terminal with
// their control characters as "?", as kelvo-rate shows them: an escape sequence and a
// right-to-left override cannot recolour or reorder what follows.
TEST_F(KelvoMacroTest, ControlCharactersOfFileTextsAreShownAsQuestionMarks)
{
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    ASSERT_NE(
        LoadNetwerk(*netwerk,
                    std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln",
                    messages),
        lnNietGelezen);
    netwerk->Eigenschappen->Klant = "Klant\x1b[31mrood\u202Eomgekeerd";
    const fs::path location = m_dir / "vreemd\x1b]0;titel\x07.kln";
    std::string reason;
    ASSERT_TRUE(SaveNetwerk(*netwerk, location.string(), FormatK24, true, reason)) << reason;
    ClearNetwerk(*netwerk);
    const fs::path macro = Write("toon.kmc", "TEXT(Location.CLIENT)\nTEXT(Location.FILENAME)\n");
    const Outcome r = Macro({"--location", location.string(), macro.string()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\nKlant?[31mrood?omgekeerd\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nvreemd?]0;titel?.kln\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find("\u202E"), std::string::npos);
}

// The macro runs on a copy of the location, which keeps the circuit the reader left out: the
// flat B of 400 A beside A is missing from the location but not from the ground, so A gets no
// maximum current and the run says why, naming B.
TEST_F(KelvoMacroTest, ACalculationKeepsTheCircuitLeftOut)
{
    const fs::path macro =
        Write("max.kmc", "MAXCURRENT\nTEXT('A: ', CIRCUIT('A').CURRENT_RUNTIME:0:1)\n");
    const Outcome r = Macro(
        {"--location", std::string(KELVO_TEST_DATA_DIR) + "/rating/left_out_flat_in_one_duct.kln",
         macro.string()});
    EXPECT_NE(r.err.find("Circuit B [2]: Alle kabels in één buis"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("[Run]\nFout in berekening in uitvoering van regel 1: MAXCURRENT\n"
                         "Geen geldige uitkomst voor A: het circuit B (Alle kabels in één buis "
                         "uitsluitend toegestaan in driehoek) is bij het lezen van de locatie "
                         "weggelaten"),
              std::string::npos)
        << r.out;
}

TEST_F(KelvoMacroTest, RunsOnAnEmptyLocation)
{
    Write("m.kmc", "SET(x, 1)\nDIVIDE(x, 0)\nTEXT('x = ', x:0:2)\nTEXT(Thissheet, '|', "
                   "Location.FILENAME, '|')\n");
    const Outcome r = Macro({"m.kmc"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Resultaat: True\n[Output]\nx = 1.00\n||\n[Check]\n[Run]\n"
                     "Delen door nul in uitvoering van regel 2: DIVIDE(x, 0)\n");
}

TEST_F(KelvoMacroTest, StructureErrorsGiveStatusOne)
{
    Write("m.kmc", "TEXT(1)\nEND\n");
    const Outcome r = Macro({"m.kmc"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Resultaat: False\n[Output]\n[Check]\n"
                     "Geen conditie of procedure bij end in regel 2: END\n[Run]\n");
}

TEST_F(KelvoMacroTest, ExampleOnASampleLocation)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    const fs::path saved = m_dir / "na.kln";
    // glibc keeps what it parsed of LOCPATH for the whole process, which the leak checker of a
    // sanitizer build would report as the program's own leak.
    const std::vector<std::string> env{"LOCPATH=" KELVO_TEST_LOCALES, "LC_ALL=nl_NL.UTF-8",
                                       "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
    const Outcome r =
        Macro({"--location", (examples / "drie_circuits_onderlinge_opwarming.kln").string(),
               "--save", saved.string(), (examples / "circuits_overzicht.kmc").string()},
              env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Resultaat: True\n[Output]\n"
              "Locatie: drie_circuits_onderlinge_opwarming.kln (Voorbeeld Netbeheer, Arnhem)\n"
              "Grondtemperatuur: 15 graden, warmteweerstand: 1 K.m/W\n\n"
              "     Circuit  Stroom (A)  Diepte (m)  Kabeltype\n"
              "  Circuit A1       500.0        1.10  XLPE 12/20kV 1x630Al/35Cu\n"
              "  Circuit A2       500.0        1.10  XLPE 12/20kV 1x630Al/35Cu\n"
              "  Circuit A3       500.0        1.10  XLPE 12/20kV 1x630Al/35Cu\n\n"
              "Totale stroom: 1500 A, gemiddeld 500.0 A\n"
              "[Check]\n[Run]\n"
              "Object niet gevonden in uitvoering van regel 17: "
              "TEXT(CIRCUIT('Circuit B1').CURRENT)\n");
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    EXPECT_EQ(LoadNetwerk(*netwerk, saved.string(), messages), lnGelezen);
    EXPECT_EQ(netwerk->TakLijst.size(), 3u);
    ClearNetwerk(*netwerk);
}

// A negative soil thickness makes the maximum current of the circuits refused: the runtime
// current read after it is not available, as the conductor temperature is, so the sample
// neither shows the set current as a maximum nor writes it into its table; the run lists the
// refusal.
TEST_F(KelvoMacroTest, ARefusedMaximumCurrentIsNoMaximum)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    std::string text = ReadWholeFile(examples / "drie_circuits_onderlinge_opwarming.kln");
    const std::size_t at = text.find(" 1000 50 1 ");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 11, " 1000 -50 1 ");
    const fs::path location = Write("refdrie.kln", text);
    const Outcome r =
        Macro({"--location", location.string(), (examples / "stroomreeks.kmc").string()});
    EXPECT_EQ(r.out.find("Maximale stroom van Circuit A2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Attribuutwaarde niet beschikbaar in uitvoering van regel 11: "
                         "SET(imax, CIRCUIT(naam).CURRENT_RUNTIME)\n"),
              std::string::npos)
        << r.out;
    const std::string table = ReadWholeFile(m_dir / "stroomreeks.txt");
    EXPECT_EQ(table.find(";500"), std::string::npos) << table;
}

TEST_F(KelvoMacroTest, CurrentSweepIntoATextFile)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    const Outcome r =
        Macro({"--location", (examples / "drie_circuits_onderlinge_opwarming.kln").string(),
               (examples / "stroomreeks.kmc").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Resultaat: True\n[Output]\nCircuit A2 bij 300 A: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Tabel geschreven in stroomreeks.txt\n[Check]\n[Run]\n"),
              std::string::npos)
        << r.out;
    // The table lands in the current folder: a header and one line per current.
    std::istringstream table(ReadWholeFile(m_dir / "stroomreeks.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Stroom (A);Geleider (graden);Maximale stroom (A)\r");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(lines[static_cast<std::size_t>(k)].rfind(std::to_string(200 + 100 * k) + ";", 0),
                  0u)
            << lines[static_cast<std::size_t>(k)];
    }
}

// The workbook a run leaves and the windows it would open are listed, not opened.
TEST_F(KelvoMacroTest, CircuitTableInWorkbook0)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    fs::create_directories(m_dir / "tmp");
    Write("toon.kmc", "SHOWNETWORK\nSHOWNETWORK('Proef')\nSTORENETWORK(1)\n"
                      "RESTORENETWORK(1)\nSAVENETWORK('kopie.kln')\n");
    const std::vector<std::string> env{"TMPDIR=" + (m_dir / "tmp").string()};
    const Outcome shown = Macro({"toon.kmc"}, env);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "Resultaat: True\n[Output]\n[Check]\n[Run]\n[Shown]\nVia macro\nProef\n");
    EXPECT_TRUE(fs::exists(m_dir / "kopie.kln"));

    const Outcome r =
        Macro({"--location", (examples / "drie_circuits_onderlinge_opwarming.kln").string(),
               (examples / "circuit_tabel.kmc").string()},
              env);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string head = "Resultaat: True\n[Output]\n3 circuits in blad Circuits van werkmap "
                             "0\n[Check]\n[Run]\n[Opened]\n";
    ASSERT_EQ(r.out.rfind(head, 0), 0u) << r.out;
    ASSERT_EQ(r.out.back(), '\n');
    const std::string file = r.out.substr(head.size(), r.out.size() - head.size() - 1);
    const std::string folder = (m_dir / "tmp").string() + "/";
    EXPECT_EQ(file.rfind(folder + "Kelvo macro ", 0), 0u) << file;
    EXPECT_EQ(file.size(), folder.size() + std::string("Kelvo macro 20240102_030405.xlsx").size());
    EXPECT_TRUE(fs::exists(file)) << file;
}

// TMPDIR naming a folder that does not exist: the workbook goes to the home folder, and the run
// says so; without a home folder either, the run still gives its result and says why the
// workbook was not saved, naming the folders, and ends with status 3: output was lost.
TEST_F(KelvoMacroTest, Workbook0WithoutATemporaryFolder)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    fs::create_directories(m_dir / "thuis");
    const std::vector<std::string> args{
        "--location", (examples / "drie_circuits_onderlinge_opwarming.kln").string(),
        (examples / "circuit_tabel.kmc").string()};
    const std::string head = "Resultaat: True\n[Output]\n3 circuits in blad Circuits van werkmap "
                             "0\n[Check]\n[Run]\n";

    const Outcome home =
        Macro(args, {"TMPDIR=" + (m_dir / "weg").string(), "HOME=" + (m_dir / "thuis").string()});
    EXPECT_EQ(home.status, 0) << home.err;
    const std::string workbook = (m_dir / "thuis").string() + "/Kelvo macro ";
    ASSERT_EQ(home.out.rfind(head + "De tijdelijke map " + (m_dir / "weg").string() +
                                 " bestaat niet. Het exportbestand is opgeslagen als " + workbook,
                             0),
              0u)
        << home.out;
    EXPECT_NE(home.out.find(".xlsx.\n[Opened]\n" + workbook), std::string::npos) << home.out;

    const Outcome none =
        Macro(args, {"TMPDIR=" + (m_dir / "weg").string(), "HOME=" + (m_dir / "ook weg").string()});
    EXPECT_EQ(none.status, 3) << none.err;
    EXPECT_EQ(
        none.err.rfind("Fout bij opslaan " + (m_dir / "ook weg").string() + "/Kelvo macro ", 0), 0u)
        << none.err;
    EXPECT_EQ(none.out.rfind(head, 0), 0u) << none.out;
    EXPECT_NE(none.out.find("Het exportbestand is niet opgeslagen. De tijdelijke map " +
                            (m_dir / "weg").string() + " bestaat niet.\nOpslaan in de map " +
                            (m_dir / "ook weg").string() + " is mislukt: "),
              std::string::npos)
        << none.out;
    EXPECT_EQ(none.err.find("filesystem"), std::string::npos) << none.err;
}

// The statements that talk to the user: INPUT answered from --input in order (none left is
// Cancel), DEBUG listed under [Debug], TEXT and DEBUG saving their lines, VIEW, VIEWCOLOR and
// ADDSELECTEDTOSELECTION run in result mode.
TEST_F(KelvoMacroTest, InputDebugViewAndSaving)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    Write("m.kmc", "SET(x, 3)\nINPUT(x, 'Aantal')\nSET(s, 'oud')\nINPUT(s, 'Naam')\n"
                   "SET(b, FALSE)\nINPUT(b, 'Aan')\nINPUT(x, 'Nog een')\n"
                   "TEXT(x, '|', s, '|', b)\nDEBUG('stap ', x)\nDEBUG('SaveAs debug.txt')\n"
                   "TEXT('SaveAs uit.txt')\nSET(c, CIRCUIT('Circuit A2'))\nVIEW(c, 'T=', 90)\n"
                   "VIEWCOLOR(c, 17)\nADDSELECTEDTOSELECTION('Nieuw')\n"
                   "TEXT(CIRCUIT('Circuit A2').NAME)\n");
    const Outcome r =
        Macro({"--location", (examples / "drie_circuits_onderlinge_opwarming.kln").string(),
               "--input", "12,5", "--input=", "--input", "waar", "m.kmc"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Resultaat: True\n[Output]\n12.5||TRUE\nCircuit A2\n[Check]\n[Run]\n"
                     "[Debug]\nstap 12.5\n");
    EXPECT_EQ(ReadWholeFile(m_dir / "uit.txt"), "12.5||TRUE\r\n");
    EXPECT_EQ(ReadWholeFile(m_dir / "debug.txt"), "stap 12.5\r\n");
}

TEST_F(KelvoMacroTest, UnreadableLocationAndFailedSave)
{
    Write("m.kmc", "TEXT(1)\n");
    Write("kapot.kln", "geen locatie\n");
    const Outcome bad = Macro({"--location", "kapot.kln", "m.kmc"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("Locatie niet gelezen: kapot.kln."), std::string::npos) << bad.err;

    // A location that is not saved is output lost: status 3, with the reason.
    const Outcome save = Macro({"--save", "geen_map/uit.kln", "m.kmc"});
    EXPECT_EQ(save.status, 3);
    EXPECT_EQ(save.out, "Resultaat: True\n[Output]\n1\n[Check]\n[Run]\n");
    EXPECT_NE(save.err.find("Fout bij opslaan geen_map/uit.kln: "), std::string::npos) << save.err;
}

// Output that is lost: standard output on a full device, closed, or a pipe closed early with
// SIGPIPE ignored, and a file system with no room for the saved location. Each ends the run with
// status 3 and the system's reason on standard error, never with status 0 and nothing said; a
// location that could not be saved whole keeps its earlier content.
TEST_F(KelvoMacroTest, LostOutputIsAnErrorWithAStatusOfItsOwn)
{
    // Enough output that a pipe's buffer cannot hold it.
    Write("m.kmc", "SET(i, 0)\nWHILE(i, <, 4000)\nTEXT('regel ', i)\nADD(i, 1)\nEND\n");
    const auto shell = [this](const std::string &commands, std::vector<std::string> args) {
        std::vector<std::string> all{"-c", commands, KELVO_MACRO_EXE};
        all.insert(all.end(), args.begin(), args.end());
        return RunDriver("/bin/bash", all, {});
    };
    struct Case {
        const char *Commands;
        const char *Reason;
    };
    for (const Case &c : {Case{"exec \"$0\" \"$@\" > /dev/full", "No space left on device"},
                          Case{"exec \"$0\" \"$@\" >&-", "Bad file descriptor"},
                          // A pipe whose reader is gone before the first write (a reader
                          // that leaves after a few bytes may leave before or after the
                          // program has written everything into the pipe's buffer).
                          Case{"trap '' PIPE; f=$(mktemp -u); mkfifo \"$f\"; "
                               "exec 4<>\"$f\" 5>\"$f\"; exec 4<&-; rm \"$f\"; "
                               "exec \"$0\" \"$@\" >&5 5>&-",
                               "Broken pipe"}}) {
        SCOPED_TRACE(c.Commands);
        const Outcome r = shell(c.Commands, {"m.kmc"});
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_NE(r.err.find(std::string("Fout bij schrijven naar de standaarduitvoer: ") +
                             c.Reason + "."),
                  std::string::npos)
            << r.err;
    }

    Write("m2.kmc", "TEXT(1)\n");
    Write("uit.kln", "de vorige versie\n");
    const Outcome full =
        shell("trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"",
              {"--location",
               (fs::path(KELVO_EXAMPLES_DIR) / "drie_circuits_onderlinge_opwarming.kln").string(),
               "--save", "uit.kln", "m2.kmc"});
    EXPECT_EQ(full.status, 3) << full.err;
    EXPECT_NE(full.err.find("Fout bij opslaan uit.kln: "), std::string::npos) << full.err;
    EXPECT_EQ(ReadWholeFile(m_dir / "uit.kln"), "de vorige versie\n");

    // A text file the macro writes that the file system has no room for keeps its earlier
    // content (the run's results before), whether the macro closes it or the run does, and no
    // temporary file is left; one that fits is put in place whole.
    for (const std::string close : {"TFCLOSE(1)\n", ""}) {
        SCOPED_TRACE(close);
        Write("t.kmc", "TFOPENFORWRITE(1, 'tabel.txt', ';')\nSET(i, 0)\nWHILE(i, <, 200)\n"
                       "TFWRITELN(1, 'regel', i)\nADD(i, 1)\nEND\n" +
                           close);
        Write("tabel.txt", "de vorige resultaten\n");
        const Outcome text = shell("trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", {"t.kmc"});
        EXPECT_EQ(text.status, 3) << text.err;
        EXPECT_NE(text.err.find("Fout bij opslaan tabel.txt: File too large."), std::string::npos)
            << text.err;
        EXPECT_EQ(ReadWholeFile(m_dir / "tabel.txt"), "de vorige resultaten\n");
        for (const auto &entry : fs::directory_iterator(m_dir)) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".kelvo-")) << entry.path();
        }
        const Outcome room = Macro({"t.kmc"});
        EXPECT_EQ(room.status, 0) << room.err;
        const std::string table = ReadWholeFile(m_dir / "tabel.txt");
        EXPECT_TRUE(table.starts_with("regel;0\r\n")) << table.substr(0, 40);
        EXPECT_TRUE(table.ends_with("regel;199\r\n"));
    }
}

// --save writes over no file the run reads, under any name, nor keeps its backup over one:
// status 2 with both named, before anything runs, every file as it was.
TEST_F(KelvoMacroTest, SaveOverAFileTheRunReadsIsRefused)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    const std::string macro = ReadWholeFile(examples / "circuits_overzicht.kmc");
    Write("m.kmc", macro);
    fs::copy_file(examples / "enkel_circuit_in_grond.kln", m_dir / "a.kln");
    fs::copy_file(examples / "drie_circuits_onderlinge_opwarming.kln", m_dir / "x.kln");
    fs::copy_file(examples / "enkel_circuit_in_grond.kln", m_dir / "x.~kln");
    Write("lib.xlsx", "PK\3\4 a workbook");
    fs::create_symlink("m.kmc", m_dir / "link.kmc");
    // A link that points to the backup of a location not saved yet.
    fs::copy_file(examples / "enkel_circuit_in_grond.kln", m_dir / "z.kln");
    fs::create_symlink("z.~kln", m_dir / "zl");
    struct Case {
        std::vector<std::string> Args;
        std::string Said;
    };
    const std::vector<Case> cases = {
        {{"--location", "a.kln", "--save", "m.kmc", "m.kmc"},
         "De uitvoer zou een bestand overschrijven dat de opdracht leest: --save m.kmc en de "
         "macro m.kmc."},
        {{"--save", "link.kmc", "m.kmc"}, "--save link.kmc en de macro m.kmc."},
        {{"--save", "lib.xlsx", "--types", "lib.xlsx", "m.kmc"},
         "--save lib.xlsx en --types lib.xlsx."},
        {{"--location", "./a.kln", "--save", "a.kln", "m.kmc"}, "--save a.kln en --location"},
        {{"--location", "x.~kln", "--save", "x.kln", "m.kmc"},
         "De reservekopie van de uitvoer zou een bestand overschrijven dat de opdracht leest: "
         "--save x.kln en --location x.~kln."},
        {{"--location", "x.kln", "--save", "x.~kln", "m.kmc"},
         "De uitvoer is de reservekopie van een bestand dat de opdracht leest: --save x.~kln en "
         "--location x.kln."},
        {{"--location", "z.kln", "--save", "zl", "m.kmc"},
         "De uitvoer is de reservekopie van een bestand dat de opdracht leest: --save zl en "
         "--location z.kln."},
    };
    const std::string types = ReadWholeFile(m_dir / "lib.xlsx");
    const std::string location = ReadWholeFile(m_dir / "x.kln");
    const std::string backup = ReadWholeFile(m_dir / "x.~kln");
    for (const Case &c : cases) {
        const Outcome r = Macro(c.Args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.Said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(ReadWholeFile(m_dir / "m.kmc"), macro);
    EXPECT_EQ(ReadWholeFile(m_dir / "lib.xlsx"), types);
    EXPECT_EQ(ReadWholeFile(m_dir / "x.kln"), location);
    EXPECT_EQ(ReadWholeFile(m_dir / "x.~kln"), backup);
    EXPECT_FALSE(fs::exists(m_dir / "z.~kln"));
}

// A file the macro itself writes over one the command reads (the macro, the location, a type
// workbook, under any name) is refused before a byte is written, as --save is: the run goes on,
// the refusal is said with both files named, and it ends with status 3 (output lost).
TEST_F(KelvoMacroTest, AMacroWritingOverAFileTheRunReadsIsRefused)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    fs::copy_file(examples / "enkel_circuit_in_grond.kln", m_dir / "a.kln");
    fs::create_symlink("a.kln", m_dir / "link.kln");
    // A link that points to the location's backup, not there yet.
    fs::create_symlink("a.~kln", m_dir / "bl");
    Write("lib.xlsx", "PK\3\4 a workbook");
    struct Case {
        std::string Name;
        std::string Macro;
        std::vector<std::string> Args; // before the macro
        std::string Said;
    };
    const std::vector<Case> cases = {
        {"its own text file",
         "TFOPENFORWRITE(1, 'm.kmc', ';')\nTFWRITELN(1, 'x')\nTFCLOSE(1)\n",
         {},
         "Fout bij opslaan m.kmc: De uitvoer zou een bestand overschrijven dat de opdracht "
         "leest: TFOPENFORWRITE m.kmc en de macro m.kmc.\n"},
        {"its output saved as itself",
         "TEXT('x')\nTEXT('SaveAs ./m.kmc')\n",
         {},
         "SaveAs ./m.kmc en de macro m.kmc.\n"},
        {"the location through a link",
         "SAVENETWORK('link.kln')\n",
         {"--location", "a.kln"},
         "SAVENETWORK link.kln en --location a.kln.\n"},
        {"the backup of the location",
         "SAVENETWORK('a.~kln')\n",
         {"--location", "a.kln"},
         "De uitvoer is de reservekopie van een bestand dat de opdracht leest: SAVENETWORK "
         "a.~kln en --location a.kln.\n"},
        {"the backup of the location through a link",
         "SAVENETWORK('bl')\n",
         {"--location", "a.kln"},
         "De uitvoer is de reservekopie van een bestand dat de opdracht leest: SAVENETWORK "
         "bl en --location a.kln.\n"},
        {"a text file onto the backup of the location through a link",
         "TFOPENFORWRITE(1, 'bl', ';')\nTFWRITELN(1, 'x')\nTFCLOSE(1)\n",
         {"--location", "a.kln"},
         "Fout bij opslaan bl: De uitvoer is de reservekopie van een bestand dat de opdracht "
         "leest: TFOPENFORWRITE bl en --location a.kln.\n"},
        {"the type workbook",
         "EXPORTNETWORK('lib.xlsx')\n",
         {"--types", "lib.xlsx"},
         "EXPORTNETWORK lib.xlsx en --types lib.xlsx.\n"},
        {"the type workbook as workbook 0",
         "WRITE(0, 1, 1, 1, 'x')\nSAVEAS(0, 'lib.xlsx')\n",
         {"--types", "lib.xlsx"},
         "SAVEAS lib.xlsx en --types lib.xlsx.\n"},
    };
    const std::string location = ReadWholeFile(m_dir / "a.kln");
    const std::string types = ReadWholeFile(m_dir / "lib.xlsx");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Write("m.kmc", c.Macro);
        std::vector<std::string> args = c.Args;
        args.push_back("m.kmc");
        const Outcome r = Macro(args);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_NE(r.err.find(c.Said), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("in uitvoering van regel"), std::string::npos) << r.out;
        EXPECT_EQ(ReadWholeFile(m_dir / "m.kmc"), c.Macro);
        EXPECT_EQ(ReadWholeFile(m_dir / "a.kln"), location);
        EXPECT_EQ(ReadWholeFile(m_dir / "lib.xlsx"), types);
        EXPECT_TRUE(fs::is_symlink(m_dir / "link.kln"));
        EXPECT_FALSE(fs::exists(m_dir / "a.~kln"));
    }
}

// A text file the macro writes under a name of standard output, or under the name of the file the
// shell appends standard output to, goes through standard output as the shell opened it: the
// log keeps its earlier line and gets the macro's line before the report.
TEST_F(KelvoMacroTest, ATextFileNamedAsStandardOutputIsAppendedTo)
{
    for (const std::string name : {"/dev/stdout", "/dev/fd/1", "log.txt"}) {
        SCOPED_TRACE(name);
        Write("m.kmc", "TFOPENFORWRITE(1, '" + name +
                           "', ';')\nTFWRITELN(1, 'regel', 1)\n"
                           "TFCLOSE(1)\n");
        Write("log.txt", "eerder\n");
        const Outcome r = RunDriver(
            "/bin/bash", {"-c", "exec \"$0\" \"$@\" >> log.txt", KELVO_MACRO_EXE, "m.kmc"}, {});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadWholeFile(m_dir / "log.txt"),
                  "eerder\nregel;1\r\nResultaat: True\n[Output]\n[Check]\n[Run]\n");
    }
}

// Standard output appended (">>") to the location or the macro the run reads would put the report
// into it: refused with status 2 before the run, the file as it was.
TEST_F(KelvoMacroTest, StandardOutputAppendedToAFileTheRunReadsIsRefused)
{
    Write("m.kmc", "SET(x, 1)\n");
    fs::copy_file(fs::path(KELVO_EXAMPLES_DIR) / "enkel_circuit_in_grond.kln", m_dir / "a.kln");
    for (const std::string onto : {"a.kln", "m.kmc"}) {
        SCOPED_TRACE(onto);
        const std::string before = ReadWholeFile(m_dir / onto);
        const Outcome r = RunDriver("/bin/bash",
                                    {"-c", "exec \"$0\" \"$@\" >> " + onto, KELVO_MACRO_EXE,
                                     "--location", "a.kln", "m.kmc"},
                                    {});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err.rfind("De uitvoer zou een bestand overschrijven dat de opdracht leest: de "
                              "standaarduitvoer /dev/stdout en ",
                              0),
                  0u)
            << r.err;
        EXPECT_EQ(ReadWholeFile(m_dir / onto), before);
    }
}

// A file the macro writes that cannot be written (a file that may grow no further, a folder that
// is not there) is output lost: status 3, the file and the reason on standard error.
TEST_F(KelvoMacroTest, AFileTheMacroCannotWriteIsLostOutput)
{
    Write("tekst.kmc", "TFOPENFORWRITE(1, 'uit.txt', ';')\nLOOP(i, 1, 2000, 1)\n"
                       "TFWRITELN(1, 'een regel tekst van enige lengte, nummer', i)\nEND\n"
                       "TFCLOSE(1)\n");
    // Standard output (a line of [Run] for each write that failed) does not count here.
    std::vector<std::string> all{"-c", "trap '' XFSZ; ulimit -f 4; exec \"$0\" \"$@\" > /dev/null",
                                 KELVO_MACRO_EXE, "tekst.kmc"};
    const Outcome text = RunDriver("/bin/bash", all, {});
    EXPECT_EQ(text.status, 3) << text.err;
    EXPECT_EQ(text.err, "Fout bij opslaan uit.txt: File too large.\n");

    Write("opslaan.kmc", "SAVENETWORK('geen_map/kopie.kln')\n");
    const Outcome save = Macro({"opslaan.kmc"});
    EXPECT_EQ(save.status, 3) << save.err;
    EXPECT_EQ(save.err, "Fout bij opslaan geen_map/kopie.kln: De map bestaat niet.\n");
    EXPECT_FALSE(fs::exists(m_dir / "geen_map"));
}

// The lines of [Output] go out as the macro writes them, after the result line and the heading
// as they stand at the end: a macro that never ends (its loop writes three lines, then goes on
// without writing, so no bound on its output ends it either) shows its lines while it runs.
TEST_F(KelvoMacroTest, OutputLinesAreSeenWhileTheMacroRuns)
{
    Write("eindeloos.kmc", "SET(i, 0)\nWHILE(1, =, 1)\nIF(i, <, 3)\nTEXT('regel', i)\nEND\n"
                           "ADD(i, 1)\nEND\n");
    const testutil::ProcessStreams streams{m_dir / "uit.txt", m_dir / "fout.txt", false};
    const pid_t pid =
        testutil::StartProcess(KELVO_MACRO_EXE, {"eindeloos.kmc"}, {}, m_dir, streams);
    ASSERT_GT(pid, 0);
    const std::string expected = "Resultaat: True\n[Output]\nregel0\nregel1\nregel2\n";
    bool seenWhileRunning = false;
    bool ended = false;
    for (int i = 0; i < 3000 && !seenWhileRunning && !ended; ++i) {
        ::usleep(10000);
        const bool seen = ReadWholeFile(m_dir / "uit.txt").starts_with(expected);
        int status = 0;
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        seenWhileRunning = seen && !ended;
    }
    EXPECT_TRUE(seenWhileRunning) << ReadWholeFile(m_dir / "uit.txt").substr(0, 200);
    if (!ended) {
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        EXPECT_EQ(testutil::WaitForExit(pid), 128 + SIGTERM);
    }
}

// Three runs started at once, each leaving workbook 0 in the same temporary folder within the
// same second: three workbooks, each the one its run lists.
TEST_F(KelvoMacroTest, Workbook0OfRunsStartedTogetherGetsNamesOfItsOwn)
{
    const fs::path examples = KELVO_EXAMPLES_DIR;
    fs::create_directories(m_dir / "tmp");
    constexpr int Runs = 3;
    std::vector<pid_t> started;
    for (int i = 0; i < Runs; ++i) {
        const testutil::ProcessStreams streams{m_dir / ("run" + std::to_string(i) + ".out"),
                                               m_dir / ("run" + std::to_string(i) + ".err"), false};
        started.push_back(testutil::StartProcess(
            KELVO_MACRO_EXE,
            {"--location", (examples / "drie_circuits_onderlinge_opwarming.kln").string(),
             (examples / "circuit_tabel.kmc").string()},
            {"TMPDIR=" + (m_dir / "tmp").string()}, m_dir, streams));
    }
    std::set<std::string> listed;
    for (int i = 0; i < Runs; ++i) {
        EXPECT_EQ(testutil::WaitForExit(started[static_cast<std::size_t>(i)]), 0);
        const std::string out = ReadWholeFile(m_dir / ("run" + std::to_string(i) + ".out"));
        const std::size_t opened = out.find("[Opened]\n");
        ASSERT_NE(opened, std::string::npos) << out;
        const std::string file = out.substr(opened + 9, out.find('\n', opened + 9) - opened - 9);
        EXPECT_TRUE(ReadWholeFile(file).starts_with("PK\3\4")) << file;
        listed.insert(file);
    }
    EXPECT_EQ(listed.size(), std::size_t{Runs});
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "tmp"), fs::directory_iterator()), Runs);
}

} // namespace
} // namespace kelvo
