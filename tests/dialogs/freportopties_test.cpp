// The report options: every control shows and stores its field, the pages and choices follow the
// output, and Cancel stores nothing.

#include "dialogs/freportopties.h"
#include "dialogtest.h"
#include "reports/report.h"

#include <functional>
#include <sstream>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace kelvo {
namespace {

// Puts the options in one line of text, so that a single comparison covers all these fields and a
// failure shows which one differs. A field that is added to the options has to be added here too,
// or the tests will not notice when a control changes it.
std::string Describe(const TReportOptions &o)
{
    std::ostringstream s;
    s << "Doel " << o.Doel << " AllSheets " << o.AllSheets << " AllObjects " << o.AllObjects
      << " Sortering " << o.Sortering << " ComplexAsReal " << o.ComplexAsReal << " Eigenschappen "
      << o.Eigenschappen << " Commentaar " << o.Commentaar << " Hyperlinks " << o.Hyperlinks
      << " AndereBerekeningen " << o.AndereBerekeningen << " Graphics " << o.Graphics
      << " RepeatTak " << o.RepeatTak << " Word " << o.Word.PageOrientation << "/"
      << o.Word.Tabellijnen << " Excel " << o.Excel.PageOrientation << "/" << o.Excel.FitPageWidth
      << "/" << o.Excel.Rasterlijnen << "/" << o.Excel.EenregelHeader;
    return s.str();
}

// The form is a member and is opened several times within some tests, so whatever SetUp of the
// form does not reset carries over from one Open to the next.
class ReportOptionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options are global and outlive a test. They are reset before and after, so that
        // neither an earlier test nor a later one is affected by values left behind.
        GlobalReportOptions = TReportOptions{};
        form.SetPorts(&messages, nullptr);
    }
    void TearDown() override { GlobalReportOptions = TReportOptions{}; }
    // Tests set GlobalReportOptions before calling this, because the form takes over the options
    // on opening. The two flags say whether the sheet choice and the choice for complex values are
    // offered.
    void Open(bool sheets = true, bool complex = true)
    {
        form.SetUp(sheets, complex);
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }
    QAbstractButton *Button(const char *name) { return Child<QAbstractButton>(name); }
    // Asks the tab widget and not the page: a page that is merely not in front is invisible too,
    // while its tab can still be chosen.
    bool TabVisible(const char *name)
    {
        auto *pages = Child<QTabWidget>("PageControl");
        return pages->isTabVisible(pages->indexOf(Child<QWidget>(name)));
    }

    TReportOptionsForm form;
    testutil::ScriptedMessagePort messages;
};

// Ties one state of a control to the option value it stands for. The function changes that one
// field in a set of defaults, which lets the same row serve for showing and for storing.
struct ControlCase {
    const char *control;
    bool checked;
    std::function<void(TReportOptions &)> field;
};

// A row should differ from the default, or it would pass with a control that does nothing. That is
// why WordRasterlijnenCheckBox is tested unchecked and the complex choice with ComplexAsReal
// false. The rows with false are check boxes, since a radio button in an exclusive group cannot be
// cleared by itself. Sortering 2 has no row; CancelStoresNothing checks that it marks
// SorteerIDRadioButton.
const ControlCase ControlCases[] = {
    {"DoelWordRadioButton", true, [](TReportOptions &o) { o.Doel = 1; }},
    {"DoelExcelRadioButton", true, [](TReportOptions &o) { o.Doel = 2; }},
    {"SheetAlleRadioButton", true, [](TReportOptions &o) { o.AllSheets = true; }},
    {"InhoudAllesRadioButton", true, [](TReportOptions &o) { o.AllObjects = true; }},
    {"SorteerNaamRadioButton", true, [](TReportOptions &o) { o.Sortering = 1; }},
    {"SorteerTraceRadioButton", true, [](TReportOptions &o) { o.Sortering = 3; }},
    {"SorteerResultaatRadioButton", true, [](TReportOptions &o) { o.Sortering = 4; }},
    {"ComplexComplexRadioButton", true, [](TReportOptions &o) { o.ComplexAsReal = false; }},
    {"EigenschappenCheckBox", true, [](TReportOptions &o) { o.Eigenschappen = true; }},
    {"CommentaarCheckBox", true, [](TReportOptions &o) { o.Commentaar = true; }},
    {"HyperlinksCheckBox", true, [](TReportOptions &o) { o.Hyperlinks = true; }},
    {"AndereBerekeningenCheckBox", true, [](TReportOptions &o) { o.AndereBerekeningen = true; }},
    {"GrafischCheckBox", true, [](TReportOptions &o) { o.Graphics = true; }},
    {"RepeatTakCheckBox", true, [](TReportOptions &o) { o.RepeatTak = true; }},
    {"WordStaandRadioButton", true, [](TReportOptions &o) { o.Word.PageOrientation = 1; }},
    {"WordLiggendRadioButton", true, [](TReportOptions &o) { o.Word.PageOrientation = 2; }},
    {"WordRasterlijnenCheckBox", false, [](TReportOptions &o) { o.Word.Tabellijnen = false; }},
    {"ExcelStaandRadioButton", true, [](TReportOptions &o) { o.Excel.PageOrientation = 1; }},
    {"ExcelLiggendRadioButton", true, [](TReportOptions &o) { o.Excel.PageOrientation = 2; }},
    {"ExcelEenPaginaBreedCheckBox", true, [](TReportOptions &o) { o.Excel.FitPageWidth = true; }},
    {"ExcelRasterlijnenCheckBox", true, [](TReportOptions &o) { o.Excel.Rasterlijnen = true; }},
    {"ExcelEenRegelRadioButton", true, [](TReportOptions &o) { o.Excel.EenregelHeader = true; }},
};

