/*
 * Supplies the 1099-B's printing description, which the form's own description takes in by value.
 * One table ties the tokens of the form images to fields; another places the same return's items
 * by coordinates on preprinted copy A. The two are independent, so a new box needs a row in each,
 * with a mask that fits the room there: Stocks has kAmountMask11 as a token but kAmountMask13 on
 * copy A. The recipient's block on copy A has two exclusive sets of rows, chosen by whether the
 * federal copy is printing.
 */
#include "forms/b/BPrinting.h"

namespace {

using BTok = TFormTokenKind;
using BCopyA = TCopyAKind;

// Box 2a has room for eight integer digits, the others for nine.
constexpr TFormToken kBTokens[] = {
    {"~2TIN", BTok::Check, "SecondTINNotice"},
    {"~CUSIP", BTok::Text, "Cusip"},
    {"~1A", BTok::Date, "Sale"},
    {"~1B", BTok::Date, "Acquisition"},
    {"~1CS", BTok::Check, "ShortTerm"},
    {"~1CL", BTok::Check, "LongTerm"},
    {"~1D", BTok::Text, "Symbol"},
    {"~1E", BTok::Count, "QtySold"},
    {"~2A", BTok::Amount, "Stocks", kAmountMask11},
    {"~2X", BTok::Check, "Gp"},
    {"~2Y", BTok::Check, "Gplc"},
    {"~2B", BTok::Check, "LossNotAllowed"},
    {"~3", BTok::Amount, "Cost", kAmountMask12},
    {"~4", BTok::Amount, "Federal", kAmountMask12},
    {"~5", BTok::Amount, "Wash", kAmountMask12},
    {"~6A", BTok::Check, "Noncovered"},
    {"~6B", BTok::Check, "NoncoveredReported"},
    {"~7", BTok::Amount, "Bartering", kAmountMask12},
    {"~8", BTok::Text, "Description"},
    {"~9", BTok::Amount, "Profit", kAmountMask12},
    {"~10", BTok::Amount, "UnrealLastYear", kAmountMask12},
    {"~11", BTok::Amount, "UnrealThisYear", kAmountMask12},
    {"~12", BTok::Amount, "Aggregate", kAmountMask12},
    {"~13", BTok::Text, "ReportingState"},
    {"~14", BTok::Text, "PayerState1Number"},
    {"~15", BTok::Amount, "StateTax", kAmountMask12},
};

// Used for QtySold on copy A only; its token ~1E carries no mask, and the raw layouts have masks
// of their own with eight and ten places. A change to the quantity's room has to be made in each
// of them.
constexpr const char* kBCountMask = "000000000";

// The payer block keeps its five lines; the federal copy prints the second street.
constexpr TCopyAItem kBCopyA[] = {
    {BCopyA::Mark, "CorrectedG", 33, 2.75},
    {BCopyA::PayerLine, "1", 6.5, 5},
    {BCopyA::PayerLine, "2", 6.5, 6},
    {BCopyA::PayerLine, "3", 6.5, 7},
    {BCopyA::PayerLine, "4", 6.5, 8},
    {BCopyA::PayerLine, "5", 6.5, 9},
    {BCopyA::PayerTelephone, "", 6.5, 11},
    {BCopyA::PayerTin, "", 10, 14.5},
    {BCopyA::RecipientTin, "", 27, 14.5},
    {BCopyA::RecipientLine, "1", 6.5, 17, "", 10, TCopyAWhen::NotFedCopyA},
    {BCopyA::RecipientLine, "2", 6.5, 18, "", 10, TCopyAWhen::NotFedCopyA},
    {BCopyA::RecipientLine, "3", 6.5, 19, "", 10, TCopyAWhen::NotFedCopyA},
    {BCopyA::RecipientLine, "4", 6.5, 20, "", 10, TCopyAWhen::NotFedCopyA},
    {BCopyA::RecipientLine, "5", 6.5, 21, "", 10, TCopyAWhen::NotFedCopyA},
    {BCopyA::RecipientLine, "6", 6.5, 22, "", 10, TCopyAWhen::NotFedCopyA},
    {BCopyA::Text, "Name1", 6.5, 16.8, "", 10, TCopyAWhen::FedCopyA},
    {BCopyA::Text, "Name2", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {BCopyA::FedStreet, "", 6.5, 19.8, "", 10, TCopyAWhen::FedCopyA},
    {BCopyA::Text, "Street2", 6.5, 20.8, "", 10, TCopyAWhen::FedCopyA},
    {BCopyA::FedCity, "", 6.5, 23.5, "", 10, TCopyAWhen::FedCopyA},
    {BCopyA::Text, "Account", 7, 26.5},
    {BCopyA::Text, "Cusip", 7, 29.5},
    {BCopyA::Mark, "SecondTINNotice", 36.3, 26.65},
    {BCopyA::Date, "Sale", 43, 4.7},
    {BCopyA::Date, "Acquisition", 43, 6.7},
    {BCopyA::Mark, "ShortTerm", 48, 8.7},
    {BCopyA::Mark, "LongTerm", 48, 9.7},
    {BCopyA::Text, "Symbol", 55, 10.7},
    {BCopyA::Count, "QtySold", 69, 10.7, kBCountMask},
    {BCopyA::Mark, "Gp", 58.5, 11.8},
    {BCopyA::Mark, "Gplc", 58.5, 12.8},
    {BCopyA::Mark, "LossNotAllowed", 72.55, 13.8},
    {BCopyA::Amount, "Stocks", 42, 13.5, kAmountMask13},
    {BCopyA::Amount, "Cost", 42, 15.7, kAmountMask13},
    {BCopyA::Amount, "Federal", 56, 15.7, kAmountMask13},
    {BCopyA::Amount, "Wash", 42, 17.7, kAmountMask13},
    {BCopyA::Mark, "Noncovered", 56, 18.7},
    {BCopyA::Mark, "NoncoveredReported", 56, 19.7},
    {BCopyA::Amount, "Bartering", 42, 20.6, kAmountMask13},
    {BCopyA::Text, "Description", 43, 23.2},
    {BCopyA::Text, "ReportingState", 73, 25.6},
    {BCopyA::Amount, "Profit", 42, 26.5, kAmountMask13},
    {BCopyA::Amount, "UnrealLastYear", 56, 26.5, kAmountMask13},
    {BCopyA::Text, "PayerState1Number", 69, 27.6, "", 10, TCopyAWhen::Always, 11},
    {BCopyA::Amount, "UnrealThisYear", 42, 29.5, kAmountMask13},
    {BCopyA::Amount, "Aggregate", 56, 29.5, kAmountMask13},
    {BCopyA::Amount, "StateTax", 69, 29.6, kAmountMask11},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kBImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "BB|", 1},
    {TCopyBox::BInstructions, nullptr, "BI|"},
    {TCopyBox::C, "Copy &C for Payer", "BC|"},
    {TCopyBox::PressureSeal, nullptr, "BI,BB,LEGPSEAL|"},
};
// The mailer has a row among the image copies but none here, so this list does not offer it. The
// ampersand marks the shortcut letter of a caption.
constexpr TOverlayCopy kBOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "BB.OVR"},
    {TCopyBox::BInstructions, nullptr, "BBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "BC.OVR"},
};

} // namespace

