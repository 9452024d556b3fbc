#include "forms/int/IntRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

constexpr TRawItem kIntDotMatrixOwnItems[] = {
    RawClientText(3, 43, "RTN"),
    RawAmount(5, 41, "InterestIncome", RawMask8),
    RawAmount(7, 41, "Early", RawMask8),
    RawAmount(9, 41, "InterestOnBonds", RawMask8),
    RawAmount(12, 41, "Federal", RawMask8),
    RawAmount(12, 55, "Investment", RawMask8),
    RawAmount(14, 41, "ForeignTax", RawMask8),
    RawPadded(14, 55, "ForeignCountry", 12),
    RawAmount(16, 41, "TaxExempt", RawMask8),
    RawAmount(16, 55, "PrivateActivity", RawMask8),
    RawText(18, 7, "Account"),
    RawFlag(18, 36, "SecondTINNotice"),
    RawText(18, 41, "CUSIP"),
    RawText(18, 55, "ReportingState"),
    RawText(18, 58, "PayerState1Number", 9),
    RawAmount(18, 69, "StateTax", RawMask7),
};
constexpr auto kIntDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kIntDotMatrixOwnItems);

constexpr TRawItem kIntLaserOwnItems[] = {
    RawWhen(Overlay, RawText(14.8, 53, "ForeignCountry")),
    RawWhen(NoOverlay, RawPadded(14.9, 53, "ForeignCountry", 12)),
    RawText(18.8, 4, "Account"),
    RawFlag(18.8, 32.5, "SecondTINNotice"),
    RawClientText(3.8, 38, "RTN"),
    RawAmount(5.8, 38, "InterestIncome", RawMask9),
    RawAmount(7.8, 38, "Early", RawMask9),
    RawAmount(9.8, 38, "InterestOnBonds", RawMask9),
    RawAmount(12.8, 38, "Federal", RawMask9),
    RawAmount(12.8, 52, "Investment", RawMask9),
    RawAmount(14.8, 38, "ForeignTax", RawMask9),
    RawAmount(16.8, 38, "TaxExempt", RawMask9),
    RawAmount(16.8, 52, "PrivateActivity", RawMask9),
    RawText(18.8, 38, "CUSIP"),
    RawText(18.8, 52, "ReportingState"),
    RawStateNumber(18.8, 55, "PayerState1Number"),
    RawAmount(18.8, 66, "StateTax", RawMask8),
};
constexpr auto kIntLaserItems = RawJoin(RawLaserHead(11.8), kIntLaserOwnItems);

constexpr const char* kIntAlignmentFlags[] = {"SecondTINNotice"};

const TRawLayouts kIntRawLayouts = {
    .DotMatrix = {22, 3, kIntDotMatrixItems, {8, 22, 46, 18, 74}},
    .Laser = {22, 3, kIntLaserItems, {18, 4, 45, 24.25, 72}},
    .Alignment = {{}, kIntAlignmentFlags},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& IntRawLayouts()
{
    return kIntRawLayouts;
}
