/*
 * Turns a report definition and a network into plain text lines, a Word document or an Excel
 * workbook. SchrijfRapport decides the content and its order and drives an output object, and
 * three classes turn the same calls into lines, document tables or worksheets. For a table the
 * order of calls matters: heading, then for each row its begin, its cells and its end, then the
 * table end, since the outputs keep their place between calls. MaakRapport picks the output by
 * Options.Doel, saves the file when there is one, and tells the user how it went.
 */
#include "reports/rapporteren.h"

#include "base/dateformat.h"
#include "base/fileutils.h"
#include "base/numberformat.h"
#include "base/pngsize.h"
#include "base/safefile.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/count.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/objref.h"
#include "rating/kabel.h"
#include "reports/sorteer.h"
#include "reports/word.h"
#include "workbook/sheetnames.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsutils.h"

#include <algorithm>
#include <new>

namespace kelvo {

namespace {

// The translation context of the fixed labels, and the default one for the padded labels in
// SchrijfEigenschappen.
constexpr const char *Context = "Rapporteren";

// The kinds whose workbook headings get the alignment for numbers; booleans have one of their own
// and texts keep the default.
bool IsGetal(char soort)
{
    return soort == SoortReal || soort == SoortFixed || soort == SoortInteger;
}

// The text with its first letter raised.
std::string EersteHoofdletter(const std::string &text)
{
    return UpperFirstChar(text);
}

// ---- text ------------------------------------------------------------------------------------

class TekstUitvoer : public RapportUitvoer {
public:
    // Keeps a reference, so the list must outlive this object; MaakRapport passes the Tekst of its
    // result, which fills while the report is written.
    explicit TekstUitvoer(TStringList &lines) : lines_(lines) {}

    void SchrijfRegels(const TStringList &Lines, const std::string &) override
    {
        lines_.insert(lines_.end(), Lines.begin(), Lines.end());
    }

    void SchrijfTabelKop(const std::string &Title, std::int32_t, const TKolommen &Kolommen) override
    {
        // The three heading lines grow together: each column adds its width W and one space, just
        // as SchrijfCel adds a space after a cell, so headings and values stay in line.
        std::string namen, eenheden, streepjes;
        for (const TAttribuutBeschrijving *k : Kolommen) {
            const std::int32_t W = AttribuutBreedte(*k);
            // Names of text and boolean columns start at the left edge of the column; the others
            // are pushed to the right edge, above the last digits of their numbers.
            namen +=
                (k->Soort == SoortBoolean || k->Soort == SoortTekst ? PadRightSpaces(k->Naam, W)
                                                                    : PadLeftSpaces(k->Naam, W)) +
                " ";
            eenheden += PadLeftSpaces(k->Eenheid, W) + " ";
            streepjes += StringOfDashes(W) + " ";
        }
        // The length is counted in characters, and one less because of the space after the last
        // column: names filling widths 8 and 5 give 9 + 6 = 15 characters and a rule of 14 dashes.
        // The caller never passes an empty column list, which would give -1.
        scheiding_ = StringOfDashes(CharLength(namen) - 1);
        lines_.push_back(UpperCaseText(Title));
        lines_.push_back(scheiding_);
        lines_.push_back(namen);
        lines_.push_back(eenheden);
        lines_.push_back(streepjes);
    }

    void BeginRij() override { rij_.clear(); }
    void SchrijfCel(const TAttribuutWaarde &V) override { rij_ += V.SizedString + " "; }
    void EindRij() override
    {
        // A row in which no cell has anything to show is left out, so the table can have fewer
        // rows than the count given with the heading.
        if (!IsBlank(rij_)) {
            lines_.push_back(rij_);
        }
    }
    void EindTabel() override
    {
        // Closes the table with the rule built by SchrijfTabelKop, so the heading must have been
        // written first.
        lines_.push_back(scheiding_);
        lines_.push_back("");
    }
    // Lines of text can't hold pictures, so the graphics option changes nothing in this output.
    void SchrijfBladafbeeldingen(const std::vector<const TSheet *> &) override {}

private:
    TStringList &lines_;
    std::string rij_;
    std::string scheiding_;
};

// The picture of a sheet from the program; empty when there is none or drawing failed. A sheet
// whose drawing failed loses its picture and the report goes on, but the loss is kept in missing
// (the sheet's name and the reason) for the message that the report was saved.
std::string BladAfbeelding(const RapportPorts &ports, const TNetwerk &netwerk, const TSheet &sheet,
                           bool allObjects, bool resultMode, TStringList &missing)
{
    // Without a picture port nothing counts as lost: the result is empty and missing stays as it
    // was.
    if (!ports.SheetPicture) {
        return {};
    }
    std::string reason;
    // The handler for bad_alloc must come first, since that type is itself a std::exception and
    // would otherwise give the library's own text instead of the translated one.
    try {
        return ports.SheetPicture(netwerk, sheet, allObjects, resultMode);
    } catch (const std::bad_alloc &) {
        reason = vertaal("reports", "Onvoldoende geheugen");
    } catch (const std::exception &e) {
        reason = e.what();
    }
    missing.push_back(
        WithArgs(vertaal("Rapporteren", "Het blad %1 staat zonder afbeelding in het rapport: %2"),
                 {sheet.Naam, reason}));
    return {};
}

// ---- workbook --------------------------------------------------------------------------------

// The longer side of a sheet's picture as the workbook shows it, in pixels: about the width of
// a page printed across.
constexpr double WerkboekAfbeeldingGrootte = 1000;

// Gives each block of lines, each table and each sheet picture a worksheet of its own. Cells go to
// the active worksheet, so NieuwWerkblad has to come before any writing.
class WerkboekUitvoer : public RapportUitvoer {
public:
    WerkboekUitvoer(const TReportOptions &options, const TNetwerk &netwerk, bool resultMode,
                    const RapportPorts &ports)
        : xls_(1), options_(options.Excel), allObjects_(options.AllObjects), netwerk_(netwerk),
          resultMode_(resultMode), ports_(ports)
    {
    }

