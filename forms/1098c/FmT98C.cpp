/*
 * Builds the 1098-C window from constant tables and adds the behaviour the tables cannot express.
 * The tables for boxes, orders, checks and fields are merged once into a static TFormDescription,
 * which the constructor hands to TFormTemplate. The window then fills a calculated vehicle column
 * for two separate cursors, keeps box 7's colour and hint in step with the record and the focus,
 * and limits the control report by date. For that report a dialog supplies the filter, which stays
 * on the returns table until ControlReportUnlimited removes it.
 */
#include "forms/1098c/FmT98C.h"

#include <QApplication>
#include <QDate>

#include "forms/1098c/RT98C.h"
#include "forms/1098c/RT98CReg.h"
#include "forms/1098c/T98CFiles.h"
#include "forms/1098c/T98CPrinting.h"
#include "forms/1098c/T98CRawLayouts.h"
#include "forms/1098c/fmT98cDateRange.h"
#include "forms/1098c/VehicleText.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/TxPanel.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

using enum TBoxKind;
// The donation boxes share what is left of the window beside the donor: (760 - 346 - 4) / 2 = 205
// for each of the two columns.
constexpr int kDonationWidth = 760;
constexpr int kDonationLeft = 346;
constexpr int kDonationColumn = (kDonationWidth - kDonationLeft - 4) / 2;

// Two columns right of the donor; the long descriptions across the whole window below.
constexpr TBoxRect DonationCell(int col, int top, int height = 34, int span = 1)
{
    // Each cell gives up 4 of its width as the gap to its neighbour. Column 1 starts at 346 + 205
    // = 551 and is 201 wide, ending at 752; a cell of span 2 starts at 346, is 406 wide and ends
    // at the same 752.
    return {kDonationLeft + col * kDonationColumn, top, kDonationColumn * span - 4, height};
}
constexpr TBoxRect DonationWide(int top)
{
    // A margin of 4 on both sides: 4 + 752 = 756 in a window of 760.
    return {4, top, kDonationWidth - 8, 34};
}
// Each top is the previous top plus that row's height and a small gap: 98 + 34 + 2 = 134, 206 + 52
// + 2 = 260, 296 + 70 + 4 = 370. Making a row taller means moving the tops below it, and the last
// row, ending at 608 + 34 = 642, has to stay inside the client area's height of 672.
constexpr int kDonationRow0 = 98;  // 1, 2a
constexpr int kDonationRow1 = 134; // 2b, 2c
constexpr int kDonationRow2 = 170; // 3
constexpr int kDonationRow3 = 206; // 4a in two lines
constexpr int kDonationRow4 = 260; // 4b, 4c
constexpr int kDonationRow5 = 296; // 5a across, in three lines
constexpr int kDonationRow5b = 370; // 5b across, in three lines
constexpr int kDonationRow6 = 444; // 6a in two lines, 6b
constexpr int kDonationRow7 = 498; // 6c, 7 in three lines
constexpr int kDonationRow8 = 572; // 5c across the window
constexpr int kDonationRow9 = 608; // 6c continued across the window
constexpr int kDonationTwoLines = 52;
constexpr int kDonationThreeLines = 70;

// First lines of the captions that need several. The rows of one panel all carry the same
// constant, and the further lines are CaptionLine rows in kDonationBoxes.
constexpr const char* kDonationBox4a = "4a Donee certifies that vehicle was sold in";
constexpr const char* kDonationBox5a = "5a     Donee certifies that vehicle will not be transferred for";
constexpr const char* kDonationBox5b = "5b     Donee certifies that vehicle is to be transferred to a";
constexpr const char* kDonationBox6a = "6a Check this box if you provided goods";
constexpr const char* kDonationBox6c = "6c Check this box if the donee certifies";
constexpr const char* kDonationBox7 = "7 Donor may not claim a ";
constexpr TDateFirstYear kDonationCalendar = TDateFirstYear::Tax;

