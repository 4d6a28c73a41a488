// The location sweep's check of the emergency current of equally loaded circuits: a buried
// location of several cable circuits (directly in the ground, in ducts of their own, three in one
// duct, in a duct bank, in a trough; of one type or several), made equally loaded and without
// drying, each circuit studied in turn. The emergency current is the same whichever is studied,
// and so is the circuit it names; every circuit, held at it from the current before for the
// duration by the step worked out on its own (networkstep.h: every circuit's network at the
// permissible current, its losses at its own conductor's temperature), ends at or below its
// limit, and the current is not far below the largest that step allows.

#include "location_sweep.h"
#include "model/netutils.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kelvo::sweep {

namespace {

// K: how far a circuit may end above its limit in the step on its own.
constexpr double AboveLimit = 0.5;
// How far below the step's own largest current the program may lie.
constexpr double BelowReference = 0.03;
// How closely the currents of two circuits studied agree (they are the same calculation).
constexpr double SameCurrent = 1e-9;

std::vector<std::string> CableNames(TNetwerk &net)
{
    std::vector<std::string> names;
    for (TCircuit *c : net.Omgeving->CircuitList) {
        if (c != nullptr && IsKabelCircuit(*c) && c->Kabeltype && c->Kabeltype->n_cond > 0) {
            names.push_back(c->Naam);
        }
    }
    return names;
}

TCircuit *Named(TNetwerk &net, const std::string &name)
{
    for (TCircuit *c : net.Omgeving->CircuitList) {
        if (c != nullptr && c->Naam == name) {
            return c;
        }
    }
    return nullptr;
}

struct Series {
    bool Sound = false;
    std::vector<double> Currents;
    std::vector<std::string> Governing;
    std::string Message;
};

Series EmergencyOf(const std::string &content, const std::string &name, std::int32_t before,
                   std::int32_t hours)
{
    Series s;
    auto net = OpenListed(content);
    std::vector<std::string> messages;
    SolverContext solver([&messages](const std::string &text) { messages.push_back(text); });
    DynamischContext context;
    std::vector<std::int32_t> uur;
    double last = 0.0;
    StepGroupResult group;
    s.Sound = BerekenNoodstroom(solver, context, *net->Omgeving, *Named(*net, name), before, hours,
                                uur, s.Currents, last, &group);
    for (const TCircuit *c : group.Governing) {
        s.Governing.push_back(c != nullptr ? c->Naam : std::string());
    }
    s.Message = messages.empty() ? std::string() : messages.front();
    return s;
}

} // namespace

