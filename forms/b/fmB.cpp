/*
 * Defines the 1099-B form as data and hands it out through BDescription. Box rows place the
 * controls and name their fields; kBFields gives each field's place in export, print-and-mail and
 * the IRSTAX record; further tables hold the hints, the marks that exclude each other and the
 * checks. Names tie the tables together, so renaming a control or a field means following it
 * through all of them. The rows of kBFields stand in the text import's order, which differs from
 * the export places given in them. Apart from the tables there are only a layout helper and one
 * save check.
 */
#include "forms/b/fmB.h"

#include "forms/b/BPrinting.h"
#include "forms/b/BRawLayouts.h"
#include "forms/b/RB.h"
#include "forms/b/RBReg.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

using enum TBoxKind;
constexpr int kBWidth = 778;

// Three columns right of the recipient; the rows are as high as their captions need.
constexpr TBoxRect BCell(int col, int top, int span = 1, int height = 34)
{
    // Only the left edge and the width are taken from the grid, so the row passed to it is always
    // 0. Top and height come from the caller, because a uniform grid could not hold rows of 34, 52
    // and 70.
    const TBoxRect cell = GridCell(kBWidth, 3, col, 0, span);
    return {cell.Left, top, cell.Width, height};
}
// Each row starts where the one above ends plus a gap of 2: 98 + 34 + 2 = 134, 170 + 70 + 2 = 242,
// 314 + 52 + 2 = 368. A change to one row's height has to be carried through all the rows below it
// and to the form's client area.
constexpr int kBRow0 = 98;
constexpr int kBRow1 = 134; // 1c's marks side by side
constexpr int kBRow2 = 170; // 2a and 2b: three lines
constexpr int kBRow3 = 242;
constexpr int kBRow4 = 278;
constexpr int kBRow5 = 314; // 6, 9 and 10: two lines
constexpr int kBRow6 = 368; // 11, 12 and 13
constexpr int kBRow7 = 422;

