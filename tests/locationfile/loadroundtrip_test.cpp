// Saving, reading and saving again: the same bytes and the same location.

#include "base/localesettings.h"
#include "largelocation.h"
#include "load_testutil.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/deleted.h"
#include "model/nieuw.h"
#include "model/objref.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// A location with every kind of object and every section

void FillCableType(TKabeltype &k, bool threeCore)
{
    // The flag picks the name, the construction, the conductor area and the outer diameter; the
    // other values are shared. Many are fractions, as whole numbers would not show a wrong decimal
    // separator.
    k.Naam = threeCore ? "Proef 3x150 Al" : "Proef 1x400 Cu";
    k.Unom = 10000;
    SetScreenedXlpeConstruction(k, threeCore);
    k.ArmConfig = acSeparate;
    k.ArmType = atWire;
    k.ArmLay = alShortLay;
    k.ServMat = pcPVC;
    k.A_cond = threeCore ? 150 : 400;
    k.d_cond = 14.25;
    k.Eigen_Rdc = 0.125;
    k.Eigen_ks = 1;
    k.Eigen_kp = 0.375;
    k.t_1 = 3.4;
    k.delta_1 = 0.001;
    k.A_she = 25;
    k.D_she_ext = 30.5;
    k.t_she = 0.25;
    k.D_arm_int = 40;
    k.D_arm_ext = 44.5;
    k.d_wire = 2.5;
    k.n_wireOrTape = 42;
    k.D_ext = threeCore ? 60 : 45.5;
    k.WireType = 2;
}

// Hands the new circuit to the location and returns a reference to it. The list owns the circuit
// through a pointer, so the reference stays good when later circuits make the list grow.
TCircuit &AddCircuit(TNetwerk &net, const std::string &naam, double x, double depth)
{
    auto c = CreateCircuit(&net);
    c->Naam = naam;
    c->Xpos[0] = x;
    c->Depth[0] = depth;
    c->ThetaCondMax = 90;
    c->ConfigAir = caNone;
    c->Bonding = bBothEnds;
    c->PhaseSequence = psLeft;
    c->Stroom = 312.5;
    c->MinorSectiesLengte[2] = 500;
    c->T4_opdrukken = 0.25;
    c->bWarmteBronWarmte = false;
    // Taken before the move, which leaves c empty.
    TCircuit &ref = *c;
    net.TakLijst.push_back(std::move(c));
    return ref;
}

