// The location sweep's check of a duct bank against IEC 60287-2-1's duct-bank formula: the rise
// of every cable's duct surface above the ground is its own heat through the bank's material to
// the ground's surface, plus every other cable's in the bank through the bank by the image method,
// plus what the soil adds beyond the bank's equivalent cylinder for the heat of every cable in the
// bank, (rho_e - rho_c) / 2 pi ln(u + sqrt(u^2 - 1)) per watt (N times for N equally loaded
// cables), never below the field of the lower resistivity everywhere nor above the larger of the
// formula's and the higher resistivity's, and between circuits in a bank that conducts better
// than the soil with the images of each source in the bank's sides (in one that conducts worse,
// 0.15 of the way on to the bank's material everywhere); a source outside the bank heats through
// the soil, but for the side of a better bank that faces it, which the bank keeps cooler; a heat
// source held at its temperature passes on the
// heat that reaches it, a cable's own too, through the images that keep its outline one isotherm.
// Worked out here from the positions, the sizes and the heat the calculation gives each cable, with
// the bank's factors as the calculation bounds them (equally heated cables between the bank's
// material and the soil everywhere, a circuit's own heat bounded by its own cables alone; a worse
// bank outside the standard's shapes with a radius growing with the bank). Besides, the circuits
// made equally loaded keep the direction of the bank's resistivity: a better bank never rates below
// no bank, a worse one never above, and the rating never rises with the bank's resistivity.

#include "held_outline_testutil.h"
#include "location_sweep.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/kabel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo::sweep {

namespace {

constexpr double Pi = std::numbers::pi;

// How closely the rise must follow the formula: the solver's own settling.
constexpr double RelativeTolerance = 1e-3;
constexpr double AbsoluteTolerance = 0.01; // K

double Arcosh(double u)
{
    return std::log(u + (u * u < 1.0 ? u : std::sqrt(u * u - 1.0)));
}

// The bank's equivalent radius (mm), written out from IEC 60287-2-1.
double EquivalentRadius(const RBuisbank &bank)
{
    const double x = std::min<double>(bank.Width, bank.Height);
    const double y = std::max<double>(bank.Width, bank.Height);
    return std::exp(0.5 * (x / y) * (4.0 / Pi - x / y) * std::log(1.0 + y * y / (x * x)) +
                    std::log(x / 2.0));
}

// The radius whose logarithm is the mean over all directions from the rectangle's centre of the
// logarithm of the distance to its outline (the midpoint rule over 20,000 directions).
double MeanExitRadius(double shorter, double longer)
{
    constexpr int n = 20000;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n * Pi / 2.0;
        sum += std::log(std::min(longer / 2.0 / std::cos(t), shorter / 2.0 / std::sin(t)));
    }
    return std::exp(sum / n);
}

bool Inside(const RBuisbank &bank, double x, double y)
{
    return std::abs(x) <= bank.Width / 2.0 && std::abs(y - bank.Y) <= bank.Height / 2.0;
}

// A line of heat: a single-core cable, or a circuit's whole heat at its centre.
struct Line {
    double x = 0.0;
    double y = 0.0;
    double W = 0.0;
    double radius = 0.0; // of the body around it
    bool inBank = false;
    const TCircuit *circuit = nullptr;
    std::int32_t cable = 0;
};

// The soil's term ln(d'/d) at (x, y) of a source at (xs, ys).
double PlainAt(double x, double y, double xs, double ys)
{
    return std::log(std::hypot(x - xs, y + ys) / std::hypot(x - xs, y - ys));
}

