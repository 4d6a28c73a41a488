// The location sweep's check of the daily cycle against the step load: for a buried location
// without drying whose cable circuits carry one current (one circuit, or several equally loaded),
// the cyclic factor of the circuit that governs is the one its own step response implies (IEC
// 60853-2's formula over the response of hours 1 to 6 to switching the current off after the
// permissible current). Cables directly in the ground, in ducts of their own, three in one duct,
// in a duct bank, in a trough. The response is that of the circuit's cable that is the hottest at
// the rating: where another of its single-core cables becomes the hottest in those hours (the
// middle one of a flat formation cools more slowly than an outer one that a duct bank or the
// neighbours make the hottest at the rating), the step load's course, the circuit's hottest
// conductor, follows that other cable, and the response is then taken from each cable followed
// on its own (networkstep); the step load's course still bounds the factor from above, as it
// cools no faster than the governing cable. Not beside a heat source held at its temperature
// (the step keeps its output, the cycle lets it settle).

#include "impliedfactor.h"
#include "location_sweep.h"
#include "model/netutils.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kelvo::sweep {

namespace {

// How closely the factors agree: the cycle and the step are two calculations of the same cable in
// the same ground; about 1 %.
constexpr double FactorTolerance = 0.01;
// K: a conductor this close to its maximum is at it.
constexpr double AtLimit = 0.05;

std::vector<TCircuit *> CableCircuits(TNetwerk &net)
{
    std::vector<TCircuit *> list;
    for (TCircuit *c : net.Omgeving->CircuitList) {
        if (c != nullptr && IsKabelCircuit(*c) && c->Kabeltype && c->Kabeltype->n_cond > 0) {
            list.push_back(c);
        }
    }
    return list;
}

// The default day, one hour at 100 % among hours at 10 %, and six hours at 100 % among hours at
// 20 %.
struct NamedProfile {
    const char *Name;
    TUurTabel Values;
};
std::vector<NamedProfile> Profiles()
{
    std::vector<NamedProfile> p;
    p.push_back({"default", StandaardDagprofiel()});
    TUurTabel peak{};
    TUurTabel six{};
    for (std::size_t h = 0; h < 24; ++h) {
        peak[h] = h == 18 ? 100.0 : 10.0;
        six[h] = h >= 16 && h < 22 ? 100.0 : 20.0;
    }
    p.push_back({"peak1", peak});
    p.push_back({"six-hour peak", six});
    return p;
}

std::string ProfileFile(const TUurTabel &values)
{
    std::string text;
    for (std::size_t h = 0; h < 24; ++h) {
        text += std::to_string(static_cast<int>(values[h])) + "\n";
    }
    return text;
}

} // namespace

