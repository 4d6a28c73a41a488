// Bringing circuits' cable types in line with the library, without widgets, on a fixture of six
// circuits on two sheets: A differs from the library, B carries a library type's name in other
// case, C (on the other sheet) differs, D has a type the library lacks, E equals the library,
// and F's library type fails the circuit check.

#include "dialoglogic/typeupdate.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "typelib/typeutil.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

class TypeUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        netwerk = NieuwNetwerk();
        TStringList messages;
        ASSERT_EQ(LoadNetwerk(*netwerk,
                              std::string(KELVO_TEST_DATA_DIR) + "/dialogs/typen_updaten.kln",
                              messages),
                  lnGelezen);
        noord = netwerk->SheetLijst.at(0).get();
        ClearTypeLists();
        // The library: A's type with another insulation, E's type, F's type with two cores
        // (which the circuit check refuses) and a larger diameter, and the profile type "Dag"
        // with other values.
        Library(*Circuit(0)->Kabeltype).t_1 = 5.6;
        Library(*Circuit(4)->Kabeltype);
        TKabeltype &f = Library(*Circuit(5)->Kabeltype);
        f.n_cond = 2;
        f.D_ext = 50;
        auto dag = std::make_unique<TPatroonType>();
        CopyPatroonType(*netwerk->PatroonLijst.at(0)->PatroonType, *dag);
        dag->f[1] = 0.5;
        PatroonTypeLibrary.push_back(std::move(dag));
        StartUndoSession(undo, uaUpdateTypen, "Updaten typen", *netwerk, nullptr, nullptr);
    }
    void TearDown() override { ClearTypeLists(); }

    TKabeltype &Library(const TKabeltype &from)
    {
        auto type = std::make_unique<TKabeltype>();
        CopyKabeltype(from, *type);
        KabeltypeLibrary.push_back(std::move(type));
        return *KabeltypeLibrary.back();
    }
    TCircuit *Circuit(std::size_t i)
    {
        return static_cast<TCircuit *>(netwerk->TakLijst.at(i).get());
    }
    void SelectAll()
    {
        for (auto &tak : netwerk->TakLijst)
            tak->Selected = true;
        netwerk->TekstLijst.at(0)->Selected = true;
    }
    // A line on the first sheet, drawn where circuit A is, with a library type's name.
    TVerbinding &AddLijn()
    {
        std::unique_ptr<TTak> lijn = CreateTak(netwerk.get(), tsVerbinding);
        auto *v = static_cast<TVerbinding *>(lijn.get());
        if (!v->Kabeltype)
            v->Kabeltype = std::make_unique<TKabeltype>();
        CopyKabeltype(*KabeltypeLibrary[0], *v->Kabeltype);
        v->Kabeltype->t_1 = 1.0;
        CopyTakPresentaties(Circuit(0)->Presentaties, v->Presentaties);
        netwerk->TakLijst.push_back(std::move(lijn));
        return *v;
    }
    std::string FileText()
    {
        std::string text;
        WriteNetwerkK24(*netwerk, text);
        return text;
    }

    std::unique_ptr<TNetwerk> netwerk;
    TSheet *noord = nullptr;
    TUndoSessionList undo;
    TStringList fouten;
};

TEST_F(TypeUpdate, TheFourCountsAndTheDifferences)
{
    TypeUpdateTelling t = CountTypeDifferences(*netwerk, noord, false);
    EXPECT_EQ(t.Totaal, 5);
    EXPECT_EQ(t.Geselecteerd, 0);
    EXPECT_EQ(t.MetBekendType, 0);
    EXPECT_EQ(t.MetAfwijkendType, 0);
    ASSERT_EQ(t.Verschillen.size(), 1u); // the profile, though it is counted nowhere
    EXPECT_TRUE(t.Verschillen[0].starts_with("Profiel Dag [1]: Dagprofiel: f1:"))
        << t.Verschillen[0];

    SelectAll();
    t = CountTypeDifferences(*netwerk, noord, false);
    EXPECT_EQ(t.Totaal, 5);
    EXPECT_EQ(t.Geselecteerd, 5);
    EXPECT_EQ(t.MetBekendType, 4);    // A, B (other case), E, F
    EXPECT_EQ(t.MetAfwijkendType, 3); // A, B (its name), F
    ASSERT_EQ(t.Verschillen.size(), 4u);
    EXPECT_TRUE(t.Verschillen[0].starts_with("Circuit Circuit A: XLPE 12/20kV 1x240Al/25Cu: "))
        << t.Verschillen[0];
    EXPECT_NE(t.Verschillen[0].find("5.5->5.6"), std::string::npos) << t.Verschillen[0];
    EXPECT_NE(t.Verschillen[1].find("xlpe 6/10kv 1x240al/25cu"), std::string::npos);

    // Circuit C on the other sheet counts only with every sheet.
    t = CountTypeDifferences(*netwerk, noord, true);
    EXPECT_EQ(t.Totaal, 6);
    EXPECT_EQ(t.MetBekendType, 5);
    EXPECT_EQ(t.MetAfwijkendType, 4);
}

