/*
 * Prints the client master list from the shared client table. Each client is a detail band with up
 * to five child bands below it, holding the address on the left, the state ids in the middle and
 * the contacts on the right. Before a client's first band prints, PrepareClient gathers its state
 * ids and address lines; the cells and the tests for which child bands appear then read that
 * prepared data and the current row. The client table must therefore stay on the row being
 * printed, and its index must be set before the report is built.
 */
#include "clients/RClimst.h"

#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"

namespace {

// Columns, in inches from the left margin.
constexpr qreal kClimstId = 0.0;
constexpr qreal kClimstName = 0.85;
constexpr qreal kClimstTin = 3.45;
constexpr qreal kClimstYear = 4.45;
constexpr qreal kClimstPhone = 4.9;
constexpr qreal kClimstMail = 5.95;
constexpr qreal kClimstLine = 0.17;

// The cell runs from its own left edge to that of the next column, less a gap of 0.05: the name
// cell is 3.45 - 0.85 - 0.05 = 2.55 wide. The text function is called at print time, so it sees
// the current client.
TReportLabel& ClimstCell(TReportBand& band, qreal left, qreal right, std::function<QString()> text)
{
    TReportLabel& label = band.AddLabel(QRectF(left, 0, right - left - 0.05, kClimstLine), QString());
    label.Clip = true;
    label.OnPrint = [text = std::move(text)](TReportLabel&, QString& value) { value = text(); };
    return label;
}

// A blank value drops the note too, so no "(W-2 Contact)" stands without a name.
QString ClimstWithNote(const QString& value, const char* note)
{
    return value.trimmed().isEmpty() ? QString() : value.trimmed() + QLatin1StringView(note);
}

} // namespace

// Slot 0 holds the country, 1 and 2 the names, 3 and 4 the streets, 5 the city or place line. The
// country stays out of the moving up below and is printed last, by the fifth child band.
TClientMasterLines ClientMasterLines(const QString& name1, const QString& name2, const QString& street1,
                                     const QString& street2, const QString& placeLine, const QString& country)
{
    TClientMasterLines lines = {country, name1.trimmed(), name2.trimmed(), street1.trimmed(), street2.trimmed(),
                                placeLine.trimmed()};
    for (int position = 2; position <= 4; ++position) {
        if (!lines[position].isEmpty())
            continue;
        // With name2 blank and the rest filled, street1 moves to slot 2, street2 to 3 and the
        // place line to 4; slot 5 is then cleared so that the place does not print twice.
        for (int i = position; i < 5; ++i)
            lines[i] = lines[i + 1];
        lines[5].clear();
    }
    return lines;
}

QString TrptClientMaster::SortingLine(const QString& indexName)
{
    if (indexName == u"IX_NAME")
        return QStringLiteral("Alphabetical Listing");
    if (indexName == u"IX_TIN")
        return QStringLiteral("Sorted by Taxpayer ID");
    return QStringLiteral("Sorted by Client ID");
}

TrptClientMaster::TrptClientMaster(const QString& transmitterName, bool suppressDashes)
    : FSuppressDashes(suppressDashes)
{
    Report.Title = QStringLiteral("Client Master List (2012)");
    Report.DataSet = &FWDM->Client;
    // The counters start anew with each run, so a second printing does not double them.
    Report.BeforePrint = [this](TReport&) {
        FInactive = 0;
        FClients = 0;
    };
    BuildHeader(transmitterName);
    BuildDetail();
    BuildSummary();
}

QString TrptClientMaster::Text(const char* field) const
{
    return FWDM->Client.FieldByName(QLatin1StringView(field)).AsString();
}

bool TrptClientMaster::Flag(const char* field) const
{
    return FWDM->Client.FieldByName(QLatin1StringView(field)).AsBoolean();
}

