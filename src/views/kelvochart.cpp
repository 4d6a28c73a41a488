#include "views/kelvochart.h"

#include "base/axisticks.h"
#include "base/localesettings.h"
#include "base/numberformat.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRubberBand>
#include <QSvgGenerator>

namespace kelvo {

namespace {

// Layers of the chart's own drawing among the items of Qt Charts: the bars lie above the grid
// and below the lines, the marks above everything in the plot area.
constexpr qreal BarZValue = 3.5;
constexpr qreal MarkZValue = 4.5;
// A drag shorter than this is a click.
constexpr int ClickSlack = 3;
// A zero-width space: makes a label unique without showing.
const QChar Invisible(0x200B);

// The finest step between labels that the number picture writes apart: ticks at 1.5 and 2 in
// "#,##0" would both read "2".
double FinestStep(const QString &pattern)
{
    return std::pow(10.0, -PatternDecimals(pattern.toStdString()));
}

// The font in pixels of the chart's scene at the resolution of its widget. The chart is drawn
// on paper and into pictures scaled from its size on the screen; a font given in points would
// be sized anew for each device (on a printer of 1200 dots per inch a 9-point text would come
// out as many times too large as the page is scaled up), while pixels of the scene scale with
// everything else.
QFont SceneFont(QFont font, double dpi)
{
    if (font.pixelSize() <= 0 && font.pointSizeF() > 0.0 && dpi > 0.0) {
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0))));
    }
    return font;
}

} // namespace

struct KelvoChart::AxisState {
    QCategoryAxis *Object = nullptr;
    QString Pattern = QStringLiteral("#,##0.##");
    bool Automatic = true;
    bool IncludeZero = false;
    double Separation = 1.5;
    QStringList Texts;
    QStringList Shown;             // the labels as they were last built
    std::vector<double> ShownEnds; // and where they stand
    Qt::Alignment Side = Qt::AlignBottom;
};

// The bars, painted by the chart in the plot area.
class KelvoChart::BarLayer : public QGraphicsItem {
public:
    BarLayer(KelvoChart &owner, QGraphicsItem *parent) : QGraphicsItem(parent), m_owner(owner)
    {
        setZValue(BarZValue);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return m_owner.chart()->plotArea(); }
    // The plot area moved or changed size.
    void AreaChanged()
    {
        prepareGeometryChange();
        update();
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF area = m_owner.chart()->plotArea();
        painter->save();
        painter->setClipRect(area);
        painter->setPen(QPen(QColor(0, 0, 0, 90), 0.5));
        const auto &bars = m_owner.m_bars;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const Bar &bar = bars[i];
            if (!m_owner.BarGroupVisible(bar.Group)) {
                continue;
            }
            const double low = std::min(bar.From, bar.To);
            const double high = std::max(bar.From, bar.To);
            if (high > bar.Limit) {
                const double split = std::max(low, bar.Limit);
                if (split > low) {
                    painter->setBrush(bar.Colour);
                    painter->drawRect(m_owner.ValueRect(bar, low, split));
                }
                painter->setBrush(m_owner.m_limitColour);
                painter->drawRect(m_owner.ValueRect(bar, split, high));
            } else {
                painter->setBrush(bar.Colour);
                painter->drawRect(m_owner.ValueRect(bar, low, high));
            }
        }
        painter->restore();
    }

private:
    KelvoChart &m_owner;
};

// The value texts of bars and line points.
class KelvoChart::MarkLayer : public QGraphicsItem {
public:
    MarkLayer(KelvoChart &owner, QGraphicsItem *parent) : QGraphicsItem(parent), m_owner(owner)
    {
        setZValue(MarkZValue);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    // Marks may stand beside the plot area (above the highest point, beyond the longest bar).
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_owner.chart()->size()); }
    void AreaChanged()
    {
        prepareGeometryChange();
        update();
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->save();
        painter->setClipRect(boundingRect());
        PaintTexts(painter);
        PaintMessage(painter);
        for (const ValueMark &mark : m_owner.ShownMarks()) {
            painter->setFont(mark.Font);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(255, 255, 255, 210));
            painter->drawRect(mark.Box);
            painter->setPen(Qt::black);
            painter->drawText(mark.Box, Qt::AlignCenter, mark.Text);
        }
        painter->restore();
    }

private:
    // The message in the middle of an empty plot area, wrapped within it; over data (a course
    // that runs away, drawn up to where it was followed) in the band above the plot area that
    // the message keeps free, so that it covers no line and no value.
    void PaintMessage(QPainter *painter)
    {
        if (m_owner.m_message.isEmpty()) {
            return;
        }
        const QRectF plot = m_owner.chart()->plotArea();
        const QRectF area = m_owner.HasData()
                                ? QRectF(plot.left(), m_owner.chart()->geometry().top() + 4,
                                         plot.width(), m_owner.MessageBand())
                                : plot.adjusted(12, 12, -12, -12);
        if (area.width() <= 0 || area.height() <= 0) {
            return;
        }
        painter->setFont(m_owner.SceneFontOf(m_owner.chart()->font()));
        painter->setPen(QColor(80, 80, 80));
        painter->drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_owner.m_message);
    }

    // The texts of a text axis, every one at its place (the axis's own labels, which leave out
    // labels that come near each other, are transparent and only keep the room for them).
    void PaintTexts(QPainter *painter)
    {
        const QRectF area = m_owner.chart()->plotArea();
        for (Axis axis : {Axis::X, Axis::Y}) {
            const AxisState &state = m_owner.State(axis);
            if (state.Texts.isEmpty() || !state.Object->isVisible()) {
                continue;
            }
            const QFont font = m_owner.SceneFontOf(state.Object->labelsFont());
            painter->setFont(font);
            QColor colour = state.Object->labelsColor();
            colour.setAlpha(255);
            painter->setPen(colour);
            const QFontMetricsF metrics(font);
            for (qsizetype i = 0; i < state.Texts.size(); ++i) {
                const double at = static_cast<double>(i);
                if (axis == Axis::Y) {
                    const double y =
                        m_owner.chart()->mapToPosition(QPointF(state.Object->min(), at)).y();
                    if (y < area.top() - 0.5 || y > area.bottom() + 0.5) {
                        continue;
                    }
                    const QRectF box(0, y - metrics.height() / 2, area.left() - 6,
                                     metrics.height());
                    painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, state.Texts[i]);
                } else {
                    const double x =
                        m_owner.chart()->mapToPosition(QPointF(at, state.Object->min())).x();
                    if (x < area.left() - 0.5 || x > area.right() + 0.5) {
                        continue;
                    }
                    const double w = metrics.horizontalAdvance(state.Texts[i]);
                    painter->drawText(QRectF(x - w / 2, area.bottom() + 4, w + 1, metrics.height()),
                                      Qt::AlignCenter, state.Texts[i]);
                }
            }
        }
    }

    KelvoChart &m_owner;
};

