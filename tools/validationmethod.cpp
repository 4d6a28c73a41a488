// Kelvo's method worked out from the brochure's published inputs with plain formulas,
// independent of the program's code, and the brochure's rating equation that takes them in.

#include "validation.h"
#include "validationcases.h"

#include <cmath>
#include <numbers>

namespace kelvo::validation {

namespace {

constexpr double Pi = std::numbers::pi;

// T of a cylindrical layer from diameter d to D of thermal resistivity rho.
double Layer(double rho, double d, double D)
{
    return rho / (2.0 * Pi) * std::log(D / d);
}

// Capacitance (F/m) of insulation of permittivity eps between diameters d and D.
double Capacitance(double eps, double d, double D)
{
    return eps / (18.0 * std::log(D / d)) * 1e-9;
}

// Eddy-current loss factor lambda1'' of the sheaths of single-core cables in trefoil
// (IEC 60287-1-1): sheath resistance Rs and conductor resistance R (Ohm/m), mean diameter d,
// spacing s, thickness ts and outer diameter Ds of the sheath (mm), resistivity rho of its metal
// at 20 degC, angular frequency omega. Kelvo adds the term (beta1 ts)^4 / 12e12 from m = 0.1 on.
double TrefoilEddy(double Rs, double R, double d, double s, double ts, double Ds, double rho,
                   double omega)
{
    const double m = omega / Rs * 1e-7;
    const double d2s = d / (2.0 * s);
    const double lambda0 = 3.0 * (m * m / (1.0 + m * m)) * d2s * d2s;
    const double delta1 = (1.14 * std::pow(m, 2.45) + 0.33) * std::pow(d2s, 0.92 * m + 1.66);
    const double beta1 = std::sqrt(4.0 * Pi * omega / (rho * 1e7));
    const double gs = 1.0 + std::pow(ts / Ds, 1.74) * (beta1 * Ds * 1e-3 - 1.6);
    const double E = m >= 0.1 ? std::pow(beta1 * ts, 4.0) / 12e12 : 0.0;
    return Rs / R * (gs * lambda0 * (1.0 + delta1) + E);
}

constexpr double Omega = 2.0 * Pi * 50.0;

double SheathResistanceAt(const SheathLoss &s, double theta)
{
    return s.Rs20 * (1.0 + s.alpha * (theta - 20.0));
}

// ln(u + sqrt(u^2 - 1)) of a cable of diameter De whose axis lies at depth y.
double OwnLog(double y, double De)
{
    const double u = 2.0 * y / De;
    return std::log(u + std::sqrt(u * u - 1.0));
}

// External thermal resistance of one of the two lower cables of three equally loaded touching
// cylinders of diameter De in trefoil whose centre lies at depth L, in ground of resistivity
// rho: the cylinder by itself and the images of the other two (the heating each gives it).
struct TrefoilT4 {
    double alone = 0.0;
    double mutual = 0.0;
};
TrefoilT4 TrefoilByImages(double L, double De, double rho)
{
    const double s = De;
    const double yLow = L + s / (2.0 * std::sqrt(3.0));
    const double yTop = L - s / std::sqrt(3.0);
    TrefoilT4 t;
    t.alone = rho / (2.0 * Pi) * OwnLog(yLow, De);
    const double other = std::hypot(s, 2.0 * yLow) / s;      // the other lower cable
    const double top = std::hypot(s / 2.0, yLow + yTop) / s; // the upper cable
    t.mutual = rho / (2.0 * Pi) * (std::log(other) + std::log(top));
    return t;
}

// IEC's closed form for three touching cables in trefoil without a metal sheath.
double NonMetallicTrefoilT4(double L, double De, double rho)
{
    const double u = 2.0 * L / De;
    return rho / (2.0 * Pi) * (std::log(2.0 * u) + 2.0 * std::log(u));
}

// The rating of the cable in a duct of its own, the ducts in touching trefoil, by the brochure's
// equation with Kelvo's way of the external thermal resistance: T4' of the air in the duct at the
// mean of the cable surface and the duct's inner wall, which the heat at the current sets, T4''
// of the duct wall, and the duct with the images of the other two.
struct DuctRating {
    double T4 = 0.0;
    TrefoilT4 around;
};
DuctRating RateInDucts(Terms t, const TrefoilCable &cable)
{
    DuctRating r;
    r.around = TrefoilByImages(cable.depth, cable.ductOuter, cable.groundRho);
    const double wall = Layer(3.5, cable.ductInner, cable.ductOuter); // polyethylene
    // U, V, Y of a plastic duct (IEC 60287-2-1).
    constexpr double U = 1.87;
    constexpr double V = 0.312;
    constexpr double Y = 0.0037;
    double medium = 0.3;
    for (int step = 0; step < 200; ++step) {
        t.T4 = medium + wall + r.around.alone + r.around.mutual;
        const Outcome o = Rate(t);
        const double W = t.n * (o.Wc * (1.0 + t.lambda1 + t.lambda2) + t.Wd);
        const double thetaMedium = o.thetaSurface - W * medium / 2.0;
        medium = U / (1.0 + 0.1 * (V + Y * thetaMedium) * cable.outer);
    }
    r.T4 = t.T4;
    return r;
}

void AddTrefoilValues(const CaseEntry &entry, const TrefoilCable &cable, Values &values)
{
    // One insulation of XLPE from the conductor to the sheath; for the capacitance the gap
    // between the insulation and the sheath split evenly between both sides.
    const double T1 = Layer(cable.insulationRho, cable.conductor, cable.underSheath);
    const double gap = (cable.underSheath - cable.conductor - 2.0 * cable.insulation) / 2.0;
    const double from = cable.conductor + gap;
    const double to = from + 2.0 * cable.insulation;
    values["method T1"] = T1;
    values["gap"] = gap;
    values["gap half"] = gap / 2.0;
    values["C from"] = from;
    values["C to"] = to;
    values["method C"] = Capacitance(cable.permittivity, from, to);
    values["method T3"] = Layer(cable.servingRho, cable.overSheath, cable.outer);
    // Below U0 = 127 kV Kelvo leaves the dielectric loss of XLPE out.
    values["method Wd"] = 0.0;
    if (cable.ductOuter > 0.0) {
        Terms t = entry.published;
        t.Wd = 0.0;
        t.T1 = T1;
        const DuctRating ducts = RateInDucts(t, cable);
        values["method T4"] = ducts.T4;
        values["duct alone"] = ducts.around.alone;
        values["duct mutual"] = ducts.around.mutual;
    } else {
        const TrefoilT4 t4 = TrefoilByImages(cable.depth, cable.outer, cable.groundRho);
        values["method T4"] = t4.alone + t4.mutual;
        values["method T4 mutual"] = t4.mutual;
        values["method T4 nonmetallic"] =
            NonMetallicTrefoilT4(cable.depth, cable.outer, cable.groundRho);
    }
}

// λ1 at the brochure's sheath temperature, with the term Kelvo adds to the eddy-current loss.
void AddSheathValues(const CaseEntry &entry, const SheathLoss &sheath, Values &values)
{
    const double RsHot = SheathResistanceAt(sheath, entry.thetaSheath);
    const double beta1 = std::sqrt(4.0 * Pi * Omega / (sheath.resistivity * 1e7));
    values["method λ1 at θ"] = SheathLossFactor(sheath, entry.published.R, entry.thetaSheath);
    values["E"] = std::pow(beta1 * sheath.thickness, 4.0) / 12e12;
    values["m"] = Omega / RsHot * 1e-7;
}

// A sector conductor as a round one of 1.1 · sqrt(4 A / π), the diameter of a stranded
// conductor with its compaction (TB 880: sqrt(4 A / π)), for the proximity effect and T1; the
// factor 1.5 on ys + yp belongs to pipe-type cables only.
void AddBeltedValues(const CaseEntry &entry, const BeltedCable &cable, Values &values)
{
    const double dx = 1.1 * std::sqrt(4.0 * cable.area / Pi);
    const double t = cable.between;
    const double xp2 = 8.0 * Pi * cable.frequency / cable.Rdc * 1e-7 * cable.kp;
    const double Fxp = xp2 * xp2 / (192.0 + 0.8 * xp2 * xp2);
    const double ratio2 = (dx / (dx + t)) * (dx / (dx + t));
    const double yp = Fxp * ratio2 * (0.312 * ratio2 + 1.18 / (Fxp + 0.27)) * 2.0 / 3.0;
    values["dx"] = dx;
    values["method yp"] = yp;
    values["method R"] = cable.Rdc * (1.0 + cable.ys + yp);
    // T1 of sector cores in a belt (IEC 60287-2-1): the insulation from the bare conductors to
    // the sheath.
    const double around = cable.underSheath - 2.0 * cable.belt;
    values["method T1"] = cable.insulationRho / (2.0 * Pi) * 3.0 *
                          (1.0 + 3.0 * t / (2.0 * Pi * (dx + t) - t)) *
                          std::log(cable.underSheath / around);
    values["method T4"] = cable.plainT4;
    // λ2 is not among the published values: the brochure's terms hold the one that gives the
    // published current with its other values, and the published current alone cannot tell
    // which T4 its rating took.
    Terms plain = entry.published;
    plain.T4 = cable.plainT4;
    values["implied λ2"] = entry.published.lambda2;
    values["implied λ2 plain"] = ImpliedLambda2(plain, entry.current);
    values["T4 chapter 14"] = entry.published.T4;
    values["kelvo T4 to chapter 14"] = values.at("kelvo T4 own") / entry.published.T4;
}

} // namespace

double EquationCurrent(double dTheta, int n, double R, double Wd, double lambda1, double lambda2,
                       double T1, double T2, double T3, double T4)
{
    const double nn = n;
    const double numerator = dTheta - Wd * (0.5 * T1 + nn * (T2 + T3 + T4));
    const double denominator =
        R * (T1 + nn * (1.0 + lambda1) * T2 + nn * (1.0 + lambda1 + lambda2) * (T3 + T4));
    return std::sqrt(numerator / denominator);
}

double CurrentOf(const Terms &t)
{
    return EquationCurrent(t.dTheta, t.n, t.R, t.Wd, t.lambda1, t.lambda2, t.T1, t.T2, t.T3, t.T4);
}

// The heat of all n conductors crosses T3 and T4, that of the conductors and the sheath T2.
Outcome Rate(const Terms &t)
{
    Outcome o;
    o.I = CurrentOf(t);
    o.Wc = o.I * o.I * t.R;
    const double n = t.n;
    const double outer = n * (o.Wc * (1.0 + t.lambda1 + t.lambda2) + t.Wd);
    o.thetaSurface = t.ambient + outer * t.T4;
    o.thetaSheath = o.thetaSurface + outer * t.T3 + n * (o.Wc * (1.0 + t.lambda1) + t.Wd) * t.T2;
    return o;
}

double ImpliedLambda2(const Terms &t, double current)
{
    const double sum = t.dTheta / (current * current * t.R);
    return (sum - t.T1 - t.n * (1.0 + t.lambda1) * t.T2) / (t.n * (t.T3 + t.T4)) - 1.0 - t.lambda1;
}

double SheathLossFactor(const SheathLoss &sheath, double R, double thetaSheath)
{
    const double Rs = SheathResistanceAt(sheath, thetaSheath);
    const double M = Rs / sheath.X;
    const double circulating = Rs / R / (1.0 + M * M);
    const double eddy = TrefoilEddy(Rs, R, sheath.meanDiameter, sheath.spacing, sheath.thickness,
                                    sheath.outer, sheath.resistivity, Omega);
    const double F = (4.0 * M * M * M * M + 4.0 * M * M) / (4.0 * (M * M + 1.0) * (M * M + 1.0));
    return (sheath.circulating ? circulating : 0.0) +
           (sheath.eddy ? (sheath.circulating ? F : 1.0) * eddy : 0.0);
}

double CurrentWithSheathFollowing(Terms t, double thetaConductor, const SheathLoss &sheath)
{
    double I = CurrentOf(t);
    for (int step = 0; step < 100; ++step) {
        const double thetaSheath = thetaConductor - (I * I * t.R + t.Wd / 2.0) * t.T1;
        t.lambda1 = SheathLossFactor(sheath, t.R, thetaSheath);
        const double next = CurrentOf(t);
        const bool settled = std::fabs(next - I) < 1e-9;
        I = next;
        if (settled) {
            break;
        }
    }
    return I;
}

void AddMethodValues(const CaseEntry &entry, Values &values)
{
    if (const auto *trefoil = std::get_if<TrefoilCable>(&entry.cable)) {
        AddTrefoilValues(entry, *trefoil, values);
    } else {
        AddBeltedValues(entry, std::get<BeltedCable>(entry.cable), values);
    }
    if (const auto *sheath = std::get_if<SheathLoss>(&entry.sheath)) {
        AddSheathValues(entry, *sheath, values);
    }
}

} // namespace kelvo::validation
