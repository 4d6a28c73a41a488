#pragma once

// The CIGRE TB 880 cases as data: what the brochure publishes for each, the inputs from which
// Kelvo's method is worked out, the rows of the case's table and the differences of method of its
// effect table. One set of functions (validation.cpp) computes every case from its entry.
//
// Texts (quantities, notes, the lines of the effect table) may hold values that are known only
// once the case is computed: "{name,digits}" puts in the named value with that many significant
// digits, "{name,%}" a ratio as a change in per cent. The names are those of Values.

#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kelvo::validation {

inline constexpr double NotPublished = std::numeric_limits<double>::quiet_NaN();

// The terms of the brochure's rating equation (IEC 60287-1-1, 100 % load factor).
struct Terms {
    double dTheta = 0.0;  // permissible rise of the conductor
    double ambient = 0.0; // °C
    int n = 1;            // loaded conductors of the cable
    double R = 0.0;       // Ω/m
    double Wd = 0.0;      // W/m
    double lambda1 = 0.0;
    double lambda2 = 0.0;
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    double T4 = 0.0;
};

// Values by name, as texts and rows refer to them:
// - "kelvo ..." Kelvo's, from the calculated location (validation.cpp);
// - "method ..." and the parts of the method quoted in notes, worked out from the published
//   inputs with plain formulas (validationmethod.cpp);
// - "tb θ conductor", "tb θ sheath": the brochure's temperatures of a case.
using Values = std::map<std::string, double>;

// A row of a case's table.
struct RowEntry {
    std::string quantity;            // with its unit
    double published = NotPublished; // NotPublished: the row is shown only
    std::string kelvo;               // the name of Kelvo's value
    std::string method;              // the name of the method's value; empty: checked against
                                     // the published value
    double tolerance = 0.0;          // relative, or in the quantity's unit when absolute
    bool absolute = false;
    int digits = 6; // significant digits shown
    std::string note;
};

// A difference of Kelvo's method: the term of the brochure's equation it replaces, by the named
// value. The same kind stands for the same difference in every case (Effect::kind).
struct DifferenceEntry {
    std::string what;
    double Terms::*term = nullptr;
    std::string value;
    std::string kind;
};

// A current the brochure gives itself for some of the differences (named by their kinds).
struct BrochureEntry {
    std::string what;
    double current = 0.0;
    std::vector<std::string> kinds;
};

// A single-core cable whose three cables lie in touching trefoil, each alone or in a duct of its
// own; dimensions in mm. Kelvo's method: one insulation layer of XLPE from the conductor to the
// sheath, the gap between insulation and sheath split evenly between both sides for the
// capacitance, one serving without the factor 1.6, and T4 as each cable by itself with the
// images of the other two.
struct TrefoilCable {
    double conductor = 0.0;
    double insulation = 0.0; // thickness
    double underSheath = 0.0;
    double overSheath = 0.0;
    double outer = 0.0;     // De
    double depth = 1000.0;  // of the centre of the group
    double ductOuter = 0.0; // 0: no ducts
    double ductInner = 0.0;
    double insulationRho = 3.5; // K·m/W, XLPE
    double servingRho = 3.5;
    double permittivity = 2.5;
    double groundRho = 1.0;
};

// The metal sheath of a single-core cable, for its loss factor at a temperature: circulating
// currents (bonded at both ends), eddy currents, or both with the factor F of IEC 60287-1-1.
struct SheathLoss {
    double Rs20 = 0.0; // Ω/m
    double alpha = 0.0;
    double X = 0.0; // Ω/m, reactance
    double meanDiameter = 0.0;
    double thickness = 0.0;
    double outer = 0.0;
    double spacing = 0.0;
    double resistivity = 0.0; // Ω·m at 20 °C
    bool circulating = true;
    bool eddy = false;
};

// A belted cable with three sector conductors. Kelvo counts a sector conductor as a round one of
// 1.1 · √(4A/π) for the proximity effect and T1, and keeps the factor 1.5 on ys + yp for
// pipe-type cables.
struct BeltedCable {
    double area = 0.0;        // mm² of a conductor
    double between = 0.0;     // mm of insulation between the conductors
    double belt = 0.0;        // mm of insulation between conductor and sheath
    double underSheath = 0.0; // mm
    double insulationRho = 0.0;
    double kp = 0.0;
    double frequency = 50.0;
    double Rdc = 0.0;     // Ω/m at the conductor's temperature, published
    double ys = 0.0;      // published
    double plainT4 = 0.0; // the plain formula of a buried cable, published
};

struct CaseEntry {
    std::string id;       // anchor of its section
    std::string title;    // heading
    std::string location; // file name in the data folder
    std::string text;     // what the case is, what the location holds and cannot express
    double current = 0.0; // the published rating
    Terms published;      // the brochure's equation with its published values
    // The brochure's temperatures at which Kelvo's loss functions are evaluated.
    double thetaConductor = 0.0;
    double thetaSheath = 0.0;
    std::variant<TrefoilCable, BeltedCable> cable;
    // The sheath of a single-core cable, for λ1 at a temperature.
    std::variant<std::monostate, SheathLoss> sheath = {};
    std::vector<RowEntry> rows;
    std::string start; // the first line of the effect table
    std::vector<DifferenceEntry> differences;
    std::vector<BrochureEntry> brochure = {};
};

// Numbers as the page shows them (validationpage.cpp): v with `digits` significant digits, and a
// ratio as a change in per cent.
std::string Number(double v, int digits);
std::string Percent(double ratio);

// Every case, in the order of the page.
const std::vector<CaseEntry> &Tb880Cases();

// ---- Kelvo's method worked out from the published inputs (validationmethod.cpp) ----

struct Outcome {
    double I = 0.0;
    double Wc = 0.0;
    double thetaSheath = 0.0;
    double thetaSurface = 0.0;
};

// The current of the equation, and the temperatures of the layers at it.
double CurrentOf(const Terms &t);
Outcome Rate(const Terms &t);

// The λ2 with which the equation gives the current from the other terms.
double ImpliedLambda2(const Terms &t, double current);

// Adds the values of the case's method ("method ..." and the parts its notes quote) to values,
// which hold Kelvo's already.
void AddMethodValues(const CaseEntry &entry, Values &values);

// λ1 of the sheath at its temperature, for a conductor resistance R.
double SheathLossFactor(const SheathLoss &sheath, double R, double thetaSheath);

// The current of the equation when λ1 follows the sheath temperature that the current sets, as
// the brochure works out a variant of its case.
double CurrentWithSheathFollowing(Terms t, double thetaConductor, const SheathLoss &sheath);

} // namespace kelvo::validation
