#include "forms/b/fmB.h"

#include "forms/b/RB.h"
#include "forms/b/RBReg.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
constexpr int kBWidth = 778;

// Three columns right of the recipient; the rows are as high as their captions need.
constexpr TBoxRect BCell(int col, int top, int span = 1, int height = 34)
{
    const TBoxRect cell = GridCell(kBWidth, 3, col, 0, span);
    return {cell.Left, top, cell.Width, height};
}
constexpr int kBRow0 = 98;
constexpr int kBRow1 = 134;
constexpr int kBRow2 = 170; // 2a and 2b: three lines
constexpr int kBRow3 = 242;
constexpr int kBRow4 = 278;
constexpr int kBRow5 = 314; // 6, 9 and 10: two lines
constexpr int kBRow6 = 368; // 11, 12 and 14
constexpr int kBRow7 = 422;

constexpr TBoxRow kBBoxes[] = {
    {"pnSecondTINNotice", "chSecondTINNotice", "2nd TIN", "SecondTINNotice", Check, "", {272, 308, 68, 34}, 18},
    {"pnCusip", "edCusip", "CUSIP number", "Cusip", Upper, "", {4, 380, 336, 34}, 21},
    {"pnSale", "dtSale", "1a Date of sale or exchange", "Sale", Date, "", BCell(0, kBRow0), 30},
    {"pnAcquisition", "dtAcquisition", "1b Date of acquisition", "Acquisition", Date, "", BCell(1, kBRow0), 31},
    {"pnBox1c", "chShortTerm", "Short-term", "ShortTerm", Check, "", BCell(2, kBRow0), 32, {}, 0, 0,
     "1c Type of gain or loss"},
    {"pnBox1c", "chLongTerm", "Long-term", "LongTerm", Check, "", {}, 33},
    {"pnSymbol", "edSymbol", "1d Stock or other symbol", "Symbol", Upper, "", BCell(0, kBRow1), 34},
    {"pnQtySold", "edQtySold", "1e Quantity sold", "QtySold", Number, "*13[#]", BCell(1, kBRow1), 35},
    {"pnStocks", "edStocks", "2a Stocks, bonds, etc.", "Stocks", Amount, "", BCell(0, kBRow2, 2, 70), 36},
    {"pnStocks", "chGP", "Gross proceeds", "Gp", Check, "", {}, 37},
    {"pnStocks", "chGPLC", "Gross proceeds less ...", "Gplc", Check, "", {}, 38},
    {"pnBox2b", "lbBox2b1", "allowed based on", "", CaptionLine, "", BCell(2, kBRow2, 1, 70), -1, {}, 0, 0,
     "2b Check if loss not"},
    {"pnBox2b", "lbBox2b2", "amount in box 2a", "", CaptionLine, "", {}, -1},
    {"pnBox2b", "chLossNotAllowed", "", "LossNotAllowed", Check, "", {}, 39},
    {"pnCost", "edCost", "3 Cost or other basis", "Cost", Amount, "", BCell(2, kBRow1), 40},
    {"pnFederal", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", BCell(0, kBRow3), 41},
    {"pnWash", "edWash", "5 Wash sale loss disallowed", "Wash", Amount, "", BCell(1, kBRow3), 42},
    {"pnBox6", "chNoncovered", "Noncovered security", "Noncovered", Check, "", BCell(0, kBRow5, 1, 52), 43, {}, 0,
     0, "6 Check if:"},
    {"pnBox6", "chNoncoveredReported", "Basis reported to IRS", "NoncoveredReported", Check, "", {}, 44},
    {"pnBartering", "edBartering", "7 Bartering", "Bartering", Amount, "", BCell(2, kBRow3), 45},
    {"pnDescription", "edDescription", "8 Description", "Description", Upper, "", BCell(0, kBRow4, 2), 46},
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
    {"pnPayerState1", "coPayerState1", "13 Reporting State", "ReportingState", State, "", BCell(2, kBRow4), 51},
    // The payer's id for the reporting state: a click edits the filer's state ids.
    {"pnPayerState1ID", "dblbPayerState1ID", "14 State ID number", "PayerState1Number", Label, "",
     BCell(2, kBRow6, 1, 52), -1},
    {"pnStateTax", "edStateTax", "15 State tax withheld", "StateTax", Amount, "", BCell(0, kBRow7), 52},
};

constexpr const char* kBLossHint = "Enter losses as a negative number|";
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

constexpr const char* kBFocusColour[] = {"pnSecondTINNotice", "pnForeign", "pnBox1c", "pnBox2b", "pnBox6"};
constexpr const char* kBDropDown[] = {"coState"};
constexpr TPayerStatePair kBPayerStates[] = {{"PayerState1Number", "ReportingState"}};

// ---- The fields, in the text import's order ----
constexpr unsigned kBBox = U::RollBox;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kBFields[] = {
    {"SecondTINNotice", F::Flag, U::RollAlways},
    {"Cusip", F::Text, kBBox},
    {"Sale", F::Date, kBBox | U::BlankDate},
    {"Acquisition", F::Date, kBBox | U::BlankDate},
    {"ShortTerm", F::Flag, kBBox},
    {"LongTerm", F::Flag, kBBox},
    {"Symbol", F::Text},
    {"QtySold", F::Count},
    {"Stocks", F::Amount, U::AmountTotal | kBBox},
    {"Gp", F::Flag, kBBox},
    {"Gplc", F::Flag, kBBox},
    {"LossNotAllowed", F::Flag, kBBox},
    {"Cost", F::Amount, kBBox},
    {"Federal", F::Amount, U::Federal | kBBox},
    {"Wash", F::Amount, kBBox},
    {"Noncovered", F::Flag, kBBox},
    {"NoncoveredReported", F::Flag},
    {"Bartering", F::Amount, U::AmountTotal | kBBox},
    {"Description", F::Text, kBBox},
    {"Profit", F::Amount, kBBox},
    {"UnrealLastYear", F::Amount, kBBox},
    {"UnrealThisYear", F::Amount, kBBox},
    {"Aggregate", F::Amount, kBBox},
    {"ReportingState", F::Text},
    {"StateTax", F::Amount, U::StateTax},
    {"PayerState1Number", F::Calculated},
};
constexpr TFieldTableOptions kBTableOptions{.RollCfsp = false};

const TFormDescription kBDescription = WithFieldTable<kBFields, kBTableOptions>({
    .Identity = {.Row = 7,
                 .DesignCaption = "1099 B",
                 .OmbCaption = "OMB No. 1545-0715",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kBWidth, 460),
                 .FirstAmountBox = "dtSale",
                 .Customize = false,
                 .FocusColourBoxes = kBFocusColour,
                 .Hints = kBHints},
    .Window = {.ClassName = QLatin1StringView("TfwB"),
               .FormCode = QLatin1StringView("B"),
               .MenuPosition = 5,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kBBoxes,
    .Rules = {.DefaultTinType = "SSN", .PayerStates = kBPayerStates},
    .Entry = {.DropDownCombos = kBDropDown},
    .ControlReport = &BControlReport(),
    .Register = &BRegister(),
    .Locate = {.NameWidth = 20, .CfspColumn = false, .AccountWidth = 20},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& BDescription()
{
    return kBDescription;
}
