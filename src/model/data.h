#pragma once

// The data classes of a location: plain holders of public fields without behaviour.
// Every operation on them is a free function of the object-operation modules (creation in
// "model/nieuw.h", kinds and references in "model/objref.h", ...).
//
// Conventions:
// - Every field starts zero-filled (0, 0.0, false, empty string, null, first enumerator);
//   the creation functions set the real defaults.
// - Owned lists are std::vector<std::unique_ptr<T>>, owned single objects std::unique_ptr<T>
//   (null where the model says nil); reference lists and references are plain pointers and
//   never own what they point at.
// - Arrays keep their index ranges and check every access (RangeArray).

#include "base/complex.h"
#include "base/rangearray.h"
#include "base/utils.h"
#include "model/calc.h"
#include "model/vocab.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Small shared value types

// Colour as a 32-bit BGR value ($00BBGGRR); negative values are the platform's system colours.
using TColor = std::int32_t;
// Date and time: days since 30 December 1899, the fraction is the time of day.
using TDateTime = double;
// A list of text lines.
using TStringList = std::vector<std::string>;

// Root of every class of the location model, so that a reference slot can hold any of them
// and the kind of an object can be asked at run time.
struct ModelObject {
    ModelObject() = default;
    ModelObject(const ModelObject &) = default;
    ModelObject(ModelObject &&) = default;
    ModelObject &operator=(const ModelObject &) = default;
    ModelObject &operator=(ModelObject &&) = default;
    virtual ~ModelObject() = default;
};

// A picture held by a legend cell: the graphic as read from its file, decoded by whoever
// draws it.
struct PictureData : ModelObject {
    std::string fileName;
    std::vector<std::uint8_t> bytes;
};

// ---------------------------------------------------------------------------------------------
// Result kinds

enum class TBerekening : std::uint8_t { bGeen, bTemp, bStroom, bMacro };
using enum TBerekening;

// A set of result kinds in one byte: bit n set = value n present.
struct TBerekeningSet {
    std::uint8_t bits = 0;

    constexpr TBerekeningSet() = default;
    constexpr TBerekeningSet(std::initializer_list<TBerekening> kinds)
    {
        for (TBerekening k : kinds) {
            bits |= bit(k);
        }
    }

    constexpr bool contains(TBerekening k) const { return (bits & bit(k)) != 0; }
    constexpr bool empty() const { return bits == 0; }
    constexpr void include(TBerekening k) { bits |= bit(k); }
    constexpr void exclude(TBerekening k) { bits &= static_cast<std::uint8_t>(~bit(k)); }

    // Union, difference and intersection.
    friend constexpr TBerekeningSet operator+(TBerekeningSet a, TBerekeningSet b)
    {
        return fromBits(static_cast<std::uint8_t>(a.bits | b.bits));
    }
    friend constexpr TBerekeningSet operator-(TBerekeningSet a, TBerekeningSet b)
    {
        return fromBits(static_cast<std::uint8_t>(a.bits & ~b.bits));
    }
    friend constexpr TBerekeningSet operator*(TBerekeningSet a, TBerekeningSet b)
    {
        return fromBits(static_cast<std::uint8_t>(a.bits & b.bits));
    }
    constexpr TBerekeningSet &operator+=(TBerekeningSet o) { return *this = *this + o; }
    constexpr TBerekeningSet &operator-=(TBerekeningSet o) { return *this = *this - o; }
    friend constexpr bool operator==(TBerekeningSet, TBerekeningSet) = default;

    static constexpr TBerekeningSet fromBits(std::uint8_t b)
    {
        TBerekeningSet s;
        s.bits = b;
        return s;
    }

private:
    static constexpr std::uint8_t bit(TBerekening k)
    {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(k));
    }
};

// Every kind of result; freeing and clearing use this set.
inline constexpr TBerekeningSet AllResultKinds{bTemp, bStroom, bMacro};

// The temperature and the maximum-current calculation write the same values of a circuit (its
// Results, Current_runtime, losses and temperatures), so a circuit holds the results of at most
// one of them: the one that wrote those values last.
inline constexpr TBerekeningSet SteadyStateResultKinds{bTemp, bStroom};

// ---------------------------------------------------------------------------------------------
// Arrays with their index ranges

