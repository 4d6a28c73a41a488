/*
 * Turns the results of the selected circuits into the contents of a bar chart and keeps a copy of
 * those results to set beside later ones. VulGrafiek writes each bar's row number into GrafiekInt
 * of its branch, and GrafiekTak uses that number to get from a row back to the branch, so its
 * answers hold for the latest fill only. OnthoudResultaten stores current and load degree in the
 * circuit's Onthouden, which a later VulGrafiek reads. AdaptValueFormat and DomainStep work on
 * plain numbers for the value axis and touch no network.
 */
#include "reports/grafiek.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "model/free.h"
#include "model/kleur.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/objref.h"
#include "model/statemode.h"
#include "reports/sorteer.h"
#include "reports/toelaatbaar.h"

#include <cmath>
#include <map>

namespace kelvo {

namespace {

std::int32_t Slot(TBerekening kind)
{
    return static_cast<std::int32_t>(kind);
}

} // namespace

// The order is fixed: VulGrafiek takes its axis title from index 0 for the load degree and index 1
// for the current. Kinds other than bTemp have no choice of view and give an empty list.
std::vector<std::string> GrafiekWeergaven(TBerekening aBerekening)
{
    if (aBerekening != bTemp) {
        return {};
    }
    return {vertaal("grafiek", "belastinggraad (%)"), vertaal("grafiek", "I (A)")};
}

bool Belastinggraad(const TCircuit &aCircuit, double Toelaatbaar, double &Waarde)
{
    // Written as !(x > 0) so that NaN is refused along with zero and negative values. An infinite
    // limit is refused too, as it would pass for a load of 0 %. Waarde is left untouched here.
    if (aCircuit.Results == nullptr || !(Toelaatbaar > 0.0) || !std::isfinite(Toelaatbaar)) {
        return false;
    }
    // A current of 300 with 400 permissible gives 75. The check that follows catches a current
    // that is itself not finite; Waarde has then been overwritten although the result is false.
    Waarde = 100.0 * aCircuit.Current_runtime / Toelaatbaar;
    return std::isfinite(Waarde);
}

namespace {

// The load degree of each circuit of the list in percent, by circuit; a circuit without one is
// not in the map.
std::map<const TCircuit *, double> Belastinggraden(TNetwerk &aNetwerk,
                                                   const std::vector<const TCircuit *> &circuits)
{
    std::map<const TCircuit *, double> graden;
    for (const auto &[circuit, toelaatbaar] : ToelaatbareStromen(aNetwerk, circuits)) {
        if (double graad = 0.0; Belastinggraad(*circuit, toelaatbaar, graad)) {
            graden[circuit] = graad;
        }
    }
    return graden;
}

} // namespace

GrafiekInhoud VulGrafiek(TNetwerk &aNetwerk, const TSheet *aSheet, TBerekening aBerekening,
                         bool ResultaatKleuren, std::int32_t Weergave, std::int32_t Sortering,
                         bool Onthouden)
{
    GrafiekInhoud inhoud;
    // With bTemp, every Weergave other than WeergaveBelastinggraad shows the current; for other
    // kinds Weergave does not affect which value the bars carry.
    const bool belasting = aBerekening == bTemp && Weergave == WeergaveBelastinggraad;
    if (aBerekening == bTemp) {
        inhoud.Titel = belasting ? vertaal("grafiek", "Takbelastingpiek")
                                 : vertaal("grafiek", "Takstroompiek");
        const std::vector<std::string> views = GrafiekWeergaven(aBerekening);
        inhoud.AsTitel = views[belasting ? 0 : 1];
        inhoud.Format = "###";
    } else {
        // The bars carry the maximum current: the value axis says so, with its unit.
        inhoud.AsTitel = vertaal("grafiek", "Maximale stroom (A)");
        inhoud.Format = "#,##0.###";
    }
    // Every branch of the network is reset, not just those on this sheet, since a row number left
    // from an earlier fill would make GrafiekTak return the wrong branch.
    for (const auto &tak : aNetwerk.TakLijst) {
        if (tak) {
            tak->GrafiekInt = -1;
        }
    }
    const std::vector<TTak *> sorted =
        SorteerTakLijst(aNetwerk, TTakSoortSet{tsVerbinding, tsCircuit}, aSheet, smNietVerwijderd,
                        false, Sortering, aBerekening, Weergave + 1);
    // The load degrees need the permissible currents of the circuits shown: one calculation for
    // all of them.
    std::map<const TCircuit *, double> graden;
    if (belasting) {
        std::vector<const TCircuit *> shown;
        for (TTak *tak : sorted) {
            auto *circuit = dynamic_cast<TCircuit *>(tak);
            // The same conditions as for the bars below, so that no permissible current is
            // calculated for a circuit that cannot get a bar.
            if (tak->Selected && IsTakVisibleOnSheet(*tak, aSheet) && circuit != nullptr &&
                tak->Resultaten.contains(aBerekening)) {
                shown.push_back(circuit);
            }
        }
        graden = Belastinggraden(aNetwerk, shown);
    }
    bool anySelected = false;
    for (TTak *tak : sorted) {
        auto *circuit = dynamic_cast<TCircuit *>(tak);
        if (!tak->Selected || !IsTakVisibleOnSheet(*tak, aSheet) || circuit == nullptr) {
            continue;
        }
        // Set before the results are checked, so that an empty chart can tell "nothing selected"
        // from "selected, but without a result to show".
        anySelected = true;
        if (!tak->Resultaten.contains(aBerekening)) {
            continue;
        }
        GrafiekBalk balk;
        balk.Tak = tak;
        balk.Naam = tak->Naam;
        // A result colour of 0 is none (nothing coloured the branch by its result): the branch
        // keeps the colour it has on the sheet.
        balk.Kleur = ResultaatKleuren && tak->ResultKleur != 0 ? tak->ResultKleur
                                                               : GetObjectKleur(*tak, aSheet);
        const TOnthoudenWaarde &kept = circuit->Onthouden[Slot(aBerekening)];
        if (belasting) {
            const auto graad = graden.find(circuit);
            if (graad == graden.end()) {
                continue; // no load degree: no bar
            }
            balk.Waarde = graad->second;
            balk.Limiet = 100.0;
            balk.HeeftOnthouden = Onthouden && kept.Aanwezig && kept.HeeftBelastinggraad;
            balk.Onthouden = kept.Belastinggraad;
        } else {
            balk.Waarde = circuit->Current_runtime;
            // The kept value is copied in either case; HeeftOnthouden tells whether it means
            // anything.
            balk.HeeftOnthouden = Onthouden && kept.Aanwezig;
            balk.Onthouden = kept.Stroom;
        }
        // The size before the push is the index of the new bar: 0 for the first. This has to stay
        // after the last continue, so that a branch without a bar keeps -1.
        tak->GrafiekInt = static_cast<std::int32_t>(inhoud.Balken.size());
        inhoud.Balken.push_back(std::move(balk));
    }
    if (inhoud.Balken.empty()) {
        inhoud.Reden =
            anySelected
                ? vertaal("grafiek", "De geselecteerde circuits hebben hier geen resultaat. "
                                     "Selecteer circuits met resultaten.")
                : vertaal("grafiek", "Selecteer een of meer circuits om hun resultaten te zien.");
    }
    return inhoud;
}

TTak *GrafiekTak(const TNetwerk &aNetwerk, std::int32_t row)
{
    // Without this test, row -1 would match the first branch that has no bar.
    if (row < 0) {
        return nullptr;
    }
    for (const auto &tak : aNetwerk.TakLijst) {
        if (tak && tak->GrafiekInt == row) {
            return tak.get();
        }
    }
    return nullptr;
}

// Adds decimals as r gets smaller. "###" stays as it is from 20 up, becomes "##0.#" below 20,
// "##0.##" below 2 and "##0.###" below 0.2. A format that already has decimals only grows:
// "#,##0.###" gains one place below 0.02.
std::string AdaptValueFormat(std::string format, double r)
{
    if (format == "###" || format == "####") {
        if (r < 20) {
            format = (format == "###" ? "##0" : "###0") + std::string(".#");
            if (r < 2) {
                format += '#';
            }
            if (r < 0.2) {
                format += '#';
            }
        }
    } else if (format.ends_with(".#")) {
        for (double limit : {2.0, 0.2, 0.02}) {
            if (r < limit) {
                format += '#';
            }
        }
    } else if (format.ends_with(".##")) {
        for (double limit : {0.2, 0.02}) {
            if (r < limit) {
                format += '#';
            }
        }
    } else if (format.ends_with(".###")) {
        if (r < 0.02) {
            format += '#';
        }
    }
    return format;
}

// Widens the range by whole units: a negative step lowers min, a positive one raises max. False,
// with both unchanged, when step is 0 or the range is 0.002 or less.
bool DomainStep(double &min, double &max, std::int32_t step)
{
    const double r = max - min;
    double unit = 0.0;
    const double limits[][2] = {{20000, 1000}, {2000, 100}, {200, 10},     {20, 1},
                                {2, 0.1},      {0.2, 0.01}, {0.02, 0.001}, {0.002, 0.0001}};
    // The first limit exceeded decides, so the table must run from large to small. A range of 150
    // passes over 200, exceeds 20 and gets unit 1; step 2 then moves max up by 2.
    for (const auto &[limit, u] : limits) {
        if (r > limit) {
            unit = u;
            break;
        }
    }
    if (unit == 0.0 || step == 0) {
        return false;
    }
    if (step < 0) {
        min = RoundToStep(min + step * unit, unit);
    } else {
        max = RoundToStep(max + step * unit, unit);
    }
    return true;
}

void OnthoudResultaten(TNetwerk &aNetwerk, TBerekening aBerekening)
{
    ClearSaveResultaten(aNetwerk, TBerekeningSet{aBerekening});
    std::map<const TCircuit *, double> graden;
    if (aBerekening == bTemp) {
        std::vector<const TCircuit *> circuits;
        for (const auto &tak : aNetwerk.TakLijst) {
            // The cast gives null for an empty entry as well, so testing circuit first also guards
            // the use of tak.
            if (auto *circuit = dynamic_cast<TCircuit *>(tak.get());
                circuit != nullptr && tak->Resultaten.contains(aBerekening)) {
                circuits.push_back(circuit);
            }
        }
        graden = Belastinggraden(aNetwerk, circuits);
    }
    for (const auto &tak : aNetwerk.TakLijst) {
        if (!tak || !tak->Resultaten.contains(aBerekening)) {
            continue;
        }
        if (aBerekening == bTemp) {
            tak->SaveResultaten.include(aBerekening);
        }
        if (auto *circuit = dynamic_cast<TCircuit *>(tak.get());
            circuit != nullptr && (aBerekening == bTemp || aBerekening == bStroom)) {
            TOnthoudenWaarde &kept = circuit->Onthouden[Slot(aBerekening)];
            kept.Aanwezig = true;
            kept.Stroom = circuit->Current_runtime;
            // The map is filled for bTemp only; for bStroom nothing is found, and the current is
            // kept without a load degree.
            const auto graad = graden.find(circuit);
            kept.HeeftBelastinggraad = graad != graden.end();
            kept.Belastinggraad = kept.HeeftBelastinggraad ? graad->second : 0.0;
        }
    }
    // Marked on the network even when no branch had a result to keep.
    aNetwerk.SaveResultaten.include(aBerekening);
}

} // namespace kelvo