TEST_F(ReportOptionsDialog, EveryControlShowsItsField)
{
    for (const ControlCase &c : ControlCases) {
        // Starting from the defaults keeps the field of the previous row from showing through in
        // this one.
        GlobalReportOptions = TReportOptions{};
        c.field(GlobalReportOptions);
        Open();
        EXPECT_EQ(Button(c.control)->isChecked(), c.checked) << c.control;
        testutil::ClickCancel(form);
    }
}

TEST_F(ReportOptionsDialog, EveryControlStoresItsField)
{
    for (const ControlCase &c : ControlCases) {
        // A form as at the start of a run: the program keeps one, whose orientation buttons
        // stay as they were while the options hold no orientation.
        GlobalReportOptions = TReportOptions{};
        // The expected options are the defaults plus this one field. Comparing the whole
        // description also catches a control that writes a second field along with its own.
        TReportOptions expected;
        c.field(expected);
        TReportOptionsForm fresh;
        fresh.SetPorts(&messages, nullptr);
        fresh.SetUp(true, true);
        testutil::ShowActive(fresh);
        // Hidden and disabled controls are stored as they stand.
        testutil::Child<QAbstractButton>(&fresh, c.control)->setChecked(c.checked);
        testutil::ClickOk(fresh);
        EXPECT_EQ(fresh.result(), QDialog::Accepted) << c.control;
        EXPECT_EQ(Describe(GlobalReportOptions), Describe(expected)) << c.control;
    }
}

// PageOrientation 1 marks Staand and 2 marks Liggend, while the default marks neither. OK must
// then leave that default in place and not turn an unmarked pair into one of the two.
TEST_F(ReportOptionsDialog, AFreshStartMarksNoOrientationAndOkKeepsNone)
{
    Open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Rapportinstellingen"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 740);
    for (const char *name : {"WordStaandRadioButton", "WordLiggendRadioButton",
                             "ExcelStaandRadioButton", "ExcelLiggendRadioButton"})
        EXPECT_FALSE(Button(name)->isChecked()) << name;
    EXPECT_TRUE(Button("DoelTekstRadioButton")->isChecked());
    EXPECT_TRUE(Button("ComplexAbsoluutRadioButton")->isChecked());
    EXPECT_TRUE(Button("ExcelTweeRegelsRadioButton")->isChecked());
    testutil::SaveAllPages(form, QStringLiteral("freportopties"));
    testutil::ClickOk(form);
    // Nothing was touched, so opening and accepting has to be a round trip that leaves the
    // defaults equal.
    EXPECT_EQ(Describe(GlobalReportOptions), Describe(TReportOptions{}));
}

