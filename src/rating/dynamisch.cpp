#include "rating/dynamisch.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/check.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "rating/berekenen.h"
#include "rating/iec1_1.h"
#include "rating/iec2_1.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>

namespace kelvo {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double EulerGamma = 0.5772156649015328;
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The area of a circle of diameter d.
double Area(double d)
{
    return Pi / 4.0 * d * d;
}

// Records the outcome of a guarded solver run.
void Note(DynamischContext &context, BerekenUitkomst outcome)
{
    ++context.SolverRuns;
    if (outcome != BerekenUitkomst::Opgelost) {
        context.Gaaf = false;
    }
}

// A value for a result: itself when finite, else 0 and the result is not sound.
double Finite(DynamischContext &context, double value)
{
    if (std::isfinite(value)) {
        return value;
    }
    context.Gaaf = false;
    return 0.0;
}

void SetStromen(TOmgeving &omgeving, double stroom)
{
    for (TCircuit *c : omgeving.CircuitList) {
        if (c != nullptr) {
            c->Stroom = stroom;
        }
    }
}

// Keeps the Stroom of every listed circuit and the environment's GelijkbelasteCircuits while it
// lives and puts them back when it goes, also when the calculation raised.
class StromenBewaard {
public:
    StromenBewaard(TOmgeving &omgeving, std::vector<double> &store)
        : m_omgeving(omgeving), m_store(store), m_list(omgeving.CircuitList),
          m_gelijk(omgeving.GelijkbelasteCircuits)
    {
        m_store.clear();
        for (const TCircuit *c : m_list) {
            m_store.push_back(c != nullptr ? c->Stroom : 0.0);
        }
    }
    ~StromenBewaard()
    {
        for (std::size_t i = 0; i < m_list.size() && i < m_store.size(); ++i) {
            if (m_list[i] != nullptr) {
                m_list[i]->Stroom = m_store[i];
            }
        }
        m_omgeving.GelijkbelasteCircuits = m_gelijk;
    }
    StromenBewaard(const StromenBewaard &) = delete;
    StromenBewaard &operator=(const StromenBewaard &) = delete;

private:
    TOmgeving &m_omgeving;
    std::vector<double> &m_store;
    std::vector<TCircuit *> m_list;
    bool m_gelijk;
};

// A cable circuit of the environment's list, with its results records: the only kind of
// circuit the transient model studies.
bool Studeerbaar(const TOmgeving &omgeving, const TCircuit &circuit)
{
    return circuit.Kabeltype && circuit.Kabeltype->n_cond > 0 && IsKabelCircuit(circuit) &&
           std::find(omgeving.CircuitList.begin(), omgeving.CircuitList.end(), &circuit) !=
               omgeving.CircuitList.end();
}

// The environment's values as the transient formulas take them: besides what the steady-state
// calculation checks, a thermal diffusivity above 0 (at 0 the ground would never warm up and every
// series would come out finite and wrong). Otherwise the reason is shown as the calculation's
// checks show theirs and nothing is calculated.
bool OmgevingBruikbaar(SolverContext &solver, const TOmgeving &omgeving)
{
    std::string phrases;
    if (CheckOmgevingWaarden(omgeving, phrases)) {
        return true;
    }
    while (!phrases.empty() && (phrases.back() == ' ' || phrases.back() == ';')) {
        phrases.pop_back();
    }
    ShowNoValidResult(solver, {DescribeOmgeving(&omgeving)}, phrases, true);
    return false;
}

bool HasRecords(const TCircuit &circuit)
{
    return circuit.Results && circuit.IEC287_Values;
}

bool IsThreeCore(const TCircuit &circuit)
{
    return circuit.CableConfig == cThreeCore;
}

bool AllInOneDuct(const TCircuit &circuit)
{
    return circuit.Buis.CableInDuct && circuit.Buis.CablesInOneDuct;
}

// The surface temperature: the duct (or the pipe of a pipe-type cable), else the serving.
double Oppervlaktetemperatuur(const TCircuit &circuit, bool inDuct)
{
    return inDuct ? circuit.ThetaDuct[0] : circuit.ThetaServ[0];
}

double ConductorLosses(const TCircuit &circuit, std::int32_t k)
{
    const double w = circuit.IEC287_Values->Wcond[k];
    return IsThreeCore(circuit) ? 3.0 * w : w;
}

// Shows the box of an unexpected exception and marks the result as not sound.
void ReportException(SolverContext &solver, DynamischContext &context)
{
    context.Gaaf = false;
    try {
        solver.ShowMessage(CalcErrorText);
    } catch (...) {
    }
}

// Runs one study of the circuit: nothing when the transient model cannot study it, the
// environment's reason when its values are unusable, the box of an unexpected exception; the
// result is whether everything calculated was sound.
// The currents are those whose steady states the study starts from.
template <typename Body>
bool Bestudeer(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
               const TCircuit &Circuit, const std::vector<double> &stromen, Body body)
{
    if (!Studeerbaar(Omgeving, Circuit)) {
        return false;
    }
    // The study runs the solver several times: it says each thing once.
    MessageRun run(solver);
    try {
        if (!OmgevingBruikbaar(solver, Omgeving)) {
            context.Gaaf = false;
            return false;
        }
        if (!TransientVormBekend(solver, context, Omgeving, stromen)) {
            context.Gaaf = false;
            return false;
        }
        body();
    } catch (...) {
        ReportException(solver, context);
    }
    return context.Gaaf;
}

// The ground data of the responses for the studied circuit.
TGrondGegevens GrondVan(const TOmgeving &omgeving, const TransientGegevens &G, double Df, double N,
                        double F)
{
    TGrondGegevens g;
    g.De = G.De;
    g.L = G.L;
    g.delta = omgeving.Warmtediffusiviteit;
    g.Df = Df;
    g.N = N;
    g.F = F;
    return g;
}

double GrondRespons(std::int32_t type, double t, const TGrondGegevens &g)
{
    return type <= 2 ? GrondResponsEnkel(t, g.De, g.L, g.delta)
                     : GrondResponsGroep(t, g.De, g.L, g.delta, g.Df, g.N, g.F);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Exponential integral

std::int32_t ExponentieleIntegraalTermen(double x)
{
    if (x == 0.0 || std::isnan(x)) {
        return 0;
    }
    if (x <= 1.0) {
        double sum = 1.0;
        double term = 1.0;
        for (std::int32_t i = 1; i <= 25; ++i) {
            term = -term * i * x / ((i + 1.0) * (i + 1.0));
            sum += term;
            if (std::abs(term) <= 1e-15 * std::abs(sum)) {
                return i;
            }
        }
        return 25;
    }
    return Round(std::min(80.0 / x, 1e6)) + 20;
}

double ExponentieleIntegraal(double x)
{
    if (x == 0.0) {
        return 1e300;
    }
    if (std::isnan(x)) {
        return Nan;
    }
    if (x <= 1.0) {
        double sum = 1.0;
        double term = 1.0;
        for (std::int32_t i = 1; i <= 25; ++i) {
            term = -term * i * x / ((i + 1.0) * (i + 1.0));
            sum += term;
            if (std::abs(term) <= 1e-15 * std::abs(sum)) {
                break;
            }
        }
        return -EulerGamma - std::log(x) + x * sum;
    }
    const std::int32_t n = ExponentieleIntegraalTermen(x);
    double b = 0.0;
    for (std::int32_t d = n; d >= 1; --d) {
        b = d / (d / (x + b) + 1.0);
    }
    return std::exp(-x) / (x + b);
}

// ---------------------------------------------------------------------------------------------
// Materials and heat capacities

double VolumetricHeat(TCondMat material)
{
    return material == cmCu ? 3450000.0 : 2500000.0;
}

double VolumetricHeat(TInsMat material)
{
    switch (material) {
    case imPVC:
        return 1700000.0;
    case imPE:
    case imXLPEFilled:
    case imXLPEUnfilled:
    case imPPL:
    case imHTPE:
        return 2400000.0;
    case imNone:
        return 0.0;
    default:
        return 2000000.0;
    }
}

double VolumetricHeat(TSAMat material)
{
    switch (material) {
    case samLead:
        return 1450000.0;
    case samSteel:
    case samStainlessSteel:
        return 3800000.0;
    case samBronze:
        return 3400000.0;
    case samAluminium:
        return 2500000.0;
    case samCopper:
        return 3450000.0;
    case samNone:
        return 0.0;
    }
    return 0.0;
}

double VolumetricHeat(TProtMat material)
{
    switch (material) {
    case pcPVC:
        return 1700000.0;
    case pcPE:
        return 2400000.0;
    case pcLead:
        return 1450000.0;
    case pcRubber:
    case pcBitumenJute:
        return 2000000.0;
    }
    return 0.0;
}

double VolumetricHeat(TDuctMat material)
{
    switch (material) {
    case dmAsbestos:
    case dmFibre:
        return 2000000.0;
    case dmPE:
        return 2400000.0;
    case dmNone:
        return 0.0;
    default:
        return 1700000.0; // PVC and every filled duct
    }
}

double GeleiderDiameter(const TKabeltype &cable)
{
    if (cable.n_cond == 3 && cable.CondConfig == ccOval) {
        return std::sqrt(cable.d_cond_mi * cable.d_cond_ma) / 1000.0;
    }
    if (cable.n_cond == 3 && cable.CondConfig == ccSector) {
        return std::sqrt(cable.A_cond / (Pi / 4.0)) / 1000.0;
    }
    return cable.d_cond / 1000.0;
}

double FictieveGeleiderDiameter(const TKabeltype &cable, double T1)
{
    const double rhoI = InsulationThermalResistivity(cable.InsMat, cable.Unom);
    return cable.D_she_ext / 1000.0 * std::exp(-2.0 * Pi * T1 / (3.0 * rhoI));
}

double OliekanaalDiameter(const TKabeltype &cable)
{
    if (cable.d_int_cond > 0.0 || cable.OilDuct == odNone) {
        return cable.d_int_cond;
    }
    const double square = cable.d_cond * cable.d_cond - 4.0 * cable.A_cond / Pi;
    return square > 0.0 ? std::sqrt(square) : 0.0;
}

double VanWormer(double Di, double dc, double Unom)
{
    const double r = Di / dc;
    const double lnr = std::log(r);
    if (Unom > 275000.0) {
        return (r * r * lnr - lnr * lnr - (r * r - 1.0) / 2.0) / ((r * r - 1.0) * lnr * lnr);
    }
    return 1.0 / (2.0 * lnr) - 1.0 / (r * r - 1.0);
}

KabelWarmtecapaciteiten Warmtecapaciteiten(const TKabeltype &cable, double dc)
{
    KabelWarmtecapaciteiten q;
    const bool threeCore = cable.n_cond == 3;
    const double condArea = threeCore ? Area(dc) : Pi / 4.0 * cable.d_cond * cable.d_cond / 1e6;
    const double dInt = OliekanaalDiameter(cable) / 1000.0;
    q.Qoil = Area(dInt) * OilVolumetricHeat;
    q.Qc = threeCore ? Area(dc) * VolumetricHeat(cable.CondMat)
                     : q.Qoil + (condArea - Area(dInt)) * VolumetricHeat(cable.CondMat);
    const double underSheath = Area((cable.D_she_ext - 2.0 * cable.t_she) / 1000.0);
    q.Qi = (underSheath - condArea) * VolumetricHeat(cable.InsMat);
    q.Qs = (Area(cable.D_she_ext / 1000.0) - underSheath) * VolumetricHeat(cable.SheMat);
    q.Qa = ArmourArea(cable) / 1e6 * VolumetricHeat(cable.ArmMat);
    q.Qpipe = (Area(cable.D_pipe_ext / 1000.0) - Area(cable.D_pipe_int / 1000.0)) *
              PipeSteelVolumetricHeat;
    double inner = cable.D_she_ext;
    if (threeCore) {
        if (cable.SheConfig == scPipeType) {
            inner = cable.D_pipe_ext;
        } else if (cable.ArmConfig == acCommon) {
            inner = cable.D_arm_ext != 0.0 ? cable.D_arm_ext : cable.D_arm_int + 2.0 * cable.d_wire;
        } else if (cable.SheConfig == scCommon) {
            inner = cable.D_she_ext;
        } else {
            inner = cable.Doga;
        }
    }
    q.Qj = (Area(cable.D_ext / 1000.0) - Area(inner / 1000.0)) * VolumetricHeat(cable.ServMat);
    return q;
}

// ---------------------------------------------------------------------------------------------
// The cable network

TKabelNetwerk KabelNetwerk(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                           TCircuit &Circuit, double I, double Wc, double Ws, double Wa, double p,
                           double De, double Dsheath, double Di, double dc)
{
    (void)Di;
    TKabelNetwerk n;
    if (!Circuit.Kabeltype || !Circuit.Results) {
        context.Gaaf = false;
        return n;
    }
    const TKabeltype &cable = *Circuit.Kabeltype;
    // Copies: a temperature run below gives the circuit new result records.
    const TResults r = *Circuit.Results;
    const KabelWarmtecapaciteiten q = Warmtecapaciteiten(cable, dc);
    const double T1 = cable.n_cond == 3 ? r.T1 / 3.0 : r.T1;
    const double T2 = cable.SheConfig == scPipeType ? 3.0 * r.T2 : r.T2;
    const double T3 = r.T3;
    const double nu1 = (Wc + Ws) / Wc;
    const double lambda = Wc > 0.0 ? nu1 : 1000000.0;
    const double nu2 = (Wc + Ws + Wa) / Wc;
    const double ratio = De / Dsheath;
    const double pAccent = 1.0 / (2.0 * std::log(ratio)) - 1.0 / (ratio * ratio - 1.0);

    n.T_A = T1;
    n.Q_A = q.Qc + p * q.Qi;
    if (cable.SheConfig == scPipeType) {
        // The medium of the pipe space lies between the pipe and the cores' armour, or their
        // sheaths where they have none (the armour's temperature is then only a mark).
        const double inside = cable.ArmMat == samNone ? Circuit.ThetaShe[0] : Circuit.ThetaArm[0];
        const double Tp = 3.0 * PipeSpaceThermalResistance(cable, Circuit.ThetaDuct[0], inside, 0.0,
                                                           Circuit.Buis);
        const double kept = Circuit.Stroom;
        Circuit.Stroom = I;
        Note(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
        Circuit.Stroom = kept;
        const double lambda2 = Circuit.Results ? Circuit.Results->Lambda2 : Nan;
        if (cable.OilDuct != odNone) {
            n.T_B = (nu1 + lambda2) * (T3 + T2);
            n.Q_B = (1.0 - p) * q.Qi + q.Qoil / lambda;
        } else if (cable.ArmConfig == acNone) {
            // T2 of a pipe-type cable holds its pipe space (the solver adds it), heated by the
            // conductor and sheath losses as the rest of T2 is.
            n.T_B = lambda * T2 + (nu1 + lambda2) * T3;
            n.Q_B = (1.0 - p) * q.Qi + q.Qs / lambda + q.Qpipe / (2.0 * (nu1 + lambda2));
        } else {
            n.T_B = lambda * (T2 - Tp) + nu2 * Tp + (nu2 + lambda2) * T3;
            n.Q_B =
                (1.0 - p) * q.Qi + q.Qs / lambda + q.Qa / nu2 + q.Qpipe / (2.0 * (nu2 + lambda2));
        }
    } else if (Circuit.Buis.CableInDuct) {
        const double t4 = (r.T4_accent + r.T4_dubbelaccent) * (AllInOneDuct(Circuit) ? 3.0 : 1.0);
        n.T_B = lambda * (T3 + T2 + t4);
        const double Qduct =
            (Area(Circuit.Buis.DductExt / 1000.0) - Area(Circuit.Buis.DductInt / 1000.0)) *
            VolumetricHeat(Circuit.Buis.DuctMat);
        n.Q_B = (1.0 - p) * q.Qi + (q.Qs + q.Qj + Qduct / 2.0) / lambda;
    } else if (cable.SheConfig == scSL) {
        // The further capacity of an SL cable is its armour's (none without armour).
        n.T_B = nu2 * (T3 + T2);
        n.Q_B = (1.0 - p) * q.Qi + q.Qs / lambda + q.Qj / nu2 + q.Qa;
    } else {
        n.T_B = lambda * (T3 + T2);
        n.Q_B = (1.0 - p) * q.Qi + (q.Qs + pAccent * q.Qj) / lambda;
    }
    return n;
}

TTweeLus TweeLusNetwerk(double Q_A, double Q_B, double T_A, double T_B)
{
    TTweeLus l;
    const double M0 = (Q_A * (T_A + T_B) + Q_B * T_B) / 2.0;
    const double N0 = Q_A * T_A * Q_B * T_B;
    const double root = std::sqrt(M0 * M0 - N0);
    l.a = (M0 + root) / N0;
    l.b = (M0 - root) / N0;
    l.T_a = (1.0 / Q_A - l.b * (T_A + T_B)) / (l.a - l.b);
    l.T_b = T_A + T_B - l.T_a;
    return l;
}

// ---------------------------------------------------------------------------------------------
// Preparation and the loss step

std::int32_t BestudeerdeKabel(const TCircuit &Circuit)
{
    std::int32_t k = 1;
    if (Circuit.ThetaCond[2] > Circuit.ThetaCond[1]) {
        k = 2;
    }
    if (Circuit.ThetaCond[3] > Circuit.ThetaCond[2]) {
        k = 3;
    }
    return k;
}

std::int32_t AantalCircuits(const TOmgeving &Omgeving)
{
    return SizeToInt(Omgeving.CircuitList.size());
}

std::int32_t ConfiguratieType(const TCircuit &Circuit, std::int32_t n)
{
    if (Circuit.CableConfig == cThreeCore) {
        return n == 1 ? 1 : 4;
    }
    if ((Circuit.CableConfig == cSingleTrefoil || Circuit.CableConfig == cSingleFlat) &&
        Circuit.s == Circuit.D_ext_ast && n == 1) {
        return 2;
    }
    return 3;
}

bool TransientVoorbereiding(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                            TCircuit &Circuit, TransientGegevens &G)
{
    G = TransientGegevens{};
    const bool before = context.Gaaf;
    context.Gaaf = true;
    Note(context, BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0));
    if (!Circuit.Kabeltype || !HasRecords(Circuit)) {
        context.Gaaf = false;
        return false;
    }
    const TKabeltype &cable = *Circuit.Kabeltype;
    G.I_R = Circuit.Current_runtime;
    G.Rac_R = Circuit.Results->Rac;
    G.Theta_R = Circuit.ThetaCond[0];
    G.k = BestudeerdeKabel(Circuit);
    G.L = Circuit.Depth[G.k] / 1000.0;
    G.Wc = ConductorLosses(Circuit, G.k);
    const bool tripleSheath =
        IsThreeCore(Circuit) &&
        (cable.SheConfig == scSeparate || cable.SheConfig == scSL || cable.SheConfig == scPipeType);
    G.Ws = G.I_R * G.I_R * G.Rac_R * Circuit.Results->Lambda1[G.k] * (tripleSheath ? 3.0 : 1.0);
    G.Wa = Circuit.IEC287_Values->Warm[G.k];
    G.De = cable.D_ext / 1000.0;
    const double Dsheath = cable.D_she_ext / 1000.0;
    double dc = GeleiderDiameter(cable);
    const double Di = (2.0 * cable.t_1 + 1000.0 * dc) / 1000.0;
    if (IsThreeCore(Circuit)) {
        dc = FictieveGeleiderDiameter(cable, Circuit.Results->T1);
    }
    G.p = VanWormer(Di, dc, cable.Unom);
    G.Netwerk = KabelNetwerk(solver, context, Omgeving, Circuit, G.I_R, G.Wc, G.Ws, G.Wa, G.p, G.De,
                             Dsheath, Di, dc);
    G.TweeLus = TweeLusNetwerk(G.Netwerk.Q_A, G.Netwerk.Q_B, G.Netwerk.T_A, G.Netwerk.T_B);
    if (Circuit.Buis.CableInDuct) {
        G.De = Circuit.Buis.DductExt / 1000.0;
    }
    G.type = ConfiguratieType(Circuit, AantalCircuits(Omgeving));
    for (const double v :
         {G.I_R, G.Rac_R, G.Theta_R, G.L, G.De, G.p, G.Wc, G.Ws, G.Wa, G.Netwerk.T_A, G.Netwerk.T_B,
          G.Netwerk.Q_A, G.Netwerk.Q_B, G.TweeLus.a, G.TweeLus.b, G.TweeLus.T_a, G.TweeLus.T_b}) {
        Finite(context, v);
    }
    const bool sound = context.Gaaf;
    context.Gaaf = before && sound;
    return sound;
}

TAfstandsProducten AfstandsProducten(const TOmgeving &Omgeving, const TCircuit &Circuit)
{
    TAfstandsProducten ap;
    const auto multiply = [&ap](double x, double y, double xo, double yo) {
        ap.Pd *= std::sqrt((x - xo) * (x - xo) + (y - yo) * (y - yo));
        ap.Pi *= std::sqrt((x - xo) * (x - xo) + (y + yo) * (y + yo));
    };
    const bool singleCore = Circuit.Kabeltype && Circuit.Kabeltype->n_cond == 1;
    if (singleCore) {
        ap.k = BestudeerdeKabel(Circuit);
        const double x = Circuit.Xpos[ap.k] / 1000.0;
        const double y = Circuit.Depth[ap.k] / 1000.0;
        for (int j = 1; j <= 3; ++j) {
            if (j != ap.k) {
                multiply(x, y, Circuit.Xpos[j] / 1000.0, Circuit.Depth[j] / 1000.0);
            }
        }
        if (Omgeving.CircuitList.size() >= 2) {
            for (const TCircuit *other : Omgeving.CircuitList) {
                if (other == nullptr || other == &Circuit) {
                    continue;
                }
                for (int j = 1; j <= 3; ++j) {
                    multiply(x, y, other->Xpos[j] / 1000.0, other->Depth[j] / 1000.0);
                }
            }
        }
        return ap;
    }
    ap.k = 0;
    const double x = Circuit.Xpos[0] / 1000.0;
    const double y = Circuit.Depth[0] / 1000.0;
    for (const TCircuit *other : Omgeving.CircuitList) {
        if (other != nullptr && other != &Circuit) {
            multiply(x, y, other->Xpos[0] / 1000.0, other->Depth[0] / 1000.0);
        }
    }
    return ap;
}

// ---------------------------------------------------------------------------------------------
// Responses

double KabelBereikfactor(double t, const TTweeLus &lus, const TKabelNetwerk &netwerk)
{
    return (lus.T_a * (1.0 - std::exp(-lus.a * t)) + lus.T_b * (1.0 - std::exp(-lus.b * t))) /
           (netwerk.T_A + netwerk.T_B);
}

double GrondResponsEnkel(double t, double De, double L, double delta)
{
    return (ExponentieleIntegraal(De * De / (16.0 * delta * t)) -
            ExponentieleIntegraal(L * L / (delta * t))) /
           (2.0 * std::log(4.0 * L / De));
}

double GrondResponsGroep(double t, double De, double L, double delta, double Df, double N, double F)
{
    const double far = ExponentieleIntegraal(L * L / (delta * t));
    const double own = ExponentieleIntegraal(De * De / (16.0 * delta * t)) - far;
    const double others = (N - 1.0) * (ExponentieleIntegraal(Df * Df / (16.0 * delta * t)) - far);
    return (own + others) / (2.0 * std::log(4.0 * L * F / De));
}

double TotaleRespons(std::int32_t type, double k, double t, const TransientGegevens &G,
                     const TGrondGegevens &grond)
{
    if (t <= 0.0) {
        return 0.0;
    }
    const double alpha = KabelBereikfactor(t, G.TweeLus, G.Netwerk);
    return alpha * (1.0 - k + k * GrondRespons(type, t, grond));
}

double ExterneRespons(std::int32_t type, double k, double t, const TransientGegevens &G,
                      const TGrondGegevens &grond)
{
    if (t <= 0.0) {
        return 0.0;
    }
    return KabelBereikfactor(t, G.TweeLus, G.Netwerk) * k * GrondRespons(type, t, grond);
}

// ---------------------------------------------------------------------------------------------
// Step load and emergency current

namespace {

// The reciprocal temperature coefficient of the conductor's resistance.
double ConductorBeta(const TCircuit &circuit)
{
    return circuit.Kabeltype && circuit.Kabeltype->CondMat == cmCu ? 234.5 : 228.0;
}

bool IsStappendeKabel(const TCircuit &circuit)
{
    return circuit.Kabeltype && circuit.Kabeltype->n_cond > 0 && IsKabelCircuit(circuit);
}

// The losses of cable i of a circuit that follow its current (W/m) from its last solver run: the
// conductor's with the sheath's and the armour's; the dielectric loss stays.
double StroomVerliezen(const TCircuit &circuit, std::int32_t i)
{
    if (!HasRecords(circuit)) {
        return Nan;
    }
    const TIEC287Values &v = *circuit.IEC287_Values;
    return ConductorLosses(circuit, i) * (1.0 + circuit.Results->Lambda1[i] + v.lambda_2);
}

double BronVerliezen(const TCircuit &circuit, std::int32_t kabel)
{
    if (kabel > 0) {
        return StroomVerliezen(circuit, kabel);
    }
    double w = 0.0;
    for (std::int32_t i = 1; i <= 3; ++i) {
        w += StroomVerliezen(circuit, i);
    }
    return w;
}

void Meld(SolverContext &solver, DynamischContext &context, const std::string &text)
{
    context.Gaaf = false;
    solver.ShowMessage(text);
}

std::string Ampere(double I)
{
    return FloatToFixedStr(I, 1);
}

// The text with %1, %2, ... replaced by the values.
std::string MetArgumenten(std::string text, const std::vector<std::string> &values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

// The ground's rise of a line source with its image, for a unit of heat and of resistivity
// (times 4 pi): at t and when settled.
struct LijnBron {
    double Nu = 0.0;
    double Eind = 0.0;
};
LijnBron Lijn(double t, double delta, double d2, double dImage2)
{
    LijnBron l;
    if (!(dImage2 > d2) || !(d2 > 0.0)) {
        return l;
    }
    l.Nu = ExponentieleIntegraal(d2 / (4.0 * delta * t)) -
           ExponentieleIntegraal(dImage2 / (4.0 * delta * t));
    l.Eind = std::log(dImage2 / d2);
    return l;
}

// The same for a source at distance d (squared) from the studied cable, its image at dImage, and
// the resistivities around it: in a duct bank the bank's material near the cables and the soil's
// difference beyond the bank's equivalent radius, as the steady state has it. The bank's part
// starts no sooner than the source's own, so that the rise never falls where the soil conducts
// worse than the bank.
LijnBron GrondLijn(double t, const TOmgeving &omgeving, double d2, double dImage2)
{
    const double delta = omgeving.Warmtediffusiviteit;
    const RBuisbank &bank = omgeving.Buisbank;
    const double rhoSoil = omgeving.RhoGround;
    const double rhoNear = bank.Aanwezig ? bank.Rho : rhoSoil;
    const LijnBron near = Lijn(t, delta, d2, dImage2);
    LijnBron l{rhoNear * near.Nu, rhoNear * near.Eind};
    if (bank.Aanwezig) {
        const double rb = DuctBankEquivalentRadius(bank) / 1000.0;
        const LijnBron beyond = Lijn(t, delta, std::max(d2, rb * rb), dImage2);
        l.Nu += (rhoSoil - rhoNear) * beyond.Nu;
        l.Eind += (rhoSoil - rhoNear) * beyond.Eind;
    }
    return l;
}

// The squared distances from the studied cable to each source, the first its own line source
// (from its surface), and to their images.
struct BronAfstanden {
    std::vector<double> d2, dImage2;
};
BronAfstanden Afstanden(const TCircuit &circuit, const TransientGegevens &G,
                        const std::vector<TStapBron> &bronnen)
{
    BronAfstanden a;
    a.d2.push_back(G.De * G.De / 4.0);
    a.dImage2.push_back(4.0 * G.L * G.L);
    const double x = circuit.Xpos[G.k] / 1000.0;
    const double y = circuit.Depth[G.k] / 1000.0;
    for (const TStapBron &b : bronnen) {
        a.d2.push_back((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y));
        a.dImage2.push_back((x - b.x) * (x - b.x) + (y + b.y) * (y + b.y));
    }
    return a;
}

// A conductor this far above the ambient temperature has run away, as the solver has it.
bool LooptWeg(const TOmgeving &omgeving, double theta)
{
    return !(theta - omgeving.ThetaAmb_Ondergronds < RunawayRise);
}

// The steady states of one step-load or emergency-current calculation, each current calculated
// once. Where the solver finds a conductor running away, the steady states above the largest
// current it still solves are that one's grown with the square of the current.
class Toestanden {
public:
    Toestanden(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
               TCircuit &circuit)
        : m_solver(solver), m_context(context), m_omgeving(omgeving), m_circuit(circuit),
          m_beta(ConductorBeta(circuit)), m_samen(StappenSamen(omgeving))
    {
    }

    // Whether every cable circuit of the list steps with the studied one.
    bool Samen() const { return m_samen; }

    // The permissible current of the studied circuit: where the search for the largest current
    // with a steady state starts.
    void ZetRating(double I) { m_rating = I; }

    // The currents of the other cable circuits where they do not step: those of their ratings,
    // which the circuits carry now.
    void HoudEigenStromen()
    {
        m_eigen.clear();
        for (const TCircuit *c : m_omgeving.CircuitList) {
            if (c != nullptr && c != &m_circuit && IsStappendeKabel(*c)) {
                m_eigen.emplace_back(c, c->Current_runtime);
            }
        }
    }

    // The state without current comes first: the self-heating of every other is measured from it.
    const TStationair &Bij(double I)
    {
        if (const auto found = m_states.find(I); found != m_states.end()) {
            return found->second;
        }
        if (!(I < m_runawayFrom)) {
            return Store(Grown(I));
        }
        TStationair s = Solve(I);
        if (s.Weggelopen) {
            m_runawayFrom = std::min(m_runawayFrom, I);
            s = Grown(I);
        }
        return Store(s);
    }

    double Beta() const { return m_beta; }
    const TStationair &Nul() { return Bij(0.0); }

private:
    const TStationair &Store(const TStationair &s) { return m_states[s.I] = s; }

    // One temperature run. The solver's messages are kept meanwhile: a conductor that runs away
    // is a state without steady state, not a failure, and says nothing; whatever else went wrong
    // is shown afterwards. Probing, every failure is a state without steady state.
    TStationair Solve(double I, bool probe = false)
    {
        if (I != 0.0 && m_states.find(0.0) == m_states.end()) {
            Nul();
        }
        std::vector<std::string> texts;
        TStationair s = SolveQuietly(I, probe, texts);
        if (!s.Opgelost && !s.Weggelopen) {
            m_context.Gaaf = false;
        }
        if (!s.Weggelopen) {
            for (const std::string &text : texts) {
                m_solver.ShowMessage(text);
            }
        }
        return s;
    }

    TStationair SolveQuietly(double I, bool probe, std::vector<std::string> &texts)
    {
        QuietRun quiet(m_solver);
        TStationair s;
        s.I = I;
        for (TCircuit *c : m_omgeving.CircuitList) {
            if (c != nullptr && IsStappendeKabel(*c)) {
                c->Stroom = I;
                if (!m_samen && c != &m_circuit) {
                    for (const auto &[other, current] : m_eigen) {
                        if (other == c) {
                            c->Stroom = current;
                        }
                    }
                }
            }
        }
        m_omgeving.GelijkbelasteCircuits = false;
        const BerekenUitkomst uitkomst = BerekenTemperaturen(m_solver, m_omgeving, false, 1.0);
        ++m_context.SolverRuns;
        texts = quiet.Texts();
        if (uitkomst == BerekenUitkomst::NietOpgelost && RanAway()) {
            s.Weggelopen = true;
            return s;
        }
        if (uitkomst == BerekenUitkomst::Opgelost && RunsAway()) {
            // The solver's rule holds for every steady state, also those its coupled passes
            // settle on: a conductor 500 K above the ambient temperature has run away.
            s.Weggelopen = true;
            return s;
        }
        if (uitkomst != BerekenUitkomst::Opgelost || !HasRecords(m_circuit)) {
            s.Weggelopen = probe;
            return s;
        }
        const bool pipe = m_circuit.Kabeltype->SheConfig == scPipeType;
        s.Geleider = m_circuit.ThetaCond[0];
        s.Grond = Oppervlaktetemperatuur(m_circuit, m_circuit.Buis.CableInDuct || pipe);
        s.Oppervlak = Oppervlaktetemperatuur(m_circuit, pipe);
        const auto zero = m_states.find(0.0);
        const double theta0 =
            I == 0.0 || zero == m_states.end() ? s.Geleider : zero->second.Geleider;
        s.x = std::clamp((s.Geleider - theta0) / (m_beta + s.Geleider), 0.0, 1.0);
        s.Wk = AllInOneDuct(m_circuit) ? BronVerliezen(m_circuit, 0)
                                       : StroomVerliezen(m_circuit, BestudeerdeKabel(m_circuit));
        // The order of the sources is that of StapBronnen.
        const std::vector<TStapBron> bronnen =
            StapBronnen(m_omgeving, m_circuit, BestudeerdeKabel(m_circuit), m_samen);
        for (const TStapBron &b : bronnen) {
            s.Wi.push_back(b.Circuit ? BronVerliezen(*b.Circuit, b.Kabel) : 0.0);
        }
        s.Opgelost = true;
        for (const double v : {s.Geleider, s.Grond, s.Oppervlak, s.x, s.Wk}) {
            if (!std::isfinite(v)) {
                s.Opgelost = false;
            }
        }
        for (const double w : s.Wi) {
            if (!std::isfinite(w)) {
                s.Opgelost = false;
            }
        }
        s.Weggelopen = !s.Opgelost && probe;
        return s;
    }

    // A conductor that ran away in the last run: the solver names it, and marks the
    // temperatures of its cable with -1.
    bool RanAway() const
    {
        if (!m_solver.Work().RanAway.empty()) {
            return true;
        }
        for (const TCircuit *c : m_omgeving.CircuitList) {
            if (c == nullptr || !IsStappendeKabel(*c)) {
                continue;
            }
            for (std::int32_t k = 1; k <= 3; ++k) {
                if (c->ThetaCond[k] == -1.0 && c->ThetaShe[k] == -1.0 && c->ThetaServ[k] == -1.0) {
                    return true;
                }
            }
        }
        return false;
    }

    bool RunsAway() const
    {
        for (const TCircuit *c : m_omgeving.CircuitList) {
            if (c != nullptr && IsStappendeKabel(*c) && LooptWeg(m_omgeving, c->ThetaCond[0])) {
                return true;
            }
        }
        return false;
    }

    // The steady state of a current above the last one solved, grown from the largest current
    // the solver still solves. That one is searched for from the permissible current up, in the
    // same steps whatever was calculated before (doubling, then halving the interval to 1e-6 of
    // the current), so that every calculation of the circuit grows from the same state.
    TStationair Grown(double I)
    {
        TStationair s;
        s.I = I;
        if (!m_anchorFound) {
            double lo = m_rating;
            if (!(lo > 0.0) || !Probe(lo)) {
                m_context.Gaaf = false;
                return s;
            }
            double hi = 2.0 * lo;
            while (hi < 1e3 * lo && Probe(hi)) {
                lo = hi;
                hi *= 2.0;
            }
            while (hi - lo > 1e-6 * hi && m_context.Gaaf) {
                const double mid = (lo + hi) / 2.0;
                (Probe(mid) ? lo : hi) = mid;
            }
            m_runawayFrom = std::min(m_runawayFrom, hi);
            m_anchor = m_states.at(lo);
            m_anchorFound = true;
        }
        s = m_anchor;
        s.I = I;
        s.Opgelost = false;
        s.Weggelopen = true;
        s.x = m_anchor.x * (I / m_anchor.I) * (I / m_anchor.I);
        return s;
    }

    // Whether the solver finds a steady state at I, quietly: close to where the conductor runs
    // away the coupled passes may not settle either, and whatever does not give a steady state
    // there counts as none. The states found are kept.
    bool Probe(double I)
    {
        if (const auto found = m_states.find(I); found != m_states.end()) {
            return found->second.Opgelost;
        }
        const TStationair probe = Solve(I, true);
        if (probe.Opgelost) {
            Store(probe);
        }
        return probe.Opgelost;
    }

public:
    // The steady state whose rises a grown one has (for a solved one, itself).
    const TStationair &Anker(const TStationair &s) const { return s.Weggelopen ? m_anchor : s; }

private:
    SolverContext &m_solver;
    DynamischContext &m_context;
    TOmgeving &m_omgeving;
    TCircuit &m_circuit;
    double m_beta;
    bool m_samen;
    double m_rating = 0.0;
    std::vector<std::pair<const TCircuit *, double>> m_eigen;
    std::map<double, TStationair> m_states;
    double m_runawayFrom = std::numeric_limits<double>::infinity();
    bool m_anchorFound = false;
    TStationair m_anchor;
};

// What the step load and the emergency current share before they calculate: the preparation at
// the permissible current (whose currents the other circuits keep where they do not step), the
// steady state without current and at the current before (for an emergency current below the
// permissible current). False (with the reason shown) when one of them is not there.
bool StapVoorbereiding(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                       TCircuit &Circuit, Toestanden &toestanden, TransientGegevens &G,
                       double Ivoor, bool noodstroom)
{
    if (!TransientVoorbereiding(solver, context, Omgeving, Circuit, G)) {
        context.Gaaf = false;
        return false;
    }
    toestanden.HoudEigenStromen();
    toestanden.ZetRating(G.I_R);
    if (noodstroom && !(Ivoor < G.I_R)) {
        Meld(solver, context,
             WithArg(vertaal("Dynamisch", "Geen noodstroom: de voorbelasting is niet kleiner dan "
                                          "de maximale stroom van %1 A."),
                     Ampere(G.I_R)));
        return false;
    }
    const TStationair &s0 = toestanden.Nul();
    if (!s0.Opgelost) {
        context.Gaaf = false;
        return false;
    }
    const TStationair &s1 = toestanden.Bij(Ivoor);
    if (s1.Weggelopen) {
        Meld(solver, context,
             WithArg(vertaal("Dynamisch",
                             "Bij de voorbelasting van %1 A loopt de geleider weg: er is "
                             "geen stationaire toestand om van uit te gaan."),
                     Ampere(Ivoor)));
        return false;
    }
    return s1.Opgelost && context.Gaaf;
}

} // namespace

bool TransientVormBekend(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                         const std::vector<double> &stromen)
{
    if (!IsLayInAir(Omgeving.Lay)) {
        return true;
    }
    context.Gaaf = false;
    // What the steady state refuses for this installation, at its rating or at the currents the
    // study would start from, is refused with the steady state's own reason.
    const std::int64_t shown = solver.MessagesShown();
    BerekenUitkomst uitkomst = BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0);
    ++context.SolverRuns;
    {
        StromenBewaard bewaard(Omgeving, context.BewaardeStromen);
        for (const double I : stromen) {
            if (solver.MessagesShown() != shown) {
                break;
            }
            for (TCircuit *c : Omgeving.CircuitList) {
                if (c != nullptr && IsStappendeKabel(*c)) {
                    c->Stroom = I;
                }
            }
            uitkomst = BerekenTemperaturen(solver, Omgeving, false, 1.0);
            ++context.SolverRuns;
        }
    }
    if (uitkomst == BerekenUitkomst::Opgelost || solver.MessagesShown() == shown) {
        solver.ShowMessage(
            vertaal("Dynamisch",
                    "Geen berekening in de tijd voor kabels in lucht: het model volgt de warmte "
                    "van begraven kabels in de grond en kent geen opwarming van lucht."));
    }
    return false;
}

bool StappenSamen(const TOmgeving &Omgeving)
{
    std::int32_t kabels = 0;
    for (const TCircuit *c : Omgeving.CircuitList) {
        if (c != nullptr && IsStappendeKabel(*c)) {
            ++kabels;
        }
    }
    return kabels <= 1 || Omgeving.GelijkbelasteCircuits;
}

std::vector<TStapBron> StapBronnen(const TOmgeving &Omgeving, const TCircuit &Circuit,
                                   std::int32_t k, bool samen)
{
    std::vector<TStapBron> bronnen;
    for (const TCircuit *c : Omgeving.CircuitList) {
        if (c == nullptr || !IsStappendeKabel(*c) || (!samen && c != &Circuit)) {
            continue;
        }
        if (IsThreeCore(*c) || AllInOneDuct(*c)) {
            if (c != &Circuit) {
                bronnen.push_back(
                    {c, IsThreeCore(*c) ? 1 : 0, c->Xpos[0] / 1000.0, c->Depth[0] / 1000.0});
            }
            continue;
        }
        for (std::int32_t i = 1; i <= 3; ++i) {
            if (c != &Circuit || i != k) {
                bronnen.push_back({c, i, c->Xpos[i] / 1000.0, c->Depth[i] / 1000.0});
            }
        }
    }
    return bronnen;
}

TStapVorm StapVorm(double t, const TOmgeving &Omgeving, const TCircuit &Circuit,
                   const TransientGegevens &G, const std::vector<TStapBron> &bronnen,
                   const TStationair &gewichten)
{
    TStapVorm v;
    if (!(t > 0.0)) {
        return v;
    }
    v.Bereik = std::clamp(KabelBereikfactor(t, G.TweeLus, G.Netwerk), 0.0, 1.0);
    const BronAfstanden a = Afstanden(Circuit, G, bronnen);
    double now = 0.0;
    double end = 0.0;
    for (std::size_t j = 0; j < a.d2.size(); ++j) {
        const double W = j == 0                        ? gewichten.Wk
                         : j - 1 < gewichten.Wi.size() ? gewichten.Wi[j - 1]
                                                       : 0.0;
        if (W > 0.0) {
            const LijnBron l = GrondLijn(t, Omgeving, a.d2[j], a.dImage2[j]);
            now += W * l.Nu;
            end += W * l.Eind;
        }
    }
    v.Grond = v.Bereik * (end > 0.0 ? std::clamp(now / end, 0.0, 1.0) : 1.0);
    return v;
}

std::vector<double> ZelfverwarmendVerloop(const std::vector<double> &r,
                                          const std::vector<double> &rGemiddeld, double x,
                                          double beta, double theta0, double y1, double yMax)
{
    std::vector<double> dq(r.size(), 0.0);
    if (r.empty()) {
        return dq;
    }
    const std::size_t N = r.size() - 1;
    double yPrevious = y1;
    dq[0] = x * (beta + theta0 + y1) - y1;
    const double self = rGemiddeld.empty() ? 0.0 : rGemiddeld[0];
    const double divisor = 1.0 - x * self;
    // Each point takes the means of the steps before it.
    for (std::size_t n = 1; n <= N && n <= rGemiddeld.size(); ++n) {
        double y = y1 + dq[0] * r[n];
        for (std::size_t j = 1; j < n; ++j) {
            y += dq[j] * rGemiddeld[n - j];
        }
        // The loss at the end of the step follows the temperature there.
        y = divisor > 0.0 ? (y - x * yPrevious * self) / divisor
                          : std::numeric_limits<double>::infinity();
        if (!(y < yMax)) {
            dq.resize(n);
            return dq;
        }
        dq[n] = x * (y - yPrevious);
        yPrevious = y;
    }
    return dq;
}

double ZelfverwarmendeRespons(const std::vector<double> &dq, const std::vector<double> &r,
                              const std::vector<double> &rGemiddeld, std::size_t n)
{
    if (dq.empty() || n >= r.size()) {
        return 0.0;
    }
    double s = dq[0] * r[n];
    for (std::size_t j = 1; j <= n && j < dq.size(); ++j) {
        s += dq[j] * rGemiddeld[n - j];
    }
    return s;
}

namespace {

// The course of a step is followed on a grid of a quarter of an hour; the mean of a share over a
// step of the grid comes from five points of it, the step split in four (Simpson).
constexpr std::int32_t StappenPerUur = 4;
constexpr std::int32_t Deelpunten = 4;

// The shares of a calculation on its grid, up to its last hour: the attainment of the cable, and
// the line source of each heat source (the studied cable first) that weights make the ground's.
class StapVormen {
public:
    StapVormen(const TOmgeving &omgeving, const TCircuit &circuit, const TransientGegevens &G,
               const std::vector<TStapBron> &bronnen, std::int32_t uren)
        : m_stappen(static_cast<std::size_t>(std::max(uren, 0) * StappenPerUur))
    {
        const std::size_t points = m_stappen * Deelpunten + 1;
        const double dt = 3600.0 / (StappenPerUur * Deelpunten);
        const BronAfstanden a = Afstanden(circuit, G, bronnen);
        m_bereik.assign(points, 0.0);
        m_lijnen.assign(a.d2.size(), std::vector<double>(points, 0.0));
        m_einden.assign(a.d2.size(), 0.0);
        for (std::size_t j = 0; j < a.d2.size(); ++j) {
            m_einden[j] = GrondLijn(1.0, omgeving, a.d2[j], a.dImage2[j]).Eind;
        }
        for (std::size_t m = 1; m < points; ++m) {
            const double t = dt * static_cast<double>(m);
            m_bereik[m] = std::clamp(KabelBereikfactor(t, G.TweeLus, G.Netwerk), 0.0, 1.0);
            for (std::size_t j = 0; j < a.d2.size(); ++j) {
                m_lijnen[j][m] = GrondLijn(t, omgeving, a.d2[j], a.dImage2[j]).Nu;
            }
        }
        Stappen(m_bereik, m_bereikPunt, m_bereikGemiddeld);
    }

    // The ground's share for the losses of a state, up to grid step n.
    void Weeg(const TStationair &gewichten, std::size_t n)
    {
        n = std::min(n, m_stappen);
        const std::size_t points = n * Deelpunten + 1;
        std::vector<double> W(m_lijnen.size(), 0.0);
        double end = 0.0;
        for (std::size_t j = 0; j < W.size(); ++j) {
            const double w = j == 0                        ? gewichten.Wk
                             : j - 1 < gewichten.Wi.size() ? gewichten.Wi[j - 1]
                                                           : 0.0;
            W[j] = w > 0.0 ? w : 0.0;
            end += W[j] * m_einden[j];
        }
        std::vector<double> grond(points, 0.0);
        for (std::size_t m = 1; m < points; ++m) {
            double now = 0.0;
            for (std::size_t j = 0; j < W.size(); ++j) {
                now += W[j] * m_lijnen[j][m];
            }
            grond[m] = m_bereik[m] * (end > 0.0 ? std::clamp(now / end, 0.0, 1.0) : 1.0);
        }
        Stappen(grond, m_grondPunt, m_grondGemiddeld);
    }

    std::size_t AantalStappen() const { return m_stappen; }
    const std::vector<double> &BereikPunt() const { return m_bereikPunt; }
    const std::vector<double> &BereikGemiddeld() const { return m_bereikGemiddeld; }
    const std::vector<double> &GrondPunt() const { return m_grondPunt; }
    const std::vector<double> &GrondGemiddeld() const { return m_grondGemiddeld; }

private:
    // The values at the grid points and their means over each step of the grid.
    static void Stappen(const std::vector<double> &fine, std::vector<double> &punt,
                        std::vector<double> &gemiddeld)
    {
        const std::size_t n = (fine.size() - 1) / Deelpunten;
        punt.assign(n + 1, 0.0);
        gemiddeld.assign(n + 1, 0.0);
        for (std::size_t k = 0; k <= n; ++k) {
            punt[k] = fine[k * Deelpunten];
            if (k < n) {
                const double *f = &fine[k * Deelpunten];
                gemiddeld[k] = (f[0] + 4.0 * f[1] + 2.0 * f[2] + 4.0 * f[3] + f[4]) / 12.0;
            }
        }
    }

    std::size_t m_stappen;
    std::vector<double> m_bereik;
    std::vector<std::vector<double>> m_lijnen;
    std::vector<double> m_einden;
    std::vector<double> m_bereikPunt, m_bereikGemiddeld, m_grondPunt, m_grondGemiddeld;
};
static_assert(Deelpunten == 4, "the means take five points of each step");

// How the parts of the temperatures share a change of the conductor's rise: the ground's where
// the studied cable meets it (the rest is the conductor's above it) and the surface's above the
// ground. From the steady state before the step to the one after it, or, where there is none
// after, to the steady state whose rises that current's grow from (or, without a change, to the
// one without current).
struct StapAandelen {
    double Grond = 1.0;
    double Oppervlak = 0.0;
};

StapAandelen Aandelen(const TStationair &s0, const TStationair &s1, const TStationair &s2,
                      const TStationair &anker)
{
    StapAandelen a;
    for (const TStationair *to : {s2.Opgelost ? &s2 : &anker, &s0}) {
        const double change = to->Geleider - s1.Geleider;
        if (std::abs(change) > 1e-9) {
            a.Grond = (to->Grond - s1.Grond) / change;
            a.Oppervlak = ((to->Oppervlak - to->Grond) - (s1.Oppervlak - s1.Grond)) / change;
            return a;
        }
    }
    return a;
}

// The course of one step from s1 to the state s of a current on the grid up to step n: the
// changes of the loss (ZelfverwarmendVerloop) and what the shares need.
struct StapVerloop {
    std::vector<double> dq;
    std::vector<double> rPunt, rGemiddeld; // the conductor's share of the way
    StapAandelen aandelen;
    double y1 = 0.0;
};

StapVerloop Verloop(Toestanden &toestanden, StapVormen &vormen, const TStationair &s1,
                    const TStationair &s, std::size_t n, double yMax)
{
    StapVerloop v;
    const TStationair &s0 = toestanden.Nul();
    v.aandelen = Aandelen(s0, s1, s, toestanden.Anker(s));
    // The losses of the larger current weight the ground's share.
    vormen.Weeg(s.I >= s1.I ? s : s1, n);
    const double g = std::clamp(v.aandelen.Grond, 0.0, 1.0);
    const std::size_t points = std::min(n, vormen.AantalStappen()) + 1;
    v.rPunt.assign(points, 0.0);
    v.rGemiddeld.assign(points, 0.0);
    for (std::size_t k = 0; k < points; ++k) {
        v.rPunt[k] = g * vormen.GrondPunt()[k] + (1.0 - g) * vormen.BereikPunt()[k];
        v.rGemiddeld[k] = g * vormen.GrondGemiddeld()[k] + (1.0 - g) * vormen.BereikGemiddeld()[k];
    }
    v.y1 = s1.Geleider - s0.Geleider;
    if (s.I == s1.I) {
        // No change of current: the loss stays as it was.
        v.dq.assign(points, 0.0);
        return v;
    }
    v.dq = ZelfverwarmendVerloop(v.rPunt, v.rGemiddeld, s.x, toestanden.Beta(), s0.Geleider, v.y1,
                                 yMax);
    return v;
}

struct StapPunt {
    double Geleider = 0.0;
    double Oppervlak = 0.0;
};

// The temperatures at grid step k of a course (k below dq.size()).
StapPunt Punt(const StapVerloop &v, const StapVormen &vormen, const TStationair &s1, std::size_t k)
{
    const double all = ZelfverwarmendeRespons(v.dq, v.rPunt, v.rGemiddeld, k);
    const double ground =
        ZelfverwarmendeRespons(v.dq, vormen.GrondPunt(), vormen.GrondGemiddeld(), k);
    const double own =
        ZelfverwarmendeRespons(v.dq, vormen.BereikPunt(), vormen.BereikGemiddeld(), k);
    return {s1.Geleider + all,
            s1.Oppervlak + v.aandelen.Grond * ground + v.aandelen.Oppervlak * own};
}

// How far the conductor may rise above its temperature without current before it has run away.
double WegloopGrens(const TOmgeving &omgeving, const TStationair &s0)
{
    return omgeving.ThetaAmb_Ondergronds + RunawayRise - s0.Geleider;
}

} // namespace

bool BerekenStapbelasting(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                          TCircuit &Circuit, std::int32_t Inieuw, std::int32_t Ivoor,
                          std::int32_t Uren, std::int32_t ThetaMax, std::vector<std::int32_t> &Uur,
                          std::vector<double> &Geleider, std::vector<double> &Mantel,
                          std::vector<double> &Max, double &Laatste)
{
    context.Gaaf = true;
    const auto size = static_cast<std::size_t>(std::max(Uren, 0) + 1);
    Uur.assign(size, 0);
    Geleider.assign(size, 0.0);
    Mantel.assign(size, 0.0);
    Max.assign(size, 0.0);
    Laatste = 0.0;
    if (Uren < 0 || Uren > TransientMaxUren || Ivoor < 0 || Inieuw < 0) {
        return false;
    }
    const std::vector<double> stromen{static_cast<double>(Ivoor), static_cast<double>(Inieuw)};
    return Bestudeer(solver, context, Omgeving, Circuit, stromen, [&] {
        {
            StromenBewaard bewaard(Omgeving, context.BewaardeStromen);
            Toestanden toestanden(solver, context, Omgeving, Circuit);
            TransientGegevens G;
            if (!StapVoorbereiding(solver, context, Omgeving, Circuit, toestanden, G, Ivoor,
                                   false)) {
                return;
            }
            const TStationair s0 = toestanden.Nul();
            const TStationair s1 = toestanden.Bij(Ivoor);
            const TStationair s2 = toestanden.Bij(Inieuw);
            if (!s2.Opgelost && !s2.Weggelopen) {
                context.Gaaf = false;
                return;
            }
            Geleider[0] = Finite(context, s1.Geleider);
            Mantel[0] = Finite(context, s1.Oppervlak);
            Max[0] = ThetaMax;
            Laatste = Geleider[0];
            const std::vector<TStapBron> bronnen =
                StapBronnen(Omgeving, Circuit, G.k, toestanden.Samen());
            StapVormen vormen(Omgeving, Circuit, G, bronnen, Uren);
            const StapVerloop v = Verloop(toestanden, vormen, s1, s2, vormen.AantalStappen(),
                                          WegloopGrens(Omgeving, s0));
            for (std::int32_t n = 1; n <= Uren; ++n) {
                const auto k = static_cast<std::size_t>(n * StappenPerUur);
                if (k >= v.dq.size()) {
                    const auto hour = static_cast<std::int32_t>((v.dq.size() + StappenPerUur - 1) /
                                                                StappenPerUur);
                    Meld(solver, context,
                         MetArgumenten(vertaal("Dynamisch",
                                               "Bij %1 A loopt de geleider weg: na %2 uur ligt "
                                               "hij meer dan 500 K boven de "
                                               "omgevingstemperatuur."),
                                       {Ampere(Inieuw), std::to_string(hour)}));
                    break;
                }
                const StapPunt p = Punt(v, vormen, s1, k);
                const auto i = static_cast<std::size_t>(n);
                Uur[i] = n;
                Geleider[i] = Finite(context, p.Geleider);
                Mantel[i] = Finite(context, p.Oppervlak);
                Max[i] = ThetaMax;
                Laatste = Geleider[i];
            }
        }
        // The circuits end with the results of their ratings.
        Note(context, BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0));
    });
}

namespace {

// The emergency current for n hours: the current whose step from s1 brings the conductor at hour
// n to the target. From the guess by secants, kept within the currents known to lie below and
// above (doubling while none is known above).
double NoodstroomNa(std::int32_t n, DynamischContext &context, const TOmgeving &omgeving,
                    Toestanden &toestanden, StapVormen &vormen, const TStationair &s1, double doel,
                    double lo, double guess)
{
    constexpr double Tolerance = 0.002; // K
    const TStationair s0 = toestanden.Nul();
    const auto k = static_cast<std::size_t>(n * StappenPerUur);
    double hi = std::numeric_limits<double>::infinity();
    double I = std::max(guess, lo);
    double best = lo;
    double previousI = 0.0;
    double previousF = 0.0;
    for (std::int32_t step = 0; step < 60 && context.Gaaf; ++step) {
        const TStationair s = toestanden.Bij(I);
        if (!s.Opgelost && !s.Weggelopen) {
            context.Gaaf = false;
            return lo;
        }
        const StapVerloop v = Verloop(toestanden, vormen, s1, s, k, WegloopGrens(omgeving, s0));
        // A conductor running away before the hour lies above the target.
        const double f = k < v.dq.size() ? Punt(v, vormen, s1, k).Geleider - doel
                                         : std::numeric_limits<double>::infinity();
        if (std::abs(f) <= Tolerance) {
            return I;
        }
        if (f < 0.0) {
            lo = I;
            best = I;
        } else {
            hi = I;
        }
        if (std::isfinite(hi) && hi - lo <= 1e-9 * hi) {
            return best;
        }
        double next = 2.0 * I;
        if (previousI > 0.0 && std::isfinite(f) && std::isfinite(previousF) && previousF != f) {
            next = I - f * (I - previousI) / (f - previousF);
        } else if (std::isfinite(hi)) {
            next = (lo + hi) / 2.0;
        } else if (std::isfinite(f) && f < 0.0) {
            // The conductor's rise grows about as the square of the current.
            const double rise = Punt(v, vormen, s1, k).Geleider - s1.Geleider;
            const double wanted = doel - s1.Geleider;
            next = rise > 0.0 ? I * std::sqrt(std::min(wanted / rise, 4.0)) : 2.0 * I;
        }
        if (std::isfinite(f)) {
            previousI = I;
            previousF = f;
        }
        if (!(next > lo && next < hi)) {
            next = std::isfinite(hi) ? (lo + hi) / 2.0 : 2.0 * std::max(I, lo);
        }
        I = next;
    }
    return std::isfinite(hi) ? (lo + hi) / 2.0 : best;
}

} // namespace

bool BerekenNoodstroom(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                       TCircuit &Circuit, std::int32_t Ivoor, std::int32_t Uren,
                       std::vector<std::int32_t> &Uur, std::vector<double> &Stroomwaarden,
                       double &Laatste)
{
    context.Gaaf = true;
    const auto size = static_cast<std::size_t>(std::max(Uren, 0));
    Uur.assign(size, 0);
    Stroomwaarden.assign(size, 0.0);
    Laatste = 0.0;
    if (Uren < 1 || Uren > TransientMaxUren || Ivoor < 0) {
        return false;
    }
    return Bestudeer(solver, context, Omgeving, Circuit, {static_cast<double>(Ivoor)}, [&] {
        {
            StromenBewaard bewaard(Omgeving, context.BewaardeStromen);
            Toestanden toestanden(solver, context, Omgeving, Circuit);
            TransientGegevens G;
            if (!StapVoorbereiding(solver, context, Omgeving, Circuit, toestanden, G, Ivoor,
                                   true)) {
                return;
            }
            const TStationair s1 = toestanden.Bij(Ivoor);
            // The temperature the circuit has at its permissible current, in the same steady
            // state as the steps: a step to that current ends there.
            const TStationair sR = toestanden.Bij(G.I_R);
            if (!sR.Opgelost) {
                context.Gaaf = false;
                return;
            }
            const std::vector<TStapBron> bronnen =
                StapBronnen(Omgeving, Circuit, G.k, toestanden.Samen());
            StapVormen vormen(Omgeving, Circuit, G, bronnen, Uren);
            double vorige = std::numeric_limits<double>::infinity();
            double guess = 2.0 * G.I_R;
            for (std::int32_t n = 1; n <= Uren && context.Gaaf; ++n) {
                double I = NoodstroomNa(n, context, Omgeving, toestanden, vormen, s1, sR.Geleider,
                                        G.I_R, guess);
                // Never below the permissible current, never rising with the duration.
                I = std::min(std::max(I, G.I_R), vorige);
                // The next duration starts from the line through the last two.
                guess = std::isfinite(vorige) ? std::max(2.0 * I - vorige, G.I_R) : I;
                vorige = I;
                const auto i = static_cast<std::size_t>(n - 1);
                Uur[i] = n;
                Stroomwaarden[i] = Finite(context, I);
            }
            Laatste = Stroomwaarden.back();
        }
        Note(context, BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0));
    });
}