using TWeekarray = RangeArray<double, 0, 167>;       // one value per hour of a week
using TDepthArray = RangeArray<double, 0, 3>;        // [0] reference point, [1..3] phases
using TXposArray = RangeArray<double, 0, 3>;         // [0] reference point, [1..3] phases
using TWtotArray = RangeArray<double, 1, 3>;         // per phase cable
using TThetaArray = RangeArray<double, 0, 3>;        // [1..3] per phase cable, [0] their maximum
using TLambdaArray = RangeArray<double, 1, 3>;       // per phase cable
using TLengteArray = RangeArray<std::int32_t, 1, 3>; // minor section lengths
using TResultKleurArray = RangeArray<TColor, 0, 40>;
using TStoringArray = RangeArray<std::uint8_t, 0, 40>;
using TSchalingArray = RangeArray<double, 0, 30>;
using TGroeiArray = RangeArray<double, 1, 30>;
using TPatroonArray = RangeArray<double, 1, 3456>;

// ---------------------------------------------------------------------------------------------
// Cable type and circuit results

struct TKabeltype : ModelObject {
    std::string Naam;
    double Unom = 0.0;
    std::int32_t n_cond = 0;
    TCondConfig CondConfig{};
    TCondType CondType{};
    TCondMat CondMat{};
    TInsMat InsMat{};
    TScreenMat ScreenMat{};
    TSAMat SheMat{};
    TSheConfig SheConfig{};
    TInsMat BedMat{};
    TSAMat ArmMat{};
    TArmConfig ArmConfig{};
    TArmType ArmType{};
    TArmLay ArmLay{};
    TProtMat ServMat{};
    TOilDuct OilDuct{};
    TPipeMat PipeMat{};
    std::int32_t A_cond = 0;
    double d_cond = 0.0;
    double d_int_cond = 0.0;
    double d_cond_ma = 0.0;
    double d_cond_mi = 0.0;
    double Eigen_Rdc = 0.0;
    double Eigen_ks = 0.0;
    double Eigen_kp = 0.0;
    double t_1 = 0.0;
    double delta_1 = 0.0;
    double A_she = 0.0;
    double D_she_ext = 0.0;
    double D_oc = 0.0;
    double D_ot = 0.0;
    double d_she_ma = 0.0;
    double d_she_mi = 0.0;
    double t_she = 0.0;
    double t_2 = 0.0;
    double D_arm_int = 0.0;
    double D_arm_ext = 0.0;
    double d_arm_ma = 0.0;
    double d_arm_mi = 0.0;
    double d_wire = 0.0;
    double A_tape = 0.0;
    std::int32_t n_wireOrTape = 0;
    double D_pipe_int = 0.0;
    double D_pipe_ext = 0.0;
    double D_ext = 0.0;
    double Doga = 0.0;
    std::int32_t WireType = 0;
    bool Voorkeur = false;
    TKabeltype *CopyObject = nullptr; // counterpart type; not owned
    bool Modified = false;
};

struct TResults : ModelObject {
    TThetaArray T_Geleider;
    TThetaArray T_Afscherming;
    TThetaArray T_Armering;
    TThetaArray T_Buitenmantel;
    TThetaArray T_Buis;
    double Rdc = 0.0;
    double Rac = 0.0;
    double yp = 0.0;
    double ys = 0.0;
    double kp = 0.0;
    double ks = 0.0;
    double Rs = 0.0;
    double Ra = 0.0;
    double Inductie = 0.0;
    double Capaciteit = 0.0;
    double Geleiderverlies = 0.0;
    double Dielectrischverlies = 0.0;
    double Circuitverlies = 0.0;
    TLambdaArray Lambda1accent;
    TLambdaArray Lambda1dubbelaccent;
    // Per cable: its sheath loss factor at its own sheath temperature, as its own solve found it.
    // The solve of one cable gives the factors of all three cables at its temperatures; once the
    // circuit's cables are solved each holds its own. A cable not solved on its own (the other
    // cores of a multi-core cable, the cables beside the one a trough or a group in air is solved
    // for) holds the factor at the temperatures of the cable solved.
    TLambdaArray Lambda1;
    double Lambda2 = 0.0;
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    RangeArray<double, 0, 3> T4;
    double T4_accent = 0.0;
    double T4_dubbelaccent = 0.0;
    double T4_tripleaccent = 0.0;
    // Per cable: the duct's medium and wall (T4' + T4'') as that cable's own solve found them
    // (T4_accent and T4_dubbelaccent are those of the cable solved last).
    RangeArray<double, 0, 3> DuctInside;
};

