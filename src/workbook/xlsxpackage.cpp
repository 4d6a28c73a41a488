#include "workbook/xlsxpackage.h"

#include "base/safefile.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "workbook/formulashift.h"
#include "workbook/partnames.h"
#include "workbook/sheetnames.h"
#include "workbook/textclean.h"
#include "workbook/xlsutils.h"
#include "workbook/xlsxreader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <unordered_map>
#include <zip.h>

namespace kelvo {

namespace {

// Parts parsed into a tree to be read for formats or changed; larger ones are refused (the tree
// of a part takes several times its size).
constexpr std::size_t kMaxTreePartBytes = 32u << 20;

constexpr std::string_view kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kWorksheetType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr std::string_view kStylesType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr std::string_view kWorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
constexpr std::string_view kMainContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kMacroMainContentType =
    "application/vnd.ms-excel.sheet.macroEnabled.main+xml";

constexpr unsigned kParseFlags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_declaration |
                                 pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;

// The order of the children of the elements that are changed, as the schema gives it.
const std::vector<std::string_view> kWorksheetOrder = {"sheetPr",
                                                       "dimension",
                                                       "sheetViews",
                                                       "sheetFormatPr",
                                                       "cols",
                                                       "sheetData",
                                                       "sheetCalcPr",
                                                       "sheetProtection",
                                                       "protectedRanges",
                                                       "scenarios",
                                                       "autoFilter",
                                                       "sortState",
                                                       "dataConsolidate",
                                                       "customSheetViews",
                                                       "mergeCells",
                                                       "phoneticPr",
                                                       "conditionalFormatting",
                                                       "dataValidations",
                                                       "hyperlinks",
                                                       "printOptions",
                                                       "pageMargins",
                                                       "pageSetup",
                                                       "headerFooter",
                                                       "rowBreaks",
                                                       "colBreaks",
                                                       "customProperties",
                                                       "cellWatches",
                                                       "ignoredErrors",
                                                       "smartTags",
                                                       "drawing",
                                                       "legacyDrawing",
                                                       "legacyDrawingHF",
                                                       "drawingHF",
                                                       "picture",
                                                       "oleObjects",
                                                       "controls",
                                                       "webPublishItems",
                                                       "tableParts",
                                                       "extLst"};
const std::vector<std::string_view> kWorkbookOrder = {"fileVersion",    "fileSharing",
                                                      "workbookPr",     "workbookProtection",
                                                      "bookViews",      "sheets",
                                                      "functionGroups", "externalReferences",
                                                      "definedNames",   "calcPr",
                                                      "oleSize",        "customWorkbookViews",
                                                      "pivotCaches",    "smartTagPr",
                                                      "smartTagTypes",  "webPublishing",
                                                      "fileRecoveryPr", "webPublishObjects",
                                                      "extLst"};
const std::vector<std::string_view> kStylesOrder = {
    "numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
    "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
const std::vector<std::string_view> kSheetPrOrder = {"tabColor", "outlinePr", "pageSetUpPr"};
const std::vector<std::string_view> kSheetViewOrder = {"pane", "selection", "pivotSelection",
                                                       "extLst"};
const std::vector<std::string_view> kCellOrder = {"f", "v", "is", "extLst"};
const std::vector<std::string_view> kXfOrder = {"alignment", "protection", "extLst"};
const std::vector<std::string_view> kDxfOrder = {"font",       "numFmt", "fill",  "alignment",
                                                 "protection", "border", "extLst"};
// The operators of cell-value conditions, in the order of ConditionOperator.
constexpr std::array<std::string_view, 6> kConditionOperators = {
    "equal", "notEqual", "greaterThan", "lessThan", "greaterThanOrEqual", "lessThanOrEqual"};
const std::vector<std::string_view> kFontOrder = {
    "b",         "i",  "strike", "condense", "extend", "outline", "shadow", "u",
    "vertAlign", "sz", "color",  "name",     "family", "charset", "scheme"};
const std::vector<std::string_view> kBorderOrder = {
    "start", "left", "end", "right", "top", "bottom", "diagonal", "vertical", "horizontal"};

[[noreturn]] void Fail(std::string reason)
{
    throw WorkbookError(std::move(reason));
}

std::string_view LocalOf(const char *name)
{
    std::string_view n(name);
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::string PrefixOf(pugi::xml_node node)
{
    std::string_view n(node.name());
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

pugi::xml_node Child(pugi::xml_node parent, std::string_view local)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalOf(c.name()) == local)
            return c;
    return {};
}

template <typename F> void ForChildren(pugi::xml_node parent, std::string_view local, F &&f)
{
    for (pugi::xml_node c = parent.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (c.type() == pugi::node_element && LocalOf(c.name()) == local)
            f(c);
        c = next;
    }
}

pugi::xml_attribute Attr(pugi::xml_node node, std::string_view local, bool prefixed = false)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n(a.name());
        if (LocalOf(a.name()) == local && (!prefixed || n.find(':') != std::string_view::npos))
            return a;
    }
    return {};
}

void SetAttr(pugi::xml_node node, const char *name, std::string_view value)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        a = node.append_attribute(name);
    a.set_value(std::string(value).c_str());
}

// A new child with the local name, after every child the order puts before or beside it.
pugi::xml_node AppendInOrder(pugi::xml_node parent, std::string_view local,
                             const std::vector<std::string_view> &order, const std::string &prefix)
{
    const auto rank = [&order](std::string_view name) -> std::ptrdiff_t {
        const auto it = std::find(order.begin(), order.end(), name);
        return it == order.end() ? -1 : it - order.begin();
    };
    const std::ptrdiff_t mine = rank(local);
    const std::string name = prefix + std::string(local);
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && rank(LocalOf(c.name())) > mine)
            return parent.insert_child_before(name.c_str(), c);
    }
    return parent.append_child(name.c_str());
}

// The child with the local name, made where the order puts it when it is not there.
pugi::xml_node ChildInOrder(pugi::xml_node parent, std::string_view local,
                            const std::vector<std::string_view> &order, const std::string &prefix)
{
    if (pugi::xml_node existing = Child(parent, local))
        return existing;
    return AppendInOrder(parent, local, order, prefix);
}