KelvoChart::KelvoChart(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("KelvoChart"));
    // The chart takes no keys, so a click on it leaves the focus where it is: a field being
    // typed in is not left (and the chart not recomputed and rebuilt under the click).
    setFocusPolicy(Qt::NoFocus);
    auto *c = new QChart;
    // The view starts with a chart of its own, which it gives up, not deletes, for this one.
    std::unique_ptr<QChart> unused(chart());
    setChart(c);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(Qt::white);
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundRoundness(0);
    c->setDropShadowEnabled(false);
    c->setMargins(QMargins(6, 6, 6, 6));
    c->legend()->hide();
    c->legend()->setAlignment(Qt::AlignBottom);

    m_axes.resize(3);
    const Qt::Alignment sides[] = {Qt::AlignBottom, Qt::AlignLeft, Qt::AlignRight};
    for (std::size_t i = 0; i < 3; ++i) {
        AxisState &state = m_axes[i];
        state.Side = sides[i];
        state.Object = new QCategoryAxis(this);
        state.Object->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        state.Object->setRange(0.0, 1.0);
        c->addAxis(state.Object, state.Side);
        const auto axis = static_cast<Axis>(i);
        connect(state.Object, &QValueAxis::rangeChanged, this, [this, axis] {
            RebuildLabels(axis);
            if (m_barLayer != nullptr) {
                m_barLayer->update();
                m_markLayer->update();
            }
        });
    }
    m_anchorY = new QLineSeries(this);
    m_anchorY2 = new QLineSeries(this);
    c->addSeries(m_anchorY);
    c->addSeries(m_anchorY2);
    m_anchorY->attachAxis(State(Axis::X).Object);
    m_anchorY->attachAxis(State(Axis::Y).Object);
    m_anchorY2->attachAxis(State(Axis::X).Object);
    m_anchorY2->attachAxis(State(Axis::Y2).Object);
    State(Axis::Y2).Object->setVisible(false);
    HideAnchorMarkers();

    m_barLayer = new BarLayer(*this, c);
    m_markLayer = new MarkLayer(*this, c);
    connect(c, &QChart::plotAreaChanged, this, [this] {
        RebuildAllLabels();
        m_barLayer->AreaChanged();
        m_markLayer->AreaChanged();
    });
    UpdateRanges();
}

KelvoChart::~KelvoChart() = default;

KelvoChart::AxisState &KelvoChart::State(Axis axis)
{
    return m_axes[static_cast<std::size_t>(axis)];
}

const KelvoChart::AxisState &KelvoChart::State(Axis axis) const
{
    return m_axes[static_cast<std::size_t>(axis)];
}

QLineSeries *KelvoChart::Anchor(Axis valueAxis) const
{
    return valueAxis == Axis::Y2 ? m_anchorY2 : m_anchorY;
}

void KelvoChart::HideAnchorMarkers()
{
    for (QLineSeries *anchor : {m_anchorY, m_anchorY2}) {
        for (QLegendMarker *marker : chart()->legend()->markers(anchor)) {
            marker->setVisible(false);
        }
    }
}

void KelvoChart::Clear()
{
    for (QLineSeries *line : m_lines) {
        chart()->removeSeries(line);
        delete line;
    }
    m_lines.clear();
    m_lineKeys.clear();
    m_lineMarks.clear();
    for (QAbstractSeries *series : m_groupSeries) {
        chart()->removeSeries(series);
        delete series;
    }
    m_groupSeries.clear();
    m_groupKeys.clear();
    m_groupVisible.clear();
    m_bars.clear();
    m_barOrientation = Qt::Horizontal;
    m_barAxis = Axis::X;
    m_zoomed = false;
    for (AxisState &state : m_axes) {
        state.Automatic = true;
        state.IncludeZero = false;
        state.Texts.clear();
        QColor colour = state.Object->labelsColor();
        colour.setAlpha(255);
        state.Object->setLabelsColor(colour);
    }
    UpdateRanges();
}

void KelvoChart::SetTitle(const QString &title)
{
    chart()->setTitle(title);
}

QString KelvoChart::Title() const
{
    return chart()->title();
}

void KelvoChart::SetAxisTitle(Axis axis, const QString &title)
{
    State(axis).Object->setTitleText(title);
}

QString KelvoChart::AxisTitle(Axis axis) const
{
    return State(axis).Object->titleText();
}

