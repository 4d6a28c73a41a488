#pragma once

// Circuits that overlap: the lines that name them, for the check of a location and the
// calculation's warning.

#include "model/data.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvo {

// Appends one line "<circuit> overlapt met <circuit>" per overlapping pair of circuits that are
// not deleted, each pair once, in list order, but no more than maxLines lines: the first ones
// of that order. Returns the number of all overlapping pairs. A circuit whose rectangles have
// no drawing coordinates (sizes far too large) overlaps nothing here; its own check reports it.
// A circuit is named by its noun, name and number ("Circuit Noord [3]"). In air no circuits are
// compared: they have no place of their own (all are drawn on the one support of the location).
std::size_t FindOverlappingCircuits(const TNetwerk &netwerk, TStringList &lines,
                                    std::size_t maxLines = SIZE_MAX);

// "<a> overlapt met <b>", each named by its noun, name and number: the line FindOverlappingCircuits
// gives for a pair, and the start of the calculation's warning for cables that overlap.
std::string DescribeOverlappingPair(const TTak &a, const TTak &b);

} // namespace kelvo
