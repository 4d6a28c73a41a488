#include "rating/iec1_1.h"

#include "rating/flatpair.h"
#include "rating/iec1_2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvo {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Sqrt3 = std::numbers::sqrt3;

// ---------------------------------------------------------------------------------------------
// Tables

struct Metal {
    double rho20;   // Ohm.m
    double alpha20; // 1/K
};

// Indexed by TSAMat.
constexpr std::array<Metal, 7> Metals{{
    {2.14e-7, 0.004},     // samLead
    {1.38e-7, 0.0045},    // samSteel
    {3.5e-8, 0.003},      // samBronze
    {7e-7, 0.0},          // samStainlessSteel
    {2.84e-8, 0.00403},   // samAluminium
    {1.7241e-8, 0.00393}, // samCopper
    {0.0, 0.0},           // samNone
}};

constexpr double CopperRho = 1.7241e-8;
constexpr double AluminiumRho = 2.8264e-8; // fallback of the aluminium conductor table
constexpr double CopperAlpha = 0.00393;
constexpr double AluminiumAlpha = 0.00403;

// Nominal cross-sections (mm2) of the conductor resistance table.
constexpr std::array<int, 27> ConductorSizes{4,    6,    10,   16,   25,   35,   50,   70,   95,
                                             120,  150,  185,  240,  300,  400,  500,  630,  800,
                                             1000, 1200, 1400, 1600, 1800, 2000, 2500, 3000, 3500};

// D.c. resistance at 20 degC in Ohm/km by size; 0 where the size is not one of the column.
// Columns 0..3: copper by wire type; column 4: aluminium.
constexpr std::array<std::array<double, 27>, 5> ConductorRdc20{{
    {4.61,   3.08,   1.83,   1.15,   0.727,  0.524,  0.387,  0.268,  0.193,
     0.153,  0.124,  0.0991, 0.0754, 0.0601, 0.0470, 0.0366, 0.0283, 0.0221,
     0.0176, 0.0151, 0.0129, 0.0113, 0.0101, 0.0090, 0.0072, 0.0060, 0.0},
    {4.70,   3.11,   1.84,   1.16,   0.734,  0.529,  0.391,  0.270,  0.195,
     0.154,  0.126,  0.100,  0.0762, 0.0607, 0.0475, 0.0369, 0.0286, 0.0224,
     0.0177, 0.0151, 0.0129, 0.0113, 0.0101, 0.0090, 0.0072, 0.0060, 0.0},
    {4.95,  3.30,  1.91,  1.21,   0.780,  0.554,  0.386,  0.272,  0.206,
     0.161, 0.129, 0.106, 0.0801, 0.0641, 0.0486, 0.0384, 0.0287, 0.0,
     0.0,   0.0,   0.0,   0.0,    0.0,    0.0,    0.0,    0.0,    0.0},
    {5.09,  3.39,  1.95,  1.24,   0.795,  0.565,  0.393,  0.277,  0.210,
     0.164, 0.132, 0.108, 0.0817, 0.0654, 0.0495, 0.0391, 0.0292, 0.0,
     0.0,   0.0,   0.0,   0.0,    0.0,    0.0,    0.0,    0.0,    0.0},
    {7.41,   4.61,   3.08,   1.91,   1.20,   0.868,  0.641,  0.443,  0.320,
     0.253,  0.206,  0.164,  0.125,  0.100,  0.0778, 0.0605, 0.0469, 0.0367,
     0.0291, 0.0247, 0.0212, 0.0186, 0.0165, 0.0149, 0.0127, 0.0106, 0.0085},
}};

// Table value in Ohm/km, or 0 when A is not a size of the column.
double TableRdc(int column, int A)
{
    const auto it = std::lower_bound(ConductorSizes.begin(), ConductorSizes.end(), A);
    if (it == ConductorSizes.end() || *it != A) {
        return 0.0;
    }
    return ConductorRdc20[column][static_cast<std::size_t>(it - ConductorSizes.begin())];
}

const Metal &MetalOf(TSAMat metal)
{
    const auto i = static_cast<std::size_t>(metal);
    return i < Metals.size() ? Metals[i] : Metals.back();
}

// ---------------------------------------------------------------------------------------------
// Classification

bool IsPaper(TInsMat m)
{
    return m == imPaperOFSelfContained || m == imPaperMassImpregnated || m == imPaperOilPressure ||
           m == imPaperMassIntGasPressure || m == imPaperPreIntGasPressure;
}

bool IsXlpe(TInsMat m)
{
    return m == imXLPEFilled || m == imXLPEUnfilled;
}

bool IsMilliken(TCondType t)
{
    return t == ctMilliken || t == ctMillikenInsulated || t == ctMillikenBareUni ||
           t == ctMillikenBareBi;
}

bool IsMultiCore(const TKabeltype &cable)
{
    return cable.n_cond == 3 || cable.n_cond == 4;
}

// Distance from the cable axis to a conductor centre of a multi-core cable, mm.
double ConductorAxisDistance(const TKabeltype &cable)
{
    if (cable.n_cond == 1) {
        return 0.0;
    }
    if (cable.SheConfig == scSeparate || cable.SheConfig == scSL) {
        return (cable.d_cond + 2.0 * cable.t_1 + 2.0 * cable.t_she) / Sqrt3;
    }
    if (cable.SheConfig == scPipeType && cable.CondConfig == ccRound) {
        return (cable.D_she_ext + 2.0 * cable.t_2) / Sqrt3;
    }
    switch (cable.CondConfig) {
    case ccOval:
        return cable.D_she_ext / 2.0 - cable.t_she - cable.t_1 - cable.d_cond_mi / 2.0;
    case ccRound:
        return cable.D_she_ext / 2.0 - cable.t_she - cable.t_1 - cable.d_cond / 2.0;
    default:
        return 0.0;
    }
}

