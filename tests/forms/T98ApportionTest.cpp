// A co-operative return's share of the annual amounts. Every expected figure
// was worked by hand from the share fraction, not taken from the unit.
#include "forms/1098/T98Apportion.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr int kDaysIn2012 = 366;

// dollars and cents in 1/10000 units
constexpr TCurrency D(qint64 dollars, qint64 cents = 0) { return dollars * 10'000 + cents * 100; }

TCoopAnnuals Annuals(double totalShares, TCurrency interest, TCurrency amortization = 0,
                     TCurrency taxes = 0, TCurrency reserve = 0)
{
    return {.TotalShares = totalShares, .MortgageInterest = interest, .Amortization = amortization,
            .RealEstateTaxes = taxes, .CapitalReserve = reserve};
}

struct TApportionCase {
    const char* Name;
    TCoopShare Share;
    TCoopAnnuals Client;
    TCoopApportioned Expected;
};

std::ostream& operator<<(std::ostream& out, const TApportionCase& c) { return out << c.Name; }

const TApportionCase kApportionCases[] = {
    {"WholeYearQuarterOfTheShares", {250, 366, 100}, Annuals(1000, D(10'000)), {.Interest = D(2'500)}},
    // 0.25 x 184/366 = 0.1256830...: 10,000.00 gives 1,256.830...
    {"SecondHalfOfTheYear", {250, 184, 100}, Annuals(1000, D(10'000)), {.Interest = D(1'256, 83)}},
    {"HalfTheMaintenanceHalvesTheShare", {250, 366, 50}, Annuals(1000, D(10'000)), {.Interest = D(1'250)}},
    // A void return has no days occupied.
    {"VoidReturnGetsNothing", {250, 0, 100}, Annuals(1000, D(10'000), D(500), D(700), D(900)), {}},
    {"ReturnWithoutSharesGetsNothing", {0, 366, 100}, Annuals(1000, D(10'000), D(500), D(700), D(900)), {}},
    {"ClientWithoutSharesGivesNothing", {250, 366, 100}, Annuals(0, D(10'000), D(500), D(700), D(900)), {}},
    // Fraction 0.5: 1.5, 0.5, 2.5 and 3.5 cents go to the even cent, each amount by itself.
    {"ExactHalfCentsGoToTheEvenCent", {500, 366, 100}, Annuals(1000, D(0, 3), D(0, 1), D(0, 7), D(0, 5)),
     {.Interest = D(0, 2), .Amortization = D(0, 0), .CapitalReserve = D(0, 2), .RETax = D(0, 4)}},
    // A third of 100.00 is 33.333... cents-wise 3,333.33: no remainder is carried.
    {"ThirdOfTheSharesCutsTheRest", {1, 366, 100}, Annuals(3, D(100), D(200), D(50), D(1)),
     {.Interest = D(33, 33), .Amortization = D(66, 67), .CapitalReserve = D(0, 33), .RETax = D(16, 67)}},
    // 0.6 of the shares for 61 days at 75%: 0.075; 1,234.56 gives 92.592, 0.10 gives 0.0075.
    {"PartYearPartShares", {600, 61, 75}, Annuals(1000, D(1'234, 56), D(0, 10), D(8'888, 88), D(40)),
     {.Interest = D(92, 59), .Amortization = D(0, 1), .CapitalReserve = D(3), .RETax = D(666, 67)}},
};

class T98ApportionTable : public ::testing::TestWithParam<TApportionCase> {};

TEST_P(T98ApportionTable, AmountsToTheCent)
{
    const TApportionCase& c = GetParam();
    const long double fraction = CoopShareFraction(c.Share, c.Client.TotalShares, kDaysIn2012);
    const TCoopApportioned got = ApportionCoopAnnuals(c.Client, fraction);
    EXPECT_EQ(got.Interest, c.Expected.Interest);
    EXPECT_EQ(got.Amortization, c.Expected.Amortization);
    EXPECT_EQ(got.CapitalReserve, c.Expected.CapitalReserve);
    EXPECT_EQ(got.RETax, c.Expected.RETax);
}

INSTANTIATE_TEST_SUITE_P(Cases, T98ApportionTable, ::testing::ValuesIn(kApportionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(T98ShareFraction, SecondHalfOfTheYearIsAnEighthAndAFraction)
{
    // 0.25 x 184 / 366 = 46 / 366
    EXPECT_DOUBLE_EQ(static_cast<double>(CoopShareFraction({250, 184, 100}, 1000, kDaysIn2012)),
                     46.0 / 366.0);
}

} // namespace
