#include "base/utils.h"
#include "model/netutils.h"
#include "rating/iec1_1.h"
#include "rating/iec2_1.h"
#include "rating/solverparts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The per-cable routines: the temperatures of one cable at a current, or its permissible current,
// by iterating on its temperature-dependent losses and thermal resistances.

namespace kelvo {

using namespace solverparts;

namespace {

// ---------------------------------------------------------------------------------------------
// Per-cable working values

struct CableWork {
    std::int32_t n = 0;
    double sigma = 0.0;
    double rho = 0.0; // ground resistivity of InitCableSolve (sand filling of a trough)
    double R = 0.0;
    double Wd = 0.0;
    double lambda2 = 0.0;
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    double T4acc = 0.0;  // T4'
    double T4dacc = 0.0; // T4''
    double T4s = 0.0;
    double T4a = 0.0;
    double T4b = 0.0;
    CableLosses losses;
    double ratioA = 1.0; // SectionRatioA and SectionRatioB of the circuit
    double ratioB = 1.0;
    // What the loss evaluations of the cable share (see PrepareCableLosses).
    const CableLossConstants *constants = nullptr;
    // Of flat cables in air each cooled as a single cable, the spacing that matches that cooling
    // and its constants (0 and null otherwise): see Evaluate.
    double spacingApart = 0.0;
    const CableLossConstants *constantsApart = nullptr;
    // The surroundings part of the external thermal resistance of a buried cable, kept with what
    // it was computed for for the rest of the calculation when one keeps the values of its
    // circuits (CableValuesScope), else from step to step with the loss factors.
    SolverContext::Storage::CableValues::KeptSurroundings *kept = nullptr;
    bool surroundingsKept = false;
    RT4Surroundings surroundings;
    double surroundingsLambda[3] = {0.0, 0.0, 0.0};
};

// Start values of one per-cable solve; clears the circuit's heat and sheath loss factors.
void InitCableSolve(TCircuit &circuit, const TOmgeving &environment, CableWork &w)
{
    circuit.lambda_1.fill(0.0);
    circuit.Wtot.fill(0.0);
    w.lambda2 = 0.0;
    w.R = 0.0;
    w.Wd = 0.0;
    w.T4a = 0.0;
    w.T4b = 0.0;
    w.losses = CableLosses{};
    const TKabeltype &cable = *circuit.Kabeltype;
    w.sigma = environment.Lay == lSolar ? SolarAbsorption(cable.ServMat) : 0.0;
    w.rho = environment.Geul.CableInTrough && environment.Geul.TroughFilling == tfSandFilled
                ? environment.Geul.RhoFilling
                : environment.RhoGround;
    w.n = cable.n_cond;
}

double SectionRatioA(const TCircuit &c)
{
    const auto &l = c.MinorSectiesLengte;
    return static_cast<double>(MaxOf3(l[1], l[2], l[3])) /
           static_cast<double>(MinOf3(l[1], l[2], l[3]));
}

double SectionRatioB(const TCircuit &c)
{
    const auto &l = c.MinorSectiesLengte;
    return static_cast<double>(MedianOf3(l[1], l[2], l[3])) /
           static_cast<double>(MinOf3(l[1], l[2], l[3]));
}

double CableAmbient(const TOmgeving &environment, const CableCall &call)
{
    return SurroundingsTemperature(environment) + call.ExtraRise[call.Cable];
}

// The heat of a cable per ampere squared that a loss evaluation gives (the largest sheath loss
// of the three).
double HeatPerAmpereSquared(const CableLosses &l)
{
    return l.Rac * (1.0 + MaxOf3Real(l.Lambda1[1], l.Lambda1[2], l.Lambda1[3]) + l.Lambda2);
}

void Evaluate(const TCircuit &circuit, const TOmgeving &environment, double thetaC, double thetaS,
              double thetaArm, CableWork &w, TResults &results, std::int32_t circuitIndex)
{
    const TKabeltype &cable = *circuit.Kabeltype;
    CableLosses before;
    if (w.constantsApart != nullptr) {
        before = w.losses;
    }
    CalcCableLosses(results, environment, cable, environment.Lay, circuit.CableConfig,
                    circuit.Bonding, w.ratioA, w.ratioB, circuit.PhaseSequence, thetaC, thetaS,
                    thetaArm, circuit.s, environment.freq, circuitIndex, *w.constants, w.losses);
    if (w.constantsApart != nullptr) {
        // Cooled each as a single cable, the cables lie apart, not at the circuit's (touching)
        // spacing: of the losses at the spacing drawn for that arrangement and at the circuit's
        // own, the larger (wider apart more circulating current, closer more eddy current and
        // proximity effect).
        CableLosses apart = before;
        TResults apartResults = results;
        CalcCableLosses(apartResults, environment, cable, environment.Lay, circuit.CableConfig,
                        circuit.Bonding, w.ratioA, w.ratioB, circuit.PhaseSequence, thetaC, thetaS,
                        thetaArm, w.spacingApart, environment.freq, circuitIndex, *w.constantsApart,
                        apart);
        if (HeatPerAmpereSquared(apart) > HeatPerAmpereSquared(w.losses)) {
            w.losses = apart;
            results = apartResults;
        }
    }
    w.R = w.losses.Rac;
    w.Wd = w.losses.Wd;
    w.lambda2 = w.losses.Lambda2;
}

RT4Args MakeT4Args(const TCircuit &circuit, const TOmgeving &environment, const CableCall &call,
                   double rho, double sigma)
{
    RT4Args a;
    a.airConfig = circuit.ConfigAir;
    a.laying = environment.Lay;
    a.formation = circuit.CableConfig;
    a.bonding = circuit.Bonding;
    a.duct = circuit.Buis;
    a.trough = environment.Geul;
    a.depth = circuit.Depth;
    a.xpos = circuit.Xpos;
    a.rho = rho;
    a.s = circuit.s;
    a.De = circuit.D_ext_ast;
    a.H = environment.HSol;
    a.sigma = sigma;
    a.Wtr = call.TroughHeat;
    a.Sh = circuit.ShorizontalAir;
    a.Sv = circuit.SverticalAir;
    a.Nh = circuit.NhorizontalAir;
    a.Nv = circuit.NverticalAir;
    a.count = call.CircuitCount;
    a.ownIndex = call.CircuitIndex;
    a.cableIndex = call.Cable;
    a.images = call.T4Images;
    return a;
}

// External thermal resistance of the step; returns the status of the calculation.
std::int32_t ExternalResistance(const TCircuit &circuit, const TOmgeving &environment, RT4Args &a,
                                CableWork &w, double dTheta, double thetaDuct, double thetaServ,
                                double thetaArm, double lambda1, double factor)
{
    a.dTheta = dTheta;
    a.thetaDuct = thetaDuct;
    a.thetaServ = thetaServ;
    a.thetaArm = thetaArm;
    a.Wd = w.Wd;
    a.lambda12 = w.losses.Lambda12;
    a.lambda11 = w.losses.Lambda11;
    a.lambda13 = w.losses.Lambda13;
    a.lambda1 = lambda1;
    a.lambda2 = w.lambda2;
    a.T1 = w.T1;
    a.T2 = w.T2;
    a.T3 = w.T3;
    const TKabeltype &cable = *circuit.Kabeltype;
    RT4Result r;
    if (IsLayInAir(environment.Lay)) {
        r = CalcT4(environment, cable, a);
    } else {
        // Buried, the surroundings change only with the circulating-current loss factors, and
        // those of a cable by itself (without images: CalcT4Group) not even with them: its
        // surroundings are kept as if the factors were 0, instead of computed anew at every
        // step whose factors moved with the sheath's temperature.
        const double lambda[3] = {a.images ? a.lambda11 : 0.0, a.images ? a.lambda12 : 0.0,
                                  a.images ? a.lambda13 : 0.0};
        if (w.kept != nullptr) {
            auto &k = *w.kept;
            if (!k.Valid || k.Rho != a.rho || k.Count != a.count || k.OwnIndex != a.ownIndex ||
                k.Images != a.images || !std::equal(lambda, lambda + 3, k.Lambda)) {
                k.Value = CalcT4Environment(environment, cable, a);
                k.Valid = true;
                k.Rho = a.rho;
                k.Count = a.count;
                k.OwnIndex = a.ownIndex;
                k.Images = a.images;
                std::copy(lambda, lambda + 3, k.Lambda);
            }
            r = CalcT4(environment, cable, a, k.Value);
        } else {
            if (!w.surroundingsKept || !std::equal(lambda, lambda + 3, w.surroundingsLambda)) {
                w.surroundings = CalcT4Environment(environment, cable, a);
                std::copy(lambda, lambda + 3, w.surroundingsLambda);
                w.surroundingsKept = true;
            }
            r = CalcT4(environment, cable, a, w.surroundings);
        }
    }
    w.T4acc = r.T4_accent;
    w.T4dacc = r.T4_dubbelaccent;
    w.T4s = r.T4s;
    w.T4a = r.T4a;
    w.T4b = r.T4b;
    if (circuit.T4_opdrukken > 0.0) {
        w.T4a = circuit.T4_opdrukken;
        w.T4b = circuit.T4_opdrukken;
    }
    w.T4a *= factor;
    w.T4b *= factor;
    return r.status;
}

// Losses and thermal resistances of one step of a per-cable solve, at conductor temperature
// thetaC and the other layer temperatures of step t. The sheath loss factors and Rac go into the
// circuit; T2 of a pipe-type cable follows the step's temperatures. The external thermal
// resistance takes the conductor rise dTheta and the sheath loss factor of cable
// lambdaCable; its status is returned.
std::int32_t EvaluateStep(TCircuit &circuit, const TOmgeving &environment,
                          const SolverContext::Storage &s, std::int32_t t, double thetaC,
                          double dTheta, std::int32_t lambdaCable, double T2zero,
                          const CableCall &call, RT4Args &args, CableWork &w)
{
    Evaluate(circuit, environment, thetaC, s.She[t], s.Arm[t], w, *circuit.Results,
             call.CircuitIndex);
    if (s.SheathLossSeam) {
        const double factor = s.SheathLossSeam(s.She[t]);
        for (double *lambda : {&w.losses.Lambda1[1], &w.losses.Lambda1[2], &w.losses.Lambda1[3],
                               &w.losses.Lambda11, &w.losses.Lambda12, &w.losses.Lambda13}) {
            *lambda *= factor;
        }
    }
    circuit.lambda_1 = w.losses.Lambda1;
    circuit.IEC287_Values->Rac = w.R;
    if (circuit.Kabeltype->SheConfig == scPipeType) {
        w.T2 = PipeTypeT2(*circuit.Kabeltype, s.Duct[t], s.Arm[t], T2zero, circuit.Buis);
    }
    return ExternalResistance(circuit, environment, args, w, dTheta, s.Duct[t], s.Serv[t], s.Arm[t],
                              circuit.lambda_1[lambdaCable], call.Factor);
}

[[gnu::always_inline]] inline void SetStep(SolverContext::Storage &s, std::int32_t t,
                                           const RLayerTemperatures &lt)
{
    s.Cond[t] = lt.Cond;
    s.She[t] = lt.She;
    s.Arm[t] = lt.Arm;
    s.Serv[t] = lt.Serv;
    s.Duct[t] = lt.Duct;
}

// Whether the cable has a duct temperature: the outer surface of its duct, or its pipe.
bool HasDuctTemperature(const TCircuit &circuit)
{
    return circuit.Buis.CableInDuct || circuit.Kabeltype->SheConfig == scPipeType;
}

// The layers of the cable with moist ground, at current I. Of a pipe-type cable the armour's
// temperature is that of the cores' surface, where the medium in the pipe begins: T2 holds the
// bedding (T2zero) under it and the medium (the rest of T2) over it, out to the pipe.
RLayerTemperatures MoistLayers(const TCircuit &circuit, const CableWork &w, double thetaA,
                               double dThetaS, double I, double lambda1, double T2zero)
{
    const bool pipe = circuit.Kabeltype->SheConfig == scPipeType;
    RLayerTemperatures layers = LayerTemperatures(
        circuit.Buis.CableInDuct, circuit.Buis.CablesInOneDuct, pipe, thetaA, dThetaS, I, w.R, w.Wd,
        lambda1, w.lambda2, w.T1, w.T2, w.T3, w.T4acc, w.T4dacc, w.T4a, w.T4b, {}, w.n);
    if (pipe) {
        const double pipeNode = layers.Arm;
        const double medium = w.T2 > 0.0 ? std::max(w.T2 - T2zero, 0.0) / w.T2 : 0.0;
        layers.Arm = pipeNode + (layers.She - pipeNode) * medium;
    }
    return layers;
}

// The rise with moist ground where the ground begins around the cable, as Rise + I² R PerLoss +
// Wd PerDielectric: the outer surface of its duct (the duct's medium and wall do not dry), else
// its own surface, with the heat the other cables add there (the extra rise of the call); around
// a duct bank the bank's surface, which all the heat of the circuit's cables crosses. An imposed
// T4 is the ground's whole.
struct GroundBoundary {
    double Rise = 0.0;
    double PerLoss = 0.0;
    double PerDielectric = 0.0;
};

GroundBoundary GroundBoundaryOf(const TCircuit &circuit, const TOmgeving &environment,
                                const CableCall &call, const CableWork &w, double F, double lambda1,
                                double rho)
{
    GroundBoundary g;
    const bool imposed = circuit.T4_opdrukken > 0.0;
    if (environment.Buisbank.Aanwezig && !imposed) {
        const double T4 = DuctBankSoilT4(environment.Buisbank, rho) * call.Factor;
        double losses = 0.0;
        if (w.n == 1) {
            for (int i = 1; i <= 3; ++i) {
                losses += 1.0 + circuit.lambda_1[i] + w.lambda2;
            }
        } else {
            losses = 3.0 * (1.0 + circuit.lambda_1[1] + w.lambda2);
        }
        g.PerLoss = T4 * losses;
        g.PerDielectric = T4 * 3.0;
        return g;
    }
    const double inside =
        circuit.Buis.CableInDuct && !imposed ? (w.T4acc + w.T4dacc) * call.Factor : 0.0;
    g.Rise = call.ExtraRise[call.Cable];
    g.PerLoss = F * (1.0 + lambda1 + w.lambda2) * (w.T4b - inside);
    g.PerDielectric = F * (w.T4a - inside);
    return g;
}

// What drying adds to every layer of the cable at current I.
double DryingAt(const TwoZoneGround &dryingGround, const GroundBoundary &g, double I,
                const CableWork &w)
{
    const double ground = g.Rise + I * I * w.R * g.PerLoss + w.Wd * g.PerDielectric;
    return dryingGround.DryRiseForMoistRise(ground);
}

// Clears the start step of the layer series (later steps are written before they are read).
void ResetLayers(SolverContext::Storage &s)
{
    s.Cond[0] = 0.0;
    s.She[0] = 0.0;
    s.Arm[0] = 0.0;
    s.Serv[0] = 0.0;
    s.Duct[0] = 0.0;
}

// Start values of a current solve: the serving halfway up the rise dTheta, the armour and sheath
// halfway from there to the maximum, the conductor at the maximum.
void CurrentStartValues(SolverContext::Storage &s, double thetaA, double dTheta, double thetaMax)
{
    s.Serv[0] = thetaA + dTheta / 2.0;
    s.Arm[0] = s.Serv[0] + (thetaMax - s.Serv[0]) / 2.0;
    s.She[0] = s.Arm[0];
    s.Cond[0] = thetaMax;
    s.Duct[0] = 0.0;
}

bool LayersSettled(const SolverContext::Storage &s, std::int32_t t,
                   double tolerance = SolverTolerance)
{
    return std::abs(s.She[t] - s.She[t - 1]) < tolerance &&
           std::abs(s.Arm[t] - s.Arm[t - 1]) < tolerance &&
           std::abs(s.Serv[t] - s.Serv[t - 1]) < tolerance;
}

// The steps of a per-cable solve go all the way while they settle. Where they still swing after
// SwingFreeSteps (the sheath's change turning its sign from one step to the next, no more than
// halved: losses that fall more steeply with the temperature than the temperature rises with
// them), each later step goes only part of the way from the last layers to the new ones, half as
// far again at every such swing, down to ShortestStep (shorter steps would crawl where the
// conductor's own iteration converges). That reaches a state the full steps swing around; a
// solve still counts as settled only by a full step that moves the layers by less than the
// tolerance, so that where no such state exists (losses that jump with the temperature) the
// shortened steps do not pass for one and the solve runs out of steps.
constexpr std::int32_t SwingFreeSteps = 20;
constexpr double ShortestStep = 1.0 / 8.0;

class StepRelaxation {
public:
    // Step t has just been set, a full step from t - 1 that did not settle.
    void Relax(SolverContext::Storage &s, std::int32_t t)
    {
        if (t >= SwingFreeSteps) {
            RelaxLate(s, t);
        }
    }

private:
    // Out of line: the steps of nearly every solve settle before SwingFreeSteps, and the loops
    // of the solves stay as small as they were.
    [[gnu::noinline]] void RelaxLate(SolverContext::Storage &s, std::int32_t t)
    {
        const double change = s.She[t] - s.She[t - 1];
        if (t > SwingFreeSteps && change * m_change < 0.0 &&
            std::abs(change) > 0.5 * std::abs(m_change)) {
            m_omega = std::max(m_omega / 2.0, ShortestStep);
        }
        m_change = change;
        if (m_omega == 1.0) {
            return;
        }
        for (TStepSeries *layer : {&s.Cond, &s.She, &s.Arm, &s.Serv, &s.Duct}) {
            TStepSeries &v = *layer;
            v[t] = v[t - 1] + m_omega * (v[t] - v[t - 1]);
        }
    }

