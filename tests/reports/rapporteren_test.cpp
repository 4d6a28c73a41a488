// The attribute catalogue, the attribute values and the report of a location as text and as a
// workbook (read back by another program).

#include "../editing/editing_testutil.h"
#include "base/localesettings.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "reports/attribuutwaarde.h"
#include "reports/meta.h"
#include "reports/rapporteren.h"
#include "reports/report.h"
#include "reports/word.h"
#include "testfiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>

namespace kelvo {
namespace {

using editingtest::AddCircuit;
using editingtest::AddSheet;
using editingtest::AddTekst;
using editingtest::MarkPresent;
using testutil::TempDir;

// ---- catalogue -------------------------------------------------------------------------------

const TAttribuutBeschrijving &Entry(const TAttribuutNodes &nodes, std::int32_t nummer)
{
    const TAttribuutNode *node = FindAttribuutNode(nodes, nummer);
    if (node == nullptr) {
        throw std::runtime_error("no entry " + std::to_string(nummer));
    }
    return *node->Data;
}

TEST(AttribuutCatalogus, NumbersCaptionsAndGroups)
{
    TAttribuutNodes nodes;
    FillCircuitAttributes(nodes);
    const TAttribuutNode *groep = FindAttribuutNode(nodes, 0);
    ASSERT_NE(groep, nullptr);
    EXPECT_EQ(groep->Caption, "Kabeltype");
    EXPECT_EQ(groep->Children.size(), 45u);
    EXPECT_EQ(FindAttribuutNode(nodes, 142), nullptr);
    EXPECT_EQ(FindAttribuutNode(nodes, 999), nullptr);
    EXPECT_EQ(FindAttribuutNode(nodes, 143)->Caption, "Unom [V]");
    EXPECT_EQ(FindAttribuutNode(nodes, 141)->Caption, "Typenaam");
    EXPECT_EQ(FindAttribuutNode(nodes, 143)->Parent, groep);
    EXPECT_EQ(Entry(nodes, 203).Berekening, bTemp);
    EXPECT_EQ(Entry(nodes, 305).Berekening, bStroom);
    EXPECT_EQ(Entry(nodes, 305).Naam, "Tbuis");
    // Filling again leaves one catalogue.
    const std::size_t roots = nodes.Roots.size();
    FillCircuitAttributes(nodes);
    EXPECT_EQ(nodes.Roots.size(), roots);
    EXPECT_EQ(roots, 21u + 3u);

    TAttribuutNodes tekst;
    FillTekstAttributes(tekst);
    EXPECT_EQ(tekst.Roots.size(), 2u);
    EXPECT_EQ(FindAttribuutNode(tekst, 102), nullptr);
    EXPECT_EQ(Entry(tekst, 103).Lengte, 60);
}

TEST(AttribuutCatalogus, NamesAreTranslatedButXAndUnitsAreNot)
{
    SetVertaler([](std::string_view context, std::string_view text) {
        return context == "Attributen" ? "en " + std::string(text) : std::string(text);
    });
    TAttribuutNodes nodes;
    FillCircuitAttributes(nodes);
    SetVertaler({});
    EXPECT_EQ(Entry(nodes, 102).Naam, "en Naam");
    EXPECT_EQ(Entry(nodes, 105).Naam, "X");
    EXPECT_EQ(FindAttribuutNode(nodes, 106)->Caption, "en Diepte [mm]");
    EXPECT_EQ(FindAttribuutNode(nodes, 0)->Caption, "en Kabeltype");
}

// ---- values ------------------------------------------------------------------------------------

class AttribuutWaardeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillCircuitAttributes(nodes);
        net = NieuwNetwerk();
        sheet = AddSheet(*net, "Blad 1");
        k = AddCircuit(*net, "K1", 0, 1000, sheet);
    }
    TAttribuutWaarde Waarde(std::int32_t nummer)
    {
        TAttribuutWaarde v;
        CircuitAttribuutWaarde(v, *k, Entry(nodes, nummer), *net);
        return v;
    }

    ScopedLocaleSettings locale{LocaleSettings{'.', '-', ':', "dd-mm-yyyy"}};
    TAttribuutNodes nodes;
    std::unique_ptr<TNetwerk> net;
    TSheet *sheet{};
    TCircuit *k{};
};

TEST_F(AttribuutWaardeTest, WidthsCountCharacters)
{
    EXPECT_EQ(AttribuutBreedte(Entry(nodes, 128)), 23); // "Alle kabels in één buis"
    EXPECT_EQ(AttribuutBreedte(Entry(nodes, 201)), 9);  // "Tgeleider" is wider than 6
    EXPECT_EQ(AttribuutBreedte(Entry(nodes, 144)), 16); // "Aantal geleiders", width 1
    EXPECT_EQ(AttribuutBreedte(Entry(nodes, 102)), 25);
}

TEST_F(AttribuutWaardeTest, SizedAndTrimmedTexts)
{
    k->Naam = "Kabelverbinding één naar twee"; // 29 characters, more bytes
    TAttribuutWaarde v = Waarde(102);
    EXPECT_EQ(v.Soort, asString);
    EXPECT_EQ(v.TrimmedString, k->Naam);
    EXPECT_EQ(v.SizedString, "Kabelverbinding één naar ");
    EXPECT_EQ(CharLength(v.SizedString), 25);

    k->Kabeltype->Naam = std::string(40, 'a') + "ééééééé"; // 47 characters
    v = Waarde(141);
    EXPECT_EQ(v.TrimmedString, k->Kabeltype->Naam);
    EXPECT_EQ(v.SizedString, std::string(40, 'a') + "ééééé");

    k->Buis.CableInDuct = true;
    v = Waarde(127);
    EXPECT_EQ(v.Soort, asBoolean);
    EXPECT_TRUE(v.BoolValue);
    EXPECT_EQ(v.SizedString, "ja     ");
    EXPECT_EQ(Waarde(128).SizedString, "nee" + std::string(20, ' '));

    k->Nr = 12345678;
    v = Waarde(144);
    EXPECT_EQ(v.Soort, asInteger);
    EXPECT_EQ(v.SizedString, "               3");
    k->Kabeltype->n_cond = 3;
    EXPECT_EQ(Waarde(101).SizedString, "12345678"); // wider than the column: whole

    v = Waarde(106);
    EXPECT_EQ(v.Soort, asReal);
    EXPECT_EQ(v.TrimmedString, "1000");
    EXPECT_EQ(v.SizedString, "      1000");
}

