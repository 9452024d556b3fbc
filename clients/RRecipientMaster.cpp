/*
 * Builds the recipient list as a banded report in the constructor and fills it while it prints.
 * For each record the detail band calls PrepareRecipient, which turns the current row into FLines,
 * and the cells of the detail band and its child bands read their text from there. Layout and
 * truncation are looked up at print time, so they can be set after construction, but the table's
 * index must be chosen before it, because the sorting line is fixed then. The callbacks hold this,
 * so the object must stay in place while the report runs.
 */
#include "clients/RRecipientMaster.h"

#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"

namespace {

constexpr qreal kRecipientLine = 0.17;

} // namespace

// Blank entries go before the layout counts, so the count applies to filled lines. The name Ann, a
// blank, the street 1 Elm St, a blank and the place Troy give ANN, 1 ELM ST, TROY and two empty
// lines; layout 0 keeps only ANN.
QStringList RecipientMasterLines(const QStringList& namesAndStreets, const QString& placeLine, int layout)
{
    QStringList lines;
    for (const QString& line : namesAndStreets)
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    if (!placeLine.trimmed().isEmpty())
        lines << placeLine.trimmed();
    while (lines.size() < 5)
        lines << QString();
    const int kept = layout == 0 ? 1 : layout == 1 ? 3 : int(lines.size());
    for (int i = 0; i < lines.size(); ++i)
        lines[i] = i < kept ? lines[i].toUpper() : QString();
    return lines;
}

QString TrptRecipientMaster::SortingLine(const QString& indexName)
{
    if (indexName == u"IX_NAME1")
        return QStringLiteral("Sorted Alphabetically");
    if (indexName == u"IX_ZIP")
        return QStringLiteral("Sorted by Zip Code");
    // Any other index name counts as taxpayer ID order, including the RECIPIENT that the options
    // dialog returns for that choice.
    return QStringLiteral("Sorted by Taxpayer ID");
}

QString TrptRecipientMaster::Text(const char* field) const
{
    return FWDM->Recipient.FieldByName(QLatin1StringView(field)).AsString();
}

void TrptRecipientMaster::PrepareRecipient()
{
    // A foreign row takes its whole place line from Street3; city, state and zip are read only for
    // the others.
    const bool foreign = FWDM->Recipient.FieldByName(QStringLiteral("Foreign")).AsBoolean();
    const QString place = foreign ? Text("Street3")
                                  : FormatCityStateZip40(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));
    FLines = RecipientMasterLines({Text("Name1"), Text("Name2"), Text("Street"), Text("Street2")}, place, FLayout);
}

TrptRecipientMaster::TrptRecipientMaster()
{
    Report.Title = QStringLiteral("Formwell Recipient Master");
    Report.DataSet = &FWDM->Recipient;

    TReportBand& header = Report.PageHeader();
    header.Height = 0.75;
    header.AddSystemLabel(TReportLabelKind::PageNumber, QRectF(0, 0, 1.5, 0.2), QStringLiteral("Page "));
    header.AddSystemLabel(TReportLabelKind::DateTime, QRectF(5.0, 0, 2.5, 0.2)).Alignment = Qt::AlignRight;
    TReportLabel* lines[] = {&header.AddSystemLabel(TReportLabelKind::Title, QRectF(0, 0.25, 7.5, 0.22)),
                             &header.AddLabel(QRectF(0, 0.47, 7.5, 0.22),
                                              SortingLine(FWDM->Recipient.IndexName()))};
    for (TReportLabel* line : lines) {
        line->Font.setBold(true);
        line->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    TReportBand& columns = Report.ColumnHeader();
    columns.Height = 0.25;
    const std::pair<qreal, const char*> titles[] = {
        {0, "Taxpayer ID"}, {1.2, "Recipient's Name and Address"}, {4.6, "Email Address"}};
    for (const auto& [left, title] : titles)
        columns.AddLabel(QRectF(left, 0, 2.5, 0.2), QLatin1StringView(title)).Font.setUnderline(true);

    const auto cell = [](TReportBand& band, qreal left, qreal width, std::function<QString()> text) {
        TReportLabel& label = band.AddLabel(QRectF(left, 0, width, kRecipientLine), QString());
        label.Clip = true;
        label.OnPrint = [text = std::move(text)](TReportLabel&, QString& value) { value = text(); };
    };
    TReportBand& detail = Report.Detail();
    detail.Height = kRecipientLine;
    cell(detail, 0, 1.15, [this] {
        return FTruncate ? FormatMaskedTaxpayerId(Text("TINType"), Text("TIN"), false)
                         : FormatTaxpayerId(Text("TINType"), Text("TIN"), false);
    });
    cell(detail, 1.2, 3.35, [this] { return FLines.value(0); });
    cell(detail, 4.6, 2.9, [this] { return Text("Email").trimmed(); });
    detail.BeforePrint = [this](TReportBand&, bool&) { PrepareRecipient(); };
    TReportBand* band = &detail;
    for (int line = 1; line < 5; ++line) {
        // Each child hangs from the band before it. Filled lines come first in FLines, so once one
        // band is left out the later ones are empty too; a recipient with three lines takes 3 x
        // 0.17 = 0.51 of height.
        band = &band->AddChild(kRecipientLine);
        cell(*band, 1.2, 3.35, [this, line] { return FLines.value(line); });
        band->BeforePrint = [this, line](TReportBand&, bool& print) { print = !FLines.value(line).isEmpty(); };
    }

    TReportBand& summary = Report.Summary();
    summary.Height = 0.4;
    summary.AddLabel(QRectF(0, 0.15, 7.5, 0.2), QString()).OnPrint = [](TReportLabel&, QString& text) {
        text = QStringLiteral("Total Recipients Recorded: ") + QString::number(FWDM->Recipient.RecordCount());
    };
}