// The soil's term of a source at (xs, ys) averaged over the bank's outline as a line source at
// (x, y) in the bank with its image above the ground sends heat through it: over 4,000 directions
// from (x, y) to where each ray leaves the bank, less what the image at (x, -y) sends through
// each side, summed over the angle each side subtends from the image (1,000 rays a side, each
// counted with the sign of its crossing).
double OutlineMeanAt(const RBuisbank &bank, double x, double y, double xs, double ys)
{
    const double w = bank.Width / 2.0;
    const double top = bank.Y - bank.Height / 2.0;
    const double bottom = bank.Y + bank.Height / 2.0;
    constexpr int n = 4000;
    double mean = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * Pi * (i + 0.5) / n;
        const double c = std::cos(t);
        const double s = std::sin(t);
        const double rx = c > 0.0 ? (w - x) / c : c < 0.0 ? (-w - x) / c : 1e300;
        const double ry = s > 0.0 ? (bottom - y) / s : s < 0.0 ? (top - y) / s : 1e300;
        const double r = std::min(rx, ry);
        mean += PlainAt(x + r * c, y + r * s, xs, ys) / n;
    }
    const double ix = x;
    const double iy = -y;
    const double corners[4][2] = {{-w, top}, {w, top}, {w, bottom}, {-w, bottom}};
    double image = 0.0;
    for (int k = 0; k < 4; ++k) {
        const double *a = corners[k];
        const double *b = corners[(k + 1) % 4];
        const double fa = std::atan2(a[1] - iy, a[0] - ix);
        const double fb = std::atan2(b[1] - iy, b[0] - ix);
        // The outline runs clockwise on the screen (y down): the signed angle is the flux out.
        double span = fb - fa;
        span -= 2.0 * Pi * std::round(span / (2.0 * Pi));
        constexpr int m = 1000;
        for (int i = 0; i < m; ++i) {
            const double f = fa + span * (i + 0.5) / m;
            const double dx = std::cos(f);
            const double dy = std::sin(f);
            // Where the ray from the image meets the side's line.
            const double ex = b[0] - a[0];
            const double ey = b[1] - a[1];
            const double det = dx * -ey - dy * -ex;
            const double u = ((a[0] - ix) * -ey - (a[1] - iy) * -ex) / det;
            image += PlainAt(ix + u * dx, iy + u * dy, xs, ys) * span / m;
        }
    }
    return mean - image / (2.0 * Pi);
}

bool IsHeld(const TCircuit &c)
{
    return c.Kabeltype != nullptr && c.Kabeltype->n_cond == 0 && !c.bWarmteBronWarmte &&
           !IsMeetpunt(c);
}

} // namespace

