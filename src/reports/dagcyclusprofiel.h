#pragma once

// The current profile of the daily-cycle dialog without widgets: the texts of its 168 hour
// rows (percent), read as whole numbers, the operations of its menu (duplicating day 1, clearing
// days 2 to 7, 100 %, keeping in and restoring from the location's week cycle, taking a profile
// type of the library), the text file it imports and exports, and the name of its workbook.

#include "model/data.h"
#include "rating/dynamisch.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

inline constexpr std::int32_t ProfielUren = 168;
using ProfielTeksten = std::array<std::string, ProfielUren>;

// The texts of a profile (written by FloatToCompactStr).
ProfielTeksten ProfielNaarTeksten(const TUurTabel &profiel);

// Reads the 168 texts as whole numbers: a real is rounded as an import rounds it. When a text is
// no number, nothing is taken: the hour (0 .. 167) of the first such text is returned and the
// profile left as it was.
std::optional<std::int32_t> LeesProfielTeksten(const ProfielTeksten &teksten, TUurTabel &profiel);
// "Ongeldige waarde bij uur" + " " + hour + "."
std::string OngeldigUurMelding(std::int32_t uur);

// Hours 0 .. 23 copied into the same hours of days 2 to 7.
void DupliceerDag1(ProfielTeksten &teksten);
// Hours 24 .. 167 become "0".
void VerwijderDag2Tot7(ProfielTeksten &teksten);
// Hours van .. tot (within 0 .. 167) become "100".
void Zet100(ProfielTeksten &teksten, std::int32_t van, std::int32_t tot);

// "Bewaren": the texts as reals (an empty or invalid text gives 0) into the week cycle; true when
// the week cycle changed.
bool BewaarWeekcyclus(const ProfielTeksten &teksten, TWeekarray &weekcyclus);
// "Herstellen": the week cycle rounded to whole numbers.
void HerstelWeekcyclus(const TWeekarray &weekcyclus, ProfielTeksten &teksten);

// Whether a profile type is offered: Soort 24 .. 168, -24, -72 or -168.
bool IsDagcyclusProfieltype(const TPatroonType &type);
// The first |Soort| hours take its values x 100 rounded to whole numbers; the rest "0".
void NeemProfieltype(const TPatroonType &type, ProfielTeksten &teksten);

// The import: line j (from 0; LF, CR LF or CR) that reads as a real sets hour j to it rounded to
// a whole number; other lines leave their hour; lines after the 168th are ignored.
void ImporteerProfiel(std::string_view tekst, ProfielTeksten &teksten);
// The export: one line per hour, the text as it is, each ended by LF.
std::string ExporteerProfiel(const ProfielTeksten &teksten);

// folder + (circuit name + " - ", left out when it is empty) + "Dagcyclus - " + time stamp +
// ".xlsx"; the title is translated by the caller.
std::string DagcyclusBestandsnaam(const std::string &folder, std::string_view circuitNaam,
                                  const std::string &titel, const std::tm &moment);

} // namespace kelvo
