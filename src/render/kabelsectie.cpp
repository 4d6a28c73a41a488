#include "render/kabelsectie.h"

#include "base/utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kelvo {

namespace {

constexpr double kEps = 1e-12;
// A conductor more than this many wire sizes across would need millions of wire circles; its
// wires are left out (it would be some metres wide).
constexpr std::int32_t kMaxWireRings = 1000;

TColor invert(TColor c)
{
    return RGBKleur(255 - (c & 0xFF), 255 - ((c >> 8) & 0xFF), 255 - ((c >> 16) & 0xFF));
}

double round6(double v)
{
    return RoundHalfEven(v * 1e6) / 1e6;
}

double sinDeg(double degrees)
{
    return std::sin(degrees * std::numbers::pi / 180.0);
}

double cosDeg(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180.0);
}

// Draws inside one call of DrawKabeltypeSection: the centre of the cores (X, Y), the current
// offset (DX, DY) of the shapes from it, and the mapping to the canvas.
struct Tekenaar {
    TekenCanvas &canvas;
    float zoom;
    std::int32_t offsetX;
    std::int32_t offsetY;
    bool inverted;
    double X;
    double Y;
    double DX = 0.0;
    double DY = 0.0;

    TColor kleur(KabelKleurRol rol) const { return KabelKleur(rol, inverted); }

    void fill(TColor c)
    {
        SetCanvasBrushColor(canvas, c);
        SetCanvasBrushStyle(canvas, bsSolid);
        SetCanvasPenColor(canvas, c);
        SetCanvasPenStyle(canvas, psClear);
        SetCanvasPenHairline(canvas);
    }

    void disc(double d)
    {
        const std::int32_t size = Pz(d, zoom);
        CanvasEllipseAt(canvas, Px(X + DX, zoom, offsetX), Px(Y + DY, zoom, offsetY), size, size);
    }

    void disc(double d, TColor c)
    {
        fill(c);
        disc(d);
    }

    void filler(double d) { disc(d, kleur(KabelKleurRol::Vulling)); }

    // A sector of the given diameter pointing away from the centre at theta degrees from the
    // lower right, pushed outward along its bisector by e.
    void sector(std::int32_t i, double diameter, double e, TColor c)
    {
        const double theta = i * 120.0;
        const double dx = e * sinDeg(theta + 60.0);
        const double dy = e * cosDeg(theta + 60.0);
        const double start = (2.0 * theta * std::numbers::pi / 180.0 - std::numbers::pi / 6.0) *
                             179.98184312415924 / 180.0;
        fill(c);
        const std::int32_t size = Pz(diameter, zoom);
        CanvasPieAt(canvas, Px(X + dx, zoom, offsetX), Px(Y + dy, zoom, offsetY), size, size, start,
                    2.0 * std::numbers::pi / 3.0);
    }

    void ellipse(std::int32_t i, double r, double rx, double ry, TColor c)
    {
        fill(c);
        DrawRotatedEllipse(canvas, zoom, offsetX, offsetY, X + r * sinDeg(i * 120.0),
                           Y + r * cosDeg(i * 120.0), rx, ry,
                           2.0 * std::numbers::pi - i * 2.0 * std::numbers::pi / 3.0);
    }

    void wireCircle(double ox, double oy, std::int32_t size)
    {
        CanvasEllipseAt(canvas, Px(X + DX + ox, zoom, offsetX), Px(Y + DY + oy, zoom, offsetY),
                        size, size);
    }

    // The wires of a stranded conductor of diameter d around (X + DX, Y + DY), each about three
    // pixels across and never smaller than 1 mm.
    void wires(double d)
    {
        std::int32_t b = Round(3.0 / static_cast<double>(zoom));
        if (b < 1) {
            b = 1;
        }
        const double q = d / (2.0 * b);
        const std::int32_t n = Round(q);
        if (n < 2 || n > kMaxWireRings) {
            return;
        }
        SetCanvasPenColor(canvas, kZwart);
        SetCanvasPenStyle(canvas, psSolid);
        SetCanvasPenWidth(canvas, 1);
        const std::int32_t size = Pz(b, zoom);
        for (std::int32_t i = 0; i <= n; ++i) {
            for (std::int32_t j = 0; j <= n; ++j) {
                const double a = i + 1.0 / 3.0;
                const double c = j + 1.0 / 3.0;
                if (!(q * q > a * a + c * c)) {
                    continue;
                }
                SaveCanvasBrush(canvas);
                SetCanvasBrushStyle(canvas, bsClear);
                const double bi = static_cast<double>(b) * i;
                const double bj = static_cast<double>(b) * j;
                wireCircle(-bi, -bj, size);
                wireCircle(bi, bj, size);
                if (i > 0 && j > 0) {
                    wireCircle(bi, -bj, size);
                    wireCircle(-bi, bj, size);
                }
                RestoreCanvasBrush(canvas);
            }
        }
    }
};

