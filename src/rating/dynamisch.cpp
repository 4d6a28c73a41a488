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
    // Touching or not, the other two cables of the circuit heat the studied one: their share of
    // its rise does not vanish when the spacing closes to touching.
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

double LijnRespons(double t, double d, double dBeeld, double W, double rho, double delta)
{
    if (t <= 0.0) {
        return 0.0;
    }
    return rho * W / (4.0 * Pi) *
           (ExponentieleIntegraal(d * d / (4.0 * delta * t)) -
            ExponentieleIntegraal(dBeeld * dBeeld / (4.0 * delta * t)));
}

double LijnStationair(double d, double dBeeld, double W, double rho)
{
    return rho * W / (2.0 * Pi) * std::log(dBeeld / d);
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
double StapVerliezen(const TCircuit &circuit, std::int32_t i)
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
        return StapVerliezen(circuit, kabel);
    }
    double w = 0.0;
    for (std::int32_t i = 1; i <= 3; ++i) {
        w += StapVerliezen(circuit, i);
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
        if (I == 0.0 && s.Weggelopen) {
            // Without current there is nothing below to grow a state from: a conductor that runs
            // away even then is a failure, and says so.
            s.Weggelopen = false;
            s.Opgelost = false;
            if (texts.empty()) {
                ShowRunaway(m_solver, {CircuitNameForMessage(m_circuit)});
            }
        }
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
        // A run refused before it solves leaves the names of an earlier run behind.
        m_solver.Work().RanAway.clear();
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
                                       : StapVerliezen(m_circuit, BestudeerdeKabel(m_circuit));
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
//
// Every cable circuit of the list is a source of losses that follow the profile's shape hour by
// hour, each at its own load x (its squared peak current per unit of its permissible current),
// and a target whose conductor temperature is followed. The response of a target to a source is
// taken per unit of the target's steady rise with every circuit at its permissible current: to
// its own losses, the cable itself (following the attainment of its two-loop network), its own
// ground, and the ground between it and the other cables of its circuit; to the losses of another
// circuit, the ground between it and each cable of that circuit. Every part outside the cable
// reaches the conductor as the cable's attainment lets it. Each line of heat in the ground counts
// with its own losses and its own distance, so a circuit far away adds as little to the response
// as it adds to the steady rise, and two touching cables count as two cables a little apart.

namespace {

// Hours 0 .. 6 of a response and, at index 7, the steady value it tends to.
constexpr std::size_t Stationair = HistorieUren + 1;
// K: a conductor this close to its maximum at the permissible currents is at it (the rating
// finds its current to within that).
constexpr double GrensMarge = 0.05;
using TRespons = std::array<double, HistorieUren + 2>;

// A line of heat in the ground: a cable, or the centre of a three-core cable or of three cables
// in one duct, with the losses (W/m) that follow its current.
struct WarmteLijn {
    double x = 0.0; // m
    double y = 0.0;
    double W = 0.0;
    std::int32_t kabel = 0; // the cable of its circuit, 0 when the circuit is one line
};

// A circuit whose heat leaves the ground at one line: a three-core cable or three cables in one
// duct.
bool EenLijn(const TCircuit &c)
{
    return IsThreeCore(c) || AllInOneDuct(c) || c.Kabeltype->n_cond != 1;
}

// The conductor, sheath and armour losses of cable j at the results the solver left on the
// circuit.
double StroomVerliezen(const TCircuit &c, std::int32_t j)
{
    const TKabeltype &cable = *c.Kabeltype;
    const double I = c.Current_runtime;
    const bool tripleSheath =
        IsThreeCore(c) &&
        (cable.SheConfig == scSeparate || cable.SheConfig == scSL || cable.SheConfig == scPipeType);
    const double Ws = I * I * c.Results->Rac * c.Results->Lambda1[j] * (tripleSheath ? 3.0 : 1.0);
    return ConductorLosses(c, j) + Ws + c.IEC287_Values->Warm[j];
}

std::vector<WarmteLijn> LijnenVan(const TCircuit &c)
{
    std::vector<WarmteLijn> lijnen;
    if (EenLijn(c)) {
        double W = 0.0;
        if (IsThreeCore(c) || c.Kabeltype->n_cond != 1) {
            W = StroomVerliezen(c, BestudeerdeKabel(c));
        } else {
            for (std::int32_t j = 1; j <= 3; ++j) {
                W += StroomVerliezen(c, j);
            }
        }
        lijnen.push_back({c.Xpos[0] / 1000.0, c.Depth[0] / 1000.0, W, 0});
        return lijnen;
    }
    for (std::int32_t j = 1; j <= 3; ++j) {
        lijnen.push_back({c.Xpos[j] / 1000.0, c.Depth[j] / 1000.0, StroomVerliezen(c, j), j});
    }
    return lijnen;
}

// A circuit whose conductor temperature the cycle follows.
struct CyclusDoel {
    TCircuit *circuit = nullptr;
    std::size_t bron = 0; // its index among the sources
    bool inDuct = false;  // its surface is its duct's (or its pipe's)
    double ThetaC0 = 0.0; // conductor and surface temperature at zero current
    double ThetaS0 = 0.0;
    double ThetaCR = 0.0; // and with every circuit at its permissible current
    double ThetaSR = 0.0;
    bool Begrensd = false; // whether its own current heats it, so that it has a limit
    double Limiet = 0.0;   // its maximum conductor rise per unit of its steady rise
    double k = 0.0;        // external share of the steady rise
    bool kBerekend = false;
    TRespons A{};               // attainment of its cable
    std::vector<TRespons> R, S; // per source: the conductor's response and the part outside
};

struct CyclusModel {
    std::vector<TCircuit *> bronnen; // the cable circuits of the list
    std::vector<double> Iref;        // their permissible currents
    std::vector<CyclusDoel> doelen;
    std::size_t bestudeerd = 0; // the studied circuit's index in doelen
    bool gelijk = true;         // every circuit's load follows the studied one's
};

// The responses of target c (source index eigen) with its preparation G and its T4; G null for
// a circuit that may carry no current, which only its neighbours heat.
void DoelResponsen(const TOmgeving &omgeving, const TCircuit &c, const TransientGegevens *G,
                   double T4, const std::vector<std::vector<WarmteLijn>> &lijnen, CyclusDoel &doel)
{
    const std::size_t n = lijnen.size();
    const std::size_t eigen = doel.bron;
    doel.R.assign(n, TRespons{});
    doel.S.assign(n, TRespons{});
    doel.A.fill(0.0);
    doel.A[Stationair] = 1.0;
    doel.k = 0.0;
    doel.kBerekend = false;
    if (!HasRecords(c)) {
        doel.R[eigen][Stationair] = 1.0;
        return;
    }
    const bool stroom = G != nullptr && G->Wc > 0.0;
    const std::int32_t k = stroom ? G->k : BestudeerdeKabel(c);
    const double De = stroom               ? G->De
                      : c.Buis.CableInDuct ? c.Buis.DductExt / 1000.0
                                           : c.Kabeltype->D_ext / 1000.0;
    const double rho = omgeving.RhoGround;
    const double delta = omgeving.Warmtediffusiviteit;
    const double x = c.Xpos[k] / 1000.0;
    const double y = c.Depth[k] / 1000.0;
    struct Afstand {
        std::size_t bron;
        double d, dBeeld, W;
    };
    std::vector<Afstand> afstanden;
    for (std::size_t s = 0; s < n; ++s) {
        for (const WarmteLijn &l : lijnen[s]) {
            if (s == eigen && (l.kabel == 0 || l.kabel == k)) {
                continue; // the studied cable itself, or its circuit's one line
            }
            // No line lies closer than touching the studied cable.
            const double d = std::max(std::hypot(x - l.x, y - l.y), De / 2.0);
            afstanden.push_back({s, d, std::hypot(x - l.x, y + l.y), l.W});
        }
    }
    const double Rint = stroom ? G->Wc * (G->Netwerk.T_A + G->Netwerk.T_B) : 0.0;
    const double Eigen = stroom ? (G->Wc + G->Ws + G->Wa) * T4 : 0.0;
    std::vector<double> extern_(n, 0.0);
    extern_[eigen] = Eigen;
    for (const Afstand &a : afstanden) {
        extern_[a.bron] += LijnStationair(a.d, a.dBeeld, a.W, rho);
    }
    double totaal = Rint;
    for (const double e : extern_) {
        totaal += e;
    }
    // Nothing heats the cable that follows a current: its whole rise is its own.
    if (!(totaal > 0.0)) {
        doel.R[eigen][Stationair] = 1.0;
        return;
    }
    doel.k = (totaal - Rint) / totaal;
    doel.kBerekend = true;
    for (std::size_t s = 0; s < n; ++s) {
        doel.S[s][Stationair] = extern_[s] / totaal;
        doel.R[s][Stationair] = doel.S[s][Stationair] + (s == eigen ? Rint / totaal : 0.0);
    }
    std::vector<double> e(n);
    for (std::int32_t h = 1; h <= HistorieUren; ++h) {
        const double t = 3600.0 * h;
        const auto hh = static_cast<std::size_t>(h);
        // Without losses of its own the cable passes its neighbours' heat to the conductor as it
        // reaches the surface.
        const double alpha = stroom ? KabelBereikfactor(t, G->TweeLus, G->Netwerk) : 1.0;
        doel.A[hh] = alpha;
        std::fill(e.begin(), e.end(), 0.0);
        e[eigen] = stroom ? Eigen * GrondResponsEnkel(t, G->De, G->L, delta) : 0.0;
        for (const Afstand &a : afstanden) {
            e[a.bron] += LijnRespons(t, a.d, a.dBeeld, a.W, rho, delta);
        }
        for (std::size_t s = 0; s < n; ++s) {
            doel.S[s][hh] = alpha * e[s] / totaal;
            doel.R[s][hh] = doel.S[s][hh] + (s == eigen ? alpha * Rint / totaal : 0.0);
        }
    }
}

// The dry zone of partial drying: the part of every rise outside the cable grows by the ratio nu
// of the dry to the wet resistivity, and the whole is taken per unit of the steady rise with
// drying again (which the steady-state calculation gives).
void DroogZone(double nu, CyclusDoel &doel)
{
    if (!doel.kBerekend) {
        return;
    }
    const double noemer = 1.0 + (nu - 1.0) * doel.k;
    for (std::size_t s = 0; s < doel.R.size(); ++s) {
        for (std::size_t h = 0; h < doel.R[s].size(); ++h) {
            const double intern = s == doel.bron ? (1.0 - doel.k) * doel.A[h] : 0.0;
            doel.R[s][h] = (intern + nu * (doel.R[s][h] - intern)) / noemer;
            doel.S[s][h] = nu * doel.S[s][h] / noemer;
        }
    }
}

// The total responses of a target with every source at its permissible current.
void TotaleResponsen(const CyclusDoel &doel, DynamischContext &context)
{
    context.R.fill(0.0);
    context.S.fill(0.0);
    context.A.fill(0.0);
    for (std::int32_t h = 0; h <= HistorieUren; ++h) {
        const auto hh = static_cast<std::size_t>(h);
        for (std::size_t s = 0; s < doel.R.size(); ++s) {
            context.R[hh] += doel.R[s][hh];
            context.S[hh] += doel.S[s][hh];
        }
        context.A[hh] = doel.A[hh];
    }
    context.Dagcyclus.k = doel.k;
    context.Dagcyclus.kBerekend = doel.kBerekend;
}

// Rates the list and prepares every target (or the studied circuit alone): the sources with
// their permissible currents and lines of heat, the targets with their responses. False when
// the studied circuit is not among the cable circuits rated.
bool BouwModel(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
               TCircuit &Circuit, bool alleenBestudeerd, CyclusModel &m)
{
    Note(context, BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0));
    std::vector<std::vector<WarmteLijn>> lijnen;
    std::size_t bestudeerd = Omgeving.CircuitList.size();
    for (TCircuit *c : Omgeving.CircuitList) {
        if (c == nullptr || !c->Kabeltype || c->Kabeltype->n_cond <= 0 || !IsKabelCircuit(*c)) {
            continue;
        }
        if (!HasRecords(*c)) {
            return false;
        }
        if (c == &Circuit) {
            bestudeerd = m.bronnen.size();
        }
        m.bronnen.push_back(c);
        m.Iref.push_back(Finite(context, c->Current_runtime));
        lijnen.push_back(LijnenVan(*c));
        for (WarmteLijn &l : lijnen.back()) {
            l.W = Finite(context, l.W);
        }
    }
    if (bestudeerd >= m.bronnen.size()) {
        return false;
    }
    // Every preparation (a pipe-type cable's network runs the temperatures) sees the ratings.
    for (std::size_t s = 0; s < m.bronnen.size(); ++s) {
        m.bronnen[s]->Stroom = m.Iref[s];
    }
    m.gelijk = Omgeving.GelijkbelasteCircuits || m.bronnen.size() == 1;
    const auto maakDoel = [&](std::size_t s) {
        CyclusDoel doel;
        doel.circuit = m.bronnen[s];
        doel.bron = s;
        doel.inDuct =
            doel.circuit->Buis.CableInDuct || doel.circuit->Kabeltype->SheConfig == scPipeType;
        return doel;
    };
    if (context.ResponsiesGegeven) {
        // Known responses of the studied circuit to the whole list: every load follows its own.
        CyclusDoel doel = maakDoel(bestudeerd);
        doel.R.assign(m.bronnen.size(), TRespons{});
        doel.S.assign(m.bronnen.size(), TRespons{});
        for (std::size_t h = 0; h <= static_cast<std::size_t>(HistorieUren); ++h) {
            doel.R[bestudeerd][h] = context.R[h];
            doel.S[bestudeerd][h] = context.S[h];
            doel.A[h] = context.A[h];
        }
        doel.k = context.Dagcyclus.k;
        doel.kBerekend = context.Dagcyclus.kBerekend;
        doel.R[bestudeerd][Stationair] = 1.0;
        doel.S[bestudeerd][Stationair] = doel.k;
        doel.A[Stationair] = 1.0;
        m.doelen.push_back(std::move(doel));
        m.gelijk = true;
        return true;
    }
    for (std::size_t s = 0; s < m.bronnen.size(); ++s) {
        if (alleenBestudeerd && s != bestudeerd) {
            continue;
        }
        if (s == bestudeerd) {
            m.bestudeerd = m.doelen.size();
        }
        CyclusDoel doel = maakDoel(s);
        TCircuit &c = *doel.circuit;
        if (m.Iref[s] > 0.0 || s == bestudeerd) {
            TransientGegevens G;
            TransientVoorbereiding(solver, context, Omgeving, c, G);
            const double T4 = HasRecords(c) ? c.IEC287_Values->T4 : Nan;
            DoelResponsen(Omgeving, c, &G, T4, lijnen, doel);
        } else {
            DoelResponsen(Omgeving, c, nullptr, Nan, lijnen, doel);
        }
        m.doelen.push_back(std::move(doel));
    }
    return true;
}

// The conductor and surface temperatures of every target with no current, or with every source
// at its permissible current.
void Temperaturen(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                  CyclusModel &m, bool belast)
{
    for (std::size_t s = 0; s < m.bronnen.size(); ++s) {
        m.bronnen[s]->Stroom = belast ? m.Iref[s] : 0.0;
    }
    Note(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
    for (CyclusDoel &doel : m.doelen) {
        const TCircuit &c = *doel.circuit;
        (belast ? doel.ThetaCR : doel.ThetaC0) = Finite(context, c.ThetaCond[0]);
        (belast ? doel.ThetaSR : doel.ThetaS0) =
            Finite(context, Oppervlaktetemperatuur(c, doel.inDuct));
    }
}

// The hourly rise of every target per unit of its steady rise, for each source at load 1: the
// losses of the last six hours, each times the growth of the response in its hour, and the mean
// loss for what the response still has to reach.
class UurStijgingen {
public:
    UurStijgingen(const CyclusModel &m, const TUurTabel &Y, double mu, std::int32_t D)
        : m_n(m.bronnen.size()), m_D(static_cast<std::size_t>(D))
    {
        m_H.resize(m.doelen.size() * m_n * m_D * 2);
        for (std::size_t c = 0; c < m.doelen.size(); ++c) {
            for (std::size_t s = 0; s < m_n; ++s) {
                for (std::int32_t i = 0; i < D; ++i) {
                    const auto ii = static_cast<std::size_t>(i);
                    m_H[Index(c, s, ii, 0)] = Uurwaarde(m.doelen[c].R[s], Y, mu, i, D);
                    m_H[Index(c, s, ii, 1)] = Uurwaarde(m.doelen[c].S[s], Y, mu, i, D);
                }
            }
        }
    }
    // The conductor's rise of target c at hour i with the sources at loads x.
    double Geleider(std::size_t c, const std::vector<double> &x, std::size_t i) const
    {
        double som = 0.0;
        for (std::size_t s = 0; s < m_n; ++s) {
            som += x[s] * m_H[Index(c, s, i, 0)];
        }
        return som;
    }
    double Deel(std::size_t c, std::size_t s, std::size_t i) const
    {
        return m_H[Index(c, s, i, 0)];
    }
    // The part of the surface's rise the responses follow hour by hour (without the mean rest).
    double Oppervlak(std::size_t c, std::size_t s, std::size_t i) const
    {
        return m_H[Index(c, s, i, 1)];
    }
    // The hottest hour of target c (the earliest of a tie) and its rise.
    double Piek(std::size_t c, const std::vector<double> &x, std::size_t &uur) const
    {
        uur = 0;
        double piek = Geleider(c, x, 0);
        for (std::size_t i = 1; i < m_D; ++i) {
            const double v = Geleider(c, x, i);
            if (v > piek) {
                piek = v;
                uur = i;
            }
        }
        return piek;
    }
    std::size_t Uren() const { return m_D; }

    static double Uurwaarde(const TRespons &T, const TUurTabel &Y, double mu, std::int32_t i,
                            std::int32_t D)
    {
        double s = 0.0;
        for (std::int32_t j = 0; j < HistorieUren; ++j) {
            const auto ij = static_cast<std::size_t>((i - j + D) % D);
            const auto jj = static_cast<std::size_t>(j);
            s += Y[ij] * (T[jj + 1] - T[jj]);
        }
        return s + mu * (T[Stationair] - T[static_cast<std::size_t>(HistorieUren)]);
    }

private:
    std::size_t Index(std::size_t c, std::size_t s, std::size_t i, std::size_t deel) const
    {
        return ((c * m_n + s) * m_D + i) * 2 + deel;
    }
    std::size_t m_n;
    std::size_t m_D;
    std::vector<double> m_H;
};

// Solves a x = b by elimination with partial pivoting (a square, row-major); false when
// singular.
bool LosOp(std::vector<double> a, std::vector<double> &b)
{
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t r = k + 1; r < n; ++r) {
            if (std::abs(a[r * n + k]) > std::abs(a[p * n + k])) {
                p = r;
            }
        }
        if (!(std::abs(a[p * n + k]) > 0.0)) {
            return false;
        }
        if (p != k) {
            for (std::size_t q = 0; q < n; ++q) {
                std::swap(a[k * n + q], a[p * n + q]);
            }
            std::swap(b[k], b[p]);
        }
        for (std::size_t r = k + 1; r < n; ++r) {
            const double f = a[r * n + k] / a[k * n + k];
            for (std::size_t q = k; q < n; ++q) {
                a[r * n + q] -= f * a[k * n + q];
            }
            b[r] -= f * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        double v = b[k];
        for (std::size_t q = k + 1; q < n; ++q) {
            v -= a[k * n + q] * b[q];
        }
        b[k] = v / a[k * n + k];
    }
    return true;
}

// The one load for every source at which the first target reaches its limit.
bool GemeenschappelijkeLast(const CyclusModel &m, const UurStijgingen &u, std::vector<double> &x)
{
    x.assign(m.bronnen.size(), 1.0);
    double t = std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < m.doelen.size(); ++c) {
        std::size_t uur = 0;
        const double piek = u.Piek(c, x, uur);
        if (m.doelen[c].Begrensd && piek > 0.0) {
            t = std::min(t, m.doelen[c].Limiet / piek);
        }
    }
    if (!(t > 0.0) || !std::isfinite(t)) {
        return false;
    }
    std::fill(x.begin(), x.end(), t);
    return true;
}

