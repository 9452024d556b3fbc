/*
 * Works out the social security and Medicare boxes of one W-2 in integer arithmetic. ComputeFica
 * runs the whole chain: the box 12 sums give the wage base, the base is capped and rounded into
 * wages, and the taxes are taken from those computed wages. No state is kept between calls, so a
 * step can also be run alone.
 */
#include "W2Fica.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool IsOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    const QString trimmed = code.trimmed();
    return std::any_of(codes.begin(), codes.end(),
                       [&](const char* one) { return trimmed == QLatin1String(one); });
}

// A product of an amount and a rate in 1/10000 is in 1/10^8 units: a cent is
// 10^6 of them.
constexpr qint64 kProductUnitsPerCent = kCurrencyScale * kUnitsPerCent;

} // namespace

bool IsFicaBaseCode(const QString& code)
{
    // H, AA, BB and EE must stay in this list, because ComputeFicaWages subtracts their separate
    // sums from this one.
    return IsOneOf(code, {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE"});
}

bool IsCodeH(const QString& code) { return IsOneOf(code, {"H"}); }

bool IsCodeAaBbEe(const QString& code) { return IsOneOf(code, {"AA", "BB", "EE"}); }

bool NeedsRetirementPlan(const QString& code) { return IsOneOf(code, {"D", "E", "F", "H", "S"}); }

TBox12Sums SumBox12ForFica(const TBox12Codes& codes, const TBox12Amounts& amounts)
{
    TBox12Sums sums;
    for (int slot = 0; slot < kBox12Slots; ++slot) {
        const QString& code = codes[slot];
        const TCurrency amount = amounts[slot];
        if (IsFicaBaseCode(code))
            sums.Sum += amount;
        if (IsCodeH(code))
            sums.CodeH += amount;
        if (IsCodeAaBbEe(code))
            sums.AaBbEe += amount;
    }
    return sums;
}

TCurrency RoundCentsHalfUp(TCurrency amount)
{
    // C++ division cuts toward zero.
    return (amount + kUnitsPerCent / 2) / kUnitsPerCent * kUnitsPerCent;
}

TCurrency CentsOfRate(TCurrency amount, qint64 rate)
{
    // The sign is set aside so that ties round alike on both sides of zero.
    const bool negative = (amount < 0) != (rate < 0);
    const qint64 magnitude = amount < 0 ? -amount : amount;
    const qint64 factor = rate < 0 ? -rate : rate;
    // Split the amount so that no product leaves 64 bits: whole cents of the
    // high part times the rate, plus the low part's product (< 10^6 x rate).
    const qint64 high = magnitude / kProductUnitsPerCent;
    const qint64 low = magnitude % kProductUnitsPerCent * factor;
    qint64 cents = high * factor + low / kProductUnitsPerCent;
    const qint64 rest = low % kProductUnitsPerCent;
    const qint64 half = kProductUnitsPerCent / 2;
    // At a rate of 145, 10.00 gives 14.5 cents and stays at 14, while 30.00 gives 43.5 and goes to
    // 44.
    if (rest > half || (rest == half && cents % 2 == 1))
        ++cents;
    const TCurrency units = cents * kUnitsPerCent;
    return negative ? -units : units;
}

TFicaWages ComputeFicaWages(const TFicaInput& input, const TFicaConstants& constants)
{
    const TBox12Sums box12 = SumBox12ForFica(input.Codes, input.Amounts);
    // H, AA, BB and EE cancel out here: wages of 50,000 with D 3,000 and AA 2,000 make 50,000 +
    // 5,000 - 2,000 = 53,000.
    const TCurrency base = input.Wages + box12.Sum - box12.CodeH - box12.AaBbEe;
    TFicaWages wages;
    wages.SSTips = input.SSTips;
    // The cap covers wages and tips together: with the 2012 constants a base of 120,000 and tips
    // of 5,000 leave 110,100 - 5,000 = 105,100.
    wages.SSWages = RoundCentsHalfUp(std::min(base, constants.SocialSecurityWageBase) - input.SSTips);
    wages.MDWages = RoundCentsHalfUp(base);
    if (input.EmployerKind.trimmed() == QLatin1String("H")) {
        // Wages and tips are tested as one sum, so both are cleared or both stay; exactly 1,800.00
        // is still cleared in 2012.
        if (wages.SSWages + wages.SSTips <= constants.HouseholdThreshold) {
            wages.SSWages = 0;
            wages.SSTips = 0;
        }
        if (wages.MDWages <= constants.HouseholdThreshold)
            wages.MDWages = 0;
    }
    return wages;
}

TCurrency MedicareTax(TCurrency mdWages, const TFicaConstants& constants)
{
    return CentsOfRate(mdWages, constants.MedicareRate);
}

TCurrency SocialSecurityTax(TCurrency ssWages, TCurrency ssTips, const TFicaConstants& constants)
{
    return CentsOfRate(ssWages + ssTips, constants.SocialSecurityRate);
}

bool TaxDiffers(TCurrency stored, TCurrency target)
{
    // A rate of kCurrencyScale is 1, so this only rounds: a stored 14.504 becomes 14.50 and
    // matches a target of 14.50.
    return CentsOfRate(stored, kCurrencyScale) != target;
}

TFicaResult ComputeFica(const TFicaInput& input, const TFicaConstants& constants)
{
    TFicaResult result;
    result.Wages = ComputeFicaWages(input, constants);
    result.MDTax = MedicareTax(result.Wages.MDWages, constants);
    result.MDTaxChanged = TaxDiffers(input.MDTax, result.MDTax);
    // Keeps the stored value to its last unit, fractions of a cent included.
    if (!result.MDTaxChanged)
        result.MDTax = input.MDTax;
    result.SSTax = SocialSecurityTax(result.Wages.SSWages, result.Wages.SSTips, constants);
    result.SSTaxChanged = TaxDiffers(input.SSTax, result.SSTax);
    if (!result.SSTaxChanged)
        result.SSTax = input.SSTax;
    return result;
}
