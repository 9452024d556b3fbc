/*
 * Supplies what is particular to printing a 1099-PATR: tokens for the form images, positions for
 * copy A and the copies offered for printing, brought together by PatrPrinting. Each numbered box
 * has both a token and a copy A position, with a mask one size larger on copy A. Box 10 is split
 * into its amount, ~10A, and its type of credit, ~10B; since ~1 is also the start of both, these
 * tokens differ only when read whole. Copy A has two versions of the recipient's block under
 * opposite conditions, so the two never print together.
 */
#include "forms/patr/PatrPrinting.h"

namespace {

using PatrTok = TFormTokenKind;
using PatrCopyA = TCopyAKind;

// The images leave room for eight integer digits.
constexpr TFormToken kPatrTokens[] = {
    {"~2TIN", PatrTok::Check, "SecondTINNotice"},
    {"~1", PatrTok::Amount, "Patronage", kAmountMask11},
    {"~2", PatrTok::Amount, "NonPatronage", kAmountMask11},
    {"~3", PatrTok::Amount, "PerUnitRetain", kAmountMask11},
    {"~4", PatrTok::Amount, "Federal", kAmountMask11},
    {"~5", PatrTok::Amount, "Redemption", kAmountMask11},
    {"~6", PatrTok::Amount, "DomesticDeduction", kAmountMask11},
    {"~7", PatrTok::Amount, "InvestmentCredit", kAmountMask11},
    {"~8", PatrTok::Amount, "WorkOpportunityCredit", kAmountMask11},
    {"~9", PatrTok::Amount, "PatronAMTAdjustment", kAmountMask11},
    {"~10A", PatrTok::Amount, "Box10", kAmountMask11},
    {"~10B", PatrTok::Text, "Box10Type"},
};

// Copy A on the preprinted third of a page, (column, line) from the slot's top.
constexpr TCopyAItem kPatrCopyA[] = {
    {PatrCopyA::Mark, "CorrectedG", 33, 2.9},
    {PatrCopyA::PayerLine, "1", 6.5, 4.8},
    {PatrCopyA::PayerLine, "2", 6.5, 5.8},
    {PatrCopyA::PayerLine, "3", 6.5, 6.8},
    {PatrCopyA::PayerLine, "4", 6.5, 7.8},
    {PatrCopyA::PayerTelephone, "", 6.5, 8.8},
    {PatrCopyA::PayerTin, "", 10, 10.75},
    {PatrCopyA::RecipientTin, "", 26, 10.75},
    {PatrCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {PatrCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {PatrCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {PatrCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {PatrCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {PatrCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {PatrCopyA::Text, "Name1", 6.5, 12.75, "", 10, TCopyAWhen::FedCopyA},
    {PatrCopyA::Text, "Name2", 6.5, 13.75, "", 10, TCopyAWhen::FedCopyA},
    {PatrCopyA::FedStreet, "", 6.5, 15.75, "", 10, TCopyAWhen::FedCopyA},
    {PatrCopyA::FedCity, "", 6.5, 17.75, "", 10, TCopyAWhen::FedCopyA},
    {PatrCopyA::Text, "Account", 7, 19.75},
    {PatrCopyA::Mark, "SecondTINNotice", 36.5, 19.75},
    {PatrCopyA::Amount, "Patronage", 42, 4.8, kAmountMask12},
    {PatrCopyA::Amount, "NonPatronage", 42, 6.8, kAmountMask12},
    {PatrCopyA::Amount, "PerUnitRetain", 42, 8.8, kAmountMask12},
    {PatrCopyA::Amount, "Federal", 42, 10.8, kAmountMask12},
    {PatrCopyA::Amount, "Redemption", 42, 13.8, kAmountMask12},
    {PatrCopyA::Amount, "DomesticDeduction", 56, 13.8, kAmountMask12},
    {PatrCopyA::Amount, "InvestmentCredit", 56, 15.8, kAmountMask12},
    {PatrCopyA::Amount, "WorkOpportunityCredit", 42, 17.8, kAmountMask12},
    {PatrCopyA::Amount, "PatronAMTAdjustment", 56, 17.8, kAmountMask12},
    {PatrCopyA::Amount, "Box10", 42, 19.8, kAmountMask12},
    {PatrCopyA::Text, "Box10Type", 54, 19.8},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kPatrImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "PATB|", 1},
    {TCopyBox::BInstructions, nullptr, "PATI|"},
    {TCopyBox::C, "Copy &C for Payer", "PATC|"},
    {TCopyBox::PressureSeal, nullptr, "PATI,PATB,LTRPSEAL|"},
};
// Copy B, its instructions and copy C appear here in the same order and with the same captions as
// among the images. The mailer's row, which joins several images into one sheet, has no
// counterpart here, so the PressureSeal rectangles below concern the image copies. A null caption
// marks the instructions, as in the image list.
constexpr TOverlayCopy kPatrOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "PATB.OVR"},
    {TCopyBox::BInstructions, nullptr, "PATBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "PATC.OVR"},
};

} // namespace

TFormPrinting PatrPrinting()
{
    // The instructions are a tenth of an inch wider than the copies, in the
    // slot below copy B and first in the mailer; all images are 3.2 high.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.4, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.4, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 27.5,
            .Tokens = kPatrTokens,
            .CopyA = kPatrCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kPatrImageCopies, kPatrOverlayCopies}};
}
