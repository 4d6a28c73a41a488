#include "reports/report.h"

#include "base/utils.h"

namespace kelvo {

std::vector<std::unique_ptr<TReport>> ReportList;
std::unique_ptr<TReport> DefaultReport;
TReportOptions GlobalReportOptions;

std::unique_ptr<TReport> NewReport()
{
    auto report = std::make_unique<TReport>();
    report->EditReport = std::make_unique<TReport>();
    return report;
}

void FreeReport(std::unique_ptr<TReport> &aReport)
{
    if (aReport)
        aReport->EditReport.reset();
    aReport.reset();
}

void CopyReport(const TReport &Source, TReport &Target)
{
    if (&Source == &Target)
        return;
    Target.ReadOnly = Source.ReadOnly;
    Target.ReportFileNaam = Source.ReportFileNaam;
    Target.Naam = Source.Naam;
    Target.Circuit = Source.Circuit;
    Target.Verbinding = Source.Verbinding;
    Target.Gedrag = Source.Gedrag;
    Target.Groei = Source.Groei;
    Target.Patroon = Source.Patroon;
    Target.Tekst = Source.Tekst;
    Target.Buisbank = Source.Buisbank;
}

TReport *FindReport(std::string_view Naam)
{
    if (IsBlank(Naam))
        return nullptr;
    if (DefaultReport && DefaultReport->Naam == Naam)
        return DefaultReport.get();
    for (const auto &report : ReportList)
        if (report && !report->Deleted && report->Naam == Naam)
            return report.get();
    return nullptr;
}

void ClearReportList()
{
    for (auto &report : ReportList)
        FreeReport(report);
    ReportList.clear();
}

void InitReports()
{
    ClearReportList();
    DefaultReport = NewReport();
    DefaultReport->Naam = "Kelvo";
    // Name, X, depth, maximum conductor temperature, phase sequence, screen bonding,
    // configuration in air, ground formation, cable distance, in duct, current, type name, the
    // five temperature results, and the maximum current with the five temperatures of the
    // maximum-current calculation.
    DefaultReport->Circuit = {102, 105, 106, 121, 122, 123, 124, 125, 126, 127, 132, 141,
                              201, 202, 203, 204, 205, 300, 301, 302, 303, 304, 305};
    GlobalReportOptions = TReportOptions{};
}

void FreeReports()
{
    ClearReportList();
    FreeReport(DefaultReport);
}

} // namespace kelvo
