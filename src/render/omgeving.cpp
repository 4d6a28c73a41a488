/*
 * Paints a cable cross-section on a canvas, turning millimetres into pixels with Px for positions
 * and Pz for sizes. DrawCircuit works out a base position, draws the trough, and then lets
 * PhaseTekenaar draw ducts, supports, sun and cables for the visible presentations. PhaseTekenaar
 * moves the circuit's own X and Y from cable to cable, and DrawDuct and DrawSun read their place
 * from there, so X and Y must be set before they are called. Labels come either straight after the
 * phases or from DrawCircuitLabelLayer once the circuits are drawn. Pen and brush are shared state
 * that drawing steps set beforehand and do not put back.
 */
#include "render/omgeving.h"

#include "base/utils.h"
#include "editing/labelgeometry.h"
#include "model/calcutils.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "render/kabelsectie.h"
#include "render/legenda.h"
#include "render/tekstblok.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace kelvo {

namespace {

constexpr TColor kTroughZand = RGBKleur(245, 245, 220);
constexpr TColor kTroughLeeg = RGBKleur(0, 217, 255);
constexpr TColor kTroughRand = RGBKleur(128, 128, 128);
constexpr TColor kBuiswand = RGBKleur(128, 128, 128);
constexpr TColor kZon = RGBKleur(255, 255, 0);
constexpr TColor kBuisbank = RGBKleur(192, 192, 192);
constexpr TColor kDuctBankEdge = RGBKleur(96, 96, 96);
// The ground surface on paper, where the screen shows it as the edge between air and ground.
constexpr TColor kGroundSurface = RGBKleur(120, 72, 24);
// The lines from circuits to their labels placed away from them: grey, lighter than the texts.
constexpr TColor kLeader = RGBKleur(112, 112, 112);
// The corner that marks a circuit whose label is left out.
constexpr TColor kLeftOutMark = RGBKleur(230, 90, 0);

// A circuit without a cable type gets one shared default-constructed type, so callers need no null
// test. It is static because PhaseTekenaar keeps the returned reference as a member.
const TKabeltype &kabeltypeOf(const TCircuit &circuit)
{
    static const TKabeltype leeg;
    return circuit.Kabeltype ? *circuit.Kabeltype : leeg;
}

// Brush and pen in one colour, pen clear, hairline, brush solid: a filled shape without outline.
void setFill(TekenCanvas &canvas, TColor kleur)
{
    SetCanvasBrushColor(canvas, kleur);
    SetCanvasPenColor(canvas, kleur);
    // The pen stays clear after this, so a caller that wants an outline or lines next has to
    // choose a pen style again, as DrawSun and DrawDuct do.
    SetCanvasPenStyle(canvas, psClear);
    SetCanvasPenHairline(canvas);
    SetCanvasBrushStyle(canvas, bsSolid);
}

// Takes a centre and a diameter in millimetres, not a radius: DrawSun passes 60 and starts its
// rays 28 from the same centre, just inside the edge at 30.
void disc(TekenCanvas &canvas, float zoom, std::int32_t ox, std::int32_t oy, double x, double y,
          double d)
{
    const std::int32_t size = Pz(d, zoom);
    CanvasEllipseAt(canvas, Px(x, zoom, ox), Px(y, zoom, oy), size, size);
}

// The height of the circuit's rectangle in the cross-section.
double rectHeight(const TOmgeving &omgeving, const TCircuit &circuit)
{
    TRect r;
    GetCircuitRect(omgeving, &circuit, false, r);
    // Converted to double before subtracting, so edges far apart cannot overflow an integer
    // difference.
    return static_cast<double>(r.Bottom) - r.Top;
}

// In these configurations flat() puts a support under each cable instead of a single one for the
// group.
bool isSpacedVertical(TConfigAir c)
{
    return c == ca2SpacedV || c == ca3SpacedV;
}

// In these configurations the cables rest on one another, so flat() puts its single support under
// the lowest one.
bool isTouchingVertical(TConfigAir c)
{
    return c == ca2TouchingV || c == ca3TouchingV;
}

// Everything one presentation draws of the phases of the circuit, with X, Y of the circuit moved
// to each cable position before what is drawn there.
class PhaseTekenaar {
public:
    PhaseTekenaar(const TOmgeving &omgeving, TCircuit &circuit, double x0, double y0,
                  double spacing, TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t ox,
                  std::int32_t oy)
        : c_(circuit), k_(kabeltypeOf(circuit)), x0_(x0), y0_(y0), s_(spacing), mode_(mode),
          canvas_(canvas), zoom_(zoom), ox_(ox), oy_(oy), inAir_(IsOmgevingInAir(omgeving)),
          trough_(omgeving.Geul.CableInTrough), solar_(omgeving.Lay == lSolar)
    {
    }

