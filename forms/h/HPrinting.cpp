/*
 * Supplies the data from which the 1099-H is printed: constant tables and page measures, with no
 * drawing of its own. One table ties each ~ token to a field and its format, another places the
 * Copy A items, and two more list the copies for the two print dialogs. HPrinting() joins them
 * into one value, which the form's description takes while it is being initialised. The tables are
 * constexpr, so they are ready by then whatever the order in which the source files' globals are
 * set up.
 */
#include "forms/h/HPrinting.h"

namespace {

using HTok = TFormTokenKind;
using HCopyA = TCopyAKind;

// Box 2 shows its count also when it is 0; the images have room for eight integer digits.
constexpr TFormToken kHTokens[] = {
    {"~1", HTok::Amount, "HCTCAdvance", kAmountMask11},
    {"~2", HTok::Padded, "Months", "", 2},
    {"~3", HTok::Amount, "Jan", kAmountMask11},
    {"~4", HTok::Amount, "Feb", kAmountMask11},
    {"~5", HTok::Amount, "Mar", kAmountMask11},
    {"~6", HTok::Amount, "Apr", kAmountMask11},
    {"~7", HTok::Amount, "May", kAmountMask11},
    {"~8", HTok::Amount, "Jun", kAmountMask11},
    {"~9", HTok::Amount, "Jul", kAmountMask11},
    {"~10", HTok::Amount, "Aug", kAmountMask11},
    {"~11", HTok::Amount, "Sep", kAmountMask11},
    {"~12", HTok::Amount, "Oct", kAmountMask11},
    {"~13", HTok::Amount, "Nov", kAmountMask11},
    {"~14", HTok::Amount, "Dec", kAmountMask11},
};

// The short payer block (three lines); box 2 blank for no months; no account box.
constexpr const char* kHMonthsMask = "00";
// The recipient's block stands here twice, over the same area: six numbered lines from 12 to 17
// under NotFedCopyA, and separate name, street and city items from 12.3 to 17.7 under FedCopyA.
// The conditions keep one from printing over the other. Two months share each row, 14 columns
// apart, and rows step by 2: January and July at 9.8, June and December at 9.8 + 5 * 2 = 19.8.
constexpr TCopyAItem kHCopyA[] = {
    {HCopyA::Mark, "CorrectedG", 33, 2.9},
    {HCopyA::PayerLine, "1", 6.4, 5},
    {HCopyA::PayerLine, "2", 6.4, 6},
    {HCopyA::PayerLine, "3", 6.4, 7},
    {HCopyA::PayerTelephone, "", 6.4, 8},
    {HCopyA::PayerTin, "", 10, 9.8},
    {HCopyA::RecipientTin, "", 26.5, 9.8},
    {HCopyA::RecipientLine, "1", 6.4, 12, "", 10, TCopyAWhen::NotFedCopyA},
    {HCopyA::RecipientLine, "2", 6.4, 13, "", 10, TCopyAWhen::NotFedCopyA},
    {HCopyA::RecipientLine, "3", 6.4, 14, "", 10, TCopyAWhen::NotFedCopyA},
    {HCopyA::RecipientLine, "4", 6.4, 15, "", 10, TCopyAWhen::NotFedCopyA},
    {HCopyA::RecipientLine, "5", 6.4, 16, "", 10, TCopyAWhen::NotFedCopyA},
    {HCopyA::RecipientLine, "6", 6.4, 17, "", 10, TCopyAWhen::NotFedCopyA},
    {HCopyA::Text, "Name1", 6.4, 12.3, "", 10, TCopyAWhen::FedCopyA},
    {HCopyA::Text, "Name2", 6.4, 13.3, "", 10, TCopyAWhen::FedCopyA},
    {HCopyA::FedStreet, "", 6.4, 15.7, "", 10, TCopyAWhen::FedCopyA},
    {HCopyA::FedCity, "", 6.4, 17.7, "", 10, TCopyAWhen::FedCopyA},
    {HCopyA::Amount, "HCTCAdvance", 42, 5.1, kAmountMask11},
    {HCopyA::Count, "Months", 46, 7.8, kHMonthsMask},
    {HCopyA::Amount, "Jan", 42, 9.8, kAmountMask11},
    {HCopyA::Amount, "Jul", 56, 9.8, kAmountMask11},
    {HCopyA::Amount, "Feb", 42, 11.8, kAmountMask11},
    {HCopyA::Amount, "Aug", 56, 11.8, kAmountMask11},
    {HCopyA::Amount, "Mar", 42, 13.8, kAmountMask11},
    {HCopyA::Amount, "Sep", 56, 13.8, kAmountMask11},
    {HCopyA::Amount, "Apr", 42, 15.8, kAmountMask11},
    {HCopyA::Amount, "Oct", 56, 15.8, kAmountMask11},
    {HCopyA::Amount, "May", 42, 17.8, kAmountMask11},
    {HCopyA::Amount, "Nov", 56, 17.8, kAmountMask11},
    {HCopyA::Amount, "Jun", 42, 19.8, kAmountMask11},
    {HCopyA::Amount, "Dec", 56, 19.8, kAmountMask11},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kHImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "HB|", 1},
    {TCopyBox::BInstructions, nullptr, "HI|"},
    {TCopyBox::C, "Copy &C for Payer", "HC|"},
    {TCopyBox::PressureSeal, nullptr, "HI,HB,LTRPSEAL|"},
};
// The same boxes, captions and order as the first three image copies. The pressure-seal copy is
// offered only as form images, so it has no overlay here.
constexpr TOverlayCopy kHOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "HB.OVR"},
    {TCopyBox::BInstructions, nullptr, "HBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "HC.OVR"},
};

} // namespace

TFormPrinting HPrinting()
{
    // SlotsPerPage and CopyASlotHeight belong together: three slots of 11.0 / 3, about 3.67 each,
    // fill a height of 11, so a change to one needs the other.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 69.5,
            .Tokens = kHTokens,
            .CopyA = kHCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kHImageCopies, kHOverlayCopies}};
}
