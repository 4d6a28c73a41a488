// The load profile and load growth dialogs: what they show for each kind, the rows that follow
// the number of values, the grids and charts, the refusals on OK and what reaches the caller.

#include "../dialogs/dialogtest.h"
#include "base/localesettings.h"
#include "base/numberformat.h"
#include "dialoglogic/patroonraster.h"
#include "model/kopie.h"
#include "poppler.h"
#include "typelib/typeutil.h"
#include "views/fgroei.h"
#include "views/fpatroon.h"
#include "views/kelvochart.h"
#include "views/waardengrid.h"
#include "viewtest.h"

#include <cmath>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>

namespace kelvo {
namespace {

using Axis = KelvoChart::Axis;

// The dialog as the user sees it once the chart has laid out its axes again.
void Shot(QWidget &form, const QString &name)
{
    // Laying out the axes can post new events while the first ones are being handled, so the queue
    // is run, posted events are delivered directly, and the queue is run once more. Without this
    // the picture could show the old axes.
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    testutil::SaveScreenshot(form, name);
}

// Builds a profile of the given kind from fixed numbers, so a second call with the same kind gives
// an equal profile. Tests use that as the "before" to compare with, once the dialog has worked on
// the first.
std::unique_ptr<TPatroon> Profiel(std::int16_t soort)
{
    auto patroon = CreatePatroon(nullptr);
    patroon->Nr = 3;
    patroon->Naam = "Dagprofiel";
    patroon->PatroonType->Naam = "Eigen";
    patroon->PatroonType->Soort = soort;
    for (std::int32_t k = 1; k <= 3456; ++k) {
        // The values are stored from index 1. k = 1 gives 0.6, k = 9 gives 1.4 and k = 10 falls
        // back to 0.5, so neighbouring values differ and a value that lands one cell off is
        // noticed.
        patroon->PatroonType->f[k] = 0.5 + (k % 10) / 10.0;
    }
    return patroon;
}

// Holds one dialog per test, with a scripted message port in place of real message boxes. A test
// may open the same dialog several times, closing it in between, and then reads the grid, the
// chart and the messages.
class PatroonDialog : public ::testing::Test {
protected:
    void SetUp() override { form.SetPorts(&messages, nullptr); }
    // The library of profile types is shared by the whole program, so a type that one test adds
    // would otherwise turn up in the next.
    void TearDown() override { ClearPatroonTypeLibrary(); }
    void Open(TPatroon &patroon, bool editable = true)
    {
        // The profile is handed over before the dialog is shown, so the window becomes visible
        // with its grids, chart and focus already set for this profile.
        form.Setup(&patroon, editable);
        testutil::ShowActive(form);
    }
    // Goes through the grid's model on every call, so a check written after a change of kind or of
    // the number of values reads the current cells.
    const WaardenRaster &Raster1() { return form.Grid1().Model().Raster(); }
    QComboBox *Soort() { return testutil::Child<QComboBox>(&form, "SoortComboBox"); }
    QSpinBox *Aantal() { return testutil::Child<QSpinBox>(&form, "AantalWaardenSpinEdit"); }

