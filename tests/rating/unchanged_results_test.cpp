// The solver's results on many locations against a table of its earlier results
// (tests/data/rating/unchanged/*.tsv): the sample locations, the
// reference and refused locations, the 61 buried circuits of the solver benchmark (each alone
// and together, equally loaded too) and the 1,000 circuits of the large benchmark location (each
// alone; the first ones together in groups of 61, and equally loaded in groups of 40), all in both
// modes. Every number must agree within 1e-9 relative (temperatures within 1e-9 K), every outcome
// and message must be the same.
//
// The tables are written by running this program with KELVO_WRITE_UNCHANGED_RESULTS set to the
// folder to write them into; they must only be written again when a result is meant to change
// (they were last written when a run-away conductor came to be named, the three pseudo-cables of
// a heat source or measuring point to feel the same heating, with the largest at index 0, and
// the loss of a three-core circuit to be that of its three cores; and when cables of different
// circuits that overlap began to heat each other as if touching, which changed the groups of the
// large location whose circuits overlap and the locations where circuits overlap, and the second
// and third cable of a single-core circuit rated as a trefoil in air began to carry the
// temperatures of the cable computed, which they lacked; when each single-core cable came to
// give off the heat of its own losses instead of those of the cable computed last, which moved
// every location with single-core circuits by at most 0.12 K and 0.16 % of a current, a circuit
// without a sound result came to keep its temperatures and heat at -1 and no records, and a
// measuring point came to read no more than the warmest surface around it; and when a circuit
// with partial drying came to be heated by its own cables through their images, as without
// drying, with the ground drying beyond the isotherm only and never the air and walls of ducts,
// which changed the sample with partial drying and the reference and refused locations with it,
// and added locations of partial drying in ducts and of a pipe-type cable; and when the coupled
// maximum-current passes came to end only where the rises lie within the tolerance of where they
// settle, not merely where a pass's residual does, which moved the reference location of partial
// drying in moist ground by 0.003 A and its conductors by 0.004 K; and when a refused location
// was added whose circuits take each other's margin, so that no state has them all at their
// limits; and when each single-core cable came to report the sheath loss factor at its own
// temperatures instead of the last computed cable's, which moved only those factors, and a
// magnetic steel pipe round the cores of a pipe-type cable came to carry its loss, which took
// the pipe-type location from 808.28 A to 779.28 A; and when a circuit of single-core cables
// came to report the conductor's resistance, skin and proximity factors and loss of its
// governing (hottest) cable instead of the last computed one's, which moved only those, by up
// to 2.2 % of Rac where its cables lie at temperatures far apart; and when circuits in a duct
// bank that conducts better than the soil came to heat each other as the bank's formula gives
// it where that exceeds the soil everywhere, and more beside an edge of the bank, which moved
// only the refused location whose circuits take each other's margin; and when circuits in a
// bank that conducts worse than the soil came to heat each other a share of the way on to the
// bank's material everywhere, which moved the sample with the duct bank from 322.53 / 315.97 A
// to 321.45 / 314.74 A; and when the bank's factor for the soil beyond it came to be bounded so
// that equally heated cables stay between the bank's material and the soil everywhere, which
// moved only the refused location whose circuits take each other's margin, in a bank of 832 x 230
// mm, from 80.36 / 85.34 / 111.33 A to 82.26 / 87.39 / 113.98 A; and when a circuit's own heat
// came to take a factor bounded by its own cables alone as well (no longer lowered by a lightly
// loaded neighbour to the one factor of all the bank's heat), which moved that location again,
// to 81.42 / 83.79 / 116.46 A, its conductors at the given currents 0.05 to 0.67 K warmer; and
// when the sheath eddy-current factors came to run on without a step where the formula's
// corrections begin (m = 0.1), which raised the factors of the 150 kV lead-sheathed trefoils of
// the 61 buried circuits, whose m lies just below 0.1, by 8 %, their permissible currents by up
// to 0.13 % lower (975.27 to 974.01 A) and their conductors at the given currents up to 0.05 K
// warmer; and when a cable's own steps came to settle to 1E-6 K where drying is avoided, which
// moved only the refused location whose circuits take each other's margin, its currents by up to
// 1.1E-7 of themselves and its conductors by up to 4E-6 K, its ducts from 2.8E-6 K off their
// limit to 4E-9); and when two refused locations were added whose ducts overlap where drying is
// avoided (the location and its mirror image, refused alike).

