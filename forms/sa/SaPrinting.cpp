#include "forms/sa/SaPrinting.h"

namespace {

using SaTok = TFormTokenKind;
using SaCopyA = TCopyAKind;

// Box 5's marks in the window's order: HSA, Archer MSA, MA MSA.
constexpr TFormToken kSaImageTokens[] = {
    {"~1", SaTok::Amount, "Box1", kAmountMask11},
    {"~2", SaTok::Amount, "Box2", kAmountMask11},
    {"~3", SaTok::Text, "DistributionCode"},
    {"~4", SaTok::Amount, "Box4", kAmountMask11},
    {"~5A", SaTok::Check, "Box5HSA"},
    {"~5B", SaTok::Check, "Box5Archer"},
    {"~5C", SaTok::Check, "Box5MSA"},
};

// Copy A on the preprinted third of a page, (column, line) from the slot's top.
constexpr TCopyAItem kSaCopyA[] = {
    {SaCopyA::Mark, "CorrectedG", 33, 2.9},
    {SaCopyA::PayerLine, "1", 6.5, 4.8},
    {SaCopyA::PayerLine, "2", 6.5, 5.8},
    {SaCopyA::PayerLine, "3", 6.5, 6.8},
    {SaCopyA::PayerLine, "4", 6.5, 7.8},
    {SaCopyA::PayerTelephone, "", 6.5, 8.8},
    {SaCopyA::PayerTin, "", 10, 10.8},
    {SaCopyA::RecipientTin, "", 27, 10.8},
    {SaCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SaCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SaCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SaCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SaCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SaCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {SaCopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {SaCopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {SaCopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {SaCopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {SaCopyA::Text, "Account", 7, 19.8},
    {SaCopyA::Amount, "Box1", 42, 10.8, kAmountMask12},
    {SaCopyA::Amount, "Box2", 56, 10.8, kAmountMask12},
    {SaCopyA::Text, "DistributionCode", 47, 13.8},
    {SaCopyA::Amount, "Box4", 56, 13.8, kAmountMask12},
    {SaCopyA::Mark, "Box5HSA", 46.5, 15},
    {SaCopyA::Mark, "Box5Archer", 46.5, 16.1},
    {SaCopyA::Mark, "Box5MSA", 46.5, 17.6},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kSaImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "SAB|", 1},
    {TCopyBox::BInstructions, nullptr, "SAI|"},
    {TCopyBox::C, "Copy &C for Payer", "SAC|"},
    {TCopyBox::PressureSeal, nullptr, "SAI,SAB,LTRPSEAL|"},
};
constexpr TOverlayCopy kSaOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "SAB.OVR"},
    {TCopyBox::BInstructions, nullptr, "SABI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "SAC.OVR"},
};

} // namespace

TFormPrinting SaPrinting()
{
    // The instructions are a tenth of an inch wider and a little shorter than the copies.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.4, 3.1217, 0.5, 0.35},
            .PressureSeal = {{7.4, 3.1217, 0.6, 0.35}, {7.3, 3.2, 0.6, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 48.5,
            .Tokens = kSaImageTokens,
            .CopyA = kSaCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kSaImageCopies, kSaOverlayCopies}};
}