void TrptClientMaster::BuildHeader(const QString& transmitterName)
{
    TReportBand& header = Report.PageHeader();
    header.Height = 1.0;
    header.AddSystemLabel(TReportLabelKind::PageNumber, QRectF(0, 0, 1.5, 0.2), QStringLiteral("Page "));
    header.AddSystemLabel(TReportLabelKind::DateTime, QRectF(5.0, 0, 2.5, 0.2)).Alignment = Qt::AlignRight;
    // Read once, while the report is built: changing the index afterwards would leave the heading
    // with the old order.
    const QString index = FWDM->Client.IndexName();
    TReportLabel* lines[] = {
        &header.AddSystemLabel(TReportLabelKind::Title, QRectF(0, 0.25, 7.5, 0.22)),
        &header.AddLabel(QRectF(0, 0.47, 7.5, 0.22), transmitterName.trimmed()),
        &header.AddLabel(QRectF(0, 0.69, 7.5, 0.22), SortingLine(index)),
    };
    for (TReportLabel* line : lines) {
        line->Font.setBold(true);
        line->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    TReportBand& columns = Report.ColumnHeader();
    columns.Height = 0.25;
    const std::pair<qreal, const char*> titles[] = {{kClimstId, " Client ID "}, {kClimstName, "Name and Address"},
                                                    {kClimstTin, "Taxpayer ID"}, {kClimstYear, "Year"},
                                                    {kClimstPhone, "Telephone"}, {kClimstMail, "E-Mail"}};
    for (const auto& [left, title] : titles)
        columns.AddLabel(QRectF(left, 0, 1.5, 0.2), QLatin1StringView(title)).Font.setUnderline(true);
}

// Has to run for each client before its cells print or its child bands are tested, since FStateIds
// and FLines otherwise still describe the client before.
void TrptClientMaster::PrepareClient()
{
    const QString id = Text("Id");
    FWDM->FilterStateIds(id);
    FStateIds.clear();
    // Stops at four because child bands 2 to 5 have room for one state id each. An entry joins
    // both fields with a slash, such as "CA/1234".
    for (FWDM->Csid.First(); !FWDM->Csid.Eof() && FStateIds.size() < 4; FWDM->Csid.Next())
        FStateIds << FWDM->Csid.FieldByName(QStringLiteral("State")).AsString().trimmed() + u'/'
                         + FWDM->Csid.FieldByName(QStringLiteral("StateID")).AsString().trimmed();
    // A foreign client's place line is Street3 as typed, and its country is printed in capitals.
    // For a domestic client the line is formatted from city, state and zip, and the country stays
    // empty.
    const bool foreign = Flag("Foreign");
    const QString place = foreign ? Text("Street3")
                                  : FormatCityStateZip40(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));
    const QString country = foreign ? FWDM->GetCountryName(Text("MMREFCountryCode")).toUpper() : QString();
    FLines = ClientMasterLines(Text("Name1"), Text("Name2"), Text("Street1"), Text("Street2"), place, country);
}

