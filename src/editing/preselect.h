#pragma once

// The list choosers of the location window's commands: each borrows the generic chooser, fills
// it with the objects of one list of the location that are not deleted (the built-in load
// behaviours, growths and profiles are in no location list and never offered), shows it and
// hands the chosen object or objects back. Editing, deleting and undo steps are the callers'.
// Every call leaves the chooser empty, also after cancel.

#include "base/listchooser.h"
#include "model/data.h"

#include <string>
#include <vector>

namespace kelvo {

// The caption of a chooser of one kind of object: the noun in lower case and the suffix in the
// order of the language, the first letter raised ("Belastinggroei bewerken", "Edit load
// growth").
std::string ChooserCaption(const std::string &noun, const std::string &suffix);

// One growth, profile or selection: the chosen one, or null (cancel, or nothing chosen).
// SkipUsed would leave out what is in use; nothing counts as in use, so every object not
// deleted is offered.
TGroei *KiesGroei(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                  bool SkipUsed);
TPatroon *KiesPatroon(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                      bool SkipUsed);
TSelectie *KiesSelectie(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix);

// A moment of the load profiles ("Profielsituatie"): no moments are offered, so the answer is
// always 0, on OK as on cancel.
TDateTime KiesPatroonSituatie(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                              std::int32_t HelpContext);

// Several objects to delete: true when the window was closed with OK (also with nothing
// chosen), the chosen objects then appended to aList in list order; false on cancel, aList
// untouched.
bool KiesTeVerwijderenGedrag(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                             bool SkipUsed, std::vector<TGedrag *> &aList);
bool KiesTeVerwijderenGroei(ListChooser &chooser, TNetwerk &aNetwerk, const std::string &Suffix,
                            bool SkipUsed, std::vector<TGroei *> &aList);
bool KiesTeVerwijderenPatronen(ListChooser &chooser, TNetwerk &aNetwerk,
                               const std::string &Suffix, bool SkipUsed,
                               std::vector<TPatroon *> &aList);
bool KiesTeVerwijderenSelecties(ListChooser &chooser, TNetwerk &aNetwerk,
                                const std::string &Suffix, std::vector<TSelectie *> &aList);

} // namespace kelvo
