#include "forms/g/fmG.h"

#include "forms/g/GPrinting.h"
#include "forms/g/GRawLayouts.h"
#include "forms/g/RG.h"
#include "forms/g/RGReg.h"
#include "foundation/AmountMask.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

using enum TBoxKind;
constexpr int kGWidth = 700;

// Two columns right of the recipient, the state row in three below them.
constexpr TBoxRect GCell(int col, int top, int height = 34)
{
    const TBoxRect cell = GridCell(kGWidth, 2, col, 0);
    return {cell.Left, top, cell.Width, height};
}
constexpr TBoxRect GThird(int col, int top)
{
    const TBoxRect cell = GridCell(kGWidth, 3, col, 0);
    return {cell.Left, top, cell.Width, 34};
}
constexpr int kGRow0 = 98; // boxes 1 and 2: two lines
constexpr int kGRow1 = 152;
constexpr int kGRow2 = 188;
constexpr int kGRow3 = 224; // box 8: three lines beside 7 and 9
constexpr int kGRow4 = 260;
constexpr int kGRow5 = 296;
constexpr int kGRow6 = 332; // the state, its id and its tax

constexpr int kGFilerUseHelp = 3080;

constexpr TBoxRow kGBoxes[] = {
    {"pnBox1", "lbBox1", "compensation", "", CaptionLine, "", GCell(0, kGRow0, 52), -1, {}, 0, 0, "1 Unemployment"},
    {"pnBox1", "edBox1", "", "Box1", Amount, "", {}, 30},
    {"pnBox2", "lbBox2", "refunds, credits, or offsets", "", CaptionLine, "", GCell(1, kGRow0, 52), -1, {}, 0, 0,
     "2 State or local income tax"},
    {"pnBox2", "edBox2", "", "Box2", Amount, "", {}, 31},
    // Its picture and hint follow from the accepted years (kGYearBoxes).
    {"pnBox3", "edBox3", "3 Box 2 is for tax year", "Box3", Text, "", GCell(0, kGRow1), 32},
    {"pnBox4", "edBox4", "4 Federal income tax withheld", "Box4", Amount, "", GCell(1, kGRow1), 33},
    {"pnBox5", "edBox5", "5 ATAA/RTAA payments", "Box5", Amount, "", GCell(0, kGRow2), 34},
    {"pnBox6", "edBox6", "6 Taxable grants", "Box6", Amount, "", GCell(1, kGRow2), 35},
    {"pnBox7", "edBox7", "7 Agriculture payments", "Box7", Amount, "", GCell(0, kGRow3), 36},
    {"pnBox8", "lbBox8a", "trade or business", "", CaptionLine, "", GCell(1, kGRow3, 70), -1, {}, 0, 0,
     "8 Check if box 2 is"},
    {"pnBox8", "lbBox8b", "income .  .  .  .  .  .  .", "", CaptionLine, "", {}, -1},
    {"pnBox8", "chBox8", "", "Box8", Check, "", {}, 37},
    {"pnBox9", "edBox9", "9 Market gain", "Box9", Amount, "", GCell(0, kGRow4), 38},
    {"pnForFilerUse", "edBlankBox", "For filer's use", "BlankBox", Amount, "", GCell(0, kGRow5), 39, {}, 0, 0,
     nullptr, nullptr, TDateFirstYear::Prior, kGFilerUseHelp},
    {"pnPayerState1", "coPayerState1", "10a State", "State1", State, "", GThird(0, kGRow6), 40},
    // The filer's id for the box 10a state: a click edits the filer's state ids.
    {"pnPayerStateID", "rzPayerStateID", "10b State ID number", "PayerState1Number", Label, "", GThird(1, kGRow6),
     -1},
    {"pnState1IncomeTax", "edState1IncomeTax", "11 State tax withheld", "State1IncomeTax", Amount, "",
     GThird(2, kGRow6), 41},
};

constexpr const char* kGFocusColour[] = {"pnForeign", "pnBox8"};
constexpr const char* kGDropDown[] = {"coState", "coCFSP", "coPayerState1"};
constexpr const char* kGFocusBounce[] = {"coCFSP", "coPayerState1"};
constexpr TPayerStatePair kGPayerStates[] = {{"PayerState1Number", "State1"}};
// The filer's-use box names its help while it has the focus, in the form's colour.
constexpr THintCaption kGHintCaptions[] = {
    {"pnForFilerUse", "edBlankBox", "For filer's use (F1 for Help)", true}};

// Box 3 takes the eleven years before the tax year.
constexpr TYearBox kGYearBoxes[] = {{"edBox3", EarlierTaxYears, "~(if applicable)|"}};
// A long state id takes the smaller font to fit box 10b.
constexpr TStateIdPoints kGStateIdPoints{.Points = 10, .LongPoints = 9, .LongFrom = 14};

// A refund in box 2 belongs to a tax year; a negative one saves, and Verify reports it.
constexpr const char* kGTaxYearOfBox2[] = {"Box2", "Box3"};
constexpr TPlacedSaveCheck kGSaveChecks[] = {
    {TSaveCheckPlace::WithLimits,
     {.Kind = TSaveCheckKind::AmountNeedsField,
      .Control = "edBox3",
      .Caption = "Enter the tax year for the amount in box 2",
      .Fields = kGTaxYearOfBox2}},
};

