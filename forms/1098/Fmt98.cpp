#include "forms/1098/Fmt98.h"

#include <QLocale>
#include <cmath>

#include "foundation/fwProgress.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "frame/ReturnRules.h"
#include "platform/DataSet.h"

namespace {

using enum TBoxKind;
constexpr int kT98Width = 713;
constexpr int kT98Left = 346;
constexpr int kT98Column = (kT98Width - kT98Left - 4) / 2;

// Two columns right of the payer, as the paper form pairs its boxes.
constexpr TBoxRect T98Cell(int col, int top, int height = 34)
{
    return {kT98Left + col * kT98Column, top, kT98Column - 4, height};
}
constexpr int kT98Row0 = 98;  // the period: two lines
constexpr int kT98Row1 = 134;
constexpr int kT98Row2 = 170;
constexpr int kT98Row3 = 206;
constexpr int kT98Row4 = 242;
constexpr int kT98Row5 = 278;
constexpr int kT98Row6 = 314;
constexpr int kT98Period = 70;
constexpr int kT98Coop = 106;      // five lines of the co-operative's figures
constexpr int kT98Box4 = 106; // four lines of box 4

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

// ---- The fields, in the text import's order ----
constexpr unsigned kT98Box = U::RollBox;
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
    .Rules = {.DefaultTinType = "SSN"},
    .Entry = {.DropDownCombos = kT98DropDown},
    .Exchange = {.BackupFields = kT98BackupFields},
    .Locate = {.NameWidth = 25, .NameTitle = "Payer's Name", .CfspColumn = false},
    .RollForward = {.Defaults = kT98RollDefaults, .Erasable = kT98Erasable, .LastDayOfPriorYear = "OwnedTo"},
    .TextImport = {.LineChecks = kT98LineChecks, .ApartmentColumn = true, .YearDateRefusedId = 1030},
    // The client may keep the apartment off the forms and the transmittal alike.
    .Efile = {.WriterClass = "TMag1098", .TypeOfReturn = "3", .StreetAloneFlag = "T98SuppressApartment"},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& T98Description()
{
    return kT98Description;
}

QDate T98YearStart()
{
    return QDate(2012, 1, 1);
}

QDate T98YearEnd()
{
    return QDate(2012, 12, 31);
}

int T98DaysInYear()
{
    return int(T98YearStart().daysTo(T98YearEnd())) + 1;
}

int T98DaysOccupied(bool isVoid, const QDate& from, const QDate& to)
{
    if (isVoid || !from.isValid() || !to.isValid())
        return 0;
    return int(from.daysTo(to)) + 1;
}

QString T98Money(qint64 units)
{
    // Cents half away from zero, then the groups of a US locale whatever the user's.
    const qint64 cents = (units < 0 ? units - 50 : units + 50) / 100;
    const qint64 whole = std::llabs(cents);
    const QString dollars = QLocale(QLocale::English, QLocale::UnitedStates).toString(whole / 100);
    const QString text = QStringLiteral("$%1.%2").arg(dollars).arg(int(whole % 100), 2, 10, QLatin1Char('0'));
    return cents < 0 ? QStringLiteral("(") + text + QStringLiteral(")") : text;
}

QString T98GeneralNumber(double value)
{
    return QString::number(value, 'g', 15);
}

QString T98OwnershipText(const QString& apartment, const QDate& from, const QDate& to, double shares, double mntPct)
{
    const QString period = from.toString(QStringLiteral("MMddyy")) + QLatin1Char('-') + to.toString(QStringLiteral("MMddyy"));
    return (apartment.trimmed() + QLatin1Char(' ') + period + QLatin1Char(' ') + T98GeneralNumber(shares * mntPct / 100))
        .left(32);
}

T98Lines T98DescriptionLines(const T98Lines& typed, qint64 reTax, qint64 amortization, qint64 capitalReserve,
                             const QString& ownership)
{
    T98Lines lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = typed[i].trimmed();
    const auto intoFirstEmpty = [&lines](const QString& text) {
        for (QString& line : lines)
            if (line.isEmpty()) {
                line = text;
                return;
            }
    };
    const std::pair<const char*, qint64> amounts[] = {
        {"R/E TAXES ", reTax}, {"AMORTIZATION ", amortization}, {"CAPITAL FUND ", capitalReserve}};
    for (const auto& [caption, amount] : amounts)
        if (amount != 0)
            intoFirstEmpty(QLatin1String(caption) + T98Money(amount));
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

TfwT98::TfwT98(QWidget* parent) : TFormTemplate(kT98Description, parent)
{
    Rules().OnOwnCalcFields = [this](TDataSet& row) { CalcOwnFields(row); };
}

void TfwT98::FormCreate()
{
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
    field("DaysOccupied").SetAsFloat(T98DaysOccupied(field("Void").AsBoolean(), from, to));
    // Verify's walk steps its own bar: the lines stay as they are meanwhile.
    if (fwProgress && fwProgress->isVisible())
        return;
    QString ownership;
    const double shares = field("TotalShares").AsFloat();
    if (TReturnRules::ClientFlag(QStringLiteral("T98PrintOwnership"))
        && TReturnRules::ClientText(QStringLiteral("T98TotalShares")).toDouble() > 0 && shares > 0
        && !field("Apartment").AsString().trimmed().isEmpty())
        ownership = T98OwnershipText(field("Apartment").AsString(), from, to, shares, field("MntPaidPct").AsFloat());
    field("Ownership").SetAsString(ownership);
    const T98Lines typed{field("Desc1").AsString(), field("Desc2").AsString(), field("Desc3").AsString(),
                         field("Desc4").AsString()};
    const T98Lines lines = T98DescriptionLines(typed, field("RETax").AsCurrency(), field("Amortization").AsCurrency(),
                                               field("CapitalReserve").AsCurrency(), ownership);
    for (std::size_t i = 0; i < lines.size(); ++i)
        row.FieldByName(QStringLiteral("Description%1").arg(i + 1)).SetAsString(lines[i]);
}