    // Leaves the circuit's X and Y at the last cable drawn; DrawCircuit puts them back when it
    // ends. A circuit with configuration cNone draws nothing.
    void draw()
    {
        switch (c_.CableConfig) {
        case cSingleTrefoil:
            trefoil();
            break;
        case cSingleFlat:
            flat();
            break;
        case cThreeCore:
            threeCore();
            break;
        case cNone:
            break;
        }
    }

private:
    // j numbers the phases -1, 0 and 1. With separate ducts each phase has its own; a shared duct
    // is drawn for the middle phase alone, so that it is not painted three times.
    bool ductFor(std::int32_t j) const
    {
        return c_.Buis.CableInDuct && (!c_.Buis.CablesInOneDuct || j == 0);
    }

    // Writes to the circuit itself, because section(), duct() and sun() take their place from its
    // X and Y. Call this before them.
    void at(double x, double y)
    {
        c_.X = x;
        c_.Y = y;
    }

    void section()
    {
        DrawKabeltypeSection(k_, c_.X, c_.Y, c_.Selected, mode_, canvas_, zoom_, ox_, oy_);
    }

    void duct() { DrawDuct(c_, canvas_, zoom_, ox_, oy_); }

    // Takes its own position instead of the circuit's X and Y, since one bar can carry several
    // cables and then lies lower than the cable being drawn.
    void support(double x, double y, bool vertical)
    {
        DrawCableSupport(x, y, c_, vertical, mode_, canvas_, zoom_, ox_, oy_);
    }

    void sun() { DrawSun(c_, canvas_, zoom_, ox_, oy_); }

    // Draws in two passes, first the ducts and then the cables, so that a duct drawn later cannot
    // cover a cable of a neighbouring phase.
    void trefoil()
    {
        const bool oneDuct = c_.Buis.CableInDuct && c_.Buis.CablesInOneDuct;
        // The side of the triangle formed by the three centres. In a shared duct the cables touch
        // one another directly, so it is the cable's own diameter.
        const double d = oneDuct ? k_.D_ext : c_.D_ext_ast;
        const auto xOf = [&](std::int32_t j) { return x0_ + j * d / 2.0; };
        // Phase 0 is the top of an equilateral triangle and phases -1 and 1 its base. With d = 40
        // the base centres lie at x0 - 20 and x0 + 20, y0 + 10, and the top at y0 - 24.6; that is
        // 34.6 higher, which makes each side 40.
        const auto yOf = [&](std::int32_t j) {
            return j == 0 ? y0_ - d * (std::numbers::sqrt3 / 2.0 - 0.25) : y0_ + d / 4.0;
        };
        // One trefoil unless the installation is in air with a configuration other than ca3Trefoil
        // and caTrefoilWall; then the circuit's own counts and spacings give a grid of copies.
        std::int32_t nh = 1;
        std::int32_t nv = 1;
        double sh = 0.0;
        double sv = 0.0;
        if (inAir_ && c_.ConfigAir != ca3Trefoil && c_.ConfigAir != caTrefoilWall) {
            nh = c_.NhorizontalAir;
            nv = c_.NverticalAir;
            sh = c_.ShorizontalAir;
            sv = c_.SverticalAir;
        }
        for (std::int32_t j = -1; j <= 1; ++j) {
            if (!ductFor(j)) {
                continue;
            }
            // yOf(0) is the top cable, too high to place a shared duct by. DrawDuct treats the
            // given point as a cable resting on the duct's bottom: with d = 40 the point is y0 +
            // 16 and the inner bottom y0 + 36, just under the base cables, which reach y0 + 30
            // beside the centre line.
            const double yDuct = oneDuct && j == 0 ? y0_ + d / 2.5 : yOf(j);
            for (std::int32_t k = 0; k < nh; ++k) {
                for (std::int32_t l = 0; l < nv; ++l) {
                    // Copies run to the right with k and upward with l, because y grows downward.
                    at(xOf(j) + k * sh, yDuct - l * sv);
                    duct();
                }
            }
        }
        const bool vertical = IsVerticalConfigAir(c_.ConfigAir);
        for (std::int32_t j = -1; j <= 1; ++j) {
            for (std::int32_t k = 0; k < nh; ++k) {
                for (std::int32_t l = 0; l < nv; ++l) {
                    at(xOf(j) + k * sh, yOf(j) - l * sv);
                    section();
                    // One bar per trefoil, drawn with phase 0 because that one lies on the centre
                    // line. Its height is that of the base cables, not of phase 0 itself. In a
                    // trough the lowest row gets no bar.
                    if (inAir_ && j == 0 && !(l == 0 && trough_)) {
                        support(c_.X, y0_ + d / 4.0 - l * sv, vertical);
                    }
                }
                // After the inner loop the circuit still stands at the last l, so the sun is
                // placed from the highest trefoil of this column.
                if (inAir_ && j == 0 && solar_) {
                    sun();
                }
            }
        }
    }

