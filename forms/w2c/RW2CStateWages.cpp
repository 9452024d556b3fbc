/*
 * Produces the state and local wage report of the W-2c through a work table. The table is defined
 * first, then filled with one row for each state slot in use on a W-2c that is not void, and the
 * report prints those rows in two lines, previous values above corrected ones. The report object
 * lays out its bands in the constructor; the labels fetch their text from the current work row
 * when they are printed. Sums are cleared before each generation, grown row by row and read by the
 * summary at the end. The column, field and sum tables are matched by position, so their orders
 * must be changed together.
 */
#include "forms/w2c/RW2CStateWages.h"

#include <QColor>

#include "forms/w2/RW2StateWages.h"
#include "foundation/AmountMask.h"
#include "foundation/Pelm.h"
#include "foundation/StrTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"
#include "platform/MemTable.h"

namespace {

// The layout is drawn in pixels of 96 an inch on a band of 576.
constexpr qreal W2CWagePx(int pixels) { return pixels / 96.0; }
// 576 pixels are six inches; the constructor centres this width on the paper.
constexpr qreal kW2CWageBand = W2CWagePx(576);
constexpr qreal kW2CWageLine = W2CWagePx(11);
constexpr int kW2CWagePoints = 8;
constexpr int kW2CWageHeadPoints = 9;

// Shared by the whole program: set by the constructor, cleared by the destructor and read through
// Exists. It allows for one report object at a time and does not count several.
bool W2CWageReportOpen = false;

// A column of the two detail lines: the previously reported field, the corrected one.
struct TW2CWageColumn {
    // Printed on the first detail line, with Corrected right below it at the same position and
    // width.
    const char* Previous;
    const char* Corrected;
    qreal X, Width;
    // Decides three things: right alignment, currency formatting, and whether the summary has a
    // total for the column.
    bool Amount;
};
// The amount columns from left to right are state wages, state tax, local wages and local tax.
// BuildSummary numbers its totals in this order, which must stay that of kStateWageReportAmounts.
constexpr TW2CWageColumn kW2CWageColumns[] = {
    {"PState", "CState", W2CWagePx(188), W2CWagePx(19), false},
    {"PStateWages", "CStateWages", W2CWagePx(210), W2CWagePx(80), true},
    {"PStateTax", "CStateTax", W2CWagePx(291), W2CWagePx(70), true},
    {"PLocal", "CLocal", W2CWagePx(366), W2CWagePx(60), false},
    {"PLocalWages", "CLocalWages", W2CWagePx(428), W2CWagePx(72), true},
    {"PLocalTax", "CLocalTax", W2CWagePx(502), W2CWagePx(74), true},
};
// The amount fields in the order of the sums.
constexpr const char* kStateWageReportAmounts[] = {"PStateWages", "PStateTax", "PLocalWages", "PLocalTax",
                                       "CStateWages", "CStateTax", "CLocalWages", "CLocalTax"};

// The work table's slot fields and their sources in state slots 1 and 2.
constexpr const char* kW2CWageWorkFields[12] = {"PState", "PStateWages", "PStateTax", "PLocal", "PLocalWages", "PLocalTax",
                                            "CState", "CStateWages", "CStateTax", "CLocal", "CLocalWages", "CLocalTax"};
// Each row lists its twelve sources in the order of kW2CWageWorkFields, because
// AddW2CStateWageRows copies by position. A name out of place would put an amount in the wrong
// column.
constexpr const char* kW2CWageSlotFields[2][12] = {
    {"PState1", "PState1Wages", "PState1Tax", "PLocal1", "PLocal1Wages", "PLocal1Tax", "CState1", "CState1Wages",
     "CState1Tax", "CLocal1", "CLocal1Wages", "CLocal1Tax"},
    {"PState2", "PState2Wages", "PState2Tax", "PLocal2", "PLocal2Wages", "PLocal2Tax", "CState2", "CState2Wages",
     "CState2Tax", "CLocal2", "CLocal2Wages", "CLocal2Tax"},
};
// Positions of the two state codes in a row of twelve: 0 is PState and 6, the first of the
// corrected half, is CState. They decide whether a slot is in use.
constexpr int kW2CWagePreviousState = 0;
constexpr int kW2CWageCorrectedState = 6;

QString W2CWageText(TDataSet& row, const char* field)
{
    return row.FieldByName(QLatin1String(field)).AsString();
}

TCurrency W2CWageUnits(TDataSet& row, const char* field)
{
    const TField& found = row.FieldByName(QLatin1String(field));
    // An amount that was not entered counts as 0, so it can be added to the sums and prints as a
    // blank.
    return found.IsNull() ? 0 : found.AsCurrency();
}

// A detail amount: the currency text with its dollar sign blanked; zero is blank.
QString W2CWageDetailAmount(TCurrency units)
{
    // Details leave a zero blank, whereas the grand totals are formatted even when they are 0.
    if (units == 0)
        return QString();
    QString text = FormatText(QStringLiteral("%m"), {FmtMoney(units)});
    DollarToSpace(text);
    return text;
}

// Adds a label one line high in the report's small font and returns it, so that the caller can
// attach OnPrint or change the font. Text is left aligned unless right is set.
TReportLabel& W2CWageLabel(TReportBand& band, qreal x, qreal y, qreal width, const QString& text, bool right = false)
{
    TReportLabel& label = band.AddLabel({x, y, width, kW2CWageLine}, text);
    label.Font = ReportFont(kW2CWagePoints);
    label.Alignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    return label;
}

} // namespace

