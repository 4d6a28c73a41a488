#include "render/paintercanvas.h"

#include "base/printutil.h"
#include "base/utils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QPolygonF>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

namespace kelvo {

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The palette colour that a system colour index stands for.
QColor paletteColour(std::uint8_t index)
{
    const bool haveApp = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    const QPalette palette = haveApp ? QGuiApplication::palette() : QPalette(QColor(240, 240, 240));
    switch (index) {
    case 1:  // desktop
    case 4:  // menu
    case 12: // application work space
        return palette.color(QPalette::Window);
    case 5: // window
        return palette.color(QPalette::Base);
    case 7: // menu text
    case 9: // caption text
        return palette.color(QPalette::WindowText);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 23:
        return palette.color(QPalette::ToolTipText);
    case 24:
        return palette.color(QPalette::ToolTipBase);
    default:
        return QColor(128, 128, 128);
    }
}

Qt::PenStyle qtPenStyle(std::int32_t style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// A box given by two corners in any order, as the pixels it covers: x1 .. x2 - 1.
QRectF boxRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const double l = std::min(x1, x2);
    const double t = std::min(y1, y2);
    return QRectF(l, t, std::abs(static_cast<double>(x2) - x1),
                  std::abs(static_cast<double>(y2) - y1));
}

// The outline of such a box runs through the centres of its outer pixels.
QRectF outlineRect(const QRectF &box)
{
    return box.adjusted(0.5, 0.5, -0.5, -0.5);
}

// Angle in degrees, counter-clockwise on the page, of the direction from (cx, cy) to (x, y).
double pageAngle(double cx, double cy, double x, double y)
{
    return std::atan2(-(y - cy), x - cx) * 180.0 / std::numbers::pi;
}

} // namespace

QColor KleurNaarQColor(TColor kleur)
{
    if (kleur < 0) {
        return paletteColour(static_cast<std::uint8_t>(kleur & 0xFF));
    }
    return QColor(kleur & 0xFF, (kleur >> 8) & 0xFF, (kleur >> 16) & 0xFF);
}

void SetDpiScaleForDevice(const QPaintDevice &device)
{
    SetDpiScale(device.logicalDpiY());
}

// ---------------------------------------------------------------------------------------------
// PainterCache

namespace {

// Texts kept over every font before the cache starts afresh: a few megabytes of glyph layouts.
constexpr std::size_t kMaxTexts = 16384;
// Fonts kept: labels take one size per zoom step.
constexpr std::size_t kMaxFonts = 64;
// Disc pictures kept: a few sizes in a few dozen colours per sheet.
constexpr std::size_t kMaxDiscs = 1024;
// Pixels of text pictures kept before they all go (bytes): the labels and notes of a few full
// sheets.
constexpr std::size_t kMaxTextPictureBytes = std::size_t{48} << 20;
// Texts wider or higher than this (pixels) are drawn glyph by glyph: they are few.
constexpr int kMaxTextPictureSide = 2048;
// Text pictures made by one canvas (one paint): making one costs a few drawings of the text.
constexpr std::int32_t kMaxTextPicturesPerCanvas = 256;
// Outlines kept: a few sizes in a few colours at a few binary orders per sheet.
constexpr std::size_t kMaxOutlines = 1024;
// Outlines worked out by one canvas (one paint): each costs 256 drawings of it, a few
// milliseconds.
constexpr std::int32_t kMaxOutlinesPerCanvas = 4;
// Larger outlines are few, and their cost lies in their pixels.
constexpr int kMaxKeptShape = 32;
// Discs covering more pixels than this are kept as pictures that the painter blends in: past
// about this many pixels the painter's picture drawing costs less than blending pixel by pixel.
constexpr std::size_t kMaxBlendedPixels = 128;
// Pixels an outline blends more than once, each with a table of 1 kB.
constexpr std::size_t kMaxOutlineTables = 64;

// x times a / 255 in each byte, rounded as the painter's source-over rounds.
constexpr QRgb ByteMul(QRgb x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xFF00FFu) * a;
    t = (t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8;
    t &= 0xFF00FFu;
    x = ((x >> 8) & 0xFF00FFu) * a;
    x = x + ((x >> 8) & 0xFF00FFu) + 0x800080u;
    x &= 0xFF00FF00u;
    return x | t;
}

// A premultiplied colour blended over d.
constexpr QRgb SourceOver(QRgb d, QRgb source)
{
    return source + ByteMul(d, 255u - qAlpha(source));
}

// The binary order of magnitude of a whole number v (its highest bit), which v + size shares;
// false when it does not, or when v is not positive. Within one order the painter's arithmetic
// on places rounds alike.
bool BinaryOrder(int v, int size, int &order)
{
    if (v < 1 || v > (1 << 29)) {
        return false;
    }
    order = static_cast<int>(std::bit_width(static_cast<unsigned>(v)));
    return order == static_cast<int>(std::bit_width(static_cast<unsigned>(v + size)));
}

// The smallest rectangle holding every pixel of a premultiplied picture that is not wholly
// transparent; empty when none is.
QRect coveredPixels(const QImage &picture)
{
    int left = picture.width();
    int right = -1;
    int top = picture.height();
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

PainterCache::PainterCache() = default;

PainterCache::~PainterCache() = default;

void PainterCache::Clear()
{
    fonts_.clear();
    texts_ = 0;
    discs_.clear();
    outlines_.clear();
    discScratch_ = QImage();
    textPictureBytes_ = 0;
}

std::size_t PainterCache::TextPictureCount() const
{
    std::size_t count = 0;
    for (const std::unique_ptr<FontEntry> &entry : fonts_) {
        for (const auto &[name, text] : entry->Layouts) {
            count += static_cast<std::size_t>(
                std::count_if(text.Pictures.begin(), text.Pictures.end(),
                              [](const TextPicture &p) { return !p.Picture.isNull(); }));
        }
    }
    return count;
}

std::size_t PainterCache::OutlineCount() const
{
    return static_cast<std::size_t>(std::count_if(
        outlines_.begin(), outlines_.end(), [](const auto &o) { return o.second.WorkedOut; }));
}

PainterCache::FontEntry::FontEntry(std::string name, std::int32_t pixels, std::int32_t style,
                                   const QFont &font, const QPaintDevice *device)
    : Name(std::move(name)), Pixels(pixels), Style(style), Font(font), Metrics(font, device)
{
}

std::size_t PainterCache::DiscHash::operator()(const DiscKey &k) const
{
    const std::uint64_t orders = (static_cast<std::uint64_t>(k.OrderX & 0xFF) << 24) |
                                 (static_cast<std::uint64_t>(k.OrderY & 0xFF) << 16) |
                                 (static_cast<std::uint64_t>(k.DeviceOrderX & 0xFF) << 8) |
                                 static_cast<std::uint64_t>(k.DeviceOrderY & 0xFF);
    std::size_t h = std::hash<std::uint64_t>{}(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.W)) << 32) |
        static_cast<std::uint32_t>(k.H));
    h ^= std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(k.Colour) << 32) ^ orders ^
                                    (static_cast<std::uint64_t>(k.PenWidth & 0xFF) << 24)) +
         0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

