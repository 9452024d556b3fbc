// Report speed: 10,000 detail rows of an in-memory table laid out and written
// to a PDF file; prints pages per second.
#include "platform/MemTable.h"
#include "platform/Report.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Fills an in-memory table, describes a listing over it, and times only the export to PDF. The
// description draws nothing itself: it leaves callbacks that run during the export and share one
// running total owned by main. That total is cleared, raised by the detail rows and read by the
// summary.
constexpr int kRows = 10000;

void FillTable(TMemTable& table)
{
    table.SetTableName(QStringLiteral("BenchPayees"));
    table.FieldDefs = {{QStringLiteral("Seq"), TFieldType::Integer, 0, false},
                       {QStringLiteral("Name"), TFieldType::String, 40, false},
                       {QStringLiteral("TIN"), TFieldType::String, 9, false},
                       {QStringLiteral("Amount"), TFieldType::Currency, 0, false}};
    // Seq is the primary key, and the loop below gives each row its own number from 1 up.
    table.IndexDefs = {{QStringLiteral("IX_SEQ"), {QStringLiteral("Seq")}, ixPrimary}};
    table.CreateTable();
    table.Open();
    for (int n = 1; n <= kRows; ++n) {
        table.Append();
        table.FieldByName(QStringLiteral("Seq")).SetAsInteger(n);
        table.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Recipient number %1").arg(n));
        // Adding to 100000000 keeps each value at nine digits, the width of the field: 100000001
        // up to 100010000.
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("%1").arg(100000000 + n));
        table.FieldByName(QStringLiteral("Amount")).SetAsCurrency(qint64(n) * 1234);
        table.Post();
    }
}

// The callbacks keep references to both arguments, so report and total must outlive every export.
void Describe(TReport& report, qint64& total)
{
    report.Title = QStringLiteral("Benchmark Listing");
    // Clearing here, not just once in main, keeps a repeated pass from adding to the previous sum.
    report.BeforePrint = [&total](TReport&) { total = 0; };
    TReportBand& header = report.PageHeader();
    header.Height = 0.8;
    header.AddSystemLabel(TReportLabelKind::PageNumber, {0, 0, 1.5, 0.2}, QStringLiteral("Page "));
    header.AddSystemLabel(TReportLabelKind::DateTime, {5, 0, 2.5, 0.2}).Alignment = Qt::AlignRight;
    header.AddSystemLabel(TReportLabelKind::Title, {1.5, 0.3, 4.5, 0.25}).Alignment = Qt::AlignHCenter;
    report.ColumnHeader().Height = 0.25;
    report.ColumnHeader().AddLabel({0, 0, 3, 0.2}, QStringLiteral("Name"));
    report.ColumnHeader().AddLabel({3.2, 0, 1.5, 0.2}, QStringLiteral("Taxpayer ID"));
    report.ColumnHeader().AddLabel({5, 0, 2.5, 0.2}, QStringLiteral("Amount")).Alignment = Qt::AlignRight;
    TReportBand& detail = report.Detail();
    detail.Height = 0.2;
    // Left edges and widths repeat those of the column headings, so a change to one needs the same
    // change in the other.
    detail.AddDataLabel({0, 0, 3, 0.2}, QStringLiteral("Name"));
    detail.AddDataLabel({3.2, 0, 1.5, 0.2}, QStringLiteral("TIN"));
    detail.AddDataLabel({5, 0, 2.5, 0.2}, QStringLiteral("Amount")).Alignment = Qt::AlignRight;
    detail.BeforePrint = [&report, &total](TReportBand&, bool&) {
        // The data set is looked up when a row prints, so it must be assigned before the export,
        // and the row being printed must be its current one.
        total += report.DataSet->FieldByName(QStringLiteral("Amount")).AsCurrency();
    };
    report.Summary().Height = 0.4;
    // The label starts empty because the sum is known only after the detail rows; it shows the
    // plain integer, 61706170000 for amounts of 1234 × n over 10,000 rows, which needs 64 bits.
    report.Summary().AddLabel({0, 0, 4, 0.2}, QString()).OnPrint = [&total](TReportLabel&, QString& text) {
        text = QStringLiteral("Total: %1").arg(total);
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TMemTable table;
    FillTable(table);
    TReport report;
    report.DataSet = &table;
    qint64 total = 0;
    Describe(report, total);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));

    QElapsedTimer timer;
    timer.start();
    report.ExportToPdf(file);
    // The time is taken before the page count and the printing, which stay out of the measurement.
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%d detail rows, %d pages to PDF in %.3f s: %.1f pages per second (%.0f rows per second)\n",
                kRows, report.PageCount(), seconds, report.PageCount() / seconds, kRows / seconds);
    table.DeleteTable();
    return 0;
}
