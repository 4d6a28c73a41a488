/*
 * Turns an xlsx archive, from a file or from memory, into a workbook of sheets holding placed cell
 * values. ReadArchive sets the order: find the workbook part, list its sheets, read its
 * relationships, load the shared texts, and only then the cells, which refer to those texts by
 * index. Parts are pulled as a stream of XML events straight from the unpacker, so no tree is
 * built. One budget object is passed through all the steps and charged for unpacked bytes, texts,
 * sheets and cells. Bad input ends the read with a WorkbookError thrown by Fail.
 */
#include "workbook/xlsxreader.h"

#include "base/utf8.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "workbook/budget.h"
#include "workbook/partnames.h"
#include "workbook/xmlpull.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>
#include <zip.h>

namespace kelvo {

namespace {

// Relationships of one part; no workbook comes near this.
constexpr std::size_t kMaxRelationships = 65536;

// Throws, so code after a failed check may rely on the check having held.
[[noreturn]] void Fail(std::string reason)
{
    throw WorkbookError(std::move(reason));
}

// The archive, with an index of its entry names (compared without regard to case, as the
// format asks) and the budget that every part read counts against.
class ZipArchive {
public:
    ZipArchive(const std::string &path, WorkbookBudget &budget) : m_budget(budget)
    {
        int code = 0;
        // Opened read-only and with libzip's extra consistency checks, so an archive whose
        // directory and entries disagree is refused here and not halfway through a part.
        m_zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (m_zip == nullptr)
            FailOpen(code);
        Index();
    }
    // The archive held in memory (which must outlive the object).
    ZipArchive(std::string_view bytes, WorkbookBudget &budget) : m_budget(budget)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer; it reads from the caller's bytes in place,
        // which is why they must outlive the object.
        zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source != nullptr)
            m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (m_zip == nullptr) {
            // A successful open takes over the source, but a failed one leaves it with the caller,
            // so it is freed only on this path.
            if (source != nullptr)
                zip_source_free(source);
            // The code is copied out before the error is released, because FailOpen throws and
            // nothing after it would run.
            const int code = zip_error_code_zip(&error);
            zip_error_fini(&error);
            FailOpen(code);
        }
        zip_error_fini(&error);
        Index();
    }
    ~ZipArchive()
    {
        // Discarding closes the archive without trying to write anything back.
        if (m_zip != nullptr)
            zip_discard(m_zip);
    }
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool Has(const std::string &name) const { return m_index.count(LowerStr(name)) != 0; }

    // Calls `read` with a reader of the part, which unpacks it piece by piece as it is read.
    template <typename F> void ReadXml(const std::string &name, F &&read) const
    {
        auto it = m_index.find(LowerStr(name));
        if (it == m_index.end())
            Fail(vertaal("model", "Onderdeel ontbreekt:") + " " + name);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, it->second, 0, &st) != 0)
            Fail(vertaal("model", "Beschadigd zip-archief") + " (" + name + ")");
        // A part that says it is larger than the budget is refused before it is unpacked;
        // one that says less and is more is stopped while it is read.
        if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > m_budget.Limits().MaxUnpackedBytes)
            m_budget.AddUnpacked(st.size);
        // The part is declared before the reader that pulls from it, so it is destroyed after it.
        // Both end with this call, so `read` must not keep the reader or views into it.
        Part part(m_zip, it->second, name, m_budget);
        XmlPullReader reader(
            [&part](char *buffer, std::size_t size) { return part.Read(buffer, size); }, name);
        read(reader);
    }