// ---------------------------------------------------------------------------------------------
// Daily load cycle

void ResponsTabellen(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                     TCircuit &Circuit)
{
    if (context.ResponsiesGegeven) {
        return;
    }
    DagcyclusGegevens &d = context.Dagcyclus;
    context.R.fill(0.0);
    context.S.fill(0.0);
    context.A.fill(0.0);
    d.k = 0.0;
    d.kBerekend = false;

    const std::int32_t n = AantalCircuits(Omgeving);
    const std::int32_t type = ConfiguratieType(Circuit, n);
    TransientGegevens G;
    TransientVoorbereiding(solver, context, Omgeving, Circuit, G);
    const TAfstandsProducten ap = AfstandsProducten(Omgeving, Circuit);

    double N = IsThreeCore(Circuit) || AllInOneDuct(Circuit) ? 1.0 : 3.0;
    double F = 1.0;
    double Df = 0.0;
    if (N == 3.0) {
        if (type == 3 || type == 4) {
            N = 3.0 * n;
        }
        F = ap.Pi / ap.Pd;
        Df = 4.0 * G.L / std::pow(F, 1.0 / (N - 1.0));
    }
    // A cable without conductor loss has no response to follow; one without sheath loss has.
    if (G.Wc == 0.0 || !HasRecords(Circuit)) {
        return;
    }
    const double rho = Omgeving.RhoGround;
    double dT4 = 0.0;
    if (type == 3) {
        dT4 = rho * std::log(F) / (2.0 * Pi);
    } else if (type == 4) {
        dT4 = 3.0 * rho * std::log(F) / (2.0 * Pi);
    }
    const double W = G.Wc + G.Ws + G.Wa;
    const double T4 = Circuit.IEC287_Values->T4;
    d.k = W * (T4 + dT4) / (G.Wc * (G.Netwerk.T_A + G.Netwerk.T_B) + W * (T4 + dT4));
    d.kBerekend = true;
    const TGrondGegevens grond = GrondVan(Omgeving, G, Df, N, F);
    for (std::int32_t h = 0; h <= HistorieUren; ++h) {
        const double t = 3600.0 * h;
        const auto i = static_cast<std::size_t>(h);
        context.R[i] = TotaleRespons(type, d.k, t, G, grond);
        context.S[i] = ExterneRespons(type, d.k, t, G, grond);
        context.A[i] = KabelBereikfactor(t, G.TweeLus, G.Netwerk);
    }
}