    TPatroonForm form;
    testutil::ScriptedMessagePort messages;
};

// A free profile is the first entry in the list of kinds, and its rows follow from the kind
// number: a new profile shows 250 rows holding 1, and a kind of -100 shows 100 rows.
TEST_F(PatroonDialog, FreeProfilesOpenWithTheirNumberOfRows)
{
    auto nieuw = CreatePatroon(nullptr);
    Open(*nieuw);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Profiel"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 570);
    EXPECT_EQ(Soort()->currentIndex(), 0);
    EXPECT_TRUE(Aantal()->isVisible());
    EXPECT_EQ(Raster1().Rijen(), 250);
    // Rows count from 0, so row 249 is the last of the 250.
    EXPECT_EQ(Raster1().Cel(249, 0), "1");
    EXPECT_EQ(form.focusWidget(), testutil::Child<QLineEdit>(&form, "NaamEdit"));
    form.reject();

    // Kind 0 carries no count of its own and falls back to 250 rows, while -100 gives its absolute
    // value. Both must select the same entry in the list.
    for (const auto &[soort, rijen] : {std::pair{0, 250}, std::pair{-100, 100}}) {
        auto patroon = Profiel(static_cast<std::int16_t>(soort));
        Open(*patroon);
        EXPECT_EQ(Soort()->currentIndex(), 0) << soort;
        EXPECT_EQ(Raster1().Rijen(), rijen) << soort;
        form.reject();
    }
}

TEST_F(PatroonDialog, KindsLayTheirGridsAndSwitchingShowsTheWorkingCopy)
{
    // The week kind has 168 values: 7 columns of 24 hours, with the first row labelled by the end
    // of its hour, "1:00".
    auto patroon = Profiel(-168);
    Open(*patroon);
    EXPECT_EQ(Soort()->currentIndex(), 9);
    EXPECT_FALSE(Aantal()->isVisible());
    EXPECT_EQ(Raster1().Kolommen(), 7);
    EXPECT_EQ(Raster1().RijLabels[0], "1:00");
    Shot(form, QStringLiteral("fpatroon_week"));

    // A typed value is dropped when the kind changes.
    form.Grid1().Model().setData(form.Grid1().Model().index(0, 0), QStringLiteral("9"),
                                 Qt::EditRole);
    EXPECT_EQ(Raster1().Cel(0, 0), "9");
    EXPECT_TRUE(Raster1().Gewijzigd[0]);
    // Walks through every kind on the same open dialog, so each layout is also built on top of the
    // one before it. Just entries 10 and 11 have a second grid.
    for (std::int32_t item = 0; item < PatroonSoortAantal; ++item) {
        form.SoortComboBoxClick(item);
        EXPECT_EQ(form.Grid2().isVisible(), item == 10 || item == 11) << item;
    }
    form.SoortComboBoxClick(0);
    EXPECT_EQ(Raster1().Rijen(), 168); // what showing the week put into "Aantal waarden"
    // The typed 9 is gone and the cell shows the profile's first value, 0.6, again. The expected
    // text is formatted from the value instead of written out, so the test does not spell out a
    // decimal separator.
    EXPECT_EQ(Raster1().Cel(0, 0), FloatToCompactStr(patroon->PatroonType->f[1]));

    form.SoortComboBoxClick(10);
    Shot(form, QStringLiteral("fpatroon_maandfactoren"));
    ASSERT_EQ(form.Chart().LineCount(), 2);
    EXPECT_EQ(form.Chart().Line(1)->count(), 12);
    form.SoortComboBoxClick(14);
    // Columns and chart lines do not match one to one here: 36 columns are drawn as 12 lines of
    // 672 points.
    EXPECT_EQ(form.Chart().LineCount(), 12);
    EXPECT_EQ(form.Chart().Line(0)->count(), 672);
    EXPECT_EQ(Raster1().KolomKoppen.size(), 36U);
    // Entry 5 is the kind with 3 columns of 24 rows, 72 values in total, yet its one line has 168
    // points: 7 days of 24 hours. The chart repeats values that the grid shows once.
    form.SoortComboBoxClick(5);
    EXPECT_EQ(form.Chart().LineCount(), 1);
    EXPECT_EQ(form.Chart().Line(0)->count(), 168);
}

// Rows can be added and removed without losing values: the dialog keeps the full array and the
// count decides how much of it is shown. A positive kind number is the count itself, so OK after
// choosing 10 stores kind 10.
TEST_F(PatroonDialog, NumberOfValuesAddsRowsFromTheWorkingCopy)
{
    auto patroon = Profiel(24);
    // Index 27 lies beyond the 24 rows shown at first. Raising the count to 30 must bring it up in
    // row 26, because rows count from 0 and values from 1.
    patroon->PatroonType->f[27] = 42.0;
    Open(*patroon);
    ASSERT_EQ(Raster1().Rijen(), 24);
    Aantal()->setValue(30);
    ASSERT_EQ(Raster1().Rijen(), 30);
    EXPECT_EQ(Raster1().Cel(26, 0), "42");
    EXPECT_EQ(Raster1().RijLabels[29], "30");
    EXPECT_EQ(form.Chart().Line(0)->count(), 30);
    Aantal()->setValue(10);
    EXPECT_EQ(Raster1().Rijen(), 10);
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(patroon->PatroonType->Soort, 10);
    EXPECT_DOUBLE_EQ(patroon->PatroonType->f[27], 42.0); // beyond the count: kept
}

// Values are stored column by column, so row r, column c of grid 1 is f[c * 24 + r + 1]. Kind -180
// has 168 of them in grid 1, followed by 12 in grid 2. The test covers both refusals, the silent
// one for a bad cell and the reported one for a bad name, and then the accepted case.
TEST_F(PatroonDialog, OkWithInvalidCellsFocusesTheFirstWithoutMessage)
{
    auto patroon = Profiel(-180);
    const auto before = Profiel(-180);
    Open(*patroon);
    auto &model1 = form.Grid1().Model();
    // An empty cell is invalid in this dialog. In the growth dialog it counts as zero.
    model1.setData(model1.index(3, 2), QString(), Qt::EditRole);
    model1.setData(model1.index(1, 4), QStringLiteral("x"), Qt::EditRole);
    testutil::ClickOk(form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(form.Grid1().hasFocus());
    // The first invalid cell is found in storage order, not from the top down: row 3, column 2 is
    // value 2 * 24 + 4 = 52 and comes before row 1, column 4, which is value 98.
    EXPECT_EQ(form.Grid1().currentIndex().row(), 3);
    EXPECT_EQ(form.Grid1().currentIndex().column(), 2);

    // With one in grid 2 as well, grid 2 ends with the focus.
    auto &model2 = form.Grid2().Model();
    model2.setData(model2.index(0, 7), QStringLiteral("?"), Qt::EditRole);
    testutil::ClickOk(form);
    EXPECT_TRUE(form.Grid2().hasFocus());
    EXPECT_EQ(form.Grid2().currentIndex().column(), 7);
    // The refused OK has left the caller's profile alone, the valid cells included.
    EXPECT_DOUBLE_EQ(patroon->PatroonType->f[2 * 24 + 4], before->PatroonType->f[2 * 24 + 4]);

    // Valid cells, but a name the check refuses: its report in an error box.
    model1.setData(model1.index(3, 2), QStringLiteral("1"), Qt::EditRole);
    model1.setData(model1.index(1, 4), QStringLiteral("1,5"), Qt::EditRole);
    model2.setData(model2.index(0, 7), QStringLiteral("2"), Qt::EditRole);
    testutil::TypeInto(testutil::Child<QLineEdit>(&form, "NaamEdit"), QString());
    testutil::ClickOk(form);
    ASSERT_EQ(messages.messages.size(), 1U);
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(patroon->Naam, "Dagprofiel");

    testutil::TypeInto(testutil::Child<QLineEdit>(&form, "NaamEdit"), QStringLiteral("Nieuw"));
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(patroon->Naam, "Nieuw");
    EXPECT_EQ(patroon->PatroonType->Soort, -180);
    EXPECT_DOUBLE_EQ(patroon->PatroonType->f[2 * 24 + 4], 1.0); // row 3, column 2
    EXPECT_DOUBLE_EQ(patroon->PatroonType->f[4 * 24 + 2], 1.5); // row 1, column 4
    // Grid 2 follows grid 1 in the array: 168 + 7 + 1 = 176 for its column 7.
    EXPECT_DOUBLE_EQ(patroon->PatroonType->f[176], 2.0);
}

// A day has 24 * 12 = 288 steps of five minutes. The kind numbers -289 and -865 are no multiple of
// 288, so OK must hand back the kind as it was and not work it out from the size of the grid.
TEST_F(PatroonDialog, FiveMinuteKindsAreConfirmed)
{
    for (const std::int16_t soort : {std::int16_t{-289}, std::int16_t{-865}}) {
        auto patroon = Profiel(soort);
        Open(*patroon);
        EXPECT_EQ(Raster1().Rijen(), 288);
        EXPECT_EQ(Raster1().RijLabels[0], "0:05");
        testutil::ClickOk(form);
        EXPECT_EQ(form.result(), QDialog::Accepted) << soort;
        EXPECT_EQ(patroon->PatroonType->Soort, soort);
    }
    EXPECT_TRUE(messages.messages.empty());
}

// Characters are filtered at two points: a letter typed on a cell must not open an editor, and an
// open editor drops what cannot be part of a number while keeping the comma and the exponent.
TEST_F(PatroonDialog, TypingTakesOnlyNumberCharacters)
{
    auto patroon = Profiel(-24);
    Open(*patroon);
    WaardenGrid &grid = form.Grid1();
    grid.FocusCell(2, 0);
    QTest::keyClick(&grid, Qt::Key_X);
    EXPECT_EQ(grid.findChild<QLineEdit *>(), nullptr); // no editor opened
    // Opened by a direct call, since the test needs the editor itself and not the key that starts
    // it.
    grid.edit(grid.currentIndex());
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("7a,5e1q"));
    EXPECT_EQ(editor->text(), QStringLiteral("7,5e1"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegate commits the text and closes the editor from a queued call, so the grid
    // and the chart are not up to date until the events have been handled.
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible()); // Return ended the edit, not the dialog
    EXPECT_EQ(Raster1().Cel(2, 0), "7,5e1");
    // "7,5e1" is read as 7.5 times 10, and row 2 is point 2 of the line.
    EXPECT_DOUBLE_EQ(form.Chart().Line(0)->at(2).y(), 75.0);
}

TEST_F(PatroonDialog, DivideBy100WritesTheLocaleSeparator)
{
    // Fixes the separator for the length of the test, so the expected "0,5" does not depend on the
    // settings of the machine.
    ScopedLocaleSettings comma(WithDecimalSeparator(','));
    auto patroon = Profiel(-24);
    patroon->PatroonType->f[1] = 50.0;
    Open(*patroon);
    form.Grid1().Model().setData(form.Grid1().Model().index(1, 0), QStringLiteral("tekst"),
                                 Qt::EditRole);
    // The selection takes in one number and one text cell: 50 becomes 0,5, and the text, which
    // cannot be divided, stays as it was.
    form.Grid1().selectionModel()->select(
        QItemSelection(form.Grid1().Model().index(0, 0), form.Grid1().Model().index(1, 0)),
        QItemSelectionModel::ClearAndSelect);
    form.PMFactoriserenClick();
    EXPECT_EQ(Raster1().Cel(0, 0), "0,5");
    EXPECT_EQ(Raster1().Cel(1, 0), "tekst");
}

TEST_F(PatroonDialog, ChartAxisIncludesZeroAndPanningSuppressesTheMenu)
{
    auto patroon = Profiel(-24);
    Open(*patroon);
    EXPECT_DOUBLE_EQ(form.Chart().AxisMin(Axis::Y), 0.0);
    // Runs from about -1.04 down to -2, so zero now has to be the upper end of the axis. The
    // dialog is closed and opened again to make it take over the changed profile.
    for (std::int32_t k = 1; k <= 24; ++k) {
        patroon->PatroonType->f[k] = -1.0 - k / 24.0;
    }
    form.reject();
    Open(*patroon);
    EXPECT_DOUBLE_EQ(form.Chart().AxisMax(Axis::Y), 0.0);

    KelvoChart &chart = form.Chart();
    const QPoint middle = chart.rect().center();
    QTest::mousePress(chart.viewport(), Qt::RightButton, {}, middle);
    // Built by hand to get the button state right: in a mouse move the changed button is NoButton,
    // and the held right button appears in the list of pressed buttons. That is what makes the
    // move a drag.
    QMouseEvent move(QEvent::MouseMove, middle + QPoint(40, 10),
                     chart.viewport()->mapToGlobal(middle + QPoint(40, 10)), Qt::NoButton,
                     Qt::RightButton, {});
    QApplication::sendEvent(chart.viewport(), &move);
    QTest::mouseRelease(chart.viewport(), Qt::RightButton, {}, middle + QPoint(40, 10));
    // The order of these two calls matters. The first request after a drag gives no menu and uses
    // up the suppression, so the second one gets the menu again.
    EXPECT_EQ(form.ChartMenu(), nullptr);
    EXPECT_NE(form.ChartMenu(), nullptr);

    // Switching the points off in code must reach both the chart line and the check box, or the
    // two would contradict each other.
    form.SetPunten(false);
    EXPECT_FALSE(chart.Line(0)->pointsVisible());
    EXPECT_FALSE(testutil::Child<QCheckBox>(&form, "PuntenCheckBox")->isChecked());
}

// The chart's "Afdrukken..." opens the print dialog, where a PDF file can be chosen on a
// machine without a printer, and prints the profile's chart into it.
TEST_F(PatroonDialog, TheChartIsPrintedThroughThePrintDialog)
{
    testutil::FakeViewPort port;
    form.SetViewPort(&port);
    auto patroon = Profiel(-24);
    Open(*patroon);
    QMenu *menu = form.ChartMenu();
    ASSERT_NE(menu, nullptr);
    QAction *afdrukken = nullptr;
    // The action is looked up by its visible Dutch text, the way a user finds it.
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Afdrukken...")) {
            afdrukken = action;
        }
    }
    ASSERT_NE(afdrukken, nullptr);
    QTemporaryDir dir;
    port.PdfFile = dir.filePath(QStringLiteral("profiel.pdf"));
    afdrukken->trigger();
    EXPECT_EQ(port.PrintDialogs, 1);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(testutil::PdfPages(testutil::PdfInfo(port.PdfFile)), 1);

