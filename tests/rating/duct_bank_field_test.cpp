// The heating of cables in a duct bank beside an independent numerical solution of the steady
// heat equation in the ground: a finite-volume field of the ground's cross-section with the bank
// in it (the bank's resistivity inside its rectangle, the soil's outside), the ground surface and
// the ground 40 m away at the ambient temperature, every cable a line source of the heat the
// calculation gives it.
//
// IEC 60287-2-1 lumps what the soil beyond the bank adds into one correction per loaded cable,
// (rho_e - rho_c) / 2 pi ln(u + sqrt(u^2 - 1)) per watt, wherever in the bank the cable lies. In
// a bank that conducts better than the soil the field shows the heat of circuits far apart
// carried across the bank above what the soil everywhere would give, and that of circuits side by
// side near an edge held in by the soil beyond above what the formula gives. In a bank that
// conducts worse than the soil the field lies above both the formula and the soil everywhere
// where the two meet, below the bank's material everywhere. The calculation's rises between
// circuits lie at or above the field's.
//
// Equally loaded circuits rated in banks below, at and above the soil's resistivity and in the
// soil alone: a better bank never rates below no bank, the rating never rises with the bank's
// resistivity, and at the rating every duct surface lies at or above the field's, in wide banks
// (outside the shapes IEC 60287-2-1 gives the equivalent radius for) as in nearly square ones.
//
#include "duct_bank_field.h"
#include "rating/ductbankterm.h"
#include "rating/iec2_1.h"
#include "rating/solverparts.h"
#include "sanitized.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr double Pi = std::numbers::pi;

using testref::Bank;
using testref::BankFieldSolution;
using testref::LineSource;

// IEC 60287-2-1's geometric factor of the bank, ln(u + sqrt(u^2 - 1)), u its depth over the
// radius of its equivalent cylinder.
double BankLog(const Bank &bank)
{
    const double x = std::min(bank.width, bank.height);
    const double y = std::max(bank.width, bank.height);
    const double rb = std::exp(
        0.5 * (x / y) * (4.0 / Pi - x / y) * std::log(1.0 + y * y / (x * x)) + std::log(x / 2.0));
    return std::acosh(bank.depth / rb);
}

// The image term ln(d'/d) of a target and a source.
double Plain(const LineSource &t, const LineSource &s)
{
    return std::log(std::hypot(t.x - s.x, t.y + s.y) / std::hypot(t.x - s.x, t.y - s.y));
}

// IEC 60287-2-1's rise of the duct surface round source k: every cable through the bank's
// material by the image method, and the soil's correction for every cable's heat.
double FormulaDuctRise(const Bank &bank, const std::vector<LineSource> &sources, std::size_t k,
                       double Dd)
{
    const double correction = (bank.rhoSoil - bank.rho) / (2.0 * Pi) * BankLog(bank);
    const LineSource &t = sources[k];
    double rise = t.W * bank.rho / (2.0 * Pi) * std::acosh(2.0 * t.y / Dd);
    for (std::size_t m = 0; m < sources.size(); ++m) {
        const LineSource &s = sources[m];
        rise += s.W * correction;
        if (m != k) {
            rise += s.W * bank.rho / (2.0 * Pi) * Plain(t, s);
        }
    }
    return rise;
}

// A circuit of the tests: its formation, the place of its centre (mm) and its current (A).
// Every cable lies in a PE duct of 110/125 mm of its own; a flat circuit's ducts touch.
struct BankCircuit {
    TCableConfig config = cSingleTrefoil;
    double x = 0.0;
    double y = 0.0;
    double current = 0.0;
};

struct BankCase {
    std::string name;
    Bank bank;
    std::vector<BankCircuit> circuits;
};

constexpr double Dd = 125.0;

// A rectangle (mm) that holds a circuit's ducts whichever way its trefoil points.
struct Box {
    double x0, x1, y0, y1;
};

Box Footprint(const BankCircuit &c)
{
    const double r = Dd / 2.0;
    if (c.config == cSingleTrefoil) {
        const double h = std::sqrt(3.0) / 2.0 * Dd;
        return {c.x - Dd / 2.0 - r, c.x + Dd / 2.0 + r, c.y - h - r, c.y + h + r};
    }
    return {c.x - Dd - r, c.x + Dd + r, c.y - r, c.y + r};
}

