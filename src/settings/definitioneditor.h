#pragma once

// What the report and view definition editors do without widgets. Both work on the working
// copies (EditReport, EditView) of the definitions of their list and change the definitions
// themselves only when the user confirms:
// - showing copies every definition that is not deleted into its working copy and lists it;
// - "Toevoegen" and "Kopiëren" append new definitions marked Nieuw, "Verwijderen" marks one
//   Verwijderd;
// - OK marks the Verwijderd ones Deleted and copies the working copies back;
// - hiding (after OK or Cancel) removes the definitions still marked Nieuw.
// Names must survive the definitions file: not blank, no "=", not beginning with ";" or "[",
// no control characters, and none equal to another's without regard to case (the file's keys
// ignore case).
//
// Also here: the moves of the selected items of a list, and the object kinds of a report
// definition with their attribute lists.

#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/view.h"
#include "reports/meta.h"
#include "reports/report.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// What tells a report definition from a view for the editor.
template <typename T> struct DefinitionKind;

template <> struct DefinitionKind<TReport> {
    static std::vector<std::unique_ptr<TReport>> &List() { return ReportList; }
    static std::unique_ptr<TReport> &Edit(TReport &d) { return d.EditReport; }
    static std::unique_ptr<TReport> New() { return NewReport(); }
    static void Copy(const TReport &source, TReport &target) { CopyReport(source, target); }
    static std::string &FileNaam(TReport &d) { return d.ReportFileNaam; }
    static std::string NewName() { return vertaal("Definities", "Nieuw rapport"); }
};

template <> struct DefinitionKind<TView> {
    static std::vector<std::unique_ptr<TView>> &List() { return ViewList; }
    static std::unique_ptr<TView> &Edit(TView &d) { return d.EditView; }
    static std::unique_ptr<TView> New() { return NewView(); }
    static void Copy(const TView &source, TView &target) { CopyView(source, target); }
    static std::string &FileNaam(TView &d) { return d.ViewFileNaam; }
    static std::string NewName() { return vertaal("Definities", "Nieuwe view"); }
};

// Why the definitions file cannot keep the name (already trimmed); empty when it can. A name
// taken is not checked here.
std::string DefinitionNameProblem(std::string_view naam);
// The message for a name another definition has already.
std::string DefinitionNameTaken(std::string_view naam);
// base when none of the names takes it (without regard to case), else base + " 2", " 3", ….
std::string FreeDefinitionName(const std::string &base, const std::vector<std::string> &taken);

// The new order of a list after moving its selected items one place up (or down): a selected
// item changes places with an unselected neighbour above (below) it, so selected items keep
// their order among each other, and a block of them at the top (bottom) stays where it is. The
// answer holds, per new place, the old place of the item.
std::vector<int> MoveSelectedItems(const std::vector<bool> &selected, bool up);

