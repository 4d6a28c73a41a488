#pragma once

// The state of macro runs. Every run has its own MacroContext: its variables, blocks, block
// stack and call return stack, the location it works on (for a macro file the working copy,
// which the context owns), its copy of the calculation settings, its current sheet and result
// kind. A run started while another is going on (a label rebuild during a macro, say) therefore
// never touches the state of the other.
//
// What outlives runs belongs to a MacroHost that the caller owns and passes in (the program
// keeps one): the file-search records, the result kind of the last run, whether a run is going
// on, the random generator, the executors of the statements and the ports to the outside world
// (debug window, clock, cancel request).

#include "base/fileclash.h"
#include "base/messageport.h"
#include "base/safefile.h"
#include "base/workbudget.h"
#include "macro/macrostatements.h"
#include "macro/macrostructure.h"
#include "macro/macrovalue.h"
#include "macro/macroworkbookstate.h"
#include "model/calc.h"
#include "model/data.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kelvo {

// At most this many procedure calls are open at once.
inline constexpr std::int32_t MaxCallDepth = 1000;

// The debug window of macro runs, as the interpreter sees it. The program's window implements
// it; without a window a MacroDebugLog keeps what would be shown.
class MacroDebugPort {
public:
    virtual ~MacroDebugPort() = default;
    // At the start of a run: the caption, the text emptied, the window hidden.
    virtual void Prepare(const std::string &caption) = 0;
    // Shows the window when hidden, appends the line, repaints and lets pending events run.
    virtual void AppendLine(const std::string &line) = 0;
    // The lines shown.
    virtual TStringList Lines() const = 0;
};

class MacroDebugLog : public MacroDebugPort {
public:
    std::string Caption = "Realmemoform";
    TStringList Text;
    bool Visible = false;

    void Prepare(const std::string &caption) override;
    void AppendLine(const std::string &line) override;
    TStringList Lines() const override { return Text; }
};

// One file or folder search of FINDFIRST and FINDNEXT: the names found, in name order, and the
// position of the next one to hand out.
struct MacroFileSearch {
    bool Active = false;
    std::vector<std::string> Names;
    std::size_t Next = 0;
};

struct MacroContext;
class MacroInputPort;

// What a runner hands one statement's executor besides the context.
struct MacroStep {
    std::uint8_t Code = 0;
    const std::vector<std::string> &Params;
    std::int32_t Err = 0;
    bool Changed = false;       // a calculation input of the location changed
    std::int32_t LineIndex = 0; // the line being run; a block statement may move it
    bool Success = false;       // set by VIEW and VIEWCOLOR when they attached something
    // Why the statement failed, in the words of what refused it (a calculation's own messages:
    // the circuit and the cause); shown after the line's error.
    TStringList Reasons{};
};

using MacroExecutor = std::function<void(MacroContext &, MacroStep &)>;

class MacroHost {
public:
    MacroHost();
    MacroHost(const MacroHost &) = delete;
    MacroHost &operator=(const MacroHost &) = delete;

    // The debug window; the host's own log unless the program sets its window.
    MacroDebugPort *Debug = nullptr;
    MacroDebugLog DebugLog;
    // Asks INPUT's questions; without it every question counts as cancelled.
    MacroInputPort *Input = nullptr;
    // The clock of the run limits.
    std::function<std::chrono::steady_clock::time_point()> Clock;
    // Asked between lines of a macro file run: true ends the run ("Macro afgebroken.").
    std::function<bool()> Cancel;
    // Limits of a macro file run; 0 is no limit. The program copies them from its options.
    std::int32_t MaxSeconds = 0;
    std::int32_t MaxIterations = 0;
    // What a macro file run keeps, its output lines and run messages together (their characters
    // and the room of each line), in bytes: a run that loops writing lines ends there with a
    // message instead of taking memory without end. 0 is no limit.
    std::size_t MaxKeptBytes = std::size_t{64} << 20;
    // Told after each line of a macro file run that added output lines (TEXT), with every output
    // line so far (the list only grows during a run), so that a caller can show them as they
    // come. Without it nothing is told.
    std::function<void(const TStringList &output)> OutputGrown;

    // The local date and time that name the workbook a run leaves (workbook 0).
    std::function<std::tm()> LocalClock;
    // Makes workbook 0 of a run with one sheet; null when it cannot be made.
    std::function<std::unique_ptr<WorkbookModel>()> MakeWorkbook;
    // Opens a file the run leaves with the program that goes with it; false when it could not.
    // Without it nothing is opened.
    std::function<bool(const std::string &fileName)> OpenDocument;
    // The box that tells where workbook 0 was saved when no program opened it (or when it went
    // to the home folder for want of a temporary folder), with its button "Map openen". Without
    // it that is said among the run messages.
    UserMessagePort *Messages = nullptr;
    // SHOWNETWORK: shows the location (a copy the run gives away after the call) in a new
    // location window with the caption. Without it nothing is shown.
    std::function<void(TNetwerk &netwerk, const std::string &caption)> ShowNetwerk;

    // File searches (FINDFIRST, FINDNEXT) and folder searches (FINDFIRSTDIR, FINDNEXTDIR),
    // slots 1 to 9 at positions 0 to 8; they survive from one run to the next.
    std::array<MacroFileSearch, 9> FileSearches;
    std::array<MacroFileSearch, 9> FolderSearches;

