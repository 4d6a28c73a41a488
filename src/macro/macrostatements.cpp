/*
 * Recognises the lines of a macro: it turns bytes into lines, tells comments from statements, and
 * splits a statement into its code and parameter texts. Everything rests on two constant tables,
 * one row per statement indexed by code and the order in which the codes are tried; no state is
 * kept between calls. ParseMacroStatement strips the line comment, matches the keyword, and then
 * checks brackets, parameter count and stray text, in that order. It knows nothing of block
 * comments and reports an empty line as an unknown command, so a caller has to sort those out
 * first with MarkBlockComments and IsCommentLine.
 */
#include "macro/macrostatements.h"

#include "base/fileutils.h"
#include "base/textview.h"
#include "base/utf8.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "locationfile/codepage.h"
#include "locationfile/loadnetwerk.h"
#include "macro/macroerrors.h"
#include "macro/macrooperand.h"

#include <cstdio>
#include <memory>

namespace kelvo {

namespace {

// Parameter hints shared by statements with the same parameter list; square brackets mark a part
// that may be left out or repeated. They play no part in parsing, which goes by the numbers in the
// table.
constexpr std::string_view hObjAttr = "Object.Attribuut, Waarde";
constexpr std::string_view hVarAttr = "Variabele/Object.Attribuut, Waarde";
constexpr std::string_view hForLoop = "ExtendedObject, ObjectVariabele";
constexpr std::string_view hCondition = "Waarde1, Vergelijkingsteken, Waarde2";
constexpr std::string_view hRange = "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2";
constexpr std::string_view hRangeColour = "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Kleur";
constexpr std::string_view hValues = "Waarde, [Waarde]";
constexpr std::string_view hTfRead =
    "BestandsIndex, Variabele/Object.Attribuut, [Variabele/Object.Attribuut]";
constexpr std::string_view hTfWrite = "BestandsIndex, Waarde, [Waarde]";
constexpr std::string_view hTfOpen = "BestandsIndex, BestandsNaam, Separator";

// Keyword, code, min, max, needed, text macro, hint.
constexpr std::array<MacroStatement, MacroStatementCount> Table{{
    {"SETSELECTION", 0, 2, 2, 2, false, hObjAttr},
    {"ADDSELECTION", 1, 2, 2, 2, false, hObjAttr},
    {"MULTIPLYSELECTION", 2, 2, 2, 2, false, hObjAttr},
    {"SUBTRACTSELECTION", 3, 2, 2, 2, false, hObjAttr},
    {"DIVIDESELECTION", 4, 2, 2, 2, false, hObjAttr},
    {"SET", 5, 2, 2, 2, true, hVarAttr},
    {"ADD", 6, 2, 2, 2, true, hVarAttr},
    {"MULTIPLY", 7, 2, 2, 2, true, hVarAttr},
    {"SUBTRACT", 8, 2, 2, 2, true, hVarAttr},
    {"DIVIDE", 9, 2, 2, 2, true, hVarAttr},
    {"FORSELECTION", 10, 2, 2, 2, true, hForLoop},
    {"FOR", 11, 2, 2, 2, true, hForLoop},
    {"FORSELECTED", 12, 2, 2, 2, true, hForLoop},
    {"WHILE", 13, 3, 3, 3, true, hCondition},
    {"IF", 14, 3, 3, 3, true, hCondition},
    {"ELSE", 15, 0, 0, 0, true, ""},
    {"REPEAT", 16, 0, 0, 0, true, ""},
    {"UNTIL", 17, 3, 3, 3, true, hCondition},
    {"END", 18, 0, 0, 0, true, ""},
    {"LOOP", 19, 4, 4, 4, true, "Variabele, Van, Naar, Stap"},
    {"TITLE", 20, 3, 3, 3, false, "BestandsIndex, Blad, Titel"},
    {"WRITE", 21, 5, 5, 5, false, "BestandsIndex, Blad, Rij, Kolom, Waarde"},
    {"READ", 22, 5, 5, 5, false, "BestandsIndex, Blad, Rij, Kolom, Variabele/Object.Attribuut"},
    {"BOLD", 23, 6, 6, 6, false, hRange},
    {"FIT", 24, 6, 6, 6, false, hRange},
    {"FREEZEPANES", 25, 4, 4, 4, false, "BestandsIndex, Blad, Rij, Kolom"},
    {"FONTCOLOR", 26, 7, 7, 7, false, hRangeColour},
    {"ALIGN", 27, 7, 7, 7, false, "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Alignment"},
    {"BACKCOLOR", 28, 7, 7, 7, false, hRangeColour},
    {"BORDER", 29, 6, 6, 6, false, hRange},
    {"MERGE", 30, 6, 6, 6, false, hRange},
    {"ADDFORMATCONDITION", 31, 11, 11, 11, false,
     "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, ConditieType, Operator, Formule, "
     "FontKleur, CelKleur"},
    {"ADDSHEETS", 32, 1, 2, 2, false, "BestandsIndex, Aantal"},
    {"COPY", 33, 9, 9, 9, false,
     "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, NaarBlad, Rij, Kolom"},
    {"GETTITLE", 34, 3, 3, 3, false, "BestandsIndex, Blad, Variabele"},
    {"GETSHEETS", 35, 2, 2, 2, false, "BestandsIndex, Variabele"},
    {"CLEARSHEET", 36, 2, 2, 2, false, "BestandsIndex, Blad"},
    {"SETSCREENUPDATING", 37, 1, 1, 1, false, ""},
    {"PUT", 38, 9, 9, 9, false,
     "ArrayIndex, Rij1, Kolom1, Rij2, Kolom2, NaarBestandsIndex, NaarBlad, Rij, Kolom"},
    {"GET", 39, 9, 9, 9, false,
     "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, NaarArrayIndex, Rij, Kolom"},
    {"STORE", 40, 4, 4, 4, false, "ArrayIndex, Rij, Kolom, Waarde"},
    {"RESTORE", 41, 4, 4, 4, false, "ArrayIndex, Rij, Kolom, Variabele/Object.Attribuut"},
    {"DEBUG", 42, 0, 100, 0, true, hValues},
    {"TEXT", 43, 0, 100, 0, true, hValues},
    {"TEXTRESULTCOLOR", 44, 1, 1, 1, true, "Kleur"},
    {"OPEN", 45, 2, 2, 2, false, "BestandsIndex, BestandsNaam"},
    {"CLOSE", 46, 1, 1, 1, false, "BestandsIndex"},
    {"SAVEAS", 47, 2, 2, 2, false, "BestandsIndex, BestandsNaam"},
    {"SAVENETWORK", 48, 1, 1, 1, false, "BestandsNaam"},
    {"STORENETWORK", 49, 1, 1, 1, false, "NetwerkIndex"},
    {"RESTORENETWORK", 50, 1, 1, 1, false, "NetwerkIndex"},
    {"SHOWNETWORK", 51, 0, 1, 0, false, "[Naam]"},
    {"OPENNETWORK", 52, 1, 1, 1, false, "BestandsNaam"},
    {"EXPORTNETWORK", 53, 1, 1, 1, false, "BestandsNaam"},
    {"INPUT", 54, 2, 2, 2, false, "Variabele/Object.Attribuut, Kenmerk"},
    {"ADDSELECTEDTOSELECTION", 55, 1, 1, 1, false, "Selectienaam"},
    {"TEMPERATURE", 56, 0, 0, 0, false, ""},
    {"MAXCURRENT", 57, 0, 0, 0, false, ""},
    {"TFOPENFORREAD", 58, 3, 3, 3, false, hTfOpen},
    {"TFOPENFORWRITE", 59, 3, 3, 3, false, hTfOpen},
    {"TFREAD", 60, 0, 100, 1, false, hTfRead},
    {"TFREADLN", 61, 0, 100, 1, false, hTfRead},
    {"TFWRITE", 62, 0, 100, 1, false, hTfWrite},
    {"TFWRITELN", 63, 0, 100, 1, false, hTfWrite},
    {"TFCLOSE", 64, 1, 1, 1, false, "BestandsIndex"},
    {"CREATEDIR", 65, 1, 1, 1, false, "Mapnaam"},
    {"VIEW", 66, 1, 100, 1, false, "Object, Waarde, [Waarde]"},
    {"VIEWCOLOR", 67, 2, 2, 2, false, "Object, Kleur"},
    {"PROCEDURE", 68, 1, 1, 1, true, "ProcedureNaam"},
    {"CALL", 69, 1, 1, 1, true, "ProcedureNaam"},
}};

// Only codes listed here are ever matched, so a new row in Table needs its code here too; an array
// with too few entries would be filled up with code 0 without a compile error. Keywords are
// compared whole, so the order does not change which one matches. The last entry does matter: it
// is the code reported for an unknown command.
constexpr std::array<std::uint8_t, MacroStatementCount> TryOrder{
    mcAddSheets,
    mcSetSelection,
    mcAddSelection,
    mcMultiplySelection,
    mcSubtractSelection,
    mcDivideSelection,
    mcForSelection,
    mcForSelected,
    mcSet,
    mcAdd,
    mcMultiply,
    mcSubtract,
    mcDivide,
    mcFor,
    mcWhile,
    mcIf,
    mcElse,
    mcRepeat,
    mcUntil,
    mcLoop,
    mcTemperature,
    mcMaxCurrent,
    mcTextResultColor,
    mcText,
    mcDebug,
    mcWrite,
    mcRead,
    mcTitle,
    mcBold,
    mcFontColor,
    mcBackColor,
    mcBorder,
    mcMerge,
    mcAlign,
    mcFit,
    mcFreezePanes,
    mcAddFormatCondition,
    mcCopy,
    mcPut,
    mcGet,
    mcGetTitle,
    mcGetSheets,
    mcClearSheet,
    mcSetScreenUpdating,
    mcEnd,
    mcOpenNetwork,
    mcShowNetwork,
    mcSaveNetwork,
    mcRestoreNetwork,
    mcStoreNetwork,
    mcExportNetwork,
    mcOpen,
    mcClose,
    mcSaveAs,
    mcInput,
    mcStore,
    mcRestore,
    mcTfOpenForRead,
    mcTfOpenForWrite,
    mcTfRead,
    mcTfReadLn,
    mcTfWrite,
    mcTfWriteLn,
    mcTfClose,
    mcView,
    mcViewColor,
    mcProcedure,
    mcCall,
    mcAddSelectedToSelection,
    mcCreateDir,
};

// Limited to A to Z whatever the locale, which suits keywords that are plain ASCII.
bool IsUpperAsciiLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Bytes outside a to z, those of multi-byte UTF-8 characters among them, pass unchanged, so an
// accented letter never turns into part of a keyword.
char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A keyword ends where one of these follows it (or the line ends).
bool IsKeywordDelimiter(char c)
{
    // The semicolon lets "END;" be read as END, and the slash ends a keyword that is directly
    // followed by one.
    return c == '\r' || c == ' ' || c == '(' || c == '/' || c == ';';
}

// Balanced round brackets outside apostrophe quotes: the depth never falls below 0 and ends
// at 0.
bool ParenthesesBalanced(std::string_view line)
{
    // A doubled apostrophe flips the state twice and so leaves it as it was. SET(x, ')') is
    // balanced because the quoted bracket is skipped; in SET(x, 'a) the open quote hides the
    // closing bracket and the depth ends at 1.
    bool quoted = false;
    std::int64_t depth = 0;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                // Stops at the first closing bracket without a partner, so ")(" is refused
                // although its depth would end at 0.
                if (--depth < 0) {
                    return false;
                }
            }
        }
    }
    return depth == 0;
}

