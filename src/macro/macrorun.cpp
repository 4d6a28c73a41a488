/*
 * Runs macros line by line. RunMacro works on a linked copy of the user's location and stops at
 * the host's limits; RunTextMacro works directly on the location it is given, allows only text
 * statements and stops at a work budget. Both first check the structure, which also fills
 * context.Blocks, then parse each line that is no comment, send it through the host's executor
 * table and go on from step.LineIndex. An error in a line becomes a message and does not end the
 * run. IsMacroText decides by majority whether lines are a macro at all.
 */
#include "macro/macrorun.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "macro/macroerrors.h"
#include "macro/macroexec.h"
#include "macro/macrolocation.h"
#include "macro/macroslots.h"
#include "macro/macrostatements.h"
#include "macro/macroworkbooks.h"
#include "model/free.h"
#include "model/kleur.h"
#include "model/kopie.h"
#include "model/nieuw.h"

#include <chrono>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

std::string T(std::string_view text)
{
    return vertaal("macro", text);
}

// Takes the untranslated template, so callers mark it with VERTAAL_NOOP and the lookup happens
// here. Only the first %1 is replaced: 60 gives "(60 s)" in the time message. A translation
// without %1 is returned as it is.
std::string WithNumber(std::string_view templ, std::int64_t n)
{
    std::string s = T(templ);
    const std::size_t at = s.find("%1");
    if (at != std::string::npos) {
        s.replace(at, 2, std::to_string(n));
    }
    return s;
}

// The messages of a text macro become the labels of its object: a long line they quote is cut
// short.
constexpr std::int32_t MaxQuotedLine = 200;
// For whole messages and reasons; the limit above is for a macro line quoted inside one.
constexpr std::int32_t MaxLabelMessage = 300;

// A text within the length comes back unchanged. The ellipsis is added on top of the length, so
// room for it must not be counted in the limit.
std::string Shortened(const std::string &text, std::int32_t length)
{
    if (text.size() <= static_cast<std::size_t>(length)) {
        return text;
    }
    return LeftChars(text, length) + "…";
}

// Marks a run as going on for as long as it lives.
class RunningGuard {
public:
    // The flag is set here without a look at its earlier value, so the caller has to test it
    // first. The destructor clears it on every way out, an exception included.
    explicit RunningGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~RunningGuard() { m_flag = false; }
    // A copy would clear the flag when it goes, while the first guard still stands for a run.
    RunningGuard(const RunningGuard &) = delete;
    RunningGuard &operator=(const RunningGuard &) = delete;

private:
    // A reference into the host, which therefore has to outlive the guard.
    bool &m_flag;
};

// Empty places in a list are skipped, so f can rely on an object.
template <typename T> void ForEachPlaceable(std::vector<std::unique_ptr<T>> &list, auto &&f)
{
    for (auto &object : list) {
        if (object) {
            f(static_cast<TZelmarObject &>(*object));
        }
    }
}

// Visits branches, texts, busbars and legends. Sheets are not among them and need their own loop,
// as in MakeWorkingCopy. f is used for four lists, so it is passed on as it is and not moved.
void ForEachPlaceable(TNetwerk &netwerk, auto &&f)
{
    ForEachPlaceable(netwerk.TakLijst, f);
    ForEachPlaceable(netwerk.TekstLijst, f);
    ForEachPlaceable(netwerk.BuisbankLijst, f);
    ForEachPlaceable(netwerk.LegendaLijst, f);
}

// The working copy of the user's location, with every object linked to its original. The
// user's objects keep the counterparts they had.
std::unique_ptr<TNetwerk> MakeWorkingCopy(TNetwerk &user)
{
    // The copying uses CopyObject for its own links, so the values of the user's objects are noted
    // before it and put back after it.
    std::vector<std::pair<TZelmarObject *, TZelmarObject *>> kept;
    ForEachPlaceable(user, [&kept](TZelmarObject &z) { kept.emplace_back(&z, z.CopyObject); });
    std::vector<std::pair<TSheet *, TSheet *>> keptSheets;
    for (auto &sheet : user.SheetLijst) {
        if (sheet) {
            keptSheets.emplace_back(sheet.get(), sheet->CopyObject);
        }
    }
    auto copy = NieuwNetwerk();
    CopyWholeNetwerk(user, *copy, true);
    // Has to follow the copying directly: at this point CopyObject of each copied object leads to
    // its original, and that link is moved to DevObject[2].
    LinkCopyToOriginals(*copy);
    for (auto &[object, counterpart] : kept) {
        object->CopyObject = counterpart;
    }
    for (auto &[sheet, counterpart] : keptSheets) {
        sheet->CopyObject = counterpart;
    }
    return copy;
}

