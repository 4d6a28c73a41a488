/*
 * Turns results into label texts whose value is read back from the text, and gathers a network's
 * selected cable circuits up to just past a caller's limit.
 */
#include "rating/calculator.h"

#include "base/numberformat.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/netutils.h"

#include <cmath>

namespace kelvo {

namespace {

ResultaatLabel LabelOf(std::string text)
{
    ResultaatLabel label;
    // Parsed before the move below gives the text away; later formulas thus use the rounded
    // number, 2.346 at two decimals becoming 2.35.
    label.Waarde = StrToRealOrZero(text);
    label.Tekst = std::move(text);
    return label;
}

} // namespace

ResultaatLabel FixedLabel(double value, std::int32_t decimals, bool valid)
{
    if (!valid || !std::isfinite(value)) {
        return {};
    }
    return LabelOf(FloatToFixedStr(value, decimals));
}

ResultaatLabel CompactLabel(double value, bool valid)
{
    if (!valid || !std::isfinite(value)) {
        return {};
    }
    return LabelOf(FloatToCompactStr(value));
}

ResultaatLabel TextLabel(std::string text)
{
    ResultaatLabel label;
    // Waarde stays 0, though Geldig() holds for any non-empty text.
    label.Tekst = std::move(text);
    return label;
}

std::vector<const TCircuit *> SelectedCableCircuits(const TNetwerk &netwerk, std::size_t max)
{
    // The pointers are borrowed from TakLijst and must not outlive its branches.
    std::vector<const TCircuit *> found;
    for (const auto &tak : netwerk.TakLijst) {
        const auto *circuit = dynamic_cast<const TCircuit *>(tak.get());
        if (circuit == nullptr || !circuit->Selected || IsTakDeleted(*circuit) ||
            !IsKabelCircuit(*circuit)) {
            continue;
        }
        found.push_back(circuit);
        // With max 2, the third match is kept and ends the search.
        if (found.size() > max) {
            break;
        }
    }
    return found;
}

} // namespace kelvo
