#pragma once

// The cells of a legend as its dialog edits them: storing the text typed into a grid position,
// and finding and reading the bitmap that a cell text names.

#include "model/data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelvo {

// Most lines a cell keeps.
inline constexpr std::int32_t MaxLegendaCelRegels = 100;

// Refills the lines from a cell text: a text without line break is one line; otherwise it is
// split at every CR LF (a lone LF counts as well) into at most 100 parts, and the parts up to the
// last non-empty one are kept, empty parts before it included.
void VulLegendaCelTekst(std::string_view text, TStringList &tekst);

// Where a cell text names a picture: for a trimmed text ending in ".bmp" (any case), the text
// with the location's variables, then the options' variables, then the environment's variables
// substituted; a relative name that names no existing file gets the location's folder in front.
// Empty for a text that names no bitmap.
std::string LegendaAfbeeldingPad(std::string_view text, const TStringList &netwerkVariabelen,
                                 const TStringList &optieVariabelen,
                                 const std::string &netwerkFileNaam);

// Reads a bitmap file from any path, within the size limit of legend pictures and only when it is
// a well-formed bitmap; null otherwise (nothing is reported).
std::unique_ptr<PictureData> LeesBitmapBestand(const std::string &path);

// Stores the text typed at a grid position (column and row from 0) as the legend's dialog does:
// an existing cell with a non-empty text takes the text size and the text, an existing cell with
// an empty text is removed with its picture, a new position with text gets a new cell, an empty
// text at a new position does nothing. A stored cell then loses its picture and gets the one its
// text names, when that can be read. The cell keeps the text as typed.
void BewaarLegendaCel(TLegenda &legenda, std::int32_t kolom0, std::int32_t rij0,
                      std::string_view text, std::int16_t textSize,
                      const TStringList &netwerkVariabelen, const TStringList &optieVariabelen,
                      const std::string &netwerkFileNaam);

} // namespace kelvo