void PainterCache::adopt(const DeviceKind &device)
{
    if (!(device == device_)) {
        fonts_.clear();
        texts_ = 0;
        textPictureBytes_ = 0;
        device_ = device;
    }
}

void PainterCache::countText()
{
    if (texts_ >= kMaxTexts) {
        for (const std::unique_ptr<FontEntry> &entry : fonts_) {
            entry->Widths.clear();
            entry->Layouts.clear();
        }
        texts_ = 0;
        textPictureBytes_ = 0;
    }
    ++texts_;
}

// ---------------------------------------------------------------------------------------------
// PainterCanvas

PainterCanvas::PainterCanvas(QPainter &painter, CanvasKind kind)
    : TekenCanvas(kind), painter_(painter), dpi_(96)
{
    if (kind == CanvasKind::Screen) {
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    } else if (painter_.device() != nullptr && painter_.device()->logicalDpiY() > 0) {
        dpi_ = painter_.device()->logicalDpiY();
    }
    if (const QPaintDevice *device = painter_.device(); device != nullptr) {
        deviceKind_ = {device->logicalDpiX(), device->logicalDpiY(), device->devicePixelRatioF()};
    }
    QPaintEngine *engine = painter_.paintEngine();
    if (engine != nullptr && engine->type() == QPaintEngine::Raster) {
        const QPaintDevice *device = engine->paintDevice();
        if (device != nullptr && device->devType() == QInternal::Image) {
            const auto *image = static_cast<const QImage *>(device);
            if (image->format() == QImage::Format_RGB32 ||
                image->format() == QImage::Format_ARGB32_Premultiplied) {
                deviceBounds_ = QRect(0, 0, image->width(), image->height());
                const QRegion system = engine->systemClip();
                if (!system.isEmpty()) {
                    deviceBounds_ &= system.boundingRect();
                }
                rasterTarget_ = !deviceBounds_.isEmpty();
                if (rasterTarget_) {
                    deviceImage_ = const_cast<QImage *>(image);
                }
            }
        }
    }
    SetPainterCache(nullptr);
}

PainterCanvas::~PainterCanvas()
{
    // The scratch picture has the device's size; the disc pictures made on it stay.
    cache_->discScratch_ = QImage();
}

void PainterCanvas::SetPainterCache(PainterCache *cache)
{
    if (cache == nullptr) {
        if (ownCache_ == nullptr) {
            ownCache_ = std::make_unique<PainterCache>();
        }
        cache = ownCache_.get();
    }
    cache_ = cache;
    cache_->adopt(deviceKind_);
    canvas_ = ++cache_->canvases_;
    font_ = nullptr;
}

bool PainterCanvas::PlainRaster() const
{
    QPoint shift;
    return plainRaster(shift);
}

bool PainterCanvas::plainRaster(QPoint &shift) const
{
    if (!rasterTarget_ || painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_.opacity() != 1.0) {
        return false;
    }
    const QTransform &t = painter_.deviceTransform();
    if (t.type() > QTransform::TxTranslate) {
        return false;
    }
    constexpr double kMaxShift = 1 << 20;
    const double dx = t.dx();
    const double dy = t.dy();
    if (std::abs(dx) > kMaxShift || std::abs(dy) > kMaxShift || dx != std::round(dx) ||
        dy != std::round(dy)) {
        return false;
    }
    shift = QPoint(static_cast<int>(dx), static_cast<int>(dy));
    return true;
}

