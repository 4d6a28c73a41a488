// The generator of the location sweep: valid locations from the samples and the shipped library.

#include "location_sweep.h"
#include "locationfile/loadk24.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/circuitoverlap.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "typelib/leestypen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace kelvo::sweep {

// ---------------------------------------------------------------------------------------------
// Random numbers

std::uint64_t Rng::Next()
{
    // The state moves on by an odd constant, so it passes through all 2^64 values before it
    // repeats, and the shifts and multiplications then scatter its bits. Unsigned arithmetic wraps
    // the same way everywhere, so a state gives the same numbers on every platform.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The result
// lies from 0 up to but not including 1, so Chance(1.0) always holds and Chance(0.0) never does.
double Rng::Uniform()
{
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double Rng::Uniform(double a, double b)
{
    return a + (b - a) * Uniform();
}

// Both ends can be drawn: Integer(4, 6) has a span of 3 and gives 4, 5 or 6. The span is taken in
// 64 bits so that b - a cannot overflow. b must not be below a: with b = a - 1 the span is 0 and
// the remainder has no meaning.
std::int32_t Rng::Integer(std::int32_t a, std::int32_t b)
{
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1);
    return static_cast<std::int32_t>(a + static_cast<std::int64_t>(Next() % span));
}

bool Rng::Chance(double p)
{
    return Uniform() < p;
}

// Draws a whole number of steps, so the result is a multiple of step and not a offset from a.
// Rounded(0.5, 3.0, 0.05) draws 10 to 60 steps. The 1e-9 keeps an end that the division puts just
// beside a whole number. At least one multiple of step must lie between a and b.
double Rng::Rounded(double a, double b, double step)
{
    const auto lo = static_cast<std::int32_t>(std::ceil(a / step - 1e-9));
    const auto hi = static_cast<std::int32_t>(std::floor(b / step + 1e-9));
    return Integer(lo, hi) * step;
}

// ---------------------------------------------------------------------------------------------
// Settings

namespace {

// An unset or empty variable gives the fallback. The text must be a number to its last character:
// "12" is read, "12x" throws, so a mistyped setting stops the run and does not quietly choose
// other cases.
std::int64_t EnvInteger(const char *name, std::int64_t fallback)
{
    const char *text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char *end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0') {
        throw std::runtime_error(std::string(name) + " is not a whole number: " + text);
    }
    return value;
}

} // namespace

// The default seed goes through a signed integer and back, which leaves its bits as they were,
// also above the signed range.
Settings SettingsFromEnvironment(std::uint64_t defaultSeed, std::int32_t defaultCount)
{
    Settings s;
    s.Seed = static_cast<std::uint64_t>(
        EnvInteger("KELVO_SWEEP_SEED", static_cast<std::int64_t>(defaultSeed)));
    s.Count = static_cast<std::int32_t>(EnvInteger("KELVO_SWEEP_CASES", defaultCount));
    s.First = static_cast<std::int32_t>(EnvInteger("KELVO_SWEEP_FIRST", 0));
    // Read after the count and the first case because it overrides both: KELVO_SWEEP_CASE=37 runs
    // case 37 alone, whatever the other two say. The fallback of -1 stands for no single case, as
    // 0 is a valid case number.
    const std::int64_t single = EnvInteger("KELVO_SWEEP_CASE", -1);
    if (single >= 0) {
        s.First = static_cast<std::int32_t>(single);
        s.Count = 1;
    }
    if (const char *out = std::getenv("KELVO_SWEEP_OUT")) {
        s.OutputFolder = out;
    }
    s.Verbose = EnvInteger("KELVO_SWEEP_VERBOSE", 0) != 0;
    s.Every = EnvInteger("KELVO_SWEEP_EVERY", 0) != 0;
    return s;
}

const char *InstallationName(Installation installation)
{
    switch (installation) {
    case Installation::Buried:
        return "buried";
    case Installation::BuriedDucts:
        return "buried in ducts";
    case Installation::DuctBank:
        return "duct bank";
    case Installation::Trough:
        return "buried trough";
    case Installation::Air:
        return "air";
    case Installation::Sun:
        return "air with sun";
    case Installation::TroughInAir:
        return "trough in air";
    case Installation::NoLaying:
        return "no laying";
    }
    // Reached only with a value outside the enumeration. The switch has no default, so a compiler
    // that checks enumerations can point out a kind without a name.
    return "?";
}

// ---------------------------------------------------------------------------------------------
// Reading and writing

std::string WriteLocation(const TNetwerk &netwerk)
{
    std::string buffer;
    WriteNetwerkK24(netwerk, buffer);
    return buffer;
}

// Stricter than loading alone: one message or warning is enough to get null, even where the loader
// reports no problem. The text of both is then in problem. On success problem is empty and the
// caller owns the network.
std::unique_ptr<TNetwerk> ReadLocation(const std::string &content, std::string &problem)
{
    TStringList lines;
    SplitLines(content, lines);
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    bool problems = false;
    LoadNetwerkK24(lines, *netwerk, messages, problems, {}, &warnings);
    problem.clear();
    for (const auto &m : messages) {
        problem += m + "\n";
    }
    for (const auto &w : warnings) {
        problem += w + "\n";
    }
    if (problems || !problem.empty()) {
        return nullptr;
    }
    return netwerk;
}