TColor geleiderKleur(const TKabeltype &k, bool inverted)
{
    return KabelKleur(k.CondMat == cmCu ? KabelKleurRol::Koper : KabelKleurRol::Aluminium,
                      inverted);
}

void drawSingleCore(const TKabeltype &k, Tekenaar &t)
{
    const std::vector<TKabelLaag> lagen = SingleCoreLayers(k, t.inverted);
    for (std::size_t idx = 0; idx < lagen.size(); ++idx) {
        const TKabelLaag &laag = lagen[idx];
        t.fill(laag.Kleur);
        if (laag.Naam == "Bedding" && idx >= 2 && k.D_arm_int > k.D_she_ext - 2.0 * k.t_she &&
            k.D_she_ext >= k.D_arm_int) {
            // The bedding reaches into the screen.
            const TKabelLaag &buiten = lagen[idx - 1];
            t.disc(buiten.Diameter - 2.0 * buiten.Dikte);
            t.filler(laag.Diameter - 2.0 * laag.Dikte);
            continue;
        }
        t.disc(laag.Diameter);
        if (laag.Naam == "Afscherming") {
            const double binnen = laag.Diameter - 2.0 * laag.Dikte;
            TColor kleur = t.kleur(KabelKleurRol::Vulling);
            for (const TKabelLaag &l : lagen) {
                if (l.Diameter - 2.0 * l.Dikte <= binnen - kEps && l.Diameter >= binnen - kEps) {
                    kleur = l.Kleur;
                    break;
                }
            }
            t.disc(binnen, kleur);
        } else if (laag.Dikte > 0.0) {
            t.filler(laag.Diameter - 2.0 * laag.Dikte);
        }
    }
    if (k.CondType == ctStranded) {
        t.wires(k.d_cond);
    }
}