private:
    [[noreturn]] static void FailOpen(int code)
    {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The message is built into a string of its own before the error it comes from is
        // released.
        std::string reason =
            vertaal("model", "Beschadigd zip-archief") + " (" + zip_error_strerror(&error) + ")";
        zip_error_fini(&error);
        Fail(reason);
    }

    void Index()
    {
        const zip_int64_t count = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char *name = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0);
            // emplace keeps the first entry when two names differ only in case or are the same;
            // later ones can't be reached by name.
            if (name != nullptr)
                m_index.emplace(LowerStr(name), static_cast<zip_uint64_t>(i));
        }
    }

    // One part being unpacked.
    class Part {
    public:
        Part(zip_t *zip, zip_uint64_t index, const std::string &name, WorkbookBudget &budget)
            : m_name(name), m_budget(budget)
        {
            m_file = zip_fopen_index(zip, index, 0);
            if (m_file == nullptr)
                Fail(vertaal("model", "Beschadigd zip-archief") + " (" + name + ": " +
                     zip_strerror(zip) + ")");
        }
        // The constructor throws when the entry can't be opened, and then no destructor runs, so
        // m_file is not null here.
        ~Part() { zip_fclose(m_file); }
        Part(const Part &) = delete;
        Part &operator=(const Part &) = delete;

        std::size_t Read(char *buffer, std::size_t size)
        {
            const zip_int64_t n = zip_fread(m_file, buffer, size);
            if (n < 0)
                Fail(vertaal("model", "Beschadigd zip-archief") + " (" + m_name + ": " +
                     zip_file_strerror(m_file) + ")");
            // Charged by what really came out, whatever size the archive states. The charge
            // follows each piece, so at most one buffer is unpacked beyond the limit before the
            // budget notices. A count of 0 marks the end of the part.
            m_budget.AddUnpacked(static_cast<std::uint64_t>(n));
            return static_cast<std::size_t>(n);
        }

    private:
        zip_file_t *m_file = nullptr;
        std::string m_name;
        WorkbookBudget &m_budget;
    };

    zip_t *m_zip = nullptr;
    WorkbookBudget &m_budget;
    std::unordered_map<std::string, zip_uint64_t> m_index;
};

using Event = XmlPullReader::Event;

std::string Attribute(const XmlPullReader &reader, std::string_view local, bool prefixed = false)
{
    // A missing attribute and an empty one both give an empty string; callers that must tell them
    // apart call Attr themselves. The copy is needed because the value is a view owned by the
    // reader.
    const std::string_view *value = reader.Attr(local, prefixed);
    return value != nullptr ? std::string(*value) : std::string();
}

struct Relationship {
    std::string Type;
    // Already resolved against the folder of the owning part, so it can be used directly as a part
    // name.
    std::string Target;
};

// The relationships of a part: Relationships > Relationship, internal targets only.
std::map<std::string, Relationship> ReadRelationships(const ZipArchive &zip,
                                                      const std::string &part)
{
    std::map<std::string, Relationship> rels;
    const std::string relsName = RelationshipsPartOf(part);
    // Having no relationships part is not an error here; the result is an empty map, and a sheet
    // that needs an entry fails later in ReadArchive.
    if (!zip.Has(relsName))
        return rels;
    const std::string folder = PartFolder(part);
    zip.ReadXml(relsName, [&](XmlPullReader &reader) {
        std::size_t count = 0;
        for (Event e = reader.Next(); e != Event::Eof; e = reader.Next()) {
            if (e != Event::Start || reader.Depth() != 2 || reader.LocalName() != "Relationship")
                continue;
            // Counted before external targets are skipped, so these use up the limit as well.
            if (++count > kMaxRelationships)
                Fail(vertaal("model", "Te veel relaties in") + " " + relsName);
            if (Attribute(reader, "TargetMode") == "External")
                continue;
            // With a repeated Id the last relationship replaces the earlier one.
            rels[Attribute(reader, "Id")] = Relationship{
                Attribute(reader, "Type"), ResolvePartTarget(folder, Attribute(reader, "Target"))};
        }
    });
    return rels;
}

