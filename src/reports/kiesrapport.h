#pragma once

// The chooser of a report definition ("Rapport kiezen"), over the generic list chooser.

#include "base/listchooser.h"
#include "reports/report.h"

#include <string>

namespace kelvo {

// The report definition the user chose, or null (cancel, or nothing chosen). With WithDefault
// the default report comes first, then the definitions of ReportList that are not deleted. The
// entry whose name equals CurrentNaam exactly (case counts) opens selected; of several, the
// last. The chooser is empty again afterwards.
TReport *KiesRapport(ListChooser &chooser, const std::string &Suffix, bool WithDefault,
                     const std::string &CurrentNaam);

} // namespace kelvo
