/*
 * Puts the printing of the 1099-Q into tables that QPrinting gathers into one TFormPrinting, which
 * fmQ.cpp stores in the form's description. One table ties the tokens of a form image to fields,
 * another places the same fields on preprinted copy A, and two more list the copies for the image
 * and overlay dialogs. Fields are named by strings, so a field renamed in fmQ.cpp must be renamed
 * here too; the compiler does not notice a mismatch.
 */
#include "forms/q/QPrinting.h"

namespace {

using QTok = TFormTokenKind;
using QCopyA = TCopyAKind;

// The FMV and the distribution code print only when there is one.
constexpr const char* kQFmvTag = " (FMV)";
// The trailing space keeps the code apart from the words, as in "DISTRIBUTION CODE 1".
constexpr const char* kQCodePrefix = "DISTRIBUTION CODE ";

// Box 5 has three tokens because its three marks are separate fields. "~DCODE" is also named by
// the last copy-A item below, which takes the prefix and field from this entry, so the token must
// be renamed in both places.
constexpr TFormToken kQImageTokens[] = {
    {"~1", QTok::Amount, "Box1", kAmountMask11},
    {"~2", QTok::Amount, "Box2", kAmountMask11},
    {"~3", QTok::Amount, "Box3", kAmountMask11},
    {"~4", QTok::Check, "Box4"},
    {"~5.1", QTok::Check, "Box5P"},
    {"~5.2", QTok::Check, "Box5S"},
    {"~5.3", QTok::Check, "Box5C"},
    {"~6", QTok::Check, "Box6"},
    {"~FMV", QTok::SuffixedAmount, "FMV", kAmountMask11, 0, kQFmvTag},
    {"~DCODE", QTok::PrefixedText, "DistCode", "", 0, kQCodePrefix},
};

// Copy A on the preprinted third of a page, (column, line) from the slot's top.
constexpr TCopyAItem kQCopyA[] = {
    {QCopyA::Mark, "CorrectedG", 33, 2.9},
    {QCopyA::PayerLine, "1", 6.5, 4.8},
    {QCopyA::PayerLine, "2", 6.5, 5.8},
    {QCopyA::PayerLine, "3", 6.5, 6.8},
    {QCopyA::PayerLine, "4", 6.5, 7.8},
    {QCopyA::PayerTelephone, "", 6.5, 8.8},
    {QCopyA::PayerTin, "", 10, 10.8},
    {QCopyA::RecipientTin, "", 27, 10.8},
    {QCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {QCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {QCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {QCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {QCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {QCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {QCopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {QCopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {QCopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {QCopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {QCopyA::Text, "Account", 7, 19.8},
    {QCopyA::Amount, "Box1", 42, 5.7, kAmountMask12},
    {QCopyA::Amount, "Box2", 42, 8.7, kAmountMask12},
    {QCopyA::Amount, "Box3", 42, 10.8, kAmountMask12},
    {QCopyA::Mark, "Box4", 66.1, 10.9},
    {QCopyA::Mark, "Box5P", 45.1, 13.7},
    {QCopyA::Mark, "Box5S", 52.1, 13.7},
    {QCopyA::Mark, "Box5C", 52.1, 14.8},
    {QCopyA::Mark, "Box6", 66.1, 13},
    {.Kind = QCopyA::Amount, .Field = "FMV", .Column = 42, .Line = 18, .Mask = kAmountMask12, .NonZeroOnly = true},
    {.Kind = QCopyA::TextIfNonZero, .Field = "FMV", .Column = 55, .Line = 18, .Value = "(FMV)"},
    {QCopyA::Token, "~DCODE", 45, 19},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kQImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "QB|", 1},
    {TCopyBox::BInstructions, nullptr, "QI|"},
    {TCopyBox::C, "Copy &C for Payer", "QC|"},
    {TCopyBox::PressureSeal, nullptr, "QI,QB,LTRPSEAL|"},
};
// The same copies as for images, but without the pressure-seal mailer, which has an entry in the
// image list alone.
constexpr TOverlayCopy kQOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "QB.OVR"},
    {TCopyBox::BInstructions, nullptr, "QBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "QC.OVR"},
};

} // namespace

// The slot height must agree with three slots a page: 11.0 / 3 is about 3.667, and three of them
// fill 11 inches. Writing 11 / 3 would divide as integers and give 3. The initializers have to
// stay in the order in which TFormPrinting declares its members, as C++ demands.
TFormPrinting QPrinting()
{
    // The instructions are a tenth of an inch wider than the copies, in their slot and in the mailer.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.4, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.4, 3.2, 0.625, 0.35}, {7.3, 3.2, 0.5625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 32.5,
            .Tokens = kQImageTokens,
            .CopyA = kQCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kQImageCopies, kQOverlayCopies}};
}