// Banks drawn at random, the bank's resistivity `low` to `high` times the soil's: 2 to 4
// circuits, trefoil or flat, anywhere in the bank 60 mm clear of its edges and of each other, a
// quarter of them without a load.
std::vector<BankCase> GeneratedBanks(int count, unsigned seed, double low, double high)
{
    std::mt19937 engine(seed);
    const auto unit = [&engine] { return (engine() + 0.5) / 4294967296.0; };
    const auto in = [&unit](double a, double b) { return a + (b - a) * unit(); };
    std::vector<BankCase> cases;
    while (static_cast<int>(cases.size()) < count) {
        BankCase g;
        g.name = "generated bank " + std::to_string(cases.size() + 1);
        g.bank.width = std::round(in(600.0, 2400.0) / 10.0) * 10.0;
        g.bank.height = std::round(in(400.0, 1300.0) / 10.0) * 10.0;
        g.bank.depth = std::round(in(900.0, 1500.0) / 10.0) * 10.0 + g.bank.height / 2.0;
        g.bank.rhoSoil = std::round(in(0.7, 2.5) * 100.0) / 100.0;
        g.bank.rho = std::round(g.bank.rhoSoil * in(low, high) * 100.0) / 100.0;
        const int wanted = 2 + static_cast<int>(unit() * 3.0);
        const double clear = 60.0;
        for (int attempt = 0; attempt < 400 && static_cast<int>(g.circuits.size()) < wanted;
             ++attempt) {
            BankCircuit c{unit() < 0.7 ? cSingleTrefoil : cSingleFlat, 0.0, 0.0, 0.0};
            c.x = std::round(in(-g.bank.width / 2.0, g.bank.width / 2.0));
            c.y = std::round(
                in(g.bank.depth - g.bank.height / 2.0, g.bank.depth + g.bank.height / 2.0));
            const Box b = Footprint(c);
            const bool inside = b.x0 >= -g.bank.width / 2.0 + clear &&
                                b.x1 <= g.bank.width / 2.0 - clear &&
                                b.y0 >= g.bank.depth - g.bank.height / 2.0 + clear &&
                                b.y1 <= g.bank.depth + g.bank.height / 2.0 - clear;
            const bool apart =
                std::none_of(g.circuits.begin(), g.circuits.end(), [&](const BankCircuit &o) {
                    const Box a = Footprint(o);
                    return b.x0 < a.x1 + clear && a.x0 < b.x1 + clear && b.y0 < a.y1 + clear &&
                           a.y0 < b.y1 + clear;
                });
            if (inside && apart) {
                c.current = unit() < 0.25 ? 0.0 : std::round(in(60.0, 300.0));
                g.circuits.push_back(c);
            }
        }
        const auto loaded = std::count_if(g.circuits.begin(), g.circuits.end(),
                                          [](const BankCircuit &c) { return c.current > 0.0; });
        if (g.circuits.size() >= 2 && loaded >= 1) {
            cases.push_back(std::move(g));
        }
    }
    return cases;
}

// The rise (K) of every cable's duct surface that the heat of the other circuits causes, as the
// calculation gives it, beside the field's, IEC's formula's and that of the soil everywhere for
// the same heat.
struct RisesFromOthers {
    std::vector<double> calculated;
    std::vector<double> field;
    std::vector<double> formula;
    std::vector<double> soil;
    // Each source's term as the larger of the formula's and the soil's.
    std::vector<double> larger;
    // The bank's material everywhere.
    std::vector<double> bankEverywhere;
};