// Stored strings escape characters that XML cannot hold as _xHHHH_ (and a literal "_x" as
// _x005F_x); this undoes that.
std::string DecodeEscapes(std::string s)
{
    // Most strings hold no escape, so they are handed back without building a second string.
    if (s.find("_x") == std::string::npos)
        return s;
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        // An escape is exactly seven characters: "_x", four hex digits and "_". The length test
        // comes first so that s[i + 6] stays inside the string.
        if (i + 7 <= s.size() && s[i] == '_' && s[i + 1] == 'x' && s[i + 6] == '_') {
            unsigned cp = 0;
            bool hex = true;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                int d = HexDigitValue(s[k]);
                if (d < 0) {
                    hex = false;
                    break;
                }
                cp = cp * 16 + static_cast<unsigned>(d);
            }
            if (hex) {
                // "_x000D_" gives 13, a carriage return. In "_x005F_x000D_" the first seven
                // characters give "_", and reading goes on at "x000D_", which no longer starts
                // with an underscore, so the result is the literal text "_x000D_". Decoding in a
                // single pass is what keeps it from being decoded twice.
                AppendUtf8(out, cp);
                i += 7;
                continue;
            }
        }
        // Anything that isn't a full escape, such as "_x12G4_", is copied one character at a time,
        // so a real escape starting inside it is still found.
        out += s[i++];
    }
    return out;
}

std::string_view Trimmed(std::string_view s)
{
    // Strips only the four whitespace characters of XML. The result is a view into the argument,
    // and is empty when nothing else is there.
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return s.substr(b, e - b);
}

// A number as a cell stores it; none for anything else, infinities and "nan" included.
std::optional<double> ParseNumber(std::string_view raw)
{
    std::string_view s = Trimmed(raw);
    // from_chars doesn't accept a leading plus sign, so it is taken off first.
    if (!s.empty() && s[0] == '+')
        s.remove_prefix(1);
    if (s.empty())
        return std::nullopt;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // All characters must be used up, so "1.5x" is refused, and "1e999" fails as out of range.
    // from_chars does accept "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A whole number of decimal digits only, below the limit; none for anything else ("1e20",
// "nan", "-1", "2.0", too many digits).
std::optional<std::uint64_t> ParseIndex(std::string_view raw, std::uint64_t limit)
{
    std::string_view s = Trimmed(raw);
    // The largest number of 19 digits, 9999999999999999999, still fits in 64 bits, so the loop
    // below can't overflow. Leading zeros count towards the 19.
    if (s.empty() || s.size() > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value >= limit)
        return std::nullopt;
    return value;
}

// Splits a cell reference such as "AB12"; false when it is not one within the sheet limits.
bool ParseCellRef(std::string_view ref, int &row, int &col)
{
    std::size_t i = 0;
    long c = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        // Letters are digits in base 26 running from 1 to 26, without a zero: "AB" gives 1 * 26 +
        // 2 = 28. Checking the limit after each letter also keeps a long run of letters from
        // overflowing.
        c = c * 26 + (ref[i] - 'A' + 1);
        if (c > kMaxWorkbookCols)
            return false;
        ++i;
    }
    // Letters alone or digits alone are not a reference. Lower-case letters and "$" are refused
    // too, since neither loop takes them.
    if (i == 0 || i == ref.size())
        return false;
    long r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return false;
        r = r * 10 + (ref[i] - '0');
        if (r > kMaxWorkbookRows)
            return false;
    }
    if (r < 1)
        return false;
    // The outputs are written only once the whole reference has passed, so a failed call leaves
    // them as they were.
    row = static_cast<int>(r);
    col = static_cast<int>(c);
    return true;
}

// What the elements of a string item or a cell are to the readers below.
enum class Tag : std::uint8_t { Other, Si, T, R, Is, V, Row, C, SheetData };

Tag TagOf(std::string_view local)
{
    // Called for each start tag in the texts and sheets, so it goes by length first and compares
    // with at most four names. Prefixes play no part, as the caller passes the local name.
    switch (local.size()) {
    case 1:
        if (local == "t")
            return Tag::T;
        if (local == "r")
            return Tag::R;
        if (local == "v")
            return Tag::V;
        if (local == "c")
            return Tag::C;
        break;
    case 2:
        if (local == "si")
            return Tag::Si;
        if (local == "is")
            return Tag::Is;
        break;
    case 3:
        if (local == "row")
            return Tag::Row;
        break;
    case 9:
        if (local == "sheetData")
            return Tag::SheetData;
        break;
    default:
        break;
    }
    return Tag::Other;
}

