#include "model/calcutils.h"

#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

constexpr double halfSqrt3 = 0.86602540378443864676; // sqrt(3) / 2

// The circuit's own cable type; a circuit without one counts as one whose every value is 0.
const TKabeltype &kabeltypeOf(const TCircuit &circuit)
{
    static const TKabeltype leeg;
    return circuit.Kabeltype ? *circuit.Kabeltype : leeg;
}

// Each cable in its own duct: the duct's outer diameter is what the cable occupies.
bool ownDuctPerCable(const RBuis &buis)
{
    return buis.CableInDuct && !buis.CablesInOneDuct;
}

// The diameter the rectangles are made of.
double rectDiameter(const TCircuit &circuit)
{
    return ownDuctPerCable(circuit.Buis) ? circuit.Buis.DductExt : kabeltypeOf(circuit).D_ext;
}

TRect roundRect(double left, double top, double right, double bottom)
{
    return TRect{Round(left), Round(top), Round(right), Round(bottom)};
}

TRect airCircuitRect(const TOmgeving &omgeving, const TCircuit &circuit)
{
    const double d = rectDiameter(circuit);
    const bool trough = omgeving.Geul.CableInTrough;
    const double x = GetAirCircuitX(circuit);

    double left = x - d / 2.0;
    if (!IsNotAgainstWall(circuit.ConfigAir)) {
        left += d / 2.0;
    }
    double right = left + d;
    double top = trough ? 0.5 * d : -3.0 * d;
    double bottom = trough ? 1.5 * d : -1.5 * d;

    // Growing away from the ground line: upward in air, downward in a trough.
    const auto growAway = [&](double amount) {
        if (trough) {
            bottom += amount;
        } else {
            top -= amount;
        }
    };

    if (circuit.CableConfig == cSingleTrefoil) {
        left -= d / 2.0;
        right += d / 2.0;
        bottom += (d / 2.0) * std::sqrt(3.0);
    } else if (circuit.CableConfig == cSingleFlat) {
        if (!IsVerticalConfigAir(circuit.ConfigAir)) {
            double widen = trough ? 1.5 * d : d;
            if (circuit.ConfigAir == caSingleCable) {
                widen += 0.75 * d;
            }
            left -= widen;
            right += widen;
        } else if (circuit.ConfigAir == ca3TouchingV) {
            growAway(2.0 * d);
        } else if (circuit.ConfigAir == ca3SpacedV) {
            growAway(4.0 * d);
        }
    }

    if (circuit.ConfigAir == caGroups || circuit.CableConfig == cThreeCore) {
        growAway(CheckedSub(circuit.NverticalAir, 1) * circuit.SverticalAir);
        right += CheckedSub(circuit.NhorizontalAir, 1) * circuit.ShorizontalAir;
    }
    return roundRect(left, top, right, bottom);
}

TRect buriedCircuitRect(const TOmgeving &omgeving, const TCircuit &circuit, bool margin)
{
    TRect r;
    if (circuit.CableConfig == cThreeCore) {
        r = GetPhaseCableRect(omgeving, circuit, 1);
    } else {
        r = UnionOfThreeRects(GetPhaseCableRect(omgeving, circuit, 1),
                              GetPhaseCableRect(omgeving, circuit, 2),
                              GetPhaseCableRect(omgeving, circuit, 3));
    }
    if (margin && RoundHalfEven(circuit.ThetaCond[0] * 10.0) / 10.0 > circuit.ThetaCondMax + 0.01) {
        r.Left = CheckedSub(r.Left, 20);
        r.Right = CheckedAdd(r.Right, 20);
    }
    return r;
}

// The circuit rectangle of a branch, when it has one.
bool circuitRectOf(const TOmgeving &omgeving, const TTak *tak, bool margin, TRect &rect)
{
    if (TakSoort(tak) != tsCircuit) {
        return false;
    }
    const auto &circuit = static_cast<const TCircuit &>(*tak);
    if (IsOmgevingInAir(omgeving)) {
        rect = airCircuitRect(omgeving, circuit);
        return true;
    }
    if (IsOmgevingBuried(omgeving)) {
        rect = buriedCircuitRect(omgeving, circuit, margin);
        return true;
    }
    return false;
}