// Of the sheet only the name is used, so RunMacro can pass the user's own sheet before it has
// looked up the counterpart in the copy. Without a sheet the name is empty.
void DefinePredefinedVariables(MacroContext &context, TSheet *sheet)
{
    std::int32_t err = 0;
    DefineLocationVariables(context, sheet != nullptr ? sheet->Naam : std::string());
    SetMacroVariable(context.Variables, "Options", opSet, TTypedValue::Object(MacroOptionsMarker()),
                     err);
    SetMacroVariable(context.Variables, "System", opSet, TTypedValue::Object(MacroSystemMarker()),
                     err);
}

// Runs one parsed line through its executor. A line with fewer parameters than its statement
// needs (the check lets a few through) gives 12.
void Dispatch(MacroContext &context, MacroStep &step)
{
    // Executors read step.Params by index without a test of their own, ExecuteInput for instance
    // its second one, so this has to come before the call.
    if (step.Params.size() < MacroStatementOf(step.Code).NeededParams) {
        step.Err = meAantalParameters;
        return;
    }
    // An empty place in the table means that this host does not offer the statement; the line gets
    // an error and the run goes on.
    const MacroExecutor &executor = context.Host.Executors[step.Code];
    if (executor) {
        executor(context, step);
    } else {
        step.Err = meNietBeschikbaar;
    }
}

// The bytes a list of lines keeps, counted as lines are added: the characters of each line and
// the room of the line itself. A list that was emptied is counted again from its start.
class KeptLines {
public:
    // Each line is added once, so asking before every statement costs only the new lines. Lines of
    // 10 and 20 characters count as 30 plus twice sizeof(std::string).
    std::size_t Bytes(const TStringList &lines)
    {
        // Fewer lines than were counted means that the list was emptied in between; the old total
        // no longer applies.
        if (lines.size() < counted_) {
            counted_ = 0;
            bytes_ = 0;
        }
        for (; counted_ < lines.size(); ++counted_) {
            bytes_ += lines[counted_].size() + sizeof(std::string);
        }
        return bytes_;
    }

private:
    // The lines at the front of the list that bytes_ already includes.
    std::size_t counted_ = 0;
    std::size_t bytes_ = 0;
};

// A skipped line is no error and its parameters are not evaluated. A text macro passes over DEBUG;
// a file run passes over mcTextResultColor, and over the two view statements unless it is in
// result mode.
bool SkippedInRun(const MacroContext &context, std::uint8_t code)
{
    if (context.TextMacro) {
        return code == mcDebug;
    }
    if (code == mcTextResultColor) {
        return true;
    }
    return (code == mcView || code == mcViewColor) && !context.ResultMode;
}

} // namespace

// Reads CopyObject, so it must run while that still leads from the copy to the original.
// Afterwards the link no longer depends on CopyObject; VIEW and VIEWCOLOR find the user's branch
// through it.
void LinkCopyToOriginals(TNetwerk &copy)
{
    ForEachPlaceable(copy, [](TZelmarObject &z) { z.DevObject[2] = z.CopyObject; });
}

