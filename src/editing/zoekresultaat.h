#pragma once

// What a search found and the message that reports it.

#include <cstdint>
#include <string>

namespace kelvo {

struct ZoekResultaat {
    std::int32_t NObjecten = 0; // objects found and selected
    std::int32_t NSheets = 0;   // distinct sheets on which a found object is visible
    bool OpDezeSheet = false;   // some found object is visible on the active sheet
};

struct ZoekMelding {
    bool waarschuwing = false; // nothing found
    std::string tekst;
};

// "Niets gevonden." or "3 Objecten geselecteerd op 2 bladen, maar niet op dit blad.", translated.
ZoekMelding ZoekResultaatMelding(const ZoekResultaat &resultaat);

} // namespace kelvo
