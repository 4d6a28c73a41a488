#pragma once

// The chart widget of the program, shared by the result chart and the analysis dialogs: value
// axes whose labels are written in our own number pictures ("#,##0", "##0.#"; see
// FormatFloatPattern), an axis that lists texts (one per row of bars), line series with their
// points and value marks, bars drawn by the chart itself (horizontal or vertical, each in its
// own colour, with the part beyond a limit in red, stacked by their ends, side by side in
// lanes), a second value axis at the right, fixed or automatic axis ranges, axis titles, a
// legend whose markers show or hide their series when clicked (with or without zoom), a text in
// the middle of a chart that has nothing to show (and then no ticks), rubber-band zoom and
// panning with the right button within the data, copying as PNG and SVG on white, printing, and
// a signal for a clicked bar.

#include <cstdint>
#include <limits>
#include <vector>

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

class QCategoryAxis;
class QLineSeries;
class QPrinter;
class QAbstractSeries;
class QLegendMarker;

namespace kelvo {

// Room between two value texts, pixels.
inline constexpr double ValueMarkGap = 4.0;
// How many points of each line claim a place for their texts before the others of any line:
// the highest, the lowest, the last and the first (see ValueMarkOrder).
inline constexpr std::size_t ValueMarkFirstPoints = 4;

class KelvoChart : public QChartView {
    Q_OBJECT
public:
    // The three value axes: the bottom one, the left one and the second at the right (hidden
    // until a line or the bars use it).
    enum class Axis : std::uint8_t { X, Y, Y2 };

    // One bar: along the value axis from From to To, centred on Position of the other axis
    // (the row of a text axis, or an hour). Bars in the same lane of a position overlap, so
    // stacked bars give their own From and To; lanes divide the band of a position side by
    // side. The part beyond Limit is drawn in the limit colour.
    struct Bar {
        double Position = 0.0;
        double From = 0.0;
        double To = 0.0;
        QColor Colour;
        double Limit = std::numeric_limits<double>::infinity();
        std::int32_t Lane = 0;
        std::int32_t Group = -1; // the legend entry (AddBarGroup) that shows or hides it
        std::int32_t Tag = -1;   // what BarClicked reports
    };

    explicit KelvoChart(QWidget *parent = nullptr);
    ~KelvoChart() override;

    // Removes every line, bar, bar group and text axis; the axes range themselves again and
    // the second axis is hidden. Titles, number pictures, the message and what the legend hides
    // stay.
    void Clear();
    void SetTitle(const QString &title);
    QString Title() const;

    // ---- axes ----
    void SetAxisTitle(Axis axis, const QString &title);
    QString AxisTitle(Axis axis) const;
    // The number picture of the axis labels and of the marks of what uses the axis (default
    // "#,##0.##").
    void SetAxisFormat(Axis axis, const QString &pattern);
    QString AxisFormat(Axis axis) const;
    // A fixed range: the axis no longer follows its data.
    void SetAxisRange(Axis axis, double min, double max);
    // The axis ranges itself over its data (with includeZero from 0 at least).
    void SetAxisAutomatic(Axis axis, bool includeZero = false);
    bool AxisAutomatic(Axis axis) const;
    double AxisMin(Axis axis) const;
    double AxisMax(Axis axis) const;
    // The least room between two number labels, as a share of the widest label (default 1.5).
    void SetLabelSeparation(Axis axis, double share);
    // The axis lists texts, one at each whole position from 0 (for rows of bars); an empty
    // list makes it a number axis again.
    void SetAxisTexts(Axis axis, const QStringList &texts);
    // Smaller values at the far end (the top of a vertical axis).
    void SetAxisReversed(Axis axis, bool reversed);
    void SetAxisGrid(Axis axis, bool visible);
    // The labels the axis shows now, in order (for tests and for the bar chart's scroll bar).
    // A chart without lines, bars or texts shows none.
    QStringList AxisLabels(Axis axis) const;
    QCategoryAxis *AxisObject(Axis axis) const;