RisesFromOthers Rises(const BankCase &bc)
{
    RisesFromOthers out;
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TOmgeving &o = *net->Omgeving;
    o.ThetaAmb_Ondergronds = 15.0;
    o.RhoGround = bc.bank.rhoSoil;
    o.freq = 50.0;
    o.Buisbank.Aanwezig = true;
    o.Buisbank.Y = static_cast<std::int32_t>(bc.bank.depth);
    o.Buisbank.Width = static_cast<std::int32_t>(bc.bank.width);
    o.Buisbank.Height = static_cast<std::int32_t>(bc.bank.height);
    o.Buisbank.Rho = bc.bank.rho;
    for (const BankCircuit &bcc : bc.circuits) {
        TCircuit &c = AddCircuit(*net, Cable10kV(), bcc.config, bcc.x, bcc.y, bcc.current);
        if (bcc.config == cSingleFlat) {
            c.Distance = Dd;
        }
        InOwnDucts(c, dmPE, Dd, 110.0);
    }
    ListAll(*net);
    EXPECT_EQ(CalculateEnvironment(cap.context, *o.CircuitList.front(), o, true, 1.0, false, false,
                                   false, 1),
              RekenOk)
        << (cap.messages.empty() ? std::string("?") : cap.messages.front());
    const std::size_t n = o.CircuitList.size();
    const double K = bc.bank.rhoSoil / (2.0 * Pi);
    std::vector<LineSource> sources;
    for (const TCircuit *c : o.CircuitList) {
        for (int m = 1; m <= 3; ++m) {
            sources.push_back({c->Xpos[m], c->Depth[m], c->Wtot[m]});
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const TCircuit &target = *o.CircuitList[i];
        std::vector<LineSource> others = sources;
        for (int m = 0; m < 3; ++m) {
            others[3 * i + static_cast<std::size_t>(m)].W = 0.0;
        }
        const BankFieldSolution field(bc.bank, others, 25.0);
        for (int j = 1; j <= 3; ++j) {
            double calculated = 0.0;
            for (std::size_t s = 0; s < n; ++s) {
                if (s == i) {
                    continue;
                }
                const TCircuit &source = *o.CircuitList[s];
                const ImagePair p = solverparts::ComputeImagePair(o, target, source, false);
                for (int m = 1; m <= 3; ++m) {
                    calculated += K * source.Wtot[m] * p.L[j - 1][m - 1];
                }
            }
            const std::size_t k = 3 * i + static_cast<std::size_t>(j - 1);
            double soil = 0.0;
            double larger = 0.0;
            double bankEverywhere = 0.0;
            const double near = bc.bank.rho / bc.bank.rhoSoil;
            for (const LineSource &s : others) {
                const LineSource &t = others[k];
                if (&s != &t) {
                    const double plain = Plain(t, s);
                    soil += s.W * K * plain;
                    bankEverywhere += s.W * K * near * plain;
                    larger +=
                        s.W * K * std::max(near * plain + (1.0 - near) * BankLog(bc.bank), plain);
                }
            }
            out.calculated.push_back(calculated);
            out.field.push_back(field.DuctRise(k, Dd));
            out.formula.push_back(FormulaDuctRise(bc.bank, others, k, Dd));
            out.soil.push_back(soil);
            out.larger.push_back(larger);
            out.bankEverywhere.push_back(bankEverywhere);
        }
    }
    return out;
}

// The field's grid: 25 mm in the bank and above it, growing by 30 % a cell beyond. A grid of
// 12.5 mm, or cells growing by 15 %, moves no rise by more than 0.02 K; the field is held to the
// calculation within this.
constexpr double FieldTolerance = 0.05; // K

// Trefoils side by side at depth y (mm), centred at xs and carrying the currents.
std::vector<BankCircuit> Trefoils(const std::vector<double> &xs, double y,
                                  const std::vector<double> &currents)
{
    std::vector<BankCircuit> cs;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        cs.push_back({cSingleTrefoil, xs[i], y, currents[i]});
    }
    return cs;
}

// Every cable of every case is heated by the other circuits at least as much as the field shows
// (within the field's own error), and no more than `bound` (named `boundName`) gives.
void ExpectAtLeastTheField(const std::vector<BankCase> &cases,
                           std::vector<double> RisesFromOthers::*bound, const char *boundName)
{
    for (const BankCase &bc : cases) {
        SCOPED_TRACE(bc.name);
        const RisesFromOthers r = Rises(bc);
        for (std::size_t k = 0; k < r.calculated.size(); ++k) {
            EXPECT_GE(r.calculated[k] + FieldTolerance, r.field[k])
                << "cable " << k << ": the calculation " << r.calculated[k] << " K, the field "
                << r.field[k] << " K, IEC's formula " << r.formula[k] << " K, the soil "
                << r.soil[k] << " K";
            EXPECT_LE(r.calculated[k], (r.*bound)[k] + 1e-9)
                << "cable " << k << ": the calculation " << r.calculated[k] << " K, " << boundName
                << " " << (r.*bound)[k] << " K, IEC's formula " << r.formula[k] << " K, the soil "
                << r.soil[k] << " K";
        }
    }
}