// Where several rows name one panel, the first gives its rectangle and the others leave theirs
// empty, as LongTerm does after ShortTerm. A caption of two lines takes a CaptionLine row without
// a field and with the number -1, followed by the row of the real control. The years in the
// captions of boxes 9 to 11 are plain text in this table.
constexpr TBoxRow kBBoxes[] = {
    {"pnSecondTINNotice", "chSecondTINNotice", "2nd TIN", "SecondTINNotice", Check, "", {272, 308, 68, 34}, 18},
    {"pnCusip", "edCusip", "CUSIP number", "Cusip", Upper, "", {4, 380, 336, 34}, 21},
    {"pnSale", "dtSale", "1a Date of sale or exchange", "Sale", Date, "", BCell(0, kBRow0), 30},
    {"pnAcquisition", "dtAcquisition", "1b Date of acquisition", "Acquisition", Date, "", BCell(1, kBRow0), 31},
    {"pnBox1c", "chShortTerm", "Short-term", "ShortTerm", Check, "", BCell(0, kBRow1, 2), 32, {}, 0, 0,
     "1c Type of gain or loss"},
    {"pnBox1c", "chLongTerm", "Long-term", "LongTerm", Check, "", {}, 33},
    {"pnSymbol", "edSymbol", "1d Stock or other symbol", "Symbol", Upper, "", BCell(2, kBRow0), 34},
    {"pnQtySold", "edQtySold", "1e Quantity sold", "QtySold", Number, "*13[#]", BCell(2, kBRow1), 35},
    {"pnStocks", "edStocks", "2a Stocks, bonds, etc.", "Stocks", Amount, "", BCell(0, kBRow2, 2, 70), 36},
    {"pnStocks", "chGP", "Gross proceeds", "Gp", Check, "", {}, 37},
    {"pnStocks", "chGPLC", "Gross proceeds less ...", "Gplc", Check, "", {}, 38},
    {"pnBox2b", "lbBox2b1", "allowed based on", "", CaptionLine, "", BCell(2, kBRow2, 1, 70), -1, {}, 0, 0,
     "2b Check if loss not"},
    {"pnBox2b", "lbBox2b2", "amount in box 2a", "", CaptionLine, "", {}, -1},
    {"pnBox2b", "chLossNotAllowed", "", "LossNotAllowed", Check, "", {}, 39},
    {"pnCost", "edCost", "3 Cost or other basis", "Cost", Amount, "", BCell(0, kBRow3), 40},
    {"pnFederal", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", BCell(1, kBRow3), 41},
    {"pnWash", "edWash", "5 Wash sale loss disallowed", "Wash", Amount, "", BCell(2, kBRow3), 42},
    {"pnBox6", "chNoncovered", "Noncovered security", "Noncovered", Check, "", BCell(0, kBRow5, 1, 52), 43, {}, 0,
     0, "6 Check if:"},
    {"pnBox6", "chNoncoveredReported", "Basis reported to IRS", "NoncoveredReported", Check, "", {}, 44},
    {"pnBartering", "edBartering", "7 Bartering", "Bartering", Amount, "", BCell(0, kBRow4), 45},
    {"pnDescription", "edDescription", "8 Description", "Description", Upper, "", BCell(1, kBRow4, 2), 46},
    {"pnProfit", "lbBox9", "2012 on closed contracts", "", CaptionLine, "", BCell(1, kBRow5, 1, 52), -1, {}, 0, 0,
     "9 Profit or loss realized in"},
    {"pnProfit", "edProfit", "", "Profit", Amount, "", {}, 47},
    {"pnUnrealLastYear", "lbBox10", "open contracts-12/31/2011", "", CaptionLine, "", BCell(2, kBRow5, 1, 52), -1,
     {}, 0, 0, "10 Unrealized profit or loss on"},
    {"pnUnrealLastYear", "edUnrealLastYear", "", "UnrealLastYear", Amount, "", {}, 48},
    {"pnUnrealThisYear", "lbBox11", "open contracts-12/31/2012", "", CaptionLine, "", BCell(0, kBRow6, 1, 52), -1,
     {}, 0, 0, "11 Unrealized profit or loss on"},
    {"pnUnrealThisYear", "edUnrealThisYear", "", "UnrealThisYear", Amount, "", {}, 49},
    {"pnAggregate", "edAggregate", "12 Aggregate profit or loss", "Aggregate", Amount, "", BCell(1, kBRow6, 1, 52),
     50},
    {"pnPayerState1", "coPayerState1", "13 Reporting State", "ReportingState", State, "", BCell(2, kBRow6, 1, 52), 51},
    // The payer's id for the reporting state: a click edits the filer's state ids.
    {"pnPayerState1ID", "dblbPayerState1ID", "14 State ID number", "PayerState1Number", Label, "",
     BCell(0, kBRow7), -1},
    {"pnStateTax", "edStateTax", "15 State tax withheld", "StateTax", Amount, "", BCell(1, kBRow7), 52},
};

constexpr const char* kBLossHint = "Enter losses as a negative number|";
// A row gives either the number of a stored text or 0 and a text of its own, never both.
constexpr THintRow kBHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"edCusip", 0,
     "For transactional reporting by brokers, enter the CUSIP (Committee on Uniform Security Identification "
     "Procedures) number of the obligation.|"},
    {"chGP", 0, "Gross proceeds|"},
    {"chGPLC", 0, "Gross proceeds less commissions~and option premiums|"},
    {"edProfit", 0, kBLossHint},
    {"edUnrealLastYear", 0, kBLossHint},
    {"edUnrealThisYear", 0, kBLossHint},
    {"edAggregate", 0, kBLossHint},
};

// Apart from pnForeign these are panels of kBBoxes that hold check boxes and no edit field; their
// names must match the box rows exactly.
constexpr const char* kBFocusColour[] = {"pnSecondTINNotice", "pnForeign", "pnBox1c", "pnBox2b", "pnBox6"};
constexpr const char* kBDropDown[] = {"coState"};
// The id's field comes first, then the field of the state it belongs to. The same pair serves the
// form's rules and the electronic file's special data.
constexpr TPayerStatePair kBPayerStates[] = {{"PayerState1Number", "ReportingState"}};
// A ticked mark clears its partner; both may stay clear, and an import may store both.
constexpr TExclusivePair kBPairs[] = {
    {"chShortTerm", "ShortTerm", "chLongTerm", "LongTerm", false},
    {"chGP", "Gp", "chGPLC", "Gplc", false},
    {"chNoncovered", "Noncovered", "chNoncoveredReported", "NoncoveredReported", false},
};
constexpr const char* kBGrossMarks[] = {"Gp", "Gplc"};
// When box 2a becomes zero, both of its marks are cleared, since there are no proceeds left for
// them to describe. The save check below agrees with this: it accepts a zero amount without a
// mark.
constexpr TClearedAtZero kBClearedAtZero[] = {{"edStocks", "Stocks", kBGrossMarks}};