    // The folder "weg" is never created, so printing must end in one message saying that it does
    // not exist. The same action is used again and picks up the new file name.
    port.PdfFile = dir.filePath(QStringLiteral("weg/profiel.pdf"));
    afdrukken->trigger();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("bestaat niet")))
        << messages.messages[0].text.toStdString();
    form.reject();
}

// Choosing a type from the library replaces kind and values in the dialog alone; the profile
// changes on OK. Opened for looking only, the dialog offers no OK button at all.
TEST_F(PatroonDialog, TakingOverALibraryTypeAndLookingOnly)
{
    auto type = std::make_unique<TPatroonType>();
    type->Naam = "Kantoor";
    type->Soort = -72;
    type->f.fill(0.25);
    type->Voorkeur = true;
    // Added before the dialog opens, so that the list can offer it. The library owns the type from
    // here on.
    PatroonTypeLibrary.push_back(std::move(type));
    auto patroon = Profiel(-24);
    const auto before = Profiel(-24);
    Open(*patroon);
    auto *types = testutil::Child<QComboBox>(&form, "PatroontypeComboBox");
    ASSERT_EQ(types->count(), 1);
    // The box shows the profile's own type although the one entry in its list is "Kantoor".
    EXPECT_EQ(types->currentText(), QStringLiteral("Eigen"));
    form.PatroontypeComboBoxClick(0);
    EXPECT_EQ(types->currentText(), QStringLiteral("Kantoor"));
    EXPECT_EQ(Soort()->currentIndex(), 5);
    EXPECT_EQ(Raster1().Kolommen(), 3);
    // Row 23, column 2 is the last of the 3 * 24 values, so the new type has filled the whole
    // grid.
    EXPECT_EQ(Raster1().Cel(23, 2), std::string("0") + DecimalSeparator() + "25");
    form.reject();
    EXPECT_EQ(patroon->PatroonType->Soort, -24);

    Open(*patroon, false);
    EXPECT_FALSE(testutil::OkButton(form)->isVisible());
    testutil::ClickCancel(form);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(patroon->PatroonType->Naam, before->PatroonType->Naam);
}

