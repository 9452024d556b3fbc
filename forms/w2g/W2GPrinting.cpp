#include "forms/w2g/W2GPrinting.h"

namespace {

using W2GTok = TFormTokenKind;
using W2GFit = TImageFit;

// Copy A has a form image of its own: it prints with the winner's copies.
constexpr TImageCopy kW2GImageCopies[] = {
    {TCopyBox::A, "Copy &A W-2G for IRS", "W2GA|"},
    {TCopyBox::B, "Copy &B for Winner's Federal Return", "W2GB|"},
    {TCopyBox::C, "Copy &C for Winner's records", "W2GC|"},
    {TCopyBox::CInstructions, nullptr, "W2GI|"},
    {TCopyBox::D, "Copy &D for Payer", "W2GD|"},
    {TCopyBox::One, "Copy &1 for State Tax Department", "W2G1|"},
    {TCopyBox::Two, "Copy &2 for Winner's State Return", "W2G2|"},
    // Only the combination goes to one PDF per winner.
    {TCopyBox::FourUp, "Copy B-C-2 C&ombination", "W2GB,W2GC,W2G2|", 1},
    {TCopyBox::PressureSeal, nullptr, "W2G4UPB,W2G4UPC,W2G4UP2,W2G4UP2,W2G4UPI,W2GPSEAL|"},
};
// Every copy, A included, over its own overlay; the instructions go with copy C.
constexpr TOverlayCopy kW2GOverlayCopies[] = {
    {TCopyBox::A, "Copy &A W-2G for IRS", "W2GA.OVR"},
    {TCopyBox::B, "Copy &B for Winner's Federal Return", "W2GB.OVR"},
    {TCopyBox::CInstructions, nullptr, "W2GCI.OVR"},
    {TCopyBox::C, "Copy &C for Winner's records", "W2GC.OVR"},
    {TCopyBox::D, "Copy &D for Payer", "W2GD.OVR"},
    {TCopyBox::One, "Copy &1 for State Tax Department", "W2G1.OVR"},
    {TCopyBox::Two, "Copy &2 for Winner's State Return", "W2G2.OVR"},
};

// ---- Page layouts, inches from the sheet's top left ----
constexpr double kW2GSlotTop = 0.25;
constexpr double kW2GSlotPitch = 11.0 / 3;

// The combination: three copies in the three slots of one page.
constexpr TImagePlacement kW2GCombination[] = {
    {0, {7.3, 3.2, 0.5, kW2GSlotTop}, W2GFit::Cut},
    {1, {7.3, 3.2, 0.5, kW2GSlotTop + kW2GSlotPitch}, W2GFit::Cut},
    {2, {7.3, 3.2, 0.5, kW2GSlotTop + 2 * kW2GSlotPitch}, W2GFit::Cut},
};
// The pressure-seal sheet on legal paper: four copies and the instructions
// above the mailer, whose addresses print whole.
constexpr TImagePlacement kW2GPressureSeal[] = {
    {0, {2.5, 5, 0.375, 0.375}, W2GFit::Cut},
    {1, {2.5, 5, 2.9685, 0.375}, W2GFit::Cut},
    {2, {2.5, 5, 5.5625, 0.375}, W2GFit::Cut},
    {3, {2.5, 5, 0.375, 5.5}, W2GFit::Cut},
    {4, {5, 5, 2.9375, 5.5}, W2GFit::Cut},
    {5, {7.3, 2.5, 0.5, 11.375}, W2GFit::Cut, -1, true},
};
constexpr TImageLayout kW2GLayouts[] = {
    {3, false, kW2GCombination, TLayoutStep::NewPage},
    {6, false, kW2GPressureSeal, TLayoutStep::NewPage, true},
};

// ---- The tokens of the W-2G images: no filer or recipient TIN tokens, no
// account, no barcode lines or bars, no e-delivery tag ----
constexpr TFormToken kW2GTokens[] = {
    {"~C", W2GTok::Check, "CorrectedG"},
    {"~IND.1", W2GTok::IndiciaLine, "1"},
    {"~IND.2", W2GTok::IndiciaLine, "2"},
    {"~IND.3", W2GTok::IndiciaLine, "3"},
    {"~IND.4", W2GTok::IndiciaLine, "4"},
    {"~IND.5", W2GTok::IndiciaLine, "5"},
    {"~F.1", W2GTok::PayerLine, "1", "", 35},
    {"~F.2", W2GTok::PayerLine, "2", "", 35},
    {"~F.3", W2GTok::PayerLine, "3", "", 35},
    {"~F.4", W2GTok::PayerLine, "4", "", 35},
    {"~F.5", W2GTok::PayerLine, "5", "", 35},
    {"~F.6", W2GTok::ClientTin},
    {"~F.7", W2GTok::ClientText, "TelephoneForQuestions"},
    {"~R.1", W2GTok::Text, "Name1"},
    {"~R.2", W2GTok::Text, "Name2"},
    {"~R.3", W2GTok::StreetApartment, "Street", "", 35, " # "},
    {"~R.4", W2GTok::CityLineFull},
    {"~1", W2GTok::Amount, "Box1", kAmountMask11},
    {"~2", W2GTok::Amount, "Box2", kAmountMask11},
    {"~3", W2GTok::Text, "WagerDescription"},
    {"~4", W2GTok::Date, "Box4"},
    {"~5", W2GTok::Text, "Box5"},
    {"~6", W2GTok::Text, "Box6"},
    {"~7", W2GTok::Amount, "Box7", kAmountMask11},
    {"~8", W2GTok::Text, "Box8"},
    {"~9", W2GTok::ReturnTin},
    {"~10", W2GTok::Text, "Box10"},
    {"~11", W2GTok::Text, "Box11"},
    {"~12", W2GTok::Text, "Box12"},
    {"~13", W2GTok::StatePair, "Box13,PayerStateID"},
    {"~14", W2GTok::Amount, "Box14", kAmountMask11},
};

} // namespace

TFormPrinting W2GPrinting()
{
    TFormPrinting printing;
    printing.SlotsPerPage = 3;
    printing.First = {7.3, 3.2, 0.5, kW2GSlotTop};
    printing.Second = {7.3, 3.2, 0.5, kW2GSlotTop};
    printing.PressureSealOnLegal = true;
    printing.TypeBoxColumn1096 = 7.5;
    printing.Tokens = kW2GTokens;
    printing.OwnTokensOnly = true;
    printing.CopyASlotHeight = kW2GSlotPitch;
    printing.Copies.Images = kW2GImageCopies;
    printing.Copies.Overlays = kW2GOverlayCopies;
    printing.Copies.FourUpLabel = "B-C-2 Combo";
    printing.Copies.FourUpAlone = true;
    printing.Layouts = kW2GLayouts;
    return printing;
}
