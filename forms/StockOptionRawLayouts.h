#pragma once
// The items the 3921 and 3922 share on the dot-matrix forms and the laser
// pages: the filer of four lines with the telephone line of the client's
// choice, both TINs, the employee, the account and the option's two dates;
// each form gives its own boxes, its 1096 box and its alignment fill.
#include <array>

#include "frame/RawLayoutHeads.h"

// The number of shares with three decimals when it has a fraction.
inline constexpr const char* kStockOptionRawSharesMask = "0000000.000;(00000.000)";

// Dot matrix, line by line and left to right.
constexpr std::array<TRawItem, 16> StockOptionDotMatrixHead()
{
    return {RawFlag(1, 25, "Void"),
            RawFlag(1, 33, "CorrectedG"),
            RawPayer(3, 7, 1, 32),
            RawPayer(4, 7, 2, 32),
            RawDate(4, 42, "OptionGranted"),
            RawPayer(5, 7, 3, 32),
            RawPayer(6, 7, 4, 32),
            RawTelephone(7, 7),
            RawDate(7, 42, "OptionExercised"),
            RawPayerTin(9, 9),
            RawRecipientTin(9, 27),
            RawText(11, 7, "Name1", 32),
            RawText(12, 7, "Name2", 32),
            RawStreet(14, 7, 32),
            RawCity(16, 7, 32, 32),
            RawText(18, 7, "Account")};
}

// Laser: the 1099 head with the employee's TIN at column 23, the account and the dates.
constexpr std::array<TRawItem, 21> StockOptionLaserHead()
{
    const TRawItem own[] = {RawText(18.7, 4, "Account"), RawDate(4.25, 39, "OptionGranted"),
                            RawDate(7.25, 39, "OptionExercised")};
    return RawJoin(RawLaserHead(11.7), own);
}

// The form's layouts: 22 lines, three a page, on both engines; the filer of four lines.
TRawLayouts StockOptionRawLayouts(std::span<const TRawItem> dotMatrix, std::span<const TRawItem> laser,
                                  TRaw1096Layout dotMatrix1096, TRaw1096Layout laser1096,
                                  TRawAlignment alignment = {});