#include "buried_location.h"
#include "largelocation.h"
#include "locationfile/loadnetwerk.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

namespace fs = std::filesystem;

std::string TableDir()
{
    return std::string(KELVO_TEST_DATA_DIR) + "/rating/unchanged";
}

// The numbers of one circuit by name, in a fixed order. The short list holds the columns of
// the development driver; the full one adds the result records.
struct Quantities {
    std::vector<std::string> names;
    std::vector<double> values;
    void add(const std::string &name, double value)
    {
        names.push_back(name);
        values.push_back(value);
    }
    template <typename Array> void addArray(const std::string &name, const Array &a, int low)
    {
        for (int i = low; i < low + static_cast<int>(a.size()); ++i) {
            add(name + "[" + std::to_string(i) + "]", a[i]);
        }
    }
};

Quantities DriverColumns(const TCircuit &c)
{
    Quantities q;
    q.add("Current_runtime", c.Current_runtime);
    q.addArray("ThetaCond", c.ThetaCond, 0);
    q.add("ThetaShe[0]", c.ThetaShe[0]);
    q.add("ThetaArm[0]", c.ThetaArm[0]);
    q.add("ThetaServ[0]", c.ThetaServ[0]);
    q.add("ThetaDuct[0]", c.ThetaDuct[0]);
    q.addArray("Wtot", c.Wtot, 1);
    q.addArray("lambda_1", c.lambda_1, 1);
    const TResults *r = c.Results.get();
    q.add("T1", r ? r->T1 : 0.0);
    q.add("T2", r ? r->T2 : 0.0);
    q.add("T3", r ? r->T3 : 0.0);
    for (int k = 1; k <= 3; ++k) {
        q.add("T4[" + std::to_string(k) + "]", r ? r->T4[k] : 0.0);
    }
    q.add("Rac", r ? r->Rac : 0.0);
    q.add("Records", r ? 1.0 : 0.0);
    return q;
}

Quantities AllQuantities(const TCircuit &c)
{
    Quantities q = DriverColumns(c);
    q.add("s", c.s);
    q.add("HeldSourceHeat", c.HeldSourceHeat);
    q.add("CableToCalculate", c.CableToCalculate);
    for (const auto &[name, a] :
         {std::pair<const char *, const TThetaArray *>{"ThetaShe", &c.ThetaShe},
          {"ThetaArm", &c.ThetaArm},
          {"ThetaServ", &c.ThetaServ},
          {"ThetaDuct", &c.ThetaDuct}}) {
        for (int k = 1; k <= 3; ++k) {
            q.add(std::string(name) + "[" + std::to_string(k) + "]", (*a)[k]);
        }
    }
    if (const TResults *r = c.Results.get()) {
        q.addArray("T_Geleider", r->T_Geleider, 0);
        q.addArray("T_Afscherming", r->T_Afscherming, 0);
        q.addArray("T_Armering", r->T_Armering, 0);
        q.addArray("T_Buitenmantel", r->T_Buitenmantel, 0);
        q.addArray("T_Buis", r->T_Buis, 0);
        q.add("Rdc", r->Rdc);
        q.add("yp", r->yp);
        q.add("ys", r->ys);
        q.add("kp", r->kp);
        q.add("ks", r->ks);
        q.add("Rs", r->Rs);
        q.add("Ra", r->Ra);
        q.add("Inductie", r->Inductie);
        q.add("Capaciteit", r->Capaciteit);
        q.add("Geleiderverlies", r->Geleiderverlies);
        q.add("Dielectrischverlies", r->Dielectrischverlies);
        q.add("Circuitverlies", r->Circuitverlies);
        q.addArray("Lambda1accent", r->Lambda1accent, 1);
        q.addArray("Lambda1dubbelaccent", r->Lambda1dubbelaccent, 1);
        q.addArray("Lambda1", r->Lambda1, 1);
        q.add("Lambda2", r->Lambda2);
        q.add("T4[0]", r->T4[0]);
        q.add("T4_accent", r->T4_accent);
        q.add("T4_dubbelaccent", r->T4_dubbelaccent);
        q.add("T4_tripleaccent", r->T4_tripleaccent);
    }
    if (const TIEC287Values *v = c.IEC287_Values.get()) {
        q.add("V.T1", v->T1);
        q.add("V.T2", v->T2);
        q.add("V.T3", v->T3);
        q.add("V.T4", v->T4);
        q.addArray("V.Wcond", v->Wcond, 0);
        q.addArray("V.Wsh", v->Wsh, 0);
        q.addArray("V.Warm", v->Warm, 0);
        q.add("V.lambda_2", v->lambda_2);
        q.add("V.Rac", v->Rac);
    }
    return q;
}

