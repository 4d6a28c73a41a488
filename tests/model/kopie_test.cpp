#include "model/free.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/objref.h"

#include <gtest/gtest.h>
#include <memory>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// Single objects

TEST(CopyKabeltype, CopiesTheConstructionButNotTheEditorMarks)
{
    TKabeltype source;
    source.Naam = "YMeKrvas 1x240";
    source.Unom = 10000.0;
    source.n_cond = 1;
    source.CondMat = cmAl;
    source.PipeMat = pmNone;
    source.A_cond = 240;
    source.d_cond = 18.4;
    source.A_tape = 1.5;
    source.n_wireOrTape = 40;
    source.D_ext = 36.0;
    source.Doga = 33.0;
    source.WireType = 2;
    source.Voorkeur = true;
    TKabeltype other;
    source.CopyObject = &other;
    source.Modified = true;

    TKabeltype target;
    TKabeltype marker;
    target.CopyObject = &marker;
    CopyKabeltype(source, target);

    EXPECT_EQ(target.Naam, source.Naam);
    EXPECT_EQ(target.Unom, 10000.0);
    EXPECT_EQ(target.n_cond, 1);
    EXPECT_EQ(target.CondMat, cmAl);
    EXPECT_EQ(target.PipeMat, pmNone);
    EXPECT_EQ(target.A_cond, 240);
    EXPECT_EQ(target.d_cond, 18.4);
    EXPECT_EQ(target.A_tape, 1.5);
    EXPECT_EQ(target.n_wireOrTape, 40);
    EXPECT_EQ(target.D_ext, 36.0);
    EXPECT_EQ(target.Doga, 33.0);
    EXPECT_EQ(target.WireType, 2);
    EXPECT_TRUE(target.Voorkeur);
    EXPECT_EQ(target.CopyObject, &marker);
    EXPECT_FALSE(target.Modified);
}

TEST(CopyStrings, ReplacesTheTargetLinesAndSurvivesCopyingIntoItself)
{
    TStringList source{"a", "b"};
    TStringList target{"x", "y", "z"};
    CopyStrings(source, target);
    EXPECT_EQ(target, (TStringList{"a", "b"}));
    CopyStrings(target, target);
    EXPECT_EQ(target, (TStringList{"a", "b"}));
}

TEST(CopyTak, BranchesOfDifferentKindsAreLeftAlone)
{
    auto circuit = CreateCircuit(nullptr);
    circuit->Nr = 7;
    circuit->Naam = "K7";
    auto line = CreateVerbinding(nullptr);
    line->Nr = 3;
    line->Naam = "L3";

    CopyTak(*circuit, *line, true);
    CopyTak(*line, *circuit, true);

    EXPECT_EQ(line->Nr, 3);
    EXPECT_EQ(line->Naam, "L3");
    EXPECT_EQ(circuit->Nr, 7);
    EXPECT_EQ(circuit->Naam, "K7");
}

TEST(CopyCircuit, CarriesTemperaturesButNotResultRecordsIntoTheTargetsOwnType)
{
    auto source = CreateCircuit(nullptr);
    source->Nr = 4;
    source->Naam = "Noord";
    source->Kabeltype->Naam = "type A";
    source->Kabeltype->n_cond = 1;
    source->Stroom = 300.0;
    source->Current_runtime = 512.0;
    source->ThetaCond[0] = 85.0;
    source->Wtot[2] = 31.0;
    source->Depth[2] = 1250.0;
    source->Buis.CableInDuct = true;
    source->Buis.DductExt = 110.0;
    source->ThetaCondMax = 90;
    source->Selected = true;
    source->DevString[2] = "dev";
    source->Results = std::make_unique<TResults>();
    source->IEC287_Values = std::make_unique<TIEC287Values>();
    source->MacroResult = std::make_unique<TMacroResult>();
    source->ResultStrings = {"90 C"};
    source->Resultaten = {bTemp};
    source->LLBool[1] = true;
    source->CableToCalculate = 2;

    auto target = CreateCircuit(nullptr);
    TKabeltype *ownType = target->Kabeltype.get();
    CopyCircuit(*source, *target, true);

    EXPECT_EQ(target->Nr, 4);
    EXPECT_EQ(target->Naam, "Noord");
    EXPECT_EQ(target->Kabeltype.get(), ownType);
    EXPECT_EQ(target->Kabeltype->Naam, "type A");
    EXPECT_EQ(target->Current_runtime, 512.0);
    EXPECT_EQ(target->ThetaCond[0], 85.0);
    EXPECT_EQ(target->Wtot[2], 31.0);
    EXPECT_EQ(target->Depth[2], 1250.0);
    EXPECT_TRUE(target->Buis.CableInDuct);
    EXPECT_EQ(target->Buis.DductExt, 110.0);
    EXPECT_EQ(target->ThetaCondMax, 90);
    EXPECT_TRUE(target->Selected);
    EXPECT_EQ(target->DevString[2], "dev");

    EXPECT_EQ(target->Results, nullptr);
    EXPECT_EQ(target->IEC287_Values, nullptr);
    EXPECT_EQ(target->MacroResult, nullptr);
    EXPECT_TRUE(target->ResultStrings.empty());
    EXPECT_TRUE(target->Resultaten.empty());
    EXPECT_FALSE(target->LLBool[1]);
    EXPECT_EQ(target->CableToCalculate, 0);
}

