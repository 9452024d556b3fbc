/*
 * Defines the 1099-MISC form as a set of tables that the shared form template works from, with no
 * form-specific procedure of its own. One table lays out the entry boxes, another lists the data
 * fields with their import, export and total rules, and others place the values on printed copies.
 * The tables refer to each other by field name and control name, so a name must be spelled the
 * same wherever it occurs. kMiscDescription ties them together with the control report, the
 * register and the raw layouts, and MiscDescription gives access to the result.
 */
#include "forms/misc/fmMISC.h"

#include "forms/misc/Rmisc.h"
#include "forms/misc/MiscRawLayouts.h"
#include "forms/misc/RMiscReg.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
// Serves both the grid and the client area, so the boxes and the window keep the same width. It
// divides evenly into three columns of 217 but not into two, where half is 325.5.
constexpr int kMiscWidth = 651;

// Half-width cell. Columns are 0 and 1, and rows count from 0 at the top.
constexpr TBoxRect MiscCell(int col, int row) { return GridCell(kMiscWidth, 2, col, row); }
// Third-width cell, with columns 0 to 2. It shares its row numbers with MiscCell, so a row has to
// use one helper throughout or its boxes would overlap. Rows 5, 8 and 9 are in thirds and the
// others in halves.
constexpr TBoxRect MiscThird(int col, int row) { return GridCell(kMiscWidth, 3, col, row); }

