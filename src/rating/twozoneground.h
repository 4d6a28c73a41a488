#pragma once

// The ground of partial drying in its two zones. Where the moist ground at the boundary where the
// ground begins (a cable's surface, its duct's or a duct bank's) would pass the critical
// isotherm, the ground beyond dries to Nu times the moist resistivity, and the dry zone raises
// everything within that boundary by (Nu - 1) times the boundary's excess over the isotherm.
// Built once from the environment and handed on by value. The names say the units: a Rise is
// in K above the ground's own temperature, an Excess in K above the critical isotherm, a
// Temperature in degC.

#include "model/data.h"

namespace kelvo {

struct TwoZoneGround {
    bool On = false;                  // the laying has partial drying
    double MoistRho = 0.0;            // K.m/W
    double DryRho = 0.0;              // K.m/W
    double Nu = 1.0;                  // DryRho / MoistRho
    double GroundTemperature = 0.0;   // the ground's own temperature (degC)
    double CriticalTemperature = 0.0; // the critical isotherm (degC)
    double CriticalRise = 0.0;        // the isotherm's rise above GroundTemperature (K)

    // Whether a dry zone forms at all: partial drying with dry ground more resistive than moist.
    bool Dries() const;
    // The same ground with dry ground as resistive as moist ground: no dry zone, the boundary
    // still where it is.
    TwoZoneGround Moist() const;
    // The same ground with the critical isotherm at `temperature` (degC).
    TwoZoneGround WithCriticalTemperature(double temperature) const;

    // The dry zone's rise per K of the boundary's excess over the isotherm (0 where none forms).
    double DryRisePerExcess() const;
    // The dry zone's rise for the boundary's excess over the isotherm (none at or below it).
    double DryRiseForExcess(double excess) const;
    // The boundary's excess over the isotherm that gives the dry zone this rise (where one forms).
    double ExcessForDryRise(double dryRise) const;

    // The dry zone's rise for the moist ground's rise at the boundary.
    double DryRiseForMoistRise(double moistRise) const;
    // The moist ground's rise at the boundary that, with the dry zone it brings, makes the rise
    // given: the inverse of moistRise + DryRiseForMoistRise(moistRise), which grows with it.
    double MoistRiseForRise(double rise) const;

    // The dry zone's rise where the moist ground at the boundary is at `moistTemperature` (degC).
    double DryRiseForMoistTemperature(double moistTemperature) const;
    // The moist ground's temperature at the boundary where, with the dry zone, it stands at
    // `temperature` (degC).
    double MoistTemperatureFor(double temperature) const;
};

// Partial drying of ground of the given resistivities (K.m/W) and temperatures (degC).
TwoZoneGround MakeTwoZoneGround(double moistRho, double dryRho, double groundTemperature,
                                double criticalTemperature);
// The environment's two-zone ground (not On where its laying has no partial drying).
TwoZoneGround TwoZoneGroundOf(const TOmgeving &environment);

} // namespace kelvo
