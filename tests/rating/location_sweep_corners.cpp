// The corners of the location sweep: generated locations that the general generator seldom
// makes, each checked for what physics demands there besides the general checks. Pipe-type
// cables (the pipe under its coating), one circuit in ducts with partial drying of the ground,
// touching cables with partial drying, and partial drying against no drying at all.

#include "dryingreference.h"
#include "location_sweep.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/circuitoverlap.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/iec2_1.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace kelvo::sweep {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TemperatureTolerance = 0.002; // K: the solver settles within 0.001 K
constexpr double CurrentRelative = 1e-4;       // of a current that must be the same
constexpr double CurrentAbsolute = 0.02;       // A
// The emergency current with drying held in ground dried at once wherever the moist course passes
// the isotherm: how far above the limit it may end there (as far as the moist course may lie from
// a step worked out on its own), and how far below that ground's own it may lie.
constexpr double DriedAtOnceKelvin = 0.3; // K
constexpr double DriedAtOnceRise = 0.02;  // of the rise from the state before
constexpr double DriedAtOnceBelow = 0.05;
// How far ground that dries to a higher resistivity may raise an emergency current: beyond what
// the search settles (0.002 K of the conductor at its end), the states of a current without a
// steady state grow from the hottest one the solver still finds, hundreds of kelvin above the
// ground, whose thermal resistances (a duct's air) differ a little with the dry zone there.
constexpr double DriedSearch = 2e-4;

enum class Corner : std::uint8_t {
    PipeType,       // a pipe-type cable in the ground
    DryingDucts,    // one circuit in ducts (perhaps in a duct bank) with partial drying
    DryingTouching, // touching cables (or touching ducts) with partial drying
};

const char *CornerName(Corner corner)
{
    switch (corner) {
    case Corner::PipeType:
        return "pipe-type cable";
    case Corner::DryingDucts:
        return "partial drying in ducts";
    case Corner::DryingTouching:
        return "partial drying of touching cables";
    }
    return "?";
}

std::vector<TCircuit *> CircuitsIn(TNetwerk &net)
{
    std::vector<TCircuit *> list;
    for (auto &tak : net.TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            list.push_back(c);
        }
    }
    return list;
}

// The first cable circuit of the location, every other circuit gone: partial drying is
// calculated for one circuit alone.
TCircuit *KeepFirstCableCircuit(TNetwerk &net)
{
    TCircuit *kept = nullptr;
    std::vector<std::unique_ptr<TTak>> left;
    for (auto &tak : net.TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c == nullptr || (kept == nullptr && IsKabelCircuit(*c))) {
            if (c != nullptr) {
                kept = c;
            }
            left.push_back(std::move(tak));
        }
    }
    net.TakLijst = std::move(left);
    return kept;
}


// Three paper-insulated cores of copper in a steel pipe under oil or gas pressure, with a coating
// over the pipe; half of the time each core armoured with wires of its own.
TKabeltype PipeTypeCable(Rng &rng)
{
    TKabeltype t;
    static const std::vector<std::int32_t> sections{240, 300, 400, 500, 630, 800, 1000};
    static const std::vector<double> voltages{33000.0, 64000.0, 110000.0, 138000.0};
    static const std::vector<TInsMat> insulations{imPaperOilPressure, imPaperMassIntGasPressure,
                                                  imPaperPreIntGasPressure,
                                                  imPaperExternalGasPressure};
    t.A_cond = rng.Pick(sections);
    t.Unom = rng.Pick(voltages);
    t.InsMat = rng.Pick(insulations);
    t.Naam = "Pijpkabel " + std::to_string(static_cast<int>(t.Unom / 1000.0)) + "kV 3x" +
             std::to_string(t.A_cond) + "Cu";
    t.n_cond = 3;
    t.CondConfig = ccRound;
    t.CondType = ctStranded;
    t.CondMat = cmCu;
    t.ScreenMat = scrNone;
    t.SheConfig = scPipeType;
    t.ArmMat = samNone;
    t.ArmConfig = acNone;
    t.ArmType = atNone;
    t.ArmLay = alNone;
    t.ServMat = rng.Chance(0.5) ? pcPE : pcPVC;
    t.OilDuct = odNone;
    t.PipeMat = pmSteel;
    t.d_cond = std::round(1.2 * std::sqrt(t.A_cond / (Pi / 4.0)) * 10.0) / 10.0;
    t.t_1 = std::round((4.0 + t.Unom / 9000.0) * rng.Uniform(0.9, 1.2) * 10.0) / 10.0;
    if (rng.Chance(0.5)) {
        // A lead sheath over each core.
        t.SheMat = samLead;
        t.t_she = 1.5;
        t.A_she = Pi * (t.d_cond + 2.0 * t.t_1 + t.t_she) * t.t_she;
        t.D_she_ext = t.d_cond + 2.0 * t.t_1 + 2.0 * t.t_she;
    } else {
        t.SheMat = samNone;
        t.D_she_ext = t.d_cond + 2.0 * t.t_1;
    }
    t.BedMat = imNone;
    if (rng.Chance(0.3)) {
        t.BedMat = imPaperMassImpregnated;
        t.t_2 = 1.0;
    }
    double core = t.D_she_ext + 2.0 * t.t_2;
    const double armour = rng.Uniform();
    if (armour < 0.5) {
        // Each core armoured with wires of its own: steel wires mostly, now and then
        // non-magnetic (bronze) skid wires.
        t.ArmMat = armour < 0.35 ? samSteel : samBronze;
        t.ArmConfig = acSeparate;
        t.ArmType = atWire;
        t.ArmLay = rng.Chance(0.5) ? alLongLay : alMediumLay;
        t.d_wire = rng.Rounded(2.0, 4.0, 0.5);
        t.D_arm_int = core;
        t.D_arm_ext = core + 2.0 * t.d_wire;
        t.n_wireOrTape = static_cast<std::int32_t>(
            std::floor(Pi * (core + t.d_wire) / t.d_wire * rng.Uniform(0.3, 0.95)));
        core = t.D_arm_ext;
    }
    t.D_pipe_int = std::round(core * rng.Uniform(2.3, 2.8));
    t.D_pipe_ext = t.D_pipe_int + 2.0 * std::round(rng.Uniform(5.0, 8.0));
    t.D_ext = t.D_pipe_ext + 2.0 * std::round(rng.Uniform(4.0, 8.0));
    return t;
}

