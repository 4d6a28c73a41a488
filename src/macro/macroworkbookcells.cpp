// The workbook statements on cells and ranges: TITLE, ADDSHEETS, WRITE, READ and the formatting
// statements BOLD, FIT, FONTCOLOR, ALIGN, BACKCOLOR, BORDER, MERGE and ADDFORMATCONDITION.

#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macroexec.h"
#include "macro/macrooperand.h"
#include "macro/macroslots.h"
#include "macro/macroworkbooks.h"
#include "macro/macroworkbookutil.h"
#include "workbook/sheetnames.h"
#include "workbook/xlsutils.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

bool StartsWithHtml(const std::string &text)
{
    return text.size() >= 6 && LowerStr(text.substr(0, 6)) == "<html>";
}

// A text written the way the locale writes a whole date (day, month and year), read as that
// date.
bool ReadLocaleDate(const std::string &text, TDateTime &date)
{
    const std::string t = Trim(text);
    return std::count(t.begin(), t.end(), DateSeparator()) == 2 && TryStrToDateLocale(t, date);
}

// A text that the macro writes as a formula: one beginning with "=" that was not read from the
// location or a file (see TTypedValue::ReadText).
bool IsMacroFormula(const TTypedValue &value)
{
    return !value.ReadText && !value.Txt.empty() && value.Txt.front() == '=';
}

// WRITE into a slot: the value as it is, a formula of the macro's own, a text beginning with
// "<html>" formatted text.
void WriteSlotValue(EditableWorkbook &book, int sheet, int row, int col, const TTypedValue &value)
{
    switch (value.ValueType) {
    case vBoolean:
        book.SetValue(sheet, row, col, CellValue::MakeBoolean(value.Bool));
        return;
    case vReal:
        book.SetValue(sheet, row, col, CellValue::MakeNumber(value.Real));
        return;
    case vString:
        if (IsMacroFormula(value))
            book.SetFormula(sheet, row, col, value.Txt);
        else if (StartsWithHtml(value.Txt))
            WriteHtmlCell(book, row, col, value.Txt);
        else
            book.SetValue(sheet, row, col, CellValue::MakeText(value.Txt));
        return;
    case vObject:
        book.SetValue(sheet, row, col, CellValue::MakeText(MacroObjectText(value.xObject)));
        return;
    }
}

// WRITE into workbook 0, as a spreadsheet takes what is typed into a cell: a text that reads as
// a number stays a text, a whole date in the locale's date format becomes that date, a formula
// of the macro's own a formula.
void WriteSpreadsheetValue(EditableWorkbook &book, int sheet, int row, int col,
                           const TTypedValue &value)
{
    TDateTime date = 0;
    switch (value.ValueType) {
    case vBoolean:
        book.SetValue(sheet, row, col, CellValue::MakeBoolean(value.Bool));
        return;
    case vReal:
        book.SetValue(sheet, row, col, CellValue::MakeNumber(value.Real));
        return;
    case vString:
        if (value.Txt.empty()) {
            book.SetValue(sheet, row, col, CellValue{});
        } else if (IsRealStr(value.Txt)) {
            book.SetValue(sheet, row, col, CellValue::MakeText(value.Txt));
        } else if (IsMacroFormula(value)) {
            book.SetFormula(sheet, row, col, value.Txt);
        } else if (ReadLocaleDate(value.Txt, date)) {
            book.SetValue(sheet, row, col, CellValue::MakeNumber(date));
            FormatChange change;
            change.NumberFormat = XlsDateFormat();
            book.ChangeFormat(sheet, row, col, change);
        } else {
            book.SetValue(sheet, row, col, CellValue::MakeText(value.Txt));
        }
        return;
    case vObject:
        book.SetValue(sheet, row, col, CellValue::MakeText(MacroObjectText(value.xObject)));
        return;
    }
}

