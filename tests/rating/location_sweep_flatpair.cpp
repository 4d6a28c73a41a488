// Two equally loaded flat circuits side by side in the location sweep: the pair itself (shared
// with the check of the pair in either list order and mirrored, location_sweep_points_mirrors.cpp)
// and the check that the eddy-current correction for two circuits stays with them:
//
// - nothing that carries no current changes their rating: a measuring point anywhere, a heat
//   source of 0 W anywhere (each within 0.1 %);
// - a spacing a hundredth of a millimetre wider, of either circuit, changes it by less than 0.1 %;
// - moving one circuit a millimetre sideways or down makes no step: the rating moves little, or
//   by about half as much for half the move;
// - a third circuit that carries current close by takes them to the safe side, and the warnings
//   say so for each, naming it.

#include "location_sweep.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace kelvo::sweep {

namespace {

// The rating of the pair may move by this fraction where nothing that could change it changed.
constexpr double SameRating = 1e-3;
// Beyond this a move of a millimetre must show itself continuous (half as much for half the move).
constexpr double SmallMove = 5e-3;

TCircuit *Named(TNetwerk &net, const std::string &name)
{
    for (TCircuit *c : CircuitsOf(net)) {
        if (c->Naam == name) {
            return c;
        }
    }
    return nullptr;
}

} // namespace

std::optional<FlatPair> MakeFlatPair(const std::string &content, Rng &rng, bool mayStack)
{
    auto net = OpenLocation(content);
    TOmgeving &o = *net->Omgeving;
    if (o.Lay == lBurriedPartialDrying || !IsLayBuried(o.Lay) || o.Geul.CableInTrough) {
        return std::nullopt;
    }
    TCircuit *first = nullptr;
    for (TCircuit *c : CircuitsOf(*net)) {
        if (IsKabelCircuit(*c)) {
            first = c;
            break;
        }
    }
    if (first == nullptr) {
        return std::nullopt;
    }
    std::vector<const TKabeltype *> single;
    for (const auto &type : KabeltypeLibrary) {
        if (type->n_cond == 1 && type->SheMat != samNone) {
            single.push_back(type.get());
        }
    }
    if (single.empty()) {
        return std::nullopt;
    }
    auto &list = net->TakLijst;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto &t) { return t.get() != first; }),
        list.end());
    TCircuit &a = *first;
    if (a.Kabeltype->n_cond != 1 || a.Kabeltype->SheMat == samNone || rng.Chance(0.5)) {
        CopyKabeltype(*rng.Pick(single), *a.Kabeltype);
    }
    const double De = a.Kabeltype->D_ext;
    a.CableConfig = cSingleFlat;
    a.Buis = RBuis{};
    a.Buis.DuctMat = dmNone;
    a.Bonding = rng.Chance(0.7) ? bSinglePoint : bCrossbonded;
    a.Distance = rng.Chance(0.4) ? De : std::round(De * rng.Uniform(1.0, 2.5));
    a.PhaseSequence = rng.Chance(0.5) ? psRight : psLeft;
    a.Xpos[0] = 0.0;
    CalcPhasePositions(a);
    o.Buisbank.Aanwezig = false;
    o.GelijkbelasteCircuits = true;
    auto created = CreateCircuit(net.get());
    CopyCircuit(a, *created, true);
    AssignFreeTakNr(*net, *created);
    TCircuit &b = *created;
    b.Naam = a.Naam + " B";
    b.PhaseSequence = rng.Chance(0.5) ? psRight : psLeft;
    const bool stacked = rng.Chance(0.15) && mayStack;
    // The gap between the axes of the nearest cables of the two, up to beyond five spacings.
    const double gap = std::max(De + 1.0, std::round(a.Distance * rng.Uniform(1.0, 5.5)));
    a.Xpos[0] = -(a.Distance + gap / 2.0);
    b.Xpos[0] = stacked ? a.Xpos[0] : a.Distance + gap / 2.0;
    b.Depth[0] = stacked ? a.Depth[0] + 500.0 : a.Depth[0];
    CalcPhasePositions(a);
    CalcPhasePositions(b);
    list.push_back(std::move(created));
    FlatPair pair;
    pair.First = a.Naam;
    pair.Second = b.Naam;
    pair.Stacked = stacked;
    std::string report;
    for (TCircuit *c : CircuitsOf(*net)) {
        if (!CheckCircuit(c, o, ckVanCircuit, report, false) ||
            !BuriedGeometryProblem(*c, o).empty()) {
            return std::nullopt;
        }
    }
    pair.Content = WriteLocation(*net);
    return pair;
}

