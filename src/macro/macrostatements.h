#pragma once

// Macro lines and statements. A macro is a list of text lines with one statement per line:
// a keyword, optionally followed by parameters in brackets. This module holds the statement
// table (keyword, code, allowed and needed number of parameters, the editor's hint), the
// comment rules, the parser of one line and the reader of macro files. Nothing here evaluates a
// parameter, and nothing here raises: every problem of a line is one of the parse error codes.

#include "model/data.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Statement codes

inline constexpr std::uint8_t mcSetSelection = 0;
inline constexpr std::uint8_t mcAddSelection = 1;
inline constexpr std::uint8_t mcMultiplySelection = 2;
inline constexpr std::uint8_t mcSubtractSelection = 3;
inline constexpr std::uint8_t mcDivideSelection = 4;
inline constexpr std::uint8_t mcSet = 5;
inline constexpr std::uint8_t mcAdd = 6;
inline constexpr std::uint8_t mcMultiply = 7;
inline constexpr std::uint8_t mcSubtract = 8;
inline constexpr std::uint8_t mcDivide = 9;
inline constexpr std::uint8_t mcForSelection = 10;
inline constexpr std::uint8_t mcFor = 11;
inline constexpr std::uint8_t mcForSelected = 12;
inline constexpr std::uint8_t mcWhile = 13;
inline constexpr std::uint8_t mcIf = 14;
inline constexpr std::uint8_t mcElse = 15;
inline constexpr std::uint8_t mcRepeat = 16;
inline constexpr std::uint8_t mcUntil = 17;
inline constexpr std::uint8_t mcEnd = 18;
inline constexpr std::uint8_t mcLoop = 19;
inline constexpr std::uint8_t mcTitle = 20;
inline constexpr std::uint8_t mcWrite = 21;
inline constexpr std::uint8_t mcRead = 22;
inline constexpr std::uint8_t mcBold = 23;
inline constexpr std::uint8_t mcFit = 24;
inline constexpr std::uint8_t mcFreezePanes = 25;
inline constexpr std::uint8_t mcFontColor = 26;
inline constexpr std::uint8_t mcAlign = 27;
inline constexpr std::uint8_t mcBackColor = 28;
inline constexpr std::uint8_t mcBorder = 29;
inline constexpr std::uint8_t mcMerge = 30;
inline constexpr std::uint8_t mcAddFormatCondition = 31;
inline constexpr std::uint8_t mcAddSheets = 32;
inline constexpr std::uint8_t mcCopy = 33;
inline constexpr std::uint8_t mcGetTitle = 34;
inline constexpr std::uint8_t mcGetSheets = 35;
inline constexpr std::uint8_t mcClearSheet = 36;
inline constexpr std::uint8_t mcSetScreenUpdating = 37;
inline constexpr std::uint8_t mcPut = 38;
inline constexpr std::uint8_t mcGet = 39;
inline constexpr std::uint8_t mcStore = 40;
inline constexpr std::uint8_t mcRestore = 41;
inline constexpr std::uint8_t mcDebug = 42;
inline constexpr std::uint8_t mcText = 43;
inline constexpr std::uint8_t mcTextResultColor = 44;
inline constexpr std::uint8_t mcOpen = 45;
inline constexpr std::uint8_t mcClose = 46;
inline constexpr std::uint8_t mcSaveAs = 47;
inline constexpr std::uint8_t mcSaveNetwork = 48;
inline constexpr std::uint8_t mcStoreNetwork = 49;
inline constexpr std::uint8_t mcRestoreNetwork = 50;
inline constexpr std::uint8_t mcShowNetwork = 51;
inline constexpr std::uint8_t mcOpenNetwork = 52;
inline constexpr std::uint8_t mcExportNetwork = 53;
inline constexpr std::uint8_t mcInput = 54;
inline constexpr std::uint8_t mcAddSelectedToSelection = 55;
inline constexpr std::uint8_t mcTemperature = 56;
inline constexpr std::uint8_t mcMaxCurrent = 57;
inline constexpr std::uint8_t mcTfOpenForRead = 58;
inline constexpr std::uint8_t mcTfOpenForWrite = 59;
inline constexpr std::uint8_t mcTfRead = 60;
inline constexpr std::uint8_t mcTfReadLn = 61;
inline constexpr std::uint8_t mcTfWrite = 62;
inline constexpr std::uint8_t mcTfWriteLn = 63;
inline constexpr std::uint8_t mcTfClose = 64;
inline constexpr std::uint8_t mcCreateDir = 65;
inline constexpr std::uint8_t mcView = 66;
inline constexpr std::uint8_t mcViewColor = 67;
inline constexpr std::uint8_t mcProcedure = 68;
inline constexpr std::uint8_t mcCall = 69;