struct TIEC287Values : ModelObject {
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    double T4 = 0.0;
    RangeArray<double, 0, 3> Wcond;
    RangeArray<double, 0, 3> Wsh;
    RangeArray<double, 0, 3> Warm;
    double lambda_2 = 0.0;
    double Rac = 0.0;
    // Per cable: its conductor's d.c. and a.c. resistance and skin and proximity factors as its
    // own solve left them (the results record holds those of the governing cable).
    RangeArray<double, 0, 3> RdcCable;
    RangeArray<double, 0, 3> RacCable;
    RangeArray<double, 0, 3> ysCable;
    RangeArray<double, 0, 3> ypCable;
};

// ---------------------------------------------------------------------------------------------
// Environment

struct TCircuit;

// The trough in which the cables may lie.
struct RGeul {
    bool CableInTrough = false;
    TTroughFilling TroughFilling{};
    double RhoFilling = 0.0;
    double Perimeter = 0.0;
};

// The duct bank of the environment.
struct RBuisbank {
    bool Aanwezig = false;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    double Rho = 0.0;
};

// The own duct or ducts of a circuit.
struct RBuis {
    bool CableInDuct = false;
    bool CablesInOneDuct = false;
    TDuctMat DuctMat{};
    double DductExt = 0.0;
    double DductInt = 0.0;
};

// One ground layer, from the surface down.
struct TOmgevingLaag {
    double Dikte = 0.0;
    double Rho = 0.0;
};

struct THeatmapItem : ModelObject {
    TRect Rect;
    TColor Kleur = 0;
    std::int32_t Temperatuur = 0;
    // False for a cell whose centre lies on a conductor or whose point could not be calculated:
    // its Temperatuur (0) is no temperature.
    bool Computed = true;
};

struct THeatmapLegendaItem : ModelObject {
    TColor Kleur = 0;
    std::string Tekst;
};

struct THeatmap : ModelObject {
    std::vector<std::unique_ptr<THeatmapItem>> Items;
    std::vector<std::unique_ptr<THeatmapLegendaItem>> LegendaItems;
};

// A circuit the location file held but the reader refused: its number, its name, whether it
// would give off heat, and why it was refused. The circuits it would have heated get no result
// while it is missing (RefusedEnvironment).
struct TLeftOutCircuit {
    std::int32_t Nr = 0;
    std::string Naam;
    bool GivesOffHeat = true;
    bool HeatSource = false;
    bool MeasuringPoint = false;
    std::string Reason;
};

struct TOmgeving : ModelObject {
    // The circuits of the calculation in progress; references only, rebuilt by every
    // calculation before use, so a copy of the environment may carry stale entries.
    std::vector<TCircuit *> CircuitList;
    TLay Lay{};
    double ThetaAmb_Bovengronds = 0.0;
    double ThetaAmb_Ondergronds = 0.0;
    double ThetaX_Gedeeltelijk = 0.0;
    double ThetaX_Voorkomen = 0.0;
    double RhoGround = 0.0;
    double RhoDry = 0.0;
    double RhoWet = 0.0;
    RGeul Geul;
    std::vector<TOmgevingLaag> Lagen;
    bool GelijkbelasteCircuits = false;
    double freq = 0.0;
    double Warmtediffusiviteit = 0.0;
    std::int32_t HSol = 0;
    RBuisbank Buisbank;
    std::unique_ptr<THeatmap> HeatMap; // owned; present in every environment made by CreateOmgeving
    // The circuits the reader refused when the location was read; never written to a file, and
    // emptied when the location is saved without them.
    std::vector<TLeftOutCircuit> LeftOut;
};

// ---------------------------------------------------------------------------------------------
// Location-level records

struct TNetwerkEigenschappen : ModelObject {
    std::string Klant;
    std::string Plaats;
    std::string Regio;
    std::string Land;
    std::string Project;
    std::string Omschrijving;
    std::string Versie;
    std::string Status;
    std::string Door;
    TDateTime Datum = 0.0; // 0 = not set
    TStringList OnzichtbareKenmerken;
    TStringList Historie; // "when<TAB>who<TAB>what" per line
    bool HistorieVragen = false;
    bool HistorieAltijd = false;
    TStringList Gebruikers;
};