// Rows with the same panel name build one panel: the first gives its rectangle and the later ones
// leave it empty, so the order within a group matters. Caption lines have no field and the number
// -1; the entry boxes are numbered 30 to 45 in the order of the table. Box 5c therefore comes
// after box 7, as it does on the window.
constexpr TBoxRow kDonationBoxes[] = {
    {"pnBox1", "edBox1", "1 Date of contribution", "Box1", Date, "", DonationCell(0, kDonationRow0), 30, {}, 0, 0,
     nullptr, nullptr, kDonationCalendar},
    {"pnBox2a", "edBox2a", "2a Year", "Box2a", Upper, "", DonationCell(1, kDonationRow0), 31},
    {"pnBox2b", "edBox2b", "2b Make", "Box2b", Upper, "", DonationCell(0, kDonationRow1), 32},
    {"pnBox2c", "edBox2c", "2c Model", "Box2c", Upper, "", DonationCell(1, kDonationRow1), 33},
    {"pnBox3", "edBox3", "3 Vehicle or other identification number", "Box3", Upper, "",
     DonationCell(0, kDonationRow2, 34, 2), 34},
    {"pnBox4a", "lbBox4a", "arm's length transaction to unrelated party", "", CaptionLine, "",
     DonationCell(0, kDonationRow3, kDonationTwoLines, 2), -1, {}, 0, 0, kDonationBox4a},
    {"pnBox4a", "chBox4a", "", "Box4a", Check, "", {}, 35, {}, 0, 0, kDonationBox4a},
    {"pnBox4b", "edBox4b", "4b Date of sale", "Box4b", Date, "", DonationCell(0, kDonationRow4), 36, {}, 0, 0,
     nullptr, nullptr, kDonationCalendar},
    {"pnBox4c", "edBox4c", "4c Gross proceeds from sale", "Box4c", Amount, "", DonationCell(1, kDonationRow4), 37},
    {"pnBox5a", "lbBox5a1", "money, other property, or services before completion", "", CaptionLine, "",
     DonationCell(0, kDonationRow5, kDonationThreeLines, 2), -1, {}, 0, 0, kDonationBox5a},
    {"pnBox5a", "lbBox5a2", "of material improvements or significant intervening use", "", CaptionLine, "", {}, -1,
     {}, 0, 0, kDonationBox5a},
    {"pnBox5a", "chBox5a", "", "Box5a", Check, "", {}, 38, {}, 0, 0, kDonationBox5a},
    {"pnBox5b", "lbBox5b1", "needy individual for significantly below fair market", "", CaptionLine, "",
     DonationCell(0, kDonationRow5b, kDonationThreeLines, 2), -1, {}, 0, 0, kDonationBox5b},
    {"pnBox5b", "lbBox5b2", "value in furtherance of donee's charitable purpose", "", CaptionLine, "", {}, -1, {}, 0,
     0, kDonationBox5b},
    {"pnBox5b", "chBox5b", "", "Box5b", Check, "", {}, 39, {}, 0, 0, kDonationBox5b},
    {"pnBox6a", "lbBox6a", "or services in exchange for the vehicle", "", CaptionLine, "",
     DonationCell(0, kDonationRow6, kDonationTwoLines), -1, {}, 0, 0, kDonationBox6a},
    {"pnBox6a", "chBox6a", "", "Box6a", Check, "", {}, 40, {}, 0, 0, kDonationBox6a},
    {"pnBox6b", "edBox6b", "6b Value of goods and services provided", "Box6b", Amount, "",
     DonationCell(1, kDonationRow6), 41},
    {"pnBox6c", "lbBox6c1", "that the goods and services consisted", "", CaptionLine, "",
     DonationCell(0, kDonationRow7, kDonationThreeLines), -1, {}, 0, 0, kDonationBox6c},
    {"pnBox6c", "lbBox6c2", "solely of intangible religious benefits ", "", CaptionLine, "", {}, -1, {}, 0, 0,
     kDonationBox6c},
    {"pnBox6c", "chBox6c", "", "Box6c", Check, "", {}, 42, {}, 0, 0, kDonationBox6c},
    {"pnBox7", "lbBox7a", "deduction of more than", "", CaptionLine, "",
     DonationCell(1, kDonationRow7, kDonationThreeLines), -1, {}, 0, 0, kDonationBox7},
    {"pnBox7", "lbBox7b", "$500 for this vehicle", "", CaptionLine, "", {}, -1, {}, 0, 0, kDonationBox7},
    {"pnBox7", "chBox7", "", "Box7", Check, "", {}, 43, {}, 0, 0, kDonationBox7},
    {"pnBox5c", "edBox5c",
     "5c Donee certifies the following description of material improvements or significant intervening use and "
     "duration of use",
     "Box5c", Upper, "", DonationWide(kDonationRow8), 44},
    {"pn6cContinued", "edBox6cDesc", "6c (continued) Describe the goods and services, if any, that were provided",
     "Box6cDesc", Upper, "", DonationWide(kDonationRow9), 45},
};

