// Calculation statements on the sample locations (results compared with the solver called
// directly on a copy), cable types from the shipped library, and the text-file statements.

#include "base/localesettings.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "macro/macroerrors.h"
#include "macro/macrorun.h"
#include "macro_testutil.h"
#include "model/check.h"
#include "model/free.h"
#include "model/kopie.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "typelib/leestypen.h"
#include "typelib/zoektype.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using macrotest::Fixture;

// Runs macros from start to end through RunMacro and compares their output and messages. The
// calculation tests load a sample location, let Solved run the solver on a copy, and expect the
// macro to print the same numbers while the user's location stays as it was. The text-file tests
// work in a temporary folder and check both the bytes written and the values read back. Numbers
// become text with the decimal separator of the current locale, so tests that depend on it first
// set a ScopedLocaleSettings from this function.
LocaleSettings Separator(char c)
{
    LocaleSettings s;
    s.decimalSeparator = c;
    return s;
}

void ReadLibraryOnce()
{
    // The initializer of a local static runs once per process, so later calls just assert the
    // stored result.
    static const bool read = [] {
        TStringList messages;
        return ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages);
    }();
    // A failed ASSERT leaves this helper but not the test that called it, so the caller still has
    // to check that its cable type was found.
    ASSERT_TRUE(read);
}

std::unique_ptr<TNetwerk> Sample(const std::string &name)
{
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    // After a failed load the test goes on with whatever was read.
    EXPECT_EQ(LoadNetwerk(*netwerk, std::string(KELVO_EXAMPLES_DIR) + "/" + name, messages),
              lnGelezen);
    return netwerk;
}

// What a run gives back. The flag stays true when statements fail during the run; those errors are
// found in run, while output holds the lines of the TEXT statements.
struct Outcome {
    bool ok = false;
    TStringList output;
    TStringList check;
    TStringList run;
};

// Takes the host from the caller, so that a test can put in its own executors beforehand and read
// what the run left in the host afterwards.
Outcome RunOn(TNetwerk &netwerk, const TStringList &lines, MacroHost &host)
{
    Outcome o;
    // The run starts on the first sheet, or on none if the location has no sheets.
    TSheet *sheet = netwerk.SheetLijst.empty() ? nullptr : netwerk.SheetLijst.front().get();
    o.ok = RunMacro(lines, netwerk, sheet, DefaultCalculationOptions(), true, o.output, o.check,
                    o.run, host);
    return o;
}

Outcome RunOn(TNetwerk &netwerk, const TStringList &lines)
{
    MacroHost host;
    return RunOn(netwerk, lines, host);
}

// The location as file text, so that one string comparison before and after a run shows any change
// that would be saved.
std::string Saved(const TNetwerk &netwerk)
{
    std::string text;
    WriteNetwerkK24(netwerk, text);
    return text;
}

// The solver on a copy of the location, with an optional change first.
std::unique_ptr<TNetwerk> Solved(TNetwerk &source, bool maxCurrent,
                                 const std::function<void(TNetwerk &)> &change = {})
{
    auto copy = NieuwNetwerk();
    // The change and the calculation touch the copy alone, so the source can go on to the macro
    // run with its own values.
    CopyWholeNetwerk(source, *copy, true);
    if (change) {
        change(*copy);
    }
    // The callback drops the text it receives.
    SolverContext solver([](const std::string &) {});
    TStringList errors;
    TStringList warnings;
    // Both calculations get the default options, as RunOn gives them to the macro; with other
    // options the two outcomes could not be compared.
    const bool ok =
        maxCurrent ? CalculateMaxCurrents(solver, *copy, nullptr, 0, DefaultCalculationOptions(),
                                          errors, warnings)
                   : CalculateTemperatures(solver, *copy, nullptr, 0, DefaultCalculationOptions(),
                                           errors, warnings, false);
    EXPECT_TRUE(ok);
    return copy;
}

