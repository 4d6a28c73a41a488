// Statements end to end through RunMacro: assignment and selection statements, control
// statements, value tables. Every row runs on a fresh fixture and compares the result, the
// output and both message lists exactly; the user's location must be unchanged afterwards.

#include "base/localesettings.h"
#include "locationfile/savek24.h"
#include "macro/macroerrors.h"
#include "macro/macrorun.h"
#include "macro_testutil.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using macrotest::Fixture;

struct Row {
    const char *name;
    TStringList lines;
    TStringList output;
    TStringList run;
    std::function<void(Fixture &)> prepare = {};
    bool ok = true;
    TStringList check = {};
};

LocaleSettings Separator(char c)
{
    LocaleSettings s;
    s.decimalSeparator = c;
    return s;
}

void RunRows(const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        Fixture f;
        if (row.prepare) {
            row.prepare(f);
        }
        std::string before;
        WriteNetwerkK24(*f.netwerk, before);
        MacroHost host;
        TStringList output;
        TStringList check;
        TStringList run;
        const bool ok = RunMacro(row.lines, *f.netwerk, f.sheet, DefaultCalculationOptions(), false,
                                 output, check, run, host);
        EXPECT_EQ(ok, row.ok) << row.name;
        EXPECT_EQ(output, row.output) << row.name;
        EXPECT_EQ(check, row.check) << row.name;
        EXPECT_EQ(run, row.run) << row.name;
        std::string after;
        WriteNetwerkK24(*f.netwerk, after);
        EXPECT_EQ(before, after) << row.name;
    }
}

std::string Line(int n, std::string_view message, std::string_view line)
{
    return std::string(message) + " in uitvoering van regel " + std::to_string(n) + ": " +
           std::string(line);
}

