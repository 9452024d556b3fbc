/*
 * Builds an aggregate statement for one employee as report bands: a framed page header, silver
 * column headings, a detail line per return with an optional account line, and the instructions as
 * summary. The constructor lays out all the bands, but the texts of the values are fetched by
 * print handlers, so the setters may be called after construction and must be called before
 * printing. Detail cells read the data set's current row through the column table of the layout.
 * The share total comes from the caller; nothing here adds up the rows.
 */
#include "forms/EmployeeLedger.h"

#include <QColor>
#include <QPainter>
#include <cmath>

#include "foundation/AmountMask.h"
#include "foundation/Pelm.h"
#include "frame/FormTokens.h"
#include "frame/PrintedValues.h"
#include "platform/DataSet.h"
#include "platform/Field.h"
#include "platform/FormImagePlayer.h"

namespace {

// Positions and sizes are in inches inside the margins. The boxes end at 5.323 + 2.083 = 7.406,
// practically flush with the right edge of the titles at 7.41.
constexpr qreal kLedgerTitlesRight = 7.41;
constexpr qreal kLedgerBoxLeft = 5.323;
constexpr qreal kLedgerBoxWidth = 2.083;
constexpr qreal kLedgerBoxLine = 0.208;
constexpr qreal kLedgerHeaderHeight = 3.5;
constexpr qreal kLedgerLine = 0.19;
constexpr qreal kLedgerColumnRows[] = {0.010, 0.208, 0.406};
constexpr qreal kLedgerFilerTops[] = {0.083, 0.271, 0.458, 0.646, 0.833};
constexpr qreal kLedgerEmployeeTops[] = {2.240, 2.427, 2.635, 2.833, 3.031};
constexpr qreal kLedgerBlockWidth = 4.917;
const QColor kLedgerSilver(0xC0, 0xC0, 0xC0);

QFont LedgerFont(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// A number of shares through a mask of whole units or of three decimals.
QString LedgerSharesThrough(const char* withFraction, const char* whole, double shares)
{
    // The mask is chosen on the single-precision value, so a tiny residue of summing is no
    // fraction: 100.0000001 becomes 100 as a float and takes the whole mask.
    const QString mask = PickDecimalMask(QLatin1String(withFraction), QLatin1String(whole), float(shares));
    // Rounded rather than cast, since a binary product can land just below the intended unit and a
    // cast would then drop one.
    return FormatCurrencyMask(mask, TCurrency(std::llround(shares * double(kCurrencyScale)))).trimmed();
}

QString LedgerMoney(TCurrency amount)
{
    // The second section of the mask serves negative amounts: -1234.50 prints as ($1,234.50).
    return FormatCurrencyMask(QStringLiteral("$#,##0.00;($#,##0.00)"), amount);
}

// The bars of the Intelligent Mail barcode, as the form images draw them.
void PaintLedgerBarcode(QPainter& painter, const QRectF& rect, const QString& bars)
{
    TFormImageText element;
    element.Position = rect.bottomLeft();
    // Qt needs a pixel size above zero, so a very flat rectangle still gets 1.
    element.Font.setPixelSize(qMax(1, qRound(rect.height())));
    element.Color = Qt::black;
    DrawBarcodeBars(painter, element, bars);
}

} // namespace

QString LedgerSharesText(double shares)
{
    return LedgerSharesThrough("###,###,###.000", "###,###,###", shares);
}

QString LedgerTotalSharesText(double shares)
{
    return LedgerSharesThrough("###,###,###,###.000", "###,###,###,###", shares);
}

QString LedgerCellText(const TLedgerColumn& column, TDataSet& row)
{
    // The G correction flag belongs to the return, not to the column, so it is read from the row
    // for every cell.
    const bool corrected = row.FieldByName(QStringLiteral("CorrectedG")).AsBoolean();
    const TField& field = row.FieldByName(QLatin1String(column.Field));
    switch (column.Value) {
    case TLedgerValue::Correction:
        return corrected ? QStringLiteral("[ X ]") : QString();
    case TLedgerValue::Date:
        // Never the zero date: an unset date prints nothing, corrected or not.
        return PrintedDate(&field, QStringLiteral("MM/dd/yy"));
    case TLedgerValue::Money:
    case TLedgerValue::MoneyOrNothing: {
        const TCurrency amount = field.IsNull() ? 0 : field.AsCurrency();
        // A corrected return must show that an amount was changed to zero. With 0 or null in the
        // field, Money then prints $0.00, while MoneyOrNothing stays blank; without the correction
        // both stay blank.
        const bool zeroShows = corrected && column.Value == TLedgerValue::Money;
        return amount == 0 && !zeroShows ? QString() : LedgerMoney(amount);
    }
    case TLedgerValue::Shares: {
        const double shares = field.IsNull() ? 0 : field.AsFloat();
        // Zero is settled before the mask, whose whole form has only optional digits and so none
        // to show for it.
        if (shares == 0)
            return corrected ? QStringLiteral("0") : QString();
        return LedgerSharesText(shares);
    }
    case TLedgerValue::Upper:
        return field.AsString().trimmed().toUpper();
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return {};
}

// Layout and data set are kept by reference and must outlive the statement. The print handlers
// hold this object's address, which is why it cannot be copied.
TqrEmployeeLedger::TqrEmployeeLedger(const TLedgerLayout& layout, TDataSet& returns)
    : FLayout(layout), FReturns(returns)
{
    Report.DataSet = &returns;
    Report.PaperSize = QSizeF(8.5, 11);
    Report.Margins = QMarginsF(0.5, 0.75, 0.5, 0.5);
    Report.PrintWhenEmpty = true;
    BuildPageHeader();
    BuildColumnHeader();
    BuildDetail();
    BuildSummary();
}

TqrEmployeeLedger::~TqrEmployeeLedger() = default;

void TqrEmployeeLedger::SetFilerLine(int line, const QString& text)
{
    // Lines count from 1 and the array from 0; a number outside 1 to 5 is ignored.
    if (line >= 1 && line <= 5)
        FFilerLines[line - 1] = text.toUpper();
}

void TqrEmployeeLedger::SetEmployeeLine(int line, const QString& text)
{
    if (line >= 1 && line <= 5)
        FEmployeeLines[line - 1] = text.toUpper();
}

void TqrEmployeeLedger::SetTelephoneLine(const QString& text) { FTelephoneLine = text.toUpper(); }
void TqrEmployeeLedger::SetFilerTin(const QString& text) { FFilerTin = text; }
void TqrEmployeeLedger::SetBarcode(const QString& bars) { FBarcode = bars; }
void TqrEmployeeLedger::SetEmployeeTin(const QString& text) { FEmployeeTin = text; }
// Turned into text at once; until this is called the box prints empty.
void TqrEmployeeLedger::SetTotalShares(double shares) { FTotalShares = LedgerTotalSharesText(shares); }

TReportLabel& TqrEmployeeLedger::AddHeaderText(const QRectF& rect, const QString& text, int points, bool bold)
{
    TReportLabel& label = Report.PageHeader().AddLabel(rect, text);
    label.Font = LedgerFont(points, bold);
    return label;
}

TReportLabel& TqrEmployeeLedger::AddValue(TReportBand& band, const QRectF& rect, const QString* value, int points,
                                          bool bold)
{
    TReportLabel& label = band.AddLabel(rect, QString());
    label.Font = LedgerFont(points, bold);
    // The handler keeps the pointer and reads the string at print time, so it must point to
    // something that lasts as long as the report, here a member of the statement.
    label.OnPrint = [value](TReportLabel&, QString& text) { text = *value; };
    return label;
}

void TqrEmployeeLedger::BuildPageHeader()
{
    TReportBand& header = Report.PageHeader();
    header.Height = kLedgerHeaderHeight;
    header.Frame = TReportFrame::All();
    const qreal left = 0.083;
    for (int i = 0; i < 5; ++i)
        AddValue(header, {left, kLedgerFilerTops[i], kLedgerBlockWidth, kLedgerLine}, &FFilerLines[i], 9, true);
    AddValue(header, {left, 1.083, kLedgerBlockWidth, kLedgerLine}, &FTelephoneLine, 9, true);
    TReportLabel& filerTin = AddValue(header, {left, 1.281, kLedgerBlockWidth, kLedgerLine}, &FFilerTin, 9, true);
    // Replaces the handler AddValue has just set, to put the caption before the number. The
    // caption prints even when the number is empty.
    filerTin.OnPrint = [this](TReportLabel&, QString& text) {
        text = QStringLiteral("TRANSFEROR'S FEDERAL ID NO.  ") + FFilerTin;
    };
    TReportLabel& memo = AddHeaderText({left, FLayout.MemoTop, kLedgerBlockWidth, FLayout.MemoHeight},
                                       QLatin1String(FLayout.Memo), 8, false);
    memo.WordWrap = true;
    // 14 points high, the barcode font's size.
    TReportLabel& barcode = header.AddPaintedLabel({left, 2.031, 4.5, 14.0 / 72}, PaintLedgerBarcode);
    barcode.Name = QStringLiteral("Barcode");
    barcode.OnPrint = [this](TReportLabel&, QString& text) { text = FBarcode; };
    for (int i = 0; i < 5; ++i)
        AddValue(header, {left, kLedgerEmployeeTops[i], kLedgerBlockWidth, kLedgerLine}, &FEmployeeLines[i], 9,
                 true);

    const auto rightTitle = [](qreal top, qreal height) {
        return QRectF(kLedgerTitlesRight - 3.0, top, 3.0, height);
    };
    // The height follows the type size with 40 percent to spare: 12 points give 12 / 72 * 1.4,
    // about 0.23 in.
    for (const TLedgerTitle& title : FLayout.Titles)
        AddHeaderText(rightTitle(title.Top, title.Points / 72.0 * 1.4), QLatin1String(title.Text), title.Points, true)
            .Alignment = Qt::AlignRight | Qt::AlignTop;
    TReportLabel& page = header.AddSystemLabel(TReportLabelKind::PageNumber, rightTitle(FLayout.PageNumberTop, 0.2),
                                               QStringLiteral("Page "));
    page.Font = LedgerFont(10, true);
    page.Alignment = Qt::AlignRight | Qt::AlignTop;

    // The heading fills the space from top to valueTop, so valueTop must be the larger. The
    // value's frame has no top edge because the heading's frame already draws that line.
    const auto box = [this](qreal top, qreal valueTop, const char* caption, const QString* value) {
        TReportLabel& heading =
            AddHeaderText({kLedgerBoxLeft, top, kLedgerBoxWidth, valueTop - top}, QLatin1String(caption), 9, true);
        heading.Color = kLedgerSilver;
        heading.Frame = TReportFrame::All();
        heading.Alignment = Qt::AlignCenter;
        TReportLabel& shown =
            AddValue(Report.PageHeader(), {kLedgerBoxLeft, valueTop, kLedgerBoxWidth, kLedgerBoxLine}, value, 9, true);
        shown.Frame = {.Left = true, .Right = true, .Bottom = true};
        shown.Alignment = Qt::AlignCenter;
    };
    box(FLayout.SharesBoxTop, FLayout.SharesValueTop, "TOTAL SHARES TRANSFERRED", &FTotalShares);
    box(FLayout.TinBoxTop, FLayout.TinValueTop, "EMPLOYEE IDENTIFICATION NO", &FEmployeeTin);
    AddHeaderText({kLedgerBoxLeft, 3.323, kLedgerBoxWidth, 0.15},
                  QStringLiteral("Department of the Treasury - Internal Revenue Service"), 7, false)
        .Alignment = Qt::AlignHCenter | Qt::AlignTop;
}

void TqrEmployeeLedger::BuildColumnHeader()
{
    TReportBand& band = Report.ColumnHeader();
    band.Height = 0.615;
    band.Color = kLedgerSilver;
    band.Frame = {.Left = true, .Right = true, .Bottom = true};
    band.Font = LedgerFont(9, true);
    band.AddLabel({0.031, kLedgerColumnRows[2], 0.4, kLedgerLine}, QStringLiteral("Corr"));
    for (const TLedgerColumn& column : FLayout.Columns) {
        // The correction column has its fixed caption above; its own Heading texts are not used.
        if (column.Value == TLedgerValue::Correction)
            continue;
        for (int row = 0; row < 3; ++row) {
            // For a right-aligned column X is the right edge: X 7.0 and width 1.0 start at 6.0.
            // BuildDetail works out the same left edge, and the two must agree or the figures
            // leave their headings.
            const qreal left = column.Right ? column.X - column.Width : column.X;
            TReportLabel& heading =
                band.AddLabel({left, kLedgerColumnRows[row], column.Width, kLedgerLine}, QLatin1String(column.Heading[row]));
            heading.Alignment = (column.Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        }
    }
}

void TqrEmployeeLedger::BuildDetail()
{
    TReportBand& detail = Report.Detail();
    detail.Height = 0.208;
    detail.Frame = {.Left = true, .Right = true};
    detail.Font = LedgerFont(9, false);
    for (const TLedgerColumn& column : FLayout.Columns) {
        const qreal left = column.Right ? column.X - column.Width : column.X;
        TReportLabel& cell = detail.AddLabel({left, 0.0, column.Width, kLedgerLine}, QString());
        cell.Alignment = (column.Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        // The reference is to the element in the layout's own array, not to a loop copy, so it
        // stays good after the loop for as long as that array does.
        cell.OnPrint = [this, &column](TReportLabel&, QString& text) { text = LedgerCellText(column, FReturns); };
    }
    TReportBand& account = detail.AddChild(0.198);
    account.Frame = {.Left = true, .Right = true};
    account.Font = LedgerFont(9, false);
    account.BeforePrint = [this](TReportBand&, bool& print) {
        // Decided anew for each return: a blank account, or one of spaces only, prints no second
        // line.
        print = !FReturns.FieldByName(QStringLiteral("Account")).AsString().trimmed().isEmpty();
    };
    account.AddLabel({0.458, 0.0, 4.0, kLedgerLine}, QString()).OnPrint = [this](TReportLabel&, QString& text) {
        text = QStringLiteral("ACCT: ") + FReturns.FieldByName(QStringLiteral("Account")).AsString().trimmed().toUpper();
    };
}

void TqrEmployeeLedger::BuildSummary()
{
    TReportBand& summary = Report.Summary();
    summary.Height = FLayout.SummaryHeight;
    summary.Frame = TReportFrame::All();
    // Edges are the left and right positions, not a position and a width. The text keeps 0.05 in
    // clear above and below, and what does not fit the band is clipped.
    const auto column = [&](const qreal edges[2], const char* text) {
        TReportLabel& label =
            summary.AddLabel({edges[0], 0.05, edges[1] - edges[0], FLayout.SummaryHeight - 0.1}, QLatin1String(text));
        label.Font = LedgerFont(8, false);
        label.WordWrap = true;
        label.Clip = true;
    };
    column(FLayout.LeftColumn, FLayout.LeftInstructions);
    column(FLayout.RightColumn, FLayout.RightInstructions);
}