    WorkbookModel &Xls() { return xls_; }
    // The sheets that lost their picture, each with the reason.
    const TStringList &Missing() const { return missing_; }

    void SchrijfRegels(const TStringList &Lines, const std::string &SheetName) override
    {
        NieuwWerkblad(SheetName);
        const int sheet = xls_.ActiveSheet();
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            // An empty line writes no cell but keeps its row, so the blank lines between sections
            // stay visible: the line with index 4 lands in row 5 whether or not the one before it
            // was empty.
            if (!Lines[i].empty()) {
                xls_.SetValue(sheet, static_cast<int>(i) + 1, 1, CellValue::MakeText(Lines[i]));
            }
        }
        // Without lines the range would end at row 0, before its first row.
        if (!Lines.empty()) {
            AutofitXlsColumns(xls_, 1, 1, static_cast<int>(Lines.size()), 1);
        }
        Bladinstelling(2);
    }

    void SchrijfTabelKop(const std::string &Title, std::int32_t, const TKolommen &Kolommen) override
    {
        NieuwWerkblad(EersteHoofdletter(Title));
        kolommen_ = static_cast<int>(Kolommen.size());
        const bool tweeRijen = !options_.EenregelHeader;
        for (int i = 1; i <= kolommen_; ++i) {
            const TAttribuutBeschrijving &k = *Kolommen[static_cast<std::size_t>(i - 1)];
            // The last heading row this column really fills; the alignment below covers the unit
            // cell only when there is one.
            int laatsteRij = 1;
            if (options_.EenregelHeader) {
                WriteHeaderCell(xls_, 1, i, k.Naam, k.Eenheid);
            } else {
                xls_.SetValue(xls_.ActiveSheet(), 1, i, CellValue::MakeText(k.Naam));
                SetXlsCellBold(xls_, 1, i);
                if (!IsBlank(k.Eenheid)) {
                    xls_.SetValue(xls_.ActiveSheet(), 2, i, CellValue::MakeText(k.Eenheid));
                    SetXlsCellItalic(xls_, 2, i);
                    laatsteRij = 2;
                }
            }
            if (IsGetal(k.Soort)) {
                SetXlsRangeAlignment(xls_, 1, i, laatsteRij, i, 3);
            } else if (k.Soort == SoortBoolean) {
                SetXlsRangeAlignment(xls_, 1, i, laatsteRij, i, 2);
            }
        }
        // The frozen cell and rij_ must agree: both name the first data row. With two heading rows
        // that is row 3, even when no column has a unit and row 2 stays blank; with a single
        // heading row it is row 2.
        if (tweeRijen) {
            FreezeXlsPanes(xls_, "A3");
            rij_ = 3;
        } else {
            if (kolommen_ > 0) {
                AutofitXlsRows(xls_, 1, 1, 1, kolommen_);
            }
            FreezeXlsPanes(xls_, "A2");
            rij_ = 2;
        }
    }

    void BeginRij() override
    {
        // Only the column and the written flag start afresh; rij_ was already set by the heading
        // or by the end of the previous row.
        kolom_ = 0;
        geschreven_ = false;
    }

