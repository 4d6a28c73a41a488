#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/checkparts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A circuit in the duct bank of its environment: whether its rectangle lies within the bank, and
// the move that a repair makes to put it there.

namespace kelvo {

namespace {

using checkparts::Label;

// The rectangle of the circuit in whole drawing units; false when its diameters, distance or
// position are so large (or not numbers at all) that the rectangle has no such coordinates.
bool CircuitRectFits(const TOmgeving &omgeving, const TCircuit &c, std::int32_t &left,
                     std::int32_t &top, std::int32_t &right, std::int32_t &bottom)
{
    try {
        GetCircuitRectCoords(omgeving, &c, left, top, right, bottom, false);
        return true;
    } catch (const IntOverflowError &) {
        return false;
    } catch (const RangeError &) {
        return false;
    }
}

// The duct bank of the environment, which spans -W/2 to W/2 across and Y - H/2 to Y + H/2 in
// depth, and the rectangle of a circuit.
struct BankAndRect {
    double HalfWidth = 0.0;
    double Top = 0.0;
    double Bottom = 0.0;
    std::int32_t Left = 0;
    std::int32_t RectTop = 0;
    std::int32_t Right = 0;
    std::int32_t RectBottom = 0;
};

// False, with the phrase in the report, when the circuit's rectangle does not fit the coordinates.
bool GetBankAndRect(const TCircuit &c, const TOmgeving &omgeving, BankAndRect &box,
                    std::string &report)
{
    const RBuisbank &bank = omgeving.Buisbank;
    box.HalfWidth = bank.Width / 2.0;
    box.Top = bank.Y - bank.Height / 2.0;
    box.Bottom = bank.Y + bank.Height / 2.0;
    if (!CircuitRectFits(omgeving, c, box.Left, box.RectTop, box.Right, box.RectBottom)) {
        report += vertaal("model", "Afmetingen van het circuit te groot") + "; ";
        return false;
    }
    return true;
}

// The whole millimetres a side from `low` to `high` must move to lie within [from, to]: up when
// it sticks out below, down when it sticks out above, to the middle when it is wider. Worked out
// in reals: the span of two coordinates need not fit a coordinate.
double ShiftInto(std::int32_t low, std::int32_t high, double from, double to)
{
    const double lo = low;
    const double hi = high;
    if (hi - lo > to - from) {
        return std::round((from + to) / 2.0 - (lo + hi) / 2.0);
    }
    if (low < from) {
        return std::ceil(from - low);
    }
    if (high > to) {
        return std::floor(to - high);
    }
    return 0.0;
}

} // namespace

namespace checkparts {

bool CheckRectInBuisbank(const TCircuit &c, const TOmgeving &omgeving, std::string &report)
{
    BankAndRect b;
    if (!GetBankAndRect(c, omgeving, b, report)) {
        return false;
    }
    return CheckFloatRange(b.Left, -b.HalfWidth, b.HalfWidth, Label(VERTAAL_NOOP("model", "Links")),
                           report) &&
           CheckFloatRange(b.Right, -b.HalfWidth, b.HalfWidth,
                           Label(VERTAAL_NOOP("model", "Rechts")), report) &&
           CheckFloatRange(b.RectTop, b.Top, b.Bottom, Label(VERTAAL_NOOP("model", "Boven")),
                           report) &&
           CheckFloatRange(b.RectBottom, b.Top, b.Bottom, Label(VERTAAL_NOOP("model", "Onder")),
                           report);
}

// The circuit's rectangle against the duct bank of the environment. With repair a circuit that
// sticks out is moved into the bank by the least distance and passes (a reader then moves it on
// to the nearest place clear of the other circuits, PlaceClearInBuisbank); whether it then fits
// is the calculation's question (CheckCircuitVoorBerekening). Without repair it must fit.
bool CheckCircuitInBuisbank(TCircuit &c, const TOmgeving &omgeving, std::string &report,
                            bool repair)
{
    if (!repair) {
        return CheckRectInBuisbank(c, omgeving, report);
    }
    BankAndRect b;
    if (!GetBankAndRect(c, omgeving, b, report)) {
        return false;
    }
    // The circuit stays where a circuit may lie, also when the bank reaches beyond that (it is
    // then left sticking out of the bank, for the calculation to refuse).
    const double x = std::clamp(c.Xpos[0] + ShiftInto(b.Left, b.Right, -b.HalfWidth, b.HalfWidth),
                                MinCircuitX, MaxCircuitX);
    const double depth =
        std::clamp(c.Depth[0] + ShiftInto(b.RectTop, b.RectBottom, b.Top, b.Bottom),
                   MinCircuitDepth, MaxCircuitDepth);
    if (x != c.Xpos[0]) {
        AdjustFloat(c.Xpos[0], x, "X", c.Notitie);
    }
    if (depth != c.Depth[0]) {
        AdjustFloat(c.Depth[0], depth, vertaal("model", "Diepte"), c.Notitie);
    }
    return true;
}

} // namespace checkparts

} // namespace kelvo
