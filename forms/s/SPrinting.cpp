/*
 * Supplies everything the 1099-S needs to print on form images, overlays and preprinted copy A.
 * Constant tables tie image tokens and copy-A positions to the return's fields and list the copies
 * each print dialog offers. SPrinting joins them with the slot sizes into one TFormPrinting, which
 * fmS.cpp places in the form's description.
 */
#include "forms/s/SPrinting.h"

namespace {

using STok = TFormTokenKind;
using SCopyA = TCopyAKind;

// Apart from ~3.5, each token names a field of kSFields in fmS.cpp. The names are plain text that
// the compiler cannot check, so a field renamed there must be renamed here and in the copy-A table
// too.
constexpr TFormToken kSPrintTokens[] = {
    {"~1", STok::Date, "Closing"},
    {"~2", STok::Amount, "Gross", kAmountMask11},
    {"~3.1", STok::Text, "Description1"},
    {"~3.2", STok::Text, "Description2"},
    {"~3.3", STok::Text, "Description3"},
    {"~3.4", STok::Text, "Description4"},
    // The image keeps a fifth description line the return never fills.
    {"~3.5", STok::Text, ""},
    {"~4", STok::Check, "Receive"},
    {"~5", STok::Amount, "Tax", kAmountMask11},
};

// Positions are column, then line, from the slot's top. The recipient is listed twice over the
// same lines, 12.8 to 17.8 and 12.75 to 17.75; the NotFedCopyA and FedCopyA conditions keep the
// two blocks from printing over each other.
constexpr TCopyAItem kSPrintCopyA[] = {
    {SCopyA::Mark, "CorrectedG", 33, 2.9},
    {SCopyA::PayerLine, "1", 6.5, 4.8},
    {SCopyA::PayerLine, "2", 6.5, 5.8},
    {SCopyA::PayerLine, "3", 6.5, 6.8},
    {SCopyA::PayerLine, "4", 6.5, 7.8},
    {SCopyA::PayerTelephone, "", 6.5, 8.8},
    {SCopyA::PayerTin, "", 10, 10.75},
    {SCopyA::RecipientTin, "", 27, 10.75},
    {SCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SCopyA::Text, "Name1", 6.5, 12.75, "", 10, TCopyAWhen::FedCopyA},
    {SCopyA::Text, "Name2", 6.5, 13.75, "", 10, TCopyAWhen::FedCopyA},
    {SCopyA::FedStreet, "", 6.5, 15.75, "", 10, TCopyAWhen::FedCopyA},
    {SCopyA::FedCity, "", 6.5, 17.75, "", 10, TCopyAWhen::FedCopyA},
    {SCopyA::Text, "Account", 7, 19.75},
    {SCopyA::Date, "Closing", 43, 5.25},
    {SCopyA::Amount, "Gross", 42, 8.25, kAmountMask13},
    {SCopyA::Text, "Description1", 43, 11.5},
    {SCopyA::Text, "Description2", 43, 12.5},
    {SCopyA::Text, "Description3", 43, 13.5},
    {SCopyA::Text, "Description4", 43, 14.5},
    {SCopyA::Mark, "Receive", 66, 17.5},
    {SCopyA::Amount, "Tax", 42, 19.75, kAmountMask13},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kSPrintImageCopies[] = {
    {TCopyBox::B, "Copy &B for Transferor", "SB|", 1},
    {TCopyBox::BInstructions, nullptr, "SI|"},
    {TCopyBox::C, "Copy &C for Filer", "SC|"},
    {TCopyBox::PressureSeal, nullptr, "SI,SB,LTRPSEAL|"},
};
// No pressure-seal entry here: the mailer is offered with the form images only.
constexpr TOverlayCopy kSPrintOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Transferor", "SB.OVR"},
    {TCopyBox::BInstructions, nullptr, "SBI.OVR"},
    {TCopyBox::C, "Copy &C for Filer", "SC.OVR"},
};

} // namespace

TFormPrinting SPrinting()
{
    // Each slot is width, height, left and top in inches. The mailer's three slots must not
    // overlap: the first ends at 0.25 + 3.2 = 3.45, before the second starts at 3.8, which ends at
    // 7.0, before 7.375. The copy-A height is written 11.0 / 3, about 3.667, because 11 / 3 in
    // integers would give 3 and shift the lower slots.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 43.5,
            .Tokens = kSPrintTokens,
            .CopyA = kSPrintCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kSPrintImageCopies, kSPrintOverlayCopies}};
}
