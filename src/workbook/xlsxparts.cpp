/*
 * Parts live in a list with an index from lower-cased name to position, and FindPart is the lookup
 * the reading, replacing and removing code goes through. Replaced content stays in memory and
 * takes precedence over the archive entry in PartBytes, which LoadTree then parses. The
 * relationships and content types are parsed on first use and kept as trees; edits go into those
 * trees and set a Changed flag rather than touching the part's bytes.
 */
#include "base/utils.h"
#include "base/vertaal.h"
#include "workbook/partnames.h"
#include "workbook/xlsxpackageimpl.h"

#include <cstdint>
#include <set>

// The parts of an opened package: read from the archive (unpacked only when they are read),
// replaced and removed; the relationships of the workbook part and the content types.

namespace kelvo {

using namespace xlsxxml;

namespace {

// Parts parsed into a tree to be read for formats or changed; larger ones are refused (the tree
// of a part takes several times its size).
constexpr std::size_t kMaxTreePartBytes = 32u << 20;

} // namespace

// --- parts ---

XlsxPackage::Impl::Part *XlsxPackage::Impl::FindPart(const std::string &name)
{
    // A removed part keeps its place in the list and index, so the flag has to be tested as well
    // as the index; callers see null in both cases.
    auto it = PartIndex.find(LowerStr(name));
    if (it == PartIndex.end() || Parts[it->second].Removed)
        return nullptr;
    return &Parts[it->second];
}

std::string XlsxPackage::Impl::PartBytes(const std::string &name)
{
    Part *part = FindPart(name);
    if (part == nullptr)
        Fail(vertaal("model", "Onderdeel ontbreekt:") + " " + name);
    // Replaced or added content is returned before the archive is consulted. A part added by
    // SetPart has Source -1 but also has Content, so the casts of Source below are not reached for
    // it.
    if (part->Content)
        return *part->Content;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(Zip, static_cast<zip_uint64_t>(part->Source), 0, &st) != 0)
        Fail(vertaal("model", "Beschadigd zip-archief") + " (" + name + ")");
    // An entry that doesn't state its size is refused too, because the buffer below is allocated
    // from that size. The limit is 32 * 1048576 = 33554432 bytes, and a part of exactly that size
    // still passes.
    if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size > kMaxTreePartBytes)
        Fail(vertaal("model", "Onderdeel te groot om te wijzigen:") + " " + name);
    zip_file_t *file = zip_fopen_index(Zip, static_cast<zip_uint64_t>(part->Source), 0);
    if (file == nullptr)
        Fail(vertaal("model", "Beschadigd zip-archief") + " (" + name + ")");
    std::string data(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t got = zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    // A short read counts as damage as much as an error does; otherwise the tail of the buffer
    // would be zero bytes taken for content.
    if (got < 0 || static_cast<std::uint64_t>(got) != st.size)
        Fail(vertaal("model", "Beschadigd zip-archief") + " (" + name + ")");
    return data;
}

void XlsxPackage::Impl::LoadTree(pugi::xml_document &doc, const std::string &name)
{
    const std::string data = PartBytes(name);
    // load_buffer makes its own copy of the bytes, so the tree stays valid after `data` is gone.
    const pugi::xml_parse_result result =
        doc.load_buffer(data.data(), data.size(), kParseFlags, pugi::encoding_utf8);
    if (!result)
        Fail(vertaal("model", "Ongeldige XML in") + " " + name + " (" + result.description() + ")");
}

void XlsxPackage::Impl::SetPart(const std::string &name, std::string content)
{
    // A live part is changed in place and keeps its position. A removed one is not revived: a new
    // entry is appended and the index is pointed at it, while the old entry stays behind marked as
    // removed.
    if (Part *part = FindPart(name)) {
        part->Content = std::move(content);
        return;
    }
    // The size before the push is the position the new part gets, so this must come before
    // push_back.
    PartIndex[LowerStr(name)] = Parts.size();
    Parts.push_back(Part{name, -1, false, std::move(content)});
}

