#include "workbook/workbookmodel.h"

#include "base/fileutils.h"
#include "base/pngsize.h"
#include "base/safefile.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "workbook/formulashift.h"
#include "workbook/sheetnames.h"
#include "workbook/textclean.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <new>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace kelvo {

namespace {

// A key that equal formats share.
std::string FormatKey(const CellFormat &f)
{
    std::ostringstream key;
    auto color = [&key](const std::optional<Rgb> &c) {
        if (c)
            key << c->Value;
        else
            key << '-';
        key << '|';
    };
    auto border = [&](const BorderLine &b) {
        key << static_cast<int>(b.Style) << ',';
        color(b.Color);
    };
    key << f.FontName << '|' << f.FontSize << '|' << f.Bold << f.Italic << f.Underline << f.Outline
        << f.Strike << '|';
    color(f.FontColor);
    key << static_cast<int>(f.Fill) << '|';
    color(f.FillColor);
    border(f.Left);
    border(f.Right);
    border(f.Top);
    border(f.Bottom);
    key << static_cast<int>(f.Horizontal) << static_cast<int>(f.Vertical) << f.Wrap << '|'
        << f.NumberFormat;
    return key.str();
}

// The thread's number formatting switched to the "C" locale while the object lives, so that the
// writer library puts "." in numbers whatever the user's locale.
class CNumericLocale {
public:
    CNumericLocale()
    {
        m_c = ::newlocale(LC_ALL_MASK, "C", nullptr);
        if (m_c != nullptr)
            m_old = ::uselocale(m_c);
    }
    ~CNumericLocale()
    {
        if (m_c != nullptr) {
            ::uselocale(m_old);
            ::freelocale(m_c);
        }
    }
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    locale_t m_c = nullptr;
    locale_t m_old = nullptr;
};

// A folder of its own under the system's temporary folder (/tmp when TMPDIR names none), removed
// with its content at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const std::string temp = SystemTempFolder();
        const std::string parent = temp.empty() ? std::string("/tmp") : temp;
        std::string templ = parent + "/kelvo-xlsx-XXXXXX";
        if (::mkdtemp(templ.data()) == nullptr)
            throw WorkbookError(WithArg(
                vertaal("model", "In de map %1 kan geen tijdelijke map voor de werkmap worden "
                                 "gemaakt"),
                parent));
        m_path = templ;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    const std::string &Path() const { return m_path; }

private:
    std::string m_path;
};

std::uint8_t LxwBorder(BorderStyle style)
{
    switch (style) {
    case BorderStyle::None:
        return LXW_BORDER_NONE;
    case BorderStyle::Thin:
        return LXW_BORDER_THIN;
    case BorderStyle::Medium:
        return LXW_BORDER_MEDIUM;
    case BorderStyle::Thick:
        return LXW_BORDER_THICK;
    case BorderStyle::Dashed:
        return LXW_BORDER_DASHED;
    case BorderStyle::Dotted:
        return LXW_BORDER_DOTTED;
    case BorderStyle::Double:
        return LXW_BORDER_DOUBLE;
    case BorderStyle::Hair:
        return LXW_BORDER_HAIR;
    }
    return LXW_BORDER_NONE;
}

// The writer's formats for the formats of the table, made when first needed.
class LxwFormats {
public:
    LxwFormats(lxw_workbook *wb, const std::vector<CellFormat> &formats)
        : m_wb(wb), m_formats(formats), m_made(formats.size(), nullptr)
    {
    }

    lxw_format *Of(int index)
    {
        if (index <= 0 || static_cast<std::size_t>(index) >= m_formats.size())
            return nullptr;
        lxw_format *&made = m_made[static_cast<std::size_t>(index)];
        if (made == nullptr)
            made = Make(m_formats[static_cast<std::size_t>(index)]);
        return made;
    }

    // A format of its own for a format not in the table (a cell whose one text run carries
    // the font styles).
    lxw_format *Extra(const CellFormat &format) { return Make(format); }