TLay AnyBuriedLay(Rng &rng)
{
    const double r = rng.Uniform();
    return r < 0.4 ? lBurriedNoDrying : r < 0.7 ? lBurriedPartialDrying : lBurriedAvoidDrying;
}

// Partial drying of ground of the location's resistivity: the isotherm 5 to 45 K above the
// ground, the dry ground one to 3.5 times as resistive as the moist.
void SetPartialDrying(TOmgeving &o, Rng &rng)
{
    o.Lay = lBurriedPartialDrying;
    o.RhoWet = o.RhoGround;
    o.RhoDry = std::round(o.RhoWet * rng.Uniform(1.0, 3.5) * 100.0) / 100.0;
    o.ThetaX_Gedeeltelijk = o.ThetaAmb_Ondergronds + rng.Rounded(5.0, 45.0, 1.0);
    o.GelijkbelasteCircuits = false;
}

const std::vector<TDuctMat> &CornerDuctMaterials()
{
    static const std::vector<TDuctMat> materials{
        dmPVC, dmPE, dmFibre, dmAsbestos, dmPVCfilledBentonite, dmPEfilledWater, dmPEfilled06KmW};
    return materials;
}

// The circuit in ducts of its own (a trefoil now and then in one duct).
void PutInDucts(TCircuit &c, Rng &rng)
{
    const double d = c.Kabeltype->D_ext;
    c.Buis.CableInDuct = true;
    c.Buis.DuctMat = rng.Pick(CornerDuctMaterials());
    c.Buis.CablesInOneDuct = c.CableConfig == cSingleTrefoil && rng.Chance(0.3);
    if (c.Buis.CablesInOneDuct) {
        c.Buis.DductInt = std::round(2.2 * d * rng.Uniform(1.0, 1.4)) + 1.0;
        c.Distance = d;
    } else {
        c.Buis.DductInt = std::round(d * rng.Uniform(1.1, 2.0)) + 1.0;
    }
    c.Buis.DductExt = c.Buis.DductInt + 2.0 * std::round(rng.Uniform(3.0, 12.0));
    if (c.CableConfig == cSingleFlat && !c.Buis.CablesInOneDuct) {
        c.Distance = c.Buis.DductExt + (rng.Chance(0.3) ? 0.0 : std::round(rng.Uniform(0, 80)));
    }
}

const TKabeltype *SingleCoreType(Rng &rng)
{
    std::vector<const TKabeltype *> single;
    for (const auto &type : KabeltypeLibrary) {
        if (type->n_cond == 1) {
            single.push_back(type.get());
        }
    }
    return single.empty() ? nullptr : rng.Pick(single);
}

// A buried location of the general generator, seed and number derived from the corner's.
std::unique_ptr<TNetwerk> BuriedBase(std::uint64_t seed, std::int32_t number, std::int32_t attempt)
{
    for (std::int32_t k = 0; k < 40; ++k) {
        const GeneratedCase g = Generate(seed ^ 0xC0A2E5ull, number * 997 + attempt * 41 + k);
        if (g.Kind != Installation::Buried && g.Kind != Installation::BuriedDucts &&
            g.Kind != Installation::DuctBank) {
            continue;
        }
        std::string problem;
        auto net = ReadLocation(g.Content, problem);
        if (net != nullptr) {
            return net;
        }
    }
    return nullptr;
}

std::optional<std::string> MakeCorner(Corner corner, std::uint64_t seed, std::int32_t number,
                                      std::int32_t attempt, Rng &rng)
{
    auto net = BuriedBase(seed, number, attempt);
    if (net == nullptr) {
        return std::nullopt;
    }
    TOmgeving &o = *net->Omgeving;
    TCircuit *c = KeepFirstCableCircuit(*net);
    if (c == nullptr) {
        return std::nullopt;
    }
    switch (corner) {
    case Corner::PipeType: {
        const TKabeltype pipe = PipeTypeCable(rng);
        CopyKabeltype(pipe, *c->Kabeltype);
        c->CableConfig = cThreeCore;
        c->Buis = RBuis{};
        c->Buis.DuctMat = dmNone;
        c->Distance = pipe.D_ext;
        c->ThetaCondMax = rng.Chance(0.5) ? 85 : 90;
        c->Stroom = std::round(rng.Uniform(0.2, 0.9) * 25.0 * std::pow(pipe.A_cond, 0.5));
        o.Buisbank.Aanwezig = false;
        o.Lay = AnyBuriedLay(rng);
        if (o.Lay == lBurriedPartialDrying) {
            SetPartialDrying(o, rng);
        }
        break;
    }
    case Corner::DryingDucts:
        if (!c->Buis.CableInDuct) {
            PutInDucts(*c, rng);
        }
        if (o.Buisbank.Aanwezig && rng.Chance(0.5)) {
            o.Buisbank.Aanwezig = false;
        }
        SetPartialDrying(o, rng);
        break;
    case Corner::DryingTouching: {
        if (c->Kabeltype->n_cond != 1) {
            const TKabeltype *single = SingleCoreType(rng);
            if (single == nullptr) {
                return std::nullopt;
            }
            CopyKabeltype(*single, *c->Kabeltype);
            c->Bonding = bSinglePoint;
        }
        c->CableConfig = rng.Chance(0.6) ? cSingleFlat : cSingleTrefoil;
        c->Buis = RBuis{};
        c->Buis.DuctMat = dmNone;
        c->Distance = c->Kabeltype->D_ext;
        if (rng.Chance(0.3)) {
            PutInDucts(*c, rng);
            if (c->CableConfig == cSingleFlat && !c->Buis.CablesInOneDuct) {
                c->Distance = c->Buis.DductExt; // the ducts touch
            }
        }
        o.Buisbank.Aanwezig = false;
        SetPartialDrying(o, rng);
        break;
    }
    }
    if (corner != Corner::PipeType) {
        // Dry ground up to 3.5 times as resistive as moist: loads of the order of a rating in
        // moist ground would mostly run away.
        c->Stroom = std::round(c->Stroom * rng.Uniform(0.4, 0.9));
    }
    std::string report;
    CheckCircuit(c, o, ckVanCircuit, report, false);
    return ValidLocation(*net);
}

} // namespace

