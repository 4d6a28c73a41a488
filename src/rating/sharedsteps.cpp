/*
 * Turns one cable's current, losses and thermal resistances into layer temperatures, and runs the
 * same heat balance backwards to get the current for a permitted temperature rise. Around that
 * arithmetic it guards a calculation: input is checked before solving, solves that do not settle
 * are noted in the context's work storage and refused afterwards, and results are tested for
 * values that are not finite. Refusals are gathered as circuit names with a reason and go through
 * ShowNoValidResult, which registers the names and shows one message. Return codes tell the caller
 * whether to go on, while the messages themselves go straight to the context.
 */
#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/check.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "rating/iec2_1.h"
#include "rating/solverparts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The steps every driver of the solver shares: the layer temperatures and the rating current of
// one cable, its heat, the messages, and the checks of a calculation's input and results.

namespace kelvo {

using namespace solverparts;

namespace {

// Context for looking up a text that arrives here untranslated. It has to equal the "reken" in the
// VERTAAL_NOOP marks, or those texts would be looked up under another context than they were
// marked for.
constexpr std::string_view MessageContext = "reken";

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared steps

void AddToLayers(RLayerTemperatures &layers, double rise, bool duct)
{
    if (rise == 0.0) {
        return;
    }
    // Duct is only raised when it holds a temperature for this cable.
    if (duct) {
        layers.Duct += rise;
    }
    layers.Serv += rise;
    layers.Arm += rise;
    layers.She += rise;
    layers.Cond += rise;
}

// Works from the outside in: the surface temperature follows from the ambient and the external
// resistances, and each layer further in adds the heat crossing a resistance times that
// resistance. The order matters, since each step starts from the layer before it.
RLayerTemperatures LayerTemperatures(bool inDuct, bool oneDuct, bool ductTemperature, double thetaA,
                                     double dThetaS, double I, double R, double Wd, double lambda1,
                                     double lambda2, double T1, double T2, double T3, double T4acc,
                                     double T4dacc, double T4a, double T4b,
                                     const TwoZoneGround &dryingGround, std::int32_t n)
{
    const double Wc = I * I * R;
    // F is the number of loaded conductors whose heat passes through the external resistance.
    // Three single-core cables in one duct give 3 although n is 1; in other cases it is n.
    const double F = inDuct && oneDuct ? 3.0 : static_cast<double>(n);
    const double nn = static_cast<double>(n);
    const double Wl = Wc * (1.0 + lambda1 + lambda2);
    // Only a duct's medium and wall lie inside T4a and T4b: the rest is the ground's. The medium
    // in the pipe of a pipe-type cable lies in T2 instead.
    const double inside = inDuct ? T4acc + T4dacc : 0.0;
    // The rise across the ground alone, without dThetaS. Joule losses go with T4b and dielectric
    // loss with T4a, so the part inside the duct is taken off both.
    const double ground = F * (Wl * (T4b - inside) + Wd * (T4a - inside));
    RLayerTemperatures t;
    t.Serv = thetaA + F * (Wl * T4b + Wd * T4a) + dThetaS;
    if (inDuct) {
        t.Duct = thetaA + ground + dThetaS;
    }
    // For n = 3, Wl = 11, Wd = 1 and T3 = 0.1 the covering adds 3 * 12 * 0.1 = 3.6 K.
    t.Arm = t.Serv + nn * (Wl + Wd) * T3;
    // The armour loss (lambda2) arises outside T2, so only the conductor and sheath losses cross
    // it.
    t.She = t.Arm + nn * (Wc * (1.0 + lambda1) + Wd) * T2;
    // T1 is per conductor, hence no factor n. Dielectric loss arises throughout the insulation, so
    // on average half of it crosses T1.
    t.Cond = t.She + (Wc + Wd / 2.0) * T1;
    if (ductTemperature && !inDuct) {
        // The pipe lies under its coating (T3), around the medium in it (in T2).
        t.Duct = t.Arm;
    }
    // Comes last, so that a Duct copied from Arm gets the dry-zone rise once, just as Arm does.
    // The extra rise is derived from the ground's share only.
    AddToLayers(t, dryingGround.DryRiseForMoistRise(ground), inDuct || ductTemperature);
    return t;
}

double RatingCurrent(double dTheta, std::int32_t n, double F, double R, double Wd, double lambda1,
                     double lambda2, double T1, double T2, double T3, double T4a, double T4b)
{
    const double nn = static_cast<double>(n);
    const double Lw = 1.0 + lambda1 + lambda2;
    // Zero or negative when the dielectric loss alone uses up the permitted rise.
    const double numerator = dTheta - Wd * (T1 / 2.0 + nn * (T2 + T3) + F * T4a);
    const double denominator =
        R * T1 + nn * R * (1.0 + lambda1) * T2 + nn * R * Lw * T3 + F * R * Lw * T4b;
    return AdmissibleCurrent(numerator, denominator);
}

// Heat per cable, with indices from 1. Three single-core cables get an entry each with their own
// lambda1; otherwise the total goes into W[1] and the other entries are not written.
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
        // Every core of a multi-core cable has its own conductor and dielectric loss, as its
        // layer temperatures count them (a heat source has no dielectric loss).
        W[1] = 3.0 * (Wc * (1.0 + lambda1[1] + lambda2) + Wd);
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
    // Other materials take the highest of the three fractions, so they count as absorbing the most
    // sun.
    default:
        return 0.8;
    }
}