// A change that sets the current of the branch at an index of the list, checked as a dialog
// checks it.
std::function<void(TNetwerk &)> SetCurrent(std::size_t index, double amps)
{
    // Captures by value, because the function runs after SetCurrent has returned.
    return [index, amps](TNetwerk &n) {
        // The cast is not checked at run time: the index must be that of a circuit, not of a line.
        auto *c = static_cast<TCircuit *>(n.TakLijst[index].get());
        c->Stroom = amps;
        std::string report;
        CheckTak(c, *n.Omgeving, report, false);
    };
}

// Prints one line per circuit with name, conductor temperature, runtime current and result kind,
// and closes with the result kind of the location. Expected builds the same lines, so the two must
// change together.
const TStringList PerCircuit{"FOR(CIRCUIT, c)",
                             "TEXT(c.NAME, ' ', c.T_CONDUCTOR, ' ', c.CURRENT_RUNTIME, ' ', "
                             "c.RESULT)",
                             "END", "TEXT(Location.RESULT)"};

TStringList Expected(TNetwerk &solved, const std::string &word)
{
    TStringList lines;
    for (const auto &tak : solved.TakLijst) {
        // The pointer is used without a test, so the location may hold circuits only, and each
        // must have its results.
        const auto *c = dynamic_cast<const TCircuit *>(tak.get());
        // The same conversion as the macro's own output, so rounding and separator cannot cause a
        // difference.
        lines.push_back(c->Naam + " " + MacroRealToText(c->Results->T_Geleider[0]) + " " +
                        MacroRealToText(c->Current_runtime) + " " + word);
    }
    lines.push_back(word);
    return lines;
}

