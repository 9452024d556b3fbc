/*
 * Defines the 1099-A form as data: tables of boxes, fields, checks and defaults are gathered into
 * one constant, which ADescription hands out by reference. The tables meet by name: a field named
 * in a box row also has a row in kAFields, which gives its export place, print-and-mail column and
 * place in the IRSTAX record. The rows of kAFields stand in the text import's order, so moving one
 * changes how an import is read. The reports and raw layouts come in as addresses, the printing by
 * value.
 */
#include "forms/a/fmA.h"

#include "forms/a/RA.h"
#include "forms/a/RAReg.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "forms/a/APrinting.h"
#include "forms/a/ARawLayouts.h"

namespace {

using enum TBoxKind;
constexpr int kAWidth = 700;

// Divides the form's 700 units of width into two columns. A span of 2 covers both, as box 5 does
// in row 2 and box 6 from row 3.
constexpr TBoxRect ACell(int col, int row, int span = 1) { return GridCell(kAWidth, 2, col, row, span); }

// Box 6 holds two lines of the property's description.
constexpr TBoxRect kADescriptionPlace{ACell(0, 3).Left, ACell(0, 3).Top, ACell(0, 3, 2).Width, 52};

// The second description line names the same panel with an empty rectangle, because the first row
// has already placed the panel. The numbers 30 to 35 follow the boxes that take an entry; the
// shaded box 3 takes none and has -1.
constexpr TBoxRow kABoxes[] = {
    {"pnAcquired", "dtAcquired", "1 Date of lender's acquisition", "Acquired", Date, "", ACell(0, 0), 30},
    {"pnBalance", "edBalance", "2 Balance of principal out...", "Balance", Amount, "", ACell(1, 0), 31},
    // The paper form has no box 3.
    {"pnBox3", "pnBox3Shade", "3", "", Shaded, "", ACell(0, 1), -1},
    {"pnFairMarket", "edFairMarket", "4 Fair market value ", "FairMarket", Amount, "", ACell(1, 1), 32},
    {"pnResponsible", "chResponsible", "Yes (if no, do not check)", "Responsible", Check, "", ACell(0, 2, 2), 33, {},
     0, 0, "5 Was borrower personally liable for repayment of the debt?"},
    {"pnDescription", "edDescription1", "6 Description of property", "Description1", Upper, "", kADescriptionPlace,
     34},
    {"pnDescription", "edDescription2", "", "Description2", Upper, "", {}, 35},
};

constexpr TCaptionRow kAHeadCaptions[] = {
    {"pnTIN", "BORROWER'S ID Number"},
    {"pnRecipientName", "BORROWER'S name"},
};
constexpr const char* kAFocusColour[] = {"pnForeign"};
constexpr const char* kADropDown[] = {"coState"};

// ---- The fields, in the text import's order ----
constexpr unsigned kABox = U::RollBox;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kAFields[] = {
    {"Acquired", F::Date, kABox, 6, 15, 0, "Acquired", {548, 555, IX::Date}},
    {"Responsible", F::Flag, kABox, 7, 16, 0, "Responsible", {547, 547, IX::Flag, IW::Always, '1'}},
    {"Description1", F::Text, kABox, 10, 19, 0, nullptr, {556, 581, IX::Untrimmed}},
    {"Description2", F::Text, kABox, 11, 20, 0, nullptr, {582, 594, IX::Untrimmed}},
    {"Balance", F::Amount, kABox, 8, 17, '2'},
    {"FairMarket", F::Amount, kABox, 9, 18, '4'},
};
// The payee record's 39 positions of the description hold both lines.
constexpr TEfileFill kADescriptionFill[] = {{"Description", TEfileFillKind::Joined, "Description1,Description2"}};
// Balance and FairMarket have no IRSTAX stretch of their own and rely on this default, with the
// amount codes 2 and 4. The description needs explicit stretches: 556 to 581 is 26 characters and
// 582 to 594 is 13, together the 39 positions that both lines share.
constexpr TFieldTableOptions kATableOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};
// A rolled return starts on January 1 without a description; last year's
// values overwrite both unless initializing for a new year.
constexpr TRollDefault kARollDefaults[] = {
    {"Acquired", TRollValue::TaxYearStart}, {"Description1", TRollValue::Empty}, {"Description2", TRollValue::Empty}};

// Box 1 is required before the TIN, also of a correction client's return.
constexpr TPlacedSaveCheck kASaveChecks[] = {
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::RequiredDate, .Control = "dtAcquired", .StringId = 1040}},
};

constexpr const char* kADateFields[] = {"Acquired"};
// Both lines stand in one list, so a single message speaks for the whole description.
constexpr const char* kADescriptionFields[] = {"Description1", "Description2"};
// The date is asked for at three stages: by kASaveChecks on saving, by the first row here on
// verifying, and by kARequiredDates for the electronic file. A change to the rule has to visit all
// three.
constexpr TVerifyRow kAVerifyRows[] = {
    {TVerifyRowKind::Blank, "Date is required", kADateFields},
    {TVerifyRowKind::Blank, "A description should be supplied", kADescriptionFields},
};

// The IRS refuses a 1099-A without its date.
constexpr TEfileRequiredDate kARequiredDates[] = {{"Acquired", "1"}};

// The field table, its options and the description fill are template arguments, so they are fixed
// at compile time. Designated initializers must follow the order in which the structure declares
// its members, and a member left out keeps its default.
const TFormDescription kADescription = WithFieldTable<kAFields, kATableOptions, kADescriptionFill>({
    .Identity = {.Row = 6,
                 .DesignCaption = "1099 A",
                 .OmbCaption = "OMB No. 1545-0877",
                 .PayerTinCaption = "LENDER'S Federal ID Number",
                 .ClientArea = QSize(kAWidth, 381),
                 .FirstAmountBox = "dtAcquired",
                 .Customize = false,
                 .FocusColourBoxes = kAFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Borrower Name",
                 .HeadCaptions = kAHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("TfwA"),
               .FormCode = QLatin1StringView("4"),
               .PayeeWordId = 523,
               .MenuPosition = 4,
               .RangeNameLabel = QLatin1StringView("Borrower's Name")},
    .Boxes = kABoxes,
    .Rules = {.DefaultTinType = "SSN", .PlacedSaveChecks = kASaveChecks},
    .Entry = {.DropDownCombos = kADropDown},
    .ControlReport = &AControlReport(),
    .Register = &ARegister(),
    .Verify = {.Rows = kAVerifyRows},
    .RawLayouts = &ARawLayouts(),
    .Printing = APrinting(),
    .Locate = {.NameWidth = 25, .NameTitle = "Borrower's Name", .CfspColumn = false, .AccountWidth = 20},
    .RollForward = {.Defaults = kARollDefaults},
    // Any TIN type is taken as written.
    .TextImport = {.TinTypeChecked = false},
    .Efile = {.WriterClass = "TMag1099A", .TypeOfReturn = "4", .RequiredDates = kARequiredDates},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& ADescription()
{
    return kADescription;
}
