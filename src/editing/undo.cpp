/*
 * Records changes to a location in sessions and plays them back in both directions.
 * StartUndoSession puts a new session at the front of the list and AddUndoObject extends it; for
 * the kinds that keep a snapshot both must run before the change, because they copy the state of
 * that moment. Undo and Redo share Transfer, which takes sessions from the front of one list, lets
 * Apply change the location, and leaves a mirror session for the opposite direction at the front
 * of the other list. An undo object refers to live objects by plain pointer and owns just its
 * SavedObject, which is either a snapshot or an object taken out of the location. Restoring copies
 * into the existing object instead of replacing it, so pointers held by other sessions keep
 * pointing at the right one.
 */
#include "editing/undo.h"

#include "model/free.h"
#include "model/kopie.h"
#include "model/live.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/sheeted.h"

#include <algorithm>

// What a session records per object, by its kind, and what undo and redo do with it:
//
//  kind   recorded                                   undo / redo                  input changed
//  0      reference                                  take out / put back at end   branches only
//  1      presentation with its owner                take out / put back at end   yes
//  2      presentation with its owner                clear / set Deleted          yes
//  3-7    sheet, behaviour, growth, profile, sel.    clear / set Deleted          no
//  8      snapshot of every picked presentation      presentation swap            no
//  9      object snapshot with its selections        object swap                  yes
//  10     profile snapshot, or as 9 for a branch     profile or object swap       yes
//  11     snapshot of the given presentation         presentation swap            no
//  12-18  record snapshot                            record swap                  13,14,15,17
//  19-21  the lines of a location text list          exchange the lines           no

