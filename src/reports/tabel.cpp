#include "reports/tabel.h"

#include "base/fileutils.h"
#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/safefile.h"
#include "reports/exporteren.h"
#include "workbook/sheetnames.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsutils.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <type_traits>

namespace kelvo {

namespace {

bool Blank(const std::string &text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// The text filled with blanks to w characters (on the left for right-aligned cells) and cut to
// w characters.
std::string Fit(const std::string &text, std::int32_t w, bool right)
{
    if (w <= 0) {
        return {};
    }
    const std::string fitted = right ? PadLeftSpaces(text, w) : PadRightSpaces(text, w);
    return LeftChars(fitted, w);
}

// The data rows that a filter does not hide.
bool Visible(const TabelGrid &grid, std::int32_t row)
{
    return row < grid.VasteRijen || !grid.Hidden[static_cast<std::size_t>(row)];
}

// Groups the equal captions of neighbouring columns of the group row.
void MergeGroups(TabelGrid &grid)
{
    grid.Merges.clear();
    if (grid.GroepRij < 0) {
        return;
    }
    const auto &groups = grid.Rows[static_cast<std::size_t>(grid.GroepRij)];
    const auto count = static_cast<std::int32_t>(groups.size());
    for (std::int32_t i = 0; i < count;) {
        std::int32_t j = i + 1;
        while (j < count &&
               groups[static_cast<std::size_t>(j)] == groups[static_cast<std::size_t>(i)]) {
            ++j;
        }
        if (j - i >= 2) {
            grid.Merges.emplace_back(i, j - i);
        }
        i = j;
    }
}

void ApplyFilters(TabelGrid &grid)
{
    for (std::int32_t row = grid.VasteRijen; row < grid.RowCount(); ++row) {
        bool hidden = false;
        for (std::size_t col = 0; col < grid.Filters.size() && !hidden; ++col) {
            const std::string &filter = grid.Filters[col];
            hidden = !filter.empty() && grid.Cell(row, static_cast<std::int32_t>(col)) != filter;
        }
        grid.Hidden[static_cast<std::size_t>(row)] = hidden;
    }
}

// A time of day written with the locale's time separator: hours, minutes and optional seconds,
// each of one or two digits.
bool TryTime(std::string_view text, TDateTime &time)
{
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(TimeSeparator(), start);
        const std::string_view part = text.substr(start, end - start);
        std::int32_t value = 0;
        if (part.empty() || part.size() > 2 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            !TryStrToInteger(part, value)) {
            return false;
        }
        parts.push_back(value);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) {
        return false;
    }
    parts.resize(3, 0);
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) {
        return false;
    }
    time = (parts[0] * 3600.0 + parts[1] * 60.0 + parts[2]) / 86400.0;
    return true;
}

// A number for sorting: what the number reader takes, except a text that begins with "E".
bool IsSortNumber(const std::string &text, double &value)
{
    return !text.empty() && text.front() != 'E' && text.front() != 'e' && TryStrToReal(text, value);
}

} // namespace

// ---- the table ---------------------------------------------------------------------------

void TTabel::AddBeschrijving(const std::string &Regel)
{
    Beschrijving.push_back(Regel);
}

std::int32_t TTabel::AddKolom(const std::string &Groep, const std::string &Naam,
                              const std::string &Eenheid, char Soort, std::int32_t Breedte,
                              std::int32_t ExtraSpaties)
{
    Kolommen.push_back(TTabelKolom{Groep, Naam, Eenheid, Soort, Breedte, ExtraSpaties});
    return static_cast<std::int32_t>(Kolommen.size()) - 1;
}

std::int32_t TTabel::AddKolom(const std::string &Naam, const std::string &Eenheid, char Soort,
                              std::int32_t Breedte, std::int32_t ExtraSpaties)
{
    return AddKolom(std::string(), Naam, Eenheid, Soort, Breedte, ExtraSpaties);
}

void TTabel::AddCell(std::int32_t kolom, std::int32_t rij, const std::string &Waarde)
{
    if (kolom < 0 || rij < 0) {
        return;
    }
    const auto k = static_cast<std::size_t>(kolom);
    const auto r = static_cast<std::size_t>(rij);
    if (Cellen.size() <= k) {
        Cellen.resize(k + 1);
    }
    if (Cellen[k].size() <= r) {
        Cellen[k].resize(r + 1);
    }
    Cellen[k][r] = Waarde;
    m_rij = rij;
    m_kolom = kolom;
}

void TTabel::AddNextRow(const std::string &Waarde)
{
    AddCell(0, m_rij + 1, Waarde);
}

