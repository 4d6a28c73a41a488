#include "rating/ductbankterm.h"

#include "model/netutils.h"
#include "rating/iec2_1.h"
#include "rating/solverparts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvo {

namespace {

// The share of the way from the larger of the formula's and the soil's term to the bank's
// material everywhere that a term between circuits in a bank that conducts worse than the soil
// takes. The field of the ground lies at most about 0.14 of that way above the larger for one
// source and one target (most where the formula's and the soil's terms meet, less where either
// holds), and at most about 0.11 at a cable heated by other circuits, in banks 600 to 2400 mm
// wide and 400 to 1300 mm high of 1.05 to 4 times the soil's resistivity, whatever that ratio
// (tests/rating/duct_bank_field_test.cpp).
constexpr double WorseBankShare = 0.15;

// In a duct bank the heat of a source in the bank reaches a target in the bank through the
// bank's material to its equivalent cylinder and through the soil beyond (IEC 60287-2-1's duct
// bank): rho_c / 2 pi ln(d'/d) + (rho_e - rho_c) / 2 pi ln(u + sqrt(u^2 - 1)) per watt, where
// the soil alone gives rho_e / 2 pi ln(d'/d). The terms are taken per unit of the soil's
// rho_e / 2 pi. With every cable's own thermal resistance holding the correction for its own
// heat once, the N loaded cables of the bank each add it for theirs: N times in all.
//
// That correction is the soil's as a source at the bank's centre sees it. A bank that conducts
// better than the soil spreads the heat of a source near one of its sides along that side, where
// the soil holds it back: a plane boundary between the two answers a line source with an image
// mirrored in it, of strength (rho_e - rho_c) / (rho_e + rho_c) in the bank's resistivity. The
// image's term at a target, counted from the distance at which a source at the centre would see
// it (the bank's width for the sides, its height for the top and bottom), adds what the centre's
// correction leaves out for two circuits side by side near an edge. Between circuits the rise
// lies at or above that of the lower resistivity everywhere, and below the larger of the
// formula's and that of the soil everywhere: far apart in a bank that conducts better than the
// soil, the bank carries a circuit's heat to the other at more than the soil everywhere would,
// as far as the formula gives.
//
// In a bank that conducts worse than the soil the formula holds for cables close together, the
// soil everywhere for cables far apart in a wide bank, and between the two the bank's material
// holds in heat that neither gives: the rise of the ground's field there lies above the larger of
// the two, by up to about a tenth of the way from it to the bank's material everywhere (the
// upper bound: the soil beyond the bank can only take heat away). Between circuits the rise is
// taken the larger of the formula's and the soil's plus WorseBankShare of that way, at or above
// the field and never above the bank's material everywhere; where the two resistivities meet it
// is the soil's.
//
// Between the cables of one circuit the formula's term stands, as in each cable's own thermal
// resistance (no less than the lower resistivity everywhere gives).

// The images of a source at (xs, ys) in the bank's four sides at (xt, yt), each counted from the
// distance at which a source at the bank's centre would see it.
double BankSideImages(const RBuisbank &bank, double xt, double yt, double xs, double ys)
{
    const double width = bank.Width;
    const double height = bank.Height;
    const double top = bank.Y - height / 2.0;
    const double bottom = bank.Y + height / 2.0;
    const struct {
        double x, y, reach;
    } images[] = {{width - xs, ys, width},
                  {-width - xs, ys, width},
                  {xs, 2.0 * top - ys, height},
                  {xs, 2.0 * bottom - ys, height}};
    double sum = 0.0;
    for (const auto &image : images) {
        const double distance = std::hypot(xt - image.x, yt - image.y);
        if (distance > 0.0 && distance < image.reach) {
            sum += std::log(image.reach / distance);
        }
    }
    return sum;
}

// A point of heat in the bank as the image method takes it: a single-core cable, or a circuit's
// whole heat at its centre (three cables in one duct counting three).
struct BankPoint {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    double weight = 1.0;
    std::size_t circuit = 0;
};

// The sum over the sources s of `points` of their weights times the term of s at t (t's own
// term through its body included): what N G may reach at t.
double TermSum(const TOmgeving &environment, const std::vector<BankPoint> &points,
               const BankPoint &t, bool ownCircuitOnly)
{
    const RBuisbank &bank = environment.Buisbank;
    const double u = t.radius > 0.0 ? t.y / t.radius : 0.0;
    double sum =
        u > 0.0 ? t.weight * std::log(u + (u * u < 1.0 ? u : std::sqrt(u * u - 1.0))) : 0.0;
    for (const BankPoint &s : points) {
        if (&s == &t || (ownCircuitOnly && s.circuit != t.circuit)) {
            continue;
        }
        const double direct = std::hypot(t.x - s.x, t.y - s.y);
        const double image = std::hypot(t.x - s.x, t.y + s.y);
        if (!(direct > 0.0) || !(image > 0.0)) {
            continue;
        }
        double term = std::log(image / direct);
        if (s.circuit != t.circuit && bank.Rho < solverparts::TargetRho(environment)) {
            term -= 0.5 * BankSideImages(bank, t.x, t.y, s.x, s.y);
        }
        sum += s.weight * term;
    }
    return sum;
}

// The factors a bank's points take: `own[i]` for the heat of circuit i at its own cables (its
// own correction and the terms between its cables), `between` for the heat of one circuit at
// the cables of another.
//
// The formula's factor is no larger than keeps the cables of the bank, equally loaded, at or
// below the soil everywhere in a bank that conducts better than the soil and at or above it in
// one that conducts worse (see BoundedFactors below). The heat of one circuit at another takes the
// factor that bound gives all the bank's heat alike. A circuit's own heat takes a factor bounded
// by its own cables alone and lowered further only as far as the bound asks at each of its cables
// once the others are counted with the factor between circuits: never below that factor. One
// factor for all the bank's heat let a lightly loaded neighbour, counted as loaded alike, lower the
// correction of a heavily loaded circuit's own heat to the factor of the whole bank, and so raise
// its rating above that of the circuit alone (by 4.6 % beside one small three-core cable).
struct BankFactorSet {
    std::vector<double> own;
    double between = 0.0;
};

// IEC 60287-2-1 takes the soil beyond the bank as it lies around the bank's equivalent cylinder:
// every cable's heat through the bank's material, plus (rho_e - rho_c) / 2 pi G per watt of every
// cable in the bank, G = ln(u + sqrt(u^2 - 1)). For N equally loaded cables the rise at cable k
// differs from that of the soil everywhere by (rho_e - rho_c) / 2 pi W (N G - a_k - sum_m ln(d'/d))
// with a_k the cable's own term ln(u_k + sqrt(u_k^2 - 1)) through its body: linear in the bank's
// resistivity, and of the right sign (a bank that conducts better than the soil cooling every
// cable, one that conducts worse warming it) only while N G stays below a_k + sum_m ln(d'/d). The
// equivalent cylinder is made for banks whose longer side is less than three times the shorter;
// in a wider or deeper bank (its radius even shrinks as the bank grows beyond about 3.5 times) and
// with many cables spread over a bank, G passes that sum: a better backfill then lowers the rating
// and the rating rises with the bank's resistivity. The factors taken keep, at every cable of the
// bank, its own circuit's weight times its own factor plus the other cables' weight times the
// factor between circuits no larger than that sum, less half the side images between circuits of
// a bank that conducts better than the soil (those add at most rho_c (rho_e - rho_c) / (rho_e +
// rho_c) of their term, less than half of (rho_e - rho_c)): equally loaded, no cable then lies
// above the soil everywhere in a better bank nor below it in a worse one, and each cable's rise
// grows with the bank's resistivity. Where the bound holds the formula's factor stands.
BankFactorSet BoundedFactors(const TOmgeving &environment, const std::vector<BankPoint> &points,
                             double base)
{
    BankFactorSet f;
    f.own.assign(environment.CircuitList.size(), base);
    f.between = base;
    std::vector<double> weightOf(environment.CircuitList.size(), 0.0);
    double total = 0.0;
    for (const BankPoint &p : points) {
        weightOf[p.circuit] += p.weight;
        total += p.weight;
    }
    for (const BankPoint &t : points) {
        const double sum = TermSum(environment, points, t, true);
        f.own[t.circuit] = std::min(f.own[t.circuit], std::max(sum / weightOf[t.circuit], 0.0));
    }
    // Between circuits the factor the bound gives all alike (the heat of the others then reaches
    // a cable at least as the field of the ground has it); a circuit's own factor no more than
    // the bound leaves at each of its cables once the others are counted with that.
    double alike = base;
    for (const BankPoint &t : points) {
        if (total - weightOf[t.circuit] > 0.0) {
            alike = std::min(alike, std::max(TermSum(environment, points, t, false) / total, 0.0));
        }
    }
    f.between = alike;
    for (const BankPoint &t : points) {
        const double others = total - weightOf[t.circuit];
        if (others > 0.0) {
            const double left = TermSum(environment, points, t, false) - others * alike;
            f.own[t.circuit] =
                std::min(f.own[t.circuit], std::max(left / weightOf[t.circuit], 0.0));
        }
    }
    return f;
}

// The radius of the circle whose logarithm is the mean, over all directions from the centre of a
// rectangle of the two sides, of the logarithm of the distance to its outline: what a source at
// the bank's centre sees of the bank's material before the soil begins (the first-order change of
// its rise with the bank's resistivity). For a square it lies within 1.6 % of IEC 60287-2-1's
// equivalent radius; the standard's radius falls behind it as the bank grows longer (12 % at three
// times) and even shrinks beyond about 3.5 times, where this one keeps growing towards the shorter
// side.
double MeanExitRadius(double shorter, double longer)
{
    const double p = shorter / 2.0;
    const double q = longer / 2.0;
    const double alpha = std::atan(p / q);
    // Simpson's rule on each side's arc of directions; the integrands are smooth there.
    const auto simpson = [](auto f, double a, double b) {
        constexpr int n = 64;
        const double h = (b - a) / n;
        double sum = f(a) + f(b);
        for (int i = 1; i < n; ++i) {
            sum += (i % 2 == 1 ? 4.0 : 2.0) * f(a + i * h);
        }
        return sum * h / 3.0;
    };
    const double ends = simpson([q](double t) { return std::log(q / std::cos(t)); }, 0.0, alpha);
    const double sides =
        simpson([p](double t) { return std::log(p / std::sin(t)); }, alpha, solverparts::Pi / 2.0);
    return std::exp((ends + sides) / (solverparts::Pi / 2.0));
}

// The geometric factor of a bank whose longer side is three times its shorter or more and that
// conducts worse than the soil. There the standard's equivalent radius is too small (it even
// shrinks as the bank grows), its factor too large, and the correction (rho_e - rho_c) / 2 pi G,
// negative in such a bank, takes off more than the soil beyond the bank gives back: the ratings
// come out above the field of the ground. The radius taken grows with the bank as the mean exit
// radius does, from the standard's at three times (MeanExitRadius scaled to meet it there, so the
// factor runs on without a step): a larger radius, a smaller factor, the safe side in a bank that
// conducts worse. (In a bank that conducts better a smaller factor would be the unsafe side: there
// the standard's factor stands, bounded by BoundedFactor.)
double WorseWideBankFactor(const RBuisbank &bank)
{
    const double shorter = std::min(bank.Width, bank.Height);
    const double longer = std::max(bank.Width, bank.Height);
    RBuisbank threeTimes = bank;
    threeTimes.Width = static_cast<std::int32_t>(std::lround(3.0 * shorter));
    threeTimes.Height = static_cast<std::int32_t>(std::lround(shorter));
    const double atThree = DuctBankEquivalentRadius(threeTimes);
    const double radius =
        atThree * MeanExitRadius(shorter, longer) / MeanExitRadius(shorter, 3.0 * shorter);
    const double u = bank.Y / radius;
    return std::log(u + (u * u < 1.0 ? u : std::sqrt(u * u - 1.0)));
}

// The bank's points of heat; a measuring point gives none, nor a heat source of no output (the
// heat map's probes among them).
void CollectBankPoints(const TOmgeving &environment, std::vector<BankPoint> &points)
{
    points.clear();
    const RBuisbank &bank = environment.Buisbank;
    for (std::size_t i = 0; i < environment.CircuitList.size(); ++i) {
        const TCircuit *c = environment.CircuitList[i];
        if (c == nullptr || c->Kabeltype == nullptr || IsMeetpunt(*c) ||
            (solverparts::CondCount(*c) == 0 && c->bWarmteBronWarmte &&
             c->WarmteBronWarmte == 0.0) ||
            !InsideDuctBank(bank, c->Xpos[0], c->Depth[0])) {
            continue;
        }
        const double radius = ImageBodyRadius(*c, false);
        const bool shared = solverparts::SharesOneDuct(c->Buis);
        if (solverparts::CondCount(*c) == 1 && !shared) {
            for (int k = 1; k <= 3; ++k) {
                points.push_back({c->Xpos[k], c->Depth[k], radius, 1.0, i});
            }
        } else {
            points.push_back(
                {c->Xpos[0], c->Depth[0], radius, solverparts::CondCount(*c) == 1 ? 3.0 : 1.0, i});
        }
    }
}

} // namespace

