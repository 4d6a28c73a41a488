#pragma once

// What the selection dialog ("Selectie") decides without widgets: the list of objects that the
// selection will hold for each choice, and what OK writes into the selection. The dialog works
// on the live selection; the two selections of the selected objects belong to the caller.

#include "model/data.h"

#include <string>
#include <vector>

namespace kelvo {

// The four choices of the dialog, in the order of its radio buttons.
enum class SelectieWijziging {
    NietWijzigen, // keep the contents
    Toevoegen,    // add the selected objects
    Vervangen,    // replace the contents by the selected objects
    Verwijderen,  // remove the selected objects
};

// The contents for the choice: the selection's own objects that are not deleted, in their order,
// combined with the selected objects (those of every sheet or of the active sheet, as the caller
// picks) in their order. Adding lists an object the selection holds already once, at its place.
std::vector<TZelmarObject *> SelectieObjecten(const TSelectie &selectie,
                                              const TSelectie &geselecteerd,
                                              SelectieWijziging wijziging);

// OK: the name as typed, and the object list in the order shown when the choice changes the
// contents or the order was dragged; with "Niet wijzigen" and no drag the list stays exactly as
// it was, deleted objects included. An empty name writes nothing and answers the refusal
// "Naam niet ingevuld!" (translated); otherwise the answer is empty.
std::string SchrijfSelectie(TSelectie &selectie, const std::string &naam,
                            SelectieWijziging wijziging, bool dragged,
                            const std::vector<TZelmarObject *> &objecten);

} // namespace kelvo
