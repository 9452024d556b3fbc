/*
 * Tells the shared printing code how the 1098-C goes on paper, as constant tables that
 * T98CPrinting collects into one TFormPrinting. One table ties the tokens of a form image to
 * fields, a second places the items of copy A by column and line, and two more list the copies
 * offered from images and from overlays. Images go two to a page while copy A has a page to
 * itself, so the two carry separate slot counts. A field that prints on both needs a row in each
 * of the first two tables.
 */
#include "forms/1098c/T98CPrinting.h"

#include "frame/RawLayout.h"

namespace {

using DonTok = TFormTokenKind;
using DonCopyA = TCopyAKind;

constexpr TFormToken kDonImageTokens[] = {
    {"~1", DonTok::Date, "Box1"},
    {"~2A", DonTok::Text, "Box2a"},
    {"~2B", DonTok::Text, "Box2b"},
    {"~2C", DonTok::Text, "Box2c"},
    {"~3", DonTok::Text, "Box3"},
    {"~4A", DonTok::Check, "Box4a"},
    {"~4B", DonTok::Date, "Box4b"},
    {"~4C", DonTok::Amount, "Box4c", kAmountMask11},
    {"~5A", DonTok::Check, "Box5a"},
    {"~5B", DonTok::Check, "Box5b"},
    {"~5C", DonTok::Text, "Box5c"},
    {"~6AY", DonTok::Check, "Box6a"},
    {"~6AN", DonTok::CheckClear, "Box6a"},
    {"~6B", DonTok::Amount, "Box6b", kAmountMask11},
    {"~6C.1", DonTok::Check, "Box6c"},
    {"~6C.2", DonTok::Text, "Box6cDesc"},
    {"~7", DonTok::Check, "Box7"},
};

// Copy A is a page of its own: (column, line) from the page's corner.
constexpr TCopyAItem kDonCopyA[] = {
    {DonCopyA::Mark, "CorrectedG", 33, 2.9},
    {DonCopyA::PayerLine, "1", 6.5, 5},
    {DonCopyA::PayerLine, "2", 6.5, 6},
    {DonCopyA::PayerLine, "3", 6.5, 7},
    {DonCopyA::PayerLine, "4", 6.5, 8},
    {DonCopyA::PayerLine, "5", 6.5, 9},
    {DonCopyA::PayerTelephone, "", 6.5, 10.5},
    {DonCopyA::PayerTin, "", 10, 14},
    {DonCopyA::RecipientTin, "", 26, 14},
    {DonCopyA::RecipientLine, "1", 6.5, 17, "", 10, TCopyAWhen::NotFedCopyA},
    {DonCopyA::RecipientLine, "2", 6.5, 18, "", 10, TCopyAWhen::NotFedCopyA},
    {DonCopyA::RecipientLine, "3", 6.5, 19, "", 10, TCopyAWhen::NotFedCopyA},
    {DonCopyA::RecipientLine, "4", 6.5, 20, "", 10, TCopyAWhen::NotFedCopyA},
    {DonCopyA::RecipientLine, "5", 6.5, 21, "", 10, TCopyAWhen::NotFedCopyA},
    {DonCopyA::RecipientLine, "6", 6.5, 22, "", 10, TCopyAWhen::NotFedCopyA},
    {DonCopyA::Text, "Name1", 6.5, 16.8, "", 10, TCopyAWhen::FedCopyA},
    {DonCopyA::FedStreet, "", 6.5, 18.8, "", 10, TCopyAWhen::FedCopyA},
    {DonCopyA::Text, "Street2", 6.5, 19.8, "", 10, TCopyAWhen::FedCopyA},
    {DonCopyA::FedCity, "", 6.5, 21.8, "", 10, TCopyAWhen::FedCopyA},
    {DonCopyA::Date, "Box1", 43, 8.2},
    {DonCopyA::Text, "Box2a", 42, 10.8},
    {DonCopyA::Text, "Box2b", 47, 10.8},
    {DonCopyA::Text, "Box2c", 57, 10.8},
    {DonCopyA::Text, "Box3", 43, 14},
    {DonCopyA::Mark, "Box4a", 42.1, 16},
    {DonCopyA::Date, "Box4b", 48, 19.2},
    {DonCopyA::Amount, "Box4c", 44, 21.8, RawMask12},
    {DonCopyA::Mark, "Box5a", 8, 22.9},
    {DonCopyA::Mark, "Box5b", 8, 25.9},
    {DonCopyA::Text, "Box5c", 9, 31},
    {DonCopyA::Mark, "Box6a", 61.5, 35},
    {DonCopyA::MarkClear, "Box6a", 66, 35},
    {DonCopyA::Amount, "Box6b", 11, 37.8, RawMask12},
    {DonCopyA::Mark, "Box6c", 66, 39.5},
    {DonCopyA::Text, "Box6cDesc", 9, 41.5},
    {DonCopyA::Mark, "Box7", 66, 45},
};

// The instructions go with copy C, the donor's own; copy D is the donee's.
constexpr TImageCopy kDonImageCopies[] = {
    {TCopyBox::B, "Copy &B for Donor's Federal Return", "T98CB|"},
    {TCopyBox::C, "Copy &C for Donor's Records", "T98CC|", 1},
    {TCopyBox::CInstructions, nullptr, "T98CI|"},
    {TCopyBox::D, "Copy &D for Donee", "T98CD|"},
    {TCopyBox::PressureSeal, nullptr, "T98CI,T98CB,LEGPSEAL|"},
};
// Unlike the image copies, these have no pressure-seal row, and the instructions come before copy
// C. The ampersand makes the letter after it the caption's shortcut.
constexpr TOverlayCopy kDonOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Donor's Federal Return", "1098CB.OVR"},
    {TCopyBox::CInstructions, nullptr, "1098CCI.OVR"},
    {TCopyBox::C, "Copy &C for Donor", "1098CC.OVR"},
    {TCopyBox::D, "Copy &D for Donee", "1098CD.OVR"},
};

} // namespace

// The mailer's three panels match the three images named in the pressure-seal row of
// kDonImageCopies. Read as width, height, left and top, the last panel runs from 11.0 to 11.0 +
// 2.75 = 13.75 inches, more than letter paper holds.
TFormPrinting T98CPrinting()
{
    // Copy A fills a page; the mailer goes on legal paper.
    return {.SlotsPerPage = 2,
            .First = {7.3, 4.7, 0.5, 0.3},
            .Second = {7.3, 4.5, 0.5, 0.25},
            .PressureSeal = {{7.3, 4.5, 0.625, 0.5}, {7.3, 4.7, 0.625, 5.25}, {7.3, 2.75, 0.5, 11.0}},
            .PressureSealOnLegal = true,
            .TypeBoxColumn1096 = 22,
            .NarrowDotMatrixPayer = false,
            .Tokens = kDonImageTokens,
            .CopyA = kDonCopyA,
            .CopyASlotHeight = 11.0,
            .CopyASlotsPerPage = 1,
            .Copies = {kDonImageCopies, kDonOverlayCopies}};
}
