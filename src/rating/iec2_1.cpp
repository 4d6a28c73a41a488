#include "rating/iec2_1.h"

#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/ductbankterm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

namespace kelvo {

namespace {

constexpr double Pi = std::numbers::pi;

// Type name of the solver's heat-source pseudo-circuits.
constexpr std::string_view HeatSourceTypeName = "__WarmteBron__";

// Thermal resistivity by insulation material (ordinal of TInsMat); EPR and PVC depend on the
// voltage and are handled apart.
constexpr std::array<double, 18> InsulationResistivityTable{
    5.0, // imPaperOFSelfContained
    6.0, // imPaperMassImpregnated
    5.0, // imRubber
    5.0, // imButylRubber
    5.0, // imEPR (3.5 below 3000 V)
    6.0, // imPVC (5.0 below 3000 V)
    3.5, // imPE
    3.5, // imXLPEFilled
    3.5, // imXLPEUnfilled
    5.5, // imPPL
    6.0, // imBitumenJute
    0.0, // imPolychloroprene
    5.0, // imPaperOilPressure
    6.0, // imPaperMassIntGasPressure
    5.5, // imPaperPreIntGasPressure
    5.5, // imPaperExternalGasPressure
    4.5, // imHTPE
    0.0, // imNone
};

// Thermal resistivity of the duct wall by TDuctMat ordinal.
constexpr std::array<double, 19> DuctWallResistivityTable{
    2.0, // dmAsbestos
    4.8, // dmFibre
    6.0, // dmPVC
    3.5, // dmPE
    6.0, // dmPVCfilledBentonite
    6.0, // dmPVCfilledWater
    3.5, // dmPEfilledBentonite
    3.5, // dmPEfilledWater
    0.0, // dmNone
    6.0, // dmPVCfilled04KmW
    6.0, // dmPVCfilled05KmW
    6.0, // dmPVCfilled06KmW
    6.0, // dmPVCfilled07KmW
    6.0, // dmPVCfilled08KmW
    3.5, // dmPEfilled04KmW
    3.5, // dmPEfilled05KmW
    3.5, // dmPEfilled06KmW
    3.5, // dmPEfilled07KmW
    3.5, // dmPEfilled08KmW
};

// Thermal resistivity of the filling by TDuctMat ordinal; 0 = not a filled duct.
constexpr std::array<double, 19> DuctFillingResistivityTable{
    0.0, // dmAsbestos
    0.0, // dmFibre
    0.0, // dmPVC
    0.0, // dmPE
    0.5, // dmPVCfilledBentonite
    0.0, // dmPVCfilledWater
    0.5, // dmPEfilledBentonite
    0.0, // dmPEfilledWater
    0.0, // dmNone
    0.4, // dmPVCfilled04KmW
    0.5, // dmPVCfilled05KmW
    0.6, // dmPVCfilled06KmW
    0.7, // dmPVCfilled07KmW
    0.8, // dmPVCfilled08KmW
    0.4, // dmPEfilled04KmW
    0.5, // dmPEfilled05KmW
    0.6, // dmPEfilled06KmW
    0.7, // dmPEfilled07KmW
    0.8, // dmPEfilled08KmW
};

template <typename Enum, std::size_t Size>
double LookUp(const std::array<double, Size> &table, Enum value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < Size ? table[index] : 0.0;
}

// Two lengths taken from the same source (spacing and diameter of touching cables) are equal;
// the tolerance only absorbs rounding of values that went through a file.
bool SameLength(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// ln(u + sqrt(u² - 1)): the external thermal resistance of one buried cylinder per ρ/(2π).
double BuriedLog(double u)
{
    return std::log(u + std::sqrt(u * u - 1.0));
}

bool HasSeparateSheaths(TSheConfig config)
{
    return config == scSeparate || config == scSL || config == scPipeType;
}

// Conductor diameter used by T1: a sector or oval conductor as an equivalent round one.
double T1ConductorDiameter(const TKabeltype &cable)
{
    switch (cable.CondConfig) {
    case ccOval:
        return 1.1 * std::sqrt(cable.d_cond_ma * cable.d_cond_mi);
    case ccSector:
        return 1.1 * std::sqrt(cable.A_cond / (Pi / 4.0));
    default:
        return cable.d_cond;
    }
}

// Quadratic through the values at the three abscissae F = 0, 0.5 and 1.
double ThreePointQuadratic(double F, double atZero, double atHalf, double atOne)
{
    return atZero + F * (-3.0 * atZero + 4.0 * atHalf - atOne) +
           F * F * (2.0 * atZero - 4.0 * atHalf + 2.0 * atOne);
}

// Spaced flat formation: T4s of the cables and T4s' of the middle cable (both ends bonded).
RT4Surroundings SpacedFlatT4(double rho, double u, double L, double s, TBonding bonding,
                             double lambda12, double lambda11, double lambda13)
{
    const double direct = BuriedLog(u);
    const double neighbours = std::log(1.0 + (2.0 * L / s) * (2.0 * L / s));
    RT4Surroundings result;
    result.T4s = rho / (2.0 * Pi) * (direct + neighbours);
    result.T4s_accent = result.T4s;
    if (bonding == bBothEnds) {
        const double ratio = (1.0 + 0.5 * (lambda11 + lambda13)) / (1.0 + lambda12);
        result.T4s_accent = rho / (2.0 * Pi) * (direct + ratio * neighbours);
    }
    return result;
}

RT4Surroundings SingleCableT4(double rho, double u)
{
    RT4Surroundings result;
    result.T4s = rho / (2.0 * Pi) * BuriedLog(u);
    result.T4s_accent = result.T4s;
    return result;
}

bool IsHeatSourcePseudoCircuit(const TCircuit &circuit)
{
    return circuit.Kabeltype != nullptr && circuit.Kabeltype->Naam == HeatSourceTypeName;
}

// Multiplies F by the ratio of image distance to direct distance between cable (x, y) and the
// cable at (xj, yj). A cable at the very same place (a circuit listed against itself) adds no
// finite ratio and is left out.
void MultiplyImageRatio(double &F, double x, double y, double xj, double yj)
{
    const double direct = CableDistance(x, y, xj, yj);
    if (direct > 0.0) {
        F *= ImageDistance(x, y, xj, yj) / direct;
    }
}

// Calls visit(circuit) for every circuit of the list in order, except empty entries, the
// circuit at ownIndex and, with skipHeatSources, the pseudo-circuits of heat sources.
template <typename Visit>
void ForEachOtherCircuit(const std::vector<TCircuit *> &circuits, std::int32_t ownIndex,
                         bool skipHeatSources, Visit visit)
{
    for (std::size_t i = 0; i < circuits.size(); ++i) {
        const TCircuit *other = circuits[i];
        if (other == nullptr || std::cmp_equal(i, ownIndex)) {
            continue;
        }
        if (skipHeatSources && IsHeatSourcePseudoCircuit(*other)) {
            continue;
        }
        visit(*other);
    }
}

struct ImageSum {
    double u = 0.0;
    double F = 1.0;
};

// u of the cable and the product F of image-to-direct distance ratios: a single-core cable over
// the other cables of its circuit and, with otherCircuits, over the cables 1..3 of every other
// circuit of the list; a multi-core cable over index 0 of every other circuit when otherCircuits.
ImageSum ImageRatios(const TOmgeving &environment, const TKabeltype &cable, const RT4Args &args,
                     bool otherCircuits, bool skipHeatSources)
{
    ImageSum sum;
    const auto &circuits = environment.CircuitList;
    if (cable.n_cond == 1) {
        const std::int32_t k = args.cableIndex;
        const double x = args.xpos[k];
        const double y = args.depth[k];
        sum.u = 2.0 * y / args.De;
        for (std::int32_t j = 1; j <= 3; ++j) {
            if (j != k) {
                MultiplyImageRatio(sum.F, x, y, args.xpos[j], args.depth[j]);
            }
        }
        if (otherCircuits) {
            ForEachOtherCircuit(
                circuits, args.ownIndex, skipHeatSources, [&](const TCircuit &other) {
                    for (std::int32_t j = 1; j <= 3; ++j) {
                        MultiplyImageRatio(sum.F, x, y, other.Xpos[j], other.Depth[j]);
                    }
                });
        }
        return sum;
    }

    const double x = args.xpos[0];
    const double y = args.depth[0];
    sum.u = 2.0 * y / args.De;
    if (otherCircuits) {
        ForEachOtherCircuit(circuits, args.ownIndex, skipHeatSources, [&](const TCircuit &other) {
            MultiplyImageRatio(sum.F, x, y, other.Xpos[0], other.Depth[0]);
        });
    }
    return sum;
}

RT4Surroundings ImagesT4(double rho, const ImageSum &sum)
{
    RT4Surroundings result;
    result.T4s = rho / (2.0 * Pi) * std::log((sum.u + std::sqrt(sum.u * sum.u - 1.0)) * sum.F);
    result.T4s_accent = result.T4s;
    return result;
}

bool CablesShareOneDuct(const RBuis &duct)
{
    return duct.CablesInOneDuct && duct.CableInDuct;
}

// Iterates the mean temperature of the medium in a duct or pipe and fills T4', T4a and T4b.
void MediumTemperatureIteration(const RMediumConstants &c, double De, double thetaX,
                                double thetaDuct, const RBuis &duct, double T4sAccent,
                                RT4Result &result)
{
    double thetaM = thetaDuct;
    for (int evaluation = 0; evaluation < 100; ++evaluation) {
        result.T4_accent = DuctMediumT4(c.U, c.V, c.Y, thetaM, De, duct);
        result.T4a = result.T4_accent + result.T4_dubbelaccent + result.T4s;
        result.T4b = result.T4_accent + result.T4_dubbelaccent + T4sAccent;
        const double rise =
            result.T4_accent / (result.T4_accent + result.T4_dubbelaccent) * (thetaX - thetaDuct);
        const double next = thetaX - rise / 2.0;
        if (std::fabs(next - thetaM) < 0.001) {
            break;
        }
        thetaM = next;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Material constants

double InsulationThermalResistivity(TInsMat material, double voltage)
{
    if (material == imEPR) {
        return voltage < 3000.0 ? 3.5 : 5.0;
    }
    if (material == imPVC) {
        return voltage < 3000.0 ? 5.0 : 6.0;
    }
    return LookUp(InsulationResistivityTable, material);
}

double ServingThermalResistivity(TProtMat material, double voltage)
{
    switch (material) {
    case pcRubber:
        return 5.0;
    case pcPVC:
        return voltage < 35000.0 ? 5.0 : 6.0;
    case pcPE:
        return 3.5;
    case pcBitumenJute:
        return 6.0;
    default:
        return 0.0; // pcLead
    }
}

double ScreenConstant(TScreenMat screen)
{
    switch (screen) {
    case scrCuTape:
        return 0.0027;
    case scrALTape:
        return 0.0048;
    default:
        return 0.0;
    }
}

// ---------------------------------------------------------------------------------------------
// Curve fits

double BeltedGeometricFactor(double t1, double dc, double t)
{
    const double X = t1 / dc;
    const double F = 2.0 * t1 / t - 1.0;
    const double k = (2.0 / std::sqrt(3.0)) * (t / dc + 1.0);
    const double h = 1.0 / std::pow(2.0 * X / (k + 1.0) + 1.0, 3.0);
    const double l = h * (k - 3.0) / (k + 3.0);
    const double G0 = std::log((1.0 - h * l + std::sqrt((1.0 - h * h) * (1.0 - l * l))) / (h - l));
    const double r = 1.09414 - 0.0944045 * X + 0.0234464 * X * X;
    const double q = 1.09605 - 0.0801857 * X + 0.0176917 * X * X;
    const double u = 1.09631 - 0.0720631 * X + 0.0145909 * X * X;
    return G0 * ThreePointQuadratic(F, r, q, u);
}

double ScreeningFactorRound(double delta, double rhoT, double dc, double c, double t1)
{
    const double X = delta * rhoT / (dc * c);
    const double F = 1.25 * t1 / dc - 0.25;
    double l = 0.0;
    double h = 0.0;
    double g = 0.0;
    if (X > 0.0 && X <= 6.0) {
        l = 0.998095 - 0.123369 * X + 0.020262 * X * X - 0.00141667 * X * X * X;
        h = 0.999452 - 0.0896589 * X + 0.0120239 * X * X - 0.000722228 * X * X * X;
        g = 0.997976 - 0.0528571 * X + 0.00345238 * X * X;
    } else if (X > 6.0 && X <= 25.0) {
        l = 0.82416 - 0.0288721 * X + 0.000928511 * X * X - 1.37121e-5 * X * X * X;
        h = 0.853348 - 0.0246874 * X + 0.000966967 * X * X - 1.59967e-5 * X * X * X;
        g = 0.883287 - 0.0153782 * X + 0.000260292 * X * X;
    }
    return ThreePointQuadratic(F, l, h, g);
}

double ScreeningFactorSector(double delta, double rhoT, double dc, double c, double t1)
{
    const double X = delta * rhoT / (dc * c);
    const double f = t1 / dc;
    double l = 0.0;
    double h = 0.0;
    double g = 0.0;
    if (X >= 0.0 && X <= 6.0) {
        l = 1.00169 - 0.0945 * X + 0.00752381 * X * X;
        h = 1.00171 - 0.0769286 * X + 0.00535714 * X * X;
        g = h;
    } else if (X > 6.0 && X <= 25.0) {
        l = 0.811646 - 0.0238413 * X + 0.000994933 * X * X - 1.55152e-5 * X * X * X;
        h = 0.833598 - 0.0223155 * X + 0.000978956 * X * X - 1.58311e-5 * X * X * X;
        g = 0.842875 - 0.0227255 * X + 0.00105825 * X * X - 1.77427e-5 * X * X * X;
    }
    if (X >= 0.0 && X <= 3.0 && f > 0.2 && f <= 0.6) {
        return l + (f - 0.2) * 2.5 * (h - l);
    }
    if (X > 3.0 && X <= 25.0) {
        return ThreePointQuadratic(1.25 * f - 0.25, l, h, g);
    }
    return 0.0;
}

double BeddingGeometricFactor(double t2, double Ds, double Da)
{
    const double x = t2 / Ds;
    const bool small = x > 0.0 && x <= 0.03;
    if (std::fabs(Da - Ds) <= 1e-9) {
        return small ? 2.0 * Pi * (2.11429 * x + 0.00022619 - 20.4762 * x * x)
                     : 2.0 * Pi * (1.17533 * x + 0.0142108 - 4.49737 * x * x + 10.6352 * x * x * x);
    }
    if (Da > Ds) {
        return small ? 2.0 * Pi * (2.03214 * x + 0.00020238 - 21.6667 * x * x)
                     : 2.0 * Pi * (1.101 * x + 0.0126529 - 4.56104 * x * x + 11.5093 * x * x * x);
    }
    // A bedding of negative thickness has no thermal resistance.
    return 0.0;
}

// ---------------------------------------------------------------------------------------------
// T1, T2, T3

double CalcT1(const TKabeltype &cable)
{
    const double dc = T1ConductorDiameter(cable);

    double Dsi = 0.0;
    double Ds = 0.0;
    double t1 = 0.0;
    if (cable.SheConfig == scCorrugated) {
        Dsi = cable.D_ot - cable.t_she;
        Ds = cable.D_oc - cable.t_she;
        // The insulation reaches the mean inner diameter of the sheath: the mean of its inner
        // diameters over the crests (D_oc - 2 t_she) and over the troughs (D_ot - 2 t_she).
        const double meanInner = (cable.D_oc + cable.D_ot) / 2.0 - 2.0 * cable.t_she;
        t1 = (meanInner - dc) / 2.0;
    } else {
        // The gap between insulation and sheath is split evenly between both sides.
        double g = 0.0;
        if (cable.n_cond == 1 || (cable.n_cond == 3 && HasSeparateSheaths(cable.SheConfig) &&
                                  cable.CondConfig != ccSector)) {
            g = (cable.D_she_ext - 2.0 * cable.t_she - 2.0 * cable.t_1 - cable.d_cond) / 4.0;
        }
        Dsi = cable.D_she_ext - 2.0 * cable.t_she;
        Ds = cable.D_she_ext;
        t1 = cable.t_1 + 2.0 * g;
    }

    const double rhoT = InsulationThermalResistivity(cable.InsMat, cable.Unom);
    double T1 = rhoT / (2.0 * Pi) * std::log(1.0 + 2.0 * t1 / dc);
    if (cable.n_cond != 3 && cable.n_cond != 4) {
        return T1;
    }

    // Insulation between the conductors: twice the insulation of a core, which is t_1 less the
    // belt between the laid-up cores and the sheath. Cores under a common metal sheath have
    // that belt whatever armour lies outside the sheath; with the armour laid over the cores and
    // no common sheath, the diameters of the type describe one core and its own screen.
    const bool underCommonSheath =
        (cable.SheConfig == scBelted || cable.SheConfig == scCommon) && cable.SheMat != samNone;
    const double t = cable.ArmConfig == acCommon && !underCommonSheath
                         ? 2.0 * cable.t_1 - 2.0 * cable.t_she
                         : 2.0 * cable.t_1 - (cable.D_she_ext - 2.0 * cable.t_she - cable.Doga);

    if (cable.OilDuct == odExternal) {
        const double t1a = t1 + cable.delta_1;
        if (cable.ScreenMat == scrMetalizedPaper) {
            T1 = 0.716 * rhoT * t1a / (cable.d_cond + 2.0 * t1a);
        } else if (cable.ScreenMat == scrMetalTape) {
            T1 = 0.35 * rhoT * (0.923 - cable.d_cond / (cable.d_cond + 2.0 * t1a));
        }
        return T1;
    }
    if (cable.OilDuct == odDuctless) {
        const double tt = ((Dsi + Ds) / 2.0 - 2.16 * cable.d_cond) / 2.0;
        return 475.0 / std::pow(cable.d_cond, 1.74) * std::pow(tt / cable.d_cond, 0.62) +
               rhoT / (2.0 * Pi) * std::log((cable.d_cond - 2.0 * cable.delta_1) / cable.d_cond);
    }

    // Only belted and screened multi-core cables have their own geometric factor.
    if (cable.SheConfig == scSL || cable.SheConfig == scPipeType) {
        return T1;
    }
    const bool tapeScreen = cable.ScreenMat == scrALTape || cable.ScreenMat == scrCuTape;
    const bool beltedOrScreened = cable.SheConfig == scCommon || cable.SheConfig == scBelted ||
                                  cable.SheConfig == scCorrugated ||
                                  (cable.SheMat == samNone && cable.ArmMat != samNone) ||
                                  tapeScreen;
    if (!beltedOrScreened) {
        return T1;
    }

    const double Da = cable.SheMat == samNone ? cable.D_arm_int - 2.0 * cable.t_2
                                              : cable.D_she_ext - 2.0 * cable.t_she;
    double K = 1.0;
    if (tapeScreen) {
        const double c = ScreenConstant(cable.ScreenMat);
        K = cable.CondConfig == ccSector ? ScreeningFactorSector(cable.delta_1, rhoT, dc, c, t1)
                                         : ScreeningFactorRound(cable.delta_1, rhoT, dc, c, t1);
    }
    if (K > 0.0) {
        double G = 0.0;
        if (cable.CondConfig == ccSector) {
            // r1: radius of the circle round the conductors, t_1 inside the enclosure. Without a
            // sheath the enclosure is the bedding under the armour.
            const double r1 = cable.SheMat == samNone
                                  ? Da / 2.0 - cable.t_1
                                  : cable.D_she_ext / 2.0 - cable.t_she - cable.t_1;
            if (!(Da > 0.0 && r1 > 0.0)) {
                // Neither sheath nor armour gives the enclosure: the plain formula stands.
                return T1;
            }
            G = 3.0 * (1.0 + 3.0 * t / (2.0 * Pi * (dc + t) - t)) * std::log(Da / (2.0 * r1));
        } else {
            G = BeltedGeometricFactor(t1, dc, t);
        }
        T1 = K * rhoT / (2.0 * Pi) * G;
    }
    return T1;
}

void CalcT2(const TKabeltype &cable, double &T2)
{
    double Ds = cable.D_she_ext;
    if (cable.SheMat == samNone && cable.D_arm_int - 2.0 * cable.t_2 > 0.0) {
        // Without a sheath the bedding lies under the armour. Without armour either, it lies
        // over what D_she_ext gives (the diameter under the outer covering of such a cable).
        Ds = cable.D_arm_int - 2.0 * cable.t_2;
    } else if (cable.CondConfig == ccOval && HasSeparateSheaths(cable.SheConfig)) {
        Ds = std::sqrt(cable.d_she_ma * cable.d_she_mi);
    }
    if (cable.BedMat == imNone) {
        return;
    }
    const double rho = InsulationThermalResistivity(cable.BedMat, cable.Unom);
    if (cable.n_cond != 1 && HasSeparateSheaths(cable.SheConfig)) {
        T2 = rho / (6.0 * Pi) * BeddingGeometricFactor(cable.t_2, Ds, Ds + 2.0 * cable.t_2);
    } else {
        T2 = rho / (2.0 * Pi) * std::log(1.0 + 2.0 * cable.t_2 / Ds);
    }
    if (cable.SheConfig == scPipeType) {
        T2 = T2 / 3.0;
    }
}

double CalcT3(const TKabeltype &cable)
{
    const double rho = ServingThermalResistivity(cable.ServMat, cable.Unom);
    if (cable.SheConfig == scCorrugated) {
        return rho / (2.0 * Pi) *
               std::log(cable.D_ext /
                        ((cable.D_oc + cable.D_ot - cable.t_she) / 2.0 + cable.t_she));
    }
    double Da = 0.0;
    if (cable.ArmMat == samNone) {
        Da = cable.D_she_ext + 2.0 * cable.t_2;
    } else if (cable.D_arm_ext != 0.0) {
        Da = cable.D_arm_ext;
    } else {
        Da = cable.D_arm_int + 2.0 * cable.d_wire;
    }
    if (cable.SheConfig == scPipeType) {
        // The serving (the coating) lies over the pipe: a cylinder from the pipe's outer
        // diameter to the cable's.
        return rho / (2.0 * Pi) * std::log(cable.D_ext / cable.D_pipe_ext);
    }
    return rho / (2.0 * Pi) * std::log(1.0 + (cable.D_ext - Da) / Da);
}

void CalcT1T2T3(const TKabeltype &cable, TLay /*laying*/, TCableConfig /*formation*/, double &T1,
                double &T2, double &T3)
{
    T1 = CalcT1(cable);
    CalcT2(cable, T2);
    T3 = CalcT3(cable);
}

// ---------------------------------------------------------------------------------------------
// Ducts and pipes

RMediumConstants DuctConstants(std::int32_t ductKind)
{
    switch (ductKind) {
    case 1:
        return {5.2, 1.1, 0.011};
    case 2:
        return {5.2, 0.83, 0.006};
    case 3:
        return {5.2, 0.91, 0.010};
    case 10:
        return {1.87, 0.312, 0.0037};
    case 12:
    case 15:
        return {0.1, 0.03, 0.001};
    default:
        return {5.2, 1.2, 0.006}; // 0: asbestos cement in air, also no duct
    }
}

RMediumConstants PipeTypeConstants(TInsMat material)
{
    switch (material) {
    case imPaperMassIntGasPressure:
    case imPaperPreIntGasPressure:
    case imPaperExternalGasPressure:
        return {0.95, 0.46, 0.0021};
    case imPaperOilPressure:
        return {0.26, 0.0, 0.0026};
    default:
        return {5.2, 1.4, 0.011};
    }
}

double DuctThermalResistivity(TDuctMat material)
{
    return LookUp(DuctWallResistivityTable, material);
}

double DuctFillingThermalResistivity(TDuctMat material)
{
    return LookUp(DuctFillingResistivityTable, material);
}

double ImageDistance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 + y2) * (y1 + y2));
}

double CableDistance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double DuctMediumT4(double U, double V, double Y, double thetaM, double De, const RBuis &duct)
{
    const double diameter = CablesShareOneDuct(duct) ? 2.15 * De : De;
    return U / (1.0 + 0.1 * (V + Y * thetaM) * diameter);
}

double PipeTypeEquivalentDiameter(const TKabeltype &cable)
{
    double d = 0.0;
    if (cable.CondConfig == ccOval) {
        d = cable.ArmConfig == acSeparate
                ? std::sqrt(cable.d_arm_ma * cable.d_arm_mi)
                : std::sqrt(cable.d_she_ma * cable.d_she_mi) + 2.0 * cable.t_2;
    } else if (cable.ArmConfig == acSeparate) {
        d = cable.D_arm_int;
    } else if (cable.SheMat == samNone) {
        d = cable.d_cond + 2.0 * cable.t_1 + 2.0 * cable.t_she + 2.0 * cable.t_2;
    } else {
        d = cable.D_she_ext + 2.0 * cable.t_2;
    }
    return cable.n_cond == 3 ? 2.15 * d : 2.5 * d;
}

double PipeTypeT2(const TKabeltype &cable, double thetaDuct, double thetaArm, double T2,
                  const RBuis &duct)
{
    const RMediumConstants c = PipeTypeConstants(cable.InsMat);
    const double thetaM = thetaDuct + (thetaArm - thetaDuct) / 2.0;
    const double T4accent =
        DuctMediumT4(c.U, c.V, c.Y, thetaM, PipeTypeEquivalentDiameter(cable), duct);
    return T2 + T4accent / 3.0;
}

double DuctBankEquivalentRadius(const RBuisbank &bank)
{
    const double x = std::min<double>(bank.Width, bank.Height);
    const double y = std::max<double>(bank.Width, bank.Height);
    return std::exp(0.5 * (x / y) * (4.0 / Pi - x / y) * std::log(1.0 + y * y / (x * x)) +
                    std::log(x / 2.0));
}

double PipeSpaceThermalResistance(const TKabeltype &cable, double theta1, double theta2,
                                  double base, const RBuis &duct)
{
    return PipeTypeT2(cable, theta1, theta2, base, duct);
}

double DuctBankLog(const RBuisbank &bank)
{
    const double u = bank.Y / DuctBankEquivalentRadius(bank);
    const double root = u * u < 1.0 ? u : std::sqrt(u * u - 1.0);
    return std::log(u + root);
}

bool InsideDuctBank(const RBuisbank &bank, double x, double depth)
{
    return bank.Aanwezig && std::abs(x) <= bank.Width / 2.0 &&
           std::abs(depth - static_cast<double>(bank.Y)) <= bank.Height / 2.0;
}

double DuctBankCorrection(const RBuisbank &bank, double rho)
{
    if (!bank.Aanwezig) {
        return 0.0;
    }
    return (rho - bank.Rho) / (2.0 * Pi) * DuctBankLog(bank);
}

double DuctBankSoilT4(const RBuisbank &bank, double rho)
{
    if (!bank.Aanwezig) {
        return 0.0;
    }
    return rho / (2.0 * Pi) * DuctBankLog(bank);
}

// ---------------------------------------------------------------------------------------------
// External thermal resistance

RT4Surroundings CalcT4Buried(bool oneDuct, const TKabeltype &cable, TCableConfig formation,
                             TBonding bonding, const TDepthArray &depth,
                             const TXposArray & /*xpos*/, double rho, double s, double De,
                             double lambda12, double lambda11, double lambda13)
{
    const double L = depth[0];
    const double u = 2.0 * L / De;
    const bool touching = oneDuct || SameLength(s, De);

    if (formation == cSingleFlat) {
        if (!touching) {
            return SpacedFlatT4(rho, u, L, s, bonding, lambda12, lambda11, lambda13);
        }
        if (u >= 5.0) {
            RT4Surroundings result;
            result.T4s = cable.SheMat == samNone ? rho * (0.475 * std::log(2.0 * u) - 0.142)
                                                 : rho * (0.475 * std::log(2.0 * u) - 0.346);
            result.T4s_accent = result.T4s;
            return result;
        }
        // Touching flat close to the surface has no closed form of its own: the spaced formula
        // with the spacing equal to the diameter.
        return SpacedFlatT4(rho, u, L, De, bonding, lambda12, lambda11, lambda13);
    }

    if (formation == cSingleTrefoil) {
        if (!touching) {
            // Spaced trefoils are not sent here by the solver; treat the cables as touching
            // cables in flat formation, which never underrates the heating of the neighbours.
            return SpacedFlatT4(rho, u, L, De, bonding, lambda12, lambda11, lambda13);
        }
        RT4Surroundings result;
        if (cable.SheMat == samNone && cable.ArmMat == samNone) {
            result.T4s = rho / (2.0 * Pi) * (std::log(2.0 * u) + 2.0 * std::log(u));
        } else {
            result.T4s = 1.5 * rho / Pi * (std::log(2.0 * u) - 0.630);
        }
        result.T4s_accent = result.T4s;
        return result;
    }

    // A three-core cable, or a circuit without an arrangement: one cable by itself.
    return SingleCableT4(rho, u);
}

RT4Surroundings CalcT4Images(const TOmgeving &environment, const TKabeltype &cable,
                             const RT4Args &args, double rho)
{
    const bool oneDuct = CablesShareOneDuct(args.duct);
    const bool trefoil = args.formation == cSingleTrefoil;
    const bool flat = args.formation == cSingleFlat;
    const bool buried = (args.count == 1 && !(trefoil && args.De < args.s)) ||
                        (args.count > 1 && (trefoil || flat) && SameLength(args.De, args.s));
    if (buried) {
        return CalcT4Buried(oneDuct, cable, args.formation, args.bonding, args.depth, args.xpos,
                            rho, args.s, args.De, args.lambda12, args.lambda11, args.lambda13);
    }
    // Heat-source pseudo-circuits count as circuits here.
    return ImagesT4(rho, ImageRatios(environment, cable, args, args.count > 1, false));
}

RT4Surroundings CalcT4Group(const TOmgeving & /*environment*/, const TKabeltype & /*cable*/,
                            const RT4Args &args, double rho)
{
    // Every other cable, those of the own circuit included, heats it through the image method of
    // the solver's mutual heating, with partial drying too: one method whatever the spacing, so
    // that the rating has no step where the cables come to touch.
    const std::int32_t k = args.cableIndex;
    const double Dx = args.duct.CableInDuct ? args.duct.DductExt : args.De;
    return SingleCableT4(rho, 2.0 * args.depth[k] / Dx);
}

namespace {

// The place in the environment's CircuitList of the circuit whose cable the arguments describe:
// the one at ownIndex where it lies where the arguments say, else the first that does.
std::size_t OwnCircuitIndex(const TOmgeving &environment, const RT4Args &args)
{
    const auto &list = environment.CircuitList;
    const auto liesThere = [&](const TCircuit *c) {
        return c != nullptr && c->Xpos[0] == args.xpos[0] && c->Depth[0] == args.depth[0];
    };
    if (args.ownIndex >= 0 && std::cmp_less(args.ownIndex, list.size()) &&
        liesThere(list[static_cast<std::size_t>(args.ownIndex)])) {
        return static_cast<std::size_t>(args.ownIndex);
    }
    return static_cast<std::size_t>(std::find_if(list.begin(), list.end(), liesThere) -
                                    list.begin());
}

} // namespace

RT4Surroundings CalcT4Environment(const TOmgeving &environment, const TKabeltype &cable,
                                  const RT4Args &args)
{
    double rho = args.rho;
    double bankCorrection = 0.0;
    if (environment.Buisbank.Aanwezig) {
        // The standard's correction for the soil beyond the bank, with the factor that keeps
        // the bank's cables between its material everywhere and the soil everywhere.
        bankCorrection = (rho - environment.Buisbank.Rho) / (2.0 * Pi) *
                         DuctBankOwnFactor(environment, OwnCircuitIndex(environment, args));
        rho = environment.Buisbank.Rho;
    }

    RT4Surroundings result;
    if (IsLayInAir(environment.Lay)) {
        result =
            args.images
                ? CalcT4InAir(cable, args.airConfig, args.laying, args.trough, args.dTheta, args.H,
                              args.sigma, args.De, args.T1, args.T2, args.T3, args.lambda1,
                              args.lambda2, args.Wd, args.Wtr, args.Sh, args.Sv, args.Nh, args.Nv)
                : CalcT4InAirChecked(cable, args.airConfig, args.laying, args.trough, args.dTheta,
                                     args.H, args.sigma, args.De, args.T1, args.T2, args.T3,
                                     args.lambda1, args.lambda2, args.Wd, args.Wtr, args.Sh,
                                     args.Sv, args.Nh, args.Nv);
    } else if (args.images) {
        result = CalcT4Images(environment, cable, args, rho);
    } else {
        result = CalcT4Group(environment, cable, args, rho);
    }
    result.T4s += bankCorrection;
    result.T4s_accent += bankCorrection;
    return result;
}

RT4Result CalcT4(const TOmgeving &environment, const TKabeltype &cable, const RT4Args &args)
{
    return CalcT4(environment, cable, args, CalcT4Environment(environment, cable, args));
}

RT4Result CalcT4(const TOmgeving &environment, const TKabeltype &cable, const RT4Args &args,
                 const RT4Surroundings &surroundings)
{
    RT4Result result;
    result.status = surroundings.status;
    result.T4s = surroundings.T4s;

    if (cable.SheConfig == scPipeType) {
        // The medium in the pipe, between the cores' surface (the armour's temperature of a
        // pipe-type cable) and the pipe; T2 carries it into the rating (PipeTypeT2).
        result.T4_dubbelaccent = 0.0;
        MediumTemperatureIteration(PipeTypeConstants(cable.InsMat),
                                   PipeTypeEquivalentDiameter(cable), args.thetaArm, args.thetaDuct,
                                   args.duct, surroundings.T4s_accent, result);
    }

    if (!args.duct.CableInDuct) {
        result.T4a = surroundings.T4s;
        result.T4b = surroundings.T4s_accent;
        return result;
    }

    result.T4_dubbelaccent = DuctThermalResistivity(args.duct.DuctMat) / (2.0 * Pi) *
                             std::log(args.duct.DductExt / args.duct.DductInt);
    const double filling = DuctFillingThermalResistivity(args.duct.DuctMat);
    if (filling > 0.0) {
        result.T4_accent = filling / (2.0 * Pi) * std::log(args.duct.DductInt / cable.D_ext);
        result.T4a = result.T4_accent + result.T4_dubbelaccent + surroundings.T4s;
        result.T4b = result.T4_accent + result.T4_dubbelaccent + surroundings.T4s_accent;
        return result;
    }
    MediumTemperatureIteration(DuctConstants(GetDuctKindIndex(args.duct.DuctMat, environment.Lay)),
                               cable.D_ext, args.thetaServ, args.thetaDuct, args.duct,
                               surroundings.T4s_accent, result);
    return result;
}

} // namespace kelvo
