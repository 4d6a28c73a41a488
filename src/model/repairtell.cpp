#include "model/repairtell.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/checkparts.h"
#include "model/deleted.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/objref.h"
#include "model/vocab.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace kelvo {

using checkparts::T;

namespace {

// One size of a circuit a repair may change, with the label of the check that repairs it.
struct RepairedSize {
    double CircuitRepairState::*Field;
    const char *Label;
};
constexpr std::array<RepairedSize, 6> RepairedSizes{{
    {&CircuitRepairState::DductInt, VERTAAL_NOOP("model", "Buisbinnendiameter")},
    {&CircuitRepairState::DductExt, VERTAAL_NOOP("model", "Buisbuitendiameter")},
    {&CircuitRepairState::Distance, VERTAAL_NOOP("model", "Kabelafstand")},
    {&CircuitRepairState::ShorizontalAir, VERTAAL_NOOP("model", "Horizontale afstand")},
    {&CircuitRepairState::SverticalAir, VERTAAL_NOOP("model", "Verticale afstand")},
    {&CircuitRepairState::Diameter, VERTAAL_NOOP("model", "Diameter")},
}};

// Whether a change of the size counts for this circuit: duct sizes in ducts, the spacing of flat
// cables in ducts (other arrangements derive theirs), the spacing of a group in air (the
// other arrangements in air set theirs from the cable's diameter, which is no repair), and the
// diameter (only a heat source's or a measuring point's is repaired).
bool SizeCounts(const TCircuit &c, const TOmgeving &omgeving, double CircuitRepairState::*field)
{
    if (field == &CircuitRepairState::DductInt || field == &CircuitRepairState::DductExt) {
        return c.Buis.CableInDuct;
    }
    if (field == &CircuitRepairState::Distance) {
        return c.Buis.CableInDuct && c.CableConfig == cSingleFlat;
    }
    if (field == &CircuitRepairState::ShorizontalAir ||
        field == &CircuitRepairState::SverticalAir) {
        return IsOmgevingInAir(omgeving) && c.ConfigAir == caGroups;
    }
    return true;
}

bool MovedWhereItCounts(const TOmgeving &omgeving, const TCircuit &c,
                        const CircuitRepairState &before)
{
    return IsOmgevingBuried(omgeving) && (c.Xpos[0] != before.X || c.Depth[0] != before.Diepte);
}

std::string CircuitName(const TTak &tak)
{
    return DescribeObjectFlags(&tak, dfNoun | dfNaam | dfNr, true);
}

} // namespace

CircuitRepairState GetCircuitRepairState(const TCircuit &circuit)
{
    CircuitRepairState s;
    s.X = circuit.Xpos[0];
    s.Diepte = circuit.Depth[0];
    s.DductInt = circuit.Buis.DductInt;
    s.DductExt = circuit.Buis.DductExt;
    s.Distance = circuit.Distance;
    s.ShorizontalAir = circuit.ShorizontalAir;
    s.SverticalAir = circuit.SverticalAir;
    s.Diameter = circuit.Kabeltype ? circuit.Kabeltype->D_ext : 0.0;
    return s;
}

