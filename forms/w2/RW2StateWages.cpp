/*
 * Builds the state and local wage report in two stages. DefineStateWageTable and AddStateWageRows
 * turn each W-2 into up to two rows of a work table, one for each state line in use.
 * TrptW2StateWage then reads that table in IX_STATE order, grouping by state and, within it, by
 * locality. The detail band adds each row to three running sums, group headers reset the group
 * sums, and the footers and summary print them. Labels fetch their text while printing, so the
 * sums and the suppress-details choice count as they stand at that moment.
 */
#include "forms/w2/RW2StateWages.h"

#include "foundation/AmountMask.h"
#include "foundation/Pelm.h"
#include "platform/DataSet.h"
#include "platform/MemTable.h"

#include <functional>

namespace {

constexpr qreal kStateWageLine = 0.18;
constexpr int kStateWagePoints = 8;

// The columns, in the order of the column header.
struct TStateWageColumn {
    const char* Caption;
    const char* Field;
    qreal X, Width;
    // Decides both the alignment and the text of a column: amounts go to the right and are
    // formatted as currency, other columns show text at the left.
    bool Amount;
};
constexpr TStateWageColumn kStateWageColumns[] = {
    {"ST", "State", 0, 0.3, false},
    {"Last Name", "LastName", 0.3, 1.25, false},
    {"First Name", "FirstName", 1.55, 1.0, false},
    {"M", "MiddleInitial", 2.55, 0.2, false},
    {"      SSN      ", "TIN", 2.75, 0.95, false},
    {"State Wages", "StateWages", 3.7, 0.9, true},
    {"State Tax", "StateTax", 4.6, 0.75, true},
    {"\u00b9 Locality", "Local", 5.42, 0.6, false},
    {"Local Wages", "LocalWages", 6.0, 0.8, true},
    {"Local Tax", "LocalTax", 6.8, 0.7, true},
};
// These four pick columns by position so that the sums stand under the right amounts. Inserting or
// moving an entry in kStateWageColumns means adjusting the numbers.
constexpr const TStateWageColumn& kStateWagesColumn = kStateWageColumns[5];
constexpr const TStateWageColumn& kStateTaxColumn = kStateWageColumns[6];
constexpr const TStateWageColumn& kLocalWagesColumn = kStateWageColumns[8];
constexpr const TStateWageColumn& kLocalTaxColumn = kStateWageColumns[9];

// The W-2 line's fields, line 1 then line 2.
struct TStateLine {
    const char* State;
    const char* Wages;
    const char* Tax;
    const char* LocalType;
    const char* Local;
    const char* LocalWages;
    const char* LocalTax;
};
// The entries must follow the member order of TStateLine, since the values are matched by position
// alone.
constexpr TStateLine kStateWageLines[] = {
    {"State1", "State1Wages", "State1Tax", "Local1Type", "Local1", "Local1Wages", "Local1Tax"},
    {"State2", "State2Wages", "State2Tax", "Local2Type", "Local2", "Local2Wages", "Local2Tax"},
};

QString StateWageText(TDataSet& row, const char* field)
{
    return row.FieldByName(QLatin1String(field)).AsString();
}

qint64 StateWageUnits(TDataSet& row, const char* field)
{
    return row.FieldByName(QLatin1String(field)).AsCurrency();
}

// A detail amount: the currency text with its dollar sign blanked; zero is blank.
QString StateWageDetailAmount(qint64 units)
{
    if (units == 0)
        return QString();
    QString text = FormatCurrencyMask(QStringLiteral("$#,##0.00"), units);
    DollarToSpace(text);
    return text;
}

// Unlike a detail amount, a sum has no dollar sign in its mask and no special case for zero.
QString StateWageSumText(qint64 units)
{
    return FormatCurrencyMask(QStringLiteral("###,###,###.00"), units);
}

// NNN-NN-NNNN of the TIN zero-filled to 9 digits; blank, or with dashes suppressed, as stored.
QString StateWageSsn(const QString& tin, bool suppressDashes)
{
    if (tin.trimmed().isEmpty() || suppressDashes)
        return tin;
    // Leading zeros lost in storage are put back before the split: 1234567 becomes 001234567 and
    // prints as 001-23-4567.
    const QString digits = tin.trimmed().rightJustified(9, u'0');
    return digits.left(3) + u'-' + digits.mid(3, 2) + u'-' + digits.mid(5);
}

QString StateWageGroupKey(TDataSet& row, const char* field)
{
    return StateWageText(row, field).trimmed().toUpper(); // the order's index ignores case
}

} // namespace