// Never returns null: a location that does not load without messages throws, with the loader's
// text. Use it where the content has been read back before, and OpenListed where the caller
// handles null itself.
std::unique_ptr<TNetwerk> OpenLocation(const std::string &content)
{
    std::string problem;
    auto net = ReadLocation(content, problem);
    if (net == nullptr) {
        throw std::runtime_error("a location of the sweep is not read back: " + problem);
    }
    return net;
}

// Also runs CollectCircuits, needed before a caller such as CheckCycleAgainstStep walks
// Omgeving->CircuitList. Null where the location is not read.
std::unique_ptr<TNetwerk> OpenListed(const std::string &content)
{
    std::string problem;
    auto net = ReadLocation(content, problem);
    if (net != nullptr) {
        CollectCircuits(*net);
    }
    return net;
}

// Walks TakLijst itself, so it works on a network whose circuits have not been collected, and
// right after one was added. The pointers stay the network's own: they are good only as long as it
// lives and keeps those circuits.
std::vector<TCircuit *> CircuitsOf(TNetwerk &net)
{
    std::vector<TCircuit *> list;
    for (auto &tak : net.TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            list.push_back(c);
        }
    }
    return list;
}

TCircuit *CircuitNamed(TNetwerk &net, const std::string &name)
{
    for (TCircuit *c : CircuitsOf(net)) {
        if (c->Naam == name) {
            return c;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The library and the samples

namespace {

// The types are pointers into KabeltypeLibrary, which owns them, so that library must not be
// emptied or reloaded while a sweep runs. The samples are kept as text, to be parsed afresh for
// each location.
struct Library {
    std::vector<const TKabeltype *> SingleCore;
    std::vector<const TKabeltype *> ThreeCore;
    std::vector<const TKabeltype *> HeatSources;
    std::vector<const TKabeltype *> MeasuringPoints;
    std::map<std::string, std::string> Samples; // file name, text
};

// One library for the whole process, made at the first call and empty until Prepare fills it.
Library &TheLibrary()
{
    static Library library;
    return library;
}

// Only the text is put in lower case, so part must be given in lower case to be found. The
// characters go through unsigned char because tolower is not defined for negative values.
bool Contains(const std::string &text, const char *part)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(part) != std::string::npos;
}

std::string ReadFile(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        throw std::runtime_error("cannot read " + path);
    }
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
    }
    std::fclose(f);
    return text;
}

} // namespace

// May be called before every case, as Generate does: once there are samples it returns at once.
// The generator, MeasuringPointType and HeatSourceType need it to have run.
void Prepare()
{
    Library &lib = TheLibrary();
    if (!lib.Samples.empty()) {
        return;
    }
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    TStringList messages;
    if (!ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages)) {
        std::string text = "the shipped type library was not read:";
        for (const auto &m : messages) {
            text += " " + m;
        }
        throw std::runtime_error(text);
    }
    // One or three conductors make a cable. Any other type is recognised by a word in its name,
    // and one with neither word is passed over.
    for (const auto &type : KabeltypeLibrary) {
        if (type->n_cond == 1) {
            lib.SingleCore.push_back(type.get());
        } else if (type->n_cond == 3) {
            lib.ThreeCore.push_back(type.get());
        } else if (Contains(type->Naam, "warmtebron")) {
            lib.HeatSources.push_back(type.get());
        } else if (Contains(type->Naam, "meetpunt")) {
            lib.MeasuringPoints.push_back(type.get());
        }
    }
    // Each list must have an entry: the generator picks from them and the two functions below take
    // the first element, which an empty vector does not have.
    if (lib.SingleCore.empty() || lib.ThreeCore.empty() || lib.HeatSources.empty() ||
        lib.MeasuringPoints.empty()) {
        throw std::runtime_error("the shipped type library lacks a kind of type");
    }
    for (const char *name : {"enkel_circuit_in_grond.kln", "drie_circuits_onderlinge_opwarming.kln",
                             "buizenblok_warmtebron_meetpunt.kln", "circuit_in_lucht.kln"}) {
        lib.Samples[name] = ReadFile(std::string(KELVO_EXAMPLES_DIR) + "/" + name);
    }
}

const TKabeltype &MeasuringPointType()
{
    return *TheLibrary().MeasuringPoints.front();
}

const TKabeltype &HeatSourceType()
{
    return *TheLibrary().HeatSources.front();
}

// ---------------------------------------------------------------------------------------------
// Generation

