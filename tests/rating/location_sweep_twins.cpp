// The location sweep's checks of what surrounds the studied circuit through an emergency current,
// each against its fixed-heat twin: the same location in which that surrounding is a heat source
// of fixed output, the output it has in the state before the step.
//
// Held sources: a buried location (directly in the ground, in ducts of their own, in a duct bank)
// with one or two heat sources held at their temperature beside it (hot pipes, and cold ones
// that give off little or take heat in), its cable circuits mostly equally loaded, now and then
// each at its own rating. The program keeps each source's heat of the state before the step; the
// twin gives each that heat as a fixed output (and the circuits that keep the currents of their
// own ratings those currents, locked).
//
// Locked neighbours: two cable circuits of the location, each rated on its own, the neighbour's
// current locked below, at or above its own rating. The program keeps that current through the
// step; the twin has the neighbour's cables replaced by heat sources giving off each cable's
// losses at its locked current in the state before the step, each with the neighbour's outline
// (its duct, or its cable). It is compared only where the studied circuit's state before is the
// same in both: a duct bank's factors follow the circuit each source of heat belongs to, which the
// twin cannot keep. The neighbour's losses follow its temperature as the studied circuit warms
// it, which the twin's do not: the program may lie a little below its twin, never above it.
//
// Every emergency current, held for its duration in the step worked out on its own
// (networkstep.h), ends at or below each circuit's limit (by 0.5 K, or 2 % of the rise where a
// current several times the rating makes the losses follow the temperature steeply). Where the
// neighbour reaches its own limit first and bounds the current, the program lies below its twin
// as far as that limit takes it.

#include "location_sweep.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::sweep {

