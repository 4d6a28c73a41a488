#include "model/free.h"
#include "model/nieuw.h"
#include "netwerk_testutil.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kelvo {
namespace {

// A circuit with results of every kind: result records, macro output, heat, loss factors and
// temperatures, a runtime current different from its given current.
std::unique_ptr<TCircuit> circuitWithResults()
{
    auto c = CreateCircuit(nullptr);
    c->Stroom = 400.0;
    c->Current_runtime = 612.5;
    c->Results = std::make_unique<TResults>();
    c->IEC287_Values = std::make_unique<TIEC287Values>();
    c->MacroResult = std::make_unique<TMacroResult>();
    c->MacroResult->Strings = {"regel"};
    for (int k = 1; k <= 3; ++k) {
        c->Wtot[k] = 30.0;
        c->lambda_1[k] = 0.2;
    }
    for (int k = 0; k <= 3; ++k) {
        c->ThetaCond[k] = 88.0;
        c->ThetaShe[k] = 70.0;
        c->ThetaArm[k] = 65.0;
        c->ThetaServ[k] = 60.0;
        c->ThetaDuct[k] = 55.0;
    }
    c->Resultaten = {bTemp, bStroom, bMacro};
    c->SaveResultaten = {bTemp, bStroom};
    return c;
}

bool circuitResultsCleared(const TCircuit &c)
{
    if (c.Results || c.IEC287_Values || c.Current_runtime != c.Stroom) {
        return false;
    }
    for (int k = 1; k <= 3; ++k) {
        if (c.Wtot[k] != 0.0 || c.lambda_1[k] != 0.0) {
            return false;
        }
    }
    for (int k = 0; k <= 3; ++k) {
        if (c.ThetaCond[k] != 0.0 || c.ThetaShe[k] != 0.0 || c.ThetaArm[k] != 0.0 ||
            c.ThetaServ[k] != 0.0 || c.ThetaDuct[k] != 0.0) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Dropping results

struct DropCase {
    std::string name;
    TBerekeningSet kinds;
    bool macroResultStays;
    TBerekeningSet resultatenAfter;
};

class ClearTakResultatenKinds : public testing::TestWithParam<DropCase> {};

// A circuit's values are those of its temperature or its maximum-current results: whatever kind
// is dropped, the values go and so do both of those marks, so that nothing reads the values
// left by one calculation, or the given current, as the other's.
TEST_P(ClearTakResultatenKinds, CircuitLosesItsRecordsWhateverKindWhileOnlyMacroDropsMacroOutput)
{
    const DropCase &k = GetParam();
    auto c = circuitWithResults();

    ClearTakResultaten(*c, k.kinds);

    EXPECT_TRUE(circuitResultsCleared(*c));
    EXPECT_EQ(c->MacroResult != nullptr, k.macroResultStays);
    EXPECT_EQ(c->Resultaten, k.resultatenAfter);
    // The remembered kinds are a separate set.
    EXPECT_EQ(c->SaveResultaten, (TBerekeningSet{bTemp, bStroom}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClearTakResultatenKinds,
                         testing::Values(DropCase{"MacroOnly", {bMacro}, false, {}},
                                         DropCase{"TempOnly", {bTemp}, true, {bMacro}},
                                         DropCase{"StroomOnly", {bStroom}, true, {bMacro}},
                                         DropCase{"Nothing", {}, true, {bMacro}},
                                         DropCase{"All", AllResultKinds, false, {}}),
                         [](const testing::TestParamInfo<DropCase> &info) {
                             return info.param.name;
                         });

TEST(ClearTakResultaten, ALineLosesOnlyItsMacroOutputAndKinds)
{
    auto line = CreateVerbinding(nullptr);
    line->MacroResult = std::make_unique<TMacroResult>();
    line->Resultaten = {bMacro, bTemp};
    ClearTakResultaten(*line, {bTemp});
    EXPECT_NE(line->MacroResult, nullptr);
    EXPECT_EQ(line->Resultaten, (TBerekeningSet{bMacro}));
    ClearTakResultaten(*line, {bMacro});
    EXPECT_EQ(line->MacroResult, nullptr);
    EXPECT_TRUE(line->Resultaten.empty());
}

TEST(ClearNetwerkResultaten, OnlyTempDropsTheLocationTemperatureResult)
{
    auto n = NieuwNetwerk();
    n->TemperatuurResult = std::make_unique<TTemperatuurNetwerkResult>();
    n->Resultaten = {bTemp, bStroom};
    n->SaveResultaten = {bTemp, bStroom};

    ClearNetwerkResultaten(*n, {bStroom});
    EXPECT_NE(n->TemperatuurResult, nullptr);
    EXPECT_EQ(n->Resultaten, (TBerekeningSet{bTemp}));

    ClearNetwerkResultaten(*n, {bTemp});
    EXPECT_EQ(n->TemperatuurResult, nullptr);
    EXPECT_TRUE(n->Resultaten.empty());
    EXPECT_EQ(n->SaveResultaten, (TBerekeningSet{bTemp, bStroom}));

    ClearNetwerkSaveResultaten(*n, {bTemp});
    EXPECT_EQ(n->SaveResultaten, (TBerekeningSet{bStroom}));
}

TEST(ClearResultaten, VisitsEveryBranchAndThenTheLocation)
{
    auto n = NieuwNetwerk();
    n->TakLijst.push_back(circuitWithResults());
    n->TakLijst.push_back(circuitWithResults());
    auto line = CreateVerbinding(nullptr);
    line->Resultaten = {bMacro};
    line->SaveResultaten = {bMacro};
    n->TakLijst.push_back(std::move(line));
    n->Resultaten = {bTemp, bMacro};
    n->SaveResultaten = {bTemp, bMacro};
    n->TemperatuurResult = std::make_unique<TTemperatuurNetwerkResult>();

    ClearResultaten(*n, {bMacro});
    for (const auto &tak : n->TakLijst) {
        EXPECT_FALSE(tak->Resultaten.contains(bMacro));
        EXPECT_EQ(tak->MacroResult, nullptr);
    }
    EXPECT_TRUE(circuitResultsCleared(static_cast<TCircuit &>(*n->TakLijst[0])));
    // The circuits' values went, and with them the location's temperature result.
    EXPECT_TRUE(n->Resultaten.empty());
    EXPECT_EQ(n->TemperatuurResult, nullptr);

    ClearSaveResultaten(*n, {bTemp, bMacro});
    for (const auto &tak : n->TakLijst) {
        EXPECT_FALSE(tak->SaveResultaten.contains(bTemp));
        EXPECT_FALSE(tak->SaveResultaten.contains(bMacro));
    }
    EXPECT_EQ(static_cast<TCircuit &>(*n->TakLijst[1]).SaveResultaten, (TBerekeningSet{bStroom}));
    EXPECT_TRUE(n->SaveResultaten.empty());
}

// ---------------------------------------------------------------------------------------------
// Freeing objects

TEST(FreeTakFields, EmptiesTheBranchListsAndDropsEveryResult)
{
    auto c = circuitWithResults();
    TSheet sheet;
    AddTakPresentatie(*c, &sheet);
    AddTakPresentatie(*c, &sheet);
    c->Bijzonderheden = {"ID=1"};
    c->EditStrings = {"a"};
    c->ResultStrings = {"b"};
    c->StoringStrings = {"c"};

    FreeTakFields(*c);

    EXPECT_TRUE(c->Presentaties.empty());
    EXPECT_TRUE(c->Bijzonderheden.empty());
    EXPECT_TRUE(c->EditStrings.empty());
    EXPECT_TRUE(c->ResultStrings.empty());
    EXPECT_TRUE(c->StoringStrings.empty());
    EXPECT_TRUE(circuitResultsCleared(*c));
    EXPECT_EQ(c->MacroResult, nullptr);
    EXPECT_TRUE(c->Resultaten.empty());
    EXPECT_TRUE(c->SaveResultaten.empty());
    // The cable type goes only with the branch itself; the sheet is not the branch's.
    EXPECT_NE(c->Kabeltype, nullptr);
    EXPECT_EQ(sheet.Nr, 0);
}

TEST(FreeTak, FreesLinesAndCircuitsAndLeavesOtherBranchesAlone)
{
    std::unique_ptr<TTak> circuit = circuitWithResults();
    std::unique_ptr<TTak> line = CreateVerbinding(nullptr);
    std::unique_ptr<TTak> fresh = CreateCircuit(nullptr); // no result records at all
    std::unique_ptr<TTak> plain = std::make_unique<TTak>();

    FreeTak(circuit);
    FreeTak(line);
    FreeTak(fresh);
    FreeTak(plain);

    EXPECT_EQ(circuit, nullptr);
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(fresh, nullptr);
    EXPECT_NE(plain, nullptr);

    std::unique_ptr<TTak> none;
    FreeTak(none);
    EXPECT_EQ(none, nullptr);
}

TEST(FreeObjects, EachFreeFunctionReleasesItsObject)
{
    TSheet sheet;
    auto tekst = CreateTekst(nullptr);
    AddTekstPresentatie(*tekst, &sheet, 1, 2);
    auto buisbank = CreateBuisbank(nullptr);
    AddBuisbankPresentatie(*buisbank, &sheet);
    auto legenda = CreateLegenda(nullptr);
    AddLegendaPresentatie(*legenda, &sheet, 0, 0, 10, 10);
    AddLegendaCel(*legenda)->Picture = std::make_unique<PictureData>();
    AddLegendaCel(*legenda);
    auto patroon = CreatePatroon(nullptr);
    auto gedrag = CreateGedrag(nullptr);
    auto groei = CreateGroei(nullptr);
    auto ownSheet = CreateSheet(nullptr);
    ownSheet->Commentaar = {"x"};
    auto omgeving = CreateOmgeving();
    omgeving->HeatMap->Items.push_back(std::make_unique<THeatmapItem>());
    omgeving->HeatMap->LegendaItems.push_back(std::make_unique<THeatmapLegendaItem>());

    FreeTekst(tekst);
    FreeBuisbank(buisbank);
    FreeLegenda(legenda);
    FreePatroon(patroon);
    FreeGedrag(gedrag);
    FreeGroei(groei);
    FreeSheet(ownSheet);
    FreeOmgeving(omgeving);

    EXPECT_EQ(tekst, nullptr);
    EXPECT_EQ(buisbank, nullptr);
    EXPECT_EQ(legenda, nullptr);
    EXPECT_EQ(patroon, nullptr);
    EXPECT_EQ(gedrag, nullptr);
    EXPECT_EQ(groei, nullptr);
    EXPECT_EQ(ownSheet, nullptr);
    EXPECT_EQ(omgeving, nullptr);
}

TEST(FreeTakPresentaties, FreesThePresentationsButKeepsTheSheet)
{
    auto sheet = CreateSheet(nullptr);
    sheet->Naam = "Blad 1";
    auto c = CreateCircuit(nullptr);
    AddTakPresentatie(*c, sheet.get());
    FreeTakPresentaties(*c);
    EXPECT_TRUE(c->Presentaties.empty());
    EXPECT_EQ(sheet->Naam, "Blad 1");
}

// Reference lists never free what they hold: the objects listed in a selection and the
// circuits in an environment's circuit list stay alive and usable.
TEST(FreeReferences, SelectionsAndCircuitListsFreeNoObject)
{
    auto n = NieuwNetwerk();
    n->TakLijst.push_back(CreateCircuit(n.get()));
    n->TekstLijst.push_back(CreateTekst(n.get()));
    auto *circuit = static_cast<TCircuit *>(n->TakLijst[0].get());

    auto selectie = CreateSelectie();
    selectie->ZelmarObjecten = {circuit, n->TekstLijst[0].get()};
    FreeSelectie(selectie);
    EXPECT_EQ(selectie, nullptr);
    ASSERT_EQ(n->TakLijst.size(), 1u);
    ASSERT_EQ(n->TekstLijst.size(), 1u);

    auto omgeving = CreateOmgeving();
    omgeving->CircuitList = {circuit};
    FreeOmgeving(omgeving);
    circuit->Naam = "nog in leven";
    EXPECT_EQ(n->TakLijst[0]->Naam, "nog in leven");
}

// ---------------------------------------------------------------------------------------------
// Emptying and freeing a location

class FullLocation : public testing::Test {
protected:
    void SetUp() override
    {
        n = NieuwNetwerk();
        n->SheetLijst.push_back(CreateSheet(n.get()));
        TSheet *sheet = n->SheetLijst[0].get();
        auto circuit = circuitWithResults();
        AddTakPresentatie(*circuit, sheet);
        n->TakLijst.push_back(std::move(circuit));
        auto line = CreateVerbinding(n.get());
        AddTakPresentatie(*line, sheet);
        n->TakLijst.push_back(std::move(line));
        auto tekst = CreateTekst(n.get());
        AddTekstPresentatie(*tekst, sheet, 5, 5);
        n->TekstLijst.push_back(std::move(tekst));
        n->BuisbankLijst.push_back(CreateBuisbank(n.get()));
        auto legenda = CreateLegenda(n.get());
        AddLegendaCel(*legenda)->Picture = std::make_unique<PictureData>();
        n->LegendaLijst.push_back(std::move(legenda));
        n->GedragLijst.push_back(CreateGedrag(n.get()));
        n->GroeiLijst.push_back(CreateGroei(n.get()));
        n->PatroonLijst.push_back(CreatePatroon(n.get()));
        auto selectie = CreateSelectie();
        selectie->ZelmarObjecten = {n->TakLijst[0].get(), n->TekstLijst[0].get()};
        n->SelectieLijst.push_back(std::move(selectie));

        n->Commentaar = {"c"};
        n->ExtraCommentaar = {"e"};
        n->Hyperlinks = {"h=x"};
        n->Variabelen = {"v=1"};
        n->FileNaam = "/tmp/locatie.kln";
        n->SavedVersie = 3;
        n->Weekcyclus[100] = 0.7;
        n->Resultaten = {bTemp};
        n->SaveResultaten = {bStroom};
        n->TemperatuurResult = std::make_unique<TTemperatuurNetwerkResult>();
        TNetwerkEigenschappen &e = *n->Eigenschappen;
        e.Klant = "Klant";
        e.Plaats = "Plaats";
        e.Regio = "Regio";
        e.Land = "Land";
        e.Project = "Project";
        e.Omschrijving = "Omschrijving";
        e.Versie = "2";
        e.Status = "Concept";
        e.Door = "Ik";
        e.Datum = 45000.0;
        e.OnzichtbareKenmerken = {"ID"};
        e.Historie = {"nu\tik\tiets"};
        e.Gebruikers = {"jan"};
        e.HistorieVragen = true;
        e.HistorieAltijd = true;
        n->Omgeving->Lay = lSolar;
        n->Omgeving->HeatMap->Items.push_back(std::make_unique<THeatmapItem>());
    }

    std::unique_ptr<TNetwerk> n;
};

TEST_F(FullLocation, ClearNetwerkEmptiesTheObjectsAndTextsButKeepsTheRest)
{
    const TOmgeving *omgeving = n->Omgeving.get();

    ClearNetwerk(*n);

    {
        SCOPED_TRACE("object lists");
        netwerktest::ExpectNoObjects(*n);
    }
    EXPECT_TRUE(n->Commentaar.empty());
    EXPECT_TRUE(n->ExtraCommentaar.empty());
    EXPECT_TRUE(n->Hyperlinks.empty());
    EXPECT_TRUE(n->Variabelen.empty());
    EXPECT_TRUE(n->FileNaam.empty());
    const TNetwerkEigenschappen &e = *n->Eigenschappen;
    for (const std::string *text : {&e.Klant, &e.Plaats, &e.Regio, &e.Land, &e.Project,
                                    &e.Omschrijving, &e.Versie, &e.Status, &e.Door}) {
        EXPECT_TRUE(text->empty());
    }
    EXPECT_EQ(e.Datum, 0.0);

    // Kept as they were.
    EXPECT_EQ(n->Omgeving.get(), omgeving);
    EXPECT_EQ(n->Omgeving->Lay, lSolar);
    EXPECT_EQ(n->Omgeving->HeatMap->Items.size(), 1u);
    EXPECT_EQ(n->Weekcyclus[100], 0.7);
    EXPECT_EQ(e.OnzichtbareKenmerken, TStringList{"ID"});
    EXPECT_EQ(e.Historie.size(), 1u);
    EXPECT_EQ(e.Gebruikers, TStringList{"jan"});
    EXPECT_TRUE(e.HistorieVragen);
    EXPECT_TRUE(e.HistorieAltijd);
    EXPECT_EQ(n->SavedVersie, 3);
    EXPECT_EQ(n->Resultaten, (TBerekeningSet{bTemp}));
    EXPECT_EQ(n->SaveResultaten, (TBerekeningSet{bStroom}));
    EXPECT_NE(n->TemperatuurResult, nullptr);
}

TEST_F(FullLocation, ClearNetwerkTakesTheFreedCircuitsOutOfTheCircuitList)
{
    auto elsewhere = CreateCircuit(nullptr);
    n->Omgeving->CircuitList = {static_cast<TCircuit *>(n->TakLijst[0].get()), elsewhere.get()};

    ClearNetwerk(*n);

    // Only the circuit that left the location goes; a circuit of another location stays.
    ASSERT_EQ(n->Omgeving->CircuitList.size(), 1u);
    EXPECT_EQ(n->Omgeving->CircuitList[0], elsewhere.get());
}

TEST_F(FullLocation, ClearedLocationCanBeFilledAgainAndFreed)
{
    ClearNetwerk(*n);
    n->SheetLijst.push_back(CreateSheet(n.get()));
    EXPECT_EQ(n->SheetLijst[0]->Nr, 1);
    ClearNetwerk(*n);
    FreeNetwerk(n);
    EXPECT_EQ(n, nullptr);
}

TEST_F(FullLocation, FreeNetwerkAlsoReleasesWhatWasNotClearedFirst)
{
    // Without ClearNetwerk first every object still goes with the location (the sanitizer
    // build reports any leak or double free).
    FreeNetwerk(n);
    EXPECT_EQ(n, nullptr);
    std::unique_ptr<TNetwerk> none;
    FreeNetwerk(none);
    EXPECT_EQ(none, nullptr);
}

} // namespace
} // namespace kelvo