void KelvoChart::SetAxisFormat(Axis axis, const QString &pattern)
{
    State(axis).Pattern = pattern;
    RebuildLabels(axis);
    m_markLayer->update();
}

QString KelvoChart::AxisFormat(Axis axis) const
{
    return State(axis).Pattern;
}

void KelvoChart::SetAxisRange(Axis axis, double min, double max)
{
    AxisState &state = State(axis);
    state.Automatic = false;
    if (max < min) {
        std::swap(min, max);
    }
    if (state.Object->min() == min && state.Object->max() == max) {
        return;
    }
    state.Object->setRange(min, max);
}

void KelvoChart::SetAxisAutomatic(Axis axis, bool includeZero)
{
    AxisState &state = State(axis);
    state.Automatic = true;
    state.IncludeZero = includeZero;
    UpdateRanges();
}

bool KelvoChart::AxisAutomatic(Axis axis) const
{
    return State(axis).Automatic;
}

double KelvoChart::AxisMin(Axis axis) const
{
    return State(axis).Object->min();
}

double KelvoChart::AxisMax(Axis axis) const
{
    return State(axis).Object->max();
}

void KelvoChart::SetLabelSeparation(Axis axis, double share)
{
    State(axis).Separation = share;
    RebuildLabels(axis);
}

void KelvoChart::SetAxisTexts(Axis axis, const QStringList &texts)
{
    AxisState &state = State(axis);
    state.Texts = texts;
    state.Shown.clear();
    QColor colour = state.Object->labelsColor();
    colour.setAlpha(texts.isEmpty() ? 255 : 0);
    state.Object->setLabelsColor(colour);
    m_markLayer->update();
    if (state.Automatic) {
        UpdateRanges();
    }
    RebuildLabels(axis);
}

void KelvoChart::SetAxisReversed(Axis axis, bool reversed)
{
    State(axis).Object->setReverse(reversed);
}

void KelvoChart::SetAxisGrid(Axis axis, bool visible)
{
    State(axis).Object->setGridLineVisible(visible);
}

QStringList KelvoChart::AxisLabels(Axis axis) const
{
    if (!State(axis).Texts.isEmpty()) {
        return State(axis).Texts;
    }
    QStringList labels;
    for (QString label : State(axis).Shown) {
        label.remove(Invisible);
        if (!label.isEmpty()) {
            labels << label;
        }
    }
    return labels;
}

QCategoryAxis *KelvoChart::AxisObject(Axis axis) const
{
    return State(axis).Object;
}

void KelvoChart::RebuildAllLabels()
{
    for (Axis axis : {Axis::X, Axis::Y, Axis::Y2}) {
        RebuildLabels(axis);
    }
}

void KelvoChart::RebuildLabels(Axis axis)
{
    if (m_rebuilding) {
        return;
    }
    AxisState &state = State(axis);
    QCategoryAxis *object = state.Object;
    const double min = object->min();
    const double max = object->max();
    QStringList labels;
    std::vector<double> ends;
    if (!HasData()) {
        // Nothing to show: ticks would number an empty range. One invisible label on the axis
        // line, whose grid line it hides, keeps the axis from its own grid of an empty axis.
        labels << QString(Invisible);
        ends.push_back(min);
    } else if (!state.Texts.isEmpty()) {
        // The texts are painted by the chart; the axis only keeps room for the widest of them.
        const QFontMetricsF metrics(object->labelsFont());
        qsizetype widest = 0;
        for (qsizetype i = 1; i < state.Texts.size(); ++i) {
            if (metrics.horizontalAdvance(state.Texts[i]) >
                metrics.horizontalAdvance(state.Texts[widest])) {
                widest = i;
            }
        }
        labels << state.Texts[widest];
        ends.push_back(0.0);
    } else {
        // As many labels as fit with the room the separation asks for between them.
        const QFontMetricsF metrics(object->labelsFont());
        const bool horizontal = axis == Axis::X;
        const QRectF area = chart()->plotArea();
        const double length = horizontal ? (area.width() > 0 ? area.width() : width())
                                         : (area.height() > 0 ? area.height() : height());
        const double widest = std::max(metrics.horizontalAdvance(Format(min, state.Pattern)),
                                       metrics.horizontalAdvance(Format(max, state.Pattern)));
        const double room = horizontal ? std::max(widest * state.Separation, 40.0)
                                       : std::max(metrics.height() * state.Separation * 1.6, 28.0);
        const auto count = static_cast<std::int32_t>(std::max(2.0, std::floor(length / room)));
        const AxisTicks ticks = NiceAxisTicks(min, max, count, FinestStep(state.Pattern));
        for (double value : ticks.Values) {
            labels << Format(value, state.Pattern);
            ends.push_back(value);
        }
    }
    // Labels of a category axis must differ.
    std::set<QString> used;
    for (QString &label : labels) {
        while (!used.insert(label).second) {
            label += Invisible;
        }
    }
    // The same labels at the same places need no rebuilding while the first category still
    // starts below the range (an empty axis keeps its one label at the minimum, which moves).
    if (labels == state.Shown && ends == state.ShownEnds && object->startValue() < min) {
        return;
    }
    m_rebuilding = true;
    object->blockSignals(true);
    for (const QString &old : object->categoriesLabels()) {
        object->remove(old);
    }
    // The first category starts below the range, where its boundary draws no line: a start
    // within it would draw a grid line and tick without a label (at 1 on an axis labelled from 2
    // in steps of 2).
    const double start =
        (ends.empty() ? min : std::min(min, ends.front())) - std::max(1.0, max - min);
    object->setStartValue(start);
    for (qsizetype i = 0; i + 1 < labels.size(); ++i) {
        object->append(labels[i], ends[static_cast<std::size_t>(i)]);
    }
    object->blockSignals(false);
    if (!labels.isEmpty()) {
        object->append(labels.back(), ends.back()); // tells the axis item once
    }
    if (object->min() != min || object->max() != max) {
        object->setRange(min, max);
    }
    state.Shown = labels;
    state.ShownEnds = ends;
    m_rebuilding = false;
}