    void SchrijfCel(const TAttribuutWaarde &V) override
    {
        // Counts on for a cell that writes nothing too, otherwise the values after it would move
        // under the wrong heading.
        ++kolom_;
        const int sheet = xls_.ActiveSheet();
        if (V.Available) {
            // Numbers and booleans keep their type in the workbook, so they can be sorted and
            // calculated with; every other kind goes in as text.
            switch (V.Soort) {
            case asInteger:
                xls_.SetValue(sheet, rij_, kolom_, CellValue::MakeNumber(V.IntegerValue));
                break;
            case asReal:
                xls_.SetValue(sheet, rij_, kolom_, CellValue::MakeNumber(V.FormattedRealValue));
                break;
            case asBoolean:
                xls_.SetValue(sheet, rij_, kolom_, CellValue::MakeBoolean(V.BoolValue));
                break;
            default:
                xls_.SetValue(sheet, rij_, kolom_, CellValue::MakeText(V.TrimmedString));
                break;
            }
            geschreven_ = true;
        } else if (!IsBlank(V.NotAvailableString)) {
            // The replacement text for a missing value counts as content, so a row holding nothing
            // else is still kept.
            xls_.SetValue(sheet, rij_, kolom_, CellValue::MakeText(V.NotAvailableString));
            geschreven_ = true;
        }
    }

    void EindRij() override
    {
        // A row without content does not move on, so the next row takes its place and no gap
        // appears in the table.
        if (geschreven_) {
            ++rij_;
        }
    }

    void EindTabel() override
    {
        if (kolommen_ > 0) {
            AutofitXlsColumns(xls_, 1, 1, rij_ + 1, kolommen_);
        }
        // Allows one page in height per started 20 rows: with two heading rows and 45 data rows
        // rij_ ends at 48, and 48 / 20 + 1 gives 3 pages. The division drops the fraction.
        Bladinstelling(rij_ / 20 + 1);
        if (options_.Rasterlijnen) {
            SetXlsPrintGridLines(xls_);
        }
    }

    void SchrijfBladafbeeldingen(const std::vector<const TSheet *> &Sheets) override
    {
        for (const TSheet *sheet : Sheets) {
            // The worksheet is made before the picture is asked for, so a sheet without a picture
            // still has its named worksheet.
            NieuwWerkblad(sheet->Naam);
            Bladinstelling(2);
            std::string png =
                BladAfbeelding(ports_, netwerk_, *sheet, allObjects_, resultMode_, missing_);
            // The size has to be read here, because the picture data is moved into the workbook
            // below; without a readable size nothing is inserted.
            const auto size = ReadPngSize(png);
            if (size) {
                // Only shrinks, never enlarges: 2000 by 1500 pixels gives 1000 / 2000 = 0.5, while
                // 800 by 600 would give 1.25 and is held at 1.0.
                const double schaal =
                    std::min(1.0, WerkboekAfbeeldingGrootte / std::max(size->Width, size->Height));
                xls_.InsertPicture(xls_.ActiveSheet(), 1, 1, std::move(png), schaal);
            }
        }
    }

private:
    // The next worksheet, made active and named (made valid and unique, without regard to
    // case, among the others).
    void NieuwWerkblad(const std::string &naam)
    {
        // A worksheet is added only when the workbook has fewer than are in use, so one that is
        // there from the start is used first instead of staying behind empty.
        ++aantal_;
        if (xls_.SheetCount() < aantal_) {
            // A new worksheet needs a free name at once; it is provisional and replaced below.
            // Worksheets count from 1, so Namen(0) leaves none out.
            xls_.AddSheet(FreeBladName(Namen(0)));
        }
        xls_.SetActiveSheet(aantal_);
        // Its own present name is left out of the comparison, otherwise a worksheet could clash
        // with itself and get a needlessly altered name.
        xls_.RenameSheet(aantal_, SanitizeSheetName(naam, Namen(aantal_)));
    }

    // The names of the worksheets other than the one given.
    std::vector<std::string> Namen(int behalve) const
    {
        std::vector<std::string> namen;
        for (int s = 1; s <= xls_.SheetCount(); ++s) {
            if (s != behalve) {
                namen.push_back(xls_.SheetName(s));
            }
        }
        return namen;
    }

    // Sets up the page of the worksheet in use, hence the calls after NieuwWerkblad. The number of
    // pages in height counts only when the report is fitted to the page width.
    void Bladinstelling(int hoog)
    {
        SetXlsPageOrientation(xls_, options_.PageOrientation);
        if (options_.FitPageWidth) {
            SetXlsFitToPages(xls_, 1, hoog);
        }
    }

    WorkbookModel xls_;
    TReportExcelOptions options_;
    bool allObjects_;
    // The network and the ports are held by reference and must outlive this object; the options
    // are a copy.
    const TNetwerk &netwerk_;
    bool resultMode_;
    const RapportPorts &ports_;
    TStringList missing_;
    // The number of worksheets in use, which is also the number of the active one while the report
    // is written.
    int aantal_ = 0;
    int kolommen_ = 0;
    // The row the next cells go to, counted from 1; between rows it is the first free row of the
    // table.
    int rij_ = 1;
    int kolom_ = 0;
    bool geschreven_ = false;
};

// ---- document ------------------------------------------------------------------------------

class DocumentUitvoer : public RapportUitvoer {
public:
    // Keeps references to the network and the ports, so both must outlive this object. The page
    // orientation is set before any content is written.
    DocumentUitvoer(const TReportOptions &options, const TNetwerk &netwerk, bool resultMode,
                    const RapportPorts &ports)
        : options_(options), netwerk_(netwerk), resultMode_(resultMode), ports_(ports)
    {
        doc_.WordPaginaStand(options.Word.PageOrientation);
    }

