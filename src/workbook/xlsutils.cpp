#include "workbook/xlsutils.h"

#include "base/localesettings.h"
#include "base/utf8.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "workbook/charwidths.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kelvo {

namespace {

// The width of the character of the default font that the column unit counts (a digit).
constexpr double kCharPixels = 7.0;

template <typename F> void ForRange(int Row1, int Col1, int Row2, int Col2, F &&f)
{
    if (Row2 < Row1 || Col2 < Col1)
        return;
    for (int r = Row1; r <= Row2; ++r)
        for (int c = Col1; c <= Col2; ++c)
            f(r, c);
}

void ChangeRange(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2,
                 const FormatChange &change)
{
    const int sheet = xls.ActiveSheet();
    ForRange(Row1, Col1, Row2, Col2, [&](int r, int c) { xls.ChangeFormat(sheet, r, c, change); });
}

FormatChange AlignmentChange(int Code)
{
    FormatChange change;
    switch (Code / 10 % 10) {
    case 1:
        change.Vertical = VAlign::Top;
        break;
    case 2:
        change.Vertical = VAlign::Center;
        break;
    case 3:
        change.Vertical = VAlign::Bottom;
        break;
    default:
        break;
    }
    switch (Code % 10) {
    case 1:
        change.Horizontal = HAlign::Left;
        break;
    case 2:
        change.Horizontal = HAlign::Center;
        break;
    case 3:
        change.Horizontal = HAlign::Right;
        break;
    default:
        break;
    }
    return change;
}

// Decodes the UTF-8 character at text[i] and its size; an invalid byte is one character.
char32_t DecodeChar(std::string_view text, std::size_t i, std::size_t &size)
{
    const auto c = static_cast<unsigned char>(text[i]);
    size = 1;
    if (c < 0x80)
        return c;
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (n == 1 || i + n > text.size())
        return 0xFFFD;
    char32_t cp = c & (0x3F >> (n - 1));
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
    }
    size = n;
    return cp;
}

// The pixels of the widest line of the text.
double TextPixels(std::string_view text, bool bold)
{
    double widest = 0;
    double line = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t size = 1;
        const char32_t c = DecodeChar(text, i, size);
        i += size;
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += DefaultFontCharWidth(c, bold);
    }
    return std::max(widest, line);
}

int LineCount(std::string_view text)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The text of a cell as it shows (numbers in the General format).
std::string ShownText(const CellValue &value)
{
    switch (value.Kind) {
    case CellKind::Number:
        return XlsGeneralNumberText(value.Number);
    case CellKind::Boolean:
        return value.Boolean ? "TRUE" : "FALSE";
    case CellKind::Text:
    case CellKind::Other:
        return value.Text;
    case CellKind::Empty:
        break;
    }
    return {};
}

// The width of a cell's content in 1/256 of a character, in the font of its format; 0 for an
// empty cell.
double CellWidth(const EditableWorkbook &xls, int sheet, int row, const WorkbookCell &cell)
{
    const CellFormat format = xls.EffectiveFormat(sheet, row, cell.Col);
    const double scale = format.FontSize > 0 ? format.FontSize / 11.0 : 1.0;
    const std::vector<TextRun> runs = xls.RichText(sheet, row, cell.Col);
    double pixels = 0;
    if (!runs.empty()) {
        // Runs follow each other on a line; a line break starts a new line.
        double line = 0;
        for (const TextRun &run : runs) {
            std::string_view text = run.Text;
            std::size_t start = 0;
            for (;;) {
                const std::size_t br = text.find('\n', start);
                line += TextPixels(text.substr(start, br - start), run.Bold || format.Bold);
                if (br == std::string_view::npos)
                    break;
                pixels = std::max(pixels, line);
                line = 0;
                start = br + 1;
            }
        }
        pixels = std::max(pixels, line);
    } else {
        pixels = TextPixels(ShownText(cell.Value), format.Bold);
    }
    return pixels * scale / kCharPixels * 256.0;
}

struct HtmlEntity {
    std::string_view Name;
    char32_t Code;
};

constexpr std::array<HtmlEntity, 12> kEntities{{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
    {"nbsp", 0xA0},
    {"euro", 0x20AC},
    {"deg", 0xB0},
    {"sup2", 0xB2},
    {"sup3", 0xB3},
    {"micro", 0xB5},
    {"copy", 0xA9},
}};