// Twelve significant digits: rounding leaves far less than the tolerance.
std::string Number(double value)
{
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
    return std::string(buffer, r.ptr);
}

// One table of lines: "run", "outcome" and "message", "columns" (the quantities of the circuit
// lines after it) and "circuit" (its name and its numbers).
class Table {
public:
    void run(const std::string &name) { m_lines.push_back("run\t" + name); }
    void ambient(double value) { m_lines.push_back("ambient\t" + Number(value)); }
    void outcome(const std::string &text) { m_lines.push_back("outcome\t" + text); }
    void message(std::string text)
    {
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\t', ' ');
        m_lines.push_back("message\t" + text);
    }
    void circuit(const std::string &name, const Quantities &q)
    {
        std::string columns = "columns";
        for (const auto &n : q.names) {
            columns += "\t" + n;
        }
        if (columns != m_columns) {
            m_lines.push_back(columns);
            m_columns = columns;
        }
        std::string line = "circuit\t" + name;
        for (const double v : q.values) {
            line += "\t" + Number(v);
        }
        m_lines.push_back(std::move(line));
    }
    const std::vector<std::string> &lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    std::string m_columns;
};

struct Outcome {
    bool ok = false;
    TStringList errors;
    std::vector<std::string> messages;
};

void RecordOutcome(Table &t, const Outcome &o)
{
    t.outcome(o.ok ? "ok" : "failed");
    for (const auto &e : o.errors) {
        t.message(e);
    }
    for (const auto &m : o.messages) {
        t.message(m);
    }
}

// The ambient temperature of the circuits of an environment.
double AmbientOf(const TOmgeving &o)
{
    return IsLayInAir(o.Lay) ? o.ThetaAmb_Bovengronds : o.ThetaAmb_Ondergronds;
}

// A location-level calculation as the development driver runs it.
Outcome CalculateLocation(TNetwerk &net, bool maxCurrent)
{
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    Outcome o;
    SolverContext context([&o](const std::string &text) { o.messages.push_back(text); });
    TStringList warnings;
    o.ok = maxCurrent ? CalculateMaxCurrents(context, net, nullptr, 0, GlobalOptions->Calc,
                                             o.errors, warnings)
                      : CalculateTemperatures(context, net, nullptr, 0, GlobalOptions->Calc,
                                              o.errors, warnings, false);
    return o;
}

// The location-level calculation; every quantity of the results (all), or the driver's columns.
void RecordLocation(Table &t, const std::string &run, TNetwerk &net, bool maxCurrent, bool all)
{
    t.run(run + (maxCurrent ? " max-current" : " temperatures"));
    t.ambient(AmbientOf(*net.Omgeving));
    RecordOutcome(t, CalculateLocation(net, maxCurrent));
    for (const TCircuit *c : net.Omgeving->CircuitList) {
        t.circuit(c->Naam, all ? AllQuantities(*c) : DriverColumns(*c));
    }
}