void TTabel::AddNextCell(const std::string &Waarde)
{
    AddCell(m_kolom + 1, std::max<std::int32_t>(m_rij, 0), Waarde);
}

void TTabel::AddObject(std::int32_t rij, TZelmarObject *aObject)
{
    if (rij < 0) {
        return;
    }
    if (Objects.size() <= static_cast<std::size_t>(rij)) {
        Objects.resize(static_cast<std::size_t>(rij) + 1, nullptr);
    }
    Objects[static_cast<std::size_t>(rij)] = aObject;
}

void TTabel::Clear()
{
    Beschrijving.clear();
    Kolommen.clear();
    Cellen.clear();
    Objects.clear();
    m_rij = -1;
    m_kolom = -1;
}

// ---- the grid ----------------------------------------------------------------------------

std::int32_t TabelGrid::Columns() const
{
    return Rows.empty() ? 0 : static_cast<std::int32_t>(Rows.front().size());
}

const std::string &TabelGrid::Cell(std::int32_t row, std::int32_t col) const
{
    static const std::string empty;
    if (row < 0 || row >= RowCount() || col < 0 || col >= Columns()) {
        return empty;
    }
    return Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

bool TabelGrid::AnyObject() const
{
    return std::any_of(RowObjects.begin(), RowObjects.end(),
                       [](const TZelmarObject *o) { return o != nullptr; });
}

TabelGrid BuildTabelGrid(const TTabel &aTabel)
{
    TabelGrid grid;
    grid.Titel = aTabel.Titel;
    grid.Beschrijving = aTabel.Beschrijving;
    const auto &kolommen = aTabel.Kolommen;
    std::int32_t next = 0;
    if (std::any_of(kolommen.begin(), kolommen.end(),
                    [](const TTabelKolom &k) { return !Blank(k.Groep); })) {
        grid.GroepRij = next++;
    }
    if (!kolommen.empty()) {
        grid.NaamRij = next++;
    }
    if (std::any_of(kolommen.begin(), kolommen.end(),
                    [](const TTabelKolom &k) { return !Blank(k.Eenheid); })) {
        grid.EenheidRij = next++;
    }
    grid.VasteRijen = next;

    std::size_t dataRows = 1;
    for (const auto &column : aTabel.Cellen) {
        dataRows = std::max(dataRows, column.size());
    }
    const std::size_t columns =
        std::max({kolommen.size(), aTabel.Cellen.size(),
                  static_cast<std::size_t>(std::max<std::int32_t>(aTabel.VasteKolommen, 0)) + 1});
    grid.VasteKolommen = std::max<std::int32_t>(aTabel.VasteKolommen, 0);
    const std::size_t rows = static_cast<std::size_t>(grid.VasteRijen) + dataRows;
    grid.Rows.assign(rows, std::vector<std::string>(columns));
    grid.RowObjects.assign(rows, nullptr);
    grid.Hidden.assign(rows, false);
    grid.RightAligned.assign(columns, false);
    grid.ExtraSpaties.assign(columns, 0);
    grid.Filters.assign(columns, std::string());

    for (std::size_t c = 0; c < kolommen.size(); ++c) {
        const TTabelKolom &k = kolommen[c];
        grid.RightAligned[c] = k.Soort == 'I' || k.Soort == 'R';
        grid.ExtraSpaties[c] = k.ExtraSpaties;
        if (grid.GroepRij >= 0) {
            grid.Rows[static_cast<std::size_t>(grid.GroepRij)][c] = k.Groep;
        }
        grid.Rows[static_cast<std::size_t>(grid.NaamRij)][c] = k.Naam;
        if (grid.EenheidRij >= 0) {
            grid.Rows[static_cast<std::size_t>(grid.EenheidRij)][c] = k.Eenheid;
        }
    }
    MergeGroups(grid);
    for (std::size_t c = 0; c < aTabel.Cellen.size(); ++c) {
        for (std::size_t r = 0; r < aTabel.Cellen[c].size(); ++r) {
            grid.Rows[static_cast<std::size_t>(grid.VasteRijen) + r][c] = aTabel.Cellen[c][r];
        }
    }
    for (std::size_t r = 0; r < aTabel.Objects.size() && r < dataRows; ++r) {
        grid.RowObjects[static_cast<std::size_t>(grid.VasteRijen) + r] = aTabel.Objects[r];
    }
    return grid;
}

bool TabelSortsBefore(const std::string &a, const std::string &b)
{
    double x = 0.0;
    double y = 0.0;
    const bool aNumber = IsSortNumber(a, x);
    const bool bNumber = IsSortNumber(b, y);
    if (aNumber && bNumber) {
        return x < y;
    }
    if (aNumber != bNumber) {
        return aNumber;
    }
    return a < b; // by character codes
}

void SortTabelRows(TabelGrid &grid, std::int32_t col, const std::vector<std::int32_t> &rows)
{
    if (col < 0 || col >= grid.Columns() || rows.size() < 2) {
        return;
    }
    // Each text is read once: whether it is a number, and its value.
    struct Key {
        std::int32_t Row;
        bool Number;
        double Value;
        const std::string *Text;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (std::int32_t row : rows) {
        const std::string &text = grid.Cell(row, col);
        double value = 0.0;
        keys.push_back(Key{row, IsSortNumber(text, value), value, &text});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.Number && b.Number) {
            return a.Value < b.Value;
        }
        if (a.Number != b.Number) {
            return a.Number;
        }
        return *a.Text < *b.Text;
    });
    std::vector<std::int32_t> order;
    order.reserve(keys.size());
    for (const Key &key : keys) {
        order.push_back(key.Row);
    }
    std::vector<std::vector<std::string>> cells;
    std::vector<TZelmarObject *> objects;
    std::vector<bool> hidden;
    cells.reserve(order.size());
    for (std::int32_t from : order) {
        const auto f = static_cast<std::size_t>(from);
        cells.push_back(std::move(grid.Rows[f]));
        objects.push_back(grid.RowObjects[f]);
        hidden.push_back(grid.Hidden[f]);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto to = static_cast<std::size_t>(rows[i]);
        grid.Rows[to] = std::move(cells[i]);
        grid.RowObjects[to] = objects[i];
        grid.Hidden[to] = hidden[i];
    }
}

