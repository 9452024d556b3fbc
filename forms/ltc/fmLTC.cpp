/*
 * Defines the entry window as data: box layout, entry and save rules, verification rows and the
 * field table are constants merged into one TFormDescription, which the TfwLTC constructor passes
 * to TFormTemplate. The description also takes in the printing, raw layout and report descriptions
 * from the neighbouring files. The window's own code is small: it adds three calculated fields and
 * fills them through a hook. The constructor sets that hook, and FormCreate adds the fields before
 * the template's own FormCreate runs. Control and field names link the tables, so a rename must be
 * made in each of them.
 */
#include "forms/ltc/fmLTC.h"

#include "foundation/Pelm.h"
#include "foundation/ProgramSettings.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "forms/ltc/LtcPrinting.h"
#include "forms/ltc/LtcRawLayouts.h"
#include "forms/ltc/RLtc.h"
#include "forms/ltc/RLtcReg.h"

namespace {

using enum TBoxKind;
// Used both for the grid cells and for the client area in the description, so the boxes and the
// window widen together.
constexpr int kLtcWidth = 700;

// The callers below take just the left edge and width from this cell; their tops and heights come
// from the constants that follow.
constexpr TBoxRect LtcCell(int col, int row, int span = 1) { return GridCell(kLtcWidth, 2, col, row, span); }
// The insured's block below the boxes: full-width rows of the right column.
constexpr TBoxRect LtcInsuredRow(int top, int height) { return {LtcCell(0, 0).Left, top, LtcCell(0, 0, 2).Width, height}; }
// Each top is the previous top plus that row's height plus a gap of 2: 98 + 52 + 2 = 152, then 152
// + 34 + 2 = 188. A taller row means moving every constant below it.
constexpr int kLtcRow0 = 98;  // boxes 1 and 2: two caption lines
constexpr int kLtcRow1 = 152; // box 3 and box 4
constexpr int kLtcRow2 = 188; // the insured's SSN and the date certified
// The name and street rows are 52 high because each holds two edit lines: 224 + 52 + 2 = 278, and
// 278 + 52 + 2 = 332.
constexpr int kLtcInsuredName = 224;
constexpr int kLtcInsuredStreet = 278;
constexpr int kLtcInsuredCity = 332;
// This row ends at 368 + 34 = 402, which leaves 30 of the client area's 432 below it.
constexpr int kLtcBox5 = 368; // the record buttons below it
// The default height of 34 suits a row with one line of controls; boxes 1 and 2 pass 52 for their
// extra caption line.
constexpr TBoxRect LtcBox(int col, int top, int height = 34)
{
    const TBoxRect cell = LtcCell(col, 0);
    return {cell.Left, top, cell.Width, height};
}
// The insured's city line: city, state and a nine-digit ZIP side by side.
constexpr TBoxRect LtcInsuredCityLine(int col)
{
    const TBoxRect row = LtcInsuredRow(kLtcInsuredCity, 34);
    constexpr int kStateWidth = 46, kZipWidth = 96;
    // The city takes what the state, the ZIP and two gaps of 4 leave over. In a row 400 wide that
    // is 400 - 46 - 96 - 8 = 250; the state then starts at 254 and the ZIP at 304, ending exactly
    // at 400.
    const int cityWidth = row.Width - kStateWidth - kZipWidth - 8;
    const int lefts[] = {row.Left, row.Left + cityWidth + 4, row.Left + cityWidth + kStateWidth + 8};
    const int widths[] = {cityWidth, kStateWidth, kZipWidth};
    // The column is 0 for the city, 1 for the state and 2 for the ZIP. The box table is constexpr,
    // so another value there would fail to compile.
    return {lefts[col], kLtcInsuredCity, widths[col], 34};
}

// A certification of up to ten years ago, typed with a two-digit year.
constexpr TDateBoxYears kLtcCertifiedYears{.FirstBack = 10, .TwoDigitYear = true};

// Rows with the same panel name share one panel: the first gives its rectangle and the later ones
// pass an empty one, so the first row of a panel must stay first. Both check boxes of a pair
// repeat the same heading. Field names in the fourth column have to exist in kLtcFields below.
constexpr TBoxRow kLtcBoxes[] = {
    {"pnBox1", "lbBox1", "benefits paid", "", CaptionLine, "", LtcBox(0, kLtcRow0, 52), -1, {}, 0, 0,
     "1 Gross long-term care"},
    {"pnBox1", "edBox1", "", "Box1", Amount, "", {}, 30},
    {"pnBox2", "lbBox2", "benefits paid", "", CaptionLine, "", LtcBox(1, kLtcRow0, 52), -1, {}, 0, 0,
     "2 Accelerated death"},
    {"pnBox2", "edBox2", "", "Box2", Amount, "", {}, 31},
    {"pnBox3", "chPerDiem", "Per diem", "PerDiem", Check, "", LtcBox(0, kLtcRow1), 32, {}, 0, 0, "3 Type of payment:"},
    {"pnBox3", "chReimbursed", "Reimbursed", "Reimbursed", Check, "", {}, 33, {}, 0, 0, "3 Type of payment:"},
    {"pnQualified", "chQualified", "(optional)", "Qualified", Check, "", LtcBox(1, kLtcRow1), 34, {}, 0, 0,
     "4 Qualified Contract"},
    {"pnInsTIN", "edInsTIN", "INSURED'S social security", "InsTIN", Text, "{*9#}", LtcBox(0, kLtcRow2), 35},
    {"pnCertified", "edCertified", "Date certified", "Certified", Date, "", LtcBox(1, kLtcRow2), 46, {}, 0, 0, nullptr,
     nullptr, TDateFirstYear::Prior, 0, &kLtcCertifiedYears},
    {"pnInsName", "edInsName1", "INSURED'S name", "InsName1", Name, "", LtcInsuredRow(kLtcInsuredName, 52), 36},
    {"pnInsName", "edInsName2", "", "InsName2", Name, "", {}, 37},
    {"pnInsStreet", "edInsStreet", "INSURED'S street address (include apt. no)", "InsStreet", Name, "",
     LtcInsuredRow(kLtcInsuredStreet, 52), 38},
    {"pnInsStreet", "edInsStreet2", "", "InsStreet2", Name, "", {}, 39},
    {"pnInsCity", "edInsCity", "INSURED'S City", "InsCity", Name, "", LtcInsuredCityLine(0), 40},
    {"pnInsState", "coInsState", "State", "InsState", State, "", LtcInsuredCityLine(1), 41},
    {"pnInsZip", "edInsZip", "Zip Code (9 digit)", "InsZip", Text, "#########", LtcInsuredCityLine(2), 42},
    {"pnBox5", "chChronic", "Chronically ill", "Chronic", Check, "", LtcInsuredRow(kLtcBox5, 34), 43, {}, 0, 0,
     "5 Status of illness indicator (optional)"},
    {"pnBox5", "chTerminal", "Terminally ill", "Terminal", Check, "", {}, 44, {}, 0, 0,
     "5 Status of illness indicator (optional)"},
};

// These panels are not in the box table above; the rows only give them this form's wording.
constexpr TCaptionRow kLtcHeadCaptions[] = {
    {"pnTIN", "POLICYHOLDER'S ID Number"},
    {"pnRecipientName", "POLICYHOLDER'S name"},
};
constexpr const char* kLtcFocusColour[] = {"pnForeign"};
// The first combo is the policyholder's state, the second the insured's from the box table above.
constexpr const char* kLtcDropDown[] = {"coState", "coInsState"};
// The optional boxes; the policyholder's identity and address, box 3 and the insured's keep their stops.
constexpr const char* kLtcReleasable[] = {"edNameControl", "edApartment", "edZipExt", "edAccount", "chQualified",
                                          "edDP", "chForeign", "edBox1", "edBox2", "chChronic", "chTerminal",
                                          "edCertified"};

// One mark of each pair: a click on one clears the other.
constexpr TExclusivePair kLtcPairs[] = {
    {"chPerDiem", "PerDiem", "chReimbursed", "Reimbursed", false},
    {"chChronic", "Chronic", "chTerminal", "Terminal", false},
};

// The insured's address: Foreign switches it with the policyholder's.
constexpr const char* kLtcInsuredHidden[] = {"pnInsState", "pnInsZip"};
// The row names both fields the city box can stand for: InsCity for a domestic address and
// InsStreet3 for a foreign one. The state and ZIP panels are the ones to hide, as a foreign
// address keeps its last line in InsStreet3 alone.
constexpr TAddressBlock kLtcInsuredBlock[] = {
    {"pnInsCity", "edInsCity", "InsCity", "InsStreet3", "INSURED'S City", "pnInsStreet", "edInsStreet",
     kLtcInsuredHidden},
};

// The information returns' checks with the insured's among the required
// fields; the insured's state only after the policyholder's.
constexpr TSaveCheck kLtcSaveChecks[] = {
    {TSaveCheckKind::DeliveryPoint},
    {TSaveCheckKind::CorrectionMark, "chCorrectedG"},
    {TSaveCheckKind::Tin},
    {TSaveCheckKind::Required, "edName1", "Name Line 1"},
    {TSaveCheckKind::Required, "edStreet", "Street Address"},
    {TSaveCheckKind::Required, "edInsTIN", "Insured's Social Security"},
    {TSaveCheckKind::Required, "edInsName1", "Insured's Name Line 1"},
    {TSaveCheckKind::Required, "edInsStreet", "Insured's Street Address"},
    {TSaveCheckKind::RequiredUnlessForeign, "coState", "State"},
    {TSaveCheckKind::RequiredUnlessForeign, "coInsState", "Insured's State"},
    {TSaveCheckKind::Limits},
    {TSaveCheckKind::NewRecipientMatch},
    {TSaveCheckKind::DuplicateTin},
};

// The verify rows take a list of fields, so even a single name needs an array. The arrays are at
// file level because the constexpr rows refer to them.
constexpr const char* kLtcInsName1[] = {"InsName1"};
constexpr const char* kLtcInsStreet[] = {"InsStreet"};
constexpr const char* kLtcInsCity[] = {"InsCity"};
constexpr const char* kLtcInsState[] = {"InsState"};
constexpr const char* kLtcInsZip[] = {"InsZip"};
// These rows ask for more of the address than the save checks do: the insured's city and ZIP are
// required here but not on saving. A domestic record can therefore pass the save checks without
// them and still be reported here. The insured's number is the reverse case, required on saving
// and not listed here.
constexpr TVerifyRow kLtcVerifyRows[] = {
    {TVerifyRowKind::Blank, "Insured name line 1 required", kLtcInsName1},
    {TVerifyRowKind::Blank, "Insured street address line 1 required", kLtcInsStreet},
    {TVerifyRowKind::BlankUnlessForeign, "Insured city required", kLtcInsCity},
    {TVerifyRowKind::BlankUnlessForeign, "Insured state required", kLtcInsState},
    {TVerifyRowKind::BlankUnlessForeign, "Insured zip code required", kLtcInsZip},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kLtcBox = U::RollBox;
// Uses are bit flags joined with |, so a field can carry several; the kept fields below add theirs
// in the same way.
constexpr unsigned kLtcTotal = U::AmountTotal | U::RollBox;
// The insured block, its marks, the contract and the date stay with the policy.
constexpr unsigned kLtcKept = U::RollAlways;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kLtcFields[] = {
    {"Box1", F::Amount, kLtcTotal, 20, 16, '1'},
    {"Box2", F::Amount, kLtcTotal, 21, 17, '2'},
    // One text import column each pair: "1" the first mark, "2" the second.
    {"PerDiem", F::Flag, kLtcKept, 14, 18, 0, "PerDiem", {547, 547, IX::Flag, IW::Always, '1'}, {}, 0, nullptr,
     nullptr, "Reimbursed"},
    {"Reimbursed", F::Flag, kLtcKept | U::NotImported, 15, 19, 0, "Reimbursed", {547, 547, IX::Flag, IW::Always, '2'}},
    {"Qualified", F::Flag, kLtcKept, 19, 15, 0, "Qualified", {697, 697, IX::Flag, IW::Always, '1'}},
    {"InsTIN", F::Text, kLtcKept, 0, 0, 0, "InsTIN", {548, 556, IX::Untrimmed}},
    {"InsName1", F::Text, kLtcKept, 6, 21, 0, "InsName1", {557, 582, IX::Text}},
    {"InsName2", F::Text, kLtcKept, 7, 22, 0, nullptr, {583, 596, IX::Text}},
    {"InsStreet", F::Text, kLtcKept, 8, 23, 0, "InsStreet", {597, 636, IX::Text}},
    {"InsStreet2", F::Text, kLtcKept, 9, 24},
    {"InsCity", F::Text, kLtcKept, 11, 26, 0, "InsCity", {637, 676, IX::Text, IW::Domestic}},
    {"InsState", F::Text, kLtcKept, 12, 27, 0, "InsState", {677, 678, IX::Text, IW::Domestic}},
    {"InsZip", F::Text, kLtcKept, 13, 28, 0, "InsZip", {679, 687, IX::Text, IW::Domestic}},
    {"InsStreet3", F::Text, kLtcKept, 10, 25, 0, "InsStreet3", {637, 687, IX::Text, IW::Foreign}},
    {"Chronic", F::Flag, kLtcKept, 16, 29, 0, "Chronic", {688, 688, IX::Flag, IW::Always, '1'}, {}, 0, nullptr,
     nullptr, "Terminal"},
    {"Terminal", F::Flag, kLtcKept | U::NotImported, 17, 30, 0, "Terminal", {688, 688, IX::Flag, IW::Always, '2'}},
    // A certification may be dated any time: no latest date.
    {"Certified", F::Date, kLtcKept | U::BlankDate | U::AnyLatestDate, 18, 31, 0, "Certified",
     {689, 696, IX::DateOrBlank}},
    {"W9Date", F::Date, U::NotImported, 26},
    {"InsuredSSN", F::Calculated, 0, 28, 20},
    {"TypeOfPayment", F::Calculated},
    {"TypeOfIllness", F::Calculated},
};
// RollCfsp is off here just as CfspColumn and Cfsp are off in the description below, so the three
// settings agree.
constexpr TFieldTableOptions kLtcTableOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

// WithFieldTable combines the field table and its options, given as template arguments, with the
// settings written out here. ControlReport, Register and RawLayouts are stored as addresses of
// constants in other files, while Printing is stored by value. FirstAmountBox and the entry lists
// refer to controls by name, so they have to follow any rename in the box table.
const TFormDescription kLtcDescription = WithFieldTable<kLtcFields, kLtcTableOptions>({
    .Identity = {.Row = 15,
                 .DesignCaption = "1099 LTC",
                 .OmbCaption = "OMB No. 1545-1519",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kLtcWidth, 432),
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .FocusColourBoxes = kLtcFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Policyholder Name",
                 .HeadCaptions = kLtcHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("TfwLTC"),
               .FormCode = QLatin1StringView("T"),
               .PayeeWordId = 522,
               .MenuPosition = 13,
               .RangeNameLabel = QLatin1StringView("Policyholder's Name")},
    .Boxes = kLtcBoxes,
    .Rules = {.DefaultTinType = "SSN", .SaveChecks = kLtcSaveChecks},
    .Entry = {.ExclusivePairs = kLtcPairs, .DropDownCombos = kLtcDropDown, .ReleasableTabStops = kLtcReleasable},
    .ControlReport = &LtcControlReport(),
    .Register = &LtcRegister(),
    .Verify = {.Rows = kLtcVerifyRows},
    .RawLayouts = &LtcRawLayouts(),
    .Printing = LtcPrinting(),
    .Locate = {.NameWidth = 25, .NameTitle = "Policyholder's Name", .CfspColumn = false},
    .TextImport = {.TinTypeChecked = false},
    .Efile = {.WriterClass = "TMag1099LTC", .TypeOfReturn = "T"},
    .Columns = {.Cfsp = false},
    .Address = {.MoreBlocks = kLtcInsuredBlock},
});

} // namespace

