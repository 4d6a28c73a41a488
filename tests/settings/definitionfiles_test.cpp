#include "settings/definitionfiles.h"
#include "settings/meminifiles.h"
#include "settings_testutil.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::ReadFile;

using Ints = std::vector<std::int32_t>;

class DefinitionFilesTest : public testutil::SettingsTest {
protected:
    static TStringList ViewNames()
    {
        TStringList names;
        for (const auto &view : ViewList)
            names.push_back(view->Naam + "@" +
                            fs::path(view->ViewFileNaam).parent_path().filename().string());
        return names;
    }
    static TView *AddView(const std::string &naam, const std::string &file)
    {
        auto view = NewView();
        view->Naam = naam;
        view->ViewFileNaam = file;
        ViewList.push_back(std::move(view));
        return ViewList.back().get();
    }
    static TReport *AddReport(const std::string &naam, const std::string &file)
    {
        auto report = NewReport();
        report->Naam = naam;
        report->ReportFileNaam = file;
        ReportList.push_back(std::move(report));
        return ReportList.back().get();
    }
};

TEST(ViewValueTest, BothWays)
{
    auto view = NewView();
    ParseViewValue("1001 110", *view);
    EXPECT_TRUE(view->EditTakNaam && !view->EditTakType && !view->EditTakBijzonderheden &&
                view->EditTakI);
    EXPECT_TRUE(view->ResultTakNaam && view->ResultTakType && !view->ResultTakBijzonderheden);
    EXPECT_EQ(ViewValue(*view), "1001 110");

    const std::pair<const char *, const char *> cases[] = {
        {"", "0000 000"},
        {"11", "1100 000"},
        {"\t0110\t001", "0110 001"},
        {"'1111' '111'", "1111 111"},
        {"1x1y 2a1", "1010 001"},
        {"11111111 1111", "1111 111"},
    };
    for (const auto &[value, expected] : cases) {
        auto v = NewView();
        ParseViewValue(value, *v);
        EXPECT_EQ(ViewValue(*v), expected) << value;
    }
}

TEST(ReportValueTest, BothWays)
{
    auto report = NewReport();
    ParseReportValue("CI:1,2,5 TX:3 ", *report);
    EXPECT_EQ(report->Circuit, (Ints{1, 2, 5}));
    EXPECT_EQ(report->Tekst, (Ints{3}));
    EXPECT_EQ(ReportValue(*report), "CI:1,2,5 TX:3 ");

    report = NewReport();
    report->Buisbank = {9};
    report->Verbinding = {4, 4};
    report->Gedrag = {1};
    report->Groei = {2};
    report->Patroon = {-3};
    report->Circuit = {7};
    EXPECT_EQ(ReportValue(*report), "LN:4,4 CI:7 BH:1 GR:2 PT:-3 DB:9 ");
    EXPECT_EQ(ReportValue(*NewReport()), "");
}

TEST(ReportValueTest, MalformedFieldsAndItemsAreSkipped)
{
    struct Case {
        const char *value;
        Ints circuit;
        Ints tekst;
    };
    const Case cases[] = {
        {"ci:4", {4}, {}},
        {"CI:", {}, {}},
        {"CI:1,x,3", {1, 3}, {}},
        {"CI:1 CI:2", {1, 2}, {}},
        {"XX:1 TX:5", {}, {5}},
        {"CI-1 TX:+2,-0,", {}, {2, 0}},
        {"CI:99999999999,$1F,0x2,3", {3}, {}},
        {"CI:1  TX:2", {1}, {2}},
    };
    for (const Case &c : cases) {
        auto report = NewReport();
        ParseReportValue(c.value, *report);
        EXPECT_EQ(report->Circuit, c.circuit) << c.value;
        EXPECT_EQ(report->Tekst, c.tekst) << c.value;
    }
}

TEST_F(DefinitionFilesTest, ViewsComeFromTheFivePlacesInOrder)
{
    const std::string types = Folder("types");
    const std::string company = Folder("company");
    MakeUserFolder();
    GlobalOptions->TypeFile1 = types + "Kabels.xlsx";
    GlobalOptions->CompanyInfoFile = company + "info.rtf";
    // Files of one name are told apart by size, since equal times and sizes mean one file.
    Put(folders.UserMap + "kelvoViews.ini", "[Views]\nU=1000 000\n");
    Put(folders.StartMap + "kelvoViews.ini", "[Views]\nSS=1000 000\n");
    Put(folders.ProgramMap + "KelvoViews.ini", "[Views]\nP=1000 000\n");
    Put(types + "kelvoViews.ini", "[Views]\nTTT=1000 000\n");
    Put(company + "kelvoViews.ini", "[Views]\nC=1000 000\n=1111 111\n");
    LoadViews(folders);
    EXPECT_EQ(ViewNames(),
              (TStringList{"U@kelvo", "SS@start", "P@program", "TTT@types", "C@company"}));
    EXPECT_EQ(ViewList[2]->ViewFileNaam, folders.ProgramMap + "KelvoViews.ini");
    for (const auto &view : ViewList)
        EXPECT_FALSE(view->ReadOnly);
}

TEST_F(DefinitionFilesTest, AFileNamedByTwoPlacesIsReadOnce)
{
    Put(folders.ProgramMap + "kelvoReports.ini", "[Reports]\nR=CI:1 \n");
    folders.StartMap = folders.ProgramMap;
    GlobalOptions->TypeFile1 = folders.ProgramMap + "Kabels.xlsx";
    GlobalOptions->CompanyInfoFile = "https://intranet/info.rtf";
    LoadReports(folders);
    ASSERT_EQ(ReportList.size(), 1u);
    EXPECT_EQ(ReportList[0]->Circuit, (Ints{1}));
}

