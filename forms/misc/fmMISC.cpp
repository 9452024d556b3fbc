#include "forms/misc/fmMISC.h"

#include "foundation/PelmSystem.h"
#include "forms/misc/Rmisc.h"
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
    .Exchange = {.ExportAvailable = kMiscExportAvailable, .PrintAndMailFields = kMiscPrintAndMailFields},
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
