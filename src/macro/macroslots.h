#pragma once

// The statements on the slots of a run: value tables (STORE, RESTORE), text files
// (TFOPENFORREAD, TFOPENFORWRITE, TFREAD, TFREADLN, TFWRITE, TFWRITELN, TFCLOSE) and CREATEDIR.

#include "macro/macrocontext.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

// Evaluates a slot, row or column number: it must be a real (91), not negative, not NaN and,
// rounded (halves to even), within lo .. hi (171).
bool EvaluateSlotNumber(MacroContext &context, const std::string &text, std::int32_t lo,
                        std::int32_t hi, std::int32_t &number, std::int32_t &err);

// Every locale decimal separator replaced by "." when the text holds nothing but digits, signs,
// ".", "E", "e" and locale separators; any other text unchanged.
std::string NormaliseNumberText(std::string_view text);

// Assigns a stored text (a table cell, a workbook cell) to the target as SET would assign its
// literal: the number separator normalised, TRUE, FALSE, a number, a quoted text or NIL as they
// read, any other text as that text, never evaluated. A text is read text (never a formula
// when written into a workbook) when `read` says so.
void AssignStoredText(MacroContext &context, std::string_view target, std::string_view stored,
                      bool read, bool &changed, std::int32_t &err);

void ExecuteStore(MacroContext &context, MacroStep &step);
void ExecuteRestore(MacroContext &context, MacroStep &step);

void ExecuteTextFileOpen(MacroContext &context, MacroStep &step);
void ExecuteTextFileWrite(MacroContext &context, MacroStep &step);
void ExecuteTextFileRead(MacroContext &context, MacroStep &step);
void ExecuteTextFileClose(MacroContext &context, MacroStep &step);
void ExecuteCreateDir(MacroContext &context, MacroStep &step);

// Closes every text file of the run (written text kept) and empties the value tables. A run
// broken off for want of memory (keep false) puts no file in place: each file it was writing
// keeps its earlier content.
void CloseMacroSlots(MacroContext &context, bool keep = true);

} // namespace kelvo