// Builds the location in the order its pointers need: sheets before the presentations on them, and
// circuits, texts and duct banks before the selection that refers to them. The order within the
// lists matters too, as the code below and the tests look objects up by index.
std::unique_ptr<TNetwerk> MakeRichLocation()
{
    auto net = NieuwNetwerk();
    TNetwerkEigenschappen &e = *net->Eigenschappen;
    e.Klant = "Netbeheer";
    e.Plaats = "Arnhem";
    e.Omschrijving = "Kruising met de spoorlijn";
    e.Datum = 45321.5;
    e.OnzichtbareKenmerken = {"ID"};
    e.Historie = {"45000\tjan\tAangemaakt", ""};
    e.HistorieAltijd = true;
    e.Gebruikers = {"jan", "piet"};
    // Lines that look like the file's own syntax: an empty one, one that starts with a bracket as
    // section headings do, and one with the star of a comment line. They must come back as plain
    // text.
    net->Commentaar = {"Eerste regel", "", "[tussen haken] regel", "* sterretje"};
    net->Hyperlinks = {"https://example.invalid/a"};
    // The comma is part of a text here, so it must stay a comma whichever decimal separator is in
    // force.
    net->Variabelen = {"Factor=0,75"};
    for (std::int32_t h = 0; h <= 167; ++h) {
        // Steps of an eighth, from 0 up to 2.875 for the last hour of a day, are exact in binary
        // and short in decimals, so they can be compared without a tolerance.
        net->Weekcyclus[h] = (h % 24) / 8.0;
    }

    for (int i = 1; i <= 3; ++i) {
        auto s = CreateSheet(net.get());
        s->Naam = "Blad " + std::to_string(i);
        // Sheet 2 gets a colour with the top bit set, so all 32 bits have to survive and not just
        // the 24 of a plain colour.
        s->Kleur = i == 2 ? static_cast<TColor>(0xFF00000Fu) : 0x00FFFFFF;
        s->GrofRasterBreedte = 20;
        s->GrofRasterHoogte = 20;
        if (i == 1) {
            s->Commentaar = {"Blad met commentaar", "tweede regel"};
        }
        net->SheetLijst.push_back(std::move(s));
    }
    // Plain pointers to sheets that the list owns; they stay good as long as the location does.
    // Sheet 3 gets no presentation at all.
    TSheet *blad1 = net->SheetLijst[0].get();
    TSheet *blad2 = net->SheetLijst[1].get();

    TOmgeving &o = *net->Omgeving;
    o.Lay = lBurriedPartialDrying;
    o.RhoDry = 2.75;
    o.Warmtediffusiviteit = 6.5e-7;
    o.Lagen = {{500, 1.25}, {1500, 0.875}};

    // Cable circuits, one in a duct, on one or two sheets.
    for (int i = 0; i < 4; ++i) {
        // X runs through -1500, -500, 500 and 1500. Circuits 1 and 3 become three-core, circuits 2
        // and 4 single cores lying flat.
        TCircuit &c = AddCircuit(*net, "Circuit " + std::to_string(i + 1), -1500 + 1000 * i, 1000);
        FillCableType(*c.Kabeltype, i % 2 == 0);
        c.CableConfig = i % 2 == 0 ? cThreeCore : cSingleFlat;
        // This value lasts only for the flat circuits 2 and 4; the loop after the last circuit
        // replaces it for the others.
        c.Distance = 125;
        c.Bijzonderheden = {"ID=" + std::to_string(100 + i), "!Eigenaar=Net"};
        auto *p = AddTakPresentatie(c, blad1);
        p->Kleur = 0x0000FF;
        p->TekstStijl = 3;
        p->StringsX = 20;
        p->StringsY = -20;
        p->NotitieX = 40;
        // Only circuit 2 is on two sheets, with a typeface of its own on the second, so that
        // mixing up the presentations of one circuit shows.
        if (i == 1) {
            AddTakPresentatie(c, blad2)->Lettertype = "Courier New";
        }
    }
    // This is circuit 4, a flat one with cables of 45.5 across: they fit the duct's inner 100, and
    // a distance of 125 keeps ducts of 110 outside from touching.
    TCircuit &inDuct = *static_cast<TCircuit *>(net->TakLijst[3].get());
    inDuct.Buis.CableInDuct = true;
    inDuct.Buis.DuctMat = dmPE;
    inDuct.Buis.DductInt = 100;
    inDuct.Buis.DductExt = 110;
    inDuct.Distance = 125;
    // The note has line breaks and an empty third line, while the file keeps it in one record;
    // RichLocationHoldsWhatItShould checks how that is written.
    inDuct.Notitie = "Eerste regel\r\nTweede regel\r\n\r\nVierde regel";

    // A heat source, a measuring point and a circuit kept live without presentations.
    TCircuit &bron = AddCircuit(*net, "Warmtebron", 2500, 1500);
    bron.Kabeltype->Naam = "Warmtebron";
    bron.Kabeltype->D_ext = 200;
    bron.bWarmteBronWarmte = true;
    bron.WarmteBronWarmte = 35;
    bron.CableConfig = cThreeCore;
    AddTakPresentatie(bron, blad1);
    TCircuit &meetpunt = AddCircuit(*net, "Meetpunt", 0, 600);
    meetpunt.Kabeltype->D_ext = 10;
    // The flag is on as for the heat source above, but the heat itself stays as CreateCircuit left
    // it.
    meetpunt.bWarmteBronWarmte = true;
    meetpunt.CableConfig = cThreeCore;
    AddTakPresentatie(meetpunt, blad2);
    TCircuit &onzichtbaar = AddCircuit(*net, "Zonder presentatie", 4000, 2000);
    FillCableType(*onzichtbaar.Kabeltype, true);
    onzichtbaar.CableConfig = cThreeCore;
    // This circuit is the seventh in the list, so index 6, where RichLocationHoldsWhatItShould
    // expects it not to be deleted.
    onzichtbaar.ForceUndeleted = true;
    // Circuits that do not lie flat have their cables one outer diameter apart.
    for (auto &tak : net->TakLijst) {
        auto &c = static_cast<TCircuit &>(*tak);
        // Reading derives this distance anew, so any other value would come back changed and fail
        // the comparison. The three-core cable circuits get 60, the heat source 200 and the
        // measuring point 10. The loop has to run after the diameters are set.
        if (c.CableConfig != cSingleFlat) {
            c.Distance = c.Kabeltype->D_ext;
        }
    }

    // Load data.
    auto g = CreateGedrag(net.get());
    g->Naam = "Half";
    g->ConstP = 50;
    g->ConstQ = 25;
    net->GedragLijst.push_back(std::move(g));
    auto groei = CreateGroei(net.get());
    groei->Naam = "Lineair";
    groei->GroeiSoort = bgLineair;
    // Filled from index 1; index 0 keeps the value it was created with. The scaling runs from
    // 1.125 to 4.75.
    for (int i = 1; i <= 30; ++i) {
        groei->Groei[i] = 1.5;
        groei->Schaling[i] = 1 + i / 8.0;
    }
    net->GroeiLijst.push_back(std::move(groei));
    auto patroon = CreatePatroon(net.get());
    patroon->Naam = "Jaarprofiel";
    patroon->PatroonType->Naam = "Eigen";
    // Without its sign this number is the count of values filled in below.
    patroon->PatroonType->Soort = -3456;
    for (int i = 1; i <= 3456; ++i) {
        // Quarters from 0 to 24 that start again after 97 values, so values shifted by one place
        // show up. The last one is 3456 % 97 = 61, divided by 4, thus 15.25.
        patroon->PatroonType->f[i] = (i % 97) / 4.0;
    }
    net->PatroonLijst.push_back(std::move(patroon));

    // Texts, one of them on two sheets.
    for (int i = 1; i <= 60; ++i) {
        // The selection at the end takes all 60 of these texts, so their number cannot be lowered
        // without changing that loop.
        auto t = CreateTekst(net.get());
        t->Tekst = {"Tekst " + std::to_string(i), "tweede regel"};
        auto *p = AddTekstPresentatie(*t, blad1, 20 * i, -40);
        p->TekstGrootte = 12;
        p->TekstOpDeKop = i == 3;
        if (i == 2) {
            AddTekstPresentatie(*t, blad2, 40, 60);
        }
        net->TekstLijst.push_back(std::move(t));
    }

    // Duct banks with two presentations.
    for (int i = 1; i <= 2; ++i) {
        auto b = CreateBuisbank(net.get());
        b->Naam = "Buisbank " + std::to_string(i);
        b->X = 1000 * i;
        b->Y = 1200;
        b->Breedte = 800;
        b->Hoogte = 600;
        b->Rho = 1.125;
        b->Bijzonderheden = {"Beton=C20"};
        // Both presentations of a bank get the same values, so what tells them apart is their
        // sheet.
        for (TSheet *s : {blad1, blad2}) {
            auto *p = AddBuisbankPresentatie(*b, s);
            p->Opvulling = true;
            p->Opvulkleur = 0xC0C0C0;
            p->NaamY = -280;
            p->TekstStijl = 1;
        }
        net->BuisbankLijst.push_back(std::move(b));
    }

    // A legend with merged cells and cell texts.
    auto l = CreateLegenda(net.get());
    l->Rijen = 3;
    l->Kolommen = 2;
    l->Samenvoegingen = {"1,1,1,2"};
    // The legend has 3 rows and 2 columns, but cells are added for column 1 only, so the number of
    // cells differs from rows times columns.
    for (int r = 1; r <= 3; ++r) {
        TLegendaCel *cel = AddLegendaCel(*l);
        cel->Rij = static_cast<std::int16_t>(r);
        cel->Kolom = 1;
        cel->TekstGrootte = 9;
        cel->Tekst = {"Cel " + std::to_string(r), "regel twee"};
    }
    AddLegendaPresentatie(*l, blad1, 100, 100, 400, 260)->Dikte = 2;
    net->LegendaLijst.push_back(std::move(l));

    // A selection of 65 objects and an empty one.
    auto sel = CreateSelectie();
    sel->Naam = "Groot";
    // The 60 texts, 4 circuits and one duct bank make the 65 objects a later test counts. The
    // selection holds plain pointers, so these objects must stay in the location's lists as long
    // as it refers to them.
    for (int i = 0; i < 60; ++i) {
        sel->ZelmarObjecten.push_back(net->TekstLijst[i].get());
    }
    for (int i = 0; i < 4; ++i) {
        sel->ZelmarObjecten.push_back(net->TakLijst[i].get());
    }
    sel->ZelmarObjecten.push_back(net->BuisbankLijst[1].get());
    net->SelectieLijst.push_back(std::move(sel));
    auto leeg = CreateSelectie();
    leeg->Naam = "Leeg";
    net->SelectieLijst.push_back(std::move(leeg));
    return net;
}