// The program's own texts in a column (a phase sequence, a bonding, a configuration, a material)
// are never cut, whatever their language: "rechtsdraaiend" once printed as "rechtsdraaie". Every
// text each such column can hold is tried, in Dutch and in a language whose texts are longer.
TEST_F(AttribuutWaardeTest, TheProgramsOwnTextsAreNeverCut)
{
    k->Buis.CableInDuct = true;
    TKabeltype &t = *k->Kabeltype;
    const struct {
        std::int32_t nummer;
        std::size_t count;
        std::function<void(int)> set;
    } columns[] = {
        {122, PhaseSequenceTexts.size(),
         [&](int i) { k->PhaseSequence = static_cast<TPhaseSequence>(i); }},
        {123, BondingTexts.size(), [&](int i) { k->Bonding = static_cast<TBonding>(i); }},
        {124, ConfigAirTexts.size(), [&](int i) { k->ConfigAir = static_cast<TConfigAir>(i); }},
        {125, CableConfigTexts.size(),
         [&](int i) { k->CableConfig = static_cast<TCableConfig>(i); }},
        {129, DuctMatTexts.size(), [&](int i) { k->Buis.DuctMat = static_cast<TDuctMat>(i); }},
        {145, CondConfigTexts.size(), [&](int i) { t.CondConfig = static_cast<TCondConfig>(i); }},
        {146, CondTypeTexts.size(), [&](int i) { t.CondType = static_cast<TCondType>(i); }},
        {147, CondMatTexts.size(), [&](int i) { t.CondMat = static_cast<TCondMat>(i); }},
        {148, InsMatTexts.size(), [&](int i) { t.InsMat = static_cast<TInsMat>(i); }},
        {149, ScreenMatTexts.size(), [&](int i) { t.ScreenMat = static_cast<TScreenMat>(i); }},
        {150, SAMatTexts.size(), [&](int i) { t.SheMat = static_cast<TSAMat>(i); }},
        {151, SheConfigTexts.size(), [&](int i) { t.SheConfig = static_cast<TSheConfig>(i); }},
        {152, InsMatTexts.size(), [&](int i) { t.BedMat = static_cast<TInsMat>(i); }},
        {153, SAMatTexts.size(), [&](int i) { t.ArmMat = static_cast<TSAMat>(i); }},
        {154, ArmConfigTexts.size(), [&](int i) { t.ArmConfig = static_cast<TArmConfig>(i); }},
        {155, ArmTypeTexts.size(), [&](int i) { t.ArmType = static_cast<TArmType>(i); }},
        {156, ArmLayTexts.size(), [&](int i) { t.ArmLay = static_cast<TArmLay>(i); }},
        {157, ProtMatTexts.size(), [&](int i) { t.ServMat = static_cast<TProtMat>(i); }},
        {158, OilDuctTexts.size(), [&](int i) { t.OilDuct = static_cast<TOilDuct>(i); }},
        {159, PipeMatTexts.size(), [&](int i) { t.PipeMat = static_cast<TPipeMat>(i); }},
    };
    const auto longer = [](std::string_view context, std::string_view text) {
        return context == "model" ? "a much longer word for " + std::string(text)
                                  : std::string(text);
    };
    for (const bool translated : {false, true}) {
        SetVertaler(translated ? Vertaler(longer) : Vertaler{});
        for (const auto &column : columns) {
            const TAttribuutBeschrijving &entry = Entry(nodes, column.nummer);
            const std::int32_t width = AttribuutBreedte(entry);
            for (std::size_t i = 0; i < column.count; ++i) {
                column.set(static_cast<int>(i));
                const TAttribuutWaarde v = Waarde(column.nummer);
                const std::string what =
                    entry.Naam + " " + std::to_string(i) + (translated ? ", translated" : "");
                ASSERT_TRUE(v.Available) << what;
                EXPECT_EQ(CharLength(v.SizedString), width) << what;
                EXPECT_EQ(v.SizedString.substr(0, v.TrimmedString.size()), v.TrimmedString) << what;
            }
        }
    }
    SetVertaler({});
    k->PhaseSequence = psRight;
    EXPECT_EQ(Waarde(122).SizedString, "rechtsdraaiend");
}

TEST_F(AttribuutWaardeTest, ResultsOnlyOfTheCalculationTheCircuitHolds)
{
    // Blanks of the width of the name, wider than 6.
    for (const auto &[nummer, breedte] :
         {std::pair{201, 9}, {202, 12}, {203, 9}, {204, 13}, {205, 6}, {301, 9}}) {
        const TAttribuutWaarde v = Waarde(nummer);
        EXPECT_FALSE(v.Available) << nummer;
        EXPECT_EQ(v.SizedString, std::string(breedte, ' ')) << nummer;
        EXPECT_EQ(v.TrimmedString, "") << nummer;
    }
    k->Results = std::make_unique<TResults>();
    k->Results->T_Geleider[0] = 64.5;
    k->Results->T_Buis[0] = 30.25;
    k->Resultaten.include(bTemp);
    TAttribuutWaarde v = Waarde(201);
    EXPECT_TRUE(v.Available);
    EXPECT_EQ(v.Soort, asReal);
    EXPECT_EQ(v.FormattedRealValue, 64.0); // halves to the even neighbour
    EXPECT_EQ(v.SizedString, "       65");
    k->Buis.CableInDuct = true;
    EXPECT_EQ(Waarde(205).TrimmedString, "30");
    EXPECT_FALSE(Waarde(301).Available);
    EXPECT_FALSE(Waarde(RoepnummerImax).Available);
}

// The maximum current heads the group of the maximum-current calculation, with its unit, in
// every language, and gives what the calculation found, not the current set.
TEST_F(AttribuutWaardeTest, ImaxIsTheMaximumCurrentFound)
{
    const TAttribuutNode *groep = FindAttribuutNode(nodes, RoepnummerImax)->Parent;
    ASSERT_NE(groep, nullptr);
    EXPECT_EQ(groep->Caption, "Maximale stroom");
    ASSERT_FALSE(groep->Children.empty());
    EXPECT_EQ(groep->Children.front()->Caption, "Imax [A]");
    EXPECT_EQ(groep->Children.front()->Data->Berekening, bStroom);
    SetVertaler([](std::string_view, std::string_view text) { return "en " + std::string(text); });
    TAttribuutNodes engels;
    FillCircuitAttributes(engels);
    SetVertaler({});
    EXPECT_EQ(FindAttribuutNode(engels, RoepnummerImax)->Caption, "Imax [A]");

    k->Stroom = 800;
    k->Current_runtime = 812.386;
    k->Resultaten = {bStroom};
    k->Results = std::make_unique<TResults>();
    k->Results->T_Geleider[0] = 90;
    const TAttribuutWaarde v = Waarde(RoepnummerImax);
    ASSERT_TRUE(v.Available);
    EXPECT_EQ(v.Soort, asReal);
    EXPECT_EQ(v.TrimmedString, "812.4");
    EXPECT_EQ(v.FormattedRealValue, 812.4);
    EXPECT_EQ(v.SizedString, "   812.4");
    EXPECT_EQ(Waarde(132).TrimmedString, "800");
    k->Resultaten = {bTemp};
    EXPECT_FALSE(Waarde(RoepnummerImax).Available);
}