// The entity at html[i] ('&'), its character appended; the characters it took, 0 for none.
std::size_t DecodeEntity(std::string_view html, std::size_t i, std::string &out)
{
    const std::size_t semi = html.find(';', i);
    if (semi == std::string_view::npos || semi - i > 10)
        return 0;
    const std::string_view name = html.substr(i + 1, semi - i - 1);
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t cp = 0;
        auto [ptr, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() ||
            cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        AppendUtf8(out, cp);
        return semi - i + 1;
    }
    for (const HtmlEntity &e : kEntities) {
        if (e.Name == name) {
            AppendUtf8(out, e.Code);
            return semi - i + 1;
        }
    }
    return 0;
}

bool AnyFormatting(const std::vector<TextRun> &runs)
{
    return std::any_of(runs.begin(), runs.end(),
                       [](const TextRun &r) { return r.Bold || r.Italic || r.Underline; });
}

void SetHtml(EditableWorkbook &xls, int Row, int Col, std::string_view html)
{
    const int sheet = xls.ActiveSheet();
    const std::vector<TextRun> runs = ParseHtmlText(html);
    if (AnyFormatting(runs)) {
        xls.SetRichText(sheet, Row, Col, runs);
    } else {
        std::string text;
        for (const TextRun &run : runs)
            text += run.Text;
        xls.SetValue(sheet, Row, Col, text.empty() ? CellValue{} : CellValue::MakeText(text));
    }
}

void WrapTop(EditableWorkbook &xls, int Row, int Col)
{
    FormatChange change;
    change.Wrap = true;
    change.Vertical = VAlign::Top;
    xls.ChangeFormat(xls.ActiveSheet(), Row, Col, change);
}

} // namespace

std::string CellReference(int Row, int Col)
{
    std::string letters;
    for (int n = Col; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(Row);
}

bool ParseCellReference(std::string_view ref, int &Row, int &Col)
{
    std::size_t i = 0;
    if (i < ref.size() && ref[i] == '$')
        ++i;
    long col = 0;
    const std::size_t lettersStart = i;
    while (i < ref.size() &&
           ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        col = col * 26 + ((ref[i] | 0x20) - 'a' + 1);
        if (col > kMaxWorkbookCols)
            return false;
        ++i;
    }
    if (i == lettersStart)
        return false;
    if (i < ref.size() && ref[i] == '$')
        ++i;
    const std::size_t digitsStart = i;
    long row = 0;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        row = row * 10 + (ref[i] - '0');
        if (row > kMaxWorkbookRows)
            return false;
        ++i;
    }
    if (i == digitsStart || i != ref.size() || row < 1)
        return false;
    Row = static_cast<int>(row);
    Col = static_cast<int>(col);
    return true;
}

void SetXlsRangeBold(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2)
{
    FormatChange change;
    change.Bold = true;
    ChangeRange(xls, Row1, Col1, Row2, Col2, change);
}

void SetXlsCellBold(EditableWorkbook &xls, int Row, int Col)
{
    SetXlsRangeBold(xls, Row, Col, Row, Col);
}

void SetXlsRangeItalic(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2)
{
    FormatChange change;
    change.Italic = true;
    ChangeRange(xls, Row1, Col1, Row2, Col2, change);
}

void SetXlsCellItalic(EditableWorkbook &xls, int Row, int Col)
{
    SetXlsRangeItalic(xls, Row, Col, Row, Col);
}

void SetXlsRangeOutline(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2)
{
    FormatChange change;
    change.Outline = true;
    ChangeRange(xls, Row1, Col1, Row2, Col2, change);
}

void SetXlsRangeAlignment(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2, int Code)
{
    const FormatChange change = AlignmentChange(Code);
    if (change.Empty())
        return;
    ChangeRange(xls, Row1, Col1, Row2, Col2, change);
}

void SetXlsCellAlignment(EditableWorkbook &xls, int Row, int Col, int Code)
{
    SetXlsRangeAlignment(xls, Row, Col, Row, Col, Code);
}

std::string XlsDateFormat()
{
    const std::string pattern = ShortDateFormat();
    const char separator = DateSeparator();
    // The order of day, month and year and the number of letters of each, as the pattern has
    // them.
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t n = 0;
        while (i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        i += n;
        std::string field;
        if (c == 'd' || c == 'D')
            field = n >= 2 ? "dd" : "d";
        else if (c == 'm' || c == 'M')
            field = n >= 2 ? "mm" : "m";
        else if (c == 'y' || c == 'Y')
            field = n >= 4 ? "yyyy" : "yy";
        else
            continue;
        if (!out.empty())
            out += separator;
        out += field;
    }
    return out.empty() ? "dd-mm-yyyy" : out;
}

std::string XlsDateTimeFormat()
{
    const std::string time = ShortTimeFormat();
    const bool leadingZero = time.rfind("hh", 0) == 0;
    return XlsDateFormat() + " " + (leadingZero ? "hh" : "h") + TimeSeparator() + "mm";
}