// Gives out the same object that the window's constructor uses, so both see one description.
const TFormDescription& LtcDescription()
{
    return kLtcDescription;
}

// Turns a pair of marks into the one code that stands for both: "1" for the first, "2" for the
// second, empty for neither. The text import column and the IRSTAX flags in kLtcFields use the
// same two digits.
QString LtcPairCode(bool first, bool second)
{
    // The second mark is tested first, so a record with both set gives "2". The control report has
    // the same preference, with Reimbursed over Per Diem and Terminal over Chronic.
    if (second)
        return QStringLiteral("2");
    return first ? QStringLiteral("1") : QString();
}

TfwLTC::TfwLTC(QWidget* parent) : TFormTemplate(kLtcDescription, parent)
{
    // The hook is set in the constructor so that it is in place before FormCreate runs. It
    // captures this, so it may be called only while the window exists.
    Rules().OnOwnCalcFields = [this](TDataSet& row) { InsuredFields(row); };
}

// The calculated fields are added before the template's FormCreate is called. InsuredFields looks
// them up by name without testing for a missing one, so they have to be on txForm before the hook
// first runs.
void TfwLTC::FormCreate()
{
    // Eleven characters hold a number with its dashes: 123-45-6789 is nine digits and two dashes.
    txForm.AddCalculatedField({QStringLiteral("InsuredSSN"), TFieldType::String, 11});
    // One character is enough, as LtcPairCode returns "1", "2" or nothing; a longer code would
    // need both sizes raised.
    txForm.AddCalculatedField({QStringLiteral("TypeOfPayment"), TFieldType::String, 1});
    txForm.AddCalculatedField({QStringLiteral("TypeOfIllness"), TFieldType::String, 1});
    TFormTemplate::FormCreate();
}

