#include "dialoglogic/typeupdate.h"

#include "dialoglogic/meerderetakken.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/live.h"
#include "model/naming.h"
#include "typelib/comparetype.h"
#include "typelib/zoektype.h"

namespace kelvo {

namespace {

// The library type a circuit's type differs from, with the difference; null when the library
// has no type of that name or the two are the same.
const TKabeltype *AfwijkendLibraryType(const TCircuit &circuit, std::string &report)
{
    if (!circuit.Kabeltype) {
        return nullptr;
    }
    const TKabeltype *library = FindKabeltypeByName(circuit.Kabeltype->Naam);
    if (library == nullptr || CompareKabeltypes(*circuit.Kabeltype, *library, report)) {
        return nullptr;
    }
    return library;
}

} // namespace

TypeUpdateTelling CountTypeDifferences(const TNetwerk &netwerk, const TSheet *sheet,
                                       bool alleBladen)
{
    TypeUpdateTelling telling;
    for (const auto &tak : netwerk.TakLijst) {
        const auto *circuit = dynamic_cast<const TCircuit *>(tak.get());
        if (circuit == nullptr || !IsTakInScope(*circuit, sheet, alleBladen)) {
            continue;
        }
        ++telling.Totaal;
        if (!circuit->Selected) {
            continue;
        }
        ++telling.Geselecteerd;
        if (!circuit->Kabeltype || FindKabeltypeByName(circuit->Kabeltype->Naam) == nullptr) {
            continue;
        }
        ++telling.MetBekendType;
        std::string report;
        if (AfwijkendLibraryType(*circuit, report) != nullptr) {
            ++telling.MetAfwijkendType;
            telling.Verschillen.push_back(DescribeObject(circuit, 6) + ": " +
                                          circuit->Kabeltype->Naam + ": " + report);
        }
    }
    for (const auto &patroon : netwerk.PatroonLijst) {
        if (!patroon || patroon->Deleted || !patroon->PatroonType) {
            continue;
        }
        const TPatroonType *library = FindPatroonTypeByName(patroon->PatroonType->Naam);
        std::string report;
        if (library != nullptr && !ComparePatroonTypes(*patroon->PatroonType, *library, report)) {
            telling.Verschillen.push_back(DescribePatroon(*patroon) + ": " +
                                          patroon->PatroonType->Naam + ": " + report);
        }
    }
    return telling;
}

std::int32_t VoerTypeUpdateUit(TNetwerk &netwerk, const TSheet *sheet, std::int32_t selecteerMode,
                               bool alleBladen, bool updateKabeltypen,
                               TUndoSessionList &undoSessions, TStringList &fouten)
{
    static const TOmgeving noOmgeving;
    const TOmgeving &omgeving = netwerk.Omgeving ? *netwerk.Omgeving : noOmgeving;
    std::int32_t updated = 0;
    for (const auto &owned : netwerk.TakLijst) {
        TTak *tak = owned.get();
        if (tak == nullptr) {
            continue;
        }
        if (!IsTakInScope(*tak, sheet, alleBladen)) {
            if (selecteerMode == 1) {
                tak->Selected = false;
            }
            continue;
        }
        bool isUpdated = false;
        if (tak->Selected) {
            AddUndoObject(undoSessions, 0, netwerk, tak, nullptr);
            auto *circuit = dynamic_cast<TCircuit *>(tak);
            std::string verschil;
            const TKabeltype *library = circuit != nullptr && updateKabeltypen
                                            ? AfwijkendLibraryType(*circuit, verschil)
                                            : nullptr;
            if (library != nullptr) {
                TKabeltype oud;
                CopyKabeltype(*circuit->Kabeltype, oud);
                CopyKabeltype(*library, *circuit->Kabeltype);
                std::string report;
                if (CheckCircuit(circuit, omgeving, ckVanCircuit, report, false)) {
                    isUpdated = true;
                } else {
                    // The check brought derived settings in line with the new type: the whole
                    // circuit goes back to its snapshot (its old type alone when it has none).
                    const TUndoObject *saved =
                        undoSessions.empty() ? nullptr : FindUndoObject(*undoSessions[0], tak);
                    if (saved != nullptr && saved->SavedObject) {
                        const auto &snapshot = static_cast<const TTak &>(*saved->SavedObject);
                        CopyTak(snapshot, *tak, true);
                        tak->Revisiedatum = snapshot.Revisiedatum;
                    } else {
                        CopyKabeltype(oud, *circuit->Kabeltype);
                    }
                    fouten.push_back(report);
                }
            }
            if (!isUpdated) {
                RemoveUndoObject(undoSessions, 0, tak);
            }
        }
        if (IsObjectVisibleInScope(tak, sheet, selecteerMode)) {
            tak->Selected = isUpdated;
        }
        if (isUpdated) {
            ++updated;
        }
    }
    DeselecteerNietTakken(netwerk, sheet, selecteerMode);
    return updated;
}

} // namespace kelvo