// The head comes in by value and is extended, so the shared PerCircuit list is never altered.
TStringList With(TStringList head, const TStringList &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(MacroCalculation, TemperaturesAsTheSolverGivesThem)
{
    ScopedLocaleSettings locale(Separator('.'));
    auto user = Sample("drie_circuits_onderlinge_opwarming.kln");
    const std::string before = Saved(*user);
    auto solved = Solved(*user, false);
    const Outcome o = RunOn(*user, With({"TEMPERATURE"}, PerCircuit));
    EXPECT_TRUE(o.ok);
    // The message after << is built only when the check fails, thus when the list has a first
    // line; with an empty list front() is not called.
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(o.output, Expected(*solved, "TEMP"));
    // The macro calculates on its own copy: neither the saved text nor the set of results of the
    // user's location changes.
    EXPECT_EQ(Saved(*user), before);
    EXPECT_TRUE(user->Resultaten.empty());
    ClearNetwerk(*solved);
    ClearNetwerk(*user);
}

TEST(MacroCalculation, MaximumCurrents)
{
    ScopedLocaleSettings locale(Separator('.'));
    auto user = Sample("drie_circuits_onderlinge_opwarming.kln");
    auto solved = Solved(*user, true);
    // The second calculation replaces the first, so the expected lines come from a solver run for
    // maximum currents alone.
    const Outcome o = RunOn(*user, With({"TEMPERATURE", "MAXCURRENT"}, PerCircuit));
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(o.output, Expected(*solved, "CURRENT"));

    // The temperature results are gone before the maximum currents come.
    MacroHost host;
    std::string seen;
    // Takes the place of the WRITE statement to look at the run's own location while the macro is
    // busy; after the run that location is out of reach for the test.
    host.Executors[mcWrite] = [&seen](MacroContext &c, MacroStep &) {
        seen = std::to_string(c.Netwerk->Resultaten.bits) + " " +
               std::to_string(c.Netwerk->TakLijst[0]->Resultaten.bits);
    };
    RunOn(*user, {"TEMPERATURE", "MAXCURRENT", "WRITE(1, 1, 1, 1, 1)"}, host);
    const TBerekeningSet stroom{bStroom};
    // Exactly the bStroom bit in both sets, on the location and on its first branch; a leftover
    // bTemp would make the number differ.
    EXPECT_EQ(seen, std::to_string(stroom.bits) + " " + std::to_string(stroom.bits));
    // The kind of the last calculation stays in the host after the run.
    EXPECT_EQ(host.LastResultKind, bStroom);
    ClearNetwerk(*solved);
    ClearNetwerk(*user);
}

TEST(MacroCalculation, CurrentSetBeforeTheCalculation)
{
    ScopedLocaleSettings locale(Separator('.'));
    auto user = Sample("drie_circuits_onderlinge_opwarming.kln");
    // Index 0 is the branch the macro calls 'Circuit A1', so both sides calculate with 650 A.
    auto solved = Solved(*user, false, SetCurrent(0, 650));
    const Outcome o =
        RunOn(*user, With({"SET(CIRCUIT('Circuit A1').CURRENT, 650)", "TEMPERATURE"}, PerCircuit));
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(o.output, Expected(*solved, "TEMP"));
    // The 650 A was set in the run's copy; the user's circuit keeps its 500 A.
    EXPECT_EQ(static_cast<TCircuit *>(user->TakLijst[0].get())->Stroom, 500.0);

    // A change of a calculation input drops the results; the bonding does not.
    const Outcome dropped =
        RunOn(*user, {"TEMPERATURE", "SET(CIRCUIT('Circuit A1').DEPTH, 100)",
                      "TEXT(CIRCUIT('Circuit A1').RESULT, ' ', CIRCUIT('Circuit A1').DEPTH)",
                      "TEMPERATURE", "SET(CIRCUIT('Circuit A1').BONDING, 'bCrossbonded')",
                      "TEXT(CIRCUIT('Circuit A1').RESULT)"});
    // The depth of 100 is refused and 1100 stays, yet the results are dropped all the same: RESULT
    // says NO. After the second calculation the change of bonding leaves TEMP in place.
    EXPECT_EQ(dropped.output, (TStringList{"NO 1100", "TEMP"}));
    EXPECT_EQ(dropped.run, TStringList{"Attribuutwaarde buiten bereik in uitvoering van regel 2: "
                                       "SET(CIRCUIT('Circuit A1').DEPTH, 100)"});
    ClearNetwerk(*solved);
    ClearNetwerk(*user);
}

// The refusal is one message with the reason the calculation gave, nothing on stderr.
TEST(MacroCalculation, RefusedCalculationGivesOneMessageWithItsReason)
{
    auto user = Sample("circuit_in_lucht.kln");
    // Capturing has to begin before the run and ends where the text is fetched, so just the output
    // of this run is judged.
    testing::internal::CaptureStderr();
    const Outcome o =
        RunOn(*user, {"SET(Environment.CABLESINTRENCH, TRUE)", "TEMPERATURE", "TEXT('verder')",
                      "TEXT(CIRCUIT('Kabel op de brug').T_CONDUCTOR)", "TEXT(Location.RESULT)"});
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(o.ok);
    // The fourth line prints nothing, since its temperature is not available, but the macro goes
    // on and the fifth still gives NO.
    EXPECT_EQ(o.output, (TStringList{"verder", "NO"}));
    // The error names the statement and its line; the reason follows as an entry of its own,
    // without a line number.
    EXPECT_EQ(o.run, (TStringList{"Fout in berekening in uitvoering van regel 2: TEMPERATURE",
                                  "Circuits in bovengrondse geul worden tijdelijk niet berekend.",
                                  "Attribuutwaarde niet beschikbaar in uitvoering van regel 4: "
                                  "TEXT(CIRCUIT('Kabel op de brug').T_CONDUCTOR)"}));
    EXPECT_TRUE(o.check.empty());
    EXPECT_TRUE(stderrText.empty()) << stderrText;
    ClearNetwerk(*user);
}

// A refused calculation in a macro gives its own reason after the line's error, as the ribbon's
// calculation shows it: the circuits and the cause, and the way out.
TEST(MacroCalculation, ARefusedCalculationGivesItsOwnReason)
{
    auto user = Sample("drie_circuits_onderlinge_opwarming.kln");
    const Outcome o = RunOn(
        *user, {"SET(Environment.LAY, 'lBurriedPartialDrying')", "TEMPERATURE", "MAXCURRENT"});
    EXPECT_TRUE(o.ok);
    const std::string reason =
        "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit. Geen geldige uitkomst "
        "voor Circuit A1, Circuit A2 en Circuit A3: gedeeltelijke gronduitdroging wordt alleen "
        "berekend "
        "voor één circuit per locatie; bereken elk circuit in een eigen locatie, of kies een "
        "ligging zonder gedeeltelijke gronduitdroging.";
    EXPECT_EQ(o.run,
              (TStringList{"Fout in berekening in uitvoering van regel 2: TEMPERATURE", reason,
                           "Fout in berekening in uitvoering van regel 3: MAXCURRENT", reason}));
    ClearNetwerk(*user);
}

// The runtime current is the set current until a calculation finds another, and may be read
// without any calculation; after a refused calculation the set current would pass for a computed
// one, so it is not available until a calculation succeeds again.
TEST(MacroCalculation, TheRuntimeCurrentIsNeverASetCurrentAfterARefusal)
{
    ScopedLocaleSettings locale(Separator('.'));
    auto user = Sample("drie_circuits_onderlinge_opwarming.kln");
    const auto *a2 = static_cast<const TCircuit *>(user->TakLijst[1].get());
    // Ties index 1, used for the solver, to the name used in the macro; if the order in the sample
    // changed, the two would speak of different circuits.
    ASSERT_EQ(a2->Naam, "Circuit A2");
    auto solved = Solved(*user, true, SetCurrent(1, 450));
    const double maximum =
        static_cast<const TCircuit *>(solved->TakLijst[1].get())->Current_runtime;
    const std::string read = "TEXT(CIRCUIT('Circuit A2').CURRENT_RUNTIME)";
    const Outcome o = RunOn(*user, {read, "SET(Environment.LAY, 'lBurriedPartialDrying')",
                                    "MAXCURRENT", read, "SET(CIRCUIT('Circuit A2').CURRENT, 450)",
                                    read, "SET(Environment.LAY, 'lBurriedNoDrying')", "MAXCURRENT",
                                    read, "SET(CIRCUIT('Circuit A2').CURRENT, 400)", read});
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.output, (TStringList{MacroRealToText(a2->Stroom), MacroRealToText(maximum),
                                     MacroRealToText(400)}));
    ASSERT_EQ(o.run.size(), 4u) << o.run.back();
    EXPECT_EQ(o.run[0], "Fout in berekening in uitvoering van regel 3: MAXCURRENT");
    EXPECT_EQ(o.run[2], "Attribuutwaarde niet beschikbaar in uitvoering van regel 4: " + read);
    EXPECT_EQ(o.run[3], "Attribuutwaarde niet beschikbaar in uitvoering van regel 6: " + read);
    ClearNetwerk(*solved);
    ClearNetwerk(*user);
}

