// Compute FICA of a W-2 on 1/10000 units: every expected figure below was
// worked by hand (rates 4.2 and 1.45 percent, wage base 110,100.00,
// household threshold 1,800.00), not taken from the unit.
#include "forms/w2/W2Fica.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// dollars and cents in 1/10000 units; a fraction of a cent is added apart.
constexpr TCurrency D(qint64 dollars, qint64 cents = 0) { return dollars * 10'000 + cents * 100; }

// A row fills these members by position: the input, five expected amounts, then the two flags. A
// flag is true where the computed tax differs from the stored one to the cent; where it is false,
// the stored amount stays, even with its fraction of a cent.
struct TFicaCase {
    const char* Name;
    TFicaInput Input;
    TCurrency SSWages, SSTips, MDWages, SSTax, MDTax;
    bool SSTaxChanged, MDTaxChanged;
};

// A code and the amount at the same index belong together. Stored taxes default to zero, so a row
// that omits them and owes tax expects both flags true.
TFicaInput Input(TCurrency wages, TCurrency tips, const char* kind = "R", TBox12Codes codes = {},
                 TBox12Amounts amounts = {}, TCurrency ssTax = 0, TCurrency mdTax = 0)
{
    return {.Wages = wages, .Codes = codes, .Amounts = amounts, .SSTips = tips, .SSTax = ssTax,
            .MDTax = mdTax, .EmployerKind = kind};
}

// Box 3 is the base capped at the wage base, less the tips; box 5 is the uncapped base. In the
// first row 110,100 - 2,000 = 108,100, the tax on box 3 and tips together is 110,100 x 4.2 percent
// = 4,624.20, and 120,000 x 1.45 percent = 1,740.00.
const TFicaCase kCases[] = {
    {"WageBaseCapsBox3NotBox5", Input(D(120'000), D(2'000)),
     D(108'100), D(2'000), D(120'000), D(4'624, 20), D(1'740), true, true},
    {"TaxesAlreadyRightStay", Input(D(120'000), D(2'000), "R", {}, {}, D(4'624, 20), D(1'740)),
     D(108'100), D(2'000), D(120'000), D(4'624, 20), D(1'740), false, false},
    // 1,740.005 rounds half to even onto 1,740.00 (kept as stored); 4,624.206 is 4,624.21.
    {"StoredTaxesCompareToTheCent",
     Input(D(120'000), D(2'000), "R", {}, {}, D(4'624, 20) + 60, D(1'740) + 50),
     D(108'100), D(2'000), D(120'000), D(4'624, 20), D(1'740) + 50, true, false},
    // base 50,000 + 5,000 (D): AA and H are added and taken out again.
    {"Box12CodesDAaH", Input(D(50'000), D(500), "R", {"D", "AA", "H", ""}, {D(5'000), D(1'000), D(300), 0}),
     D(54'500), D(500), D(55'000), D(2'310), D(797, 50), true, true},
    // base 20,000 + 1,000 (G) + 4,000 (S); BB and EE net out.
    {"Box12CodesGBbEeS", Input(D(20'000), 0, "R", {"G", "BB", "EE", " S"}, {D(1'000), D(2'000), D(3'000), D(4'000)}),
     D(25'000), 0, D(25'000), D(1'050), D(362, 50), true, true},
    {"CodeWithTrailingBlankCounts", Input(D(10'000), 0, "R", {"D ", "", "", ""}, {D(5'000), 0, 0, 0}),
     D(15'000), 0, D(15'000), D(630), D(217, 50), true, true},
    {"CodeDdIsNoFicaCode", Input(D(10'000), 0, "R", {"DD", "", "", ""}, {D(5'000), 0, 0, 0}),
     D(10'000), 0, D(10'000), D(420), D(145), true, true},
    // 0.145 -> 0.14 (even), 0.435 -> 0.44 (even), 1.45725 -> 1.46.
    {"Medicare10", Input(D(10), 0), D(10), 0, D(10), D(0, 42), D(0, 14), true, true},
    {"Medicare30", Input(D(30), 0), D(30), 0, D(30), D(1, 26), D(0, 44), true, true},
    {"Medicare100_50", Input(D(100, 50), 0), D(100, 50), 0, D(100, 50), D(4, 22), D(1, 46), true, true},
    // 1,000.005 -> 1,000.01; 42.00042 -> 42.00; 14.500145 -> 14.50.
    {"WagesHalfACentUp", Input(D(1'000) + 50, 0), D(1'000, 1), 0, D(1'000, 1), D(42), D(14, 50), true, true},
    {"HouseholdAtThresholdClears", Input(D(1'800), D(100), "H", {}, {}, D(75, 60), D(26, 10)),
     0, 0, 0, 0, 0, true, true},
    // 75.60042 -> 75.60; 26.100145 -> 26.10.
    {"HouseholdAboveThresholdKeeps", Input(D(1'800, 1), 0, "H"),
     D(1'800, 1), 0, D(1'800, 1), D(75, 60), D(26, 10), true, true},
    {"OtherKindAtThresholdKeeps", Input(D(1'800), 0, "R"),
     D(1'800), 0, D(1'800), D(75, 60), D(26, 10), true, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TFicaCase; without it a failure prints the row as raw bytes.
void PrintTo(const TFicaCase& c, std::ostream* os) { *os << c.Name; }

class W2FicaCases : public testing::TestWithParam<TFicaCase> {};

TEST_P(W2FicaCases, ComputeFica)
{
    const TFicaCase& c = GetParam();
    const TFicaResult result = ComputeFica(c.Input);
    EXPECT_EQ(result.Wages.SSWages, c.SSWages);
    EXPECT_EQ(result.Wages.SSTips, c.SSTips);
    EXPECT_EQ(result.Wages.MDWages, c.MDWages);
    EXPECT_EQ(result.SSTax, c.SSTax);
    EXPECT_EQ(result.MDTax, c.MDTax);
    EXPECT_EQ(result.SSTaxChanged, c.SSTaxChanged);
    EXPECT_EQ(result.MDTaxChanged, c.MDTaxChanged);
}

// The row's Name becomes part of the test name, so it must be unique in the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(W2Fica, W2FicaCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TFicaCase>& info) { return info.param.Name; });

TEST(W2Fica, CodeClassesTrimTheCode)
{
    struct TClass {
        const char* Code;
        bool Base, H, AaBbEe, Retirement;
    };
    // A code is matched whole after trimming: "D " counts as D, but "DD" does not. H is a base
    // code and has a class of its own as well.
    const TClass classes[] = {
        {"D", true, false, false, true},   {"E", true, false, false, true},  {"F", true, false, false, true},
        {"G", true, false, false, false},  {"H", true, true, false, true},   {"S", true, false, false, true},
        {"Y", true, false, false, false},  {"AA", true, false, true, false}, {"BB", true, false, true, false},
        {"EE", true, false, true, false},  {"D ", true, false, false, true}, {" AA", true, false, true, false},
        {"DD", false, false, false, false}, {"A", false, false, false, false}, {"W", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const TClass& c : classes) {
        SCOPED_TRACE(c.Code);
        const QString code = QString::fromLatin1(c.Code);
        EXPECT_EQ(IsFicaBaseCode(code), c.Base);
        EXPECT_EQ(IsCodeH(code), c.H);
        EXPECT_EQ(IsCodeAaBbEe(code), c.AaBbEe);
        EXPECT_EQ(NeedsRetirementPlan(code), c.Retirement);
    }
}

TEST(W2Fica, SumBox12ForFicaKeepsItsThreeSums)
{
    // H occurs twice, once with a trailing blank, and both amounts add up: 100 + 1,000. The first
    // sum also includes what the other two hold apart.
    const TBox12Sums sums = SumBox12ForFica({"H ", "EE", "Y", "H"}, {D(100), D(20), D(3), D(1000)});
    EXPECT_EQ(sums.Sum, D(1'123));
    EXPECT_EQ(sums.CodeH, D(1'100));
    EXPECT_EQ(sums.AaBbEe, D(20));
}

TEST(W2Fica, RoundingToTheCent)
{
    // Half a cent is 50 units, and here it goes up, whereas the tax rounding takes an exact half
    // to the even cent.
    EXPECT_EQ(RoundCentsHalfUp(D(1'000) + 50), D(1'000, 1));
    EXPECT_EQ(RoundCentsHalfUp(D(1'000) + 49), D(1'000));
    EXPECT_EQ(RoundCentsHalfUp(D(1'000) + 99), D(1'000, 1));
    // The largest amounts do not overflow: 99,999,999,999.9999 to the cent.
    EXPECT_EQ(CentsOfRate(999'999'999'999'999, 10'000), D(100'000'000'000));
    // Rates count in 1/10000, so 420 is 4.2 percent: 99,999,999,999.99 x 0.042 =
    // 4,199,999,999.99958, which rounds up. The product in the check above, about 9.99e18, would
    // not fit a signed 64-bit integer.
    EXPECT_EQ(CentsOfRate(999'999'999'999'900, 420), D(4'200'000'000));
}

} // namespace
