#include "forms/sa/FmMSA.h"
#include "forms/sa/RMsa.h"
#include "forms/sa/RMsaReg.h"
#include "forms/sa/SaPrinting.h"
#include "forms/sa/SaRawLayouts.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/DataSet.h"

namespace {

using enum TBoxKind;
constexpr int kMsaWidth = 649;

// Two columns right of the recipient, as the paper form pairs its boxes.
constexpr TBoxRect MsaCell(int col, int row, int height = 34)
{
    const TBoxRect cell = GridCell(kMsaWidth, 2, col, row);
    return {cell.Left, cell.Top, cell.Width, height};
}

constexpr int kMsaCodesHelp = 470; // the topic that lists the distribution codes
constexpr const char* kMsaBox5 = "5";

constexpr TBoxRow kMsaBoxes[] = {
    {"pnBox1", "edBox1", "1 Gross distribution", "Box1", Amount, "", MsaCell(0, 0), 30},
    {"pnBox2", "edBox2", "2 Earnings on excess contrib.", "Box2", Amount, "", MsaCell(1, 0), 31},
    {"pnDistributionCode", "edDistributionCode", "3 Distribution code ", "DistributionCode", Upper, "{1,2,3,4,5,6}",
     MsaCell(0, 1), 32, {}, 0, 0, nullptr, nullptr, TDateFirstYear::Prior, kMsaCodesHelp},
    {"pnBox4", "edBox4", "4 FMV on date of death", "Box4", Amount, "", MsaCell(1, 1), 33},
    {"pnBox5", "chHSA", "HSA . . . . . . . . ", "Box5HSA", Check, "", MsaCell(0, 2, 70), 34, {}, 0, 0, kMsaBox5},
    {"pnBox5", "chArcher", "Archer MSA . . .", "Box5Archer", Check, "", {}, 35, {}, 0, 0, kMsaBox5},
    {"pnBox5", "chMSA", "MA MSA  . . . . .", "Box5MSA", Check, "", {}, 36, {}, 0, 0, kMsaBox5},
};

// Every information return's hints, then the code box's.
constexpr THintRow kMsaHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"edDistributionCode", 0, "Double-click for distribution codes"},
};

constexpr const char* kMsaDropDown[] = {"coState"};
// The code box names its help while it has the focus; the cue is red, as the W-2c's.
constexpr THintCaption kMsaHintCaptions[] = {
    {"pnDistributionCode", "edDistributionCode", "3 F1 for Distribution Codes", false, "3 Distribution Code"}};
constexpr THelpDoubleClick kMsaHelpDoubleClicks[] = {{"edDistributionCode", "edDistributionCode"},
                                                     {"pnDistributionCode", "edDistributionCode"}};

// The information returns' sequence, the code between the street and the state.
constexpr TSaveCheck kMsaSaveChecks[] = {
    {TSaveCheckKind::DeliveryPoint},
    {TSaveCheckKind::CorrectionMark, "chCorrectedG"},
    {TSaveCheckKind::Tin},
    {TSaveCheckKind::Required, "edName1", "Name Line 1"},
    {TSaveCheckKind::Required, "edStreet", "Street Address"},
    {TSaveCheckKind::RequiredText, "edDistributionCode", "Distribution code required"},
    {TSaveCheckKind::RequiredUnlessForeign, "coState", "State"},
    {TSaveCheckKind::Limits},
    {TSaveCheckKind::NewRecipientMatch},
    {TSaveCheckKind::DuplicateTin},
};

// The first pass's checks of the code column, after the TIN's: only the first character counts.
constexpr TImportLineCheck kMsaLineChecks[] = {
    {TImportCheckKind::Required, "DistributionCode", "Distribution code required"},
    {TImportCheckKind::FirstIn, "DistributionCode", "Bad distribution code ", "123456"},
};

// ---- Verify ----
int MsaSourcesMarked(TDataSet& row)
{
    int marked = 0;
    for (const char* name : {"Box5HSA", "Box5Archer", "Box5MSA"})
        marked += row.FieldByName(QLatin1String(name)).AsBoolean() ? 1 : 0;
    return marked;
}
bool MsaManySources(TDataSet& row) { return MsaSourcesMarked(row) > 1; }
bool MsaNoSource(TDataSet& row) { return MsaSourcesMarked(row) == 0; }

constexpr const char* kMsaCodeField[] = {"DistributionCode"};
constexpr TVerifyRow kMsaVerifyRows[] = {
    {TVerifyRowKind::Blank, "Distribution code required", kMsaCodeField},
    {TVerifyRowKind::Own, "More than one distribution source is specified", {}, MsaManySources},
    {TVerifyRowKind::Own, "A distribution source has not been specified", {}, MsaNoSource},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kMsaBox = U::RollBox;
constexpr IW kMsaWith = IW::AmountsOfYear;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kMsaFields[] = {
    {"Box1", F::Amount, U::AmountTotal | kMsaBox, 6, 15, '1'},
    {"Box2", F::Amount, kMsaBox, 7, 16, '2'},
    {"DistributionCode", F::Text, kMsaBox, 9, 17, 0, "DistributionCode", {545, 545}},
    {"Box4", F::Amount, kMsaBox, 8, 18, '4'},
    // The payee record's order is MA MSA, HSA, Archer: not the boxes'.
    {"Box5HSA", F::Flag, kMsaBox, 10, 19, 0, "Box5HSA", {548, 548, IX::Flag, kMsaWith, '1'}},
    {"Box5Archer", F::Flag, kMsaBox, 11, 20, 0, "Box5Archer", {549, 549, IX::Flag, kMsaWith, '1'}},
    {"Box5MSA", F::Flag, kMsaBox, 12, 21, 0, "Box5MSA", {547, 547, IX::Flag, kMsaWith, '1'}},
};
// The payee record's amounts are of the year the record carries.
constexpr TFieldTableOptions kMsaOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

// The images' tables, with the client's choice of the payer's telephone line.
TFormPrinting MsaPrinting()
{
    TFormPrinting printing = SaPrinting();
    printing.TelephoneFlag = "PrintTelephone";
    return printing;
}

const TFormDescription kMsaDescription = WithFieldTable<kMsaFields, kMsaOptions>({
    .Identity = {.Row = 16,
                 .DesignCaption = "1099-SA",
                 .OmbCaption = "OMB No. 1545-1517",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kMsaWidth, 392),
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .MemoSizeLong = 8,
                 .Hints = kMsaHints},
    .Window = {.ClassName = QLatin1StringView("TfwMSA"),
               .FormCode = QLatin1StringView("M"),
               .MenuPosition = 20,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kMsaBoxes,
    .Rules = {.DefaultTinType = "SSN", .SaveChecks = kMsaSaveChecks},
    .Entry = {.DropDownCombos = kMsaDropDown,
              .HintCaptions = kMsaHintCaptions,
              .HelpDoubleClicks = kMsaHelpDoubleClicks,
              .HelpPopupItem = "popupHelpCodes"},
    .ControlReport = &MsaControlReport(),
    .Register = &MsaRegister(),
    .Verify = {.Rows = kMsaVerifyRows},
    .RawLayouts = &SaRawLayouts(),
    .Printing = MsaPrinting(),
    .Locate = {.NameWidth = 25, .CfspColumn = false, .AccountWidth = 20},
    .TextImport = {.LineChecks = kMsaLineChecks},
    .Efile = {.WriterClass = "TMag1099SA", .TypeOfReturn = "M"},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& MsaDescription()
{
    return kMsaDescription;
}
