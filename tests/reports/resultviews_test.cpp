// The result views without widgets: the header lines, "Info netwerk" and "Info temperatuur",
// the sorted branch list, the detail texts, and what the result chart shows and keeps.

#include "../editing/editing_testutil.h"
#include "base/localesettings.h"
#include "editing/view.h"
#include "locationfile/loadnetwerk.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "reports/detailinfo.h"
#include "reports/grafiek.h"
#include "reports/info.h"
#include "reports/sorteer.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using editingtest::AddCircuit;
using editingtest::AddSheet;
using editingtest::AddTekst;
using editingtest::AddVerbinding;
using editingtest::MarkPresent;
using editingtest::RichLocationTest;

// 5 March 2024, 9:07:03.
TDateTime Moment()
{
    return EncodeDate(2024, 3, 5) + (9 * 3600 + 7 * 60 + 3) / 86400.0;
}

// Temperature results on a circuit.
void GiveResults(TCircuit &c, double tGeleider, TBerekening kind = bTemp)
{
    c.Results = std::make_unique<TResults>();
    c.Results->T_Geleider[0] = tGeleider;
    c.Resultaten.include(kind);
    c.Current_runtime = c.Stroom;
}

class ResultViewTest : public RichLocationTest {
protected:
    ScopedLocaleSettings locale{LocaleSettings{'.', '-', ':', "dd-mm-yyyy"}};
};

TEST_F(ResultViewTest, HeaderLinesInBothForms)
{
    // The date has the form of the language, not that of the machine's regional settings.
    ScopedLocaleSettings american{LocaleSettings{'.', '/', ':', "mm/dd/yy"}};
    net->FileNaam = "/data/locaties/Noord.kln";
    TStringList padded;
    AddInfoHeaderLines(*net, padded, false, Moment);
    EXPECT_EQ(padded, (TStringList{"Programma   : " + AppName + " " + AppVersionText, "",
                                   "Locatie     : Noord.kln", "Datum       : 05-03-2024",
                                   "Tijd        : 9:07:03"}));
    TStringList plain;
    AddInfoHeaderLines(*net, plain, true, Moment);
    EXPECT_EQ(plain[2], "Locatie: Noord.kln");
    TStringList stroom;
    AddBerekeningStroomLine(*net, stroom);
    EXPECT_EQ(stroom, (TStringList{"Berekening  : maximale stroom", ""}));
}

TEST_F(ResultViewTest, InfoNetwerkCountsPerSheet)
{
    s3->Deleted = true; // a deleted sheet gets no column
    const TTabel t = NetwerkInfoTabel(*net, Moment);
    EXPECT_EQ(t.Titel, "Info netwerk");
    EXPECT_EQ(t.Beschrijving[0].substr(0, 14), "Programma   : ");
    EXPECT_EQ(t.VasteKolommen, 1);
    ASSERT_EQ(t.Kolommen.size(), 4u);
    EXPECT_EQ(t.Kolommen[0].Naam, "Soort        \\        Blad");
    EXPECT_EQ(t.Kolommen[0].Breedte, 25);
    EXPECT_EQ(t.Kolommen[1].Naam, "Blad 1");
    EXPECT_EQ(t.Kolommen[2].Naam, "Blad 2");
    EXPECT_EQ(t.Kolommen[3].Naam, "Totaal");
    // Rows: 0 empty, 1 circuits, 2 lines, 3 left empty, 4 texts, 5 legends. K2 lies on both
    // sheets: once in the total, once in each sheet.
    EXPECT_EQ(t.Cellen[0], (std::vector<std::string>{"", "Circuits", "Verbindingen", "", "Teksten",
                                                     "Legenda's"}));
    EXPECT_EQ(t.Cellen[1], (std::vector<std::string>{"", "2", "1", "", "1", "1"}));
    EXPECT_EQ(t.Cellen[2], (std::vector<std::string>{"", "2", "0", "", "1", "0"}));
    EXPECT_EQ(t.Cellen[3], (std::vector<std::string>{"", "3", "1", "", "2", "1"}));
}