    WordDocument &Document() { return doc_; }
    // The sheets that lost their picture, each with the reason.
    const TStringList &Missing() const { return missing_; }

    // The sheet name has no use here: the sections follow one another in a single document, each
    // closed by a paragraph.
    void SchrijfRegels(const TStringList &Lines, const std::string &) override
    {
        for (const std::string &line : Lines) {
            doc_.WordRegel(line);
        }
        doc_.WordAlinea();
    }

    void SchrijfTabelKop(const std::string &Title, std::int32_t RowCount,
                         const TKolommen &Kolommen) override
    {
        doc_.WordNaarEinde();
        doc_.WordTekst(EersteHoofdletter(Title));
        doc_.WordAlinea();
        // The row of units is made only when at least one column has a unit, unlike the workbook's
        // two-row heading, which always keeps that row.
        const bool eenheden = std::any_of(Kolommen.begin(), Kolommen.end(),
                                          [](const auto *k) { return !k->Eenheid.empty(); });
        const std::int32_t H = eenheden ? 2 : 1;
        // The table gets its full size at once, so RowCount must be no less than the rows that
        // follow. With 12 circuits and units it has 14 rows, and the data starts at row 3.
        doc_.WordTabel(RowCount + H, static_cast<std::int32_t>(Kolommen.size()));
        if (options_.Word.Tabellijnen) {
            doc_.WordTabelLijnen();
        }
        doc_.WordKopRijen(H);
        for (std::size_t i = 0; i < Kolommen.size(); ++i) {
            const auto kolom = static_cast<std::int32_t>(i + 1);
            doc_.WordKopCel(1, kolom, Kolommen[i]->Naam, WordVet);
            if (H == 2) {
                doc_.WordKopCel(2, kolom, Kolommen[i]->Eenheid, WordCursief);
            }
        }
        rij_ = H + 1;
    }

    void BeginRij() override
    {
        kolom_ = 0;
        geschreven_ = false;
    }

    void SchrijfCel(const TAttribuutWaarde &V) override
    {
        ++kolom_;
        if (V.Available) {
            // A document cell holds text only, so numbers are converted here; booleans take the
            // default branch and show their text form.
            switch (V.Soort) {
            case asInteger:
                doc_.WordCel(rij_, kolom_, std::to_string(V.IntegerValue));
                break;
            case asReal:
                doc_.WordCel(rij_, kolom_, FloatToCompactStr(V.FormattedRealValue));
                break;
            default:
                doc_.WordCel(rij_, kolom_, V.TrimmedString);
                break;
            }
            geschreven_ = true;
        } else if (!IsBlank(V.NotAvailableString)) {
            doc_.WordCel(rij_, kolom_, V.NotAvailableString);
            geschreven_ = true;
        }
    }

    void EindRij() override
    {
        // As in the workbook, a row without content is reused by the next one, so rij_ never
        // passes the rows the table was made with as long as RowCount covers the rows offered.
        if (geschreven_) {
            ++rij_;
        }
    }

    void EindTabel() override
    {
        doc_.WordTabelAutoFit();
        doc_.WordNaarEinde();
        doc_.WordAlinea();
    }

    // Each sheet as a picture in a paragraph of its own; a sheet that gives no picture is left
    // out and the report goes on.
    void SchrijfBladafbeeldingen(const std::vector<const TSheet *> &Sheets) override
    {
        // Without a picture port no sheet can give a picture, so the loop is skipped.
        if (!ports_.SheetPicture) {
            return;
        }
        for (const TSheet *sheet : Sheets) {
            const std::string png = BladAfbeelding(ports_, netwerk_, *sheet, options_.AllObjects,
                                                   resultMode_, missing_);
            if (!png.empty() && doc_.WordAfbeelding(png)) {
                doc_.WordAlinea();
            }
        }
    }

private:
    WordDocument doc_;
    TReportOptions options_;
    const TNetwerk &netwerk_;
    bool resultMode_;
    const RapportPorts &ports_;
    TStringList missing_;
    std::int32_t rij_ = 1;
    std::int32_t kolom_ = 0;
    bool geschreven_ = false;
};

// Restores the cursor on every way out.
class Zandloper {
public:
    // Shows the program as busy from construction on; the ports are kept by reference and are
    // needed again at the end.
    explicit Zandloper(const RapportPorts &ports) : ports_(ports)
    {
        if (ports_.BeginBusy) {
            ports_.BeginBusy();
        }
    }
    ~Zandloper() { Einde(); }
    Zandloper(const Zandloper &) = delete;
    Zandloper &operator=(const Zandloper &) = delete;
    // May be called early, to end the busy state before a dialog appears; klaar_ then keeps the
    // destructor from calling EndBusy a second time.
    void Einde()
    {
        if (!klaar_ && ports_.EndBusy) {
            ports_.EndBusy();
        }
        klaar_ = true;
    }

private:
    const RapportPorts &ports_;
    bool klaar_ = false;
};

void Bericht(const RapportPorts &ports, const std::string &text, MsgDlgType type)
{
    // Without a message port the text is dropped; callers still find the outcome in the result of
    // MaakRapport.
    if (ports.Messages != nullptr) {
        ports.Messages->MessageDlg(text, type, mb::OK, 0);
    }
}

} // namespace

