#include "ratestudy.h"

#include "base/fileutils.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "driver_util.h"
#include "model/netutils.h"
#include "rateoutput.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::ratestudy {

namespace {

using driver::ExitFailed;
using driver::ExitOk;
using driver::ExitUsage;
using driver::FindStudiedCircuit;
using driver::Say;
using rateoptions::Arguments;
using rateoutput::Calculation;

// The series of the circuit: the row of names, the row of values, an empty line and the table,
// or kept as a record for JSON and CSV.
void EmitSeries(rateoutput::SeriesRecord series, bool sound)
{
    // An analysis that did not end soundly has no series, except a step load whose conductor
    // ran away: the hours calculated up to there. The rows after them, and those of a step load
    // refused outright (hour 0 on every row), hold no result.
    if (!sound) {
        if (series.Analysis != Calculation::StepLoad) {
            return;
        }
        const std::vector<double> &hours = series.Table.front();
        std::size_t calculated = 0;
        while (calculated < hours.size() && hours[calculated] == hours.front() + calculated) {
            ++calculated;
        }
        if (calculated < 2) {
            return;
        }
        for (std::vector<double> &column : series.Table) {
            column.resize(calculated);
        }
        for (auto &column : series.TableNames) {
            column.resize(calculated);
        }
    }
    if (rateoutput::CurrentResults != nullptr && rateoutput::CurrentResults->Structured) {
        rateoutput::CurrentResults->Series = std::move(series);
        return;
    }
    driver::Write(rateoutput::SeriesText(series));
}

template <class T> std::vector<double> Doubles(const std::vector<T> &values)
{
    return std::vector<double>(values.begin(), values.end());
}

// The name of a circuit as the series gives it: none for no circuit.
std::vector<std::string> NameOf(const TCircuit *circuit)
{
    return circuit != nullptr ? std::vector<std::string>{circuit->Naam}
                              : std::vector<std::string>{};
}

// A step load's circuits above their limit: per hour of the series, and each with the first hour.
void AddPassings(rateoutput::SeriesRecord &series, const std::vector<std::int32_t> &hours,
                 const StepGroupResult &group)
{
    std::vector<std::vector<std::string>> above;
    for (const std::int32_t hour : hours) {
        std::vector<std::string> names;
        for (const LimitPassing &p : group.Passings) {
            if (p.FirstHour <= hour && hour <= p.LastHour) {
                names.push_back(p.Circuit->Naam);
            }
        }
        above.push_back(std::move(names));
    }
    series.SummaryNames = {};
    series.TableNames = {std::move(above)};
    for (const LimitPassing &p : group.Passings) {
        series.Passings.emplace_back(p.Circuit->Naam, p.FirstHour);
    }
}

// The largest profile file that is read: 168 lines of a percentage take some kilobytes.
constexpr std::uintmax_t MaxProfileBytes = std::uintmax_t{1} << 20;

// The profile of a file (ParseProfile). Nothing and the reason in `problem` as there, or when
// the file (or the pipe) holds more than MaxProfileBytes, which is refused before it is read;
// `unreadable` when it cannot be read at all.
std::optional<TUurTabel> ReadProfile(const std::string &file, std::string &problem,
                                     bool &unreadable)
{
    std::string bytes;
    std::uintmax_t size = 0;
    switch (ReadLimitedInput(file, bytes, MaxProfileBytes, &size)) {
    case InputRead::Ok:
        break;
    case InputRead::TooLarge:
        // A pipe is read one byte past the limit; a file of that size is more than it too.
        problem = WithArgs(vertaal("kelvo-rate", "Het profiel %1 is te groot: %2; de grens is %3."),
                           {file,
                            size == MaxProfileBytes + 1 ? vertaal("kelvo-rate", "meer dan") + " " +
                                                              MebibyteText(MaxProfileBytes)
                                                        : MebibyteText(size),
                            MebibyteText(MaxProfileBytes)});
        return std::nullopt;
    case InputRead::Missing:
    case InputRead::Unreadable:
        unreadable = true;
        problem = vertaal("kelvo-rate", "Fout bij openen") + " " + file + ".";
        return std::nullopt;
    }
    return ParseProfile(bytes, file, problem);
}

} // namespace

std::optional<TUurTabel> ParseProfile(std::string_view bytes, const std::string &file,
                                      std::string &problem)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', pos), bytes.size());
        std::string line(bytes.substr(pos, end - pos));
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    while (!lines.empty() && Trim(lines.back()).empty()) {
        lines.pop_back();
    }
    TUurTabel profile{};
    if (lines.size() > 168) {
        problem = vertaal("kelvo-rate", "Meer dan 168 uren in") + " " + file + ".";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double value = 0.0;
        if (!TryStrToReal(Trim(lines[i]), value) || !std::isfinite(value) || value < 0.0) {
            problem = vertaal("kelvo-rate", "Ongeldig percentage in") + " " + file + ", " +
                      vertaal("kelvo-rate", "regel") + " " + std::to_string(i + 1) + ": " +
                      lines[i] + ".";
            return std::nullopt;
        }
        profile[i] = RoundHalfEven(value);
    }
    return profile;
}