// Every location file of a folder, read afresh for each mode.
void RecordFolder(Table &t, const std::string &label, const std::string &folder)
{
    std::vector<std::string> files;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".kln") {
            files.push_back(entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;
    for (const std::string &file : files) {
        for (const bool maxCurrent : {false, true}) {
            auto net = NieuwNetwerk();
            TStringList messages;
            TStringList warnings;
            LoadNetwerk(*net, folder + "/" + file, messages, warnings);
            RecordLocation(t, label + "/" + file, *net, maxCurrent, true);
        }
    }
}

// Circuits of a location through the environment dispatch, the first `count` of them: each alone
// (groupSize 1) or in consecutive groups, the group as the environment's circuit list.
void RecordGroups(Table &t, const std::string &label, TNetwerk &net, std::size_t groupSize,
                  std::size_t count, bool maxCurrent)
{
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    std::vector<TCircuit *> all;
    for (const auto &tak : net.TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            all.push_back(c);
        }
    }
    all.resize(std::min(all.size(), count));
    TOmgeving &o = *net.Omgeving;
    for (std::size_t first = 0; first < all.size(); first += groupSize) {
        const std::size_t last = std::min(all.size(), first + groupSize);
        o.CircuitList.assign(all.begin() + static_cast<std::ptrdiff_t>(first),
                             all.begin() + static_cast<std::ptrdiff_t>(last));
        for (TCircuit *c : o.CircuitList) {
            c->Current_runtime = c->Stroom;
        }
        Outcome out;
        SolverContext context([&out](const std::string &text) { out.messages.push_back(text); });
        const MessageRun messageRun(context);
        const std::int32_t code = CalculateEnvironment(context, *o.CircuitList.front(), o,
                                                       !maxCurrent, 1.0, false, false, false, 0);
        t.run(label + " " + std::to_string(first + 1) + "-" + std::to_string(last) +
              (maxCurrent ? " max-current" : " temperatures"));
        t.ambient(AmbientOf(o));
        t.outcome(std::to_string(code));
        for (const auto &m : out.messages) {
            t.message(m);
        }
        for (const TCircuit *c : o.CircuitList) {
            t.circuit(c->Naam, DriverColumns(*c));
        }
    }
    o.CircuitList.clear();
}

// The large location with the derived settings of every circuit brought up to date (the outer
// diameter the calculation uses, the places of the cables), as a dialog or the reader leaves them.
std::unique_ptr<TNetwerk> LargeLocation(bool equallyLoaded)
{
    auto net = MakeLargeLocation();
    net->Omgeving->GelijkbelasteCircuits = equallyLoaded;
    for (const auto &tak : net->TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            std::string report;
            CheckCircuit(c, *net->Omgeving, ckKabelCircuit, report, true);
        }
    }
    return net;
}

// The runs of one table, by its file name.
Table Compute(const std::string &name)
{
    Table t;
    if (name == "locations.tsv") {
        const std::string data = std::string(KELVO_TEST_DATA_DIR) + "/rating";
        RecordFolder(t, "examples", KELVO_EXAMPLES_DIR);
        RecordFolder(t, "reference", data + "/reference");
        RecordFolder(t, "refused", data + "/refused");
    } else if (name == "buried61.tsv") {
        for (const bool maxCurrent : {false, true}) {
            auto one = BuriedLocation(1, 250.0, false);
            RecordLocation(t, "1 circuit", *one, maxCurrent, true);
            auto net = BuriedLocation(61, 250.0, false);
            RecordLocation(t, "61 circuits", *net, maxCurrent, false);
            auto equal = BuriedLocation(61, 250.0, true);
            RecordLocation(t, "61 circuits equally loaded", *equal, maxCurrent, false);
        }
        for (const bool maxCurrent : {false, true}) {
            auto net = BuriedLocation(61, 250.0, false);
            RecordGroups(t, "61 circuits alone", *net, 1, 61, maxCurrent);
        }
    } else if (name == "large_alone.tsv") {
        for (const bool maxCurrent : {false, true}) {
            auto net = LargeLocation(false);
            RecordGroups(t, "large alone", *net, 1, 1000, maxCurrent);
        }
    } else if (name == "large_groups.tsv") {
        for (const bool maxCurrent : {false, true}) {
            auto net = LargeLocation(false);
            RecordGroups(t, "large groups", *net, MaxSolverCircuits, 3 * MaxSolverCircuits,
                         maxCurrent);
        }
        for (const bool maxCurrent : {false, true}) {
            auto net = LargeLocation(true);
            RecordGroups(t, "large groups equally loaded", *net, 40, 80, maxCurrent);
        }
    }
    return t;
}

