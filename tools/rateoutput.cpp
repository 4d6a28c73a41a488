/*
 * Turns calculated circuits and studies in time into the text that kelvo-rate prints as TSV, JSON
 * or CSV. CircuitRecordOf copies a circuit into a record in which an empty optional means "not
 * computed", and Writer prints such records as JSON or CSV; the TSV rows are made straight from
 * the circuit, and Writer passes finished TSV text through. For a study, SeriesLayoutOf defines
 * the columns once and EachField walks them for all three formats. A writer is used in the order
 * SetTypeLibrary, Begin, then Separator and Location for each location, and End.
 */
#include "rateoutput.h"

#include "base/jsonwriter.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

namespace kelvo::rateoutput {

// These names appear in the output itself, as "calculation" in JSON and in the CSV column of that
// name, so a change here changes what readers of the output get.
std::string_view CalculationName(Calculation calculation)
{
    switch (calculation) {
    case Calculation::Temperatures:
        return "temperatures";
    case Calculation::MaxCurrent:
        return "max-current";
    case Calculation::None:
        return "none";
    case Calculation::StepLoad:
        return "step-load";
    case Calculation::Emergency:
        return "emergency";
    case Calculation::DailyCycle:
        return "daily-cycle";
    }
    return "";
}

// Seventeen significant digits are enough to read back exactly the same double, at the price of
// texts such as "0.10000000000000001" for 0.1. The decimal sign is a point in every locale.
std::string TsvNumber(double value)
{
    // Ample: a sign, 17 digits, the point and an exponent such as "e+308" make 24 characters.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return std::string(buffer, result.ptr);
}

// ---------------------------------------------------------------------------------------------
// Records

namespace {

// The value is read by the caller before this function can refuse it, so it must be readable even
// when `present` is false. Values behind a pointer that may be null are therefore set in an `if`
// and not through this function.
std::optional<double> If(bool present, double value)
{
    return present ? std::optional<double>(value) : std::nullopt;
}

// A calculation was asked for and it left results. Without a calculation a circuit never counts as
// sound, even if it still holds results, and its fields are then not shown as computed.
bool IsSound(const TCircuit &circuit, Calculation calculation)
{
    return calculation != Calculation::None && circuit.Results != nullptr;
}

} // namespace

// Copies what is known of a circuit into a record and leaves the rest empty. Heat sources and
// measuring points return early with a temperature and perhaps a heat; cables go on to the
// resistances, the layer temperatures and one CableRecord per cable.
CircuitRecord CircuitRecordOf(const TCircuit &circuit, Calculation calculation)
{
    CircuitRecord r;
    r.Number = circuit.Nr;
    r.Name = circuit.Naam;
    r.Kind = IsWarmtebron(circuit) ? "heatSource"
             : IsMeetpunt(circuit) ? "measuringPoint"
                                   : "cable";
    const bool calculated = calculation != Calculation::None;
    const bool sound = IsSound(circuit, calculation);
    if (calculated) {
        // Three states: empty when nothing was calculated, 0 when the circuit has results and 1
        // when it was to be calculated but has none.
        r.Code = sound ? 0 : 1;
    }
    if (r.Kind != "cable") {
        // A heat source or measuring point is computed as three line sources at its place; they
        // hold its temperature and its heat. Without a calculation a heat source has what it
        // was given: its heat, or the temperature it is held at.
        if (sound) {
            // The hottest of the three line sources stands for the whole, while their heats are
            // added: three of 10 give losses of 30. A measuring point gets no losses.
            r.Temperature =
                std::max({circuit.ThetaCond[1], circuit.ThetaCond[2], circuit.ThetaCond[3]});
            if (r.Kind == "heatSource") {
                r.Losses = circuit.Wtot[1] + circuit.Wtot[2] + circuit.Wtot[3];
            }
        } else if (!calculated && r.Kind == "heatSource") {
            // The flag tells which of the two was given, so exactly one of temperature and losses
            // is filled.
            r.Temperature = If(!circuit.bWarmteBronWarmte, circuit.WarmteBronTemp);
            r.Losses = If(circuit.bWarmteBronWarmte, circuit.WarmteBronWarmte);
        }
        return r;
    }
    // The current is given, except where the calculation finds the permissible one.
    r.Current = If(calculation != Calculation::MaxCurrent || sound, circuit.Current_runtime);
    // A limit and not a result, so it is filled even when the calculation failed.
    r.PermissibleConductorTemperature = circuit.ThetaCondMax;
    // Null unless the circuit is sound, so the tests on this pointer below also cover a run
    // without a calculation.
    const TResults *results = sound ? circuit.Results.get() : nullptr;
    if (results != nullptr) {
        r.T1 = results->T1;
        r.T2 = results->T2;
        r.T3 = results->T3;
        r.AcResistance = results->Rac;
    }
    // A circuit may have no cable type. It then counts as neither armoured nor single-core and
    // gets one CableRecord.
    const bool armoured = circuit.Kabeltype && circuit.Kabeltype->ArmMat != samNone;
    const bool singleCore = circuit.Kabeltype && circuit.Kabeltype->n_cond == 1;
    // The solver computes a duct temperature for cables in a duct (also of a duct bank) and for
    // the pipe of a pipe-type cable.
    const bool ducted = circuit.Buis.CableInDuct ||
                        (circuit.Kabeltype && circuit.Kabeltype->SheConfig == scPipeType);
    // Index 0 holds the value for the circuit as a whole; the loop below reads 1 to 3 for its
    // separate cables.
    r.Conductor = If(sound, circuit.ThetaCond[0]);
    r.Sheath = If(sound, circuit.ThetaShe[0]);
    r.Armour = If(sound && armoured, circuit.ThetaArm[0]);
    r.Oversheath = If(sound, circuit.ThetaServ[0]);
    r.Duct = If(sound && ducted, circuit.ThetaDuct[0]);
    double losses = 0.0;
    // Three single-core cables make up a circuit, each with its own values; any other type is one
    // cable, found at index 1.
    for (int k = 1; k <= (singleCore ? 3 : 1); ++k) {
        CableRecord cable;
        cable.Conductor = If(sound, circuit.ThetaCond[k]);
        cable.Sheath = If(sound, circuit.ThetaShe[k]);
        cable.Armour = If(sound && armoured, circuit.ThetaArm[k]);
        cable.Oversheath = If(sound, circuit.ThetaServ[k]);
        cable.Duct = If(sound && ducted, circuit.ThetaDuct[k]);
        cable.Losses = If(sound, circuit.Wtot[k]);
        cable.Lambda1 = If(sound, circuit.lambda_1[k]);
        if (results != nullptr) {
            cable.T4 = results->T4[k];
        }
        // Added up without a test, since the sum is only passed on for a sound circuit. It covers
        // the same cables as the records: three for single-core, otherwise only the first.
        losses += circuit.Wtot[k];
        r.Cables.push_back(cable);
    }
    r.Losses = If(sound, losses);
    return r;
}

namespace {

// A circuit of the number and name of the one left out, with nothing computed.
std::unique_ptr<TCircuit> StandInFor(const TLeftOutCircuit &circuit)
{
    // Lets a circuit that was left out go through the same functions as the others, so that its
    // row and record keep their shape. Those functions also read default values of the new
    // circuit, which both callers have to wipe afterwards.
    auto stand = CreateCircuit(nullptr);
    stand->Nr = circuit.Nr;
    stand->Naam = circuit.Naam;
    return stand;
}

} // namespace

CircuitRecord LeftOutRecordOf(const TLeftOutCircuit &circuit, Calculation calculation)
{
    CircuitRecord r = CircuitRecordOf(*StandInFor(circuit), calculation);
    r.Kind = circuit.HeatSource       ? "heatSource"
             : circuit.MeasuringPoint ? "measuringPoint"
                                      : "cable";
    // Also without a calculation, where CircuitRecordOf leaves the code empty: a circuit that was
    // left out always counts as failed.
    r.Code = 1;
    r.Current.reset();
    r.PermissibleConductorTemperature.reset();
    r.Temperature.reset();
    r.Losses.reset();
    r.Cables.clear();
    // Never empty, because JsonLocation writes "leftOut" only for a text that is not empty. A
    // circuit without a reason would otherwise look like an ordinary failure.
    r.LeftOut = circuit.Reason.empty() ? std::string("-") : circuit.Reason;
    return r;
}

std::vector<std::string> TsvLeftOutRow(const TLeftOutCircuit &circuit, Calculation calculation)
{
    // Nothing of it was computed, its current neither: every number is empty.
    std::vector<std::string> row = TsvCircuitRow(*StandInFor(circuit), calculation);
    // Keeps the number and the name in front and skips the code at the end. Of the 25 fields the
    // 22 from index 2 to 23 are cleared.
    for (std::size_t i = 2; i + 1 < row.size(); ++i) {
        row[i].clear();
    }
    // Set by hand, since the row has an empty code when there is no calculation.
    row.back() = "1";
    return row;
}

// The 25 column titles, in the order in which TsvCircuitRow adds its fields. Nothing checks that
// the two agree, so a column has to be added to both at the same place.
const std::vector<std::string> &TsvCircuitHeader()
{
    static const std::vector<std::string> header{"Nr",           "Naam",         "Current_runtime",
                                                 "ThetaCond[0]", "ThetaCond[1]", "ThetaCond[2]",
                                                 "ThetaCond[3]", "ThetaShe[0]",  "ThetaArm[0]",
                                                 "ThetaServ[0]", "ThetaDuct[0]", "Wtot[1]",
                                                 "Wtot[2]",      "Wtot[3]",      "lambda_1[1]",
                                                 "lambda_1[2]",  "lambda_1[3]",  "T1",
                                                 "T2",           "T3",           "T4[1]",
                                                 "T4[2]",        "T4[3]",        "Rac",
                                                 "Code"};
    return header;
}

// Makes a text fit for one field of a tab-separated row: a tab or line end inside a name would
// start a new field or row. Each such character becomes one blank, so "\r\n" gives two.
std::string TsvField(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return driver::ShownText(out);
}

std::vector<std::string> TsvCircuitRow(const TCircuit &circuit, Calculation calculation)
{
    const bool sound = IsSound(circuit, calculation);
    // What was not computed is an empty field, as in CSV, whatever the solver left in its
    // fields (its own mark -1 would read as a temperature or a heat).
    auto value = [sound](double v) { return sound ? TsvNumber(v) : std::string(); };
    // With a calculation of the permissible current that current is itself a result, unknown when
    // the calculation failed. In the other cases it was given and is shown even for a failed
    // circuit.
    const bool currentKnown = calculation != Calculation::MaxCurrent || sound;
    std::vector<std::string> row{std::to_string(circuit.Nr), TsvField(circuit.Naam),
                                 currentKnown ? TsvNumber(circuit.Current_runtime)
                                              : std::string()};
    // From here on the order must follow TsvCircuitHeader: four conductor temperatures, four layer
    // temperatures, then heat and lambda_1 for three cables. All three are always written, also
    // for a circuit of one cable, so that every row is equally wide.
    for (int k = 0; k <= 3; ++k) {
        row.push_back(value(circuit.ThetaCond[k]));
    }
    row.push_back(value(circuit.ThetaShe[0]));
    row.push_back(value(circuit.ThetaArm[0]));
    row.push_back(value(circuit.ThetaServ[0]));
    row.push_back(value(circuit.ThetaDuct[0]));
    for (int k = 1; k <= 3; ++k) {
        row.push_back(value(circuit.Wtot[k]));
    }
    for (int k = 1; k <= 3; ++k) {
        row.push_back(value(circuit.lambda_1[k]));
    }
    // A circuit without results (not calculated, or its calculation failed) has empty fields.
    const TResults *r = sound ? circuit.Results.get() : nullptr;
    // The argument is worked out before the call, so each caller tests `r` itself before reading
    // through it. The 0.0 used in that case never shows, as this function then returns an empty
    // text.
    auto result = [&](double v) { return r != nullptr ? TsvNumber(v) : std::string(); };
    row.push_back(result(r != nullptr ? r->T1 : 0.0));
    row.push_back(result(r != nullptr ? r->T2 : 0.0));
    row.push_back(result(r != nullptr ? r->T3 : 0.0));
    for (int k = 1; k <= 3; ++k) {
        row.push_back(result(r != nullptr ? r->T4[k] : 0.0));
    }
    row.push_back(result(r != nullptr ? r->Rac : 0.0));
    // Empty, 0 or 1, with the same meaning as the code in a CircuitRecord.
    row.push_back(calculation == Calculation::None ? "" : sound ? "0" : "1");
    return row;
}

// The columns of the summary and of the hourly table for each analysis: first the title in the TSV
// text, then the name in JSON and CSV, then what the column holds. The order matters beyond the
// layout, because EachField hands out a record's numbers and names by position. Moving or adding a
// column means doing the same where the record is filled.
const SeriesLayout &SeriesLayoutOf(Calculation analysis)
{
    using Kind = SeriesColumn::Kind;
    // "Grens_gepasseerd" takes nothing from the summary's numbers or names: a column of kind
    // Passings is written from the record's own list of circuits and hours.
    static const SeriesLayout stepLoad{{{"Laatste", "lastConductorTemperature"},
                                        {"Grens_gepasseerd", "limitPassed", Kind::Passings}},
                                       {{"Uur", "hour", Kind::Whole},
                                        {"Geleider", "conductorTemperature"},
                                        {"Mantel", "oversheathTemperature"},
                                        {"Max", "permissibleConductorTemperature"},
                                        {"Boven_grens", "circuitsAboveLimit", Kind::Names}}};
    static const SeriesLayout emergency{
        {{"Laatste", "lastCurrent"}, {"Bepalend", "lastGoverningCircuit", Kind::Name}},
        {{"Uur", "hour", Kind::Whole},
         {"Stroomwaarden", "current"},
         {"Bepalend", "governingCircuit", Kind::Name}}};
    static const SeriesLayout dailyCycle{
        {{"Imax", "maxCurrent"},
         {"Iselect", "referenceCurrent"},
         {"nDays", "days", Kind::Whole},
         {"Mminimum", "cyclicRatingFactor"},
         {"Factor", "profileScaleFactor"}},
        {{"Uur", "hour", Kind::Whole},
         {"Stroom_A", "current"},
         {"Marge_A", "currentMargin"},
         {"MaxGeleidertemperatuur_graden", "permissibleConductorTemperature"},
         {"Geleidertemperatuur_graden", "conductorTemperature"},
         {"VirtueleGeleidertemperatuur_graden", "scaledConductorTemperature"},
         {"Externetemperatuur_graden", "surfaceTemperature"}}};
    // For a calculation that is no study: no columns, so walking it writes nothing.
    static const SeriesLayout none;
    switch (analysis) {
    case Calculation::StepLoad:
        return stepLoad;
    case Calculation::Emergency:
        return emergency;
    case Calculation::DailyCycle:
        return dailyCycle;
    default:
        return none;
    }
}

namespace {

// Drops any fraction, so 24.0 is written as "24". The value has to fit a 64-bit integer, as the
// conversion is undefined outside that range and for NaN.
std::string Whole(double value)
{
    return std::to_string(static_cast<std::int64_t>(value));
}

// The table is stored by column, so the length of the first number column is the number of rows. A
// series with only name columns would count as empty; the layouts above all begin with the hour.
std::size_t Rows(const SeriesRecord &series)
{
    return series.Table.empty() ? 0 : series.Table.front().size();
}

// Writes the fields as they are: a text that may hold tabs or line ends must have gone through
// TsvField before.
void AppendTsvRow(std::string &out, const std::vector<std::string> &fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += '\t';
        }
        out += fields[i];
    }
    out += '\n';
}

