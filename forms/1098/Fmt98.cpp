/*
 * Builds the 1098 window as data plus a few hooks: the tables are gathered into one constant
 * description, which the constructor hands to TFormTemplate. Plain functions turn dates, shares
 * and amounts into day counts, money text, box 4 lines and save verdicts; the save checks and
 * CalcOwnFields read the row and call them. The client's T98TotalShares steers much of this: above
 * zero it marks a co-operative, which enables the occupancy boxes and allows the ownership line.
 * RefreshFilerHeader redraws the co-operative pane, and a click on that pane opens the client
 * dialog and then refreshes the pane.
 */
#include "forms/1098/Fmt98.h"

#include <QAction>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmSystem.h"
#include "foundation/TxPanel.h"
#include "foundation/fwProgress.h"
#include "forms/1098/RT98.h"
#include "forms/1098/RT98Reg.h"
#include "forms/1098/T98Printing.h"
#include "forms/1098/T98RawLayouts.h"
#include "frame/FormDates.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "frame/ReturnRules.h"
#include "platform/Abort.h"
#include "platform/DataSet.h"

namespace {

using enum TBoxKind;
constexpr int kT98Width = 713;
constexpr int kT98Left = 346;
// The 4 taken off here is the right margin; T98Cell takes another 4 off each box as the gap. In
// whole pixels (713 - 346 - 4) / 2 = 181, so the columns start at 346 and 527, each box is 177
// wide and the second column ends at 704.
constexpr int kT98Column = (kT98Width - kT98Left - 4) / 2;

// Two columns right of the payer, as the paper form pairs its boxes.
constexpr TBoxRect T98Cell(int col, int top, int height = 34)
{
    return {kT98Left + col * kT98Column, top, kT98Column - 4, height};
}
// Rows stand 36 apart, a box of 34 and a gap of 2. A taller box has to end level with the last row
// it covers: the period is 34 + 36 = 70 high and ends at 98 + 70 = 168, as the %Mnt box does at
// 134 + 34.
constexpr int kT98Row0 = 98;  // the period: two lines
constexpr int kT98Row1 = 134;
constexpr int kT98Row2 = 170;
constexpr int kT98Row3 = 206;
constexpr int kT98Row4 = 242;
constexpr int kT98Row5 = 278;
constexpr int kT98Row6 = 314;
constexpr int kT98Period = 70;
// Three rows of height, 34 + 2 x 36 = 106. The pane starts at row 5 and covers 278 to 384; box 4
// starts a row lower and covers 314 to 420, within the client area's 470.
constexpr int kT98Coop = 106;      // five lines of the co-operative's figures
constexpr int kT98Box4 = 106; // four lines of box 4

// Rows that name the same panel put several edits into it. The first of them carries the caption
// and the rectangle, and the others leave both empty, as edTo does after edFrom. The control names
// are repeated as strings in the hints, the save checks and ShowCoopInformation, so a renamed
// control has to be changed there too.
constexpr TBoxRow kT98Boxes[] = {
    {"pnPeriodOccupied", "edFrom", "Period Occupied", "OwnedFrom", Date, "", T98Cell(0, kT98Row0, kT98Period), 30, {},
     0, 0, nullptr, "From"},
    {"pnPeriodOccupied", "edTo", "", "OwnedTo", Date, "", {}, 31, {}, 0, 0, nullptr, "To"},
    {"pnShares", "edShares", "Shares", "TotalShares", Decimal, "", T98Cell(1, kT98Row0), 32},
    {"pnMnt", "edMnt", "%Mnt", "MntPaidPct", Decimal, "#[#][#]", T98Cell(1, kT98Row1), 33},
    {"pnInterest", "edInterest", "1 Mortgage interest received", "Interest", Amount, "", T98Cell(0, kT98Row2), 34},
    {"pnPoints", "edPoints", "2 Points paid", "PointsPaid", Amount, "", T98Cell(1, kT98Row2), 35},
    {"pnRefund", "edRefund", "3 Refund of overpaid interest", "Refund", Amount, "", T98Cell(0, kT98Row3), 36},
    {"pnBesideRefund", "lbBesideRefund", "", "", Label, "", T98Cell(1, kT98Row3), -1},
    {"pnAmort", "edAmort", "Amortization (Apportioned)", "Amortization", Amount, "", T98Cell(0, kT98Row4), -1},
    {"pnRETax", "edRETax", "RE Taxes (Apportioned)", "RETax", Amount, "", T98Cell(1, kT98Row4), -1},
    {"pnCapitalReserve", "edCapitalReserve", "Capital Reserve Fund (Apportioned)", "CapitalReserve", Amount, "",
     T98Cell(0, kT98Row5), -1},
    {"pnCoopInformation", "memoCoopInformation", "", "", Memo, "", T98Cell(1, kT98Row5, kT98Coop), -1},
    {"pnDescription", "edDesc1", "4 Description ", "Desc1", Upper, "", T98Cell(0, kT98Row6, kT98Box4), 37},
    {"pnDescription", "edDesc2", "", "Desc2", Upper, "", {}, 38},
    {"pnDescription", "edDesc3", "", "Desc3", Upper, "", {}, 39},
    {"pnDescription", "edDesc4", "", "Desc4", Upper, "", {}, 40},
};

constexpr TCaptionRow kT98HeadCaptions[] = {
    {"pnPayerInformation", "RECIPIENT'S/LENDER'S name, street address, city, state, and ZIP code"},
    {"pnTIN", "PAYER'S ID Number"},
    {"pnRecipientName", "PAYER'S/BORROWER'S name"},
};

// Every information return's hints, then the co-operative pane's.
constexpr THintRow kT98Hints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnCoopInformation", 0, "Annual cooperative information~(click to edit)|"},
    {"memoCoopInformation", 0, "Annual cooperative information~(click to edit)|"},
};

