#pragma once

// What the two stand-alone calculators (two-zone ground model, crossing cables) share: a result
// shown as a label text, and the cable circuits of a location that a calculator may take over.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct TCircuit;
struct TNetwerk;

// A result as its label shows it: the text (empty when the result is invalid) and the value the
// text stands for, which is what later formulas work with (0 for an empty text).
struct ResultaatLabel {
    std::string Tekst;
    double Waarde = 0.0;

    bool Geldig() const { return !Tekst.empty(); }
};

// The label of a result in fixed notation with that many decimals; empty when the result is
// not valid or not a finite number.
ResultaatLabel FixedLabel(double value, std::int32_t decimals, bool valid = true);
// The same in the compact number form.
ResultaatLabel CompactLabel(double value, bool valid = true);
// A label that shows a text of its own (no number).
ResultaatLabel TextLabel(std::string text);

// The branches of the location, in list order, that are selected, not deleted and cable
// circuits (no heat source or measuring point); at most max + 1 of them, so that a caller can
// tell "more than max".
std::vector<const TCircuit *> SelectedCableCircuits(const TNetwerk &netwerk, std::size_t max);

} // namespace kelvo