// Views into the line that was split, valid only as long as that line is. For the rest " (a, b);"
// the parts are a blank, "a, b" and ";".
struct SplitParts {
    std::string_view before;
    std::string_view inside;
    std::string_view after;
};

// The rest of a line after its keyword: the text before the first "(" outside quotes, the text
// between it and the last ")" outside quotes, and the text behind that ")".
SplitParts SplitStatement(std::string_view rest)
{
    std::size_t open = 0;
    std::size_t close = 0;
    FindOuterBrackets(rest, open, close);
    SplitParts parts;
    if (open != std::string_view::npos) {
        parts.before = rest.substr(0, open);
    }
    // Without a closing bracket the whole rest counts as text behind the parameters. That is how
    // "ELSE x", which has no brackets at all, is still found to carry stray text.
    parts.after = close == std::string_view::npos ? rest : rest.substr(close + 1);
    // Guards the length computed below, which would wrap around if the closing bracket came first.
    // Otherwise inside stays empty, just as for "()".
    if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
        parts.inside = rest.substr(open + 1, close - open - 1);
    }
    return parts;
}

// Between keyword and bracket only spaces are accepted: "SET (x, 1)" passes, "SET y (x, 1)" does
// not.
bool HasTextBeforeParameters(std::string_view before)
{
    return before.find_first_not_of(' ') != std::string_view::npos;
}

