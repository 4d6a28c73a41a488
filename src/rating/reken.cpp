#include "rating/reken.h"

#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/naming.h"
#include "model/netutils.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The entries of the solver: its context and the calculation of an environment's circuits by
// their laying. The steps they take are in sharedsteps.cpp, onecable.cpp, imagemethod.cpp,
// onecircuit.cpp and coupledsolve.cpp.

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Context

SolverContext::SolverContext(MessageSink sink)
    : m_sink(std::move(sink)), m_storage(std::make_unique<Storage>())
{
}

SolverContext::~SolverContext() = default;

void SolverContext::SetMessageSink(MessageSink sink)
{
    m_sink = std::move(sink);
}

void SolverContext::ShowMessage(const std::string &text)
{
    ++m_messagesShown;
    if (m_quiet != nullptr) {
        m_quiet->m_texts.push_back(text);
        return;
    }
    if (m_runDepth > 0) {
        if (std::find(m_shownThisRun.begin(), m_shownThisRun.end(), text) != m_shownThisRun.end()) {
            return;
        }
        m_shownThisRun.push_back(text);
    }
    if (m_sink) {
        m_sink(text);
    }
}

QuietRun::QuietRun(SolverContext &context) : m_context(context), m_outer(context.m_quiet)
{
    m_context.m_quiet = this;
}

QuietRun::~QuietRun()
{
    m_context.m_quiet = m_outer;
}

void SolverContext::NoteNamedWithoutResult(const std::vector<std::string> &names)
{
    m_namedWithoutResult.insert(m_namedWithoutResult.end(), names.begin(), names.end());
}

MessageRun::MessageRun(SolverContext &context) : m_context(context)
{
    if (m_context.m_runDepth++ == 0) {
        m_context.m_shownThisRun.clear();
        m_context.m_namedWithoutResult.clear();
    }
}

MessageRun::~MessageRun()
{
    if (--m_context.m_runDepth == 0) {
        m_context.m_shownThisRun.clear();
        m_context.m_namedWithoutResult.clear();
    }
}

TwoZoneGround SolverContext::GroundOf(const TOmgeving &environment) const
{
    return m_ground ? *m_ground : TwoZoneGroundOf(environment);
}

GroundInPlace::GroundInPlace(SolverContext &context, const TwoZoneGround &ground)
    : m_context(context), m_before(context.m_ground)
{
    m_context.m_ground = ground;
}

