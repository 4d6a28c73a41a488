// Whole locations read from their files and calculated by the location-level entries, against
// values computed independently of the program (tests/data/rating/reference_cases.csv, made by
// the script beside it) and against the outcomes of locations that must be refused
// (tests/data/rating/refused_cases.csv).

#include "locationfile/loadnetwerk.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "reference_cases.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using reference::DataDir;

// The number a quantity of the table names, as the development driver prints it.
double Quantity(const TCircuit &c, const std::string &name)
{
    const auto index = [&](std::string_view prefix) {
        return name.size() == prefix.size() + 3 && name.compare(0, prefix.size(), prefix) == 0
                   ? name[prefix.size() + 1] - '0'
                   : -1;
    };
    if (name == "Current_runtime") {
        return c.Current_runtime;
    }
    if (const int k = index("ThetaCond"); k >= 0) {
        return c.ThetaCond[k];
    }
    if (name == "ThetaShe[0]") {
        return c.ThetaShe[0];
    }
    if (name == "ThetaArm[0]") {
        return c.ThetaArm[0];
    }
    if (name == "ThetaServ[0]") {
        return c.ThetaServ[0];
    }
    if (name == "ThetaDuct[0]") {
        return c.ThetaDuct[0];
    }
    if (const int k = index("Wtot"); k >= 1) {
        return c.Wtot[k];
    }
    if (const int k = index("lambda_1"); k >= 1) {
        return c.lambda_1[k];
    }
    EXPECT_NE(c.Results, nullptr) << c.Naam << ": no result records";
    if (c.Results == nullptr) {
        return 0.0;
    }
    const TResults &r = *c.Results;
    if (name == "T1") {
        return r.T1;
    }
    if (name == "T2") {
        return r.T2;
    }
    if (name == "T3") {
        return r.T3;
    }
    if (const int k = index("T4"); k >= 1) {
        return r.T4[k];
    }
    if (name == "Rac") {
        return r.Rac;
    }
    ADD_FAILURE() << "unknown quantity " << name;
    return 0.0;
}

struct Calculated {
    std::unique_ptr<TNetwerk> net;
    std::int32_t loaded = -1;
    TStringList loadMessages;
    TStringList warnings;
    bool ok = false;
    TStringList errors;
    std::vector<std::string> solverMessages;
};

Calculated Calculate(const std::string &path, const std::string &mode)
{
    Calculated r;
    r.net = NieuwNetwerk();
    r.loaded = LoadNetwerk(*r.net, path, r.loadMessages, r.warnings);
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    SolverContext context([&r](const std::string &text) { r.solverMessages.push_back(text); });
    TStringList warnings;
    r.ok = mode == "max-current"
               ? CalculateMaxCurrents(context, *r.net, nullptr, 0, GlobalOptions->Calc, r.errors,
                                      warnings)
               : CalculateTemperatures(context, *r.net, nullptr, 0, GlobalOptions->Calc, r.errors,
                                       warnings, false);
    return r;
}

const TCircuit *FindCircuit(const TNetwerk &net, const std::string &name)
{
    for (const TCircuit *c : net.Omgeving->CircuitList) {
        if (c->Naam == name) {
            return c;
        }
    }
    return nullptr;
}

TEST(ReferenceCases, EveryQuantityMatchesTheIndependentValue)
{
    const auto rows = reference::ReferenceRows();
    ASSERT_GT(rows.size(), 300u);
    std::map<std::pair<std::string, std::string>, std::vector<const reference::ReferenceRow *>>
        byRun;
    for (const auto &row : rows) {
        byRun[{row.file, row.mode}].push_back(&row);
    }
    for (const auto &[run, runRows] : byRun) {
        SCOPED_TRACE(run.first + " " + run.second);
        const Calculated r = Calculate(DataDir() + "/reference/" + run.first, run.second);
        ASSERT_EQ(r.loaded, lnGelezen);
        EXPECT_TRUE(r.warnings.empty());
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.solverMessages.empty()) << r.solverMessages.front();
        for (const auto *row : runRows) {
            const TCircuit *c = FindCircuit(*r.net, row->circuit);
            ASSERT_NE(c, nullptr) << row->circuit;
            EXPECT_NEAR(Quantity(*c, row->quantity), row->expected, row->tolerance)
                << row->circuit << " " << row->quantity;
        }
    }
}