// Spaces and any number of semicolons may follow the statement; anything else is stray text. A
// comment has already been cut off by then.
bool HasTextAfterParameters(std::string_view after)
{
    return after.find_first_not_of(" ;") != std::string_view::npos;
}

} // namespace

const std::array<MacroStatement, MacroStatementCount> &MacroStatementTable()
{
    return Table;
}

// The code is the row index, so the rows of Table must stay in code order. A code beyond the table
// throws std::out_of_range, where IsTextMacroStatement just answers false.
const MacroStatement &MacroStatementOf(std::uint8_t code)
{
    return Table.at(code);
}

// The span refers to a constant of the program and stays valid for as long as it runs.
std::span<const std::uint8_t> MacroStatementTryOrder()
{
    return TryOrder;
}

bool IsTextMacroStatement(std::uint8_t code)
{
    return code < MacroStatementCount && Table[code].TextMacro;
}

// Blank lines count as comments too. Lines inside a block comment are not recognised here, as that
// depends on the lines before them; MarkBlockComments does that.
bool IsCommentLine(std::string_view line)
{
    const std::string_view t = TrimView(line);
    return t.empty() || StartsWithStr(t, "//");
}

// Gives one flag per line, at the same index. The markers count only at the outer ends of a
// trimmed line: "(*" must start it and "*)" must end it, and both lines are flagged themselves.
// Blocks do not nest, and one that is never closed runs to the last line.
std::vector<bool> MarkBlockComments(std::span<const std::string> lines)
{
    std::vector<bool> flags(lines.size(), false);
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view t = TrimView(lines[i]);
        if (StartsWithStr(t, "(*")) {
            inside = true;
        }
        if (inside) {
            flags[i] = true;
        }
        // Tested after the line is flagged, so "(* note *)" is a comment of one line. In "(* note
        // *) SET(x, 1)" the closing marker is not at the end, so the block goes on.
        if (EndsWithStr(t, "*)")) {
            inside = false;
        }
    }
    return flags;
}