namespace {

// The permissible conductor temperature of an insulation.
std::int32_t ThetaMaxOf(const TKabeltype &type)
{
    // In degrees Celsius. An insulation not named here gets 90, so one with a lower limit needs a
    // case of its own.
    switch (type.InsMat) {
    case imPVC:
        return 70;
    case imPaperMassImpregnated:
        return 65;
    default:
        return 90;
    }
}

// A current of the order of the cable's rating, for choosing loads around it.
double CurrentScale(const TKabeltype &type)
{
    // A power law of the conductor's section, 28 % higher for copper: a section of 100 gives about
    // 226 A, in copper about 289 A. It only has to be of the right order, as the loads are drawn
    // from 0.1 to 1.2 times it. The section counts as at least 1.
    const double copper = type.CondMat == cmCu ? 1.28 : 1.0;
    return 13.0 * std::pow(static_cast<double>(std::max(type.A_cond, 1)), 0.62) * copper;
}

const std::vector<TDuctMat> &DuctMaterials()
{
    // The generator draws from this list, so another length or order can change the case that a
    // seed and number give.
    static const std::vector<TDuctMat> materials{dmPVC,
                                                 dmPE,
                                                 dmFibre,
                                                 dmAsbestos,
                                                 dmPVCfilledBentonite,
                                                 dmPEfilledWater,
                                                 dmPVCfilled06KmW,
                                                 dmPEfilled08KmW,
                                                 dmPVCfilledWater};
    return materials;
}

const std::vector<TBonding> &Bondings()
{
    static const std::vector<TBonding> bondings{bBothEnds,      bSinglePoint, bCrossbonded,
                                                bTransposition, bNone,        bNonIdealCrossbonded};
    return bondings;
}

// Builds one case from one stream of random numbers. Every choice is drawn from m_rng in the order
// of the code, so a draw added, removed or moved changes all that follows it, and with that the
// cases known by their seed and number.
class Generator {
public:
    // The stream depends on the seed and the number alone, so a case can be run again without
    // those before it. CheckCycleAgainstStep mixes the two in the same way but adds another
    // constant, which gives it a stream of its own.
    Generator(std::uint64_t seed, std::int32_t number)
        : m_seed(seed),
          m_rng(seed * 0x2545F4914F6CDD1Dull +
                static_cast<std::uint64_t>(number) * 0x9E3779B97F4A7C15ull + 0x5851F42D4C957F2Dull)
    {
    }

    GeneratedCase Make(std::int32_t number);

private:
    Installation ChooseKind();
    std::unique_ptr<TNetwerk> FromSample(const std::string &sample, bool keepPseudo);
    void SetEnvironment(TOmgeving &o, Installation kind, std::int32_t circuits);
    TCircuit &AddCircuit(TNetwerk &net, const TKabeltype &type, const std::string &name);
    void SetCableCircuit(TCircuit &c, const TOmgeving &o, Installation kind, bool sameCurrent,
                         double current);
    void PlaceBuried(TNetwerk &net, Installation kind);
    void PlaceInAir(TNetwerk &net);
    void FitDuctBank(TNetwerk &net);
    bool Valid(TNetwerk &net, std::string &why);

    std::uint64_t m_seed;
    Rng m_rng;
};

Installation Generator::ChooseKind()
{
    // One draw against rising bounds, so each share is the difference between neighbours: 30 %
    // buried, 14 % in ducts, 14 % duct bank, 10 % trough, 16 % air, 12 % sun, 2 % trough in air
    // and 2 % no laying. A draw of 0.5 gives a duct bank.
    const double r = m_rng.Uniform();
    if (r < 0.30) {
        return Installation::Buried;
    }
    if (r < 0.44) {
        return Installation::BuriedDucts;
    }
    if (r < 0.58) {
        return Installation::DuctBank;
    }
    if (r < 0.68) {
        return Installation::Trough;
    }
    if (r < 0.84) {
        return Installation::Air;
    }
    if (r < 0.96) {
        return Installation::Sun;
    }
    if (r < 0.98) {
        return Installation::TroughInAir;
    }
    return Installation::NoLaying;
}

// The sample read, its circuits gone (the heat source and measuring point kept when asked), its
// selections gone (they would name the circuits).
std::unique_ptr<TNetwerk> Generator::FromSample(const std::string &sample, bool keepPseudo)
{
    // Parsed anew at each call, so what an attempt changes never reaches the stored sample. A name
    // that is not among the samples throws.
    std::string problem;
    auto net = ReadLocation(TheLibrary().Samples.at(sample), problem);
    if (net == nullptr) {
        throw std::runtime_error("sample " + sample + " not read: " + problem);
    }
    net->SelectieLijst.clear();
    std::vector<std::unique_ptr<TTak>> kept;
    for (auto &tak : net->TakLijst) {
        // Moving a kept one out leaves an empty pointer in TakLijst, which is harmless because the
        // whole list is replaced after the loop. Branches that are not circuits go too. Make keeps
        // nothing, so its network starts without circuits.
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c != nullptr && keepPseudo && !IsKabelCircuit(*c)) {
            kept.push_back(std::move(tak));
        }
    }
    net->TakLijst = std::move(kept);
    net->FileNaam.clear();
    return net;
}

