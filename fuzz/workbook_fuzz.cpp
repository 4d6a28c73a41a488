// Fuzz target for reading type workbooks (.xlsx and .xls).
//
// LLVMFuzzerTestOneInput writes the bytes to a file, opens it as a workbook (an .xls through the
// isolated reader process) within limits, checks that the workbook it gets is consistent, and
// reads it as a type library. An .xlsx is also opened as a package to change, edited (values,
// a formula, formats, a merge, a sheet added and renamed) and saved; what it saves must open
// again. A macro opens every input but an .xls in a workbook slot, writes a cell and closes it. Any
// input must give a workbook or an error with a reason: never a crash, a hang or unbounded memory,
// in this process or in the reader. A crash of the isolated .xls reader's process is a finding
// (the program itself goes on, but the reader failed), not an ordinary refusal: libFuzzer stops
// at it; the plain program names each (and saves its input with --save-crash, as
// reader-crash-N), counts them in its closing line and, with --fail-on-reader-crash, fails. By
// default it does not fail on them: they lie in libfreexl, which the isolation holds (under the
// address sanitizer mutations of the .xls seeds find some), and the run is to fail on what the
// program itself does. The seeds named freexl_crash_* are such crashes that earlier fuzzing
// found; the plain program runs each once, expecting the reader to crash in isolation, and keeps
// them out of the mutations.
//
// Built with libFuzzer (clang, -fsanitize=fuzzer) it is an ordinary fuzz target whose own
// mutator (LLVMFuzzerCustomMutator) mutates an .xlsx one member at a time inside a valid archive.
// Built as a plain program (KELVO_FUZZ_STANDALONE) its main replays seed workbooks (files and
// folders on the command line; .cells sources are written as .xlsx first) and then N deterministic
// mutations of them, drawn from seed X: bytes of either format, and for .xlsx also the XML of one
// part, put back in a valid archive so that the reader gets past the archive checks:
//   kelvo_fuzz_workbook [--iterations N] [--seed X] [--save-crash DIR] PATH...

#include "macro/macrorun.h"
#include "model/calc.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"
#include "workbook/workbook.h"
#include "workbook/xlsutils.h"
#include "workbook/xlsxpackage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

using namespace kelvo;

// While the known crashes of the reader run: a crash of the reader is expected, and counted.
bool ExpectReaderCrash = false;
std::size_t ReaderCrashes = 0;
// The plain program: crashes of the reader are findings it names and counts (and saves in the
// folder, when one is given) instead of stopping at the first.
bool CountReaderCrashes = false;
std::size_t ReaderCrashFindings = 0;
std::string ReaderCrashFolder;

// Inputs larger than this are not worth fuzzing.
constexpr std::size_t MaxInput = 2 << 20;

std::string InputFolder()
{
    return (std::filesystem::temp_directory_path() /
            ("kelvo-fuzz-workbook-" + std::to_string(::getpid())))
        .string();
}

void RemoveInputFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(InputFolder(), ignored);
}

// The file each input is written to, in a folder of this process removed at its end.
const std::string &InputFile()
{
    static const std::string path = [] {
        std::filesystem::create_directories(InputFolder());
        std::atexit(RemoveInputFolder);
        return InputFolder() + "/input";
    }();
    return path;
}

// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// The entries of a zip archive held in memory; false when it is not one, or when an entry would
// unpack to more than MaxEntry bytes (a bomb is not worth mutating part by part).
constexpr std::size_t MaxEntry = 16u << 20;
bool Unzip(const std::string &bytes, Entries &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (src == nullptr)
        return false;
    zip_t *zip = zip_open_from_source(src, ZIP_RDONLY, &error);
    if (zip == nullptr) {
        zip_source_free(src);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_file_t *f = nullptr;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0)
            continue;
        if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size > MaxEntry) {
            zip_discard(zip);
            entries.clear();
            return false;
        }
        if ((f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0)) == nullptr)
            continue;
        std::string content(static_cast<std::size_t>(st.size), '\0');
        const zip_int64_t n = zip_fread(f, content.data(), content.size());
        zip_fclose(f);
        if (n < 0)
            continue;
        content.resize(static_cast<std::size_t>(n));
        entries.emplace_back(st.name, std::move(content));
    }
    zip_discard(zip);
    return !entries.empty();
}