    // The font of a run of a rich text.
    lxw_format *Run(const TextRun &run)
    {
        if (!run.Bold && !run.Italic && !run.Underline)
            return nullptr;
        const int key = (run.Bold ? 1 : 0) | (run.Italic ? 2 : 0) | (run.Underline ? 4 : 0);
        lxw_format *&made = m_runs[static_cast<std::size_t>(key)];
        if (made == nullptr) {
            CellFormat font;
            font.Bold = run.Bold;
            font.Italic = run.Italic;
            font.Underline = run.Underline;
            made = Make(font);
        }
        return made;
    }

private:
    lxw_format *Make(const CellFormat &f)
    {
        lxw_format *x = workbook_add_format(m_wb);
        if (f.FontName != CellFormat{}.FontName)
            format_set_font_name(x, f.FontName.c_str());
        if (f.FontSize != CellFormat{}.FontSize)
            format_set_font_size(x, f.FontSize);
        if (f.Bold)
            format_set_bold(x);
        if (f.Italic)
            format_set_italic(x);
        if (f.Underline)
            format_set_underline(x, LXW_UNDERLINE_SINGLE);
        if (f.Outline)
            format_set_font_outline(x);
        if (f.Strike)
            format_set_font_strikeout(x);
        if (f.FontColor)
            format_set_font_color(x, f.FontColor->Value);
        if (f.Fill == FillPattern::Solid) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            if (f.FillColor)
                format_set_bg_color(x, f.FillColor->Value);
        }
        auto border = [x](const BorderLine &line, void (*style)(lxw_format *, uint8_t),
                          void (*color)(lxw_format *, lxw_color_t)) {
            if (line.Style == BorderStyle::None)
                return;
            style(x, LxwBorder(line.Style));
            if (line.Color)
                color(x, line.Color->Value);
        };
        border(f.Left, format_set_left, format_set_left_color);
        border(f.Right, format_set_right, format_set_right_color);
        border(f.Top, format_set_top, format_set_top_color);
        border(f.Bottom, format_set_bottom, format_set_bottom_color);
        switch (f.Horizontal) {
        case HAlign::General:
            break;
        case HAlign::Left:
            format_set_align(x, LXW_ALIGN_LEFT);
            break;
        case HAlign::Center:
            format_set_align(x, LXW_ALIGN_CENTER);
            break;
        case HAlign::Right:
            format_set_align(x, LXW_ALIGN_RIGHT);
            break;
        case HAlign::Fill:
            format_set_align(x, LXW_ALIGN_FILL);
            break;
        case HAlign::Justify:
            format_set_align(x, LXW_ALIGN_JUSTIFY);
            break;
        }
        switch (f.Vertical) {
        case VAlign::Bottom:
            break;
        case VAlign::Top:
            format_set_align(x, LXW_ALIGN_VERTICAL_TOP);
            break;
        case VAlign::Center:
            format_set_align(x, LXW_ALIGN_VERTICAL_CENTER);
            break;
        case VAlign::Justify:
            format_set_align(x, LXW_ALIGN_VERTICAL_JUSTIFY);
            break;
        }
        if (f.Wrap)
            format_set_text_wrap(x);
        if (f.NumberFormat != "General" && !f.NumberFormat.empty())
            format_set_num_format(x, f.NumberFormat.c_str());
        return x;
    }

    lxw_workbook *m_wb;
    const std::vector<CellFormat> &m_formats;
    std::vector<lxw_format *> m_made;
    std::array<lxw_format *, 8> m_runs{};
};

// A column width in the file's units (1/256 character, padding included) as the width the
// writer library takes (characters shown).
double DisplayedWidth(double width)
{
    const double pixels = width / 256.0 * 7.0;
    return std::min(255.0, pixels >= 12.0 ? (pixels - 5.0) / 7.0 : pixels / 12.0);
}

std::string Written(const std::string &text)
{
    return EscapeStoredText(CellTextForFile(text), false);
}

void Check(lxw_error error)
{
    if (error == LXW_ERROR_MEMORY_MALLOC_FAILED)
        throw std::bad_alloc();
    if (error != LXW_NO_ERROR)
        throw WorkbookError(vertaal("model", "Fout bij het schrijven van de werkmap") + " (" +
                            lxw_strerror(error) + ")");
}

void AddLxwCondition(lxw_workbook *wb, lxw_worksheet *ws, const ConditionalFormat &condition)
{
    lxw_format *look = workbook_add_format(wb);
    if (condition.FontColor)
        format_set_font_color(look, condition.FontColor->Value);
    if (condition.FillColor) {
        format_set_pattern(look, LXW_PATTERN_SOLID);
        format_set_bg_color(look, condition.FillColor->Value);
    }
    const std::string formula = Written(condition.Formula);
    lxw_conditional_format rule{};
    rule.format = look;
    rule.value_string = const_cast<char *>(formula.c_str());
    if (condition.Type == ConditionType::Expression) {
        rule.type = LXW_CONDITIONAL_TYPE_FORMULA;
    } else {
        rule.type = LXW_CONDITIONAL_TYPE_CELL;
        static constexpr std::array<std::uint8_t, 6> criteria{
            LXW_CONDITIONAL_CRITERIA_EQUAL_TO,
            LXW_CONDITIONAL_CRITERIA_NOT_EQUAL_TO,
            LXW_CONDITIONAL_CRITERIA_GREATER_THAN,
            LXW_CONDITIONAL_CRITERIA_LESS_THAN,
            LXW_CONDITIONAL_CRITERIA_GREATER_THAN_OR_EQUAL_TO,
            LXW_CONDITIONAL_CRITERIA_LESS_THAN_OR_EQUAL_TO};
        rule.criteria = criteria[static_cast<std::size_t>(condition.Operator)];
    }
    const CellRange &r = condition.Range;
    Check(worksheet_conditional_format_range(
        ws, static_cast<lxw_row_t>(r.Row1 - 1), static_cast<lxw_col_t>(r.Col1 - 1),
        static_cast<lxw_row_t>(r.Row2 - 1), static_cast<lxw_col_t>(r.Col2 - 1), &rule));
}

} // namespace

