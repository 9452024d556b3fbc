#include "forms/s/fmS.h"
#include "forms/s/RS.h"
#include "forms/s/RSReg.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "forms/s/SPrinting.h"
#include "forms/s/SRawLayouts.h"

namespace {

using enum TBoxKind;
constexpr int kSWidth = 649;

constexpr TBoxRect SCell(int col, int top, int span = 1, int height = 34)
{
    const TBoxRect cell = GridCell(kSWidth, 2, col, 0, span);
    return {cell.Left, top, cell.Width, height};
}
constexpr int kSRow0 = 98;  // boxes 1 and 2
constexpr int kSRow1 = 134; // box 3: its caption and four lines
constexpr int kSRow2 = 224; // box 4: its caption, the label and the mark
constexpr int kSRow3 = 278; // box 5

// A date of closing may be typed with a two-digit year; the box keeps its range.
constexpr TDateBoxYears kSClosingYears{.TwoDigitYearTyped = true};
constexpr int kSClosingHelp = 458;
constexpr const char* kSBox4 = "4 Check here if transferor received or will receive ";

constexpr TBoxRow kSBoxes[] = {
    {"pnBox1", "edClosing", "1 Date of closing", "Closing", Date, "", SCell(0, kSRow0), 30, {}, 0, 0, nullptr,
     nullptr, TDateFirstYear::Prior, kSClosingHelp, &kSClosingYears},
    {"pnBox2", "edGross", "2 Gross proceeds", "Gross", Amount, "", SCell(1, kSRow0), 31},
    {"pnBox3", "edDescription1", "3 Address or legal description (include city, state, and ZIP)", "Description1",
     Upper, "", SCell(0, kSRow1, 2, 88), 32},
    {"pnBox3", "edDescription2", "", "Description2", Upper, "", {}, 33},
    {"pnBox3", "edDescription3", "", "Description3", Upper, "", {}, 34},
    {"pnBox3", "edDescription4", "", "Description4", Upper, "", {}, 35},
    {"pnBox4", "lbBox4", "property or services as part of the consideration =>", "", CaptionLine, "",
     SCell(0, kSRow2, 2, 52), -1, {}, 0, 0, kSBox4},
    {"pnBox4", "chReceive", "", "Receive", Check, "", {}, 36, {}, 0, 0, kSBox4},
    {"pnBox5", "edTax", "5 Buyer's part of real estate tax", "Tax", Amount, "", SCell(0, kSRow3), 37},
};

constexpr TCaptionRow kSHeadCaptions[] = {
    {"pnTIN", "TRANSFEROR'S ID Number"},
    {"pnRecipientName", "TRANSFEROR'S name"},
};
constexpr const char* kSFocusColour[] = {"pnForeign", "pnBox4"};
constexpr const char* kSDropDown[] = {"coState"};

// ---- The fields, in the text import's order ----
constexpr unsigned kSBox = U::RollBox;
constexpr IW kSWith = IW::AmountsOfYear;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kSFields[] = {
    // An empty column keeps the new row's date, the last date of closing; the
    // IRS requires the date, so a transmittal without one is refused.
    {"Closing", F::Date, kSBox | U::KeptDate, 6, 15, 0, "Closing", {548, 555, IX::Date, kSWith}},
    {"Receive", F::Flag, kSBox, 8, 21, 0, "Receive", {547, 547, IX::Flag, kSWith, '1'}},
    {"Description1", F::Text, kSBox, 10, 17, 0, nullptr, {556, 581, IX::Text, kSWith}},
    {"Description2", F::Text, kSBox, 11, 18, 0, nullptr, {582, 594, IX::Text, kSWith}},
    {"Description3", F::Text, kSBox, 12, 19},
    {"Description4", F::Text, kSBox, 13, 20},
    {"Gross", F::Amount, U::AmountTotal | kSBox, 7, 16, '2'},
    {"Tax", F::Amount, kSBox, 9, 22, '5'},
};
// The payee record's 39 positions of the description hold the four lines.
constexpr TEfileFill kSDescriptionFill[] = {
    {"Description", TEfileFillKind::Joined, "Description1,Description2,Description3,Description4"}};
constexpr TFieldTableOptions kSTableOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

// A rolled return starts on January 1 without a description; last year's
// values overwrite them unless initializing for a new year.
constexpr TRollDefault kSRollDefaults[] = {{"Closing", TRollValue::TaxYearStart},
                                           {"Description1", TRollValue::Empty},
                                           {"Description2", TRollValue::Empty},
                                           {"Description3", TRollValue::Empty},
                                           {"Description4", TRollValue::Empty}};

// The IRS refuses a 1099-S without its date of closing.
constexpr TEfileRequiredDate kSRequiredDates[] = {{"Closing", "1"}};

// Every new row, typed or not, starts with the last posted row's date of closing.
constexpr TInsertDefault kSInsertDefaults[] = {{"Closing", TInsertValue::LastDate}};

// Box 1 is required before the TIN, also of a correction client's return.
constexpr TPlacedSaveCheck kSSaveChecks[] = {
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::RequiredDate, .Control = "edClosing", .StringId = 1052}},
};

constexpr const char* kSDateFields[] = {"Closing"};
constexpr const char* kSDescriptionFields[] = {"Description1", "Description2", "Description3", "Description4"};
constexpr TVerifyRow kSVerifyRows[] = {
    {TVerifyRowKind::Blank, "Date is required", kSDateFields},
    {TVerifyRowKind::Blank, "A description should be supplied", kSDescriptionFields},
};

const TFormDescription kSDescription = WithFieldTable<kSFields, kSTableOptions, kSDescriptionFill>({
    .Identity = {.Row = 14,
                 .DesignCaption = "1099 S",
                 .OmbCaption = "OMB No. 1545-0997",
                 .PayerTinCaption = "FILER'S Federal ID Number",
                 .ClientArea = QSize(kSWidth, 378),
                 .FirstAmountBox = "edClosing",
                 .Customize = false,
                 .FocusColourBoxes = kSFocusColour,
                 .Name1OrderCaption = "Transferor Name",
                 .HeadCaptions = kSHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("TfwS"),
               .FormCode = QLatin1StringView("S"),
               .PayeeWordId = 524,
               .MenuPosition = 19,
               .RangeNameLabel = QLatin1StringView("Transferor's Name")},
    .Boxes = kSBoxes,
    .Rules = {.DefaultTinType = "SSN", .InsertDefaults = kSInsertDefaults, .PlacedSaveChecks = kSSaveChecks},
    .Entry = {.DropDownCombos = kSDropDown},
    .ControlReport = &SControlReport(),
    .Register = &SRegister(),
    .Verify = {.Rows = kSVerifyRows},
    .RawLayouts = &SRawLayouts(),
    .Printing = SPrinting(),
    .Locate = {.NameWidth = 25, .NameTitle = "Transferor's Name", .CfspColumn = false, .AccountWidth = 20},
    .RollForward = {.Defaults = kSRollDefaults},
    // Any TIN type is taken as written.
    .TextImport = {.TinTypeChecked = false},
    .Efile = {.WriterClass = "TMag1099S", .TypeOfReturn = "S", .RequiredDates = kSRequiredDates},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& SDescription()
{
    return kSDescription;
}
