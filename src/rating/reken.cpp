#include "rating/reken.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "rating/iec1_1.h"
#include "rating/iec2_1.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr std::string_view MessageContext = "reken";

// ---------------------------------------------------------------------------------------------
// Small helpers

std::int32_t CondCount(const TCircuit &circuit)
{
    return circuit.Kabeltype ? circuit.Kabeltype->n_cond : 0;
}

bool SharesOneDuct(const RBuis &duct)
{
    return duct.CableInDuct && duct.CablesInOneDuct;
}

bool IsUnfilledTrough(const TOmgeving &environment)
{
    return environment.Geul.CableInTrough && environment.Geul.TroughFilling == tfUnFilled;
}

// Number of cables computed for a circuit: one multi-core cable, else three (single-core cables,
// or the three pseudo-cables of a heat source).
std::int32_t CablesOf(const TCircuit &circuit)
{
    return CondCount(circuit) == 3 ? 1 : 3;
}

// Cables of a circuit that is calculated alone: three single-core cables, else one.
std::int32_t CablesAlone(const TCircuit &circuit)
{
    return CondCount(circuit) == 1 ? 3 : 1;
}

void EnsureRecords(TCircuit &circuit)
{
    if (!circuit.Results) {
        circuit.Results = std::make_unique<TResults>();
    }
    if (!circuit.IEC287_Values) {
        circuit.IEC287_Values = std::make_unique<TIEC287Values>();
    }
}

double SumOf(const TWtotArray &w)
{
    return w[1] + w[2] + w[3];
}

void StoreHeat(TCircuit &circuit, const TCableVector &heat)
{
    for (int i = 1; i <= 3; ++i) {
        circuit.Wtot[i] = heat[i];
    }
}

// T4 of a line source at depth L with diameter D in ground of resistivity rho.
double LineSourceT4(double rho, double depth, double diameter)
{
    const double u = 2.0 * depth / diameter;
    return rho / (2.0 * Pi) * std::log(u + std::sqrt(u * u - 1.0));
}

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
    const double base = IsLayInAir(environment.Lay) ? environment.ThetaAmb_Bovengronds
                                                    : environment.ThetaAmb_Ondergronds;
    return base + call.ExtraRise[call.Cable];
}

void Evaluate(const TCircuit &circuit, const TOmgeving &environment, double thetaC, double thetaS,
              double thetaArm, CableWork &w, TResults &results, std::int32_t circuitIndex)
{
    const TKabeltype &cable = *circuit.Kabeltype;
    CalcCableLosses(results, environment, cable, environment.Lay, circuit.CableConfig,
                    circuit.Bonding, w.ratioA, w.ratioB, circuit.PhaseSequence, thetaC, thetaS,
                    thetaArm, circuit.s, environment.freq, circuitIndex, *w.constants, w.losses);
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
        // Buried, the surroundings change only with the circulating-current loss factors.
        const double lambda[3] = {a.lambda11, a.lambda12, a.lambda13};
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
// circuit; T2 of a pipe-type cable follows the step's temperatures when pipeT2 is set. The
// external thermal resistance takes the conductor rise dTheta and the sheath loss factor of cable
// lambdaCable; its status is returned.
std::int32_t EvaluateStep(TCircuit &circuit, const TOmgeving &environment,
                          const SolverContext::Storage &s, std::int32_t t, double thetaC,
                          double dTheta, std::int32_t lambdaCable, bool pipeT2, double T2zero,
                          const CableCall &call, RT4Args &args, CableWork &w)
{
    Evaluate(circuit, environment, thetaC, s.She[t], s.Arm[t], w, *circuit.Results,
             call.CircuitIndex);
    circuit.lambda_1 = w.losses.Lambda1;
    circuit.IEC287_Values->Rac = w.R;
    if (pipeT2 && circuit.Kabeltype->SheConfig == scPipeType) {
        w.T2 = PipeTypeT2(*circuit.Kabeltype, s.Duct[t], s.Arm[t], T2zero, circuit.Buis);
    }
    return ExternalResistance(circuit, environment, args, w, dTheta, s.Duct[t], s.Serv[t], s.Arm[t],
                              circuit.lambda_1[lambdaCable], call.Factor);
}

// The square root of a quotient that must be positive: 0 where no current is admissible.
double AdmissibleCurrent(double numerator, double denominator)
{
    const double q = numerator / denominator;
    if (!(q > 0.0) || !std::isfinite(q)) {
        return 0.0;
    }
    return std::sqrt(q);
}

void SetStep(SolverContext::Storage &s, std::int32_t t, const RLayerTemperatures &lt)
{
    s.Cond[t] = lt.Cond;
    s.She[t] = lt.She;
    s.Arm[t] = lt.Arm;
    s.Serv[t] = lt.Serv;
    s.Duct[t] = lt.Duct;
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

bool LayersSettled(const SolverContext::Storage &s, std::int32_t t)
{
    return std::abs(s.She[t] - s.She[t - 1]) < SolverTolerance &&
           std::abs(s.Arm[t] - s.Arm[t - 1]) < SolverTolerance &&
           std::abs(s.Serv[t] - s.Serv[t - 1]) < SolverTolerance;
}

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

    r.T1 = w.T1;
    r.T2 = w.T2;
    r.T3 = w.T3;
    r.T4[k] = w.T4a;
    r.T4_accent = w.T4acc;
    r.T4_dubbelaccent = w.T4dacc;
    r.T4_tripleaccent = w.T4s;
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
        if (kind == StoreKind::CurrentFirstPass) {
            r.Circuitverlies = Wc * (r.Lambda1[1] + 3.0 + r.Lambda2) + 3.0 * w.Wd;
        } else {
            r.Circuitverlies = Wc * (r.Lambda1[1] + 1.0 + r.Lambda2) + w.Wd;
        }
    }
    CopyTemperatures(c);
}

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
    r.Lambda1.fill(0.0);
    r.Lambda2 = 0.0;
    r.Dielectrischverlies = r.Geleiderverlies = r.Circuitverlies = 0.0;
    for (TThetaArray *a :
         {&r.T_Geleider, &r.T_Afscherming, &r.T_Armering, &r.T_Buitenmantel, &r.T_Buis}) {
        a->fill(0.0);
    }
}

void StoreCurrentFailure(TCircuit &c)
{
    c.Current_runtime = 0.0;
    for (TThetaArray *a : {&c.ThetaCond, &c.ThetaShe, &c.ThetaArm, &c.ThetaServ, &c.ThetaDuct}) {
        a->fill(-1.0);
    }
    c.Wtot.fill(-1.0);
}

// ---------------------------------------------------------------------------------------------
// Image method

// The resistivity of the image terms at a target: the soil's (wet soil with partial drying, the
// filling of a trough that holds the cables). Heat outside a duct flows through the soil whatever
// the duct is made of; the duct's material enters only its own thermal resistance.
double TargetRho(const TOmgeving &environment)
{
    double rho =
        environment.Lay == lBurriedPartialDrying ? environment.RhoWet : environment.RhoGround;
    if (environment.Geul.CableInTrough) {
        rho = environment.Geul.RhoFilling;
    }
    return rho;
}

void SetTerm(ImagePair &p, int j, int m, double x1, double y1, double x2, double y2, bool skipZero)
{
    const double image = ImageDistance(x1, y1, x2, y2);
    const double direct = CableDistance(x1, y1, x2, y2);
    if (skipZero && (image == 0.0 || direct == 0.0)) {
        return;
    }
    p.L[j - 1][m - 1] = std::log(image / direct);
    p.valid = static_cast<std::uint16_t>(p.valid | (1u << (3 * (j - 1) + (m - 1))));
}

bool HasTerm(const ImagePair &p, int j, int m)
{
    return (p.valid >> (3 * (j - 1) + (m - 1))) & 1u;
}

ImagePair ComputeImagePair(const TCircuit &target, const TCircuit &source, bool ownSlot)
{
    ImagePair p;
    const bool targetThree = CondCount(target) == 1 || SharesOneDuct(target.Buis);
    p.targetCables = targetThree ? 3 : 1;
    if (ownSlot) {
        if (CondCount(target) == 1 && !SharesOneDuct(target.Buis)) {
            p.kind = ImagePair::Kind::OwnSlot;
            for (int j = 1; j <= 3; ++j) {
                for (int m = 1; m <= 3; ++m) {
                    if (m != j) {
                        SetTerm(p, j, m, target.Xpos[m], target.Depth[m], target.Xpos[j],
                                target.Depth[j], false);
                    }
                }
            }
        }
        return p;
    }
    const auto targetX = [&](int j) { return targetThree ? target.Xpos[j] : target.Xpos[0]; };
    const auto targetY = [&](int j) { return targetThree ? target.Depth[j] : target.Depth[0]; };
    if (CondCount(source) == 1 && !SharesOneDuct(source.Buis)) {
        p.kind = ImagePair::Kind::PerCable;
        for (int j = 1; j <= p.targetCables; ++j) {
            for (int m = 1; m <= 3; ++m) {
                SetTerm(p, j, m, targetX(j), targetY(j), source.Xpos[m], source.Depth[m], true);
            }
        }
    } else {
        p.kind = ImagePair::Kind::Summed;
        for (int j = 1; j <= p.targetCables; ++j) {
            SetTerm(p, j, 1, targetX(j), targetY(j), source.Xpos[0], source.Depth[0], true);
        }
    }
    return p;
}

// The rise at the target's cables (0-based) caused by one source circuit.
void SlotRise(const ImagePair &p, double K, const TCircuit &source, double (&e)[3])
{
    const auto &W = source.Wtot.elems; // cables 1..3 at 0..2
    e[0] = 0.0;
    e[1] = 0.0;
    e[2] = 0.0;
    switch (p.kind) {
    case ImagePair::Kind::None:
        break;
    case ImagePair::Kind::OwnSlot:
        for (int j = 0; j < 3; ++j) {
            for (int m = 0; m < 3; ++m) {
                if (m != j) {
                    e[j] += K * W[m] * p.L[j][m];
                }
            }
        }
        break;
    case ImagePair::Kind::PerCable:
        if (p.targetCables == 3 && p.valid == 0x1FF) {
            // Every term present (the common case): the same sums without the tests.
            const double KW[3] = {K * W[0], K * W[1], K * W[2]};
            for (int j = 0; j < 3; ++j) {
                e[j] = ((0.0 + KW[0] * p.L[j][0]) + KW[1] * p.L[j][1]) + KW[2] * p.L[j][2];
            }
            break;
        }
        for (int j = 0; j < p.targetCables; ++j) {
            for (int m = 0; m < 3; ++m) {
                if (HasTerm(p, j + 1, m + 1)) {
                    e[j] += K * W[m] * p.L[j][m];
                }
            }
        }
        break;
    case ImagePair::Kind::Summed: {
        const double sum = W[0] + W[1] + W[2];
        for (int j = 0; j < p.targetCables; ++j) {
            if (HasTerm(p, j + 1, 1)) {
                e[j] = K * sum * p.L[j][0];
            }
        }
        break;
    }
    }
}

