/*
 * Helpers for the readers of location files: lookup tables from file numbers to objects,
 * conversion of stored codes to enumeration values, and the texts on circuits and environments
 * that were repaired, left out or cannot be calculated. A reader enters objects in a
 * TNetwerkLeesIndexen under their own Nr, and later lines find them by number or by a letter with
 * a number. The tables hold plain pointers and own nothing, so they may be used only while the
 * objects live. Numbers and codes outside their range do not raise: a lookup gives null, an entry
 * gives false and a code gives a fallback value.
 */
#include "locationfile/loadutils.h"

#include "base/messageport.h"
#include "base/vertaal.h"
#include "locationfile/leesutil.h"
#include "model/check.h"
#include "model/kleur.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/statemode.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kelvo {

namespace {

// A table holds slots up to the highest number entered so far (it grows on demand up to the
// table's range), so that a small file does not pay for the full range of every table.
template <typename T> void Reset(std::vector<T *> &table)
{
    // Only the pointers go; the objects they point to are not deleted.
    table.clear();
}

template <typename T> T *Find(const std::vector<T *> &table, std::int32_t nr)
{
    // Slot 0 is never filled, because numbers start at 1. A number within the table that was not
    // entered gives the null with which its slot was filled.
    if (nr < 1 || static_cast<std::size_t>(nr) >= table.size()) {
        return nullptr;
    }
    return table[static_cast<std::size_t>(nr)];
}

// Stores the object in the slot of its own Nr, so Nr must be set before the call and not change
// afterwards. A second object with the same number replaces the first in the table without a sign.
// False means that the object is null or its number is outside 1..max, and the table is then
// unchanged.
template <typename T> bool Enter(std::vector<T *> &table, std::int32_t max, T *object)
{
    if (object == nullptr) {
        return false;
    }
    const std::int32_t nr = object->Nr;
    if (nr < 1 || nr > max) {
        return false;
    }
    const auto slot = static_cast<std::size_t>(nr);
    if (slot >= table.size()) {
        // Doubling keeps the number of resizes low when numbers rise one by one: with 12 slots,
        // number 12 gives max(13, 24) = 24 slots. The cap of max + 1 still has room for the slot,
        // as nr is at most max.
        const std::size_t grown = std::max(slot + 1, 2 * table.size());
        table.resize(std::min(grown, static_cast<std::size_t>(max) + 1), nullptr);
    }
    table[slot] = object;
    return true;
}

// The enumeration value of ordinal `code` when the code lies in lo..hi, else the fallback.
template <typename E> E Keep(std::int32_t code, std::int32_t lo, std::int32_t hi, E fallback)
{
    // The cast relies on the file's codes being equal to the ordinals of the enumeration, so
    // reordering an enumeration changes what existing files mean.
    if (code >= lo && code <= hi) {
        return static_cast<E>(code);
    }
    return fallback;
}

} // namespace

TNetwerkLeesIndexen::TNetwerkLeesIndexen()
{
    // All tables start empty, so until something is entered only the built-in numbers of zero and
    // below can give an object.
    ClearLeesIndexen(*this);
}

void ClearLeesIndexen(TNetwerkLeesIndexen &index)
{
    Reset(index.SheetIndex);
    Reset(index.CircuitIndex);
    Reset(index.VerbindingIndex);
    Reset(index.GedragIndex);
    Reset(index.GroeiIndex);
    Reset(index.PatroonIndex);
    Reset(index.TekstIndex);
    Reset(index.BuisbankIndex);
    Reset(index.LegendaIndex);
}

