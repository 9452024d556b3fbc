/*
 * Tells the general printing code how a 5498 is put on paper in each of its ways. For form images,
 * tokens in the image stand for the form's own fields; for preprinted copy A, each item has a
 * column and line within its half page. The recipient is placed twice there, as address lines or
 * as separate name, street and city, and the FedCopyA and NotFedCopyA conditions let only one of
 * the two print. P5498Printing gathers these tables with the page geometry and the copies to
 * offer.
 */
#include "forms/5498/P5498Printing.h"

namespace {

using P5498Tok = TFormTokenKind;
using P5498CopyA = TCopyAKind;

// A token has to be matched as a whole, because "~1" is also the beginning of "~10" to "~14B".
// Boxes 13b, 13c and 14b go out as text, since a year and codes must not be formatted as amounts.
// The mask here is kAmountMask11, while copy A uses kAmountMask12 for the same fields.
constexpr TFormToken kP5498ImageTokens[] = {
    {"~1", P5498Tok::Amount, "IRA", kAmountMask11},
    {"~2", P5498Tok::Amount, "Rollover", kAmountMask11},
    {"~3", P5498Tok::Amount, "RothIRAConversion", kAmountMask11},
    {"~4", P5498Tok::Amount, "Rechar", kAmountMask11},
    {"~5", P5498Tok::Amount, "FairMarket", kAmountMask11},
    {"~6", P5498Tok::Amount, "LifeInsurance", kAmountMask11},
    {"~7A", P5498Tok::Check, "IRAInd"},
    {"~7B", P5498Tok::Check, "SEPInd"},
    {"~7C", P5498Tok::Check, "SIMPLEInd"},
    {"~7D", P5498Tok::Check, "RothIRAInd"},
    {"~8", P5498Tok::Amount, "SEP", kAmountMask11},
    {"~9", P5498Tok::Amount, "SIMPLE", kAmountMask11},
    {"~10", P5498Tok::Amount, "RothIRA", kAmountMask11},
    {"~11", P5498Tok::Check, "RMDInd"},
    {"~12A", P5498Tok::Date, "Box12a"},
    {"~12B", P5498Tok::Amount, "Box12b", kAmountMask11},
    {"~13A", P5498Tok::Amount, "Box13a", kAmountMask11},
    {"~13B", P5498Tok::Text, "Box13b"},
    {"~13C", P5498Tok::Text, "Box13c"},
    {"~14A", P5498Tok::Amount, "Box14a", kAmountMask11},
    {"~14B", P5498Tok::Text, "Box14b"},
};

// Copy A on the preprinted half page, (column, line) from the slot's top; the
// payer block keeps its five lines.
constexpr TCopyAItem kP5498CopyA[] = {
    {P5498CopyA::Mark, "CorrectedG", 33, 2.9},
    {P5498CopyA::PayerLine, "1", 6.5, 4.9},
    {P5498CopyA::PayerLine, "2", 6.5, 5.9},
    {P5498CopyA::PayerLine, "3", 6.5, 6.9},
    {P5498CopyA::PayerLine, "4", 6.5, 7.9},
    {P5498CopyA::PayerLine, "5", 6.5, 8.9},
    {P5498CopyA::PayerTelephone, "", 6.5, 10.9},
    {P5498CopyA::PayerTin, "", 10, 14.8},
    {P5498CopyA::RecipientTin, "", 27, 14.8},
    {P5498CopyA::RecipientLine, "1", 6.5, 17.5, "", 10, TCopyAWhen::NotFedCopyA},
    {P5498CopyA::RecipientLine, "2", 6.5, 18.5, "", 10, TCopyAWhen::NotFedCopyA},
    {P5498CopyA::RecipientLine, "3", 6.5, 19.5, "", 10, TCopyAWhen::NotFedCopyA},
    {P5498CopyA::RecipientLine, "4", 6.5, 20.5, "", 10, TCopyAWhen::NotFedCopyA},
    {P5498CopyA::RecipientLine, "5", 6.5, 21.5, "", 10, TCopyAWhen::NotFedCopyA},
    {P5498CopyA::RecipientLine, "6", 6.5, 22.5, "", 10, TCopyAWhen::NotFedCopyA},
    {P5498CopyA::Text, "Name1", 6.5, 16.75, "", 10, TCopyAWhen::FedCopyA},
    {P5498CopyA::Text, "Name2", 6.5, 17.75, "", 10, TCopyAWhen::FedCopyA},
    {P5498CopyA::FedStreet, "", 6.5, 20, "", 10, TCopyAWhen::FedCopyA},
    {P5498CopyA::Text, "Street2", 6.5, 21, "", 10, TCopyAWhen::FedCopyA},
    {P5498CopyA::FedCity, "", 6.5, 23.8, "", 10, TCopyAWhen::FedCopyA},
    {P5498CopyA::Text, "Account", 7, 29.7},
    {P5498CopyA::Amount, "IRA", 42, 6.7, kAmountMask12},
    {P5498CopyA::Amount, "Rollover", 42, 8.8, kAmountMask12},
    {P5498CopyA::Amount, "RothIRAConversion", 42, 11.7, kAmountMask12},
    {P5498CopyA::Amount, "Rechar", 56, 11.7, kAmountMask12},
    {P5498CopyA::Amount, "FairMarket", 42, 14.8, kAmountMask12},
    {P5498CopyA::Amount, "LifeInsurance", 56, 14.8, kAmountMask12},
    {P5498CopyA::Mark, "IRAInd", 44.45, 15.85},
    {P5498CopyA::Mark, "SEPInd", 50.5, 15.85},
    {P5498CopyA::Mark, "SIMPLEInd", 58.4, 15.85},
    {P5498CopyA::Mark, "RothIRAInd", 66, 15.85},
    {P5498CopyA::Amount, "SEP", 42, 17.8, kAmountMask12},
    {P5498CopyA::Amount, "SIMPLE", 56, 17.8, kAmountMask12},
    {P5498CopyA::Amount, "RothIRA", 42, 19.8, kAmountMask12},
    {P5498CopyA::Mark, "RMDInd", 66, 19.85},
    {P5498CopyA::Date, "Box12a", 43, 21.801},
    {P5498CopyA::Amount, "Box12b", 56, 21.801, kAmountMask12},
    {P5498CopyA::Amount, "Box13a", 42, 23.785, kAmountMask12},
    {P5498CopyA::Text, "Box13b", 54.5, 23.785},
    {P5498CopyA::Text, "Box13c", 60, 23.785},
    {P5498CopyA::Amount, "Box14a", 42, 26.7, kAmountMask12},
    {P5498CopyA::Text, "Box14b", 60, 26.7},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kP5498ImageCopies[] = {
    {TCopyBox::B, "Copy &B for Participant", "5498B|", 1},
    {TCopyBox::BInstructions, nullptr, "5498I|"},
    {TCopyBox::C, "Copy &C for Trustee", "5498C|"},
    {TCopyBox::PressureSeal, nullptr, "5498I,5498B,LEGPSEAL|"},
};
// The overlays have no pressure-seal entry, so that mailer is offered with form images only. The
// instructions have no caption of their own in either list.
constexpr TOverlayCopy kP5498OverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Participant", "5498B.OVR"},
    {TCopyBox::BInstructions, nullptr, "5498BI.OVR"},
    {TCopyBox::C, "Copy &C for Trustee", "5498C.OVR"},
};

} // namespace

// The tables are constants that last for the whole run, so the returned description can go on
// referring to them. Two slots of 5.5 inches fill an 11-inch page. The three pressure-seal
// rectangles go with the three images named in the image copies, in the same order: instructions,
// copy B, then the seal. Read as width, height, left and top, the third ends at 11.0 + 2.75 =
// 13.75 inches, beyond letter paper but within the 14 of legal.
TFormPrinting P5498Printing()
{
    // Two a page; the mailer's three images go on legal paper.
    return {.SlotsPerPage = 2,
            .First = {7.3, 4.7, 0.5, 0.3},
            .Second = {7.3, 4.7, 0.5, 0.25},
            .PressureSeal = {{7.3, 4.7, 0.6, 0.5}, {7.3, 4.7, 0.6, 5.25}, {7.3, 2.75, 0.5, 11.0}},
            .PressureSealOnLegal = true,
            .TypeBoxColumn1096 = 63.9,
            .TelephoneFlag = "PrintTelephone",
            .Tokens = kP5498ImageTokens,
            .CopyA = kP5498CopyA,
            .CopyASlotHeight = 5.5,
            .Copies = {kP5498ImageCopies, kP5498OverlayCopies}};
}