// Three single-core cables each by itself (not three cables in one duct): the image term of
// cable j of one such circuit and cable m of another is the same number both ways, since the
// distances are computed alike in either order.
bool SingleCoreCablesApart(const TCircuit &c)
{
    return CondCount(c) == 1 && !SharesOneDuct(c.Buis);
}

// The terms of the pair the other way round (both circuits SingleCoreCablesApart).
ImagePair Transposed(const ImagePair &p)
{
    ImagePair t;
    t.kind = p.kind;
    t.targetCables = p.targetCables;
    for (int j = 0; j < 3; ++j) {
        for (int m = 0; m < 3; ++m) {
            t.L[m][j] = p.L[j][m];
            if ((p.valid >> (3 * j + m)) & 1u) {
                t.valid = static_cast<std::uint16_t>(t.valid | (1u << (3 * m + j)));
            }
        }
    }
    return t;
}

bool IsFinite(const TCableVector &v)
{
    return std::isfinite(v[1]) && std::isfinite(v[2]) && std::isfinite(v[3]);
}

// Keeps the image terms of a coupled calculation for as long as it runs.
class ImageTermsScope {
public:
    ImageTermsScope(SolverContext &context, const TOmgeving &environment) : m_context(context)
    {
        PrepareImageTerms(context, environment);
    }
    ~ImageTermsScope() { DropImageTerms(m_context); }
    ImageTermsScope(const ImageTermsScope &) = delete;
    ImageTermsScope &operator=(const ImageTermsScope &) = delete;

private:
    SolverContext &m_context;
};

// While one exists, the values the solves of a circuit's cables share are computed once per
// circuit (SharedCableValues): a calculation changes neither its circuits nor their cable types.
// Scopes may nest; the outermost one forgets the values when it ends.
class CableValuesScope {
public:
    explicit CableValuesScope(SolverContext &context) : m_storage(context.Work())
    {
        if (m_storage.CableScopes++ == 0) {
            m_storage.Cables.clear();
        }
    }
    ~CableValuesScope()
    {
        if (--m_storage.CableScopes == 0) {
            m_storage.Cables.clear();
        }
    }
    CableValuesScope(const CableValuesScope &) = delete;
    CableValuesScope &operator=(const CableValuesScope &) = delete;

private:
    SolverContext::Storage &m_storage;
};

// Temperatures of cables 1 to `cables` of the circuit at its Current_runtime; the code of the last
// cable that failed, else 0.
std::int32_t SolveCables(SolverContext &context, TCircuit &c, const TOmgeving &environment,
                         CableCall &call, std::int32_t cables)
{
    std::int32_t result = RekenOk;
    for (std::int32_t k = 1; k <= cables; ++k) {
        call.Cable = k;
        const std::int32_t r = SolveCircuitTemperature(context, c, environment, call);
        if (r > 0) {
            result = r;
        }
    }
    return result;
}

// The air of an unfilled trough warms up with the heat of the cables in it: runs `pass` with the
// trough heat of the previous pass (half of it after the first pass) until that heat settles.
// `scale` multiplies the circuit's heat (the number of circuits a group stands for).
template <class Pass>
void IterateTroughHeat(SolverContext &context, const TCircuit &circuit, double scale,
                       CableCall &call, Pass pass)
{
    TStepSeries &x = context.Work().TroughHeat;
    ResetVector(x);
    std::int32_t m = 0;
    while (true) {
        call.TroughHeat = x[m];
        pass();
        ++m;
        const double heat = scale * SumOf(circuit.Wtot);
        x[m] = m == 1 ? heat / 2.0 : heat;
        if (std::abs(x[m] - x[m - 1]) < SolverTolerance || m == MaxSolverSteps) {
            break;
        }
    }
}

