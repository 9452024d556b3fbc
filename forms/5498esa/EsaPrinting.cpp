/*
 * Builds the print description of the 5498-ESA: three forms a page, the image tokens, the
 * positions of Copy A and the copies offered by two print dialogs. EsaPrinting gathers the tables
 * into one value, which the form's description takes in when it is initialised. In Copy A the
 * recipient has two alternative sets of rows on the same lines, 12 to 17; the FedCopyA and
 * NotFedCopyA conditions keep them from printing over each other.
 */
#include "forms/5498esa/EsaPrinting.h"

namespace {

using EsaTok = TFormTokenKind;
using EsaCopyA = TCopyAKind;

// The image amounts use the 11 mask, while the same boxes on Copy A use the 12 mask, so a change
// of width has to be made in both tables.
constexpr TFormToken kEsaImageTokens[] = {
    {"~1", EsaTok::Amount, "Box1", kAmountMask11},
    {"~2", EsaTok::Amount, "Box2", kAmountMask11},
};

// Copy A on the preprinted third of a page, (column, line) from the slot's
// top; the trustee's telephone has no place on it.
constexpr TCopyAItem kEsaCopyA[] = {
    {EsaCopyA::Mark, "CorrectedG", 33, 2.8},
    {EsaCopyA::PayerLine, "1", 6.5, 4.8},
    {EsaCopyA::PayerLine, "2", 6.5, 5.8},
    {EsaCopyA::PayerLine, "3", 6.5, 6.8},
    {EsaCopyA::PayerLine, "4", 6.5, 7.8},
    {EsaCopyA::PayerTin, "", 10, 10},
    {EsaCopyA::RecipientTin, "", 26, 10},
    {EsaCopyA::RecipientLine, "1", 6.5, 12, "", 10, TCopyAWhen::NotFedCopyA},
    {EsaCopyA::RecipientLine, "2", 6.5, 13, "", 10, TCopyAWhen::NotFedCopyA},
    {EsaCopyA::RecipientLine, "3", 6.5, 14, "", 10, TCopyAWhen::NotFedCopyA},
    {EsaCopyA::RecipientLine, "4", 6.5, 15, "", 10, TCopyAWhen::NotFedCopyA},
    {EsaCopyA::RecipientLine, "5", 6.5, 16, "", 10, TCopyAWhen::NotFedCopyA},
    {EsaCopyA::RecipientLine, "6", 6.5, 17, "", 10, TCopyAWhen::NotFedCopyA},
    {EsaCopyA::Text, "Name1", 6.5, 12, "", 10, TCopyAWhen::FedCopyA},
    {EsaCopyA::Text, "Name2", 6.5, 13, "", 10, TCopyAWhen::FedCopyA},
    {EsaCopyA::FedStreet, "", 6.5, 15, "", 10, TCopyAWhen::FedCopyA},
    {EsaCopyA::FedCity, "", 6.5, 17, "", 10, TCopyAWhen::FedCopyA},
    {EsaCopyA::Text, "Account", 7, 19},
    {EsaCopyA::Amount, "Box1", 42, 5.3, kAmountMask12},
    {EsaCopyA::Amount, "Box2", 42, 7.8, kAmountMask12},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kEsaImageCopies[] = {
    {TCopyBox::B, "Copy &B for Beneficiary", "5498ESAB|", 1},
    {TCopyBox::BInstructions, nullptr, "5498ESAI|"},
    {TCopyBox::C, "Copy &C for Trustee", "5498ESAC|"},
    {TCopyBox::PressureSeal, nullptr, "5498ESAI,5498ESAB,LTRPSEAL|"},
};
// There is no pressure seal entry here, unlike the image list above, whose seal entry names three
// images: instructions, Copy B and the seal page.
constexpr TOverlayCopy kEsaOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Beneficiary", "5498EB.OVR"},
    {TCopyBox::BInstructions, nullptr, "5498EBI.OVR"},
    {TCopyBox::C, "Copy &C for Trustee", "5498EC.OVR"},
};

} // namespace

TFormPrinting EsaPrinting()
{
    // The slot height must be a floating division: 11.0 / 3 is about 3.667, so three slots fill
    // 11, whereas 11 / 3 would give 3 and shift the second and third forms upwards.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 69.5,
            .TelephoneFlag = "PrintTelephone",
            .Tokens = kEsaImageTokens,
            .CopyA = kEsaCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kEsaImageCopies, kEsaOverlayCopies}};
}
