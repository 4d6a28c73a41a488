#pragma once

// The statements that connect a macro to the user: DEBUG (lines in the debug window), INPUT (a
// question), VIEW and VIEWCOLOR (lines and colours on the branches of the user's location, shown
// in result mode), ADDSELECTEDTOSELECTION (the selected objects into a named selection), and the
// saving form of TEXT and DEBUG: a first parameter that is a quoted text beginning with
// "SaveAs " or "SaveAsUnicode " saves the output list or the debug window's lines to the file
// named by the rest of the line.

#include "macro/macrocontext.h"

#include <cstdint>
#include <span>
#include <string>

namespace kelvo {

// The value texts of the parameters joined into one line; false with err at the first
// parameter that cannot be evaluated (nothing after it is evaluated), or 104 when the line
// grows beyond the longest text.
bool JoinMacroValues(MacroContext &context, std::span<const std::string> params, std::string &line,
                     std::int32_t &err);

// How a TEXT or DEBUG line saves its list.
enum class MacroSaveForm : std::uint8_t { None, Utf8, Utf16 };

// The form of a line whose first parameter is a quoted text beginning with "SaveAs " (Utf8) or
// "SaveAsUnicode " (Utf16), letter case ignored; None for any other first parameter, so that a
// line whose text comes from data never saves.
MacroSaveForm MacroSaveFormOf(std::span<const std::string> params);
// The file a saving line names: the rest of the line after its first word and the blank.
std::string MacroSaveFileName(const std::string &line, MacroSaveForm form);

// Writes the lines to the file, each ended by CR LF: UTF-8 without byte-order mark, or UTF-16
// little-endian with one. The file is replaced whole or not at all; false with the reason when
// it could not be written (an existing file then keeps its content).
bool SaveMacroLines(const TStringList &lines, const std::string &fileName, MacroSaveForm form,
                    std::string &reason);

// TEXT in a macro file run: the saving form above, else the line appended to the output.
void ExecuteOutputText(MacroContext &context, MacroStep &step);
void ExecuteDebug(MacroContext &context, MacroStep &step);
void ExecuteInput(MacroContext &context, MacroStep &step);
void ExecuteView(MacroContext &context, MacroStep &step);
void ExecuteViewColor(MacroContext &context, MacroStep &step);
void ExecuteAddSelectedToSelection(MacroContext &context, MacroStep &step);

// Puts the executors above into the table (TEXT replaced by its saving form).
void AddOutputExecutors(std::array<MacroExecutor, MacroStatementCount> &executors);

} // namespace kelvo