bool IsCircuitRepairTold(const TNetwerk &netwerk, const TCircuit &circuit,
                         const CircuitRepairState &before)
{
    if (netwerk.Omgeving == nullptr) {
        return false;
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    if (MovedWhereItCounts(omgeving, circuit, before)) {
        return true;
    }
    const CircuitRepairState now = GetCircuitRepairState(circuit);
    return std::any_of(RepairedSizes.begin(), RepairedSizes.end(), [&](const RepairedSize &size) {
        return now.*size.Field != before.*size.Field && SizeCounts(circuit, omgeving, size.Field);
    });
}

std::string DescribeCircuitRepair(const TNetwerk &netwerk, const TCircuit &circuit,
                                  const CircuitRepairState &before, std::size_t maxNames)
{
    if (!IsCircuitRepairTold(netwerk, circuit, before)) {
        return {};
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    std::vector<std::string> parts;
    const bool moved = MovedWhereItCounts(omgeving, circuit, before);
    if (moved) {
        parts.push_back(
            WithArgs(vertaal("model", "verplaatst van (X %1, diepte %2) naar (X %3, diepte %4)"),
                     {FloatToCompactStr(before.X), FloatToCompactStr(before.Diepte),
                      FloatToCompactStr(circuit.Xpos[0]), FloatToCompactStr(circuit.Depth[0])}));
    }
    const CircuitRepairState now = GetCircuitRepairState(circuit);
    for (const RepairedSize &size : RepairedSizes) {
        if (now.*size.Field != before.*size.Field && SizeCounts(circuit, omgeving, size.Field)) {
            parts.push_back(WithArgs(vertaal("model", "%1 aangepast van %2 naar %3 mm"),
                                     {T(size.Label), FloatToCompactStr(before.*size.Field),
                                      FloatToCompactStr(now.*size.Field)}));
        }
    }
    // What the circuit now lies on; the search stops at the names shown and a count.
    if (moved) {
        std::vector<std::string> names;
        std::size_t more = 0;
        const HeatDiscs own = GetHeatDiscs(circuit);
        for (const auto &tak : netwerk.TakLijst) {
            const auto *other = dynamic_cast<const TCircuit *>(tak.get());
            if (other == nullptr || other == &circuit || IsTakDeleted(*other) ||
                !HeatDiscsOverlap(own, GetHeatDiscs(*other))) {
                continue;
            }
            if (names.size() < maxNames) {
                names.push_back(CircuitName(*other));
            } else {
                ++more;
            }
        }
        if (!names.empty()) {
            std::string list;
            for (const std::string &name : names) {
                list += (list.empty() ? "" : ", ") + name;
            }
            if (more > 0) {
                list += " " + WithArgs(vertaal("model", "en nog %1 circuits"),
                                       {FormatFloatPattern(static_cast<double>(more), "#,##0")});
            }
            parts.push_back(vertaal("model", "overlapt nu met") + " " + list);
        }
    }
    std::string line = CircuitName(circuit) + ": ";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        line += (k == 0 ? "" : "; ") + parts[k];
    }
    return line + ".";
}

void AddCircuitRepairLines(const TNetwerk &netwerk, const std::vector<RepairedCircuit> &repaired,
                           TStringList &lines, std::size_t maxLines)
{
    std::unordered_set<const TTak *> present;
    present.reserve(netwerk.TakLijst.size());
    for (const auto &tak : netwerk.TakLijst) {
        present.insert(tak.get());
    }
    std::size_t shown = 0;
    std::size_t more = 0;
    for (const RepairedCircuit &r : repaired) {
        if (r.Circuit == nullptr || !present.contains(r.Circuit) ||
            !IsCircuitRepairTold(netwerk, *r.Circuit, r.Before)) {
            continue;
        }
        if (shown < maxLines) {
            lines.push_back(DescribeCircuitRepair(netwerk, *r.Circuit, r.Before));
            ++shown;
        } else {
            ++more;
        }
    }
    if (more > 0) {
        lines.push_back(
            WithArgs(vertaal("model", "… en nog %1 circuits die verplaatst of aangepast zijn"),
                     {FormatFloatPattern(static_cast<double>(more), "#,##0")}));
    }
}

EnvironmentRepairState GetEnvironmentRepairState(const TOmgeving &omgeving)
{
    EnvironmentRepairState s;
    s.TroughFilling = omgeving.Geul.TroughFilling;
    s.BuisbankY = omgeving.Buisbank.Y;
    s.BuisbankWidth = omgeving.Buisbank.Width;
    s.BuisbankHeight = omgeving.Buisbank.Height;
    return s;
}

std::string DescribeEnvironmentRepair(const TOmgeving &omgeving,
                                      const EnvironmentRepairState &before)
{
    std::vector<std::string> parts;
    if (omgeving.Geul.CableInTrough && omgeving.Geul.TroughFilling != before.TroughFilling) {
        // A value outside the known fillings (a damaged file) is shown as its number.
        const auto text = [](TTroughFilling f) {
            std::string shown = GetTroughFillingText(f);
            if (shown.empty()) {
                shown = std::to_string(static_cast<int>(f));
            }
            return "'" + shown + "'";
        };
        parts.push_back(WithArgs(
            IsOmgevingBuried(omgeving)
                ? vertaal("model", "geulvulling %1 gelezen als %2 (een geul in de grond is met "
                                   "zand gevuld)")
                : vertaal("model", "geulvulling %1 gelezen als %2 (een geul in de lucht is niet "
                                   "gevuld)"),
            {text(before.TroughFilling), text(omgeving.Geul.TroughFilling)}));
    }
    if (omgeving.Buisbank.Aanwezig) {
        const std::array<std::tuple<const char *, std::int32_t, std::int32_t>, 3> sizes{{
            {VERTAAL_NOOP("model", "Buisbankdiepte"), before.BuisbankY, omgeving.Buisbank.Y},
            {VERTAAL_NOOP("model", "Buisbankbreedte"), before.BuisbankWidth,
             omgeving.Buisbank.Width},
            {VERTAAL_NOOP("model", "Buisbankhoogte"), before.BuisbankHeight,
             omgeving.Buisbank.Height},
        }};
        for (const auto &[label, old, now] : sizes) {
            if (old != now) {
                parts.push_back(WithArgs(vertaal("model", "%1 aangepast van %2 naar %3 mm"),
                                         {T(label), std::to_string(old), std::to_string(now)}));
            }
        }
    }
    if (parts.empty()) {
        return {};
    }
    std::string line = DescribeOmgeving(&omgeving) + ": ";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        line += (k == 0 ? "" : "; ") + parts[k];
    }
    return line + ".";
}

} // namespace kelvo
