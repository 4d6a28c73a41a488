// Corners of the steady state that the location sweep checks on its buried locations:
//
// - a measuring point moved across the outline of a cable, a duct or a heat source reads a
//   temperature that is continuous in its position, never above the hottest conductor or source
//   of the location, at a cable's centre the temperature of its outline, and within an outline
//   with a warning that names the point and what it lies in;
// - mirror images rate alike: a circuit beside its own mirror image, and the whole location
//   mirrored (every X the other way, every phase sequence the other way round, so that each cable
//   carries the losses of the cable it mirrors); the circuit and its mirror image also alike in a
//   step load, an emergency current and a daily cycle;
// - two equally loaded flat circuits of one single-core type side by side, whose sheaths' eddy
//   currents each feel the other's, rate alike in either order of the circuit list and in the
//   mirror image.

#include "location_sweep.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo::sweep {
namespace {

// A temperature that two calculations settle on, each within the solver's tolerance of its own.
constexpr double SettledTolerance = 2.0 * SolverTolerance;
// Mirror images: currents within this fraction (and MirrorAbsolute A) of each other. The
// maximum-current passes carry the rises to within 1E-6 K of where they settle, which leaves the
// ratings about 1E-7 apart; the common current of equally loaded circuits stops where the worst
// margin lies within the solver's tolerance (0.001 K) of its limit, which on a margin of a few
// kelvin leaves them up to 1E-4 apart.
constexpr double MirrorRelative = 1e-5;
constexpr double MirrorAbsolute = 1e-3;
constexpr double CommonCurrentRelative = 1e-4;
constexpr double CommonCurrentAbsolute = 0.05;

// How far apart two ratings of mirror images may lie.
double MirrorSlack(bool equallyLoaded, double x, double y)
{
    return equallyLoaded ? CommonCurrentRelative * std::max(x, y) + CommonCurrentAbsolute
                         : MirrorRelative * std::max(x, y) + MirrorAbsolute;
}
// Mirror images in a transient: conductors within this (K) of each other, emergency currents as
// ratings, cyclic factors within this fraction.
constexpr double MirrorTransientKelvin = 0.02;
constexpr double MirrorFactorRelative = 2e-4;

// A calculation of the location command and what it said.
struct Outcome {
    bool Ok = false;
    std::vector<std::string> Messages;
    TStringList Warnings;
};

Outcome Calculate(TNetwerk &net, bool maxCurrent)
{
    Outcome o;
    SolverContext context([&o](const std::string &text) { o.Messages.push_back(text); });
    TStringList errors;
    CollectCircuits(net);
    o.Ok = maxCurrent ? CalculateMaxCurrents(context, net, nullptr, 0, GlobalOptions->Calc, errors,
                                             o.Warnings)
                      : CalculateTemperatures(context, net, nullptr, 0, GlobalOptions->Calc, errors,
                                              o.Warnings, false);
    o.Messages.insert(o.Messages.end(), errors.begin(), errors.end());
    return o;
}

class Corners {
public:
    Corners(const GeneratedCase &g, std::vector<Violation> &violations, Tally &tally, bool every)
        : m_case(g), m_every(every),
          m_rng(g.Seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(g.Number) * 31 + 11),
          m_facts(FactsOf(*OpenLocation(g.Content))),
          m_record(g.Number, m_facts.Tags(), violations, tally)
    {
    }

