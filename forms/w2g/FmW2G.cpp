#include "forms/w2g/FmW2G.h"

#include <QLocale>
#include <QMouseEvent>
#include <algorithm>

#include "forms/w2g/RW2G.h"
#include "forms/w2g/RW2GReg.h"
#include "forms/w2g/uW2GDateRange.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "frame/FormDates.h"
#include "forms/w2g/W2GPrinting.h"
#include "forms/w2g/W2GRawLayouts.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

using enum TBoxKind;
constexpr int kW2GWidth = 640;

// Two columns right of the winner, as the paper form pairs its boxes.
constexpr TBoxRect W2GCell(int col, int row)
{
    return GridCell(kW2GWidth, 2, col, row);
}
// A part of a cell: box 3's type and wager, box 13's state and the payer's id for it.
constexpr TBoxRect W2GPart(int col, int row, int left, int width)
{
    const TBoxRect cell = W2GCell(col, row);
    return {cell.Left + left, cell.Top, width, cell.Height};
}
constexpr int kW2GTypeWidth = 84;
constexpr int kW2GStateWidth = 46;
constexpr int kW2GWagerTypeHelp = 830;
constexpr int kW2GTransactionHelp = 832;

// The wager types as the list shows them, each with the code it stores.
constexpr const char* kW2GWagerTypes[] = {"",          "Horses\t1", "Dogs\t2",  "Jai-alai\t3", "Lottery\t4",
                                          "Keno\t5",   "Bingo\t6",  "Slots\t7", "Poker\t8",    "Other\t9"};
constexpr int kW2GWagerRows = 10;
// The date won's calendar starts in 1994; no date after the year after the tax year.
constexpr TDateBoxYears kW2GDateWonYears{.FirstBack = 18, .LastAhead = 1};

constexpr TBoxRow kW2GBoxes[] = {
    {"pnBox1", "edBox1", "1 Gross winnings", "Box1", Amount, "", W2GCell(0, 0), 30},
    {"pnBox2", "edBox2", "2 Federal income tax withheld", "Box2", Amount, "", W2GCell(1, 0), 31},
    {"pnBox3Type", "coBox3Type", "3 Type of wager", "Box3Type", CodeList, "", W2GPart(0, 1, 0, kW2GTypeWidth - 4),
     32, kW2GWagerTypes, kW2GWagerRows, 0, nullptr, nullptr, TDateFirstYear::Prior, kW2GWagerTypeHelp},
    {"pnBox3Amount", "edBox3Amount", "Wager", "Box3Amount", Amount, "",
     W2GPart(0, 1, kW2GTypeWidth, W2GCell(0, 1).Width - kW2GTypeWidth), 33},
    {"pnBox4", "dtBox4", "4 Date won", "Box4", Date, "", W2GCell(1, 1), 34, {}, 0, 0, nullptr, nullptr,
     TDateFirstYear::Prior, 0, &kW2GDateWonYears},
    {"pnBox5", "edBox5", "5 Transaction", "Box5", Upper, "", W2GCell(0, 2), 35, {}, 0, 0, nullptr, nullptr,
     TDateFirstYear::Prior, kW2GTransactionHelp},
    {"pnBox6", "edBox6", "6 Race", "Box6", Upper, "", W2GCell(1, 2), 36},
    {"pnBox7", "edBox7", "7 Winnings from ident. wagers", "Box7", Amount, "", W2GCell(0, 3), 37},
    {"pnBox8", "edBox8", "8 Cashier", "Box8", Upper, "", W2GCell(1, 3), 38},
    {"pnBox9", "lbTaxpayerID", "9 Winner's taxpayer ID No.", "TaxpayerID", Label, "", W2GCell(0, 4), -1},
    {"pnBox10", "edBox10", "10 Window", "Box10", Upper, "", W2GCell(1, 4), 39},
    {"pnBox11", "edBox11", "11 First ID", "Box11", Upper, "", W2GCell(0, 5), 40},
    {"pnBox12", "edBox12", "12 Second ID", "Box12", Upper, "", W2GCell(1, 5), 41},
    {"pnBox13", "coBox13", "13 State", "Box13", State, "", W2GPart(0, 6, 0, kW2GStateWidth), 42},
    // The payer's id for the box 13 state: a click edits the payer's state ids.
    {"pnPayerStateID", "lbPayerStateID", "Payer's state ID no.", "PayerStateID", Label, "",
     W2GPart(0, 6, kW2GStateWidth + 4, W2GCell(0, 6).Width - kW2GStateWidth - 4), -1},
    {"pnBox14", "edBox14", "14 State income tax withheld", "Box14", Amount, "", W2GCell(1, 6), 43},
    // The form's title where the other forms keep the e-mail box.
    {"", "lbTitle", "Certain Gambling Winnings", "", Label, "", {68, 352, 272, 22}, -1},
};

