// The step load and the emergency current on copies of the shipped sample locations: what the
// driver and the analysis dialogs show of them, with partial drying against the ground dried at
// once (dryingreference.h).

#include "base/numberformat.h"
#include "dryingreference.h"
#include "locationfile/loadnetwerk.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

struct Location {
    std::unique_ptr<TNetwerk> net;
    TCircuit *circuit = nullptr;
    std::vector<std::string> messages;
    SolverContext solver{[this](const std::string &text) { messages.push_back(text); }};
};

// A sample, changed, with the circuit of that name studied, as the driver prepares it.
std::unique_ptr<Location> Load(const std::string &file, const std::string &name,
                               const std::function<void(TNetwerk &)> &change)
{
    auto l = std::make_unique<Location>();
    l->net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    EXPECT_GE(
        LoadNetwerk(*l->net, std::string(KELVO_EXAMPLES_DIR) + "/" + file, messages, warnings), 0);
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    if (change) {
        change(*l->net);
    }
    CollectCircuits(*l->net);
    for (TCircuit *c : l->net->Omgeving->CircuitList) {
        if (c->Naam == name) {
            l->circuit = c;
        }
    }
    EXPECT_NE(l->circuit, nullptr) << name;
    return l;
}

struct Step {
    bool ok = false;
    std::vector<std::int32_t> uur;
    std::vector<double> geleider, mantel, max;
    double laatste = 0.0;
};

Step StepLoad(Location &l, std::int32_t voor, std::int32_t nieuw, std::int32_t uren)
{
    Step s;
    DynamischContext ctx;
    s.ok = BerekenStapbelasting(l.solver, ctx, *l.net->Omgeving, *l.circuit, nieuw, voor, uren,
                                l.circuit->ThetaCondMax, s.uur, s.geleider, s.mantel, s.max,
                                s.laatste);
    return s;
}

struct Emergency {
    bool ok = false;
    std::vector<double> stroom;
};

Emergency EmergencyCurrent(Location &l, std::int32_t voor, std::int32_t uren)
{
    Emergency e;
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    double laatste = 0.0;
    e.ok = BerekenNoodstroom(l.solver, ctx, *l.net->Omgeving, *l.circuit, voor, uren, uur, e.stroom,
                             laatste);
    return e;
}