// A value that does not apply to an object is blank in every output: the cable values of a heat
// source or a measuring point, the armour temperature of a cable without armour, the duct
// values of a circuit not in a duct.
TEST_F(AttribuutWaardeTest, ValuesThatDoNotApplyAreBlank)
{
    TCircuit *bron = AddCircuit(*net, "Warmtebron 1", 200, 800, sheet);
    bron->Kabeltype->n_cond = 0;
    bron->Kabeltype->Naam.clear();
    bron->WarmteBronWarmte = 30;
    TCircuit *meetpunt = AddCircuit(*net, "Meetpunt 1", 300, 900, sheet);
    meetpunt->Kabeltype->n_cond = 0;
    meetpunt->Kabeltype->Naam.clear();
    for (TCircuit *c : {bron, meetpunt, k}) {
        c->Results = std::make_unique<TResults>();
        c->Results->T_Geleider[0] = 41;
        c->Results->T_Afscherming[0] = 40;
        c->Results->T_Armering[0] = 0;
        c->Results->T_Buitenmantel[0] = 38;
        c->Results->T_Buis[0] = 0;
        c->Resultaten = {bTemp};
        c->Current_runtime = 400;
    }
    k->Kabeltype->ArmMat = samNone;
    const auto waarde = [&](const TCircuit &c, std::int32_t nummer) {
        TAttribuutWaarde v;
        CircuitAttribuutWaarde(v, c, Entry(nodes, nummer), *net);
        return v;
    };
    struct Geval {
        const TCircuit *Circuit;
        std::int32_t Nummer;
        const char *Tekst; // nullptr: blank
    };
    const Geval gevallen[] = {
        // Without cables: place, name and temperature only.
        {bron, 102, "Warmtebron 1"},
        {bron, 105, "200"},
        {bron, 106, "800"},
        {bron, 201, "41"},
        {bron, 121, nullptr},
        {bron, 122, nullptr},
        {bron, 123, nullptr},
        {bron, 124, nullptr},
        {bron, 125, nullptr},
        {bron, 126, nullptr},
        {bron, 127, nullptr},
        {bron, 132, nullptr},
        {bron, 141, nullptr},
        {bron, 144, nullptr},
        {bron, 202, nullptr},
        {bron, 204, nullptr},
        {meetpunt, 201, "41"},
        {meetpunt, 122, nullptr},
        {meetpunt, 144, nullptr},
        {meetpunt, 204, nullptr},
        // A cable without armour, not in a duct.
        {k, 121, "0"},
        {k, 122, "rechtsdraaiend"},
        {k, 127, "nee"},
        {k, 202, "40"},
        {k, 203, nullptr},
        {k, 204, "38"},
        {k, 205, nullptr},
        {k, 128, nullptr},
        {k, 129, nullptr},
        {k, 130, nullptr},
        {k, 131, nullptr},
    };
    for (const Geval &g : gevallen) {
        const TAttribuutWaarde v = waarde(*g.Circuit, g.Nummer);
        const std::string wat = g.Circuit->Naam + " " + std::to_string(g.Nummer);
        if (g.Tekst == nullptr) {
            EXPECT_FALSE(v.Available) << wat;
            EXPECT_EQ(v.TrimmedString, "") << wat;
            EXPECT_TRUE(IsBlank(v.SizedString)) << wat;
        } else {
            EXPECT_TRUE(v.Available) << wat;
            EXPECT_EQ(v.TrimmedString, g.Tekst) << wat;
        }
    }
    // With armour and in a duct the values are there.
    k->Kabeltype->ArmMat = samSteel;
    k->Buis.CableInDuct = true;
    k->Buis.DductInt = 150;
    k->Results->T_Armering[0] = 39;
    k->Results->T_Buis[0] = 35;
    EXPECT_EQ(waarde(*k, 203).TrimmedString, "39");
    EXPECT_EQ(waarde(*k, 205).TrimmedString, "35");
    EXPECT_EQ(waarde(*k, 130).TrimmedString, "150");
    EXPECT_EQ(waarde(*k, 128).TrimmedString, "nee");
}

TEST_F(AttribuutWaardeTest, BranchValuesParticularsSelectionsAndNote)
{
    k->Bijzonderheden = {"//Eigenaar=Net BV", "Kleur = rood", "oud tracé", "=los",
                         "eigenaar=Ander"};
    EXPECT_EQ(Waarde(113).StringValue,
              "Eigenaar: Net BV; Kleur: rood; oud tracé; los; eigenaar: Ander");
    net->Eigenschappen->OnzichtbareKenmerken = {"EIGENAAR"};
    EXPECT_EQ(Waarde(113).StringValue, "Kleur: rood; oud tracé; los");
    k->Bijzonderheden = {"!Eigenaar=Net BV", "/Eigenaar=Ander"};
    EXPECT_EQ(Waarde(113).StringValue, "Eigenaar: Net BV");

    k->Notitie = "eerste\r\ntweede\nderde";
    EXPECT_EQ(Waarde(116).StringValue, "eerste tweede derde");

    auto a = CreateSelectie();
    a->Naam = "A";
    a->ZelmarObjecten = {k};
    auto b = CreateSelectie();
    b->Naam = "B";
    b->ZelmarObjecten = {k};
    b->Deleted = true;
    auto c = CreateSelectie();
    c->Naam = "C";
    c->ZelmarObjecten = {k};
    net->SelectieLijst.push_back(std::move(a));
    net->SelectieLijst.push_back(std::move(b));
    net->SelectieLijst.push_back(std::move(c));
    EXPECT_EQ(Waarde(114).StringValue, "A; C");

    TAttribuutBeschrijving key{RoepnummerBijzonderheidKey, "Eigenaar", SoortTekst, 8, 0, "", bGeen};
    k->Bijzonderheden = {"Eigenaar=Net", "eigenaar=Stad"};
    TAttribuutWaarde v;
    CircuitAttribuutWaarde(v, *k, key, *net);
    EXPECT_EQ(v.TrimmedString, "Net;Stad");

    auto tekst = CreateTekst(net.get());
    tekst->Nr = 4;
    TAttribuutNodes teksten;
    FillTekstAttributes(teksten);
    TekstAttribuutWaarde(v, *tekst, Entry(teksten, 103), *net);
    EXPECT_EQ(v.TrimmedString, "");
    tekst->Tekst = {"Kop", "tweede regel"};
    TekstAttribuutWaarde(v, *tekst, Entry(teksten, 103), *net);
    EXPECT_EQ(v.TrimmedString, "Kop");
    TekstAttribuutWaarde(v, *tekst, Entry(teksten, 101), *net);
    EXPECT_EQ(v.SizedString, "     4");
}

// ---- the report ---------------------------------------------------------------------------

// 2 January 2024, 3:04:05.
TDateTime Moment()
{
    return EncodeDate(2024, 1, 2) + (3 * 3600 + 4 * 60 + 5) / 86400.0;
}

std::tm FileMoment()
{
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    return t;
}

// Answers the message boxes and remembers them.
class FakeMessages : public UserMessagePort {
public:
    int MessageDlg(const std::string &text, MsgDlgType type, unsigned, int) override
    {
        texts.push_back(text);
        types.push_back(type);
        return mr::OK;
    }
    std::vector<std::string> texts;
    std::vector<MsgDlgType> types;
};

// Two sheets; circuits with and without results, particulars, a note, a selection; texts on one
// sheet.
class RapportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = NieuwNetwerk();
        net->Omgeving->Lay = lBurriedNoDrying;
        net->Omgeving->ThetaAmb_Ondergronds = 15;
        net->Omgeving->RhoGround = 1.0;
        s1 = AddSheet(*net, "Noord");
        s2 = AddSheet(*net, "Zuid");
        k1 = AddCircuit(*net, "K1", 0, 1000, s1);
        k2 = AddCircuit(*net, "K2", 500, 1200, s1);
        k3 = AddCircuit(*net, "K3", 900, 800, s2);
        k1->Nr = 1;
        k2->Nr = 2;
        k3->Nr = 3;
        k1->Bijzonderheden = {"//Eigenaar=Net BV", "Kleur=rood", "oud tracé"};
        k2->Bijzonderheden = {"eigenaar=Stad", "ID=9"};
        k2->Notitie = "let op\r\nnat";
        k1->Results = std::make_unique<TResults>();
        k1->Results->T_Geleider[0] = 70;
        k1->Results->T_Afscherming[0] = 60;
        k1->Resultaten.include(bTemp);
        auto sel = CreateSelectie();
        sel->Naam = "Wijk";
        sel->ZelmarObjecten = {k1};
        net->SelectieLijst.push_back(std::move(sel));
        t1 = AddTekst(*net, "Tekst noord", 0, 0, s1);
        t2 = AddTekst(*net, "Tekst zuid", 0, 0, s2);
        t1->Nr = 1;
        t2->Nr = 2;
        report.Naam = "Kelvo";
        options.AllObjects = true;
        options.AllSheets = true;
        ports.Clock = Moment;
        ports.FileClock = FileMoment;
        ports.Folder = dir.Path().string();
        ports.Messages = &messages;
        ports.BeginBusy = [this] { ++busy; };
        ports.EndBusy = [this] { --busy; };
        ports.ShowText = [this](const std::string &caption, const TStringList &lines) {
            shownCaption = caption;
            shown = lines;
        };
        ports.OpenFile = [this](const std::string &path) {
            opened.push_back(path);
            return openResult;
        };
    }

    TStringList Text(const TSheet *sheet = nullptr, TBerekening berekening = bGeen)
    {
        options.Doel = 0;
        return MaakRapport(*net, sheet, report, false, berekening, options, ports).Tekst;
    }

    // The lines from the one that equals first on, up to the next empty line.
    static TStringList Block(const TStringList &lines, const std::string &first)
    {
        auto it = std::find(lines.begin(), lines.end(), first);
        TStringList block;
        for (; it != lines.end() && !it->empty(); ++it) {
            block.push_back(*it);
        }
        return block;
    }

    ScopedLocaleSettings locale{LocaleSettings{'.', '-', ':', "dd-mm-yyyy"}};
    TempDir dir;
    std::unique_ptr<TNetwerk> net;
    TSheet *s1{}, *s2{};
    TCircuit *k1{}, *k2{}, *k3{};
    TTekst *t1{}, *t2{};
    TReport report;
    TReportOptions options;
    FakeMessages messages;
    RapportPorts ports;
    int busy = 0;
    bool openResult = true;
    std::string shownCaption;
    TStringList shown;
    std::vector<std::string> opened;
};