    void Run()
    {
        const Installation kind = m_facts.Kind;
        if (kind != Installation::Buried && kind != Installation::BuriedDucts &&
            kind != Installation::DuctBank && kind != Installation::Trough) {
            return;
        }
        // Each case checks one corner, unless every check is asked for.
        const std::int32_t chosen = m_every ? -1 : m_rng.Integer(0, 3);
        if (chosen < 0 || chosen == 0) {
            MeasuringPointAcrossAnOutline();
        }
        if (chosen < 0 || chosen == 1) {
            CircuitBesideItsMirrorImage();
        }
        if (chosen < 0 || chosen == 2) {
            MirroredLocation();
        }
        if (chosen < 0 || chosen == 3) {
            FlatPairInAnyOrder();
        }
    }

private:
    bool Expect(bool good, const std::string &check, const std::string &details,
                std::vector<LocationFile> files, std::vector<std::string> commands)
    {
        return m_record.Expect(good, check, details, std::move(files), std::move(commands));
    }
    bool Refused(const Outcome &o, const std::string &what, std::vector<LocationFile> files,
                 const std::string &command)
    {
        return m_record.Refusal(o.Ok, o.Messages, what, std::move(files), command);
    }

    void MeasuringPointAcrossAnOutline();
    void CircuitBesideItsMirrorImage();
    void MirroredLocation();
    void FlatPairInAnyOrder();
    void MirrorImagesInTime(bool equallyLoaded, const std::string &content,
                            const std::vector<LocationFile> &files,
                            const std::vector<std::string> &names);