constexpr TCaptionRow kW2GHeadCaptions[] = {
    {"pnPayerInformation", "PAYER'S name, street address, city, state, ZIP code, and telephone no."},
    {"pnTIN", "WINNER'S ID No."},
    {"pnRecipientName", "WINNER'S name"},
};
// No account or delivery-point box to hint.
constexpr THintRow kW2GHints[] = {
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit PAYER information|"},
    {"memoClientInformation", 0, "Click here to edit PAYER information|"},
};
constexpr const char* kW2GFocusColour[] = {"pnForeign"};
constexpr const char* kW2GDropDown[] = {"coState", "coBox3Type", "coBox13"};
constexpr const char* kW2GFocusBounce[] = {"coBox13"};
constexpr TPayerStatePair kW2GPayerStates[] = {{"PayerStateID", "Box13", nullptr, nullptr, 20}};
// The wager is dollars as typed.
constexpr const char* kW2GAsTyped[] = {"Box3Amount"};

// A new winning takes the last one's wager type.
constexpr TInsertDefault kW2GInsertDefaults[] = {{"Box3Type", TInsertValue::LastText}};
// Right after the correction mark: the wager type, then the date won.
constexpr TPlacedSaveCheck kW2GSaveChecks[] = {
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::RequiredText, .Control = "coBox3Type", .Caption = "Type of wager required"}},
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::RequiredDate, .Control = "dtBox4", .StringId = 1057}},
};

