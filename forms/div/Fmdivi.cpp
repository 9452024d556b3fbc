#include "forms/div/Fmdivi.h"

#include "frame/FormWindows.h"
#include "forms/div/RDIVI.h"

namespace {

using enum TBoxKind;
constexpr int kDivWidth = 778;

constexpr TBoxRect DivCell(int col, int row) { return GridCell(kDivWidth, 3, col, row); }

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
constexpr const char* kDivFalseAtInsert[] = {"SecondTINNotice"};
constexpr const char* kDivAmounts[] = {
    "Ordinary", "QualifiedDividends", "Capital", "S1250", "S1202", "Collectibles", "Nondividend", "Federal",
    "Investment", "ForeignTax", "Cash", "NonCash", "Exempt", "Private", "StateTax",
};
// The parts of a total must not exceed it; equal amounts pass.
constexpr TLimitCheck kDivLimits[] = {
    {"QualifiedDividends", "Ordinary", "edQualifiedDividends", 1062},
    {"S1250", "Capital", "edS1250", 1065},
    {"S1202", "Capital", "edS1202", 1066},
    {"Collectibles", "Capital", "edCollectibles", 1070},
};
constexpr const char* kDivFocusBounce[] = {"coCFSP"};
constexpr TPayerStatePair kDivPayerStates[] = {{"PayerState1Number", "ReportingState"}};
constexpr const char* kDivDropDown[] = {"coState", "coCFSP"};
constexpr const char* kDivSummed[] = {
    "Ordinary", "QualifiedDividends", "Capital", "Collectibles", "S1250", "S1202", "Nondividend", "Federal",
    "Investment", "ForeignTax", "Cash", "NonCash", "Exempt", "Private", "StateTax",
};
constexpr const char* kDivAmountTotal[] = {"Ordinary", "Capital", "Nondividend", "Cash", "NonCash", "Exempt"};

// ---- Export and print-and-mail ----
constexpr const char* kDivExportAvailable[] = {
    "Email", "BulkTinResult", "NameControl", "CFSP", "Account", "ForeignCountry", "Ordinary",
    "QualifiedDividends", "Capital", "S1250", "S1202", "Collectibles", "Nondividend", "Federal", "Investment",
    "ForeignTax", "Cash", "NonCash", "Exempt", "Private", "ReportingState", "StateTax", "CreateDate",
    "CreateUser", "UpdateDate", "UpdateUser", "W9Date", "TaxpayerID",
};
constexpr const char* kDivPrintAndMailFields[] = {
    "CorrectedG", "TaxpayerID", "Name1", "Name2", "Street", "Street2", "Apartment", "Foreign", "Street3",
    "City", "State", "Zip", "ZipExt", "Account", "SecondTINNotice", "Ordinary", "QualifiedDividends",
    "Capital", "S1250", "S1202", "Collectibles", "Nondividend", "Federal", "Investment", "ForeignTax",
    "ForeignCountry", "Cash", "NonCash", "Exempt", "Private", "ReportingState", "PayerState1Number",
    "StateTax",
};

// ---- E-file ----
constexpr TEfileAmount kDivEfileAmounts[] = {
    {'1', "Ordinary"},   {'2', "QualifiedDividends"}, {'3', "Capital"}, {'6', "S1250"},
    {'7', "S1202"},      {'8', "Collectibles"},       {'9', "Nondividend"}, {'A', "Federal"},
    {'B', "Investment"}, {'C', "ForeignTax"},         {'D', "Cash"},    {'E', "NonCash"},
    {'F', "Exempt"},     {'G', "Private"},
};
constexpr TEfileFill kDivEfileFields[] = {
    {"SecondTinNotice", TEfileFillKind::Flag, "SecondTINNotice"},
    {"ForeignCountry", TEfileFillKind::Text, "ForeignCountry"},
};
constexpr const char* kDivEfileStateTax[] = {"StateTax"};

const TFormDescription kDivDescription = {
    .Identity = {.Row = 1,
                 .DesignCaption = "1099 DIV",
                 .OmbCaption = "OMB No. 1545-0110",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kDivWidth, 411),
                 .FirstAmountBox = "edOrdinary",
                 .Customize = false,
                 .FocusColourBoxes = kDivFocusColour,
                 .OtherClientsCaption = "Another Client's Returns"},
    .Boxes = kDivBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .FalseAtInsert = kDivFalseAtInsert,
              .ZeroAtInsert = kDivAmounts,
              .LimitChecks = kDivLimits,
              .FocusBounce = kDivFocusBounce,
              .PayerStates = kDivPayerStates},
    .Entry = {.DropDownCombos = kDivDropDown},
    .Totals = {.Summed = kDivSummed, .AmountTotal = kDivAmountTotal, .Federal = "Federal", .Count = nullptr},
    .ControlReport = &DivControlReport(),
    .Exchange = {.ExportAvailable = kDivExportAvailable, .PrintAndMailFields = kDivPrintAndMailFields},
    .Efile = {.WriterClass = "TMag1099DIV",
              .Amounts = kDivEfileAmounts,
              .Fields = kDivEfileFields,
              .StateTax = kDivEfileStateTax,
              .SpecialData = kDivPayerStates,
              .CombinedFederalState = true},
};

} // namespace

const TFormDescription& DivDescription()
{
    return kDivDescription;
}

TfwDIVI::TfwDIVI(QWidget* parent) : TFormTemplate(kDivDescription, parent) {}

void RegisterfwDIVI()
{
    RegisterFormWindowClass(kDivDescription.Identity.Row, [] { return new TfwDIVI; });
}
