// The output, result, selection and input statements end to end through RunMacro, with the
// debug window and the questions of INPUT answered by scripted ports: TEXT and DEBUG with their
// saving lines, VIEW and VIEWCOLOR on the user's branches, ADDSELECTEDTOSELECTION and INPUT.

#include "base/localesettings.h"
#include "base/utf8.h"
#include "locationfile/savek24.h"
#include "macro/macroexec.h"
#include "macro/macroinput.h"
#include "macro/macrooutput.h"
#include "macro/macrorun.h"
#include "macro/macrostatements.h"
#include "macro_testutil.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using macrotest::Fixture;

// Gives each test an empty folder of its own and a MacroHost that lasts for the whole test. Run
// sends macro lines through RunMacro and returns its message lists, which the tests compare
// together with the files written, the debug window and the marks on the location. Since the host
// is shared by the runs of one test, the debug window and the input port carry over from one run
// to the next. Some tests call an executor or RunTextMacro directly instead, to reach a state that
// Run does not offer.
class MacroOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder name, so different tests of this class can run at
        // the same time without touching each other's files.
        dir = fs::temp_directory_path() /
              ("kelvo_macro_out_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an interrupted run must go first, because several tests check that a file
        // does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // With an error code these calls report failure without throwing, so a folder that cannot
        // be removed does not fail the test. Owner rights are added to the folder first because
        // removing its entries needs write access to it.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    std::string Path(const std::string &name) const { return (dir / name).string(); }
    // Reads in binary, so that line ends and a byte-order mark are compared byte for byte. A
    // missing file also gives an empty string; use fs::exists where that difference matters.
    std::string Contents(const std::string &name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A macro that fails its check gives ok false and messages in check. Lines that fail during
    // the run only add to run, and ok stays true.
    struct Outcome {
        bool ok = false;
        TStringList output;
        TStringList check;
        TStringList run;
    };

    // Runs the lines ("{dir}" stands for the temporary folder) on the fixture's location.
    Outcome Run(Fixture &f, TStringList lines, bool resultMode = true)
    {
        for (std::string &line : lines) {
            // The search starts at the beginning again after each replacement, so a line may hold
            // several marks, but the folder's own path must not contain the mark. Error messages
            // quote the line after this replacement, which is why expected messages are built with
            // Path.
            for (std::size_t at; (at = line.find("{dir}")) != std::string::npos;) {
                line.replace(at, 5, dir.string());
            }
        }
        Outcome o;
        o.ok = RunMacro(lines, *f.netwerk, f.sheet, DefaultCalculationOptions(), resultMode,
                        o.output, o.check, o.run, host);
        return o;
    }

    fs::path dir;
    MacroHost host;
};

// Builds the message expected for a line that fails during the run, with n counted from 1: Line(2,
// "Delen door nul", "DEBUG(x)") gives "Delen door nul in uitvoering van regel 2: DEBUG(x)".
std::string Line(int n, std::string_view message, std::string_view line)
{
    return std::string(message) + " in uitvoering van regel " + std::to_string(n) + ": " +
           std::string(line);
}

TEST(MacroOutput, EveryStatementHasAnExecutor)
{
    const auto executors = DefaultMacroExecutors();
    for (const MacroStatement &statement : MacroStatementTable()) {
        // An empty executor would not stop a run: the statement would only be reported as not yet
        // available. This catches a statement added to the table without one.
        EXPECT_TRUE(static_cast<bool>(executors[statement.Code])) << statement.Keyword;
    }
}

TEST_F(MacroOutputTest, TextSavesTheOutputListOnlyFromAQuotedLine)
{
    ScopedLocaleSettings locale(macrotest::Point());
    Fixture f;
    // The circuit's name itself reads as a saving line, so TEXT(CIRCUIT(...).NAME) yields such a
    // text from data rather than from a quoted parameter.
    f.k2->Naam = "SaveAs " + Path("uitdata.txt");
    // A line saves when its first parameter is a quoted text that begins with SaveAs or
    // SaveAsUnicode, in upper or lower case; further parameters are joined to the file name, as
    // for deel.txt. The same words from an attribute, from a variable or split over two parameters
    // are ordinary output.
    const Outcome o = Run(
        f, {"TEXT('één')", "TEXT('Temperatuur: ', 90.5)", "TEXT()", "TEXT('saveas {dir}/uit.txt')",
            "TEXT('SaveAsUnicode {dir}/uni.txt')", "TEXT(CIRCUIT('SaveAs {dir}/uitdata.txt').NAME)",
            "SET(n, 'SaveAs {dir}/var.txt')", "TEXT(n)", "TEXT('SaveAs ', '{dir}/', 'deel.txt')",
            "TEXT('Save', 'As {dir}/x.txt')"});
    EXPECT_TRUE(o.ok);
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(o.output, (TStringList{"één", "Temperatuur: 90.5", "",
                                     "SaveAs " + Path("uitdata.txt"), "SaveAs " + Path("var.txt"),
                                     "Save"
                                     "As " +
                                         Path("x.txt")}));
    // UTF-8 without byte-order mark, each line ended by CR LF; the saving lines are not in it.
    const std::string first = "één\r\nTemperatuur: 90.5\r\n\r\n";
    // The file holds the list as it was at the fourth line: three entries, the last one empty,
    // hence the two line ends in a row. Output of later lines is not added to it.
    EXPECT_EQ(Contents("uit.txt"), first);
    // The same three entries again, since the saving line before it added nothing to the list;
    // only the encoding differs.
    EXPECT_EQ(Contents("uni.txt"), "\xFF\xFE" + Utf8ToUtf16Le(first));
    EXPECT_TRUE(fs::exists(dir / "deel.txt"));
    EXPECT_FALSE(fs::exists(dir / "uitdata.txt"));
    EXPECT_FALSE(fs::exists(dir / "var.txt"));
    EXPECT_FALSE(fs::exists(dir / "x.txt"));
}

TEST_F(MacroOutputTest, ASaveThatCannotWriteKeepsTheOldFile)
{
    Fixture f;
    std::ofstream(dir / "oud.txt", std::ios::binary) << "oud\r\n";
    // Without write permission the existing file cannot be opened for writing, which is the first
    // of the three failures below.
    fs::permissions(dir / "oud.txt", fs::perms::owner_read | fs::perms::group_read);
    // The three saves fail on a read-only file, a folder that does not exist and an empty file
    // name. Each reports its own line and the run goes on to the next.
    const Outcome o = Run(f, {"TEXT('nieuw')", "TEXT('SaveAs {dir}/oud.txt')",
                              "DEBUG('SaveAs {dir}/geen/map/d.txt')", "TEXT('SaveAs ')"});
    EXPECT_EQ(o.run, (TStringList{Line(2, "Fout bij openen van bestand",
                                       "TEXT('SaveAs " + Path("oud.txt") + "')"),
                                  Line(3, "Fout bij openen van bestand",
                                       "DEBUG('SaveAs " + Path("geen/map/d.txt") + "')"),
                                  Line(4, "Fout bij openen van bestand", "TEXT('SaveAs ')")}));
    EXPECT_EQ(Contents("oud.txt"), "oud\r\n");
    // A saving line that fails does not fall back to being output: only the first line's text is
    // in the list.
    EXPECT_EQ(o.output, TStringList{"nieuw"});
}

TEST_F(MacroOutputTest, DebugShowsItsLinesAndSavesThem)
{
    ScopedLocaleSettings locale(macrotest::Point());
    Fixture f;
    // A caption left by earlier use, to show that the run sets its own.
    host.DebugLog.Caption = "Realmemoform";
    // The second line fails while its parameters are evaluated, so not even 'kapot' reaches the
    // window. DEBUG() without parameters adds an empty line, which gives the second line end in
    // the saved file.
    Outcome o = Run(f, {"DEBUG('stap ', 1)", "DEBUG('kapot', QUOTIENT(1, 0))", "DEBUG()",
                        "DEBUG('SaveAs {dir}/debug.txt')"});
    EXPECT_EQ(o.run, TStringList{Line(2, "Delen door nul", "DEBUG('kapot', QUOTIENT(1, 0))")});
    EXPECT_EQ(host.DebugLog.Caption, "Debug");
    EXPECT_TRUE(host.DebugLog.Visible);
    EXPECT_EQ(host.DebugLog.Text, (TStringList{"stap 1", ""}));
    EXPECT_EQ(Contents("debug.txt"), "stap 1\r\n\r\n");
    EXPECT_TRUE(o.output.empty());

    // A run without DEBUG leaves the window hidden and empty, also after one that filled it.
    o = Run(f, {"TEXT('geen debug')"});
    EXPECT_TRUE(o.run.empty());
    EXPECT_FALSE(host.DebugLog.Visible);
    EXPECT_TRUE(host.DebugLog.Text.empty());

    // A run that fails its check does not touch the window.
    host.DebugLog.Text = {"blijft"};
    // The IF has no END, so the check fails. The window is reset only after the check, and the
    // text put there above must survive.
    o = Run(f, {"IF(1, =, 1)"});
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(host.DebugLog.Text, TStringList{"blijft"});
}

TEST_F(MacroOutputTest, ViewAndViewColorMarkTheUsersBranches)
{
    ScopedLocaleSettings locale(macrotest::Point());
    // One macro with the marks it should leave on the user's location. Empty k1Lines together with
    // colour 0 means that K1 must stay unmarked.
    struct Case {
        const char *name;
        TStringList lines;
        bool resultMode;
        TStringList k1Lines; // empty: K1 keeps no macro result
        TColor k1Colour;
        bool locationMarked;
        TStringList run;
    };
    // TColor keeps blue in its high byte, so 0xFF0000 is blue. The colour cases have no lines:
    // VIEWCOLOR alone also gives K1 a macro result, with an empty list of strings.
    const std::vector<Case> cases = {
        {"lines and the location's result kind",
         {"SET(c, CIRCUIT('K1'))", "VIEW(c, 'T=', 90)", "VIEW(c, 'tweede')"},
         true,
         {"T=90", "tweede"},
         0,
         true,
         {}},
        {"colour 17 is silver", {"VIEWCOLOR(CIRCUIT('K1'), 17)"}, true, {}, 0xC0C0C0, true, {}},
        {"colour -4.5 is blue", {"VIEWCOLOR(CIRCUIT('K1'), -4.5)"}, true, {}, 0xFF0000, true, {}},
        {"from the editor nothing",
         {"VIEW(CIRCUIT('K1'), 'x')", "VIEWCOLOR(CIRCUIT('K1'), 3)"},
         false,
         {},
         0,
         false,
         {}},
        {"a sheet or a selection stands for no branch",
         {"VIEW(SHEET('Blad 1'), 'x')", "VIEWCOLOR(SELECTION('Alle'), 2)", "VIEW(NIL, 'x')"},
         true,
         {},
         0,
         false,
         {}},
        {"a circuit read by OPENNETWORK stands for none",
         {"SAVENETWORK('{dir}/kopie.kln')", "OPENNETWORK('{dir}/kopie.kln')",
          "VIEW(CIRCUIT('K1'), 'x')", "VIEWCOLOR(CIRCUIT('K1'), 2)"},
         true,
         {},
         0,
         false,
         {}},
        {"wrong kinds",
         {"VIEW(1, 'x')", "VIEWCOLOR(CIRCUIT('K1'), 'rood')",
          "VIEW(CIRCUIT('K1'), QUOTIENT(1, 0))"},
         true,
         {},
         0,
         false,
         {Line(1, "Onjuiste waardesoort", "VIEW(1, 'x')"),
          Line(2, "Onjuiste waardesoort", "VIEWCOLOR(CIRCUIT('K1'), 'rood')"),
          Line(3, "Delen door nul", "VIEW(CIRCUIT('K1'), QUOTIENT(1, 0))")}},
    };
    for (const Case &c : cases) {
        // Marks stay on the user's location after a run, so each case needs a fresh one.
        Fixture f;
        f.AddHeatSourceMeasuringPointText();
        const Outcome o = Run(f, c.lines, c.resultMode);
        EXPECT_EQ(o.run, c.run) << c.name;
        // K1 counts as marked when the case expects lines or a colour. The first case has lines
        // and colour 0, so a mark does not depend on a colour being set.
        const bool marked = !c.k1Lines.empty() || c.k1Colour != 0;
        EXPECT_EQ(f.k1->Resultaten.contains(bMacro), marked) << c.name;
        EXPECT_EQ(f.netwerk->Resultaten.contains(bMacro), c.locationMarked) << c.name;
        if (marked) {
            // Must stop the test here, because the next line reads through MacroResult.
            ASSERT_TRUE(f.k1->MacroResult) << c.name;
            EXPECT_EQ(f.k1->MacroResult->Strings, c.k1Lines) << c.name;
            EXPECT_EQ(f.k1->ResultKleuren[static_cast<int>(bMacro)], c.k1Colour) << c.name;
        } else {
            EXPECT_FALSE(f.k1->MacroResult) << c.name;
        }
        // No case names K2 or the text as its target, so a mark there would mean that a result
        // landed on the wrong object.
        EXPECT_FALSE(f.k2->Resultaten.contains(bMacro)) << c.name;
        for (const auto &tekst : f.netwerk->TekstLijst) {
            EXPECT_FALSE(tekst->Resultaten.contains(bMacro)) << c.name;
        }
    }
}

TEST_F(MacroOutputTest, AddSelectedToSelectionAddsEachSelectedObjectOnce)
{
    Fixture f;
    f.AddHeatSourceMeasuringPointText();
    TTekst *tekst = f.netwerk->TekstLijst.front().get();
    tekst->Selected = true;
    f.l1->Selected = true;
    f.k3->Selected = true; // deleted, still selected

    // On the location itself: branches first, each selected object once, also when run twice.
    macrotest::ContextOn on(*f.netwerk, f.sheet);
    // The executor evaluates its parameter itself, so the names carry their own quotes. The second
    // 'Nieuw' finds the selection made by the first, the empty name makes none and gives no error,
    // and 'Alle' exists already, which leaves two selections in all.
    for (const char *naam : {"'Nieuw'", "'Nieuw'", "''", "'Alle'"}) {
        const std::vector<std::string> params{naam};
        MacroStep step{mcAddSelectedToSelection, params};
        ExecuteAddSelectedToSelection(on.context, step);
        EXPECT_EQ(step.Err, 0) << naam;
    }
    ASSERT_EQ(f.netwerk->SelectieLijst.size(), 2u);
    TSelectie *nieuw = f.netwerk->SelectieLijst[1].get();
    EXPECT_EQ(nieuw->Naam, "Nieuw");
    // K1 is in the list without being selected above, because the fixture delivers it selected. K2
    // is not selected and stays out.
    EXPECT_EQ(nieuw->ZelmarObjecten, (std::vector<TZelmarObject *>{f.k1, f.k3, f.l1, tekst}));
    // K1 and L1 stand before K2, which is not selected, so they were members already and are not
    // added a second time.
    EXPECT_EQ(f.alle->ZelmarObjecten,
              (std::vector<TZelmarObject *>{f.k1, f.l1, f.k2, f.k3, tekst}));

    // In a run it works on the working copy: the user's location keeps its selections.
    Fixture g;
    g.l1->Selected = true;
    std::string before;
    // Comparing the saved form before and after covers everything that is written to a location
    // file, not only the selections.
    WriteNetwerkK24(*g.netwerk, before);
    // The new selection can be used later in the same run: FORSELECTION meets K1 and L1 once each,
    // although the selection was filled twice. The number 1 is no name and only gives an error.
    const Outcome o =
        Run(g, {"ADDSELECTEDTOSELECTION('Nieuw')", "ADDSELECTEDTOSELECTION('Nieuw')",
                "ADDSELECTEDTOSELECTION(1)", "FORSELECTION(OBJECT('Nieuw'), o)", "TEXT(o)", "END"});
    EXPECT_EQ(o.run, TStringList{Line(3, "Onjuiste waardesoort", "ADDSELECTEDTOSELECTION(1)")});
    EXPECT_EQ(o.output, (TStringList{"Circuit K1", "Verbinding L1"}));
    std::string after;
    WriteNetwerkK24(*g.netwerk, after);
    EXPECT_EQ(before, after);
}

// A text of the working copy stands for the user's text, never for a branch: VIEW leaves it.
TEST_F(MacroOutputTest, ViewOnATextDoesNothing)
{
    Fixture user;
    user.AddHeatSourceMeasuringPointText();
    Fixture copy;
    copy.AddHeatSourceMeasuringPointText();
    TTekst *tekst = copy.netwerk->TekstLijst.front().get();
    // Links the copy's text to the user's text in the way a run links its working copy to the
    // originals, so VIEW does find a counterpart and has to turn it down by its kind.
    tekst->DevObject[2] = user.netwerk->TekstLijst.front().get();
    macrotest::ContextOn on(*copy.netwerk, copy.sheet);
    // Outside result mode VIEW and VIEWCOLOR leave no marks at all, and the test would then prove
    // nothing about texts.
    on.context.ResultMode = true;
    std::int32_t err = 0;
    SetMacroVariable(on.context.Variables, "t", opSet, TTypedValue::Object(tekst), err);
    for (const std::uint8_t code : {mcView, mcViewColor}) {
        // The parameters are expressions: t gives the text object, and 2 serves VIEW as something
        // to show and VIEWCOLOR as a colour number.
        const std::vector<std::string> params{"t", "2"};
        MacroStep step{code, params};
        on.context.Host.Executors[code](on.context, step);
        EXPECT_EQ(step.Err, 0);
        // No error and yet no success: the statement is passed over silently.
        EXPECT_FALSE(step.Success);
    }
    EXPECT_FALSE(user.netwerk->TekstLijst.front()->Resultaten.contains(bMacro));
}

// The questions' branches belong to the run's working copy, gone after the run: their names are
// kept as asked.
class NamingMacroInput : public ScriptedMacroInput {
public:
    std::vector<std::string> ObjectNames;
    bool Ask(MacroInputQuestion &question) override
    {
        // The name is copied before the base class answers, while the object still exists;
        // question.Object must not be read after the run.
        ObjectNames.push_back(question.Object != nullptr ? question.Object->Naam : "");
        return ScriptedMacroInput::Ask(question);
    }
};

TEST_F(MacroOutputTest, InputAsksByTheKindOfThePresentValue)
{
    ScopedLocaleSettings locale(macrotest::Point());
    NamingMacroInput input;
    // The host keeps only a pointer, so input has to outlive every run that uses it.
    host.Input = &input;
    Fixture f;
    // x 3, cancelled: stays 3. Then 7 answered.
    Outcome o = Run(f, {"SET(x, 3)", "INPUT(x, 'Aantal')", "TEXT(x)", "INPUT(x, 'Aantal')",
                        "TEXT(x)", "INPUT(y, 'Onbekend')", "INPUT(x, 5)", "INPUT(MAX(x, 1), 'q')"});
    ASSERT_EQ(input.Asked.size(), 2u);
    EXPECT_EQ(input.Asked[0].Kenmerk, "Aantal");
    EXPECT_EQ(input.Asked[0].Soort, miValue);
    EXPECT_EQ(input.Asked[0].Real, 3);
    EXPECT_EQ(o.output, (TStringList{"3", "3"}));
    EXPECT_EQ(o.run,
              (TStringList{Line(6, "Onbekende variabele", "INPUT(y, 'Onbekend')"),
                           Line(7, "Onjuiste waardesoort", "INPUT(x, 5)"),
                           Line(8, "Onjuiste eerste parametersoort", "INPUT(MAX(x, 1), 'q')")}));

    input.Asked.clear();
    input.ObjectNames.clear();
    // Answers are used in the order of the questions. "250,5" is read as 250.5 even with a decimal
    // point in the locale, "waar" becomes TRUE and "K2" is looked up as a circuit. "1E9" is not
    // accepted for x, which keeps the 7 from the first answer, without a message.
    input.Answers = {"7", "250,5", "waar", "nieuwe naam", "K2", "1E9"};
    o = Run(f, {"SET(x, 3)", "INPUT(x, 'Aantal')", "INPUT(CIRCUIT('K1').CURRENT, 'Stroom;A')",
                "SET(b, FALSE)", "INPUT(b, 'Aan')", "SET(s, 'oud')", "INPUT(s, 'Naam')",
                "SET(c, CIRCUIT('K1'))", "INPUT(c, 'Circuit')", "INPUT(x, 'Te groot')",
                "TEXT(x, '|', CIRCUIT('K1').CURRENT, '|', b, '|', s, '|', c)"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(o.output, TStringList{"7|250.5|TRUE|nieuwe naam|Circuit K2"});
    ASSERT_EQ(input.Asked.size(), 6u);
    // The question's text arrives whole, with the semicolon still in it.
    EXPECT_EQ(input.Asked[1].Kenmerk, "Stroom;A");
    // The present value is read from the circuit's attribute, not from a variable.
    EXPECT_EQ(input.Asked[1].Real, 100);
    EXPECT_EQ(input.Asked[2].Soort, miBoolean);
    EXPECT_EQ(input.Asked[3].Soort, miText);
    EXPECT_EQ(input.Asked[3].Txt, "oud");
    EXPECT_EQ(input.Asked[4].Soort, miObject);
    ASSERT_EQ(input.ObjectNames.size(), 6u);
    EXPECT_EQ(input.ObjectNames[4], "K1");
    // The user's location is not changed by the answers.
    EXPECT_EQ(f.k1->Stroom, 100);

    // Without a port every question counts as cancelled.
    host.Input = nullptr;
    o = Run(f, {"SET(x, 3)", "INPUT(x, 'Aantal')", "TEXT(x)"});
    EXPECT_EQ(o.output, TStringList{"3"});
    EXPECT_TRUE(o.run.empty());
}

TEST_F(MacroOutputTest, TextMacrosStayHarmless)
{
    Fixture f;
    TMacroResultColour colour;
    TStringList labels;
    TStringList check;
    TStringList run;
    // In a text macro the quoted SaveAs line is an ordinary label and writes no file, and DEBUG is
    // skipped without a message.
    RunTextMacro({"TEXT('SaveAs " + Path("x.txt") + "')", "DEBUG('niets')"}, *f.netwerk, f.sheet,
                 bGeen, DefaultCalculationOptions(), colour, labels, check, run);
    EXPECT_EQ(labels, TStringList{"SaveAs " + Path("x.txt")});
    EXPECT_TRUE(check.empty());
    EXPECT_TRUE(run.empty());
    EXPECT_FALSE(fs::exists(dir / "x.txt"));
    // Each of these statements makes the check refuse the whole macro, so the TEXT(x) after it
    // gives no label either.
    for (const char *line : {"INPUT(x, 'a')", "VIEW(CIRCUIT('K1'), 'x')",
                             "VIEWCOLOR(CIRCUIT('K1'), 1)", "ADDSELECTEDTOSELECTION('a')"}) {
        // Emptied here so that the lists compared below hold the result of this macro alone.
        labels.clear();
        check.clear();
        RunTextMacro({"SET(x, 1)", line, "TEXT(x)"}, *f.netwerk, f.sheet, bGeen,
                     DefaultCalculationOptions(), colour, labels, check, run);
        EXPECT_EQ(check, TStringList{"niet-toegestane commando's aanwezig"}) << line;
        EXPECT_TRUE(labels.empty()) << line;
    }
}

} // namespace
} // namespace kelvo
