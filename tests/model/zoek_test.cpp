#include "model/data.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/statemode.h"
#include "model/zoek.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

template <typename T>
T *Append(std::vector<std::unique_ptr<T>> &list, std::int32_t nr, const std::string &naam,
          bool deleted)
{
    auto entry = std::make_unique<T>();
    entry->Nr = nr;
    entry->Naam = naam;
    entry->Deleted = deleted;
    list.push_back(std::move(entry));
    return list.back().get();
}

TEST(FindByNr, BuiltInNumbersWinAndDeletedEntriesAreFound)
{
    auto net = NieuwNetwerk();
    TGroei *own0 = Append(net->GroeiLijst, 0, "eigen nul", false);
    TGroei *minus6 = Append(net->GroeiLijst, -6, "min zes", true);
    TGroei *first7 = Append(net->GroeiLijst, 7, "zeven", false);
    Append(net->GroeiLijst, 7, "zeven bis", false);
    TGedrag *gedrag4 = Append(net->GedragLijst, 4, "vier", true);
    Append(net->GedragLijst, -2, "eigen min twee", false);
    TPatroon *patroon2 = Append(net->PatroonLijst, 2, "twee", true);

    EXPECT_EQ(FindGroeiByNr(*net, -15), BuiltInGroei(-15));
    ASSERT_NE(BuiltInGroei(-15), nullptr);
    EXPECT_EQ(FindGroeiByNr(*net, 0), BuiltInGroei(0));
    EXPECT_NE(FindGroeiByNr(*net, 0), own0);
    EXPECT_EQ(FindGroeiByNr(*net, -6), minus6);
    EXPECT_EQ(FindGroeiByNr(*net, 7), first7);
    EXPECT_EQ(FindGroeiByNr(*net, -7), nullptr);

    EXPECT_EQ(FindGedragByNr(*net, -2), BuiltInGedrag(-2));
    EXPECT_EQ(FindGedragByNr(*net, -2)->Naam, "~Constante stroom");
    EXPECT_EQ(FindGedragByNr(*net, 4), gedrag4);
    EXPECT_EQ(FindGedragByNr(*net, -4), nullptr);

    EXPECT_EQ(FindPatroonByNr(*net, 0), BuiltInPatroon());
    EXPECT_EQ(FindPatroonByNr(*net, 2), patroon2);
    EXPECT_EQ(FindPatroonByNr(*net, -1), nullptr);

    auto empty = NieuwNetwerk();
    EXPECT_EQ(FindGroeiByNr(*empty, -6), nullptr);
}

TEST(FindByName, BuiltInNamesComeFirstThenLiveEntriesExactly)
{
    auto net = NieuwNetwerk();
    const std::string builtInGedrag = BuiltInGedrag(0)->Naam;
    const std::string builtInGroei = BuiltInGroei(-15)->Naam;
    const std::string builtInPatroon = BuiltInPatroon()->Naam;
    Append(net->GedragLijst, 5, builtInGedrag, false);
    Append(net->GroeiLijst, 5, builtInGroei, false);
    Append(net->PatroonLijst, 5, builtInPatroon, false);
    Append(net->GedragLijst, 6, "Piek", true);
    TGedrag *piek = Append(net->GedragLijst, 7, "Piek", false);
    Append(net->GedragLijst, 8, "Piek", false);
    TGroei *snel = Append(net->GroeiLijst, 9, "Snel", false);
    TPatroon *dag = Append(net->PatroonLijst, 3, "Dag", false);

    EXPECT_EQ(FindGedragByName(*net, builtInGedrag), BuiltInGedrag(0));
    EXPECT_EQ(FindGroeiByName(*net, builtInGroei), BuiltInGroei(-15));
    EXPECT_EQ(FindPatroonByName(*net, builtInPatroon), BuiltInPatroon());

    EXPECT_EQ(FindGedragByName(*net, "Piek"), piek);
    EXPECT_EQ(FindGedragByName(*net, "piek"), nullptr);
    EXPECT_EQ(FindGroeiByName(*net, "Snel"), snel);
    EXPECT_EQ(FindPatroonByName(*net, "Dag"), dag);
    EXPECT_EQ(FindPatroonByName(*net, "Dag "), nullptr);
    for (const char *blank : {"", "   "}) {
        EXPECT_EQ(FindGedragByName(*net, blank), nullptr);
        EXPECT_EQ(FindGroeiByName(*net, blank), nullptr);
        EXPECT_EQ(FindPatroonByName(*net, blank), nullptr);
    }
}

