#pragma once

// The inside of XlsxPackage, shared by the files that implement it: xlsxpackage.cpp (the
// workbook's own functions: opening, reading and changing cells, sheets and formats, saving),
// xlsxparts.cpp (the parts of the package, the workbook part's relationships and the content
// types), xlsxsheettree.cpp (a sheet's XML: its rows, cells and their contents), xlsxstyles.cpp
// (the cell formats read from the styles and derived into them) and xlsxsave.cpp (writing the
// patched package).

#include "workbook/workbook.h"
#include "workbook/xlsxpackage.h"
#include "workbook/xlsxxml.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <zip.h>

namespace kelvo {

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

    // --- parts (xlsxparts.cpp) ---
    Part *FindPart(const std::string &name);
    std::string PartBytes(const std::string &name);
    void LoadTree(pugi::xml_document &doc, const std::string &name);
    void SetPart(const std::string &name, std::string content);
    void RemovePart(const std::string &name);

    // --- the workbook part and its relationships (xlsxparts.cpp) ---
    pugi::xml_node WorkbookRoot() { return Workbook.Doc.document_element(); }
    pugi::xml_node SheetsNode();
    std::vector<pugi::xml_node> SheetNodes();
    pugi::xml_node RelsRoot();
    pugi::xml_node ContentTypesRoot();
    pugi::xml_node FindRel(std::string_view typeSuffix);
    std::string NewRelId();
    void AddRel(const std::string &id, std::string_view type, const std::string &target);
    void RemoveRel(pugi::xml_node rel);
    void SetOverride(const std::string &partName, std::string_view contentType);
    void RemoveOverride(const std::string &partName);

    // --- sheets (xlsxsheettree.cpp) ---
    std::vector<std::string> NamesExcept(int sheet) const;
    void CheckSheet(int sheet) const;
    SheetTree &Tree(int sheet);
    static pugi::xml_node SheetData(SheetTree &t, bool create);
    static void IndexRows(SheetTree &t);
    static Row *FindRow(SheetTree &t, int row);
    static void IndexCells(Row &row);
    Row &RowFor(SheetTree &t, int row);
    pugi::xml_node CellNode(SheetTree &t, int row, int col, bool create);
    void Tidy(SheetTree &t, int row, int col, pugi::xml_node c);
    long InheritedXf(SheetTree &t, int row, int col);
    long XfOf(SheetTree &t, int row, int col);
    void Changed(SheetTree &t);
    void BeforeContentChange(SheetTree &t, int row, int col, pugi::xml_node c);
    static void RemoveContent(pugi::xml_node c);
    pugi::xml_node AddChild(SheetTree &t, pugi::xml_node parent, std::string_view local);
    void WriteInline(SheetTree &t, pugi::xml_node c, const std::vector<TextRun> &runs);

    // --- styles (xlsxstyles.cpp) ---
    pugi::xml_node StylesRoot();

    std::string StylesPart;
    std::string StylesPrefix;

    CellFormat FormatOfXf(long index);
    int FindOrAppend(std::vector<pugi::xml_node> &list, std::unordered_map<std::string, int> &keys,
                     std::string_view listName, pugi::xml_node candidate);
    long NumFmtId(const std::string &code);
    static void SetFlag(pugi::xml_node font, std::string_view local, bool on,
                        const std::string &prefix);
    long DerivedXf(long old, const FormatChange &change);

    // --- saving (xlsxsave.cpp) ---
    static bool IsHidden(pugi::xml_node sheetNode);
    void RecordActiveSheet();
    void PrepareForSave();
    static void UpdateDimension(SheetTree &t);
    std::string Pack();
    bool HasMacros() { return static_cast<bool>(FindRel("/vbaProject")); }
    void DropMacros();
};

} // namespace kelvo