WorkbookModel::WorkbookModel(int sheets)
{
    m_formats.push_back(CellFormat{});
    m_formatIndex.emplace(FormatKey(CellFormat{}), 0);
    for (int i = 0; i < std::max(sheets, 1); ++i)
        AddSheet("");
}

WorkbookModel::~WorkbookModel() = default;

std::uint64_t WorkbookModel::Key(int row, int col)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
           static_cast<std::uint32_t>(col);
}

void WorkbookModel::CheckCell(int row, int col)
{
    if (row < 1 || row > kMaxWorkbookRows || col < 1 || col > kMaxWorkbookCols)
        throw WorkbookError(vertaal("model", "Cel buiten het blad:") + " " + std::to_string(row) +
                            ", " + std::to_string(col));
}

WorkbookModel::Sheet &WorkbookModel::SheetAt(int sheet)
{
    if (sheet < 1 || sheet > static_cast<int>(m_sheets.size()))
        throw WorkbookError(vertaal("model", "Blad bestaat niet:") + " " + std::to_string(sheet));
    return m_sheets[static_cast<std::size_t>(sheet - 1)];
}

const WorkbookModel::Sheet &WorkbookModel::SheetAt(int sheet) const
{
    if (sheet < 1 || sheet > static_cast<int>(m_sheets.size()))
        throw WorkbookError(vertaal("model", "Blad bestaat niet:") + " " + std::to_string(sheet));
    return m_sheets[static_cast<std::size_t>(sheet - 1)];
}

std::vector<std::string> WorkbookModel::NamesExcept(int sheet) const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_sheets.size(); ++i)
        if (static_cast<int>(i) + 1 != sheet)
            names.push_back(m_sheets[i].Name);
    return names;
}

int WorkbookModel::Intern(const CellFormat &format)
{
    const std::string key = FormatKey(format);
    auto it = m_formatIndex.find(key);
    if (it != m_formatIndex.end())
        return it->second;
    m_formats.push_back(format);
    const int index = static_cast<int>(m_formats.size()) - 1;
    m_formatIndex.emplace(key, index);
    return index;
}

void WorkbookModel::FillFrom(const Workbook &other)
{
    for (int s = 1; s <= other.SheetCount(); ++s) {
        const int sheet = AddSheet(SanitizeSheetName(other.SheetName(s), NamesExcept(0)));
        std::vector<PlacedCell> cells;
        for (int r = other.NextRow(s, 0); r != 0; r = other.NextRow(s, r))
            for (const WorkbookCell &cell : other.RowCells(s, r))
                cells.push_back(PlacedCell{r, cell.Col, cell.Value});
        m_values.SetCells(sheet, std::move(cells));
    }
}

std::unique_ptr<WorkbookModel> WorkbookModel::CopyOf(const Workbook &other)
{
    auto copy = std::make_unique<WorkbookModel>(1);
    if (other.SheetCount() == 0)
        return copy;
    copy->m_sheets.clear();
    copy->m_values = MemoryWorkbook();
    copy->FillFrom(other);
    return copy;
}

int WorkbookModel::SheetCount() const
{
    return static_cast<int>(m_sheets.size());
}

std::string WorkbookModel::SheetName(int sheet) const
{
    return sheet >= 1 && sheet <= SheetCount() ? m_sheets[static_cast<std::size_t>(sheet - 1)].Name
                                               : std::string();
}

int WorkbookModel::RowCount(int sheet) const
{
    return m_values.RowCount(sheet);
}

int WorkbookModel::ColCount(int sheet) const
{
    return m_values.ColCount(sheet);
}

CellValue WorkbookModel::Cell(int sheet, int row, int col) const
{
    return m_values.Cell(sheet, row, col);
}

int WorkbookModel::NextRow(int sheet, int row) const
{
    return m_values.NextRow(sheet, row);
}