void setMax(TThetaArray &theta, bool overAllPhases)
{
    theta[0] = -10.0;
    const int last = overAllPhases ? 3 : 1;
    for (int k = 1; k <= last; ++k) {
        if (theta[k] > theta[0]) {
            theta[0] = theta[k];
        }
    }
}

} // namespace

void CalcPhasePositions(TCircuit &circuit)
{
    if (circuit.Distance == 0.0) {
        circuit.Distance = kabeltypeOf(circuit).D_ext;
    }
    circuit.s = circuit.CableConfig == cSingleFlat ? circuit.Distance : circuit.D_ext_ast;
    if (circuit.Buis.CableInDuct && circuit.CableConfig == cSingleTrefoil) {
        // Each cable in its own duct, the ducts in trefoil.
        circuit.s = circuit.Buis.DductExt;
    }
    if (circuit.Buis.CablesInOneDuct && circuit.Buis.CableInDuct) {
        circuit.s = circuit.Distance;
    }
    const double s = circuit.s;

    if (circuit.CableConfig == cSingleTrefoil) {
        // Phase 2 on top, phases 1 and 3 below it, s * sqrt(3) / 2 lower.
        circuit.Depth[1] = circuit.Depth[0] + 0.25 * s;
        circuit.Depth[2] = circuit.Depth[0] - (halfSqrt3 - 0.25) * s;
        circuit.Depth[3] = circuit.Depth[0] + 0.25 * s;
    } else {
        for (int k = 1; k <= 3; ++k) {
            circuit.Depth[k] = circuit.Depth[0];
        }
    }

    if (circuit.CableConfig == cSingleTrefoil || circuit.CableConfig == cSingleFlat) {
        const double d = circuit.CableConfig == cSingleTrefoil ? s / 2.0 : s;
        circuit.Xpos[1] = circuit.Xpos[0] - d;
        circuit.Xpos[2] = circuit.Xpos[0];
        circuit.Xpos[3] = circuit.Xpos[0] + d;
    } else {
        for (int k = 1; k <= 3; ++k) {
            circuit.Xpos[k] = circuit.Xpos[0];
        }
    }
}

double GetAirCircuitX(const TCircuit &circuit)
{
    double factor = 0.0;
    switch (circuit.ConfigAir) {
    case caSingle:
        factor = 0.8;
        break;
    case caSingleCable:
        factor = 2.5;
        break;
    case ca2TouchingH:
    case ca2TouchingV:
    case ca2SpacedV:
    case ca3SpacedV:
    case caTrefoilWall:
        factor = 1.0;
        break;
    case ca3Trefoil:
    case ca3TouchingV:
    case caGroups:
        factor = 1.5;
        break;
    case ca3TouchingH:
        factor = kabeltypeOf(circuit).n_cond == 3 ? 1.0 : 2.0;
        break;
    case caSingleWall:
        factor = 0.5;
        break;
    case caNone:
        factor = 0.0;
        break;
    }
    return circuit.D_ext_ast * factor;
}

bool IsNotAgainstWall(TConfigAir configAir)
{
    return configAir != caSingleWall && configAir != caTrefoilWall;
}

bool IsVerticalConfigAir(TConfigAir configAir)
{
    return configAir == ca2TouchingV || configAir == ca2SpacedV || configAir == ca3TouchingV ||
           configAir == ca3SpacedV;
}