CableCall CoupledCall(std::int32_t count, std::int32_t index, const TCableVector &rise,
                      double factor, bool t4Images)
{
    CableCall call;
    call.ExtraRise = rise;
    call.CircuitCount = count;
    call.CircuitIndex = index;
    call.Factor = factor;
    call.T4Images = t4Images;
    return call;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Context

SolverContext::SolverContext(MessageSink sink)
    : m_sink(std::move(sink)), m_storage(std::make_unique<Storage>())
{
    m_storage->Images.resize(static_cast<std::size_t>(MaxSolverCircuits) * MaxSolverCircuits);
}

SolverContext::~SolverContext() = default;

void SolverContext::SetMessageSink(MessageSink sink)
{
    m_sink = std::move(sink);
}

void SolverContext::ShowMessage(const std::string &text)
{
    if (m_runDepth > 0) {
        if (std::find(m_shownThisRun.begin(), m_shownThisRun.end(), text) != m_shownThisRun.end()) {
            return;
        }
        m_shownThisRun.push_back(text);
    }
    ++m_messagesShown;
    if (m_sink) {
        m_sink(text);
    }
}

MessageRun::MessageRun(SolverContext &context) : m_context(context)
{
    if (m_context.m_runDepth++ == 0) {
        m_context.m_shownThisRun.clear();
    }
}

MessageRun::~MessageRun()
{
    if (--m_context.m_runDepth == 0) {
        m_context.m_shownThisRun.clear();
    }
}

void ResetVector(TCableVector &v)
{
    v.fill(0.0);
}

void ResetVector(TStepSeries &v)
{
    v.fill(0.0);
}

void ResetCircuitMatrix(TCircuitMatrix &m)
{
    for (TCableVector &row : m) {
        row.fill(0.0);
    }
}

void ResetIterationHistory(TIterationHistory &h)
{
    for (TCircuitHistory &circuit : h) {
        for (TCableVector &step : circuit) {
            step.fill(0.0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Shared steps

RLayerTemperatures LayerTemperatures(bool inDuct, bool oneDuct, bool ductTemperature, double thetaA,
                                     double dThetaS, double I, double R, double Wd, double lambda1,
                                     double lambda2, double T1, double T2, double T3, double T4acc,
                                     double T4dacc, double T4a, double T4b, double dThetaX,
                                     double nu, std::int32_t n)
{
    const double Wc = I * I * R;
    const double F = inDuct && oneDuct ? 3.0 : static_cast<double>(n);
    const double nn = static_cast<double>(n);
    const double Wl = Wc * (1.0 + lambda1 + lambda2);
    const double drying = (nu - 1.0) * dThetaX;
    RLayerTemperatures t;
    t.Serv = thetaA + F * nu * (Wl * T4b + Wd * T4a) + dThetaS - drying;
    if (inDuct || ductTemperature) {
        t.Duct = thetaA + F * nu * (Wl * (T4b - T4acc - T4dacc) + Wd * (T4a - T4acc - T4dacc)) +
                 dThetaS - drying;
    }
    t.Arm = t.Serv + nn * (Wl + Wd) * T3;
    t.She = t.Arm + nn * (Wc * (1.0 + lambda1) + Wd) * T2;
    t.Cond = t.She + (Wc + Wd / 2.0) * T1;
    return t;
}

double RatingCurrent(double dTheta, std::int32_t n, double F, double R, double Wd, double lambda1,
                     double lambda2, double T1, double T2, double T3, double T4a, double T4b)
{
    const double nn = static_cast<double>(n);
    const double Lw = 1.0 + lambda1 + lambda2;
    const double numerator = dTheta - Wd * (T1 / 2.0 + nn * (T2 + T3) + F * T4a);
    const double denominator =
        R * T1 + nn * R * (1.0 + lambda1) * T2 + nn * R * Lw * T3 + F * R * Lw * T4b;
    return AdmissibleCurrent(numerator, denominator);
}

TCableVector CableHeatOutputs(std::int32_t n, double I, double R, double Wd, double lambda2,
                              const TLambdaArray &lambda1)
{
    TCableVector W;
    const double Wc = I * I * R;
    if (n == 1) {
        for (int i = 1; i <= 3; ++i) {
            W[i] = Wc * (1.0 + lambda1[i] + lambda2) + Wd;
        }
    } else {
        W[1] = 3.0 * Wc * (1.0 + lambda1[1] + lambda2) + Wd;
    }
    return W;
}

double SolarAbsorption(TProtMat material)
{
    switch (material) {
    case pcPVC:
    case pcLead:
        return 0.6;
    case pcPE:
        return 0.4;
    default:
        return 0.8;
    }
}

std::int32_t PartialDryingCheck(const TCircuit &circuit, const TOmgeving &environment)
{
    if (circuit.Buis.CableInDuct && (environment.ThetaX_Gedeeltelijk > circuit.ThetaDuct[0] ||
                                     environment.ThetaX_Gedeeltelijk > circuit.ThetaServ[0])) {
        return RekenDryingInvalid;
    }
    return RekenOk;
}

void ShowCalcMessage(SolverContext &context, std::string_view text)
{
    context.ShowMessage(vertaal(MessageContext, text));
}

void ShowPerimeterError(SolverContext &context, std::int32_t code)
{
    if (code == 1) {
        ShowCalcMessage(context, VERTAAL_NOOP("reken", "Fout met Perimeter"));
    }
}

std::string CircuitNameForMessage(const TCircuit &circuit)
{
    return IsBlank(circuit.Naam) ? DescribeObject(&circuit, 8) : circuit.Naam;
}

void ShowNoValidResult(SolverContext &context, const std::vector<std::string> &names,
                       std::string_view reason, bool translated)
{
    if (names.empty()) {
        return;
    }
    std::string text = vertaal("reken", "Geen geldige uitkomst voor") + " " + names.front();
    if (names.size() > 1) {
        const std::size_t others = names.size() - 1;
        text += " " + vertaal("reken", "en nog") + " " + std::to_string(others) + " " +
                (others == 1 ? vertaal("reken", "circuit") : vertaal("reken", "circuits"));
    }
    text += ": " + (translated ? std::string(reason) : vertaal(MessageContext, reason)) + ".";
    context.ShowMessage(text);
}

namespace {

// A product with 0 stays 0 for every finite value and is not a number for an infinite one or one
// that is not a number: one comparison for the whole list.
template <typename Array> bool AllFinite(const Array &values)
{
    double zero = 0.0;
    for (const double v : values) {
        zero += v * 0.0;
    }
    return zero == 0.0;
}

bool AllFinite(std::initializer_list<double> values)
{
    return AllFinite<std::initializer_list<double>>(values);
}

bool FiniteRecords(const TResults &r)
{
    return AllFinite(r.T_Geleider) && AllFinite(r.T_Afscherming) && AllFinite(r.T_Armering) &&
           AllFinite(r.T_Buitenmantel) && AllFinite(r.T_Buis) && AllFinite(r.Lambda1accent) &&
           AllFinite(r.Lambda1dubbelaccent) && AllFinite(r.Lambda1) && AllFinite(r.T4) &&
           AllFinite({r.Rdc,
                      r.Rac,
                      r.yp,
                      r.ys,
                      r.kp,
                      r.ks,
                      r.Rs,
                      r.Ra,
                      r.Inductie,
                      r.Capaciteit,
                      r.Geleiderverlies,
                      r.Dielectrischverlies,
                      r.Circuitverlies,
                      r.Lambda2,
                      r.T1,
                      r.T2,
                      r.T3,
                      r.T4_accent,
                      r.T4_dubbelaccent,
                      r.T4_tripleaccent});
}

bool FiniteRecords(const TIEC287Values &v)
{
    return AllFinite(v.Wcond) && AllFinite(v.Wsh) && AllFinite(v.Warm) &&
           AllFinite({v.T1, v.T2, v.T3, v.T4, v.lambda_2, v.Rac});
}

// The phrases of a check ("<phrase>; <phrase>; ") as one reason ("<phrase>; <phrase>").
std::string PhrasesAsReason(std::string phrases)
{
    while (!phrases.empty() && (phrases.back() == ' ' || phrases.back() == ';')) {
        phrases.pop_back();
    }
    return phrases;
}

bool ReachesTheSurface(double depth, double diameter)
{
    return !(depth - diameter / 2.0 > 0.0);
}

} // namespace

bool HasFiniteResultsBesideOutput(const TCircuit &c)
{
    return std::isfinite(c.Current_runtime) && AllFinite(c.Wtot) && AllFinite(c.lambda_1) &&
           AllFinite(c.ThetaCond) && AllFinite(c.ThetaShe) && AllFinite(c.ThetaArm) &&
           AllFinite(c.ThetaServ) && AllFinite(c.ThetaDuct) &&
           (c.Results == nullptr || FiniteRecords(*c.Results)) &&
           (c.IEC287_Values == nullptr || FiniteRecords(*c.IEC287_Values));
}

bool HasOnlyFiniteResults(const TCircuit &c)
{
    return std::isfinite(c.s) && HasFiniteResultsBesideOutput(c);
}

std::int32_t RequireFiniteResults(SolverContext &context, const std::vector<TCircuit *> &circuits)
{
    std::vector<std::string> names;
    for (const TCircuit *c : circuits) {
        if (c != nullptr && !HasOnlyFiniteResults(*c)) {
            names.push_back(CircuitNameForMessage(*c));
        }
    }
    if (names.empty()) {
        return RekenOk;
    }
    ShowNoValidResult(context, names,
                      VERTAAL_NOOP("reken", "de berekening gaf geen eindige waarden"));
    return RekenNoValidResult;
}

std::string BuriedGeometryProblem(const TCircuit &circuit, const TOmgeving &environment)
{
    if (!IsLayBuried(environment.Lay) || circuit.Kabeltype == nullptr) {
        return {};
    }
    const TKabeltype &cable = *circuit.Kabeltype;
    const RBuis &duct = circuit.Buis;
    if (cable.n_cond <= 0) {
        // A heat source or measuring point: one cylinder at its reference point.
        return ReachesTheSurface(circuit.Depth[0], cable.D_ext)
                   ? VERTAAL_NOOP("reken", "deels boven maaiveld")
                   : std::string();
    }
    const std::int32_t cables = cable.n_cond == 1 ? 3 : 1;
    if (SharesOneDuct(duct)) {
        // The three cables share one duct around the reference point; the external thermal
        // resistance takes the duct's diameter at each cable's own depth.
        if (ReachesTheSurface(circuit.Depth[0], duct.DductExt)) {
            return VERTAAL_NOOP("reken", "deels boven maaiveld");
        }
        for (std::int32_t k = 1; k <= cables; ++k) {
            if (ReachesTheSurface(circuit.Depth[k], duct.DductExt)) {
                return VERTAAL_NOOP("reken", "te dicht onder het maaiveld");
            }
        }
        return {};
    }
    // Each cable (or the multi-core cable) by itself, or in a duct of its own.
    const double diameter = duct.CableInDuct ? duct.DductExt : circuit.D_ext_ast;
    for (std::int32_t k = 1; k <= cables; ++k) {
        if (ReachesTheSurface(circuit.Depth[k], diameter)) {
            return VERTAAL_NOOP("reken", "deels boven maaiveld");
        }
    }
    return {};
}

std::string DuctBankGeometryProblem(const TOmgeving &environment)
{
    const RBuisbank &bank = environment.Buisbank;
    if (!IsLayBuried(environment.Lay) || !bank.Aanwezig) {
        return {};
    }
    if (!(bank.Width > 0 && bank.Height > 0)) {
        return VERTAAL_NOOP("reken", "afmetingen niet groter dan 0");
    }
    if (ReachesTheSurface(bank.Y, bank.Height)) {
        return VERTAAL_NOOP("reken", "deels boven maaiveld");
    }
    if (!(bank.Y > DuctBankEquivalentRadius(bank))) {
        return VERTAAL_NOOP("reken", "te dicht onder het maaiveld");
    }
    return {};
}

std::int32_t CheckCalculationInput(SolverContext &context, const TOmgeving &environment,
                                   const std::vector<TCircuit *> &circuits)
{
    std::int32_t result = RekenOk;
    std::string phrases;
    if (!CheckOmgevingVoorBerekening(environment, phrases)) {
        ShowNoValidResult(context, {DescribeOmgeving(&environment)}, PhrasesAsReason(phrases),
                          true);
        result = RekenRefused;
    }
    if (const std::string bank = DuctBankGeometryProblem(environment); !bank.empty()) {
        ShowNoValidResult(context, {vertaal("reken", "de buisbank")}, bank);
        result = RekenRefused;
    }
    // Circuits with the same reason share one message.
    std::vector<std::pair<std::string, std::vector<std::string>>> byReason;
    const auto add = [&](std::string reason, std::string name) {
        for (auto &[r, names] : byReason) {
            if (r == reason) {
                names.push_back(std::move(name));
                return;
            }
        }
        byReason.push_back({std::move(reason), {std::move(name)}});
    };
    for (const TCircuit *c : circuits) {
        if (c == nullptr) {
            continue;
        }
        phrases.clear();
        if (!CheckCircuitVoorBerekening(*c, environment, phrases)) {
            ShowNoValidResult(context, {CircuitNameForMessage(*c)}, PhrasesAsReason(phrases), true);
            result = RekenRefused;
            continue;
        }
        if (std::string geometry = BuriedGeometryProblem(*c, environment); !geometry.empty()) {
            add(std::move(geometry), CircuitNameForMessage(*c));
        }
    }
    for (const auto &[reason, names] : byReason) {
        ShowNoValidResult(context, names, reason);
        result = RekenRefused;
    }
    return result;
}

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
void ScaledWarmStart(SolverContext::Storage &s, const LastLayers &last, double thetaA,
                     double scale, bool inDuct)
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
    const double rho = lay == lBurriedPartialDrying ? environment.RhoWet : w.rho;
    const bool pipe = cable.SheConfig == scPipeType;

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
        TemperatureWarmStart(s, *start, thetaA, circuit.Current_runtime, circuit.Buis.CableInDuct);
    } else {
        ResetLayers(s);
        s.Cond[0] = thetaA + 5.0;
        s.She[0] = thetaA;
        s.Arm[0] = thetaA;
        s.Serv[0] = thetaA;
    }
    const std::int32_t firstCheck = start != nullptr ? 1 : 2;

    double nu = 1.0;
    double dThetaX = 0.0;
    if (lay == lBurriedPartialDrying) {
        nu = environment.RhoDry / environment.RhoWet;
        dThetaX = environment.ThetaX_Gedeeltelijk - thetaA;
    }

    double I = circuit.Current_runtime;
    std::int32_t t = 0;
    if (w.n <= 0) {
        const double W = circuit.bWarmteBronWarmte ? circuit.WarmteBronWarmte / 3.0 : circuit.s;
        w.T4b = LineSourceT4(rho, circuit.Depth[0], cable.D_ext);
        w.T4a = w.T4b;
        t = 1;
        SetStep(s, t,
                LayerTemperatures(false, false, pipe, thetaA, 0.0, 1.0, W, 0.0, 0.0, 0.0, 0.0, 0.0,
                                  0.0, 0.0, 0.0, 0.0, w.T4b, 0.0, 1.0, 3));
        if (circuit.bWarmteBronWarmte) {
            circuit.Wtot[1] = circuit.WarmteBronWarmte;
        } else {
            StoreHeat(circuit, CableHeatOutputs(0, 1.0, W, 0.0, 0.0, circuit.lambda_1));
        }
        I = 1.0;
        w.R = W;
    } else {
        RT4Args args = MakeT4Args(circuit, environment, call, rho, w.sigma);
        while (true) {
            if (s.Cond[t] - thetaA >= RunawayRise) {
                KeepLast(last, LastTemperatures, k, s, 0, thetaA, false);
                StoreRunaway(circuit, k);
                return RekenFailed;
            }
            EvaluateStep(circuit, environment, s, t, s.Cond[t], s.Cond[t] - thetaA, k, true, T2zero,
                         call, args, w);
            const double lambda1 = circuit.lambda_1[k];
            ++t;
            const double dThetaS =
                lay == lSolar ? w.sigma * circuit.D_ext_ast * 0.001 * environment.HSol * w.T4a
                              : 0.0;
            RLayerTemperatures layers =
                LayerTemperatures(circuit.Buis.CableInDuct, circuit.Buis.CablesInOneDuct, pipe,
                                  thetaA, dThetaS, I, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2,
                                  w.T3, w.T4acc, w.T4dacc, w.T4a, w.T4b, dThetaX, nu, w.n);
            if (lay == lBurriedPartialDrying) {
                // The ground dries only where it would pass the critical isotherm: below that
                // the moist ground holds, and of the two models the one with the hotter
                // conductor applies (the rating takes the smaller current of the two alike).
                const RLayerTemperatures moist =
                    LayerTemperatures(circuit.Buis.CableInDuct, circuit.Buis.CablesInOneDuct, pipe,
                                      thetaA, dThetaS, I, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2,
                                      w.T3, w.T4acc, w.T4dacc, w.T4a, w.T4b, 0.0, 1.0, w.n);
                if (moist.Cond > layers.Cond) {
                    layers = moist;
                }
            }
            SetStep(s, t, layers);
            StoreHeat(circuit, CableHeatOutputs(w.n, I, w.R, w.Wd, w.lambda2, circuit.lambda_1));
            if (t >= firstCheck &&
                ((std::abs(s.Cond[t] - s.Cond[t - 1]) < SolverTolerance && LayersSettled(s, t)) ||
                 t == MaxSolverSteps || s.Cond[t] == thetaA)) {
                break;
            }
        }
        KeepLast(last, LastTemperatures, k, s, t, thetaA, true, I);
    }
    StoreTemperatures(circuit, k, s, t);
    StoreRecords(circuit, k, I, w, StoreKind::Temperature);
    return RekenOk;
}

std::int32_t SolveCircuitCurrent(SolverContext &context, TCircuit &circuit,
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
    const bool oneDuct = SharesOneDuct(circuit.Buis);
    const double F = oneDuct ? 3.0 : static_cast<double>(w.n);
    const double rho = lay == lBurriedPartialDrying && !environment.Geul.CableInTrough
                           ? environment.RhoWet
                           : w.rho;
    if (w.n <= 0) {
        return RekenOk;
    }
    const bool pipe = cable.SheConfig == scPipeType;
    const double thetaMax = static_cast<double>(circuit.ThetaCondMax);
    double dTheta = thetaMax - thetaA;

    const LastLayers *start = StartOfLast(last, LastCurrent, k, true);
    if (start != nullptr && lay != lBurriedAvoidDrying) {
        RatingWarmStart(s, *start, thetaA, thetaMax, circuit.Buis.CableInDuct);
    } else if (start != nullptr) {
        WarmStart(s, *start, thetaA, circuit.Buis.CableInDuct);
    } else {
        CurrentStartValues(s, thetaA, dTheta, thetaMax);
    }

    double nu = 1.0;
    double dThetaX = 0.0;
    if (lay == lBurriedPartialDrying) {
        dThetaX = environment.ThetaX_Gedeeltelijk - thetaA;
    } else if (lay == lBurriedAvoidDrying) {
        dThetaX = environment.ThetaX_Voorkomen - thetaA;
    }
    dTheta = std::max(dTheta, 0.0);
    dThetaX = std::max(dThetaX, 0.0);
    double thetaC = thetaMax;
    if (start != nullptr && lay == lBurriedAvoidDrying) {
        thetaC = s.Cond[0];
    }

    RT4Args args = MakeT4Args(circuit, environment, call, rho, w.sigma);
    double I = 0.0;
    std::int32_t status = 0;
    std::int32_t t = 0;
    const double solarGain = w.sigma * circuit.D_ext_ast * 0.001 * environment.HSol;
    while (true) {
        status = EvaluateStep(circuit, environment, s, t, thetaC, dTheta, k, true, T2zero, call,
                              args, w);
        const double lambda1 = circuit.lambda_1[k];
        const double n = static_cast<double>(w.n);
        const double Lw = 1.0 + lambda1 + w.lambda2;
        switch (lay) {
        case lBurriedNoDrying:
        case lNoSolar:
            I = RatingCurrent(dTheta, w.n, F, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2, w.T3,
                              w.T4a, w.T4b);
            break;
        case lBurriedPartialDrying:
            nu = environment.RhoDry / environment.RhoWet;
            I = AdmissibleCurrent(
                dTheta - w.Wd * (w.T1 / 2.0 + n * (w.T2 + w.T3) + F * nu * w.T4a) +
                    (nu - 1.0) * dThetaX,
                w.R * (w.T1 + n * (1.0 + lambda1) * w.T2 + n * Lw * w.T3 + F * Lw * nu * w.T4b));
            break;
        case lBurriedAvoidDrying:
            if (!circuit.Buis.CableInDuct) {
                I = AdmissibleCurrent(dThetaX - F * w.Wd * w.T4a, F * w.R * w.T4b * Lw);
            } else {
                I = AdmissibleCurrent(dThetaX - F * w.Wd * (w.T4a - w.T4acc - w.T4dacc),
                                      F * w.R * (w.T4b - w.T4acc - w.T4dacc) * Lw);
            }
            break;
        case lSolar:
            I = AdmissibleCurrent(dTheta - w.Wd * (w.T1 / 2.0 + n * (w.T2 + w.T3) + F * w.T4a) -
                                      solarGain * w.T4a,
                                  w.R * w.T1 + n * w.R * (1.0 + lambda1) * w.T2 +
                                      n * w.R * Lw * w.T3 + F * w.R * Lw * w.T4b);
            break;
        case lNone:
            break;
        }
        ++t;
        const double dThetaS = lay == lSolar ? solarGain * w.T4a : 0.0;
        SetStep(s, t,
                LayerTemperatures(circuit.Buis.CableInDuct, circuit.Buis.CablesInOneDuct, pipe,
                                  thetaA, dThetaS, I, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2,
                                  w.T3, w.T4acc, w.T4dacc, w.T4a, w.T4b, dThetaX, nu, w.n));
        if (lay == lBurriedAvoidDrying) {
            thetaC = s.Cond[t];
        }
        if (LayersSettled(s, t) || t == MaxSolverSteps) {
            break;
        }
    }
    StoreHeat(circuit, CableHeatOutputs(w.n, I, w.R, w.Wd, w.lambda2, circuit.lambda_1));
    KeepLast(last, LastCurrent, k, s, t, thetaA, status == 0, I);
    if (status != 0) {
        StoreCurrentFailure(circuit);
        return status;
    }
    circuit.Current_runtime = I;
    StoreTemperatures(circuit, k, s, t);
    StoreRecords(circuit, k, I, w, StoreKind::CurrentFirstPass);
    if (lay != lBurriedPartialDrying && lay != lBurriedAvoidDrying) {
        return RekenOk;
    }

    // Moist ground everywhere: the conductor limit must hold as well. What the first pass left
    // is kept aside: when it governs, its records are the ones that belong to its current.
    const TWtotArray firstHeat = circuit.Wtot;
    const TLambdaArray firstLambda = circuit.lambda_1;
    const TResults firstResults = *circuit.Results;
    const CableWork firstWork = w;
    InitCableSolve(circuit, environment, w);
    t = 0;
    const LastLayers *moistStart = StartOfLast(last, LastMoistGround, k, true);
    if (moistStart != nullptr) {
        RatingWarmStart(s, *moistStart, thetaA, thetaMax, circuit.Buis.CableInDuct);
    } else {
        // dTheta is no longer negative here: a rise of 0 starts the serving at the ambient.
        CurrentStartValues(s, thetaA, dTheta, thetaMax);
    }
    double I2 = 0.0;
    TCableVector W2;
    while (true) {
        // T2 of a pipe-type cable stays as the first pass left it.
        EvaluateStep(circuit, environment, s, t, thetaMax, dTheta, 1, false, T2zero, call, args, w);
        const double lambda1 = circuit.lambda_1[k];
        I2 = RatingCurrent(dTheta, w.n, F, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2, w.T3, w.T4a,
                           w.T4b);
        ++t;
        // The temperatures of this pass belong to its own model: moist ground, no drying.
        SetStep(s, t,
                LayerTemperatures(circuit.Buis.CableInDuct, circuit.Buis.CablesInOneDuct, pipe,
                                  thetaA, 0.0, I2, w.R, w.Wd, lambda1, w.lambda2, w.T1, w.T2, w.T3,
                                  w.T4acc, w.T4dacc, w.T4a, w.T4b, 0.0, 1.0, w.n));
        W2 = CableHeatOutputs(w.n, I2, w.R, w.Wd, w.lambda2, circuit.lambda_1);
        if (LayersSettled(s, t) || t == MaxSolverSteps) {
            break;
        }
    }
    KeepLast(last, LastMoistGround, k, s, t, thetaA, true);
    if (I2 < I) {
        StoreHeat(circuit, W2);
        circuit.Current_runtime = I2;
        circuit.IEC287_Values->Rac = w.R;
        StoreTemperatures(circuit, k, s, t);
    } else {
        // The first pass governs: its heat, loss factors, losses and thermal resistances stand
        // beside its temperatures.
        circuit.Wtot = firstHeat;
        circuit.lambda_1 = firstLambda;
        *circuit.Results = firstResults;
        w = firstWork;
        circuit.IEC287_Values->Rac = w.R;
    }
    StoreRecords(circuit, k, circuit.Current_runtime, w, StoreKind::MoistGround);
    return RekenOk;
}

// ---------------------------------------------------------------------------------------------
// One circuit alone

std::int32_t SolveHeatSourceOutputOf(SolverContext &context, double thetaA, TCircuit &circuit,
                                     const TOmgeving &environment)
{
    if (!circuit.Kabeltype || circuit.Kabeltype->n_cond != 0 || circuit.bWarmteBronWarmte) {
        return RekenOk;
    }
    // The surface temperature is linear in the output: thetaA + 3 W T4.
    const double T4 =
        LineSourceT4(environment.RhoGround, circuit.Depth[0], circuit.Kabeltype->D_ext);
    const double needed = circuit.WarmteBronTemp - thetaA;
    if (std::isfinite(T4) && T4 > 0.0) {
        circuit.s = needed / (3.0 * T4);
        return RekenOk;
    }
    circuit.s = 0.0;
    if (std::abs(needed) < 0.05) {
        return RekenOk;
    }
    context.ShowMessage(vertaal("reken", "Warmtebron kan de opgegeven temperatuur niet "
                                         "bereiken:") +
                        " " + circuit.Naam);
    return RekenFailed;
}

std::int32_t SolveHeatSourceOutput(SolverContext &context, double thetaA, TOmgeving &environment)
{
    std::int32_t result = RekenOk;
    for (TCircuit *circuit : environment.CircuitList) {
        if (circuit != nullptr &&
            SolveHeatSourceOutputOf(context, thetaA, *circuit, environment) != RekenOk) {
            result = RekenFailed;
        }
    }
    return result;
}

namespace {

// True when a circuit in air cannot carry any current because the air is already at or above
// its maximum conductor temperature.
bool AirAtOrAboveMaximum(const TCircuit &circuit, const TOmgeving &environment)
{
    return IsLayInAir(environment.Lay) && CondCount(circuit) > 0 &&
           !(environment.ThetaAmb_Bovengronds < static_cast<double>(circuit.ThetaCondMax));
}

void ShowAirAtOrAboveMaximum(SolverContext &context, const TCircuit &circuit)
{
    ShowNoValidResult(
        context, {CircuitNameForMessage(circuit)},
        VERTAAL_NOOP("reken", "luchttemperatuur niet onder de maximale geleidertemperatuur"));
}

std::int32_t TemperaturesAlone(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                               bool t4Images, double factor)
{
    const CableValuesScope cableValues(context);
    std::int32_t result =
        SolveHeatSourceOutput(context, environment.ThetaAmb_Ondergronds, environment);
    const std::int32_t cables = CablesAlone(circuit);
    CableCall call;
    call.Factor = factor;
    call.T4Images = t4Images;
    if (!IsUnfilledTrough(environment)) {
        if (SolveCables(context, circuit, environment, call, cables) > 0) {
            result = RekenFailed;
        }
    } else {
        std::int32_t failed = 0;
        IterateTroughHeat(context, circuit, 1.0, call, [&] {
            failed = SolveCables(context, circuit, environment, call, cables);
        });
        if (failed > 0) {
            ShowPerimeterError(context, failed);
            result = RekenTroughFailed;
        }
    }
    SetCircuitMaxTemperatures(circuit);
    if (environment.Lay == lBurriedPartialDrying && result == RekenOk) {
        result = PartialDryingCheck(circuit, environment);
    }
    return result;
}

std::int32_t MaxCurrentAlone(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                             bool t4Images, double factor)
{
    const CableValuesScope cableValues(context);
    std::int32_t result = RekenOk;
    if (CondCount(circuit) <= 0) {
        return TemperaturesAlone(context, circuit, environment, t4Images, factor);
    }
    const double I0 = circuit.Current_runtime;
    circuit.Current_runtime = 0.0;
    result = TemperaturesAlone(context, circuit, environment, t4Images, factor);
    const bool canCarry = circuit.ThetaCond[0] < static_cast<double>(circuit.ThetaCondMax) &&
                          (result == RekenOk || result == RekenDryingInvalid);
    if (!canCarry) {
        if (result == RekenOk && AirAtOrAboveMaximum(circuit, environment)) {
            // As for a group in air: no temperature rise is left to drive the heat off.
            StoreCurrentFailure(circuit);
            ShowAirAtOrAboveMaximum(context, circuit);
            return RekenFailed;
        }
    } else {
        result = RekenOk;
        circuit.Current_runtime = I0;
        const std::int32_t cables = CablesAlone(circuit);
        CableCall call;
        call.Factor = factor;
        call.T4Images = t4Images;
        if (!IsUnfilledTrough(environment)) {
            double best = 1000000.0;
            std::int32_t kBest = 1;
            for (std::int32_t k = 1; k <= cables; ++k) {
                call.Cable = k;
                const std::int32_t r = SolveCircuitCurrent(context, circuit, environment, call);
                if (r > 0) {
                    result = r;
                }
                if (circuit.Current_runtime < best) {
                    best = circuit.Current_runtime;
                    kBest = k;
                }
            }
            call.Cable = kBest;
            const std::int32_t r = SolveCircuitCurrent(context, circuit, environment, call);
            if (r > 0) {
                result = r;
            }
            if (result == RekenOk) {
                // Every cable's temperatures at the circuit's current, with partial drying too:
                // the temperatures of a cable then follow the same two ground models as its
                // rating.
                circuit.Current_runtime = best;
                const std::int32_t rt = SolveCables(context, circuit, environment, call, cables);
                if (rt > 0) {
                    result = rt;
                }
            }
        } else {
            // The middle cable of three single-core cables; the one cable of a multi-core
            // cable.
            call.Cable = CondCount(circuit) == 1 ? 2 : 1;
            IterateTroughHeat(context, circuit, 1.0, call, [&] {
                const std::int32_t r = SolveCircuitCurrent(context, circuit, environment, call);
                if (r > 0) {
                    result = r;
                }
            });
            if (result > 0) {
                ShowPerimeterError(context, result);
            }
        }
        SetCircuitMaxTemperatures(circuit);
    }
    if (environment.Lay == lBurriedPartialDrying && result == RekenOk) {
        result = PartialDryingCheck(circuit, environment);
    }
    return result;
}

// A driver of one circuit with the checks before and after it: values and geometry first
// (nothing is computed when they fail), finite results after.
template <typename Solve>
std::int32_t CheckedAlone(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                          Solve solve)
{
    if (const std::int32_t refused = CheckCalculationInput(context, environment, {&circuit});
        refused != RekenOk) {
        return refused;
    }
    const std::int32_t result = solve();
    return result == RekenOk ? RequireFiniteResults(context, {&circuit}) : result;
}

} // namespace

std::int32_t TemperaturesOneCircuit(SolverContext &context, TCircuit &circuit,
                                    TOmgeving &environment, bool t4Images, double factor)
{
    return CheckedAlone(context, circuit, environment, [&] {
        return TemperaturesAlone(context, circuit, environment, t4Images, factor);
    });
}

std::int32_t MaxCurrentOneCircuit(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                                  bool t4Images, double factor)
{
    return CheckedAlone(context, circuit, environment, [&] {
        return MaxCurrentAlone(context, circuit, environment, t4Images, factor);
    });
}

std::int32_t GroupInAirSolve(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                             bool temperatures, bool t4Images, double factor)
{
    const CableValuesScope cableValues(context);
    const std::int32_t groups = CheckedMul(circuit.NhorizontalAir, circuit.NverticalAir);
    circuit.CableToCalculate = 1;
    if (!temperatures && AirAtOrAboveMaximum(circuit, environment)) {
        StoreCurrentFailure(circuit);
        ShowAirAtOrAboveMaximum(context, circuit);
        return RekenFailed;
    }
    CableCall call;
    call.CircuitCount = groups;
    call.CircuitIndex = 1;
    call.Cable = 1;
    call.Factor = factor;
    call.T4Images = t4Images;
    const auto solve = [&]() {
        return temperatures ? SolveCircuitTemperature(context, circuit, environment, call)
                            : SolveCircuitCurrent(context, circuit, environment, call);
    };
    std::int32_t last = 0;
    if (!IsUnfilledTrough(environment)) {
        last = solve();
    } else {
        IterateTroughHeat(context, circuit, static_cast<double>(groups), call,
                          [&] { last = solve(); });
        if (last > 0) {
            ShowPerimeterError(context, last);
        }
    }
    SetCircuitMaxTemperatures(circuit);
    return last;
}

// ---------------------------------------------------------------------------------------------
// Several circuits with mutual heating

void PrepareImageTerms(SolverContext &context, const TOmgeving &environment)
{
    SolverContext::Storage &s = context.Work();
    s.ImageSlots = 0;
    const std::int32_t n = SizeToInt(environment.CircuitList.size());
    if (!context.CacheImageTerms || n > MaxSolverCircuits) {
        return;
    }
    const auto at = [&](std::int32_t target, std::int32_t source) -> ImagePair & {
        return s.Images[static_cast<std::size_t>(target * MaxSolverCircuits + source)];
    };
    for (std::int32_t i = 0; i < n; ++i) {
        const TCircuit *target = environment.CircuitList[static_cast<std::size_t>(i)];
        for (std::int32_t j = 0; j < n; ++j) {
            const TCircuit *source = environment.CircuitList[static_cast<std::size_t>(j)];
            if (target == nullptr || source == nullptr) {
                at(i, j) = ImagePair{};
            } else if (j < i && SingleCoreCablesApart(*target) && SingleCoreCablesApart(*source)) {
                at(i, j) = Transposed(at(j, i));
            } else {
                at(i, j) = ComputeImagePair(*target, *source, i == j);
            }
        }
    }
    s.ImageSlots = n;
}

void DropImageTerms(SolverContext &context)
{
    context.Work().ImageSlots = 0;
}

void MutualHeating(SolverContext &context, const TOmgeving &environment, const TCircuit &target,
                   std::int32_t slot, std::int32_t slots, TCableVector &rise)
{
    const SolverContext::Storage &s = context.Work();
    const double K = TargetRho(environment) / (2.0 * Pi);
    const bool cached = s.ImageSlots > 0 && slots <= s.ImageSlots && slot < s.ImageSlots;
    // The rise of each slot is added in slot order, all three cables of each.
    double sum[3] = {0.0, 0.0, 0.0};
    double element[3] = {0.0, 0.0, 0.0};
    for (std::int32_t sl = 0; sl < slots; ++sl) {
        const TCircuit *source = environment.CircuitList.at(static_cast<std::size_t>(sl));
        if (source == nullptr) {
            element[0] = element[1] = element[2] = 0.0;
        } else if (cached) {
            SlotRise(s.Images[static_cast<std::size_t>(slot * MaxSolverCircuits + sl)], K, *source,
                     element);
        } else {
            SlotRise(ComputeImagePair(target, *source, sl == slot), K, *source, element);
        }
        sum[0] += element[0];
        sum[1] += element[1];
        sum[2] += element[2];
    }
    rise.elems = {sum[0], sum[1], sum[2]};
}

bool CircuitsConverged(std::int32_t circuits, std::int32_t m, const TIterationHistory &history)
{
    for (std::int32_t i = 0; i < circuits; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (!(std::abs(history[i][m][j] - history[i][m - 1][j]) < SolverTolerance)) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// The governing cable for the next pass: the hottest of three.
void ChooseGoverningCable(TCircuit &c, const TOmgeving &environment)
{
    c.CableToCalculate = 1;
    if (CablesOf(c) != 3) {
        return;
    }
    const TThetaArray &v = environment.Lay == lBurriedAvoidDrying
                               ? (c.Buis.CableInDuct ? c.ThetaDuct : c.ThetaServ)
                               : c.ThetaCond;
    if (v[2] > v[1]) {
        c.CableToCalculate = 2;
    }
    if (v[3] > v[1] && v[3] > v[2]) {
        c.CableToCalculate = 3;
    }
}

// Temperatures of every cable of a circuit of the coupled solve at its Current_runtime.
std::int32_t SolveAllCables(SolverContext &context, TCircuit &c, const TOmgeving &environment,
                            CableCall &call)
{
    return SolveCables(context, c, environment, call, CablesOf(c));
}

// The mutual-heating rise at circuit i in pass m, recorded in the history as pass m + 1 for the
// circuit's cables. False when the rise is not finite (the calculation has failed).
bool RecordMutualRise(SolverContext &context, const TOmgeving &environment, const TCircuit &c,
                      std::int32_t i, std::int32_t n, std::int32_t m, TIterationHistory &h,
                      TCableVector &rise)
{
    MutualHeating(context, environment, c, i, n, rise);
    if (!IsFinite(rise)) {
        return false;
    }
    const std::int32_t cables = CablesOf(c);
    for (std::int32_t j = 1; j <= cables; ++j) {
        h[i][m + 1][j] = rise[j];
    }
    return true;
}

// A heat source (or measuring point) in a coupled pass: its output for the rise it gets, then
// its temperatures.
std::int32_t SolveHeatSourceInPass(SolverContext &context, TCircuit &c,
                                   const TOmgeving &environment, CableCall &call)
{
    std::int32_t result = RekenOk;
    if (!IsLayInAir(environment.Lay) && CondCount(c) == 0) {
        result = SolveHeatSourceOutputOf(
            context, environment.ThetaAmb_Ondergronds + call.ExtraRise[1], c, environment);
    }
    const std::int32_t r = SolveAllCables(context, c, environment, call);
    return r > 0 ? r : result;
}

} // namespace

namespace {

// The search for the common current of equally loaded circuits: the worst margin (the
// temperature above its limit of the circuit that governs) rises with the current, about in
// proportion to its square. Until the margin changes sign the current grows (by secant steps on
// the square of the current, at least 100 A and at most tenfold a step); from then on the root
// is kept between a current that is too small and one that is too large, and approached by
// false-position steps on the square of the current that halve the margin of an end kept twice
// in a row (so both ends move), falling back on bisection where a step would leave the bracket.
class CommonCurrentBracket {
public:
    // The next current after `current` gave the worst margin `worst` (not within the tolerance).
    double Next(double current, double worst)
    {
        const double x = current * current;
        const double previousX = m_lastX;
        const double previousWorst = m_lastWorst;
        const bool hadLast = m_hasLast;
        m_hasLast = true;
        m_lastX = x;
        m_lastWorst = worst;
        const int side = worst > 0.0 ? 1 : -1;
        const bool sameSideAgain = side == m_lastSide;
        m_lastSide = side;
        if (worst > 0.0) {
            if (m_hasLow && sameSideAgain) {
                m_lowWorst /= 2.0;
            }
            m_hasHigh = true;
            m_highX = x;
            m_highWorst = worst;
            if (!m_hasLow) {
                return 0.0; // no current below this one is known to be admissible: try none
            }
        } else {
            if (m_hasHigh && sameSideAgain) {
                m_highWorst /= 2.0;
            }
            m_hasLow = true;
            m_lowX = x;
            m_lowWorst = worst;
            if (!m_hasHigh) {
                // Still below: grow by the secant through the last two trials.
                double next = current + 100.0;
                if (hadLast && worst > previousWorst && x > previousX) {
                    const double secant = x - worst * (x - previousX) / (worst - previousWorst);
                    next = std::clamp(std::sqrt(secant), current + 100.0, 10.0 * current + 100.0);
                }
                return next;
            }
        }
        // Both ends known: false position on the square of the current.
        double nextX = m_lowX - m_lowWorst * (m_highX - m_lowX) / (m_highWorst - m_lowWorst);
        if (!(nextX > m_lowX && nextX < m_highX)) {
            nextX = (m_lowX + m_highX) / 2.0;
        }
        return std::sqrt(nextX);
    }

private:
    bool m_hasLast = false;
    double m_lastX = 0.0;
    double m_lastWorst = 0.0;
    bool m_hasLow = false;
    bool m_hasHigh = false;
    int m_lastSide = 0; // 1: the last trial was too large, -1: too small
    double m_lowX = 0.0, m_lowWorst = 0.0;
    double m_highX = 0.0, m_highWorst = 0.0;
};

// The circuits whose mutual rise changed by SolverTolerance or more from pass m - 1 to m.
std::vector<std::string> UnsettledCircuits(const TOmgeving &environment, std::int32_t circuits,
                                           std::int32_t m, const TIterationHistory &h)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < circuits; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (!(std::abs(h[i][m][j] - h[i][m - 1][j]) < SolverTolerance)) {
                names.push_back(CircuitNameForMessage(*environment.CircuitList[i]));
                break;
            }
        }
    }
    return names;
}

// Every rise that a circuit receives is one unknown of the rise system: three for three
// single-core cables or three cables in one duct, else one.
std::int32_t RiseUnknowns(const TCircuit &c)
{
    const bool targetThree = CondCount(c) == 1 || SharesOneDuct(c.Buis);
    return targetThree && CablesOf(c) == 3 ? 3 : 1;
}

// Coefficient of the heat of source cable m in the rise at target cable j (both 1-based) of one
// pair of circuits, per K (the resistivity over 2 pi).
double PairCoefficient(const ImagePair &p, int j, int m)
{
    switch (p.kind) {
    case ImagePair::Kind::None:
        return 0.0;
    case ImagePair::Kind::OwnSlot:
        return m != j ? p.L[j - 1][m - 1] : 0.0;
    case ImagePair::Kind::PerCable:
        return j <= p.targetCables && HasTerm(p, j, m) ? p.L[j - 1][m - 1] : 0.0;
    case ImagePair::Kind::Summed:
        return j <= p.targetCables && HasTerm(p, j, 1) ? p.L[j - 1][0] : 0.0;
    }
    return 0.0;
}

// How the heat of a circuit answers a change of the rise at its governing cable: dW[m]/dr is
// -Slope[m] for cable m, at the rise of cable Column. None when its heat does not depend on the
// rise (a locked circuit, a heat source given by its output, a circuit without current).
struct HeatResponse {
    bool Any = false;
    std::int32_t Column = 1;
    double Slope[3] = {0.0, 0.0, 0.0};
};

// The response of a rated circuit: its current follows from the margin L between its limit and
// its ambient temperature (I² grows linearly with L), so the heat it gives off beyond the
// dielectric loss falls by (W - Wd) / L per kelvin of rise.
HeatResponse RatedResponse(const TCircuit &c, const TOmgeving &environment, std::int32_t k,
                           double rise)
{
    HeatResponse r;
    if (!(c.Current_runtime > 0.0) || c.Results == nullptr) {
        return r;
    }
    const double ambient = environment.ThetaAmb_Ondergronds + rise;
    double limit = static_cast<double>(c.ThetaCondMax);
    if (environment.Lay == lBurriedAvoidDrying) {
        const double surface = c.Buis.CableInDuct ? c.ThetaDuct[k] : c.ThetaServ[k];
        if (c.ThetaCond[k] < limit - 0.05 && surface > environment.ThetaX_Voorkomen - 0.05) {
            limit = environment.ThetaX_Voorkomen;
        }
    }
    const double margin = limit - ambient;
    if (!(margin > 0.0)) {
        return r;
    }
    const double Wd = c.Results->Dielectrischverlies;
    const int cables = CondCount(c) == 1 ? 3 : 1;
    for (int m = 1; m <= cables; ++m) {
        r.Slope[m - 1] = std::max(c.Wtot[m] - Wd, 0.0) / margin;
    }
    r.Any = true;
    r.Column = k;
    return r;
}

// A heat source given by its temperature gives off (T - ambient - rise) / T4 in all.
HeatResponse SourceResponse(const TCircuit &c, const TOmgeving &environment)
{
    HeatResponse r;
    if (IsLayInAir(environment.Lay) || CondCount(c) != 0 || c.bWarmteBronWarmte || !c.Kabeltype) {
        return r;
    }
    const double T4 = LineSourceT4(environment.RhoGround, c.Depth[0], c.Kabeltype->D_ext);
    if (std::isfinite(T4) && T4 > 0.0) {
        r.Any = true;
        r.Slope[0] = 1.0 / T4;
    }
    return r;
}

// Solves a x = b in place (a is n x n, row-major; x overwrites b) by Gaussian elimination with
// partial pivoting. False when the matrix is singular for practical purposes.
bool SolveDense(std::vector<double> &a, std::vector<double> &b, std::int32_t n)
{
    const auto at = [&](std::int32_t r, std::int32_t c) -> double & {
        return a[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) +
                 static_cast<std::size_t>(c)];
    };
    for (std::int32_t col = 0; col < n; ++col) {
        std::int32_t pivot = col;
        for (std::int32_t r = col + 1; r < n; ++r) {
            if (std::abs(at(r, col)) > std::abs(at(pivot, col))) {
                pivot = r;
            }
        }
        if (!(std::abs(at(pivot, col)) > 1e-12)) {
            return false;
        }
        if (pivot != col) {
            for (std::int32_t c = 0; c < n; ++c) {
                std::swap(at(pivot, c), at(col, c));
            }
            std::swap(b[static_cast<std::size_t>(pivot)], b[static_cast<std::size_t>(col)]);
        }
        const double diag = at(col, col);
        for (std::int32_t r = col + 1; r < n; ++r) {
            const double f = at(r, col) / diag;
            if (f == 0.0) {
                continue;
            }
            for (std::int32_t c = col; c < n; ++c) {
                at(r, c) -= f * at(col, c);
            }
            b[static_cast<std::size_t>(r)] -= f * b[static_cast<std::size_t>(col)];
        }
    }
    for (std::int32_t r = n - 1; r >= 0; --r) {
        double sum = b[static_cast<std::size_t>(r)];
        for (std::int32_t c = r + 1; c < n; ++c) {
            sum -= at(r, c) * b[static_cast<std::size_t>(c)];
        }
        b[static_cast<std::size_t>(r)] = sum / at(r, r);
    }
    return std::all_of(b.begin(), b.begin() + n, [](double v) { return std::isfinite(v); });
}

// The coupled maximum-current passes with the rises as unknowns of a linear system. In every
// pass each circuit is solved for the rises of the pass (a free circuit rated at the smallest
// current of its cables, the others at their currents); the rises its heat then causes give the
// residual. Until the residual is below the tolerance, the rises move by the solution of
// (I + K D) step = residual, K the image coefficients and D the response of each circuit's heat
// to its rise; a step that does not reduce the residual is halved first.
class RiseSystemPasses {
public:
    RiseSystemPasses(SolverContext &context, TOmgeving &environment, double factor,
                     bool ignoreCurrentLocks, bool t4Images)
        : m_context(context), m_storage(context.Work()), m_environment(environment),
          m_n(SizeToInt(environment.CircuitList.size())), m_factor(factor),
          m_ignoreLocks(ignoreCurrentLocks), m_t4Images(t4Images)
    {
        for (std::int32_t i = 0; i < m_n; ++i) {
            m_offset[i] = m_unknowns;
            m_unknowns += RiseUnknowns(Circuit(i));
        }
        auto size = [](std::vector<double> &v, std::size_t n) {
            if (v.size() < n) {
                v.resize(n);
            }
        };
        const auto N = static_cast<std::size_t>(m_unknowns);
        size(m_storage.RiseSystem, N * N);
        size(m_storage.Rise, N);
        size(m_storage.Residual, N);
        size(m_storage.Step, N);
        size(m_storage.AcceptedRise, N);
    }

    // Runs the passes from m = 0 on; m ends at the number of passes made. The result code, and
    // in `converged` whether the residual met the tolerance.
    std::int32_t Run(std::int32_t &m, bool &converged)
    {
        std::vector<double> &r = m_storage.Rise;
        std::vector<double> &f = m_storage.Residual;
        std::vector<double> &step = m_storage.Step;
        std::vector<double> &accepted = m_storage.AcceptedRise;
        std::int32_t result = RekenOk;
        converged = false;
        // Start: the rises the heat of the circuits alone causes.
        if (!Rises(r, nullptr)) {
            return RekenNoValidResult;
        }
        if (m_n == 1) {
            // Those are the residual of the state the first rating left, at no rise: one circuit
            // starts one Newton step from there. (Where several circuits may end without current,
            // the start decides which state the passes reach; they keep the plain start.)
            std::fill(accepted.begin(), accepted.begin() + m_unknowns, 0.0);
            BuildSystem(accepted);
            std::copy(r.begin(), r.begin() + m_unknowns, step.begin());
            if (SolveDense(m_storage.RiseSystem, step, m_unknowns)) {
                std::copy(step.begin(), step.begin() + m_unknowns, r.begin());
            }
        }
        double acceptedNorm = std::numeric_limits<double>::infinity();
        double omega = 1.0;
        for (m = 0; m < MaxSolverSteps; ++m) {
            RecordHistory(m, r);
            result = Pass(r);
            if (result > 0) {
                ++m;
                return result;
            }
            if (!Rises(f, &r)) {
                ++m;
                return RekenNoValidResult;
            }
            const double norm = MaxAbs(f);
            RecordResidual(m, r, f);
            if (norm < SolverTolerance) {
                converged = true;
                ++m;
                return RekenOk;
            }
            if (norm >= acceptedNorm && omega > 1.0 / 64.0) {
                // The last step did not help: a shorter one from where it started.
                omega /= 2.0;
                for (std::int32_t u = 0; u < m_unknowns; ++u) {
                    r[u] = accepted[u] + omega * step[u];
                }
                continue;
            }
            acceptedNorm = norm;
            omega = 1.0;
            for (std::int32_t u = 0; u < m_unknowns; ++u) {
                accepted[u] = r[u];
                step[u] = f[u];
            }
            BuildSystem(r);
            if (!SolveDense(m_storage.RiseSystem, step, m_unknowns)) {
                for (std::int32_t u = 0; u < m_unknowns; ++u) {
                    step[u] = f[u] / 2.0;
                }
            }
            for (std::int32_t u = 0; u < m_unknowns; ++u) {
                r[u] = accepted[u] + step[u];
            }
        }
        return RekenOk;
    }

private:
    TCircuit &Circuit(std::int32_t i) const
    {
        return *m_environment.CircuitList[static_cast<std::size_t>(i)];
    }

    bool Rated(const TCircuit &c) const
    {
        return (!c.CurrentLock || m_ignoreLocks) && CondCount(c) > 0;
    }

    TCableVector RiseOf(std::int32_t i, const std::vector<double> &r) const
    {
        TCableVector rise;
        ResetVector(rise);
        const std::int32_t unknowns = RiseUnknowns(Circuit(i));
        for (std::int32_t j = 1; j <= unknowns; ++j) {
            rise[j] = r[static_cast<std::size_t>(m_offset[i] + j - 1)];
        }
        return rise;
    }

    // The rises the present heat of all circuits causes, into `out` (less `minus` when given).
    bool Rises(std::vector<double> &out, const std::vector<double> *minus)
    {
        TCableVector rise;
        for (std::int32_t i = 0; i < m_n; ++i) {
            MutualHeating(m_context, m_environment, Circuit(i), i, m_n, rise);
            if (!IsFinite(rise)) {
                return false;
            }
            const std::int32_t unknowns = RiseUnknowns(Circuit(i));
            for (std::int32_t j = 1; j <= unknowns; ++j) {
                const auto u = static_cast<std::size_t>(m_offset[i] + j - 1);
                out[u] = rise[j] - (minus != nullptr ? (*minus)[u] : 0.0);
            }
        }
        return true;
    }

    // Every circuit at the rises r: rated at the smallest current of its cables when it is free,
    // else at its own current. A free circuit of three cables rates the cable that governed its
    // last pass (the first time the one the passes started from) only, unless another cable then
    // ends more than SolverTolerance hotter than that one (its own rating would be smaller): then
    // the hottest cable, and all of them when that does not settle it.
    std::int32_t Pass(const std::vector<double> &r)
    {
        std::int32_t result = RekenOk;
        for (std::int32_t i = 0; i < m_n; ++i) {
            TCircuit &c = Circuit(i);
            c.Current_runtime = c.Stroom;
            CableCall call = CoupledCall(m_n, i, RiseOf(i, r), m_factor, m_t4Images);
            if (!Rated(c)) {
                if (const std::int32_t code =
                        SolveHeatSourceInPass(m_context, c, m_environment, call);
                    code > 0) {
                    result = code;
                }
                continue;
            }
            const std::int32_t cables = CablesOf(c);
            std::int32_t code = RekenOk;
            if (cables > 1 && m_environment.Lay == lBurriedNoDrying) {
                std::int32_t governing = c.CableToCalculate;
                if (governing < 1 || governing > cables) {
                    governing = cables;
                }
                code = RateAndSolve(c, call, governing, governing);
                for (std::int32_t tries = 1;
                     tries < cables && code == RekenOk && AnotherCableAboveLimit(c); ++tries) {
                    governing = HottestCable(c);
                    code = RateAndSolve(c, call, governing, governing);
                }
                if (code == RekenOk && AnotherCableAboveLimit(c)) {
                    code = RateAndSolve(c, call, 1, cables);
                }
            } else {
                code = RateAndSolve(c, call, 1, cables);
            }
            if (code > 0) {
                result = code;
            }
        }
        return result;
    }

    // Rates cables first to last of the circuit, takes the smallest current (the first cable
    // with it governs) and solves the temperatures of all its cables at it.
    std::int32_t RateAndSolve(TCircuit &c, CableCall &call, std::int32_t first, std::int32_t last)
    {
        double best = std::numeric_limits<double>::infinity();
        std::int32_t kBest = first;
        for (std::int32_t k = first; k <= last; ++k) {
            call.Cable = k;
            // Buried, the rating has no failure of its own.
            SolveCircuitCurrent(m_context, c, m_environment, call);
            if (c.Current_runtime < best) {
                best = c.Current_runtime;
                kBest = k;
            }
        }
        c.CableToCalculate = kBest;
        c.Current_runtime = best;
        return SolveAllCables(m_context, c, m_environment, call);
    }

    // Whether a cable other than the governing one (whose conductor the rating left at its limit)
    // ended more than SolverTolerance hotter than it.
    static bool AnotherCableAboveLimit(const TCircuit &c)
    {
        const double limit = c.ThetaCond[c.CableToCalculate] + SolverTolerance;
        for (std::int32_t k = 1; k <= CablesOf(c); ++k) {
            if (k != c.CableToCalculate && !(c.ThetaCond[k] <= limit)) {
                return true;
            }
        }
        return false;
    }

    // The cable with the hottest conductor (the first of equally hot ones).
    static std::int32_t HottestCable(const TCircuit &c)
    {
        std::int32_t hottest = 1;
        for (std::int32_t k = 2; k <= CablesOf(c); ++k) {
            if (c.ThetaCond[k] > c.ThetaCond[hottest]) {
                hottest = k;
            }
        }
        return hottest;
    }

    // I + K D at the state the last pass left.
    void BuildSystem(const std::vector<double> &r)
    {
        std::vector<double> &a = m_storage.RiseSystem;
        const auto N = static_cast<std::size_t>(m_unknowns);
        std::fill(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(N * N), 0.0);
        for (std::size_t u = 0; u < N; ++u) {
            a[u * N + u] = 1.0;
        }
        const double K = TargetRho(m_environment) / (2.0 * Pi);
        const SolverContext::Storage &s = m_storage;
        const bool cached = s.ImageSlots >= m_n;
        for (std::int32_t src = 0; src < m_n; ++src) {
            const TCircuit &source = Circuit(src);
            const HeatResponse response =
                Rated(source) ? RatedResponse(source, m_environment, source.CableToCalculate,
                                              RiseOf(src, r)[source.CableToCalculate])
                              : SourceResponse(source, m_environment);
            if (!response.Any || response.Column > RiseUnknowns(source)) {
                continue;
            }
            const auto column = static_cast<std::size_t>(m_offset[src] + response.Column - 1);
            for (std::int32_t i = 0; i < m_n; ++i) {
                const TCircuit &target = Circuit(i);
                const ImagePair p =
                    cached ? s.Images[static_cast<std::size_t>(i * MaxSolverCircuits + src)]
                           : ComputeImagePair(target, source, i == src);
                const std::int32_t unknowns = RiseUnknowns(target);
                for (int j = 1; j <= unknowns; ++j) {
                    double coefficient = 0.0;
                    for (int m = 1; m <= 3; ++m) {
                        coefficient += PairCoefficient(p, j, m) * response.Slope[m - 1];
                    }
                    const auto row = static_cast<std::size_t>(m_offset[i] + j - 1);
                    a[row * N + column] += K * coefficient;
                }
            }
        }
    }

    void RecordHistory(std::int32_t m, const std::vector<double> &r)
    {
        for (std::int32_t i = 0; i < m_n; ++i) {
            const TCableVector rise = RiseOf(i, r);
            for (int j = 1; j <= 3; ++j) {
                m_storage.History[i][m][j] = rise[j];
            }
        }
    }

    // The rises the pass produced stand as pass m + 1, so that the circuits whose rises did not
    // settle can be named.
    void RecordResidual(std::int32_t m, const std::vector<double> &r, const std::vector<double> &f)
    {
        for (std::int32_t i = 0; i < m_n; ++i) {
            const std::int32_t unknowns = RiseUnknowns(Circuit(i));
            for (int j = 1; j <= 3; ++j) {
                const auto u = static_cast<std::size_t>(m_offset[i] + j - 1);
                m_storage.History[i][m + 1][j] =
                    j <= unknowns ? r[u] + f[u] : m_storage.History[i][m][j];
            }
        }
    }

    double MaxAbs(const std::vector<double> &v) const
    {
        double most = 0.0;
        for (std::int32_t u = 0; u < m_unknowns; ++u) {
            most = std::max(most, std::abs(v[static_cast<std::size_t>(u)]));
        }
        return most;
    }

    SolverContext &m_context;
    SolverContext::Storage &m_storage;
    TOmgeving &m_environment;
    std::int32_t m_n;
    double m_factor;
    bool m_ignoreLocks;
    bool m_t4Images;
    std::int32_t m_unknowns = 0;
    std::int32_t m_offset[MaxSolverCircuits] = {};
};

} // namespace