    const GeneratedCase &m_case;
    bool m_every;
    Rng m_rng;
    Facts m_facts;
    CheckRecorder m_record;
};

// The resistivity of the soil the image method uses.
double ImageRho(const TOmgeving &o)
{
    double rho = o.Lay == lBurriedPartialDrying ? o.RhoWet : o.RhoGround;
    if (o.Geul.CableInTrough && o.Geul.TroughFilling == tfSandFilled) {
        rho = o.Geul.RhoFilling;
    }
    return rho;
}

// How fast the temperature of the ground may change per mm: a line source of heat W changes it
// by at most 2 K W / r per mm outside its outline of radius r (direct and image distance at
// least r), and less within it.
double Steepest(TNetwerk &net, const TCircuit *except)
{
    const double K = ImageRho(*net.Omgeving) / (2.0 * std::numbers::pi);
    double sum = 0.0;
    for (const TCircuit *c : CircuitsOf(net)) {
        if (c == except) {
            continue;
        }
        const HeatDiscs d = GetHeatDiscs(*c);
        for (std::uint8_t k = 0; k < d.Count; ++k) {
            const double W = d.Count == 3 ? c->Wtot[k + 1] : c->Wtot[1] + c->Wtot[2] + c->Wtot[3];
            sum += 2.0 * K * std::abs(W) / d.R[k];
        }
    }
    return sum;
}

void Corners::MeasuringPointAcrossAnOutline()
{
    auto net = OpenLocation(m_case.Content);
    // With partial drying a second circuit, the point too, is refused.
    if (net->Omgeving->Lay == lBurriedPartialDrying) {
        return;
    }
    std::vector<TCircuit *> bodies;
    for (TCircuit *c : CircuitsOf(*net)) {
        if (GetHeatDiscs(*c).Count > 0) {
            bodies.push_back(c);
        }
    }
    if (bodies.empty()) {
        return;
    }
    TCircuit &body = *m_rng.Pick(bodies);
    const HeatDiscs discs = GetHeatDiscs(body);
    const std::uint8_t disc = static_cast<std::uint8_t>(m_rng.Integer(0, discs.Count - 1));
    const double xc = discs.X[disc];
    const double yc = discs.Y[disc];
    const double r = discs.R[disc];

    auto created = CreateCircuit(net.get());
    AddTakPresentatie(*created, net->SheetLijst.front().get());
    CopyKabeltype(MeasuringPointType(), *created->Kabeltype);
    created->Naam = "Meetpunt";
    created->CableConfig = cThreeCore;
    created->bWarmteBronWarmte = true;
    created->WarmteBronWarmte = 0.0;
    created->MinorSectiesLengte.fill(1000);
    created->ThetaCondMax = 90;
    TCircuit &point = *created;
    net->TakLijst.push_back(std::move(created));

    // Across the outline (never on it, where a warning could go either way) and on the centre.
    std::vector<std::pair<double, double>> positions;
    const double step = r / 8.0;
    for (std::int32_t i = 0; i < 32; ++i) {
        positions.emplace_back(xc - 2.0 * r + step / 2.0 + i * step, yc);
    }
    positions.emplace_back(xc, yc);

    const std::string pointName = DescribeObjectFlags(&point, dfNoun | dfNaam | dfNr, true);
    bool previousValid = false;
    double previousX = 0.0;
    double previousReading = 0.0;
    for (const auto &[x, y] : positions) {
        point.Xpos[0] = x;
        point.Depth[0] = y;
        CalcPhasePositions(point);
        const std::string content = WriteLocation(*net);
        const std::vector<LocationFile> files{{"base.kln", m_case.Content}, {"point.kln", content}};
        const std::string command = "kelvo-rate {point.kln}";
        const Outcome o = Calculate(*net, false);
        if (Refused(o, "a measuring point", files, command)) {
            previousValid = false;
            continue;
        }
        const double reading = point.ThetaCond[0];
        double hottest = -1e300;
        for (const TCircuit *c : CircuitsOf(*net)) {
            if (c != &point) {
                hottest = std::max(hottest, c->ThetaCond[0]);
            }
        }
        Expect(reading <= hottest + 1e-9, "measuring point above the hottest conductor",
               Format("point at X %.2f, depth %.2f reads %.4f degC, hottest %.4f degC", x, y,
                      reading, hottest),
               files, {command});
        if (previousValid && x != xc) {
            const double bound =
                Steepest(*net, &point) * std::abs(x - previousX) + SettledTolerance;
            Expect(std::abs(reading - previousReading) <= bound,
                   "measuring point jumps with its position",
                   Format("%.4f degC at X %.2f, %.4f degC at X %.2f", previousReading, previousX,
                          reading, x) +
                       Format(" (at most %.4f K)", bound),
                   files, {command});
        }
        if (x != xc) {
            previousValid = true;
            previousX = x;
            previousReading = reading;
        }
        // A warning for every outline the point lies in, and none for any other.
        for (TCircuit *c : CircuitsOf(*net)) {
            if (c == &point) {
                continue;
            }
            const HeatDiscs d = GetHeatDiscs(*c);
            bool within = false;
            for (std::uint8_t k = 0; k < d.Count; ++k) {
                within = within || std::hypot(x - d.X[k], y - d.Y[k]) < d.R[k];
            }
            const std::string line = pointName + " ligt binnen " +
                                     DescribeObjectFlags(c, dfNoun | dfNaam | dfNr, true) + ":";
            const bool warned = std::any_of(o.Warnings.begin(), o.Warnings.end(),
                                            [&](auto &w) { return w.rfind(line, 0) == 0; });
            Expect(warned == within, "measuring point within an outline not named",
                   Format("point at X %.2f, depth %.2f, ", x, y) +
                       (within ? "within the outline of " : "outside the outline of ") + c->Naam +
                       (within ? ", no warning" : ", warned all the same"),
                   files, {command});
        }
        // On the centre of a cable (or its own duct) in the ground: the temperature of its
        // outline, as far as the line source at the outline agrees with the cable's own external
        // thermal resistance (ln sqrt(1 + 4 u^2) against ln(u + sqrt(u^2 - 1)), u = L / r).
        // (Where circuits overlap, the calculation takes them as touching, which the point
        // does not.)
        bool overlaps = false;
        for (const TCircuit *c : CircuitsOf(*net)) {
            overlaps = overlaps || (c != &body && c != &point && CircuitCablesOverlap(*c, body));
        }
        const bool plain =
            !overlaps && IsKabelCircuit(body) && !net->Omgeving->Geul.CableInTrough &&
            !net->Omgeving->Buisbank.Aanwezig &&
            !(body.Buis.CableInDuct && body.Buis.CablesInOneDuct) && body.T4_opdrukken <= 0.0;
        if (x == xc && plain) {
            const std::int32_t k = discs.Count == 3 ? disc + 1 : 1;
            const double surface = body.Buis.CableInDuct ? body.ThetaDuct[k] : body.ThetaServ[k];
            const double u = yc / r;
            const double K = ImageRho(*net->Omgeving) / (2.0 * std::numbers::pi);
            const double W = discs.Count == 3 ? body.Wtot[k] : body.Wtot[1];
            const double apart = std::abs(
                K * W * std::log(std::sqrt(1.0 + 4.0 * u * u) / (u + std::sqrt(u * u - 1.0))));
            Expect(std::abs(reading - surface) <= apart + SettledTolerance,
                   "measuring point on a cable's centre does not read its surface",
                   Format("%.4f degC on the centre of cable %d, its surface %.4f degC", reading, k,
                          surface) +
                       " (" + body.Naam + ")",
                   files, {command});
        }
    }
}

// The circuit's mirror image about the vertical through X = axis: its cables at the mirrored
// places carry the losses of the cables they mirror when its phase sequence runs the other way.
void Mirror(TCircuit &c, double axis)
{
    c.Xpos[0] = 2.0 * axis - c.Xpos[0];
    c.PhaseSequence = c.PhaseSequence == psRight ? psLeft : psRight;
    CalcPhasePositions(c);
}

struct Rated {
    bool Ok = false;
    std::vector<double> Current;
    std::vector<double> Conductor;
};

Rated RateAndHeat(const std::string &content, bool maxCurrent, Outcome &o)
{
    auto net = OpenLocation(content);
    o = Calculate(*net, maxCurrent);
    Rated r;
    r.Ok = o.Ok;
    for (const TCircuit *c : CircuitsOf(*net)) {
        r.Current.push_back(c->Current_runtime);
        r.Conductor.push_back(c->ThetaCond[0]);
    }
    return r;
}

void Corners::CircuitBesideItsMirrorImage()
{
    auto net = OpenLocation(m_case.Content);
    std::vector<std::string> cables;
    for (TCircuit *c : CircuitsOf(*net)) {
        if (IsKabelCircuit(*c)) {
            cables.push_back(c->Naam);
        }
    }
    if (cables.empty() || net->Omgeving->Lay == lBurriedPartialDrying) {
        return;
    }
    const std::string name = m_rng.Pick(cables);
    // Only that circuit stays, on the left of X = 0; its mirror image comes on the right.
    auto &list = net->TakLijst;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto &t) { return t->Naam != name; }),
        list.end());
    TCircuit &left = *CircuitsOf(*net).front();
    left.Xpos[0] = 0.0;
    CalcPhasePositions(left);
    std::int32_t l = 0;
    std::int32_t t = 0;
    std::int32_t rgt = 0;
    std::int32_t b = 0;
    GetCircuitRectCoords(*net->Omgeving, &left, l, t, rgt, b, false);
    const double gap = m_rng.Chance(0.3) ? m_rng.Rounded(2, 40, 1) : m_rng.Rounded(40, 1500, 10);
    left.Xpos[0] = -(rgt + gap / 2.0);
    CalcPhasePositions(left);
    auto right = CreateCircuit(net.get());
    CopyCircuit(left, *right, true);
    AssignFreeTakNr(*net, *right);
    right->Naam = name + " gespiegeld";
    Mirror(*right, 0.0);
    list.push_back(std::move(right));
    std::string report;
    for (TCircuit *c : CircuitsOf(*net)) {
        if (!CheckCircuit(c, *net->Omgeving, ckVanCircuit, report, false) ||
            !BuriedGeometryProblem(*c, *net->Omgeving).empty()) {
            return;
        }
    }
    const std::string content = WriteLocation(*net);
    const std::vector<LocationFile> files{{"base.kln", m_case.Content}, {"pair.kln", content}};
    for (const bool maxCurrent : {true, false}) {
        const std::string command =
            maxCurrent ? "kelvo-rate --max-current {pair.kln}" : "kelvo-rate {pair.kln}";
        Outcome o;
        const Rated r = RateAndHeat(content, maxCurrent, o);
        if (Refused(o, "a circuit beside its mirror image", files, command) ||
            r.Current.size() != 2) {
            continue;
        }
        const double a = r.Current[0];
        const double c = r.Current[1];
        Expect(std::abs(a - c) <= MirrorSlack(net->Omgeving->GelijkbelasteCircuits, a, c),
               "mirror images rated differently",
               Format("%.4f A and %.4f A", a, c) + " (" + name + ")", files, {command});
        Expect(std::abs(r.Conductor[0] - r.Conductor[1]) <= 10.0 * SettledTolerance,
               "mirror images at different temperatures",
               Format("conductors %.4f degC and %.4f degC at %.4f A", r.Conductor[0],
                      r.Conductor[1], a) +
                   " (" + name + ")",
               files, {command});
    }
    MirrorImagesInTime(net->Omgeving->GelijkbelasteCircuits, content, files,
                       {name, name + " gespiegeld"});
}