TEST(MacroStatements, Assignment)
{
    ScopedLocaleSettings locale(Separator('.'));
    RunRows({
        {"variables", {"SET(X, 3)", "ADD(X, 2)", "TEXT(X)"}, {"5"}, {}},
        {"value first",
         {"SET('X', QUOTIENT(1, 0))"},
         {},
         {Line(1, "Delen door nul", "SET('X', QUOTIENT(1, 0))")}},
        {"not a target",
         {"SET('X', 3)", "SET(CIRCUIT('K1'), 3)", "SET(CIRCUIT('K1').NAME, 'x')", "SET(NIL, 1)",
          "SET(MAX(1, 2), 1)"},
         {},
         {Line(1, "Onjuiste eerste parametersoort", "SET('X', 3)"),
          Line(2, "Onjuiste eerste parametersoort", "SET(CIRCUIT('K1'), 3)"),
          Line(3, "Attribuut ongeschikt voor operatie", "SET(CIRCUIT('K1').NAME, 'x')"),
          Line(4, "Onjuiste eerste parametersoort", "SET(NIL, 1)"),
          Line(5, "Onjuiste eerste parametersoort", "SET(MAX(1, 2), 1)")}},
        {"every live circuit of the name",
         {"SET(CIRCUIT('K1').CURRENT, 7)", "SET(CIRCUIT('K3').CURRENT, 8)",
          "SET(CIRCUIT('K9').CURRENT, 9)", "FOR(CIRCUIT, c)", "TEXT(c.NAME, ' ', c.CURRENT)",
          "END"},
         {"K1 7", "K2 200", "K1 7"},
         {},
         [](Fixture &f) { f.AddCircuit("K1", 50, false); }},
        {"operations on a real",
         {"ADD(CIRCUIT('K1').CURRENT, 10)", "MULTIPLY(CIRCUIT('K1').CURRENT, 2)",
          "SUBTRACT(CIRCUIT('K1').CURRENT, 20)", "DIVIDE(CIRCUIT('K1').CURRENT, 4)",
          "DIVIDE(CIRCUIT('K1').CURRENT, 0)", "TEXT(CIRCUIT('K1').CURRENT)",
          "SET(CIRCUIT('K1').CURRENT, 'hoog')", "SUBTRACT(CIRCUIT('K1').CABLEINDUCT, TRUE)",
          "MULTIPLY(CIRCUIT('K1').CURRENT, 1E308)", "TEXT(CIRCUIT('K1').CURRENT)"},
         {"50", "50"},
         {Line(5, "Delen door nul", "DIVIDE(CIRCUIT('K1').CURRENT, 0)"),
          Line(7, "Onjuiste waardesoort", "SET(CIRCUIT('K1').CURRENT, 'hoog')"),
          Line(8, "Ongeschikte operatie voor attribuut",
               "SUBTRACT(CIRCUIT('K1').CABLEINDUCT, TRUE)"),
          Line(9, "Attribuutwaarde buiten bereik", "MULTIPLY(CIRCUIT('K1').CURRENT, 1E308)")}},
        {"a deleted circuit through its variable",
         {"SET(c, CIRCUIT('K1'))", "SET(c.DELETED, TRUE)", "TEXT(c.DELETED)", "SET(c.CURRENT, 1)",
          "TEXT(c.CURRENT)", "TEXT(CIRCUIT('K1').CURRENT)", "SET(CIRCUIT('K1').DELETED, FALSE)",
          "SET(c.DELETED, FALSE)", "TEXT(CIRCUIT('K1').CURRENT)"},
         {"TRUE", "1", "1"},
         {Line(6, "Object niet gevonden", "TEXT(CIRCUIT('K1').CURRENT)")}},
        {"built-in load behaviour never changes",
         {"SET(LOADBEHAVIOUR('Default').CONSTANTP, 50)", "SET(g, LOADBEHAVIOUR('Default'))",
          "SET(g.CONSTANTP, 50)", "TEXT(LOADBEHAVIOUR('Default').CONSTANTP)"},
         {"100"},
         {Line(3, "Attribuut ongeschikt voor operatie", "SET(g.CONSTANTP, 50)")}},
        {"load behaviour of the location, validated",
         {"SET(LOADBEHAVIOUR('Piek').CONSTANTP, 60)", "ADD(LOADBEHAVIOUR('Piek').CONSTANTP, 50)",
          "ADD(LOADBEHAVIOUR('Piek').CONSTANTP, 100)", "TEXT(LOADBEHAVIOUR('Piek').CONSTANTP)",
          "DIVIDE(LOADBEHAVIOUR('Piek').CONSTANTP, 2)"},
         {"60"},
         {Line(2, "Attribuutwaarde buiten bereik", "ADD(LOADBEHAVIOUR('Piek').CONSTANTP, 50)"),
          Line(3, "Attribuutwaarde buiten bereik", "ADD(LOADBEHAVIOUR('Piek').CONSTANTP, 100)"),
          Line(5, "Ongeschikte operatie voor attribuut",
               "DIVIDE(LOADBEHAVIOUR('Piek').CONSTANTP, 2)")},
         [](Fixture &f) {
             auto g = CreateGedrag(f.netwerk.get());
             g->Naam = "Piek";
             f.netwerk->GedragLijst.push_back(std::move(g));
         }},
        {"load growth, validated",
         {"SET(LOADGROWTH('Stad').SCALING, 2)", "SET(LOADGROWTH('Stad').SCALING30, 11)",
          "SET(LOADGROWTH('Stad').GROWTH30, -5)", "SET(g, LOADGROWTH('Stad'))",
          "ADD(g.GROWTH, 1.5)",
          "TEXT(g.SCALING0, ' ', g.SCALING30, ' ', g.GROWTH30, ' ', g.GROWTH1)"},
         {"2 1 -5 1.5"},
         {Line(2, "Attribuutwaarde buiten bereik", "SET(LOADGROWTH('Stad').SCALING30, 11)")},
         [](Fixture &f) {
             auto g = CreateGroei(f.netwerk.get());
             g->Naam = "Stad";
             f.netwerk->GroeiLijst.push_back(std::move(g));
         }},
        {"err keeps the last failure",
         {"SET(CIRCUIT('K1').DEPTH, 40000)", "ADDSELECTION(CIRCUIT('Alle').DEPTH, 20000)",
          "TEXT(CIRCUIT('K1').DEPTH, ' ', CIRCUIT('K2').DEPTH)"},
         {"40000 21000"},
         {Line(2, "Attribuutwaarde buiten bereik", "ADDSELECTION(CIRCUIT('Alle').DEPTH, 20000)")}},
        {"integer fields round halves to even",
         {"SETSELECTION(CIRCUIT('Alle').#HORIZONTAL, 2.5)", "TEXT(CIRCUIT('K1').#HORIZONTAL)",
          "SETSELECTION(CIRCUIT('Alle').#HORIZONTAL, 3.5)", "TEXT(CIRCUIT('K2').#HORIZONTAL)",
          "ADD(CIRCUIT('K1').MINORLENGTH1, 0.5)", "TEXT(CIRCUIT('K1').MINORLENGTH1)",
          "SET(CIRCUIT('K1').MINORLENGTH1, 3E9)", "ADD(CIRCUIT('K1').MINORLENGTH2, 2147483000)",
          "TEXT(CIRCUIT('K1').MINORLENGTH1, ' ', CIRCUIT('K1').MINORLENGTH2)",
          "DIVIDE(CIRCUIT('K1').MINORLENGTH1, 2)"},
         {"2", "4", "1000", "1000 1000"},
         {Line(7, "Attribuutwaarde buiten bereik", "SET(CIRCUIT('K1').MINORLENGTH1, 3E9)"),
          Line(8, "Attribuutwaarde buiten bereik", "ADD(CIRCUIT('K1').MINORLENGTH2, 2147483000)"),
          Line(10, "Ongeschikte operatie voor attribuut",
               "DIVIDE(CIRCUIT('K1').MINORLENGTH1, 2)")}},
        {"texts and scratch fields",
         {"SET(CIRCUIT('K1').STRING, 'hello')", "SUBTRACT(CIRCUIT('K1').STRING, 'lo')",
          "SUBTRACT(CIRCUIT('K1').STRING, 'LO')", "ADD(CIRCUIT('K1').STRING2, 'x')",
          "MULTIPLY(CIRCUIT('K1').STRING, 'x')", "SET(CIRCUIT('K1').OBJECT, CIRCUIT('K2'))",
          "ADD(CIRCUIT('K1').REAL1, 2.5)", "SET(CIRCUIT('K1').BOOL2, TRUE)",
          "TEXT(CIRCUIT('K1').STRING, CIRCUIT('K1').STRING2, ' ', CIRCUIT('K1').OBJECT, ' ', "
          "CIRCUIT('K1').REAL1, ' ', CIRCUIT('K1').BOOL2)",
          "SET(CIRCUIT('K1').OBJECT, 1)"},
         {"helx Circuit K2 2.5 TRUE"},
         {Line(5, "Ongeschikte operatie voor attribuut", "MULTIPLY(CIRCUIT('K1').STRING, 'x')"),
          Line(10, "Onjuiste waardesoort", "SET(CIRCUIT('K1').OBJECT, 1)")}},
        {"keywords match exactly; laying stays within its group",
         {"SET(Environment.LAY, 'lburriednodrying')", "SET(Environment.LAY, 'lSolar')",
          "SET(Environment.LAY, 'lBurriedAvoidDrying')", "TEXT(Environment.LAY)",
          "SET(CIRCUIT('K1').BONDING, 'bcrossbonded')",
          "SET(CIRCUIT('K1').BONDING, 'bCrossbonded')", "TEXT(CIRCUIT('K1').BONDING)",
          "ADD(CIRCUIT('K1').BONDING, 'x')"},
         {"lBurriedAvoidDrying", "bCrossbonded"},
         {Line(1, "Attribuutwaarde buiten bereik", "SET(Environment.LAY, 'lburriednodrying')"),
          Line(2, "Attribuutwaarde buiten bereik", "SET(Environment.LAY, 'lSolar')"),
          Line(5, "Attribuutwaarde buiten bereik", "SET(CIRCUIT('K1').BONDING, 'bcrossbonded')"),
          Line(8, "Ongeschikte operatie voor attribuut", "ADD(CIRCUIT('K1').BONDING, 'x')")}},
        {"validated change keeps the old value",
         {"SET(CIRCUIT('K1').DEPTH, 100)", "TEXT(CIRCUIT('K1').DEPTH)",
          "SET(ENVIRONMENT('').GROUNDTEMPERATURE, 12)", "SET(Environment.CABLESINTRENCH, TRUE)",
          "TEXT(Environment.GROUNDTEMPERATURE, ' ', Environment.CABLESINTRENCH)",
          "SET(CIRCUIT('K1').SPECIFICS, 'ID=7')", "SET(CIRCUIT('K1').SPECIFICS, 'Straat=X')",
          "SET(CIRCUIT('K1').SPECIFICS, 'ID=')", "TEXT(CIRCUIT('K1').SPECIFICS)"},
         {"1000", "12 TRUE", "Straat=X"},
         {Line(1, "Attribuutwaarde buiten bereik", "SET(CIRCUIT('K1').DEPTH, 100)")}},
        {"cable type unknown",
         {"SET(CIRCUIT('K1').CABLETYPENAME, 'Geen kabel')", "TEXT(CIRCUIT('K1').CABLETYPENAME)"},
         {"XLPE 6/10kV 1x240Al/25Cu"},
         {Line(1, "Objecttype onbekend", "SET(CIRCUIT('K1').CABLETYPENAME, 'Geen kabel')")}},
        {"selection statements",
         {"SETSELECTION(CIRCUIT('Alle').CURRENT, 400)", "SETSELECTION(CIRCUIT('alle').CURRENT, 1)",
          "SET(s, 'Alle')", "ADDSELECTION(CIRCUIT(s).CURRENT, 5)", "FOR(BRANCH, b)",
          "TEXT(b.NAME, ' ', b.CURRENT)", "END", "ADDSELECTION(CIRCUIT('Alle').NAME, 'x')",
          "SETSELECTION(ENVIRONMENT('Alle').AIRTEMPERATURE, 20)",
          "SETSELECTION(CIRCUIT('Alle').CURRENT, 'hoog')", "SETSELECTION(CIRCUIT('Alle').FOO, 1)",
          "SETSELECTION(CIRCUIT('Alle'), 1)", "SETSELECTION(x, 1)", "TEXT(CIRCUIT('K1').CURRENT)"},
         {"K1 405", "K2 405", "405"},
         {Line(6, "Onbekend attribuut", "TEXT(b.NAME, ' ', b.CURRENT)"), // the line L1
          Line(8, "Attribuut ongeschikt voor operatie", "ADDSELECTION(CIRCUIT('Alle').NAME, 'x')"),
          Line(9, "Attribuut ongeschikt voor operatie",
               "SETSELECTION(ENVIRONMENT('Alle').AIRTEMPERATURE, 20)"),
          Line(10, "Onjuiste waardesoort", "SETSELECTION(CIRCUIT('Alle').CURRENT, 'hoog')"),
          Line(11, "Onbekend attribuut", "SETSELECTION(CIRCUIT('Alle').FOO, 1)"),
          Line(12, "Onjuiste eerste parametersoort", "SETSELECTION(CIRCUIT('Alle'), 1)"),
          Line(13, "Onjuiste eerste parametersoort", "SETSELECTION(x, 1)")}},
        {"a circuit listed twice is changed twice",
         {"ADDSELECTION(CIRCUIT('Alle').CURRENT, 10)",
          "TEXT(CIRCUIT('K1').CURRENT, ' ', CIRCUIT('K2').CURRENT)"},
         {"120 210"},
         {},
         [](Fixture &f) { f.alle->ZelmarObjecten.push_back(f.k1); }},
        {"two selections of one name",
         {"ADDSELECTION(CIRCUIT('Alle').CURRENT, 1)",
          "TEXT(CIRCUIT('K1').CURRENT, ' ', CIRCUIT('K2').CURRENT)"},
         {"102 202"},
         {},
         [](Fixture &f) { f.AddSecondAlle(); }},
        {"parameters the statement needs",
         {"TFWRITE", "TFREADLN()", "TEXT('verder')"},
         {"verder"},
         {Line(1, "Onjuist aantal parameters", "TFWRITE"),
          Line(2, "Onjuist aantal parameters", "TFREADLN()")}},
    });
}