// ---- columns and the opening section ----------------------------------------------------------

std::vector<const TSheet *> RapportBladen(const TNetwerk &aNetwerk, const TSheet *aSheet)
{
    // Null for aSheet means every sheet that isn't deleted, in the order of the network. A deleted
    // aSheet gives an empty list. The pointers stay owned by the network.
    std::vector<const TSheet *> sheets;
    for (const auto &sheet : aNetwerk.SheetLijst) {
        if (!sheet->Deleted && (aSheet == nullptr || sheet.get() == aSheet)) {
            sheets.push_back(sheet.get());
        }
    }
    return sheets;
}

// Picks the columns in the order of Numbers and skips numbers the catalogue doesn't know. Kolommen
// holds bare pointers into Nodes and Eigen, so both must live as long as the columns are used.
// Kolommen is emptied first, but Eigen only grows.
void BouwKolommen(const TAttribuutNodes &Nodes, const std::vector<std::int32_t> &Numbers,
                  const std::vector<TZelmarObject *> *Objects, TBerekening aBerekening,
                  TKolommen &Kolommen, std::vector<std::unique_ptr<TAttribuutBeschrijving>> &Eigen)
{
    Kolommen.clear();
    for (const std::int32_t nummer : Numbers) {
        const TAttribuutNode *node = FindAttribuutNode(Nodes, nummer);
        if (node == nullptr || node->Data == nullptr) {
            continue;
        }
        const TAttribuutBeschrijving &entry = *node->Data;
        if (entry.Berekening == bGeen) {
            if (entry.Soort == SoortBijzonderheden) {
                // One entry for particulars becomes a column per key found in the objects: three
                // different keys give three columns, each as wide as the length collected with its
                // key. Without objects, as for texts, it gives none.
                if (Objects != nullptr) {
                    TCountedStringList keys;
                    CollectBijzonderheidKeys(*Objects, keys, true, false);
                    for (const auto &[key, lengte] : keys.Items) {
                        Eigen.push_back(CreateAttribuutBeschrijving(
                            RoepnummerBijzonderheidKey, key, SoortTekst, lengte, 0, "", bGeen));
                        // The pointer stays valid when Eigen grows, since the vector moves only
                        // the owning pointers and not the entries themselves.
                        Kolommen.push_back(Eigen.back().get());
                    }
                }
            } else if (entry.Soort != SoortGroep) {
                Kolommen.push_back(&entry);
            }
        } else if (entry.Berekening == aBerekening && entry.Soort != SoortGroep) {
            Kolommen.push_back(&entry);
        }
    }
}