TEST_F(PatroonDialog, EnglishTexts)
{
    // The fixture has already built the dialog in Dutch, so its title and column headings must
    // still turn English when it is opened after the switch.
    testutil::InEnglish english;
    auto patroon = Profiel(-864);
    Open(*patroon);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Profile"));
    EXPECT_NE(Raster1().KolomKoppen[0], "jan, wd");
    Shot(form, QStringLiteral("fpatroon_maanden_en"));
    form.reject();
}

// ---- growth ----

class GroeiDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetPorts(&messages, nullptr);
        groei = CreateGroei(nullptr);
        groei->Nr = 2;
        groei->Naam = "Groei A";
    }
    void Open(bool editable = true)
    {
        form.Setup(groei.get(), editable);
        testutil::ShowActive(form);
    }
    // Writes through the model as an editor would when it commits, but past the filter on typed
    // characters. That is how text such as "veel" can get into a cell.
    void Set(int row, int column, const QString &text)
    {
        auto &model = form.Grid().Model();
        model.setData(model.index(row, column), text, Qt::EditRole);
    }
    // The line has one point per year from 0, so the year is also the index of the point.
    double Point(int year) { return form.Chart().Line(0)->at(year).y(); }

    TGroeiForm form;
    testutil::ScriptedMessagePort messages;
    std::unique_ptr<TGroei> groei;
};