bool KelvoChart::DataExtent(Axis axis, double &min, double &max, bool shownOnly) const
{
    bool any = false;
    const auto take = [&](double value) {
        if (!std::isfinite(value)) {
            return;
        }
        min = any ? std::min(min, value) : value;
        max = any ? std::max(max, value) : value;
        any = true;
    };
    const AxisState &state = State(axis);
    if (!state.Texts.isEmpty()) {
        take(-0.5);
        take(static_cast<double>(state.Texts.size()) - 0.5);
    }
    for (QLineSeries *line : m_lines) {
        const bool second = line->attachedAxes().contains(State(Axis::Y2).Object);
        const bool onAxis = axis == Axis::X || (axis == Axis::Y2) == second;
        if (!onAxis || (shownOnly && !line->isVisible())) {
            continue;
        }
        for (const QPointF &point : line->points()) {
            take(axis == Axis::X ? point.x() : point.y());
        }
    }
    const bool horizontal = m_barOrientation == Qt::Horizontal;
    const Axis positionAxis = horizontal ? Axis::Y : Axis::X;
    for (const Bar &bar : m_bars) {
        if (shownOnly && !BarGroupVisible(bar.Group)) {
            continue;
        }
        if (axis == m_barAxis) {
            take(bar.From);
            take(bar.To);
        } else if (axis == positionAxis) {
            take(bar.Position - 0.5);
            take(bar.Position + 0.5);
        }
    }
    return any;
}

bool KelvoChart::RangeExtent(Axis axis, double &min, double &max) const
{
    return DataExtent(axis, min, max, true) || DataExtent(axis, min, max, false);
}

bool KelvoChart::HasData() const
{
    if (!m_bars.empty()) {
        return true;
    }
    for (const AxisState &state : m_axes) {
        if (!state.Texts.isEmpty()) {
            return true;
        }
    }
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [](const QLineSeries *line) { return line->count() > 0; });
}

void KelvoChart::SetMessage(const QString &text)
{
    if (text == m_message) {
        return;
    }
    m_message = text;
    // Room above the plot for two lines of the message, which is drawn there over data.
    chart()->setMargins(QMargins(6, 6 + static_cast<int>(std::ceil(MessageBand())), 6, 6));
    m_markLayer->update();
}

double KelvoChart::MessageBand() const
{
    if (m_message.isEmpty()) {
        return 0.0;
    }
    return 2.0 * QFontMetricsF(SceneFontOf(chart()->font())).lineSpacing() + 4.0;
}

void KelvoChart::UpdateRanges()
{
    if (m_zoomed) {
        return;
    }
    for (Axis axis : {Axis::X, Axis::Y, Axis::Y2}) {
        AxisState &state = State(axis);
        if (!state.Automatic) {
            continue;
        }
        double min = 0.0;
        double max = 1.0;
        const bool any = RangeExtent(axis, min, max);
        if (!any) {
            min = 0.0;
            max = 1.0;
        }
        if (state.IncludeZero) {
            min = std::min(min, 0.0);
            max = std::max(max, 0.0);
        }
        // The axis along which bars stand side by side shows exactly their places; the value
        // axis of bars with marks leaves room for the marks.
        const Axis positionAxis = m_barOrientation == Qt::Horizontal ? Axis::Y : Axis::X;
        const bool bandAxis = any && !m_bars.empty() && axis == positionAxis;
        if (any && m_barMarks && !m_bars.empty() && axis == m_barAxis) {
            max += (max - min) * 0.08;
        }
        if (state.Texts.isEmpty() && !bandAxis) {
            const bool horizontal = axis == Axis::X;
            NiceAxisRange(min, max, horizontal ? 8 : 6, FinestStep(state.Pattern));
        }
        if (state.Object->min() != min || state.Object->max() != max) {
            state.Object->setRange(min, max);
        }
    }
    UpdateSecondAxis();
    RebuildAllLabels();
    m_barLayer->update();
    m_markLayer->update();
}

void KelvoChart::UpdateSecondAxis()
{
    bool used = m_barOrientation == Qt::Vertical && m_barAxis == Axis::Y2 && !m_bars.empty();
    for (QLineSeries *line : m_lines) {
        used = used || line->attachedAxes().contains(State(Axis::Y2).Object);
    }
    State(Axis::Y2).Object->setVisible(used);
}

std::int32_t KelvoChart::AddLine(const QString &name, const QColor &colour,
                                 const QList<QPointF> &points, Axis yAxis, bool showPoints,
                                 const QString &key)
{
    auto *line = new QLineSeries(this);
    line->setName(name);
    line->append(points);
    QPen pen(colour);
    pen.setWidthF(2.0);
    line->setPen(pen);
    line->setColor(colour);
    line->setPointsVisible(showPoints);
    chart()->addSeries(line);
    line->attachAxis(State(Axis::X).Object);
    line->attachAxis(State(yAxis == Axis::Y2 ? Axis::Y2 : Axis::Y).Object);
    m_lines.push_back(line);
    m_lineKeys.push_back(key.isEmpty() ? name : key);
    m_lineMarks.push_back(false);
    if (m_hiddenKeys.contains(m_lineKeys.back())) {
        line->setVisible(false);
    }
    ConnectMarkers(line);
    UpdateRanges();
    return static_cast<std::int32_t>(m_lines.size()) - 1;
}