void TrptClientMaster::BuildDetail()
{
    TReportBand& detail = Report.Detail();
    detail.Height = kClimstLine;
    TReportLabel& id = ClimstCell(detail, kClimstId, kClimstName, [this] { return Text("Id"); });
    // Replaces the handler ClimstCell has just set, because this cell also changes its font. Both
    // styles are set for active clients as well, since the same label serves the next client and
    // would keep the strike-out.
    id.OnPrint = [this](TReportLabel& label, QString& value) {
        value = Text("Id");
        const bool inactive = Flag("InActive");
        label.Font.setItalic(inactive);
        label.Font.setStrikeOut(inactive);
    };
    ClimstCell(detail, kClimstName, kClimstTin, [this] { return FLines[1]; });
    ClimstCell(detail, kClimstTin, kClimstYear,
               [this] { return FormatTaxpayerId(Text("TINType"), Text("TIN"), FSuppressDashes); });
    ClimstCell(detail, kClimstYear, kClimstPhone, [this] { return Text("TaxYear"); });
    ClimstCell(detail, kClimstPhone, kClimstMail, [this] { return Text("Telephone"); });
    ClimstCell(detail, kClimstMail, 7.5, [this] { return Text("EMail"); });

    // Each further band is a child of the one before it, which keeps them in order below the
    // detail band.
    TReportBand& child1 = detail.AddChild(kClimstLine);
    ClimstCell(child1, kClimstId, kClimstName, [this] { return Flag("Foreign") ? QStringLiteral("(Foreign)") : QString(); });
    ClimstCell(child1, kClimstName, kClimstTin, [this] { return FLines[2]; });
    // From here down the middle cell runs on across the Year column, which has text in the first
    // line only.
    ClimstCell(child1, kClimstTin, kClimstPhone,
               [this] { return Flag("TransferAgent") ? QStringLiteral("(Transfer Agent)") : QString(); });
    ClimstCell(child1, kClimstPhone, 7.5, [this] { return Text("TelephoneForQuestions"); });

    TReportBand& child2 = child1.AddChild(kClimstLine);
    ClimstCell(child2, kClimstId, kClimstName, [this] { return Flag("FinalReturn") ? QStringLiteral("(Final)") : QString(); });
    ClimstCell(child2, kClimstName, kClimstTin, [this] { return FLines[3]; });
    ClimstCell(child2, kClimstTin, kClimstPhone, [this] { return StateId(0); });
    ClimstCell(child2, kClimstPhone, 7.5, [this] { return ClimstWithNote(Text("Contact"), " (W-2 Contact)"); });

    TReportBand& child3 = child2.AddChild(kClimstLine);
    ClimstCell(child3, kClimstId, kClimstName,
               [this] { return Flag("MMREFTermBusiness") ? QStringLiteral("(Term Bus)") : QString(); });
    ClimstCell(child3, kClimstName, kClimstTin, [this] { return FLines[4]; });
    ClimstCell(child3, kClimstTin, kClimstPhone, [this] { return StateId(1); });
    ClimstCell(child3, kClimstPhone, 7.5,
               [this] { return ClimstWithNote(Text("ContactForQuestions"), " (1099,1098,5498 Contact)"); });

    TReportBand& child4 = child3.AddChild(kClimstLine);
    ClimstCell(child4, kClimstName, kClimstTin, [this] { return FLines[5]; });
    ClimstCell(child4, kClimstTin, kClimstPhone, [this] { return StateId(2); });

    TReportBand& child5 = child4.AddChild(kClimstLine);
    ClimstCell(child5, kClimstName, kClimstTin, [this] { return FLines[0]; });
    ClimstCell(child5, kClimstTin, kClimstPhone, [this] { return StateId(3); });

    // Mirrors the cells of each child band: a band prints when at least one of them has text. A
    // cell added to a band needs its test here too, or it is lost whenever the others are blank.
    // Two state ids, for example, call for bands 2 and 3 but not 4.
    const auto shown = [this](int band) {
        switch (band) {
        case 1:
            return Flag("Foreign") || !FLines[2].isEmpty() || Flag("TransferAgent")
                   || !Text("TelephoneForQuestions").trimmed().isEmpty();
        case 2:
            return Flag("FinalReturn") || !FLines[3].isEmpty() || FStateIds.size() > 0
                   || !Text("Contact").trimmed().isEmpty();
        case 3:
            return Flag("MMREFTermBusiness") || !FLines[4].isEmpty() || FStateIds.size() > 1
                   || !Text("ContactForQuestions").trimmed().isEmpty();
        case 4:
            return !FLines[5].isEmpty() || FStateIds.size() > 2;
        default:
            return !FLines[0].isEmpty() || FStateIds.size() > 3;
        }
    };
    TReportBand* children[] = {&child1, &child2, &child3, &child4, &child5};
    // The band number is captured by value; the tests count from 1, the array from 0.
    for (int i = 0; i < 5; ++i)
        children[i]->BeforePrint = [shown, band = i + 1](TReportBand&, bool& print) { print = shown(band); };
    // PrepareClient comes first because shown, used for the block height below, reads what it
    // fills in.
    detail.BeforePrint = [this, shown, children](TReportBand& band, bool&) {
        PrepareClient();
        ++FClients;
        if (Flag("InActive"))
            ++FInactive;
        // The client's whole block on one page.
        qreal block = band.Height;
        // Only bands that will print are added: with three of them the block is 4 x 0.17 = 0.68
        // high, so 0.5 of space left moves the client to a new page.
        for (int i = 0; i < 5; ++i)
            if (shown(i + 1))
                block += children[i]->Height;
        // Assigned for each client, true or false, so one page break does not carry over to the
        // next client.
        band.ForceNewPage = block > Report.SpaceLeft();
    };
}

void TrptClientMaster::BuildSummary()
{
    TReportBand& summary = Report.Summary();
    summary.Height = 0.4;
    TReportLabel& total = summary.AddLabel(QRectF(0, 0.15, 7.5, 0.2), QString());
    // Composed at print time, when the clients have been counted. Inactive clients are part of the
    // total, as in "Total clients recorded: 120, Inactive = 7"; the second part is left off when
    // there are none.
    total.OnPrint = [this](TReportLabel&, QString& text) {
        text = QStringLiteral("Total clients recorded: ") + QString::number(FClients);
        if (FInactive > 0)
            text += QStringLiteral(", Inactive = ") + QString::number(FInactive);
    };
}