// False means that nothing was run: another run is going on with this host, or the structure check
// failed. True says only that the run took place, also when it was cancelled, hit a limit or gave
// errors, so callers have to look at runMessages.
bool RunMacro(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
              const TCalculationOptions &calcOptions, bool resultMode, TStringList &output,
              TStringList &checkMessages, TStringList &runMessages, MacroHost &host)
{
    if (host.Running) {
        checkMessages.push_back(vertaal("macro", "Er wordt al een macro uitgevoerd."));
        return false;
    }
    // Made only after the test: a refused second call must not clear the flag of the run that is
    // still going on. The context is declared later and so is destroyed before the flag is
    // cleared.
    RunningGuard running(host.Running);
    MacroContext context(host);
    // Filled by the check but not used here, because a file run may hold any statement;
    // RunTextMacro does act on it.
    bool nonText = false;
    if (!CheckMacroStructure(lines, nonText, checkMessages, context.Blocks)) {
        return false;
    }
    if (host.Debug != nullptr) {
        host.Debug->Prepare(vertaal("macro", "Debug"));
    }
    if (resultMode) {
        // Works on the user's location and not on the copy, since that is where VIEWCOLOR puts its
        // colours; those of an earlier run would otherwise stay beside the new ones.
        ClearResultKleur(netwerk, static_cast<std::int32_t>(bMacro));
    }

    // The context owns the copy and context.Netwerk only points to it. The pointer stays good when
    // more locations are added, because the list holds owners and not the locations themselves.
    context.OwnedNetwerken.push_back(MakeWorkingCopy(netwerk));
    context.Netwerk = context.OwnedNetwerken.back().get();
    context.UserNetwerk = &netwerk;
    context.Calc = calcOptions;
    context.ResultMode = resultMode;
    context.Output = &output;
    context.RunMessages = &runMessages;
    DefinePredefinedVariables(context, sheet);
    context.Sheet = nullptr;
    // The macro must work on the sheet of the copy, found at the same index as the user's sheet.
    // Without a sheet, or with one that is not in the list, context.Sheet stays null.
    for (std::size_t k = 0; k < netwerk.SheetLijst.size(); ++k) {
        if (sheet != nullptr && netwerk.SheetLijst[k].get() == sheet &&
            k < context.Netwerk->SheetLijst.size()) {
            context.Sheet = context.Netwerk->SheetLijst[k].get();
            break;
        }
    }

    // Worked out once for all lines, because a statement can move the run to any line and block
    // comments cannot be judged from a single line.
    const std::vector<bool> blockComment = MarkBlockComments(lines);
    // The clock starts after the check and the copying, so these do not count towards the time
    // limit.
    const auto start = host.Clock();
    const std::int32_t maxSeconds = host.MaxSeconds;
    const std::int32_t maxIterations = host.MaxIterations;
    std::int64_t executed = 0;
    KeptLines keptOutput;
    KeptLines keptRun;
    // Starts at the lines already present, so that only a change made by this run is reported to
    // the host.
    std::size_t toldOutput = output.size();
    std::vector<std::string> params;
    // A run that runs out of memory puts none of the text files it was writing in place: each
    // keeps its earlier content (a file cut off somewhere would replace it).
    try {
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(lines.size()); ++i) {
            const auto index = static_cast<std::size_t>(i);
            if (!blockComment[index] && !IsCommentLine(lines[index])) {
                // The limits hold between lines: a run that ends by itself never reports one.
                if (executed > 0) {
                    if (host.Cancel && host.Cancel()) {
                        runMessages.push_back(vertaal("macro", "Macro afgebroken."));
                        break;
                    }
                    // 0 switches the limit off. With 60 a run at exactly 60 seconds still goes on.
                    // A statement that takes long is not interrupted; the time is looked at when
                    // it has ended.
                    if (maxSeconds > 0 && host.Clock() - start > std::chrono::seconds(maxSeconds)) {
                        runMessages.push_back(WithNumber(
                            VERTAAL_NOOP("macro", "Maximale uitvoeringstijd (%1 s) bereikt."),
                            maxSeconds));
                        break;
                    }
                    // Counts statements carried out and not rounds of a loop: with a limit of 1000
                    // the message comes before statement 1001. Skipped statements count too.
                    if (maxIterations > 0 && executed >= maxIterations) {
                        runMessages.push_back(WithNumber(
                            VERTAAL_NOOP("macro", "Maximaal aantal iteraties (%1) bereikt."),
                            maxIterations));
                        break;
                    }
                    // Output and run messages count together, as a macro can fill memory with
                    // either; a loop with a failing line adds a message each round.
                    if (host.MaxKeptBytes > 0 &&
                        keptOutput.Bytes(output) + keptRun.Bytes(runMessages) > host.MaxKeptBytes) {
                        runMessages.push_back(WithArg(
                            vertaal("macro", "Maximale omvang van uitvoer en meldingen (%1) "
                                             "bereikt."),
                            MebibyteText(host.MaxKeptBytes)));
                        break;
                    }
                }
                const auto lineIndex = static_cast<std::int32_t>(i);
                std::uint8_t code = 0;
                std::int32_t parseError = 0;
                ParseMacroStatement(lines[index], code, params, parseError);
                // These two drop the results of the working copy before they run, so that happens
                // even when the statement then fails.
                if (code == mcTemperature || code == mcMaxCurrent) {
                    ClearResultaten(*context.Netwerk, AllResultKinds);
                }
                MacroStep step{code, params};
                // Set before the executor is called, which may change it to continue elsewhere.
                step.LineIndex = lineIndex;
                if (!SkippedInRun(context, code)) {
                    Dispatch(context, step);
                }
                // Results calculated before the change no longer fit the altered location. Only
                // the copy is cleared; the user's own results stay.
                if (step.Changed) {
                    ClearResultaten(*context.Netwerk, AllResultKinds);
                }
                // Marks the user's location and not the copy. Success is set only when a branch of
                // the user was really reached, so a macro whose views all miss leaves no mark.
                if (step.Success && (code == mcView || code == mcViewColor)) {
                    netwerk.Resultaten.include(bMacro);
                }
                if (step.Err >= 1) {
                    runMessages.push_back(
                        MacroLineMessage(step.Err, VERTAAL_NOOP("macro", "in uitvoering van regel"),
                                         lineIndex, lines[index]));
                    runMessages.insert(runMessages.end(), step.Reasons.begin(), step.Reasons.end());
                }
                // The loop adds one after this, so an executor names the line before the one to
                // run next: a statement at index 9 that sets 4 continues at index 5. One that
                // leaves it alone goes on to the next line.
                i = step.LineIndex;
                ++executed;
                // Compares for a difference and not for growth, so a list that a statement emptied
                // is reported as well.
                if (host.OutputGrown && output.size() != toldOutput) {
                    toldOutput = output.size();
                    host.OutputGrown(output);
                }
            }
        }
    } catch (const std::bad_alloc &) {
        // False closes the slots without putting their files in place. The exception goes on to
        // the caller, so the lines after the loop are not reached.
        CloseMacroSlots(context, false);
        throw;
    }
    // Also done after a cancel or a limit, since those only leave the loop.
    host.LastResultKind = context.ResultKind;
    // Workbook 0 goes to the user however the run ended; the slots are released unsaved.
    FinishMacroSpreadsheet(context);
    return true;
}