    double m_omega = 1.0;
    double m_change = 0.0;
};

// Where drying is avoided, a rating holds the cable's surface (its duct's) at the critical
// isotherm with the losses at the conductor temperature of its last step; the temperatures at its
// current then put the conductor where the steps settle, and their heat reaches the neighbours. A
// circuit that its neighbours bring close to the isotherm has a small rise of its own left, and its
// current answers the rise they give it many times over (I² grows with that rise): with steps that
// stop at SolverTolerance the coupled passes cannot carry the rises on past the noise of where the
// steps stopped, and a circuit and its mirror image, whose steps start elsewhere, rated 1E-4 apart.
// There the steps of ratings and temperatures go on from the step that met SolverTolerance to
// this (K), for at most SettlingSteps steps.
constexpr double AvoidDryingTolerance = 1e-6;
constexpr std::int32_t SettlingSteps = 8;

double StepTolerance(TLay lay)
{
    return lay == lBurriedAvoidDrying ? AvoidDryingTolerance : SolverTolerance;
}

// When the steps of a per-cable solve stop: where they meet SolverTolerance (they have settled),
// or where a tighter tolerance is asked for, once they meet that or SettlingSteps steps later;
// else when they run out.
class Settling {
public:
    explicit Settling(double tolerance) : m_tolerance(tolerance) {}

