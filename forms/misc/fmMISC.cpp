#include "forms/misc/fmMISC.h"

#include "foundation/PelmSystem.h"
#include "forms/misc/Rmisc.h"
#include "forms/misc/MiscRawLayouts.h"
#include "forms/misc/RMiscReg.h"
#include "frame/FormWindows.h"

namespace {

using enum TBoxKind;
constexpr int kMiscWidth = 651;

constexpr TBoxRect MiscCell(int col, int row) { return GridCell(kMiscWidth, 2, col, row); }
constexpr TBoxRect MiscThird(int col, int row) { return GridCell(kMiscWidth, 3, col, row); }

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

constexpr const char* kMiscFocusColour[] = {"pnForeign", "pnSecondTINNotice", "pnDirectSales"};
constexpr const char* kMiscFalseAtInsert[] = {"SecondTINNotice", "DirectSalesIndicator"};
constexpr const char* kMiscAmounts[] = {
    "Rents", "Royalties", "Other", "Federal", "Fishing", "Medical", "Nonemployee", "Substitute", "CropInsurance",
    "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b", "State1Income", "State1IncomeTax",
    "State2Income", "State2IncomeTax",
};
constexpr const char* kMiscFocusBounce[] = {"coCFSP", "coPayerState1", "coPayerState2"};
constexpr TPayerStatePair kMiscPayerStates[] = {
    {"PayerState1Number", "State1"},
    {"PayerState2Number", "State2"},
};
constexpr const char* kMiscDropDown[] = {"coState", "coCFSP", "coPayerState1", "coPayerState2"};
constexpr const char* kMiscSummed[] = {
    "Rents", "Royalties", "Other", "Federal", "Fishing", "Medical", "Nonemployee", "Substitute", "CropInsurance",
    "State1Income", "State1IncomeTax", "State2Income", "State2IncomeTax", "ExcessGoldenParachute",
    "AttorneyFees", "Box15a", "Box15b",
};
constexpr const char* kMiscAmountTotal[] = {
    "Rents", "Royalties", "Other", "Fishing", "Medical", "Nonemployee", "Substitute", "CropInsurance",
    "ExcessGoldenParachute", "AttorneyFees",
};

// ---- Export and print-and-mail ----
constexpr const char* kMiscExportAvailable[] = {
    "Email", "BulkTinResult", "NameControl", "CFSP", "Account", "Rents", "Royalties", "Other", "Federal",
    "Fishing", "Medical", "Nonemployee", "Substitute", "DirectSalesIndicator", "CropInsurance",
    "ExcessGoldenParachute", "AttorneyFees", "State1", "State1Income", "State1IncomeTax", "State2",
    "State2Income", "State2IncomeTax", "Box15a", "Box15b", "CreateDate", "CreateUser", "UpdateDate",
    "UpdateUser", "W9Date", "TaxpayerID",
};
constexpr const char* kMiscPrintAndMailFields[] = {
    "CorrectedG", "TaxpayerID", "Name1", "Name2", "Street", "Street2", "Apartment", "Foreign", "Street3",
    "City", "State", "Zip", "ZipExt", "Account", "Rents", "Royalties", "Other", "Federal", "Fishing",
    "Medical", "Nonemployee", "Substitute", "DirectSalesIndicator", "CropInsurance", "ExcessGoldenParachute",
    "AttorneyFees", "Box15a", "Box15b", "State1IncomeTax", "State1", "PayerState1Number", "State1Income",
    "State2IncomeTax", "State2", "PayerState2Number", "State2Income",
};

// ---- Printing ----
using MiscTok = TFormTokenKind;
using MiscCopyA = TCopyAKind;
constexpr const char* kMiscMaskA = "000000000.00;(0000000.00)";
constexpr const char* kMiscMaskB = "00000000.00;(000000.00)";
constexpr const char* kMiscMaskC = "0000000000.00;(00000000.00)";
constexpr TFormToken kMiscTokens[] = {
    {"~2TIN", MiscTok::Check, "SecondTINNotice"},
    {"~1", MiscTok::Amount, "Rents", kMiscMaskB},
    {"~2", MiscTok::Amount, "Royalties", kMiscMaskB},
    {"~3", MiscTok::Amount, "Other", kMiscMaskB},
    {"~4", MiscTok::Amount, "Federal", kMiscMaskB},
    {"~5", MiscTok::Amount, "Fishing", kMiscMaskB},
    {"~6", MiscTok::Amount, "Medical", kMiscMaskB},
    {"~7", MiscTok::Amount, "Nonemployee", kMiscMaskB},
    {"~8", MiscTok::Amount, "Substitute", kMiscMaskB},
    {"~9", MiscTok::Check, "DirectSalesIndicator"},
    {"~10", MiscTok::Amount, "CropInsurance", kMiscMaskB},
    {"~13", MiscTok::Amount, "ExcessGoldenParachute", kMiscMaskB},
    {"~14", MiscTok::Amount, "AttorneyFees", kMiscMaskB},
    {"~15A", MiscTok::Amount, "Box15a", kMiscMaskA},
    {"~15B", MiscTok::Amount, "Box15b", kMiscMaskA},
    {"~16A", MiscTok::Amount, "State1IncomeTax", kMiscMaskB},
    {"~17A", MiscTok::StatePair, "State1,PayerState1Number", """", 15},
    {"~18A", MiscTok::Amount, "State1Income", kMiscMaskB},
    {"~16B", MiscTok::Amount, "State2IncomeTax", kMiscMaskB},
    {"~17B", MiscTok::StatePair, "State2,PayerState2Number", """", 15},
    {"~18B", MiscTok::Amount, "State2Income", kMiscMaskB},
};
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
    {MiscCopyA::Amount, "Rents", 42, 5.5, kMiscMaskA},
    {MiscCopyA::Amount, "Royalties", 42, 8.5, kMiscMaskA},
    {MiscCopyA::Amount, "Other", 42, 10.8, kMiscMaskA},
    {MiscCopyA::Amount, "Federal", 56, 10.8, kMiscMaskA},
    {MiscCopyA::Amount, "Fishing", 42, 14.5, kMiscMaskA},
    {MiscCopyA::Amount, "Medical", 56, 14.5, kMiscMaskA},
    {MiscCopyA::Amount, "Nonemployee", 42, 18.8, kMiscMaskA},
    {MiscCopyA::Amount, "Substitute", 56, 18.8, kMiscMaskA},
    {MiscCopyA::Mark, "DirectSalesIndicator", 52.4, 21.9},
    {MiscCopyA::Amount, "CropInsurance", 56, 21.8, kMiscMaskA},
    {MiscCopyA::Amount, "ExcessGoldenParachute", 42, 26.8, kMiscMaskA},
    {MiscCopyA::Amount, "AttorneyFees", 56, 26.8, kMiscMaskA},
    {MiscCopyA::Amount, "State1IncomeTax", 42, 28.9, kMiscMaskA},
    {MiscCopyA::StatePair, "State1,PayerState1Number", 55, 28.9, "", 9},
    {MiscCopyA::Amount, "State1Income", 69, 28.9, kMiscMaskB},
    {MiscCopyA::Amount, "Box15a", 8, 29.5, kMiscMaskC},
    {MiscCopyA::Amount, "Box15b", 25, 29.5, kMiscMaskC},
    {MiscCopyA::Amount, "State2IncomeTax", 42, 30, kMiscMaskA},
    {MiscCopyA::StatePair, "State2,PayerState2Number", 55, 30, "", 9},
    {MiscCopyA::Amount, "State2Income", 69, 30, kMiscMaskB},
};
// ---- Locate, roll forward and text import ----
using IR = TImportReader;
constexpr const char* kMiscRollAlways[] = {
    "CFSP", "SecondTINNotice", "BulkTinResult", "BulkTinId", "Email",
};
constexpr const char* kMiscRollBoxes[] = {
    "Rents", "Royalties", "Other", "Federal", "Fishing", "Medical", "Nonemployee", "Substitute",
    "DirectSalesIndicator", "CropInsurance", "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b",
    "State1", "State1Income", "State1IncomeTax", "State2", "State2Income", "State2IncomeTax",
};
// Columns 16 on of a text import line.
constexpr TImportColumn kMiscImportColumns[] = {
    {"DirectSalesIndicator", IR::Flag}, {"SecondTINNotice", IR::Flag}, {"Rents", IR::Amount},
    {"Royalties", IR::Amount}, {"Other", IR::Amount}, {"Federal", IR::Amount}, {"Fishing", IR::Amount},
    {"Medical", IR::Amount}, {"Nonemployee", IR::Amount}, {"Substitute", IR::Amount},
    {"CropInsurance", IR::Amount}, {"ExcessGoldenParachute", IR::Amount}, {"AttorneyFees", IR::Amount},
    {"Box15a", IR::Amount}, {"Box15b", IR::Amount}, {"State1", IR::Text}, {"State1Income", IR::Amount},
    {"State1IncomeTax", IR::Amount}, {"State2", IR::Text}, {"State2Income", IR::Amount},
    {"State2IncomeTax", IR::Amount}, {"Printed", IR::Flag}, {"Email", IR::Text}, {"", IR::ClientId},
};
constexpr const char* kMiscImportReplaced[] = {"Email"};
// ---- IRSTAX import ----
using IX = TIrstaxReader;
using IW = TIrstaxWhen;
constexpr TIrstaxField kMiscIrstaxFields[] = {
    {21, 40, "Account", IX::Text},
    {544, 544, "SecondTINNotice", IX::Flag, IW::Always, '2'},
    {55, 66, "Rents", IX::Amount, IW::Amounts},
    {67, 78, "Royalties", IX::Amount, IW::Amounts},
    {79, 90, "Other", IX::Amount, IW::Amounts},
    {91, 102, "Federal", IX::Amount, IW::Amounts},
    {103, 114, "Fishing", IX::Amount, IW::Amounts},
    {115, 126, "Medical", IX::Amount, IW::Amounts},
    {127, 138, "Nonemployee", IX::Amount, IW::Amounts},
    {139, 150, "Substitute", IX::Amount, IW::Amounts},
    {163, 174, "CropInsurance", IX::Amount, IW::Amounts},
    {175, 186, "ExcessGoldenParachute", IX::Amount, IW::Amounts},
    {187, 198, "AttorneyFees", IX::Amount, IW::Amounts},
    {199, 210, "Box15a", IX::Amount, IW::Amounts},
    {211, 222, "Box15b", IX::Amount, IW::Amounts},
    {723, 734, "State1IncomeTax", IX::Amount, IW::Amounts},
    {547, 547, "DirectSalesIndicator", IX::Flag, IW::Amounts, '1'},
};
// ---- E-file ----
constexpr TEfileAmount kMiscEfileAmounts[] = {
    {'1', "Rents"},        {'2', "Royalties"},     {'3', "Other"},        {'4', "Federal"},
    {'5', "Fishing"},      {'6', "Medical"},       {'7', "Nonemployee"},  {'8', "Substitute"},
    {'A', "CropInsurance"}, {'B', "ExcessGoldenParachute"}, {'C', "AttorneyFees"}, {'D', "Box15a"},
    {'E', "Box15b"},
};
constexpr TEfileFill kMiscEfileFields[] = {
    {"SecondTinNotice", TEfileFillKind::Flag, "SecondTINNotice"},
    {"DirectSales", TEfileFillKind::Flag, "DirectSalesIndicator"},
};
constexpr const char* kMiscEfileStateTax[] = {"State1IncomeTax", "State2IncomeTax"};

const TFormDescription kMiscDescription = {
    .Identity = {.Row = 0,
                 .DesignCaption = "1099 MISC",
                 .OmbCaption = "OMB No. 1545-0115",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kMiscWidth, 486),
                 .FirstAmountBox = "edRents",
                 .Customize = true,
                 .FocusColourBoxes = kMiscFocusColour,
                 .CfspReport = TCfspReportEnabling::Always},
    .Boxes = kMiscBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .FalseAtInsert = kMiscFalseAtInsert,
              .ZeroAtInsert = kMiscAmounts,
              .FocusBounce = kMiscFocusBounce,
              .PayerStates = kMiscPayerStates},
    .Entry = {.DropDownCombos = kMiscDropDown},
    .Totals = {.Summed = kMiscSummed, .AmountTotal = kMiscAmountTotal, .Federal = "Federal", .Count = nullptr},
    .ControlReport = &MiscControlReport(),
    .Register = &MiscRegister(),
    .Exchange = {.ExportAvailable = kMiscExportAvailable, .PrintAndMailFields = kMiscPrintAndMailFields},
    .RawLayouts = &MiscRawLayouts(),
    .Printing = {.TypeBoxColumn1096 = 17.75,
                 .SuppressInstructionsChoice = true,
                 .Tokens = kMiscTokens,
                 .CopyA = kMiscCopyA},
    .Locate = {},
    .RollForward = {.Always = kMiscRollAlways, .Boxes = kMiscRollBoxes},
    .TextImport = {.Columns = kMiscImportColumns,
                   .AddAmountsOnRollup = true,
                   .Replaced = kMiscImportReplaced},
    .IrstaxImport = {.Fields = kMiscIrstaxFields, .StateRule = TIrstaxStateRule::State1FromCfsp, .StateTax = "State1IncomeTax"},
    .Efile = {.WriterClass = "TMag1099MISC",
              .Amounts = kMiscEfileAmounts,
              .Fields = kMiscEfileFields,
              .StateTax = kMiscEfileStateTax,
              .SpecialData = kMiscPayerStates,
              .CombinedFederalState = true},
};

} // namespace

const TFormDescription& MiscDescription()
{
    return kMiscDescription;
}

TfwMISC::TfwMISC(QWidget* parent) : TFormTemplate(kMiscDescription, parent) {}

void TfwMISC::ControlHovered(QWidget* control)
{
    TFormTemplate::ControlHovered(control);
    const QString name = control->objectName();
    const QString field = name == u"coPayerState1" ? QStringLiteral("PayerState1Number")
                          : name == u"coPayerState2" ? QStringLiteral("PayerState2Number")
                                                      : QString();
    if (field.isEmpty() || !txForm.Active())
        return;
    const QString id = txForm.FieldByName(field).AsString().trimmed();
    SetHint(control, id.isEmpty() ? QString() : QStringLiteral("|State ID: ") + id);
}

void TfwMISC::AfterEditClient()
{
    // The client's state ids feed the payer-state boxes.
    RefreshRowCalculations(QStringLiteral("State1"));
}

void RegisterfwMISC()
{
    RegisterFormWindowClass(kMiscDescription.Identity.Row, [] { return new TfwMISC; });
}
