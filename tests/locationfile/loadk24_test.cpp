// Reading the current version: sections, references, refusals and the repairs on reading.

#include "load_fixtures.h"
#include "load_testutil.h"
#include "locationfile/loadk24.h"
#include "model/check.h"
#include "model/deleted.h"
#include "model/kleur.h"
#include "model/naming.h"
#include "model/nieuw.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using loadtest::CableTypeRecord;
using loadtest::CircuitBlock;
using loadtest::CircuitRecord;
using loadtest::EnvironmentSection;
using loadtest::K24;
using loadtest::LoadText;
using loadtest::SheetSection;
using loadtest::TakPresentatieRecord;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

TCircuit *CircuitAt(const TNetwerk &net, std::size_t i)
{
    return dynamic_cast<TCircuit *>(net.TakLijst.at(i).get());
}

using LibraryType = loadtest::ScopedLibraryType;

TEST(LoadK24, DuplicateSheetNumbersKeepTheFirst)
{
    const auto l = LoadText(K24("[SHEET]\r\n#1 2 'Eerste' 0 20 20 \r\n#2 regel\r\n"
                                "#1 2 'Tweede' 0 20 20 \r\n#2 verloren\r\n[]\r\n"));
    EXPECT_EQ(l.result, lnMetProblemen);
    ASSERT_EQ(l.net->SheetLijst.size(), 1u);
    EXPECT_EQ(l.net->SheetLijst[0]->Naam, "Eerste");
    EXPECT_EQ(l.net->SheetLijst[0]->Commentaar, TStringList{"regel"});
    TSheet expected;
    expected.Nr = 2;
    expected.Naam = "Tweede";
    EXPECT_THAT(l.messages, ElementsAre(DescribeSheet(expected) + ": dubbel nummer;"));
}

TEST(LoadK24, NumbersOfBuiltInsAreTaken)
{
    const auto l = LoadText(K24("[LOADBEHAVIOUR]\r\n#1 0 'Nul' 100 100 \r\n#1 1 'Een' 50 60 \r\n"
                                "#1 2 'Twee' 300 0 \r\n[]\r\n"
                                "[LOADGROWTH]\r\n#1 -5 'Vijf' " +
                                std::string(61 * 2, ' ') + "E \r\n[]\r\n"));
    ASSERT_EQ(l.net->GedragLijst.size(), 1u);
    EXPECT_EQ(l.net->GedragLijst[0]->Nr, 1);
    EXPECT_EQ(l.net->GedragLijst[0]->ConstP, 50);
    EXPECT_EQ(l.net->GedragLijst[0]->ConstQ, 60);
    ASSERT_EQ(l.messages.size(), 3u);
    EXPECT_THAT(l.messages[0], EndsWith("Nul [0]: dubbel nummer;"));
    EXPECT_THAT(l.messages[1], EndsWith("Twee [2]: ongeldige waarde;")) << "300 fits no byte";
    EXPECT_THAT(l.messages[2], EndsWith(": ongeldige waarde;")) << "a growth without values";
}

TEST(LoadK24, GrowthsAndTheirKindLetter)
{
    std::string values;
    for (int i = 0; i <= 30; ++i)
        values += "1 ";
    for (int i = 1; i <= 30; ++i)
        values += "2,5 ";
    const auto l = LoadText(K24("[LOADGROWTH]\r\n#1 1 'L' " + values + "l \r\n#1 2 'X' " + values +
                                "X \r\n#1 3 'None' " + values + "\r\n[]\r\n"));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    ASSERT_EQ(l.net->GroeiLijst.size(), 3u);
    EXPECT_EQ(l.net->GroeiLijst[0]->GroeiSoort, bgLineair);
    EXPECT_EQ(l.net->GroeiLijst[1]->GroeiSoort, bgExponentieel);
    EXPECT_EQ(l.net->GroeiLijst[2]->GroeiSoort, bgExponentieel);
    EXPECT_DOUBLE_EQ(l.net->GroeiLijst[0]->Groei[30], 2.5);
}