// The open elements as tags, so that a reader knows where a run of characters belongs.
class TagStack {
public:
    void Push(Tag tag) { m_tags.push_back(tag); }
    void Pop()
    {
        // Popping an empty stack is allowed and does nothing.
        if (!m_tags.empty())
            m_tags.pop_back();
    }
    // The tag `up` levels above the innermost (0 the innermost); Other beyond the root.
    Tag At(std::size_t up) const
    {
        return up < m_tags.size() ? m_tags[m_tags.size() - 1 - up] : Tag::Other;
    }
    std::size_t Size() const { return m_tags.size(); }

private:
    std::vector<Tag> m_tags;
};

// True when characters inside the innermost element belong to the text of a string item whose
// element is `item` (si in the shared texts, is in a cell): item > t, or item > r > t.
// Phonetic runs (rPh) are left out.
bool InItemText(const TagStack &tags, Tag item)
{
    // A t inside rPh has Other as its parent, so it fails both forms. In item > r > t the tag two
    // levels up must be the item itself.
    return tags.At(0) == Tag::T &&
           (tags.At(1) == item || (tags.At(1) == Tag::R && tags.At(2) == item));
}

// Adds a run of characters to a text being collected. A text made of many runs is stopped once
// it alone is more than all the text a workbook may hold.
void AppendText(std::string &text, const std::string &run, WorkbookBudget &budget)
{
    text += run;
    // The budget is charged here only when this one text is over the limit, so that collecting
    // stops early. Ordinary texts are not charged at this point; the callers hand the finished
    // string or cell to the budget.
    if (text.size() > budget.Limits().MaxTextBytes)
        budget.AddText(text.size());
}

std::vector<std::string> ReadSharedStrings(const ZipArchive &zip, const std::string &part,
                                           WorkbookBudget &budget)
{
    std::vector<std::string> shared;
    zip.ReadXml(part, [&](XmlPullReader &reader) {
        TagStack tags;
        std::string item;
        for (Event e = reader.Next(); e != Event::Eof; e = reader.Next()) {
            if (e == Event::Start) {
                const Tag tag = TagOf(reader.LocalName());
                tags.Push(tag);
                // The size includes the element just pushed, so 2 means a direct child of the
                // root. An si nested deeper neither starts nor ends an item.
                if (tag == Tag::Si && tags.Size() == 2)
                    item.clear();
            } else if (e == Event::End) {
                if (tags.At(0) == Tag::Si && tags.Size() == 2) {
                    // Escapes are decoded on the complete item, because one may be split over
                    // several runs of characters.
                    std::string text = DecodeEscapes(std::move(item));
                    budget.AddSharedString(text);
                    // Added for empty items too: cells refer to texts by position, and skipping
                    // one would shift all that follow.
                    shared.push_back(std::move(text));
                    item.clear();
                }
                tags.Pop();
            } else if (e == Event::Text && InItemText(tags, Tag::Si)) {
                AppendText(item, reader.Text(), budget);
            }
        }
    });
    return shared;
}

// The value of a cell from its type attribute and the characters of its v element or inline
// string.
CellValue MakeCell(std::string_view type, const std::string &raw, bool hasValue,
                   const std::string &inlineText, bool hasInline,
                   const std::vector<std::string> &shared, const std::string &part)
{
    // Inline strings are handled before the test for a v element, since their text comes from the
    // is element. Without one the cell is empty.
    if (type == "inlineStr")
        return hasInline ? CellValue::MakeText(DecodeEscapes(inlineText)) : CellValue{};
    if (!hasValue)
        return {};
    if (type == "s") {
        // The limit is the number of texts, so with 3 texts the indexes 0 to 2 pass and 3 fails
        // the whole read. Without shared texts the limit is 0 and every index fails.
        const auto index = ParseIndex(raw, shared.size());
        if (!index)
            Fail(vertaal("model", "Ongeldige verwijzing naar een gedeelde tekst in") + " " + part);
        return CellValue::MakeText(shared[static_cast<std::size_t>(*index)]);
    }
    if (type == "b") {
        const std::string_view t = Trimmed(raw);
        // Any other content counts as false.
        return CellValue::MakeBoolean(t == "1" || t == "true");
    }
    if (type == "str")
        return CellValue::MakeText(DecodeEscapes(raw));
    if (type == "e")
        return CellValue::MakeOther(raw);
    if (type.empty() || type == "n") {
        if (auto number = ParseNumber(raw))
            return CellValue::MakeNumber(*number);
        // Content that isn't a finite number is kept as its raw characters instead of failing the
        // read.
        return CellValue::MakeOther(raw);
    }
    // "d" (a date as text) and anything unknown.
    return CellValue::MakeOther(raw);
}