std::string Zip(const Entries &entries)
{
    const std::string path = InputFile() + ".zip";
    int error = 0;
    zip_t *zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr)
        return {};
    for (const auto &[name, content] : entries) {
        zip_source_t *src = zip_source_buffer(zip, content.data(), content.size(), 0);
        if (src == nullptr || zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0)
            zip_source_free(src);
    }
    zip_close(zip);
    std::string bytes = FileBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

WorkbookLimits FuzzLimits()
{
    WorkbookLimits limits;
    limits.MaxUnpackedBytes = 32u << 20;
    limits.MaxCells = 500000;
    limits.MaxTextBytes = 32u << 20;
    // A reader that spins ends at its processor time; the wall-clock limit is a safety net
    // only, so that a loaded machine reads the same inputs as an idle one.
    limits.ChildCpuSeconds = 5;
    limits.ChildWallSeconds = 300;
    return limits;
}

// What every workbook must be: rows ascending within the used range, each with cells of
// ascending columns that Cell finds again.
void CheckWorkbook(const Workbook &book)
{
    for (int s = 1; s <= book.SheetCount(); ++s) {
        int previous = 0;
        for (int r = book.NextRow(s, 0); r != 0; r = book.NextRow(s, r)) {
            if (r <= previous || r > book.RowCount(s))
                std::abort();
            previous = r;
            int previousCol = 0;
            const auto cells = book.RowCells(s, r);
            if (cells.empty())
                std::abort();
            for (const WorkbookCell &cell : cells) {
                if (cell.Col <= previousCol || cell.Col > book.ColCount(s) ||
                    cell.Value.Kind == CellKind::Empty ||
                    book.Cell(s, r, cell.Col).Kind != cell.Value.Kind)
                    std::abort();
                previousCol = cell.Col;
            }
        }
        if (previous != book.RowCount(s))
            std::abort();
    }
}

// Opens the input as a package, changes it and saves it; a saved package must open again.
void EditAndSave(const WorkbookLimits &limits)
{
    std::unique_ptr<XlsxPackage> package;
    try {
        package = XlsxPackage::Open(InputFile(), limits);
    } catch (const WorkbookError &) {
        return;
    }
    const std::string saved = InputFile() + ".saved.xlsx";
    try {
        const int sheet = package->SheetCount() > 0 ? 1 : package->AddSheet("");
        package->SetActiveSheet(sheet);
        package->SetValue(sheet, 1, 1, CellValue::MakeNumber(1.5));
        package->SetValue(sheet, 2, 3, CellValue::MakeText("tekst <&>"));
        package->SetValue(sheet, 3, 2, CellValue{});
        package->SetFormula(sheet, 4, 1, "SUM(A1:A3)");
        SetXlsRangeBold(*package, 1, 1, 2, 2);
        SetXlsRangeAlignment(*package, 1, 1, 1, 3, 22);
        WriteHtmlCell(*package, 5, 1, "<b>vet</b><br>x");
        AutofitXlsColumns(*package, 1, 1, 5, 3);
        FreezeXlsPanes(*package, "B2");
        package->Merge(sheet, CellRange{8, 1, 9, 2});
        const int added = package->AddSheet("");
        package->RenameSheet(added, "Nieuw blad");
        package->SetActiveSheet(added);
        if (package->SheetCount() > 2)
            package->DeleteSheet(1);
        package->SaveAs(saved);
    } catch (const WorkbookError &) {
        return; // refused: a reason, and nothing more to check
    }
    WorkbookResult reopened = OpenWorkbook(saved, limits);
    if (!reopened.Ok())
        std::abort();
}