std::vector<BankCase> NamedBanks()
{
    const Bank bank{1100.0, 1200.0, 500.0, 0.7, 1.8};
    const auto trefoils = [](const std::vector<double> &xs, const std::vector<double> &currents) {
        return Trefoils(xs, 1100.0, currents);
    };
    return {
        {"two trefoils, bank 0.7 in soil 1.8", bank, trefoils({-300.0, 300.0}, {300.0, 300.0})},
        {"three trefoils, bank 0.7 in soil 1.8", bank,
         trefoils({-400.0, 0.0, 400.0}, {300.0, 300.0, 300.0})},
        {"three trefoils, the outer ones loaded", bank,
         trefoils({-400.0, 0.0, 400.0}, {350.0, 100.0, 350.0})},
        {"two trefoils far apart in a wide bank 0.5 in soil 2.5",
         {1100.0, 2000.0, 500.0, 0.5, 2.5},
         trefoils({-700.0, 700.0}, {300.0, 300.0})},
        {"two trefoils side by side near the edge of a bank 0.33 in soil 0.76",
         {1080.0, 1800.0, 1140.0, 0.33, 0.76},
         {{cSingleTrefoil, 430.0, 1100.0, 300.0}, {cSingleTrefoil, 720.0, 1100.0, 300.0}}},
        {"two trefoils side by side under the top of a bank 0.33 in soil 0.76",
         {1100.0, 1800.0, 1140.0, 0.33, 0.76},
         {{cSingleTrefoil, -150.0, 720.0, 300.0}, {cSingleTrefoil, 150.0, 720.0, 300.0}}},
        {"two trefoils side by side above the bottom of a bank 0.33 in soil 0.76",
         {1100.0, 1800.0, 1140.0, 0.33, 0.76},
         {{cSingleTrefoil, -150.0, 1480.0, 300.0}, {cSingleTrefoil, 150.0, 1480.0, 300.0}}},
    };
}

// Circuits in a bank that conducts better than the soil: the heat of the other circuits raises
// every cable's duct surface at least as much as the field shows (within the field's own error),
// and no more than the larger of IEC's formula and the soil everywhere for each cable's heat. Where
// the bank carries the heat of circuits far apart, it raises them above what the soil everywhere
// would (the three trefoils whose outer ones carry the load); two circuits side by side near an
// edge of the bank heat each other above what IEC's formula gives, where the soil beyond holds the
// heat in.
TEST(DuctBankBetweenCircuits, TheOthersHeatACableAtLeastAsTheFieldShows)
{
    std::vector<BankCase> cases = NamedBanks();
    for (BankCase &g : GeneratedBanks(8, 20250601, 0.25, 0.95)) {
        cases.push_back(std::move(g));
    }
    ExpectAtLeastTheField(cases, &RisesFromOthers::larger,
                          "the larger of the formula's and the soil's");
}

// Banks that conduct worse than the soil (poor backfill, a dry bank): drawn at random, 1.05 to 4
// times the soil's resistivity, and named ones where the formula and the soil everywhere meet
// (circuits a few hundred millimetres apart in a wide bank), where the field lies above both. The
// heat of the other circuits raises every cable's duct surface at least as much as the field
// shows, and no more than the bank's material everywhere would.
TEST(DuctBankBetweenCircuits, AWorseBankHeatsACableAtLeastAsTheFieldShows)
{
    std::vector<BankCase> cases = {
        {"two trefoils 900 mm apart in a wide bank 2.6 in soil 1.3",
         {1500.0, 2400.0, 800.0, 2.6, 1.3},
         Trefoils({-450.0, 450.0}, 1500.0, {300.0, 300.0})},
        {"three trefoils in a dry bank 4.9 in soil 1.3",
         {1500.0, 2400.0, 750.0, 4.9, 1.3},
         Trefoils({-800.0, 0.0, 800.0}, 1500.0, {250.0, 250.0, 250.0})},
        {"two trefoils side by side in a bank 1.2 in soil 1.0",
         {1200.0, 1000.0, 600.0, 1.2, 1.0},
         Trefoils({-250.0, 250.0}, 1200.0, {300.0, 300.0})},
    };
#if defined(KELVO_TEST_SANITIZED)
    constexpr int generated = 4;
#else
    constexpr int generated = 16;
#endif
    for (BankCase &g : GeneratedBanks(generated, 20261217, 1.05, 4.0)) {
        cases.push_back(std::move(g));
    }
    ExpectAtLeastTheField(cases, &RisesFromOthers::bankEverywhere,
                          "the bank's material everywhere");
}