// ---------------------------------------------------------------------------------------------
// Comparing two locations field by field

#define EXPECT_FIELD(a, b, f) EXPECT_EQ((a).f, (b).f) << #f

// The sheet's number stands in for the pointer, which differs between two locations. A
// presentation without a sheet gives -1, so two of those count as equal.
std::int32_t SheetNr(const TZelmarObjectPresentatie &p)
{
    return p.Sheet ? p.Sheet->Nr : -1;
}

void ExpectSamePresentaties(const TZelmarObject &a, const TZelmarObject &b)
{
    // A fatal assertion ends only the function it is in: it keeps the loop from indexing past the
    // shorter list, and the caller goes on with the next object.
    ASSERT_EQ(a.Presentaties.size(), b.Presentaties.size());
    for (std::size_t i = 0; i < a.Presentaties.size(); ++i) {
        const auto &p = *a.Presentaties[i];
        const auto &q = *b.Presentaties[i];
        EXPECT_EQ(SheetNr(p), SheetNr(q));
        for (auto f : {&TZelmarObjectPresentatie::Kleur, &TZelmarObjectPresentatie::TekstKleur}) {
            EXPECT_EQ(p.*f, q.*f);
        }
        EXPECT_FIELD(p, q, Deleted);
        EXPECT_FIELD(p, q, Dikte);
        EXPECT_FIELD(p, q, Stijl);
        EXPECT_FIELD(p, q, Grootte);
        EXPECT_FIELD(p, q, GeenTekst);
        EXPECT_FIELD(p, q, TekstGrootte);
        EXPECT_FIELD(p, q, Lettertype);
        EXPECT_FIELD(p, q, TekstStijl);
        EXPECT_FIELD(p, q, TekstOpDeKop);
        // The class of p picks the branch. The cast of q is to a reference, so a presentation of
        // another class throws std::bad_cast and fails the test instead of being passed over.
        if (auto *t = dynamic_cast<const TTakPresentatie *>(&p)) {
            const auto &u = dynamic_cast<const TTakPresentatie &>(q);
            EXPECT_EQ(std::tie(t->StringsX, t->StringsY, t->StoringStringsX, t->StoringStringsY,
                               t->NotitieX, t->NotitieY),
                      std::tie(u.StringsX, u.StringsY, u.StoringStringsX, u.StoringStringsY,
                               u.NotitieX, u.NotitieY));
        } else if (auto *t = dynamic_cast<const TTekstPresentatie *>(&p)) {
            const auto &u = dynamic_cast<const TTekstPresentatie &>(q);
            EXPECT_EQ(std::tie(t->X, t->Y), std::tie(u.X, u.Y));
        } else if (auto *t = dynamic_cast<const TBuisbankPresentatie *>(&p)) {
            const auto &u = dynamic_cast<const TBuisbankPresentatie &>(q);
            EXPECT_EQ(
                std::tie(t->Opvulling, t->Opvulkleur, t->NaamX, t->NaamY, t->StringsX, t->StringsY),
                std::tie(u.Opvulling, u.Opvulkleur, u.NaamX, u.NaamY, u.StringsX, u.StringsY));
        } else if (auto *t = dynamic_cast<const TLegendaPresentatie *>(&p)) {
            const auto &u = dynamic_cast<const TLegendaPresentatie &>(q);
            EXPECT_EQ(std::tie(t->X1, t->Y1, t->X2, t->Y2), std::tie(u.X1, u.Y1, u.X2, u.Y2));
        } else {
            // A presentation class added later ends up here until it gets a branch of its own, so
            // its fields cannot stay uncompared unnoticed.
            ADD_FAILURE() << "unknown presentation class";
        }
    }
}

