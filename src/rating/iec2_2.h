#pragma once

// External thermal resistance of cables in free air (with or without solar radiation, also in an
// unfilled trough), the heat dissipation coefficient of the cable surface by arrangement, and the
// reduction of that coefficient for groups of circuits in free air.
//
// Units: the external diameter De* in mm (converted to m inside h and T4), h in
// W/(m².K^(5/4)), temperatures in °C, losses in W/m, thermal resistances in K.m/W, solar
// intensity in W/m².
//
// Every function here is pure: no allocation, no state, safe to call from any thread.

#include "model/data.h"

#include <cstdint>

namespace kelvo {

// Status codes of the external thermal resistance.
inline constexpr std::int32_t T4StatusOk = 0;
// No positive temperature rise drives the surface-temperature iteration of a cable in air (or
// the diameter is not positive): the caller reports the failure.
inline constexpr std::int32_t T4StatusNoTemperatureRise = 1;

// Surroundings part of the external thermal resistance: T4s and the second value T4s' (which
// differs from T4s only for the middle cable of a flat formation bonded at both ends).
struct RT4Surroundings {
    std::int32_t status = T4StatusOk;
    double T4s = 0.0;
    double T4s_accent = 0.0;
};

// Constants of h = Z / (De*)^g + E for one arrangement in air.
struct RHeatDissipationConstants {
    double Z = 0.0;
    double E = 0.0;
    double g = 0.0;
};

// Constants Z, E, g of the arrangement (black cable surfaces in free air). A byte outside the
// enumeration gets the constants of a single cable.
RHeatDissipationConstants HeatDissipationConstants(TConfigAir config);

// Heat dissipation coefficient h of the cable surface for the arrangement; DeAst in mm.
double HeatDissipationCoefficient(TConfigAir config, double DeAst);

// Reduction factor of h for N circuits side by side (horizontal) or above each other (vertical)
// with clear distance e (mm) between neighbours; n = 1 for a circuit of single-core cables,
// 3 for a multi-core cable. 1 for every combination without a factor. Never below 1 (a group is
// never rated above its member alone) and never below the tabulated value; continuous in e and
// never rising with it. Every factor holds its tabulated value up to its clearance limit and
// fades linearly to its end at twice that limit: 1 horizontally, the formula's value vertically
// (the formula holds from there on).
double HorizontalGroupFactor(std::int32_t n, std::int32_t N, double DeAst, double e);
double VerticalGroupFactor(std::int32_t n, std::int32_t N, double DeAst, double e);

// h of a circuit in a group in free air: the single-cable (n = 3) or trefoil (n = 1) value,
// divided by the horizontal and vertical group factors when config is caGroups, whatever the
// diameter. Sh, Sv are the distances between the circuits of the group (mm),
// Nh, Nv their numbers.
double GroupFactorsInAir(TConfigAir config, std::int32_t n, std::int32_t Nh, std::int32_t Nv,
                         double DeAst, double Sh, double Sv);

// External thermal resistance of a cable in air by iteration of the surface temperature rise.
//   dTheta  permissible conductor temperature rise above the air temperature (K)
//   H       solar intensity (W/m²), sigma solar absorption coefficient (used for lSolar only)
//   DeAst   external diameter (mm)
//   T1..T3  internal thermal resistances, lambda1, lambda2 sheath and armour loss factors
//   Wd      dielectric loss (W/m), Wtr total heat in an unfilled trough (W/m)
//   Sh, Sv, Nh, Nv  the group of circuits (caGroups)
// Both results are equal. Status T4StatusNoTemperatureRise when the driving temperature is not
// positive (T4 then belongs to the start value of the iteration), or when the diameter is not
// positive (T4 then 0); never a NaN.
RT4Surroundings CalcT4InAirChecked(const TKabeltype &cable, TConfigAir config, TLay laying,
                                   const RGeul &trough, double dTheta, double H, double sigma,
                                   double DeAst, double T1, double T2, double T3, double lambda1,
                                   double lambda2, double Wd, double Wtr, double Sh, double Sv,
                                   std::int32_t Nh, std::int32_t Nv);

// The same calculation; it reports a non-positive driving temperature through its status as well
// rather than iterating on it.
RT4Surroundings CalcT4InAir(const TKabeltype &cable, TConfigAir config, TLay laying,
                            const RGeul &trough, double dTheta, double H, double sigma,
                            double DeAst, double T1, double T2, double T3, double lambda1,
                            double lambda2, double Wd, double Wtr, double Sh, double Sv,
                            std::int32_t Nh, std::int32_t Nv);

} // namespace kelvo
