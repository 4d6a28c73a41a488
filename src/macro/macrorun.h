#pragma once

// The runners of the macro language. A macro file or the text of the macro editor runs against
// a location with RunMacro, on a working copy, so the statements themselves never change the
// user's location. The lines of a text object or legend cell that form a macro (IsMacroText)
// run with RunTextMacro on the location itself, each time the labels are built, with a
// restricted set of statements and a time limit of 1 second.

#include "macro/macrocontext.h"
#include "model/calc.h"
#include "model/data.h"

#include <chrono>
#include <string>

namespace kelvo {

// Runs the macro on a working copy of the location. The structure check comes first: when it
// fails its messages go to checkMessages, nothing runs and the result is false. Otherwise the
// lines run one by one; a failing line adds one message to runMessages and the next line runs;
// TEXT lines go to output. The result is then true. A second macro file or editor run while one
// is going on on the same host is refused ("Er wordt al een macro uitgevoerd.", false).
// The host's limits end a run early with a message: its cancel request, MaxSeconds and
// MaxIterations (lines run), and MaxKeptBytes (what output and run messages keep). They are
// tested between lines, so a run whose last line ends within them reports none.
bool RunMacro(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
              const TCalculationOptions &calcOptions, bool resultMode, TStringList &output,
              TStringList &checkMessages, TStringList &runMessages, MacroHost &host);

// Reads the macro file and runs it with RunMacro; an unreadable file gives the message
// "Macrobestand <name> kan niet geopend worden." and false.
bool RunMacroFile(const std::string &fileName, TNetwerk &netwerk, TSheet *sheet,
                  const TCalculationOptions &calcOptions, bool resultMode, TStringList &output,
                  TStringList &checkMessages, TStringList &runMessages, MacroHost &host);

// The time and the label output that the text macros of one label refresh share, unless the
// caller gives its own budget.
inline constexpr std::chrono::steady_clock::duration TextMacroTime = std::chrono::seconds(1);

// Runs the macro of a text object or legend cell on the location itself. A macro that fails the
// structure check, or uses a statement outside the text-macro set, runs no line. Assignments
// reach variables only; TEXT appends to labelLines; TEXTRESULTCOLOR sets the colour. The run
// draws on the budget (its time, and the characters of the label lines): without one it has one
// of its own of TextMacroTime and MaxMacroTextLength characters, on the host's clock. Once the
// budget is spent, between lines or inside one, the run ends with the one message of the budget
// ("Maximale uitvoeringstijd (1 s) bereikt." or "Maximale uitvoer van tekstmacro's
// (10000000 tekens) bereikt."); a budget spent before
// the run lets no line run. Without a host the run has one of its own (with the system clock).
// Messages about a failed line quote it cut to 200 characters, those of the check are cut to
// 300 characters: they become the labels of the object.
void RunTextMacro(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
                  TBerekening resultKind, const TCalculationOptions &calcOptions,
                  TMacroResultColour &resultColour, TStringList &labelLines,
                  TStringList &checkMessages, TStringList &runMessages, MacroHost *host = nullptr,
                  WorkBudget *budget = nullptr);

// True when the lines that are not comment lines hold more macro lines (a statement of the
// text-macro set that parses without error 10 or 13) than other lines.
bool IsMacroText(const TStringList &lines);

// Puts into the third DevObject of every branch, text, duct bank and legend of a working copy
// the object of the user's location it was copied from (its CopyObject).
void LinkCopyToOriginals(TNetwerk &copy);

} // namespace kelvo
