/*
 * Converts between the moist ground's rise at the boundary, its excess over the critical isotherm
 * and the extra rise of the dry zone. A ground comes from MakeTwoZoneGround, directly or through
 * TwoZoneGroundOf, and changes are made on copies. The conversions ask Dries first, so ground
 * without a dry zone adds no rise.
 */
#include "rating/twozoneground.h"

#include "rating/solverparts.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

bool TwoZoneGround::Dries() const
{
    // A moist resistivity of 0 makes Nu infinite or NaN; both count as no dry zone, which keeps
    // them out of the formulas below.
    return On && Nu > 1.0 && std::isfinite(Nu);
}

TwoZoneGround TwoZoneGround::Moist() const
{
    if (!Dries()) {
        return *this;
    }
    TwoZoneGround g = *this;
    g.DryRho = MoistRho;
    g.Nu = MoistRho / MoistRho;
    return g;
}

TwoZoneGround TwoZoneGround::WithCriticalTemperature(double temperature) const
{
    TwoZoneGround g = *this;
    g.CriticalTemperature = temperature;
    g.CriticalRise = temperature - GroundTemperature;
    return g;
}

double TwoZoneGround::DryRisePerExcess() const
{
    return Dries() ? Nu - 1.0 : 0.0;
}

double TwoZoneGround::DryRiseForExcess(double excess) const
{
    return DryRisePerExcess() * std::max(excess, 0.0);
}

double TwoZoneGround::ExcessForDryRise(double dryRise) const
{
    // Call this only where Dries() holds: otherwise the divisor is 0.
    return dryRise / DryRisePerExcess();
}

double TwoZoneGround::DryRiseForMoistRise(double moistRise) const
{
    if (!Dries() || !(moistRise > CriticalRise)) {
        return 0.0;
    }
    return (Nu - 1.0) * (moistRise - CriticalRise);
}

double TwoZoneGround::MoistRiseForRise(double rise) const
{
    if (!Dries() || !(rise > CriticalRise)) {
        return rise;
    }
    // With Nu 2.5 and CriticalRise 15, a moist rise of 20 brings a dry rise of 1.5 * 5 = 7.5,
    // together 27.5; back again, (27.5 + 1.5 * 15) / 2.5 = 20.
    return (rise + (Nu - 1.0) * CriticalRise) / Nu;
}

double TwoZoneGround::DryRiseForMoistTemperature(double moistTemperature) const
{
    if (!Dries() || !(moistTemperature > CriticalTemperature)) {
        return 0.0;
    }
    return (Nu - 1.0) * (moistTemperature - CriticalTemperature);
}

double TwoZoneGround::MoistTemperatureFor(double temperature) const
{
    return GroundTemperature + MoistRiseForRise(temperature - GroundTemperature);
}

TwoZoneGround MakeTwoZoneGround(double moistRho, double dryRho, double groundTemperature,
                                double criticalTemperature)
{
    TwoZoneGround g;
    g.On = true;
    g.MoistRho = moistRho;
    g.DryRho = dryRho;
    g.Nu = dryRho / moistRho;
    g.GroundTemperature = groundTemperature;
    g.CriticalTemperature = criticalTemperature;
    g.CriticalRise = criticalTemperature - groundTemperature;
    return g;
}

TwoZoneGround TwoZoneGroundOf(const TOmgeving &environment)
{
    if (environment.Lay != lBurriedPartialDrying) {
        return {};
    }
    return MakeTwoZoneGround(environment.RhoWet, environment.RhoDry,
                             SurroundingsTemperature(environment), environment.ThetaX_Gedeeltelijk);
}

} // namespace kelvo