void Generator::SetEnvironment(TOmgeving &o, Installation kind, std::int32_t circuits)
{
    // Cleared first because the sample may bring a trough or a duct bank of its own; the kind then
    // switches on only what it needs.
    o.Geul.CableInTrough = false;
    o.Buisbank.Aanwezig = false;
    o.GelijkbelasteCircuits = circuits > 1 && m_rng.Chance(0.5);
    o.freq = 50.0;
    o.ThetaAmb_Ondergronds = m_rng.Rounded(5, 25, 1);
    o.ThetaAmb_Bovengronds = m_rng.Rounded(10, 40, 1);
    o.RhoGround = m_rng.Rounded(0.5, 3.0, 0.05);
    o.RhoWet = o.RhoGround;
    // Dry ground never conducts heat better than the ground itself: with RhoGround 2.2 the draw
    // runs from 2.2 to 3.5, with 0.8 from 1.5. As RhoGround is at most 3.0, the range is never
    // empty.
    o.RhoDry = m_rng.Rounded(std::max(1.5, o.RhoGround), 3.5, 0.05);
    // Both temperatures are drawn as a rise above the ground's ambient, so they stay above it: at
    // 15 degrees the first lies from 25 to 50 and the second from 30 to 55.
    o.ThetaX_Gedeeltelijk = o.ThetaAmb_Ondergronds + m_rng.Rounded(10, 35, 1);
    o.ThetaX_Voorkomen = o.ThetaAmb_Ondergronds + m_rng.Rounded(15, 40, 1);
    o.Warmtediffusiviteit = m_rng.Rounded(3e-7, 9e-7, 1e-8);
    o.HSol = m_rng.Integer(5, 11) * 100;
    switch (kind) {
    case Installation::Buried:
    case Installation::BuriedDucts:
    case Installation::DuctBank:
    case Installation::Trough: {
        // One draw decides the drying. A single circuit gets partial drying in 25 %, avoided
        // drying in 20 % and none in 55 % of the cases; several circuits get 4, 41 and 55 %.
        const double r = m_rng.Uniform();
        if (circuits == 1 && r < 0.25) {
            o.Lay = lBurriedPartialDrying;
        } else if (circuits > 1 && r < 0.04) {
            o.Lay = lBurriedPartialDrying; // refused with several circuits
        } else if (r < 0.45) {
            o.Lay = lBurriedAvoidDrying;
        } else {
            o.Lay = lBurriedNoDrying;
        }
        if (kind == Installation::Trough) {
            o.Geul.CableInTrough = true;
            o.Geul.TroughFilling = m_rng.Chance(0.8) ? tfSandFilled : tfNone;
            o.Geul.RhoFilling = m_rng.Rounded(0.8, 3.0, 0.1);
            o.Geul.Perimeter = m_rng.Rounded(0.5, 3.0, 0.1);
        }
        if (kind == Installation::DuctBank) {
            o.Buisbank.Aanwezig = true;
            o.Buisbank.Rho = m_rng.Rounded(0.6, 1.5, 0.05);
        }
        break;
    }
    case Installation::Air:
        o.Lay = lNoSolar;
        break;
    case Installation::Sun:
        o.Lay = lSolar;
        break;
    case Installation::TroughInAir:
        o.Lay = m_rng.Chance(0.5) ? lNoSolar : lSolar;
        o.Geul.CableInTrough = true;
        o.Geul.TroughFilling = tfUnFilled;
        o.Geul.Perimeter = m_rng.Rounded(0.5, 3.0, 0.1);
        break;
    case Installation::NoLaying:
        o.Lay = lNone;
        break;
    }
}

// Gives the circuit a start that the callers refine: SetCableCircuit for cables, Make for a heat
// source or measuring point. The network must have a sheet, as the presentation goes on the first
// one.
TCircuit &Generator::AddCircuit(TNetwerk &net, const TKabeltype &type, const std::string &name)
{
    auto c = CreateCircuit(&net);
    AddTakPresentatie(*c, net.SheetLijst.front().get());
    CopyKabeltype(type, *c->Kabeltype);
    c->Naam = name;
    c->PhaseSequence = psRight;
    c->MinorSectiesLengte.fill(1000);
    c->ThetaCondMax = type.n_cond > 0 ? ThetaMaxOf(type) : 90;
    c->Depth[0] = 1000.0;
    // Taken before the pointer moves into the list. The circuit itself stays where it is on the
    // heap, so the reference remains good when the list grows later.
    TCircuit &ref = *c;
    net.TakLijst.push_back(std::move(c));
    return ref;
}

