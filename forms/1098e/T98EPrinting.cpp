/*
 * Supplies the printing description of the 1098-E: the tokens filled into form images, the items
 * placed on preprinted copy A and the copies each dialog offers, gathered by T98EPrinting into one
 * value. The borrower's block in the copy A table is listed twice over the same lines, 12.8 to
 * 17.8. The NotFedCopyA and FedCopyA conditions choose between the two, so an item added there
 * needs its condition or it prints over the other block.
 */
#include "forms/1098e/T98EPrinting.h"

namespace {

using T98ETok = TFormTokenKind;
using T98ECopyA = TCopyAKind;

constexpr TFormToken kT98EImageTokens[] = {
    {"~1", T98ETok::Amount, "Box1", kAmountMask13},
    {"~2", T98ETok::Check, "Box2"},
};

// Copy A on the preprinted third of a page, (column, line) from the slot's top.
constexpr TCopyAItem kT98ECopyA[] = {
    {T98ECopyA::Mark, "CorrectedG", 33, 2.9},
    {T98ECopyA::PayerLine, "1", 6.5, 4.8},
    {T98ECopyA::PayerLine, "2", 6.5, 5.8},
    {T98ECopyA::PayerLine, "3", 6.5, 6.8},
    {T98ECopyA::PayerLine, "4", 6.5, 7.8},
    {T98ECopyA::PayerTelephone, "", 6.5, 8.8},
    {T98ECopyA::PayerTin, "", 10, 10.8},
    {T98ECopyA::RecipientTin, "", 26, 10.8},
    {T98ECopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98ECopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98ECopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98ECopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98ECopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98ECopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98ECopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {T98ECopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {T98ECopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {T98ECopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {T98ECopyA::Text, "Account", 7.5, 19.8},
    {T98ECopyA::Amount, "Box1", 42, 10.8, kAmountMask13},
    {T98ECopyA::Mark, "Box2", 66, 20},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kT98EImageCopies[] = {
    {TCopyBox::B, "Copy &B for Borrower", "T98EB|", 1},
    {TCopyBox::BInstructions, nullptr, "T98EI|"},
    {TCopyBox::C, "Copy &C for Recipient", "T98EC|"},
    {TCopyBox::PressureSeal, nullptr, "T98EI,T98EB,LTRPSEAL|"},
};
// Matches the image table box for box except for the pressure-seal mailer, which has a row only
// among the image copies.
constexpr TOverlayCopy kT98EOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Borrower", "1098EB.OVR"},
    {TCopyBox::BInstructions, nullptr, "1098EBI.OVR"},
    {TCopyBox::C, "Copy &C for Recipient", "1098EC.OVR"},
};

} // namespace

// The tables named here have static storage and so outlive the returned value. CopyASlotHeight
// divides 11.0, not 11, by 3: integer division would give 3 rather than about 3.667, and the lower
// slots would drift up the page.
TFormPrinting T98EPrinting()
{
    // The lender's telephone prints whatever the client's choice.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 27.5,
            .Tokens = kT98EImageTokens,
            .CopyA = kT98ECopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kT98EImageCopies, kT98EOverlayCopies}};
}
