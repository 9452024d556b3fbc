/*
 * Sets out how the 1099-R prints from form images and on preprinted copy A. RPrinting fills a
 * TFormPrinting with the token table, the copy-A positions, the image copies and the page layouts
 * defined here, and takes the overlay copies from the raw layouts. The number of images a copy
 * names decides how its page is arranged: one or two use the half-page slots, four the quadrants
 * and five the mailer.
 */
#include "forms/r/RPrinting.h"

#include "forms/r/RRawLayouts.h"
#include "frame/FormImagePlacement.h"

namespace {

using RPrintTok = TFormTokenKind;
using RPrintCopyA = TCopyAKind;
using RPrintFit = TImageFit;

// Boxes 8 and 9a: a whole percentage, its leading zeros blank.
constexpr const char* kRPercentPicture = "000";

// "~1" is also the beginning of "~10" to "~17B", so a token identifies its box only when read
// whole. In boxes 12 to 17 the letter A stands for the first state or locality and B for the
// second. A StatePair entry names two fields in one string, parted by a comma: the state, then the
// payer's number there.
constexpr TFormToken kRImageTokens[] = {
    {"~1", RPrintTok::Amount, "Gross", kAmountMask12},
    {"~2A", RPrintTok::Amount, "Taxable", kAmountMask12},
    {"~2B.1", RPrintTok::Check, "TaxableNotDetermined"},
    {"~2B.2", RPrintTok::Check, "TotalDist"},
    {"~3", RPrintTok::Amount, "Capital", kAmountMask12},
    {"~4", RPrintTok::Amount, "Federal", kAmountMask12},
    {"~5", RPrintTok::Amount, "Employee", kAmountMask12},
    {"~6", RPrintTok::Amount, "NetUnreal", kAmountMask12},
    {"~7.1", RPrintTok::Text, "DistCode"},
    {"~7.2", RPrintTok::Check, "IRASEP"},
    {"~8.1", RPrintTok::Amount, "Other", kAmountMask12},
    {"~8.2", RPrintTok::Whole, "OtherPct", kRPercentPicture},
    {"~9A", RPrintTok::Whole, "YourPct", kRPercentPicture},
    {"~9B", RPrintTok::Amount, "TotalEmployee", kAmountMask12},
    {"~10", RPrintTok::Amount, "InRothRollover", kAmountMask12},
    {"~11", RPrintTok::Text, "RothDate"},
    {"~12A", RPrintTok::Amount, "State1Tax", kAmountMask12},
    {"~13A", RPrintTok::StatePair, "State1,PayerState1Number"},
    {"~14A", RPrintTok::Amount, "State1Dist", kAmountMask12},
    {"~15A", RPrintTok::Amount, "Local1Tax", kAmountMask12},
    {"~16A", RPrintTok::Text, "Local1"},
    {"~17A", RPrintTok::Amount, "Local1Dist", kAmountMask12},
    {"~12B", RPrintTok::Amount, "State2Tax", kAmountMask12},
    {"~13B", RPrintTok::StatePair, "State2,PayerState2Number"},
    {"~14B", RPrintTok::Amount, "State2Dist", kAmountMask12},
    {"~15B", RPrintTok::Amount, "Local2Tax", kAmountMask12},
    {"~16B", RPrintTok::Text, "Local2"},
    {"~17B", RPrintTok::Amount, "Local2Dist", kAmountMask12},
};

// Copy A on the preprinted half page, (column, line) from the slot's top.
constexpr TCopyAItem kRPreprintedCopyA[] = {
    {RPrintCopyA::Mark, "CorrectedG", 33, 2.9},
    {RPrintCopyA::PayerLine, "1", 6.5, 5.1},
    {RPrintCopyA::PayerLine, "2", 6.5, 6.1},
    {RPrintCopyA::PayerLine, "3", 6.5, 7.1},
    {RPrintCopyA::PayerLine, "4", 6.5, 8.1},
    {RPrintCopyA::PayerLine, "5", 6.5, 9.1},
    {RPrintCopyA::PayerTelephone, "", 6.5, 10.6},
    {RPrintCopyA::PayerTin, "", 10, 14.75},
    {RPrintCopyA::RecipientTin, "", 27, 14.75},
    {RPrintCopyA::RecipientLine, "1", 6.5, 17.5, "", 10, TCopyAWhen::NotFedCopyA},
    {RPrintCopyA::RecipientLine, "2", 6.5, 18.5, "", 10, TCopyAWhen::NotFedCopyA},
    {RPrintCopyA::RecipientLine, "3", 6.5, 19.5, "", 10, TCopyAWhen::NotFedCopyA},
    {RPrintCopyA::RecipientLine, "4", 6.5, 20.5, "", 10, TCopyAWhen::NotFedCopyA},
    {RPrintCopyA::RecipientLine, "5", 6.5, 21.5, "", 10, TCopyAWhen::NotFedCopyA},
    {RPrintCopyA::RecipientLine, "6", 6.5, 22.5, "", 10, TCopyAWhen::NotFedCopyA},
    {RPrintCopyA::Text, "Name1", 6.5, 16.95, "", 10, TCopyAWhen::FedCopyA},
    {RPrintCopyA::Text, "Name2", 6.5, 17.95, "", 10, TCopyAWhen::FedCopyA},
    {RPrintCopyA::FedStreet, "", 6.5, 20.75, "", 10, TCopyAWhen::FedCopyA},
    {RPrintCopyA::Text, "Street2", 6.5, 21.75, "", 10, TCopyAWhen::FedCopyA},
    {RPrintCopyA::FedCity, "", 6.5, 23.75, "", 10, TCopyAWhen::FedCopyA},
    {RPrintCopyA::Amount, "Gross", 42, 5.5, kAmountMask12},
    {RPrintCopyA::Amount, "Taxable", 42, 8.5, kAmountMask12},
    {RPrintCopyA::Mark, "TaxableNotDetermined", 51.4, 10.8},
    {RPrintCopyA::Mark, "TotalDist", 65.4, 10.8},
    {RPrintCopyA::Amount, "Capital", 42, 14.8, kAmountMask12},
    {RPrintCopyA::Amount, "Federal", 56, 14.8, kAmountMask12},
    {RPrintCopyA::Amount, "Employee", 42, 18.8, kAmountMask12},
    {RPrintCopyA::Amount, "NetUnreal", 56, 18.8, kAmountMask12},
    {RPrintCopyA::Text, "DistCode", 45, 21.8},
    {RPrintCopyA::Mark, "IRASEP", 51.75, 21.8},
    {RPrintCopyA::Amount, "Other", 53.5, 21.8, kAmountMask11},
    {RPrintCopyA::Whole, "OtherPct", 63.9, 21.8, kRPercentPicture},
    {RPrintCopyA::Whole, "YourPct", 48.5, 23.8, kRPercentPicture},
    {RPrintCopyA::Amount, "TotalEmployee", 56, 23.8, kAmountMask12},
    {RPrintCopyA::Amount, "State1Tax", 42, 25.85, kAmountMask12},
    {RPrintCopyA::StatePair, "State1,PayerState1Number", 55, 25.85, "", 10, TCopyAWhen::Always, 0, 0, false, 15},
    {RPrintCopyA::Amount, "State1Dist", 69, 25.85, kAmountMask11},
    {RPrintCopyA::Amount, "InRothRollover", 7, 26.5, kAmountMask12},
    {RPrintCopyA::Text, "RothDate", 29, 26.5},
    {RPrintCopyA::Amount, "State2Tax", 42, 26.85, kAmountMask12},
    {RPrintCopyA::StatePair, "State2,PayerState2Number", 55, 26.85, "", 10, TCopyAWhen::Always, 0, 0, false, 15},
    {RPrintCopyA::Amount, "State2Dist", 69, 26.85, kAmountMask11},
    {RPrintCopyA::Amount, "Local1Tax", 42, 28.85, kAmountMask12},
    {RPrintCopyA::Text, "Local1", 55, 28.85},
    {RPrintCopyA::Amount, "Local1Dist", 69, 28.85, kAmountMask12},
    {RPrintCopyA::Text, "Account", 7, 29.85},
    {RPrintCopyA::Amount, "Local2Tax", 42, 29.85, kAmountMask12},
    {RPrintCopyA::Text, "Local2", 55, 29.85},
    {RPrintCopyA::Amount, "Local2Dist", 69, 29.85, kAmountMask12},
};

// The copies of the GDI print dialog; the laser dialog's are the raw layouts'.
constexpr TImageCopy kRGdiCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient's Federal Return", "RB|"},
    {TCopyBox::BInstructions, nullptr, "RBI|"},
    {TCopyBox::C, "Copy &C for Recipient", "RC|"},
    {TCopyBox::CInstructions, nullptr, "RCI|"},
    {TCopyBox::D, "Copy &D for Payer", "RD|"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "R1|"},
    {TCopyBox::Two, "Copy &2 to be filed with State, City or Local Tax Department", "R2|"},
    // Only the 4-up goes to one PDF per recipient.
    {TCopyBox::FourUp, "&4-UP (Copies B-C-2-2)", "R4UP2,R4UP2,R4UPC,R4UPB|", 1},
    {TCopyBox::PressureSeal, nullptr, "R4UPC,R4UPB,R4UP2,R4UP2,RPSEAL|"},
};

