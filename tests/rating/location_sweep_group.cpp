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
    const std::vector<std::string> names = CableCircuitNames(*net);
    if (names.size() < 2) {
        return;
    }
    net->Omgeving->GelijkbelasteCircuits = true;
    net->Omgeving->Lay = lBurriedNoDrying;
    const std::string content = WriteLocation(*net);
    const Facts facts = FactsOf(*OpenLocation(content));
    CheckRecorder record(generated.Number, facts.Tags(), violations, tally);

    // The common permissible current, and the current before and the duration of the case.
    Rng rng(generated.Seed * 0x9FB21C651E98DF25ull +
            static_cast<std::uint64_t>(generated.Number) * 0x9E3779B97F4A7C15ull + 13);
    static const std::vector<std::int32_t> durations{1, 2, 6, 24, 72, 168};
    const TransientCase picked =
        PickTransientCase(content, names.front(), true, rng, 0.9, durations);
    if (!picked.Rated) {
        ++tally.Refused;
        tally.Refusal(picked.Message.empty() ? "group: no rating" : picked.Message);
    }
    if (!picked.Picked()) {
        return;
    }
    const std::int32_t before = picked.Before;
    const std::int32_t hours = picked.Hours;
    const std::vector<LocationFile> files{{"group.kln", content}};
    const auto command = [&](const std::string &name) {
        return Format("kelvo-rate --circuit '%s' --emergency %d:%d {group.kln}", name.c_str(),
                      before, hours);
    };

    // Each circuit studied in turn.
    const EmergencySeries first = EmergencyOf(content, names.front(), before, hours);
    if (!first.Sound) {
        ++tally.Refused;
        tally.Refusal(first.Message.empty() ? "group emergency: no result" : first.Message);
        return;
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        const EmergencySeries other = EmergencyOf(content, names[i], before, hours);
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
        const StepOnItsOwn own(content, names.front(), before, h);
        const networkstep::RatingNetworkStep &step = own.Step();
        if (!step.Ok()) {
            ++tally.Refused;
            tally.Refusal("group: no step on its own: " + step.Problem());
            continue;
        }
        const std::string over =
            own.Overheated(current, [](const networkstep::StepCircuit &) { return AboveLimit; });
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
