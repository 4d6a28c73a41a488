// The table window: header rows and frozen columns that stay in view, sorting, copying, the
// aligned text, saving, the export that is opened, and choosing rows.

#include "../editing/editing_testutil.h"
#include "model/opties.h"
#include "reports/info.h"
#include "safetynet.h"
#include "screenshot.h"
#include "views/fmemo.h"
#include "views/fstringgrid.h"
#include "views/tabelview.h"
#include "viewtest.h"
#include "workbook/xlsxreader.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace kelvo {
namespace {

using testutil::FakeViewPort;
using testutil::ScriptedMessagePort;
using testutil::WhenShown;

// Drives one table window per test, first through its model and actions and then, where the user's
// hand matters, with real mouse events. The fixture wires the window to a scripted message port, a
// fake view port and a memo, so messages, chosen file names, opened files and the text view can be
// read back instead of appearing to a user. Prepare loads a table without showing it; ShowTabel
// and exec show it, and checks on an open window are handed to WhenShown beforehand. The time is
// fixed twice, as a TDateTime for the report and as a std::tm for the window's clock, both 5 March
// 2024, 09:07:03.
TDateTime Moment()
{
    // The time is the fraction of a day: 9 * 3600 + 7 * 60 + 3 = 32823 seconds, divided by 86400,
    // about 0.38.
    return EncodeDate(2024, 3, 5) + (9 * 3600 + 7 * 60 + 3) / 86400.0;
}

// The clock given to the window in SetUp. It must name the same second as Moment, and the export
// test expects it in the file name as 20240305_090703.
std::tm MomentTm()
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 124 is 2024 and 2 is March.
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    return t;
}

class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options come first and are freed again in TearDown, so a test may change
        // GlobalOptions, as the export test does with Dir_Temp, without passing that on to the
        // next.
        CreateDefaultOptions();
        grid.SetPorts(&messages, nullptr);
        grid.SetViewPort(&port);
        grid.SetMemoForm(&memo);
        memo.SetPorts(&messages, nullptr);
        grid.SetClock(MomentTm);
        grid.resize(976, 650);
    }
    void TearDown() override { FreeOptions(); }

    // One column of the texts given, one object per row.
    TTabel SortTable()
    {
        TTabel t;
        t.Titel = "Sorteren";
        // The values mix numbers and texts and stand in no order. The second column holds each
        // row's first position, so after a sort or a removal it tells which rows went where.
        t.AddKolom("Waarde", "", 'S', 10, 0);
        t.AddKolom("Nr", "", 'I', 5, 0);
        const char *values[] = {"10", "x", "9", "B"};
        for (int i = 0; i < 4; ++i) {
            t.AddCell(0, i, values[i]);
            t.AddCell(1, i, std::to_string(i));
            // The table gets only the address; the objects belong to the fixture, and tests
            // compare these addresses to see which row was chosen.
            t.AddObject(i, &objects[i]);
        }
        return t;
    }
    // Reads the column through the model, so it gives the rows in their present order, after
    // sorting, filtering and removal, and without the header texts.
    QStringList Column(int col)
    {
        QStringList values;
        for (int r = 0; r < grid.Model().rowCount(); ++r)
            values << grid.Model().index(r, col).data().toString();
        return values;
    }
    // Selects the rectangle between two cells, both corners included: (1, 0) to (2, 1) is four
    // cells. The old selection is cleared first because the Select flag adds to what is there.
    void Select(int row1, int col1, int row2, int col2)
    {
        auto *selection = grid.Grid()->selectionModel();
        selection->clearSelection();
        selection->select(
            QItemSelection(grid.Model().index(row1, col1), grid.Model().index(row2, col2)),
            QItemSelectionModel::Select);
    }

    // The grid keeps pointers to the three members above it. Members are destroyed in reverse
    // order, so declared after them it goes before them; keep that order.
    ScriptedMessagePort messages;
    FakeViewPort port;
    TMemoForm memo;
    TStringGridForm grid;
    TZelmarObject objects[4];
};