namespace {

void KiesMinimum(DynamischContext &context, std::int32_t D)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    d.Mminimum = d.M[0];
    d.MminimumUur = 0;
    for (std::int32_t i = 0; i < D; ++i) {
        if (d.M[static_cast<std::size_t>(i)] < d.Mminimum) {
            d.Mminimum = d.M[static_cast<std::size_t>(i)];
            d.MminimumUur = i;
        }
    }
}

// The share of the history of hour i in a response table T: the losses of the last six hours,
// each times the growth of the response in its hour.
double Geschiedenis(const TUurTabel &Y, const TUurTabel &T, std::int32_t i, std::int32_t D)
{
    double s = 0.0;
    for (std::int32_t j = 0; j < HistorieUren; ++j) {
        const auto ij = static_cast<std::size_t>((i - j + D) % D);
        const auto jj = static_cast<std::size_t>(j);
        s += Y[ij] * (T[jj + 1] - T[jj]);
    }
    return s;
}

// With partial drying the dry zone raises the external share of every hour's peak rise: each
// hour's factor is corrected by the ratio of the steady-state rise with drying to the peak rise
// with drying. The ratio is one of temperature rises, so it scales the square of the current
// factor.
void DroogteCorrectie(DynamischContext &context, const TOmgeving &omgeving, std::int32_t D,
                      double mu)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    const double nu = omgeving.RhoDry / omgeving.RhoWet;
    const double k = d.k;
    for (std::int32_t i = 0; i < D; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        const double sA = Geschiedenis(d.Y, context.A, i, D);
        const double ci =
            1.0 - d.M[ii] * d.M[ii] * (1.0 - k) * (sA + mu * (1.0 - context.A[HistorieUren]));
        const double ratio = (k * (nu - 1.0) + 1.0) / ((nu - 1.0) * ci + 1.0);
        d.M[ii] *= std::sqrt(ratio);
    }
    KiesMinimum(context, D);
}