std::optional<std::string> ValidLocation(TNetwerk &net)
{
    TOmgeving &o = *net.Omgeving;
    std::string report;
    if (!CheckOmgeving(&o, report, false)) {
        return std::nullopt;
    }
    for (TCircuit *c : CircuitsIn(net)) {
        if (!CheckCircuit(c, o, ckVanCircuit, report, false) ||
            !BuriedGeometryProblem(*c, o).empty()) {
            return std::nullopt;
        }
    }
    if (!DuctBankGeometryProblem(o).empty()) {
        return std::nullopt;
    }
    TStringList overlaps;
    if (FindOverlappingCircuits(net, overlaps, 1) > 0) {
        return std::nullopt;
    }
    std::string content = WriteLocation(net);
    std::string problem;
    if (ReadLocation(content, problem) == nullptr) {
        return std::nullopt;
    }
    return content;
}

GeneratedCase GenerateCorner(std::uint64_t seed, std::int32_t number)
{
    Prepare();
    Rng rng(seed * 0x9FB21C651E98DF25ull +
            static_cast<std::uint64_t>(number) * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull);
    const Corner corner = static_cast<Corner>(rng.Integer(0, 2));
    for (std::int32_t attempt = 0; attempt < 50; ++attempt) {
        if (const auto content = MakeCorner(corner, seed, number, attempt, rng)) {
            GeneratedCase g;
            g.Seed = seed;
            g.Number = number;
            std::string problem;
            const auto net = ReadLocation(*content, problem);
            g.Kind = FactsOf(*net).Kind;
            g.Sample = "corner";
            g.Description = CornerName(corner);
            g.Content = *content;
            return g;
        }
    }
    throw std::runtime_error("corner case " + std::to_string(number) +
                             ": no valid location in 50 attempts");
}

// ---------------------------------------------------------------------------------------------
// The checks

namespace {

// A steady-state run of the location command on a location's text.
struct Run {
    bool Ok = false;
    std::unique_ptr<TNetwerk> Net;
    const TCircuit *Circuit = nullptr; // the first cable circuit
};

Run Calculate(const std::string &content, bool maxCurrent)
{
    Run run;
    std::string problem;
    run.Net = ReadLocation(content, problem);
    if (run.Net == nullptr) {
        throw std::runtime_error("a corner location is not read back: " + problem);
    }
    SolverContext context([](const std::string &) {});
    TStringList errors;
    TStringList warnings;
    CollectCircuits(*run.Net);
    run.Ok = maxCurrent ? CalculateMaxCurrents(context, *run.Net, nullptr, 0, GlobalOptions->Calc,
                                               errors, warnings)
                        : CalculateTemperatures(context, *run.Net, nullptr, 0, GlobalOptions->Calc,
                                                errors, warnings, false);
    for (TCircuit *c : CircuitsIn(*run.Net)) {
        if (IsKabelCircuit(*c)) {
            run.Circuit = c;
            break;
        }
    }
    if (run.Circuit == nullptr || run.Circuit->Results == nullptr) {
        run.Ok = false;
    }
    return run;
}

// A changed copy of the location; none where the change leaves it invalid.
std::optional<std::string> Variant(const std::string &content,
                                   const std::function<void(TNetwerk &, TCircuit &)> &change)
{
    std::string problem;
    auto net = ReadLocation(content, problem);
    TCircuit *c = nullptr;
    for (TCircuit *k : CircuitsIn(*net)) {
        if (IsKabelCircuit(*k)) {
            c = k;
            break;
        }
    }
    if (c == nullptr) {
        return std::nullopt;
    }
    change(*net, *c);
    std::string report;
    CheckCircuit(c, *net->Omgeving, ckVanCircuit, report, false);
    return ValidLocation(*net);
}

// The rise with moist ground where the ground begins: each cable's duct or serving.
double GroundBoundary(const TCircuit &c, std::int32_t k)
{
    return c.Buis.CableInDuct ? c.ThetaDuct[k] : c.ThetaServ[k];
}

// The largest excess of a over b at one index from `from` on (0 where a never exceeds b), as a
// difference or, `relative`, a share of b; and its index. A series that stopped early (a step that
// runs away) counts its hours until then.
std::pair<double, std::size_t> LargestExcess(const std::vector<double> &a,
                                             const std::vector<double> &b, std::size_t from,
                                             bool relative = false)
{
    std::pair<double, std::size_t> worst{0.0, 0};
    for (std::size_t i = from; i < std::min(a.size(), b.size()); ++i) {
        const double excess = relative ? a[i] / b[i] - 1.0 : a[i] - b[i];
        if (excess > worst.first) {
            worst = {excess, i};
        }
    }
    return worst;
}

bool SameCurrent(double a, double b)
{
    return std::abs(a - b) <= CurrentRelative * std::max(a, b) + CurrentAbsolute;
}

class CornerChecker {
public:
    CornerChecker(const GeneratedCase &g, std::vector<Violation> &violations, Tally &tally)
        : m_case(g), m_violations(violations), m_tally(tally)
    {
    }