    // After step t, with `within(tolerance)` whether the step moved the layers by less than
    // that.
    template <class Within> bool Stop(std::int32_t t, Within within)
    {
        if (m_at == 0) {
            if (!within(SolverTolerance)) {
                return t == MaxSolverSteps;
            }
            m_at = t;
            if (m_tolerance == SolverTolerance) {
                return true;
            }
        }
        return within(m_tolerance) || t - m_at >= SettlingSteps || t == MaxSolverSteps;
    }
    bool Settled() const { return m_at > 0; }

private:
    double m_tolerance;
    std::int32_t m_at = 0; // the step that first met SolverTolerance (0: none yet)
};

void CopyTemperatures(TCircuit &c)
{
    TResults &r = *c.Results;
    auto copy = [](TThetaArray &to, const TThetaArray &from) {
        for (int i = 1; i <= 3; ++i) {
            to[i] = from[i];
        }
        to[0] = MaxOf3Real(from[1], from[2], from[3]);
    };
    copy(r.T_Geleider, c.ThetaCond);
    copy(r.T_Afscherming, c.ThetaShe);
    copy(r.T_Armering, c.ThetaArm);
    copy(r.T_Buitenmantel, c.ThetaServ);
    copy(r.T_Buis, c.ThetaDuct);
}

enum class StoreKind : std::uint8_t { Temperature, CurrentFirstPass, MoistGround };

void StoreTemperatures(TCircuit &c, std::int32_t k, const SolverContext::Storage &s, std::int32_t t)
{
    c.ThetaCond[k] = s.Cond[t];
    c.ThetaShe[k] = s.She[t];
    c.ThetaServ[k] = s.Serv[t];
    c.ThetaDuct[k] = s.Duct[t];
    c.ThetaArm[k] = c.Kabeltype->ArmMat == samNone ? 0.0 : s.Arm[t];
}

// Writes the intermediate values and the results record of cable k.
void StoreRecords(TCircuit &c, std::int32_t k, double I, const CableWork &w, StoreKind kind)
{
    TIEC287Values &v = *c.IEC287_Values;
    TResults &r = *c.Results;
    const double Wc = I * I * w.R;
    v.T1 = w.T1;
    v.T2 = w.T2;
    v.T3 = w.T3;
    v.T4 = w.T4a;
    v.Wcond[k] = Wc;
    v.Wsh[k] = Wc * MaxOf3Real(c.lambda_1[1], c.lambda_1[2], c.lambda_1[3]);
    v.Warm[k] = Wc * w.lambda2;
    v.lambda_2 = w.lambda2;
    v.RdcCable[k] = r.Rdc;
    v.RacCable[k] = r.Rac;
    v.ysCable[k] = r.ys;
    v.ypCable[k] = r.yp;

    r.T1 = w.T1;
    r.T2 = w.T2;
    r.T3 = w.T3;
    r.T4[k] = w.T4a;
    r.T4_accent = w.T4acc;
    r.T4_dubbelaccent = w.T4dacc;
    r.T4_tripleaccent = w.T4s;
    r.DuctInside[k] = w.T4acc + w.T4dacc;
    if (kind == StoreKind::CurrentFirstPass) {
        if (k == 1) {
            r.T4_accent = w.T4a;
        } else if (k == 2) {
            r.T4_dubbelaccent = w.T4a;
        } else {
            r.T4_tripleaccent = w.T4a;
        }
    }
    for (int i = 1; i <= 3; ++i) {
        r.Lambda1[i] = c.lambda_1[i];
    }
    r.Lambda2 = w.lambda2;
    r.Dielectrischverlies = w.Wd;
    r.Geleiderverlies = Wc;
    const std::int32_t n = w.n;
    if (n == 1) {
        double sum = 0.0;
        for (int i = 1; i <= 3; ++i) {
            sum += Wc * (r.Lambda1[i] + 1.0 + r.Lambda2) + w.Wd;
        }
        r.Circuitverlies = sum;
    } else if (n == 3) {
        // The whole cable: three cores, each with its conductor, sheath, armour and dielectric
        // loss (the heat it gives off).
        r.Circuitverlies = 3.0 * (Wc * (r.Lambda1[1] + 1.0 + r.Lambda2) + w.Wd);
    }
    CopyTemperatures(c);
}

} // namespace

namespace solverparts {

void StoreRunaway(TCircuit &c, std::int32_t k)
{
    for (TThetaArray *a : {&c.ThetaCond, &c.ThetaShe, &c.ThetaArm, &c.ThetaServ, &c.ThetaDuct}) {
        a->fill(-1.0);
    }
    c.Wtot.fill(-1.0);
    TIEC287Values &v = *c.IEC287_Values;
    v.Wcond.fill(0.0);
    v.Wsh.fill(0.0);
    v.Warm.fill(0.0);
    v.T1 = v.T2 = v.T3 = v.T4 = 0.0;
    v.lambda_2 = 0.0;
    TResults &r = *c.Results;
    r.T1 = r.T2 = r.T3 = 0.0;
    r.T4[k] = 0.0;
    r.T4_accent = r.T4_dubbelaccent = r.T4_tripleaccent = 0.0;
    r.DuctInside[k] = 0.0;
    r.Lambda1.fill(0.0);
    r.Lambda2 = 0.0;
    r.Dielectrischverlies = r.Geleiderverlies = r.Circuitverlies = 0.0;
    for (TThetaArray *a :
         {&r.T_Geleider, &r.T_Afscherming, &r.T_Armering, &r.T_Buitenmantel, &r.T_Buis}) {
        a->fill(0.0);
    }
}

} // namespace solverparts

// ---------------------------------------------------------------------------------------------
// One cable

namespace {

using LastLayers = SolverContext::Storage::CableValues::LastLayers;
// The last layers of one circuit: [kind][cable - 1].
using LastLayersOfCable = LastLayers (*)[3];

// What the solves of a circuit's cables share, computed.
SolverContext::Storage::CableValues ComputeCableValues(const TCircuit &circuit,
                                                       const TOmgeving &environment)
{
    SolverContext::Storage::CableValues v;
    const TKabeltype &cable = *circuit.Kabeltype;
    v.Circuit = &circuit;
    v.Cable = &cable;
    v.Freq = environment.freq;
    CalcT1T2T3(cable, environment.Lay, circuit.CableConfig, v.T1, v.T2, v.T3);
    v.Constants = PrepareCableLosses(cable, environment.freq, cable.WireType, circuit.s);
    if (IsOmgevingInAir(environment) && circuit.ConfigAir == caSingleCable &&
        circuit.CableConfig == cSingleFlat && cable.n_cond == 1) {
        // The spacing the location window draws these cables at.
        const double apart = 1.75 * circuit.D_ext_ast;
        if (apart > circuit.s) {
            v.SpacingApart = apart;
            v.ConstantsApart = PrepareCableLosses(cable, environment.freq, cable.WireType, apart);
        }
    }
    v.RatioA = SectionRatioA(circuit);
    v.RatioB = SectionRatioB(circuit);
    return v;
}

// The same, kept for the rest of the calculation when one runs (CableValuesScope); else
// computed into the context's spare values, which hold until the next per-cable routine starts.
SolverContext::Storage::CableValues &
SharedCableValues(SolverContext::Storage &s, const TCircuit &circuit, const TOmgeving &environment)
{
    if (s.CableScopes == 0) {
        s.Unkept = ComputeCableValues(circuit, environment);
        return s.Unkept;
    }
    const std::size_t n = s.Cables.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (s.CableHint + k) % n;
        auto &v = s.Cables[i];
        if (v.Circuit == &circuit && v.Cable == circuit.Kabeltype.get() &&
            v.Freq == environment.freq) {
            s.CableHint = i + 1;
            return v;
        }
    }
    s.Cables.push_back(ComputeCableValues(circuit, environment));
    s.CableHint = 0;
    return s.Cables.back();
}

// The common start of the per-cable routines: the circuit's records exist, the cable number is
// checked (a cable outside 1..3 raises before anything changes), the working values are at their
// start and T1 to T3 known. Returns the ambient temperature of the cable; `last` points to where
// the cable's iterations of this calculation stopped when the calculation keeps them.
double BeginCableSolve(SolverContext &context, TCircuit &circuit, const TOmgeving &environment,
                       const CableCall &call, CableWork &w, LastLayersOfCable &last)
{
    SolverContext::Storage &s = context.Work();
    EnsureRecords(circuit);
    (void)circuit.lambda_1[call.Cable];
    InitCableSolve(circuit, environment, w);
    last = nullptr;
    w.kept = nullptr;
    if (w.n > 0) {
        SolverContext::Storage::CableValues &v = SharedCableValues(s, circuit, environment);
        if (s.CableScopes > 0) {
            last = v.Last;
            if (call.Cable >= 1 && call.Cable <= 3) {
                w.kept = &v.Surroundings[call.Cable - 1];
            }
        }
        w.T1 = v.T1;
        w.T2 = v.T2;
        w.T3 = v.T3;
        w.constants = &v.Constants;
        w.spacingApart = v.SpacingApart;
        w.constantsApart = v.SpacingApart > 0.0 ? &v.ConstantsApart : nullptr;
        w.ratioA = v.RatioA;
        w.ratioB = v.RatioB;
    }
    return CableAmbient(environment, call);
}

// The kinds of iteration of a cable, each with its own last layers.
enum LastKind : std::uint8_t { LastTemperatures, LastCurrent, LastMoistGround };

// Where the last iteration of this kind of cable k stopped, moved by the change of its ambient
// temperature since; nullptr when there is none.
// With otherCables, a cable that has none yet starts where the last iteration of this kind of
// another cable of the circuit stopped (its layers are closer than any start from nothing).
const LastLayers *StartOfLast(LastLayersOfCable last, LastKind kind, std::int32_t k,
                              bool otherCables)
{
    if (last == nullptr || k < 1 || k > 3) {
        return nullptr;
    }
    if (last[kind][k - 1].Valid) {
        return &last[kind][k - 1];
    }
    if (otherCables) {
        for (std::int32_t j = 0; j < 3; ++j) {
            if (last[kind][j].Valid) {
                return &last[kind][j];
            }
        }
    }
    return nullptr;
}

void WarmStart(SolverContext::Storage &s, const LastLayers &last, double thetaA, bool inDuct)
{
    const double shift = thetaA - last.Ambient;
    s.Cond[0] = last.Cond + shift;
    s.She[0] = last.She + shift;
    s.Arm[0] = last.Arm + shift;
    s.Serv[0] = last.Serv + shift;
    s.Duct[0] = inDuct ? last.Duct + shift : last.Duct;
}

// Starts the layers at the ambient temperature thetaA with the rises the last iteration left,
// scaled by scale (the duct's only when the cable lies in one).
void ScaledWarmStart(SolverContext::Storage &s, const LastLayers &last, double thetaA, double scale,
                     bool inDuct)
{
    const auto place = [&](double layer) { return thetaA + (layer - last.Ambient) * scale; };
    s.Cond[0] = place(last.Cond);
    s.She[0] = place(last.She);
    s.Arm[0] = place(last.Arm);
    s.Serv[0] = place(last.Serv);
    s.Duct[0] = inDuct ? place(last.Duct) : last.Duct;
}

// The start of a rating at the conductor limit thetaMax: the layers keep their place between
// the ambient temperature and the limit (their rises grow with the rise the limit leaves).
void RatingWarmStart(SolverContext::Storage &s, const LastLayers &last, double thetaA,
                     double thetaMax, bool inDuct)
{
    const double before = thetaMax - last.Ambient;
    const double now = thetaMax - thetaA;
    if (!(before > 0.0) || !(now > 0.0)) {
        WarmStart(s, last, thetaA, inDuct);
        return;
    }
    ScaledWarmStart(s, last, thetaA, now / before, inDuct);
}

// The start of a temperature iteration at current I: the rises of the layers above the ambient
// temperature grow with the square of the current (the dielectric loss aside).
void TemperatureWarmStart(SolverContext::Storage &s, const LastLayers &last, double thetaA,
                          double I, bool inDuct)
{
    if (!(last.Current > 0.0) || !(I > 0.0) || I == last.Current) {
        WarmStart(s, last, thetaA, inDuct);
        return;
    }
    const double scale = (I / last.Current) * (I / last.Current);
    if (!(thetaA + (last.Cond - last.Ambient) * scale - thetaA < RunawayRise)) {
        // A start that far up (a much larger current) would pass for a cable running away.
        WarmStart(s, last, thetaA, inDuct);
        return;
    }
    ScaledWarmStart(s, last, thetaA, scale, inDuct);
}

void KeepLast(LastLayersOfCable last, LastKind kind, std::int32_t k,
              const SolverContext::Storage &s, std::int32_t t, double thetaA, bool valid,
              double current = 0.0)
{
    if (last == nullptr || k < 1 || k > 3) {
        return;
    }
    LastLayers &l = last[kind][k - 1];
    l.Valid = valid;
    l.Ambient = thetaA;
    l.Current = current;
    l.Cond = s.Cond[t];
    l.She = s.She[t];
    l.Arm = s.Arm[t];
    l.Serv = s.Serv[t];
    l.Duct = s.Duct[t];
}

} // namespace