TEST_F(TypeUpdate, UpdatesTheDifferingCircuitsAndSelectsExactlyThose)
{
    SelectAll();
    TVerbinding &lijn = AddLijn();
    lijn.Selected = true;
    const TypeUpdateTelling t = CountTypeDifferences(*netwerk, noord, false);
    EXPECT_EQ(t.Totaal, 5); // lines are never counted
    const std::int32_t updated = VoerTypeUpdateUit(*netwerk, noord, 0, false, true, undo, fouten);
    EXPECT_EQ(updated, 2); // A and B; F is refused
    EXPECT_EQ(Circuit(0)->Kabeltype->t_1, 5.6);
    EXPECT_EQ(Circuit(1)->Kabeltype->Naam, "XLPE 6/10kV 1x240Al/25Cu"); // the library's case
    EXPECT_EQ(Circuit(2)->Kabeltype->t_1, 3.5);                         // other sheet: untouched
    EXPECT_EQ(lijn.Kabeltype->t_1, 1.0);                                // lines are never updated
    std::vector<bool> selected;
    for (std::size_t i = 0; i < 6; ++i)
        selected.push_back(Circuit(i)->Selected);
    EXPECT_EQ(selected, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_FALSE(lijn.Selected);
    EXPECT_FALSE(netwerk->TekstLijst.at(0)->Selected);
    ASSERT_EQ(undo[0]->UndoObjects.size(), 2u);
    EXPECT_NE(FindUndoObject(*undo[0], Circuit(0)), nullptr);
    EXPECT_NE(FindUndoObject(*undo[0], Circuit(1)), nullptr);
    ASSERT_EQ(fouten.size(), 1u);
    EXPECT_NE(fouten[0].find("Circuit F"), std::string::npos) << fouten[0];
}

// A refused circuit comes back whole: CheckCircuit already derived its diameter from the
// library type when the check failed.
TEST_F(TypeUpdate, ARefusedCircuitIsRestoredWhole)
{
    TCircuit *f = Circuit(5);
    f->Selected = true;
    const double dExtAst = f->D_ext_ast;
    ASSERT_EQ(dExtAst, 18.0);
    const std::string before = FileText();
    EXPECT_EQ(VoerTypeUpdateUit(*netwerk, noord, 0, false, true, undo, fouten), 0);
    EXPECT_EQ(f->D_ext_ast, dExtAst);
    EXPECT_EQ(f->Kabeltype->n_cond, 1);
    EXPECT_EQ(f->Kabeltype->D_ext, 18.0);
    EXPECT_EQ(fouten.size(), 1u);
    EXPECT_TRUE(undo[0]->UndoObjects.empty());
    f->Selected = true; // deselected as not updated
    EXPECT_EQ(FileText(), before);
}

// The count compares whole numbers exactly, the equality check within 0.001: a circuit counted
// as differing is also updated.
TEST_F(TypeUpdate, ACountedDifferenceIsUpdated)
{
    // 2000 and 2001 differ by less than 0.001 of either.
    Circuit(4)->Kabeltype->A_cond = 2000;
    KabeltypeLibrary[1]->A_cond = 2001;
    Circuit(4)->Selected = true;
    const TypeUpdateTelling t = CountTypeDifferences(*netwerk, noord, false);
    EXPECT_EQ(t.MetAfwijkendType, 1);
    EXPECT_EQ(VoerTypeUpdateUit(*netwerk, noord, 0, false, true, undo, fouten), 1);
    EXPECT_EQ(Circuit(4)->Kabeltype->A_cond, 2001);
    EXPECT_TRUE(Circuit(4)->Selected);
}

TEST_F(TypeUpdate, UncheckedChangesNoTypeLeavesNoSnapshotAndDeselects)
{
    SelectAll();
    const std::string before = FileText();
    EXPECT_EQ(VoerTypeUpdateUit(*netwerk, noord, 0, false, false, undo, fouten), 0);
    EXPECT_TRUE(undo[0]->UndoObjects.empty());
    EXPECT_TRUE(fouten.empty());
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u})
        EXPECT_FALSE(Circuit(i)->Selected) << i;
    EXPECT_TRUE(Circuit(2)->Selected); // outside the selection scope
    for (auto &tak : netwerk->TakLijst)
        tak->Selected = true;
    netwerk->TekstLijst.at(0)->Selected = true;
    EXPECT_EQ(FileText(), before);
}

TEST_F(TypeUpdate, AllSheetsAndSelectionScope)
{
    SelectAll();
    // Every sheet: C is updated too; scope 1 deselects whatever lies outside.
    EXPECT_EQ(VoerTypeUpdateUit(*netwerk, noord, 1, true, true, undo, fouten), 3);
    EXPECT_EQ(Circuit(2)->Kabeltype->t_1, 3.4);
    EXPECT_TRUE(Circuit(2)->Selected);
    // Only the sheet, scope 1: the other sheet's circuit is deselected without a change.
    for (auto &tak : netwerk->TakLijst)
        tak->Selected = true;
    Circuit(2)->Kabeltype->t_1 = 3.5;
    StartUndoSession(undo, uaUpdateTypen, "Updaten typen", *netwerk, nullptr, nullptr);
    VoerTypeUpdateUit(*netwerk, noord, 1, false, true, undo, fouten);
    EXPECT_FALSE(Circuit(2)->Selected);
    EXPECT_EQ(Circuit(2)->Kabeltype->t_1, 3.5);
}

TEST_F(TypeUpdate, UndoGivesEachCircuitBackExactly)
{
    SelectAll();
    const std::string before = FileText();
    VoerTypeUpdateUit(*netwerk, noord, 1, true, true, undo, fouten);
    ASSERT_NE(FileText(), before);
    TUndoSessionList redo;
    bool inputChanged = false;
    Undo(undo, 0, *netwerk, noord, 1, inputChanged, redo);
    EXPECT_TRUE(inputChanged);
    for (auto &tak : netwerk->TakLijst)
        tak->Selected = true;
    netwerk->TekstLijst.at(0)->Selected = true;
    EXPECT_EQ(FileText(), before);
}

} // namespace
} // namespace kelvo
