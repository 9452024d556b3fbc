#include "forms/1098t/T98TPrinting.h"

namespace {

using T98TTok = TFormTokenKind;
using T98TCopyA = TCopyAKind;

// The instruction lines are the filer's own text, wrapped by the window.
constexpr TFormToken kT98TImageTokens[] = {
    {"~1", T98TTok::Amount, "Box1", kAmountMask12},
    {"~2", T98TTok::Amount, "Box2", kAmountMask12},
    {"~3", T98TTok::Check, "Box3"},
    {"~4", T98TTok::Amount, "Box4", kAmountMask12},
    {"~5", T98TTok::Amount, "Box5", kAmountMask12},
    {"~6", T98TTok::Amount, "Box6", kAmountMask12},
    {"~7", T98TTok::Check, "Box7"},
    {"~8", T98TTok::Check, "Halftime"},
    {"~9", T98TTok::Check, "Graduate"},
    {"~10", T98TTok::Amount, "Box10", kAmountMask12},
    {"~INS1", T98TTok::Own},
    {"~INS2", T98TTok::Own},
    {"~INS3", T98TTok::Own},
    {"~INS4", T98TTok::Own},
    {"~INS5", T98TTok::Own},
    {"~INS6", T98TTok::Own},
    {"~INS7", T98TTok::Own},
    {"~INS8", T98TTok::Own},
    {"~INS9", T98TTok::Own},
    {"~INS10", T98TTok::Own},
    {"~INS11", T98TTok::Own},
    {"~INS12", T98TTok::Own},
    {"~INS13", T98TTok::Own},
    {"~INS14", T98TTok::Own},
    {"~INS15", T98TTok::Own},
    {"~INS16", T98TTok::Own},
    {"~INS17", T98TTok::Own},
    {"~INS18", T98TTok::Own},
    {"~INS19", T98TTok::Own},
    {"~INS20", T98TTok::Own},
    {"~INS21", T98TTok::Own},
    {"~INS22", T98TTok::Own},
    {"~INS23", T98TTok::Own},
    {"~INS24", T98TTok::Own},
    {"~INS25", T98TTok::Own},
};

// Copy A on the preprinted third of a page, (column, line) from the slot's top.
constexpr TCopyAItem kT98TCopyA[] = {
    {T98TCopyA::Mark, "CorrectedG", 33, 2.9},
    {T98TCopyA::PayerLine, "1", 6.5, 4.8},
    {T98TCopyA::PayerLine, "2", 6.5, 5.8},
    {T98TCopyA::PayerLine, "3", 6.5, 6.8},
    {T98TCopyA::PayerLine, "4", 6.5, 7.8},
    {T98TCopyA::PayerTelephone, "", 6.5, 8.8},
    {T98TCopyA::PayerTin, "", 10, 10.8},
    {T98TCopyA::RecipientTin, "", 27, 10.8},
    {T98TCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98TCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98TCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98TCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98TCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98TCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {T98TCopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {T98TCopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {T98TCopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {T98TCopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {T98TCopyA::Text, "Account", 6.5, 19.8},
    {T98TCopyA::Amount, "Box1", 42, 5.9, kAmountMask13},
    {T98TCopyA::Amount, "Box2", 42, 8.9, kAmountMask13},
    {T98TCopyA::Mark, "Box3", 66, 10.95},
    {T98TCopyA::Amount, "Box4", 42, 13.9, kAmountMask13},
    {T98TCopyA::Amount, "Box5", 56, 13.9, kAmountMask13},
    {T98TCopyA::Amount, "Box6", 42, 17.9, kAmountMask13},
    {T98TCopyA::Mark, "Box7", 66, 17.9},
    {T98TCopyA::Mark, "Halftime", 38, 19.8},
    {T98TCopyA::Mark, "Graduate", 52, 19.8},
    {T98TCopyA::Amount, "Box10", 56, 20, kAmountMask13},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kT98TImageCopies[] = {
    {TCopyBox::B, "Copy &B for Student", "T98TB|", 1},
    {TCopyBox::BInstructions, nullptr, "T98TI|"},
    {TCopyBox::C, "Copy &C for Filer", "T98TC|"},
    {TCopyBox::PressureSeal, nullptr, "T98TIPS,T98TB,LTRPSEAL|"},
};
// These are the first three image copies again under their overlay file names; the mailer has no
// row here, so the PCL dialog does not offer it. The two lists are separate, so a copy meant for
// both dialogs needs a row in each. The ampersand in a caption marks its shortcut letter, and the
// instructions rows have no caption.
constexpr TOverlayCopy kT98TOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Student", "1098TB.OVR"},
    {TCopyBox::BInstructions, nullptr, "1098TBI.OVR"},
    {TCopyBox::C, "Copy &C for Filer", "1098TC.OVR"},
};

} // namespace

// The mailer's three areas follow the order of its images: instructions, copy B, then the seal
// panel. The first ends at 0.25 + 3.375 = 3.625, above the second's top of 3.8, which in turn ends
// at 3.8 + 3.2 = 7.0, above the third's 7.375; a taller area must keep these gaps. Copy A divides
// 11 by three in floating point, about 3.667 a slot, where an integer division would give 3.
// Designated initialisers have to stay in the order the members are declared.
TFormPrinting T98TPrinting()
{
    // The instructions page below copy B is two slots high, and the mailer's
    // own instructions a little taller than a copy; the filer's telephone
    // prints whatever the client's choice.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 6.4, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.375, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = 32.4,
            .Tokens = kT98TImageTokens,
            .CopyA = kT98TCopyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = {kT98TImageCopies, kT98TOverlayCopies}};
}