constexpr TCaptionRow kDonationHeadCaptions[] = {
    {"pnTIN", "DONOR'S ID Number"},
    {"pnRecipientName", "DONOR'S name"},
};
// No account box to hint; the filer block names the donee.
constexpr THintRow kDonationHints[] = {
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit DONEE information|"},
    {"memoClientInformation", 0, "Click here to edit DONEE information|"},
};
// pnBox7 belongs here although the window also colours it itself: ShowBox7Warning runs again from
// FocusColoursPainted, so a set box 7 gets its yellow back.
constexpr const char* kDonationFocusColour[] = {"pnForeign", "pnBox4a", "pnBox5a", "pnBox5b",
                                                "pnBox6a",   "pnBox6c", "pnBox7"};
constexpr const char* kDonationDropDown[] = {"coState"};

// The information returns' orders, the donor's name in its alphabetical place,
// and the vehicle's number in the account's.
constexpr TOrderRow kDonationOrders[] = {
    {"muMainOrderByApartment", "Apartment", "IX_APARTMENT"},
    {"muMainOrderByRecipientName", "", "IX_NAME1"},
    {"muMainOrderByNameControl", "Name Control", "IX_NAMECONTROL"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID", "IX_TIN"},
    {"muMainOrderByVIN", "Vehicle ID", "IX_VIN"},
    {"muMainOrderByZip", "Zip Code", "IX_ZIP"},
};

// The vehicle's three boxes in the place of the one "Make, Model, Year" column.
constexpr const char* kDonationVehicleField = "Vehicle";
// The constructor also gives this width to the calculated field, so the column and the text behind
// it have the same length.
constexpr int kDonationVehicleWidth = 28; // make and model of 11, year of 4, two blanks
constexpr TLocateColumn kDonationLocateColumns[] = {
    {"Counter", 6, "ID #"},
    {"Name1", 25, "Donor's Name"},
    {"TIN", 9, "Taxpayer ID"},
    {kDonationVehicleField, kDonationVehicleWidth, "Make, Model, Year"},
    {"Box3", 17, "Vehicle ID"},
    {"Void", 4, "Void", true},
    {"Mag", 5, "Efile", true},
    {"Summary", 4, "1096", true},
    {"Printed", 5, "Printed", true},
};

// True means the row is to be reported. A return without box 4a marked passes, because a sale date
// is expected only of a certified sale.
bool DonationSaleUndated(TDataSet& row)
{
    return row.FieldByName(QStringLiteral("Box4a")).AsBoolean() && row.FieldByName(QStringLiteral("Box4b")).IsNull();
}
// Also tied to box 4a. The test is on the value, so an entered zero is reported as missing
// proceeds.
bool DonationProceedsMissing(TDataSet& row)
{
    return row.FieldByName(QStringLiteral("Box4a")).AsBoolean()
           && row.FieldByName(QStringLiteral("Box4c")).AsCurrency() == 0;
}
constexpr const char* kDonationDateFields[] = {"Box1"};
// The contribution date is tested on every return by naming its field; the two sale checks call
// the functions above, which first look at box 4a.
constexpr TVerifyRow kDonationVerifyRows[] = {
    {TVerifyRowKind::Blank, "\"Date of Contribution\" required", kDonationDateFields},
    {TVerifyRowKind::Own, "\"Date of Sale\" not specified", {}, DonationSaleUndated},
    {TVerifyRowKind::Own, "\"Gross proceeds\" not specified", {}, DonationProceedsMissing},
};

// What the export offers, in the order the donee sees it.
constexpr const char* kDonationExport[] = {
    "NameControl", "Box1",  "Box2a", "Box2b", "Box2c", "Box3",  "Box4a", "Box4b",      "Box4c",      "Box5a",
    "Box5b",       "Box5c", "Box6a", "Box6b", "Box6c", "Box6cDesc", "Box7", "CreateDate", "CreateUser",
    "UpdateDate",  "UpdateUser", "W9Date", "TaxpayerID",
};

// ---- The fields, in the text import's order ----
constexpr unsigned kDonationBox = U::RollBox;
// A date column left blank keeps the new row's, which is none; no date is too late.
constexpr unsigned kDonationDate = kDonationBox | U::KeptDate | U::AnyLatestDate;
// The year, make and model of 2012 records; a 2011 record's one text is split (AddT98CFiles).
constexpr IW kDonationOf2012 = IW::Of2012;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kDonationFields[] = {
    {"Box1", F::Date, kDonationDate, 0, 15, 0, "Box1", {652, 659, IX::DateOrBlank}},
    // Last year's table holds one text for the three: not rolled as they stand.
    {"Box2a", F::Text, 0, 0, 16, 0, "Box2a", {549, 552, IX::Text, kDonationOf2012}},
    {"Box2b", F::Text, 0, 0, 17, 0, "Box2b", {553, 565, IX::Text, kDonationOf2012}},
    {"Box2c", F::Text, 0, 0, 18, 0, "Box2c", {566, 579, IX::Text, kDonationOf2012}},
    // The writer's padding would defeat the look-up of a vehicle id.
    {"Box3", F::Text, kDonationBox, 0, 19, 0, "Box3", {588, 612, IX::LeadingKept}},
    {"Box4a", F::Flag, kDonationBox, 0, 20, 0, "Box4a", {546, 546, IX::Flag, IW::Always, '1'}},
    {"Box4b", F::Date, kDonationDate, 0, 21, 0, "Box4b", {723, 730, IX::DateOrBlank}},
    {"Box4c", F::Amount, U::AmountTotal | kDonationBox, 0, 22, '4'},
    {"Box5a", F::Flag, kDonationBox, 0, 23, 0, "Box5a", {547, 547, IX::Flag, IW::Always, '1'}},
    {"Box5b", F::Flag, kDonationBox, 0, 24, 0, "Box5b", {548, 548, IX::Flag, IW::Always, '1'}},
    {"Box5c", F::Text, kDonationBox, 0, 25, 0, "Box5c", {613, 651, IX::LeadingKept}},
    {"Box6a", F::Flag, kDonationBox, 0, 26, 0, "Box6a", {660, 660, IX::Flag, IW::Always, '1'}},
    {"Box6b", F::Amount, kDonationBox, 0, 27, '6'},
    {"Box6c", F::Flag, kDonationBox, 0, 28, 0, "Box6c", {661, 661, IX::Flag, IW::Always, '1'}},
    {"Box6cDesc", F::Text, kDonationBox, 0, 29, 0, "Box6cDesc", {731, 746, IX::Text}},
    {"Box7", F::Flag, kDonationBox, 0, 30, 0, "Box7", {662, 662, IX::Flag, IW::Always, '1'}},
    {kDonationVehicleField, F::Calculated},
};
constexpr TFieldTableOptions kDonationOptions{
    .RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear, .ImportEmail = false};

// The field table and its options are template arguments, so both have to remain constexpr
// objects. The report, register and raw layouts are held by address and must outlive the
// description.
TFormDescription MakeDonationDescription()
{
    TFormDescription form = WithFieldTable<kDonationFields, kDonationOptions>({
        .Identity = {.Row = 18,
                     .DesignCaption = "1098-C",
                     .OmbCaption = "OMB No. 1545-1959",
                     .PayerTinCaption = "DONEE'S Federal ID Number",
                     .ClientArea = QSize(kDonationWidth, 672),
                     .FirstAmountBox = "edBox1",
                     .Customize = false,
                     .FocusColourBoxes = kDonationFocusColour,
                     .Name1OrderCaption = "Donor Name",
                     .OtherClientsCaption = "Another Client's Returns",
                     .BackupCaption = "Backup..",
                     .Hints = kDonationHints,
                     .HeadCaptions = kDonationHeadCaptions},
        .Window = {.ClassName = QLatin1StringView("TfwT98C"),
                   .FormCode = QLatin1StringView("X"),
                   .PayeeWordId = 584,
                   .MenuPosition = 1},
        .Boxes = kDonationBoxes,
        .Rules = {.DefaultTinType = "SSN"},
        .Entry = {.DropDownCombos = kDonationDropDown},
        .ControlReport = &T98CControlReport(),
        .Register = &T98CRegister(),
        .Verify = {.Rows = kDonationVerifyRows},
        .RawLayouts = &T98CRawLayouts(),
        .Printing = T98CPrinting(),
        .Locate = {.NameWidth = 25, .NameTitle = "Donor's Name", .CfspColumn = false,
                   .Columns = kDonationLocateColumns},
        .Efile = {.WriterClass = "TMag1098C", .TypeOfReturn = "X"},
        .Columns = {.Cfsp = false, .Account = false},
        .Head = RecipientBoxesWithoutEmail(),
        .Menus = {.Orders = kDonationOrders},
    });
    // Set on the description WithFieldTable returned, so AddT98CFiles receives a form that already
    // has its fields and export list.
    form.Exchange.ExportAvailable = kDonationExport;
    AddT98CFiles(form);
    return form;
}

// Initialised at run time, not by the compiler, so T98CDescription must not be used from a static
// initialiser in another source file: the order between files is not fixed.
const TFormDescription kDonationDescription = MakeDonationDescription();

// The boxes the control report's date ranges limit, and the range first offered.
constexpr const char* kDonationContributionField = "Box1";
constexpr const char* kDonationSaleField = "Box4b";
const QDate kDonationRangeFrom{2012, 1, 1};
const QDate kDonationRangeTo{2012, 12, 31};

constexpr const char* kDonationBox7Hint = "Do not file Copy A with the IRS~Do not furnish Copy B with the Donor|";

} // namespace

