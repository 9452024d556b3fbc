#include "forms/int/fmINT.h"

#include <QLabel>
#include <QScopeGuard>

#include "foundation/FWDMod.h"
#include "frame/FormWindows.h"
#include "forms/int/RInt.h"
#include "forms/int/IntRawLayouts.h"
#include "forms/int/RIntReg.h"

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

// ---- Printing ----
using IntTok = TFormTokenKind;
using IntCopyA = TCopyAKind;
constexpr const char* kIntMaskA = "000000000.00;(0000000.00)";
constexpr const char* kIntMaskB = "00000000.00;(000000.00)";
constexpr TFormToken kIntTokens[] = {
    {"~2TIN", IntTok::Check, "SecondTINNotice"},
    {"~RTN", IntTok::ClientText, "RTN"},
    {"~1", IntTok::Amount, "InterestIncome", kIntMaskB},
    {"~2", IntTok::Amount, "Early", kIntMaskB},
    {"~3", IntTok::Amount, "InterestOnBonds", kIntMaskB},
    {"~4", IntTok::Amount, "Federal", kIntMaskB},
    {"~5", IntTok::Amount, "Investment", kIntMaskB},
    {"~6", IntTok::Amount, "ForeignTax", kIntMaskB},
    {"~7", IntTok::Text, "ForeignCountry"},
    {"~8", IntTok::Amount, "TaxExempt", kIntMaskB},
    {"~9", IntTok::Amount, "PrivateActivity", kIntMaskB},
    {"~10", IntTok::Text, "CUSIP"},
    {"~11", IntTok::Text, "ReportingState"},
    {"~12", IntTok::Text, "PayerState1Number"},
    {"~13", IntTok::Amount, "StateTax", kIntMaskB},
};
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
    {IntCopyA::Amount, "InterestIncome", 42, 6.8, kIntMaskA},
    {IntCopyA::Amount, "Early", 42, 8.8, kIntMaskA},
    {IntCopyA::Amount, "InterestOnBonds", 42, 10.8, kIntMaskA},
    {IntCopyA::Amount, "Federal", 42, 13.75, kIntMaskA},
    {IntCopyA::Amount, "Investment", 56, 13.75, kIntMaskA},
    {IntCopyA::Amount, "ForeignTax", 42, 15.8, kIntMaskA},
    {IntCopyA::Text, "ForeignCountry", 55.5, 15.8, "", 10, TCopyAWhen::Always, 0, 12},
    {IntCopyA::Amount, "TaxExempt", 42, 17.8, kIntMaskA},
    {IntCopyA::Amount, "PrivateActivity", 56, 17.8, kIntMaskA},
    {IntCopyA::Text, "CUSIP", 41, 19.8},
    {IntCopyA::Text, "ReportingState", 55, 19.8},
    {IntCopyA::Text, "PayerState1Number", 58, 19.8, "", 10, TCopyAWhen::Always, 11},
    {IntCopyA::Amount, "StateTax", 69, 19.8, kIntMaskB},
};
// ---- Locate, roll forward and text import ----
using IR = TImportReader;
constexpr const char* kIntRollAlways[] = {
    "CFSP", "SecondTINNotice", "BulkTinResult", "BulkTinId", "Email",
};
constexpr const char* kIntRollBoxes[] = {
    "CUSIP", "InterestIncome", "Early", "InterestOnBonds", "Federal", "Investment", "ForeignTax",
    "ForeignCountry", "TaxExempt", "PrivateActivity",
};
// Columns 16 on of a text import line.
constexpr TImportColumn kIntImportColumns[] = {
    {"SecondTINNotice", IR::Flag}, {"InterestIncome", IR::Amount}, {"Early", IR::Amount},
    {"InterestOnBonds", IR::Amount}, {"Federal", IR::Amount}, {"Investment", IR::Amount},
    {"ForeignTax", IR::Amount}, {"ForeignCountry", IR::Text}, {"TaxExempt", IR::Amount},
    {"PrivateActivity", IR::Amount}, {"CUSIP", IR::Text}, {"ReportingState", IR::Text},
    {"StateTax", IR::Amount}, {"Printed", IR::Flag}, {"Email", IR::Text}, {"", IR::ClientId},
};
constexpr const char* kIntImportReplaced[] = {"Email"};
// ---- IRSTAX import ----
using IX = TIrstaxReader;
using IW = TIrstaxWhen;
constexpr TIrstaxField kIntIrstaxFields[] = {
    {21, 40, "Account", IX::Text},
    {544, 544, "SecondTINNotice", IX::Flag, IW::Always, '2'},
    {547, 556, "ForeignCountry", IX::Text},
    {55, 66, "InterestIncome", IX::Amount, IW::AmountsOfYear},
    {67, 78, "Early", IX::Amount, IW::AmountsOfYear},
    {79, 90, "InterestOnBonds", IX::Amount, IW::AmountsOfYear},
    {91, 102, "Federal", IX::Amount, IW::AmountsOfYear},
    {103, 114, "Investment", IX::Amount, IW::AmountsOfYear},
    {115, 126, "ForeignTax", IX::Amount, IW::AmountsOfYear},
    {139, 150, "TaxExempt", IX::Amount, IW::AmountsOfYear},
    {151, 162, "PrivateActivity", IX::Amount, IW::AmountsOfYear},
    {587, 599, "CUSIP", IX::Text, IW::AmountsOfYear},
    {723, 734, "StateTax", IX::Amount, IW::AmountsOfYear},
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
    .Register = &IntRegister(),
    .Exchange = {.ExportAvailable = kIntExportAvailable, .PrintAndMailFields = kIntPrintAndMailFields},
    .RawLayouts = &IntRawLayouts(),
    .Printing = {.SlotsPerPage = 3,
                 .First = {7.3, 3.2, 0.5, 0.35},
                 .Second = {7.3, 3.3, 0.5, 0.35},
                 .PressureSeal = {{7.3, 3.3, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
                 .PressureSealOnLegal = false,
                 .TypeBoxColumn1096 = 75.5,
                 .Tokens = kIntTokens,
                 .CopyA = kIntCopyA,
                 .CopyASlotHeight = 11.0 / 3},
    .Locate = {.NameWidth = 25},
    .RollForward = {.Always = kIntRollAlways, .Boxes = kIntRollBoxes},
    .TextImport = {.Columns = kIntImportColumns,
                   .AddAmountsOnRollup = false,
                   .Replaced = kIntImportReplaced},
    .IrstaxImport = {.Fields = kIntIrstaxFields, .StateRule = TIrstaxStateRule::ReportingState, .StateTax = "StateTax"},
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

void TfwINT::PrintPreprintedCopyA(int slot)
{
    FWDM->GetClientAddress(PayerAddressBlock, false);
    const auto fiveLines = qScopeGuard([] { FWDM->GetClientAddress(PayerAddressBlock, true); });
    TFormTemplate::PrintPreprintedCopyA(slot);
}

void RegisterfwINT()
{
    RegisterFormWindowClass(kIntDescription.Identity.Row, [] { return new TfwINT; });
}