// Two trefoils in a bank that conducts worse than the soil: the heat of the other raises the duct
// surfaces nearer the field's rise than IEC's formula does (the formula, with the soil's lower
// resistivity taken off for every watt, gives far less).
TEST(DuctBankBetweenCircuits, AWorseBankHeatsBetweenTheSoilAndTheFormula)
{
    const BankCase bc{
        "two trefoils, bank 1.2 in soil 0.8",
        {1300.0, 1000.0, 600.0, 1.2, 0.8},
        {{cSingleTrefoil, -250.0, 1300.0, 300.0}, {cSingleTrefoil, 250.0, 1300.0, 300.0}}};
    const RisesFromOthers r = Rises(bc);
    for (std::size_t k = 0; k < r.calculated.size(); ++k) {
        EXPECT_LT(std::abs(r.calculated[k] - r.field[k]) + FieldTolerance,
                  std::abs(r.formula[k] - r.field[k]))
            << "cable " << k;
    }
}

// The four sides of a bank that conducts better than the soil answer a source as alike as the
// bank is: a target and a source near one side take the same term from the bank (for the same
// term of the soil) as their mirror images near the opposite side, left and right as well as top
// and bottom, wherever in the bank they lie.
TEST(DuctBankBetweenCircuits, OppositeSidesOfTheBankAnswerAlike)
{
    RBuisbank bank;
    bank.Aanwezig = true;
    bank.Y = 1200;
    bank.Width = 1600;
    bank.Height = 600;
    bank.Rho = 0.4;
    DuctBankCoupling coupling;
    coupling.Bank = &bank;
    coupling.RhoSoil = 1.0;
    coupling.Near = 0.4;
    coupling.Beyond = 0.6 * 1.5;
    coupling.Low = 0.4;
    coupling.High = 1.0;
    const double top = bank.Y - bank.Height / 2.0;
    const double bottom = bank.Y + bank.Height / 2.0;
    // Target and source (x, depth), mm: near the top, near a side, in a corner, at the middle.
    const struct {
        double xt, yt, xs, ys;
    } pairs[] = {
        {-150.0, top + 80.0, 150.0, top + 80.0}, {-100.0, top + 60.0, 200.0, top + 140.0},
        {650.0, 1150.0, 720.0, 1300.0},          {600.0, top + 70.0, 720.0, top + 150.0},
        {-300.0, 1200.0, 300.0, 1200.0},         {0.0, top + 200.0, 0.0, top + 40.0},
    };
    for (const auto &p : pairs) {
        for (const double plain : {1.2, 2.5, 4.0}) {
            const double term = DuctBankTerm(coupling, plain, p.xt, p.yt, p.xs, p.ys, true);
            const double upsideDown = DuctBankTerm(coupling, plain, p.xt, top + bottom - p.yt, p.xs,
                                                   top + bottom - p.ys, true);
            const double leftRight = DuctBankTerm(coupling, plain, -p.xt, p.yt, -p.xs, p.ys, true);
            SCOPED_TRACE("target (" + std::to_string(p.xt) + ", " + std::to_string(p.yt) +
                         "), source (" + std::to_string(p.xs) + ", " + std::to_string(p.ys) +
                         "), soil's term " + std::to_string(plain));
            EXPECT_NEAR(term, upsideDown, 1e-12);
            EXPECT_NEAR(term, leftRight, 1e-12);
        }
    }
}

// The common permissible current of equally loaded circuits in the bank (or, without it, in the
// soil alone), with every cable's place, heat and duct surface rise at that current.
struct EquallyRated {
    double current = 0.0;
    std::vector<LineSource> sources;
    std::vector<double> ductRise;
};