double Square(double x)
{
    return x * x;
}

// Circulating-current loss factor of a sheath of resistance Rs with reactance X.
double CirculatingFactor(double Rs, double R, double X)
{
    return Rs / R / (1.0 + Square(Rs / X));
}

// Components of the sheath loss factor of a multi-core cable.
struct MultiCoreParts {
    double circulating = 0.0;
    double eddy = 0.0;
    double X = 0.0;
};

MultiCoreParts MultiCoreSheathParts(const TKabeltype &cable, double R, double Rs, double d,
                                    double omega)
{
    MultiCoreParts parts;
    const double c = ConductorAxisDistance(cable);

    if (cable.SheConfig == scCommon || cable.SheConfig == scBelted ||
        cable.SheConfig == scCorrugated) {
        double k = 1.0;
        if (cable.ArmMat == samSteel && cable.ArmType == atTape) {
            const double dA = (cable.D_arm_ext + cable.D_arm_int) / 2.0;
            const double tape = cable.A_tape == 0.0 ? 1.0 : cable.A_tape;
            const double delta = tape / (Pi * dA);
            k = Square(1.0 + Square(d / dA) / (1.0 + dA / (300.0 * delta)));
        }
        const double rsw = Rs / omega * 1e7;
        if (cable.CondConfig == ccSector) {
            const double twoR1 = cable.D_she_ext - 2.0 * cable.t_she - 2.0 * cable.t_1;
            const double t = 2.0 * cable.t_1 - (cable.D_she_ext - 2.0 * cable.t_she - cable.Doga);
            parts.eddy = 0.94 * (Rs / R) * Square((twoR1 + t) / d) / (1.0 + Square(rsw)) * k;
        } else if (Rs > 1e-4) {
            parts.eddy = 3.2 * omega * omega / (R * Rs) * Square(2.0 * c / d) * 1e-14 * k;
        } else {
            const double ratio2 = Square(2.0 * c / d);
            parts.eddy =
                3.0 * Rs / R *
                (ratio2 / (1.0 + Square(rsw)) + ratio2 * ratio2 / (1.0 + 4.0 * Square(rsw))) * k;
        }
    }

    if (cable.SheConfig == scSeparate || cable.SheConfig == scSL || cable.SheConfig == scPipeType) {
        parts.X = 2.0 * omega * 1e-7 * std::log(2.0 * Sqrt3 * c / d);
        parts.circulating = Rs / R * 1.5 / (1.0 + Square(Rs / parts.X));
    }
    return parts;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Conductor resistance

double SheathResistivity(TSAMat metal)
{
    return MetalOf(metal).rho20;
}

double SheathTempCoefficient(TSAMat metal)
{
    return MetalOf(metal).alpha20;
}

double ConductorRdcCu(int A, int WireType)
{
    const int column = (WireType >= 0 && WireType <= 3) ? WireType : 0;
    const double table = TableRdc(column, A);
    if (table > 0.0) {
        return table / 1000.0;
    }
    return CopperRho / (A * 1e-6);
}

double ConductorRdcAl(int A)
{
    const double table = TableRdc(4, A);
    if (table > 0.0) {
        return table / 1000.0;
    }
    return AluminiumRho / (A * 1e-6);
}

SkinProximity SkinProximityCoefficients(const TKabeltype &cable)
{
    SkinProximity k;
    const bool paper = IsPaper(cable.InsMat);
    const bool round = cable.CondConfig == ccRound;
    const TCondType type = cable.CondType;

    if (cable.CondMat == cmCu) {
        if (round && (type == ctStranded || type == ctCompact) && paper) {
            k.kp = 0.8;
        }
        if (round && type == ctMilliken && paper) {
            k = {0.435, 0.37};
        }
        if (round && type == ctMilliken && IsXlpe(cable.InsMat)) {
            k = {0.8, 0.37};
        }
        if (round && type == ctMillikenInsulated && !paper) {
            k = {0.35, 0.2};
        }
        if (round && type == ctMillikenBareUni && !paper) {
            k = {0.62, 0.37};
        }
        if (round && type == ctMillikenBareBi && !paper) {
            k = {0.8, 0.37};
        }
        if (cable.CondConfig == ccSector && paper) {
            k.kp = 0.8;
        }
    } else if (cable.CondMat == cmAl && round) {
        if (type == ctStranded || type == ctCompact) {
            k.kp = 0.8;
        }
        if (IsMilliken(type)) {
            k = {0.25, 0.15};
        }
    }

    if (cable.OilDuct == odInternal) {
        // Hollow conductor: dc is its outer diameter, di the duct diameter.
        const double di = cable.d_int_cond;
        const double dc = std::sqrt((cable.A_cond + di * di * Pi / 4.0) / (Pi / 4.0));
        k.ks = ((dc - di) / (dc + di)) * Square((dc + 2.0 * di) / (dc + di));
        k.kp = 0.8;
    }
    if (cable.Eigen_ks > 0.0) {
        k.ks = cable.Eigen_ks;
    }
    if (cable.Eigen_kp > 0.0) {
        k.kp = cable.Eigen_kp;
    }
    return k;
}

namespace {

// The conductor's d.c. resistance at 20 degC (Ohm/m) and its temperature coefficient.
void ConductorAt20(const TKabeltype &cable, int WireType, double &R20, double &alpha20)
{
    R20 = 0.0;
    alpha20 = 0.0;
    if (cable.CondMat == cmAl) {
        alpha20 = AluminiumAlpha;
        R20 = cable.Eigen_Rdc > 0.0 ? 0.0 : ConductorRdcAl(cable.A_cond);
    } else {
        alpha20 = CopperAlpha;
        R20 = cable.Eigen_Rdc > 0.0 ? 0.0 : ConductorRdcCu(cable.A_cond, WireType);
    }
    if (cable.Eigen_Rdc > 0.0) {
        R20 = cable.Eigen_Rdc / 1000.0;
    }
}

// (dx / sp)^2 and the shape factor of the proximity effect: they depend on the conductor's
// shape and the spacing s alone.
void ProximityGeometry(const TKabeltype &cable, double s, double &ratio2, double &shape)
{
    double dx = cable.d_cond;
    shape = 1.0;
    if (cable.CondConfig == ccSector) {
        dx = 1.1 * std::sqrt(cable.A_cond / (Pi / 4.0));
        shape = 2.0 / 3.0;
    } else if (cable.CondConfig == ccOval) {
        dx = 1.1 * std::sqrt(cable.d_cond_ma * cable.d_cond_mi);
        shape = 2.0 / 3.0;
    }

    double sp = s;
    if (IsMultiCore(cable)) {
        if (cable.SheConfig == scBelted) {
            sp = dx + (2.0 * cable.t_1 - (cable.D_she_ext - 2.0 * cable.t_she - cable.Doga));
        } else if (cable.SheConfig == scSL) {
            sp = dx + cable.D_she_ext - cable.d_cond;
        } else {
            sp = dx + 2.0 * cable.t_1;
        }
    }
    ratio2 = Square(dx / sp);
}

// Skin effect: IEC 60287-1-1's three forms of ys meet at xs = 2.8 and 3.8 with steps of 0.001 and
// 0.0065: a conductor whose temperature puts xs there would have no steady state (its resistance
// switching with every step of its solve). Each step is crossed over xs +- 0.01 (about 2 K of the
// conductor's temperature) as AcrossFormulaStep says.
constexpr double SkinStepBand = 0.01;

double SkinLow(double xs2)
{
    const double xs4 = xs2 * xs2;
    return xs4 / (192.0 + 0.8 * xs4);
}

// From the first step on (out of line: most conductors lie below it).
[[gnu::noinline]] double SkinFromStep(double xs, double xs2)
{
    const double middle = -0.136 - 0.0177 * xs + 0.0563 * xs2;
    if (xs < 2.8 + SkinStepBand) {
        return AcrossFormulaStep(SkinLow(xs2), middle, xs, 2.8, SkinStepBand);
    }
    if (xs <= 3.8 - SkinStepBand) {
        return middle;
    }
    const double high = 0.354 * xs - 0.733;
    if (xs < 3.8 + SkinStepBand) {
        return AcrossFormulaStep(middle, high, xs, 3.8, SkinStepBand);
    }
    return high;
}

[[gnu::always_inline]] inline double AcResistance(TResults &results, const TKabeltype &cable,
                                                  const CableLossConstants &c, double thetaC,
                                                  double f)
{
    const double R20 = c.R20;
    const double alpha20 = c.alpha20;
    const double Rdc = R20 * (1.0 + alpha20 * (thetaC - 20.0));

    const SkinProximity k = c.k;

    // Skin effect.
    double ys = 0.0;
    const double xs2 = 8.0 * Pi * f / Rdc * 1e-7 * k.ks;
    if (xs2 > 0.0) {
        const double xs = std::sqrt(xs2);
        ys = xs <= 2.8 - SkinStepBand ? SkinLow(xs2) : SkinFromStep(xs, xs2);
    }

    // Proximity effect.
    const double xp2 = 8.0 * Pi * f / Rdc * 1e-7 * k.kp;
    const double xp4 = xp2 * xp2;
    const double Fxp = xp4 / (192.0 + 0.8 * xp4);
    const double ratio2 = c.proximityRatio2;
    const double yp = Fxp * ratio2 * (0.312 * ratio2 + 1.18 / (Fxp + 0.27)) * c.proximityShape;

    const double Rac =
        cable.SheConfig == scPipeType ? Rdc * (1.0 + 1.5 * (ys + yp)) : Rdc * (1.0 + ys + yp);

    results.Rdc = Rdc;
    results.Rac = Rac;
    results.yp = yp;
    results.ys = ys;
    results.kp = k.kp;
    results.ks = k.ks;
    return Rac;
}

} // namespace

double CalcAcResistance(TResults &results, const TKabeltype &cable, double thetaC, double s,
                        double f, int WireType)
{
    CableLossConstants c;
    ConductorAt20(cable, WireType, c.R20, c.alpha20);
    c.k = SkinProximityCoefficients(cable);
    ProximityGeometry(cable, s, c.proximityRatio2, c.proximityShape);
    return AcResistance(results, cable, c, thetaC, f);
}

// ---------------------------------------------------------------------------------------------
// Dielectric, sheath and armour

namespace {

// The sheath's resistance at 20 degC (Ohm/m).
double SheathRs20(const TKabeltype &cable)
{
    return cable.A_she <= 0.0 ? 1e-10 : MetalOf(cable.SheMat).rho20 / (cable.A_she * 1e-6);
}

} // namespace

SheathDimensions SheathResistance(const TKabeltype &cable, double theta)
{
    SheathDimensions sh;
    const Metal &metal = MetalOf(cable.SheMat);
    const double Rs20 = SheathRs20(cable);
    sh.Rs = Rs20 * (1.0 + metal.alpha20 * (theta - 20.0));

    if (cable.SheConfig == scCorrugated) {
        const double Dit = cable.D_ot - 2.0 * cable.t_she;
        sh.d = (cable.D_oc + Dit) / 2.0;
        sh.Ds = (cable.D_oc + cable.D_ot) / 2.0;
    } else if (cable.CondConfig == ccOval &&
               (cable.SheConfig == scSeparate || cable.SheConfig == scSL ||
                cable.SheConfig == scPipeType)) {
        sh.d = std::sqrt((cable.d_she_ma - cable.t_she) * (cable.d_she_mi - cable.t_she));
        sh.Ds = std::sqrt(cable.d_she_ma * cable.d_she_mi);
    } else {
        sh.d = cable.D_she_ext - cable.t_she;
        sh.Ds = cable.D_she_ext;
    }
    return sh;
}

double ArmourArea(const TKabeltype &cable)
{
    switch (cable.ArmType) {
    case atTape:
        return cable.A_tape;
    case atWire:
    case atMixed:
        return cable.n_wireOrTape * Pi / 4.0 * cable.d_wire * cable.d_wire;
    default:
        return 0.0;
    }
}

ArmourDimensions ArmourResistance(const TKabeltype &cable, double theta)
{
    ArmourDimensions arm;
    arm.A = ArmourArea(cable);
    if (arm.A > 0.0) {
        const Metal &metal = MetalOf(cable.ArmMat);
        arm.RA = metal.rho20 / (arm.A * 1e-6) * (1.0 + metal.alpha20 * (theta - 20.0));
        if (cable.ArmMat != samSteel &&
            (cable.ArmLay == alMediumLay || cable.ArmLay == alContactLay)) {
            arm.RA *= 2.0;
        }
    }
    double dI = cable.D_arm_int;
    if (cable.SheConfig == scPipeType && cable.ArmConfig == acSeparate &&
        cable.CondConfig == ccOval) {
        dI = std::sqrt((cable.d_she_ma + 2.0 * cable.t_2) * (cable.d_she_mi + 2.0 * cable.t_2));
    }
    arm.dA = (dI + std::sqrt(dI * dI + arm.A / (Pi / 4.0))) / 2.0;
    return arm;
}

DielectricData DielectricConstants(TInsMat material, double U0)
{
    switch (material) {
    case imPaperOFSelfContained: {
        const double eps = U0 < 87000.0 ? 3.6 : 3.5;
        double tanDelta = 0.0028;
        if (U0 < 36000.0) {
            tanDelta = 0.0035;
        } else if (U0 < 87000.0) {
            tanDelta = 0.0033;
        } else if (U0 < 160000.0) {
            tanDelta = 0.0030;
        }
        return {eps, tanDelta, 63500.0};
    }
    case imPaperMassImpregnated:
        return {4.0, 0.01, 38000.0};
    case imRubber:
    case imButylRubber:
        return {4.0, 0.05, 18000.0};
    case imEPR:
        return {3.0, U0 < 18000.0 ? 0.02 : 0.005, 63500.0};
    case imPVC:
        return {8.0, 0.1, 6000.0};
    case imPE:
        return {2.3, 0.001, 127000.0};
    case imXLPEFilled:
        return {3.0, 0.005, 63500.0};
    case imXLPEUnfilled:
        return {2.5, U0 < 18000.0 ? 0.004 : 0.001, 127000.0};
    case imPPL:
        return {2.8, 0.0014, 63500.0};
    case imPaperOilPressure:
        return {3.7, 0.0045, 63500.0};
    case imPaperMassIntGasPressure:
    case imPaperPreIntGasPressure:
        return {3.4, 0.0045, 63500.0};
    case imPaperExternalGasPressure:
        return {3.6, 0.004, 63500.0};
    case imHTPE:
        return {2.5, 0.0003, 127000.0};
    default: // imBitumenJute, imPolychloroprene, imNone
        return {0.0, 0.0, 0.0};
    }
}

double CalcDielectricLoss(TResults &results, const TKabeltype &cable, double f)
{
    if (IsMultiCore(cable) && (cable.SheConfig == scCommon || cable.SheConfig == scBelted) &&
        cable.ScreenMat == scrNone) {
        results.Capaciteit = 0.0;
        return 0.0;
    }
    const DielectricData diel = DielectricConstants(cable.InsMat, cable.Unom);

    double Di = 0.0;
    double dc = 0.0;
    switch (cable.CondConfig) {
    case ccOval: {
        const double g =
            (cable.d_she_mi - 2.0 * cable.t_she - 2.0 * cable.t_1 - cable.d_cond_mi) / 4.0;
        Di = std::sqrt((cable.d_cond_ma + 2.0 * cable.t_1) * (cable.d_cond_mi + 2.0 * cable.t_1)) +
             2.0 * g;
        dc = std::sqrt(cable.d_cond_ma * cable.d_cond_mi) + 2.0 * g;
        break;
    }
    case ccRound: {
        const double g =
            (cable.D_she_ext - 2.0 * cable.t_she - 2.0 * cable.t_1 - cable.d_cond) / 4.0;
        Di = cable.d_cond + 2.0 * cable.t_1 + 2.0 * g;
        dc = cable.d_cond + 2.0 * g;
        break;
    }
    default: // ccSector
        dc = std::sqrt(cable.A_cond / (Pi / 4.0));
        Di = dc + 2.0 * cable.t_1;
        break;
    }

    // Without insulation between the diameters (or without permittivity) there is no
    // capacitance to speak of; this also keeps a missing thickness from giving an infinite one.
    double C = 0.0;
    if (diel.epsilon > 0.0 && dc > 0.0 && Di > dc) {
        C = diel.epsilon / (18.0 * std::log(Di / dc)) * 1e-9;
    }
    results.Capaciteit = C;

    if (cable.Unom < diel.limit) {
        return 0.0;
    }
    const double omega = 2.0 * Pi * f;
    return omega * C * cable.Unom * cable.Unom * diel.tanDelta;
}

double BondedEddyFactor(double X, double Xm, double Rs)
{
    const double M = Rs / (X + Xm);
    const double N = Rs / (X - Xm / 3.0);
    return (4.0 * M * M * N * N + Square(M + N)) / (4.0 * (M * M + 1.0) * (N * N + 1.0));
}

double ArmourLayAngle(TArmLay lay)
{
    switch (lay) {
    case alLongLay:
        return 20.0;
    case alMediumLay:
        return 54.0;
    case alShortLay:
    case alContactLay:
        return 89.0;
    default:
        return 0.0;
    }
}

namespace {

// The parts of the eddy-current factors that depend on the sheath's metal and size alone: gs and
// (beta1 t_she)^4; `applies` is false for a sheath without resistivity.
struct EddyConstants {
    bool applies = false;
    double gs = 0.0;
    double beta1tPow4 = 0.0;
};

EddyConstants EddyConstantsOf(const TKabeltype &cable, double omega, double Ds)
{
    EddyConstants e;
    const double rho = SheathResistivity(cable.SheMat);
    if (rho <= 0.0) {
        return e;
    }
    const double beta1 = std::sqrt(4.0 * Pi * omega / (rho * 1e7));
    e.applies = true;
    e.gs = 1.0 + std::pow(cable.t_she / Ds, 1.74) * (beta1 * Ds * 1e-3 - 1.6);
    e.beta1tPow4 = std::pow(beta1 * cable.t_she, 4.0);
    return e;
}

// IEC 60287-1-1 leaves Delta1, Delta2 and the (beta1 t)^4 term out where m is 0.1 or less and
// takes them in full above: read as written the factors jump at m = 0.1 (by 8 % for a large
// lead-sheathed cable), and a cable whose sheath temperature brings m there has no steady state.
// The factors cross that step as AcrossEddyCorrectionsStep says (iec1_2.h).
TLambdaArray EddyLossFactors(const TOmgeving &environment, TCableConfig formation,
                             TPhaseSequence phases, int circuitPosition, double omega, double s,
                             double R, double d, double Rs, const EddyConstants &constants)
{
    TLambdaArray lambda{};
    if ((formation != cSingleTrefoil && formation != cSingleFlat) || !constants.applies) {
        return lambda;
    }
    const double gs = constants.gs;
    const double m = omega / Rs * 1e-7;
    const double fullE = constants.beta1tPow4 / 1.2e13;
    const double d2s = d / (2.0 * s);
    const double mFactor = m * m / (1.0 + m * m);
    const auto across = [&](double lambda0, double delta) {
        return AcrossEddyCorrectionsStep(Rs / R * (gs * lambda0),
                                         Rs / R * (gs * lambda0 * (1.0 + delta) + fullE), m);
    };

    if (formation == cSingleTrefoil) {
        const double lambda0 = 3.0 * mFactor * d2s * d2s;
        const double delta1 = (1.14 * std::pow(m, 2.45) + 0.33) * std::pow(d2s, 0.92 * m + 1.66);
        const double value = across(lambda0, delta1);
        lambda[1] = value;
        lambda[2] = value;
        lambda[3] = value;
        return lambda;
    }

    const double outer0 = 1.5 * mFactor * d2s * d2s;
    const double middle0 = 6.0 * mFactor * d2s * d2s;
    const double middleD1 = 0.86 * std::pow(m, 3.08) * std::pow(d2s, 1.4 * m + 0.7);
    const double leadD1 = 4.7 * std::pow(m, 0.7) * std::pow(d2s, 0.16 * m + 2.0);
    const double leadD2 = 21.0 * std::pow(m, 3.3) * std::pow(d2s, 1.47 * m + 5.06);
    const double lagD1 =
        -0.74 * (m + 2.0) * std::sqrt(m) / (2.0 + Square(m - 0.3)) * std::pow(d2s, m + 1.0);
    const double lagD2 = 0.92 * std::pow(m, 3.7) * std::pow(d2s, m + 2.0);
    const double leading = across(outer0, leadD1 + leadD2);
    const double lagging = across(outer0, lagD1 + lagD2);
    lambda[1] = phases == psRight ? leading : lagging;
    lambda[2] = across(middle0, middleD1);
    lambda[3] = phases == psRight ? lagging : leading;
    // Beside another flat circuit of its kind, the two-circuit correction (its tables begin at
    // m = 0.1).
    const double E = m >= EddyCorrectionsFrom ? fullE : 0.0;
    return FlatPairEddyFactors(environment, circuitPosition, lambda, Rs, R, m, s, d, gs, E);
}

} // namespace

TLambdaArray SheathEddyLossFactors(const TOmgeving &environment, const TKabeltype &cable,
                                   TCableConfig formation, TPhaseSequence phases,
                                   int circuitPosition, double omega, double s, double R, double Ds,
                                   double d, double Rs)
{
    return EddyLossFactors(environment, formation, phases, circuitPosition, omega, s, R, d, Rs,
                           EddyConstantsOf(cable, omega, Ds));
}

double MultiCoreSheathLossFactor(const TKabeltype &cable, double R, double Rs, double d,
                                 double omega)
{
    const MultiCoreParts parts = MultiCoreSheathParts(cable, R, Rs, d, omega);
    return parts.circulating + parts.eddy;
}

namespace {

// ln(2 s / d) of the sheath reactance for the spacing s and sheath diameter d it was computed
// for, so that the steps of a solve do not take the same logarithm again (none: NaN, which
// matches no spacing).
struct SpacingLog {
    double s = std::numeric_limits<double>::quiet_NaN();
    double d = std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;
};

void SheathLossFactorsWith(const TOmgeving &environment, const TKabeltype &cable, TLay laying,
                           TCableConfig formation, TBonding bonding, double ratioA, double ratioB,
                           TPhaseSequence phases, double thetaS, double thetaA, double s, double R,
                           double f, int circuitPosition, const EddyConstants &eddyConstants,
                           const SpacingLog &spacingLog, double &Rs, double &d, CableLosses &losses)
{
    const double omega = 2.0 * Pi * f;
    if (omega == 0.0) {
        losses.Lambda1.fill(0.0);
        return;
    }

    // A non-magnetic armour over each core (or over a single-core cable) carries sheath current in
    // parallel with the sheath, unless its wires lie at a short lay.
    if (cable.ArmMat != samSteel && cable.ArmMat != samNone && cable.ArmConfig != acCommon) {
        const ArmourDimensions arm =
            ArmourResistance(cable, cable.SheConfig == scPipeType ? thetaS : thetaA);
        // An armour without metal cross-section carries nothing.
        if (cable.ArmLay != alShortLay && arm.RA > 0.0) {
            Rs = Rs * arm.RA / (Rs + arm.RA);
            d = std::sqrt((d * d + arm.dA * arm.dA) / 2.0);
        }
    }

    if (cable.n_cond != 1) {
        const MultiCoreParts parts = MultiCoreSheathParts(cable, R, Rs, d, omega);
        losses.Lambda1[1] = parts.circulating + parts.eddy;
        losses.Lambda1accent[1] = parts.circulating;
        losses.Lambda1dubbelaccent[1] = parts.eddy;
        losses.Inductie = parts.X;
        return;
    }

    const auto reactance = [&](double factor) {
        const double ratioLog = factor == 1.0 && s == spacingLog.s && d == spacingLog.d
                                    ? spacingLog.value
                                    : std::log(factor * 2.0 * s / d);
        return 2.0 * omega * 1e-7 * ratioLog;
    };
    const auto eddy = [&] {
        return EddyLossFactors(environment, formation, phases, circuitPosition, omega, s, R, d, Rs,
                               eddyConstants);
    };
    // Reduction of the circulating currents of a cross-bonded circuit whose minor sections differ.
    const double a = ratioA;
    const double b = ratioB;
    const auto crossReduction = [a, b] {
        return (a * a + b * b + 1.0 - a - a * b - b) / Square(a + b + 1.0);
    };
    const bool milliken = IsMilliken(cable.CondType);

    // lambda1 = circulating[i] + F * eddy[i], recorded with its parts.
    const auto combine = [&](const TLambdaArray &circulating, double F) {
        TLambdaArray eddyPart{};
        if (F != 0.0) {
            const TLambdaArray e = eddy();
            for (int i = 1; i <= 3; ++i) {
                eddyPart[i] = F * e[i];
            }
        }
        for (int i = 1; i <= 3; ++i) {
            losses.Lambda1[i] = circulating[i] + eddyPart[i];
        }
        losses.Lambda1accent = circulating;
        losses.Lambda1dubbelaccent = eddyPart;
    };

    if (formation == cSingleTrefoil) {
        switch (bonding) {
        case bSinglePoint:
        case bCrossbonded:
        case bNone: {
            // Sheaths without a closed loop carry no circulating current, but the eddy currents
            // flow in them whatever the bonding.
            const TLambdaArray e = eddy();
            losses.Lambda1.fill(e[1]);
            losses.Lambda1accent.fill(0.0);
            losses.Lambda1dubbelaccent.fill(e[1]);
            break;
        }
        case bBothEnds:
        case bTransposition:
        case bNonIdealCrossbonded: {
            // Transposing the cables of a trefoil changes nothing: every pair already lies one
            // spacing apart, the geometric mean spacing of the transposed flat formation (2^1/3 s
            // there) is s here, so the sheaths bonded at both ends carry the same circulating
            // current.
            const double X = reactance(1.0);
            double circulating = CirculatingFactor(Rs, R, X);
            double F = 0.0;
            if (bonding == bNonIdealCrossbonded) {
                circulating *= crossReduction();
                F = 1.0;
            } else if (milliken) {
                F = BondedEddyFactor(X, 0.0, Rs);
            }
            TLambdaArray c{};
            c.fill(circulating);
            // Trefoil cables share the eddy factor of the first cable.
            TLambdaArray eddyPart{};
            if (F != 0.0) {
                eddyPart.fill(F * eddy()[1]);
            }
            for (int i = 1; i <= 3; ++i) {
                losses.Lambda1[i] = c[i] + eddyPart[i];
            }
            losses.Lambda1accent = c;
            losses.Lambda1dubbelaccent = eddyPart;
            losses.Inductie = X;
            break;
        }
        }
        return;
    }

    if (formation != cSingleFlat) {
        return;
    }

    switch (bonding) {
    case bSinglePoint:
    case bCrossbonded:
    case bNone:
        combine(TLambdaArray{}, 1.0);
        break;
    case bTransposition: {
        const double X = reactance(std::cbrt(2.0));
        TLambdaArray c{};
        c.fill(CirculatingFactor(Rs, R, X));
        combine(c, milliken ? BondedEddyFactor(X, 0.0, Rs) : 0.0);
        losses.Inductie = X;
        break;
    }
    case bBothEnds:
    case bNonIdealCrossbonded: {
        const double X = reactance(1.0);
        const double Xm = 2.0 * omega * 1e-7 * std::log(2.0);
        const double P = X + Xm;
        const double Q = X - Xm / 3.0;
        const double Rs2 = Rs * Rs;
        const double common = 0.75 * P * P / (Rs2 + P * P) + 0.25 * Q * Q / (Rs2 + Q * Q);
        const double cross = 2.0 * Rs * P * Q * Xm / (Sqrt3 * (Rs2 + P * P) * (Rs2 + Q * Q));
        double l11 = Rs / R * (common + cross);
        double l13 = Rs / R * (common - cross);
        double l12 = Rs / R * Q * Q / (Rs2 + Q * Q);
        double F = 0.0;
        if (bonding == bNonIdealCrossbonded) {
            const double reduction = crossReduction();
            l11 *= reduction;
            l13 *= reduction;
            l12 *= reduction;
            F = 1.0;
        } else if (milliken) {
            F = BondedEddyFactor(X, Xm, Rs);
        }
        losses.Lambda11 = l11;
        losses.Lambda13 = l13;
        losses.Lambda12 = l12;
        TLambdaArray c{};
        c[1] = phases == psRight ? l13 : l11;
        c[2] = l12;
        c[3] = phases == psRight ? l11 : l13;
        combine(c, F);
        losses.Inductie = X;
        if (laying == lSolar || laying == lNoSolar) {
            const double largest =
                std::max({losses.Lambda1[1], losses.Lambda1[2], losses.Lambda1[3]});
            losses.Lambda1.fill(largest);
        }
        break;
    }
    }
}

} // namespace

void SheathLossFactors(const TOmgeving &environment, const TKabeltype &cable, TLay laying,
                       TCableConfig formation, TBonding bonding, double ratioA, double ratioB,
                       TPhaseSequence phases, double Ds, double thetaS, double thetaA, double s,
                       double R, double f, int circuitPosition, double &Rs, double &d,
                       CableLosses &losses)
{
    SheathLossFactorsWith(environment, cable, laying, formation, bonding, ratioA, ratioB, phases,
                          thetaS, thetaA, s, R, f, circuitPosition,
                          EddyConstantsOf(cable, 2.0 * Pi * f, Ds), SpacingLog{}, Rs, d, losses);
}

// The loss factor of a magnetic steel pipe round three cores after IEC 60287-1-1: the larger of
// its formulas for cores in cradled and in triangular formation (the type does not say which),
// given for 60 Hz, 0.76 times that at 50 Hz and (f/60)^1.5 times it otherwise. 0 for a pipe of
// any other material (stainless steel and aluminium are not magnetic), no pipe, any other cable,
// f = 0 and R <= 0.
double PipeLossFactor(const TKabeltype &cable, double R, double f)
{
    if (cable.SheConfig != scPipeType || cable.n_cond == 1 || cable.PipeMat != pmSteel ||
        !(f > 0.0) || !(R > 0.0) || !(cable.D_pipe_int > 0.0)) {
        return 0.0;
    }
    // s: the axial spacing of the cores, Dd: the pipe's inner diameter (mm).
    const double s = ConductorAxisDistance(cable) * Sqrt3;
    const double Dd = cable.D_pipe_int;
    const double cradled = (0.0115 * s - 0.001485 * Dd) / R * 1e-5;
    const double triangular = (0.00438 * s + 0.00226 * Dd) / R * 1e-5;
    const double at60Hz = std::max({cradled, triangular, 0.0});
    return at60Hz * (f == 50.0 ? 0.76 : std::pow(f / 60.0, 1.5));
}

double ArmourLossFactor(TResults &results, const TKabeltype &cable, double s, double R, double Rs,
                        double d, double thetaA, double f)
{
    const double omega = 2.0 * Pi * f;
    const ArmourDimensions arm = ArmourResistance(cable, thetaA);
    results.Ra = arm.RA;

    if (omega == 0.0) {
        return 0.0;
    }
    // The armour of each core has its own loss in any pipe (the current of its own core induces
    // it); a magnetic steel pipe adds the pipe's (PipeLossFactor). Non-magnetic wires or tapes
    // have none here: they act through the sheath loss factor.
    if (cable.ArmMat != samSteel) {
        return 0.0;
    }
    // An armour without metal cross-section has no losses of its own (and would divide by zero
    // below).
    if (arm.A <= 0.0) {
        return 0.0;
    }
    const double RA = arm.RA;
    const double dA = arm.dA;

    if (cable.n_cond == 1) {
        if (cable.SheMat != samLead || cable.ArmType != atWire || s < 10000.0) {
            return 0.0;
        }
        const double RsP =
            (cable.ArmMat == samSteel && cable.ArmLay != alShortLay) ? Rs * RA / (Rs + RA) : Rs;
        const double beta = ArmourLayAngle(cable.ArmLay) * Pi / 180.0;
        const double n = cable.n_wireOrTape;
        const double dw = cable.d_wire;
        const double p = cable.D_arm_int * (Pi / 4.0) / std::tan(beta);
        const double wires = n * dw * dw / (p * dA) * 400.0 * Pi * 1e-7 * std::sin(beta);
        const double cos45 = std::cos(Pi / 4.0);
        const double sin45 = std::sin(Pi / 4.0);
        const double B1 = omega * (2e-7 * std::log(2.0 * s / d) + wires * cos45 +
                                   dw / dA * 3.6e-6 * Square(std::cos(beta)));
        const double B2 = omega * wires * sin45;
        return RsP / (2.0 * R) * (B2 * B2 + B1 * B1 + RsP * B2) / (Square(RsP + B2) + B1 * B1);
    }

    const double c = ConductorAxisDistance(cable);
    const double s3 = c * Sqrt3;
    const double r1 = cable.D_she_ext / 2.0 - cable.t_she - cable.t_1;
    const bool sector = cable.CondConfig == ccSector;

    if (cable.ArmType == atWire) {
        const double damping = Square(2.77 * RA * 1e6 / omega) + 1.0;
        double lambda2 = 0.0;
        if (sector) {
            lambda2 = 0.358 * (RA / R) * Square(2.0 * r1 / dA) / damping;
        } else {
            const double RsEff = Rs == 0.0 ? 1e-10 : Rs;
            double circulating = 0.0;
            if (cable.SheConfig == scSeparate || cable.SheConfig == scSL ||
                (cable.SheConfig == scPipeType && cable.ArmConfig == acCommon)) {
                const double X = 2.0 * omega * 1e-7 * std::log(2.0 * s3 / d);
                circulating = CirculatingFactor(RsEff, R, X);
            }
            lambda2 = 1.23 * (RA / R) * Square(2.0 * c / dA) / damping *
                      (1.0 - (R / RsEff) * circulating);
        }
        return lambda2;
    }

    if (cable.ArmType == atTape) {
        const double delta = arm.A / (Pi * dA);
        const double k = (f / 50.0) / (1.0 + dA / (300.0 * delta));
        double sd = s3;
        if (sector) {
            sd = cable.n_cond == 3 ? std::sqrt(6.0) / 2.0 * r1 : r1 / 2.0;
        }
        const double sk2 = sd * sd * k * k;
        return sk2 * 1e-7 / (R * delta * dA) +
               2.25 * sk2 * delta * 1e-8 / (R * dA) * Square(f / 50.0);
    }
    return 0.0;
}

CableLossConstants PrepareCableLosses(const TKabeltype &cable, double f, int WireType, double s)
{
    CableLossConstants c;
    ConductorAt20(cable, WireType, c.R20, c.alpha20);
    c.k = SkinProximityCoefficients(cable);
    ProximityGeometry(cable, s, c.proximityRatio2, c.proximityShape);
    TResults results;
    c.Wd = CalcDielectricLoss(results, cable, f);
    c.Capaciteit = results.Capaciteit;
    const SheathDimensions sheath = SheathResistance(cable, 20.0);
    c.sheathRs20 = SheathRs20(cable);
    c.sheathAlpha20 = MetalOf(cable.SheMat).alpha20;
    c.sheathD = sheath.d;
    const EddyConstants e = EddyConstantsOf(cable, 2.0 * Pi * f, sheath.Ds);
    c.eddyApplies = e.applies;
    c.gs = e.gs;
    c.beta1tPow4 = e.beta1tPow4;
    c.spacingS = s;
    c.spacingLog = std::log(2.0 * s / c.sheathD);
    return c;
}

void CalcCableLosses(TResults &results, const TOmgeving &environment, const TKabeltype &cable,
                     TLay laying, TCableConfig formation, TBonding bonding, double ratioA,
                     double ratioB, TPhaseSequence phases, double thetaC, double thetaS,
                     double thetaA, double s, double f, int circuitPosition,
                     const CableLossConstants &constants, CableLosses &losses)
{
    // The sheath's resistance at thetaS, as SheathResistance gives it.
    double Rs = constants.sheathRs20 * (1.0 + constants.sheathAlpha20 * (thetaS - 20.0));
    double d = constants.sheathD;

    losses.Rac = AcResistance(results, cable, constants, thetaC, f);
    losses.Wd = constants.Wd;
    results.Capaciteit = constants.Capaciteit;
    if (cable.SheMat != samNone) {
        const EddyConstants eddy{constants.eddyApplies, constants.gs, constants.beta1tPow4};
        const SpacingLog spacingLog{constants.spacingS, constants.sheathD, constants.spacingLog};
        SheathLossFactorsWith(environment, cable, laying, formation, bonding, ratioA, ratioB,
                              phases, thetaS, thetaA, s, losses.Rac, f, circuitPosition, eddy,
                              spacingLog, Rs, d, losses);
    }
    // A steel pipe's loss adds to the armour's; a pipe-type cable without armour has the pipe's
    // alone.
    const double pipe = PipeLossFactor(cable, losses.Rac, f);
    if (cable.ArmMat != samNone) {
        losses.Lambda2 = ArmourLossFactor(results, cable, s, losses.Rac, Rs, d, thetaA, f) + pipe;
    } else if (cable.SheConfig == scPipeType) {
        losses.Lambda2 = pipe;
    }
    results.Rs = Rs;
    results.Inductie = losses.Inductie;
    results.Lambda1accent = losses.Lambda1accent;
    results.Lambda1dubbelaccent = losses.Lambda1dubbelaccent;
}

void CalcCableLosses(TResults &results, const TOmgeving &environment, const TKabeltype &cable,
                     TLay laying, TCableConfig formation, TBonding bonding, double ratioA,
                     double ratioB, TPhaseSequence phases, double thetaC, double thetaS,
                     double thetaA, double s, double f, int circuitPosition, int WireType,
                     CableLosses &losses)
{
    CalcCableLosses(results, environment, cable, laying, formation, bonding, ratioA, ratioB, phases,
                    thetaC, thetaS, thetaA, s, f, circuitPosition,
                    PrepareCableLosses(cable, f, WireType, s), losses);
}

} // namespace kelvo
