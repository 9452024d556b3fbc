#include "forms/q/fmQ.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "forms/q/QPrinting.h"
#include "forms/q/QRawLayouts.h"
#include "forms/q/RQ.h"
#include "forms/q/RQReg.h"

namespace {

using enum TBoxKind;
constexpr int kQWidth = 649;

// Two columns right of the recipient, as the paper form pairs its boxes.
constexpr TBoxRect QCell(int col, int top, int height = 34)
{
    const TBoxRect cell = GridCell(kQWidth, 2, col, 0);
    return {cell.Left, top, cell.Width, height};
}
constexpr int kQRow0 = 98;
constexpr int kQRow1 = 134;
constexpr int kQRow2 = 170; // boxes 5 and 6: caption, a further line and the marks
constexpr int kQRow3 = 260;
constexpr int kQMarksHeight = 86;

constexpr int kQDistCodeHelp = 899; // the topic that lists the codes
constexpr const char* kQBox5 = "5 Check one:";
constexpr const char* kQBox6 = "6 Check if the recipient is not";

// The FMV box's explanation, shown as it stands.
constexpr const char* kQFmvLines[] = {
    "If earnings and basis are not reported for Coverdell ESA ",
    "distributions, make no entry in boxes 2 and 3. Instead, you ",
    "must report the fair market value (FMV) of the Coverdell ",
    "ESA as of 12/31/2012 below.  A distribution code, although ",
    "not required, may also be entered to identify the distribution.",
};

constexpr TBoxRow kQBoxes[] = {
    {"pnBox1", "edBox1", "1 Gross distribution", "Box1", Amount, "", QCell(0, kQRow0), 30},
    {"pnBox2", "edBox2", "2 Earnings", "Box2", Amount, "", QCell(1, kQRow0), 31},
    {"pnBox3", "edBox3", "3 Basis", "Box3", Amount, "", QCell(0, kQRow1), 32},
    {"pnBox4", "chBox4", "", "Box4", Check, "", QCell(1, kQRow1), 33, {}, 0, 0, "4 Trustee-to-trustee transfer"},
    {"pnBox5", "lbBox5", "Qualified tuition program---", "", CaptionLine, "", QCell(0, kQRow2, kQMarksHeight), -1,
     {}, 0, 0, kQBox5},
    {"pnBox5", "chBox5p", "Private", "Box5P", Check, "", {}, 34, {}, 0, 0, kQBox5},
    {"pnBox5", "chBox5s", "or State", "Box5S", Check, "", {}, 35, {}, 0, 0, kQBox5},
    {"pnBox5", "chBox5c", "Coverdell ESA .  .  .  .", "Box5C", Check, "", {}, 36, {}, 0, 0, kQBox5},
    {"pnBox6", "lbBox6", "the designated beneficiary", "", CaptionLine, "", QCell(1, kQRow2, kQMarksHeight), -1,
     {}, 0, 0, kQBox6},
    {"pnBox6", "chBox6", "", "Box6", Check, "", {}, 37, {}, 0, 0, kQBox6},
    {"pnFMV", "edFMV", "FMV of Coverdell ESA", "FMV", Amount, "", QCell(0, kQRow3), 38},
    {"pnDistCode", "edDistCode", "Distribution Code", "DistCode", Upper, "1,2,3,4,5,6", QCell(1, kQRow3), 39, {}, 0,
     0, nullptr, nullptr, TDateFirstYear::Prior, kQDistCodeHelp},
    {"pnPanelNotUsed", "memoFMVInformation", "", "", Memo, "", {346, 298, kQWidth - 350, 64}, -1, kQFmvLines},
};

// Every information return's hints, then the code box's.
constexpr THintRow kQHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"edDistCode", 0, "Double-click for distribution codes"},
};

