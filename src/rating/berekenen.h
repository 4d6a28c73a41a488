#pragma once

// Guarded calculation on an environment: the steady-state solver run over the circuits of the
// environment's circuit list, as the caller left it, without letting any exception through.
// The analysis dialogs, the transient model and the heat map calculate through these entries;
// the location-level commands use their own (kabel.h).
//
// An exception of any kind raised while the solver runs, and a result that is not a finite
// number on a listed circuit (unless the solver failed with a message of its own), end the entry
// with one message "CalcError" through the context's message sink (an error box with a single
// Cancel button; the text is not translated) and a normal return. Nothing is undone: the circuits
// keep what the solver wrote. The solver's own refusals ("Gedeeltelijke uitdroging niet mogelijk
// bij meer dan één circuit.", ...) are no exceptions: they pass through the sink as the solver
// shows them. Within one call every distinct message is shown once.
//
// What the location's commands refuse for the whole environment (cables in a trough above the
// ground, RefusedEnvironment of kabel.h) these entries refuse with the same message, computing
// and resetting nothing: NietOpgelost.
//
// One circuit in air (not a group) or one buried circuit with partial drying is solved alone;
// every other case goes to the environment dispatch. In free air the dispatch solves only the
// circuit handed to it, so these entries hand it every listed circuit in turn.

#include "model/data.h"
#include "rating/reken.h"

#include <cstdint>

namespace kelvo {

// The text of the box that reports an exception; shown as it stands, never translated.
inline constexpr const char *CalcErrorText = "CalcError";

// How a guarded calculation ended. Callers may ignore it and judge the circuits' fields.
enum class BerekenUitkomst : std::uint8_t {
    Leeg,         // the circuit list was empty: nothing computed, nothing shown
    Opgelost,     // every listed circuit was solved
    NietOpgelost, // the solver refused or failed (it showed its own message where it has one)
    Uitzondering, // an exception or a result that is not a finite number: "CalcError" was shown
};

// Temperatures of the listed circuits at their currents: every circuit's Current_runtime is
// set to its Stroom first (the one circuit solved alone included). Sonde keeps the circuits'
// results and, buried without drying or with drying avoided, computes only the temperature at
// the last circuit of the list from the heat of all the others. T4Factor scales the external
// thermal resistance (1.0 leaves it as computed).
BerekenUitkomst BerekenTemperaturen(SolverContext &context, TOmgeving &Omgeving, bool Sonde,
                                    double T4Factor);

// Permissible currents of the listed circuits. A lone circuit whose current is locked keeps it
// (its temperatures are computed by BerekenTemperaturen) unless NegeerStroomvast is set; a
// circuit solved alone does not get its Current_runtime preset.
BerekenUitkomst BerekenMaximaleStroom(SolverContext &context, TOmgeving &Omgeving, bool Sonde,
                                      bool NegeerStroomvast, double T4Factor);

// The permissible current of one circuit where it is studied: its own lock ignored, every other
// circuit keeping its locked current (circuits declared equally loaded share one current, as
// BerekenMaximaleStroom gives it). The studied circuit's lock is put back afterwards.
BerekenUitkomst BerekenMaximaleStroomVan(SolverContext &context, TOmgeving &Omgeving,
                                         TCircuit &Studied, double T4Factor);

// Sets Current_runtime to Stroom on every listed circuit, in list order.
void ZetStromen(TOmgeving &Omgeving);

// The temperature at the probe, the last circuit of the list, at one point of the heat map:
// BerekenTemperaturen with Sonde and T4 factor 1.0, except that the currents are not preset
// (the caller did that once with ZetStromen before the points), so that nothing but the probe
// is written. A probe temperature that is not finite counts as an exception ("CalcError").
BerekenUitkomst BerekenSondeTemperatuur(SolverContext &context, TOmgeving &Omgeving);

} // namespace kelvo