std::int32_t SolveCircuits(SolverContext &context, TOmgeving &environment, bool temperatures,
                           double factor, bool ignoreCurrentLocks, bool t4Images)
{
    SolverContext::Storage &s = context.Work();
    const std::int32_t n = SizeToInt(environment.CircuitList.size());
    if (n > MaxSolverCircuits) {
        ShowCalcMessage(
            context,
            VERTAAL_NOOP("reken", "Te veel circuits voor één berekening (ten hoogste 61)."));
        return RekenRefused;
    }
    const auto circuitAt = [&](std::int32_t i) -> TCircuit & {
        return *environment.CircuitList[static_cast<std::size_t>(i)];
    };
    ImageTermsScope images(context, environment);
    const CableValuesScope cableValues(context);
    TIterationHistory &h = s.History;
    for (std::int32_t i = 0; i < n; ++i) {
        for (TCableVector &step : h[i]) {
            step.fill(0.0);
        }
    }
    std::int32_t result = RekenOk;
    std::int32_t m = 0;
    TCableVector rise;
    TCableVector noRise;
    // Whether the passes so far met their tolerance; names of the circuits that did not.
    bool converged = true;
    // Whether the temperatures already belong to the currents found.
    bool settled = false;
    std::vector<std::string> unsettled;
    const auto notConverged = [&](std::vector<std::string> names) {
        converged = false;
        unsettled = std::move(names);
    };

    if (!environment.GelijkbelasteCircuits) {
        for (std::int32_t i = 0; i < n; ++i) {
            TCircuit &c = circuitAt(i);
            const std::int32_t cables = CablesOf(c);
            CableCall call = CoupledCall(1, i, noRise, factor, t4Images);
            // The heat of a rating (that of every cable of the circuit at its current) starts the
            // passes: one cable is rated, the others are in the passes.
            call.Cable = cables;
            if (const std::int32_t r = SolveCircuitCurrent(context, c, environment, call); r > 0) {
                result = r;
            }
            for (std::int32_t j = 1; j <= cables; ++j) {
                h[i][0][j] = 0.1;
            }
            c.CableToCalculate = 1;
        }
        if (result == RekenOk && !temperatures && context.SolveRiseSystem) {
            RiseSystemPasses passes(context, environment, factor, ignoreCurrentLocks, t4Images);
            bool met = false;
            result = passes.Run(m, met);
            if (result == RekenOk && !met) {
                notConverged(UnsettledCircuits(environment, n, m, h));
            }
            // The pass that met the tolerance left every circuit at rises within it of those its
            // heat causes: no closing pass is needed.
            settled = result == RekenOk && met;
        } else if (result == RekenOk) {
            while (true) {
                for (std::int32_t i = 0; i < n; ++i) {
                    TCircuit &c = circuitAt(i);
                    const std::int32_t cables = CablesOf(c);
                    c.Current_runtime = c.Stroom;
                    if (!RecordMutualRise(context, environment, c, i, n, m, h, rise)) {
                        result = RekenNoValidResult;
                        break;
                    }
                    CableCall call = CoupledCall(n, i, rise, factor, t4Images);
                    if (!temperatures && (!c.CurrentLock || ignoreCurrentLocks) &&
                        CondCount(c) > 0) {
                        for (std::int32_t j = 1; j <= cables; ++j) {
                            h[i][m + 1][j] = (h[i][m + 1][j] + h[i][m][j]) / 2.0;
                            rise[j] = h[i][m + 1][j];
                        }
                        call.ExtraRise = rise;
                        call.Cable = c.CableToCalculate;
                        SolveCircuitCurrent(context, c, environment, call);
                        const std::int32_t r = SolveAllCables(context, c, environment, call);
                        if (r > 0) {
                            result = r;
                        }
                        ChooseGoverningCable(c, environment);
                    } else {
                        const std::int32_t r = SolveHeatSourceInPass(context, c, environment, call);
                        if (r > 0) {
                            result = r;
                        }
                    }
                }
                ++m;
                if (result > 0 || CircuitsConverged(n, m, h)) {
                    break;
                }
                if (m == MaxSolverSteps) {
                    notConverged(UnsettledCircuits(environment, n, m, h));
                    break;
                }
            }
        }
    } else {
        double F = 1.0;
        CommonCurrentBracket bracket;
        for (std::int32_t search = 1;; ++search) {
            m = 0;
            bool innerConverged = true;
            while (true) {
                for (std::int32_t i = 0; i < n; ++i) {
                    TCircuit &c = circuitAt(i);
                    const bool cableCircuit = CondCount(c) > 0;
                    c.Current_runtime = temperatures || !cableCircuit ? c.Stroom : F;
                    if (!RecordMutualRise(context, environment, c, i, n, m, h, rise)) {
                        result = RekenNoValidResult;
                        break;
                    }
                    CableCall call = CoupledCall(n, i, rise, factor, t4Images);
                    const std::int32_t r =
                        cableCircuit ? SolveAllCables(context, c, environment, call)
                                     : SolveHeatSourceInPass(context, c, environment, call);
                    if (r > 0) {
                        result = r;
                    }
                    SetCircuitMaxTemperatures(c);
                }
                ++m;
                if (result > 0 || CircuitsConverged(n, m, h)) {
                    break;
                }
                if (m == MaxSolverSteps) {
                    innerConverged = false;
                    break;
                }
            }
            // A trial current of the search may leave its passes unsettled (far above the
            // permissible current the heat keeps raising the temperatures); its last pass still
            // shows which way to go. The state the search ends with must have settled.
            const auto endSearch = [&] {
                if (!innerConverged) {
                    notConverged(UnsettledCircuits(environment, n, m, h));
                }
            };
            if (result > 0 || temperatures) {
                endSearch();
                break;
            }
            double worst = -1.0;
            bool anyCable = false;
            for (std::int32_t i = 0; i < n; ++i) {
                const TCircuit &c = circuitAt(i);
                if (CondCount(c) <= 0) {
                    continue; // heat sources and measuring points have no limit
                }
                anyCable = true;
                worst = std::max(worst, c.ThetaCond[0] - static_cast<double>(c.ThetaCondMax));
                if (environment.Lay != lBurriedNoDrying) {
                    const double surface = c.Buis.CableInDuct ? c.ThetaDuct[0] : c.ThetaServ[0];
                    worst = std::max(worst, surface - environment.ThetaX_Voorkomen);
                }
            }
            if (!anyCable || std::abs(worst) < SolverTolerance) {
                endSearch();
                break;
            }
            if (worst > 0.0 && F <= 0.0) {
                endSearch();
                if (converged) {
                    ShowCalcMessage(
                        context,
                        VERTAAL_NOOP("reken", "Geen toelaatbare stroom: ook zonder belasting wordt "
                                              "een temperatuurgrens overschreden."));
                }
                break;
            }
            const double before = F;
            F = bracket.Next(F, worst);
            if (F == before || search == MaxSolverSteps) {
                // The common current no longer moves (or the search ran out of steps) while the
                // worst margin is still off zero.
                std::vector<std::string> names;
                for (std::int32_t i = 0; i < n; ++i) {
                    if (CondCount(circuitAt(i)) > 0) {
                        names.push_back(CircuitNameForMessage(circuitAt(i)));
                    }
                }
                notConverged(std::move(names));
                break;
            }
        }
    }

    if (settled) {
        for (std::int32_t i = 0; i < n; ++i) {
            SetCircuitMaxTemperatures(circuitAt(i));
        }
    } else if (m < MaxSolverSteps && result == RekenOk && converged) {
        // The passes compare their rises with those the last pass left: where the heat has not
        // changed since, the first pass shows them settled.
        while (true) {
            for (std::int32_t i = 0; i < n; ++i) {
                TCircuit &c = circuitAt(i);
                if (!RecordMutualRise(context, environment, c, i, n, m, h, rise)) {
                    result = RekenNoValidResult;
                    break;
                }
                if (CondCount(c) > 0) {
                    CableCall call = CoupledCall(n, i, rise, factor, t4Images);
                    const std::int32_t r = SolveAllCables(context, c, environment, call);
                    if (r > 0) {
                        result = r;
                    }
                }
                SetCircuitMaxTemperatures(c);
            }
            ++m;
            if (result > 0 || CircuitsConverged(n, m, h)) {
                break;
            }
            if (m == MaxSolverSteps) {
                notConverged(UnsettledCircuits(environment, n, m, h));
                break;
            }
        }
    } else if (m >= MaxSolverSteps && result == RekenOk && converged) {
        // No pass is left to bring the temperatures to the currents found.
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < n; ++i) {
            names.push_back(CircuitNameForMessage(circuitAt(i)));
        }
        notConverged(std::move(names));
    }
    if (result == RekenOk && !converged) {
        ShowNoValidResult(context, unsettled, VERTAAL_NOOP("reken", "niet geconvergeerd"));
        result = RekenNoValidResult;
    } else if (result == RekenNoValidResult) {
        // The heat of some circuit gave no finite rise: those whose numbers are not finite are
        // named, else every circuit (the rise is not finite for all of them).
        if (RequireFiniteResults(context, environment.CircuitList) == RekenOk) {
            std::vector<std::string> names;
            for (std::int32_t i = 0; i < n; ++i) {
                names.push_back(CircuitNameForMessage(circuitAt(i)));
            }
            ShowNoValidResult(context, names,
                              VERTAAL_NOOP("reken", "de berekening gaf geen eindige waarden"));
        }
    }
    return result;
}