inline constexpr std::size_t MacroStatementCount = 70;

// One entry of the statement table.
struct MacroStatement {
    std::string_view Keyword; // upper case
    std::uint8_t Code = 0;
    std::uint8_t MinParams = 0; // the structure check accepts MinParams .. MaxParams
    std::uint8_t MaxParams = 0;
    // The number of parameters the statement needs when it runs; above MinParams where the
    // check lets a line through that its statement cannot run (the text-file statements without
    // a slot number, ADDSHEETS without its count).
    std::uint8_t NeededParams = 0;
    bool TextMacro = false; // allowed in the macro of a text object or legend cell
    std::string_view Hint;  // parameter hint of the editor; empty when none
};

// The table by statement code: entry i has code i.
const std::array<MacroStatement, MacroStatementCount> &MacroStatementTable();
// The entry of a code; the code must be below MacroStatementCount.
const MacroStatement &MacroStatementOf(std::uint8_t code);
// The codes in the order in which the parser tries their keywords.
std::span<const std::uint8_t> MacroStatementTryOrder();
// Statements allowed in the macro of a text object: 5 to 19, 42, 43, 44, 68 and 69.
bool IsTextMacroStatement(std::uint8_t code);

// ---------------------------------------------------------------------------------------------
// Comments

// True when the trimmed line is empty or begins with "//".
bool IsCommentLine(std::string_view line);
// One flag per line: the lines from one whose trimmed text begins with "(*" up to and including
// one whose trimmed text ends with "*)" are block comment. A block never closed runs to the end.
std::vector<bool> MarkBlockComments(std::span<const std::string> lines);
// Removes a "//" comment outside apostrophe quotes, with everything after it. The first
// character is never taken as a quote.
void StripLineComment(std::string &line);

// ---------------------------------------------------------------------------------------------
// Parsing one line

// Parses one macro line as written. code is the matched statement (meaningless with error 10);
// params receives the trimmed parameter texts in order, as written; error is 0, or 10 (no
// keyword), 11 (brackets not balanced; no parameters), 12 (number of parameters outside the
// table's range) or 13 (text before or after the parameters).
void ParseMacroStatement(std::string_view line, std::uint8_t &code,
                         std::vector<std::string> &params, std::int32_t &error);

// ---------------------------------------------------------------------------------------------
// Macro files

// The largest macro file that is read (a macro of some hundred thousand lines): a larger one is
// refused before it is read.
inline constexpr std::uintmax_t MaxMacroFileBytes = std::uintmax_t{16} << 20;

// Replaces the lines with those of the file: a byte-order mark chooses UTF-8, UTF-16 LE or
// UTF-16 BE; without one the bytes are UTF-8 when they are valid UTF-8, else Windows-1252.
// Lines end at CR LF, LF or CR. False, with the lines emptied, when the file cannot be read or
// holds more than MaxMacroFileBytes; `problem` (when given) then gets the sentence that says so
// ("Macrobestand X kan niet geopend worden.", "Macrobestand X is te groot: 3072 MiB; de grens
// is 16 MiB.").
bool LoadMacroFile(TStringList &lines, const std::string &fileName, std::string *problem = nullptr);
// The text of the bytes of a macro file or of a text file a macro reads, decoded as above.
std::string DecodeMacroBytes(std::string_view bytes);
// The same decoding of bytes already in memory, split into lines.
void DecodeMacroText(std::string_view bytes, TStringList &lines);

} // namespace kelvo