namespace {

// K: how far a circuit may end above its limit in the step on its own.
constexpr double TwinAboveLimit = 0.5;
constexpr double TwinAboveRise = 0.02;
// How far the program's emergency current may lie above its twin's, and below it: beside held
// sources (the same heat); beside a locked neighbour, whose losses follow its temperature, and
// whose warmth in the steady state of the new current the studied circuit's step brings to it as
// fast as its own (on the safe side, up to some 4 %).
constexpr double TwinAbove = 0.005;
constexpr double HeldBelow = 0.005;
constexpr double LockedBelow = 0.045;
// The current before a step: up to this share of the rating; and the durations.
constexpr double TwinShareBefore = 0.85;
const std::vector<std::int32_t> TwinDurations{1, 6, 24, 72};
// K: how far the studied circuit's conductor in the state before may differ between the location
// and its twin for the twin to be the same location.
constexpr double TwinSameBefore = 0.02;

// A heat source of the shipped library at a place, its diameter given.
TCircuit &AddSource(TNetwerk &net, const std::string &name, double x, double depth, double diameter)
{
    auto c = CreateCircuit(&net);
    AddTakPresentatie(*c, net.SheetLijst.front().get());
    CopyKabeltype(HeatSourceType(), *c->Kabeltype);
    c->Kabeltype->D_ext = diameter;
    c->Naam = name;
    c->CableConfig = cThreeCore;
    c->MinorSectiesLengte.fill(1000);
    c->ThetaCondMax = 90;
    c->Xpos[0] = x;
    c->Depth[0] = depth;
    c->bWarmteBronWarmte = true;
    c->WarmteBronWarmte = 0.0;
    TCircuit &ref = *c;
    net.TakLijst.push_back(std::move(c));
    std::string report;
    CheckCircuit(&ref, *net.Omgeving, ckVanCircuit, report, false);
    return ref;
}

// Keeps of the location's circuits those `keep` accepts.
void KeepCircuits(TNetwerk &net, const std::function<bool(const TCircuit &)> &keep)
{
    std::vector<std::unique_ptr<TTak>> kept;
    for (auto &tak : net.TakLijst) {
        const auto *c = dynamic_cast<const TCircuit *>(tak.get());
        if (c == nullptr || keep(*c)) {
            kept.push_back(std::move(tak));
        }
    }
    net.TakLijst = std::move(kept);
}

// The checks common to both families: the program against its twin hour by hour, and held for
// the duration (and for an hour) in the step on its own.
void CompareWithTwin(CheckRecorder &record, Tally &tally, const std::string &content,
                     const std::string &name, std::int32_t before, std::int32_t hours,
                     const EmergencySeries &program, const EmergencySeries &twin, double below,
                     const std::vector<LocationFile> &files,
                     const std::vector<std::string> &commands, bool againstTwin = true)
{
    if (!program.Sound || !twin.Sound) {
        ++tally.Refused;
        tally.Refusal(!program.Sound
                          ? (program.Message.empty() ? "twin family: no result" : program.Message)
                          : (twin.Message.empty() ? "twin: no result" : twin.Message));
        return;
    }
    std::string off;
    const std::size_t n = std::min(program.Currents.size(), twin.Currents.size());
    for (std::size_t h = 0; h < n; ++h) {
        const double share = program.Currents[h] / twin.Currents[h];
        if (againstTwin) {
            tally.LowestShare = std::min(tally.LowestShare, share);
            tally.HighestShare = std::max(tally.HighestShare, share);
        }
        // Where the neighbour bounds the program's current (it reaches its own limit), the twin,
        // whose heat source has none, lies higher.
        const bool ownLimit = h < program.Governing.size() && program.Governing[h] == name;
        if (off.empty() && (share > 1.0 + TwinAbove || (ownLimit && share < 1.0 - below))) {
            off =
                Format("%s after %d A for %zu h: %.3f A, the twin %.3f A (%+.2f %%)", name.c_str(),
                       before, h + 1, program.Currents[h], twin.Currents[h], 100.0 * (share - 1.0));
        }
    }
    if (againstTwin) {
        record.Expect(off.empty() && n == static_cast<std::size_t>(hours),
                      "emergency current away from its fixed-heat twin",
                      off.empty() ? "the program and its twin give other durations" : off, files,
                      commands);
    }
    // The first hour and the duration (once where the duration is an hour).
    const std::vector<std::int32_t> held =
        hours > 1 ? std::vector<std::int32_t>{1, hours} : std::vector<std::int32_t>{1};
    for (const std::int32_t h : held) {
        const double current = program.Currents[static_cast<std::size_t>(h - 1)];
        const StepOnItsOwn step(content, name, before, h);
        if (!step.Step().Ok()) {
            ++tally.Refused;
            tally.Refusal("twin family: no step on its own: " + step.Step().Problem());
            continue;
        }
        // Where the losses follow the temperature steeply (a current several times the rating
        // for an hour), 2 % of the rise.
        const std::string over = step.Overheated(
            current,
            [](const networkstep::StepCircuit &c) {
                return std::max(TwinAboveLimit, TwinAboveRise * (c.Limit - c.Before));
            },
            &tally.LargestExcess);
        record.Expect(over.empty(), "emergency current beside its surroundings overheats a circuit",
                      Format("%s: %.3f A for %d h after %d A: ", name.c_str(), current, h, before) +
                          over,
                      files, commands);
    }
}

bool BuriedKind(Installation kind)
{
    return kind == Installation::Buried || kind == Installation::BuriedDucts ||
           kind == Installation::DuctBank;
}

Rng TwinRng(const GeneratedCase &generated, std::uint64_t salt)
{
    return Rng(generated.Seed * 0xD1B54A32D192ED03ull +
               static_cast<std::uint64_t>(generated.Number) * 0x9E3779B97F4A7C15ull + salt);
}

// The current before and the duration of a twin family's case (PickTransientCase); none where
// the circuit has no rating (the refusal counted with `refusal`) or one of 1 A or less.
std::optional<TransientCase> TwinCase(const std::string &content, const std::string &name, Rng &rng,
                                      Tally &tally, const std::string &refusal)
{
    const TransientCase picked =
        PickTransientCase(content, name, false, rng, TwinShareBefore, TwinDurations);
    if (!picked.Rated) {
        ++tally.Refused;
        tally.Refusal(refusal);
    }
    return picked.Picked() ? std::optional<TransientCase>(picked) : std::nullopt;
}

// A location in which a locked neighbour's cables are heat sources giving off each cable's losses
// in the state before the step (the studied circuit at `before`), and the studied circuit's
// conductor in that state in the location and in the twin.
struct NeighbourTwin {
    std::optional<std::string> Content;
    double Before = std::numeric_limits<double>::quiet_NaN();
    double TwinBefore = std::numeric_limits<double>::quiet_NaN();
};

NeighbourTwin NeighbourAsFixedHeat(const std::string &content, const std::string &studied,
                                   const std::string &neighbour, double before)
{
    NeighbourTwin twin;
    auto t = OpenListed(content);
    SolverContext solver([](const std::string &) {});
    CircuitNamed(*t, studied)->Stroom = before;
    if (BerekenTemperaturen(solver, *t->Omgeving, false, 1.0) != BerekenUitkomst::Opgelost) {
        return twin;
    }
    twin.Before = CircuitNamed(*t, studied)->ThetaCond[0];
    const TCircuit &n = *CircuitNamed(*t, neighbour);
    // Each source has the outline the neighbour's heat leaves from (its duct, or its cable):
    // where that comes closer to the studied circuit than the two outlines allow, the heat is
    // taken where they touch, and a duct bank's factors weigh it.
    const double diameter = n.Buis.CableInDuct ? n.Buis.DductExt : n.Kabeltype->D_ext;
    std::vector<std::array<double, 3>> cables;
    if (IsThreeCore(n)) {
        cables.push_back({n.Xpos[0], n.Depth[0], n.Wtot[1]});
    } else if (AllInOneDuct(n)) {
        cables.push_back({n.Xpos[0], n.Depth[0], n.Wtot[1] + n.Wtot[2] + n.Wtot[3]});
    } else {
        for (std::int32_t k = 1; k <= 3; ++k) {
            cables.push_back({n.Xpos[k], n.Depth[k], n.Wtot[k]});
        }
    }
    KeepCircuits(*t, [&](const TCircuit &c) { return c.Naam != neighbour; });
    for (std::size_t k = 0; k < cables.size(); ++k) {
        AddSource(*t, neighbour + " " + std::to_string(k + 1), cables[k][0], cables[k][1], diameter)
            .WarmteBronWarmte = cables[k][2];
    }
    // The sources of single cables side by side touch each other as the cables' outlines do:
    // written as they are, without the check that refuses outlines that meet.
    const std::string written = WriteLocation(*t);
    auto back = OpenListed(written);
    if (back == nullptr) {
        return twin;
    }
    CircuitNamed(*back, studied)->Stroom = before;
    if (BerekenTemperaturen(solver, *back->Omgeving, false, 1.0) != BerekenUitkomst::Opgelost) {
        return twin;
    }
    twin.TwinBefore = CircuitNamed(*back, studied)->ThetaCond[0];
    twin.Content = written;
    return twin;
}

} // namespace