bool DuctBankCouplingOf(const TOmgeving &environment, DuctBankCoupling &coupling)
{
    const RBuisbank &bank = environment.Buisbank;
    const double rhoSoil = solverparts::TargetRho(environment);
    if (!bank.Aanwezig || !(rhoSoil > 0.0)) {
        return false;
    }
    coupling.Bank = &bank;
    coupling.RhoSoil = rhoSoil;
    coupling.Near = bank.Rho / rhoSoil;
    coupling.Beyond = (1.0 - coupling.Near) * DuctBankBetweenFactor(environment);
    coupling.Within = coupling.Beyond;
    coupling.Low = std::min(coupling.Near, 1.0);
    coupling.High = std::max(coupling.Near, 1.0);
    return true;
}

namespace {

// The factors of the environment's bank (none without a bank). They depend on the bank, the soil
// and where the circuits lie, which a calculation does not change: they are worked out again only
// when those change.
const BankFactorSet *FactorsOf(const TOmgeving &environment)
{
    const RBuisbank &bank = environment.Buisbank;
    if (!bank.Aanwezig) {
        return nullptr;
    }
    thread_local std::vector<BankPoint> points;
    thread_local std::vector<double> key;
    thread_local std::vector<double> lastKey;
    thread_local BankFactorSet last;
    CollectBankPoints(environment, points);
    key.assign({static_cast<double>(bank.Y), static_cast<double>(bank.Width),
                static_cast<double>(bank.Height), bank.Rho, solverparts::TargetRho(environment),
                static_cast<double>(environment.CircuitList.size())});
    for (const BankPoint &p : points) {
        key.insert(key.end(), {p.x, p.y, p.radius, p.weight, static_cast<double>(p.circuit)});
    }
    if (key != lastKey || lastKey.empty()) {
        const bool worseAndWide =
            bank.Rho > solverparts::TargetRho(environment) && DuctBankOutsideShapes(bank);
        const double base = worseAndWide ? WorseWideBankFactor(bank) : DuctBankLog(bank);
        last = BoundedFactors(environment, points, base);
        lastKey = key;
    }
    return &last;
}

} // namespace