TEST_F(DefinitionFilesTest, AFileThisUserMayNotWriteGivesReadOnlyDefinitions)
{
    const std::string file = folders.ProgramMap + "kelvoViews.ini";
    Put(file, "[Views]\nKabels=1001 110\n");
    ::chmod(file.c_str(), 0444);
    EXPECT_TRUE(testutil::AsOtherUser([&] {
        ReadViewsFile(file);
        if (ViewList.size() != 1 || !ViewList[0]->ReadOnly)
            return false;
        ViewList[0]->EditTakType = true;
        TStringList messages;
        return WriteViewsFiles(folders, messages) && messages.empty();
    }));
    EXPECT_EQ(ReadFile(file), "[Views]\nKabels=1001 110\n");
}

TEST_F(DefinitionFilesTest, WritesGroupPerFileAndRemoveDeletedDefinitions)
{
    const std::string shared = Folder("gedeeld") + "kelvoViews.ini";
    Put(shared, "; gedeelde views\n[Views]\nOud=1111 111\nAnder=0000 001\n[Eigen]\nx=1\n");
    AddView("Nieuw", "")->EditTakNaam = true;
    AddView("Oud", shared)->Deleted = true;
    AddView("Ander", shared)->ResultTakBijzonderheden = true;
    AddView("Gewijzigd", shared)->ResultTakType = true;
    auto *fixed = AddView("Vast", folders.ProgramMap + "vast.ini");
    fixed->ReadOnly = true;
    AddView("Tweede", "")->EditTakI = true;

    TStringList messages;
    EXPECT_TRUE(WriteViewsFiles(folders, messages));
    EXPECT_TRUE(messages.empty());
    const std::string user = folders.UserMap + "kelvoViews.ini";
    EXPECT_EQ(ViewList[0]->ViewFileNaam, user);
    EXPECT_EQ(ReadFile(user), "[Views]\r\nNieuw=1000 000\r\nTweede=0001 000\r\n\r\n");
    EXPECT_EQ(ReadFile(shared), "[Views]\r\nAnder=0000 001\r\nGewijzigd=0000 010\r\n\r\n"
                                "[Eigen]\r\nx=1\r\n\r\n");
    EXPECT_FALSE(fs::exists(folders.ProgramMap + "vast.ini"));
}

TEST_F(DefinitionFilesTest, AFileThatCannotBeWrittenIsNamedAndTheOthersAreStillWritten)
{
    const std::string missing = m_dir.File("weg/kelvoReports.ini");
    AddReport("Kwijt", missing)->Circuit = {1};
    AddReport("Eigen", "")->Tekst = {2};
    TStringList messages;
    EXPECT_FALSE(WriteReportsFiles(folders, messages));
    EXPECT_EQ(messages, TStringList{missing});
    EXPECT_EQ(ReadFile(folders.UserMap + "kelvoReports.ini"), "[Reports]\r\nEigen=TX:2 \r\n\r\n");
    EXPECT_EQ(ReportList.size(), 2u);
}

TEST_F(DefinitionFilesTest, ANewDefinitionWhenTheUserFolderCannotBeMade)
{
    Put(m_dir.File("blocker"), "");
    folders.UserMap = m_dir.File("blocker") + "/kelvo/";
    AddReport("Nieuw", "")->Circuit = {1};
    TStringList messages;
    EXPECT_FALSE(WriteReportsFiles(folders, messages));
    EXPECT_EQ(messages, TStringList{folders.UserMap + "kelvoReports.ini"});
    EXPECT_EQ(ReportList[0]->ReportFileNaam, folders.UserMap + "kelvoReports.ini");
}

TEST_F(DefinitionFilesTest, AViewOfTheSetFileWinsByNameAndIsNeverWritten)
{
    MakeUserFolder();
    const std::string set = folders.ProgramMap + "kelvo.set";
    auto company = NewView();
    company->Naam = "Kabels";
    company->ReadOnly = true;
    company->ViewFileNaam = set;
    company->EditTakType = true;
    ViewList.push_back(std::move(company));
    Put(folders.UserMap + "kelvoViews.ini", "[Views]\nKabels=1000 000\n");
    LoadViews(folders);
    ASSERT_EQ(ViewList.size(), 2u);
    EXPECT_EQ(FindView("Kabels"), ViewList[0].get());
    TStringList messages;
    EXPECT_TRUE(WriteViewsFiles(folders, messages));
    EXPECT_FALSE(fs::exists(set));
}

TEST_F(DefinitionFilesTest, TheSampleFilesRead)
{
    const std::string data = KELVO_TEST_DATA_DIR "/settings/";
    ReadViewsFile(data + "kelvoViews.ini");
    ReadReportsFile(data + "kelvoReports.ini");
    ASSERT_EQ(ViewList.size(), 3u);
    EXPECT_EQ(ViewValue(*ViewList[2]), "1111 111"); // quoted fields
    ASSERT_EQ(ReportList.size(), 3u);
    EXPECT_EQ(ReportValue(*ReportList[1]), "LN:1 CI:1,2 BH:3 GR:4 PT:5 TX:6 DB:7 ");
    EXPECT_EQ(ReportList[2]->Circuit, (Ints{4, 1, 3}));
}

} // namespace
} // namespace kelvo