bool PainterCanvas::outlineWithinFill(const QRectF &box) const
{
    if (Brush().Style != bsSolid || Pen().Style != psSolid || Pen().Width > 1 ||
        Pen().Color != Brush().Color || box.width() < 2 || box.height() < 2 ||
        KleurNaarQColor(Pen().Color).alpha() != 255) {
        return false;
    }
    // Where the box crosses an edge of the device, the painter leaves out the outline beyond it
    // as it leaves out the fill; what lands on the device lands on the fill.
    QPoint shift;
    return plainRaster(shift);
}

std::int32_t PainterCanvas::FontDpi() const
{
    return Kind() == CanvasKind::Screen ? 96 : dpi_;
}

void PainterCanvas::SetFontDpi(std::int32_t dpi)
{
    if (dpi > 0 && dpi != dpi_) {
        dpi_ = dpi;
        font_ = nullptr;
    }
}

void PainterCanvas::AssignFontName(const std::string &name)
{
    TekenCanvas::AssignFontName(name);
    font_ = nullptr;
}

void PainterCanvas::AssignFontSize(std::int32_t size)
{
    TekenCanvas::AssignFontSize(size);
    font_ = nullptr;
}

void PainterCanvas::AssignFontStyle(std::int32_t style)
{
    if (style != Font().Style) {
        font_ = nullptr;
    }
    TekenCanvas::AssignFontStyle(style);
}

PainterCanvas::FontEntry &PainterCanvas::currentFont()
{
    if (font_ != nullptr) {
        return *font_;
    }
    const std::int32_t pixels = FontPixels();
    const std::int32_t style = Font().Style;
    for (const std::unique_ptr<FontEntry> &entry : cache_->fonts_) {
        if (entry->Pixels == pixels && entry->Style == style && entry->Name == Font().Name) {
            font_ = entry.get();
            return *font_;
        }
    }
    if (cache_->fonts_.size() >= kMaxFonts) {
        cache_->fonts_.clear();
        cache_->texts_ = 0;
        cache_->textPictureBytes_ = 0;
    }
    QFont font(QString::fromStdString(Font().Name));
    font.setPixelSize(pixels);
    font.setBold((style & fsBold) != 0);
    font.setItalic((style & fsItalic) != 0);
    font.setUnderline((style & fsUnderline) != 0);
    cache_->fonts_.push_back(
        std::make_unique<FontEntry>(Font().Name, pixels, style, font, painter_.device()));
    font_ = cache_->fonts_.back().get();
    return *font_;
}

std::int32_t PainterCanvas::widthOf(FontEntry &entry, std::string_view text)
{
    if (const auto it = entry.Widths.find(text); it != entry.Widths.end()) {
        return it->second;
    }
    // On a picture the text is laid out for drawing anyway; its advance is the metrics' width,
    // and the text is shaped once rather than twice.
    const std::int32_t width =
        rasterTarget_ ? static_cast<std::int32_t>(qRound(layoutOf(entry, text).Advance))
                      : entry.Metrics.horizontalAdvance(toQString(text));
    cache_->countText();
    entry.Widths.emplace(std::string(text), width);
    return width;
}

PainterCanvas::LaidOutText &PainterCanvas::layoutOf(FontEntry &entry, std::string_view text)
{
    if (const auto it = entry.Layouts.find(text); it != entry.Layouts.end()) {
        return it->second;
    }
    QTextLayout layout(toQString(text), entry.Font, painter_.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setPosition(QPointF(0.0, 0.0));
    }
    layout.endLayout();
    // The line's measures are known only once the layout has ended.
    LaidOutText laidOut;
    if (line.isValid()) {
        laidOut.Baseline = line.ascent();
        laidOut.Advance = line.horizontalAdvance();
        laidOut.Runs = layout.glyphRuns();
        for (const QGlyphRun &run : laidOut.Runs) {
            laidOut.Bounds |= run.boundingRect();
            for (const QPointF &p : run.positions()) {
                const double x = p.x() * 64.0;
                const double y = p.y() * 64.0;
                laidOut.Sixtyfourths = laidOut.Sixtyfourths && x == std::round(x) &&
                                       y == std::round(y) && std::abs(p.x()) < 65536.0 &&
                                       std::abs(p.y()) < 65536.0;
            }
        }
    }
    cache_->countText();
    return entry.Layouts.emplace(std::string(text), std::move(laidOut)).first->second;
}

void PainterCanvas::drawLine(FontEntry &entry, std::string_view text, QPointF topLeft)
{
    const QPointF baseline(topLeft.x(), topLeft.y() + entry.Metrics.ascent());
    // Underlines are placed by the painter's text drawing alone; vector devices (PDF, SVG)
    // keep texts as texts.
    if ((entry.Style & fsUnderline) != 0 || !rasterTarget_) {
        selectFont(entry);
        painter_.drawText(baseline, toQString(text));
        return;
    }
    LaidOutText &laidOut = layoutOf(entry, text);
    const QPointF origin(baseline.x(), baseline.y() - laidOut.Baseline);
    if (QPoint shift; plainRaster(shift) && drawCachedText(laidOut, origin, shift)) {
        return;
    }
    for (const QGlyphRun &run : laidOut.Runs) {
        painter_.drawGlyphRun(origin, run);
    }
}

