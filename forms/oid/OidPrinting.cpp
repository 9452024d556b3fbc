/*
 * Supplies everything that is particular to printing a 1099-OID, as constant tables gathered into
 * one TFormPrinting by OidPrinting. The tokens tie the marks in the form images to fields and
 * their masks, while the copy A list places the same boxes by column and line. The recipient's
 * block and box 7 stand twice in that list, under NotFedCopyA and FedCopyA, so a change to one set
 * usually needs its counterpart changed too. Box fields are named by the strings of the form's
 * field table, and a renamed field must be renamed here as well.
 */
#include "forms/oid/OidPrinting.h"

namespace {

using OidTok = TFormTokenKind;
using OidCopyA = TCopyAKind;

// The images leave room for eight integer digits.
constexpr TFormToken kOidTokens[] = {
    {"~2TIN", OidTok::Check, "SecondTINNotice"},
    {"~1", OidTok::Amount, "Original", kAmountMask11},
    {"~2", OidTok::Amount, "Other", kAmountMask11},
    {"~3", OidTok::Amount, "Early", kAmountMask11},
    {"~4", OidTok::Amount, "Federal", kAmountMask11},
    {"~5.1", OidTok::Text, "Description1"},
    {"~5.2", OidTok::Text, "Description2"},
    {"~6", OidTok::Amount, "OriginalUS", kAmountMask11},
    {"~7", OidTok::Amount, "Investment", kAmountMask11},
    {"~8", OidTok::Text, "State1"},
    {"~9", OidTok::Text, "PayerState1Number"},
    {"~10", OidTok::Amount, "State1IncomeTax", kAmountMask11},
};

// Box 7 sits two columns further right beside the recipient's own lines of the federal copy.
constexpr TCopyAItem kOidCopyA[] = {
    {OidCopyA::Mark, "CorrectedG", 33, 2.9},
    {OidCopyA::PayerLine, "1", 6.5, 4.8},
    {OidCopyA::PayerLine, "2", 6.5, 5.8},
    {OidCopyA::PayerLine, "3", 6.5, 6.8},
    {OidCopyA::PayerLine, "4", 6.5, 7.8},
    {OidCopyA::PayerTelephone, "", 6.5, 8.8},
    {OidCopyA::PayerTin, "", 10, 10.8},
    {OidCopyA::RecipientTin, "", 27, 10.8},
    {OidCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {OidCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {OidCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {OidCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {OidCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {OidCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {OidCopyA::Amount, "Investment", 40, 17.8, kAmountMask12, 10, TCopyAWhen::NotFedCopyA},
    {OidCopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {OidCopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {OidCopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {OidCopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {OidCopyA::Amount, "Investment", 42, 17.8, kAmountMask12, 10, TCopyAWhen::FedCopyA},
    {OidCopyA::Amount, "Original", 42, 5.5, kAmountMask12},
    {OidCopyA::Amount, "Other", 42, 8.5, kAmountMask12},
    {OidCopyA::Amount, "Early", 42, 10.8, kAmountMask12},
    {OidCopyA::Amount, "Federal", 56, 10.8, kAmountMask12},
    {OidCopyA::Text, "Description1", 43, 12.8},
    {OidCopyA::Text, "Description2", 43, 13.8},
    {OidCopyA::Amount, "OriginalUS", 42, 15.8, kAmountMask12},
    {OidCopyA::Text, "Account", 7, 19.8},
    {OidCopyA::Mark, "SecondTINNotice", 36.5, 19.9},
    {OidCopyA::Text, "State1", 41, 19.8},
    {OidCopyA::Text, "PayerState1Number", 44.5, 19.8, "", 10, TCopyAWhen::Always, 13},
    {OidCopyA::Amount, "State1IncomeTax", 57, 19.8, kAmountMask12},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kOidImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "OIDB|", 1},
    {TCopyBox::BInstructions, nullptr, "OIDI|"},
    {TCopyBox::C, "Copy &C for Payer", "OIDC|"},
    {TCopyBox::PressureSeal, nullptr, "OIDI,OIDB,LTRPSEAL|"},
};
// These rows follow the image copies box for box, with the same captions, so both dialogs offer
// the same choices; a caption changed in one list has to be changed in the other. The instructions
// have a null caption in both. The pressure-seal mailer has a row among the images only.
constexpr TOverlayCopy kOidOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "OIDB.OVR"},
    {TCopyBox::BInstructions, nullptr, "OIDBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "OIDC.OVR"},
};

} // namespace

// The slots and the mailer panels must not overlap. A slot is 11.0 / 3 = 3.667 inches high, and an
// image that starts 0.35 down ends at 3.55, inside it. In the mailer the panels run from 0.25 to
// 3.45, 3.8 to 7.0 and 7.375 to 10.575 on an 11-inch page. The 11.0 matters: 11 / 3 in integers
// would give 3 and pull the later slots upwards.
TFormPrinting OidPrinting()
{
    // Every image is 7.3 x 3.2 inches, in its slot and in the mailer.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 22.5,
            .Tokens = kOidTokens,
            .CopyA = kOidCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kOidImageCopies, kOidOverlayCopies}};
}
