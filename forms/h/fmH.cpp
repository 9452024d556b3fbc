#include "forms/h/fmH.h"

#include <QLCDNumber>

#include "forms/h/HPrinting.h"
#include "forms/h/HRawLayouts.h"
#include "forms/h/RH.h"
#include "forms/h/RHReg.h"
#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "foundation/TxPanel.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

using enum TBoxKind;
constexpr int kHWidth = 700;
constexpr int kHLedWidth = 12;

// Box 1 and box 2 across, the months in two columns of six below them.
constexpr TBoxRect HWide(int top, int height = 34)
{
    const TBoxRect cell = GridCell(kHWidth, 1, 0, 0);
    return {cell.Left, top, cell.Width, height};
}
constexpr TBoxRect HMonth(int col, int row)
{
    const TBoxRect cell = GridCell(kHWidth, 2, col, 0);
    return {cell.Left, 190 + row * 36, cell.Width, 34};
}

constexpr TBoxRow kHBoxes[] = {
    {"pnBox1", "edHCTC", "1 HCTC advance payments", "HCTCAdvance", Amount, "", HWide(98), 30},
    {"pnBox2", "lbBox2", "HCTC payments received", "", CaptionLine, "", HWide(134, 52), -1, {}, 0, 0,
     "2 No. of months for which"},
    {"pnBox2", "edMonths", "", "Months", Number, "#[#]", {}, 31},
    {"pnJan", "edJan", "3 Jan.", "Jan", Amount, "", HMonth(0, 0), 32},
    {"pnFeb", "edFeb", "4 Feb.", "Feb", Amount, "", HMonth(0, 1), 33},
    {"pnMar", "edMar", "5 Mar.", "Mar", Amount, "", HMonth(0, 2), 34},
    {"pnApr", "edApr", "6 Apr.", "Apr", Amount, "", HMonth(0, 3), 35},
    {"pnMay", "edMay", "7 May", "May", Amount, "", HMonth(0, 4), 36},
    {"pnJun", "edJune", "8 June", "Jun", Amount, "", HMonth(0, 5), 37},
    {"pnJul", "edJuly", "9 July", "Jul", Amount, "", HMonth(1, 0), 38},
    {"pnAug", "edAug", "10 Aug.", "Aug", Amount, "", HMonth(1, 1), 39},
    {"pnSep", "edSep", "11 Sep.", "Sep", Amount, "", HMonth(1, 2), 40},
    {"pnOct", "edOct", "12 Oct.", "Oct", Amount, "", HMonth(1, 3), 41},
    {"pnNov", "edNov", "13 Nov.", "Nov", Amount, "", HMonth(1, 4), 42},
    {"pnDec", "edDec", "14 Dec.", "Dec", Amount, "", HMonth(1, 5), 43},
    // Where the account number would be: the display of what box 1 has not distributed.
    {"pnLED", "pnLEDShade", "", "", Shaded, "", {4, 308, 196, 34}, -1},
};

constexpr TCaptionRow kHHeadCaptions[] = {
    {"pnTIN", "RECIPIENT'S ID No."},
    {"pnRecipientName", "RECIPIENT'S name"},
};
// No account box to hint; the filer block names the issuer.
constexpr THintRow kHHints[] = {
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit ISSUER/PROVIDER information|"},
    {"memoClientInformation", 0, "Click here to edit ISSUER/PROVIDER information|"},
};
constexpr const char* kHFocusColour[] = {"pnForeign"};
constexpr const char* kHDropDown[] = {"coState"};
// The phantom row of Totals has no number of months.
constexpr const char* kHHiddenWhileTotals[] = {"edMonths"};