// A palette colour parameter: a real (91), finite (104); index 0 gives none when noneForBlack.
bool EvaluateColour(MacroContext &context, const std::string &text, bool noneForBlack,
                    std::optional<Rgb> &colour, std::int32_t &err)
{
    TTypedValue value;
    if (!EvaluateOfType(context, text, vReal, value, err))
        return false;
    if (!std::isfinite(value.Real)) {
        err = meWaardeBuitenBereik;
        return false;
    }
    const TColor c = MacroPaletteColour(value.Real);
    if (noneForBlack && std::fmod(RoundHalfEven(std::abs(value.Real)), 15.0) == 0.0) {
        colour.reset();
        return true;
    }
    // The palette holds blue in the high byte; the workbook takes red, green and blue.
    colour = Rgb{((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu)};
    return true;
}

// The rounded absolute value of a code parameter (a real, 91); beyond any code it gives -1.
bool EvaluateCode(MacroContext &context, const std::string &text, std::int32_t &code,
                  std::int32_t &err)
{
    TTypedValue value;
    if (!EvaluateOfType(context, text, vReal, value, err))
        return false;
    const double r = RoundHalfEven(std::abs(value.Real));
    code = r <= 1'000'000 ? static_cast<std::int32_t>(r) : -1;
    return true;
}

// The alignment codes a spreadsheet takes for workbook 0.
bool IsSpreadsheetAlignment(std::int32_t code)
{
    return (code >= 1 && code <= 3) || (code >= 10 && code <= 13) || (code >= 20 && code <= 23) ||
           (code >= 30 && code <= 33);
}

// The border line around the outside of a range; the cells inside keep theirs.
void BorderAround(EditableWorkbook &book, int sheet, const CellRange &r, const BorderLine &line)
{
    for (int row = r.Row1; row <= r.Row2; ++row) {
        const bool edgeRow = row == r.Row1 || row == r.Row2;
        for (int col = r.Col1; col <= r.Col2; col = edgeRow || col == r.Col2 ? col + 1 : r.Col2) {
            FormatChange change;
            if (row == r.Row1)
                change.Top = line;
            if (row == r.Row2)
                change.Bottom = line;
            if (col == r.Col1)
                change.Left = line;
            if (col == r.Col2)
                change.Right = line;
            book.ChangeFormat(sheet, row, col, change);
        }
    }
}

// What ADDFORMATCONDITION asks, in the spreadsheet program's numbering: type 1 compares the
// cell value by operator 3 to 8 (=, <>, >, <, >=, <=), type 2 takes the formula as expression.
bool ConditionOf(std::int32_t type, std::int32_t op, ConditionalFormat &format)
{
    if (type == 2) {
        format.Type = ConditionType::Expression;
        return true;
    }
    if (type != 1 || op < 3 || op > 8)
        return false;
    format.Type = ConditionType::CellValue;
    format.Operator = static_cast<ConditionOperator>(op - 3);
    return true;
}

} // namespace

void ExecuteTitle(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    std::int32_t sheet = 0;
    std::string title;
    MacroWorkbookTarget target;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !EvaluateWholeNumber(context, step.Params[1], sheet, step.Err) ||
        !EvaluateText(context, step.Params[2], title, step.Err) ||
        !OpenWorkbookSheet(context, number, sheet, target, step.Err))
        return;
    const std::string name = LeftChars(title, kMaxSheetNameLength);
    if (GuardWorkbook(step.Err, [&] { target.Book->RenameSheet(sheet, name); }))
        MarkWorkbookChanged(context, target);
}

void ExecuteAddSheets(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    std::int32_t count = 0;
    MacroWorkbookTarget target;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !EvaluateWholeNumber(context, step.Params[1], count, step.Err) ||
        !OpenWorkbookTarget(context, number, target, step.Err))
        return;
    EditableWorkbook &book = *target.Book;
    if (count > 0 && static_cast<std::int64_t>(book.SheetCount()) + count > MaxMacroSheets) {
        step.Err = meWerkbladRijKolom;
        return;
    }
    if (GuardWorkbook(step.Err, [&] {
            for (std::int32_t i = 0; i < count; ++i)
                book.AddSheet("");
        }))
        MarkWorkbookChanged(context, target);
}

void ExecuteWorkbookWrite(MacroContext &context, MacroStep &step)
{
    WorkbookCellArgs at;
    TTypedValue value;
    MacroWorkbookTarget target;
    if (!EvaluateWorkbookCell(context, step.Params, at, step.Err))
        return;
    EvaluateMacroExpression(context, step.Params[4], value, step.Err);
    if (step.Err != 0 || !OpenWorkbookSheet(context, at.Number, at.Sheet, target, step.Err))
        return;
    if (target.Slot == nullptr)
        MarkWorkbookChanged(context, target);
    if (GuardWorkbook(step.Err, [&] {
            if (target.Slot != nullptr)
                WriteSlotValue(*target.Book, at.Sheet, at.Row, at.Col, value);
            else
                WriteSpreadsheetValue(*target.Book, at.Sheet, at.Row, at.Col, value);
        }))
        MarkWorkbookChanged(context, target);
}

void ExecuteWorkbookRead(MacroContext &context, MacroStep &step)
{
    WorkbookCellArgs at;
    MacroWorkbookTarget target;
    if (!EvaluateWorkbookCell(context, step.Params, at, step.Err) ||
        !OpenWorkbookSheet(context, at.Number, at.Sheet, target, step.Err))
        return;
    if (!IsOnSheet(at.Row, at.Col)) {
        step.Err = meWerkbladRijKolom;
        return;
    }
    // Read from a workbook: never a formula when written again.
    AssignStoredText(context, step.Params[4],
                     CellTextForm(target.Book->Cell(at.Sheet, at.Row, at.Col)), true, step.Changed,
                     step.Err);
}