const TFormDescription& T98CDescription()
{
    return kDonationDescription;
}

// The base class gets the static description, which outlives the window. The rest attaches what
// belongs to this form: the calculated column, its callbacks and the date range dialog.
TfwT98C::TfwT98C(QWidget* parent) : TFormTemplate(kDonationDescription, parent)
{
    // One definition for both cursors, under the name that kDonationFields lists as calculated and
    // the Locate columns show.
    const TFieldDef vehicle{QLatin1String(kDonationVehicleField), TFieldType::String, kDonationVehicleWidth};
    Returns().AddCalculatedField(vehicle);
    // The Locate grid reads its own cursor: the joined column is calculated there too.
    txShadow.AddCalculatedField(vehicle);
    // The shadow cursor fills the column only. Box 7's colour follows the record of the main
    // table, so it is left to the other callback.
    txShadow.OnCalcFields = [this](TDataSet& row) { FillVehicle(row); };
    // Recalculation of the main table also refreshes the warning, so colour and hint follow box
    // 7's value as well as the focus.
    Rules().OnOwnCalcFields = [this](TDataSet& row) {
        FillVehicle(row);
        ShowBox7Warning();
    };
    // Made once with the window, not for each report. It is told its two field names here, before
    // ControlReportLimited can ask it for a filter.
    FDateRange = new TfmT98cDateRange(this);
    FDateRange->SetContributionField(QLatin1String(kDonationContributionField));
    FDateRange->SetSaleField(QLatin1String(kDonationSaleField));
    FDateRange->ResetRanges(kDonationRangeFrom, kDonationRangeTo);
}