// Reads the cells of a worksheet part: worksheet > sheetData > row > c > (v | is).
std::vector<PlacedCell> ReadSheetCells(const ZipArchive &zip, const std::string &part,
                                       const std::vector<std::string> &shared,
                                       WorkbookBudget &budget)
{
    std::vector<PlacedCell> cells;
    zip.ReadXml(part, [&](XmlPullReader &reader) {
        TagStack tags;
        // Row and column numbers are optional in the XML, so the last position is remembered:
        // after row 5 an unnumbered row is 6, and after C5 an unnumbered cell is D5.
        int row = 0;
        int lastRow = 0;
        int lastCol = 0;
        // The cell being read.
        int cellRow = 0;
        int cellCol = 0;
        std::string type;
        std::string raw;
        std::string inlineText;
        bool hasValue = false;
        bool hasInline = false;
        for (Event e = reader.Next(); e != Event::Eof; e = reader.Next()) {
            if (e == Event::Start) {
                const Tag tag = TagOf(reader.LocalName());
                // Taken before the push, so parent and depth describe the elements around the new
                // one: a c in its normal place sees depth 3, for worksheet, sheetData and row.
                const Tag parent = tags.At(0);
                const std::size_t depth = tags.Size();
                tags.Push(tag);
                if (tag == Tag::Row && parent == Tag::SheetData && depth == 2) {
                    row = lastRow + 1;
                    if (const std::string_view *r = reader.Attr("r")) {
                        // ParseIndex excludes its limit, so one is added to let the last row
                        // through; 0 is refused separately because rows count from 1.
                        const auto number = ParseIndex(*r, kMaxWorkbookRows + 1ull);
                        if (!number || *number < 1)
                            Fail(vertaal("model", "Ongeldig rijnummer in") + " " + part);
                        row = static_cast<int>(*number);
                    }
                    // A stated number has been checked above; this catches an unnumbered row
                    // following the last allowed one.
                    if (row > kMaxWorkbookRows)
                        Fail(vertaal("model", "Ongeldig rijnummer in") + " " + part);
                    lastRow = row;
                    // Each row starts counting its columns afresh.
                    lastCol = 0;
                } else if (tag == Tag::C && parent == Tag::Row && depth == 3) {
                    cellRow = row;
                    cellCol = lastCol + 1;
                    if (const std::string_view *ref = reader.Attr("r")) {
                        // When a reference is given, both its row and its column replace the
                        // positions derived from the order of the elements.
                        if (!ParseCellRef(*ref, cellRow, cellCol))
                            Fail(vertaal("model", "Ongeldige celverwijzing") + " " +
                                 std::string(*ref) + " " + vertaal("model", "in") + " " + part);
                    }
                    // Needed for a cell without a reference that follows the last allowed column;
                    // ParseCellRef checks its own.
                    if (cellCol > kMaxWorkbookCols)
                        Fail(vertaal("model", "Ongeldige celverwijzing in") + " " + part);
                    lastCol = cellCol;
                    type = Attribute(reader, "t");
                    // These variables are shared by all cells, so whatever the previous cell left
                    // must be cleared or a cell without a value would inherit it.
                    raw.clear();
                    inlineText.clear();
                    hasValue = false;
                    hasInline = false;
                } else if (tag == Tag::V && parent == Tag::C && depth == 4) {
                    hasValue = true;
                    // If a cell has more than one v element, the last one counts.
                    raw.clear();
                } else if (tag == Tag::Is && parent == Tag::C && depth == 4) {
                    hasInline = true;
                }
            } else if (e == Event::End) {
                // The closing c is still on the stack, so its depth is 4 here, against 3 before
                // the push at its start. The cell can only be made now that its v or is has been
                // read completely.
                if (tags.At(0) == Tag::C && tags.Size() == 4) {
                    CellValue value =
                        MakeCell(type, raw, hasValue, inlineText, hasInline, shared, part);
                    // Empty cells are neither stored nor charged, so cells that carry no value
                    // cost nothing in the result.
                    if (value.Kind != CellKind::Empty) {
                        budget.AddCell(value);
                        cells.push_back(PlacedCell{cellRow, cellCol, std::move(value)});
                    }
                }
                // Pops for each end event whatever the element was; the depth tests above rely on
                // pushes and pops staying in step.
                tags.Pop();
            } else if (e == Event::Text && tags.Size() >= 5) {
                // Text counts only directly inside the v of a cell. The outer test for five levels
                // passes over whitespace between rows and cells without looking at the tags.
                if (tags.At(0) == Tag::V && tags.At(1) == Tag::C && tags.Size() == 5) {
                    AppendText(raw, reader.Text(), budget);
                } else if (InItemText(tags, Tag::Is)) {
                    AppendText(inlineText, reader.Text(), budget);
                }
            }
        }
    });
    return cells;
}