QImage *PainterCanvas::scratchFor(const QRect &device)
{
    QImage &scratch = cache_->discScratch_;
    if (scratch.width() < device.right() + 2 || scratch.height() < device.bottom() + 2) {
        // Never wider or higher than the device: its rows are touched only where pictures are
        // made.
        scratch = QImage(std::max(scratch.width(), deviceBounds_.right() + 2),
                         std::max(scratch.height(), deviceBounds_.bottom() + 2),
                         QImage::Format_ARGB32_Premultiplied);
    }
    return scratch.isNull() ? nullptr : &scratch;
}

void PainterCanvas::clearScratch(const QRect &area)
{
    QImage &scratch = cache_->discScratch_;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(scratch.scanLine(row));
        std::fill(line + area.left(), line + area.right() + 1, QRgb{0});
    }
}

bool PainterCanvas::drawCachedText(LaidOutText &laidOut, QPointF origin, QPoint shift)
{
    const QPen &pen = painter_.pen();
    if (!cache_->textPictures_ || laidOut.Runs.isEmpty() || painter_.hasClipping() ||
        pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255) {
        return false;
    }
    // The glyphs blend into the transparent picture as they would into the device: a colour
    // times each coverage, added to what lies beneath times the rest. Blending that picture in
    // gives the same pixels, so long as no two glyphs cover the same pixel.
    const double wholeX = std::floor(origin.x());
    const double wholeY = std::floor(origin.y());
    const QPointF fraction(origin.x() - wholeX, origin.y() - wholeY);
    // Every glyph's pixels, with room for the antialiased edges.
    const QRect box = laidOut.Bounds.translated(origin).toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRect device = box.translated(shift);
    const QRect inside = deviceBounds_.adjusted(1, 1, -1, -1);
    if (!device.intersects(deviceBounds_)) {
        return true; // not a pixel of it lands on the device
    }
    if (box.width() > kMaxTextPictureSide || box.height() > kMaxTextPictureSide ||
        box.width() > inside.width() || box.height() > inside.height()) {
        return false;
    }
    // The places of the glyphs are whole sixty-fourths of a pixel, as the text layout gives
    // them, and the place of the text too: the painter's arithmetic on them is then exact, and a
    // text at another whole-pixel place is drawn alike, shifted.
    const auto sixtyFourths = [](double v) {
        const double scaled = v * 64.0;
        return std::abs(v) < 65536.0 && scaled == std::round(scaled);
    };
    if (!laidOut.Sixtyfourths || !sixtyFourths(origin.x()) || !sixtyFourths(origin.y()) ||
        std::abs(device.left()) >= 65536 || std::abs(device.top()) >= 65536) {
        return false;
    }
    const QRgb colour = pen.color().rgba();
    const QPoint whole(static_cast<int>(wholeX), static_cast<int>(wholeY));
    for (const PainterCache::TextPicture &kept : laidOut.Pictures) {
        if (kept.Colour == colour && kept.FractionX == fraction.x() &&
            kept.FractionY == fraction.y()) {
            if (kept.Picture.isNull()) {
                return false;
            }
            painter_.drawImage(whole + kept.Offset, kept.Picture);
            return true;
        }
    }
    // A text drawn once (while zooming, most are) is not worth a picture; and a paint makes
    // only so many, so that the pictures of a full sheet are spread over a few paints.
    if (++laidOut.Draws < 2 || picturesMade_ >= kMaxTextPicturesPerCanvas) {
        return false;
    }
    ++picturesMade_;
    // A text that reaches beyond the device is made whole at a place inside it, whole pixels
    // away, and blended in at its own place, where the painter leaves out what lies beyond.
    const QPoint towards(
        std::clamp(device.left(), inside.left(), inside.right() - box.width() + 1) - device.left(),
        std::clamp(device.top(), inside.top(), inside.bottom() - box.height() + 1) - device.top());
    const QRect made = device.translated(towards);
    const QPoint placed = shift + towards;
    PainterCache::TextPicture kept;
    kept.Colour = colour;
    kept.FractionX = fraction.x();
    kept.FractionY = fraction.y();
    kept.Offset = box.topLeft() - whole;
    if (cache_->textPictureBytes_ >= kMaxTextPictureBytes) {
        for (const std::unique_ptr<FontEntry> &entry : cache_->fonts_) {
            for (auto &[name, text] : entry->Layouts) {
                text.Pictures.clear();
            }
        }
        cache_->textPictureBytes_ = 0;
    }
    QImage *scratchImage = scratchFor(made);
    if (scratchImage == nullptr) {
        return false;
    }
    QImage &scratch = *scratchImage;
    // Glyph by glyph first, each looked for within its own box: every pixel gets at most one
    // glyph, and the glyphs together give the whole text's pixels (a glyph reaching beyond its
    // box makes them differ).
    const int w = made.width();
    std::vector<QRgb> single(static_cast<std::size_t>(w) * static_cast<std::size_t>(made.height()),
                             0);
    bool apart = true;
    clearScratch(made);
    {
        QPainter painter(&scratch);
        painter.setRenderHints(painter_.renderHints());
        painter.translate(placed);
        painter.setPen(pen);
        for (const QGlyphRun &run : laidOut.Runs) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < indexes.size() && apart; ++g) {
                QGlyphRun glyph = run;
                glyph.setGlyphIndexes({indexes[g]});
                glyph.setPositions({positions[g]});
                painter.drawGlyphRun(origin, glyph);
                const QRect area = glyph.boundingRect()
                                       .translated(origin)
                                       .toAlignedRect()
                                       .adjusted(-2, -2, 2, 2)
                                       .translated(placed) &
                                   made;
                for (int row = area.top(); row <= area.bottom(); ++row) {
                    auto *line = reinterpret_cast<QRgb *>(scratch.scanLine(row));
                    QRgb *sum = single.data() + static_cast<std::size_t>(row - made.top()) * w;
                    for (int x = area.left(); x <= area.right(); ++x) {
                        if (line[x] != 0) {
                            apart = apart && sum[x - made.left()] == 0;
                            sum[x - made.left()] = line[x];
                            line[x] = 0;
                        }
                    }
                }
            }
        }
        if (apart) {
            for (const QGlyphRun &run : laidOut.Runs) {
                painter.drawGlyphRun(origin, run);
            }
        }
    }
    if (apart) {
        const QImage picture = scratch.copy(made);
        for (int row = 0; row < picture.height() && apart; ++row) {
            const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
            apart = std::equal(line, line + w, single.data() + static_cast<std::size_t>(row) * w);
        }
        if (apart) {
            // Only the rows and columns the glyphs cover are kept: a transparent pixel blended
            // in leaves the device's pixel as it was, so the rest of the box only costs time.
            const QRect covered = coveredPixels(picture);
            kept.Picture =
                covered.isEmpty() || covered == picture.rect() ? picture : picture.copy(covered);
            if (!covered.isEmpty()) {
                kept.Offset += covered.topLeft();
            }
            cache_->textPictureBytes_ += static_cast<std::size_t>(kept.Picture.sizeInBytes());
        }
    }
    clearScratch(made);
    laidOut.Pictures.push_back(kept);
    if (kept.Picture.isNull()) {
        return false;
    }
    painter_.drawImage(whole + kept.Offset, kept.Picture);
    return true;
}

