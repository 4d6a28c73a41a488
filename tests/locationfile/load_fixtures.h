#pragma once

// Record lines of the current file version for the reading tests, written by hand.

#include <string>

namespace kelvo::loadtest {

// A buried environment without duct bank.
inline const std::string EnvironmentSection =
    "[ENVIRONMENT]\r\n"
    "#1 lBurriedNoDrying 25 15 30 40 1 2,5 1 1000 50 0 5E-7 0 tfSandFilled 2,5 1 0 0 0 0 1 \r\n"
    "[]\r\n";

// The cable type record of a single-core 240 mm2 copper XLPE cable (outer diameter 36 mm, sheath 31 mm).
inline const std::string CableTypeRecord =
    "#3 10000 1 ccRound ctStranded cmCu imXLPEUnfilled scrCuTape samCopper scSeparate imNone "
    "samNone acNone atNone alNone pcPE odNone pmNone 240 18,4 0 0 0 0 0 0 5,5 0 25 31 0 0 0 0 "
    "0,8 0 0 0 0 0 0 0 0 0 0 36 0 0 \r\n";

// The "#1" record of a cable circuit in trefoil at x, depth 1000, with the given type name and
// the given keyword of its cable configuration.
inline std::string CircuitRecord(int nr, const std::string &naam, int x = 0,
                                 const std::string &typeNaam = "Test 1x240",
                                 const std::string &cableConfig = "cSingleTrefoil")
{
    return "#1 " + std::to_string(nr) + " '" + naam + "' " + std::to_string(x) + " 1000 '" +
           typeNaam + "' 90 " + cableConfig +
           " caNone bSinglePoint psRight 0 1000 1000 1000 1 0 1 0 0 0 dmNone 0 0 250 0 0 1 0 0 "
           "\r\n";
}

// A presentation record of a circuit on the sheet.
inline std::string TakPresentatieRecord(int sheet, int dikte = 1)
{
    return "#9 " + std::to_string(sheet) + " $00000000 1 " + std::to_string(dikte) +
           " 0  $00000000 10 'Arial' 0 0 0 20 -20  -20 20  20 20  # \r\n";
}

// A complete circuit block: "#1", "#3" and a presentation on the sheet.
inline std::string CircuitBlock(int nr, const std::string &naam, int sheet = 1, int x = 0)
{
    return CircuitRecord(nr, naam, x) + CableTypeRecord + TakPresentatieRecord(sheet);
}

inline const std::string SheetSection = "[SHEET]\r\n#1 1 'Blad 1' $00FFFFFF 20 20 \r\n[]\r\n";

} // namespace kelvo::loadtest