void drawThreeCore(const TKabeltype &k, Tekenaar &t)
{
    const double s = HalfgeleiderDikte(k);
    const bool pipe = k.SheConfig == scPipeType;

    // Outer layers. A pipe-type cable lays its cores on the bottom of the pipe: the centre of the
    // cores moves up by w while the outer layers and the pipe stay centred on the point.
    if (pipe) {
        const double a = k.ArmType == atWire ? k.D_arm_int + k.d_wire : k.D_arm_ext;
        const double w = (a - k.D_pipe_int) / 2.0;
        t.Y -= w;
        t.DY = w;
    }
    t.disc(k.D_ext, t.kleur(KabelKleurRol::Buitenmantel));
    if (pipe) {
        t.disc(k.D_pipe_ext, t.kleur(KabelKleurRol::Armering));
        t.disc(k.D_pipe_int, kZwart);
        t.DY = 0.0;
    }
    t.disc(k.D_arm_ext <= 0.0 ? k.D_arm_int + 2.0 * k.d_wire : k.D_arm_ext,
           t.kleur(KabelKleurRol::Armering));
    t.filler(k.D_arm_int);
    t.disc(k.ArmMat == samNone || k.ArmConfig != acCommon ? k.D_she_ext + 2.0 * k.t_2 : k.D_arm_int,
           t.kleur(KabelKleurRol::Bedding));
    t.filler(k.D_arm_int - 2.0 * k.t_2);

    const TColor geleider = geleiderKleur(k, t.inverted);
    const TColor isolatie = t.kleur(KabelKleurRol::Isolatie);
    const TColor scherm = t.kleur(KabelKleurRol::Scherm);
    const TColor halfgeleidend = t.kleur(KabelKleurRol::Halfgeleidend);
    const auto atCore = [&](std::int32_t i, double r) {
        t.DX = r * sinDeg(i * 120.0);
        t.DY = r * cosDeg(i * 120.0);
    };
    const auto roundCore = [&](double r, auto &&layers) {
        for (std::int32_t i = 1; i <= 3; ++i) {
            atCore(i, r);
            layers();
            if (k.CondType == ctStranded) {
                t.wires(k.d_cond);
            }
        }
        t.DX = 0.0;
        t.DY = 0.0;
    };

    switch (k.SheConfig) {
    case scSeparate:
    case scSL:
    case scPipeType:
        switch (k.CondConfig) {
        case ccRound: {
            if (k.D_arm_int > k.Doga) {
                t.filler(k.Doga);
            }
            roundCore(k.D_she_ext / std::numbers::sqrt3, [&] {
                if (k.SheMat != samNone && k.t_she >= 0.1) {
                    t.disc(k.D_she_ext, scherm);
                }
                t.disc(k.d_cond + 2.0 * k.t_1 + 4.0 * s, halfgeleidend);
                t.disc(k.d_cond + 2.0 * k.t_1 + 2.0 * s, isolatie);
                t.disc(k.d_cond + 2.0 * s, halfgeleidend);
                t.disc(k.d_cond, geleider);
            });
            break;
        }
        case ccSector: {
            const double r = k.Doga / 2.0 - k.t_she - k.t_1;
            for (std::int32_t i = 0; i <= 2; ++i) {
                if (k.t_she > 0.0 && r + k.t_1 + k.t_she > 0.0) {
                    t.sector(i, 2.0 * (r + k.t_1 + k.t_she), 0.15 / std::numbers::sqrt3, scherm);
                }
                if (r + k.t_1 > 0.0) {
                    t.sector(i, 2.0 * (r + k.t_1), k.t_she / std::numbers::sqrt3, isolatie);
                }
                if (r > 0.0) {
                    t.sector(i, 2.0 * r, (k.t_1 + k.t_she) / std::numbers::sqrt3, geleider);
                }
            }
            break;
        }
        case ccOval: {
            double u = (k.d_she_mi - k.d_cond_mi - 2.0 * k.t_1 - 2.0 * k.t_she) / 4.0;
            if (!(u > 0.0)) {
                u = 0.0;
            }
            const double b =
                std::min(k.t_1 + 2.0 * u, (k.d_she_mi - k.d_cond_mi - 2.0 * k.t_she) / 2.0);
            const double r = k.Doga / 2.0 - k.t_she - b - k.d_cond_mi / 2.0;
            t.filler(k.Doga);
            for (std::int32_t i = 1; i <= 3; ++i) {
                t.ellipse(i, r, k.d_she_ma / 2.0, k.d_she_mi / 2.0, scherm);
                t.ellipse(i, r, k.d_she_ma / 2.0 - k.t_she, k.d_she_mi / 2.0 - k.t_she,
                          halfgeleidend);
                t.ellipse(i, r, k.d_cond_ma / 2.0 + b - u, k.d_cond_mi / 2.0 + b - u, isolatie);
                t.ellipse(i, r, k.d_cond_ma / 2.0 + u, k.d_cond_mi / 2.0 + u, halfgeleidend);
                t.ellipse(i, r, k.d_cond_ma / 2.0, k.d_cond_mi / 2.0, geleider);
            }
            break;
        }
        }
        break;

    case scCommon:
    case scCorrugated:
        if (k.t_she >= 0.1) {
            t.disc(k.D_she_ext, scherm);
        }
        t.filler(k.D_she_ext - 2.0 * k.t_she);
        switch (k.CondConfig) {
        case ccRound:
            roundCore(k.Doga / (2.0 + std::numbers::sqrt3), [&] {
                t.disc(k.d_cond + 2.0 * k.t_1 + 2.0 * s, isolatie);
                t.disc(k.d_cond, geleider);
            });
            break;
        case ccSector: {
            const double r = k.Doga / 2.0 - k.t_1;
            const double doga = round6(k.Doga);
            for (std::int32_t i = 0; i <= 2; ++i) {
                if (doga > 0.0) {
                    t.sector(i, doga, 0.0, isolatie);
                }
                if (r > 0.0) {
                    t.sector(i, 2.0 * r, k.t_1 / std::numbers::sqrt3, geleider);
                }
            }
            break;
        }
        case ccOval: {
            const double r = k.Doga / 2.0 - k.t_1 - k.d_cond_mi / 2.0;
            for (std::int32_t i = 1; i <= 3; ++i) {
                t.ellipse(i, r, k.d_cond_ma / 2.0 + k.t_1, k.d_cond_mi / 2.0 + k.t_1, isolatie);
                t.ellipse(i, r, k.d_cond_ma / 2.0, k.d_cond_mi / 2.0, geleider);
            }
            break;
        }
        }
        break;

    case scBelted: {
        const double g = round6(k.D_she_ext - 2.0 * k.t_she);
        t.disc(k.D_she_ext, scherm);
        t.disc(g, isolatie);
        t.filler(k.Doga);
        const double e = k.Doga - g + 2.0 * k.t_1;
        switch (k.CondConfig) {
        case ccRound:
            roundCore(k.Doga / (2.0 + std::numbers::sqrt3), [&] {
                t.disc(k.d_cond + e, isolatie);
                t.disc(k.d_cond, geleider);
            });
            break;
        case ccSector:
            for (std::int32_t i = 0; i <= 2; ++i) {
                if (k.Doga > 0.0) {
                    t.sector(i, k.Doga, 0.0, isolatie);
                }
                if (k.Doga / 2.0 - e > 0.0) {
                    t.sector(i, 2.0 * (k.Doga / 2.0 - e), e / std::numbers::sqrt3, geleider);
                }
            }
            break;
        case ccOval: {
            const double r = g / 2.0 - k.t_1 - k.d_cond_mi / 2.0;
            for (std::int32_t i = 1; i <= 3; ++i) {
                t.ellipse(i, r, k.d_cond_ma / 2.0 + e / 2.0, k.d_cond_mi / 2.0 + e / 2.0, isolatie);
                t.ellipse(i, r, k.d_cond_ma / 2.0, k.d_cond_mi / 2.0, geleider);
            }
            break;
        }
        }
        break;
    }
    }
}

} // namespace

