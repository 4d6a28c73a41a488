// The comparison of two locations as text lines and as the difference workbook.

#include "base/numberformat.h"
#include "base/vertaal.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "reports/compare.h"
#include "workbook/sheetnames.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsutils.h"

#include <algorithm>

namespace kelvo {

namespace {

std::string T(std::string_view text)
{
    return vertaal("reports", text);
}

// The description of an object of a comparison list; a location as "Locatie" (or, within a
// line of differences, "locatie").
std::string Describe(const ModelObject *object, bool lowerLocation)
{
    // The first cast that succeeds decides. A null pointer fails every cast and ends at the empty
    // text below.
    if (dynamic_cast<const TNetwerk *>(object) != nullptr)
        return lowerLocation ? vertaal("reports", "locatie") : vertaal("reports", "Locatie");
    if (const auto *s = dynamic_cast<const TSheet *>(object))
        return DescribeSheet(*s);
    if (const auto *o = dynamic_cast<const TOmgeving *>(object))
        return DescribeOmgeving(o);
    // Takes whatever derives from TZelmarObject and matched none of the casts above. A derived
    // type that needs a wording of its own has to be tested before this line.
    if (const auto *z = dynamic_cast<const TZelmarObject *>(object))
        return DescribeObject(z, 7);
    if (const auto *g = dynamic_cast<const TGedrag *>(object))
        return DescribeGedrag(*g);
    if (const auto *g = dynamic_cast<const TGroei *>(object))
        return DescribeGroei(*g);
    if (const auto *p = dynamic_cast<const TPatroon *>(object))
        return DescribePatroon(*p);
    if (const auto *s = dynamic_cast<const TSelectie *>(object))
        return DescribeSelectie(s);
    return {};
}

// The noun of the kind of an object, for the workbook; "locatie" for a location.
std::string KindNoun(const ModelObject *object)
{
    if (dynamic_cast<const TNetwerk *>(object) != nullptr)
        return vertaal("reports", "locatie");
    if (dynamic_cast<const TSheet *>(object) != nullptr)
        return GetSheetNoun();
    if (dynamic_cast<const TOmgeving *>(object) != nullptr)
        return GetOmgevingNoun();
    // The branch itself is passed along, since its noun depends on the branch; the other kinds
    // have one noun each.
    if (const auto *tak = dynamic_cast<const TTak *>(object))
        return GetTakNoun(tak);
    if (dynamic_cast<const TTekst *>(object) != nullptr)
        return GetTekstNoun();
    if (dynamic_cast<const TLegenda *>(object) != nullptr)
        return GetLegendaNoun();
    if (dynamic_cast<const TGedrag *>(object) != nullptr)
        return GetGedragNoun();
    if (dynamic_cast<const TGroei *>(object) != nullptr)
        return GetGroeiNoun();
    if (dynamic_cast<const TPatroon *>(object) != nullptr)
        return GetPatroonNoun();
    if (dynamic_cast<const TSelectie *>(object) != nullptr)
        return GetSelectieNoun();
    return {};
}

// Locations, environments, texts and legends fall through to the empty text, and PutText then
// leaves their name cell unset.
std::string NameOf(const ModelObject *object)
{
    if (const auto *s = dynamic_cast<const TSheet *>(object))
        return s->Naam;
    if (const auto *t = dynamic_cast<const TTak *>(object))
        return t->Naam;
    if (const auto *g = dynamic_cast<const TGedrag *>(object))
        return g->Naam;
    if (const auto *g = dynamic_cast<const TGroei *>(object))
        return g->Naam;
    if (const auto *p = dynamic_cast<const TPatroon *>(object))
        return p->Naam;
    if (const auto *s = dynamic_cast<const TSelectie *>(object))
        return s->Naam;
    return {};
}

// Branches, texts and legends have an ID to show; for the other kinds the ID column stays unset.
std::string IdOf(const ModelObject *object)
{
    if (dynamic_cast<const TTak *>(object) != nullptr ||
        dynamic_cast<const TTekst *>(object) != nullptr ||
        dynamic_cast<const TLegenda *>(object) != nullptr)
        return GetObjectID(object);
    return {};
}

// Writes to whichever sheet is active, so a caller has to call SetActiveSheet first. Empty text
// creates no cell value at all.
void PutText(EditableWorkbook &xls, int row, int col, const std::string &text)
{
    if (!text.empty())
        xls.SetValue(xls.ActiveSheet(), row, col, CellValue::MakeText(text));
}

void PutValue(EditableWorkbook &xls, int row, int col, const std::string &value, bool numeric)
{
    // Has to come before the conversion: a difference told without values may not turn into a
    // number in the sheet.
    if (value.empty())
        return;
    xls.SetValue(xls.ActiveSheet(), row, col,
                 numeric ? CellValue::MakeNumber(StrToRealOrZero(value))
                         : CellValue::MakeText(value));
}

// The titles arrive untranslated and go through T here. Columns count from 1 while the vector
// counts from 0: six titles fill columns 1 to 6 of row 1, and the same six cells become bold.
void Headers(EditableWorkbook &xls, const std::vector<std::string> &titles)
{
    for (std::size_t c = 0; c < titles.size(); ++c)
        PutText(xls, 1, static_cast<int>(c) + 1, T(titles[c]));
    SetXlsRangeBold(xls, 1, 1, 1, static_cast<int>(titles.size()));
}

// The active sheet of the difference workbook: one row per object.
void WriteObjectListSheet(EditableWorkbook &xls, const TObjectLijst &Objects)
{
    Headers(xls, {VERTAAL_NOOP("reports", "Soort"), VERTAAL_NOOP("reports", "Naam"),
                  VERTAAL_NOOP("reports", "ID")});
    // Row 1 holds the headings. The row is raised before each object is written, so after the loop
    // it is the last row in use: 4 for three objects, 1 for an empty list, and the autofit range
    // follows it.
    int row = 1;
    for (const ModelObject *object : Objects) {
        ++row;
        // A location gets no kind here, and NameOf and IdOf give nothing for it either, so its row
        // stays blank. The sheet of attribute differences does show the noun of a location.
        if (dynamic_cast<const TNetwerk *>(object) == nullptr)
            PutText(xls, row, 1, KindNoun(object));
        PutText(xls, row, 2, NameOf(object));
        PutText(xls, row, 3, IdOf(object));
    }
    AutofitXlsColumns(xls, 1, 1, row, 3);
    // Freezing at A2 keeps the heading row in view while the rows below it scroll.
    FreezeXlsPanes(xls, "A2");
}

// Gathers the names of all other sheets, so that the wanted name can be fitted to them. The
// present name of the sheet itself is left out, as it is about to be replaced.
void SheetNamed(WorkbookModel &xls, int sheet, const std::string &wanted)
{
    std::vector<std::string> others;
    for (int s = 1; s <= xls.SheetCount(); ++s)
        if (s != sheet)
            others.push_back(xls.SheetName(s));
    xls.RenameSheet(sheet, SanitizeSheetName(wanted, others));
}

} // namespace

void DescribeCompareObjects(const TObjectLijst &Objects, TStringList &Lines)
{
    for (const ModelObject *object : Objects)
        Lines.push_back(Describe(object, false));
}

// Groups by AObject, and only neighbours: an object that returns after another one starts a second
// line. Two differences of one object give, for example, "X: Lengte: 10 vs. 12; Naam: a vs. b; ",
// with the last "; " left in place.
void DescribeVerschillen(const TVerschilLijst &Verschillen, TStringList &Lines)
{
    const ModelObject *current = nullptr;
    std::string line;
    for (const auto &v : Verschillen) {
        // The test for an empty line starts the very first run, even if its AObject is null and so
        // equals the initial value of current. Once a run has begun, the line holds at least ": "
        // and is no longer empty.
        if (line.empty() || v->AObject != current) {
            if (!line.empty())
                Lines.push_back(line);
            current = v->AObject;
            line = Describe(current, true) + ": ";
        }
        line += v->Attribuutnaam;
        // One filled side is enough to show both: an empty A against "x" reads ":  vs. x".
        if (!v->A.empty() || !v->B.empty())
            line += ": " + v->A + " vs. " + v->B;
        line += "; ";
    }
    // A run is stored when the next one begins, so the last run has to be stored here. Without
    // differences nothing is appended.
    if (!line.empty())
        Lines.push_back(line);
}

void FormatCompareResults(const TObjectLijst &OnlyInA, const TVerschilLijst &Verschillen,
                          const TObjectLijst &OnlyInB, TStringList &LinesA, TStringList &LinesDiff,
                          TStringList &LinesB)
{
    DescribeCompareObjects(OnlyInA, LinesA);
    DescribeVerschillen(Verschillen, LinesDiff);
    DescribeCompareObjects(OnlyInB, LinesB);
}

std::unique_ptr<WorkbookModel> BuildDifferenceWorkbook(const TObjectLijst &OnlyInA,
                                                       const TVerschilLijst &Verschillen,
                                                       const TObjectLijst &OnlyInB)
{
    // The three sheets exist from the start and are addressed by number from 1; their order
    // matches the numbers used in the choice of the active sheet at the end.
    auto xls = std::make_unique<WorkbookModel>(3);
    SheetNamed(*xls, 1, vertaal("reports", "In deze, niet in die andere"));
    SheetNamed(*xls, 2, vertaal("reports", "Attribuutverschillen"));
    SheetNamed(*xls, 3, vertaal("reports", "In die andere, niet in deze"));

    xls->SetActiveSheet(1);
    WriteObjectListSheet(*xls, OnlyInA);

    xls->SetActiveSheet(2);
    Headers(*xls,
            {VERTAAL_NOOP("reports", "Soort"), VERTAAL_NOOP("reports", "Naam"),
             VERTAAL_NOOP("reports", "ID"), VERTAAL_NOOP("reports", "Attribuutnaam"),
             VERTAAL_NOOP("reports", "Deze waarde"), VERTAAL_NOOP("reports", "Andere waarde")});
    int row = 1;
    for (const auto &v : Verschillen) {
        ++row;
        // Kind, name and ID come from the object in A alone. If the counterpart in B bears another
        // name, that shows only as a difference in the last two columns.
        PutText(*xls, row, 1, KindNoun(v->AObject));
        PutText(*xls, row, 2, NameOf(v->AObject));
        PutText(*xls, row, 3, IdOf(v->AObject));
        PutText(*xls, row, 4, v->Attribuutnaam);
        PutValue(*xls, row, 5, v->A, v->Numeriek);
        PutValue(*xls, row, 6, v->B, v->Numeriek);
    }
    AutofitXlsColumns(*xls, 1, 1, row, 6);
    FreezeXlsPanes(*xls, "A2");

    xls->SetActiveSheet(3);
    WriteObjectListSheet(*xls, OnlyInB);

    // The workbook opens on the first sheet that has rows: with OnlyInA empty and four differences
    // that is sheet 2. If all three lists are empty it is sheet 1.
    xls->SetActiveSheet(!OnlyInA.empty() ? 1 : !Verschillen.empty() ? 2 : !OnlyInB.empty() ? 3 : 1);
    return xls;
}

std::string DifferenceWorkbookName(const std::string &Caption, const std::tm &moment)
{
    std::string caption = Caption;
    // The name is appended to a folder path, where a "/" would start a subfolder. Caption "A/B"
    // gives "Locatieverschil A_B", then the time stamp and the extension.
    std::replace(caption.begin(), caption.end(), '/', '_');
    std::string name = vertaal("reports", "Locatieverschil");
    if (!caption.empty())
        name += " " + caption;
    return name + " " + ExportTimeStamp(moment) + ".xlsx";
}

void WriteDifferenceWorkbook(const TObjectLijst &OnlyInA, const TVerschilLijst &Verschillen,
                             const TObjectLijst &OnlyInB, const std::string &Caption,
                             std::string &FileName, std::string &Reason, const ExportClock &Clock)
{
    // The work is handed over as a function that refers to the caller's variables. It sets
    // FileName only after the save has succeeded, so a path in it stands for a written file;
    // SaveNewWorkbookFile receives Reason to fill in.
    BuildExportWorkbook(FileName, Reason, [&] {
        std::unique_ptr<WorkbookModel> xls = BuildDifferenceWorkbook(OnlyInA, Verschillen, OnlyInB);
        // A Clock without a function falls back to LocalNow, as calling it would fail.
        std::string path =
            ExportFolder() + DifferenceWorkbookName(Caption, Clock ? Clock() : LocalNow());
        if (SaveNewWorkbookFile(*xls, path, Reason))
            FileName = path;
    });
}

// For callers that need no explanation: the reason is dropped, and the default clock applies.
void WriteDifferenceWorkbook(const TObjectLijst &OnlyInA, const TVerschilLijst &Verschillen,
                             const TObjectLijst &OnlyInB, const std::string &Caption,
                             std::string &FileName)
{
    std::string reason;
    WriteDifferenceWorkbook(OnlyInA, Verschillen, OnlyInB, Caption, FileName, reason);
}

} // namespace kelvo