    // Three cables in a row. In air they are s_ apart, side by side around x0 or stacked upward
    // from y0; otherwise they are the circuit's Distance apart, side by side.
    void flat()
    {
        const bool vertical = IsVerticalConfigAir(c_.ConfigAir);
        for (std::int32_t j = -1; j <= 1; ++j) {
            if (inAir_) {
                if (vertical) {
                    // With s_ = 50 the phases -1, 0 and 1 lie at y0, y0 - 50 and y0 - 100, so the
                    // base position is the lowest cable and not the middle one.
                    at(x0_, y0_ - (j + 1) * s_);
                } else {
                    at(x0_ + j * s_, y0_);
                }
            } else {
                at(x0_ + j * c_.Distance, y0_);
            }
            // The duct goes first: its inside is filled black and would otherwise hide the cable.
            if (ductFor(j)) {
                duct();
            }
            section();
            if (!inAir_) {
                continue;
            }
            // Phase 1 is the rightmost or the highest cable, so the sun stands clear of the
            // others.
            if (j == 1 && solar_) {
                sun();
            }
            if (!trough_ && (j == 0 || isSpacedVertical(c_.ConfigAir))) {
                // A touching stack is supported from below: at j == 0 the circuit's Y is one
                // spacing above y0, while the lowest cable lies at y0.
                const double y = isTouchingVertical(c_.ConfigAir) ? y0_ : c_.Y;
                support(c_.X, y, vertical);
            }
        }
    }

    // In air the cable is repeated in a grid, to the right and upward from the base position; in
    // any other laying there is one cable at the base position.
    void threeCore()
    {
        if (!inAir_) {
            at(x0_, y0_);
            if (c_.Buis.CableInDuct) {
                duct();
            }
            section();
            return;
        }
        if (solar_) {
            sun();
        }
        for (std::int32_t k = 0; k < c_.NhorizontalAir; ++k) {
            for (std::int32_t l = 0; l < c_.NverticalAir; ++l) {
                at(x0_ + k * c_.ShorizontalAir, y0_ - l * c_.SverticalAir);
                if (c_.Buis.CableInDuct) {
                    duct();
                }
                section();
                if (!trough_) {
                    support(c_.X, y0_ - l * c_.SverticalAir, false);
                }
            }
        }
    }