// The loads at which every target with a limit peaks exactly at it: with each target's hottest
// hour fixed the peaks are linear in the loads; the hours are found again until they stay.
bool EigenLasten(const CyclusModel &m, const UurStijgingen &u, std::vector<double> &x)
{
    const std::size_t n = m.bronnen.size();
    std::vector<std::size_t> doelVan(n, m.doelen.size());
    for (std::size_t c = 0; c < m.doelen.size(); ++c) {
        doelVan[m.doelen[c].bron] = c;
    }
    // Sources whose load is found: circuits carrying a current, with a limit.
    std::vector<std::size_t> vrij;
    for (std::size_t s = 0; s < n; ++s) {
        if (doelVan[s] < m.doelen.size() && m.doelen[doelVan[s]].Begrensd && m.Iref[s] > 0.0) {
            vrij.push_back(s);
        }
    }
    if (vrij.empty()) {
        return false;
    }
    std::vector<std::size_t> uren(n, 0);
    for (const std::size_t s : vrij) {
        u.Piek(doelVan[s], x, uren[s]);
    }
    const std::size_t k = vrij.size();
    for (std::int32_t ronde = 0; ronde < 100; ++ronde) {
        std::vector<double> a(k * k);
        std::vector<double> b(k);
        for (std::size_t r = 0; r < k; ++r) {
            const std::size_t c = doelVan[vrij[r]];
            const std::size_t uur = uren[vrij[r]];
            b[r] = m.doelen[c].Limiet;
            for (std::size_t s = 0; s < n; ++s) {
                const double h = u.Deel(c, s, uur);
                const auto q = std::find(vrij.begin(), vrij.end(), s);
                if (q == vrij.end()) {
                    b[r] -= x[s] * h;
                } else {
                    a[r * k + static_cast<std::size_t>(q - vrij.begin())] = h;
                }
            }
        }
        if (!LosOp(std::move(a), b)) {
            return false;
        }
        for (std::size_t q = 0; q < k; ++q) {
            if (!(b[q] > 0.0) || !std::isfinite(b[q])) {
                return false;
            }
            x[vrij[q]] = b[q];
        }
        bool zelfde = true;
        for (const std::size_t s : vrij) {
            std::size_t uur = 0;
            u.Piek(doelVan[s], x, uur);
            zelfde = zelfde && uur == uren[s];
            uren[s] = uur;
        }
        if (zelfde) {
            return true;
        }
    }
    return false;
}