void ExpectSameKabeltype(const TKabeltype &a, const TKabeltype &b)
{
    EXPECT_FIELD(a, b, Naam);
    EXPECT_FIELD(a, b, Unom);
    EXPECT_FIELD(a, b, n_cond);
    // A failure of tied fields shows their values in order but not their names, so both sides must
    // list the same fields in the same order.
    EXPECT_EQ(std::tie(a.CondConfig, a.CondType, a.CondMat, a.InsMat, a.ScreenMat, a.SheMat,
                       a.SheConfig, a.BedMat, a.ArmMat, a.ArmConfig, a.ArmType, a.ArmLay, a.ServMat,
                       a.OilDuct, a.PipeMat),
              std::tie(b.CondConfig, b.CondType, b.CondMat, b.InsMat, b.ScreenMat, b.SheMat,
                       b.SheConfig, b.BedMat, b.ArmMat, b.ArmConfig, b.ArmType, b.ArmLay, b.ServMat,
                       b.OilDuct, b.PipeMat));
    EXPECT_FIELD(a, b, A_cond);
    // A braced list of member pointers needs members of one type; a field of another type has to
    // be compared on its own. Equality is exact, so each number must come through its text form
    // unchanged.
    for (auto f : {&TKabeltype::d_cond,     &TKabeltype::d_int_cond, &TKabeltype::d_cond_ma,
                   &TKabeltype::d_cond_mi,  &TKabeltype::Eigen_Rdc,  &TKabeltype::Eigen_ks,
                   &TKabeltype::Eigen_kp,   &TKabeltype::t_1,        &TKabeltype::delta_1,
                   &TKabeltype::A_she,      &TKabeltype::D_she_ext,  &TKabeltype::D_oc,
                   &TKabeltype::D_ot,       &TKabeltype::d_she_ma,   &TKabeltype::d_she_mi,
                   &TKabeltype::t_she,      &TKabeltype::t_2,        &TKabeltype::D_arm_int,
                   &TKabeltype::D_arm_ext,  &TKabeltype::d_arm_ma,   &TKabeltype::d_arm_mi,
                   &TKabeltype::d_wire,     &TKabeltype::A_tape,     &TKabeltype::D_pipe_int,
                   &TKabeltype::D_pipe_ext, &TKabeltype::D_ext,      &TKabeltype::Doga}) {
        EXPECT_EQ(a.*f, b.*f);
    }
    EXPECT_FIELD(a, b, n_wireOrTape);
    EXPECT_FIELD(a, b, WireType);
}