// Zoom and scroll state of a sheet in its location window; never stored in the file.
struct TSheetZoom {
    float Z = 0.0f; // 0 for a sheet never shown
    TPoint M;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    TRect ShownViewPort;
};

struct TSheet : ModelObject {
    bool Deleted = false;
    std::int32_t Nr = 0;
    std::string Naam;
    TColor Kleur = 0;
    std::int32_t GrofRasterBreedte = 0;
    std::int32_t GrofRasterHoogte = 0;
    TStringList Commentaar;
    TSheetZoom NetwerkSheet;
    TSheet *CopyObject = nullptr; // counterpart sheet; not owned
};

// One cell of the heat-map working grid.
struct TTemperatuurInfo : ModelObject {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    float Temperatuur = 0.0f;
    std::uint8_t SizeX = 0;
    std::uint8_t SizeY = 0;
    bool bSplitsen = false;
    bool Computed = true; // see THeatmapItem::Computed
};

struct TTemperatuurNetwerkResult : ModelObject {
    TTemperatuurControl Control;
    TCalculationOptions CalculationOptions;
    // The working grid: first index the column, second the row; an empty slot is null.
    std::vector<std::vector<std::unique_ptr<TTemperatuurInfo>>> Temperatuur;
};

// The lines a macro left on one branch.
struct TMacroResult : ModelObject {
    TStringList Strings;
};

// ---------------------------------------------------------------------------------------------
// Presentations: how a placeable object looks on one sheet

struct TZelmarObjectPresentatie : ModelObject {
    bool Deleted = false;
    bool Present = false;
    bool Visible = false;
    bool Unplaced = false;
    bool Picked = false;
    bool Slepen = false;
    TSheet *Sheet = nullptr; // a sheet of the same location; not owned
    TColor Kleur = 0;
    std::int8_t Dikte = 0;
    std::int8_t Stijl = 0;
    std::int16_t Grootte = 0;
    bool GeenTekst = false;
    std::int16_t TekstGrootte = 0;
    std::string Lettertype;
    TColor TekstKleur = 0;
    std::int8_t TekstStijl = 0; // bit 0 bold, bit 1 italic, bit 2 underline
    bool TekstOpDeKop = false;
    TColor TekenKleur1 = 0;
    TColor TekenKleur2 = 0;
    std::int8_t TekenDikte = 0;
    std::int8_t TekenStijl = 0;
    TColor TekenTekstKleur = 0;
    std::int32_t TekenExtra = 0;
    bool TekenNotitie = false;
};

struct TTakPresentatie : TZelmarObjectPresentatie {
    std::int32_t StringsX = 0;
    std::int32_t StringsY = 0;
    std::int32_t StoringStringsX = 0;
    std::int32_t StoringStringsY = 0;
    std::int32_t NotitieX = 0;
    std::int32_t NotitieY = 0;
};

