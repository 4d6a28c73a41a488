#include "validation.h"

#include "locationfile/loadnetwerk.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/iec1_1.h"
#include "rating/iec2_1.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "typelib/comparetype.h"
#include "typelib/leestypen.h"
#include "typelib/zoektype.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo::validation {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Omega = 2.0 * Pi * 50.0;

// ---------------------------------------------------------------------------------------------
// Numbers as the page shows them

// v with `digits` significant digits: plain notation from 0.001 to 10^6, else 1.23456e-5.
std::string Number(double v, int digits)
{
    if (v == 0.0) {
        return "0";
    }
    char buffer[64];
    const double magnitude = std::fabs(v);
    if (magnitude >= 1e-3 && magnitude < 1e6) {
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, v);
    // 1.23456e-05 -> 1.23456e-5
    std::string text = buffer;
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, 1);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "e" + (negative ? "-" : "") + exponent;
}

std::string RatioText(double ratio)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", ratio);
    return buffer;
}

std::string Percent(double ratio)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.2f %%", (ratio - 1.0) * 100.0);
    return buffer;
}

// ---------------------------------------------------------------------------------------------
// The brochure's rating equation with its layer temperatures

struct Terms {
    double dTheta = 0.0;
    double ambient = 0.0;
    int n = 1;
    double R = 0.0;
    double Wd = 0.0;
    double lambda1 = 0.0;
    double lambda2 = 0.0;
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    double T4 = 0.0;
};

struct Outcome {
    double I = 0.0;
    double Wc = 0.0;
    double thetaSheath = 0.0;
    double thetaSurface = 0.0;
};

double CurrentOf(const Terms &t)
{
    return EquationCurrent(t.dTheta, t.n, t.R, t.Wd, t.lambda1, t.lambda2, t.T1, t.T2, t.T3, t.T4);
}

// The current and the temperatures of the layers at it: the heat of all n conductors crosses
// T3 and T4, that of the conductors and the sheath T2.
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

// ---------------------------------------------------------------------------------------------
// Kelvo's method worked out from the published inputs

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
// at 20 degC. Kelvo adds the term (beta1 ts)^4 / 12e12 from m = 0.1 on.
double TrefoilEddy(double Rs, double R, double d, double s, double ts, double Ds, double rho)
{
    const double m = Omega / Rs * 1e-7;
    const double d2s = d / (2.0 * s);
    const double lambda0 = 3.0 * (m * m / (1.0 + m * m)) * d2s * d2s;
    const double delta1 = (1.14 * std::pow(m, 2.45) + 0.33) * std::pow(d2s, 0.92 * m + 1.66);
    const double beta1 = std::sqrt(4.0 * Pi * Omega / (rho * 1e7));
    const double gs = 1.0 + std::pow(ts / Ds, 1.74) * (beta1 * Ds * 1e-3 - 1.6);
    const double E = m >= 0.1 ? std::pow(beta1 * ts, 4.0) / 12e12 : 0.0;
    return Rs / R * (gs * lambda0 * (1.0 + delta1) + E);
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
    const double other = std::hypot(s, 2.0 * yLow) / s;          // the other lower cable
    const double top = std::hypot(s / 2.0, yLow + yTop) / s;     // the upper cable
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
    Outcome outcome;
    double T4 = 0.0;
    double T4medium = 0.0;
    double T4wall = 0.0;
    TrefoilT4 around;
};
DuctRating RateInDucts(Terms t, double L, double ductOuter, double ductInner, double De)
{
    DuctRating r;
    r.around = TrefoilByImages(L, ductOuter, 1.0);
    r.T4wall = Layer(3.5, ductInner, ductOuter); // polyethylene
    // U, V, Y of a plastic duct (IEC 60287-2-1).
    constexpr double U = 1.87;
    constexpr double V = 0.312;
    constexpr double Y = 0.0037;
    r.T4medium = 0.3;
    for (int step = 0; step < 200; ++step) {
        t.T4 = r.T4medium + r.T4wall + r.around.alone + r.around.mutual;
        r.outcome = Rate(t);
        const double W = t.n * (r.outcome.Wc * (1.0 + t.lambda1 + t.lambda2) + t.Wd);
        const double thetaMedium = r.outcome.thetaSurface - W * r.T4medium / 2.0;
        r.T4medium = U / (1.0 + 0.1 * (V + Y * thetaMedium) * De);
    }
    r.T4 = t.T4;
    return r;
}

// ---------------------------------------------------------------------------------------------
// A location calculated as the program calculates it

struct Calculated {
    std::unique_ptr<TNetwerk> net;
    TCircuit *circuit = nullptr;
    int k = 1; // the governing (hottest) cable
    double ambient = 0.0;
};

// A problem with a location: what went wrong, then each message behind it, all after the file's
// name.
void AddProblem(std::vector<std::string> &problems, const std::string &file,
                const std::string &what,
                std::initializer_list<const std::vector<std::string> *> messages)
{
    problems.push_back(file + ": " + what);
    for (const std::vector<std::string> *list : messages) {
        for (const auto &m : *list) {
            problems.push_back(file + ": " + m);
        }
    }
}

bool Calculate(const std::string &folder, const std::string &file, Calculated &c,
               std::vector<std::string> &problems)
{
    const std::string path = folder + "/" + file;
    c.net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    if (LoadNetwerk(*c.net, path, messages, warnings) != lnGelezen || !warnings.empty()) {
        AddProblem(problems, file, "not read without messages", {&messages, &warnings});
        return false;
    }
    CollectCircuits(*c.net);
    std::vector<std::string> solverMessages;
    SolverContext context([&](const std::string &text) { solverMessages.push_back(text); });
    TStringList errors;
    const bool ok = CalculateMaxCurrents(context, *c.net, nullptr, 0, GlobalOptions->Calc, errors,
                                         warnings);
    const auto &list = c.net->Omgeving->CircuitList;
    if (!ok || !errors.empty() || !solverMessages.empty() || list.size() != 1 ||
        list[0]->Results == nullptr) {
        AddProblem(problems, file, "not calculated", {&errors, &solverMessages});
        return false;
    }
    c.circuit = list[0];
    // The location's cable type is the type workbook's.
    const TKabeltype *library = FindKabeltypeByName(c.circuit->Kabeltype->Naam);
    if (library == nullptr || !AreKabeltypesEqual(*library, *c.circuit->Kabeltype)) {
        problems.push_back(file + ": its cable type " + c.circuit->Kabeltype->Naam +
                           " is not the one of the type workbook");
    }
    c.ambient = c.net->Omgeving->ThetaAmb_Ondergronds;
    c.k = 1;
    if (c.circuit->Kabeltype->n_cond == 1) {
        for (int i = 2; i <= 3; ++i) {
            if (c.circuit->ThetaCond[i] > c.circuit->ThetaCond[c.k]) {
                c.k = i;
            }
        }
    }
    return true;
}

const TResults &ResultsOf(const Calculated &c)
{
    return *c.circuit->Results;
}

// The external thermal resistance the governing cable sees in the rating: its surface rise over
// its heat, so that the heating by the other cables is in it.
double EffectiveT4(const Calculated &c)
{
    const TCircuit &circuit = *c.circuit;
    return (circuit.ThetaServ[c.k] - c.ambient) / circuit.Wtot[c.k];
}

// Kelvo's loss functions at given conductor and sheath temperatures (the armour at the sheath's).
struct LossesAt {
    double Rac = 0.0;
    double Rs = 0.0;
    double lambda1 = 0.0;
    double lambda2 = 0.0;
};
LossesAt Losses(const Calculated &c, double thetaC, double thetaS, double thetaA)
{
    const TCircuit &circuit = *c.circuit;
    const TOmgeving &environment = *c.net->Omgeving;
    TResults results;
    CableLosses losses;
    CalcCableLosses(results, environment, *circuit.Kabeltype, environment.Lay,
                    circuit.CableConfig, circuit.Bonding, 1.0, 1.0, circuit.PhaseSequence, thetaC,
                    thetaS, thetaA, circuit.s, environment.freq, 0,
                    circuit.Kabeltype->WireType, losses);
    return {losses.Rac, results.Rs, losses.Lambda1[c.k], losses.Lambda2};
}

