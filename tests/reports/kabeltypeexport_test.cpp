// The cable type export: its sheet, header row, keywords and layout, its name in the export
// folder, and every type read back by the type library reader as it was written.

#include "cabletypes.h"
#include "model/opties.h"
#include "reports/kabeltypeexport.h"
#include "testfiles.h"
#include "typelib/comparetype.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"
#include "workbook/xlsxpackage.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;

std::tm Moment()
{
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 10;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 8;
    t.tm_sec = 5;
    return t;
}

class KabeltypeExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (GlobalOptions == nullptr)
            GlobalOptions = std::make_unique<TOptions>();
        m_oldTemp = GlobalOptions->Dir_Temp;
        GlobalOptions->Dir_Temp = m_dir.Path().string();
        ClearTypeLists();
    }
    void TearDown() override
    {
        GlobalOptions->Dir_Temp = m_oldTemp;
        ClearTypeLists();
    }
    std::string Export(std::span<const TKabeltype *const> typen)
    {
        std::string file;
        std::string reason;
        ExportKabeltypen(typen, file, reason, Moment);
        EXPECT_FALSE(file.empty()) << reason;
        return file;
    }

    testutil::TempDir m_dir;
    std::string m_oldTemp;
};

// Types with every enumeration away from its first value and every number set, so that a
// column written or read in the wrong place shows.
std::vector<TKabeltype> Types()
{
    TKabeltype a = testcables::Xlpe150kV1200AlPb();
    TKabeltype b = testcables::PaperBelted10kV3x95Cu();
    TKabeltype c = testcables::Pvc1kV4x95Cu();
    c.Naam = "Alles anders";
    c.CondConfig = ccOval;
    c.CondType = ctMillikenBareBi;
    c.CondMat = cmAl;
    c.InsMat = imHTPE;
    c.ScreenMat = scrXLPE;
    c.SheMat = samCopper;
    c.SheConfig = scPipeType;
    c.BedMat = imPaperExternalGasPressure;
    c.ArmMat = samStainlessSteel;
    c.ArmConfig = acCommon;
    c.ArmType = atMixed;
    c.ArmLay = alContactLay;
    c.ServMat = pcLead;
    c.OilDuct = odDuctless;
    c.PipeMat = pmAluminium;
    double v = 1.25;
    // In this order the diameters lie inside each other as a type's must.
    for (double TKabeltype::*f :
         {&TKabeltype::d_int_cond, &TKabeltype::d_cond,     &TKabeltype::d_cond_ma,
          &TKabeltype::d_cond_mi,  &TKabeltype::Eigen_Rdc,  &TKabeltype::Eigen_ks,
          &TKabeltype::Eigen_kp,   &TKabeltype::t_1,        &TKabeltype::delta_1,
          &TKabeltype::A_she,      &TKabeltype::D_she_ext,  &TKabeltype::D_ot,
          &TKabeltype::D_oc,       &TKabeltype::d_she_ma,   &TKabeltype::d_she_mi,
          &TKabeltype::t_she,      &TKabeltype::t_2,        &TKabeltype::Doga,
          &TKabeltype::D_arm_int,  &TKabeltype::D_arm_ext,  &TKabeltype::d_arm_ma,
          &TKabeltype::d_arm_mi,   &TKabeltype::d_wire,     &TKabeltype::A_tape,
          &TKabeltype::D_pipe_int, &TKabeltype::D_pipe_ext, &TKabeltype::D_ext}) {
        c.*f = v;
        v += 1.125;
    }
    c.Unom = 20000.0 / 3.0;
    c.A_cond = 630;
    c.n_wireOrTape = 48;
    c.WireType = 3;
    c.n_cond = 3;
    return {a, b, c};
}

std::vector<const TKabeltype *> Refs(const std::vector<TKabeltype> &types)
{
    std::vector<const TKabeltype *> refs;
    for (const TKabeltype &t : types)
        refs.push_back(&t);
    return refs;
}