void CheckCycleAgainstStep(const GeneratedCase &generated, std::vector<Violation> &violations,
                           Tally &tally)
{
    auto net = OpenListed(generated.Content);
    if (net == nullptr || net->Omgeving->Lay != lBurriedNoDrying) {
        return;
    }
    const Facts facts = FactsOf(*net);
    if (!StepTogether(*net->Omgeving)) {
        return; // circuits with currents of their own: no one step response for the cycle
    }
    for (const TCircuit *c : net->Omgeving->CircuitList) {
        if (c != nullptr && IsWarmtebron(*c) && !c->bWarmteBronWarmte) {
            // A heat source held at its temperature keeps through a step the heat it gives off
            // before it; in the cycle, carried for days, it gives off what holds it there.
            return;
        }
    }
    const std::vector<TCircuit *> cables = CableCircuits(*net);
    if (cables.empty()) {
        return;
    }
    // One circuit of the case, the same every time the case is run.
    Rng rng(generated.Seed * 0x2545F4914F6CDD1Dull +
            static_cast<std::uint64_t>(generated.Number) * 0x9E3779B97F4A7C15ull + 11);
    const std::string name = rng.Pick(cables)->Naam;

    auto study = OpenListed(generated.Content);
    TCircuit *circuit = nullptr;
    for (TCircuit *c : CableCircuits(*study)) {
        if (c->Naam == name) {
            circuit = c;
        }
    }
    std::vector<std::string> messages;
    SolverContext solver([&messages](const std::string &text) { messages.push_back(text); });
    TOmgeving &o = *study->Omgeving;
    const impliedfactor::StepResponse off = impliedfactor::SwitchingOff(solver, o, *circuit);
    if (off.Mixed) {
        return; // no one cable's response to check the factor against
    }
    if (!off.Ok) {
        ++tally.Refused;
        tally.Refusal(messages.empty() ? "cycle against step: " + off.Problem : messages.front());
        return;
    }
    impliedfactor::StepResponse own;
    if (networkstep::SeparateCables(*circuit)) {
        own = impliedfactor::GoverningCableOff(solver, o, *circuit);
        if (!own.Ok) {
            ++tally.Refused;
            tally.Refusal("cycle against each cable's step: " + own.Problem);
            return;
        }
    }
    // The circuit governs the rating: its conductor at its maximum at the permissible current.
    BerekenMaximaleStroom(solver, o, false, true, 1.0);
    const double imax = circuit->Current_runtime;
    if (std::abs(circuit->ThetaCond[0] - circuit->ThetaCondMax) > AtLimit) {
        return;
    }
    for (const NamedProfile &p : Profiles()) {
        DynamischContext context;
        RResultaten r;
        if (!BerekenDagcyclus(solver, context, o, *circuit, imax, std::nearbyint(imax), p.Values, 1,
                              r)) {
            ++tally.Refused;
            tally.Refusal(messages.empty() ? std::string("daily cycle: no result")
                                           : messages.front());
            continue;
        }
        // Among circuits of one current the first to reach its maximum decides: this one only
        // where it peaks at its own.
        double peak = -1e300;
        for (const double v : r.VirtueleGeleidertemperatuur_graden) {
            peak = std::max(peak, v);
        }
        if (std::abs(peak - circuit->ThetaCondMax) > AtLimit) {
            continue;
        }
        const double course = impliedfactor::CyclicFactor(off.R, p.Values, 1);
        const double implied =
            own.Overtaken ? impliedfactor::CyclicFactor(own.R, p.Values, 1) : course;
        ++tally.Checked;
        if (std::abs(r.Mminimum / implied - 1.0) <= FactorTolerance &&
            r.Mminimum <= course * (1.0 + FactorTolerance)) {
            continue;
        }
        Violation v;
        v.Case = generated.Number;
        v.Check = "daily cycle: factor not the one its step response implies";
        char details[320];
        if (own.Overtaken) {
            std::snprintf(details, sizeof details,
                          "%s, profile %s: M %.4f, implied by switching off %.0f A %.4f for the "
                          "governing cable on its own (%+.2f %%), %.4f for the step load's "
                          "course (%+.2f %%)",
                          name.c_str(), p.Name, r.Mminimum, off.Before, implied,
                          100.0 * (r.Mminimum / implied - 1.0), course,
                          100.0 * (r.Mminimum / course - 1.0));
        } else {
            std::snprintf(details, sizeof details,
                          "%s, profile %s: M %.4f, implied by switching off %.0f A %.4f (%+.2f %%)",
                          name.c_str(), p.Name, r.Mminimum, off.Before, implied,
                          100.0 * (r.Mminimum / implied - 1.0));
        }
        v.Details = details;
        v.Files = {{"base.kln", generated.Content}};
        const bool ownProfile = std::string(p.Name) != "default";
        if (ownProfile) {
            v.Files.push_back({"profile.txt", ProfileFile(p.Values)});
        }
        v.Commands = {"kelvo-rate --circuit '" + name + "' --daily-cycle " +
                          (ownProfile ? "{profile.txt} " : "") + "{base.kln}",
                      "kelvo-rate --circuit '" + name + "' --step-load " +
                          std::to_string(static_cast<int>(off.Before)) + ":0:6 {base.kln}",
                      "kelvo-rate --circuit '" + name + "' --step-load 0:0:1 {base.kln}"};
        v.Tags = facts.Tags();
        violations.push_back(std::move(v));
    }
}

} // namespace kelvo::sweep