// From loads at which no target exceeds its limit, raises the load of each source whose own
// target has a limit in turn, as far as that target and every other one let it (the rises only
// grow with a load), until none can rise further: each source then is at its own limit or held
// by another target at its limit.
void Ophogen(const CyclusModel &m, const UurStijgingen &u, std::vector<double> &x)
{
    const std::size_t n = m.bronnen.size();
    const std::size_t D = u.Uren();
    std::vector<bool> verhoogbaar(n, false);
    for (const CyclusDoel &doel : m.doelen) {
        verhoogbaar[doel.bron] = doel.Begrensd && m.Iref[doel.bron] > 0.0;
    }
    // The rise of every target in every hour at the loads x, kept as they grow.
    std::vector<double> T(m.doelen.size() * D);
    for (std::size_t c = 0; c < m.doelen.size(); ++c) {
        for (std::size_t i = 0; i < D; ++i) {
            T[c * D + i] = u.Geleider(c, x, i);
        }
    }
    for (std::int32_t ronde = 0; ronde < 1000; ++ronde) {
        double grootste = 0.0;
        for (std::size_t s = 0; s < n; ++s) {
            if (!verhoogbaar[s]) {
                continue;
            }
            double delta = std::numeric_limits<double>::infinity();
            for (std::size_t c = 0; c < m.doelen.size(); ++c) {
                if (!m.doelen[c].Begrensd) {
                    continue;
                }
                for (std::size_t i = 0; i < D; ++i) {
                    const double h = u.Deel(c, s, i);
                    if (h > 0.0) {
                        delta = std::min(delta, (m.doelen[c].Limiet - T[c * D + i]) / h);
                    }
                }
            }
            if (!(delta > 0.0) || !std::isfinite(delta)) {
                continue;
            }
            x[s] += delta;
            grootste = std::max(grootste, delta / x[s]);
            for (std::size_t c = 0; c < m.doelen.size(); ++c) {
                for (std::size_t i = 0; i < D; ++i) {
                    T[c * D + i] += delta * u.Deel(c, s, i);
                }
            }
        }
        if (grootste < 1e-12) {
            break;
        }
    }
}