std::span<const WorkbookCell> WorkbookModel::RowCells(int sheet, int row) const
{
    return m_values.RowCells(sheet, row);
}

int WorkbookModel::ActiveSheet() const
{
    return m_active;
}

void WorkbookModel::SetActiveSheet(int sheet)
{
    SheetAt(sheet);
    m_active = sheet;
}

int WorkbookModel::AddSheet(const std::string &name)
{
    const std::vector<std::string> others = NamesExcept(0);
    const std::string chosen = name.empty() ? FreeBladName(others) : name;
    CheckSheetName(chosen, others);
    m_sheets.push_back(Sheet{});
    m_sheets.back().Name = chosen;
    m_values.AddSheet(chosen);
    return SheetCount();
}

void WorkbookModel::DeleteSheet(int sheet)
{
    SheetAt(sheet);
    if (SheetCount() == 1)
        throw WorkbookError(
            vertaal("model", "Het laatste blad van een werkmap kan niet worden verwijderd"));
    m_sheets.erase(m_sheets.begin() + (sheet - 1));
    m_values.RemoveSheet(sheet);
    if (m_active > sheet || m_active > SheetCount())
        --m_active;
}

void WorkbookModel::RenameSheet(int sheet, const std::string &name)
{
    Sheet &s = SheetAt(sheet);
    CheckSheetName(name, NamesExcept(sheet));
    s.Name = name;
    m_values.SetSheetName(sheet, name);
}

void WorkbookModel::SetValue(int sheet, int row, int col, const CellValue &value)
{
    Sheet &s = SheetAt(sheet);
    CheckCell(row, col);
    auto it = s.Extras.find(Key(row, col));
    if (it != s.Extras.end()) {
        it->second.Formula.clear();
        it->second.Runs.clear();
        if (it->second.Empty())
            s.Extras.erase(it);
    }
    m_values.SetCell(sheet, row, col, value);
}

void WorkbookModel::SetFormula(int sheet, int row, int col, const std::string &formula)
{
    Sheet &s = SheetAt(sheet);
    CheckCell(row, col);
    std::string text = formula;
    if (!text.empty() && text.front() == '=')
        text.erase(0, 1);
    if (text.empty())
        throw WorkbookError(vertaal("model", "Lege formule"));
    Extra &extra = s.Extras[Key(row, col)];
    extra.Formula = text;
    extra.Runs.clear();
    m_values.SetCell(sheet, row, col, CellValue{}); // no result until it is calculated
}

void WorkbookModel::SetRichText(int sheet, int row, int col, const std::vector<TextRun> &runs)
{
    Sheet &s = SheetAt(sheet);
    CheckCell(row, col);
    std::string text;
    for (const TextRun &run : runs)
        text += run.Text;
    Extra &extra = s.Extras[Key(row, col)];
    extra.Formula.clear();
    extra.Runs = runs;
    m_values.SetCell(sheet, row, col, text.empty() ? CellValue{} : CellValue::MakeText(text));
}

std::string WorkbookModel::Formula(int sheet, int row, int col) const
{
    const Sheet &s = SheetAt(sheet);
    auto it = s.Extras.find(Key(row, col));
    return it != s.Extras.end() ? it->second.Formula : std::string();
}

std::vector<TextRun> WorkbookModel::RichText(int sheet, int row, int col) const
{
    const Sheet &s = SheetAt(sheet);
    auto it = s.Extras.find(Key(row, col));
    return it != s.Extras.end() ? it->second.Runs : std::vector<TextRun>();
}

void WorkbookModel::InsertPicture(int sheet, int row, int col, std::string png, double scale)
{
    Sheet &s = SheetAt(sheet);
    CheckCell(row, col);
    const auto size = ReadPngSize(png);
    if (!size || !(scale > 0) || !std::isfinite(scale)) {
        throw WorkbookError(vertaal("model", "Ongeldige afbeelding"));
    }
    s.Pictures.push_back(Picture{row, col, std::move(png), scale, static_cast<int>(size->Width),
                                 static_cast<int>(size->Height)});
}

void WorkbookModel::ClearSheet(int sheet)
{
    Sheet &s = SheetAt(sheet);
    for (auto it = s.Extras.begin(); it != s.Extras.end();) {
        it->second.Formula.clear();
        it->second.Runs.clear();
        it = it->second.Empty() ? s.Extras.erase(it) : std::next(it);
    }
    m_values.ClearSheet(sheet);
}

