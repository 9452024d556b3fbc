#pragma once
#include <QtGlobal>

// Money is fixed point with four decimals: a 64-bit count of 1/10000 units.
// Sums stay exact; no amount ever passes through a double.
using TCurrency = qint64;

constexpr TCurrency kCurrencyScale = 10000; // units per currency unit
constexpr TCurrency kUnitsPerCent = 100;

constexpr TCurrency CurrencyFromCents(qint64 cents) { return cents * kUnitsPerCent; }