TColor KabelKleur(KabelKleurRol rol, bool inverted)
{
    TColor c = 0;
    switch (rol) {
    case KabelKleurRol::Armering:
        c = RGBKleur(96, 96, 96);
        break;
    case KabelKleurRol::Koper:
    case KabelKleurRol::Scherm:
        c = RGBKleur(255, 150, 100);
        break;
    case KabelKleurRol::Aluminium:
        c = RGBKleur(211, 211, 211);
        break;
    case KabelKleurRol::Isolatie:
        c = RGBKleur(255, 255, 255);
        break;
    case KabelKleurRol::Vulling:
        c = RGBKleur(192, 192, 192);
        break;
    case KabelKleurRol::Bedding:
    case KabelKleurRol::Oliekanaal:
        c = RGBKleur(0, 0, 0);
        break;
    case KabelKleurRol::Halfgeleidend:
        c = RGBKleur(96, 96, 128);
        break;
    case KabelKleurRol::Buitenmantel:
        c = RGBKleur(200, 0, 0);
        break;
    }
    return inverted ? invert(c) : c;
}

double HalfgeleiderDikte(const TKabeltype &k)
{
    if (k.n_cond < 3) {
        double s = 0.0;
        if (k.ArmConfig == acNone) {
            s = (k.D_she_ext - 2.0 * k.t_she - k.d_cond - 2.0 * k.t_2 - 2.0 * k.t_1) / 4.0;
        } else {
            const double a = k.D_arm_int - 2.0 * k.t_2;
            const double b = k.D_she_ext - 2.0 * k.t_she;
            s = a > b ? (b - k.d_cond - 2.0 * k.t_1) / 4.0 : (a - k.d_cond - 2.0 * k.t_1) / 4.0;
        }
        s = round6(s);
        return s <= 0.0 ? kEps : s;
    }
    double s = 0.0;
    if ((k.SheMat != samNone || k.BedMat != imNone) && k.SheConfig != scCommon) {
        s = (k.D_she_ext - k.d_cond - 2.0 * k.t_1 - 2.0 * k.t_she) / 4.0;
    }
    if (k.D_she_ext >= k.D_arm_int && k.SheMat != samNone && k.ArmConfig != acNone) {
        s = (k.D_arm_int - 2.0 * k.t_2 - 2.0 * k.t_1 - k.d_cond) / 4.0;
    }
    return round6(s);
}