// The current profile P against the steady state: the temperatures at no current and at Imax,
// the per-unit losses, the response tables and the factor M.
void DagcyclusAnalyse(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                      TCircuit &Circuit, std::int32_t D)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    const bool inDuct = Circuit.Buis.CableInDuct ||
                        (Circuit.Kabeltype && Circuit.Kabeltype->SheConfig == scPipeType);
    SetStromen(Omgeving, 0.0);
    Note(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
    d.ThetaC0 = Circuit.ThetaCond[0];
    d.ThetaS0 = Oppervlaktetemperatuur(Circuit, inDuct);
    SetStromen(Omgeving, d.Imax);
    Note(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
    const double thetaCR = Circuit.ThetaCond[0];
    const double thetaSR = Oppervlaktetemperatuur(Circuit, inDuct);

    d.Pmax = 0.00001;
    for (std::int32_t i = 0; i < D; ++i) {
        d.Pmax = std::max(d.Pmax, context.P[static_cast<std::size_t>(i)]);
    }
    double sum = 0.0;
    for (std::int32_t i = 0; i < D; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        d.Y[ii] = (context.P[ii] / d.Pmax) * (context.P[ii] / d.Pmax);
        sum += d.Y[ii];
    }
    const double mu = sum / D;
    ResponsTabellen(solver, context, Omgeving, Circuit);
    CyclischeFactor(context, D, mu);
    d.DThetaCR = thetaCR - d.ThetaC0;
    d.DThetaSR = thetaSR - d.ThetaS0;
    if (Omgeving.Lay == lBurriedPartialDrying && d.kBerekend) {
        DroogteCorrectie(context, Omgeving, D, mu);
    }
}

// The hourly conductor and surface temperatures of the profile P.
void DagcyclusTemperaturen(DynamischContext &context, std::int32_t D)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    double sum = 0.0;
    for (std::int32_t i = 0; i < D; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        d.Y[ii] = (context.P[ii] / d.Imax) * (context.P[ii] / d.Imax);
        sum += d.Y[ii];
    }
    const double mu = sum / D;
    const TUurTabel &R = context.R;
    const TUurTabel &S = context.S;
    for (std::int32_t i = 0; i < D; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        double sc = d.Y[ii] * R[1];
        double ss = d.Y[ii] * S[1];
        for (std::int32_t j = 2; j <= HistorieUren; ++j) {
            const double m = d.Y[static_cast<std::size_t>((i - j + 1 + D) % D)];
            const auto jj = static_cast<std::size_t>(j);
            sc += m * (R[jj] - R[jj - 1]);
            ss += m * (S[jj] - S[jj - 1]);
        }
        context.ThetaC[ii] = d.ThetaC0 + d.DThetaCR * (sc + mu * (1.0 - R[HistorieUren]));
        context.ThetaS[ii] =
            d.ThetaS0 + d.DThetaCR * ss + mu * (d.DThetaSR - S[HistorieUren] * d.DThetaCR);
    }
}