// Compares the location part by part, down to the fields of its objects. A new field has to be
// added here by hand: if it is neither saved nor listed, the two files still match and its loss
// goes unseen. FileNaam is left out, as it depends on where the location was read from.
void ExpectSameLocation(const TNetwerk &a, const TNetwerk &b)
{
    const auto &e = *a.Eigenschappen;
    const auto &f = *b.Eigenschappen;
    EXPECT_EQ(std::tie(e.Klant, e.Plaats, e.Regio, e.Land, e.Project, e.Omschrijving, e.Versie,
                       e.Status, e.Door, e.Datum, e.OnzichtbareKenmerken, e.Historie,
                       e.HistorieVragen, e.HistorieAltijd, e.Gebruikers),
              std::tie(f.Klant, f.Plaats, f.Regio, f.Land, f.Project, f.Omschrijving, f.Versie,
                       f.Status, f.Door, f.Datum, f.OnzichtbareKenmerken, f.Historie,
                       f.HistorieVragen, f.HistorieAltijd, f.Gebruikers));
    EXPECT_FIELD(a, b, Commentaar);
    EXPECT_FIELD(a, b, Hyperlinks);
    EXPECT_FIELD(a, b, Variabelen);
    EXPECT_FIELD(a, b, Weekcyclus);

    // Unequal sizes end the whole comparison here, since the loop uses one index for both lists.
    ASSERT_EQ(a.SheetLijst.size(), b.SheetLijst.size());
    for (std::size_t i = 0; i < a.SheetLijst.size(); ++i) {
        const TSheet &s = *a.SheetLijst[i];
        const TSheet &t = *b.SheetLijst[i];
        EXPECT_EQ(std::tie(s.Nr, s.Naam, s.Kleur, s.GrofRasterBreedte, s.GrofRasterHoogte,
                           s.Commentaar, s.Deleted),
                  std::tie(t.Nr, t.Naam, t.Kleur, t.GrofRasterBreedte, t.GrofRasterHoogte,
                           t.Commentaar, t.Deleted));
    }

    const TOmgeving &o = *a.Omgeving;
    const TOmgeving &p = *b.Omgeving;
    EXPECT_EQ(std::tie(o.Lay, o.ThetaAmb_Bovengronds, o.ThetaAmb_Ondergronds, o.ThetaX_Gedeeltelijk,
                       o.ThetaX_Voorkomen, o.RhoGround, o.RhoDry, o.RhoWet, o.GelijkbelasteCircuits,
                       o.freq, o.Warmtediffusiviteit, o.HSol),
              std::tie(p.Lay, p.ThetaAmb_Bovengronds, p.ThetaAmb_Ondergronds, p.ThetaX_Gedeeltelijk,
                       p.ThetaX_Voorkomen, p.RhoGround, p.RhoDry, p.RhoWet, p.GelijkbelasteCircuits,
                       p.freq, p.Warmtediffusiviteit, p.HSol));
    EXPECT_EQ(std::tie(o.Geul.CableInTrough, o.Geul.TroughFilling, o.Geul.RhoFilling,
                       o.Geul.Perimeter, o.Buisbank.Aanwezig, o.Buisbank.Y, o.Buisbank.Width,
                       o.Buisbank.Height, o.Buisbank.Rho),
              std::tie(p.Geul.CableInTrough, p.Geul.TroughFilling, p.Geul.RhoFilling,
                       p.Geul.Perimeter, p.Buisbank.Aanwezig, p.Buisbank.Y, p.Buisbank.Width,
                       p.Buisbank.Height, p.Buisbank.Rho));
    ASSERT_EQ(o.Lagen.size(), p.Lagen.size());
    for (std::size_t i = 0; i < o.Lagen.size(); ++i) {
        EXPECT_EQ(std::tie(o.Lagen[i].Dikte, o.Lagen[i].Rho),
                  std::tie(p.Lagen[i].Dikte, p.Lagen[i].Rho));
    }

    ASSERT_EQ(a.TakLijst.size(), b.TakLijst.size());
    for (std::size_t i = 0; i < a.TakLijst.size(); ++i) {
        const auto &c = dynamic_cast<const TCircuit &>(*a.TakLijst[i]);
        const auto &d = dynamic_cast<const TCircuit &>(*b.TakLijst[i]);
        // Puts the circuit's name with the failures below, including those from the two helpers,
        // which do not mention it themselves.
        SCOPED_TRACE(c.Naam);
        EXPECT_EQ(std::tie(c.Nr, c.Naam, c.Bijzonderheden, c.Notitie, c.ForceUndeleted),
                  std::tie(d.Nr, d.Naam, d.Bijzonderheden, d.Notitie, d.ForceUndeleted));
        EXPECT_EQ(IsTakDeleted(c), IsTakDeleted(d));
        EXPECT_EQ(std::tie(c.Xpos[0], c.Depth[0], c.ThetaCondMax, c.CableConfig, c.ConfigAir,
                           c.Bonding, c.PhaseSequence, c.Distance, c.MinorSectiesLengte),
                  std::tie(d.Xpos[0], d.Depth[0], d.ThetaCondMax, d.CableConfig, d.ConfigAir,
                           d.Bonding, d.PhaseSequence, d.Distance, d.MinorSectiesLengte));
        EXPECT_EQ(std::tie(c.NhorizontalAir, c.ShorizontalAir, c.NverticalAir, c.SverticalAir,
                           c.Buis.CableInDuct, c.Buis.CablesInOneDuct, c.Buis.DuctMat,
                           c.Buis.DductInt, c.Buis.DductExt),
                  std::tie(d.NhorizontalAir, d.ShorizontalAir, d.NverticalAir, d.SverticalAir,
                           d.Buis.CableInDuct, d.Buis.CablesInOneDuct, d.Buis.DuctMat,
                           d.Buis.DductInt, d.Buis.DductExt));
        EXPECT_EQ(std::tie(c.Stroom, c.CurrentLock, c.T4_opdrukken, c.bWarmteBronWarmte,
                           c.WarmteBronWarmte, c.WarmteBronTemp),
                  std::tie(d.Stroom, d.CurrentLock, d.T4_opdrukken, d.bWarmteBronWarmte,
                           d.WarmteBronWarmte, d.WarmteBronTemp));
        ExpectSameKabeltype(*c.Kabeltype, *d.Kabeltype);
        ExpectSamePresentaties(c, d);
    }

    ASSERT_EQ(a.TekstLijst.size(), b.TekstLijst.size());
    for (std::size_t i = 0; i < a.TekstLijst.size(); ++i) {
        EXPECT_EQ(std::tie(a.TekstLijst[i]->Nr, a.TekstLijst[i]->Tekst),
                  std::tie(b.TekstLijst[i]->Nr, b.TekstLijst[i]->Tekst));
        ExpectSamePresentaties(*a.TekstLijst[i], *b.TekstLijst[i]);
    }
    ASSERT_EQ(a.BuisbankLijst.size(), b.BuisbankLijst.size());
    for (std::size_t i = 0; i < a.BuisbankLijst.size(); ++i) {
        const TBuisbank &x = *a.BuisbankLijst[i];
        const TBuisbank &y = *b.BuisbankLijst[i];
        EXPECT_EQ(std::tie(x.Nr, x.Naam, x.X, x.Y, x.Breedte, x.Hoogte, x.Rho, x.Bijzonderheden),
                  std::tie(y.Nr, y.Naam, y.X, y.Y, y.Breedte, y.Hoogte, y.Rho, y.Bijzonderheden));
        ExpectSamePresentaties(x, y);
    }
    ASSERT_EQ(a.LegendaLijst.size(), b.LegendaLijst.size());
    for (std::size_t i = 0; i < a.LegendaLijst.size(); ++i) {
        const TLegenda &x = *a.LegendaLijst[i];
        const TLegenda &y = *b.LegendaLijst[i];
        EXPECT_EQ(std::tie(x.Nr, x.Rijen, x.Kolommen, x.Samenvoegingen),
                  std::tie(y.Nr, y.Rijen, y.Kolommen, y.Samenvoegingen));
        ASSERT_EQ(x.Cellen.size(), y.Cellen.size());
        for (std::size_t k = 0; k < x.Cellen.size(); ++k) {
            const TLegendaCel &m = *x.Cellen[k];
            const TLegendaCel &n = *y.Cellen[k];
            // A cell's picture is not compared, only its place, text size and text.
            EXPECT_EQ(std::tie(m.Rij, m.Kolom, m.TekstGrootte, m.Tekst),
                      std::tie(n.Rij, n.Kolom, n.TekstGrootte, n.Tekst));
        }
        ExpectSamePresentaties(x, y);
    }

    // The assertion returns from the lambda only, so a list of the wrong length does not stop the
    // comparison of the lists after it. The lambda must go on returning nothing, as a fatal
    // assertion can only be used in a void function.
    const auto sameList = [](const auto &p, const auto &q, auto compare) {
        ASSERT_EQ(p.size(), q.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            compare(*p[i], *q[i]);
        }
    };
    sameList(a.GedragLijst, b.GedragLijst, [](const TGedrag &x, const TGedrag &y) {
        EXPECT_EQ(std::tie(x.Nr, x.Naam, x.ConstP, x.ConstQ),
                  std::tie(y.Nr, y.Naam, y.ConstP, y.ConstQ));
    });
    sameList(a.GroeiLijst, b.GroeiLijst, [](const TGroei &x, const TGroei &y) {
        EXPECT_EQ(std::tie(x.Nr, x.Naam, x.Schaling, x.Groei, x.GroeiSoort),
                  std::tie(y.Nr, y.Naam, y.Schaling, y.Groei, y.GroeiSoort));
    });
    sameList(a.PatroonLijst, b.PatroonLijst, [](const TPatroon &x, const TPatroon &y) {
        EXPECT_EQ(std::tie(x.Nr, x.Naam, x.PatroonType->Soort, x.PatroonType->f),
                  std::tie(y.Nr, y.Naam, y.PatroonType->Soort, y.PatroonType->f));
    });
    sameList(a.SelectieLijst, b.SelectieLijst, [](const TSelectie &x, const TSelectie &y) {
        EXPECT_EQ(x.Naam, y.Naam);
        ASSERT_EQ(x.ZelmarObjecten.size(), y.ZelmarObjecten.size());
        for (std::size_t i = 0; i < x.ZelmarObjecten.size(); ++i) {
            // The pointers belong to two different locations and can never be equal, so the
            // references made from them are compared. The order within the selection counts as
            // well.
            EXPECT_EQ(ObjectRef(x.ZelmarObjecten[i]), ObjectRef(y.ZelmarObjecten[i]));
        }
    });
}

