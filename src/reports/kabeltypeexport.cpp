/*
 * Turns cable types into a workbook with one row each and saves it under a name with a time stamp.
 * The columns are filled by position, so the header texts, the keyword list and the two field
 * tables must keep the same order and length. ExportKabeltypen ties the steps together inside
 * BuildExportWorkbook: fill, build the path, save.
 */
#include "reports/kabeltypeexport.h"

#include "model/vocab.h"
#include "typelib/kabeltypevelden.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsutils.h"

namespace kelvo {

namespace {

// The file keywords of columns 3 to 17.
std::array<std::string, 15> Keywords(const TKabeltype &k)
{
    // The order is that of headers 3 to 17, "Shape" to "Pipe material". Bedding shares its
    // keywords with the insulation, armour with the sheath.
    return {GetCondConfigKeyword(k.CondConfig), GetCondTypeKeyword(k.CondType),
            GetCondMatKeyword(k.CondMat),       GetInsMatKeyword(k.InsMat),
            GetScreenMatKeyword(k.ScreenMat),   GetSAMatKeyword(k.SheMat),
            GetSheConfigKeyword(k.SheConfig),   GetInsMatKeyword(k.BedMat),
            GetSAMatKeyword(k.ArmMat),          GetArmConfigKeyword(k.ArmConfig),
            GetArmTypeKeyword(k.ArmType),       GetArmLayKeyword(k.ArmLay),
            GetProtMatKeyword(k.ServMat),       GetOilDuctKeyword(k.OilDuct),
            GetPipeMatKeyword(k.PipeMat)};
}

} // namespace

void VulKabeltypeWerkboek(EditableWorkbook &xls, std::span<const TKabeltype *const> typen)
{
    constexpr int sheet = 1;
    constexpr int kolommen = static_cast<int>(KabeltypeExportKoppen.size());
    xls.RenameSheet(sheet, "Cable");
    xls.SetActiveSheet(sheet);
    // An empty keyword or name leaves its cell unset.
    const auto text = [&](int row, int col, const std::string &value) {
        if (!value.empty()) {
            xls.SetValue(sheet, row, col, CellValue::MakeText(value));
        }
    };
    const auto number = [&](int row, int col, double value) {
        xls.SetValue(sheet, row, col, CellValue::MakeNumber(value));
    };
    for (int col = 1; col <= kolommen; ++col) {
        text(1, col, std::string(KabeltypeExportKoppen[static_cast<std::size_t>(col - 1)]));
    }
    int row = 2;
    for (const TKabeltype *k : typen) {
        text(row, 1, k->Naam);
        number(row, 2, k->n_cond);
        int col = 3;
        for (const std::string &keyword : Keywords(*k)) {
            text(row, col++, keyword);
        }
        number(row, 18, k->Unom);
        number(row, 19, k->A_cond);
        col = 20;
        // These fields must number 23 to fill columns 20 to 42, because column 43 is written
        // separately; the second table fills 44 to 47 with four.
        for (double TKabeltype::*field : KabeltypeMaten) {
            number(row, col++, k->*field);
        }
        number(row, 43, k->n_wireOrTape);
        col = 44;
        for (double TKabeltype::*field : KabeltypeBuitenMaten) {
            number(row, col++, k->*field);
        }
        number(row, 48, k->WireType);
        ++row;
    }
    SetXlsRangeBold(xls, 1, 1, 1, kolommen);
    SetXlsRangeAlignment(xls, 1, 18, 1, kolommen, 3);
    // Comes after the filling because the widths follow the contents; the extra row is the header.
    AutofitXlsColumns(xls, 1, 1, static_cast<int>(typen.size()) + 1, kolommen);
    FreezeXlsPanes(xls, "B2");
}

std::string KabeltypeExportFileName(const std::tm &moment)
{
    return "Kabels " + ExportTimeStamp(moment) + ".xlsx";
}

void ExportKabeltypen(std::span<const TKabeltype *const> typen, std::string &FileName,
                      std::string &Reason, const ExportClock &Clock)
{
    BuildExportWorkbook(FileName, Reason, [&] {
        WorkbookModel xls(1);
        VulKabeltypeWerkboek(xls, typen);
        std::string path = ExportFolder() + KabeltypeExportFileName(Clock ? Clock() : LocalNow());
        // FileName is set only after a successful save, so a caller never gets the path of a
        // failed one.
        if (SaveNewWorkbookFile(xls, path, Reason)) {
            FileName = path;
        }
    });
}

} // namespace kelvo
