/*
 * Describes the whole 5498 entry form as data: where its boxes stand, what is checked on saving
 * and importing, and how each field is totalled, exported, imported and filed. The box rows and
 * the field rows meet only through the field names, such as Box13a, which the save and import
 * checks use too. WithFieldTable combines the field table with the rest into one constant
 * description, which also takes in the control report, register, raw layouts and printing from
 * their own files. A new box therefore needs a row in both tables here and a place in the layouts
 * that print it.
 */
#include "forms/5498/Fm5498.h"

#include "forms/5498/P5498Printing.h"
#include "forms/5498/P5498RawLayouts.h"
#include "forms/5498/R5498.h"
#include "forms/5498/R5498Reg.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
// The client area in the description takes the same width, so the columns follow when the window
// is widened.
constexpr int kIraWidth = 649;
constexpr int kIraLeft = 346;
// Integer division gives (649 - 346 - 4) / 2 = 149 for each column, including the gap of 4 that
// IraCell takes off again. The cells start at 346 and 495 and are 145 wide; a span of two is 294
// wide and ends at 640, level with the right column.
constexpr int kIraColumn = (kIraWidth - kIraLeft - 4) / 2;

// Two columns right of the participant; box 7 across both.
constexpr TBoxRect IraCell(int col, int top, int height = 34, int span = 1)
{
    return {kIraLeft + col * kIraColumn, top, kIraColumn * span - 4, height};
}
// An ordinary cell is 34 high and the rows are 36 apart, which leaves a gap of 2. Box 1 is 70 high
// and fills two rows of the left column, ending at 168, while boxes 2 and 3 stand beside it.
constexpr int kIraRow0 = 98;  // box 1: three caption lines
constexpr int kIraRow1 = 134;
constexpr int kIraRow2 = 170; // box 5: two caption lines
// Box 6 starts here on the left, but box 5 on the right still reaches down to 170 + 52 = 222. Box
// 8 is therefore set 18 lower, at 224, and ends at 258 together with box 6.
constexpr int kIraRow3 = 206; // box 6: two caption lines
// This row and the next start 54 after the one before, to make room for a cell of 52 and the gap
// of 2.
constexpr int kIraRow4 = 260; // box 7: the kinds of IRA
constexpr int kIraRow5 = 314;
constexpr int kIraRow6 = 350;
constexpr int kIraRow7 = 386;
constexpr int kIraRow8 = 422;
constexpr int kIraRow9 = 458;
constexpr int kIraTall = 52;

constexpr int kIraRmdHelp = 887;
constexpr int kIraPostponedCodeHelp = 2890;
constexpr int kIraRepaymentCodeHelp = 2900;
constexpr TDateFirstYear kIraPrior = TDateFirstYear::Prior;
// These are the first caption lines of boxes whose captions need more than one. The CaptionLine
// rows carry the following lines, so box 1 reads on with "than amounts in boxes".
constexpr const char* kIraBox1 = "1 IRA contributions (other";
constexpr const char* kIraBox5 = "5 Fair market value";
constexpr const char* kIraBox6 = "6 Life insurance cost";
constexpr const char* kIraBox7 = "7 Indicates the kind of IRA reported, if applicable";
// The RMD date: the calendar from the prior year through the second year after the tax year.
constexpr TDateBoxYears kIraRmdYears{.LastAhead = 2};

