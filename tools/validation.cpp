// The computation of the TB 880 cases: each entry of the case table (validationcases.cpp) is
// calculated from its location as the program calculates it, and its rows and effect table are
// filled from Kelvo's values and those of Kelvo's method.

#include "validation.h"

#include "locationfile/loadnetwerk.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/iec1_1.h"
#include "rating/iec2_1.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "rating/transientmodel.h"
#include "typelib/comparetype.h"
#include "typelib/leestypen.h"
#include "typelib/zoektype.h"
#include "validationcases.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::validation {

namespace {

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
               std::vector<std::string> &problems, std::size_t circuits = 1)
{
    const std::string path = folder + "/" + file;
    c.net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    const std::int32_t read = LoadNetwerk(*c.net, path, messages, warnings);
    if (read != lnGelezen || !warnings.empty()) {
        // A location read with messages may lack what the comparison needs.
        AddProblem(problems, file, read == lnNietGelezen ? "not read" : "read with messages",
                   {&messages, &warnings});
        return false;
    }
    CollectCircuits(*c.net);
    std::vector<std::string> solverMessages;
    SolverContext context([&](const std::string &text) { solverMessages.push_back(text); });
    TStringList errors;
    const bool ok =
        CalculateMaxCurrents(context, *c.net, nullptr, 0, GlobalOptions->Calc, errors, warnings);
    const auto &list = c.net->Omgeving->CircuitList;
    if (!ok || !errors.empty() || !solverMessages.empty() || list.size() != circuits ||
        std::any_of(list.begin(), list.end(),
                    [](const TCircuit *circuit) { return circuit->Results == nullptr; })) {
        AddProblem(problems, file, "not calculated", {&errors, &solverMessages});
        return false;
    }
    // The governing circuit: the one with the hottest conductor (the first of equals).
    c.circuit = list[0];
    for (TCircuit *circuit : list) {
        if (circuit->ThetaCond[0] > c.circuit->ThetaCond[0]) {
            c.circuit = circuit;
        }
    }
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

// Kelvo's loss functions at given conductor and sheath temperatures (the armour at the sheath's).
struct LossesAt {
    double Rs = 0.0;
    double lambda1 = 0.0;
};
LossesAt Losses(const Calculated &c, double thetaC, double thetaS)
{
    const TCircuit &circuit = *c.circuit;
    const TOmgeving &environment = *c.net->Omgeving;
    TResults results;
    CableLosses losses;
    CalcCableLosses(results, environment, *circuit.Kabeltype, environment.Lay, circuit.CableConfig,
                    circuit.Bonding, 1.0, 1.0, circuit.PhaseSequence, thetaC, thetaS, thetaS,
                    circuit.s, environment.freq, 0, circuit.Kabeltype->WireType, losses);
    return {results.Rs, losses.Lambda1[c.k]};
}

// Kelvo's values of a calculated case, by the names the case table uses.
Values KelvoValues(const Calculated &c, const CaseEntry &entry)
{
    const TCircuit &circuit = *c.circuit;
    const TResults &r = *circuit.Results;
    const LossesAt hot = Losses(c, entry.thetaConductor, entry.thetaSheath);
    const double wc = r.Geleiderverlies;
    return {
        {"kelvo C", r.Capaciteit},
        {"kelvo X", r.Inductie},
        {"kelvo Rs20", SheathResistance(*circuit.Kabeltype, 20.0).Rs},
        {"kelvo R", r.Rac},
        {"kelvo Rdc", r.Rdc},
        {"kelvo ys", r.ys},
        {"kelvo yp", r.yp},
        {"kelvo T1", r.T1},
        {"kelvo T2", r.T2},
        {"kelvo T3", r.T3},
        // What the governing cable sees in the rating, its surface rise over its heat, so that
        // the heating by the other cables is in it.
        {"kelvo T4", (circuit.ThetaServ[c.k] - c.ambient) / circuit.Wtot[c.k]},
        {"kelvo T4 own", r.T4[c.k]},
        {"kelvo T4'", r.T4_accent},
        {"kelvo T4''", r.T4_dubbelaccent},
        {"kelvo Wd", r.Dielectrischverlies},
        {"kelvo λ2", r.Lambda2},
        {"kelvo Rs at θ", hot.Rs},
        {"kelvo λ1 at θ", hot.lambda1},
        {"kelvo I", circuit.Current_runtime},
        {"kelvo I ratio", circuit.Current_runtime / entry.current},
        {"kelvo Wc", wc},
        {"kelvo λ1", r.Lambda1[c.k]},
        {"kelvo Ws", r.Lambda1[c.k] * wc},
        {"kelvo θ sheath", circuit.ThetaShe[c.k]},
        {"kelvo θ surface", circuit.ThetaServ[c.k]},
        {"tb θ conductor", entry.thetaConductor},
        {"tb θ sheath", entry.thetaSheath},
    };
}

// The values of one case, and what went wrong in looking them up.
class CaseValues {
public:
    CaseValues(Values values, std::string caseId, std::vector<std::string> &problems)
        : m_values(std::move(values)), m_case(std::move(caseId)), m_problems(problems)
    {
    }
    Values &All() { return m_values; }

    double operator()(const std::string &name) const
    {
        const auto it = m_values.find(name);
        if (it == m_values.end()) {
            m_problems.push_back(m_case + ": no value named \"" + name + "\"");
            return std::nan("");
        }
        return it->second;
    }

    // The text with its "{name,digits}" and "{name,%}" filled in.
    std::string Fill(const std::string &text) const
    {
        std::string out;
        std::size_t at = 0;
        for (;;) {
            const std::size_t open = text.find('{', at);
            const std::size_t close = text.find('}', open);
            const std::size_t comma = text.rfind(',', close);
            if (open == std::string::npos || close == std::string::npos ||
                comma == std::string::npos || comma < open) {
                out += text.substr(at);
                return out;
            }
            out += text.substr(at, open - at);
            const double value = (*this)(text.substr(open + 1, comma - open - 1));
            const std::string format = text.substr(comma + 1, close - comma - 1);
            out += format == "%" ? Percent(value) : Number(value, std::stoi(format));
            at = close + 1;
        }
    }

private:
    Values m_values;
    std::string m_case;
    std::vector<std::string> &m_problems;
};

// The brochure's equation with the named differences applied.
Terms Applied(Terms t, const std::vector<DifferenceEntry> &differences, const CaseValues &values)
{
    for (const DifferenceEntry &d : differences) {
        t.*d.term = values(d.value);
    }
    return t;
}

// The method's rating: TB 880's equation with every difference of the case.
void AddMethodRating(const CaseEntry &entry, CaseValues &values)
{
    const Outcome o = Rate(Applied(entry.published, entry.differences, values));
    Values &all = values.All();
    all["method I"] = o.I;
    all["method Wc"] = o.Wc;
    all["method Ws"] = entry.published.lambda1 * o.Wc;
    all["method θ sheath"] = o.thetaSheath;
    all["method θ surface"] = o.thetaSurface;
}

Row RowOf(const RowEntry &entry, const CaseValues &values)
{
    Row r;
    r.quantity = values.Fill(entry.quantity);
    r.hasPublished = !std::isnan(entry.published);
    r.published = r.hasPublished ? entry.published : 0.0;
    r.kelvo = values(entry.kelvo);
    if (!r.hasPublished) {
        r.check = Check::Shown;
    } else if (entry.method.empty()) {
        r.check = Check::Published;
        r.expected = entry.published;
    } else {
        r.check = Check::Method;
        r.expected = values(entry.method);
    }
    r.tolerance = entry.tolerance;
    r.absolute = entry.absolute;
    r.digits = entry.digits;
    r.note = values.Fill(entry.note);
    return r;
}

// The effect table: TB 880's equation with its published values, then with each difference on
// its own, then with all of them (the current of Kelvo's method); and Kelvo's rating.
void AddEffects(Case &out, const CaseEntry &entry, const CaseValues &values)
{
    static const char *const Counts[] = {"none", "one", "two", "three", "four", "five", "six"};
    out.effects.push_back({values.Fill(entry.start), CurrentOf(entry.published), ""});
    for (const DifferenceEntry &d : entry.differences) {
        out.effects.push_back(
            {values.Fill(d.what), CurrentOf(Applied(entry.published, {d}, values)), d.kind});
    }
    const std::size_t n = std::min(entry.differences.size(), std::size(Counts) - 1);
    out.effects.push_back({std::string("all ") + Counts[n], values("method I"), ""});
    out.kelvoCurrent = values("kelvo I");
}

// The brochure's own currents for some of the differences, with λ1 held and followed.
void AddBrochureCurrents(Case &out, const CaseEntry &entry, const CaseValues &values,
                         std::vector<std::string> &problems)
{
    const auto *sheath = std::get_if<SheathLoss>(&entry.sheath);
    for (const BrochureEntry &b : entry.brochure) {
        std::vector<DifferenceEntry> differences;
        for (const std::string &kind : b.kinds) {
            const auto it = std::find_if(entry.differences.begin(), entry.differences.end(),
                                         [&](const DifferenceEntry &d) { return d.kind == kind; });
            if (it == entry.differences.end() || sheath == nullptr) {
                problems.push_back(entry.id + ": no difference \"" + kind +
                                   "\" with a sheath to follow");
                return;
            }
            differences.push_back(*it);
        }
        const Terms t = Applied(entry.published, differences, values);
        out.brochure.push_back({b.what, b.current, CurrentOf(t),
                                CurrentWithSheathFollowing(t, entry.thetaConductor, *sheath)});
    }
}

// The case of an entry, from its location calculated into c (kept for the checkpoints, which
// use the same cable).
Case ComputeCase(const std::string &folder, const CaseEntry &entry, Calculated &c,
                 std::vector<std::string> &problems)
{
    Case out;
    out.id = entry.id;
    out.title = entry.title;
    out.location = entry.location;
    out.text = entry.text;
    out.publishedCurrent = entry.current;
    if (!Calculate(folder, entry.location, c, problems)) {
        return out;
    }
    out.computed = true;
    CaseValues values(KelvoValues(c, entry), entry.id, problems);
    AddMethodValues(entry, values.All());
    AddMethodRating(entry, values);
    for (const RowEntry &row : entry.rows) {
        out.rows.push_back(RowOf(row, values));
    }
    AddEffects(out, entry, values);
    AddBrochureCurrents(out, entry, values, problems);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The checkpoints: single formulas of the brochure, evaluated by Kelvo's own functions

Row Checkpoint(std::string quantity, double published, double kelvo, std::string note)
{
    Row r;
    r.quantity = std::move(quantity);
    r.published = published;
    r.kelvo = kelvo;
    r.expected = published;
    r.tolerance = 1e-6;
    r.note = std::move(note);
    return r;
}

// c: the calculation of case 0-1; when it failed, its problems are listed already and there
// are no checkpoints.
Case Checkpoints(const Calculated &c, const CaseEntry &case0)
{
    Case out;
    out.id = "checkpoints";
    out.title = "Further checkpoints";
    out.text = "Single formulas of TB 880, evaluated by Kelvo's own functions on the cable type "
               "of case 0-1 (the dielectric loss on a copy whose insulation gives the published "
               "capacitance).";
    if (c.circuit == nullptr) {
        return out;
    }
    out.computed = true;
    const TKabeltype cable = *c.circuit->Kabeltype;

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
        out.rows.push_back(Checkpoint("Wd, 400 kV submarine cable, pp. 238 ff. (W/m)", 2.5095896112,
                                      Wd,
                                      "U0 = 230.94 kV, C = " + Number(results.Capaciteit, 6) +
                                          " F/m (published 1.4978e-10), tan δ 0.001."));
    }
    // At 132 kV Kelvo leaves the loss of XLPE out.
    {
        TResults results;
        Row row = Checkpoint("Wd, 132 kV, pp. 132 f. (W/m)", 0.4654100053,
                             CalcDielectricLoss(results, cable, 50.0),
                             "U0 = 76.21 kV, C = 0.25507 nF/m, tan δ 0.001: ω C U0² tan δ. Kelvo "
                             "leaves the dielectric loss of XLPE out below U0 = 127 kV.");
        row.check = Check::Method;
        row.expected = 0.0;
        row.tolerance = 0.0;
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
        out.rows.push_back(Checkpoint(
            "T4, middle of three cables in flat formation 0.5 m apart, p. 161 (K·m/W)",
            1.0358516741, t4.T4s_accent,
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
        out.rows.push_back(Checkpoint(
            "T4, touching trefoil with a metal sheath, case 0 (K·m/W)", case0.published.T4, t4.T4s,
            "1.5/π · ρ · (ln 2u − 0.630): the closed form of Kelvo's external thermal "
            "resistance of a circuit alone with its own images; Kelvo's ratings sum the images "
            "of the cables instead, with partial drying too (case 0-1)."));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// A duct bank beside IEC 60287-2-1's formula worked by hand

constexpr double Pi = 3.14159265358979323846;

double Arcosh(double u)
{
    return std::log(u + (u * u < 1.0 ? u : std::sqrt(u * u - 1.0)));
}

// IEC 60287-2-1's duct bank by hand: the shorter and the longer side, the radius of the
// equivalent cylinder, the bank's depth over it and ln(u + sqrt(u^2 - 1)).
struct BankByHand {
    double x = 0.0;
    double y = 0.0;
    double rb = 0.0;
    double u = 0.0;
    double G = 0.0;
};

BankByHand BankByHandOf(const RBuisbank &bank)
{
    BankByHand b;
    b.x = std::min<double>(bank.Width, bank.Height);
    b.y = std::max<double>(bank.Width, bank.Height);
    b.rb = std::exp(0.5 * (b.x / b.y) * (4.0 / Pi - b.x / b.y) *
                        std::log(1.0 + b.y * b.y / (b.x * b.x)) +
                    std::log(b.x / 2.0));
    b.u = bank.Y / b.rb;
    b.G = Arcosh(b.u);
    return b;
}

Row ByHand(std::string quantity, double hand, double kelvo, double tolerance, int digits,
           std::string note)
{
    Row r;
    r.quantity = std::move(quantity);
    r.published = hand;
    r.kelvo = kelvo;
    r.expected = hand;
    r.tolerance = tolerance;
    r.digits = digits;
    r.note = std::move(note);
    return r;
}

Case DuctBankCase(const std::string &folder, std::vector<std::string> &problems)
{
    Case out;
    out.id = "duct-bank";
    out.title = "A duct bank beside IEC 60287-2-1's formula";
    out.location = "duct_bank_trefoil.kln";
    Calculated c;
    if (!Calculate(folder, out.location, c, problems)) {
        return out;
    }
    out.computed = true;
    const TCircuit &circuit = *c.circuit;
    const TResults &r = *circuit.Results;
    const TOmgeving &o = *c.net->Omgeving;
    const RBuisbank &bank = o.Buisbank;
    // The hand calculation: IEC 60287-2-1's equivalent radius of the bank, its geometric factor,
    // and the duct surface rise of the hottest cable from the heat Kelvo gives each cable.
    const BankByHand hand = BankByHandOf(bank);
    const double x = hand.x;
    const double y = hand.y;
    const double rb = hand.rb;
    const double u = hand.u;
    const double G = hand.G;
    const double rhoC = bank.Rho;
    const double rhoE = o.RhoGround;
    const double Dd = circuit.Buis.DductExt;
    const int k = c.k;
    const double own = rhoC / (2.0 * Pi) * Arcosh(2.0 * circuit.Depth[k] / Dd);
    const double correction = (rhoE - rhoC) / (2.0 * Pi) * G;
    double mutual = 0.0;
    double heat = 0.0;
    for (int m = 1; m <= 3; ++m) {
        heat += circuit.Wtot[m];
        if (m == k) {
            continue;
        }
        const double dx = circuit.Xpos[k] - circuit.Xpos[m];
        const double d = std::hypot(dx, circuit.Depth[k] - circuit.Depth[m]);
        const double dImage = std::hypot(dx, circuit.Depth[k] + circuit.Depth[m]);
        mutual += circuit.Wtot[m] * rhoC / (2.0 * Pi) * std::log(dImage / d);
    }
    const double Wk = circuit.Wtot[k];
    const double rise = Wk * own + mutual + heat * correction;
    const double kelvoRise = circuit.ThetaDuct[k] - c.ambient;
    const double ownKelvo = r.T4[k] - r.T4_accent - r.T4_dubbelaccent;
    // The rating equation with the external thermal resistance of the formula (the surface rise
    // over the cable's own heat, so that the others' heat is in it).
    const double T4 = r.T4_accent + r.T4_dubbelaccent + rise / Wk;
    const double current =
        EquationCurrent(circuit.ThetaCondMax - c.ambient, 1, r.Rac, r.Dielectrischverlies,
                        r.Lambda1[k], r.Lambda2, r.T1, r.T2, r.T3, T4);
    out.text = "The cables of case 0-2 (each in an HDPE duct of 140 mm, the ducts in touching "
               "trefoil) with their centre at 1.5 m in a duct bank of " +
               std::to_string(bank.Width) + " × " + std::to_string(bank.Height) +
               " mm, its centre at the same depth, of " + Number(rhoC, 2) + " K·m/W in soil of " +
               Number(rhoE, 2) +
               " K·m/W at 20 °C. IEC 60287-2-1 takes each cable in the bank as lying in the bank's "
               "material, the others heating it through the bank by the image method, and adds "
               "for the soil beyond the bank N (ρe − ρc)/2π · ln(u + √(u² − 1)) with u = LG/rb, "
               "N the number of loaded cables (the sum of their heat per watt of the cable's own, "
               "where they differ), rb the radius of the bank's equivalent cylinder: "
               "ln rb = ½ (x/y)(4/π − x/y) ln(1 + y²/x²) + ln(x/2), x and y the shorter and the "
               "longer side. The hand calculation takes the heat Kelvo gives each cable at its "
               "permissible current (" +
               Number(circuit.Wtot[1], 5) + ", " + Number(circuit.Wtot[2], 5) + " and " +
               Number(circuit.Wtot[3], 5) +
               " W/m) and the positions of the location; the "
               "hottest cable is cable " +
               std::to_string(k) + ".";
    out.rows.push_back(ByHand("rb (mm)", rb, DuctBankEquivalentRadius(bank), 1e-9, 6,
                              "x = " + std::to_string(static_cast<int>(x)) +
                                  ", y = " + std::to_string(static_cast<int>(y)) + " mm."));
    out.rows.push_back(ByHand("ln(u + √(u² − 1))", G, DuctBankLog(bank), 1e-9, 6,
                              "u = LG/rb = " + Number(u, 6) + "."));
    out.rows.push_back(ByHand(
        "T4 of the cable's surroundings, its own heat (K·m/W)", own + correction, ownKelvo, 1e-6, 6,
        "ρc/2π · ln(u1 + √(u1² − 1)) with u1 = 2L/De of the duct (" + Number(own, 6) +
            "), and the bank's correction once for the cable's own heat (" + Number(correction, 6) +
            "). Kelvo: T4 less the duct's air and wall."));
    out.rows.push_back(ByHand("Rise of the duct surface (K)", rise, kelvoRise, 1e-4, 6,
                              "The cable's own heat (" + Number(Wk * own, 6) +
                                  " K), the other two through the bank (" + Number(mutual, 6) +
                                  " K), and the correction for all three (" +
                                  Number(heat * correction, 6) +
                                  " K). Kelvo: the duct's temperature less the ground's."));
    out.rows.push_back(ByHand("I (A)", current, circuit.Current_runtime, 2e-3, 6,
                              "The rating equation with Kelvo's R, λ1, T1, T3, T4' (" +
                                  Number(r.T4_accent, 5) + ") and T4'' (" +
                                  Number(r.T4_dubbelaccent, 5) +
                                  ") and the surface rise of the formula over the cable's own heat "
                                  "as the rest of T4 (" +
                                  Number(rise / Wk, 6) + " K·m/W)."));
    out.publishedCurrent = current;
    out.kelvoCurrent = circuit.Current_runtime;
    return out;
}

// Two circuits in one duct bank, where IEC 60287-2-1's correction for the soil beyond the bank
// reaches from each cable to every other, however far apart; Kelvo adds the images in the bank's
// sides and keeps each term between the bank's material everywhere and the larger of the formula's
// and the soil's.
Case DuctBankTwoCircuitsCase(const std::string &folder, std::vector<std::string> &problems)
{
    Case out;
    out.id = "duct-bank-two-circuits";
    out.title = "A duct bank of two circuits beside IEC 60287-2-1's formula";
    out.location = "duct_bank_two_trefoils.kln";
    Calculated c;
    if (!Calculate(folder, out.location, c, problems, 2)) {
        return out;
    }
    out.computed = true;
    const TCircuit &circuit = *c.circuit;
    const TCircuit &other =
        *(c.net->Omgeving->CircuitList[0] == &circuit ? c.net->Omgeving->CircuitList[1]
                                                      : c.net->Omgeving->CircuitList[0]);
    const TResults &r = *circuit.Results;
    const TOmgeving &o = *c.net->Omgeving;
    const RBuisbank &bank = o.Buisbank;
    const double G = BankByHandOf(bank).G;
    const double rhoC = bank.Rho;
    const double rhoE = o.RhoGround;
    const int k = c.k;
    const double xk = circuit.Xpos[k];
    const double yk = circuit.Depth[k];
    // Per watt of a cable at (xm, ym) at the hottest cable's place: ln(d'/d) and IEC's term.
    const auto plain = [&](double xm, double ym) {
        return std::log(std::hypot(xk - xm, yk + ym) / std::hypot(xk - xm, yk - ym));
    };
    const auto formula = [&](double xm, double ym) {
        return (rhoC * plain(xm, ym) + (rhoE - rhoC) * G) / (2.0 * Pi);
    };
    // Kelvo's term between circuits: in a bank that conducts better than the soil, the formula
    // with the source's images in the bank's four sides, (ρe − ρc)/(ρe + ρc) of its heat each
    // through the bank's material, ρc/2π · ln(D/d*) where the image lies nearer than D (the
    // bank's width for the sides, its height for the top and bottom); no more than the larger of
    // the formula's and the soil's term and no less than the bank's material everywhere.
    const auto sides = [&](double xm, double ym) {
        const double w = bank.Width;
        const double h = bank.Height;
        const double top = bank.Y - h / 2.0;
        const double bottom = bank.Y + h / 2.0;
        const double images[4][3] = {
            {w - xm, ym, w}, {-w - xm, ym, w}, {xm, 2.0 * top - ym, h}, {xm, 2.0 * bottom - ym, h}};
        double sum = 0.0;
        for (const auto &image : images) {
            const double d = std::hypot(xk - image[0], yk - image[1]);
            sum += std::max(0.0, std::log(image[2] / d));
        }
        return rhoC < rhoE ? rhoC * (rhoE - rhoC) / (rhoE + rhoC) / (2.0 * Pi) * sum : 0.0;
    };
    const auto bounded = [&](double xm, double ym) {
        const double p = plain(xm, ym) / (2.0 * Pi);
        const double f = formula(xm, ym);
        return std::clamp(f + sides(xm, ym), std::min(rhoC, rhoE) * p,
                          std::max(f, std::max(rhoC, rhoE) * p));
    };
    // Within one circuit: the formula between the two materials everywhere.
    const auto withinCircuit = [&](double xm, double ym) {
        const double p = plain(xm, ym) / (2.0 * Pi);
        const double f = formula(xm, ym);
        return std::clamp(f, std::min(rhoC, rhoE) * p, std::max(f, std::max(rhoC, rhoE) * p));
    };
    const double Wk = circuit.Wtot[k];
    const double own = Wk * (rhoC / (2.0 * Pi) * Arcosh(2.0 * yk / circuit.Buis.DductExt) +
                             (rhoE - rhoC) / (2.0 * Pi) * G);
    double ownCircuit = 0.0;
    double ownCircuitBounded = 0.0;
    double byFormula = 0.0;
    double bySoil = 0.0;
    double byBound = 0.0;
    for (int m = 1; m <= 3; ++m) {
        if (m != k) {
            ownCircuit += circuit.Wtot[m] * formula(circuit.Xpos[m], circuit.Depth[m]);
            ownCircuitBounded += circuit.Wtot[m] * withinCircuit(circuit.Xpos[m], circuit.Depth[m]);
        }
        const double W = other.Wtot[m];
        byFormula += W * formula(other.Xpos[m], other.Depth[m]);
        bySoil += W * rhoE / (2.0 * Pi) * plain(other.Xpos[m], other.Depth[m]);
        byBound += W * bounded(other.Xpos[m], other.Depth[m]);
    }
    const double riseFormula = own + ownCircuit + byFormula;
    const double riseBound = own + ownCircuitBounded + byBound;
    const double kelvoRise = circuit.ThetaDuct[k] - c.ambient;
    const auto current = [&](double rise) {
        return EquationCurrent(circuit.ThetaCondMax - c.ambient, 1, r.Rac, r.Dielectrischverlies,
                               r.Lambda1[k], r.Lambda2, r.T1, r.T2, r.T3,
                               r.T4_accent + r.T4_dubbelaccent + rise / Wk);
    };
    out.text =
        "Two circuits of the cables of case 0-2 (each in an HDPE duct of 140 mm, the ducts in "
        "touching trefoil), " +
        Number(other.Xpos[0] - circuit.Xpos[0] < 0.0 ? circuit.Xpos[0] - other.Xpos[0]
                                                     : other.Xpos[0] - circuit.Xpos[0],
               3) +
        " mm apart and equally loaded, with their centres at 1.5 m in a duct bank of " +
        std::to_string(bank.Width) + " × " + std::to_string(bank.Height) + " mm of " +
        Number(rhoC, 2) + " K·m/W in soil of " + Number(rhoE, 2) +
        " K·m/W. IEC 60287-2-1's formula adds the soil's correction (ρe − ρc)/2π · ln(u + "
        "√(u² − 1)) for every cable's heat at every cable, however far apart they lie in the "
        "bank. Kelvo takes each term between circuits as the formula gives it, with the images "
        "of the source in the bank's sides where they lie nearer than the bank's width (height) "
        "((ρe − ρc)/(ρe + ρc) of its heat through the bank's material: two circuits side by side "
        "near an edge), but no more than the larger of the formula's and the soil everywhere's "
        "(ρe/2π · ln(d'/d)) and no less than the bank's material everywhere (ρc/2π · ln(d'/d)) "
        "would give. Between these circuits the formula's term lies above the soil's and stands: "
        "Kelvo's method below is the formula with those bounds. The hand calculation takes the "
        "heat Kelvo gives each "
        "cable at the permissible current (" +
        Number(Wk, 5) + " W/m at the hottest, cable " + std::to_string(k) + " of " + circuit.Naam +
        ") and the positions of the location.";
    Row rise = ByHand("Rise of the duct surface (K)", riseFormula, kelvoRise, 1e-4, 6,
                      "The cable's own heat with the bank's correction (" + Number(own, 6) +
                          " K) and its own circuit's other two (" + Number(ownCircuit, 6) +
                          " K) as the formula gives them; the other circuit " +
                          Number(byFormula, 6) + " K by the formula, " + Number(byBound, 6) +
                          " K by Kelvo's method, " + Number(bySoil, 6) +
                          " K with soil all the way. Kelvo: the duct's temperature less the "
                          "ground's.");
    rise.check = Check::Method;
    rise.expected = riseBound;
    out.rows.push_back(rise);
    Row conductor =
        ByHand("Hottest conductor at Kelvo's current (°C)",
               circuit.ThetaCond[k] + riseFormula - kelvoRise, circuit.ThetaCond[k], 0.01, 5,
               "By the formula: Kelvo's conductor with the formula's rise of the duct surface "
               "in place of Kelvo's, at the same heat; " +
                   (std::abs(riseFormula - kelvoRise) < 5e-4
                        ? std::string("at the limit as Kelvo's.")
                        : Number(riseFormula - kelvoRise, 3) + " K above the limit."));
    conductor.check = Check::Method;
    conductor.expected = circuit.ThetaCondMax;
    conductor.absolute = true;
    out.rows.push_back(conductor);
    Row amps =
        ByHand("I (A)", current(riseFormula), circuit.Current_runtime, 2e-3, 6,
               "The rating equation with Kelvo's R, λ1, T1, T3, T4' and T4'' and the surface "
               "rise over the cable's own heat as the rest of T4: by the formula (" +
                   Number(riseFormula / Wk, 6) + " K·m/W), by Kelvo's method (" +
                   Number(riseBound / Wk, 6) + " K·m/W, " + Number(current(riseBound), 6) + " A).");
    amps.check = Check::Method;
    amps.expected = current(riseBound);
    out.rows.push_back(amps);
    out.publishedCurrent = current(riseFormula);
    out.kelvoCurrent = circuit.Current_runtime;
    return out;
}

// A cable in a duct in time: IEC 60853-2's two-loop network puts half the duct wall's heat
// capacity at the node inside the cable; Kelvo gives the wall a node of its own beyond the duct's
// air. Worked by hand (plain formulas): the capacities of both networks, the attainment of each
// at 1 h (Kelvo's by a march of its ladder), and IEC 60853-2's emergency current for 1 h after
// half the rating with either network, beside the program's.
Case DuctWallInTimeCase(const std::string &folder, std::vector<std::string> &problems)
{
    Case out;
    out.id = "duct-wall-in-time";
    out.title = "A cable in a duct in time beside IEC 60853-2's two-loop network";
    out.location = "case_0_2_ducts_in_time.kln";
    Calculated c;
    if (!Calculate(folder, out.location, c, problems)) {
        return out;
    }
    out.computed = true;
    TCircuit &circuit = *c.circuit;
    TOmgeving &o = *c.net->Omgeving;
    const TKabeltype &cable = *circuit.Kabeltype;
    const TResults r = *circuit.Results;
    const RBuis &buis = circuit.Buis;
    const int k = c.k;
    const double IR = circuit.Current_runtime;
    const double thetaR = circuit.ThetaCond[k];
    // The losses at the rating per metre and their factors.
    const double Wc = circuit.IEC287_Values->Wcond[k];
    const double lambda = 1.0 + r.Lambda1[k];
    const double nu2 = lambda + r.Lambda2;
    // The layers (m) and their capacities, with IEC 60853-2's volumetric specific heats.
    const double dc = cable.d_cond / 1000.0;
    const double Di = dc + 2.0 * cable.t_1 / 1000.0;
    const double p = VanWormer(Di, dc, cable.Unom);
    const CableHeatCapacities q = HeatCapacities(cable, dc);
    const double area =
        Pi / 4.0 * (buis.DductExt * buis.DductExt - buis.DductInt * buis.DductInt) / 1e6;
    const double Qduct = area * VolumetricHeat(buis.DuctMat);
    const double ratio = buis.DductExt / buis.DductInt;
    const double pWall = 1.0 / (2.0 * std::log(ratio)) - 1.0 / (ratio * ratio - 1.0);
    const double wall = DuctThermalResistivity(buis.DuctMat) / (2.0 * Pi) * std::log(ratio);
    const double TA = r.T1;
    const double TB = lambda * r.T2 + nu2 * (r.T3 + r.DuctInside[k]);
    const double QA = q.Qc + p * q.Qi;
    const double QBiec = (1.0 - p) * q.Qi + (q.Qs + q.Qj + Qduct / 2.0) / lambda;
    const double QB = (1.0 - p) * q.Qi + (q.Qs + q.Qj) / lambda;
    const double QC = pWall * Qduct / nu2;
    const double TC = nu2 * wall / 2.0;
    // IEC 60853-2's two loops.
    const double M0 = (QA * (TA + TB) + QBiec * TB) / 2.0;
    const double N0 = QA * TA * QBiec * TB;
    const double a = (M0 + std::sqrt(M0 * M0 - N0)) / N0;
    const double b = (M0 - std::sqrt(M0 * M0 - N0)) / N0;
    const double Ta = (1.0 / QA - b * (TA + TB)) / (a - b);
    const double Tb = TA + TB - Ta;
    const auto iecShape = [&](double t) {
        return Ta * (1.0 - std::exp(-a * t)) + Tb * (1.0 - std::exp(-b * t));
    };
    // Kelvo's ladder of the layers as they are (conductor, sheath, the cable's surface, wall),
    // the conductor's losses into its node and the sheath's and armour's (ν2 - 1 of them) into
    // the sheath's, marched with small steps (Runge-Kutta).
    const double sheathRatio = cable.D_ext / cable.D_she_ext;
    const double pServing =
        1.0 / (2.0 * std::log(sheathRatio)) - 1.0 / (sheathRatio * sheathRatio - 1.0);
    const double medium = r.DuctInside[k] - wall;
    // The insulation (all between the conductor and the sheath) in two layers of equal
    // resistance, each with its capacity in its middle; the conductor's node the conductor alone.
    const double Dus = (cable.D_she_ext - 2.0 * cable.t_she) / 1000.0;
    const double Dm = std::sqrt(Dus * dc);
    const double Qi1 = q.Qi * (Dm * Dm - dc * dc) / (Dus * Dus - dc * dc);
    const double Qi2 = q.Qi - Qi1;
    const auto ladderShape = [&](double t) {
        constexpr int N = 6;
        const double C[N] = {
            q.Qc, Qi1, Qi2, q.Qs + pServing * q.Qj, (1.0 - pServing) * q.Qj, pWall * Qduct};
        const double R[N] = {
            TA / 4.0,  TA / 2.0, TA / 4.0, lambda / nu2 * r.T2 + r.T3, medium + wall / 2.0,
            wall / 2.0};
        const double heat[N] = {1.0, 0.0, 0.0, nu2 - 1.0, 0.0, 0.0};
        const auto slope = [&](const double *y, double *d) {
            for (int i = 0; i < N; ++i) {
                const double in = heat[i] + (i == 0 ? 0.0 : (y[i - 1] - y[i]) / R[i - 1]);
                const double outside = i < N - 1 ? y[i + 1] : 0.0;
                d[i] = (in - (y[i] - outside) / R[i]) / C[i];
            }
        };
        const int steps = 40000;
        const double h = t / steps;
        double y[N] = {};
        double k1[N], k2[N], k3[N], k4[N], w[N];
        for (int s = 0; s < steps; ++s) {
            slope(y, k1);
            for (int i = 0; i < N; ++i)
                w[i] = y[i] + h / 2.0 * k1[i];
            slope(w, k2);
            for (int i = 0; i < N; ++i)
                w[i] = y[i] + h / 2.0 * k2[i];
            slope(w, k3);
            for (int i = 0; i < N; ++i)
                w[i] = y[i] + h * k3[i];
            slope(w, k4);
            for (int i = 0; i < N; ++i)
                y[i] += h / 6.0 * (k1[i] + 2.0 * k2[i] + 2.0 * k3[i] + k4[i]);
        }
        return y[0];
    };
    const double hour = 3600.0;
    const double iecAlpha = iecShape(hour) / (TA + TB);
    const double ladderAlpha = ladderShape(hour) / (TA + TB);
    TKabelNetwerk kelvo = KabelNetwerk(cable, r, buis, Wc, Wc * r.Lambda1[k], Wc * r.Lambda2, p,
                                       cable.D_ext / 1000.0, cable.D_she_ext / 1000.0, dc, k);
    const double kelvoAlpha = KabelBereikfactor(hour, NetwerkLussen(kelvo), kelvo);
    // The ground: the duct's own line with its image and the other two ducts, each with the same
    // heat (E1(x) = -Ei(-x)).
    const auto E1 = [](double x) { return -std::expint(-x); };
    const double delta = o.Warmtediffusiviteit;
    const double rho = o.RhoGround;
    const double De = buis.DductExt / 1000.0;
    const double L = circuit.Depth[k] / 1000.0;
    double groundNow = E1(De * De / (16.0 * delta * hour)) - E1(L * L / (delta * hour));
    double groundSettled = 2.0 * std::log(4.0 * L / De);
    for (int m = 1; m <= 3; ++m) {
        if (m == k) {
            continue;
        }
        const double dx = (circuit.Xpos[k] - circuit.Xpos[m]) / 1000.0;
        const double d2 = dx * dx + std::pow((circuit.Depth[k] - circuit.Depth[m]) / 1000.0, 2);
        const double dImage2 =
            dx * dx + std::pow((circuit.Depth[k] + circuit.Depth[m]) / 1000.0, 2);
        groundNow += E1(d2 / (4.0 * delta * hour)) - E1(dImage2 / (4.0 * delta * hour));
        groundSettled += std::log(dImage2 / d2);
    }
    groundNow *= rho / (4.0 * Pi);
    groundSettled *= rho / (4.0 * Pi);
    // IEC 60853-2's emergency current: the rise reached after t per unit of the steady one, and
    // the conductor's resistance at the temperatures before and at the rating.
    const double before = std::round(IR / 2.0);
    double theta1 = 0.0;
    {
        std::vector<std::string> messages;
        SolverContext solver([&](const std::string &text) { messages.push_back(text); });
        const double kept = circuit.Stroom;
        circuit.Stroom = before;
        BerekenTemperaturen(solver, o, false, 1.0);
        theta1 = circuit.ThetaCond[k];
        circuit.Stroom = kept;
    }
    const double beta = cable.CondMat == cmCu ? 234.5 : 228.0;
    const double held = (before / IR) * (before / IR) * (beta + theta1) / (beta + thetaR);
    const double steady = TA + TB + nu2 * groundSettled;
    const auto iecCurrent = [&](double shape) {
        const double reached = (shape + shape / (TA + TB) * nu2 * groundNow) / steady;
        return IR * std::sqrt(held + (1.0 - held) / reached);
    };
    const double iecEmergency = iecCurrent(iecShape(hour));
    const double ladderEmergency = iecCurrent(ladderShape(hour));
    double program = 0.0;
    {
        std::vector<std::string> messages;
        SolverContext solver([&](const std::string &text) { messages.push_back(text); });
        DynamischContext context;
        std::vector<std::int32_t> uur;
        std::vector<double> currents;
        double last = 0.0;
        if (BerekenNoodstroom(solver, context, o, circuit, static_cast<std::int32_t>(before), 1,
                              uur, currents, last) &&
            !currents.empty()) {
            program = currents.front();
        } else {
            problems.push_back(out.location + ": no emergency current");
        }
    }
    out.text =
        "The cables of case 0-2 (132 kV XLPE 1×630 mm² Cu, each in an HDPE duct of " +
        Number(buis.DductInt, 4) + "/" + Number(buis.DductExt, 4) +
        " mm, the ducts in touching trefoil) in time, at the thermal resistances of their rating. "
        "IEC 60853-2's two-loop network of a cable in a duct holds the cable and its duct in two "
        "loops: T_A = T1 with Q_A = Qc + p Qi, and T_B = λ T2 + ν2 (T3 + T4' + T4'') with Q_B = "
        "(1 − p) Qi + (Qs + Qj + Qduct/2)/λ, so half the wall's capacity takes the cable's heat "
        "from the first second, although the duct's air, which holds no heat of its own, keeps "
        "it away (its resistance times the wall's capacity, " +
        Number((r.DuctInside[k] - wall) * Qduct / hour, 2) +
        " h here). Kelvo gives the wall a node of its own beyond the air, in the middle of the "
        "wall: Q_B = (1 − p) Qi + (Qs + Qj)/λ at the cable's node, then the air and half the "
        "wall, then Q_C = p_w Qduct/ν2 (p_w van Wormer's coefficient of the wall, the share of "
        "its capacity at its inner face; the outer face's lies where the ground begins), then "
        "the other half of the wall. Where the network follows the cable in time it puts the "
        "sheath's and armour's losses where they arise, at the sheath, with the layers beyond "
        "as they are, where IEC 60853-2 carries them in with the conductor's (the resistances "
        "beyond the sheath times λ or ν2, the capacities there divided by it): heat into the "
        "conductor's node and ν2 − 1 times as much into the sheath's, the insulation in two "
        "layers of T1/2 each with a node between them, each layer's capacity shared between its "
        "faces as the wall's is, the serving's too: its inner share at the sheath's node, its "
        "outer share at a node at the cable's surface. The attainment is the conductor's rise "
        "per unit of its "
        "steady rise inside the duct's surface after a step of its losses; IEC 60853-2's "
        "emergency current for 1 h after half the rating (" +
        Number(before, 4) + " A, conductor " + Number(theta1, 4) +
        " °C) is I_R √(h + (1 − h)/θ(t)/θ(∞)) with h = (I1/I_R)² (β + θ1)/(β + θR), the rise "
        "θ(t) of the cable's network plus its attainment times the ground's (the duct's own line "
        "source with its image and the other two ducts', E1 by hand). The program's emergency "
        "current follows the losses with the conductor's temperature through the step, and the "
        "ground's rise with each cable's own line source; so it is not the formula's.";
    Row qb = ByHand("Q_B at the cable's node (J/(K·m))", QBiec, kelvo.Q_B, 1e-9, 6,
                    "IEC 60853-2: with half the wall (" + Number(Qduct / 2.0 / lambda, 6) +
                        "). Kelvo: without the wall.");
    qb.check = Check::Method;
    qb.expected = QB;
    out.rows.push_back(qb);
    Row qc = ByHand("Q_C at the wall's node (J/(K·m))", 0.0, kelvo.Q_C, 1e-9, 6,
                    "p_w = " + Number(pWall, 5) + ", Qduct = " + Number(Qduct, 6) +
                        " J/(K·m), ν2 = " + Number(nu2, 6) + ". IEC 60853-2 has no such node.");
    qc.hasPublished = false;
    qc.check = Check::Method;
    qc.expected = QC;
    out.rows.push_back(qc);
    Row tc = ByHand("T_C, the wall beyond its node (K·m/W)", 0.0, kelvo.T_C, 1e-9, 6,
                    "ν2 T4''/2, T4'' = " + Number(wall, 5) + ".");
    tc.hasPublished = false;
    tc.check = Check::Method;
    tc.expected = TC;
    out.rows.push_back(tc);
    Row alpha = ByHand("Attainment of the cable after 1 h", iecAlpha, kelvoAlpha, 1e-6, 6,
                       "Kelvo: its exponential terms; by hand a march of its ladder.");
    alpha.check = Check::Method;
    alpha.expected = ladderAlpha;
    out.rows.push_back(alpha);
    Row amps =
        ByHand("Emergency current for 1 h after half the rating (A)", iecEmergency, program, 0.0, 6,
               "IEC 60853-2's formula with Kelvo's network by hand: " + Number(ladderEmergency, 6) +
                   " A. Kelvo: the program's.");
    amps.check = Check::Shown;
    out.rows.push_back(amps);
    out.publishedCurrent = iecEmergency;
    out.kelvoCurrent = program;
    return out;
}

} // namespace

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
    const std::vector<CaseEntry> &cases = Tb880Cases();
    Calculated first;
    for (const CaseEntry &entry : cases) {
        Calculated c;
        v.cases.push_back(ComputeCase(dataFolder, entry, c, v.problems));
        if (&entry == &cases.front()) {
            first = std::move(c);
        }
    }
    v.checkpoints = Checkpoints(first, cases.front());
    v.ductBank = DuctBankCase(dataFolder, v.problems);
    v.ductBankTwoCircuits = DuctBankTwoCircuitsCase(dataFolder, v.problems);
    v.ductWallInTime = DuctWallInTimeCase(dataFolder, v.problems);
    return v;
}

} // namespace kelvo::validation