// A macro opens a copy of the input in a slot, writes a cell and closes it: a damaged workbook
// gives an error, a workbook closed without one was saved and opens again. An .xls goes through
// the isolated reader, which the read above has tried already.
void MacroOpenWriteClose()
{
    if (DetectWorkbookFormat(InputFile()) == WorkbookFormat::Xls)
        return;
    const std::string copy = InputFile() + ".macro";
    std::filesystem::copy_file(InputFile(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    auto netwerk = NieuwNetwerk();
    MacroHost host;
    TStringList output;
    TStringList check;
    TStringList run;
    const bool ran =
        RunMacro({"OPEN(1, '" + copy + "')", "WRITE(1, 1, 1, 1, 'x')", "CLOSE(1)"}, *netwerk,
                 nullptr, DefaultCalculationOptions(), false, output, check, run, host);
    ClearNetwerk(*netwerk);
    if (!ran || !check.empty())
        std::abort();
    if (run.empty() && !OpenWorkbook(copy).Ok())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > MaxInput)
        return 0;
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    WorkbookResult result = OpenWorkbook(InputFile(), FuzzLimits());
    if (result.ReaderCrashed) {
        if (ExpectReaderCrash) {
            ++ReaderCrashes;
            return 0;
        }
        std::fprintf(stderr, "workbook fuzz: finding: the xls reader crashed: %s\n",
                     result.Error.c_str());
        if (!CountReaderCrashes)
            std::abort();
        ++ReaderCrashFindings;
        if (!ReaderCrashFolder.empty()) {
            std::ofstream(std::filesystem::path(ReaderCrashFolder) /
                              ("reader-crash-" + std::to_string(ReaderCrashFindings)),
                          std::ios::binary)
                .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
        }
        return 0;
    }
    MacroOpenWriteClose();
    if (!result.Ok()) {
        if (result.Error.empty())
            std::abort();
        return 0;
    }
    CheckWorkbook(*result.Book);
    if (DetectWorkbookFormat(InputFile()) == WorkbookFormat::Xlsx)
        EditAndSave(FuzzLimits());
    TStringList messages;
    TypeItems items;
    try {
        ReadTypeSheets(*result.Book, items, &messages);
    } catch (const WorkbookError &) {
        // Too many types: the caller reports it as the reason the workbook was not read.
    }
    ClearTypeLists();
    return 0;
}

#ifndef KELVO_FUZZ_STANDALONE

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

// libFuzzer's mutations of an .xlsx as an archive: most mutate the bytes of one member, unpacked,
// and pack the archive again, so that the reader gets past the archive's checksums to the XML
// behind them; the rest (and any input that is no archive) mutate the bytes as they are.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed)
{
    std::minstd_rand rng(seed);
    const bool isZip = size >= 4 && std::memcmp(data, "PK\3\4", 4) == 0;
    Entries entries;
    if (!isZip || rng() % 8 == 0 ||
        !Unzip(std::string(reinterpret_cast<const char *>(data), size), entries))
        return LLVMFuzzerMutate(data, size, maxSize);
    std::string &member = entries[rng() % entries.size()].second;
    const std::size_t before = member.size();
    member.resize(std::max<std::size_t>(2 * before, before + 256));
    member.resize(
        LLVMFuzzerMutate(reinterpret_cast<std::uint8_t *>(member.data()), before, member.size()));
    const std::string packed = Zip(entries);
    if (packed.empty() || packed.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, packed.data(), packed.size());
    return packed.size();
}

#endif

#ifdef KELVO_FUZZ_STANDALONE

#include "standalone_driver.h"

#include <map>
#include <xlsxwriter.h>

namespace {

using kelvo::fuzz::Pick;
using kelvo::fuzz::ReadFile;

// A .cells source (tests/data/typelib) written as an .xlsx: "=Name" starts a sheet, "//" lines
// are notes, other lines rows of tab-separated cells ("#2.5" a number, "?1"/"?0" Booleans, "~"
// empty, "_" one blank, anything else text).
std::string XlsxOfCells(const std::filesystem::path &source)
{
    const std::string path = InputFile() + ".seed.xlsx";
    lxw_workbook *wb = workbook_new(path.c_str());
    lxw_worksheet *ws = nullptr;
    std::istringstream in(ReadFile(source));
    std::string line;
    lxw_row_t row = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        if (line[0] == '=') {
            ws = workbook_add_worksheet(wb, line.substr(1).c_str());
            row = 0;
            continue;
        }
        if (ws == nullptr)
            continue;
        lxw_col_t col = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            const std::string token =
                line.substr(start, tab == std::string::npos ? tab : tab - start);
            if (!token.empty() && token[0] == '#')
                worksheet_write_number(ws, row, col, std::atof(token.c_str() + 1), nullptr);
            else if (token == "?1" || token == "?0")
                worksheet_write_boolean(ws, row, col, token == "?1", nullptr);
            else if (token == "_")
                worksheet_write_string(ws, row, col, " ", nullptr);
            else if (token != "~" && !token.empty())
                worksheet_write_string(ws, row, col, token.c_str(), nullptr);
            ++col;
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        ++row;
    }
    workbook_close(wb);
    std::string bytes = ReadFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// Fragments that the readers treat specially.
const std::vector<std::string> XmlTokens{
    "<si/>",
    "<si><t>x</t></si>",
    "<si><r><t>a</t></r><rPh><t>b</t></rPh></si>",
    "<c r=\"XFD1048576\"><v>1</v></c>",
    "<c r=\"A1\" t=\"s\"><v>0</v></c>",
    "<c t=\"s\"><v>1e20</v></c>",
    "<c t=\"s\"><v>nan</v></c>",
    "<c t=\"s\"><v>18446744073709551615</v></c>",
    "<c t=\"inlineStr\"><is><t>NAAM</t></is></c>",
    "<c t=\"b\"><v>1</v></c>",
    "<c t=\"e\"><v>#N/A</v></c>",
    "<c><v>1e400</v></c>",
    "<c><v>-0</v></c>",
    "<row r=\"1048577\">",
    "<row r=\"0\">",
    "<row>",
    "</row>",
    "<row r=\"5\"><c r=\"A5\"><v>3</v></c></row>",
    "<sheet name=\"PROFILE\" sheetId=\"9\" r:id=\"rId1\"/>",
    "<sheet name=\"x\" r:id=\"rId1\"/>",
    "<Relationship Id=\"rId9\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>",
    "<Relationship Id=\"rId1\" Type=\"x/sharedStrings\" Target=\"../../../etc/passwd\"/>",
    "&amp;",
    "&#0;",
    "&#x10FFFF;",
    "&bogus;",
    "<![CDATA[",
    "]]>",
    "<!--",
    "-->",
    "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>",
    "<?pi x?>",
    "_x0000_",
    "_xD800_",
    "_x005F_x",
    "NAAM",
    "NAME",
    "UNOM",
    "AANTAL GELEIDERS",
    "SORT",
    "PREFER",
    "F3456",
    "F0",
    "F1",
    "ccOval",
    "40000",
    "2147483648",
    "-2147483649",
    "<",
    ">",
    "\"",
    "/>",
    " ",
    "\xC3\xA9",
    "\xFF",
};

std::string MutateBytes(std::string s, std::mt19937 &rng, const std::vector<std::string> &tokens)
{
    const int count = 1 + static_cast<int>(Pick(rng, 8));
    for (int i = 0; i < count; ++i) {
        const std::size_t at = Pick(rng, s.size() + 1);
        switch (Pick(rng, 8)) {
        case 0: // flip a bit
            if (!s.empty())
                s[Pick(rng, s.size())] ^= static_cast<char>(1u << Pick(rng, 8));
            break;
        case 1: { // overwrite with a striking integer
            static const std::uint32_t values[] = {
                0, 1, 0x7F, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0x10000};
            const std::uint32_t v = values[Pick(rng, std::size(values))];
            const std::size_t width = std::size_t{1} << Pick(rng, 3);
            for (std::size_t k = 0; k < width && at + k < s.size(); ++k)
                s[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
            break;
        }
        case 2: { // delete a range
            const std::size_t from = std::min(at, s.size());
            s.erase(from, std::min(s.size() - from, Pick(rng, 64) + 1));
            break;
        }
        case 3: { // duplicate a range
            const std::size_t from = Pick(rng, s.size() + 1);
            const std::size_t len = std::min(s.size() - from, Pick(rng, 2048) + 1);
            s.insert(at, s.substr(from, len));
            break;
        }
        case 4:
        case 5: // insert a token
            s.insert(at, tokens[Pick(rng, tokens.size())]);
            break;
        case 6: // insert a random byte
            s.insert(at, 1, static_cast<char>(Pick(rng, 256)));
            break;
        default: // cut the input short
            if (Pick(rng, 4) == 0)
                s.resize(at);
            break;
        }
        if (s.size() > MaxInput)
            s.resize(MaxInput);
    }
    return s;
}

// For an .xlsx: the XML of one part mutated, the archive rebuilt.
std::string MutateXlsx(const std::string &bytes, std::mt19937 &rng)
{
    Entries entries;
    if (!Unzip(bytes, entries))
        return MutateBytes(bytes, rng, XmlTokens);
    auto &entry = entries[Pick(rng, entries.size())];
    entry.second = MutateBytes(entry.second, rng, XmlTokens);
    if (Pick(rng, 8) == 0)
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(Pick(rng, entries.size())));
    return Zip(entries);
}

} // namespace

// A seed that crashes libfreexl itself, found by earlier fuzzing.
bool IsKnownReaderCrash(const std::filesystem::path &file)
{
    return file.filename().string().starts_with("freexl_crash_");
}

// Runs the known crashes of the reader found in the paths of the command line: each must crash
// the isolated reader and nothing else. One that no longer crashes it is told (libfreexl
// mended), not failed.
void RunKnownReaderCrashes(int argc, char **argv)
{
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--")) {
            ++i;
            continue;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(arg, ec)) {
                if (entry.is_regular_file() && IsKnownReaderCrash(entry.path())) {
                    files.push_back(entry.path());
                }
            }
        }
    }
    ExpectReaderCrash = true;
    for (const auto &file : files) {
        const std::string bytes = ReadFile(file);
        const std::size_t before = ReaderCrashes;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
        if (ReaderCrashes == before) {
            std::fprintf(stderr, "workbook fuzz: %s no longer crashes the xls reader\n",
                         file.string().c_str());
        }
    }
    ExpectReaderCrash = false;
    std::printf("workbook fuzz: %zu known crashes of the xls reader, %zu held in its process\n",
                files.size(), ReaderCrashes);
}

