#pragma once

// The two stand-alone calculators in kelvo-rate:
//
//   kelvo-rate --two-zone [--types WORKBOOK]... [--circuit NAME LOCATION.kln] [NAME=VALUE]...
//   kelvo-rate --crossing [--types WORKBOOK]... [--circuit NAME LOCATION.kln]... [NAME=VALUE]...
//
// Every input starts at the dialog's start value; --circuit takes the circuit of that name over
// after a temperature calculation of its location (for the crossing calculator the first into
// circuit 1, the second into circuit 2; the two-zone calculator counts the circuits side by side
// as its dialog does), then each NAME=VALUE sets one field. A number is written with "." as
// decimal separator and an optional sign; a list takes one of its texts. A value outside the
// field's limits is reported on standard error as the field reports it; the two-zone calculator
// refuses it (every result it drives stays empty), the crossing calculator uses it as given, as
// their dialogs do. Standard output gets one line per result, the caption, a tab and the text the
// dialog shows ("." as decimal separator; nothing after the tab for an empty result); the
// crossing calculator adds, when the derating was computed, an empty line and a table of the
// rounds (17 significant digits).
//
// Exit status 0 when the inputs were accepted (also when results are empty), 1 when a location
// or a circuit to take over failed or a two-zone field was refused, 2 on an unknown name, a name
// given twice, a value that is not a number, a list text the list does not offer or a number of
// rounds that is not whole.

#include <optional>
#include <string>
#include <vector>

namespace kelvo::calculatordriver {

enum class Calculator { TwoZone, Crossing };

struct Assignment {
    std::string Name;
    std::string Value;
};

struct TakeOver {
    std::string Circuit;
    std::string Location;
};

struct CalculatorArguments {
    Calculator Kind = Calculator::TwoZone;
    std::vector<std::string> Types;
    std::vector<TakeOver> TakeOvers;
    std::vector<Assignment> Assignments;
};

// True when the arguments ask for a calculator.
bool AsksForCalculator(const std::vector<std::string> &argv);

// The arguments of a calculator run, or nothing with the reason in `problem`.
std::optional<CalculatorArguments> Parse(const std::vector<std::string> &argv,
                                         std::string &problem);

// Runs the calculator; the exit status.
int Run(const CalculatorArguments &args, const char *defaultTypeLibrary);

// The usage lines of the calculators.
std::string Usage();

// Flushes standard output; the reason (an errno value) of the first write of the calculators
// that failed, or 0 when all of it was written.
int WriteError();

} // namespace kelvo::calculatordriver
