/*
 * Gathers the printing data of the 1099-CAP into one TFormPrinting value: tokens, Copy A
 * positions, copies and page geometry. The form description in fmCAP.cpp calls CapPrinting and
 * keeps the result. The box fields are named by the strings of its field table, so both must
 * change together. The constexpr tables are ready at static initialization in any order of source
 * files.
 */
#include "forms/cap/CapPrinting.h"

namespace {

using CapTok = TFormTokenKind;
using CapCopyA = TCopyAKind;

// The share count prints right-aligned in eight digits, its leading zeros blanked.
constexpr TFormToken kCapTokens[] = {
    {"~1", CapTok::Date, "TransactionDate"},
    {"~2", CapTok::Amount, "Receipts", kAmountMask11},
    {"~3", CapTok::Count, "Shares", "00000000"},
    {"~4", CapTok::Text, "Classes"},
};

// The block leaves its apartment line out here: lines 2 to 6, the name on line 2.
constexpr TCopyAItem kCapCopyA[] = {
    {CapCopyA::Mark, "CorrectedG", 33, 2.9},
    {CapCopyA::PayerLine, "1", 6.5, 4.8},
    {CapCopyA::PayerLine, "2", 6.5, 5.8},
    {CapCopyA::PayerLine, "3", 6.5, 6.8},
    {CapCopyA::PayerLine, "4", 6.5, 7.8},
    {CapCopyA::PayerTelephone, "", 6.5, 8.8},
    {CapCopyA::PayerTin, "", 10, 11.25},
    {CapCopyA::RecipientTin, "", 26, 11.25},
    {CapCopyA::RecipientLine, "2", 6.5, 14, "", 10, TCopyAWhen::NotFedCopyA},
    {CapCopyA::RecipientLine, "3", 6.5, 15, "", 10, TCopyAWhen::NotFedCopyA},
    {CapCopyA::RecipientLine, "4", 6.5, 16, "", 10, TCopyAWhen::NotFedCopyA},
    {CapCopyA::RecipientLine, "5", 6.5, 17, "", 10, TCopyAWhen::NotFedCopyA},
    {CapCopyA::RecipientLine, "6", 6.5, 18, "", 10, TCopyAWhen::NotFedCopyA},
    {CapCopyA::Text, "Name1", 6.5, 13.9, "", 10, TCopyAWhen::FedCopyA},
    {CapCopyA::FedStreet, "", 6.5, 15.9, "", 10, TCopyAWhen::FedCopyA},
    {CapCopyA::FedCity, "", 6.5, 17.9, "", 10, TCopyAWhen::FedCopyA},
    {CapCopyA::Text, "Account", 7, 19.9},
    {CapCopyA::Date, "TransactionDate", 42.5, 4.9},
    {CapCopyA::Amount, "Receipts", 41, 6.9, kAmountMask12},
    {CapCopyA::Count, "Shares", 42, 8.9, "000000000"},
    {CapCopyA::Text, "Classes", 56, 8.9},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kCapImageCopies[] = {
    {TCopyBox::B, "Copy &B for Shareholder", "CAPB|", 1},
    {TCopyBox::BInstructions, nullptr, "CAPI|"},
    {TCopyBox::C, "Copy &C for Corporation", "CAPC|"},
    {TCopyBox::PressureSeal, nullptr, "CAPI,CAPB,LTRPSEAL|"},
};
// Lists copies B, B instructions and C as the image list does, without a pressure seal entry.
constexpr TOverlayCopy kCapOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Shareholder", "CAPB.OVR"},
    {TCopyBox::BInstructions, nullptr, "CAPBI.OVR"},
    {TCopyBox::C, "Copy &C for Corporation", "CAPC.OVR"},
};

} // namespace

// The ApartmentLineOut settings belong with kCapCopyA, whose recipient lines start at 2 because
// the apartment line is left out. If the setting for Copy A changes, those rows have to be worked
// out again.
TFormPrinting CapPrinting()
{
    // All rectangles are 3.2 high here, the instructions included, so First and Second are equal.
    // The three pressure seal panels run from 0.25 to 3.45, from 3.8 to 7.0 and from 7.375 to
    // 10.575, and do not touch.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 54,
            .Tokens = kCapTokens,
            .CopyA = kCapCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kCapImageCopies, kCapOverlayCopies},
            .ApartmentLineOut = {.CopyA = true, .Preprinted = true}};
}
