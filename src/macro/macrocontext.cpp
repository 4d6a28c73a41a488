/*
 * Holds the state of one macro run and takes it down again. Calls and blocks share one stack:
 * PushCall puts a procedure block on it and its return line at the same position of a second
 * stack, and PopBlock undoes either kind of push. MayWrite refuses a file that is an input of the
 * command and notes the refusal in the host's list, which outlives the run. Release empties the
 * state and also runs from the destructor.
 */
#include "macro/macrocontext.h"

#include "macro/macroerrors.h"
#include "macro/macroexec.h"
#include "macro/macrolocation.h"
#include "macro/macroslots.h"
#include "macro/macroworkbooks.h"
#include "model/free.h"
#include "reports/exporteren.h"

#include <algorithm>

namespace kelvo {

void MacroDebugLog::Prepare(const std::string &caption)
{
    Caption = caption;
    Text.clear();
    Visible = false;
}

void MacroDebugLog::AppendLine(const std::string &line)
{
    Visible = true;
    Text.push_back(line);
}

MacroHost::MacroHost()
    : Debug(&DebugLog), Clock([] { return std::chrono::steady_clock::now(); }),
      LocalClock(LocalNow), MakeWorkbook([] { return std::make_unique<WorkbookModel>(1); }),
      Random(std::random_device{}()), Executors(DefaultMacroExecutors())
{
}

MacroContext::MacroContext(MacroHost &host) : Host(host), ResultKind(host.LastResultKind) {}

MacroContext::~MacroContext()
{
    Release();
}

// Entries are compared whole, so one file with two different reasons is kept twice.
void MacroContext::NoteFailedWrite(const std::string &file, const std::string &reason)
{
    std::string entry = file + (reason.empty() ? std::string() : ": " + reason);
    // One line: a reason of several lines (a note before it) is joined.
    std::replace(entry.begin(), entry.end(), '\n', ' ');
    // A file that fails again (every later write to a full disk) is said once.
    if (std::find(Host.FailedWrites.begin(), Host.FailedWrites.end(), entry) ==
        Host.FailedWrites.end()) {
        Host.FailedWrites.push_back(std::move(entry));
    }
}

bool MacroContext::MayWrite(const std::string &statement, const std::string &file)
{
    if (Host.Inputs.empty() || file.empty()) {
        return true;
    }
    const std::vector<CommandFile> outputs = {{statement, file, {}}};
    const FileClash clash = FindFileClash(outputs, Host.Inputs);
    if (clash.What == FileClash::Kind::None) {
        return true;
    }
    const auto same = [](const std::string &text) { return text; };
    NoteFailedWrite(file, FileClashMessage(clash, outputs, Host.Inputs, same, same, {}));
    return false;
}

bool MacroContext::PushCall(TConditional *block, std::int32_t returnLine, std::int32_t &err)
{
    // Tested before anything changes, so a refused call leaves both stacks and the depth as they
    // were.
    if (CallDepth >= MaxCallDepth) {
        err = meAanroepdiepte;
        return false;
    }
    ++CallDepth;
    BlockStack.push_back(block);
    // Also cuts off return lines left by calls that have ended, as PopBlock does not shrink this
    // stack. With two blocks already open, the call lands at position 2 of both.
    CallReturnStack.resize(BlockStack.size(), -1);
    CallReturnStack.back() = returnLine;
    return true;
}

void MacroContext::PushBlock(TConditional *block)
{
    BlockStack.push_back(block);
}

void MacroContext::PopBlock()
{
    if (BlockStack.empty()) {
        return;
    }
    if (BlockStack.back()->Condition == condProcedure && CallDepth > 0) {
        --CallDepth;
    }
    BlockStack.pop_back();
}

void MacroContext::Release()
{
    CloseMacroSlots(*this);
    ReleaseMacroWorkbooks(*this);
    ReleaseStoredNetwerken(*this);
    // The stack points at blocks that Blocks hands out, so it is emptied before they go.
    BlockStack.clear();
    CallReturnStack.clear();
    CallDepth = 0;
    Blocks.Clear();
    Variables.Clear();
    // Netwerk may point at one of the owned locations freed below.
    Netwerk = nullptr;
    while (!OwnedNetwerken.empty()) {
        std::unique_ptr<TNetwerk> netwerk = std::move(OwnedNetwerken.back());
        OwnedNetwerken.pop_back();
        if (netwerk) {
            ClearNetwerk(*netwerk);
            FreeNetwerk(netwerk);
        }
    }
}

} // namespace kelvo
