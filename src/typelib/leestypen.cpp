#include "typelib/leestypen.h"

#include "base/download.h"
#include "base/fileutils.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/check.h"
#include "model/vocab.h"
#include "typelib/comparetype.h"
#include "typelib/typeutil.h"
#include "typelib/zoektype.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <utility>

namespace kelvo {

namespace {

std::string T(std::string_view text)
{
    return vertaal("model", text);
}

void CellMessage(TStringList *messages, std::string_view message, const Workbook &book, int sheet,
                 int col, int row)
{
    if (messages == nullptr)
        return;
    messages->push_back(T(message) + " " + ColumnLetters(col) + std::to_string(row) + " " +
                        vertaal("model", "van blad") + " " + book.SheetName(sheet));
}

// The integer reader with the bounds of the field. A value that does not fit is a bad cell like
// any other: a message and the default.
int32_t CellIntegerInRange(const Workbook &book, int sheet, int col, int row, int32_t defaultValue,
                           int64_t minimum, int64_t maximum, TStringList *messages)
{
    CellValue cell = book.Cell(sheet, row, col);
    if (cell.Kind == CellKind::Empty)
        return defaultValue;
    if (cell.Kind == CellKind::Number) {
        double rounded = RoundHalfEven(cell.Number);
        if (std::isnan(rounded) || rounded < static_cast<double>(minimum) ||
            rounded > static_cast<double>(maximum)) {
            CellMessage(messages, VERTAAL_NOOP("model", "Getal buiten bereik in cel"), book, sheet,
                        col, row);
            return defaultValue;
        }
        return static_cast<int32_t>(rounded);
    }
    std::string text = Trim(CellTextForm(cell));
    if (IsBlank(text))
        return defaultValue;
    if (!IsIntegerStr(text)) {
        CellMessage(messages, VERTAAL_NOOP("model", "Geen geheel getal in cel"), book, sheet, col,
                    row);
        return defaultValue;
    }
    std::string_view digits(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || value < minimum ||
        value > maximum) {
        CellMessage(messages, VERTAAL_NOOP("model", "Getal buiten bereik in cel"), book, sheet, col,
                    row);
        return defaultValue;
    }
    return static_cast<int32_t>(value);
}

// One cell of a data row being read.
struct RowCell {
    const Workbook &Book;
    int Sheet;
    int Col;
    int Row;
    TStringList *Messages;