TEST_F(StringGridTest, InfoNetwerkWithItsHeaderAndFrozenColumn)
{
    auto net = editingtest::MakeRichLocation();
    const TTabel tabel = NetwerkInfoTabel(*net, Moment);
    // The checks are handed over before ShowTabel, since they have to run while the window is
    // open.
    WhenShown(grid, [&] {
        EXPECT_EQ(grid.windowTitle(), QStringLiteral("Info netwerk"));
        EXPECT_TRUE(grid.DescriptionVisible());
        EXPECT_FALSE(grid.SelecterenVisible()); // no objects in its rows
        // One header row (names); the first column frozen, shown over the grid's left edge.
        EXPECT_EQ(grid.Model().Grid().VasteRijen, 1);
        QTableView *frozen = grid.Grid()->FrozenView();
        EXPECT_TRUE(frozen->isVisible());
        EXPECT_FALSE(frozen->isColumnHidden(0));
        EXPECT_TRUE(frozen->isColumnHidden(1));
        EXPECT_EQ(frozen->width(), grid.Grid()->columnWidth(0) + 1);
        EXPECT_EQ(grid.Model().index(1, 0).data().toString(), QStringLiteral("Circuits"));
        EXPECT_EQ(grid.Model().index(1, 4).data().toString(), QStringLiteral("3"));
        // Every column shows its widest text with room to spare.
        const QFontMetrics metrics(grid.Grid()->font());
        EXPECT_GE(grid.Grid()->columnWidth(0),
                  metrics.horizontalAdvance(QStringLiteral("Soort        \\        Blad")) + 10);
        testutil::SaveScreenshot(grid, QStringLiteral("tabel_info_netwerk"));
    });
    grid.ShowTabel(tabel, 0);
}

TEST_F(StringGridTest, AnEmptyTableHasOneEmptyRow)
{
    TTabel t;
    // One frozen column and no cells at all: the model still gives one row, and two columns
    // instead of just the frozen one.
    t.VasteKolommen = 1;
    grid.Prepare(t, 0);
    EXPECT_EQ(grid.Model().rowCount(), 1);
    EXPECT_EQ(grid.Model().columnCount(), 2);
    EXPECT_FALSE(grid.DescriptionVisible());
}

TEST_F(StringGridTest, DescriptionHeightFollowsItsLines)
{
    // Each pair is a number of lines and the least height for it. From 3 to 9 lines the bound
    // grows by 15 a line, 53 + 6 * 15 = 143; for 12 lines it drops to 85, so a long description
    // need not get room for all its lines. Only lower bounds are checked, which leaves room for
    // taller fonts.
    for (const auto &[count, expected] : {std::pair{3, 53}, std::pair{9, 143}, std::pair{12, 85}}) {
        TTabel t;
        for (int i = 0; i < count; ++i)
            t.AddBeschrijving("regel");
        grid.Prepare(t, 0);
        EXPECT_TRUE(grid.DescriptionVisible());
        EXPECT_GE(grid.DescriptionHeight(), expected) << count;
    }
}