namespace kelvo {

namespace {

// The sign is tested before the cast, since -1 would turn into a huge unsigned number. With three
// sessions the indices 0 to 2 pass.
bool IsInRange(const TUndoSessionList &sessions, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < sessions.size();
}

// The returned reference stays valid while the session grows, because the list holds pointers and
// the undo object itself does not move. Both object pointers are references without ownership; a
// caller that has something to own fills SavedObject afterwards.
TUndoObject &AppendUndoObject(TUndoSession &session, ModelObject *object, ModelObject *infoObject)
{
    auto undoObject = std::make_unique<TUndoObject>();
    undoObject->HetObject = object;
    undoObject->InfoObject = infoObject;
    session.UndoObjects.push_back(std::move(undoObject));
    return *session.UndoObjects.back();
}

// ---------------------------------------------------------------------------------------------
// Freeing what an undo object owns, by the model's free function of its class.

template <typename T>
bool FreeAs(std::unique_ptr<ModelObject> &object, void (*free)(std::unique_ptr<T> &))
{
    // A failed cast leaves the pointer untouched, so that the caller can try the next class.
    auto *typed = dynamic_cast<T *>(object.get());
    if (typed == nullptr) {
        return false;
    }
    // Ownership passes from the base pointer to one of the exact class, which is the type the free
    // functions take. Without the release two pointers would own the same object.
    object.release();
    std::unique_ptr<T> owned(typed);
    free(owned);
    return true;
}

// Presentations are freed through the free function of their class.
bool FreePresentatie(std::unique_ptr<ModelObject> &object)
{
    auto *presentatie = dynamic_cast<TZelmarObjectPresentatie *>(object.get());
    if (presentatie == nullptr) {
        return false;
    }
    object.release();
    std::unique_ptr<TZelmarObjectPresentatie> owned(presentatie);
    if (dynamic_cast<TTakPresentatie *>(presentatie) != nullptr) {
        FreeTakPresentatie(owned);
    } else if (dynamic_cast<TTekstPresentatie *>(presentatie) != nullptr) {
        FreeTekstPresentatie(owned);
    } else if (dynamic_cast<TBuisbankPresentatie *>(presentatie) != nullptr) {
        FreeBuisbankPresentatie(owned);
    } else {
        // Whatever is not of the three classes above is treated as a legend presentation.
        // SnapshotPresentatie makes presentations of these four classes and no others.
        FreeLegendaPresentatie(owned);
    }
    return true;
}

// Frees what an undo object owns, whether a snapshot or a real object that was taken out of the
// location, and leaves the pointer null.
void FreeSavedObject(std::unique_ptr<ModelObject> &object)
{
    if (!object) {
        return;
    }
    // The chain stops at the first class that fits, as each FreeAs returns true once it has freed
    // the object. A class that is not in the chain and is no presentation is simply deleted by the
    // reset below.
    if (!FreeAs<TSheet>(object, FreeSheet) && !FreeAs<TSelectie>(object, FreeSelectie) &&
        !FreeAs<TGedrag>(object, FreeGedrag) && !FreeAs<TGroei>(object, FreeGroei) &&
        !FreeAs<TPatroon>(object, FreePatroon) && !FreeAs<TTak>(object, FreeTak) &&
        !FreeAs<TTekst>(object, FreeTekst) && !FreeAs<TBuisbank>(object, FreeBuisbank) &&
        !FreeAs<TLegenda>(object, FreeLegenda) && !FreeAs<TOmgeving>(object, FreeOmgeving)) {
        FreePresentatie(object);
    }
    // Properties, and anything a free function left alone, go with the owning pointer.
    object.reset();
}

void FreeUndoObject(std::unique_ptr<TUndoObject> &undoObject)
{
    if (!undoObject) {
        return;
    }
    // The saved object has to go through its class's free function before the undo object is
    // destroyed, because the destructor would merely delete it. HetObject and InfoObject are left
    // alone: they are not owned here.
    FreeSavedObject(undoObject->SavedObject);
    undoObject->InSelecties.clear();
    undoObject.reset();
}

// ---------------------------------------------------------------------------------------------
// Snapshots

template <typename T>
std::unique_ptr<ModelObject> MakeSnapshot(const T &live, std::unique_ptr<T> (*create)(),
                                          void (*copy)(const T &, T &))
{
    // The result is a separate object, so later changes to the live record do not reach it. The
    // create and copy functions must belong to the same class, which the shared template parameter
    // enforces.
    std::unique_ptr<T> snapshot = create();
    copy(live, *snapshot);
    return snapshot;
}

// This wrapper and the ones below give the creators the form without parameters that MakeSnapshot
// expects.
std::unique_ptr<TSheet> NewSheet()
{
    return CreateSheet(nullptr);
}
std::unique_ptr<TGedrag> NewGedrag()
{
    return CreateGedrag(nullptr);
}
std::unique_ptr<TGroei> NewGroei()
{
    return CreateGroei(nullptr);
}
std::unique_ptr<TPatroon> NewPatroon()
{
    return CreatePatroon(nullptr);
}
std::unique_ptr<TNetwerkEigenschappen> NewEigenschappen()
{
    return std::make_unique<TNetwerkEigenschappen>();
}

// The environment snapshot carries no circuit references: the live list stays with the live
// environment whatever is swapped.
std::unique_ptr<ModelObject> SnapshotOmgeving(const TOmgeving &live)
{
    auto snapshot = CreateOmgeving();
    CopyOmgeving(live, *snapshot);
    snapshot->CircuitList.clear();
    return snapshot;
}

// The live circuit list is set aside before the copy and put back after it, so the empty list of
// the snapshot cannot replace it. An environment with three circuits still has those three after
// an undo of its other fields.
void RestoreOmgeving(const TOmgeving &saved, TOmgeving &live)
{
    std::vector<TCircuit *> circuits = std::move(live.CircuitList);
    CopyOmgeving(saved, live);
    live.CircuitList = std::move(circuits);
}

// A snapshot of a record of kinds 12 to 18; null for an object of another class.
std::unique_ptr<ModelObject> SnapshotRecord(TUndoAction action, const ModelObject *object)
{
    // The action says which class to expect and the cast checks it. A null object fails the cast
    // as well, so it also ends in the null result, on which the callers record or swap nothing.
    switch (action) {
    case uaEditSheet:
        if (const auto *sheet = dynamic_cast<const TSheet *>(object)) {
            return MakeSnapshot(*sheet, NewSheet, CopySheet);
        }
        break;
    case uaEditGedrag:
        if (const auto *gedrag = dynamic_cast<const TGedrag *>(object)) {
            return MakeSnapshot(*gedrag, NewGedrag, CopyGedrag);
        }
        break;
    case uaEditGroei:
        if (const auto *groei = dynamic_cast<const TGroei *>(object)) {
            return MakeSnapshot(*groei, NewGroei, CopyGroei);
        }
        break;
    case uaEditPatroon:
        if (const auto *patroon = dynamic_cast<const TPatroon *>(object)) {
            return MakeSnapshot(*patroon, NewPatroon, CopyPatroon);
        }
        break;
    case uaEditSelectie:
        if (const auto *selectie = dynamic_cast<const TSelectie *>(object)) {
            // CreateSelectie already takes no parameters and needs no wrapper.
            return MakeSnapshot(*selectie, CreateSelectie, CopySelectie);
        }
        break;
    case uaEditOmgeving:
        if (const auto *omgeving = dynamic_cast<const TOmgeving *>(object)) {
            return SnapshotOmgeving(*omgeving);
        }
        break;
    case uaEditEigenschappen:
        if (const auto *eigenschappen = dynamic_cast<const TNetwerkEigenschappen *>(object)) {
            return MakeSnapshot(*eigenschappen, NewEigenschappen, CopyNetwerkEigenschappen);
        }
        break;
    default:
        break;
    }
    return nullptr;
}

// Copies a record snapshot back into the live record of the same class.
void RestoreRecord(const ModelObject &saved, ModelObject &live)
{
    // Here the class of the live record decides, not the action. The casts of the snapshot are by
    // reference and throw std::bad_cast when the classes differ; that does not arise for a pair
    // made by SnapshotRecord, which copies an object into one of its own class.
    if (auto *sheet = dynamic_cast<TSheet *>(&live)) {
        CopySheet(dynamic_cast<const TSheet &>(saved), *sheet);
    } else if (auto *gedrag = dynamic_cast<TGedrag *>(&live)) {
        CopyGedrag(dynamic_cast<const TGedrag &>(saved), *gedrag);
    } else if (auto *groei = dynamic_cast<TGroei *>(&live)) {
        CopyGroei(dynamic_cast<const TGroei &>(saved), *groei);
    } else if (auto *patroon = dynamic_cast<TPatroon *>(&live)) {
        CopyPatroon(dynamic_cast<const TPatroon &>(saved), *patroon);
    } else if (auto *selectie = dynamic_cast<TSelectie *>(&live)) {
        CopySelectie(dynamic_cast<const TSelectie &>(saved), *selectie);
    } else if (auto *omgeving = dynamic_cast<TOmgeving *>(&live)) {
        RestoreOmgeving(dynamic_cast<const TOmgeving &>(saved), *omgeving);
    } else if (auto *eigenschappen = dynamic_cast<TNetwerkEigenschappen *>(&live)) {
        CopyNetwerkEigenschappen(dynamic_cast<const TNetwerkEigenschappen &>(saved),
                                 *eigenschappen);
    }
}

// Copies a placeable object with its presentations into one of the same class, as a snapshot
// keeps it: branches and duct banks also keep their revision date. False for another kind of
// object.
bool CopyZelmarSnapshot(const TZelmarObject &source, TZelmarObject &target)
{
    // The target's kind picks the copy function. A source of another class makes the reference
    // cast throw before anything is copied. The same function serves both directions: from live
    // object to snapshot in SnapshotZelmarObject, and from snapshot to live object in
    // RestoreZelmarObject.
    switch (ObjectSoort(&target)) {
    case osTak: {
        const auto &from = dynamic_cast<const TTak &>(source);
        auto &to = static_cast<TTak &>(target);
        CopyTak(from, to, true);
        // Set separately after CopyTak, so that undo brings back the old date together with the
        // other fields.
        to.Revisiedatum = from.Revisiedatum;
        return true;
    }
    case osTekst:
        CopyTekst(dynamic_cast<const TTekst &>(source), static_cast<TTekst &>(target), true);
        return true;
    case osBuisbank: {
        const auto &from = dynamic_cast<const TBuisbank &>(source);
        auto &to = static_cast<TBuisbank &>(target);
        CopyBuisbank(from, to, true);
        to.Revisiedatum = from.Revisiedatum;
        return true;
    }
    case osLegenda:
        CopyLegenda(dynamic_cast<const TLegenda &>(source), static_cast<TLegenda &>(target), true);
        return true;
    default:
        return false;
    }
}

// An unnumbered copy of a placeable object with its presentations.
std::unique_ptr<ModelObject> SnapshotZelmarObject(const TZelmarObject &object)
{
    std::unique_ptr<TZelmarObject> copy;
    switch (ObjectSoort(&object)) {
    case osTak:
        // The new branch is created with the soort of the live one, so that a circuit is copied
        // into a circuit and not into a branch of another class.
        copy = CreateTak(nullptr, TakSoort(&static_cast<const TTak &>(object)));
        break;
    case osTekst:
        copy = CreateTekst(nullptr);
        break;
    case osBuisbank:
        copy = CreateBuisbank(nullptr);
        break;
    case osLegenda:
        copy = CreateLegenda(nullptr);
        break;
    default:
        break;
    }
    // For an object of no known kind there is nothing to copy into; SaveZelmarObject then records
    // nothing.
    if (!copy) {
        return nullptr;
    }
    CopyZelmarSnapshot(object, *copy);
    return copy;
}

// SaveTak, SaveTekst, SaveBuisbank and SaveLegenda: a new undo object with the object's
// snapshot and the selections that hold it.
void SaveZelmarObject(TUndoSession &session, TNetwerk &netwerk, TZelmarObject &object)
{
    // The snapshot is made before the undo object is added, so an object that cannot be copied
    // leaves no entry without a snapshot behind.
    std::unique_ptr<ModelObject> snapshot = SnapshotZelmarObject(object);
    if (!snapshot) {
        return;
    }
    TUndoObject &undoObject = AppendUndoObject(session, &object, nullptr);
    undoObject.SavedObject = std::move(snapshot);
    // The selections are noted as they are at this moment. Membership is kept in the selections
    // and not in the object, so the snapshot alone could not restore it.
    CollectSelecties(netwerk, &object, undoObject.InSelecties);
}

// SavePresentatie of the four classes: a snapshot of the presentation with its owner.
void SavePresentatie(TUndoSession &session, TZelmarObjectPresentatie &presentatie,
                     ModelObject *owner)
{
    std::unique_ptr<TZelmarObjectPresentatie> snapshot = SnapshotPresentatie(presentatie);
    if (!snapshot) {
        return;
    }
    // The owner goes into InfoObject, where SwapPresentatie finds it again to mark it as selected
    // and to pass it on to the mirror.
    TUndoObject &undoObject = AppendUndoObject(session, &presentatie, owner);
    undoObject.SavedObject = std::move(snapshot);
}

// Every picked presentation of the branches, texts, duct banks and legends, in this order,
// each with its owner.
template <typename T>
void SavePickedOfList(TUndoSession &session, std::vector<std::unique_ptr<T>> &list)
{
    for (auto &object : list) {
        if (!object) {
            continue;
        }
        for (auto &presentatie : object->Presentaties) {
            // A presentation already in the session is skipped, so a second pass over the lists
            // adds the newly picked ones and leaves the earliest snapshot of the others in place.
            // The snapshot must hold the state before the first change.
            if (presentatie && presentatie->Picked &&
                FindUndoObject(session, presentatie.get()) == nullptr) {
                SavePresentatie(session, *presentatie, object.get());
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Restoring

// RestoreTak and its siblings: the snapshot goes back into the live object, which keeps its
// identity (and that of its presentations when their number did not change) and its Selected
// flag, and becomes selected when visible in scope.
void RestoreZelmarObject(const ModelObject &saved, TZelmarObject &object, const TSheet *sheet,
                         std::int32_t scope)
{
    // The copy may overwrite the flag, so it is kept aside and put back. The scope test below can
    // turn the flag on but does not turn it off.
    const bool selected = object.Selected;
    if (!CopyZelmarSnapshot(dynamic_cast<const TZelmarObject &>(saved), object)) {
        return;
    }
    object.Selected = selected;
    if (IsObjectVisibleInScope(&object, sheet, scope)) {
        object.Selected = true;
    }
}

// Object swap of kinds 9 and 10: the mirror gets a snapshot of the live object with its current
// selections, then the recorded snapshot goes back and the selection membership follows it.
void SwapZelmarObject(TUndoSession &mirror, TNetwerk &netwerk, TUndoObject &undoObject,
                      const TSheet *sheet, std::int32_t scope)
{
    // An entry without a placeable object or without a snapshot is passed over and gets no
    // counterpart in the mirror.
    auto *object = dynamic_cast<TZelmarObject *>(undoObject.HetObject);
    if (object == nullptr || !undoObject.SavedObject) {
        return;
    }
    // The mirror has to be filled before the restore overwrites the live state. If a field was 5
    // when recorded and is 8 now, the mirror takes the 8 and the object gets the 5 back; redo
    // makes the same exchange the other way round.
    SaveZelmarObject(mirror, netwerk, *object);
    RestoreZelmarObject(*undoObject.SavedObject, *object, sheet, scope);
    RestoreSelecties(netwerk, object, undoObject.InSelecties);
}

// Presentation swap of kinds 8 and 11.
void SwapPresentatie(TUndoSession &mirror, TUndoObject &undoObject, const TSheet *sheet,
                     std::int32_t scope)
{
    auto *presentatie = dynamic_cast<TZelmarObjectPresentatie *>(undoObject.HetObject);
    if (presentatie == nullptr || !undoObject.SavedObject) {
        return;
    }
    // As with whole objects, the current state goes to the mirror first. InfoObject is handed on
    // so that the opposite step knows the owner too.
    SavePresentatie(mirror, *presentatie, undoObject.InfoObject);
    RestorePresentatieSnapshot(
        dynamic_cast<const TZelmarObjectPresentatie &>(*undoObject.SavedObject), *presentatie);
    auto *owner = dynamic_cast<TZelmarObject *>(undoObject.InfoObject);
    // Tested after the restore, because the snapshot may have put the presentation on another
    // sheet or changed its visibility.
    if (owner != nullptr && IsPresentatieVisibleInScope(presentatie, sheet, scope)) {
        owner->Selected = true;
    }
}

// Record swap of kinds 10 (a profile) and 12 to 18.
void SwapRecord(TUndoSession &mirror, TUndoAction snapshotKind, TUndoObject &undoObject)
{
    // The kind of snapshot is a separate parameter because a profile in a uaUpdateTypen session is
    // copied as uaEditPatroon; SnapshotRecord returns null for the session's own action.
    if (undoObject.HetObject == nullptr || !undoObject.SavedObject) {
        return;
    }
    // When no copy of the current state can be made, the record is left as it is. A restore
    // without a mirror entry could not be reversed.
    std::unique_ptr<ModelObject> current = SnapshotRecord(snapshotKind, undoObject.HetObject);
    if (!current) {
        return;
    }
    AppendUndoObject(mirror, undoObject.HetObject, nullptr).SavedObject = std::move(current);
    RestoreRecord(*undoObject.SavedObject, *undoObject.HetObject);
}

// The object stays in its list and merely changes its flag, so no ownership moves and its place in
// the list is kept. Null and objects of other classes are ignored.
void SetDeletedFlag(ModelObject *object, bool deleted)
{
    if (auto *sheet = dynamic_cast<TSheet *>(object)) {
        sheet->Deleted = deleted;
    } else if (auto *gedrag = dynamic_cast<TGedrag *>(object)) {
        gedrag->Deleted = deleted;
    } else if (auto *groei = dynamic_cast<TGroei *>(object)) {
        groei->Deleted = deleted;
    } else if (auto *patroon = dynamic_cast<TPatroon *>(object)) {
        patroon->Deleted = deleted;
    } else if (auto *selectie = dynamic_cast<TSelectie *>(object)) {
        selectie->Deleted = deleted;
    } else if (auto *presentatie = dynamic_cast<TZelmarObjectPresentatie *>(object)) {
        presentatie->Deleted = deleted;
    }
}

// The pointer leads to the location's own list, so a caller can read it for recording as well as
// replace its lines. Null stands for an action that concerns no text list.
TStringList *TextListOf(TNetwerk &netwerk, TUndoAction action)
{
    switch (action) {
    case uaEditCommentaar:
        return &netwerk.Commentaar;
    case uaEditHyperlinks:
        return &netwerk.Hyperlinks;
    case uaEditVariabelen:
        return &netwerk.Variabelen;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Taking objects out of their lists and putting them back

// Moves the element that is `object` out of the list, searched from the end (objects that go
// out were mostly added last); null when the list does not hold it.
template <typename T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>> &list, const ModelObject *object)
{
    // Only addresses are compared; the object is not read.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<T> taken = std::move(*it);
            // The base of a reverse iterator lies one place further on, hence the step with next.
            // For the last of three elements, base is the end of the list and next(it).base() is
            // index 2, the element itself. The pointer was moved out first, so erase destroys an
            // empty one and not the object.
            list.erase(std::next(it).base());
            return taken;
        }
    }
    return nullptr;
}

// Appends the object when the list is of its class. On false the caller still owns it and can
// offer it to the next list; on true its pointer is empty.
template <typename T>
bool PutBack(std::vector<std::unique_ptr<T>> &list, std::unique_ptr<ModelObject> &owned)
{
    if (dynamic_cast<T *>(owned.get()) == nullptr) {
        return false;
    }
    list.push_back(std::unique_ptr<T>(static_cast<T *>(owned.release())));
    return true;
}

// Takes the object out of the location list of its class; the caller owns it then. A circuit
// also leaves the environment's circuit list.
std::unique_ptr<ModelObject> TakeOutOfLocation(TNetwerk &netwerk, ModelObject *object,
                                               bool &inputChanged)
{
    // Placeable objects are told apart by ObjectSoort; the remaining classes are tried by cast
    // further down.
    switch (ObjectSoort(object)) {
    case osTak:
        if (auto *circuit = dynamic_cast<TCircuit *>(object); circuit && netwerk.Omgeving) {
            // The circuit list holds plain pointers. Left in place, this one would refer to a
            // circuit that is no longer part of the location and that may be freed with the
            // session holding it.
            std::erase(netwerk.Omgeving->CircuitList, circuit);
        }
        inputChanged = true;
        return TakeOut(netwerk.TakLijst, object);
    case osTekst:
        return TakeOut(netwerk.TekstLijst, object);
    case osBuisbank:
        return TakeOut(netwerk.BuisbankLijst, object);
    case osLegenda:
        return TakeOut(netwerk.LegendaLijst, object);
    default:
        break;
    }
    if (dynamic_cast<TSheet *>(object) != nullptr) {
        return TakeOut(netwerk.SheetLijst, object);
    }
    if (dynamic_cast<TGedrag *>(object) != nullptr) {
        return TakeOut(netwerk.GedragLijst, object);
    }
    if (dynamic_cast<TGroei *>(object) != nullptr) {
        return TakeOut(netwerk.GroeiLijst, object);
    }
    if (dynamic_cast<TPatroon *>(object) != nullptr) {
        return TakeOut(netwerk.PatroonLijst, object);
    }
    if (dynamic_cast<TSelectie *>(object) != nullptr) {
        return TakeOut(netwerk.SelectieLijst, object);
    }
    // For a class without a list here the caller gets nothing to own.
    return nullptr;
}

// Appends an object owned by an undo object to the end of its location list.
void PutBackIntoLocation(TNetwerk &netwerk, std::unique_ptr<ModelObject> &owned, bool &inputChanged)
{
    // Stops at the first list whose class fits. From then on the undo object's pointer is empty
    // and the location owns the object, which now stands at the end of the list whatever its
    // earlier place was.
    if (PutBack(netwerk.TakLijst, owned)) {
        inputChanged = true;
    } else if (!PutBack(netwerk.TekstLijst, owned) && !PutBack(netwerk.BuisbankLijst, owned) &&
               !PutBack(netwerk.LegendaLijst, owned) && !PutBack(netwerk.SheetLijst, owned) &&
               !PutBack(netwerk.GedragLijst, owned) && !PutBack(netwerk.GroeiLijst, owned) &&
               !PutBack(netwerk.PatroonLijst, owned)) {
        PutBack(netwerk.SelectieLijst, owned);
    }
}

std::unique_ptr<TZelmarObjectPresentatie> TakeOutPresentatie(TZelmarObject &owner,
                                                             const ModelObject *presentatie)
{
    return TakeOut(owner.Presentaties, presentatie);
}

// ---------------------------------------------------------------------------------------------
// One session, undone or redone into its mirror

void UndoNieuwObject(TUndoSession &session, TUndoSession &mirror, TNetwerk &netwerk,
                     bool &inputChanged)
{
    // The mirror gets an entry per undo object in the same order, which keeps the order in which
    // redo appends the objects to their lists.
    for (auto &u : session.UndoObjects) {
        TUndoObject &m = AppendUndoObject(mirror, u->HetObject, u->InfoObject);
        // The old entry's own object is released first; sessions recorded by SaveUndoObject for
        // this kind have none, as they hold references.
        FreeSavedObject(u->SavedObject);
        if (u->HetObject == nullptr) {
            continue;
        }
        if (AsZelmarObject(u->HetObject) != nullptr) {
            // The memberships have to be collected before the object is removed from the
            // selections, since afterwards none would be found. The removal in turn keeps
            // selections from pointing at an object outside the location.
            CollectSelecties(netwerk, u->HetObject, m.InSelecties);
            RemoveFromSelecties(netwerk, u->HetObject);
        }
        // The object itself moves to the mirror and keeps its address, so HetObject here and in
        // older sessions remains usable. It lives as long as the mirror does: freeing that session
        // frees the object.
        m.SavedObject = TakeOutOfLocation(netwerk, u->HetObject, inputChanged);
    }
}

void RedoNieuwObject(TUndoSession &session, TUndoSession &mirror, TNetwerk &netwerk,
                     const TSheet *sheet, std::int32_t scope, bool &inputChanged)
{
    // First every object joins its list again, then the placeable objects go back into their
    // selections: a selection that comes back in the same step holds its members again too.
    for (auto &u : session.UndoObjects) {
        // The mirror gets references only, because the location is about to own the objects again.
        AppendUndoObject(mirror, u->HetObject, u->InfoObject);
        if (u->SavedObject) {
            // Empties SavedObject, so freeing the session after the redo does not destroy an
            // object that is live again.
            PutBackIntoLocation(netwerk, u->SavedObject, inputChanged);
        }
    }
    for (auto &u : session.UndoObjects) {
        // HetObject still has the right address: the object was moved between owners, not copied.
        auto *object = dynamic_cast<TZelmarObject *>(u->HetObject);
        if (object == nullptr) {
            continue;
        }
        RestoreSelecties(netwerk, object, u->InSelecties);
        if (IsObjectVisibleInScope(object, sheet, scope)) {
            object->Selected = true;
        }
    }
}

// Takes the new presentations away from their owners. The presentation moves into the mirror with
// its address unchanged, and InfoObject goes along because redo needs the owner to attach it to.
void UndoNieuwPresentatie(TUndoSession &session, TUndoSession &mirror, bool &inputChanged)
{
    for (auto &u : session.UndoObjects) {
        TUndoObject &m = AppendUndoObject(mirror, u->HetObject, u->InfoObject);
        FreeSavedObject(u->SavedObject);
        // Without an owner there is no list to take the presentation from, and the mirror entry
        // stays without an object.
        if (auto *owner = dynamic_cast<TZelmarObject *>(u->InfoObject)) {
            m.SavedObject = TakeOutPresentatie(*owner, u->HetObject);
        }
        inputChanged = true;
    }
}

void RedoNieuwPresentatie(TUndoSession &session, TUndoSession &mirror, const TSheet *sheet,
                          std::int32_t scope, bool &inputChanged)
{
    for (auto &u : session.UndoObjects) {
        AppendUndoObject(mirror, u->HetObject, u->InfoObject);
        auto *owner = dynamic_cast<TZelmarObject *>(u->InfoObject);
        auto *presentatie = dynamic_cast<TZelmarObjectPresentatie *>(u->SavedObject.get());
        if (owner != nullptr && presentatie != nullptr) {
            // The saved pointer gives up the presentation before the owner's list takes it, so
            // that it has one owner at a time.
            u->SavedObject.release();
            owner->Presentaties.emplace_back(presentatie);
            // The owner becomes selected when it is visible in scope itself, or when the
            // presentation that came back is on the given sheet.
            if (IsObjectVisibleInScope(owner, sheet, scope) ||
                IsPresentatieOnSheet(presentatie, sheet)) {
                owner->Selected = true;
            }
        }
        // After a successful hand-over this finds an empty pointer and does nothing; it frees a
        // saved object that could not be attached.
        FreeSavedObject(u->SavedObject);
        inputChanged = true;
    }
}

void UndoRedoVerwijderPresentatie(TUndoSession &session, TUndoSession &mirror, bool undo,
                                  const TSheet *sheet, std::int32_t scope, bool &inputChanged)
{
    // Runs from the last entry to the first, so the mirror holds the entries reversed. Entries A,
    // B, C are undone as C, B, A, and redo walks the mirror back as A, B, C, the order of the
    // first deletion.
    for (auto it = session.UndoObjects.rbegin(); it != session.UndoObjects.rend(); ++it) {
        TUndoObject &u = **it;
        auto *presentatie = dynamic_cast<TZelmarObjectPresentatie *>(u.HetObject);
        if (presentatie != nullptr) {
            presentatie->Deleted = !undo;
            auto *owner = dynamic_cast<TZelmarObject *>(u.InfoObject);
            // Only undo selects the owner, since redo deletes the presentation again. Visibility
            // on the sheet is enough in every scope; scope 0 also accepts an invisible
            // presentation on this sheet, and scope 1 one that is on any sheet.
            if (undo && owner != nullptr &&
                (IsPresentatieVisibleOnSheet(presentatie, sheet) ||
                 (scope == 0 && IsPresentatieOnSheet(presentatie, sheet)) ||
                 (scope == 1 && presentatie->Sheet != nullptr))) {
                owner->Selected = true;
            }
        }
        inputChanged = true;
        AppendUndoObject(mirror, u.HetObject, u.InfoObject);
    }
}

// The direction alone decides the new flag: undo clears it, redo sets it. The mirror therefore
// needs no saved state, just the references.
void UndoRedoVerwijderFlag(TUndoSession &session, TUndoSession &mirror, bool undo)
{
    for (auto &u : session.UndoObjects) {
        SetDeletedFlag(u->HetObject, !undo);
        AppendUndoObject(mirror, u->HetObject, u->InfoObject);
    }
}

void SwapUpdateTypen(TUndoSession &session, TUndoSession &mirror, TNetwerk &netwerk,
                     const TSheet *sheet, std::int32_t scope, bool &inputChanged)
{
    for (auto &u : session.UndoObjects) {
        // One session can hold profiles and branches side by side, so the object of each entry
        // decides which swap applies.
        if (dynamic_cast<TPatroon *>(u->HetObject) != nullptr) {
            SwapRecord(mirror, uaEditPatroon, *u);
        } else if (ObjectSoort(u->HetObject) == osTak) {
            SwapZelmarObject(mirror, netwerk, *u, sheet, scope);
        }
        inputChanged = true;
    }
}

// Treats one session in either direction, building its mirror.
void Apply(TUndoSession &session, TUndoSession &mirror, bool undo, TNetwerk &netwerk,
           const TSheet *sheet, std::int32_t scope, bool &inputChanged)
{
    // The direction matters for the kinds that add, remove or delete. The swaps are symmetrical:
    // they exchange the present state with the recorded one, and the same code undoes and redoes.
    switch (session.UndoAction) {
    case uaNieuwObject:
        if (undo) {
            UndoNieuwObject(session, mirror, netwerk, inputChanged);
        } else {
            RedoNieuwObject(session, mirror, netwerk, sheet, scope, inputChanged);
        }
        break;
    case uaNieuwPresentatie:
        if (undo) {
            UndoNieuwPresentatie(session, mirror, inputChanged);
        } else {
            RedoNieuwPresentatie(session, mirror, sheet, scope, inputChanged);
        }
        break;
    case uaVerwijderPresentatie:
        UndoRedoVerwijderPresentatie(session, mirror, undo, sheet, scope, inputChanged);
        break;
    case uaVerwijderSheet:
    case uaVerwijderGedrag:
    case uaVerwijderGroei:
    case uaVerwijderPatroon:
    case uaVerwijderSelectie:
        UndoRedoVerwijderFlag(session, mirror, undo);
        break;
    case uaEditPickedPresentatie:
    case uaEditPresentatie:
        for (auto &u : session.UndoObjects) {
            SwapPresentatie(mirror, *u, sheet, scope);
        }
        break;
    case uaEditZelmarObject:
        for (auto &u : session.UndoObjects) {
            SwapZelmarObject(mirror, netwerk, *u, sheet, scope);
            inputChanged = true;
        }
        break;
    case uaUpdateTypen:
        SwapUpdateTypen(session, mirror, netwerk, sheet, scope, inputChanged);
        break;
    case uaEditSheet:
    case uaEditGedrag:
    case uaEditGroei:
    case uaEditPatroon:
    case uaEditSelectie:
    case uaEditOmgeving:
    case uaEditEigenschappen:
        for (auto &u : session.UndoObjects) {
            SwapRecord(mirror, session.UndoAction, *u);
        }
        // Set once for the whole session, outside the loop, so it does not depend on whether an
        // entry was really swapped.
        if (session.UndoAction == uaEditGedrag || session.UndoAction == uaEditGroei ||
            session.UndoAction == uaEditPatroon || session.UndoAction == uaEditOmgeving) {
            inputChanged = true;
        }
        break;
    case uaEditCommentaar:
    case uaEditHyperlinks:
    case uaEditVariabelen:
        if (TStringList *lines = TextListOf(netwerk, session.UndoAction)) {
            // The present lines go to the mirror before they are replaced. Moving them out is fine
            // because the next statement gives the list new contents. The session's lines are
            // copied, and go when Transfer frees the session.
            mirror.UndoStrings = std::move(*lines);
            *lines = session.UndoStrings;
        }
        break;
    }
}

// Moves the sessions 0 to lastIndex from source to destination, applying each on the way. Every
// session is replaced by a mirror that holds what is needed to go back.
void Transfer(TUndoSessionList &source, std::int32_t lastIndex, TNetwerk &netwerk,
              const TSheet *sheet, std::int32_t scope, bool &inputChanged,
              TUndoSessionList &destination, bool undo)
{
    // Cleared before the range check, so a call that does nothing also reports that the input is
    // unchanged. The steps below only ever set it, which makes it the sum over all sessions
    // treated.
    inputChanged = false;
    if (!IsInRange(source, lastIndex)) {
        return;
    }
    // lastIndex is inclusive: 2 treats three sessions. The front is taken each time, because a
    // session can only be undone on the state left by undoing the newer ones. Sessions C, B, A,
    // newest first, end up in the destination as A, B, C, so the opposite direction starts with A.
    for (std::int32_t step = 0; step <= lastIndex && !source.empty(); ++step) {
        std::unique_ptr<TUndoSession> session = std::move(source.front());
        source.erase(source.begin());
        auto mirror = std::make_unique<TUndoSession>();
        // The caption, action and focus are carried over, so the mirror can be listed and applied
        // like the session it replaces.
        mirror->LaatsteActie = session->LaatsteActie;
        mirror->UndoAction = session->UndoAction;
        mirror->FocusObject = session->FocusObject;
        mirror->InfoObject = session->InfoObject;
        // Taken before the pointer is moved into the list; the session itself does not move, so
        // the reference stays good during Apply.
        TUndoSession &m = *mirror;
        destination.insert(destination.begin(), std::move(mirror));
        Apply(*session, m, undo, netwerk, sheet, scope, inputChanged);
        // Frees the snapshots that have been used up. Objects that went back to the location or
        // over to the mirror have already left the session's pointers and are not affected.
        FreeUndoSession(session);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::unique_ptr<TZelmarObjectPresentatie>
SnapshotPresentatie(const TZelmarObjectPresentatie &presentatie)
{
    // The snapshot is made in the class of the live presentation, so that the fields particular to
    // that class have a place. Another class gives null, and SavePresentatie then records nothing.
    std::unique_ptr<TZelmarObjectPresentatie> snapshot;
    if (dynamic_cast<const TTakPresentatie *>(&presentatie) != nullptr) {
        snapshot = std::make_unique<TTakPresentatie>();
    } else if (dynamic_cast<const TTekstPresentatie *>(&presentatie) != nullptr) {
        snapshot = std::make_unique<TTekstPresentatie>();
    } else if (dynamic_cast<const TBuisbankPresentatie *>(&presentatie) != nullptr) {
        snapshot = std::make_unique<TBuisbankPresentatie>();
    } else if (dynamic_cast<const TLegendaPresentatie *>(&presentatie) != nullptr) {
        snapshot = std::make_unique<TLegendaPresentatie>();
    } else {
        return nullptr;
    }
    // Filling a snapshot and restoring it use the same function, so both directions cover the same
    // fields.
    RestorePresentatieSnapshot(presentatie, *snapshot);
    return snapshot;
}

// A field added to the common presentation class has to be added here as well: without that it is
// missing from the snapshot and undo leaves it at its edited value.
void RestorePresentatieSnapshot(const TZelmarObjectPresentatie &saved,
                                TZelmarObjectPresentatie &presentatie)
{
    // Copying onto itself would change nothing.
    if (&saved == &presentatie) {
        return;
    }
    presentatie.Deleted = saved.Deleted;
    presentatie.Visible = saved.Visible;
    // The fields that belong to one class of presentation are copied by this call; the assignments
    // around it cover the common ones.
    CopyPresentatieKindFields(saved, presentatie);
    presentatie.Sheet = saved.Sheet;
    presentatie.Kleur = saved.Kleur;
    presentatie.Dikte = saved.Dikte;
    presentatie.Stijl = saved.Stijl;
    presentatie.Grootte = saved.Grootte;
    presentatie.GeenTekst = saved.GeenTekst;
    presentatie.TekstGrootte = saved.TekstGrootte;
    presentatie.Lettertype = saved.Lettertype;
    presentatie.TekstKleur = saved.TekstKleur;
    presentatie.TekstStijl = saved.TekstStijl;
    presentatie.TekstOpDeKop = saved.TekstOpDeKop;
}

// Appends to the list without clearing it, so the caller passes an empty one for a fresh result.
// The entries are pointers to the location's own selections, and selections marked as deleted are
// included.
void CollectSelecties(const TNetwerk &netwerk, const ModelObject *object,
                      std::vector<TSelectie *> &list)
{
    for (const auto &selectie : netwerk.SelectieLijst) {
        if (selectie && std::find(selectie->ZelmarObjecten.begin(), selectie->ZelmarObjecten.end(),
                                  object) != selectie->ZelmarObjecten.end()) {
            list.push_back(selectie.get());
        }
    }
}

// Removes every occurrence of the pointer. A selection that loses its last member stays in the
// list, empty.
void RemoveFromSelecties(TNetwerk &netwerk, const ModelObject *object)
{
    for (auto &selectie : netwerk.SelectieLijst) {
        if (selectie) {
            std::erase(selectie->ZelmarObjecten, object);
        }
    }
}

// Makes the membership equal to the recorded one, in both directions. If the object was recorded
// in S1 and S2 and is now in S2 and S3, it joins S1, stays in S2 and leaves S3.
void RestoreSelecties(TNetwerk &netwerk, TZelmarObject *object,
                      const std::vector<TSelectie *> &saved)
{
    // The loop runs over the location's selections and compares their addresses with the saved
    // ones. A saved pointer to a selection that is no longer in the location finds no match and is
    // not followed.
    for (auto &selectie : netwerk.SelectieLijst) {
        if (!selectie) {
            continue;
        }
        auto &members = selectie->ZelmarObjecten;
        const bool wanted = std::find(saved.begin(), saved.end(), selectie.get()) != saved.end();
        if (!wanted) {
            // The object has entered this selection since the recording, so it is taken out again.
            std::erase(members, object);
        } else if (std::find(members.begin(), members.end(), object) == members.end()) {
            // Added only when absent, to avoid a duplicate member, and at the end instead of at
            // its former place.
            members.push_back(object);
        }
    }
}

// Searches from the newest entry back. The session keeps ownership of the result, which becomes
// invalid when the entry is removed or the session is freed.
TUndoObject *FindUndoObject(const TUndoSession &session, const ModelObject *object)
{
    for (auto it = session.UndoObjects.rbegin(); it != session.UndoObjects.rend(); ++it) {
        if ((*it)->HetObject == object) {
            return it->get();
        }
    }
    return nullptr;
}

// The session's action decides what is recorded; an object of a class that does not suit the
// action adds nothing in the editing kinds. Both StartUndoSession and AddUndoObject come here.
void SaveUndoObject(TUndoSession &session, TNetwerk &netwerk, ModelObject *object,
                    ModelObject *infoObject)
{
    switch (session.UndoAction) {
    case uaNieuwObject:
    case uaNieuwPresentatie:
    case uaVerwijderPresentatie:
    case uaVerwijderSheet:
    case uaVerwijderGedrag:
    case uaVerwijderGroei:
    case uaVerwijderPatroon:
    case uaVerwijderSelectie:
        // A reference is enough for these kinds: undo takes the object itself out or changes its
        // flag, and its contents need no copy.
        if (object != nullptr) {
            AppendUndoObject(session, object, infoObject);
        }
        break;
    case uaEditPickedPresentatie:
        // The object argument plays no part here, as the picked presentations of the whole
        // location are what counts.
        SavePickedOfList(session, netwerk.TakLijst);
        SavePickedOfList(session, netwerk.TekstLijst);
        SavePickedOfList(session, netwerk.BuisbankLijst);
        SavePickedOfList(session, netwerk.LegendaLijst);
        break;
    case uaEditZelmarObject:
        if (auto *zelmarObject = dynamic_cast<TZelmarObject *>(object)) {
            SaveZelmarObject(session, netwerk, *zelmarObject);
        }
        break;
    case uaUpdateTypen:
        if (auto *patroon = dynamic_cast<TPatroon *>(object)) {
            // The session's action is uaUpdateTypen, so the profile kind is named explicitly to
            // get a profile snapshot. SwapUpdateTypen does the same on the way back.
            AppendUndoObject(session, object, nullptr).SavedObject =
                SnapshotRecord(uaEditPatroon, patroon);
        } else if (ObjectSoort(object) == osTak) {
            SaveZelmarObject(session, netwerk, static_cast<TTak &>(*object));
        }
        break;
    case uaEditPresentatie:
        if (auto *presentatie = dynamic_cast<TZelmarObjectPresentatie *>(object)) {
            SavePresentatie(session, *presentatie, infoObject);
        }
        break;
    case uaEditSheet:
    case uaEditGedrag:
    case uaEditGroei:
    case uaEditPatroon:
    case uaEditSelectie:
    case uaEditOmgeving:
    case uaEditEigenschappen:
        // An undo object is added only when there is a snapshot, since SwapRecord has no use for
        // an entry without one.
        if (std::unique_ptr<ModelObject> snapshot = SnapshotRecord(session.UndoAction, object)) {
            AppendUndoObject(session, object, nullptr).SavedObject = std::move(snapshot);
        }
        break;
    case uaEditCommentaar:
    case uaEditHyperlinks:
    case uaEditVariabelen:
        if (const TStringList *lines = TextListOf(netwerk, session.UndoAction)) {
            // The whole list is copied. A second call for the same session replaces the recorded
            // lines by the present ones, so it must not come after the lines have changed.
            session.UndoStrings = *lines;
        }
        break;
    }
}

// Everything the session owns goes through FreeUndoObject. In a redo session this includes objects
// taken out of the location, which cease to exist here. The caller's pointer is null afterwards,
// and a null pointer is accepted.
void FreeUndoSession(std::unique_ptr<TUndoSession> &session)
{
    if (!session) {
        return;
    }
    for (auto &undoObject : session->UndoObjects) {
        FreeUndoObject(undoObject);
    }
    session->UndoObjects.clear();
    session->UndoStrings.clear();
    session.reset();
}

void StartUndoSession(TUndoSessionList &sessions, TUndoAction action, std::string_view caption,
                      TNetwerk &netwerk, ModelObject *focusObject, ModelObject *infoObject)
{
    // Makes room before the insertion, so the list holds at most MaxUndoSessions afterwards. The
    // oldest session is at the back and goes first.
    while (sessions.size() >= MaxUndoSessions) {
        FreeUndoSession(sessions.back());
        sessions.pop_back();
    }
    auto session = std::make_unique<TUndoSession>();
    session->LaatsteActie = std::string(caption);
    session->UndoAction = action;
    session->FocusObject = focusObject;
    session->InfoObject = infoObject;
    TUndoSession &s = *session;
    // The newest session gets index 0 and the others move up by one, so an index kept from before
    // this call points one session too far forward.
    sessions.insert(sessions.begin(), std::move(session));
    // The focus object is also the first one recorded. With null most kinds record nothing yet,
    // and the objects follow through AddUndoObject.
    SaveUndoObject(s, netwerk, focusObject, infoObject);
}

void AddUndoObject(TUndoSessionList &sessions, std::int32_t index, TNetwerk &netwerk,
                   ModelObject *object, ModelObject *infoObject)
{
    if (!IsInRange(sessions, index)) {
        return;
    }
    TUndoSession &session = *sessions[static_cast<std::size_t>(index)];
    // An object is recorded once per session. If it is changed twice within one step, a second
    // snapshot would hold the half-changed state. Null passes through, because the picked
    // presentations and the text lists are recorded without an object.
    if (object != nullptr && FindUndoObject(session, object) != nullptr) {
        return;
    }
    SaveUndoObject(session, netwerk, object, infoObject);
}

// Withdraws the newest entry for the object from a session, for instance when it turns out not to
// change. Its snapshot is freed; the live object keeps its present state.
void RemoveUndoObject(TUndoSessionList &sessions, std::int32_t index, const ModelObject *object)
{
    if (!IsInRange(sessions, index)) {
        return;
    }
    auto &undoObjects = sessions[static_cast<std::size_t>(index)]->UndoObjects;
    for (auto it = undoObjects.rbegin(); it != undoObjects.rend(); ++it) {
        if ((*it)->HetObject == object) {
            FreeUndoObject(*it);
            // Same conversion as in TakeOut. The loop ends right after it, as erase makes its
            // iterators invalid.
            undoObjects.erase(std::next(it).base());
            return;
        }
    }
}

// Forgets a session without undoing it: the location stays as it is and no mirror is made.
void DropUndoSession(TUndoSessionList &sessions, std::int32_t index)
{
    if (!IsInRange(sessions, index)) {
        return;
    }
    auto it = sessions.begin() + index;
    FreeUndoSession(*it);
    sessions.erase(it);
}

// Sessions are freed one by one before the list is emptied, because clear alone would skip the
// model's free functions. For a redo list this also destroys the objects that undo had taken out.
void ClearUndoSessions(TUndoSessionList &sessions)
{
    for (auto &session : sessions) {
        FreeUndoSession(session);
    }
    sessions.clear();
}

void Undo(TUndoSessionList &undoSessions, std::int32_t lastIndex, TNetwerk &netwerk,
          const TSheet *sheet, std::int32_t scope, bool &inputChanged,
          TUndoSessionList &redoSessions)
{
    // The mirrors land in the redo list, the last one undone at its front, so it is the first that
    // Redo takes.
    Transfer(undoSessions, lastIndex, netwerk, sheet, scope, inputChanged, redoSessions, true);
}

void Redo(TUndoSessionList &redoSessions, std::int32_t lastIndex, TNetwerk &netwerk,
          const TSheet *sheet, std::int32_t scope, bool &inputChanged,
          TUndoSessionList &undoSessions)
{
    // The same transfer with the lists exchanged. A redone session comes back at the front of the
    // undo list and can be undone again.
    Transfer(redoSessions, lastIndex, netwerk, sheet, scope, inputChanged, undoSessions, false);
}

} // namespace kelvo
