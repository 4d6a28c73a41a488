#pragma once

// Thermal resistances of a cable: the internal ones T1 (conductor to sheath), T2 (bedding between
// sheath and armour) and T3 (outer serving), and the external thermal resistance T4 of a buried
// cable, a group of circuits, a cable in a duct or duct bank, a pipe-type cable and (through
// "rating/iec2_2.h") a cable in air.
//
// Units: diameters, thicknesses, depths, positions and spacings in mm; voltage in V; thermal
// resistivity and resistance in K.m/W; temperatures in °C; losses in W/m.
//
// Every function here is pure: no allocation, no state, no string work on the hot path.

#include "model/data.h"
#include "rating/iec2_2.h"

#include <cstdint>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Material constants

// Thermal resistivity of an insulation or bedding material; voltage is the cable's Unom (V).
double InsulationThermalResistivity(TInsMat material, double voltage);
// Thermal resistivity of the outer serving material; voltage is the cable's Unom (V).
double ServingThermalResistivity(TProtMat material, double voltage);

// Screen constant c of the screening factor: copper or aluminium tape, 0 for other screens.
double ScreenConstant(TScreenMat screen);

// ---------------------------------------------------------------------------------------------
// Curve fits of the geometric and screening factors

// Geometric factor G of a belted three-core cable with round or oval conductors: t1 insulation
// thickness between conductor and sheath, dc conductor diameter, t insulation between conductors.
double BeltedGeometricFactor(double t1, double dc, double t);
// Screening factor K of a three-core cable with metal tape screens; delta the screen thickness,
// rhoT the insulation resistivity, c the screen constant.
double ScreeningFactorRound(double delta, double rhoT, double dc, double c, double t1);
double ScreeningFactorSector(double delta, double rhoT, double dc, double c, double t1);
// Geometric factor G of the bedding of a multi-core cable with separate sheaths; Da the diameter
// over the bedding. A diameter over the bedding below Ds (negative thickness) gives 0.
double BeddingGeometricFactor(double t2, double Ds, double Da);

// ---------------------------------------------------------------------------------------------
// T1, T2, T3

double CalcT1(const TKabeltype &cable);
// Writes T2 only when the cable has a bedding; otherwise T2 keeps the caller's value.
void CalcT2(const TKabeltype &cable, double &T2);
// The serving of a pipe-type cable is the coating over its pipe.
double CalcT3(const TKabeltype &cable);
// T1, T2 and T3 in that order; the laying and formation change nothing. The caller starts T2 at
// 0 (it stays untouched for a cable without bedding).
void CalcT1T2T3(const TKabeltype &cable, TLay laying, TCableConfig formation, double &T1,
                double &T2, double &T3);

// ---------------------------------------------------------------------------------------------
// Ducts and pipes

// Constants U, V, Y of the medium between a cable and its duct or pipe.
struct RMediumConstants {
    double U = 0.0;
    double V = 0.0;
    double Y = 0.0;
};

// By the duct kind of GetDuctKindIndex(DuctMat, Lay): 0 asbestos cement in air (also no duct),
// 1 asbestos cement buried, 2 fibre in air, 3 fibre buried, 10 PVC or PE, 12 and 15 PVC or PE
// filled with water. Any other kind (the filled ducts, which use their filling resistivity
// instead) gets the constants of kind 0.
RMediumConstants DuctConstants(std::int32_t ductKind);
// By the insulation of a pipe-type cable: gas pressure, oil pressure, or any other.
RMediumConstants PipeTypeConstants(TInsMat material);
// Thermal resistivity of the duct wall.
double DuctThermalResistivity(TDuctMat material);
// Thermal resistivity of the filling of a filled duct (bentonite or a gel of given resistivity);
// 0 for a duct that is not filled that way (water-filled ducts use U, V, Y).
double DuctFillingThermalResistivity(TDuctMat material);

// Distance from cable 1 to the image of cable 2 mirrored at the ground surface, and the direct
// distance between them. Positions are (Xpos, Depth), depth counted downward.
double ImageDistance(double x1, double y1, double x2, double y2);
double CableDistance(double x1, double y1, double x2, double y2);

// T4' of the medium in a duct or pipe at mean medium temperature thetaM; De in mm is multiplied
// by 2.15 when the three cables share one duct.
double DuctMediumT4(double U, double V, double Y, double thetaM, double De, const RBuis &duct);
// Equivalent diameter of the cores in the pipe of a pipe-type cable.
double PipeTypeEquivalentDiameter(const TKabeltype &cable);
// T2 of a pipe-type cable: T2 + T4'/3 with T4' of the pipe medium at the mean of the pipe's
// temperature (the duct's of a pipe-type cable) and the cores' surface (its armour's).
double PipeTypeT2(const TKabeltype &cable, double thetaDuct, double thetaArm, double T2,
                  const RBuis &duct);
// One third of the thermal resistance T4' of the space between the cores and the pipe of a
// pipe-type cable, at the mean of theta1 and theta2, added to `base` (PipeTypeT2 with T2 = base).
double PipeSpaceThermalResistance(const TKabeltype &cable, double theta1, double theta2,
                                  double base, const RBuis &duct);