template <typename T> class DefinitionEditor {
public:
    using Kind = DefinitionKind<T>;

    // Clears Nieuw and Verwijderd of every definition; copies each that is not deleted into its
    // working copy. The answer: those definitions in list order, as the editor lists them.
    std::vector<T *> Show()
    {
        std::vector<T *> shown;
        for (auto &d : Kind::List()) {
            d->Nieuw = false;
            d->Verwijderd = false;
            if (d->Deleted)
                continue;
            Kind::Copy(*d, Working(*d));
            shown.push_back(d.get());
        }
        return shown;
    }

    // A new, empty definition named "Nieuw rapport" / "Nieuwe view" (with a number when taken).
    T *Add()
    {
        T &d = Append();
        Kind::Edit(d)->Naam = FreeDefinitionName(Kind::NewName(), NamesBut(nullptr));
        return &d;
    }

    // A new definition with the working copy of source, editable, going to the user's own file,
    // named "Kopie van" + " " + the name (with a number when taken).
    T *Copy(T &source)
    {
        T &d = Append();
        T &edit = *Kind::Edit(d);
        Kind::Copy(Working(source), edit);
        edit.ReadOnly = false;
        Kind::FileNaam(edit).clear();
        edit.Naam = FreeDefinitionName(
            vertaal("Definities", "Kopie van") + " " + Working(source).Naam, NamesBut(nullptr));
        return &d;
    }

    void Delete(T &d) { d.Verwijderd = true; }

    // Gives the working copy the name, trimmed; the answer is empty. A name the file cannot keep
    // or that another definition has leaves the old name; the answer says why.
    std::string Rename(T &d, std::string_view naam)
    {
        const std::string trimmed = Trim(naam);
        std::string problem = DefinitionNameProblem(trimmed);
        if (problem.empty()) {
            for (const std::string &other : NamesBut(&d))
                if (SameTextIgnoreCase(other, trimmed))
                    return DefinitionNameTaken(trimmed);
            Working(d).Naam = trimmed;
        }
        return problem;
    }

    // OK: the Verwijderd definitions become Deleted, the others take their working copies.
    void Confirm()
    {
        for (auto &d : Kind::List()) {
            if (d->Verwijderd) {
                d->Deleted = true;
            } else if (Kind::Edit(*d)) {
                Kind::Copy(*Kind::Edit(*d), *d);
                d->Nieuw = false;
            }
        }
    }

    // After OK or Cancel: the definitions made since showing and not confirmed are removed.
    void Hide()
    {
        auto &list = Kind::List();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const std::unique_ptr<T> &d) { return d->Nieuw; }),
                   list.end());
    }

    // The working copy of a definition (made when it has none).
    static T &Working(T &d)
    {
        std::unique_ptr<T> &edit = Kind::Edit(d);
        if (!edit) {
            edit = Kind::New();
            Kind::Edit(*edit).reset();
        }
        return *edit;
    }

private:
    T &Append()
    {
        auto d = Kind::New();
        d->Nieuw = true;
        Kind::List().push_back(std::move(d));
        return *Kind::List().back();
    }

    // The working names of the definitions the editor lists, but the one given.
    std::vector<std::string> NamesBut(const T *except)
    {
        std::vector<std::string> names;
        for (auto &d : Kind::List())
            if (d.get() != except && !d->Deleted && !d->Verwijderd && Kind::Edit(*d))
                names.push_back(Kind::Edit(*d)->Naam);
        return names;
    }
};

// ---------------------------------------------------------------------------------------------
// The object kinds of a report definition.

struct ReportObjectKind {
    std::int32_t Code;
    std::vector<std::int32_t> TReport::*Numbers;
};

// The seven kinds in the order of the editor's attribute trees: circuit 12, connection 13, load
// behaviour 41, load growth 43, load profile 42, text 61, duct bank 62.
inline constexpr ReportObjectKind ReportObjectKinds[] = {
    {12, &TReport::Circuit},  {13, &TReport::Verbinding}, {41, &TReport::Gedrag},
    {43, &TReport::Groei},    {42, &TReport::Patroon},    {61, &TReport::Tekst},
    {62, &TReport::Buisbank},
};

// The kind's noun with only its first letter a capital ("Circuit", "Tekst"); empty for a code
// that is none of the seven.
std::string ReportObjectKindCaption(std::int32_t code);
// The attribute list of the definition for the kind; null for a code that is none of the seven.
std::vector<std::int32_t> *ReportKindNumbers(TReport &report, std::int32_t code);
// Fills the catalogue of the kind (circuits and texts have one); false, and the tree emptied,
// for the others.
bool FillReportKindAttributes(std::int32_t code, TAttribuutNodes &nodes);

// The text of a chosen attribute in the editor's list: the group's caption, "." and the node's
// caption for an entry of a group ("Kabeltype.Unom [V]"), the caption alone for a root entry.
std::string ChosenAttribuutText(const TAttribuutNode &node);
// The entries ">" adds for the nodes chosen, in the order given: a group gives each of its
// entries that has no children itself, an entry itself.
std::vector<const TAttribuutNode *>
ExpandChosenNodes(const std::vector<const TAttribuutNode *> &nodes);

} // namespace kelvo