void SortTabelColumn(TabelGrid &grid, std::int32_t col)
{
    std::vector<std::int32_t> rows(static_cast<std::size_t>(grid.RowCount() - grid.VasteRijen));
    std::iota(rows.begin(), rows.end(), grid.VasteRijen);
    SortTabelRows(grid, col, rows);
}

void DeleteTabelRows(TabelGrid &grid, std::int32_t first, std::int32_t last)
{
    first = std::max(first, grid.VasteRijen);
    last = std::min(last, grid.RowCount() - 1);
    if (last < first) {
        return;
    }
    const auto begin = static_cast<std::ptrdiff_t>(first);
    const auto end = static_cast<std::ptrdiff_t>(last) + 1;
    grid.Rows.erase(grid.Rows.begin() + begin, grid.Rows.begin() + end);
    grid.RowObjects.erase(grid.RowObjects.begin() + begin, grid.RowObjects.begin() + end);
    grid.Hidden.erase(grid.Hidden.begin() + begin, grid.Hidden.begin() + end);
}

void DeleteTabelColumns(TabelGrid &grid, std::int32_t first, std::int32_t last)
{
    first = std::max(first, 0);
    last = std::min(last, grid.Columns() - 1);
    if (last < first) {
        return;
    }
    const auto begin = static_cast<std::ptrdiff_t>(first);
    const auto end = static_cast<std::ptrdiff_t>(last) + 1;
    for (auto &row : grid.Rows) {
        row.erase(row.begin() + begin, row.begin() + end);
    }
    grid.RightAligned.erase(grid.RightAligned.begin() + begin, grid.RightAligned.begin() + end);
    grid.Filters.erase(grid.Filters.begin() + begin, grid.Filters.begin() + end);
    // Frozen columns that went leave fewer frozen.
    const std::int32_t frozenGone = std::max(0, std::min(last, grid.VasteKolommen - 1) - first + 1);
    grid.VasteKolommen -= frozenGone;
    MergeGroups(grid);
    ApplyFilters(grid);
}

void MoveTabelColumn(TabelGrid &grid, std::int32_t from, std::int32_t to)
{
    const std::int32_t columns = grid.Columns();
    if (from < 0 || to < 0 || from >= columns || to >= columns || from == to) {
        return;
    }
    const auto move = [from, to](auto &items) {
        typename std::decay_t<decltype(items)>::value_type item =
            std::move(items[static_cast<std::size_t>(from)]);
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, std::move(item));
    };
    for (auto &row : grid.Rows) {
        move(row);
    }
    move(grid.RightAligned);
    move(grid.Filters);
    MergeGroups(grid);
}

std::vector<std::string> TabelColumnValues(const TabelGrid &grid, std::int32_t col)
{
    std::vector<std::string> values;
    std::set<std::string> seen;
    for (std::int32_t row = grid.VasteRijen; row < grid.RowCount(); ++row) {
        const std::string &value = grid.Cell(row, col);
        if (seen.insert(value).second) {
            values.push_back(value);
        }
    }
    return values;
}