// Equivalent radius rb (mm) of a duct bank from its width and height.
double DuctBankEquivalentRadius(const RBuisbank &bank);
// ln(u + sqrt(u² - 1)) of the duct bank's equivalent cylinder at its depth, u = Y / rb
// (sqrt(u² - 1) taken as u where u is below 1).
double DuctBankLog(const RBuisbank &bank);
// Whether the point (x, depth, mm) lies in the duct bank (edges included); false without one.
bool InsideDuctBank(const RBuisbank &bank, double x, double depth);
// Change of T4 by a duct bank of resistivity Buisbank.Rho in ground of resistivity rho; 0 when
// there is no duct bank.
double DuctBankCorrection(const RBuisbank &bank, double rho);
// The part of T4 that lies in the ground around a duct bank of resistivity rho: from the bank's
// equivalent cylinder to the ground's surface. All the heat of the cables in the bank crosses it.
// 0 when there is no duct bank.
double DuctBankSoilT4(const RBuisbank &bank, double rho);

// ---------------------------------------------------------------------------------------------
// External thermal resistance T4

// Everything CalcT4 needs besides the environment and the cable type.
struct RT4Args {
    TConfigAir airConfig = caNone;
    TLay laying = lNone;
    TCableConfig formation = cNone;
    TBonding bonding = bNone;
    RBuis duct{};
    RGeul trough{};
    TDepthArray depth{}; // [0] reference point, [1..3] the single-core cables
    TXposArray xpos{};
    double rho = 0.0;       // ground resistivity at the cable
    double s = 0.0;         // axial spacing of the circuit's cables
    double De = 0.0;        // external diameter of the cable (D_ext_ast)
    double dTheta = 0.0;    // conductor rise above ambient (cables in air)
    double thetaDuct = 0.0; // current duct temperature
    double thetaServ = 0.0; // current cable surface temperature
    double thetaArm = 0.0;  // current armour temperature
    double H = 0.0;         // solar intensity
    double sigma = 0.0;     // solar absorption coefficient
    double Wd = 0.0;        // dielectric loss
    double lambda12 = 0.0;  // circulating-current loss factor of the middle cable (flat, both ends)
    double lambda11 = 0.0;  // ... of the first outer cable
    double lambda13 = 0.0;  // ... of the second outer cable
    double lambda1 = 0.0;   // sheath loss factor of the cable
    double lambda2 = 0.0;   // armour loss factor
    double Wtr = 0.0;       // total heat in an unfilled trough
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    double Sh = 0.0; // group in air: horizontal and vertical distance between circuits
    double Sv = 0.0;
    std::int32_t Nh = 0; // group in air: number of circuits side by side and above each other
    std::int32_t Nv = 0;
    std::int32_t count = 1;      // number of circuits of the calculation
    std::int32_t ownIndex = 0;   // index of the own circuit in the environment's CircuitList
    std::int32_t cableIndex = 1; // 1..3: the cable within the circuit
    bool images = false; // true: images of all cables and circuits; false: the cable by itself
};

// The five parts of the external thermal resistance.
struct RT4Result {
    std::int32_t status = T4StatusOk;
    double T4_accent = 0.0;       // T4': medium in the duct or pipe
    double T4_dubbelaccent = 0.0; // T4'': duct wall
    double T4s = 0.0;             // surroundings of the cable or duct
    double T4a = 0.0;             // T4' + T4'' + T4s (applied to the dielectric loss)
    double T4b = 0.0;             // T4' + T4'' + T4s' (applied to the other losses)
};

// Closed forms of a buried cable or circuit (depth[0] is the reference depth L).
RT4Surroundings CalcT4Buried(bool oneDuct, const TKabeltype &cable, TCableConfig formation,
                             TBonding bonding, const TDepthArray &depth, const TXposArray &xpos,
                             double rho, double s, double De, double lambda12, double lambda11,
                             double lambda13);
// Images of every cable of the own circuit and (count > 1) of every other circuit of the list.
RT4Surroundings CalcT4Images(const TOmgeving &environment, const TKabeltype &cable,
                             const RT4Args &args, double rho);
// The cable by itself (the caller adds the heating by every other cable, those of its own circuit
// included, with partial drying too).
RT4Surroundings CalcT4Group(const TOmgeving &environment, const TKabeltype &cable,
                            const RT4Args &args, double rho);
// The surroundings part with the duct bank correction; cables in air go to CalcT4InAir.
RT4Surroundings CalcT4Environment(const TOmgeving &environment, const TKabeltype &cable,
                                  const RT4Args &args);
// The whole external thermal resistance of one cable.
RT4Result CalcT4(const TOmgeving &environment, const TKabeltype &cable, const RT4Args &args);
// The same with the surroundings part CalcT4Environment gave for these arguments. Buried, that
// part depends on nothing the temperatures change, only on the circulating-current loss factors
// lambda11 to lambda13 (spaced flat formation), so a solver may keep it between its steps.
RT4Result CalcT4(const TOmgeving &environment, const TKabeltype &cable, const RT4Args &args,
                 const RT4Surroundings &surroundings);

} // namespace kelvo
