#pragma once

// What the result bar chart shows, without widgets: one bar per branch taking part, its value
// (load degree or current), colour and kept value, the titles, the value picture of the value
// axis as its range asks, the domain steps, and keeping the results of a kind.

#include "model/data.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kelvo {

// The views of the temperature chart: the load degree in percent, the current.
inline constexpr std::int32_t WeergaveBelastinggraad = 0;
inline constexpr std::int32_t WeergaveStroom = 1;

// One bar of the chart.
struct GrafiekBalk {
    TTak *Tak = nullptr;
    std::string Naam;
    double Waarde = 0.0;
    // Beyond this the bar is red (100 % for the load degree).
    double Limiet = std::numeric_limits<double>::infinity();
    TColor Kleur = 0;
    bool HeeftOnthouden = false; // a kept value to show beside it
    double Onthouden = 0.0;
};

struct GrafiekInhoud {
    std::string Titel; // "Takbelastingpiek", "Takstroompiek" or empty
    // The value axis's quantity and unit: the view's text for temperatures, "Maximale stroom
    // (A)" for maximum currents.
    std::string AsTitel;
    std::string Format;              // the value picture before it is adapted to the range
    std::vector<GrafiekBalk> Balken; // in the order of the rows; GrafiekInt is the row
    // Without bars, what to select to get them (translated); empty when there are bars.
    std::string Reden;
};

// The texts of the "Weergave" list: for temperatures "belastinggraad (%)" and "I (A)"; none for
// other kinds.
std::vector<std::string> GrafiekWeergaven(TBerekening aBerekening);

// The load degree of a circuit: its current as a share of its permissible current, in percent;
// false when the circuit has no results or the permissible current is not a positive number.
bool Belastinggraad(const TCircuit &aCircuit, double Toelaatbaar, double &Waarde);

// The chart's bars: the branches of the sheet in the chosen order (Part of the sorted branch
// list) that are selected, visible on the sheet and hold results of the kind, in their result
// colour (with ResultaatKleuren; a result colour of 0 is none) or their colour on the sheet.
// Every branch gets GrafiekInt -1, a branch with a bar the index of its row. With onthouden the
// bars carry the values kept of the kind.
GrafiekInhoud VulGrafiek(TNetwerk &aNetwerk, const TSheet *aSheet, TBerekening aBerekening,
                         bool ResultaatKleuren, std::int32_t Weergave, std::int32_t Sortering,
                         bool Onthouden);

// The branch whose GrafiekInt is the row; null when none.
TTak *GrafiekTak(const TNetwerk &aNetwerk, std::int32_t row);

// The value picture adapted to the axis range r: "###" and "####" become "##0" and "###0" with
// ".#" for r < 20, a "#" more for r < 2 and for r < 0.2; a picture ending in ".#" gets a "#" for
// each of r < 2, r < 0.2, r < 0.02; one ending in ".##" for r < 0.2 and r < 0.02; one ending
// in ".###" for r < 0.02.
std::string AdaptValueFormat(std::string format, double range);

// A domain button (-2, -1, +1, +2) on a value axis from min to max: the unit follows the range
// (1000 above 20000 down to 0.0001 above 0.002); a negative step lowers the minimum, a positive
// one raises the maximum, by the steps times the unit, rounded to a multiple of the unit. False
// (nothing changed) for a smaller range.
bool DomainStep(double &min, double &max, std::int32_t step);

// Keeps the results of the kind: the kind leaves the kept flags of every branch and of the
// location, temperature results mark each branch that holds them, the location is marked; every
// circuit with results of the kind keeps its load degree and current in memory.
void OnthoudResultaten(TNetwerk &aNetwerk, TBerekening aBerekening);

} // namespace kelvo