// Called while the form's description is being initialized, before main starts. The tables named
// here are constexpr and therefore ready by then, whatever order the source files are initialized
// in. A table filled at run time could still be empty at that moment.
TFormPrinting BPrinting()
{
    // The mailer's three rectangles stand in the order of its images BI, BB and LEGPSEAL: the
    // first repeats the size 7.5 by 4.3 of Second, the next the 7.3 by 4.7 of First. The third
    // begins at 11.0 and is 2.75 high, so it ends at 13.75, inside the 14 inches of legal paper
    // but beyond a letter page. Two copy-A slots of 5.5 make up the 11 inches of a letter page.
    return {.SlotsPerPage = 2,
            .First = {7.3, 4.7, 0.5, 0.25},
            .Second = {7.5, 4.3, 0.5, 0.25},
            // The mailer needs legal paper: its third image starts 11 inches down.
            .PressureSeal = {{7.5, 4.3, 0.625, 0.75}, {7.3, 4.7, 0.625, 5.25}, {7.3, 2.75, 0.5, 11.0}},
            .PressureSealOnLegal = true,
            .TypeBoxColumn1096 = 43.5,
            .Tokens = kBTokens,
            .CopyA = kBCopyA,
            .CopyASlotHeight = 5.5,
            .Copies = {kBImageCopies, kBOverlayCopies}};
}