TEST_F(RapportTest, OpeningSectionInBothForms)
{
    net->FileNaam = "/data/Station Noord.kln";
    net->Eigenschappen->Klant = "Net BV";
    net->Eigenschappen->Omschrijving = "Tracé";
    net->Commentaar = {"Eerste"};
    net->Hyperlinks = {"Kaart=https://example.org"};
    options.Eigenschappen = options.Commentaar = options.Hyperlinks = true;
    const TStringList text = Text(nullptr, bTemp);
    EXPECT_EQ(shownCaption, "Netwerk rapporteren");
    EXPECT_EQ(shown, text);
    EXPECT_EQ(busy, 0);
    ASSERT_GE(text.size(), 16u);
    EXPECT_EQ(text[0], "Rapport     : Kelvo");
    EXPECT_EQ(text[3], "Locatie     : Station Noord.kln");
    EXPECT_EQ(TStringList(text.begin() + 6, text.begin() + 17),
              (TStringList{"", "Klant       : Net BV", "Omschrijving: Tracé", "",
                           "Commentaar:", "Eerste", "", "Hyperlinks:", "Kaart=https://example.org",
                           "", "Berekening  : temperatuur"}));

    // The short labels for the other outputs; the date only when set.
    TStringList lines;
    net->Eigenschappen->Datum = EncodeDate(2023, 5, 6);
    SchrijfEigenschappen(*net, true, lines);
    EXPECT_EQ(lines,
              (TStringList{"Klant: Net BV", "Omschrijving: Tracé", "Datum: 06-05-2023", ""}));
    // Properties asked for but none filled: still one empty line.
    auto leeg = NieuwNetwerk();
    lines.clear();
    SchrijfEigenschappen(*leeg, false, lines);
    EXPECT_EQ(lines, TStringList{""});
}

TEST_F(RapportTest, OneNumberColumnInText)
{
    report.Circuit = {101};
    const TStringList text = Text();
    EXPECT_EQ(Block(text, "CIRCUITS"),
              (TStringList{"CIRCUITS", "------", "Nummer ", "       ", "------ ", "     1 ",
                           "     2 ", "     3 ", "------"}));
}

TEST_F(RapportTest, ColumnsFollowTheCalculationAndTheDefinition)
{
    TAttribuutNodes nodes;
    FillCircuitAttributes(nodes);
    TKolommen kolommen;
    std::vector<std::unique_ptr<TAttribuutBeschrijving>> eigen;
    const auto numbers = [&] {
        std::vector<std::int32_t> r;
        for (const auto *k : kolommen) {
            r.push_back(k->Roepnummer);
        }
        return r;
    };
    InitReports();
    BouwKolommen(nodes, DefaultReport->Circuit, nullptr, bStroom, kolommen, eigen);
    FreeReports();
    EXPECT_EQ(numbers(), (std::vector<std::int32_t>{102, 105, 106, 121, 122, 123, 124, 125, 126,
                                                    127, 132, 141, 300, 301, 302, 303, 304, 305}));
    BouwKolommen(nodes, {102, 999, 102, 142, 0}, nullptr, bGeen, kolommen, eigen);
    EXPECT_EQ(numbers(), (std::vector<std::int32_t>{102, 102}));

    // One column per particulars key, keys differing in case once, named as first met.
    const std::vector<TZelmarObject *> objecten{k1, k2, k3};
    BouwKolommen(nodes, {117}, &objecten, bGeen, kolommen, eigen);
    std::vector<std::string> namen;
    for (const auto *k : kolommen) {
        namen.push_back(k->Naam);
    }
    EXPECT_EQ(namen, (std::vector<std::string>{"Eigenaar", "Kleur", "ID"}));
    BouwKolommen(nodes, {117}, nullptr, bGeen, kolommen, eigen);
    EXPECT_TRUE(kolommen.empty());

    report.Circuit = {102, 117};
    const TStringList text = Text();
    EXPECT_EQ(Block(text, "CIRCUITS")[2], "Naam                      Eigenaar Kleur ID ");
    EXPECT_EQ(Block(text, "CIRCUITS")[6], "K2                        Stad           9  ");
}

TEST_F(RapportTest, SortByResultKeepsTheOrderForMaximumCurrents)
{
    options.Sortering = 4;
    report.Circuit = {102};
    k3->Results = std::make_unique<TResults>();
    k3->Results->T_Geleider[0] = 90;
    k3->Resultaten.include(bStroom);
    k1->Resultaten = {bStroom};
    const TStringList stroom = Block(Text(nullptr, bStroom), "CIRCUITS");
    ASSERT_EQ(stroom.size(), 9u);
    EXPECT_EQ(stroom[5].substr(0, 2), "K1");
    EXPECT_EQ(stroom[7].substr(0, 2), "K3");
    k1->Resultaten = {bTemp};
    k3->Resultaten = {bTemp};
    const TStringList temp = Block(Text(nullptr, bTemp), "CIRCUITS");
    EXPECT_EQ(temp[5].substr(0, 2), "K3");
    EXPECT_EQ(temp[6].substr(0, 2), "K1");
}

TEST_F(RapportTest, WithoutColumnsOrObjectsNoTable)
{
    // Only results, while no results are shown: no columns, no table and no table end.
    report.Circuit = {201, 202};
    TStringList text = Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), "CIRCUITS"), 0);
    // Nothing selected and not all objects: the opening and the environment only.
    report.Circuit = {102};
    report.Tekst = {101, 103};
    const std::size_t full = Text().size();
    options.AllObjects = false;
    text = Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), "CIRCUITS"), 0);
    EXPECT_EQ(std::count(text.begin(), text.end(), "TEKSTEN"), 0);
    EXPECT_LT(text.size(), full);
    // Only the selected ones.
    k2->Selected = true;
    t2->Selected = true;
    text = Text();
    EXPECT_EQ(Block(text, "CIRCUITS").size(), 7u);
    EXPECT_EQ(Block(text, "TEKSTEN")[5].substr(0, 7), "     2 ");
}

TEST_F(RapportTest, ARowOfBlanksAddsNoLine)
{
    report.Circuit = {201};
    const TStringList text = Block(Text(nullptr, bTemp), "CIRCUITS");
    // K2 and K3 have no results: only K1's row.
    EXPECT_EQ(text, (TStringList{"CIRCUITS", "---------", "Tgeleider ", "       °C ", "--------- ",
                                 "       70 ", "---------"}));
}

TEST_F(RapportTest, OneSheetLeavesOutTextsShownOnlyElsewhere)
{
    report.Tekst = {103};
    TStringList text = Text(s1);
    TStringList block = Block(text, "TEKSTEN");
    ASSERT_EQ(block.size(), 7u);
    EXPECT_EQ(block[5].substr(0, 11), "Tekst noord");
    text = Text(nullptr);
    EXPECT_EQ(Block(text, "TEKSTEN").size(), 8u);
    // A circuit on the other sheet only is left out as well.
    report.Circuit = {102};
    EXPECT_EQ(Block(Text(s2), "CIRCUITS").size(), 7u);
}

