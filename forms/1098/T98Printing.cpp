/*
 * Describes how a 1098 is printed, as constant tables gathered into one TFormPrinting. One table
 * ties the tokens of the form images to fields, one places Copy A's items on preprinted paper, and
 * two list the copies offered by the image dialog and the overlay dialog. T98Printing only
 * assembles them with the page measurements; it reads no return and draws nothing.
 */
#include "forms/1098/T98Printing.h"

namespace {

using T98Tok = TFormTokenKind;
using T98CopyA = TCopyAKind;

// Box 4 prints the window's calculated lines, not the typed ones.
constexpr TFormToken kT98ImageTokens[] = {
    {"~1", T98Tok::Amount, "Interest", kAmountMask13},
    {"~2", T98Tok::Amount, "PointsPaid", kAmountMask13},
    {"~3", T98Tok::Amount, "Refund", kAmountMask13},
    {"~4.1", T98Tok::Text, "Description1"},
    {"~4.2", T98Tok::Text, "Description2"},
    {"~4.3", T98Tok::Text, "Description3"},
    {"~4.4", T98Tok::Text, "Description4"},
};

// Copy A on the preprinted third of a page, (column, line) from the slot's top.
constexpr TCopyAItem kT98CopyA[] = {
    {T98CopyA::Mark, "CorrectedG", 33, 2.9},
    {T98CopyA::PayerLine, "1", 6.45, 4.8},
    {T98CopyA::PayerLine, "2", 6.45, 5.8},
    {T98CopyA::PayerLine, "3", 6.45, 6.8},
    {T98CopyA::PayerLine, "4", 6.45, 7.8},
    {T98CopyA::PayerTelephone, "", 6.45, 8.8},
    {T98CopyA::PayerTin, "", 10, 10.8},
    {T98CopyA::RecipientTin, "", 26, 10.8},
    {T98CopyA::RecipientLine, "1", 6.45, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98CopyA::RecipientLine, "2", 6.45, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98CopyA::RecipientLine, "3", 6.45, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98CopyA::RecipientLine, "4", 6.45, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98CopyA::RecipientLine, "5", 6.45, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98CopyA::RecipientLine, "6", 6.45, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98CopyA::Text, "Name1", 6.45, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {T98CopyA::Text, "Name2", 6.45, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {T98CopyA::FedStreet, "", 6.45, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {T98CopyA::FedCity, "", 6.45, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {T98CopyA::Text, "Account", 7.5, 19.8},
    {T98CopyA::Amount, "Interest", 42, 10.8, kAmountMask13},
    {T98CopyA::Amount, "PointsPaid", 42, 13.8, kAmountMask13},
    {T98CopyA::Amount, "Refund", 42, 15.8, kAmountMask13},
    {T98CopyA::Text, "Description1", 41.7, 16.85},
    {T98CopyA::Text, "Description2", 41.7, 17.85},
    {T98CopyA::Text, "Description3", 41.7, 18.85},
    {T98CopyA::Text, "Description4", 41.7, 19.85},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kT98ImageCopies[] = {
    {TCopyBox::B, "Copy &B for Payer", "T98B|", 1},
    {TCopyBox::BInstructions, nullptr, "T98I|"},
    {TCopyBox::C, "Copy &C for Recipient", "T98C|"},
    {TCopyBox::PressureSeal, nullptr, "T98I,T98B,LTRPSEAL|"},
};
// Same boxes and captions as the image list, except that pressure seal has no entry here: it is
// offered with form images only.
constexpr TOverlayCopy kT98OverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Payer", "1098B.OVR"},
    {TCopyBox::BInstructions, nullptr, "1098BI.OVR"},
    {TCopyBox::C, "Copy &C for Recipient", "1098C.OVR"},
};

} // namespace

// The first two pressure-seal entries repeat the sizes of Second and First, in that order, which
// matches the image list naming T98I before T98B for that copy; a change to one size has to be
// carried to its twin. Copy A's slot is a third of an 11-inch page, about 3.667, and 11.0 keeps
// the division from being done in integers, which would give 3. SlotsPerPage must agree with that
// divisor.
TFormPrinting T98Printing()
{
    // The instructions are a little narrower and lower than the copies; the
    // lender's telephone prints whatever the client's choice.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.278, 2.9756, 0.5, 0.35},
            .PressureSeal = {{7.278, 2.9756, 0.625, 0.5}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 17.75,
            .StreetAloneFlag = "T98SuppressApartment",
            .Tokens = kT98ImageTokens,
            .CopyA = kT98CopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kT98ImageCopies, kT98OverlayCopies}};
}