// ---------------------------------------------------------------------------------------------
// Rows

Row Published(std::string quantity, double published, double kelvo, double tolerance, int digits,
              std::string note = {})
{
    Row r;
    r.quantity = std::move(quantity);
    r.published = published;
    r.kelvo = kelvo;
    r.check = Check::Published;
    r.expected = published;
    r.tolerance = tolerance;
    r.digits = digits;
    r.note = std::move(note);
    return r;
}

Row Method(std::string quantity, double published, double kelvo, double method, double tolerance,
           int digits, std::string note)
{
    Row r = Published(std::move(quantity), published, kelvo, tolerance, digits, std::move(note));
    r.check = Check::Method;
    r.expected = method;
    return r;
}

Row Absolute(Row r)
{
    r.absolute = true;
    return r;
}

Row Shown(std::string quantity, double kelvo, int digits, std::string note)
{
    Row r;
    r.quantity = std::move(quantity);
    r.hasPublished = false;
    r.kelvo = kelvo;
    r.check = Check::Shown;
    r.digits = digits;
    r.note = std::move(note);
    return r;
}

// "By Kelvo's method <value>", after a lead when there is one ("<lead>; by Kelvo's method ...").
std::string ByMethod(const std::string &lead, const std::string &value)
{
    return (lead.empty() ? std::string("By") : lead + "; by") + " Kelvo's method " + value;
}

// Kelvo's rating beside the published current and the current of TB 880's equation with the
// values of Kelvo's method (named in the note).
Row CurrentRow(double published, const Calculated &c, const Outcome &method, int digits,
               const std::string &methodValues)
{
    return Method("I (A)", published, c.circuit->Current_runtime, method.I, 2e-3, digits,
                  "TB 880's equation with Kelvo's " + methodValues + " gives " +
                      Number(method.I, digits) + " A.");
}

// The losses at the rating: the conductor loss, λ1 at Kelvo's sheath (or screen) temperature
// and the sheath loss, beside TB 880's at its rating and those of Kelvo's method.
void AddLossRows(Case &out, const Calculated &c, const Outcome &method, double Wc, double lambda1,
                 double Ws, int lambdaDigits, const std::string &wcLead, const std::string &sheath)
{
    const TResults &r = ResultsOf(c);
    const double wc = r.Geleiderverlies;
    const double lambdaRated = r.Lambda1[c.k];
    out.rows.push_back(Method("Wc = I²R (W/m)", Wc, wc, method.Wc, 4e-3, 6,
                              ByMethod(wcLead, Number(method.Wc, 6)) + "."));
    out.rows.push_back(Published("λ1 in the rating", lambda1, lambdaRated, 1e-2, lambdaDigits,
                                 "At Kelvo's " + sheath + " temperature, " +
                                     Number(c.circuit->ThetaShe[c.k], 4) + " °C."));
    out.rows.push_back(Method("Ws = λ1 · Wc (W/m)", Ws, lambdaRated * wc, lambda1 * method.Wc, 1e-2,
                              5, ByMethod({}, Number(lambda1 * method.Wc, 5)) + "."));
}

// A temperature at the rating beside TB 880's and that of Kelvo's method, within 0.2 °C.
Row TemperatureRow(std::string quantity, double published, double kelvo, double method,
                   const std::string &lead = {})
{
    return Absolute(Method(std::move(quantity), published, kelvo, method, 0.2, 4,
                           ByMethod(lead, Number(method, 4) + " °C") + "."));
}

// One difference of Kelvo's method: how it changes TB 880's published values.
struct Difference {
    std::string what;
    std::function<void(Terms &)> apply;
    std::string kind; // as Effect::kind
};

// The effect table of a case: TB 880's equation with its published values, then with each
// difference on its own, then with all of them (the current of Kelvo's method); and Kelvo's
// rating.
void AddEffects(Case &out, const Terms &published, const std::string &start,
                const std::vector<Difference> &differences, double methodCurrent,
                const Calculated &c)
{
    static const char *const Counts[] = {"none", "one", "two", "three", "four", "five", "six"};
    out.effects.push_back({start, CurrentOf(published), ""});
    for (const Difference &d : differences) {
        Terms t = published;
        d.apply(t);
        out.effects.push_back({d.what, CurrentOf(t), d.kind});
    }
    const std::size_t n = std::min(differences.size(), std::size(Counts) - 1);
    out.effects.push_back({std::string("all ") + Counts[n], methodCurrent, ""});
    out.kelvoCurrent = c.circuit->Current_runtime;
}

constexpr const char *PublishedValues = "TB 880's equation with its published values";

// Kelvo leaves out the dielectric loss of XLPE below U0 = 127 kV.
Difference WithoutDielectricLoss()
{
    return {"Wd = 0", [](Terms &t) { t.Wd = 0.0; }, "Wd"};
}

// ---------------------------------------------------------------------------------------------
// Case 0: 132 kV XLPE 1x630 Cu with an aluminium sheath, touching trefoil at 1 m

namespace case0 {
constexpr double L = 1000.0;
constexpr double De = 75.5;
constexpr double dc = 30.3;
constexpr double underSheath = 66.9;  // over the insulation screen
constexpr double overSheath = 68.5;
constexpr double C = 2.1107662202e-10; // XLPE between its screens, 33.3 to 64.3 mm
constexpr double X = 5.0403313985e-5;
constexpr double Rs20 = 1.6691286499e-4;
constexpr double T1 = 0.4198714890;
constexpr double T3 = 0.08671937479;
constexpr double T3without16 = 0.054199609;
constexpr double T4 = 1.594692892;
constexpr double Wd = 0.3851382172;
constexpr double R90 = 3.952152638e-5;
constexpr double ys = 0.06012412684;
constexpr double yp = 0.03510006481;

// Kelvo's values of the cable from the published dimensions. T1: one insulation layer of XLPE
// (3.5 K.m/W) from the conductor to the sheath. C: the gap between the insulation (64.3 mm with
// its conductor screen) and the sheath split evenly between both sides, g = 1.4 mm.
double KelvoT1()
{
    return Layer(3.5, dc, underSheath);
}
double KelvoC()
{
    const double g = (underSheath - 31.0 - dc) / 4.0;
    return Capacitance(2.5, dc + 2.0 * g, dc + 31.0 + 2.0 * g);
}
double KelvoT4()
{
    const TrefoilT4 t = TrefoilByImages(L, De, 1.0);
    return t.alone + t.mutual;
}
// The effect of Kelvo's T1 of one insulation layer on TB 880's rating of the case 0 cable.
Difference OneInsulationLayer()
{
    return {"T1 of one insulation layer (Kelvo's)", [](Terms &t) { t.T1 = KelvoT1(); }, "T1"};
}
} // namespace case0

struct Case0Variant {
    const char *id;
    const char *title;
    const char *file;
    const char *text;
    const char *lambdaNote;
    bool circulating; // bonded at both ends
    bool eddy;        // with the eddy-current loss
    double I;
    double lambda1;
    double Wc;
    double Ws;
    double thetaSheath;
    double thetaSurface;
    bool cableRows; // the rows of the cable itself (the first variant only)
};

Terms Case0Published(double lambda1)
{
    Terms t;
    t.dTheta = 70.0;
    t.ambient = 20.0;
    t.n = 1;
    t.R = case0::R90;
    t.Wd = case0::Wd;
    t.lambda1 = lambda1;
    t.T1 = case0::T1;
    t.T3 = case0::T3;
    t.T4 = case0::T4;
    return t;
}

