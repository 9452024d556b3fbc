/*
 * Builds the print description of the 5498-SA: the tokens of the form images, the positions on
 * Copy A and the copies for the image and overlay dialogs. MsaContribPrinting returns it as a
 * value for the form's description. Recipient rows on Copy A come in two sets over the same lines,
 * 12.7 to 17.7, and the FedCopyA and NotFedCopyA conditions select between them. The marks of box
 * 6 are placed singly at 14.8, 15.8 and 17.3, as their spacing is uneven.
 */
#include "forms/5498sa/MsaPrinting.h"

namespace {

using MsaTok = TFormTokenKind;
using MsaCopyA = TCopyAKind;

// The kinds of account follow the window's order: HSA, Archer MSA, MA MSA.
constexpr TFormToken kMsaContribTokens[] = {
    {"~1", MsaTok::Amount, "Box1", kAmountMask11},
    {"~2", MsaTok::Amount, "Box2", kAmountMask11},
    {"~3", MsaTok::Amount, "Box3", kAmountMask11},
    {"~4", MsaTok::Amount, "Box4", kAmountMask11},
    {"~5", MsaTok::Amount, "Box5", kAmountMask11},
    {"~6A", MsaTok::Check, "Box6HSA"},
    {"~6B", MsaTok::Check, "Box6Archer"},
    {"~6C", MsaTok::Check, "Box6MSA"},
};

// Copy A on the preprinted third of a page, (column, line) from the slot's top;
// its amounts take one digit more than the images' tokens.
constexpr TCopyAItem kMsaContribCopyA[] = {
    {MsaCopyA::Mark, "CorrectedG", 33, 2.9},
    {MsaCopyA::PayerLine, "1", 6.5, 4.7},
    {MsaCopyA::PayerLine, "2", 6.5, 5.7},
    {MsaCopyA::PayerLine, "3", 6.5, 6.7},
    {MsaCopyA::PayerLine, "4", 6.5, 7.7},
    {MsaCopyA::PayerTelephone, "", 6.5, 8.7},
    {MsaCopyA::PayerTin, "", 10, 10.7},
    {MsaCopyA::RecipientTin, "", 26, 10.7},
    {MsaCopyA::RecipientLine, "1", 6.5, 12.7, "", 10, TCopyAWhen::NotFedCopyA},
    {MsaCopyA::RecipientLine, "2", 6.5, 13.7, "", 10, TCopyAWhen::NotFedCopyA},
    {MsaCopyA::RecipientLine, "3", 6.5, 14.7, "", 10, TCopyAWhen::NotFedCopyA},
    {MsaCopyA::RecipientLine, "4", 6.5, 15.7, "", 10, TCopyAWhen::NotFedCopyA},
    {MsaCopyA::RecipientLine, "5", 6.5, 16.7, "", 10, TCopyAWhen::NotFedCopyA},
    {MsaCopyA::RecipientLine, "6", 6.5, 17.7, "", 10, TCopyAWhen::NotFedCopyA},
    {MsaCopyA::Text, "Name1", 6.5, 12.7, "", 10, TCopyAWhen::FedCopyA},
    {MsaCopyA::Text, "Name2", 6.5, 13.7, "", 10, TCopyAWhen::FedCopyA},
    {MsaCopyA::FedStreet, "", 6.5, 15.7, "", 10, TCopyAWhen::FedCopyA},
    {MsaCopyA::FedCity, "", 6.5, 17.7, "", 10, TCopyAWhen::FedCopyA},
    {MsaCopyA::Text, "Account", 7, 19.7},
    {MsaCopyA::Amount, "Box1", 42, 6.7, kAmountMask12},
    {MsaCopyA::Amount, "Box2", 42, 8.7, kAmountMask12},
    {MsaCopyA::Amount, "Box3", 42, 10.7, kAmountMask12},
    {MsaCopyA::Amount, "Box4", 42, 13.7, kAmountMask12},
    {MsaCopyA::Amount, "Box5", 56, 13.7, kAmountMask12},
    {MsaCopyA::Mark, "Box6HSA", 48, 14.8},
    {MsaCopyA::Mark, "Box6Archer", 48, 15.8},
    {MsaCopyA::Mark, "Box6MSA", 48, 17.3},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kMsaContribImageCopies[] = {
    {TCopyBox::B, "Copy &B for Participant", "5498SAB|", 1},
    {TCopyBox::BInstructions, nullptr, "5498SAI|"},
    {TCopyBox::C, "Copy &C for Trustee", "5498SAC|"},
    {TCopyBox::PressureSeal, nullptr, "5498SAI,5498SAB,LTRPSEAL|"},
};
// The overlays have the same three copies as the images, with the same captions, but no pressure
// seal entry. A null caption marks the instructions, which have no wording of their own here.
constexpr TOverlayCopy kMsaContribOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Participant", "5498SB.OVR"},
    {TCopyBox::BInstructions, nullptr, "5498SBI.OVR"},
    {TCopyBox::C, "Copy &C for Trustee", "5498SC.OVR"},
};

} // namespace

TFormPrinting MsaContribPrinting()
{
    // The type box lies in the transmittal's lower row.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 75.5,
            .TelephoneFlag = "PrintTelephone",
            .Tokens = kMsaContribTokens,
            .CopyA = kMsaContribCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kMsaContribImageCopies, kMsaContribOverlayCopies}};
}