// ---- the workbook -----------------------------------------------------------------------------

bool HasOpenpyxl()
{
    return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0;
}

// What a Python script (written into the folder) prints about the file; "FAILED" and its
// output when it fails.
std::string RunPython(const TempDir &dir, const std::string &name, const std::string &script,
                      const std::string &path)
{
    const std::string file = dir.File(name + ".py");
    testutil::WriteFile(file, script);
    const std::string out = dir.File(name + ".txt");
    const std::string command =
        "/usr/bin/python3 '" + file + "' '" + path + "' > '" + out + "' 2>&1";
    const int rc = std::system(command.c_str());
    std::string text = testutil::ReadFile(out);
    if (rc != 0) {
        text = "FAILED " + text;
    }
    return text;
}

// What another program reads of the workbook: per sheet its name, frozen cell, fit to pages,
// orientation and the cells with their font and alignment.
std::string ReadBack(const TempDir &dir, const std::string &path)
{
    return RunPython(dir, "lees", R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("active", wb.active.title)
for ws in wb.worksheets:
    ps = ws.page_setup
    fit = ws.sheet_properties.pageSetUpPr.fitToPage if ws.sheet_properties.pageSetUpPr else False
    print("sheet", ws.title, ws.freeze_panes, "fit", fit, 1 if ps.fitToWidth is None else ps.fitToWidth, 1 if ps.fitToHeight is None else ps.fitToHeight, ps.orientation)
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            style = ("b" if c.font.b else "") + ("i" if c.font.i else "")
            print(" ", c.coordinate, repr(c.value), c.data_type, style, c.alignment.horizontal)
)",
                     path);
}

bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(RapportTest, WorkbookSheetsHeadersAndPanes)
{
    if (!HasOpenpyxl()) {
        GTEST_SKIP() << "python3-openpyxl is not installed";
    }
    net->FileNaam = "/data/Station Noord.kln";
    report.Circuit = {102, 127, 201};
    report.Tekst = {101, 103};
    options.Doel = 2;
    options.Graphics = true;
    const RapportResultaat r = MaakRapport(*net, nullptr, report, false, bTemp, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    EXPECT_EQ(r.FileName, dir.File("Station Noord - Kelvo - 20240102_030405.xlsx"));
    EXPECT_EQ(opened, std::vector<std::string>{r.FileName});
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(busy, 0);
    const std::string text = ReadBack(dir, r.FileName);
    EXPECT_TRUE(Contains(text, "active _Locatie\n")) << text;
    EXPECT_TRUE(Contains(text, "sheet _Locatie None")) << text;
    EXPECT_TRUE(Contains(text, "  A1 'Rapport: Kelvo' s ")) << text;
    EXPECT_TRUE(Contains(text, "sheet Noord None")) << text;
    EXPECT_TRUE(Contains(text, "sheet Zuid None")) << text;
    EXPECT_TRUE(Contains(text, "sheet Omgeving None")) << text;
    EXPECT_TRUE(Contains(text, "sheet Circuits A3")) << text;
    EXPECT_TRUE(Contains(text, "  A1 'Naam' s b None")) << text;
    EXPECT_TRUE(Contains(text, "  B1 'In buis' s b center")) << text;
    EXPECT_TRUE(Contains(text, "  C1 'Tgeleider' s b right")) << text;
    EXPECT_TRUE(Contains(text, "  C2 '°C' s i right")) << text;
    const std::string circuits = text.substr(
        text.find("sheet Circuits"), text.find("sheet Teksten") - text.find("sheet Circuits"));
    EXPECT_FALSE(Contains(circuits, "  A2 ")) << text; // no unit, no unit cell
    EXPECT_TRUE(Contains(text, "  B3 False b ")) << text;
    EXPECT_TRUE(Contains(text, "  C3 70 n ")) << text;
    EXPECT_TRUE(Contains(text, "sheet Teksten A3")) << text;
    // The order of the sheets.
    EXPECT_LT(text.find("sheet _Locatie"), text.find("sheet Noord"));
    EXPECT_LT(text.find("sheet Zuid"), text.find("sheet Omgeving"));
    EXPECT_LT(text.find("sheet Omgeving"), text.find("sheet Circuits"));
    EXPECT_LT(text.find("sheet Circuits"), text.find("sheet Teksten"));
}

TEST_F(RapportTest, WorkbookOneRowHeaderAndFitToPages)
{
    if (!HasOpenpyxl()) {
        GTEST_SKIP() << "python3-openpyxl is not installed";
    }
    for (int i = 4; i <= 45; ++i) {
        AddCircuit(*net, "K" + std::to_string(i), i * 10.0, 1000, s1)->Nr = i;
    }
    report.Circuit = {101, 106};
    options.Doel = 2;
    options.Excel.FitPageWidth = true;
    options.Excel.PageOrientation = 2;
    RapportResultaat r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    EXPECT_EQ(r.FileName, dir.File("Netwerk - Kelvo - 20240102_030405.xlsx"));
    std::string text = ReadBack(dir, r.FileName);
    // 45 data rows below two header rows: row 48 next, 3 pages tall.
    EXPECT_TRUE(Contains(text, "sheet Circuits A3 fit True 1 3 landscape")) << text;
    EXPECT_TRUE(Contains(text, "sheet _Locatie None fit True 1 2 landscape")) << text;

    options.Excel.EenregelHeader = true;
    report.Naam = "Kort/lang";
    r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    EXPECT_EQ(r.FileName, dir.File("Netwerk - Kort_lang - 20240102_030405.xlsx"));
    text = ReadBack(dir, r.FileName);
    EXPECT_TRUE(Contains(text, "sheet Circuits A2")) << text;
    EXPECT_TRUE(Contains(text, "  A2 1 n ")) << text;
}

// Worksheets named after the location's sheets that clash with the report's own, or that a
// workbook refuses, are renamed; the report is saved.
TEST_F(RapportTest, WorkbookSheetNamesFromTheLocationAreMadeValidAndUnique)
{
    if (!HasOpenpyxl()) {
        GTEST_SKIP() << "python3-openpyxl is not installed";
    }
    s1->Naam = "Omgeving";
    s2->Naam = "circuits";
    AddSheet(*net, "[1/2]");
    AddSheet(*net, std::string(32, 'x'));
    report.Circuit = {102};
    options.Doel = 2;
    options.Graphics = true;
    const RapportResultaat r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(busy, 0);
    const std::string text = ReadBack(dir, r.FileName);
    EXPECT_TRUE(Contains(text, "sheet Omgeving None")) << text;
    EXPECT_TRUE(Contains(text, "sheet circuits None")) << text;
    EXPECT_TRUE(Contains(text, "sheet _1_2_ None")) << text;
    EXPECT_TRUE(Contains(text, "sheet " + std::string(31, 'x') + " None")) << text;
    EXPECT_TRUE(Contains(text, "sheet Omgeving (2) None")) << text;
    EXPECT_TRUE(Contains(text, "sheet Circuits (2) A3")) << text;
}

TEST_F(RapportTest, BadTextsGiveAValidWorkbook)
{
    if (!HasOpenpyxl()) {
        GTEST_SKIP() << "python3-openpyxl is not installed";
    }
    k1->Naam = "=1+1";
    k2->Naam = std::string("a\x01b\xff\xfe") + "c";
    k2->Bijzonderheden = {"Kleur=\x02rood"};
    report.Circuit = {102, 113};
    options.Doel = 2;
    const RapportResultaat r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    const std::string text = ReadBack(dir, r.FileName);
    EXPECT_FALSE(Contains(text, "FAILED")) << text;
    EXPECT_TRUE(Contains(text, "  A3 '=1+1' s ")) << text;
}

TEST_F(RapportTest, FinishingTellsWhatHappened)
{
    report.Circuit = {102};
    options.Doel = 2;
    openResult = false;
    RapportResultaat r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    ASSERT_FALSE(r.FileName.empty());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Het exportbestand is opgeslagen als " + r.FileName + ".");
    EXPECT_EQ(messages.types[0], MsgDlgType::Information);
    EXPECT_EQ(busy, 0);

    messages.texts.clear();
    messages.types.clear();
    opened.clear();
    ports.Folder = dir.File("bestaat/niet");
    r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    EXPECT_TRUE(r.FileName.empty());
    EXPECT_FALSE(r.Reason.empty());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Het rapport is niet opgeslagen.\n" + r.Reason);
    EXPECT_EQ(messages.types[0], MsgDlgType::Error);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(busy, 0);
}

// ---- the document -----------------------------------------------------------------------------

bool HasPythonDocx()
{
    return std::system("/usr/bin/python3 -c 'import docx' 2>/dev/null") == 0;
}

// What another program reads of a .docx: the paragraphs with their runs (text, bold, italic,
// line breaks, pictures), the tables with their rows, heading rows, borders and first cells, and
// the page orientation.
std::string ReadDocx(const TempDir &dir, const std::string &path)
{
    return RunPython(dir, "leesdocx", R"(import sys, docx, docx.table, docx.text.paragraph
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
print("orientation", int(d.sections[0].orientation))
print("pictures", len(d.inline_shapes))
for shape in d.inline_shapes:
    print("picture", int(shape.width), int(shape.height))
for block in d.element.body.iterchildren():
    if block.tag == qn('w:p'):
        p = docx.text.paragraph.Paragraph(block, d)
        runs = []
        for r in p.runs:
            t = r.text.replace("\n", "<br>")
            runs.append(("B" if r.bold else "") + ("I" if r.italic else "") + "[" + t + "]")
        pics = len(block.findall('.//' + qn('w:drawing')))
        print("p", "".join(runs), "pic" * pics)
    elif block.tag == qn('w:tbl'):
        t = docx.table.Table(block, d)
        heads = sum(1 for tr in block.findall(qn('w:tr')) if tr.find(qn('w:trPr') + '/' + qn('w:tblHeader')) is not None)
        borders = block.find(qn('w:tblPr') + '/' + qn('w:tblBorders')) is not None
        print("table", len(t.rows), "x", len(t.columns), "heads", heads, "borders", borders)
        for row in t.rows[:4]:
            cells = []
            for c in row.cells:
                r = c.paragraphs[0].runs
                style = ("B" if r and r[0].bold else "") + ("I" if r and r[0].italic else "")
                cells.append(style + "[" + c.text + "]")
            print("  row", " ".join(cells))
)",
                     path);
}