// Every location of the folder is checked, in both modes, and every circuit of it too.
TEST(ReferenceCases, EveryLocationIsCheckedInBothModes)
{
    std::map<std::string, std::set<std::string>> modes;
    std::map<std::string, std::set<std::string>> circuits;
    for (const auto &row : reference::ReferenceRows()) {
        modes[row.file].insert(row.mode);
        circuits[row.file].insert(row.circuit);
    }
    std::size_t files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(DataDir() + "/reference")) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        ++files;
        EXPECT_EQ(modes[file], (std::set<std::string>{"max-current", "temperatures"}));
        auto net = NieuwNetwerk();
        TStringList messages;
        ASSERT_EQ(LoadNetwerk(*net, entry.path().string(), messages), lnGelezen);
        std::set<std::string> names;
        for (const auto &t : net->TakLijst) {
            names.insert(t->Naam);
        }
        EXPECT_EQ(names, circuits[file]);
    }
    EXPECT_GE(files, 10u);
}

TEST(RefusedCases, GiveTheirOutcome)
{
    const auto cases = reference::RefusedCases();
    ASSERT_GE(cases.size(), 36u);
    for (const auto &rc : cases) {
        SCOPED_TRACE(rc.file + " " + rc.mode);
        const Calculated r = Calculate(DataDir() + "/refused/" + rc.file, rc.mode);
        // Nothing is left out while reading: at most a warning.
        EXPECT_EQ(r.loaded, lnGelezen);
        EXPECT_TRUE(r.loadMessages.empty());
        EXPECT_EQ(r.warnings, rc.warning.empty() ? TStringList{} : TStringList{rc.warning});
        EXPECT_EQ(r.ok, rc.ok);
        // The solver's message, then the lines that name the circuits it left without a result.
        std::vector<std::string> said = r.solverMessages;
        said.insert(said.end(), r.errors.begin(), r.errors.end());
        EXPECT_EQ(said, rc.Messages());
        for (const TCircuit *c : r.net->Omgeving->CircuitList) {
            EXPECT_EQ(c->Results == nullptr, !rc.ok) << c->Naam;
            if (c->Results != nullptr) {
                EXPECT_TRUE(HasOnlyFiniteResults(*c)) << c->Naam;
            }
            // A circuit that failed keeps no number that looks like a result: its temperatures
            // and heat are the mark of a failure (-1), neighbours of the circuit that failed and
            // heat sources too.
            if (!rc.ok) {
                for (const TThetaArray *a :
                     {&c->ThetaCond, &c->ThetaShe, &c->ThetaArm, &c->ThetaServ, &c->ThetaDuct}) {
                    for (int k = 0; k <= 3; ++k) {
                        EXPECT_EQ((*a)[k], -1.0) << c->Naam << " [" << k << "]";
                    }
                }
                for (int k = 1; k <= 3; ++k) {
                    EXPECT_EQ(c->Wtot[k], -1.0) << c->Naam << " heat [" << k << "]";
                }
            }
        }
    }
}

// A file with circuits the added checks of the calculation refuse keeps them; the calculation
// refuses them with the phrases of the reader's warnings.
TEST(RefusedCases, CircuitsKeptByTheReaderAreRefusedWithTheSameReason)
{
    const Calculated r = Calculate(std::string(KELVO_TEST_DATA_DIR) +
                                       "/locationfile/k24/kept_for_the_calculation_to_refuse.kln",
                                   "temperatures");
    EXPECT_EQ(r.loaded, lnGelezen);
    // One per refused circuit, and the one of the circuit the reader moved into the duct bank.
    ASSERT_EQ(r.warnings.size(), 4u);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.solverMessages,
              (std::vector<std::string>{
                  "Geen geldige uitkomst voor Zonder diameter: Externe diameter van de kabel te "
                  "klein: 0, moet groter zijn dan 0.",
                  "Geen geldige uitkomst voor Zonder weerstand: Geleideroppervlakte te klein: 0, "
                  "minimaal 1 (of Eigen Rdc groter dan 0).",
                  "Geen geldige uitkomst voor Te groot voor het blok: Boven te klein: 1150, "
                  "minimaal 1200."}));
}

} // namespace
} // namespace kelvo
