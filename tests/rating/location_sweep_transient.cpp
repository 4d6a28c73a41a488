// What the transient families of the location sweep share: the cable circuits by name, the
// emergency currents of one, the current before a step and its duration picked from its
// permissible current, and the step worked out on its own that holds an emergency current for
// its duration.

#include "location_sweep.h"
#include "model/netutils.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"

#include <algorithm>
#include <cmath>

namespace kelvo::sweep {

// Returns names, not pointers, because each study opens its own copy of the location and finds the
// circuit there again with CircuitNamed. The names keep the order of CircuitList, so a seeded pick
// among them repeats.
std::vector<std::string> CableCircuitNames(const TNetwerk &net)
{
    std::vector<std::string> names;
    for (const TCircuit *c : net.Omgeving->CircuitList) {
        if (c != nullptr && IsKabelCircuit(*c) && c->Kabeltype && c->Kabeltype->n_cond > 0) {
            names.push_back(c->Naam);
        }
    }
    return names;
}

// Works on a fresh copy opened from the text, so whatever `change` does to the network stays
// within this call. It runs before the emergency current is worked out and on the same solver, so
// the solver carries over what it did there.
EmergencySeries EmergencyOf(const std::string &content, const std::string &name,
                            std::int32_t before, std::int32_t hours,
                            const std::function<void(SolverContext &, TNetwerk &)> &change)
{
    EmergencySeries s;
    auto net = OpenListed(content);
    std::vector<std::string> messages;
    SolverContext solver([&messages](const std::string &text) { messages.push_back(text); });
    if (change) {
        change(solver, *net);
    }
    DynamischContext context;
    std::vector<std::int32_t> uur;
    double last = 0.0;
    StepGroupResult group;
    s.Sound = BerekenNoodstroom(solver, context, *net->Omgeving, *CircuitNamed(*net, name), before,
                                hours, uur, s.Currents, last, &group);
    // A null entry becomes an empty name instead of being skipped, so that index h still means
    // hour h + 1 when CompareWithTwin looks up which circuit governs.
    for (const TCircuit *c : group.Governing) {
        s.Governing.push_back(c != nullptr ? c->Naam : std::string());
    }
    s.Message = messages.empty() ? std::string() : messages.front();
    return s;
}

// The draws follow a fixed order: whether the current before is zero, its share if not, then the
// duration. A case without a usable rating returns before drawing.
TransientCase PickTransientCase(const std::string &content, const std::string &name, bool together,
                                Rng &rng, double share, const std::vector<std::int32_t> &durations)
{
    TransientCase picked;
    {
        auto rated = OpenListed(content);
        std::vector<std::string> messages;
        SolverContext solver([&messages](const std::string &text) { messages.push_back(text); });
        TCircuit &circuit = *CircuitNamed(*rated, name);
        const BerekenUitkomst outcome =
            together ? BerekenMaximaleStroom(solver, *rated->Omgeving, false, true, 1.0)
                     : BerekenMaximaleStroomVan(solver, *rated->Omgeving, circuit, 1.0);
        picked.Rated = outcome == BerekenUitkomst::Opgelost;
        if (!picked.Rated) {
            picked.Message = messages.empty() ? std::string() : messages.front();
            return picked;
        }
        picked.Rating = circuit.Current_runtime;
    }
    if (!picked.Picked()) {
        return picked;
    }
    // With a rating of 400 A and a share of 0.85, the current before is 0 in about three cases of
    // ten, else a whole number of amperes from 0 to 340.
    picked.Before =
        rng.Chance(0.3)
            ? 0
            : static_cast<std::int32_t>(std::round(picked.Rating * rng.Uniform(0.0, share)));
    picked.Hours = rng.Pick(durations);
    return picked;
}

StepOnItsOwn::StepOnItsOwn(const std::string &content, const std::string &name, double before,
                           std::int32_t hours)
    : m_location(OpenListed(content)), m_solver(std::make_unique<SolverContext>())
{
    m_step = std::make_unique<networkstep::RatingNetworkStep>(
        *m_solver, *m_location->Omgeving, *CircuitNamed(*m_location, name), before, hours);
}

StepOnItsOwn::~StepOnItsOwn() = default;

std::string
StepOnItsOwn::Overheated(double current,
                         const std::function<double(const networkstep::StepCircuit &)> &room,
                         double *largest) const
{
    // Ask Step().Ok() first, as CompareWithTwin does. The temperatures stand in the order of
    // Circuits().
    const std::vector<double> ends = m_step->ConductorsAfter(current);
    std::string over;
    for (std::size_t j = 0; j < ends.size(); ++j) {
        const networkstep::StepCircuit &c = m_step->Circuits()[j];
        // Measured from the bare limit, without the room, and only ever raised, so one variable
        // can gather the largest excess over many calls.
        if (largest != nullptr) {
            *largest = std::max(*largest, ends[j] - c.Limit);
        }
        // Negated so that a NaN temperature counts as over. With a limit of 90 and a room of 0.8,
        // 90.7 passes and 90.9 is reported.
        if (!(ends[j] <= c.Limit + room(c))) {
            over += Format("%s%s ends at %.3f degC, limit %.3f degC", over.empty() ? "" : "; ",
                           c.Name.c_str(), ends[j], c.Limit);
        }
    }
    return over;
}

} // namespace kelvo::sweep