std::string FindOfficeDocument(const ZipArchive &zip)
{
    if (zip.Has("_rels/.rels")) {
        std::string found;
        zip.ReadXml("_rels/.rels", [&](XmlPullReader &reader) {
            for (Event e = reader.Next(); e != Event::Eof; e = reader.Next()) {
                // The first relationship of this type with a usable target is taken. Testing only
                // the end of the type accepts it under different namespace prefixes.
                if (e == Event::Start && reader.Depth() == 2 && found.empty() &&
                    reader.LocalName() == "Relationship" &&
                    std::string_view(Attribute(reader, "Type")).ends_with("/officeDocument"))
                    found = ResolvePartTarget("", Attribute(reader, "Target"));
            }
        });
        if (!found.empty() && zip.Has(found))
            return found;
    }
    // The customary place, used when the package relationships are absent, name no workbook or
    // point to a part that isn't there. It is returned unchecked, so the caller must test that it
    // exists.
    return "xl/workbook.xml";
}

struct SheetEntry {
    std::string Name;
    // The relationship id, matched against the keys from ReadRelationships.
    std::string Id;
};

// The sheets of the workbook part, in order: workbook > sheets > sheet.
std::vector<SheetEntry> ReadSheetList(const ZipArchive &zip, const std::string &part,
                                      WorkbookBudget &budget)
{
    std::vector<SheetEntry> sheets;
    bool sheetsSeen = false;
    zip.ReadXml(part, [&](XmlPullReader &reader) {
        bool inSheets = false;
        for (Event e = reader.Next(); e != Event::Eof; e = reader.Next()) {
            // Another root element means this isn't a workbook part. Leaving the loop keeps
            // sheetsSeen false, so the check after it reports the failure.
            if (e == Event::Start && reader.Depth() == 1 && reader.LocalName() != "workbook")
                break;
            if (e == Event::Start && reader.Depth() == 2 && reader.LocalName() == "sheets") {
                inSheets = true;
                sheetsSeen = true;
            } else if (e == Event::End && reader.Depth() == 1) {
                inSheets = false;
            } else if (e == Event::Start && inSheets && reader.Depth() == 3 &&
                       reader.LocalName() == "sheet") {
                budget.AddSheet();
                // The id is asked for as a prefixed attribute, as in r:id, because it belongs to
                // the relationships namespace. The name may hold escapes just like cell text.
                SheetEntry entry{DecodeEscapes(Attribute(reader, "name")),
                                 Attribute(reader, "id", true)};
                budget.AddText(entry.Name.size());
                sheets.push_back(std::move(entry));
            }
        }
    });
    // A sheets element without any sheet passes this check and gives an empty list.
    if (!sheetsSeen)
        Fail(vertaal("model", "Geen bladen in") + " " + part);
    return sheets;
}