// The four-up page: one return in each quadrant, in the copy's order.
constexpr TImagePlacement kRFourUpImages[] = {
    {0, {3.9, 4.875, 0.25, 0.3125}, RPrintFit::KeepLeft | RPrintFit::KeepTop | RPrintFit::Cut},
    {1, {3.9, 4.875, 4.325, 0.3125}, RPrintFit::KeepTop | RPrintFit::Cut},
    {2, {3.9, 4.875, 0.25, 5.8125}, RPrintFit::KeepLeft | RPrintFit::Cut},
    {3, {3.9, 4.875, 4.325, 5.8125}, RPrintFit::Cut},
};
// One and two images (a copy alone, or with its instructions below the
// dotted line) are the slots of First and Second.
constexpr TImageLayout kRImageLayouts[] = {
    {4, false, kRFourUpImages, TLayoutStep::NewPage, false, TApartmentPlace::LeftOut},
    {5, false, kFiveImageMailer, TLayoutStep::NewPage, true, TApartmentPlace::LeftOut},
};

} // namespace

// Builds the description member by member and returns it by value. The tables it draws on from
// this file are constants at namespace scope, so they outlive the call.
TFormPrinting RPrinting()
{
    // A member not assigned below keeps what TFormPrinting itself gives it, so a new member needs
    // either a default there or a line here.
    TFormPrinting printing;
    // Two slots of 5.5 inches make up the 11-inch page; this must agree with CopyASlotHeight
    // below.
    printing.SlotsPerPage = 2;
    // The numbers are width, height, left and top, with the top counted from the slot's own. The
    // form ends at 0.375 + 4.7 = 5.075 inches, which leaves 0.425 before the second slot begins at
    // 5.5.
    printing.First = {7.3, 4.7, 0.5, 0.375};
    // The instructions below the form, from 5.625 inches: the second slot's top and 0.125.
    printing.Second = {7.3, 5.0, 0.5, 0.125};
    // The place of this form's type box on the 1096 transmittal. It differs from form to form: the
    // 1099-Q has 32.5.
    printing.TypeBoxColumn1096 = 38.25;
    // The flag is given by name, so a misspelling would still compile. The 1099-Q sets no such
    // flag.
    printing.TelephoneFlag = "PrintTelephone";
    // A complete file name with its extension, unlike the image names in the copies, such as
    // "RB|". The name carries the year 2012.
    printing.RecipientInstructions = "RI2012.PDF";
    // Box 2a: a zero shows only for the codes that report one.
    printing.ZeroByCode = {"Taxable", "DistCode", "6GNRW"};
    // Fields are named by strings here and in the copy-A table, so a renamed field must be changed
    // in both tables.
    printing.Tokens = kRImageTokens;
    printing.CopyA = kRPreprintedCopyA;
    // Copy-A lines count from the top of a slot, so one table serves both halves of the page.
    printing.CopyASlotHeight = 5.5;
    // In an image list commas part the images of one page. "R4UP2,R4UP2,R4UPC,R4UPB|" names four,
    // and the mailer's list names five, the last being RPSEAL.
    printing.Copies.Images = kRGdiCopies;
    printing.Copies.Overlays = ROverlayCopies();
    // The four-up page already holds copies B and C and two of copy 2, so it stands in for those
    // copies and is not an addition to them.
    printing.Copies.FourUpAlone = true;
    // The entry is found by image count, so a copy with another number of images needs a layout of
    // its own. For the four-up, images 0 and 1 (both copy 2) go on top, image 2 (copy C) at the
    // lower left and image 3 (copy B) at the lower right. The lower row starts at 5.5 + 0.3125 =
    // 5.8125 inches, and the left column ends at 0.25 + 3.9 = 4.15, short of the right one at
    // 4.325.
    printing.Layouts = kRImageLayouts;
    return printing;
}