namespace {

// The length of the line before its "//" comment (outside quotes), or its whole length.
std::size_t LengthBeforeComment(std::string_view line)
{
    // A "//" inside apostrophes belongs to a text and does not start a comment. In "SET(x, 1) //
    // a" the second slash is found at index 11 and the result is 10, so the blank before the
    // comment stays.
    bool quoted = false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\'') {
            quoted = !quoted;
        } else if (!quoted && line[i] == '/' && line[i - 1] == '/') {
            return i - 1;
        }
    }
    return line.size();
}

} // namespace

void StripLineComment(std::string &line)
{
    // Without a comment the length equals the size, and erasing from there changes nothing.
    line.erase(LengthBeforeComment(line));
}

// Sets error to 0 for a well-formed statement, otherwise to the first check that failed. From the
// parameter count on, params holds what was split even when there is an error; before that it is
// empty. The parameters are bare texts, not yet evaluated or checked for type.
void ParseMacroStatement(std::string_view line, std::uint8_t &code,
                         std::vector<std::string> &params, std::int32_t &error)
{
    params.clear();
    // The line is looked at in place: a line may be megabytes long.
    const std::string_view text = TrimView(line.substr(0, LengthBeforeComment(line)));

    // The leading run of characters up to the first delimiter, upper-cased (a to z); a keyword
    // matches only when it is exactly this run.
    std::size_t wordLength = 0;
    while (wordLength < text.size() && !IsKeywordDelimiter(text[wordLength])) {
        ++wordLength;
    }
    // The longest keyword, ADDSELECTEDTOSELECTION, has 22 characters, so a run of 24 or more
    // cannot match and is not copied. A longer keyword in Table needs a larger buffer. No
    // terminating zero is written; the length goes along in upperWord.
    char word[24];
    const bool candidate = wordLength > 0 && wordLength < sizeof word;
    if (candidate) {
        for (std::size_t i = 0; i < wordLength; ++i) {
            word[i] = UpperAscii(text[i]);
        }
    }

    // Set beforehand, so it is also the result when the loop below ends without a match.
    error = meOnbekendCommando;
    if (!candidate || !IsUpperAsciiLetter(word[0])) {
        code = TryOrder.back();
        return;
    }
    const std::string_view upperWord(word, wordLength);
    for (const std::uint8_t c : TryOrder) {
        const MacroStatement &entry = Table[c];
        // Assigned before the comparison, so after a search without a match code is the last entry
        // of TryOrder, the same as in the early return above.
        code = c;
        if (entry.Keyword != upperWord) {
            continue;
        }
        error = 0;
        // Checked on the whole statement before it is split, so that a bracket error is reported
        // as such and not as a wrong number of parameters.
        if (!ParenthesesBalanced(text)) {
            error = meHaakjes;
            return;
        }
        const SplitParts parts = SplitStatement(text.substr(wordLength));
        // Empty brackets give no parameters at all, not one empty one, so "TEXT()" and "TEXT" are
        // the same.
        if (!parts.inside.empty()) {
            SplitAtOuterCommas(parts.inside, params);
        }
        // Tests the minimum and maximum of the row only. The needed count is not looked at here:
        // ADDSHEETS with one parameter passes, although its row says it needs two.
        if (params.size() < entry.MinParams || params.size() > entry.MaxParams) {
            error = meAantalParameters;
            return;
        }
        if (HasTextBeforeParameters(parts.before) || HasTextAfterParameters(parts.after)) {
            error = meVreemdeTekst;
        }
        return;
    }
}