// The winner's table has no account or ZIP code index: its own orders, by caption.
constexpr TOrderRow kW2GOrders[] = {
    {"muMainOrderByApartment", "Apartment", "IX_APARTMENT"},
    {"muMainOrderByDateWon", "Date Won", "IX_DATEWON"},
    {"muMainOrderByNameControl", "Name Control", "IX_NAMECONTROL"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID", "IX_TIN"},
    {"muMainOrderByTransaction", "Transaction", "IX_TRX"},
    {"muMainOrderByWinnerName", "Winner Name", "IX_NAME1"},
};

constexpr TLocateColumn kW2GLocateColumns[] = {
    {"Box4", 8, "Date Won"},
    {"Name1", 25, "Winner's Name"},
    {"TIN", 9, "Taxpayer ID"},
    {"Box5", 18, "Transaction ID"},
    {"Counter", 6, "ID #"},
    {"Void", 4, "Void", true},
    {"Mag", 3, "Efile", true},
    {"Summary", 4, "1096", true},
    {"Printed", 5, "Printed", true},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kW2GBox = U::RollBox;
constexpr IW kW2GYear = IW::AmountsOfYear;
// name, kind, uses, export place (none: the list below), print-and-mail column, amount code, writer field,
// IRSTAX stretch
constexpr TFormField kW2GFields[] = {
    {"Box5", F::Text, kW2GBox, 0, 19, 0, "Box5", {556, 570, IX::Text, kW2GYear}},
    {"Box1", F::Amount, U::AmountTotal | kW2GBox, 0, 15, '1'},
    {"Box2", F::Amount, U::Federal | kW2GBox, 0, 16, '2'},
    {"Box3Type", F::Text, kW2GBox, 0, 0, 0, "Box3Type", {547, 547, IX::Text, kW2GYear}},
    // The wager itself is neither totalled nor filed.
    {"Box3Amount", F::Amount, U::NotSummed | kW2GBox},
    // The IRS requires the date won: a blank one refuses the IRSTAX file.
    {"Box4", F::Date, kW2GBox, 0, 18, 0, "Box4", {548, 555, IX::Date, kW2GYear}},
    {"Box6", F::Text, kW2GBox, 0, 20, 0, "Box6", {571, 575, IX::Text, kW2GYear}},
    {"Box7", F::Amount, kW2GBox, 0, 21, '7'},
    {"Box8", F::Text, kW2GBox, 0, 22, 0, "Box8", {576, 580, IX::Text, kW2GYear}},
    {"Box10", F::Text, kW2GBox, 0, 23, 0, "Box10", {581, 585, IX::Text, kW2GYear}},
    {"Box11", F::Text, kW2GBox, 0, 24, 0, "Box11", {586, 600, IX::Text, kW2GYear}},
    {"Box12", F::Text, kW2GBox, 0, 25, 0, "Box12", {601, 615, IX::Text, kW2GYear}},
    {"Box13", F::Text, kW2GBox, 0, 26},
    {"Box14", F::Amount, U::StateTax | kW2GBox, 0, 28, 0, nullptr, {723, 734, IX::Amount, kW2GYear}},
    {"WagerDescription", F::Calculated, 0, 0, 17},
    {"PayerStateID", F::Calculated, 0, 0, 27},
};
// No e-mail column; the amounts of 2011 or 2012 only.
constexpr TFieldTableOptions kW2GOptions{.RollCfsp = false,
                                         .IrstaxAmounts = kW2GYear,
                                         .ImportEmail = false,
                                         .RollEmail = false};

// Export offers the winnings, the stamps and the calculated texts, but no e-mail or name control.
constexpr const char* kW2GExportOffered[] = {
    "Box4",       "Box5",       "Box1",       "Box2",       "Box3Type",   "Box3Amount", "Box6",       "Box7",
    "Box8",       "Box10",      "Box11",      "Box12",      "Box13",      "Box14",      "CreateDate", "CreateUser",
    "UpdateDate", "UpdateUser", "TaxpayerID", "WagerDescription", "PayerStateID", "BulkTinResult", "W9Date",
};

// The phantom row of Totals shows no wager type.
constexpr const char* kW2GTotalsBlanked[] = {"Box3Type"};

// After the shared findings of a return (the table has no account to find).
constexpr const char* kW2GVerifyWagerType[] = {"Box3Type"};
constexpr const char* kW2GVerifyDateWon[] = {"Box4"};
constexpr const char* kW2GVerifyIds[] = {"Box11", "Box12"};
constexpr TVerifyRow kW2GVerifyRows[] = {
    {TVerifyRowKind::Blank, "Type of wager required", kW2GVerifyWagerType},
    {TVerifyRowKind::Blank, "Date is required", kW2GVerifyDateWon},
    {TVerifyRowKind::Blank, "IRS may require either a First or Second I.D.", kW2GVerifyIds},
};

// A line needs a wager type, one of the list's codes.
constexpr TImportLineCheck kW2GImportChecks[] = {
    {TImportCheckKind::Required, "Box3Type", "You must specify a Type of Wager Code!"},
    {TImportCheckKind::BoxCode, "Box3Type", "Invalid Type of Wager Code = "},
};

// A rolled winning starts on the tax year's first day, last year's date won copied over it.
constexpr TRollDefault kW2GRollDefaults[] = {{"Box4", TRollValue::TaxYearStart}};

// The winner has no account: the IRS takes the first ID, else the second.
constexpr const char* kW2GAccountSources[] = {"Box11", "Box12"};

TFormDescription MakeW2GDescription()
{
    TFormDescription form = WithFieldTable<kW2GFields, kW2GOptions>({
    .Identity = {.Row = 28,
                 .DesignCaption = "W-2G",
                 .OmbCaption = "OMB No. 1545-0238",
                 .PayerTinCaption = "PAYER'S Federal ID",
                 .ClientArea = QSize(kW2GWidth, 396),
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .FocusColourBoxes = kW2GFocusColour,
                 .MemoSizeShort = 9,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Winner Name",
                 .Hints = kW2GHints,
                 .HeadCaptions = kW2GHeadCaptions,
                 .BlackCaptions = true,
                 .OmbBox = false},
    .Window = {.ClassName = QLatin1StringView("TfwW2G"),
               .FormCode = QLatin1StringView("W"),
               .PayeeWordId = 573,
               .MenuPosition = 28},
    .Boxes = kW2GBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .FocusBounce = kW2GFocusBounce,
              .PayerStates = kW2GPayerStates,
              .PayerStatesRefresh = TPayerStateRefresh::WithFilerHeader,
              .TinTypeFromLastRow = false,
              .InsertDefaults = kW2GInsertDefaults,
              .PlacedSaveChecks = kW2GSaveChecks},
    .Entry = {.DropDownCombos = kW2GDropDown, .AmountsAsTyped = kW2GAsTyped},
    .Totals = {.Blanked = kW2GTotalsBlanked},
    .ControlReport = &W2GControlReport(),
    .Register = &W2GRegister(),
    .Verify = {.Rows = kW2GVerifyRows},
    .Filter = {.Field = "Box3Type", .All = "All Wagers", .Hint = "Select the type of wager to be filtered|"},
    .RawLayouts = &W2GRawLayouts(),
    .Printing = W2GPrinting(),
    .Locate = {.CfspColumn = false, .Columns = kW2GLocateColumns, .NearestErrorsIgnored = true},
    .RollForward = {.Defaults = kW2GRollDefaults},
    .TextImport = {.LineChecks = kW2GImportChecks},
    .Efile = {.WriterClass = "TMagW2G",
              .TypeOfReturn = "W",
              .SpecialData = kW2GPayerStates,
              .AccountSources = kW2GAccountSources},
    .Columns = {.Cfsp = false, .Account = false, .Street2 = false, .DeliveryPoint = false},
    .Head = RecipientBoxesWithoutEmail(),
    .Menus = {.Orders = kW2GOrders},
    });
    form.Exchange.ExportAvailable = kW2GExportOffered;
    return form;
}

const TFormDescription kW2GDescription = MakeW2GDescription();

constexpr int kW2GWagerDescriptionSize = 15;
constexpr const char* kW2GDateWonField = "Box4";

} // namespace