// Expects the untranslated source text, because the lookup happens here.
void ShowCalcMessage(SolverContext &context, std::string_view text)
{
    context.ShowMessage(vertaal(MessageContext, text));
}

std::string CircuitNameForMessage(const TCircuit &circuit)
{
    return IsBlank(circuit.Naam) ? DescribeObjectInMessage(&circuit) : circuit.Naam;
}

void ShowPerimeterError(SolverContext &context, const TCircuit &circuit)
{
    ShowNoValidResult(context, {CircuitNameForMessage(circuit)},
                      VERTAAL_NOOP("reken", "fout met de omtrek van de geul: de lucht erin wordt "
                                            "warmer dan de kabels (de effectieve omtrek is te "
                                            "klein voor hun warmte)"));
}

// The text is translated before the number is filled in, since with the number in it the text
// would no longer match its translation key. The final true prevents a second lookup.
void ShowRunaway(SolverContext &context, const std::vector<std::string> &names)
{
    ShowNoValidResult(context, names,
                      WithArg(vertaal("reken", "de geleidertemperatuur loopt weg (meer dan %1 K "
                                               "boven de omgeving): bij deze stroom is er geen "
                                               "evenwicht"),
                              FloatToCompactStr(RunawayRise)),
                      true);
}

namespace solverparts {

// Matches on the circuit's address, not its name, and keeps the order of the given list. Null
// entries are skipped.
std::vector<std::string> RanAwayNames(SolverContext &context,
                                      const std::vector<TCircuit *> &circuits)
{
    const std::vector<const TCircuit *> &ranAway = context.Work().RanAway;
    std::vector<std::string> names;
    for (const TCircuit *c : circuits) {
        if (c != nullptr && std::find(ranAway.begin(), ranAway.end(), c) != ranAway.end()) {
            names.push_back(CircuitNameForMessage(*c));
        }
    }
    return names;
}

void ShowNoAdmissibleCurrent(SolverContext &context, const std::vector<std::string> &names)
{
    ShowNoValidResult(context, names,
                      VERTAAL_NOOP("reken", "geen toelaatbare stroom: ook zonder belasting wordt "
                                            "een temperatuurgrens overschreden"));
}

// Keeps at most one entry per circuit, cable and kind, reflecting the latest solve: a later
// settled solve clears an earlier failure, and repeated failures add nothing.
void NoteSolveOutcome(SolverContext::Storage &s, const TCircuit &c, std::int32_t k, SolveKind kind,
                      bool settled)
{
    auto &list = s.Unsettled;
    const auto same = [&](const SolverContext::Storage::UnsettledSolve &u) {
        return u.Circuit == &c && u.Cable == k && u.Kind == kind;
    };
    if (settled) {
        std::erase_if(list, same);
    } else if (std::none_of(list.begin(), list.end(), same)) {
        list.push_back({&c, k, kind});
    }
}

// Refuses the given circuits that still have an unsettled solve and overwrites their results with
// a failure. RekenOk means only that none was refused on this ground; a circuit with non-finite
// values still has to go through RequireFiniteResults.
std::int32_t RefuseUnsettledSolves(SolverContext &context, const std::vector<TCircuit *> &circuits,
                                   bool rating)
{
    const auto &list = context.Work().Unsettled;
    if (list.empty()) {
        return RekenOk;
    }
    std::vector<std::string> names;
    for (TCircuit *c : circuits) {
        // A value that is not a number settles nowhere: the check of the results names it.
        if (c == nullptr || !HasOnlyFiniteResults(*c) ||
            std::none_of(list.begin(), list.end(), [&](const auto &u) { return u.Circuit == c; })) {
            continue;
        }
        names.push_back(CircuitNameForMessage(*c));
        if (rating) {
            StoreCurrentFailure(*c);
        } else {
            StoreTemperatureFailure(*c);
        }
    }
    if (names.empty()) {
        return RekenOk;
    }
    // The losses of the cable follow its temperatures and those the losses: where that does not
    // settle, whatever the last step left is no result.
    ShowNoValidResult(context, names,
                      WithArg(vertaal("reken", "de temperaturen en de verliezen van de kabels "
                                               "komen in %1 stappen niet tot rust"),
                              std::to_string(MaxSolverSteps)),
                      true);
    // Circuits passed over above for non-finite values get their message here. The return value
    // can be ignored, as the outcome is already invalid.
    RequireFiniteResults(context, circuits);
    return RekenNoValidResult;
}

} // namespace solverparts