// Writes, reads and writes again; the two files must be the same and the location read must
// equal the one written.
void ExpectRoundTrip(const TNetwerk &net, char writeSeparator, char readSeparator)
{
    std::string first;
    {
        // The block ends the setting for writing before the one for reading begins.
        ScopedLocaleSettings locale(WithDecimalSeparator(writeSeparator));
        WriteNetwerkK24(net, first);
    }
    // Stays in force to the end of the function; the second write puts its own setting inside it
    // for as long as it needs.
    ScopedLocaleSettings locale(WithDecimalSeparator(readSeparator));
    const auto l = loadtest::LoadText(first);
    ASSERT_EQ(l.result, lnGelezen) << l.AllMessages();
    ExpectSameLocation(net, *l.net);

    std::string second;
    {
        // Both writes run with the same separator, so a difference between the files comes from
        // the reading and not from the setting.
        ScopedLocaleSettings back(WithDecimalSeparator(writeSeparator));
        WriteNetwerkK24(*l.net, second);
    }
    EXPECT_EQ(first.size(), second.size());
    // Comparing to a truth value keeps a failure from printing both files whole; the sizes
    // compared above give a first hint instead.
    EXPECT_TRUE(first == second) << "the file written again differs";
    // With the variable set, two files that differ are kept so that they can be compared by hand.
    // The folder must exist beforehand, as std::ofstream does not make it and a failure to open is
    // not told.
    if (first != second && std::getenv("KELVO_DUMP_ROUNDTRIP") != nullptr) {
        std::ofstream("/tmp/hl/first.kln", std::ios::binary) << first;
        std::ofstream("/tmp/hl/second.kln", std::ios::binary) << second;
    }
}

TEST(RoundTrip, RichLocationWithBothDecimalSeparators)
{
    const auto net = MakeRichLocation();
    // The first two pairs read with the other separator than the one used for writing, once in
    // each direction; the third has the comma at both ends.
    for (const auto &[write, read] :
         {std::pair{',', '.'}, std::pair{'.', ','}, std::pair{',', ','}}) {
        SCOPED_TRACE(std::string("written with ") + write + ", read with " + read);
        ExpectRoundTrip(*net, write, read);
    }
}

TEST(RoundTrip, RichLocationHoldsWhatItShould)
{
    // Checks against fixed values, where the round trip only compares two locations with each
    // other: something left out of MakeRichLocation would pass unnoticed there.
    const auto net = MakeRichLocation();
    std::string text;
    WriteNetwerkK24(*net, text);
    // A line of commentary that starts with a bracket is written with "[[]" in front, which sets
    // it apart from a section heading.
    EXPECT_NE(text.find("[[][tussen haken] regel"), std::string::npos);
    // Each CR LF of the note becomes the one byte 0x14, so the empty third line shows as two in a
    // row. In such a literal \x takes in all hex digits that follow, so a word starting with A to
    // F could not come right after it.
    EXPECT_NE(text.find("#10 Eerste regel\x14Tweede regel\x14\x14Vierde regel"), std::string::npos);
    const auto l = loadtest::LoadText(text);
    ASSERT_EQ(l.result, lnGelezen) << l.AllMessages();
    EXPECT_EQ(l.net->SelectieLijst.at(0)->ZelmarObjecten.size(), 65u);
    EXPECT_FALSE(IsTakDeleted(*l.net->TakLijst.at(6)));
    // The last value, 15.25, shows that the pattern was read to its end.
    EXPECT_EQ(l.net->PatroonLijst.at(0)->PatroonType->f[3456], (3456 % 97) / 4.0);
}

TEST(RoundTrip, LargeLocation)
{
    // The generated location holds deleted presentations and values that reading derives
    // anew (the spacing of cables that do not lie flat); once read, it stays as it is.
    LargeLocationSize size;
    size.circuits = 300;
    std::string text;
    // This first save and read only settles the location. The comparison then starts from what was
    // read, so values derived anew no longer count as differences.
    WriteNetwerkK24(*MakeLargeLocation(size), text);
    const auto l = loadtest::LoadText(text);
    ASSERT_EQ(l.result, lnGelezen) << l.AllMessages();
    ExpectRoundTrip(*l.net, ',', '.');
}

TEST(RoundTrip, ThroughFilesOnDisk)
{
    loadtest::TempFolder folder;
    const auto net = MakeRichLocation();
    const std::string file = folder.File("rijk.kln");
    ASSERT_TRUE(SaveNetwerkK24(*net, file, true));
    const auto l = loadtest::LoadFile(file);
    ASSERT_EQ(l.result, lnGelezen) << l.AllMessages();
    EXPECT_EQ(l.net->FileNaam, file);
    const std::string again = folder.File("opnieuw.kln");
    ASSERT_TRUE(SaveNetwerkK24(*l.net, again, true));
    // The two files have different names, so nothing in their bytes may depend on the name.
    EXPECT_EQ(loadtest::ReadBytes(file), loadtest::ReadBytes(again));
}

