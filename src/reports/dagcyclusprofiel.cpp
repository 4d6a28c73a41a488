/*
 * Converts an hourly load profile between numbers and the texts in which it is edited, one text
 * per hour. The texts are the working copy: they are filled from a table, a stored week cycle, a
 * profile type or imported lines, and changed in place by the day and range operations.
 * LeesProfielTeksten and BewaarWeekcyclus turn them back into numbers, the first stopping at an
 * unreadable hour, the second storing hour by hour.
 */
#include "reports/dagcyclusprofiel.h"

#include "base/numberformat.h"
#include "base/textlines.h"
#include "base/vertaal.h"
#include "reports/exporteren.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Whole numbers as the import rounds: halves away from zero.
double Afgerond(double x)
{
    return std::round(x);
}

std::string Geheel(double x)
{
    return FloatToCompactStr(Afgerond(x));
}

} // namespace

ProfielTeksten ProfielNaarTeksten(const TUurTabel &profiel)
{
    ProfielTeksten teksten;
    for (std::int32_t uur = 0; uur < ProfielUren; ++uur) {
        teksten[static_cast<std::size_t>(uur)] =
            FloatToCompactStr(profiel[static_cast<std::size_t>(uur)]);
    }
    return teksten;
}

std::optional<std::int32_t> LeesProfielTeksten(const ProfielTeksten &teksten, TUurTabel &profiel)
{
    // Reading goes into a copy, so an invalid hour leaves profiel untouched. The result is the
    // index of the first such hour, or nullopt when all were read; 62.5 is stored as 63.
    TUurTabel gelezen = profiel;
    for (std::int32_t uur = 0; uur < ProfielUren; ++uur) {
        bool failed = false;
        const double x = StrToRealChecked(teksten[static_cast<std::size_t>(uur)], failed);
        if (failed || !std::isfinite(x)) {
            return uur;
        }
        gelezen[static_cast<std::size_t>(uur)] = Afgerond(x);
    }
    profiel = gelezen;
    return std::nullopt;
}

std::string OngeldigUurMelding(std::int32_t uur)
{
    return vertaal("TCyclischForm", "Ongeldige waarde bij uur") + " " + std::to_string(uur) + ".";
}

// Hour 30 takes the text of hour 30 % 24 = 6. Day 1 itself is never written, so the source stays
// intact.
void DupliceerDag1(ProfielTeksten &teksten)
{
    for (std::size_t uur = 24; uur < teksten.size(); ++uur) {
        teksten[uur] = teksten[uur % 24];
    }
}

void VerwijderDag2Tot7(ProfielTeksten &teksten)
{
    std::fill(teksten.begin() + 24, teksten.end(), std::string("0"));
}

void Zet100(ProfielTeksten &teksten, std::int32_t van, std::int32_t tot)
{
    // Both ends are included and clipped to the profile: -3 to 2 sets hours 0, 1 and 2. If van
    // lies beyond tot, nothing changes.
    for (std::int32_t uur = std::max(van, 0); uur <= std::min(tot, ProfielUren - 1); ++uur) {
        teksten[static_cast<std::size_t>(uur)] = "100";
    }
}

bool BewaarWeekcyclus(const ProfielTeksten &teksten, TWeekarray &weekcyclus)
{
    bool changed = false;
    for (std::int32_t uur = 0; uur < ProfielUren; ++uur) {
        const double x = StrToRealOrZero(teksten[static_cast<std::size_t>(uur)]);
        // The comparison is exact, and the result tells whether at least one hour was changed.
        if (weekcyclus[uur] != x) {
            weekcyclus[uur] = x;
            changed = true;
        }
    }
    return changed;
}

void HerstelWeekcyclus(const TWeekarray &weekcyclus, ProfielTeksten &teksten)
{
    for (std::int32_t uur = 0; uur < ProfielUren; ++uur) {
        teksten[static_cast<std::size_t>(uur)] = Geheel(weekcyclus[uur]);
    }
}

bool IsDagcyclusProfieltype(const TPatroonType &type)
{
    return (type.Soort >= 24 && type.Soort <= 168) || type.Soort == -24 || type.Soort == -72 ||
           type.Soort == -168;
}

void NeemProfieltype(const TPatroonType &type, ProfielTeksten &teksten)
{
    // The sign of Soort does not affect the length: -24 fills 24 hours and the rest become "0".
    // Hour 0 reads f[1], and a factor of 0.85 becomes "85".
    const std::int32_t c = std::min<std::int32_t>(std::abs(type.Soort), ProfielUren);
    for (std::int32_t uur = 0; uur < ProfielUren; ++uur) {
        teksten[static_cast<std::size_t>(uur)] = uur < c ? Geheel(type.f[uur + 1] * 100.0) : "0";
    }
}

void ImporteerProfiel(std::string_view tekst, ProfielTeksten &teksten)
{
    const std::vector<std::string_view> regels = SplitTextLines(tekst);
    for (std::size_t j = 0; j < regels.size() && j < teksten.size(); ++j) {
        double x = 0.0;
        // Line j belongs to hour j. An unreadable line keeps the text already there, and surplus
        // lines are ignored.
        if (TryStrToReal(regels[j], x) && std::isfinite(x)) {
            teksten[j] = Geheel(x);
        }
    }
}

std::string ExporteerProfiel(const ProfielTeksten &teksten)
{
    std::string tekst;
    for (const std::string &regel : teksten) {
        tekst += regel;
        tekst += '\n';
    }
    return tekst;
}

std::string DagcyclusBestandsnaam(const std::string &folder, std::string_view circuitNaam,
                                  const std::string &titel, const std::tm &moment)
{
    std::string naam = folder;
    // Without a circuit name its " - " is left out too.
    if (!circuitNaam.empty()) {
        naam += ExportNaamDeel(std::string(circuitNaam)) + " - ";
    }
    return naam + titel + " - " + ExportTimeStamp(moment) + ".xlsx";
}

} // namespace kelvo