// Joins names as "A, B en C", or cuts the list off and counts the remainder. With lengths 40, 40
// and 30 the running length is 40, then 82, then 114, so two names are shown, followed by "en nog
// 1 circuit".
std::string NamesForMessage(const std::vector<std::string> &names)
{
    // About a line of names; the first is always given.
    constexpr std::size_t NamesBudget = 100;
    if (names.empty()) {
        return {};
    }
    std::size_t shown = 1;
    std::size_t length = names.front().size();
    // The 2 is the length of ", ". Counting stops at the first name that does not fit, even if a
    // later one would.
    while (shown < names.size() && length + 2 + names[shown].size() <= NamesBudget) {
        length += 2 + names[shown].size();
        ++shown;
    }
    // The underscore is needed because "and" is an operator token in C++.
    const std::string and_ = vertaal("reken", "en");
    std::string text = names.front();
    if (shown == names.size()) {
        for (std::size_t i = 1; i < shown; ++i) {
            text += (i + 1 == shown ? " " + and_ + " " : std::string(", ")) + names[i];
        }
        return text;
    }
    for (std::size_t i = 1; i < shown; ++i) {
        text += ", " + names[i];
    }
    const std::size_t others = names.size() - shown;
    return text + " " + vertaal("reken", "en nog") + " " + std::to_string(others) + " " +
           (others == 1 ? vertaal("reken", "circuit") : vertaal("reken", "circuits"));
}

// The full stop is added here, so a reason should not end in one. Pass translated as true for text
// that is already in the user's language.
std::string NoValidResultText(const std::vector<std::string> &names, std::string_view reason,
                              bool translated)
{
    return vertaal("reken", "Geen geldige uitkomst voor") + " " + NamesForMessage(names) + ": " +
           (translated ? std::string(reason) : vertaal(MessageContext, reason)) + ".";
}

void ShowNoValidResult(SolverContext &context, const std::vector<std::string> &names,
                       std::string_view reason, bool translated)
{
    if (names.empty()) {
        return;
    }
    context.NoteNamedWithoutResult(names);
    context.ShowMessage(NoValidResultText(names, reason, translated));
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
    // The explicit template argument selects the template above; a plain call would prefer this
    // overload and recurse without end.
    return AllFinite<std::initializer_list<double>>(values);
}

