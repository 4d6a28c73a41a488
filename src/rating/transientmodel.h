#pragma once

// The building blocks of the transient model (IEC 60853), as functions of the cable's data, its
// thermal resistances and time only: none of them runs the steady-state solver. The exponential
// integral, the volumetric specific heats and heat capacities of the layers, the cable's network
// of the long-duration response (with a duct wall's node of its own) and its reduction to
// exponential terms, the configuration type, and the responses of the cable and of the ground
// (a line source with its image, in a duct bank with the bank's resistivity near the cables).
//
// Units: diameters of the model in mm are divided by 1000 (m); time in seconds; thermal
// resistances in K.m/W, losses in W/m, heat capacities in J/(K.m); the environment's
// Warmtediffusiviteit in m2/s.

#include "model/data.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Exponential integral

// E1(x) = -Ei(-x): 1e300 at 0; up to 1 its series (at most 25 terms), above 1 a continued
// fraction of Round(80 / x) + 20 terms.
double ExponentieleIntegraal(double x);
// The number of terms the evaluation at x uses.
std::int32_t ExponentialIntegralTerms(double x);
// E1 at each of `count` arguments, each value exactly as ExponentieleIntegraal gives it; the
// continued fractions of neighbouring arguments are taken side by side.
void ExponentieleIntegralen(const double *x, double *e1, std::size_t count);

// ---------------------------------------------------------------------------------------------
// Materials, diameters and heat capacities

// Volumetric specific heats (J/(K.m3)) of the materials of a cable and its duct.
double VolumetricHeat(TCondMat material);
double VolumetricHeat(TInsMat material);
double VolumetricHeat(TSAMat material);   // sheath or armour metal
double VolumetricHeat(TProtMat material); // serving
double VolumetricHeat(TDuctMat material); // duct wall
inline constexpr double OilVolumetricHeat = 1700000.0;
inline constexpr double PipeSteelVolumetricHeat = 3800000.0;

// The conductor diameter (m): d_cond, for three-core oval conductors the mean of the two axes,
// for three-core sectors the circle of the conductor area.
double ConductorDiameter(const TKabeltype &cable);
// The fictitious conductor diameter (m) of a three-core cable that gives its T1 as one core.
double FictitiousConductorDiameter(const TKabeltype &cable, double T1);
// The diameter (mm) of the oil duct in the conductor: d_int_cond, or for an oil duct given
// without one the hole the conductor area leaves, 0 when there is none.
double OilDuctDiameter(const TKabeltype &cable);
// The van Wormer coefficient of the insulation between diameters Di and dc (m).
double VanWormer(double Di, double dc, double Unom);

// Heat capacities per metre (J/(K.m)) of the layers; dc the conductor diameter (m) that the
// capacities of a three-core cable are made of (its fictitious one).
struct CableHeatCapacities {
    double Qc = 0.0;    // conductor, with the oil in its duct
    double Qi = 0.0;    // insulation
    double Qs = 0.0;    // metal sheath
    double Qa = 0.0;    // armour
    double Qpipe = 0.0; // steel pipe
    double Qj = 0.0;    // serving
    double Qoil = 0.0;  // oil in the conductor duct
};
CableHeatCapacities HeatCapacities(const TKabeltype &cable, double dc);

// ---------------------------------------------------------------------------------------------
// The cable's network

// The cable network of the long-duration response, a ladder from the conductor outwards: T_A,
// Q_A the conductor with part of the insulation, T_B, Q_B the rest of the cable (and its duct's
// inside). For a cable in a duct the duct's wall has a node of its own beyond the medium between
// cable and wall, which holds no heat of its own and keeps the cable's heat from the wall at
// first: Q_C, in the middle of the wall, the share of the wall's capacity that van Wormer's
// coefficient gives its inner face, and T_C the half of the wall beyond it, the last part of T_B
// (the ladder runs T_A, Q_B, T_B - T_C, Q_C, T_C). T_A + T_B is always
// the whole resistance from the conductor to where the cable (its duct) meets the ground. Without
// a duct Q_C and T_C are 0 and the ladder has two loops.
//
// T_B, Q_B, T_C and Q_C carry the losses of the sheath and armour as if they came with the
// conductor's (the resistances beyond times Nu, the capacities there divided by it). With a duct
// wall's node the loops put them back where they arise and take the layers as they are: Nu - 1
// conductor losses enter at node B, which holds Q_Bown (the insulation's outer share, the sheath,
// the serving's inner share); T_S of T_B (scaled as T_B is) leads from it to the cable's surface,
// which holds the serving's outer share Q_S (scaled as Q_C is); the resistances and capacities
// beyond are the layers' own (divided and multiplied by Nu). The sheath's losses then heat the
// medium from the first second, as they do; carried in with the conductor's they would pass the
// insulation first. Where Q_M is above 0 the insulation lies in two layers of T_A / 2 each: with
// Q_M2 0 the conductor's node holds Q_Aown, the node between them Q_M, and node B the outer
// layer's outer share in Q_Bown; with Q_M2 above 0 (a single-core cable) each layer's capacity
// lies in the layer's middle, T_A / 4 from its faces (Q_M the inner's, Q_M2 the outer's), and
// the conductor's node holds the conductor alone (Q_Aown).
struct TKabelNetwerk {
    double T_A = 0.0;
    double T_B = 0.0;
    double Q_A = 0.0;
    double Q_B = 0.0;
    double T_C = 0.0;
    double Q_C = 0.0;
    double Nu = 1.0;
    double Q_Bown = 0.0;
    double T_S = 0.0;
    double Q_S = 0.0;
    double Q_Aown = 0.0;
    double Q_M = 0.0;
    double Q_M2 = 0.0;
};