std::string Serialize(const pugi::xml_node &node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::string SerializeDocument(const pugi::xml_document &doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string body = out.str();
    // The declaration is kept as the part had it (the tree holds it as its first node).
    return body;
}

long ToLong(const char *text, long fallback)
{
    std::string_view s(text);
    long value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size() ? value : fallback;
}

double ToDouble(const char *text, double fallback)
{
    std::string_view s(text);
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(value) ? value
                                                                                   : fallback;
}

std::string NumberText(double value)
{
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool ParseRangeRef(std::string_view ref, CellRange &range)
{
    const auto colon = ref.find(':');
    if (colon == std::string_view::npos) {
        if (!ParseCellReference(ref, range.Row1, range.Col1))
            return false;
        range.Row2 = range.Row1;
        range.Col2 = range.Col1;
        return true;
    }
    return ParseCellReference(ref.substr(0, colon), range.Row1, range.Col1) &&
           ParseCellReference(ref.substr(colon + 1), range.Row2, range.Col2);
}

std::string RangeRef(const CellRange &range)
{
    if (range.Row1 == range.Row2 && range.Col1 == range.Col2)
        return CellReference(range.Row1, range.Col1);
    return CellReference(range.Row1, range.Col1) + ":" + CellReference(range.Row2, range.Col2);
}

bool Contains(const CellRange &r, int row, int col)
{
    return row >= r.Row1 && row <= r.Row2 && col >= r.Col1 && col <= r.Col2;
}

bool Overlap(const CellRange &a, const CellRange &b)
{
    return !(a.Row2 < b.Row1 || b.Row2 < a.Row1 || a.Col2 < b.Col1 || b.Col2 < a.Col1);
}

void CheckCell(int row, int col)
{
    if (row < 1 || row > kMaxWorkbookRows || col < 1 || col > kMaxWorkbookCols)
        Fail(vertaal("model", "Cel buiten het blad:") + " " + std::to_string(row) + ", " +
             std::to_string(col));
}

// A flag element of a font (<b/>, <b val="0"/>) read as on or off.
bool FlagOn(pugi::xml_node parent, std::string_view local)
{
    pugi::xml_node flag = Child(parent, local);
    if (!flag)
        return false;
    const std::string_view val = flag.attribute("val").as_string("1");
    return val != "0" && val != "false";
}

std::optional<Rgb> ColorOf(pugi::xml_node color)
{
    if (!color)
        return std::nullopt;
    const std::string_view rgb = color.attribute("rgb").as_string();
    if (rgb.size() != 8 && rgb.size() != 6)
        return std::nullopt;
    std::uint32_t value = 0;
    auto [ptr, ec] = std::from_chars(rgb.data(), rgb.data() + rgb.size(), value, 16);
    if (ec != std::errc() || ptr != rgb.data() + rgb.size())
        return std::nullopt;
    return Rgb{value & 0xFFFFFFu};
}

std::string ArgbText(Rgb color)
{
    char text[16];
    std::snprintf(text, sizeof text, "FF%06X", static_cast<unsigned>(color.Value & 0xFFFFFFu));
    return text;
}

BorderStyle BorderStyleOf(std::string_view s)
{
    if (s == "thin")
        return BorderStyle::Thin;
    if (s == "medium")
        return BorderStyle::Medium;
    if (s == "thick")
        return BorderStyle::Thick;
    if (s == "dashed" || s == "mediumDashed")
        return BorderStyle::Dashed;
    if (s == "dotted")
        return BorderStyle::Dotted;
    if (s == "double")
        return BorderStyle::Double;
    if (s == "hair")
        return BorderStyle::Hair;
    if (s.empty() || s == "none")
        return BorderStyle::None;
    return BorderStyle::Thin;
}

const char *BorderStyleText(BorderStyle style)
{
    switch (style) {
    case BorderStyle::None:
        return "none";
    case BorderStyle::Thin:
        return "thin";
    case BorderStyle::Medium:
        return "medium";
    case BorderStyle::Thick:
        return "thick";
    case BorderStyle::Dashed:
        return "dashed";
    case BorderStyle::Dotted:
        return "dotted";
    case BorderStyle::Double:
        return "double";
    case BorderStyle::Hair:
        return "hair";
    }
    return "none";
}

std::string BuiltinNumberFormat(long id)
{
    static const std::map<long, std::string> formats = {{0, "General"},
                                                        {1, "0"},
                                                        {2, "0.00"},
                                                        {3, "#,##0"},
                                                        {4, "#,##0.00"},
                                                        {9, "0%"},
                                                        {10, "0.00%"},
                                                        {11, "0.00E+00"},
                                                        {12, "# ?/?"},
                                                        {13, "# ?"
                                                             "?/?"
                                                             "?"},
                                                        {14, "mm-dd-yy"},
                                                        {15, "d-mmm-yy"},
                                                        {16, "d-mmm"},
                                                        {17, "mmm-yy"},
                                                        {18, "h:mm AM/PM"},
                                                        {19, "h:mm:ss AM/PM"},
                                                        {20, "h:mm"},
                                                        {21, "h:mm:ss"},
                                                        {22, "m/d/yy h:mm"},
                                                        {37, "#,##0 ;(#,##0)"},
                                                        {38, "#,##0 ;[Red](#,##0)"},
                                                        {39, "#,##0.00;(#,##0.00)"},
                                                        {40, "#,##0.00;[Red](#,##0.00)"},
                                                        {45, "mm:ss"},
                                                        {46, "[h]:mm:ss"},
                                                        {47, "mmss.0"},
                                                        {48, "##0.0E+0"},
                                                        {49, "@"}};
    auto it = formats.find(id);
    return it != formats.end() ? it->second : "General";
}

} // namespace

// --------------------------------------------------------------------------------------------

struct XlsxPackage::Impl {
    struct Part {
        std::string Name;
        zip_int64_t Source = -1; // index in the original archive; -1 for a new part
        bool Removed = false;
        std::optional<std::string> Content; // the part as it is to be written, when changed
    };

    struct Row {
        pugi::xml_node Node;
        bool Indexed = false;
        std::map<int, pugi::xml_node> Cells;
    };

    struct SheetTree {
        std::string PartName;
        pugi::xml_document Doc;
        std::string Prefix;
        bool Changed = false;
        pugi::xml_node Root;
        std::map<int, Row> Rows;
        std::vector<CellRange> Arrays;
    };

    struct SheetEntry {
        std::string Name;
        std::string PartName;
    };

    struct XmlTree {
        pugi::xml_document Doc;
        bool Loaded = false;
        bool Changed = false;
    };

    // --- state ---
    std::string Bytes;
    zip_t *Zip = nullptr;
    WorkbookLimits Limits;
    std::string FileName;
    bool Modified = false;
    // A formula was written or a sheet deleted: the workbook recalculates when it is opened,
    // and the calculation chain, which names cells by sheet, goes.
    bool Recalculate = false;
    int Active = 1;
    // The part of the sheet the file marks as active (the one shown when it is opened).
    std::string FileActivePart;

    std::vector<Part> Parts;
    std::map<std::string, std::size_t> PartIndex; // lower-case name -> index in Parts

    MemoryWorkbook Values;
    std::string WorkbookPartName;
    XmlTree Workbook;
    XmlTree WorkbookRels;
    XmlTree ContentTypes;
    XmlTree Styles;
    XmlTree Shared;
    std::vector<SheetEntry> Sheets;
    std::map<std::string, std::unique_ptr<SheetTree>> Trees;

    // The styles as lists, filled when the styles are loaded.
    std::vector<pugi::xml_node> Fonts, Fills, Borders, Xfs;
    std::map<long, std::string> NumFmts;
    std::unordered_map<std::string, int> XfKeys, FontKeys, FillKeys, BorderKeys;

    ~Impl()
    {
        if (Zip != nullptr)
            zip_discard(Zip);
    }

    // --- parts ---
    Part *FindPart(const std::string &name)
    {
        auto it = PartIndex.find(LowerStr(name));
        if (it == PartIndex.end() || Parts[it->second].Removed)
            return nullptr;
        return &Parts[it->second];
    }

    std::string PartBytes(const std::string &name)
    {
        Part *part = FindPart(name);
        if (part == nullptr)
            Fail(vertaal("model", "Onderdeel ontbreekt:") + " " + name);
        if (part->Content)
            return *part->Content;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(Zip, static_cast<zip_uint64_t>(part->Source), 0, &st) != 0)
            Fail(vertaal("model", "Beschadigd zip-archief") + " (" + name + ")");
        if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size > kMaxTreePartBytes)
            Fail(vertaal("model", "Onderdeel te groot om te wijzigen:") + " " + name);
        zip_file_t *file = zip_fopen_index(Zip, static_cast<zip_uint64_t>(part->Source), 0);
        if (file == nullptr)
            Fail(vertaal("model", "Beschadigd zip-archief") + " (" + name + ")");
        std::string data(static_cast<std::size_t>(st.size), '\0');
        const zip_int64_t got = zip_fread(file, data.data(), data.size());
        zip_fclose(file);
        if (got < 0 || static_cast<std::uint64_t>(got) != st.size)
            Fail(vertaal("model", "Beschadigd zip-archief") + " (" + name + ")");
        return data;
    }

    void LoadTree(pugi::xml_document &doc, const std::string &name)
    {
        const std::string data = PartBytes(name);
        const pugi::xml_parse_result result =
            doc.load_buffer(data.data(), data.size(), kParseFlags, pugi::encoding_utf8);
        if (!result)
            Fail(vertaal("model", "Ongeldige XML in") + " " + name + " (" + result.description() +
                 ")");
    }

    void SetPart(const std::string &name, std::string content)
    {
        if (Part *part = FindPart(name)) {
            part->Content = std::move(content);
            return;
        }
        PartIndex[LowerStr(name)] = Parts.size();
        Parts.push_back(Part{name, -1, false, std::move(content)});
    }

    void RemovePart(const std::string &name)
    {
        if (Part *part = FindPart(name))
            part->Removed = true;
    }

    // --- the workbook part and its relationships ---
    pugi::xml_node WorkbookRoot() { return Workbook.Doc.document_element(); }
    pugi::xml_node SheetsNode() { return Child(WorkbookRoot(), "sheets"); }

    std::vector<pugi::xml_node> SheetNodes()
    {
        std::vector<pugi::xml_node> nodes;
        ForChildren(SheetsNode(), "sheet", [&](pugi::xml_node s) { nodes.push_back(s); });
        return nodes;
    }

    pugi::xml_node RelsRoot()
    {
        if (!WorkbookRels.Loaded) {
            const std::string name = RelationshipsPartOf(WorkbookPartName);
            if (FindPart(name) != nullptr)
                LoadTree(WorkbookRels.Doc, name);
            else
                WorkbookRels.Doc.append_child("Relationships")
                    .append_attribute("xmlns")
                    .set_value("http://schemas.openxmlformats.org/package/2006/relationships");
            WorkbookRels.Loaded = true;
        }
        return WorkbookRels.Doc.document_element();
    }

    pugi::xml_node ContentTypesRoot()
    {
        if (!ContentTypes.Loaded) {
            LoadTree(ContentTypes.Doc, "[Content_Types].xml");
            ContentTypes.Loaded = true;
        }
        return ContentTypes.Doc.document_element();
    }

    pugi::xml_node FindRel(std::string_view typeSuffix)
    {
        pugi::xml_node found;
        ForChildren(RelsRoot(), "Relationship", [&](pugi::xml_node r) {
            if (!found && std::string_view(r.attribute("Type").as_string()).ends_with(typeSuffix))
                found = r;
        });
        return found;
    }

    std::string NewRelId()
    {
        std::set<std::string> taken;
        ForChildren(RelsRoot(), "Relationship",
                    [&](pugi::xml_node r) { taken.insert(r.attribute("Id").as_string()); });
        for (int n = 1;; ++n) {
            std::string id = "rId" + std::to_string(n);
            if (!taken.count(id))
                return id;
        }
    }

    void AddRel(const std::string &id, std::string_view type, const std::string &target)
    {
        pugi::xml_node r = RelsRoot().append_child((PrefixOf(RelsRoot()) + "Relationship").c_str());
        r.append_attribute("Id").set_value(id.c_str());
        r.append_attribute("Type").set_value(std::string(type).c_str());
        r.append_attribute("Target").set_value(target.c_str());
        WorkbookRels.Changed = true;
    }

    void RemoveRel(pugi::xml_node rel)
    {
        RelsRoot().remove_child(rel);
        WorkbookRels.Changed = true;
    }

    void SetOverride(const std::string &partName, std::string_view contentType)
    {
        const std::string path = "/" + partName;
        pugi::xml_node root = ContentTypesRoot();
        pugi::xml_node found;
        ForChildren(root, "Override", [&](pugi::xml_node o) {
            if (LowerStr(o.attribute("PartName").as_string()) == LowerStr(path))
                found = o;
        });
        if (!found) {
            found = root.append_child((PrefixOf(root) + "Override").c_str());
            found.append_attribute("PartName").set_value(path.c_str());
            found.append_attribute("ContentType");
        }
        found.attribute("ContentType").set_value(std::string(contentType).c_str());
        ContentTypes.Changed = true;
    }

    void RemoveOverride(const std::string &partName)
    {
        const std::string path = LowerStr("/" + partName);
        pugi::xml_node root = ContentTypesRoot();
        ForChildren(root, "Override", [&](pugi::xml_node o) {
            if (LowerStr(o.attribute("PartName").as_string()) == path) {
                root.remove_child(o);
                ContentTypes.Changed = true;
            }
        });
    }

    // --- sheets ---
    std::vector<std::string> NamesExcept(int sheet) const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < Sheets.size(); ++i)
            if (static_cast<int>(i) + 1 != sheet)
                names.push_back(Sheets[i].Name);
        return names;
    }

    void CheckSheet(int sheet) const
    {
        if (sheet < 1 || sheet > static_cast<int>(Sheets.size()))
            Fail(vertaal("model", "Blad bestaat niet:") + " " + std::to_string(sheet));
    }

    SheetTree &Tree(int sheet)
    {
        CheckSheet(sheet);
        const std::string &part = Sheets[static_cast<std::size_t>(sheet - 1)].PartName;
        auto it = Trees.find(part);
        if (it != Trees.end())
            return *it->second;
        auto tree = std::make_unique<SheetTree>();
        tree->PartName = part;
        LoadTree(tree->Doc, part);
        tree->Root = tree->Doc.document_element();
        if (!tree->Root || LocalOf(tree->Root.name()) != "worksheet")
            Fail(vertaal("model", "Geen werkblad:") + " " + part);
        tree->Prefix = PrefixOf(tree->Root);
        IndexRows(*tree);
        return *Trees.emplace(part, std::move(tree)).first->second;
    }

    static pugi::xml_node SheetData(SheetTree &t, bool create)
    {
        if (pugi::xml_node data = Child(t.Root, "sheetData"))
            return data;
        return create ? ChildInOrder(t.Root, "sheetData", kWorksheetOrder, t.Prefix)
                      : pugi::xml_node();
    }

    // Gives every row and cell its number (rows and cells may leave it out), and finds the
    // ranges of array formulas.
    static void IndexRows(SheetTree &t)
    {
        pugi::xml_node data = SheetData(t, false);
        int lastRow = 0;
        ForChildren(data, "row", [&](pugi::xml_node row) {
            int r = lastRow + 1;
            if (pugi::xml_attribute ra = row.attribute("r"))
                r = static_cast<int>(ToLong(ra.value(), r));
            if (r < 1 || r > kMaxWorkbookRows)
                Fail(vertaal("model", "Ongeldig rijnummer in") + " " + t.PartName);
            if (!row.attribute("r"))
                row.append_attribute("r").set_value(r);
            lastRow = r;
            t.Rows[r].Node = row;
            int lastCol = 0;
            ForChildren(row, "c", [&](pugi::xml_node c) {
                int cr = r;
                int cc = lastCol + 1;
                if (pugi::xml_attribute ref = c.attribute("r")) {
                    if (!ParseCellReference(ref.value(), cr, cc))
                        Fail(vertaal("model", "Ongeldige celverwijzing") + " " + ref.value() + " " +
                             vertaal("model", "in") + " " + t.PartName);
                } else {
                    c.append_attribute("r").set_value(CellReference(r, cc).c_str());
                }
                lastCol = cc;
                if (pugi::xml_node f = Child(c, "f");
                    f && std::string_view(f.attribute("t").as_string()) == "array") {
                    CellRange range;
                    if (ParseRangeRef(f.attribute("ref").as_string(), range))
                        t.Arrays.push_back(range);
                }
            });
        });
    }

    static Row *FindRow(SheetTree &t, int row)
    {
        auto it = t.Rows.find(row);
        return it != t.Rows.end() ? &it->second : nullptr;
    }

    static void IndexCells(Row &row)
    {
        if (row.Indexed)
            return;
        ForChildren(row.Node, "c", [&](pugi::xml_node c) {
            int r = 0;
            int col = 0;
            if (ParseCellReference(c.attribute("r").as_string(), r, col))
                row.Cells[col] = c;
        });
        row.Indexed = true;
    }

    Row &RowFor(SheetTree &t, int row)
    {
        if (Row *found = FindRow(t, row))
            return *found;
        pugi::xml_node data = SheetData(t, true);
        auto after = t.Rows.upper_bound(row);
        pugi::xml_node node =
            after != t.Rows.end()
                ? data.insert_child_before((t.Prefix + "row").c_str(), after->second.Node)
                : data.append_child((t.Prefix + "row").c_str());
        node.append_attribute("r").set_value(row);
        Row &entry = t.Rows[row];
        entry.Node = node;
        entry.Indexed = true;
        return entry;
    }

    pugi::xml_node CellNode(SheetTree &t, int row, int col, bool create)
    {
        Row *r = create ? &RowFor(t, row) : FindRow(t, row);
        if (r == nullptr)
            return {};
        IndexCells(*r);
        if (auto it = r->Cells.find(col); it != r->Cells.end())
            return it->second;
        if (!create)
            return {};
        auto after = r->Cells.upper_bound(col);
        pugi::xml_node node =
            after != r->Cells.end()
                ? r->Node.insert_child_before((t.Prefix + "c").c_str(), after->second)
                : r->Node.append_child((t.Prefix + "c").c_str());
        node.append_attribute("r").set_value(CellReference(row, col).c_str());
        // A new cell shows the format it showed before: that of its row or column.
        if (const long xf = InheritedXf(t, row, col); xf != 0)
            node.append_attribute("s").set_value(xf);
        r->Node.remove_attribute("spans"); // a hint that may no longer hold
        r->Cells[col] = node;
        return node;
    }

    // Drops a cell that holds nothing but its reference, and a row that holds nothing.
    void Tidy(SheetTree &t, int row, int col, pugi::xml_node c)
    {
        Row *r = FindRow(t, row);
        if (!c || r == nullptr)
            return;
        const bool bare =
            !c.first_child() && c.first_attribute() && !c.first_attribute().next_attribute();
        // A cell without a style of its own shows the default format; without the cell it would
        // show that of its row or column.
        if (!bare || InheritedXf(t, row, col) != 0)
            return;
        r->Node.remove_child(c);
        r->Cells.erase(col);
        bool rowBare = !r->Node.first_child();
        for (pugi::xml_attribute a = r->Node.first_attribute(); a; a = a.next_attribute())
            if (std::string_view(a.name()) != "r" && std::string_view(a.name()) != "spans")
                rowBare = false;
        if (rowBare) {
            SheetData(t, false).remove_child(r->Node);
            t.Rows.erase(row);
        }
    }

    long InheritedXf(SheetTree &t, int row, int col)
    {
        // The style of a row counts only when the row says it has a format of its own.
        if (Row *r = FindRow(t, row)) {
            const std::string_view custom = r->Node.attribute("customFormat").as_string("0");
            if (pugi::xml_attribute s = r->Node.attribute("s");
                s && (custom == "1" || custom == "true"))
                return ToLong(s.value(), 0);
        }
        long style = 0;
        ForChildren(Child(t.Root, "cols"), "col", [&](pugi::xml_node c) {
            if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int())
                style = c.attribute("style").as_int(0);
        });
        return style;
    }

    long XfOf(SheetTree &t, int row, int col)
    {
        if (pugi::xml_node c = CellNode(t, row, col, false)) {
            if (pugi::xml_attribute s = c.attribute("s"))
                return ToLong(s.value(), 0);
            return 0;
        }
        return InheritedXf(t, row, col);
    }

    void Changed(SheetTree &t)
    {
        t.Changed = true;
        Modified = true;
    }

    // Before the content of a cell changes: an array formula may only change as a whole; the
    // anchor of a shared formula hands its formula to another cell of its group.
    void BeforeContentChange(SheetTree &t, int row, int col, pugi::xml_node c)
    {
        for (const CellRange &array : t.Arrays)
            if (Contains(array, row, col))
                Fail(vertaal("model", "Een cel in een matrixformule kan niet worden gewijzigd"));
        pugi::xml_node f = Child(c, "f");
        if (!f || std::string_view(f.attribute("t").as_string()) != "shared" || !f.attribute("ref"))
            return;
        const std::string si = f.attribute("si").as_string();
        const std::string formula = f.text().as_string();
        // The other cells of the group, in row and column order.
        std::vector<std::tuple<int, int, pugi::xml_node>> members;
        for (auto &[r, entry] : t.Rows) {
            IndexCells(entry);
            for (auto &[cc, node] : entry.Cells) {
                if (node == c)
                    continue;
                pugi::xml_node mf = Child(node, "f");
                if (mf && std::string_view(mf.attribute("t").as_string()) == "shared" &&
                    si == mf.attribute("si").as_string())
                    members.emplace_back(r, cc, node);
            }
        }
        if (members.empty())
            return;
        const auto &[newRow, newCol, anchor] = members.front();
        CellRange box{newRow, newCol, newRow, newCol};
        for (const auto &[r, cc, node] : members) {
            box.Row1 = std::min(box.Row1, r);
            box.Row2 = std::max(box.Row2, r);
            box.Col1 = std::min(box.Col1, cc);
            box.Col2 = std::max(box.Col2, cc);
        }
        pugi::xml_node af = Child(anchor, "f");
        af.text().set(ShiftFormula(formula, newRow - row, newCol - col).c_str());
        SetAttr(af, "ref", RangeRef(box));
    }

    // Removes the value, formula and inline text of a cell, and what belongs to them.
    static void RemoveContent(pugi::xml_node c)
    {
        for (std::string_view local : {"f", "v", "is"})
            while (pugi::xml_node n = Child(c, local))
                c.remove_child(n);
        c.remove_attribute("t");
        c.remove_attribute("cm");
        c.remove_attribute("vm");
    }

    pugi::xml_node AddChild(SheetTree &t, pugi::xml_node parent, std::string_view local)
    {
        return ChildInOrder(parent, local, kCellOrder, t.Prefix);
    }

    void WriteInline(SheetTree &t, pugi::xml_node c, const std::vector<TextRun> &runs)
    {
        SetAttr(c, "t", "inlineStr");
        pugi::xml_node is = AddChild(t, c, "is");
        auto addText = [&t](pugi::xml_node parent, const std::string &text) {
            pugi::xml_node tn = parent.append_child((t.Prefix + "t").c_str());
            const std::string stored = EscapeStoredText(CellTextForFile(text), true);
            if (!stored.empty() && (stored.front() == ' ' || stored.back() == ' ' ||
                                    stored.find('\n') != std::string::npos))
                tn.append_attribute("xml:space").set_value("preserve");
            tn.text().set(stored.c_str());
        };
        if (runs.size() == 1 && !runs[0].Bold && !runs[0].Italic && !runs[0].Underline) {
            addText(is, runs[0].Text);
            return;
        }
        for (const TextRun &run : runs) {
            pugi::xml_node r = is.append_child((t.Prefix + "r").c_str());
            if (run.Bold || run.Italic || run.Underline) {
                pugi::xml_node rpr = r.append_child((t.Prefix + "rPr").c_str());
                if (run.Bold)
                    rpr.append_child((t.Prefix + "b").c_str());
                if (run.Italic)
                    rpr.append_child((t.Prefix + "i").c_str());
                if (run.Underline)
                    rpr.append_child((t.Prefix + "u").c_str());
            }
            addText(r, run.Text);
        }
    }

    // --- styles ---
    pugi::xml_node StylesRoot()
    {
        if (Styles.Loaded)
            return Styles.Doc.document_element();
        pugi::xml_node rel = FindRel("/styles");
        std::string part;
        if (rel)
            part = ResolvePartTarget(PartFolder(WorkbookPartName),
                                     rel.attribute("Target").as_string());
        if (!part.empty() && FindPart(part) != nullptr) {
            LoadTree(Styles.Doc, part);
        } else {
            // A workbook without styles gets the least a workbook needs.
            part = PartFolder(WorkbookPartName) + "styles.xml";
            const std::string minimal =
                std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<styleSheet xmlns=\"") +
                std::string(kMainNs) +
                "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/>"
                "<family val=\"2\"/></font></fonts><fills count=\"2\"><fill><patternFill "
                "patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/>"
                "</fill></fills><borders count=\"1\"><border><left/><right/><top/><bottom/>"
                "<diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" "
                "fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs "
                "count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                "xfId=\"0\"/></cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" "
                "xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
            Styles.Doc.load_buffer(minimal.data(), minimal.size(), kParseFlags);
            SetPart(part, minimal);
            AddRel(NewRelId(), kStylesType, part.substr(PartFolder(WorkbookPartName).size()));
            SetOverride(part, kStylesContentType);
            Styles.Changed = true;
        }
        StylesPart = part;
        Styles.Loaded = true;
        pugi::xml_node root = Styles.Doc.document_element();
        StylesPrefix = PrefixOf(root);
        ForChildren(Child(root, "fonts"), "font", [&](pugi::xml_node n) { Fonts.push_back(n); });
        ForChildren(Child(root, "fills"), "fill", [&](pugi::xml_node n) { Fills.push_back(n); });
        ForChildren(Child(root, "borders"), "border",
                    [&](pugi::xml_node n) { Borders.push_back(n); });
        ForChildren(Child(root, "cellXfs"), "xf", [&](pugi::xml_node n) { Xfs.push_back(n); });
        ForChildren(Child(root, "numFmts"), "numFmt", [&](pugi::xml_node n) {
            NumFmts[n.attribute("numFmtId").as_int()] = n.attribute("formatCode").as_string();
        });
        return root;
    }

    std::string StylesPart;
    std::string StylesPrefix;

    CellFormat FormatOfXf(long index)
    {
        StylesRoot();
        CellFormat format;
        if (index < 0 || index >= static_cast<long>(Xfs.size()))
            return format;
        pugi::xml_node xf = Xfs[static_cast<std::size_t>(index)];
        const long fontId = xf.attribute("fontId").as_int(0);
        if (fontId >= 0 && fontId < static_cast<long>(Fonts.size())) {
            pugi::xml_node font = Fonts[static_cast<std::size_t>(fontId)];
            if (pugi::xml_node name = Child(font, "name"))
                format.FontName = name.attribute("val").as_string();
            if (pugi::xml_node sz = Child(font, "sz"))
                format.FontSize = ToDouble(sz.attribute("val").as_string(), 11.0);
            format.Bold = FlagOn(font, "b");
            format.Italic = FlagOn(font, "i");
            format.Strike = FlagOn(font, "strike");
            format.Outline = FlagOn(font, "outline");
            if (pugi::xml_node u = Child(font, "u"))
                format.Underline =
                    std::string_view(u.attribute("val").as_string("single")) != "none";
            format.FontColor = ColorOf(Child(font, "color"));
        }
        const long fillId = xf.attribute("fillId").as_int(0);
        if (fillId >= 0 && fillId < static_cast<long>(Fills.size())) {
            pugi::xml_node pattern = Child(Fills[static_cast<std::size_t>(fillId)], "patternFill");
            const std::string_view type = pattern.attribute("patternType").as_string("none");
            format.Fill = type == "solid"  ? FillPattern::Solid
                          : type == "none" ? FillPattern::None
                                           : FillPattern::Other;
            if (pattern)
                format.FillColor = ColorOf(Child(pattern, "fgColor"));
        }
        const long borderId = xf.attribute("borderId").as_int(0);
        if (borderId >= 0 && borderId < static_cast<long>(Borders.size())) {
            pugi::xml_node border = Borders[static_cast<std::size_t>(borderId)];
            auto side = [&border](std::string_view a, std::string_view b) {
                pugi::xml_node s = Child(border, a);
                if (!s)
                    s = Child(border, b);
                BorderLine line;
                line.Style = BorderStyleOf(s.attribute("style").as_string());
                line.Color = ColorOf(Child(s, "color"));
                return line;
            };
            format.Left = side("left", "start");
            format.Right = side("right", "end");
            format.Top = side("top", "top");
            format.Bottom = side("bottom", "bottom");
        }
        if (pugi::xml_node al = Child(xf, "alignment")) {
            const std::string_view h = al.attribute("horizontal").as_string();
            format.Horizontal = h == "left"      ? HAlign::Left
                                : h == "center"  ? HAlign::Center
                                : h == "right"   ? HAlign::Right
                                : h == "fill"    ? HAlign::Fill
                                : h == "justify" ? HAlign::Justify
                                                 : HAlign::General;
            const std::string_view v = al.attribute("vertical").as_string();
            format.Vertical = v == "top"       ? VAlign::Top
                              : v == "center"  ? VAlign::Center
                              : v == "justify" ? VAlign::Justify
                                               : VAlign::Bottom;
            const std::string_view wrap = al.attribute("wrapText").as_string("0");
            format.Wrap = wrap == "1" || wrap == "true";
        }
        const long numFmt = xf.attribute("numFmtId").as_int(0);
        auto custom = NumFmts.find(numFmt);
        format.NumberFormat =
            custom != NumFmts.end() ? custom->second : BuiltinNumberFormat(numFmt);
        return format;
    }

    // The index of an element equal to the candidate in the list, appended when there is none.
    int FindOrAppend(std::vector<pugi::xml_node> &list, std::unordered_map<std::string, int> &keys,
                     std::string_view listName, pugi::xml_node candidate)
    {
        if (keys.empty())
            for (std::size_t i = 0; i < list.size(); ++i)
                keys.emplace(Serialize(list[i]), static_cast<int>(i));
        const std::string key = Serialize(candidate);
        if (auto it = keys.find(key); it != keys.end())
            return it->second;
        pugi::xml_node parent = ChildInOrder(StylesRoot(), listName, kStylesOrder, StylesPrefix);
        pugi::xml_node added = parent.append_copy(candidate);
        list.push_back(added);
        const int index = static_cast<int>(list.size()) - 1;
        keys.emplace(key, index);
        SetAttr(parent, "count", std::to_string(list.size()));
        Styles.Changed = true;
        return index;
    }

    long NumFmtId(const std::string &code)
    {
        for (long id = 0; id <= 49; ++id)
            if (BuiltinNumberFormat(id) == code && (id == 0 || code != "General"))
                return id;
        for (const auto &[id, existing] : NumFmts)
            if (existing == code)
                return id;
        long id = 164;
        while (NumFmts.count(id))
            ++id;
        NumFmts[id] = code;
        pugi::xml_node list = ChildInOrder(StylesRoot(), "numFmts", kStylesOrder, StylesPrefix);
        pugi::xml_node n = list.append_child((StylesPrefix + "numFmt").c_str());
        n.append_attribute("numFmtId").set_value(id);
        n.append_attribute("formatCode").set_value(code.c_str());
        std::size_t count = 0;
        ForChildren(list, "numFmt", [&count](pugi::xml_node) { ++count; });
        SetAttr(list, "count", std::to_string(count));
        Styles.Changed = true;
        return id;
    }

    static void SetFlag(pugi::xml_node font, std::string_view local, bool on,
                        const std::string &prefix)
    {
        while (pugi::xml_node n = Child(font, local))
            font.remove_child(n);
        if (on)
            ChildInOrder(font, local, kFontOrder, prefix);
    }

    // The index of the format: the old one with the change applied, appended when no equal
    // one is there.
    long DerivedXf(long old, const FormatChange &change)
    {
        StylesRoot();
        pugi::xml_document scratch;
        pugi::xml_node xf;
        if (old >= 0 && old < static_cast<long>(Xfs.size())) {
            xf = scratch.append_copy(Xfs[static_cast<std::size_t>(old)]);
        } else {
            xf = scratch.append_child((StylesPrefix + "xf").c_str());
            for (const char *a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
                xf.append_attribute(a).set_value(0);
        }
        if (change.Bold || change.Italic || change.Outline || change.FontColor) {
            const long fontId = xf.attribute("fontId").as_int(0);
            pugi::xml_document fontDoc;
            pugi::xml_node font = fontId >= 0 && fontId < static_cast<long>(Fonts.size())
                                      ? fontDoc.append_copy(Fonts[static_cast<std::size_t>(fontId)])
                                      : fontDoc.append_child((StylesPrefix + "font").c_str());
            if (change.Bold)
                SetFlag(font, "b", *change.Bold, StylesPrefix);
            if (change.Italic)
                SetFlag(font, "i", *change.Italic, StylesPrefix);
            if (change.Outline)
                SetFlag(font, "outline", *change.Outline, StylesPrefix);
            if (change.FontColor) {
                while (pugi::xml_node n = Child(font, "color"))
                    font.remove_child(n);
                pugi::xml_node color = ChildInOrder(font, "color", kFontOrder, StylesPrefix);
                color.append_attribute("rgb").set_value(ArgbText(*change.FontColor).c_str());
            }
            SetAttr(xf, "fontId", std::to_string(FindOrAppend(Fonts, FontKeys, "fonts", font)));
            SetAttr(xf, "applyFont", "1");
        }
        if (change.SolidFill) {
            pugi::xml_document fillDoc;
            pugi::xml_node fill = fillDoc.append_child((StylesPrefix + "fill").c_str());
            pugi::xml_node pattern = fill.append_child((StylesPrefix + "patternFill").c_str());
            pattern.append_attribute("patternType").set_value("solid");
            pattern.append_child((StylesPrefix + "fgColor").c_str())
                .append_attribute("rgb")
                .set_value(ArgbText(*change.SolidFill).c_str());
            pattern.append_child((StylesPrefix + "bgColor").c_str())
                .append_attribute("indexed")
                .set_value(64);
            SetAttr(xf, "fillId", std::to_string(FindOrAppend(Fills, FillKeys, "fills", fill)));
            SetAttr(xf, "applyFill", "1");
        }
        if (change.Left || change.Right || change.Top || change.Bottom) {
            const long borderId = xf.attribute("borderId").as_int(0);
            pugi::xml_document borderDoc;
            pugi::xml_node border =
                borderId >= 0 && borderId < static_cast<long>(Borders.size())
                    ? borderDoc.append_copy(Borders[static_cast<std::size_t>(borderId)])
                    : borderDoc.append_child((StylesPrefix + "border").c_str());
            auto side = [&](std::string_view local, const std::optional<BorderLine> &line) {
                if (!line)
                    return;
                pugi::xml_node s = ChildInOrder(border, local, kBorderOrder, StylesPrefix);
                while (pugi::xml_node c = s.first_child())
                    s.remove_child(c);
                if (line->Style == BorderStyle::None) {
                    s.remove_attribute("style");
                    return;
                }
                SetAttr(s, "style", BorderStyleText(line->Style));
                pugi::xml_node color = s.append_child((StylesPrefix + "color").c_str());
                if (line->Color)
                    color.append_attribute("rgb").set_value(ArgbText(*line->Color).c_str());
                else
                    color.append_attribute("auto").set_value(1);
            };
            side("left", change.Left);
            side("right", change.Right);
            side("top", change.Top);
            side("bottom", change.Bottom);
            SetAttr(xf, "borderId",
                    std::to_string(FindOrAppend(Borders, BorderKeys, "borders", border)));
            SetAttr(xf, "applyBorder", "1");
        }
        if (change.Horizontal || change.Vertical || change.Wrap) {
            pugi::xml_node al = ChildInOrder(xf, "alignment", kXfOrder, StylesPrefix);
            if (change.Horizontal) {
                static const std::array<const char *, 6> names = {"general", "left", "center",
                                                                  "right",   "fill", "justify"};
                if (*change.Horizontal == HAlign::General)
                    al.remove_attribute("horizontal");
                else
                    SetAttr(al, "horizontal", names[static_cast<std::size_t>(*change.Horizontal)]);
            }
            if (change.Vertical) {
                static const std::array<const char *, 4> names = {"bottom", "top", "center",
                                                                  "justify"};
                if (*change.Vertical == VAlign::Bottom)
                    al.remove_attribute("vertical");
                else
                    SetAttr(al, "vertical", names[static_cast<std::size_t>(*change.Vertical)]);
            }
            if (change.Wrap) {
                if (*change.Wrap)
                    SetAttr(al, "wrapText", "1");
                else
                    al.remove_attribute("wrapText");
            }
            if (!al.first_attribute())
                xf.remove_child(al);
            SetAttr(xf, "applyAlignment", "1");
        }
        if (change.NumberFormat) {
            SetAttr(xf, "numFmtId", std::to_string(NumFmtId(*change.NumberFormat)));
            SetAttr(xf, "applyNumberFormat", "1");
        }
        if (old >= 0 && old < static_cast<long>(Xfs.size()) &&
            Serialize(xf) == Serialize(Xfs[static_cast<std::size_t>(old)]))
            return old;
        return FindOrAppend(Xfs, XfKeys, "cellXfs", xf);
    }

    // --- saving ---
    static bool IsHidden(pugi::xml_node sheetNode)
    {
        const std::string_view state = sheetNode.attribute("state").as_string("visible");
        return state == "hidden" || state == "veryHidden";
    }

    // The file opens on the active sheet: the workbook view names it, and it alone of the
    // sheets that were marked selected is selected (two selected sheets would open grouped, and
    // typing would change both). Sheets other than the one that was and the one that is active
    // are not touched. A hidden sheet is not made the one shown, and when either sheet cannot
    // be read for its views (too large) the file keeps the sheet it had.
    void RecordActiveSheet()
    {
        const std::vector<pugi::xml_node> nodes = SheetNodes();
        if (Active < 1 || Active > static_cast<int>(Sheets.size()) || nodes.size() != Sheets.size())
            return;
        const std::string &activePart = Sheets[static_cast<std::size_t>(Active - 1)].PartName;
        pugi::xml_node root = WorkbookRoot();
        pugi::xml_node view = Child(Child(root, "bookViews"), "workbookView");
        if (activePart == FileActivePart && view.attribute("activeTab").as_int(0) == Active - 1)
            return;
        if (IsHidden(nodes[static_cast<std::size_t>(Active - 1)]))
            return;
        SheetTree *now = nullptr;
        SheetTree *before = nullptr;
        try {
            now = &Tree(Active);
            for (std::size_t i = 0; i < Sheets.size(); ++i)
                if (Sheets[i].PartName == FileActivePart && FileActivePart != activePart)
                    before = &Tree(static_cast<int>(i) + 1);
        } catch (const WorkbookError &) {
            return;
        }
        const std::string prefix = PrefixOf(root);
        if (!view) {
            pugi::xml_node views = ChildInOrder(root, "bookViews", kWorkbookOrder, prefix);
            view = views.append_child((prefix + "workbookView").c_str());
        }
        SetAttr(view, "activeTab", std::to_string(Active - 1));
        if (pugi::xml_attribute first = view.attribute("firstSheet");
            first && first.as_int() > Active - 1)
            first.set_value(Active - 1);
        Workbook.Changed = true;
        if (before != nullptr) {
            ForChildren(Child(before->Root, "sheetViews"), "sheetView", [&](pugi::xml_node v) {
                if (v.attribute("tabSelected")) {
                    v.remove_attribute("tabSelected");
                    before->Changed = true;
                }
            });
        }
        pugi::xml_node views = ChildInOrder(now->Root, "sheetViews", kWorksheetOrder, now->Prefix);
        pugi::xml_node sheetView = Child(views, "sheetView");
        if (!sheetView) {
            sheetView = views.append_child((now->Prefix + "sheetView").c_str());
            sheetView.append_attribute("workbookViewId").set_value(0);
        }
        const std::string_view selected = sheetView.attribute("tabSelected").as_string("0");
        if (selected != "1" && selected != "true") {
            SetAttr(sheetView, "tabSelected", "1");
            now->Changed = true;
        }
        FileActivePart = activePart;
    }

    void PrepareForSave()
    {
        RecordActiveSheet();
        for (auto &[part, tree] : Trees) {
            if (!tree->Changed)
                continue;
            UpdateDimension(*tree);
            SetPart(part, SerializeDocument(tree->Doc));
        }
        if (Recalculate) {
            pugi::xml_node calc =
                ChildInOrder(WorkbookRoot(), "calcPr", kWorkbookOrder, PrefixOf(WorkbookRoot()));
            SetAttr(calc, "fullCalcOnLoad", "1");
            Workbook.Changed = true;
            if (pugi::xml_node rel = FindRel("/calcChain")) {
                const std::string part = ResolvePartTarget(PartFolder(WorkbookPartName),
                                                           rel.attribute("Target").as_string());
                RemovePart(part);
                RemoveOverride(part);
                RemoveRel(rel);
            }
        }
        if (Styles.Changed)
            SetPart(StylesPart, SerializeDocument(Styles.Doc));
        if (Workbook.Changed)
            SetPart(WorkbookPartName, SerializeDocument(Workbook.Doc));
        if (WorkbookRels.Changed)
            SetPart(RelationshipsPartOf(WorkbookPartName), SerializeDocument(WorkbookRels.Doc));
        if (ContentTypes.Changed)
            SetPart("[Content_Types].xml", SerializeDocument(ContentTypes.Doc));
    }

    static void UpdateDimension(SheetTree &t)
    {
        CellRange box{0, 0, 0, 0};
        bool any = false;
        for (auto &[r, row] : t.Rows) {
            IndexCells(row);
            if (row.Cells.empty())
                continue;
            const int first = row.Cells.begin()->first;
            const int last = row.Cells.rbegin()->first;
            if (!any) {
                box = CellRange{r, first, r, last};
                any = true;
            }
            box.Row1 = std::min(box.Row1, r);
            box.Row2 = std::max(box.Row2, r);
            box.Col1 = std::min(box.Col1, first);
            box.Col2 = std::max(box.Col2, last);
        }
        pugi::xml_node dim = ChildInOrder(t.Root, "dimension", kWorksheetOrder, t.Prefix);
        SetAttr(dim, "ref", any ? RangeRef(box) : std::string("A1"));
    }

    std::string Pack()
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (buffer == nullptr)
            Fail(vertaal("model", "Fout bij het schrijven van de werkmap"));
        zip_t *out = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
        if (out == nullptr) {
            zip_source_free(buffer);
            Fail(vertaal("model", "Fout bij het schrijven van de werkmap"));
        }
        zip_source_keep(buffer);
        bool ok = true;
        for (const Part &part : Parts) {
            if (part.Removed || !ok)
                continue;
            zip_source_t *src = nullptr;
            if (part.Content) {
                src = zip_source_buffer(out, part.Content->data(), part.Content->size(), 0);
            } else {
                // Copied as it is stored, without unpacking.
                src = zip_source_zip(out, Zip, static_cast<zip_uint64_t>(part.Source),
                                     ZIP_FL_COMPRESSED, 0, -1);
            }
            const zip_int64_t index =
                src != nullptr ? zip_file_add(out, part.Name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                if (src != nullptr)
                    zip_source_free(src);
                ok = false;
            } else if (part.Content) {
                zip_set_file_compression(out, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
            }
        }
        if (!ok || zip_close(out) != 0) {
            if (ok)
                zip_discard(out);
            zip_source_free(buffer);
            Fail(vertaal("model", "Fout bij het schrijven van de werkmap"));
        }
        std::string content;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
            content.resize(static_cast<std::size_t>(st.size));
            const zip_int64_t got = zip_source_read(buffer, content.data(), content.size());
            zip_source_close(buffer);
            if (got < 0 || static_cast<std::uint64_t>(got) != st.size)
                content.clear();
        }
        zip_source_free(buffer);
        if (content.empty())
            Fail(vertaal("model", "Fout bij het schrijven van de werkmap"));
        return content;
    }

    bool HasMacros() { return static_cast<bool>(FindRel("/vbaProject")); }

    void DropMacros()
    {
        pugi::xml_node rel = FindRel("/vbaProject");
        if (!rel)
            return;
        const std::string part =
            ResolvePartTarget(PartFolder(WorkbookPartName), rel.attribute("Target").as_string());
        // What the macros bring along (their signatures) goes with them.
        const std::string partRels = RelationshipsPartOf(part);
        if (FindPart(partRels) != nullptr) {
            pugi::xml_document doc;
            LoadTree(doc, partRels);
            ForChildren(doc.document_element(), "Relationship", [&](pugi::xml_node r) {
                const std::string target =
                    ResolvePartTarget(PartFolder(part), r.attribute("Target").as_string());
                RemovePart(target);
                RemoveOverride(target);
            });
            RemovePart(partRels);
        }
        RemovePart(part);
        RemoveOverride(part);
        RemoveRel(rel);
        // The macro project's content type given for every .bin part goes too.
        pugi::xml_node types = ContentTypesRoot();
        ForChildren(types, "Default", [&](pugi::xml_node d) {
            if (std::string_view(d.attribute("ContentType").as_string()) ==
                "application/vnd.ms-office.vbaProject") {
                types.remove_child(d);
                ContentTypes.Changed = true;
            }
        });
        SetOverride(WorkbookPartName, kMainContentType);
        Modified = true;
    }
};

