#pragma once

// The cable type export: the listed cable types as rows of a new workbook whose sheet "Cable"
// has the header row and the keywords the type library reader takes, so that rows copied into a
// type workbook are read back with the same data.

#include "model/data.h"
#include "reports/exporteren.h"
#include "workbook/editable.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kelvo {

// The 48 header texts of row 1 (never translated: the reader finds its columns by them).
inline constexpr std::array<std::string_view, 48> KabeltypeExportKoppen{
    "Name",
    "Number of conductors",
    "Shape",
    "Type",
    "Material",
    "Isolation material",
    "Conductor/isolation screen",
    "Sheath material",
    "Sheath/cable type",
    "Bedding material",
    "Arm material",
    "Arm configuration",
    "Arm type",
    "Lay of wire tapes",
    "Cable serving material",
    "Oil duct",
    "Pipe material",
    "U_0",
    "A_cond",
    "d_cond",
    "d_int_cond",
    "d_cond_ma",
    "d_cond_mi",
    "My_Rdc",
    "My_ks",
    "My_kp",
    "t1",
    "delta_1",
    "A_she",
    "D_she_ext",
    "D_oc",
    "D_ot",
    "d_she_ma",
    "d_she_mi",
    "t_she",
    "t_2",
    "D_arm_int",
    "D_arm_ext",
    "d_arm_ma",
    "d_arm_mi",
    "d_wire",
    "A_tape",
    "n_wireOrTape",
    "D_pipe_int",
    "D_pipe_ext",
    "D_ext",
    "Doga",
    "Wiretype"};

// Fills the workbook's first sheet: named "Cable", the header row (bold; columns 18 to 48
// right-aligned), one row per type, the columns fitted and the panes frozen at B2.
void VulKabeltypeWerkboek(EditableWorkbook &xls, std::span<const TKabeltype *const> typen);

// "Kabels " + the time stamp + ".xlsx".
std::string KabeltypeExportFileName(const std::tm &moment);

// Writes the workbook of the types into the export folder. FileName is the path written, empty
// when it failed; Reason then says why.
void ExportKabeltypen(std::span<const TKabeltype *const> typen, std::string &FileName,
                      std::string &Reason, const ExportClock &Clock = LocalNow);

} // namespace kelvo
