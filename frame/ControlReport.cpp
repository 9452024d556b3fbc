/*
 * Builds a printed control report from a TControlReportDescription and fills it from a table. The
 * constructor lays out the page header, column header, detail and summary bands once; detail and
 * summary labels get OnPrint handlers that call back into the object. For each row
 * DetailBandBeforePrint refreshes the address block and adds to the totals, and CellText and
 * SummaryText turn fields and totals into text. The totals are complete only once the last row has
 * passed, and BeforePrint empties them for the next run. The handlers hold this and references to
 * cells, so the object and its description must outlive the printing.
 */
#include "frame/ControlReport.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QSet>

#include "foundation/AmountMask.h"
#include "foundation/Pelm.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "frame/PrintedValues.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

// The sort subtitles every control report shares, string ids of the string table.
constexpr TControlSubTitle kControlSubTitles[] = {
    {"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
    {"IX_NAME1", 542},   {"IX_ACCOUNT", 543},     {"IX_ZIP", 576}};

constexpr qreal kControlHeaderLeft = 1.50;
constexpr qreal kControlHeaderRight = 6.02;
constexpr qreal kControlHeaderLineHeight = 0.17;
constexpr qreal kControlColumnLineHeight = 0.2;
constexpr qreal kControlRightCellWidth = 1.6;

// Held by address, not by content: Exists finds a report only when asked with the very description
// object it was made from.
QSet<const TControlReportDescription*>& ControlReportsOpen()
{
    static QSet<const TControlReportDescription*> open;
    return open;
}

QString ControlFieldText(TDataSet& table, const char* field)
{
    TField* found = table.FindField(QLatin1String(field));
    return found ? found->AsString() : QString();
}

bool ControlFieldFlag(TDataSet& table, const char* field)
{
    TField* found = table.FindField(QLatin1String(field));
    return found && !found->IsNull() && found->AsBoolean();
}

// An amount field that is missing, empty or zero.
bool ControlFieldZero(TDataSet& table, const char* field)
{
    TField* found = table.FindField(QLatin1String(field));
    return !found || found->IsNull() || found->AsCurrency() == 0;
}

QString ControlMoney(qint64 units)
{
    return FormatText(QStringLiteral("%m"), {FmtMoney(units)});
}

// Left cells start at X and are cut at their width; right cells end at X.
QRectF ControlCellRect(const TControlCell& cell, qreal y, qreal height)
{
    // Without a width a cell gets 1.6: a right cell at X 6.0 then covers 4.4 to 6.0. A centred
    // cell takes the left form below, with X as its left edge and the text centred over the width.
    if (cell.Align == TCellAlign::Right) {
        const qreal width = cell.Width > 0 ? cell.Width : kControlRightCellWidth;
        return {cell.X - width, y, width, height};
    }
    return {cell.X, y, cell.Width > 0 ? cell.Width : kControlRightCellWidth, height};
}

QString ControlDecimal(const TField* field, const TControlCell& cell)
{
    // Mask is read at its first character, so no mask is written as "" and must not be a null
    // pointer. The test on the field also guards the dereference below, which is reached only for
    // a field that exists and has a value.
    if (!*cell.Mask || !field || field->IsNull())
        return PrintedDecimal(field);
    return FormatCurrencyMask(PrintedDecimalMask(cell.Mask, cell.WholeMask, field), *PrintedNumberAmount(field));
}

Qt::Alignment ControlAlignment(TCellAlign align)
{
    switch (align) {
    case TCellAlign::Right: return Qt::AlignRight | Qt::AlignTop;
    case TCellAlign::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    case TCellAlign::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

QString ReportPrinterName()
{
    if (PrinterSettings().ConfigLGD == u'L')
        return PrinterSettings().LaserReport;
    if (PrinterSettings().ConfigLGD == u'D')
        return PrinterSettings().DotReport;
    return PrinterSettings().GDIReport;
}

// ---- Rows and address -------------------------------------------------------------------------

QString TControlRow::Text(const char* field) const
{
    return ControlFieldText(Table, field);
}

bool TControlRow::Flag(const char* field) const
{
    return ControlFieldFlag(Table, field);
}

QString TControlRow::Amount(const char* field) const
{
    TField* found = Table.FindField(QLatin1String(field));
    // A null amount prints nothing, while a stored zero goes on and prints as a zero amount.
    if (!found || found->IsNull())
        return QString();
    QString text = ControlMoney(found->AsCurrency());
    DollarToSpace(text);
    return text;
}

QString TControlRow::Tin() const
{
    return TruncateTins ? FormatMaskedTaxpayerId(Text("TINType"), Text("TIN"), Client.SuppressDashes)
                        : FormatTaxpayerId(Text("TINType"), Text("TIN"), Client.SuppressDashes);
}

std::array<QString, 5> ControlAddressBlock(TDataSet& table, bool trim, bool trimForeignLine)
{
    // trim covers the name and street lines only; the foreign line has its own switch, and the
    // apartment is trimmed in either case.
    const auto line = [&](const char* field) {
        const QString text = ControlFieldText(table, field);
        return trim ? TrimText(text) : text;
    };
    std::array<QString, 5> block{line("Name1"), line("Name2"), line("Street"), line("Street2"), QString()};
    // The street as the block keeps it, then the apartment.
    const QString apartment = TrimText(ControlFieldText(table, "Apartment"));
    // "12 Oak St" with apartment "4" becomes "12 Oak St # 4". The addition makes the line
    // non-blank even without a street, so the closing up below keeps it.
    if (!apartment.isEmpty())
        block[2] += QStringLiteral(" # ") + apartment;
    const QString street3 = ControlFieldText(table, "Street3");
    block[4] = ControlFieldFlag(table, "Foreign")
        ? (trimForeignLine ? TrimText(street3) : street3)
        : FormatCityStateZip40(ControlFieldText(table, "City"), ControlFieldText(table, "State"),
                               ControlFieldText(table, "Zip"), ControlFieldText(table, "ZipExt"));
    CloseUpAddressBlock(block);
    return block;
}

void CloseUpAddressBlock(std::array<QString, 5>& block)
{
    // One pass over lines 2 to 4, each looked at once: two empty lines in a
    // row leave one of them in the block.
    for (int i = 1; i <= 3; ++i) {
        if (!TrimText(block[size_t(i)]).isEmpty())
            continue;
        for (int j = i; j < 4; ++j)
            block[size_t(j)] = block[size_t(j + 1)];
        block[4].clear();
    }
}

QString ControlSubTitle(const TControlReportDescription& description, const QString& indexName)
{
    QString text;
    // The report's own list is asked first, so its subtitle for an index wins over the shared one;
    // text holds the answer of whichever search succeeded.
    if (FindReportSubTitle(description.SubTitles, indexName, text) || FindReportSubTitle(kControlSubTitles, indexName, text))
        return text;
    return QStringLiteral("Sorting Preference");
}

// ---- The report -------------------------------------------------------------------------------

TrptControl::TrptControl(const TControlReportDescription& description, TTable& table, const TControlClient& client)
    : FDescription(description), FTable(table), FClient(client)
{
    ControlReportsOpen().insert(&FDescription);
    Report.Title = QLatin1String(description.Caption ? description.Caption : description.Title);
    Report.DataSet = &table;
    Report.PrintWhenEmpty = description.PrintWhenEmpty;
    if (description.BandWidth > 0) {
        // A 7.5 band on paper 8.5 wide leaves 0.5 at each side. This comes before the bands are
        // built because BuildHeader places its labels by Report.BandWidth().
        const qreal side = (Report.PaperSize.width() - description.BandWidth) / 2;
        Report.Margins.setLeft(side);
        Report.Margins.setRight(side);
    }
    BuildHeader();
    BuildColumnHeader();
    BuildDetail();
    BuildSummary();
    // Every generation counts again, so a preview and its print agree.
    Report.BeforePrint = [this](TReport&) {
        FTotals.clear();
        FSlotTotals.clear();
        FHashOfTin = 0;
        FFloatTotal = 0;
    };
}

TrptControl::~TrptControl()
{
    ControlReportsOpen().remove(&FDescription);
}

bool TrptControl::Exists(const TControlReportDescription& description)
{
    return ControlReportsOpen().contains(&description);
}

void TrptControl::BuildHeader()
{
    TReportBand& header = Report.PageHeader();
    header.Font = ReportFont(10);
    // The short header has the title and client lines only and is 0.2 + 2 * 0.17 + 0.1 = 0.64
    // high; the full one adds the TIN line and the sort subtitle and is 0.98 high.
    const int lineCount = FDescription.Header == TControlHeader::Short ? 2 : 4;
    header.Height = 0.2 + lineCount * kControlHeaderLineHeight + 0.1;
    const qreal width = Report.BandWidth();
    TReportLabel& page = header.AddSystemLabel(TReportLabelKind::PageNumber, {0, 0, 1.4, 0.2}, "Page ");
    page.Name = "QRSysData2";
    TReportLabel& when = header.AddSystemLabel(TReportLabelKind::DateTime, {width - 2.5, 0, 2.5, 0.2});
    when.Name = "QRSysData1";
    when.Alignment = Qt::AlignRight | Qt::AlignTop;

    const QString lines[] = {QLatin1String(FDescription.Title) + QStringLiteral(" (") + FClient.TaxYear + u')',
                             TrimText(FClient.Name1) + QStringLiteral(" (") + FClient.ClientId + u')', ClientTinLine(),
                             QString()};
    // The names are used below to find the third and fourth labels again; a short header has
    // neither, so FindLabel's result is tested before a handler is set.
    const char* names[] = {"QRSysData3", "ClientName", "lbClientInformation", "lbSubTitle"};
    // A band of the form's own width centres the lines over all of it.
    const bool ownBand = FDescription.BandWidth > 0;
    const qreal left = ownBand ? 0 : kControlHeaderLeft;
    const qreal right = ownBand ? width : kControlHeaderRight;
    for (int i = 0; i < lineCount; ++i) {
        TReportLabel& label = header.AddLabel(
            {left, 0.2 + i * kControlHeaderLineHeight, right - left, kControlHeaderLineHeight}, lines[i]);
        label.Name = QLatin1String(names[i]);
        label.Font = ReportFont(10, true);
        label.Alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // Read as the page prints: the window sets its own line after the report is made.
    if (TReportLabel* line3 = header.FindLabel(QStringLiteral("lbClientInformation")))
        line3->OnPrint = [this](TReportLabel&, QString& text) { text = ClientTinLine(); };
    // The subtitle is added empty and looked up at print time, so it follows the index the table
    // has then.
    if (TReportLabel* subTitle = header.FindLabel(QStringLiteral("lbSubTitle")))
        subTitle->OnPrint = [this](TReportLabel&, QString& text) { text = ControlSubTitle(FDescription, FTable.IndexName()); };
}

QString TrptControl::ClientTinLine()
{
    if (FHeaderLine)
        return *FHeaderLine;
    const QString tin = FDescription.HeaderTin ? FDescription.HeaderTin(TControlRow{FTable, FClient})
                                               : FormatTaxpayerId(FClient.TinType, FClient.Tin, FClient.SuppressDashes);
    // An empty TIN from the HeaderTin function drops the caption too, while an empty TIN of the
    // client still prints its caption.
    QString line = FDescription.HeaderTin && tin.isEmpty() ? QString() : QLatin1String(FDescription.TinCaption) + tin;
    // Trimmed before the suffix is added, so blanks that begin or end the suffix survive.
    if (FDescription.TrimHeaderTin)
        line = TrimText(line);
    if (FDescription.HeaderTinSuffix)
        line += FDescription.HeaderTinSuffix(TControlRow{FTable, FClient});
    return line;
}

void TrptControl::BuildColumnHeader()
{
    TReportBand& columns = Report.ColumnHeader();
    int lines = 1;
    for (const TControlHeaderCell& cell : FDescription.ColumnHeader)
        lines = std::max(lines, cell.Line);
    // Lines count from 1 and the highest one used sets the height: three lines give 3 * 0.2 + 0.05
    // = 0.65. With no cells, lines stays 1 and the band is 0.25 high.
    columns.Height = lines * kControlColumnLineHeight + 0.05;
    for (const TControlHeaderCell& cell : FDescription.ColumnHeader) {
        const QString caption = QString(cell.PadBefore, u' ') + QLatin1String(cell.Caption) + QString(cell.PadAfter, u' ');
        const qreal width = cell.Width > 0 ? cell.Width : 2.0;
        TReportLabel& label =
            columns.AddLabel({cell.X, (cell.Line - 1) * kControlColumnLineHeight, width, kControlColumnLineHeight}, caption);
        label.Font = ReportFont(cell.FontSize > 0 ? cell.FontSize : FDescription.ColumnFontSize, false, cell.Underline);
        label.Alignment = ControlAlignment(cell.Align);
    }
}

TReportLabel& TrptControl::AddCell(TReportBand& band, const TControlCell& cell, qreal y, qreal height)
{
    TReportLabel& label = band.AddLabel(ControlCellRect(cell, y, height), QString());
    const int points = cell.FontSize > 0 ? cell.FontSize : FDescription.CellFontSize;
    // Every style except Plain and Underline is bold, so a style added to the enum is bold too
    // unless it is listed here.
    const bool bold = cell.Style != TCellStyle::Plain && cell.Style != TCellStyle::Underline;
    label.Font = ReportFont(points, bold, cell.Style == TCellStyle::BoldUnderline || cell.Style == TCellStyle::Underline);
    if (cell.Style == TCellStyle::MonoBold)
        label.Font.setFamily(QStringLiteral("Courier New"));
    label.Alignment = ControlAlignment(cell.Align);
    // Clipped only when the cell states a width; text in one that falls back to the default 1.6 is
    // not cut there.
    label.Clip = cell.Align == TCellAlign::Left && cell.Width > 0;
    return label;
}

void TrptControl::BuildDetail()
{
    TReportBand& detail = Report.Detail();
    detail.Name = "DetailBand1";
    const TControlReportDescription& d = FDescription;
    // With LastLineOnSeparator the last line prints on the grey child band, so the detail itself
    // is one line shorter: five lines then make a band of FirstLineHeight plus three times
    // LineHeight.
    const int bandLines = d.LastLineOnSeparator ? d.DetailLines - 1 : d.DetailLines;
    detail.Height = d.FirstLineHeight + std::max(0, bandLines - 1) * d.LineHeight;
    // Made before the cells, because AddDetailCell puts those of the last line on FSeparator.
    FSeparator = &detail.AddChild(d.SeparatorHeight);
    FSeparator->Name = "ChildBand1";
    FSeparator->Color = QColor(0xC0, 0xC0, 0xC0); // silver
    if (d.CommonCells)
        AddCommonCells(detail);
    for (const TControlCell& cell : d.Detail)
        AddDetailCell(detail, cell);
    detail.BeforePrint = [this](TReportBand&, bool&) { DetailBandBeforePrint(); };
}

bool TrptControl::OnSeparator(const TControlCell& cell) const
{
    return FDescription.LastLineOnSeparator && cell.Line == FDescription.DetailLines;
}

void TrptControl::AddCommonCells(TReportBand& detail)
{
    const TControlReportDescription& d = FDescription;
    FCommonCells = {
        CellOf(1, 0, TCellKind::Field, "", "NameControl", 0.55),
        CellOf(2, 0, TCellKind::Flag, "VOID", "Void"),
        CellOf(3, 0, TCellKind::Correction),
        CellOf(4, 0, TCellKind::Flag, d.ForeignMark, "Foreign", 0, d.ForeignFontSize),
        CellOf(5, 0, TCellKind::Prefixed, "DP ", "DeliveryPoint"),
        CellOf(1, d.TinX, TCellKind::Tin),
    };
    if (d.W9Caption)
        FCommonCells.push_back(CellOf(2, d.TinX, TCellKind::W9Date, d.W9Caption, "W9Date"));
    for (int line = 1; line <= 5; ++line) {
        const std::size_t at = std::size_t(line - 1);
        const qreal width = at < d.AddressLineWidths.size() ? d.AddressLineWidths[at]
                            : d.AddressLineWidths.empty()   ? d.AddressWidth
                                                            : 0;
        FCommonCells.push_back(CellOf(line, d.AddressX, TCellKind::Address, "", "", width));
    }
    // A separate loop after the list is complete: each label's handler keeps a reference to its
    // cell, and a later push_back could move the cells and leave those references dangling.
    // FCommonCells must not change after this.
    for (const TControlCell& cell : FCommonCells)
        AddDetailCell(detail, cell);
}

void TrptControl::AddDetailCell(TReportBand& detail, const TControlCell& cell)
{
    const qreal first = FDescription.FirstLineHeight;
    const bool onSeparator = OnSeparator(cell);
    const qreal y = cell.Line <= 1 || onSeparator ? 0 : first + (cell.Line - 2) * FDescription.LineHeight;
    const qreal height = onSeparator ? FDescription.SeparatorHeight : cell.Line <= 1 ? first : FDescription.LineHeight;
    TReportLabel& label = AddCell(onSeparator ? *FSeparator : detail, cell, y, height);
    label.OnPrint = [this, &cell](TReportLabel&, QString& text) { text = CellText(cell); };
}

void TrptControl::BuildSummary()
{
    TReportBand& summary = Report.Summary();
    summary.Name = "SummaryBand1";
    const qreal row = FDescription.SummaryRowHeight;
    summary.Height = FDescription.SummaryRows * row + 0.1;
    for (const TControlCell& cell : FDescription.Summary) {
        const qreal y = cell.Y >= 0 ? cell.Y : (cell.Line - 1) * row;
        TReportLabel& label = AddCell(summary, cell, y, row);
        label.OnPrint = [this, &cell](TReportLabel&, QString& text) { text = SummaryText(cell); };
    }
}

void TrptControl::DetailBandBeforePrint()
{
    // Refreshed before the void test because Address cells read FAddress: a void row still prints
    // its own address, but adds nothing to the totals below.
    FAddress = ControlAddressBlock(FTable, FDescription.TrimAddress, FDescription.TrimForeignLine);
    if (ControlFieldFlag(FTable, "Void"))
        return;
    const auto add = [this](const char* field) {
        TField* found = FTable.FindField(QLatin1String(field));
        if (found && !found->IsNull())
            FTotals[QLatin1String(field)] += found->AsCurrency();
    };
    for (const TControlCell& cell : FDescription.Summary) {
        if (cell.Kind == TCellKind::Total || cell.Kind == TCellKind::TotalPair || cell.Kind == TCellKind::NonZeroTotal)
            add(cell.Field);
        if (cell.Kind == TCellKind::TotalPair)
            add(cell.Field2);
    }
    // Summed as plain integers in the same map as the money totals, under the field's name, so
    // SummaryText prints it with QString::number and not as money.
    if (FDescription.CountField) {
        TField* found = FTable.FindField(QLatin1String(FDescription.CountField));
        if (found && !found->IsNull())
            FTotals[QLatin1String(FDescription.CountField)] += found->AsLargeInt();
    }
    AddSlots();
    if (FDescription.RowFloat)
        FFloatTotal += FDescription.RowFloat(FTable);
    bool ok = false;
    // A TIN that is not a plain whole number, such as one with dashes inside, adds nothing.
    // Leading zeros carry no weight: "012345678" adds 12345678.
    const qint64 tin = TrimText(ControlFieldText(FTable, FDescription.HashField)).toLongLong(&ok);
    FHashOfTin += ok ? tin : 0;
}

void TrptControl::AddSlots()
{
    if (!FDescription.SlotKey)
        return;
    for (const TControlSlot& slot : FDescription.Slots) {
        TField* amount = FTable.FindField(QLatin1String(slot.Amount));
        if (!amount || amount->IsNull() || amount->AsCurrency() == 0)
            continue;
        // A code whose key is zero or less belongs to no slot and is left out. Slots whose codes
        // give the same key add to one sum.
        if (const int key = FDescription.SlotKey(ControlFieldText(FTable, slot.Code)); key > 0)
            FSlotTotals[key] += amount->AsCurrency();
    }
}

QString TrptControl::TotalText(qint64 units) const
{
    QString text = ControlMoney(units);
    if (FDescription.TotalsDollarAsBlank)
        DollarToSpace(text);
    if (!FDescription.AmountCommas)
        RemoveCommas(text);
    return text;
}

QString TrptControl::AmountText(const TControlCell& cell, const TControlRow& row) const
{
    QString text;
    // Amount prints a stored zero; the other kind sent here, NonZeroAmount, leaves it blank along
    // with a missing or null field.
    if (cell.Kind == TCellKind::Amount || !ControlFieldZero(FTable, cell.Field))
        text = row.Amount(cell.Field);
    if (!FDescription.AmountCommas)
        RemoveCommas(text);
    return text;
}

QString TrptControl::CellText(const TControlCell& cell)
{
    const TControlRow row{FTable, FClient, FTruncateTins};
    const QString caption = QLatin1String(cell.Text);
    const auto set = [&](const char* field) { return IsNotBlank(row.Text(field)); };
    switch (cell.Kind) {
    case TCellKind::Caption: return caption;
    case TCellKind::Field: return row.Text(cell.Field);
    case TCellKind::Amount:
    case TCellKind::NonZeroAmount: return AmountText(cell, row);
    case TCellKind::Money:
    case TCellKind::NonZeroMoney: {
        TField* found = FTable.FindField(QLatin1String(cell.Field));
        if (cell.Kind == TCellKind::NonZeroMoney && ControlFieldZero(FTable, cell.Field))
            return QString();
        // Goes straight to ControlMoney, so neither DollarToSpace nor the AmountCommas setting
        // touches these two kinds.
        return found && !found->IsNull() ? ControlMoney(found->AsCurrency()) : QString();
    }
    case TCellKind::StateAmount:
        // A zero amount still prints when Field2 holds text; only with a zero amount and a blank
        // Field2 is the cell left empty on purpose.
        return ControlFieldZero(FTable, cell.Field) && !set(cell.Field2) ? QString() : row.Amount(cell.Field);
    case TCellKind::Prefixed:
        return set(cell.Field) ? caption + row.Text(cell.Field) + QLatin1String(cell.Suffix) : QString();
    case TCellKind::Labelled: return caption + row.Text(cell.Field) + QLatin1String(cell.Suffix);
    case TCellKind::ProperCase: return ProperCase(row.Text(cell.Field));
    case TCellKind::Flag: return row.Flag(cell.Field) ? caption : QString();
    case TCellKind::Address: return FAddress[size_t(std::clamp(cell.Line, 1, 5) - 1)];
    case TCellKind::Tin: {
        if (*cell.Field == '\0')
            return row.Tin();
        // With a field named, the cell's Text is not printed but passed as the TIN type; without
        // one, the row's own TINType and TIN are used.
        const QString tin = row.Text(cell.Field);
        return FTruncateTins ? FormatMaskedTaxpayerId(caption, tin, FClient.SuppressDashes)
                             : FormatTaxpayerId(caption, tin, FClient.SuppressDashes);
    }
    case TCellKind::W9Date: {
        TField* found = FTable.FindField(QLatin1String(cell.Field));
        const QDate date = found && !found->IsNull() ? found->AsDate() : QDate();
        if (!date.isValid())
            return QString();
        return (caption.isEmpty() ? QStringLiteral("W-9 ") : caption) + date.toString(QStringLiteral("MM/dd/yy"));
    }
    case TCellKind::Correction:
        return row.Flag("CorrectedC") ? QStringLiteral("CORR-C")
                                      : row.Flag("CorrectedG") ? QStringLiteral("CORR-G") : QString();
    case TCellKind::Bracketed:
        return set(cell.Field) ? QStringLiteral("[ ") + row.Text(cell.Field) + QStringLiteral(" ]") : QString();
    case TCellKind::Check: return row.Flag(cell.Field) ? QStringLiteral("[X]") : QStringLiteral("[ ]");
    case TCellKind::StateLabel: return set(cell.Field) ? row.Text(cell.Field) + caption : QString();
    case TCellKind::Number: {
        TField* found = FTable.FindField(QLatin1String(cell.Field));
        return found && !found->IsNull() ? QString::number(found->AsLargeInt()) : QString();
    }
    case TCellKind::Date: return PrintedDate(FTable.FindField(QLatin1String(cell.Field)), QLatin1String(cell.Mask));
    case TCellKind::Decimal: return ControlDecimal(FTable.FindField(QLatin1String(cell.Field)), cell);
    case TCellKind::Custom: return cell.Format ? cell.Format(row) : QString();
    // Summary kinds may stand in a detail cell too; the totals there run up to and including the
    // current row. SummaryText does not call back, so a kind neither switch handles ends as empty
    // text.
    default: return SummaryText(cell);
    }
}

QString TrptControl::SummaryText(const TControlCell& cell)
{
    switch (cell.Kind) {
    case TCellKind::Caption: return QLatin1String(cell.Text);
    case TCellKind::Total: return TotalText(Total(QLatin1String(cell.Field)));
    case TCellKind::NonZeroTotal: {
        const qint64 total = Total(QLatin1String(cell.Field));
        return total != 0 ? TotalText(total) : QString();
    }
    case TCellKind::TotalPair: return TotalText(Total(QLatin1String(cell.Field)) + Total(QLatin1String(cell.Field2)));
    case TCellKind::SlotTotal: {
        // The cell's Text goes through the same SlotKey as the rows' codes, which is what ties it
        // to their sum. A zero sum prints as blank.
        const qint64 total = FDescription.SlotKey ? SlotTotal(FDescription.SlotKey(QLatin1String(cell.Text))) : 0;
        return total != 0 ? TotalText(total) : QString();
    }
    case TCellKind::Count: return QString::number(FTable.RecordCount());
    case TCellKind::SubTitle: return ControlSubTitle(FDescription, FTable.IndexName());
    case TCellKind::ClientTin: return ClientTinLine();
    case TCellKind::Hash: return QString::number(FHashOfTin);
    case TCellKind::CountTotal:
        return FDescription.CountField ? QString::number(Total(QLatin1String(FDescription.CountField))) : QString();
    case TCellKind::FloatTotal:
        // The amount is passed in ten-thousandths: a total of 12.5 goes in as 125000. Without a
        // mask the total is rounded to two decimals and loses trailing zeros, so 12.50 prints as
        // 12.5.
        if (*cell.Mask)
            return FormatCurrencyMask(QLatin1String(cell.Mask), qRound64(FFloatTotal * 10000));
        return QString::number(RoundToDecimals(2, FFloatTotal), 'g', 15);
    case TCellKind::SummaryLine: return FSummaryLine;
    case TCellKind::ClientCustom:
    case TCellKind::Custom: return cell.Format ? cell.Format(TControlRow{FTable, FClient}) : QString();
    default: return QString();
    }
}