std::int32_t ProbeTemperature(SolverContext &context, TOmgeving &environment, std::int32_t offset)
{
    (void)context;
    const std::int32_t n = SizeToInt(environment.CircuitList.size());
    const std::int32_t p = CheckedSub(n, offset);
    TCircuit *probe = environment.CircuitList.at(static_cast<std::size_t>(p));
    // One sum over the fixed heat of the listed circuits, term by term as MutualHeating adds
    // them, without the slots of the coupled solve: the probes may come on top of its limit.
    const double K = TargetRho(environment) / (2.0 * Pi);
    TCableVector rise;
    for (std::int32_t sl = 0; sl < n; ++sl) {
        const TCircuit *source = environment.CircuitList[static_cast<std::size_t>(sl)];
        if (source == nullptr) {
            continue;
        }
        double element[3];
        SlotRise(ComputeImagePair(*probe, *source, sl == p), K, *source, element);
        for (int j = 1; j <= 3; ++j) {
            rise[j] += element[j - 1];
        }
    }
    // A rise that is not finite is stored as it came, for the caller to see.
    const double thetaA = environment.ThetaAmb_Ondergronds + rise[1];
    probe->ThetaCond[1] = LayerTemperatures(false, false, false, thetaA, 0.0, 0.0, 0.0, 0.0, 0.0,
                                            0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1)
                              .Cond;
    return IsFinite(rise) ? RekenOk : RekenFailed;
}