EquallyRated RateEqually(const BankCase &bc, bool withBank)
{
    EquallyRated out;
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TOmgeving &o = *net->Omgeving;
    o.ThetaAmb_Ondergronds = 15.0;
    o.RhoGround = bc.bank.rhoSoil;
    o.freq = 50.0;
    o.GelijkbelasteCircuits = true;
    o.Buisbank.Aanwezig = withBank;
    o.Buisbank.Y = static_cast<std::int32_t>(bc.bank.depth);
    o.Buisbank.Width = static_cast<std::int32_t>(bc.bank.width);
    o.Buisbank.Height = static_cast<std::int32_t>(bc.bank.height);
    o.Buisbank.Rho = bc.bank.rho;
    for (const BankCircuit &bcc : bc.circuits) {
        TCircuit &c = AddCircuit(*net, Cable10kV(), bcc.config, bcc.x, bcc.y, 100.0);
        if (bcc.config == cSingleFlat) {
            c.Distance = Dd;
        }
        InOwnDucts(c, dmPE, Dd, 110.0);
    }
    ListAll(*net);
    EXPECT_EQ(CalculateEnvironment(cap.context, *o.CircuitList.front(), o, false, 1.0, false, false,
                                   false, 1),
              RekenOk)
        << (cap.messages.empty() ? std::string("?") : cap.messages.front());
    out.current = o.CircuitList.front()->Current_runtime;
    for (const TCircuit *c : o.CircuitList) {
        for (int m = 1; m <= 3; ++m) {
            out.sources.push_back({c->Xpos[m], c->Depth[m], c->Wtot[m]});
            out.ductRise.push_back(c->ThetaDuct[m] - o.ThetaAmb_Ondergronds);
        }
    }
    return out;
}

// Banks of 2 to 4 trefoils side by side in one row, drawn at random: wide banks (the longer side 3
// to 7 times the shorter, outside the shapes for which IEC 60287-2-1 gives the equivalent radius)
// or nearly square ones (up to 1.8 times), in soil of 0.7 to 2.5 K.m/W.
std::vector<BankCase> RowsOfTrefoils(int count, unsigned seed, bool wide)
{
    std::mt19937 engine(seed);
    const auto unit = [&engine] { return (engine() + 0.5) / 4294967296.0; };
    const auto in = [&unit](double a, double b) { return a + (b - a) * unit(); };
    std::vector<BankCase> cases;
    while (static_cast<int>(cases.size()) < count) {
        BankCase g;
        g.name =
            std::string(wide ? "wide" : "square") + " bank " + std::to_string(cases.size() + 1);
        const int n = 2 + static_cast<int>(unit() * 3.0);
        const double gap = std::round(in(60.0, 500.0) / 10.0) * 10.0;
        const double pitch = 3.0 * Dd + gap;
        const double row = n * pitch;
        if (wide) {
            g.bank.height = std::round(in(350.0, 700.0) / 10.0) * 10.0;
            g.bank.width = std::round(std::max(row, g.bank.height * in(3.0, 7.0)) / 10.0) * 10.0;
        } else {
            g.bank.width = std::round(row / 10.0) * 10.0;
            g.bank.height = std::round(g.bank.width * in(0.55, 1.0) / 10.0) * 10.0;
        }
        g.bank.depth = std::round(in(800.0, 1500.0) / 10.0) * 10.0 + g.bank.height / 2.0;
        g.bank.rhoSoil = std::round(in(0.7, 2.5) * 100.0) / 100.0;
        const double y = g.bank.depth + std::round(in(-0.2, 0.2) * (g.bank.height - 300.0));
        for (int i = 0; i < n; ++i) {
            g.circuits.push_back({cSingleTrefoil, std::round((i - (n - 1) / 2.0) * pitch), y, 0.0});
        }
        cases.push_back(std::move(g));
    }
    return cases;
}

