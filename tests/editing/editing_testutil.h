/*
 * Builds locations in memory for the tests. The Add helpers make an object, fill it with fixed
 * values, give it a shown presentation when a sheet is passed, move it into the matching list of
 * the location and hand back a plain pointer. The location owns the object from then on, so such a
 * pointer is good as long as the list keeps it. MakeRichLocation strings the helpers together in a
 * fixed order, and RichLocationTest finds the objects again by their index, so the order of the
 * calls there and the indexes in SetUp must change together.
 */
#pragma once

// A small but varied location for the tests of the editing library: three sheets, a line, three
// circuits (one a heat source), two texts, a duct bank, a legend, load data and two selections,
// with presentations spread over the sheets.

#include "editing/undo.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kelvo::editingtest {

// The result is read back from the list, because the local pointer is empty once it has been
// moved.
inline TSheet *AddSheet(TNetwerk &n, const std::string &naam)
{
    auto sheet = CreateSheet(&n);
    sheet->Naam = naam;
    sheet->GrofRasterBreedte = 5;
    sheet->GrofRasterHoogte = 5;
    n.SheetLijst.push_back(std::move(sheet));
    return n.SheetLijst.back().get();
}

// Sets both flags whatever a new presentation starts with. The extents tests clear Visible again
// to leave an object out.
inline void MarkPresent(TZelmarObjectPresentatie *p)
{
    p->Present = true;
    p->Visible = true;
}

// The name returns in the cable type and the properties: "K1" gives type "XLPE K1" and "ID=K1", so
// circuits never share a type name unless they share a name. Without a sheet the circuit is in the
// location but on no sheet.
inline TCircuit *AddCircuit(TNetwerk &n, const std::string &naam, double x, double depth,
                            TSheet *sheet)
{
    auto circuit = CreateCircuit(&n);
    circuit->Naam = naam;
    circuit->Kabeltype->Naam = "XLPE " + naam;
    circuit->Kabeltype->n_cond = 3;
    circuit->Kabeltype->D_ext = 100;
    circuit->D_ext_ast = 100;
    circuit->CableConfig = cThreeCore;
    // One three-core cable takes one position, so index 0 is enough.
    circuit->Xpos[0] = x;
    circuit->Depth[0] = depth;
    circuit->Stroom = 400;
    circuit->Bijzonderheden = {"Eigenaar=Net", "ID=" + naam};
    if (sheet != nullptr) {
        MarkPresent(AddTakPresentatie(*circuit, sheet));
    }
    // Taken before the move, which leaves the local pointer empty.
    TCircuit *result = circuit.get();
    n.TakLijst.push_back(std::move(circuit));
    return result;
}

// Lines go into the same list as circuits and so take up an index among them.
inline TVerbinding *AddVerbinding(TNetwerk &n, const std::string &naam, TSheet *sheet)
{
    auto line = CreateVerbinding(&n);
    line->Naam = naam;
    line->Kabeltype->Naam = "Lijn";
    if (sheet != nullptr) {
        MarkPresent(AddTakPresentatie(*line, sheet));
    }
    TVerbinding *result = line.get();
    n.TakLijst.push_back(std::move(line));
    return result;
}

// The position belongs to the presentation, not to the text: without a sheet x and y are not used.
inline TTekst *AddTekst(TNetwerk &n, const std::string &text, std::int32_t x, std::int32_t y,
                        TSheet *sheet)
{
    auto tekst = CreateTekst(&n);
    tekst->Tekst = {text};
    tekst->Strings = {text};
    if (sheet != nullptr) {
        MarkPresent(AddTekstPresentatie(*tekst, sheet, x, y));
    }
    TTekst *result = tekst.get();
    n.TekstLijst.push_back(std::move(tekst));
    return result;
}

// X and Y are the centre: at (0, 2000) the fixed size of 400 by 200 covers (-200, 1900) to (200,
// 2100).
inline TBuisbank *AddBuisbank(TNetwerk &n, const std::string &naam, std::int32_t x, std::int32_t y,
                              TSheet *sheet)
{
    auto buisbank = CreateBuisbank(&n);
    buisbank->Naam = naam;
    buisbank->X = x;
    buisbank->Y = y;
    buisbank->Breedte = 400;
    buisbank->Hoogte = 200;
    buisbank->Rho = 1.0;
    if (sheet != nullptr) {
        MarkPresent(AddBuisbankPresentatie(*buisbank, sheet));
    }
    TBuisbank *result = buisbank.get();
    n.BuisbankLijst.push_back(std::move(buisbank));
    return result;
}

// The corners go to the presentation and may come in either order. Of the 2 by 2 cells just the
// one in row 1, column 1 is made.
inline TLegenda *AddLegenda(TNetwerk &n, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                            std::int32_t y2, TSheet *sheet)
{
    auto legenda = CreateLegenda(&n);
    legenda->Rijen = 2;
    legenda->Kolommen = 2;
    TLegendaCel *cel = AddLegendaCel(*legenda);
    cel->Rij = 1;
    cel->Kolom = 1;
    cel->TekstGrootte = 10;
    cel->Tekst = {"Cel"};
    if (sheet != nullptr) {
        MarkPresent(AddLegendaPresentatie(*legenda, sheet, x1, y1, x2, y2));
    }
    TLegenda *result = legenda.get();
    n.LegendaLijst.push_back(std::move(legenda));
    return result;
}

