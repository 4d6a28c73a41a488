#include "commandfakes.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "model/desktop.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "testfiles.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

class ViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        for (const char *naam : {"Eerste", "Weg", "Tweede"}) {
            auto view = NewView();
            view->Naam = naam;
            view->Deleted = std::string(naam) == "Weg";
            ViewList.push_back(std::move(view));
        }
        RecentViewNaam.clear();
        RecentReportNaam.clear();
        h = std::make_unique<CommandHarness>();
        h->W().SetCaption("Locatie 1");
        ShowLocation(h->W(), MakeRichLocation());
        h->Take();
    }
    void TearDown() override
    {
        h.reset();
        FreeViews();
        FreeOptions();
        RecentViewNaam.clear();
        RecentReportNaam.clear();
    }

    LocationController &W() { return h->W(); }
    TNetwerk &N() { return *h->W().Netwerk; }
    TCircuit *K1() { return dynamic_cast<TCircuit *>(N().TakLijst[1].get()); }
    std::unique_ptr<CommandHarness> h;
};

// ---- views -------------------------------------------------------------------------------

TEST_F(ViewCommandsTest, ViewsCountOverTheLiveOnesAndAreRemembered)
{
    W().MViewView(2);
    EXPECT_EQ(W().View->Naam, "Tweede");
    EXPECT_EQ(RecentViewNaam, "Tweede");
    W().MViewStandaardView();
    EXPECT_EQ(W().View, DefaultView.get());
    EXPECT_EQ(RecentViewNaam, "Standaard");
}

TEST_F(ViewCommandsTest, AViewBeyondTheDefinedOnesDoesNothingAtAll)
{
    W().MViewView(1);
    h->Main.Forget();
    const auto repaints = h->Ui.Repaints;
    for (std::int32_t n : {3, 0, -1}) {
        W().MViewView(n);
    }
    EXPECT_EQ(W().View->Naam, "Eerste");
    EXPECT_EQ(RecentViewNaam, "Eerste");
    EXPECT_EQ(h->Ui.Repaints, repaints);
    EXPECT_TRUE(h->Main.Applied.empty());
}

TEST_F(ViewCommandsTest, AViewRebuildsEditAndResultLabels)
{
    W().View->EditTakNaam = false;
    GetViewByIndex(0)->EditTakNaam = true;
    GetViewByIndex(0)->ResultTakNaam = true;
    K1()->EditStrings.clear();
    K1()->ResultStrings.clear();
    W().MViewView(1);
    EXPECT_FALSE(K1()->EditStrings.empty());
    EXPECT_FALSE(K1()->ResultStrings.empty());
}

// ---- result kinds ------------------------------------------------------------------------

struct ResultTagRow {
    std::int32_t tag;
    TBerekening kind;
    bool clearsSlot1;
};

class ResultModeSelect : public ViewCommandsTest,
                         public ::testing::WithParamInterface<ResultTagRow> {};