TEST(InfoNetwerkTest, RowsOfKindsWithoutObjectsStayOut)
{
    struct Case {
        bool circuits, lines, texts;
        std::vector<std::string> kinds;
    };
    const std::vector<Case> cases = {
        {false, false, false, {""}},
        {true, false, true, {"", "Circuits", "", "Teksten"}},
        {false, false, true, {"", "", "Teksten"}},
    };
    for (const Case &c : cases) {
        auto n = NieuwNetwerk();
        TSheet *sheet = AddSheet(*n, "Blad");
        if (c.circuits)
            AddCircuit(*n, "K", 0, 1000, sheet);
        if (c.lines)
            AddVerbinding(*n, "L", sheet);
        if (c.texts)
            AddTekst(*n, "T", 0, 0, sheet);
        const TTabel t = NetwerkInfoTabel(*n, Moment);
        const TabelGrid g = BuildTabelGrid(t);
        std::vector<std::string> kinds;
        for (std::int32_t r = g.VasteRijen; r < g.RowCount(); ++r)
            kinds.push_back(g.Cell(r, 0));
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(ResultViewTest, InfoTemperatuurListsTheCircuitsOfTheLocationAndTheSheet)
{
    k1->ThetaCondMax = 90;
    k2->ThetaCondMax = 90;
    GiveResults(*k1, 72.46);
    GiveResults(*k2, 95.0);
    const TStringList lines = TemperatuurInfoLines(*net, s2, Moment);
    const auto at = [&](const std::string &text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_EQ(lines[0].substr(0, 14), "Programma   : ");
    EXPECT_LT(at("Berekening  : temperatuur"), at("HELE NETWERK"));
    EXPECT_LT(at("HELE NETWERK"), at("ACTIEVE BLAD: Blad 2"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Grondtemperatuur           : 15 °C"),
              lines.end());
    const auto line = [&](const std::string &start, std::ptrdiff_t from) {
        for (auto i = static_cast<std::size_t>(from); i < lines.size(); ++i)
            if (lines[i].starts_with(start))
                return lines[i];
        return std::string();
    };
    const std::ptrdiff_t sheet = at("ACTIEVE BLAD: Blad 2");
    // Whole location: both circuits; K2 above its maximum is marked.
    EXPECT_EQ(line("K1", 0), "K1          400.0 A     72.5 °C      90 °C");
    EXPECT_EQ(line("K2", 0), "K2          400.0 A     95.0 °C      90 °C !");
    // The active sheet: only K2 lies on it.
    EXPECT_EQ(line("K1", sheet), "");
    EXPECT_EQ(line("K2", sheet), "K2          400.0 A     95.0 °C      90 °C !");

    // One sheet only: no section of the active sheet.
    s2->Deleted = true;
    s3->Deleted = true;
    const TStringList single = TemperatuurInfoLines(*net, s1, Moment);
    EXPECT_EQ(std::find_if(single.begin(), single.end(),
                           [](const std::string &l) { return l.starts_with("ACTIEVE BLAD"); }),
              single.end());
}

TEST(SorteerTakLijstTest, Orders)
{
    auto n = NieuwNetwerk();
    TSheet *sheet = AddSheet(*n, "Blad");
    TCircuit *b = AddCircuit(*n, "beta", 0, 1000, sheet);
    TCircuit *z = AddCircuit(*n, "Zulu", 0, 1000, sheet);
    TVerbinding *line = AddVerbinding(*n, "Alfa", sheet);
    TCircuit *none = AddCircuit(*n, "Aap", 0, 1000, sheet);
    AddCircuit(*n, "Elders", 0, 1000, nullptr); // deleted: no presentation
    b->Bijzonderheden = {"ID=20"};
    z->Bijzonderheden = {"ID=100"};
    none->Bijzonderheden = {};
    line->Bijzonderheden = {"ID=3"};
    GiveResults(*b, 60);
    GiveResults(*z, 80);
    line->Resultaten.include(bTemp); // a line with a result flag: key 0
    const auto names = [&](std::int32_t mode, TBerekening kind, bool selected = false,
                           TTakSoortSet mask = TTakSoortSet{tsVerbinding, tsCircuit}) {
        std::vector<std::string> result;
        for (TTak *tak : SorteerTakLijst(*n, mask, sheet, smNietVerwijderd, selected, mode, kind))
            result.push_back(tak->Naam);
        return result;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(SorteerGeen, bTemp), (V{"beta", "Zulu", "Alfa", "Aap"}));
    EXPECT_EQ(names(SorteerTrace, bTemp), (V{"beta", "Zulu", "Alfa", "Aap"}));
    EXPECT_EQ(names(SorteerNaam, bTemp), (V{"Aap", "Alfa", "Zulu", "beta"})); // capitals first
    EXPECT_EQ(names(SorteerID, bTemp), (V{"Zulu", "beta", "Alfa", "Aap"}));   // "100" < "20" < "3"
    // By result: circuits by conductor temperature, then the line with its flag (key 0), then
    // the circuit without results; only for temperature results.
    EXPECT_EQ(names(SorteerResultaat, bTemp), (V{"Zulu", "beta", "Alfa", "Aap"}));
    EXPECT_EQ(names(SorteerResultaat, bStroom), (V{"beta", "Zulu", "Alfa", "Aap"}));
    EXPECT_EQ(names(SorteerGeen, bTemp, false, TTakSoortSet{tsCircuit}),
              (V{"beta", "Zulu", "Aap"}));
    EXPECT_TRUE(names(SorteerGeen, bTemp, true).empty()); // nothing selected
    z->Selected = true;
    EXPECT_EQ(names(SorteerGeen, bTemp, true), V{"Zulu"});
}

TEST_F(ResultViewTest, DetailResultText)
{
    GiveResults(*k1, 72.46);
    TResults &r = *k1->Results;
    k1->Current_runtime = 412.345;
    r.T_Afscherming[0] = 60.0;
    r.T_Afscherming[1] = 58.04;
    r.T_Afscherming[2] = 60.0;
    r.T_Afscherming[3] = 59.5;
    r.T_Geleider[1] = 70.0; // only one phase value: no phase list
    r.Rdc = 0.0001;
    r.ks = 1;
    r.Capaciteit = 2.5e-10;
    r.Geleiderverlies = 21.5;
    r.Lambda1[2] = 0.25;
    r.T1 = 0.31;
    r.T4[3] = 1.2;
    const TStringList expected{
        "Stroom: 412.3 A",
        "",
        "Temperaturen",
        "Geleider    : 72.5 °C",
        "Afscherming : 60.0 (58.0 60.0 59.5) °C",
        "",
        "Elektrische gegevens",
        "Rdc: 0.10000 Ohm/km",
        "Skin effect (ks): 1.000",
        "Capaciteit: 0.2500 µF/km",
        "",
        "Verliezen",
        "Geleider: 21.500 W/m",
        "Lambda1[2]: 0.2500",
        "",
        "Thermische weerstanden",
        "T1: 0.3100 Km/W",
        "T4[3]: 1.2000 Km/W",
    };
    EXPECT_EQ(DetailResultaatTekst(*k1, bTemp), expected);
    // Results of another kind: no text and no report.
    EXPECT_TRUE(DetailResultaatTekst(*k1, bStroom).empty());
    EXPECT_TRUE(DetailRapport(*k1, bStroom).empty());
    EXPECT_TRUE(DetailResultaatTekst(*k1, bMacro).empty());
    EXPECT_TRUE(DetailResultaatTekst(*line, bTemp).empty());

    // A heat source: its temperature only.
    k3->Naam = "Warmtebron oost";
    GiveResults(*k3, 41.04);
    EXPECT_EQ(DetailResultaatTekst(*k3, bTemp), (TStringList{"Temperatuur", "41.0 °C"}));
}

TEST_F(ResultViewTest, DetailReportOfACableCircuitHasItsSections)
{
    GiveResults(*k1, 72.46);
    k1->Results->Rdc = 0.0001;
    k1->Results->T2 = 0.1;
    k1->Buis.CableInDuct = true;
    k1->Buis.CablesInOneDuct = true;
    k1->CurrentLock = true;
    const TStringList lines = DetailRapport(*k1, bTemp);
    // Twelve sections separated by single empty lines.
    std::vector<std::string> heads{lines.front()};
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i - 1].empty())
            heads.push_back(lines[i]);
    EXPECT_EQ(heads,
              (std::vector<std::string>{"Circuit K1", "Kabeltype", "Geleider", "Isolatie", "Scherm",
                                        "Bedding", "Armering", "Buitenmantel", "Circuit", "Buis",
                                        "Temperaturen", "Elektrische gegevens"}));
    const auto has = [&](const std::string &line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("Naam          : XLPE K1"));
    EXPECT_TRUE(has("Aantal        : 3"));
    EXPECT_TRUE(has("Vergrendelen  : True"));
    EXPECT_TRUE(has("Alle kabels in een buis"));
    EXPECT_TRUE(has("Geleider      : 72.5 °C"));
    EXPECT_TRUE(has("Rdc           : 0.10000 Ohm/km"));
    EXPECT_TRUE(has("Thermische parameters"));
    EXPECT_TRUE(has("T2            : 0.1000 Km/W"));
    EXPECT_FALSE(has("Rac           : 0.00000 Ohm/km")); // values of 0 are left out

    // A heat source and a measuring point.
    GiveResults(*k3, 41.04);
    k3->Naam = "Warmtebron oost";
    k3->bWarmteBronWarmte = true;
    k3->WarmteBronWarmte = 25;
    k3->Xpos[0] = -600;
    k3->Depth[0] = 900;
    EXPECT_EQ(DetailRapport(*k3, bTemp),
              (TStringList{"Warmtebron Warmtebron oost", "", "Warmte     : 25 W/m", "",
                           "Diameter   : 100 mm", "X          : -600 mm", "Diepte     : 900 mm", "",
                           "Temperatuur: 41.0 °C"}));
    k3->Naam = "Meetpunt 1";
    k3->Kabeltype->Naam = "";
    k3->bWarmteBronWarmte = false;
    k3->WarmteBronWarmte = 0;
    EXPECT_EQ(DetailRapport(*k3, bTemp).front(), "Meetpunt Meetpunt 1");
}

// After a maximum-current calculation the report says the current its temperatures belong to
// beside the current set; after a temperature calculation they are the same and it says none.
TEST_F(ResultViewTest, DetailReportOfAMaximumCurrentNamesTheMaximumCurrent)
{
    k1->Stroom = 400;
    GiveResults(*k1, 90, bStroom);
    k1->Current_runtime = 600.71;
    TStringList lines = DetailRapport(*k1, bStroom);
    const auto stroom = std::find(lines.begin(), lines.end(), "Stroom        : 400 A");
    ASSERT_NE(stroom, lines.end());
    EXPECT_EQ(*std::next(stroom), "Imax          : 600.7 A");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Geleider      : 90.0 °C"), lines.end());

    k1->Resultaten = {bTemp};
    k1->Current_runtime = 400;
    lines = DetailRapport(*k1, bTemp);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string &line) { return line.starts_with("Imax"); }));
}