bool EnterSheetIndex(TNetwerkLeesIndexen &index, TSheet *sheet)
{
    return Enter(index.SheetIndex, TNetwerkLeesIndexen::MaxSheet, sheet);
}
bool EnterCircuitIndex(TNetwerkLeesIndexen &index, TCircuit *circuit)
{
    return Enter(index.CircuitIndex, TNetwerkLeesIndexen::MaxCircuit, circuit);
}
bool EnterVerbindingIndex(TNetwerkLeesIndexen &index, TVerbinding *verbinding)
{
    return Enter(index.VerbindingIndex, TNetwerkLeesIndexen::MaxVerbinding, verbinding);
}
bool EnterGedragIndex(TNetwerkLeesIndexen &index, TGedrag *gedrag)
{
    return Enter(index.GedragIndex, TNetwerkLeesIndexen::MaxGedrag, gedrag);
}
bool EnterGroeiIndex(TNetwerkLeesIndexen &index, TGroei *groei)
{
    return Enter(index.GroeiIndex, TNetwerkLeesIndexen::MaxGroei, groei);
}
bool EnterPatroonIndex(TNetwerkLeesIndexen &index, TPatroon *patroon)
{
    return Enter(index.PatroonIndex, TNetwerkLeesIndexen::MaxPatroon, patroon);
}
bool EnterTekstIndex(TNetwerkLeesIndexen &index, TTekst *tekst)
{
    return Enter(index.TekstIndex, TNetwerkLeesIndexen::MaxTekst, tekst);
}
bool EnterBuisbankIndex(TNetwerkLeesIndexen &index, TBuisbank *buisbank)
{
    return Enter(index.BuisbankIndex, TNetwerkLeesIndexen::MaxBuisbank, buisbank);
}
bool EnterLegendaIndex(TNetwerkLeesIndexen &index, TLegenda *legenda)
{
    return Enter(index.LegendaIndex, TNetwerkLeesIndexen::MaxLegenda, legenda);
}

TSheet *FindSheetIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    return Find(index.SheetIndex, nr);
}
TCircuit *FindCircuitIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    return Find(index.CircuitIndex, nr);
}
TVerbinding *FindVerbindingIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    return Find(index.VerbindingIndex, nr);
}
TTekst *FindTekstIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    return Find(index.TekstIndex, nr);
}
TBuisbank *FindBuisbankIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    return Find(index.BuisbankIndex, nr);
}
TLegenda *FindLegendaIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    return Find(index.LegendaIndex, nr);
}

TGedrag *FindGedragIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    // Numbers of zero and below stand for built-in objects. They cannot clash with the table,
    // since entering refuses numbers below 1. The same split holds for TGroei and TPatroon.
    if (nr <= 0) {
        return BuiltInGedrag(nr);
    }
    return Find(index.GedragIndex, nr);
}

TGroei *FindGroeiIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    if (nr <= 0) {
        return BuiltInGroei(nr);
    }
    return Find(index.GroeiIndex, nr);
}

TPatroon *FindPatroonIndex(const TNetwerkLeesIndexen &index, std::int32_t nr)
{
    if (nr <= 0) {
        return BuiltInPatroon(nr);
    }
    return Find(index.PatroonIndex, nr);
}

// Gives the sheet with this number, making one when the file refers to a sheet that has not been
// entered. A new sheet gets a translated default name with its number, is added at the end of the
// location's list and is entered in the table, so the next call with this number returns the same
// sheet. Null only when the number is out of range.
TSheet *GetOrCreateSheet(TNetwerkLeesIndexen &index, TNetwerk &netwerk, std::int32_t nr)
{
    if (nr < 1 || nr > TNetwerkLeesIndexen::MaxSheet) {
        return nullptr;
    }
    if (TSheet *sheet = FindSheetIndex(index, nr)) {
        return sheet;
    }
    std::unique_ptr<TSheet> sheet = CreateSheet(nullptr);
    sheet->Nr = nr;
    sheet->Naam = vertaal("locationfile", "Blad") + " " + std::to_string(nr);
    sheet->Kleur = clBtnFace;
    // The plain pointer is taken before the move, after which the list owns the sheet and the
    // local pointer is empty.
    TSheet *raw = sheet.get();
    netwerk.SheetLijst.push_back(std::move(sheet));
    // The result can be ignored: the number was checked against the same range above.
    EnterSheetIndex(index, raw);
    return raw;
}