// --------------------------------------------------------------------------------------------

XlsxPackage::XlsxPackage() : m(std::make_unique<Impl>()) {}

XlsxPackage::~XlsxPackage() = default;

std::unique_ptr<XlsxPackage> XlsxPackage::Open(const std::string &path,
                                               const WorkbookLimits &limits)
{
    std::unique_ptr<XlsxPackage> package(new XlsxPackage());
    Impl &m = *package->m;
    m.Limits = limits;
    m.FileName = path;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            Fail(vertaal("model", "Bestand kan niet worden geopend"));
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size < 0 || static_cast<std::uint64_t>(size) > limits.MaxFileBytes)
            Fail(vertaal("model", "Het bestand is te groot") + " (" + vertaal("model", "meer dan") +
                 " " + std::to_string(limits.MaxFileBytes >> 20) + " MiB)");
        in.seekg(0);
        m.Bytes.resize(static_cast<std::size_t>(size));
        if (!in.read(m.Bytes.data(), size))
            Fail(vertaal("model", "Bestand kan niet worden geopend"));
    }
    // The values, within the budgets; this also checks the archive and its parts.
    std::unique_ptr<MemoryWorkbook> values = ReadXlsxCells(m.Bytes, limits);
    m.Values = std::move(*values);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(m.Bytes.data(), m.Bytes.size(), 0, &error);
    m.Zip = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (m.Zip == nullptr) {
        if (source != nullptr)
            zip_source_free(source);
        Fail(vertaal("model", "Beschadigd zip-archief"));
    }
    const zip_int64_t count = zip_get_num_entries(m.Zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(m.Zip, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr)
            continue;
        m.PartIndex.emplace(LowerStr(name), m.Parts.size());
        m.Parts.push_back(Impl::Part{name, i, false, std::nullopt});
    }

    m.WorkbookPartName = "xl/workbook.xml";
    if (m.FindPart("_rels/.rels") != nullptr) {
        pugi::xml_document rels;
        m.LoadTree(rels, "_rels/.rels");
        ForChildren(rels.document_element(), "Relationship", [&](pugi::xml_node r) {
            if (std::string_view(r.attribute("Type").as_string()).ends_with("/officeDocument")) {
                const std::string target = ResolvePartTarget("", r.attribute("Target").as_string());
                if (m.FindPart(target) != nullptr)
                    m.WorkbookPartName = target;
            }
        });
    }
    m.LoadTree(m.Workbook.Doc, m.WorkbookPartName);
    m.Workbook.Loaded = true;
    const std::string folder = PartFolder(m.WorkbookPartName);
    for (pugi::xml_node s : m.SheetNodes()) {
        const std::string id = Attr(s, "id", true).as_string();
        std::string target;
        ForChildren(m.RelsRoot(), "Relationship", [&](pugi::xml_node r) {
            if (id == r.attribute("Id").as_string())
                target = ResolvePartTarget(folder, r.attribute("Target").as_string());
        });
        m.Sheets.push_back(Impl::SheetEntry{s.attribute("name").as_string(), target});
    }
    if (static_cast<int>(m.Sheets.size()) != m.Values.SheetCount())
        Fail(vertaal("model", "Beschadigde werkmap"));
    // The sheet that was active when the file was saved.
    const int tab = Child(Child(m.WorkbookRoot(), "bookViews"), "workbookView")
                        .attribute("activeTab")
                        .as_int(0);
    m.Active = tab >= 0 && tab < static_cast<int>(m.Sheets.size()) ? tab + 1 : 1;
    if (tab >= 0 && tab < static_cast<int>(m.Sheets.size()))
        m.FileActivePart = m.Sheets[static_cast<std::size_t>(tab)].PartName;
    return package;
}