struct TTekstPresentatie : TZelmarObjectPresentatie {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct TBuisbankPresentatie : TZelmarObjectPresentatie {
    bool Opvulling = false;
    TColor Opvulkleur = 0;
    std::int32_t NaamX = 0;
    std::int32_t NaamY = 0;
    std::int32_t StringsX = 0;
    std::int32_t StringsY = 0;
};

struct TLegendaPresentatie : TZelmarObjectPresentatie {
    std::int32_t X1 = 0;
    std::int32_t Y1 = 0;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
};

// ---------------------------------------------------------------------------------------------
// Placeable objects

struct TZelmarObject : ModelObject {
    std::uint16_t Revisiedatum = 0;
    bool ForceDeleted = false;
    bool ForceUndeleted = false;
    bool Selected = false;
    bool MemSelected = false;
    std::vector<std::unique_ptr<TZelmarObjectPresentatie>> Presentaties;
    TBerekeningSet Resultaten;
    TBerekeningSet SaveResultaten;
    TColor ResultKleur = 0;
    TResultKleurArray ResultKleuren;
    std::uint8_t Storing = 0;
    TStoringArray Storingen;
    std::int32_t LijstIndex = 0;
    std::int32_t GrafiekInt = 0;
    std::int32_t PBInt = 0;
    double PBReal = 0.0;
    TComplex PBComplex;
    RangeArray<bool, 1, 3> LLBool;
    RangeArray<bool, 0, 2> DevBool;
    RangeArray<std::int32_t, 0, 2> DevInt;
    RangeArray<double, 0, 2> DevReal;
    RangeArray<std::string, 0, 2> DevString;
    RangeArray<ModelObject *, 0, 2> DevObject; // not owned
    TZelmarObject *CopyObject = nullptr;       // counterpart in another location; not owned
    RangeArray<bool, 0, 2> MacroBool;
    RangeArray<double, 0, 2> MacroReal;
    RangeArray<std::string, 0, 2> MacroString;
    RangeArray<ModelObject *, 0, 2> MacroObject; // not owned
};

// A branch: a connecting line or a circuit.
struct TTak : TZelmarObject {
    std::int32_t Nr = 0;
    std::string Naam;
    double X = 0.0;
    double Y = 0.0;
    TStringList Bijzonderheden;
    std::string Notitie;
    TStringList EditStrings;
    TStringList ResultStrings;
    TStringList StoringStrings;
    std::int32_t Index = 0;
    std::unique_ptr<TMacroResult> MacroResult; // null when none
};

struct TVerbinding : TTak {
    std::unique_ptr<TKabeltype> Kabeltype; // own copy
};

// What the result chart kept of a circuit with "Onthouden", for one kind of result: in memory
// only, never in the location file; dropped with the kind's kept-results flag.
struct TOnthoudenWaarde {
    bool Aanwezig = false;
    bool HeeftBelastinggraad = false; // false when the permissible current was not calculated
    double Belastinggraad = 0.0;      // percent
    double Stroom = 0.0;              // A
    friend bool operator==(const TOnthoudenWaarde &, const TOnthoudenWaarde &) = default;
};

struct TCircuit : TTak {
    double Stroom = 0.0;
    std::unique_ptr<TKabeltype> Kabeltype; // own copy; n_cond 0 = heat source or measuring point
    TCableConfig CableConfig{};
    TConfigAir ConfigAir{};
    TBonding Bonding{};
    double Distance = 0.0;
    TLengteArray MinorSectiesLengte;
    RBuis Buis;
    TPhaseSequence PhaseSequence{};
    double Current_runtime = 0.0;
    bool CurrentLock = false;
    std::int32_t ThetaCondMax = 0;
    std::int32_t NhorizontalAir = 0;
    double ShorizontalAir = 0.0;
    std::int32_t NverticalAir = 0;
    double SverticalAir = 0.0;
    TDepthArray Depth;
    TXposArray Xpos;
    double D_ext_ast = 0.0;
    double s = 0.0;
    TWtotArray Wtot;
    TThetaArray ThetaCond;
    TThetaArray ThetaShe;
    TThetaArray ThetaArm;
    TThetaArray ThetaServ;
    TThetaArray ThetaDuct;
    TLambdaArray lambda_1;
    double T4_opdrukken = 0.0;
    std::unique_ptr<TResults> Results; // null until a calculation
    bool bWarmteBronWarmte = false;
    double WarmteBronWarmte = 0.0;
    double WarmteBronTemp = 0.0;
    // The heat output per third (W/m) that holds a heat source given by its temperature
    // (bWarmteBronWarmte false) at WarmteBronTemp, found by the last calculation; negative where
    // its surroundings are warmer. Never in the location file.
    double HeldSourceHeat = 0.0;
    // Where a number: the heat output per third (W/m) that such a source gives off for a while
    // whatever reaches it, as a source given by its heat does, in place of what holds it at
    // WarmteBronTemp (a step load or an emergency current keeps it at its output before the step;
    // it may be negative, a source taking heat in). Not a number otherwise. Never in the location
    // file.
    double KeptSourceHeat = std::numeric_limits<double>::quiet_NaN();
    std::unique_ptr<TIEC287Values> IEC287_Values; // null until a calculation
    std::int32_t CableToCalculate = 0;
    RangeArray<TOnthoudenWaarde, 0, 3> Onthouden; // by TBerekening
};

struct TTekst : TZelmarObject {
    std::int32_t Nr = 0;
    TStringList Tekst; // first line is its name in messages
    TStringList Strings;
};

struct TBuisbank : TZelmarObject {
    std::int32_t Nr = 0;
    std::string Naam;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Breedte = 0;
    std::int32_t Hoogte = 0;
    double Rho = 0.0;
    TStringList Strings;
    TStringList Bijzonderheden;
};

struct TLegendaCel : ModelObject {
    std::int16_t Rij = 0;
    std::int16_t Kolom = 0;
    std::int16_t TekstGrootte = 0;
    TStringList Tekst;
    TStringList Strings;
    std::unique_ptr<PictureData> Picture; // null when the cell has none
};

struct TLegenda : TZelmarObject {
    std::int32_t Nr = 0;
    std::int16_t Rijen = 0;
    std::int16_t Kolommen = 0;
    TStringList Samenvoegingen;
    std::vector<std::unique_ptr<TLegendaCel>> Cellen;
};

// A named selection: references to placeable objects of the same location.
struct TSelectie : ModelObject {
    bool Deleted = false;
    std::string Naam;
    std::vector<TZelmarObject *> ZelmarObjecten; // not owned
    RangeArray<std::int32_t, 0, 2> DevInt;
    RangeArray<double, 0, 2> DevReal;
};

// ---------------------------------------------------------------------------------------------
// Load behaviours, growths and profiles

enum class TGroeiSoort : std::uint8_t { bgExponentieel, bgLineair };
using enum TGroeiSoort;

struct TGedrag : ModelObject {
    bool Deleted = false;
    std::int32_t Nr = 0;
    std::string Naam;
    std::int8_t ConstP = 0;
    std::int8_t ConstQ = 0;
};

struct TGroei : ModelObject {
    bool Deleted = false;
    std::int32_t Nr = 0;
    std::string Naam;
    TSchalingArray Schaling;
    TGroeiArray Groei;
    TGroeiSoort GroeiSoort{};
};

struct TPatroonType : ModelObject {
    std::string Naam;
    std::int16_t Soort = 0;
    TPatroonArray f;
    bool Voorkeur = false;
};

struct TPatroon : ModelObject {
    bool Deleted = false;
    std::int32_t Nr = 0;
    std::string Naam;
    std::unique_ptr<TPatroonType> PatroonType; // own, never shared
};

// ---------------------------------------------------------------------------------------------
// The location

struct TNetwerk : ModelObject {
    std::vector<std::unique_ptr<TSheet>> SheetLijst;
    std::vector<std::unique_ptr<TTak>> TakLijst; // lines and circuits mixed
    std::vector<std::unique_ptr<TTekst>> TekstLijst;
    std::vector<std::unique_ptr<TSelectie>> SelectieLijst;
    std::vector<std::unique_ptr<TGedrag>> GedragLijst;
    std::vector<std::unique_ptr<TGroei>> GroeiLijst;
    std::vector<std::unique_ptr<TPatroon>> PatroonLijst;
    std::vector<std::unique_ptr<TBuisbank>> BuisbankLijst;
    std::vector<std::unique_ptr<TLegenda>> LegendaLijst;
    std::unique_ptr<TOmgeving> Omgeving; // always present in a location made by NieuwNetwerk
    TWeekarray Weekcyclus;
    std::string FileNaam;
    std::int32_t SavedVersie = 0;
    TStringList Commentaar;
    TStringList ExtraCommentaar;
    TStringList Hyperlinks;
    TStringList Variabelen;
    std::unique_ptr<TNetwerkEigenschappen> Eigenschappen; // always present, as Omgeving
    TBerekeningSet Resultaten;
    std::unique_ptr<TTemperatuurNetwerkResult> TemperatuurResult; // null when none
    TBerekeningSet SaveResultaten;
};

// ---------------------------------------------------------------------------------------------
// Process-wide load data and type libraries

// The library cable types and profile types read from the type workbooks; owned by the lists.
extern std::vector<std::unique_ptr<TKabeltype>> KabeltypeLibrary;
extern std::vector<std::unique_ptr<TPatroonType>> PatroonTypeLibrary;

// The built-in load behaviours (0, -1, -2, -3), growths (0, -1 .. -5, -15) and profile (0).
// They belong to no location, are never written to a file and live until the process ends;
// callers must not change them. The lists give them in that order.
const std::vector<TGedrag *> &BuiltInGedragen();
const std::vector<TGroei *> &BuiltInGroeien();
TPatroon *BuiltInPatroon();

// The built-in entry with that number, or null when the number is not a built-in one.
TGedrag *BuiltInGedrag(std::int32_t nr);
TGroei *BuiltInGroei(std::int32_t nr);
TPatroon *BuiltInPatroon(std::int32_t nr);

} // namespace kelvo