TEST(MacroStatements, Control)
{
    ScopedLocaleSettings locale(Separator('.'));
    RunRows({
        {"loop up and down",
         {"LOOP(I, 1, 3, 1)", "TEXT(I)", "END", "TEXT('na ', I)", "LOOP(J, 3, 1, -1)", "TEXT(J)",
          "END", "TEXT('na ', J)"},
         {"1", "2", "3", "na 4", "3", "2", "1", "na 0"},
         {}},
        {"empty loop", {"LOOP(K, 1, 0, 1)", "TEXT(K)", "END", "TEXT(K)"}, {"1"}, {}},
        {"bounds evaluated each pass; a text bound leaves the loop",
         {"LOOP(J, 1, 2, 1)", "SET(N, 3.5)", "LOOP(I, 1, N:0:1, 1)", "SET(N, 3)", "TEXT(J, I)",
          "END", "TEXT('na ', J, I)", "END"},
         {"11", "na 11", "21", "na 21"},
         {Line(3, "Onjuiste waardesoort", "LOOP(I, 1, N:0:1, 1)"),
          Line(3, "Onjuiste waardesoort", "LOOP(I, 1, N:0:1, 1)")}},
        {"loop errors",
         {"LOOP('I', 1, 2, 1)", "TEXT('a')", "END", "SET(t, 'x')", "LOOP(t, 1, 2, 1)", "TEXT('b')",
          "END", "LOOP(I, 1, 2, 0)", "SET(I, 5)", "TEXT('c')", "END"},
         {"c"},
         {Line(1, "Onjuiste parametersoort", "LOOP('I', 1, 2, 1)"),
          Line(5, "Onjuiste waardesoort", "LOOP(t, 1, 2, 1)")}},
        {"nested while",
         {"SET(a, 0)", "WHILE(a, <, 2)", "ADD(a, 1)", "SET(b, 0)", "WHILE(b, <, 2)", "ADD(b, 1)",
          "TEXT(a, b)", "END", "END", "TEXT('klaar')"},
         {"11", "12", "21", "22", "klaar"},
         {}},
        {"if and else",
         {"IF(1, =, 1)",
          "TEXT('ja')",
          "ELSE",
          "TEXT('nee')",
          "END",
          "IF(1, >, 2)",
          "TEXT('ja')",
          "ELSE",
          "TEXT('nee')",
          "END",
          "IF(1, >, 2)",
          "TEXT('niet')",
          "END",
          "IF(1, =, '1')",
          "TEXT('ja')",
          "ELSE",
          "TEXT('anders')",
          "END",
          "IF(a, =>, b)",
          "TEXT('x')",
          "END",
          "IF('b', >, 'B')",
          "TEXT('b > B')",
          "END",
          "IF(TRUE, >, FALSE)",
          "TEXT('waar > onwaar')",
          "END",
          "IF(CIRCUIT('K1'), =, CIRCUIT('K1'))",
          "TEXT('zelfde')",
          "END",
          "IF(CIRCUIT('K1'), <, CIRCUIT('K2'))",
          "TEXT('kleiner')",
          "END"},
         {"ja", "nee", "anders", "b > B", "waar > onwaar", "zelfde"},
         {Line(14, "Onjuiste waardesoort", "IF(1, =, '1')"),
          Line(19, "Onjuist vergelijkingsteken", "IF(a, =>, b)")}},
        {"repeat until; a failing until ends its loop",
         {"SET(n, 0)", "REPEAT", "ADD(n, 1)", "UNTIL(n, >=, 3)", "TEXT(n)", "REPEAT", "TEXT('x')",
          "UNTIL(q, =, 1)", "TEXT('y')"},
         {"3", "x", "y"},
         {Line(8, "Onbekende variabele", "UNTIL(q, =, 1)")}},
        {"object loops",
         {"FOR(SHEET, s)", "TEXT(s.NAME)", "END", "FORSELECTED(SHEET, s)", "TEXT('nooit')", "END",
          "FOR(CIRCUIT, c)", "TEXT(c.NAME)", "END", "FOR(BRANCH, b)", "TEXT(b)", "END",
          "FORSELECTED(CIRCUIT, c)", "TEXT('gekozen ', c.NAME)", "END"},
         {"Blad 1", "K1", "K2", "W1 warmtebron", "M1 meetpunt", "Circuit K1", "Circuit K2",
          "Verbinding L1", "Circuit W1 warmtebron", "Circuit M1 meetpunt", "gekozen K1"},
         {},
         [](Fixture &f) { f.AddHeatSourceMeasuringPointText(); }},
        {"forselection with two selections of one name",
         {"FORSELECTION(CIRCUIT('Alle'), c)", "TEXT(c.NAME)", "END",
          "FORSELECTION(BRANCH('Alle'), b)", "TEXT(b)", "END"},
         {"K1", "K2", "K2", "K1", "Circuit K1", "Verbinding L1", "Circuit K2", "Circuit K2",
          "Circuit K1"},
         {},
         [](Fixture &f) { f.AddSecondAlle(); }},
        {"empty object list leaves the variable",
         {"SET(c, CIRCUIT('K2'))", "FOR(LOADBEHAVIOUR, c)", "TEXT('nooit')", "END", "TEXT(c)",
          "FOR(ENVIRONMENT, c)", "END", "FORSELECTION(CIRCUIT('Niets'), c)", "END", "TEXT(c)"},
         {"Circuit K2", "Circuit K2"},
         {}},
        {"object loop errors",
         {"FOR(CIRCUIT, 'c')", "END", "FOR(CIRCUITS, c)", "END", "FORSELECTION(CIRCUIT, c)", "END",
          "FORSELECTION(FOO('x'), c)", "END", "TEXT('verder')"},
         {"verder"},
         {Line(1, "Onjuiste parametersoort", "FOR(CIRCUIT, 'c')"),
          Line(3, "Onbekend objectsoort", "FOR(CIRCUITS, c)"),
          Line(5, "Onjuiste parametersoort", "FORSELECTION(CIRCUIT, c)"),
          Line(7, "Onjuiste parametersoort", "FORSELECTION(FOO('x'), c)")}},
        {"procedures",
         {"PROCEDURE(Bereken)", "ADD(n, 1)", "TEXT('in ', n)", "END", "SET(n, 0)", "CALL(bereken)",
          "CALL(BEREKEN)", "TEXT('na ', n)"},
         {"in 1", "in 2", "na 2"},
         {}},
        {"a call of a name in apostrophes",
         {"PROCEDURE(Bereken)", "END", "CALL('Bereken')"},
         {},
         {},
         {},
         false,
         {"Aangeroepen procedure bestaat niet: 'Bereken'"}},
        {"procedure calls",
         {"PROCEDURE(Bereken)", "ADD(n, 1)", "LOOP(i, 1, 2, 1)", "ADD(n, 10)", "END", "END",
          "SET(n, 0)", "CALL(bereken)", "IF(n, =, 21)", "CALL(Bereken)", "END", "TEXT(n)"},
         {"42"},
         {}},
        {"endless recursion stops at the call depth",
         {"PROCEDURE(p)", "ADD(n, 1)", "CALL(p)", "END", "SET(n, 0)", "CALL(p)", "TEXT(n)"},
         {"1000"},
         {Line(3, "Maximale aanroepdiepte (1000) bereikt", "CALL(p)")}},
    });
}

