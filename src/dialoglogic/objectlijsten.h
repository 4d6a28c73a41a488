#pragma once

// The lists of the selection windows without widgets: rows of objects in columns, sorted on a
// header click as the generic chooser sorts; what the object selection ("Selecteren" /
// "Deselecteren"), the notes ("Notitie selecteren") and the cable type ("Type selecteren")
// windows list, and what their OK selects or deselects.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct ModelObject;
struct TNetwerk;
struct TSelectie;
struct TSheet;
struct TTak;
struct TTekst;
struct TZelmarObject;

// One row of a list: its column texts and its object (owned by the location).
struct ObjectRij {
    std::vector<std::string> kolommen;
    ModelObject *object = nullptr;
    // A text the row carries without showing it (the whole particulars line).
    std::string regel;
    // Chosen by the user; kept while the rows are sorted.
    bool gekozen = false;
};

// Sorts the rows by the order (0 none, 2k + 1 ascending and 2k + 2 descending on column k),
// texts by UTF-16 code unit as the generic chooser does; equal rows keep their order.
void SorteerRijen(std::vector<ObjectRij> &rijen, std::int32_t sorting);

// The objects of the chosen rows, in row order.
template <typename T> std::vector<T *> GekozenObjecten(const std::vector<ObjectRij> &rijen)
{
    std::vector<T *> gekozen;
    for (const ObjectRij &rij : rijen)
        if (rij.gekozen)
            if (auto *object = dynamic_cast<T *>(rij.object))
                gekozen.push_back(object);
    return gekozen;
}

// The sheets on which the object is present, as "2: Blad 1, Blad 3": their number, then their
// names in the order of the object's presentations; empty when it is present on none.
std::string BladTekst(const TZelmarObject &object);

// ---- object selection ----

struct ObjectSelectieLijsten {
    std::vector<ObjectRij> takken;    // "Naam", "Soort", "Blad"
    std::vector<ObjectRij> teksten;   // "Tekst" (the first line), "Blad"
    std::vector<ObjectRij> selecties; // "Naam"
};

// The branches and texts visible in the scope (0 the sheet, 1 every sheet), when deselecting
// only the selected ones; the selections not deleted, whatever the scope and the direction.
ObjectSelectieLijsten ObjectSelectieVullen(const TNetwerk &netwerk, const TSheet *sheet,
                                           bool selecteren, std::int32_t scope);

// Selecting first clears the selection of the scope, so the chosen objects replace it; then the
// chosen branches and texts, and the members of the chosen selections that are visible in the
// scope, are selected (or deselected).
void ObjectSelectieToepassen(TNetwerk &netwerk, const TSheet *sheet, bool selecteren,
                             std::int32_t scope, std::span<TTak *const> takken,
                             std::span<TTekst *const> teksten,
                             std::span<TSelectie *const> selecties);

// ---- notes ----

// One row per branch visible in the scope with a note: the note on one line (every line break
// one blank), the kind noun, the name.
std::vector<ObjectRij> NotitieRijen(const TNetwerk &netwerk, const TSheet *sheet,
                                    std::int32_t scope);

// Clears the selection of the scope and selects the branches.
void SelecteerTakken(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                     std::span<TTak *const> takken);

// ---- cable types ----

struct TypeNaam {
    std::string naam;    // as the first branch met writes it
    bool bekend = false; // the cable type library holds a type of that name
};

// The cable type names of the branches (connecting lines and circuits) visible in the scope,
// names equal but for case once (the form met first), alphabetical without regard to case.
// bekend tells whether the library holds a type of a name.
std::vector<TypeNaam> TypeNamen(const TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                                const std::function<bool(std::string_view)> &bekend);

// The name as the list shows it: an unknown one followed by ten blanks and "(onbekend)".
std::string TypeNaamTekst(const TypeNaam &type);

// Clears the selection of the scope and selects the branches in the scope whose cable type has
// one of the names exactly (same case).
void SelecteerTypen(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                    const std::vector<std::string> &namen);

// Sorts texts alphabetically without regard to case, as the windows' sorted lists show them.
void SorteerZonderHoofdletters(std::vector<std::string> &teksten);

} // namespace kelvo