bool GTaxYearMissing(TDataSet& row)
{
    return row.FieldByName(QStringLiteral("Box2")).AsCurrency() != 0
           && row.FieldByName(QStringLiteral("Box3")).AsString().trimmed().isEmpty();
}
// The CFSP code first, the account last.
constexpr TVerifyRow kGVerifyRows[] = {
    {TVerifyRowKind::Cfsp, nullptr},
    {TVerifyRowKind::Negatives, nullptr},
    {TVerifyRowKind::Own, "Tax year is required", {}, GTaxYearMissing},
    {TVerifyRowKind::Account, nullptr},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kGBox = U::RollBox;
// Box 8, box 3 and the state tax only with payment amounts; the amounts only of a 2011 or 2012 record.
constexpr IW kGAmounts = IW::Amounts;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kGFields[] = {
    {"Box1", F::Amount, kGBox, 6, 15, '1'},
    {"Box2", F::Amount, kGBox, 7, 16, '2'},
    // The tax year of box 2, filed as stored.
    {"Box3", F::Text, U::TaxYear | kGBox, 8, 17, 0, "Box3", {548, 551, IX::Text, kGAmounts}, {}, 0, "Box2"},
    {"Box4", F::Amount, U::Federal | kGBox, 9, 18, '4'},
    {"Box5", F::Amount, kGBox, 10, 19, '5'},
    {"Box6", F::Amount, kGBox, 11, 20, '6'},
    {"Box7", F::Amount, kGBox, 12, 21, '7'},
    {"Box8", F::Flag, kGBox, 13, 22, 0, "Box8", {547, 547, IX::Flag, kGAmounts, '1'}},
    {"Box9", F::Amount, kGBox, 14, 23, '9'},
    {"State1", F::Text, kGBox, 16, 25},
    {"State1IncomeTax", F::Amount, U::StateTax | kGBox, 17, 27, 0, nullptr, {723, 734, IX::Amount, kGAmounts}},
    // For the filer's own use: never imported nor filed; print-and-mail has its text.
    {"BlankBox", F::Amount, U::NotImported | kGBox, 15},
    {"PayerState1Number", F::Calculated, 0, 0, 26},
    {"PMailBlankBox", F::Calculated, 0, 0, 24},
};
constexpr TFieldTableOptions kGTableOptions{.IrstaxAmounts = IW::AmountsOfYear};

const TFormDescription kGDescription = WithFieldTable<kGFields, kGTableOptions>({
    .Identity = {.Row = 10,
                 .DesignCaption = "1099 G",
                 .OmbCaption = "OMB No. 1545-0120",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kGWidth, 396), // the record buttons below the state row
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .FocusColourBoxes = kGFocusColour},
    .Window = {.ClassName = QLatin1StringView("TfwG"),
               .FormCode = QLatin1StringView("F"),
               .MenuPosition = 9,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kGBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .FocusBounce = kGFocusBounce,
              .PayerStates = kGPayerStates,
              .PlacedSaveChecks = kGSaveChecks},
    .Entry = {.DropDownCombos = kGDropDown,
              .HintCaptions = kGHintCaptions,
              .YearBoxes = kGYearBoxes,
              .PayerStateIdPoints = kGStateIdPoints},
    .ControlReport = &GControlReport(),
    .Register = &GRegister(),
    .Verify = {.Rows = kGVerifyRows},
    .RawLayouts = &GRawLayouts(),
    .Printing = GPrinting(),
    .Locate = {.NameWidth = 25},
    .IrstaxImport = {.StateRule = TIrstaxStateRule::State1FromCfsp, .StateTax = "State1IncomeTax"},
    .Efile = {.WriterClass = "TMag1099G",
              .TypeOfReturn = "F",
              .SpecialData = kGPayerStates,
              .CombinedFederalState = true},
});

} // namespace

const TFormDescription& GDescription()
{
    return kGDescription;
}

QString GMailBlankBoxText(TCurrency blankBox)
{
    constexpr TCurrency kGMailBlankBoxBelow = 1000 * 10000;
    if (blankBox <= 0 || blankBox >= kGMailBlankBoxBelow)
        return QString();
    return QStringLiteral("INTEREST ") + FormatCurrencyMask(QStringLiteral("###.00"), blankBox);
}

TfwG::TfwG(QWidget* parent) : TFormTemplate(kGDescription, parent)
{
    Rules().OnOwnCalcFields = [this](TDataSet& row) { MailBlankBoxOf(row); };
}

void TfwG::FormCreate()
{
    txForm.AddCalculatedField({QStringLiteral("PMailBlankBox"), TFieldType::String, 15});
    TFormTemplate::FormCreate();
}

void TfwG::MailBlankBoxOf(TDataSet& row)
{
    row.FieldByName(QStringLiteral("PMailBlankBox"))
        .SetAsString(GMailBlankBoxText(row.FieldByName(QStringLiteral("BlankBox")).AsCurrency()));
}

#include "moc_fmG.cpp"
