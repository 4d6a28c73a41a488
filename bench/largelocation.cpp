/*
 * Derives all contents from loop counters and fixed literals, without random numbers or a clock.
 * MakeLargeLocation fills the location-level data first, then the sheets, because the objects
 * after them are dealt out over the sheets by index. Circuits, texts, duct banks and legends are
 * each moved into a list of the location, while a plain pointer stays behind in a local vector
 * from which the selections pick at the end. FillKabeltype gives each circuit its cable, and
 * PileCircuits changes a location that is already built.
 */
#include "largelocation.h"

#include "model/nieuw.h"

#include <string>

namespace kelvo {

void SetScreenedXlpeConstruction(TKabeltype &k, bool threeCore)
{
    k.n_cond = threeCore ? 3 : 1;
    k.CondConfig = threeCore ? ccSector : ccRound;
    k.CondType = ctCompact;
    k.CondMat = threeCore ? cmAl : cmCu;
    k.InsMat = imXLPEUnfilled;
    k.ScreenMat = scrCuTape;
    k.SheMat = samCopper;
    k.SheConfig = threeCore ? scCommon : scSeparate;
    k.BedMat = imPE;
    k.ArmMat = samSteel;
    k.OilDuct = odNone;
    k.PipeMat = pmNone;
}

namespace {

std::string Num(std::int32_t n)
{
    return std::to_string(n);
}

void FillKabeltype(TKabeltype &k, std::int32_t i)
{
    // The parity of i picks the cable, and every choice below hangs on this one flag, so name,
    // sizes and resistance must change together.
    const bool threeCore = i % 2 == 0;
    k.Naam = threeCore ? "XLPE 3x240 Al 12/20 kV" : "XLPE 1x630 Cu 12/20 kV";
    k.Unom = 20000;
    SetScreenedXlpeConstruction(k, threeCore);
    // The construction set above names steel as armour material; these fields say that there is no
    // armour.
    k.ArmConfig = acNone;
    k.ArmType = atNone;
    k.ArmLay = alNone;
    k.ServMat = pcPE;
    k.A_cond = threeCore ? 240 : 630;
    k.d_cond = threeCore ? 18.4 : 30.3;
    k.d_int_cond = 0;
    k.Eigen_Rdc = threeCore ? 0.125 : 0.0283;
    k.Eigen_ks = 1;
    k.Eigen_kp = 0.37;
    k.t_1 = 5.5;
    k.delta_1 = 0.001;
    k.A_she = 25 + i % 3 * 10;
    k.D_she_ext = threeCore ? 62.7 : 44.1;
    k.t_she = 0.2;
    k.t_2 = 2.1;
    k.d_wire = 0.85;
    k.n_wireOrTape = 40 + i % 7;
    // Three-core cables have even i, so they run from 71.3 to 72.1 in steps of 0.2; single-core
    // ones run from 48.55 to 48.95.
    k.D_ext = threeCore ? 71.3 + (i % 10) * 0.1 : 48.5 + (i % 10) * 0.05;
    k.WireType = 2;
}

} // namespace

std::unique_ptr<TNetwerk> MakeLargeLocation(const LargeLocationSize &size)
{
    auto net = NieuwNetwerk();

    TNetwerkEigenschappen &e = *net->Eigenschappen;
    e.Klant = "Netbeheer Oost";
    e.Plaats = "Zwolle";
    e.Project = "Verzwaring 150/20 kV";
    e.Omschrijving = "Tracé onder de A28, doorsnede bij de kruising";
    e.Door = "ing. J. de Vries";
    e.Datum = 45321.4375;
    e.HistorieVragen = true;
    for (std::int32_t i = 1; i <= 10; ++i) {
        e.Historie.push_back(Num(45000 + i) + "\tjdv\tWijziging " + Num(i));
    }
    e.Gebruikers = {"jdv", "pk", "ms"};
    for (std::int32_t i = 1; i <= 20; ++i) {
        net->Commentaar.push_back("Regel " + Num(i) + " van het commentaar, met ‘aanhalingen’");
    }
    net->Commentaar.push_back("[let op] kruising met gasleiding");
    net->Hyperlinks = {"https://intranet.example/tracé/a28", "file:///data/tekeningen/a28.pdf"};
    net->Variabelen = {"Belasting=0,85", "Seizoen=zomer"};
    for (std::int32_t h = 0; h <= 167; ++h) {
        // Hours 7 to 22 of each day give 0.4 + 0.6 = 1.0, the others 0.4 + 0.15 = 0.55, over 7 x
        // 24 = 168 values.
        net->Weekcyclus[h] = 0.4 + 0.6 * ((h % 24) >= 7 && (h % 24) <= 22 ? 1.0 : 0.25);
    }

    TOmgeving &o = *net->Omgeving;
    o.Lay = lBurriedNoDrying;
    o.RhoGround = 1.0;
    o.Lagen = {{600.0, 0.9}, {1500.0, 1.2}, {3000.0, 1.5}};

    std::vector<TSheet *> sheets;
    for (std::int32_t s = 1; s <= size.sheets; ++s) {
        auto sheet = CreateSheet(nullptr);
        sheet->Nr = s;
        sheet->Naam = "Doorsnede " + Num(s);
        sheet->Kleur = static_cast<TColor>(0x00F0F0F0 - s);
        sheet->GrofRasterBreedte = 20;
        sheet->GrofRasterHoogte = 20;
        sheet->Commentaar = {"Km " + Num(100 + s) + ",5", "Gemeten op " + Num(s) + "-3-2024"};
        sheets.push_back(sheet.get());
        net->SheetLijst.push_back(std::move(sheet));
    }
    // Deals objects out in turn: with 20 sheets, i = 1 gives the second sheet and i = 20 the
    // first. The remainder needs at least one sheet as soon as there is an object to place.
    auto sheetOf = [&](std::int32_t i) {
        return sheets[static_cast<std::size_t>(i) % sheets.size()];
    };

    std::vector<TZelmarObject *> objects;
    for (std::int32_t i = 1; i <= size.circuits; ++i) {
        auto c = CreateCircuit(nullptr);
        c->Nr = i;
        c->Naam = "Circuit " + Num(i);
        FillKabeltype(*c->Kabeltype, i);
        // Read back from the cable type, so that the configuration and bonding agree with its
        // number of cores.
        const bool threeCore = c->Kabeltype->n_cond == 3;
        c->CableConfig = threeCore ? cThreeCore : cSingleTrefoil;
        c->ConfigAir = caNone;
        c->Bonding = threeCore ? bSinglePoint : bBothEnds;
        c->PhaseSequence = psRight;
        // There are 50 positions across and 7 depths. As 50 and 7 share no factor, a place returns
        // only after 350 circuits: circuit 351 lies where circuit 1 does, at -19200 and 900.
        c->Xpos[0] = -20000.0 + (i % 50) * 800.0;
        c->Depth[0] = 800.0 + (i % 7) * 100.0;
        c->ThetaCondMax = 90;
        c->Distance = threeCore ? 0.0 : 150.0;
        c->Stroom = 250.0 + i % 200;
        c->CurrentLock = i % 5 == 0;
        if (i % 3 == 0) {
            c->Buis.CableInDuct = true;
            c->Buis.DuctMat = dmPE;
            c->Buis.DductInt = 160.0;
            c->Buis.DductExt = 180.0;
        }
        c->Bijzonderheden = {"ID=" + Num(100000 + i), "Eigenaar=Netbeheer Oost",
                             "!Opmerking=aangelegd in " + Num(1980 + i % 40)};
        if (i % 2 == 1) {
            c->Notitie = "Opgegraven bij storing " + Num(i) + "\r\nMof op 120 m\r\nNagemeten";
        }
        TTakPresentatie *p = AddTakPresentatie(*c, sheetOf(i));
        p->Kleur = static_cast<TColor>(0x000000FF + i);
        p->StringsX = 20;
        p->StringsY = -40;
        p->NotitieX = 60;
        p->NotitieY = 20;
        // Every fourth circuit is also shown on the next sheet, and every tenth gets a
        // presentation marked deleted two sheets on, so circuit 20 has three. With a single sheet
        // they all land on that one.
        if (i % 4 == 0) {
            AddTakPresentatie(*c, sheetOf(i + 1))->Kleur = 0x00808080;
        }
        if (i % 10 == 0) {
            AddTakPresentatie(*c, sheetOf(i + 2))->Deleted = true;
        }
        // The pointer must be taken before the move, which empties c; the object itself stays at
        // its address.
        objects.push_back(c.get());
        net->TakLijst.push_back(std::move(c));
    }

    for (std::int32_t i = 1; i <= size.teksten; ++i) {
        auto t = CreateTekst(nullptr);
        t->Nr = i;
        t->Tekst = {"Tekst " + Num(i), "tweede regel", "derde regel"};
        // The offsets repeat after 150 texts, the least common multiple of 30 and 50.
        AddTekstPresentatie(*t, sheetOf(i), 40 * (i % 30), 20 * (i % 50));
        objects.push_back(t.get());
        net->TekstLijst.push_back(std::move(t));
    }
    for (std::int32_t i = 1; i <= size.buisbanken; ++i) {
        auto b = CreateBuisbank(nullptr);
        b->Nr = i;
        b->Naam = "Buisbank " + Num(i);
        b->X = -1000 + 100 * i;
        b->Y = 1200;
        b->Breedte = 800;
        b->Hoogte = 400;
        b->Rho = 1.1;
        b->Bijzonderheden = {"Beton=C20/25"};
        AddBuisbankPresentatie(*b, sheetOf(i))->Opvulkleur = 0x00C0C0C0;
        objects.push_back(b.get());
        net->BuisbankLijst.push_back(std::move(b));
    }
    for (std::int32_t i = 1; i <= size.legendas; ++i) {
        auto l = CreateLegenda(nullptr);
        l->Nr = i;
        l->Rijen = 3;
        l->Kolommen = 2;
        l->Samenvoegingen = {"1 1 1 2"};
        // These bounds repeat Rijen and Kolommen, and cells count from 1; a change of size must be
        // made in both places.
        for (std::int16_t r = 1; r <= 3; ++r) {
            for (std::int16_t k = 1; k <= 2; ++k) {
                TLegendaCel *cel = AddLegendaCel(*l);
                cel->Rij = r;
                cel->Kolom = k;
                cel->TekstGrootte = 9;
                cel->Tekst = {"Cel " + Num(r) + "," + Num(k)};
            }
        }
        AddLegendaPresentatie(*l, sheetOf(i), 0, 0, 400, 200);
        objects.push_back(l.get());
        net->LegendaLijst.push_back(std::move(l));
    }

    for (std::int32_t i = 1; i <= 3; ++i) {
        auto p = CreatePatroon(nullptr);
        p->Nr = i;
        p->Naam = "Profiel " + Num(i);
        // Keeps a type that is already there and makes one otherwise, as the lines below write
        // through the pointer.
        if (!p->PatroonType) {
            p->PatroonType = std::make_unique<TPatroonType>();
        }
        p->PatroonType->Naam = "Type " + Num(i);
        // The third profile stores its count negated, and n below must keep the same magnitude.
        // Values are filled from index 1 and repeat every 24: v = 12 gives 0.75, v = 24 gives 0.5
        // again.
        p->PatroonType->Soort = static_cast<std::int16_t>(i == 3 ? -3456 : 24);
        const std::int32_t n = i == 3 ? 3456 : 24;
        for (std::int32_t v = 1; v <= n; ++v) {
            p->PatroonType->f[v] = 0.5 + (v % 24) / 48.0;
        }
        net->PatroonLijst.push_back(std::move(p));
    }
    for (std::int32_t i = 1; i <= 2; ++i) {
        auto g = CreateGedrag(nullptr);
        g->Nr = i;
        g->Naam = "Gedrag " + Num(i);
        // Gives 50 and 100; a third round would give 150, beyond the 127 an int8_t holds.
        g->ConstP = static_cast<std::int8_t>(50 * i);
        g->ConstQ = 50;
        net->GedragLijst.push_back(std::move(g));

        auto gr = CreateGroei(nullptr);
        gr->Nr = i;
        gr->Naam = "Groei " + Num(i);
        for (std::int32_t j = 0; j <= 30; ++j) {
            gr->Schaling[j] = 1.0 + j * 0.05;
        }
        for (std::int32_t j = 1; j <= 30; ++j) {
            gr->Groei[j] = 1.5;
        }
        gr->GroeiSoort = i == 1 ? bgExponentieel : bgLineair;
        net->GroeiLijst.push_back(std::move(gr));
    }

    for (std::int32_t s = 1; s <= size.selecties; ++s) {
        auto sel = CreateSelectie();
        sel->Naam = "Selectie " + Num(s);
        // Selection 1 takes indexes 1, 8, 15 and so on. Up to seven selections share no object;
        // the eighth would repeat part of the first. A start past the end leaves the selection
        // empty.
        for (std::size_t j = static_cast<std::size_t>(s); j < objects.size(); j += 7) {
            sel->ZelmarObjecten.push_back(objects[j]);
        }
        net->SelectieLijst.push_back(std::move(sel));
    }
    return net;
}

void PileCircuits(TNetwerk &net)
{
    for (auto &tak : net.TakLijst) {
        // An entry of another kind gives null here and keeps its place.
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            c->Xpos[0] = 0.0;
            c->Depth[0] = 1000.0;
        }
    }
}

} // namespace kelvo