void PainterCanvas::selectFont(const FontEntry &entry)
{
    // Setting a font hands the painter a fresh copy whose glyph engine is looked up again on the
    // next text; an equal font is left in place.
    if (!(painter_.font() == entry.Font)) {
        painter_.setFont(entry.Font);
    }
}

const QPen &PainterCanvas::outlinePen()
{
    if (!penValid_ || !(penState_ == Pen())) {
        penState_ = Pen();
        QPen pen(KleurNaarQColor(penState_.Color));
        pen.setWidth(penState_.Width < 0 ? 0 : penState_.Width);
        pen.setStyle(qtPenStyle(penState_.Style));
        if (penState_.Width > 1) {
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        } else {
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
        }
        pen_ = pen;
        penValid_ = true;
    }
    return pen_;
}

const QPen &PainterCanvas::textPen()
{
    if (!textPenValid_ || textColor_ != Font().Color) {
        textColor_ = Font().Color;
        textPen_ = QPen(KleurNaarQColor(textColor_));
        textPenValid_ = true;
    }
    return textPen_;
}

const QBrush &PainterCanvas::fillBrush()
{
    // The same brush object each time: the painter recognises it and keeps its fill set up.
    if (!brushValid_ || brushColor_ != Brush().Color) {
        brushColor_ = Brush().Color;
        brush_ = QBrush(KleurNaarQColor(brushColor_));
        brushValid_ = true;
    }
    return brush_;
}

void PainterCanvas::applyPen()
{
    painter_.setPen(outlinePen());
}

void PainterCanvas::applyNoPen()
{
    painter_.setPen(Qt::NoPen);
}

void PainterCanvas::DeviceLineTo(std::int32_t x, std::int32_t y)
{
    const TPoint from = PenPos();
    if (Pen().Style != psClear) {
        applyPen();
        painter_.drawLine(QPointF(from.X + 0.5, from.Y + 0.5), QPointF(x + 0.5, y + 0.5));
    }
    TekenCanvas::DeviceMoveTo(x, y);
}

void PainterCanvas::DeviceRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2)
{
    const QRectF box = boxRect(x1, y1, x2, y2);
    if (Brush().Style == bsSolid && !box.isEmpty()) {
        painter_.fillRect(box, KleurNaarQColor(Brush().Color));
    }
    if (Pen().Style != psClear && box.width() >= 1 && box.height() >= 1 &&
        !outlineWithinFill(box)) {
        applyPen();
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(outlineRect(box));
    }
}

void PainterCanvas::DevicePolygon(std::span<const TPoint> points)
{
    QPoint shift;
    if (!points.empty() && plainRaster(shift)) {
        std::int32_t left = points[0].X;
        std::int32_t right = points[0].X;
        std::int32_t top = points[0].Y;
        std::int32_t bottom = points[0].Y;
        for (const TPoint &p : points) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        // Mitred corners reach out up to twice the pen's width.
        const int reach = Pen().Style == psClear ? 1 : 2 * std::max(Pen().Width, 1) + 1;
        if (missesDevice(boxRect(left, top, right + 1, bottom + 1), reach, shift)) {
            return;
        }
    }
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint &p : points) {
        polygon.append(QPointF(p.X + 0.5, p.Y + 0.5));
    }
    if (Pen().Style != psClear) {
        applyPen();
    } else {
        applyNoPen();
    }
    if (Brush().Style == bsSolid) {
        painter_.setBrush(fillBrush());
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
    painter_.drawPolygon(polygon);
}

bool PainterCanvas::missesDevice(const QRectF &box, int margin, QPoint shift) const
{
    const QRectF device = box.translated(shift).adjusted(-margin, -margin, margin, margin);
    return !device.intersects(QRectF(deviceBounds_));
}

