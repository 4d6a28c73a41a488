/*
 * Lets the user pick one report from a modal list. The chooser is set up and filled first, and
 * each entry carries its report pointer, which comes back as the result.
 */
#include "reports/kiesrapport.h"

#include "base/messageport.h"
#include "base/utils.h"
#include "base/vertaal.h"

namespace kelvo {

TReport *KiesRapport(ListChooser &chooser, const std::string &Suffix, bool WithDefault,
                     const std::string &CurrentNaam)
{
    // The word order is the language's own ("Rapport kiezen", "Choose report").
    std::string caption = vertaal("Choosers", "Rapport %1");
    // Without a placeholder in the translation the suffix is left out.
    const std::size_t at = caption.find("%1");
    if (at != std::string::npos) {
        caption.replace(at, 2, Suffix);
    }
    chooser.SetCaption(UpperFirstChar(caption));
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
    // The selection is read before the local ChooserUse object is destroyed, and every entry's
    // data was stored as a TReport pointer.
    return static_cast<TReport *>(chooser.FirstSelectedData());
}

} // namespace kelvo