void SetXlsRangeDateTimeFormat(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2)
{
    FormatChange change;
    change.NumberFormat = XlsDateTimeFormat();
    ChangeRange(xls, Row1, Col1, Row2, Col2, change);
}

void SetXlsCellDateTimeFormat(EditableWorkbook &xls, int Row, int Col)
{
    SetXlsRangeDateTimeFormat(xls, Row, Col, Row, Col);
}

void SetXlsCellDateFormat(EditableWorkbook &xls, int Row, int Col)
{
    FormatChange change;
    change.NumberFormat = XlsDateFormat();
    ChangeRange(xls, Row, Col, Row, Col, change);
}

double XlsTextWidth(std::string_view text, bool bold, double fontSize)
{
    return DefaultFontTextPixels(text, bold, fontSize) / kCharPixels * 256.0;
}

double DefaultFontTextPixels(std::string_view text, bool bold, double fontSize)
{
    return TextPixels(text, bold) * (fontSize > 0 ? fontSize / 11.0 : 1.0);
}

std::string XlsGeneralNumberText(double value)
{
    if (!std::isfinite(value))
        return "#NUM!";
    if (value == 0)
        return "0";
    std::array<char, 64> buffer{};
    for (int precision = 11; precision >= 1; --precision) {
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, precision);
        std::string text(buffer.data(), result.ptr);
        // Trailing zeros of the fraction go; the exponent is written as the spreadsheet does.
        std::string mantissa = text;
        std::string exponent;
        if (auto e = text.find('e'); e != std::string::npos) {
            mantissa = text.substr(0, e);
            exponent = text.substr(e + 1);
        }
        if (mantissa.find('.') != std::string::npos) {
            while (!mantissa.empty() && mantissa.back() == '0')
                mantissa.pop_back();
            if (!mantissa.empty() && mantissa.back() == '.')
                mantissa.pop_back();
        }
        if (!exponent.empty()) {
            const char sign = exponent[0] == '-' ? '-' : '+';
            std::string digits = exponent.substr(exponent[0] == '-' || exponent[0] == '+' ? 1 : 0);
            if (digits.size() < 2)
                digits.insert(0, 2 - digits.size(), '0');
            mantissa += std::string("E") + sign + digits;
        }
        if (mantissa.size() <= 11)
            return mantissa;
    }
    return "#";
}

void AutofitXlsColumns(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2)
{
    FitXlsColumns(xls, Row1, Col1, Row2, Col2, ColumnFit{});
}

void FitXlsColumns(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2,
                   const ColumnFit &fit)
{
    if (Row2 < Row1 || Col2 < Col1)
        return;
    const int sheet = xls.ActiveSheet();
    std::vector<double> widest(static_cast<std::size_t>(Col2 - Col1 + 1), 0.0);
    for (int r = xls.NextRow(sheet, Row1 - 1); r != 0 && r <= Row2; r = xls.NextRow(sheet, r)) {
        for (const WorkbookCell &cell : xls.RowCells(sheet, r)) {
            if (cell.Col < Col1 || cell.Col > Col2)
                continue;
            double &w = widest[static_cast<std::size_t>(cell.Col - Col1)];
            w = std::max(w, CellWidth(xls, sheet, r, cell));
        }
    }
    for (int c = Col1; c <= Col2; ++c) {
        const double measured = widest[static_cast<std::size_t>(c - Col1)];
        if (fit.KeepEmpty && measured <= 0)
            continue;
        const double width = std::clamp(std::trunc(measured * fit.Factor) + fit.Addition,
                                        std::min(fit.Minimum, 65535.0), 65535.0);
        xls.SetColumnWidth(sheet, c, width);
    }
}

void AutofitXlsRows(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2)
{
    if (Row2 < Row1 || Col2 < Col1)
        return;
    const int sheet = xls.ActiveSheet();
    for (int r = xls.NextRow(sheet, Row1 - 1); r != 0 && r <= Row2; r = xls.NextRow(sheet, r)) {
        int lines = 0;
        double scale = 1.0;
        for (const WorkbookCell &cell : xls.RowCells(sheet, r)) {
            if (cell.Col < Col1 || cell.Col > Col2)
                continue;
            lines = std::max(lines, LineCount(ShownText(cell.Value)));
            const CellFormat format = xls.EffectiveFormat(sheet, r, cell.Col);
            scale = std::max(scale, format.FontSize / 11.0);
        }
        if (lines > 0)
            xls.SetRowHeight(sheet, r, std::min(409.0, lines * kDefaultRowHeight * scale));
    }
}