// Equally loaded circuits in banks of a resistivity below, at and above the soil's, and in the
// soil alone: a bank that conducts better than the soil never rates below the soil alone, one that
// conducts worse never above, and the permissible current never rises with the bank's
// resistivity. Three trefoils 800 mm apart in a bank of 2400 x 400 mm (six times as wide as high)
// are the case where IEC 60287-2-1's correction with its equivalent cylinder rated a better bank
// below no bank; banks drawn at random, wide and nearly square, besides.
TEST(DuctBankRating, ABetterBankNeverRatesBelowNoBankAndTheRatingFallsAsItsResistivityRises)
{
    std::vector<BankCase> cases = {
        {"three trefoils 800 mm apart in a bank of 2400 x 400 mm in soil 1.0",
         {1200.0, 2400.0, 400.0, 1.0, 1.0},
         Trefoils({-800.0, 0.0, 800.0}, 1200.0, {0.0, 0.0, 0.0})},
        {"four trefoils 500 mm apart in a bank of 2400 x 500 mm in soil 1.5",
         {1100.0, 2400.0, 500.0, 1.5, 1.5},
         Trefoils({-750.0, -250.0, 250.0, 750.0}, 1100.0, {0.0, 0.0, 0.0, 0.0})},
    };
    for (bool wide : {true, false}) {
        for (BankCase &g : RowsOfTrefoils(4, wide ? 20261218 : 20261219, wide)) {
            cases.push_back(std::move(g));
        }
    }
    // The bank's resistivity over the soil's, rising.
    const double ratios[] = {0.4, 0.6, 0.8, 1.0, 1.25, 1.6};
    constexpr double Tolerance = 0.01; // A: the common current's search
    for (BankCase bc : cases) {
        SCOPED_TRACE(bc.name);
        const double alone = RateEqually(bc, false).current;
        double previous = 0.0;
        for (const double ratio : ratios) {
            bc.bank.rho = bc.bank.rhoSoil * ratio;
            const double rated = RateEqually(bc, true).current;
            SCOPED_TRACE("bank " + std::to_string(bc.bank.rho) + " in soil " +
                         std::to_string(bc.bank.rhoSoil));
            if (ratio < 1.0) {
                EXPECT_GE(rated, alone - Tolerance) << "a better bank rates below no bank";
            } else if (ratio > 1.0) {
                EXPECT_LE(rated, alone + Tolerance) << "a worse bank rates above no bank";
            } else {
                EXPECT_NEAR(rated, alone, Tolerance) << "a bank of the soil's resistivity";
            }
            if (previous > 0.0) {
                EXPECT_LE(rated, previous + Tolerance) << "the rating rose with the bank's rho";
            }
            previous = rated;
        }
    }
}

// At the common permissible current of the same banks, a bank that conducts better than the soil
// and one that conducts worse: no cable's duct surface lies below the field's rise for the heat
// the calculation gives every cable (within the field's own error), so the rating never stands
// above what the ground allows.
TEST(DuctBankRating, EveryDuctSurfaceLiesAtOrAboveTheField)
{
    std::vector<BankCase> cases = {
        {"three trefoils 800 mm apart in a bank of 2400 x 400 mm in soil 1.0",
         {1200.0, 2400.0, 400.0, 0.6, 1.0},
         Trefoils({-800.0, 0.0, 800.0}, 1200.0, {0.0, 0.0, 0.0})},
    };
    for (bool wide : {true, false}) {
        for (BankCase &g : RowsOfTrefoils(2, wide ? 20261218 : 20261219, wide)) {
            for (const double ratio : {0.5, 1.5}) {
                BankCase c = g;
                c.bank.rho = c.bank.rhoSoil * ratio;
                c.name += ratio < 1.0 ? ", a better bank" : ", a worse bank";
                cases.push_back(std::move(c));
            }
        }
    }
    for (const BankCase &bc : cases) {
        SCOPED_TRACE(bc.name);
        const EquallyRated r = RateEqually(bc, true);
        const BankFieldSolution field(bc.bank, r.sources, 25.0);
        for (std::size_t k = 0; k < r.sources.size(); ++k) {
            EXPECT_GE(r.ductRise[k] + FieldTolerance, field.DuctRise(k, Dd))
                << "cable " << k << " at " << r.current << " A";
        }
    }
}