const std::string &XlsxPackage::FileName() const
{
    return m->FileName;
}

bool XlsxPackage::Modified() const
{
    return m->Modified;
}

void XlsxPackage::Save()
{
    if (m->Modified)
        SaveAs(m->FileName);
}

int XlsxPackage::SheetCount() const
{
    return static_cast<int>(m->Sheets.size());
}

std::string XlsxPackage::SheetName(int sheet) const
{
    return sheet >= 1 && sheet <= SheetCount() ? m->Sheets[static_cast<std::size_t>(sheet - 1)].Name
                                               : std::string();
}

int XlsxPackage::RowCount(int sheet) const
{
    return m->Values.RowCount(sheet);
}

int XlsxPackage::ColCount(int sheet) const
{
    return m->Values.ColCount(sheet);
}

CellValue XlsxPackage::Cell(int sheet, int row, int col) const
{
    return m->Values.Cell(sheet, row, col);
}

int XlsxPackage::NextRow(int sheet, int row) const
{
    return m->Values.NextRow(sheet, row);
}

std::span<const WorkbookCell> XlsxPackage::RowCells(int sheet, int row) const
{
    return m->Values.RowCells(sheet, row);
}

int XlsxPackage::ActiveSheet() const
{
    return m->Active;
}

void XlsxPackage::SetActiveSheet(int sheet)
{
    m->CheckSheet(sheet);
    m->Active = sheet;
}

