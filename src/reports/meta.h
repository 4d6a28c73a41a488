#pragma once

// The attribute catalogue: every attribute a report can show for an object kind, with its call
// number (the number report definitions store), display name, value kind, column width, unit
// and the kind of calculation it needs. Circuits and texts have a catalogue. The catalogue is a
// two-level tree of nodes (entries and groups of entries) built when used, with the names in the
// language of that moment.

#include "model/data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

// Value kinds of an entry.
inline constexpr char SoortInteger = 'I';
inline constexpr char SoortTekst = 'C';
inline constexpr char SoortBijzonderheden = 'M'; // one text column per particulars key
inline constexpr char SoortReal = 'D';
inline constexpr char SoortBoolean = 'B';
inline constexpr char SoortFixed = 'F';
inline constexpr char SoortGroep = 'H'; // the heading of a group; never a column

// Call number of the columns the generator makes for particulars keys.
inline constexpr std::int32_t RoepnummerBijzonderheidKey = 99;
// Call number of the maximum current the calculation found (the first entry of the group
// "Maximale stroom").
inline constexpr std::int32_t RoepnummerImax = 300;

struct TAttribuutBeschrijving {
    std::int32_t Roepnummer = 0; // 0 for a group
    std::string Naam;            // column title
    char Soort = SoortTekst;
    std::int32_t Lengte = 0; // column width in characters in the text report
    std::int32_t Decimalen = 0;
    std::string Eenheid; // empty when none
    TBerekening Berekening = bGeen;
};

// One node of a catalogue tree: an entry, owned, and for a group its children.
struct TAttribuutNode {
    std::unique_ptr<TAttribuutBeschrijving> Data;
    std::string Caption; // the name, with " [unit]" when there is a unit
    TAttribuutNode *Parent = nullptr;
    std::vector<std::unique_ptr<TAttribuutNode>> Children;
};

// The root nodes of a catalogue tree.
struct TAttribuutNodes {
    std::vector<std::unique_ptr<TAttribuutNode>> Roots;
};

std::unique_ptr<TAttribuutBeschrijving>
CreateAttribuutBeschrijving(std::int32_t Roepnummer, const std::string &Naam, char Soort,
                            std::int32_t Lengte, std::int32_t Decimalen, const std::string &Eenheid,
                            TBerekening Berekening);

// The caption of a node for the entry: its name, or its name, " [", its unit and "]".
std::string AttribuutCaption(const TAttribuutBeschrijving &entry);

// Adds a node for a new entry: the last child of Parent when AsChild, else the last sibling of
// Parent (a new last root when Parent is null). Returns the new node.
TAttribuutNode *AddAttribuutNode(TAttribuutNodes &Nodes, TAttribuutNode *Parent, bool AsChild,
                                 std::int32_t Roepnummer, const std::string &Naam, char Soort,
                                 std::int32_t Lengte, std::int32_t Decimalen,
                                 const std::string &Eenheid, TBerekening Berekening);

// Frees every node and its entry.
void ClearAttribuutNodes(TAttribuutNodes &Nodes);

// The first node, each root followed by its children, whose entry has the number; null when
// none.
const TAttribuutNode *FindAttribuutNode(const TAttribuutNodes &Nodes, std::int32_t Roepnummer);

// Empties the tree and fills it with the circuit catalogue or the text catalogue. Names are
// translated now (except "X"); units never.
void FillCircuitAttributes(TAttribuutNodes &Nodes);
void FillTekstAttributes(TAttribuutNodes &Nodes);

} // namespace kelvo