void CheckHeldSourceTwin(const GeneratedCase &generated, std::vector<Violation> &violations,
                         Tally &tally)
{
    auto net = OpenListed(generated.Content);
    if (!BuriedKind(generated.Kind) || net == nullptr) {
        return;
    }
    const std::vector<std::string> names = CableCircuitNames(*net);
    if (names.empty()) {
        return;
    }
    Rng rng = TwinRng(generated, 31);
    TOmgeving &o = *net->Omgeving;
    o.Lay = lBurriedNoDrying;
    // Mostly equally loaded; now and then each circuit at its own rating.
    o.GelijkbelasteCircuits = names.size() > 1 && rng.Chance(0.6);
    // Only the new sources are held at their temperature.
    KeepCircuits(*net, [](const TCircuit &c) { return IsKabelCircuit(c) || c.bWarmteBronWarmte; });
    // Beside the circuits (and the duct bank), left and right.
    double left = 1e300;
    double right = -1e300;
    double depth = 0.0;
    for (TCircuit *c : CircuitsOf(*net)) {
        std::int32_t l = 0;
        std::int32_t t = 0;
        std::int32_t r = 0;
        std::int32_t b = 0;
        GetCircuitRectCoords(o, c, l, t, r, b, false);
        left = std::min(left, c->Xpos[0] + l);
        right = std::max(right, c->Xpos[0] + r);
        depth = std::max(depth, c->Depth[0]);
    }
    if (o.Buisbank.Aanwezig) {
        left = std::min(left, -o.Buisbank.Width / 2.0);
        right = std::max(right, o.Buisbank.Width / 2.0);
    }
    const std::int32_t count = rng.Chance(0.3) ? 2 : 1;
    for (std::int32_t j = 0; j < count; ++j) {
        const double diameter = rng.Rounded(50, 400, 10);
        const double gap = rng.Rounded(150, 900, 10) + diameter / 2.0;
        TCircuit &s =
            AddSource(*net, "Bron " + std::to_string(j + 1), j == 0 ? right + gap : left - gap,
                      std::max(depth + rng.Rounded(-400, 400, 10), diameter), diameter);
        s.bWarmteBronWarmte = false;
        // Hot, or cold: a little above the ground, or below it (taking heat in).
        s.WarmteBronTemp = o.ThetaAmb_Ondergronds +
                           (rng.Chance(0.6) ? rng.Rounded(20, 60, 1) : rng.Rounded(-5, 8, 1));
    }
    const std::optional<std::string> content = ValidLocation(*net);
    if (!content) {
        return;
    }
    const Facts facts = FactsOf(*OpenLocation(*content));
    CheckRecorder record(generated.Number, facts.Tags(), violations, tally);
    const std::string name = rng.Pick(names);
    const std::optional<TransientCase> picked =
        TwinCase(*content, name, rng, tally, "held sources: no rating");
    if (!picked) {
        return;
    }
    const std::int32_t before = picked->Before;
    const std::int32_t hours = picked->Hours;
    const std::vector<LocationFile> files{{"held.kln", *content}};
    const std::vector<std::string> commands{Format(
        "kelvo-rate --circuit '%s' --emergency %d:%d {held.kln}", name.c_str(), before, hours)};
    const EmergencySeries program = EmergencyOf(*content, name, before, hours);
    // The twin: each source gives off, as a fixed output, what it gives off in the state before
    // (one that takes heat in keeps taking that in): every cable circuit at the current before
    // where they step together; else the studied one, the others at the currents of their own
    // ratings, found with the sources' heat so kept, and locked there. The rounds settle both;
    // beside a cold source close to strong circuits they settle slowly (each round takes off about
    // half of what is left, 0.5 W/m of the source's heat still moving after six rounds, and a twin
    // that stops there lies up to 2.3 % below the program), so they go on until the heat moves by
    // less than 1E-4 W/m; where that heat leaves the circuits no rating, the ratings found before
    // stand. A twin whose heat has not settled in Rounds is no twin: refused.
    bool settled = false;
    const EmergencySeries twin = EmergencyOf(
        *content, name, before, hours, [before, &name, &settled](SolverContext &s, TNetwerk &n) {
            TOmgeving &t = *n.Omgeving;
            const bool equal = t.GelijkbelasteCircuits;
            TCircuit &studied = *CircuitNamed(n, name);
            std::vector<TCircuit *> held;
            for (TCircuit *c : t.CircuitList) {
                if (IsWarmtebron(*c) && !c->bWarmteBronWarmte) {
                    held.push_back(c);
                }
            }
            std::vector<std::pair<TCircuit *, double>> own;
            std::vector<double> heat(held.size(), std::numeric_limits<double>::quiet_NaN());
            constexpr std::int32_t Rounds = 60;
            for (std::int32_t round = 0; round < Rounds; ++round) {
                if (!equal) {
                    for (std::size_t i = 0; i < held.size(); ++i) {
                        held[i]->KeptSourceHeat = heat[i];
                    }
                    if (BerekenMaximaleStroomVan(s, t, studied, 1.0) != BerekenUitkomst::Opgelost) {
                        settled = true;
                        break;
                    }
                    own.clear();
                    for (TCircuit *c : t.CircuitList) {
                        if (c != &studied && IsKabelCircuit(*c) && !c->CurrentLock) {
                            own.emplace_back(c, c->Current_runtime);
                        }
                    }
                }
                for (TCircuit *c : held) {
                    c->KeptSourceHeat = std::numeric_limits<double>::quiet_NaN();
                }
                for (TCircuit *c : t.CircuitList) {
                    if (IsKabelCircuit(*c) && (equal || c == &studied)) {
                        c->Stroom = before;
                    }
                }
                for (const auto &[c, current] : own) {
                    c->Stroom = current;
                }
                t.GelijkbelasteCircuits = false;
                BerekenTemperaturen(s, t, false, 1.0);
                t.GelijkbelasteCircuits = equal;
                double change = 0.0;
                for (std::size_t i = 0; i < held.size(); ++i) {
                    change = std::max(change, std::isfinite(heat[i])
                                                  ? std::abs(held[i]->HeldSourceHeat - heat[i])
                                                  : 1.0);
                    heat[i] = held[i]->HeldSourceHeat;
                }
                if (equal || change < 1e-4) {
                    settled = true;
                    break;
                }
            }
            for (const auto &[c, current] : own) {
                c->CurrentLock = true;
                c->Stroom = current;
            }
            for (std::size_t i = 0; i < held.size(); ++i) {
                held[i]->KeptSourceHeat = std::numeric_limits<double>::quiet_NaN();
                if (!std::isfinite(heat[i])) {
                    continue;
                }
                if (heat[i] < 0.0) {
                    held[i]->KeptSourceHeat = heat[i];
                } else {
                    held[i]->bWarmteBronWarmte = true;
                    held[i]->WarmteBronWarmte = 3.0 * heat[i];
                }
            }
        });
    if (!settled) {
        ++tally.Refused;
        tally.Refusal("held sources: the twin's heat does not settle");
        return;
    }
    CompareWithTwin(record, tally, *content, name, before, hours, program, twin, HeldBelow, files,
                    commands);
}

