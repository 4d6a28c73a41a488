#include "rating/dynamisch.h"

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
#include <numbers>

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
template <typename Body>
bool Bestudeer(SolverContext &solver, DynamischContext &context, const TOmgeving &Omgeving,
               const TCircuit &Circuit, Body body)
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
        const double Tp = 3.0 * PipeSpaceThermalResistance(cable, Circuit.ThetaDuct[0],
                                                           Circuit.ThetaArm[0], 0.0, Circuit.Buis);
        const double kept = Circuit.Stroom;
        Circuit.Stroom = I;
        Note(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
        Circuit.Stroom = kept;
        const double lambda2 = Circuit.Results ? Circuit.Results->Lambda2 : Nan;
        if (cable.OilDuct != odNone) {
            n.T_B = (nu1 + lambda2) * (T3 + T2);
            n.Q_B = (1.0 - p) * q.Qi + q.Qoil / lambda;
        } else if (cable.ArmConfig == acNone) {
            n.T_B = lambda * Tp + (nu1 + lambda2) * (T3 + T2);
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

TVerliesStap VerliesStap(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                         TCircuit &Circuit, double I1, double I2, double Rac_R, std::int32_t k,
                         std::int32_t type)
{
    TVerliesStap v;
    {
        std::vector<double> kept;
        StromenBewaard bewaard(Omgeving, kept);
        const bool pipeType = Circuit.Kabeltype && Circuit.Kabeltype->SheConfig == scPipeType;

        const bool gelijk = Omgeving.GelijkbelasteCircuits;
        Omgeving.GelijkbelasteCircuits = false;
        SetStromen(Omgeving, I1);
        Note(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
        v.Theta1 = Circuit.ThetaCond[0];
        v.ThetaOppervlak1 = Oppervlaktetemperatuur(Circuit, pipeType);
        Omgeving.GelijkbelasteCircuits = gelijk;
        if (HasRecords(Circuit)) {
            v.W1 = ConductorLosses(Circuit, k);
            v.Rac1 = Circuit.IEC287_Values->Rac;
        } else {
            context.Gaaf = false;
        }

        SetStromen(Omgeving, I2);
        Note(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
        double R2 = Nan;
        if (HasRecords(Circuit)) {
            v.W2 = ConductorLosses(Circuit, k);
            R2 = Circuit.IEC287_Values->Rac;
        } else {
            context.Gaaf = false;
        }
        v.DeltaW = v.W2 * Rac_R / R2 - v.W1;

        SetStromen(Omgeving, 0.0);
        Note(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
        v.Theta0 = Circuit.ThetaCond[0];
    }

    v.CablesPerCircuit = IsThreeCore(Circuit) || AllInOneDuct(Circuit) ? 1 : 3;
    v.CablesAll =
        type > 2 ? CheckedMul(v.CablesPerCircuit, AantalCircuits(Omgeving)) : v.CablesPerCircuit;
    Note(context, BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0));
    return v;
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

TransientStapUitvoer TransientStap(const TOmgeving &Omgeving, const TCircuit &Circuit,
                                   const TransientStapInvoer &in)
{
    TransientStapUitvoer out;
    const double t = 3600.0 * in.n;
    const double delta = Omgeving.Warmtediffusiviteit;
    const double rho = Omgeving.RhoGround;
    const TTweeLus &l = in.TweeLus;
    const double thetaC =
        in.DeltaW * (l.T_a * (1.0 - std::exp(-l.a * t)) + l.T_b * (1.0 - std::exp(-l.b * t)));
    const double alpha = thetaC / (in.DeltaW * (in.Netwerk.T_A + in.Netwerk.T_B));
    const double Q = ExponentieleIntegraal(in.De * in.De / (16.0 * delta * t)) -
                     ExponentieleIntegraal(in.L * in.L / (delta * t));

    double sum = 0.0;
    if (in.CablesAll > 1 && Circuit.Results) {
        const double x = Circuit.Xpos[in.k] / 1000.0;
        const double y = Circuit.Depth[in.k] / 1000.0;
        const double I = Circuit.Current_runtime;
        const TLambdaArray &lambda1 = Circuit.Results->Lambda1;
        for (const TCircuit *other : Omgeving.CircuitList) {
            if (other == nullptr) {
                continue;
            }
            for (std::int32_t i = 1; i <= in.CablesPerCircuit; ++i) {
                if (other == &Circuit && i == in.k) {
                    continue;
                }
                const double xi = other->Xpos[i] / 1000.0;
                const double yi = other->Depth[i] / 1000.0;
                const double d2 = (x - xi) * (x - xi) + (y - yi) * (y - yi);
                const double dImage2 = (x - xi) * (x - xi) + (y + yi) * (y + yi);
                const double Wi =
                    in.DeltaW + in.DeltaW / in.W2 * (I * I * in.R_R * lambda1[i] + in.Wa);
                sum += rho * Wi / (4.0 * Pi) *
                       (ExponentieleIntegraal(d2 / (4.0 * delta * t)) -
                        ExponentieleIntegraal(dImage2 / (4.0 * delta * t)));
            }
        }
    }
    const double Wk =
        (in.DeltaW + in.DeltaW / in.W2 * (in.Ws + in.Wa)) * (AllInOneDuct(Circuit) ? 3.0 : 1.0);
    out.ThetaExtern = sum + rho * Wk * Q / (4.0 * Pi);
    out.Stijging = thetaC + alpha * out.ThetaExtern;
    const double beta = Circuit.Kabeltype && Circuit.Kabeltype->CondMat == cmCu ? 234.5 : 228.0;
    const double theta = out.Stijging;
    out.Bereik = alpha;
    out.Noemer = 1.0 + (in.ThetaEind - theta) / (beta + in.ThetaStart);
    out.ThetaGeleider = in.ThetaStart + theta / out.Noemer;
    const double h = in.h1 * in.h1 * in.R1;
    out.I = in.I_R * std::sqrt(h / in.R_R +
                               (in.R_max / in.R_R) * (1.0 - h / in.R_max) / (theta / in.ThetaRef));
    return out;
}

TransientStapInvoer StapInvoer(const TransientGegevens &G, const TVerliesStap &v)
{
    TransientStapInvoer in;
    in.k = G.k;
    in.CablesAll = v.CablesAll;
    in.CablesPerCircuit = v.CablesPerCircuit;
    in.I_R = G.I_R;
    in.De = G.De;
    in.L = G.L;
    in.DeltaW = v.DeltaW;
    in.W2 = v.W2;
    in.Ws = G.Ws;
    in.Wa = G.Wa;
    in.R_R = G.Rac_R;
    in.R1 = v.Rac1;
    in.TweeLus = G.TweeLus;
    in.Netwerk = G.Netwerk;
    in.ThetaStart = v.Theta1;
    return in;
}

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
    return Bestudeer(solver, context, Omgeving, Circuit, [&] {
        const std::int32_t type = ConfiguratieType(Circuit, AantalCircuits(Omgeving));
        TransientGegevens G;
        TransientVoorbereiding(solver, context, Omgeving, Circuit, G);
        const TVerliesStap v =
            VerliesStap(solver, context, Omgeving, Circuit, Ivoor, Inieuw, G.Rac_R, G.k, type);
        Geleider[0] = Finite(context, v.Theta1);
        Mantel[0] = Finite(context, v.ThetaOppervlak1);
        Max[0] = ThetaMax;
        std::int32_t steps = 0;
        if (v.DeltaW > 0.0) {
            TransientStapInvoer in = StapInvoer(G, v);
            in.h1 = 1.0;
            in.R_max = 1.0;
            in.ThetaEind = G.Theta_R - Omgeving.ThetaAmb_Ondergronds;
            in.ThetaRef = 1.0;
            for (std::int32_t n = 1; n <= Uren; ++n) {
                in.n = n;
                const TransientStapUitvoer out = TransientStap(Omgeving, Circuit, in);
                const auto i = static_cast<std::size_t>(n);
                Uur[i] = n;
                Geleider[i] = Finite(context, out.ThetaGeleider);
                // The surface gets the share of the external rise that the heat leaving the
                // cable has brought it, and its losses follow the conductor's resistance as the
                // conductor's own rise does: it stays below the conductor while the current
                // rises.
                Mantel[i] =
                    Finite(context, v.ThetaOppervlak1 + out.Bereik * out.ThetaExtern / out.Noemer);
                Max[i] = ThetaMax;
                Laatste = Geleider[i];
                ++steps;
            }
        }
        if (steps == 0) {
            context.Gaaf = false; // the step was not calculated
        }
    });
}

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
    if (Uren < 1) {
        return false;
    }
    return Bestudeer(solver, context, Omgeving, Circuit, [&] {
        const std::int32_t type = ConfiguratieType(Circuit, AantalCircuits(Omgeving));
        TransientGegevens G;
        TransientVoorbereiding(solver, context, Omgeving, Circuit, G);
        const TVerliesStap v =
            VerliesStap(solver, context, Omgeving, Circuit, Ivoor, G.I_R, G.Rac_R, G.k, type);
        // Without a rise of the losses towards the permissible current there is no emergency
        // current to find (the attainment would divide by the loss step).
        if (!(v.DeltaW > 0.0)) {
            context.Gaaf = false;
            return;
        }
        TransientStapInvoer in = StapInvoer(G, v);
        in.h1 = Ivoor / G.I_R;
        in.R_max = G.Rac_R;
        in.ThetaEind = G.Theta_R;
        in.ThetaRef = G.Theta_R - v.Theta1;
        for (std::int32_t n = 1; n <= Uren; ++n) {
            in.n = n;
            const TransientStapUitvoer out = TransientStap(Omgeving, Circuit, in);
            const auto i = static_cast<std::size_t>(n - 1);
            Uur[i] = n;
            Stroomwaarden[i] = Finite(context, out.I);
        }
        Laatste = Stroomwaarden.back();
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
    return Bestudeer(solver, context, Omgeving, Circuit, [&] {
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
            resultaten.MaxGeleidertemperatuur_graden[ii] = Circuit.ThetaCondMax;
            context.ThetaC[ii] = doel.ThetaC0 + d.DThetaCR * u.Geleider(m.bestudeerd, last, ii);
            context.ThetaS[ii] = oppervlak(last, ii);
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