void CheckDuctBankFormula(const GeneratedCase &generated, std::vector<Violation> &violations,
                          Tally &tally)
{
    std::string problem;
    auto net = ReadLocation(generated.Content, problem);
    if (net == nullptr || !net->Omgeving->Buisbank.Aanwezig ||
        net->Omgeving->Lay != lBurriedNoDrying || net->Omgeving->Geul.CableInTrough) {
        return;
    }
    CollectCircuits(*net);
    SolverContext context([](const std::string &) {});
    TStringList errors;
    TStringList warnings;
    if (!CalculateMaxCurrents(context, *net, nullptr, 0, GlobalOptions->Calc, errors, warnings)) {
        return; // the general checks judge a refusal
    }
    const TOmgeving &o = *net->Omgeving;
    const RBuisbank &bank = o.Buisbank;
    const double rhoSoil = o.RhoGround;
    const double rhoBank = bank.Rho;
    double bankLog = Arcosh(bank.Y / EquivalentRadius(bank));
    std::vector<Line> lines;
    for (const TCircuit *c : o.CircuitList) {
        if (c == nullptr || c->Kabeltype == nullptr || c->Results == nullptr) {
            return;
        }
        const bool single =
            c->Kabeltype->n_cond == 1 && !(c->Buis.CableInDuct && c->Buis.CablesInOneDuct);
        const double body = (c->Buis.CableInDuct ? c->Buis.DductExt : c->Kabeltype->D_ext) / 2.0;
        const bool inBank = Inside(bank, c->Xpos[0], c->Depth[0]);
        if (single) {
            for (std::int32_t k = 1; k <= 3; ++k) {
                lines.push_back({c->Xpos[k], c->Depth[k], c->Wtot[k], body, inBank, c, k});
            }
        } else {
            lines.push_back({c->Xpos[0], c->Depth[0], c->Wtot[1] + c->Wtot[2] + c->Wtot[3], body,
                             inBank, c, c->Kabeltype->n_cond == 3 ? 1 : 0});
        }
    }
    // Bodies of different circuits that touch or overlap are taken as touching by the
    // calculation: the formula holds for bodies apart.
    for (const Line &a : lines) {
        for (const Line &b : lines) {
            if (a.circuit != b.circuit &&
                std::hypot(a.x - b.x, a.y - b.y) < a.radius + b.radius + 1e-6) {
                return;
            }
        }
    }
    // The factor of the soil beyond the bank: IEC 60287-2-1's, but in a bank that conducts worse
    // than the soil and whose longer side is three times the shorter or more, that of a radius
    // growing as the mean exit radius from the standard's at three times; and no more than keeps
    // every cable of the bank, all equally heated, between the bank's material everywhere and the
    // soil everywhere (the side images between circuits of a better bank counted at half).
    const double shorter = std::min(bank.Width, bank.Height);
    const double longer = std::max(bank.Width, bank.Height);
    if (rhoBank > rhoSoil && longer >= 3.0 * shorter) {
        RBuisbank three = bank;
        three.Width = static_cast<std::int32_t>(std::lround(3.0 * shorter));
        three.Height = static_cast<std::int32_t>(std::lround(shorter));
        bankLog = Arcosh(bank.Y / (EquivalentRadius(three) * MeanExitRadius(shorter, longer) /
                                   MeanExitRadius(shorter, 3.0 * shorter)));
    }
    // The heat of one circuit at another takes the factor bounded for all alike; a circuit's own
    // heat a factor bounded by its own cables alone and by what the bound leaves at each of its
    // cables once the others are counted with the factor between circuits.
    std::map<const TCircuit *, double> ownLog;
    double betweenLog = bankLog;
    {
        std::vector<const Line *> heat;
        std::map<const TCircuit *, double> weightOf;
        double weights = 0.0;
        const auto weightOfLine = [](const Line &l) {
            return l.cable == 0 && l.circuit->Kabeltype->n_cond == 1 ? 3.0 : 1.0;
        };
        for (const Line &l : lines) {
            const TCircuit &c = *l.circuit;
            const bool silent =
                c.Kabeltype->n_cond == 0 &&
                (IsMeetpunt(c) || (c.bWarmteBronWarmte && c.WarmteBronWarmte == 0.0));
            if (l.inBank && !silent) {
                heat.push_back(&l);
                weights += weightOfLine(l);
                weightOf[l.circuit] += weightOfLine(l);
                ownLog[l.circuit] = bankLog;
            }
        }
        // The sums of the terms at t: of its own circuit's cables, and of all.
        const auto sums = [&](const Line *t, double &own, double &all) {
            own = weightOfLine(*t) * Arcosh(t->y / t->radius);
            all = own;
            for (const Line *s : heat) {
                if (s == t) {
                    continue;
                }
                const double d = std::hypot(t->x - s->x, t->y - s->y);
                if (!(d > 0.0)) {
                    continue;
                }
                double term = std::log(std::hypot(t->x - s->x, t->y + s->y) / d);
                if (s->circuit != t->circuit && rhoBank < rhoSoil) {
                    const double w = bank.Width;
                    const double h = bank.Height;
                    const double top = bank.Y - h / 2.0;
                    const double bottom = bank.Y + h / 2.0;
                    const double images[4][3] = {{w - s->x, s->y, w},
                                                 {-w - s->x, s->y, w},
                                                 {s->x, 2.0 * top - s->y, h},
                                                 {s->x, 2.0 * bottom - s->y, h}};
                    for (const auto &image : images) {
                        const double di = std::hypot(t->x - image[0], t->y - image[1]);
                        term -= 0.5 * std::max(0.0, std::log(image[2] / di));
                    }
                }
                all += weightOfLine(*s) * term;
                if (s->circuit == t->circuit) {
                    own += weightOfLine(*s) * term;
                }
            }
        };
        for (const Line *t : heat) {
            double own = 0.0;
            double all = 0.0;
            sums(t, own, all);
            ownLog[t->circuit] =
                std::min(ownLog[t->circuit], std::max(own / weightOf[t->circuit], 0.0));
        }
        double alike = bankLog;
        for (const Line *t : heat) {
            if (weights - weightOf[t->circuit] > 0.0) {
                double own = 0.0;
                double all = 0.0;
                sums(t, own, all);
                alike = std::min(alike, std::max(all / weights, 0.0));
            }
        }
        betweenLog = alike;
        for (const Line *t : heat) {
            const double others = weights - weightOf[t->circuit];
            if (others > 0.0) {
                double own = 0.0;
                double all = 0.0;
                sums(t, own, all);
                ownLog[t->circuit] =
                    std::min(ownLog[t->circuit],
                             std::max((all - others * alike) / weightOf[t->circuit], 0.0));
            }
        }
    }
    CheckRecorder recorder(generated.Number, FactsOf(*net).Tags(), violations, tally);
    for (const Line &t : lines) {
        const TCircuit &c = *t.circuit;
        if (t.cable == 0 || !t.inBank || !c.Buis.CableInDuct || !(c.Current_runtime > 0.0)) {
            continue;
        }
        double rise =
            t.W / (2.0 * Pi) *
            (rhoBank * Arcosh(2.0 * t.y / c.Buis.DductExt) + (rhoSoil - rhoBank) * ownLog[&c]);
        for (const TCircuit *held : o.CircuitList) {
            if (held != t.circuit && IsHeld(*held)) {
                rise += t.W / (2.0 * Pi) * rhoSoil *
                        testref::HeldOutlineTerm(*held, t.x, t.y, t.x, t.y);
            }
        }
        for (const Line &s : lines) {
            if (&s == &t || s.W == 0.0) {
                continue;
            }
            const double d = std::hypot(t.x - s.x, t.y - s.y);
            const double dImage = std::hypot(t.x - s.x, t.y + s.y);
            const double plain = std::log(dImage / d);
            double term = rhoSoil * plain;
            if (!s.inBank && rhoBank < rhoSoil) {
                // A source outside a bank that conducts better than the soil: the side of the bank
                // that faces it lies cooler than the soil's term, by 0.4 of 2 (rho_e - rho_c) /
                // (rho_e + rho_c) times what the soil's term there lies above both its mean over
                // the outline and its value at the bank's centre.
                const double above = plain - std::max(PlainAt(0.0, bank.Y, s.x, s.y),
                                                      OutlineMeanAt(bank, t.x, t.y, s.x, s.y));
                term -= rhoSoil * 0.4 * 2.0 * (rhoSoil - rhoBank) / (rhoSoil + rhoBank) *
                        std::max(0.0, above);
            }
            if (s.inBank) {
                // Between circuits in a bank that conducts better than the soil, the source's
                // images in the bank's four sides, (rho_e - rho_c) / (rho_e + rho_c) of its heat
                // through the bank's material each, counted where they lie nearer than the bank's
                // width (height). Never below the field of the lower resistivity everywhere, nor
                // above the larger of the formula's and the higher resistivity's everywhere.
                const double formula =
                    rhoBank * plain +
                    (rhoSoil - rhoBank) * (s.circuit == t.circuit ? ownLog[&c] : betweenLog);
                double sides = 0.0;
                if (s.circuit != t.circuit && rhoBank < rhoSoil) {
                    const double w = bank.Width;
                    const double h = bank.Height;
                    const double top = bank.Y - h / 2.0;
                    const double bottom = bank.Y + h / 2.0;
                    const double images[4][3] = {{w - s.x, s.y, w},
                                                 {-w - s.x, s.y, w},
                                                 {s.x, 2.0 * top - s.y, h},
                                                 {s.x, 2.0 * bottom - s.y, h}};
                    for (const auto &image : images) {
                        const double di = std::hypot(t.x - image[0], t.y - image[1]);
                        sides += std::max(0.0, std::log(image[2] / di));
                    }
                    sides *= rhoBank * (rhoSoil - rhoBank) / (rhoSoil + rhoBank);
                }
                term = std::clamp(formula + sides, std::min(rhoBank, rhoSoil) * plain,
                                  std::max(formula, std::max(rhoBank, rhoSoil) * plain));
                // Between circuits in a bank that conducts worse than the soil, 0.15 of the way
                // from there to the bank's material everywhere.
                if (s.circuit != t.circuit && rhoBank > rhoSoil) {
                    term += 0.15 * (rhoBank * plain - term);
                }
            }
            for (const TCircuit *held : o.CircuitList) {
                if (held != t.circuit && held != s.circuit && IsHeld(*held)) {
                    term += rhoSoil * testref::HeldOutlineTerm(*held, t.x, t.y, s.x, s.y);
                }
            }
            rise += s.W / (2.0 * Pi) * term;
        }
        const double kelvo = c.ThetaDuct[t.cable] - o.ThetaAmb_Ondergronds;
        recorder.Expect(
            std::abs(kelvo - rise) <= RelativeTolerance * std::abs(rise) + AbsoluteTolerance,
            "duct bank: duct surface rise not IEC 60287-2-1's",
            Format("%s cable %d at %.2f A: %.4f K, the formula %.4f K (%+.3f %%); bank %d x %d "
                   "mm at %d mm, rho %.2f in soil of %.2f",
                   c.Naam.c_str(), t.cable, c.Current_runtime, kelvo, rise,
                   100.0 * (kelvo / rise - 1.0), bank.Width, bank.Height, bank.Y, rhoBank, rhoSoil),
            {{"base.kln", generated.Content}}, {"kelvo-rate --max-current {base.kln}"});
    }
}

