/*
 * Supplies the tokens, copy-A items and copy lists particular to this form, and leaves the page
 * geometry to StockOptionPrinting(). Box 6 is taken from the calculated Description fields, so it
 * prints correctly only after the window has filled them.
 */
#include "forms/3921/P3921Printing.h"

#include "forms/StockOptionPrinting.h"

namespace {

using P3921Tok = TFormTokenKind;
using P3921CopyA = TCopyAKind;

// Box 6 prints the window's lines, closed up over the blank ones.
constexpr TFormToken k3921ImageTokens[] = {
    kStockOptionGrantToken,
    kStockOptionExerciseToken,
    {"~3", P3921Tok::Amount, "SharePrice", kAmountMask13},
    {"~4", P3921Tok::Amount, "FMV", kAmountMask13},
    {"~5", P3921Tok::Decimal, "SharesTransferred", kStockOptionSharesMask, 0, "", nullptr, TTokenSetting::None,
     kStockOptionSharesWholeMask},
    {"~6.1", P3921Tok::Text, "Description1"},
    {"~6.2", P3921Tok::Text, "Description2"},
    {"~6.3", P3921Tok::Text, "Description3"},
    {"~6.4", P3921Tok::Text, "Description4"},
};

constexpr TCopyAItem k3921OwnCopyA[] = {
    {P3921CopyA::Amount, "SharePrice", 42, 11.8, kAmountMask12},
    {P3921CopyA::Amount, "FMV", 56, 11.8, kAmountMask12},
    {P3921CopyA::Decimal, "SharesTransferred", 42, 13.8, kStockOptionCopyASharesMask, 10, TCopyAWhen::Always, 0, 0,
     false, 0, "00000000"},
    {P3921CopyA::Text, "Description1", 43, 16.8},
    {P3921CopyA::Text, "Description2", 43, 17.8},
    {P3921CopyA::Text, "Description3", 43, 18.8},
    {P3921CopyA::Text, "Description4", 43, 19.8},
};
constexpr auto k3921CopyA = StockOptionCopyA(k3921OwnCopyA);

// The mailer names its images in the order they go on the page, with the instructions ahead of
// copy B.
constexpr TImageCopy k3921ImageCopies[] = {
    {TCopyBox::B, "Copy &B for Employee", "3921B|", 1},
    {TCopyBox::BInstructions, nullptr, "3921I|"},
    {TCopyBox::C, "Copy &C for Corporation", "3921C|"},
    {TCopyBox::D, "Copy &D for Transferor", "3921D|"},
    {TCopyBox::PressureSeal, nullptr, "3921I,3921B,LTRPSEAL|"},
};
// Matches the image copies except for the mailer, which has no overlay.
constexpr TOverlayCopy k3921OverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Employee", "3921B.OVR"},
    {TCopyBox::BInstructions, nullptr, "3921BI.OVR"},
    {TCopyBox::C, "Copy &C for Corporation", "3921C.OVR"},
    {TCopyBox::D, "Copy &D for Transferor", "3921D.OVR"},
};

} // namespace

TFormPrinting P3921Printing()
{
    return StockOptionPrinting(k3921ImageTokens, k3921CopyA, 53.25, {k3921ImageCopies, k3921OverlayCopies});
}