// The scalar fields are listed by hand, so a new one goes unchecked until it is added here.
bool FiniteRecords(const TResults &r)
{
    return AllFinite(r.T_Geleider) && AllFinite(r.T_Afscherming) && AllFinite(r.T_Armering) &&
           AllFinite(r.T_Buitenmantel) && AllFinite(r.T_Buis) && AllFinite(r.Lambda1accent) &&
           AllFinite(r.Lambda1dubbelaccent) && AllFinite(r.Lambda1) && AllFinite(r.T4) &&
           AllFinite(r.DuctInside) &&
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

// Touching counts as reaching: depth 0.05 with diameter 0.1 leaves 0. The negated comparison also
// makes a value that is not a number count as a problem.
bool ReachesTheSurface(double depth, double diameter)
{
    return !(depth - diameter / 2.0 > 0.0);
}

} // namespace

// Leaves out s, which HasOnlyFiniteResults adds. Records that are absent count as finite.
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

// For three single-core cables, copies the resistances and loss of the hottest one into the fields
// that hold a single value per circuit. It needs the per-cable values and conductor temperatures
// to be filled in first.
void RecordGoverningConductor(const std::vector<TCircuit *> &circuits)
{
    for (TCircuit *c : circuits) {
        if (c == nullptr || CondCount(*c) != 1 || c->Results == nullptr ||
            c->IEC287_Values == nullptr) {
            continue;
        }
        std::int32_t k = 1;
        for (std::int32_t j = 2; j <= 3; ++j) {
            // Strictly greater, so a tie keeps the lowest index: 78, 85, 85 gives cable 2.
            if (c->ThetaCond[j] > c->ThetaCond[k]) {
                k = j;
            }
        }
        TIEC287Values &v = *c->IEC287_Values;
        if (!(v.RacCable[k] > 0.0)) {
            continue; // the cable was not solved on its own
        }
        TResults &r = *c->Results;
        r.Rdc = v.RdcCable[k];
        r.Rac = v.RacCable[k];
        r.ys = v.ysCable[k];
        r.yp = v.ypCable[k];
        r.Geleiderverlies = v.Wcond[k];
        // Keeps both records on the same resistance.
        v.Rac = r.Rac;
    }
}

// Only reports: the values themselves are left as they are, and all affected circuits share one
// message.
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

// Returns the untranslated reason, or an empty string when nothing is wrong or the check does not
// apply. Depth[0] is the reference point and Depth[1] onwards are the cables.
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
            // The duct can lie wholly below ground while this fails: with a diameter of 0.5 and a
            // reference depth of 0.3, 0.05 remains, but a cable at 0.24 gives -0.01.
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
    // Tested before the depth, because a negative height would make the surface test below too
    // lenient.
    if (!(bank.Width > 0 && bank.Height > 0)) {
        return VERTAAL_NOOP("reken", "afmetingen niet groter dan 0");
    }
    if (ReachesTheSurface(bank.Y, bank.Height)) {
        return VERTAAL_NOOP("reken", "deels boven maaiveld");
    }
    // The surface test does not settle this one: the equivalent radius is compared with the full
    // depth Y, and equality is refused too.
    if (!(bank.Y > DuctBankEquivalentRadius(bank))) {
        return VERTAAL_NOOP("reken", "te dicht onder het maaiveld");
    }
    return {};
}

// Goes on after a problem, so the user sees the faults of the environment, duct bank and circuits
// in one run. The result can only change from RekenOk to RekenRefused.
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
    // A linear search keeps the reasons in the order they were first met, which is also the order
    // of the messages.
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
        // The string is reused, so phrases about the environment or an earlier circuit must not
        // carry over.
        phrases.clear();
        if (!CheckCircuitVoorBerekening(*c, environment, phrases)) {
            ShowNoValidResult(context, {CircuitNameForMessage(*c)}, PhrasesAsReason(phrases), true);
            result = RekenRefused;
            // A circuit whose own data is refused gets no geometry check, and so no second
            // message.
            continue;
        }
        if (std::string geometry = BuriedGeometryProblem(*c, environment); !geometry.empty()) {
            add(std::move(geometry), CircuitNameForMessage(*c));
        }
    }
    for (const auto &[reason, names] : byReason) {
        // These reasons are still source texts, which is why the translated flag is not passed as
        // it is for the phrases above.
        ShowNoValidResult(context, names, reason);
        result = RekenRefused;
    }
    return result;
}

} // namespace kelvo
