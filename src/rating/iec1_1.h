#pragma once

// Electrical part of the cable rating: conductor d.c. and a.c. resistance (skin and proximity
// effects), capacitance and dielectric loss, sheath and armour resistances, the sheath loss
// factors lambda1 of the three cables of a circuit and the armour loss factor lambda2.
//
// Units: lengths and diameters in mm, cross-sections in mm2, resistance per length in Ohm/m
// (a cable type's own Eigen_Rdc in Ohm/km), resistivity in Ohm.m, temperatures in degC,
// frequency in Hz, omega = 2 pi f in rad/s, voltage in V, capacitance in F/m, losses in W/m.
//
// The functions keep no state and allocate nothing; they write only into the TResults record
// handed in (and the CableLosses record of the caller).

#include "model/data.h"
#include "model/vocab.h"

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Conductor resistance

// Electrical resistivity at 20 degC (Ohm.m) of a sheath or armour metal.
double SheathResistivity(TSAMat metal);
// Temperature coefficient of resistance at 20 degC (1/K) of a sheath or armour metal.
double SheathTempCoefficient(TSAMat metal);

// D.c. resistance at 20 degC in Ohm/m of a copper conductor of nominal cross-section A (mm2):
// WireType 0 plain class 2, 1 metal-coated class 2, 2 plain class 5, 3 metal-coated class 5
// (any other value counts as 0). A cross-section that is not a standard size of its class gives
// rho/A.
double ConductorRdcCu(int A, int WireType);
// D.c. resistance at 20 degC in Ohm/m of an aluminium conductor of nominal cross-section A (mm2).
double ConductorRdcAl(int A);

struct SkinProximity {
    double ks = 1.0;
    double kp = 1.0;
};
// Skin and proximity effect coefficients of the conductor.
SkinProximity SkinProximityCoefficients(const TKabeltype &cable);

// A.c. resistance (Ohm/m) of the conductor at temperature thetaC. s is the axial spacing of the
// cables of the circuit (single-core cables only), f the frequency. Writes Rdc (at thetaC), Rac,
// yp, ys, kp and ks into results.
double CalcAcResistance(TResults &results, const TKabeltype &cable, double thetaC, double s,
                        double f, int WireType);

// ---------------------------------------------------------------------------------------------
// Dielectric, sheath and armour

struct SheathDimensions {
    double Rs = 0.0; // sheath resistance at the given temperature, Ohm/m
    double d = 0.0;  // mean sheath diameter, mm
    double Ds = 0.0; // outer sheath diameter, mm
};
SheathDimensions SheathResistance(const TKabeltype &cable, double theta);

// Cross-section of the armour metal, mm2.
double ArmourArea(const TKabeltype &cable);

struct ArmourDimensions {
    double RA = 0.0; // armour resistance at the given temperature, Ohm/m (0 without metal)
    double dA = 0.0; // mean armour diameter, mm
    double A = 0.0;  // armour cross-section, mm2
};
ArmourDimensions ArmourResistance(const TKabeltype &cable, double theta);

struct DielectricData {
    double epsilon = 0.0;  // relative permittivity
    double tanDelta = 0.0; // loss factor
    double limit = 0.0;    // U0 below which the dielectric loss is ignored, V
};
DielectricData DielectricConstants(TInsMat material, double U0);

// Dielectric loss per phase (W/m); writes the capacitance per core into results.Capaciteit.
double CalcDielectricLoss(TResults &results, const TKabeltype &cable, double f);

// Factor on the eddy-current loss of cables with sheaths bonded at both ends (X and Xm the
// sheath reactances, Ohm/m).
double BondedEddyFactor(double X, double Xm, double Rs);

// Armour wire lay angle (degrees) by lay.
double ArmourLayAngle(TArmLay lay);

// Eddy-current sheath loss factors lambda1'' [1..3] of the single-core cables of a circuit in
// trefoil or flat formation (0 for any other formation). A flat circuit beside another of its
// kind in the environment's circuit list gets the two-circuit correction as flatpair.h says;
// circuitPosition is the calculated circuit's slot in that list.
TLambdaArray SheathEddyLossFactors(const TOmgeving &environment, const TKabeltype &cable,
                                   TCableConfig formation, TPhaseSequence phases,
                                   int circuitPosition, double omega, double s, double R, double Ds,
                                   double d, double Rs);

// Sheath loss factor of a multi-core cable (circulating plus eddy currents).
double MultiCoreSheathLossFactor(const TKabeltype &cable, double R, double Rs, double d,
                                 double omega);