// Box 2a says how its proceeds were reported: a correction client's return may leave it open.
bool BGrossProceedsReported(TDataSet& row)
{
    // A zero amount passes at once and the marks are not read. With 500 in box 2a and neither mark
    // set the result is false, and the save check's message applies; one mark is enough to pass.
    return row.FieldByName(QStringLiteral("Stocks")).AsCurrency() == 0
           || row.FieldByName(QStringLiteral("Gp")).AsBoolean() || row.FieldByName(QStringLiteral("Gplc")).AsBoolean();
}
// The kind Own takes its test from Holds, so the rule itself lives in the function above. The
// control named is the first of the two marks, not the amount.
constexpr TPlacedSaveCheck kBSaveChecks[] = {
    {TSaveCheckPlace::WithLimits,
     {.Kind = TSaveCheckKind::Own,
      .Control = "chGP",
      .Caption = "You must specify how gross proceeds were reported to IRS",
      .UnlessClientFlag = "CorrectedReturns",
      .Holds = BGrossProceedsReported}},
};

// Boxes 9 to 12 and the others may be losses.
constexpr const char* kBNegativeFields[] = {"Bartering", "Federal"};
constexpr const char* kBDescriptionFields[] = {"Description"};
constexpr TVerifyRow kBVerifyRows[] = {
    {TVerifyRowKind::Blank, "A description should be supplied", kBDescriptionFields},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kBBox = U::RollBox;
using FormFieldLists::IrstaxAmountStretch;
// The payee record's box data is laid out by its own payment year: 2011's
// amount codes and loss mark moved in 2012, which added the quantity and symbol.
constexpr IW kBBothYears = IW::AmountsOfYear;
// A field whose place differs between the years has two stretches, the second for 2011. The loss
// mark is at 626 in 2011 and at 616 in 2012, when 626 falls inside the quantity at 617 to 629.
// Reading it with the wrong year would take a digit of the quantity for the mark.
constexpr IW kB2011 = IW::AmountsOf2011;
// Amounts marked with this alone have no positions of their own; their amount code finds them. The
// codes changed meaning: 3 is Cost in 2012 but Bartering in 2011, where Cost is A. Without the
// year on both stretches, bartering income would land in the cost box. Symbol and QtySold have no
// stretch for 2011 at all.
constexpr IW kB2012 = IW::AmountsOf2012;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch, 2011's stretch
constexpr TFormField kBFields[] = {
    {"SecondTINNotice", F::Flag, U::RollAlways, 0, 16, 0, "SecondTINNotice", {544, 544, IX::Flag, IW::Always, '2'}},
    {"Cusip", F::Text, kBBox, 15, 15, 0, "Cusip", {556, 568, IX::Text, kBBothYears}},
    {"Sale", F::Date, kBBox | U::BlankDate, 14, 17, 0, "Sale", {548, 555, IX::DateOrBlank, kBBothYears}},
    {"Acquisition", F::Date, kBBox | U::BlankDate, 3, 18, 0, "Acquisition", {608, 615, IX::DateOrBlank, kBBothYears}},
    {"ShortTerm", F::Flag, kBBox, 9, 19, 0, "ShortTerm", {546, 546, IX::Flag, kBBothYears, '1'}},
    {"LongTerm", F::Flag, kBBox, 10, 20, 0, "LongTerm", {546, 546, IX::Flag, kBBothYears, '2'}},
    {"Symbol", F::Text, 0, 26, 21, 0, "Symbol", {630, 642, IX::Text, kB2012}},
    {"QtySold", F::Count, U::StrictWhole, 27, 22, 0, "QtySold", {617, 629, IX::StrictWhole, kB2012}},
    {"Stocks", F::Amount, U::AmountTotal | kBBox, 19, 23, '2'},
    {"Gp", F::Flag, kBBox, 17, 24, 0, "Gp", {547, 547, IX::Flag, kBBothYears, '1'}},
    {"Gplc", F::Flag, kBBox, 18, 25, 0, "Gplc", {547, 547, IX::Flag, kBBothYears, '2'}},
    {"LossNotAllowed", F::Flag, kBBox, 8, 26, 0, "LossNotAllowed", {616, 616, IX::Flag, kB2012, '1'},
     {626, 626, IX::Flag, kB2011, '1'}},
    {"Cost", F::Amount, kBBox, 4, 27, '3', nullptr, {.When = kB2012}, IrstaxAmountStretch('A', kB2011)},
    {"Federal", F::Amount, U::Federal | kBBox, 21, 28, '4'},
    {"Wash", F::Amount, kBBox, 5, 29, '5', nullptr, {.When = kB2012}, IrstaxAmountStretch('B', kB2011)},
    {"Noncovered", F::Flag, kBBox, 6, 30, 0, "Noncovered", {545, 545, IX::Flag, kBBothYears, '1'}},
    {"NoncoveredReported", F::Flag, 0, 7, 31, 0, "NoncoveredReported", {545, 545, IX::Flag, kB2012, '2'}},
    {"Bartering", F::Amount, U::AmountTotal | kBBox, 20, 32, '7', nullptr, {.When = kB2012},
     IrstaxAmountStretch('3', kB2011)},
    {"Description", F::Text, kBBox, 16, 33, 0, "Description", {569, 594, IX::Text, kBBothYears}},
    {"Profit", F::Amount, kBBox, 22, 34, '9', nullptr, {.When = kB2012}, IrstaxAmountStretch('6', kB2011)},
    {"UnrealLastYear", F::Amount, kBBox, 23, 35, 'A', nullptr, {.When = kB2012}, IrstaxAmountStretch('7', kB2011)},
    {"UnrealThisYear", F::Amount, kBBox, 24, 36, 'B', nullptr, {.When = kB2012}, IrstaxAmountStretch('8', kB2011)},
    {"Aggregate", F::Amount, kBBox, 25, 37, 'C', nullptr, {.When = kB2012}, IrstaxAmountStretch('9', kB2011)},
    {"ReportingState", F::Text, 0, 28, 38},
    {"StateTax", F::Amount, U::StateTax, 29, 40, 0, nullptr, {723, 734, IX::Amount, kBBothYears}},
    {"PayerState1Number", F::Calculated, 0, 0, 39},
};
// Stocks and Federal keep the codes 2 and 4 in both years, so they carry no stretch and take this
// default. Paired marks share one position with different characters: at 546 a 1 means ShortTerm
// and a 2 LongTerm, so a record can name only one of them.
constexpr TFieldTableOptions kBTableOptions{.RollCfsp = false, .IrstaxAmounts = kBBothYears};

// The last row of boxes starts at 422 and is 34 high, so it ends at 456 and leaves 30 of the
// client height of 486 for the record buttons. FirstAmountBox names the sale date, the first of
// the numbered boxes, not an amount. The roll-forward and text-import settings are not named here
// and keep their defaults, apart from what the field table adds.
const TFormDescription kBDescription = WithFieldTable<kBFields, kBTableOptions>({
    .Identity = {.Row = 7,
                 .DesignCaption = "1099 B",
                 .OmbCaption = "OMB No. 1545-0715",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kBWidth, 486), // the record buttons below box 15
                 .FirstAmountBox = "dtSale",
                 .Customize = false,
                 .FocusColourBoxes = kBFocusColour,
                 .Hints = kBHints},
    .Window = {.ClassName = QLatin1StringView("TfwB"),
               .FormCode = QLatin1StringView("B"),
               .MenuPosition = 5,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kBBoxes,
    .Rules = {.DefaultTinType = "SSN", .PayerStates = kBPayerStates, .PlacedSaveChecks = kBSaveChecks},
    .Entry = {.ExclusivePairs = kBPairs, .ClearedAtZero = kBClearedAtZero, .DropDownCombos = kBDropDown},
    .ControlReport = &BControlReport(),
    .Register = &BRegister(),
    .Verify = {.NegativeFields = kBNegativeFields, .Rows = kBVerifyRows},
    .RawLayouts = &BRawLayouts(),
    .Printing = BPrinting(),
    .Locate = {.NameWidth = 20, .CfspColumn = false, .AccountWidth = 20},
    // With state tax the recipient's state is the reporting state.
    .IrstaxImport = {.StateRule = TIrstaxStateRule::ReportingState, .StateTax = "StateTax"},
    // Oregon's and Vermont's special data from the reporting state's id; no combined filing, so no K record.
    .Efile = {.WriterClass = "TMag1099B", .TypeOfReturn = "B", .SpecialData = kBPayerStates},
    .Columns = {.Cfsp = false},
});

} // namespace

// The constant behind this reference is filled by calls into other source files before main
// starts. The reference may be kept for the whole run, but its contents must not be read from the
// initializer of a global in another file, which may run earlier.
const TFormDescription& BDescription()
{
    return kBDescription;
}