bool PainterCanvas::drawCachedDisc(const QRectF &box, QPoint shift)
{
    // Larger discs are few and their cost lies in the pixels, not in setting up the drawing.
    constexpr int kMaxDisc = 48;
    // Blended past the painter, so only where it clips nothing.
    if (!cache_->keptShapes_ || box.width() > kMaxDisc || box.height() > kMaxDisc ||
        !painter_.testRenderHint(QPainter::Antialiasing) || painter_.hasClipping()) {
        return false;
    }
    // Wholly inside the painted area, so no edge of the device cuts into it.
    const QRect device = box.toRect().translated(shift);
    if (!deviceBounds_.adjusted(1, 1, -1, -1).contains(device)) {
        return false;
    }
    PainterCache::DiscKey key;
    if (!shapeKey(box, device, key)) {
        return false;
    }
    // The colour alone: the painter's brush is set up only where the painter draws.
    const QColor colour = KleurNaarQColor(Brush().Color);
    if (colour.alpha() != 255) {
        return false;
    }
    key.Colour = colour.rgba();
    const PainterCache::KeptShape *disc = discPicture(key, box, device, shift);
    if (disc == nullptr) {
        return false;
    }
    if (disc->Picture.isNull()) {
        blendKept(*disc, device.topLeft());
    } else {
        painter_.drawImage(QPointF(box.left(), box.top()), disc->Picture);
    }
    return true;
}

void PainterCanvas::blendKept(const PainterCache::KeptShape &kept, QPoint topLeft)
{
    // Straight into the device's pixels: the painter keeps nothing of them in between.
    uchar *bits = const_cast<uchar *>(deviceImage_->constBits());
    const qsizetype stride = deviceImage_->bytesPerLine();
    bits += static_cast<qsizetype>(topLeft.y()) * stride +
            static_cast<qsizetype>(topLeft.x()) * qsizetype{4};
    for (const PainterCache::ShapeBlend &b : kept.Blends) {
        QRgb &d = reinterpret_cast<QRgb *>(bits + static_cast<qsizetype>(b.Y) * stride)[b.X];
        if (b.Table < 0) {
            d = SourceOver(d, b.Source);
        } else {
            const std::array<std::uint8_t, 1024> &t =
                kept.Tables[static_cast<std::size_t>(b.Table)];
            d = QRgb{t[d & 0xFFu]} | (QRgb{t[256 + ((d >> 8) & 0xFFu)]} << 8) |
                (QRgb{t[512 + ((d >> 16) & 0xFFu)]} << 16) | (QRgb{t[768 + (d >> 24)]} << 24);
        }
    }
}

bool PainterCanvas::shapeKey(const QRectF &box, const QRect &device, PainterCache::DiscKey &key)
{
    // The painter works out the shape where it is drawn, then shifts it onto the device; both
    // places decide how its arithmetic rounds.
    key.W = static_cast<int>(box.width());
    key.H = static_cast<int>(box.height());
    return BinaryOrder(static_cast<int>(box.left()), key.W, key.OrderX) &&
           BinaryOrder(static_cast<int>(box.top()), key.H, key.OrderY) &&
           BinaryOrder(device.left(), key.W, key.DeviceOrderX) &&
           BinaryOrder(device.top(), key.H, key.DeviceOrderY);
}

bool PainterCanvas::drawKeptOutline(const QRectF &box, QPoint shift)
{
    if (!cache_->keptShapes_ || deviceImage_ == nullptr || painter_.hasClipping() ||
        !painter_.testRenderHint(QPainter::Antialiasing) || Pen().Style != psSolid ||
        Pen().Width > 1 || box.width() > kMaxKeptShape || box.height() > kMaxKeptShape) {
        return false;
    }
    // The pixels the outline may touch, and two more around them that it must leave, wholly
    // inside the painted area.
    const QRect device = box.toRect().translated(shift);
    const QRect area = device.adjusted(-2, -2, 2, 2);
    if (!deviceBounds_.adjusted(3, 3, -3, -3).contains(area)) {
        return false;
    }
    PainterCache::DiscKey key;
    if (!shapeKey(box, device, key)) {
        return false;
    }
    const QPen &pen = outlinePen();
    key.Colour = pen.color().rgba();
    key.PenWidth = Pen().Width < 1 ? 0 : 1;
    const PainterCache::KeptShape *kept = keptOutline(key, box, area, shift);
    if (kept == nullptr) {
        return false;
    }
    blendKept(*kept, area.topLeft());
    return true;
}