// The steady-state solver's runaway rule on the hourly conductor temperatures of a profile: a
// conductor 500 K or more above the ambient temperature has run away, and the profile is
// refused with the first hour it does so.
bool ProfielHoudbaar(SolverContext &solver, DynamischContext &context, const TOmgeving &omgeving,
                     std::int32_t D)
{
    for (std::int32_t i = 0; i < D; ++i) {
        const double theta = context.ThetaC[static_cast<std::size_t>(i)];
        if (std::isfinite(theta) && LooptWeg(omgeving, theta)) {
            Meld(solver, context,
                 WithArg(vertaal("Dynamisch", "Bij dit stroomprofiel loopt de geleider weg: in uur "
                                              "%1 ligt hij meer dan 500 K boven de "
                                              "omgevingstemperatuur."),
                         std::to_string(i)));
            return false;
        }
    }
    return true;
}

void SizeResults(RResultaten &r, std::int32_t D)
{
    const auto n = static_cast<std::size_t>(std::max(D, 0));
    std::vector<std::int32_t> hours(n);
    for (std::size_t i = 0; i < n; ++i) {
        hours[i] = static_cast<std::int32_t>(i);
    }
    for (auto *h :
         {&r.Stroom_uur, &r.Marge_uur, &r.MaxGeleidertemperatuur_uur, &r.Geleidertemperatuur_uur,
          &r.VirtueleGeleidertemperatuur_uur, &r.Externetemperatuur_uur}) {
        *h = hours;
    }
    for (auto *v :
         {&r.Stroom_A, &r.Marge_A, &r.MaxGeleidertemperatuur_graden, &r.Geleidertemperatuur_graden,
          &r.VirtueleGeleidertemperatuur_graden, &r.Externetemperatuur_graden}) {
        v->assign(n, 0.0);
    }
}

} // namespace