TEST_F(StringGridTest, SortingTheSelectionAndWholeColumns)
{
    grid.Prepare(SortTable(), 0);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testutil::SafetyNetMs));
    // One cell: only "Kolom sorteren"; two columns: neither.
    Select(0, 0, 0, 0);
    EXPECT_FALSE(grid.Action(QStringLiteral("Sorteren"))->isEnabled());
    EXPECT_TRUE(grid.Action(QStringLiteral("KolomSorteren"))->isEnabled());
    Select(0, 0, 3, 1);
    EXPECT_FALSE(grid.Action(QStringLiteral("Sorteren"))->isEnabled());
    EXPECT_FALSE(grid.Action(QStringLiteral("KolomSorteren"))->isEnabled());

    // Part or all of one column, more than one cell, is what enables "Sorteren".
    Select(0, 0, 3, 0);
    ASSERT_TRUE(grid.Action(QStringLiteral("Sorteren"))->isEnabled());
    grid.Action(QStringLiteral("Sorteren"))->trigger();
    // Numbers go by value and before the texts: 9 comes before 10, where a comparison as text
    // would put "10" first.
    EXPECT_EQ(Column(0), (QStringList{"9", "10", "B", "x"}));
    EXPECT_EQ(Column(1), (QStringList{"2", "0", "3", "1"})); // whole rows moved
    // The object travels with its row: "9" was added as row 2, so objects[2] is now at the top.
    EXPECT_EQ(grid.Model().RowObject(0), &objects[2]);

    // A click on a header sorts by its column.
    QHeaderView *header = grid.Grid()->horizontalHeader();
    // Five pixels inside the section of column 1, in the coordinates of the header's viewport,
    // which is also the widget that gets the click.
    const QPoint nr(header->sectionViewportPosition(1) + 5, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nr);
    // Column 1 held 2, 0, 3, 1 after the first sort, so the click really had to move rows; the
    // first click sorts upwards.
    EXPECT_EQ(Column(1), (QStringList{"0", "1", "2", "3"}));
    grid.hide();
}

// A click on a frozen cell sorts by its column, as a click on its header does.
TEST_F(StringGridTest, AClickOnAFrozenCellSortsByItsColumn)
{
    TTabel t = SortTable();
    t.VasteKolommen = 1;
    QStringList byHeader;
    QStringList byCell;
    for (const bool cell : {false, true}) {
        // Preparing the table anew puts the rows back in their first order, so the second click
        // does not start from the result of the first.
        grid.Prepare(t, 0);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testutil::SafetyNetMs));
        // With a frozen column the clicks must go to the view lying over the grid, which has its
        // own header and its own viewport.
        QTableView *frozen = grid.Grid()->FrozenView();
        ASSERT_TRUE(frozen->isVisible());
        if (cell) {
            const QRect x = frozen->visualRect(grid.Model().index(1, 0));
            QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, x.center());
            byCell = Column(0);
        } else {
            QHeaderView *header = frozen->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 5, 5));
            byHeader = Column(0);
        }
        grid.hide();
    }
    // Without this check the comparison below would also hold if neither click had sorted
    // anything.
    EXPECT_NE(byHeader, (QStringList{"10", "x", "9", "B"}));
    EXPECT_EQ(byCell, byHeader);
}

// A column dragged by its header to another place lands where it is let go, also two places
// away in either direction; the copied text follows the grid as shown.
TEST_F(StringGridTest, AColumnDraggedByItsHeaderLandsWhereItIsDropped)
{
    TTabel t;
    t.Titel = "Kolommen";
    for (const char *naam : {"A", "B", "C"}) {
        t.AddKolom(naam, "", 'S', 10, 0);
    }
    for (int col = 0; col < 3; ++col) {
        t.AddCell(col, 0, std::string(1, static_cast<char>('a' + col)));
    }
    struct Case {
        int from;
        int to;
        const char *copied;
    };
    // The second case expects C, A, B, which only follows from a start at A, B, C; Prepare
    // therefore has to undo the drag of the first case.
    for (const Case &c : {Case{0, 2, "B\tC\tA\nb\tc\ta"}, Case{2, 0, "C\tA\tB\nc\ta\tb"}}) {
        SCOPED_TRACE(c.from);
        grid.Prepare(t, 0);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testutil::SafetyNetMs));
        QHeaderView *header = grid.Grid()->horizontalHeader();
        QWidget *port = header->viewport();
        const auto middle = [&](int col) {
            return QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                          header->height() / 2);
        };
        const QPoint from = middle(c.from);
        // Let go over the outer half of the target, past its middle.
        const int side = c.to > c.from ? 1 : -1;
        // A quarter of the width beyond the middle: in a section 100 wide that is 25 pixels
        // further right when dragging right, 25 further left when dragging left.
        const QPoint to = middle(c.to) + QPoint(side * header->sectionSize(c.to) / 4, 0);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        // The pointer travels in ten small steps, as a hand would move it; multiplying before
        // dividing makes the tenth land exactly on the drop point.
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = from + (to - from) * step / 10;
            // The event is built by hand so that it reports the left button as held down; the
            // button that changed is NoButton, as for any move.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(port->mapToGlobal(at)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(port, &move);
        }
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        grid.AllesKopieren();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.copied));
        grid.hide();
    }
}

