/*
 * Finds, inserts and converts pieces of pugixml trees for spreadsheet parts, matching elements by
 * the name after the prefix. Insertion is driven by the order tables: ChildInOrder first looks for
 * an existing element and otherwise lets AppendInOrder choose the place, which ranks siblings by
 * their index in a table. Around that sit pairs of converters between attribute text and numbers,
 * cell ranges, colours and border styles. Text that cannot be read comes back as a fallback, false
 * or an empty optional, while CheckCell throws through Fail. No state is kept between calls; the
 * tables and the number format map are constant.
 */
#include "workbook/xlsxxml.h"

#include "base/vertaal.h"
#include "workbook/workbook.h"
#include "workbook/xlsutils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace kelvo::xlsxxml {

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
// The position of a name in one of these tables is its rank in AppendInOrder, so moving or leaving
// out an entry changes where new elements are placed.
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
const std::vector<std::string_view> kFontOrder = {
    "b",         "i",  "strike", "condense", "extend", "outline", "shadow", "u",
    "vertAlign", "sz", "color",  "name",     "family", "charset", "scheme"};
// Both start/end and left/right are listed, so a side gets a rank under either name.
const std::vector<std::string_view> kBorderOrder = {
    "start", "left", "end", "right", "top", "bottom", "diagonal", "vertical", "horizontal"};

// Being noreturn, it lets callers end a branch with it without a return value.
[[noreturn]] void Fail(std::string reason)
{
    throw WorkbookError(std::move(reason));
}

// The colon stays in the result, so it can be put straight before a local name: "x:row" gives
// "x:", and "row" gives an empty string.
std::string PrefixOf(pugi::xml_node node)
{
    std::string_view n(node.name());
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

// With prefixed set, only a name with a colon counts. That tells r:id from a plain id on the same
// element: asking for "id" with prefixed skips id and returns r:id. Without it the first match in
// document order wins. A null attribute means none was found.
pugi::xml_attribute Attr(pugi::xml_node node, std::string_view local, bool prefixed)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n(a.name());
        if (LocalOf(a.name()) == local && (!prefixed || n.find(':') != std::string_view::npos))
            return a;
    }
    return {};
}

// Unlike Attr, this matches the full name with its prefix. To change r:id the caller must pass
// "r:id"; passing "id" would add a second attribute beside it.
void SetAttr(pugi::xml_node node, const char *name, std::string_view value)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        a = node.append_attribute(name);
    // A string_view need not end in a null character, which set_value needs, so a terminated copy
    // is made. pugixml stores its own copy, so the temporary may go afterwards.
    a.set_value(std::string(value).c_str());
}

// A new child with the local name, after every child the order puts before or beside it.
pugi::xml_node AppendInOrder(pugi::xml_node parent, std::string_view local,
                             const std::vector<std::string_view> &order, const std::string &prefix)
{
    // Names that are not in the table rank -1. The signed type matters here, as -1 has to compare
    // below index 0.
    const auto rank = [&order](std::string_view name) -> std::ptrdiff_t {
        const auto it = std::find(order.begin(), order.end(), name);
        return it == order.end() ? -1 : it - order.begin();
    };
    // If the new name itself is not in the table, mine is -1 and the element lands before the
    // first child that is listed.
    const std::ptrdiff_t mine = rank(local);
    const std::string name = prefix + std::string(local);
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        // Strictly greater, so a new element goes behind siblings of its own name. For example,
        // mergeCells (14) in a worksheet with sheetData (5) and pageMargins (20) passes the first
        // and is inserted before the second. Unlisted siblings rank -1 and never stop the search.
        if (c.type() == pugi::node_element && rank(LocalOf(c.name())) > mine)
            return parent.insert_child_before(name.c_str(), c);
    }
    return parent.append_child(name.c_str());
}

// The child with the local name, made where the order puts it when it is not there.
pugi::xml_node ChildInOrder(pugi::xml_node parent, std::string_view local,
                            const std::vector<std::string_view> &order, const std::string &prefix)
{
    // An existing child is returned where it stands, whatever its prefix; order and prefix only
    // matter for a new one.
    if (pugi::xml_node existing = Child(parent, local))
        return existing;
    return AppendInOrder(parent, local, order, prefix);
}

