/*
 * Edits a workbook stored as a zip archive of XML parts. Open reads the whole file into memory,
 * fills m->Values with the cell values and loads the workbook part; the sheet trees are fetched
 * through m->Tree as methods need them. Values and sizes are answered from m->Values, names from
 * m->Sheets, and formulas, formats and layout from the trees, so a method that changes content has
 * to update both the tree and m->Values. The sheet nodes of the workbook part, m->Sheets and
 * m->Values keep one common order, in which callers count from 1 and the vectors from 0. SaveAs
 * writes the result and makes the new name the package's own.
 */
#include "workbook/xlsxpackage.h"

#include "base/safefile.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "workbook/formulashift.h"
#include "workbook/partnames.h"
#include "workbook/sheetnames.h"
#include "workbook/textclean.h"
#include "workbook/xlsutils.h"
#include "workbook/xlsxpackageimpl.h"
#include "workbook/xlsxreader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <zip.h>

namespace kelvo {

using namespace xlsxxml;

namespace {

// The operators of cell-value conditions, in the order of ConditionOperator.
constexpr std::array<std::string_view, 6> kConditionOperators = {
    "equal", "notEqual", "greaterThan", "lessThan", "greaterThanOrEqual", "lessThanOrEqual"};

} // namespace

// --------------------------------------------------------------------------------------------

XlsxPackage::XlsxPackage() : m(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, because the unique_ptr needs its full definition to
// delete it.
XlsxPackage::~XlsxPackage() = default;

// Builds the package in a fixed order: bytes, cell values, zip directory, workbook part, sheet
// list, active sheet. Each step uses what the one before left in the Impl. When a step fails the
// half-built package is released by its unique_ptr, so a caller gets a complete package or none.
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
        // tellg gives -1 when the size cannot be determined. That is refused together with a file
        // over the limit, before any memory is set aside for the content.
        const std::streamoff size = in.tellg();
        // The shift by 20 turns bytes into whole MiB for the message: a limit of 67108864 bytes is
        // shown as 64.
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
    // The 0 tells libzip not to take over the buffer, and libzip does not copy it either. m.Bytes
    // must therefore stay unchanged and in place for as long as m.Zip is open.
    zip_source_t *source = zip_source_buffer_create(m.Bytes.data(), m.Bytes.size(), 0, &error);
    m.Zip = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (m.Zip == nullptr) {
        // An archive that opens takes over the source; when opening fails the source still belongs
        // to this function and has to be freed here.
        if (source != nullptr)
            zip_source_free(source);
        Fail(vertaal("model", "Beschadigd zip-archief"));
    }
    const zip_int64_t count = zip_get_num_entries(m.Zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(m.Zip, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr)
            continue;
        // The index maps the lower-case name to a position in Parts, so names are found whatever
        // their case. The part keeps its archive index i separately, because the two numbers drift
        // apart once an entry without a name has been skipped.
        m.PartIndex.emplace(LowerStr(name), m.Parts.size());
        m.Parts.push_back(Impl::Part{name, i, false, std::nullopt});
    }

    // The usual name serves as the fallback. It is replaced only by an officeDocument relationship
    // whose target is really in the archive; with several such relationships the last one counts.
    m.WorkbookPartName = "xl/workbook.xml";
    if (m.FindPart("_rels/.rels") != nullptr) {
        pugi::xml_document rels;
        m.LoadTree(rels, "_rels/.rels");
        ForChildren(rels.document_element(), "Relationship", [&](pugi::xml_node r) {
            // Only the end of the type is compared, because the transitional and the strict form
            // of the format use different namespaces before it.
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
    // Each sheet element names a relationship, and that relationship names the part. A sheet whose
    // relationship is not found still gets an entry, with an empty part name, so that positions in
    // m.Sheets keep matching the sheet elements.
    for (pugi::xml_node s : m.SheetNodes()) {
        const std::string id = Attr(s, "id", true).as_string();
        std::string target;
        ForChildren(m.RelsRoot(), "Relationship", [&](pugi::xml_node r) {
            if (id == r.attribute("Id").as_string())
                target = ResolvePartTarget(folder, r.attribute("Target").as_string());
        });
        m.Sheets.push_back(Impl::SheetEntry{s.attribute("name").as_string(), target});
    }
    // One sheet number addresses both m.Sheets and m.Values, so the two lists must have the same
    // length before any method may use it.
    if (static_cast<int>(m.Sheets.size()) != m.Values.SheetCount())
        Fail(vertaal("model", "Beschadigde werkmap"));
    // The sheet that was active when the file was saved.
    const int tab = Child(Child(m.WorkbookRoot(), "bookViews"), "workbookView")
                        .attribute("activeTab")
                        .as_int(0);
    // activeTab counts from 0 and Active from 1: tab 2 makes sheet 3 active. A negative tab, or
    // one past the last sheet, falls back to sheet 1.
    m.Active = tab >= 0 && tab < static_cast<int>(m.Sheets.size()) ? tab + 1 : 1;
    // Kept as a part name and not as a number, since numbers shift when sheets are deleted.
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

// Without changes this does nothing, and because SaveAs resets Modified a second call in a row
// does not write again.
void XlsxPackage::Save()
{
    if (m->Modified)
        SaveAs(m->FileName);
}

int XlsxPackage::SheetCount() const
{
    return static_cast<int>(m->Sheets.size());
}

// A number outside 1 to SheetCount gives an empty string and no error.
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

// Gives the value and not the formula. A cell set through SetFormula holds a default CellValue
// here, because nothing in this class calculates results.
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

// Adds the sheet at the end, so the number returned is the new sheet count. A sheet exists only
// when all its records agree: the part, its content type override, the relationship, the sheet
// element in the workbook part, and the entries in Sheets and Values.
int XlsxPackage::AddSheet(const std::string &name)
{
    // Sheets count from 1, so leaving out number 0 leaves out none and gives the names of all
    // sheets.
    const std::vector<std::string> others = m->NamesExcept(0);
    const std::string chosen = name.empty() ? FreeBladName(others) : name;
    // The name is checked before the first change, so a refused name leaves the package as it was.
    CheckSheetName(chosen, others);
    const std::string folder = PartFolder(m->WorkbookPartName);
    std::string part;
    // Takes the lowest free number: with sheet1.xml and sheet3.xml present the new part is
    // sheet2.xml. The index is asked for the lower-case name, so a part called Sheet2.xml also
    // blocks that number.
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
    // The target is written relative to the folder of the workbook part: with folder "xl/" the
    // part "xl/worksheets/sheet4.xml" becomes "worksheets/sheet4.xml".
    m->AddRel(id, kWorksheetType, part.substr(folder.size()));

    pugi::xml_node root = m->WorkbookRoot();
    const std::string prefix = PrefixOf(root);
    pugi::xml_node sheets = ChildInOrder(root, "sheets", kWorkbookOrder, prefix);
    // A sheetId must be unique but has nothing to do with the position, so the new one is one
    // above the highest in use: ids 1 and 5 give 6, although the sheet is the third.
    long maxId = 0;
    ForChildren(sheets, "sheet", [&](pugi::xml_node s) {
        maxId = std::max<long>(maxId, s.attribute("sheetId").as_int());
    });
    // The prefix the workbook part binds to the relationships namespace.
    std::string relPrefix;
    // "xmlns:r" yields the prefix "r". A default "xmlns" declaration is passed over on purpose,
    // because an attribute without a prefix belongs to no namespace and the id needs this one.
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n(a.name());
        if (n.starts_with("xmlns:") && a.value() == kRelNs)
            relPrefix = std::string(n.substr(6));
    }
    // No prefix is bound yet, so one is declared on the root. "r" may already stand for another
    // namespace; then "rr", "rrr" and so on are tried until one is free.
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

// Removes the sheet from the workbook part, the relationships, the parts, the defined names and
// the views. The entries in Sheets and Values go last, because the steps before still use the old
// numbering and the old count.
void XlsxPackage::DeleteSheet(int sheet)
{
    m->CheckSheet(sheet);
    if (SheetCount() == 1)
        Fail(vertaal("model", "Het laatste blad van een werkmap kan niet worden verwijderd"));
    const std::vector<pugi::xml_node> nodes = m->SheetNodes();
    pugi::xml_node node = nodes[static_cast<std::size_t>(sheet - 1)];
    // The id is copied before the node is removed, since a pugixml handle may not be used after
    // its node is gone.
    const std::string id = Attr(node, "id", true).as_string();
    const std::string part = m->Sheets[static_cast<std::size_t>(sheet - 1)].PartName;
    // The relationship goes unless another sheet still names it (a workbook may give two
    // sheets one relationship, which the reader accepts).
    bool relShared = false;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (static_cast<int>(i) + 1 != sheet && id == Attr(nodes[i], "id", true).as_string())
            relShared = true;
    node.parent().remove_child(node);
    if (!relShared)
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
        // Trees is keyed by part name. An entry left behind would be a parsed sheet for a part the
        // package no longer has.
        m->Trees.erase(part);
    }
    // Names local to the sheet go; those of later sheets move up one; references to the sheet
    // in the others become #REF!, as when the sheet is deleted in a spreadsheet.
    const std::string name = m->Sheets[static_cast<std::size_t>(sheet - 1)].Name;
    pugi::xml_node root = m->WorkbookRoot();
    pugi::xml_node names = Child(root, "definedNames");
    // localSheetId counts from 0. Deleting sheet 2 (index 1) drops the names with 1, turns 2 into
    // 1 and leaves 0 alone; names without the attribute belong to the whole workbook and only have
    // their references replaced.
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
    // Both attributes count from 0. With three sheets, deleting sheet 2 turns tab 2 into 1, while
    // tab 1 stays and now means the sheet that followed. Deleting sheet 3 while tab 2 is active
    // gives 1, as 2 is no longer below the remaining count.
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
    // SheetCount is already the new count here. A later active sheet moves down with its number;
    // if the active sheet itself was deleted its successor becomes active, or the one before it
    // when it was the last: 3 of 3 becomes 2.
    if (m->Active > sheet || m->Active > SheetCount())
        --m->Active;
}

// The sheet's own present name is left out of the names it is checked against, so it cannot clash
// with itself. The new name goes to the three places that hold it: the sheet element, Sheets and
// Values.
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

// Replaces the content of the cell and leaves its format. The tree is changed first, and m->Values
// then gets the value in the form it was written, so Cell agrees with the tree. An empty value
// clears a cell that exists but does not create one.
void XlsxPackage::SetValue(int sheet, int row, int col, const CellValue &value)
{
    CheckCell(row, col);
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node c = m->CellNode(t, row, col, value.Kind != CellKind::Empty);
    if (!c)
        return; // nothing there to clear
    // Has to run while the old content is still in the node, so it comes before RemoveContent.
    // SetFormula and SetRichText keep the same order.
    m->BeforeContentChange(t, row, col, c);
    Impl::RemoveContent(c);
    CellValue stored = value;
    switch (value.Kind) {
    case CellKind::Number:
        // A number cell cannot hold infinity or NaN. The text "#NUM!" is written in its place, and
        // the same text goes into the stored value.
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
    // Tidy may drop the row of the cell, so c is not used after this call.
    m->Tidy(t, row, col, c);
    m->Changed(t);
    m->Values.SetCell(sheet, row, col, stored);
}

// Takes the formula with or without its leading "=", of which one is removed: "=A1+B1" is stored
// as "A1+B1". A text that is empty or just "=" fails before the cell is touched.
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
    // Only the formula is written and no result with it. That is why Recalculate is set and the
    // cell becomes empty in m->Values.
    m->AddChild(t, c, "f").text().set(EscapeStoredText(CellTextForFile(text), true).c_str());
    m->Recalculate = true;
    m->Changed(t);
    m->Values.SetCell(sheet, row, col, CellValue{});
}

// Runs without text are dropped, and when none is left the cell is cleared through SetValue. The
// formatting of the runs lives in the tree only; m->Values gets their texts joined into one.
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

// The formula is returned as stored, without "=", and is empty for a cell that has none or does
// not exist.
std::string XlsxPackage::Formula(int sheet, int row, int col) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node c = m->CellNode(t, row, col, false);
    pugi::xml_node f = Child(c, "f");
    if (!f)
        return {};
    const std::string own = f.text().as_string();
    // In a shared formula only the anchor cell is sure to carry the text; the others may hold just
    // the group number si. A cell with text of its own returns that text, shared or not.
    if (!own.empty() || std::string_view(f.attribute("t").as_string()) != "shared")
        return own;
    // A cell of a shared formula: the anchor's formula moved to this cell.
    const std::string si = f.attribute("si").as_string();
    // Looks through the rows for the anchor, which is the cell with the same si and a ref
    // attribute. With the anchor B2 holding "A2*2", cell B5 is three rows down and no columns
    // across, so the result is "A5*2". IndexCells comes first because the loop reads entry.Cells.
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

// Gives runs only for text that is stored as runs; a cell with plain text, a number or nothing
// gives an empty list. The runs come from the cell itself for an inline string and from the shared
// strings part otherwise.
std::vector<TextRun> XlsxPackage::RichText(int sheet, int row, int col) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node c = m->CellNode(t, row, col, false);
    const std::string_view type = c.attribute("t").as_string();
    pugi::xml_node item;
    if (type == "inlineStr") {
        item = Child(c, "is");
    } else if (type == "s") {
        // The shared strings are loaded at the first call that needs them. Loaded is set even when
        // there is no such part, so the search is not repeated; the document is then empty and no
        // item is found.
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
        // The index counts down while the items pass, and the item that meets 0 is taken: index 2
        // gives the third. A missing or unreadable index starts at -1 and moves away from 0, so it
        // finds nothing.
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
        // An underline element without a val attribute means a single underline, hence the
        // default; only "none" switches it off.
        if (pugi::xml_node u = Child(rpr, "u"))
            run.Underline = std::string_view(u.attribute("val").as_string("single")) != "none";
        ForChildren(r, "t", [&](pugi::xml_node tn) { run.Text += tn.text().as_string(); });
        runs.push_back(run);
    });
    return runs;
}

// Takes the content out of all cells and leaves it to Tidy which nodes go. Merges, column widths
// and the other sheet settings are not touched.
void XlsxPackage::ClearSheet(int sheet)
{
    Impl::SheetTree &t = m->Tree(sheet);
    for (auto it = t.Rows.begin(); it != t.Rows.end();) {
        Impl::IndexCells(it->second);
        const int row = it->first;
        ++it; // Tidy may drop the row
        // The cells are copied first, because Tidy may change the very map this loop would
        // otherwise walk through.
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

// Works for a cell without a node too, as XfOf finds the format such a cell shows.
CellFormat XlsxPackage::EffectiveFormat(int sheet, int row, int col) const
{
    CheckCell(row, col);
    Impl::SheetTree &t = m->Tree(sheet);
    return m->FormatOfXf(m->XfOf(t, row, col));
}

// Derives a new format from the one the cell shows and points the cell at it. The old format is
// looked up before the node is created, so a cell that takes its look from elsewhere keeps that
// look as the starting point.
void XlsxPackage::ChangeFormat(int sheet, int row, int col, const FormatChange &change)
{
    CheckCell(row, col);
    Impl::SheetTree &t = m->Tree(sheet);
    const long old = m->XfOf(t, row, col);
    // Only an existing cell is left alone when the format stays the same. A cell without a node
    // that shows format 4 still gets a node and its own s="4".
    const long derived = m->DerivedXf(old, change);
    if (derived == old && m->CellNode(t, row, col, false))
        return;
    pugi::xml_node c = m->CellNode(t, row, col, true);
    // A cell without the s attribute uses format 0, so that number is not written out.
    if (derived == 0)
        c.remove_attribute("s");
    else
        SetAttr(c, "s", std::to_string(derived));
    m->Tidy(t, row, col, c);
    m->Changed(t);
}

// A range that is a single cell or runs backwards is ignored. Overlap with an existing merge fails
// before anything is added, and this includes merging the same range twice.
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
    // The nodes are counted afresh and the old count attribute is not trusted, so a wrong number
    // in the file is put right here.
    std::size_t count = 0;
    ForChildren(merges, "mergeCell", [&count](pugi::xml_node) { ++count; });
    SetAttr(merges, "count", std::to_string(count));
    m->Changed(t);
}

// Entries whose reference cannot be read are left out, so the list may be shorter than the
// mergeCells element.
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

// The width comes in 1/256 of a character while the file holds characters: 2560 is written as 10.
void XlsxPackage::SetColumnWidth(int sheet, int col, double width)
{
    CheckCell(1, col);
    // The condition is written as a negation so that NaN, which fails every comparison, is refused
    // too. SetRowHeight does the same.
    if (!(width >= 0 && width <= 65535))
        Fail(vertaal("model", "Ongeldige kolombreedte"));
    Impl::SheetTree &t = m->Tree(sheet);
    pugi::xml_node cols = ChildInOrder(t.Root, "cols", kWorksheetOrder, t.Prefix);
    const std::string widthText = NumberText(width / 256.0);
    pugi::xml_node target;
    // For column 4 in an element that covers 2 to 6, the copies become 2 to 3 and 5 to 6 and the
    // element itself 4 to 4. The copies keep the old width and style. Once target is set the
    // remaining elements are skipped, including the copy just added behind it.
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
        // No element covers the column, so a new one is put before the first that starts further
        // right, which keeps the list in ascending order. Without such an element it goes at the
        // end.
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

// Empty when no element covers the column or the one that does gives no width; the caller then has
// to apply the default itself. A stored 10.5 is returned as 2688.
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
    // Marks the height as set by hand, so that a spreadsheet does not fit the row to its content
    // again.
    SetAttr(node, "customHeight", "1");
    m->Changed(t);
}

// Empty when the row has no node or its node no height, so a caller can tell a set height from the
// default.
std::optional<double> XlsxPackage::RowHeight(int sheet, int row) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    if (Impl::Row *r = Impl::FindRow(t, row); r != nullptr && r->Node.attribute("ht"))
        return ToDouble(r->Node.attribute("ht").as_string(), kDefaultRowHeight);
    return std::nullopt;
}

// The cell given is the first one that scrolls. For row 3, column 1 this writes ySplit 2,
// topLeftCell A3 and the active pane bottomLeft. Row 1, column 1 leaves nothing to freeze and so
// just removes an existing pane.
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
    // Selections tied to a pane go with the old panes, as they could name one that the new split
    // does not have. A selection without a pane attribute stays.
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

// The reverse of FreezePanes: the first row and column that scroll, or {1, 1} when nothing is
// frozen. A pane that is merely split is not counted, because its split values are distances and
// not numbers of rows and columns.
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

// What the sheet does not state comes back as the default of the format: one page wide and tall,
// no fitting, no grid lines. Flags may be written as "1" or as "true", so both are accepted.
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

// Writes the whole setup and not just differences, so a caller who wants to change one item starts
// from GetPageSetup.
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
    // The page counts have no effect unless fitToPage is on, so without fitting any counts already
    // in the file are left as they are.
    if (setup.FitToPages) {
        SetAttr(page, "fitToWidth", std::to_string(setup.FitWidth));
        SetAttr(page, "fitToHeight", std::to_string(setup.FitHeight));
    }
    // The printOptions element is created only to switch grid lines on. Switching them off removes
    // the attribute from an existing element and leaves its other options.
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

// Writes two linked pieces: the look goes into the styles part, which all sheets share, and the
// rule into the sheet, where dxfId points to that look.
void XlsxPackage::AddConditionalFormat(int sheet, const ConditionalFormat &format)
{
    Impl::SheetTree &t = m->Tree(sheet);
    CheckConditionalFormat(format);
    // front() requires a formula that is not empty, so CheckConditionalFormat has to stay ahead of
    // it.
    std::string formula = format.Formula;
    if (formula.front() == '=')
        formula.erase(0, 1);

    // The look: a differential format appended to the styles.
    pugi::xml_node styles = m->StylesRoot();
    const std::string &sp = m->StylesPrefix;
    pugi::xml_node dxfs = ChildInOrder(styles, "dxfs", kStylesOrder, sp);
    // The number of existing entries is the index of the new one, as dxfId counts from 0: after
    // three entries (0 to 2) the new one is 3 and count becomes 4.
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
    // Each rule gets an element of its own, because the sqref belongs to the element and applies
    // to all rules within it.
    pugi::xml_node cf = AppendInOrder(t.Root, "conditionalFormatting", kWorksheetOrder, t.Prefix);
    cf.append_attribute("sqref").set_value(RangeRef(format.Range).c_str());
    pugi::xml_node rule = cf.append_child((t.Prefix + "cfRule").c_str());
    rule.append_attribute("type").set_value(format.Type == ConditionType::Expression ? "expression"
                                                                                     : "cellIs");
    rule.append_attribute("dxfId").set_value(dxfId);
    // A lower number takes precedence, so the new rule yields to those already there: existing
    // priorities 1 and 4 give 5.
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

// Reads back the two kinds of rule that AddConditionalFormat writes, cell value and expression.
// Rules of other kinds are left out, so the list need not cover all the conditional formatting of
// the sheet.
std::vector<ConditionalFormat> XlsxPackage::ConditionalFormats(int sheet) const
{
    Impl::SheetTree &t = m->Tree(sheet);
    std::vector<pugi::xml_node> dxfs;
    bool stylesRead = false;
    std::vector<ConditionalFormat> found;
    ForChildren(t.Root, "conditionalFormatting", [&](pugi::xml_node cf) {
        CellRange range;
        // sqref may list several ranges separated by spaces; only the first is reported, so "A1:A5
        // C1:C5" gives A1:A5. Without a space find returns npos and substr takes the whole text.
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
                // The looks are collected once, at the first rule that refers to one, so a sheet
                // without such rules never touches the styles.
                if (!stylesRead) {
                    ForChildren(Child(m->StylesRoot(), "dxfs"), "dxf",
                                [&dxfs](pugi::xml_node d) { dxfs.push_back(d); });
                    stylesRead = true;
                }
                const long index = id.as_int(-1);
                // An index outside the list leaves both colours unset, and the rule itself is
                // still reported.
                if (index >= 0 && index < static_cast<long>(dxfs.size())) {
                    pugi::xml_node dxf = dxfs[static_cast<std::size_t>(index)];
                    format.FontColor = ColorOf(Child(Child(dxf, "font"), "color"));
                    pugi::xml_node pattern = Child(Child(dxf, "fill"), "patternFill");
                    format.FillColor = ColorOf(Child(pattern, "bgColor"));
                    // Files that give the fill only as a foreground colour are covered by this
                    // second look; the background colour goes first, as it is the one
                    // AddConditionalFormat writes.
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
    // The ending is compared in lower case, so "Data.XLSX" counts as well. Macros are dropped
    // before the content is chosen below, since an .xlsx file may not hold them.
    const bool asXlsx = LowerStr(fileName).ends_with(".xlsx");
    if (asXlsx && m->HasMacros())
        m->DropMacros();
    std::string content;
    if (!m->Modified) {
        if (fileName == m->FileName)
            return; // nothing changed: the file is not touched
        content = m->Bytes;
    } else {
        // PrepareForSave comes first because Pack collects the parts in their final state.
        m->PrepareForSave();
        content = m->Pack();
    }
    std::string reason;
    // When the file cannot be replaced, the name and the Modified flag keep their old values, so
    // the changes still count as unsaved and a later Save tries again.
    if (!ReplaceFileSafely(fileName, content, {}, reason))
        Fail(reason);
    // From here on the package belongs to the new file, and a later Save writes there.
    m->FileName = fileName;
    m->Modified = false;
}

} // namespace kelvo
