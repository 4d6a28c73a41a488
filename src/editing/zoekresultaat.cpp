#include "editing/zoekresultaat.h"

#include "base/vertaal.h"

namespace kelvo {

ZoekMelding ZoekResultaatMelding(const ZoekResultaat &r)
{
    constexpr std::string_view ctx = "Zoeken";
    if (r.NObjecten == 0)
        return {true, vertaal(ctx, "Niets gevonden.")};
    std::string tekst = std::to_string(r.NObjecten) + " " +
                        vertaal(ctx, r.NObjecten == 1 ? "Object" : "Objecten") + " " +
                        vertaal(ctx, "geselecteerd op") + " " + std::to_string(r.NSheets) + " " +
                        vertaal(ctx, r.NSheets == 1 ? "blad" : "bladen");
    if (!r.OpDezeSheet)
        tekst += ", " + vertaal(ctx, "maar niet op dit") + " " + vertaal(ctx, "blad");
    tekst += ".";
    return {false, tekst};
}

} // namespace kelvo
