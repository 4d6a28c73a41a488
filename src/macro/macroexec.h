#pragma once

// The executors of the macro statements: one function per statement, chosen by the statement
// code, that evaluates the parameters of a line and does its work on the run's context. An
// executor reports a failure through the step's error code and never raises on bad macro
// input.

#include "macro/macrocontext.h"

#include <array>
#include <cstdint>

namespace kelvo {

// The executor of every statement that has one; the others are empty.
std::array<MacroExecutor, MacroStatementCount> DefaultMacroExecutors();

// The assignment statements SET, ADD, MULTIPLY, SUBTRACT, DIVIDE on a variable only (the form
// of the macro of a text object): any other target gives 121.
void ExecuteAssignVariable(MacroContext &context, MacroStep &step);
// TEXT: the value texts of the parameters joined into one line appended to the run's output.
// In a text macro the label lines take characters from the output budget of the run; a line
// beyond what is left gives 104, is not appended and leaves the budget spent.
void ExecuteText(MacroContext &context, MacroStep &step);

// The colour of the fifteen-colour macro palette for a number: entry round(|x|) mod 15.
TColor MacroPaletteColour(double x);
// TEXTRESULTCOLOR: the result colour of the macro of a text object.
void ExecuteTextResultColor(MacroContext &context, MacroStep &step);

// TEMPERATURE and MAXCURRENT on the run's location with the run's calculation settings: the
// run's result kind on success, 141 on any failure.
void ExecuteCalculation(MacroContext &context, MacroStep &step);

// The text-file slots of the run: true when the slot is not 1 to 9, not open, or its file stands
// at its end (lineEnd: also at the end of a line).
bool MacroTextFileAtEnd(MacroContext &context, std::int32_t slot, bool lineEnd);

} // namespace kelvo