    // The files the runs could not write (a full disk, a folder that may not be written), each
    // "<file>: <reason>": a write that failed is said as such, never passed as done. The caller
    // empties it.
    TStringList FailedWrites;
    // The files of the command that runs the macro (the macro, the location, the type
    // workbooks), each with the words that name it: no file the macro writes may be one of them,
    // under any name. Such a write is refused before anything is written and kept among the
    // FailedWrites with both files named. Empty in the program's windows.
    std::vector<CommandFile> Inputs;

    // The result kind that the last macro file run left (TEMPERATURE, MAXCURRENT).
    TBerekening LastResultKind = bGeen;
    // A macro file or editor run is going on.
    bool Running = false;

    // RANDOM; seed it for repeatable runs.
    std::mt19937_64 Random;

    // The executor of every statement; an empty one reports that the statement is not
    // available yet. Tests may put their own in.
    std::array<MacroExecutor, MacroStatementCount> Executors;
};

// One text-file slot of a run: a file open for writing (written beside its name as it goes,
// put in place when closed), or a file open
// for reading (its decoded text in memory with the position of the next character).
struct MacroTextFileSlot {
    bool Open = false;
    bool ForWriting = false;
    std::string Separator;
    bool ValuePending = false; // a value stands on the current output line
    std::string Name;          // of a file open for writing
    // A file open for writing is written beside its name and put in place whole when it is
    // closed, so that a failed write (a full disk) leaves the earlier file, not a cut-off one;
    // a name of standard output, a device or a pipe is written as it stands.
    std::unique_ptr<FileWrittenBeside> Output;
    std::FILE *File = nullptr; // where Output's bytes go
    bool WriteFailed = false;  // a write failed: the file is not put in place
    std::string Text;
    std::size_t Position = 0;
};

// A value table: rows of texts, rows of any length.
using MacroValueTable = std::vector<std::vector<std::string>>;

// The result colour of the macro of a text object (TEXTRESULTCOLOR).
struct TMacroResultColour {
    bool Set = false;
    TColor Kleur = 0;
};

struct MacroContext {
    explicit MacroContext(MacroHost &host);
    MacroContext(const MacroContext &) = delete;
    MacroContext &operator=(const MacroContext &) = delete;

    MacroHost &Host;
    MacroVariables Variables;
    MacroBlocks Blocks;
    // Blocks being run, innermost last, and the return line of every CALL at the position of
    // the procedure block it pushed (-1 elsewhere).
    std::vector<TConditional *> BlockStack;
    std::vector<std::int32_t> CallReturnStack;
    std::int32_t CallDepth = 0;

    // The location the statements work on: the working copy of a macro file run (owned here,
    // with every location that replaced it during the run) or the location of a text object.
    TNetwerk *Netwerk = nullptr;
    std::vector<std::unique_ptr<TNetwerk>> OwnedNetwerken;
    // The user's location of a macro file run; null in a text macro.
    TNetwerk *UserNetwerk = nullptr;
    TCalculationOptions Calc;
    TSheet *Sheet = nullptr;
    TBerekening ResultKind = bGeen;
    // The last calculation of the run (TEMPERATURE, MAXCURRENT) on this location was refused:
    // the runtime current of a circuit without results is then no computed value.
    bool CalculationRefused = false;
    bool ResultMode = false;
    bool TextMacro = false;
    // Where TEXT writes: the output list of the run, or the label lines of a text object.
    TStringList *Output = nullptr;
    // The run messages of a macro file run, for what a statement reports besides its error.
    TStringList *RunMessages = nullptr;
    TMacroResultColour *ResultColour = nullptr;
    // Text-file slots 1 to 9 and value tables 1 to 9, at positions 0 to 8.
    std::array<MacroTextFileSlot, 9> TextFiles;
    std::array<MacroValueTable, 9> ValueTables;
    // The cells (row, column) of each value table that hold read text (TTypedValue::ReadText:
    // a name from the location put there with STORE): restored as read text, put into a
    // workbook as text, never as a formula.
    std::array<std::set<std::pair<std::int32_t, std::int32_t>>, 9> ReadValueCells;
    // Workbook slots 1 to 9 and workbook 0.
    MacroWorkbooks Workbooks;
    // Stored-location slots 0 to 9 (STORENETWORK, RESTORENETWORK).
    std::array<std::unique_ptr<TNetwerk>, 10> StoredNetwerken;
    // Nested evaluations of the line being run (function arguments, format numbers).
    std::int32_t EvaluationDepth = 0;
    // The time and label output a text macro may still use, shared with the other text macros
    // of the same label refresh; null in a macro file run.
    WorkBudget *Budget = nullptr;

    // Pushes a procedure block with the line to return to; false with err 211 when
    // MaxCallDepth calls are open already.
    bool PushCall(TConditional *block, std::int32_t returnLine, std::int32_t &err);
    // Pushes and pops a block of any other kind.
    void PushBlock(TConditional *block);
    void PopBlock();
    TConditional *TopBlock() const { return BlockStack.empty() ? nullptr : BlockStack.back(); }

    // Frees the owned and stored locations, releases the workbooks unsaved and empties every
    // list; also done when the context ends.
    void Release();
    // Keeps a file that could not be written, with the reason, in the host's FailedWrites (once).
    void NoteFailedWrite(const std::string &file, const std::string &reason);
    // False, with the refusal noted as a failed write, when the file a statement would write is
    // one of the host's Inputs.
    bool MayWrite(const std::string &statement, const std::string &file);
    ~MacroContext();
};

} // namespace kelvo