// A PNG of w by h pixels (only its header counts here).
std::string Png(std::uint32_t w, std::uint32_t h)
{
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += static_cast<char>((v >> shift) & 0xFF);
        }
    }
    png += std::string("\x08\x06\0\0\0", 5);
    return png;
}

class WordDocumentTest : public ::testing::Test {
protected:
    std::string Read(const WordDocument &doc)
    {
        const std::string path = dir.File("doc.docx");
        std::string reason;
        EXPECT_TRUE(doc.SaveAs(path, reason)) << reason;
        return ReadDocx(dir, path);
    }
    TempDir dir;
};

TEST_F(WordDocumentTest, TablesUpToAThousandRows)
{
    if (!HasPythonDocx()) {
        GTEST_SKIP() << "python3-docx is not installed";
    }
    WordDocument doc;
    doc.WordTabel(1000, 2);
    doc.WordKopRijen(1);
    doc.WordKopCel(1, 1, "Naam", WordCursief);
    doc.WordCel(1000, 2, "laatste");
    doc.WordCel(1001, 2, "buiten");
    doc.WordTabelAutoFit();
    doc.WordAlinea();
    doc.WordTabel(1001, 2);
    doc.WordCel(1, 1, "weg");
    doc.WordTabelLijnen();
    doc.WordTekstOpgemaakt("vet", WordVet);
    doc.WordTekst("gewoon");
    const std::string text = Read(doc);
    EXPECT_TRUE(Contains(text, "table 1000 x 2 heads 1 borders False\n  row I[Naam] []\n")) << text;
    EXPECT_EQ(text.find("table", text.find("table") + 1), std::string::npos) << text;
    EXPECT_TRUE(Contains(text, "p B[Table too big!][<br>]B[vet][gewoon]")) << text;
    EXPECT_FALSE(Contains(text, "weg")) << text;
    EXPECT_FALSE(Contains(text, "buiten")) << text;
    EXPECT_TRUE(Contains(text, "orientation 0")) << text;
}

// A picture keeps the proportions of the sheet it shows and is as large as the text area of its
// page allows in width and height (a line's room left below it).
TEST_F(WordDocumentTest, OrientationAndPictures)
{
    if (!HasPythonDocx()) {
        GTEST_SKIP() << "python3-docx is not installed";
    }
    const struct {
        int Stand;
        int Orientation;
        std::uint32_t Breedte;
        std::uint32_t Hoogte;
        bool VolleBreedte; // else the full height
    } gevallen[] = {
        {0, 0, 2000, 1000, true}, {1, 0, 2000, 1000, true},  {2, 1, 2000, 1000, true},
        {3, 0, 2000, 1000, true}, {2, 1, 1000, 3200, false}, {1, 0, 1000, 3200, false},
        {0, 0, 1000, 1000, true}, {2, 1, 3000, 1000, true},
    };
    constexpr long long Emu = 635; // per twentieth of a point
    for (const auto &g : gevallen) {
        WordDocument doc;
        doc.WordPaginaStand(g.Stand);
        EXPECT_TRUE(doc.WordAfbeelding(Png(g.Breedte, g.Hoogte)));
        EXPECT_FALSE(doc.WordAfbeelding("geen plaatje"));
        const std::string text = Read(doc);
        const std::string wat = std::to_string(g.Breedte) + "x" + std::to_string(g.Hoogte) +
                                " orientation " + std::to_string(g.Stand) + "\n" + text;
        EXPECT_TRUE(Contains(text, "orientation " + std::to_string(g.Orientation) + "\n")) << wat;
        EXPECT_TRUE(Contains(text, "pictures 1\n")) << wat;
        long long cx = 0;
        long long cy = 0;
        ASSERT_EQ(std::sscanf(text.c_str() + text.find("picture "), "picture %lld %lld", &cx, &cy),
                  2)
            << wat;
        const bool liggend = g.Orientation == 1;
        const long long breedte = (liggend ? 16838 - 2 * 1418 : 11906 - 2 * 1418) * Emu;
        const long long hoogte = ((liggend ? 11906 - 2 * 1418 : 16838 - 2 * 1418) - 300) * Emu;
        EXPECT_NEAR(static_cast<double>(cx) / static_cast<double>(cy),
                    static_cast<double>(g.Breedte) / g.Hoogte, 1e-4)
            << wat;
        EXPECT_LE(cx, breedte) << wat;
        EXPECT_LE(cy, hoogte) << wat;
        EXPECT_GE(g.VolleBreedte ? cx : cy, (g.VolleBreedte ? breedte : hoogte) - 2) << wat;
    }
}

