#pragma once

// Small vocabularies of the location window's state.

#include <cstdint>

namespace kelvo {

// Whether objects show their edit labels, or their result labels and result colours.
enum class TNetwerkMode : std::uint8_t { nmEdit, nmResult };
using enum TNetwerkMode;

// The state of the mouse: nothing pending, drawing a selection or zoom rectangle, dragging,
// resizing, waiting for the first corner of a zoom rectangle, panning.
enum class TPaintmode : std::uint8_t {
    pmGeen,
    pmRectSelect,
    pmRectZoom,
    pmSleep,
    pmSize,
    pmWachtOpRectZoom,
    pmPan
};
using enum TPaintmode;

// Mouse buttons and the modifier keys held with a mouse event (combined as flags, the same bits
// as the main window's key handling uses).
enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;
inline constexpr unsigned ssShift = 1u << 0;
inline constexpr unsigned ssAlt = 1u << 1;
inline constexpr unsigned ssCtrl = 1u << 2;
// A mouse button is held (the wheel reacts only without one).
inline constexpr unsigned ssButton = 1u << 3;

// The keys the window reacts to, by their virtual key codes; the widgets translate the
// platform's key events into these (and pass other keys on as 0).
namespace vk {
inline constexpr std::int32_t Prior = 33; // Page Up
inline constexpr std::int32_t Next = 34;  // Page Down
inline constexpr std::int32_t Left = 37;
inline constexpr std::int32_t Up = 38;
inline constexpr std::int32_t Right = 39;
inline constexpr std::int32_t Down = 40;
inline constexpr std::int32_t Digit0 = '0'; // the digits of the main keyboard, '0' to '9'
inline constexpr std::int32_t F5 = 116;
inline constexpr std::int32_t Plus = 187;  // the key of = and +
inline constexpr std::int32_t Minus = 189; // the key of - and _
} // namespace vk

// One event of a touch gesture on the drawing: zooming (two fingers moving apart or together,
// Distance their distance in pixels) or panning (one finger, Location moving); Location in
// pixels of the drawing area. The flags mark the first and last event of a gesture.
enum class TGestureId : std::uint8_t { gZoom, gPan, gOther };
using enum TGestureId;
inline constexpr unsigned gfBegin = 1u << 0;
inline constexpr unsigned gfInertia = 1u << 1;
inline constexpr unsigned gfEnd = 1u << 2;
struct TGestureEventInfo {
    TGestureId GestureID = gOther;
    std::int32_t LocationX = 0;
    std::int32_t LocationY = 0;
    unsigned Flags = 0;
    double Angle = 0.0;
    std::int32_t InertiaX = 0;
    std::int32_t InertiaY = 0;
    std::int32_t Distance = 0;
};

// The pointer shapes of the drawing area: the default arrow, the hand of panning, the four-way
// arrow of resizing a legend, the drag cursor of moving an object and the no-entry sign of an
// object that will not move.
enum class TDrawingCursor : std::uint8_t { Default, Hand, SizeAll, Drag, NoDrop };

} // namespace kelvo
