#include "model/desktop.h"
#include "model/opties.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(Opties, TheProgramStartsWithDefaultsAndItsIdentity)
{
    ASSERT_NE(GlobalOptions, nullptr);
    EXPECT_EQ(AppName, "Kelvo");
    EXPECT_EQ(AppExtension, ".kln");
    EXPECT_EQ(AppVersionText, "2.6.2");
    EXPECT_EQ(AppVersionMajor, 2);
    EXPECT_EQ(AppVersionMinor, 6);
    EXPECT_EQ(AppVersionRelease, 2);
    EXPECT_EQ(AppVersionBuild, 0);
}

TEST(Opties, FreshOptionsHaveTheirDefaults)
{
    CreateDefaultOptions();
    const TOptions &o = *GlobalOptions;
    EXPECT_EQ(o.BackupInterval, 0);
    EXPECT_EQ(o.Taal, -1);
    EXPECT_EQ(o.Macro_MaxIteraties, 0);
    EXPECT_EQ(o.Macro_MaxTijd, 0);
    EXPECT_TRUE(o.TypeFile1.empty() && o.TypeFile2.empty());
    EXPECT_TRUE(o.Dir_NetwerkFiles.empty() && o.Dir_MacroFiles.empty() && o.Dir_Temp.empty() &&
                o.Dir_Backup.empty());
    EXPECT_TRUE(o.GrofRaster);
    EXPECT_FALSE(o.FijnRaster);
    EXPECT_EQ(o.GeselecteerdKleur, 0x00FFFFFF);
    EXPECT_EQ(o.GridKleur, 0x0000FFFF);
    EXPECT_EQ(o.AutoKleuren[0], 0x00FF0000);
    EXPECT_EQ(o.AutoKleuren[15], 0x00C0C0C0);
    EXPECT_EQ(o.KopieGrootte, 2500);
    EXPECT_EQ(o.Plot_MargeBoven, 2.0);
    EXPECT_EQ(o.Plot_MargeRechts, 2.0);
    EXPECT_EQ(o.Plot_BinnenMarge, 5);
    EXPECT_TRUE(o.Plot_Footer);
    EXPECT_EQ(o.Plot_Footer_Breedte, 100);
    EXPECT_EQ(o.Plot_Footer_BreedteOpHoogte, 20);
    const int32_t inhoud[5] = {1, 6, 8, 10, 14};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(o.Plot_Footer_Item_Breedte[i], 20);
        EXPECT_EQ(o.Plot_Footer_Item_Inhoud[i], inhoud[i - 1]);
        EXPECT_EQ(o.Plot_Footer_Item_TekstGrootte[i], 10);
        EXPECT_EQ(FooterItemTexts[o.Plot_Footer_Item_Inhoud[i]].empty(), false);
    }
    EXPECT_THROW((void)o.Plot_Footer_Item_Breedte[0], std::out_of_range);
    EXPECT_THROW((void)o.Plot_Footer_Item_Breedte[6], std::out_of_range);
    EXPECT_EQ(o.Calc.ThetaAmb_Bovengronds, 25.0);
    EXPECT_EQ(o.Calc.ThetaAmb_Ondergronds, 15.0);
}

TEST(Opties, MaximumConductorTemperatureByInsulation)
{
    const TMaxCondTemp &t = DefaultOptions().Calc.MaxCondTemp;
    struct Case {
        TInsMat mat;
        int32_t expected;
    };
    const Case cases[] = {{imPaperOilPressure, 85},
                          {imPaperMassImpregnated, 50},
                          {imPaperPreIntGasPressure, 75},
                          {imRubber, 60},
                          {imButylRubber, 85},
                          {imEPR, 90},
                          {imPVC, 70},
                          {imXLPEFilled, 90},
                          {imPolychloroprene, 70},
                          {imHTPE, 110}};
    for (const Case &c : cases) {
        const auto v = MaxCondTempFor(t, c.mat);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.expected);
    }
    EXPECT_FALSE(MaxCondTempFor(t, imBitumenJute).has_value());
    EXPECT_FALSE(MaxCondTempFor(t, imNone).has_value());
    // Every material but these two has a field of its own.
    TMaxCondTemp changed = t;
    changed.HTPE = 120;
    EXPECT_EQ(MaxCondTempFor(changed, imHTPE), 120);
    EXPECT_EQ(MaxCondTempFor(changed, imPE), 70);
}