TEST_F(GroeiDialog, NewGrowthShowsOnesAndAFlatChart)
{
    Open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Belastinggroei"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 572);
    const WaardenRaster &raster = form.Grid().Model().Raster();
    EXPECT_EQ(raster.Rijen(), 31);
    EXPECT_EQ(raster.Cel(0, 1), "");
    EXPECT_EQ(raster.RijLabels[30], "30+");
    // Year 0 is the starting point and has no growth leading up to it, so its growth cell is empty
    // and locked.
    EXPECT_FALSE(form.Grid().Model().flags(form.Grid().Model().index(0, 1)) & Qt::ItemIsEditable);
    ASSERT_EQ(form.Chart().Line(0)->count(), 31);
    for (int year = 0; year <= 30; ++year) {
        EXPECT_DOUBLE_EQ(Point(year), 1.0);
    }
    EXPECT_DOUBLE_EQ(form.Chart().AxisMin(Axis::X), 0.0);
    EXPECT_DOUBLE_EQ(form.Chart().AxisMax(Axis::X), 30.0);
    Shot(form, QStringLiteral("fgroei"));
}

// With 2 percent a year the two kinds agree in year 1, at 1.02, and part after that: year 10 gives
// 1.02 to the power 10, about 1.219, against 1 + 10 * 0.02 = 1.2.
TEST_F(GroeiDialog, ExponentialAndLinearGrowthInTheChart)
{
    groei->Groei.fill(2.0);
    Open();
    EXPECT_NEAR(Point(1), 1.02, 1e-12);
    EXPECT_NEAR(Point(10), std::pow(1.02, 10), 1e-12);
    auto *soort = testutil::Child<QComboBox>(&form, "GroeiSoortComboBox");
    soort->setCurrentIndex(1);
    // Qt sends activated for a choice by the user and not for setCurrentIndex, so the test sends
    // it itself to make the dialog react.
    emit soort->activated(1);
    EXPECT_NEAR(Point(1), 1.02, 1e-12);
    EXPECT_NEAR(Point(10), 1.2, 1e-12);
    Set(5, 0, QStringLiteral("-2"));
    // A scaling of -2 would put the point below zero; the chart draws it at 0.
    EXPECT_DOUBLE_EQ(Point(5), 0.0);
    Shot(form, QStringLiteral("fgroei_lineair"));
}