std::vector<std::string> ReadLines(const std::string &path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Split(const std::string &line, char separator)
{
    std::vector<std::string> parts(1);
    for (const char c : line) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

bool IsTemperature(const std::string &quantity)
{
    return quantity.rfind("Theta", 0) == 0 || quantity.rfind("T_", 0) == 0;
}

// Within 1e-9 relative, temperatures within 1e-9 K; not-a-number only where it was.
bool Agrees(const std::string &quantity, double expected, double actual)
{
    if (std::isnan(expected) || std::isnan(actual)) {
        return std::isnan(expected) && std::isnan(actual);
    }
    if (expected == actual) {
        return true;
    }
    const double difference = std::abs(expected - actual);
    if (IsTemperature(quantity)) {
        return difference <= 1e-9;
    }
    return difference <= 1e-9 * std::max(std::abs(expected), std::abs(actual));
}

// Compares two "circuit" lines number by number, the quantities named by `columns`; the
// differences as text.
std::string CompareCircuitLines(const std::vector<std::string> &columns,
                                const std::string &expected, const std::string &actual)
{
    const auto e = Split(expected, '\t');
    const auto a = Split(actual, '\t');
    if (e.size() != a.size() || e.size() != columns.size() + 1 || e[1] != a[1]) {
        return "other circuit or other quantities: " + actual;
    }
    std::string differences;
    for (std::size_t i = 2; i < e.size(); ++i) {
        const double ev = std::strtod(e[i].c_str(), nullptr);
        const double av = std::strtod(a[i].c_str(), nullptr);
        if (!Agrees(columns[i - 1], ev, av)) {
            differences += " " + columns[i - 1] + " " + e[i] + " now " + a[i] + ";";
        }
    }
    return differences.empty() ? std::string() : e[1] + ":" + differences;
}

class UnchangedResults : public testing::TestWithParam<const char *> {};

TEST_P(UnchangedResults, AgreeWithTheTable)
{
    const std::string name = GetParam();
    const Table t = Compute(name);
    ASSERT_FALSE(t.lines().empty());
    if (const char *folder = std::getenv("KELVO_WRITE_UNCHANGED_RESULTS")) {
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        for (const auto &line : t.lines()) {
            out << line << '\n';
        }
        ASSERT_TRUE(out.good());
        GTEST_SKIP() << "written: " << name;
    }
    const auto expected = ReadLines(TableDir() + "/" + name);
    ASSERT_EQ(expected.size(), t.lines().size()) << name;
    std::string run;
    std::vector<std::string> columns;
    std::size_t circuits = 0;
    std::size_t failures = 0;
    for (std::size_t i = 0; i < expected.size() && failures < 20; ++i) {
        const std::string &e = expected[i];
        const std::string &a = t.lines()[i];
        if (e.rfind("run\t", 0) == 0) {
            run = e.substr(4);
        }
        if (e.rfind("columns\t", 0) == 0) {
            columns = Split(e, '\t');
        }
        if (e.rfind("circuit\t", 0) == 0) {
            ++circuits;
            const std::string differences = CompareCircuitLines(columns, e, a);
            if (!differences.empty()) {
                ADD_FAILURE() << run << ": " << differences;
                ++failures;
            }
        } else if (e != a) {
            ADD_FAILURE() << run << ": expected \"" << e << "\", got \"" << a << "\"";
            ++failures;
        }
    }
    EXPECT_GT(circuits, 0u);
}

INSTANTIATE_TEST_SUITE_P(Tables, UnchangedResults,
                         testing::Values("locations.tsv", "buried61.tsv", "large_alone.tsv",
                                         "large_groups.tsv"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string n = info.param;
                             n = n.substr(0, n.find('.'));
                             return n;
                         });

} // namespace
} // namespace kelvo