// The duct's medium and wall (T4' + T4'') per loss of the cable studied, where the cable's
// network holds them: for three cables in one duct, which warm its medium and wall together,
// three times; 0 for a cable not in a duct and for a pipe-type cable, whose network ends at its
// pipe's coating. They belong to the fast response of the cable with its duct, and not to the
// ground around it: the rest of T4 is the ground's. Cable k's own, as its solve found them.
double DuctInsideResistance(const TKabeltype &cable, const TResults &results, const RBuis &buis,
                            std::int32_t k);
// What the ground outside the studied cable (its duct) adds to the conductor's rise per watt of
// the cable's own losses, as the steady state counts it: T4 of cable k less its duct's inside,
// for three cables in one duct three times (their losses leave it as one).
double OwnGroundResistance(const TKabeltype &cable, const TResults &results, const RBuis &buis,
                           std::int32_t k);

// The network of a cable with the thermal resistances of its results and its duct: Wc, Ws, Wa
// the losses of the studied cable (W/m, a three-core cable's for its three cores); p the van
// Wormer coefficient; De, Dsheath, dc in m (dc the fictitious one for a three-core cable); k the
// cable (1 .. 3) whose duct's inside the network takes.
TKabelNetwerk KabelNetwerk(const TKabeltype &cable, const TResults &results, const RBuis &buis,
                           double Wc, double Ws, double Wa, double p, double De, double Dsheath,
                           double dc, std::int32_t k);

// The reduction of the network to exponential terms: two, a third (c, T_c) where the network
// has a duct wall's node, a fourth (d, T_d) where it has a node at the cable's surface too, a
// fifth (e, T_e) where its insulation has a middle node and a sixth (f, T_f) where it has two
// (0 elsewhere); a the fastest. Their T add up to T_A + T_B.
struct TTweeLus {
    double a = 0.0; // 1/s
    double b = 0.0;
    double T_a = 0.0; // K.m/W
    double T_b = 0.0;
    double c = 0.0;
    double T_c = 0.0;
    double d = 0.0;
    double T_d = 0.0;
    double e = 0.0;
    double T_e = 0.0;
    double f = 0.0;
    double T_f = 0.0;
};
// The two-loop network of A and B alone.
TTweeLus TweeLusNetwerk(double Q_A, double Q_B, double T_A, double T_B);
// The whole network: the two loops, or three with a duct wall's node.
TTweeLus NetwerkLussen(const TKabelNetwerk &netwerk);

// 1 one three-core circuit; 4 three-core among others; 3 single-core cables, touching or not:
// the circuit's own cables always heat each other, so no configuration leaves them out.
std::int32_t ConfiguratieType(const TCircuit &Circuit, std::int32_t n);

// ---------------------------------------------------------------------------------------------
// Responses of time t (s)

// The attainment of the cable's network: its rise per unit of its steady rise.
double KabelBereikfactor(double t, const TTweeLus &lus, const TKabelNetwerk &netwerk);
// The ground's rise of a line source with its image, for a unit of heat (times 4 pi): Now at
// t s after the line starts to emit, E1(d^2 / 4 delta t) - E1(d'^2 / 4 delta t), and Settled
// when settled, ln(d'^2 / d^2); rho W / (4 pi) times either is the rise in K.
struct LineSource {
    double Now = 0.0;
    double Settled = 0.0;
};
// For a unit of resistivity, at squared distances d2 to the source and dImage2 to its image
// (nothing where the point does not lie between them).
LineSource UnitLineSource(double t, double delta, double d2, double dImage2);
// With the resistivities of the environment around it: in a duct bank the bank's material near
// the cables and the soil's difference beyond the bank's equivalent radius, as the steady state
// has it. The bank's part starts no sooner than the source's own, so that the rise never falls
// where the soil conducts worse than the bank.
LineSource GroundLineSource(double t, const TOmgeving &omgeving, double d2, double dImage2);
// E1(D / (4 delta t)) at the times t = m dt of one grid, kept by the squared distance D: the
// lines of a grid that share a distance (the same pair of cables in other circuits, the image of
// one line at the distance of another) take it once. Each value exactly as ExponentieleIntegraal
// gives it, whatever was asked before.
class E1Courses {
public:
    E1Courses(double delta, double dt) : m_delta(delta), m_dt(dt) {}
    // The values for m from `first` up to (not including) `last`, from the first one's on; they
    // stay where they are until the same D is asked for over a range it does not hold yet.
    const double *At(double D, std::size_t first, std::size_t last);
    double Delta() const { return m_delta; }
    double Dt() const { return m_dt; }
    // What the values take (bytes).
    std::size_t Bytes() const { return m_bytes; }

private:
    struct Course {
        std::size_t First = 0;
        std::vector<double> Values;
    };
    double m_delta;
    double m_dt;
    std::map<double, Course> m_courses;
    std::size_t m_bytes = 0;
};
// GroundLineSource(t).Now at t = m dt for m from `first` up to (not including) `last`, each
// value exactly as that gives it. Where `courses` is given (of the environment's diffusivity and
// of dt), the values of E1 are taken from it.
std::vector<double> GroundLineSourceNow(const TOmgeving &omgeving, double d2, double dImage2,
                                        double dt, std::size_t first, std::size_t last,
                                        E1Courses *courses = nullptr);

} // namespace kelvo
