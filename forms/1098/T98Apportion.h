#pragma once
// The co-operative's apportionment as plain arithmetic: a return's share of
// the co-operative's annual amounts. The fraction is kept in long double and
// each amount is worked from its 1/10000 units, so an exact half cent is seen
// as one and goes to the even cent (a double misses 0.5 x 0.03).
#include "foundation/Money.h"

// The stored values of one return that decide its share.
struct TCoopShare {
    double Shares = 0;        // TotalShares
    double DaysOccupied = 0;  // 0 for a void return
    double MntPaidPct = 0;    // percentage of the maintenance paid
};

// The co-operative's totals on the client row.
struct TCoopAnnuals {
    double TotalShares = 0;
    TCurrency MortgageInterest = 0;
    TCurrency Amortization = 0;
    TCurrency RealEstateTaxes = 0;
    TCurrency CapitalReserve = 0;
};

// The four amounts one return receives.
struct TCoopApportioned {
    TCurrency Interest = 0;
    TCurrency Amortization = 0;
    TCurrency CapitalReserve = 0;
    TCurrency RETax = 0;
};

// shares / total x days / daysInYear x %Mnt / 100; 0 when the co-operative
// has no shares (or the year no days).
long double CoopShareFraction(const TCoopShare& share, double totalShares, int daysInYear);

// fraction x amount to the cent, an exact half to the even cent; in 1/10000 units.
TCurrency ApportionedCents(TCurrency amount, long double fraction);

// Each amount by itself: no remainder is carried between them or between returns.
TCoopApportioned ApportionCoopAnnuals(const TCoopAnnuals& annuals, long double fraction);
