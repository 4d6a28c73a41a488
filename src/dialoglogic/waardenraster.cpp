/*
 * Keeps a grid of texts consistent and converts it to and from tab-separated text. Maak sets the
 * size and must come first, since the number of columns follows from the headers; ZetRijen then
 * changes only the number of rows. Copying and pasting go through Binnen, Cel and ZetCel, which
 * absorb positions outside the grid.
 */
#include "dialoglogic/waardenraster.h"

#include "base/localesettings.h"
#include "base/textlines.h"

#include <algorithm>

namespace kelvo {

namespace {

// Cel returns a reference, so the empty text has to outlive the call.
const std::string &LeegTekst()
{
    static const std::string leeg;
    return leeg;
}

} // namespace

void WaardenRaster::Maak(std::int32_t rijen, std::vector<std::string> koppen)
{
    // The headers go in first because the width of the rows is taken from them; the labels then
    // set the row count for the other two.
    KolomKoppen = std::move(koppen);
    RijLabels.assign(static_cast<std::size_t>(std::max(rijen, 0)), std::string());
    Cellen.assign(RijLabels.size(), std::vector<std::string>(KolomKoppen.size()));
    Gewijzigd.assign(RijLabels.size(), false);
}

// Rows that remain keep their texts, labels and marks. A negative count empties the grid.
void WaardenRaster::ZetRijen(std::int32_t rijen)
{
    const auto n = static_cast<std::size_t>(std::max(rijen, 0));
    RijLabels.resize(n);
    Cellen.resize(n, std::vector<std::string>(KolomKoppen.size()));
    Gewijzigd.resize(n, false);
}

bool WaardenRaster::Binnen(std::int32_t rij, std::int32_t kolom) const
{
    return rij >= 0 && rij < Rijen() && kolom >= 0 && kolom < Kolommen();
}

const std::string &WaardenRaster::Cel(std::int32_t rij, std::int32_t kolom) const
{
    if (!Binnen(rij, kolom)) {
        return LeegTekst();
    }
    return Cellen[static_cast<std::size_t>(rij)][static_cast<std::size_t>(kolom)];
}

// Does not mark the row as changed; that is up to the caller, as in RasterPlakken.
void WaardenRaster::ZetCel(std::int32_t rij, std::int32_t kolom, std::string tekst)
{
    if (Binnen(rij, kolom)) {
        Cellen[static_cast<std::size_t>(rij)][static_cast<std::size_t>(kolom)] = std::move(tekst);
    }
}

void WaardenRaster::MarkeerNiets()
{
    std::fill(Gewijzigd.begin(), Gewijzigd.end(), false);
}

std::string RasterTekst(const WaardenRaster &raster, RasterBlok blok)
{
    std::string tekst;
    for (std::int32_t r = blok.Rij0; r <= blok.Rij1; ++r) {
        for (std::int32_t k = blok.Kolom0; k <= blok.Kolom1; ++k) {
            if (k > blok.Kolom0) {
                tekst += '\t';
            }
            tekst += raster.Cel(r, k);
        }
        tekst += '\n';
    }
    return tekst;
}

std::string RasterAllesTekst(const WaardenRaster &raster)
{
    std::string tekst = raster.HoekKop;
    for (const std::string &kop : raster.KolomKoppen) {
        tekst += '\t' + kop;
    }
    tekst += '\n';
    for (std::int32_t r = 0; r < raster.Rijen(); ++r) {
        tekst += raster.RijLabels[static_cast<std::size_t>(r)];
        for (std::int32_t k = 0; k < raster.Kolommen(); ++k) {
            tekst += '\t' + raster.Cel(r, k);
        }
        tekst += '\n';
    }
    return tekst;
}

RasterBlok RasterPlakken(WaardenRaster &raster, std::string_view tekst, std::int32_t rij,
                         std::int32_t kolom)
{
    // The ends start one before the cell, so the block is empty until a field lands in the grid.
    RasterBlok blok{rij, kolom, rij - 1, kolom - 1};
    std::int32_t r = rij;
    for (std::string_view regel : SplitTextLines(tekst)) {
        if (r >= raster.Rijen()) {
            break;
        }
        std::int32_t k = kolom;
        std::size_t begin = 0;
        while (true) {
            // Empty fields count too: "a", two tabs and "b" pasted at column 1 of three writes
            // "a", clears column 2 and drops "b".
            const std::size_t tab = regel.find('\t', begin);
            const std::string_view veld =
                regel.substr(begin, tab == std::string_view::npos ? regel.npos : tab - begin);
            // Gewijzigd is indexed directly, so this test is needed even though ZetCel has its
            // own.
            if (raster.Binnen(r, k)) {
                raster.ZetCel(r, k, std::string(veld));
                raster.Gewijzigd[static_cast<std::size_t>(r)] = true;
                blok.Rij1 = std::max(blok.Rij1, r);
                blok.Kolom1 = std::max(blok.Kolom1, k);
            }
            ++k;
            if (tab == std::string_view::npos) {
                break;
            }
            begin = tab + 1;
        }
        ++r;
    }
    // With lines of unequal length the block is as wide as the widest one and can include cells
    // that were not written.
    return blok;
}

bool IsGetalTeken(char32_t teken)
{
    static constexpr std::string_view tekens = "-+0123456789Ee.,";
    // The limit comes before the narrowing to char, or U+0130 would pass as "0".
    if (teken < 128 && tekens.find(static_cast<char>(teken)) != std::string_view::npos) {
        return true;
    }
    return teken == static_cast<unsigned char>(DecimalSeparator());
}

} // namespace kelvo
