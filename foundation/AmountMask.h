#pragma once
// Amounts through a format mask of a positive and a negative part, such as
// "0000000000.00;(00000000.00)": "0" a digit always shown, "#" a digit shown
// when significant, "," anywhere before the point turns on thousands
// separators, "." the decimal point; other characters stand as written. The
// amount is rounded half away from zero to the mask's decimals, from its
// units, never through a double. A mask without a negative part shows "-".
#include <QString>

#include "foundation/Money.h"

QString FormatCurrencyMask(const QString& mask, TCurrency amount);

// The printed form: the mask's text with its leading "0" and "," blanked
// (SuppressLeadingZeros), so amounts stay right-aligned in fixed pitch.
QString FormatPrintAmount(const QString& mask, TCurrency amount);