// Rows with the same panel name share one panel: the first gives its rectangle and the later ones
// leave theirs empty, so the first row has to stay first. The numbers 30 to 50 follow the box
// numbers rather than the rows, which is why SEP has 40 although its row stands before the kinds'
// 36 to 39. Caption lines have -1, as nothing is entered in them.
constexpr TBoxRow kIraBoxes[] = {
    {"pnIRA", "lbIRA1", "than amounts in boxes", "", CaptionLine, "", IraCell(0, kIraRow0, 70), -1, {}, 0, 0,
     kIraBox1},
    {"pnIRA", "lbIRA2", "2-4, 8-10, 13a, and 14a)", "", CaptionLine, "", {}, -1, {}, 0, 0, kIraBox1},
    {"pnIRA", "edIRA", "", "IRA", Amount, "", {}, 30},
    {"pnRollover", "edRollover", "2 Rollover contributions", "Rollover", Amount, "", IraCell(1, kIraRow0), 31},
    {"pnRothIRAConversion", "edRothIRAConversion", "3 Roth IRA conversion amt.", "RothIRAConversion", Amount, "",
     IraCell(1, kIraRow1), 32},
    {"pnRechar", "edRechar", "4 Recharacterized contrib.", "Rechar", Amount, "", IraCell(0, kIraRow2), 33},
    {"pnFairMarket", "lbFairMarket", "of account", "", CaptionLine, "", IraCell(1, kIraRow2, kIraTall), -1, {}, 0, 0,
     kIraBox5},
    {"pnFairMarket", "edFairMarket", "", "FairMarket", Amount, "", {}, 34},
    {"pnLifeInsurance", "lbLifeInsurance", "included in box 1", "", CaptionLine, "", IraCell(0, kIraRow3, kIraTall),
     -1, {}, 0, 0, kIraBox6},
    {"pnLifeInsurance", "edLifeInsurance", "", "LifeInsurance", Amount, "", {}, 35},
    {"pnSEP", "edSEP", "8 SEP contributions", "SEP", Amount, "", IraCell(1, kIraRow3 + 18), 40},
    {"pnBox7", "chIRA", "(IRA)", "IRAInd", Check, "", IraCell(0, kIraRow4, kIraTall, 2), 36, {}, 0, 0, kIraBox7},
    {"pnBox7", "chSEP", "(SEP)", "SEPInd", Check, "", {}, 37, {}, 0, 0, kIraBox7},
    {"pnBox7", "chSIMPLE", "(SIMPLE)", "SIMPLEInd", Check, "", {}, 38, {}, 0, 0, kIraBox7},
    {"pnBox7", "chRothIRA", "(Roth IRA)", "RothIRAInd", Check, "", {}, 39, {}, 0, 0, kIraBox7},
    {"pnSIMPLE", "edSIMPLE", "9 SIMPLE contributions", "SIMPLE", Amount, "", IraCell(0, kIraRow5), 41},
    {"pnRothIRA", "edRothIRA", "10 Roth IRA contributions", "RothIRA", Amount, "", IraCell(1, kIraRow5), 42},
    {"pnBox11", "chRMDIndicator", "11 Check if RMD for 2013", "RMDInd", Check, "", IraCell(0, kIraRow6), 43, {}, 0,
     0, nullptr, nullptr, kIraPrior, kIraRmdHelp},
    {"pnBox12a", "ed12a", "12a RMD Date", "Box12a", Date, "", IraCell(1, kIraRow6), 44, {}, 0, 0, nullptr, nullptr,
     kIraPrior, 0, &kIraRmdYears},
    {"pnBox12b", "ed12b", "12b RMD Amount", "Box12b", Amount, "", IraCell(0, kIraRow7), 45},
    {"pnBox13a", "ed13a", "13a Postponed contribution", "Box13a", Amount, "", IraCell(1, kIraRow7), 46},
    // A year 1990-1999 or 2000-2019.
    {"pnBox13b", "ed13b", "13b Year", "Box13b", Text, "199#,20{0,1}#", IraCell(0, kIraRow8), 47},
    {"pnBox13c", "ed13c", "13c Code", "Box13c", Upper, "", IraCell(1, kIraRow8), 48, {}, 0, 0, nullptr, nullptr,
     kIraPrior, kIraPostponedCodeHelp},
    {"pnBox14a", "ed14a", "14a Repayments", "Box14a", Amount, "", IraCell(0, kIraRow9), 49},
    {"pnBox14b", "ed14b", "14b Code", "Box14b", Upper, "", IraCell(1, kIraRow9), 50, {}, 0, 0, nullptr, nullptr,
     kIraPrior, kIraRepaymentCodeHelp},
};

constexpr TCaptionRow kIraHeadCaptions[] = {
    {"pnTIN", "PARTICIPANT'S ID Number"},
    {"pnRecipientName", "PARTICIPANT'S name"},
};

