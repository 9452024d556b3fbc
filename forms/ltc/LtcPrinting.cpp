/*
 * Holds constant tables that tell the shared printing code where a record's fields go on paper.
 * The same fields are reached by three routes: tokens for the form images, positioned items for
 * preprinted copy A, and lists of images or overlays for each copy. LtcPrinting gathers the tables
 * into one TFormPrinting, which the form description in fmLTC.cpp stores. Nothing here reads a
 * record, so names such as Box1 and InsTIN must stay spelled as in that file's field table.
 */
#include "forms/ltc/LtcPrinting.h"

#include "frame/AddressBlocks.h"

namespace {

using LtcTok = TFormTokenKind;
using LtcCopyA = TCopyAKind;

// The insured's block; the policyholder's Foreign box covers it too.
constexpr TAddressFieldNames kLtcInsuredFields = {"InsName1", "InsName2", "InsStreet", "InsStreet2",
                                            "InsStreet3", "InsCity",  "InsState",  "InsZip"};

// Each row ties a token to the kind of value that replaces it and, for most kinds, to a record
// field. The SecondLine rows carry a line number from 1 to 6 instead of a field name, so they
// follow the composed insured's block and not one fixed field.
constexpr TFormToken kLtcTokens[] = {
    {"~1", LtcTok::Amount, "Box1", kAmountMask11},
    {"~2", LtcTok::Amount, "Box2", kAmountMask11},
    {"~3A", LtcTok::Check, "PerDiem"},
    {"~3B", LtcTok::Check, "Reimbursed"},
    {"~4", LtcTok::Check, "Qualified"},
    {"~ITIN", LtcTok::TruncatedSsn, "InsTIN"},
    {"~I.1", LtcTok::SecondLine, "1"},
    {"~I.2", LtcTok::SecondLine, "2"},
    {"~I.3", LtcTok::SecondLine, "3"},
    {"~I.4", LtcTok::SecondLine, "4"},
    {"~I.5", LtcTok::SecondLine, "5"},
    {"~I.6", LtcTok::SecondLine, "6"},
    {"~5A", LtcTok::Check, "Chronic"},
    {"~5B", LtcTok::Check, "Terminal"},
    {"~DATE", LtcTok::Date, "Certified"},
};

// Eight digits with no separators, month first: 5 March 2024 becomes 03052024.
constexpr const char* kLtcCertifiedPattern = "MMddyyyy";
// Foreign: InsStreet3; else the insured's city line of 40 without an extension.
constexpr const char* kLtcCopyAInsuredCity = "InsStreet3|InsCity|InsState|InsZip";

// Positions are column first, then line, the reverse of the raw layouts: the payer lines stay at
// column 6.5 while the line runs from 4.8 to 7.8. The FedCopyA and NotFedCopyA items overlap on
// paper, for example Name1 and RecipientLine 1 both at 6.5, 12.8, so the condition on each is what
// keeps them from printing over one another. An item without a condition is meant for both cases.
constexpr TCopyAItem kLtcCopyA[] = {
    {LtcCopyA::Mark, "CorrectedG", 32.5, 2.9},
    {LtcCopyA::PayerLine, "1", 6.5, 4.8},
    {LtcCopyA::PayerLine, "2", 6.5, 5.8},
    {LtcCopyA::PayerLine, "3", 6.5, 6.8},
    {LtcCopyA::PayerLine, "4", 6.5, 7.8},
    {LtcCopyA::PayerTelephone, "", 6.5, 8.8},
    {LtcCopyA::PayerTin, "", 10, 10.8},
    {LtcCopyA::RecipientTin, "", 26, 10.8},
    {LtcCopyA::Amount, "Box1", 42, 5.8, kAmountMask12},
    {LtcCopyA::Amount, "Box2", 42, 8.8, kAmountMask12},
    {LtcCopyA::Mark, "PerDiem", 40.5, 10.8},
    {LtcCopyA::Mark, "Reimbursed", 45.5, 10.8},
    {LtcCopyA::Ssn, "InsTIN", 57, 10.8},
    {LtcCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::SecondLine, "1", 41, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::SecondLine, "2", 41, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::SecondLine, "3", 41, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::SecondLine, "4", 41, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::SecondLine, "5", 41, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {LtcCopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {LtcCopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {LtcCopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {LtcCopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {LtcCopyA::Text, "InsName1", 41, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {LtcCopyA::Text, "InsName2", 41, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {LtcCopyA::Text, "InsStreet", 41, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {LtcCopyA::FedCity, kLtcCopyAInsuredCity, 41, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {LtcCopyA::Text, "Account", 7.5, 19.8},
    {LtcCopyA::Mark, "Qualified", 29.6, 19.7},
    {LtcCopyA::Mark, "Chronic", 51.4, 19},
    {LtcCopyA::Mark, "Terminal", 51.4, 19.9},
    {LtcCopyA::Date, "Certified", 60, 19.8, kLtcCertifiedPattern},
};

// The mailer goes to the policyholder or to the insured, as the dialog asks.
constexpr TImageCopy kLtcImageCopies[] = {
    {TCopyBox::B, "Copy &B for Policyholder", "LTCB|", 1},
    {TCopyBox::BInstructions, nullptr, "LTCBI|"},
    {TCopyBox::C, "Copy &C for Insured", "LTCC|"},
    {TCopyBox::CInstructions, nullptr, "LTCCI|"},
    {TCopyBox::D, "Copy &D for Payer", "LTCD|"},
    {TCopyBox::PressureSeal, nullptr, "LTCBI,LTCB,LTRPSEAL|"},
    {TCopyBox::PressureSealSecondAddressee, nullptr, "LTCCI,LTCC,LTRPSEALI|"},
};
// These rows name overlay files, where the table above names images. The pressure-seal mailer is
// listed only among the images.
constexpr TOverlayCopy kLtcOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Policyholder", "LTCB.OVR"},
    {TCopyBox::BInstructions, nullptr, "LTCBI.OVR"},
    {TCopyBox::C, "Copy &C for Insured", "LTCC.OVR"},
    {TCopyBox::D, "Copy &D for Payer", "LTCD.OVR"},
};

} // namespace

// The result is returned by value but refers to the tables above, which therefore have to stay at
// file level and not become locals. The mailer's panels start at 0.25, 3.8 and 7.375 inches; with
// a height of 3.2 they end at 3.45, 7.0 and 10.575, so none overlaps the next. The copy A slot is
// a third of 11 inches, about 3.667; written as 11 / 3 it would be integer division and give 3.
TFormPrinting LtcPrinting()
{
    // Every image is 7.3 x 3.2 inches, in its slot and in the mailer.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 12.5,
            .Tokens = kLtcTokens,
            .CopyA = kLtcCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kLtcImageCopies, kLtcOverlayCopies},
            .SecondAddress = &kLtcInsuredFields};
}
