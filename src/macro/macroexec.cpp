/*
 * Runs macro lines, with executors that are chosen by statement code. DefaultMacroExecutors builds
 * the table that leads from a code to its function; an executor gets the context of the run and
 * the step with its code and parameters, evaluates what it needs, acts on the context and leaves a
 * failure in step.Err. The executors here evaluate before they write, so a line whose parameters
 * fail leaves output, result colour and variables as they were.
 */
#include "macro/macroexec.h"

#include "macro/macroassign.h"
#include "macro/macrocontrol.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macrolocation.h"
#include "macro/macrooperand.h"
#include "macro/macrooutput.h"
#include "macro/macroslots.h"
#include "macro/macroworkbooks.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <cmath>
#include <exception>
#include <new>

namespace kelvo {

std::array<MacroExecutor, MacroStatementCount> DefaultMacroExecutors()
{
    // The statement code is the index, so each code has to lie below MacroStatementCount. The
    // three Add calls come last; an entry they set for a code from above replaces it.
    std::array<MacroExecutor, MacroStatementCount> executors;
    for (const std::uint8_t code : {mcSet, mcAdd, mcMultiply, mcSubtract, mcDivide}) {
        executors[code] = ExecuteAssign;
    }
    for (const std::uint8_t code : {mcSetSelection, mcAddSelection, mcMultiplySelection,
                                    mcSubtractSelection, mcDivideSelection}) {
        executors[code] = ExecuteAssignSelection;
    }
    for (const std::uint8_t code : {mcFor, mcForSelected, mcForSelection}) {
        executors[code] = ExecuteObjectLoop;
    }
    executors[mcIf] = ExecuteIf;
    executors[mcElse] = ExecuteElse;
    executors[mcWhile] = ExecuteWhile;
    executors[mcRepeat] = ExecuteRepeat;
    executors[mcUntil] = ExecuteUntil;
    executors[mcLoop] = ExecuteLoop;
    executors[mcEnd] = ExecuteEnd;
    executors[mcProcedure] = ExecuteProcedure;
    executors[mcCall] = ExecuteCall;
    executors[mcTemperature] = ExecuteCalculation;
    executors[mcMaxCurrent] = ExecuteCalculation;
    executors[mcStore] = ExecuteStore;
    executors[mcRestore] = ExecuteRestore;
    executors[mcTfOpenForRead] = ExecuteTextFileOpen;
    executors[mcTfOpenForWrite] = ExecuteTextFileOpen;
    executors[mcTfRead] = ExecuteTextFileRead;
    executors[mcTfReadLn] = ExecuteTextFileRead;
    executors[mcTfWrite] = ExecuteTextFileWrite;
    executors[mcTfWriteLn] = ExecuteTextFileWrite;
    executors[mcTfClose] = ExecuteTextFileClose;
    executors[mcCreateDir] = ExecuteCreateDir;
    executors[mcText] = ExecuteText;
    executors[mcTextResultColor] = ExecuteTextResultColor;
    AddWorkbookExecutors(executors);
    AddLocationExecutors(executors);
    AddOutputExecutors(executors);
    return executors;
}

void ExecuteAssignVariable(MacroContext &context, MacroStep &step)
{
    TTypedValue value;
    // The value is evaluated before the target is looked at, so with both wrong the error of the
    // value is reported. The line must have two parameters, as their number is not looked at here.
    EvaluateMacroExpression(context, step.Params[1], value, step.Err);
    if (step.Err != 0) {
        return;
    }
    if (!IsOperandOfKind(step.Params[0], okVariable)) {
        step.Err = meEersteParametersoort;
        return;
    }
    // The distance from mcSetSelection modulo 5 picks the operation, which relies on the codes
    // standing in blocks of five in the same order: a code 7 above it means operation 2.
    SetMacroVariable(context.Variables, step.Params[0], (step.Code - mcSetSelection) % 5, value,
                     step.Err);
}

void ExecuteText(MacroContext &context, MacroStep &step)
{
    std::string line;
    for (const std::string &param : step.Params) {
        TTypedValue value;
        EvaluateMacroExpression(context, param, value, step.Err);
        if (step.Err != 0) {
            return;
        }
        line += MacroValueText(value);
        if (IsMacroTextTooLong(line)) {
            step.Err = meWaardeBuitenBereik;
            return;
        }
    }
    if (context.Budget != nullptr) {
        // The labels of text objects come from other people's locations: the lines of all
        // text macros of one refresh together stay within the output budget.
        if (!context.Budget->TakeCharacters(MacroTextLength(line))) {
            step.Err = meWaardeBuitenBereik;
            return;
        }
    }
    // Without an output the line is still evaluated and charged to the budget, then dropped.
    if (context.Output != nullptr) {
        context.Output->push_back(std::move(line));
    }
}

TColor MacroPaletteColour(double x)
{
    // Black, grey, silver, navy, blue, aqua, purple, fuchsia, green, lime, teal, maroon, red,
    // yellow, white; as $00BBGGRR.
    static constexpr TColor palette[15] = {
        0x000000, 0x808080, 0xC0C0C0, 0x800000, 0xFF0000, 0xFFFF00, 0x800080, 0xFF00FF,
        0x008000, 0x00FF00, 0x808000, 0x000080, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    };
    // For -17 this gives 17 and entry 2, silver; 2.5 rounds to 2 and gives the same. x must be
    // finite, since fmod of an infinity is NaN and its cast to an index undefined.
    const double r = RoundHalfEven(std::abs(x));
    return palette[static_cast<std::size_t>(std::fmod(r, 15.0))];
}

void ExecuteTextResultColor(MacroContext &context, MacroStep &step)
{
    TTypedValue value;
    EvaluateMacroExpression(context, step.Params[0], value, step.Err);
    if (step.Err != 0 || !CheckValueType(value, vReal, step.Err)) {
        return;
    }
    if (!std::isfinite(value.Real)) {
        step.Err = meWaardeBuitenBereik;
        return;
    }
    if (context.ResultColour != nullptr) {
        context.ResultColour->Set = true;
        context.ResultColour->Kleur = MacroPaletteColour(value.Real);
    }
}

void ExecuteCalculation(MacroContext &context, MacroStep &step)
{
    // The calculation's own messages are not shown while the macro runs: a failure is 141, with
    // those messages as its reasons (the circuit and the cause, as the calculation commands tell
    // them).
    TStringList messages;
    // The lambda holds messages by reference, so messages is declared first and outlives the
    // solver.
    SolverContext solver([&messages](const std::string &text) { messages.push_back(text); });
    TStringList errors;
    TStringList warnings;
    bool ok = false;
    try {
        ok = step.Code == mcTemperature
                 ? CalculateTemperatures(solver, *context.Netwerk, nullptr, 0, context.Calc, errors,
                                         warnings, false)
                 : CalculateMaxCurrents(solver, *context.Netwerk, nullptr, 0, context.Calc, errors,
                                        warnings);
    } catch (const std::bad_alloc &) {
        // Out of memory is the run's, not the line's: the run breaks off, as it does on any
        // other line.
        throw;
    } catch (const std::exception &) {
        ok = false;
    }
    // Set on success as well, which clears a refusal left by an earlier calculation. ResultKind
    // changes on success alone, so after a failure it keeps the kind set before.
    context.CalculationRefused = !ok;
    if (ok) {
        context.ResultKind = step.Code == mcTemperature ? bTemp : bStroom;
    } else {
        step.Err = meBerekening;
        step.Reasons = std::move(messages);
        // The solver's messages come first, the collected errors after them.
        step.Reasons.insert(step.Reasons.end(), errors.begin(), errors.end());
    }
}

bool MacroTextFileAtEnd(MacroContext &context, std::int32_t slot, bool lineEnd)
{
    if (slot < 1 || slot > 9) {
        return true;
    }
    const MacroTextFileSlot &s = context.TextFiles[static_cast<std::size_t>(slot) - 1];
    // The position is compared with the size before the character there is read below. In a file
    // holding a, a line feed and b, position 1 is the end of a line but not of the file.
    if (!s.Open || s.ForWriting || s.Position >= s.Text.size()) {
        return true;
    }
    return lineEnd && (s.Text[s.Position] == '\r' || s.Text[s.Position] == '\n');
}

} // namespace kelvo