TEST_F(ResultViewTest, DetailBrowseListTakesTheSelectedBranchesOnTheSheet)
{
    k2->Selected = true;
    k3->Selected = true; // on the other sheet
    line->Selected = true;
    EXPECT_EQ(DetailBrowseList(*net, s1), (std::vector<TTak *>{line, k2}));
    EXPECT_EQ(DetailBrowseList(*net, s2), (std::vector<TTak *>{k2, k3}));
}

TEST(GrafiekTest, ValueFormatFollowsTheRange)
{
    struct Case {
        const char *format;
        double range;
        const char *expected;
    };
    const Case cases[] = {
        {"###", 20, "###"},        {"###", 19.99, "##0.#"},     {"###", 15, "##0.#"},
        {"###", 1.5, "##0.##"},    {"###", 0.15, "##0.###"},    {"####", 5, "###0.#"},
        {"##0.#", 1.5, "##0.##"},  {"##0.#", 0.01, "##0.####"}, {"0.##", 0.1, "0.###"},
        {"0.###", 0.01, "0.####"}, {"0.###", 0.5, "0.###"},     {"#,##0", 0.01, "#,##0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AdaptValueFormat(c.format, c.range), c.expected) << c.format << " " << c.range;
}

TEST(GrafiekTest, DomainSteps)
{
    struct Case {
        double min, max;
        int step;
        bool changed;
        double newMin, newMax;
    };
    const Case cases[] = {
        {0, 50, -1, true, -1, 50},
        {0, 50, 2, true, 0, 52},
        {0, 50, -2, true, -2, 50},
        {0, 50, 1, true, 0, 51},
        {0, 25000, 1, true, 0, 26000},
        {0.5, 3.3, -1, true, 0.4, 3.3},
        {10.0, 10.015, 1, true, 10.0, 10.0151},
        {0, 0.0015, 1, false, 0, 0.0015},
    };
    for (const Case &c : cases) {
        double min = c.min;
        double max = c.max;
        EXPECT_EQ(DomainStep(min, max, c.step), c.changed) << c.min << ".." << c.max;
        EXPECT_NEAR(min, c.newMin, 1e-9) << c.min << ".." << c.max << " " << c.step;
        EXPECT_NEAR(max, c.newMax, 1e-9) << c.min << ".." << c.max << " " << c.step;
    }
}

TEST_F(ResultViewTest, TheChartShowsTheSelectedBranchesWithResults)
{
    k1->Stroom = 300;
    k2->Stroom = 400;
    GiveResults(*k1, 60.0);
    GiveResults(*k2, 105.0);
    k1->Selected = true;
    k2->Selected = true;
    line->Selected = true; // no results: no bar
    k1->ResultKleur = 0x00FF00;
    k2->Presentaties.front()->Kleur = 0x123456;
    const GrafiekInhoud current =
        VulGrafiek(*net, s1, bTemp, true, WeergaveStroom, SorteerResultaat, false);
    EXPECT_EQ(current.Titel, "Takstroompiek");
    EXPECT_EQ(current.AsTitel, "I (A)");
    EXPECT_EQ(current.Format, "###");
    ASSERT_EQ(current.Balken.size(), 2u);
    EXPECT_EQ(current.Balken[0].Tak, k2); // sorted by result
    EXPECT_EQ(current.Balken[0].Waarde, 400.0);
    EXPECT_EQ(current.Balken[1].Waarde, 300.0);
    EXPECT_EQ(current.Balken[1].Kleur, 0x00FF00);
    EXPECT_EQ(current.Balken[0].Kleur, 0x123456); // no result colour: its colour on the sheet
    EXPECT_EQ(k2->GrafiekInt, 0);
    EXPECT_EQ(k1->GrafiekInt, 1);
    EXPECT_EQ(line->GrafiekInt, -1);
    EXPECT_EQ(GrafiekTak(*net, 1), k1);
    EXPECT_EQ(GrafiekTak(*net, 2), nullptr);

    // The load degree needs the permissible current: circuits that cannot be calculated (these
    // have no cable) get no bar, and no made-up share.
    const GrafiekInhoud degree =
        VulGrafiek(*net, s1, bTemp, true, WeergaveBelastinggraad, 0, false);
    EXPECT_EQ(degree.Titel, "Takbelastingpiek");
    EXPECT_EQ(degree.AsTitel, "belastinggraad (%)");
    EXPECT_TRUE(degree.Balken.empty());
    EXPECT_EQ(k1->GrafiekInt, -1);

    // Maximum currents: no title, no view; the value axis names the current and its unit.
    const GrafiekInhoud stroom = VulGrafiek(*net, s1, bStroom, false, 0, 0, false);
    EXPECT_EQ(stroom.Titel, "");
    EXPECT_EQ(stroom.AsTitel, "Maximale stroom (A)");
    EXPECT_TRUE(stroom.Balken.empty());
    EXPECT_TRUE(GrafiekWeergaven(bStroom).empty());
    EXPECT_EQ(GrafiekWeergaven(bTemp).size(), 2u);

    // Without bars the chart says what to select: circuits with results of the kind when the
    // selected ones have none, circuits at all when none is selected (a selected line is none).
    EXPECT_TRUE(current.Reden.empty());
    EXPECT_EQ(stroom.Reden, "De geselecteerde circuits hebben hier geen resultaat. Selecteer "
                            "circuits met resultaten.");
    k1->Selected = false;
    k2->Selected = false;
    const GrafiekInhoud none = VulGrafiek(*net, s1, bTemp, true, WeergaveStroom, 0, false);
    EXPECT_TRUE(none.Balken.empty());
    EXPECT_EQ(none.Reden, "Selecteer een of meer circuits om hun resultaten te zien.");
}

TEST_F(ResultViewTest, KeptResults)
{
    k1->Stroom = 300;
    GiveResults(*k1, 60.0);
    k1->Selected = true;
    OnthoudResultaten(*net, bTemp);
    EXPECT_TRUE(net->SaveResultaten.contains(bTemp));
    EXPECT_TRUE(k1->SaveResultaten.contains(bTemp));
    EXPECT_FALSE(k2->SaveResultaten.contains(bTemp));
    // Without a cable there is no permissible current: no load degree is kept.
    EXPECT_FALSE(k1->Onthouden[static_cast<int>(bTemp)].HeeftBelastinggraad);
    // The kept value shows beside a later result.
    k1->Current_runtime = 350;
    const GrafiekInhoud inhoud = VulGrafiek(*net, s1, bTemp, false, WeergaveStroom, 0, true);
    ASSERT_EQ(inhoud.Balken.size(), 1u);
    EXPECT_EQ(inhoud.Balken[0].Waarde, 350.0);
    EXPECT_TRUE(inhoud.Balken[0].HeeftOnthouden);
    EXPECT_EQ(inhoud.Balken[0].Onthouden, 300.0);
    EXPECT_FALSE(
        VulGrafiek(*net, s1, bTemp, false, WeergaveStroom, 0, false).Balken[0].HeeftOnthouden);

    // Maximum currents mark only the location; twice gives the same flags.
    k2->Resultaten.include(bStroom);
    k2->Results = std::make_unique<TResults>();
    k2->Current_runtime = 512;
    for (int i = 0; i < 2; ++i) {
        OnthoudResultaten(*net, bStroom);
        EXPECT_TRUE(net->SaveResultaten.contains(bStroom));
        EXPECT_FALSE(k2->SaveResultaten.contains(bStroom));
        EXPECT_TRUE(k2->Onthouden[static_cast<int>(bStroom)].Aanwezig);
        EXPECT_EQ(k2->Onthouden[static_cast<int>(bStroom)].Stroom, 512);
    }
    // Dropping the kept temperatures drops their values, the kept currents stay.
    ClearSaveResultaten(*net, TBerekeningSet{bTemp});
    EXPECT_FALSE(k1->Onthouden[static_cast<int>(bTemp)].Aanwezig);
    EXPECT_FALSE(net->SaveResultaten.contains(bTemp));
    EXPECT_TRUE(k2->Onthouden[static_cast<int>(bStroom)].Aanwezig);
}

// The load degree on the chart is the current as a share of the permissible current at the
// location's loads, the maximum-current calculation's (what kelvo-rate --max-current gives): the
// three equally loaded circuits of the sample share 524.6 A, so at 500 A every bar reads 95.3 %,
// growing in proportion to the current, 100 % at the permissible current itself. Working it out
// leaves the temperature results the chart shows as they were.
TEST(GrafiekLoadDegree, IsTheCurrentAsAShareOfThePermissibleCurrent)
{
    CreateDefaultOptions();
    InitViews();
    auto net = NieuwNetwerk();
    TStringList messages;
    ASSERT_EQ(
        LoadNetwerk(*net, KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln", messages),
        lnGelezen);
    std::vector<TCircuit *> circuits;
    for (const auto &tak : net->TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            circuits.push_back(c);
            c->Selected = true;
        }
    }
    ASSERT_EQ(circuits.size(), 3u);
    SolverContext context;
    TStringList errors, warnings;
    CollectCircuits(*net);
    ASSERT_TRUE(
        CalculateMaxCurrents(context, *net, nullptr, 0, GlobalOptions->Calc, errors, warnings));
    std::map<const TCircuit *, double> permissible;
    for (const TCircuit *c : circuits) {
        permissible[c] = c->Current_runtime;
        EXPECT_NEAR(c->Current_runtime, 524.6, 0.05) << c->Naam;
    }
    TSheet *sheet = net->SheetLijst.front().get();
    for (const double stroom : {200.0, 400.0, 500.0, 524.607822, 560.0}) {
        SCOPED_TRACE(stroom);
        for (TCircuit *c : circuits) {
            c->Stroom = stroom;
        }
        CollectCircuits(*net);
        ASSERT_TRUE(CalculateTemperatures(context, *net, nullptr, 0, GlobalOptions->Calc, errors,
                                          warnings, false));
        std::vector<double> geleider;
        for (const TCircuit *c : circuits) {
            geleider.push_back(c->Results->T_Geleider[0]);
        }
        const GrafiekInhoud inhoud =
            VulGrafiek(*net, sheet, bTemp, false, WeergaveBelastinggraad, 0, false);
        ASSERT_EQ(inhoud.Balken.size(), 3u);
        for (const GrafiekBalk &balk : inhoud.Balken) {
            const auto *c = dynamic_cast<const TCircuit *>(balk.Tak);
            ASSERT_NE(c, nullptr);
            EXPECT_NEAR(balk.Waarde, 100.0 * stroom / permissible[c], 1e-6) << c->Naam;
            EXPECT_EQ(balk.Limiet, 100.0);
        }
        // The results shown are untouched: same kind, same temperatures, same currents.
        EXPECT_EQ(net->Resultaten, TBerekeningSet{bTemp});
        for (std::size_t i = 0; i < circuits.size(); ++i) {
            EXPECT_EQ(circuits[i]->Results->T_Geleider[0], geleider[i]);
            EXPECT_EQ(circuits[i]->Current_runtime, stroom);
            EXPECT_EQ(circuits[i]->Resultaten, TBerekeningSet{bTemp});
        }
        // Kept values are load degrees of the same kind.
        OnthoudResultaten(*net, bTemp);
        for (const TCircuit *c : circuits) {
            const TOnthoudenWaarde &kept = c->Onthouden[static_cast<int>(bTemp)];
            ASSERT_TRUE(kept.HeeftBelastinggraad);
            EXPECT_NEAR(kept.Belastinggraad, 100.0 * stroom / permissible[c], 1e-6);
        }
    }
    net.reset();
    FreeViews();
    FreeOptions();
}

} // namespace
} // namespace kelvo
