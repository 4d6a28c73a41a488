#pragma once

// Cross-section geometry of a circuit and its result records.
//
// Coordinates in millimetres: x grows to the right, y is the depth and grows downward from the
// ground surface (cables in air lie at negative y). A circuit is placed by its reference point
// Xpos[0], Depth[0]; from its arrangement follow the positions of its three phases and the
// rectangles that its cables (or their ducts) and the whole circuit occupy. Rectangles are
// integer TRect values whose sides are rounded to the nearest integer, halves to the even one;
// a side that does not fit an integer raises IntOverflowError.

#include "model/data.h"
#include "base/utils.h"

#include <array>
#include <cstdint>

namespace kelvo {

// Sets the spacing s and the phase positions Depth[1..3], Xpos[1..3]; a Distance of 0 first
// becomes the cable's outer diameter (touching cables).
void CalcPhasePositions(TCircuit &circuit);

// x of the circuit's first cable in a cross-section in air or in a trough: D_ext_ast times a
// factor of the arrangement in air (0 for caNone).
double GetAirCircuitX(const TCircuit &circuit);

// False for the arrangements against a wall (caSingleWall, caTrefoilWall).
bool IsNotAgainstWall(TConfigAir configAir);
// True for the vertical arrangements (two or three cables above each other).
bool IsVerticalConfigAir(TConfigAir configAir);

// The rectangle of one phase's cable, or of its own duct, from the circuit's reference point.
// A cable type with 0 or 3 conductors has only the middle cable, whatever phase is asked. The
// same rectangle is given whatever the laying of the environment. Raises RangeError for a
// phase outside 1 to 3, and IntOverflowError when a side does not fit an integer: an absurd
// size or position (an outer diameter of 1E300, an infinite or NaN value). The object checks
// refuse such circuits before they get here; any other caller (drawing, overlap tests) must be
// ready for the raise.
TRect GetPhaseCableRect(const TOmgeving &omgeving, const TCircuit &circuit, std::int32_t phase);

// The smallest rectangle holding all three.
TRect UnionOfThreeRects(const TRect &a, const TRect &b, const TRect &c);

// The rectangle of the whole circuit: in air or in a trough from its arrangement, buried the
// union of its cables' rectangles. With the margin flag, a buried circuit whose maximum
// conductor temperature (rounded to one decimal) lies above its permissible temperature is
// widened by 20 on both sides. For an environment that is neither buried nor in air the
// rectangle is left as it was. Raises IntOverflowError as GetPhaseCableRect does, in air too,
// and so do the functions below that build on these rectangles.
void CalcCircuitRect(const TOmgeving &omgeving, const TCircuit &circuit, bool margin, TRect &rect);
// CalcCircuitRect for a circuit; for any other branch (or null) the rectangle is left as it
// was.
void GetCircuitRect(const TOmgeving &omgeving, const TTak *tak, bool margin, TRect &rect);
// The four sides of GetCircuitRect; left as they were when no rectangle follows.
void GetCircuitRectCoords(const TOmgeving &omgeving, const TTak *tak, std::int32_t &left,
                          std::int32_t &top, std::int32_t &right, std::int32_t &bottom,
                          bool margin);
// The centre of GetCircuitRect (midpoints truncated toward zero); x and y are left as they
// were when no rectangle follows.
void GetCircuitCentre(const TOmgeving &omgeving, const TTak *tak, std::int32_t &x, std::int32_t &y,
                      bool margin);

// True when both branches are circuits and a cable rectangle of the one meets (or touches) a
// cable rectangle of the other. A cable type with 3 conductors has one rectangle, any other
// three (one per phase).
bool CircuitsOverlap(const TOmgeving &omgeving, const TTak *a, const TTak *b);

// The cable rectangles of a circuit that CircuitsOverlap compares: the first Count of Rects.
struct OverlapRects {
    std::array<TRect, 3> Rects{};
    std::uint8_t Count = 0;
};
OverlapRects GetOverlapRects(const TOmgeving &omgeving, const TCircuit &circuit);
// Whether a rectangle of the one meets (or touches) a rectangle of the other.
bool OverlapRectsMeet(const OverlapRects &a, const OverlapRects &b);

// Where a buried circuit lies as a body that gives off heat: a disc around each of three
// single-core cables that lie each by itself (its cable's outer diameter, or that of its own
// duct), otherwise one disc around the reference point (a multi-core cable or its duct, the one
// duct that three cables share, a heat source). A measuring point gives off no heat and has
// none. Positions are the phase positions of CalcPhasePositions.
struct HeatDiscs {
    std::array<double, 3> X{};
    std::array<double, 3> Y{};
    std::array<double, 3> R{};
    std::uint8_t Count = 0;
};
HeatDiscs GetHeatDiscs(const TCircuit &circuit);
// True when a disc of the one circuit and a disc of the other overlap: their centres lie closer
// than their radii together (discs that merely touch do not overlap).
bool HeatDiscsOverlap(const HeatDiscs &a, const HeatDiscs &b);
// HeatDiscsOverlap of two circuits.
bool CircuitCablesOverlap(const TCircuit &a, const TCircuit &b);

// The duct kind 0..16 that chooses the constants of the medium in a duct: asbestos cement 0 in
// air and 1 buried, fibre 2 in air and 3 buried, PVC or PE 10, PVC with bentonite 11, with
// water 12, with gel 13, PE with bentonite 14, with water 15, with gel 16. No duct material
// gives 0; asbestos cement and fibre under a laying that is neither buried nor in air count
// as in air.
std::uint8_t GetDuctKindIndex(TDuctMat ductMat, TLay lay);

// Fresh empty result records; heat, loss factors and temperatures back to 0. The runtime
// current and the result kinds stay.
void ResetCircuitResults(TCircuit &circuit);

// Index 0 of the five temperature arrays becomes the largest of -10 and the phase values:
// phases 1 to 3 for single-core cables, phase 1 alone for any other number of conductors; the
// armour keeps -10 when the cable has no armour. Nothing for a heat source or measuring point.
void SetCircuitMaxTemperatures(TCircuit &circuit);

} // namespace kelvo