TEST(MacroStatements, ValueTables)
{
    for (const char sep : {'.', ','}) {
        ScopedLocaleSettings locale(Separator(sep));
        const std::string twoHalf = sep == '.' ? "2.5" : "2,5";
        RunRows({
            {"store and restore",
             {"STORE(1, 0, 0, 3.5)",
              "RESTORE(1, 0, 0, X)",
              "TEXT(ISREAL(X), ' ', PRODUCT(X, 2))",
              "STORE(1, 2, 5, TRUE)",
              "RESTORE(1, 2, 5, B)",
              "TEXT(AND(B, TRUE))",
              "STORE(2, 0, 0, '12')",
              "RESTORE(2, 0, 0, N)",
              "TEXT(SUM(N, 1))",
              "STORE(3, 0, 0, ''a'')",
              "RESTORE(3, 0, 0, Q)",
              "TEXT(Q, LENGTH(Q))",
              "RESTORE(4, 50, 3, E)",
              "TEXT('[', E, ']')",
              "STORE(5, 0, 0, CIRCUIT('K1'))",
              "RESTORE(5, 0, 0, O)",
              "TEXT(O)",
              "STORE(6, 2.5, 0, 1)",
              "RESTORE(6, 2, 0, R)",
              "TEXT(R)",
              "STORE(7, 0, 0, 'SUM(1, 2)')",
              "RESTORE(7, 0, 0, S)",
              "TEXT(S)",
              "STORE(8, 0, 0, 2.5)",
              "RESTORE(8, 0, 0, CIRCUIT('K1').CURRENT)",
              "TEXT(CIRCUIT('K1').CURRENT)",
              "STORE(8, 0, 1, 'x')",
              "RESTORE(8, 0, 1, CIRCUIT('K1').CURRENT)"},
             {"TRUE 7", "TRUE", "13", "a1", "[]", "Circuit K1", "1", "SUM(1, 2)", twoHalf},
             {Line(28, "Onjuiste waardesoort", "RESTORE(8, 0, 1, CIRCUIT('K1').CURRENT)")}},
            {"numbers out of range",
             {"STORE(0, 0, 0, 1)", "STORE(10, 0, 0, 1)", "STORE(1, 100001, 0, 1)",
              "STORE(1, 1E300, 0, 1)", "STORE(1, 0, 1001, 1)", "STORE(1, -1, 0, 1)",
              "STORE('1', 0, 0, 1)", "STORE(1, 100000, 1000, y)", "RESTORE(9.4, 100000, 1000, Z)",
              "TEXT('[', Z, ']')"},
             {"[]"},
             {Line(1, "Nummer buiten bereik", "STORE(0, 0, 0, 1)"),
              Line(2, "Nummer buiten bereik", "STORE(10, 0, 0, 1)"),
              Line(3, "Nummer buiten bereik", "STORE(1, 100001, 0, 1)"),
              Line(4, "Nummer buiten bereik", "STORE(1, 1E300, 0, 1)"),
              Line(5, "Nummer buiten bereik", "STORE(1, 0, 1001, 1)"),
              Line(6, "Nummer buiten bereik", "STORE(1, -1, 0, 1)"),
              Line(7, "Onjuiste waardesoort", "STORE('1', 0, 0, 1)"),
              Line(8, "Onbekende variabele", "STORE(1, 100000, 1000, y)")}},
        });
    }
}

