#include "macro/macrolocation.h"

#include "base/vertaal.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macroslots.h"
#include "macro/macroworkbookutil.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "reports/exporteren.h"

#include <new>
#include <unordered_set>

namespace kelvo {

namespace {

void FreeLocation(std::unique_ptr<TNetwerk> &netwerk)
{
    if (netwerk) {
        ClearNetwerk(*netwerk);
        FreeNetwerk(netwerk);
    }
}

// A copy of the run's location with its presentations: a stored snapshot or what a new window
// shows.
std::unique_ptr<TNetwerk> CopyOfRunLocation(MacroContext &context)
{
    auto copy = NieuwNetwerk();
    CopyWholeNetwerk(*context.Netwerk, *copy, true);
    return copy;
}

// The export settings as they were, put back whatever happens in between.
class ExportSettingsKept {
public:
    ExportSettingsKept() : m_kept(GlobalExportInstellingen) {}
    ~ExportSettingsKept() { GlobalExportInstellingen = m_kept; }
    ExportSettingsKept(const ExportSettingsKept &) = delete;
    ExportSettingsKept &operator=(const ExportSettingsKept &) = delete;

private:
    TExportInstellingen m_kept;
};

} // namespace

void DefineLocationVariables(MacroContext &context, const std::string &thisSheet)
{
    std::int32_t err = 0;
    SetMacroVariable(context.Variables, "Location", opSet, TTypedValue::Object(context.Netwerk),
                     err);
    SetMacroVariable(context.Variables, "Environment", opSet,
                     TTypedValue::Object(context.Netwerk->Omgeving.get()), err);
    SetMacroVariable(context.Variables, "Thissheet", opSet, TTypedValue::Text(thisSheet), err);
}

void ReleaseStoredNetwerken(MacroContext &context)
{
    for (std::unique_ptr<TNetwerk> &stored : context.StoredNetwerken)
        FreeLocation(stored);
}

void ExecuteOpenNetwork(MacroContext &context, MacroStep &step)
{
    std::string name;
    if (!EvaluateText(context, step.Params[0], name, step.Err))
        return;
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    if (LoadNetwerk(*netwerk, name, messages) != lnGelezen)
        step.Err = meOpenenNetwerk;
    // The location read (or what could be read of it) is the run's location from now on. The
    // one it replaces stays with the run until the run ends, so that objects variables still
    // hold remain valid; the snapshots of it go, since they restore into it.
    ReleaseStoredNetwerken(context);
    context.OwnedNetwerken.push_back(std::move(netwerk));
    context.Netwerk = context.OwnedNetwerken.back().get();
    context.CalculationRefused = false;
    DefineLocationVariables(context, std::string());
    context.Sheet = nullptr;
}

void ExecuteShowNetwork(MacroContext &context, MacroStep &step)
{
    std::string caption;
    if (step.Params.empty())
        caption = vertaal("macro", "Via macro");
    else if (!EvaluateText(context, step.Params[0], caption, step.Err))
        return;
    if (!context.Host.ShowNetwerk)
        return;
    std::unique_ptr<TNetwerk> copy = CopyOfRunLocation(context);
    context.Host.ShowNetwerk(*copy, caption);
    FreeLocation(copy);
}

void ExecuteSaveNetwork(MacroContext &context, MacroStep &step)
{
    std::string name;
    if (!EvaluateText(context, step.Params[0], name, step.Err))
        return;
    std::string reason;
    if (name.empty() || !context.MayWrite("SAVENETWORK", name)) {
        step.Err = meOpslaanNetwerk;
    } else if (!SaveNetwerk(*context.Netwerk, name, FormatK24, false, reason)) {
        step.Err = meOpslaanNetwerk;
        context.NoteFailedWrite(name, reason);
    }
}

void ExecuteStoreNetwork(MacroContext &context, MacroStep &step)
{
    std::int32_t index = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, index, step.Err))
        return;
    std::unique_ptr<TNetwerk> copy = CopyOfRunLocation(context);
    std::unique_ptr<TNetwerk> &slot = context.StoredNetwerken[static_cast<std::size_t>(index)];
    FreeLocation(slot);
    slot = std::move(copy);
}

void ExecuteRestoreNetwork(MacroContext &context, MacroStep &step)
{
    std::int32_t index = 0;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, index, step.Err))
        return;
    TNetwerk *stored = context.StoredNetwerken[static_cast<std::size_t>(index)].get();
    if (stored == nullptr) {
        step.Err = meGeenStoredNetwerk;
        return;
    }
    step.Changed = true;
    TNetwerk &netwerk = *context.Netwerk;
    // Every branch goes back onto the branch it was copied from, when that one is still a
    // branch of the run's location.
    std::unordered_set<const ModelObject *> branches;
    for (const auto &tak : netwerk.TakLijst)
        branches.insert(tak.get());
    for (const auto &tak : stored->TakLijst) {
        auto *original = dynamic_cast<TTak *>(tak->CopyObject);
        if (original != nullptr && branches.count(original) != 0)
            CopyTak(*tak, *original, false);
    }
    // Load behaviours and growths pair by their place in the list; a list the run's location
    // has fewer of stops the restore there.
    const std::size_t gedragen = std::min(stored->GedragLijst.size(), netwerk.GedragLijst.size());
    for (std::size_t i = 0; i < gedragen; ++i)
        CopyGedrag(*stored->GedragLijst[i], *netwerk.GedragLijst[i]);
    if (gedragen < stored->GedragLijst.size()) {
        step.Err = meGeenStoredNetwerk;
        return;
    }
    const std::size_t groeien = std::min(stored->GroeiLijst.size(), netwerk.GroeiLijst.size());
    for (std::size_t i = 0; i < groeien; ++i)
        CopyGroei(*stored->GroeiLijst[i], *netwerk.GroeiLijst[i]);
    if (groeien < stored->GroeiLijst.size())
        step.Err = meGeenStoredNetwerk;
}

void ExecuteExportNetwork(MacroContext &context, MacroStep &step)
{
    std::string name;
    if (!EvaluateText(context, step.Params[0], name, step.Err))
        return;
    if (name.empty() || !context.MayWrite("EXPORTNETWORK", name)) {
        step.Err = meOpslaanWerkboek;
        return;
    }
    ExportSettingsKept kept;
    GlobalExportInstellingen.AllSheets = true;
    GlobalExportInstellingen.AllObjects = true;
    GlobalExportInstellingen.Typegegevens = true;
    GlobalExportInstellingen.Bijzonderheden = true;
    GlobalExportInstellingen.Betrouwbaarheidsgegevens = true;
    GlobalExportInstellingen.SaveAsFileNaam = name;
    std::string fileName;
    std::string reason;
    try {
        // Out of memory is the run's, not the line's: it breaks the run off as on any other line.
        ExportNetwerk(*context.Netwerk, nullptr, fileName, reason, LocalNow, OutOfMemory::Raised);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &e) {
        fileName.clear();
        reason = e.what();
    }
    if (fileName.empty()) {
        step.Err = meOpslaanWerkboek;
        context.NoteFailedWrite(name, reason);
    }
}

void AddLocationExecutors(std::array<MacroExecutor, MacroStatementCount> &executors)
{
    executors[mcOpenNetwork] = ExecuteOpenNetwork;
    executors[mcShowNetwork] = ExecuteShowNetwork;
    executors[mcSaveNetwork] = ExecuteSaveNetwork;
    executors[mcStoreNetwork] = ExecuteStoreNetwork;
    executors[mcRestoreNetwork] = ExecuteRestoreNetwork;
    executors[mcExportNetwork] = ExecuteExportNetwork;
}

} // namespace kelvo
