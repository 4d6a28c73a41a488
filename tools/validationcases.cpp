// The CIGRE TB 880 cases: the values as published (the brochure's pages as quoted by the open
// test suites named on the page) and the rows and differences of each case.

#include "validationcases.h"

#include <string>
#include <utility>
#include <vector>

namespace kelvo::validation {

namespace {

// ---------------------------------------------------------------------------------------------
// Rows

// Kelvo's value against the published one.
RowEntry Against(std::string quantity, double published, std::string kelvo, double tolerance,
                 int digits, std::string note = {})
{
    // The method and absolute fields are not touched here. ByMethod fills in the first and
    // Absolute sets the second on a finished row, which is why the calls below nest as
    // Absolute(Against(...)) or Absolute(ByMethod(...)).
    RowEntry r;
    r.quantity = std::move(quantity);
    r.published = published;
    // This is the name of a value, such as "kelvo I", not a number. The same kind of name stands
    // in braces inside the notes ("{kelvo T4 own,6}"), so a name changed in one place has to be
    // changed in the other too.
    r.kelvo = std::move(kelvo);
    r.tolerance = tolerance;
    r.digits = digits;
    r.note = std::move(note);
    return r;
}

// Kelvo's value against the value its method gives from the published inputs.
RowEntry ByMethod(std::string quantity, double published, std::string kelvo, std::string method,
                  double tolerance, int digits, std::string note)
{
    // The published value still goes into the row for the reader to see, but the tolerance belongs
    // to the comparison with the method's value. Use this where Kelvo departs from TB 880
    // knowingly, and say why in the note, which has no default here.
    RowEntry r = Against(std::move(quantity), published, std::move(kelvo), tolerance, digits,
                         std::move(note));
    r.method = std::move(method);
    return r;
}

// The tolerance in the quantity's unit.
RowEntry Absolute(RowEntry r)
{
    // Rows whose expected value is zero need this, because a relative difference from zero has no
    // meaning: T2 and Wd pass a tolerance of 0.0 with it, so they accept equality only. For
    // temperatures it makes 0.2 mean 0.2 °C.
    r.absolute = true;
    return r;
}

// A row without a published value, a method value or a tolerance, so there is nothing to hold
// Kelvo's value against. Case10 uses it for λ2, which is not among the quoted values.
RowEntry ShownOnly(std::string quantity, std::string kelvo, int digits, std::string note)
{
    RowEntry r;
    r.quantity = std::move(quantity);
    r.kelvo = std::move(kelvo);
    r.digits = digits;
    r.note = std::move(note);
    return r;
}

// Builds the placeholder that the notes otherwise spell out by hand: Value("method I", 6) gives
// "{method I,6}". The text keeps the name and the digits, and the number is not known at this
// point.
std::string Value(const std::string &name, int digits)
{
    return "{" + name + "," + std::to_string(digits) + "}";
}

// "By Kelvo's method <value>", after a lead when there is one ("<lead>; by Kelvo's method ...").
std::string MethodText(const std::string &lead, const std::string &value)
{
    // With the lead "At the current" and the value "{method Wc,6}" the result is "At the current;
    // by Kelvo's method {method Wc,6}". It ends without a full stop because callers append a unit
    // first where one is needed.
    return (lead.empty() ? std::string("By") : lead + "; by") + " Kelvo's method " + value;
}

// Kelvo's rating beside the published current and the current of TB 880's equation with the
// values of Kelvo's method (named in the note).
RowEntry CurrentRow(double published, int digits, const std::string &methodValues)
{
    // The tolerance of 2e-3 is between Kelvo's current and the method's, not the published one. At
    // 822 A it allows about 1.6 A, room for the three cables not giving quite the same heat. The
    // same digits go to the row and to the note.
    return ByMethod("I (A)", published, "kelvo I", "method I", 2e-3, digits,
                    "TB 880's equation with Kelvo's " + methodValues + " gives " +
                        Value("method I", digits) + " A.");
}

// The losses at the rating: the conductor loss, λ1 at Kelvo's sheath (or screen) temperature
// and the sheath loss, beside TB 880's at its rating and those of Kelvo's method.
std::vector<RowEntry> LossRows(double Wc, double lambda1, double Ws, int lambdaDigits,
                               const std::string &wcLead, const std::string &sheath)
{
    // λ1 is held to the published value with a loose 1e-2, because Kelvo's sheath is at its own
    // temperature and the resistance of the sheath follows it. The strict check of λ1 is a
    // separate row at TB 880's sheath temperature. The published losses belong together: in case
    // 0-1, 0.2939044611 · 26.6895 = 7.8442 W/m.
    return {
        ByMethod("Wc = I²R (W/m)", Wc, "kelvo Wc", "method Wc", 4e-3, 6,
                 MethodText(wcLead, Value("method Wc", 6)) + "."),
        Against("λ1 in the rating", lambda1, "kelvo λ1", 1e-2, lambdaDigits,
                "At Kelvo's " + sheath + " temperature, {kelvo θ sheath,4} °C."),
        ByMethod("Ws = λ1 · Wc (W/m)", Ws, "kelvo Ws", "method Ws", 1e-2, 5,
                 MethodText({}, Value("method Ws", 5)) + "."),
    };
}

// A temperature at the rating ("θ sheath", "θ surface") beside TB 880's and that of Kelvo's
// method, within 0.2 °C.
RowEntry TemperatureRow(const std::string &which, double published, const std::string &lead = {})
{
    // The one string makes the quantity's title and both value names: "θ sheath" gives "θ sheath
    // (°C)", "kelvo θ sheath" and "method θ sheath". It must therefore be spelled exactly as in
    // those names.
    return Absolute(ByMethod(which + " (°C)", published, "kelvo " + which, "method " + which, 0.2,
                             4, MethodText(lead, Value("method " + which, 4) + " °C") + "."));
}

// Lets a case mix single rows, each wrapped in braces, with the groups that LossRows and CableRows
// return. The order of the parts is the order of the rows, and an empty part adds nothing.
std::vector<RowEntry> Join(std::initializer_list<std::vector<RowEntry>> parts)
{
    std::vector<RowEntry> rows;
    for (const auto &part : parts) {
        // The elements of an initializer_list are const, so the rows are copied here and cannot be
        // moved out.
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

// Names the starting point of a case's differences. Case10 appends the implied λ2 to it, since its
// start is not made of published values alone.
constexpr const char *PublishedValues = "TB 880's equation with its published values";

// Kelvo leaves out the dielectric loss of XLPE below U0 = 127 kV.
const DifferenceEntry WithoutDielectricLoss{"Wd = 0", &Terms::Wd, "method Wd", "Wd"};
// An entry holds the text shown, the member of Terms that changes, the name of the value put in
// its place and a short key. Case01 refers to the keys "Wd" and "T3" in its list of brochure
// currents, so they must stay in step with that list.
const DifferenceEntry OneInsulationLayer{"T1 of one insulation layer (Kelvo's)", &Terms::T1,
                                         "method T1", "T1"};
// For cables lying directly in the ground. Case02 has an entry of its own for T4, because there
// the air and the wall of the duct belong to it as well.
const DifferenceEntry TrefoilImages{"T4 by the images of the other two cables (Kelvo's)",
                                    &Terms::T4, "method T4", "T4"};

// ---------------------------------------------------------------------------------------------
// Case 0: 132 kV XLPE 1x630 Cu with an aluminium sheath, touching trefoil at 1 m (pp. 70-76)

namespace case0 {
// The diameters follow from the layers: 30.3 + 2 · 1.5 = 33.3 mm and 33.3 + 2 · 15.5 = 64.3 mm.
// With a relative permittivity of 2.5, 2.5 / (18 · ln(64.3 / 33.3)) = 0.211077 nF/m.
constexpr double C = 2.1107662202e-10; // XLPE between its screens, 33.3 to 64.3 mm
// At 50 Hz with touching cables: 2 · 314.159 · 10⁻⁷ · ln(2 · 75.5 / 67.7) = 5.0403e-5 Ω/m. It
// depends on the spacing, so it does not hold for the ducts of case 0-2.
constexpr double X = 5.0403313985e-5;
// 2.84e-8 Ω·m over π · 67.7 · 0.8 = 170.149 mm² gives 1.66913e-4 Ω/m. Sheath below passes the same
// resistivity and dimensions, which must agree with this value.
constexpr double Rs20 = 1.6691286499e-4;
constexpr double T1 = 0.4198714890;
// The factor 1.6 is already in this number: 3.5 / 2π · ln(75.5 / 68.5) = 0.0542, times 1.6 =
// 0.08672. Case02 has the value without the factor as its own T3.
constexpr double T3 = 0.08671937479;
// With u = 2000 / 75.5 = 26.490, 1.5 / π · (ln 52.980 − 0.630) = 1.594693.
constexpr double T4 = 1.594692892;
// Follows from C with U0 = 132 / √3 = 76.21 kV and tan δ = 0.001. The rounded 76 kV would give
// 0.3830 instead.
constexpr double Wd = 0.3851382172;
// Includes both effects below: 28.3e-6 · (1 + 0.00393 · 70) = 3.60853e-5 Ω/m for direct current,
// times 1 + 0.060124 + 0.035100 = 3.95215e-5.
constexpr double R90 = 3.952152638e-5;
constexpr double ys = 0.06012412684;
constexpr double yp = 0.03510006481;

// Conductor 30.3, XLPE 15.5, under the sheath 66.9, over it 68.5, De 75.5.
constexpr TrefoilCable Cable{30.3, 15.5, 66.9, 68.5, 75.5};

// The variants of case 0 share the terms of the cable and differ in λ1 alone, so that is the one
// parameter. The members not named here (n, T2, λ2) keep the defaults of Terms. Designated
// initializers must follow the order in which Terms declares its members.
Terms Published(double lambda1)
{
    // With λ1 = 0.2939 these terms reproduce the published current. The dielectric loss takes
    // 0.728 K of the 70 K, and 69.272 / (3.95215e-5 · (0.41987 + 1.29390 · 1.68141)) = 675316,
    // whose root is 821.78 A. A change to one term breaks this agreement.
    return {.dTheta = 70.0,
            .ambient = 20.0,
            .R = R90,
            .Wd = Wd,
            .lambda1 = lambda1,
            .T1 = T1,
            .T3 = T3,
            .T4 = T4};
}

// Aluminium, mean diameter 67.7, 0.8 thick, 68.5 over, at s = De.
SheathLoss Sheath(bool circulating, bool eddy)
{
    // The fields are filled by position, so the order matters and the compiler will not notice two
    // exchanged lengths. The spacing of 75.5 mm holds because the cables touch. With both flags
    // set the eddy part is reduced by the factor F.
    return {Rs20, 4.03e-3, X, 67.7, 0.8, 68.5, 75.5, 2.84e-8, circulating, eddy};
}

// Copies the shared entries defined further up. Objects of one file are initialized in the order
// of their definitions, so this list has to stay below them. T3 has its own entry here, as its
// wording differs between the cables.
const std::vector<DifferenceEntry> Differences{
    WithoutDielectricLoss,
    {"T3 without the factor 1.6", &Terms::T3, "method T3", "T3"},
    OneInsulationLayer,
    TrefoilImages,
};

// The rows of the cable itself, with the λ1 row in its place.
std::vector<RowEntry> CableRows(const RowEntry &lambdaRow)
{
    // For the gap in the note on C: (66.9 − 30.3) / 2 − 15.5 = 2.8 mm, which is the 1.5 and 1.3 mm
    // of the two screens. Half on each side is 1.4 mm, so Kelvo's C runs from 33.1 to 64.1 mm. T4
    // has a wider tolerance than T1 and T3 because the method assumes equal heat in the three
    // cables.
    return {
        ByMethod(
            "C (F/m)", C, "kelvo C", "method C", 1e-6, 6,
            "TB 880 takes the XLPE between its screens (33.3 to 64.3 mm). Kelvo's cable type has "
            "no screen thicknesses: it splits the gap of {gap,2} mm between the insulation and the "
            "sheath evenly between both sides, {gap half,2} mm each ({C from,3} to {C to,3} mm). "
            "No effect: Kelvo leaves the dielectric loss out (Wd below)."),
        Against("X, sheath reactance (Ω/m)", X, "kelvo X", 1e-6, 6),
        Against("Rs at 20 °C (Ω/m)", Rs20, "kelvo Rs20", 1e-6, 6,
                "A_SHE = π · 67.7 · 0.8 mm² (mean diameter and thickness)."),
        Against("R at 90 °C (Ω/m)", R90, "kelvo R", 1e-6, 6),
        Against("ys", ys, "kelvo ys", 1e-5, 6),
        Against("yp", yp, "kelvo yp", 1e-5, 6),
        lambdaRow,
        ByMethod("T1 (K·m/W)", T1, "kelvo T1", "method T1", 1e-6, 6,
                 "TB 880 adds three layers: the conductor screen (1.5 mm, 2.5 K·m/W), the XLPE "
                 "(15.5 mm, 3.5) and the insulation screen (1.3 mm, 2.5). Kelvo's cable type has "
                 "one insulation from the conductor to the sheath at the resistivity of XLPE; it "
                 "cannot express a build-up of layers. The nearest input is the real one (the "
                 "insulation thickness of 15.5 mm with the screens in the gap under the sheath)."),
        Absolute(Against("T2 (K·m/W)", 0.0, "kelvo T2", 0.0, 6)),
        ByMethod("T3 (K·m/W)", T3, "kelvo T3", "method T3", 1e-6, 6,
                 "TB 880 multiplies T3 of touching trefoil cables by 1.6 (IEC 60287-2-1:2015); "
                 "Kelvo does not. Without the factor TB 880's T3 is {method T3,6}."),
        ByMethod("T4 (K·m/W)", T4, "kelvo T4", "method T4", 5e-4, 6,
                 "TB 880: 1.5/π · ρ · (ln 2u − 0.630), IEC's closed form for touching trefoil "
                 "cables with a metal sheath. Kelvo rates each buried cable as a cable by itself "
                 "(T4 {kelvo T4 own,6} for a lower cable) and adds the heating of the other two by "
                 "their images ({method T4 mutual,6} when all three give the same heat), as IEC "
                 "does for cables without a metal sheath (its closed form for those, ρ/2π · (ln 2u "
                 "+ 2 ln u), gives {method T4 nonmetallic,6}). Shown: what the hottest cable sees, "
                 "its surface rise over its heat; the other two, a little cooler, give a little "
                 "less heat (each cable the losses at its own temperature), hence the last "
                 "decimals."),
        Absolute(ByMethod("Wd (W/m)", Wd, "kelvo Wd", "method Wd", 0.0, 6,
                          "IEC 60287-1-1 needs the dielectric loss of unfilled XLPE only from U0 = "
                          "127 kV; Kelvo leaves it out below, TB 880 includes it at 76 kV.")),
    };
}

// A variant of case 0: its bonding, what the brochure publishes of it, and its λ1 row.
struct Variant {
    // The variants below are filled by position. Most of the members are doubles, so two values
    // exchanged by mistake still compile; check them with Ws = λ1 · Wc.
    const char *id;
    const char *title;
    const char *file;
    const char *text;
    // The start of the λ1 note. Of adds the remark about Kelvo's extra term to it when eddy is
    // set, and otherwise uses it as it is.
    const char *lambdaNote;
    bool circulating; // bonded at both ends
    bool eddy;        // with the eddy-current loss
    double I;
    // The total sheath loss factor at thetaSheath, whichever parts it consists of. It goes into
    // the published terms, the strict λ1 row and the λ1 row of the losses.
    double lambda1;
    double Wc;
    double Ws;
    // Tied to the other values by 90 − (Wc + Wd / 2) · T1. For case 0-1: 90 − (26.6895 + 0.1926) ·
    // 0.41987 = 78.713 °C.
    double thetaSheath;
    double thetaSurface;
    // The cable is the same in the three variants, so one variant lists its rows and the others
    // show only what the bonding changes.
    bool cableRows; // the rows of the cable itself (the first variant only)
};

// Turns a variant into a full case by adding what the variants share: the terms, the cable, the
// differences and the conductor temperature. That 90 °C must remain the ambient 20 °C plus the
// dTheta of 70 K in Published.
CaseEntry Of(const Variant &v)
{
    // λ1 at the brochure's sheath temperature: circulating currents, eddy currents (with the term
    // Kelvo adds), or both with the factor F of sheaths bonded at both ends.
    const std::string lambdaQuantity = "λ1 at TB 880's sheath temperature, {tb θ sheath,6} °C";
    // With eddy currents Kelvo's extra term moves λ1 away from the published value, so the row is
    // held to the method's λ1, within 1e-5. Without them the two rules agree, and Kelvo is held to
    // the published value itself. For the single-point variant m is about 0.153, above the limit
    // of 0.1, so the term applies.
    const RowEntry lambdaRow =
        v.eddy ? ByMethod(lambdaQuantity, v.lambda1, "kelvo λ1 at θ", "method λ1 at θ", 1e-5, 6,
                          std::string(v.lambdaNote) +
                              " Kelvo adds the term (β1 ts)⁴/12·10¹² = {E,3} to λ1'' (times Rs/R), "
                              "as IEC 60287-1-1 gives it from m = 0.1 on (m = {m,3}); TB 880 "
                              "leaves it out here. Kelvo's method gives {method λ1 at θ,6}.")
               : Against(lambdaQuantity, v.lambda1, "kelvo λ1 at θ", 1e-4, 6, v.lambdaNote);
    // The λ1 row stands first, or inside the cable's rows when those are shown. The sheath
    // temperature given here is the one at which that row compares λ1, so it must be the published
    // one and not Kelvo's.
    return {
        .id = v.id,
        .title = v.title,
        .location = v.file,
        .text = v.text,
        .current = v.I,
        .published = Published(v.lambda1),
        .thetaConductor = 90.0,
        .thetaSheath = v.thetaSheath,
        .cable = Cable,
        .sheath = Sheath(v.circulating, v.eddy),
        .rows = Join({v.cableRows ? CableRows(lambdaRow) : std::vector<RowEntry>{lambdaRow},
                      {CurrentRow(v.I, 6, "T1, T3, T4 and Wd")},
                      LossRows(v.Wc, v.lambda1, v.Ws, 6, "At the current", "sheath"),
                      {TemperatureRow("θ sheath", v.thetaSheath),
                       TemperatureRow("θ surface", v.thetaSurface)}}),
        .start = PublishedValues,
        .differences = Differences,
    };
}

// The 1002.92 mm in the text comes from the geometry. The centre of the three cables lies 75.5 /
// (2√3) = 21.80 mm above the two lower ones, and Kelvo's reference point 75.5 / 4 = 18.88 mm, so
// it is 2.92 mm deeper than the centre. Another spacing needs another depth.
const Variant BothEnds{
    "case-0-1",
    "Case 0-1: 132 kV XLPE 1×630 mm² Cu, touching trefoil, bonded at both ends",
    "case_0_1_both_ends.kln",
    "TB 880's introductory case (pp. 70–76): three 76/132 kV XLPE cables with 630 mm² copper "
    "conductors (30.3 mm, R20 = 28.3 µΩ/m) and an aluminium sheath (0.8 mm, mean diameter 67.7 "
    "mm), PE oversheath to 75.5 mm, in touching trefoil with their centre at 1 m, ground 1.0 K·m/W "
    "at 20 °C, conductor at 90 °C, sheaths bonded at both ends with the eddy-current losses left "
    "out. The cable type holds the conductor, the XLPE (15.5 mm), the sheath and the oversheath; "
    "the conductor and insulation screens (1.5 and 1.3 mm) lie in the gap between the insulation "
    "and the sheath, which is all the type can say of them (see C and T1). Kelvo's depth of a "
    "trefoil circuit lies a quarter of the spacing above its two lower cables; the location's "
    "1002.92 mm puts the centre of the three at 1 m.",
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

// Without circulating currents the loss factor falls from 0.294 to 0.078, and the current rises
// from 821.8 to 886.2 A. The conductor then gives more heat, which makes the drop over T1 larger
// and leaves the sheath cooler, at 76.89 instead of 78.71 °C.
const Variant SinglePoint{
    "case-0-1-single-point",
    "Case 0-1 bonded at a single point",
    "case_0_1_single_point.kln",
    "The cables of case 0-1 with their sheaths bonded at a single point: no circulating currents, "
    "the eddy-current loss λ1'' alone (TB 880 section 4.6.3, values as quoted by [B] and [C]). The "
    "cable's values are those of case 0-1.",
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

// For touching trefoil F is M² / (M² + 1) with M = Rs / X. At 79.215 °C Rs is 2.0674e-4 Ω/m, so M
// = 4.102 and F = 0.944. The published factor is then about 0.2935 + 0.944 · 0.0771 = 0.3663.
const Variant EddyLosses{
    "case-0-1-eddy-losses",
    "Case 0-1 with the eddy-current losses",
    "case_0_1_eddy_losses.kln",
    "Case 0-1 bonded at both ends with the eddy-current loss of the sheath added to the "
    "circulating-current loss (TB 880 section 4.6.4, values as quoted by [C] only). Kelvo adds the "
    "eddy-current loss to sheaths bonded at both ends for Milliken conductors, as IEC 60287-1-1 "
    "asks, multiplied by its factor F; the location expresses the variant with a cable type whose "
    "conductor is marked Milliken and whose own ks and kp are 1, the values of case 0. [C]'s λ1 is "
    "λ1' + F · λ1'' of that rule.",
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

// Case 0-1 bonded at both ends, with the currents the brochure gives for two of the differences.
CaseEntry Case01()
{
    // The brochure currents apply to this variant alone, so they are added to the finished entry
    // and Of stays common to the three.
    CaseEntry entry = Of(BothEnds);
    // The last member names the differences that a current covers, by their keys. The third
    // current is not the sum of the first two steps: they add 4.30 and 6.77 A separately but 11.03
    // A together, because the current is a root of the terms. Setting Wd to zero gives √(70 /
    // 1.025765e-4) = 826.08 A.
    entry.brochure = {
        {"Wd = 0", 826.08, {"Wd"}},
        {"T3 without the factor 1.6", 828.55, {"T3"}},
        {"Wd = 0 and T3 without the factor 1.6", 832.81, {"Wd", "T3"}},
    };
    return entry;
}
} // namespace case0

// ---------------------------------------------------------------------------------------------
// Case 0-2: the cables of case 0 in touching HDPE ducts in trefoil

CaseEntry Case02()
{
    // Only what the ducts change is defined here; C, T1 and Wd depend on the cable alone and come
    // from case0.
    constexpr double I = 682.8145;
    // The direct-current resistance and ys are those of case 0, with the smaller yp: 3.60853e-5 ·
    // (1 + 0.060124 + 0.010108) = 3.86197e-5 Ω/m.
    constexpr double R = 3.86196707e-5;
    // The proximity effect falls with the square of the spacing, so going from 75.5 to 140 mm
    // takes it from 0.0351 to about 0.0101.
    constexpr double yp = 0.01010775634;
    // Nearly three times the value of case 0-1, because the wider spacing raises the sheath
    // reactance from 5.04e-5 to 8.92e-5 Ω/m and with it the circulating currents.
    constexpr double lambda1 = 0.83431;
    constexpr double Wc = 18.0059;
    constexpr double Ws = 15.0224;
    constexpr double thetaS = 82.3590;
    // The surface of the cable, not of the duct: 82.359 − (18.0059 · 1.83431 + 0.3851) · 0.0542 =
    // 80.55 °C.
    constexpr double thetaE = 80.55;
    constexpr double T3 = 0.05419960924;
    constexpr double T4 = 1.8121;

    // The cable of case 0 is a constant, so the ducts are set on a copy. Without them the method
    // would compute T4 for cables lying directly in the ground.
    TrefoilCable cable = case0::Cable;
    cable.ductOuter = 140.0;
    cable.ductInner = 119.4;
    // T3 is held to the published value and is absent from the differences, because both sides
    // leave out the factor 1.6 here. The label of the T4 difference carries a placeholder, so
    // labels need the same filling in as the notes.
    return {
        .id = "case-0-2",
        .title = "Case 0-2: case 0-1 in touching HDPE ducts",
        .location = "case_0_2_ducts.kln",
        .text = "The cables of case 0-1, bonded at both ends, each in an air-filled HDPE duct of "
                "140 mm "
                "outer and 119.4 mm inner diameter, the ducts in touching trefoil (s = 140 mm) "
                "with their "
                "centre at 1 m (TB 880 sub-case 0-2; values as quoted by [B] and [C]). The "
                "location holds "
                "the duct as polyethylene, each cable in a duct of its own.",
        .current = I,
        .published = {.dTheta = 70.0,
                      .ambient = 20.0,
                      .R = R,
                      .Wd = case0::Wd,
                      .lambda1 = lambda1,
                      .T1 = case0::T1,
                      .T3 = T3,
                      .T4 = T4},
        .thetaConductor = 90.0,
        .thetaSheath = thetaS,
        .cable = cable,
        .rows = Join({
            {
                Against("R at 90 °C (Ω/m)", R, "kelvo R", 1e-6, 6),
                Against("yp", yp, "kelvo yp", 1e-5, 6, "At s = 140 mm."),
                Against("λ1 at TB 880's sheath temperature, {tb θ sheath,5} °C", lambda1,
                        "kelvo λ1 at θ", 1e-4, 6, "Published to five digits."),
                ByMethod("T1 (K·m/W)", case0::T1, "kelvo T1", "method T1", 1e-6, 6,
                         "One insulation layer, as in case 0-1."),
                Against("T3 (K·m/W)", T3, "kelvo T3", 1e-6, 6,
                        "Here TB 880 leaves out the factor 1.6: the ducts touch, not the cables."),
                ByMethod(
                    "T4 (K·m/W)", T4, "kelvo T4", "method T4", 1e-3, 5,
                    "TB 880 quotes the sum only. Kelvo's parts: T4' of the air in the duct "
                    "{kelvo T4',5} (at the mean of the cable surface and the duct wall), T4'' of "
                    "the duct wall {kelvo T4'',5} (3.5 K·m/W), the duct by itself {duct alone,5} "
                    "and the heating by the other two ducts {duct mutual,5} (their images). "
                    "Shown: what the hottest cable sees, its surface rise over its heat."),
                Absolute(ByMethod("Wd (W/m)", case0::Wd, "kelvo Wd", "method Wd", 0.0, 6,
                                  "Left out below U0 = 127 kV, as in case 0-1.")),
                CurrentRow(I, 6, "T1, T4 and Wd"),
            },
            LossRows(Wc, lambda1, Ws, 5, {}, "sheath"),
            {
                TemperatureRow("θ sheath", thetaS),
                TemperatureRow("θ surface", thetaE, "The cable's surface inside its duct"),
            },
        }),
        .start = PublishedValues,
        .differences =
            {
                WithoutDielectricLoss,
                OneInsulationLayer,
                {"T4 of Kelvo's method ({method T4,5})", &Terms::T4, "method T4", "T4 duct"},
            },
    };
}

// ---------------------------------------------------------------------------------------------
// The 33 kV land cable: XLPE 1x240 Cu with a copper wire screen, touching trefoil at 1 m

CaseEntry LandCable()
{
    // The published current is rounded, so I²R gives 28.2013 W/m where Wc is 28.2017. That is far
    // inside the tolerance of the loss rows.
    constexpr double I = 537.46;
    constexpr double Rac = 9.762868345e-5;
    constexpr double Wd = 0.10842143753;
    constexpr double C = 0.237683304e-9;
    constexpr double T1 = 0.4110322351;
    // Together with Wd and T1 this also fixes the screen's temperature further down: 90 − (28.2017
    // + 0.0542) · 0.41103 = 78.386 °C. The rows for Rs and λ1 are compared at that temperature, so
    // changing one of the three shifts them as well.
    constexpr double Wc = 28.20166532;
    constexpr double Rs = 6.635010635e-4;
    constexpr double Ws = 1.227118334845;
    constexpr double lambda1 = 0.0435122656;
    constexpr double T1layers[4] = {0.02105715448, 0.3255045049, 0.011272350425, 0.02630826604};
    constexpr double T3layers[3] = {0.014729284181, 0.05925838476, 0.003633699755};
    constexpr double T4 = 1.8524966955;
    // About 0.38414, less than the T1 of the rating (0.41103). The sum serves the note alone; the
    // published terms take T1, because the published current follows from it.
    constexpr double T1sum = T1layers[0] + T1layers[1] + T1layers[2] + T1layers[3];
    // About 0.07762. The terms and the T3 row use 1.6 times this, 0.12419; with the plain sum the
    // equation would not give 537.46 A.
    constexpr double T3sum = T3layers[0] + T3layers[1] + T3layers[2];

    // Number writes a constant of this function into the text at once, while the names in braces
    // stay open until Kelvo's values are known. The gap under the screen is (36.8 − 18.4) / 2 −
    // 7.7 = 1.5 mm, so Kelvo's C runs from 19.9 to 35.3 mm. No published temperatures are
    // compared, hence no temperature rows.
    return {
        .id = "land-cable-33-kv",
        .title = "The 33 kV land cable",
        .location = "land_cable_33kv.kln",
        .text =
            "XLPE 19/33 kV 1×240 mm² Cu with a screen of 56 copper wires of 0.9 mm, three cables "
            "in "
            "touching trefoil with their centre at 1 m, ρ 1.0 K·m/W, 20 °C, screens bonded at both "
            "ends (TB 880 pp. 195–205, inputs as quoted by [D]). The cable type holds the "
            "conductor "
            "(18.4 mm), the XLPE (7.7 mm, 19.4 to 34.8 mm), the screen (38.6 mm over, 0.9 mm "
            "thick, "
            "mean diameter 37.7 mm) and the PE jacket to 44.0 mm; the semiconducting screens, the "
            "water-blocking tapes and the outer semiconducting layer have no field of their own "
            "(see "
            "T1 and T3). The lay of the screen wires (240 mm) has no field either: the type gives "
            "the "
            "screen the cross-section that has the resistance of the laid wires, 35.6257 mm² / √(1 "
            "+ "
            "(π · 37.7 / 240)²) = 31.9473 mm², which reproduces TB 880's screen resistance "
            "exactly.",
        .current = I,
        .published = {.dTheta = 70.0,
                      .ambient = 20.0,
                      .R = Rac,
                      .Wd = Wd,
                      .lambda1 = lambda1,
                      .T1 = T1,
                      .T3 = 1.6 * T3sum,
                      .T4 = T4},
        .thetaConductor = 90.0,
        // The screen's temperature of TB 880's screen resistance: the conductor at 90 °C less the
        // drop over T1.
        .thetaSheath = 90.0 - (Wc + Wd / 2.0) * T1,
        // Conductor 18.4, XLPE 7.7, under the screen 36.8 (over the water-blocking tape), over it
        // 38.6, De 44.0.
        .cable = TrefoilCable{18.4, 7.7, 36.8, 38.6, 44.0},
        .rows = Join({
            {
                ByMethod(
                    "C (F/m)", C, "kelvo C", "method C", 1e-6, 6,
                    "TB 880: the XLPE from 19.4 to 34.8 mm. Kelvo splits the gap of {gap,2} mm "
                    "between "
                    "the insulation and the screen evenly between both sides, {gap half,2} mm each "
                    "({C from,3} to {C to,3} mm). No effect: the dielectric loss is left out."),
                Against("R at 90 °C (Ω/m)", Rac, "kelvo R", 1e-6, 6),
                Against("Rs at TB 880's screen temperature, {tb θ sheath,5} °C (Ω/m)", Rs,
                        "kelvo Rs at θ", 1e-6, 6,
                        "With the cross-section of the laid wires (above)."),
                Against("λ1 at that temperature", lambda1, "kelvo λ1 at θ", 1e-4, 6,
                        "Bonded at both ends; TB 880's sheath loss " + Number(Ws, 6) +
                            " W/m is λ1 · Wc at 537.46 A."),
                ByMethod(
                    "T1 (K·m/W)", T1, "kelvo T1", "method T1", 1e-6, 6,
                    "TB 880's rating takes T1 = " + Number(T1, 6) +
                        ". Its layers are the conductor screen " + Number(T1layers[0], 6) +
                        " (2.5 K·m/W), the XLPE " + Number(T1layers[1], 6) +
                        ", the insulation screen " + Number(T1layers[2], 6) +
                        " (2.5) and the tape under the screen " + Number(T1layers[3], 6) +
                        " (6.0), together " + Number(T1sum, 6) +
                        ". Kelvo has one insulation of XLPE (3.5 K·m/W) from the conductor to the "
                        "screen; it cannot express the layers."),
                Absolute(Against("T2 (K·m/W)", 0.0, "kelvo T2", 0.0, 6)),
                ByMethod(
                    "T3 (K·m/W)", 1.6 * T3sum, "kelvo T3", "method T3", 1e-6, 6,
                    "TB 880's layers are the tape over the screen " + Number(T3layers[0], 6) +
                        " (6.0 K·m/W), the jacket " + Number(T3layers[1], 6) +
                        " (3.5) and the outer semiconducting layer " + Number(T3layers[2], 6) +
                        " (2.5), together " + Number(T3sum, 6) +
                        "; its rating of 537.46 A follows from its equation with 1.6 times that "
                        "(the factor of touching trefoil). Kelvo has one PE jacket from the "
                        "screen to the outside, without the factor."),
                ByMethod(
                    "T4 (K·m/W)", T4, "kelvo T4", "method T4", 5e-4, 6,
                    "TB 880: IEC's closed form for touching trefoil with a metal sheath. Kelvo: "
                    "the cable by itself ({kelvo T4 own,6}) and the images of the other two "
                    "({method T4 mutual,6} when all three give the same heat), as in case 0-1."),
                Absolute(
                    ByMethod("Wd (W/m)", Wd, "kelvo Wd", "method Wd", 0.0, 6,
                             "TB 880: C = 0.237683 nF/m, tan δ 0.004, U0 = 19.05 kV. Kelvo leaves "
                             "the dielectric loss of XLPE out below U0 = 127 kV.")),
                CurrentRow(I, 5, "T1, T3, T4 and Wd"),
            },
            LossRows(Wc, lambda1, Ws, 6, {}, "screen"),
        }),
        .start = PublishedValues,
        .differences =
            {
                WithoutDielectricLoss,
                {"T3 of one jacket, without the factor 1.6 (Kelvo's)", &Terms::T3, "method T3",
                 "T3"},
                OneInsulationLayer,
                TrefoilImages,
            },
    };
}

// ---------------------------------------------------------------------------------------------
// Case 10: PILC 8/10 kV 3x95 Al sector, belted, lead sheath, steel-tape armour

Terms WithImpliedLambda2(Terms t, double current)
{
    // The right-hand side is evaluated while t still has the λ2 it came with, and t is a copy, so
    // the caller's terms do not change. Afterwards the terms give the stated current by
    // construction: that agreement says nothing about the published values themselves.
    t.lambda2 = ImpliedLambda2(t, current);
    return t;
}

// The one case with three conductors in a common sheath. It lies alone, so there are no images of
// other cables, and its T4 is the plain formula of one buried cable.
CaseEntry Case10()
{
    constexpr double I = 165.7415608133;
    constexpr double Rdc = 3.58688e-4;
    constexpr double ys = 6.3894394042e-4;
    constexpr double yp = 6.0458825885e-4;
    // Contains the factor 1.5 on both effects: 3.58688e-4 · (1 + 1.5 · 0.00124353) = 3.59357e-4
    // Ω/m. Without it, as Kelvo does, the result is about 0.06 % lower.
    constexpr double Rac = 3.5935706012e-4;
    constexpr double Rs20 = 8.9629362689e-4;
    constexpr double thetaScreen = 42.0424550288;
    // The sheath resistance at thetaScreen: 8.96294e-4 · (1 + 0.004 · 22.0425) = 9.7532e-4 Ω/m.
    // The two constants have to change together.
    constexpr double RsHot = 9.7531967474e-4;
    constexpr double lambda1 = 4.7915004419e-3;
    constexpr double T1 = 0.804568981;
    constexpr double T2 = 0.1334628239;
    constexpr double T3 = 0.0886807855;
    // The published terms use this value, since λ2 is derived from the published current with it.
    // Exchanging it for T4plain would change the implied λ2 and the starting point of the
    // differences.
    constexpr double T4chapter14 = 0.6850633170;
    // Serves as the value for Kelvo's T4 row and as the method's T4 in the cable: ln(36.364 +
    // √(36.364² − 1)) / 2π = 0.682222.
    constexpr double T4plain = 0.6822220147;

    // dTheta is the conductor's 50 °C less the ground's 15 °C. λ2 is still missing and is added by
    // WithImpliedLambda2 below; Wd keeps the default of Terms.
    const Terms published{.dTheta = 35.0,
                          .ambient = 15.0,
                          .n = 3,
                          .R = Rac,
                          .lambda1 = lambda1,
                          .T1 = T1,
                          .T2 = T2,
                          .T3 = T3,
                          .T4 = T4chapter14};
    // The cable member accepts a BeltedCable as well as a TrefoilCable. For yp and T1 the two
    // conductor diameters are √(4 · 95 / π) = 11.0 mm and 1.1 times that, 12.098 mm. The λ2
    // difference takes "kelvo λ2", the result of Kelvo's own calculation, where the other
    // differences take a value of the method.
    return {
        .id = "case-10",
        .title = "Case 10: PILC 8/10 kV 3×95 mm² Al, belted",
        .location = "case_10_pilc.kln",
        .text =
            "A mass-impregnated paper cable with three 95 mm² aluminium sector conductors in a "
            "belt, a "
            "lead sheath (40 mm over, 2 mm), a bedding of 3 mm, two steel tapes (46 to 49.2 mm, "
            "159.509 mm²) and a PVC serving to 55 mm, buried alone at 1 m in ground of 1.0 K·m/W "
            "at 15 "
            "°C, conductor at 50 °C (TB 880 chapter 14, as quoted by [B] and [D]). ks = 1 and kp = "
            "0.8 "
            "are the type's own coefficients. TB 880 gives the insulation between conductor and "
            "sheath "
            "(3.9 mm) and the spacing of the conductor axes, s = 15.7 mm with dx = 11.0 mm; Kelvo "
            "takes the insulation between the conductors from the diameter over the laid-up cores, "
            "so "
            "the type gives DOGA = 32.9 mm, which leaves the 4.7 mm of s − dx between them. The "
            "bedding is bitumen/jute (6.0 K·m/W, TB 880's T2).",
        .current = I,
        // λ2 is not among the published values: the one that gives the published current with
        // the others.
        .published = WithImpliedLambda2(published, I),
        .thetaConductor = 50.0,
        .thetaSheath = thetaScreen,
        // 95 mm² sectors 4.7 mm apart, 3.9 mm of insulation to the sheath (36 mm inside), paper
        // of 6.0 K·m/W, kp 0.8.
        .cable = BeltedCable{95.0, 4.7, 3.9, 36.0, 6.0, 0.8, 50.0, Rdc, ys, T4plain},
        .rows =
            {
                Against("R' = Rdc at 50 °C (Ω/m)", Rdc, "kelvo Rdc", 1e-6, 6),
                Against("ys", ys, "kelvo ys", 1e-5, 6),
                ByMethod("yp", yp, "kelvo yp", "method yp", 1e-5, 6,
                         "The sector factor 2/3 as in TB 880. Kelvo takes dx = 1.1 · √(4A/π) = "
                         "{dx,5} mm, "
                         "a round stranded conductor of the same cross-section; TB 880 dx = "
                         "√(4A/π) = 11.0 "
                         "mm."),
                ByMethod(
                    "R at 50 °C (Ω/m)", Rac, "kelvo R", "method R", 1e-6, 6,
                    "TB 880's value is R'(1 + 1.5 (ys + yp)): it applies the factor 1.5 that IEC "
                    "60287-1-1 gives pipe-type cables. Kelvo: R'(1 + ys + yp)."),
                Against("Rs at 20 °C (Ω/m)", Rs20, "kelvo Rs20", 1e-5, 6,
                        "The sheath's cross-section as published, 238.76 mm² (rounded)."),
                Against("Rs at TB 880's sheath temperature, {tb θ sheath,4} °C (Ω/m)", RsHot,
                        "kelvo Rs at θ", 1e-5, 6),
                Against(
                    "λ1 at {tb θ conductor,2} °C and {tb θ sheath,4} °C", lambda1, "kelvo λ1 at θ",
                    2e-3, 6,
                    "Eddy currents in the common sheath (sector formula), times the factor of the "
                    "steel tapes (TB 880: λ1'' = 0.00198211, Ft = 2.41737). Kelvo divides by its "
                    "own "
                    "R, 0.06 % below TB 880's."),
                ByMethod("T1 (K·m/W)", T1, "kelvo T1", "method T1", 1e-6, 6,
                         "TB 880 writes it as 3·T1. The belted sector formula with t = 4.7 mm "
                         "between the "
                         "conductors; Kelvo takes dc = {dx,5} mm for the conductor (TB 880 11.0 "
                         "mm, which "
                         "gives its value)."),
                Against("T2 (K·m/W)", T2, "kelvo T2", 1e-6, 6),
                Against("T3 (K·m/W)", T3, "kelvo T3", 1e-6, 6),
                Against("T4 (K·m/W)", T4plain, "kelvo T4 own", 1e-6, 6,
                        "The published value is the plain formula of a buried cable, ρ/2π · ln(u + "
                        "√(u² − 1)) "
                        "with u = 2000/55, which [D] cites from TB 880 p. 323. The value of "
                        "chapter 14 as [B] "
                        "quotes it is {T4 chapter 14,7} (ratio {kelvo T4 to chapter 14,5})."),
                ShownOnly(
                    "λ2", "kelvo λ2", 4,
                    "Steel tapes (IEC 60287-1-1). TB 880's value is not among those quoted; its "
                    "current with its other values implies λ2 = {implied λ2,4} with the T4 of "
                    "chapter 14 ({T4 chapter 14,7}), {implied λ2 plain,4} with the plain "
                    "formula's. "
                    "The effect table below starts from the first pair; with the second the part "
                    "of "
                    "T4 moves to λ2, and Kelvo's current stays {kelvo I ratio,%} from the "
                    "published "
                    "one."),
                CurrentRow(I, 6, "R, T1, T4 and λ2"),
                TemperatureRow("θ sheath", thetaScreen),
            },
        .start = std::string(PublishedValues) + " and the implied λ2",
        .differences =
            {
                {"R without the factor 1.5, yp with Kelvo's dx", &Terms::R, "method R", "R"},
                {"T1 with Kelvo's dc", &Terms::T1, "method T1", "T1 sector"},
                {"T4 of the plain formula", &Terms::T4, "method T4", "T4 plain"},
                {"λ2 of Kelvo", &Terms::lambda2, "kelvo λ2", "λ2"},
            },
    };
}

} // namespace

// The cases come in the order listed, and the reference stays valid until the program ends. A new
// case is added by writing its function and naming it in this list.
const std::vector<CaseEntry> &Tb880Cases()
{
    // Built once, on the first call, and the language makes that first call thread-safe. The
    // builders read objects such as case0::Differences that are initialized at program start, so
    // do not call this from the initializer of a global in another file, where those may not exist
    // yet.
    static const std::vector<CaseEntry> cases{
        case0::Case01(),
        case0::Of(case0::SinglePoint),
        case0::Of(case0::EddyLosses),
        Case02(),
        LandCable(),
        Case10(),
    };
    return cases;
}

} // namespace kelvo::validation