void XlsxPackage::Impl::RemovePart(const std::string &name)
{
    if (Part *part = FindPart(name))
        part->Removed = true;
}

// --- the workbook part and its relationships ---

pugi::xml_node XlsxPackage::Impl::SheetsNode()
{
    return Child(WorkbookRoot(), "sheets");
}

std::vector<pugi::xml_node> XlsxPackage::Impl::SheetNodes()
{
    // The handles are gathered in document order into a separate list; a sheet element added later
    // is not in a list taken earlier.
    std::vector<pugi::xml_node> nodes;
    ForChildren(SheetsNode(), "sheet", [&](pugi::xml_node s) { nodes.push_back(s); });
    return nodes;
}

pugi::xml_node XlsxPackage::Impl::RelsRoot()
{
    // A workbook without a relationships part gets an empty root in memory, so that AddRel has
    // something to append to. Changed stays unset, so a mere lookup doesn't count as an edit.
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

pugi::xml_node XlsxPackage::Impl::ContentTypesRoot()
{
    if (!ContentTypes.Loaded) {
        LoadTree(ContentTypes.Doc, "[Content_Types].xml");
        ContentTypes.Loaded = true;
    }
    return ContentTypes.Doc.document_element();
}

pugi::xml_node XlsxPackage::Impl::FindRel(std::string_view typeSuffix)
{
    pugi::xml_node found;
    ForChildren(RelsRoot(), "Relationship", [&](pugi::xml_node r) {
        // The first match in document order wins, and a null node comes back when there is none.
        // Comparing only the end of the type lets the same relationship be found under different
        // namespace prefixes.
        if (!found && std::string_view(r.attribute("Type").as_string()).ends_with(typeSuffix))
            found = r;
    });
    return found;
}

std::string XlsxPackage::Impl::NewRelId()
{
    // Gives the lowest free number: with rId1 and rId3 taken the answer is rId2. Nothing is
    // reserved, so a second call before AddRel returns the same id.
    std::set<std::string> taken;
    ForChildren(RelsRoot(), "Relationship",
                [&](pugi::xml_node r) { taken.insert(r.attribute("Id").as_string()); });
    for (int n = 1;; ++n) {
        std::string id = "rId" + std::to_string(n);
        if (!taken.count(id))
            return id;
    }
}

void XlsxPackage::Impl::AddRel(const std::string &id, std::string_view type,
                               const std::string &target)
{
    // The new element takes the prefix of the root, since without it the element could fall
    // outside the namespace of its siblings.
    pugi::xml_node r = RelsRoot().append_child((PrefixOf(RelsRoot()) + "Relationship").c_str());
    r.append_attribute("Id").set_value(id.c_str());
    r.append_attribute("Type").set_value(std::string(type).c_str());
    r.append_attribute("Target").set_value(target.c_str());
    WorkbookRels.Changed = true;
}

void XlsxPackage::Impl::RemoveRel(pugi::xml_node rel)
{
    RelsRoot().remove_child(rel);
    WorkbookRels.Changed = true;
}

void XlsxPackage::Impl::SetOverride(const std::string &partName, std::string_view contentType)
{
    // Overrides name a part with a leading slash, while the part names here go without one.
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
        // Created empty so that the one assignment below serves both a new and an existing entry.
        found.append_attribute("ContentType");
    }
    found.attribute("ContentType").set_value(std::string(contentType).c_str());
    ContentTypes.Changed = true;
}

void XlsxPackage::Impl::RemoveOverride(const std::string &partName)
{
    const std::string path = LowerStr("/" + partName);
    pugi::xml_node root = ContentTypesRoot();
    ForChildren(root, "Override", [&](pugi::xml_node o) {
        if (LowerStr(o.attribute("PartName").as_string()) == path) {
            root.remove_child(o);
            // Set only when an entry really goes, so removing a part that has no override leaves
            // the tree unmarked.
            ContentTypes.Changed = true;
        }
    });
}

} // namespace kelvo