// The order matters: the formation sets the spacing, the duct is sized from the cable, and the
// spacing is then widened to fit the ducts. The environment must be set before, as its laying
// decides whether an arrangement in air is drawn.
void Generator::SetCableCircuit(TCircuit &c, const TOmgeving &o, Installation kind,
                                bool sameCurrent, double current)
{
    const TKabeltype &k = *c.Kabeltype;
    const double d = k.D_ext;
    c.Bonding = k.n_cond == 1 ? m_rng.Pick(Bondings()) : bBothEnds;
    c.Stroom = sameCurrent ? current : std::round(CurrentScale(k) * m_rng.Uniform(0.1, 1.2));
    // Comes after the choice of current, so a circuit can end up without current also where the
    // others share one.
    if (m_rng.Chance(0.04)) {
        c.Stroom = 0.0;
    }
    c.Buis = RBuis{};
    c.Buis.DuctMat = dmNone;
    if (k.n_cond == 1) {
        c.CableConfig = m_rng.Chance(0.6) ? cSingleTrefoil : cSingleFlat;
        c.Distance = c.CableConfig == cSingleFlat ? std::round(d * m_rng.Uniform(1.0, 3.0)) : d;
        // Rounding to whole millimetres can bring the axes closer than the cables allow: a
        // diameter of 35.4 with a factor near 1.0 gives 35. The cables then touch.
        if (c.Distance < d) {
            c.Distance = d;
        }
    } else {
        c.CableConfig = cThreeCore;
        c.Distance = d;
    }
    const bool ducts = kind == Installation::BuriedDucts || kind == Installation::DuctBank;
    if (ducts) {
        c.Buis.CableInDuct = true;
        c.Buis.DuctMat = m_rng.Pick(DuctMaterials());
        if (c.CableConfig == cSingleTrefoil && m_rng.Chance(0.3)) {
            c.Buis.CablesInOneDuct = true;
            // Three touching cables fit in a circle of about 2.155 times their diameter, so 2.2
            // leaves some room. For a diameter of 40 the duct is 89 to 124 mm wide inside; a duct
            // for one cable is 45 to 89 mm.
            c.Buis.DductInt = std::round(2.2 * d * m_rng.Uniform(1.0, 1.4)) + 1;
        } else {
            c.Buis.DductInt = std::round(d * m_rng.Uniform(1.1, 2.2)) + 1;
        }
        c.Buis.DductExt = c.Buis.DductInt + 2 * m_rng.Rounded(3, 12, 1);
        // In a flat formation each cable has its own duct, so the axes must be at least an outer
        // duct diameter apart or the ducts would overlap.
        if (c.CableConfig == cSingleFlat) {
            c.Distance = std::max(c.Distance, c.Buis.DductExt + std::round(m_rng.Uniform(0, 60)));
        }
        if (c.Buis.CablesInOneDuct) {
            c.Distance = d;
        }
    }
    if (IsLayInAir(o.Lay)) {
        static const std::vector<TConfigAir> single{caSingleCable, ca3Trefoil, ca3TouchingH,
                                                    ca3TouchingV,  ca3SpacedV, caTrefoilWall,
                                                    caGroups};
        static const std::vector<TConfigAir> three{caSingle,     ca2TouchingH, ca3TouchingH,
                                                   ca2TouchingV, ca2SpacedV,   ca3TouchingV,
                                                   ca3SpacedV,   caSingleWall, caGroups};
        // Draws again where the arrangement does not go with the sun or the cable's diameter.
        // Should 20 draws all fail, the last one stays and Valid judges it.
        for (int attempt = 0; attempt < 20; ++attempt) {
            c.ConfigAir = m_rng.Pick(k.n_cond == 1 ? single : three);
            if (c.ConfigAir == caGroups && o.Lay == lSolar) {
                continue;
            }
            if (c.ConfigAir == caTrefoilWall && d > 140) {
                continue;
            }
            if (c.ConfigAir == caSingleWall && d > 80) {
                continue;
            }
            break;
        }
        if (c.ConfigAir == caGroups) {
            c.NhorizontalAir = m_rng.Integer(1, 3);
            c.NverticalAir = m_rng.Integer(1, k.n_cond == 1 ? 2 : 3);
            // The room one system takes: a trefoil is two diameters wide, a three-core cable one,
            // with 10 mm more vertically. For single-core cables of 40 mm that is 80 and 90 mm.
            // The factor is at least 1 and the result is rounded up, so the systems never overlap.
            const double h = k.n_cond == 1 ? 2 * d : d;
            const double v = k.n_cond == 1 ? 2 * d + 10 : d + 10;
            c.ShorizontalAir = std::ceil(h * m_rng.Uniform(1.0, 2.5));
            c.SverticalAir = std::ceil(v * m_rng.Uniform(1.0, 2.5));
        }
        c.Depth[0] = m_rng.Rounded(250, 3000, 10);
    }
}

// Circuits side by side in one or two rows, each clear of the one before it.
void Generator::PlaceBuried(TNetwerk &net, Installation kind)
{
    const TOmgeving &o = *net.Omgeving;
    const double depth = kind == Installation::DuctBank ? m_rng.Rounded(600, 1800, 10)
                                                        : m_rng.Rounded(500, 2500, 10);
    const bool twoRows = m_rng.Chance(0.2);
    const double rowGap = m_rng.Rounded(150, 700, 10);
    // For each row, the right-hand edge of what has been placed in it. Both rows start at the same
    // X.
    double cursor[2] = {m_rng.Rounded(-1500, 0, 10), 0.0};
    cursor[1] = cursor[0];
    std::int32_t index = 0;
    for (auto &tak : net.TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c == nullptr) {
            continue;
        }
        // With two rows the circuits alternate: the first, third and fifth in the upper row, the
        // others in the lower.
        const int row = twoRows ? index % 2 : 0;
        ++index;
        double gap = 0.0;
        const double r = m_rng.Uniform();
        if (r < 0.2) {
            gap = m_rng.Rounded(2, 40, 1);
        } else if (r < 0.8) {
            gap = m_rng.Rounded(40, 500, 10);
        } else {
            gap = m_rng.Rounded(500, 3000, 10);
        }
        if (kind == Installation::DuctBank) {
            // Keeps one wide gap from stretching the duct bank, which FitDuctBank later draws
            // around all cable circuits.
            gap = std::min(gap, 400.0);
        }
        c->Depth[0] = depth + row * rowGap;
        if (!IsKabelCircuit(*c)) {
            // A heat source or measuring point leaves the depth of its row and lies within 300 mm
            // of the upper row's depth.
            c->Depth[0] = depth + m_rng.Rounded(-300, 300, 10);
        }
        // Measured at X 0 first, so that the rectangle gives the extent to either side of the
        // circuit's own X. With the cursor at -500, a gap of 100 and an extent of -60 to 60, X
        // becomes -340: the left edge lies at -400 and the cursor moves to -279.
        c->Xpos[0] = 0.0;
        std::string report;
        CheckCircuit(c, o, ckVanCircuit, report, false);
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        GetCircuitRectCoords(o, c, left, top, right, bottom, false);
        c->Xpos[0] = std::round(cursor[row] + gap - left);
        cursor[row] = c->Xpos[0] + right + 1;
        CheckCircuit(c, o, ckVanCircuit, report, false);
    }
}