// Both entries are proper numbers, so the cells accept them, and it is the check on the whole
// growth that refuses: a scaling of 12 in one round, a growth of -100 percent in the other. Unlike
// text in a cell, this is reported.
TEST_F(GroeiDialog, TheChecksReportKeepsTheDialogOpen)
{
    for (const auto &[row, column, text] :
         {std::tuple{4, 0, QStringLiteral("12")}, std::tuple{6, 1, QStringLiteral("-100")}}) {
        Open();
        Set(row, column, text);
        // The port collects messages across the rounds, and the count of one is meant for this OK
        // alone.
        messages.messages.clear();
        testutil::ClickOk(form);
        ASSERT_EQ(messages.messages.size(), 1U) << text.toStdString();
        EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
        EXPECT_TRUE(form.isVisible());
        form.reject();
    }
    EXPECT_DOUBLE_EQ(groei->Schaling[4], 1.0);
    EXPECT_DOUBLE_EQ(groei->Groei[6], 0.0);
}

TEST_F(GroeiDialog, TextInACellIsRefusedAndAnEmptyCellIsZero)
{
    Open();
    Set(7, 1, QStringLiteral("veel"));
    testutil::ClickOk(form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(form.Grid().currentIndex().row(), 7);
    EXPECT_EQ(form.Grid().currentIndex().column(), 1);
    EXPECT_DOUBLE_EQ(groei->Groei[7], 0.0);

    Set(7, 1, QStringLiteral("3"));
    // In this dialog an empty cell is valid and is stored as 0, also for a scaling that started at
    // 1.
    Set(8, 0, QString());
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(groei->Groei[7], 3.0);
    EXPECT_DOUBLE_EQ(groei->Schaling[8], 0.0);
}

// The block is larger than the grid both ways, 40 rows by 3 columns against 31 by 2, and it also
// covers the locked cell of year 0. The surplus is dropped and that cell stays empty.
TEST_F(GroeiDialog, APasteOfFortyRowsIsCutBackAndLookingOnly)
{
    Open();
    QString blok;
    for (int i = 0; i < 40; ++i) {
        blok += QStringLiteral("2\t3\t4\n");
    }
    QApplication::clipboard()->setText(blok);
    form.Grid().FocusCell(0, 0);
    form.Grid().Paste();
    EXPECT_EQ(form.Grid().Model().rowCount(), 31);
    EXPECT_EQ(form.Grid().Model().columnCount(), 2);
    EXPECT_EQ(form.Grid().Model().Raster().Cel(0, 1), "");
    // Scaling 2 and one year of 3 percent growth: 2 * 1.03 = 2.06.
    EXPECT_NEAR(Point(1), 2.0 * 1.03, 1e-12);
    form.reject();

    Open(false);
    EXPECT_FALSE(testutil::OkButton(form)->isVisible());
    testutil::ClickCancel(form);
    // The pasted 2 was dropped when the dialog was rejected, so the caller still has 1.
    EXPECT_DOUBLE_EQ(groei->Schaling[0], 1.0);
}

TEST_F(GroeiDialog, EnglishTexts)
{
    testutil::InEnglish english;
    groei->Groei.fill(1.5);
    Open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Load growth"));
    Shot(form, QStringLiteral("fgroei_en"));
    form.reject();
}

} // namespace
} // namespace kelvo
