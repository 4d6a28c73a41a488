#pragma once

// The number index of one read of a location file: per object kind, the object kept under each
// file number, so that presentations find their sheet, selections their objects and duplicate
// numbers are noticed in constant time. Also the conversions of the numeric codes that older
// file versions write for enumeration values.

#include "model/check.h"
#include "model/data.h"
#include "model/repairtell.h"
#include "typelib/zoektype.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// One table per kind, indexed directly by number (slot 0 unused), so that every lookup and every
// duplicate test costs constant time. A table grows on demand up to its range. The tables refer
// to objects and never own them.
struct TNetwerkLeesIndexen {
    static constexpr std::int32_t MaxSheet = 9999;
    static constexpr std::int32_t MaxCircuit = 199999;
    static constexpr std::int32_t MaxVerbinding = 99999;
    static constexpr std::int32_t MaxGedrag = 999;
    static constexpr std::int32_t MaxGroei = 999;
    static constexpr std::int32_t MaxPatroon = 999;
    static constexpr std::int32_t MaxTekst = 9999;
    static constexpr std::int32_t MaxBuisbank = 9999;
    static constexpr std::int32_t MaxLegenda = 9999;

    std::vector<TSheet *> SheetIndex;
    std::vector<TCircuit *> CircuitIndex;
    std::vector<TVerbinding *> VerbindingIndex;
    std::vector<TGedrag *> GedragIndex;
    std::vector<TGroei *> GroeiIndex;
    std::vector<TPatroon *> PatroonIndex;
    std::vector<TTekst *> TekstIndex;
    std::vector<TBuisbank *> BuisbankIndex;
    std::vector<TLegenda *> LegendaIndex;

    // Every table empty.
    TNetwerkLeesIndexen();
};

// Empties every slot of every table.
void ClearLeesIndexen(TNetwerkLeesIndexen &index);

// Enter an object at its number; false (nothing entered) when the number has no slot.
bool EnterSheetIndex(TNetwerkLeesIndexen &index, TSheet *sheet);
bool EnterCircuitIndex(TNetwerkLeesIndexen &index, TCircuit *circuit);
bool EnterVerbindingIndex(TNetwerkLeesIndexen &index, TVerbinding *verbinding);
bool EnterGedragIndex(TNetwerkLeesIndexen &index, TGedrag *gedrag);
bool EnterGroeiIndex(TNetwerkLeesIndexen &index, TGroei *groei);
bool EnterPatroonIndex(TNetwerkLeesIndexen &index, TPatroon *patroon);
bool EnterTekstIndex(TNetwerkLeesIndexen &index, TTekst *tekst);
bool EnterBuisbankIndex(TNetwerkLeesIndexen &index, TBuisbank *buisbank);
bool EnterLegendaIndex(TNetwerkLeesIndexen &index, TLegenda *legenda);

// The object entered at that number; null when none or outside the table.
TSheet *FindSheetIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);
TCircuit *FindCircuitIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);
TVerbinding *FindVerbindingIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);
TTekst *FindTekstIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);
TBuisbank *FindBuisbankIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);
TLegenda *FindLegendaIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);
// The built-in entries answer for their own numbers (behaviours 0, -1, -2, -3; growths 0,
// -1 .. -5, -15; profile 0), the entered ones for 1..999.
TGedrag *FindGedragIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);
TGroei *FindGroeiIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);
TPatroon *FindPatroonIndex(const TNetwerkLeesIndexen &index, std::int32_t nr);

// The sheet a presentation record names: null outside 1..9999; the sheet entered at the number;
// otherwise a new placeholder sheet "Blad <nr>" in the button-face colour, appended to the
// location and entered in the index.
TSheet *GetOrCreateSheet(TNetwerkLeesIndexen &index, TNetwerk &netwerk, std::int32_t nr);

// The object of a reference text such as "K7", "x3", "J1", "O2"; null when the text is empty,
// its letter names no kind read here or nothing was entered at its number.
TZelmarObject *FindObjectByRef(const TNetwerkLeesIndexen &index, std::string_view ref);

// The warning line of an object that a reader keeps as the file holds it although the
// calculation will refuse it (values without a repair rule, reported by the checks of the
// calculation): "<description>: <phrases>ingelezen zoals opgeslagen, maar zo niet te berekenen.".
std::string NietBerekenbaarWaarschuwing(const std::string &description, const std::string &phrases);
// Appends that warning for the environment and for every circuit that is not deleted whose values
// the calculation refuses, in list order.
void AddNietBerekenbaarWaarschuwingen(const TNetwerk &netwerk, TStringList &warnings);

// Appends the lines that tell what the checks changed while the file was read: the environment's
// line (its trough filling and duct bank, empty when none) first, then those of the circuits
// (AddCircuitRepairLines, the first MessageListLinesPerBox of them and how many more), each
// circuit that is still in the location in the order read.
void AddHerstelWaarschuwingen(const TNetwerk &netwerk, const std::string &omgevingLine,
                              const std::vector<RepairedCircuit> &repaired, TStringList &warnings);

// The record of a circuit a reader refused: its number and name, whether it would give off heat
// (a measuring point does not), and why, from the messages of its refusal: each with the
// circuit's description and the separators around it taken off, joined by "; ".
TLeftOutCircuit LeftOutCircuitRecord(const TCircuit &circuit, std::string_view description,
                                     std::span<const std::string> messages);

// The type library by name for one read: the caller's index (a batch indexes the library once),
// else one made at the first look-up, so a location that names no type never reads the library.
class ReaderTypeLibrary {
public:
    explicit ReaderTypeLibrary(const TypeLibraryIndex *given) : m_given(given) {}
    const TypeLibraryIndex &Get()
    {
        if (m_given != nullptr) {
            return *m_given;
        }
        if (!m_own) {
            m_own.emplace();
        }
        return *m_own;
    }

private:
    const TypeLibraryIndex *m_given;
    std::optional<TypeLibraryIndex> m_own;
};

// Numeric codes of older file versions. A code in the kept range is the ordinal of the value;
// every other code gives the fallback value; nothing is reported.
TLay CodeToLay(std::int32_t code);
TTroughFilling CodeToTroughFilling(std::int32_t code);
TCableConfig CodeToCableConfig(std::int32_t code);
TConfigAir CodeToConfigAir(std::int32_t code);
TBonding CodeToBonding(std::int32_t code);
TPhaseSequence CodeToPhaseSequence(std::int32_t code);
TDuctMat CodeToDuctMat(std::int32_t code);
TCondConfig CodeToCondConfig(std::int32_t code);
TCondType CodeToCondType(std::int32_t code);
TCondMat CodeToCondMat(std::int32_t code);
TInsMat CodeToInsMat(std::int32_t code);
TScreenMat CodeToScreenMat(std::int32_t code);
TSAMat CodeToSAMat(std::int32_t code);
TSheConfig CodeToSheConfig(std::int32_t code);
TArmConfig CodeToArmConfig(std::int32_t code);
TArmType CodeToArmType(std::int32_t code);
TArmLay CodeToArmLay(std::int32_t code);
TProtMat CodeToProtMat(std::int32_t code);
TOilDuct CodeToOilDuct(std::int32_t code);
TPipeMat CodeToPipeMat(std::int32_t code);

} // namespace kelvo