constexpr const char* kT98DropDown[] = {"coState"};

// ---- New rows ----
constexpr TInsertDefault kT98InsertDefaults[] = {
    {"Street", TInsertValue::RepeatedWhenClientNumber, "T98TotalShares"},
    {"OwnedFrom", TInsertValue::TaxYearStart},
    {"OwnedTo", TInsertValue::TaxYearEnd},
    {"MntPaidPct", TInsertValue::Text, "100"},
};

// ---- Saving: the occupancy block, only for a co-operative (a client with total shares) ----
bool T98PeriodHolds(TDataSet& row)
{
    // The three row checks only fetch the fields; the limits themselves are in the plain functions
    // further down, which need no table.
    return T98PeriodAcceptable(row.FieldByName(QStringLiteral("OwnedFrom")).AsDate(),
                               row.FieldByName(QStringLiteral("OwnedTo")).AsDate());
}
bool T98SharesHold(TDataSet& row)
{
    // The upper limit is the client's T98TotalShares, the same number that decides whether this
    // check applies.
    return T98SharesAcceptable(row.FieldByName(QStringLiteral("TotalShares")).AsFloat(),
                               TReturnRules::ClientNumber(QStringLiteral("T98TotalShares")));
}
bool T98MaintenanceHolds(TDataSet& row)
{
    return T98MaintenanceAcceptable(row.FieldByName(QStringLiteral("MntPaidPct")).AsFloat());
}
constexpr const char* kT98Shares = "T98TotalShares";
// Each check has the client number as its condition, so that occupancy data left blank does not
// hold up a save for a client without total shares. Without the condition a return lacking either
// date would be refused, since T98PeriodAcceptable wants both.
constexpr TPlacedSaveCheck kT98SaveChecks[] = {
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::Own,
      .Control = "edFrom",
      .Caption = "Period of occupancy is not acceptable",
      .Holds = T98PeriodHolds,
      .WhenClientNumber = kT98Shares}},
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::Own,
      .Control = "edShares",
      .Caption = "Total shares is not acceptable",
      .Holds = T98SharesHold,
      .WhenClientNumber = kT98Shares}},
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::Own,
      .Control = "edMnt",
      .Caption = "Percentage of maintenance paid is not acceptable",
      .Holds = T98MaintenanceHolds,
      .WhenClientNumber = kT98Shares}},
};