DuctBankFactors DuctBankFactorsOf(const TOmgeving &environment)
{
    DuctBankFactors f;
    const BankFactorSet *set = FactorsOf(environment);
    if (set == nullptr) {
        return f;
    }
    const RBuisbank &bank = environment.Buisbank;
    f.Standard = DuctBankLog(bank);
    const bool worseAndWide =
        bank.Rho > solverparts::TargetRho(environment) && DuctBankOutsideShapes(bank);
    const double base = worseAndWide ? WorseWideBankFactor(bank) : f.Standard;
    // The smallest factor taken: between circuits where there are several in the bank, else
    // that of the circuit's own heat.
    std::vector<BankPoint> points;
    CollectBankPoints(environment, points);
    bool several = false;
    for (const BankPoint &p : points) {
        several = several || p.circuit != points.front().circuit;
    }
    f.Taken = several ? set->between : base;
    for (const BankPoint &p : points) {
        f.Taken = std::min(f.Taken, set->own[p.circuit]);
    }
    f.Bounded = f.Taken < base;
    f.Corrects = bank.Rho != solverparts::TargetRho(environment);
    return f;
}

double DuctBankBetweenFactor(const TOmgeving &environment)
{
    const BankFactorSet *set = FactorsOf(environment);
    return set == nullptr ? 0.0 : set->between;
}

