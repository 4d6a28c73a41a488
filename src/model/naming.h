#pragma once

// Names of object kinds: the section headers of the location file, the Dutch nouns of every
// kind (translated at the moment of the call) and the descriptions of one object as messages
// and lists show them.

#include <cstdint>
#include <string>

namespace kelvo {

struct TGedrag;
struct TGroei;
struct TLegenda;
struct TOmgeving;
struct TPatroon;
struct TSelectie;
struct TSheet;
struct TTak;
struct TTekst;
struct TBuisbank;
struct TZelmarObject;

// ---------------------------------------------------------------------------------------------
// Section headers of the location file (never translated)

// Branch kind 1 "[LINE]", 2 "[CIRCUIT]"; any other kind the empty text.
std::string GetTakSectionHeader(std::uint8_t takSoort);
std::string GetTekstSectionHeader();
std::string GetBuisbankSectionHeader();
std::string GetOmgevingSectionHeader();
std::string GetLegendaSectionHeader();
std::string GetGedragSectionHeader();
std::string GetGroeiSectionHeader();
std::string GetPatroonSectionHeader();
std::string GetSelectieSectionHeader();
std::string GetSheetSectionHeader();

// ---------------------------------------------------------------------------------------------
// Nouns (translated)

// Branch kind 1 "verbinding", 2 "circuit"; any other kind the empty text.
std::string GetTakSoortNoun(std::uint8_t takSoort);
std::string GetTakSoortNounPlural(std::uint8_t takSoort);
// The singular noun of a branch by its branch kind; null gives the empty text.
std::string GetTakNoun(const TTak *tak);
std::string GetGedragNoun();
std::string GetGedragNounPlural();
std::string GetGroeiNoun();
std::string GetGroeiNounPlural();
std::string GetPatroonNoun();
std::string GetPatroonNounPlural();
std::string GetTekstNoun();
std::string GetTekstNounPlural();
std::string GetBuisbankNoun();
std::string GetBuisbankNounPlural();
std::string GetOmgevingNoun();
std::string GetLegendaNoun();
std::string GetLegendaNounPlural();
std::string GetSelectieNoun();
std::string GetSelectieNounPlural();
std::string GetSheetNoun();
std::string GetSheetNounPlural();

// The noun of a placeable object's kind (a branch by its branch kind); empty for anything else.
std::string GetObjectNoun(const TZelmarObject *object);

// ---------------------------------------------------------------------------------------------
// Descriptions

// "Belastingsgedrag <name> [<nr>]" and likewise for growths, profiles and sheets.
std::string DescribeGedrag(const TGedrag &gedrag);
std::string DescribeGroei(const TGroei &groei);
std::string DescribePatroon(const TPatroon &patroon);
std::string DescribeSheet(const TSheet &sheet);
// "Selectie <name>"; null gives the capitalised noun alone.
std::string DescribeSelectie(const TSelectie *selectie);
// The environment noun, capitalised; the environment itself is not looked at.
std::string DescribeOmgeving(const TOmgeving *omgeving = nullptr);
// "<noun> <name> [<nr>]:  - "; null gives " ?".
std::string DescribeTak(const TTak *tak);
// "tekst <first line> [<nr>]"; null gives "tekst ?".
std::string DescribeTekst(const TTekst *tekst);
// "Buisbank <name> [<nr>]"; null gives "Buisbank ?".
std::string DescribeBuisbank(const TBuisbank *buisbank);
// "legenda [<nr>]"; null gives "legenda ?".
std::string DescribeLegenda(const TLegenda *legenda);

// Styles 1 and 2 the name, 3 and 5 noun and name, 4 and 6 the same with a capital first letter,
// 7 the full description, 8 the same with a capital first letter; any other style the empty
// text. A text's name is the first line of its text; a legend has no name.
std::string DescribeObject(const TZelmarObject *object, std::int32_t style);

// Flag bits of DescribeObjectFlags.
inline constexpr std::uint8_t dfNoun = 1;
inline constexpr std::uint8_t dfNaam = 2;
inline constexpr std::uint8_t dfID = 4;
inline constexpr std::uint8_t dfNr = 8;

// The parts chosen by the flag bits, joined by blanks: the noun, the name (a text and a duct
// bank always show theirs), "(<ID>)" of a branch with an ID particular, "[<nr>]". Null gives
// the noun followed by " ?". With capitalise the first letter is raised.
std::string DescribeObjectFlags(const TZelmarObject *object, std::uint8_t flags, bool capitalise);

// The object as a message names it: its noun, name and number, capitalised ("Circuit Noord [3]").
std::string DescribeObjectInMessage(const TZelmarObject *object);

} // namespace kelvo