void SetTabelFilter(TabelGrid &grid, std::int32_t col, const std::string &value)
{
    if (col < 0 || col >= grid.Columns()) {
        return;
    }
    grid.Filters[static_cast<std::size_t>(col)] = value;
    ApplyFilters(grid);
}

void ClearTabelFilters(TabelGrid &grid)
{
    std::fill(grid.Filters.begin(), grid.Filters.end(), std::string());
    ApplyFilters(grid);
}

std::string TabelCopyText(const TabelGrid &grid, std::int32_t row1, std::int32_t col1,
                          std::int32_t row2, std::int32_t col2)
{
    std::string text;
    bool first = true;
    for (std::int32_t row = std::max(row1, 0); row <= std::min(row2, grid.RowCount() - 1); ++row) {
        if (!Visible(grid, row)) {
            continue;
        }
        if (!first) {
            text += '\n';
        }
        first = false;
        for (std::int32_t col = col1; col <= col2; ++col) {
            if (col > col1) {
                text += '\t';
            }
            text += grid.Cell(row, col);
        }
    }
    return text;
}

TStringList TabelAlignedText(const TabelGrid &grid, const std::vector<std::int32_t> &widthsPx)
{
    TStringList lines;
    if (!grid.Beschrijving.empty()) {
        lines = grid.Beschrijving;
        lines.emplace_back();
    }
    const std::int32_t columns = grid.Columns();
    const auto width = [&](std::int32_t col) {
        const std::int32_t px = col < static_cast<std::int32_t>(widthsPx.size())
                                    ? widthsPx[static_cast<std::size_t>(col)]
                                    : 10;
        return static_cast<std::int32_t>(std::lround((px - 10) / 5.0));
    };
    const auto extra = [&](std::int32_t col) {
        return col < static_cast<std::int32_t>(grid.ExtraSpaties.size())
                   ? std::max(0, grid.ExtraSpaties[static_cast<std::size_t>(col)])
                   : 0;
    };
    const auto build = [&](const std::function<std::string(std::int32_t, std::int32_t)> &cell) {
        std::string line;
        for (std::int32_t col = 0; col < columns; ++col) {
            line += ' ';
            line.append(static_cast<std::size_t>(extra(col)), ' ');
            line += cell(col, width(col));
        }
        if (!line.empty()) {
            line.erase(0, 1);
        }
        return line;
    };
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
        if (!Visible(grid, row)) {
            continue;
        }
        const bool aligned = row != grid.GroepRij; // the group row keeps the default
        lines.push_back(build([&](std::int32_t col, std::int32_t w) {
            const bool right = aligned &&
                               col < static_cast<std::int32_t>(grid.RightAligned.size()) &&
                               grid.RightAligned[static_cast<std::size_t>(col)];
            return Fit(grid.Cell(row, col), w, right);
        }));
        if (row + 1 == grid.VasteRijen) {
            lines.push_back(build([](std::int32_t, std::int32_t w) {
                return std::string(static_cast<std::size_t>(std::max(w, 0)), '-');
            }));
        }
    }
    return lines;
}

TStringList TabelTabSeparatedText(const TabelGrid &grid)
{
    TStringList lines;
    if (!grid.Beschrijving.empty()) {
        lines = grid.Beschrijving;
        lines.emplace_back();
    }
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
        if (Visible(grid, row)) {
            lines.push_back(TabelCopyText(grid, row, 0, row, grid.Columns() - 1));
        }
    }
    return lines;
}

bool SaveTabelText(const TabelGrid &grid, const std::string &fileName, std::string &Reason)
{
    std::string content;
    for (const std::string &line : TabelTabSeparatedText(grid)) {
        content += line;
        content += "\r\n";
    }
    return ReplaceFileSafely(fileName, content, ReplaceFileOptions{}, Reason);
}

TabelCelSoort TabelExportSoort(const std::string &text, double &value)
{
    double number = 0.0;
    const bool isNumber = IsSortNumber(text, number);
    if (text.size() >= 2 && text[0] == '0' && text[1] >= '0' && text[1] <= '9' && isNumber) {
        return TabelCelSoort::Tekst;
    }
    if (isNumber) {
        value = number;
        return TabelCelSoort::Getal;
    }
    TDateTime date = 0.0;
    TDateTime time = 0.0;
    const std::size_t blank = text.rfind(' ');
    if (blank != std::string::npos && TryStrToDateLocale(text.substr(0, blank), date) &&
        TryTime(text.substr(blank + 1), time)) {
        value = date + time;
    } else if (TryStrToDateLocale(text, date)) {
        value = date;
    } else if (TryTime(text, time)) {
        value = time;
    } else {
        return TabelCelSoort::Tekst;
    }
    return std::abs(value - std::round(value)) < 0.001 ? TabelCelSoort::Datum
                                                       : TabelCelSoort::DatumTijd;
}