std::int32_t SolveCircuitTemperature(SolverContext &context, TCircuit &circuit,
                                     const TOmgeving &environment, const CableCall &call)
{
    SolverContext::Storage &s = context.Work();
    const TKabeltype &cable = *circuit.Kabeltype;
    const TLay lay = environment.Lay;
    const std::int32_t k = call.Cable;
    CableWork w;
    LastLayersOfCable last = nullptr;
    const double thetaA = BeginCableSolve(context, circuit, environment, call, w, last);
    const double T2zero = w.T2;
    // The moist ground of partial drying, as the image method takes it: the sand of a trough
    // surrounds the cables in its place.
    const double rho = lay == lBurriedPartialDrying ? TargetRho(environment) : w.rho;
    const bool pipe = cable.SheConfig == scPipeType;
    const TwoZoneGround drying = context.GroundOf(environment);
    const double F = SharesOneDuct(circuit.Buis) ? 3.0 : static_cast<double>(w.n);

    // From where the last iteration of this cable (else of another cable of the circuit)
    // stopped, else from just above the ambient. One step from a warm start can show it settled:
    // a step that moves the layers by less than the tolerance lies as close to where they settle
    // wherever it started.
    const LastLayers *start = StartOfLast(last, LastTemperatures, k, true);
    if (lay != lBurriedPartialDrying && lay != lBurriedAvoidDrying) {
        // The layers where the cable's rating at this very current stopped are those of the
        // cable at it; a rating at a current not far from it is still closer than another cable.
        const LastLayers *rated = StartOfLast(last, LastCurrent, k, false);
        const LastLayers *own = StartOfLast(last, LastTemperatures, k, false);
        const double I = circuit.Current_runtime;
        if (rated != nullptr &&
            (rated->Current == I ||
             (own == nullptr && I >= rated->Current / 1.5 && I <= rated->Current * 1.5))) {
            start = rated;
        }
    }
    if (start != nullptr) {
        TemperatureWarmStart(s, *start, thetaA, circuit.Current_runtime,
                             HasDuctTemperature(circuit));
    } else {
        ResetLayers(s);
        s.Cond[0] = thetaA + 5.0;
        s.She[0] = thetaA;
        s.Arm[0] = thetaA;
        s.Serv[0] = thetaA;
    }
    const std::int32_t firstCheck = start != nullptr ? 1 : 2;

    double I = circuit.Current_runtime;
    std::int32_t t = 0;
    if (w.n <= 0) {
        // A measuring point gives off nothing, whatever its flags hold.
        const double W = circuit.bWarmteBronWarmte ? circuit.WarmteBronWarmte / 3.0
                         : IsHeldSource(circuit)   ? circuit.HeldSourceHeat
                         : IsMeetpunt(circuit) || !std::isfinite(circuit.KeptSourceHeat)
                             ? 0.0
                             : circuit.KeptSourceHeat;
        w.T4b = LineSourceT4(rho, circuit.Depth[0], cable.D_ext);
        if (W == 0.0 && !std::isfinite(w.T4b)) {
            // Nothing given off above the ground (a measuring point in air): the layers stay at
            // the surroundings' temperature.
            w.T4b = 0.0;
        }
        w.T4a = w.T4b;
        t = 1;
        RLayerTemperatures layers =
            LayerTemperatures(false, false, pipe, thetaA, 0.0, 1.0, W, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                              0.0, 0.0, 0.0, w.T4b, {}, 3);
        if (drying.On) {
            // A heat source or a measuring point in ground that the cables dry: where its rise
            // with moist ground passes the critical isotherm it lies in the dry zone.
            AddToLayers(layers,
                        drying.DryRiseForMoistRise(call.ExtraRise[k] + (layers.Serv - thetaA)),
                        false);
        }
        SetStep(s, t, layers);
        if (circuit.bWarmteBronWarmte) {
            circuit.Wtot[1] = circuit.WarmteBronWarmte;
        } else {
            StoreHeat(circuit, CableHeatOutputs(0, 1.0, W, 0.0, 0.0, circuit.lambda_1));
        }
        I = 1.0;
        w.R = W;
    } else {
        RT4Args args = MakeT4Args(circuit, environment, call, rho, w.sigma);
        std::int32_t status = 0;
        StepRelaxation relaxation;
        Settling settling(StepTolerance(lay));
        while (true) {
            if (s.Cond[t] - thetaA >= RunawayRise) {
                KeepLast(last, LastTemperatures, k, s, 0, thetaA, false);
                StoreRunaway(circuit, k);
                if (std::find(s.RanAway.begin(), s.RanAway.end(), &circuit) == s.RanAway.end()) {
                    s.RanAway.push_back(&circuit);
                }
                return RekenFailed;
            }
            status = EvaluateStep(circuit, environment, s, t, s.Cond[t], s.Cond[t] - thetaA, k,
                                  T2zero, call, args, w);
            const double lambda1 = circuit.lambda_1[k];
            ++t;
            const double dThetaS =
                lay == lSolar ? w.sigma * circuit.D_ext_ast * 0.001 * environment.HSol * w.T4a
                              : 0.0;
            RLayerTemperatures layers =
                MoistLayers(circuit, w, thetaA, dThetaS, I, lambda1, T2zero);
            if (drying.On) {
                // The ground dries only where it would pass the critical isotherm: below that the
                // moist result stands.
                const GroundBoundary g =
                    GroundBoundaryOf(circuit, environment, call, w, F, lambda1, rho);
                AddToLayers(layers, DryingAt(drying, g, I, w), HasDuctTemperature(circuit));
            }
            SetStep(s, t, layers);
            StoreHeat(circuit, CableHeatOutputs(w.n, I, w.R, w.Wd, w.lambda2, circuit.lambda_1));
            const auto within = [&](double tolerance) {
                return t >= firstCheck && ((std::abs(s.Cond[t] - s.Cond[t - 1]) < tolerance &&
                                            LayersSettled(s, t, tolerance)) ||
                                           s.Cond[t] == thetaA);
            };
            if (settling.Stop(t, within)) {
                break;
            }
            relaxation.Relax(s, t);
        }
        NoteSolveSettled(s, circuit, k, SolveTemperatures, settling.Settled());
        KeepLast(last, LastTemperatures, k, s, t, thetaA, true, I);
        if (status != 0 && IsLayInAir(lay) && IsUnfilledTrough(environment) &&
            SumOf(circuit.Wtot) > 0.0) {
            // The trough air rose at least as far as the conductor: the surface temperature of
            // the trough formula has no value, and its stand-in is no result where the cable
            // gives off heat through it. The temperatures are still kept, for the trough's next
            // pass to start from this heat.
            StoreTemperatures(circuit, k, s, t);
            StoreRecords(circuit, k, I, w, StoreKind::Temperature);
            return RekenTroughFailed;
        }
    }
    StoreTemperatures(circuit, k, s, t);
    StoreRecords(circuit, k, I, w, StoreKind::Temperature);
    return RekenOk;
}