const PainterCache::KeptShape *PainterCanvas::keptOutline(const PainterCache::DiscKey &key,
                                                          const QRectF &box, const QRect &area,
                                                          QPoint shift)
{
    auto &outlines = cache_->outlines_;
    auto it = outlines.find(key);
    if (it == outlines.end()) {
        // An outline seen in one paint only (while zooming, most are) is not worth working out:
        // the first paint at a new zoom costs what it did.
        if (outlines.size() >= kMaxOutlines) {
            outlines.clear();
        }
        outlines[key].FirstCanvas = canvas_;
        return nullptr;
    }
    PainterCache::KeptShape &kept = it->second;
    if (kept.WorkedOut || kept.FirstCanvas == canvas_) {
        return kept.Usable ? &kept : nullptr;
    }
    if (outlinesMade_ >= kMaxOutlinesPerCanvas) {
        return nullptr; // worked out on a later paint
    }
    const QRect guarded = area.adjusted(-2, -2, 2, 2);
    QImage *scratchImage = scratchFor(guarded);
    if (scratchImage == nullptr) {
        return nullptr;
    }
    ++outlinesMade_;
    kept.WorkedOut = true;
    // What each pixel of the area became on each grey: [pixel][channel][grey].
    const int w = area.width();
    const int h = area.height();
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                   1024);
    bool within = true;
    {
        QPainter painter(scratchImage);
        // The greys are written straight into the pixels the painter draws on.
        uchar *bits = const_cast<uchar *>(scratchImage->constBits());
        const qsizetype stride = scratchImage->bytesPerLine();
        const auto pixelAt = [&](int x, int y) -> QRgb & {
            return reinterpret_cast<QRgb *>(bits + static_cast<qsizetype>(y) * stride)[x];
        };
        painter.setRenderHints(painter_.renderHints());
        painter.translate(shift);
        painter.setPen(outlinePen());
        painter.setBrush(Qt::NoBrush);
        const QRectF outline = outlineRect(box);
        for (std::uint32_t grey = 0; grey < 256 && within; ++grey) {
            const QRgb background = grey * 0x01010101u;
            for (int y = guarded.top(); y <= guarded.bottom(); ++y) {
                std::fill(&pixelAt(guarded.left(), y),
                          &pixelAt(guarded.left(), y) + guarded.width(), background);
            }
            painter.drawEllipse(outline);
            for (int y = guarded.top(); y <= guarded.bottom() && within; ++y) {
                for (int x = guarded.left(); x <= guarded.right(); ++x) {
                    const QRgb p = pixelAt(x, y);
                    if (!area.contains(x, y)) {
                        within = within && p == background;
                        continue;
                    }
                    std::uint8_t *channels =
                        seen.data() +
                        (static_cast<std::size_t>(y - area.top()) * static_cast<std::size_t>(w) +
                         static_cast<std::size_t>(x - area.left())) *
                            1024;
                    for (int c = 0; c < 4; ++c) {
                        channels[c * 256 + static_cast<int>(grey)] =
                            static_cast<std::uint8_t>(p >> (8 * c));
                    }
                }
            }
        }
    }
    clearScratch(guarded);
    if (!within) {
        return nullptr;
    }
    for (int y = 0; y < h && kept.Tables.size() <= kMaxOutlineTables; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t *channels =
                seen.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)) *
                                  1024;
            bool untouched = true;
            for (int c = 0; c < 4 && untouched; ++c) {
                for (int grey = 0; grey < 256 && untouched; ++grey) {
                    untouched = channels[c * 256 + grey] == grey;
                }
            }
            if (untouched) {
                continue;
            }
            // On transparent pixels the outcome is the source itself; a single blend of it
            // must give every outcome seen, and stay within each byte.
            const QRgb source = QRgb{channels[0]} | (QRgb{channels[256]} << 8) |
                                (QRgb{channels[512]} << 16) | (QRgb{channels[768]} << 24);
            bool single = qRed(source) <= qAlpha(source) && qGreen(source) <= qAlpha(source) &&
                          qBlue(source) <= qAlpha(source);
            for (std::uint32_t grey = 0; grey < 256 && single; ++grey) {
                const QRgb blended = SourceOver(grey * 0x01010101u, source);
                for (int c = 0; c < 4 && single; ++c) {
                    single = channels[c * 256 + static_cast<int>(grey)] ==
                             static_cast<std::uint8_t>(blended >> (8 * c));
                }
            }
            PainterCache::ShapeBlend blend;
            blend.X = static_cast<std::uint16_t>(x);
            blend.Y = static_cast<std::uint16_t>(y);
            if (single) {
                blend.Source = source;
            } else {
                blend.Table = static_cast<std::int32_t>(kept.Tables.size());
                std::array<std::uint8_t, 1024> &table = kept.Tables.emplace_back();
                std::copy(channels, channels + 1024, table.begin());
            }
            kept.Blends.push_back(blend);
        }
    }
    kept.Usable = kept.Tables.size() <= kMaxOutlineTables;
    if (!kept.Usable) {
        kept.Blends.clear();
        kept.Tables.clear();
        return nullptr;
    }
    return &kept;
}

const PainterCache::KeptShape *PainterCanvas::discPicture(const PainterCache::DiscKey &key,
                                                          const QRectF &box, const QRect &device,
                                                          QPoint shift)
{
    auto &discs = cache_->discs_;
    if (const auto it = discs.find(key); it != discs.end()) {
        return it->second.Usable ? &it->second : nullptr;
    }
    QImage *scratchImage = scratchFor(device);
    if (scratchImage == nullptr) {
        return nullptr;
    }
    if (discs.size() >= kMaxDiscs) {
        discs.clear();
    }
    QImage &scratch = *scratchImage;
    const QRect margin = device.adjusted(-1, -1, 1, 1);
    clearScratch(margin);
    {
        QPainter painter(&scratch);
        painter.translate(shift);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(key.Colour));
        painter.drawEllipse(box);
    }
    // The disc blended onto transparent pixels: each pixel it covers holds what the painter
    // blends over what lies beneath it. None may lie outside its box.
    PainterCache::KeptShape &kept = discs[key];
    kept.Usable = true;
    for (int y = margin.top(); y <= margin.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = margin.left(); x <= margin.right(); ++x) {
            if (line[x] == 0) {
                continue;
            }
            if (!device.contains(x, y)) {
                kept.Usable = false;
                continue;
            }
            PainterCache::ShapeBlend blend;
            blend.X = static_cast<std::uint16_t>(x - device.left());
            blend.Y = static_cast<std::uint16_t>(y - device.top());
            blend.Source = line[x];
            kept.Blends.push_back(blend);
        }
    }
    if (kept.Usable && kept.Blends.size() > kMaxBlendedPixels) {
        // The painter blends a larger picture faster than pixel by pixel, and alike.
        kept.Picture = scratch.copy(device);
        kept.Blends.clear();
    }
    clearScratch(margin);
    if (!kept.Usable) {
        kept.Blends.clear();
        return nullptr;
    }
    return &kept;
}