void SetXlsColumnWidths(EditableWorkbook &xls, int Col1, int Col2, int Width)
{
    const int sheet = xls.ActiveSheet();
    for (int c = Col1; c <= Col2; ++c)
        xls.SetColumnWidth(sheet, c, Width);
}

void FreezeXlsPanes(EditableWorkbook &xls, const std::string &CellRef)
{
    int row = 0;
    int col = 0;
    if (!ParseCellReference(CellRef, row, col))
        throw WorkbookError(vertaal("model", "Ongeldige celverwijzing") + " " + CellRef);
    xls.FreezePanes(xls.ActiveSheet(), row, col);
}

void FreezeXlsPanesAt(EditableWorkbook &xls, int Row, int Col)
{
    FreezeXlsPanes(xls, CellReference(Row, Col));
}

void SetXlsPageOrientation(EditableWorkbook &xls, int Kind)
{
    if (Kind != 1 && Kind != 2)
        return;
    const int sheet = xls.ActiveSheet();
    PageSetup setup = xls.GetPageSetup(sheet);
    setup.Orientation = Kind == 1 ? PageOrientation::Portrait : PageOrientation::Landscape;
    xls.SetPageSetup(sheet, setup);
}

void SetXlsFitToPages(EditableWorkbook &xls, int Wide, int Tall)
{
    const int sheet = xls.ActiveSheet();
    PageSetup setup = xls.GetPageSetup(sheet);
    setup.FitToPages = true;
    setup.FitWidth = Wide;
    setup.FitHeight = Tall;
    xls.SetPageSetup(sheet, setup);
}

void SetXlsPrintGridLines(EditableWorkbook &xls)
{
    const int sheet = xls.ActiveSheet();
    PageSetup setup = xls.GetPageSetup(sheet);
    setup.PrintGridLines = true;
    xls.SetPageSetup(sheet, setup);
}

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::vector<TextRun> ParseHtmlText(std::string_view html)
{
    std::vector<TextRun> runs;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    std::string current;
    auto flush = [&]() {
        if (current.empty())
            return;
        const TextRun run{current, bold > 0, italic > 0, underline > 0};
        if (!runs.empty() && runs.back().Bold == run.Bold && runs.back().Italic == run.Italic &&
            runs.back().Underline == run.Underline)
            runs.back().Text += current;
        else
            runs.push_back(run);
        current.clear();
    };
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '&') {
            const std::size_t taken = DecodeEntity(html, i, current);
            if (taken > 0) {
                i += taken;
                continue;
            }
        } else if (c == '<') {
            const std::size_t close = html.find('>', i);
            if (close != std::string_view::npos) {
                std::string tag = LowerStr(html.substr(i + 1, close - i - 1));
                while (!tag.empty() && (tag.back() == '/' || tag.back() == ' '))
                    tag.pop_back();
                const bool end = !tag.empty() && tag.front() == '/';
                if (end)
                    tag.erase(0, 1);
                int *counter = nullptr;
                if (tag == "b" || tag == "strong")
                    counter = &bold;
                else if (tag == "i" || tag == "em")
                    counter = &italic;
                else if (tag == "u")
                    counter = &underline;
                if (counter != nullptr) {
                    flush();
                    *counter = std::max(0, *counter + (end ? -1 : 1));
                    i = close + 1;
                    continue;
                }
                if (tag == "br" && !end) {
                    current += '\n';
                    i = close + 1;
                    continue;
                }
            }
        }
        current += c;
        ++i;
    }
    flush();
    return runs;
}

void WriteHeaderCell(EditableWorkbook &xls, int Row, int Col, const std::string &Title,
                     const std::string &Subtitle)
{
    if (!Subtitle.empty()) {
        SetHtml(xls, Row, Col,
                "<b>" + EscapeHtml(Title) + "</b><br><i>" + EscapeHtml(Subtitle) + "</i>");
        WrapTop(xls, Row, Col);
        return;
    }
    xls.SetValue(xls.ActiveSheet(), Row, Col, CellValue::MakeText(Title));
    SetXlsCellBold(xls, Row, Col);
    SetXlsCellAlignment(xls, Row, Col, 10);
}

void WriteHtmlCell(EditableWorkbook &xls, int Row, int Col, const std::string &Text)
{
    std::string_view html = Text;
    if (html.starts_with("<html>"))
        html.remove_prefix(6);
    SetHtml(xls, Row, Col, html);
    if (html.find("<br>") != std::string_view::npos)
        WrapTop(xls, Row, Col);
}

} // namespace kelvo