namespace {

// What the steps of one rating of a cable share: the cable, its surroundings and the working
// values of the solve.
struct RatingSolve {
    RatingSolve(SolverContext &context, TCircuit &c, const TOmgeving &env, const CableCall &cl)
        : s(context.Work()), circuit(c), environment(env), call(cl), lay(env.Lay), k(cl.Cable)
    {
        thetaA = BeginCableSolve(context, circuit, environment, call, w, last);
        T2zero = w.T2;
        F = SharesOneDuct(circuit.Buis) ? 3.0 : static_cast<double>(w.n);
        rho = lay == lBurriedPartialDrying ? TargetRho(environment) : w.rho;
        thetaMax = static_cast<double>(circuit.ThetaCondMax);
        ductTemperature = HasDuctTemperature(circuit);
    }

    SolverContext::Storage &s;
    TCircuit &circuit;
    const TOmgeving &environment;
    const CableCall &call;
    const TLay lay;
    const std::int32_t k;
    CableWork w;
    LastLayersOfCable last = nullptr;
    double thetaA = 0.0;
    double T2zero = 0.0;
    double F = 1.0;
    double rho = 0.0;
    double thetaMax = 0.0;
    bool ductTemperature = false;
    TwoZoneGround drying;
    // The rises the current may bring: to the conductor's limit, and where drying is avoided
    // to the critical isotherm at the cable's surface.
    double dTheta = 0.0;
    double dThetaX = 0.0;
    // The conductor temperature of the next step's losses.
    double thetaC = 0.0;
};

// The layers of the first step, from where the last rating of this cable stopped or from fixed
// start values, and the rises and conductor temperature the steps start with.
void StartRating(RatingSolve &r)
{
    r.dTheta = r.thetaMax - r.thetaA;
    const LastLayers *start = StartOfLast(r.last, LastCurrent, r.k, true);
    if (start != nullptr && r.lay != lBurriedAvoidDrying) {
        RatingWarmStart(r.s, *start, r.thetaA, r.thetaMax, r.ductTemperature);
    } else if (start != nullptr) {
        WarmStart(r.s, *start, r.thetaA, r.ductTemperature);
    } else {
        CurrentStartValues(r.s, r.thetaA, r.dTheta, r.thetaMax);
    }
    r.dThetaX = 0.0;
    if (r.lay == lBurriedAvoidDrying) {
        r.dThetaX = r.environment.ThetaX_Voorkomen - r.thetaA;
    }
    r.dTheta = std::max(r.dTheta, 0.0);
    r.dThetaX = std::max(r.dThetaX, 0.0);
    r.thetaC = r.thetaMax;
    if (start != nullptr && r.lay == lBurriedAvoidDrying) {
        r.thetaC = r.s.Cond[0];
    }
}

// The current of one step, by the laying, with the losses and thermal resistances of the step
// and the sheath loss factor lambda1 of the cable.
double StepCurrent(const RatingSolve &r, double lambda1, double solarGain)
{
    const CableWork &w = r.w;
    const double n = static_cast<double>(w.n);
    const double F = r.F;
    const double dTheta = r.dTheta;
    const double Lw = 1.0 + lambda1 + w.lambda2;
    switch (r.lay) {
    case lBurriedNoDrying:
    case lNoSolar:
        return RatingCurrent(dTheta, w.n, F, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2, w.T3, w.T4a,
                             w.T4b);
    case lBurriedPartialDrying: {
        // The smaller of the currents with moist ground and with the ground dried beyond the
        // critical isotherm: the conductor rises with the current as the larger of the two
        // models, since the ground dries only where the moist model passes the isotherm.
        double I = RatingCurrent(dTheta, w.n, F, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2, w.T3,
                                 w.T4a, w.T4b);
        if (r.drying.Dries()) {
            const GroundBoundary g =
                GroundBoundaryOf(r.circuit, r.environment, r.call, w, F, lambda1, r.rho);
            const double dry = r.drying.DryRisePerExcess();
            const double dried = AdmissibleCurrent(
                dTheta - dry * (g.Rise - r.drying.CriticalRise) -
                    w.Wd * (w.T1 / 2.0 + n * (w.T2 + w.T3) + F * w.T4a + dry * g.PerDielectric),
                w.R * (w.T1 + n * (1.0 + lambda1) * w.T2 + n * Lw * w.T3 + F * Lw * w.T4b +
                       dry * g.PerLoss));
            I = std::min(I, dried);
        }
        return I;
    }
    case lBurriedAvoidDrying:
        if (!r.circuit.Buis.CableInDuct) {
            return AdmissibleCurrent(r.dThetaX - F * w.Wd * w.T4a, F * w.R * w.T4b * Lw);
        }
        return AdmissibleCurrent(r.dThetaX - F * w.Wd * (w.T4a - w.T4acc - w.T4dacc),
                                 F * w.R * (w.T4b - w.T4acc - w.T4dacc) * Lw);
    case lSolar:
        return AdmissibleCurrent(dTheta - w.Wd * (w.T1 / 2.0 + n * (w.T2 + w.T3) + F * w.T4a) -
                                     solarGain * w.T4a,
                                 w.R * w.T1 + n * w.R * (1.0 + lambda1) * w.T2 +
                                     n * w.R * Lw * w.T3 + F * w.R * Lw * w.T4b);
    case lNone:
        break;
    }
    return 0.0;
}

// The steps of the rating until its layers settle: the current of the last step, the number of
// the last step in `t` and the status of the external thermal resistance in `status`. Whether
// they settled before the steps ran out is noted.
double RatingPass(RatingSolve &r, RT4Args &args, std::int32_t &t, std::int32_t &status)
{
    double I = 0.0;
    t = 0;
    const double solarGain = r.w.sigma * r.circuit.D_ext_ast * 0.001 * r.environment.HSol;
    Settling settling(StepTolerance(r.lay));
    StepRelaxation relaxation;
    while (true) {
        status = EvaluateStep(r.circuit, r.environment, r.s, t, r.thetaC, r.dTheta, r.k, r.T2zero,
                              r.call, args, r.w);
        const double lambda1 = r.circuit.lambda_1[r.k];
        I = StepCurrent(r, lambda1, solarGain);
        ++t;
        const double dThetaS = r.lay == lSolar ? solarGain * r.w.T4a : 0.0;
        RLayerTemperatures layers =
            MoistLayers(r.circuit, r.w, r.thetaA, dThetaS, I, lambda1, r.T2zero);
        if (r.drying.On) {
            const GroundBoundary g =
                GroundBoundaryOf(r.circuit, r.environment, r.call, r.w, r.F, lambda1, r.rho);
            AddToLayers(layers, DryingAt(r.drying, g, I, r.w), r.ductTemperature);
        }
        SetStep(r.s, t, layers);
        if (settling.Stop(t, [&](double tolerance) { return LayersSettled(r.s, t, tolerance); })) {
            NoteSolveSettled(r.s, r.circuit, r.k, SolveCurrent, settling.Settled());
            if (r.lay == lBurriedAvoidDrying) {
                r.thetaC = r.s.Cond[t];
            }
            return I;
        }
        relaxation.Relax(r.s, t);
        if (r.lay == lBurriedAvoidDrying) {
            r.thetaC = r.s.Cond[t];
        }
    }
}

// Where drying is avoided, the conductor limit must hold with moist ground everywhere as well:
// a second rating in that model, whose current stands when it is the smaller. What the first
// pass at current I left is kept aside: when it governs, its records are the ones that belong to
// its current.
void MoistGroundPass(RatingSolve &r, RT4Args &args, double I)
{
    TCircuit &circuit = r.circuit;
    const TWtotArray firstHeat = circuit.Wtot;
    const TLambdaArray firstLambda = circuit.lambda_1;
    const TResults firstResults = *circuit.Results;
    const CableWork firstWork = r.w;
    InitCableSolve(circuit, r.environment, r.w);
    std::int32_t t = 0;
    const LastLayers *moistStart = StartOfLast(r.last, LastMoistGround, r.k, true);
    if (moistStart != nullptr) {
        RatingWarmStart(r.s, *moistStart, r.thetaA, r.thetaMax, r.ductTemperature);
    } else {
        // dTheta is no longer negative here: a rise of 0 starts the serving at the ambient.
        CurrentStartValues(r.s, r.thetaA, r.dTheta, r.thetaMax);
    }
    double I2 = 0.0;
    TCableVector W2;
    CableWork &w = r.w;
    StepRelaxation relaxation;
    while (true) {
        // T2 of a pipe-type cable follows the temperatures of this pass, as in the first: the
        // medium in its pipe is that much warmer or cooler here.
        EvaluateStep(circuit, r.environment, r.s, t, r.thetaMax, r.dTheta, r.k, r.T2zero, r.call,
                     args, w);
        const double lambda1 = circuit.lambda_1[r.k];
        I2 = RatingCurrent(r.dTheta, w.n, r.F, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2, w.T3,
                           w.T4a, w.T4b);
        ++t;
        // The temperatures of this pass belong to its own model: moist ground, no drying.
        SetStep(r.s, t, MoistLayers(circuit, w, r.thetaA, 0.0, I2, lambda1, r.T2zero));
        W2 = CableHeatOutputs(w.n, I2, w.R, w.Wd, w.lambda2, circuit.lambda_1);
        const bool settled = LayersSettled(r.s, t);
        if (settled || t == MaxSolverSteps) {
            NoteSolveSettled(r.s, circuit, r.k, SolveMoistGround, settled);
            break;
        }
        relaxation.Relax(r.s, t);
    }
    KeepLast(r.last, LastMoistGround, r.k, r.s, t, r.thetaA, true);
    if (I2 < I) {
        StoreHeat(circuit, W2);
        circuit.Current_runtime = I2;
        circuit.IEC287_Values->Rac = w.R;
        StoreTemperatures(circuit, r.k, r.s, t);
    } else {
        // The first pass governs: its heat, loss factors, losses and thermal resistances stand
        // beside its temperatures.
        circuit.Wtot = firstHeat;
        circuit.lambda_1 = firstLambda;
        *circuit.Results = firstResults;
        w = firstWork;
        circuit.IEC287_Values->Rac = w.R;
    }
    StoreRecords(circuit, r.k, circuit.Current_runtime, w, StoreKind::MoistGround);
}

} // namespace