TEST_F(StringGridTest, CopyingTheSelectionAndEverything)
{
    grid.Prepare(SortTable(), 0);
    Select(1, 0, 2, 1);
    grid.Action(QStringLiteral("Kopieren"))->trigger();
    // Copying a selection leaves the header out; AllesKopieren below puts the column names on the
    // first line. Cells are parted by tabs, rows by a line feed, with none after the last row.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x\t1\n9\t2"));
    grid.AllesKopieren();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Waarde\tNr\n10\t0\nx\t1\n9\t2\nB\t3"));
}

TEST_F(StringGridTest, AlignedTextInTheViewer)
{
    TTabel t = SortTable();
    t.AddBeschrijving("Beschrijving");
    grid.Prepare(t, 0);
    QString shown;
    QString caption;
    // Must be set up before AlsTekstTonen, which opens the memo; the texts are taken while it is
    // shown and compared afterwards.
    WhenShown(memo, [&] {
        shown = memo.TextArea()->toPlainText();
        caption = memo.windowTitle();
    });
    grid.AlsTekstTonen();
    EXPECT_EQ(caption, QStringLiteral("Sorteren"));
    const QStringList lines = shown.split(QLatin1Char('\n'));
    // Stops the test before the fixed indices below could run past the end.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Beschrijving"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Waarde")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("------")));
}

TEST_F(StringGridTest, SavingAndExportingSayWhenTheyFail)
{
    QTemporaryDir dir;
    grid.Prepare(SortTable(), 0);
    port.SaveFile = dir.filePath(QStringLiteral("tabel.txt"));
    grid.OpslaanAls();
    QFile saved(port.SaveFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Unlike the copied text, the saved file ends every line with CR LF, the last one too.
    EXPECT_EQ(saved.readAll(), QByteArray("Waarde\tNr\r\n10\t0\r\nx\t1\r\n9\t2\r\nB\t3\r\n"));

    // The folder "geen" does not exist within the temporary one, so the file cannot be created.
    port.SaveFile = dir.filePath(QStringLiteral("geen/tabel.txt"));
    grid.OpslaanAls();
    // Exactly one message also shows that the successful save before it said nothing.
    ASSERT_EQ(messages.messages.size(), 1u);
    // With the system's reason.
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Fout bij opslaan ") + port.SaveFile +
                                             QStringLiteral(".\nDe map bestaat niet"));

    // The export lands in the export folder under the caption and the moment, and is opened;
    // when opening fails the user learns where it is.
    GlobalOptions->Dir_Temp = dir.path().toStdString();
    // The fake port now reports that opening failed, yet still records the file it was asked to
    // open.
    port.OpenResult = false;
    grid.Exporteren();
    // The name is the table's title, "Sorteren", followed by the fixed clock as date and time,
    // 20240305 and 090703.
    const QString file = dir.filePath(QStringLiteral("Sorteren 20240305_090703.xlsx"));
    EXPECT_EQ(port.Opened, QStringList{file});
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text,
              QStringLiteral("Het exportbestand is opgeslagen als ") + file + QStringLiteral("."));
    EXPECT_EQ(messages.messages[1].type, MsgDlgType::Information);
    const WorkbookResult read = ReadXlsxWorkbook(file.toStdString());
    ASSERT_TRUE(read.Ok()) << read.Error;
    // The first value under the header was added as the text "10" in a column of type 'S', but
    // arrives in the workbook as a number.
    EXPECT_EQ(read.Book->Cell(1, 2, 1).Number, 10);

    // A missing export folder is not created: the export fails and tells the user, and nothing
    // more than one message is added.
    GlobalOptions->Dir_Temp = dir.filePath(QStringLiteral("geen-map")).toStdString();
    grid.Exporteren();
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_TRUE(messages.messages[2].text.startsWith(
        QStringLiteral("Het exportbestand is niet opgeslagen.\n")))
        << messages.messages[2].text.toStdString();
}