int XlsxPackage::AddSheet(const std::string &name)
{
    const std::vector<std::string> others = m->NamesExcept(0);
    const std::string chosen = name.empty() ? FreeBladName(others) : name;
    CheckSheetName(chosen, others);
    const std::string folder = PartFolder(m->WorkbookPartName);
    std::string part;
    for (int n = 1;; ++n) {
        part = folder + "worksheets/sheet" + std::to_string(n) + ".xml";
        if (m->FindPart(part) == nullptr && m->PartIndex.count(LowerStr(part)) == 0)
            break;
    }
    const std::string content =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                    "xmlns=\"") +
        std::string(kMainNs) + "\" xmlns:r=\"" + std::string(kRelNs) +
        "\"><dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
        "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData/><pageMargins left=\"0.7\" "
        "right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>";
    m->SetPart(part, content);
    m->SetOverride(part, kWorksheetContentType);
    const std::string id = m->NewRelId();
    m->AddRel(id, kWorksheetType, part.substr(folder.size()));

    pugi::xml_node root = m->WorkbookRoot();
    const std::string prefix = PrefixOf(root);
    pugi::xml_node sheets = ChildInOrder(root, "sheets", kWorkbookOrder, prefix);
    long maxId = 0;
    ForChildren(sheets, "sheet", [&](pugi::xml_node s) {
        maxId = std::max<long>(maxId, s.attribute("sheetId").as_int());
    });
    // The prefix the workbook part binds to the relationships namespace.
    std::string relPrefix;
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n(a.name());
        if (n.starts_with("xmlns:") && a.value() == kRelNs)
            relPrefix = std::string(n.substr(6));
    }
    if (relPrefix.empty()) {
        relPrefix = "r";
        while (root.attribute(("xmlns:" + relPrefix).c_str()))
            relPrefix += "r";
        root.append_attribute(("xmlns:" + relPrefix).c_str())
            .set_value(std::string(kRelNs).c_str());
    }
    pugi::xml_node s = sheets.append_child((prefix + "sheet").c_str());
    s.append_attribute("name").set_value(chosen.c_str());
    s.append_attribute("sheetId").set_value(maxId + 1);
    s.append_attribute((relPrefix + ":id").c_str()).set_value(id.c_str());
    m->Workbook.Changed = true;
    m->Modified = true;
    m->Sheets.push_back(Impl::SheetEntry{chosen, part});
    m->Values.AddSheet(chosen);
    return SheetCount();
}