// Circuits that only the checks of the calculation refuse are kept as read, with a warning
// line each, and survive a save and a second read.
TEST(RoundTrip, CircuitsOnlyTheCalculationRefusesAreKept)
{
    const std::string fixture = loadtest::Fixture("k24/kept_for_the_calculation_to_refuse.kln");
    // In the order of the file: the number in brackets in a warning is the place in this list,
    // counted from 1.
    const std::vector<std::string> names{"Goed", "Zonder diameter", "Zonder weerstand",
                                         "Te groot voor het blok"};
    // Each line names the value found and the bound it breaks. The top of 1150 belongs to the last
    // circuit after its move to depth 1500, so 350 above it; at the old depth of 1400 it would
    // have been 1050.
    const std::vector<std::string> warnings{
        "Circuit Zonder diameter [2]: Externe diameter van de kabel te klein: 0, moet groter "
        "zijn dan 0; ingelezen zoals opgeslagen, maar zo niet te berekenen.",
        "Circuit Zonder weerstand [3]: Geleideroppervlakte te klein: 0, minimaal 1 (of Eigen "
        "Rdc groter dan 0); ingelezen zoals opgeslagen, maar zo niet te berekenen.",
        "Circuit Te groot voor het blok [4]: Boven te klein: 1150, minimaal 1200; ingelezen "
        "zoals opgeslagen, maar zo niet te berekenen."};
    // The reader moved the circuit that stuck out of the duct bank into it by the least
    // distance; taller than the bank, it finds no place clear of the others there, and the
    // reader says so first; a second read finds it there.
    std::vector<std::string> firstRead{
        "Circuit Te groot voor het blok [4]: verplaatst van (X 400, diepte 1400) naar (X 150, "
        "diepte 1500); overlapt nu met Circuit Goed [1], Circuit Zonder weerstand [3]."};
    // The move is told first, then the three refusals in the order of the circuits.
    firstRead.insert(firstRead.end(), warnings.begin(), warnings.end());
    const auto namesOf = [](const TNetwerk &net) {
        std::vector<std::string> list;
        for (const auto &t : net.TakLijst) {
            list.push_back(t->Naam);
        }
        return list;
    };

    // Without a warning list the warnings are the messages; nothing was left out.
    const auto l = loadtest::LoadFile(fixture);
    EXPECT_EQ(l.result, lnGelezen);
    EXPECT_EQ(l.messages, firstRead);
    EXPECT_EQ(namesOf(*l.net), names);

    auto net = NieuwNetwerk();
    TStringList messages;
    TStringList warned;
    // The same file through the call that takes a list for warnings: the lines go there, the
    // messages stay empty and the result is the same.
    EXPECT_EQ(LoadNetwerk(*net, fixture, messages, warned), lnGelezen);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(warned, firstRead);

    loadtest::TempFolder folder;
    const std::string file = folder.File("bewaard.kln");
    ASSERT_TRUE(SaveNetwerkK24(*net, file, true));
    const auto again = loadtest::LoadFile(file);
    EXPECT_EQ(again.result, lnGelezen);
    // The saved file holds the new place, so the line about the move is gone. The three refusals
    // come back, as their values were saved the way they were read.
    EXPECT_EQ(again.messages, warnings);
    EXPECT_EQ(namesOf(*again.net), names);
}

// A circuit that sticks out of its duct bank is moved into it by the least distance as it is
// read, clear of the circuit already there; the warning says where it went, beside the note the
// move leaves on the circuit.
TEST(RoundTrip, ACircuitMovedIntoTheBankIsTold)
{
    auto net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    EXPECT_EQ(LoadNetwerk(*net, loadtest::Fixture("k24/moved_onto_another_circuit.kln"), messages,
                          warnings),
              lnGelezen);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(warnings, TStringList{"Circuit Uitstekend [2]: verplaatst van (X 400, diepte 1200) "
                                    "naar (X 366, diepte 1200)."});
    ASSERT_EQ(net->TakLijst.size(), 2u);
    const auto &moved = static_cast<const TCircuit &>(*net->TakLijst[1]);
    // The circuit moved 34 in X and not at all in depth, which is why the note speaks of X alone.
    EXPECT_EQ(moved.Xpos[0], 366.0);
    EXPECT_EQ(moved.Notitie, "Aanpassing van X: 400 --> 366");
}

// Every change the checks make while reading is told, the environment's first: a circuit above
// the ground brought to the least depth, a buried trough "Niet gevuld" read as sand-filled; a
// duct of no size and a current beyond every bound are kept as read for the calculation to
// refuse, with the values the file holds.
TEST(RoundTrip, RepairsOfTheReaderAreTold)
{
    auto net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    EXPECT_EQ(
        LoadNetwerk(*net, loadtest::Fixture("k24/repaired_on_reading.kln"), messages, warnings),
        lnGelezen);
    EXPECT_TRUE(messages.empty());
    // The parentheses around the list keep its commas from splitting the arguments of the macro.
    EXPECT_EQ(
        warnings,
        (TStringList{"Omgeving: geulvulling 'Niet gevuld' gelezen als 'Zandgevuld' (een geul in de "
                     "grond is met zand gevuld).",
                     "Circuit Boven de grond [1]: verplaatst van (X 0, diepte -300) naar (X 0, "
                     "diepte 250).",
                     "Circuit Buis zonder maat [2]: Buisbinnendiameter te klein: -2.1475E+9, moet "
                     "groter zijn dan 34; ingelezen zoals opgeslagen, maar zo niet te berekenen.",
                     "Circuit Te veel stroom [3]: Stroom te groot: 1E+308, maximaal 100000000; "
                     "ingelezen zoals opgeslagen, maar zo niet te berekenen."}));
    EXPECT_EQ(net->Omgeving->Geul.TroughFilling, tfSandFilled);
    ASSERT_EQ(net->TakLijst.size(), 3u);
    EXPECT_EQ(static_cast<const TCircuit &>(*net->TakLijst[0]).Depth[0], 250.0);
    // The current keeps the file's value although the warning puts the maximum at 100000000: the
    // reader tells of it but does not cut it down.
    EXPECT_EQ(static_cast<const TCircuit &>(*net->TakLijst[2]).Stroom, 1e308);
}

