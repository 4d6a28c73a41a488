/*
 * Writes a location to a new spreadsheet workbook, either its input data (ExportNetwerk) or its
 * calculated temperatures (ExportResults). Both hand a function to BuildExportWorkbook, which runs
 * it and turns a workbook error, and if so asked a lack of memory, into an empty file name and a
 * reason. Within that function the Put helpers write on the active sheet, so a sheet has to be
 * made active before its cells are filled. SaveExportWorkbook comes last: it takes the path from
 * GlobalExportInstellingen or makes a name in the export folder, and empties the file name when
 * saving fails.
 */
#include "reports/exporteren.h"

#include "base/fileutils.h"
#include "base/privatefolder.h"
#include "base/safefile.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "model/statemode.h"
#include "model/vocab.h"
#include "workbook/sheetnames.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsutils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace kelvo {

// Read while an export runs: WriteObjectSheet takes the choice of sheets, objects and columns from
// it, SaveExportWorkbook the fixed path. It has to be filled in before the export starts.
TExportInstellingen GlobalExportInstellingen;

namespace {

std::string T(std::string_view text)
{
    return vertaal("reports", text);
}

// The text with its first letter raised (the rest as it is).
std::string FirstUpper(std::string text)
{
    // Works on a plain a to z. An accented first letter, stored as several bytes in UTF-8, stays
    // as it is, and so does an empty text.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Sheets are counted from 1. The names in use go along, so that the wanted name can be fitted in
// among them.
std::string SheetNameFor(const EditableWorkbook &xls, const std::string &wanted)
{
    std::vector<std::string> names;
    for (int s = 1; s <= xls.SheetCount(); ++s)
        names.push_back(xls.SheetName(s));
    return SanitizeSheetName(wanted, names);
}

// A new sheet at the end, made active.
void AddActiveSheet(EditableWorkbook &xls, const std::string &name)
{
    // The name is worked out before AddSheet runs, so the new sheet is not among the names it is
    // compared with.
    const int sheet = xls.AddSheet(SheetNameFor(xls, name));
    xls.SetActiveSheet(sheet);
}

// Writes to whichever sheet is active at that moment, so the order of SetActiveSheet and the Put
// calls decides where a value lands.
void Put(EditableWorkbook &xls, int row, int col, const CellValue &value)
{
    xls.SetValue(xls.ActiveSheet(), row, col, value);
}

// An empty text leaves the cell untouched instead of making it a text cell without characters.
void PutText(EditableWorkbook &xls, int row, int col, const std::string &text)
{
    if (!text.empty())
        Put(xls, row, col, CellValue::MakeText(text));
}

// Has no such skip: a 0 is written as 0. A caller that wants a blank cell for it has to test
// first.
void PutNumber(EditableWorkbook &xls, int row, int col, double value)
{
    Put(xls, row, col, CellValue::MakeNumber(value));
}

// Gives null for an object that is no circuit, and for a null pointer.
const TCircuit *AsCircuit(const TZelmarObject *object)
{
    return dynamic_cast<const TCircuit *>(object);
}

// A maximum current calculation counts as well, since it also leaves layer temperatures behind.
bool HasTemperatureResults(const TCircuit &circuit)
{
    return circuit.Resultaten.contains(bTemp) || circuit.Resultaten.contains(bStroom);
}

// The columns of the object sheet being written: headers in row 1, units in row 2.
class ObjectSheet {
public:
    // Keeps a reference, so the workbook must outlive this object, and the sheet must stay the
    // active one while columns are added.
    explicit ObjectSheet(EditableWorkbook &xls) : m_xls(xls) {}

    // Appends the next column: the title bold in row 1; by the unit: none, " " (a count or
    // integer column: row 2 italic, rows 1 and 2 right-aligned), "!" (a Boolean column: row 1
    // centred) or a unit (written in row 2, italic, rows 1 and 2 right-aligned).
    int AddExportColumn(const std::string &Title, const std::string &Unit)
    {
        // Columns are numbered from 1 without gaps. The caller keeps the number returned, as that
        // is how its rows find the column again.
        const int col = ++m_count;
        Put(m_xls, 1, col, CellValue::MakeText(Title));
        SetXlsCellBold(m_xls, 1, col);
        if (Unit.empty())
            return col;
        // The "!" is a sign to this function and does not appear in the sheet.
        if (Unit == "!") {
            SetXlsCellAlignment(m_xls, 1, col, 2);
            return col;
        }
        // The single space is a sign too: row 2 gets its formatting but no text.
        if (Unit != " ")
            Put(m_xls, 2, col, CellValue::MakeText(Unit));
        SetXlsCellItalic(m_xls, 2, col);
        SetXlsRangeAlignment(m_xls, 1, col, 2, col, 3);
        return col;
    }

    // This is also the number of the last column, which the autofit at the end needs.
    int Count() const { return m_count; }

private:
    EditableWorkbook &m_xls;
    // The last column handed out; 0 before the first.
    int m_count = 0;
};

// The cable type columns, in their order: header, unit, and how a type gives its value.
struct TypeColumn {
    // A translation key, not the final text: WriteObjectSheet translates it when it writes the
    // header.
    const char *Title;
    const char *Unit;
    std::function<CellValue(const TKabeltype &)> Value;
};

// Zero counts as a value here and reaches the sheet, unlike an empty text in Txt.
CellValue Num(double v)
{
    return CellValue::MakeNumber(v);
}

// The Empty kind tells the loops that write the cells to leave the cell alone, so an empty text
// gives a blank cell.
CellValue Txt(const std::string &s)
{
    return s.empty() ? CellValue{} : CellValue::MakeText(s);
}

// Built on first use and shared after that. The titles in it are untranslated, so the list does
// not depend on the language in use when it was built. WireType goes out as its number, where the
// detail report shows a text.
const std::vector<TypeColumn> &TypeColumns()
{
    using K = TKabeltype;
    static const std::vector<TypeColumn> columns = {
        {VERTAAL_NOOP("reports", "Unom"), "V", [](const K &k) { return Num(k.Unom); }},
        {VERTAAL_NOOP("reports", "Aantal geleiders"), " ",
         [](const K &k) { return Num(k.n_cond); }},
        {VERTAAL_NOOP("reports", "Vorm van de geleider"), "",
         [](const K &k) { return Txt(GetCondConfigText(k.CondConfig)); }},
        {VERTAAL_NOOP("reports", "Opbouw van de geleider"), "",
         [](const K &k) { return Txt(GetCondTypeText(k.CondType)); }},
        {VERTAAL_NOOP("reports", "Materiaal van de geleider"), "",
         [](const K &k) { return Txt(GetCondMatText(k.CondMat)); }},
        {VERTAAL_NOOP("reports", "Materiaal van de isolatie"), "",
         [](const K &k) { return Txt(GetInsMatText(k.InsMat)); }},
        {VERTAAL_NOOP("reports", "Materiaal van het scherm"), "",
         [](const K &k) { return Txt(GetScreenMatText(k.ScreenMat)); }},
        {VERTAAL_NOOP("reports", "Materiaal van de afscherming"), "",
         [](const K &k) { return Txt(GetSAMatText(k.SheMat)); }},
        {VERTAAL_NOOP("reports", "Soort afscherming"), "",
         [](const K &k) { return Txt(GetSheConfigText(k.SheConfig)); }},
        {VERTAAL_NOOP("reports", "Materiaal van de bedding"), "",
         [](const K &k) { return Txt(GetInsMatText(k.BedMat)); }},
        {VERTAAL_NOOP("reports", "Materiaal van de armering"), "",
         [](const K &k) { return Txt(GetSAMatText(k.ArmMat)); }},
        {VERTAAL_NOOP("reports", "Armeringsconfiguratie"), "",
         [](const K &k) { return Txt(GetArmConfigText(k.ArmConfig)); }},
        {VERTAAL_NOOP("reports", "Soort armering"), "",
         [](const K &k) { return Txt(GetArmTypeText(k.ArmType)); }},
        {VERTAAL_NOOP("reports", "Ligging van de draden tapes"), "",
         [](const K &k) { return Txt(GetArmLayText(k.ArmLay)); }},
        {VERTAAL_NOOP("reports", "Materiaal van de buitenmantel"), "",
         [](const K &k) { return Txt(GetProtMatText(k.ServMat)); }},
        {VERTAAL_NOOP("reports", "Soort oliekanaal"), "",
         [](const K &k) { return Txt(GetOilDuctText(k.OilDuct)); }},
        {VERTAAL_NOOP("reports", "Materiaal van de pijp"), "",
         [](const K &k) { return Txt(GetPipeMatText(k.PipeMat)); }},
        {VERTAAL_NOOP("reports", "Geleideroppervlakte"), "mm²",
         [](const K &k) { return Num(k.A_cond); }},
        {VERTAAL_NOOP("reports", "Diameter van een ronde geleider"), "mm",
         [](const K &k) { return Num(k.d_cond); }},
        {VERTAAL_NOOP("reports", "Diameter van een intern oliekanaal"), "mm",
         [](const K &k) { return Num(k.d_int_cond); }},
        {VERTAAL_NOOP("reports", "Grootste diameter van een ovale geleider"), "mm",
         [](const K &k) { return Num(k.d_cond_ma); }},
        {VERTAAL_NOOP("reports", "Kleinste diameter van een ovale geleider"), "mm",
         [](const K &k) { return Num(k.d_cond_mi); }},
        {VERTAAL_NOOP("reports", "Dikte van het isolatiemateriaal tussen geleider en afscherming"),
         "mm", [](const K &k) { return Num(k.t_1); }},
        {VERTAAL_NOOP("reports", "Dikte van het geleiderscherm"), "mm",
         [](const K &k) { return Num(k.delta_1); }},
        {VERTAAL_NOOP("reports", "Afschermingoppervlakte"), "mm²",
         [](const K &k) { return Num(k.A_she); }},
        {VERTAAL_NOOP("reports", "Externe diameter van een ronde afscherming"), "mm",
         [](const K &k) { return Num(k.D_she_ext); }},
        {VERTAAL_NOOP("reports", "Buitendiameter over de toppen van een geribbelde afscherming"),
         "mm", [](const K &k) { return Num(k.D_oc); }},
        {VERTAAL_NOOP("reports", "Buitendiameter over de dalen van een geribbelde afscherming"),
         "mm", [](const K &k) { return Num(k.D_ot); }},
        {VERTAAL_NOOP("reports",
                      "Grootste diameter over de afzonderlijke afscherming van een ovale geleider"),
         "mm", [](const K &k) { return Num(k.d_she_ma); }},
        {VERTAAL_NOOP("reports",
                      "Kleinste diameter over de afzonderlijke afscherming van een ovale geleider"),
         "mm", [](const K &k) { return Num(k.d_she_mi); }},
        {VERTAAL_NOOP("reports", "Dikte van de afscherming"), "mm",
         [](const K &k) { return Num(k.t_she); }},
        {VERTAAL_NOOP("reports", "Dikte van de beddinglaag"), "mm",
         [](const K &k) { return Num(k.t_2); }},
        {VERTAAL_NOOP("reports", "Interne diameter van de armering"), "mm",
         [](const K &k) { return Num(k.D_arm_int); }},
        {VERTAAL_NOOP("reports", "Externe diameter van de armering"), "mm",
         [](const K &k) { return Num(k.D_arm_ext); }},
        {VERTAAL_NOOP("reports", "Grootste diameter over de afzonderlijke armering"), "mm",
         [](const K &k) { return Num(k.d_arm_ma); }},
        {VERTAAL_NOOP("reports", "Kleinste diameter over de afzonderlijke armering"), "mm",
         [](const K &k) { return Num(k.d_arm_mi); }},
        {VERTAAL_NOOP("reports", "Diameter van de armeringsdraden"), "mm",
         [](const K &k) { return Num(k.d_wire); }},
        {VERTAAL_NOOP("reports", "Oppervlakte van de armeringstape"), "mm²",
         [](const K &k) { return Num(k.A_tape); }},
        {VERTAAL_NOOP("reports", "Aantal armeringsdraden"), " ",
         [](const K &k) { return Num(k.n_wireOrTape); }},
        {VERTAAL_NOOP("reports", "Interne diameter van de pijp"), "mm",
         [](const K &k) { return Num(k.D_pipe_int); }},
        {VERTAAL_NOOP("reports", "Externe diameter van de pijp"), "mm",
         [](const K &k) { return Num(k.D_pipe_ext); }},
        {VERTAAL_NOOP("reports", "Externe diameter van de kabel"), "mm",
         [](const K &k) { return Num(k.D_ext); }},
        {VERTAAL_NOOP("reports", "Diameter over de geslagen aders"), "mm",
         [](const K &k) { return Num(k.Doga); }},
        {VERTAAL_NOOP("reports", "Wiretype"), " ", [](const K &k) { return Num(k.WireType); }},
    };
    return columns;
}

// The environment sheet: a label, a value and a unit per line.
void WriteOmgeving(EditableWorkbook &xls, const TOmgeving &o)
{
    // The last row taken. It is raised before a line is written, so the first line lands in row 1.
    int row = 0;
    // An Empty value makes the label a heading, as for the trough and the duct bank below; an
    // empty unit leaves column 3 blank.
    auto line = [&](const char *label, const CellValue &value, const char *unit) {
        ++row;
        PutText(xls, row, 1, T(label));
        if (value.Kind != CellKind::Empty)
            Put(xls, row, 2, value);
        if (unit[0] != '\0')
            PutText(xls, row, 3, unit);
    };
    // A Lay that is neither buried nor in air adds no lines here, and the sheet then begins with
    // the empty row below. Buried with partial drying takes rows 1 to 6, so row 7 stays empty and
    // the frequency comes in row 8.
    if (IsLayBuried(o.Lay)) {
        line(VERTAAL_NOOP("reports", "Grondtemperatuur"), Num(o.ThetaAmb_Ondergronds), "°C");
        line(VERTAAL_NOOP("reports", "Grondweerstand"), Num(o.RhoGround), "Km/W");
        line(VERTAAL_NOOP("reports", "Uitdroging"), Txt(GetLayText(o.Lay)), "");
        // Each drying mode has its own limit field: ThetaX_Gedeeltelijk for partial drying,
        // ThetaX_Voorkomen for avoided drying. A new mode needs its own branch here, or its limit
        // is left out of the sheet.
        if (o.Lay == lBurriedPartialDrying) {
            line(VERTAAL_NOOP("reports", "Kritische isotherm"), Num(o.ThetaX_Gedeeltelijk), "°C");
            line(VERTAAL_NOOP("reports", "Grondweerstand droge grond"), Num(o.RhoDry), "Km/W");
            line(VERTAAL_NOOP("reports", "Grondweerstand natte grond"), Num(o.RhoWet), "Km/W");
        }
        if (o.Lay == lBurriedAvoidDrying)
            line(VERTAAL_NOOP("reports", "Maximale temperatuur buitenmantel"),
                 Num(o.ThetaX_Voorkomen), "°C");
    } else if (IsLayInAir(o.Lay)) {
        line(VERTAAL_NOOP("reports", "Luchttemperatuur"), Num(o.ThetaAmb_Bovengronds), "°C");
        line(VERTAAL_NOOP("reports", "Zoninstraling"), Txt(GetLayText(o.Lay)), "");
        if (o.Lay == lSolar)
            line(VERTAAL_NOOP("reports", "Zonintensiteit"), Num(o.HSol), "W/m²");
    }
    ++row; // an empty row
    line(VERTAAL_NOOP("reports", "Frequentie"), Num(o.freq), "Hz");
    line(VERTAAL_NOOP("reports", "Gelijkbelaste circuits"),
         CellValue::MakeBoolean(o.GelijkbelasteCircuits), "");
    // This empty row is taken whether or not a trough or duct bank follows, so it can be the last
    // row counted.
    ++row;
    if (o.Geul.CableInTrough) {
        line(VERTAAL_NOOP("reports", "Kabels in geul"), {}, "");
        line(VERTAAL_NOOP("reports", "Vulling"), Txt(GetTroughFillingText(o.Geul.TroughFilling)),
             "");
        // The resistance of the filling is written for sand alone; with another filling the
        // perimeter follows directly.
        if (o.Geul.TroughFilling == tfSandFilled)
            line(VERTAAL_NOOP("reports", "Grondweerstand van het zand"), Num(o.Geul.RhoFilling),
                 "");
        line(VERTAAL_NOOP("reports", "Effectieve perimeter"), Num(o.Geul.Perimeter), "m");
    }
    if (o.Buisbank.Aanwezig) {
        line(VERTAAL_NOOP("reports", "Buisbank"), {}, "");
        line(VERTAAL_NOOP("reports", "Diepte"), Num(o.Buisbank.Y), "mm");
        line(VERTAAL_NOOP("reports", "Hoogte"), Num(o.Buisbank.Height), "mm");
        line(VERTAAL_NOOP("reports", "Breedte"), Num(o.Buisbank.Width), "mm");
        line(VERTAAL_NOOP("reports", "Thermische weerstand"), Num(o.Buisbank.Rho), "Km/W");
    }
    AutofitXlsColumns(xls, 1, 1, std::max(row, 1), 3);
}

// The kind of circuit that one call of WriteObjectSheet puts on its sheet.
enum class Pass { Kabel, Warmtebron, Meetpunt };

// Works in a fixed order: collect the objects, drop the two other kinds, write the headers, then
// one row per circuit. The headers have to come before the rows, because adding them hands out the
// column numbers that the rows use.
void WriteObjectSheet(EditableWorkbook &xls, const TNetwerk &net, const TSheet *sheet, Pass pass)
{
    const TExportInstellingen &settings = GlobalExportInstellingen;
    std::vector<TZelmarObject *> objects;
    // With AllSheets on, null goes in place of the sheet and another mode number with it; the two
    // arguments belong together. The list holds pointers to objects of the network and does not
    // own them.
    CollectNetwerkObjects(net, settings.AllSheets ? nullptr : sheet,
                          settings.AllSheets ? std::uint8_t{1} : std::uint8_t{6},
                          !settings.AllObjects, TTakSoortSet{2}, false, false, false, objects);
    // Two of these three removals run in a pass: for Pass::Warmtebron the cable circuits and the
    // measuring points go. An object that is no circuit gets through them and is passed over when
    // the rows are written.
    if (pass != Pass::Kabel)
        RemoveKabelCircuits(objects);
    if (pass != Pass::Warmtebron)
        RemoveWarmtebronnen(objects);
    if (pass != Pass::Meetpunt)
        RemoveMeetpunten(objects);
    // Tested before the sheet is added, so a kind without objects does not leave an empty sheet.
    if (objects.empty())
        return;
    AddActiveSheet(xls, pass == Pass::Kabel        ? FirstUpper(GetTakSoortNounPlural(2))
                        : pass == Pass::Warmtebron ? vertaal("reports", "Warmtebronnen")
                                                   : vertaal("reports", "Meetpunten"));
    // Made after AddActiveSheet, since its headers go to the active sheet.
    ObjectSheet columns(xls);
    // Number and name are columns 1 and 2 for each kind of circuit; the frozen panes at the end
    // count on that.
    const int nummer = columns.AddExportColumn(vertaal("reports", "Nummer"), " ");
    const int naam = columns.AddExportColumn(vertaal("reports", "Naam"), "");

    // Joins a column number to the function that reads its value, so that writing a row is one run
    // through the list.
    struct Column {
        int Col;
        std::function<CellValue(const TCircuit &)> Value;
    };
    std::vector<Column> fixed;
    // Writes the header at once and stores the reader under the number it got, so the order of the
    // add calls is the order of the columns.
    auto add = [&](const char *title, const char *unit,
                   std::function<CellValue(const TCircuit &)> value) {
        fixed.push_back({columns.AddExportColumn(T(title), unit), std::move(value)});
    };
    // Null for a circuit without a cable type; the readers that use it test for that and give an
    // Empty value.
    const auto type = [](const TCircuit &c) -> const TKabeltype * { return c.Kabeltype.get(); };
    // A cable circuit gets 16 columns after number and name, so the name of its cable type comes
    // in column 18.
    if (pass == Pass::Kabel) {
        add(VERTAAL_NOOP("reports", "Maximale geleidertemperatuur"), "°C",
            [](const TCircuit &c) { return Num(c.ThetaCondMax); });
        add(VERTAAL_NOOP("reports", "Fasevolgorde"), "",
            [](const TCircuit &c) { return Txt(GetPhaseSequenceText(c.PhaseSequence)); });
        add(VERTAAL_NOOP("reports", "Aardschermverbinding"), "",
            [](const TCircuit &c) { return Txt(GetBondingText(c.Bonding)); });
        add(VERTAAL_NOOP("reports", "Luchtconfiguratie"), "",
            [](const TCircuit &c) { return Txt(GetConfigAirText(c.ConfigAir)); });
        add(VERTAAL_NOOP("reports", "Grondformatie"), "",
            [](const TCircuit &c) { return Txt(GetCableConfigText(c.CableConfig)); });
        add(VERTAAL_NOOP("reports", "Kabelafstand"), "mm",
            [](const TCircuit &c) { return Num(c.Distance); });
        // The duct material and diameters further on are written as stored, also when this column
        // says no.
        add(VERTAAL_NOOP("reports", "In buis"), "!",
            [](const TCircuit &c) { return CellValue::MakeBoolean(c.Buis.CableInDuct); });
        add(VERTAAL_NOOP("reports", "Alle kabels in één buis"), "!",
            [](const TCircuit &c) { return CellValue::MakeBoolean(c.Buis.CablesInOneDuct); });
        add(VERTAAL_NOOP("reports", "Buismateriaal"), "",
            [](const TCircuit &c) { return Txt(GetDuctMatText(c.Buis.DuctMat)); });
        add(VERTAAL_NOOP("reports", "Buisbinnendiameter"), "mm",
            [](const TCircuit &c) { return Num(c.Buis.DductInt); });
        add(VERTAAL_NOOP("reports", "Buisbuitendiameter"), "mm",
            [](const TCircuit &c) { return Num(c.Buis.DductExt); });
        add(VERTAAL_NOOP("reports", "X"), "mm", [](const TCircuit &c) { return Num(c.Xpos[0]); });
        add(VERTAAL_NOOP("reports", "Diepte"), "mm",
            [](const TCircuit &c) { return Num(c.Depth[0]); });
        add(VERTAAL_NOOP("reports", "Stroom"), "A",
            [](const TCircuit &c) { return Num(c.Stroom); });
        add(VERTAAL_NOOP("reports", "Stroom vergrendelen"), "!",
            [](const TCircuit &c) { return CellValue::MakeBoolean(c.CurrentLock); });
        add(VERTAAL_NOOP("reports", "Kabeltypenaam"), "", [type](const TCircuit &c) {
            return type(c) != nullptr ? Txt(type(c)->Naam) : CellValue{};
        });
        // The 44 type columns then take 19 to 62, and a circuit without a cable type leaves them
        // blank.
        if (settings.Typegegevens) {
            for (const TypeColumn &tc : TypeColumns()) {
                // Copied so that the lambda holds a reader of its own and does not lean on the
                // loop variable.
                auto value = tc.Value;
                add(tc.Title, tc.Unit, [type, value](const TCircuit &c) {
                    return type(c) != nullptr ? value(*type(c)) : CellValue{};
                });
            }
        }
    } else {
        // Heat sources and measuring points have no cable data: columns 3 to 5 hold their place
        // and diameter.
        add(VERTAAL_NOOP("reports", "X"), "mm", [](const TCircuit &c) { return Num(c.Xpos[0]); });
        add(VERTAAL_NOOP("reports", "Diepte"), "mm",
            [](const TCircuit &c) { return Num(c.Depth[0]); });
        add(VERTAAL_NOOP("reports", "Diameter"), "mm",
            [](const TCircuit &c) { return Num(c.D_ext_ast); });
    }
    // 0 means that there is no such column. Both are set and used in the heat source pass alone,
    // where they become 6 and 7.
    int warmte = 0;
    int temperatuur = 0;
    if (pass == Pass::Warmtebron) {
        warmte = columns.AddExportColumn(vertaal("reports", "Warmte"), "W/m");
        temperatuur = columns.AddExportColumn(vertaal("reports", "Temperatuur"), "°C");
    }

    // One column per particulars key, the first 200 keys.
    std::vector<std::pair<int, std::string>> keyColumns;
    // These columns come last, since their number depends on the data. The keys are taken from the
    // objects left for this sheet, so a key used just by another kind gives no column here. The
    // title is the key itself, untranslated.
    if (settings.Bijzonderheden) {
        TCountedStringList keys;
        CollectBijzonderheidKeys(objects, keys, true, false);
        for (const auto &[key, length] : keys.Items) {
            // Tested before a column is added: with 200 in place, the 201st key ends the loop.
            if (keyColumns.size() >= kMaxExportKeyColumns)
                break;
            keyColumns.emplace_back(columns.AddExportColumn(key, ""), key);
        }
    }

    // Rows 1 and 2 hold the titles and units, so the first circuit comes in row 3.
    int row = 2;
    for (const TZelmarObject *object : objects) {
        const TCircuit *circuit = AsCircuit(object);
        if (circuit == nullptr)
            continue;
        // Raised after the test above, so that a skipped object leaves no gap between the rows.
        ++row;
        PutNumber(xls, row, nummer, circuit->Nr);
        PutText(xls, row, naam, circuit->Naam);
        for (const Column &c : fixed) {
            const CellValue value = c.Value(*circuit);
            if (value.Kind != CellKind::Empty)
                Put(xls, row, c.Col, value);
        }
        if (pass == Pass::Warmtebron) {
            // One of the two cells is filled, depending on how the source is set; the other stays
            // blank instead of showing a value that does not apply.
            if (circuit->bWarmteBronWarmte)
                PutNumber(xls, row, warmte, circuit->WarmteBronWarmte);
            else
                PutNumber(xls, row, temperatuur, circuit->WarmteBronTemp);
        }
        // The text passes through SwapDateDayMonth first, so a cell can differ from what the
        // object stores. An empty outcome leaves the cell blank.
        for (const auto &[col, key] : keyColumns)
            PutText(xls, row, col,
                    SwapDateDayMonth(GetBijzonderheidValue(circuit->Bijzonderheden, key)));
    }
    AutofitXlsColumns(xls, 1, 1, row, columns.Count());
    // Keeps the two header rows and columns A and B, number and name, in view while scrolling.
    FreezeXlsPanes(xls, "C3");
}

} // namespace

// localtime_r fills the struct given to it, where localtime would return one shared by the whole
// program.
std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

// The struct counts years from 1900 and months from 0, hence the additions: tm_mon 2 is written as
// 03. The fixed widths make names with the same beginning sort by time; 14:07:09 ends up as
// 140709.
std::string ExportTimeStamp(const std::tm &moment)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", moment.tm_year + 1900,
                  moment.tm_mon + 1, moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec);
    return text;
}