// Raw format adds no indentation or line breaks. Extra white space would otherwise become part of
// the content, since kParseFlags keeps white space as text nodes.
std::string Serialize(const pugi::xml_node &node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::string SerializeDocument(const pugi::xml_document &doc)
{
    std::ostringstream out;
    // format_no_declaration only stops pugixml from adding a default declaration; one that is a
    // node in the tree is still written.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string body = out.str();
    // The declaration is kept as the part had it (the tree holds it as its first node).
    return body;
}

// The whole text has to be a number in range. Empty text, "12a", " 12", "+5" and a value too large
// for long all give the fallback. The text must not be null.
long ToLong(const char *text, long fallback)
{
    std::string_view s(text);
    long value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size() ? value : fallback;
}

// Reads with a decimal point whatever the locale. Like ToLong it wants the whole text used up, and
// text must not be null.
double ToDouble(const char *text, double fallback)
{
    std::string_view s(text);
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also accepts "inf" and "nan", so the isfinite test is what sends those to the
    // fallback.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(value) ? value
                                                                                   : fallback;
}

// Gives the shortest text that reads back as the same double, so 0.1 becomes "0.1" and not a long
// row of digits. That form is well under 64 characters, whatever the value.
std::string NumberText(double value)
{
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// A reference without a colon becomes a range of one cell, with both corners equal. Use range only
// when the result is true: the first corner may already be filled in when the second one fails.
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

// The reverse of ParseRangeRef: a range of one cell is written as a single reference, without a
// colon.
std::string RangeRef(const CellRange &range)
{
    if (range.Row1 == range.Row2 && range.Col1 == range.Col2)
        return CellReference(range.Row1, range.Col1);
    return CellReference(range.Row1, range.Col1) + ":" + CellReference(range.Row2, range.Col2);
}

// Both edges belong to the range. The corners must be in order, Row1 <= Row2 and Col1 <= Col2, or
// no cell can match.
bool Contains(const CellRange &r, int row, int col)
{
    return row >= r.Row1 && row <= r.Row2 && col >= r.Col1 && col <= r.Col2;
}

// Two ranges are apart when one ends before the other begins, in rows or in columns; anything else
// overlaps. Rows 1-3 and 3-5 in the same column share row 3, because 3 < 3 is false. The corners
// must be in order here too.
bool Overlap(const CellRange &a, const CellRange &b)
{
    return !(a.Row2 < b.Row1 || b.Row2 < a.Row1 || a.Col2 < b.Col1 || b.Col2 < a.Col1);
}

// Rows and columns count from 1, and the maximum itself is still allowed. The message carries the
// offending pair.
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
    // as_string gives its default only when val is missing, so a bare <b/> is on. An absent
    // element was already read as off above, and any value except "0" and "false" counts as on.
    const std::string_view val = flag.attribute("val").as_string("1");
    return val != "0" && val != "false";
}

// Only an explicit rgb attribute is read. A colour given in another way, such as theme or indexed,
// has no rgb text and ends as nullopt at the length test.
std::optional<Rgb> ColorOf(pugi::xml_node color)
{
    if (!color)
        return std::nullopt;
    const std::string_view rgb = color.attribute("rgb").as_string();
    if (rgb.size() != 8 && rgb.size() != 6)
        return std::nullopt;
    // At most eight hex digits are left by now, which fit in 32 bits, so overflow cannot occur. A
    // character that is not a hex digit stops the reading early and gives nullopt.
    std::uint32_t value = 0;
    auto [ptr, ec] = std::from_chars(rgb.data(), rgb.data() + rgb.size(), value, 16);
    if (ec != std::errc() || ptr != rgb.data() + rgb.size())
        return std::nullopt;
    // The mask drops the alpha byte of the eight-digit form: "80336699" becomes 0x336699.
    return Rgb{value & 0xFFFFFFu};
}

std::string ArgbText(Rgb color)
{
    char text[16];
    // Alpha is written as FF, and %06X keeps the leading zeros: 0x0000FF becomes "FF0000FF". That
    // is eight characters and the terminator, within the sixteen.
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
    // Two file styles share one value here, so mediumDashed comes out of BorderStyleText as
    // "dashed".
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
    // A style name without a value of its own, such as "dashDot", is shown as a thin line rather
    // than losing the border.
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
    // Reached only by a value outside the listed enumerators. With no default in the switch,
    // compilers can warn when a new one is not handled.
    return "none";
}

// An id that is not in the map, for instance 5 or 164, gives "General", so the result is never
// empty and does not tell whether the id was known.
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

} // namespace kelvo::xlsxxml