void SchrijfEigenschappen(const TNetwerk &aNetwerk, bool Plain, TStringList &Lines)
{
    const TNetwerkEigenschappen &e = *aNetwerk.Eigenschappen;
    // The short label, or the padded one that lines the values up in the text report; a padded
    // label the same in Dutch as its short one is translated in a context of its own, since
    // other languages pad it.
    const auto regel = [&](const char *kort, const char *lang, const std::string &waarde,
                           const char *langContext = Context) {
        // A blank value leaves out the whole line, label included.
        if (!IsBlank(waarde)) {
            // The Dutch padded labels are all 14 characters long, the length of "Omschrijving: ",
            // so the values start in the same column.
            Lines.push_back((Plain ? vertaal(Context, kort) : vertaal(langContext, lang)) + waarde);
        }
    };
    regel(VERTAAL_NOOP("Rapporteren", "Klant: "), VERTAAL_NOOP("Rapporteren", "Klant       : "),
          e.Klant);
    regel(VERTAAL_NOOP("Rapporteren", "Plaats: "), VERTAAL_NOOP("Rapporteren", "Plaats      : "),
          e.Plaats);
    regel(VERTAAL_NOOP("Rapporteren", "Regio: "), VERTAAL_NOOP("Rapporteren", "Regio       : "),
          e.Regio);
    regel(VERTAAL_NOOP("Rapporteren", "Land: "), VERTAAL_NOOP("Rapporteren", "Land        : "),
          e.Land);
    regel(VERTAAL_NOOP("Rapporteren", "Project: "), VERTAAL_NOOP("Rapporteren", "Project     : "),
          e.Project);
    regel(VERTAAL_NOOP("Rapporteren", "Omschrijving: "),
          VERTAAL_NOOP("RapporterenUitgelijnd", "Omschrijving: "), e.Omschrijving,
          "RapporterenUitgelijnd");
    regel(VERTAAL_NOOP("Rapporteren", "Versie: "), VERTAAL_NOOP("Rapporteren", "Versie      : "),
          e.Versie);
    regel(VERTAAL_NOOP("Rapporteren", "Status: "), VERTAAL_NOOP("Rapporteren", "Status      : "),
          e.Status);
    regel(VERTAAL_NOOP("Rapporteren", "Door: "), VERTAAL_NOOP("Rapporteren", "Door        : "),
          e.Door);
    // A date of zero or less counts as not filled in and gives no line.
    if (e.Datum > 0) {
        regel(VERTAAL_NOOP("Rapporteren", "Datum: "), VERTAAL_NOOP("Rapporteren", "Datum       : "),
              FormatLanguageDate(e.Datum));
    }
    // Added even when no property was filled in, so the next section always starts after a blank
    // line.
    Lines.push_back("");
}

void SchrijfCommentaar(const TNetwerk &aNetwerk, TStringList &Lines)
{
    // Without comments the heading and the closing blank line are left out as well.
    if (aNetwerk.Commentaar.empty()) {
        return;
    }
    Lines.push_back("Commentaar:");
    Lines.insert(Lines.end(), aNetwerk.Commentaar.begin(), aNetwerk.Commentaar.end());
    Lines.push_back("");
}

void SchrijfHyperlinks(const TNetwerk &aNetwerk, TStringList &Lines)
{
    if (aNetwerk.Hyperlinks.empty()) {
        return;
    }
    Lines.push_back("Hyperlinks:");
    Lines.insert(Lines.end(), aNetwerk.Hyperlinks.begin(), aNetwerk.Hyperlinks.end());
    Lines.push_back("");
}

// ---- the report --------------------------------------------------------------------------------

