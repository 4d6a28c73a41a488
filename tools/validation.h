#pragma once

// Kelvo's ratings of the CIGRE TB 880 reference cases beside the values the brochure publishes.
// Each case is a location of tests/data/validation calculated as the program calculates it
// (maximum current); the loss functions are also evaluated at the temperatures the brochure
// reports, so that every published intermediate value has a counterpart. Where Kelvo's method
// differs by design, the value that method gives is worked out here from the published inputs
// with plain formulas (independent of the program's code) and the brochure's own rating equation
// is evaluated with those values, so that the difference in the current is accounted for.
//
// The cases are data (validationcases.h), computed by one set of functions. The same computation
// writes docs/validation.md (kelvo-validation) and is checked by the tests.

#include <string>
#include <vector>

namespace kelvo::validation {

// What a row of a table is checked against.
enum class Check {
    Published, // Kelvo's value against the published one
    Method,    // Kelvo's value against what its own method gives from the published inputs
    Shown,     // shown only (nothing published to compare with)
};

struct Row {
    std::string quantity; // with its unit
    double published = 0.0;
    bool hasPublished = true;
    double kelvo = 0.0;
    Check check = Check::Published;
    double expected = 0.0;  // the published value, or the value of Kelvo's method
    double tolerance = 0.0; // relative, or in the quantity's unit when `absolute`
    bool absolute = false;
    int digits = 6; // significant digits shown
    std::string note;
};

// The current by the brochure's rating equation with some of its values replaced by those of
// Kelvo's method.
struct Effect {
    std::string what;
    double current = 0.0;
    // The difference it stands for, the same in every case: "Wd", "T1", "T3", "T4" (the images
    // of touching cables), "T4 duct", "R", "T1 sector", "T4 plain", "λ2"; empty for the
    // equation with the published values and for all differences together.
    std::string kind;
};

// A current the brochure gives itself for some of the differences, beside TB 880's equation with
// those differences: with its other values as published (as the effect table has it), and with
// λ1 at the sheath temperature that the current sets, as the brochure works a variant out.
struct BrochureCurrent {
    std::string what;
    double published = 0.0;
    double held = 0.0;
    double followed = 0.0;
};

struct Case {
    std::string id;       // anchor of its section
    std::string title;    // heading
    std::string location; // file name in the data folder
    std::string text;     // what the case is, what the location holds and cannot express
    std::vector<Row> rows;
    double publishedCurrent = 0.0;
    std::vector<Effect> effects; // the last one has every difference of the case
    double kelvoCurrent = 0.0;
    std::vector<BrochureCurrent> brochure;
    // False when its location was not read or not calculated: it then has no rows, no effects
    // and no current of Kelvo's, and the page shows none (the reason is among the problems).
    bool computed = false;
};

struct Validation {
    std::vector<Case> cases;
    Case checkpoints; // the formula checkpoints (no location; no effect table)
    // A duct bank beside IEC 60287-2-1's duct-bank formula worked by hand (no effect table; its
    // rows' published values are the hand calculation's).
    Case ductBank;
    // A duct bank of two circuits: IEC 60287-2-1's formula worked by hand beside Kelvo's bound of
    // each pair's heating (rows checked against the bound, Kelvo's method).
    Case ductBankTwoCircuits;
    // A cable in a duct in time: IEC 60853-2's two-loop network beside Kelvo's wall node beyond
    // the duct's air, worked by hand (no effect table).
    Case ductWallInTime;
    // Problems: a location that was not read, read with messages or not calculated, a cable
    // type of a location that differs from the type workbook's, a value a case names that the
    // computation does not have. Empty when everything was computed.
    std::vector<std::string> problems;
};

// Computes every case from the locations in dataFolder with the types of typeWorkbook (the
// workbook made from dataFolder/TB880.csv). Reads the type library and the locations; uses the
// global options (created when missing).
Validation ComputeTb880(const std::string &dataFolder, const std::string &typeWorkbook);

// The page docs/validation.md.
std::string ValidationPage(const Validation &validation);

// The ratio Kelvo / TB 880 of a row, as the page shows it (0 when nothing is published or the
// published value is 0).
double Ratio(const Row &row);

// The current by the brochure's rating equation (IEC 60287-1-1, 100 % load factor): dTheta the
// permissible conductor rise, n the loaded conductors of the cable, R in Ohm/m, Wd in W/m.
double EquationCurrent(double dTheta, int n, double R, double Wd, double lambda1, double lambda2,
                       double T1, double T2, double T3, double T4);

} // namespace kelvo::validation
