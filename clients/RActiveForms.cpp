/*
 * Lays out and totals the client activity report. The constructor builds the bands once and hangs
 * handlers on them; the figures come later, while the report walks the activity table. For each
 * row the detail band adds this year's and last year's counts to the wage or the information
 * totals, and the summary band reads those totals at the end. The handlers keep a pointer to the
 * report object, so it must stay in place as long as Report is used.
 */
#include "clients/RActiveForms.h"

#include "foundation/FormTypeTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

// One column's place, shared by the heading, the detail cells and the summary figures, so that
// they stay aligned.
struct TActiveFormsColumn {
    const char* Title;
    qreal Left;
    qreal Width;
};
// Order matters: BuildDetail pairs the first six entries with its fields by position, and
// BuildSummary takes entries 4 to 6. Each Left is the previous Left plus Width, as in 3.1 + 1.0 =
// 4.1, and the last column ends at 6.6 + 0.9 = 7.5, the width of the heading lines.
constexpr TActiveFormsColumn kActiveFormsColumns[] = {
    {" Client ID ", 0.0, 0.8},   {"Client's Name", 0.8, 2.3},       {"Taxpayer ID", 3.1, 1.0},
    {"  Tax Form  ", 4.1, 0.9},  {"    2012    ", 5.0, 0.8},        {"    2011    ", 5.8, 0.8},
    {"      Total      ", 6.6, 0.9},
};
constexpr qreal kActiveFormsLine = 0.17;

} // namespace

// An index other than the two named here, an empty name included, reads as sorted by client ID.
QString TrptActiveForms::SortingLine(const QString& clientIndex, bool voidsExcluded)
{
    QString line = clientIndex == u"IX_NAME"  ? QStringLiteral("Sorted Alphabetically")
                   : clientIndex == u"IX_TIN" ? QStringLiteral("Sorted by Taxpayer ID")
                                              : QStringLiteral("Sorted by Client ID");
    if (voidsExcluded)
        line += QStringLiteral(" [ VOIDS Excluded ]");
    return line;
}

TrptActiveForms::TrptActiveForms(TDataSet& activity, const QString& transmitterName, const QString& clientIndex)
    : FActivity(activity)
{
    Report.Title = QStringLiteral("Client Activity Report");
    Report.DataSet = &activity;
    // Zeroed at the start of each run; otherwise a second printing would add to the totals of the
    // first.
    Report.BeforePrint = [this](TReport&) {
        FWage[0] = FWage[1] = FInformation[0] = FInformation[1] = 0;
    };
    BuildHeader(transmitterName, clientIndex);
    BuildDetail();
    BuildSummary();
}

int TrptActiveForms::Count(const char* field) const
{
    return FActivity.FieldByName(QLatin1StringView(field)).AsInteger();
}

void TrptActiveForms::BuildHeader(const QString& transmitterName, const QString& clientIndex)
{
    TReportBand& header = Report.PageHeader();
    header.Height = 1.0;
    header.AddSystemLabel(TReportLabelKind::PageNumber, QRectF(0, 0, 1.5, 0.2), QStringLiteral("Page "));
    header.AddSystemLabel(TReportLabelKind::DateTime, QRectF(5.0, 0, 2.5, 0.2)).Alignment = Qt::AlignRight;
    TReportLabel* lines[] = {
        &header.AddLabel(QRectF(0, 0.25, 7.5, 0.22), QStringLiteral("Reporting Year 2012/2011 Activity Report")),
        &header.AddLabel(QRectF(0, 0.47, 7.5, 0.22), transmitterName.trimmed()),
        &header.AddLabel(QRectF(0, 0.69, 7.5, 0.22), QString()),
    };
    // Worked out when the line prints, because SetVoidsExcluded can be called after the
    // constructor has built the heading. The index name is captured by copy, as the argument may
    // be gone by then.
    lines[2]->OnPrint = [this, clientIndex](TReportLabel&, QString& text) {
        text = SortingLine(clientIndex, FVoidsExcluded);
    };
    for (TReportLabel* line : lines) {
        line->Font.setBold(true);
        line->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    TReportBand& columns = Report.ColumnHeader();
    columns.Height = 0.25;
    for (const TActiveFormsColumn& column : kActiveFormsColumns)
        columns.AddLabel(QRectF(column.Left, 0, column.Width, 0.2), QLatin1StringView(column.Title))
            .Font.setUnderline(true);
}

void TrptActiveForms::BuildDetail()
{
    TReportBand& detail = Report.Detail();
    detail.Height = kActiveFormsLine;
    const char* fields[] = {"Id", "Name", "TaxpayerID", "Form", "CCount", "PCount"};
    // Field i goes into column i; the last two are the counts and are set to the right.
    for (int i = 0; i < 6; ++i) {
        const TActiveFormsColumn& column = kActiveFormsColumns[i];
        TReportLabel& label =
            detail.AddDataLabel(QRectF(column.Left, 0, column.Width - 0.05, kActiveFormsLine), QLatin1StringView(fields[i]));
        label.Clip = true;
        if (i >= 4)
            label.Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    const TActiveFormsColumn& total = kActiveFormsColumns[6];
    TReportLabel& sum = detail.AddLabel(QRectF(total.Left, 0, total.Width - 0.05, kActiveFormsLine), QString());
    sum.Alignment = Qt::AlignRight | Qt::AlignTop;
    // The total is no field of the table: counts of 12 and 9 print as 21.
    sum.OnPrint = [this](TReportLabel&, QString& text) { text = QString::number(Count("CCount") + Count("PCount")); };
    // Adding up is tied to the band and not to a label, so each row is counted once.
    detail.BeforePrint = [this](TReportBand&, bool&) {
        const QString form = FActivity.FieldByName(QStringLiteral("Form")).AsString().trimmed();
        // The form type picks the pair of sums; in both pairs slot 0 is this year and slot 1 last
        // year.
        qint64* sums = FormTypeHasFact(form, FormTypeFiledWithSsa) ? FWage : FInformation;
        sums[0] += Count("CCount");
        sums[1] += Count("PCount");
    };
}

// Labels start empty and get their text when the summary prints, after the detail rows have been
// added up.
void TrptActiveForms::BuildSummary()
{
    TReportBand& summary = Report.Summary();
    summary.Height = 0.7;
    const char* captions[] = {"Annual Wage Reports . . .", "Information Returns . . . .", "Grand Totals . . . . ."};
    for (int line = 0; line < 3; ++line) {
        const qreal top = 0.1 + 0.2 * line;
        summary.AddLabel(QRectF(3.1, top, 1.9, 0.2), QLatin1StringView(captions[line]));
        for (int column = 0; column < 3; ++column) {
            // Columns 0, 1 and 2 land under 2012, 2011 and Total.
            const TActiveFormsColumn& place = kActiveFormsColumns[4 + column];
            TReportLabel& value = summary.AddLabel(QRectF(place.Left, top, place.Width - 0.05, 0.2), QString());
            value.Alignment = Qt::AlignRight | Qt::AlignTop;
            value.OnPrint = [this, line, column](TReportLabel&, QString& text) {
                // With FWage {10, 8} and FInformation {5, 7} the lines read 10, 8, 18, then 5, 7,
                // 12, and the grand totals 15, 15, 30.
                const qint64 current = line == 0 ? FWage[0] : line == 1 ? FInformation[0] : FWage[0] + FInformation[0];
                const qint64 prior = line == 0 ? FWage[1] : line == 1 ? FInformation[1] : FWage[1] + FInformation[1];
                text = QString::number(column == 0 ? current : column == 1 ? prior : current + prior);
            };
        }
    }
}