void PainterCanvas::DeviceEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2)
{
    const QRectF box = boxRect(x1, y1, x2, y2);
    if (box.isEmpty()) {
        return;
    }
    QPoint shift;
    const bool plain = plainRaster(shift);
    if (plain) {
        const int penReach = Pen().Style == psClear ? 0 : std::max(Pen().Width, 1) / 2 + 1;
        if (missesDevice(box, penReach, shift)) {
            return;
        }
    }
    if (Brush().Style == bsSolid && !(plain && drawCachedDisc(box, shift))) {
        applyNoPen();
        painter_.setBrush(fillBrush());
        painter_.drawEllipse(box);
    }
    if (Pen().Style != psClear && !(plain && drawKeptOutline(box, shift))) {
        applyPen();
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(outlineRect(box));
    }
}

void PainterCanvas::DevicePie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4)
{
    const QRectF box = boxRect(x1, y1, x2, y2);
    if (box.isEmpty()) {
        return;
    }
    if (QPoint shift; plainRaster(shift)) {
        const int penReach = Pen().Style == psClear ? 0 : 2 * std::max(Pen().Width, 1) + 1;
        if (missesDevice(box, penReach, shift)) {
            return;
        }
    }
    const double cx = box.center().x();
    const double cy = box.center().y();
    const double from = pageAngle(cx, cy, x3, y3);
    double span = pageAngle(cx, cy, x4, y4) - from;
    while (span <= 0.0) {
        span += 360.0;
    }
    while (span > 360.0) {
        span -= 360.0;
    }
    const int start16 = static_cast<int>(std::lround(from * 16.0));
    const int span16 = static_cast<int>(std::lround(span * 16.0));
    if (Brush().Style == bsSolid) {
        applyNoPen();
        painter_.setBrush(fillBrush());
        painter_.drawPie(box, start16, span16);
    }
    if (Pen().Style != psClear) {
        applyPen();
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPie(outlineRect(box), start16, span16);
    }
}

void PainterCanvas::DeviceText(std::int32_t x, std::int32_t y, std::string_view text,
                               std::int32_t angle)
{
    FontEntry &font = currentFont();
    if (angle == 0) {
        if (Brush().Style == bsSolid) {
            painter_.fillRect(QRect(x, y, widthOf(font, text), font.Metrics.height()),
                              KleurNaarQColor(Brush().Color));
        }
        painter_.setPen(textPen());
        drawLine(font, text, QPointF(x, y));
        return;
    }
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-static_cast<double>(angle));
    painter_.setPen(textPen());
    drawLine(font, text, QPointF(0, 0));
    painter_.restore();
}

void PainterCanvas::DeviceTextRect(const TRect &cell, std::int32_t x, std::int32_t y,
                                   std::string_view text)
{
    const QRectF box = boxRect(cell.Left, cell.Top, cell.Right, cell.Bottom);
    if (Brush().Style == bsSolid && !box.isEmpty()) {
        painter_.fillRect(box, KleurNaarQColor(Brush().Color));
    }
    if (text.empty() || box.isEmpty()) {
        return;
    }
    FontEntry &font = currentFont();
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.setPen(textPen());
    drawLine(font, text, QPointF(x, y));
    painter_.restore();
}

std::int32_t PainterCanvas::TextWidth(std::string_view text)
{
    return widthOf(currentFont(), text);
}

std::int32_t PainterCanvas::TextHeight(std::string_view text)
{
    (void)text;
    return currentFont().Metrics.height();
}

void PainterCanvas::DeviceStretchDraw(const TRect &box, const QImage &picture)
{
    const QRectF target(box.Left, box.Top, static_cast<double>(box.Right) - box.Left,
                        static_cast<double>(box.Bottom) - box.Top);
    if (target.width() <= 0 || target.height() <= 0 || picture.isNull()) {
        return;
    }
    painter_.drawImage(target, picture);
}

void PainterCanvas::DeviceClip(const TRect *box)
{
    if (box == nullptr) {
        painter_.setClipping(false);
        return;
    }
    painter_.setClipRect(
        QRect(QPoint(box->Left, box->Top), QPoint(box->Right - 1, box->Bottom - 1)));
}

void PainterCanvas::DevicePixels(std::span<const TPoint> points)
{
    if (points.empty()) {
        return;
    }
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint &p : points) {
        polygon.append(QPoint(p.X, p.Y));
    }
    const bool antialiased = painter_.testRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(KleurNaarQColor(Pen().Color));
    pen.setWidth(0);
    painter_.setPen(pen);
    painter_.drawPoints(polygon);
    painter_.setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace kelvo
