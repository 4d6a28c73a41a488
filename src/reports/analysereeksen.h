#pragma once

// What the analysis dialogs of one circuit show, without widgets: the daily cycle's bars and
// lines and its workbook, the emergency current and step-load series with the values the
// step-load dialog copies, and the three sensitivity curves of the permissible current (laying
// depth, thermal resistivity of the ground, T4). Results that are not sound give empty series.
//
// Each recomputation runs in one MessageRun: a calculation error is shown once per
// recomputation, however many points fail.

#include "model/data.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"
#include "reports/exporteren.h"
#include "workbook/editable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

struct ReeksPunt {
    double X = 0.0;
    double Y = 0.0;
};
using Reeks = std::vector<ReeksPunt>;

// ---------------------------------------------------------------------------------------------
// Daily cycle

struct DagcyclusWeergave {
    bool Sound = false; // false: labels and chart stay empty
    double Mminimum = 0.0;
    double Factor = 0.0;
    double XMax = 167.0; // 24 x nDays - 1
    // A negative margin (Factor < 1) is drawn red above the permissible current, a positive one
    // green above the profile.
    bool NegatieveMarge = false;
    Reeks Profiel; // the lower bars
    Reeks Marge;   // the bars stacked on them
    Reeks MaxGeleider, Geleider, VirtueleGeleider, Extern;
};
DagcyclusWeergave DagcyclusReeksen(const RResultaten &r, bool gaaf);

// Whether the surface temperature is the duct's (or the steel pipe's of a pipe-type cable).
bool DagcyclusBuistemperatuur(const TCircuit &circuit);
// The legend texts (Dutch, to be translated).
const char *DagcyclusMargeTitel(bool negatief);
const char *DagcyclusExternTitel(const TCircuit &circuit);

// The workbook "Dagcyclus": headers in rows 1 and 2, one row per hour from row 3.
void VulDagcyclusWerkboek(EditableWorkbook &xls, const RResultaten &r, const TCircuit &circuit);
// Builds and saves it in the export folder under DagcyclusBestandsnaam; FileName empty (with the
// reason) when it was not saved.
void ExporteerDagcyclus(const RResultaten &r, const TCircuit &circuit, std::string &FileName,
                        std::string &Reason, const ExportClock &Clock = LocalNow);

// ---------------------------------------------------------------------------------------------
// Emergency current and step load

inline constexpr std::int32_t NoodstroomMaxUren = 168;
inline constexpr std::int32_t StapMaxUren = 720;

struct NoodstroomWeergave {
    bool Sound = false;
    std::int32_t Uren = 0;
    Reeks Stroom; // hours 1 .. Uren
    double Laatste = 0.0;
    // Where other cable circuits take part (they step with it, or keep their currents as it
    // heats them): per hour 1 .. Uren the circuit whose limit bounds the current.
    bool Groep = false;
    std::vector<std::string> Bepalend;
};
// Tijd is cut back to 168 hours.
NoodstroomWeergave BerekenNoodstroomReeks(SolverContext &solver, DynamischContext &context,
                                          TOmgeving &omgeving, TCircuit &circuit,
                                          std::int32_t Ibefore, std::int32_t Tijd);
// The circuits that bound the current and over which hours ("Bepaald door Klein (1 - 5 uur),
// Groot (6 - 24 uur)"); empty for a circuit alone or a series that is not sound.
std::string BepalendTekst(const NoodstroomWeergave &w);

// Another circuit above its limit in a step load: its name, its limit (degC) and the hours.
struct GrensOverschrijding {
    std::string Naam;
    double Grens = 0.0;
    std::int32_t Van = 0;
    std::int32_t Tot = 0;
};

struct StapWeergave {
    bool Sound = false;
    std::int32_t Uren = 0;
    // Hours 0 .. Uren; when not sound only the hours before the conductor ran away, or none
    // when the step was refused.
    Reeks Geleider, Mantel, Max;
    std::vector<GrensOverschrijding> Overschrijdingen;
};
// One line per other circuit above its limit ("Klein boven zijn grens van 90,0 °C vanaf uur
// 2"); empty where none is.
std::string OverschrijdingenTekst(const StapWeergave &w);
// Tijd is cut back to 720 hours.
StapWeergave BerekenStapReeks(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                              TCircuit &circuit, std::int32_t Iafter, std::int32_t Ibefore,
                              std::int32_t Tijd);
// One line per hour: the hour, then the three temperatures with 1 decimal, tab-separated.
std::string StapWaardenTekst(const StapWeergave &w);

// ---------------------------------------------------------------------------------------------
// Sensitivity

struct GevoeligheidsReeksen {
    Reeks Diepte;         // depth (m) -> permissible current (A)
    Reeks Grondweerstand; // resistivity (K.m/W)
    Reeks T4;             // the circuit's T4 (K.m/W)
    bool Gestopt = false; // stopped by the caller; the points so far are kept
};

// Called after every point with the points done and the points in all; false stops.
using GevoeligheidsVoortgang = std::function<bool(std::int32_t gedaan, std::int32_t totaal)>;

// The depth points in decimetres: 10 x minimum raised to 3 at least, to 10 x maximum lowered to
// 500 at most (none when the range is empty).
std::int32_t GevoeligheidDiepteVan(std::int32_t minimumDiepte);
std::int32_t GevoeligheidDiepteTot(std::int32_t maximumDiepte);

// The three curves of the circuit's permissible current. The circuit's depths and cable
// positions and the environment's resistivity are put back afterwards (also when stopped).
GevoeligheidsReeksen BerekenGevoeligheid(SolverContext &solver, TOmgeving &omgeving,
                                         TCircuit &circuit, std::int32_t minimumDiepte,
                                         std::int32_t maximumDiepte,
                                         const GevoeligheidsVoortgang &voortgang = {});

// The bottom axis title (Dutch, to be translated) for the curves shown.
const char *GevoeligheidAsTitel(bool diepte, bool grondweerstand, bool t4);

} // namespace kelvo
