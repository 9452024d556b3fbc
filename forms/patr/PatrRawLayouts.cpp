/*
 * Places the 1099-PATR fields for raw printing, once for dot matrix and once for laser. Each list
 * of the form's own boxes is joined at compile time to a shared head, and the results go into one
 * TRawLayouts with the alignment samples, which PatrRawLayouts gives to the form's description.
 */
#include "forms/patr/PatrRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

// Line by line, left to right.
constexpr TRawItem kPatrDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(3, 41, "Patronage", RawMask8),
    RawAmount(5, 41, "NonPatronage", RawMask8),
    RawAmount(7, 41, "PerUnitRetain", RawMask8),
    RawAmount(9, 41, "Federal", RawMask8),
    RawAmount(12, 41, "Redemption", RawMask8),
    RawAmount(12, 55, "DomesticDeduction", RawMask8),
    RawAmount(14, 55, "InvestmentCredit", RawMask8),
    RawAmount(16, 41, "WorkOpportunityCredit", RawMask8),
    RawAmount(16, 55, "PatronAMTAdjustment", RawMask8),
    RawText(18, 7, "Account"),
    RawFlag(18, 36, "SecondTINNotice"),
    RawAmount(18, 41, "Box10", RawMask8),
    RawText(18, 53, "Box10Type"),
};
// This join goes by line, so keep the own items in rising line order when adding one.
constexpr auto kPatrDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kPatrDotMatrixOwnItems);

// Amounts sit 0.8 of a line lower and three columns further left than in the dot matrix list: box
// 1 moves from (3, 41) to (3.8, 38). A box moved in one list usually has to move in the other.
constexpr TRawItem kPatrLaserOwnItems[] = {
    RawAmount(3.8, 38, "Patronage", RawMask9),
    RawAmount(5.8, 38, "NonPatronage", RawMask9),
    RawAmount(7.8, 38, "PerUnitRetain", RawMask9),
    RawAmount(9.8, 38, "Federal", RawMask9),
    RawAmount(12.8, 38, "Redemption", RawMask9),
    RawAmount(12.8, 52, "DomesticDeduction", RawMask9),
    RawAmount(14.8, 52, "InvestmentCredit", RawMask9),
    RawAmount(16.8, 38, "WorkOpportunityCredit", RawMask9),
    RawAmount(16.8, 52, "PatronAMTAdjustment", RawMask9),
    RawText(18.8, 4, "Account"),
    RawFlag(18.75, 33, "SecondTINNotice"),
    RawAmount(18.8, 38, "Box10", RawMask9),
    RawText(18.8, 51, "Box10Type"),
};
constexpr auto kPatrLaserItems = RawJoin(RawLaserHead(11.8), kPatrLaserOwnItems);

constexpr const char* kPatrAlignmentFlags[] = {"SecondTINNotice"};
// The type of credit as wide as the box takes it.
constexpr TRawAlignmentText kPatrAlignmentTexts[] = {{"Box10Type", "XXXXXXXXXXXXXXX"}};

// The item tables are static, so they outlive any use of these layouts.
const TRawLayouts kPatrRawLayouts = {
    .DotMatrix = {22, 3, kPatrDotMatrixItems, {7, 20, 46, 22, 27}},
    .Laser = {22, 3, kPatrLaserItems, {18, 4, 43, 28.25, 24}},
    .Alignment = {.Flags = kPatrAlignmentFlags, .Texts = kPatrAlignmentTexts},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& PatrRawLayouts()
{
    return kPatrRawLayouts;
}