// Word and Excel each bring their own page, and text output has neither. Pictures can be chosen
// for Word alone, but the box keeps its tick while it is disabled, so switching the output back
// and forth does not lose the choice.
TEST_F(ReportOptionsDialog, TheOutputDecidesThePagesAndTheSheetPictures)
{
    GlobalReportOptions.Graphics = true;
    Open();
    EXPECT_FALSE(TabVisible("WordTab"));
    EXPECT_FALSE(TabVisible("ExcelTab"));
    EXPECT_FALSE(Button("GrafischCheckBox")->isEnabled());

    QTest::mouseClick(Button("DoelExcelRadioButton"), Qt::LeftButton);
    EXPECT_FALSE(TabVisible("WordTab"));
    EXPECT_TRUE(TabVisible("ExcelTab"));
    EXPECT_FALSE(Button("GrafischCheckBox")->isEnabled());
    EXPECT_TRUE(Button("GrafischCheckBox")->isChecked());

    QTest::mouseClick(Button("DoelWordRadioButton"), Qt::LeftButton);
    EXPECT_TRUE(TabVisible("WordTab"));
    EXPECT_FALSE(TabVisible("ExcelTab"));
    EXPECT_TRUE(Button("GrafischCheckBox")->isEnabled());
    testutil::SaveAllPages(form, QStringLiteral("freportopties_word"));

    QTest::mouseClick(Button("DoelTekstRadioButton"), Qt::LeftButton);
    EXPECT_FALSE(TabVisible("WordTab"));
    EXPECT_FALSE(TabVisible("ExcelTab"));
    testutil::ClickOk(form);
    // OK was given with text output, where the box is disabled, and the tick is stored all the
    // same.
    EXPECT_TRUE(GlobalReportOptions.Graphics);
}

// Both options are set away from what the form could fall back on, so the checks after OK show
// that a disabled or hidden group hands back the value it was given.
TEST_F(ReportOptionsDialog, SetUpDisablesTheSheetChoiceAndHidesWhatIsNotOffered)
{
    GlobalReportOptions.AllSheets = true;
    GlobalReportOptions.ComplexAsReal = false;
    Open(false, false);
    EXPECT_FALSE(Child<QGroupBox>("SheetRadioGroup")->isEnabled());
    EXPECT_TRUE(Button("SheetAlleRadioButton")->isChecked());
    EXPECT_FALSE(Child<QGroupBox>("ComplexRadioGroup")->isVisible());
    for (const char *name :
         {"RepeatTakCheckBox", "HerhaalVerbindingLabel", "AndereBerekeningenCheckBox"})
        EXPECT_FALSE(Child<QWidget>(name)->isVisible()) << name;
    testutil::ClickOk(form);
    EXPECT_TRUE(GlobalReportOptions.AllSheets);
    EXPECT_FALSE(GlobalReportOptions.ComplexAsReal);

    // The same form is set up again with both flags on, so SetUp has to undo the disabling and
    // hiding as well as do it. RepeatTakCheckBox stays hidden, as it does not depend on these
    // flags.
    Open(true, true);
    EXPECT_TRUE(Child<QGroupBox>("SheetRadioGroup")->isEnabled());
    EXPECT_TRUE(Child<QGroupBox>("ComplexRadioGroup")->isVisible());
    EXPECT_FALSE(Child<QWidget>("RepeatTakCheckBox")->isVisible());
    testutil::ClickCancel(form);
}

TEST_F(ReportOptionsDialog, CancelStoresNothing)
{
    // A value other than the default is needed here: with the defaults, a Cancel that resets the
    // options would look the same as one that leaves them alone.
    GlobalReportOptions.Sortering = 2;
    Open();
    QTest::mouseClick(Button("DoelExcelRadioButton"), Qt::LeftButton);
    Button("ExcelLiggendRadioButton")->setChecked(true);
    Button("HyperlinksCheckBox")->setChecked(true);
    Button("SorteerGeenRadioButton")->setChecked(true);
    testutil::ClickCancel(form);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    TReportOptions expected;
    expected.Sortering = 2;
    EXPECT_EQ(Describe(GlobalReportOptions), Describe(expected));
    // Reopening has to load the options again and drop the clicks made before Cancel. The
    // orientation buttons are left out of this check, because they stay as they were while the
    // options hold no orientation.
    Open();
    EXPECT_TRUE(Button("SorteerIDRadioButton")->isChecked());
    EXPECT_TRUE(Button("DoelTekstRadioButton")->isChecked());
    testutil::ClickCancel(form);
}

TEST(ReportOptionsDialogEnglish, ReadsInEnglish)
{
    testutil::InEnglish english;
    GlobalReportOptions = TReportOptions{};
    // Excel output makes the Excel tab available, so that page can be among the saved pictures as
    // well.
    GlobalReportOptions.Doel = 2;
    TReportOptionsForm form;
    form.SetUp(true, false);
    testutil::ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report settings"));
    testutil::SaveAllPages(form, QStringLiteral("freportopties_en"));
    form.reject();
    // This test runs without the fixture, so it puts the global options back itself.
    GlobalReportOptions = TReportOptions{};
}

} // namespace
} // namespace kelvo