void KelvoChart::SetLineMarks(std::int32_t line, bool visible)
{
    if (line >= 0 && line < LineCount()) {
        m_lineMarks[static_cast<std::size_t>(line)] = visible;
        m_markLayer->update();
    }
}

QFont KelvoChart::MarkFont() const
{
    QFont font = chart()->font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1.0));
    return SceneFontOf(font);
}

QFont KelvoChart::BarMarkFont(QFont font) const
{
    // The distance between two neighbouring bars in pixels of the chart.
    const bool horizontal = m_barOrientation == Qt::Horizontal;
    const QPointF a = ToPixel(0.0, 0.0, horizontal, m_barAxis);
    const QPointF b = ToPixel(0.0, 1.0, horizontal, m_barAxis);
    const double pitch = horizontal ? std::abs(b.y() - a.y()) : std::abs(b.x() - a.x());
    if (!horizontal || !(pitch > 0.0)) {
        return font;
    }
    // Down to 5 pixels at most: the text stays a text on paper and on the screen.
    while (font.pixelSize() > 5 && QFontMetricsF(font).height() > pitch) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

QFont KelvoChart::SceneFontOf(const QFont &font) const
{
    return SceneFont(font, logicalDpiY());
}

std::vector<KelvoChart::ValueMark> KelvoChart::ShownMarks() const
{
    const QFont lineFont = MarkFont();
    std::vector<ValueMark> marks;
    std::vector<std::size_t> order;
    // The box of a text beside (right of) or above the point.
    const auto add = [&](const QPointF &at, const QString &text, bool beside, const QFont &font) {
        const QFontMetricsF metrics(font);
        const QSizeF size(metrics.horizontalAdvance(text) + 4.0, metrics.height());
        const QRectF box =
            beside ? QRectF(QPointF(at.x() + 3.0, at.y() - size.height() / 2), size)
                   : QRectF(QPointF(at.x() - size.width() / 2, at.y() - size.height() - 3.0), size);
        marks.push_back({box, text, font});
    };
    std::size_t always = 0;
    if (m_barMarks) {
        // One text at the outer end of each stack: the bar reaching farthest in its lane.
        std::map<std::pair<double, std::int32_t>, const Bar *> ends;
        for (const Bar &bar : m_bars) {
            if (!BarGroupVisible(bar.Group)) {
                continue;
            }
            const Bar *&end = ends[{bar.Position, bar.Lane}];
            if (end == nullptr || std::max(bar.From, bar.To) > std::max(end->From, end->To)) {
                end = &bar;
            }
        }
        const bool horizontal = m_barOrientation == Qt::Horizontal;
        const QString pattern = State(m_barAxis).Pattern;
        const QFont barFont = BarMarkFont(lineFont);
        // Every bar of the first lane keeps its text, in a font that fits its row, so that bars
        // of equal value side by side are all marked; the other lanes' texts go where there is
        // room, as the lines' do.
        std::vector<std::size_t> others;
        for (const auto &[key, bar] : ends) {
            const double value = std::max(bar->From, bar->To);
            const QRectF rect = ValueRect(*bar, std::min(bar->From, bar->To), value);
            const QPointF at = horizontal ? QPointF(rect.right(), rect.center().y())
                                          : QPointF(rect.center().x(), rect.top());
            (key.second == 0 ? order : others).push_back(marks.size());
            add(at, Format(value, pattern), horizontal, key.second == 0 ? barFont : lineFont);
        }
        // Upright bars have their texts side by side: there the width decides, and texts that
        // would overlap give way as the lines' do.
        always = horizontal ? order.size() : 0;
        order.insert(order.end(), others.begin(), others.end());
    }
    std::vector<std::vector<std::size_t>> lineOrders;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        QLineSeries *line = m_lines[i];
        if (!m_lineMarks[i] || !line->isVisible()) {
            continue;
        }
        const bool second = line->attachedAxes().contains(State(Axis::Y2).Object);
        const QString pattern = State(second ? Axis::Y2 : Axis::Y).Pattern;
        const QList<QPointF> points = line->points();
        const std::size_t first = marks.size();
        for (const QPointF &point : points) {
            add(chart()->mapToPosition(point, line), Format(point.y(), pattern), false, lineFont);
        }
        std::vector<std::size_t> own = ValueMarkOrder(points);
        for (std::size_t &k : own) {
            k += first;
        }
        lineOrders.push_back(std::move(own));
    }
    // The extremes and ends of every line before the other points of any line.
    for (const auto &own : lineOrders) {
        order.insert(order.end(), own.begin(),
                     own.begin() +
                         static_cast<std::ptrdiff_t>(std::min(own.size(), ValueMarkFirstPoints)));
    }
    for (const auto &own : lineOrders) {
        if (own.size() > ValueMarkFirstPoints) {
            order.insert(order.end(),
                         own.begin() + static_cast<std::ptrdiff_t>(ValueMarkFirstPoints),
                         own.end());
        }
    }
    std::vector<ValueMark> shown;
    for (std::size_t k : ChooseValueMarks(marks, order, always)) {
        shown.push_back(marks[k]);
    }
    return shown;
}