TEST(MacroStatements, CallOfAnUnknownProcedure)
{
    // The check refuses such a macro; the statement itself answers 210.
    Fixture f;
    MacroHost host;
    MacroContext context(host);
    context.Netwerk = f.netwerk.get();
    const std::vector<std::string> params{"'Bereken'"};
    MacroStep step{mcCall, params};
    step.LineIndex = 3;
    host.Executors[mcCall](context, step);
    EXPECT_EQ(step.Err, meProcedureBestaatNiet);
    EXPECT_EQ(step.LineIndex, 3);
    EXPECT_TRUE(context.BlockStack.empty());
}

TEST(MacroStatements, TextMacroLoops)
{
    ScopedLocaleSettings locale(Separator('.'));
    Fixture f;
    TMacroResultColour colour;
    TStringList labels;
    TStringList check;
    TStringList run;
    // A clock that stands still: the loop runs to its end however slow the machine.
    MacroHost still;
    still.Clock = [] { return std::chrono::steady_clock::time_point{}; };
    RunTextMacro(
        {"FOR(CIRCUIT, c)", "TEXT(c.NAME, ': ', c.CURRENT, ' A')", "END", "TEXTRESULTCOLOR(17)"},
        *f.netwerk, f.sheet, bGeen, DefaultCalculationOptions(), colour, labels, check, run,
        &still);
    EXPECT_EQ(labels, (TStringList{"K1: 100 A", "K2: 200 A"}));
    EXPECT_TRUE(check.empty());
    EXPECT_TRUE(run.empty());
    EXPECT_TRUE(colour.Set);
    EXPECT_EQ(colour.Kleur, 0xC0C0C0); // silver

    // An endless loop ends after one second of the clock.
    MacroHost host;
    auto now = std::chrono::steady_clock::time_point{};
    host.Clock = [&now] {
        now += std::chrono::milliseconds(1);
        return now;
    };
    labels.clear();
    RunTextMacro({"SET(n, 0)", "WHILE(1, =, 1)", "ADD(n, 1)", "END", "TEXT(n)"}, *f.netwerk,
                 f.sheet, bGeen, DefaultCalculationOptions(), colour, labels, check, run, &host);
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(run, TStringList{"Maximale uitvoeringstijd (1 s) bereikt."});
}

TEST(MacroStatements, EndlessLoopsInAMacroFileRun)
{
    Fixture f;
    const TStringList lines{"SET(n, 0)", "WHILE(1, =, 1)", "ADD(n, 1)", "END"};
    {
        MacroHost host;
        int asked = 0;
        host.Cancel = [&asked] { return ++asked > 5000; };
        TStringList output;
        TStringList check;
        TStringList run;
        EXPECT_TRUE(RunMacro(lines, *f.netwerk, f.sheet, DefaultCalculationOptions(), false, output,
                             check, run, host));
        EXPECT_EQ(run, TStringList{"Macro afgebroken."});
    }
    {
        MacroHost host;
        host.MaxIterations = 1000;
        TStringList output;
        TStringList check;
        TStringList run;
        EXPECT_TRUE(RunMacro(lines, *f.netwerk, f.sheet, DefaultCalculationOptions(), false, output,
                             check, run, host));
        EXPECT_EQ(run, TStringList{"Maximaal aantal iteraties (1000) bereikt."});
    }
}

} // namespace
} // namespace kelvo
