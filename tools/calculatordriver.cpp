#include "calculatordriver.h"

#include "base/commandline.h"
#include "base/localesettings.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "dialoglogic/numericentry.h"
#include "driver_util.h"
#include "model/data.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/kruisende.h"
#include "rating/reken.h"
#include "rating/tweeschillen.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string_view>

namespace kelvo::calculatordriver {

namespace {

// ---------------------------------------------------------------------------------------------
// The fields

// A numeric field of the dialog: the name on the command line, the caption in the dialog and
// the limits of its edit.
template <typename Record> struct NumberField {
    std::string_view Name;
    std::string_view Caption;
    double Min;
    double Max;
    double Record::*Member;
};

constexpr double NoMax = 100000000.0;

// A two-zone field with its flag of TweeSchillenInvoer::Geweigerd.
struct TwoZoneField : NumberField<TweeSchillenInvoer> {
    std::uint32_t Flag;
};

constexpr TwoZoneField TwoZoneNumbers[] = {
    {{"T1", "T1", 0, 2, &TweeSchillenInvoer::T1}, tzT1},
    {{"T2", "T2", 0, 2, &TweeSchillenInvoer::T2}, tzT2},
    {{"T3", "T3", 0, 2, &TweeSchillenInvoer::T3}, tzT3},
    {{"lambda1", "λ1", 0, 2, &TweeSchillenInvoer::Lambda1}, tzLambda1},
    {{"lambda2", "λ2", 0, 2, &TweeSchillenInvoer::Lambda2}, tzLambda2},
    {{"De", "De", 0, 300, &TweeSchillenInvoer::De}, tzDe},
    {{"s1", "s1", 0, 5, &TweeSchillenInvoer::s1}, tzS1},
    {{"L", "L", 0, 10, &TweeSchillenInvoer::L}, tzL},
    {{"Wd", "Wd", 0, NoMax, &TweeSchillenInvoer::Wd}, tzWd},
    {{"theta_omg", "θomg", 0, 150, &TweeSchillenInvoer::ThetaOmg}, tzThetaOmg},
    {{"theta_gel", "θgel", 0, 150, &TweeSchillenInvoer::ThetaGel}, tzThetaGel},
    {{"GLG", "GLG", 0, 20, &TweeSchillenInvoer::GLG}, tzGLG},
    {{"g_nat", "g nat", 0, 15, &TweeSchillenInvoer::GNat}, tzGNat},
    {{"g_droog", "g droog", 0, 15, &TweeSchillenInvoer::GDroog}, tzGDroog},
};

constexpr NumberField<KruisendeInvoer> CrossingGeneralNumbers[] = {
    {"theta_amb", "θamb", 0, 150, &KruisendeInvoer::ThetaAmb},
    {"g", "g", 0, NoMax, &KruisendeInvoer::g},
};

constexpr NumberField<KruisendeKabel> CrossingCircuitNumbers[] = {
    {"Opp_geleider", "Opp geleider", 0, NoMax, &KruisendeKabel::Opp},
    {"I_isol", "I_isol", 0, NoMax, &KruisendeKabel::IIsol},
    {"theta_max", "θ_max", 0, 150, &KruisendeKabel::ThetaMax},
    {"R", "R", 0, NoMax, &KruisendeKabel::R},
    {"lambda1", "λ1", 0, 2, &KruisendeKabel::Lambda1},
    {"lambda2", "λ2", 0, 2, &KruisendeKabel::Lambda2},
    {"T1", "T1", 0, 2, &KruisendeKabel::T1},
    {"T2", "T2", 0, 2, &KruisendeKabel::T2},
    {"T3", "T3", 0, 2, &KruisendeKabel::T3},
    {"T4", "T4", 0, 2, &KruisendeKabel::T4},
    {"L", "L", 0, NoMax, &KruisendeKabel::L},
    {"d", "d", 0, NoMax, &KruisendeKabel::d},
    {"Wd", "Wd", 0, NoMax, &KruisendeKabel::Wd},
};

constexpr std::string_view Iterations = "n_iterations";
constexpr std::int32_t IterationsMin = 1;
constexpr std::int32_t IterationsMax = 10000;

// The list texts each list field takes (for the two-zone lists, whatever the other lists
// choose; the combination is checked when the lists are set).
std::vector<std::string> ListTexts(Calculator kind, std::string_view name)
{
    std::vector<std::string> texts;
    auto add = [&](auto &&table) {
        for (const auto &text : table) {
            texts.emplace_back(text);
        }
    };
    if (kind == Calculator::TwoZone) {
        if (name == "kabel") {
            add(KabelAderigTexts);
        } else if (name == "configuratie") {
            add(ConfiguratieTexts);
        } else if (name == "circuits") {
            texts = {"1", "3"};
        }
    } else if (name == "rho_cr") {
        add(KruisMateriaalTexts);
    } else if (name == "n") {
        for (const std::int32_t n : KruisAders) {
            texts.push_back(std::to_string(n));
        }
    }
    return texts;
}

// A crossing field's name without its circuit suffix, and the circuit (0 or 1); nothing
// without a suffix.
std::optional<std::pair<std::string_view, std::size_t>> CircuitName(std::string_view name)
{
    if (name.size() > 2 && name[name.size() - 2] == '.') {
        const char digit = name.back();
        if (digit == '1' || digit == '2') {
            return std::pair{name.substr(0, name.size() - 2),
                             static_cast<std::size_t>(digit - '1')};
        }
    }
    return std::nullopt;
}

enum class FieldKind { Unknown, Number, List, Whole };

FieldKind KindOf(Calculator kind, std::string_view name)
{
    if (kind == Calculator::TwoZone) {
        for (const auto &field : TwoZoneNumbers) {
            if (field.Name == name) {
                return FieldKind::Number;
            }
        }
        return ListTexts(kind, name).empty() ? FieldKind::Unknown : FieldKind::List;
    }
    if (name == Iterations) {
        return FieldKind::Whole;
    }
    for (const auto &field : CrossingGeneralNumbers) {
        if (field.Name == name) {
            return FieldKind::Number;
        }
    }
    const auto circuit = CircuitName(name);
    if (!circuit) {
        return FieldKind::Unknown;
    }
    for (const auto &field : CrossingCircuitNumbers) {
        if (field.Name == circuit->first) {
            return FieldKind::Number;
        }
    }
    return ListTexts(kind, circuit->first).empty() ? FieldKind::Unknown : FieldKind::List;
}

// ---------------------------------------------------------------------------------------------
// Values

// A number: an optional sign, digits with "." before the decimals, an optional exponent; finite.
std::optional<double> ReadNumber(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return std::nullopt;
        }
    }
    if (digits.empty() || digits.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                           std::chars_format::general);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A whole number with an optional sign; beyond 32 bits it becomes the limit it passes, as the
// dialog's field gives it.
std::optional<std::int32_t> ReadWhole(std::string_view text)
{
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return 0;
    }
    digits.remove_prefix(first);
    std::int64_t value = 0;
    if (digits.size() > 11) {
        value = std::numeric_limits<std::int64_t>::max();
    } else {
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Says a value outside the limits of its field on standard error, as the field reports it;
// false for such a value.
bool NoteLimits(std::string_view caption, double value, double min, double max)
{
    if (value >= min && value <= max) {
        return true;
    }
    const bool large = value > max;
    const std::string message =
        BadValueMessage(caption, large ? EditOutcome::TooLarge : EditOutcome::TooSmall,
                        FloatToEditText(large ? max : min));
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

const Assignment *Find(const std::vector<Assignment> &assignments, std::string_view name)
{
    const auto found = std::find_if(assignments.begin(), assignments.end(),
                                    [&](const Assignment &a) { return a.Name == name; });
    return found != assignments.end() ? &*found : nullptr;
}

// Sets the fields given; with `note`, a value outside its field's limits is said as the field
// reports it (and used: the crossing calculator computes with it as its dialog does).
template <typename Record>
void ApplyNumbers(const std::vector<Assignment> &assignments, std::string_view suffix,
                  const auto &fields, Record &record, bool note)
{
    for (const NumberField<Record> &field : fields) {
        const Assignment *a = Find(assignments, std::string(field.Name) + std::string(suffix));
        if (a != nullptr) {
            const double value = *ReadNumber(a->Value);
            if (note) {
                NoteLimits(field.Caption, value, field.Min, field.Max);
            }
            record.*field.Member = value;
        }
    }
}

// The two-zone fields the dialog refuses, each said as its field reports it: a value outside
// the limits, given or taken over from a circuit. The results they drive stay empty.
std::uint32_t RefusedTwoZoneFields(const TweeSchillenInvoer &in)
{
    std::uint32_t refused = 0;
    for (const TwoZoneField &field : TwoZoneNumbers) {
        if (!NoteLimits(field.Caption, in.*field.Member, field.Min, field.Max)) {
            refused |= field.Flag;
        }
    }
    return refused;
}

// The index of the text in the list; -1 when the list does not offer it.
template <typename List> std::int32_t IndexIn(const List &texts, std::string_view text)
{
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        if (texts[i] == text) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void Problem(const std::string &text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Sets the two-zone lists as the user would: the cable type (its arrangement then the first
// offered, one circuit), the arrangement (one circuit), the number of circuits; false when a
// list does not offer the text given.
bool ApplyTwoZoneLists(const std::vector<Assignment> &assignments, TweeSchillenLijsten &l)
{
    if (const Assignment *a = Find(assignments, "kabel")) {
        l.Aderig = IndexIn(KabelAderigTexts, a->Value);
        l.Configuratie = 0;
        l.Circuit = 0;
        VernieuwTweeSchillenLijsten(l);
    }
    if (const Assignment *a = Find(assignments, "configuratie")) {
        std::vector<std::string_view> offered;
        for (const TConfiguratie c : l.Configuraties) {
            offered.push_back(ConfiguratieTexts[static_cast<std::size_t>(c)]);
        }
        const std::int32_t index = IndexIn(offered, a->Value);
        if (index < 0) {
            Problem(vertaal("kelvo-rate", "De lijst Configuratie biedt") + " " + a->Value + " " +
                    vertaal("kelvo-rate", "niet bij dit type kabel") + ".");
            return false;
        }
        l.Configuratie = index;
        l.Circuit = 0;
        VernieuwTweeSchillenLijsten(l);
    }
    if (const Assignment *a = Find(assignments, "circuits")) {
        std::vector<std::string> offered;
        for (const std::int32_t n : l.Circuits) {
            offered.push_back(std::to_string(n));
        }
        const std::int32_t index = IndexIn(offered, a->Value);
        if (index < 0) {
            Problem(vertaal("kelvo-rate", "De lijst Aantal circuits biedt") + " " + a->Value + " " +
                    vertaal("kelvo-rate", "niet bij deze configuratie") + ".");
            return false;
        }
        l.Circuit = index;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Output

// The reason of the first write to standard output that failed; 0 while none did.
int FirstWriteError = 0;

// Text on standard output; a failure keeps its reason for the check at the end (WriteError).
void Put(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && FirstWriteError == 0) {
        FirstWriteError = errno != 0 ? errno : EIO;
    }
}

// Flushes standard output; a failure keeps its reason (a full device: "No space left on
// device"), which a later flush of the same stream would no longer give.
void FlushOutput()
{
    errno = 0;
    if (std::fflush(stdout) != 0 && FirstWriteError == 0) {
        FirstWriteError = errno != 0 ? errno : EIO;
    }
}

void PrintLine(std::string_view caption, const std::string &text)
{
    Put(std::string(caption) + "\t" + text + "\n");
}

std::string Num(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

// ---------------------------------------------------------------------------------------------
// Take-over

// The location read and its temperatures calculated, then the circuit of that name; null (with
// the reason on standard error) when the location or the circuit fails.
struct TakenCircuit {
    std::unique_ptr<TNetwerk> Netwerk;
    const TCircuit *Circuit = nullptr;
};

TakenCircuit CalculateAndFind(const TakeOver &takeOver)
{
    TakenCircuit taken;
    bool complete = true;
    taken.Netwerk = driver::ReadLocation(takeOver.Location, complete);
    if (taken.Netwerk == nullptr || !complete) {
        return {};
    }
    SolverContext context([](const std::string &text) { Problem(text); });
    CollectCircuits(*taken.Netwerk);
    TStringList errors;
    TStringList warnings;
    const bool ok = CalculateTemperatures(context, *taken.Netwerk, nullptr, 0, GlobalOptions->Calc,
                                          errors, warnings, false);
    driver::PrintMessages(errors);
    driver::PrintMessages(warnings);
    if (!ok) {
        return {};
    }
    const TCircuit *circuit = driver::FindStudiedCircuit(*taken.Netwerk, takeOver.Circuit);
    if (circuit == nullptr) {
        Problem(vertaal("kelvo-rate", "Geen circuit met de naam") + " " + takeOver.Circuit + ".");
        return {};
    }
    if (!IsKabelCircuit(*circuit) || circuit->Results == nullptr) {
        Problem(takeOver.Circuit + ": " +
                vertaal("kelvo-rate", "geen kabelcircuit met resultaten") + ".");
        return {};
    }
    taken.Circuit = circuit;
    return taken;
}

// ---------------------------------------------------------------------------------------------
// The two calculators

int RunTwoZone(const CalculatorArguments &args)
{
    TweeSchillenInvoer in;
    VernieuwTweeSchillenLijsten(in.Lijsten);
    if (!args.TakeOvers.empty()) {
        const TakenCircuit taken = CalculateAndFind(args.TakeOvers.front());
        if (taken.Circuit == nullptr) {
            return driver::ExitFailed;
        }
        // As the dialog takes it over: with the circuits of the location side by side at its
        // depth, and a note where the list does not offer their number.
        TwoZoneRow row;
        TweeSchillenOvernemen(*taken.Netwerk, *taken.Circuit, in, &row);
        const auto &offered = in.Lijsten.Circuits;
        if (std::find(offered.begin(), offered.end(), row.Count) == offered.end()) {
            Problem(WithArg(vertaal("kelvo-rate",
                                    "De locatie heeft %1 circuits naast elkaar op deze diepte; "
                                    "het model kent hier alleen het aantal dat de lijst biedt."),
                            std::to_string(row.Count)));
        }
    }
    if (!ApplyTwoZoneLists(args.Assignments, in.Lijsten)) {
        return driver::ExitUsage;
    }
    ApplyNumbers(args.Assignments, "", TwoZoneNumbers, in, false);
    in.Geweigerd = RefusedTwoZoneFields(in);

    const TweeSchillenResultaat r = BerekenTweeSchillen(in);
    const std::pair<std::string_view, const ResultaatLabel *> lines[] = {
        {"L", &r.L},
        {"u", &r.u},
        {"T4", &r.T4},
        {"n", &r.n},
        {"Wg", &r.Wg},
        {"W totaal", &r.WTot},
        {"θmantel", &r.Tman},
        {"pF", &r.pF},
        {"v", &r.v},
        {"Tcrit", &r.Tcrit},
        {"Uitdroging?", &r.Uitdroging}};
    for (const auto &[caption, label] : lines) {
        PrintLine(caption, label->Tekst);
    }
    if (!r.Waarschuwing.empty()) {
        PrintLine("Waarschuwing", r.Waarschuwing);
    }
    // The results go out before the problem on standard error; a failure keeps its reason.
    FlushOutput();
    if (!r.Fout.empty()) {
        Problem(r.Fout);
    }
    return in.Geweigerd == 0 && r.Fout.empty() ? driver::ExitOk : driver::ExitFailed;
}

int RunCrossing(const CalculatorArguments &args)
{
    KruisendeInvoer in = KruisendeStartwaarden();
    for (std::size_t k = 0; k < args.TakeOvers.size(); ++k) {
        const TakenCircuit taken = CalculateAndFind(args.TakeOvers[k]);
        if (taken.Circuit == nullptr) {
            return driver::ExitFailed;
        }
        KruisendeOvernemen(*taken.Circuit, in.Kabel[k]);
    }
    if (const Assignment *a = Find(args.Assignments, Iterations)) {
        in.nIter = *ReadWhole(a->Value);
        NoteLimits("n iterations", in.nIter, IterationsMin, IterationsMax);
    }
    ApplyNumbers(args.Assignments, "", CrossingGeneralNumbers, in, true);
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string suffix = k == 0 ? ".1" : ".2";
        KruisendeKabel &kabel = in.Kabel[k];
        if (const Assignment *a = Find(args.Assignments, "rho_cr" + suffix)) {
            kabel.Materiaal = static_cast<TKruisMateriaal>(IndexIn(KruisMateriaalTexts, a->Value));
        }
        if (const Assignment *a = Find(args.Assignments, "n" + suffix)) {
            kabel.n = *ReadWhole(a->Value);
        }
        ApplyNumbers(args.Assignments, suffix, CrossingCircuitNumbers, kabel, true);
    }

    const KruisendeResultaat r = BerekenKruisende(in);
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string suffix = k == 0 ? ".1" : ".2";
        const KruisendeKarakteristiek &c = r.Kabel[k];
        const std::pair<std::string, const ResultaatLabel *> lines[] = {
            {"TL" + suffix, &c.TL},
            {"TR" + suffix, &c.TR},
            {"T" + suffix, &c.T},
            {"Δθ_max" + suffix, &c.DThetaMax},
            {"Δθ_d" + suffix, &c.DThetaD},
            {"ΔW0_ini" + suffix, &c.DW0Ini},
            {"final est Δθ" + suffix, &c.FinalDTheta},
            {k == 0 ? "DF kabel 1" : "DF kabel 2", &c.DF},
            {"I derated" + suffix, &c.IDerated}};
        for (const auto &[caption, label] : lines) {
            PrintLine(caption, label->Tekst);
        }
    }
    if (r.DFValid) {
        std::string table = "\nround\tDF1\tDF2\tI1\tI2\n";
        for (std::size_t round = 1; round <= r.df1.size(); ++round) {
            table += std::to_string(round) + "\t" + Num(r.df1[round - 1]) + "\t" +
                     Num(r.df2[round - 1]) + "\t" + Num(r.i1[round]) + "\t" + Num(r.i2[round]) +
                     "\n";
        }
        Put(table);
    }
    return driver::ExitOk;
}

} // namespace

bool AsksForCalculator(const std::vector<std::string> &argv)
{
    return std::any_of(argv.begin(), argv.end(), [](const std::string &arg) {
        return arg == "--two-zone" || arg == "--crossing";
    });
}

std::optional<CalculatorArguments> Parse(const std::vector<std::string> &argv, std::string &problem)
{
    CalculatorArguments args;
    bool kindGiven = false;
    std::set<std::string> names;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string &arg = argv[i];
        // An empty argument (a value of an option, a name or location to take over, an
        // assignment) is refused as the other commands refuse it: it would stand for no file or
        // no circuit, and read as "not found" rather than as the mistake it is.
        if (arg.empty()) {
            problem = commandline::EmptyArgumentProblem(i + 1);
            return std::nullopt;
        }
        if (arg == "--two-zone" || arg == "--crossing") {
            if (kindGiven) {
                problem = vertaal("kelvo-rate", "Eén rekenhulp tegelijk") + ".";
                return std::nullopt;
            }
            kindGiven = true;
            args.Kind = arg == "--two-zone" ? Calculator::TwoZone : Calculator::Crossing;
        } else if (arg == "--types") {
            if (i + 1 >= argv.size()) {
                problem = vertaal("kelvo-rate", "Waarde ontbreekt bij") + " --types.";
                return std::nullopt;
            }
            if (argv[i + 1].empty()) {
                problem = commandline::EmptyArgumentProblem(i + 2);
                return std::nullopt;
            }
            args.Types.push_back(argv[++i]);
        } else if (arg == "--circuit") {
            if (i + 2 >= argv.size()) {
                problem =
                    vertaal("kelvo-rate", "--circuit vraagt een naam en een locatiebestand") + ".";
                return std::nullopt;
            }
            for (std::size_t k = i + 1; k <= i + 2; ++k) {
                if (argv[k].empty()) {
                    problem = commandline::EmptyArgumentProblem(k + 1);
                    return std::nullopt;
                }
            }
            args.TakeOvers.push_back({argv[i + 1], argv[i + 2]});
            i += 2;
        } else if (const auto equals = arg.find('=');
                   equals != std::string::npos && arg[0] != '-') {
            args.Assignments.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
        } else {
            problem = vertaal("kelvo-rate", "Onbekende optie") + ": " + arg + ".";
            return std::nullopt;
        }
    }
    const std::size_t maxTakeOvers = args.Kind == Calculator::TwoZone ? 1 : 2;
    if (args.TakeOvers.size() > maxTakeOvers) {
        problem = vertaal("kelvo-rate", "Te veel circuits om over te nemen") + ".";
        return std::nullopt;
    }
    if (args.Types.size() > 2) {
        problem = vertaal("kelvo-rate", "Hoogstens twee typebestanden") + ".";
        return std::nullopt;
    }
    for (const Assignment &a : args.Assignments) {
        const FieldKind kind = KindOf(args.Kind, a.Name);
        if (kind == FieldKind::Unknown) {
            problem = vertaal("kelvo-rate", "Onbekende naam") + ": " + a.Name + ".";
            return std::nullopt;
        }
        if (!names.insert(a.Name).second) {
            problem = vertaal("kelvo-rate", "Naam twee keer gegeven") + ": " + a.Name + ".";
            return std::nullopt;
        }
        bool valid = true;
        switch (kind) {
        case FieldKind::Number:
            valid = ReadNumber(a.Value).has_value();
            break;
        case FieldKind::Whole:
            valid = ReadWhole(a.Value).has_value();
            break;
        case FieldKind::List: {
            const auto circuit = CircuitName(a.Name);
            const auto texts = ListTexts(args.Kind, args.Kind == Calculator::Crossing && circuit
                                                        ? circuit->first
                                                        : std::string_view(a.Name));
            valid = std::find(texts.begin(), texts.end(), a.Value) != texts.end();
            break;
        }
        case FieldKind::Unknown:
            break;
        }
        if (!valid) {
            problem =
                vertaal("kelvo-rate", "Ongeldige waarde bij") + " " + a.Name + ": " + a.Value + ".";
            return std::nullopt;
        }
    }
    return args;
}

int Run(const CalculatorArguments &args, const char *defaultTypeLibrary)
{
    // The texts as the dialog shows them, with "." whatever the locale.
    SetDecimalSeparator('.');
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    if (!args.TakeOvers.empty()) {
        TStringList typeMessages;
        const bool read = driver::ReadTypeLibrary(args.Types, defaultTypeLibrary, typeMessages);
        driver::PrintMessages(typeMessages);
        if (!read) {
            return driver::ExitFailed;
        }
    }
    return args.Kind == Calculator::TwoZone ? RunTwoZone(args) : RunCrossing(args);
}

std::string Usage()
{
    return "kelvo-rate --two-zone [--types " + vertaal("kelvo-rate", "WERKBOEK") +
           "]... [--circuit " + vertaal("kelvo-rate", "NAAM") + " " +
           vertaal("kelvo-rate", "LOCATIE") + ".kln] [" + vertaal("kelvo-rate", "NAAM=WAARDE") +
           "]... | kelvo-rate --crossing [--types " + vertaal("kelvo-rate", "WERKBOEK") +
           "]... [--circuit " + vertaal("kelvo-rate", "NAAM") + " " +
           vertaal("kelvo-rate", "LOCATIE") + ".kln]... [" + vertaal("kelvo-rate", "NAAM=WAARDE") +
           "]...";
}

int WriteError()
{
    FlushOutput();
    if (std::ferror(stdout) != 0 && FirstWriteError == 0) {
        FirstWriteError = EIO;
    }
    return FirstWriteError;
}

} // namespace kelvo::calculatordriver
