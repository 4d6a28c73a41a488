#pragma once

// A grid of value texts under one header row, with a label before every row: what the load
// profile and load growth editors show and edit. The texts are kept as typed; reading them as
// numbers is up to the editor. Copying writes lines of tab-separated fields; pasting reads them
// back from a cell on and drops what falls outside the grid.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct WaardenRaster {
    std::string HoekKop;                          // header of the label column
    std::vector<std::string> KolomKoppen;         // headers of the value columns
    std::vector<std::string> RijLabels;           // one per value row
    std::vector<std::vector<std::string>> Cellen; // [row][column], value cells only
    std::vector<bool> Gewijzigd;                  // per row: edited since it was filled

    std::int32_t Rijen() const { return static_cast<std::int32_t>(Cellen.size()); }
    std::int32_t Kolommen() const { return static_cast<std::int32_t>(KolomKoppen.size()); }
    // Rows of empty cells under the headers, none marked.
    void Maak(std::int32_t rijen, std::vector<std::string> koppen);
    // Rows added (empty, labelled by the caller) or removed at the end.
    void ZetRijen(std::int32_t rijen);
    bool Binnen(std::int32_t rij, std::int32_t kolom) const;
    // An empty text outside the grid.
    const std::string &Cel(std::int32_t rij, std::int32_t kolom) const;
    void ZetCel(std::int32_t rij, std::int32_t kolom, std::string tekst);
    void MarkeerNiets();
};

// A block of cells, rows and columns counted from 0, both ends included.
struct RasterBlok {
    std::int32_t Rij0 = 0;
    std::int32_t Kolom0 = 0;
    std::int32_t Rij1 = -1;
    std::int32_t Kolom1 = -1;
    bool Leeg() const { return Rij1 < Rij0 || Kolom1 < Kolom0; }
};

// The cells of the block, one line per row, fields separated by tabs, lines ended by LF.
std::string RasterTekst(const WaardenRaster &raster, RasterBlok blok);
// The whole grid as shown: the header row and the label column included.
std::string RasterAllesTekst(const WaardenRaster &raster);
// Lines of tab-separated fields (LF, CR LF or CR) written from the cell on; fields outside the
// grid are dropped and a last empty line is not a row. Rows written are marked. Returns the
// block written (empty when nothing fell inside).
RasterBlok RasterPlakken(WaardenRaster &raster, std::string_view tekst, std::int32_t rij,
                         std::int32_t kolom);

// Whether a typed character can be part of a number: one of "-+0123456789Ee.," or the decimal
// separator of the locale.
bool IsGetalTeken(char32_t teken);

} // namespace kelvo