TEST(LoadK24, RefusedCircuitBetweenGoodOnes)
{
    const std::string bad = CircuitRecord(2, "Slecht", 0, "Test 1x240", "cDiamond") +
                            CableTypeRecord + TakPresentatieRecord(5) +
                            "#8 ID=verloren\r\n#10 notitie\r\n";
    const auto l = LoadText(K24(SheetSection + EnvironmentSection + "[CIRCUIT]\r\n" +
                                CircuitBlock(1, "Goed", 1, -500) + bad +
                                CircuitBlock(3, "Ook goed", 1, 500) + "[]\r\n"));
    EXPECT_EQ(l.result, lnMetProblemen);
    ASSERT_EQ(l.messages.size(), 1u) << l.AllMessages();
    EXPECT_THAT(l.messages[0], HasSubstr("Slecht"));
    EXPECT_THAT(l.messages[0], EndsWith(": ongeldige waarde;"));
    ASSERT_EQ(l.net->TakLijst.size(), 2u);
    EXPECT_EQ(l.net->TakLijst[0]->Naam, "Goed");
    EXPECT_EQ(l.net->TakLijst[1]->Naam, "Ook goed");
    // Nothing of the refused circuit stays: not even the placeholder for its sheet 5.
    ASSERT_EQ(l.net->SheetLijst.size(), 1u);
    for (const auto &tak : l.net->TakLijst) {
        EXPECT_TRUE(tak->Bijzonderheden.empty());
        EXPECT_TRUE(tak->Notitie.empty());
        ASSERT_EQ(tak->Presentaties.size(), 1u);
        EXPECT_EQ(tak->Presentaties[0]->Sheet, l.net->SheetLijst[0].get());
    }
}