// The fourth value is the field name and must match an entry in kMiscFields. The last value runs
// from 30 to 50 in reading order without a gap, so a box put in the middle means renumbering those
// after it. Boxes 11 and 12 are shaded: they have no field and take -1, which leaves the sequence
// unbroken. The two payer state numbers have no box here because they are calculated.
constexpr TBoxRow kMiscBoxes[] = {
    {"pnRents", "edRents", "1 Rents", "Rents", Amount, "", MiscCell(0, 0), 30},
    {"pnRoyalties", "edRoyalties", "2 Royalties", "Royalties", Amount, "", MiscCell(1, 0), 31},
    {"pnOther", "edOther", "3 Other income", "Other", Amount, "", MiscCell(0, 1), 32},
    {"pnFederal", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", MiscCell(1, 1), 33},
    {"pnFishing", "edFishing", "5 Fishing boat proceeds", "Fishing", Amount, "", MiscCell(0, 2), 34},
    {"pnMedical", "edMedical", "6 Medical and health care", "Medical", Amount, "", MiscCell(1, 2), 35},
    {"pnNonemployee", "edNonemployee", "7 Nonemployee compensation", "Nonemployee", Amount, "", MiscCell(0, 3), 36},
    {"pnSubstitute", "edSubstitute", "8 Substitute payments...", "Substitute", Amount, "", MiscCell(1, 3), 37},
    {"pnDirectSales", "chDirectSales", "9 Direct sales of $5,000 or more", "DirectSalesIndicator", Check, "",
     MiscCell(0, 4), 38},
    {"pnCropInsurance", "edCropInsurance", "10 Crop insurance proceeds ", "CropInsurance", Amount, "",
     MiscCell(1, 4), 39},
    {"pnBox11", "pnBox11Shade", "11", "", Shaded, "", MiscThird(0, 5), -1},
    {"pnBox12", "pnBox12Shade", "12", "", Shaded, "", MiscThird(1, 5), -1},
    {"pnSecondTINNotice", "chSecondTINNotice", "2nd TIN", "SecondTINNotice", Check, "", MiscThird(2, 5), 40},
    {"pnExcessGoldenParachute", "edExcessGoldenParachute", "13 Excess golden pararchute", "ExcessGoldenParachute",
     Amount, "", MiscCell(0, 6), 41},
    {"pnAttorneyFees", "edAttorneyFees", "14 Gross proceeds paid to...", "AttorneyFees", Amount, "", MiscCell(1, 6), 42},
    {"pnBox15a", "edBox15a", "15a Section 409A deferrals", "Box15a", Amount, "", MiscCell(0, 7), 43},
    {"pnBox15b", "edBox15b", "15b Section 409A income", "Box15b", Amount, "", MiscCell(1, 7), 44},
    {"pnState1IncomeTax", "edState1IncomeTax", "16 State tax withheld", "State1IncomeTax", Amount, "",
     MiscThird(0, 8), 45},
    {"pnPayerState1", "coPayerState1", "17 State/Payer's state no.", "State1", State, "", MiscThird(1, 8), 46},
    {"pnState1Income", "edState1Income", "18 State income", "State1Income", Amount, "", MiscThird(2, 8), 47},
    {"pnState2IncomeTax", "edState2IncomeTax", "State 2 tax withheld", "State2IncomeTax", Amount, "",
     MiscThird(0, 9), 48},
    {"pnPayerState2", "coPayerState2", "State 2", "State2", State, "", MiscThird(1, 9), 49},
    {"pnState2Income", "edState2Income", "State 2 income", "State2Income", Amount, "", MiscThird(2, 9), 50},
};

// These are panel names, not the names of the check boxes inside them. Both check boxes of
// kMiscBoxes are covered through their panels, and pnForeign comes from outside that table.
constexpr const char* kMiscFocusColour[] = {"pnForeign", "pnSecondTINNotice", "pnDirectSales"};
constexpr const char* kMiscFocusBounce[] = {"coCFSP", "coPayerState1", "coPayerState2"};
// Each pair names a calculated number field first and the state field it goes with second. The
// list is used twice, as the entry rules' payer states and as the e-file's special data, so a
// change here affects both.
constexpr TPayerStatePair kMiscPayerStates[] = {
    {"PayerState1Number", "State1"},
    {"PayerState2Number", "State2"},
};
// Holds the combos of kMiscFocusBounce plus coState. A further state combo would need adding to
// both lists.
constexpr const char* kMiscDropDown[] = {"coState", "coCFSP", "coPayerState1", "coPayerState2"};

// ---- The fields, in the text import's order ----
constexpr unsigned kMiscBox = U::RollBox;
// For amounts that count towards the form's amount total. Federal and state tax carry their own
// use bits instead, and boxes 15a and 15b and the state incomes have kMiscBox alone, so they are
// left out of that total. In the table below, row order is the text import's order and must not be
// changed to suit the export, which has its own number: Rents is the third row but export place 6.
// A place or column of 0 means the field has none, as with the 2nd TIN notice.
constexpr unsigned kMiscTotal = U::AmountTotal | U::RollBox;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kMiscFields[] = {
    {"DirectSalesIndicator", F::Flag, kMiscBox, 14, 23, 0, "DirectSales", {547, 547, IX::Flag, IW::Amounts, '1'}},
    {"SecondTINNotice", F::Flag, U::RollAlways, 0, 0, 0, "SecondTinNotice", {544, 544, IX::Flag, IW::Always, '2'}},
    {"Rents", F::Amount, kMiscTotal, 6, 15, '1'},
    {"Royalties", F::Amount, kMiscTotal, 7, 16, '2'},
    {"Other", F::Amount, kMiscTotal, 8, 17, '3'},
    {"Federal", F::Amount, U::Federal | kMiscBox, 9, 18, '4'},
    {"Fishing", F::Amount, kMiscTotal, 10, 19, '5'},
    {"Medical", F::Amount, kMiscTotal, 11, 20, '6'},
    {"Nonemployee", F::Amount, kMiscTotal, 12, 21, '7'},
    {"Substitute", F::Amount, kMiscTotal, 13, 22, '8'},
    {"CropInsurance", F::Amount, kMiscTotal, 15, 24, 'A'},
    {"ExcessGoldenParachute", F::Amount, kMiscTotal, 16, 25, 'B'},
    {"AttorneyFees", F::Amount, kMiscTotal, 17, 26, 'C'},
    {"Box15a", F::Amount, kMiscBox, 24, 27, 'D'},
    {"Box15b", F::Amount, kMiscBox, 25, 28, 'E'},
    {"State1", F::Text, kMiscBox, 18, 30},
    {"State1Income", F::Amount, kMiscBox, 19, 32},
    {"State1IncomeTax", F::Amount, U::StateTax | kMiscBox, 20, 29, 0, nullptr, {723, 734, IX::Amount, IW::Amounts}},
    {"State2", F::Text, kMiscBox, 21, 34},
    {"State2Income", F::Amount, kMiscBox, 22, 36},
    {"State2IncomeTax", F::Amount, U::StateTax | kMiscBox, 23, 33},
    {"PayerState1Number", F::Calculated, 0, 0, 31},
    {"PayerState2Number", F::Calculated, 0, 0, 35},
};

// ---- Printing ----
using MiscTok = TFormTokenKind;
using MiscCopyA = TCopyAKind;
// Some tokens begin with another one: ~1 starts ~10 and ~2 starts ~2TIN. They must be matched
// whole, because putting the rents amount in for the ~1 of ~10 would leave a stray 0 behind it. In
// boxes 16 to 18 the ending A stands for the first state and B for the second, while 15A and 15B
// are two separate boxes. A StatePair names its two fields with a comma between them, unlike the
// raw layouts, which use a bar.
constexpr TFormToken kMiscTokens[] = {
    {"~2TIN", MiscTok::Check, "SecondTINNotice"},
    {"~1", MiscTok::Amount, "Rents", kAmountMask11},
    {"~2", MiscTok::Amount, "Royalties", kAmountMask11},
    {"~3", MiscTok::Amount, "Other", kAmountMask11},
    {"~4", MiscTok::Amount, "Federal", kAmountMask11},
    {"~5", MiscTok::Amount, "Fishing", kAmountMask11},
    {"~6", MiscTok::Amount, "Medical", kAmountMask11},
    {"~7", MiscTok::Amount, "Nonemployee", kAmountMask11},
    {"~8", MiscTok::Amount, "Substitute", kAmountMask11},
    {"~9", MiscTok::Check, "DirectSalesIndicator"},
    {"~10", MiscTok::Amount, "CropInsurance", kAmountMask11},
    {"~13", MiscTok::Amount, "ExcessGoldenParachute", kAmountMask11},
    {"~14", MiscTok::Amount, "AttorneyFees", kAmountMask11},
    {"~15A", MiscTok::Amount, "Box15a", kAmountMask12},
    {"~15B", MiscTok::Amount, "Box15b", kAmountMask12},
    {"~16A", MiscTok::Amount, "State1IncomeTax", kAmountMask11},
    {"~17A", MiscTok::StatePair, "State1,PayerState1Number", """", 15},
    {"~18A", MiscTok::Amount, "State1Income", kAmountMask11},
    {"~16B", MiscTok::Amount, "State2IncomeTax", kAmountMask11},
    {"~17B", MiscTok::StatePair, "State2,PayerState2Number", """", 15},
    {"~18B", MiscTok::Amount, "State2Income", kAmountMask11},
};
// Here the horizontal position comes before the vertical one, the reverse of the raw layouts:
// Rents is 42, 5.5 here and 4.5, 38 in the laser list. The recipient's block occurs twice in the
// same area, as six numbered lines for NotFedCopyA and as separate name, street and city entries
// for FedCopyA. The two conditions exclude each other, so only one version prints. Keep the
// condition on each of these entries, or both would print on top of each other.
constexpr TCopyAItem kMiscCopyA[] = {
    {MiscCopyA::Mark, "CorrectedG", 33, 2.9},
    {MiscCopyA::PayerLine, "1", 6.5, 4.9},
    {MiscCopyA::PayerLine, "2", 6.5, 5.9},
    {MiscCopyA::PayerLine, "3", 6.5, 6.9},
    {MiscCopyA::PayerLine, "4", 6.5, 7.9},
    {MiscCopyA::PayerLine, "5", 6.5, 8.9},
    {MiscCopyA::PayerTelephone, "", 6.5, 10.8},
    {MiscCopyA::PayerTin, "", 10, 14.5},
    {MiscCopyA::RecipientTin, "", 27, 14.5},
    {MiscCopyA::RecipientLine, "1", 6.5, 17.5, "", 10, TCopyAWhen::NotFedCopyA},
    {MiscCopyA::RecipientLine, "2", 6.5, 18.5, "", 10, TCopyAWhen::NotFedCopyA},
    {MiscCopyA::RecipientLine, "3", 6.5, 19.5, "", 10, TCopyAWhen::NotFedCopyA},
    {MiscCopyA::RecipientLine, "4", 6.5, 20.5, "", 10, TCopyAWhen::NotFedCopyA},
    {MiscCopyA::RecipientLine, "5", 6.5, 21.5, "", 10, TCopyAWhen::NotFedCopyA},
    {MiscCopyA::RecipientLine, "6", 6.5, 22.5, "", 10, TCopyAWhen::NotFedCopyA},
    {MiscCopyA::Text, "Name1", 6.5, 17.4, "", 10, TCopyAWhen::FedCopyA},
    {MiscCopyA::Text, "Name2", 6.5, 18.4, "", 10, TCopyAWhen::FedCopyA},
    {MiscCopyA::FedStreet, "", 6.5, 20.8, "", 10, TCopyAWhen::FedCopyA},
    {MiscCopyA::Text, "Street2", 6.5, 21.8, "", 10, TCopyAWhen::FedCopyA},
    {MiscCopyA::FedCity, "", 6.5, 23.8, "", 10, TCopyAWhen::FedCopyA},
    {MiscCopyA::Text, "Account", 7, 26.8},
    {MiscCopyA::Mark, "SecondTINNotice", 36.4, 26.85},
    {MiscCopyA::Amount, "Rents", 42, 5.5, kAmountMask12},
    {MiscCopyA::Amount, "Royalties", 42, 8.5, kAmountMask12},
    {MiscCopyA::Amount, "Other", 42, 10.8, kAmountMask12},
    {MiscCopyA::Amount, "Federal", 56, 10.8, kAmountMask12},
    {MiscCopyA::Amount, "Fishing", 42, 14.5, kAmountMask12},
    {MiscCopyA::Amount, "Medical", 56, 14.5, kAmountMask12},
    {MiscCopyA::Amount, "Nonemployee", 42, 18.8, kAmountMask12},
    {MiscCopyA::Amount, "Substitute", 56, 18.8, kAmountMask12},
    {MiscCopyA::Mark, "DirectSalesIndicator", 52.4, 21.9},
    {MiscCopyA::Amount, "CropInsurance", 56, 21.8, kAmountMask12},
    {MiscCopyA::Amount, "ExcessGoldenParachute", 42, 26.8, kAmountMask12},
    {MiscCopyA::Amount, "AttorneyFees", 56, 26.8, kAmountMask12},
    {MiscCopyA::Amount, "State1IncomeTax", 42, 28.9, kAmountMask12},
    {MiscCopyA::StatePair, "State1,PayerState1Number", 55, 28.9, "", 9},
    {MiscCopyA::Amount, "State1Income", 69, 28.9, kAmountMask11},
    {MiscCopyA::Amount, "Box15a", 8, 29.5, kAmountMask13},
    {MiscCopyA::Amount, "Box15b", 25, 29.5, kAmountMask13},
    {MiscCopyA::Amount, "State2IncomeTax", 42, 30, kAmountMask12},
    {MiscCopyA::StatePair, "State2,PayerState2Number", 55, 30, "", 9},
    {MiscCopyA::Amount, "State2Income", 69, 30, kAmountMask11},
};
// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kMiscImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "MISB|", 1},
    {TCopyBox::BInstructions, nullptr, "MISI|"},
    {TCopyBox::C, "Copy &C for Payer", "MISC|"},
    {TCopyBox::One, "Copy &1 for State Tax Department", "MIS1|"},
    {TCopyBox::Two, "Copy &2 for Recipient's State Return", "MIS2|"},
    {TCopyBox::PressureSeal, nullptr, "MISI,MISB,LEGPSEAL|"},
    // The client prints no instructions: copy 2 stands in, and the mailer goes without them.
    {TCopyBox::BInstructionsSuppressed, "COPY 2", "MIS2|", 0, 2330},
    {TCopyBox::PressureSealSuppressed, nullptr, "MISB,MIS2,LEGPSEALBL|"},
};
// Covers the same five plain copies as the image table, with the same captions. The pressure seal
// and the copies with instructions suppressed are listed only in kMiscImageCopies, so they have no
// overlay here.
constexpr TOverlayCopy kMiscOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "MISB.OVR"},
    {TCopyBox::BInstructions, nullptr, "MISBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "MISC.OVR"},
    {TCopyBox::One, "Copy &1 for State Tax Department", "MIS1.OVR"},
    {TCopyBox::Two, "Copy &2 for Recipient's State Return", "MIS2.OVR"},
};
// The field table is a template argument, so kMiscFields has to remain a compile-time constant.
// The reports and raw layouts are held by address, and taking an address does not read the object,
// so it does not matter which source file's statics are set up first. FirstAmountBox must name an
// edit in kMiscBoxes, and the IRSTAX StateTax must name a field in kMiscFields. Combined federal
// and state filing is set in three places that belong together: CfspReport, the IRSTAX state rule
// and CombinedFederalState.
const TFormDescription kMiscDescription = WithFieldTable<kMiscFields>({
    .Identity = {.Row = 0,
                 .DesignCaption = "1099 MISC",
                 .OmbCaption = "OMB No. 1545-0115",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kMiscWidth, 486),
                 .FirstAmountBox = "edRents",
                 .Customize = true,
                 .FocusColourBoxes = kMiscFocusColour,
                 .CfspReport = TCfspReportEnabling::Always},
    .Window = {.ClassName = QLatin1StringView("TfwMISC"),
               .FormCode = QLatin1StringView("A"),
               .MenuPosition = 14,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kMiscBoxes,
    .Rules = {.DefaultTinType = "SSN", .FocusBounce = kMiscFocusBounce, .PayerStates = kMiscPayerStates},
    .Entry = {.DropDownCombos = kMiscDropDown, .StateIdHints = true},
    .ControlReport = &MiscControlReport(),
    .Register = &MiscRegister(),
    .RawLayouts = &MiscRawLayouts(),
    .Printing = {.TypeBoxColumn1096 = 17.75,
                 .SuppressInstructionsChoice = true,
                 .Tokens = kMiscTokens,
                 .CopyA = kMiscCopyA,
                 .Copies = {kMiscImageCopies, kMiscOverlayCopies}},
    .TextImport = {.AddAmountsOnRollup = true},
    .IrstaxImport = {.StateRule = TIrstaxStateRule::State1FromCfsp, .StateTax = "State1IncomeTax"},
    .Efile = {.WriterClass = "TMag1099MISC", .TypeOfReturn = "A",
              .SpecialData = kMiscPayerStates, .CombinedFederalState = true},
});

} // namespace

// Gives out the single description by reference. It is built from calls into other source files
// during static set-up, so a global elsewhere may keep its address but should not read its
// contents before main starts.
const TFormDescription& MiscDescription()
{
    return kMiscDescription;
}