// Resolves a reference of one letter followed by a number. The letter chooses the table and the
// number the slot; an empty text, an unreadable number, an unknown letter or an unused number all
// give null.
TZelmarObject *FindObjectByRef(const TNetwerkLeesIndexen &index, std::string_view ref)
{
    if (ref.empty()) {
        return nullptr;
    }
    // Going through unsigned char keeps a byte from 0x80 up within 128..255 instead of becoming a
    // huge character value.
    const char32_t letter = static_cast<unsigned char>(ref[0]);
    std::string_view rest = ref.substr(1);
    bool error = false;
    const std::int32_t nr = LeesInteger(rest, error);
    if (error) {
        return nullptr;
    }
    switch (ParseObjectRefLetter(letter)) {
    case osTak:
        // Circuits and connections share one object kind, so the same letter is parsed again to
        // tell which of their two tables to use.
        switch (ParseTakRefLetter(letter)) {
        case tsCircuit:
            return FindCircuitIndex(index, nr);
        case tsVerbinding:
            return FindVerbindingIndex(index, nr);
        default:
            return nullptr;
        }
    case osTekst:
        return FindTekstIndex(index, nr);
    case osBuisbank:
        return FindBuisbankIndex(index, nr);
    case osLegenda:
        return FindLegendaIndex(index, nr);
    default:
        return nullptr;
    }
}

TLay CodeToLay(std::int32_t code)
{
    // Codes 0 to 4 are kept; 5 or -1, for example, gives lNone. The conversions below work the
    // same way, each with its own range and fallback.
    return Keep(code, 0, 4, lNone);
}
TTroughFilling CodeToTroughFilling(std::int32_t code)
{
    return Keep(code, 0, 1, tfNone);
}
TCableConfig CodeToCableConfig(std::int32_t code)
{
    return Keep(code, 0, 2, cNone);
}
TConfigAir CodeToConfigAir(std::int32_t code)
{
    return Keep(code, 0, 11, caNone);
}
TBonding CodeToBonding(std::int32_t code)
{
    return Keep(code, 0, 4, bNone);
}
TPhaseSequence CodeToPhaseSequence(std::int32_t code)
{
    return Keep(code, 0, 1, psNone);
}
TDuctMat CodeToDuctMat(std::int32_t code)
{
    // Code 8 lies within the range but is not accepted as a material, so it is caught before the
    // range check.
    return code == 8 ? dmNone : Keep(code, 0, 18, dmNone);
}
TCondConfig CodeToCondConfig(std::int32_t code)
{
    // The range starts at 1 here, so a stored 0 becomes ccRound.
    return Keep(code, 1, 2, ccRound);
}
TCondType CodeToCondType(std::int32_t code)
{
    return Keep(code, 1, 6, ctSolid);
}
TCondMat CodeToCondMat(std::int32_t code)
{
    return Keep(code, 1, 1, cmCu);
}
TInsMat CodeToInsMat(std::int32_t code)
{
    return Keep(code, 0, 15, imNone);
}
TScreenMat CodeToScreenMat(std::int32_t code)
{
    return Keep(code, 0, 4, TScreenMat::scrNone);
}
TSAMat CodeToSAMat(std::int32_t code)
{
    return Keep(code, 0, 5, TSAMat::samNone);
}
TSheConfig CodeToSheConfig(std::int32_t code)
{
    // Code 1 is within the range too, but is read as scCommon instead of the value with that
    // ordinal.
    return code == 1 ? scCommon : Keep(code, 0, 5, scCommon);
}
TArmConfig CodeToArmConfig(std::int32_t code)
{
    return Keep(code, 0, 1, acNone);
}
TArmType CodeToArmType(std::int32_t code)
{
    return Keep(code, 0, 2, atNone);
}
TArmLay CodeToArmLay(std::int32_t code)
{
    return Keep(code, 0, 3, alNone);
}
TProtMat CodeToProtMat(std::int32_t code)
{
    return Keep(code, 1, 4, pcRubber);
}
TOilDuct CodeToOilDuct(std::int32_t code)
{
    return Keep(code, 0, 2, odNone);
}
TPipeMat CodeToPipeMat(std::int32_t code)
{
    return Keep(code, 0, 2, pmNone);
}

std::string NietBerekenbaarWaarschuwing(const std::string &description, const std::string &phrases)
{
    // Nothing is put between the phrases and the closing sentence, so the phrases must bring their
    // own ending and space.
    return description + ": " + phrases +
           vertaal("locationfile", "ingelezen zoals opgeslagen, maar zo niet te berekenen.");
}