int Study(SolverContext &context, TNetwerk &netwerk, const Arguments &args)
{
    CollectCircuits(netwerk);
    TCircuit *circuit = FindStudiedCircuit(netwerk, args.circuit);
    if (circuit == nullptr) {
        Say(vertaal("kelvo-rate", "Geen circuit met de naam") + " " + args.circuit + ".");
        return ExitFailed;
    }
    if (!IsKabelCircuit(*circuit)) {
        Say(args.circuit + ": " +
            vertaal("kelvo-rate",
                    "geen kabelcircuit; het verloop in de tijd wordt alleen voor kabels "
                    "berekend."));
        return ExitFailed;
    }
    TOmgeving &omgeving = *netwerk.Omgeving;
    DynamischContext dynamisch;
    // One run for the whole analysis: a reason given by the rating before it and again by the
    // analysis itself is said once.
    MessageRun run(context);
    bool sound = false;
    switch (args.analysis) {
    case Arguments::Analysis::StepLoad: {
        std::vector<std::int32_t> uur;
        std::vector<double> geleider, mantel, max;
        double laatste = 0.0;
        StepGroupResult group;
        sound = BerekenStapbelasting(context, dynamisch, omgeving, *circuit, args.current,
                                     args.before, args.hours, circuit->ThetaCondMax, uur, geleider,
                                     mantel, max, laatste, &group);
        rateoutput::SeriesRecord series;
        series.Analysis = Calculation::StepLoad;
        series.Summary = {laatste};
        series.Table = {Doubles(uur), geleider, mantel, max};
        AddPassings(series, uur, group);
        EmitSeries(std::move(series), sound);
        break;
    }
    case Arguments::Analysis::Emergency: {
        std::vector<std::int32_t> uur;
        std::vector<double> stroom;
        double laatste = 0.0;
        StepGroupResult group;
        sound = BerekenNoodstroom(context, dynamisch, omgeving, *circuit, args.before, args.hours,
                                  uur, stroom, laatste, &group);
        rateoutput::SeriesRecord series;
        series.Analysis = Calculation::Emergency;
        series.Summary = {laatste};
        series.Table = {Doubles(uur), stroom};
        std::vector<std::vector<std::string>> governing;
        for (const TCircuit *c : group.Governing) {
            governing.push_back(NameOf(c));
        }
        series.SummaryNames = {NameOf(group.Governing.empty() ? nullptr : group.Governing.back())};
        series.TableNames = {std::move(governing)};
        EmitSeries(std::move(series), sound);
        break;
    }
    case Arguments::Analysis::DailyCycle: {
        TUurTabel profile = StandaardDagprofiel();
        if (!args.profile.empty()) {
            std::string problem;
            bool unreadable = false;
            const auto read = ReadProfile(args.profile, problem, unreadable);
            if (!read) {
                Say(problem);
                return unreadable ? ExitFailed : ExitUsage;
            }
            profile = *read;
        }
        // As the dialog prepares it: the permissible current (none when its rating fails), 100 %
        // at that current rounded unless given, the days up to the last one in use.
        const BerekenUitkomst rating = BerekenMaximaleStroomVan(context, omgeving, *circuit, 1.0);
        const double rated = circuit->Current_runtime;
        const double imax =
            rating == BerekenUitkomst::Opgelost && std::isfinite(rated) ? rated : 0.0;
        const double iselect = args.iselect ? *args.iselect : RoundHalfEven(imax);
        const std::int32_t days = ProfielDagen(profile);
        RResultaten r;
        sound = BerekenDagcyclus(context, dynamisch, omgeving, *circuit, imax, iselect, profile,
                                 days, r);
        rateoutput::SeriesRecord series;
        series.Analysis = Calculation::DailyCycle;
        series.Summary = {imax, iselect, static_cast<double>(r.nDays), r.Mminimum, r.Factor};
        series.Table = {Doubles(r.Stroom_uur),
                        r.Stroom_A,
                        r.Marge_A,
                        r.MaxGeleidertemperatuur_graden,
                        r.Geleidertemperatuur_graden,
                        r.VirtueleGeleidertemperatuur_graden,
                        r.Externetemperatuur_graden};
        EmitSeries(std::move(series), sound);
        break;
    }
    case Arguments::Analysis::None:
        break;
    }
    driver::FlushOut();
    if (!sound) {
        Say(vertaal("kelvo-rate", "Geen betrouwbaar resultaat voor dit circuit."));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace kelvo::ratestudy