void DefineW2CStateWageTable(TMemTable& table, quint32 random)
{
    // The random number gives the work table a name of its own: 4321 becomes "0004321WC". The
    // remainder keeps the number to eight digits at most.
    table.SetTableName(PadLeftZeros(7, QString::number(random % 100000000u)) + QStringLiteral("WC"));
    const auto text = [](const char* name, int size) { return TFieldDef{QLatin1String(name), TFieldType::String, size}; };
    const auto money = [](const char* name) { return TFieldDef{QLatin1String(name), TFieldType::Currency, 0}; };
    table.FieldDefs = {{QStringLiteral("Counter"), TFieldType::AutoInc, 0},
                       text("LastName", 16),
                       text("FirstName", 15),
                       text("MiddleInitial", 1),
                       text("TIN", 9)};
    for (const char* field : kW2CWageWorkFields) {
        // The type follows from the end of the name. "PState" and "CState" become text of 2,
        // "PLocal" and "CLocal" text of 10, and the rest, such as "PStateWages", currency. A new
        // text field with another ending would turn into an amount.
        const bool state = QByteArray(field).endsWith("State");
        const bool local = QByteArray(field).endsWith("Local");
        table.FieldDefs.push_back(state ? text(field, 2) : local ? text(field, 10) : money(field));
    }
    // IX_EMPLOYEE is not unique, as an employee with both state slots in use has two rows with the
    // same name and TIN. The report asks for it by this name.
    table.IndexDefs = {
        {QStringLiteral("IX_COUNTER"), {QStringLiteral("Counter")}, ixPrimary | ixUnique},
        {QStringLiteral("IX_EMPLOYEE"),
         {QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleInitial"), QStringLiteral("TIN")},
         ixCaseInsensitive},
    };
}

// Walks the W-2c rows from first to last and moves that data set's cursor. With PState1 "NY",
// CState1 blank and both states of slot 2 blank, the employee gets one row.
void AddW2CStateWageRows(TDataSet& w2c, TTable& work)
{
    for (w2c.First(); !w2c.Eof(); w2c.Next()) {
        // Void forms add no rows and so do not reach the sums.
        if (w2c.FieldByName(QStringLiteral("Void")).AsBoolean())
            continue;
        for (const auto& sources : kW2CWageSlotFields) {
            // One state code, previous or corrected, is enough to keep the slot. If both are blank
            // the slot is skipped, even if it holds local values.
            if (TrimText(W2CWageText(w2c, sources[kW2CWagePreviousState])).isEmpty()
                && TrimText(W2CWageText(w2c, sources[kW2CWageCorrectedState])).isEmpty())
                continue;
            work.Append();
            for (const char* name : {"LastName", "FirstName", "MiddleInitial"})
                work.FieldByName(QLatin1String(name)).SetAsString(W2CWageText(w2c, name));
            // The work table's TIN is the correct SSN; the incorrect one is not carried over.
            work.FieldByName(QStringLiteral("TIN")).SetAsString(W2CWageText(w2c, "SSN"));
            for (int i = 0; i < 12; ++i) {
                TField& target = work.FieldByName(QLatin1String(kW2CWageWorkFields[i]));
                const TField& source = w2c.FieldByName(QLatin1String(sources[i]));
                if (target.DataType() == TFieldType::Currency) {
                    // An empty source amount is left unset in the new row and not stored as a
                    // zero. W2CWageUnits reads such a field as 0 later.
                    if (!source.IsNull())
                        target.SetAsCurrency(source.AsCurrency());
                } else {
                    target.SetAsString(source.AsString());
                }
            }
            work.Post();
        }
    }
}

// The work table must outlive the report, which keeps it as its data set and reads it again for
// each printed row.
TrptW2CStateWage::TrptW2CStateWage(TDataSet& work, const TRegisterClient& client)
    : FWork(work), FSuppressDashes(client.SuppressDashes)
{
    W2CWageReportOpen = true;
    Report.Title = QLatin1String(kTitle);
    Report.DataSet = &work;
    // Splits what the band leaves of the paper between both sides: on paper 8.5 inches wide, (8.5
    // - 6) / 2 gives margins of 1.25 inches.
    const qreal side = (Report.PaperSize.width() - kW2CWageBand) / 2;
    Report.Margins.setLeft(side);
    Report.Margins.setRight(side);
    AddWageReportHeader(Report, client);
    BuildColumns();
    BuildDetail();
    BuildSummary();
    // Every generation sums again, so the preview and its print agree.
    Report.BeforePrint = [this](TReport&) { FSums.fill(0); };
}

TrptW2CStateWage::~TrptW2CStateWage()
{
    // Until this runs, the window's command refuses to open another report.
    W2CWageReportOpen = false;
}

bool TrptW2CStateWage::Exists()
{
    return W2CWageReportOpen;
}

void TrptW2CStateWage::BuildColumns()
{
    TReportBand& columns = Report.ColumnHeader();
    // Two caption lines of 13 pixels and 4 pixels of space below them, 30 in total.
    columns.Height = 2 * W2CWagePx(13) + W2CWagePx(4);
    const auto caption = [&columns](qreal x, qreal y, qreal width, const char* text, bool underline, bool right) {
        TReportLabel& label = columns.AddLabel({x, y, width, W2CWagePx(13)}, QLatin1String(text));
        // The captions stand close together: the second line is in the detail's size.
        label.Font = ReportFont(y > 0 ? kW2CWagePoints : kW2CWageHeadPoints, false, underline);
        label.Alignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    };
    // Spans the columns from the state wages to the right edge of the band, and names the order of
    // the two detail lines: previous above, corrected below.
    caption(W2CWagePx(234), 0, kW2CWageBand - W2CWagePx(234),
            "- - - - - - - - - - - - - - Previously Reported / Corrected Information - - - - - - - - - - - - -", false,
            true);
    const qreal second = W2CWagePx(13);
    caption(0, second, W2CWagePx(186), "Employee (Last, First Initial)", true, false);
    caption(W2CWagePx(188), second, W2CWagePx(44), "ST", true, false);
    caption(W2CWagePx(234), second, W2CWagePx(84), "State Wages", true, false);
    // Over the right edge of its amounts, clear of "Locality".
    caption(W2CWagePx(320), second, W2CWagePx(41), "State Tax", true, true);
    caption(W2CWagePx(366), second, W2CWagePx(74), "Locality", true, false);
    caption(W2CWagePx(442), second, W2CWagePx(70), "Local Wages", true, false);
    caption(W2CWagePx(512), second, kW2CWageBand - W2CWagePx(512), "Local Tax", true, true);
}

// The labels are created once with empty text. Their OnPrint handlers run for each row and read
// whatever row FWork stands on at that moment.
void TrptW2CStateWage::BuildDetail()
{
    TReportBand& detail = Report.Detail();
    detail.Name = QStringLiteral("DetailBand1");
    detail.Height = 2 * kW2CWageLine;
    W2CWageLabel(detail, 0, 0, W2CWagePx(186), QString()).OnPrint = [this](TReportLabel&, QString& text) {
        // Gives, for example, "Smith, Ann B". The parts are trimmed, but the comma and the spaces
        // stay even when a part is empty.
        text = TrimText(W2CWageText(FWork, "LastName")) + QStringLiteral(", ") + TrimText(W2CWageText(FWork, "FirstName"))
               + u' ' + TrimText(W2CWageText(FWork, "MiddleInitial"));
    };
    W2CWageLabel(detail, 0, kW2CWageLine, W2CWagePx(186), QString()).OnPrint = [this](TReportLabel&, QString& text) {
        text = FormatTaxpayerId(QStringLiteral("SSN"), W2CWageText(FWork, "TIN"), FSuppressDashes);
    };
    for (const TW2CWageColumn& column : kW2CWageColumns)
        for (const char* field : {column.Previous, column.Corrected}) {
            // Compares pointers, not text. That works because the inner loop runs over the very
            // two pointers held in the column.
            const qreal y = field == column.Previous ? 0 : kW2CWageLine;
            TReportLabel& cell = W2CWageLabel(detail, column.X, y, column.Width, QString(), column.Amount);
            // Keeps long text, such as a locality, from running into the next column.
            cell.Clip = true;
            if (column.Amount)
                cell.OnPrint = [this, field](TReportLabel&, QString& text) { text = W2CWageDetailAmount(W2CWageUnits(FWork, field)); };
            else
                cell.OnPrint = [this, field](TReportLabel&, QString& text) { text = W2CWageText(FWork, field); };
        }
    // Adds the row to the sums as its band is about to print, blank amounts included as 0.
    // FSums[i] belongs to the field at position i of kStateWageReportAmounts.
    detail.BeforePrint = [this](TReportBand&, bool&) {
        for (size_t i = 0; i < std::size(kStateWageReportAmounts); ++i)
            FSums[i] += W2CWageUnits(FWork, kStateWageReportAmounts[i]);
    };
    // A silver strip of 6 pixels below each row, which separates it from the next.
    TReportBand& spacer = detail.AddChild(W2CWagePx(6));
    spacer.Name = QStringLiteral("ChildBand1");
    spacer.Color = QColor(0xC0, 0xC0, 0xC0); // silver
}

void TrptW2CStateWage::BuildSummary()
{
    TReportBand& summary = Report.Summary();
    summary.Height = 2 * kW2CWageLine + W2CWagePx(6);
    TReportLabel& caption = W2CWageLabel(summary, W2CWagePx(104), 0, W2CWagePx(100), QStringLiteral("Grand Totals:"));
    caption.Font.setBold(true);
    // Counts amount columns across both lines: 0 to 3 are the previous totals, 4 to 7 the
    // corrected ones, the same order in which the detail adds them.
    size_t sum = 0;
    for (const qreal y : {qreal(0), kW2CWageLine})
        for (const TW2CWageColumn& column : kW2CWageColumns) {
            // Skipped before the counter moves, so the ST and Locality columns do not shift the
            // sums.
            if (!column.Amount)
                continue;
            // Widened by 20 pixels to the left for larger numbers. The right edge stays under the
            // details: state wages run from 190 to 290 here and from 210 to 290 there.
            TReportLabel& total = W2CWageLabel(summary, column.X - W2CWagePx(20), y, column.Width + W2CWagePx(20), QString(), true);
            // The position is captured by value because sum moves on, while the sum itself is read
            // at printing time, after the details have been added.
            total.OnPrint = [this, sum](TReportLabel&, QString& text) {
                // Negative totals stand in parentheses, so -1234.5 prints as (1,234.50).
                text = FormatCurrencyMask(QStringLiteral("#,##0.00;(#,##0.00)"), FSums[sum]);
            };
            ++sum;
        }
}
