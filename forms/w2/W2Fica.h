#pragma once
// Compute FICA of one W-2 as plain arithmetic: social security and Medicare
// wages from box 1 and box 12, then the two taxes. Every amount is TCurrency
// (1/10000 units); no step passes through a double, so a tax is the same
// cent on every machine. The window reads and writes the record around it.
#include <QString>
#include <array>

#include "foundation/Money.h"

struct TFicaConstants {
    TCurrency SocialSecurityWageBase;
    qint64 SocialSecurityRate;     // in 1/10000
    qint64 MedicareRate;           // in 1/10000
    TCurrency HouseholdThreshold;  // employer kind "H": wages up to this are not FICA wages
};

inline constexpr TFicaConstants kW2Fica2012{
    .SocialSecurityWageBase = 110'100 * kCurrencyScale,
    .SocialSecurityRate = 420,
    .MedicareRate = 145,
    .HouseholdThreshold = 1'800 * kCurrencyScale,
};

inline constexpr int kBox12Slots = 4;
using TBox12Codes = std::array<QString, kBox12Slots>;
using TBox12Amounts = std::array<TCurrency, kBox12Slots>;

// Box 12 code classes; a code is trimmed before it is classed.
bool IsFicaBaseCode(const QString& code);      // D E F G H S Y AA BB EE
bool IsCodeH(const QString& code);
bool IsCodeAaBbEe(const QString& code);
bool NeedsRetirementPlan(const QString& code); // D E F H S

struct TBox12Sums {
    TCurrency Sum = 0;    // amounts of the FICA base codes
    TCurrency CodeH = 0;
    TCurrency AaBbEe = 0;
};

// Slots a to d in order.
TBox12Sums SumBox12ForFica(const TBox12Codes& codes, const TBox12Amounts& amounts);

// Adds half a cent and cuts the rest toward zero.
TCurrency RoundCentsHalfUp(TCurrency amount);

// amount x rate / 10000 to whole cents, an exact half to the even cent; the
// result is in 1/10000 units. Exact for any amount a box holds.
TCurrency CentsOfRate(TCurrency amount, qint64 rate);

struct TFicaInput {
    TCurrency Wages = 0;          // box 1
    TBox12Codes Codes;
    TBox12Amounts Amounts{};
    TCurrency SSTips = 0;         // box 7
    TCurrency SSTax = 0;          // box 4 as stored
    TCurrency MDTax = 0;          // box 6 as stored
    QString EmployerKind;         // the client's W-2 kind of employer
};

struct TFicaWages {
    TCurrency SSWages = 0;        // box 3
    TCurrency SSTips = 0;         // box 7 (the household rule may clear it)
    TCurrency MDWages = 0;        // box 5
};

// The first step: boxes 3, 5 and 7.
TFicaWages ComputeFicaWages(const TFicaInput& input, const TFicaConstants& constants = kW2Fica2012);

// The tax steps' targets, to the cent.
TCurrency MedicareTax(TCurrency mdWages, const TFicaConstants& constants = kW2Fica2012);
TCurrency SocialSecurityTax(TCurrency ssWages, TCurrency ssTips,
                            const TFicaConstants& constants = kW2Fica2012);

// A stored tax is rewritten only when, rounded to the cent, it is not the
// target: a record already right is left alone (and stays browsing).
bool TaxDiffers(TCurrency stored, TCurrency target);

struct TFicaResult {
    TFicaWages Wages;
    TCurrency SSTax = 0;          // box 4: the stored value unless it differed
    TCurrency MDTax = 0;          // box 6: the stored value unless it differed
    bool SSTaxChanged = false;
    bool MDTaxChanged = false;
};

// The three steps in their order: wages, Medicare tax, social security tax.
TFicaResult ComputeFica(const TFicaInput& input, const TFicaConstants& constants = kW2Fica2012);