// ---------------------------------------------------------------------------------------------
// The environment

std::int32_t CalculateEnvironment(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                                  bool temperatures, double factor, bool keepResults,
                                  bool ignoreCurrentLocks, bool t4Images, std::int32_t probeOffset)
{
    const std::int32_t limit = MaxSolverCircuits + (keepResults ? MaxProbeCircuits : 0);
    if (environment.CircuitList.size() > static_cast<std::size_t>(limit)) {
        ShowCalcMessage(
            context,
            VERTAAL_NOOP("reken", "Te veel circuits voor één berekening (ten hoogste 61)."));
        return RekenRefused;
    }
    std::int32_t result = RekenOk;
    if (!keepResults) {
        for (TCircuit *c : environment.CircuitList) {
            if (c != nullptr) {
                ResetCircuitResults(*c);
            }
        }
    }
    // The values and the geometry are checked before anything is computed, and the results
    // after: a result holds finite numbers only.
    const auto checked = [&](const std::vector<TCircuit *> &circuits, auto solve) {
        if (const std::int32_t refused = CheckCalculationInput(context, environment, circuits);
            refused != RekenOk) {
            return refused;
        }
        const std::int32_t code = solve();
        return code == RekenOk ? RequireFiniteResults(context, circuits) : code;
    };
    switch (environment.Lay) {
    case lBurriedNoDrying:
    case lBurriedAvoidDrying:
        if (keepResults) {
            result = ProbeTemperature(context, environment, probeOffset);
        } else {
            result = checked(environment.CircuitList, [&] {
                return SolveCircuits(context, environment, temperatures, factor, ignoreCurrentLocks,
                                     t4Images);
            });
        }
        break;
    case lBurriedPartialDrying:
        if (environment.CircuitList.size() == 1) {
            // The external thermal resistance of a lone circuit with partial drying already holds
            // the heat of its own cables; the coupled solve would add it a second time. The lone
            // circuit is solved as the location-level commands solve it, at its set current
            // unless its maximum current is wanted; both end with the drying check (and check
            // their input and results themselves).
            TCircuit &lone = *environment.CircuitList.front();
            if (!temperatures && (!lone.CurrentLock || ignoreCurrentLocks)) {
                result = MaxCurrentOneCircuit(context, lone, environment, t4Images, factor);
            } else {
                lone.Current_runtime = lone.Stroom;
                result = TemperaturesOneCircuit(context, lone, environment, t4Images, factor);
            }
        } else {
            ShowCalcMessage(
                context,
                VERTAAL_NOOP("reken",
                             "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit."));
            result = RekenRefused;
        }
        break;
    case lSolar:
        ShowCalcMessage(context, VERTAAL_NOOP("reken", "Zoninstraling niet mogelijk."));
        result = RekenRefused;
        break;
    case lNoSolar:
        if (circuit.CableConfig == cThreeCore || circuit.CableConfig == cSingleTrefoil) {
            result = checked({&circuit}, [&] {
                return GroupInAirSolve(context, circuit, environment, temperatures, t4Images,
                                       factor);
            });
        } else {
            ShowCalcMessage(
                context, VERTAAL_NOOP("reken", "Alleen drie-aderig of driehoek mogelijk bij geen "
                                               "zoninstraling."));
            result = RekenRefused;
        }
        break;
    case lNone:
        break;
    }
    return result;
}

} // namespace kelvo