// Decides from which of the two lists EachField takes the next value, the numbers or the names.
bool IsNumber(const SeriesColumn &column)
{
    return column.Holds == SeriesColumn::Kind::Number || column.Holds == SeriesColumn::Kind::Whole;
}

// The names of one field joined by "; " (the circuits that passed their limit each with its
// hour), as the table and CSV write them.
std::string JoinedNames(const std::vector<std::string> &names)
{
    std::string text;
    for (const std::string &name : names) {
        text += (text.empty() ? "" : "; ") + name;
    }
    return text;
}
std::string JoinedPassings(const std::vector<std::pair<std::string, std::int32_t>> &passings)
{
    // Each circuit becomes its name with the hour in brackets, for example "Kabel 1 (5); Kabel 2
    // (12)".
    std::vector<std::string> names;
    for (const auto &[name, hour] : passings) {
        names.push_back(name + " (" + std::to_string(hour) + ")");
    }
    return JoinedNames(names);
}

// Walks the columns of a part of a series (its summary, or one row of its table) in their order,
// with each column's number or names: `number(column, value)`, `names(column, names)`,
// `passings(column)`.
template <class Number, class Names, class Passings>
void EachField(const std::vector<SeriesColumn> &columns, const std::vector<double> &numbers,
               const std::vector<std::vector<std::string>> &names, Number &&number,
               Names &&nameField, Passings &&passings)
{
    // Numbers and names are counted apart, since a record keeps them in separate lists. In the
    // hourly table of an emergency study the hour and the current are numbers 0 and 1, and the
    // governing circuit is name list 0. A column of kind Passings advances neither.
    std::size_t n = 0;
    std::size_t t = 0;
    // Static, so that the reference handed to the callback for a missing list refers to a lasting
    // object.
    static const std::vector<std::string> none;
    for (const SeriesColumn &column : columns) {
        if (IsNumber(column)) {
            // A record with too few numbers gives 0.0 here instead of a read beyond its end.
            number(column, n < numbers.size() ? numbers[n] : 0.0);
            ++n;
        } else if (column.Holds == SeriesColumn::Kind::Passings) {
            passings(column);
        } else {
            nameField(column, t < names.size() ? names[t] : none);
            ++t;
        }
    }
}