void ExecuteRangeFormat(MacroContext &context, MacroStep &step)
{
    std::int32_t number = 0;
    std::int32_t sheet = 0;
    CellRange range;
    MacroWorkbookTarget target;
    if (!EvaluateSlotNumber(context, step.Params[0], 0, 9, number, step.Err) ||
        !EvaluateWholeNumbers(context, step.Params, 1,
                              {&sheet, &range.Row1, &range.Col1, &range.Row2, &range.Col2},
                              step.Err) ||
        !OpenWorkbookSheet(context, number, sheet, target, step.Err))
        return;
    const bool slot = target.Slot != nullptr;

    // The parameters after the range.
    std::optional<Rgb> colour;
    std::int32_t code = 0;
    ConditionalFormat condition;
    switch (step.Code) {
    case mcFontColor:
    case mcBackColor:
        if (!EvaluateColour(context, step.Params[6], false, colour, step.Err))
            return;
        break;
    case mcAlign:
        if (!EvaluateCode(context, step.Params[6], code, step.Err))
            return;
        break;
    case mcAddFormatCondition: {
        std::int32_t type = 0;
        std::int32_t op = 0;
        if (!EvaluateCode(context, step.Params[6], type, step.Err) ||
            !EvaluateCode(context, step.Params[7], op, step.Err) ||
            !EvaluateText(context, step.Params[8], condition.Formula, step.Err) ||
            !EvaluateColour(context, step.Params[9], true, condition.FontColor, step.Err) ||
            !EvaluateColour(context, step.Params[10], true, condition.FillColor, step.Err))
            return;
        if (!ConditionOf(type, op, condition)) {
            step.Err = meWerkbladRijKolom;
            return;
        }
        break;
    }
    default:
        break;
    }

    // A slot's range whose last row or column lies before its first changes no cell; workbook 0
    // takes the corners in any order, as a spreadsheet's range does.
    if (range.Row2 < range.Row1 || range.Col2 < range.Col1) {
        if (slot) {
            MarkWorkbookChanged(context, target);
            return;
        }
        range = CellRange{std::min(range.Row1, range.Row2), std::min(range.Col1, range.Col2),
                          std::max(range.Row1, range.Row2), std::max(range.Col1, range.Col2)};
    }
    if (!IsOnSheet(range.Row1, range.Col1) || !IsOnSheet(range.Row2, range.Col2)) {
        step.Err = meWerkbladRijKolom;
        return;
    }
    const std::int64_t cells = (static_cast<std::int64_t>(range.Row2) - range.Row1 + 1) *
                               (static_cast<std::int64_t>(range.Col2) - range.Col1 + 1);
    const bool cellByCell = step.Code == mcBold || step.Code == mcFontColor ||
                            step.Code == mcBackColor || step.Code == mcAlign;
    if (cellByCell && cells > MaxMacroBlockCells) {
        step.Err = meNummerBuitenBereik;
        return;
    }
    if (!slot)
        MarkWorkbookChanged(context, target);

    EditableWorkbook &book = *target.Book;
    const int r1 = range.Row1;
    const int c1 = range.Col1;
    const int r2 = range.Row2;
    const int c2 = range.Col2;
    const bool done = GuardWorkbook(step.Err, [&] {
        FormatChange change;
        switch (step.Code) {
        case mcBold:
            SetXlsRangeBold(book, r1, c1, r2, c2);
            break;
        case mcFontColor:
            change.FontColor = colour;
            break;
        case mcBackColor:
            change.SolidFill = colour;
            break;
        case mcAlign:
            if (slot)
                SetXlsRangeAlignment(book, r1, c1, r2, c2, code % 100);
            else if (IsSpreadsheetAlignment(code))
                SetXlsRangeAlignment(book, r1, c1, r2, c2, code);
            break;
        case mcFit:
            if (slot)
                FitXlsColumns(book, r1, c1, r2, c2, ColumnFit{1.1, 0.0, 0.0, true});
            else
                AutofitXlsColumns(book, r1, c1, r2, c2);
            break;
        case mcBorder:
            // A slot gets a medium black line, workbook 0 a spreadsheet's thin automatic one.
            BorderAround(book, sheet, range,
                         slot ? BorderLine{BorderStyle::Medium, Rgb{0}}
                              : BorderLine{BorderStyle::Thin, std::nullopt});
            break;
        case mcMerge:
            book.Merge(sheet, range);
            break;
        case mcAddFormatCondition:
            condition.Range = range;
            book.AddConditionalFormat(sheet, condition);
            break;
        default:
            break;
        }
        if (!change.Empty())
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c)
                    book.ChangeFormat(sheet, r, c, change);
    });
    if (done && slot)
        MarkWorkbookChanged(context, target);
}

} // namespace kelvo
