#include "forms/cap/fmCAP.h"

#include "forms/cap/CapPrinting.h"
#include "forms/cap/CapRawLayouts.h"
#include "forms/cap/RCap.h"
#include "forms/cap/RCapReg.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
constexpr int kCapWidth = 700;

// Two boxes to a row right of the recipient block, as the paper form has them.
constexpr TBoxRect CapHalf(int col, int top, int height = 34) { return {346 + col * 177, top, 173, height}; }

constexpr TBoxRow kCapBoxes[] = {
    {"pnBox1", "edBox1", "1 Date of sale or exchange", "TransactionDate", Date, "", CapHalf(0, 98), 30},
    {"pnBox2", "edBox2", "2 Aggregate amount rec'd*", "Receipts", Amount, "", CapHalf(1, 98), 31},
    {"pnBox3", "edBox3", "3 No. of shares exchanged", "Shares", Number, "*8[#]", CapHalf(0, 134), 32},
    {"pnBox4", "edBox4", "4 Classes of stock exchanged", "Classes", Upper, "", CapHalf(1, 134), 33},
    // Nothing of the form stands right of the shareholder's name and street.
    {"pnBoxNotUsed1", "pnBoxNotUsed1Shade", "", "", Shaded, "", {346, 170, 350, 100}, -1},
    // The paper form keeps box 5 for later use.
    {"pnNotYetUsed2", "pnNotYetUsed2Shade", "5", "", Shaded, "", {346, 274, 60, 52}, -1},
    {"pnBox6", "lbBox6", "amount in box 2.", "", CaptionLine, "", {410, 274, 286, 52}, -1, {}, 0, 0,
     "* The shareholder cannot claim a loss based on the"},
};

constexpr TCaptionRow kCapHeadCaptions[] = {
    {"pnTIN", "SHAREHOLDER'S ID Number"},
    {"pnRecipientName", "SHAREHOLDER'S name"},
};
constexpr const char* kCapFocusColour[] = {"pnForeign"};
constexpr const char* kCapDropDown[] = {"coState"};

// ---- The fields, in the text import's order ----
constexpr unsigned kCapBox = U::RollBox;
// The box data only with payment amounts of last year or this one; Publication
// 1220 requires the date, so with them a blank one refuses the file.
constexpr IW kCapAmounts = IW::AmountsOfYear;
// The payee record holds eight digits of shares; the import takes no more.
constexpr int kCapMostShares = 99'999'999;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kCapFields[] = {
    {"TransactionDate", F::Date, kCapBox | U::BlankDate, 6, 15, 0, "TransactionDate", {548, 555, IX::Date, kCapAmounts}},
    {"Receipts", F::Amount, kCapBox | U::AmountTotal, 7, 16, '2'},
    {"Shares", F::Count, kCapBox | U::StrictWhole, 8, 17, 0, "Shares", {608, 615, IX::StrictWhole, kCapAmounts}, {},
     kCapMostShares},
    {"Classes", F::Text, kCapBox, 9, 18, 0, "Classes", {616, 625, IX::Untrimmed, kCapAmounts}},
};
constexpr TFieldTableOptions kCapTableOptions{.RollCfsp = false, .IrstaxAmounts = kCapAmounts};

// The IRS refuses a 1099-CAP without the date of sale or exchange.
constexpr TEfileRequiredDate kCapRequiredDates[] = {{"TransactionDate", "1"}};

// Box 1 is required before the TIN, also of a correction client's return.
constexpr TPlacedSaveCheck kCapSaveChecks[] = {
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::RequiredDate, .Control = "edBox1", .Caption = "Date of sale or exchange required"}},
};

constexpr const char* kCapDateFields[] = {"TransactionDate"};
constexpr TVerifyRow kCapVerifyRows[] = {
    {TVerifyRowKind::Blank, "Date is required", kCapDateFields},
};

const TFormDescription kCapDescription = WithFieldTable<kCapFields, kCapTableOptions>({
    .Identity = {.Row = 9,
                 .DesignCaption = "1099 CAP",
                 .OmbCaption = "OMB No. 1545-1814",
                 .PayerTinCaption = "CORPORATION'S Federal ID No.",
                 .ClientArea = QSize(kCapWidth, 381),
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .FocusColourBoxes = kCapFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Shareholder Name",
                 .HeadCaptions = kCapHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("TfwCAP"),
               .FormCode = QLatin1StringView("P"),
               .PayeeWordId = 581,
               .MenuPosition = 7,
               .RangeNameLabel = QLatin1StringView("Shareholder's Name")},
    .Boxes = kCapBoxes,
    .Rules = {.DefaultTinType = "SSN", .PlacedSaveChecks = kCapSaveChecks},
    .Entry = {.DropDownCombos = kCapDropDown},
    .ControlReport = &CapControlReport(),
    .Register = &CapRegister(),
    .Verify = {.NegativeWholes = true, .Rows = kCapVerifyRows},
    .RawLayouts = &CapRawLayouts(),
    .Printing = CapPrinting(),
    .Locate = {.NameWidth = 25, .NameTitle = "Shareholder's Name", .CfspColumn = false, .AccountWidth = 15},
    .Efile = {.WriterClass = "TMag1099CAP", .TypeOfReturn = "P", .RequiredDates = kCapRequiredDates},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& CapDescription()
{
    return kCapDescription;
}