std::vector<TKabelLaag> SingleCoreLayers(const TKabeltype &k, bool inverted)
{
    const double s = HalfgeleiderDikte(k);
    const bool armour = k.ArmMat != samNone;
    const bool sheath = k.SheMat != samNone;
    const auto kleur = [&](KabelKleurRol rol) { return KabelKleur(rol, inverted); };

    std::vector<TKabelLaag> lagen;
    lagen.reserve(10);
    lagen.push_back({k.D_ext, 0.0, "Buitenmantel", kleur(KabelKleurRol::Buitenmantel)});
    if (armour) {
        lagen.push_back({k.D_arm_ext, (k.D_arm_ext - k.D_arm_int) / 2.0, "Armering",
                         kleur(KabelKleurRol::Armering)});
    }
    if (k.BedMat != imNone) {
        double d = 0.0;
        if (armour) {
            d = k.D_arm_int;
        } else if (!sheath) {
            d = k.d_cond + 2.0 * k.t_1 + 2.0 * k.t_2;
        } else {
            d = k.D_she_ext - 2.0 * k.t_she;
        }
        lagen.push_back({d, k.t_2, "Bedding", kleur(KabelKleurRol::Bedding)});
    }
    if (sheath) {
        // Just inside an armour of the same diameter, so the armour ring stays visible.
        const double d = armour && k.D_she_ext == k.D_arm_ext ? k.D_she_ext - kEps : k.D_she_ext;
        lagen.push_back({d, k.t_she, "Afscherming", kleur(KabelKleurRol::Scherm)});
    }
    if (s > kEps) {
        lagen.push_back({k.d_cond + 2.0 * k.t_1 + 4.0 * s, s, "Isolatiescherm",
                         kleur(KabelKleurRol::Halfgeleidend)});
    }
    if (k.InsMat != imNone) {
        lagen.push_back(
            {k.d_cond + 2.0 * k.t_1 + 2.0 * s, k.t_1, "Isolatie", kleur(KabelKleurRol::Isolatie)});
    }
    if (s > kEps) {
        lagen.push_back(
            {k.d_cond + 2.0 * s, s, "Geleiderscherm", kleur(KabelKleurRol::Halfgeleidend)});
    }
    lagen.push_back({k.d_cond, 0.0, "Geleider", geleiderKleur(k, inverted)});
    if (k.OilDuct != odNone && k.d_int_cond > 0.0) {
        lagen.push_back({k.d_int_cond, 0.0, "Oliekanaal", kleur(KabelKleurRol::Oliekanaal)});
    }
    // Largest first, equal diameters in the order above: a stable insertion sort, without the
    // buffer a library stable sort takes on every cable of every paint.
    for (std::size_t i = 1; i < lagen.size(); ++i) {
        for (std::size_t j = i; j > 0 && lagen[j - 1].Diameter < lagen[j].Diameter; --j) {
            std::swap(lagen[j - 1], lagen[j]);
        }
    }
    return lagen;
}

void DrawRotatedEllipse(TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY,
                        double cx, double cy, double rx, double ry, double angle)
{
    constexpr std::int32_t segments = 256;
    const double step = std::numbers::pi / segments; // half the angle of one segment
    const double k = 4.0 / 3.0 * (1.0 - std::cos(step)) / std::sin(step);
    double xs[3 * segments + 1];
    double ys[3 * segments + 1];
    for (std::int32_t i = 0; i < segments; ++i) {
        const double t = i * 2.0 * std::numbers::pi / segments;
        const double c = std::cos(t);
        const double s = std::sin(t);
        xs[3 * i] = rx * c;
        ys[3 * i] = ry * s;
        const std::int32_t before = i == 0 ? 3 * segments - 1 : 3 * i - 1;
        xs[before] = rx * c + k * rx * s;
        ys[before] = ry * s - k * ry * c;
        xs[3 * i + 1] = rx * c - k * rx * s;
        ys[3 * i + 1] = ry * s + k * ry * c;
    }
    xs[3 * segments] = xs[0];
    ys[3 * segments] = ys[0];

    const double ca = std::cos(angle);
    const double sa = std::sin(angle);
    std::vector<TPoint> points(3 * segments + 1);
    for (std::int32_t i = 0; i <= 3 * segments; ++i) {
        const double x = xs[i] * ca - ys[i] * sa + cx;
        const double y = xs[i] * sa + ys[i] * ca + cy;
        points[static_cast<std::size_t>(i)] = TPoint{Px(x, zoom, offsetX), Px(y, zoom, offsetY)};
    }
    CanvasPolygon(canvas, points);
}

void DrawKabeltypeSection(const TKabeltype &kabeltype, double x, double y, bool selected,
                          TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                          std::int32_t offsetY)
{
    if (kabeltype.n_cond > 3) {
        return;
    }
    Tekenaar t{canvas, zoom, offsetX, offsetY, selected && mode == tmScherm, x, y};
    if (kabeltype.n_cond < 3) {
        drawSingleCore(kabeltype, t);
    } else {
        drawThreeCore(kabeltype, t);
    }
}

} // namespace kelvo
