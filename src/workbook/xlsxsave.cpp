#include "base/vertaal.h"
#include "workbook/partnames.h"
#include "workbook/xlsxpackageimpl.h"

#include <algorithm>
#include <cstdint>

// Writing the patched package: the active sheet recorded, the changed trees serialised, the
// calculation chain dropped when the workbook recalculates, and every part packed, those not
// changed copied as they are stored; the macros dropped for a name ending in ".xlsx".

namespace kelvo {

using namespace xlsxxml;

// --- saving ---

bool XlsxPackage::Impl::IsHidden(pugi::xml_node sheetNode)
{
    const std::string_view state = sheetNode.attribute("state").as_string("visible");
    return state == "hidden" || state == "veryHidden";
}

// The file opens on the active sheet: the workbook view names it, and it alone of the
// sheets that were marked selected is selected (two selected sheets would open grouped, and
// typing would change both). Sheets other than the one that was and the one that is active
// are not touched. A hidden sheet is not made the one shown, and when either sheet cannot
// be read for its views (too large) the file keeps the sheet it had.
void XlsxPackage::Impl::RecordActiveSheet()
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

void XlsxPackage::Impl::PrepareForSave()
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

void XlsxPackage::Impl::UpdateDimension(SheetTree &t)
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

std::string XlsxPackage::Impl::Pack()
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

void XlsxPackage::Impl::DropMacros()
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

} // namespace kelvo