// A heat source outside a bank that conducts better than the soil, and points of the bank
// where cables may lie (60 mm clear of its outline): the bank spreads the heat that reaches it, so
// the side that faces the source lies cooler than the soil everywhere would have it, the far side
// warmer. The calculation takes the cooling of the facing side, never more than the field shows
// (within the field's own error), and nowhere more heat than the soil everywhere gives. The bank
// of seed 31, case 16828 of the location sweep (1318 x 228 mm, 1.88 in soil 2.35, a source of
// 100 W/m beside its corner) among banks drawn at random.
TEST(DuctBankOutsideSource, ABetterBankCoolsTheSideFacingTheSourceNoMoreThanTheFieldShows)
{
    struct OutsideCase {
        Bank bank;
        LineSource source;
        std::vector<LineSource> points;
    };
    std::vector<OutsideCase> cases;
    {
        OutsideCase c{{1709.0, 1318.0, 228.0, 1.88, 2.35}, {954.0, 1970.0, 100.0}, {}};
        for (const double x : {-512.0, -383.0, -254.0, 207.0, 336.0, 465.0}) {
            c.points.push_back({x, 1730.0, 0.0});
        }
        cases.push_back(c);
    }
    std::mt19937 engine(20261218);
    const auto unit = [&engine] { return (engine() + 0.5) / 4294967296.0; };
    const auto in = [&unit](double a, double b) { return a + (b - a) * unit(); };
#if defined(KELVO_TEST_SANITIZED)
    constexpr int generated = 6;
    constexpr int leastCooled = 10;
#else
    constexpr int generated = 30;
    constexpr int leastCooled = 20;
#endif
    while (static_cast<int>(cases.size()) < 1 + generated) {
        OutsideCase c;
        c.bank.width = std::round(in(600.0, 2400.0) / 10.0) * 10.0;
        c.bank.height = std::round(in(200.0, 1300.0) / 10.0) * 10.0;
        c.bank.depth = std::round(in(700.0, 1500.0) / 10.0) * 10.0 + c.bank.height / 2.0;
        c.bank.rhoSoil = std::round(in(0.7, 2.5) * 100.0) / 100.0;
        c.bank.rho = std::round(c.bank.rhoSoil * in(0.2, 0.95) * 100.0) / 100.0;
        for (int k = 0; k < 8; ++k) {
            c.points.push_back({in(-c.bank.width / 2.0 + 60.0, c.bank.width / 2.0 - 60.0),
                                in(c.bank.depth - c.bank.height / 2.0 + 60.0,
                                   c.bank.depth + c.bank.height / 2.0 - 60.0),
                                0.0});
        }
        // 40 to 700 mm outside the bank, below the ground surface.
        const double x = in(-c.bank.width / 2.0 - 700.0, c.bank.width / 2.0 + 700.0);
        const double y = in(std::max(200.0, c.bank.depth - c.bank.height / 2.0 - 700.0),
                            c.bank.depth + c.bank.height / 2.0 + 700.0);
        const double gap =
            std::hypot(std::max(0.0, std::abs(x) - c.bank.width / 2.0),
                       std::max(0.0, std::abs(y - c.bank.depth) - c.bank.height / 2.0));
        if (gap > 40.0) {
            c.source = {x, y, 100.0};
            cases.push_back(std::move(c));
        }
    }
    int cooled = 0;
    for (const OutsideCase &c : cases) {
        SCOPED_TRACE("bank " + std::to_string(c.bank.width) + " x " +
                     std::to_string(c.bank.height) + " mm at " + std::to_string(c.bank.depth) +
                     ", " + std::to_string(c.bank.rho) + " in soil " +
                     std::to_string(c.bank.rhoSoil) + ", source at (" + std::to_string(c.source.x) +
                     ", " + std::to_string(c.source.y) + ")");
        std::vector<LineSource> all = c.points;
        all.push_back(c.source);
        Bank none = c.bank;
        none.rho = none.rhoSoil;
        const BankFieldSolution withBank(c.bank, all, 25.0);
        const BankFieldSolution withoutBank(none, all, 25.0);
        RBuisbank bank;
        bank.Aanwezig = true;
        bank.Y = static_cast<std::int32_t>(c.bank.depth);
        bank.Width = static_cast<std::int32_t>(c.bank.width);
        bank.Height = static_cast<std::int32_t>(c.bank.height);
        bank.Rho = c.bank.rho;
        DuctBankCoupling coupling;
        coupling.Bank = &bank;
        coupling.RhoSoil = c.bank.rhoSoil;
        coupling.Near = c.bank.rho / c.bank.rhoSoil;
        const double K = c.source.W * c.bank.rhoSoil / (2.0 * Pi);
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            const LineSource &t = c.points[k];
            const double plain = Plain(t, c.source);
            const double calculated =
                K * (DuctBankOutsideSourceTerm(coupling, plain, t.x, t.y, c.source.x, c.source.y) -
                     plain);
            // The bank's change at the point (the field's error at the far edges cancels).
            const double field = withBank.DuctRise(k, Dd) - withoutBank.DuctRise(k, Dd);
            EXPECT_LE(calculated, 0.0) << "point (" << t.x << ", " << t.y << ")";
            EXPECT_GE(calculated + FieldTolerance, std::min(field, 0.0))
                << "point (" << t.x << ", " << t.y << "): the calculation " << calculated
                << " K, the field " << field << " K";
            cooled += calculated < -0.05 ? 1 : 0;
        }
    }
    // The rule acts: many of the points lie cooler (fewer cases under a sanitizer).
    EXPECT_GT(cooled, leastCooled);
}

} // namespace
} // namespace kelvo
