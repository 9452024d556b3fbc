/*
 * Describes how 1099-A prints from form images, overlays and on preprinted copy A. The constant
 * tables tie table fields to image tokens and to positions in a slot, and APrinting joins them
 * with the page geometry into one description. The tables have static lifetime, so the description
 * can refer to them after the call.
 */
#include "forms/a/APrinting.h"

namespace {

using ATok = TFormTokenKind;
using ACopyA = TCopyAKind;

// A field that prints both ways is named here and again in the copy A table; a renamed field must
// change in both.
constexpr TFormToken kATokens[] = {
    {"~1", ATok::Date, "Acquired"},
    {"~2", ATok::Amount, "Balance", kAmountMask13},
    {"~4", ATok::Amount, "FairMarket", kAmountMask13},
    {"~5", ATok::Check, "Responsible"},
    {"~6.1", ATok::Text, "Description1"},
    {"~6.2", ATok::Text, "Description2"},
};

constexpr TCopyAItem kACopyA[] = {
    {ACopyA::Mark, "CorrectedG", 33, 2.9},
    {ACopyA::PayerLine, "1", 6.5, 4.8},
    {ACopyA::PayerLine, "2", 6.5, 5.8},
    {ACopyA::PayerLine, "3", 6.5, 6.8},
    {ACopyA::PayerLine, "4", 6.5, 7.8},
    {ACopyA::PayerTelephone, "", 6.5, 8.8},
    {ACopyA::PayerTin, "", 10, 10.8},
    {ACopyA::RecipientTin, "", 26, 10.8},
    {ACopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {ACopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {ACopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {ACopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {ACopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {ACopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {ACopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {ACopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {ACopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {ACopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {ACopyA::Text, "Account", 7.5, 19.8},
    {ACopyA::Date, "Acquired", 43.5, 10.8},
    {ACopyA::Amount, "Balance", 56, 10.8, kAmountMask13},
    {ACopyA::Amount, "FairMarket", 56, 13.8, kAmountMask13},
    {ACopyA::Mark, "Responsible", 66.25, 15.5},
    {ACopyA::Text, "Description1", 43, 18},
    {ACopyA::Text, "Description2", 43, 19},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kAImageCopies[] = {
    {TCopyBox::B, "Copy &B for Borrower", "AB|", 1},
    {TCopyBox::BInstructions, nullptr, "AI|"},
    {TCopyBox::C, "Copy &C for Lender", "AC|"},
    {TCopyBox::PressureSeal, nullptr, "AI,AB,LTRPSEAL|"},
};
// The pressure-seal copy has no entry here, so only the image copies offer it.
constexpr TOverlayCopy kAOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Borrower", "AB.OVR"},
    {TCopyBox::BInstructions, nullptr, "ABI.OVR"},
    {TCopyBox::C, "Copy &C for Lender", "AC.OVR"},
};

} // namespace

TFormPrinting APrinting()
{
    // Three slots of 11.0 / 3, about 3.667 each, fill a height of 11 and leave room for images 3.2
    // high. The decimal point matters: 11 / 3 in integers would give 3.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 38.1,
            .Tokens = kATokens,
            .CopyA = kACopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kAImageCopies, kAOverlayCopies}};
}
