#include "forms/oid/fmOID.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "forms/oid/OidPrinting.h"
#include "forms/oid/OidRawLayouts.h"
#include "forms/oid/ROid.h"
#include "forms/oid/ROidReg.h"

namespace {

using enum TBoxKind;
constexpr int kOidWidth = 647;

// Two columns right of the recipient; the state row in three below them.
constexpr TBoxRect OidCell(int col, int top, int height = 34)
{
    const TBoxRect cell = GridCell(kOidWidth, 2, col, 0);
    return {cell.Left, top, cell.Width, height};
}
// Box 9 takes the room a state id of 15 characters needs; boxes 8 and 10 share the rest.
constexpr TBoxRect OidStateRow(int col, int top)
{
    const TBoxRect row = GridCell(kOidWidth, 1, 0, 0);
    constexpr int kStateWidth = 66, kIdWidth = 118;
    const int lefts[] = {row.Left, row.Left + kStateWidth + 4, row.Left + kStateWidth + kIdWidth + 8};
    const int widths[] = {kStateWidth, kIdWidth, row.Width - kStateWidth - kIdWidth - 8};
    return {lefts[col], top, widths[col], 34};
}
constexpr int kOidRow0 = 98;
constexpr int kOidRow1 = 134;
constexpr int kOidRow2 = 170; // box 5: two lines
constexpr int kOidRow3 = 224;
constexpr int kOidRow4 = 260; // the state, its id and its tax

constexpr int kOidSecondTinHelp = 195;

constexpr TBoxRow kOidBoxes[] = {
    {"pnBox1", "edOriginal", "1 Original issue discount for 2012", "Original", Amount, "", OidCell(0, kOidRow0), 30},
    {"pnBox2", "edOther", "2 Other periodic interest", "Other", Amount, "", OidCell(1, kOidRow0), 31},
    {"pnBox3", "edEarly", "3 Early withdrawal penalty", "Early", Amount, "", OidCell(0, kOidRow1), 32},
    {"pnBox4", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", OidCell(1, kOidRow1), 33},
    {"pnBox5", "edDescription1", "5 Description", "Description1", Upper, "", OidCell(0, kOidRow2, 52), 34},
    {"pnBox5", "edDescription2", "", "Description2", Upper, "", {}, 35},
    {"pnBox6", "lbBox6", "U.S. Treasury obligations", "", CaptionLine, "", OidCell(1, kOidRow2, 52), -1, {}, 0, 0,
     "6 Original issue discount on"},
    {"pnBox6", "edOriginalUS", "", "OriginalUS", Amount, "", {}, 36},
    {"pnBox7", "edInvestment", "7 Investment expenses", "Investment", Amount, "", OidCell(0, kOidRow3), 37},
    // Between the CFSP code and the e-mail in the tab order, as the recipient's own mark.
    {"pnSecondTINNotice", "chSecondTINNotice", "2nd TIN", "SecondTINNotice", Check, "", OidCell(1, kOidRow3), 21,
     {}, 0, 0, nullptr, nullptr, TDateFirstYear::Prior, kOidSecondTinHelp},
    {"pnState1", "coPayerState1", "8 State", "State1", State, "", OidStateRow(0, kOidRow4), 38},
    // The filer's id for the box 8 state: a click edits the filer's state ids.
    {"pnState1ID", "rzPayerStateID", "9 State ID number", "PayerState1Number", Label, "", OidStateRow(1, kOidRow4),
     -1},
    {"pnBox10", "edState1IncomeTax", "10 State tax withheld", "State1IncomeTax", Amount, "", OidStateRow(2, kOidRow4),
     39},
};

constexpr const char* kOidFocusColour[] = {"pnForeign", "pnSecondTINNotice"};
constexpr const char* kOidFocusBounce[] = {"coCFSP"};
constexpr TPayerStatePair kOidPayerStates[] = {{"PayerState1Number", "State1"}};
constexpr const char* kOidDropDown[] = {"coState", "coCFSP", "coPayerState1"};
// A long state id takes the smaller font to fit box 9.
constexpr TStateIdPoints kOidStateIdPoints{.Points = 10, .LongPoints = 9, .LongFrom = 14};

// ---- The fields, in the text import's order ----
constexpr unsigned kOidBox = U::RollBox;
constexpr unsigned kOidTotal = U::AmountTotal | U::RollBox;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kOidFields[] = {
    // Read back as the payee record holds them: 26 and 13 of its 39 positions.
    {"Description1", F::Text, kOidBox, 6, 19, 0, nullptr, {547, 572, IX::Text, IW::Amounts}},
    {"Description2", F::Text, kOidBox, 7, 20, 0, nullptr, {573, 585, IX::Text, IW::Amounts}},
    {"SecondTINNotice", F::Flag, U::RollAlways, 0, 0, 0, "SecondTINNotice", {544, 544, IX::Flag, IW::Always, '2'}},
    {"Original", F::Amount, kOidTotal, 8, 15, '1'},
    {"Other", F::Amount, kOidTotal, 9, 16, '2'},
    {"Early", F::Amount, kOidBox, 10, 17, '3'},
    {"Federal", F::Amount, U::Federal | kOidBox, 11, 18, '4'},
    {"OriginalUS", F::Amount, kOidTotal, 12, 21, '6'},
    {"Investment", F::Amount, kOidBox, 13, 22, '7'},
    // The state and its tax belong to one year: never rolled forward.
    {"State1", F::Text, 0, 19, 23},
    {"State1IncomeTax", F::Amount, U::StateTax, 20, 25, 0, nullptr, {723, 734, IX::Amount, IW::Amounts}},
    {"PayerState1Number", F::Calculated, 0, 0, 24},
    {"W9Date", F::Date, U::NotImported, 21},
};
// A rolled return starts without a description; last year's overwrites it
// unless initializing for a new year.
constexpr TRollDefault kOidRollDefaults[] = {{"Description1", TRollValue::Empty}, {"Description2", TRollValue::Empty}};
// The payee record's 39 positions of the description hold both lines.
constexpr TEfileFill kOidDescriptionFill[] = {{"Description", TEfileFillKind::Joined, "Description1,Description2"}};

const TFormDescription kOidDescription = WithFieldTable<kOidFields, TFieldTableOptions{}, kOidDescriptionFill>({
    .Identity = {.Row = 4,
                 .DesignCaption = "1099 OID",
                 .OmbCaption = "OMB No. 1545-0117",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kOidWidth, 377),
                 .FirstAmountBox = "edOriginal",
                 .Customize = false,
                 .FocusColourBoxes = kOidFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 8},
    .Window = {.ClassName = QLatin1StringView("TfwOID"),
               .FormCode = QLatin1StringView("D"),
               .MenuPosition = 15,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kOidBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .FocusBounce = kOidFocusBounce,
              .PayerStates = kOidPayerStates,
              .PayerStatesRefresh = TPayerStateRefresh::WithFilerHeader},
    .Entry = {.DropDownCombos = kOidDropDown, .PayerStateIdPoints = kOidStateIdPoints},
    .ControlReport = &OidControlReport(),
    .Register = &OidRegister(),
    .RawLayouts = &OidRawLayouts(),
    .Printing = OidPrinting(),
    .Locate = {.NameWidth = 25},
    .RollForward = {.Defaults = kOidRollDefaults},
    .IrstaxImport = {.StateRule = TIrstaxStateRule::State1FromCfsp, .StateTax = "State1IncomeTax"},
    .Efile = {.WriterClass = "TMag1099OID",
              .TypeOfReturn = "D",
              .SpecialData = kOidPayerStates,
              .CombinedFederalState = true},
});

} // namespace

const TFormDescription& OidDescription()
{
    return kOidDescription;
}