Case Case0(const std::string &folder, const Case0Variant &v, std::vector<std::string> &problems)
{
    Case out;
    out.id = v.id;
    out.title = v.title;
    out.location = v.file;
    out.text = v.text;
    out.publishedCurrent = v.I;
    Calculated c;
    if (!Calculate(folder, v.file, c, problems)) {
        return out;
    }
    const TResults &r = ResultsOf(c);
    const TCircuit &circuit = *c.circuit;

    // The brochure's equation, then with each of Kelvo's method values, then with all of them.
    const Terms published = Case0Published(v.lambda1);
    Terms kelvo = published;
    kelvo.Wd = 0.0;
    kelvo.T1 = case0::KelvoT1();
    kelvo.T3 = case0::T3without16;
    kelvo.T4 = case0::KelvoT4();
    const Outcome method = Rate(kelvo);

    if (v.cableRows) {
        out.rows.push_back(Method(
            "C (F/m)", case0::C, r.Capaciteit, case0::KelvoC(), 1e-6, 6,
            "TB 880 takes the XLPE between its screens (33.3 to 64.3 mm). Kelvo's cable type has "
            "no screen thicknesses: it splits the 1.4 mm between the insulation and the sheath "
            "evenly between both sides (33.1 to 64.1 mm). No effect: Kelvo leaves the dielectric "
            "loss out (Wd below)."));
        out.rows.push_back(
            Published("X, sheath reactance (Ω/m)", case0::X, r.Inductie, 1e-6, 6));
        out.rows.push_back(Published("Rs at 20 °C (Ω/m)", case0::Rs20,
                                     SheathResistance(*circuit.Kabeltype, 20.0).Rs, 1e-6, 6,
                                     "A_SHE = π · 67.7 · 0.8 mm² (mean diameter and thickness)."));
        out.rows.push_back(Published("R at 90 °C (Ω/m)", case0::R90, r.Rac, 1e-6, 6));
        out.rows.push_back(Published("ys", case0::ys, r.ys, 1e-5, 6));
        out.rows.push_back(Published("yp", case0::yp, r.yp, 1e-5, 6));
    }
    // λ1 at the brochure's sheath temperature: circulating currents, eddy currents (with the
    // term Kelvo adds), or both with the factor F of sheaths bonded at both ends.
    const double thetaS = v.thetaSheath;
    const double RsHot = case0::Rs20 * (1.0 + 0.00403 * (thetaS - 20.0));
    const double M = RsHot / case0::X;
    const double circulating = RsHot / case0::R90 / (1.0 + M * M);
    const double eddy = TrefoilEddy(RsHot, case0::R90, 67.7, case0::De, 0.8, case0::overSheath,
                                    2.84e-8);
    const double F = (4.0 * M * M * M * M + 4.0 * M * M) / (4.0 * (M * M + 1.0) * (M * M + 1.0));
    const double methodLambda =
        (v.circulating ? circulating : 0.0) + (v.eddy ? (v.circulating ? F : 1.0) * eddy : 0.0);
    const double kelvoLambda = Losses(c, 90.0, thetaS, thetaS).lambda1;
    const std::string lambdaRow = "λ1 at TB 880's sheath temperature, " + Number(thetaS, 6) + " °C";
    if (v.eddy) {
        const double beta1 = std::sqrt(4.0 * Pi * Omega / (2.84e-8 * 1e7));
        const double E = std::pow(beta1 * 0.8, 4.0) / 12e12;
        out.rows.push_back(Method(
            lambdaRow, v.lambda1, kelvoLambda, methodLambda, 1e-5, 6,
            std::string(v.lambdaNote) + " Kelvo adds the term (β1 ts)⁴/12·10¹² = " +
                Number(E, 3) + " to λ1'' (times Rs/R), as IEC 60287-1-1 gives it from m = 0.1 "
                "on (m = " + Number(Omega / RsHot * 1e-7, 3) +
                "); TB 880 leaves it out here. Kelvo's method gives " + Number(methodLambda, 6) +
                "."));
    } else {
        out.rows.push_back(Published(lambdaRow, v.lambda1, kelvoLambda, 1e-4, 6, v.lambdaNote));
    }
    if (v.cableRows) {
        out.rows.push_back(Method(
            "T1 (K·m/W)", case0::T1, r.T1, case0::KelvoT1(), 1e-6, 6,
            "TB 880 adds three layers: the conductor screen (1.5 mm, 2.5 K·m/W), the XLPE "
            "(15.5 mm, 3.5) and the insulation screen (1.3 mm, 2.5). Kelvo's cable type has one "
            "insulation from the conductor to the sheath at the resistivity of XLPE; it cannot "
            "express a build-up of layers. The nearest input is the real one (the insulation "
            "thickness of 15.5 mm with the screens in the gap under the sheath)."));
        out.rows.push_back(Absolute(Published("T2 (K·m/W)", 0.0, r.T2, 0.0, 6)));
        out.rows.push_back(Method(
            "T3 (K·m/W)", case0::T3, r.T3, case0::T3without16, 1e-6, 6,
            "TB 880 multiplies T3 of touching trefoil cables by 1.6 (IEC 60287-2-1:2015); "
            "Kelvo does not. Without the factor TB 880's T3 is 0.0541996."));
        const TrefoilT4 t4 = TrefoilByImages(case0::L, case0::De, 1.0);
        out.rows.push_back(Method(
            "T4 (K·m/W)", case0::T4, EffectiveT4(c), case0::KelvoT4(), 1e-4, 6,
            "TB 880: 1.5/π · ρ · (ln 2u − 0.630), IEC's closed form for touching trefoil cables "
            "with a metal sheath. Kelvo rates each buried cable as a cable by itself (T4 " +
                Number(r.T4[c.k], 6) + " for a lower cable) and adds the heating of the other "
                "two by their images (" + Number(t4.mutual, 6) +
                "), as IEC does for cables without a metal sheath (its closed form for those, "
                "ρ/2π · (ln 2u + 2 ln u), gives " +
                Number(NonMetallicTrefoilT4(case0::L, case0::De, 1.0), 6) +
                "). Shown: what the hottest cable sees, its surface rise over its heat."));
        out.rows.push_back(Method(
            "Wd (W/m)", case0::Wd, r.Dielectrischverlies, 0.0, 0.0, 6,
            "IEC 60287-1-1 needs the dielectric loss of unfilled XLPE only from U0 = 127 kV; "
            "Kelvo leaves it out below, TB 880 includes it at 76 kV."));
        out.rows.back().absolute = true;
    }
    out.rows.push_back(CurrentRow(v.I, c, method, 6, "T1, T3, T4 and Wd"));
    AddLossRows(out, c, method, v.Wc, v.lambda1, v.Ws, 6, "At the current", "sheath");
    out.rows.push_back(
        TemperatureRow("θ sheath (°C)", v.thetaSheath, circuit.ThetaShe[c.k], method.thetaSheath));
    out.rows.push_back(TemperatureRow("θ surface (°C)", v.thetaSurface, circuit.ThetaServ[c.k],
                                      method.thetaSurface));

    // The effect of each difference on the rating.
    AddEffects(out, published, PublishedValues,
               {WithoutDielectricLoss(),
                {"T3 without the factor 1.6", [](Terms &t) { t.T3 = case0::T3without16; }, "T3"},
                case0::OneInsulationLayer(),
                {"T4 by the images of the other two cables (Kelvo's)",
                 [](Terms &t) { t.T4 = case0::KelvoT4(); }, "T4"}},
               method.I, c);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Case 0-2: the cables of case 0 in touching HDPE ducts in trefoil

Case Case02(const std::string &folder, std::vector<std::string> &problems)
{
    Case out;
    out.id = "case-0-2";
    out.title = "Case 0-2: case 0-1 in touching HDPE ducts";
    out.location = "case_0_2_ducts.kln";
    out.text =
        "The cables of case 0-1, bonded at both ends, each in an air-filled HDPE duct of 140 mm "
        "outer and 119.4 mm inner diameter, the ducts in touching trefoil (s = 140 mm) with "
        "their centre at 1 m (TB 880 sub-case 0-2; values as quoted by [B] and [C]). The "
        "location holds the duct as polyethylene, each cable in a duct of its own.";
    constexpr double I = 682.8145;
    constexpr double R = 3.86196707e-5;
    constexpr double yp = 0.01010775634;
    constexpr double lambda1 = 0.83431;
    constexpr double Wc = 18.0059;
    constexpr double Ws = 15.0224;
    constexpr double thetaS = 82.3590;
    constexpr double thetaE = 80.55;
    constexpr double T3 = 0.05419960924;
    constexpr double T4 = 1.8121;
    out.publishedCurrent = I;
    Calculated c;
    if (!Calculate(folder, out.location, c, problems)) {
        return out;
    }
    const TResults &r = ResultsOf(c);
    const TCircuit &circuit = *c.circuit;

    Terms published;
    published.dTheta = 70.0;
    published.ambient = 20.0;
    published.R = R;
    published.Wd = case0::Wd;
    published.lambda1 = lambda1;
    published.T1 = case0::T1;
    published.T3 = T3;
    published.T4 = T4;
    Terms kelvo = published;
    kelvo.Wd = 0.0;
    kelvo.T1 = case0::KelvoT1();
    const DuctRating ducts = RateInDucts(kelvo, case0::L, 140.0, 119.4, case0::De);
    const Outcome &method = ducts.outcome;

    out.rows.push_back(Published("R at 90 °C (Ω/m)", R, r.Rac, 1e-6, 6));
    out.rows.push_back(Published("yp", yp, r.yp, 1e-5, 6, "At s = 140 mm."));
    out.rows.push_back(Published("λ1 at TB 880's sheath temperature, 82.359 °C", lambda1,
                                 Losses(c, 90.0, thetaS, thetaS).lambda1, 1e-4, 6,
                                 "Published to five digits."));
    out.rows.push_back(Method("T1 (K·m/W)", case0::T1, r.T1, case0::KelvoT1(), 1e-6, 6,
                              "One insulation layer, as in case 0-1."));
    out.rows.push_back(Published("T3 (K·m/W)", T3, r.T3, 1e-6, 6,
                                 "Here TB 880 leaves out the factor 1.6: the ducts touch, not "
                                 "the cables."));
    out.rows.push_back(Method(
        "T4 (K·m/W)", T4, EffectiveT4(c), ducts.T4, 1e-3, 5,
        "TB 880 quotes the sum only. Kelvo's parts: T4' of the air in the duct " +
            Number(r.T4_accent, 5) + " (at the mean of the cable surface and the duct wall), "
            "T4'' of the duct wall " + Number(r.T4_dubbelaccent, 5) +
            " (3.5 K·m/W), the duct by itself " + Number(ducts.around.alone, 5) +
            " and the heating by the other two ducts " + Number(ducts.around.mutual, 5) +
            " (their images). Shown: what the hottest cable sees, its surface rise over its "
            "heat."));
    out.rows.push_back(Method("Wd (W/m)", case0::Wd, r.Dielectrischverlies, 0.0, 0.0, 6,
                              "Left out below U0 = 127 kV, as in case 0-1."));
    out.rows.back().absolute = true;
    out.rows.push_back(CurrentRow(I, c, method, 6, "T1, T4 and Wd"));
    AddLossRows(out, c, method, Wc, lambda1, Ws, 5, {}, "sheath");
    out.rows.push_back(
        TemperatureRow("θ sheath (°C)", thetaS, circuit.ThetaShe[c.k], method.thetaSheath));
    out.rows.push_back(TemperatureRow("θ surface (°C)", thetaE, circuit.ThetaServ[c.k],
                                      method.thetaSurface, "The cable's surface inside its duct"));

    AddEffects(out, published, PublishedValues,
               {WithoutDielectricLoss(),
                case0::OneInsulationLayer(),
                {"T4 of Kelvo's method (" + Number(ducts.T4, 5) + ")",
                 [&](Terms &t) { t.T4 = ducts.T4; }, "T4 duct"}},
               method.I, c);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The 33 kV land cable: XLPE 1x240 Cu with a copper wire screen, touching trefoil at 1 m

Case LandCable(const std::string &folder, std::vector<std::string> &problems)
{
    Case out;
    out.id = "land-cable-33-kv";
    out.title = "The 33 kV land cable";
    out.location = "land_cable_33kv.kln";
    out.text =
        "XLPE 19/33 kV 1×240 mm² Cu with a screen of 56 copper wires of 0.9 mm, three cables in "
        "touching trefoil with their centre at 1 m, ρ 1.0 K·m/W, 20 °C, screens bonded at both "
        "ends (TB 880 pp. 195–205, inputs as quoted by [D]). The cable type holds the conductor "
        "(18.4 mm), the XLPE (7.7 mm, 19.4 to 34.8 mm), the screen (38.6 mm over, 0.9 mm thick, "
        "mean diameter 37.7 mm) and the PE jacket to 44.0 mm; the semiconducting screens, the "
        "water-blocking tapes and the outer semiconducting layer have no field of their own "
        "(see T1 and T3). The lay of the screen wires (240 mm) has no field either: the type "
        "gives the screen the cross-section that has the resistance of the laid wires, "
        "35.6257 mm² / √(1 + (π · 37.7 / 240)²) = 31.9473 mm², which reproduces TB 880's screen "
        "resistance exactly.";
    constexpr double I = 537.46;
    constexpr double Rac = 9.762868345e-5;
    constexpr double Wd = 0.10842143753;
    constexpr double C = 0.237683304e-9;
    constexpr double T1 = 0.4110322351;
    constexpr double Wc = 28.20166532;
    constexpr double Rs = 6.635010635e-4;
    constexpr double Ws = 1.227118334845;
    constexpr double lambda1 = 0.0435122656;
    constexpr double T1layers[4] = {0.02105715448, 0.3255045049, 0.011272350425, 0.02630826604};
    constexpr double T3layers[3] = {0.014729284181, 0.05925838476, 0.003633699755};
    constexpr double T4 = 1.8524966955;
    const double T1sum = T1layers[0] + T1layers[1] + T1layers[2] + T1layers[3];
    const double T3sum = T3layers[0] + T3layers[1] + T3layers[2];
    out.publishedCurrent = I;
    Calculated c;
    if (!Calculate(folder, out.location, c, problems)) {
        return out;
    }
    const TResults &r = ResultsOf(c);
    // The screen's temperature of TB 880's screen resistance: the conductor at 90 °C less the
    // drop over T1.
    const double thetaScreen = 90.0 - (Wc + Wd / 2.0) * T1;

    // Kelvo's values from the dimensions: one insulation of XLPE from the conductor to the
    // screen, one PE jacket from the screen to the outside, the gap of 0.75 mm under the screen
    // on both sides of the insulation for the capacitance; the images of the other two cables.
    const double kelvoT1 = Layer(3.5, 18.4, 36.8);
    const double kelvoT3 = Layer(3.5, 38.6, 44.0);
    const double g = (36.8 - 15.4 - 18.4) / 4.0;
    const double kelvoC = Capacitance(2.5, 18.4 + 2.0 * g, 18.4 + 15.4 + 2.0 * g);
    const TrefoilT4 t4 = TrefoilByImages(1000.0, 44.0, 1.0);
    const double kelvoT4 = t4.alone + t4.mutual;

    Terms published;
    published.dTheta = 70.0;
    published.ambient = 20.0;
    published.R = Rac;
    published.Wd = Wd;
    published.lambda1 = lambda1;
    published.T1 = T1;
    published.T3 = 1.6 * T3sum;
    published.T4 = T4;
    Terms kelvo = published;
    kelvo.Wd = 0.0;
    kelvo.T1 = kelvoT1;
    kelvo.T3 = kelvoT3;
    kelvo.T4 = kelvoT4;
    const Outcome method = Rate(kelvo);

    out.rows.push_back(Method("C (F/m)", C, r.Capaciteit, kelvoC, 1e-6, 6,
                              "TB 880: the XLPE from 19.4 to 34.8 mm. Kelvo splits the 3 mm "
                              "between the insulation and the screen evenly between both sides "
                              "(19.9 to 35.3 mm). No effect: the dielectric loss is left out."));
    out.rows.push_back(Published("R at 90 °C (Ω/m)", Rac, r.Rac, 1e-6, 6));
    out.rows.push_back(Published("Rs at TB 880's screen temperature, " +
                                     Number(thetaScreen, 5) + " °C (Ω/m)",
                                 Rs, Losses(c, 90.0, thetaScreen, thetaScreen).Rs, 1e-6, 6,
                                 "With the cross-section of the laid wires (above)."));
    out.rows.push_back(Published("λ1 at that temperature", lambda1,
                                 Losses(c, 90.0, thetaScreen, thetaScreen).lambda1, 1e-4, 6,
                                 "Bonded at both ends; TB 880's sheath loss " + Number(Ws, 6) +
                                     " W/m is λ1 · Wc at 537.46 A."));
    out.rows.push_back(Method(
        "T1 (K·m/W)", T1, r.T1, kelvoT1, 1e-6, 6,
        "TB 880's rating takes T1 = 0.411032. Its layers are the conductor screen " +
            Number(T1layers[0], 6) + " (2.5 K·m/W), the XLPE " + Number(T1layers[1], 6) +
            ", the insulation screen " + Number(T1layers[2], 6) +
            " (2.5) and the tape under the screen " + Number(T1layers[3], 6) +
            " (6.0), together " + Number(T1sum, 6) +
            ". Kelvo has one insulation of XLPE (3.5 K·m/W) from the conductor to the screen; it "
            "cannot express the layers."));
    out.rows.push_back(Absolute(Published("T2 (K·m/W)", 0.0, r.T2, 0.0, 6)));
    out.rows.push_back(Method(
        "T3 (K·m/W)", 1.6 * T3sum, r.T3, kelvoT3, 1e-6, 6,
        "TB 880's layers are the tape over the screen " + Number(T3layers[0], 6) +
            " (6.0 K·m/W), the jacket " + Number(T3layers[1], 6) +
            " (3.5) and the outer semiconducting layer " + Number(T3layers[2], 6) +
            " (2.5), together " + Number(T3sum, 6) +
            "; its rating of 537.46 A follows from its equation with 1.6 times that (the factor "
            "of touching trefoil). Kelvo has one PE jacket from the screen to the outside, "
            "without the factor."));
    out.rows.push_back(Method("T4 (K·m/W)", T4, EffectiveT4(c), kelvoT4, 1e-4, 6,
                              "TB 880: IEC's closed form for touching trefoil with a metal "
                              "sheath. Kelvo: the cable by itself (" +
                                  Number(r.T4[c.k], 6) + ") and the images of the other two (" +
                                  Number(t4.mutual, 6) + "), as in case 0-1."));
    out.rows.push_back(Method("Wd (W/m)", Wd, r.Dielectrischverlies, 0.0, 0.0, 6,
                              "TB 880: C = 0.237683 nF/m, tan δ 0.004, U0 = 19.05 kV. Kelvo "
                              "leaves the dielectric loss of XLPE out below U0 = 127 kV."));
    out.rows.back().absolute = true;
    out.rows.push_back(CurrentRow(I, c, method, 5, "T1, T3, T4 and Wd"));
    AddLossRows(out, c, method, Wc, lambda1, Ws, 6, {}, "screen");

    AddEffects(out, published, PublishedValues,
               {WithoutDielectricLoss(),
                {"T3 of one jacket, without the factor 1.6 (Kelvo's)",
                 [&](Terms &t) { t.T3 = kelvoT3; }, "T3"},
                {"T1 of one insulation layer (Kelvo's)", [&](Terms &t) { t.T1 = kelvoT1; }, "T1"},
                {"T4 by the images of the other two cables (Kelvo's)",
                 [&](Terms &t) { t.T4 = kelvoT4; }, "T4"}},
               method.I, c);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Case 10: PILC 8/10 kV 3x95 Al sector, belted, lead sheath, steel-tape armour

Case Case10(const std::string &folder, std::vector<std::string> &problems)
{
    Case out;
    out.id = "case-10";
    out.title = "Case 10: PILC 8/10 kV 3×95 mm² Al, belted";
    out.location = "case_10_pilc.kln";
    out.text =
        "A mass-impregnated paper cable with three 95 mm² aluminium sector conductors in a belt, "
        "a lead sheath (40 mm over, 2 mm), a bedding of 3 mm, two steel tapes (46 to 49.2 mm, "
        "159.509 mm²) and a PVC serving to 55 mm, buried alone at 1 m in ground of 1.0 K·m/W at "
        "15 °C, conductor at 50 °C (TB 880 chapter 14, as quoted by [B] and [D]). ks = 1 and "
        "kp = 0.8 are the type's own coefficients. TB 880 gives the insulation between conductor "
        "and sheath (3.9 mm) and the spacing of the conductor axes, s = 15.7 mm with dx = "
        "11.0 mm; Kelvo takes the insulation between the conductors from the diameter over the "
        "laid-up cores, so the type gives DOGA = 32.9 mm, which leaves the 4.7 mm of s − dx "
        "between them. The bedding is bitumen/jute (6.0 K·m/W, TB 880's T2).";
    constexpr double I = 165.7415608133;
    constexpr double Rdc = 3.58688e-4;
    constexpr double ys = 6.3894394042e-4;
    constexpr double yp = 6.0458825885e-4;
    constexpr double Rac = 3.5935706012e-4;
    constexpr double Rs20 = 8.9629362689e-4;
    constexpr double thetaScreen = 42.0424550288;
    constexpr double RsHot = 9.7531967474e-4;
    constexpr double lambda1 = 4.7915004419e-3;
    constexpr double T1 = 0.804568981;
    constexpr double T2 = 0.1334628239;
    constexpr double T3 = 0.0886807855;
    constexpr double T4chapter14 = 0.6850633170;
    constexpr double T4plain = 0.6822220147;
    out.publishedCurrent = I;
    Calculated c;
    if (!Calculate(folder, out.location, c, problems)) {
        return out;
    }
    const TResults &r = ResultsOf(c);
    const TCircuit &circuit = *c.circuit;

    // Kelvo's method from the dimensions: a sector conductor counts as a round one of
    // 1.1 · sqrt(4 A / π), its diameter with the compaction of a stranded conductor (TB 880:
    // sqrt(4 A / π) = 11.0 mm), for the proximity effect and for T1; the factor 1.5 on ys + yp
    // belongs to pipe-type cables only.
    const double dx = 1.1 * std::sqrt(4.0 * 95.0 / Pi);
    const double t = 4.7; // insulation between the conductors
    const double xp2 = 8.0 * Pi * 50.0 / Rdc * 1e-7 * 0.8;
    const double Fxp = xp2 * xp2 / (192.0 + 0.8 * xp2 * xp2);
    const double ratio2 = (dx / (dx + t)) * (dx / (dx + t));
    const double kelvoYp = Fxp * ratio2 * (0.312 * ratio2 + 1.18 / (Fxp + 0.27)) * 2.0 / 3.0;
    const double kelvoRac = Rdc * (1.0 + ys + kelvoYp);
    // T1 of sector cores in a belt (IEC 60287-2-1): 2 r1 = 40 - 4 - 7.8 mm around the bare
    // conductors, 36 mm under the sheath, resistivity 6.0.
    const double kelvoT1 =
        6.0 / (2.0 * Pi) * 3.0 * (1.0 + 3.0 * t / (2.0 * Pi * (dx + t) - t)) * std::log(36.0 / 28.2);

    Terms published;
    published.dTheta = 35.0;
    published.ambient = 15.0;
    published.n = 3;
    published.R = Rac;
    published.lambda1 = lambda1;
    published.T1 = T1;
    published.T2 = T2;
    published.T3 = T3;
    published.T4 = T4chapter14;
    // λ2 is not among the published values; the one that gives the published current with the
    // others.
    {
        const double sum = published.dTheta / (I * I * Rac);
        published.lambda2 =
            (sum - T1 - 3.0 * (1.0 + lambda1) * T2) / (3.0 * (T3 + T4chapter14)) - 1.0 - lambda1;
    }
    const double impliedLambda2 = published.lambda2;
    // The same with the plain formula's T4: the published current alone cannot tell which T4
    // the brochure's rating took.
    const double impliedLambda2Plain =
        (published.dTheta / (I * I * Rac) - T1 - 3.0 * (1.0 + lambda1) * T2) /
            (3.0 * (T3 + T4plain)) -
        1.0 - lambda1;
    Terms kelvo = published;
    kelvo.R = kelvoRac;
    kelvo.T1 = kelvoT1;
    kelvo.T4 = T4plain;
    kelvo.lambda2 = r.Lambda2;
    const Outcome method = Rate(kelvo);

    out.rows.push_back(Published("R' = Rdc at 50 °C (Ω/m)", Rdc, r.Rdc, 1e-6, 6));
    out.rows.push_back(Published("ys", ys, r.ys, 1e-5, 6));
    out.rows.push_back(Method(
        "yp", yp, r.yp, kelvoYp, 1e-5, 6,
        "The sector factor 2/3 as in TB 880. Kelvo takes dx = 1.1 · √(4A/π) = " +
            Number(dx, 5) + " mm, a round stranded conductor of the same cross-section; TB 880 "
            "dx = √(4A/π) = 11.0 mm."));
    out.rows.push_back(Method(
        "R at 50 °C (Ω/m)", Rac, r.Rac, kelvoRac, 1e-6, 6,
        "TB 880's value is R'(1 + 1.5 (ys + yp)): it applies the factor 1.5 that IEC 60287-1-1 "
        "gives pipe-type cables. Kelvo: R'(1 + ys + yp)."));
    out.rows.push_back(Published("Rs at 20 °C (Ω/m)", Rs20,
                                 SheathResistance(*circuit.Kabeltype, 20.0).Rs, 1e-5, 6,
                                 "The sheath's cross-section as published, 238.76 mm² (rounded)."));
    const LossesAt hot = Losses(c, 50.0, thetaScreen, thetaScreen);
    out.rows.push_back(Published("Rs at TB 880's sheath temperature, 42.04 °C (Ω/m)", RsHot,
                                 hot.Rs, 1e-5, 6));
    out.rows.push_back(Published(
        "λ1 at 50 °C and 42.04 °C", lambda1, hot.lambda1, 2e-3, 6,
        "Eddy currents in the common sheath (sector formula), times the factor of the steel "
        "tapes (TB 880: λ1'' = 0.00198211, Ft = 2.41737). Kelvo divides by its own R, 0.06 % "
        "below TB 880's."));
    out.rows.push_back(Method(
        "T1 (K·m/W)", T1, r.T1, kelvoT1, 1e-6, 6,
        "TB 880 writes it as 3·T1. The belted sector formula with t = 4.7 mm between the "
        "conductors; Kelvo takes dc = " +
            Number(dx, 5) + " mm for the conductor (TB 880 11.0 mm, which gives its value)."));
    out.rows.push_back(Published("T2 (K·m/W)", T2, r.T2, 1e-6, 6));
    out.rows.push_back(Published("T3 (K·m/W)", T3, r.T3, 1e-6, 6));
    out.rows.push_back(Published(
        "T4 (K·m/W)", T4plain, r.T4[1], 1e-6, 6,
        "The published value is the plain formula of a buried cable, ρ/2π · ln(u + √(u² − 1)) "
        "with u = 2000/55, which [D] cites from TB 880 p. 323. The value of chapter 14 as [B] "
        "quotes it is " +
            Number(T4chapter14, 7) + " (ratio " + Number(r.T4[1] / T4chapter14, 5) + ")."));
    out.rows.push_back(Shown(
        "λ2", r.Lambda2, 4,
        "Steel tapes (IEC 60287-1-1). TB 880's value is not among those quoted; its current "
        "with its other values implies λ2 = " +
            Number(impliedLambda2, 4) + " with the T4 of chapter 14 (" + Number(T4chapter14, 7) +
            "), " + Number(impliedLambda2Plain, 4) +
            " with the plain formula's. The effect table below starts from the first pair; "
            "with the second the part of T4 moves to λ2, and Kelvo's current stays " +
            Percent(circuit.Current_runtime / I) + " from the published one."));
    out.rows.push_back(CurrentRow(I, c, method, 6, "R, T1, T4 and λ2"));
    out.rows.push_back(
        TemperatureRow("θ sheath (°C)", thetaScreen, circuit.ThetaShe[c.k], method.thetaSheath));

    AddEffects(
        out, published, std::string(PublishedValues) + " and the implied λ2",
        {{"R without the factor 1.5, yp with Kelvo's dx", [&](Terms &tt) { tt.R = kelvoRac; }, "R"},
         {"T1 with Kelvo's dc", [&](Terms &tt) { tt.T1 = kelvoT1; }, "T1 sector"},
         {"T4 of the plain formula", [&](Terms &tt) { tt.T4 = T4plain; }, "T4 plain"},
         {"λ2 of Kelvo", [&](Terms &tt) { tt.lambda2 = r.Lambda2; }, "λ2"}},
        method.I, c);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The checkpoints: single formulas

Case Checkpoints(const std::string &folder, std::vector<std::string> &problems)
{
    Case out;
    out.id = "checkpoints";
    out.title = "Further checkpoints";
    out.text = "Single formulas of TB 880, evaluated by Kelvo's own functions on the cable type "
               "of case 0-1 (the dielectric loss on a copy whose insulation gives the published "
               "capacitance).";
    Calculated c;
    if (!Calculate(folder, "case_0_1_both_ends.kln", c, problems)) {
        return out;
    }
    TKabeltype cable = *c.circuit->Kabeltype;

    // The dielectric loss of 400 kV: an insulation whose capacitance is the published one
    // (no gap under the sheath, XLPE of permittivity 2.5).
    {
        constexpr double U0 = 230940.108;
        constexpr double C = 0.14978009691e-9;
        TKabeltype hv = cable;
        hv.Unom = U0;
        const double ratio = std::exp(2.5 / (18.0 * C * 1e9));
        hv.t_1 = (ratio - 1.0) * hv.d_cond / 2.0;
        hv.D_she_ext = hv.d_cond + 2.0 * hv.t_1 + 2.0 * hv.t_she;
        TResults results;
        const double Wd = CalcDielectricLoss(results, hv, 50.0);
        out.rows.push_back(Published("Wd, 400 kV submarine cable, pp. 238 ff. (W/m)",
                                     2.5095896112, Wd, 1e-6, 6,
                                     "U0 = 230.94 kV, C = " + Number(results.Capaciteit, 6) +
                                         " F/m (published 1.4978e-10), tan δ 0.001."));
    }
    // At 132 kV Kelvo leaves the loss of XLPE out.
    {
        TResults results;
        const double Wd = CalcDielectricLoss(results, cable, 50.0);
        Row row = Method("Wd, 132 kV, pp. 132 f. (W/m)", 0.4654100053, Wd, 0.0, 0.0, 6,
                         "U0 = 76.21 kV, C = 0.25507 nF/m, tan δ 0.001: ω C U0² tan δ. Kelvo "
                         "leaves the dielectric loss of XLPE out below U0 = 127 kV.");
        row.absolute = true;
        out.rows.push_back(row);
    }
    // T4 of three cables in flat formation 0.5 m apart whose heat differs: the middle cable.
    {
        constexpr double W1 = 47.0866497321;
        constexpr double W2 = 47.5422569285;
        constexpr double W3 = 46.8820830331;
        TDepthArray depth{};
        TXposArray xpos{};
        for (int i = 0; i <= 3; ++i) {
            depth[i] = 1000.0;
        }
        xpos[1] = -500.0;
        xpos[3] = 500.0;
        // The heat of each cable as Wc (1 + λ1) with Wc = 1 W/m.
        const RT4Surroundings t4 = CalcT4Buried(false, cable, cSingleFlat, bBothEnds, depth, xpos,
                                                1.0, 500.0, 98.0, W2 - 1.0, W1 - 1.0, W3 - 1.0);
        out.rows.push_back(Published(
            "T4, middle of three cables in flat formation 0.5 m apart, p. 161 (K·m/W)",
            1.0358516741, t4.T4s_accent, 1e-6, 6,
            "De 98 mm, L 1 m, ρ 1.0, the cables' heat 47.09, 47.54 and 46.88 W/m given as their "
            "loss factors. The same sum of images Kelvo's rating of such a circuit makes."));
    }
    // The closed form of touching trefoil, which Kelvo's external thermal resistance gives when
    // asked for the images of a circuit alone; its ratings sum the images instead.
    {
        TDepthArray depth{};
        TXposArray xpos{};
        depth[0] = 1000.0;
        const RT4Surroundings t4 = CalcT4Buried(false, cable, cSingleTrefoil, bBothEnds, depth,
                                                xpos, 1.0, 75.5, 75.5, 0.0, 0.0, 0.0);
        out.rows.push_back(Published(
            "T4, touching trefoil with a metal sheath, case 0 (K·m/W)", case0::T4, t4.T4s, 1e-6, 6,
            "1.5/π · ρ · (ln 2u − 0.630): the closed form of Kelvo's external thermal "
            "resistance of a circuit alone with its own images; Kelvo's ratings sum the images "
            "of the cables instead, with partial drying too (case 0-1)."));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The page

std::string Cell(const std::string &text)
{
    std::string out;
    for (const char ch : text) {
        if (ch == '|') {
            out += "\\|";
        } else {
            out += ch;
        }
    }
    return out;
}

// What a row is checked against and within what: "TB 880 ± 0.001 %", "method ± 0.01 °C",
// "TB 880, exactly", or "–" for a row that is shown only.
std::string ToleranceText(const Row &row)
{
    if (row.check == Check::Shown) {
        return "–";
    }
    const std::string against = row.check == Check::Method ? "method" : "TB 880";
    if (row.tolerance == 0.0) {
        return against + ", exactly";
    }
    char buffer[32];
    if (row.absolute) {
        std::snprintf(buffer, sizeof buffer, "%g", row.tolerance);
        return against + " ± " + buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%g %%", row.tolerance * 100.0);
    return against + " ± " + buffer;
}

void Table(std::string &page, const Case &c)
{
    page += "| quantity | TB 880 | Kelvo | ratio | checked against | note |\n";
    page += "|---|---|---|---|---|---|\n";
    for (const Row &row : c.rows) {
        const std::string published = row.hasPublished ? Number(row.published, row.digits) : "–";
        const double ratio = Ratio(row);
        const std::string ratioText = ratio != 0.0 ? RatioText(ratio) : "–";
        std::string note = row.note;
        if (row.check == Check::Method) {
            note = "*Method.* " + note;
        }
        page += "| " + Cell(row.quantity) + " | " + published + " | " +
                Number(row.kelvo, row.digits) + " | " + ratioText + " | " + ToleranceText(row) + " | " +
                Cell(note) + " |\n";
    }
}

void EffectTable(std::string &page, const Case &c)
{
    if (c.effects.empty()) {
        return;
    }
    page += "\nThe differences of method, one at a time, in TB 880's rating equation:\n\n";
    page += "| current | A | against the published |\n";
    page += "|---|---|---|\n";
    page += "| published | " + Number(c.publishedCurrent, 6) + " | |\n";
    for (const Effect &e : c.effects) {
        page += "| " + Cell(e.what) + " | " + Number(e.current, 6) + " | " +
                Percent(e.current / c.publishedCurrent) + " |\n";
    }
    page += "| **Kelvo** | **" + Number(c.kelvoCurrent, 6) + "** | **" +
            Percent(c.kelvoCurrent / c.publishedCurrent) + "** |\n";
}

double LargestRatioDeviation(const Case &c, double &ratio)
{
    double largest = -1.0;
    for (const Row &row : c.rows) {
        const double r = Ratio(row);
        if (r != 0.0 && std::fabs(r - 1.0) > largest) {
            largest = std::fabs(r - 1.0);
            ratio = r;
        }
    }
    return largest;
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

double Ratio(const Row &row)
{
    if (!row.hasPublished || row.published == 0.0) {
        return 0.0;
    }
    return row.kelvo / row.published;
}

Validation ComputeTb880(const std::string &dataFolder, const std::string &typeWorkbook)
{
    Validation v;
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    TStringList typeMessages;
    if (!ReadTypeFiles(typeWorkbook, "", typeMessages)) {
        v.problems.push_back(typeWorkbook + ": the type workbook was not read");
    }
    for (const auto &m : typeMessages) {
        v.problems.push_back(typeWorkbook + ": " + m);
    }

    const Case0Variant bothEnds{
        "case-0-1",
        "Case 0-1: 132 kV XLPE 1×630 mm² Cu, touching trefoil, bonded at both ends",
        "case_0_1_both_ends.kln",
        "TB 880's introductory case (pp. 70–76): three 76/132 kV XLPE cables with 630 mm² "
        "copper conductors (30.3 mm, R20 = 28.3 µΩ/m) and an aluminium sheath (0.8 mm, mean "
        "diameter 67.7 mm), PE oversheath to 75.5 mm, in touching trefoil with their centre at "
        "1 m, ground 1.0 K·m/W at 20 °C, conductor at 90 °C, sheaths bonded at both ends with "
        "the eddy-current losses left out. The cable type holds the conductor, the XLPE "
        "(15.5 mm), the sheath and the oversheath; the conductor and insulation screens (1.5 "
        "and 1.3 mm) lie in the gap between the insulation and the sheath, which is all the "
        "type can say of them (see C and T1). Kelvo's depth of a trefoil circuit lies a quarter "
        "of the spacing above its two lower cables; the location's 1002.92 mm puts the centre "
        "of the three at 1 m.",
        "Circulating currents only.",
        true,
        false,
        821.7763334,
        0.2939044611,
        26.6895,
        7.8442,
        78.7130,
        75.68,
        true};
    const Case0Variant singlePoint{
        "case-0-1-single-point",
        "Case 0-1 bonded at a single point",
        "case_0_1_single_point.kln",
        "The cables of case 0-1 with their sheaths bonded at a single point: no circulating "
        "currents, the eddy-current loss λ1'' alone (TB 880 section 4.6.3, values as quoted by "
        "[B] and [C]). The cable's values are those of case 0-1.",
        "Eddy currents only (λ1'').",
        false,
        true,
        886.1752855,
        0.0777048,
        31.0365,
        2.4117,
        76.8878,
        73.95,
        false};
    const Case0Variant eddy{
        "case-0-1-eddy-losses",
        "Case 0-1 with the eddy-current losses",
        "case_0_1_eddy_losses.kln",
        "Case 0-1 bonded at both ends with the eddy-current loss of the sheath added to the "
        "circulating-current loss (TB 880 section 4.6.4, values as quoted by [C] only). Kelvo "
        "adds the eddy-current loss to sheaths bonded at both ends for Milliken conductors, "
        "as IEC 60287-1-1 asks, multiplied by its factor F; the location expresses the variant "
        "with a cable type whose conductor is marked Milliken and whose own ks and kp are 1, the "
        "values of case 0. [C]'s λ1 is λ1' + F · λ1'' of that rule.",
        "λ1' + F · λ1'' (F = 0.944).",
        true,
        true,
        803.1596,
        0.3662940,
        25.4940,
        9.3383,
        79.2150,
        76.16,
        false};
    for (const Case0Variant *variant : {&bothEnds, &singlePoint, &eddy}) {
        v.cases.push_back(Case0(dataFolder, *variant, v.problems));
    }
    v.cases.push_back(Case02(dataFolder, v.problems));
    v.cases.push_back(LandCable(dataFolder, v.problems));
    v.cases.push_back(Case10(dataFolder, v.problems));
    v.checkpoints = Checkpoints(dataFolder, v.problems);
    return v;
}

std::string ValidationPage(const Validation &v)
{
    std::string page;
    page += "# Kelvo beside CIGRE TB 880\n\n";
    page +=
        "CIGRE Technical Brochure 880 (2022), *Power cable rating examples for calculation tool "
        "verification*, works IEC 60287 ratings through by hand, step by step, so that programs "
        "can be checked against it. This page sets Kelvo's results beside the values it "
        "publishes for the cases available to us: case 0-1 with two of its variants, case 0-2 "
        "in ducts, the 33 kV land cable and case 10, and a few single formulas. The published "
        "values are taken from the brochure as quoted, with page numbers, by open test suites "
        "that cite it: [A] FEMTB880Case-0 (`tb880_case0_data.py`), [B] cable-thermal-model "
        "(`test_TB880_case_0.py`, `test_TB880_case_10.py`), [C] cbl_CIGRE_TB880 (the notebooks "
        "of cases 0-1 and 0-2) and [D] simona (`CigreT880LandCable33kV.scala`).\n\n";
    page +=
        "Each case is a location in `tests/data/validation/` with its cable type, which comes "
        "from the type workbook made of `tests/data/validation/TB880.csv` as the shipped library "
        "is made (`kelvo_mktypelib`). Kelvo computes the permissible current of the location as "
        "the program does (Calculate > Maximum current, or `kelvo-rate --max-current`); the "
        "values at TB 880's own temperatures come from the same loss functions of the program, "
        "evaluated at those temperatures.\n\n";
    page +=
        "Where Kelvo's method differs from the brochure's by design, the row is marked "
        "*Method*: the test checks Kelvo's value against the value its method gives from the "
        "published inputs, and a second table per case evaluates TB 880's own rating equation "
        "with each such value in turn, so that the difference in the current is accounted "
        "for. The ratio is Kelvo / TB 880. The column *checked against* gives what the test "
        "holds each row to: the published value (TB 880) or the value of Kelvo's method, "
        "within a relative tolerance in % or an absolute one in the quantity's unit; the "
        "tolerances allow for the digits the brochure publishes.\n\n";
    page +=
        "This page is written by the development tool `kelvo-validation` from the same "
        "computation (`build/release/tools/kelvo-validation > docs/validation.md`); the test "
        "`kelvo_validation_tests` fails when a value leaves its tolerance or when this page "
        "differs from what the tool writes now, so regenerate it after a change of the rating.\n\n";

    page += "## Summary\n\n";
    page += "| case | published current (A) | Kelvo (A) | ratio | largest deviation of a ratio |\n";
    page += "|---|---|---|---|---|\n";
    for (const Case &c : v.cases) {
        double ratio = 1.0;
        LargestRatioDeviation(c, ratio);
        std::string name;
        for (const Row &row : c.rows) {
            const double r = Ratio(row);
            if (r == ratio && r != 0.0) {
                name = row.quantity;
                break;
            }
        }
        page += "| [" + Cell(c.title) + "](#" + c.id + ") | " + Number(c.publishedCurrent, 6) +
                " | " + Number(c.kelvoCurrent, 6) + " | " +
                RatioText(c.kelvoCurrent / c.publishedCurrent) + " | " + RatioText(ratio) +
                " (" + Cell(name) + ") |\n";
    }
    page += "\n";
    // The effect of each kind of difference on the current, over the cases that have it.
    const auto effect = [&](const std::string &kind) {
        double low = 0.0;
        double high = 0.0;
        bool any = false;
        for (const Case &c : v.cases) {
            for (const Effect &e : c.effects) {
                if (e.kind == kind) {
                    const double change = e.current / c.publishedCurrent;
                    low = any ? std::min(low, change) : change;
                    high = any ? std::max(high, change) : change;
                    any = true;
                }
            }
        }
        if (!any) {
            return std::string("–");
        }
        return Percent(low) == Percent(high) ? Percent(low)
                                              : Percent(low) + " to " + Percent(high);
    };
    // The ratio of Kelvo's T4 to the closed form, over the cases of touching cables.
    double t4Low = 0.0;
    double t4High = 0.0;
    bool t4Any = false;
    for (const Case &c : v.cases) {
        const bool touching = std::any_of(c.effects.begin(), c.effects.end(),
                                          [](const Effect &e) { return e.kind == "T4"; });
        for (const Row &row : c.rows) {
            if (touching && row.quantity == "T4 (K·m/W)") {
                const double r = Ratio(row);
                t4Low = t4Any ? std::min(t4Low, r) : r;
                t4High = t4Any ? std::max(t4High, r) : r;
                t4Any = true;
            }
        }
    }
    page += "The differences of method, over all cases (the change of the current in TB 880's "
            "rating equation when Kelvo's value takes the place of the brochure's):\n\n";
    page +=
        "- **External thermal resistance of touching cables.** Kelvo rates every buried cable as "
        "a cable by itself and adds the heating of every other cable, those of its own circuit "
        "included, by the image method. For three touching cables in trefoil that is IEC's form "
        "for cables without a metal sheath; for metal-sheathed cables TB 880 (and IEC 60287-2-1) "
        "take the closed form 1.5/π · ρ · (ln 2u − 0.630), to which Kelvo's T4 stands as " +
        RatioText(t4Low) + " to " + RatioText(t4High) + ": " + effect("T4") +
        ", with partial drying too. In ducts (case 0-2) the two lie close together: " +
        effect("T4 duct") + ".\n";
    page += "- **No factor 1.6 on T3** of touching trefoil cables (IEC 60287-2-1:2015): " +
            effect("T3") + ".\n";
    page += "- **No dielectric loss of XLPE below U0 = 127 kV**, as IEC 60287-1-1 allows: " +
            effect("Wd") + ".\n";
    page +=
        "- **One insulation layer.** A cable type has one insulation from the conductor to the "
        "sheath, at the resistivity of the insulation, and one serving: the semiconducting "
        "screens and tapes of TB 880's build-ups cannot have their own resistivity. T1: " +
        effect("T1") + "; the 33 kV cable's serving is in its T3 above.\n";
    page += "- **Sector conductors** count as round ones of 1.1 · √(4A/π) for the proximity "
            "effect and T1 (TB 880: √(4A/π)), and the factor 1.5 on ys + yp is kept for pipe-type "
            "cables (TB 880 applies it to case 10): R " +
            effect("R") + ", T1 " + effect("T1 sector") + ".\n";
    page += "- **The eddy-current loss of sheaths bonded at both ends** is added for Milliken "
            "conductors only, as IEC 60287-1-1 asks (case 0-1's third variant expresses it so); "
            "Kelvo's eddy-current loss keeps the term (β1 ts)⁴/12·10¹² that TB 880 leaves out "
            "for case 0 (0.05 % of λ1'').\n\n";

    for (const Case &c : v.cases) {
        page += "<a id=\"" + c.id + "\"></a>\n\n## " + c.title + "\n\n";
        page += c.text + "\n\n";
        page += "Location: `tests/data/validation/" + c.location + "`.\n\n";
        Table(page, c);
        EffectTable(page, c);
        if (!c.closing.empty()) {
            page += "\n" + c.closing + "\n";
        }
        page += "\n";
    }
    page += "<a id=\"" + v.checkpoints.id + "\"></a>\n\n## " + v.checkpoints.title + "\n\n";
    page += v.checkpoints.text + "\n\n";
    Table(page, v.checkpoints);
    if (!v.problems.empty()) {
        page += "\n## Problems\n\n";
        for (const auto &p : v.problems) {
            page += "- " + Cell(p) + "\n";
        }
    }
    return page;
}

} // namespace kelvo::validation