    void Check()
    {
        std::string problem;
        const auto net = ReadLocation(m_case.Content, problem);
        const TOmgeving &o = *net->Omgeving;
        m_tags = FactsOf(*net).Tags();
        const TCircuit *c = nullptr;
        for (TCircuit *k : CircuitsIn(*net)) {
            if (IsKabelCircuit(*k)) {
                c = k;
                break;
            }
        }
        if (c == nullptr) {
            return;
        }
        if (c->Kabeltype->SheConfig == scPipeType) {
            PipeLayers(*c);
            PipeLoss();
        }
        if (o.Lay == lBurriedPartialDrying && CircuitsIn(*net).size() == 1) {
            Drying(o, *c);
            DryingInTime();
        }
    }

private:
    bool Expect(bool good, const std::string &check, const std::string &details,
                std::vector<LocationFile> files, std::vector<std::string> commands)
    {
        ++m_tally.Checked;
        if (!good) {
            Violation v;
            v.Case = m_case.Number;
            v.Check = check;
            v.Details = std::string(m_case.Description) + ": " + details;
            v.Files = std::move(files);
            v.Commands = std::move(commands);
            v.Tags = m_tags;
            m_violations.push_back(std::move(v));
        }
        return good;
    }
    std::vector<LocationFile> Base() const { return {{"base.kln", m_case.Content}}; }

    // The pipe lies between T2 (with the medium around the cores) and T3 (the coating), and all
    // the heat of the three cores crosses the coating.
    void PipeLayers(const TCircuit &type)
    {
        const double T3 = ServingThermalResistivity(type.Kabeltype->ServMat, type.Kabeltype->Unom) /
                          (2.0 * Pi) * std::log(type.Kabeltype->D_ext / type.Kabeltype->D_pipe_ext);
        for (const bool maxCurrent : {false, true}) {
            const Run run = Calculate(m_case.Content, maxCurrent);
            const char *command =
                maxCurrent ? "kelvo-rate --max-current {base.kln}" : "kelvo-rate {base.kln}";
            if (!run.Ok) {
                continue; // the general checks judge a refusal
            }
            const TCircuit &c = *run.Circuit;
            const double ambient = run.Net->Omgeving->ThetaAmb_Ondergronds;
            Expect(std::abs(c.Results->T3 - T3) <= 1e-9 * std::max(1.0, T3),
                   "pipe-type T3 not over the pipe",
                   Format("T3 %.6f K.m/W, the coating from the pipe's diameter %.6f K.m/W",
                          c.Results->T3, T3),
                   Base(), {command});
            Expect(c.ThetaCond[1] >= c.ThetaShe[1] - 1e-6 &&
                       c.ThetaShe[1] >= c.ThetaDuct[1] - 1e-6 &&
                       c.ThetaDuct[1] >= c.ThetaServ[1] - 1e-6 && c.ThetaServ[1] >= ambient - 1e-6,
                   "pipe-type layers out of order",
                   Format("conductor %.4f, sheath %.4f, pipe %.4f, serving %.4f degC",
                          c.ThetaCond[1], c.ThetaShe[1], c.ThetaDuct[1], c.ThetaServ[1]),
                   Base(), {command});
            const double drop = c.Wtot[1] * c.Results->T3;
            Expect(std::abs(c.ThetaDuct[1] - c.ThetaServ[1] - drop) <= 1e-6 * std::max(1.0, drop),
                   "pipe-type coating does not carry the cores' heat",
                   Format("pipe %.4f degC, serving %.4f degC, heat %.4f W/m times T3 %.6f",
                          c.ThetaDuct[1], c.ThetaServ[1], c.Wtot[1], c.Results->T3),
                   Base(), {command});
        }
    }