    // Not const, because its X and Y serve as the drawing position and change with each cable.
    TCircuit &c_;
    const TKabeltype &k_;
    double x0_;
    double y0_;
    // Distance between neighbouring cables in millimetres; flat() reads it for a laying in air.
    double s_;
    TTekenMode mode_;
    TekenCanvas &canvas_;
    float zoom_;
    std::int32_t ox_;
    std::int32_t oy_;
    bool inAir_;
    bool trough_;
    bool solar_;
};

// Whether the labels of a presentation are drawn at this zoom: on the screen a text smaller
// than two pixels is left out.
bool LabelsShown(const TTakPresentatie &p, TTekenMode mode, float zoom)
{
    // Exactly two is left out as well: size 8 at zoom 0.25 gives 2.0 and is not drawn, size 9
    // gives 2.25 and is. Other modes than the screen draw labels at any size.
    return mode != tmScherm || p.TekstGrootte * static_cast<double>(zoom) > 2.0;
}

// Shared by the ordinary labels and the fault lines, which differ in their lines and in the offset
// (dx, dy) from the circuit's centre. The shift moves that centre, so the presentation's own
// offset stays as it is.
void drawLabelBlock(const TOmgeving &omgeving, const TCircuit &circuit, const TTakPresentatie &p,
                    const TStringList &lines, std::int32_t dx, std::int32_t dy, TPoint shift,
                    const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas, float zoom,
                    std::int32_t ox, std::int32_t oy, const LabelLook &look)
{
    if (lines.empty()) {
        return;
    }
    // The selection colour is a matter of the screen; a print keeps the presentation's colour for
    // a selected circuit too.
    const TColor kleur =
        mode == tmScherm && circuit.Selected ? SelectionColour() : p.TekenTekstKleur;
    std::int32_t cx = Round(circuit.Xpos[0]);
    std::int32_t cy = Round(circuit.Depth[0]);
    GetCircuitCentre(omgeving, &circuit, cx, cy, false);
    cx = ShiftedOffset(cx, shift.X);
    cy = ShiftedOffset(cy, shift.Y);
    // The label's own height decides, not the circuit's: a centre at 800 with dy = -900 puts the
    // label at -100, in the air, although the cable is buried. Ground level itself counts as
    // ground. The sum is made in 64 bits so that it cannot overflow.
    const std::optional<TColor> fill =
        std::int64_t{cy} + dy >= 0 ? look.FillBelowGround : look.FillAboveGround;
    DrawTekstBlok(&lines, kleur, std::max<std::int32_t>(p.TekstGrootte, look.MinTextSize),
                  p.Lettertype, p.TekstStijl, cx, cy, dx, dy, p.TekstOpDeKop, clipRect, mode,
                  canvas, zoom, ox, oy, fill, LineFactorOf(look.FontLines, p.Lettertype));
}

} // namespace

// Draws with whatever pen the caller has set.
void DrawModelLine(TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY,
                   double x1, double y1, double x2, double y2)
{
    CanvasMoveTo(canvas, Px(x1, zoom, offsetX), Px(y1, zoom, offsetY));
    CanvasLineTo(canvas, Px(x2, zoom, offsetX), Px(y2, zoom, offsetY));
}

void DrawAirHatch(TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY)
{
    SetCanvasPenColor(canvas, kZwart);
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasPenWidth(canvas, Pz(1.0, zoom));
    DrawModelLine(canvas, zoom, offsetX, offsetY, 0, 0, 0, -1000);
    DrawModelLine(canvas, zoom, offsetX, offsetY, -10, 0, -10, -1000);
    // Stroke i runs from (0, -10i) to (-10, -10i + 10): the first from (0, -10) to (-10, 0), the
    // last from (0, -1000) to (-10, -990). Together they fill the band between the two vertical
    // lines exactly.
    for (std::int32_t i = 1; i <= 100; ++i) {
        DrawModelLine(canvas, zoom, offsetX, offsetY, 0, -10.0 * i, -10, -10.0 * i + 10);
    }
}

void DrawTrough(const TOmgeving &omgeving, const TCircuit &circuit, double lift,
                TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY)
{
    const TTroughFilling filling = omgeving.Geul.TroughFilling;
    SetCanvasBrushColor(canvas, filling == tfSandFilled ? kTroughZand : kTroughLeeg);
    SetCanvasBrushStyle(canvas, bsSolid);
    SetCanvasPenHairline(canvas);
    // A thin grey outline sets the trough off against the air and the ground.
    SetCanvasPenColor(canvas, kTroughRand);
    SetCanvasPenStyle(canvas, psSolid);
    TRect r;
    GetCircuitRect(omgeving, &circuit, true, r);
    // Margin of half a D_ext_ast that keeps the trough's walls clear of the circuit's rectangle.
    const double h = circuit.D_ext_ast / 2.0;
    if (filling == tfUnFilled) {
        // An unfilled trough has its top at ground level whatever the circuit's rectangle or lift.
        // Since y = 0 maps to offsetY, the edge is nudged in pixels: 2 below that line for
        // lNoSolar, 2 above it for other layings.
        const std::int32_t k = omgeving.Lay == lNoSolar ? -2 : 2;
        CanvasRectangle(canvas, Px(r.Left - h, zoom, offsetX), CheckedSub(offsetY, k),
                        Px(r.Right + h, zoom, offsetX), CheckedAdd(Px(r.Bottom, zoom, offsetY), 1));
    } else {
        CanvasRectangle(canvas, Px(r.Left - h, zoom, offsetX), Px(r.Top - lift - h, zoom, offsetY),
                        Px(r.Right + h, zoom, offsetX), Px(r.Bottom + h, zoom, offsetY));
    }
}