double DuctBankOwnFactor(const TOmgeving &environment, std::size_t index)
{
    const BankFactorSet *set = FactorsOf(environment);
    if (set == nullptr) {
        return 0.0;
    }
    return index < set->own.size() ? set->own[index] : set->between;
}

std::size_t CircuitIndexOf(const TOmgeving &environment, const TCircuit &circuit)
{
    const auto &list = environment.CircuitList;
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), &circuit) - list.begin());
}

void DuctBankCouplingWithin(const TOmgeving &environment, const TCircuit &circuit,
                            DuctBankCoupling &coupling)
{
    coupling.Within = (1.0 - coupling.Near) *
                      DuctBankOwnFactor(environment, CircuitIndexOf(environment, circuit));
}

bool DuctBankOutsideShapes(const RBuisbank &bank)
{
    const double shorter = std::min(bank.Width, bank.Height);
    const double longer = std::max(bank.Width, bank.Height);
    return bank.Aanwezig && shorter > 0.0 && longer >= 3.0 * shorter;
}

double DuctBankTerm(const DuctBankCoupling &coupling, double plain, double xt, double yt, double xs,
                    double ys, bool betweenCircuits)
{
    const double near = coupling.Near;
    // The side images, in the soil's unit: rho_c times the image's strength.
    const double sides = betweenCircuits && near < 1.0 ? near * (1.0 - near) / (1.0 + near) : 0.0;
    const double heldIn = betweenCircuits && near > 1.0 ? WorseBankShare : 0.0;
    const double formula = near * plain + (betweenCircuits ? coupling.Beyond : coupling.Within);
    double side = 0.0;
    if (sides > 0.0) {
        side = sides * BankSideImages(*coupling.Bank, xt, yt, xs, ys);
    }
    const double term =
        std::clamp(formula + side, coupling.Low * plain, std::max(formula, coupling.High * plain));
    return term + heldIn * (coupling.High * plain - term);
}