// Every information return's hints, then the year's and the kinds of IRA's.
constexpr THintRow kIraHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"ed13b", 0, "Year to which the postponed contribution was credited|"},
    {"chIRA", 0, "Check this box, if reporting a rollover~or Fair Market Value for an IRA.|"},
    {"chSEP", 0, "Check this box, if reporting a rollover~or Fair Market Value for a SEP.|"},
    {"chSIMPLE", 0, "Check this box, if reporting a rollover~or Fair Market Value for a SIMPLE.|"},
    {"chRothIRA", 0, "Check this box, if reporting a rollover~or Fair Market Value for a Roth IRA.|"},
};

// These lists name controls by string, and the compiler does not notice a name that no longer
// matches. A control renamed in kIraBoxes has to be renamed here and in the hints too.
constexpr const char* kIraFocusColour[] = {"pnForeign", "pnBox11"};
constexpr const char* kIraFocusUnderlines[] = {"chIRA", "chSEP", "chSIMPLE", "chRothIRA"};
constexpr const char* kIraFocusBounce[] = {"coCFSP"};
constexpr const char* kIraDropDown[] = {"coState", "coCFSP"};

// A postponed contribution names the year it was credited to, also on a correction.
constexpr const char* kIraPostponedYear[] = {"Box13a", "Box13b"};
// The amount comes first in the fields and the year it needs second. With 500.00 in box 13a and
// box 13b empty, the caption asks for the year at ed13b; with box 13a at zero, no year is needed.
constexpr TPlacedSaveCheck kIraSaveChecks[] = {
    {TSaveCheckPlace::AfterRequired,
     {.Kind = TSaveCheckKind::NonZeroNeedsField,
      .Control = "ed13b",
      .Caption = "Specify the year to which the postponed contribution was credited",
      .Fields = kIraPostponedYear}},
};