TRect GetPhaseCableRect(const TOmgeving & /*omgeving*/, const TCircuit &circuit, std::int32_t phase)
{
    if (phase < 1 || phase > 3) {
        throw RangeError();
    }
    const TKabeltype &kabel = kabeltypeOf(circuit);
    if (kabel.n_cond == 0 || kabel.n_cond == 3) {
        phase = 2; // one cable at the reference point
    }
    const double d = rectDiameter(circuit);
    const double dExt = kabel.D_ext;
    const double x0 = circuit.Xpos[0];
    const double y0 = circuit.Depth[0];

    double left = x0 - d / 2.0;
    double right = x0 + d / 2.0;
    double bottom = y0 + dExt / 2.0;
    double top = bottom - d; // the cable rests on the bottom of its duct

    if (circuit.CableConfig == cSingleTrefoil) {
        const double shift = phase == 1 ? -d / 2.0 : phase == 3 ? d / 2.0 : 0.0;
        left += shift;
        right += shift;
        const double m = phase == 2 ? y0 - d * (halfSqrt3 - 0.25) : y0 + d / 4.0;
        top = m - dExt / 2.0;
        bottom = m + dExt / 2.0;
    } else if (circuit.CableConfig == cSingleFlat) {
        const double shift = phase == 1 ? -circuit.Distance : phase == 3 ? circuit.Distance : 0.0;
        left += shift;
        right += shift;
    }

    if (ownDuctPerCable(circuit.Buis)) {
        const double wall = (circuit.Buis.DductExt - circuit.Buis.DductInt) / 2.0;
        if (circuit.CableConfig == cSingleTrefoil) {
            top -= wall + (circuit.Buis.DductInt - dExt);
            bottom += wall;
        } else {
            top += wall;
            bottom += wall;
        }
    }
    return roundRect(left, top, right, bottom);
}

TRect UnionOfThreeRects(const TRect &a, const TRect &b, const TRect &c)
{
    return TRect{std::min({a.Left, b.Left, c.Left}), std::min({a.Top, b.Top, c.Top}),
                 std::max({a.Right, b.Right, c.Right}), std::max({a.Bottom, b.Bottom, c.Bottom})};
}

void CalcCircuitRect(const TOmgeving &omgeving, const TCircuit &circuit, bool margin, TRect &rect)
{
    circuitRectOf(omgeving, &circuit, margin, rect);
}

void GetCircuitRect(const TOmgeving &omgeving, const TTak *tak, bool margin, TRect &rect)
{
    circuitRectOf(omgeving, tak, margin, rect);
}

void GetCircuitRectCoords(const TOmgeving &omgeving, const TTak *tak, std::int32_t &left,
                          std::int32_t &top, std::int32_t &right, std::int32_t &bottom, bool margin)
{
    TRect r;
    if (circuitRectOf(omgeving, tak, margin, r)) {
        left = r.Left;
        top = r.Top;
        right = r.Right;
        bottom = r.Bottom;
    }
}

void GetCircuitCentre(const TOmgeving &omgeving, const TTak *tak, std::int32_t &x, std::int32_t &y,
                      bool margin)
{
    TRect r;
    if (circuitRectOf(omgeving, tak, margin, r)) {
        x = MidpointInt(r.Left, r.Right);
        y = MidpointInt(r.Top, r.Bottom);
    }
}

OverlapRects GetOverlapRects(const TOmgeving &omgeving, const TCircuit &circuit)
{
    OverlapRects r;
    if (kabeltypeOf(circuit).n_cond == 3) {
        r.Rects[0] = GetPhaseCableRect(omgeving, circuit, 1);
        r.Count = 1;
    } else {
        for (std::int32_t phase = 1; phase <= 3; ++phase) {
            r.Rects[static_cast<std::size_t>(phase - 1)] =
                GetPhaseCableRect(omgeving, circuit, phase);
        }
        r.Count = 3;
    }
    return r;
}

bool OverlapRectsMeet(const OverlapRects &a, const OverlapRects &b)
{
    for (std::size_t i = 0; i < a.Count; ++i) {
        for (std::size_t j = 0; j < b.Count; ++j) {
            if (RectsOverlap(a.Rects[i], b.Rects[j])) {
                return true;
            }
        }
    }
    return false;
}

HeatDiscs GetHeatDiscs(const TCircuit &circuit)
{
    HeatDiscs discs;
    const TKabeltype &kabel = kabeltypeOf(circuit);
    if (kabel.n_cond == 0 && IsMeetpunt(circuit)) {
        return discs;
    }
    const RBuis &buis = circuit.Buis;
    const double radius = (buis.CableInDuct ? buis.DductExt : kabel.D_ext) / 2.0;
    if (kabel.n_cond == 1 && !(buis.CableInDuct && buis.CablesInOneDuct)) {
        for (std::size_t k = 0; k < 3; ++k) {
            discs.X[k] = circuit.Xpos[static_cast<int>(k) + 1];
            discs.Y[k] = circuit.Depth[static_cast<int>(k) + 1];
            discs.R[k] = radius;
        }
        discs.Count = 3;
    } else {
        discs.X[0] = circuit.Xpos[0];
        discs.Y[0] = circuit.Depth[0];
        discs.R[0] = radius;
        discs.Count = 1;
    }
    return discs;
}

