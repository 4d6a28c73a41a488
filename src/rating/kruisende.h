#pragma once

// The crossing cables calculator: two buried circuits that cross at right angles at different
// depths heat each other at the crossing; the heat spreads along the conductors, and the
// permissible currents of both are reduced until their conductor temperatures stay within their
// limits. The circuits are iterated against each other a chosen number of rounds; circuit 2
// uses the heat loss of circuit 1 of the same round, circuit 1 that of circuit 2 of the round
// before. Every result is a finite number or invalid (empty); a round that would need the root
// of a negative number, or meets a value that is no finite number, stops the run, and then the
// derating results are empty while the characteristics of the circuits stay.

#include "base/vertaal.h"
#include "rating/calculator.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo {

struct TCircuit;
struct TNetwerk;

// The conductor material of the list "rho_cr".
enum class TKruisMateriaal : std::uint8_t { kmKoper, kmAluminium };
using enum TKruisMateriaal;
inline constexpr std::array<std::string_view, 2> KruisMateriaalTexts{
    VERTAAL_NOOP("TKruisendeForm", "koper"), VERTAAL_NOOP("TKruisendeForm", "aluminium")};
// The thermal resistivity of the conductor (K.m/W) and its temperature coefficient at 20 degC.
double KruisRhoCr(TKruisMateriaal materiaal);
double KruisAlpha20(TKruisMateriaal materiaal);

// The cores per cable of the list "n": 1 (three single-core cables at the phase distance d) or
// 3 (one three-core cable). Any other count means no cables.
inline constexpr std::array<std::int32_t, 2> KruisAders{1, 3};

// The smallest and largest number of rounds (and of spatial intervals) that are run.
inline constexpr std::int32_t KruisMinIteraties = 1;
inline constexpr std::int32_t KruisMaxIteraties = 10000;

struct KruisendeKabel {
    double Opp = 0.0;   // conductor cross-section, mm2
    double IIsol = 0.0; // rated current of the isolated cable, A
    TKruisMateriaal Materiaal = kmKoper;
    double ThetaMax = 0.0;
    double R = 0.0; // Ohm/m at ThetaMax
    double Lambda1 = 0.0;
    double Lambda2 = 0.0;
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    double T4 = 0.0;
    double L = 0.0; // depth, m
    double d = 0.0; // phase distance, m
    std::int32_t n = 1;
    double Wd = 0.0; // dielectric losses per core, W/m
};

struct KruisendeInvoer {
    double dz = 0.01;            // length of an interval, m (shown only)
    std::int32_t nSpatInt = 500; // spatial intervals (shown only)
    std::int32_t nIter = 10;
    double ThetaAmb = 25.0;
    double g = 0.8; // thermal resistivity of the ground
    double beta =
        90.0; // angle of the crossing (shown only: the formulas are those of a right angle)
    std::array<KruisendeKabel, 2> Kabel;
};

// The values the dialog starts with.
KruisendeInvoer KruisendeStartwaarden();

struct KruisendeKarakteristiek {
    double Alpha20 = 0.0;     // written into the field of the material's coefficient
    ResultaatLabel TL;        // 2 decimals
    ResultaatLabel TR;        // 2
    ResultaatLabel T;         // 2
    ResultaatLabel DThetaMax; // 0
    ResultaatLabel DThetaD;   // 2
    ResultaatLabel DW0Ini;    // 4
    // The derating results.
    ResultaatLabel FinalDTheta; // 1
    ResultaatLabel DF;          // 2
    ResultaatLabel IDerated;    // 2
};

struct KruisendeResultaat {
    std::array<KruisendeKarakteristiek, 2> Kabel;
    // The inputs passed the checks and the rounds ran to the end: the derating results and the
    // series below are filled.
    bool AllParsValid = false;
    bool DFValid = false;
    // Why there are no derating results (translated; empty when DFValid): the first input that
    // fails its check, or the round in which the iteration stopped.
    std::string Reden;
    // Per round r = 0 .. N - 1 the derating factors; the currents i[0] the rated one and i[r + 1]
    // the one after round r.
    std::vector<double> df1;
    std::vector<double> df2;
    std::vector<double> i1;
    std::vector<double> i2;
    // The rises at the conductors caused by the other circuit, per round.
    std::vector<double> del_th1;
    std::vector<double> del_th2;
};

// The whole calculation. With direct the sums along the conductor are evaluated term by term in
// every round (the reference for the faster evaluation, whose logarithms are computed once).
KruisendeResultaat BerekenKruisende(const KruisendeInvoer &invoer, bool direct = false);

// The temperature rise at one circuit's crossing point from the heat W per conductor of the
// other circuit (its cores per cable n, its phase distance s); nothing when La = Lb or the
// value is no finite number.
std::optional<double> MutualRise(double rho, std::int32_t n, double La, double Lb, double s,
                                 double W);
// The sum along the conductor over M intervals of length dz with the decay constant gamma,
// term by term.
double CrossingSum(std::int32_t M, double La, double Lb, double gamma, double dz, double s,
                   double rho, std::int32_t n);

// The axis range of a chart of these values: from 2 % below the smallest to 2 % above the
// largest (0.98 times the smallest to 1.02 times the largest when all are positive).
std::pair<double, double> KruisAsBereik(const std::vector<double> &a, const std::vector<double> &b);

// The circuits the dialog can take over: the first and second branch of the location that are
// selected, not deleted and cable circuits; both null when a third one is.
std::array<const TCircuit *, 2> KruisendeCircuits(const TNetwerk &netwerk);

// Takes the circuit over into the group of one circuit: the conductor cross-section, the
// material (unchanged when neither copper nor aluminium), the permissible temperature, the
// losses, T1, T2, T3 and Wd of its results (0 without results), the phase distance and the
// depth. The rated current, R and T4 become 0; the cores per cable stay.
void KruisendeOvernemen(const TCircuit &circuit, KruisendeKabel &kabel);

} // namespace kelvo