namespace {

// The soil's term ln(d'/d) at (x, y) of a source at (xs, ys).
double PlainTerm(double x, double y, double xs, double ys)
{
    const double direct = std::hypot(x - xs, y - ys);
    return direct > 0.0 ? std::log(std::hypot(x - xs, y + ys) / direct) : 0.0;
}

// The mean of the soil's term of a source at (xs, ys) over the bank's outline as a line source at
// (x, y) in the bank, with its image above the ground, sends its heat through it: over all
// directions from (x, y) at the point where the ray leaves the bank, less the image's share, which
// leaves through the outline as much as it enters and weighs the side facing the ground surface
// less and the side away from it more.
double OutlineMean(const RBuisbank &bank, double x, double y, double xs, double ys)
{
    const double halfWidth = bank.Width / 2.0;
    const double top = bank.Y - bank.Height / 2.0;
    const double bottom = bank.Y + bank.Height / 2.0;
    constexpr int directions = 128;
    double mean = 0.0;
    for (int i = 0; i < directions; ++i) {
        const double angle = 2.0 * solverparts::Pi * (i + 0.5) / directions;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        double reach = std::numeric_limits<double>::infinity();
        if (c > 0.0) {
            reach = std::min(reach, (halfWidth - x) / c);
        } else if (c < 0.0) {
            reach = std::min(reach, (-halfWidth - x) / c);
        }
        if (s > 0.0) {
            reach = std::min(reach, (bottom - y) / s);
        } else if (s < 0.0) {
            reach = std::min(reach, (top - y) / s);
        }
        mean += PlainTerm(x + reach * c, y + reach * s, xs, ys);
    }
    mean /= directions;
    // The image at (x, -y): its flux through each side, by the midpoint rule along the side.
    const struct {
        double x0, y0, x1, y1, nx, ny;
    } sides[] = {{-halfWidth, top, halfWidth, top, 0.0, -1.0},
                 {-halfWidth, bottom, halfWidth, bottom, 0.0, 1.0},
                 {-halfWidth, top, -halfWidth, bottom, -1.0, 0.0},
                 {halfWidth, top, halfWidth, bottom, 1.0, 0.0}};
    constexpr int steps = 96;
    double image = 0.0;
    for (const auto &side : sides) {
        const double step = std::hypot(side.x1 - side.x0, side.y1 - side.y0) / steps;
        for (int i = 0; i < steps; ++i) {
            const double t = (i + 0.5) / steps;
            const double px = side.x0 + t * (side.x1 - side.x0);
            const double py = side.y0 + t * (side.y1 - side.y0);
            const double dx = px - x;
            const double dy = py + y;
            image += PlainTerm(px, py, xs, ys) * (dx * side.nx + dy * side.ny) /
                     (dx * dx + dy * dy) * step;
        }
    }
    return mean - image / (2.0 * solverparts::Pi);
}

} // namespace

