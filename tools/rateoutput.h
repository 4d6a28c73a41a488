#pragma once

// The results of kelvo-rate as other programs read them: per location its result code, its
// messages and either its circuits (temperatures, the maximum currents, or the values as read)
// or the series of one circuit in time (step load, emergency current, daily cycle), written as
// one JSON document or as CSV rows. The field names and their units are listed in
// docs/driver.md; they are kept from version to version (fields may be added, none renamed or
// dropped). Numbers are written with "." as the decimal separator whatever the locale.

#include "driver_util.h"
#include "model/data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::rateoutput {

enum class Format { Tsv, Json, Csv };

enum class Calculation { Temperatures, MaxCurrent, None, StepLoad, Emergency, DailyCycle };

// "temperatures", "max-current", "none", "step-load", "emergency" or "daily-cycle".
std::string_view CalculationName(Calculation calculation);

// One cable of a circuit: the temperatures of its layers (degC), its heat (W/m), the loss
// factor of its sheath and its external thermal resistance (K.m/W). A value that was not
// computed (no calculation, or none with a sound result) or does not apply (armour of a cable
// without armour, the duct of a cable in none) is absent.
struct CableRecord {
    std::optional<double> Conductor;
    std::optional<double> Sheath;
    std::optional<double> Armour;
    std::optional<double> Oversheath;
    std::optional<double> Duct;
    std::optional<double> Losses;
    std::optional<double> Lambda1;
    std::optional<double> T4;
};

// One circuit of the table: a cable circuit with its cables (one multi-core cable or three
// single-core ones), or a heat source or measuring point with its temperature. Absent, as for a
// cable, what was not computed or does not apply: a heat source or measuring point has no
// current, permissible conductor temperature, thermal resistances or a.c. resistance; a
// measuring point gives off no heat.
struct CircuitRecord {
    std::int32_t Number = 0;
    std::string Name;
    std::string_view Kind;            // "cable", "heatSource" or "measuringPoint"
    std::optional<std::int32_t> Code; // 0 calculated, 1 failed or refused; none: not calculated
    std::optional<double> Current;    // A: as given, or the permissible current
    std::optional<double> PermissibleConductorTemperature; // degC
    std::optional<double> Temperature;                     // heat source or measuring point, degC
    // The hottest of the cables, degC (cable circuits only).
    std::optional<double> Conductor, Sheath, Armour, Oversheath, Duct;
    std::optional<double> Losses;       // W/m, of all cables together (the heat of a heat source)
    std::optional<double> T1, T2, T3;   // K.m/W
    std::optional<double> AcResistance; // Ohm/m
    std::vector<CableRecord> Cables;
    // Why the reader left the circuit out of the location (then it has no numbers at all).
    std::string LeftOut;
};

// The record of a circuit the reader left out: its number, name and reason, code 1, no numbers.
CircuitRecord LeftOutRecordOf(const TLeftOutCircuit &circuit, Calculation calculation);

// Its row of the tab-separated table: every number empty (its current too), code 1.
std::vector<std::string> TsvLeftOutRow(const TLeftOutCircuit &circuit, Calculation calculation);

// The record of a circuit after the calculation named (None: the values as read). A circuit
// has a sound result exactly when the calculation left it its results.
CircuitRecord CircuitRecordOf(const TCircuit &circuit, Calculation calculation);

// The row of the tab-separated table of a circuit: the solver's own fields, each empty that was
// not computed (no calculation, or none with a sound result; the current too where the
// permissible current was refused), as in CSV: no number that reads as a result.
std::vector<std::string> TsvCircuitRow(const TCircuit &circuit, Calculation calculation);

// The header of that table.
const std::vector<std::string> &TsvCircuitHeader();

// A text from a file for a field of the table: tabs and line ends become blanks, control
// characters "?".
std::string TsvField(std::string_view text);

// A column of the series of one circuit in time: its name in the tab-separated table, its
// English name, and what it holds: numbers (whole numbers written as such), or the circuits of
// the location it names (a step of several circuits): one circuit, several (in JSON an array, in
// the table and CSV joined by "; "), or circuits each with the hour it passed its limit (in JSON
// an array of objects, in the table and CSV "name (hour)" joined by "; "). A column of names is
// empty where it names none.
struct SeriesColumn {
    enum class Kind : std::uint8_t { Number, Whole, Name, Names, Passings };
    std::string_view Tsv;
    std::string_view Name;
    Kind Holds = Kind::Number;
};

// The columns of the series of an analysis: its summary (one value each) and its table by hour.
struct SeriesLayout {
    std::vector<SeriesColumn> Summary;
    std::vector<SeriesColumn> Table;
};
const SeriesLayout &SeriesLayoutOf(Calculation analysis);

// The series of one circuit: the summary values and the table's columns, in the order of the
// analysis's SeriesLayout.
struct SeriesRecord {
    Calculation Analysis = Calculation::StepLoad;
    std::vector<double> Summary;            // its columns of numbers
    std::vector<std::vector<double>> Table; // its columns of numbers, each by row
    // The columns of names, in their order: the summary's (each the circuits it names), the
    // table's (each by row), and the circuits that passed their limit with the hour.
    std::vector<std::vector<std::string>> SummaryNames;
    std::vector<std::vector<std::vector<std::string>>> TableNames;
    std::vector<std::pair<std::string, std::int32_t>> Passings;
};

// The series as the tab-separated text: the row of summary names, the row of values, an empty
// line, the row of column names and one row per hour (17 significant digits).
std::string SeriesText(const SeriesRecord &series);

// What one location gave: the output it would have written (text and messages), its exit
// status and, for JSON and CSV, its circuits or its series.
struct LocationResults : driver::OutputSink {
    std::string File;
    std::int32_t Code = 0;
    bool Structured = false; // records are kept instead of the tab-separated text
    std::vector<CircuitRecord> Circuits;
    std::optional<SeriesRecord> Series;
    std::string Text; // what the writer made of the results
};

// The results of the location this thread works on, when they are kept as records.
inline thread_local LocationResults *CurrentResults = nullptr;

// Writes the results of a run location by location, in the format chosen.
class Writer {
public:
    Writer(Format format, Calculation calculation, std::string circuit);
    // The text before the first location and after the last one.
    std::string Begin() const;
    std::string End() const;
    // The text of one location (made on any thread), and what comes before each location's
    // text (called once per location, in their order).
    std::string Location(const LocationResults &results) const;
    std::string Separator();
    // The line that names a location in the table form of several.
    std::string Heading(const LocationResults &results) const;
    // The type library read before the locations: its status and messages, kept in the JSON
    // document.
    void SetTypeLibrary(std::int32_t code, std::vector<std::string> messages);

private:
    std::string JsonLocation(const LocationResults &results) const;
    std::string CsvLocation(const LocationResults &results) const;
    std::vector<std::string> CsvColumns() const;
    std::string CsvHeader() const;
    bool IsSeries() const;

    Format m_format;
    Calculation m_calculation;
    std::string m_circuit;
    std::size_t m_written = 0;
    std::int32_t m_typeLibraryCode = 0;
    std::vector<std::string> m_typeLibraryMessages;
};

// A number with 17 significant digits and "." as the decimal separator, as the tab-separated
// table writes it.
std::string TsvNumber(double value);

} // namespace kelvo::rateoutput