TEST(Opties, CopyOptionsReplacesListsLineForLineButKeepsGeenSetFile)
{
    TOptions source = DefaultOptions();
    source.Default_Patroonnamen = {"Huishoudens", "Bedrijven"};
    source.Default_Patroontypenamen = {"P1", "P2"};
    source.Variabelen = {"a=1"};
    source.TypeFile1 = "https://example.org/Kabels.xlsx";
    source.Plot_Footer_Item_FileNaam[3] = "logo.png";
    source.AutoKleuren[4] = 0x123456;
    source.Calc.MaxCondTemp.EPR = 95;
    source.GeenSetFile = true;

    TOptions target = DefaultOptions();
    target.Variabelen = {"oud=1", "oud=2"};
    target.GeenSetFile = false;
    CopyOptions(source, target);
    EXPECT_EQ(target.Default_Patroonnamen, source.Default_Patroonnamen);
    EXPECT_EQ(target.Variabelen, source.Variabelen);
    EXPECT_EQ(target.TypeFile1, source.TypeFile1);
    EXPECT_EQ(target.Plot_Footer_Item_FileNaam[3], "logo.png");
    EXPECT_EQ(target.AutoKleuren[4], 0x123456);
    EXPECT_EQ(target.Calc, source.Calc);
    EXPECT_FALSE(target.GeenSetFile);

    source.Default_Patroonnamen.pop_back();
    source.Default_Patroontypenamen.pop_back();
    CopyOptions(source, target);
    EXPECT_EQ(target.Default_Patroonnamen, (TStringList{"Huishoudens"}));
    EXPECT_EQ(target.Default_Patroontypenamen, (TStringList{"P1"}));

    CopyOptions(target, target); // copying onto itself changes nothing
    EXPECT_EQ(target.Default_Patroonnamen, (TStringList{"Huishoudens"}));
}

TEST(Opties, VersionText)
{
    struct Case {
        int32_t major, minor, release, build;
        const char *suffix;
        const char *expected;
    };
    const Case cases[] = {{2, 6, 2, 0, "", "2.6.2"},
                          {2, 6, 0, 0, "", "2.6"},
                          {2, 6, 0, 3, "", "2.6.0.3"},
                          {2, 6, 2, 1, "", "2.6.2.1"},
                          {3, 0, 0, 0, " beta", "3.0 beta"}};
    for (const Case &c : cases)
        EXPECT_EQ(BuildAppVersionText(c.major, c.minor, c.release, c.build, c.suffix), c.expected);
}

TEST(Opties, FreeAndRecreate)
{
    FreeOptions();
    EXPECT_EQ(GlobalOptions, nullptr);
    CreateDefaultOptions();
    ASSERT_NE(GlobalOptions, nullptr);
    EXPECT_EQ(GlobalOptions->Taal, -1);
}

TEST(Opties, TimedBackupFilesAreDeleted)
{
    const auto dir = std::filesystem::temp_directory_path() / "kelvo_opties_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "~net.~kln";
    std::ofstream(file) << "x";
    TimedBackupFiles = {file.string(), (dir / "weg.~kln").string()};
    DeleteTimedBackupFiles();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(TimedBackupFiles.empty());
    std::filesystem::remove_all(dir);
}

TEST(Opties, OptionPresentTableIsRangeChecked)
{
    OptionPresent[2][499] = true;
    EXPECT_TRUE(OptionPresent[2][499]);
    OptionPresent[2][499] = false;
    EXPECT_THROW((void)OptionPresent[0][0], std::out_of_range);
    EXPECT_THROW((void)OptionPresent[1][500], std::out_of_range);
}

TEST(Desktop, StateStartsEmptyAndClears)
{
    RecentNetwerken.push_back({"a.kln", 1});
    FtpTarget.Host = "ftp.example.org";
    MainWindowPlacement.Maximized = true;
    ClearDesktopState();
    EXPECT_TRUE(RecentNetwerken.empty());
    EXPECT_TRUE(FtpTarget.Host.empty());
    EXPECT_FALSE(MainWindowPlacement.Maximized);
}

} // namespace
} // namespace kelvo