CellFormat WorkbookModel::EffectiveFormat(int sheet, int row, int col) const
{
    const Sheet &s = SheetAt(sheet);
    CheckCell(row, col);
    int index = 0;
    if (auto it = s.Extras.find(Key(row, col)); it != s.Extras.end() && it->second.Format != 0)
        index = it->second.Format;
    else if (auto r = s.Rows.find(row); r != s.Rows.end() && r->second.Format != 0)
        index = r->second.Format;
    else if (auto c = s.Columns.find(col); c != s.Columns.end() && c->second.Format != 0)
        index = c->second.Format;
    return m_formats[static_cast<std::size_t>(index)];
}

void WorkbookModel::ChangeFormat(int sheet, int row, int col, const FormatChange &change)
{
    const CellFormat changed = change.Apply(EffectiveFormat(sheet, row, col));
    const int index = Intern(changed);
    Sheet &s = SheetAt(sheet);
    Extra &extra = s.Extras[Key(row, col)];
    // A cell that shows the default format because nothing else applies keeps none of its own.
    extra.Format = index;
    if (extra.Empty())
        s.Extras.erase(Key(row, col));
}

void WorkbookModel::SetRowFormat(int sheet, int row, const CellFormat &format)
{
    CheckCell(row, 1);
    SheetAt(sheet).Rows[row].Format = Intern(format);
}

void WorkbookModel::SetColumnFormat(int sheet, int col, const CellFormat &format)
{
    CheckCell(1, col);
    SheetAt(sheet).Columns[col].Format = Intern(format);
}

void WorkbookModel::Merge(int sheet, const CellRange &range)
{
    Sheet &s = SheetAt(sheet);
    CheckCell(range.Row1, range.Col1);
    CheckCell(range.Row2, range.Col2);
    if (range.Row2 < range.Row1 || range.Col2 < range.Col1 ||
        (range.Row1 == range.Row2 && range.Col1 == range.Col2))
        return;
    for (const CellRange &m : s.Merges)
        if (!(range.Row2 < m.Row1 || m.Row2 < range.Row1 || range.Col2 < m.Col1 ||
              m.Col2 < range.Col1))
            throw WorkbookError(vertaal("model", "Samenvoegingen overlappen"));
    s.Merges.push_back(range);
}

std::vector<CellRange> WorkbookModel::Merges(int sheet) const
{
    return SheetAt(sheet).Merges;
}

void WorkbookModel::SetColumnWidth(int sheet, int col, double width)
{
    CheckCell(1, col);
    if (!(width >= 0 && width <= 65535))
        throw WorkbookError(vertaal("model", "Ongeldige kolombreedte"));
    SheetAt(sheet).Columns[col].Size = width;
}

std::optional<double> WorkbookModel::ColumnWidth(int sheet, int col) const
{
    const Sheet &s = SheetAt(sheet);
    auto it = s.Columns.find(col);
    return it != s.Columns.end() ? it->second.Size : std::nullopt;
}

void WorkbookModel::SetRowHeight(int sheet, int row, double points)
{
    CheckCell(row, 1);
    if (!(points >= 0 && points <= 409))
        throw WorkbookError(vertaal("model", "Ongeldige rijhoogte"));
    SheetAt(sheet).Rows[row].Size = points;
}

std::optional<double> WorkbookModel::RowHeight(int sheet, int row) const
{
    const Sheet &s = SheetAt(sheet);
    auto it = s.Rows.find(row);
    return it != s.Rows.end() ? it->second.Size : std::nullopt;
}

void WorkbookModel::FreezePanes(int sheet, int row, int col)
{
    CheckCell(row, col);
    Sheet &s = SheetAt(sheet);
    s.FreezeRow = row;
    s.FreezeCol = col;
}

std::pair<int, int> WorkbookModel::FrozenAt(int sheet) const
{
    const Sheet &s = SheetAt(sheet);
    return {s.FreezeRow, s.FreezeCol};
}

PageSetup WorkbookModel::GetPageSetup(int sheet) const
{
    return SheetAt(sheet).Page;
}

void WorkbookModel::SetPageSetup(int sheet, const PageSetup &setup)
{
    SheetAt(sheet).Page = setup;
}

void WorkbookModel::AddConditionalFormat(int sheet, const ConditionalFormat &format)
{
    Sheet &s = SheetAt(sheet);
    CheckConditionalFormat(format);
    ConditionalFormat stored = format;
    if (stored.Formula.front() == '=')
        stored.Formula.erase(0, 1);
    s.Conditions.push_back(std::move(stored));
}

std::vector<ConditionalFormat> WorkbookModel::ConditionalFormats(int sheet) const
{
    return SheetAt(sheet).Conditions;
}

void WorkbookModel::ClearCellsAndFormats(int sheet)
{
    Sheet &s = SheetAt(sheet);
    s.Extras.clear();
    s.Merges.clear();
    s.Conditions.clear();
    m_values.ClearSheet(sheet);
}