    // ---- lines ----
    // A line through the points (x on the bottom axis, y on the axis given), with its points
    // drawn when showPoints; returns its index. The legend knows it by its key (its name unless
    // given): a line whose key the legend hid starts hidden.
    std::int32_t AddLine(const QString &name, const QColor &colour, const QList<QPointF> &points,
                         Axis yAxis = Axis::Y, bool showPoints = true, const QString &key = {});
    // Value texts at the points of the line, in the number picture of its axis. Where the texts
    // of many points would run into each other only those that keep clear are written: first
    // the highest, the lowest, the last and the first point of every line, then the others of
    // each line from the left.
    void SetLineMarks(std::int32_t line, bool visible);
    std::int32_t LineCount() const;
    QLineSeries *Line(std::int32_t line) const;

    // ---- bars ----
    // Horizontal bars lie along the bottom axis at rows of the left axis; vertical bars stand
    // on the left or second axis at positions of the bottom axis.
    void SetBars(std::vector<Bar> bars, Qt::Orientation orientation = Qt::Horizontal,
                 Axis valueAxis = Axis::X);
    const std::vector<Bar> &Bars() const { return m_bars; }
    Qt::Orientation BarOrientation() const { return m_barOrientation; }
    // The band of a position that its bars fill (default 0.7) and the number of lanes in it.
    void SetBarBand(double share, std::int32_t lanes);
    // Value texts at the outer end of every bar (or of each stack).
    void SetBarMarks(bool visible);
    bool BarMarks() const { return m_barMarks; }
    void SetLimitColour(const QColor &colour);
    // A legend entry for bars of that group; clicking it shows or hides them. Returns the group.
    // Known to the legend by its key as a line is.
    std::int32_t AddBarGroup(const QString &name, const QColor &colour, const QString &key = {});
    bool BarGroupVisible(std::int32_t group) const;
    // The index in Bars() of the bar under a point of the widget; -1 for none.
    std::int32_t BarAt(const QPoint &point) const;
    // Where a bar lies in the widget (empty when it lies outside the plot area).
    QRectF BarRect(std::int32_t index) const;

    // ---- legend and interaction ----
    void SetLegendVisible(bool visible);
    // Shows or hides a line or bar group as clicking its legend marker does.
    void ToggleLegendEntry(const QString &name);
    // Whether the entries of that key are shown: the legend hid none of them. What the legend
    // hides holds for the lines and bar groups of that key added later, also after Clear.
    bool LegendEntryShown(const QString &key) const;
    // Where the legend shows the entry of that name, in the widget's coordinates (empty when
    // it shows none): the place a user clicks.
    QRect LegendEntryRect(const QString &name) const;
    // A text in the middle of the plot area, such as the reason why the chart is empty; an
    // empty text shows none.
    void SetMessage(const QString &text);
    QString Message() const { return m_message; }
    // The height kept free above the plot area for the message (0 without one).
    double MessageBand() const;
    // Whether any line has points, any bar or any axis text is there.
    bool HasData() const;
    // Dragging with the left button zooms to the rectangle, dragging with the right button pans
    // within the data, a double click returns to the ranges before zooming. Off at first.
    void SetZoomEnabled(bool enabled);
    bool ZoomEnabled() const { return m_zoomEnabled; }
    void ZoomReset();
    // Whether the chart was panned since the last call (read and cleared), so that the release
    // of a right-button drag opens no menu.
    bool TakePanned();

    // A value text of a line point or a bar and its box in the chart.
    struct ValueMark {
        QRectF Box;
        QString Text;
        QFont Font;
    };
    // The value texts written now: of the bars and the lines that show them, each keeping clear
    // of the others.
    std::vector<ValueMark> ShownMarks() const;
    // The font of the value texts, in pixels of the chart (see SceneFontOf).
    QFont MarkFont() const;
    // The font of the bars' value texts: the mark font, smaller where needed so that a text is
    // no taller than the distance between two bars lying side by side.
    QFont BarMarkFont(QFont font) const;
    // The font in pixels of the chart at the widget's resolution: what the chart paints itself
    // keeps its size on the screen when the chart is printed or copied, scaled with the rest.
    QFont SceneFontOf(const QFont &font) const;