// ---------------------------------------------------------------------------------------------
// Presentation lists

TEST(CopyTakPresentaties, ReusesTheFirstTargetPresentationsAndFreesTheSurplus)
{
    TSheet sheetA;
    TSheet sheetB;
    auto source = CreateCircuit(nullptr);
    AddTakPresentatie(*source, &sheetA)->StringsX = 11;
    auto *second = AddTakPresentatie(*source, &sheetB);
    second->Kleur = 255;
    second->Picked = true;

    auto target = CreateCircuit(nullptr);
    for (int i = 0; i < 5; ++i) {
        AddTakPresentatie(*target, nullptr);
    }
    const TZelmarObjectPresentatie *first = target->Presentaties[0].get();
    const TZelmarObjectPresentatie *secondTarget = target->Presentaties[1].get();

    CopyTakPresentaties(source->Presentaties, target->Presentaties);

    ASSERT_EQ(target->Presentaties.size(), 2u);
    EXPECT_EQ(target->Presentaties[0].get(), first);
    EXPECT_EQ(target->Presentaties[1].get(), secondTarget);
    const auto &p0 = dynamic_cast<const TTakPresentatie &>(*target->Presentaties[0]);
    const auto &p1 = dynamic_cast<const TTakPresentatie &>(*target->Presentaties[1]);
    EXPECT_EQ(p0.StringsX, 11);
    EXPECT_EQ(p0.Sheet, &sheetA);
    EXPECT_EQ(p1.Sheet, &sheetB);
    EXPECT_EQ(p1.Kleur, 255);
    EXPECT_FALSE(p1.Picked); // transient marks are not copied
}

TEST(CopyPresentaties, MissingPresentationsAreCreatedOfTheListsClass)
{
    TSheet sheet;
    auto tekst = CreateTekst(nullptr);
    AddTekstPresentatie(*tekst, &sheet, 40, -20);
    auto buisbank = CreateBuisbank(nullptr);
    AddBuisbankPresentatie(*buisbank, &sheet)->NaamX = 6;
    auto legenda = CreateLegenda(nullptr);
    AddLegendaPresentatie(*legenda, &sheet, 1, 2, 3, 4);

    TPresentatieLijst teksten;
    TPresentatieLijst buisbanken;
    TPresentatieLijst legendas;
    CopyTekstPresentaties(tekst->Presentaties, teksten);
    CopyBuisbankPresentaties(buisbank->Presentaties, buisbanken);
    CopyLegendaPresentaties(legenda->Presentaties, legendas);

    ASSERT_EQ(teksten.size(), 1u);
    const auto *t = dynamic_cast<const TTekstPresentatie *>(teksten[0].get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->X, 40);
    EXPECT_EQ(t->Y, -20);
    EXPECT_EQ(t->Lettertype, "Arial");
    const auto *b = dynamic_cast<const TBuisbankPresentatie *>(buisbanken[0].get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->NaamX, 6);
    const auto *l = dynamic_cast<const TLegendaPresentatie *>(legendas[0].get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Y2, 4);
    EXPECT_EQ(l->Sheet, &sheet);
}

// ---------------------------------------------------------------------------------------------
// Legends, environment, selections