const TFormDescription& W2GDescription()
{
    return kW2GDescription;
}

QString W2GWagerDescription(const QString& code, TCurrency amount)
{
    if (code.trimmed().isEmpty())
        return QString();
    // The list's first item is the blank one; a code below 1 names the first type.
    const int type = std::max(1, code.trimmed().toInt());
    const int item = type < int(std::size(kW2GWagerTypes)) ? type : 0;
    QString text = QString(QLatin1String(kW2GWagerTypes[item])).section(u'\t', 0, 0) + u' ';
    if (amount > 0) {
        const qint64 cents = (amount + 50) / 100;
        text += QLocale(QLocale::English, QLocale::UnitedStates).toString(cents / 100) + u'.'
                + QStringLiteral("%1").arg(int(cents % 100), 2, 10, QLatin1Char('0'));
    }
    return text.left(kW2GWagerDescriptionSize);
}

std::span<const char* const> W2GWagerTypeRows()
{
    return std::span<const char* const>(kW2GWagerTypes).subspan(1); // the blank item is the entry's own
}

TfwW2G::TfwW2G(QWidget* parent) : TFormTemplate(kW2GDescription, parent)
{
    Rules().OnOwnCalcFields = [this](TDataSet& row) { CalcWagerDescription(row); };
    // The tax year of the alias bounds the period the dialog first offers.
    const int year = kFormTaxYearAlias.right(4).toInt();
    FDateRange = new TfmW2GDateRange(this);
    FDateRange->SetDateField(QLatin1String(kW2GDateWonField));
    FDateRange->ResetDates(QDate(year, 1, 1), QDate(year, 12, 31));
}

bool TfwW2G::ControlReportLimited()
{
    FDateRange->SetWinnerName(Returns().FieldByName(QStringLiteral("Name1")).AsString());
    FDateRange->SetWinnerTin(Returns().FieldByName(QStringLiteral("TIN")).AsString());
    FDateRange->SetWagerTypes(W2GWagerTypeRows());
    if (Prompter().RunDialog(*FDateRange) != QDialog::Accepted)
        return false;
    const TBookmark start = Returns().GetBookmark();
    // Posted before the filter goes on, so a refused post leaves the table as it was.
    PostPendingEdit();
    const QString filter = FDateRange->BuildFilter();
    // A TIN ending in "*" names that TIN alone, never every TIN it begins.
    FUnlimitedOptions = Returns().FilterOptions();
    try {
        Returns().SetFilterOptions(FUnlimitedOptions | foNoPartialCompare);
        Returns().SetFilter(filter);
        Returns().SetFiltered(!filter.isEmpty());
    } catch (...) {
        ControlReportUnlimited();
        throw;
    }
    if (Returns().IsEmpty()) {
        ControlReportUnlimited();
        ReturnToRecord(start);
        ErrorAbort(QStringLiteral("No activity found ") + FDateRange->PeriodText());
    }
    return true;
}

void TfwW2G::ControlReportMade(TrptControl& report)
{
    report.SetHeaderLine(W2GPeriodLine(FDateRange->PeriodText()));
    report.SetSummaryLine(FDateRange->GetWinnerText());
}

void TfwW2G::ControlReportUnlimited()
{
    Returns().SetFiltered(false);
    Returns().SetFilter(QString());
    Returns().SetFilterOptions(FUnlimitedOptions);
}

void TfwW2G::FormCreate()
{
    txForm.AddCalculatedField({QStringLiteral("WagerDescription"), TFieldType::String, kW2GWagerDescriptionSize});
    TFormTemplate::FormCreate();
}

void TfwW2G::CalcWagerDescription(TDataSet& row)
{
    row.FieldByName(QStringLiteral("WagerDescription"))
        .SetAsString(W2GWagerDescription(row.FieldByName(QStringLiteral("Box3Type")).AsString(),
                                         row.FieldByName(QStringLiteral("Box3Amount")).AsCurrency()));
}

bool TfwW2G::InBox9(QObject* watched) const
{
    const QWidget* box = Control(QStringLiteral("pnBox9"));
    for (auto* widget = qobject_cast<QWidget*>(watched); box && widget; widget = widget->parentWidget())
        if (widget == box)
            return true;
    return false;
}

bool TfwW2G::eventFilter(QObject* watched, QEvent* event)
{
    // Box 9 shows the winner's TIN: a click there goes to the TIN's own box.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && InBox9(watched)) {
        FocusControl(QStringLiteral("edTIN"));
        return true;
    }
    return TFormTemplate::eventFilter(watched, event);
}

#include "moc_FmW2G.cpp"