    // ---- output ----
    // The chart as it is shown, on white, at the widget's size (or scaled to size).
    QImage ToImage(QSize size = {}) const;
    QByteArray ToSvg() const;
    // Puts the chart on the clipboard as a PNG picture and as SVG.
    void CopyToClipboard() const;
    // Prints the chart on one page, as large as fits within the page's margins under the
    // heading's lines (what the page shows: the location, the date, the calculation), each
    // elided to the page's width; false when the printer could not be started.
    bool Print(QPrinter &printer, const QStringList &heading = {}) const;

signals:
    // A bar was clicked with the left button (not dragged): its Tag.
    void BarClicked(std::int32_t tag);
    // A legend marker showed or hid its series.
    void LegendToggled();

protected:
    // A change of language relabels the axes in its number form.
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct AxisState;
    class BarLayer;
    class MarkLayer;

    AxisState &State(Axis axis);
    const AxisState &State(Axis axis) const;
    // A value written by a number picture of the axes and marks.
    QString Format(double value, const QString &pattern) const;
    QLineSeries *Anchor(Axis valueAxis) const;
    // Ranges every automatic axis over its data and rebuilds the labels.
    void UpdateRanges();
    void RebuildLabels(Axis axis);
    void RebuildAllLabels();
    // The data extent of an axis; false when nothing uses it. With shownOnly the lines and bars
    // the legend hid are left out.
    bool DataExtent(Axis axis, double &min, double &max, bool shownOnly = false) const;
    // The extent an automatic axis follows: what is shown, else (everything hidden) all of it.
    bool RangeExtent(Axis axis, double &min, double &max) const;
    // Shows a hidden series' marker dimmed and a shown one in full.
    static void ShowMarker(QLegendMarker *marker, bool shown);
    QString KeyOf(const QAbstractSeries *series) const;
    void ConnectMarkers(QAbstractSeries *series);
    void UpdateSecondAxis();
    void LegendMarkerClicked(QLegendMarker *marker);
    void HideAnchorMarkers();
    void PanBy(QPointF pixels);
    void RememberRangesBeforeZoom();
    QPointF ToPixel(double value, double position, bool horizontalBars, Axis valueAxis) const;
    // Where the stretch of the bar from one value to another lies in chart coordinates.
    QRectF ValueRect(const Bar &bar, double from, double to) const;
    void RenderOn(QPainter &painter, const QRectF &target) const;

    std::vector<AxisState> m_axes;
    QLineSeries *m_anchorY = nullptr;
    QLineSeries *m_anchorY2 = nullptr;
    std::vector<QLineSeries *> m_lines;
    std::vector<QString> m_lineKeys;
    std::vector<bool> m_lineMarks;
    std::vector<Bar> m_bars;
    Qt::Orientation m_barOrientation = Qt::Horizontal;
    Axis m_barAxis = Axis::X;
    double m_barBand = 0.7;
    std::int32_t m_barLanes = 1;
    bool m_barMarks = false;
    QColor m_limitColour = Qt::red;
    std::vector<QAbstractSeries *> m_groupSeries;
    std::vector<QString> m_groupKeys;
    std::vector<bool> m_groupVisible;
    QSet<QString> m_hiddenKeys;
    QString m_message;
    BarLayer *m_barLayer = nullptr;
    MarkLayer *m_markLayer = nullptr;
    bool m_zoomEnabled = false;
    bool m_zoomed = false;
    std::vector<std::pair<double, double>> m_rangesBeforeZoom;
    std::vector<bool> m_automaticBeforeZoom;
    bool m_panning = false;
    bool m_panned = false;
    QPoint m_pressPoint;
    QPoint m_lastPanPoint;
    bool m_pressed = false;
    bool m_rebuilding = false;
};

// The order in which the value texts of a line's points claim their place: the highest point,
// the lowest, the last, the first, then the others from the left.
std::vector<std::size_t> ValueMarkOrder(const QList<QPointF> &points);

// The marks written, as indices in ascending order: taken in the order given, each mark whose
// box (with ValueMarkGap around it, half of it above and below) meets no box already taken.
// The first `always` entries of order are taken whatever they meet (each bar's own mark, sized to
// its row); the others only where they keep clear of every text taken before them.
std::vector<std::size_t> ChooseValueMarks(const std::vector<KelvoChart::ValueMark> &marks,
                                          const std::vector<std::size_t> &order,
                                          std::size_t always = 0);

} // namespace kelvo