void XlsxPackage::DeleteSheet(int sheet)
{
    m->CheckSheet(sheet);
    if (SheetCount() == 1)
        Fail(vertaal("model", "Het laatste blad van een werkmap kan niet worden verwijderd"));
    const std::vector<pugi::xml_node> nodes = m->SheetNodes();
    pugi::xml_node node = nodes[static_cast<std::size_t>(sheet - 1)];
    const std::string id = Attr(node, "id", true).as_string();
    const std::string part = m->Sheets[static_cast<std::size_t>(sheet - 1)].PartName;
    node.parent().remove_child(node);
    ForChildren(m->RelsRoot(), "Relationship", [&](pugi::xml_node r) {
        if (id == r.attribute("Id").as_string())
            m->RemoveRel(r);
    });
    // The part goes unless another sheet still names it.
    bool shared = false;
    for (std::size_t i = 0; i < m->Sheets.size(); ++i)
        if (static_cast<int>(i) + 1 != sheet && m->Sheets[i].PartName == part)
            shared = true;
    if (!shared) {
        m->RemovePart(part);
        m->RemovePart(RelationshipsPartOf(part));
        m->RemoveOverride(part);
        m->Trees.erase(part);
    }
    // Names local to the sheet go; those of later sheets move up one; references to the sheet
    // in the others become #REF!, as when the sheet is deleted in a spreadsheet.
    const std::string name = m->Sheets[static_cast<std::size_t>(sheet - 1)].Name;
    pugi::xml_node root = m->WorkbookRoot();
    pugi::xml_node names = Child(root, "definedNames");
    ForChildren(names, "definedName", [&](pugi::xml_node d) {
        if (pugi::xml_attribute local = d.attribute("localSheetId")) {
            const int index = local.as_int();
            if (index == sheet - 1) {
                names.remove_child(d);
                return;
            }
            if (index > sheet - 1)
                local.set_value(index - 1);
        }
        const std::string text = d.text().as_string();
        const std::string replaced = ReplaceSheetReferences(text, name);
        if (replaced != text)
            d.text().set(replaced.c_str());
    });
    if (names && !Child(names, "definedName"))
        root.remove_child(names); // an empty list is not allowed
    const int remaining = SheetCount() - 1;
    ForChildren(Child(root, "bookViews"), "workbookView", [&](pugi::xml_node v) {
        for (const char *a : {"activeTab", "firstSheet"})
            if (pugi::xml_attribute attr = v.attribute(a);
                attr && (attr.as_int() > sheet - 1 || attr.as_int() >= remaining))
                attr.set_value(std::max(0, std::min(attr.as_int() - 1, remaining - 1)));
    });
    // Formulas elsewhere that named the sheet calculate anew, and the calculation chain, which
    // names cells by sheet, goes.
    m->Recalculate = true;
    m->Workbook.Changed = true;
    m->Modified = true;
    m->Sheets.erase(m->Sheets.begin() + (sheet - 1));
    m->Values.RemoveSheet(sheet);
    if (m->Active > sheet || m->Active > SheetCount())
        --m->Active;
}

void XlsxPackage::RenameSheet(int sheet, const std::string &name)
{
    m->CheckSheet(sheet);
    CheckSheetName(name, m->NamesExcept(sheet));
    pugi::xml_node node = m->SheetNodes()[static_cast<std::size_t>(sheet - 1)];
    SetAttr(node, "name", name);
    m->Workbook.Changed = true;
    m->Modified = true;
    m->Sheets[static_cast<std::size_t>(sheet - 1)].Name = name;
    m->Values.SetSheetName(sheet, name);
}

