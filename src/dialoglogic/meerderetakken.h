#pragma once

// Editing several branches at once without widgets: which branches a change affects, the
// voltage range and the cable type lists the dialog offers, applying the ticked properties to
// one branch, and the loop that changes, checks and, on failure, restores every affected branch
// with its undo snapshot.

#include "editing/undo.h"
#include "model/data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

// The ticked properties and their values. Items are list indices, -1 for no item chosen.
struct MeerdereTakkenKeuzes {
    bool naam = false;
    std::string naamTekst;
    bool bijzonderheid = false;
    std::string kenmerk;
    std::string waarde;
    bool kabeltype = false;
    const TKabeltype *nieuwKabeltype = nullptr; // a library type; null: none chosen
    std::string oudKabeltype;                   // empty: every circuit
    bool fasevolgorde = false;
    std::int32_t fasevolgordeItem = -1; // 0 psRight, 1 psLeft
    bool bonding = false;
    std::int32_t bondingItem = -1; // TBonding value
    bool x = false;
    double xWaarde = 0.0;
    bool diepte = false;
    double diepteWaarde = 1000.0;
    bool stroom = false;
    double stroomWaarde = 0.0;
    bool vergrendelen = false;
    bool vergrendelenWaarde = false;
    bool inBuis = false;
    bool inBuisWaarde = false;
    bool inEenBuis = false;
    bool inEenBuisWaarde = false;
    bool materiaal = false;
    std::int32_t materiaalItem = -1; // TDuctMat value
    bool binnendiameter = false;
    double binnendiameterWaarde = 0.0;
    bool buitendiameter = false;
    double buitendiameterWaarde = 0.0;
};

// A branch visible on the sheet, or with alleBladen on any sheet.
bool IsTakInScope(const TTak &tak, const TSheet *sheet, bool alleBladen);
// A selected branch in that scope.
bool IsAffectedTak(const TTak &tak, const TSheet *sheet, bool alleBladen);
// Deselects the texts, duct banks and legends in the whole location (selecteerMode 1) or on the
// sheet, as the dialogs that change branches do last.
void DeselecteerNietTakken(TNetwerk &netwerk, const TSheet *sheet, std::int32_t selecteerMode);

// The affected circuits (heat sources and measuring points included), in list order.
std::vector<TCircuit *> AffectedCircuits(const TNetwerk &netwerk, const TSheet *sheet,
                                         bool alleBladen);

// The lowest (from 1000 down) and highest (from 0 up) Unom of the affected circuits' types.
struct SpanningsRange {
    double laagste = 1000.0;
    double hoogste = 0.0;
};
SpanningsRange BepaalSpanningsBereik(const TNetwerk &netwerk, const TSheet *sheet, bool alleBladen);

// The library types from 0.75 x the lowest to 3.5 x the highest voltage, in library order.
std::vector<TKabeltype *>
NieuwKabeltypeLijst(const std::vector<std::unique_ptr<TKabeltype>> &library,
                    const SpanningsRange &range);

// Every non-empty cable type name of the affected circuits once, sorted.
std::vector<std::string> OudKabeltypeLijst(const TNetwerk &netwerk, const TSheet *sheet,
                                           bool alleBladen);

// True when the sheet shows a selected circuit (the dialog's circuit page is shown then).
bool HasSelectedCircuitOnSheet(const TNetwerk &netwerk, const TSheet *sheet);

// Applies the ticked properties to one branch; true when at least one was applied. Name and
// particular go to every branch; the other properties only to cable circuits, and the cable
// type only when one is chosen and the old-type choice is empty or equals the circuit's own
// type name exactly.
bool PasTakAan(TTak &tak, const MeerdereTakkenKeuzes &keuzes, const TCalculationOptions &calc);

// The OK of the dialog, after its numeric fields were read: for every branch in list order an
// unaffected one is deselected when selecteerMode is 1; an affected one gets a snapshot in the
// undo step at index 0, the ticked properties and, when it changed, the branch check. An
// unchanged branch and one that fails its check (restored from a copy, its report one line of
// fouten) are deselected in the scope and lose their snapshot; a changed branch that passes
// keeps its change, selection and snapshot. Last, texts, duct banks and legends are deselected
// in the whole location (selecteerMode 1) or on the sheet.
void VoerMeerdereTakkenUit(TNetwerk &netwerk, const TSheet *sheet, std::int32_t selecteerMode,
                           bool alleBladen, const MeerdereTakkenKeuzes &keuzes,
                           const TCalculationOptions &calc, TUndoSessionList &undoSessions,
                           TStringList &fouten);

} // namespace kelvo