namespace {

// A maximum-current run of the location command, what it said and the pair's common current.
struct Rated {
    bool Ok = false;
    double Current = 0.0;
    std::vector<std::string> Messages;
    TStringList Warnings;
};

Rated Rate(const std::string &content, const std::string &name)
{
    auto net = OpenLocation(content);
    Rated r;
    SolverContext context([&r](const std::string &text) { r.Messages.push_back(text); });
    TStringList errors;
    CollectCircuits(*net);
    r.Ok = CalculateMaxCurrents(context, *net, nullptr, 0, GlobalOptions->Calc, errors, r.Warnings);
    r.Messages.insert(r.Messages.end(), errors.begin(), errors.end());
    if (r.Ok) {
        r.Current = Named(*net, name)->Current_runtime;
    }
    return r;
}

class PairChecker {
public:
    PairChecker(const GeneratedCase &g, std::vector<Violation> &violations, Tally &tally)
        : m_case(g),
          m_rng(g.Seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(g.Number) * 131 + 7),
          m_record(g.Number, FactsOf(*OpenLocation(g.Content)).Tags(), violations, tally)
    {
    }

    void Run()
    {
        const std::optional<FlatPair> made = MakeFlatPair(m_case.Content, m_rng, false);
        if (!made) {
            return;
        }
        m_pair = *made;
        if (m_rng.Chance(0.3)) {
            // The gap between the nearest cables as wide as the spacing: the circuits as close
            // as their own cables lie.
            const auto close = Changed([](TNetwerk &, TCircuit &a, TCircuit &b) {
                b.Xpos[0] = a.Xpos[0] + 3.0 * a.Distance;
                CalcPhasePositions(b);
            });
            if (close) {
                m_pair.Content = *close;
            }
        }
        const Rated base = Rate(m_pair.Content, m_pair.First);
        if (m_record.Refusal(base.Ok, base.Messages, "a flat pair", Base(),
                             "kelvo-rate --max-current {base.kln}")) {
            return;
        }
        m_base = base.Current;
        NothingWithoutCurrent();
        SpacingsAHundredthApart();
        MovedAMillimetre();
        AThirdCurrentCloseBy();
        NonIdealCrossBonding();
    }

private:
    std::vector<LocationFile> Base() const { return {{"base.kln", m_pair.Content}}; }

    // The pair's location changed (its first and second circuit handed over); none where the
    // change leaves it invalid.
    std::optional<std::string>
    Changed(const std::function<void(TNetwerk &, TCircuit &, TCircuit &)> &change) const
    {
        auto net = OpenLocation(m_pair.Content);
        TCircuit *a = Named(*net, m_pair.First);
        TCircuit *b = Named(*net, m_pair.Second);
        change(*net, *a, *b);
        return ValidLocation(*net);
    }

    // The pair's rating with the change: the same within SameRating.
    void Same(const std::optional<std::string> &variant, const std::string &suffix,
              const std::string &check, const std::string &what)
    {
        if (!variant) {
            return;
        }
        const std::vector<LocationFile> files{{"base.kln", m_pair.Content},
                                              {suffix + ".kln", *variant}};
        const std::string command = "kelvo-rate --max-current {" + suffix + ".kln}";
        for (const std::string *name : {&m_pair.First, &m_pair.Second}) {
            const Rated r = Rate(*variant, *name);
            if (m_record.Refusal(r.Ok, r.Messages, what, files, command)) {
                return;
            }
            m_record.Expect(std::abs(r.Current - m_base) <= SameRating * m_base, check,
                            Format("%s: %.4f A, %.4f A with %s (%+.3f %%)", name->c_str(), m_base,
                                   r.Current, what.c_str(), 100.0 * (r.Current / m_base - 1.0)),
                            files, {"kelvo-rate --max-current {base.kln}", command});
        }
    }