std::vector<std::size_t> ValueMarkOrder(const QList<QPointF> &points)
{
    const auto n = static_cast<std::size_t>(points.size());
    std::vector<std::size_t> order;
    if (n == 0) {
        return order;
    }
    std::size_t highest = 0;
    std::size_t lowest = 0;
    for (std::size_t k = 1; k < n; ++k) {
        if (points[static_cast<qsizetype>(k)].y() > points[static_cast<qsizetype>(highest)].y()) {
            highest = k;
        }
        if (points[static_cast<qsizetype>(k)].y() < points[static_cast<qsizetype>(lowest)].y()) {
            lowest = k;
        }
    }
    std::vector<bool> taken(n, false);
    for (std::size_t k : {highest, lowest, n - 1, std::size_t{0}}) {
        if (!taken[k]) {
            taken[k] = true;
            order.push_back(k);
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (!taken[k]) {
            order.push_back(k);
        }
    }
    return order;
}

std::vector<std::size_t> ChooseValueMarks(const std::vector<KelvoChart::ValueMark> &marks,
                                          const std::vector<std::size_t> &order, std::size_t always)
{
    std::vector<std::size_t> chosen;
    std::vector<QRectF> kept;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t k = order[i];
        if (k >= marks.size()) {
            continue;
        }
        if (i < always) {
            kept.push_back(marks[k].Box);
            chosen.push_back(k);
            continue;
        }
        // A little room around each text keeps neighbours apart as words are.
        const QRectF room = marks[k].Box.adjusted(-ValueMarkGap, -ValueMarkGap / 2.0, ValueMarkGap,
                                                  ValueMarkGap / 2.0);
        if (std::none_of(kept.begin(), kept.end(),
                         [&](const QRectF &other) { return room.intersects(other); })) {
            kept.push_back(marks[k].Box);
            chosen.push_back(k);
        }
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

std::int32_t KelvoChart::LineCount() const
{
    return static_cast<std::int32_t>(m_lines.size());
}

QLineSeries *KelvoChart::Line(std::int32_t line) const
{
    return line >= 0 && line < LineCount() ? m_lines[static_cast<std::size_t>(line)] : nullptr;
}

void KelvoChart::SetBars(std::vector<Bar> bars, Qt::Orientation orientation, Axis valueAxis)
{
    m_bars = std::move(bars);
    m_barOrientation = orientation;
    m_barAxis = orientation == Qt::Horizontal ? Axis::X : valueAxis;
    m_zoomed = false;
    UpdateRanges();
}

void KelvoChart::SetBarBand(double share, std::int32_t lanes)
{
    m_barBand = std::clamp(share, 0.05, 1.0);
    m_barLanes = std::max<std::int32_t>(1, lanes);
    m_barLayer->update();
    m_markLayer->update();
}

void KelvoChart::SetBarMarks(bool visible)
{
    m_barMarks = visible;
    UpdateRanges();
}

void KelvoChart::SetLimitColour(const QColor &colour)
{
    m_limitColour = colour;
    m_barLayer->update();
}

std::int32_t KelvoChart::AddBarGroup(const QString &name, const QColor &colour, const QString &key)
{
    // An area without points: the legend shows its colour as a box.
    auto *upper = new QLineSeries(this);
    auto *area = new QAreaSeries(upper);
    area->setParent(this);
    area->setName(name);
    area->setBrush(colour);
    area->setPen(QPen(colour.darker(130)));
    chart()->addSeries(area);
    area->attachAxis(State(Axis::X).Object);
    area->attachAxis(State(Axis::Y).Object);
    m_groupSeries.push_back(area);
    m_groupKeys.push_back(key.isEmpty() ? name : key);
    m_groupVisible.push_back(!m_hiddenKeys.contains(m_groupKeys.back()));
    ConnectMarkers(area);
    if (!m_groupVisible.back()) {
        UpdateRanges();
    }
    return static_cast<std::int32_t>(m_groupSeries.size()) - 1;
}

bool KelvoChart::BarGroupVisible(std::int32_t group) const
{
    return group < 0 || static_cast<std::size_t>(group) >= m_groupVisible.size() ||
           m_groupVisible[static_cast<std::size_t>(group)];
}

QPointF KelvoChart::ToPixel(double value, double position, bool horizontalBars,
                            Axis valueAxis) const
{
    if (horizontalBars) {
        return chart()->mapToPosition(QPointF(value, position), m_anchorY);
    }
    return chart()->mapToPosition(QPointF(position, value), Anchor(valueAxis));
}

QRectF KelvoChart::ValueRect(const Bar &bar, double from, double to) const
{
    const bool horizontal = m_barOrientation == Qt::Horizontal;
    const double lane = m_barBand / m_barLanes;
    const double low =
        bar.Position - m_barBand / 2.0 + lane * std::clamp(bar.Lane, 0, m_barLanes - 1);
    const QPointF a = ToPixel(from, low, horizontal, m_barAxis);
    const QPointF b = ToPixel(to, low + lane, horizontal, m_barAxis);
    return QRectF(a, b).normalized();
}

std::int32_t KelvoChart::BarAt(const QPoint &point) const
{
    const QPointF at = chart()->mapFromScene(mapToScene(point));
    if (!chart()->plotArea().contains(at)) {
        return -1;
    }
    for (auto i = static_cast<std::int32_t>(m_bars.size()) - 1; i >= 0; --i) {
        const Bar &bar = m_bars[static_cast<std::size_t>(i)];
        if (!BarGroupVisible(bar.Group)) {
            continue;
        }
        if (ValueRect(bar, std::min(bar.From, bar.To), std::max(bar.From, bar.To))
                .adjusted(-0.5, -0.5, 0.5, 0.5)
                .contains(at)) {
            return i;
        }
    }
    return -1;
}

QRectF KelvoChart::BarRect(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_bars.size()) {
        return {};
    }
    const Bar &bar = m_bars[static_cast<std::size_t>(index)];
    const QRectF rect = ValueRect(bar, std::min(bar.From, bar.To), std::max(bar.From, bar.To))
                            .intersected(chart()->plotArea());
    if (rect.isEmpty()) {
        return {};
    }
    return mapFromScene(chart()->mapToScene(rect)).boundingRect();
}

void KelvoChart::SetLegendVisible(bool visible)
{
    chart()->legend()->setVisible(visible);
    HideAnchorMarkers();
}

void KelvoChart::ToggleLegendEntry(const QString &name)
{
    for (QLegendMarker *marker : chart()->legend()->markers()) {
        if (marker->series() != m_anchorY && marker->series() != m_anchorY2 &&
            marker->series()->name() == name) {
            LegendMarkerClicked(marker);
            return;
        }
    }
}

QString KelvoChart::KeyOf(const QAbstractSeries *series) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i] == series) {
            return m_lineKeys[i];
        }
    }
    for (std::size_t i = 0; i < m_groupSeries.size(); ++i) {
        if (m_groupSeries[i] == series) {
            return m_groupKeys[i];
        }
    }
    return {};
}