// The loads at the limit: the largest at which no target exceeds its limit in any hour. Circuits
// that are not equally loaded each take the load that brings it to its limit when every one of
// them may carry at least its permissible current that way; otherwise (a circuit would have to
// carry less than in the steady state for its neighbours' sake) they start from the common load
// and rise as far as their neighbours let them.
bool Grenslasten(const CyclusModel &m, const UurStijgingen &u, std::vector<double> &x)
{
    if (!GemeenschappelijkeLast(m, u, x)) {
        return false;
    }
    if (m.gelijk) {
        return true;
    }
    std::vector<double> eigen = x;
    bool zelf = EigenLasten(m, u, eigen);
    for (std::size_t s = 0; zelf && s < eigen.size(); ++s) {
        zelf = eigen[s] >= 1.0;
    }
    for (std::size_t c = 0; zelf && c < m.doelen.size(); ++c) {
        std::size_t uur = 0;
        zelf = !m.doelen[c].Begrensd || u.Piek(c, eigen, uur) <= m.doelen[c].Limiet * (1.0 + 1e-9);
    }
    if (zelf) {
        x = std::move(eigen);
    } else {
        Ophogen(m, u, x);
    }
    return true;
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

void ResponsTabellen(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                     TCircuit &Circuit)
{
    if (context.ResponsiesGegeven) {
        return;
    }
    context.R.fill(0.0);
    context.S.fill(0.0);
    context.A.fill(0.0);
    context.Dagcyclus.k = 0.0;
    context.Dagcyclus.kBerekend = false;
    std::vector<double> kept;
    StromenBewaard bewaard(Omgeving, kept);
    CyclusModel m;
    if (BouwModel(solver, context, Omgeving, Circuit, true, m)) {
        TotaleResponsen(m.doelen[m.bestudeerd], context);
    } else {
        context.Gaaf = false;
    }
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
        DagcyclusGegevens &d = context.Dagcyclus;
        d.nDays = nDays;
        d.Imax = Imax;
        d.PiekPerCircuit.assign(Omgeving.CircuitList.size(), 0.0);
        context.P.fill(0.0);
        d.Pmax = 0.0;
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            context.P[ii] = Profiel[ii] / 100.0 * Iselect;
            d.Pmax = std::max(d.Pmax, std::abs(context.P[ii]));
        }
        if (!(d.Pmax > 0.0) || !std::isfinite(d.Pmax)) {
            context.Gaaf = false;
            solver.ShowMessage(vertaal("dynamisch", "Het stroomprofiel draagt geen belasting: de "
                                                    "stroom is in elk uur 0 A."));
            return;
        }
        if (!(Imax > 0.0)) {
            context.Gaaf = false;
            return;
        }
        StromenBewaard bewaard(Omgeving, context.BewaardeStromen);
        CyclusModel m;
        if (!BouwModel(solver, context, Omgeving, Circuit, false, m)) {
            context.Gaaf = false;
            return;
        }
        if (!context.ResponsiesGegeven) {
            TotaleResponsen(m.doelen[m.bestudeerd], context);
        }
        if (Omgeving.Lay == lBurriedPartialDrying) {
            for (CyclusDoel &doel : m.doelen) {
                DroogZone(Omgeving.RhoDry / Omgeving.RhoWet, doel);
            }
        }
        Temperaturen(solver, context, Omgeving, m, false);
        Temperaturen(solver, context, Omgeving, m, true);
        // At their permissible currents the circuits are at their limits (the conductor's, or
        // the surface's where drying must be avoided): each may rise to where its rating put it.
        // Equally loaded circuits carry the governing one's current: the others may rise to the
        // conductor's maximum.
        const bool eigenGrens =
            !m.gelijk || m.bronnen.size() == 1 || Omgeving.Lay == lBurriedAvoidDrying;
        for (CyclusDoel &doel : m.doelen) {
            const double stijging = doel.ThetaCR - doel.ThetaC0;
            const double ruimte = doel.circuit->ThetaCondMax - doel.ThetaC0;
            doel.Begrensd = stijging > 1e-9 && ruimte > 0.0;
            const bool opGrens =
                eigenGrens || std::abs(doel.ThetaCR - doel.circuit->ThetaCondMax) <= GrensMarge;
            doel.Limiet = !doel.Begrensd ? 0.0 : opGrens ? 1.0 : ruimte / stijging;
        }
        const CyclusDoel &doel = m.doelen[m.bestudeerd];
        d.ThetaC0 = doel.ThetaC0;
        d.ThetaS0 = doel.ThetaS0;
        d.DThetaCR = doel.ThetaCR - doel.ThetaC0;
        d.DThetaSR = doel.ThetaSR - doel.ThetaS0;
        if (!doel.Begrensd) {
            context.Gaaf = false; // its own current does not heat it: no rating to find
            return;
        }

        double som = 0.0;
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            d.Y[ii] = (context.P[ii] / d.Pmax) * (context.P[ii] / d.Pmax);
            som += d.Y[ii];
        }
        const double mu = som / D;
        const UurStijgingen u(m, d.Y, mu, D);
        std::vector<double> grens;
        if (!Grenslasten(m, u, grens)) {
            context.Gaaf = false;
            return;
        }
        const std::size_t b = doel.bron;
        if (!(m.Iref[b] > 0.0)) {
            context.Gaaf = false; // it may carry no current: no rating to find
            return;
        }
        const double Ipiek = std::sqrt(grens[b]) * m.Iref[b];
        const double Mminimum = Ipiek / Imax;
        const double Factor = Ipiek / d.Pmax;
        // The profile as it is: every load in the same proportion to its limit.
        std::vector<double> last = grens;
        const double schaal = (d.Pmax / Ipiek) * (d.Pmax / Ipiek);
        for (double &v : last) {
            v *= schaal;
        }

        std::size_t piekuur = 0;
        u.Piek(m.bestudeerd, grens, piekuur);
        d.Mminimum = Mminimum;
        d.MminimumUur = static_cast<std::int32_t>(piekuur);
        d.M.fill(0.0);
        for (std::size_t c = 0; c < m.doelen.size(); ++c) {
            const CyclusDoel &t = m.doelen[c];
            const auto plek =
                std::find(Omgeving.CircuitList.begin(), Omgeving.CircuitList.end(), t.circuit) -
                Omgeving.CircuitList.begin();
            std::size_t uur = 0;
            d.PiekPerCircuit[static_cast<std::size_t>(plek)] =
                Finite(context, t.ThetaC0 + (t.ThetaCR - t.ThetaC0) * u.Piek(c, grens, uur));
        }
        resultaten.Mminimum = Finite(context, Mminimum);
        resultaten.Factor = Finite(context, Factor);

        // The surface follows the responses of the part outside the cable for six hours; the
        // rest of its steady rise comes with the mean loss, each source with its share of it.
        double Stotaal = 0.0;
        for (const TRespons &S : doel.S) {
            Stotaal += S[Stationair];
        }
        const auto oppervlak = [&](const std::vector<double> &x, std::size_t i) {
            double stijging = 0.0;
            for (std::size_t s = 0; s < x.size(); ++s) {
                const TRespons &S = doel.S[s];
                const double deel = Stotaal > 0.0 ? S[Stationair] / Stotaal : s == b ? 1.0 : 0.0;
                const double uurdeel =
                    u.Oppervlak(m.bestudeerd, s, i) -
                    mu * (S[Stationair] - S[static_cast<std::size_t>(HistorieUren)]);
                stijging += x[s] * (d.DThetaCR * uurdeel +
                                    mu * (d.DThetaSR * deel -
                                          d.DThetaCR * S[static_cast<std::size_t>(HistorieUren)]));
            }
            return doel.ThetaS0 + stijging;
        };
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            const double geleider = u.Geleider(m.bestudeerd, grens, ii);
            d.M[ii] = geleider > 0.0 ? Mminimum * std::sqrt(doel.Limiet / geleider) : 0.0;
            resultaten.Stroom_A[ii] = Finite(context, context.P[ii]);
            resultaten.Marge_A[ii] = Finite(context, (Factor - 1.0) * context.P[ii]);
            context.ThetaC[ii] = doel.ThetaC0 + d.DThetaCR * u.Geleider(m.bestudeerd, last, ii);
            context.ThetaS[ii] = oppervlak(last, ii);
        }
        if (!ProfielHoudbaar(solver, context, Omgeving, D)) {
            return;
        }
        for (std::int32_t i = 0; i < D; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            const double geleider = u.Geleider(m.bestudeerd, grens, ii);
            resultaten.MaxGeleidertemperatuur_graden[ii] = Circuit.ThetaCondMax;
            resultaten.Geleidertemperatuur_graden[ii] = Finite(context, context.ThetaC[ii]);
            resultaten.Externetemperatuur_graden[ii] = Finite(context, context.ThetaS[ii]);
            resultaten.VirtueleGeleidertemperatuur_graden[ii] =
                Finite(context, doel.ThetaC0 + d.DThetaCR * geleider);
        }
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