// One row from X 0 to the right, with 2 to 600 mm between neighbours, placed by the same measuring
// at X 0 as in PlaceBuried. The height that SetCableCircuit drew stays.
void Generator::PlaceInAir(TNetwerk &net)
{
    const TOmgeving &o = *net.Omgeving;
    double cursor = 0.0;
    for (auto &tak : net.TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c == nullptr) {
            continue;
        }
        c->Xpos[0] = 0.0;
        std::string report;
        CheckCircuit(c, o, ckVanCircuit, report, false);
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        GetCircuitRectCoords(o, c, left, top, right, bottom, false);
        c->Xpos[0] = std::round(cursor + m_rng.Rounded(2, 600, 1) - left);
        cursor = c->Xpos[0] + right + 1;
        CheckCircuit(c, o, ckVanCircuit, report, false);
    }
}

// The duct bank around the circuits, centred on X 0.
void Generator::FitDuctBank(TNetwerk &net)
{
    TOmgeving &o = *net.Omgeving;
    // Start values far beyond any coordinate, so the first cable circuit replaces them all. There
    // must be at least one; Make adds one or more.
    std::int32_t minX = 1 << 30;
    std::int32_t maxX = -(1 << 30);
    std::int32_t minY = 1 << 30;
    std::int32_t maxY = -(1 << 30);
    std::vector<TCircuit *> cables;
    for (auto &tak : net.TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c == nullptr || !IsKabelCircuit(*c)) {
            continue;
        }
        cables.push_back(c);
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        GetCircuitRectCoords(o, c, left, top, right, bottom, false);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, top);
        maxY = std::max(maxY, bottom);
    }
    // Half-way between the outer edges: from -1200 to -400 it is -800, and every cable circuit
    // moves 800 to the right. The edges then lie 400 to either side, and a margin of 100 makes the
    // bank 1000 wide. Where rounding leaves the sides unequal, the wider one counts.
    const double shift = std::round((minX + maxX) / 2.0);
    for (TCircuit *c : cables) {
        c->Xpos[0] -= shift;
        std::string report;
        CheckCircuit(c, o, ckVanCircuit, report, false);
    }
    const auto margin = static_cast<std::int32_t>(m_rng.Rounded(40, 300, 10));
    const std::int32_t halfWidth =
        std::max(maxX - static_cast<std::int32_t>(shift), static_cast<std::int32_t>(shift) - minX) +
        margin;
    o.Buisbank.Width = 2 * halfWidth;
    const auto marginY = static_cast<std::int32_t>(m_rng.Rounded(40, 300, 10));
    std::int32_t top = minY - marginY;
    // The bank stays at least 100 mm below the surface, even if that leaves less than the drawn
    // margin above the cables.
    if (top < 100) {
        top = 100;
    }
    const std::int32_t bottom = maxY + marginY;
    o.Buisbank.Height = std::max(bottom - top, 100);
    // Y is the middle of the bank and is taken before an odd height is made even. With the top at
    // 600 and the bottom at 1101 the height is 501 and Y 850; the height of 502 then runs from 599
    // to 1101, so the bottom margin is kept.
    o.Buisbank.Y = top + o.Buisbank.Height / 2;
    if (o.Buisbank.Height % 2 != 0) {
        ++o.Buisbank.Height;
    }
    // A heat source or measuring point lies beside the bank.
    double cursor = halfWidth + m_rng.Rounded(50, 800, 10);
    for (auto &tak : net.TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c == nullptr || IsKabelCircuit(*c)) {
            continue;
        }
        // Replaces the X that PlaceBuried gave and keeps the depth. With the cursor at 600 and a
        // diameter of 100 the centre comes at 650, and the next one starts at least 50 mm beyond
        // 750 - 50 = 700.
        const double radius = c->Kabeltype->D_ext / 2.0;
        c->Xpos[0] = std::round(cursor + radius);
        cursor = c->Xpos[0] + radius + m_rng.Rounded(50, 500, 10);
        std::string report;
        CheckCircuit(c, o, ckVanCircuit, report, false);
    }
}