// Adds one line for the environment, when it has a problem, and one for each circuit that fails
// its check. The location is only read, so nothing is repaired or removed.
void AddNietBerekenbaarWaarschuwingen(const TNetwerk &netwerk, TStringList &warnings)
{
    // The circuit check needs an environment as well, so without one there are no warnings at all.
    if (netwerk.Omgeving == nullptr) {
        return;
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    std::string phrases;
    std::string steady;
    // The steady-state check decides which warning is given, but its own text is not used: the
    // phrases come from the full check of the values, so they can also name what only the course
    // in time needs.
    if (!CheckOmgevingVoorBerekening(omgeving, steady)) {
        CheckOmgevingWaarden(omgeving, phrases);
        warnings.push_back(NietBerekenbaarWaarschuwing(DescribeOmgeving(&omgeving), phrases));
    } else if (!CheckOmgevingWaarden(omgeving, phrases)) {
        // Only what the course in time needs (the thermal diffusivity): the steady state is
        // calculated as it stands.
        warnings.push_back(DescribeOmgeving(&omgeving) + ": " + phrases +
                           vertaal("locationfile",
                                   "ingelezen zoals opgeslagen; de stationaire toestand is zo te "
                                   "berekenen, het verloop in de tijd (stapbelasting, noodstroom, "
                                   "dagcyclus) niet."));
    }
    for (const auto &tak : netwerk.TakLijst) {
        const auto *circuit = dynamic_cast<const TCircuit *>(tak.get());
        // Other branches than circuits, and circuits outside the smNietVerwijderd2 mode, get no
        // warning.
        if (circuit == nullptr || !IsTakInModeNoSheet(*circuit, smNietVerwijderd2)) {
            continue;
        }
        // The text is shared by all rounds and may still hold the phrases of the environment or of
        // an earlier circuit.
        phrases.clear();
        if (!CheckCircuitVoorBerekening(*circuit, omgeving, phrases)) {
            warnings.push_back(
                NietBerekenbaarWaarschuwing(DescribeObjectInMessage(circuit), phrases));
        }
    }
}

void AddHerstelWaarschuwingen(const TNetwerk &netwerk, const std::string &omgevingLine,
                              const std::vector<RepairedCircuit> &repaired, TStringList &warnings)
{
    // The line on the environment comes before those on the circuits; an empty text means that
    // there is none to add.
    if (!omgevingLine.empty()) {
        warnings.push_back(omgevingLine);
    }
    AddCircuitRepairLines(netwerk, repaired, warnings,
                          static_cast<std::size_t>(MessageListLinesPerBox));
}

// Records a circuit that is left out of the location: its number and name, what kind it is, and
// the reasons taken from its messages. Name and number are copied, so the record does not depend
// on the circuit afterwards.
TLeftOutCircuit LeftOutCircuitRecord(const TCircuit &circuit, std::string_view description,
                                     std::span<const std::string> messages)
{
    TLeftOutCircuit left;
    left.Nr = circuit.Nr;
    left.Naam = circuit.Naam;
    // A cable type without conductors marks a circuit that is not a real cable. Without a cable
    // type this is false, and neither of the two kinds below is set.
    const bool pseudo = circuit.Kabeltype && circuit.Kabeltype->n_cond == 0;
    left.MeasuringPoint = pseudo && IsMeetpunt(circuit);
    // The measuring point goes first, so a circuit is never recorded as both kinds.
    left.HeatSource = pseudo && !left.MeasuringPoint && IsWarmtebron(circuit);
    // True for ordinary circuits as well as heat sources, and also when the cable type is missing.
    left.GivesOffHeat = !left.MeasuringPoint;
    // Strips each message to its bare reason, as the record names the circuit itself. With
    // description "Circuit 5", the message "Circuit 5: no depth; " loses the description, then ":
    // " in front and "; " at the end, leaving "no depth". The view is a copy, so the caller's
    // messages stay as they are.
    for (std::string_view text : messages) {
        if (!description.empty() && text.starts_with(description)) {
            text.remove_prefix(description.size());
        }
        while (!text.empty() && (text.front() == ':' || text.front() == ' ')) {
            text.remove_prefix(1);
        }
        while (!text.empty() && (text.back() == ';' || text.back() == ' ' || text.back() == '.')) {
            text.remove_suffix(1);
        }
        // A message with nothing left adds no reason and no stray separator; the others are joined
        // as "no depth; no load".
        if (!text.empty()) {
            left.Reason += (left.Reason.empty() ? "" : "; ") + std::string(text);
        }
    }
    return left;
}

} // namespace kelvo