// Also used for the text files opened by TFOPENFORREAD, so a macro and the data it reads are
// decoded in the same way.
std::string DecodeMacroBytes(std::string_view bytes)
{
    return DecodeTextBytes(bytes);
}

// Decoding comes before splitting, so line ends are looked for in decoded text and not in raw
// bytes. Earlier content of lines is dropped.
void DecodeMacroText(std::string_view bytes, TStringList &lines)
{
    lines.clear();
    SplitLines(DecodeMacroBytes(bytes), lines);
}

// On failure lines is left empty, never with old or partial content. The reason is put in problem
// when the caller passes one; on success problem is not touched.
bool LoadMacroFile(TStringList &lines, const std::string &fileName, std::string *problem)
{
    lines.clear();
    std::string bytes;
    std::uintmax_t size = 0;
    // The limit is applied while reading, so an oversized file is not taken into memory whole. The
    // size comes back separately for the message.
    const InputRead read = ReadLimitedInput(fileName, bytes, MaxMacroFileBytes, &size);
    if (read == InputRead::Ok) {
        DecodeMacroText(bytes, lines);
        return true;
    }
    if (problem != nullptr) {
        if (read == InputRead::TooLarge) {
            // A pipe is read one byte past the limit; a file of that size is more than it too.
            *problem =
                WithArgs(vertaal("macro", "Macrobestand %1 is te groot: %2; de grens is %3."),
                         {fileName,
                          size == MaxMacroFileBytes + 1
                              ? vertaal("macro", "meer dan") + " " + MebibyteText(MaxMacroFileBytes)
                              : MebibyteText(size),
                          MebibyteText(MaxMacroFileBytes)});
        } else {
            *problem = vertaal("macro", "Macrobestand") + " " + fileName + " " +
                       vertaal("macro", "kan niet geopend worden.");
        }
    }
    return false;
}

} // namespace kelvo