// The location's cable circuits in its duct bank made equally loaded (no drying), rated with the
// bank's resistivity at fractions of the soil's below, at and above it, and without the bank: a
// bank that conducts better than the soil never rates below the soil alone, one that conducts
// worse never above it, and the common current never rises with the bank's resistivity.
void CheckDuctBankDirection(const GeneratedCase &generated, std::vector<Violation> &violations,
                            Tally &tally)
{
    auto net = OpenListed(generated.Content);
    if (net == nullptr || generated.Kind != Installation::DuctBank ||
        !net->Omgeving->Buisbank.Aanwezig || net->Omgeving->Geul.CableInTrough) {
        return;
    }
    std::int32_t cables = 0;
    for (const TCircuit *c : net->Omgeving->CircuitList) {
        if (c == nullptr || c->Kabeltype == nullptr) {
            return;
        }
        // A heat source held at its temperature takes in heat as the cables warm it.
        if (IsWarmtebron(*c) && !c->bWarmteBronWarmte) {
            return;
        }
        cables += c->Kabeltype->n_cond > 0 ? 1 : 0;
    }
    if (cables == 0) {
        return;
    }
    net->Omgeving->GelijkbelasteCircuits = true;
    net->Omgeving->Lay = lBurriedNoDrying;
    const double rhoSoil = net->Omgeving->RhoGround;
    // The common current with the bank of `ratio` times the soil's resistivity (0: no bank).
    const auto rated = [&](double ratio, std::string &content) -> double {
        net->Omgeving->Buisbank.Aanwezig = ratio > 0.0;
        net->Omgeving->Buisbank.Rho = ratio * rhoSoil;
        content = WriteLocation(*net);
        auto copy = OpenListed(content);
        if (copy == nullptr) {
            return -1.0;
        }
        SolverContext solver([](const std::string &) {});
        if (BerekenMaximaleStroom(solver, *copy->Omgeving, false, true, 1.0) !=
            BerekenUitkomst::Opgelost) {
            return -1.0;
        }
        for (const TCircuit *c : copy->Omgeving->CircuitList) {
            if (c->Kabeltype->n_cond > 0) {
                return c->Current_runtime;
            }
        }
        return -1.0;
    };
    std::string aloneContent;
    const double alone = rated(0.0, aloneContent);
    if (!(alone > 0.0)) {
        return;
    }
    CheckRecorder recorder(generated.Number, FactsOf(*net).Tags(), violations, tally);
    const auto tolerance = [](double current) { return 0.01 + 1e-5 * current; };
    double previous = -1.0;
    std::string previousContent;
    for (const double ratio : {0.5, 0.8, 1.0, 1.25, 1.6}) {
        std::string content;
        const double current = rated(ratio, content);
        if (!(current > 0.0)) {
            return; // the general checks judge a refusal
        }
        const std::string numbers =
            Format("bank %.2f in soil %.2f: %.3f A, without the bank %.3f A", ratio * rhoSoil,
                   rhoSoil, current, alone);
        if (ratio < 1.0) {
            recorder.Expect(
                current >= alone - tolerance(alone), "duct bank: a better bank rates below no bank",
                numbers, {{"bank.kln", content}, {"nobank.kln", aloneContent}},
                {"kelvo-rate --max-current {bank.kln}", "kelvo-rate --max-current {nobank.kln}"});
        } else if (ratio > 1.0) {
            recorder.Expect(
                current <= alone + tolerance(alone), "duct bank: a worse bank rates above no bank",
                numbers, {{"bank.kln", content}, {"nobank.kln", aloneContent}},
                {"kelvo-rate --max-current {bank.kln}", "kelvo-rate --max-current {nobank.kln}"});
        }
        if (previous > 0.0) {
            recorder.Expect(
                current <= previous + tolerance(previous),
                "duct bank: the rating rises with the bank's resistivity",
                Format("%s; at the lower resistivity %.3f A", numbers.c_str(), previous),
                {{"higher.kln", content}, {"lower.kln", previousContent}},
                {"kelvo-rate --max-current {lower.kln}", "kelvo-rate --max-current {higher.kln}"});
        }
        previous = current;
        previousContent = content;
    }
}

} // namespace kelvo::sweep
