#pragma once

// Views: which label lines are shown next to the branches of a location, in edit mode and in
// result mode. The process-wide list ViewList holds the views read from the views files;
// DefaultView ("Standaard") is not in it.
//
// Labels: the lines drawn next to the objects of a location live on the objects (EditStrings,
// ResultStrings and StoringStrings of branches; Strings of texts, duct banks and legend cells).
// The routines below fill and empty them from a view; the drawing only draws them.

#include "editing/textmacro.h"
#include "model/data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TView {
    bool Nieuw = false;       // state of the view editor
    bool Verwijderd = false;  // state of the view editor
    bool Deleted = false;     // lookups skip it; writing the views files removes its key
    bool ReadOnly = false;    // read from a file this user may not write; never written back
    std::string ViewFileNaam; // the views file it came from; empty: the user's own views file
    std::string Naam;
    bool EditTakNaam = false;
    bool EditTakType = false;
    bool EditTakBijzonderheden = false;
    bool EditTakI = false;
    bool ResultTakNaam = false;
    bool ResultTakType = false;
    bool ResultTakBijzonderheden = false;
    std::unique_ptr<TView> EditView; // working copy of the view editor, owned
};

extern std::vector<std::unique_ptr<TView>> ViewList;
extern std::unique_ptr<TView> DefaultView;

// A view with every flag clear and empty texts, with its (empty) working copy.
std::unique_ptr<TView> NewView();
// Frees the working copy, then the view.
void FreeView(std::unique_ptr<TView> &aView);
// Copies ReadOnly, ViewFileNaam, Naam and the seven label flags.
void CopyView(const TView &Source, TView &Target);
// Frees every view of ViewList and empties it.
void ClearViewList();
// nil for a blank name; DefaultView when its name equals Naam; else the first view of ViewList
// that is not deleted with that name. Names are compared with regard to case.
TView *FindView(std::string_view Naam);
// The view at place n (from 0) among the views of ViewList that are not deleted; nil when there
// are fewer.
TView *GetViewByIndex(int n);

// Creates DefaultView (name "Standaard", translated) and an empty ViewList; start-up, before the
// settings files add their views.
void InitViews();
// Empties ViewList and frees DefaultView; program end.
void FreeViews();

// ---------------------------------------------------------------------------------------------
// Labels

// Appends the particulars lines of an object that labels show. Per line, split at its first "="
// into a trimmed key and value (a line without "=" is its trimmed text alone):
//   no "="         the text
//   "!!key"        key without "!!", ": " and the value (the value alone for a blank key);
//                  also for hidden keys
//   "!key"         the value, also for hidden keys
//   "//key"        nothing
//   "/key"         the value, when the key without "/" is not hidden and the value not blank
//   any other key  key, ": ", value (the value alone for a blank key), unless the key is hidden
// Hidden keys are the lines of the properties' OnzichtbareKenmerken, compared without regard to
// case. Blank lines of the particulars are passed over; apart from the "/" rule an empty value
// still gives its (empty) line, as the particulars state it.
void AddPropertyLabels(const TStringList &bijzonderheden,
                       const TNetwerkEigenschappen *eigenschappen, TStringList &target);

// Rebuilds EditStrings of a branch from the edit flags of the view: name, particulars, and for
// a circuit its cable type and its current ("400 A"), a heat source's heat ("25 W/m") or
// temperature ("60 °C"); a measuring point gets no current line. A null view shows nothing.
void BuildEditLabels(TTak &tak, const TNetwerk &netwerk, const TView *view);
// Rebuilds ResultStrings of a branch (and empties its StoringStrings): name, particulars, cable
// type by the result flags of the view, then, when the branch holds results of that kind, the
// results: for temperatures and currents the current with 0 decimals and every layer above 0 °C
// with 1 decimal (a heat source or measuring point its temperature), for macros the lines the
// macro left.
void BuildResultLabels(TTak &tak, const TNetwerk &netwerk, const TView *view,
                       TBerekening berekening);
// Strings := the text's lines, or the output of its macro (its check or run messages instead
// when there are any; the colour the macro chose, if any, becomes ResultKleur, else -1). The
// macro draws on the budget, or on one of its own (NewRefreshBudget of the macros) without one;
// when the budget is spent before the macro ends, Strings are the marker "[niet uitgevoerd]"
// followed by the macro's lines.
void BuildTekstLabels(TTekst &tekst, TNetwerk &netwerk, TBerekening berekening,
                      const TTextMacros *macros = nullptr, WorkBudget *budget = nullptr);
// A duct bank has no label lines of its own: Strings emptied, ResultKleur -1.
void BuildBuisbankLabels(TBuisbank &buisbank, TNetwerk &netwerk, TBerekening berekening);
// Every cell: the output of its macro (on the budget, as for a text), or its lines without those
// naming its picture (".BMP", whatever the case).
void BuildLegendaLabels(TLegenda &legenda, TNetwerk &netwerk, TBerekening berekening,
                        const TTextMacros *macros = nullptr, WorkBudget *budget = nullptr);
// Every branch (deleted ones included) gets its edit labels when edit and its result labels
// when result; with either, every text, duct bank and legend that is not deleted gets its
// labels (text macros run again, all on one budget: the one given, which a command of several
// refreshes hands to each of them, else a new one). The answer is the one message for the user
// when the budget is spent (TextMacroBudgetMessage), else empty.
std::string RefreshLabels(TNetwerk &netwerk, const TView *view, TBerekening berekening, bool edit,
                          bool result, const TTextMacros *macros = nullptr,
                          WorkBudget *budget = nullptr);
// What the user is told when the text macros of a refresh stopped for want of budget: the
// limit that was reached and that the other texts show their macro marked as not run; empty
// while the budget is not spent.
std::string TextMacroBudgetMessage(const WorkBudget &budget);
// Empties, on every object (deleted ones included), with clearEdit the edit labels of branches
// and the lines of texts, duct banks and legend cells; with clearResult the result and fault
// lines of branches.
void ClearLabels(TNetwerk &netwerk, bool clearEdit, bool clearResult);
// The sheet of the object's first visible presentation; null when none.
TSheet *GetFirstVisibleSheet(const TZelmarObject &object);

} // namespace kelvo