// What the layout of a .docx says: per body element its section break (with the page it ends),
// paragraphs with their text and whether they keep with the next, tables with their layout,
// width, column grid, whether every cell's width equals its column's, the font sizes of their
// runs and the texts of their first row with the soft hyphens shown as "~"; last the page of the
// final section.
std::string ReadDocxLayout(const TempDir &dir, const std::string &path)
{
    return RunPython(dir, "leesindeling", R"(import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
def page(sect):
    size = sect.find(qn('w:pgSz'))
    return "across" if size.get(qn('w:orient')) == "landscape" else "upright"
def cell_text(tc):
    out = ""
    for el in tc.iter():
        if el.tag == qn('w:t'):
            out += el.text or ""
        elif el.tag == qn('w:softHyphen'):
            out += "~"
    return out
for block in d.element.body.iterchildren():
    if block.tag == qn('w:p'):
        text = "".join(t.text or "" for t in block.iter(qn('w:t')))
        keep = block.find(qn('w:pPr') + '/' + qn('w:keepNext')) is not None
        print("p", repr(text), "keep" if keep else "")
        sect = block.find(qn('w:pPr') + '/' + qn('w:sectPr'))
        if sect is not None:
            print("section", page(sect))
    elif block.tag == qn('w:tbl'):
        props = block.find(qn('w:tblPr'))
        grid = [int(g.get(qn('w:w'))) for g in block.iter(qn('w:gridCol'))]
        equal = all(int(tc.find(qn('w:tcPr') + '/' + qn('w:tcW')).get(qn('w:w'))) == grid[i]
                    for tr in block.iter(qn('w:tr')) for i, tc in enumerate(tr.iter(qn('w:tc'))))
        sizes = sorted({int(sz.get(qn('w:val'))) for sz in block.iter(qn('w:sz'))})
        print("table", props.find(qn('w:tblLayout')).get(qn('w:type')),
              props.find(qn('w:tblW')).get(qn('w:w')), sum(grid), "equal" if equal else "differ",
              "sizes", sizes)
        print("  grid", grid)
        print("  head", [cell_text(tc) for tc in next(block.iter(qn('w:tr'))).iter(qn('w:tc'))])
    elif block.tag == qn('w:sectPr'):
        print("final", page(block))
)",
                     path);
}

// A document whose orientation was not set: a table fitted to its contents that is too wide for
// an upright page goes, with its title, onto pages across of its own; the text before it and the
// table after it, narrow enough, stay upright. Widths in the grid and in every cell, a fixed
// layout, soft hyphens at the joints of the long headings.
TEST_F(WordDocumentTest, AWideTableGetsItsOwnPagesAcross)
{
    if (!HasPythonDocx()) {
        GTEST_SKIP() << "python3-docx is not installed";
    }
    const std::vector<std::string> koppen{"Naam", "Maximale geleidertemperatuur",
                                          "Aardschermverbinding", "Typenaam"};
    WordDocument doc;
    doc.WordRegel("Rapport: Kelvo");
    doc.WordAlinea();
    doc.WordTekst("Circuits");
    doc.WordAlinea();
    const int kolommen = 12;
    doc.WordTabel(3, kolommen);
    doc.WordKopRijen(2);
    for (int c = 1; c <= kolommen; ++c) {
        doc.WordKopCel(1, c, koppen[static_cast<std::size_t>(c - 1) % koppen.size()], WordVet);
        doc.WordKopCel(2, c, "°C", WordCursief);
        doc.WordCel(3, c, "XLPE 12/20kV 1x630Al/35Cu");
    }
    doc.WordTabelLijnen();
    doc.WordTabelAutoFit();
    doc.WordAlinea();
    doc.WordTekst("Teksten");
    doc.WordAlinea();
    doc.WordTabel(2, 1);
    doc.WordKopCel(1, 1, "Tekst", WordVet);
    doc.WordCel(2, 1, "Noord");
    doc.WordTabelAutoFit();
    doc.WordAlinea();
    const std::string path = dir.File("breed.docx");
    std::string reason;
    ASSERT_TRUE(doc.SaveAs(path, reason)) << reason;
    const std::string text = ReadDocxLayout(dir, path);
    ASSERT_FALSE(Contains(text, "FAILED")) << text;

    // Upright opening, the wide table across, the narrow one upright again.
    EXPECT_TRUE(Contains(text, "p 'Rapport: Kelvo' \nsection upright\np 'Circuits' keep\ntable "))
        << text;
    EXPECT_TRUE(Contains(text, "p '' \nsection across\np 'Teksten' keep\ntable ")) << text;
    EXPECT_TRUE(Contains(text, "final upright")) << text;
    // The wide table: a fixed layout, its width the sum of its columns, every cell as wide as
    // its column, all within the 24.7 cm of a page across; one font size (20 = 10 points).
    const std::size_t wide = text.find("table ");
    int breedte = 0;
    int som = 0;
    char equal[16] = {};
    ASSERT_EQ(std::sscanf(text.c_str() + wide, "table fixed %d %d %15s", &breedte, &som, equal), 3)
        << text;
    EXPECT_EQ(breedte, som);
    EXPECT_LE(som, 16838 - 2 * 1418);
    EXPECT_GT(som, 11906 - 2 * 1418) << "too wide for an upright page";
    EXPECT_STREQ(equal, "equal");
    EXPECT_TRUE(Contains(text.substr(wide), "sizes [20]")) << text;
    EXPECT_TRUE(Contains(text, "  head ['Naam', 'Maximale geleider~temperatuur', "
                               "'Aard~scherm~verbinding', 'Typenaam', "))
        << text;
    // The narrow table: as wide as its texts.
    const std::size_t narrow = text.find("table ", wide + 1);
    ASSERT_EQ(std::sscanf(text.c_str() + narrow, "table fixed %d %d", &breedte, &som), 2) << text;
    EXPECT_LT(som, 2000);
}

