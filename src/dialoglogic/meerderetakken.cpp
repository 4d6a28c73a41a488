#include "dialoglogic/meerderetakken.h"

#include "dialoglogic/circuitregels.h"
#include "model/check.h"
#include "model/count.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/select.h"

#include <algorithm>

namespace kelvo {

bool IsTakInScope(const TTak &tak, const TSheet *sheet, bool alleBladen)
{
    return alleBladen ? IsTakVisibleOnAnySheet(tak) : IsTakVisibleOnSheet(tak, sheet);
}

bool IsAffectedTak(const TTak &tak, const TSheet *sheet, bool alleBladen)
{
    return tak.Selected && IsTakInScope(tak, sheet, alleBladen);
}

void DeselecteerNietTakken(TNetwerk &netwerk, const TSheet *sheet, std::int32_t selecteerMode)
{
    for (std::uint8_t kind : {osTekst, osBuisbank, osLegenda}) {
        if (selecteerMode == 1) {
            ClearSelectedOfKind(kind, netwerk);
        } else {
            ClearSelectedOfKindOnSheet(kind, netwerk, sheet);
        }
    }
}

std::vector<TCircuit *> AffectedCircuits(const TNetwerk &netwerk, const TSheet *sheet,
                                         bool alleBladen)
{
    std::vector<TCircuit *> circuits;
    for (const auto &tak : netwerk.TakLijst) {
        if (tak && TakSoort(tak.get()) == tsCircuit && IsAffectedTak(*tak, sheet, alleBladen)) {
            circuits.push_back(static_cast<TCircuit *>(tak.get()));
        }
    }
    return circuits;
}

SpanningsRange BepaalSpanningsBereik(const TNetwerk &netwerk, const TSheet *sheet, bool alleBladen)
{
    SpanningsRange range;
    for (const TCircuit *circuit : AffectedCircuits(netwerk, sheet, alleBladen)) {
        if (circuit->Kabeltype) {
            range.laagste = std::min(range.laagste, circuit->Kabeltype->Unom);
            range.hoogste = std::max(range.hoogste, circuit->Kabeltype->Unom);
        }
    }
    return range;
}

std::vector<TKabeltype *>
NieuwKabeltypeLijst(const std::vector<std::unique_ptr<TKabeltype>> &library,
                    const SpanningsRange &range)
{
    std::vector<TKabeltype *> types;
    for (const auto &type : library) {
        if (type && type->Unom >= 0.75 * range.laagste && type->Unom <= 3.5 * range.hoogste) {
            types.push_back(type.get());
        }
    }
    return types;
}

std::vector<std::string> OudKabeltypeLijst(const TNetwerk &netwerk, const TSheet *sheet,
                                           bool alleBladen)
{
    std::vector<std::string> names;
    for (const TCircuit *circuit : AffectedCircuits(netwerk, sheet, alleBladen)) {
        if (circuit->Kabeltype && !circuit->Kabeltype->Naam.empty() &&
            std::find(names.begin(), names.end(), circuit->Kabeltype->Naam) == names.end()) {
            names.push_back(circuit->Kabeltype->Naam);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool HasSelectedCircuitOnSheet(const TNetwerk &netwerk, const TSheet *sheet)
{
    std::int32_t count = 0;
    std::int32_t selected = 0;
    TTak *single = nullptr;
    CountTakken(netwerk, sheet, smZichtbaarOpBlad, TTakSoortSet{tsCircuit}, count, selected,
                single);
    return selected > 0;
}

bool PasTakAan(TTak &tak, const MeerdereTakkenKeuzes &k, const TCalculationOptions &calc)
{
    bool changed = false;
    if (k.naam) {
        tak.Naam = k.naamTekst;
        changed = true;
    }
    if (k.bijzonderheid) {
        SetBijzonderheid(tak.Bijzonderheden, k.kenmerk + "=" + k.waarde);
        changed = true;
    }
    if (TakSoort(&tak) != tsCircuit) {
        return changed;
    }
    auto &c = static_cast<TCircuit &>(tak);
    if (!IsKabelCircuit(c)) {
        return changed;
    }
    if (k.kabeltype && k.nieuwKabeltype != nullptr && c.Kabeltype &&
        (k.oudKabeltype.empty() || k.oudKabeltype == c.Kabeltype->Naam)) {
        CopyKabeltype(*k.nieuwKabeltype, *c.Kabeltype);
        if (const auto temp = CircuitMaxCondTemp(calc, *k.nieuwKabeltype)) {
            c.ThetaCondMax = *temp;
        }
        c.Distance = k.nieuwKabeltype->D_ext;
        changed = true;
    }
    if (k.fasevolgorde && k.fasevolgordeItem >= 0 && k.fasevolgordeItem <= 1) {
        c.PhaseSequence = static_cast<TPhaseSequence>(k.fasevolgordeItem);
        changed = true;
    }
    if (k.bonding && k.bondingItem >= 0 && k.bondingItem <= static_cast<int>(bNone)) {
        c.Bonding = static_cast<TBonding>(k.bondingItem);
        changed = true;
    }
    if (k.materiaal && k.materiaalItem >= 0 &&
        k.materiaalItem <= static_cast<int>(dmPEfilled08KmW)) {
        c.Buis.DuctMat = static_cast<TDuctMat>(k.materiaalItem);
        changed = true;
    }
    if (k.x) {
        c.Xpos[0] = k.xWaarde;
        changed = true;
    }
    if (k.diepte) {
        c.Depth[0] = k.diepteWaarde;
        changed = true;
    }
    if (k.stroom) {
        c.Stroom = k.stroomWaarde;
        changed = true;
    }
    if (k.binnendiameter) {
        c.Buis.DductInt = k.binnendiameterWaarde;
        changed = true;
    }
    if (k.buitendiameter) {
        c.Buis.DductExt = k.buitendiameterWaarde;
        changed = true;
    }
    if (k.vergrendelen) {
        c.CurrentLock = k.vergrendelenWaarde;
        changed = true;
    }
    if (k.inBuis) {
        c.Buis.CableInDuct = k.inBuisWaarde;
        changed = true;
    }
    if (k.inEenBuis) {
        c.Buis.CablesInOneDuct = k.inEenBuisWaarde;
        changed = true;
    }
    return changed;
}

void VoerMeerdereTakkenUit(TNetwerk &netwerk, const TSheet *sheet, std::int32_t selecteerMode,
                           bool alleBladen, const MeerdereTakkenKeuzes &keuzes,
                           const TCalculationOptions &calc, TUndoSessionList &undoSessions,
                           TStringList &fouten)
{
    static const TOmgeving noOmgeving;
    const TOmgeving &omgeving = netwerk.Omgeving ? *netwerk.Omgeving : noOmgeving;
    for (const auto &owned : netwerk.TakLijst) {
        TTak *tak = owned.get();
        if (tak == nullptr) {
            continue;
        }
        if (!IsAffectedTak(*tak, sheet, alleBladen)) {
            if (selecteerMode == 1) {
                tak->Selected = false;
            }
            continue;
        }
        AddUndoObject(undoSessions, 0, netwerk, tak, nullptr);
        std::unique_ptr<TTak> scratch = CreateTak(nullptr, TakSoort(tak));
        CopyTak(*tak, *scratch, false);
        bool keep = PasTakAan(*tak, keuzes, calc);
        if (keep) {
            std::string report;
            if (!CheckTak(tak, omgeving, report, false)) {
                CopyTak(*scratch, *tak, false);
                fouten.push_back(report);
                keep = false;
            }
        }
        if (!keep) {
            if (IsObjectVisibleInScope(tak, sheet, selecteerMode)) {
                tak->Selected = false;
            }
            RemoveUndoObject(undoSessions, 0, tak);
        }
        FreeTak(scratch);
    }
    DeselecteerNietTakken(netwerk, sheet, selecteerMode);
}

} // namespace kelvo