// Stops at the first problem and puts it in why, which has no meaning when the result is true. The
// laying decides which geometry is looked at, and the overlaps come last, between circuits that
// are each valid on their own.
bool Generator::Valid(TNetwerk &net, std::string &why)
{
    TOmgeving &o = *net.Omgeving;
    std::string report;
    if (!CheckOmgeving(&o, report, false)) {
        why = report;
        return false;
    }
    for (auto &tak : net.TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c == nullptr) {
            continue;
        }
        if (!CheckCircuit(c, o, ckVanCircuit, report, false)) {
            why = report;
            return false;
        }
        if (IsLayBuried(o.Lay)) {
            const std::string problem = BuriedGeometryProblem(*c, o);
            if (!problem.empty()) {
                why = c->Naam + ": " + problem;
                return false;
            }
        }
    }
    if (IsLayBuried(o.Lay) && o.Buisbank.Aanwezig) {
        const std::string problem = DuctBankGeometryProblem(o);
        if (!problem.empty()) {
            why = problem;
            return false;
        }
    }
    TStringList overlaps;
    if (FindOverlappingCircuits(net, overlaps, 4) > 0) {
        why = overlaps.front();
        return false;
    }
    return true;
}

GeneratedCase Generator::Make(std::int32_t number)
{
    const Library &lib = TheLibrary();
    // A refused attempt does not start the stream again: the next one draws on from where it
    // stopped. It therefore tries another location, yet the same seed and number always end at the
    // same one.
    for (int attempt = 0; attempt < 50; ++attempt) {
        GeneratedCase g;
        g.Seed = m_seed;
        g.Number = number;
        g.Kind = ChooseKind();
        const bool inAir = g.Kind == Installation::Air || g.Kind == Installation::Sun ||
                           g.Kind == Installation::TroughInAir;
        const bool buried = !inAir && g.Kind != Installation::NoLaying;
        // The number of circuits: mostly few.
        const double r = m_rng.Uniform();
        // One circuit in 40 % of the attempts, two in 25 %, three in 17 % and four to six in the
        // remaining 18 %.
        std::int32_t count = r < 0.4 ? 1 : r < 0.65 ? 2 : r < 0.82 ? 3 : m_rng.Integer(4, 6);
        // A heat source or measuring point now and then, from the sample that has them.
        const bool pseudo = buried && m_rng.Chance(0.12);
        if (inAir) {
            g.Sample = "circuit_in_lucht.kln";
        } else if (pseudo || g.Kind == Installation::DuctBank) {
            g.Sample = "buizenblok_warmtebron_meetpunt.kln";
        } else if (count > 1) {
            g.Sample = "drie_circuits_onderlinge_opwarming.kln";
        } else {
            g.Sample = "enkel_circuit_in_grond.kln";
        }
        auto net = FromSample(g.Sample, false);
        TOmgeving &o = *net->Omgeving;
        SetEnvironment(o, g.Kind, count);

        // One cable type for all circuits, or each its own.
        const bool oneType = m_rng.Chance(0.55);
        const bool singleCoreFirst = m_rng.Chance(0.65);
        const TKabeltype *shared =
            singleCoreFirst ? m_rng.Pick(lib.SingleCore) : m_rng.Pick(lib.ThreeCore);
        // Equally loaded circuits must share one current; of the others three in ten do so too.
        // The common current is scaled to the shared type, also for circuits that get another
        // type.
        const bool sameCurrent = o.GelijkbelasteCircuits || m_rng.Chance(0.3);
        const double current = std::round(CurrentScale(*shared) * m_rng.Uniform(0.1, 1.2));
        std::string types;
        for (std::int32_t i = 0; i < count; ++i) {
            const TKabeltype *type = shared;
            if (!oneType && i > 0) {
                type = m_rng.Chance(0.65) ? m_rng.Pick(lib.SingleCore) : m_rng.Pick(lib.ThreeCore);
            }
            TCircuit &c = AddCircuit(*net, *type, "C" + std::to_string(i + 1));
            SetCableCircuit(c, o, g.Kind, sameCurrent, current);
            types += (i > 0 ? ", " : "") + type->Naam;
        }
        // The two draws are independent: both a heat source and a measuring point in 42 % of these
        // cases, and neither in 12 %, although the sample was chosen for them.
        if (pseudo) {
            if (m_rng.Chance(0.7)) {
                TCircuit &h = AddCircuit(*net, *m_rng.Pick(lib.HeatSources), "Warmtebron");
                h.CableConfig = cThreeCore;
                if (m_rng.Chance(0.5)) {
                    h.bWarmteBronWarmte = false;
                    h.WarmteBronTemp = o.ThetaAmb_Ondergronds + m_rng.Rounded(10, 60, 1);
                } else {
                    h.bWarmteBronWarmte = true;
                    h.WarmteBronWarmte = m_rng.Rounded(10, 120, 1);
                }
                types += ", heat source";
            }
            if (m_rng.Chance(0.6)) {
                TCircuit &p = AddCircuit(*net, *m_rng.Pick(lib.MeasuringPoints), "Meetpunt");
                p.CableConfig = cThreeCore;
                p.bWarmteBronWarmte = true;
                p.WarmteBronWarmte = 0.0;
                types += ", measuring point";
            }
        }
        if (inAir) {
            PlaceInAir(*net);
        } else {
            // Placing comes first, because FitDuctBank measures the circuits where they lie and
            // then moves them together.
            PlaceBuried(*net, g.Kind);
            if (g.Kind == Installation::DuctBank) {
                FitDuctBank(*net);
            }
        }
        std::string why;
        if (!Valid(*net, why)) {
            continue;
        }
        char line[400];
        // The keyword is looked up by the number of the laying, so that table must keep the order
        // of the enumeration. A long list of types is cut off at the buffer's end, which touches
        // the description only.
        std::snprintf(line, sizeof line, "%s, %s, %d circuit(s)%s: %s", InstallationName(g.Kind),
                      LayKeywords[static_cast<std::size_t>(o.Lay)].data(), count,
                      o.GelijkbelasteCircuits ? " equally loaded" : "", types.c_str());
        g.Description = line;
        g.Content = WriteLocation(*net);
        // What is calculated is what the file holds.
        std::string problem;
        // Fails loudly and does not try again: a valid location that cannot be read back points to
        // writing or reading, not to an unlucky draw.
        if (ReadLocation(g.Content, problem) == nullptr) {
            throw std::runtime_error("case " + std::to_string(number) +
                                     ": the written location is not read back: " + problem);
        }
        return g;
    }
    throw std::runtime_error("case " + std::to_string(number) +
                             ": no valid location in 50 attempts");
}

} // namespace