inline std::unique_ptr<TNetwerk> MakeRichLocation()
{
    auto n = NieuwNetwerk();
    n->Omgeving->Lay = lBurriedNoDrying;
    n->Omgeving->ThetaAmb_Ondergronds = 15;
    n->Omgeving->RhoGround = 1.0;
    n->Commentaar = {"Eerste regel", "Tweede regel"};
    n->Hyperlinks = {"Kaart=https://example.org/kaart"};
    n->Variabelen = {"a=1"};
    n->Eigenschappen->Klant = "Klant";
    TSheet *s1 = AddSheet(*n, "Blad 1");
    TSheet *s2 = AddSheet(*n, "Blad 2");
    // Stays empty: nothing below is presented on the third sheet.
    AddSheet(*n, "Blad 3");
    AddVerbinding(*n, "Lijn 1", s1);
    TCircuit *k1 = AddCircuit(*n, "K1", 0, 1000, s1);
    TCircuit *k2 = AddCircuit(*n, "K2", 500, 1200, s1);
    // A second presentation of the same circuit, so K2 is on two sheets while the list holds it
    // once.
    MarkPresent(AddTakPresentatie(*k2, s2));
    TCircuit *k3 = AddCircuit(*n, "K3", -600, 900, s2);
    k3->Kabeltype->n_cond = 0; // a heat source
    TTekst *x1 = AddTekst(*n, "Tekst 1", 100, -300, s1);
    AddTekst(*n, "Tekst 2", 300, -300, s2);
    AddBuisbank(*n, "Blok", 0, 2000, s1);
    AddLegenda(*n, 1000, 100, 1400, 300, s1);
    for (const char *naam : {"Gedrag"}) {
        auto g = CreateGedrag(n.get());
        g->Naam = naam;
        n->GedragLijst.push_back(std::move(g));
    }
    auto groei = CreateGroei(n.get());
    groei->Naam = "Groei";
    n->GroeiLijst.push_back(std::move(groei));
    auto patroon = CreatePatroon(n.get());
    patroon->Naam = "Profiel";
    patroon->PatroonType->Naam = "Type";
    patroon->PatroonType->Soort = 24;
    n->PatroonLijst.push_back(std::move(patroon));
    auto sel1 = CreateSelectie();
    sel1->Naam = "Alles K";
    // Plain pointers to circuits that TakLijst owns.
    sel1->ZelmarObjecten = {k1, k2, k3};
    n->SelectieLijst.push_back(std::move(sel1));
    auto sel2 = CreateSelectie();
    sel2->Naam = "Tekst";
    sel2->ZelmarObjecten = {x1};
    n->SelectieLijst.push_back(std::move(sel2));
    n->Omgeving->CircuitList = {k1, k2, k3};
    return n;
}

// A test on the location above, its objects at hand by name, with the window's two undo lists
// (emptied after each test).
class RichLocationTest : public ::testing::Test {
protected:
    // The indexes follow the insertion order in MakeRichLocation: branch 0 is the line, 1 to 3 are
    // the circuits. The casts are not checked, so a branch added before these would be taken for
    // the wrong type.
    void SetUp() override
    {
        net = MakeRichLocation();
        s1 = net->SheetLijst[0].get();
        s2 = net->SheetLijst[1].get();
        s3 = net->SheetLijst[2].get();
        line = static_cast<TVerbinding *>(net->TakLijst[0].get());
        k1 = static_cast<TCircuit *>(net->TakLijst[1].get());
        k2 = static_cast<TCircuit *>(net->TakLijst[2].get());
        k3 = static_cast<TCircuit *>(net->TakLijst[3].get());
        x1 = net->TekstLijst[0].get();
        x2 = net->TekstLijst[1].get();
        bb = net->BuisbankLijst[0].get();
        leg = net->LegendaLijst[0].get();
        selK = net->SelectieLijst[0].get();
        selX = net->SelectieLijst[1].get();
    }
    // Runs before the members are destroyed, so the sessions are cleared while the location still
    // exists.
    void TearDown() override
    {
        ClearUndoSessions(undo);
        ClearUndoSessions(redo);
    }

    // Owns what the pointers below refer to; a test that replaces it must fetch them again.
    std::unique_ptr<TNetwerk> net;
    TUndoSessionList undo, redo;
    TSheet *s1{}, *s2{}, *s3{};
    TVerbinding *line{};
    TCircuit *k1{}, *k2{}, *k3{};
    TTekst *x1{}, *x2{};
    TBuisbank *bb{};
    TLegenda *leg{};
    TSelectie *selK{}, *selX{};
};

} // namespace kelvo::editingtest
