#include "forms/int/fmINT.h"

#include <QLabel>

#include "foundation/FWDMod.h"
#include "frame/FormWindows.h"
#include "forms/int/RInt.h"

namespace {

using enum TBoxKind;
constexpr int kIntWidth = 787;

constexpr TBoxRect IntCell(int col, int row) { return GridCell(kIntWidth, 3, col, row); }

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

constexpr const char* kIntFocusColour[] = {"pnForeign", "pnSecondTINNotice"};
constexpr const char* kIntFalseAtInsert[] = {"SecondTINNotice"};
constexpr const char* kIntAmounts[] = {
    "InterestIncome", "Early", "InterestOnBonds", "Federal", "Investment",
    "ForeignTax", "TaxExempt", "PrivateActivity", "StateTax",
};
constexpr const char* kIntFocusBounce[] = {"coCFSP"};
constexpr TPayerStatePair kIntPayerStates[] = {{"PayerState1Number", "ReportingState"}};
constexpr const char* kIntDropDown[] = {"coState", "coCFSP"};
constexpr const char* kIntAmountTotal[] = {"InterestIncome", "InterestOnBonds", "TaxExempt"};

// ---- Export and print-and-mail ----
constexpr const char* kIntExportAvailable[] = {
    "Email", "BulkTinResult", "NameControl", "CFSP", "CUSIP", "Account", "ForeignCountry", "InterestIncome",
    "Early", "InterestOnBonds", "Federal", "Investment", "ForeignTax", "TaxExempt", "PrivateActivity",
    "ReportingState", "StateTax", "W9Date", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser",
    "TaxpayerID",
};
constexpr const char* kIntPrintAndMailFields[] = {
    "CorrectedG", "TaxpayerID", "Name1", "Name2", "Street", "Street2", "Apartment", "Foreign", "Street3",
    "City", "State", "Zip", "ZipExt", "Account", "SecondTINNotice", "InterestIncome", "Early",
    "InterestOnBonds", "Federal", "Investment", "ForeignTax", "ForeignCountry", "TaxExempt", "PrivateActivity",
    "CUSIP", "ReportingState", "PayerState1Number", "StateTax",
};

// ---- E-file ----
constexpr TEfileAmount kIntEfileAmounts[] = {
    {'1', "InterestIncome"}, {'2', "Early"},      {'3', "InterestOnBonds"}, {'4', "Federal"},
    {'5', "Investment"},     {'6', "ForeignTax"}, {'8', "TaxExempt"},       {'9', "PrivateActivity"},
};
constexpr TEfileFill kIntEfileFields[] = {
    {"SecondTinNotice", TEfileFillKind::Flag, "SecondTINNotice"},
    {"ForeignCountry", TEfileFillKind::Text, "ForeignCountry"},
    {"Cusip", TEfileFillKind::Text, "CUSIP"},
};
constexpr const char* kIntEfileStateTax[] = {"StateTax"};

const TFormDescription kIntDescription = {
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
    .Boxes = kIntBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .FalseAtInsert = kIntFalseAtInsert,
              .ZeroAtInsert = kIntAmounts,
              .FocusBounce = kIntFocusBounce,
              .PayerStates = kIntPayerStates},
    .Entry = {.DropDownCombos = kIntDropDown},
    .Totals = {.Summed = kIntAmounts, .AmountTotal = kIntAmountTotal, .Federal = "Federal", .Count = nullptr},
    .ControlReport = &IntControlReport(),
    .Exchange = {.ExportAvailable = kIntExportAvailable, .PrintAndMailFields = kIntPrintAndMailFields},
    .Efile = {.WriterClass = "TMag1099INT",
              .Amounts = kIntEfileAmounts,
              .Fields = kIntEfileFields,
              .StateTax = kIntEfileStateTax,
              .SpecialData = kIntPayerStates,
              .CombinedFederalState = true},
};

} // namespace

const TFormDescription& IntDescription()
{
    return kIntDescription;
}

TfwINT::TfwINT(QWidget* parent) : TFormTemplate(kIntDescription, parent) {}

void TfwINT::FilerHeaderAdditions()
{
    if (auto* rtn = Control<QLabel>(QStringLiteral("dbtextClientRTN")))
        rtn->setText(TReturnRules::ClientText(QStringLiteral("RTN")));
    RefreshRowCalculations(QStringLiteral("ReportingState"));
}

void RegisterfwINT()
{
    RegisterFormWindowClass(kIntDescription.Identity.Row, [] { return new TfwINT; });
}