void DrawDuct(const TCircuit &circuit, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
              std::int32_t offsetY)
{
    const RBuis &buis = circuit.Buis;
    const double x = circuit.X;
    // The circuit's Y is the centre of the cable, and the duct's centre lies higher by half the
    // free space. For a cable of 40 in a duct of 100 inside that is 30, so the inner bottom is 50
    // - 30 = 20 below the cable's centre, which is the cable's radius.
    const double y = circuit.Y - (buis.DductInt - kabeltypeOf(circuit).D_ext) / 2.0;
    setFill(canvas, kBuiswand);
    disc(canvas, zoom, offsetX, offsetY, x, y, buis.DductExt);
    // The black inner disc leaves a ring of the grey one visible, and that ring is the duct's
    // wall.
    SetCanvasBrushColor(canvas, kZwart);
    disc(canvas, zoom, offsetX, offsetY, x, y, buis.DductInt);
    // Without a clear brush the outline drawn last would fill over the ring and the inside.
    SetCanvasBrushStyle(canvas, bsClear);
    SetCanvasPenColor(canvas, kZwart);
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasPenWidth(canvas, Pz(1.0, zoom));
    disc(canvas, zoom, offsetX, offsetY, x, y, buis.DductExt);
}

void DrawCableSupport(double x, double y, const TCircuit &circuit, bool vertical, TTekenMode mode,
                      TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY)
{
    (void)mode;
    double w = kabeltypeOf(circuit).D_ext;
    if (!circuit.Buis.CablesInOneDuct) {
        // Adds the duct's wall on both sides: a cable of 40 with a duct of 110 outside and 100
        // inside gives 50.
        w += circuit.Buis.DductExt - circuit.Buis.DductInt;
    }
    // Half the length of the bar. With w = 40 it is 20 for a three-core cable, 40 for a trefoil
    // (its two base cables side by side), and for flat cables 40 when stacked or 80 when side by
    // side. cNone leaves a bar without length.
    double half = 0.0;
    switch (circuit.CableConfig) {
    case cThreeCore:
        half = w / 2.0;
        break;
    case cSingleTrefoil:
        half = w;
        break;
    case cSingleFlat:
        half = vertical ? w : 2.0 * w;
        break;
    case cNone:
        break;
    }
    setFill(canvas, kZwart);
    // The bar starts at the underside of a cable centred on y and is 8 mm thick.
    CanvasRectangle(canvas, Px(x - half, zoom, offsetX), Px(y + w / 2.0, zoom, offsetY),
                    Px(x + half, zoom, offsetX), Px(y + w / 2.0 + 8.0, zoom, offsetY));
}

void DrawSun(const TCircuit &circuit, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
             std::int32_t offsetY)
{
    const double cx = circuit.X + 180.0;
    const double cy = circuit.Y - 300.0;
    setFill(canvas, kZon);
    disc(canvas, zoom, offsetX, offsetY, cx, cy, 60.0);
    // setFill left the pen clear but yellow, so the rays need just a style and a width.
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasPenWidth(canvas, Pz(3.0, zoom));
    // Rays 20 degrees apart; the one for i = 18 is at 360 degrees and falls on the first. They
    // start at 28, inside the disc's radius of 30, so that no gap shows between disc and ray.
    for (std::int32_t i = 0; i <= 18; ++i) {
        const double a = i * 20.0 * std::numbers::pi / 180.0;
        DrawModelLine(canvas, zoom, offsetX, offsetY, cx + 28.0 * std::sin(a),
                      cy + 28.0 * std::cos(a), cx + 40.0 * std::sin(a), cy + 40.0 * std::cos(a));
    }
}

void DrawCircuitLabels(const TOmgeving &omgeving, const TCircuit &circuit,
                       const TTakPresentatie &presentatie, const TRect &clipRect, TTekenMode mode,
                       TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY,
                       bool resultMode, TPoint shift, const LabelLook &look)
{
    // Edit and result labels share one offset, while the fault lines have an offset of their own,
    // so the two blocks can stand apart.
    drawLabelBlock(omgeving, circuit, presentatie,
                   resultMode ? circuit.ResultStrings : circuit.EditStrings, presentatie.StringsX,
                   presentatie.StringsY, shift, clipRect, mode, canvas, zoom, offsetX, offsetY,
                   look);
}

