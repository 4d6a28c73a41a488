#pragma once

// Copying objects and whole locations. Every copy function takes the source first and the
// target second and copies into an existing target, keeping the target's own identity and
// ownership: lists are copied by their contents, owned objects by their fields. Only
// presentations and legend cells are created by the copy where the target lacks them.
//
// "Lines": the target list is emptied, then every line of the source is added in order.

#include "model/data.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvo {

using TPresentatieLijst = std::vector<std::unique_ptr<TZelmarObjectPresentatie>>;

void CopyStrings(const TStringList &source, TStringList &target);

// Every construction field, the voltage, the wire class and the preference; the target's
// CopyObject and Modified stay.
void CopyKabeltype(const TKabeltype &source, TKabeltype &target);
void CopyPatroonType(const TPatroonType &source, TPatroonType &target);
// Not the zoom state, not CopyObject.
void CopySheet(const TSheet &source, TSheet &target);
// The deletion overrides, the selection flag, the result colour and the spare values.
void CopyZelmarObject(const TZelmarObject &source, TZelmarObject &target);

// The look of a presentation and its sheet (the same sheet object); not the transient
// pick, drag, text-colour and note marks.
void CopyPresentatie(const TZelmarObjectPresentatie &source, TZelmarObjectPresentatie &target);
void CopyTakPresentatie(const TTakPresentatie &source, TTakPresentatie &target);
void CopyTekstPresentatie(const TTekstPresentatie &source, TTekstPresentatie &target);
void CopyBuisbankPresentatie(const TBuisbankPresentatie &source, TBuisbankPresentatie &target);
void CopyLegendaPresentatie(const TLegendaPresentatie &source, TLegendaPresentatie &target);
// The fields a kind of presentation has beside the common look (label, text, name and corner
// places, a duct bank's filling), when source and target are presentations of the same kind.
void CopyPresentatieKindFields(const TZelmarObjectPresentatie &source,
                               TZelmarObjectPresentatie &target);

// Position by position: an existing target presentation is reused, a missing one is created;
// target presentations beyond the length of the source are freed. Afterwards the target list
// has exactly the source's length.
void CopyTakPresentaties(const TPresentatieLijst &source, TPresentatieLijst &target);
void CopyTekstPresentaties(const TPresentatieLijst &source, TPresentatieLijst &target);
void CopyBuisbankPresentaties(const TPresentatieLijst &source, TPresentatieLijst &target);
void CopyLegendaPresentaties(const TPresentatieLijst &source, TPresentatieLijst &target);

// Branches. Results, result records, macro output, label lines and scratch fields are never
// copied; a circuit does carry its last temperatures, heat and currents.
void CopyTakFields(const TTak &source, TTak &target, bool metPresentaties);
void CopyVerbinding(const TVerbinding &source, TVerbinding &target, bool metPresentaties);
void CopyCircuit(const TCircuit &source, TCircuit &target, bool metPresentaties);
// Copies only between branches of the same kind; otherwise nothing changes.
void CopyTak(const TTak &source, TTak &target, bool metPresentaties);

void CopyTekst(const TTekst &source, TTekst &target, bool metPresentaties);
void CopyBuisbank(const TBuisbank &source, TBuisbank &target, bool metPresentaties);
// The target's cells are freed and replaced by copies of the source's cells.
void CopyLegenda(const TLegenda &source, TLegenda &target, bool metPresentaties);

void CopyGedrag(const TGedrag &source, TGedrag &target);
void CopyGroei(const TGroei &source, TGroei &target);
void CopyPatroon(const TPatroon &source, TPatroon &target);
// The target takes over the source's circuit list (the same circuits), every value, the
// ground layers and a copy of the heat map.
void CopyOmgeving(const TOmgeving &source, TOmgeving &target);
// The target refers to the same objects as the source.
void CopySelectie(const TSelectie &source, TSelectie &target);
void CopyNetwerkEigenschappen(const TNetwerkEigenschappen &source, TNetwerkEigenschappen &target);

// Copies a whole location into a target that is new or emptied. markIndex 0 copies every
// placeable object; 1 to 3 only those whose LLBool[markIndex] is set (sheets, load data and
// selections are always copied; selections keep only the copied objects). Every copied
// placeable object and its copy point at each other through CopyObject; objects passed over
// point at nothing. The copies lie on the target's sheets of the same numbers. Objects keep
// their numbers. Results are not copied: the target's Resultaten ends empty.
// Raises RangeError for a markIndex outside 0 to 3.
void KopieerNetwerk(TNetwerk &source, TNetwerk &target, bool metPresentaties,
                    std::int32_t markIndex);
void CopyWholeNetwerk(TNetwerk &source, TNetwerk &target, bool metPresentaties);

} // namespace kelvo
