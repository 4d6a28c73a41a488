#include "reports/kiesrapport.h"

#include "base/messageport.h"
#include "base/vertaal.h"

namespace kelvo {

TReport *KiesRapport(ListChooser &chooser, const std::string &Suffix, bool WithDefault,
                     const std::string &CurrentNaam)
{
    chooser.SetCaption(vertaal("Choosers", "Rapport") + " " + Suffix);
    chooser.SetMultiSelect(false);
    chooser.ClearAll();
    ChooserUse use(chooser);
    chooser.StartFill();
    chooser.AddColumn(vertaal("Choosers", "Naam"), 300);
    const auto add = [&](TReport *report) {
        chooser.AddItem(report->Naam, report->Naam == CurrentNaam, report, std::string());
    };
    if (WithDefault && DefaultReport) {
        add(DefaultReport.get());
    }
    for (const auto &report : ReportList) {
        if (report && !report->Deleted) {
            add(report.get());
        }
    }
    if (chooser.ShowModal() != mr::OK) {
        return nullptr;
    }
    return static_cast<TReport *>(chooser.FirstSelectedData());
}

} // namespace kelvo
