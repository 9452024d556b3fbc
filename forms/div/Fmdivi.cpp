/*
 * Describes the 1099-DIV form as data: its entry boxes, validation limits, field table, print
 * positions and the settings for import and electronic filing. The constant tables come first and
 * are gathered into one description, which also points to the control report, register and raw
 * layouts kept in their own sources. WithFieldTable joins the field table to that description at
 * compile time. Strings tie the tables together: a field name in a box, limit, token or copy A row
 * has to match its row in kDivFields, and limits and focus rules name controls. DivDescription
 * hands out the finished object.
 */
#include "forms/div/Fmdivi.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "forms/div/RDIVI.h"
#include "forms/div/DivRawLayouts.h"
#include "forms/div/RDiviReg.h"

namespace {

using enum TBoxKind;
// Used both for the box grid and for the client area in the description, so the boxes and the
// window keep the same width.
constexpr int kDivWidth = 778;

// Fixes the grid at three columns; column and row count from zero, so DivCell(2, 5) is the third
// cell of the sixth row.
constexpr TBoxRect DivCell(int col, int row) { return GridCell(kDivWidth, 3, col, row); }

// Eighteen boxes fill six rows of three, and the state tax stands alone in the seventh, so another
// box can take DivCell(1, 6) without moving the rest. The closing number does not follow the grid
// everywhere: the second TIN check box sits in the first row but has 46, between the state at 45
// and the state tax at 47. The state number is a Label with -1, as it is calculated and not typed.
constexpr TBoxRow kDivBoxes[] = {
    {"pnOrdinary", "edOrdinary", "1a Total ordinary dividends", "Ordinary", Amount, "", DivCell(0, 0), 30},
    {"pnQualifiedDividends", "edQualifiedDividends", "1b Qualified dividends", "QualifiedDividends", Amount, "",
     DivCell(1, 0), 31},
    {"pnSecondTINNotice", "chSecondTINNotice", "2nd TIN", "SecondTINNotice", Check, "", DivCell(2, 0), 46},
    {"pnCapital", "edCapital", "2a Total capital gain distr.", "Capital", Amount, "", DivCell(0, 1), 32},
    {"pnS1250", "edS1250", "2b Unrecap. Sec. 1250 gain", "S1250", Amount, "", DivCell(1, 1), 33},
    {"pnS1202", "edS1202", "2c Section 1202 gain", "S1202", Amount, "", DivCell(2, 1), 34},
    {"pnCollectibles", "edCollectibles", "2d Collectibles (28%) gain", "Collectibles", Amount, "", DivCell(0, 2), 35},
    {"pnNondividend", "edNondividend", "3 Nondividend distributions", "Nondividend", Amount, "", DivCell(1, 2), 36},
    {"pnFederal", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", DivCell(2, 2), 37},
    {"pnInvestment", "edInvestment", "5 Investment expenses", "Investment", Amount, "", DivCell(0, 3), 38},
    {"pnForeignTax", "edForeignTax", "6 Foreign tax paid", "ForeignTax", Amount, "", DivCell(1, 3), 39},
    {"pnForeignCountry", "edForeignCountry", "7 Foreign country or U.S. possession", "ForeignCountry", Text, "",
     DivCell(2, 3), 40},
    {"pnCash", "edCash", "8 Cash liquidation distributions", "Cash", Amount, "", DivCell(0, 4), 41},
    {"pnNonCash", "edNonCash", "9 Noncash liquidation distributions", "NonCash", Amount, "", DivCell(1, 4), 42},
    {"pnExempt", "edExempt", "10 Exempt-interest dividends", "Exempt", Amount, "", DivCell(2, 4), 43},
    {"pnPrivate", "edPrivate", "11 Specified private activity bond int. div.", "Private", Amount, "",
     DivCell(0, 5), 44},
    {"pnPayerState1", "coPayerState1", "12 State", "ReportingState", State, "", DivCell(1, 5), 45},
    {"pnPayerState1ID", "dblbPayerState1ID", "13 State identification no.", "PayerState1Number", Label, "",
     DivCell(2, 5), -1},
    {"pnStateTax", "edStateTax", "14 State tax withheld", "StateTax", Amount, "", DivCell(0, 6), 47},
};

constexpr const char* kDivFocusColour[] = {"pnForeign", "pnSecondTINNotice"};
// The parts of a total must not exceed it; equal amounts pass.
constexpr TLimitCheck kDivLimits[] = {
    {"QualifiedDividends", "Ordinary", "edQualifiedDividends", 1062},
    {"S1250", "Capital", "edS1250", 1065},
    {"S1202", "Capital", "edS1202", 1066},
    {"Collectibles", "Capital", "edCollectibles", 1070},
};
constexpr const char* kDivFocusBounce[] = {"coCFSP"};
// Ties the payer's state number to the state chosen in ReportingState. The same pair serves the
// entry rules and the electronic file's special data, so a change here reaches both.
constexpr TPayerStatePair kDivPayerStates[] = {{"PayerState1Number", "ReportingState"}};
// The coCFSP combo is also named in kDivFocusBounce, so a rename has to be made in both lists.
constexpr const char* kDivDropDown[] = {"coState", "coCFSP"};

// ---- The fields, in the text import's order ----
constexpr unsigned kDivBox = U::RollBox;
// For amounts that count towards the form's total. Boxes 1b and 2b to 2d are parts of 1a and 2a,
// as the limits above show, so they take kDivBox instead: with 500 in 1a, of which 300 is in 1b,
// the total takes 500, where marking both would make it 800. Exempt counts towards the total too
// but has no RollBox, so it names AmountTotal directly.
constexpr unsigned kDivTotal = U::AmountTotal | U::RollBox;
// Exempt-interest and private activity dividends are read from a 2012 record only.
constexpr TIrstaxStretch kDivOf2012 = {0, 0, IX::Amount, IW::AmountsOf2012};
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kDivFields[] = {
    {"SecondTINNotice", F::Flag, U::RollAlways, 0, 15, 0, "SecondTinNotice", {544, 544, IX::Flag, IW::Always, '2'}},
    {"Ordinary", F::Amount, kDivTotal, 7, 16, '1'},
    {"QualifiedDividends", F::Amount, kDivBox, 8, 17, '2'},
    {"Capital", F::Amount, kDivTotal, 9, 18, '3'},
    {"S1250", F::Amount, kDivBox, 10, 19, '6'},
    {"S1202", F::Amount, kDivBox, 11, 20, '7'},
    {"Collectibles", F::Amount, kDivBox, 12, 21, '8'},
    {"Nondividend", F::Amount, kDivTotal, 13, 22, '9'},
    {"Federal", F::Amount, U::Federal | kDivBox, 14, 23, 'A'},
    {"Investment", F::Amount, kDivBox, 15, 24, 'B'},
    {"ForeignTax", F::Amount, kDivBox, 16, 25, 'C'},
    {"ForeignCountry", F::Text, kDivBox, 6, 26, 0, "ForeignCountry", {547, 556, IX::Text, IW::AmountsOfYear}},
    {"Cash", F::Amount, kDivTotal, 17, 27, 'D'},
    {"NonCash", F::Amount, kDivTotal, 18, 28, 'E'},
    {"Exempt", F::Amount, U::AmountTotal, 19, 29, 'F', nullptr, kDivOf2012},
    {"Private", F::Amount, 0, 20, 30, 'G', nullptr, kDivOf2012},
    {"ReportingState", F::Text, 0, 21, 31},
    {"StateTax", F::Amount, U::StateTax, 22, 33, 0, nullptr, {723, 734, IX::Amount, IW::AmountsOfYear}},
    {"PayerState1Number", F::Calculated, 0, 0, 32},
};

// ---- Printing ----
using DivTok = TFormTokenKind;
using DivCopyA = TCopyAKind;
// Links each marker in the form images to the field that fills it and the way it is written. The
// amounts share kAmountMask11 here, while copy A below uses kAmountMask12. The second TIN notice
// is a check mark, and boxes 7, 12 and 13 are plain text.
constexpr TFormToken kDivTokens[] = {
    {"~2TIN", DivTok::Check, "SecondTINNotice"},
    {"~1A", DivTok::Amount, "Ordinary", kAmountMask11},
    {"~1B", DivTok::Amount, "QualifiedDividends", kAmountMask11},
    {"~2A", DivTok::Amount, "Capital", kAmountMask11},
    {"~2B", DivTok::Amount, "S1250", kAmountMask11},
    {"~2C", DivTok::Amount, "S1202", kAmountMask11},
    {"~2D", DivTok::Amount, "Collectibles", kAmountMask11},
    {"~3", DivTok::Amount, "Nondividend", kAmountMask11},
    {"~4", DivTok::Amount, "Federal", kAmountMask11},
    {"~5", DivTok::Amount, "Investment", kAmountMask11},
    {"~6", DivTok::Amount, "ForeignTax", kAmountMask11},
    {"~7", DivTok::Text, "ForeignCountry"},
    {"~8", DivTok::Amount, "Cash", kAmountMask11},
    {"~9", DivTok::Amount, "NonCash", kAmountMask11},
    {"~10", DivTok::Amount, "Exempt", kAmountMask11},
    {"~11", DivTok::Amount, "Private", kAmountMask11},
    {"~12", DivTok::Text, "ReportingState"},
    {"~13", DivTok::Text, "PayerState1Number", """", 13},
    {"~14", DivTok::Amount, "StateTax", kAmountMask11},
};
constexpr TCopyAItem kDivCopyA[] = {
    {DivCopyA::Mark, "CorrectedG", 33, 2.9},
    {DivCopyA::PayerLine, "1", 6.5, 5.5},
    {DivCopyA::PayerLine, "2", 6.5, 6.5},
    {DivCopyA::PayerLine, "3", 6.5, 7.5},
    {DivCopyA::PayerLine, "4", 6.5, 8.5},
    {DivCopyA::PayerLine, "5", 6.5, 9.5},
    {DivCopyA::PayerTelephone, "", 6.5, 10.25},
    {DivCopyA::PayerTin, "", 10, 14.5},
    {DivCopyA::RecipientTin, "", 27, 14.5},
    {DivCopyA::RecipientLine, "1", 6.5, 18, "", 10, TCopyAWhen::NotFedCopyA},
    {DivCopyA::RecipientLine, "2", 6.5, 19, "", 10, TCopyAWhen::NotFedCopyA},
    {DivCopyA::RecipientLine, "3", 6.5, 20, "", 10, TCopyAWhen::NotFedCopyA},
    {DivCopyA::RecipientLine, "4", 6.5, 21, "", 10, TCopyAWhen::NotFedCopyA},
    {DivCopyA::RecipientLine, "5", 6.5, 22, "", 10, TCopyAWhen::NotFedCopyA},
    {DivCopyA::RecipientLine, "6", 6.5, 23, "", 10, TCopyAWhen::NotFedCopyA},
    {DivCopyA::Text, "Name1", 6.5, 17.5, "", 10, TCopyAWhen::FedCopyA},
    {DivCopyA::Text, "Name2", 6.5, 18.5, "", 10, TCopyAWhen::FedCopyA},
    {DivCopyA::FedStreet, "", 6.5, 20.8, "", 10, TCopyAWhen::FedCopyA},
    {DivCopyA::Text, "Street2", 6.5, 21.8, "", 10, TCopyAWhen::FedCopyA},
    {DivCopyA::FedCity, "", 6.5, 23.8, "", 10, TCopyAWhen::FedCopyA},
    {DivCopyA::Text, "Account", 7.5, 26.8},
    {DivCopyA::Mark, "SecondTINNotice", 36.25, 26.9},
    {DivCopyA::Amount, "Ordinary", 42, 5.5, kAmountMask12},
    {DivCopyA::Amount, "QualifiedDividends", 42, 8.5, kAmountMask12},
    {DivCopyA::Amount, "Capital", 42, 10.75, kAmountMask12},
    {DivCopyA::Amount, "S1250", 56, 10.75, kAmountMask12},
    {DivCopyA::Amount, "S1202", 42, 14.5, kAmountMask12},
    {DivCopyA::Amount, "Collectibles", 56, 14.5, kAmountMask12},
    {DivCopyA::Amount, "Nondividend", 42, 16.8, kAmountMask12},
    {DivCopyA::Amount, "Federal", 56, 16.8, kAmountMask12},
    {DivCopyA::Amount, "Investment", 56, 18.8, kAmountMask12},
    {DivCopyA::Amount, "ForeignTax", 42, 21.5, kAmountMask12},
    {DivCopyA::Text, "ForeignCountry", 57, 21.5},
    {DivCopyA::Amount, "Cash", 42, 23.8, kAmountMask12},
    {DivCopyA::Amount, "NonCash", 56, 23.8, kAmountMask12},
    {DivCopyA::Amount, "Exempt", 42, 26.5, kAmountMask12},
    {DivCopyA::Amount, "Private", 56, 26.5, kAmountMask12},
    {DivCopyA::Text, "ReportingState", 41, 29.5},
    {DivCopyA::Text, "PayerState1Number", 45, 29.5, "", 10, TCopyAWhen::Always, 10},
    {DivCopyA::Amount, "StateTax", 56, 29.5, kAmountMask12},
};
// Sets the rule for reading amounts from an IRSTAX record for the table as a whole. Exempt and
// Private carry kDivOf2012 in their own rows instead, and StateTax has its own stretch. It must
// stay constexpr, because it is passed to WithFieldTable as a template argument.
constexpr TFieldTableOptions kDivTableOptions{.IrstaxAmounts = TIrstaxWhen::AmountsOfYear};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kDivImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "DIVB|", 1},
    {TCopyBox::BInstructions, nullptr, "DIVI|"},
    {TCopyBox::C, "Copy &C for Payer", "DIVC|"},
    {TCopyBox::PressureSeal, nullptr, "DIVI,DIVB,LEGPSEAL|"},
};
// PressureSeal has an entry in the image list only. A null caption, as for the instructions, means
// this table supplies no text for that box.
constexpr TOverlayCopy kDivOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "DIVB.OVR"},
    {TCopyBox::BInstructions, nullptr, "DIVBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "DIVC.OVR"},
};
// Only the addresses of the report, register and raw layouts are taken here, so it does not matter
// whether those objects are initialised yet. The three pressure-seal rectangles follow the order
// of the images in kDivImageCopies: instructions, form, then the seal panel. Each gives width,
// height, left and top, and they must not overlap: the instructions end at 0.625 + 4.4272 =
// 5.0522, above the form at 5.25, which ends at 9.95, above the panel at 11.0. That panel ends at
// 13.75, so the mailer needs a sheet longer than 11 inches.
const TFormDescription kDivDescription = WithFieldTable<kDivFields, kDivTableOptions>({
    .Identity = {.Row = 1,
                 .DesignCaption = "1099 DIV",
                 .OmbCaption = "OMB No. 1545-0110",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kDivWidth, 411),
                 .FirstAmountBox = "edOrdinary",
                 .Customize = false,
                 .FocusColourBoxes = kDivFocusColour,
                 .OtherClientsCaption = "Another Client's Returns"},
    .Window = {.ClassName = QLatin1StringView("TfwDIVI"),
               .FormCode = QLatin1StringView("1"),
               .MenuPosition = 8,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kDivBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .LimitChecks = kDivLimits,
              .FocusBounce = kDivFocusBounce,
              .PayerStates = kDivPayerStates,
              .PayerStatesRefresh = TPayerStateRefresh::WithFilerHeader},
    .Entry = {.DropDownCombos = kDivDropDown},
    .ControlReport = &DivControlReport(),
    .Register = &DiviRegister(),
    .RawLayouts = &DivRawLayouts(),
    .Printing = {.Second = {7.3193, 4.4272, 0.5, 0.25},
                 .PressureSeal = {{7.3193, 4.4272, 0.625, 0.625}, {7.3, 4.7, 0.625, 5.25}, {7.3, 2.75, 0.5, 11.0}},
                 .TypeBoxColumn1096 = 58.5,
                 .Tokens = kDivTokens,
                 .CopyA = kDivCopyA,
                 .Copies = {kDivImageCopies, kDivOverlayCopies}},
    .Locate = {.NameWidth = 25},
    .TextImport = {.AddAmountsOnRollup = false},
    .IrstaxImport = {.StateRule = TIrstaxStateRule::ReportingState, .StateTax = "StateTax"},
    .Efile = {.WriterClass = "TMag1099DIV", .TypeOfReturn = "1",
              .SpecialData = kDivPayerStates, .CombinedFederalState = true},
});

} // namespace

// Returns the same object on every call, and it lives until the program ends, so callers may keep
// the reference. The object is const but not constexpr, so static initialisers in other sources
// should not read it.
const TFormDescription& DivDescription()
{
    return kDivDescription;
}