constexpr const char* kQFocusColour[] = {"pnForeign", "pnBox4", "pnBox6"};
constexpr const char* kQDropDown[] = {"coState"};
// Box 5 is one choice; the window alone keeps it so.
constexpr TExclusiveMark kQBox5Marks[] = {{"chBox5p", "Box5P"}, {"chBox5s", "Box5S"}, {"chBox5c", "Box5C"}};
constexpr TExclusiveGroup kQGroups[] = {{kQBox5Marks}};
// The code box names its help while it has the focus; the caption keeps its colour.
constexpr THintCaption kQHintCaptions[] = {{"pnDistCode", "edDistCode", "F1 for Distribution Codes", true}};
constexpr THelpDoubleClick kQHelpDoubleClicks[] = {{"edDistCode", "edDistCode"}, {"pnDistCode", "edDistCode"}};
// Earnings may be a loss: box 2 alone may be negative.
constexpr const char* kQNegativeFields[] = {"Box1", "Box3", "FMV"};

// ---- The fields, in the text import's order ----
constexpr unsigned kQBox = U::RollBox;
constexpr const char* kQCodeRefused =
    "Distribution Code, %1, is not acceptable!\r\nThe following distribution codes are acceptable: %2";
constexpr IW kQWith = IW::AmountsOfYear;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kQFields[] = {
    {"Box1", F::Amount, U::AmountTotal | kQBox, 6, 15, '1'},
    {"Box2", F::Amount, kQBox, 7, 16, '2'},
    {"Box3", F::Amount, kQBox, 8, 17, '3'},
    {"Box4", F::Flag, kQBox, 9, 18, 0, "Box4", {547, 547, IX::Flag, kQWith, '1'}},
    // One position holds the choice of box 5: "1", "2" or "3".
    {"Box5P", F::Flag, kQBox, 10, 19, 0, "Box5P", {548, 548, IX::Flag, kQWith, '1'}},
    {"Box5S", F::Flag, kQBox, 11, 20, 0, "Box5S", {548, 548, IX::Flag, kQWith, '2'}},
    {"Box5C", F::Flag, kQBox, 12, 21, 0, "Box5C", {548, 548, IX::Flag, kQWith, '3'}},
    {"Box6", F::Flag, kQBox, 13, 22, 0, "Box6", {549, 549, IX::Flag, kQWith, '1'}},
    // Neither is in the payee record; the text import takes only a code the box's mask takes.
    {"FMV", F::Amount, kQBox, 14, 23},
    {"DistCode", F::Text, kQBox | U::MaskedCode, 15, 24, 0, nullptr, {}, {}, 0, nullptr, kQCodeRefused},
};
// The payee record's amounts are of the year the record carries.
constexpr TFieldTableOptions kQOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

const TFormDescription kQDescription = WithFieldTable<kQFields, kQOptions>({
    .Identity = {.Row = 12,
                 .DesignCaption = "1099-Q",
                 .OmbCaption = "OMB No. 1545-1760",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kQWidth, 392),
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .FocusColourBoxes = kQFocusColour,
                 .Hints = kQHints},
    .Window = {.ClassName = QLatin1StringView("TfwQ"),
               .FormCode = QLatin1StringView("Q"),
               .MenuPosition = 17,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kQBoxes,
    .Rules = {.DefaultTinType = "SSN"},
    .Entry = {.ExclusiveGroups = kQGroups,
              .DropDownCombos = kQDropDown,
              .HintCaptions = kQHintCaptions,
              .HelpDoubleClicks = kQHelpDoubleClicks},
    .ControlReport = &QControlReport(),
    .Register = &QRegister(),
    .Verify = {.NegativeFields = kQNegativeFields},
    .RawLayouts = &QRawLayouts(),
    .Printing = QPrinting(),
    .Locate = {.NameWidth = 25, .CfspColumn = false},
    .TextImport = {.TinTypeChecked = false},
    .Efile = {.WriterClass = "TMag1099Q", .TypeOfReturn = "Q"},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& QDescription()
{
    return kQDescription;
}