void KelvoChart::ConnectMarkers(QAbstractSeries *series)
{
    const bool shown = !m_hiddenKeys.contains(KeyOf(series));
    for (QLegendMarker *marker : chart()->legend()->markers(series)) {
        connect(marker, &QLegendMarker::clicked, this,
                [this, marker] { LegendMarkerClicked(marker); });
        if (!shown) {
            ShowMarker(marker, false);
        }
    }
}

void KelvoChart::ShowMarker(QLegendMarker *marker, bool shown)
{
    // A hidden series keeps its marker, dimmed, so that it can be shown again.
    marker->setVisible(true);
    QColor label = marker->labelBrush().color();
    label.setAlphaF(shown ? 1.0 : 0.4);
    marker->setLabelBrush(label);
    QBrush brush = marker->brush();
    QColor fill = brush.color();
    fill.setAlphaF(shown ? 1.0 : 0.3);
    brush.setColor(fill);
    marker->setBrush(brush);
}

QRect KelvoChart::LegendEntryRect(const QString &name) const
{
    QLegend *legend = chart()->legend();
    if (!legend->isVisible()) {
        return {};
    }
    // Entries added since the last pass of the event loop are placed (and shown) by the layouts.
    for (QGraphicsLayout *layout : {chart()->layout(), legend->layout()}) {
        if (layout != nullptr) {
            layout->activate();
        }
    }
    // Each entry of the legend is an item with the marker and a text item of its name (cut
    // short with an ellipsis where it does not fit).
    std::vector<QGraphicsItem *> items = {legend};
    while (!items.empty()) {
        QGraphicsItem *item = items.back();
        items.pop_back();
        for (QGraphicsItem *child : item->childItems()) {
            items.push_back(child);
        }
        const auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (text == nullptr || !text->isVisible() || text->parentItem() == nullptr) {
            continue;
        }
        QString shown = text->toPlainText();
        const bool cut = shown.endsWith(QChar(0x2026)) || shown.endsWith(QStringLiteral("..."));
        if (cut) {
            shown.chop(shown.endsWith(QChar(0x2026)) ? 1 : 3);
        }
        if (shown == name || (cut && !shown.isEmpty() && name.startsWith(shown))) {
            const QRectF scene = text->parentItem()->sceneBoundingRect();
            return mapFromScene(scene).boundingRect().intersected(viewport()->rect());
        }
    }
    return {};
}

bool KelvoChart::LegendEntryShown(const QString &key) const
{
    return !m_hiddenKeys.contains(key);
}

void KelvoChart::LegendMarkerClicked(QLegendMarker *marker)
{
    QAbstractSeries *series = marker->series();
    bool shown = true;
    const auto group = std::find(m_groupSeries.begin(), m_groupSeries.end(), series);
    if (group != m_groupSeries.end()) {
        const auto index = static_cast<std::size_t>(group - m_groupSeries.begin());
        m_groupVisible[index] = !m_groupVisible[index];
        shown = m_groupVisible[index];
        m_barLayer->update();
    } else {
        series->setVisible(!series->isVisible());
        shown = series->isVisible();
    }
    const QString key = KeyOf(series);
    if (shown) {
        m_hiddenKeys.remove(key);
    } else {
        m_hiddenKeys.insert(key);
    }
    ShowMarker(marker, shown);
    // The automatic axes follow what is shown.
    UpdateRanges();
    m_markLayer->update();
    emit LegendToggled();
}

void KelvoChart::SetZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    setRubberBand(enabled ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
}

void KelvoChart::RememberRangesBeforeZoom()
{
    if (m_zoomed) {
        return;
    }
    m_rangesBeforeZoom.clear();
    m_automaticBeforeZoom.clear();
    for (const AxisState &state : m_axes) {
        m_rangesBeforeZoom.emplace_back(state.Object->min(), state.Object->max());
        m_automaticBeforeZoom.push_back(state.Automatic);
    }
}

void KelvoChart::ZoomReset()
{
    if (!m_zoomed) {
        return;
    }
    m_zoomed = false;
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        m_axes[i].Automatic = m_automaticBeforeZoom[i];
        m_axes[i].Object->setRange(m_rangesBeforeZoom[i].first, m_rangesBeforeZoom[i].second);
    }
    UpdateRanges();
}