TEST(MacroCalculation, CableTypeFromTheLibrary)
{
    // Has to come before the search, which otherwise has no shipped types to find.
    ReadLibraryOnce();
    ScopedLocaleSettings locale(Separator('.'));
    const TKabeltype *type = FindKabeltypeByName("XLPE 87/150kV 1x1200Al/Pb");
    ASSERT_NE(type, nullptr);
    // The expected conductor temperature is derived from the insulation and the default options,
    // so the test does not depend on a fixed number.
    const auto maxTemp = MaxCondTempFor(DefaultCalculationOptions().MaxCondTemp, type->InsMat);
    ASSERT_TRUE(maxTemp.has_value());
    Fixture f;
    const Outcome o =
        RunOn(*f.netwerk, {"SET(CIRCUIT('K1').CABLETYPENAME, 'xlpe 87/150kv 1x1200al/pb')",
                           "TEXT(CIRCUIT('K1').CABLETYPENAME, '|', "
                           "CIRCUIT('K1').MAXCONDUCTORTEMPERATURE, '|', CIRCUIT('K1').DISTANCE)",
                           "SET(CIRCUIT('K1').CABLETYPENAME, 'Geen kabel')",
                           "ADD(CIRCUIT('K1').CABLETYPENAME, 'x')"});
    // The name was given in small letters but reads back in the spelling of the library. With the
    // type, the maximum conductor temperature and the distance change too, the latter to the new
    // outer diameter.
    EXPECT_EQ(o.output, TStringList{type->Naam + "|" + std::to_string(*maxTemp) + "|" +
                                    MacroRealToText(type->D_ext)});
    // Both failing statements come after the TEXT line. A name can be set but not added to, which
    // is an error of its own, apart from an unknown type.
    EXPECT_EQ(o.run, (TStringList{"Objecttype onbekend in uitvoering van regel 3: "
                                  "SET(CIRCUIT('K1').CABLETYPENAME, 'Geen kabel')",
                                  "Ongeschikte operatie voor attribuut in uitvoering van regel 4: "
                                  "ADD(CIRCUIT('K1').CABLETYPENAME, 'x')"}));
    EXPECT_EQ(f.k1->Kabeltype->Naam, "XLPE 6/10kV 1x240Al/25Cu");
}