namespace {

// What the transients give for one circuit of a location: the conductor after a step, the
// emergency current, the cyclic factor of the default day (0 where refused).
struct InTime {
    double Step = 0.0;
    double Emergency = 0.0;
    double Factor = 0.0;
};

InTime TransientsOf(const std::string &content, const std::string &name, std::int32_t stepTo,
                    std::int32_t before)
{
    InTime r;
    auto net = OpenLocation(content);
    CollectCircuits(*net);
    TCircuit *circuit = nullptr;
    for (TCircuit *c : CircuitsOf(*net)) {
        if (c->Naam == name) {
            circuit = c;
        }
    }
    if (circuit == nullptr) {
        return r;
    }
    SolverContext solver([](const std::string &) {});
    TOmgeving &o = *net->Omgeving;
    {
        DynamischContext context;
        std::vector<std::int32_t> uur;
        std::vector<double> a, b, c;
        double last = 0.0;
        if (BerekenStapbelasting(solver, context, o, *circuit, stepTo, 0, 6,
                                 static_cast<std::int32_t>(circuit->ThetaCondMax), uur, a, b, c,
                                 last)) {
            r.Step = last;
        }
    }
    {
        DynamischContext context;
        std::vector<std::int32_t> uur;
        std::vector<double> currents;
        double last = 0.0;
        if (BerekenNoodstroom(solver, context, o, *circuit, before, 6, uur, currents, last)) {
            r.Emergency = last;
        }
    }
    {
        DynamischContext context;
        RResultaten results;
        BerekenMaximaleStroom(solver, o, false, true, 1.0);
        const double imax = circuit->Current_runtime;
        if (imax > 0.0 && BerekenDagcyclus(solver, context, o, *circuit, imax, std::nearbyint(imax),
                                           StandaardDagprofiel(), 1, results)) {
            r.Factor = results.Mminimum;
        }
    }
    return r;
}

} // namespace

