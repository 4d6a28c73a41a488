#pragma once

// The hand calculation of what a heat source held at its temperature adds to a line's field, for
// the tests that check the solver's image method against it.

#include "model/data.h"

#include <cmath>

namespace kelvo::testref {

// A heat source held at its temperature keeps its outline one isotherm: the heat of a line at S
// (with its image above the ground) passes it through the line's images in the outline, -W at
// the inverse point of S and +W at that of S's image, each with its own image above the ground.
// What they add at T, per unit of rho W / 2 pi.
inline double HeldOutlineTerm(const TCircuit &held, double tx, double ty, double sx, double sy)
{
    const double a = held.Kabeltype->D_ext / 2.0;
    const double cx = held.Xpos[0];
    const double cy = held.Depth[0];
    const auto inverse = [&](double x, double y, double &ix, double &iy) {
        const double f = a * a / ((x - cx) * (x - cx) + (y - cy) * (y - cy));
        ix = cx + f * (x - cx);
        iy = cy + f * (y - cy);
    };
    double ax = 0.0;
    double ay = 0.0;
    double bx = 0.0;
    double by = 0.0;
    inverse(sx, sy, ax, ay);
    inverse(sx, -sy, bx, by);
    const auto distance = [&](double x, double y) { return std::hypot(tx - x, ty - y); };
    return std::log(distance(ax, ay) / distance(bx, by)) +
           std::log(distance(bx, -by) / distance(ax, -ay));
}

} // namespace kelvo::testref