void KelvoChart::PanBy(QPointF pixels)
{
    // Each axis moves by what the pixels are worth on it, but never beyond its data.
    const QPointF origin = chart()->plotArea().center();
    const auto shift = [&](Axis axis, QLineSeries *anchor, bool alongX) {
        AxisState &state = State(axis);
        if (!state.Object->isVisible()) {
            return;
        }
        const QPointF a = chart()->mapToValue(origin, anchor);
        const QPointF b = chart()->mapToValue(origin + pixels, anchor);
        const double delta = alongX ? a.x() - b.x() : a.y() - b.y();
        double min = state.Object->min() + delta;
        double max = state.Object->max() + delta;
        double dataMin = 0.0;
        double dataMax = 0.0;
        if (!DataExtent(axis, dataMin, dataMax)) {
            return;
        }
        const double span = max - min;
        if (span >= dataMax - dataMin) {
            return;
        }
        if (min < dataMin) {
            min = dataMin;
            max = min + span;
        }
        if (max > dataMax) {
            max = dataMax;
            min = max - span;
        }
        state.Object->setRange(min, max);
    };
    shift(Axis::X, m_anchorY, true);
    shift(Axis::Y, m_anchorY, false);
    shift(Axis::Y2, m_anchorY2, false);
}

bool KelvoChart::TakePanned()
{
    const bool panned = m_panned;
    m_panned = false;
    return panned;
}

QString KelvoChart::Format(double value, const QString &pattern) const
{
    // The decimal separator is the program's; the thousands are grouped as the language shown
    // groups them (the widget's locale follows it), but never with the decimal separator.
    const QString group = locale().groupSeparator();
    char thousands = group.size() == 1 && group[0].unicode() < 0x80
                         ? static_cast<char>(group[0].unicode())
                         : '\0';
    if (thousands == DecimalSeparator())
        thousands = '\0';
    return QString::fromStdString(FormatFloatPattern(value, pattern.toStdString(), thousands));
}

void KelvoChart::changeEvent(QEvent *event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        RebuildAllLabels();
        m_markLayer->update();
    }
}

void KelvoChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    RebuildAllLabels();
}

void KelvoChart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_zoomEnabled) {
        RememberRangesBeforeZoom();
        m_panning = true;
        m_lastPanPoint = event->pos();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPoint = event->pos();
        if (m_zoomEnabled) {
            // In the plot area the press starts the rubber band; elsewhere (the legend) it
            // reaches the chart's items as below.
            RememberRangesBeforeZoom();
            QChartView::mousePressEvent(event);
        } else {
            // The chart's items get the press: a legend marker is clicked by the press and
            // release on it.
            QGraphicsView::mousePressEvent(event);
        }
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void KelvoChart::mouseMoveEvent(QMouseEvent *event)
{
    if (m_panning) {
        const QPoint delta = event->pos() - m_lastPanPoint;
        m_lastPanPoint = event->pos();
        if (!delta.isNull()) {
            for (std::size_t i = 0; i < m_axes.size(); ++i) {
                m_axes[i].Automatic = false;
            }
            m_zoomed = true;
            m_panned = true;
            PanBy(QPointF(delta));
        }
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void KelvoChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_panning) {
        m_panning = false;
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        const bool dragged = (event->pos() - m_pressPoint).manhattanLength() > ClickSlack;
        QRubberBand *band = m_zoomEnabled ? findChild<QRubberBand *>() : nullptr;
        const bool banding = band != nullptr && band->isVisible();
        if (banding && dragged) {
            for (AxisState &state : m_axes) {
                state.Automatic = false;
            }
            m_zoomed = true;
            QChartView::mouseReleaseEvent(event);
            return;
        }
        if (banding) {
            band->hide(); // a click zooms nowhere
        } else {
            // The release of a press the chart's items got (on a legend marker: its click).
            QGraphicsView::mouseReleaseEvent(event);
        }
        if (!dragged) {
            const std::int32_t index = BarAt(event->pos());
            if (index >= 0) {
                emit BarClicked(m_bars[static_cast<std::size_t>(index)].Tag);
            }
        }
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void KelvoChart::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_zoomEnabled && event->button() == Qt::LeftButton) {
        ZoomReset();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void KelvoChart::RenderOn(QPainter &painter, const QRectF &target) const
{
    // A change of data or range lays the axes out again at the next pass of the event loop;
    // output made before then must not show the old axes.
    if (QGraphicsLayout *layout = chart()->layout()) {
        layout->activate();
    }
    painter.fillRect(target, Qt::white);
    scene()->render(&painter, target, chart()->sceneBoundingRect(), Qt::KeepAspectRatio);
}

QImage KelvoChart::ToImage(QSize size) const
{
    const QSize own = chart()->size().toSize();
    if (!size.isValid() || size.isEmpty()) {
        size = own;
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderOn(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

QByteArray KelvoChart::ToSvg() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = chart()->size().toSize();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(Title());
    QPainter painter(&generator);
    RenderOn(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return bytes;
}

void KelvoChart::CopyToClipboard() const
{
    auto *mime = new QMimeData;
    const QImage image = ToImage();
    mime->setImageData(image);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    mime->setData(QStringLiteral("image/png"), png);
    mime->setData(QStringLiteral("image/svg+xml"), ToSvg());
    QGuiApplication::clipboard()->setMimeData(mime);
}

bool KelvoChart::Print(QPrinter &printer, const QStringList &heading) const
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The heading at 9 points, a line apart, and half a line of air under it.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.0);
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), &printer);
    double top = 0.0;
    painter.setPen(Qt::black);
    for (const QString &line : heading) {
        painter.drawText(QPointF(0.0, top + metrics.ascent()),
                         metrics.elidedText(line, Qt::ElideRight, page.width()));
        top += metrics.lineSpacing();
    }
    if (!heading.isEmpty()) {
        top += metrics.lineSpacing() / 2.0;
    }
    RenderOn(painter,
             QRectF(QPointF(0, top), QSizeF(page.width(), std::max(1.0, page.height() - top))));
    return painter.end();
}

} // namespace kelvo
