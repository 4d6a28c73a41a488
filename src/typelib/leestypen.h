#pragma once

// Reading the cable and profile type library from one or two workbooks (xlsx or xls, local or
// behind a web address). A sheet named PROFILE holds profile types, every other sheet cable
// types; both are tables under a header row that names the columns.

#include "model/data.h"
#include "workbook/workbook.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// The types one workbook added to the library (GelezenTypen.Items1 or Items2).
using TypeItems = std::vector<ModelObject *>;

// How the cells of a column of a cable type sheet are read.
enum class TypeColumnKind : uint8_t { Text, Real, Integer, Boolean, Keyword };

// One column (key) of a cable type sheet.
struct KabeltypeColumn {
    // The header texts that name the key, in capitals; the first is the key itself, empty
    // entries are unused.
    std::array<std::string_view, 3> Headers;
    TypeColumnKind Kind;
    // For a keyword column the keywords of its field, by ordinal (the location file keywords).
    std::span<const std::string_view> Keywords;
};

// The 49 keys of a cable type sheet, in the order of the fields of a cable type.
std::span<const KabeltypeColumn> KabeltypeColumns();

// Where a type workbook's name (a local path or web address, expanded) leads: the local file to
// read, or false with the translated reason it cannot be had.
using TypeWorkbookFetch =
    std::function<bool(const std::string &name, std::string &localFile, std::string &error)>;

// The type workbooks fetched before the library is read (a window downloads those at a web
// address with its progress shown): the fetch ReadTypeFiles is to use, and whether the user
// cancelled a download (then nothing is to be read or changed).
struct FetchedTypeWorkbooks {
    TypeWorkbookFetch Fetch;
    bool Cancelled = false;
};

// Fetches the type workbooks ahead of their reading. The windows' one shows the progress of a
// download and lets the user cancel it.
class TypeWorkbookFetchPort {
public:
    virtual ~TypeWorkbookFetchPort() = default;
    // The two names as ReadTypeFiles takes them (not yet expanded; empty: none).
    virtual FetchedTypeWorkbooks FetchAhead(const std::string &file1, const std::string &file2) = 0;
};

// The message when the user cancelled the download of a type workbook: nothing was read.
std::string TypeDownloadCancelledText();

// Reads file 1 into GelezenTypen.Items1 and file 2 into Items2 (an empty name is skipped),
// after expanding the environment variables named between percent signs; the name as given
// is recorded in FileNaam1 or FileNaam2 when its workbook was read. Cell problems, left-out
// duplicates and workbooks that cannot be fetched or read add lines to the messages.
// The new library replaces the old one when every named workbook was read, or when the old
// library was empty; otherwise the old library and GelezenTypen stay as they were.
// True when every named workbook was read. Each workbook is fetched with `fetch` (FetchToCache
// when empty).
bool ReadTypeFiles(const std::string &file1, const std::string &file2, TStringList &messages,
                   const TypeWorkbookFetch &fetch = {});

// Fetches (with `fetch`, FetchToCache when empty), opens and reads one workbook (a local path or
// web address, already expanded) into the library and the items list. False with a reason in
// `error` when it cannot be fetched, opened or read; the types it added before a failure stay.
bool ReadTypeWorkbook(const std::string &name, TypeItems &items, TStringList *messages,
                      std::string &error, const TypeWorkbookFetch &fetch = {});

// A local file for a local path or web address (downloaded into the cache folder).
bool FetchToCache(const std::string &name, std::string &localFile, std::string &error);

// Every sheet in workbook order: the profile sheet or a cable type sheet.
void ReadTypeSheets(const Workbook &book, TypeItems &items, TStringList *messages);
void ReadKabeltypeSheet(const Workbook &book, int sheet, TypeItems &items, TStringList *messages);
void ReadPatroonTypeSheet(const Workbook &book, int sheet, TypeItems &items, TStringList *messages);

// The cell readers. Without a message list no cell message is made.
std::string CellText(const Workbook &book, int sheet, int col, int row);
double CellFloat(const Workbook &book, int sheet, int col, int row, double defaultValue,
                 TStringList *messages);
int32_t CellInteger(const Workbook &book, int sheet, int col, int row, int32_t defaultValue,
                    TStringList *messages);
bool CellBoolean(const Workbook &book, int sheet, int col, int row, TStringList *messages);

// The spreadsheet letters of a column: 1 "A", 26 "Z", 27 "AA", 702 "ZZ", 703 "AAA".
// Raises RangeError outside 1 to 18278.
std::string ColumnLetters(int32_t n);

} // namespace kelvo
