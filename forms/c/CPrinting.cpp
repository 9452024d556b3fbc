/*
 * Gathers what the printing of the 1099-C needs into one TFormPrinting value: the tokens with the
 * fields that fill them, the positions of the Copy A items, the lists of copies, and the page
 * geometry. The form description in fmC.cpp calls CPrinting once and keeps the result as its
 * Printing part. Box fields such as Canceled and FairMarket are named here by the same strings as
 * in its field table, so a renamed field has to change in both places. The tables are constexpr
 * and therefore ready when that description is initialized, whatever the order of the source
 * files.
 */
#include "forms/c/CPrinting.h"

namespace {

using CTok = TFormTokenKind;
using CCopyA = TCopyAKind;

// The images leave room for eight integer digits.
constexpr TFormToken kCTokens[] = {
    {"~1", CTok::Date, "Canceled"},
    {"~2", CTok::Amount, "Amount", kAmountMask11},
    {"~3", CTok::Amount, "Interest", kAmountMask11},
    {"~4.1", CTok::Text, "Description1"},
    {"~4.2", CTok::Text, "Description2"},
    {"~4.3", CTok::Text, "Description3"},
    {"~5", CTok::Check, "Liable"},
    {"~6", CTok::Text, "ECode"},
    {"~7", CTok::Amount, "FairMarket", kAmountMask11},
};

// The debtor's rows from 12.8 to 17.8 are used twice: by the six recipient lines under
// NotFedCopyA, and by name, street and city under FedCopyA. The two conditions have to stay
// exclusive, or both sets would print over each other. Amounts take kAmountMask12 here, not the
// kAmountMask11 of the tokens.
constexpr TCopyAItem kCCopyA[] = {
    {CCopyA::Mark, "CorrectedG", 33, 2.9},
    {CCopyA::PayerLine, "1", 6.5, 4.8},
    {CCopyA::PayerLine, "2", 6.5, 5.8},
    {CCopyA::PayerLine, "3", 6.5, 6.8},
    {CCopyA::PayerLine, "4", 6.5, 7.8},
    {CCopyA::PayerTelephone, "", 6.5, 8.8},
    {CCopyA::PayerTin, "", 10, 10.8},
    {CCopyA::RecipientTin, "", 27, 10.8},
    {CCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {CCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {CCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {CCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {CCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {CCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {CCopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {CCopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {CCopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {CCopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {CCopyA::Text, "Account", 7, 19.8},
    {CCopyA::Date, "Canceled", 43, 4.8},
    {CCopyA::Amount, "Amount", 42, 6.6, kAmountMask12},
    {CCopyA::Amount, "Interest", 42, 8.8, kAmountMask12},
    {CCopyA::Text, "Description1", 43, 11.3},
    {CCopyA::Text, "Description2", 43, 12.3},
    {CCopyA::Text, "Description3", 43, 13.3},
    {CCopyA::Mark, "Liable", 66, 15.5},
    {CCopyA::Text, "ECode", 46.5, 19.9},
    {CCopyA::Amount, "FairMarket", 56, 19.9, kAmountMask12},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kCImageCopies[] = {
    {TCopyBox::B, "Copy &B for Debtor", "CB|", 1},
    {TCopyBox::BInstructions, nullptr, "CI|"},
    {TCopyBox::C, "Copy &C for Creditor", "CC|"},
    {TCopyBox::PressureSeal, nullptr, "CI,CB,LTRPSEAL|"},
};
// The same three copies in the same order as the image list, but with no pressure seal row.
constexpr TOverlayCopy kCOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Debtor", "CB.OVR"},
    {TCopyBox::BInstructions, nullptr, "CBI.OVR"},
    {TCopyBox::C, "Copy &C for Creditor", "CC.OVR"},
};

} // namespace

TFormPrinting CPrinting()
{
    // The instructions are a tenth of an inch taller and start that much higher.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.3, 0.5, 0.25},
            .PressureSeal = {{7.3, 3.3, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 48.5,
            .Tokens = kCTokens,
            .CopyA = kCCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kCImageCopies, kCOverlayCopies}};
}