    // A pseudo-circuit of the library's type at a random place: a measuring point, or a heat
    // source giving off nothing.
    void NothingWithoutCurrent()
    {
        for (const bool source : {false, true}) {
            std::optional<std::string> variant;
            double x = 0.0;
            double y = 0.0;
            for (int attempt = 0; attempt < 10 && !variant; ++attempt) {
                x = m_rng.Rounded(-5000.0, 5000.0, 1.0);
                y = m_rng.Rounded(300.0, 4000.0, 1.0);
                const double diameter = m_rng.Rounded(20.0, 400.0, 1.0);
                variant = Changed([&](TNetwerk &net, TCircuit &a, TCircuit &) {
                    auto c = CreateCircuit(&net);
                    CopyCircuit(a, *c, true);
                    AssignFreeTakNr(net, *c);
                    CopyKabeltype(source ? HeatSourceType() : MeasuringPointType(), *c->Kabeltype);
                    c->Kabeltype->D_ext = diameter;
                    c->Naam = source ? "Warmtebron 0 W" : "Meetpunt";
                    c->Buis = RBuis{};
                    c->Buis.DuctMat = dmNone;
                    c->CableConfig = cThreeCore;
                    c->Stroom = 0.0;
                    c->bWarmteBronWarmte = source;
                    c->WarmteBronWarmte = 0.0;
                    c->WarmteBronTemp = 0.0;
                    c->Xpos[0] = x;
                    c->Depth[0] = y;
                    std::string report;
                    CheckCircuit(c.get(), *net.Omgeving, ckVanCircuit, report, true);
                    net.TakLijst.push_back(std::move(c));
                });
            }
            Same(variant, source ? "source" : "point",
                 source ? "flat pair: a heat source of 0 W changes its rating"
                        : "flat pair: a measuring point changes its rating",
                 Format(source ? "a heat source of 0 W at X %.0f, depth %.0f mm"
                               : "a measuring point at X %.0f, depth %.0f mm",
                        x, y));
        }
    }

    void SpacingsAHundredthApart()
    {
        for (const bool second : {false, true}) {
            Same(Changed([&](TNetwerk &, TCircuit &a, TCircuit &b) {
                     TCircuit &c = second ? b : a;
                     c.Distance += 0.01;
                     CalcPhasePositions(c);
                 }),
                 second ? "wider-second" : "wider-first",
                 "flat pair: a spacing 0.01 mm wider changes its rating",
                 (second ? m_pair.Second : m_pair.First) + "'s spacing 0.01 mm wider");
        }
    }

    // The second circuit moved by `step` mm sideways (or down).
    std::optional<std::string> Moved(double step, bool down) const
    {
        return Changed([&](TNetwerk &, TCircuit &, TCircuit &b) {
            (down ? b.Depth[0] : b.Xpos[0]) += step;
            CalcPhasePositions(b);
        });
    }

    void MovedAMillimetre()
    {
        const bool down = m_rng.Chance(0.3);
        const double step = m_rng.Chance(0.5) ? 1.0 : -1.0;
        const auto whole = Moved(step, down);
        const auto half = Moved(0.5 * step, down);
        if (!whole || !half) {
            return;
        }
        const Rated w = Rate(*whole, m_pair.First);
        const Rated h = Rate(*half, m_pair.First);
        if (!w.Ok || !h.Ok) {
            return; // the general checks judge a refusal
        }
        const double moved = w.Current - m_base;
        const double share = moved == 0.0 ? 0.5 : (h.Current - m_base) / moved;
        m_record.Expect(
            std::abs(moved) <= SmallMove * m_base || (share >= 0.3 && share <= 0.7),
            "flat pair: the rating jumps where a circuit moves a millimetre",
            Format("%.4f A; %s %+.1f mm %s: %.4f A, half of it %.4f A", m_base,
                   m_pair.Second.c_str(), step, down ? "down" : "sideways", w.Current, h.Current),
            {{"base.kln", m_pair.Content}, {"moved.kln", *whole}, {"half.kln", *half}},
            {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {moved.kln}",
             "kelvo-rate --max-current {half.kln}"});
    }