// What one loss evaluation gives. The solver starts every field at 0; a case that computes
// nothing for an output leaves it as it was.
struct CableLosses {
    double Rac = 0.0;      // conductor a.c. resistance, Ohm/m
    double Wd = 0.0;       // dielectric loss, W/m
    double Lambda11 = 0.0; // flat, both ends: outer cable, plus-sign formula
    double Lambda13 = 0.0; // flat, both ends: outer cable, minus-sign formula
    double Lambda12 = 0.0; // flat, both ends: middle cable
    TLambdaArray Lambda1;  // sheath loss factor per cable (multi-core cable: [1] only)
    double Lambda2 = 0.0;  // armour loss factor
    // Parts of Lambda1: circulating-current part, eddy-current part as added, and the sheath
    // reactance used for the circulating currents (0 where none is used).
    TLambdaArray Lambda1accent;
    TLambdaArray Lambda1dubbelaccent;
    double Inductie = 0.0;
};

// Sheath loss factors of the three cables of a circuit (Lambda1, and Lambda11/13/12 for flat
// formations bonded at both ends). Rs and d come in from SheathResistance and go out combined
// with a non-magnetic armour that acts in parallel with the sheath.
void SheathLossFactors(const TOmgeving &environment, const TKabeltype &cable, TLay laying,
                       TCableConfig formation, TBonding bonding, double ratioA, double ratioB,
                       TPhaseSequence phases, double Ds, double thetaS, double thetaA, double s,
                       double R, double f, int circuitPosition, double &Rs, double &d,
                       CableLosses &losses);

// Armour loss factor lambda2; writes the armour resistance into results.Ra. Only a magnetic
// (steel) armour has a loss of its own, in a pipe as without one: a steel pipe's loss
// (PipeLossFactor) comes on top of it, never in its place.
double ArmourLossFactor(TResults &results, const TKabeltype &cable, double s, double R, double Rs,
                        double d, double thetaA, double f);

// Loss factor of the pipe of a pipe-type cable of three cores, armoured or not: a magnetic steel
// pipe after IEC 60287-1-1, the larger of its formulas for
// cores in cradled and in triangular formation (the type does not say which, so the side of the
// larger loss), scaled from 60 Hz to f; 0 for a non-magnetic pipe (stainless steel, aluminium),
// no pipe, any other cable, f = 0 and R <= 0.
double PipeLossFactor(const TKabeltype &cable, double R, double f);

// What the loss evaluations of one cable share whatever its temperatures: the conductor's
// resistance at 20 degC and its coefficient, the skin and proximity coefficients, the dielectric
// loss with the capacitance, and the parts of the sheath's eddy-current factors that depend on
// its metal and size alone. A solver prepares them once per rating of a cable; a loss evaluation
// with them gives exactly what it gives without them.
struct CableLossConstants {
    double R20 = 0.0;     // Ohm/m
    double alpha20 = 0.0; // 1/K
    SkinProximity k;
    double proximityRatio2 = 0.0; // (dx / sp)^2 of the proximity effect
    double proximityShape = 1.0;
    double Wd = 0.0;            // W/m
    double Capaciteit = 0.0;    // F/m
    double sheathRs20 = 0.0;    // the sheath's resistance at 20 degC, Ohm/m
    double sheathAlpha20 = 0.0; // its temperature coefficient, 1/K
    double sheathD = 0.0;       // its mean diameter, mm
    bool eddyApplies = false;   // the sheath metal has a resistivity
    double gs = 0.0;
    double beta1tPow4 = 0.0; // (beta1 t_she)^4
    // ln(2 s / sheathD) of the sheath reactance, for the spacing s it was prepared for.
    double spacingS = 0.0;
    double spacingLog = 0.0;
};
// s is the axial spacing of the circuit's cables, as the loss evaluations get it.
CableLossConstants PrepareCableLosses(const TKabeltype &cable, double f, int WireType, double s);

// One loss evaluation of one cable at conductor, sheath and armour temperatures thetaC, thetaS,
// thetaA: a.c. resistance, dielectric loss, sheath and armour loss factors. ratioA and ratioB are
// the length ratios of the minor sections of a cross-bonded circuit; circuitPosition is the
// circuit's 0-based slot in the environment's circuit list. Writes Rdc, Rac, yp, ys, kp, ks,
// Capaciteit, Rs, Ra, Inductie, Lambda1accent and Lambda1dubbelaccent into results.
void CalcCableLosses(TResults &results, const TOmgeving &environment, const TKabeltype &cable,
                     TLay laying, TCableConfig formation, TBonding bonding, double ratioA,
                     double ratioB, TPhaseSequence phases, double thetaC, double thetaS,
                     double thetaA, double s, double f, int circuitPosition, int WireType,
                     CableLosses &losses);
// The same with the constants PrepareCableLosses gave for the cable, f, its wire type and s.
void CalcCableLosses(TResults &results, const TOmgeving &environment, const TKabeltype &cable,
                     TLay laying, TCableConfig formation, TBonding bonding, double ratioA,
                     double ratioB, TPhaseSequence phases, double thetaC, double thetaS,
                     double thetaA, double s, double f, int circuitPosition,
                     const CableLossConstants &constants, CableLosses &losses);

} // namespace kelvo