// Reads and writes through the row it is given, not through Returns(), because the shadow cursor
// may stand on another record.
void TfwT98C::FillVehicle(TDataSet& row)
{
    // The parts are passed as year, make and model, the order of boxes 2a to 2c; JoinedVehicleText
    // decides how they appear in the column.
    const auto text = [&row](const char* name) { return row.FieldByName(QLatin1String(name)).AsString(); };
    row.FieldByName(QLatin1String(kDonationVehicleField))
        .SetAsString(JoinedVehicleText(text("Box2a"), text("Box2b"), text("Box2c")));
}

// Works from the current record and the current focus and remembers nothing, so it can be called
// at any time and as often as needed.
void TfwT98C::ShowBox7Warning()
{
    auto* panel = Control<TTaxPanel>(QStringLiteral("pnBox7"));
    // Without the panel or an open table there is no value to show, and the colour is left alone.
    if (!panel || !Returns().Active())
        return;
    // Three outcomes: box 7 set gives yellow wherever the focus is; unset with the focus inside
    // the panel gives the palette's button colour; unset with the focus elsewhere, or with no
    // focus widget at all, gives white.
    const bool warned = Returns().FieldByName(QStringLiteral("Box7")).AsBoolean();
    // Unset, the box takes the focus colours every marked box shows.
    if (warned)
        panel->SetColor(QColor(Qt::yellow));
    else
        panel->SetColor(panel->isAncestorOf(QApplication::focusWidget()) ? palette().color(QPalette::Button)
                                                                          : QColor(Qt::white));
    // Set on both paths, so the warning text does not linger when the next record has box 7 unset.
    SetHint(panel, warned ? QLatin1String(kDonationBox7Hint) : QString());
}

