#pragma once

// What the location properties dialog ("Eigenschappen") decides without widgets: the rows of
// its history grid and the history lines they give back, and the particulars keys it offers as
// invisible ones.

#include "model/data.h"

#include <string>
#include <vector>

namespace kelvo {

// One row of the history grid.
struct HistorieRegel {
    std::string Wanneer;
    std::string Wie;
    std::string Wat;
    bool operator==(const HistorieRegel &) const = default;
};

// One row per history line, split at tab characters: the first three fields; any further
// field is not shown.
std::vector<HistorieRegel> HistorieRegels(const TStringList &historie);

// The history lines of the grid rows, top to bottom: a row whose "Wie" and "Wat" are both blank
// is passed over, any other becomes "Wanneer", tab, "Wie", tab, "Wat" as typed. A tab or line
// break inside a cell becomes a blank, so that a line keeps its three fields.
TStringList HistorieUitRegels(const std::vector<HistorieRegel> &regels);

// The particulars keys of the branches and duct banks of the location that are not deleted,
// each once (compared without regard to case), sorted without regard to case.
TStringList BeschikbareKenmerken(const TNetwerk &netwerk);

} // namespace kelvo
