/*
 * Turns the counts of a search into one translated sentence for the user, or into a warning when
 * nothing was found.
 */
#include "editing/zoekresultaat.h"

#include "base/vertaal.h"

namespace kelvo {

ZoekMelding ZoekResultaatMelding(const ZoekResultaat &r)
{
    if (r.NObjecten == 0) {
        return {true, vertaal("Zoeken", "Niets gevonden.")};
    }
    const std::string object =
        r.NObjecten == 1 ? vertaal("Zoeken", "Object") : vertaal("Zoeken", "Objecten");
    const std::string blad = vertaal("Zoeken", "blad");
    // Objects and sheets take their plural separately, as in "3 Objecten geselecteerd op 1 blad.";
    // the closing remark about this sheet keeps the singular.
    const std::string bladen = r.NSheets == 1 ? blad : vertaal("Zoeken", "bladen");
    std::string tekst = std::to_string(r.NObjecten) + " " + object + " " +
                        vertaal("Zoeken", "geselecteerd op") + " " + std::to_string(r.NSheets) +
                        " " + bladen;
    if (!r.OpDezeSheet) {
        tekst += ", " + vertaal("Zoeken", "maar niet op dit") + " " + blad;
    }
    tekst += ".";
    return {false, tekst};
}

} // namespace kelvo
