#pragma once

// What the load profile editor shows and reads back, without widgets: the kinds of profile and
// their codes, the layout of the values in the grids (one column per day or month-day, the
// hours of a day down a column; the month or week factors in a second grid of one row), the row
// labels, the lines of the chart, reading the grids back into a profile type, dividing cells by
// 100 and changing the number of values of a free profile.

#include "dialoglogic/waardenraster.h"
#include "model/data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

// One entry of the kind list.
struct PatroonSoortRegel {
    const char *Tekst;          // the Dutch caption
    std::int16_t Soort;         // the code (0 for a free profile: the number of values)
    std::int32_t Waarden;       // number of values
    std::int32_t PerDag;        // values in one day column (the number of values when free)
    std::int32_t AantalWaarden; // what showing the kind puts into "Aantal waarden"
};

inline constexpr std::int32_t PatroonSoortAantal = 15;
// The most values of a free profile.
inline constexpr std::int32_t MaxVrijeWaarden = 250;
// The items with a second grid of factors: a week with month factors and with week factors.
inline constexpr std::int32_t ItemMaandfactoren = 10;
inline constexpr std::int32_t ItemWeekfactoren = 11;

// Items 0 to 14; item 0 is the free profile.
const PatroonSoortRegel &PatroonSoortItem(std::int32_t item);
// The item of a code: 0 for a code of 0 or more and for a negative code that is no kind.
std::int32_t PatroonSoortNaarItem(std::int32_t soort);
// What "Aantal waarden" shows for a code: the table's value for a kind, else the code's magnitude
// within 0 to MaxVrijeWaarden, and MaxVrijeWaarden for code 0.
std::int32_t AantalWaardenVanSoort(std::int32_t soort);
bool HeeftFactorRaster(std::int32_t item);
// The number of values of the item; a free profile has aantal of them (within 0 to
// MaxVrijeWaarden).
std::int32_t PatroonWaardenAantal(std::int32_t item, std::int32_t aantal);
// The label of row r (from 1) of a day of d values: the end of its interval ("1:00", "0:30",
// "0:15", "0:05" ... "24:00").
std::string PatroonRijLabel(std::int32_t perDag, std::int32_t r);

// Where value k (from 1) lies: in grid 1 (Raster 1) or, for the factors of items 10 and 11, in
// grid 2, at a value row and column counted from 0.
struct PatroonPlek {
    std::int32_t Raster = 1;
    std::int32_t Rij = 0;
    std::int32_t Kolom = 0;
};
PatroonPlek PatroonCelVan(std::int32_t item, std::int32_t aantal, std::int32_t k);

// The two grids of an item laid out with the values of the type (written by FloatToCompactStr),
// headers translated, no row marked. Grid 2 is empty for items other than 10 and 11.
WaardenRaster PatroonRaster1(std::int32_t item, std::int32_t aantal, const TPatroonType &type);
WaardenRaster PatroonRaster2(std::int32_t item, const TPatroonType &type);

// A free profile's grid set to n rows: added rows r get the label r and the value f[r] of the
// type (when the type has one), removed rows vanish.
void ZetPatroonRijen(WaardenRaster &raster, std::int32_t n, const TPatroonType &type);

// The lines of the chart (x in hours, or the item number for a free profile; y the value, a cell
// that is no number drawn as 0): one line for most kinds, the factors as a second line for
// items 10 and 11, one line per month for items 12 to 14.
using PatroonLijn = std::vector<std::pair<double, double>>;
std::vector<PatroonLijn> PatroonGrafiek(std::int32_t item, std::int32_t aantal,
                                        const WaardenRaster &raster1, const WaardenRaster &raster2);

// Reads the grids back into the type: the code of the item (for a free one aantal), the values
// in value order; values after the count are left alone. A cell that is empty or no number gives
// 0 and is invalid; the first invalid cell of each grid (value order) is told, row and column
// from 0, -1 when none.
struct PatroonLezing {
    PatroonPlek Ongeldig1{1, -1, -1};
    PatroonPlek Ongeldig2{2, -1, -1};
    bool Geldig() const { return Ongeldig1.Rij < 0 && Ongeldig2.Rij < 0; }
};
PatroonLezing LeesPatroon(std::int32_t item, std::int32_t aantal, const WaardenRaster &raster1,
                          const WaardenRaster &raster2, TPatroonType &type);

// Every cell of the block that reads as a number becomes that number / 100 (its row marked);
// other cells stay. True when a cell changed.
bool DeelDoor100(WaardenRaster &raster, RasterBlok blok);

} // namespace kelvo