// Gives each test its own folder, and helpers that address files in it by bare name.
class MacroTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps tests that run at the same time out of each other's
        // files.
        dir = fs::temp_directory_path() /
              ("kelvo_macro_tf_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an interrupted earlier run may have left, so that no test finds a file it
        // did not make.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string &name) const { return (dir / name).string(); }
    // The path as a text in macro source; it may not contain a single quote itself.
    std::string Quoted(const std::string &name) const { return "'" + Path(name) + "'"; }
    std::string Contents(const std::string &name) const
    {
        // Binary mode, so that the line ends arrive as they are in the file and \r\n can be
        // checked.
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string &name, const std::string &bytes) const
    {
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file before a macro opens it.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    fs::path dir;
};

TEST_F(MacroTextFileTest, WriteAndReadBack)
{
    ScopedLocaleSettings locale(Separator('.'));
    Fixture f;
    const std::string file = Quoted("f.txt");
    const Outcome w =
        RunOn(*f.netwerk, {"TFOPENFORWRITE(1, " + file + ", ';')", "TFWRITE(1, 'a', 2)",
                           "TFWRITELN(1, TRUE)", "TFWRITELN(1, 12, 'abc')", "TFCLOSE(1)"});
    EXPECT_TRUE(w.run.empty()) << w.run.front();
    // The separator comes between fields, also across statements: TRUE from the second statement
    // follows "2" after a ";", and no separator ends the line. Lines end in \r\n.
    EXPECT_EQ(Contents("f.txt"), "a;2;TRUE\r\n12;abc\r\n");

    const Outcome r =
        RunOn(*f.netwerk, {"TFOPENFORREAD(2, " + file + ", ';')", "TFREADLN(2, p, q, r)",
                           "TEXT(p, '|', q, '|', r, '|', ISREAL(q), '|', AND(r, TRUE))",
                           "TFREAD(2, x, y)", "TEXT(x, '|', y, '|', TFEOLN(2), TFEOF(2))",
                           "TFREAD(2, x, y)", "TEXT(x, '|', y, '|')", "TFREADLN(2)",
                           "TEXT(TFEOLN(2), TFEOF(2))", "TFREAD(2, x)", "TEXT(x)"});
    EXPECT_TRUE(r.run.empty()) << r.run.front();
    // Reading past the end of a line is no error: x, which held 12, becomes 0, and y, which held
    // text, becomes empty. A TFREADLN without variables moves on to the next line, here the end of
    // the file, where x again gives 0.
    EXPECT_EQ(r.output,
              (TStringList{"a|2|TRUE|TRUE|TRUE", "12|abc|TRUEFALSE", "0||", "TRUETRUE", "0"}));
}

TEST_F(MacroTextFileTest, DecimalCommaReadsBack)
{
    ScopedLocaleSettings locale(Separator(','));
    Fixture f;
    const std::string file = Quoted("k.txt");
    const Outcome o =
        RunOn(*f.netwerk, {"TFOPENFORWRITE(1, " + file + ", ';')", "TFWRITELN(1, 2.5, -1E-7)",
                           "TFCLOSE(1)", "TFOPENFORREAD(1, " + file + ", ';')", "SET(n, 0)",
                           "TFREADLN(1, n, m)", "TEXT(PRODUCT(n, 2), ' ', ISREAL(m))"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    // The macro source keeps the point in 2.5, but the file gets the comma of the locale.
    EXPECT_EQ(Contents("k.txt"), "2,5;-1E-7\r\n");
    // Read back as 2.5, doubled to 5. The variable m did not exist before and still becomes a
    // number.
    EXPECT_EQ(o.output, TStringList{"5 TRUE"});

    // A file written by hand with blanks around the fields: a number field reads as a number
    // into a number target and into a new variable alike.
    Write("h.txt", "1; 2,5 ; 3,5 ;  \n");
    const Outcome h = RunOn(*f.netwerk, {"TFOPENFORREAD(1, " + Quoted("h.txt") + ", ';')",
                                         "SET(n, 0)", "TFREAD(1, a, n, m, z)",
                                         "TEXT(SUM(n, m), ' ', ISREAL(m), ' ', z, '|')"});
    EXPECT_TRUE(h.run.empty()) << h.run.front();
    // 2.5 + 3.5 = 6, so the blanks around numbers are ignored. The last field is nothing but
    // blanks and stays text: its two blanks follow the one from the TEXT statement.
    EXPECT_EQ(h.output, TStringList{"6 TRUE   |"});
}

TEST_F(MacroTextFileTest, FileDataIsNeverEvaluated)
{
    ScopedLocaleSettings locale(Separator('.'));
    Write("d.txt", "i;total:3;SUM(1, 2);CIRCUIT('K1');NIL;true;1E3;CIRCUIT('K9')\nabc;x\n");
    Fixture f;
    const Outcome o =
        RunOn(*f.netwerk,
              {"SET(i, 'geheim')", "SET(total, 5)",
               "TFOPENFORREAD(1, " + Quoted("d.txt") + ", ';')", "TFREAD(1, a, b, c, d, e, g, h)",
               "TEXT(a, '|', b, '|', c, '|', d, '|', ISREAL(h), '|', AND(g, TRUE))",
               "IF(e, =, NIL)", "TEXT('nil')", "END", "TFREADLN(1, k)", "SET(n, 1)", "SET(t, TRUE)",
               "TFREAD(1, n, t)", "TEXT(n, t)"});
    // The field "i" stays text although a variable i exists, and SUM(1, 2) is not worked out.
    // Object references, NIL, truth values and numbers do become values: CIRCUIT('K1') is the
    // circuit itself.
    EXPECT_EQ(o.output, (TStringList{"i|total:3|SUM(1, 2)|Circuit K1|TRUE|TRUE", "nil", "1TRUE"}));
    EXPECT_EQ(o.run,
              (TStringList{"Object niet gevonden in uitvoering van regel 9: TFREADLN(1, k)",
                           "Onjuiste tekst-naar-waarde-conversie in uitvoering van regel 12: "
                           "TFREAD(1, n, t)"}));
}

TEST_F(MacroTextFileTest, LinesUntilTheEnd)
{
    // Line ends \n, \r\n and a lone \r, some with the last line left open. Each must give exactly
    // two lines, with no empty third one after a closing line end.
    for (const char *bytes : {"a\nb\n", "a\nb", "a\r\nb\r\n", "a\r\nb", "a\rb\r"}) {
        Write("l.txt", bytes);
        Fixture f;
        const Outcome o = RunOn(*f.netwerk, {"TFOPENFORREAD(1, " + Quoted("l.txt") + ", '')",
                                             "WHILE(TFEOF(1), =, FALSE)", "TFREADLN(1, s)",
                                             "TEXT('[', s, ']')", "END"});
        EXPECT_EQ(o.output, (TStringList{"[a]", "[b]"})) << bytes;
        EXPECT_TRUE(o.run.empty());
    }
}

TEST_F(MacroTextFileTest, Errors)
{
    Write("r.txt", "x\n");
    fs::create_directories(dir / "bestaat");
    Fixture f;
    const std::string r = Quoted("r.txt");
    const Outcome o =
        RunOn(*f.netwerk,
              {"TFOPENFORREAD(2, " + Quoted("geen.txt") + ", ';')",        // 1: 190
               "TFOPENFORWRITE(2, " + Quoted("geen_map/x.txt") + ", ';')", // 2: 190
               "TFOPENFORREAD(2, " + r + ", ';')",
               "TFOPENFORREAD(2, " + r + ", ';')", // 4: 193
               "TFWRITELN(2, 'x')",                // 5: 194, open for reading
               "TFWRITELN(3, 'x')",                // 6: 194, not open
               "TFOPENFORWRITE(4, " + Quoted("w.txt") + ", ';')",
               "TFREAD(4, x)",                     // 8: 194
               "TFOPENFORREAD(0, " + r + ", ';')", // 9: 171
               "TFCLOSE(0)",                       // 10: 171
               "TFCLOSE(5)",
               "TFOPENFORREAD(5, 5, ';')",                  // 12: 91
               "CREATEDIR(" + Quoted("bestaat") + ")",      // 13: 197
               "CREATEDIR(" + Quoted("nieuw/dieper") + ")", // 14: 197
               "CREATEDIR('')",
               "CREATEDIR(" + Quoted("nieuw") + ")",
               "TFOPENFORWRITE(6, '/dev/full', ';')",
               "TFWRITELN(6, 'x')",                                // 18: 190
               "TFOPENFORREAD(7, " + Quoted("bestaat") + ", ';')", // 19: 190, a folder
               "TEXT('verder')"});
    auto line = [&o](int n) {
        for (const std::string &m : o.run) {
            if (m.find("regel " + std::to_string(n) + ":") != std::string::npos) {
                return m.substr(0, m.find(" in uitvoering"));
            }
        }
        return std::string("-");
    };
    // The last statement still runs: none of the errors before it ends the macro.
    EXPECT_EQ(o.output, TStringList{"verder"});
    EXPECT_EQ(line(1), "Fout bij openen van bestand");
    EXPECT_EQ(line(2), "Fout bij openen van bestand");
    EXPECT_EQ(line(3), "-");
    // A number in use is not opened again, not even for the same file; it has to be closed first.
    EXPECT_EQ(line(4), "Index bezet");
    EXPECT_EQ(line(5), "Bestand niet geopend");
    EXPECT_EQ(line(6), "Bestand niet geopend");
    EXPECT_EQ(line(8), "Bestand niet geopend");
    EXPECT_EQ(line(9), "Nummer buiten bereik");
    EXPECT_EQ(line(10), "Nummer buiten bereik");
    EXPECT_EQ(line(11), "-");
    EXPECT_EQ(line(12), "Onjuiste waardesoort");
    EXPECT_EQ(line(13), "Fout; \xC3\xA9\xC3\xA9n niveau maken");
    EXPECT_EQ(line(14), "Fout; \xC3\xA9\xC3\xA9n niveau maken");
    EXPECT_EQ(line(15), "-");
    EXPECT_EQ(line(16), "-");
    // /dev/full can be opened on Linux but refuses what is written to it, so the error appears at
    // the write and carries the same text as a failed open.
    EXPECT_EQ(line(18), "Fout bij openen van bestand");
    EXPECT_EQ(line(19), "Fout bij openen van bestand");
    // The count covers lines not asked for one by one, such as 7 and 17: a message from one of
    // those would make more than 13.
    EXPECT_EQ(o.run.size(), 13u);
    EXPECT_TRUE(fs::is_directory(dir / "nieuw"));
}

TEST_F(MacroTextFileTest, OpenFilesAreCompleteAfterTheRun)
{
    Fixture f;
    RunOn(*f.netwerk,
          {"TFOPENFORWRITE(1, " + Quoted("open.txt") + ", ',')", "TFWRITE(1, 'a', 'b')"});
    // There is no TFCLOSE in the macro; the end of the run has to put the written fields in the
    // file.
    EXPECT_EQ(Contents("open.txt"), "a,b");

    MacroHost host;
    // Breaks off the run from within a statement, while file 1 is open with an unfinished line.
    host.Executors[mcWrite] = [](MacroContext &, MacroStep &) { throw std::runtime_error("x"); };
    EXPECT_THROW(RunOn(*f.netwerk,
                       {"TFOPENFORWRITE(1, " + Quoted("exc.txt") + ", ',')", "TFWRITELN(1, 1, 2)",
                        "TFWRITE(1, 3)", "WRITE(1, 1, 1, 1, 1)"},
                       host),
                 std::runtime_error);
    // The exception reaches the caller, and yet the file holds what was written before it,
    // including the 3 without a line end.
    EXPECT_EQ(Contents("exc.txt"), "1,2\r\n3");
}

} // namespace
} // namespace kelvo
