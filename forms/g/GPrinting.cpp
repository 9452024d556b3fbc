/*
 * Provides the print settings of the 1099-G: markers that place field values in the form images,
 * positions for copy A, the copies each print dialog offers and the page geometry. GPrinting
 * gathers the tables into one value for the form's description. In the copy A table the recipient
 * appears twice over the same area, as six ready lines for other copies and as separate name,
 * street and city rows for the federal copy, and opposite conditions keep the two from printing
 * together. Field names are strings and must match the form's fields.
 */
#include "forms/g/GPrinting.h"

namespace {

using GTok = TFormTokenKind;
using GCopyA = TCopyAKind;

// The images leave room for eight integer digits.
constexpr TFormToken kGTokens[] = {
    {"~1", GTok::Amount, "Box1", kAmountMask11},
    {"~2", GTok::Amount, "Box2", kAmountMask11},
    {"~3", GTok::Text, "Box3"},
    {"~4", GTok::Amount, "Box4", kAmountMask11},
    {"~5", GTok::Amount, "Box5", kAmountMask11},
    {"~6", GTok::Amount, "Box6", kAmountMask11},
    {"~7", GTok::Amount, "Box7", kAmountMask11},
    {"~8", GTok::Check, "Box8"},
    {"~9", GTok::Amount, "Box9", kAmountMask11},
    {"~10A", GTok::Text, "State1"},
    {"~10B", GTok::Text, "PayerState1Number"},
    {"~11", GTok::Amount, "State1IncomeTax", kAmountMask11},
    // The filer's-use box shows the interest only when there is some, whatever the zero rule:
    // the amount is its own pair.
    {"~BLANKTITLE", GTok::TextIfNonZero, "BlankBox", "", 0, "INTEREST INCOME"},
    {"~BLANK", GTok::AmountIfEither, "BlankBox", kAmountMask11, 0, "BlankBox"},
};

// The filer's-use text stays off the federal copy A.
constexpr TCopyAItem kGCopyA[] = {
    {GCopyA::Mark, "CorrectedG", 33, 2.9},
    {GCopyA::PayerLine, "1", 6.5, 4.8},
    {GCopyA::PayerLine, "2", 6.5, 5.8},
    {GCopyA::PayerLine, "3", 6.5, 6.8},
    {GCopyA::PayerLine, "4", 6.5, 7.8},
    {GCopyA::PayerTelephone, "", 6.5, 8.8},
    {GCopyA::PayerTin, "", 10, 10.8},
    {GCopyA::RecipientTin, "", 27, 10.8},
    {GCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {GCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {GCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {GCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {GCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {GCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {GCopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {GCopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {GCopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {GCopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {GCopyA::Text, "Account", 7, 19.8},
    {GCopyA::Amount, "Box1", 42, 5.8, kAmountMask12},
    {GCopyA::Amount, "Box2", 42, 8.8, kAmountMask12},
    {GCopyA::Text, "Box3", 45.5, 10.8},
    {GCopyA::Amount, "Box4", 56, 10.8, kAmountMask12},
    {GCopyA::Amount, "Box5", 42, 13.8, kAmountMask12},
    {GCopyA::Amount, "Box6", 56, 13.8, kAmountMask12},
    {GCopyA::Amount, "Box7", 42, 15.8, kAmountMask12},
    {GCopyA::Mark, "Box8", 66, 15.95},
    {GCopyA::Amount, "Box9", 42, 17.8, kAmountMask12},
    {GCopyA::Text, "PMailBlankBox", 55, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {GCopyA::Text, "State1", 42.5, 19.75},
    {GCopyA::Text, "PayerState1Number", 46.5, 19.75, "", 10, TCopyAWhen::Always, 11},
    {GCopyA::Amount, "State1IncomeTax", 57, 19.75, kAmountMask12},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kGImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "GB|", 1},
    {TCopyBox::BInstructions, nullptr, "GI|"},
    {TCopyBox::C, "Copy &C for Payer", "GC|"},
    {TCopyBox::PressureSeal, nullptr, "GI,GB,LTRPSEAL|"},
};
// Instructions have a null caption here as in the image list; the pressure-seal mailer has no
// overlay entry.
constexpr TOverlayCopy kGOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "GB.OVR"},
    {TCopyBox::BInstructions, nullptr, "GBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "GC.OVR"},
};

} // namespace

// Returned by value, but the tables it names are constants with static storage, so they outlive
// the call. Three slots share an 11-inch page, each 11 / 3 = 3.667 high, and the form fits its
// slot because 0.35 + 3.2 = 3.55. The mailer's rectangles give width, height, left and top, in the
// order of the images in kGImageCopies: the instructions end at 0.375 + 3.0382 = 3.4132, above the
// form at 3.8, which ends at 7.0, above the panel at 7.375. The panel ends at 10.575, so letter
// paper is enough and PressureSealOnLegal is false.
TFormPrinting GPrinting()
{
    // The instructions are a little smaller than the form, in their slot and in the mailer.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.2953, 3.0382, 0.5, 0.35},
            .PressureSeal = {{7.2953, 3.0382, 0.625, 0.375}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 64.1,
            .Tokens = kGTokens,
            .CopyA = kGCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kGImageCopies, kGOverlayCopies}};
}
