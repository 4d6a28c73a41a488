// The checks of the location sweep: what physics demands of the ratings of a generated location.

#include "location_sweep.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/circuitoverlap.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace kelvo::sweep {

std::string Format(const char *format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

namespace {

// Tolerances. The solver stops its iterations when nothing changes by 0.001 (K or W/m).
constexpr double LayerTolerance = 1e-6;     // K, the order of the layers of one cable
constexpr double RiseTolerance = 0.002;     // K, a temperature that must not fall
constexpr double LimitTolerance = 0.05;     // K, the governing temperature at its limit
constexpr double CurrentRelative = 1e-4;    // a current that must not rise
constexpr double CurrentAbsolute = 0.05;    // A
constexpr double CurveTolerance = 1e-6;     // K, a curve that must not fall
constexpr double OvershootTolerance = 0.05; // K, a curve above its steady end
constexpr double EndTolerance = 0.5;        // K, where a curve must end
// How far the end of a step worked out on its own, on a finer grid, may lie above the limit the
// emergency current reaches: 0.3 K, or where the losses follow the temperature steeply (a current
// several times the rating for an hour) 2 % of the rise, about 1 % of the current; the fault it
// guards against put ducts 10 to 60 % of the rise too high.
constexpr double NetworkStepKelvin = 0.3;
constexpr double NetworkStepRise = 0.02;
// How far below the larger of the emergency currents of that step and of IEC 60853-2's formula
// the program's may lie.
constexpr double NetworkStepBelow = 0.03;
// m2/s: 720 hours come close to the steady state. A line source's rise falls short of its steady
// state after t by about rho W / (4 pi) (d'^2 - d^2) / (4 a t), d and d' the distances from it
// and from its image: with 1e-4, six circuits 3 m deep were still 0.6 K short, with 1e-3 a tenth.
constexpr double FastDiffusivity = 1e-3;

bool Blank(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool CurrentNotAbove(double value, double bound)
{
    return value <= bound * (1.0 + CurrentRelative) + CurrentAbsolute;
}

// ---------------------------------------------------------------------------------------------
// A steady-state run and what it left

struct CircuitState {
    std::string Name;
    bool Cable = false;
    bool Measuring = false;
    bool HeatSource = false;
    bool ByTemperature = false; // a heat source given by its temperature
    double SourceTemperature = 0.0;
    bool Solved = false;
    bool Finite = true;
    double Stroom = 0.0;
    double Current = 0.0;
    std::int32_t ThetaMax = 0;
    std::int32_t Cables = 1;
    bool Armour = false;
    bool Duct = false;
    double Loss = 0.0;       // the circuit's loss of its results
    double HeatOutput = 0.0; // the heat it gives off (its cables together)
    TThetaArray Cond, She, Arm, Serv, DuctT;
};

struct SteadyRun {
    bool Ok = false;
    std::vector<std::string> Messages;
    std::vector<CircuitState> Circuits;
    double Ambient = 0.0;

    bool HasMessage() const
    {
        return std::any_of(Messages.begin(), Messages.end(),
                           [](const std::string &m) { return !Blank(m); });
    }
    const CircuitState *Find(const std::string &name) const
    {
        for (const auto &c : Circuits) {
            if (c.Name == name) {
                return &c;
            }
        }
        return nullptr;
    }
    std::string MessageText() const
    {
        std::string text;
        for (const auto &m : Messages) {
            text += (text.empty() ? "" : " | ") + m;
        }
        return text;
    }
};

double AmbientOf(const TOmgeving &o)
{
    return IsLayInAir(o.Lay) ? o.ThetaAmb_Bovengronds : o.ThetaAmb_Ondergronds;
}

CircuitState StateOf(const TCircuit &c)
{
    CircuitState s;
    s.Name = c.Naam;
    s.Cable = IsKabelCircuit(c);
    s.Measuring = IsMeetpunt(c);
    s.HeatSource = IsWarmtebron(c);
    s.ByTemperature = s.HeatSource && !c.bWarmteBronWarmte;
    s.SourceTemperature = c.WarmteBronTemp;
    s.Solved = c.Results != nullptr;
    s.Finite = !s.Solved || HasOnlyFiniteResults(c);
    s.Stroom = c.Stroom;
    s.Current = c.Current_runtime;
    s.ThetaMax = c.ThetaCondMax;
    s.Cables = c.Kabeltype->n_cond == 1 ? 3 : 1;
    s.Armour = c.Kabeltype->ArmMat != samNone;
    s.Duct = c.Buis.CableInDuct;
    if (c.Results) {
        s.Loss = c.Results->Circuitverlies;
        for (int k = 1; k <= (s.Cables == 3 ? 3 : 1); ++k) {
            s.HeatOutput += c.Wtot[k];
        }
    }
    s.Cond = c.ThetaCond;
    s.She = c.ThetaShe;
    s.Arm = c.ThetaArm;
    s.Serv = c.ThetaServ;
    s.DuctT = c.ThetaDuct;
    return s;
}

SteadyRun Collect(const TNetwerk &net, bool ok, std::vector<std::string> messages)
{
    SteadyRun run;
    run.Ok = ok;
    run.Messages = std::move(messages);
    run.Ambient = AmbientOf(*net.Omgeving);
    for (const TCircuit *c : net.Omgeving->CircuitList) {
        run.Circuits.push_back(StateOf(*c));
    }
    return run;
}

// The location command: temperatures at the circuits' currents, or the permissible currents.
SteadyRun Calculate(TNetwerk &net, bool maxCurrent)
{
    std::vector<std::string> messages;
    SolverContext context([&messages](const std::string &text) { messages.push_back(text); });
    TStringList errors;
    TStringList warnings;
    CollectCircuits(net);
    const bool ok =
        maxCurrent
            ? CalculateMaxCurrents(context, net, nullptr, 0, GlobalOptions->Calc, errors, warnings)
            : CalculateTemperatures(context, net, nullptr, 0, GlobalOptions->Calc, errors, warnings,
                                    false);
    messages.insert(messages.end(), errors.begin(), errors.end());
    return Collect(net, ok, std::move(messages));
}

std::unique_ptr<TNetwerk> Open(const std::string &content)
{
    auto net = OpenLocation(content);
    CollectCircuits(*net);
    return net;
}

SteadyRun Calculate(const std::string &content, bool maxCurrent)
{
    auto net = Open(content);
    return Calculate(*net, maxCurrent);
}

// A changed copy of the location, as a file's text; the change may refuse (false): no copy.
std::optional<std::string> Changed(const std::string &content,
                                   const std::function<bool(TNetwerk &)> &change,
                                   bool overlapping = false)
{
    auto net = Open(content);
    if (!change(*net)) {
        return std::nullopt;
    }
    TOmgeving &o = *net->Omgeving;
    for (auto &tak : net->TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            std::string report;
            if (!CheckCircuit(c, o, ckVanCircuit, report, false)) {
                return std::nullopt;
            }
            if (IsLayBuried(o.Lay) && !BuriedGeometryProblem(*c, o).empty()) {
                return std::nullopt;
            }
        }
    }
    std::string report;
    if (!CheckOmgeving(&o, report, false)) {
        return std::nullopt;
    }
    TStringList overlaps;
    if (!overlapping && FindOverlappingCircuits(*net, overlaps, 1) > 0) {
        return std::nullopt;
    }
    std::string content2 = WriteLocation(*net);
    std::string problem;
    if (ReadLocation(content2, problem) == nullptr) {
        return std::nullopt;
    }
    return content2;
}

// A cable circuit in air whose arrangement stands for several circuits lying together (a group
// of circuits, or two or three multi-core cables side by side or above each other).
bool StandsForGroupInAir(const TCircuit &c)
{
    const TConfigAir config = c.ConfigAir;
    return (config == caGroups && c.NhorizontalAir * c.NverticalAir > 1) ||
           (c.Kabeltype && c.Kabeltype->n_cond == 3 && config != caSingle &&
            config != caSingleWall && config != caGroups);
}

// ---------------------------------------------------------------------------------------------
// The checks of one case

class Checker {
public:
    Checker(const GeneratedCase &g, std::vector<Violation> &violations, Tally &tally, bool every)
        : m_every(every), m_case(g), m_tally(tally),
          m_rng(g.Seed * 0xD6E8FEB86659FD93ull +
                static_cast<std::uint64_t>(g.Number) * 0x9E3779B97F4A7C15ull + 7),
          m_net(Open(g.Content)), m_omgeving(*m_net->Omgeving), m_facts(FactsOf(*m_net)),
          m_record(g.Number, m_facts.Tags(), violations, tally)
    {
        for (TCircuit *c : CircuitsOf(*m_net)) {
            m_names.push_back(c->Naam);
            if (IsKabelCircuit(*c)) {
                m_cables.push_back(c->Naam);
            }
        }
    }

    void SteadyState();
    void StepLoad();
    void EmergencyCurrent();
    void DailyCycle();

private:
    // One check made; false adds the violation.
    bool Expect(bool good, const std::string &check, const std::string &details,
                std::vector<LocationFile> files, std::vector<std::string> commands)
    {
        return m_record.Expect(good, check, details, std::move(files), std::move(commands));
    }
    std::vector<LocationFile> Base() const { return {{"base.kln", m_case.Content}}; }

    // A refused run: sound when it says why.
    bool Refusal(const SteadyRun &run, const std::string &what, std::vector<LocationFile> files,
                 const std::string &command)
    {
        return m_record.Refusal(run.Ok, run.Messages, what, std::move(files), command);
    }

    void CheckResults(const SteadyRun &run, const std::string &what, const std::string &command,
                      const std::vector<LocationFile> &files);
    void CheckLimit(const SteadyRun &max, const std::string &content);
    void CheckMonotone(
        const SteadyRun &base, const std::string &what,
        const std::function<bool(TNetwerk &)> &change, bool onlyOriginals,
        const std::function<void(const SteadyRun &, const std::vector<LocationFile> &)> &more = {});
    void CheckSameSpot(const SteadyRun &base);
    void CheckAlone(const SteadyRun &base);
    void CheckGroupInAir(const SteadyRun &base);
    void CheckAnalysisEntry(const SteadyRun &temperatures);

    // Several cable circuits that do not carry one current: the step load and the emergency
    // current step every circuit together, which holds only for circuits that are loaded alike.
    bool m_every; // every check of a changed location in every case
    const GeneratedCase &m_case;
    Tally &m_tally;
    Rng m_rng;
    std::unique_ptr<TNetwerk> m_net; // the location as read, never calculated
    const TOmgeving &m_omgeving;
    Facts m_facts;
    CheckRecorder m_record;
    std::vector<std::string> m_names;
    std::vector<std::string> m_cables;
};

// Every result finite, every layer at or above the ambient temperature, the layers of each cable
// in the order heat flows through them, no conductor solved that has run away.
void Checker::CheckResults(const SteadyRun &run, const std::string &what,
                           const std::string &command, const std::vector<LocationFile> &files)
{
    for (const CircuitState &c : run.Circuits) {
        if (!c.Solved) {
            Expect(!run.Ok, "success without results",
                   what + ": " + c.Name + " has no results but the calculation succeeded", files,
                   {command});
            continue;
        }
        Expect(c.Finite, "results not finite", what + ": " + c.Name, files, {command});
        if (c.HeatSource) {
            // A heat source: three pseudo cables, none below the ambient temperature, the one
            // given by its temperature at that temperature, the overall value the largest.
            double largest = -1e300;
            for (std::int32_t k = 1; k <= 3; ++k) {
                largest = std::max(largest, c.Cond[k]);
                Expect(c.Cond[k] >= run.Ambient - LayerTolerance, "heat source below ambient",
                       Format("%s: %s pseudo cable %d %.4f degC, ambient %.1f degC", what.c_str(),
                              c.Name.c_str(), k, c.Cond[k], run.Ambient),
                       files, {command});
            }
            if (c.ByTemperature) {
                Expect(std::abs(c.Cond[1] - c.SourceTemperature) <= LimitTolerance,
                       "heat source not at its temperature",
                       Format("%s: %s %.4f degC, given %.1f degC", what.c_str(), c.Name.c_str(),
                              c.Cond[1], c.SourceTemperature),
                       files, {command});
            }
            Expect(c.Cond[0] >= largest - LayerTolerance, "overall temperature below a cable's",
                   Format("%s: %s overall %.4f degC, pseudo cables up to %.4f degC", what.c_str(),
                          c.Name.c_str(), c.Cond[0], largest),
                   files, {command});
            continue;
        }
        if (!c.Cable && !c.Measuring) {
            continue;
        }
        const std::int32_t cables = c.Measuring ? 1 : c.Cables;
        if (c.Cable) {
            Expect(std::abs(c.Loss - c.HeatOutput) <= 1e-6 * std::max(1.0, std::abs(c.HeatOutput)),
                   "circuit loss differs from its heat output",
                   Format("%s: %s loss %.6g W/m, heat given off %.6g W/m, current %.1f A%s",
                          what.c_str(), c.Name.c_str(), c.Loss, c.HeatOutput, c.Current,
                          c.Cables == 1 ? " (three-core)" : ""),
                   files, {command});
            double largest = -1e300;
            for (std::int32_t k = 1; k <= cables; ++k) {
                largest = std::max(largest, c.Cond[k]);
            }
            Expect(std::abs(c.Cond[0] - largest) <= LayerTolerance,
                   "overall temperature not the largest",
                   Format("%s: %s overall %.4f degC, cables up to %.4f degC", what.c_str(),
                          c.Name.c_str(), c.Cond[0], largest),
                   files, {command});
        }
        for (std::int32_t k = 1; k <= cables; ++k) {
            if (k > 1 && c.Cond[k] == 0.0 && c.She[k] == 0.0 && c.Serv[k] == 0.0) {
                Expect(false, "cable without temperatures",
                       Format("%s: %s cable %d has no temperatures (0 degC), cable 1 %.4f degC",
                              what.c_str(), c.Name.c_str(), k, c.Cond[1]),
                       files, {command});
                break;
            }
            struct Layer {
                const char *name;
                double value;
                bool present;
            };
            const Layer layers[] = {{"conductor", c.Cond[k], true},
                                    {"sheath", c.She[k], c.Cable},
                                    {"armour", c.Arm[k], c.Cable && c.Armour},
                                    {"serving", c.Serv[k], c.Cable},
                                    {"duct", c.DuctT[k], c.Cable && c.Duct}};
            const Layer *previous = nullptr;
            for (const Layer &layer : layers) {
                if (!layer.present) {
                    continue;
                }
                Expect(layer.value >= run.Ambient - LayerTolerance, "layer below ambient",
                       Format("%s: %s cable %d %s %.4f degC, ambient %.1f degC, current %.1f A",
                              what.c_str(), c.Name.c_str(), k, layer.name, layer.value, run.Ambient,
                              c.Current),
                       files, {command});
                if (previous != nullptr) {
                    Expect(previous->value >= layer.value - LayerTolerance, "layers out of order",
                           Format("%s: %s cable %d %s %.4f degC below %s %.4f degC, current %.1f A",
                                  what.c_str(), c.Name.c_str(), k, previous->name, previous->value,
                                  layer.name, layer.value, c.Current),
                           files, {command});
                }
                previous = &layer;
            }
            // A conductor that far above the ground or air itself has no steady state at its
            // current (the solver's own rule), however much of the rise its neighbours bring.
            if (c.Cable) {
                Expect(c.Cond[k] - run.Ambient < RunawayRise,
                       "conductor solved although it runs away",
                       Format("%s: %s cable %d conductor %.4f degC, ambient %.1f degC, current "
                              "%.1f A",
                              what.c_str(), c.Name.c_str(), k, c.Cond[k], run.Ambient, c.Current),
                       files, {command});
            }
        }
    }
}

// At the permissible currents the governing temperature of every circuit (of the hottest one
// when they carry one current together) lies at its limit, and the temperature calculation at
// those currents says the same.
void Checker::CheckLimit(const SteadyRun &max, const std::string &content)
{
    const bool equal = m_omgeving.GelijkbelasteCircuits && m_cables.size() > 1;
    const bool avoid = m_omgeving.Lay == lBurriedAvoidDrying;
    auto governing = [&](const CircuitState &c) {
        double g = c.Cond[0] - c.ThetaMax;
        if (avoid) {
            const double surface = c.Duct ? c.DuctT[0] : c.Serv[0];
            g = std::max(g, surface - m_omgeving.ThetaX_Voorkomen);
        }
        return g;
    };
    double hottest = -1e300;
    double common = 0.0;
    std::string hottestName;
    for (const CircuitState &c : max.Circuits) {
        if (!c.Cable || !c.Solved) {
            continue;
        }
        const double g = governing(c);
        common = c.Current;
        if (g > hottest) {
            hottest = g;
            hottestName = c.Name;
        }
        if (c.Current == 0.0) {
            // No current is admissible: the user must be told why.
            if (g > LimitTolerance) {
                Expect(max.HasMessage(), "no admissible current without a reason",
                       Format("%s: 0 A, already %.4f K above its limit without load, no message",
                              c.Name.c_str(), g),
                       Base(), {"kelvo-rate --max-current {base.kln}"});
            }
            continue;
        }
        Expect(g <= LimitTolerance, "above the limit at the maximum current",
               Format("%s at %.3f A: conductor %.4f degC, limit %d degC%s", c.Name.c_str(),
                      c.Current, c.Cond[0], c.ThetaMax,
                      avoid ? " (or the surface at the drying limit)" : ""),
               Base(), {"kelvo-rate --max-current {base.kln}"});
        if (!equal && c.Current > 0.0) {
            Expect(g >= -LimitTolerance, "below the limit at the maximum current",
                   Format("%s at %.3f A: conductor %.4f degC, limit %d degC%s", c.Name.c_str(),
                          c.Current, c.Cond[0], c.ThetaMax,
                          avoid
                              ? Format(", surface %.4f degC, drying limit %.1f degC",
                                       c.Duct ? c.DuctT[0] : c.Serv[0], m_omgeving.ThetaX_Voorkomen)
                                    .c_str()
                              : ""),
                   Base(), {"kelvo-rate --max-current {base.kln}"});
        }
    }
    if (equal && common > 0.0 && !hottestName.empty()) {
        Expect(hottest >= -LimitTolerance, "below the limit at the maximum current",
               Format("equally loaded at %.3f A: the hottest, %s, %.4f K from its limit", common,
                      hottestName.c_str(), hottest),
               Base(), {"kelvo-rate --max-current {base.kln}"});
    }

    // The temperature calculation at the permissible currents.
    const auto atMax = Changed(content, [&](TNetwerk &net) {
        for (TCircuit *c : CircuitsOf(net)) {
            if (const CircuitState *s = max.Find(c->Naam); s != nullptr && s->Cable) {
                c->Stroom = s->Current;
            }
        }
        return true;
    });
    if (!atMax) {
        return;
    }
    const SteadyRun t = Calculate(*atMax, false);
    const std::vector<LocationFile> files{{"base.kln", content}, {"atmax.kln", *atMax}};
    const std::vector<std::string> commands{"kelvo-rate --max-current {base.kln}",
                                            "kelvo-rate {atmax.kln}"};
    if (Refusal(t, "temperatures at the maximum currents", files, "kelvo-rate {atmax.kln}")) {
        Expect(false, "maximum current not calculable as a temperature",
               "the temperatures at the permissible currents are refused: " + t.MessageText(),
               files, commands);
        return;
    }
    for (const CircuitState &c : t.Circuits) {
        const CircuitState *m = max.Find(c.Name);
        if (!c.Cable || m == nullptr || !m->Solved) {
            continue;
        }
        Expect(std::abs(c.Cond[0] - m->Cond[0]) <= LimitTolerance,
               "temperature at the maximum current differs",
               Format("%s at %.3f A: %.4f degC by the maximum-current run, %.4f degC by the "
                      "temperature run",
                      c.Name.c_str(), m->Current, m->Cond[0], c.Cond[0]),
               files, commands);
    }
}

// A change that makes things worse (warmer, a worse soil, deeper, a neighbour) never raises a
// permissible current. With onlyOriginals the circuits the change added are not compared.
void Checker::CheckMonotone(
    const SteadyRun &base, const std::string &what, const std::function<bool(TNetwerk &)> &change,
    bool onlyOriginals,
    const std::function<void(const SteadyRun &, const std::vector<LocationFile> &)> &more)
{
    const auto variant = Changed(m_case.Content, change);
    if (!variant) {
        return;
    }
    const SteadyRun v = Calculate(*variant, true);
    const std::vector<LocationFile> files{{"base.kln", m_case.Content}, {"variant.kln", *variant}};
    const std::vector<std::string> commands{"kelvo-rate --max-current {base.kln}",
                                            "kelvo-rate --max-current {variant.kln}"};
    if (Refusal(v, what, files, "kelvo-rate --max-current {variant.kln}")) {
        return;
    }
    CheckResults(v, what, "kelvo-rate --max-current {variant.kln}", files);
    // One circuit, or circuits that carry one current: every permissible current falls or
    // stays. Circuits each at their own limit share the change among them: a circuit whose
    // neighbour must carry less may carry more, but not every one of them.
    const bool each = m_facts.Cables == 1 || m_facts.Equal;
    std::string risen;
    std::int32_t compared = 0;
    std::int32_t rising = 0;
    for (const CircuitState &c : v.Circuits) {
        const CircuitState *b = base.Find(c.Name);
        if (!c.Cable || b == nullptr || !b->Solved) {
            continue;
        }
        (void)onlyOriginals;
        const std::string numbers =
            Format("%s: %.3f A before, %.3f A after", c.Name.c_str(), b->Current, c.Current);
        if (each) {
            Expect(CurrentNotAbove(c.Current, b->Current), "maximum current rises when " + what,
                   numbers, files, commands);
            continue;
        }
        ++compared;
        if (!CurrentNotAbove(c.Current, b->Current)) {
            ++rising;
            risen += (risen.empty() ? "" : "; ") + numbers;
        }
    }
    if (!each && compared > 0) {
        Expect(rising < compared, "every maximum current rises when " + what, risen, files,
               commands);
    }
    if (more) {
        more(v, files);
    }
}

// Every circuit of several alone is rated at least as high as among the others.
void Checker::CheckAlone(const SteadyRun &base)
{
    // A heat source held at its temperature takes heat in where its surroundings are warmer:
    // a circuit beside it may then rightly be rated above itself alone.
    if (m_names.size() < 2 || m_omgeving.Lay == lBurriedPartialDrying ||
        m_facts.HeatSourceByTemperature) {
        return;
    }
    for (const std::string &name : m_cables) {
        const CircuitState *b = base.Find(name);
        if (b == nullptr || !b->Solved) {
            continue;
        }
        const auto alone = Changed(m_case.Content, [&](TNetwerk &net) {
            std::vector<std::unique_ptr<TTak>> kept;
            for (auto &tak : net.TakLijst) {
                auto *c = dynamic_cast<TCircuit *>(tak.get());
                if (c == nullptr || c->Naam == name) {
                    kept.push_back(std::move(tak));
                }
            }
            net.TakLijst = std::move(kept);
            return true;
        });
        if (!alone) {
            continue;
        }
        const SteadyRun a = Calculate(*alone, true);
        const std::vector<LocationFile> files{{"base.kln", m_case.Content}, {"alone.kln", *alone}};
        if (Refusal(a, name + " alone", files, "kelvo-rate --max-current {alone.kln}")) {
            continue;
        }
        const CircuitState *s = a.Find(name);
        if (s == nullptr || !s->Solved) {
            continue;
        }
        Expect(CurrentNotAbove(b->Current, s->Current), "rated above its member alone",
               Format("%s: %.3f A among the others, %.3f A alone", name.c_str(), b->Current,
                      s->Current),
               files,
               {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {alone.kln}"});
    }
}

// A circuit in air that stands for a group is rated no higher than one of its members alone.
void Checker::CheckGroupInAir(const SteadyRun &base)
{
    if (!IsLayInAir(m_omgeving.Lay) || m_omgeving.Geul.CableInTrough) {
        return;
    }
    auto net = Open(m_case.Content);
    for (TCircuit *c : CircuitsOf(*net)) {
        const TConfigAir config = c->ConfigAir;
        const bool group = StandsForGroupInAir(*c);
        const CircuitState *b = base.Find(c->Naam);
        if (!group || b == nullptr || !b->Solved) {
            continue;
        }
        const std::string name = c->Naam;
        const auto single = Changed(m_case.Content, [&](TNetwerk &n) {
            std::vector<std::unique_ptr<TTak>> kept;
            for (auto &tak : n.TakLijst) {
                auto *t = dynamic_cast<TCircuit *>(tak.get());
                if (t != nullptr && t->Naam == name) {
                    if (t->ConfigAir == caGroups) {
                        t->NhorizontalAir = 1;
                        t->NverticalAir = 1;
                    } else {
                        t->ConfigAir = caSingle;
                    }
                    kept.push_back(std::move(tak));
                }
            }
            n.TakLijst = std::move(kept);
            return true;
        });
        if (!single) {
            continue;
        }
        const SteadyRun s = Calculate(*single, true);
        const std::vector<LocationFile> files{{"base.kln", m_case.Content},
                                              {"member.kln", *single}};
        if (Refusal(s, name + " as one member", files, "kelvo-rate --max-current {member.kln}")) {
            continue;
        }
        const CircuitState *m = s.Find(name);
        if (m == nullptr || !m->Solved) {
            continue;
        }
        if (config == caGroups) {
            // Circuits of a group set further apart heat each other no more: the rating does not
            // fall when the spacings grow by a tenth.
            const auto wider = Changed(m_case.Content, [&](TNetwerk &n) {
                TCircuit *t = CircuitNamed(n, name);
                t->ShorizontalAir = std::ceil(t->ShorizontalAir * 1.1);
                t->SverticalAir = std::ceil(t->SverticalAir * 1.1);
                return true;
            });
            if (wider) {
                const SteadyRun w = Calculate(*wider, true);
                const std::vector<LocationFile> spaced{{"base.kln", m_case.Content},
                                                       {"wider.kln", *wider}};
                const CircuitState *g = w.Find(name);
                if (!Refusal(w, name + " spaced wider", spaced,
                             "kelvo-rate --max-current {wider.kln}") &&
                    g != nullptr && g->Solved) {
                    Expect(!(g->Current < b->Current * (1.0 - 1e-9)),
                           "group in air rated lower when spaced wider",
                           Format("%s (%d x %d, Sh %.0f, Sv %.0f mm): %.3f A, %.3f A with the "
                                  "spacings a tenth wider",
                                  name.c_str(), c->NhorizontalAir, c->NverticalAir,
                                  c->ShorizontalAir, c->SverticalAir, b->Current, g->Current),
                           spaced,
                           {"kelvo-rate --max-current {base.kln}",
                            "kelvo-rate --max-current {wider.kln}"});
                }
            }
        }
        Expect(CurrentNotAbove(b->Current, m->Current), "group in air above its member alone",
               Format("%s (%s, %d x %d): %.3f A as the group, %.3f A as one member", name.c_str(),
                      ConfigAirKeywords[static_cast<std::size_t>(config)].data(), c->NhorizontalAir,
                      c->NverticalAir, b->Current, m->Current),
               files,
               {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {member.kln}"});
    }
}

// The analyses calculate through their own entry: it gives what the location command gives, or
// refuses as it does.
void Checker::CheckAnalysisEntry(const SteadyRun &temperatures)
{
    auto net = Open(m_case.Content);
    std::vector<std::string> messages;
    SolverContext context([&messages](const std::string &text) { messages.push_back(text); });
    const BerekenUitkomst outcome = BerekenTemperaturen(context, *net->Omgeving, false, 1.0);
    const bool solved = outcome == BerekenUitkomst::Opgelost;
    if (!temperatures.Ok) {
        Expect(!solved, "analysis entry solves what the location refuses",
               "the location command refused (" + temperatures.MessageText() +
                   "); the analyses' entry solved it",
               Base(), {"kelvo-rate {base.kln}"});
        return;
    }
    if (!solved) {
        Expect(!messages.empty(), "refusal without a message",
               "the analyses' entry refused what the location command solved, without a message",
               Base(), {"kelvo-rate {base.kln}"});
        return;
    }
    for (TCircuit *c : net->Omgeving->CircuitList) {
        const CircuitState *t = temperatures.Find(c->Naam);
        if (t == nullptr || !t->Cable || !t->Solved || !c->Results) {
            continue;
        }
        Expect(std::abs(c->ThetaCond[0] - t->Cond[0]) <= LimitTolerance,
               "analysis entry differs from the location",
               Format("%s at %.1f A: %.4f degC by the location command, %.4f degC by the "
                      "analyses' entry",
                      c->Naam.c_str(), t->Current, t->Cond[0], c->ThetaCond[0]),
               Base(), {"kelvo-rate {base.kln}"});
    }
}

// A copy of a circuit on the same spot: the two cannot lie in one place, so the calculation
// refuses it with a message, or at least rates the circuit lower than without the copy.
void Checker::CheckSameSpot(const SteadyRun &base)
{
    if (m_cables.empty() || !IsLayBuried(m_omgeving.Lay) || m_omgeving.Buisbank.Aanwezig ||
        m_omgeving.Lay == lBurriedPartialDrying || m_facts.HeatSourceByTemperature) {
        return;
    }
    const std::string model = m_rng.Pick(m_cables);
    const CircuitState *before = base.Find(model);
    if (before == nullptr || !before->Solved || !(before->Current > 0.0)) {
        return;
    }
    const auto variant = Changed(
        m_case.Content,
        [&](TNetwerk &net) {
            TCircuit *source = CircuitNamed(net, model);
            auto c = CreateCircuit(&net);
            CopyCircuit(*source, *c, true);
            AssignFreeTakNr(net, *c);
            c->Naam = "N";
            net.TakLijst.push_back(std::move(c));
            return true;
        },
        true);
    if (!variant) {
        return;
    }
    const SteadyRun v = Calculate(*variant, true);
    const std::vector<LocationFile> files{{"base.kln", m_case.Content}, {"samespot.kln", *variant}};
    if (Refusal(v, "a copy on the same spot", files, "kelvo-rate --max-current {samespot.kln}")) {
        return;
    }
    const CircuitState *after = v.Find(model);
    if (after == nullptr || !after->Solved) {
        return;
    }
    // Equally loaded circuits share one current, governed by the hottest, which may lie
    // elsewhere: there the copy is felt as a warmer conductor of the circuit at that current.
    const bool felt = after->Current < before->Current * (1.0 - 1e-3) ||
                      (m_facts.Equal && !(after->Current > before->Current) &&
                       after->Cond[0] > before->Cond[0] + 0.01);
    Expect(felt, "a circuit on the same spot is not felt",
           Format("%s: %.3f A (%.3f degC), %.3f A (%.3f degC) with a copy on the same spot, no "
                  "message",
                  model.c_str(), before->Current, before->Cond[0], after->Current, after->Cond[0]),
           files,
           {"kelvo-rate --max-current {base.kln}", "kelvo-rate --max-current {samespot.kln}"});
}

void Checker::SteadyState()
{
    const std::vector<LocationFile> base = Base();
    // Temperatures at the currents of the location.
    const SteadyRun t = Calculate(m_case.Content, false);
    if (m_omgeving.Lay == lNone) {
        Expect(!t.Ok, "laying none calculated", "a location without laying was calculated", base,
               {"kelvo-rate {base.kln}"});
        const SteadyRun m = Calculate(m_case.Content, true);
        Expect(!m.Ok, "laying none calculated", "a location without laying got maximum currents",
               base, {"kelvo-rate --max-current {base.kln}"});
        return;
    }
    if (!Refusal(t, "temperatures", base, "kelvo-rate {base.kln}")) {
        CheckResults(t, "temperatures", "kelvo-rate {base.kln}", base);
    }
    CheckAnalysisEntry(t);

    // A higher current in one circuit warms every circuit.
    if (t.Ok && !m_cables.empty()) {
        const std::string raised = m_rng.Pick(m_cables);
        const auto more = Changed(m_case.Content, [&](TNetwerk &net) {
            TCircuit *c = CircuitNamed(net, raised);
            c->Stroom = std::round(c->Stroom * 1.2 + 5.0);
            return true;
        });
        if (more) {
            const SteadyRun t2 = Calculate(*more, false);
            const std::vector<LocationFile> files{{"base.kln", m_case.Content},
                                                  {"more.kln", *more}};
            if (!Refusal(t2, "temperatures at a higher current", files, "kelvo-rate {more.kln}")) {
                CheckResults(t2, "temperatures at a higher current", "kelvo-rate {more.kln}",
                             files);
                // A heat source held at its temperature takes in more heat (gives off less) when
                // its surroundings warm; a point nearer to it than to the raised cable may then
                // cool. The model is linear in the heat given off, so with each held source giving
                // off what it did before the raise, no point may cool: that is what is checked
                // when a point cools beside a held source whose output fell.
                std::optional<SteadyRun> heldOutputs;
                const auto heldSourcesGaveLess = [&] {
                    bool less = false;
                    for (const CircuitState &c : t2.Circuits) {
                        const CircuitState *b = t.Find(c.Name);
                        less = less || (c.ByTemperature && b != nullptr && b->Solved && c.Solved &&
                                        c.HeatOutput < b->HeatOutput - 1e-9);
                    }
                    return less;
                };
                const auto cooledByHeldSources = [&](const CircuitState &point) {
                    if (!heldOutputs) {
                        heldOutputs = SteadyRun{};
                        const auto kept = Changed(*more, [&](TNetwerk &net) {
                            for (TCircuit *c : CircuitsOf(net)) {
                                const CircuitState *b = t.Find(c->Naam);
                                if (b != nullptr && b->ByTemperature) {
                                    c->bWarmteBronWarmte = true;
                                    c->WarmteBronWarmte = b->HeatOutput;
                                }
                            }
                            return true;
                        });
                        if (kept) {
                            *heldOutputs = Calculate(*kept, false);
                        }
                    }
                    const CircuitState *k = heldOutputs->Find(point.Name);
                    const CircuitState *b = t.Find(point.Name);
                    return k != nullptr && k->Solved && b != nullptr &&
                           k->Cond[0] >= b->Cond[0] - RiseTolerance;
                };
                for (const CircuitState &c : t2.Circuits) {
                    const CircuitState *b = t.Find(c.Name);
                    if (b == nullptr || !b->Solved || !c.Solved || !(c.Cable || c.Measuring)) {
                        continue;
                    }
                    if (c.Cond[0] < b->Cond[0] - RiseTolerance && m_facts.HeatSourceByTemperature &&
                        heldSourcesGaveLess() && cooledByHeldSources(c)) {
                        ++m_tally.Checked;
                        continue;
                    }
                    Expect(c.Cond[0] >= b->Cond[0] - RiseTolerance,
                           "temperature falls when a current rises",
                           Format("%s's current raised: %s %.4f degC before, %.4f degC after",
                                  raised.c_str(), c.Name.c_str(), b->Cond[0], c.Cond[0]),
                           files, {"kelvo-rate {base.kln}", "kelvo-rate {more.kln}"});
                }
            }
        }
    }

    // The permissible currents.
    const SteadyRun m = Calculate(m_case.Content, true);
    if (Refusal(m, "maximum currents", base, "kelvo-rate --max-current {base.kln}")) {
        return;
    }
    CheckResults(m, "maximum currents", "kelvo-rate --max-current {base.kln}", base);
    CheckLimit(m, m_case.Content);

    // Worse surroundings never raise a permissible current. Each of the checks of a changed
    // location below runs in every case when every check is asked for, else one of them, chosen
    // by the case.
    const std::int32_t chosen = m_every ? -1 : m_rng.Integer(0, 8);
    const auto runs = [&](std::int32_t check) { return chosen < 0 || chosen == check; };
    const bool buried = IsLayBuried(m_omgeving.Lay);
    if (runs(0))
        CheckMonotone(
            m, "the ambient temperature rises",
            [](TNetwerk &net) {
                net.Omgeving->ThetaAmb_Ondergronds += 5.0;
                net.Omgeving->ThetaAmb_Bovengronds += 5.0;
                if (net.Omgeving->Lay == lBurriedPartialDrying ||
                    net.Omgeving->Lay == lBurriedAvoidDrying) {
                    // The drying limits stay where they are: they are properties of the soil.
                    return net.Omgeving->ThetaX_Gedeeltelijk > net.Omgeving->ThetaAmb_Ondergronds &&
                           net.Omgeving->ThetaX_Voorkomen > net.Omgeving->ThetaAmb_Ondergronds;
                }
                return true;
            },
            true);
    if (buried && runs(1)) {
        CheckMonotone(
            m, "the soil resistivity rises",
            [](TNetwerk &net) {
                net.Omgeving->RhoGround *= 1.25;
                net.Omgeving->RhoWet *= 1.25;
                net.Omgeving->RhoDry *= 1.25;
                return true;
            },
            true);
        bool pseudo = false;
        for (const std::string &name : m_names) {
            pseudo = pseudo || std::find(m_cables.begin(), m_cables.end(), name) == m_cables.end();
        }
        if (!pseudo && runs(2)) {
            CheckMonotone(
                m, "the circuits lie deeper",
                [](TNetwerk &net) {
                    for (TCircuit *c : CircuitsOf(net)) {
                        c->Depth[0] += 250.0;
                    }
                    net.Omgeving->Buisbank.Y += 250;
                    return true;
                },
                true);
        }
    }
    if (m_omgeving.Lay == lSolar && runs(3)) {
        CheckMonotone(
            m, "the sun is stronger",
            [](TNetwerk &net) {
                net.Omgeving->HSol += 200;
                return true;
            },
            true);
    }
    // A neighbour: a copy of one of the circuits beside the others.
    // (A heat source held at its temperature gives off less when a neighbour warms it, so a
    // circuit beside it may gain.)
    if (!m_cables.empty() && !m_omgeving.Buisbank.Aanwezig &&
        m_omgeving.Lay != lBurriedPartialDrying && !m_facts.HeatSourceByTemperature && runs(4)) {
        const std::string model = m_rng.Pick(m_cables);
        const double gap =
            m_rng.Chance(0.3) ? m_rng.Rounded(2, 40, 1) : m_rng.Rounded(40, 1500, 10);
        const double current = m_rng.Uniform(0.2, 1.0);
        std::string nearest;
        bool nearestGroupInAir = false;
        CheckMonotone(
            m, "a neighbour is added",
            [&](TNetwerk &net) {
                // A copy beside the circuit that reaches furthest to the right (of that circuit
                // when it is a cable circuit, so that the two lie side by side at one depth).
                std::int32_t rightmost = -(1 << 30);
                for (TCircuit *other : CircuitsOf(net)) {
                    std::int32_t left = 0;
                    std::int32_t top = 0;
                    std::int32_t right = 0;
                    std::int32_t bottom = 0;
                    GetCircuitRectCoords(*net.Omgeving, other, left, top, right, bottom, false);
                    if (right > rightmost) {
                        rightmost = right;
                        nearest = IsKabelCircuit(*other) ? other->Naam : std::string();
                    }
                }
                TCircuit *source = CircuitNamed(net, nearest.empty() ? model : nearest);
                nearestGroupInAir = StandsForGroupInAir(*source);
                auto c = CreateCircuit(&net);
                CopyCircuit(*source, *c, true);
                AssignFreeTakNr(net, *c);
                c->Naam = "N";
                c->Stroom = std::round(source->Stroom * current);
                c->Xpos[0] = 0.0;
                std::string report;
                CheckCircuit(c.get(), *net.Omgeving, ckVanCircuit, report, false);
                std::int32_t left = 0;
                std::int32_t top = 0;
                std::int32_t right = 0;
                std::int32_t bottom = 0;
                GetCircuitRectCoords(*net.Omgeving, c.get(), left, top, right, bottom, false);
                c->Xpos[0] = std::round(rightmost + 1 + gap - left);
                net.TakLijst.push_back(std::move(c));
                return true;
            },
            true,
            [&](const SteadyRun &v, const std::vector<LocationFile> &files) {
                // A neighbour a few centimetres away heats the circuit beside it: its rating falls.
                // (Circuits of one current: the hottest governs, which may lie elsewhere.)
                const CircuitState *before = m.Find(nearest);
                const CircuitState *after = v.Find(nearest);
                if (before == nullptr || after == nullptr || !before->Solved || !after->Solved ||
                    !(before->Current > 0.0)) {
                    return;
                }
                if (IsLayInAir(m_omgeving.Lay)) {
                    // In air circuits have no place of their own: the location's circuits lie
                    // together, wherever they are drawn. Where the circuit's arrangement stands
                    // for a group, the copy is one of the members it already stood for and its
                    // rating stays; a circuit that stood for itself alone is heated by the copy
                    // (or refused, above), never rated as before.
                    Expect(nearestGroupInAir || after->Current < before->Current * (1.0 - 1e-3),
                           "circuits lying together in air rated as if alone",
                           Format("%s: %.3f A alone, %.3f A with a copy lying with it",
                                  nearest.c_str(), before->Current, after->Current),
                           files,
                           {"kelvo-rate --max-current {base.kln}",
                            "kelvo-rate --max-current {variant.kln}"});
                    return;
                }
                if (gap > 40.0 || m_facts.Equal) {
                    return;
                }
                Expect(after->Current < before->Current * (1.0 - 1e-3),
                       "a touching neighbour does not lower the rating",
                       Format("%s: %.3f A alone, %.3f A with a copy %.0f mm beside it",
                              nearest.c_str(), before->Current, after->Current, gap),
                       files,
                       {"kelvo-rate --max-current {base.kln}",
                        "kelvo-rate --max-current {variant.kln}"});
            });
    }
    if (runs(5)) {
        CheckSameSpot(m);
    }
    // Sheaths bonded at one point carry no circulating current: no bonding rates higher.
    if (runs(6)) {
        bool other = false;
        for (TCircuit *c : CircuitsOf(*m_net)) {
            other = other ||
                    (IsKabelCircuit(*c) && c->Kabeltype->n_cond == 1 && c->Bonding != bSinglePoint);
        }
        if (other) {
            const auto variant = Changed(m_case.Content, [](TNetwerk &net) {
                for (TCircuit *c : CircuitsOf(net)) {
                    if (IsKabelCircuit(*c) && c->Kabeltype->n_cond == 1) {
                        c->Bonding = bSinglePoint;
                    }
                }
                return true;
            });
            if (variant) {
                const SteadyRun v = Calculate(*variant, true);
                const std::vector<LocationFile> files{{"base.kln", m_case.Content},
                                                      {"singlepoint.kln", *variant}};
                const bool each = m_facts.Cables == 1 || m_facts.Equal;
                std::int32_t compared = 0;
                std::int32_t above = 0;
                std::string numbers;
                if (!Refusal(v, "single-point bonding", files,
                             "kelvo-rate --max-current {singlepoint.kln}")) {
                    for (const CircuitState &c : v.Circuits) {
                        const CircuitState *b = m.Find(c.Name);
                        if (!c.Cable || !c.Solved || b == nullptr || !b->Solved) {
                            continue;
                        }
                        ++compared;
                        if (!CurrentNotAbove(b->Current, c.Current)) {
                            ++above;
                            const TCircuit *bonded = CircuitNamed(*m_net, c.Name);
                            numbers +=
                                (numbers.empty() ? "" : "; ") +
                                Format("%s: %.3f A bonded %s, %.3f A bonded at one point",
                                       c.Name.c_str(), b->Current,
                                       BondingKeywords[static_cast<std::size_t>(bonded->Bonding)]
                                           .data(),
                                       c.Current);
                        }
                    }
                    Expect(each ? above == 0 : above < compared || compared == 0,
                           "bonding rated above single-point bonding", numbers, files,
                           {"kelvo-rate --max-current {base.kln}",
                            "kelvo-rate --max-current {singlepoint.kln}"});
                }
            }
        }
    }
    if (runs(7)) {
        CheckAlone(m);
    }
    if (runs(8)) {
        CheckGroupInAir(m);
    }
}

// ---------------------------------------------------------------------------------------------
// Transients

// The location opened for a study of one circuit.
struct StudyLocation {
    std::unique_ptr<TNetwerk> Net;
    TCircuit *Circuit = nullptr;
    std::vector<std::string> Messages;
    std::unique_ptr<SolverContext> Solver;
    DynamischContext Dynamisch;
};

std::unique_ptr<StudyLocation> Study(const std::string &content, const std::string &name)
{
    auto s = std::make_unique<StudyLocation>();
    s->Net = Open(content);
    s->Circuit = CircuitNamed(*s->Net, name);
    auto *messages = &s->Messages;
    s->Solver = std::make_unique<SolverContext>(
        [messages](const std::string &text) { messages->push_back(text); });
    return s;
}

// The permissible current the analyses start from, as they compute it; 0 when refused.
// Where given: its conductor there, and whether it reaches a limit there (its conductor its
// maximum, or where drying is to be avoided its surface the critical temperature).
double PermissibleCurrent(const std::string &content, const std::string &name,
                          double *conductor = nullptr, bool *atLimit = nullptr)
{
    auto s = Study(content, name);
    const BerekenUitkomst outcome =
        BerekenMaximaleStroom(*s->Solver, *s->Net->Omgeving, false, true, 1.0);
    if (outcome != BerekenUitkomst::Opgelost || !s->Circuit->Results) {
        return 0.0;
    }
    const TCircuit &c = *s->Circuit;
    if (conductor != nullptr) {
        *conductor = c.ThetaCond[0];
    }
    if (atLimit != nullptr) {
        const TOmgeving &o = *s->Net->Omgeving;
        const double surface = c.Buis.CableInDuct ? c.ThetaDuct[0] : c.ThetaServ[0];
        *atLimit = c.ThetaCond[0] >= c.ThetaCondMax - LimitTolerance ||
                   (o.Lay == lBurriedAvoidDrying && surface >= o.ThetaX_Voorkomen - LimitTolerance);
    }
    return c.Current_runtime;
}

// The steady state of the studied circuit when every circuit carries the current, as the
// transient model loads them: conductor and surface temperature; nothing when refused.
struct SteadyEnd {
    bool Ok = false;
    double Cond = 0.0;
    double Surface = 0.0;
};
// The other cable circuits at their ratings where they do not step together (each with its own
// lock kept), and each heat source held at its temperature keeping the heat it gives off in the
// steady state where the step comes from `before` A, as the study has them: the others' ratings
// found with the sources' heat so kept (a few rounds settle both), and where that heat leaves them
// none, the ratings found before. `Load` sets the currents with the studied circuit (and those that
// step with it) at I.
class KeptSurroundings {
public:
    KeptSurroundings(StudyLocation &s, double before) : m_s(s), m_o(*s.Net->Omgeving)
    {
        m_together = StepTogether(m_o);
        std::vector<TCircuit *> held;
        for (TCircuit *c : m_o.CircuitList) {
            if (IsWarmtebron(*c) && !c->bWarmteBronWarmte) {
                held.push_back(c);
            }
        }
        if (before < 0.0 || held.empty()) {
            return;
        }
        constexpr std::int32_t Rounds = 6;
        for (std::int32_t round = 0; round < Rounds; ++round) {
            const std::map<const TCircuit *, double> previous = m_own;
            Load(before, true);
            if (!m_together && m_own.empty()) {
                return; // no rating at all: the sources are held as they are
            }
            if (round > 0 && m_own == previous) {
                return; // no rating with this heat (or the same): the heat found stays
            }
            // The heat each source gives off at its temperature in the state before.
            std::vector<double> kept;
            for (TCircuit *c : held) {
                kept.push_back(c->KeptSourceHeat);
                c->KeptSourceHeat = std::numeric_limits<double>::quiet_NaN();
            }
            BerekenTemperaturen(*m_s.Solver, m_o, false, 1.0);
            double change = 0.0;
            std::size_t i = 0;
            for (TCircuit *c : held) {
                const double previousHeat = kept[i++];
                change = std::max(change, std::isfinite(previousHeat)
                                              ? std::abs(c->HeldSourceHeat - previousHeat)
                                              : 1.0);
                c->KeptSourceHeat = c->HeldSourceHeat;
            }
            if (m_together || change < 1e-4) {
                return;
            }
        }
    }
    // The currents, the others' ratings found now where `rate` (or none were found yet).
    void Load(double I, bool rate = false)
    {
        if (!m_together && (rate || m_own.empty()) &&
            BerekenMaximaleStroomVan(*m_s.Solver, m_o, *m_s.Circuit, 1.0) ==
                BerekenUitkomst::Opgelost) {
            m_own.clear();
            for (const TCircuit *c : m_o.CircuitList) {
                m_own[c] = c->Current_runtime;
            }
        }
        for (TCircuit *c : m_o.CircuitList) {
            const auto rating = m_own.find(c);
            c->Stroom =
                m_together || c == m_s.Circuit || !IsKabelCircuit(*c) || rating == m_own.end()
                    ? I
                    : rating->second;
        }
    }
    // The studied circuit's rating with the others at theirs (or their locks) and the sources so
    // kept, its conductor there and whether it reaches a limit there (as PermissibleCurrent); 0
    // where refused.
    double Rating(double *conductor, bool *atLimit)
    {
        for (const auto &[c, current] : m_own) {
            if (c != m_s.Circuit && IsKabelCircuit(*c)) {
                const_cast<TCircuit *>(c)->CurrentLock = true;
                const_cast<TCircuit *>(c)->Stroom = current;
            }
        }
        if (BerekenMaximaleStroomVan(*m_s.Solver, m_o, *m_s.Circuit, 1.0) !=
                BerekenUitkomst::Opgelost ||
            !m_s.Circuit->Results) {
            return 0.0;
        }
        const TCircuit &c = *m_s.Circuit;
        const double surface = c.Buis.CableInDuct ? c.ThetaDuct[0] : c.ThetaServ[0];
        *conductor = c.ThetaCond[0];
        *atLimit =
            c.ThetaCond[0] >= c.ThetaCondMax - LimitTolerance ||
            (m_o.Lay == lBurriedAvoidDrying && surface >= m_o.ThetaX_Voorkomen - LimitTolerance);
        return c.Current_runtime;
    }

private:
    StudyLocation &m_s;
    TOmgeving &m_o;
    bool m_together = false;
    std::map<const TCircuit *, double> m_own;
};

// The steady state of a circuit at a current, its surroundings as the study has them (above).
SteadyEnd SteadyAt(const std::string &content, const std::string &name, double current,
                   double before = -1.0)
{
    auto s = Study(content, name);
    KeptSurroundings around(*s, before);
    around.Load(current);
    SteadyEnd e;
    const BerekenUitkomst outcome = BerekenTemperaturen(*s->Solver, *s->Net->Omgeving, false, 1.0);
    if (outcome != BerekenUitkomst::Opgelost || !s->Circuit->Results) {
        return e;
    }
    e.Ok = true;
    e.Cond = s->Circuit->ThetaCond[0];
    const bool pipe = s->Circuit->Kabeltype->SheConfig == scPipeType;
    e.Surface = pipe ? s->Circuit->ThetaDuct[0] : s->Circuit->ThetaServ[0];
    return e;
}

struct StepCurve {
    bool Sound = false;
    std::vector<std::string> Messages;
    std::vector<double> Cond;
    std::vector<double> Surface;
};
StepCurve Step(const std::string &content, const std::string &name, std::int32_t before,
               std::int32_t after, std::int32_t hours)
{
    auto s = Study(content, name);
    StepCurve curve;
    std::vector<std::int32_t> uur;
    std::vector<double> max;
    double last = 0.0;
    curve.Sound = BerekenStapbelasting(*s->Solver, s->Dynamisch, *s->Net->Omgeving, *s->Circuit,
                                       after, before, hours, s->Circuit->ThetaCondMax, uur,
                                       curve.Cond, curve.Surface, max, last);
    curve.Messages = s->Messages;
    return curve;
}

// The location and a copy of it in which the circuit carries the current (the steady state the
// step tends to, shown by the temperature calculation of the copy): every cable circuit with it
// where they step together, the others at their own ratings where not.
std::vector<LocationFile> WithEnd(const std::string &content, const std::string &suffix,
                                  const std::string &name, std::int32_t current)
{
    std::vector<LocationFile> files{{suffix, content}};
    std::map<std::string, double> ratings;
    {
        auto s = Study(content, name);
        if (!StepTogether(*s->Net->Omgeving)) {
            BerekenMaximaleStroom(*s->Solver, *s->Net->Omgeving, false, true, 1.0);
            for (const TCircuit *c : s->Net->Omgeving->CircuitList) {
                if (c != s->Circuit && IsKabelCircuit(*c)) {
                    ratings[c->Naam] = c->Current_runtime;
                }
            }
        }
    }
    const auto end = Changed(content, [current, &ratings](TNetwerk &net) {
        for (TCircuit *c : CircuitsOf(net)) {
            if (IsKabelCircuit(*c)) {
                const auto rating = ratings.find(c->Naam);
                c->Stroom = rating == ratings.end() ? current : rating->second;
            }
        }
        return true;
    });
    if (end) {
        files.push_back({"end.kln", *end});
    }
    return files;
}

std::string StepCommand(const std::string &name, std::int32_t before, std::int32_t after,
                        std::int32_t hours, const std::string &file)
{
    return Format("kelvo-rate --circuit %s --step-load %d:%d:%d {%s}", name.c_str(), before, after,
                  hours, file.c_str());
}

} // namespace

void Checker::StepLoad()
{
    if (m_cables.empty() || m_omgeving.Lay == lNone) {
        return;
    }
    const std::string name = m_rng.Pick(m_cables);
    const double ir = PermissibleCurrent(m_case.Content, name);
    if (!(ir > 1.0)) {
        return;
    }
    const std::vector<LocationFile> base = Base();
    static const std::vector<std::int32_t> durations{24, 168, 720};
    // A step up, now and then a step down.
    const bool down = m_rng.Chance(0.15);
    // From no current now and then: the end of such a step does not depend on a start.
    auto before =
        m_rng.Chance(0.3) ? 0 : static_cast<std::int32_t>(std::round(ir * m_rng.Uniform(0.0, 0.8)));
    auto after = static_cast<std::int32_t>(std::round(ir * m_rng.Uniform(0.5, 1.15)));
    if (after <= before) {
        after = before + 1 + static_cast<std::int32_t>(ir * 0.1);
    }
    if (down) {
        std::swap(before, after);
    }
    const std::int32_t hours = m_rng.Pick(durations);
    const StepCurve curve = Step(m_case.Content, name, before, after, hours);
    const std::string command = StepCommand(name, before, after, hours, "base.kln");
    if (curve.Sound) {
        const SteadyEnd end = SteadyAt(m_case.Content, name, after, before);
        const double sign = down ? -1.0 : 1.0;
        // Each of these once per curve, at its first hour.
        bool condWrong = false;
        bool surfaceWrong = false;
        bool orderWrong = false;
        for (std::size_t h = 1; h < curve.Cond.size(); ++h) {
            if (!condWrong && sign * (curve.Cond[h] - curve.Cond[h - 1]) < -CurveTolerance) {
                condWrong = true;
                Expect(false, down ? "step down: conductor rises" : "step up: conductor falls",
                       Format("%s %d -> %d A: hour %zu %.4f degC, hour %zu %.4f degC", name.c_str(),
                              before, after, h - 1, curve.Cond[h - 1], h, curve.Cond[h]),
                       base, {command});
            }
            if (!surfaceWrong &&
                sign * (curve.Surface[h] - curve.Surface[h - 1]) < -CurveTolerance) {
                surfaceWrong = true;
                Expect(false, down ? "step down: surface rises" : "step up: surface falls",
                       Format("%s %d -> %d A: hour %zu %.4f degC, hour %zu %.4f degC", name.c_str(),
                              before, after, h - 1, curve.Surface[h - 1], h, curve.Surface[h]),
                       base, {command});
            }
            if (!orderWrong && curve.Cond[h] < curve.Surface[h] - CurveTolerance) {
                orderWrong = true;
                Expect(false, "surface above the conductor",
                       Format("%s %d -> %d A, hour %zu: conductor %.4f degC, surface %.4f degC",
                              name.c_str(), before, after, h, curve.Cond[h], curve.Surface[h]),
                       base, {command});
            }
        }
        m_tally.Checked += 3;
        if (end.Ok) {
            double worst = 0.0;
            std::size_t worstHour = 0;
            double worstSurface = 0.0;
            std::size_t worstSurfaceHour = 0;
            for (std::size_t h = 1; h < curve.Cond.size(); ++h) {
                const double over = sign * (curve.Cond[h] - end.Cond);
                if (over > worst) {
                    worst = over;
                    worstHour = h;
                }
                const double overS = sign * (curve.Surface[h] - end.Surface);
                if (overS > worstSurface) {
                    worstSurface = overS;
                    worstSurfaceHour = h;
                }
            }
            const bool overshoots = worst > OvershootTolerance;
            const bool surfaceOvershoots = worstSurface > OvershootTolerance;
            const std::vector<LocationFile> files =
                overshoots || surfaceOvershoots ? WithEnd(m_case.Content, "base.kln", name, after)
                                                : base;
            Expect(!overshoots, "step passes the steady state of its current",
                   Format("%s %d -> %d A: conductor %.4f degC at hour %zu, steady state %.4f degC",
                          name.c_str(), before, after, curve.Cond[worstHour], worstHour, end.Cond),
                   files, {command, "kelvo-rate {end.kln}"});
            Expect(!surfaceOvershoots, "step surface passes the steady state of its current",
                   Format("%s %d -> %d A: surface %.4f degC at hour %zu, steady state %.4f degC",
                          name.c_str(), before, after, curve.Surface[worstSurfaceHour],
                          worstSurfaceHour, end.Surface),
                   files, {command, "kelvo-rate {end.kln}"});
        }
    } else {
        ++m_tally.Refused;
        m_tally.Refusal(curve.Messages.empty()
                            ? std::string(down ? "step down: no result" : "step up: no result")
                            : curve.Messages.front());
    }

    // No change of current: the temperatures stay.
    {
        const auto level = static_cast<std::int32_t>(std::round(ir * m_rng.Uniform(0.2, 1.0)));
        const StepCurve flat = Step(m_case.Content, name, level, level, 720);
        const std::string cmd = StepCommand(name, level, level, 720, "base.kln");
        if (flat.Sound) {
            double worst = 0.0;
            std::size_t worstHour = 0;
            for (std::size_t h = 1; h < flat.Cond.size(); ++h) {
                const double d = std::max(std::abs(flat.Cond[h] - flat.Cond[0]),
                                          std::abs(flat.Surface[h] - flat.Surface[0]));
                if (d > worst) {
                    worst = d;
                    worstHour = h;
                }
            }
            Expect(worst <= OvershootTolerance, "step without change moves",
                   Format("%s %d -> %d A: conductor %.4f degC at hour 0, %.4f degC at hour %zu; "
                          "surface %.4f, %.4f degC",
                          name.c_str(), level, level, flat.Cond[0], flat.Cond[worstHour], worstHour,
                          flat.Surface[0], flat.Surface[worstHour]),
                   base, {cmd});
        }
    }

    // With a ground that conducts heat fast, 720 hours reach the steady state.
    {
        const auto fast = Changed(m_case.Content, [](TNetwerk &net) {
            net.Omgeving->Warmtediffusiviteit = FastDiffusivity;
            return true;
        });
        if (fast) {
            const auto from =
                m_rng.Chance(0.3)
                    ? 0
                    : static_cast<std::int32_t>(std::round(ir * m_rng.Uniform(0.0, 0.8)));
            auto to = static_cast<std::int32_t>(std::round(ir * m_rng.Uniform(0.5, 1.05)));
            if (to <= from) {
                to = from + 1 + static_cast<std::int32_t>(ir * 0.1);
            }
            const StepCurve c = Step(*fast, name, from, to, 720);
            const SteadyEnd end = SteadyAt(*fast, name, to, from);
            if (c.Sound && end.Ok) {
                const bool misses = std::abs(c.Cond.back() - end.Cond) > EndTolerance;
                Expect(!misses, "fast ground: step does not end at the steady state",
                       Format("%s %d -> %d A, diffusivity %g: %.4f degC at hour 720, steady state "
                              "%.4f degC",
                              name.c_str(), from, to, FastDiffusivity, c.Cond.back(), end.Cond),
                       misses ? WithEnd(*fast, "fast.kln", name, to)
                              : std::vector<LocationFile>{{"fast.kln", *fast}},
                       {StepCommand(name, from, to, 720, "fast.kln"), "kelvo-rate {end.kln}"});
            }
        }
    }
}

void Checker::EmergencyCurrent()
{
    if (m_cables.empty() || m_omgeving.Lay == lNone) {
        return;
    }
    const std::string name = m_rng.Pick(m_cables);
    double conductorAtRating = 0.0;
    bool atLimit = false;
    const double ir = PermissibleCurrent(m_case.Content, name, &conductorAtRating, &atLimit);
    if (!(ir > 1.0)) {
        return;
    }
    static const std::vector<std::int32_t> durations{1, 2, 6, 12, 24, 48, 72, 120, 168};
    const auto before =
        m_rng.Chance(0.3) ? 0 : static_cast<std::int32_t>(std::round(ir * m_rng.Uniform(0.0, 0.9)));
    const std::int32_t hours = m_rng.Pick(durations);
    auto s = Study(m_case.Content, name);
    std::vector<std::int32_t> uur;
    std::vector<double> currents;
    double last = 0.0;
    StepGroupResult group;
    const bool sound = BerekenNoodstroom(*s->Solver, s->Dynamisch, *s->Net->Omgeving, *s->Circuit,
                                         before, hours, uur, currents, last, &group);
    const std::vector<LocationFile> base = Base();
    const std::string command =
        Format("kelvo-rate --circuit %s --emergency %d:%d {base.kln}", name.c_str(), before, hours);
    if (!sound) {
        ++m_tally.Refused;
        m_tally.Refusal(s->Messages.empty() ? std::string("emergency: no result")
                                            : s->Messages.front());
        return;
    }
    // Beside a heat source held at its temperature the study keeps the source's output before the
    // step: the current it tends to is the permissible one with that output, below the steady
    // state's own (where the source gives off less beside the hotter cable).
    bool held = false;
    for (const TCircuit *c : m_omgeving.CircuitList) {
        held = held || (c != nullptr && IsWarmtebron(*c) && !c->bWarmteBronWarmte);
    }
    for (std::size_t i = 0; i < currents.size() && !held; ++i) {
        if (!CurrentNotAbove(ir, currents[i])) {
            Expect(false, "emergency current below the continuous rating",
                   Format("%s after %d A: %.3f A for %zu h, permissible %.3f A", name.c_str(),
                          before, currents[i], i + 1, ir),
                   base, {command});
            break;
        }
    }
    for (std::size_t i = 1; i < currents.size(); ++i) {
        if (!CurrentNotAbove(currents[i], currents[i - 1])) {
            Expect(false, "emergency current rises with the duration",
                   Format("%s after %d A: %.3f A for %zu h, %.3f A for %zu h", name.c_str(), before,
                          currents[i - 1], i, currents[i], i + 1),
                   base, {command});
            break;
        }
    }
    const double ie = currents.back();
    if (!(ie > before) || ie > 1e6) {
        return;
    }
    // The emergency current held from the current before for its hours, in the networks as they
    // are at the permissible currents (a step worked out on its own, every circuit's losses at its
    // own conductor's temperature), brings no circuit above its limit: buried, in ducts, three in
    // one duct, in a duct bank or a trough; one circuit, several equally loaded (stepping
    // together), or several rated each on its own (the studied one stepping, the others keeping
    // their currents). A heat source held at its temperature keeps there, as in the program, the
    // heat it gives off before the step. Not with partial drying.
    const TCircuit *governing = group.Governing.empty() ? nullptr : group.Governing.back();
    if (m_omgeving.Lay == lBurriedNoDrying) {
        auto r = Study(m_case.Content, name);
        const networkstep::RatingNetworkStep step(*r->Solver, *r->Net->Omgeving, *r->Circuit,
                                                  before, hours);
        const std::vector<double> ends =
            step.Ok() ? step.ConductorsAfter(ie) : std::vector<double>{};
        std::string over;
        for (std::size_t j = 0; j < ends.size(); ++j) {
            const networkstep::StepCircuit &c = step.Circuits()[j];
            const double allowed =
                std::max(NetworkStepKelvin, NetworkStepRise * (c.Limit - c.Before));
            if (std::isfinite(ends[j]) && !(ends[j] <= c.Limit + allowed)) {
                over += Format("%s%s reaches %.3f degC, limit %.3f degC", over.empty() ? "" : "; ",
                               c.Name.c_str(), ends[j], c.Limit);
            }
        }
        Expect(over.empty(), "emergency current overheats the network of the rating",
               Format("%s: %.3f A for %d h after %d A (governed by %s), by a step of the networks "
                      "at the permissible currents: ",
                      name.c_str(), ie, hours, before,
                      governing != nullptr ? governing->Naam.c_str() : "?") +
                   over,
               base, {command});
        // Where the circuits step together, not far below the largest current that step
        // allows, nor, where the studied circuit bounds it, below IEC 60853-2's formula fed with
        // the program's own response at the rating: the cooling after the permissible current
        // (whole amperes) is switched off, whose losses fall to none at once and stay there.
        // (Where the studied circuit steps alone, the steady state of its new current has its
        // neighbours warmed, and more heat in their losses, and its step brings that warmth to it
        // as fast as its own: the program lies up to some 4 % below the step on its own, on the
        // safe side.)
        const bool finite =
            std::all_of(ends.begin(), ends.end(), [](double e) { return std::isfinite(e); });
        if (step.Ok() && finite && !ends.empty() && StepTogether(m_omgeving)) {
            std::size_t bounds = 0;
            const double iStep = step.EmergencyCurrent(&bounds);
            const auto rated = static_cast<std::int32_t>(std::round(ir));
            double iIec = 0.0;
            if (step.Circuits()[bounds].Circuit == r->Circuit) {
                const StepCurve cooling = Step(m_case.Content, name, rated, 0, hours);
                if (cooling.Sound && cooling.Cond.size() == static_cast<std::size_t>(hours + 1) &&
                    cooling.Cond.front() > step.WithoutCurrent()) {
                    const double reached = (cooling.Cond.front() - cooling.Cond.back()) /
                                           (cooling.Cond.front() - step.WithoutCurrent());
                    iIec = networkstep::Iec60853Emergency(
                        ir, before, step.Before(), step.AtPermissible(), step.Beta(), reached);
                }
            }
            // IEC's formula takes the losses at the emergency current to follow the conductor's
            // resistance alone; the step follows each loss at its own temperature, the sheath's
            // circulating currents too. Where the two lie further apart than the allowance (twice
            // the rating for an hour, sheaths that carry half as much again as the conductor) the
            // step decides.
            const double reference =
                iIec > (1.0 + NetworkStepBelow) * iStep ? iStep : std::max(iStep, iIec);
            Expect(ie >= (1.0 - NetworkStepBelow) * reference,
                   "emergency current far below the network of the rating",
                   Format("%s: %.3f A for %d h after %d A, the step of the networks at the "
                          "permissible currents gives %.3f A (governed by %s), IEC 60853-2's "
                          "formula %.3f A",
                          name.c_str(), ie, hours, before, iStep,
                          step.Circuits()[bounds].Name.c_str(), iIec),
                   base, {command, StepCommand(name, rated, 0, hours, "base.kln")});
        }
    }
    // The step to it reaches the limit at the end, not before and not beyond: between the two
    // whole currents around it, by the square of the current.
    const auto lo = static_cast<std::int32_t>(std::floor(ie));
    const std::int32_t hi = lo + 1;
    const StepCurve a = Step(m_case.Content, name, before, lo, hours);
    const StepCurve b = Step(m_case.Content, name, before, hi, hours);
    const std::string stepCommand = StepCommand(name, before, lo, hours, "base.kln") + " and " +
                                    StepCommand(name, before, hi, hours, "base.kln");
    // An emergency current of a short duration may lie where there is no steady state: the step
    // to it says so and is not sound, but gives every hour.
    const auto everyHour = [hours](const StepCurve &c) {
        const bool noSteadyState =
            c.Messages.size() == 1 &&
            c.Messages.front().find(" A is er geen stationaire toestand: de geleider loopt weg") !=
                std::string::npos;
        return (c.Sound || noSteadyState) && c.Cond.size() == static_cast<std::size_t>(hours + 1);
    };
    if (!everyHour(a) || !everyHour(b)) {
        Expect(false, "step to the emergency current refused",
               Format("%s: emergency current %.3f A after %d A for %d h, but the step to it gives "
                      "no result",
                      name.c_str(), ie, before, hours),
               base, {command, stepCommand});
        return;
    }
    const double w =
        (ie * ie - lo * lo) / (static_cast<double>(hi) * hi - static_cast<double>(lo) * lo);
    double peak = -1e300;
    for (std::size_t h = 0; h < a.Cond.size(); ++h) {
        peak = std::max(peak, a.Cond[h] + w * (b.Cond[h] - a.Cond[h]));
    }
    const double end = a.Cond.back() + w * (b.Cond.back() - a.Cond.back());
    // The limit of the conductor: its temperature at the permissible current where it reaches a
    // limit there (its maximum, or its surface's where drying is to be avoided), else, where
    // another circuit of the same current governs, its maximum. Where the studied circuit bounds
    // the emergency current, the step ends at its limit (of a circuit whose surface would reach
    // the critical temperature first, somewhere below its maximum).
    // Beside a heat source held at its temperature, the study's rating keeps the source's heat of
    // the state before, and where drying is to be avoided its conductor there is the limit.
    if (held && m_omgeving.Lay == lBurriedAvoidDrying) {
        auto k = Study(m_case.Content, name);
        KeptSurroundings around(*k, before);
        double conductor = 0.0;
        bool reaches = false;
        if (around.Rating(&conductor, &reaches) > 0.0) {
            conductorAtRating = conductor;
            atLimit = reaches;
        }
    }
    const bool governs =
        governing == s->Circuit && (atLimit || m_omgeving.Lay != lBurriedAvoidDrying);
    const double limit = atLimit ? std::min<double>(s->Circuit->ThetaCondMax, conductorAtRating)
                                 : static_cast<double>(s->Circuit->ThetaCondMax);
    Expect(peak <= limit + EndTolerance, "emergency current overheats",
           Format("%s: %.3f A for %d h after %d A reaches %.3f degC, limit %.3f degC", name.c_str(),
                  ie, hours, before, peak, limit),
           base, {command, stepCommand});
    if (governs) {
        Expect(std::abs(end - limit) <= EndTolerance,
               "step to the emergency current misses the limit",
               Format("%s: %.3f A for %d h after %d A ends at %.3f degC, limit %.3f degC",
                      name.c_str(), ie, hours, before, end, limit),
               base, {command, stepCommand});
    }
}

namespace {

struct Profile {
    std::string Name;
    TUurTabel Values{};
    bool Default = false;
    bool Flat = false;
    bool Empty = false;
};

Profile ChooseProfile(Rng &rng)
{
    Profile p;
    const double r = rng.Uniform();
    if (r < 0.2) {
        p.Name = "default";
        p.Default = true;
        p.Values = StandaardDagprofiel();
    } else if (r < 0.35) {
        p.Name = "peak1";
        for (int h = 0; h < 24; ++h) {
            p.Values[static_cast<std::size_t>(h)] = h == 18 ? 100 : 10;
        }
    } else if (r < 0.45) {
        p.Name = "flat";
        p.Flat = true;
        for (int h = 0; h < 24; ++h) {
            p.Values[static_cast<std::size_t>(h)] = 100;
        }
    } else if (r < 0.55) {
        p.Name = "six-hour peak";
        for (int h = 0; h < 24; ++h) {
            p.Values[static_cast<std::size_t>(h)] = h >= 16 && h < 22 ? 100 : 20;
        }
    } else if (r < 0.8) {
        // A profile of the library of one day or one week.
        std::vector<const TPatroonType *> types;
        for (const auto &t : PatroonTypeLibrary) {
            if (t->Soort == -24 || t->Soort == -168) {
                types.push_back(t.get());
            }
        }
        const TPatroonType *t = rng.Pick(types);
        p.Name = t->Naam;
        const int n = -t->Soort;
        double peak = 0.0;
        for (int h = 1; h <= n; ++h) {
            peak = std::max(peak, t->f[h]);
        }
        for (int h = 1; h <= n; ++h) {
            p.Values[static_cast<std::size_t>(h - 1)] = std::round(100.0 * t->f[h] / peak);
        }
    } else if (r < 0.97) {
        p.Name = "random";
        for (int h = 0; h < 24; ++h) {
            p.Values[static_cast<std::size_t>(h)] = rng.Integer(0, 100);
        }
        p.Values[static_cast<std::size_t>(rng.Integer(0, 23))] = 100;
    } else {
        p.Name = "no load";
        p.Empty = true;
    }
    return p;
}

std::string ProfileText(const Profile &p)
{
    const std::int32_t days = ProfielDagen(p.Values);
    std::string text;
    for (std::int32_t h = 0; h < 24 * days; ++h) {
        text += Format("%.0f\n", p.Values[static_cast<std::size_t>(h)]);
    }
    return text;
}

} // namespace

void Checker::DailyCycle()
{
    if (m_cables.empty() || m_omgeving.Lay == lNone) {
        return;
    }
    const Profile profile = ChooseProfile(m_rng);
    std::vector<std::string> studied = m_cables;
    while (studied.size() > 3) {
        studied.erase(studied.begin() +
                      m_rng.Integer(0, static_cast<std::int32_t>(studied.size()) - 1));
    }
    std::vector<LocationFile> files = Base();
    if (!profile.Default) {
        files.push_back({"profile.txt", ProfileText(profile)});
    }
    for (const std::string &name : studied) {
        auto s = Study(m_case.Content, name);
        TOmgeving &o = *s->Net->Omgeving;
        // As the dialog and the driver prepare it.
        BerekenMaximaleStroom(*s->Solver, o, false, true, 1.0);
        const double imax = s->Circuit->Current_runtime;
        // The conductor temperatures at the permissible currents: a circuit that neighbours heat
        // above its maximum even without a current of its own stays below them.
        std::vector<double> rated;
        for (const TCircuit *c : o.CircuitList) {
            rated.push_back(c->ThetaCond[0]);
        }
        const double iselect = std::round(imax);
        const std::int32_t days = ProfielDagen(profile.Values);
        RResultaten r;
        const bool sound = BerekenDagcyclus(*s->Solver, s->Dynamisch, o, *s->Circuit, imax, iselect,
                                            profile.Values, days, r);
        const std::string command = Format("kelvo-rate --circuit %s --daily-cycle %s{base.kln}",
                                           name.c_str(), profile.Default ? "" : "{profile.txt} ");
        if (!sound) {
            ++m_tally.Refused;
            m_tally.Refusal(s->Messages.empty() ? std::string("daily cycle: no result")
                                                : s->Messages.front());
            continue;
        }
        // The responses are those of buried cables: in air no factor may come out.
        Expect(!IsLayInAir(m_omgeving.Lay), "daily cycle computed for cables in air",
               Format("%s, profile %s: M %.6g, factor %.6g", name.c_str(), profile.Name.c_str(),
                      r.Mminimum, r.Factor),
               files, {command});
        if (profile.Empty) {
            Expect(false, "profile without load gives a factor",
                   Format("%s: M %.6g, factor %.6g for a profile of zeros", name.c_str(),
                          r.Mminimum, r.Factor),
                   files, {command});
            continue;
        }
        const bool finite = std::isfinite(r.Mminimum) && std::isfinite(r.Factor) && r.Factor > 0.0;
        // M is the peak's current over the permissible current, which is found to a millionth.
        Expect(finite && r.Mminimum >= 1.0 - 1e-6, "daily-cycle factor below 1 or not finite",
               Format("%s, profile %s: M %.6g, factor %.6g", name.c_str(), profile.Name.c_str(),
                      r.Mminimum, r.Factor),
               files, {command});
        if (profile.Flat) {
            Expect(std::abs(r.Mminimum - 1.0) <= 1e-4, "flat profile: factor not 1",
                   Format("%s: M %.6g for a constant load", name.c_str(), r.Mminimum), files,
                   {command});
        }
        double peak = -1e300;
        std::size_t peakHour = 0;
        for (std::size_t h = 0; h < r.VirtueleGeleidertemperatuur_graden.size(); ++h) {
            if (r.VirtueleGeleidertemperatuur_graden[h] > peak) {
                peak = r.VirtueleGeleidertemperatuur_graden[h];
                peakHour = h;
            }
        }
        // No circuit of the location passes its limit (or the temperature its neighbours' heat
        // gives it at the permissible currents, where that is higher) at the factor found, and
        // one reaches it,
        // the one that decides the factor: alone, the studied circuit; circuits at their own
        // limits each reach it unless a neighbour at its limit holds them; among circuits that
        // carry one current the first to reach it, not always the one at its limit in the
        // steady state (the others may answer a peak faster). Where drying must be avoided the
        // surface governs, and no conductor need reach its maximum.
        const double limit = s->Circuit->ThetaCondMax;
        const bool avoid = m_omgeving.Lay == lBurriedAvoidDrying;
        const std::vector<double> &peaks = s->Dynamisch.Dagcyclus.PiekPerCircuit;
        double closest = -1e300; // the highest peak less its limit, over the cable circuits
        std::string above;
        for (std::size_t j = 0; j < peaks.size() && j < o.CircuitList.size(); ++j) {
            const TCircuit &c = *o.CircuitList[j];
            if (!IsKabelCircuit(c) || !c.Kabeltype || c.Kabeltype->n_cond <= 0) {
                continue;
            }
            const double own = std::max<double>(c.ThetaCondMax, rated[j]);
            closest = std::max(closest, peaks[j] - own);
            if (peaks[j] > own + EndTolerance) {
                above += Format(" %s %.3f degC (limit %.3f);", c.Naam.c_str(), peaks[j], own);
            }
        }
        const std::string numbers =
            Format("%s, profile %s: M %.4f, factor %.4f, peak %.3f degC at hour %zu, limit %d degC",
                   name.c_str(), profile.Name.c_str(), r.Mminimum, r.Factor, peak, peakHour,
                   s->Circuit->ThetaCondMax);
        Expect(peak <= limit + EndTolerance && above.empty(),
               "daily cycle: virtual peak above the limit", numbers + above, files, {command});
        if (!avoid) {
            const bool alone = m_facts.Cables == 1;
            Expect(alone ? std::abs(peak - limit) <= EndTolerance : closest >= -EndTolerance,
                   "daily cycle: virtual peak not at the limit",
                   numbers + Format(", the circuit closest to its limit %.3f K from it", closest),
                   files, {command});
        }
    }
}

bool CheckRecorder::Expect(bool good, const std::string &check, const std::string &details,
                           std::vector<LocationFile> files, std::vector<std::string> commands)
{
    ++m_tally.Checked;
    if (!good) {
        Violation v;
        v.Case = m_case;
        v.Check = check;
        v.Details = details;
        v.Files = std::move(files);
        v.Commands = std::move(commands);
        v.Tags = m_tags;
        m_violations.push_back(std::move(v));
    }
    return good;
}

bool CheckRecorder::Refusal(bool ok, const std::vector<std::string> &messages,
                            const std::string &what, std::vector<LocationFile> files,
                            const std::string &command)
{
    if (ok) {
        return false;
    }
    const bool said = std::any_of(messages.begin(), messages.end(),
                                  [](const std::string &m) { return !Blank(m); });
    if (Expect(said, "refusal without a message",
               what + ": the calculation failed and said nothing", std::move(files), {command})) {
        ++m_tally.Refused;
        m_tally.Refusal(messages.empty() ? std::string("?") : messages.front());
    }
    return true;
}

void Tally::Refusal(const std::string &reason)
{
    for (auto &entry : RefusalReasons) {
        if (entry.first == reason) {
            ++entry.second;
            return;
        }
    }
    RefusalReasons.emplace_back(reason, 1);
}

const char *FamilyName(Family family)
{
    switch (family) {
    case Family::SteadyState:
        return "steady state";
    case Family::StepLoad:
        return "step load";
    case Family::EmergencyCurrent:
        return "emergency current";
    case Family::DailyCycle:
        return "daily cycle";
    case Family::CycleAgainstStep:
        return "daily cycle against the step load";
    case Family::GroupEmergency:
        return "emergency current of equally loaded circuits";
    case Family::HeldSourceTwin:
        return "emergency current beside held heat sources against the fixed-heat twin";
    case Family::LockedNeighbourTwin:
        return "emergency current beside a locked neighbour against the fixed-heat twin";
    }
    return "?";
}

void CheckCase(const GeneratedCase &generated, Family family, std::vector<Violation> &violations,
               Tally &tally, bool every)
{
    ++tally.Cases;
    Checker checker(generated, violations, tally, every);
    switch (family) {
    case Family::SteadyState:
        checker.SteadyState();
        CheckMeasuringPointsAndMirrors(generated, violations, tally, every);
        CheckFlatPairCorrection(generated, violations, tally);
        CheckDuctBankFormula(generated, violations, tally);
        CheckDuctBankDirection(generated, violations, tally);
        break;
    case Family::StepLoad:
        checker.StepLoad();
        break;
    case Family::EmergencyCurrent:
        checker.EmergencyCurrent();
        break;
    case Family::DailyCycle:
        checker.DailyCycle();
        break;
    case Family::CycleAgainstStep:
        CheckCycleAgainstStep(generated, violations, tally);
        break;
    case Family::GroupEmergency:
        CheckGroupEmergency(generated, violations, tally);
        break;
    case Family::HeldSourceTwin:
        CheckHeldSourceTwin(generated, violations, tally);
        break;
    case Family::LockedNeighbourTwin:
        CheckLockedNeighbourTwin(generated, violations, tally);
        break;
    }
}

std::vector<std::string> WriteViolationFiles(const Violation &violation, const std::string &folder)
{
    std::string check;
    for (const char c : violation.Check) {
        check += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    }
    std::filesystem::create_directories(folder);
    std::map<std::string, std::string> paths;
    for (const LocationFile &f : violation.Files) {
        const std::string path =
            folder + "/case" + std::to_string(violation.Case) + "-" + check + "-" + f.Suffix;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << f.Content;
        paths[f.Suffix] = path;
    }
    std::vector<std::string> commands;
    for (std::string command : violation.Commands) {
        for (const auto &[suffix, path] : paths) {
            const std::string key = "{" + suffix + "}";
            for (std::size_t at = command.find(key); at != std::string::npos;
                 at = command.find(key)) {
                command.replace(at, key.size(), path);
            }
        }
        commands.push_back(command);
    }
    return commands;
}

std::string Report(const std::vector<Violation> &violations, const Tally &tally,
                   const Settings &settings, Family family)
{
    std::ostringstream out;
    out << "Location sweep, " << FamilyName(family) << ": seed " << settings.Seed << ", cases "
        << settings.First << " to " << settings.First + settings.Count - 1 << ", " << tally.Checked
        << " checks, " << tally.Refused << " refusals with a message, " << violations.size()
        << " violations\n";
    if (tally.LowestShare <= tally.HighestShare) {
        out << Format(
            "  the program against its twin %+.2f %% .. %+.2f %%; the largest end above a "
            "limit in the step on its own %+.3f K\n",
            100.0 * (tally.LowestShare - 1.0), 100.0 * (tally.HighestShare - 1.0),
            tally.LargestExcess);
    }
    std::map<std::string, std::int32_t> perCheck;
    for (const Violation &v : violations) {
        ++perCheck[v.Check];
    }
    for (const auto &[check, count] : perCheck) {
        out << "  " << count << "  " << check << "\n";
    }
    std::map<std::string, std::int32_t> shown;
    for (const Violation &v : violations) {
        if (!settings.Verbose && shown[v.Check]++ >= 3) {
            continue;
        }
        out << "case " << v.Case << ": " << v.Check << "\n    " << v.Details << "\n    (" << v.Tags
            << ")\n";
        const std::vector<std::string> commands =
            settings.OutputFolder.empty() ? v.Commands
                                          : WriteViolationFiles(v, settings.OutputFolder);
        for (const std::string &c : commands) {
            out << "    " << c << "\n";
        }
    }
    if (!tally.RefusalReasons.empty()) {
        out << "Refusals:\n";
        for (const auto &[reason, count] : tally.RefusalReasons) {
            out << "  " << count << "  " << reason << "\n";
        }
    }
    return out.str();
}

} // namespace kelvo::sweep
