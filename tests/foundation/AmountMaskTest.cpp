// Amounts through the format masks of the print layouts.
#include "foundation/AmountMask.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// One mask, one amount and the two texts expected for it. Units are ten-thousandths, so 12345000
// stands for 1234.50. Formatted is the result of FormatCurrencyMask, Printed that of
// FormatPrintAmount.
struct TMaskCase {
    const char* Mask;
    qint64 Units;
    const char* Formatted;
    const char* Printed;
};

class AmountMask : public ::testing::TestWithParam<TMaskCase> {};

TEST_P(AmountMask, FormatsThenBlanksLeadingZeros)
{
    // Both functions get the same mask and units, so a case shows the zeros before and after
    // blanking, at an unchanged width.
    const TMaskCase& c = GetParam();
    EXPECT_EQ(FormatCurrencyMask(QString::fromLatin1(c.Mask), c.Units), QString::fromLatin1(c.Formatted));
    EXPECT_EQ(FormatPrintAmount(QString::fromLatin1(c.Mask), c.Units), QString::fromLatin1(c.Printed));
}

// The part after the semicolon formats negative amounts. The choice follows the rounded value: -49
// is -0.0049, rounds to zero and prints as "0.00" without parentheses. With "00000", 55000 is 5.5,
// which rounds to 6, is padded to "00006" and printed as "    6".
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountMask,
    ::testing::Values(
        TMaskCase{"0000000000.00;(00000000.00)", 12345000, "0000001234.50", "      1234.50"},
        TMaskCase{"0000000000.00;(00000000.00)", -12345000, "(00001234.50)", "(    1234.50)"},
        TMaskCase{"0000000000.00;(00000000.00)", 0, "0000000000.00", "         0.00"},
        // Half away from zero, from the units: 1.2345 and 1.235.
        TMaskCase{"0.00", 12345, "1.23", "1.23"},
        TMaskCase{"0.00", 12350, "1.24", "1.24"},
        TMaskCase{"0.00", -12350, "-1.24", "-1.24"},
        TMaskCase{"0.00;(0.00)", -49, "0.00", "0.00"},
        TMaskCase{"#,##0.00", 123456789012, "12,345,678.90", "12,345,678.90"},
        TMaskCase{"0,000,000.00", 50000, "0,000,005.00", "        5.00"},
        TMaskCase{"000000000000.00;(0000000000.00)", 99999999999900, "009999999999.99", "  9999999999.99"},
        TMaskCase{"00000", 55000, "00006", "    6"}));