void SchrijfRapport(const TNetwerk &aNetwerk, const TSheet *aSheet, const TReport &aReport,
                    TBerekening aBerekening, const TReportOptions &Options, bool Plain,
                    const InfoClock &Clock, RapportUitvoer &Uitvoer)
{
    // The same mode goes to the sorting and the counting below, so that the list of circuits and
    // the size of the table rest on the same rule of visibility.
    const std::uint8_t mode = aSheet != nullptr ? smZichtbaarOpBlad : smZichtbaar;

    // Opening section.
    TStringList regels;
    // The padded label and the space after it take 14 characters, the same as the padded labels of
    // the properties.
    regels.push_back(vertaal(Context, Plain ? VERTAAL_NOOP("Rapporteren", "Rapport:")
                                            : VERTAAL_NOOP("Rapporteren", "Rapport     :")) +
                     " " + aReport.Naam);
    AddInfoHeaderLines(aNetwerk, regels, Plain, Clock);
    regels.push_back("");
    if (Options.Eigenschappen) {
        SchrijfEigenschappen(aNetwerk, Plain, regels);
    }
    if (Options.Commentaar) {
        SchrijfCommentaar(aNetwerk, regels);
    }
    if (Options.Hyperlinks) {
        SchrijfHyperlinks(aNetwerk, regels);
    }
    if (aBerekening == bTemp) {
        AddBerekeningTemperatuurLine(aNetwerk, regels);
    } else if (aBerekening == bStroom) {
        AddBerekeningStroomLine(aNetwerk, regels);
    }
    // The heading for the warnings appears only when there is at least one.
    if (const TStringList caveats = ResultCaveats(aNetwerk); !caveats.empty()) {
        regels.push_back(vertaal("Rapporteren", "Waarschuwingen:"));
        regels.insert(regels.end(), caveats.begin(), caveats.end());
    }
    regels.push_back("");
    // The second argument names the worksheet; the text and document outputs ignore it.
    Uitvoer.SchrijfRegels(regels, "_" + vertaal("Rapporteren", "Locatie"));
    if (Options.Graphics) {
        Uitvoer.SchrijfBladafbeeldingen(RapportBladen(aNetwerk, aSheet));
    }

    // Environment.
    TStringList omgeving;
    AddOmgevingInfoLines(aNetwerk, omgeving, false);
    omgeving.push_back("");
    Uitvoer.SchrijfRegels(omgeving, vertaal("Rapporteren", "Omgeving"));

    // Shared by both tables. eigen keeps the columns made for particulars alive until the report
    // is done, and waarde is filled again for each cell.
    TKolommen kolommen;
    std::vector<std::unique_ptr<TAttribuutBeschrijving>> eigen;
    TAttribuutWaarde waarde;

    // Circuits.
    if (!aReport.Circuit.empty()) {
        const std::vector<TTak *> takken =
            SorteerTakLijst(aNetwerk, TTakSoortSet{tsCircuit}, aSheet, mode, !Options.AllObjects,
                            Options.Sortering, aBerekening, 1);
        if (!takken.empty()) {
            // Owns the entries that kolommen points to, so it has to stay in scope until the table
            // is finished.
            TAttribuutNodes catalogus;
            FillCircuitAttributes(catalogus);
            const std::vector<TZelmarObject *> objecten(takken.begin(), takken.end());
            // The columns for particulars come from the circuits in this report only, so a key
            // used just by circuits outside it gives no column.
            BouwKolommen(catalogus, aReport.Circuit, &objecten, aBerekening, kolommen, eigen);
            if (!kolommen.empty()) {
                std::int32_t count = 0, selected = 0;
                TTak *single = nullptr;
                // The heading needs the number of rows beforehand, as the document makes its table
                // at full size; count and selected follow the same choice as the list above.
                CountTakken(aNetwerk, aSheet, mode, TTakSoortSet{tsCircuit}, count, selected,
                            single);
                Uitvoer.SchrijfTabelKop(vertaal("Rapporteren", "circuits"),
                                        Options.AllObjects ? count : selected, kolommen);
                for (const TTak *tak : takken) {
                    const auto *circuit = dynamic_cast<const TCircuit *>(tak);
                    if (circuit == nullptr) {
                        continue;
                    }
                    Uitvoer.BeginRij();
                    for (const TAttribuutBeschrijving *kolom : kolommen) {
                        CircuitAttribuutWaarde(waarde, *circuit, *kolom, aNetwerk);
                        Uitvoer.SchrijfCel(waarde);
                    }
                    Uitvoer.EindRij();
                }
                Uitvoer.EindTabel();
            }
        }
    }

    // Texts.
    std::int32_t count = 0, selected = 0;
    CountTeksten(aNetwerk, aSheet, mode, count, selected);
    // Checked before the catalogue is built, so a report without matching texts gets no table, not
    // even a heading.
    if ((Options.AllObjects && count > 0) || selected > 0) {
        TAttribuutNodes catalogus;
        FillTekstAttributes(catalogus);
        // The circuit catalogue is gone by now, so what kolommen still holds must not be used;
        // BouwKolommen empties it before adding the text columns.
        BouwKolommen(catalogus, aReport.Tekst, nullptr, aBerekening, kolommen, eigen);
        if (!kolommen.empty()) {
            Uitvoer.SchrijfTabelKop(vertaal("Rapporteren", "teksten"),
                                    Options.AllObjects ? count : selected, kolommen);
            for (const auto &tekst : aNetwerk.TekstLijst) {
                // Texts are taken in the order of the network, without sorting, under the same two
                // rules as the count: visible on the given sheet, or on any sheet when none is
                // given, and selected unless all objects are asked for.
                const bool zichtbaar = aSheet != nullptr ? IsTekstVisibleOnSheet(*tekst, aSheet)
                                                         : IsTekstVisibleOnAnySheet(*tekst);
                if (!zichtbaar || (!Options.AllObjects && !tekst->Selected)) {
                    continue;
                }
                Uitvoer.BeginRij();
                for (const TAttribuutBeschrijving *kolom : kolommen) {
                    TekstAttribuutWaarde(waarde, *tekst, *kolom, aNetwerk);
                    Uitvoer.SchrijfCel(waarde);
                }
                Uitvoer.EindRij();
            }
            Uitvoer.EindTabel();
        }
    }
}

