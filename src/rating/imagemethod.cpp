#include "base/utils.h"
#include "model/netutils.h"
#include "rating/ductbankterm.h"
#include "rating/iec2_1.h"
#include "rating/solverparts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The image method: the rise of the ground temperature at every buried circuit caused by the heat
// of the others (and of the other cables of its own circuit), with the terms of each pair of
// circuits kept for a coupled calculation.

namespace kelvo {

using namespace solverparts;

// ---------------------------------------------------------------------------------------------
// Image method

namespace {

// The term of target point (x1, y1) and source point (x2, y2). Bodies of different circuits
// cannot lie closer than touching: where their centres lie closer than `touching` (see
// TouchingDistance), the pair counts as touching side by side at the depths they have, which joins
// the touching case without a step and never leaves coinciding cables unheated by each other.
void SetTerm(ImagePair &p, int j, int m, double x1, double y1, double x2, double y2, bool skipZero,
             double touching = 0.0)
{
    double image = ImageDistance(x1, y1, x2, y2);
    double direct = CableDistance(x1, y1, x2, y2);
    if (direct < touching) {
        // image² − direct² = 4 y1 y2 whatever the horizontal distance.
        image = std::sqrt(std::max(touching * touching + 4.0 * y1 * y2, touching * touching));
        direct = touching;
    }
    if (skipZero && (image == 0.0 || direct == 0.0)) {
        return;
    }
    p.L[j - 1][m - 1] = std::log(image / direct);
    p.valid = static_cast<std::uint16_t>(p.valid | (1u << (3 * (j - 1) + (m - 1))));
}

// The rise at the target's cables (0-based) caused by one source circuit.
void SlotRise(const ImagePair &p, double K, const TCircuit &source, double (&e)[3])
{
    const auto &W = source.Wtot.elems; // cables 1..3 at 0..2
    e[0] = 0.0;
    e[1] = 0.0;
    e[2] = 0.0;
    switch (p.kind) {
    case ImagePair::Kind::None:
        break;
    case ImagePair::Kind::OwnSlot:
        // The other cables; a cable's own heat only where a held source's outline answers it.
        for (int j = 0; j < 3; ++j) {
            for (int m = 0; m < 3; ++m) {
                if (HasTerm(p, j + 1, m + 1)) {
                    e[j] += K * W[m] * p.L[j][m];
                }
            }
        }
        break;
    case ImagePair::Kind::PerCable:
        if (p.targetCables == 3 && p.valid == 0x1FF) {
            // Every term present (the common case): the same sums without the tests.
            const double KW[3] = {K * W[0], K * W[1], K * W[2]};
            for (int j = 0; j < 3; ++j) {
                e[j] = ((0.0 + KW[0] * p.L[j][0]) + KW[1] * p.L[j][1]) + KW[2] * p.L[j][2];
            }
            break;
        }
        for (int j = 0; j < p.targetCables; ++j) {
            for (int m = 0; m < 3; ++m) {
                if (HasTerm(p, j + 1, m + 1)) {
                    e[j] += K * W[m] * p.L[j][m];
                }
            }
        }
        break;
    case ImagePair::Kind::Summed: {
        const double sum = W[0] + W[1] + W[2];
        for (int j = 0; j < p.targetCables; ++j) {
            if (HasTerm(p, j + 1, 1)) {
                e[j] = K * sum * p.L[j][0];
            }
        }
        break;
    }
    }
}

// Centres of a target's and a source's bodies lie at least this far apart. A measuring point
// occupies no room (and gives off no heat): it reads the ground's temperature at its point, and
// within the outline of a cable, duct or heat source the temperature of that outline, which the
// heat inside it passes on as a line source does at its surface. So the reading is continuous
// wherever the point lies and never that of the ground inside a body, where a line source has
// no meaning (at its centre it would add nothing, beside it without bound).
double TouchingDistance(const TCircuit &target, const TCircuit &source)
{
    if (IsMeetpunt(source)) {
        return 0.0;
    }
    const double d = IsMeetpunt(target)
                         ? ImageBodyRadius(source, false)
                         : ImageBodyRadius(target, true) + ImageBodyRadius(source, false);
    return std::isfinite(d) && d > 0.0 ? d : 0.0;
}

// Three single-core cables each by itself (not three cables in one duct): the image term of
// cable j of one such circuit and cable m of another is the same number both ways, since the
// distances are computed alike in either order.
bool SingleCoreCablesApart(const TCircuit &c)
{
    return CondCount(c) == 1 && !SharesOneDuct(c.Buis);
}

// The terms of the pair the other way round (both circuits SingleCoreCablesApart).
ImagePair Transposed(const ImagePair &p)
{
    ImagePair t;
    t.kind = p.kind;
    t.targetCables = p.targetCables;
    for (int j = 0; j < 3; ++j) {
        for (int m = 0; m < 3; ++m) {
            t.L[m][j] = p.L[j][m];
            if ((p.valid >> (3 * j + m)) & 1u) {
                t.valid = static_cast<std::uint16_t>(t.valid | (1u << (3 * m + j)));
            }
        }
    }
    return t;
}

} // namespace

namespace solverparts {

// The resistivity of the image terms at a target: the soil's (wet soil with partial drying, the
// sand of a sand-filled trough that holds the cables), the one the external thermal resistance of
// the cables uses too. Heat outside a duct flows through the soil whatever the duct is made of;
// the duct's material enters only its own thermal resistance.
double TargetRho(const TOmgeving &environment)
{
    double rho =
        environment.Lay == lBurriedPartialDrying ? environment.RhoWet : environment.RhoGround;
    if (environment.Geul.CableInTrough && environment.Geul.TroughFilling == tfSandFilled) {
        rho = environment.Geul.RhoFilling;
    }
    return rho;
}

} // namespace solverparts

namespace {

// The terms of a pair as the soil around both would give them, every point a line source with
// its image.
ImagePair PlainImagePair(const TCircuit &target, const TCircuit &source, bool ownSlot, bool bodies)
{
    ImagePair p;
    const bool targetThree = CondCount(target) == 1 || SharesOneDuct(target.Buis);
    p.targetCables = targetThree ? 3 : 1;
    if (ownSlot) {
        if (CondCount(target) == 1 && !SharesOneDuct(target.Buis)) {
            p.kind = ImagePair::Kind::OwnSlot;
            for (int j = 1; j <= 3; ++j) {
                for (int m = 1; m <= 3; ++m) {
                    if (m != j) {
                        SetTerm(p, j, m, target.Xpos[m], target.Depth[m], target.Xpos[j],
                                target.Depth[j], false);
                    }
                }
            }
        }
        return p;
    }
    const auto targetX = [&](int j) { return targetThree ? target.Xpos[j] : target.Xpos[0]; };
    const auto targetY = [&](int j) { return targetThree ? target.Depth[j] : target.Depth[0]; };
    const double touching = bodies ? TouchingDistance(target, source) : 0.0;
    if (CondCount(source) == 1 && !SharesOneDuct(source.Buis)) {
        p.kind = ImagePair::Kind::PerCable;
        for (int j = 1; j <= p.targetCables; ++j) {
            for (int m = 1; m <= 3; ++m) {
                SetTerm(p, j, m, targetX(j), targetY(j), source.Xpos[m], source.Depth[m], true,
                        touching);
            }
        }
    } else {
        p.kind = ImagePair::Kind::Summed;
        for (int j = 1; j <= p.targetCables; ++j) {
            SetTerm(p, j, 1, targetX(j), targetY(j), source.Xpos[0], source.Depth[0], true,
                    touching);
        }
    }
    return p;
}

bool AnyHeldSource(const TOmgeving &environment)
{
    return std::any_of(environment.CircuitList.begin(), environment.CircuitList.end(),
                       [](const TCircuit *c) { return c != nullptr && IsHeldSource(*c); });
}

// What the surface of a held source adds at (x, y) to the field of a line source at (xs, ys) with
// its image above the ground, per unit of the soil's rho / 2 pi and of the line source's heat.
//
// The held source's own heat is a line source at its centre, which gives it the one surface
// temperature IEC's T4 of a buried body has; its output follows from the rise the others cause at
// its centre, which is the mean of their rise over its outline (the mean value of a field without
// sources inside the outline), so that output is right. But the heat it takes from (or gives to)
// a neighbour passes its outline where the neighbour's field varies, most on the side facing it:
// an isothermal cylinder of radius a answers a line source of strength q at distance d from its
// centre with -q at the inverse point (a^2 / d from the centre towards the source) and +q at the
// centre, which together hold its outline at the temperature the centre's rise gives it. The
// centre's +q and the source image's -q cancel; what is left is -q at the source's inverse
// point, +q at its image's, and their own images above the ground that keep the ground surface
// at the ambient. Far from the held source the pair vanishes; beside it, on the side away from
// the neighbour, it reads warmer than a line sink at the centre would (that sink takes the heat
// from the whole outline alike, where the real surface takes it mostly facing the neighbour).
// A line source within the outline counts as on it. (A point within the outline: HeldTermAt.)
double HeldSurfaceTerm(const TCircuit &held, double x, double y, double xs, double ys)
{
    const double a = held.Kabeltype->D_ext / 2.0;
    const double xc = held.Xpos[0];
    const double yc = held.Depth[0];
    if (!(a > 0.0) || !(yc > a) || !std::isfinite(a) || !std::isfinite(yc)) {
        return 0.0;
    }
    double dx = xs - xc;
    double dy = ys - yc;
    double d = std::hypot(dx, dy);
    if (!(d > 0.0)) {
        return 0.0;
    }
    if (d < a) {
        dx *= a / d;
        dy *= a / d;
        d = a;
    }
    // The inverse points of the source (xc + dx, yc + dy) and of its image above the ground.
    const double k = a * a / (d * d);
    const double px = xc + k * dx;
    const double py = yc + k * dy;
    const double ix = dx;
    const double iy = -(yc + dy) - yc;
    const double ki = a * a / (ix * ix + iy * iy);
    const double qx = xc + ki * ix;
    const double qy = yc + ki * iy;
    const double tx = x;
    const double ty = y;
    const double least = 1e-3 * a;
    const double toP = std::max(std::hypot(tx - px, ty - py), least);
    const double toQ = std::max(std::hypot(tx - qx, ty - qy), least);
    const double toPAbove = std::hypot(tx - px, ty + py);
    const double toQAbove = std::hypot(tx - qx, ty + qy);
    return std::log((toP * toQAbove) / (toQ * toPAbove));
}

// The points of term (j, m) of a pair as PlainImagePair places them: the target's cable j and
// the source's cable m (its reference point when its heat is summed there).
void TermPoints(const ImagePair &p, const TCircuit &target, const TCircuit &source, int j, int m,
                double &x1, double &y1, double &x2, double &y2)
{
    const bool targetThree = p.targetCables == 3;
    x1 = targetThree ? target.Xpos[j] : target.Xpos[0];
    y1 = targetThree ? target.Depth[j] : target.Depth[0];
    switch (p.kind) {
    case ImagePair::Kind::OwnSlot:
        x1 = target.Xpos[j];
        y1 = target.Depth[j];
        x2 = target.Xpos[m];
        y2 = target.Depth[m];
        return;
    case ImagePair::Kind::Summed:
        x2 = source.Xpos[0];
        y2 = source.Depth[0];
        return;
    default:
        x2 = source.Xpos[m];
        y2 = source.Depth[m];
        return;
    }
}

// In a duct bank the heat of a source in the bank reaches a target in the bank through the
// bank's material and the soil beyond (DuctBankTerm, ductbankterm.cpp holds the reasoning).
void ThroughDuctBank(const TOmgeving &environment, const TCircuit &target, const TCircuit &source,
                     bool ownSlot, ImagePair &p)
{
    DuctBankCoupling coupling;
    if (!DuctBankCouplingOf(environment, coupling) ||
        !InsideDuctBank(environment.Buisbank, target.Xpos[0], target.Depth[0])) {
        return;
    }
    // A source outside the bank heats a cable in it through the soil, as far as the bank does
    // not spread its heat (DuctBankOutsideSourceTerm).
    const bool outside = !InsideDuctBank(environment.Buisbank, source.Xpos[0], source.Depth[0]);
    if (ownSlot) {
        DuctBankCouplingWithin(environment, target, coupling);
    }
    for (int j = 1; j <= 3; ++j) {
        for (int m = 1; m <= 3; ++m) {
            if (!HasTerm(p, j, m)) {
                continue;
            }
            double x1 = 0.0;
            double y1 = 0.0;
            double x2 = 0.0;
            double y2 = 0.0;
            TermPoints(p, target, source, j, m, x1, y1, x2, y2);
            p.L[j - 1][m - 1] =
                outside ? DuctBankOutsideSourceTerm(coupling, p.L[j - 1][m - 1], x1, y1, x2, y2)
                        : DuctBankTerm(coupling, p.L[j - 1][m - 1], x1, y1, x2, y2, !ownSlot);
        }
    }
}

// What a held source adds at (x, y) to the term of a line source at (xs, ys). Within its outline
// the held body has one temperature: the line source's term with the outline's answer is there
// what it is at the centre (on the outline the two agree, but for the images above the ground).
double HeldTermAt(const TCircuit &held, double x, double y, double xs, double ys)
{
    const double a = held.Kabeltype->D_ext / 2.0;
    const double xc = held.Xpos[0];
    const double yc = held.Depth[0];
    if (std::hypot(x - xc, y - yc) < a && !(std::hypot(xs - xc, ys - yc) < a) && yc > 0.0 &&
        ys > 0.0) {
        const auto line = [&](double px, double py) {
            return std::log(std::hypot(px - xs, py + ys) / std::hypot(px - xs, py - ys));
        };
        return line(xc, yc) - line(x, y);
    }
    return HeldSurfaceTerm(held, x, y, xs, ys);
}

// Every held source other than the pair's two adds the answer of its surface to each term.
void AddHeldSurfaces(const TOmgeving &environment, const TCircuit &target, const TCircuit &source,
                     ImagePair &p)
{
    for (const TCircuit *held : environment.CircuitList) {
        if (held == nullptr || held == &target || held == &source || !IsHeldSource(*held)) {
            continue;
        }
        for (int j = 1; j <= 3; ++j) {
            for (int m = 1; m <= 3; ++m) {
                if (!HasTerm(p, j, m)) {
                    continue;
                }
                double x1 = 0.0;
                double y1 = 0.0;
                double x2 = 0.0;
                double y2 = 0.0;
                TermPoints(p, target, source, j, m, x1, y1, x2, y2);
                p.L[j - 1][m - 1] += HeldTermAt(*held, x1, y1, x2, y2);
            }
        }
    }
}

ImagePair ImagePairOf(const TOmgeving &environment, const TCircuit &target, const TCircuit &source,
                      bool ownSlot, bool bodies, bool anyHeld)
{
    ImagePair p = PlainImagePair(target, source, ownSlot, bodies);
    // A measuring point (and the heat map's probe) reads the soil's field, which is continuous
    // across the bank's outline; the heat map adds the bank's own part inside it.
    if (bodies && !IsMeetpunt(target)) {
        ThroughDuctBank(environment, target, source, ownSlot, p);
    }
    if (anyHeld) {
        if (ownSlot && !IsMeetpunt(target)) {
            // The outline of a held source answers a circuit's own heat too (a heat source's as
            // well): each cable's own term (of one cable, or of the circuit's heat at its
            // centre), which the image method otherwise leaves to the cable's own T4.
            if (p.kind == ImagePair::Kind::OwnSlot) {
                for (int j = 1; j <= 3; ++j) {
                    p.L[j - 1][j - 1] = 0.0;
                    p.valid = static_cast<std::uint16_t>(p.valid | (1u << (4 * (j - 1))));
                }
            } else {
                p.kind = ImagePair::Kind::Summed;
                p.targetCables = CondCount(target) == 1 || SharesOneDuct(target.Buis) ? 3 : 1;
                for (int j = 1; j <= p.targetCables; ++j) {
                    p.L[j - 1][0] = 0.0;
                    p.valid = static_cast<std::uint16_t>(p.valid | (1u << (3 * (j - 1))));
                }
            }
        }
        AddHeldSurfaces(environment, target, source, p);
    }
    return p;
}

} // namespace

namespace solverparts {

ImagePair ComputeImagePair(const TOmgeving &environment, const TCircuit &target,
                           const TCircuit &source, bool ownSlot, bool bodies)
{
    return ImagePairOf(environment, target, source, ownSlot, bodies, AnyHeldSource(environment));
}

} // namespace solverparts

void PrepareImageTerms(SolverContext &context, const TOmgeving &environment)
{
    SolverContext::Storage &s = context.Work();
    s.ImageSlots = 0;
    const std::int32_t n = SizeToInt(environment.CircuitList.size());
    if (!context.CacheImageTerms || n > MaxSolverCircuits) {
        return;
    }
    if (const auto rows = static_cast<std::size_t>(n) * MaxSolverCircuits; s.Images.size() < rows) {
        s.Images.resize(rows);
    }
    const bool anyHeld = AnyHeldSource(environment);
    const auto at = [&](std::int32_t target, std::int32_t source) -> ImagePair & {
        return s.Images[static_cast<std::size_t>(target * MaxSolverCircuits + source)];
    };
    for (std::int32_t i = 0; i < n; ++i) {
        const TCircuit *target = environment.CircuitList[static_cast<std::size_t>(i)];
        for (std::int32_t j = 0; j < n; ++j) {
            const TCircuit *source = environment.CircuitList[static_cast<std::size_t>(j)];
            if (target == nullptr || source == nullptr) {
                at(i, j) = ImagePair{};
            } else if (j < i && !anyHeld && SingleCoreCablesApart(*target) &&
                       SingleCoreCablesApart(*source)) {
                // (The answer of a held source's outline is not the same both ways.)
                at(i, j) = Transposed(at(j, i));
            } else {
                at(i, j) = ImagePairOf(environment, *target, *source, i == j, true, anyHeld);
            }
        }
    }
    s.ImageSlots = n;
}

void DropImageTerms(SolverContext &context)
{
    context.Work().ImageSlots = 0;
}

void MutualHeating(SolverContext &context, const TOmgeving &environment, const TCircuit &target,
                   std::int32_t slot, std::int32_t slots, TCableVector &rise)
{
    const SolverContext::Storage &s = context.Work();
    const double K = TargetRho(environment) / (2.0 * Pi);
    const bool cached = s.ImageSlots > 0 && slots <= s.ImageSlots && slot < s.ImageSlots;
    const bool anyHeld = !cached && AnyHeldSource(environment);
    // The rise of each slot is added in slot order, all three cables of each.
    double sum[3] = {0.0, 0.0, 0.0};
    double element[3] = {0.0, 0.0, 0.0};
    for (std::int32_t sl = 0; sl < slots; ++sl) {
        const TCircuit *source = environment.CircuitList.at(static_cast<std::size_t>(sl));
        if (source == nullptr) {
            element[0] = element[1] = element[2] = 0.0;
        } else if (cached) {
            SlotRise(s.Images[static_cast<std::size_t>(slot * MaxSolverCircuits + sl)], K, *source,
                     element);
        } else {
            SlotRise(ImagePairOf(environment, target, *source, sl == slot, true, anyHeld), K,
                     *source, element);
        }
        sum[0] += element[0];
        sum[1] += element[1];
        sum[2] += element[2];
    }
    rise.elems = {sum[0], sum[1], sum[2]};
    SpreadPointRise(target, rise);
}

std::int32_t ProbeTemperature(SolverContext &context, TOmgeving &environment, std::int32_t offset)
{
    (void)context;
    const std::int32_t n = SizeToInt(environment.CircuitList.size());
    const std::int32_t p = CheckedSub(n, offset);
    TCircuit *probe = environment.CircuitList.at(static_cast<std::size_t>(p));
    // One sum over the fixed heat of the listed circuits, term by term as MutualHeating adds
    // them, without the slots of the coupled solve: the probes may come on top of its limit.
    const double K = TargetRho(environment) / (2.0 * Pi);
    const bool anyHeld = AnyHeldSource(environment);
    TCableVector rise;
    for (std::int32_t sl = 0; sl < n; ++sl) {
        const TCircuit *source = environment.CircuitList[static_cast<std::size_t>(sl)];
        if (source == nullptr) {
            continue;
        }
        double element[3];
        // The probe reads the ground at its point, inside a cable's outline too.
        SlotRise(ImagePairOf(environment, *probe, *source, sl == p, false, anyHeld), K, *source,
                 element);
        for (int j = 1; j <= 3; ++j) {
            rise[j] += element[j - 1];
        }
    }
    // A rise that is not finite is stored as it came, for the caller to see.
    const double thetaA = environment.ThetaAmb_Ondergronds + rise[1];
    probe->ThetaCond[1] = LayerTemperatures(false, false, false, thetaA, 0.0, 0.0, 0.0, 0.0, 0.0,
                                            0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, {}, 1)
                              .Cond;
    return IsFinite(rise) ? RekenOk : RekenFailed;
}

} // namespace kelvo