TEST(CopyLegenda, ReplacesTheTargetCellsWithCopiesOfTheSourceCells)
{
    auto source = CreateLegenda(nullptr);
    source->Rijen = 2;
    TLegendaCel *withPicture = AddLegendaCel(*source);
    withPicture->Rij = 1;
    withPicture->Kolom = 2;
    withPicture->Tekst = {"Legenda"};
    withPicture->Picture = std::make_unique<PictureData>();
    withPicture->Picture->bytes = {1, 2, 3};
    AddLegendaCel(*source)->Rij = 2; // no picture

    auto target = CreateLegenda(nullptr);
    for (int i = 0; i < 3; ++i) {
        AddLegendaCel(*target)->Picture = std::make_unique<PictureData>();
    }

    CopyLegenda(*source, *target, false);

    ASSERT_EQ(target->Cellen.size(), 2u);
    const TLegendaCel &c0 = *target->Cellen[0];
    EXPECT_EQ(c0.Rij, 1);
    EXPECT_EQ(c0.Kolom, 2);
    EXPECT_EQ(c0.Tekst, TStringList{"Legenda"});
    ASSERT_NE(c0.Picture, nullptr);
    EXPECT_NE(c0.Picture.get(), withPicture->Picture.get());
    EXPECT_EQ(c0.Picture->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(target->Cellen[1]->Picture, nullptr);
    EXPECT_EQ(target->Rijen, 2);
}

TEST(CopyOmgeving, SharesTheCircuitsCopiesTheLayersAndTheHeatMap)
{
    auto c1 = CreateCircuit(nullptr);
    auto source = CreateOmgeving();
    source->CircuitList = {c1.get()};
    source->Lay = lBurriedPartialDrying;
    source->RhoDry = 2.7;
    source->Lagen = {{500.0, 1.2}, {800.0, 0.9}};
    source->Geul.TroughFilling = tfUnFilled;
    source->Buisbank.Width = 900;
    source->HSol = 800;
    auto item = std::make_unique<THeatmapItem>();
    item->Rect = TRect{1, 2, 3, 4};
    item->Temperatuur = 42;
    source->HeatMap->Items.push_back(std::move(item));
    auto legend = std::make_unique<THeatmapLegendaItem>();
    legend->Tekst = "40 - 45";
    source->HeatMap->LegendaItems.push_back(std::move(legend));

    auto target = CreateOmgeving();
    target->Lagen = {{1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}};
    target->HeatMap->Items.push_back(std::make_unique<THeatmapItem>());
    target->HeatMap->Items.push_back(std::make_unique<THeatmapItem>());

    CopyOmgeving(*source, *target);

    EXPECT_EQ(target->CircuitList, (std::vector<TCircuit *>{c1.get()}));
    EXPECT_EQ(target->Lay, lBurriedPartialDrying);
    EXPECT_EQ(target->RhoDry, 2.7);
    ASSERT_EQ(target->Lagen.size(), 2u);
    EXPECT_EQ(target->Lagen[1].Dikte, 800.0);
    EXPECT_EQ(target->Lagen[1].Rho, 0.9);
    EXPECT_EQ(target->Geul.TroughFilling, tfUnFilled);
    EXPECT_EQ(target->Buisbank.Width, 900);
    EXPECT_EQ(target->HSol, 800);
    ASSERT_EQ(target->HeatMap->Items.size(), 1u);
    EXPECT_NE(target->HeatMap->Items[0].get(), source->HeatMap->Items[0].get());
    EXPECT_EQ(target->HeatMap->Items[0]->Rect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(target->HeatMap->Items[0]->Temperatuur, 42);
    ASSERT_EQ(target->HeatMap->LegendaItems.size(), 1u);
    EXPECT_EQ(target->HeatMap->LegendaItems[0]->Tekst, "40 - 45");
}

// The circuits the reader left out belong to the environment: a copy keeps them (the undo
// snapshot, the environment dialog and a macro's or analysis's copy of the location all copy it),
// so that no circuit is rated as if alone beside one that was left out.
TEST(CopyOmgeving, KeepsTheCircuitsLeftOut)
{
    TLeftOutCircuit flat;
    flat.Nr = 2;
    flat.Naam = "B";
    flat.Reason = "Alle kabels in één buis uitsluitend toegestaan in driehoek";
    TLeftOutCircuit point;
    point.Nr = 7;
    point.Naam = "Meetpunt";
    point.GivesOffHeat = false;
    point.MeasuringPoint = true;
    auto source = NieuwNetwerk();
    source->Omgeving->LeftOut = {flat, point};

    auto target = CreateOmgeving();
    target->LeftOut = {TLeftOutCircuit{}};
    CopyOmgeving(*source->Omgeving, *target);
    const auto same = [&](const std::vector<TLeftOutCircuit> &left) {
        ASSERT_EQ(left.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const TLeftOutCircuit &a = source->Omgeving->LeftOut[i];
            EXPECT_EQ(left[i].Nr, a.Nr);
            EXPECT_EQ(left[i].Naam, a.Naam);
            EXPECT_EQ(left[i].GivesOffHeat, a.GivesOffHeat);
            EXPECT_EQ(left[i].HeatSource, a.HeatSource);
            EXPECT_EQ(left[i].MeasuringPoint, a.MeasuringPoint);
            EXPECT_EQ(left[i].Reason, a.Reason);
        }
    };
    same(target->LeftOut);

    auto whole = NieuwNetwerk();
    CopyWholeNetwerk(*source, *whole, true);
    same(whole->Omgeving->LeftOut);
}

TEST(CopySelectie, TheCopyRefersToTheSameObjects)
{
    auto c = CreateCircuit(nullptr);
    auto t = CreateTekst(nullptr);
    auto source = CreateSelectie();
    source->Naam = "Sel";
    source->Deleted = true;
    source->ZelmarObjecten = {c.get(), t.get()};
    auto target = CreateSelectie();
    target->ZelmarObjecten = {t.get()};

    CopySelectie(*source, *target);

    EXPECT_EQ(target->Naam, "Sel");
    EXPECT_TRUE(target->Deleted);
    EXPECT_EQ(target->ZelmarObjecten, (std::vector<TZelmarObject *>{c.get(), t.get()}));
}

// ---------------------------------------------------------------------------------------------
// Whole locations

// Sheets 1 and 3; circuits K1 (marked) and K2 and line L1 on sheet 3; a text on sheet 3, a
// duct bank and a legend on sheet 1; a selection of K1, K2 and the text; one behaviour, growth
// and profile; calculation results on the circuits and the location.
class SourceLocation : public testing::Test {
protected:
    void SetUp() override
    {
        src = NieuwNetwerk();
        src->SheetLijst.push_back(CreateSheet(src.get()));
        auto sheet3 = CreateSheet(nullptr);
        sheet3->Nr = 3;
        sheet3->Naam = "Drie";
        src->SheetLijst.push_back(std::move(sheet3));
        TSheet *s1 = src->SheetLijst[0].get();
        TSheet *s3 = src->SheetLijst[1].get();

        for (int i = 0; i < 2; ++i) {
            auto c = CreateCircuit(src.get());
            AddTakPresentatie(*c, s3);
            c->ThetaCond[0] = 70.0 + i;
            c->Results = std::make_unique<TResults>();
            c->Resultaten = {bTemp};
            c->LLBool[1] = i == 0;
            src->TakLijst.push_back(std::move(c));
        }
        auto line = CreateVerbinding(src.get());
        AddTakPresentatie(*line, s3);
        line->LLBool[1] = true;
        src->TakLijst.push_back(std::move(line));

        auto tekst = CreateTekst(src.get());
        tekst->Tekst = {"Noord"};
        AddTekstPresentatie(*tekst, s3, 10, 20);
        tekst->LLBool[1] = true;
        src->TekstLijst.push_back(std::move(tekst));
        auto buisbank = CreateBuisbank(src.get());
        AddBuisbankPresentatie(*buisbank, s1);
        src->BuisbankLijst.push_back(std::move(buisbank));
        auto legenda = CreateLegenda(src.get());
        AddLegendaPresentatie(*legenda, s1, 0, 0, 100, 100);
        AddLegendaCel(*legenda)->Tekst = {"cel"};
        src->LegendaLijst.push_back(std::move(legenda));

        auto selectie = CreateSelectie();
        selectie->Naam = "Keuze";
        selectie->ZelmarObjecten = {src->TakLijst[0].get(), src->TakLijst[1].get(),
                                    src->TekstLijst[0].get()};
        src->SelectieLijst.push_back(std::move(selectie));

        src->GedragLijst.push_back(CreateGedrag(src.get()));
        src->GroeiLijst.push_back(CreateGroei(src.get()));
        auto patroon = CreatePatroon(src.get());
        patroon->PatroonType->f[7] = 0.5;
        src->PatroonLijst.push_back(std::move(patroon));

        src->ExtraCommentaar = {"extra"};
        src->Commentaar = {"commentaar"};
        src->Eigenschappen->Klant = "Klant";
        src->Eigenschappen->Gebruikers = {"jan"};
        src->Omgeving->Lay = lBurriedNoDrying;
        src->Weekcyclus[167] = 0.25;
        src->FileNaam = "/tmp/bron.kln";
        src->Resultaten = {bTemp, bStroom};
        src->TemperatuurResult = std::make_unique<TTemperatuurNetwerkResult>();
    }

    std::unique_ptr<TNetwerk> src;
};

TEST_F(SourceLocation, WholeCopyRelinksSheetsByNumberAndLinksCopiesBothWays)
{
    auto dst = NieuwNetwerk();
    dst->SavedVersie = 2;
    dst->SaveResultaten = {bMacro};

    CopyWholeNetwerk(*src, *dst, true);

    ASSERT_EQ(dst->SheetLijst.size(), 2u);
    TSheet *d3 = dst->SheetLijst[1].get();
    EXPECT_EQ(d3->Nr, 3);
    EXPECT_EQ(d3->Naam, "Drie");
    EXPECT_EQ(d3->CopyObject, nullptr);

    ASSERT_EQ(dst->TekstLijst.size(), 1u);
    TTekst &tekst = *dst->TekstLijst[0];
    EXPECT_EQ(tekst.Presentaties[0]->Sheet, d3);
    EXPECT_EQ(dst->BuisbankLijst[0]->Presentaties[0]->Sheet, dst->SheetLijst[0].get());
    EXPECT_EQ(dst->LegendaLijst[0]->Cellen[0]->Tekst, TStringList{"cel"});

    ASSERT_EQ(dst->TakLijst.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        TTak &kopie = *dst->TakLijst[i];
        TTak &bron = *src->TakLijst[i];
        EXPECT_EQ(bron.CopyObject, &kopie);
        EXPECT_EQ(kopie.CopyObject, &bron);
        EXPECT_EQ(ObjectRef(&kopie), ObjectRef(&bron)); // numbers kept
        EXPECT_EQ(kopie.Presentaties[0]->Sheet, d3);
    }
    EXPECT_EQ(src->TekstLijst[0]->CopyObject, &tekst);

    const auto &circuit = static_cast<const TCircuit &>(*dst->TakLijst[1]);
    EXPECT_EQ(circuit.ThetaCond[0], 71.0);
    EXPECT_EQ(circuit.Results, nullptr);
    EXPECT_TRUE(circuit.Resultaten.empty());

    ASSERT_EQ(dst->SelectieLijst.size(), 1u);
    EXPECT_EQ(dst->SelectieLijst[0]->Naam, "Keuze");
    EXPECT_EQ(
        dst->SelectieLijst[0]->ZelmarObjecten,
        (std::vector<TZelmarObject *>{dst->TakLijst[0].get(), dst->TakLijst[1].get(), &tekst}));

    ASSERT_EQ(dst->PatroonLijst.size(), 1u);
    EXPECT_NE(dst->PatroonLijst[0]->PatroonType, src->PatroonLijst[0]->PatroonType);
    EXPECT_EQ(dst->PatroonLijst[0]->PatroonType->f[7], 0.5);
    EXPECT_EQ(dst->GedragLijst.size(), 1u);
    EXPECT_EQ(dst->GroeiLijst.size(), 1u);

    EXPECT_EQ(dst->ExtraCommentaar, TStringList{"extra"});
    EXPECT_EQ(dst->Commentaar, TStringList{"commentaar"});
    EXPECT_EQ(dst->Eigenschappen->Klant, "Klant");
    EXPECT_EQ(dst->Eigenschappen->Gebruikers, TStringList{"jan"});
    EXPECT_EQ(dst->Omgeving->Lay, lBurriedNoDrying);
    EXPECT_EQ(dst->Weekcyclus[167], 0.25);
    EXPECT_EQ(dst->FileNaam, "/tmp/bron.kln");

    // Results are not copied; the target's own saved-version and remembered results stay.
    EXPECT_TRUE(dst->Resultaten.empty());
    EXPECT_EQ(dst->TemperatuurResult, nullptr);
    EXPECT_EQ(dst->SavedVersie, 2);
    EXPECT_EQ(dst->SaveResultaten, (TBerekeningSet{bMacro}));
}

TEST_F(SourceLocation, MarkedCopyTakesOnlyMarkedObjectsAndNarrowsTheSelections)
{
    // A stale link from an earlier pairing must not survive.
    TCircuit stale;
    src->TakLijst[1]->CopyObject = &stale;

    auto dst = NieuwNetwerk();
    KopieerNetwerk(*src, *dst, true, 1);

    ASSERT_EQ(dst->TakLijst.size(), 2u); // K1 and L1
    EXPECT_EQ(src->TakLijst[1]->CopyObject, nullptr);
    EXPECT_EQ(src->BuisbankLijst[0]->CopyObject, nullptr);
    EXPECT_TRUE(dst->BuisbankLijst.empty());
    EXPECT_TRUE(dst->LegendaLijst.empty());
    ASSERT_EQ(dst->TekstLijst.size(), 1u);
    // Sheets, load data and selections are always copied.
    EXPECT_EQ(dst->SheetLijst.size(), 2u);
    EXPECT_EQ(dst->GedragLijst.size(), 1u);
    ASSERT_EQ(dst->SelectieLijst.size(), 1u);
    EXPECT_EQ(dst->SelectieLijst[0]->ZelmarObjecten,
              (std::vector<TZelmarObject *>{dst->TakLijst[0].get(), dst->TekstLijst[0].get()}));
}

TEST_F(SourceLocation, WithoutPresentationsTheCopiesLieOnNoSheet)
{
    auto dst = NieuwNetwerk();
    CopyWholeNetwerk(*src, *dst, false);
    EXPECT_TRUE(dst->TakLijst[0]->Presentaties.empty());
    EXPECT_TRUE(dst->TekstLijst[0]->Presentaties.empty());
    EXPECT_EQ(dst->SheetLijst.size(), 2u);
}

TEST_F(SourceLocation, PresentationsOnASheetMissingFromTheLocationLoseTheirSheet)
{
    TSheet foreign;
    foreign.Nr = 8;
    src->TekstLijst[0]->Presentaties[0]->Sheet = &foreign;
    AddTekstPresentatie(*src->TekstLijst[0], nullptr, 0, 0);

    auto dst = NieuwNetwerk();
    CopyWholeNetwerk(*src, *dst, true);

    ASSERT_EQ(dst->TekstLijst[0]->Presentaties.size(), 2u);
    EXPECT_EQ(dst->TekstLijst[0]->Presentaties[0]->Sheet, nullptr);
    EXPECT_EQ(dst->TekstLijst[0]->Presentaties[1]->Sheet, nullptr);
}

TEST_F(SourceLocation, SheetsOutsideTheUsualNumberRangeAreStillRelinked)
{
    src->SheetLijst[1]->Nr = 12000;
    auto dst = NieuwNetwerk();
    CopyWholeNetwerk(*src, *dst, true);
    EXPECT_EQ(dst->TekstLijst[0]->Presentaties[0]->Sheet, dst->SheetLijst[1].get());
}

TEST_F(SourceLocation, AMarkIndexOutsideZeroToThreeRaises)
{
    auto dst = NieuwNetwerk();
    EXPECT_THROW(KopieerNetwerk(*src, *dst, true, 4), RangeError);
    EXPECT_THROW(KopieerNetwerk(*src, *dst, true, -1), RangeError);
    EXPECT_TRUE(dst->TakLijst.empty());
}

TEST_F(SourceLocation, CopyIntoAClearedLocationAndFreeBoth)
{
    auto dst = NieuwNetwerk();
    CopyWholeNetwerk(*src, *dst, true);
    ClearNetwerk(*dst);
    CopyWholeNetwerk(*src, *dst, true);
    EXPECT_EQ(dst->TakLijst.size(), 3u);
    // Freeing the copy leaves the source intact (no shared ownership).
    ClearNetwerk(*dst);
    FreeNetwerk(dst);
    EXPECT_EQ(src->TakLijst[0]->Presentaties[0]->Sheet, src->SheetLijst[1].get());
    ClearNetwerk(*src);
    FreeNetwerk(src);
    EXPECT_EQ(src, nullptr);
}

} // namespace
} // namespace kelvo