// The conductor with the studied circuit at a current, as a temperature calculation has it: every
// cable circuit at that current where they step together, the others at their ratings where not.
double SteadyAt(Location &l, double current)
{
    const bool samen = StepTogether(*l.net->Omgeving);
    if (!samen) {
        EXPECT_EQ(BerekenMaximaleStroom(l.solver, *l.net->Omgeving, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
    }
    for (TCircuit *c : l.net->Omgeving->CircuitList) {
        if (c->Kabeltype->n_cond > 0) {
            c->Stroom = samen || c == l.circuit ? current : c->Current_runtime;
        }
    }
    EXPECT_EQ(BerekenTemperaturen(l.solver, *l.net->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    return l.circuit->ThetaCond[0];
}

// The steady state at `current` in which each heat source held at its temperature keeps the heat
// it gives off in the steady state at `before`, as it does through a step from there.
double SteadyAfter(Location &l, double before, double current)
{
    SteadyAt(l, before);
    std::vector<TCircuit *> held;
    for (TCircuit *c : l.net->Omgeving->CircuitList) {
        if (c->Kabeltype->n_cond == 0 && !c->bWarmteBronWarmte && !IsMeetpunt(*c)) {
            c->KeptSourceHeat = c->HeldSourceHeat;
            held.push_back(c);
        }
    }
    const double theta = SteadyAt(l, current);
    for (TCircuit *c : held) {
        c->KeptSourceHeat = std::numeric_limits<double>::quiet_NaN();
    }
    return theta;
}

double Rating(Location &l)
{
    EXPECT_EQ(BerekenMaximaleStroom(l.solver, *l.net->Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    return l.circuit->Current_runtime;
}

// The end of a step to a current between two whole amperes, by the square of the current. Both
// give every hour: one without steady state says so and is not sound, but its hours are there.
double EndAt(Location &l, std::int32_t voor, double current, std::int32_t uren)
{
    const auto lo = static_cast<std::int32_t>(std::floor(current));
    const Step a = StepLoad(l, voor, lo, uren);
    const Step b = StepLoad(l, voor, lo + 1, uren);
    const auto hours = static_cast<std::size_t>(uren + 1);
    EXPECT_TRUE(a.geleider.size() == hours && b.geleider.size() == hours) << current;
    const double w =
        (current * current - 1.0 * lo * lo) / ((lo + 1.0) * (lo + 1.0) - 1.0 * lo * lo);
    return a.laatste + w * (b.laatste - a.laatste);
}

void WithoutDrying(TNetwerk &net)
{
    net.Omgeving->Lay = lBurriedNoDrying;
}

// Without drying and with a ground that conducts heat so fast that 720 hours are the steady
// state.
void Fast(TNetwerk &net)
{
    WithoutDrying(net);
    net.Omgeving->Warmtediffusiviteit = 5e-5;
}

void EquallyLoaded(TNetwerk &net)
{
    net.Omgeving->GelijkbelasteCircuits = true;
}

void WithoutMeasuringPoint(TNetwerk &net)
{
    std::erase_if(net.TakLijst, [](const auto &t) {
        const auto *c = dynamic_cast<const TCircuit *>(t.get());
        return c != nullptr && c->Naam == "Meetpunt boven blok";
    });
}

// The soil at 2.5 K.m/W around a concrete duct bank of 800 x 400 mm at 0.8 K.m/W.
void InABank(TNetwerk &net)
{
    Fast(net);
    TOmgeving &o = *net.Omgeving;
    o.RhoGround = 2.5;
    o.Buisbank.Aanwezig = true;
    o.Buisbank.Y = 1000;
    o.Buisbank.Width = 800;
    o.Buisbank.Height = 400;
    o.Buisbank.Rho = 0.8;
}

void SinglePoint(TNetwerk &net)
{
    for (const auto &t : net.TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(t.get())) {
            c->Bonding = bSinglePoint;
        }
    }
}

struct Case {
    const char *name;
    const char *file;
    const char *circuit;
    std::function<void(TNetwerk &)> change;
    std::function<void(Location &)> check;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// A step without a change of current stays where it starts.
std::function<void(Location &)> Stays(std::int32_t current)
{
    return [current](Location &l) {
        const Step s = StepLoad(l, current, current, 720);
        ASSERT_TRUE(s.ok);
        EXPECT_NEAR(s.geleider[0], SteadyAt(l, current), 1e-3);
        for (std::size_t n = 1; n < s.geleider.size(); ++n) {
            ASSERT_EQ(s.geleider[n], s.geleider[0]) << n;
        }
    };
}

// A step in a fast ground ends at the steady state of its new current, never above it; a heat
// source held at its temperature keeps there the heat it gives off before the step.
std::function<void(Location &)> EndsAtTheSteadyState(std::int32_t voor, std::int32_t nieuw)
{
    return [voor, nieuw](Location &l) {
        const Step s = StepLoad(l, voor, nieuw, 720);
        ASSERT_TRUE(s.ok) << (l.messages.empty() ? "" : l.messages.front());
        const double end = SteadyAfter(l, voor, nieuw);
        EXPECT_NEAR(s.laatste, end, 0.5);
        for (std::size_t n = 1; n < s.geleider.size(); ++n) {
            ASSERT_LE(s.geleider[n], end + 1e-3) << n;
        }
    };
}

// The emergency current is never below the permissible one, and a step to it ends at the maximum
// conductor temperature at the end of its period.
std::function<void(Location &)> StepToTheEmergencyCurrentEndsAtTheLimit(std::int32_t voor,
                                                                        std::int32_t uren)
{
    return [voor, uren](Location &l) {
        const double rating = Rating(l);
        const Emergency e = EmergencyCurrent(l, voor, uren);
        ASSERT_TRUE(e.ok) << (l.messages.empty() ? "" : l.messages.front());
        for (const double i : e.stroom) {
            ASSERT_GE(i, rating);
        }
        EXPECT_NEAR(EndAt(l, voor, e.stroom.back(), uren), l.circuit->ThetaCondMax, 0.5);
        // Nothing but that an emergency current has no steady state, where it has none.
        for (const std::string &m : l.messages) {
            EXPECT_NE(
                m.find(" A is er geen stationaire toestand: de geleider loopt weg en ligt na "),
                std::string::npos)
                << m;
        }
    };
}

// With partial drying the emergency currents lie at or below those of the ground dried at once
// wherever the moist course passes the isotherm (dryingreference.h), and close to them: held
// there for its hours, each ends within the allowance of a step worked out on its own (0.3 K) of
// the limit.
std::function<void(Location &)> CloseBelowTheGroundDriedAtOnce(std::int32_t voor)
{
    return [voor](Location &l) {
        const Emergency e = EmergencyCurrent(l, voor, 24);
        ASSERT_TRUE(e.ok) << (l.messages.empty() ? "" : l.messages.front());
        for (const std::int32_t uren : {1, 6, 24}) {
            const dryingreference::InstantDryingStep at(l.solver, *l.net->Omgeving, *l.circuit,
                                                        voor, uren);
            ASSERT_TRUE(at.Ok()) << at.Problem();
            const double end = at.Conductor(e.stroom[static_cast<std::size_t>(uren - 1)]).back();
            EXPECT_NEAR(end, at.Limit(), 0.3) << uren << " h";
            EXPECT_LE(end, at.Limit() + 0.3) << uren << " h";
        }
    };
}

std::function<void(Location &)> RefusedWith(const std::string &message)
{
    return [message](Location &l) {
        EXPECT_FALSE(StepLoad(l, 0, 300, 24).ok);
        EXPECT_FALSE(EmergencyCurrent(l, 0, 24).ok);
        EXPECT_EQ(l.messages, std::vector<std::string>(2, message));
    };
}

class Voorbeelden : public ::testing::TestWithParam<Case> {};

TEST_P(Voorbeelden, StepLoadAndEmergencyCurrent)
{
    const Case &c = GetParam();
    auto l = Load(c.file, c.circuit, c.change);
    ASSERT_NE(l->circuit, nullptr);
    c.check(*l);
}

const std::string InAir = "Geen berekening in de tijd voor kabels in lucht: het model volgt de "
                          "warmte van begraven kabels in de grond en kent geen opwarming van "
                          "lucht.";

INSTANTIATE_TEST_SUITE_P(
    Samples, Voorbeelden,
    ::testing::Values(
        Case{"three circuits, 400 A stays 400 A", "drie_circuits_onderlinge_opwarming.kln",
             "Circuit A1", nullptr, Stays(400)},
        Case{"one circuit, 300 A stays 300 A", "enkel_circuit_in_grond.kln", "Voeding wijk Noord",
             WithoutDrying, Stays(300)},
        Case{"fast ground, 0 to 438 A", "enkel_circuit_in_grond.kln", "Voeding wijk Noord", Fast,
             EndsAtTheSteadyState(0, 438)},
        Case{"fast ground, 219 to 438 A", "enkel_circuit_in_grond.kln", "Voeding wijk Noord", Fast,
             EndsAtTheSteadyState(219, 438)},
        Case{"fast ground, 350 to 438 A", "enkel_circuit_in_grond.kln", "Voeding wijk Noord", Fast,
             EndsAtTheSteadyState(350, 438)},
        Case{"fast ground, 131 to 263 A", "enkel_circuit_in_grond.kln", "Voeding wijk Noord", Fast,
             EndsAtTheSteadyState(131, 263)},
        Case{"fast ground, 0 to 219 A", "enkel_circuit_in_grond.kln", "Voeding wijk Noord", Fast,
             EndsAtTheSteadyState(0, 219)},
        Case{"one circuit, 24 h after 219 A", "enkel_circuit_in_grond.kln", "Voeding wijk Noord",
             WithoutDrying, StepToTheEmergencyCurrentEndsAtTheLimit(219, 24)},
        Case{"partial drying, 24 h after 200 A", "enkel_circuit_in_grond.kln", "Voeding wijk Noord",
             nullptr, StepToTheEmergencyCurrentEndsAtTheLimit(200, 24)},
        Case{"partial drying against the ground dried at once", "enkel_circuit_in_grond.kln",
             "Voeding wijk Noord", nullptr, CloseBelowTheGroundDriedAtOnce(200)},
        Case{"partial drying, fast ground, 200 to 350 A", "enkel_circuit_in_grond.kln",
             "Voeding wijk Noord", [](TNetwerk &net) { net.Omgeving->Warmtediffusiviteit = 5e-5; },
             EndsAtTheSteadyState(200, 350)},
        Case{"middle circuit, 24 h", "drie_circuits_onderlinge_opwarming.kln", "Circuit A2",
             nullptr, StepToTheEmergencyCurrentEndsAtTheLimit(0, 24)},
        Case{"middle circuit, single-point bonding, 24 h", "drie_circuits_onderlinge_opwarming.kln",
             "Circuit A2", SinglePoint, StepToTheEmergencyCurrentEndsAtTheLimit(0, 24)},
        Case{"middle circuit, one hour, no steady state", "drie_circuits_onderlinge_opwarming.kln",
             "Circuit A2", nullptr, StepToTheEmergencyCurrentEndsAtTheLimit(0, 1)},
        Case{"duct bank, fast ground, 0 to 311 A", "enkel_circuit_in_grond.kln",
             "Voeding wijk Noord", InABank, EndsAtTheSteadyState(0, 311)},
        Case{"duct bank, a week", "enkel_circuit_in_grond.kln", "Voeding wijk Noord",
             [](TNetwerk &net) {
                 InABank(net);
                 net.Omgeving->Warmtediffusiviteit = 5e-7;
             },
             StepToTheEmergencyCurrentEndsAtTheLimit(0, 168)},
        Case{"heat source and duct bank, equally loaded, fast ground",
             "buizenblok_warmtebron_meetpunt.kln", "Circuit rechts",
             [](TNetwerk &net) {
                 EquallyLoaded(net);
                 net.Omgeving->Warmtediffusiviteit = 5e-5;
             },
             EndsAtTheSteadyState(0, 300)},
        Case{"heat source and duct bank, equally loaded, 24 h",
             "buizenblok_warmtebron_meetpunt.kln", "Circuit rechts", EquallyLoaded,
             StepToTheEmergencyCurrentEndsAtTheLimit(0, 24)},
        Case{"heat source and duct bank as shipped, fast ground",
             "buizenblok_warmtebron_meetpunt.kln", "Circuit rechts",
             [](TNetwerk &net) { net.Omgeving->Warmtediffusiviteit = 5e-5; },
             EndsAtTheSteadyState(0, 300)},
        Case{"heat source and duct bank as shipped, 24 h", "buizenblok_warmtebron_meetpunt.kln",
             "Circuit rechts", nullptr, StepToTheEmergencyCurrentEndsAtTheLimit(0, 24)},
        Case{"in air with sun", "circuit_in_lucht.kln", "Kabel op de brug", nullptr,
             RefusedWith(InAir)},
        Case{"in air without sun", "circuit_in_lucht.kln", "Kabel op de brug",
             [](TNetwerk &net) { net.Omgeving->Lay = lNoSolar; }, RefusedWith(InAir)}));

// A measuring point emits nothing: with it or without it the emergency currents are the same.
TEST(VoorbeeldenMeetpunt, TheMeasuringPointChangesNoEmergencyCurrent)
{
    auto with = Load("buizenblok_warmtebron_meetpunt.kln", "Circuit rechts", nullptr);
    auto without =
        Load("buizenblok_warmtebron_meetpunt.kln", "Circuit rechts", WithoutMeasuringPoint);
    ASSERT_EQ(with->net->Omgeving->CircuitList.size(),
              without->net->Omgeving->CircuitList.size() + 1);
    const Emergency a = EmergencyCurrent(*with, 0, 24);
    const Emergency b = EmergencyCurrent(*without, 0, 24);
    ASSERT_TRUE(a.ok && b.ok);
    for (std::size_t n = 0; n < a.stroom.size(); ++n) {
        EXPECT_NEAR(a.stroom[n], b.stroom[n], 0.01) << n + 1;
    }
}

// Beyond the current whose steady state runs away the emergency current for an hour lies; the
// step to it held for days runs away, and says after how many hours.
TEST(VoorbeeldenWeglopen, TheStepToTheEmergencyCurrentOfAnHourRunsAwayInDays)
{
    auto l = Load("drie_circuits_onderlinge_opwarming.kln", "Circuit A1", nullptr);
    const Emergency e = EmergencyCurrent(*l, 0, 1);
    ASSERT_TRUE(e.ok);
    const auto current = static_cast<std::int32_t>(e.stroom[0]);
    const Step s = StepLoad(*l, 0, current, 720);
    EXPECT_FALSE(s.ok);
    EXPECT_LT(s.geleider.size(), 721u) << "the series ends where the conductor runs away";
    EXPECT_EQ(s.max.size(), s.geleider.size());
    ASSERT_EQ(l->messages.size(), 1u);
    EXPECT_EQ(l->messages[0], "Bij " + FloatToFixedStr(current, 1) +
                                  " A is er geen stationaire toestand: de geleider loopt weg en "
                                  "ligt na " +
                                  std::to_string(s.geleider.size()) +
                                  " uur meer dan 500 K boven de omgevingstemperatuur.");
    EXPECT_GT(s.geleider[1], 80.0);
    EXPECT_LT(s.geleider[1], 90.0) << "a whole ampere below the emergency current of the hour";
}

// An unfilled trough in air: the step load and the emergency current refuse it as the steady
// state refuses it (its rating, or its temperatures at their starting current), with its reason
// where it has one, else as cables in air.
TEST(VoorbeeldenGoot, AnUnfilledTroughInAirIsRefusedAsTheSteadyStateRefusesIt)
{
    const auto trough = [](TNetwerk &net) {
        TOmgeving &o = *net.Omgeving;
        o.Lay = lNoSolar;
        o.Geul.CableInTrough = true;
        o.Geul.TroughFilling = tfUnFilled;
        o.Geul.Perimeter = 0.5;
    };
    auto steady = Load("circuit_in_lucht.kln", "Kabel op de brug", trough);
    BerekenMaximaleStroom(steady->solver, *steady->net->Omgeving, false, true, 1.0);
    steady->circuit->Stroom = 300.0;
    BerekenTemperaturen(steady->solver, *steady->net->Omgeving, false, 1.0);
    const std::string expected = steady->messages.empty() ? InAir : steady->messages.front();

    auto l = Load("circuit_in_lucht.kln", "Kabel op de brug", trough);
    EXPECT_FALSE(StepLoad(*l, 300, 400, 24).ok);
    EXPECT_FALSE(EmergencyCurrent(*l, 300, 24).ok);
    ASSERT_FALSE(l->messages.empty());
    EXPECT_EQ(l->messages.front(), expected);
}

} // namespace
} // namespace kelvo