    std::string Text() const { return CellText(Book, Sheet, Col, Row); }
    double Float() const { return CellFloat(Book, Sheet, Col, Row, 0.0, Messages); }
    int32_t Integer() const { return CellInteger(Book, Sheet, Col, Row, 0, Messages); }
    bool Boolean() const { return CellBoolean(Book, Sheet, Col, Row, Messages); }
};

// The readers of the columns, one per kind of field. A keyword cell's text goes unchanged to the
// keyword reader; an unknown keyword gives the reader's value for it without a message.
using ColumnReader = void (*)(const RowCell &, TKabeltype &);

template <auto Field> void ReadTextField(const RowCell &c, TKabeltype &k)
{
    k.*Field = c.Text();
}
template <auto Field> void ReadRealField(const RowCell &c, TKabeltype &k)
{
    k.*Field = c.Float();
}
template <auto Field> void ReadIntegerField(const RowCell &c, TKabeltype &k)
{
    k.*Field = c.Integer();
}
template <auto Field> void ReadBooleanField(const RowCell &c, TKabeltype &k)
{
    k.*Field = c.Boolean();
}
template <auto Field, auto Parse> void ReadKeywordField(const RowCell &c, TKabeltype &k)
{
    bool failed = false;
    k.*Field = Parse(c.Text(), failed);
}

struct KabeltypeKey {
    KabeltypeColumn Column;
    ColumnReader Read;
};

using Headers = std::array<std::string_view, 3>;

template <auto Field> KabeltypeKey TextKey(Headers headers)
{
    return {{headers, TypeColumnKind::Text, {}}, ReadTextField<Field>};
}
template <auto Field> KabeltypeKey RealKey(Headers headers)
{
    return {{headers, TypeColumnKind::Real, {}}, ReadRealField<Field>};
}
template <auto Field> KabeltypeKey IntegerKey(Headers headers)
{
    return {{headers, TypeColumnKind::Integer, {}}, ReadIntegerField<Field>};
}
template <auto Field> KabeltypeKey BooleanKey(Headers headers)
{
    return {{headers, TypeColumnKind::Boolean, {}}, ReadBooleanField<Field>};
}
template <auto Field, auto Parse, std::size_t N>
KabeltypeKey KeywordKey(Headers headers, const std::array<std::string_view, N> &keywords)
{
    return {{headers, TypeColumnKind::Keyword, keywords}, ReadKeywordField<Field, Parse>};
}

constexpr std::size_t kKeyNaam = 0;
constexpr std::size_t kKeyUnom = 1;
constexpr std::size_t kKeyNCond = 2;
constexpr std::size_t kKeyCount = 49;

// The columns of a cable type sheet, in the order of the fields.
const std::array<KabeltypeKey, kKeyCount> &KabeltypeKeys()
{
    using K = TKabeltype;
    static const std::array<KabeltypeKey, kKeyCount> keys{{
        TextKey<&K::Naam>({"NAME", "NAAM"}),
        RealKey<&K::Unom>({"UNOM", "U_0"}),
        IntegerKey<&K::n_cond>({"NUMBER OF CONDUCTORS", "AANTAL GELEIDERS"}),
        KeywordKey<&K::CondConfig, ParseCondConfigKeyword>({"SHAPE", "VORM"}, CondConfigKeywords),
        KeywordKey<&K::CondType, ParseCondTypeKeyword>({"TYPE"}, CondTypeKeywords),
        KeywordKey<&K::CondMat, ParseCondMatKeyword>({"MATERIAL", "MATERIAAL"}, CondMatKeywords),
        KeywordKey<&K::InsMat, ParseInsMatKeyword>({"ISOLATION MATERIAL", "ISOLATIEMATERIAAL"},
                                                   InsMatKeywords),
        KeywordKey<&K::ScreenMat, ParseScreenMatKeyword>(
            {"CONDUCTOR/ISOLATION SCREEN", "GELEIDER-/ISOLATIESCHERM"}, ScreenMatKeywords),
        KeywordKey<&K::SheMat, ParseSAMatKeyword>(
            {"SHEATH MATERIAL", "AFSCHERMINGMATERIAAL", "SCHERMMATERIAAL"}, SAMatKeywords),
        KeywordKey<&K::SheConfig, ParseSheConfigKeyword>(
            {"SHEATH/CABLE TYPE", "AFSCHERMINGSOORT/KABELTYPE", "SCHERMSOORT/KABELTYPE"},
            SheConfigKeywords),
        KeywordKey<&K::BedMat, ParseInsMatKeyword>({"BEDDING MATERIAL", "BEDDINGMATERIAAL"},
                                                   InsMatKeywords),
        KeywordKey<&K::ArmMat, ParseSAMatKeyword>({"ARM MATERIAL", "ARMERINGMATERIAAL"},
                                                  SAMatKeywords),
        KeywordKey<&K::ArmConfig, ParseArmConfigKeyword>(
            {"ARM CONFIGURATION", "ARMERINGCONFIGURATIE"}, ArmConfigKeywords),
        KeywordKey<&K::ArmType, ParseArmTypeKeyword>({"ARM TYPE", "ARMERINGTYPE"}, ArmTypeKeywords),
        KeywordKey<&K::ArmLay, ParseArmLayKeyword>({"LAY OF WIRE TAPES", "LIGGING DRADEN TAPES"},
                                                   ArmLayKeywords),
        KeywordKey<&K::ServMat, ParseProtMatKeyword>(
            {"CABLE SERVING MATERIAL", "BUITENMANTELMATERIAAL"}, ProtMatKeywords),
        KeywordKey<&K::OilDuct, ParseOilDuctKeyword>({"OIL DUCT", "OLIEKANAAL"}, OilDuctKeywords),
        KeywordKey<&K::PipeMat, ParsePipeMatKeyword>({"PIPE MATERIAL", "PIJPMATERIAAL"},
                                                     PipeMatKeywords),
        IntegerKey<&K::A_cond>({"A_COND"}),
        RealKey<&K::d_cond>({"D_COND"}),
        RealKey<&K::d_int_cond>({"D_INT_COND"}),
        RealKey<&K::d_cond_ma>({"D_COND_MA"}),
        RealKey<&K::d_cond_mi>({"D_COND_MI"}),
        RealKey<&K::Eigen_Rdc>({"MY_RDC"}),
        RealKey<&K::Eigen_ks>({"MY_KS"}),
        RealKey<&K::Eigen_kp>({"MY_KP"}),
        RealKey<&K::t_1>({"T1"}),
        RealKey<&K::delta_1>({"DELTA_1"}),
        RealKey<&K::A_she>({"A_SHE"}),
        RealKey<&K::D_she_ext>({"D_SHE_EXT"}),
        RealKey<&K::D_oc>({"D_OC"}),
        RealKey<&K::D_ot>({"D_OT"}),
        RealKey<&K::d_she_ma>({"D_SHE_MA"}),
        RealKey<&K::d_she_mi>({"D_SHE_MI"}),
        RealKey<&K::t_she>({"T_SHE"}),
        RealKey<&K::t_2>({"T_2"}),
        RealKey<&K::D_arm_int>({"D_ARM_INT"}),
        RealKey<&K::D_arm_ext>({"D_ARM_EXT"}),
        RealKey<&K::d_arm_ma>({"D_ARM_MA"}),
        RealKey<&K::d_arm_mi>({"D_ARM_MI"}),
        RealKey<&K::d_wire>({"D_WIRE"}),
        RealKey<&K::A_tape>({"A_TAPE"}),
        IntegerKey<&K::n_wireOrTape>({"N_WIREORTAPE"}),
        RealKey<&K::D_pipe_int>({"D_PIPE_INT"}),
        RealKey<&K::D_pipe_ext>({"D_PIPE_EXT"}),
        RealKey<&K::D_ext>({"D_EXT"}),
        RealKey<&K::Doga>({"DOGA"}),
        IntegerKey<&K::WireType>({"WIRETYPE"}),
        BooleanKey<&K::Voorkeur>({"PREFER"}),
    }};
    return keys;
}

// The key that a header text (in capitals, untrimmed) names; -1 for none.
int KabeltypeKeyOf(const std::string &header)
{
    const auto &keys = KabeltypeKeys();
    for (std::size_t k = 0; k < keys.size(); ++k)
        for (std::string_view name : keys[k].Column.Headers)
            if (!name.empty() && header == name)
                return static_cast<int>(k);
    return -1;
}

bool IsKabeltypeHeader(const std::string &text)
{
    std::string upper = UpperStr(text);
    return upper == "NAME" || upper == "NAAM";
}

constexpr int kMaxProfileValues = 3456;

// What a column of the profile sheet is read into.
struct ProfileColumn {
    int Col = 0;
    bool Sort = false;
    bool Prefer = false;
    std::vector<int> Values; // the indices k of f[k]
};

// The index k of a header "F" followed by (at most four characters forming) 1 to 3456; 0 else.
int ProfileValueIndex(const std::string &header)
{
    if (header.empty() || header[0] != 'F')
        return 0;
    int32_t k = 0;
    if (!TryStrToInteger(std::string_view(header).substr(1, 4), k))
        return 0;
    return k >= 1 && k <= kMaxProfileValues ? k : 0;
}

// Types one workbook may make, duplicates left out included: far beyond any library, and low
// enough that a crafted workbook cannot fill the memory (a profile type holds 3456 values).
constexpr std::size_t kMaxKabeltypeRows = 200000;
constexpr std::size_t kMaxPatroonTypeRows = 5000;

// What the reading of one workbook keeps from sheet to sheet.
struct TypeReadContext {
    TypeLibraryIndex Index;
    std::size_t KabeltypeRows = 0;
    std::size_t PatroonTypeRows = 0;
};

[[noreturn]] void TooManyTypes(std::string_view what, std::size_t limit)
{
    throw WorkbookError(T(what) + " (" + vertaal("model", "meer dan") + " " +
                        std::to_string(limit) + ")");
}

// A workbook without cells, to read the value an empty cell gives.
const Workbook &BlankWorkbook()
{
    static const MemoryWorkbook blank = [] {
        MemoryWorkbook book;
        book.AddSheet("");
        return book;
    }();
    return blank;
}

void ReadKabeltypeSheet(const Workbook &book, int sheet, TypeItems &items, TStringList *messages,
                        TypeReadContext &context)
{
    std::array<int, kKeyCount> columnOf{};             // 0: the key has no column
    std::vector<std::pair<int, std::size_t>> assigned; // (column, key) in column order
    TKabeltype blankRow; // a data row whose assigned cells are all empty

    for (int r = book.NextRow(sheet, 0); r != 0; r = book.NextRow(sheet, r)) {
        const std::string first = CellText(book, sheet, 1, r);
        const std::string second = CellText(book, sheet, 2, r);
        if (IsBlank(first) && IsBlank(second))
            continue;
        if (IsKabeltypeHeader(first) || IsKabeltypeHeader(second)) {
            // Only the cells present can name a key; a later column wins.
            columnOf.fill(0);
            for (const WorkbookCell &cell : book.RowCells(sheet, r)) {
                int key = KabeltypeKeyOf(UpperStr(CellTextForm(cell.Value)));
                if (key >= 0)
                    columnOf[static_cast<std::size_t>(key)] = cell.Col;
            }
            assigned.clear();
            for (std::size_t k = 0; k < columnOf.size(); ++k)
                if (columnOf[k] != 0)
                    assigned.emplace_back(columnOf[k], k);
            std::sort(assigned.begin(), assigned.end());
            blankRow = TKabeltype{};
            for (const auto &[col, key] : assigned)
                KabeltypeKeys()[key].Read(RowCell{BlankWorkbook(), 1, 1, 1, nullptr}, blankRow);
            continue;
        }
        if (columnOf[kKeyNaam] == 0 || columnOf[kKeyUnom] == 0 || columnOf[kKeyNCond] == 0)
            continue;
        if (++context.KabeltypeRows > kMaxKabeltypeRows)
            TooManyTypes(VERTAAL_NOOP("model", "Te veel kabeltypen in de werkmap"),
                         kMaxKabeltypeRows);

        // The assigned columns whose cells are empty give what an empty cell gives; the others
        // are read in column order.
        auto type = std::make_unique<TKabeltype>(blankRow);
        const std::span<const WorkbookCell> cells = book.RowCells(sheet, r);
        auto cell = cells.begin();
        for (const auto &[col, key] : assigned) {
            while (cell != cells.end() && cell->Col < col)
                ++cell;
            if (cell == cells.end())
                break;
            if (cell->Col == col)
                KabeltypeKeys()[key].Read(RowCell{book, sheet, col, r, messages}, *type);
        }

        // A type whose layers shrink outward has no sound thermal resistances: it is left out,
        // with the field that breaks the order.
        if (std::string phrases; !CheckKabeltypeDiameters(*type, phrases)) {
            while (!phrases.empty() && (phrases.back() == ' ' || phrases.back() == ';')) {
                phrases.pop_back();
            }
            if (messages != nullptr) {
                messages->push_back(vertaal("model", "Kabeltype") + " " + type->Naam + " " +
                                    vertaal("model", "niet ingelezen:") + " " + phrases + ".");
            }
            continue;
        }
        const TKabeltype *existing =
            context.Index.FindKabeltypeByNameAndUnom(type->Naam, type->Unom);
        if (existing == nullptr) {
            context.Index.Add(type.get());
            items.push_back(type.get());
            KabeltypeLibrary.push_back(std::move(type));
        } else if (!AreKabeltypesEqual(*type, *existing) && messages != nullptr) {
            messages->push_back(vertaal("model", "Dubbel kabeltype") + " " + type->Naam + " " +
                                vertaal("model", "niet ingelezen."));
        }
    }
}

void ReadPatroonTypeSheet(const Workbook &book, int sheet, TypeItems &items, TStringList *messages,
                          TypeReadContext &context)
{
    bool headerSeen = false;
    int sortCol = 0;
    std::vector<ProfileColumn> columns; // in column order

    for (int r = book.NextRow(sheet, 0); r != 0; r = book.NextRow(sheet, r)) {
        const std::string first = CellText(book, sheet, 1, r);
        if (IsBlank(first))
            continue;
        if (UpperStr(first) == "NAME") {
            headerSeen = true;
            sortCol = 0;
            int preferCol = 0;
            std::map<int, int> columnOfValue; // k -> column; a later column wins
            for (const WorkbookCell &cell : book.RowCells(sheet, r)) {
                if (cell.Col < 2)
                    continue;
                std::string header = UpperStr(CellTextForm(cell.Value));
                if (header == "SORT") {
                    sortCol = cell.Col;
                } else if (header == "PREFER") {
                    preferCol = cell.Col;
                } else if (int k = ProfileValueIndex(header); k != 0) {
                    columnOfValue[k] = cell.Col;
                }
            }
            std::map<int, ProfileColumn> byColumn;
            if (sortCol != 0)
                byColumn[sortCol].Sort = true;
            if (preferCol != 0)
                byColumn[preferCol].Prefer = true;
            for (const auto &[k, c] : columnOfValue)
                byColumn[c].Values.push_back(k);
            columns.clear();
            for (auto &[c, column] : byColumn) {
                column.Col = c;
                columns.push_back(std::move(column));
            }
            continue;
        }
        if (!headerSeen)
            continue;
        if (++context.PatroonTypeRows > kMaxPatroonTypeRows)
            TooManyTypes(VERTAAL_NOOP("model", "Te veel profieltypen in de werkmap"),
                         kMaxPatroonTypeRows);

        auto type = std::make_unique<TPatroonType>();
        type->Soort = 250;
        type->f.fill(1.0);
        type->Voorkeur = false;
        type->Naam = first;
        // An empty cell in the kind column gives kind 0, in the preference column false, in a
        // value column the value 1.0 it has; so only the cells present are read.
        if (sortCol != 0)
            type->Soort = 0;
        const std::span<const WorkbookCell> cells = book.RowCells(sheet, r);
        auto cell = cells.begin();
        for (const ProfileColumn &column : columns) {
            while (cell != cells.end() && cell->Col < column.Col)
                ++cell;
            if (cell == cells.end())
                break;
            if (cell->Col != column.Col)
                continue;
            if (column.Sort) {
                type->Soort = static_cast<int16_t>(CellIntegerInRange(
                    book, sheet, column.Col, r, 0, std::numeric_limits<int16_t>::min(),
                    std::numeric_limits<int16_t>::max(), messages));
            } else if (column.Prefer) {
                type->Voorkeur = CellBoolean(book, sheet, column.Col, r, messages);
            } else {
                for (int k : column.Values)
                    type->f[k] = CellFloat(book, sheet, column.Col, r, type->f[k], messages);
            }
        }

        const TPatroonType *existing = context.Index.FindPatroonTypeByName(type->Naam);
        if (existing == nullptr) {
            context.Index.Add(type.get());
            items.push_back(type.get());
            PatroonTypeLibrary.push_back(std::move(type));
        } else if (!ArePatroonTypesEqual(*type, *existing) && messages != nullptr) {
            messages->push_back(vertaal("model", "Dubbel profieltype") + " " + type->Naam + " " +
                                vertaal("model", "niet ingelezen."));
        }
    }
}

void ReadTypeSheets(const Workbook &book, TypeItems &items, TStringList *messages,
                    TypeReadContext &context)
{
    for (int s = 1; s <= book.SheetCount(); ++s) {
        if (UpperStr(book.SheetName(s)) == "PROFILE")
            ReadPatroonTypeSheet(book, s, items, messages, context);
        else
            ReadKabeltypeSheet(book, s, items, messages, context);
    }
}

} // namespace

std::span<const KabeltypeColumn> KabeltypeColumns()
{
    static const std::array<KabeltypeColumn, kKeyCount> columns = [] {
        std::array<KabeltypeColumn, kKeyCount> c{};
        for (std::size_t k = 0; k < kKeyCount; ++k)
            c[k] = KabeltypeKeys()[k].Column;
        return c;
    }();
    return columns;
}

std::string ColumnLetters(int32_t n)
{
    if (n < 1 || n > 18278)
        throw RangeError();
    auto letter = [](int32_t code) { return static_cast<char>(code); };
    if (n <= 26)
        return std::string(1, letter(64 + n));
    std::string two;
    two += letter(65 + ((n - 1) / 26 - 1) % 26);
    two += letter(65 + (n - 1) % 26);
    if (n <= 702)
        return two;
    return std::string(1, letter(64 + (n - 27) / 676)) + two;
}

std::string CellText(const Workbook &book, int sheet, int col, int row)
{
    return CellTextForm(book.Cell(sheet, row, col));
}

double CellFloat(const Workbook &book, int sheet, int col, int row, double defaultValue,
                 TStringList *messages)
{
    CellValue cell = book.Cell(sheet, row, col);
    if (cell.Kind == CellKind::Empty)
        return defaultValue;
    if (cell.Kind == CellKind::Number)
        return cell.Number;
    std::string text = Trim(CellTextForm(cell));
    if (IsBlank(text))
        return defaultValue;
    double value = 0.0;
    if (TryStrToReal(text, value))
        return value;
    CellMessage(messages, VERTAAL_NOOP("model", "Geen getal in cel"), book, sheet, col, row);
    return defaultValue;
}

int32_t CellInteger(const Workbook &book, int sheet, int col, int row, int32_t defaultValue,
                    TStringList *messages)
{
    return CellIntegerInRange(book, sheet, col, row, defaultValue,
                              std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max(), messages);
}

bool CellBoolean(const Workbook &book, int sheet, int col, int row, TStringList *messages)
{
    CellValue cell = book.Cell(sheet, row, col);
    if (cell.Kind == CellKind::Empty)
        return false;
    if (cell.Kind == CellKind::Boolean)
        return cell.Boolean;
    std::string text = Trim(CellTextForm(cell));
    if (IsBlank(text))
        return false;
    bool failed = false;
    bool value = StrToBoolNL(text, failed);
    if (failed) {
        CellMessage(messages, VERTAAL_NOOP("model", "Geen waarheidswaarde in cel"), book, sheet,
                    col, row);
        return false;
    }
    return value;
}

void ReadKabeltypeSheet(const Workbook &book, int sheet, TypeItems &items, TStringList *messages)
{
    TypeReadContext context;
    ReadKabeltypeSheet(book, sheet, items, messages, context);
}

void ReadPatroonTypeSheet(const Workbook &book, int sheet, TypeItems &items, TStringList *messages)
{
    TypeReadContext context;
    ReadPatroonTypeSheet(book, sheet, items, messages, context);
}

void ReadTypeSheets(const Workbook &book, TypeItems &items, TStringList *messages)
{
    TypeReadContext context;
    ReadTypeSheets(book, items, messages, context);
}

bool FetchToCache(const std::string &name, std::string &localFile, std::string &error)
{
    return DownloadToCacheFile(name, localFile, error);
}

bool ReadTypeWorkbook(const std::string &name, TypeItems &items, TStringList *messages,
                      std::string &error, const TypeWorkbookFetch &fetch)
{
    error.clear();
    try {
        std::string local;
        if (!(fetch ? fetch(name, local, error) : FetchToCache(name, local, error)))
            return false;
        WorkbookResult opened = OpenWorkbook(local);
        if (!opened.Ok()) {
            error = opened.Error;
            return false;
        }
        ReadTypeSheets(*opened.Book, items, messages);
        return true;
    } catch (const std::exception &e) {
        error = e.what();
        return false;
    }
}

std::string TypeDownloadCancelledText()
{
    return vertaal("model", "Het downloaden van een typebestand is geannuleerd; de typen zijn "
                            "niet opnieuw ingelezen.");
}

bool ReadTypeFiles(const std::string &file1, const std::string &file2, TStringList &messages,
                   const TypeWorkbookFetch &fetch)
{
    // The library read before stays aside until the new one has been read.
    std::vector<std::unique_ptr<TKabeltype>> oldKabeltypes = std::move(KabeltypeLibrary);
    std::vector<std::unique_ptr<TPatroonType>> oldPatroonTypes = std::move(PatroonTypeLibrary);
    TGelezenTypen oldGelezen = std::move(GelezenTypen);
    const bool oldEmpty = oldKabeltypes.empty() && oldPatroonTypes.empty();
    KabeltypeLibrary.clear();
    PatroonTypeLibrary.clear();
    GelezenTypen = TGelezenTypen{};
    ClearTypeLists();

    bool allRead = true;
    auto readOne = [&](const std::string &file, TypeItems &items, std::string &fileNaam) {
        if (file.empty())
            return;
        const std::string expanded = ExpandEnvVars(file);
        std::string error;
        if (ReadTypeWorkbook(expanded, items, &messages, error, fetch)) {
            fileNaam = file;
        } else {
            allRead = false;
            messages.push_back(vertaal("model", "Typebestand") + " " + expanded + " " +
                               vertaal("model", "niet ingelezen:") + " " + error);
        }
    };
    readOne(file1, GelezenTypen.Items1, GelezenTypen.FileNaam1);
    readOne(file2, GelezenTypen.Items2, GelezenTypen.FileNaam2);

    if (!allRead && !oldEmpty) {
        ClearTypeLists();
        KabeltypeLibrary = std::move(oldKabeltypes);
        PatroonTypeLibrary = std::move(oldPatroonTypes);
        GelezenTypen = std::move(oldGelezen);
        messages.push_back(
            vertaal("model", "De typen die eerder zijn ingelezen blijven in gebruik."));
    }
    return allRead;
}

} // namespace kelvo