std::int32_t SolveCircuitCurrent(SolverContext &context, TCircuit &circuit,
                                 const TOmgeving &environment, const CableCall &call)
{
    RatingSolve r(context, circuit, environment, call);
    if (r.w.n <= 0) {
        return RekenOk;
    }
    r.drying = context.GroundOf(environment);
    StartRating(r);

    RT4Args args = MakeT4Args(circuit, environment, call, r.rho, r.w.sigma);
    std::int32_t t = 0;
    std::int32_t status = 0;
    const double I = RatingPass(r, args, t, status);
    StoreHeat(circuit, CableHeatOutputs(r.w.n, I, r.w.R, r.w.Wd, r.w.lambda2, circuit.lambda_1));
    KeepLast(r.last, LastCurrent, r.k, r.s, t, r.thetaA, status == 0, I);
    if (status != 0) {
        StoreCurrentFailure(circuit);
        return status;
    }
    circuit.Current_runtime = I;
    StoreTemperatures(circuit, r.k, r.s, t);
    if (r.lay == lBurriedPartialDrying) {
        // One pass holds both models of the ground: its records are those of the current found.
        StoreRecords(circuit, r.k, I, r.w, StoreKind::MoistGround);
        return RekenOk;
    }
    StoreRecords(circuit, r.k, I, r.w, StoreKind::CurrentFirstPass);
    if (r.lay == lBurriedAvoidDrying) {
        MoistGroundPass(r, args, I);
    }
    return RekenOk;
}

} // namespace kelvo