// A file that cannot be loaded is reported like a failed check: the problem goes to checkMessages
// and nothing is run.
bool RunMacroFile(const std::string &fileName, TNetwerk &netwerk, TSheet *sheet,
                  const TCalculationOptions &calcOptions, bool resultMode, TStringList &output,
                  TStringList &checkMessages, TStringList &runMessages, MacroHost &host)
{
    TStringList lines;
    if (std::string problem; !LoadMacroFile(lines, fileName, &problem)) {
        checkMessages.push_back(problem);
        return false;
    }
    return RunMacro(lines, netwerk, sheet, calcOptions, resultMode, output, checkMessages,
                    runMessages, host);
}

void RunTextMacro(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
                  TBerekening resultKind, const TCalculationOptions &calcOptions,
                  TMacroResultColour &resultColour, TStringList &labelLines,
                  TStringList &checkMessages, TStringList &runMessages, MacroHost *host,
                  WorkBudget *budget)
{
    // Declared before the context, which keeps using the host, so that a host made here is
    // destroyed after it.
    std::unique_ptr<MacroHost> ownHost;
    if (host == nullptr) {
        ownHost = std::make_unique<MacroHost>();
        host = ownHost.get();
    }
    // Needs the host to be settled first, because the budget runs on its clock. A budget passed in
    // is used as it stands, so work already charged to it counts for this macro too.
    std::optional<WorkBudget> ownBudget;
    if (budget == nullptr) {
        ownBudget.emplace(TextMacroTime, MaxMacroTextLength, host->Clock);
        budget = &*ownBudget;
    }
    MacroContext context(*host);
    bool nonText = false;
    // Collected apart from checkMessages, so that only the messages of this check are shortened
    // and not those the caller already had.
    TStringList structureMessages;
    const bool sound = CheckMacroStructure(lines, nonText, structureMessages, context.Blocks);
    for (const std::string &message : structureMessages) {
        checkMessages.push_back(Shortened(message, MaxLabelMessage));
    }
    if (!sound) {
        return;
    }
    // One statement that is not for texts refuses the whole macro; no line of it is run.
    if (nonText) {
        checkMessages.push_back(vertaal("macro", "niet-toegestane commando's aanwezig"));
        return;
    }
    // The caller's location itself, not a copy as in RunMacro, so the statements of a text macro
    // work on the real objects.
    context.Netwerk = &netwerk;
    context.Calc = calcOptions;
    context.TextMacro = true;
    context.Budget = budget;
    context.Output = &labelLines;
    context.ResultColour = &resultColour;
    context.Sheet = sheet;
    context.ResultKind = resultKind;
    // A macro that sets no colour thus leaves this false, whatever an earlier macro put in the
    // same object.
    resultColour.Set = false;
    DefinePredefinedVariables(context, sheet);

    const std::vector<bool> blockComment = MarkBlockComments(lines);
    std::vector<std::string> params;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(lines.size()); ++i) {
        // Asked before every line, comments included. There is no limit on the number of
        // statements here, so this is what ends an endless loop that writes nothing.
        if (!budget->TimeLeft()) {
            break;
        }
        const auto index = static_cast<std::size_t>(i);
        if (!blockComment[index] && !IsCommentLine(lines[index])) {
            const auto lineIndex = static_cast<std::int32_t>(i);
            std::uint8_t code = 0;
            std::int32_t parseError = 0;
            ParseMacroStatement(lines[index], code, params, parseError);
            MacroStep step{code, params};
            step.LineIndex = lineIndex;
            if (!SkippedInRun(context, code)) {
                Dispatch(context, step);
            }
            if (budget->Spent()) {
                break; // the line did not end: only the budget's message counts
            }
            if (step.Err >= 1) {
                runMessages.push_back(
                    MacroLineMessage(step.Err, VERTAAL_NOOP("macro", "in uitvoering van regel"),
                                     lineIndex, Shortened(lines[index], MaxQuotedLine)));
                // Unlike in RunMacro the reasons are shortened too, each by itself.
                for (const std::string &reason : step.Reasons) {
                    runMessages.push_back(Shortened(reason, MaxLabelMessage));
                }
            }
            // As in RunMacro, the loop continues with the line after this one.
            i = step.LineIndex;
        }
    }
    // The message is added once, after the loop, and tells which part of the budget ran out. The
    // time is cut to whole seconds, so 2500 ms would show as 2.
    if (budget->SpentOn() == WorkBudget::Reason::Time) {
        runMessages.push_back(
            WithNumber(VERTAAL_NOOP("macro", "Maximale uitvoeringstijd (%1 s) bereikt."),
                       std::chrono::duration_cast<std::chrono::seconds>(budget->Time()).count()));
    } else if (budget->SpentOn() == WorkBudget::Reason::Output) {
        runMessages.push_back(WithNumber(
            VERTAAL_NOOP("macro", "Maximale uitvoer van tekstmacro's (%1 tekens) bereikt."),
            static_cast<std::int64_t>(budget->Characters())));
    }
}

// More macro lines than text lines are needed: 3 against 2 is a macro, 2 against 2 is not, and
// neither is an empty list or one with only comments.
bool IsMacroText(const TStringList &lines)
{
    std::int64_t macroLines = 0;
    std::int64_t textLines = 0;
    std::vector<std::string> params;
    for (const std::string &line : lines) {
        if (IsCommentLine(line)) {
            continue;
        }
        std::uint8_t code = 0;
        std::int32_t error = 0;
        ParseMacroStatement(line, code, params, error);
        // Only an unknown command or foreign text makes a line count as text; other errors, such
        // as a wrong parameter, still show a macro line. A statement that text macros do not allow
        // counts as text.
        if (error != meOnbekendCommando && error != meVreemdeTekst && IsTextMacroStatement(code)) {
            ++macroLines;
        } else {
            ++textLines;
        }
    }
    return macroLines > textLines;
}

} // namespace kelvo
