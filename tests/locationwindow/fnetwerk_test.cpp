#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/labelgeometry.h"
#include "editing/labelplacement.h"
#include "editing/sheetview.h"
#include "editing/view.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/paintsheet.h"
#include "locationwindow/sheettabbar.h"
#include "model/calcutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "render/paintercanvas.h"
#include "render/recordingcanvas.h"
#include "reports/report.h"
#include "screenshot.h"
#include "shell/vertaalhook.h"
#include "standinwindowtest.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace kelvo {
namespace {

const QString Example = QStringLiteral(KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln");

class LocationWindowTest : public testwindow::StandInWindowTest {
protected:
    TNetwerkform *Open(const QString &file)
    {
        TStringList loadMessages;
        TNetwerkform *window = nullptr;
        const std::int32_t result = OpenLocationWindow(*frame, file, loadMessages, window);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(loadMessages.empty());
        QApplication::processEvents();
        return window;
    }

    void Activate(TNetwerkform *window)
    {
        frame->MdiArea()->setActiveSubWindow(window->SubWindow());
        QApplication::processEvents();
    }

    bool Enabled(const char *name) const
    {
        return frame->FrameAction(QString::fromLatin1(name))->isEnabled();
    }

    static QImage Drawing(TNetwerkform *window) { return window->PaintBox()->grab().toImage(); }

    // The window's sheet as it paints it, on a recording canvas.
    static void PaintOn(RecordingCanvas &canvas, LocationController &c)
    {
        PaintFailures failures;
        PaintNetwerkSheet(canvas, *c.Netwerk, c.ActiveSheet, c.NetwerkMode, c.ViewWidth(),
                          c.ViewHeight(), 0x00F0F0F0, failures, &c.ShownLabelShifts());
    }

    // A mouse event on the drawing with the buttons held after it.
    static void Send(TNetwerkform *window, QEvent::Type type, QPoint at,
                     Qt::MouseButton button = Qt::NoButton, Qt::MouseButtons held = Qt::NoButton)
    {
        QWidget *box = window->PaintBox();
        QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    }
    static QPoint Pixel(const LocationController &c, std::int32_t x, std::int32_t y)
    {
        const TPoint p = SheetToPixel(c.ActiveSheet->NetwerkSheet, x, y);
        return {p.X, p.Y};
    }
};

TEST_F(LocationWindowTest, OpensMaximisedWithTheTabsAtTheBottom)
{
    TNetwerkform *window = Open(Example);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->SubWindow()->isMaximized());
    EXPECT_EQ(window->SubWindow()->windowTitle(),
              QStringLiteral("buizenblok_warmtebron_meetpunt.kln"));

    SheetTabBar *tabs = window->TabControl();
    EXPECT_EQ(tabs->shape(), QTabBar::RoundedSouth);
    EXPECT_EQ(tabs->height(), 22);
    EXPECT_EQ(tabs->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(tabs->geometry().bottom(), window->height() - 1);
    EXPECT_EQ(window->PaintBox()->geometry().bottom() + 1, tabs->geometry().top());
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Buizenblok"));
    EXPECT_EQ(tabs->ShownTab(), 0);

    const LocationController &c = window->Controller();
    EXPECT_EQ(c.ViewWidth(), window->PaintBox()->width());
    EXPECT_EQ(c.ViewHeight(), window->height() - 22);
    ASSERT_NE(c.ActiveSheet, nullptr);
    EXPECT_GT(c.ActiveSheet->NetwerkSheet.Z, MinZoom); // fitted, not left at 1 %
    EXPECT_EQ(frame->StatusText(1),
              QString::fromStdString(ZoomPercentText(c.ActiveSheet->NetwerkSheet.Z)));
    EXPECT_TRUE(messages.empty());
}

TEST_F(LocationWindowTest, ScreenshotOfASampleLocation)
{
    TNetwerkform *window = Open(Example);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(testutil::SaveScreenshot(*frame, QStringLiteral("locatievenster_buizenblok")));

    const QImage image = Drawing(window);
    testutil::SaveScreenshot(image, QStringLiteral("locatievenster_buizenblok_tekening"));
    const TSheetZoom &v = window->Controller().ActiveSheet->NetwerkSheet;
    const auto colourAt = [&](std::int32_t x, std::int32_t y) {
        const TPoint p = SheetToPixel(v, x, y);
        return image.pixelColor(p.X, p.Y);
    };
    // Ground beside the duct bank and air above ground level, away from the grid rings.
    EXPECT_EQ(colourAt(-600, 1400), QColor(188, 113, 37));
    EXPECT_EQ(colourAt(-600, -150), QColor(0, 217, 255));
    EXPECT_TRUE(messages.empty());

    // Closer to the left circuit, its cables in their ducts.
    window->Controller().ZoomToRect(-450, 1050, -50, 1300);
    QApplication::processEvents();
    const QImage close = Drawing(window);
    testutil::SaveScreenshot(close, QStringLiteral("locatievenster_buizenblok_circuit"));
    const auto closeAt = [&](std::int32_t x, std::int32_t y) {
        const TPoint p = SheetToPixel(v, x, y);
        return close.pixelColor(p.X, p.Y);
    };
    // The left cable of the left circuit rests on the bottom of its duct: an aluminium
    // conductor in a red outer sheath; the inside of the duct is dark.
    EXPECT_EQ(closeAt(-400, 1199), QColor(211, 211, 211));
    EXPECT_EQ(closeAt(-400, 1182), QColor(200, 0, 0));
    EXPECT_EQ(closeAt(-400, 1140), QColor(0, 0, 0));
}

// Every circuit in air is drawn on the one support of the location, so two of them stand at one
// place: their labels are stacked, each readable, instead of drawn on each other.
TEST_F(LocationWindowTest, LabelsOfCircuitsDrawnAtOnePlaceLieApart)
{
    TNetwerkform *window =
        Open(QStringLiteral(KELVO_TEST_DATA_DIR "/rating/refused/air_circuits_lying_together.kln"));
    ASSERT_NE(window, nullptr);
    testutil::SaveScreenshot(Drawing(window),
                             QStringLiteral("locatievenster_circuits_in_lucht_labels"));
    // Circuits in air have no place of their own: no overlap is reported on opening.
    EXPECT_TRUE(messages.empty());

    // The lines of both labels as the window draws them, the first circuit's first.
    LocationController &c = window->Controller();
    ASSERT_EQ(c.Netwerk->TakLijst.size(), 2u);
    const TStringList &first = c.Netwerk->TakLijst[0]->EditStrings;
    const TStringList &second = c.Netwerk->TakLijst[1]->EditStrings;
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    RecordingCanvas canvas{CanvasKind::Screen};
    PaintOn(canvas, c);
    std::vector<QRect> lines;
    for (const CanvasCall &call : canvas.Of(CanvasOp::Text)) {
        const bool label = std::find(first.begin(), first.end(), call.Text) != first.end() ||
                           std::find(second.begin(), second.end(), call.Text) != second.end();
        if (label) {
            const int height =
                std::max(1, static_cast<int>(std::lround(call.Font.Size * 96.0 / 72.0)));
            const int width = CharLength(call.Text) * std::max(1, height / 2);
            lines.emplace_back(call.Args[0], call.Args[1], width, height);
        }
    }
    ASSERT_EQ(lines.size(), first.size() + second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (std::size_t j = first.size(); j < lines.size(); ++j) {
            EXPECT_FALSE(lines[i].intersects(lines[j]))
                << first[i] << " of the first circuit lies on " << second[j - first.size()]
                << " of the second";
        }
    }
}

// Four circuits side by side, 15 to 20 mm between their cables, whose labels are far wider
// than that: at any zoom no line of one circuit's label is drawn over a line of another's; the
// first circuit's label stands where its offsets put it, the others find room around their
// circuits or, without room, have their circuits marked.
TEST_F(LocationWindowTest, LabelsOfNeighbouringCircuitsAreNotDrawnOverEachOther)
{
    TNetwerkform *window =
        Open(QStringLiteral(KELVO_TEST_DATA_DIR "/render/vier_circuits_dicht.kln"));
    ASSERT_NE(window, nullptr);
    LocationController &c = window->Controller();
    ASSERT_EQ(c.Netwerk->TakLijst.size(), 4u);
    const auto drawnLines = [&] {
        RecordingCanvas canvas{CanvasKind::Screen};
        PaintOn(canvas, c);
        // The boxes of the label lines drawn, by circuit (the names differ, the other lines are
        // alike: each line counts for the first circuit whose label holds it and is not yet
        // full).
        std::vector<std::vector<QRect>> lines(c.Netwerk->TakLijst.size());
        for (const CanvasCall &call : canvas.Of(CanvasOp::Text)) {
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const TStringList &label = c.Netwerk->TakLijst[k]->EditStrings;
                if (lines[k].size() < label.size() && label[lines[k].size()] == call.Text) {
                    const int height =
                        std::max(1, static_cast<int>(std::lround(call.Font.Size * 96.0 / 72.0)));
                    const int width = CharLength(call.Text) * std::max(1, height / 2);
                    lines[k].emplace_back(call.Args[0], call.Args[1], width, height);
                    break;
                }
            }
        }
        return lines;
    };
    for (const bool closer : {false, true}) {
        SCOPED_TRACE(closer ? "zoomed in" : "the whole location");
        if (closer) {
            c.ZoomToRect(-100, 800, 400, 1100);
            QApplication::processEvents();
        }
        testutil::SaveScreenshot(Drawing(window),
                                 closer ? QStringLiteral("locatievenster_vier_circuits_dichtbij")
                                        : QStringLiteral("locatievenster_vier_circuits"));
        const std::vector<std::vector<QRect>> lines = drawnLines();
        EXPECT_EQ(lines[0].size(), c.Netwerk->TakLijst[0]->EditStrings.size())
            << "the first circuit's label";
        std::size_t labels = 0;
        for (std::size_t a = 0; a < lines.size(); ++a) {
            labels += lines[a].empty() ? 0 : 1;
            for (std::size_t b = a + 1; b < lines.size(); ++b) {
                for (const QRect &la : lines[a]) {
                    for (const QRect &lb : lines[b]) {
                        EXPECT_FALSE(la.intersects(lb))
                            << "a line of circuit " << a + 1 << " over one of circuit " << b + 1;
                    }
                }
            }
        }
        // Each label drawn, or its circuit marked as one without room.
        const std::size_t leftOut =
            LeftOutLabels(*c.Netwerk, c.ActiveSheet, false, {},
                          StackCircuitLabels(*c.Netwerk, c.ActiveSheet, false))
                .size();
        EXPECT_LE(leftOut, 1u);
        EXPECT_EQ(labels + leftOut, 4u);
    }
}

// Seven circuits side by side with labels far wider than the room between them: every label
// is drawn clear of the others and of the cables, or, where it has no room, its circuit is
// marked at the top right corner of its rectangle, and the pointer on the mark shows the
// label's lines as the tooltip. No label line lies over a cable or duct: the labels come after
// every circuit.
TEST_F(LocationWindowTest, LabelsWithoutRoomAreMarkedAndShownAsTooltip)
{
    TNetwerkform *window =
        Open(QStringLiteral(KELVO_TEST_DATA_DIR "/render/zeven_circuits_dicht.kln"));
    ASSERT_NE(window, nullptr);
    LocationController &c = window->Controller();
    ASSERT_EQ(c.Netwerk->TakLijst.size(), 7u);
    c.ZoomToRect(-200, 700, 800, 1300);
    QApplication::processEvents();
    testutil::SaveScreenshot(Drawing(window), QStringLiteral("locatievenster_zeven_circuits"));
    RecordingCanvas canvas{CanvasKind::Screen};
    PaintOn(canvas, c);
    const CircuitLabelShifts shifts = StackCircuitLabels(*c.Netwerk, c.ActiveSheet, false);
    // The last shape drawn for a circuit's cables comes before the first label line.
    long lastCable = -1;
    long firstLabel = -1;
    for (std::size_t i = 0; i < canvas.Calls.size(); ++i) {
        const CanvasCall &call = canvas.Calls[i];
        if (call.Op == CanvasOp::Ellipse) {
            lastCable = static_cast<long>(i);
        }
        if (call.Op == CanvasOp::Text && firstLabel < 0 &&
            call.Text.rfind("Voeding wijk", 0) == 0) {
            firstLabel = static_cast<long>(i);
        }
    }
    ASSERT_GE(firstLabel, 0);
    EXPECT_LT(lastCable, firstLabel);
    std::size_t drawn = 0;
    std::size_t marked = 0;
    for (const auto &tak : c.Netwerk->TakLijst) {
        SCOPED_TRACE(tak->Naam);
        const bool leftOut = LabelShiftOf(shifts, tak->Presentaties[0].get()).StringsLeftOut;
        const auto named = [&](const CanvasCall &call) {
            return call.Op == CanvasOp::Text && call.Text == tak->Naam;
        };
        EXPECT_EQ(std::any_of(canvas.Calls.begin(), canvas.Calls.end(), named), !leftOut);
        TRect r;
        GetCircuitRect(*c.Netwerk->Omgeving, tak.get(), false, r);
        const TPoint corner = SheetToPixel(c.ActiveSheet->NetwerkSheet, r.Right, r.Top);
        const bool mark = std::any_of(canvas.Calls.begin(), canvas.Calls.end(), [&](const auto &k) {
            return k.Op == CanvasOp::Polygon && k.Points.size() == 3 && k.Points[1] == corner;
        });
        EXPECT_EQ(mark, leftOut);
        if (!leftOut) {
            ++drawn;
            continue;
        }
        ++marked;
        // The pointer on the mark: the label's lines.
        QWidget *box = window->PaintBox();
        const QPoint at(corner.X - 2, corner.Y + 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(box->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QStringList lines;
        for (const std::string &line : tak->EditStrings) {
            lines << QString::fromStdString(line);
        }
        EXPECT_EQ(box->toolTip(), lines.join(QLatin1Char('\n')));
    }
    EXPECT_GE(drawn, 4u);
    EXPECT_EQ(drawn + marked, 7u);
    EXPECT_TRUE(messages.empty());
}

// The placement of the labels is kept while the pointer moves and the window repaints, and
// follows the location as soon as it changes: a circuit whose label had no room in a crowded row,
// dragged clear of the row with the mouse, gets its label back at its own place (drawn, and
// found by the pointer there), and dragged back into the row loses it again.
TEST_F(LocationWindowTest, LabelsFollowACircuitDraggedInAndOutOfACrowd)
{
    TNetwerkform *window =
        Open(QStringLiteral(KELVO_TEST_DATA_DIR "/render/zeven_circuits_dicht.kln"));
    ASSERT_NE(window, nullptr);
    Activate(window);
    LocationController &c = window->Controller();
    c.ZoomToRect(-200, 700, 2400, 1300);
    QApplication::processEvents();
    TCircuit *crowded = nullptr;
    {
        const CircuitLabelShifts shifts = StackCircuitLabels(*c.Netwerk, c.ActiveSheet, false);
        for (const auto &tak : c.Netwerk->TakLijst) {
            if (crowded == nullptr &&
                LabelShiftOf(shifts, tak->Presentaties[0].get()).StringsLeftOut) {
                crowded = dynamic_cast<TCircuit *>(tak.get());
            }
        }
    }
    ASSERT_NE(crowded, nullptr) << "a circuit of the row without room for its label";
    const TTakPresentatie &p = static_cast<const TTakPresentatie &>(*crowded->Presentaties[0]);
    const auto centre = [&] {
        TRect r;
        GetCircuitRect(*c.Netwerk->Omgeving, crowded, false, r);
        return TPoint{MidpointInt(r.Left, r.Right), MidpointInt(r.Top, r.Bottom)};
    };
    // The middle of the label's box where its offsets put it.
    const auto ownLabel = [&] {
        const TPoint m = centre();
        TRect box;
        EXPECT_TRUE(GetTextBlockRect(crowded->EditStrings, p.TekstGrootte, m.X, m.Y, p.StringsX,
                                     p.StringsY, box));
        return Pixel(c, MidpointInt(box.Left, box.Right), MidpointInt(box.Top, box.Bottom));
    };
    const auto labelDrawn = [&] {
        RecordingCanvas canvas{CanvasKind::Screen};
        PaintOn(canvas, c);
        return std::any_of(canvas.Calls.begin(), canvas.Calls.end(), [&](const CanvasCall &k) {
            return k.Op == CanvasOp::Text && k.Text == crowded->EditStrings.front();
        });
    };
    const auto drag = [&](std::int32_t dx) {
        const TPoint m = centre();
        const QPoint from = Pixel(c, m.X, m.Y);
        const QPoint to = Pixel(c, m.X + dx, m.Y);
        Send(window, QEvent::MouseMove, from);
        Send(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(window, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    };
    ASSERT_FALSE(labelDrawn());

    // The pointer across the row and repaints: the placement is worked out once.
    const std::int64_t placements = c.LabelPlacements();
    for (std::int32_t x = -200; x <= 800; x += 50) {
        Send(window, QEvent::MouseMove, Pixel(c, x, 1000));
        window->PaintBox()->repaint();
    }
    EXPECT_LE(c.LabelPlacements(), placements + 1);

    const double x0 = crowded->Xpos[0];
    drag(1200);
    ASSERT_NEAR(crowded->Xpos[0], x0 + 1200, 20.0);
    testutil::SaveScreenshot(Drawing(window), QStringLiteral("locatievenster_circuit_uit_de_rij"));
    EXPECT_TRUE(labelDrawn());
    Send(window, QEvent::MouseMove, ownLabel());
    EXPECT_EQ(c.HintedZelmarObject, crowded) << "the pointer on the label come back";

    drag(-1200);
    ASSERT_NEAR(crowded->Xpos[0], x0, 20.0);
    EXPECT_FALSE(labelDrawn());
    EXPECT_EQ(c.ShownLabelShifts(), StackCircuitLabels(*c.Netwerk, c.ActiveSheet, false));
    EXPECT_TRUE(messages.empty());
}

// Rows of circuits closer than their labels are wide, in the window at 100 % and 179 %, the
// row in the middle and against the rulers: every line to a label shows on the screen (its
// middle in the line's grey, not hidden under the label's letters or the cables), and a label
// that would be read as another circuit's has one.
TEST_F(LocationWindowTest, LinesToLabelsShowAtEveryZoom)
{
    for (const char *file : {"vier_circuits_dicht.kln", "zeven_circuits_dicht.kln"}) {
        SCOPED_TRACE(file);
        TNetwerkform *window =
            Open(QStringLiteral(KELVO_TEST_DATA_DIR "/render/") + QString::fromLatin1(file));
        ASSERT_NE(window, nullptr);
        Activate(window);
        LocationController &c = window->Controller();
        int seen = 0;
        for (const double z : {1.0, 1.79}) {
            // The row in the middle, and its first circuit and the labels above it just beside
            // and below the rulers.
            for (const bool nearRulers : {false, true}) {
                SCOPED_TRACE(testing::Message() << z << (nearRulers ? " near the rulers" : ""));
                const std::int32_t mx = nearRulers ? Round(-60 + c.ViewWidth() / 2.0 / z) : 250;
                const std::int32_t my = nearRulers ? Round(860 + c.ViewHeight() / 2.0 / z) : 1000;
                c.SetZoom(z, mx, my);
                QApplication::processEvents();
                const QImage image = Drawing(window);
                testutil::SaveScreenshot(image,
                                         QStringLiteral("lijnen_naar_labels_%1_%2%3")
                                             .arg(QString::fromLatin1(file).section('_', 0, 0))
                                             .arg(Round(z * 100))
                                             .arg(nearRulers ? "_bij_linialen" : ""));
                const CircuitLabelShifts shifts =
                    StackCircuitLabels(*c.Netwerk, c.ActiveSheet, false);
                for (const auto &[presentatie, shift] : shifts) {
                    if (!shift.StringsLeader) {
                        continue;
                    }
                    const LabelLeader &line = *shift.StringsLeader;
                    const QPoint mid = Pixel(c, MidpointInt(line.From.X, line.To.X),
                                             MidpointInt(line.From.Y, line.To.Y));
                    if (mid.x() < 60 || mid.y() < 45 || mid.x() >= image.width() - 2 ||
                        mid.y() >= image.height() - 2) {
                        continue; // under a ruler or out of the window
                    }
                    ++seen;
                    bool grey = false;
                    for (int dx = -1; dx <= 1; ++dx) {
                        for (int dy = -1; dy <= 1; ++dy) {
                            const QColor k = image.pixelColor(mid + QPoint(dx, dy));
                            // The line's grey, whole or blended with the ground's orange.
                            grey = grey || (k.blue() >= 60 && k.red() <= 170);
                        }
                    }
                    std::string name;
                    for (const auto &tak : c.Netwerk->TakLijst) {
                        name = tak->Presentaties[0].get() == presentatie ? tak->Naam : name;
                    }
                    EXPECT_TRUE(grey) << "the line to the label of " << name << " at pixel "
                                      << mid.x() << ", " << mid.y();
                }
            }
        }
        EXPECT_GE(seen, 4);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(LocationWindowTest, ActivatingAWindowAppliesItsState)
{
    TNetwerkform *sample = Open(Example);
    TNetwerkform *empty = TNetwerkform::Create(*frame, frame->NextCaption());
    QApplication::processEvents();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(empty->SubWindow()->windowTitle(), QStringLiteral("Locatie 1"));

    Activate(empty);
    EXPECT_TRUE(Enabled("NieuwBladAction"));
    EXPECT_FALSE(Enabled("PrintDlg"));
    EXPECT_FALSE(Enabled("InzoomenAction"));
    EXPECT_FALSE(Enabled("BerekenenHeatmapAction")); // no laying chosen yet
    EXPECT_EQ(frame->StatusText(1), QString());
    const QAction *first = frame->FrameAction(QStringLiteral("NetwerkToevoegenAction1"));
    const QAction *second = frame->FrameAction(QStringLiteral("NetwerkToevoegenAction2"));
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(first->text(), QStringLiteral("buizenblok_warmtebron_meetpunt.kln"));
    EXPECT_FALSE(second->isVisible()); // this window itself

    Activate(sample);
    EXPECT_FALSE(Enabled("NieuwBladAction"));
    EXPECT_TRUE(Enabled("PrintDlg"));
    EXPECT_TRUE(Enabled("InzoomenAction"));
    EXPECT_TRUE(Enabled("BerekenenHeatmapAction")); // buried, without a trough
    EXPECT_FALSE(frame->StatusText(1).isEmpty());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(second->text(), QStringLiteral("Locatie 1"));
    EXPECT_GE(frame->PopulateCount(), 2);
}

TEST_F(LocationWindowTest, ABackgroundWindowLeavesTheZoomStateOfTheActiveOne)
{
    TNetwerkform *sample = Open(Example);
    TNetwerkform *other = Open(Example);
    Activate(other);
    const QString panel = frame->StatusText(1);
    other->Controller().SetZoom(4.0, 0, 0);
    EXPECT_FALSE(Enabled("InzoomenAction"));
    EXPECT_EQ(frame->StatusText(1), QStringLiteral("400 %"));

    sample->Controller().SetZoom(1.0, 0, 0);
    sample->Controller().MZoomOut();
    sample->Controller().DrawNetwork();
    EXPECT_FALSE(Enabled("InzoomenAction"));
    EXPECT_EQ(frame->StatusText(1), QStringLiteral("400 %"));
    (void)panel;
}

TEST_F(LocationWindowTest, TabsFollowTheControllersChoice)
{
    TNetwerkform *window = TNetwerkform::Create(*frame, frame->NextCaption());
    LocationController &c = window->Controller();
    for (int i = 0; i < 3; ++i) {
        c.AddDefaultSheet();
    }
    c.FillSheetTabs();
    QApplication::processEvents();
    SheetTabBar *tabs = window->TabControl();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->ShownTab(), -1); // none chosen, although a tab bar always has a current tab
    EXPECT_EQ(c.ActiveSheet, nullptr);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(c.SelectedTab(), 2);
    EXPECT_EQ(tabs->ShownTab(), 2);
    EXPECT_EQ(c.ActiveSheet, c.Netwerk->SheetLijst[2].get());
    EXPECT_FLOAT_EQ(c.ActiveSheet->NetwerkSheet.Z, 0.5f); // an empty sheet: half scale
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Blad 3"));
    testutil::SaveScreenshot(*frame, QStringLiteral("locatievenster_lege_bladen"));

    c.Netwerk->SheetLijst[2]->Deleted = true;
    c.FillSheetTabs();
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->ShownTab(), -1);
}

TEST_F(LocationWindowTest, AWindowWithoutSheetsShowsTheWindowColour)
{
    TNetwerkform *window = TNetwerkform::Create(*frame, frame->NextCaption());
    QApplication::processEvents();
    const QImage image = Drawing(window);
    const QColor expected = window->palette().color(QPalette::Window);
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), expected);
    EXPECT_EQ(image.pixelColor(3, 3), expected);
    EXPECT_EQ(frame->StatusText(1), QString());
    testutil::SaveScreenshot(*frame, QStringLiteral("locatievenster_zonder_bladen"));
}

TEST_F(LocationWindowTest, ADrawingFailureIsReportedOnce)
{
    TNetwerkform *window = Open(Example);
    ASSERT_NE(window, nullptr);
    for (auto &tak : window->Netwerk().TakLijst) {
        if (auto *circuit = dynamic_cast<TCircuit *>(tak.get()); circuit && circuit->Nr == 1) {
            circuit->Kabeltype->D_ext = 1e12;
            circuit->D_ext_ast = 1e12;
        }
    }
    for (int i = 0; i < 3; ++i) {
        window->PaintBox()->repaint();
        QApplication::processEvents();
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::Warning);
    EXPECT_TRUE(messages[0].second.contains(QStringLiteral("Circuit links")))
        << messages[0].second.toStdString();
    // The rest of the sheet is still drawn.
    const QImage image = Drawing(window);
    const TSheetZoom &v = window->Controller().ActiveSheet->NetwerkSheet;
    const TPoint ground = SheetToPixel(v, -600, 1400);
    EXPECT_EQ(image.pixelColor(ground.X, ground.Y), QColor(188, 113, 37));
}

TEST_F(LocationWindowTest, PaintingAgainReusesFontsTextsAndDiscs)
{
    TNetwerkform *window = Open(Example);
    ASSERT_NE(window, nullptr);
    window->PaintBox()->repaint();
    QApplication::processEvents();
    const PainterCache &cache = window->PaintCache();
    // The window's own painting takes the shortcuts: its discs come from kept pictures.
    EXPECT_GT(cache.DiscCount(), 0u);
    EXPECT_GT(cache.FontCount(), 0u);
    const std::size_t texts = cache.TextCount();
    const std::size_t discs = cache.DiscCount();
    EXPECT_GT(texts, 0u);
    window->PaintBox()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(cache.TextCount(), texts);
    EXPECT_EQ(cache.DiscCount(), discs);
}

TEST_F(LocationWindowTest, TheWindowOpensTheProgramsObjectDialogs)
{
    TNetwerkform *window = Open(Example);
    ASSERT_NE(window, nullptr);
    TLegenda *legenda = window->Netwerk().LegendaLijst.front().get();
    auto *presentatie = static_cast<TLegendaPresentatie *>(legenda->Presentaties.front().get());
    std::vector<QWidget *> seen;
    const auto cancelWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            seen.push_back(dialog);
            if (auto *d = qobject_cast<QDialog *>(dialog)) {
                if (seen.size() == 1) {
                    testutil::SaveScreenshot(*d, QStringLiteral("locatievenster_legenda_dialoog"));
                }
                d->reject();
            }
        });
    };
    cancelWhenShown();
    EXPECT_EQ(window->Controller().ShowLegendaDialog(legenda, presentatie), 2);
    cancelWhenShown();
    EXPECT_EQ(window->Controller().ShowLegendaDialog(legenda, presentatie), 2);
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_NE(seen[0], nullptr);
    EXPECT_STREQ(seen[0]->metaObject()->className(), "kelvo::TLegendaForm");
    EXPECT_EQ(seen[0], seen[1]); // made once, kept
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LocationWindowTest, EnglishTexts)
{
    InstallVertaalHook();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    EXPECT_EQ(TNetwerkform::DefaultCaption(), QStringLiteral("Location"));
    EXPECT_EQ(vertaal("LocationWindow", "Blad"), "Sheet");
    EXPECT_EQ(vertaal("LocationWindow", "Gewijzigd"), "Modified");
    EXPECT_EQ(vertaal("LocationWindow", "t/m"), "to");
    QCoreApplication::removeTranslator(&english);
    SetVertaler({});
    EXPECT_EQ(TNetwerkform::DefaultCaption(), QStringLiteral("Locatie"));
}

} // namespace
} // namespace kelvo