    // A copy of the first circuit one to four spacings below it.
    void AThirdCurrentCloseBy()
    {
        double below = 0.0;
        const auto third = Changed([&](TNetwerk &net, TCircuit &a, TCircuit &) {
            auto c = CreateCircuit(&net);
            CopyCircuit(a, *c, true);
            AssignFreeTakNr(net, *c);
            c->Naam = "Derde";
            below = std::round(a.Distance * m_rng.Uniform(1.0, 4.0) + a.Kabeltype->D_ext);
            c->Depth[0] = a.Depth[0] + below;
            CalcPhasePositions(*c);
            net.TakLijst.push_back(std::move(c));
        });
        if (!third) {
            return;
        }
        const Rated r = Rate(*third, m_pair.First);
        const std::vector<LocationFile> files{{"base.kln", m_pair.Content}, {"third.kln", *third}};
        if (m_record.Refusal(r.Ok, r.Messages, "a flat pair beside a third circuit", files,
                             "kelvo-rate --max-current {third.kln}")) {
            return;
        }
        for (const std::string *name : {&m_pair.First, &m_pair.Second}) {
            const bool said =
                std::any_of(r.Warnings.begin(), r.Warnings.end(), [&](const std::string &w) {
                    return w.rfind(*name + ":", 0) == 0 &&
                           w.find("veilige kant") != std::string::npos &&
                           w.find("Derde") != std::string::npos;
                });
            m_record.Expect(said, "flat pair beside a third current: no word of the safe side",
                            Format("%s with a copy of %s %.0f mm below it", name->c_str(),
                                   m_pair.First.c_str(), below),
                            files, {"kelvo-rate --max-current {third.kln}"});
        }
        m_record.Expect(
            r.Current <= m_base * (1.0 + 1e-6), "flat pair beside a third current rated higher",
            Format("%.4f A alone, %.4f A with a copy %.0f mm below %s", m_base, r.Current, below,
                   m_pair.First.c_str()),
            files, {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {third.kln}"});
    }

    // Both circuits cross-bonded non-ideally, their minor sections going from equal (ideal
    // cross-bonding: it rates as cross-bonded, eddy currents of the pair and all) step by step
    // along one direction to more unequal: the rating never rises.
    void NonIdealCrossBonding()
    {
        const auto bonded = [&](TBonding bonding, const std::array<std::int32_t, 3> &lengths) {
            return Changed([&](TNetwerk &, TCircuit &a, TCircuit &b) {
                for (TCircuit *c : {&a, &b}) {
                    c->Bonding = bonding;
                    for (int i = 1; i <= 3; ++i) {
                        c->MinorSectiesLengte[i] = lengths[static_cast<std::size_t>(i - 1)];
                    }
                }
            });
        };
        const std::int32_t equal = static_cast<std::int32_t>(m_rng.Rounded(200.0, 1500.0, 1.0));
        const auto cross = bonded(bCrossbonded, {equal, equal, equal});
        if (!cross) {
            return;
        }
        const Rated x = Rate(*cross, m_pair.First);
        if (m_record.Refusal(x.Ok, x.Messages, "a cross-bonded flat pair", {{"cross.kln", *cross}},
                             "kelvo-rate --max-current {cross.kln}")) {
            return;
        }
        // Each step moves the sections by the same amounts, each within a fifth of their length.
        std::array<double, 3> step{};
        for (double &d : step) {
            d = m_rng.Rounded(-0.2 * equal, 0.2 * equal, 1.0);
        }
        double before = x.Current;
        std::string beforeFile = *cross;
        for (int k = 0; k <= 4; ++k) {
            std::array<std::int32_t, 3> lengths{};
            for (std::size_t i = 0; i < 3; ++i) {
                lengths[i] = static_cast<std::int32_t>(equal + k * step[i]);
            }
            const auto variant = bonded(bNonIdealCrossbonded, lengths);
            if (!variant) {
                return;
            }
            const std::vector<LocationFile> files{{"before.kln", beforeFile},
                                                  {"sections.kln", *variant}};
            const Rated r = Rate(*variant, m_pair.First);
            if (m_record.Refusal(r.Ok, r.Messages, "a non-ideally cross-bonded flat pair", files,
                                 "kelvo-rate --max-current {sections.kln}")) {
                return;
            }
            const std::string what =
                Format("minor sections %d:%d:%d: %.4f A, %.4f A before (cross-bonded %.4f A)",
                       lengths[0], lengths[1], lengths[2], r.Current, before, x.Current);
            const std::vector<std::string> commands{"kelvo-rate --max-current {before.kln}",
                                                    "kelvo-rate --max-current {sections.kln}"};
            if (k == 0) {
                m_record.Expect(std::abs(r.Current - x.Current) <= 1e-9 * x.Current,
                                "flat pair: equal minor sections rate unlike cross-bonding", what,
                                files, commands);
            } else {
                m_record.Expect(r.Current <= before * (1.0 + 1e-9),
                                "flat pair: more unequal minor sections rate higher", what, files,
                                commands);
            }
            before = r.Current;
            beforeFile = *variant;
        }
    }

    const GeneratedCase &m_case;
    Rng m_rng;
    CheckRecorder m_record;
    FlatPair m_pair;
    double m_base = 0.0;
};

} // namespace

void CheckFlatPairCorrection(const GeneratedCase &generated, std::vector<Violation> &violations,
                             Tally &tally)
{
    PairChecker(generated, violations, tally).Run();
}

} // namespace kelvo::sweep