// A duct of -2147483648 mm in a location with a duct bank, as a fuzzer wrote it (its environment
// line damaged, the bank's sizes read as 0), and the same circuit beside a sound bank: the
// circuit stays where the file put it, kept for the calculation to refuse with the duct's size
// named; no arithmetic of the repair overflows (the sanitizer build aborts on that).
TEST(RoundTrip, ACircuitWithADuctOfNoSizeStaysWhereTheFilePutIt)
{
    const std::string fuzzed =
        loadtest::ReadBytes(loadtest::Fixture("k24/bank_repair_overflow.kln"));
    std::string sound = fuzzed;
    const std::size_t line = sound.find("#1 lBurriedNo");
    ASSERT_NE(line, std::string::npos);
    // Replaces everything up to the '\n', a '\r' before it included. The newline itself stays, so
    // the next record still starts on its own line.
    sound.replace(line, sound.find('\n', line) - line,
                  "#1 lBurriedNoDrying 25 15 30 40 1 2.5 1 1000 50 0 5E-7 1 tfSandFilled 2.5 1 1 "
                  "1200 1000 600 1.2 ");
    // The file names its cable type without the type's record: the library has it.
    const loadtest::ScopedLibraryType type("XLPE 6/10kV 1x240Al/25Cu", 1, 34);
    for (const std::string &text : {fuzzed, sound}) {
        SCOPED_TRACE(&text == &fuzzed ? "fuzzed" : "sound");
        auto net = NieuwNetwerk();
        TStringList messages;
        TStringList warnings;
        // Anything but a file not read will do here, since the damaged line may have its own
        // effect on the result; what counts is the circuit.
        EXPECT_NE(LoadNetwerkFromBytes(*net, text, "buis.kln", messages, warnings), lnNietGelezen);
        ASSERT_EQ(net->TakLijst.size(), 1u);
        const auto &c = static_cast<const TCircuit &>(*net->TakLijst[0]);
        EXPECT_EQ(c.Xpos[0], 1000.0);
        EXPECT_EQ(c.Depth[0], 1000.0);
        // A move leaves a note on the circuit, as ACircuitMovedIntoTheBankIsTold shows, so an
        // empty note confirms that none took place.
        EXPECT_EQ(c.Notitie, "");
        std::string said;
        for (const std::string &w : warnings) {
            said += w + "\n";
        }
        // The duct's -2147483648 appears in the message rounded to five digits. The search stops
        // before the bound, so the test does not depend on that number.
        EXPECT_NE(
            said.find("Circuit Buis zonder maat [2]: Buisbinnendiameter te klein: -2.1475E+9"),
            std::string::npos)
            << said;
        EXPECT_EQ(said.find("verplaatst"), std::string::npos) << said;
    }
}

// A file with many circuits outside a duct bank that has room for one: each is moved into it,
// on all the others. The warnings stop after the first 30 circuits with how many more, and each
// names the first ten it now overlaps with how many more, so that the warnings stay short.
TEST(RoundTrip, ManyMovedCircuitsAreToldInShort)
{
    const std::string fixture =
        loadtest::ReadBytes(loadtest::Fixture("k24/moved_onto_another_circuit.kln"));
    // Takes the records from circuit 2 up to the end marker as a pattern for the copies. If "#1 2
    // " is not found, a search from npos finds nothing either, so the one assertion covers both.
    const std::size_t first = fixture.find("#1 2 ");
    const std::size_t end = fixture.find("[]", first);
    ASSERT_NE(end, std::string::npos);
    // Leaves out the four characters "#1 2", so the rest starts with the blank after the number.
    // For number 57 the loop then writes "#1 57" followed by that rest.
    const std::string records = fixture.substr(first + 4, end - first - 4);
    std::string text = fixture.substr(0, first);
    // The bank shrinks from 800 by 600 to 100 by 100, which brings its side from 400 to 50. A
    // circuit that reaches 34 sideways thus ends at 50 - 34 = 16, where the fixture as it stands
    // gives 400 - 34 = 366.
    const std::string bank = " 1 1200 800 600 1 ";
    ASSERT_NE(text.find(bank), std::string::npos);
    text.replace(text.find(bank), bank.size(), " 1 1200 100 100 1 ");
    // Numbers 2 to 201 make 200 copies, which with the circuit already in the bank gives the 201
    // expected below.
    for (int nr = 2; nr <= 201; ++nr) {
        text += "#1 " + std::to_string(nr) + records;
    }
    text += fixture.substr(end);

    auto net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    ASSERT_EQ(LoadNetwerkFromBytes(*net, text, "veel.kln", messages, warnings), lnGelezen);
    EXPECT_EQ(net->TakLijst.size(), 201u);
    // One line for each of the first 30 moved circuits and a last one for the rest.
    ASSERT_EQ(warnings.size(), 31u);
    // The circuit overlaps the 200 others: ten are named and 190 counted. Circuits 3 to 11 come
    // after it in the file, so the overlaps are worked out once they have been moved too.
    EXPECT_EQ(warnings[0], "Circuit Uitstekend [2]: verplaatst van (X 400, diepte 1200) naar (X "
                           "16, diepte 1200); overlapt nu met Circuit Bestaand [1], Circuit "
                           "Uitstekend [3], Circuit Uitstekend [4], Circuit Uitstekend [5], "
                           "Circuit Uitstekend [6], Circuit Uitstekend [7], Circuit Uitstekend "
                           "[8], Circuit Uitstekend [9], Circuit Uitstekend [10], Circuit "
                           "Uitstekend [11] en nog 190 circuits.");
    // The moved circuits start at number 2, so the thirtieth is number 31. With position 0, rfind
    // matches only at the start of the line.
    EXPECT_EQ(warnings[29].rfind("Circuit Uitstekend [31]: verplaatst van", 0), 0u) << warnings[29];
    // Of the 200 moved circuits 30 were told, which leaves 170.
    EXPECT_EQ(warnings[30], "… en nog 170 circuits die verplaatst of aangepast zijn");
}

} // namespace
} // namespace kelvo