// The numbers and names of one row of the table.
std::vector<double> RowNumbers(const SeriesRecord &series, std::size_t row)
{
    // Turns the storage by column into one row. A column that is too short still gives a 0.0,
    // because leaving it out would shift all later values one column to the left.
    std::vector<double> values;
    for (const std::vector<double> &column : series.Table) {
        values.push_back(row < column.size() ? column[row] : 0.0);
    }
    return values;
}
std::vector<std::vector<std::string>> RowNames(const SeriesRecord &series, std::size_t row)
{
    // The same for the names, with an empty list in place of a missing one to keep the positions.
    std::vector<std::vector<std::string>> names;
    for (const auto &column : series.TableNames) {
        names.push_back(row < column.size() ? column[row] : std::vector<std::string>{});
    }
    return names;
}

} // namespace

// Writes a study as two tab-separated blocks with an empty line between them: the titles and
// values of the summary, then the titles of the table and a line per hour. Without rows the titles
// of the table are still written.
std::string SeriesText(const SeriesRecord &series)
{
    const SeriesLayout &layout = SeriesLayoutOf(series.Analysis);
    std::string out;
    std::vector<std::string> names;
    std::vector<std::string> values;
    // This function and the two after it all append to `values`, in the order in which EachField
    // calls them. The vector therefore has to be emptied before each new row.
    const auto number = [&values](const SeriesColumn &column, double v) {
        values.push_back(column.Holds == SeriesColumn::Kind::Whole ? Whole(v) : TsvNumber(v));
    };
    const auto joined = [&values](const SeriesColumn &, const std::vector<std::string> &n) {
        std::vector<std::string> fields;
        for (const std::string &name : n) {
            // Each name is cleaned before the joining, so that no name can break the row.
            fields.push_back(TsvField(name));
        }
        values.push_back(JoinedNames(fields));
    };
    // Ignores the column and takes the list from the series itself, since EachField has no value
    // to pass for this kind.
    const auto passings = [&values, &series](const SeriesColumn &) {
        std::vector<std::pair<std::string, std::int32_t>> fields;
        for (const auto &[name, hour] : series.Passings) {
            fields.emplace_back(TsvField(name), hour);
        }
        values.push_back(JoinedPassings(fields));
    };
    for (const SeriesColumn &column : layout.Summary) {
        names.emplace_back(column.Tsv);
    }
    EachField(layout.Summary, series.Summary, series.SummaryNames, number, joined, passings);
    AppendTsvRow(out, names);
    AppendTsvRow(out, values);
    out += '\n';
    names.clear();
    for (const SeriesColumn &column : layout.Table) {
        names.emplace_back(column.Tsv);
    }
    AppendTsvRow(out, names);
    for (std::size_t row = 0; row < Rows(series); ++row) {
        values.clear();
        EachField(layout.Table, RowNumbers(series, row), RowNames(series, row), number, joined,
                  passings);
        AppendTsvRow(out, values);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Writer

namespace {

// Null keeps "not computed" apart from a computed 0.
void JsonNumberOrNull(std::string &out, const std::optional<double> &value)
{
    if (value) {
        AppendJsonNumber(out, *value);
    } else {
        out += "null";
    }
}

// "name": value pairs of one object, each on its own line at the given indentation, or all on
// one line. The names are the program's own field names; what comes before a name (the comma,
// the line end and the indentation) is made once per object, since a batch writes some ninety
// names per location.
class JsonObject {
public:
    // Opens the object at once in the string it is given. With an indentation of four blanks each
    // name starts on a new line after six, and the closing brace returns to four; on one line the
    // result looks like {"a": 1, "b": 2}. The quotation mark before a name is part of these
    // prefixes.
    JsonObject(std::string &out, std::string_view indent, bool oneLine) : m_out(out)
    {
        m_out += '{';
        if (oneLine) {
            m_first = "\"";
            m_next = ", \"";
        } else {
            m_first = "\n";
            m_first += indent;
            m_first += "  \"";
            m_next = "," + m_first;
            m_closing = "\n";
            m_closing += indent;
        }
    }

    // Writes the separator and the name and returns the output, to which the caller must append
    // exactly one value before asking for the next key. Objects and arrays inside this one are
    // written to that same string, so they have to be finished first.
    std::string &Key(std::string_view name)
    {
        m_out += m_count++ > 0 ? m_next : m_first;
        if (IsPlain(name)) {
            m_out += name;
        } else {
            // Escaped as any JSON string, without its quotation marks (the one before is there).
            std::string quoted;
            AppendJsonString(quoted, name);
            // Drops the first and the last character of the quoted text. The mark in front came
            // with the prefix and the one behind follows with the colon.
            m_out.append(quoted, 1, quoted.size() - 2);
        }
        m_out += "\": ";
        return m_out;
    }
    void Number(std::string_view name, double value) { AppendJsonNumber(Key(name), value); }
    void Number(std::string_view name, const std::optional<double> &value)
    {
        JsonNumberOrNull(Key(name), value);
    }
    void Text(std::string_view name, std::string_view value) { AppendJsonString(Key(name), value); }
    // Has to be called once after the last value, as nothing else writes the closing brace. An
    // object without names becomes "{}", with no line end inside.
    void Close()
    {
        if (m_count > 0) {
            m_out += m_closing;
        }
        m_out += '}';
    }

private:
    // Printable ASCII other than the quotation mark and the backslash: written as it is.
    static bool IsPlain(std::string_view name)
    {
        // Bytes outside ASCII are refused whether char is signed or not: as negative numbers they
        // fall below 0x20, as positive ones they are above 0x7e.
        return std::all_of(name.begin(), name.end(),
                           [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    }

    std::string &m_out;
    std::string m_first;   // before the first name
    std::string m_next;    // before each further name
    std::string m_closing; // before the closing brace, when the object has names
    int m_count = 0;
};

void AppendCsvField(std::string &out, std::string_view text)
{
    // Only a comma, a quotation mark or a line end makes quoting necessary. Inside the quotes a
    // quotation mark is doubled, so a"b is written as "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// An absent value and one that is infinite or NaN both become an empty field.
std::string CsvNumber(const std::optional<double> &value)
{
    return value && std::isfinite(*value) ? JsonNumber(*value) : std::string();
}

std::string JoinedMessages(const std::vector<std::string> &messages)
{
    std::string text;
    for (const std::string &message : messages) {
        // All messages share one field, one to a line. AppendCsvField puts such a field in
        // quotation marks, so the line ends do not break the row.
        if (!text.empty()) {
            text += '\n';
        }
        text += message;
    }
    return text;
}

void AppendCsvRow(std::string &out, const std::vector<std::string> &fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendCsvField(out, fields[i]);
    }
    out += '\n';
}

// The 26 columns for a circuit and one of its cables: 4 that describe the circuit, 13 of its
// values, the cable's number and 8 values of that cable. CsvLocation fills them by position, so
// both have to change together.
const std::vector<std::string_view> CircuitColumns{
    "number",
    "name",
    "kind",
    "code",
    "current",
    "permissibleConductorTemperature",
    "temperature",
    "conductorTemperature",
    "sheathTemperature",
    "armourTemperature",
    "oversheathTemperature",
    "ductTemperature",
    "losses",
    "T1",
    "T2",
    "T3",
    "acResistance",
    "cable",
    "cableConductorTemperature",
    "cableSheathTemperature",
    "cableArmourTemperature",
    "cableOversheathTemperature",
    "cableDuctTemperature",
    "cableLosses",
    "cableLambda1",
    "cableT4",
};

} // namespace

// The circuit's name matters only for a study in time, where it goes into the head of the JSON
// document and into each CSV row that has results.
Writer::Writer(Format format, Calculation calculation, std::string circuit)
    : m_format(format), m_calculation(calculation), m_circuit(std::move(circuit))
{
}

// Chooses the shape of the output: a summary with hours for one circuit, or a list of circuits.
bool Writer::IsSeries() const
{
    return m_calculation == Calculation::StepLoad || m_calculation == Calculation::Emergency ||
           m_calculation == Calculation::DailyCycle;
}

// The text before the first location. For JSON this is the head of the document, ending inside the
// open array "files" that End closes; for CSV it is the line of column names, and for TSV nothing.
std::string Writer::Begin() const
{
    std::string out;
    switch (m_format) {
    case Format::Tsv:
        break;
    case Format::Json: {
        out += "{\n  \"program\": \"kelvo-rate\",\n  \"version\": ";
        AppendJsonString(out, AppVersionText);
        out += ",\n  \"formatVersion\": 1,\n  \"calculation\": ";
        AppendJsonString(out, CalculationName(m_calculation));
        if (IsSeries()) {
            out += ",\n  \"circuit\": ";
            AppendJsonString(out, m_circuit);
        }
        // Taken from what SetTypeLibrary stored, so that call has to come before Begin to have any
        // effect.
        out += ",\n  \"typeLibrary\": {\"code\": " + std::to_string(m_typeLibraryCode) +
               ", \"messages\": [";
        for (std::size_t i = 0; i < m_typeLibraryMessages.size(); ++i) {
            out += i > 0 ? ",\n      " : "\n      ";
            AppendJsonString(out, m_typeLibraryMessages[i]);
        }
        out += m_typeLibraryMessages.empty() ? "]}" : "\n    ]}";
        out += ",\n  \"files\": [";
        break;
    }
    case Format::Csv:
        out = CsvHeader();
        break;
    }
    return out;
}

std::string Writer::End() const
{
    // Closes the array and the object that Begin left open. Needed also when no location was
    // written, or the document is not valid JSON.
    return m_format == Format::Json ? std::string("\n  ]\n}\n") : std::string();
}

std::string Writer::Heading(const LocationResults &results) const
{
    // The line that names the location above its text, cleaned so that it stays one line: "==>
    // a.kln <==".
    return "==> " + TsvField(results.File) + " <==\n";
}

void Writer::SetTypeLibrary(std::int32_t code, std::vector<std::string> messages)
{
    m_typeLibraryCode = code;
    m_typeLibraryMessages = std::move(messages);
}

std::string Writer::Location(const LocationResults &results) const
{
    switch (m_format) {
    case Format::Tsv:
        // Finished text, made before the results reached the writer; nothing is added to it here.
        return results.Out;
    case Format::Json:
        return JsonLocation(results);
    case Format::Csv:
        return CsvLocation(results);
    }
    return {};
}

// Returns what goes between the previous location and the next. It counts its own calls, so it has
// to be called once for each location, in the order of writing and before that location's text.
std::string Writer::Separator()
{
    // As head(1) shows several files: an empty line between them; a comma between the objects
    // of the JSON array.
    const bool first = m_written++ == 0;
    // CSV rows end with their own line end and need nothing between them. For JSON the comma is
    // enough, since each location's text begins with a line end.
    if (first || m_format == Format::Csv) {
        return {};
    }
    return m_format == Format::Json ? "," : "\n";
}

// One element of the array "files": the file, its code and its messages, followed by "summary" and
// "hours" for a study or by "circuits" otherwise.
std::string Writer::JsonLocation(const LocationResults &results) const
{
    // The text grows in a buffer this thread keeps from location to location and is handed on
    // as a copy of its own size: grown afresh for every location it would double its way up
    // through new memory, and each location waiting for its turn to be written would hold a
    // buffer of up to twice its text.
    thread_local std::string out;
    // Replaces the text of the previous location but keeps the memory that was reserved for it.
    out.assign("\n    ");
    JsonObject file(out, "    ", false);
    file.Text("file", results.File);
    file.Number("code", results.Code);
    // This reference and those from later Key calls all refer to the same buffer `out`. They stay
    // valid while it grows, as they refer to the string and not to its characters.
    std::string &messages = file.Key("messages");
    messages += '[';
    for (std::size_t i = 0; i < results.Messages.size(); ++i) {
        messages += i > 0 ? ",\n        " : "\n        ";
        AppendJsonString(messages, results.Messages[i]);
    }
    messages += results.Messages.empty() ? "]" : "\n      ]";

    if (IsSeries()) {
        const SeriesLayout &layout = SeriesLayoutOf(m_calculation);
        std::string &summary = file.Key("summary");
        // A column of one circuit is its name (null where it names none), of several an array of
        // names, of the circuits that passed their limit an array of objects.
        const auto fields = [&results](JsonObject &object) {
            // The three functions for EachField, made for one object at a time. They keep
            // references to that object and to the results, so they may not outlive either;
            // returning copies of them in a tuple does not change that.
            const auto number = [&object](const SeriesColumn &column, double v) {
                object.Number(column.Name, v);
            };
            const auto names = [&object](const SeriesColumn &column,
                                         const std::vector<std::string> &n) {
                std::string &out = object.Key(column.Name);
                // Only the first name is used for a column of this kind. The other kind is always
                // an array, also with one name or none, so that a reader finds the same type every
                // time.
                if (column.Holds == SeriesColumn::Kind::Name) {
                    if (n.empty()) {
                        out += "null";
                    } else {
                        AppendJsonString(out, n.front());
                    }
                    return;
                }
                out += '[';
                for (std::size_t i = 0; i < n.size(); ++i) {
                    out += i > 0 ? ", " : "";
                    AppendJsonString(out, n[i]);
                }
                out += ']';
            };
            const auto passings = [&object, &results](const SeriesColumn &column) {
                std::string &out = object.Key(column.Name);
                out += '[';
                // Reads through results.Series without a test: EachField is called below only when
                // there is a series.
                const auto &all = results.Series->Passings;
                for (std::size_t i = 0; i < all.size(); ++i) {
                    out += i > 0 ? ", " : "";
                    JsonObject passing(out, "", true);
                    passing.Text("circuit", all[i].first);
                    passing.Number("hour", all[i].second);
                    passing.Close();
                }
                out += ']';
            };
            return std::make_tuple(number, names, passings);
        };
        if (!results.Series) {
            // A location without a series keeps both keys, with null here and an empty array for
            // the hours.
            summary += "null";
        } else {
            JsonObject values(summary, "      ", false);
            const auto [number, names, passings] = fields(values);
            EachField(layout.Summary, results.Series->Summary, results.Series->SummaryNames, number,
                      names, passings);
            values.Close();
        }
        std::string &hours = file.Key("hours");
        hours += '[';
        const std::size_t rows = results.Series ? Rows(*results.Series) : 0;
        for (std::size_t row = 0; row < rows; ++row) {
            hours += row > 0 ? ",\n        " : "\n        ";
            // Each hour is one object on a line of its own, which keeps a study of hundreds of
            // hours readable.
            JsonObject hour(hours, "", true);
            const auto [number, names, passings] = fields(hour);
            EachField(layout.Table, RowNumbers(*results.Series, row),
                      RowNames(*results.Series, row), number, names, passings);
            hour.Close();
        }
        hours += rows == 0 ? "]" : "\n      ]";
        file.Close();
        return out;
    }

    std::string &circuits = file.Key("circuits");
    circuits += '[';
    for (std::size_t i = 0; i < results.Circuits.size(); ++i) {
        const CircuitRecord &c = results.Circuits[i];
        circuits += i > 0 ? ",\n        " : "\n        ";
        JsonObject circuit(circuits, "        ", false);
        circuit.Number("number", c.Number);
        circuit.Text("name", c.Name);
        circuit.Text("kind", c.Kind);
        // Converted from a whole number to the optional double that Number accepts, so that "not
        // calculated" becomes null and not 0.
        circuit.Number("code", c.Code ? std::optional<double>(*c.Code) : std::nullopt);
        circuit.Number("current", c.Current);
        circuit.Number("permissibleConductorTemperature", c.PermissibleConductorTemperature);
        circuit.Number("temperature", c.Temperature);
        circuit.Number("conductorTemperature", c.Conductor);
        circuit.Number("sheathTemperature", c.Sheath);
        circuit.Number("armourTemperature", c.Armour);
        circuit.Number("oversheathTemperature", c.Oversheath);
        circuit.Number("ductTemperature", c.Duct);
        circuit.Number("losses", c.Losses);
        circuit.Number("T1", c.T1);
        circuit.Number("T2", c.T2);
        circuit.Number("T3", c.T3);
        circuit.Number("acResistance", c.AcResistance);
        // The one key that is not always there: its presence marks a circuit that was left out of
        // the calculation.
        if (!c.LeftOut.empty()) {
            circuit.Text("leftOut", c.LeftOut);
        }
        std::string &cables = circuit.Key("cables");
        cables += '[';
        for (std::size_t k = 0; k < c.Cables.size(); ++k) {
            const CableRecord &cable = c.Cables[k];
            cables += k > 0 ? ",\n            " : "\n            ";
            JsonObject object(cables, "", true);
            // The cables count from 1, in line with the indices 1 to 3 from which CircuitRecordOf
            // filled them.
            object.Number("cable", static_cast<double>(k + 1));
            object.Number("conductorTemperature", cable.Conductor);
            object.Number("sheathTemperature", cable.Sheath);
            object.Number("armourTemperature", cable.Armour);
            object.Number("oversheathTemperature", cable.Oversheath);
            object.Number("ductTemperature", cable.Duct);
            object.Number("losses", cable.Losses);
            object.Number("lambda1", cable.Lambda1);
            object.Number("T4", cable.T4);
            object.Close();
        }
        // A heat source, a measuring point and a circuit that was left out have no cables and end
        // up with "[]".
        cables += c.Cables.empty() ? "]" : "\n          ]";
        circuit.Close();
    }
    circuits += results.Circuits.empty() ? "]" : "\n      ]";
    file.Close();
    return out;
}

// The header, and with it the width that every row must have: 30 columns for circuits, and for a
// study 5 plus those of its summary and table, so 12 for a step of the load.
std::vector<std::string> Writer::CsvColumns() const
{
    std::vector<std::string> names{"file", "fileCode", "fileMessages", "calculation"};
    if (IsSeries()) {
        names.emplace_back("circuit");
        const SeriesLayout &layout = SeriesLayoutOf(m_calculation);
        for (const SeriesColumn &column : layout.Summary) {
            names.emplace_back(column.Name);
        }
        for (const SeriesColumn &column : layout.Table) {
            names.emplace_back(column.Name);
        }
    } else {
        names.insert(names.end(), CircuitColumns.begin(), CircuitColumns.end());
    }
    return names;
}

std::string Writer::CsvHeader() const
{
    std::string out;
    AppendCsvRow(out, CsvColumns());
    return out;
}

std::string Writer::CsvLocation(const LocationResults &results) const
{
    // The four fields that begin every row, in the order of the first names in CsvColumns.
    const std::vector<std::string> file{
        driver::ShownText(results.File), std::to_string(results.Code),
        JoinedMessages(results.Messages), std::string(CalculationName(m_calculation))};
    // A location without rows of its own (not read, no circuit, no series) gets one row with
    // its file fields; every row is as wide as the header.
    std::vector<std::string> alone = file;
    // Pads with empty fields up to the width of the header.
    alone.resize(CsvColumns().size());
    std::string out;
    if (IsSeries()) {
        const std::size_t rows = results.Series ? Rows(*results.Series) : 0;
        if (rows == 0) {
            AppendCsvRow(out, alone);
            return out;
        }
        const SeriesLayout &layout = SeriesLayoutOf(m_calculation);
        for (std::size_t row = 0; row < rows; ++row) {
            std::vector<std::string> fields = file;
            fields.push_back(m_circuit);
            const auto number = [&fields](const SeriesColumn &, double v) {
                fields.push_back(CsvNumber(v));
            };
            // Tabs and line ends may stay in the names here, unlike in the TSV text, because
            // AppendCsvField quotes a field where that is needed.
            const auto names = [&fields](const SeriesColumn &, const std::vector<std::string> &n) {
                std::vector<std::string> shown;
                for (const std::string &name : n) {
                    shown.push_back(driver::ShownText(name));
                }
                fields.push_back(JoinedNames(shown));
            };
            const auto passings = [&fields, &results](const SeriesColumn &) {
                std::vector<std::pair<std::string, std::int32_t>> shown;
                for (const auto &[name, hour] : results.Series->Passings) {
                    shown.emplace_back(driver::ShownText(name), hour);
                }
                fields.push_back(JoinedPassings(shown));
            };
            // CSV has no place for a separate summary, so its values are repeated in every row,
            // ahead of those of the hour. This is the order in which CsvColumns names them.
            EachField(layout.Summary, results.Series->Summary, results.Series->SummaryNames, number,
                      names, passings);
            EachField(layout.Table, RowNumbers(*results.Series, row),
                      RowNames(*results.Series, row), number, names, passings);
            AppendCsvRow(out, fields);
        }
        return out;
    }
    if (results.Circuits.empty()) {
        AppendCsvRow(out, alone);
        return out;
    }
    for (const CircuitRecord &c : results.Circuits) {
        // The fields shared by all cables of the circuit are collected once and then copied for
        // each row.
        std::vector<std::string> circuit = file;
        circuit.push_back(std::to_string(c.Number));
        circuit.push_back(driver::ShownText(c.Name));
        circuit.emplace_back(c.Kind);
        circuit.push_back(c.Code ? std::to_string(*c.Code) : std::string());
        for (const std::optional<double> &value :
             {c.Current, c.PermissibleConductorTemperature, c.Temperature, c.Conductor, c.Sheath,
              c.Armour, c.Oversheath, c.Duct, c.Losses, c.T1, c.T2, c.T3, c.AcResistance}) {
            // The values in the list above follow CircuitColumns from "current" to "acResistance";
            // swapping two of them would put numbers under the wrong name without any error.
            circuit.push_back(CsvNumber(value));
        }
        // One row per cable; a heat source or measuring point has one row without a cable.
        if (c.Cables.empty()) {
            // Fills the cable's number and its 8 values with empty fields, which brings the row
            // from 21 to 30.
            circuit.resize(file.size() + CircuitColumns.size());
            AppendCsvRow(out, circuit);
            continue;
        }
        for (std::size_t k = 0; k < c.Cables.size(); ++k) {
            const CableRecord &cable = c.Cables[k];
            // Three single-core cables give three rows that repeat the values of the circuit.
            // Adding up the column "losses" over the rows would therefore count them three times;
            // "cableLosses" holds the share of each cable.
            std::vector<std::string> row = circuit;
            row.push_back(std::to_string(k + 1));
            for (const std::optional<double> &value :
                 {cable.Conductor, cable.Sheath, cable.Armour, cable.Oversheath, cable.Duct,
                  cable.Losses, cable.Lambda1, cable.T4}) {
                row.push_back(CsvNumber(value));
            }
            AppendCsvRow(out, row);
        }
    }
    return out;
}

} // namespace kelvo::rateoutput