std::unique_ptr<MemoryWorkbook> ReadArchive(const ZipArchive &zip, WorkbookBudget &budget)
{
    const std::string workbookPart = FindOfficeDocument(zip);
    if (!zip.Has(workbookPart))
        Fail(vertaal("model", "Geen xlsx-werkmap: onderdeel ontbreekt:") + " " + workbookPart);
    const std::vector<SheetEntry> sheets = ReadSheetList(zip, workbookPart, budget);
    const auto rels = ReadRelationships(zip, workbookPart);

    std::string sharedPart;
    // The map runs in order of id, so if several relationships have this type the last id in that
    // order decides.
    for (const auto &[id, rel] : rels)
        if (rel.Type.ends_with("/sharedStrings"))
            sharedPart = rel.Target;
    // Falls back on the usual name beside the workbook part, but only if it exists. A workbook
    // without shared texts is valid, and then the list stays empty.
    if (sharedPart.empty() && zip.Has(PartFolder(workbookPart) + "sharedStrings.xml"))
        sharedPart = PartFolder(workbookPart) + "sharedStrings.xml";
    std::vector<std::string> shared;
    if (!sharedPart.empty())
        shared = ReadSharedStrings(zip, sharedPart, budget);

    auto book = std::make_unique<MemoryWorkbook>();
    // A part is read once, however many sheets name it.
    std::map<std::string, int> sheetOfPart;
    for (const SheetEntry &entry : sheets) {
        auto rel = rels.find(entry.Id);
        // A sheet whose id has no internal relationship fails the whole workbook; it isn't
        // skipped.
        if (rel == rels.end())
            Fail(vertaal("model", "Blad zonder onderdeel:") + " " + entry.Name);
        const std::string &part = rel->second.Target;
        if (auto read = sheetOfPart.find(part); read != sheetOfPart.end()) {
            // The later sheet refers to the cells of the first one, so a list that names one large
            // part many times doesn't multiply the work or the memory.
            book->AddSheetSharing(entry.Name, read->second);
            continue;
        }
        const int sheet = book->AddSheet(entry.Name);
        book->SetCells(sheet, ReadSheetCells(zip, part, shared, budget));
        // Entered only for sheets that were read themselves, so sharing points to a sheet with
        // cells of its own and not to another sharing one.
        sheetOfPart.emplace(part, sheet);
    }
    return book;
}

std::unique_ptr<Workbook> ReadXlsx(const std::string &path, WorkbookBudget &budget)
{
    struct stat st {};
    // The size is checked before the archive is opened. If stat fails nothing is reported here,
    // and opening the file gives the error.
    if (::stat(path.c_str(), &st) == 0)
        budget.CheckFileSize(static_cast<std::uint64_t>(st.st_size));
    ZipArchive zip(path, budget);
    return ReadArchive(zip, budget);
}

} // namespace

std::unique_ptr<MemoryWorkbook> ReadXlsxCells(std::string_view bytes, const WorkbookLimits &limits)
{
    // The budget is declared before the archive, which keeps a reference to it. The archive is
    // gone by the time this returns, so `bytes` is needed only during the call. Errors reach the
    // caller as exceptions.
    WorkbookBudget budget(limits);
    budget.CheckFileSize(bytes.size());
    ZipArchive zip(bytes, budget);
    return ReadArchive(zip, budget);
}

WorkbookResult ReadXlsxWorkbook(const std::string &path, const WorkbookLimits &limits)
{
    // Unlike ReadXlsxCells, this runs the read inside ReadWithinBudget, which makes the budget
    // from the limits and supplies the result object.
    return ReadWithinBudget(limits, [&](WorkbookBudget &budget) { return ReadXlsx(path, budget); });
}

} // namespace kelvo
