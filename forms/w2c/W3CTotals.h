#pragma once
// The W-2c's Totals: the previously reported and correct amounts summed into
// the phantom row, and the W-3c's 25 pairs of sums.
#include <array>

#include "frame/FormDescription.h"

struct TTotalsResult;

// The W-2c description's Totals row.
TFormTotalsDescription W2CTotals();

// Pair n (1 to 25) of the W-3c: [0] previously reported, [1] correct, in 1/10000.
using TW3CTotals = std::array<std::array<qint64, 2>, 25>;
TW3CTotals W3CTotalsOf(const TTotalsResult& result);