// Sets the table's name, fields and indexes. The name is the random number cut to 8 digits,
// zero-filled and followed by W, so 42 gives "00000042W".
void DefineStateWageTable(TMemTable& table, quint32 random)
{
    table.SetTableName(QStringLiteral("%1W").arg(random % 100000000u, 8, 10, QChar(u'0')));
    const auto text = [](const char* name, int size) { return TFieldDef{QLatin1String(name), TFieldType::String, size}; };
    const auto money = [](const char* name) { return TFieldDef{QLatin1String(name), TFieldType::Currency, 0}; };
    table.FieldDefs = {{QStringLiteral("Counter"), TFieldType::AutoInc, 0},
                       text("State", 2),
                       text("LastName", 18),
                       text("FirstName", 15),
                       text("MiddleInitial", 1),
                       text("TIN", 9),
                       money("StateWages"),
                       money("StateTax"),
                       text("Local", 9),
                       money("LocalWages"),
                       money("LocalTax")};
    // IX_STATE has to start with State and Local in this order, as the report's groups do; in
    // another order the rows of one group would be scattered and its footer would print more than
    // once. It is not unique, so equal names in one locality are allowed, while Counter gives each
    // row a key of its own.
    table.IndexDefs = {
        {QStringLiteral("IX_COUNTER"), {QStringLiteral("Counter")}, ixPrimary | ixUnique},
        {QStringLiteral("IX_STATE"),
         {QStringLiteral("State"), QStringLiteral("Local"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
          QStringLiteral("MiddleInitial")},
         ixCaseInsensitive},
    };
}

// Reads the W-2 table from its first record to its end, moving its cursor, and leaves out void
// forms. A W-2 with both states filled in adds two rows, one with neither adds none.
void AddStateWageRows(TDataSet& w2, TTable& work)
{
    for (w2.First(); !w2.Eof(); w2.Next()) {
        if (w2.FieldByName(QStringLiteral("Void")).AsBoolean())
            continue;
        for (const TStateLine& line : kStateWageLines) {
            // The state decides whether a line is in use; its amounts are not looked at.
            if (StateWageText(w2, line.State).trimmed().isEmpty())
                continue;
            work.Append();
            work.FieldByName(QStringLiteral("State")).SetAsString(StateWageText(w2, line.State));
            for (const char* name : {"LastName", "FirstName", "MiddleInitial", "TIN"})
                work.FieldByName(QLatin1String(name)).SetAsString(StateWageText(w2, name));
            work.FieldByName(QStringLiteral("StateWages")).SetAsCurrency(StateWageUnits(w2, line.Wages));
            work.FieldByName(QStringLiteral("StateTax")).SetAsCurrency(StateWageUnits(w2, line.Tax));
            // The type letter goes in front of the locality, so type C with BALT is stored as
            // "C:BALT". Localities of the same name but different type thus form separate groups,
            // and the report's footnote explains the letters.
            work.FieldByName(QStringLiteral("Local"))
                .SetAsString(StateWageText(w2, line.LocalType) + u':' + StateWageText(w2, line.Local));
            work.FieldByName(QStringLiteral("LocalWages")).SetAsCurrency(StateWageUnits(w2, line.LocalWages));
            work.FieldByName(QStringLiteral("LocalTax")).SetAsCurrency(StateWageUnits(w2, line.LocalTax));
            work.Post();
        }
    }
}

// Count grows by one for each work row, so an employee with two state lines is counted once for
// each.
void TrptW2StateWage::TSums::Add(TDataSet& row)
{
    StateWages += StateWageUnits(row, "StateWages");
    StateTax += StateWageUnits(row, "StateTax");
    LocalWages += StateWageUnits(row, "LocalWages");
    LocalTax += StateWageUnits(row, "LocalTax");
    ++Count;
}

// The title must be set before BuildHeader, which copies it into the header text. The callbacks
// set up here keep a pointer to this object and read the work table, so both must stay in place as
// long as the report is used.
TrptW2StateWage::TrptW2StateWage(TDataSet& work, const TRegisterClient& client)
    : FWork(work), FSuppressDashes(client.SuppressDashes)
{
    Report.Title = QLatin1String(kTitle);
    Report.DataSet = &work;
    BuildHeader(client);
    BuildColumns();
    BuildGroups();
    BuildSummary();
    // Every generation sums again, so the preview and its print agree.
    Report.BeforePrint = [this](TReport&) { FGrand = {}; };
}

// Fills the page header with date, page number and three centred lines: title with tax year,
// client name with id, and taxpayer ID. It reads report.Title straight away, so the caller sets
// that first. The returned label is the taxpayer ID line, to which the caller can attach its own
// text.
TReportLabel& AddWageReportHeader(TReport& report, const TRegisterClient& client)
{
    TReportBand& header = report.PageHeader();
    header.Height = 0.9;
    header.Font = ReportFont(kStateWagePoints);
    const qreal width = report.BandWidth();
    TReportLabel& when = header.AddSystemLabel(TReportLabelKind::DateTime, {width - 2.5, 0, 2.5, kStateWageLine});
    when.Name = QStringLiteral("QRSysData1");
    when.Alignment = Qt::AlignRight | Qt::AlignTop;
    header.AddSystemLabel(TReportLabelKind::PageNumber, {0, 0, 1.5, kStateWageLine}, QStringLiteral("Page ")).Name =
        QStringLiteral("QRSysData2");
    const QString lines[] = {
        report.Title + QStringLiteral(" (") + client.TaxYear + u')',
        TrimText(client.Name1) + QStringLiteral(" (") + client.ClientId + u')',
        QStringLiteral("Taxpayer ID ") + FormatTaxpayerId(client.TinType, client.Tin, client.SuppressDashes),
    };
    const char* names[] = {"QRSysData3", "QRDBText2", "lbClientInformation"};
    for (int i = 0; i < 3; ++i) {
        TReportLabel& line = header.AddLabel({0, 0.25 + i * 0.2, width, 0.2}, lines[i]);
        line.Name = QLatin1String(names[i]);
        line.Font = ReportFont(i == 0 ? 10 : kStateWagePoints, true);
        line.Alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // Relies on the taxpayer ID line being the last label added; one added after the loop would be
    // returned instead.
    return *header.Labels().back();
}

void TrptW2StateWage::BuildHeader(const TRegisterClient& client)
{
    // The choice is read while printing because SetSuppressDetails is called only after the
    // constructor has built this header.
    AddWageReportHeader(Report, client).OnPrint = [this](TReportLabel&, QString& text) {
        if (FSuppressDetails)
            text += QStringLiteral(" -- Details Suppressed");
    };
}

void TrptW2StateWage::BuildColumns()
{
    TReportBand& columns = Report.ColumnHeader();
    columns.Height = 0.25;
    TReportBand& detail = Report.Detail();
    detail.Height = kStateWageLine;
    // Adds a caption and a detail cell from the same entry, so the two share position, width and
    // alignment.
    for (const TStateWageColumn& column : kStateWageColumns) {
        TReportLabel& caption = columns.AddLabel({column.X, 0, column.Width, 0.2}, QString::fromUtf8(column.Caption));
        caption.Font = ReportFont(kStateWagePoints, false, true);
        caption.Alignment = (column.Amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        TReportLabel& cell = detail.AddLabel({column.X, 0, column.Width, kStateWageLine}, QString());
        cell.Name = QLatin1String(column.Field);
        cell.Font = ReportFont(kStateWagePoints);
        cell.Clip = true;
        cell.Alignment = caption.Alignment;
        const char* field = column.Field;
        // Three kinds of cell text: amounts, the SSN, recognised by its field name, and plain
        // text. Each callback reads the work table's current row when the cell prints.
        if (column.Amount)
            cell.OnPrint = [this, field](TReportLabel&, QString& text) { text = StateWageDetailAmount(StateWageUnits(FWork, field)); };
        else if (qstrcmp(field, "TIN") == 0)
            cell.OnPrint = [this](TReportLabel&, QString& text) { text = StateWageSsn(StateWageText(FWork, "TIN"), FSuppressDashes); };
        else
            cell.OnPrint = [this, field](TReportLabel&, QString& text) { text = StateWageText(FWork, field); };
    }
    // The detail band sums every line; it prints only when details are shown.
    detail.BeforePrint = [this](TReportBand&, bool& print) {
        // The sums are taken before the band is held back, so suppressing details leaves all
        // totals unchanged.
        FLocality.Add(FWork);
        FState.Add(FWork);
        FGrand.Add(FWork);
        print = !FSuppressDetails;
    };
}

void TrptW2StateWage::BuildGroups()
{
    // State is added before locality, making it the outer group, in line with the index order.
    TReportGroup& state = Report.AddGroup(QStringLiteral("State"));
    state.Key = [](TDataSet& row) { return StateWageGroupKey(row, "State"); };
    // The header never prints. It serves as the start-of-group signal: it keeps the state's text
    // for the footers and clears the state's sums before the first row is added.
    state.Header.BeforePrint = [this](TReportBand&, bool& print) {
        FGroupState = StateWageText(FWork, "State");
        FState = {};
        print = false;
    };
    TReportGroup& locality = Report.AddGroup(QStringLiteral("Local"));
    locality.Key = [](TDataSet& row) { return StateWageGroupKey(row, "Local"); };
    locality.Header.BeforePrint = [this](TReportBand&, bool& print) {
        FGroupLocality = StateWageText(FWork, "Local");
        FLocality = {};
        print = false;
    };
    // A footer prints after its last line, when the work table stands on the
    // next group's first: its texts come from what the headers kept.
    AddFooterText(locality.Footer, [this] {
        // For example "3 MD / C:BALT EMPLOYEES", or "1 MD / C:BALT EMPLOYEE" for a single row.
        return QString::number(FLocality.Count) + u' ' + FGroupState + QStringLiteral(" / ") + FGroupLocality.trimmed()
               + (FLocality.Count > 1 ? QStringLiteral(" EMPLOYEES") : QStringLiteral(" EMPLOYEE"));
    });
    // The locality footer shows only local wages and tax; the state amounts first appear in the
    // state footer.
    AddSums(locality.Footer, FLocality, false);
    AddFooterText(state.Footer, [this] { return FGroupState + QStringLiteral(" TOTALS"); });
    AddSums(state.Footer, FState, true);
}

void TrptW2StateWage::BuildSummary()
{
    TReportBand& summary = Report.Summary();
    AddFooterText(summary, [] { return QStringLiteral("GRAND TOTALS"); });
    AddSums(summary, FGrand, true);
    // Must come after AddFooterText, which sets the height to 0.3. The footnote starts at 0.35 and
    // is 0.18 high, so it needs the taller band.
    summary.Height = 0.6;
    TReportLabel& note = summary.AddLabel({0, 0.35, Report.BandWidth(), kStateWageLine},
                                          QStringLiteral("\u00b9 Locality Codes: C = City, D = County, E = School, F = Other"));
    note.Name = QStringLiteral("lbFootnote");
    note.Font = ReportFont(kStateWagePoints);
}

// Takes a function, not a finished text, because the group's name and count are known only when
// the footer prints. It also sets the band's height.
void TrptW2StateWage::AddFooterText(TReportBand& band, std::function<QString()> text)
{
    band.Height = 0.3;
    TReportLabel& label = band.AddLabel({0, 0, 3.5, kStateWageLine}, QString());
    label.Name = QStringLiteral("lbFooter");
    label.Font = ReportFont(kStateWagePoints, true);
    label.OnPrint = [text = std::move(text)](TReportLabel&, QString& shown) { shown = text(); };
}

// Puts the sums under their columns. Each label keeps a reference to the sum itself, so it shows
// the value at printing time; sums must therefore be a member that lives as long as the report,
// not a temporary copy.
void TrptW2StateWage::AddSums(TReportBand& band, const TSums& sums, bool stateAmounts)
{
    const auto add = [&band](const TStateWageColumn& column, const qint64& units) {
        // The label reaches 0.2 further left than its column, giving larger sums room while the
        // right edge stays in line with the amounts. State wages then start at 3.5, just where the
        // footer text ends.
        TReportLabel& label = band.AddLabel({column.X - 0.2, 0, column.Width + 0.2, kStateWageLine}, QString());
        label.Name = QLatin1String(column.Field) + QStringLiteral("Sum");
        label.Font = ReportFont(kStateWagePoints, true);
        label.Alignment = Qt::AlignRight | Qt::AlignTop;
        label.OnPrint = [&units](TReportLabel&, QString& text) { text = StateWageSumText(units); };
    };
    if (stateAmounts) {
        add(kStateWagesColumn, sums.StateWages);
        add(kStateTaxColumn, sums.StateTax);
    }
    add(kLocalWagesColumn, sums.LocalWages);
    add(kLocalTaxColumn, sums.LocalTax);
}
