#pragma once

// Reading and changing the XML parts of an .xlsx package with pugixml, for XlsxPackage: elements
// found by their local name whatever their prefix, children made where the schema puts them,
// numbers, cell ranges, colours, borders and the built-in number formats.

#include "workbook/editable.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::xlsxxml {

inline constexpr std::string_view kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kMainNs =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kWorksheetType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::string_view kStylesType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kWorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
inline constexpr std::string_view kMainContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr std::string_view kMacroMainContentType =
    "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
inline constexpr unsigned kParseFlags = pugi::parse_cdata | pugi::parse_escapes |
                                        pugi::parse_declaration | pugi::parse_ws_pcdata |
                                        pugi::parse_comments | pugi::parse_pi;

// The order of the children of the elements that are changed, as the schema gives it.
extern const std::vector<std::string_view> kWorksheetOrder;
extern const std::vector<std::string_view> kWorkbookOrder;
extern const std::vector<std::string_view> kStylesOrder;
extern const std::vector<std::string_view> kSheetPrOrder;
extern const std::vector<std::string_view> kSheetViewOrder;
extern const std::vector<std::string_view> kCellOrder;
extern const std::vector<std::string_view> kXfOrder;
extern const std::vector<std::string_view> kDxfOrder;
extern const std::vector<std::string_view> kFontOrder;
extern const std::vector<std::string_view> kBorderOrder;

[[noreturn]] void Fail(std::string reason);

inline std::string_view LocalOf(const char *name)
{
    std::string_view n(name);
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::string PrefixOf(pugi::xml_node node);

inline pugi::xml_node Child(pugi::xml_node parent, std::string_view local)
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

pugi::xml_attribute Attr(pugi::xml_node node, std::string_view local, bool prefixed = false);

void SetAttr(pugi::xml_node node, const char *name, std::string_view value);

// A new child with the local name, after every child the order puts before or beside it.
pugi::xml_node AppendInOrder(pugi::xml_node parent, std::string_view local,
                             const std::vector<std::string_view> &order, const std::string &prefix);

// The child with the local name, made where the order puts it when it is not there.
pugi::xml_node ChildInOrder(pugi::xml_node parent, std::string_view local,
                            const std::vector<std::string_view> &order, const std::string &prefix);

std::string Serialize(const pugi::xml_node &node);

std::string SerializeDocument(const pugi::xml_document &doc);

long ToLong(const char *text, long fallback);

double ToDouble(const char *text, double fallback);

std::string NumberText(double value);

bool ParseRangeRef(std::string_view ref, CellRange &range);

std::string RangeRef(const CellRange &range);

bool Contains(const CellRange &r, int row, int col);

bool Overlap(const CellRange &a, const CellRange &b);

void CheckCell(int row, int col);

// A flag element of a font (<b/>, <b val="0"/>) read as on or off.
bool FlagOn(pugi::xml_node parent, std::string_view local);

std::optional<Rgb> ColorOf(pugi::xml_node color);

std::string ArgbText(Rgb color);

BorderStyle BorderStyleOf(std::string_view s);

const char *BorderStyleText(BorderStyle style);

std::string BuiltinNumberFormat(long id);

} // namespace kelvo::xlsxxml
