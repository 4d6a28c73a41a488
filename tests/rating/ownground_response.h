#pragma once

// The response of the ground to a cable's own losses as IEC 60853-2 gives it for one cable at
// depth L (m), outer diameter De (m), in ground of diffusivity delta (m²/s), t s after the losses
// start, per unit of its steady value: the independent form the tests hold the calculation to.

#include "rating/transientmodel.h"

#include <cmath>

namespace kelvo::solvertest {

inline double OwnGroundResponse(double t, double De, double L, double delta)
{
    return (ExponentieleIntegraal(De * De / (16.0 * delta * t)) -
            ExponentieleIntegraal(L * L / (delta * t))) /
           (2.0 * std::log(4.0 * L / De));
}

} // namespace kelvo::solvertest