void CheckGroupEmergency(const GeneratedCase &generated, std::vector<Violation> &violations,
                         Tally &tally)
{
    const bool buried =
        generated.Kind == Installation::Buried || generated.Kind == Installation::BuriedDucts ||
        generated.Kind == Installation::DuctBank || generated.Kind == Installation::Trough;
    auto net = OpenListed(generated.Content);
    if (!buried || net == nullptr) {
        return;
    }
    // A heat source held at its temperature keeps, in the program and in the step on its own, the
    // heat it gives off before the step.
    const std::vector<std::string> names = CableNames(*net);
    if (names.size() < 2) {
        return;
    }
    net->Omgeving->GelijkbelasteCircuits = true;
    net->Omgeving->Lay = lBurriedNoDrying;
    const std::string content = WriteLocation(*net);
    const Facts facts = FactsOf(*OpenLocation(content));
    CheckRecorder record(generated.Number, facts.Tags(), violations, tally);

    // The common permissible current, and the current before and the duration of the case.
    double rating = 0.0;
    {
        auto rated = OpenListed(content);
        std::vector<std::string> messages;
        SolverContext solver([&messages](const std::string &text) { messages.push_back(text); });
        if (BerekenMaximaleStroom(solver, *rated->Omgeving, false, true, 1.0) !=
            BerekenUitkomst::Opgelost) {
            ++tally.Refused;
            tally.Refusal(messages.empty() ? "group: no rating" : messages.front());
            return;
        }
        rating = Named(*rated, names.front())->Current_runtime;
    }
    if (!(rating > 1.0)) {
        return;
    }
    Rng rng(generated.Seed * 0x9FB21C651E98DF25ull +
            static_cast<std::uint64_t>(generated.Number) * 0x9E3779B97F4A7C15ull + 13);
    static const std::vector<std::int32_t> durations{1, 2, 6, 24, 72, 168};
    const auto before =
        rng.Chance(0.3) ? 0 : static_cast<std::int32_t>(std::round(rating * rng.Uniform(0.0, 0.9)));
    const std::int32_t hours = rng.Pick(durations);
    const std::vector<LocationFile> files{{"group.kln", content}};
    const auto command = [&](const std::string &name) {
        return Format("kelvo-rate --circuit '%s' --emergency %d:%d {group.kln}", name.c_str(),
                      before, hours);
    };

    // Each circuit studied in turn.
    const Series first = EmergencyOf(content, names.front(), before, hours);
    if (!first.Sound) {
        ++tally.Refused;
        tally.Refusal(first.Message.empty() ? "group emergency: no result" : first.Message);
        return;
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        const Series other = EmergencyOf(content, names[i], before, hours);
        bool same = other.Sound && other.Currents.size() == first.Currents.size() &&
                    other.Governing == first.Governing;
        std::string numbers;
        for (std::size_t n = 0; same && n < first.Currents.size(); ++n) {
            if (std::abs(other.Currents[n] - first.Currents[n]) >
                SameCurrent * std::abs(first.Currents[n])) {
                same = false;
                numbers =
                    Format("%zu h: %.6f A (%s) studying %s, %.6f A (%s) studying %s", n + 1,
                           other.Currents[n], other.Governing[n].c_str(), names[i].c_str(),
                           first.Currents[n], first.Governing[n].c_str(), names.front().c_str());
            }
        }
        if (numbers.empty() && !same) {
            numbers = other.Sound ? names[i] + " names other circuits, or gives other durations"
                                  : names[i] + " studied gives no result: " + other.Message;
        }
        record.Expect(same, "group emergency current depends on the circuit studied", numbers,
                      files, {command(names.front()), command(names[i])});
    }

    // Held at it for the duration (and for an hour), in the step on its own.
    for (const std::int32_t h : {1, hours}) {
        const double current = first.Currents[static_cast<std::size_t>(h - 1)];
        auto reference = OpenListed(content);
        std::vector<std::string> messages;
        SolverContext solver([&messages](const std::string &text) { messages.push_back(text); });
        const networkstep::RatingNetworkStep step(solver, *reference->Omgeving,
                                                  *Named(*reference, names.front()), before, h);
        if (!step.Ok()) {
            ++tally.Refused;
            tally.Refusal("group: no step on its own: " + step.Problem());
            continue;
        }
        const std::vector<double> ends = step.ConductorsAfter(current);
        std::string over;
        for (std::size_t j = 0; j < ends.size(); ++j) {
            const networkstep::StepCircuit &c = step.Circuits()[j];
            if (!(ends[j] <= c.Limit + AboveLimit)) {
                over += Format("%s%s ends at %.3f degC, limit %.3f degC", over.empty() ? "" : "; ",
                               c.Name.c_str(), ends[j], c.Limit);
            }
        }
        record.Expect(over.empty(), "group emergency current overheats a circuit",
                      Format("%.3f A for %d h after %d A (governed by %s): ", current, h, before,
                             first.Governing[static_cast<std::size_t>(h - 1)].c_str()) +
                          over,
                      files, {command(names.front())});
        std::size_t bounds = 0;
        const double largest = step.EmergencyCurrent(&bounds);
        record.Expect(current >= (1.0 - BelowReference) * largest,
                      "group emergency current far below the step on its own",
                      Format("%.3f A for %d h after %d A (governed by %s); the step on its own "
                             "allows %.3f A (governed by %s)",
                             current, h, before,
                             first.Governing[static_cast<std::size_t>(h - 1)].c_str(), largest,
                             step.Circuits()[bounds].Name.c_str()),
                      files, {command(names.front())});
    }
}

} // namespace kelvo::sweep