// The circuit and its mirror image alike in time: a step from no current to 1.2 times the rating,
// the emergency current for 6 hours after half of it, the cyclic factor of the default day.
void Corners::MirrorImagesInTime(bool equallyLoaded, const std::string &content,
                                 const std::vector<LocationFile> &files,
                                 const std::vector<std::string> &names)
{
    if (!m_every && !m_rng.Chance(0.5)) {
        return;
    }
    Outcome o;
    const Rated rated = RateAndHeat(content, true, o);
    if (!o.Ok || rated.Current.size() != 2 || !(rated.Current[0] > 1.0)) {
        return;
    }
    const auto stepTo = static_cast<std::int32_t>(std::round(1.2 * rated.Current[0]));
    const auto before = static_cast<std::int32_t>(std::round(0.5 * rated.Current[0]));
    const InTime a = TransientsOf(content, names[0], stepTo, before);
    const InTime b = TransientsOf(content, names[1], stepTo, before);
    const auto quoted = [](const std::string &n) { return "'" + n + "'"; };
    if (a.Step > 0.0 && b.Step > 0.0) {
        Expect(std::abs(a.Step - b.Step) <= MirrorTransientKelvin, "mirror images step differently",
               Format("0 -> %d A for 6 h: %.4f degC and %.4f degC", stepTo, a.Step, b.Step), files,
               {Format("kelvo-rate --circuit %s --step-load 0:%d:6 {pair.kln}",
                       quoted(names[0]).c_str(), stepTo),
                Format("kelvo-rate --circuit %s --step-load 0:%d:6 {pair.kln}",
                       quoted(names[1]).c_str(), stepTo)});
    }
    if (a.Emergency > 0.0 && b.Emergency > 0.0) {
        Expect(std::abs(a.Emergency - b.Emergency) <=
                   MirrorSlack(equallyLoaded, a.Emergency, b.Emergency),
               "mirror images have different emergency currents",
               Format("6 h after %d A: %.4f A and %.4f A", before, a.Emergency, b.Emergency), files,
               {Format("kelvo-rate --circuit %s --emergency %d:6 {pair.kln}",
                       quoted(names[0]).c_str(), before),
                Format("kelvo-rate --circuit %s --emergency %d:6 {pair.kln}",
                       quoted(names[1]).c_str(), before)});
    }
    if (a.Factor > 0.0 && b.Factor > 0.0) {
        Expect(std::abs(a.Factor / b.Factor - 1.0) <= MirrorFactorRelative,
               "mirror images have different cyclic factors",
               Format("default day: M %.6f and %.6f", a.Factor, b.Factor), files,
               {"kelvo-rate --circuit " + quoted(names[0]) + " --daily-cycle {pair.kln}",
                "kelvo-rate --circuit " + quoted(names[1]) + " --daily-cycle {pair.kln}"});
    }
}