void XlsxPackage::SetValue(int sheet, int row, int col, const CellValue &value)
{
    CheckCell(row, col);
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node c = m->CellNode(t, row, col, value.Kind != CellKind::Empty);
    if (!c)
        return; // nothing there to clear
    m->BeforeContentChange(t, row, col, c);
    Impl::RemoveContent(c);
    CellValue stored = value;
    switch (value.Kind) {
    case CellKind::Number:
        if (std::isfinite(value.Number)) {
            m->AddChild(t, c, "v").text().set(NumberText(value.Number).c_str());
        } else {
            stored = CellValue::MakeText("#NUM!");
            m->WriteInline(t, c, {TextRun{"#NUM!"}});
        }
        break;
    case CellKind::Boolean:
        SetAttr(c, "t", "b");
        m->AddChild(t, c, "v").text().set(value.Boolean ? "1" : "0");
        break;
    case CellKind::Text:
    case CellKind::Other:
        stored = CellValue::MakeText(CellTextForFile(value.Text));
        m->WriteInline(t, c, {TextRun{value.Text}});
        break;
    case CellKind::Empty:
        break;
    }
    m->Tidy(t, row, col, c);
    m->Changed(t);
    m->Values.SetCell(sheet, row, col, stored);
}

void XlsxPackage::SetFormula(int sheet, int row, int col, const std::string &formula)
{
    CheckCell(row, col);
    std::string text = formula;
    if (!text.empty() && text.front() == '=')
        text.erase(0, 1);
    if (text.empty())
        Fail(vertaal("model", "Lege formule"));
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node c = m->CellNode(t, row, col, true);
    m->BeforeContentChange(t, row, col, c);
    Impl::RemoveContent(c);
    m->AddChild(t, c, "f").text().set(EscapeStoredText(CellTextForFile(text), true).c_str());
    m->Recalculate = true;
    m->Changed(t);
    m->Values.SetCell(sheet, row, col, CellValue{});
}

void XlsxPackage::SetRichText(int sheet, int row, int col, const std::vector<TextRun> &runs)
{
    CheckCell(row, col);
    std::vector<TextRun> kept;
    std::string text;
    for (const TextRun &run : runs) {
        if (run.Text.empty())
            continue;
        kept.push_back(run);
        text += run.Text;
    }
    if (kept.empty()) {
        SetValue(sheet, row, col, CellValue{});
        return;
    }
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node c = m->CellNode(t, row, col, true);
    m->BeforeContentChange(t, row, col, c);
    Impl::RemoveContent(c);
    m->WriteInline(t, c, kept);
    m->Changed(t);
    m->Values.SetCell(sheet, row, col, CellValue::MakeText(CellTextForFile(text)));
}

std::string XlsxPackage::Formula(int sheet, int row, int col) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node c = m->CellNode(t, row, col, false);
    pugi::xml_node f = Child(c, "f");
    if (!f)
        return {};
    const std::string own = f.text().as_string();
    if (!own.empty() || std::string_view(f.attribute("t").as_string()) != "shared")
        return own;
    // A cell of a shared formula: the anchor's formula moved to this cell.
    const std::string si = f.attribute("si").as_string();
    for (auto &[r, entry] : t.Rows) {
        Impl::IndexCells(entry);
        for (auto &[cc, node] : entry.Cells) {
            pugi::xml_node af = Child(node, "f");
            if (af && af.attribute("ref") && si == af.attribute("si").as_string() &&
                std::string_view(af.attribute("t").as_string()) == "shared")
                return ShiftFormula(af.text().as_string(), row - r, col - cc);
        }
    }
    return {};
}

std::vector<TextRun> XlsxPackage::RichText(int sheet, int row, int col) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node c = m->CellNode(t, row, col, false);
    const std::string_view type = c.attribute("t").as_string();
    pugi::xml_node item;
    if (type == "inlineStr") {
        item = Child(c, "is");
    } else if (type == "s") {
        if (!m->Shared.Loaded) {
            pugi::xml_node rel = m->FindRel("/sharedStrings");
            if (rel) {
                const std::string part = ResolvePartTarget(PartFolder(m->WorkbookPartName),
                                                           rel.attribute("Target").as_string());
                if (m->FindPart(part) != nullptr)
                    m->LoadTree(m->Shared.Doc, part);
            }
            m->Shared.Loaded = true;
        }
        long index = ToLong(Child(c, "v").text().as_string(), -1);
        ForChildren(m->Shared.Doc.document_element(), "si", [&](pugi::xml_node si) {
            if (index-- == 0)
                item = si;
        });
    }
    std::vector<TextRun> runs;
    ForChildren(item, "r", [&](pugi::xml_node r) {
        TextRun run;
        pugi::xml_node rpr = Child(r, "rPr");
        run.Bold = FlagOn(rpr, "b");
        run.Italic = FlagOn(rpr, "i");
        if (pugi::xml_node u = Child(rpr, "u"))
            run.Underline = std::string_view(u.attribute("val").as_string("single")) != "none";
        ForChildren(r, "t", [&](pugi::xml_node tn) { run.Text += tn.text().as_string(); });
        runs.push_back(run);
    });
    return runs;
}

void XlsxPackage::ClearSheet(int sheet)
{
    Impl::SheetTree &t = m->Tree(sheet);
    for (auto it = t.Rows.begin(); it != t.Rows.end();) {
        Impl::IndexCells(it->second);
        const int row = it->first;
        ++it; // Tidy may drop the row
        std::vector<std::pair<int, pugi::xml_node>> cells(t.Rows[row].Cells.begin(),
                                                          t.Rows[row].Cells.end());
        for (auto &[col, c] : cells) {
            Impl::RemoveContent(c);
            m->Tidy(t, row, col, c);
        }
    }
    t.Arrays.clear();
    m->Changed(t);
    m->Values.ClearSheet(sheet);
}

CellFormat XlsxPackage::EffectiveFormat(int sheet, int row, int col) const
{
    CheckCell(row, col);
    Impl::SheetTree &t = m->Tree(sheet);
    return m->FormatOfXf(m->XfOf(t, row, col));
}

void XlsxPackage::ChangeFormat(int sheet, int row, int col, const FormatChange &change)
{
    CheckCell(row, col);
    Impl::SheetTree &t = m->Tree(sheet);
    const long old = m->XfOf(t, row, col);
    const long derived = m->DerivedXf(old, change);
    if (derived == old && m->CellNode(t, row, col, false))
        return;
    pugi::xml_node c = m->CellNode(t, row, col, true);
    if (derived == 0)
        c.remove_attribute("s");
    else
        SetAttr(c, "s", std::to_string(derived));
    m->Tidy(t, row, col, c);
    m->Changed(t);
}

void XlsxPackage::Merge(int sheet, const CellRange &range)
{
    CheckCell(range.Row1, range.Col1);
    CheckCell(range.Row2, range.Col2);
    if (range.Row2 < range.Row1 || range.Col2 < range.Col1 ||
        (range.Row1 == range.Row2 && range.Col1 == range.Col2))
        return;
    for (const CellRange &existing : Merges(sheet))
        if (Overlap(existing, range))
            Fail(vertaal("model", "Samenvoegingen overlappen"));
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node merges = ChildInOrder(t.Root, "mergeCells", kWorksheetOrder, t.Prefix);
    merges.append_child((t.Prefix + "mergeCell").c_str())
        .append_attribute("ref")
        .set_value(RangeRef(range).c_str());
    std::size_t count = 0;
    ForChildren(merges, "mergeCell", [&count](pugi::xml_node) { ++count; });
    SetAttr(merges, "count", std::to_string(count));
    m->Changed(t);
}

std::vector<CellRange> XlsxPackage::Merges(int sheet) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    std::vector<CellRange> merges;
    ForChildren(Child(t.Root, "mergeCells"), "mergeCell", [&](pugi::xml_node n) {
        CellRange range;
        if (ParseRangeRef(n.attribute("ref").as_string(), range))
            merges.push_back(range);
    });
    return merges;
}

void XlsxPackage::SetColumnWidth(int sheet, int col, double width)
{
    CheckCell(1, col);
    if (!(width >= 0 && width <= 65535))
        Fail(vertaal("model", "Ongeldige kolombreedte"));
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node cols = ChildInOrder(t.Root, "cols", kWorksheetOrder, t.Prefix);
    const std::string widthText = NumberText(width / 256.0);
    pugi::xml_node target;
    ForChildren(cols, "col", [&](pugi::xml_node c) {
        const int min = c.attribute("min").as_int();
        const int max = c.attribute("max").as_int();
        if (target || col < min || col > max)
            return;
        // A range of columns is split so that only this column changes.
        if (min < col) {
            pugi::xml_node before = cols.insert_copy_before(c, c);
            before.attribute("max").set_value(col - 1);
        }
        if (max > col) {
            pugi::xml_node after = cols.insert_copy_after(c, c);
            after.attribute("min").set_value(col + 1);
        }
        c.attribute("min").set_value(col);
        c.attribute("max").set_value(col);
        target = c;
    });
    if (!target) {
        pugi::xml_node after;
        ForChildren(cols, "col", [&](pugi::xml_node c) {
            if (!after && c.attribute("min").as_int() > col)
                after = c;
        });
        target = after ? cols.insert_child_before((t.Prefix + "col").c_str(), after)
                       : cols.append_child((t.Prefix + "col").c_str());
        target.append_attribute("min").set_value(col);
        target.append_attribute("max").set_value(col);
    }
    SetAttr(target, "width", widthText);
    SetAttr(target, "customWidth", "1");
    m->Changed(t);
}

std::optional<double> XlsxPackage::ColumnWidth(int sheet, int col) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    std::optional<double> width;
    ForChildren(Child(t.Root, "cols"), "col", [&](pugi::xml_node c) {
        if (col >= c.attribute("min").as_int() && col <= c.attribute("max").as_int() &&
            c.attribute("width"))
            width = ToDouble(c.attribute("width").as_string(), 0) * 256.0;
    });
    return width;
}

void XlsxPackage::SetRowHeight(int sheet, int row, double points)
{
    CheckCell(row, 1);
    if (!(points >= 0 && points <= 409))
        Fail(vertaal("model", "Ongeldige rijhoogte"));
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node node = m->RowFor(t, row).Node;
    SetAttr(node, "ht", NumberText(points));
    SetAttr(node, "customHeight", "1");
    m->Changed(t);
}