// A source outside a bank that conducts better than the soil: the bank carries the heat that
// reaches its side facing the source on into its body, so that side lies cooler than the soil
// everywhere would have it and the far side warmer. To first order in the difference of the
// conductivities, the change at a point of the bank is the difference of the soil's term there
// and its mean over the outline as a line source at the point sends its heat through it
// (OutlineMean), times the conductivities' difference over the soil's; a circular bank in the
// whole plane takes 2 (rho_e - rho_c) / (rho_e + rho_c) of that difference at every contrast
// (its exact solution). Only the cooling of the side facing the source is taken, and only where
// the point also lies at or above the soil's term at the bank's centre, and OutsideShare of it:
// the field of the ground (tests/rating/duct_bank_field_test.cpp) takes at least 0.45 of it away
// at every cable of banks 600 to 2400 mm wide and 200 to 1300 mm high of 0.2 to 0.95 times the
// soil's resistivity with a source 40 to 700 mm outside them, and warms the far side more than the
// soil everywhere (which is left out: the term there stays the soil's).
double DuctBankOutsideSourceTerm(const DuctBankCoupling &coupling, double plain, double xt,
                                 double yt, double xs, double ys)
{
    constexpr double OutsideShare = 0.4;
    const double near = coupling.Near;
    if (coupling.Bank == nullptr || !(near < 1.0) || !(near > 0.0)) {
        return plain;
    }
    const RBuisbank &bank = *coupling.Bank;
    const double centre = PlainTerm(0.0, bank.Y, xs, ys);
    const double above = plain - std::max(centre, OutlineMean(bank, xt, yt, xs, ys));
    if (!(above > 0.0)) {
        return plain;
    }
    return plain - OutsideShare * 2.0 * (1.0 - near) / (1.0 + near) * above;
}

double ImageBodyRadius(const TCircuit &circuit, bool asTarget)
{
    if (circuit.Kabeltype == nullptr) {
        return 0.0;
    }
    const RBuis &duct = circuit.Buis;
    const bool ownOrShared = duct.CableInDuct && !(asTarget && solverparts::SharesOneDuct(duct));
    return (ownOrShared ? duct.DductExt : circuit.Kabeltype->D_ext) / 2.0;
}

} // namespace kelvo