void CheckLockedNeighbourTwin(const GeneratedCase &generated, std::vector<Violation> &violations,
                              Tally &tally)
{
    auto net = OpenListed(generated.Content);
    if (!BuriedKind(generated.Kind) || net == nullptr) {
        return;
    }
    const std::vector<std::string> names = CableCircuitNames(*net);
    if (names.size() < 2) {
        return;
    }
    Rng rng = TwinRng(generated, 37);
    const std::string studied = rng.Pick(names);
    // The neighbour: its twin replaces its cables one by one (three cables in one duct, or a
    // three-core cable, as one); not a pipe-type cable.
    std::vector<std::string> candidates;
    for (TCircuit *c : net->Omgeving->CircuitList) {
        if (c->Naam != studied && IsKabelCircuit(*c) && c->Kabeltype->SheConfig != scPipeType) {
            candidates.push_back(c->Naam);
        }
    }
    if (candidates.empty()) {
        return;
    }
    const std::string neighbour = rng.Pick(candidates);
    TOmgeving &o = *net->Omgeving;
    o.Lay = lBurriedNoDrying;
    o.GelijkbelasteCircuits = false;
    KeepCircuits(*net, [&](const TCircuit &c) {
        return c.Naam == studied || c.Naam == neighbour ||
               (!IsKabelCircuit(c) && c.bWarmteBronWarmte);
    });
    for (TCircuit *c : CircuitsOf(*net)) {
        c->CurrentLock = false;
    }
    const std::optional<std::string> unlocked = ValidLocation(*net);
    if (!unlocked) {
        return;
    }
    // The neighbour's own rating, locked at a share of it.
    double own = 0.0;
    {
        auto rated = OpenListed(*unlocked);
        SolverContext solver([](const std::string &) {});
        if (BerekenMaximaleStroomVan(solver, *rated->Omgeving, *CircuitNamed(*rated, studied),
                                     1.0) != BerekenUitkomst::Opgelost) {
            ++tally.Refused;
            tally.Refusal("locked neighbour: no rating");
            return;
        }
        own = CircuitNamed(*rated, neighbour)->Current_runtime;
    }
    static const std::vector<double> shares{0.3, 0.6, 0.9, 1.0, 1.1, 1.15};
    const double share = rng.Pick(shares);
    TCircuit &b = *CircuitNamed(*net, neighbour);
    b.CurrentLock = true;
    b.Stroom = std::max(1.0, std::round(share * own));
    const std::optional<std::string> content = ValidLocation(*net);
    if (!content) {
        return;
    }
    const Facts facts = FactsOf(*OpenLocation(*content));
    CheckRecorder record(generated.Number, facts.Tags(), violations, tally);
    const std::optional<TransientCase> picked =
        TwinCase(*content, studied, rng, tally, "locked neighbour: no rating beside it");
    if (!picked) {
        return;
    }
    const std::int32_t before = picked->Before;
    const std::int32_t hours = picked->Hours;
    // The twin: the neighbour's cables as heat sources of their losses in the state before. It is
    // the same location only where the studied circuit's state before is the same in both (the
    // duct bank's factors follow which circuit each source of heat belongs to, and the twin
    // cannot keep a circuit's three cables together): elsewhere there is no twin to compare.
    const NeighbourTwin fixed = NeighbourAsFixedHeat(*content, studied, neighbour, before);
    if (!fixed.Content) {
        ++tally.Refused;
        tally.Refusal("locked neighbour: no twin");
        return;
    }
    // Where the twin's state before is another, the emergency current is held only against the step
    // on its own.
    const bool againstTwin = std::abs(fixed.TwinBefore - fixed.Before) <= TwinSameBefore;
    if (!againstTwin) {
        tally.Refusal(
            "locked neighbour: not compared with the twin, whose state before is another (a duct "
            "bank's factors)");
    }
    const std::vector<LocationFile> files{{"locked.kln", *content}, {"twin.kln", *fixed.Content}};
    const std::vector<std::string> commands{
        Format("kelvo-rate --circuit '%s' --emergency %d:%d {locked.kln}", studied.c_str(), before,
               hours),
        Format("kelvo-rate --circuit '%s' --emergency %d:%d {twin.kln}", studied.c_str(), before,
               hours)};
    const EmergencySeries program = EmergencyOf(*content, studied, before, hours);
    const EmergencySeries twin = EmergencyOf(*fixed.Content, studied, before, hours);
    CompareWithTwin(record, tally, *content, studied, before, hours, program, twin, LockedBelow,
                    files, commands, againstTwin);
}

} // namespace kelvo::sweep
