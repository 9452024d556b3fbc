#include "forms/div/Fmdivi.h"

#include "frame/FormWindows.h"
#include "forms/div/RDIVI.h"
#include "forms/div/DivRawLayouts.h"
#include "forms/div/RDiviReg.h"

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

// ---- Printing ----
using DivTok = TFormTokenKind;
using DivCopyA = TCopyAKind;
constexpr const char* kDivMaskA = "000000000.00;(0000000.00)";
constexpr const char* kDivMaskB = "00000000.00;(000000.00)";
constexpr TFormToken kDivTokens[] = {
    {"~2TIN", DivTok::Check, "SecondTINNotice"},
    {"~1A", DivTok::Amount, "Ordinary", kDivMaskB},
    {"~1B", DivTok::Amount, "QualifiedDividends", kDivMaskB},
    {"~2A", DivTok::Amount, "Capital", kDivMaskB},
    {"~2B", DivTok::Amount, "S1250", kDivMaskB},
    {"~2C", DivTok::Amount, "S1202", kDivMaskB},
    {"~2D", DivTok::Amount, "Collectibles", kDivMaskB},
    {"~3", DivTok::Amount, "Nondividend", kDivMaskB},
    {"~4", DivTok::Amount, "Federal", kDivMaskB},
    {"~5", DivTok::Amount, "Investment", kDivMaskB},
    {"~6", DivTok::Amount, "ForeignTax", kDivMaskB},
    {"~7", DivTok::Text, "ForeignCountry"},
    {"~8", DivTok::Amount, "Cash", kDivMaskB},
    {"~9", DivTok::Amount, "NonCash", kDivMaskB},
    {"~10", DivTok::Amount, "Exempt", kDivMaskB},
    {"~11", DivTok::Amount, "Private", kDivMaskB},
    {"~12", DivTok::Text, "ReportingState"},
    {"~13", DivTok::Text, "PayerState1Number", """", 13},
    {"~14", DivTok::Amount, "StateTax", kDivMaskB},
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
    {DivCopyA::Amount, "Ordinary", 42, 5.5, kDivMaskA},
    {DivCopyA::Amount, "QualifiedDividends", 42, 8.5, kDivMaskA},
    {DivCopyA::Amount, "Capital", 42, 10.75, kDivMaskA},
    {DivCopyA::Amount, "S1250", 56, 10.75, kDivMaskA},
    {DivCopyA::Amount, "S1202", 42, 14.5, kDivMaskA},
    {DivCopyA::Amount, "Collectibles", 56, 14.5, kDivMaskA},
    {DivCopyA::Amount, "Nondividend", 42, 16.8, kDivMaskA},
    {DivCopyA::Amount, "Federal", 56, 16.8, kDivMaskA},
    {DivCopyA::Amount, "Investment", 56, 18.8, kDivMaskA},
    {DivCopyA::Amount, "ForeignTax", 42, 21.5, kDivMaskA},
    {DivCopyA::Text, "ForeignCountry", 57, 21.5},
    {DivCopyA::Amount, "Cash", 42, 23.8, kDivMaskA},
    {DivCopyA::Amount, "NonCash", 56, 23.8, kDivMaskA},
    {DivCopyA::Amount, "Exempt", 42, 26.5, kDivMaskA},
    {DivCopyA::Amount, "Private", 56, 26.5, kDivMaskA},
    {DivCopyA::Text, "ReportingState", 41, 29.5},
    {DivCopyA::Text, "PayerState1Number", 45, 29.5, "", 10, TCopyAWhen::Always, 10},
    {DivCopyA::Amount, "StateTax", 56, 29.5, kDivMaskA},
};
// ---- Locate, roll forward and text import ----
using IR = TImportReader;
constexpr const char* kDivRollAlways[] = {
    "CFSP", "SecondTINNotice", "BulkTinResult", "BulkTinId", "Email",
};
constexpr const char* kDivRollBoxes[] = {
    "Ordinary", "QualifiedDividends", "Capital", "S1250", "S1202", "Collectibles", "Nondividend", "Federal",
    "Investment", "ForeignTax", "ForeignCountry", "Cash", "NonCash",
};
// Columns 16 on of a text import line.
constexpr TImportColumn kDivImportColumns[] = {
    {"SecondTINNotice", IR::Flag}, {"Ordinary", IR::Amount}, {"QualifiedDividends", IR::Amount},
    {"Capital", IR::Amount}, {"S1250", IR::Amount}, {"S1202", IR::Amount}, {"Collectibles", IR::Amount},
    {"Nondividend", IR::Amount}, {"Federal", IR::Amount}, {"Investment", IR::Amount},
    {"ForeignTax", IR::Amount}, {"ForeignCountry", IR::Text}, {"Cash", IR::Amount}, {"NonCash", IR::Amount},
    {"Exempt", IR::Amount}, {"Private", IR::Amount}, {"ReportingState", IR::Text}, {"StateTax", IR::Amount},
    {"Printed", IR::Flag}, {"Email", IR::Text}, {"", IR::ClientId},
};
constexpr const char* kDivImportReplaced[] = {"Email"};
// ---- IRSTAX import ----
using IX = TIrstaxReader;
using IW = TIrstaxWhen;
constexpr TIrstaxField kDivIrstaxFields[] = {
    {21, 40, "Account", IX::Text},
    {544, 544, "SecondTINNotice", IX::Flag, IW::Always, '2'},
    {55, 66, "Ordinary", IX::Amount, IW::AmountsOfYear},
    {67, 78, "QualifiedDividends", IX::Amount, IW::AmountsOfYear},
    {79, 90, "Capital", IX::Amount, IW::AmountsOfYear},
    {115, 126, "S1250", IX::Amount, IW::AmountsOfYear},
    {127, 138, "S1202", IX::Amount, IW::AmountsOfYear},
    {139, 150, "Collectibles", IX::Amount, IW::AmountsOfYear},
    {151, 162, "Nondividend", IX::Amount, IW::AmountsOfYear},
    {163, 174, "Federal", IX::Amount, IW::AmountsOfYear},
    {175, 186, "Investment", IX::Amount, IW::AmountsOfYear},
    {187, 198, "ForeignTax", IX::Amount, IW::AmountsOfYear},
    {199, 210, "Cash", IX::Amount, IW::AmountsOfYear},
    {211, 222, "NonCash", IX::Amount, IW::AmountsOfYear},
    {223, 234, "Exempt", IX::Amount, IW::AmountsOf2012},
    {235, 246, "Private", IX::Amount, IW::AmountsOf2012},
    {547, 556, "ForeignCountry", IX::Text, IW::AmountsOfYear},
    {723, 734, "StateTax", IX::Amount, IW::AmountsOfYear},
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
    .Register = &DiviRegister(),
    .Exchange = {.ExportAvailable = kDivExportAvailable, .PrintAndMailFields = kDivPrintAndMailFields},
    .RawLayouts = &DivRawLayouts(),
    .Printing = {.Second = {7.3193, 4.4272, 0.5, 0.25},
                 .PressureSeal = {{7.3193, 4.4272, 0.625, 0.625}, {7.3, 4.7, 0.625, 5.25}, {7.3, 2.75, 0.5, 11.0}},
                 .TypeBoxColumn1096 = 58.5,
                 .Tokens = kDivTokens,
                 .CopyA = kDivCopyA},
    .Locate = {.NameWidth = 25},
    .RollForward = {.Always = kDivRollAlways, .Boxes = kDivRollBoxes},
    .TextImport = {.Columns = kDivImportColumns,
                   .AddAmountsOnRollup = false,
                   .Replaced = kDivImportReplaced},
    .IrstaxImport = {.Fields = kDivIrstaxFields, .StateRule = TIrstaxStateRule::ReportingState, .StateTax = "StateTax"},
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