void DrawCircuitStoringLabels(const TOmgeving &omgeving, const TCircuit &circuit,
                              const TTakPresentatie &presentatie, const TRect &clipRect,
                              TTekenMode mode, TekenCanvas &canvas, float zoom,
                              std::int32_t offsetX, std::int32_t offsetY, bool resultMode,
                              TPoint shift, const LabelLook &look)
{
    if (!resultMode) {
        return;
    }
    drawLabelBlock(omgeving, circuit, presentatie, circuit.StoringStrings,
                   presentatie.StoringStringsX, presentatie.StoringStringsY, shift, clipRect, mode,
                   canvas, zoom, offsetX, offsetY, look);
}

void DrawCircuitLabelLayer(TNetwerk &netwerk, const TSheet *sheet, const TRect &clipRect,
                           TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                           std::int32_t offsetY, bool resultMode, const LabelStacking &how,
                           const CircuitLabelShifts &shifts, const LabelLook &look,
                           const LabelLayerGuard &guard)
{
    if (netwerk.Omgeving == nullptr) {
        return;
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    LabelLook drawn = look;
    // Text is drawn no smaller than the size the stacking was given, so that labels match the room
    // the shifts were worked out for.
    drawn.MinTextSize = std::max(look.MinTextSize, how.MinTextSize);
    // The circuit of each presentation drawn, for the guard.
    std::unordered_map<const TZelmarObjectPresentatie *, const TCircuit *> circuitOf;
    for (const auto &tak : netwerk.TakLijst) {
        if (const auto *circuit = dynamic_cast<const TCircuit *>(tak.get())) {
            for (const auto &item : circuit->Presentaties) {
                circuitOf[item.get()] = circuit;
            }
        }
    }
    // Runs one part of a circuit's drawing through the guard, or directly when the guard is empty.
    // A presentation that belongs to no circuit in the network is skipped. The parts capture local
    // variables by reference, so a guard must run them before it returns and must not keep them.
    const auto guarded = [&](const TZelmarObjectPresentatie *p, const std::function<void()> &part) {
        const auto found = circuitOf.find(p);
        if (found == circuitOf.end()) {
            return;
        }
        if (guard) {
            guard(*found->second, part);
        } else {
            part();
        }
    };
    // The lines to the labels placed away from their circuits, under the labels.
    const std::vector<LabelLeader> leaders =
        MovedLabelLeaders(netwerk, sheet, resultMode, how, shifts);
    for (const LabelLeader &leader : leaders) {
        guarded(leader.Presentatie, [&] {
            SetCanvasPenColor(canvas, mode == tmZwartWit ? kZwart : kLeader);
            SetCanvasPenStyle(canvas, psSolid);
            SetCanvasPenWidth(canvas, std::max(1, look.LeaderPenWidth));
            DrawModelLine(canvas, zoom, offsetX, offsetY, leader.From.X, leader.From.Y, leader.To.X,
                          leader.To.Y);
        });
    }
    // A circuit whose label found no room has a corner of its rectangle marked; its text is
    // the circuit's tooltip on the screen.
    for (const LeftOutLabel &left : LeftOutLabels(netwerk, sheet, resultMode, how, shifts)) {
        if (!LabelsShown(*left.Presentatie, mode, zoom)) {
            continue;
        }
        guarded(left.Presentatie, [&] {
            const std::int32_t right = Px(left.Circuit.Right, zoom, offsetX);
            const std::int32_t top = Px(left.Circuit.Top, zoom, offsetY);
            // Measured in pixels, so the mark keeps its size at any zoom, with a minimum of 3. For
            // right = 200, top = 50 and size 8 the triangle is (192, 50), (200, 50), (200, 58).
            const std::int32_t size = std::max(3, look.MarkPixels);
            setFill(canvas, mode == tmZwartWit ? kZwart : kLeftOutMark);
            const std::array<TPoint, 3> corner{TPoint{CheckedSub(right, size), top},
                                               TPoint{right, top},
                                               TPoint{right, CheckedAdd(top, size)}};
            CanvasPolygon(canvas, corner);
            // Undoes the filled brush and clear pen of setFill, so that what is drawn next is not
            // affected by them.
            SetCanvasBrushStyle(canvas, bsClear);
            SetCanvasPenStyle(canvas, psSolid);
        });
    }
    // The labels; on the screen those of the selected circuits last, as their circuits are.
    const bool screen = mode == tmScherm;
    // On the screen the first pass takes the unselected circuits and the second the selected ones,
    // which end up on top. In other modes the first pass draws them all in list order and the
    // second skips everything, so no label is drawn twice.
    for (const bool selected : {false, true}) {
        for (const auto &tak : netwerk.TakLijst) {
            const auto *circuit = dynamic_cast<const TCircuit *>(tak.get());
            if (circuit == nullptr || (how.SelectedOnly && !circuit->Selected) ||
                (screen && circuit->Selected != selected) || (!screen && selected)) {
                continue;
            }
            for (const auto &item : circuit->Presentaties) {
                const auto *p = dynamic_cast<const TTakPresentatie *>(item.get());
                if (p == nullptr || !IsTakPresentatieVisibleOnSheet(*p, sheet) || p->GeenTekst ||
                    !LabelsShown(*p, mode, zoom)) {
                    continue;
                }
                const CircuitLabelShift shift = LabelShiftOf(shifts, p);
                // Both blocks form one guarded part: when the first fails, the second is left out
                // with it.
                guarded(p, [&] {
                    if (!shift.StringsLeftOut) {
                        DrawCircuitLabels(omgeving, *circuit, *p, clipRect, mode, canvas, zoom,
                                          offsetX, offsetY, resultMode, BlockShift(shift, false),
                                          drawn);
                    }
                    if (!shift.StoringLeftOut) {
                        DrawCircuitStoringLabels(omgeving, *circuit, *p, clipRect, mode, canvas,
                                                 zoom, offsetX, offsetY, resultMode,
                                                 BlockShift(shift, true), drawn);
                    }
                });
            }
        }
    }
}

void DrawOmgevingBackground(const TOmgeving &omgeving, const TSheet *sheet, const TRect &clipRect,
                            TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                            std::int32_t offsetY)
{
    (void)sheet;
    if (IsOmgevingInAir(omgeving)) {
        DrawAirHatch(canvas, zoom, offsetX, offsetY);
    }
    const RBuisbank &bank = omgeving.Buisbank;
    if (!bank.Aanwezig) {
        return;
    }
    // The bank is centred on x = 0 and on its own Y. Halving drops a fraction, so a width of 501
    // runs from -250 to 250. The checked operations guard the coordinates against overflow.
    const std::int32_t x1 = CheckedNeg(bank.Width / 2);
    const std::int32_t x2 = bank.Width / 2;
    const std::int32_t y1 = CheckedSub(bank.Y, bank.Height / 2);
    const std::int32_t y2 = CheckedAdd(bank.Y, bank.Height / 2);
    if (!BoxOverlapsRect(x1, y1, x2, y2, clipRect)) {
        return;
    }
    setFill(canvas, kBuisbank);
    if (mode != tmScherm) {
        // On white paper the grey block gets an edge of its own; on screen the ground around it
        // sets it off.
        SetCanvasPenColor(canvas, kDuctBankEdge);
        SetCanvasPenStyle(canvas, psSolid);
    }
    CanvasRectangle(canvas, Px(x1, zoom, offsetX), Px(y1, zoom, offsetY), Px(x2, zoom, offsetX),
                    Px(y2, zoom, offsetY));
    SetCanvasBrushStyle(canvas, bsClear);
}

void DrawGroundSurface(const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas, float zoom,
                       std::int32_t offsetX, std::int32_t offsetY, std::int32_t penWidth)
{
    // A clip that merely touches ground level with an edge gets no line, and neither does one
    // without width. A clip from -200 to 1500 does.
    if (clipRect.Top >= 0 || clipRect.Bottom <= 0 || clipRect.Left >= clipRect.Right) {
        return;
    }
    SetCanvasPenColor(canvas, mode == tmZwartWit ? kZwart : kGroundSurface);
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasPenWidth(canvas, std::max(penWidth, 1));
    DrawModelLine(canvas, zoom, offsetX, offsetY, clipRect.Left, 0, clipRect.Right, 0);
}

void CircuitBasePosition(const TOmgeving &omgeving, const TCircuit &circuit, double &x0, double &y0)
{
    x0 = circuit.Xpos[0];
    y0 = circuit.Depth[0];
    const bool trough = omgeving.Geul.CableInTrough;
    if (trough) {
        if (omgeving.Geul.TroughFilling != tfSandFilled) {
            x0 = GetAirCircuitX(circuit);
            y0 = rectHeight(omgeving, circuit);
        } else {
            x0 = circuit.Xpos[0];
            y0 = circuit.Depth[0];
        }
    }
    if (IsOmgevingInAir(omgeving)) {
        // Without a trough the circuit hangs above the ground by twice its D_ext_ast: 40 gives y =
        // -80. In a trough the height of its rectangle is used as a depth below ground level.
        y0 = trough ? rectHeight(omgeving, circuit) : -2.0 * circuit.D_ext_ast;
        x0 = GetAirCircuitX(circuit);
    }
    // Comes last on purpose: for a buried laying the circuit's own place wins over what the trough
    // set above.
    if (IsOmgevingBuried(omgeving)) {
        x0 = circuit.Xpos[0];
        y0 = circuit.Depth[0];
    }
}

TCircuit &DrawCircuit(const TOmgeving &omgeving, TCircuit &circuit, const TSheet *sheet,
                      const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas, float zoom,
                      std::int32_t offsetX, std::int32_t offsetY, bool resultMode, bool labels)
{
    double x0 = 0.0;
    double y0 = 0.0;
    CircuitBasePosition(omgeving, circuit, x0, y0);

    // Drawn before the loop over the presentations, so that the trough lies under the cables and
    // is not painted again over those of an earlier presentation.
    if (omgeving.Geul.CableInTrough && circuit.CableConfig != cNone &&
        IsTakVisibleOnSheet(circuit, sheet)) {
        // Half the height of the triangle of a trefoil, whose top cable rises above the base
        // position: a D_ext_ast of 40 gives 17.3. DrawTrough uses it for a filled trough; the top
        // of an unfilled one ignores it.
        const double lift =
            circuit.CableConfig == cSingleTrefoil ? circuit.D_ext_ast * std::numbers::sqrt3 / 4.0 : 0.0;
        DrawTrough(omgeving, circuit, lift, canvas, zoom, offsetX, offsetY);
    }

    // Cable spacing for flat cables in air. With a D_ext_ast of 40 it is 70 for caSingleCable, 40
    // for touching cables and 80 for ca3SpacedV; other configurations leave it at 0.
    double s = 0.0;
    switch (circuit.ConfigAir) {
    case caSingleCable:
        s = 1.75 * circuit.D_ext_ast;
        break;
    case ca3TouchingH:
    case ca3TouchingV:
        s = circuit.D_ext_ast;
        break;
    case ca3SpacedV:
        s = 2.0 * circuit.D_ext_ast;
        break;
    default:
        break;
    }

    // The circuit's X, Y end at the base position, also when a drawing step raises.
    struct BackToBase {
        TCircuit &c;
        double x;
        double y;
        ~BackToBase()
        {
            c.X = x;
            c.Y = y;
        }
    } backToBase{circuit, x0, y0};

    circuit.X = x0;
    circuit.Y = y0;
    for (const auto &item : circuit.Presentaties) {
        const auto *p = dynamic_cast<const TTakPresentatie *>(item.get());
        if (p == nullptr || !IsTakPresentatieVisibleOnSheet(*p, sheet)) {
            continue;
        }
        // The presentation itself is not passed on: the phases come from the circuit, and
        // presentations differ here in their labels and note.
        PhaseTekenaar(omgeving, circuit, x0, y0, s, mode, canvas, zoom, offsetX, offsetY).draw();

        if (labels && LabelsShown(*p, mode, zoom) && !p->GeenTekst) {
            // Called with the default shift and look: the labels stay at their own offsets,
            // without a fill behind them and without a minimum text size.
            DrawCircuitLabels(omgeving, circuit, *p, clipRect, mode, canvas, zoom, offsetX, offsetY,
                              resultMode);
            DrawCircuitStoringLabels(omgeving, circuit, *p, clipRect, mode, canvas, zoom, offsetX,
                                     offsetY, resultMode);
        }
        if (p->TekenNotitie && !circuit.Notitie.empty()) {
            // The note as hit-testing and the extents see it: the part before any "@n:"
            // marker, hanging from the circuit's bottom-right corner.
            std::string scratch;
            // The view may point into scratch, which therefore has to live until DrawNotitie has
            // returned.
            const std::string_view shown = ShownNotitie(circuit.Notitie, scratch);
            std::int32_t ax = Round(x0);
            std::int32_t ay = Round(y0);
            GetCircuitNoteAnchor(omgeving, circuit, ax, ay);
            DrawNotitie(shown, circuit.Selected, p->Lettertype, ax, ay, p->NotitieX, p->NotitieY,
                        clipRect, mode, canvas, zoom, offsetX, offsetY);
        }
    }
    return circuit;
}

} // namespace kelvo