void Corners::MirroredLocation()
{
    auto net = OpenLocation(m_case.Content);
    for (TCircuit *c : CircuitsOf(*net)) {
        Mirror(*c, 0.0);
    }
    const std::string mirrored = WriteLocation(*net);
    const std::vector<LocationFile> files{{"base.kln", m_case.Content}, {"mirrored.kln", mirrored}};
    for (const bool maxCurrent : {true, false}) {
        const std::string flag = maxCurrent ? "--max-current " : "";
        const std::vector<std::string> commands{"kelvo-rate " + flag + "{base.kln}",
                                                "kelvo-rate " + flag + "{mirrored.kln}"};
        Outcome o1;
        Outcome o2;
        const Rated a = RateAndHeat(m_case.Content, maxCurrent, o1);
        const Rated b = RateAndHeat(mirrored, maxCurrent, o2);
        // Both calculated with the same messages, or both refused with a reason. Where the
        // coupled passes find no steady state, which circuit passes the runaway rise first in a
        // pass may differ by the mirror's rounding: one names it and the others as calculated
        // with it, the other names them all.
        const bool same = a.Ok ? b.Ok && o1.Messages.size() == o2.Messages.size()
                               : !b.Ok && !o1.Messages.empty() && !o2.Messages.empty();
        Expect(same, "a mirrored location has another outcome",
               std::string(a.Ok ? "calculated" : "refused") + ", mirrored " +
                   (b.Ok ? "calculated" : "refused"),
               files, commands);
        if (!a.Ok || !b.Ok) {
            continue;
        }
        for (std::size_t i = 0; i < a.Current.size(); ++i) {
            Expect(
                std::abs(a.Current[i] - b.Current[i]) <=
                    MirrorSlack(net->Omgeving->GelijkbelasteCircuits, a.Current[i], b.Current[i]),
                "mirror images rated differently",
                Format("circuit %.0f: %.4f A, mirrored %.4f A", static_cast<double>(i + 1),
                       a.Current[i], b.Current[i]),
                files, commands);
            Expect(std::abs(a.Conductor[i] - b.Conductor[i]) <= 10.0 * SettledTolerance,
                   "mirror images at different temperatures",
                   Format("circuit %.0f: %.4f degC, mirrored %.4f degC", static_cast<double>(i + 1),
                          a.Conductor[i], b.Conductor[i]),
                   files, commands);
        }
    }
}

