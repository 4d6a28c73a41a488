#pragma once

// The location statements of the macro language: OPENNETWORK reads a location file into the
// run, SHOWNETWORK shows the run's location in a new window, SAVENETWORK and EXPORTNETWORK write
// it to a location file or a workbook, and STORENETWORK and RESTORENETWORK keep up to ten
// snapshots of it during a run, so that a macro can try a change and go back.

#include "macro/macrocontext.h"

#include <array>
#include <string>

namespace kelvo {

// Puts the executors of the location statements into the table.
void AddLocationExecutors(std::array<MacroExecutor, MacroStatementCount> &executors);

// Sets the variables Location (the run's location), Environment (its environment) and
// Thissheet (the text given).
void DefineLocationVariables(MacroContext &context, const std::string &thisSheet);

// Empties the stored-location slots of the run.
void ReleaseStoredNetwerken(MacroContext &context);

void ExecuteOpenNetwork(MacroContext &context, MacroStep &step);
void ExecuteShowNetwork(MacroContext &context, MacroStep &step);
void ExecuteSaveNetwork(MacroContext &context, MacroStep &step);
void ExecuteStoreNetwork(MacroContext &context, MacroStep &step);
void ExecuteRestoreNetwork(MacroContext &context, MacroStep &step);
void ExecuteExportNetwork(MacroContext &context, MacroStep &step);

} // namespace kelvo