// The texts come from the dialog that also built the filter, so the header names the ranges the
// rows were chosen by.
void TfwT98C::ControlReportMade(TrptControl& report)
{
    report.SetHeaderLine(T98cDateRangeLine(FDateRange->ContributionRangeText(), FDateRange->SaleRangeText()));
}

// Returns false when the user cancels, with the table untouched. Returns true with the filter
// still on, so the report sees only the chosen rows, and ControlReportUnlimited has to follow.
bool TfwT98C::ControlReportLimited()
{
    Prompter().Beep(TBeepKind::Default);
    if (Prompter().RunDialog(*FDateRange) != QDialog::Accepted)
        return false;
    // Taken while the table is unfiltered and still on the user's record, because filtering may
    // move the cursor.
    const TBookmark start = Returns().GetBookmark();
    // Posted before the filter goes on, so a refused post leaves the table as it was.
    PostPendingEdit();
    // An empty text means no limit: filtering is then switched off and the report covers all
    // returns.
    const QString filter = FDateRange->BuildDateRangeFilter();
    try {
        Returns().SetFilter(filter);
        Returns().SetFiltered(!filter.isEmpty());
    } catch (...) {
        // Either call may fail with the filter half applied, so both settings are cleared before
        // the exception goes on.
        ControlReportUnlimited();
        throw;
    }
    // Reached also when the table has no returns at all, whatever the ranges.
    if (Returns().IsEmpty()) {
        // The filter comes off first: the bookmarked record is not among the filtered rows, so it
        // could not be found while the filter is on. The message comes last, when the window is
        // back where the user left it.
        ControlReportUnlimited();
        ReturnToRecord(start);
        ErrorAbort(QStringLiteral("There are no records satisfying the specified date range"));
    }
    return true;
}

// Filtering is switched off before the text is cleared, so the emptied text is not applied to a
// filtered table. Used for the normal end of a report and for both failures in
// ControlReportLimited.
void TfwT98C::ControlReportUnlimited()
{
    Returns().SetFiltered(false);
    Returns().SetFilter(QString());
}

// The focus colouring treats pnBox7 like the other marked panels, so the warning is worked out
// again afterwards. The widget passed in is not needed, since ShowBox7Warning asks the application
// for the focus.
void TfwT98C::FocusColoursPainted(QWidget* /*now*/)
{
    ShowBox7Warning();
}

void TfwT98C::ControlHovered(QWidget* control)
{
    // The base class goes first, so a hint it sets for this box is replaced by the one below.
    TFormTemplate::ControlHovered(control);
    // A description longer than the box shows whole as its hint.
    constexpr int kShownWhole = 52;
    // The control may be null, and the field is read only while the table is open.
    if (control && control->objectName() == QLatin1String("edBox6cDesc") && Returns().Active()) {
        const QString text = Returns().FieldByName(QStringLiteral("Box6cDesc")).AsString().trimmed();
        // Surrounding blanks are not counted. A text of 60 characters becomes the hint, with the
        // closing bar the other hints have; one of 52 or fewer fits the box and clears the hint
        // left by an earlier record.
        SetHint(control, text.size() > kShownWhole ? text + u'|' : QString());
    }
}

#include "moc_FmT98C.cpp"