TEST_F(StringGridTest, ADoubleClickOrSelecterenChoosesObjects)
{
    grid.Prepare(SortTable(), 0);
    EXPECT_TRUE(grid.SelecterenVisible());
    WhenShown(grid, [&] {
        const QRect cell = grid.Grid()->visualRect(grid.Model().index(2, 1));
        // Column 1 is clicked, not the first, to show that any place in the row stands for the
        // row's object.
        QTest::mouseClick(grid.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    });
    // exec returns only when the double click has closed the window, so the choice is read
    // afterwards.
    grid.exec();
    EXPECT_EQ(grid.DoubleClicked, &objects[2]);

    grid.Prepare(SortTable(), 0);
    // Prepare clears the earlier choice; otherwise a window closed without choosing would still
    // report the old object.
    EXPECT_EQ(grid.DoubleClicked, nullptr);
    WhenShown(grid, [&] {
        Select(1, 1, 3, 1);
        grid.Selecteren();
    });
    grid.exec();
    // One object for each selected row, in the order of the rows, though only cells of column 1
    // were selected.
    EXPECT_EQ(grid.Selected, (std::vector<TZelmarObject *>{&objects[1], &objects[2], &objects[3]}));
}

TEST_F(StringGridTest, FiltersAndRemovingRowsAndColumns)
{
    grid.Prepare(SortTable(), 0);
    grid.FilterAan();
    EXPECT_TRUE(grid.Action(QStringLiteral("Filter"))->isChecked());
    // The filter is set on the table behind the model's back, so Refresh is needed before the
    // model shows it. The "2" in column 1 leaves only the row with "9".
    SetTabelFilter(grid.Model().Grid(), 1, "2");
    grid.Model().Refresh();
    EXPECT_EQ(Column(0), QStringList{"9"});
    grid.FilterUit();
    EXPECT_EQ(Column(0).size(), 4);
    EXPECT_FALSE(grid.Action(QStringLiteral("Filter"))->isChecked());

    // Rows 1 and 2, "x" and "9", go; a selection in one column is enough to remove whole rows.
    Select(1, 0, 2, 0);
    grid.VerwijderRijen();
    EXPECT_EQ(Column(0), (QStringList{"10", "B"}));
    Select(0, 0, 0, 0);
    grid.VerwijderKolommen();
    EXPECT_EQ(grid.Model().columnCount(), 1);
    // With "Waarde" removed, "Nr" has moved up to column 0 and shows that rows 0 and 3 are the
    // ones left.
    EXPECT_EQ(Column(0), (QStringList{"0", "3"}));
}

TEST_F(StringGridTest, EnglishScreenshot)
{
    // Stays in scope to the end of the test, so the table is both built and shown in English.
    testutil::English english;
    auto net = editingtest::MakeRichLocation();
    const TTabel tabel = NetwerkInfoTabel(*net, Moment);
    WhenShown(grid, [&] {
        EXPECT_EQ(grid.windowTitle(), QStringLiteral("Location info"));
        testutil::SaveScreenshot(grid, QStringLiteral("tabel_info_netwerk_engels"));
    });
    grid.ShowTabel(tabel, 0);
}

} // namespace
} // namespace kelvo
