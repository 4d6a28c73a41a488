#include "rating/transientstudy.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "rating/iec2_1.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvo {

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The environment's values as the transient formulas take them: besides what the steady-state
// calculation checks, a thermal diffusivity above 0 (at 0 the ground would never warm up and every
// series would come out finite and wrong). Otherwise the reason is shown as the calculation's
// checks show theirs and nothing is calculated.
bool EnvironmentUsable(SolverContext &solver, const TOmgeving &omgeving)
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

// Shows the box of an unexpected exception and marks the result as not sound.
void ReportException(SolverContext &solver, DynamischContext &context)
{
    context.Sound = false;
    try {
        solver.ShowMessage(CalcErrorText);
    } catch (...) {
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The circuits studied

bool IsTransientCable(const TCircuit &circuit)
{
    return circuit.Kabeltype && circuit.Kabeltype->n_cond > 0 && IsKabelCircuit(circuit);
}

bool CanStudy(const TOmgeving &omgeving, const TCircuit &circuit)
{
    return IsTransientCable(circuit) &&
           std::find(omgeving.CircuitList.begin(), omgeving.CircuitList.end(), &circuit) !=
               omgeving.CircuitList.end();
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

std::int32_t StudiedCable(const TCircuit &Circuit)
{
    std::int32_t k = 1;
    for (std::int32_t i = 2; i <= 3; ++i) {
        if (Circuit.ThetaCond[i] > Circuit.ThetaCond[k]) {
            k = i;
        }
    }
    return k;
}

std::int32_t AantalCircuits(const TOmgeving &Omgeving)
{
    return SizeToInt(Omgeving.CircuitList.size());
}

double SurfaceTemperature(const TCircuit &circuit, bool inDuct)
{
    const std::int32_t k = StudiedCable(circuit);
    return inDuct ? circuit.ThetaDuct[k] : circuit.ThetaServ[k];
}

double ConductorBeta(const TCircuit &circuit)
{
    return circuit.Kabeltype && circuit.Kabeltype->CondMat == cmCu ? 234.5 : 228.0;
}

// ---------------------------------------------------------------------------------------------
// The losses that follow the current

CurrentLosses FollowingLosses(const TCircuit &circuit, std::int32_t k)
{
    if (!HasRecords(circuit)) {
        return {Nan, Nan, Nan};
    }
    const double w = circuit.IEC287_Values->Wcond[k];
    return {IsThreeCore(circuit) ? 3.0 * w : w, circuit.Results->Lambda1[k],
            circuit.IEC287_Values->lambda_2};
}

double FollowingLossesOf(const TCircuit &circuit, std::int32_t k)
{
    if (k > 0) {
        return FollowingLosses(circuit, k).Total();
    }
    double w = 0.0;
    for (std::int32_t i = 1; i <= 3; ++i) {
        w += FollowingLosses(circuit, i).Total();
    }
    return w;
}

// ---------------------------------------------------------------------------------------------
// The solver's runaway rule

bool RunsAway(const TOmgeving &omgeving, double theta)
{
    return !(theta - omgeving.ThetaAmb_Ondergronds < RunawayRise);
}

double RunawayMargin(const TOmgeving &omgeving, double theta0)
{
    return omgeving.ThetaAmb_Ondergronds + RunawayRise - theta0;
}

std::string RunawayRiseText()
{
    return FloatToCompactStr(RunawayRise);
}

// ---------------------------------------------------------------------------------------------
// The bookkeeping of a study

void NoteRun(DynamischContext &context, BerekenUitkomst outcome)
{
    ++context.SolverRuns;
    if (outcome != BerekenUitkomst::Opgelost) {
        context.Sound = false;
    }
}

double FiniteResult(DynamischContext &context, double value)
{
    if (std::isfinite(value)) {
        return value;
    }
    context.Sound = false;
    return 0.0;
}

void Refuse(SolverContext &solver, DynamischContext &context, const std::string &text)
{
    context.Sound = false;
    solver.ShowMessage(text);
}

std::string AmpereText(double I)
{
    return FloatToFixedStr(I, 1);
}

CurrentsKept::CurrentsKept(TOmgeving &omgeving)
    : m_omgeving(omgeving), m_list(omgeving.CircuitList),
      m_equallyLoaded(omgeving.GelijkbelasteCircuits)
{
    for (const TCircuit *c : m_list) {
        m_currents.push_back(c != nullptr ? c->Stroom : 0.0);
    }
}

CurrentsKept::~CurrentsKept()
{
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (m_list[i] != nullptr) {
            m_list[i]->Stroom = m_currents[i];
        }
    }
    m_omgeving.GelijkbelasteCircuits = m_equallyLoaded;
}

// ---------------------------------------------------------------------------------------------
// Refusals and the run of a study

bool HasTransientForm(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                      const std::vector<double> &currents)
{
    if (!IsLayInAir(Omgeving.Lay)) {
        return true;
    }
    context.Sound = false;
    // What the steady state refuses for this installation, at its rating or at the currents the
    // study would start from, is refused with the steady state's own reason.
    const std::int64_t shown = solver.MessagesShown();
    BerekenUitkomst uitkomst = BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0);
    ++context.SolverRuns;
    {
        const CurrentsKept kept(Omgeving);
        for (const double I : currents) {
            if (solver.MessagesShown() != shown) {
                break;
            }
            for (TCircuit *c : Omgeving.CircuitList) {
                if (c != nullptr && IsTransientCable(*c)) {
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

bool RunStudy(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
              const TCircuit &Circuit, const std::vector<double> &currents,
              const std::function<void()> &body)
{
    if (!CanStudy(Omgeving, Circuit)) {
        return false;
    }
    // The study runs the solver several times: it says each thing once.
    MessageRun run(solver);
    try {
        if (!EnvironmentUsable(solver, Omgeving) ||
            !HasTransientForm(solver, context, Omgeving, currents)) {
            context.Sound = false;
            return false;
        }
        body();
    } catch (...) {
        ReportException(solver, context);
    }
    return context.Sound;
}

// ---------------------------------------------------------------------------------------------
// The preparation

bool TransientVoorbereiding(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                            TCircuit &Circuit, TransientGegevens &G, std::int32_t studied,
                            TCircuit *about)
{
    G = TransientGegevens{};
    const bool before = context.Sound;
    context.Sound = true;
    NoteRun(context,
            BerekenMaximaleStroomVan(solver, Omgeving, about != nullptr ? *about : Circuit, 1.0));
    const bool sound = context.Sound && GegevensAtRating(context, Omgeving, Circuit, G, studied);
    context.Sound = before && sound;
    return sound;
}

namespace {

// T4'' of the duct's wall.
double DuctWallResistance(const RBuis &buis)
{
    return DuctThermalResistivity(buis.DuctMat) / (2.0 * std::numbers::pi) *
           std::log(buis.DductExt / buis.DductInt);
}

} // namespace

TransientGegevens WithMediumBefore(const TransientGegevens &G, const TOmgeving &Omgeving,
                                   const TCircuit &Circuit, double surface, double ductOutside)
{
    TransientGegevens g = G;
    if (!(G.Medium > 0.0) || !Circuit.Kabeltype || !(G.Wc > 0.0) || !(surface >= ductOutside)) {
        return g;
    }
    const RBuis &buis = Circuit.Buis;
    const RMediumConstants c = DuctConstants(GetDuctKindIndex(buis.DuctMat, Omgeving.Lay));
    const double wall = DuctWallResistance(buis);
    // The medium's mean temperature as the steady state finds it: halfway across the medium,
    // between the cable's surface and the wall's inside.
    double thetaM = ductOutside;
    double medium = G.Medium;
    for (std::int32_t i = 0; i < 100; ++i) {
        medium = DuctMediumT4(c.U, c.V, c.Y, thetaM, Circuit.Kabeltype->D_ext, buis);
        const double next = surface - medium / (medium + wall) * (surface - ductOutside) / 2.0;
        if (std::abs(next - thetaM) < 0.001) {
            break;
        }
        thetaM = next;
    }
    if (!std::isfinite(medium) || !(medium > G.Medium)) {
        return g;
    }
    const double outer = (G.Wc + G.Ws + G.Wa) / G.Wc;
    const double share = buis.CablesInOneDuct ? 3.0 : 1.0;
    TKabelNetwerk cooler = G.Netwerk;
    cooler.T_B += outer * share * (medium - G.Medium);
    g.Medium = medium;
    g.CoolerLus = NetwerkLussen(cooler);
    g.CoolerMedium = true;
    return g;
}

double CableReach(double t, const TransientGegevens &G)
{
    const double rating = std::clamp(KabelBereikfactor(t, G.TweeLus, G.Netwerk), 0.0, 1.0);
    if (!G.CoolerMedium) {
        return rating;
    }
    // Both over the rating's whole rise of the cable's layers: the cooler loops' ends lie above.
    // The air trails the layers it lies between (the wall beyond it holds heat, the air none), so
    // its larger resistance fades with the cube of the share reached: checked against a step
    // worked out layer by layer whose air follows its own temperature, at or below the limit after
    // an hour and after two over small and large ducts, 1.0-2.0 % below its largest current after
    // an hour and 1.0-2.6 % after two.
    const double cooler = KabelBereikfactor(t, G.CoolerLus, G.Netwerk);
    return std::clamp(rating + (cooler - rating) * (1.0 - rating * rating * rating), 0.0, 1.0);
}

bool GegevensAtRating(DynamischContext &context, const TOmgeving &Omgeving, TCircuit &Circuit,
                      TransientGegevens &G, std::int32_t studied)
{
    G = TransientGegevens{};
    const bool before = context.Sound;
    context.Sound = true;
    if (!Circuit.Kabeltype || !HasRecords(Circuit)) {
        context.Sound = before;
        return false;
    }
    const TKabeltype &cable = *Circuit.Kabeltype;
    G.I_R = Circuit.Current_runtime;
    G.Rac_R = Circuit.Results->Rac;
    G.Theta_R = Circuit.ThetaCond[0];
    G.k = studied >= 1 && studied <= 3 ? studied : StudiedCable(Circuit);
    G.L = Circuit.Depth[G.k] / 1000.0;
    const CurrentLosses losses = FollowingLosses(Circuit, G.k);
    G.Wc = losses.Wc;
    G.Ws = losses.Ws();
    G.Wa = losses.Wa();
    G.De = cable.D_ext / 1000.0;
    const double Dsheath = cable.D_she_ext / 1000.0;
    double dc = ConductorDiameter(cable);
    const double Di = (2.0 * cable.t_1 + 1000.0 * dc) / 1000.0;
    if (IsThreeCore(Circuit)) {
        dc = FictitiousConductorDiameter(cable, Circuit.Results->T1);
    }
    G.p = VanWormer(Di, dc, cable.Unom);
    const TResults &rating = *Circuit.Results;
    G.Netwerk =
        KabelNetwerk(cable, rating, Circuit.Buis, G.Wc, G.Ws, G.Wa, G.p, G.De, Dsheath, dc, G.k);
    G.TweeLus = NetwerkLussen(G.Netwerk);
    G.Tground = OwnGroundResistance(cable, rating, Circuit.Buis, G.k);
    if (Circuit.Buis.CableInDuct && cable.SheConfig != scPipeType &&
        DuctFillingThermalResistivity(Circuit.Buis.DuctMat) <= 0.0 &&
        Circuit.Buis.DductExt > Circuit.Buis.DductInt && Circuit.Buis.DductInt > 0.0) {
        G.Medium = rating.DuctInside[G.k] - DuctWallResistance(Circuit.Buis);
    }
    if (Circuit.Buis.CableInDuct) {
        G.De = Circuit.Buis.DductExt / 1000.0;
    }
    G.type = ConfiguratieType(Circuit, AantalCircuits(Omgeving));
    for (const double v :
         {G.I_R,         G.Rac_R,       G.Theta_R,   G.L,           G.De,          G.p,
          G.Wc,          G.Ws,          G.Wa,        G.Tground,     G.Netwerk.T_A, G.Netwerk.T_B,
          G.Netwerk.Q_A, G.Netwerk.Q_B, G.TweeLus.a, G.TweeLus.b,   G.TweeLus.T_a, G.TweeLus.T_b,
          G.TweeLus.c,   G.TweeLus.T_c, G.TweeLus.d, G.TweeLus.T_d, G.TweeLus.e,   G.TweeLus.T_e,
          G.TweeLus.f,   G.TweeLus.T_f}) {
        FiniteResult(context, v);
    }
    const bool sound = context.Sound;
    context.Sound = before;
    return sound;
}

} // namespace kelvo
