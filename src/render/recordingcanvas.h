#pragma once

// A canvas that draws nothing and records every call it receives: each state assignment and
// each primitive with its pixel arguments and the pen, brush and font it was drawn with. Tests
// of the drawing routines and of the window read the record.
//
// Text is measured with fixed metrics so tests can work out positions by hand: a text is
// FontPixels() high and CharLength(text) * CharWidth() wide, CharWidth() being half the font
// pixels (at least 1).

#include "render/canvas.h"

#include <string>
#include <vector>

#include <QImage>

namespace kelvo {

enum class CanvasOp : std::uint8_t {
    PenColor,
    PenWidth,
    PenStyle,
    PenMode,
    BrushColor,
    BrushStyle,
    FontName,
    FontSize,
    FontColor,
    FontStyle,
    MoveTo,
    LineTo,
    Rectangle,
    Polygon,
    Ellipse,
    Pie,
    Text,
    TextRect,
    StretchDraw,
    Pixels,
    Clip, // Args: the box, or none when the clip is taken away
};

struct CanvasCall {
    CanvasOp Op{};
    // Pixel arguments in the order the primitive takes them; LineTo starts with the pen
    // position it drew from (x0, y0, x, y); an assignment holds its one value (FontName none).
    std::vector<std::int32_t> Args;
    std::vector<TPoint> Points; // Polygon, Pixels
    std::string Text;           // Text, TextRect, FontName
    std::int32_t Angle = 0;     // Text
    QSize PictureSize;          // StretchDraw
    CanvasPen Pen;              // state when the call was made
    CanvasBrush Brush;
    CanvasFont Font;
};

class RecordingCanvas : public TekenCanvas {
public:
    explicit RecordingCanvas(CanvasKind kind, std::int32_t fontDpi = 96);

    std::vector<CanvasCall> Calls;

    // The recorded calls of one kind, in order.
    std::vector<CanvasCall> Of(CanvasOp op) const;
    std::size_t Count(CanvasOp op) const;
    // The drawing primitives only (no assignments, no moves).
    std::vector<CanvasCall> Shapes() const;
    void Clear() { Calls.clear(); }

    std::int32_t CharWidth() const;
    std::int32_t FontDpi() const override { return fontDpi_; }

    void AssignPenColor(TColor color) override;
    void AssignPenWidth(std::int32_t width) override;
    void AssignPenStyle(std::int32_t style) override;
    void AssignPenMode(std::int32_t mode) override;
    void AssignBrushColor(TColor color) override;
    void AssignBrushStyle(std::int32_t style) override;
    void AssignFontName(const std::string &name) override;
    void AssignFontSize(std::int32_t size) override;
    void AssignFontColor(TColor color) override;
    void AssignFontStyle(std::int32_t style) override;

    void DeviceMoveTo(std::int32_t x, std::int32_t y) override;
    void DeviceLineTo(std::int32_t x, std::int32_t y) override;
    void DeviceRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) override;
    void DevicePolygon(std::span<const TPoint> points) override;
    void DeviceEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void DevicePie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
    void DeviceText(std::int32_t x, std::int32_t y, std::string_view text,
                    std::int32_t angle) override;
    void DeviceTextRect(const TRect &cell, std::int32_t x, std::int32_t y,
                        std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;
    std::int32_t TextHeight(std::string_view text) override;
    void DeviceStretchDraw(const TRect &box, const QImage &picture) override;
    void DevicePixels(std::span<const TPoint> points) override;
    void DeviceClip(const TRect *box) override;

private:
    CanvasCall &record(CanvasOp op, std::vector<std::int32_t> args);
    std::int32_t fontDpi_;
};

} // namespace kelvo