// The months may not add up to more than box 1; an imported return may, and Verify finds it.
constexpr const char* kHMonthsOverBox1[] = {"CheckSum", "HCTCAdvance"};
constexpr TPlacedSaveCheck kHSaveChecks[] = {
    {TSaveCheckPlace::WithLimits,
     {.Kind = TSaveCheckKind::AmountAbove, .Control = "edHCTC", .Caption = "Out of balance", .Fields = kHMonthsOverBox1}},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kHBox = U::RollBox;
constexpr int kHMostMonths = 12;
constexpr unsigned kHMonth = U::RollBox | U::CheckSum; // box 1 is distributed over them
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kHFields[] = {
    {"HCTCAdvance", F::Amount, U::AmountTotal | kHBox, 6, 15, '1'},
    // A number of months, not a count Totals adds up; filed as two digits,
    // read only with the amounts of a 2011 or 2012 record.
    {"Months", F::Whole, U::Zeroed | U::BoundedWhole | kHBox, 7, 16, 0, "Months",
     {547, 548, IX::StrictWhole, IW::AmountsOfYear}, {}, kHMostMonths, nullptr, "Months Eligible: "},
    {"Jan", F::Amount, kHMonth, 8, 17, '2'},
    {"Feb", F::Amount, kHMonth, 9, 18, '3'},
    {"Mar", F::Amount, kHMonth, 10, 19, '4'},
    {"Apr", F::Amount, kHMonth, 11, 20, '5'},
    {"May", F::Amount, kHMonth, 12, 21, '6'},
    {"Jun", F::Amount, kHMonth, 13, 22, '7'},
    {"Jul", F::Amount, kHMonth, 14, 23, '8'},
    {"Aug", F::Amount, kHMonth, 15, 24, '9'},
    {"Sep", F::Amount, kHMonth, 16, 25, 'A'},
    {"Oct", F::Amount, kHMonth, 17, 26, 'B'},
    {"Nov", F::Amount, kHMonth, 18, 27, 'C'},
    {"Dec", F::Amount, kHMonth, 19, 28, 'D'},
    {"CheckSum", F::Calculated},
};
constexpr TFieldTableOptions kHTableOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

bool HOutOfBalance(TDataSet& row)
{
    return row.FieldByName(QStringLiteral("HCTCAdvance")).AsCurrency() != TReturnRules::CheckSum(HDescription(), row);
}
// After the negative amounts: box 1 against its months, either way.
constexpr TVerifyRow kHVerifyRows[] = {
    {TVerifyRowKind::Negatives, nullptr},
    {TVerifyRowKind::Own, "Out of balance", {}, HOutOfBalance},
};

const TFormDescription kHDescription = WithFieldTable<kHFields, kHTableOptions>({
    .Identity = {.Row = 11,
                 .DesignCaption = "1099-H",
                 .OmbCaption = "OMB No. 1545-1813",
                 .PayerTinCaption = "ISSUER'S/PROVIDER'S ID No.",
                 .ClientArea = QSize(kHWidth, 434), // the record buttons below December
                 .FirstAmountBox = "edHCTC",
                 .Customize = false,
                 .FocusColourBoxes = kHFocusColour,
                 .HiddenWhileTotals = kHHiddenWhileTotals,
                 .Hints = kHHints,
                 .HeadCaptions = kHHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("TfwH"),
               .FormCode = QLatin1StringView("J"),
               .MenuPosition = 10,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kHBoxes,
    .Rules = {.DefaultTinType = "SSN", .PlacedSaveChecks = kHSaveChecks},
    .Entry = {.DropDownCombos = kHDropDown},
    .ControlReport = &HControlReport(),
    .Register = &HRegister(),
    .Verify = {.Rows = kHVerifyRows},
    .RawLayouts = &HRawLayouts(),
    .Printing = HPrinting(),
    .Locate = {.NameWidth = 25, .CfspColumn = false},
    .TextImport = {.AddAmountsOnRollup = true},
    // No state code and no K record: the form takes no part in the combined filing.
    .Efile = {.WriterClass = "TMag1099H", .TypeOfReturn = "J"},
    .Columns = {.Cfsp = false, .Account = false},
});

} // namespace

const TFormDescription& HDescription()
{
    return kHDescription;
}

TfwH::TfwH(QWidget* parent) : TFormTemplate(kHDescription, parent)
{
    Rules().OnOwnCalcFields = [this](TDataSet& row) { ShowUndistributed(row); };
}

void TfwH::FormCreate()
{
    if (auto* panel = Control<TTaxPanel>(QStringLiteral("pnLED"))) {
        auto* led = new QLCDNumber(kHLedWidth, panel);
        led->setObjectName(QStringLiteral("LED"));
        led->setSegmentStyle(QLCDNumber::Flat);
        led->setFrameShape(QFrame::NoFrame);
        // Lit segments on a dark face, as a segment display reads, not on the hatching.
        QPalette face = led->palette();
        face.setColor(QPalette::Window, Qt::black);
        led->setPalette(face);
        led->setAutoFillBackground(true);
        led->setGeometry(panel->rect().adjusted(2, 2, -2, -2));
        led->hide();
        SetHint(led, QStringLiteral("Not yet distributed"));
        led->setAccessibleName(QStringLiteral("Not yet distributed"));
    }
    TFormTemplate::FormCreate();
}

void TfwH::ShowUndistributed(TDataSet& row)
{
    ShowLed(row.FieldByName(QStringLiteral("HCTCAdvance")).AsCurrency() - row.FieldByName(kCheckSumField).AsCurrency());
}

void TfwH::ShowLed(qint64 undistributed)
{
    auto* led = Control<QLCDNumber>(QStringLiteral("LED"));
    if (!led)
        return;
    // Equal leaves the colour as it was.
    if (undistributed != 0) {
        QPalette palette = led->palette();
        palette.setColor(QPalette::WindowText, undistributed < 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));
        led->setPalette(palette);
    }
    const QString caption = FixedToAmountField(undistributed, kHLedWidth);
    led->display(caption);
    led->setAccessibleDescription(caption); // the segments cannot be read out
    led->setVisible(undistributed != 0 && !FShowingTotals);
}

void TfwH::DataSourceStateChange()
{
    TFormTemplate::DataSourceStateChange();
    if (Browsing() && RecordCount() == 0)
        ShowLed(0);
}

#include "moc_fmH.cpp"
