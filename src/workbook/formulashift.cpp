#include "workbook/formulashift.h"

#include "base/utils.h"
#include "workbook/workbook.h"

#include <algorithm>

namespace kelvo {

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNameChar(char c)
{
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '$' || c == '\\' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::string ColumnName(long col)
{
    std::string letters;
    for (long n = col; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// A column part "$AB" / "AB": its number and whether it is absolute; false when it is none.
bool ParseColumn(std::string_view s, long &col, bool &absolute)
{
    absolute = !s.empty() && s[0] == '$';
    if (absolute)
        s.remove_prefix(1);
    if (s.empty() || s.size() > 3)
        return false;
    col = 0;
    for (char c : s) {
        if (!IsLetter(c))
            return false;
        col = col * 26 + ((c | 0x20) - 'a' + 1);
    }
    return col >= 1 && col <= kMaxWorkbookCols;
}

bool ParseRow(std::string_view s, long &row, bool &absolute)
{
    absolute = !s.empty() && s[0] == '$';
    if (absolute)
        s.remove_prefix(1);
    if (s.empty() || s.size() > 7)
        return false;
    row = 0;
    for (char c : s) {
        if (!IsDigit(c))
            return false;
        row = row * 10 + (c - '0');
    }
    return row >= 1 && row <= kMaxWorkbookRows;
}

// A cell reference "$A$1" / "A1" split into its column and row parts.
bool SplitCell(std::string_view token, std::string_view &colPart, std::string_view &rowPart)
{
    std::size_t i = token.size() > 0 && token[0] == '$' ? 1 : 0;
    while (i < token.size() && IsLetter(token[i]))
        ++i;
    if (i == 0 || (i == 1 && token[0] == '$'))
        return false;
    colPart = token.substr(0, i);
    rowPart = token.substr(i);
    return !rowPart.empty();
}

std::string MovedColumn(long col, bool absolute, int cols, bool &off)
{
    if (absolute)
        return "$" + ColumnName(col);
    const long moved = col + cols;
    if (moved < 1 || moved > kMaxWorkbookCols)
        off = true;
    return ColumnName(moved);
}

std::string MovedRow(long row, bool absolute, int rows, bool &off)
{
    if (absolute)
        return "$" + std::to_string(row);
    const long moved = row + rows;
    if (moved < 1 || moved > kMaxWorkbookRows)
        off = true;
    return std::to_string(moved);
}

// The end of the text or quoted sheet name that opens at i: just past its closing quote, or the
// end of the formula when it is not closed. A doubled quote stays inside; the content, with
// doubled quotes made single, goes into `content` when given.
std::size_t QuotedEnd(std::string_view formula, std::size_t i, std::string *content = nullptr)
{
    const char quote = formula[i];
    std::size_t j = i + 1;
    while (j < formula.size()) {
        if (formula[j] == quote) {
            if (j + 1 < formula.size() && formula[j + 1] == quote) {
                if (content != nullptr)
                    *content += quote;
                j += 2;
                continue;
            }
            break;
        }
        if (content != nullptr)
            *content += formula[j];
        ++j;
    }
    return std::min(j + 1, formula.size());
}

// Walks a formula piece by piece: a quoted text or sheet name goes to `quoted` (its start;
// gives where the walk goes on), a run of name characters (a reference, a number, a function or
// sheet name, a defined name) to `name` (its start and end; gives where the walk goes on), and
// any other character is copied to `out` as it is.
template <typename Quoted, typename Name>
void WalkFormula(std::string_view formula, std::string &out, Quoted quoted, Name name)
{
    std::size_t i = 0;
    while (i < formula.size()) {
        const char c = formula[i];
        if (c == '"' || c == '\'') {
            i = quoted(i);
            continue;
        }
        if (!IsNameChar(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < formula.size() && IsNameChar(formula[j]))
            ++j;
        i = name(i, j);
    }
}

} // namespace

std::string ShiftFormula(std::string_view formula, int rows, int cols)
{
    std::string out;
    out.reserve(formula.size() + 8);
    // A text, or a quoted sheet name, stays as it is.
    const auto quoted = [&](std::size_t i) {
        const std::size_t end = QuotedEnd(formula, i);
        out.append(formula.substr(i, end - i));
        return end;
    };
    const auto name = [&](std::size_t i, std::size_t j) {
        const std::string_view token = formula.substr(i, j - i);
        std::size_t next = j;
        while (next < formula.size() && formula[next] == ' ')
            ++next;
        const char after = next < formula.size() ? formula[next] : '\0';
        const char before = i > 0 ? formula[i - 1] : '\0';
        const bool nearColon = after == ':' || before == ':';
        i = j;
        // A number (1.5, 2E3) is no reference.
        if (IsDigit(token[0]) && !nearColon) {
            out.append(token);
            // The sign of an exponent belongs to the number.
            if ((token.back() == 'E' || token.back() == 'e') && i < formula.size() &&
                (formula[i] == '+' || formula[i] == '-')) {
                out += formula[i++];
                while (i < formula.size() && IsDigit(formula[i]))
                    out += formula[i++];
            }
            return i;
        }
        if (after == '(' || after == '!') {
            out.append(token); // a function or a sheet name
            return i;
        }
        bool off = false;
        std::string_view colPart;
        std::string_view rowPart;
        long col = 0;
        long row = 0;
        bool colAbs = false;
        bool rowAbs = false;
        std::string moved;
        if (SplitCell(token, colPart, rowPart) && ParseColumn(colPart, col, colAbs) &&
            ParseRow(rowPart, row, rowAbs)) {
            moved = MovedColumn(col, colAbs, cols, off) + MovedRow(row, rowAbs, rows, off);
        } else if (nearColon && ParseColumn(token, col, colAbs)) {
            moved = MovedColumn(col, colAbs, cols, off);
        } else if (nearColon && ParseRow(token, row, rowAbs)) {
            moved = MovedRow(row, rowAbs, rows, off);
        } else {
            out.append(token); // a defined name, TRUE, FALSE ...
            return i;
        }
        out += off ? std::string("#REF!") : moved;
        return i;
    };
    WalkFormula(formula, out, quoted, name);
    return out;
}

std::string ReplaceSheetReferences(std::string_view formula, std::string_view sheetName)
{
    std::string out;
    out.reserve(formula.size());
    // The sheet part that starts at `start` ends at `end` (just before the "!"); it is replaced
    // when it names the sheet and is not part of a reference to another workbook or to a range
    // of sheets.
    const auto take = [&](std::size_t start, std::size_t end, std::string_view name) {
        const bool elsewhere =
            start > 0 && (formula[start - 1] == ']' || formula[start - 1] == ':');
        if (!elsewhere && name.find(':') == std::string_view::npos &&
            SameTextIgnoreCase(name, sheetName)) {
            out += "#REF";
        } else {
            out.append(formula.substr(start, end - start));
        }
        return end;
    };
    const auto quoted = [&](std::size_t i) {
        std::string unquoted;
        const std::size_t end = QuotedEnd(formula, i, &unquoted);
        if (formula[i] == '\'' && end < formula.size() && formula[end] == '!') {
            return take(i, end, unquoted);
        }
        out.append(formula.substr(i, end - i));
        return end;
    };
    const auto name = [&](std::size_t i, std::size_t j) {
        if (j < formula.size() && formula[j] == '!') {
            return take(i, j, formula.substr(i, j - i));
        }
        out.append(formula.substr(i, j - i));
        return j;
    };
    WalkFormula(formula, out, quoted, name);
    return out;
}

} // namespace kelvo
