#include "render/recordingcanvas.h"

#include "base/utils.h"

namespace kelvo {

RecordingCanvas::RecordingCanvas(CanvasKind kind, std::int32_t fontDpi)
    : TekenCanvas(kind), fontDpi_(fontDpi)
{
}

std::vector<CanvasCall> RecordingCanvas::Of(CanvasOp op) const
{
    std::vector<CanvasCall> result;
    for (const CanvasCall &c : Calls) {
        if (c.Op == op) {
            result.push_back(c);
        }
    }
    return result;
}

std::size_t RecordingCanvas::Count(CanvasOp op) const
{
    std::size_t n = 0;
    for (const CanvasCall &c : Calls) {
        n += c.Op == op ? 1 : 0;
    }
    return n;
}

std::vector<CanvasCall> RecordingCanvas::Shapes() const
{
    std::vector<CanvasCall> result;
    for (const CanvasCall &c : Calls) {
        if (c.Op >= CanvasOp::LineTo) {
            result.push_back(c);
        }
    }
    return result;
}

std::int32_t RecordingCanvas::CharWidth() const
{
    const std::int32_t w = FontPixels() / 2;
    return w < 1 ? 1 : w;
}

CanvasCall &RecordingCanvas::record(CanvasOp op, std::vector<std::int32_t> args)
{
    CanvasCall call;
    call.Op = op;
    call.Args = std::move(args);
    call.Pen = Pen();
    call.Brush = Brush();
    call.Font = Font();
    Calls.push_back(std::move(call));
    return Calls.back();
}

void RecordingCanvas::AssignPenColor(TColor color)
{
    TekenCanvas::AssignPenColor(color);
    record(CanvasOp::PenColor, {color});
}

void RecordingCanvas::AssignPenWidth(std::int32_t width)
{
    TekenCanvas::AssignPenWidth(width);
    record(CanvasOp::PenWidth, {width});
}

void RecordingCanvas::AssignPenStyle(std::int32_t style)
{
    TekenCanvas::AssignPenStyle(style);
    record(CanvasOp::PenStyle, {style});
}

void RecordingCanvas::AssignPenMode(std::int32_t mode)
{
    TekenCanvas::AssignPenMode(mode);
    record(CanvasOp::PenMode, {mode});
}

void RecordingCanvas::AssignBrushColor(TColor color)
{
    TekenCanvas::AssignBrushColor(color);
    record(CanvasOp::BrushColor, {color});
}

void RecordingCanvas::AssignBrushStyle(std::int32_t style)
{
    TekenCanvas::AssignBrushStyle(style);
    record(CanvasOp::BrushStyle, {style});
}

void RecordingCanvas::AssignFontName(const std::string &name)
{
    TekenCanvas::AssignFontName(name);
    record(CanvasOp::FontName, {}).Text = name;
}

void RecordingCanvas::AssignFontSize(std::int32_t size)
{
    TekenCanvas::AssignFontSize(size);
    record(CanvasOp::FontSize, {size});
}

void RecordingCanvas::AssignFontColor(TColor color)
{
    TekenCanvas::AssignFontColor(color);
    record(CanvasOp::FontColor, {color});
}

void RecordingCanvas::AssignFontStyle(std::int32_t style)
{
    TekenCanvas::AssignFontStyle(style);
    record(CanvasOp::FontStyle, {style});
}

void RecordingCanvas::DeviceMoveTo(std::int32_t x, std::int32_t y)
{
    TekenCanvas::DeviceMoveTo(x, y);
    record(CanvasOp::MoveTo, {x, y});
}

void RecordingCanvas::DeviceLineTo(std::int32_t x, std::int32_t y)
{
    const TPoint from = PenPos();
    record(CanvasOp::LineTo, {from.X, from.Y, x, y});
    TekenCanvas::DeviceMoveTo(x, y);
}

void RecordingCanvas::DeviceRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2)
{
    record(CanvasOp::Rectangle, {x1, y1, x2, y2});
}

void RecordingCanvas::DevicePolygon(std::span<const TPoint> points)
{
    record(CanvasOp::Polygon, {}).Points.assign(points.begin(), points.end());
}

void RecordingCanvas::DeviceEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2)
{
    record(CanvasOp::Ellipse, {x1, y1, x2, y2});
}

void RecordingCanvas::DevicePie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4)
{
    record(CanvasOp::Pie, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void RecordingCanvas::DeviceText(std::int32_t x, std::int32_t y, std::string_view text,
                                 std::int32_t angle)
{
    CanvasCall &call = record(CanvasOp::Text, {x, y});
    call.Text = std::string(text);
    call.Angle = angle;
}

void RecordingCanvas::DeviceTextRect(const TRect &cell, std::int32_t x, std::int32_t y,
                                     std::string_view text)
{
    record(CanvasOp::TextRect, {cell.Left, cell.Top, cell.Right, cell.Bottom, x, y}).Text =
        std::string(text);
}

std::int32_t RecordingCanvas::TextWidth(std::string_view text)
{
    return CharLength(text) * CharWidth();
}

std::int32_t RecordingCanvas::TextHeight(std::string_view text)
{
    (void)text;
    return FontPixels();
}

void RecordingCanvas::DeviceStretchDraw(const TRect &box, const QImage &picture)
{
    record(CanvasOp::StretchDraw, {box.Left, box.Top, box.Right, box.Bottom}).PictureSize =
        picture.size();
}

void RecordingCanvas::DevicePixels(std::span<const TPoint> points)
{
    record(CanvasOp::Pixels, {}).Points.assign(points.begin(), points.end());
}

void RecordingCanvas::DeviceClip(const TRect *box)
{
    if (box != nullptr) {
        record(CanvasOp::Clip, {box->Left, box->Top, box->Right, box->Bottom});
    } else {
        record(CanvasOp::Clip, {});
    }
}

} // namespace kelvo
