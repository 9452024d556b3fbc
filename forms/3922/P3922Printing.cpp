/*
 * Supplies the tokens, copy-A items and copy lists particular to this form and passes them to
 * StockOptionPrinting(). The boxes read the stored fields directly, so no calculated field has to
 * be filled before printing.
 */
#include "forms/3922/P3922Printing.h"

#include "forms/StockOptionPrinting.h"

namespace {

using P3922Tok = TFormTokenKind;
using P3922CopyA = TCopyAKind;

// Box 8 stays empty for a zero whatever the zero rule says.
constexpr TFormToken k3922ImageTokens[] = {
    kStockOptionGrantToken,
    kStockOptionExerciseToken,
    {"~3", P3922Tok::Amount, "FMVG", kAmountMask13},
    {"~4", P3922Tok::Amount, "FMVE", kAmountMask13},
    {"~5", P3922Tok::Amount, "SharePrice", kAmountMask13},
    {"~6", P3922Tok::Decimal, "SharesTransferred", kStockOptionSharesMask, 0, "", nullptr, TTokenSetting::None,
     kStockOptionSharesWholeMask},
    {"~7", P3922Tok::Date, "TransferDate"},
    {"~8", P3922Tok::SuffixedAmount, "SharePriceDetermined", kAmountMask13},
};

// Initialisers are positional, so a row that sets a late member also has to write out the defaults
// before it. SharePriceDetermined does so to reach its final true, the member that the shares row
// gives as false.
constexpr TCopyAItem k3922OwnCopyA[] = {
    {P3922CopyA::Amount, "FMVG", 42, 11.75, kAmountMask12},
    {P3922CopyA::Amount, "FMVE", 56, 11.75, kAmountMask12},
    {P3922CopyA::Amount, "SharePrice", 42, 13.8, kAmountMask12},
    {P3922CopyA::Decimal, "SharesTransferred", 56, 13.8, kStockOptionCopyASharesMask, 10, TCopyAWhen::Always, 0, 0,
     false, 0, "000000000"},
    {P3922CopyA::Date, "TransferDate", 50, 16.3},
    {P3922CopyA::Amount, "SharePriceDetermined", 42, 19.8, kAmountMask12, 10, TCopyAWhen::Always, 0, 0, true},
};
constexpr auto k3922CopyA = StockOptionCopyA(k3922OwnCopyA);

// There are only copies B and C here, with no copy D.
constexpr TImageCopy k3922ImageCopies[] = {
    {TCopyBox::B, "Copy &B for Employee", "3922B|", 1},
    {TCopyBox::BInstructions, nullptr, "3922I|"},
    {TCopyBox::C, "Copy &C for Corporation", "3922C|"},
    {TCopyBox::PressureSeal, nullptr, "3922I,3922B,LTRPSEAL|"},
};
constexpr TOverlayCopy k3922OverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Employee", "3922B.OVR"},
    {TCopyBox::BInstructions, nullptr, "3922BI.OVR"},
    {TCopyBox::C, "Copy &C for Corporation", "3922C.OVR"},
};

} // namespace

// The number is this form's own and differs from the 3921's 53.25, so it cannot be moved into the
// shared function.
TFormPrinting P3922Printing()
{
    return StockOptionPrinting(k3922ImageTokens, k3922CopyA, 58.5, {k3922ImageCopies, k3922OverlayCopies});
}