// Makes a text fit for use in a file name. Characters are replaced, not removed, so the length
// stays the same: "A/B: 1" becomes "A_B_ 1".
std::string ExportNaamDeel(const std::string &text)
{
    std::string name = text;
    for (char &c : name) {
        // Without the cast, where char is signed, the bytes of an accented letter in UTF-8 would
        // be negative, fall below 32 and be replaced.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 0x7f ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    return name;
}

namespace {

// The user's home folder with a trailing "/".
std::string HomeExportFolder()
{
    const std::string home = UserHomeFolder();
    // With no home folder known the root folder takes its place.
    return IncludeTrailingDelimiter(home.empty() ? std::string("/") : home);
}

// The folder itself, or, when every user may make names in it (/tmp), a folder of this user's
// own in it: no one else can put a name or a link there first. When none can be made there,
// the home folder.
std::string OwnPartOf(const std::string &folder)
{
    if (!AllMayWriteIn(folder))
        return IncludeTrailingDelimiter(folder);
    const std::string own = PrivateFolderIn(folder);
    return own.empty() ? HomeExportFolder() : IncludeTrailingDelimiter(own);
}

// The export folder; missingTemp (when given) receives the temporary folder that was looked
// for when the home folder stands in for it, and is emptied otherwise.
std::string ChooseExportFolder(std::string *missingTemp)
{
    // Emptied first, so that the return for a folder set in the options leaves no old text behind.
    if (missingTemp != nullptr)
        missingTemp->clear();
    // The folder of the options goes first, with its environment variables filled in, then the
    // system's temporary folder, then the home folder. Missing options count as no folder set.
    const std::string option = GlobalOptions != nullptr ? GlobalOptions->Dir_Temp : std::string();
    if (!IsBlank(option))
        return OwnPartOf(ExpandEnvVars(option));
    // TMPDIR may name a folder that does not exist: then the home folder. When that fails too,
    // writing the file fails and says why.
    const std::string temp = SystemTempFolder(missingTemp);
    if (!temp.empty())
        return OwnPartOf(temp);
    return HomeExportFolder();
}

// The folder of a file with a trailing "/".
std::string FolderOfFile(const std::string &file)
{
    // "/tmp/a.xlsx" gives "/tmp/"; a name without a slash gives an empty text.
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

std::string ExportFolder()
{
    // Leaves out the reason for the choice; ExportFolderNote gives that afterwards.
    return ChooseExportFolder(nullptr);
}

std::string ExportFolderNote(const std::string &file)
{
    std::string missing;
    const std::string folder = ChooseExportFolder(&missing);
    // The folder is chosen afresh for this comparison. A file that went to another folder gets no
    // note, even when the temporary folder is missing.
    if (missing.empty() || FolderOfFile(file) != folder)
        return {};
    return WithArg(vertaal("reports", "De tijdelijke map %1 bestaat niet."), missing);
}

std::string ExportFileName(const std::string &LocationFileName, const std::string &Title,
                           const std::tm &moment)
{
    // Drops the folder of the location's file: "/data/Noord.kln" with the title "netwerk" gives
    // "Noord - netwerk - ", then the time stamp and ".xlsx".
    std::string base = std::filesystem::path(LocationFileName).filename().string();
    if (base.ends_with(".kln"))
        base.resize(base.size() - 4);
    // Reached when the location has no file name, and also when that name is just ".kln".
    if (base.empty())
        base = vertaal("reports", "Netwerk");
    std::string name = base;
    if (!Title.empty())
        name += " - " + Title + " - ";
    return name + ExportTimeStamp(moment) + ".xlsx";
}

// True comes with an empty Reason, false with a text in it. Whatever is thrown that does not
// derive from std::exception goes on to the caller.
bool SaveWorkbookFile(EditableWorkbook &xls, const std::string &path, std::string &Reason,
                      OutOfMemory outOfMemory)
{
    try {
        xls.SaveAs(path);
        Reason.clear();
        return true;
    } catch (const std::bad_alloc &) {
        // This handler has to stand before the one for std::exception, its base class, which would
        // otherwise catch the lack of memory and pass over the caller's choice.
        if (outOfMemory == OutOfMemory::Raised)
            throw;
        Reason = vertaal("reports", "Onvoldoende geheugen");
    } catch (const std::exception &e) {
        Reason = e.what();
    }
    return false;
}

// The path goes in as the name wanted and comes out as the name that was reserved, so the caller
// must go on with the changed value.
bool SaveNewWorkbookFile(EditableWorkbook &xls, std::string &path, std::string &Reason,
                         OutOfMemory outOfMemory)
{
    // The name is taken before the workbook is written: runs that save at the same moment each
    // get one of their own.
    ReservedFileName reserved;
    path = reserved.Reserve(path);
    if (SaveWorkbookFile(xls, path, Reason, outOfMemory)) {
        // Done after a good save only; the failing way out below leaves without it.
        reserved.Keep();
        return true;
    }
    // Said with the folder it was to go to, and why that folder was taken.
    std::string folder = FolderOfFile(path);
    // Drops the closing slash for the message, but leaves the root folder "/" whole.
    if (folder.size() > 1)
        folder.pop_back();
    const std::string note = ExportFolderNote(path);
    // Put together from up to three parts. With no note and the error "disk full" the message is
    // the sentence about the folder, then ": disk full" and a full stop; an error that already
    // ends in one gets no second.
    Reason = (note.empty() ? std::string() : note + "\n") +
             WithArg(vertaal("reports", "Opslaan in de map %1 is mislukt"), folder) +
             (Reason.empty() ? std::string() : ": " + Reason) + (Reason.ends_with('.') ? "" : ".");
    return false;
}

void SaveExportWorkbook(EditableWorkbook &xls, const std::string &LocationFileName,
                        const std::string &Title, std::string &FileName, std::string &Reason,
                        const ExportClock &Clock, OutOfMemory outOfMemory)
{
    const std::string &saveAs = GlobalExportInstellingen.SaveAsFileNaam;
    bool saved = false;
    // A fixed path is used as given: no name is reserved, and on failure Reason is the bare error
    // text without the folder.
    if (!saveAs.empty()) {
        FileName = saveAs;
        saved = SaveWorkbookFile(xls, FileName, Reason, outOfMemory);
    } else {
        // An empty Clock stands for the present time; a given one lets the caller decide the time
        // stamp.
        FileName =
            ExportFolder() + ExportFileName(LocationFileName, Title, Clock ? Clock() : LocalNow());
        saved = SaveNewWorkbookFile(xls, FileName, Reason, outOfMemory);
    }
    // The empty name is the sign of failure to the callers; Reason tells why.
    if (!saved)
        FileName.clear();
}

void SaveExportWorkbook(EditableWorkbook &xls, const std::string &LocationFileName,
                        const std::string &Title, std::string &FileName)
{
    // The reason is dropped, so a caller of this form sees a failure just by the empty FileName.
    std::string reason;
    SaveExportWorkbook(xls, LocationFileName, Title, FileName, reason);
}

// Like the two below it, this takes pointers out of the list and leaves the objects alone. The
// order is kept, and objects that are no circuit stay.
void RemoveKabelCircuits(std::vector<TZelmarObject *> &aList)
{
    std::erase_if(aList, [](TZelmarObject *o) {
        const TCircuit *c = AsCircuit(o);
        return c != nullptr && IsKabelCircuit(*c);
    });
}

void RemoveWarmtebronnen(std::vector<TZelmarObject *> &aList)
{
    std::erase_if(aList, [](TZelmarObject *o) {
        const TCircuit *c = AsCircuit(o);
        return c != nullptr && IsWarmtebron(*c);
    });
}

void RemoveMeetpunten(std::vector<TZelmarObject *> &aList)
{
    std::erase_if(aList, [](TZelmarObject *o) {
        const TCircuit *c = AsCircuit(o);
        return c != nullptr && IsMeetpunt(*c);
    });
}

// Shared frame of both exports. It deals with WorkbookError and a lack of memory; other exceptions
// go on to the caller. Reason is not emptied at the start, so it has a meaning once the save or a
// handler has set it.
void BuildExportWorkbook(std::string &FileName, std::string &Reason,
                         const std::function<void()> &build, OutOfMemory outOfMemory)
{
    FileName.clear();
    try {
        build();
    } catch (const WorkbookError &e) {
        // Emptied again, since build may have filled in the name before it failed.
        FileName.clear();
        Reason = e.what();
    } catch (const std::bad_alloc &) {
        FileName.clear();
        // Thrown on after the name is emptied, so a caller that catches it does not find the name
        // of a file that was not completed.
        if (outOfMemory == OutOfMemory::Raised)
            throw;
        Reason = vertaal("reports", "Onvoldoende geheugen");
    }
}

void ExportResults(const TNetwerk &aNetwerk, std::string &FileName, std::string &Reason,
                   const ExportClock &Clock)
{
    BuildExportWorkbook(FileName, Reason, [&] {
        // Starts with both sheets and renames them, so each is present even when it has no rows.
        WorkbookModel xls(2);
        const char *heads[] = {
            VERTAAL_NOOP("reports", "Naam"),          VERTAAL_NOOP("reports", "Tgeleider"),
            VERTAAL_NOOP("reports", "Tafscherming"),  VERTAAL_NOOP("reports", "Tarmering"),
            VERTAAL_NOOP("reports", "Tbuitenmantel"), VERTAAL_NOOP("reports", "Tbuis")};
        // Lowered as a whole before the first letter is raised, so capitals further on in the noun
        // disappear.
        xls.RenameSheet(1, SheetNameFor(xls, FirstUpper(LowerCaseText(GetTakSoortNounPlural(2)))));
        xls.RenameSheet(2, SanitizeSheetName(vertaal("reports", "Warmtebronnen en meetpunten"),
                                             {xls.SheetName(1)}));

        // Sheet 1: the cable circuits.
        xls.SetActiveSheet(1);
        // heads[c] goes to column c + 1. The name column, c = 0, has no unit.
        for (int c = 0; c < 6; ++c) {
            PutText(xls, 1, c + 1, T(heads[c]));
            if (c > 0)
                PutText(xls, 2, c + 1, "°C");
        }
        int row = 2;
        for (const auto &tak : aNetwerk.TakLijst) {
            const TCircuit *c = dynamic_cast<const TCircuit *>(tak.get());
            if (c == nullptr || !IsKabelCircuit(*c) || !HasTemperatureResults(*c))
                continue;
            // The row is taken before Results is looked at: a circuit marked as calculated but
            // without a Results object shows its name and blank cells.
            ++row;
            PutText(xls, row, 1, c->Naam);
            if (c->Results == nullptr)
                continue;
            const TResults &r = *c->Results;
            // In the order of heads from its second entry on: values[0] comes under "Tgeleider" in
            // column 2, values[4] under "Tbuis" in column 6.
            const double values[] = {r.T_Geleider[0], r.T_Afscherming[0], r.T_Armering[0],
                                     r.T_Buitenmantel[0], r.T_Buis[0]};
            for (int k = 0; k < 5; ++k) {
                // Rounded before the test, so 0.04 becomes 0 and leaves the cell blank, while 0.06
                // is written as 0.1.
                const double v = RoundToDecimals(values[k], 1);
                if (v > 0)
                    PutNumber(xls, row, k + 2, v);
            }
        }
        SetXlsRangeBold(xls, 1, 1, 1, 6);
        SetXlsRangeItalic(xls, 2, 2, 2, 6);
        SetXlsRangeAlignment(xls, 1, 2, 2, 6, 3);
        // The first column is fitted to the names; the temperature columns share one fixed width.
        AutofitXlsColumns(xls, 1, 1, row, 1);
        SetXlsColumnWidths(xls, 2, 6, 4000);
        FreezeXlsPanes(xls, "A3");

        // Sheet 2: heat sources and measuring points.
        xls.SetActiveSheet(2);
        PutText(xls, 1, 1, vertaal("reports", "Naam"));
        PutText(xls, 1, 2, "T");
        PutText(xls, 2, 2, "°C");
        // The second sheet has its own count, again from below the two header rows.
        row = 2;
        for (const auto &tak : aNetwerk.TakLijst) {
            const TCircuit *c = dynamic_cast<const TCircuit *>(tak.get());
            if (c == nullptr || !(IsWarmtebron(*c) || IsMeetpunt(*c)) || !HasTemperatureResults(*c))
                continue;
            ++row;
            PutText(xls, row, 1, c->Naam);
            // There is no test for above 0 here: unlike on the first sheet, a temperature of 0 or
            // lower is written too.
            if (c->Results != nullptr)
                PutNumber(xls, row, 2, RoundToDecimals(c->Results->T_Geleider[0], 1));
        }
        SetXlsRangeBold(xls, 1, 1, 1, 2);
        SetXlsCellItalic(xls, 2, 2);
        SetXlsRangeAlignment(xls, 1, 2, 2, 2, 3);
        AutofitXlsColumns(xls, 1, 1, row, 1);
        FreezeXlsPanes(xls, "A3");

        // The second sheet was active until now; this leaves the cable circuits in front when the
        // workbook is saved.
        xls.SetActiveSheet(1);
        SaveExportWorkbook(xls, aNetwerk.FileNaam, vertaal("reports", "resultaten"), FileName,
                           Reason, Clock);
    });
}

void ExportResults(const TNetwerk &aNetwerk, std::string &FileName)
{
    // As with the short form of SaveExportWorkbook, an empty FileName is the one sign of failure
    // left.
    std::string reason;
    ExportResults(aNetwerk, FileName, reason);
}

void ExportNetwerk(const TNetwerk &aNetwerk, const TSheet *aSheet, std::string &FileName,
                   std::string &Reason, const ExportClock &Clock, OutOfMemory outOfMemory)
{
    BuildExportWorkbook(
        FileName, Reason,
        [&] {
            // The workbook begins with one blank sheet, and the real sheets are added behind it.
            WorkbookModel xls(1);
            AddActiveSheet(xls, FirstUpper(LowerCaseText(vertaal("reports", "Omgeving"))));
            // Without an environment the sheet is still there, but has no lines.
            if (aNetwerk.Omgeving != nullptr)
                WriteOmgeving(xls, *aNetwerk.Omgeving);
            // The order of these three calls is the order of the sheets; a kind without objects is
            // left out.
            WriteObjectSheet(xls, aNetwerk, aSheet, Pass::Kabel);
            WriteObjectSheet(xls, aNetwerk, aSheet, Pass::Warmtebron);
            WriteObjectSheet(xls, aNetwerk, aSheet, Pass::Meetpunt);
            // The blank first sheet goes; the active sheet stays the one made active last.
            if (xls.SheetCount() > 1) {
                // Read before the deletion, because the sheets behind the first move down one
                // number: with a blank, an environment and a cable sheet, the active 3 becomes 2.
                const int active = xls.ActiveSheet();
                xls.DeleteSheet(1);
                xls.SetActiveSheet(active > 1 ? active - 1 : 1);
            }
            // The same outOfMemory goes to the save and to BuildExportWorkbook: with Raised, an
            // exception thrown on by the one must also be let through by the other.
            SaveExportWorkbook(xls, aNetwerk.FileNaam, vertaal("reports", "netwerk"), FileName,
                               Reason, Clock, outOfMemory);
        },
        outOfMemory);
}

void ExportNetwerk(const TNetwerk &aNetwerk, const TSheet *aSheet, std::string &FileName)
{
    // The reason is lost here as well; use the longer form to show the user why an export failed.
    std::string reason;
    ExportNetwerk(aNetwerk, aSheet, FileName, reason);
}

} // namespace kelvo
