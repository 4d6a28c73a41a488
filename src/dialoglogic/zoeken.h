#pragma once

// Finding text in a location: the search pattern and how one text is matched against it (case,
// whole words, exact, asterisk and question mark), the reading of a particulars line, the search
// that selects the objects of a location, its count message and the enabling of the search
// options. The particulars dialog uses the same matching, with the question mark as an ordinary
// character.

#include "editing/zoekresultaat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TNetwerk;
struct TSheet;

// Only a to z become A to Z; every other character, accented letters included, stays.
std::string HoofdlettersAZ(std::string_view text);

// The characters that end a word: blank ! # ( ) * , . / : ; ?
bool IsWoordScheider(char c);
// True when the text holds a word separator.
bool HeeftWoordScheider(std::string_view text);

struct ZoekOpties {
    bool hoofdletters = false; // compare with regard to case
    bool heelWoord = false;    // one of the words of the text equals the pattern
    bool identiek = false;     // the whole text equals the pattern
    bool jokertekens = false;  // "*" cuts the pattern into parts
    // With jokertekens: "?" stands for exactly one character. The particulars dialog turns
    // this off.
    bool vraagteken = true;
};

// A search text prepared for matching many texts.
class ZoekPatroon {
public:
    ZoekPatroon(std::string_view tekst, const ZoekOpties &opties);

    bool Past(std::string_view tekst) const;
    // The pattern split at its asterisks (one part without wildcards); any number of parts.
    const std::vector<std::string> &Delen() const { return delen_; }

private:
    bool VindDeel(std::string_view deel, std::string_view tekst, std::size_t &einde) const;

    std::string patroon_;
    std::vector<std::string> delen_;
    ZoekOpties opties_;
};

// A particulars line read for matching: split at its first "=" into name and value, both
// trimmed (no "=": empty name, the whole trimmed line as value), and one leading marker "//",
// "/", "!!" or "!" dropped from the name, which is trimmed again.
struct BijzonderheidDelen {
    std::string naam;
    std::string waarde;
    bool heeftIs = false; // the line holds "="
};
BijzonderheidDelen LeesBijzonderheidRegel(std::string_view regel);

// The line matches when its name or its value matches.
bool BijzonderheidPast(const ZoekPatroon &patroon, std::string_view regel);

// What the search looks in, besides the options.
struct ZoekInstellingen {
    std::string tekst;
    ZoekOpties opties;
    bool naamEnID = true;
    bool teksten = false;
    bool type = false;
    bool bijzonderheden = false;
};

// Clears the selection of the scope (0 the sheet, 1 every sheet) and selects every object in the
// scope that matches: branches by name, ID, cable type (circuits only) or particulars; texts and
// legend cells by their lines; duct banks by name, ID or particulars.
ZoekResultaat ZoekEnSelecteer(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                              const ZoekInstellingen &instellingen);

// Which options may be used while the text and the two deciding boxes are as given; a disabled
// box is also unchecked.
struct ZoekOptieStaat {
    bool identiekAan = true;
    bool identiek = false;
    bool heelWoordAan = true;
    bool heelWoord = false;
    bool okAan = true;
};
ZoekOptieStaat ZoekOptiesBijwerken(std::string_view tekst, bool jokertekens, bool identiek,
                                   bool heelWoord, bool okVraagtTekst);

} // namespace kelvo