void WorkbookModel::CopyRange(int fromSheet, const CellRange &from, int toSheet, int toRow,
                              int toCol)
{
    const Sheet &source = SheetAt(fromSheet);
    SheetAt(toSheet);
    const CellRange box{std::min(from.Row1, from.Row2), std::min(from.Col1, from.Col2),
                        std::max(from.Row1, from.Row2), std::max(from.Col1, from.Col2)};
    CheckCell(box.Row1, box.Col1);
    CheckCell(box.Row2, box.Col2);
    const int dRow = toRow - box.Row1;
    const int dCol = toCol - box.Col1;
    const CellRange target{toRow, toCol, box.Row2 + dRow, box.Col2 + dCol};
    CheckCell(target.Row1, target.Col1);
    CheckCell(target.Row2, target.Col2);
    auto inside = [](const CellRange &r, int row, int col) {
        return row >= r.Row1 && row <= r.Row2 && col >= r.Col1 && col <= r.Col2;
    };
    auto within = [](const CellRange &outer, const CellRange &m) {
        return m.Row1 >= outer.Row1 && m.Row2 <= outer.Row2 && m.Col1 >= outer.Col1 &&
               m.Col2 <= outer.Col2;
    };
    auto overlap = [](const CellRange &a, const CellRange &b) {
        return !(a.Row2 < b.Row1 || b.Row2 < a.Row1 || a.Col2 < b.Col1 || b.Col2 < a.Col1);
    };

    // What the source holds, taken first: the target may overlap it.
    struct Taken {
        int Row = 0;
        int Col = 0;
        CellValue Value;
        Extra Own;
    };
    std::vector<Taken> taken;
    std::map<std::pair<int, int>, std::size_t> at;
    auto entry = [&](int row, int col) -> Taken & {
        auto [it, added] = at.emplace(std::pair{row, col}, taken.size());
        if (added)
            taken.push_back(Taken{row, col, {}, {}});
        return taken[it->second];
    };
    for (int r = m_values.NextRow(fromSheet, box.Row1 - 1); r != 0 && r <= box.Row2;
         r = m_values.NextRow(fromSheet, r))
        for (const WorkbookCell &cell : m_values.RowCells(fromSheet, r))
            if (cell.Col >= box.Col1 && cell.Col <= box.Col2)
                entry(r, cell.Col).Value = cell.Value;
    for (const auto &[key, extra] : source.Extras) {
        const int r = static_cast<int>(key >> 32);
        const int c = static_cast<int>(key & 0xFFFFFFFFu);
        if (inside(box, r, c))
            entry(r, c).Own = extra;
    }
    // Cells that show the format of their row or column carry it along as their own.
    const bool lineFormats =
        std::any_of(source.Rows.begin(), source.Rows.end(),
                    [](const auto &line) { return line.second.Format != 0; }) ||
        std::any_of(source.Columns.begin(), source.Columns.end(),
                    [](const auto &line) { return line.second.Format != 0; });
    if (lineFormats)
        for (int r = box.Row1; r <= box.Row2; ++r)
            for (int c = box.Col1; c <= box.Col2; ++c) {
                auto own = at.find({r, c});
                if (own != at.end() && taken[own->second].Own.Format != 0)
                    continue;
                int line = 0;
                if (auto row = source.Rows.find(r); row != source.Rows.end())
                    line = row->second.Format;
                if (line == 0)
                    if (auto col = source.Columns.find(c); col != source.Columns.end())
                        line = col->second.Format;
                if (line != 0)
                    entry(r, c).Own.Format = line;
            }
    std::vector<CellRange> merges;
    for (const CellRange &m : source.Merges)
        if (within(box, m))
            merges.push_back(CellRange{m.Row1 + dRow, m.Col1 + dCol, m.Row2 + dRow, m.Col2 + dCol});

    Sheet &dest = SheetAt(toSheet);
    for (const CellRange &m : dest.Merges)
        if (overlap(target, m) && !within(target, m))
            throw WorkbookError(vertaal("model", "Samenvoegingen overlappen"));
    std::erase_if(dest.Merges, [&](const CellRange &m) { return within(target, m); });
    std::vector<std::pair<int, int>> cleared;
    for (int r = m_values.NextRow(toSheet, target.Row1 - 1); r != 0 && r <= target.Row2;
         r = m_values.NextRow(toSheet, r))
        for (const WorkbookCell &cell : m_values.RowCells(toSheet, r))
            if (cell.Col >= target.Col1 && cell.Col <= target.Col2)
                cleared.emplace_back(r, cell.Col);
    for (const auto &[r, c] : cleared)
        m_values.SetCell(toSheet, r, c, CellValue{});
    std::erase_if(dest.Extras, [&](const auto &item) {
        return inside(target, static_cast<int>(item.first >> 32),
                      static_cast<int>(item.first & 0xFFFFFFFFu));
    });
    std::vector<PlacedCell> values;
    for (Taken &t : taken) {
        const int r = t.Row + dRow;
        const int c = t.Col + dCol;
        if (!t.Own.Formula.empty())
            t.Own.Formula = ShiftFormula(t.Own.Formula, dRow, dCol);
        if (t.Value.Kind != CellKind::Empty)
            values.push_back(PlacedCell{r, c, std::move(t.Value)});
        if (!t.Own.Empty())
            dest.Extras[Key(r, c)] = std::move(t.Own);
    }
    m_values.SetCells(toSheet, std::move(values));
    dest.Merges.insert(dest.Merges.end(), merges.begin(), merges.end());
}