namespace {

// Saved: opened with its program, or the user told where it is. Not saved: the user told why.
void MeldOpgeslagen(const RapportResultaat &resultaat, const RapportPorts &Ports)
{
    // An empty file name is the sign of failure; MaakRapport fills it only after the file was
    // saved.
    if (resultaat.FileName.empty()) {
        Bericht(Ports,
                vertaal("Rapporteren", "Het rapport is niet opgeslagen.") +
                    (resultaat.Reason.empty() ? std::string() : "\n" + resultaat.Reason),
                MsgDlgType::Error);
    } else if (Ports.Messages != nullptr) {
        // The sheets that lost their picture are said with the saved file, before the note on
        // its folder.
        std::string note;
        for (const std::string &line : resultaat.MissingPictures) {
            note += (note.empty() ? "" : "\n") + line;
        }
        const std::string folderNote = ExportFolderNote(resultaat.FileName);
        if (!folderNote.empty()) {
            note += (note.empty() ? "" : "\n") + folderNote;
        }
        OpenSavedFile(*Ports.Messages, Ports.OpenFile, resultaat.FileName,
                      vertaal("Rapporteren", "Het exportbestand is opgeslagen als"), 0, note);
    } else if (Ports.OpenFile) {
        // Without a message port the file is only opened; lost pictures are then found just in the
        // result.
        Ports.OpenFile(resultaat.FileName);
    }
}

// The path of a report file: the caller's, or the export folder (or the caller's), the
// location's name, the report's name and the moment; a name that is taken (two reports within one
// second, also by runs started together) gets a number, and is held for this report by
// `reserved` until it is saved.
std::string RapportPad(const TNetwerk &aNetwerk, const TReport &aReport, const RapportPorts &Ports,
                       std::string_view extensie, ReservedFileName &reserved)
{
    // A path from the caller is used as it stands: the extension isn't adapted, no number is added
    // and nothing is reserved.
    if (!Ports.Path.empty()) {
        return Ports.Path;
    }
    const std::string folder =
        Ports.Folder.empty() ? ExportFolder() : IncludeTrailingDelimiter(Ports.Folder);
    // The caller can supply the moment for the file name; otherwise it is the local time now.
    const std::tm moment = Ports.FileClock ? Ports.FileClock() : LocalNow();
    return reserved.Reserve(ReplaceExtension(
        folder + ExportFileName(aNetwerk.FileNaam, ExportNaamDeel(aReport.Naam), moment),
        extensie));
}

} // namespace

// Doel 1 gives a document, 2 a workbook, and any other value the text report. An empty FileName
// with a Reason means that a file could not be saved; a text report has no FileName either, but
// fills Tekst.
RapportResultaat MaakRapport(const TNetwerk &aNetwerk, const TSheet *aSheet, const TReport &aReport,
                             bool ResultMode, TBerekening aBerekening,
                             const TReportOptions &Options, const RapportPorts &Ports)
{
    RapportResultaat resultaat;
    Zandloper zandloper(Ports);
    if (Options.Doel == 1 || Options.Doel == 2) {
        // A failure while writing or saving becomes a reason in the result instead of leaving this
        // function. The text report below has no such handler; there an exception reaches the
        // caller, with the busy state ended by the destructor of zandloper.
        try {
            if (Options.Doel == 1) {
                DocumentUitvoer uitvoer(Options, aNetwerk, ResultMode, Ports);
                SchrijfRapport(aNetwerk, aSheet, aReport, aBerekening, Options, true, Ports.Clock,
                               uitvoer);
                // Made only after the content is complete, so the name is held no longer than the
                // saving needs. Keep follows only when the saving succeeded.
                ReservedFileName reserved;
                const std::string path = RapportPad(aNetwerk, aReport, Ports, ".docx", reserved);
                if (uitvoer.Document().SaveAs(path, resultaat.Reason)) {
                    reserved.Keep();
                    resultaat.FileName = path;
                    resultaat.MissingPictures = uitvoer.Missing();
                }
            } else {
                WerkboekUitvoer uitvoer(Options, aNetwerk, ResultMode, Ports);
                SchrijfRapport(aNetwerk, aSheet, aReport, aBerekening, Options, true, Ports.Clock,
                               uitvoer);
                // Writing leaves the last worksheet active; this makes the workbook open on the
                // opening section.
                uitvoer.Xls().SetActiveSheet(1);
                ReservedFileName reserved;
                const std::string path = RapportPad(aNetwerk, aReport, Ports, ".xlsx", reserved);
                if (SaveWorkbookFile(uitvoer.Xls(), path, resultaat.Reason)) {
                    reserved.Keep();
                    resultaat.FileName = path;
                    resultaat.MissingPictures = uitvoer.Missing();
                }
            }
        } catch (const std::bad_alloc &) {
            // The name may already be set when copying the list of lost pictures fails, and a name
            // that stays would be reported as a success.
            resultaat.FileName.clear();
            resultaat.Reason = vertaal("reports", "Onvoldoende geheugen");
        } catch (const std::exception &e) {
            resultaat.FileName.clear();
            resultaat.Reason = e.what();
        }
        // The busy state ends before the message, so that the user doesn't face a dialog under a
        // busy cursor.
        zandloper.Einde();
        MeldOpgeslagen(resultaat, Ports);
        return resultaat;
    }
    TekstUitvoer uitvoer(resultaat.Tekst);
    // Plain is false here, which selects the padded labels; the lines go straight into the result.
    SchrijfRapport(aNetwerk, aSheet, aReport, aBerekening, Options, false, Ports.Clock, uitvoer);
    zandloper.Einde();
    // Without this port nothing is shown, and the caller takes the lines from the result.
    if (Ports.ShowText) {
        Ports.ShowText(vertaal("Rapporteren", "Netwerk rapporteren"), resultaat.Tekst);
    }
    return resultaat;
}

} // namespace kelvo
