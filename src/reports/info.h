#pragma once

// Texts that describe a location in Dutch lines, for reports and the title block of a printed
// sheet. Every fixed label passes through the translation lookup; values do not. Labels come in
// a short form ("Grondtemperatuur:") and, for monospaced output, a padded form whose colon
// stands in column 28 ("Grondtemperatuur           :"). Numbers are written in the compact
// number format.

#include "base/utils.h"
#include "model/data.h"
#include "reports/tabel.h"

#include <functional>

namespace kelvo {

// The moment the header lines name (local date and time as a day number); tests give their own.
using InfoClock = std::function<TDateTime()>;

// Appends the five header lines: the program and its version, an empty line, the location's
// file name without its folder, today's date in the short date format and the time. Plain gives
// the short labels.
void AddInfoHeaderLines(const TNetwerk &aNetwerk, TStringList &aStrings, bool Plain,
                        const InfoClock &Clock = Now);

// Appends the environment's lines: by laying (ground or air temperature, resistivities, the
// drying, the critical isotherm or the maximum sheath temperature, solar radiation), then after
// an empty line the frequency, equally loaded circuits and thermal diffusivity, an empty line,
// and the trough and duct bank when there are any. Plain gives the short labels. A location
// without an environment gets nothing.
void AddOmgevingInfoLines(const TNetwerk &aNetwerk, TStringList &aList, bool Plain);

// Appends "Berekening  : temperatuur" and an empty line.
void AddBerekeningTemperatuurLine(const TNetwerk &aNetwerk, TStringList &aStrings);
// Appends "Berekening  : maximale stroom" and an empty line.
void AddBerekeningStroomLine(const TNetwerk &aNetwerk, TStringList &aList);

// The "Info netwerk" table: the padded header lines as description, a row per kind of object
// (circuits, lines, then after a row left empty texts and legends; kinds without objects get no
// row, data row 0 stays empty), a column per sheet that is not deleted with the objects present
// on it, and "Totaal" with the objects that are not deleted. One frozen column.
TTabel NetwerkInfoTabel(const TNetwerk &aNetwerk, const InfoClock &Clock = Now);

// The "Info temperatuur" text: the padded header lines, the calculation line, under "HELE
// NETWERK" the environment lines and a line per circuit with temperature results (name,
// current, conductor temperature, its maximum and "!" above it), and, with more than one sheet,
// under "ACTIEVE BLAD:" and the sheet's name those present on the active sheet.
TStringList TemperatuurInfoLines(const TNetwerk &aNetwerk, const TSheet *aSheet,
                                 const InfoClock &Clock = Now);

} // namespace kelvo
