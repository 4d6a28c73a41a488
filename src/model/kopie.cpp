#include "model/kopie.h"

#include "base/utils.h"
#include "model/nieuw.h"
#include "model/objref.h"

#include <unordered_map>

namespace kelvo {

namespace {

// Sheets of the target location by number, for re-linking the presentations of the copies.
using SheetTable = std::unordered_map<std::int32_t, TSheet *>;

// The copy of a presentation list, position by position, for presentations of class P.
template <typename P, void (*CopyOne)(const P &, P &)>
void copyPresentatieLijst(const TPresentatieLijst &source, TPresentatieLijst &target)
{
    if (&source == &target) {
        return;
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (i == target.size()) {
            target.push_back(std::make_unique<P>());
        }
        auto *doel = dynamic_cast<P *>(target[i].get());
        if (doel == nullptr) {
            // A missing presentation or one of another class: a new one of the list's class.
            target[i] = std::make_unique<P>();
            doel = static_cast<P *>(target[i].get());
        }
        const TZelmarObjectPresentatie *bron = source[i].get();
        if (const auto *bronP = dynamic_cast<const P *>(bron)) {
            CopyOne(*bronP, *doel);
        } else if (bron != nullptr) {
            CopyPresentatie(*bron, *doel);
        }
    }
    // Surplus presentations are freed and the list packed to the source's length.
    for (std::size_t i = source.size(); i < target.size(); ++i) {
        target[i].reset();
    }
    target.resize(source.size());
}

void copyCel(const TLegendaCel &source, TLegendaCel &target)
{
    target.Rij = source.Rij;
    target.Kolom = source.Kolom;
    target.TekstGrootte = source.TekstGrootte;
    CopyStrings(source.Tekst, target.Tekst);
    CopyStrings(source.Strings, target.Strings);
    if (source.Picture) {
        target.Picture = std::make_unique<PictureData>(*source.Picture);
    }
}

TKabeltype &ownKabeltype(std::unique_ptr<TKabeltype> &kabeltype)
{
    if (!kabeltype) {
        kabeltype = std::make_unique<TKabeltype>();
    }
    return *kabeltype;
}

// Points every presentation of a copied object at the target's sheet of the same number; a
// presentation without a sheet, or whose number has no sheet in the target, gets none.
void relinkSheets(TZelmarObject &copy, const SheetTable &sheets)
{
    for (auto &p : copy.Presentaties) {
        if (!p || p->Sheet == nullptr) {
            continue;
        }
        const auto it = sheets.find(p->Sheet->Nr);
        p->Sheet = it == sheets.end() ? nullptr : it->second;
    }
}

// Copies the placeable objects of one list: each source object first loses its CopyObject;
// with a mark index, an unmarked object is passed over; otherwise its copy is made without a
// location, filled, placed on the target's sheets, appended, and linked both ways.
template <typename T, typename Create, typename Copy>
void copyPlaceables(std::vector<std::unique_ptr<T>> &source,
                    std::vector<std::unique_ptr<T>> &target, std::int32_t markIndex,
                    const SheetTable &sheets, Create create, Copy copy)
{
    const std::size_t count = source.size();
    for (std::size_t i = 0; i < count; ++i) {
        T *bron = source[i].get();
        if (bron == nullptr) {
            continue;
        }
        bron->CopyObject = nullptr;
        if (markIndex != 0 && !bron->LLBool[markIndex]) {
            continue;
        }
        std::unique_ptr<T> kopie = create(*bron);
        if (!kopie) {
            continue;
        }
        copy(*bron, *kopie);
        relinkSheets(*kopie, sheets);
        bron->CopyObject = kopie.get();
        kopie->CopyObject = bron;
        target.push_back(std::move(kopie));
    }
}

// Copies every entry of a list of load data, each created without a location (so with the
// source's number) and appended; no CopyObject links.
template <typename T>
void copyLoadData(const std::vector<std::unique_ptr<T>> &source,
                  std::vector<std::unique_ptr<T>> &target,
                  std::unique_ptr<T> (*create)(const TNetwerk *), void (*copy)(const T &, T &))
{
    for (const auto &entry : source) {
        if (entry) {
            auto kopie = create(nullptr);
            copy(*entry, *kopie);
            target.push_back(std::move(kopie));
        }
    }
}

} // namespace

void CopyStrings(const TStringList &source, TStringList &target)
{
    if (&source == &target) {
        return;
    }
    target.clear();
    target.insert(target.end(), source.begin(), source.end());
}

void CopyKabeltype(const TKabeltype &source, TKabeltype &target)
{
    target.Naam = source.Naam;
    target.Unom = source.Unom;
    target.n_cond = source.n_cond;
    target.CondConfig = source.CondConfig;
    target.CondType = source.CondType;
    target.CondMat = source.CondMat;
    target.InsMat = source.InsMat;
    target.ScreenMat = source.ScreenMat;
    target.SheMat = source.SheMat;
    target.SheConfig = source.SheConfig;
    target.BedMat = source.BedMat;
    target.ArmMat = source.ArmMat;
    target.ArmConfig = source.ArmConfig;
    target.ArmType = source.ArmType;
    target.ArmLay = source.ArmLay;
    target.ServMat = source.ServMat;
    target.OilDuct = source.OilDuct;
    target.PipeMat = source.PipeMat;
    target.A_cond = source.A_cond;
    target.d_cond = source.d_cond;
    target.d_int_cond = source.d_int_cond;
    target.d_cond_ma = source.d_cond_ma;
    target.d_cond_mi = source.d_cond_mi;
    target.Eigen_Rdc = source.Eigen_Rdc;
    target.Eigen_ks = source.Eigen_ks;
    target.Eigen_kp = source.Eigen_kp;
    target.t_1 = source.t_1;
    target.delta_1 = source.delta_1;
    target.A_she = source.A_she;
    target.D_she_ext = source.D_she_ext;
    target.D_oc = source.D_oc;
    target.D_ot = source.D_ot;
    target.d_she_ma = source.d_she_ma;
    target.d_she_mi = source.d_she_mi;
    target.t_she = source.t_she;
    target.t_2 = source.t_2;
    target.D_arm_int = source.D_arm_int;
    target.D_arm_ext = source.D_arm_ext;
    target.d_arm_ma = source.d_arm_ma;
    target.d_arm_mi = source.d_arm_mi;
    target.d_wire = source.d_wire;
    target.A_tape = source.A_tape;
    target.n_wireOrTape = source.n_wireOrTape;
    target.D_pipe_int = source.D_pipe_int;
    target.D_pipe_ext = source.D_pipe_ext;
    target.D_ext = source.D_ext;
    target.Doga = source.Doga;
    target.WireType = source.WireType;
    target.Voorkeur = source.Voorkeur;
}

void CopyPatroonType(const TPatroonType &source, TPatroonType &target)
{
    target.Naam = source.Naam;
    target.Soort = source.Soort;
    target.f = source.f;
    target.Voorkeur = source.Voorkeur;
}

void CopySheet(const TSheet &source, TSheet &target)
{
    target.Deleted = source.Deleted;
    target.Nr = source.Nr;
    target.Naam = source.Naam;
    target.Kleur = source.Kleur;
    target.GrofRasterBreedte = source.GrofRasterBreedte;
    target.GrofRasterHoogte = source.GrofRasterHoogte;
    CopyStrings(source.Commentaar, target.Commentaar);
}

void CopyZelmarObject(const TZelmarObject &source, TZelmarObject &target)
{
    target.ForceDeleted = source.ForceDeleted;
    target.ForceUndeleted = source.ForceUndeleted;
    target.Selected = source.Selected;
    target.ResultKleur = source.ResultKleur;
    target.DevBool = source.DevBool;
    target.DevInt = source.DevInt;
    target.DevReal = source.DevReal;
    target.DevString = source.DevString;
}

void CopyPresentatie(const TZelmarObjectPresentatie &source, TZelmarObjectPresentatie &target)
{
    target.Deleted = source.Deleted;
    target.Present = source.Present;
    target.Visible = source.Visible;
    target.Unplaced = source.Unplaced;
    target.Sheet = source.Sheet;
    target.Kleur = source.Kleur;
    target.Dikte = source.Dikte;
    target.Stijl = source.Stijl;
    target.Grootte = source.Grootte;
    target.GeenTekst = source.GeenTekst;
    target.TekstGrootte = source.TekstGrootte;
    target.Lettertype = source.Lettertype;
    target.TekstKleur = source.TekstKleur;
    target.TekstStijl = source.TekstStijl;
    target.TekstOpDeKop = source.TekstOpDeKop;
    target.TekenKleur1 = source.TekenKleur1;
    target.TekenKleur2 = source.TekenKleur2;
    target.TekenDikte = source.TekenDikte;
    target.TekenStijl = source.TekenStijl;
    target.TekenExtra = source.TekenExtra;
}

namespace {

// The fields of each kind of presentation beside the common look: the places of its labels,
// texts, name and corners, and a duct bank's filling.
void CopyTakPlaces(const TTakPresentatie &source, TTakPresentatie &target)
{
    target.StringsX = source.StringsX;
    target.StringsY = source.StringsY;
    target.StoringStringsX = source.StoringStringsX;
    target.StoringStringsY = source.StoringStringsY;
    target.NotitieX = source.NotitieX;
    target.NotitieY = source.NotitieY;
}

void CopyTekstPlaces(const TTekstPresentatie &source, TTekstPresentatie &target)
{
    target.X = source.X;
    target.Y = source.Y;
}

void CopyBuisbankPlaces(const TBuisbankPresentatie &source, TBuisbankPresentatie &target)
{
    target.Opvulling = source.Opvulling;
    target.Opvulkleur = source.Opvulkleur;
    target.NaamX = source.NaamX;
    target.NaamY = source.NaamY;
    target.StringsX = source.StringsX;
    target.StringsY = source.StringsY;
}

void CopyLegendaPlaces(const TLegendaPresentatie &source, TLegendaPresentatie &target)
{
    target.X1 = source.X1;
    target.Y1 = source.Y1;
    target.X2 = source.X2;
    target.Y2 = source.Y2;
}

// The kind's own fields when source and target are of the kind.
template <typename Presentatie, void (*Copy)(const Presentatie &, Presentatie &)>
bool CopyPlacesOf(const TZelmarObjectPresentatie &source, TZelmarObjectPresentatie &target)
{
    const auto *s = dynamic_cast<const Presentatie *>(&source);
    auto *t = dynamic_cast<Presentatie *>(&target);
    if (s == nullptr || t == nullptr) {
        return false;
    }
    Copy(*s, *t);
    return true;
}

} // namespace

void CopyPresentatieKindFields(const TZelmarObjectPresentatie &source,
                               TZelmarObjectPresentatie &target)
{
    static_cast<void>(CopyPlacesOf<TTakPresentatie, CopyTakPlaces>(source, target) ||
                      CopyPlacesOf<TTekstPresentatie, CopyTekstPlaces>(source, target) ||
                      CopyPlacesOf<TBuisbankPresentatie, CopyBuisbankPlaces>(source, target) ||
                      CopyPlacesOf<TLegendaPresentatie, CopyLegendaPlaces>(source, target));
}

void CopyTakPresentatie(const TTakPresentatie &source, TTakPresentatie &target)
{
    CopyTakPlaces(source, target);
    CopyPresentatie(source, target);
}

void CopyTekstPresentatie(const TTekstPresentatie &source, TTekstPresentatie &target)
{
    CopyTekstPlaces(source, target);
    CopyPresentatie(source, target);
}

void CopyBuisbankPresentatie(const TBuisbankPresentatie &source, TBuisbankPresentatie &target)
{
    CopyBuisbankPlaces(source, target);
    CopyPresentatie(source, target);
}

void CopyLegendaPresentatie(const TLegendaPresentatie &source, TLegendaPresentatie &target)
{
    CopyLegendaPlaces(source, target);
    CopyPresentatie(source, target);
}

void CopyTakPresentaties(const TPresentatieLijst &source, TPresentatieLijst &target)
{
    copyPresentatieLijst<TTakPresentatie, CopyTakPresentatie>(source, target);
}

void CopyTekstPresentaties(const TPresentatieLijst &source, TPresentatieLijst &target)
{
    copyPresentatieLijst<TTekstPresentatie, CopyTekstPresentatie>(source, target);
}

void CopyBuisbankPresentaties(const TPresentatieLijst &source, TPresentatieLijst &target)
{
    copyPresentatieLijst<TBuisbankPresentatie, CopyBuisbankPresentatie>(source, target);
}

void CopyLegendaPresentaties(const TPresentatieLijst &source, TPresentatieLijst &target)
{
    copyPresentatieLijst<TLegendaPresentatie, CopyLegendaPresentatie>(source, target);
}

void CopyTakFields(const TTak &source, TTak &target, bool metPresentaties)
{
    CopyZelmarObject(source, target);
    target.Nr = source.Nr;
    target.Naam = source.Naam;
    CopyStrings(source.Bijzonderheden, target.Bijzonderheden);
    target.Notitie = source.Notitie;
    if (metPresentaties) {
        CopyTakPresentaties(source.Presentaties, target.Presentaties);
    }
}

void CopyVerbinding(const TVerbinding &source, TVerbinding &target, bool metPresentaties)
{
    CopyTakFields(source, target, metPresentaties);
    if (source.Kabeltype && &source != &target) {
        CopyKabeltype(*source.Kabeltype, ownKabeltype(target.Kabeltype));
    }
}

void CopyCircuit(const TCircuit &source, TCircuit &target, bool metPresentaties)
{
    CopyTakFields(source, target, metPresentaties);
    if (source.Kabeltype && &source != &target) {
        CopyKabeltype(*source.Kabeltype, ownKabeltype(target.Kabeltype));
    }
    target.CableConfig = source.CableConfig;
    target.ConfigAir = source.ConfigAir;
    target.Bonding = source.Bonding;
    target.MinorSectiesLengte = source.MinorSectiesLengte;
    target.Depth = source.Depth;
    target.Xpos = source.Xpos;
    target.D_ext_ast = source.D_ext_ast;
    target.Distance = source.Distance;
    target.Buis = source.Buis;
    target.PhaseSequence = source.PhaseSequence;
    target.NhorizontalAir = source.NhorizontalAir;
    target.ShorizontalAir = source.ShorizontalAir;
    target.NverticalAir = source.NverticalAir;
    target.SverticalAir = source.SverticalAir;
    target.s = source.s;
    target.Wtot = source.Wtot;
    target.Stroom = source.Stroom;
    target.CurrentLock = source.CurrentLock;
    target.ThetaCondMax = source.ThetaCondMax;
    target.ThetaCond = source.ThetaCond;
    target.ThetaShe = source.ThetaShe;
    target.ThetaArm = source.ThetaArm;
    target.ThetaServ = source.ThetaServ;
    target.ThetaDuct = source.ThetaDuct;
    target.lambda_1 = source.lambda_1;
    target.T4_opdrukken = source.T4_opdrukken;
    target.WarmteBronWarmte = source.WarmteBronWarmte;
    target.WarmteBronTemp = source.WarmteBronTemp;
    target.HeldSourceHeat = source.HeldSourceHeat;
    target.bWarmteBronWarmte = source.bWarmteBronWarmte;
    target.Current_runtime = source.Current_runtime;
}

void CopyTak(const TTak &source, TTak &target, bool metPresentaties)
{
    const std::uint8_t soort = TakSoort(&source);
    if (soort != TakSoort(&target)) {
        return;
    }
    switch (soort) {
    case tsVerbinding:
        CopyVerbinding(static_cast<const TVerbinding &>(source), static_cast<TVerbinding &>(target),
                       metPresentaties);
        break;
    case tsCircuit:
        CopyCircuit(static_cast<const TCircuit &>(source), static_cast<TCircuit &>(target),
                    metPresentaties);
        break;
    default:
        break;
    }
}

void CopyTekst(const TTekst &source, TTekst &target, bool metPresentaties)
{
    CopyZelmarObject(source, target);
    target.Nr = source.Nr;
    CopyStrings(source.Tekst, target.Tekst);
    CopyStrings(source.Strings, target.Strings);
    if (metPresentaties) {
        CopyTekstPresentaties(source.Presentaties, target.Presentaties);
    }
}

void CopyBuisbank(const TBuisbank &source, TBuisbank &target, bool metPresentaties)
{
    CopyZelmarObject(source, target);
    target.Nr = source.Nr;
    target.Naam = source.Naam;
    target.X = source.X;
    target.Y = source.Y;
    target.Breedte = source.Breedte;
    target.Hoogte = source.Hoogte;
    target.Rho = source.Rho;
    CopyStrings(source.Bijzonderheden, target.Bijzonderheden);
    CopyStrings(source.Strings, target.Strings);
    if (metPresentaties) {
        CopyBuisbankPresentaties(source.Presentaties, target.Presentaties);
    }
}

void CopyLegenda(const TLegenda &source, TLegenda &target, bool metPresentaties)
{
    if (&source == &target) {
        return;
    }
    CopyZelmarObject(source, target);
    target.Nr = source.Nr;
    target.Rijen = source.Rijen;
    target.Kolommen = source.Kolommen;
    CopyStrings(source.Samenvoegingen, target.Samenvoegingen);
    // The target's cells go with their lines and pictures; the source's cells are copied
    // into new ones.
    target.Cellen.clear();
    for (const auto &cel : source.Cellen) {
        if (cel) {
            copyCel(*cel, *AddLegendaCel(target));
        }
    }
    if (metPresentaties) {
        CopyLegendaPresentaties(source.Presentaties, target.Presentaties);
    }
}

void CopyGedrag(const TGedrag &source, TGedrag &target)
{
    target.Deleted = source.Deleted;
    target.Nr = source.Nr;
    target.Naam = source.Naam;
    target.ConstP = source.ConstP;
    target.ConstQ = source.ConstQ;
}

void CopyGroei(const TGroei &source, TGroei &target)
{
    target.Deleted = source.Deleted;
    target.Nr = source.Nr;
    target.Naam = source.Naam;
    target.Schaling = source.Schaling;
    target.Groei = source.Groei;
    target.GroeiSoort = source.GroeiSoort;
}

void CopyPatroon(const TPatroon &source, TPatroon &target)
{
    target.Deleted = source.Deleted;
    target.Nr = source.Nr;
    target.Naam = source.Naam;
    if (source.PatroonType && &source != &target) {
        if (!target.PatroonType) {
            target.PatroonType = std::make_unique<TPatroonType>();
        }
        CopyPatroonType(*source.PatroonType, *target.PatroonType);
    }
}

void CopyOmgeving(const TOmgeving &source, TOmgeving &target)
{
    if (&source == &target) {
        return;
    }
    target.CircuitList = source.CircuitList;
    target.Lay = source.Lay;
    target.ThetaAmb_Bovengronds = source.ThetaAmb_Bovengronds;
    target.ThetaAmb_Ondergronds = source.ThetaAmb_Ondergronds;
    target.ThetaX_Gedeeltelijk = source.ThetaX_Gedeeltelijk;
    target.ThetaX_Voorkomen = source.ThetaX_Voorkomen;
    target.RhoGround = source.RhoGround;
    target.RhoDry = source.RhoDry;
    target.RhoWet = source.RhoWet;
    target.Lagen.resize(source.Lagen.size());
    for (std::size_t i = 0; i < source.Lagen.size(); ++i) {
        target.Lagen[i].Dikte = source.Lagen[i].Dikte;
        target.Lagen[i].Rho = source.Lagen[i].Rho;
    }
    target.Geul = source.Geul;
    target.GelijkbelasteCircuits = source.GelijkbelasteCircuits;
    target.freq = source.freq;
    target.HSol = source.HSol;
    target.Warmtediffusiviteit = source.Warmtediffusiviteit;
    target.Buisbank = source.Buisbank;
    target.LeftOut = source.LeftOut;

    if (!target.HeatMap) {
        target.HeatMap = std::make_unique<THeatmap>();
    }
    THeatmap &doel = *target.HeatMap;
    doel.Items.clear();
    doel.LegendaItems.clear();
    if (source.HeatMap) {
        for (const auto &item : source.HeatMap->Items) {
            if (item) {
                auto kopie = std::make_unique<THeatmapItem>();
                kopie->Rect = item->Rect;
                kopie->Kleur = item->Kleur;
                kopie->Temperatuur = item->Temperatuur;
                kopie->Computed = item->Computed;
                doel.Items.push_back(std::move(kopie));
            }
        }
        for (const auto &item : source.HeatMap->LegendaItems) {
            if (item) {
                auto kopie = std::make_unique<THeatmapLegendaItem>();
                kopie->Kleur = item->Kleur;
                kopie->Tekst = item->Tekst;
                doel.LegendaItems.push_back(std::move(kopie));
            }
        }
    }
}

void CopySelectie(const TSelectie &source, TSelectie &target)
{
    target.Deleted = source.Deleted;
    target.Naam = source.Naam;
    if (&source != &target) {
        target.ZelmarObjecten = source.ZelmarObjecten;
    }
}

void CopyNetwerkEigenschappen(const TNetwerkEigenschappen &source, TNetwerkEigenschappen &target)
{
    target.Klant = source.Klant;
    target.Plaats = source.Plaats;
    target.Regio = source.Regio;
    target.Land = source.Land;
    target.Project = source.Project;
    target.Omschrijving = source.Omschrijving;
    target.Versie = source.Versie;
    target.Status = source.Status;
    target.Door = source.Door;
    target.Datum = source.Datum;
    CopyStrings(source.OnzichtbareKenmerken, target.OnzichtbareKenmerken);
    CopyStrings(source.Historie, target.Historie);
    target.HistorieVragen = source.HistorieVragen;
    target.HistorieAltijd = source.HistorieAltijd;
    CopyStrings(source.Gebruikers, target.Gebruikers);
}

void KopieerNetwerk(TNetwerk &source, TNetwerk &target, bool metPresentaties,
                    std::int32_t markIndex)
{
    if (markIndex < 0 || markIndex > 3) {
        throw RangeError();
    }
    if (&source == &target) {
        return;
    }

    // Sheets, all of them, entered in the table under their numbers. Two sheets of one number
    // cannot both be found again: the later one takes the number.
    SheetTable sheets;
    for (const auto &sheet : source.SheetLijst) {
        if (!sheet) {
            continue;
        }
        auto kopie = CreateSheet(nullptr);
        CopySheet(*sheet, *kopie);
        sheets[kopie->Nr] = kopie.get();
        target.SheetLijst.push_back(std::move(kopie));
    }

    copyPlaceables(
        source.TekstLijst, target.TekstLijst, markIndex, sheets,
        [](const TTekst &) { return CreateTekst(nullptr); },
        [metPresentaties](const TTekst &s, TTekst &t) { CopyTekst(s, t, metPresentaties); });
    copyPlaceables(
        source.BuisbankLijst, target.BuisbankLijst, markIndex, sheets,
        [](const TBuisbank &) { return CreateBuisbank(nullptr); },
        [metPresentaties](const TBuisbank &s, TBuisbank &t) {
            CopyBuisbank(s, t, metPresentaties);
        });
    copyPlaceables(
        source.LegendaLijst, target.LegendaLijst, markIndex, sheets,
        [](const TLegenda &) { return CreateLegenda(nullptr); },
        [metPresentaties](const TLegenda &s, TLegenda &t) { CopyLegenda(s, t, metPresentaties); });

    copyLoadData(source.GedragLijst, target.GedragLijst, CreateGedrag, CopyGedrag);
    copyLoadData(source.GroeiLijst, target.GroeiLijst, CreateGroei, CopyGroei);
    copyLoadData(source.PatroonLijst, target.PatroonLijst, CreatePatroon, CopyPatroon);

    copyPlaceables(
        source.TakLijst, target.TakLijst, markIndex, sheets,
        [](const TTak &tak) { return CreateTak(nullptr, TakSoort(&tak)); },
        [metPresentaties](const TTak &s, TTak &t) { CopyTak(s, t, metPresentaties); });

    // Selections, all of them, pointing at the copies; objects that were passed over drop out.
    for (const auto &selectie : source.SelectieLijst) {
        if (!selectie) {
            continue;
        }
        auto kopie = CreateSelectie();
        kopie->Deleted = selectie->Deleted;
        kopie->Naam = selectie->Naam;
        for (const TZelmarObject *object : selectie->ZelmarObjecten) {
            if (object != nullptr && object->CopyObject != nullptr) {
                kopie->ZelmarObjecten.push_back(object->CopyObject);
            }
        }
        target.SelectieLijst.push_back(std::move(kopie));
    }

    CopyStrings(source.Commentaar, target.Commentaar);
    CopyStrings(source.ExtraCommentaar, target.ExtraCommentaar);
    CopyStrings(source.Hyperlinks, target.Hyperlinks);
    CopyStrings(source.Variabelen, target.Variabelen);
    if (source.Eigenschappen) {
        if (!target.Eigenschappen) {
            target.Eigenschappen = std::make_unique<TNetwerkEigenschappen>();
        }
        CopyNetwerkEigenschappen(*source.Eigenschappen, *target.Eigenschappen);
    }
    if (source.Omgeving) {
        if (!target.Omgeving) {
            target.Omgeving = CreateOmgeving();
        }
        CopyOmgeving(*source.Omgeving, *target.Omgeving);
    }
    target.Weekcyclus = source.Weekcyclus;
    target.FileNaam = source.FileNaam;

    target.Resultaten = TBerekeningSet{};
}

void CopyWholeNetwerk(TNetwerk &source, TNetwerk &target, bool metPresentaties)
{
    KopieerNetwerk(source, target, metPresentaties, 0);
}

} // namespace kelvo