void WorkbookModel::SaveTo(const std::string &path) const
{
    CNumericLocale cLocale;
    ScratchFolder scratch;
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(scratch.Path().c_str());
    lxw_workbook *wb = workbook_new_opt(path.c_str(), &options);
    if (wb == nullptr)
        throw WorkbookError(vertaal("model", "Fout bij het schrijven van de werkmap"));
    try {
        lxw_doc_properties properties{};
        if (!m_title.empty()) {
            properties.title = const_cast<char *>(m_title.c_str());
            Check(workbook_set_properties(wb, &properties));
        }
        LxwFormats formats(wb, m_formats);
        for (int index = 1; index <= SheetCount(); ++index) {
            const Sheet &s = m_sheets[static_cast<std::size_t>(index - 1)];
            lxw_worksheet *ws = workbook_add_worksheet(wb, s.Name.c_str());
            if (ws == nullptr)
                throw WorkbookError(vertaal("model", "Ongeldige bladnaam:") + " " + s.Name);
            for (const auto &[col, info] : s.Columns) {
                const auto c = static_cast<lxw_col_t>(col - 1);
                Check(worksheet_set_column(
                    ws, c, c, info.Size ? DisplayedWidth(*info.Size) : LXW_DEF_COL_WIDTH,
                    formats.Of(info.Format)));
            }
            for (const auto &[row, info] : s.Rows)
                Check(worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1),
                                        info.Size ? *info.Size : LXW_DEF_ROW_HEIGHT,
                                        formats.Of(info.Format)));
            auto extraAt = [&s](int row, int col) -> const Extra * {
                auto it = s.Extras.find(Key(row, col));
                return it != s.Extras.end() ? &it->second : nullptr;
            };
            for (const CellRange &m : s.Merges) {
                const Extra *first = extraAt(m.Row1, m.Col1);
                Check(worksheet_merge_range(
                    ws, static_cast<lxw_row_t>(m.Row1 - 1), static_cast<lxw_col_t>(m.Col1 - 1),
                    static_cast<lxw_row_t>(m.Row2 - 1), static_cast<lxw_col_t>(m.Col2 - 1), "",
                    formats.Of(first != nullptr ? first->Format : 0)));
            }
            // Every cell with a value or an entry of its own, in row and column order.
            std::vector<std::pair<int, int>> places;
            for (int r = m_values.NextRow(index, 0); r != 0; r = m_values.NextRow(index, r))
                for (const WorkbookCell &cell : m_values.RowCells(index, r))
                    places.emplace_back(r, cell.Col);
            for (const auto &[key, extra] : s.Extras)
                places.emplace_back(static_cast<int>(key >> 32),
                                    static_cast<int>(key & 0xFFFFFFFFu));
            std::sort(places.begin(), places.end());
            places.erase(std::unique(places.begin(), places.end()), places.end());
            for (const auto &[row, col] : places) {
                const auto r = static_cast<lxw_row_t>(row - 1);
                const auto c = static_cast<lxw_col_t>(col - 1);
                const Extra *extra = extraAt(row, col);
                const int formatIndex = extra != nullptr ? extra->Format : 0;
                lxw_format *format = formats.Of(formatIndex);
                if (extra != nullptr && !extra->Formula.empty()) {
                    Check(
                        worksheet_write_formula(ws, r, c, Written(extra->Formula).c_str(), format));
                    continue;
                }
                if (extra != nullptr && !extra->Runs.empty()) {
                    std::vector<TextRun> runs;
                    for (const TextRun &run : extra->Runs)
                        if (!run.Text.empty())
                            runs.push_back(
                                TextRun{Written(run.Text), run.Bold, run.Italic, run.Underline});
                    if (runs.size() >= 2) {
                        std::vector<lxw_rich_string_tuple> tuples;
                        for (const TextRun &run : runs)
                            tuples.push_back(
                                {formats.Run(run), const_cast<char *>(run.Text.c_str())});
                        std::vector<lxw_rich_string_tuple *> pointers;
                        for (auto &tuple : tuples)
                            pointers.push_back(&tuple);
                        pointers.push_back(nullptr);
                        Check(worksheet_write_rich_string(ws, r, c, pointers.data(), format));
                    } else if (runs.size() == 1) {
                        // One run is a plain text in the run's font styles.
                        CellFormat withFont = m_formats[static_cast<std::size_t>(formatIndex)];
                        withFont.Bold = withFont.Bold || runs[0].Bold;
                        withFont.Italic = withFont.Italic || runs[0].Italic;
                        withFont.Underline = withFont.Underline || runs[0].Underline;
                        Check(worksheet_write_string(
                            ws, r, c, runs[0].Text.c_str(),
                            withFont == m_formats[static_cast<std::size_t>(formatIndex)]
                                ? format
                                : formats.Extra(withFont)));
                    } else if (format != nullptr) {
                        Check(worksheet_write_blank(ws, r, c, format));
                    }
                    continue;
                }
                const CellValue value = m_values.Cell(index, row, col);
                switch (value.Kind) {
                case CellKind::Number:
                    if (std::isfinite(value.Number))
                        Check(worksheet_write_number(ws, r, c, value.Number, format));
                    else
                        Check(worksheet_write_string(ws, r, c, "#NUM!", format));
                    break;
                case CellKind::Boolean:
                    Check(worksheet_write_boolean(ws, r, c, value.Boolean ? 1 : 0, format));
                    break;
                case CellKind::Text:
                case CellKind::Other:
                    if (value.Text.empty())
                        Check(worksheet_write_blank(ws, r, c, format));
                    else
                        Check(
                            worksheet_write_string(ws, r, c, Written(value.Text).c_str(), format));
                    break;
                case CellKind::Empty:
                    if (format != nullptr)
                        Check(worksheet_write_blank(ws, r, c, format));
                    break;
                }
            }
            for (const ConditionalFormat &condition : s.Conditions)
                AddLxwCondition(wb, ws, condition);
            for (const Picture &picture : s.Pictures) {
                lxw_image_options look{};
                look.x_scale = picture.Scale;
                look.y_scale = picture.Scale;
                Check(worksheet_insert_image_buffer_opt(
                    ws, static_cast<lxw_row_t>(picture.Row - 1),
                    static_cast<lxw_col_t>(picture.Col - 1),
                    reinterpret_cast<const unsigned char *>(picture.Png.data()), picture.Png.size(),
                    &look));
            }
            if (s.FreezeRow > 1 || s.FreezeCol > 1)
                worksheet_freeze_panes(ws, static_cast<lxw_row_t>(s.FreezeRow - 1),
                                       static_cast<lxw_col_t>(s.FreezeCol - 1));
            if (s.Page.Orientation == PageOrientation::Landscape)
                worksheet_set_landscape(ws);
            else if (s.Page.Orientation == PageOrientation::Portrait)
                worksheet_set_portrait(ws);
            if (s.Page.FitToPages)
                worksheet_fit_to_pages(ws, static_cast<uint16_t>(std::max(0, s.Page.FitWidth)),
                                       static_cast<uint16_t>(std::max(0, s.Page.FitHeight)));
            if (s.Page.PrintGridLines)
                worksheet_gridlines(ws, LXW_SHOW_ALL_GRIDLINES);
            if (index == m_active)
                worksheet_activate(ws);
        }
    } catch (...) {
        workbook_close(wb); // frees it; what it wrote goes with the scratch folder or is replaced
        throw;
    }
    // The library says a member of the zip it could not add as a file error, whatever failed:
    // memory that ran out there (in the compressor) shows in errno, and is out of memory, not a
    // file that could not be written.
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    if (closed != LXW_NO_ERROR && errno == ENOMEM)
        throw std::bad_alloc();
    Check(closed);
}

void WorkbookModel::SaveAs(const std::string &fileName)
{
    ScratchFolder scratch;
    const std::string written = scratch.Path() + "/werkmap.xlsx";
    SaveTo(written);
    std::ifstream in(written, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    if (!in.good() && !in.eof())
        throw WorkbookError(vertaal("model", "Fout bij het schrijven van de werkmap"));
    std::string reason;
    if (!ReplaceFileSafely(fileName, content, {}, reason))
        throw WorkbookError(reason);
}

} // namespace kelvo