TEST_F(KabeltypeExport, TheSheetItsHeaderAndItsLayout)
{
    const std::vector<TKabeltype> types = Types();
    const std::vector<const TKabeltype *> refs = Refs(types);
    const std::string file = Export(refs);
    EXPECT_EQ(fs::path(file).filename(), "Kabels 20251107_090805.xlsx");
    EXPECT_EQ(fs::path(file).parent_path(), m_dir.Path());

    auto book = XlsxPackage::Open(file);
    ASSERT_EQ(book->SheetCount(), 1);
    EXPECT_EQ(book->SheetName(1), "Cable");
    for (int col = 1; col <= 48; ++col) {
        EXPECT_EQ(book->Cell(1, 1, col).Text,
                  KabeltypeExportKoppen[static_cast<std::size_t>(col - 1)])
            << col;
        EXPECT_TRUE(book->EffectiveFormat(1, 1, col).Bold) << col;
        EXPECT_EQ(book->EffectiveFormat(1, 1, col).Horizontal,
                  col >= 18 ? HAlign::Right : HAlign::General)
            << col;
        EXPECT_TRUE(book->ColumnWidth(1, col).has_value()) << col;
    }
    EXPECT_EQ(book->Cell(1, 1, 18).Text, "U_0");
    EXPECT_EQ(book->Cell(1, 1, 48).Text, "Wiretype");
    EXPECT_EQ(book->FrozenAt(1), std::make_pair(2, 2));
    EXPECT_EQ(book->RowCount(1), 4);
    // Keywords, not display texts, in columns 3 to 17.
    EXPECT_EQ(book->Cell(1, 2, 3).Text, "ccRound");
    EXPECT_EQ(book->Cell(1, 2, 4).Text, "ctMilliken");
    EXPECT_EQ(book->Cell(1, 4, 7).Text, "scrXLPE");
    EXPECT_EQ(book->Cell(1, 4, 16).Text, "odDuctless");
    EXPECT_EQ(book->Cell(1, 4, 2).Number, 3.0);
    EXPECT_EQ(book->Cell(1, 4, 43).Number, 48.0);
    EXPECT_EQ(book->Cell(1, 4, 48).Number, 3.0);
}

TEST_F(KabeltypeExport, AnEmptyListGivesTheHeaderOnly)
{
    const std::string file = Export({});
    auto book = XlsxPackage::Open(file);
    EXPECT_EQ(book->RowCount(1), 1);
    EXPECT_EQ(book->Cell(1, 1, 1).Text, "Name");
}

// Read back by the type library reader, every type equals the one it was written from.
TEST_F(KabeltypeExport, TheTypeReaderReadsEveryTypeBack)
{
    const std::vector<TKabeltype> types = Types();
    const std::vector<const TKabeltype *> refs = Refs(types);
    const std::string file = Export(refs);
    TStringList messages;
    ASSERT_TRUE(ReadTypeFiles(file, "", messages));
    EXPECT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(KabeltypeLibrary.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::string report;
        EXPECT_TRUE(CompareKabeltypes(*KabeltypeLibrary[i], types[i], report))
            << types[i].Naam << ": " << report;
        EXPECT_TRUE(AreKabeltypesEqual(*KabeltypeLibrary[i], types[i])) << types[i].Naam;
    }
}

TEST_F(KabeltypeExport, AFolderThatCannotBeWrittenGivesTheReason)
{
    GlobalOptions->Dir_Temp = (m_dir.Path() / "bestaat" / "niet").string();
    std::string file = "oud";
    std::string reason;
    const TKabeltype type = testcables::Xlpe10kV240Al();
    const TKabeltype *refs[] = {&type};
    ExportKabeltypen(refs, file, reason, Moment);
    EXPECT_TRUE(file.empty());
    EXPECT_FALSE(reason.empty());
}

} // namespace
} // namespace kelvo
