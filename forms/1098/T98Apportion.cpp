#include "T98Apportion.h"

#include <cmath>

long double CoopShareFraction(const TCoopShare& share, double totalShares, int daysInYear)
{
    if (!(totalShares > 0) || daysInYear <= 0)
        return 0.0L;
    return static_cast<long double>(share.Shares) / static_cast<long double>(totalShares)
           * (static_cast<long double>(share.DaysOccupied) / daysInYear)
           * (static_cast<long double>(share.MntPaidPct) / 100.0L);
}

TCurrency ApportionedCents(TCurrency amount, long double fraction)
{
    const long double cents = static_cast<long double>(amount) * fraction / kUnitsPerCent;
    long double whole = std::floor(cents);
    const long double rest = cents - whole;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0.0L))
        whole += 1.0L;
    return static_cast<TCurrency>(whole) * kUnitsPerCent;
}

TCoopApportioned ApportionCoopAnnuals(const TCoopAnnuals& annuals, long double fraction)
{
    return {.Interest = ApportionedCents(annuals.MortgageInterest, fraction),
            .Amortization = ApportionedCents(annuals.Amortization, fraction),
            .CapitalReserve = ApportionedCents(annuals.CapitalReserve, fraction),
            .RETax = ApportionedCents(annuals.RealEstateTaxes, fraction)};
}
