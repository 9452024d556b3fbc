/*
 * Defines the 1099-INT form by tables alone: entry boxes, fields, print tokens, Copy A positions
 * and the copies on offer. They meet in kIntDescription, where WithFieldTable takes the fields and
 * their options as template arguments and the other tables as members, next to the addresses of
 * the control report, the register and the raw layouts. What ties the tables together is the field
 * name as a string, so a renamed field has to be followed through the boxes, tokens, Copy A, the
 * report and the raw layouts.
 */
#include "forms/int/fmINT.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "forms/int/RInt.h"
#include "forms/int/IntRawLayouts.h"
#include "forms/int/RIntReg.h"

namespace {

using enum TBoxKind;
// Used for the grid cells and for ClientArea, so that the boxes and the window keep the same
// width.
constexpr int kIntWidth = 787;

// Three columns, with column and row counted from 0. The fifteen boxes below fill rows 0 to 4
// completely, so one more box needs a new row and a greater height in ClientArea.
constexpr TBoxRect IntCell(int col, int row) { return GridCell(kIntWidth, 3, col, row); }

// The last number is -1 for the two labels, which take no input, and otherwise runs from 30 to 42
// without a gap. It does not follow the grid: the second TIN box stands in the first row but has
// 40, after the CUSIP. The RTN box names no field because the number belongs to the client and not
// to the row.
constexpr TBoxRow kIntBoxes[] = {
    {"pnClientRTN", "dbtextClientRTN", "Payer's RTN", "", Label, "", IntCell(0, 0), -1},
    {"pnInterestIncome", "edInterestIncome", "1 Interest income", "InterestIncome", Amount, "", IntCell(1, 0), 30},
    {"pnSecondTINNotice", "chSecondTINNotice", "2nd TIN", "SecondTINNotice", Check, "", IntCell(2, 0), 40},
    {"pnEarly", "edEarly", "2 Early withdrawal penalty", "Early", Amount, "", IntCell(0, 1), 31},
    {"pnInterestOnBonds", "edInterestOnBonds", "3 Interest on U.S. Savings Bonds...", "InterestOnBonds", Amount, "",
     IntCell(1, 1), 32},
    {"pnFederal", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", IntCell(2, 1), 33},
    {"pnInvestment", "edInvestment", "5 Investment expenses", "Investment", Amount, "", IntCell(0, 2), 34},
    {"pnForeignTax", "edForeignTax", "6 Foreign tax paid", "ForeignTax", Amount, "", IntCell(1, 2), 35},
    {"pnForeignCountry", "edForeignCountry", "7 Foreign country or U.S. possession", "ForeignCountry", Text, "",
     IntCell(2, 2), 36},
    {"pnTaxExempt", "edTaxExempt", "8 Tax-exempt interest", "TaxExempt", Amount, "", IntCell(0, 3), 37},
    {"pnPrivateActivity", "edPrivateActivity", "9 Specified private activity bond interest", "PrivateActivity",
     Amount, "", IntCell(1, 3), 38},
    {"pnCUSIP", "edCUSIP", "10 Tax-exempt bond CUSIP no.", "CUSIP", Upper, "", IntCell(2, 3), 39},
    {"pnPayerState1", "coPayerState1", "11 State", "ReportingState", State, "", IntCell(0, 4), 41},
    {"pnPayerState1ID", "dblbPayerState1ID", "12 State identification no.", "PayerState1Number", Label, "",
     IntCell(1, 4), -1},
    {"pnStateTax", "edStateTax", "13 State tax withheld", "StateTax", Amount, "", IntCell(2, 4), 42},
};

// pnForeign, like coCFSP and coState below, is not among kIntBoxes: these names refer to controls
// that the form has besides its own boxes.
constexpr const char* kIntFocusColour[] = {"pnForeign", "pnSecondTINNotice"};
constexpr const char* kIntFocusBounce[] = {"coCFSP"};
// The state number is a calculated field and appears in a label, so it is not typed; this pair
// ties it to the state that is chosen. Both Rules.PayerStates and Efile.SpecialData use the table,
// so a change here reaches the window and the electronic file alike.
constexpr TPayerStatePair kIntPayerStates[] = {{"PayerState1Number", "ReportingState"}};
constexpr const char* kIntDropDown[] = {"coState", "coCFSP"};

// ---- The fields, in the text import's order ----
constexpr unsigned kIntBox = U::RollBox;
// Marks the amounts that are also totalled, boxes 1, 3 and 8. In the table below the order of the
// rows is that of the text import, so a row must not be moved for looks; the export place is a
// number of its own. The amount codes equal the box numbers, and box 7 has none because it is a
// text. An IRSTAX stretch counts both ends: 544 to 544 is one character, 723 to 734 is twelve.
constexpr unsigned kIntTotal = U::AmountTotal | U::RollBox;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kIntFields[] = {
    {"SecondTINNotice", F::Flag, U::RollAlways, 0, 15, 0, "SecondTinNotice", {544, 544, IX::Flag, IW::Always, '2'}},
    {"InterestIncome", F::Amount, kIntTotal, 8, 16, '1'},
    {"Early", F::Amount, kIntBox, 9, 17, '2'},
    {"InterestOnBonds", F::Amount, kIntTotal, 10, 18, '3'},
    {"Federal", F::Amount, U::Federal | kIntBox, 11, 19, '4'},
    {"Investment", F::Amount, kIntBox, 12, 20, '5'},
    {"ForeignTax", F::Amount, kIntBox, 13, 21, '6'},
    {"ForeignCountry", F::Text, kIntBox, 7, 22, 0, "ForeignCountry", {547, 556}},
    {"TaxExempt", F::Amount, kIntTotal, 14, 23, '8'},
    {"PrivateActivity", F::Amount, kIntBox, 15, 24, '9'},
    {"CUSIP", F::Text, kIntBox, 5, 25, 0, "Cusip", {587, 599, IX::Text, IW::AmountsOfYear}},
    {"ReportingState", F::Text, 0, 16, 26},
    {"StateTax", F::Amount, U::StateTax, 17, 28, 0, nullptr, {723, 734, IX::Amount, IW::AmountsOfYear}},
    {"PayerState1Number", F::Calculated, 0, 0, 27},
    {"W9Date", F::Date, U::NotImported, 18},
};

// ---- Printing ----
using IntTok = TFormTokenKind;
using IntCopyA = TCopyAKind;
// ~1 is also the beginning of ~10 to ~13, and ~2 of ~2TIN, so a token has to be matched as a whole
// name and not by its first characters. ~RTN is taken from the client, the others from the row.
constexpr TFormToken kIntTokens[] = {
    {"~2TIN", IntTok::Check, "SecondTINNotice"},
    {"~RTN", IntTok::ClientText, "RTN"},
    {"~1", IntTok::Amount, "InterestIncome", kAmountMask11},
    {"~2", IntTok::Amount, "Early", kAmountMask11},
    {"~3", IntTok::Amount, "InterestOnBonds", kAmountMask11},
    {"~4", IntTok::Amount, "Federal", kAmountMask11},
    {"~5", IntTok::Amount, "Investment", kAmountMask11},
    {"~6", IntTok::Amount, "ForeignTax", kAmountMask11},
    {"~7", IntTok::Text, "ForeignCountry"},
    {"~8", IntTok::Amount, "TaxExempt", kAmountMask11},
    {"~9", IntTok::Amount, "PrivateActivity", kAmountMask11},
    {"~10", IntTok::Text, "CUSIP"},
    {"~11", IntTok::Text, "ReportingState"},
    {"~12", IntTok::Text, "PayerState1Number"},
    {"~13", IntTok::Amount, "StateTax", kAmountMask11},
};
// Column comes before row here, the reverse of the raw layouts. The recipient is listed twice over
// the same rows, as six numbered lines for NotFedCopyA and as name, street and city for FedCopyA;
// the two conditions exclude each other, so only one set is printed. Both sets must be moved
// together.
constexpr TCopyAItem kIntCopyA[] = {
    {IntCopyA::Mark, "CorrectedG", 33, 2.9},
    {IntCopyA::PayerLine, "1", 6.5, 4.8},
    {IntCopyA::PayerLine, "2", 6.5, 5.8},
    {IntCopyA::PayerLine, "3", 6.5, 6.8},
    {IntCopyA::PayerLine, "4", 6.5, 7.8},
    {IntCopyA::PayerTelephone, "", 6.5, 8.8},
    {IntCopyA::PayerTin, "", 10, 10.8},
    {IntCopyA::RecipientTin, "", 27, 10.8},
    {IntCopyA::RecipientLine, "1", 6.5, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {IntCopyA::RecipientLine, "2", 6.5, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {IntCopyA::RecipientLine, "3", 6.5, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {IntCopyA::RecipientLine, "4", 6.5, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {IntCopyA::RecipientLine, "5", 6.5, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {IntCopyA::RecipientLine, "6", 6.5, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {IntCopyA::Text, "Name1", 6.5, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {IntCopyA::Text, "Name2", 6.5, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {IntCopyA::FedStreet, "", 6.5, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {IntCopyA::FedCity, "", 6.5, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {IntCopyA::Text, "Account", 7.5, 19.8},
    {IntCopyA::Mark, "SecondTINNotice", 36, 19.8},
    {IntCopyA::ClientText, "RTN", 41.5, 4.8},
    {IntCopyA::Amount, "InterestIncome", 42, 6.8, kAmountMask12},
    {IntCopyA::Amount, "Early", 42, 8.8, kAmountMask12},
    {IntCopyA::Amount, "InterestOnBonds", 42, 10.8, kAmountMask12},
    {IntCopyA::Amount, "Federal", 42, 13.75, kAmountMask12},
    {IntCopyA::Amount, "Investment", 56, 13.75, kAmountMask12},
    {IntCopyA::Amount, "ForeignTax", 42, 15.8, kAmountMask12},
    {IntCopyA::Text, "ForeignCountry", 55.5, 15.8, "", 10, TCopyAWhen::Always, 0, 12},
    {IntCopyA::Amount, "TaxExempt", 42, 17.8, kAmountMask12},
    {IntCopyA::Amount, "PrivateActivity", 56, 17.8, kAmountMask12},
    {IntCopyA::Text, "CUSIP", 41, 19.8},
    {IntCopyA::Text, "ReportingState", 55, 19.8},
    {IntCopyA::Text, "PayerState1Number", 58, 19.8, "", 10, TCopyAWhen::Always, 11},
    {IntCopyA::Amount, "StateTax", 69, 19.8, kAmountMask11},
};
// The same condition that CUSIP and StateTax give for their own stretches.
constexpr TFieldTableOptions kIntTableOptions{.IrstaxAmounts = TIrstaxWhen::AmountsOfYear};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kIntImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "INTB|", 1},
    {TCopyBox::BInstructions, nullptr, "INTI|"},
    {TCopyBox::C, "Copy &C for Payer", "INTC|"},
    {TCopyBox::PressureSeal, nullptr, "INTI,INTB,LTRPSEAL|"},
};
// Same boxes and captions as the image copies, except that there is no entry for the pressure seal
// form.
constexpr TOverlayCopy kIntOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "INTB.OVR"},
    {TCopyBox::BInstructions, nullptr, "INTBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "INTC.OVR"},
};
// The report, the register and the raw layouts are constants of other source files and may not be
// constructed yet when this one is. Only their addresses are taken here, which does not depend on
// that order; reading one of their members at this point would. Designated members must also
// follow the order of their declaration. Three slots share a page, hence the slot height of 11.0 /
// 3, about 3.67.
const TFormDescription kIntDescription = WithFieldTable<kIntFields, kIntTableOptions>({
    .Identity = {.Row = 2,
                 .DesignCaption = "1099 INT",
                 .OmbCaption = "OMB No. 1545-0112",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kIntWidth, 381),
                 .FirstAmountBox = "edInterestIncome",
                 .Customize = false,
                 .FocusColourBoxes = kIntFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 9,
                 .IrstaxCaption = "IRSTAX file..."},
    .Window = {.ClassName = QLatin1StringView("TfwINT"),
               .FormCode = QLatin1StringView("6"),
               .MenuPosition = 11,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kIntBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .FocusBounce = kIntFocusBounce,
              .PayerStates = kIntPayerStates,
              .PayerStatesRefresh = TPayerStateRefresh::WithFilerHeader},
    .Entry = {.DropDownCombos = kIntDropDown},
    .ControlReport = &IntControlReport(),
    .Register = &IntRegister(),
    .RawLayouts = &IntRawLayouts(),
    .Printing = {.SlotsPerPage = 3,
                 .First = {7.3, 3.2, 0.5, 0.35},
                 .Second = {7.3, 3.3, 0.5, 0.35},
                 .PressureSeal = {{7.3, 3.3, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
                 .PressureSealOnLegal = false,
                 .TypeBoxColumn1096 = 75.5,
                 .Tokens = kIntTokens,
                 .CopyA = kIntCopyA,
                 .CopyASlotHeight = 11.0 / 3,
                 .Copies = {kIntImageCopies, kIntOverlayCopies}},
    .Locate = {.NameWidth = 25},
    .TextImport = {.AddAmountsOnRollup = false},
    .IrstaxImport = {.StateRule = TIrstaxStateRule::ReportingState, .StateTax = "StateTax"},
    .Efile = {.WriterClass = "TMag1099INT", .TypeOfReturn = "6",
              .SpecialData = kIntPayerStates, .CombinedFederalState = true},
});

} // namespace

const TFormDescription& IntDescription()
{
    return kIntDescription;
}
