/*
 * Sets up the printed listing of TIN responses by filling a TReport with bands and callbacks. The
 * constructor fixes the headings at once, but the detail texts are functions that run at print
 * time and read the record the table then stands on. They hold this object's pointer and the table
 * by reference, so both must outlive the printing.
 */
#include "shell/RBulkTin.h"

#include "platform/Table.h"
#include "shell/uBulkTINReport.h"

namespace {

struct TRBulkTinColumn {
    const char* Title;
    qreal Left;  // inches
    qreal Width;
};
// Each column starts where the one before it ends, such as 0.8 + 0.9 = 1.7, and the last ends at
// 5.7 + 1.8 = 7.5, the width of the heading lines. A change to one width moves every Left after
// it.
constexpr TRBulkTinColumn kRBulkTinColumns[] = {
    {"Client ID", 0.0, 0.8}, {"Tax Form", 0.8, 0.9}, {"Recipient's Name", 1.7, 2.6},
    {"Type", 4.3, 0.45},     {"TIN", 4.75, 0.95},    {"Response", 5.7, 1.8},
};

} // namespace

// With type "2" and code "0", "123456789" prints as "*****6789"; with code "3" it prints in full.
QString TrptBulkTinResults::PrintedTin(const QString& tinTypeCode, const QString& tin, const QString& code)
{
    const bool shown = tin == u"000000000" || tinTypeCode == u"1" || code == u"1" || code == u"2" || code == u"3"
        || code == u"4";
    return shown ? tin : QStringLiteral("*****") + tin.right(4);
}

QString TrptBulkTinResults::SortingLine(const QString& indexName)
{
    if (indexName == u"IX_CLIENTID")
        return QStringLiteral("Sorted by Client ID");
    if (indexName == u"IX_RECIPIENT")
        return QStringLiteral("Sorted by Recipient's Name");
    if (indexName == u"IX_TIN")
        return QStringLiteral("Sorted by Taxpayer ID (TIN)");
    if (indexName == u"IX_RESULTCODE")
        return QStringLiteral("Sorted by Response Code");
    return QStringLiteral("Listed in Natural Order");
}

TrptBulkTinResults::TrptBulkTinResults(TTable& results, const QString& sourceFile, bool matchesSuppressed,
                                       const QString& indexName)
    : FResults(results)
{
    Report.Title = QStringLiteral("Response File Processing Report");
    Report.DataSet = &results;

    TReportBand& header = Report.PageHeader();
    header.Height = 1.1;
    header.AddSystemLabel(TReportLabelKind::PageNumber, QRectF(6.5, 0, 1.0, 0.2), QStringLiteral("Page "));
    header.AddSystemLabel(TReportLabelKind::DateTime, QRectF(0, 0, 2.5, 0.2));
    TReportLabel& title = header.AddSystemLabel(TReportLabelKind::Title, QRectF(0, 0.25, 7.5, 0.25));
    title.Alignment = Qt::AlignHCenter | Qt::AlignTop;
    title.Font.setBold(true);
    const QString lines[] = {
        QStringLiteral("Response File: ") + sourceFile,
        matchesSuppressed ? QStringLiteral("<< IRS Matches Suppressed >>") : QStringLiteral("<< Complete Listing >>"),
        SortingLine(indexName),
    };
    // The rows lie at 0.5, 0.7 and 0.9, so the last ends at 1.1, the header's height; a fourth
    // line needs a taller band.
    for (int i = 0; i < 3; ++i)
        header.AddLabel(QRectF(0, 0.5 + 0.2 * i, 7.5, 0.2), lines[i]).Alignment = Qt::AlignHCenter | Qt::AlignTop;

    TReportBand& columns = Report.ColumnHeader();
    columns.Height = 0.25;
    for (const TRBulkTinColumn& column : kRBulkTinColumns)
        columns.AddLabel(QRectF(column.Left, 0, column.Width, 0.2), QLatin1String(column.Title)).Font.setUnderline(true);

    TReportBand& detail = Report.Detail();
    detail.Height = 0.2;
    const auto text = [this](const char* field) { return FResults.FieldByName(QLatin1String(field)).AsString(); };
    // Matched to kRBulkTinColumns by position: a column added or moved there needs the same change
    // here.
    const std::function<QString()> cells[] = {
        [=] { return text("CLIENTID"); },
        [=] { return BulkTinFormDesc(text("FORMID")); },
        [=] { return text("RECIPIENT"); },
        [=] { return BulkTinTypeOfTin(text("TINTYPE")); },
        [=] { return PrintedTin(text("TINTYPE"), text("TIN"), text("RESULTCODE")); },
        [=] {
            // Tested before the code, so a missing TIN gets this text whatever the response says.
            if (text("TIN") == u"000000000")
                return QStringLiteral("Bad or missing Taxpayer ID (TIN)");
            // toInt gives 0 for text that is no number; without the flag a blank code would print
            // description 0.
            bool number = false;
            const int code = text("RESULTCODE").toInt(&number);
            return number && code >= 0 && code <= 8 ? BulkTinResultDescriptions[code] : QString();
        },
    };
    for (int i = 0; i < int(std::size(kRBulkTinColumns)); ++i) {
        TReportLabel& label = detail.AddLabel(QRectF(kRBulkTinColumns[i].Left, 0, kRBulkTinColumns[i].Width, 0.2), QString());
        label.Clip = true;
        // The function is copied into the callback because the cells array ends with the
        // constructor.
        label.OnPrint = [cell = cells[i]](TReportLabel&, QString& value) { value = cell(); };
    }
    detail.BeforePrint = [this, matchesSuppressed](TReportBand&, bool& print) {
        // Only the exact code "0" is suppressed; a record with a blank code still prints.
        print = !matchesSuppressed || FResults.FieldByName(QStringLiteral("RESULTCODE")).AsString() != u"0";
    };
}