// The first pass's checks of the RMD date and the postponed contribution's year, after the TIN's.
constexpr TImportLineCheck kIraLineChecks[] = {
    {TImportCheckKind::Date, "Box12a", "Bad RMD Date: "},
    {TImportCheckKind::Whole, "Box13b", "Bad postponed contribution year: "},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kIraBox = U::RollBox;
constexpr unsigned kIraTotal = U::AmountTotal | U::RollBox;
// The kind marks with payment amounts of any year; the codes and the RMD
// date of a 2011 record stand elsewhere than of a 2012 one.
constexpr IW kIraWith = IW::Amounts;
// Only box 13b uses this: it has the one stretch 552 to 555 and no separate place for 2011.
constexpr IW kIraOfYear = IW::AmountsOfYear;
// The two years' stretches must not be mixed. Box 13c takes 556 to 563 in a 2012 record, but only
// 556 to 557 in a 2011 one, where box 14b follows at 558 and the RMD date at 562. Read with the
// 2012 stretch, a 2011 code would swallow box 14b and the start of the date.
constexpr IW kIra2011 = IW::AmountsOf2011;
constexpr IW kIra2012 = IW::AmountsOf2012;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch, 2011's
constexpr TFormField kIraFields[] = {
    {"IRA", F::Amount, kIraTotal, 11, 15, '1'},
    {"Rollover", F::Amount, kIraTotal, 12, 16, '2'},
    {"RothIRAConversion", F::Amount, kIraTotal, 13, 17, '3'},
    {"Rechar", F::Amount, kIraTotal, 14, 18, '4'},
    {"FairMarket", F::Amount, kIraTotal, 15, 19, '5'},
    // Already inside box 1: not counted twice in the 1096.
    {"LifeInsurance", F::Amount, kIraBox, 16, 20, '6'},
    {"IRAInd", F::Flag, kIraBox, 6, 21, 0, "IRAInd", {547, 547, IX::Flag, kIraWith, '1'}},
    {"SEPInd", F::Flag, kIraBox, 7, 22, 0, "SEPInd", {548, 548, IX::Flag, kIraWith, '1'}},
    {"SIMPLEInd", F::Flag, kIraBox, 8, 23, 0, "SIMPLEInd", {549, 549, IX::Flag, kIraWith, '1'}},
    {"RothIRAInd", F::Flag, kIraBox, 9, 24, 0, "RothIRAInd", {550, 550, IX::Flag, kIraWith, '1'}},
    {"SEP", F::Amount, kIraTotal, 17, 25, '8'},
    {"SIMPLE", F::Amount, kIraTotal, 18, 26, '9'},
    {"RothIRA", F::Amount, kIraTotal, 19, 27, 'A'},
    {"RMDInd", F::Flag, kIraBox, 10, 28, 0, "RMDInd", {551, 551, IX::Flag, kIraWith, '1'}},
    // No date is NULL: a blank stretch stays so, and a column blank after
    // trimming leaves the new row's, which is none.
    {"Box12a", F::Date, kIraBox | U::KeptDate | U::AnyLatestDate, 20, 29, 0, "Box12a",
     {566, 573, IX::DateOrBlank, kIra2012}, {562, 569, IX::DateOrBlank, kIra2011}},
    {"Box12b", F::Amount, kIraTotal, 21, 30, 'B'},
    {"Box13a", F::Amount, kIraTotal, 22, 31, 'C'},
    {"Box13b", F::Text, kIraBox, 23, 32, 0, "Box13b", {552, 555, IX::Text, kIraOfYear}},
    {"Box13c", F::Text, kIraBox, 24, 33, 0, "Box13c", {556, 563, IX::Text, kIra2012}, {556, 557, IX::Text, kIra2011}},
    {"Box14a", F::Amount, kIraTotal, 25, 34, 'D'},
    {"Box14b", F::Text, kIraBox, 26, 35, 0, "Box14b", {564, 565, IX::Text, kIra2012}, {558, 559, IX::Text, kIra2011}},
};
// In the field table the print-and-mail columns run from 15 to 35 in the order of the rows, but
// the export places do not: the five marks take 6 to 10 and the other fields 11 to 26. The amount
// codes skip 7, because box 7 holds marks and no amount. The options stay at their defaults; as a
// template argument they must be a constant expression.
constexpr TFieldTableOptions kIraOptions{};

// Built at program start, possibly before the objects in the other files. For the control report,
// the register and the raw layouts only the address is taken here, which is valid even when the
// object is not yet built. The printing comes by value, made on the spot from constant tables.
// Code in another file's start-up must not read this description, since it may not be filled yet.
const TFormDescription kIraDescription = WithFieldTable<kIraFields, kIraOptions>({
    .Identity = {.Row = 23,
                 .DesignCaption = "5498",
                 .OmbCaption = "OMB No. 1545-0747",
                 .PayerTinCaption = "TRUSTEE'S or ISSUER'S ID No.",
                 .ClientArea = QSize(kIraWidth, 526),
                 .FirstAmountBox = "edIRA",
                 .Customize = false,
                 .FocusColourBoxes = kIraFocusColour,
                 .Name1OrderCaption = "Participant Name",
                 .CfspReport = TCfspReportEnabling::Always,
                 .Hints = kIraHints,
                 .HeadCaptions = kIraHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("Tfw5498"),
               .FormCode = QLatin1StringView("L"),
               .PayeeWordId = 521,
               .MenuPosition = 23,
               .RangeNameLabel = QLatin1StringView("Participant's Name")},
    .Boxes = kIraBoxes,
    .Rules = {.DefaultTinType = "SSN", .FocusBounce = kIraFocusBounce, .PlacedSaveChecks = kIraSaveChecks},
    .Entry = {.DropDownCombos = kIraDropDown, .FocusUnderlines = kIraFocusUnderlines},
    .ControlReport = &Fm5498ControlReport(),
    .Register = &Fm5498Register(),
    .RawLayouts = &P5498RawLayouts(),
    .Printing = P5498Printing(),
    .Locate = {.NameWidth = 25, .NameTitle = "Participant's Name"},
    .TextImport = {.LineChecks = kIraLineChecks},
    .Efile = {.WriterClass = "TMag5498", .TypeOfReturn = "L", .CombinedFederalState = true},
});

} // namespace

const TFormDescription& Fm5498Description()
{
    return kIraDescription;
}