// Fills the three calculated fields of one row from its stored fields, and leaves the stored ones
// unchanged.
void TfwLTC::InsuredFields(TDataSet& row)
{
    // Shortens the four flag lookups below; each name must be a field of the row.
    const auto flag = [&row](const char* name) { return row.FieldByName(QLatin1String(name)).AsBoolean(); };
    // The type is fixed as SSN because the insured has no field for the kind of number. The dash
    // setting is read on each call, so a changed setting applies the next time a row is
    // calculated.
    row.FieldByName(QStringLiteral("InsuredSSN"))
        .SetAsString(FormatTaxpayerId(QStringLiteral("SSN"), row.FieldByName(QStringLiteral("InsTIN")).AsString(),
                                      DesktopSettings().SuppressDashes));
    // The order of the arguments sets the code: Per Diem alone gives "1" and Reimbursed gives "2".
    // Swapping them would reverse the meaning.
    row.FieldByName(QStringLiteral("TypeOfPayment")).SetAsString(LtcPairCode(flag("PerDiem"), flag("Reimbursed")));
    // Chronic comes first here, as in the field table, so it gives "1" and Terminal gives "2".
    row.FieldByName(QStringLiteral("TypeOfIllness")).SetAsString(LtcPairCode(flag("Chronic"), flag("Terminal")));
}

#include "moc_fmLTC.cpp"