TEST_P(ResultModeSelect, ShowsTheKindOfTheTag)
{
    const ResultTagRow row = GetParam();
    W().ActiveBerekening = bStroom;
    K1()->ResultKleuren[1] = 0x0000FF;
    K1()->ResultKleuren[2] = 0x00FF00;
    K1()->ResultKleuren[3] = 0xFF0000;
    K1()->Storingen[2] = 7;

    W().MResultModeSelect(row.tag);

    EXPECT_EQ(W().ActiveBerekening, row.kind);
    EXPECT_EQ(W().ActiveResultaat, row.kind);
    EXPECT_EQ(W().NetwerkMode, nmResult);
    EXPECT_EQ(K1()->ResultKleuren[1], row.clearsSlot1 ? 0 : 0x0000FF);
    EXPECT_EQ(K1()->ResultKleur, K1()->ResultKleuren[static_cast<std::int32_t>(row.kind)]);
    EXPECT_EQ(K1()->Storing, K1()->Storingen[static_cast<std::int32_t>(row.kind)]);
    EXPECT_EQ(h->Ui.BusyDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(All, ResultModeSelect,
                         ::testing::Values(ResultTagRow{1, bTemp, true},
                                           ResultTagRow{2, bStroom, false},
                                           ResultTagRow{41, bMacro, false},
                                           ResultTagRow{7, bStroom, false}));

TEST_F(ViewCommandsTest, TimeViewKeepsTheKindAndClearsSlotOneForTemperatures)
{
    W().ActiveBerekening = bTemp;
    W().ActiveResultaat = bTemp;
    K1()->ResultKleuren[1] = 0x0000FF;
    W().MResultModeViewTijdSelect(0);
    EXPECT_EQ(K1()->ResultKleuren[1], 0);
    EXPECT_EQ(W().NetwerkMode, nmResult);
    EXPECT_EQ(W().ActiveBerekening, bTemp);
}

TEST_F(ViewCommandsTest, TemperatureInformationOnlyForTemperatures)
{
    W().ActiveResultaat = bStroom;
    W().MInfoBerekening();
    W().ActiveResultaat = bTemp;
    W().MInfoBerekening();
    EXPECT_EQ(h->WindowDialogs.InfoShown, 1);

    W().MResultatenOnthouden();
    EXPECT_EQ(h->WindowDialogs.Onthouden, std::vector<TBerekening>{bTemp});
}

TEST_F(ViewCommandsTest, OverlapsAreListedAsOneWarningOnlyWhenThereAreAny)
{
    W().ShowOverlappingCircuits();
    EXPECT_TRUE(h->Log.empty());
    K1()->Xpos[0] = 500;
    K1()->Depth[0] = 1200;
    W().ShowOverlappingCircuits();
    ASSERT_EQ(h->Log.size(), 1u);
    EXPECT_EQ(h->Log[0].rfind("warning [OK] ", 0), 0u);
}

// ---- report ------------------------------------------------------------------------------

TEST_F(ViewCommandsTest, QuickReportTakesTheLastReportOrTheDefault)
{
    RecentReportNaam = "Kort";
    W().MRapporteerNetwerk(true);
    RecentReportNaam = "Bestaat niet";
    W().MRapporteerNetwerk(true);
    h->Reports.AllSheetsOption = true;
    W().NetwerkMode = nmResult;
    W().ActiveResultaat = bTemp;
    W().MRapporteerNetwerk(true);
    EXPECT_EQ(h->Take(), (Journal{"rapport Kort Blad 1 edit 0", "rapport Kelvo Blad 1 edit 0",
                                  "rapport Kelvo alle result 1"}));
}

TEST_F(ViewCommandsTest, ChosenReportIsRememberedAndItsOptionsAsked)
{
    RecentReportNaam = "Kelvo";
    h->Reports.Chosen = h->Reports.Ref(h->Reports.Kort);
    W().MRapporteerNetwerk(false);
    EXPECT_EQ(h->Take(), (Journal{"kies Rapport kiezen +standaard Kelvo", "rapportopties bladen",
                                  "rapport Kort Blad 1 edit 0"}));
    EXPECT_EQ(RecentReportNaam, "Kort");

    // Options cancelled: nothing written, the choice still remembered.
    h->Reports.OptionsOk = false;
    h->Reports.Chosen = h->Reports.Ref(h->Reports.Standaard);
    W().MRapporteerNetwerk(false);
    EXPECT_EQ(h->Take().back(), "rapportopties bladen");
    EXPECT_EQ(RecentReportNaam, "Kelvo");

    // Nothing chosen: stop; one sheet only: the sheet choice is not offered.
    h->Reports.Chosen = nullptr;
    W().MRapporteerNetwerk(false);
    EXPECT_EQ(h->Take().size(), 1u);
    N().SheetLijst[1]->Deleted = true;
    N().SheetLijst[2]->Deleted = true;
    h->Reports.Chosen = h->Reports.Ref(h->Reports.Kort);
    h->Reports.OptionsOk = true;
    W().MRapporteerNetwerk(false);
    EXPECT_EQ(h->Reports.OptionsSheetEnable.back(), false);
}

// ---- orientation -------------------------------------------------------------------------

TEST(PageShouldTurnTest, OnlyAStrictlyLargerScaleTurns)
{
    CreateDefaultOptions();
    // 1000 x 1400 pixels at 100 pixels per inch, margins 2 cm = 79 pixels.
    PrintPage page{1000, 1400, 100, 256};
    EXPECT_TRUE(PageShouldTurn({0, 0, 2000, 1000}, page));
    EXPECT_FALSE(PageShouldTurn({0, 0, 1000, 2000}, page));
    // A square scales the same both ways on a page whose frame is square.
    PrintPage square{1000, 1000, 100, 256};
    EXPECT_FALSE(PageShouldTurn({0, 0, 500, 500}, square));
    // Margins count: with a large left and right margin the turned frame wins for a square.
    GlobalOptions->Plot_MargeLinks = 5;
    GlobalOptions->Plot_MargeRechts = 5;
    EXPECT_TRUE(PageShouldTurn({0, 0, 500, 500}, page));
    // A point or a line counts as one unit across.
    GlobalOptions->Plot_MargeLinks = 2;
    GlobalOptions->Plot_MargeRechts = 2;
    EXPECT_TRUE(PageShouldTurn({0, 0, 800, 0}, page));
    EXPECT_FALSE(PageShouldTurn({10, 10, 10, 10}, page));
    FreeOptions();
}

TEST_F(ViewCommandsTest, AutoOrientationNeedsASheetWithExtents)
{
    FakePrinter &p = h->Print.Shared;
    EXPECT_FALSE(W().AutoOrientatieRotate(nullptr, true, p));
    TSheet *leeg = AddSheet(N(), "Leeg");
    EXPECT_FALSE(W().AutoOrientatieRotate(leeg, true, p));
    // Only selected objects, and none selected.
    EXPECT_FALSE(W().AutoOrientatieRotate(N().SheetLijst[0].get(), false, p));
}

// ---- PDF ---------------------------------------------------------------------------------

class PdfTest : public ViewCommandsTest {
protected:
    void SetUp() override
    {
        ViewCommandsTest::SetUp();
        // Two live sheets after a deleted first one; temperature and current results.
        N().SheetLijst[0]->Deleted = true;
        N().Resultaten = {bTemp, bStroom};
        W().FillSheetTabs();
        W().SelectTab(0);
        N().FileNaam = dir.File("oost.kln");
        target = dir.File("oost.pdf");
        h->WindowDialogs.SaveAnswer = SaveDialogResult{target, 1};
        h->Take();
    }
    TempDir dir;
    std::string target;
};

TEST_F(PdfTest, EveryLiveSheetInEditModeThenPerResultKindAsOneLandscapeDocument)
{
    W().MPDFNetwerk();
    const Journal j = h->Take();
    const Journal expected{"save dialog PDF opslaan",
                           "pdf create",
                           "pdf orientation liggend",
                           "pdf begin " + N().FileNaam,
                           "progress PDF opslaan 6",
                           "pdf plot Blad 2 0 edit liggend all colour",
                           "pdf page",
                           "pdf plot Blad 3 0 edit liggend all colour",
                           "pdf page",
                           "pdf plot Blad 2 1 result liggend all colour",
                           "pdf page",
                           "pdf plot Blad 3 1 result liggend all colour",
                           "pdf page",
                           "pdf plot Blad 2 2 result liggend all colour",
                           "pdf page",
                           "pdf plot Blad 3 2 result liggend all colour",
                           "progress end",
                           "pdf end"};
    EXPECT_EQ(j, expected);
    EXPECT_EQ(h->Print.LastPdfOrientations.size(), 6u);
    // Written under a temporary name and renamed when complete.
    EXPECT_EQ(ReadFile(target), "%PDF 6\n");
    ASSERT_EQ(h->Print.PdfFiles.size(), 1u);
    EXPECT_NE(h->Print.PdfFiles[0], target);
    EXPECT_EQ(std::filesystem::path(h->Print.PdfFiles[0]).parent_path(), dir.Path());
    EXPECT_FALSE(std::filesystem::exists(h->Print.PdfFiles[0]));
    // The window ends in the last kind printed; the shared printer is left alone.
    EXPECT_EQ(W().NetwerkMode, nmResult);
    EXPECT_EQ(W().ActiveResultaat, bStroom);
    EXPECT_EQ(h->Print.Shared.Current, poPortrait);
    EXPECT_EQ(h->Ui.BusyDepth, 0);
}

// The labels are rebuilt for the edit pages and for every kind of result, but the text macros
// of the whole document share one budget: once it is spent no macro runs again, and the user is
// told once.
TEST_F(PdfTest, TheTextMacrosOfTheWholeDocumentShareOneBudget)
{
    CountingMacros macros;
    h = std::make_unique<CommandHarness>(nullptr, &macros);
    ShowLocation(h->W(), MakeRichLocation());
    N().SheetLijst[0]->Deleted = true;
    N().Resultaten = {bTemp, bStroom};
    W().FillSheetTabs();
    W().SelectTab(0);
    h->WindowDialogs.SaveAnswer = SaveDialogResult{target, 1};
    ASSERT_FALSE(N().TekstLijst.empty());
    macros.SpendBudget = true;
    macros.Runs = 0;
    h->Take();

    W().MPDFNetwerk();
    const Journal j = h->Take();
    EXPECT_EQ(std::count_if(j.begin(), j.end(),
                            [](const std::string &line) { return line.starts_with("warning"); }),
              1);
    EXPECT_EQ(macros.Runs, 1);
    EXPECT_EQ(j.back(), "pdf end");

    // After the document each refresh has a budget of its own again.
    W().MViewStandaardView();
    EXPECT_EQ(macros.Runs, 2);
}

TEST_F(PdfTest, AFileNameOfTheLongestLengthIsWrittenToo)
{
    // 255 bytes, the most a name may have: the temporary name beside it must be shorter.
    target = dir.File(std::string(251, 'p') + ".pdf");
    h->WindowDialogs.SaveAnswer = SaveDialogResult{target, 1};
    W().MPDFNetwerk();
    EXPECT_EQ(ReadFile(target), "%PDF 6\n");
    EXPECT_TRUE(h->Messages.Texts.empty());
    ASSERT_EQ(h->Print.PdfFiles.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(h->Print.PdfFiles[0]));
}

TEST_F(PdfTest, TheDialogProposesTheLocationsNameAndCancelChangesNothing)
{
    h->WindowDialogs.SaveAnswer.reset();
    W().NetwerkMode = nmResult;
    W().MPDFNetwerk();
    ASSERT_EQ(h->WindowDialogs.SaveSetups.size(), 1u);
    const SaveDialogSetup &s = h->WindowDialogs.SaveSetups[0];
    EXPECT_EQ(s.FileName, "oost.pdf");
    EXPECT_EQ(s.InitialFolder, dir.Path().string());
    EXPECT_EQ(s.Filters, TStringList{"PDF-bestand (*.pdf)"});
    EXPECT_EQ(h->Take(), Journal{"save dialog PDF opslaan"});
    EXPECT_EQ(W().NetwerkMode, nmResult);

    N().FileNaam.clear();
    GlobalOptions->Dir_NetwerkFiles = "/data/locaties";
    W().MPDFNetwerk();
    EXPECT_EQ(h->WindowDialogs.SaveSetups[1].FileName, "Locatie 1.pdf");
    EXPECT_EQ(h->WindowDialogs.SaveSetups[1].InitialFolder, "/data/locaties");
}

TEST_F(PdfTest, WithoutResultsOnlyTheEditPages)
{
    N().Resultaten = {};
    W().NetwerkMode = nmResult;
    W().MPDFNetwerk();
    EXPECT_EQ(h->Print.LastPdfOrientations.size(), 2u);
    EXPECT_EQ(W().NetwerkMode, nmEdit);
}

TEST_F(PdfTest, AFailureLeavesTheTargetAloneAndIsReported)
{
    WriteFile(target, "oud");
    h->Print.PdfFailEnd = true;
    W().MPDFNetwerk();
    EXPECT_EQ(ReadFile(target), "oud");
    EXPECT_EQ(h->Messages.Texts, TStringList{"Fout bij opslaan " + target + "."});
    EXPECT_FALSE(std::filesystem::exists(h->Print.PdfFiles.back()));

    h->Print.PdfFailEnd = false;
    h->Print.PdfFails = true;
    W().MPDFNetwerk();
    EXPECT_EQ(h->Messages.Texts.size(), 2u);
    EXPECT_EQ(ReadFile(target), "oud");
}

TEST_F(PdfTest, AReadOnlyTargetIsNotReplaced)
{
    WriteFile(target, "oud");
    h->Lock.Files[target] = true;
    W().MPDFNetwerk();
    EXPECT_EQ(ReadFile(target), "oud");
    EXPECT_EQ(h->Messages.Texts, TStringList{"Fout bij opslaan " + target + "."});
    EXPECT_TRUE(h->Print.PdfFiles.empty());
    EXPECT_EQ(W().NetwerkMode, nmEdit);

    h->Lock.Files[target] = false;
    W().MPDFNetwerk();
    EXPECT_EQ(ReadFile(target), "%PDF 6\n");
}

TEST_F(PdfTest, StoppedByTheUserWritesNothing)
{
    h->Print.StopAfter = 3;
    W().MPDFNetwerk();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(h->Messages.Texts.empty());
    EXPECT_FALSE(std::filesystem::exists(h->Print.PdfFiles.back()));
    const Journal j = h->Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "pdf abort"), 1);
}

} // namespace
} // namespace kelvo