    // The steel pipe carries the loss IEC 60287-1-1 gives a magnetic steel pipe round three cores
    // (the larger of its formulas for cradled and triangular cores, 60 Hz scaled to the
    // location's frequency), worked here from the type's dimensions and the conductor's
    // resistance at the rating, on top of the loss of steel wires round each core, which their
    // own core's current induces in any pipe. A pipe of stainless steel carries none, its cores'
    // steel armour keeps its loss, and its cable is rated at least as high as in the steel pipe.
    void PipeLoss()
    {
        const Run steel = Calculate(m_case.Content, true);
        if (!steel.Ok) {
            return; // the general checks judge a refusal
        }
        const TCircuit &c = *steel.Circuit;
        const TKabeltype &t = *c.Kabeltype;
        const bool steelArmour = t.ArmMat == samSteel;
        const double f = steel.Net->Omgeving->freq;
        const double s = t.D_she_ext + 2.0 * t.t_2; // touching cores
        const double Dd = t.D_pipe_int;
        const double R = c.Results->Rac;
        const double at60 = std::max((0.0115 * s - 0.001485 * Dd) * 1e-5 / R,
                                     (0.00438 * s + 0.00226 * Dd) * 1e-5 / R);
        const double expected = at60 * (f == 50.0 ? 0.76 : std::pow(f / 60.0, 1.5));
        const double armourPart = c.Results->Lambda2 - expected;
        Expect(steelArmour ? armourPart > 1e-6
                           : std::abs(armourPart) <= 1e-9 * std::max(1.0, expected),
               "steel pipe loss not IEC's",
               Format("lambda2 %.8f, IEC's for s %.2f mm, Dd %.1f mm, R %.6e Ohm/m at %.0f Hz: "
                      "%.8f%s",
                      c.Results->Lambda2, s, Dd, R, f, expected,
                      steelArmour ? ", besides the loss of the steel wires round each core" : ""),
               Base(), {"kelvo-rate --max-current {base.kln}"});
        const auto stainless = Variant(m_case.Content, [](TNetwerk &, TCircuit &k) {
            k.Kabeltype->PipeMat = pmStainlessSteel;
        });
        if (!stainless) {
            return;
        }
        const Run plain = Calculate(*stainless, true);
        if (!plain.Ok) {
            return;
        }
        const double Isteel = c.Current_runtime;
        const double Iplain = plain.Circuit->Current_runtime;
        const double plainLambda2 = plain.Circuit->Results->Lambda2;
        Expect((steelArmour ? plainLambda2 > 1e-6 : plainLambda2 == 0.0) &&
                   Iplain >= Isteel - CurrentRelative * Isteel - CurrentAbsolute,
               "non-magnetic pipe carries a loss or rates below the steel pipe",
               Format("stainless pipe: lambda2 %.8f, %.3f A; steel pipe lambda2 %.8f, %.3f A%s",
                      plainLambda2, Iplain, c.Results->Lambda2, Isteel,
                      steelArmour ? " (steel wires round each core)" : ""),
               {{"base.kln", m_case.Content}, {"stainless.kln", *stainless}},
               {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {stainless.kln}"});
    }

    void Drying(const TOmgeving &o, const TCircuit &circuit)
    {
        const std::string &content = m_case.Content;
        const Run dried = Calculate(content, false);
        const Run driedMax = Calculate(content, true);
        // The same ground without drying.
        const auto moistContent = Variant(content, [](TNetwerk &net, TCircuit &) {
            net.Omgeving->Lay = lBurriedNoDrying;
            net.Omgeving->RhoGround = net.Omgeving->RhoWet;
        });
        // Dry ground as resistive as moist ground: no drying at all.
        const auto sameContent = Variant(content, [](TNetwerk &net, TCircuit &) {
            net.Omgeving->RhoDry = net.Omgeving->RhoWet;
        });
        if (!moistContent || !sameContent || !dried.Ok || !driedMax.Ok) {
            return;
        }
        const Run moist = Calculate(*moistContent, false);
        const Run moistMax = Calculate(*moistContent, true);
        const Run same = Calculate(*sameContent, false);
        const Run sameMax = Calculate(*sameContent, true);
        if (!moist.Ok || !moistMax.Ok) {
            return;
        }
        const std::vector<LocationFile> files{
            {"base.kln", content}, {"moist.kln", *moistContent}, {"same.kln", *sameContent}};
        const std::int32_t cables = circuit.Kabeltype->n_cond == 1 ? 3 : 1;

        // Dry as moist: the results of no drying.
        if (Expect(same.Ok && sameMax.Ok, "dry as moist refused",
                   "the location with dry ground as resistive as moist ground is refused", files,
                   {"kelvo-rate {same.kln}", "kelvo-rate --max-current {same.kln}"})) {
            Expect(SameCurrent(sameMax.Circuit->Current_runtime, moistMax.Circuit->Current_runtime),
                   "dry as moist rated apart from no drying",
                   Format("%.4f A with dry ground as moist, %.4f A without drying",
                          sameMax.Circuit->Current_runtime, moistMax.Circuit->Current_runtime),
                   files,
                   {"kelvo-rate --max-current {same.kln}", "kelvo-rate --max-current {moist.kln}"});
            Expect(std::abs(same.Circuit->ThetaCond[0] - moist.Circuit->ThetaCond[0]) <=
                       TemperatureTolerance,
                   "dry as moist warmer or cooler than no drying",
                   Format("conductor %.4f degC with dry ground as moist, %.4f degC without drying",
                          same.Circuit->ThetaCond[0], moist.Circuit->ThetaCond[0]),
                   files, {"kelvo-rate {same.kln}", "kelvo-rate {moist.kln}"});
        }

        // Drying never cools a cable nor raises its rating; where the ground stays below the
        // isotherm it changes nothing.
        Expect(dried.Circuit->ThetaCond[0] >= moist.Circuit->ThetaCond[0] - TemperatureTolerance,
               "drying cools the cable",
               Format("conductor %.4f degC with drying, %.4f degC without",
                      dried.Circuit->ThetaCond[0], moist.Circuit->ThetaCond[0]),
               files, {"kelvo-rate {base.kln}", "kelvo-rate {moist.kln}"});
        Expect(driedMax.Circuit->Current_runtime <=
                   moistMax.Circuit->Current_runtime * (1.0 + CurrentRelative) + CurrentAbsolute,
               "drying raises the rating",
               Format("%.4f A with drying, %.4f A without", driedMax.Circuit->Current_runtime,
                      moistMax.Circuit->Current_runtime),
               files,
               {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {moist.kln}"});
        double hottest = -1e300;
        for (std::int32_t k = 1; k <= cables; ++k) {
            hottest = std::max(hottest, GroundBoundary(*moist.Circuit, k));
        }
        if (hottest < o.ThetaX_Gedeeltelijk - 0.01) {
            Expect(std::abs(dried.Circuit->ThetaCond[0] - moist.Circuit->ThetaCond[0]) <=
                       TemperatureTolerance,
                   "drying below the isotherm",
                   Format("the ground stays at or below %.4f degC, isotherm %.1f degC: conductor "
                          "%.4f degC with drying, %.4f degC without",
                          hottest, o.ThetaX_Gedeeltelijk, dried.Circuit->ThetaCond[0],
                          moist.Circuit->ThetaCond[0]),
                   files, {"kelvo-rate {base.kln}", "kelvo-rate {moist.kln}"});
        }
        double hottestAtRating = -1e300;
        for (std::int32_t k = 1; k <= cables; ++k) {
            hottestAtRating = std::max(hottestAtRating, GroundBoundary(*moistMax.Circuit, k));
        }
        const double nu = o.RhoDry / o.RhoWet;
        if (hottestAtRating < o.ThetaX_Gedeeltelijk - 0.01) {
            Expect(
                SameCurrent(driedMax.Circuit->Current_runtime, moistMax.Circuit->Current_runtime),
                "drying rated below the isotherm",
                Format("the ground stays at or below %.4f degC at the rating, isotherm %.1f "
                       "degC: %.4f A with drying, %.4f A without",
                       hottestAtRating, o.ThetaX_Gedeeltelijk, driedMax.Circuit->Current_runtime,
                       moistMax.Circuit->Current_runtime),
                files,
                {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {moist.kln}"});
        } else if (hottestAtRating > o.ThetaX_Gedeeltelijk + 1.0 && nu > 1.05 &&
                   !o.Buisbank.Aanwezig) {
            Expect(driedMax.Circuit->Current_runtime <
                       moistMax.Circuit->Current_runtime * (1.0 - CurrentRelative),
                   "drying beyond the isotherm does not lower the rating",
                   Format("the ground reaches %.4f degC at the rating, isotherm %.1f degC: %.4f "
                          "A with drying, %.4f A without",
                          hottestAtRating, o.ThetaX_Gedeeltelijk, driedMax.Circuit->Current_runtime,
                          moistMax.Circuit->Current_runtime),
                   files,
                   {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {moist.kln}"});
        }

        // A higher isotherm dries less ground: the rating rises, continuously.
        Continuous(
            driedMax.Circuit->Current_runtime, true, "higher",
            [&](double step) {
                return Variant(content, [&](TNetwerk &net, TCircuit &) {
                    net.Omgeving->ThetaX_Gedeeltelijk += 0.1 * step;
                });
            },
            "rating jumps with the isotherm", "with the isotherm 0.1 K higher");

        // Touching cables (or ducts) of a flat circuit: rated as the limit of spaced ones (which
        // may rate a little lower: further apart, bonded sheaths carry more current).
        const double touching =
            circuit.Buis.CableInDuct ? circuit.Buis.DductExt : circuit.Kabeltype->D_ext;
        if (circuit.CableConfig == cSingleFlat && !circuit.Buis.CablesInOneDuct &&
            std::abs(circuit.Distance - touching) < 1e-9) {
            Continuous(
                driedMax.Circuit->Current_runtime, false, "apart",
                [&](double step) {
                    return Variant(content, [&](TNetwerk &, TCircuit &c) {
                        c.Distance = touching * (1.0 + 0.001 * step);
                    });
                },
                "rating jumps where the cables come to touch", "with the cables 0.1 % apart");
        }
    }

    // The rating of the location changed a little (variant(1), its file's suffix `name`) moves
    // little from `before` (by at most 1 %), or where it moves more, by half as much for half the
    // change (variant(0.5)), as a continuous rating does: a step would lie wholly in one half.
    // With `rising` it never falls.
    void Continuous(double before, bool rising, const std::string &name,
                    const std::function<std::optional<std::string>(double)> &variant,
                    const std::string &check, const std::string &change)
    {
        const auto whole = variant(1.0);
        if (!whole) {
            return;
        }
        const Run v = Calculate(*whole, true);
        if (!v.Ok) {
            return;
        }
        const double after = v.Circuit->Current_runtime;
        std::vector<LocationFile> files{{"base.kln", m_case.Content}, {name + ".kln", *whole}};
        std::vector<std::string> commands{"kelvo-rate --max-current {base.kln}",
                                          "kelvo-rate --max-current {" + name + ".kln}"};
        if (rising) {
            Expect(after >= before * (1.0 - CurrentRelative) - CurrentAbsolute, check + " (falls)",
                   Format("%.4f A, %.4f A ", before, after) + change, files, commands);
        }
        const double moved = after - before;
        if (std::abs(moved) <= 0.01 * before + CurrentAbsolute) {
            ++m_tally.Checked;
            return;
        }
        const auto half = variant(0.5);
        const Run h = half ? Calculate(*half, true) : Run{};
        if (!h.Ok) {
            return;
        }
        const double share = (h.Circuit->Current_runtime - before) / moved;
        files.push_back({"half.kln", *half});
        commands.push_back("kelvo-rate --max-current {half.kln}");
        Expect(share >= 0.3 && share <= 0.7, check,
               Format("%.4f A, %.4f A ", before, after) + change +
                   Format(", %.4f A with half of it", h.Circuit->Current_runtime),
               files, commands);
    }

    // In time as in the steady state the dry zone only adds resistance beyond the ground's
    // boundary: against the same ground without drying (the moist resistivity everywhere), it
    // never raises the daily cycle's peak current and never cools an hour of the same profile,
    // never raises an emergency current and never cools an hour of a step.
    void DryingInTime()
    {
        const std::string &content = m_case.Content;
        const auto moistContent = Variant(content, [](TNetwerk &net, TCircuit &) {
            net.Omgeving->Lay = lBurriedNoDrying;
            net.Omgeving->RhoGround = net.Omgeving->RhoWet;
        });
        if (!moistContent) {
            return;
        }
        struct Study {
            std::unique_ptr<TNetwerk> net;
            TCircuit *circuit = nullptr;
            double imax = 0.0;
        };
        const auto open = [](const std::string &text) {
            Study st;
            std::string problem;
            st.net = ReadLocation(text, problem);
            if (st.net == nullptr) {
                return st;
            }
            CollectCircuits(*st.net);
            for (TCircuit *k : CircuitsIn(*st.net)) {
                if (IsKabelCircuit(*k)) {
                    st.circuit = k;
                    break;
                }
            }
            SolverContext solver([](const std::string &) {});
            if (st.circuit != nullptr &&
                BerekenMaximaleStroom(solver, *st.net->Omgeving, false, true, 1.0) ==
                    BerekenUitkomst::Opgelost) {
                st.imax = st.circuit->Current_runtime;
            }
            return st;
        };
        Study dry = open(content);
        Study moist = open(*moistContent);
        if (!(dry.imax > 1.0) || !(moist.imax > 1.0)) {
            return; // the steady-state checks judge a refusal
        }
        const std::vector<LocationFile> files{{"base.kln", content}, {"moist.kln", *moistContent}};
        const std::string name = dry.circuit->Naam;
        SolverContext solver([](const std::string &) {});
        TUurTabel peak{};
        for (std::size_t h = 0; h < 24; ++h) {
            peak[h] = h == 18 ? 100.0 : 10.0;
        }
        const double iselect = std::nearbyint(dry.imax);
        for (const TUurTabel &profile : {StandaardDagprofiel(), peak}) {
            const bool own = profile[0] != StandaardDagprofiel()[0];
            DynamischContext cd, cm;
            RResultaten rd, rm;
            if (!BerekenDagcyclus(solver, cd, *dry.net->Omgeving, *dry.circuit, dry.imax, iselect,
                                  profile, 1, rd) ||
                !BerekenDagcyclus(solver, cm, *moist.net->Omgeving, *moist.circuit, moist.imax,
                                  iselect, profile, 1, rm)) {
                continue; // the daily cycle's own family judges a refusal
            }
            const std::string arg = own ? "{profile.txt} " : "";
            std::vector<LocationFile> withProfile = files;
            if (own) {
                std::string text;
                for (std::size_t h = 0; h < 24; ++h) {
                    text += std::to_string(static_cast<int>(profile[h])) + "\n";
                }
                withProfile.push_back({"profile.txt", text});
            }
            const std::vector<std::string> commands{
                "kelvo-rate --circuit '" + name + "' --daily-cycle " + arg + "{base.kln}",
                "kelvo-rate --circuit '" + name + "' --daily-cycle " + arg + "{moist.kln}"};
            const double peakDry = rd.Mminimum * dry.imax;
            const double peakMoist = rm.Mminimum * moist.imax;
            Expect(peakDry <= peakMoist * (1.0 + 1e-3), "drying raises the cyclic peak current",
                   Format("%s: M Imax %.2f A with drying, %.2f A without", own ? "1-h peak" : "day",
                          peakDry, peakMoist),
                   withProfile, commands);
            const auto [worst, hour] =
                LargestExcess(rm.Geleidertemperatuur_graden, rd.Geleidertemperatuur_graden, 0);
            Expect(worst <= 0.05, "drying cools an hour of the daily cycle",
                   Format("%s at %.0f A: hour %zu %.3f degC with drying, %.3f without",
                          own ? "1-h peak" : "day", iselect, hour,
                          rd.Geleidertemperatuur_graden[hour], rm.Geleidertemperatuur_graden[hour]),
                   withProfile,
                   {commands[0] + " --iselect " + Format("%.0f", iselect),
                    commands[1] + " --iselect " + Format("%.0f", iselect)});
        }

        // The step load and the emergency current, from half the rating with drying: no
        // emergency current higher with drying, no hour of a step to one and a half times the
        // rating cooler.
        const auto before = static_cast<std::int32_t>(std::nearbyint(0.5 * dry.imax));
        const auto after = static_cast<std::int32_t>(std::nearbyint(1.5 * dry.imax));
        {
            DynamischContext cd, cm;
            std::vector<std::int32_t> ud, um;
            std::vector<double> id, im;
            double last = 0.0;
            if (BerekenNoodstroom(solver, cd, *dry.net->Omgeving, *dry.circuit, before, 24, ud, id,
                                  last) &&
                BerekenNoodstroom(solver, cm, *moist.net->Omgeving, *moist.circuit, before, 24, um,
                                  im, last) &&
                id.size() == im.size()) {
                const auto [worst, hour] = LargestExcess(id, im, 0, true);
                Expect(worst <= 1e-4, "drying raises an emergency current",
                       Format("%zu h from %d A: %.2f A with drying, %.2f A without", hour + 1,
                              before, id[hour], im[hour]),
                       files,
                       {"kelvo-rate --circuit '" + name + "' --emergency " + Format("%d", before) +
                            ":24 {base.kln}",
                        "kelvo-rate --circuit '" + name + "' --emergency " + Format("%d", before) +
                            ":24 {moist.kln}"});
                AgainstTheGroundDriedAtOnce(dry.net->Omgeving.get(), dry.circuit, before, id, name);
            }
        }
        {
            DynamischContext cd, cm;
            std::vector<std::int32_t> ud, um;
            std::vector<double> gd, gm, sd, sm, xd, xm;
            double last = 0.0;
            BerekenStapbelasting(solver, cd, *dry.net->Omgeving, *dry.circuit, after, before, 24,
                                 90, ud, gd, sd, xd, last);
            BerekenStapbelasting(solver, cm, *moist.net->Omgeving, *moist.circuit, after, before,
                                 24, 90, um, gm, sm, xm, last);
            // A step that runs away still has its hours until then.
            const auto [worst, hour] = LargestExcess(gm, gd, 1);
            const std::string step = Format("%d:%d:24", before, after);
            // The dry zone raises the conductor with its oversheath.
            const auto [under, at] = LargestExcess(sd, gd, 0);
            Expect(under <= 1e-9, "conductor below its oversheath in a step with drying",
                   Format("%s: hour %zu conductor %.3f degC, oversheath %.3f degC", step.c_str(),
                          at, at < gd.size() ? gd[at] : 0.0, at < sd.size() ? sd[at] : 0.0),
                   files,
                   {"kelvo-rate --circuit '" + name + "' --step-load " + step + " {base.kln}"});
            Expect(worst <= 0.05, "drying cools an hour of a step",
                   Format("%s: hour %zu %.3f degC with drying, %.3f without", step.c_str(), hour,
                          hour < gd.size() ? gd[hour] : 0.0, hour < gm.size() ? gm[hour] : 0.0),
                   files,
                   {"kelvo-rate --circuit '" + name + "' --step-load " + step + " {base.kln}",
                    "kelvo-rate --circuit '" + name + "' --step-load " + step + " {moist.kln}"});
        }
    }

    // The emergency currents with drying (`currents`, 1 to 24 h after `before` A) against the
    // ground dried at once wherever the moist course passes the isotherm (dryingreference.h):
    // held there for its hours, each ends at or below the limit (as far above as the moist
    // course may lie from a step worked out on its own), and none lies more than 5 % below that
    // ground's own; and ground that dries to a higher resistivity lowers every one of them.
    void AgainstTheGroundDriedAtOnce(TOmgeving *omgeving, TCircuit *circuit, std::int32_t before,
                                     const std::vector<double> &currents, const std::string &name)
    {
        const std::string &content = m_case.Content;
        const std::string command = "kelvo-rate --circuit '" + name + "' --emergency " +
                                    Format("%d", before) + ":24 {base.kln}";
        SolverContext solver([](const std::string &) {});
        for (const std::int32_t hours : {1, 6, 24}) {
            if (currents.size() < static_cast<std::size_t>(hours)) {
                break;
            }
            const dryingreference::InstantDryingStep at(solver, *omgeving, *circuit, before, hours);
            if (!at.Ok()) {
                return; // no drying, or no moist rating: the other checks judge it
            }
            const double I = currents[static_cast<std::size_t>(hours - 1)];
            const double end = at.Conductor(I).back();
            const double allowed =
                std::max(DriedAtOnceKelvin, DriedAtOnceRise * (at.Limit() - at.Before()));
            Expect(end <= at.Limit() + allowed,
                   "emergency current with drying above the ground dried at once",
                   Format("%d h from %d A: %.3f A; held in ground dried at once wherever the moist "
                          "course passes the isotherm it ends at %.3f degC, limit %.3f degC",
                          hours, before, I, end, at.Limit()),
                   Base(), {command});
            // Far below where both the current and where it ends lie beyond what the comparison
            // settles: close to the limit before the step a small difference of the conductor is
            // a large one of the current.
            const double reference = at.EmergencyCurrent();
            Expect(I >= (1.0 - DriedAtOnceBelow) * reference || end >= at.Limit() - allowed,
                   "emergency current with drying far below the ground dried at once",
                   Format("%d h from %d A: %.3f A, in ground dried at once wherever the moist "
                          "course passes the isotherm %.3f A (held there %.3f A ends at %.3f degC, "
                          "limit %.3f degC)",
                          hours, before, I, reference, I, end, at.Limit()),
                   Base(), {command});
        }
        const auto drierContent = Variant(content, [](TNetwerk &net, TCircuit &) {
            net.Omgeving->RhoDry = std::round(net.Omgeving->RhoDry * 150.0) / 100.0;
        });
        if (!drierContent) {
            return;
        }
        std::string problem;
        auto drier = ReadLocation(*drierContent, problem);
        if (drier == nullptr) {
            return;
        }
        CollectCircuits(*drier);
        TCircuit *c = nullptr;
        for (TCircuit *k : CircuitsIn(*drier)) {
            if (IsKabelCircuit(*k)) {
                c = k;
                break;
            }
        }
        DynamischContext context;
        std::vector<std::int32_t> hours;
        std::vector<double> drierCurrents;
        double last = 0.0;
        if (c == nullptr ||
            !BerekenNoodstroom(solver, context, *drier->Omgeving, *c, before, 24, hours,
                               drierCurrents, last) ||
            drierCurrents.size() != currents.size()) {
            return;
        }
        const auto [worst, hour] = LargestExcess(drierCurrents, currents, 0, true);
        Expect(worst <= DriedSearch, "drier ground raises an emergency current",
               Format("%zu h from %d A: %.3f A with dry ground of %.2f K.m/W, %.3f A with %.2f "
                      "K.m/W",
                      hour + 1, before, drierCurrents[hour], drier->Omgeving->RhoDry,
                      currents[hour], omgeving->RhoDry),
               {{"base.kln", content}, {"drier.kln", *drierContent}},
               {command, "kelvo-rate --circuit '" + name + "' --emergency " + Format("%d", before) +
                             ":24 {drier.kln}"});
    }

    const GeneratedCase &m_case;
    std::vector<Violation> &m_violations;
    Tally &m_tally;
    std::string m_tags;
};

} // namespace

void CheckCorners(const GeneratedCase &generated, std::vector<Violation> &violations, Tally &tally)
{
    CornerChecker(generated, violations, tally).Check();
}

} // namespace kelvo::sweep
