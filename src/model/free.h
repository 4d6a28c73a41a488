#pragma once

// Freeing objects and locations, emptying a location, and dropping calculation results by kind.
//
// Every Free function releases the object together with everything it owns and nothing it
// only refers to: the sheets of presentations, the objects listed in selections and the
// circuits of the environment's circuit list stay where they are. A Free function takes the
// owning pointer and leaves it null; the entry of a list that held it stays in the list (as a
// null entry) until the caller removes it.

#include "model/data.h"

#include <memory>

namespace kelvo {

void FreeSheet(std::unique_ptr<TSheet> &sheet);

// By branch kind: a line as FreeVerbinding, a circuit as FreeCircuit; a branch of any other
// class is left alone.
void FreeTak(std::unique_ptr<TTak> &tak);
// Empties the branch's own lists (particulars, label lines, presentations) and drops its
// results of every kind, also from its remembered results. The branch itself stays.
void FreeTakFields(TTak &tak);
void FreeVerbinding(std::unique_ptr<TVerbinding> &verbinding);
void FreeCircuit(std::unique_ptr<TCircuit> &circuit);
// Frees every presentation of the branch and empties its list.
void FreeTakPresentaties(TTak &tak);

// Presentations own nothing.
void FreeTakPresentatie(std::unique_ptr<TZelmarObjectPresentatie> &presentatie);
void FreeTekstPresentatie(std::unique_ptr<TZelmarObjectPresentatie> &presentatie);
void FreeBuisbankPresentatie(std::unique_ptr<TZelmarObjectPresentatie> &presentatie);
void FreeLegendaPresentatie(std::unique_ptr<TZelmarObjectPresentatie> &presentatie);

void FreeTekst(std::unique_ptr<TTekst> &tekst);
void FreeBuisbank(std::unique_ptr<TBuisbank> &buisbank);
// Frees the presentations, the merged ranges and every cell with its lines and picture.
void FreeLegenda(std::unique_ptr<TLegenda> &legenda);
// Frees the selection's list of references, never the objects in it.
void FreeSelectie(std::unique_ptr<TSelectie> &selectie);
void FreeGedrag(std::unique_ptr<TGedrag> &gedrag);
void FreeGroei(std::unique_ptr<TGroei> &groei);
void FreePatroon(std::unique_ptr<TPatroon> &patroon);
// Frees the heat map with its items; the circuits in the circuit list are not freed.
void FreeOmgeving(std::unique_ptr<TOmgeving> &omgeving);

// Empties the location so that it can be filled again: selections first, then branches,
// texts, duct banks, legends, sheets, load behaviours, growths and profiles; the four text
// lists, the nine text properties, the date and the file name. Kept: the environment, the
// week cycle, the property lists (hidden particulars, history, authorised users), the two
// history choices, the saved-version choice, the result sets and the temperature result.
// The freed circuits leave the environment's circuit list.
void ClearNetwerk(TNetwerk &netwerk);
// Frees the location and everything it still owns; the caller normally empties it with
// ClearNetwerk first.
void FreeNetwerk(std::unique_ptr<TNetwerk> &netwerk);

// Drops the results of the given kinds from a branch. With bMacro the macro output goes; a
// circuit loses its result records, heat, loss factors and temperatures whatever kinds are
// given (its runtime current returns to its given current). The kinds leave the branch's
// Resultaten, and from a circuit the temperature and maximum-current marks leave too: the
// values they stood for are gone.
void ClearTakResultaten(TTak &tak, TBerekeningSet kinds);
void ClearTakSaveResultaten(TTak &tak, TBerekeningSet kinds);
// With bTemp the location's temperature result goes; the kinds leave its Resultaten.
void ClearNetwerkResultaten(TNetwerk &netwerk, TBerekeningSet kinds);
void ClearNetwerkSaveResultaten(TNetwerk &netwerk, TBerekeningSet kinds);
// Every branch, then the location itself. As every circuit loses its values, the location
// loses its temperature and maximum-current results too, whatever kinds are given.
void ClearResultaten(TNetwerk &netwerk, TBerekeningSet kinds);
void ClearSaveResultaten(TNetwerk &netwerk, TBerekeningSet kinds);

} // namespace kelvo