GroundInPlace::~GroundInPlace()
{
    m_context.m_ground = m_before;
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
// The environment

namespace {

// How many circuits a circuit's arrangement in air describes, itself included: a group of
// Nh x Nv circuits, two or three multi-core cables side by side or above each other; every other
// arrangement (one multi-core cable, the three single-core cables of one circuit, a cable against
// a wall) describes the circuit alone, and so does a heat source.
std::int64_t CircuitsDescribedInAir(const TCircuit &circuit)
{
    const std::int32_t n = circuit.Kabeltype ? circuit.Kabeltype->n_cond : 0;
    if (n == 0) {
        return 1;
    }
    if (circuit.ConfigAir == caGroups) {
        return std::max<std::int64_t>(1, static_cast<std::int64_t>(circuit.NhorizontalAir) *
                                             static_cast<std::int64_t>(circuit.NverticalAir));
    }
    if (n == 3) {
        switch (circuit.ConfigAir) {
        case ca2TouchingH:
        case ca2TouchingV:
        case ca2SpacedV:
            return 2;
        case ca3TouchingH:
        case ca3TouchingV:
        case ca3SpacedV:
            return 3;
        default:
            break;
        }
    }
    return 1;
}

// Circuits in air have no positions of their own: the circuits of a location in air lie together
// on the one support it shows, and heat each other. A circuit is calculated by its arrangement,
// so each must describe at least as many circuits as give off heat there; the circuits whose
// arrangement describes fewer are refused with a message, rather than rated as if alone.
std::int32_t RefuseUndescribedNeighboursInAir(SolverContext &context, const TOmgeving &environment,
                                              bool temperatures)
{
    std::vector<const TCircuit *> heating;
    for (const TCircuit *c : environment.CircuitList) {
        if (c != nullptr && GivesOffHeat(*c, environment, temperatures)) {
            heating.push_back(c);
        }
    }
    if (heating.size() < 2) {
        return RekenOk;
    }
    const auto together = static_cast<std::int64_t>(heating.size());
    std::vector<std::string> names;
    for (const TCircuit *c : heating) {
        if (CircuitsDescribedInAir(*c) < together) {
            names.push_back(CircuitNameForMessage(*c));
        }
    }
    if (names.empty()) {
        return RekenOk;
    }
    ShowNoValidResult(context, names,
                      VERTAAL_NOOP("reken", "de circuits liggen samen in de lucht en verwarmen "
                                            "elkaar, maar de configuratie in lucht beschrijft "
                                            "minder circuits; beschrijf ze samen als groep "
                                            "(opstelling Kabels in groepen) of bereken ze in "
                                            "afzonderlijke locaties"));
    return RekenRefused;
}

// How many circuits of the environment give off heat.
std::size_t HeatingCircuits(const TOmgeving &environment, bool temperatures)
{
    return static_cast<std::size_t>(std::count_if(
        environment.CircuitList.begin(), environment.CircuitList.end(), [&](const TCircuit *c) {
            return c != nullptr && GivesOffHeat(*c, environment, temperatures);
        }));
}

// A laying that one circuit alone can have, refused for the circuits listed together: its own
// message, then the circuits it leaves without a result and the way out.
void ShowRefusedTogether(SolverContext &context, const TOmgeving &environment,
                         std::string_view refusal, std::string_view wayOut)
{
    std::vector<std::string> names;
    for (const TCircuit *c : environment.CircuitList) {
        if (c != nullptr) {
            names.push_back(CircuitNameForMessage(*c));
        }
    }
    std::string text = vertaal("reken", refusal);
    if (!names.empty()) {
        text += " " + NoValidResultText(names, wayOut);
        context.NoteNamedWithoutResult(names);
    }
    context.ShowMessage(text);
}

} // namespace

bool GivesOffHeat(const TCircuit &circuit, const TOmgeving &environment, bool temperatures)
{
    if (!circuit.Kabeltype) {
        return false;
    }
    if (circuit.Kabeltype->n_cond == 0) {
        return !IsMeetpunt(circuit) &&
               !(circuit.bWarmteBronWarmte && circuit.WarmteBronWarmte == 0.0);
    }
    if (!temperatures || circuit.Stroom != 0.0) {
        return true;
    }
    TResults scratch;
    return CalcDielectricLoss(scratch, *circuit.Kabeltype, environment.freq) != 0.0;
}

namespace {

// With drying avoided, every free circuit is rated until the surface of its hottest cable or duct
// reaches the critical temperature. Two such circuits whose cables or ducts overlap (which no
// laying allows; the temperatures take them as touching) do not fix their ratings: several shares
// of the heat bring every surface to that temperature, and a location and its mirror image were
// found at different ones. Such a rating is refused, each pair named. Circuits sharing one
// current, or held at their currents, have one answer and are calculated as touching.
std::int32_t RefuseOverlapsWithDryingAvoided(SolverContext &context, const TOmgeving &environment,
                                             bool temperatures, bool ignoreCurrentLocks)
{
    if (temperatures || environment.Lay != lBurriedAvoidDrying ||
        environment.GelijkbelasteCircuits) {
        return RekenOk;
    }
    std::vector<const TCircuit *> rated;
    for (const TCircuit *c : environment.CircuitList) {
        if (c != nullptr && c->Kabeltype && c->Kabeltype->n_cond > 0 &&
            (!c->CurrentLock || ignoreCurrentLocks)) {
            rated.push_back(c);
        }
    }
    std::vector<HeatDiscs> discs;
    discs.reserve(rated.size());
    for (const TCircuit *c : rated) {
        discs.push_back(GetHeatDiscs(*c));
    }
    std::int32_t result = RekenOk;
    for (std::size_t i = 0; i < rated.size(); ++i) {
        for (std::size_t j = i + 1; j < rated.size(); ++j) {
            if (!HeatDiscsOverlap(discs[i], discs[j])) {
                continue;
            }
            ShowNoValidResult(
                context, {CircuitNameForMessage(*rated[i]), CircuitNameForMessage(*rated[j])},
                VERTAAL_NOOP("reken", "hun kabels of buizen overlappen, wat niet kan; met "
                                      "vermijden van uitdroging liggen hun toelaatbare "
                                      "stromen dan niet vast; leg ze ten minste rakend"));
            result = RekenRefused;
        }
    }
    return result;
}

} // namespace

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
        if (code != RekenOk) {
            return code;
        }
        RecordGoverningConductor(circuits);
        return RequireFiniteResults(context, circuits);
    };
    switch (environment.Lay) {
    case lBurriedNoDrying:
    case lBurriedAvoidDrying:
        if (keepResults) {
            result = ProbeTemperature(context, environment, probeOffset);
        } else {
            result = checked(environment.CircuitList, [&] {
                if (const std::int32_t refused = RefuseOverlapsWithDryingAvoided(
                        context, environment, temperatures, ignoreCurrentLocks);
                    refused != RekenOk) {
                    return refused;
                }
                return SolveCircuits(context, environment, temperatures, factor, ignoreCurrentLocks,
                                     t4Images);
            });
        }
        break;
    case lBurriedPartialDrying:
        if (HeatingCircuits(environment, temperatures) <= 1) {
            // A lone circuit that gives off heat: its cables heat each other by the image method,
            // as in the other buried layings, and each cable's ground dries where it passes the
            // critical isotherm. Measuring points and heat sources without heat beside it read
            // the ground it heats and change nothing of its rating.
            result = checked(environment.CircuitList, [&] {
                return SolveCircuits(context, environment, temperatures, factor, ignoreCurrentLocks,
                                     t4Images);
            });
        } else {
            ShowRefusedTogether(
                context, environment,
                VERTAAL_NOOP("reken",
                             "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit."),
                VERTAAL_NOOP("reken", "gedeeltelijke gronduitdroging wordt alleen berekend voor "
                                      "één circuit per locatie; bereken elk circuit in een eigen "
                                      "locatie, of kies een ligging zonder gedeeltelijke "
                                      "gronduitdroging"));
            result = RekenRefused;
        }
        break;
    case lSolar:
        ShowRefusedTogether(
            context, environment, VERTAAL_NOOP("reken", "Zoninstraling niet mogelijk."),
            VERTAAL_NOOP("reken", "zoninstraling wordt alleen berekend voor één circuit per "
                                  "locatie, niet voor een groep; bereken elk circuit in een eigen "
                                  "locatie, of kies de ligging Kabels in de lucht niet "
                                  "blootgesteld aan zonlicht"));
        result = RekenRefused;
        break;
    case lNoSolar:
        if (circuit.CableConfig == cThreeCore || circuit.CableConfig == cSingleTrefoil) {
            result = checked({&circuit}, [&] {
                if (const std::int32_t refused =
                        RefuseUndescribedNeighboursInAir(context, environment, temperatures);
                    refused != RekenOk) {
                    return refused;
                }
                return GroupInAirSolve(context, circuit, environment, temperatures, t4Images,
                                       factor);
            });
        } else {
            // Beside other circuits in air a circuit is rated as a member of the group its
            // arrangement describes, which the formulas give for three-core cables and trefoils
            // only; alone in a location a flat circuit is rated by itself.
            context.ShowMessage(
                vertaal("reken", "Alleen drie-aderig of driehoek mogelijk bij geen "
                                 "zoninstraling.") +
                " " +
                NoValidResultText(
                    {CircuitNameForMessage(circuit)},
                    VERTAAL_NOOP("reken",
                                 "naast andere circuits in de lucht worden alleen drie-aderige "
                                 "kabels en kabels in driehoek berekend; kies de opstelling Drie "
                                 "rakende kabels, driehoek of Kabels in groepen, of bereken het "
                                 "circuit in een eigen locatie")));
            result = RekenRefused;
        }
        break;
    case lNone:
        // Without a laying there is no model of the surroundings: nothing to compute with.
        ShowNoValidResult(context, {DescribeOmgeving(&environment)},
                          VERTAAL_NOOP("reken", "de ligging is niet gekozen"));
        result = RekenRefused;
        break;
    }
    return result;
}

} // namespace kelvo