TEST_F(RapportTest, DocumentOpeningTablesAndPictures)
{
    if (!HasPythonDocx()) {
        GTEST_SKIP() << "python3-docx is not installed";
    }
    net->FileNaam = "/data/Station Noord.kln";
    report.Circuit = {102, 201};
    report.Tekst = {101, 103};
    options.Doel = 1;
    options.Graphics = true;
    options.Word.PageOrientation = 2;
    int drawn = 0;
    ports.SheetPicture = [&](const TNetwerk &, const TSheet &sheet, bool allObjects, bool) {
        ++drawn;
        EXPECT_TRUE(allObjects);
        if (&sheet == s2) {
            throw std::runtime_error("drawing failed"); // that sheet loses its picture
        }
        return Png(2000, 1500);
    };
    const RapportResultaat r = MaakRapport(*net, nullptr, report, true, bTemp, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    EXPECT_EQ(r.FileName, dir.File("Station Noord - Kelvo - 20240102_030405.docx"));
    EXPECT_EQ(opened, std::vector<std::string>{r.FileName});
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(busy, 0);
    const std::string text = ReadDocx(dir, r.FileName);
    EXPECT_TRUE(Contains(text, "orientation 1\npictures 1\n")) << text;
    // Every opening line ends in a line break, the block in a paragraph.
    EXPECT_TRUE(Contains(text, "p [Rapport: Kelvo][<br>][Programma: Kelvo")) << text;
    EXPECT_TRUE(Contains(text, "[Berekening  : temperatuur][<br>][<br>][<br>] \n")) << text;
    // A unit in a column: two heading rows, the unit row italic, also where it is empty.
    EXPECT_TRUE(Contains(text, "p [Circuits] \ntable 5 x 2 heads 2 borders True\n"
                               "  row B[Naam] B[Tgeleider]\n  row [] I[°C]\n  row [K1] [70]\n"
                               "  row [K2] []\n"))
        << text;
    // No unit: one heading row.
    EXPECT_TRUE(Contains(text, "p [Teksten] \ntable 3 x 2 heads 1 borders True\n"
                               "  row B[Nummer] B[Tekst]\n  row [1] [Tekst noord]\n"))
        << text;
    EXPECT_TRUE(Contains(text, "p [] pic\n")) << text;
}

// The workbook holds each sheet's picture in A1 of the sheet's worksheet, shown 1000 pixels on
// its longer side; a sheet that fails to draw keeps its empty worksheet and the report goes on,
// and the message that the report was saved names the sheet and why its picture is missing.
TEST_F(RapportTest, WorkbookPicturesInA1OfTheSheetsWorksheets)
{
    report.Circuit = {102};
    options.Doel = 2;
    options.Graphics = true;
    options.AllObjects = false;
    std::vector<bool> allObjects;
    ports.SheetPicture = [&](const TNetwerk &, const TSheet &sheet, bool all, bool resultMode) {
        allObjects.push_back(all);
        EXPECT_TRUE(resultMode);
        if (&sheet == s2) {
            throw std::runtime_error("drawing failed");
        }
        return Png(2000, 1500);
    };
    const RapportResultaat r = MaakRapport(*net, nullptr, report, true, bTemp, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    EXPECT_EQ(allObjects, (std::vector<bool>{false, false}));
    EXPECT_EQ(r.MissingPictures, (TStringList{"Het blad Zuid staat zonder afbeelding in het "
                                              "rapport: drawing failed"}));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0],
              "Het blad Zuid staat zonder afbeelding in het rapport: drawing failed\n"
              "Het exportbestand is opgeslagen als " +
                  r.FileName + ".");
    EXPECT_EQ(opened, std::vector<std::string>{r.FileName});
    EXPECT_EQ(busy, 0);

    // Per worksheet: the cell of the picture's corner and its size in pixels.
    const std::string text = RunPython(dir, "plaatjes", R"PY(import re, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
names = re.findall(r'<sheet name="([^"]*)"', z.read('xl/workbook.xml').decode())
for i, name in enumerate(names, 1):
    rels = 'xl/worksheets/_rels/sheet%d.xml.rels' % i
    found = re.search(r'Target="../drawings/(drawing\d+\.xml)"', z.read(rels).decode()) if rels in z.namelist() else None
    if not found:
        print(name, 'none')
        continue
    d = z.read('xl/drawings/' + found.group(1)).decode()
    at = re.search(r'<xdr:from><xdr:col>(\d+)</xdr:col>.*?<xdr:row>(\d+)</xdr:row>', d)
    ext = re.search(r'<a:ext cx="(\d+)" cy="(\d+)"', d)
    print(name, 'col', at.group(1), 'row', at.group(2), round(int(ext.group(1)) / 9525), round(int(ext.group(2)) / 9525))
)PY",
                                       r.FileName);
    // Nothing selected and not all objects: no table.
    EXPECT_EQ(text, "_Locatie none\nNoord col 0 row 0 1000 750\nZuid none\nOmgeving none\n");
}

// A picture lost to lack of memory is said as such, in either file; a report without pictures
// lost says nothing more than where it was saved.
TEST_F(RapportTest, APictureLostToLackOfMemoryIsSaid)
{
    report.Circuit = {102};
    options.Graphics = true;
    for (const int doel : {1, 2}) {
        SCOPED_TRACE(doel);
        options.Doel = doel;
        for (const bool fails : {true, false}) {
            messages.texts.clear();
            ports.SheetPicture = [&](const TNetwerk &, const TSheet &sheet, bool, bool) {
                if (fails && &sheet == s1) {
                    throw std::bad_alloc();
                }
                return Png(200, 150);
            };
            const RapportResultaat r =
                MaakRapport(*net, nullptr, report, true, bTemp, options, ports);
            ASSERT_FALSE(r.FileName.empty()) << r.Reason;
            if (fails) {
                EXPECT_EQ(r.MissingPictures,
                          (TStringList{"Het blad Noord staat zonder afbeelding in het rapport: "
                                       "Onvoldoende geheugen"}));
                ASSERT_EQ(messages.texts.size(), 1u);
                EXPECT_TRUE(messages.texts[0].starts_with(r.MissingPictures[0] + "\n"))
                    << messages.texts[0];
            } else {
                EXPECT_TRUE(r.MissingPictures.empty());
                EXPECT_TRUE(messages.texts.empty());
            }
        }
    }
}

TEST_F(RapportTest, DocumentWithoutBordersAndWithTooManyRows)
{
    if (!HasPythonDocx()) {
        GTEST_SKIP() << "python3-docx is not installed";
    }
    for (int i = 4; i <= 1000; ++i) {
        AddCircuit(*net, "K" + std::to_string(i), i, 1000, s1);
    }
    report.Circuit = {102};
    options.Doel = 1;
    options.Word.Tabellijnen = false;
    // 999 circuits selected: 1000 rows with the heading row.
    for (auto &tak : net->TakLijst) {
        tak->Selected = true;
    }
    k2->Selected = false;
    options.AllObjects = false;
    RapportResultaat r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    std::string text = ReadDocx(dir, r.FileName);
    EXPECT_TRUE(Contains(text, "table 1000 x 1 heads 1 borders False")) << text.substr(0, 2000);
    // All 1000: one row too many.
    options.AllObjects = true;
    std::filesystem::remove(r.FileName);
    r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    text = ReadDocx(dir, r.FileName);
    EXPECT_FALSE(Contains(text, "table ")) << text.substr(0, 2000);
    EXPECT_TRUE(Contains(text, "p [Circuits] \np B[Table too big!][<br>]")) << text.substr(0, 2000);
}

// Reports of one location within one second: each its own file, the earlier ones kept.
TEST_F(RapportTest, ReportsInOneSecondKeepEachOther)
{
    net->FileNaam = "/data/Station Noord.kln";
    report.Circuit = {102};
    for (const auto &[doel, extensie] : {std::pair{1, std::string(".docx")}, {2, ".xlsx"}}) {
        options.Doel = doel;
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) {
            const RapportResultaat r =
                MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
            ASSERT_FALSE(r.FileName.empty()) << r.Reason;
            names.push_back(std::filesystem::path(r.FileName).filename().string());
        }
        const std::string stam = "Station Noord - Kelvo - 20240102_030405";
        EXPECT_EQ(names, (std::vector<std::string>{stam + extensie, stam + " (2)" + extensie,
                                                   stam + " (3)" + extensie}));
        for (const std::string &name : names) {
            EXPECT_GT(std::filesystem::file_size(dir.File(name)), 0u) << name;
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(RapportTest, DocumentNotSavedIsSaidAndNotOpened)
{
    report.Circuit = {102};
    options.Doel = 1;
    ports.Folder = dir.File("bestaat/niet");
    const RapportResultaat r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    EXPECT_TRUE(r.FileName.empty());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Het rapport is niet opgeslagen.\n" + r.Reason);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(busy, 0);
}

TEST_F(RapportTest, BadTextsGiveAValidDocument)
{
    if (!HasPythonDocx()) {
        GTEST_SKIP() << "python3-docx is not installed";
    }
    k1->Naam = "=1+1 <b>&";
    k2->Naam = std::string("a\x01b\xff\xfe") + "c";
    net->Commentaar = {"regel\x07 met bel"};
    options.Commentaar = true;
    report.Naam = "A/B";
    report.Circuit = {102};
    options.Doel = 1;
    const RapportResultaat r = MaakRapport(*net, nullptr, report, false, bGeen, options, ports);
    ASSERT_FALSE(r.FileName.empty()) << r.Reason;
    EXPECT_EQ(r.FileName, dir.File("Netwerk - A_B - 20240102_030405.docx"));
    const std::string text = ReadDocx(dir, r.FileName);
    EXPECT_FALSE(Contains(text, "FAILED")) << text;
    EXPECT_TRUE(Contains(text, "[=1+1 <b>&]")) << text;
}

} // namespace
} // namespace kelvo