// The cable circuits of a location by name, in the order of the list: the one named first
// moved to the end when `swap`, every circuit mirrored about X = 0 when `mirror`.
std::string Rearranged(const std::string &content, bool swap, bool mirror)
{
    auto net = OpenLocation(content);
    auto &list = net->TakLijst;
    if (swap) {
        const auto first = std::find_if(list.begin(), list.end(), [](const auto &t) {
            return dynamic_cast<const TCircuit *>(t.get()) != nullptr;
        });
        if (first != list.end()) {
            std::rotate(first, first + 1, list.end());
        }
    }
    if (mirror) {
        for (TCircuit *c : CircuitsOf(*net)) {
            Mirror(*c, 0.0);
        }
    }
    return WriteLocation(*net);
}

void Corners::FlatPairInAnyOrder()
{
    const std::optional<FlatPair> made = MakeFlatPair(m_case.Content, m_rng, true);
    if (!made) {
        return;
    }
    const bool stacked = made->Stacked;
    const std::string &pair = made->Content;
    const std::string swapped = Rearranged(pair, true, false);
    const std::string mirrored = Rearranged(pair, false, true);
    const std::string both = Rearranged(pair, true, true);
    const std::vector<LocationFile> files{{"pair.kln", pair},
                                          {"swapped.kln", swapped},
                                          {"mirrored.kln", mirrored},
                                          {"swapped-mirrored.kln", both}};
    for (const bool maxCurrent : {true, false}) {
        const std::string flag = maxCurrent ? "--max-current " : "";
        const std::vector<std::string> commands{"kelvo-rate " + flag + "{pair.kln}",
                                                "kelvo-rate " + flag + "{swapped.kln}",
                                                "kelvo-rate " + flag + "{mirrored.kln}",
                                                "kelvo-rate " + flag + "{swapped-mirrored.kln}"};
        // By name: the list order of each copy is its own.
        std::vector<std::vector<std::pair<std::string, double>>> rated;
        bool ok = true;
        for (const std::string *content : {&pair, &swapped, &mirrored, &both}) {
            auto copy = OpenLocation(*content);
            const Outcome out = Calculate(*copy, maxCurrent);
            if (Refused(out, "a flat pair", files, commands.front())) {
                ok = false;
                break;
            }
            std::vector<std::pair<std::string, double>> byName;
            for (const TCircuit *c : CircuitsOf(*copy)) {
                byName.emplace_back(c->Naam, maxCurrent ? c->Current_runtime : c->ThetaCond[0]);
            }
            std::sort(byName.begin(), byName.end());
            rated.push_back(std::move(byName));
        }
        if (!ok) {
            continue;
        }
        const char *names[] = {"listed the other way round", "mirrored",
                               "mirrored and listed the other way round"};
        for (std::size_t v = 1; v < rated.size(); ++v) {
            for (std::size_t i = 0; i < rated[0].size() && i < rated[v].size(); ++i) {
                const double x = rated[0][i].second;
                const double y = rated[v][i].second;
                const bool same = maxCurrent ? std::abs(x - y) <= MirrorSlack(true, x, y)
                                             : std::abs(x - y) <= 10.0 * SettledTolerance;
                Expect(same,
                       maxCurrent ? "flat pair rated by list order"
                                  : "flat pair heated by list order",
                       Format(maxCurrent ? "%.4f A, %s %.4f A" : "%.4f degC, %s %.4f degC", x,
                              names[v - 1], y) +
                           " (" + rated[0][i].first + (stacked ? ", stacked" : "") + ")",
                       files, {commands.front(), commands[v]});
            }
        }
    }
}

} // namespace

void CheckMeasuringPointsAndMirrors(const GeneratedCase &generated,
                                    std::vector<Violation> &violations, Tally &tally, bool every)
{
    Corners(generated, violations, tally, every).Run();
}

} // namespace kelvo::sweep
