#pragma once

// Writers for small workbook fixtures, shared by the workbook and type library tests.

#include "testfiles.h"

#include <charconv>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

namespace kelvo::testutil {

// A cell of a fixture sheet: empty (monostate), number, Boolean or text.
using FixtureCell = std::variant<std::monostate, double, bool, std::string>;
using FixtureRow = std::vector<FixtureCell>;
struct FixtureSheet {
    std::string Name;
    std::vector<FixtureRow> Rows; // row 1 first, column A first
};

// Writes the sheets with the spreadsheet writer library (shared strings, numbers, Booleans).
inline void WriteXlsx(const std::string &path, const std::vector<FixtureSheet> &sheets)
{
    lxw_workbook *wb = workbook_new(path.c_str());
    ASSERT_NE(wb, nullptr);
    for (const FixtureSheet &s : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, s.Name.c_str());
        ASSERT_NE(ws, nullptr) << s.Name;
        for (std::size_t r = 0; r < s.Rows.size(); ++r) {
            for (std::size_t c = 0; c < s.Rows[r].size(); ++c) {
                const FixtureCell &cell = s.Rows[r][c];
                auto row = static_cast<lxw_row_t>(r);
                auto col = static_cast<lxw_col_t>(c);
                if (const double *d = std::get_if<double>(&cell))
                    worksheet_write_number(ws, row, col, *d, nullptr);
                else if (const bool *b = std::get_if<bool>(&cell))
                    worksheet_write_boolean(ws, row, col, *b ? 1 : 0, nullptr);
                else if (const std::string *t = std::get_if<std::string>(&cell))
                    worksheet_write_string(ws, row, col, t->c_str(), nullptr);
            }
        }
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// Writes a zip archive whose entries are given as name -> content (for hand-made xlsx parts).
inline void WriteZip(const std::string &path, const std::map<std::string, std::string> &entries)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto &[name, content] : entries) {
        char *copy = static_cast<char *>(std::malloc(content.size() + 1));
        std::copy(content.begin(), content.end(), copy);
        zip_source_t *src = zip_source_buffer(z, copy, content.size(), 1);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A PNG of one pixel.
inline constexpr unsigned char kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
    0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// One part of an archive, unpacked; empty when the archive or the part is not there.
inline std::string ZipPart(const std::string &path, const std::string &name)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (z == nullptr)
        return {};
    std::string content;
    zip_stat_t st;
    if (zip_stat(z, name.c_str(), 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, name.c_str(), 0)) {
            content.resize(static_cast<std::size_t>(st.size));
            zip_fread(f, content.data(), content.size());
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return content;
}

inline double ParseFixtureNumber(const std::string &text)
{
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw std::runtime_error("not a number in a fixture: " + text);
    return value;
}

// Reads a .cells fixture source (see tests/data/typelib/make_xls.py): "=Name" starts a sheet,
// "//" lines are notes, other lines are rows of tab-separated cells; "#2.5" a number, "?1" and
// "?0" Booleans, "~" an empty cell, "_" a text of one blank, anything else a text.
inline std::vector<FixtureSheet> ReadCellsFile(const std::string &path)
{
    std::vector<FixtureSheet> sheets;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        if (line[0] == '=') {
            sheets.push_back(FixtureSheet{line.substr(1), {}});
            continue;
        }
        FixtureRow row;
        std::size_t start = 0;
        for (;;) {
            std::size_t tab = line.find('\t', start);
            std::string token = line.substr(start, tab == std::string::npos ? tab : tab - start);
            if (token == "~")
                row.emplace_back(std::monostate{});
            else if (token == "_")
                row.emplace_back(std::string(" "));
            else if (!token.empty() && token[0] == '#')
                row.emplace_back(ParseFixtureNumber(token.substr(1)));
            else if (token == "?1" || token == "?0")
                row.emplace_back(token == "?1");
            else
                row.emplace_back(token);
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (sheets.empty())
            throw std::runtime_error("row before the first sheet in " + path);
        sheets.back().Rows.push_back(std::move(row));
    }
    return sheets;
}

} // namespace kelvo::testutil
