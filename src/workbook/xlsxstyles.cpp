#include "workbook/partnames.h"
#include "workbook/xlsxpackageimpl.h"

#include <array>

// The cell formats of the package: read from the styles part (made when the workbook has none),
// and derived from a cell's format with one change, appended only when no equal one is there.

namespace kelvo {

using namespace xlsxxml;

// --- styles ---

pugi::xml_node XlsxPackage::Impl::StylesRoot()
{
    if (Styles.Loaded)
        return Styles.Doc.document_element();
    pugi::xml_node rel = FindRel("/styles");
    std::string part;
    if (rel)
        part = ResolvePartTarget(PartFolder(WorkbookPartName), rel.attribute("Target").as_string());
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
    ForChildren(Child(root, "borders"), "border", [&](pugi::xml_node n) { Borders.push_back(n); });
    ForChildren(Child(root, "cellXfs"), "xf", [&](pugi::xml_node n) { Xfs.push_back(n); });
    ForChildren(Child(root, "numFmts"), "numFmt", [&](pugi::xml_node n) {
        NumFmts[n.attribute("numFmtId").as_int()] = n.attribute("formatCode").as_string();
    });
    return root;
}

CellFormat XlsxPackage::Impl::FormatOfXf(long index)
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
            format.Underline = std::string_view(u.attribute("val").as_string("single")) != "none";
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
    format.NumberFormat = custom != NumFmts.end() ? custom->second : BuiltinNumberFormat(numFmt);
    return format;
}

// The index of an element equal to the candidate in the list, appended when there is none.
int XlsxPackage::Impl::FindOrAppend(std::vector<pugi::xml_node> &list,
                                    std::unordered_map<std::string, int> &keys,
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

long XlsxPackage::Impl::NumFmtId(const std::string &code)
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

void XlsxPackage::Impl::SetFlag(pugi::xml_node font, std::string_view local, bool on,
                                const std::string &prefix)
{
    while (pugi::xml_node n = Child(font, local))
        font.remove_child(n);
    if (on)
        ChildInOrder(font, local, kFontOrder, prefix);
}

// The index of the format: the old one with the change applied, appended when no equal
// one is there.
long XlsxPackage::Impl::DerivedXf(long old, const FormatChange &change)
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
            static const std::array<const char *, 4> names = {"bottom", "top", "center", "justify"};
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

} // namespace kelvo