// The line a message names is counted over every line end a file may hold (LF, CR LF and a lone
// CR, mixed), over empty, blank and remark lines however many; the list lines of a comment keep
// their empty lines. The number is checked against a count of the line ends before the line.
TEST(LoadK24, AMessageNamesItsLineOverEveryKindOfLineEnd)
{
    for (const std::string ending : {"\n", "\r\n", "\r", "\r\n\n\r", "\n\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(ending));
        std::string between;
        for (int i = 0; i < 2000; ++i) {
            between += ending;
        }
        between += " \t " + ending + "* opmerking" + ending + ending;
        const std::string damaged = "#7 beschadigd\r\n";
        const std::string text =
            K24(SheetSection + "[COMMENT]\r\neen" + ending + ending + "twee\r\n[]" + between +
                EnvironmentSection + "[CIRCUIT]\r\n" + CircuitBlock(1, "Eerste", 1, -500) +
                between + damaged + CircuitBlock(2, "Tweede", 1, 500) + "[]\r\n");
        std::string ends = text.substr(0, text.find(damaged));
        for (std::size_t at = ends.find("\r\n"); at != std::string::npos;
             at = ends.find("\r\n", at)) {
            ends.erase(at, 1);
        }
        const auto lineNr =
            std::count_if(ends.begin(), ends.end(), [](char c) { return c == '\n' || c == '\r'; }) +
            1;
        const auto l = LoadText(text);
        EXPECT_EQ(l.result, lnMetProblemen);
        EXPECT_THAT(l.AllMessages(),
                    HasSubstr("regel " + std::to_string(lineNr) + " (#7) is niet te lezen"));
        ASSERT_EQ(l.net->TakLijst.size(), 1u) << l.AllMessages();
        EXPECT_EQ(l.net->TakLijst[0]->Naam, "Tweede");
        // Two endings after "een": the first ends it, every further line end an empty line.
        const std::size_t perEnding = ending == "\r\n\n\r" ? 3 : ending == "\n\r\n" ? 2 : 1;
        const std::size_t empty = 2 * perEnding - 1;
        TStringList comment{"een"};
        comment.insert(comment.end(), empty, "");
        comment.push_back("twee");
        EXPECT_EQ(l.net->Commentaar, comment);
    }
}

// A circuit's place that no whole-millimetre coordinate of the drawing holds is refused as an
// invalid value, X or depth, far to either side; one the coordinates hold beyond where circuits
// may lie is moved into that range, as before.
TEST(LoadK24, ACircuitAtAPlaceNoCoordinateHoldsIsRefused)
{
    const struct {
        const char *x;
        const char *depth;
        bool refused;
    } places[] = {
        {"1E+300", "1000", true},      {"-1E+300", "1000", true}, {"0", "1E+300", true},
        {"3000000000", "1000", true},  {"200000", "1000", false}, {"-200000", "1000", false},
        {"2147483647", "1000", false},
    };
    for (const auto &p : places) {
        SCOPED_TRACE(std::string("X ") + p.x + ", depth " + p.depth);
        std::string record = CircuitRecord(2, "Ver", 0);
        record.replace(record.find(" 0 1000 "), 8, std::string(" ") + p.x + " " + p.depth + " ");
        const auto l = LoadText(K24(SheetSection + EnvironmentSection + "[CIRCUIT]\r\n" +
                                    CircuitBlock(1, "Goed", 1, -500) + record + CableTypeRecord +
                                    TakPresentatieRecord(1) + "[]\r\n"));
        if (p.refused) {
            ASSERT_EQ(l.net->TakLijst.size(), 1u) << l.AllMessages();
            ASSERT_EQ(l.messages.size(), 1u) << l.AllMessages();
            EXPECT_THAT(l.messages[0], HasSubstr("Ver"));
            EXPECT_THAT(l.messages[0], EndsWith(": ongeldige waarde;"));
        } else {
            ASSERT_EQ(l.net->TakLijst.size(), 2u) << l.AllMessages();
            const auto *c = dynamic_cast<const TCircuit *>(l.net->TakLijst[1].get());
            ASSERT_NE(c, nullptr);
            EXPECT_LE(std::abs(c->Xpos[0]), MaxCircuitX);
        }
    }
}

TEST(LoadK24, DuplicateCircuitLeavesNothingBehind)
{
    const auto l =
        LoadText(K24(SheetSection + EnvironmentSection + "[CIRCUIT]\r\n" +
                     CircuitBlock(1, "Eerste") + CircuitRecord(1, "Tweede", 400) + CableTypeRecord +
                     "#8 ID=7\r\n#10 a\x14"
                     "b\r\n" +
                     TakPresentatieRecord(7) + "[]\r\n"));
    ASSERT_EQ(l.messages.size(), 1u) << l.AllMessages();
    EXPECT_THAT(l.messages[0], HasSubstr("Tweede [1]"));
    EXPECT_THAT(l.messages[0], EndsWith(": dubbel nummer;"));
    ASSERT_EQ(l.net->TakLijst.size(), 1u);
    EXPECT_EQ(l.net->SheetLijst.size(), 1u);
}

TEST(LoadK24, CircuitFieldsTypeLookupNoteAndPresentation)
{
    LibraryType library("TEST 1X240", 1, 40);
    const std::string text = K24(SheetSection + EnvironmentSection + "[CIRCUIT]\r\n" +
                                 CircuitRecord(4, "Veld", 0, "test 1x240") + CableTypeRecord +
                                 "#8   ID=12  \r\n#8    \r\n#10   eerste\x14tweede\x14 derde \r\n" +
                                 TakPresentatieRecord(1, 300) +
                                 "#9 0 $FF00000F 1 1 0 $0 10 'Arial' 0 0 0 0 0 0 0 0 0 #\r\n" +
                                 CircuitRecord(5, "Onbekend type", 800, "Niet in bibliotheek") +
                                 CableTypeRecord + "[]\r\n");
    const auto l = LoadText(text);
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    ASSERT_EQ(l.net->TakLijst.size(), 2u);
    const TCircuit &c = *CircuitAt(*l.net, 0);
    EXPECT_EQ(c.Nr, 4);
    EXPECT_EQ(c.ThetaCondMax, 90);
    EXPECT_EQ(c.CableConfig, cSingleTrefoil);
    EXPECT_DOUBLE_EQ(c.Stroom, 250);
    // The library gives the name as it writes it; the record gives every other value.
    EXPECT_EQ(c.Kabeltype->Naam, "TEST 1X240");
    EXPECT_TRUE(c.Kabeltype->Voorkeur);
    EXPECT_DOUBLE_EQ(c.Kabeltype->D_ext, 36);
    EXPECT_DOUBLE_EQ(c.Kabeltype->d_cond, 18.4);
    EXPECT_EQ(c.Kabeltype->InsMat, imXLPEUnfilled);
    EXPECT_EQ(c.Bijzonderheden, TStringList{"ID=12"});
    EXPECT_EQ(c.Notitie, "eerste\r\ntweede\r\n derde ");
    ASSERT_EQ(c.Presentaties.size(), 2u);
    const auto &p = static_cast<const TTakPresentatie &>(*c.Presentaties[0]);
    EXPECT_EQ(p.Dikte, 127) << "clamped";
    EXPECT_EQ(p.StringsY, -20);
    EXPECT_EQ(p.NotitieX, 20);
    const auto &unplaced = *c.Presentaties[1];
    EXPECT_EQ(unplaced.Sheet, nullptr);
    EXPECT_TRUE(unplaced.Deleted);
    EXPECT_TRUE(unplaced.Unplaced);
    EXPECT_EQ(unplaced.Kleur, clBtnFace);

    const TCircuit &d = *CircuitAt(*l.net, 1);
    EXPECT_EQ(d.Kabeltype->Naam, "Niet in bibliotheek");
    EXPECT_FALSE(d.Kabeltype->Voorkeur);
    EXPECT_DOUBLE_EQ(d.Kabeltype->D_ext, 36);
}

TEST(LoadK24, LiveObjectWithoutPresentationsStaysLive)
{
    const auto l = LoadText(K24(SheetSection + EnvironmentSection + "[CIRCUIT]\r\n" +
                                CircuitRecord(1, "Zonder presentatie") + CableTypeRecord +
                                "[]\r\n[TEXT]\r\n#1 1 \r\n#2 alleen tekst\r\n[]\r\n"));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    ASSERT_EQ(l.net->TakLijst.size(), 1u);
    EXPECT_TRUE(l.net->TakLijst[0]->ForceUndeleted);
    EXPECT_FALSE(IsTakDeleted(*l.net->TakLijst[0]));
    ASSERT_EQ(l.net->TekstLijst.size(), 1u);
    EXPECT_FALSE(IsTekstDeleted(*l.net->TekstLijst[0]));
}

TEST(LoadK24, CircuitNumbersOutOfRangeAreRenumbered)
{
    const auto l = LoadText(K24(SheetSection + EnvironmentSection + "[CIRCUIT]\r\n" +
                                CircuitBlock(0, "Nul", 1, -1000) + CircuitBlock(1, "Een") +
                                CircuitBlock(200000, "Groot", 1, 1000) +
                                "[]\r\n"
                                "[SELECTION]\r\n#1 'S' \r\n#2 K0 K1 K200000 \r\n[]\r\n"));
    EXPECT_EQ(l.result, lnMetProblemen);
    ASSERT_EQ(l.net->TakLijst.size(), 3u);
    EXPECT_EQ(l.net->TakLijst[0]->Nr, 2);
    EXPECT_EQ(l.net->TakLijst[1]->Nr, 1);
    EXPECT_EQ(l.net->TakLijst[2]->Nr, 3);
    ASSERT_EQ(l.messages.size(), 2u);
    EXPECT_THAT(l.messages[0], HasSubstr("Nul [0]"));
    EXPECT_THAT(l.messages[0], EndsWith(": ongeldig nummer, nieuw nummer 2;"));
    EXPECT_THAT(l.messages[1], HasSubstr("Groot [200000]"));
    EXPECT_THAT(l.messages[1], EndsWith(": ongeldig nummer, nieuw nummer 3;"));
    ASSERT_EQ(l.net->SelectieLijst.size(), 1u);
    EXPECT_EQ(l.net->SelectieLijst[0]->ZelmarObjecten.size(), 1u);
}

TEST(LoadK24, UnknownDataOneLinePerRecord)
{
    const auto l = LoadText(K24("[LINE]\r\n#1 1 'a' \r\n#9 1 2 3\r\n[]\r\n"
                                "[OPTIONS]\r\n[]\r\nrest after closing\r\n[Sheet]\r\n[]\r\n"
                                "K2.4\r\nK2.3\r\nNETWORK\r\n"));
    EXPECT_EQ(l.result, lnMetProblemen);
    EXPECT_THAT(l.messages, ElementsAre("Onbekende gegevens: [LINE]", "Onbekende gegevens: #1",
                                        "Onbekende gegevens: #9", "Onbekende gegevens: REST",
                                        "Onbekende gegevens: K2.3"));
}

TEST(LoadK24, EnvironmentIsCheckedAfterEveryRecordLine)
{
    // A duct bank is not possible in air: the check fails after each of the three lines.
    const auto l = LoadText(
        K24("[ENVIRONMENT]\r\n"
            "#1 lSolar 30 15 30 40 1 2,5 1 800 60 1 5E-7 0 tfUnFilled 2,5 1 1 1000 500 500 1,2 \r\n"
            "#2 500 1,5 \r\n#2 800 2 \r\n#7 unknown\r\n[]\r\n"));
    EXPECT_EQ(l.messages.size(), 4u) << l.AllMessages();
    EXPECT_THAT(l.messages[0], HasSubstr("Buisbank niet mogelijk."));
    const TOmgeving &o = *l.net->Omgeving;
    EXPECT_EQ(o.Lay, lSolar);
    EXPECT_EQ(o.HSol, 800);
    EXPECT_DOUBLE_EQ(o.freq, 60);
    EXPECT_TRUE(o.GelijkbelasteCircuits);
    EXPECT_TRUE(o.Buisbank.Aanwezig) << "the values read stay";
    EXPECT_DOUBLE_EQ(o.Buisbank.Rho, 1.2);
    ASSERT_EQ(o.Lagen.size(), 2u);
    EXPECT_DOUBLE_EQ(o.Lagen[1].Dikte, 800);

    // The fields after the bad one read as 0: the environment stays, and the calculation would
    // refuse it, which a warning says.
    const auto bad = LoadText(K24("[ENVIRONMENT]\r\n#1 lNowhere 30 \r\n[]\r\n"));
    EXPECT_THAT(bad.messages,
                ElementsAre("Omgeving: ongeldige waarde;",
                            "Omgeving: Grondweerstand te klein: 0, moet groter zijn dan 0; "
                            "Frequentie te klein: 0, moet groter zijn dan 0; "
                            "Warmtediffusiviteit te klein: 0, moet groter zijn dan 0; "
                            "ingelezen zoals opgeslagen, maar zo niet te berekenen."));
    EXPECT_DOUBLE_EQ(bad.net->Omgeving->ThetaAmb_Bovengronds, 30);
}

// A thermal diffusivity of 0 (or below) leaves the steady state as calculable as before: the
// warning says that the course in time cannot be calculated, not that the location cannot; with
// a value the steady state needs as well, the one warning names both.
TEST(LoadK24, ADiffusivityOfNothingStopsOnlyTheCourseInTime)
{
    const struct {
        const char *record;
        const char *warning;
    } cases[] = {
        {"#1 lBurriedNoDrying 25 15 30 40 1 2,5 1 1000 50 0 0 0 tfSandFilled 2,5 1 0 0 0 0 1 ",
         "Omgeving: Warmtediffusiviteit te klein: 0, moet groter zijn dan 0; ingelezen zoals "
         "opgeslagen; de stationaire toestand is zo te berekenen, het verloop in de tijd "
         "(stapbelasting, noodstroom, dagcyclus) niet."},
        {"#1 lBurriedNoDrying 25 15 30 40 0 2,5 1 1000 50 0 0 0 tfSandFilled 2,5 1 0 0 0 0 1 ",
         "Omgeving: Grondweerstand te klein: 0, moet groter zijn dan 0; Warmtediffusiviteit te "
         "klein: 0, moet groter zijn dan 0; ingelezen zoals opgeslagen, maar zo niet te "
         "berekenen."},
    };
    for (const auto &c : cases) {
        const auto l = LoadText(K24("[ENVIRONMENT]\r\n" + std::string(c.record) + "\r\n[]\r\n"));
        EXPECT_THAT(l.messages, ElementsAre(c.warning));
    }
}

TEST(LoadK24, SectionsWithoutClosingLinesAndBlankNames)
{
    const auto l = LoadText(K24("[SHEET]\r\n#1 3 '' 0 20 20 \r\n#1 4 ' ' 0 20 20 \r\n"
                                "[TEXT]\r\n#1 1 \r\n#2 Hallo\r\n#9 3 33 47 $0 10 'Arial' 0 0 \r\n"
                                "[SELECTION]\r\n#1 '' \r\n#2 X1 \r\n#1 'Naam' \r\n"));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    ASSERT_EQ(l.net->SheetLijst.size(), 2u);
    EXPECT_EQ(l.net->SheetLijst[0]->Naam, "Blad 1");
    EXPECT_EQ(l.net->SheetLijst[1]->Naam, "Blad 2");
    ASSERT_EQ(l.net->TekstLijst.size(), 1u);
    const auto &p = static_cast<const TTekstPresentatie &>(*l.net->TekstLijst[0]->Presentaties[0]);
    EXPECT_EQ(p.X, 40);
    EXPECT_EQ(p.Y, 40);
    EXPECT_EQ(p.Sheet, l.net->SheetLijst[0].get());
    ASSERT_EQ(l.net->SelectieLijst.size(), 2u);
    EXPECT_EQ(l.net->SelectieLijst[0]->Naam, "Selectie 1");
    EXPECT_EQ(l.net->SelectieLijst[0]->ZelmarObjecten.size(), 1u);
    EXPECT_EQ(l.net->SelectieLijst[1]->Naam, "Naam");
}

TEST(LoadK24, AFileCutOffInAnObjectSaysWhereItStopsAndWhatIsLost)
{
    const std::string whole =
        K24(SheetSection + EnvironmentSection + "[CIRCUIT]\r\n" +
            CircuitBlock(1, "Eerste", 1, -500) + CircuitBlock(2, "Tweede", 1, 500) + "[]\r\n");
    // Cut in the middle of the second circuit's cable type line.
    const std::size_t second = whole.find("#1 2 ");
    const std::size_t cable = whole.find("#3 ", second);
    ASSERT_NE(cable, std::string::npos);
    const auto cut = LoadText(whole.substr(0, cable + 12));
    EXPECT_EQ(cut.result, lnMetProblemen);
    ASSERT_EQ(cut.net->TakLijst.size(), 1u);
    EXPECT_EQ(cut.net->TakLijst[0]->Naam, "Eerste");
    ASSERT_EQ(cut.messages.size(), 2u) << cut.AllMessages();
    EXPECT_THAT(cut.messages[0], HasSubstr("Tweede"));
    EXPECT_THAT(cut.messages[1],
                testing::StartsWith("Het bestand is onvolledig: het houdt op in "));
    EXPECT_THAT(cut.messages[1], HasSubstr("Tweede"));
    EXPECT_THAT(cut.messages[1], EndsWith("zijn niet gelezen."));

    // A broken object with more after it is only refused; the whole file reads without a word.
    const auto broken = LoadText(whole.substr(0, cable + 12) + "\r\n" +
                                 CircuitBlock(3, "Derde", 1, 900) + "[]\r\n");
    for (const std::string &m : broken.messages)
        EXPECT_THAT(m, testing::Not(HasSubstr("onvolledig")));
    EXPECT_EQ(LoadText(whole).result, lnGelezen);
}

// A last object refused for what it holds (a number taken, a value that is no value) is only
// refused, whether its section ends with "[]" or the file ends first: nothing came after it.
TEST(LoadK24, ARefusedLastObjectIsOnlyRefusedWithOrWithoutTheClosingLine)
{
    const struct {
        const char *name;
        std::string last;
        const char *reason;
    } cases[] = {
        {"a number taken", CircuitBlock(1, "Tweede", 1, 500), "dubbel nummer;"},
        {"a value that is no value",
         CircuitRecord(2, "Tweede", 500, "Test 1x240", "cGeenConfiguratie") + CableTypeRecord +
             TakPresentatieRecord(1),
         "ongeldige waarde;"},
    };
    for (const auto &c : cases) {
        for (const char *closing : {"[]\r\n", ""}) {
            const std::string text = K24(SheetSection + EnvironmentSection + "[CIRCUIT]\r\n" +
                                         CircuitBlock(1, "Eerste", 1, -500) + c.last + closing);
            const auto l = LoadText(text);
            const std::string what = std::string(c.name) + (*closing ? ", closed" : ", open");
            EXPECT_EQ(l.result, lnMetProblemen) << what;
            ASSERT_EQ(l.net->TakLijst.size(), 1u) << what;
            ASSERT_EQ(l.messages.size(), 1u) << what << ": " << l.AllMessages();
            EXPECT_THAT(l.messages[0], HasSubstr("Tweede")) << what;
            EXPECT_THAT(l.messages[0], EndsWith(c.reason)) << what;
        }
    }
}

TEST(LoadK24, PlaceholderSheetsForUnknownNumbers)
{
    const auto l = LoadText(K24("[TEXT]\r\n#1 1 \r\n#2 a\r\n#9 7 0 0 $0 10 'Arial' 0 0 \r\n"
                                "#9 10000 0 0 $0 10 'Arial' 0 0 \r\n[]\r\n"
                                "[SHEET]\r\n#1 7 'Echt' 255 20 20 \r\n[]\r\n"));
    EXPECT_EQ(l.result, lnGelezen) << l.AllMessages();
    ASSERT_EQ(l.net->SheetLijst.size(), 1u);
    EXPECT_EQ(l.net->SheetLijst[0]->Naam, "Echt") << "the sheet record is not lost";
    const auto &t = *l.net->TekstLijst.at(0);
    EXPECT_EQ(t.Presentaties[0]->Sheet, l.net->SheetLijst[0].get());
    EXPECT_TRUE(t.Presentaties[1]->Deleted);
    EXPECT_TRUE(t.Presentaties[1]->Unplaced);

    const auto m =
        LoadText(K24("[TEXT]\r\n#1 1 \r\n#2 a\r\n#9 7 0 0 $0 10 'Arial' 0 0 \r\n[]\r\n"));
    ASSERT_EQ(m.net->SheetLijst.size(), 1u);
    EXPECT_EQ(m.net->SheetLijst[0]->Naam, "Blad 7");
    EXPECT_EQ(m.net->SheetLijst[0]->Nr, 7);
}

TEST(LoadK24, Profiles)
{
    std::string values;
    for (int i = 1; i <= 3456; ++i)
        values += std::to_string(i % 7) + ",5 ";
    const auto l = LoadText(K24("[PROFILE]\r\n#1 1 'Lang' '' \r\n#2 -3456 " + values +
                                "\r\n#1 2 'Kort' '' \r\n#2 5 1 2 3 4 \r\n"
                                "#1 3 'Zonder' '\"\"' \r\n#1 4 'Eigen' 'Niet in bibliotheek' \r\n"
                                "[]\r\n"));
    ASSERT_EQ(l.net->PatroonLijst.size(), 3u) << l.AllMessages();
    EXPECT_EQ(l.net->PatroonLijst[1]->PatroonType->Naam, "");
    EXPECT_EQ(l.net->PatroonLijst[2]->PatroonType->Naam, "Niet in bibliotheek")
        << "kept, so that the next save writes it again";
    const TPatroonType &type = *l.net->PatroonLijst[0]->PatroonType;
    EXPECT_EQ(type.Soort, -3456);
    EXPECT_DOUBLE_EQ(type.f[1], 1.5);
    EXPECT_DOUBLE_EQ(type.f[3456], 5.5);
    EXPECT_EQ(l.net->PatroonLijst[1]->PatroonType->Soort, 250) << "as created";
    ASSERT_EQ(l.messages.size(), 1u);
    EXPECT_THAT(l.messages[0], EndsWith("Kort [2]: ongeldige waarde;"));
}

TEST(LoadK24, PropertiesCommentAndWeek)
{
    std::string week1, week2;
    for (int i = 0; i < 84; ++i) {
        week1 += "1 ";
        week2 += "2 ";
    }
    const auto l = LoadText(K24("[PROPERTIES]\r\ncustomer=Foo\r\nPlace =Bar\r\nDate=not a date\r\n"
                                "User=Jan\r\nUser=JAN\r\nInvisible=ID\r\nHistory=a\r\nHistory=a\r\n"
                                "AskHistory=-1\r\nSaveHistory=True\r\nno equals sign\r\n"
                                "Project= met spaties \r\n[]\r\n"
                                "[COMMENT]\r\nregel 1\r\n\r\n* geen commentaarregel\r\n"
                                "[[][tussen haken]\r\n[[]  [ingesprongen\r\n[note]\r\n"
                                "[WEEK]\r\n" +
                                week1 + "\r\n" + week2 + "\r\n[]\r\n"));
    const TNetwerkEigenschappen &e = *l.net->Eigenschappen;
    EXPECT_EQ(e.Klant, "Foo");
    EXPECT_EQ(e.Plaats, "");
    EXPECT_EQ(e.Project, " met spaties ");
    EXPECT_EQ(e.Datum, 0.0);
    EXPECT_EQ(e.Gebruikers, TStringList{"Jan"});
    EXPECT_EQ(e.OnzichtbareKenmerken, TStringList{"ID"});
    EXPECT_EQ(e.Historie, (TStringList{"a", "a"}));
    EXPECT_TRUE(e.HistorieVragen);
    EXPECT_TRUE(e.HistorieAltijd);
    EXPECT_EQ(l.net->Commentaar, (TStringList{"regel 1", "", "* geen commentaarregel",
                                              "[tussen haken]", "  [ingesprongen"}));
    EXPECT_THAT(l.messages, ElementsAre("Onbekende gegevens: [NOTE]"));
    EXPECT_DOUBLE_EQ(l.net->Weekcyclus[83], 2);
    EXPECT_DOUBLE_EQ(l.net->Weekcyclus[0], 2);
    EXPECT_DOUBLE_EQ(l.net->Weekcyclus[84], 0);
}

TEST(LoadK24, DuctBanksLegendsAndSelections)
{
    const auto l = LoadText(
        K24(SheetSection +
            "[TEXT]\r\n#1 2 \r\n#2 tekst\r\n#9 1 0 0 $0 10 'Arial' 0 0 \r\n[]\r\n"
            "[DUCTBANK]\r\n#1 1 'Bank' 0 1200 800 600 1,2 \r\n#8  kleur=rood \r\n#8 \r\n"
            "#9 1 0 -330 1 $00C0C0C0 $0 1 0 $0 9 'Arial' 0 0 0 0 0 \r\n"
            "#9 1 10 10 0 $0 $0 300 0 $0 9 'Arial' 40000 1 1 5 5 \r\n[]\r\n"
            "[LEGEND]\r\n#1 1 3 2 \r\n#4 before any cell\r\n#2  A1:B1 \r\n#2 \r\n#3 1 1 12 \r\n"
            "#4 eerste regel\r\n#4 tweede\r\n#3 2 1 10 \r\n#9 1 33 47 100 200 $0 1 0 $0 10 'Arial' "
            "0 0 0 \r\n"
            "#1 2 3 2 \r\n#3 1 70000 10 \r\n[]\r\n"
            "[SELECTION]\r\n#1 'Alles' \r\n#2 K5 X2 Q9 J1 O1 X2 \r\n[]\r\n"));
    ASSERT_EQ(l.net->BuisbankLijst.size(), 1u);
    const TBuisbank &b = *l.net->BuisbankLijst[0];
    EXPECT_EQ(b.Naam, "Bank");
    EXPECT_EQ(b.Breedte, 800);
    EXPECT_DOUBLE_EQ(b.Rho, 1.2);
    EXPECT_EQ(b.Bijzonderheden, TStringList{"kleur=rood"});
    ASSERT_EQ(b.Presentaties.size(), 2u);
    const auto &bp = static_cast<const TBuisbankPresentatie &>(*b.Presentaties[1]);
    EXPECT_EQ(bp.Dikte, 127);
    EXPECT_EQ(bp.TekstStijl, 127);
    EXPECT_TRUE(bp.GeenTekst);
    EXPECT_EQ(bp.StringsY, 5);

    ASSERT_EQ(l.net->LegendaLijst.size(), 1u);
    const TLegenda &g = *l.net->LegendaLijst[0];
    EXPECT_EQ(g.Samenvoegingen, (TStringList{"A1:B1", ""}));
    ASSERT_EQ(g.Cellen.size(), 2u);
    EXPECT_EQ(g.Cellen[0]->TekstGrootte, 12);
    EXPECT_EQ(g.Cellen[0]->Tekst, (TStringList{"eerste regel", "tweede"}));
    EXPECT_TRUE(g.Cellen[1]->Tekst.empty());
    const auto &gp = static_cast<const TLegendaPresentatie &>(*g.Presentaties[0]);
    EXPECT_EQ(gp.X1, 40);
    EXPECT_EQ(gp.Y1, 40);
    EXPECT_EQ(gp.X2, 100);
    ASSERT_EQ(l.messages.size(), 1u);
    EXPECT_THAT(l.messages[0], EndsWith(": ongeldige waarde;")) << "cell column 70000";

    ASSERT_EQ(l.net->SelectieLijst.size(), 1u);
    const auto &objects = l.net->SelectieLijst[0]->ZelmarObjecten;
    EXPECT_THAT(objects, ElementsAre(l.net->TekstLijst[0].get(), l.net->BuisbankLijst[0].get(),
                                     l.net->LegendaLijst[0].get(), l.net->TekstLijst[0].get()));
}

TEST(LoadK24, ValidationThatRaisesRefusesTheObject)
{
    // A cable so large that its rectangle does not fit an integer, in a duct bank.
    const std::string type =
        "#3 10000 1 ccRound ctStranded cmCu imXLPEUnfilled scrCuTape samCopper "
        "scSeparate imNone samNone acNone atNone alNone pcPE odNone pmNone 240 "
        "18,4 0 0 0 0 0 0 5,5 0 25 31 0 0 0 0 0,8 0 0 0 0 0 0 0 0 0 0 1E300 0 0 \r\n";
    const auto l = LoadText(K24(
        SheetSection +
        "[ENVIRONMENT]\r\n#1 lBurriedNoDrying 25 15 30 40 1 2,5 1 1000 50 0 5E-7 0 tfSandFilled "
        "2,5 1 1 1000 800 600 1 \r\n[]\r\n[CIRCUIT]\r\n" +
        CircuitRecord(1, "Reus") + type + TakPresentatieRecord(1) + CircuitBlock(2, "Gewoon") +
        "[]\r\n"));
    EXPECT_EQ(l.result, lnMetProblemen);
    ASSERT_EQ(l.net->TakLijst.size(), 1u) << l.AllMessages();
    EXPECT_EQ(l.net->TakLijst[0]->Naam, "Gewoon");
    ASSERT_EQ(l.messages.size(), 1u);
    EXPECT_THAT(l.messages[0], HasSubstr("Reus"));
}

TEST(LoadK24, FixtureWithEverySection)
{
    const auto l = loadtest::LoadFile(loadtest::Fixture("k24/every_section.kln"));
    ASSERT_EQ(l.result, lnGelezen) << l.AllMessages();
    const TNetwerk &n = *l.net;
    EXPECT_EQ(n.Eigenschappen->Historie, TStringList{"45000\tjan\tAangemaakt"});
    EXPECT_DOUBLE_EQ(n.Eigenschappen->Datum, 45321.5);
    EXPECT_TRUE(n.Eigenschappen->HistorieAltijd);
    EXPECT_EQ(n.Commentaar, (TStringList{"Eerste regel", "", "[tussen haken]"}));
    EXPECT_DOUBLE_EQ(n.Weekcyclus[167], 0.5);
    EXPECT_EQ(n.SheetLijst.size(), 2u);
    EXPECT_EQ(n.SheetLijst[1]->Kleur, clBtnFace);
    EXPECT_EQ(n.TakLijst.size(), 2u);
    EXPECT_EQ(CircuitAt(n, 0)->Notitie, "Eerste regel\r\nTweede regel");
    EXPECT_EQ(CircuitAt(n, 0)->Presentaties.size(), 2u);
    EXPECT_DOUBLE_EQ(CircuitAt(n, 1)->WarmteBronWarmte, 35);
    EXPECT_DOUBLE_EQ(n.PatroonLijst.at(0)->PatroonType->f[24], 1);
    EXPECT_EQ(n.GroeiLijst.at(0)->GroeiSoort, bgLineair);
    EXPECT_EQ(n.TekstLijst.at(0)->Presentaties.size(), 2u);
    EXPECT_EQ(n.BuisbankLijst.at(0)->Bijzonderheden, TStringList{"Beton=C20"});
    EXPECT_EQ(n.LegendaLijst.at(0)->Cellen.size(), 2u);
    ASSERT_EQ(n.SelectieLijst.size(), 2u);
    EXPECT_EQ(n.SelectieLijst[0]->ZelmarObjecten.size(), 5u);
}

TEST(LoadK24, LocationIsNotClearedFirst)
{
    auto net = NieuwNetwerk();
    auto sheet = CreateSheet(net.get());
    net->SheetLijst.push_back(std::move(sheet));
    TStringList messages;
    bool problems = false;
    LoadNetwerkK24({"K2.4", "NETWORK", "[SHEET]", "#1 1 'Ook een' 0 20 20 ", "[]"}, *net, messages,
                   problems);
    EXPECT_FALSE(problems);
    EXPECT_EQ(net->SheetLijst.size(), 2u) << "numbers already in the location are not seen";
}

} // namespace
} // namespace kelvo
