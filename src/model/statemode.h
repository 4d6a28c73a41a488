#pragma once

// State modes: a small number naming which objects an operation visits.
//   0 every object
//   1, 2 not deleted
//   3 a presentation on the sheet, whatever its flags
//   4 a presentation on any sheet
//   5 present on any sheet
//   6 present on the sheet
//   7 visible on any sheet
//   8 visible on the sheet
//   any other mode: no object
// Modes 3, 6 and 8 compare the sheet of each presentation with the given sheet, so with a null
// sheet they take presentations without a sheet.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kelvo {

struct ModelObject;
struct TBuisbank;
struct TLegenda;
struct TNetwerk;
struct TSheet;
struct TTak;
struct TTekst;
struct TZelmarObject;

inline constexpr std::uint8_t smAlles = 0;
inline constexpr std::uint8_t smNietVerwijderd = 1;
inline constexpr std::uint8_t smNietVerwijderd2 = 2;
inline constexpr std::uint8_t smOpBlad = 3;
inline constexpr std::uint8_t smOpEenBlad = 4;
inline constexpr std::uint8_t smAanwezig = 5;
inline constexpr std::uint8_t smAanwezigOpBlad = 6;
inline constexpr std::uint8_t smZichtbaar = 7;
inline constexpr std::uint8_t smZichtbaarOpBlad = 8;

// A set of branch kinds (1 connecting line, 2 circuit): bit n set = branch kind n present.
struct TTakSoortSet {
    std::uint8_t bits = 0;

    constexpr TTakSoortSet() = default;
    constexpr TTakSoortSet(std::initializer_list<std::uint8_t> kinds)
    {
        for (std::uint8_t k : kinds) {
            if (k < 8) {
                bits = static_cast<std::uint8_t>(bits | (1u << k));
            }
        }
    }

    constexpr bool contains(std::uint8_t kind) const
    {
        return kind < 8 && ((bits >> kind) & 1u) != 0;
    }
    constexpr bool empty() const { return bits == 0; }
    friend constexpr bool operator==(TTakSoortSet, TTakSoortSet) = default;
};

bool IsTakInMode(const TTak &tak, const TSheet *sheet, std::uint8_t mode);
bool IsTekstInMode(const TTekst &tekst, const TSheet *sheet, std::uint8_t mode);
bool IsBuisbankInMode(const TBuisbank &buisbank, const TSheet *sheet, std::uint8_t mode);
bool IsLegendaInMode(const TLegenda &legenda, const TSheet *sheet, std::uint8_t mode);

// The same with a null sheet.
bool IsTakInModeNoSheet(const TTak &tak, std::uint8_t mode);
bool IsTekstInModeNoSheet(const TTekst &tekst, std::uint8_t mode);
bool IsBuisbankInModeNoSheet(const TBuisbank &buisbank, std::uint8_t mode);
bool IsLegendaInModeNoSheet(const TLegenda &legenda, std::uint8_t mode);

// By object kind; false for null and for anything that is not a placeable object.
bool IsObjectInModeNoSheet(const ModelObject *object, std::uint8_t mode);

// Appends to the target, in this order: the branches whose kind is in the set, then (when
// asked) the texts, the duct banks and the legends of the location, each list in its order,
// every object that meets the mode for the sheet and, with onlySelected, is selected. The
// target is neither cleared nor checked for duplicates; the objects stay owned by the location.
void CollectNetwerkObjects(const TNetwerk &netwerk, const TSheet *sheet, std::uint8_t mode,
                           bool onlySelected, TTakSoortSet takSoorten, bool teksten,
                           bool buisbanken, bool legendas, std::vector<TZelmarObject *> &target);

} // namespace kelvo
