#pragma once

// What the load growth editor shows and reads back, without widgets: the grid of the years 0 to
// 30 (the last row standing for every later year) with the scaling and the growth in percent per
// year, the combined factor per year for the chart, and reading the grid back into a growth.

#include "dialoglogic/waardenraster.h"
#include "model/data.h"

#include <cstdint>
#include <vector>

namespace kelvo {

inline constexpr std::int32_t GroeiRasterRijen = 31;
inline constexpr std::int32_t GroeiKolomSchaling = 0;
inline constexpr std::int32_t GroeiKolomGroei = 1;

// The grid of a growth: rows for the years 0 to 30 ("0" ... "29", "30+"), columns "Schaling" and
// "Groei [%/jaar]", the values written by FloatToCompactStr; the growth cell of year 0 is empty.
WaardenRaster GroeiRaster(const TGroei &groei);
// Whether a cell takes typing: all but the growth cell of year 0.
bool IsGroeiCelBewerkbaar(std::int32_t rij, std::int32_t kolom);
// The grid back at 31 value rows and 2 columns (after a paste that grew it).
void HerstelGroeiRaster(WaardenRaster &raster);

// The factor of scaling and growth together for the years 0 to 30, as the grid and kind give it
// (a cell that is no number counted as 0; a negative factor as 0).
std::vector<double> GroeiFactoren(const WaardenRaster &raster, TGroeiSoort soort);

// Reads the grid into the growth's Schaling and Groei. An empty cell gives 0; a cell holding text
// that is no number is refused: the first such cell (row, column from 0) is told and false
// returned, the values read so far written all the same.
bool LeesGroei(const WaardenRaster &raster, TGroei &groei, std::int32_t &rij, std::int32_t &kolom);

} // namespace kelvo