// ---- Menus: the information returns' File head with the co-operative's two commands ----
using R = TMenuRule;
// muMainFileShareApartment and muMainFileApportion get their handlers by name in the constructor,
// so a name changed here has to be changed there as well.
constexpr TMenuRow kT98FileHead[] = {
    {"muMainFileClient", "Client ID + Form", "", false, R::Always},
    {"muMainFileUserInformation", "User Information", "Ctrl+U", true, R::VisibleWithRecords},
    {"muMainFileNew", "New", "Ins", false, R::CanAdd},
    {"muMainFileShareApartment", "Add An Additional Owner", "Ctrl+Ins", false, R::Ready},
    {"muMainFileLocate", "Locate...", "F5", false, R::BrowseRecords},
    {"muMainFileDelete", "Delete... ", "Ctrl+Del", false, R::CanDelete},
    {"muMainFileApportion", "Apportion...", "F7", false, R::ReadyOriginals, nullptr, "edFrom"},
    {"muMainFileTotals", "Totals", "F9", true, R::BrowseRecords},
    {"muMainFileSaveChanges", "Save", "F8", false, R::Editing},
    {"muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true, R::Editing},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kT98Box = U::RollBox;
// Interest and PointsPaid take both flags, the other amounts only kT98Box. In the table below, the
// export place is independent of the row order: RETax stands before Amortization yet exports at
// 15, after 13 and 14. The print-and-mail columns 21 to 24 belong to the calculated Description
// lines, not to the typed Desc lines, so that file gets box 4 as composed by T98DescriptionLines.
constexpr unsigned kT98Total = U::AmountTotal | U::RollBox;
// name, kind, uses, export place, print-and-mail column, amount code
constexpr TFormField kT98Fields[] = {
    // An empty column is the year's first or last day; the import takes only dates of the tax year.
    {"OwnedFrom", F::Date, U::YearDate, 7},
    {"OwnedTo", F::Date, U::YearEndDate, 8},
    {"TotalShares", F::Decimal, U::RollAlways | U::Zeroed, 6},
    {"MntPaidPct", F::Decimal, U::RollAlways, 9},
    {"Desc1", F::Text, U::RollAlways, 16},
    {"Desc2", F::Text, U::RollAlways, 17},
    {"Desc3", F::Text, U::RollAlways, 18},
    {"Desc4", F::Text, U::RollAlways, 19},
    {"Interest", F::Amount, kT98Total, 10, 15, '1'},
    {"PointsPaid", F::Amount, kT98Total, 11, 16, '2'},
    {"Refund", F::Amount, kT98Box, 12, 17, '3'},
    {"RETax", F::Amount, kT98Box, 15, 18},
    {"Amortization", F::Amount, kT98Box, 13, 19},
    {"CapitalReserve", F::Amount, kT98Box, 14, 20},
    {"DaysOccupied", F::Calculated},
    {"Ownership", F::Calculated},
    {"Description1", F::Calculated, 0, 0, 21},
    {"Description2", F::Calculated, 0, 0, 22},
    {"Description3", F::Calculated, 0, 0, 23},
    {"Description4", F::Calculated, 0, 0, 24},
};
// The payee record's amounts of the prior or the current year.
constexpr TFieldTableOptions kT98Options{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

// The import's period runs forwards; its dates are checked first.
constexpr TImportLineCheck kT98LineChecks[] = {
    {TImportCheckKind::Period, "OwnedFrom", "Occupancy period ", nullptr, "OwnedTo"}};

// A rolled return is owned for the whole new year; the dialog's 1098 box
// leaves last year's description out.
constexpr TRollDefault kT98RollDefaults[] = {{"OwnedFrom", TRollValue::TaxYearStart},
                                             {"OwnedTo", TRollValue::TaxYearEnd}};
constexpr const char* kT98Erasable[] = {"Desc1", "Desc2", "Desc3", "Desc4"};

// The backup's columns in the 1098 file's order; a restore matches them by name.
constexpr const char* kT98BackupFields[] = {
    "Name1", "Apartment", "OwnedFrom", "OwnedTo", "TIN", "Account", "Void", "Mag", "Summary", "Printed", "Id",
    "CorrectedG", "CorrectedC", "Foreign", "TINType", "Name2", "NameControl", "Street", "Street2", "Street3",
    "City", "State", "Zip", "ZipExt", "DeliveryPoint", "TotalShares", "MntPaidPct", "Interest", "PointsPaid",
    "Refund", "RETax", "Amortization", "Desc1", "Desc2", "Desc3", "Desc4", "CreateDate", "CreateUser", "UpdateDate",
    "UpdateUser", "CapitalReserve", "BulkTinResult", "BulkTinId", "Email", "W9Date", "Notes"};

// WithFieldTable takes the fields and options as template arguments, and this list supplies the
// rest. The control report and the register are held by address, so they have to last as long as
// the program, as the file-scope constants behind the two functions do. T98RowEquivalentShares is
// named here for the totals and again in the control report, which keeps the two share sums on one
// formula.
const TFormDescription kT98Description = WithFieldTable<kT98Fields, kT98Options>({
    .Identity = {.Row = 17,
                 .DesignCaption = "1098",
                 .OmbCaption = "OMB No. 1545-0901",
                 .PayerTinCaption = "RECIPIENT'S Federal ID Number",
                 .ClientArea = QSize(kT98Width, 470),
                 .FirstAmountBox = "edInterest",
                 .Customize = false,
                 .Name1OrderCaption = "Payer Name",
                 .Hints = kT98Hints,
                 .HeadCaptions = kT98HeadCaptions},
    .Window = {.ClassName = QLatin1StringView("TfwT98"),
               .FormCode = QLatin1StringView("3"),
               .PayeeWordId = 520,
               .MenuPosition = 0,
               .RangeNameLabel = QLatin1StringView("Payer/Borrower Name")},
    .Boxes = kT98Boxes,
    .Rules = {.DefaultTinType = "SSN", .InsertDefaults = kT98InsertDefaults, .PlacedSaveChecks = kT98SaveChecks},
    .Entry = {.DropDownCombos = kT98DropDown},
    .Totals = {.FloatField = "TotalShares", .RowFloat = T98RowEquivalentShares},
    .ControlReport = &T98ControlReport(),
    .Register = &T98Register(),
    .Exchange = {.BackupFields = kT98BackupFields},
    .RawLayouts = &T98RawLayouts(),
    .Printing = T98Printing(),
    .Locate = {.NameWidth = 25, .NameTitle = "Payer's Name", .CfspColumn = false},
    .RollForward = {.Defaults = kT98RollDefaults, .Erasable = kT98Erasable, .LastDayOfPriorYear = "OwnedTo"},
    .TextImport = {.LineChecks = kT98LineChecks, .ApartmentColumn = true, .YearDateRefusedId = 1030},
    // The client may keep the apartment off the forms and the transmittal alike.
    .Efile = {.WriterClass = "TMag1098", .TypeOfReturn = "3", .StreetAloneFlag = "T98SuppressApartment"},
    .Columns = {.Cfsp = false},
    .Menus = {.FileHead = kT98FileHead},
});

// Background of the apartment box while the client suppresses the apartment; it is white
// otherwise.
constexpr QRgb kT98Silver = 0xC0C0C0;

} // namespace

const TFormDescription& T98Description()
{
    return kT98Description;
}

int T98DaysInYear()
{
    // daysTo counts the steps between two dates, so one is added for the last day: 1 January to 31
    // December of a leap year is 365 steps but 366 days.
    return int(TaxYearStart().daysTo(TaxYearEnd())) + 1;
}

int T98DaysOccupied(bool isVoid, const QDate& from, const QDate& to)
{
    // Invalid dates have to be caught before daysTo, which answers 0 for them; the + 1 below would
    // then make a day of occupancy out of a missing date.
    if (isVoid || !from.isValid() || !to.isValid())
        return 0;
    // Both ends count: 1 to 31 January is 30 + 1 = 31 days, and a period that starts and ends on
    // the same day is 1.
    return int(from.daysTo(to)) + 1;
}

// Rounds in whole numbers, so no cent is lost to floating point. 12345000 units become (12345000 +
// 50) / 100 = 123450 cents and print as "$1,234.50"; -1250 units become (-1250 - 50) / 100 = -13
// cents and print as "($0.13)".
QString T98Money(qint64 units)
{
    // Cents half away from zero, then the groups of a US locale whatever the user's.
    const qint64 cents = (units < 0 ? units - 50 : units + 50) / 100;
    const qint64 whole = std::llabs(cents);
    const QString dollars = QLocale(QLocale::English, QLocale::UnitedStates).toString(whole / 100);
    // The cents are padded to two digits, so that 5 cents read ".05" and not ".5".
    const QString text = QStringLiteral("$%1.%2").arg(dollars).arg(int(whole % 100), 2, 10, QLatin1Char('0'));
    // The sign is judged after rounding: -49 units round to 0 cents and print as "$0.00", without
    // parentheses.
    return cents < 0 ? QStringLiteral("(") + text + QStringLiteral(")") : text;
}

QString T98GeneralNumber(double value)
{
    // The 'g' format drops trailing zeros, so 50.0 reads "50". Fifteen digits are what a double
    // holds reliably, which hides the rounding noise of a product such as shares x percentage.
    return QString::number(value, 'g', 15);
}

QString T98OwnershipText(const QString& apartment, const QDate& from, const QDate& to, double shares, double mntPct)
{
    // An invalid date formats as empty text, so a missing date leaves its side of the hyphen
    // blank.
    const QString period = from.toString(QStringLiteral("MMddyy")) + QLatin1Char('-') + to.toString(QStringLiteral("MMddyy"));
    // Days are not weighed in here, unlike in T98EquivalentShares: 100 shares at 50% give 50 for a
    // short period too. With two full dates, the period and the two blanks take 15 of the 32
    // characters, leaving 17 for the apartment and the number. The cut falls on the end, so a long
    // apartment costs digits of the number.
    return (apartment.trimmed() + QLatin1Char(' ') + period + QLatin1Char(' ') + T98GeneralNumber(shares * mntPct / 100))
        .left(32);
}

T98Lines T98DescriptionLines(const T98Lines& typed, qint64 reTax, qint64 amortization, qint64 capitalReserve,
                             const QString& ownership)
{
    T98Lines lines;
    // Trimming comes first, so that a line typed as blanks counts as empty and can be filled.
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = typed[i].trimmed();
    // With no empty line left the text is left out; typed lines and amounts already placed are not
    // overwritten.
    const auto intoFirstEmpty = [&lines](const QString& text) {
        for (QString& line : lines)
            if (line.isEmpty()) {
                line = text;
                return;
            }
    };
    // The order decides which amounts get the room. With two lines typed and all three amounts
    // present, the taxes and the amortization take the other two lines and the capital fund finds
    // none.
    const std::pair<const char*, qint64> amounts[] = {
        {"R/E TAXES ", reTax}, {"AMORTIZATION ", amortization}, {"CAPITAL FUND ", capitalReserve}};
    for (const auto& [caption, amount] : amounts)
        if (amount != 0)
            intoFirstEmpty(QLatin1String(caption) + T98Money(amount));
    // The ownership comes last, so it takes a line only when the typed text and the amounts have
    // left one.
    if (!ownership.isEmpty())
        intoFirstEmpty(ownership);
    // Each shift once, so that the lines end on the last line of the box.
    for (std::size_t empty = 3; empty >= 1; --empty) {
        if (!lines[empty].isEmpty())
            continue;
        for (std::size_t i = empty; i >= 1; --i)
            lines[i] = lines[i - 1];
        lines[0].clear();
    }
    return lines;
}

bool T98PeriodAcceptable(const QDate& from, const QDate& to)
{
    // The limits are inclusive: the whole tax year passes, and so does a single day within it. A
    // missing date fails before the comparisons are reached.
    return from.isValid() && to.isValid() && from >= TaxYearStart() && to >= from && to <= TaxYearEnd();
}

bool T98SharesAcceptable(double shares, double clientTotalShares)
{
    // Zero passes, so a return can be saved before shares are allocated to it. Such a return gets
    // no ownership line, and T98OwnerRefusal turns it down as the source of an additional owner.
    return shares >= 0 && shares <= clientTotalShares;
}

bool T98MaintenanceAcceptable(double percent)
{
    return percent >= 0 && percent <= 100;
}

double T98EquivalentShares(double shares, int daysOccupied, double mntPct)
{
    // The cast makes the year's part a fraction; in whole numbers 183 / 366 would be 0. With it,
    // 100 shares held 183 days of 366 at 50% are 100 x 0.5 x 50 / 100 = 25.
    return shares * (double(daysOccupied) / T98DaysInYear()) * mntPct / 100;
}

double T98RowEquivalentShares(TDataSet& row)
{
    // Void is passed as false, so the row's own mark is not looked at, and whether a void return
    // counts is left to the code that walks the rows. A row lacking either date has 0 days and
    // adds nothing.
    const int days = T98DaysOccupied(false, row.FieldByName(QStringLiteral("OwnedFrom")).AsDate(),
                                     row.FieldByName(QStringLiteral("OwnedTo")).AsDate());
    return T98EquivalentShares(row.FieldByName(QStringLiteral("TotalShares")).AsFloat(), days,
                               row.FieldByName(QStringLiteral("MntPaidPct")).AsFloat());
}

TfwT98::TfwT98(QWidget* parent) : TFormTemplate(kT98Description, parent)
{
    Rules().OnOwnCalcFields = [this](TDataSet& row) { CalcOwnFields(row); };
    // sbNewOwner stays null when there is no apartment panel, which DataSourceStateChange allows
    // for. The panel is the button's parent and deletes it.
    if (auto* apartment = Control(QStringLiteral("pnApartment"))) {
        sbNewOwner = new QToolButton(apartment);
        sbNewOwner->setObjectName(QStringLiteral("sbNewOwner"));
        sbNewOwner->setText(QStringLiteral("+"));
        sbNewOwner->setFont(QFont(QStringLiteral("Arial"), 8));
        // Beside the apartment on its line, the box's edit giving up the room.
        if (QWidget* edit = Control(QStringLiteral("edApartment"))) {
            const int width = sbNewOwner->sizeHint().width();
            // The edit is narrowed first, because the button's place is worked out from the new
            // width. For an edit 100 wide and a button of 20, the edit shrinks to 79 and the
            // button starts 80 from the edit's left, so the pair ends where the edit did before.
            edit->setGeometry(edit->x(), edit->y(), edit->width() - width - 1, edit->height());
            sbNewOwner->setGeometry(edit->x() + edit->width() + 1, edit->y(), width, edit->height());
        }
        // Without a focus policy, a click on the button leaves the keyboard focus where it was.
        sbNewOwner->setFocusPolicy(Qt::NoFocus);
        SetHint(sbNewOwner, QStringLiteral("Add an additional owner to this apartment|"));
        connect(sbNewOwner, &QToolButton::clicked, this, [this] {
            // EAbort ends here, because Qt does not support exceptions thrown out of a slot into
            // its event loop.
            try {
                sbNewOwnerClick();
            } catch (const EAbort&) {
            }
        });
    }
    // The menu command and the button run the same method, so the refusals of T98OwnerRefusal hold
    // for both.
    ConnectOwnItem("muMainFileShareApartment", [this] { sbNewOwnerClick(); });
    ConnectOwnItem("muMainFileApportion", [this] { muMainFileApportionClick(); });
    if (QAction* item = MenuItem(QStringLiteral("muMainFileShareApartment")))
        item->setStatusTip(QStringLiteral("Add an additional owner to the selected apartment"));
}

void TfwT98::FormCreate()
{
    // The fields are added before the inherited FormCreate, so that they exist while it sets up
    // the form. CalcOwnFields writes them by these names, and the 32 of Ownership matches the cut
    // in T98OwnershipText.
    txForm.AddCalculatedField({QStringLiteral("DaysOccupied"), TFieldType::Float, 0});
    txForm.AddCalculatedField({QStringLiteral("Ownership"), TFieldType::String, 32});
    for (int line = 1; line <= 4; ++line)
        txForm.AddCalculatedField({QStringLiteral("Description%1").arg(line), TFieldType::String, 26});
    TFormTemplate::FormCreate();
}

void TfwT98::CalcOwnFields(TDataSet& row)
{
    const auto field = [&row](const char* name) -> TField& { return row.FieldByName(QLatin1String(name)); };
    const QDate from = field("OwnedFrom").AsDate();
    const QDate to = field("OwnedTo").AsDate();
    // Set ahead of the early return below, so the day count is kept up while a progress bar is
    // showing.
    field("DaysOccupied").SetAsFloat(T98DaysOccupied(field("Void").AsBoolean(), from, to));
    // Verify's walk steps its own bar: the lines stay as they are meanwhile.
    if (fwProgress && fwProgress->isVisible())
        return;
    QString ownership;
    const double shares = field("TotalShares").AsFloat();
    // The line needs the client's flag, a co-operative, shares on the return and an apartment. If
    // one is lacking, ownership stays empty and T98DescriptionLines adds nothing for it.
    if (TReturnRules::ClientFlag(QStringLiteral("T98PrintOwnership"))
        && TReturnRules::ClientNumber(QStringLiteral("T98TotalShares")) > 0 && shares > 0
        && !field("Apartment").AsString().trimmed().isEmpty())
        ownership = T98OwnershipText(field("Apartment").AsString(), from, to, shares, field("MntPaidPct").AsFloat());
    field("Ownership").SetAsString(ownership);
    // Reads Desc1 to Desc4 but writes Description1 to Description4. The typed text is left alone,
    // so a repeated calculation starts from it again and does not add the amounts a second time.
    const T98Lines typed{field("Desc1").AsString(), field("Desc2").AsString(), field("Desc3").AsString(),
                         field("Desc4").AsString()};
    const T98Lines lines = T98DescriptionLines(typed, field("RETax").AsCurrency(), field("Amortization").AsCurrency(),
                                               field("CapitalReserve").AsCurrency(), ownership);
    for (std::size_t i = 0; i < lines.size(); ++i)
        row.FieldByName(QStringLiteral("Description%1").arg(i + 1)).SetAsString(lines[i]);
}

bool TfwT98::RefreshFilerHeader()
{
    // The inherited refresh runs first and its answer is passed on unchanged; the co-operative
    // pane is redrawn whichever answer it gave.
    const bool found = TFormTemplate::RefreshFilerHeader();
    ShowCoopInformation();
    return found;
}

void TfwT98::ShowCoopInformation()
{
    // Only a co-operative (a client with total shares) keeps an occupancy on its returns.
    const bool coop = TReturnRules::ClientNumber(QStringLiteral("T98TotalShares")) > 0;
    // The boxes are disabled, not hidden, so the layout stays the same for every client; a control
    // that is not found is passed over.
    for (const char* name : {"pnPeriodOccupied", "edFrom", "edTo", "pnShares", "edShares", "pnMnt", "edMnt"})
        if (QWidget* control = Control(QLatin1String(name)))
            control->setEnabled(coop);
    // Colour and hint are all that this flag changes here; the box itself is not disabled.
    const bool suppressed = TReturnRules::ClientFlag(QStringLiteral("T98SuppressApartment"));
    const QColor colour = suppressed ? QColor(kT98Silver) : QColor(Qt::white);
    if (auto* panel = Control<TTaxPanel>(QStringLiteral("pnApartment")))
        panel->SetColor(colour);
    if (QWidget* apartment = Control(QStringLiteral("edApartment"))) {
        QPalette palette = apartment->palette();
        palette.setColor(QPalette::Base, colour);
        apartment->setPalette(palette);
        apartment->setProperty("baseColour", colour);
        // The empty hint clears the one left by a client that suppressed the apartment.
        SetHint(apartment, suppressed ? QStringLiteral("Apartment will not be printed or reported|") : QString());
    }
    auto* memo = Control<QPlainTextEdit>(QStringLiteral("memoCoopInformation"));
    // Without an open client row there are no amounts to read, so the memo keeps its text. The
    // boxes and the apartment colour have been set by then and do not depend on this test.
    if (!memo || !FWDM || !FWDM->Client.Active() || FWDM->Client.IsEmpty())
        return;
    // AsCurrency supplies the units of 1/10000 that T98Money expects.
    const auto money = [](const char* name) { return T98Money(FWDM->Client.FieldByName(QLatin1String(name)).AsCurrency()); };
    memo->setPlainText(QStringList{
        QStringLiteral("Shares: ") + T98GeneralNumber(TReturnRules::ClientNumber(QStringLiteral("T98TotalShares"))),
        QStringLiteral("Amort: ") + money("T98Amortization"),
        QStringLiteral("R/E Taxes: ") + money("T98RealEstateTaxes"),
        QStringLiteral("Capital: ") + money("T98CapitalReserve"),
        QStringLiteral("Interest: ") + money("T98MortgageInterest")}
                           .join(u'\n'));
}

void TfwT98::DataSourceStateChange()
{
    TFormTemplate::DataSourceStateChange();
    // sbNewOwnerClick raises the flag while the table still browses. The change into the insert
    // leaves the notice up, and the return to browsing takes it down. The flag makes this happen
    // once, so that later returns to browsing do not wipe another command's notice.
    if (FOwnerNotice && Browsing()) {
        FOwnerNotice = false;
        if (auto* main = MainWindow())
            main->ShowNotification(QString(), QString());
    }
    if (!sbNewOwner)
        return;
    // Hidden on a closed or read-only table, and disabled during an edit, when T98OwnerRefusal
    // would turn the click down.
    sbNewOwner->setVisible(txForm.Active() && !txForm.ReadOnly());
    sbNewOwner->setEnabled(Browsing());
}

bool TfwT98::InCoopPane(QObject* watched) const
{
    const QWidget* pane = Control(QStringLiteral("pnCoopInformation"));
    // Climbs from the watched widget through its parents, since a click in the memo arrives at the
    // memo's viewport and not at the pane. An object that is not a widget, or a form without the
    // pane, gives false.
    for (auto* widget = qobject_cast<QWidget*>(watched); pane && widget; widget = widget->parentWidget())
        if (widget == pane)
            return true;
    return false;
}

bool TfwT98::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, as only a mouse event may be read as a QMouseEvent.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && InCoopPane(watched)) {
        try {
            pnCoopInformationClick();
        } catch (const EAbort&) {
        }
        // The press is used up even after an abort, so the memo does not place a cursor or begin a
        // selection.
        return true;
    }
    return TFormTemplate::eventFilter(watched, event);
}

void TfwT98::pnCoopInformationClick()
{
    // The page is requested before EditCurrentClient, which is given no page of its own.
    if (auto* main = MainWindow())
        main->RequestClientDialogPage(TClientDialogRequest::Setup1098, true);
    EditCurrentClient();
    // Brings changed figures into the pane, and enables or disables the occupancy boxes if the
    // total shares have changed. An EAbort out of EditCurrentClient skips this step.
    RefreshFilerHeader();
}

#include "moc_Fmt98.cpp"