// The way in for the sweep. The case depends on the seed and number and not on the cases made
// before it.
GeneratedCase Generate(std::uint64_t seed, std::int32_t number)
{
    Prepare();
    Generator generator(seed, number);
    return generator.Make(number);
}

} // namespace kelvo::sweep

namespace kelvo::sweep {

// Reads everything from the network and nothing from the generator's choices, so it also describes
// a location that a check has changed.
Facts FactsOf(const TNetwerk &netwerk)
{
    Facts f;
    const TOmgeving &o = *netwerk.Omgeving;
    f.Lay = o.Lay;
    f.Trough = o.Geul.CableInTrough;
    f.Filling = o.Geul.TroughFilling;
    f.DuctBank = IsLayBuried(o.Lay) && o.Buisbank.Aanwezig;
    for (const auto &tak : netwerk.TakLijst) {
        const auto *c = dynamic_cast<const TCircuit *>(tak.get());
        if (c == nullptr) {
            continue;
        }
        // Heat sources and measuring points set their own flag and go no further, so Cables and
        // the flags on ducts and cores concern cable circuits alone.
        if (IsWarmtebron(*c)) {
            (c->bWarmteBronWarmte ? f.HeatSourceByHeat : f.HeatSourceByTemperature) = true;
            continue;
        }
        if (IsMeetpunt(*c)) {
            f.MeasuringPoint = true;
            continue;
        }
        ++f.Cables;
        f.Ducts = f.Ducts || c->Buis.CableInDuct;
        f.OneDuct = f.OneDuct || (c->Buis.CableInDuct && c->Buis.CablesInOneDuct);
        f.ThreeCore = f.ThreeCore || c->Kabeltype->n_cond == 3;
        if (IsLayInAir(o.Lay)) {
            // More than one system or three-core cable together. A group of 1 by 1 does not count,
            // nor do three single-core cables side by side, as they form one circuit.
            const bool group =
                (c->ConfigAir == caGroups && c->NhorizontalAir * c->NverticalAir > 1) ||
                (c->Kabeltype->n_cond == 3 && c->ConfigAir != caSingle &&
                 c->ConfigAir != caSingleWall && c->ConfigAir != caGroups);
            f.AirGroup = f.AirGroup || group;
        }
    }
    f.Equal = o.GelijkbelasteCircuits && f.Cables > 1;
    // The first match decides, so the order matters: a duct bank with ducts in it is a duct bank
    // and not buried in ducts, and a trough counts before the ducts that lie in it.
    if (o.Lay == lNone) {
        f.Kind = Installation::NoLaying;
    } else if (IsLayInAir(o.Lay)) {
        f.Kind = f.Trough          ? Installation::TroughInAir
                 : o.Lay == lSolar ? Installation::Sun
                                   : Installation::Air;
    } else if (f.DuctBank) {
        f.Kind = Installation::DuctBank;
    } else if (f.Trough) {
        f.Kind = Installation::Trough;
    } else {
        f.Kind = f.Ducts ? Installation::BuriedDucts : Installation::Buried;
    }
    return f;
}

// Words in a fixed order, each present only where its fact holds, so that equal facts give equal
// text. A single circuit is called neither equal nor unequal.
std::string Facts::Tags() const
{
    std::string t = std::string(InstallationName(Kind)) + " " +
                    std::string(LayKeywords[static_cast<std::size_t>(Lay)]) + " " +
                    std::to_string(Cables) + (Cables == 1 ? " circuit" : " circuits");
    if (Equal) {
        t += " equal";
    } else if (Cables > 1) {
        t += " unequal";
    }
    if (Trough) {
        t += std::string(" filling ") +
             TroughFillingKeywords[static_cast<std::size_t>(Filling)].data();
    }
    if (Ducts) {
        t += OneDuct ? " one-duct" : " ducts";
    }
    if (ThreeCore) {
        t += " three-core";
    }
    if (AirGroup) {
        t += " air-group";
    }
    if (HeatSourceByTemperature) {
        t += " heat-source-temperature";
    }
    if (HeatSourceByHeat) {
        t += " heat-source-heat";
    }
    if (MeasuringPoint) {
        t += " measuring-point";
    }
    return t;
}

} // namespace kelvo::sweep