int main(int argc, char **argv)
{
    // --fail-on-reader-crash is this program's own option; the others go to the driver.
    bool failOnReaderCrash = false;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--fail-on-reader-crash") {
            failOnReaderCrash = true;
            continue;
        }
        if (std::string_view(argv[i]) == "--save-crash" && i + 1 < argc)
            ReaderCrashFolder = argv[i + 1];
        args.push_back(argv[i]);
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    CountReaderCrashes = true;
    RunKnownReaderCrashes(argc, argv);
    kelvo::fuzz::DriverRules rules;
    rules.Name = "workbook";
    rules.MaxInput = MaxInput;
    rules.NoSeeds = "no seed workbooks";
    rules.AddSeed = [](const std::filesystem::path &file, std::vector<std::string> &corpus) {
        const std::string ext = file.extension().string();
        if (IsKnownReaderCrash(file))
            return;
        if (ext == ".cells")
            corpus.push_back(XlsxOfCells(file));
        else if (ext == ".xlsx" || ext == ".xls" || ext == ".bin")
            corpus.push_back(ReadFile(file));
    };
    rules.Mutate = [](const std::string &base, std::mt19937 &rng) {
        const bool isZip = base.size() >= 4 && base.compare(0, 4, "PK\3\4") == 0;
        return isZip && Pick(rng, 4) != 0 ? MutateXlsx(base, rng)
                                          : MutateBytes(base, rng, XmlTokens);
    };
    const int status = kelvo::fuzz::RunDriver(argc, argv, rules);
    std::printf("workbook fuzz: %zu findings: crashes of the xls reader held in its process\n",
                ReaderCrashFindings);
    if (status == 0 && failOnReaderCrash && ReaderCrashFindings > 0)
        return 1;
    return status;
}

#endif