bool HeatDiscsOverlap(const HeatDiscs &a, const HeatDiscs &b)
{
    // A micrometre of overlap is what the rounding of touching positions can leave.
    constexpr double Slack = 0.001;
    for (std::size_t i = 0; i < a.Count; ++i) {
        for (std::size_t j = 0; j < b.Count; ++j) {
            const double dx = a.X[i] - b.X[j];
            const double dy = a.Y[i] - b.Y[j];
            if (std::sqrt(dx * dx + dy * dy) < a.R[i] + b.R[j] - Slack) {
                return true;
            }
        }
    }
    return false;
}

bool CircuitCablesOverlap(const TCircuit &a, const TCircuit &b)
{
    return HeatDiscsOverlap(GetHeatDiscs(a), GetHeatDiscs(b));
}

bool CircuitsOverlap(const TOmgeving &omgeving, const TTak *a, const TTak *b)
{
    if (TakSoort(a) != tsCircuit || TakSoort(b) != tsCircuit) {
        return false;
    }
    const OverlapRects rectsA = GetOverlapRects(omgeving, static_cast<const TCircuit &>(*a));
    const OverlapRects rectsB = GetOverlapRects(omgeving, static_cast<const TCircuit &>(*b));
    return OverlapRectsMeet(rectsA, rectsB);
}

std::uint8_t GetDuctKindIndex(TDuctMat ductMat, TLay lay)
{
    switch (ductMat) {
    case dmAsbestos:
        return IsLayBuried(lay) ? 1 : 0;
    case dmFibre:
        return IsLayBuried(lay) ? 3 : 2;
    case dmPVC:
    case dmPE:
        return 10;
    case dmPVCfilledBentonite:
        return 11;
    case dmPVCfilledWater:
        return 12;
    case dmPVCfilled04KmW:
    case dmPVCfilled05KmW:
    case dmPVCfilled06KmW:
    case dmPVCfilled07KmW:
    case dmPVCfilled08KmW:
        return 13;
    case dmPEfilledBentonite:
        return 14;
    case dmPEfilledWater:
        return 15;
    case dmPEfilled04KmW:
    case dmPEfilled05KmW:
    case dmPEfilled06KmW:
    case dmPEfilled07KmW:
    case dmPEfilled08KmW:
        return 16;
    case dmNone:
        return 0;
    }
    return 0;
}

void ResetCircuitResults(TCircuit &circuit)
{
    circuit.Results = std::make_unique<TResults>();
    circuit.IEC287_Values = std::make_unique<TIEC287Values>();
    circuit.Wtot.fill(0.0);
    circuit.lambda_1.fill(0.0);
    circuit.ThetaCond.fill(0.0);
    circuit.ThetaShe.fill(0.0);
    circuit.ThetaArm.fill(0.0);
    circuit.ThetaServ.fill(0.0);
    circuit.ThetaDuct.fill(0.0);
    circuit.HeldSourceHeat = 0.0;
}

void SetCircuitMaxTemperatures(TCircuit &circuit)
{
    const TKabeltype &kabel = kabeltypeOf(circuit);
    if (kabel.n_cond <= 0) {
        return;
    }
    const bool singleCore = kabel.n_cond == 1;
    setMax(circuit.ThetaCond, singleCore);
    setMax(circuit.ThetaShe, singleCore);
    if (kabel.ArmMat == samNone) {
        circuit.ThetaArm[0] = -10.0;
    } else {
        setMax(circuit.ThetaArm, singleCore);
    }
    setMax(circuit.ThetaServ, singleCore);
    setMax(circuit.ThetaDuct, singleCore);
}

} // namespace kelvo