TEST(FindByName, SheetsAndSelections)
{
    auto net = NieuwNetwerk();
    Append(net->SheetLijst, 1, "Blad", true);
    TSheet *blad = Append(net->SheetLijst, 2, "Blad", false);
    TSheet *spaces = Append(net->SheetLijst, 3, "  ", false);
    (void)spaces;
    EXPECT_EQ(FindSheetByName(*net, "Blad"), blad);
    EXPECT_EQ(FindSheetByName(*net, "BLAD"), nullptr);
    EXPECT_EQ(FindSheetByName(*net, "  "), nullptr);

    auto sel = CreateSelectie();
    sel->Naam = "Kabels";
    net->SelectieLijst.push_back(std::move(sel));
    EXPECT_EQ(FindSelectieByName(*net, "Kabels"), net->SelectieLijst[0].get());
    net->SelectieLijst[0]->Deleted = true;
    EXPECT_EQ(FindSelectieByName(*net, "Kabels"), nullptr);
}

TEST(FindTakByName, KindAndModeMustMatch)
{
    auto net = NieuwNetwerk();
    net->SheetLijst.push_back(CreateSheet(net.get()));
    TSheet *blad = net->SheetLijst[0].get();

    auto line = CreateVerbinding(net.get());
    line->Naam = "A";
    AddTakPresentatie(*line, blad);
    net->TakLijst.push_back(std::move(line));
    auto gone = CreateCircuit(net.get());
    gone->Naam = "B"; // no presentation: deleted
    net->TakLijst.push_back(std::move(gone));
    auto live = CreateCircuit(net.get());
    live->Naam = "B";
    AddTakPresentatie(*live, blad);
    net->TakLijst.push_back(std::move(live));

    EXPECT_EQ(FindTakByName(*net, tsVerbinding, "A", smNietVerwijderd), net->TakLijst[0].get());
    EXPECT_EQ(FindTakByName(*net, tsCircuit, "A", smNietVerwijderd), nullptr);
    EXPECT_EQ(FindTakByName(*net, tsCircuit, "B", smNietVerwijderd), net->TakLijst[2].get());
    EXPECT_EQ(FindTakByName(*net, tsCircuit, "B", smAlles), net->TakLijst[1].get());
    EXPECT_EQ(FindTakByName(*net, tsCircuit, " ", smAlles), nullptr);
}

TEST(FindLegendaCel, FirstCellAtRowAndColumn)
{
    auto legenda = CreateLegenda(nullptr);
    for (auto [rij, kolom] : {std::pair{1, 2}, {2, 1}, {1, 2}}) {
        TLegendaCel *cel = AddLegendaCel(*legenda);
        cel->Rij = static_cast<std::int16_t>(rij);
        cel->Kolom = static_cast<std::int16_t>(kolom);
    }
    EXPECT_EQ(FindLegendaCel(*legenda, 1, 2), legenda->Cellen[0].get());
    EXPECT_EQ(FindLegendaCel(*legenda, 2, 1), legenda->Cellen[1].get());
    EXPECT_EQ(FindLegendaCel(*legenda, 2, 2), nullptr);
}

TEST(GetSingleSelectedTak, CountsSelectedBranchesVisibleOnTheSheet)
{
    auto net = NieuwNetwerk();
    net->SheetLijst.push_back(CreateSheet(net.get()));
    net->SheetLijst.push_back(CreateSheet(net.get()));
    TSheet *blad1 = net->SheetLijst[0].get();
    TSheet *blad2 = net->SheetLijst[1].get();
    auto add = [&](TSheet *sheet, bool selected, bool visible) {
        auto c = CreateCircuit(net.get());
        AddTakPresentatie(*c, sheet)->Visible = visible;
        c->Selected = selected;
        net->TakLijst.push_back(std::move(c));
        return net->TakLijst.back().get();
    };
    add(blad1, false, true);
    add(blad1, true, false);
    add(blad2, true, true);

    TTak *out = net->TakLijst[0].get();
    EXPECT_FALSE(GetSingleSelectedTak(*net, blad1, out));
    EXPECT_EQ(out, net->TakLijst[0].get()); // left as it was

    TTak *first = add(blad1, true, true);
    out = nullptr;
    EXPECT_TRUE(GetSingleSelectedTak(*net, blad1, out));
    EXPECT_EQ(out, first);

    add(blad1, true, true);
    out = nullptr;
    EXPECT_FALSE(GetSingleSelectedTak(*net, blad1, out));
    EXPECT_EQ(out, first);
}

} // namespace
} // namespace kelvo
