// Reading the type library: the shipped workbook as the program reads it at start-up, the
// workbook alone, a legacy .xls workbook (read by the isolated helper process), and crafted
// workbooks that the budgets refuse or read once.

#include "base/vertaal.h"
#include "bench_util.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"
#include "workbook/workbook.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <zip.h>

namespace {

using namespace kelvo;

void BM_ReadTypeFilesShipped(benchmark::State &state)
{
    std::size_t types = 0;
    for (auto _ : state) {
        TStringList messages;
        if (!ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages)) {
            state.SkipWithError("the shipped library was not read");
            break;
        }
        types = static_cast<std::size_t>(TypeCount());
    }
    ClearTypeLists();
    state.counters["types"] = static_cast<double>(types);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_ReadTypeFilesShipped)->Unit(benchmark::kMillisecond);

// Opens the workbook in every iteration.
void OpenRepeatedly(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        WorkbookResult result = OpenWorkbook(path);
        if (!result.Ok()) {
            state.SkipWithError(result.Error.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.Book.get());
    }
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}

void BM_OpenWorkbook(benchmark::State &state, const char *path)
{
    OpenRepeatedly(state, path);
}
BENCHMARK_CAPTURE(BM_OpenWorkbook, shipped_xlsx, KELVO_SHIPPED_TYPELIB)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWorkbook, library_xls, KELVO_TEST_DATA_DIR "/typelib/library_a.xls")
    ->Unit(benchmark::kMillisecond);

// Writes a zip archive of the entries.
bool WriteZip(const std::string &path, const std::map<std::string, std::string> &entries)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (z == nullptr)
        return false;
    for (const auto &[name, content] : entries) {
        zip_source_t *src = zip_source_buffer(z, content.data(), content.size(), 0);
        if (src == nullptr || zip_file_add(z, name.c_str(), src, 0) < 0) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

const std::string kNs =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// A workbook whose sheets all name one part, and a shared text table as given.
std::map<std::string, std::string> Crafted(int sheets, std::string sheetData, std::string shared)
{
    std::string list;
    for (int i = 0; i < sheets; ++i)
        list += R"(<sheet name="S)" + std::to_string(i) + R"(" sheetId="1" r:id="rId1"/>)";
    std::map<std::string, std::string> entries{
        {"xl/workbook.xml", "<workbook " + kNs + "><sheets>" + list + "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="s.xml"/>)"
         R"(<Relationship Id="rS" Type="x/sharedStrings" Target="sharedStrings.xml"/>)"
         R"(</Relationships>)"},
        {"xl/s.xml", "<worksheet " + kNs + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml", "<sst " + kNs + ">" + shared + "</sst>"},
    };
    return entries;
}

// The content of a part made on the fly while the archive is written: an opening, a piece
// repeated, a closing. So a bomb of hundreds of megabytes is made without holding it.
struct Repeated {
    std::string Head;
    std::string Piece;
    std::uint64_t Count = 0;
    std::string Tail;
    std::uint64_t Offset = 0;

    std::uint64_t Size() const { return Head.size() + Piece.size() * Count + Tail.size(); }
    char At(std::uint64_t i) const
    {
        if (i < Head.size())
            return Head[i];
        i -= Head.size();
        if (i < Piece.size() * Count)
            return Piece[i % Piece.size()];
        return Tail[i - Piece.size() * Count];
    }
};

zip_int64_t RepeatedSource(void *state, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    auto *r = static_cast<Repeated *>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        r->Offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const std::uint64_t n = std::min<std::uint64_t>(length, r->Size() - r->Offset);
        char *out = static_cast<char *>(data);
        for (std::uint64_t i = 0; i < n; ++i)
            out[i] = r->At(r->Offset + i);
        r->Offset += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = r->Size();
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        return 0;
    }
}

// A small file whose shared texts unpack to 255 MiB of empty items: refused by the count of
// shared texts after a few megabytes, in milliseconds and without the memory the items would
// take (the peak memory of the process stays that of the benchmarks before).
void BM_RefuseSharedTextBomb(benchmark::State &state)
{
    const bench::TempFolder folder("kelvo_bench_bomb_");
    const std::string path = folder.File("bom.xlsx");
    {
        std::map<std::string, std::string> entries = Crafted(1, "", "");
        entries.erase("xl/sharedStrings.xml");
        Repeated bomb{"<sst " + kNs + ">", "<si/>", (255u << 20) / 5, "</sst>"};
        int error = 0;
        zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        bool ok = z != nullptr;
        for (const auto &[name, content] : entries) {
            zip_source_t *src =
                ok ? zip_source_buffer(z, content.data(), content.size(), 0) : nullptr;
            ok = src != nullptr && zip_file_add(z, name.c_str(), src, 0) >= 0;
        }
        zip_source_t *src = ok ? zip_source_function(z, RepeatedSource, &bomb) : nullptr;
        ok = src != nullptr && zip_file_add(z, "xl/sharedStrings.xml", src, 0) >= 0;
        if (!ok || zip_close(z) != 0) {
            state.SkipWithError("cannot write the workbook");
            return;
        }
    }
    std::string reason;
    for (auto _ : state) {
        WorkbookResult result = OpenWorkbook(path);
        if (result.Ok()) {
            state.SkipWithError("the bomb was read");
            break;
        }
        reason = result.Error;
    }
    state.SetLabel(reason);
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_RefuseSharedTextBomb)->Unit(benchmark::kMillisecond);

// Twenty sheets on one part of 100,000 cells: the part is read once.
void BM_TwentySheetsOnOnePart(benchmark::State &state)
{
    const bench::TempFolder folder("kelvo_bench_parts_");
    const std::string path = folder.File("delen.xlsx");
    {
        std::string rows;
        for (int r = 1; r <= 10000; ++r) {
            rows += "<row r=\"" + std::to_string(r) + "\">";
            for (int c = 0; c < 10; ++c)
                rows += "<c><v>" + std::to_string(r * 10 + c) + "</v></c>";
            rows += "</row>";
        }
        if (!WriteZip(path, Crafted(20, rows, ""))) {
            state.SkipWithError("cannot write the workbook");
            return;
        }
    }
    OpenRepeatedly(state, path);
}
BENCHMARK(BM_TwentySheetsOnOnePart)->Unit(benchmark::kMillisecond);

// A cable type sheet of 20,000 header rows with a cell in the last column, then one type.
void BM_ManyHeaderRowsFarRight(benchmark::State &state)
{
    MemoryWorkbook book;
    const int sheet = book.AddSheet("Kabels");
    std::vector<PlacedCell> cells;
    int row = 0;
    for (; row < 20000; ++row) {
        cells.push_back({row + 1, 1, CellValue::MakeText("NAAM")});
        cells.push_back({row + 1, kMaxWorkbookCols, CellValue::MakeText("UNOM")});
    }
    cells.push_back({++row, 1, CellValue::MakeText("NAAM")});
    cells.push_back({row, 2, CellValue::MakeText("UNOM")});
    cells.push_back({row, 3, CellValue::MakeText("AANTAL GELEIDERS")});
    cells.push_back({++row, 1, CellValue::MakeText("K")});
    cells.push_back({row, 2, CellValue::MakeNumber(400)});
    cells.push_back({row, 3, CellValue::MakeNumber(4)});
    book.SetCells(sheet, std::move(cells));
    for (auto _ : state) {
        TypeItems items;
        TStringList messages;
        ReadTypeSheets(book, items, &messages);
        ClearTypeLists();
    }
}
BENCHMARK(BM_ManyHeaderRowsFarRight)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