void WriteTabelWorkbook(EditableWorkbook &xls, const TabelGrid &grid, const std::string &caption)
{
    const int sheet = xls.ActiveSheet();
    xls.RenameSheet(sheet, SanitizeSheetName(caption, {}));
    int start = 1;
    if (!grid.Beschrijving.empty()) {
        for (std::size_t i = 0; i < grid.Beschrijving.size(); ++i) {
            if (!grid.Beschrijving[i].empty()) {
                xls.SetValue(sheet, static_cast<int>(i) + 1, 1,
                             CellValue::MakeText(grid.Beschrijving[i]));
            }
        }
        start = static_cast<int>(grid.Beschrijving.size()) + 2;
    }
    const int o = start - 1;
    const int columns = grid.Columns();
    int last = o;
    int written = 0;
    for (std::int32_t r = 0; r < grid.RowCount(); ++r) {
        if (!Visible(grid, r)) {
            continue;
        }
        const int row = o + 1 + written++;
        last = row;
        for (int c = 0; c < columns; ++c) {
            const std::string &text = grid.Cell(r, c);
            if (Blank(text)) {
                continue;
            }
            double value = 0.0;
            switch (TabelExportSoort(text, value)) {
            case TabelCelSoort::Getal:
                xls.SetValue(sheet, row, c + 1, CellValue::MakeNumber(value));
                break;
            case TabelCelSoort::Datum:
                xls.SetValue(sheet, row, c + 1, CellValue::MakeNumber(value));
                SetXlsCellDateFormat(xls, row, c + 1);
                break;
            case TabelCelSoort::DatumTijd:
                xls.SetValue(sheet, row, c + 1, CellValue::MakeNumber(value));
                SetXlsCellDateTimeFormat(xls, row, c + 1);
                break;
            case TabelCelSoort::Tekst:
                xls.SetValue(sheet, row, c + 1, CellValue::MakeText(text));
                break;
            }
        }
    }
    if (columns == 0) {
        return;
    }
    if (grid.GroepRij >= 0) {
        SetXlsRangeOutline(xls, o + 1 + grid.GroepRij, 1, o + 1 + grid.GroepRij, columns);
    }
    if (grid.NaamRij >= 0) {
        SetXlsRangeBold(xls, o + 1 + grid.NaamRij, 1, o + 1 + grid.NaamRij, columns);
    }
    if (grid.EenheidRij >= 0) {
        SetXlsRangeItalic(xls, o + 1 + grid.EenheidRij, 1, o + 1 + grid.EenheidRij, columns);
    }
    if (grid.VasteKolommen > 0 && last >= o + 1 + grid.VasteRijen) {
        SetXlsRangeBold(xls, o + 1 + grid.VasteRijen, 1, last, grid.VasteKolommen);
    }
    // Header cells of right-aligned columns are right-aligned (the group row keeps its own).
    for (int c = 0; c < columns; ++c) {
        if (!grid.RightAligned[static_cast<std::size_t>(c)]) {
            continue;
        }
        for (std::int32_t r : {grid.NaamRij, grid.EenheidRij}) {
            if (r >= 0) {
                SetXlsCellAlignment(xls, o + 1 + r, c + 1, 3);
            }
        }
    }
    if (last > o) {
        AutofitXlsColumns(xls, o + 1, 1, last, columns);
    }
    if (grid.VasteRijen > 0 || grid.VasteKolommen > 0) {
        FreezeXlsPanesAt(xls, o + 1 + grid.VasteRijen, 1 + grid.VasteKolommen);
    }
}

std::string TabelExportName(const std::string &caption, const std::tm &moment)
{
    return ExportNaamDeel(caption) + " " + ExportTimeStamp(moment) + ".xlsx";
}

void ExportTabel(const TabelGrid &grid, const std::string &caption, const std::string &folder,
                 const std::tm &moment, std::string &FileName, std::string &Reason)
{
    BuildExportWorkbook(FileName, Reason, [&] {
        WorkbookModel xls(1);
        WriteTabelWorkbook(xls, grid, caption);
        std::string path = IncludeTrailingDelimiter(folder) + TabelExportName(caption, moment);
        if (SaveNewWorkbookFile(xls, path, Reason)) {
            FileName = path;
        }
    });
}

} // namespace kelvo
