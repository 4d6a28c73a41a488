#include "base/vertaal.h"
#include "workbook/formulashift.h"
#include "workbook/textclean.h"
#include "workbook/xlsutils.h"
#include "workbook/xlsxpackageimpl.h"

#include <algorithm>
#include <tuple>

// A sheet's XML as it is read for formats and changed: its rows and cells numbered, found and
// made in order, the contents of a cell replaced (array and shared formulas kept whole), and what
// a cell no longer holds tidied away.

namespace kelvo {

using namespace xlsxxml;

// --- sheets ---

std::vector<std::string> XlsxPackage::Impl::NamesExcept(int sheet) const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Sheets.size(); ++i)
        if (static_cast<int>(i) + 1 != sheet)
            names.push_back(Sheets[i].Name);
    return names;
}

void XlsxPackage::Impl::CheckSheet(int sheet) const
{
    if (sheet < 1 || sheet > static_cast<int>(Sheets.size()))
        Fail(vertaal("model", "Blad bestaat niet:") + " " + std::to_string(sheet));
}

XlsxPackage::Impl::SheetTree &XlsxPackage::Impl::Tree(int sheet)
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

pugi::xml_node XlsxPackage::Impl::SheetData(SheetTree &t, bool create)
{
    if (pugi::xml_node data = Child(t.Root, "sheetData"))
        return data;
    return create ? ChildInOrder(t.Root, "sheetData", kWorksheetOrder, t.Prefix) : pugi::xml_node();
}

// Gives every row and cell its number (rows and cells may leave it out), and finds the
// ranges of array formulas.
void XlsxPackage::Impl::IndexRows(SheetTree &t)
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

XlsxPackage::Impl::Row *XlsxPackage::Impl::FindRow(SheetTree &t, int row)
{
    auto it = t.Rows.find(row);
    return it != t.Rows.end() ? &it->second : nullptr;
}

void XlsxPackage::Impl::IndexCells(Row &row)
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

XlsxPackage::Impl::Row &XlsxPackage::Impl::RowFor(SheetTree &t, int row)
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

pugi::xml_node XlsxPackage::Impl::CellNode(SheetTree &t, int row, int col, bool create)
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
    pugi::xml_node node = after != r->Cells.end()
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
void XlsxPackage::Impl::Tidy(SheetTree &t, int row, int col, pugi::xml_node c)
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

long XlsxPackage::Impl::InheritedXf(SheetTree &t, int row, int col)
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

long XlsxPackage::Impl::XfOf(SheetTree &t, int row, int col)
{
    if (pugi::xml_node c = CellNode(t, row, col, false)) {
        if (pugi::xml_attribute s = c.attribute("s"))
            return ToLong(s.value(), 0);
        return 0;
    }
    return InheritedXf(t, row, col);
}

void XlsxPackage::Impl::Changed(SheetTree &t)
{
    t.Changed = true;
    Modified = true;
}

// Before the content of a cell changes: an array formula may only change as a whole; the
// anchor of a shared formula hands its formula to another cell of its group.
void XlsxPackage::Impl::BeforeContentChange(SheetTree &t, int row, int col, pugi::xml_node c)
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
void XlsxPackage::Impl::RemoveContent(pugi::xml_node c)
{
    for (std::string_view local : {"f", "v", "is"})
        while (pugi::xml_node n = Child(c, local))
            c.remove_child(n);
    c.remove_attribute("t");
    c.remove_attribute("cm");
    c.remove_attribute("vm");
}

pugi::xml_node XlsxPackage::Impl::AddChild(SheetTree &t, pugi::xml_node parent,
                                           std::string_view local)
{
    return ChildInOrder(parent, local, kCellOrder, t.Prefix);
}

void XlsxPackage::Impl::WriteInline(SheetTree &t, pugi::xml_node c,
                                    const std::vector<TextRun> &runs)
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

} // namespace kelvo