std::optional<double> XlsxPackage::RowHeight(int sheet, int row) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    if (Impl::Row *r = Impl::FindRow(t, row); r != nullptr && r->Node.attribute("ht"))
        return ToDouble(r->Node.attribute("ht").as_string(), kDefaultRowHeight);
    return std::nullopt;
}

void XlsxPackage::FreezePanes(int sheet, int row, int col)
{
    CheckCell(row, col);
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node views = ChildInOrder(t.Root, "sheetViews", kWorksheetOrder, t.Prefix);
    pugi::xml_node view = Child(views, "sheetView");
    if (!view) {
        view = views.append_child((t.Prefix + "sheetView").c_str());
        view.append_attribute("workbookViewId").set_value(0);
    }
    while (pugi::xml_node pane = Child(view, "pane"))
        view.remove_child(pane);
    ForChildren(view, "selection", [&](pugi::xml_node s) {
        if (s.attribute("pane"))
            view.remove_child(s);
    });
    if (row > 1 || col > 1) {
        pugi::xml_node pane = ChildInOrder(view, "pane", kSheetViewOrder, t.Prefix);
        if (col > 1)
            pane.append_attribute("xSplit").set_value(col - 1);
        if (row > 1)
            pane.append_attribute("ySplit").set_value(row - 1);
        pane.append_attribute("topLeftCell").set_value(CellReference(row, col).c_str());
        const char *active = row > 1 && col > 1 ? "bottomRight"
                             : row > 1          ? "bottomLeft"
                                                : "topRight";
        pane.append_attribute("activePane").set_value(active);
        pane.append_attribute("state").set_value("frozen");
        pugi::xml_node selection = view.insert_child_after((t.Prefix + "selection").c_str(), pane);
        selection.append_attribute("pane").set_value(active);
    }
    m->Changed(t);
}

std::pair<int, int> XlsxPackage::FrozenAt(int sheet) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node pane = Child(Child(Child(t.Root, "sheetViews"), "sheetView"), "pane");
    const std::string_view state = pane.attribute("state").as_string();
    if (!pane || (state != "frozen" && state != "frozenSplit"))
        return {1, 1};
    return {static_cast<int>(ToDouble(pane.attribute("ySplit").as_string("0"), 0)) + 1,
            static_cast<int>(ToDouble(pane.attribute("xSplit").as_string("0"), 0)) + 1};
}

PageSetup XlsxPackage::GetPageSetup(int sheet) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    PageSetup setup;
    pugi::xml_node page = Child(t.Root, "pageSetup");
    const std::string_view orientation = page.attribute("orientation").as_string();
    setup.Orientation = orientation == "landscape"  ? PageOrientation::Landscape
                        : orientation == "portrait" ? PageOrientation::Portrait
                                                    : PageOrientation::Default;
    const std::string_view fit =
        Child(Child(t.Root, "sheetPr"), "pageSetUpPr").attribute("fitToPage").as_string("0");
    setup.FitToPages = fit == "1" || fit == "true";
    setup.FitWidth = page.attribute("fitToWidth").as_int(1);
    setup.FitHeight = page.attribute("fitToHeight").as_int(1);
    const std::string_view grid =
        Child(t.Root, "printOptions").attribute("gridLines").as_string("0");
    setup.PrintGridLines = grid == "1" || grid == "true";
    return setup;
}

void XlsxPackage::SetPageSetup(int sheet, const PageSetup &setup)
{
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node page = ChildInOrder(t.Root, "pageSetup", kWorksheetOrder, t.Prefix);
    if (setup.Orientation == PageOrientation::Default)
        page.remove_attribute("orientation");
    else
        SetAttr(page, "orientation",
                setup.Orientation == PageOrientation::Landscape ? "landscape" : "portrait");
    pugi::xml_node sheetPr = ChildInOrder(t.Root, "sheetPr", kWorksheetOrder, t.Prefix);
    pugi::xml_node fit = ChildInOrder(sheetPr, "pageSetUpPr", kSheetPrOrder, t.Prefix);
    SetAttr(fit, "fitToPage", setup.FitToPages ? "1" : "0");
    if (setup.FitToPages) {
        SetAttr(page, "fitToWidth", std::to_string(setup.FitWidth));
        SetAttr(page, "fitToHeight", std::to_string(setup.FitHeight));
    }
    if (setup.PrintGridLines) {
        pugi::xml_node options = ChildInOrder(t.Root, "printOptions", kWorksheetOrder, t.Prefix);
        SetAttr(options, "gridLines", "1");
    } else if (pugi::xml_node options = Child(t.Root, "printOptions")) {
        options.remove_attribute("gridLines");
    }
    // A page setup needs its page margins before it.
    if (!Child(t.Root, "pageMargins")) {
        pugi::xml_node margins = ChildInOrder(t.Root, "pageMargins", kWorksheetOrder, t.Prefix);
        for (auto [name, value] : {std::pair{"left", "0.7"},
                                   {"right", "0.7"},
                                   {"top", "0.75"},
                                   {"bottom", "0.75"},
                                   {"header", "0.3"},
                                   {"footer", "0.3"}})
            margins.append_attribute(name).set_value(value);
    }
    m->Changed(t);
}

void XlsxPackage::AddConditionalFormat(int sheet, const ConditionalFormat &format)
{
    Impl::SheetTree &t = m->Tree(sheet);
    CheckConditionalFormat(format);
    std::string formula = format.Formula;
    if (formula.front() == '=')
        formula.erase(0, 1);

    // The look: a differential format appended to the styles.
    pugi::xml_node styles = m->StylesRoot();
    const std::string &sp = m->StylesPrefix;
    pugi::xml_node dxfs = ChildInOrder(styles, "dxfs", kStylesOrder, sp);
    long dxfId = 0;
    ForChildren(dxfs, "dxf", [&dxfId](pugi::xml_node) { ++dxfId; });
    pugi::xml_node dxf = dxfs.append_child((sp + "dxf").c_str());
    if (format.FontColor)
        ChildInOrder(dxf, "font", kDxfOrder, sp)
            .append_child((sp + "color").c_str())
            .append_attribute("rgb")
            .set_value(ArgbText(*format.FontColor).c_str());
    if (format.FillColor) {
        pugi::xml_node pattern =
            ChildInOrder(dxf, "fill", kDxfOrder, sp).append_child((sp + "patternFill").c_str());
        pattern.append_attribute("patternType").set_value("solid");
        // A differential fill takes its solid colour from the background colour.
        pattern.append_child((sp + "bgColor").c_str())
            .append_attribute("rgb")
            .set_value(ArgbText(*format.FillColor).c_str());
    }
    SetAttr(dxfs, "count", std::to_string(dxfId + 1));
    m->Styles.Changed = true;

    // The rule comes after the sheet's others, with the next priority.
    long priority = 0;
    ForChildren(t.Root, "conditionalFormatting", [&priority](pugi::xml_node cf) {
        ForChildren(cf, "cfRule", [&priority](pugi::xml_node rule) {
            priority = std::max<long>(priority, rule.attribute("priority").as_int(0));
        });
    });
    pugi::xml_node cf = AppendInOrder(t.Root, "conditionalFormatting", kWorksheetOrder, t.Prefix);
    cf.append_attribute("sqref").set_value(RangeRef(format.Range).c_str());
    pugi::xml_node rule = cf.append_child((t.Prefix + "cfRule").c_str());
    rule.append_attribute("type").set_value(format.Type == ConditionType::Expression ? "expression"
                                                                                     : "cellIs");
    rule.append_attribute("dxfId").set_value(dxfId);
    rule.append_attribute("priority").set_value(priority + 1);
    if (format.Type == ConditionType::CellValue)
        rule.append_attribute("operator")
            .set_value(std::string(kConditionOperators[static_cast<std::size_t>(format.Operator)])
                           .c_str());
    rule.append_child((t.Prefix + "formula").c_str())
        .text()
        .set(EscapeStoredText(CellTextForFile(formula), true).c_str());
    m->Changed(t);
}

std::vector<ConditionalFormat> XlsxPackage::ConditionalFormats(int sheet) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    std::vector<pugi::xml_node> dxfs;
    bool stylesRead = false;
    std::vector<ConditionalFormat> found;
    ForChildren(t.Root, "conditionalFormatting", [&](pugi::xml_node cf) {
        CellRange range;
        const std::string sqref = cf.attribute("sqref").as_string();
        if (!ParseRangeRef(sqref.substr(0, sqref.find(' ')), range))
            return;
        ForChildren(cf, "cfRule", [&](pugi::xml_node rule) {
            ConditionalFormat format;
            format.Range = range;
            const std::string_view type = rule.attribute("type").as_string();
            if (type == "expression") {
                format.Type = ConditionType::Expression;
            } else if (type == "cellIs") {
                const auto it = std::find(kConditionOperators.begin(), kConditionOperators.end(),
                                          std::string_view(rule.attribute("operator").as_string()));
                if (it == kConditionOperators.end())
                    return;
                format.Operator = static_cast<ConditionOperator>(it - kConditionOperators.begin());
            } else {
                return;
            }
            format.Formula = Child(rule, "formula").text().as_string();
            if (pugi::xml_attribute id = rule.attribute("dxfId")) {
                if (!stylesRead) {
                    ForChildren(Child(m->StylesRoot(), "dxfs"), "dxf",
                                [&dxfs](pugi::xml_node d) { dxfs.push_back(d); });
                    stylesRead = true;
                }
                const long index = id.as_int(-1);
                if (index >= 0 && index < static_cast<long>(dxfs.size())) {
                    pugi::xml_node dxf = dxfs[static_cast<std::size_t>(index)];
                    format.FontColor = ColorOf(Child(Child(dxf, "font"), "color"));
                    pugi::xml_node pattern = Child(Child(dxf, "fill"), "patternFill");
                    format.FillColor = ColorOf(Child(pattern, "bgColor"));
                    if (!format.FillColor)
                        format.FillColor = ColorOf(Child(pattern, "fgColor"));
                }
            }
            found.push_back(std::move(format));
        });
    });
    return found;
}

void XlsxPackage::SaveAs(const std::string &fileName)
{
    const bool asXlsx = LowerStr(fileName).ends_with(".xlsx");
    if (asXlsx && m->HasMacros())
        m->DropMacros();
    std::string content;
    if (!m->Modified) {
        if (fileName == m->FileName)
            return; // nothing changed: the file is not touched
        content = m->Bytes;
    } else {
        m->PrepareForSave();
        content = m->Pack();
    }
    std::string reason;
    if (!ReplaceFileSafely(fileName, content, {}, reason))
        Fail(reason);
    m->FileName = fileName;
    m->Modified = false;
}

} // namespace kelvo