void CyclischeFactor(DynamischContext &context, std::int32_t D, double mu)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    for (std::int32_t i = 0; i < D; ++i) {
        double s = Geschiedenis(d.Y, context.R, i, D);
        if (s == 0.0) {
            s = 1e-10;
        }
        d.M[static_cast<std::size_t>(i)] =
            1.0 / std::sqrt(s + mu * (1.0 - context.R[HistorieUren]));
    }
    KiesMinimum(context, D);
}

bool BerekenDagcyclus(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                      TCircuit &Circuit, double Imax, double Iselect, const TUurTabel &Profiel,
                      std::int32_t nDays, RResultaten &resultaten)
{
    context.Gaaf = true;
    resultaten = RResultaten{};
    resultaten.nDays = nDays;
    if (nDays < 1 || nDays > 7) {
        return false;
    }
    const std::int32_t D = 24 * nDays;
    SizeResults(resultaten, D);
    return Bestudeer(solver, context, Omgeving, Circuit, {}, [&] {
        StromenBewaard bewaard(Omgeving, context.BewaardeStromen);
        DagcyclusGegevens &d = context.Dagcyclus;
        d.nDays = nDays;
        d.Imax = Imax;
        context.P.fill(0.0);
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            context.P[ii] = Profiel[ii] / 100.0 * Iselect;
        }
        DagcyclusAnalyse(solver, context, Omgeving, Circuit, D);
        const double Mminimum = d.Mminimum;
        const std::int32_t MminimumUur = d.MminimumUur;
        const double Factor = Imax * Mminimum / d.Pmax;
        resultaten.Mminimum = Finite(context, Mminimum);
        resultaten.Factor = Finite(context, Factor);
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            resultaten.Stroom_A[ii] = Finite(context, context.P[ii]);
            resultaten.Marge_A[ii] = Finite(context, (Factor - 1.0) * context.P[ii]);
        }
        DagcyclusTemperaturen(context, D);
        if (!ProfielHoudbaar(solver, context, Omgeving, D)) {
            return;
        }
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            resultaten.MaxGeleidertemperatuur_graden[ii] = Circuit.ThetaCondMax;
            resultaten.Geleidertemperatuur_graden[ii] = Finite(context, context.ThetaC[ii]);
            resultaten.Externetemperatuur_graden[ii] = Finite(context, context.ThetaS[ii]);
        }
        // The profile scaled to its limit.
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            context.P[ii] = Iselect * Profiel[ii] / 100.0 * Factor;
        }
        DagcyclusAnalyse(solver, context, Omgeving, Circuit, D);
        DagcyclusTemperaturen(context, D);
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            resultaten.VirtueleGeleidertemperatuur_graden[ii] = Finite(context, context.ThetaC[ii]);
        }
        d.Mminimum = Mminimum;
        d.MminimumUur = MminimumUur;
    });
}

TUurTabel StandaardDagprofiel()
{
    constexpr std::array<double, 24> day{37, 25, 23, 23, 23, 25,  29, 60, 100, 95, 94, 91,
                                         89, 77, 77, 80, 85, 100, 85, 79, 74,  74, 72, 60};
    TUurTabel p{};
    std::copy(day.begin(), day.end(), p.begin());
    return p;
}

std::int32_t ProfielDagen(const TUurTabel &Profiel)
{
    for (std::int32_t day = 7; day >= 2; --day) {
        for (std::int32_t h = 24 * (day - 1); h < 24 * day; ++h) {
            if (Profiel[static_cast<std::size_t>(h)] > 0.0) {
                return day;
            }
        }
    }
    return 1;
}

} // namespace kelvo
