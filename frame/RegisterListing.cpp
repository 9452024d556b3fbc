/*
 * Lays out and prints a register: a page header, two lines per record, and a summary with a count
 * and a hash of the TINs. The constructors add named labels, and a description, when given, looks
 * them up by name to move, restyle or switch them off. Row values are fetched by handlers while
 * the report runs, from the current row of the shared table. The hash is reset before a run, grows
 * with the detail lines and is read by the summary. The mode setters filter the table, and the
 * destructor takes the filter off.
 */
#include "frame/RegisterListing.h"

#include "foundation/FormTypeTable.h"
#include "foundation/Pelm.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "foundation/fmControlReportDlg.h"
#include "frame/PrintedValues.h"
#include "platform/Abort.h"
#include "platform/Field.h"
#include "platform/Table.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QSet>
#include <algorithm>

namespace {

// A column the table lacks gives empty text, so one layout can serve tables with different
// columns.
QString RegisterText(TDataSet& table, const QString& field)
{
    TField* found = table.FindField(field);
    return found ? found->AsString() : QString();
}

bool RegisterFlag(TDataSet& table, const char* field)
{
    TField* found = table.FindField(QString::fromLatin1(field));
    return found && !found->IsNull() && found->AsBoolean();
}

// The sort subtitles by index name, string ids of the string table.
constexpr TReportSubTitle kRegisterSubTitles[] = {
    {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532}, {"IX_NAME1", 542},
    {"IX_ACCOUNT", 543},     {"IX_STATE", 567}, {"IX_ZIP", 576}};
// A form's listing also names its natural order.
constexpr TReportSubTitle kRegisterNaturalOrder[] = {{"IX_DEFAULT", 529}};

// A form's listing: the centred header lines, the line heights and fonts.
constexpr qreal kRegisterHeaderLeft = 1.50;
constexpr qreal kRegisterHeaderRight = 6.02;
constexpr qreal kRegisterLine1 = 0.18;
constexpr qreal kRegisterLine2 = 0.21;
constexpr qreal kRegisterSummaryRow = 0.18;
constexpr qreal kRegisterAccountWidth = 1.0;
constexpr int kRegisterHeaderPoints = 9;
constexpr int kRegisterDetailPoints = 8;

// Where the street, apartment and account columns end.
struct TRegisterGeometry {
    qreal StreetWidth, AccountLeft, AccountWidth;
};

// A street width of 0 means the column runs up to the apartment: from 3.5 to 5.0 that is 1.5. A
// right-aligned account at 7.5 starts at 6.5 and is 1.0 wide; a left-aligned one starts at 7.5 and
// takes the rest of the band.
TRegisterGeometry RegisterGeometry(const TRegisterDescription& d, qreal band)
{
    return {d.StreetWidth > 0 ? d.StreetWidth : d.AptX - d.StreetX,
            d.AccountRight ? d.AccountX - kRegisterAccountWidth : d.AccountX,
            d.AccountRight ? kRegisterAccountWidth : band - d.AccountX};
}

// Holds the descriptions that have a live listing, by address, so a copy of a description would be
// a different entry. The constructor adds, the destructor removes and Exists asks.
QSet<const TRegisterDescription*>& RegistersOpen()
{
    static QSet<const TRegisterDescription*> open;
    return open;
}

// The caption followed by blanks up to the column's width, so its underline
// spans the column; measured at 1000 pixels an inch, whatever the screen.
QString RegisterPadded(const QString& caption, const QFont& font, qreal width)
{
    QFont measured(font);
    measured.setPixelSize(qRound(font.pointSizeF() * 1000 / 72));
    const QFontMetricsF metrics(measured);
    const qreal blank = metrics.horizontalAdvance(u' ');
    const qreal room = width * 1000 - metrics.horizontalAdvance(caption);
    // Rounding down keeps the padding inside the column: with 700 pixels of room and a blank of 35
    // it adds 20. A caption with room for one blank or less stays as it is.
    return blank > 0 && room > blank ? caption + QString(int(room / blank), u' ') : caption;
}

// The handler keeps its own copy of the field name but only a reference to the table, so the table
// must outlive the report.
void RegisterTrimmed(TReportLabel& label, TDataSet& table)
{
    label.OnPrint = [&table, field = label.FieldName](TReportLabel&, QString& text) {
        text = TrimText(RegisterText(table, field));
    };
}

} // namespace

// The handlers set here capture this, so the object must stay where it was built while the report
// can print. The label names are keys: the layout methods find the labels by them, so a name
// changed here must change there too.
TrptRegister::TrptRegister(TTable& table, const TRegisterClient& client, const QString& title)
    : FTable(table), FClient(client)
{
    Report.Title = title;
    Report.DataSet = &table;
    TReportBand& header = Report.PageHeader();
    header.Height = 1.0;
    const qreal width = Report.BandWidth();
    header.AddSystemLabel(TReportLabelKind::DateTime, {width - 2.5, 0, 2.5, 0.2}).Name = "QRSysData1";
    Label("QRSysData1")->Alignment = Qt::AlignRight | Qt::AlignTop;
    header.AddSystemLabel(TReportLabelKind::PageNumber, {0, 0, 1.5, 0.2}, "Page ").Name = "QRSysData2";
    TReportLabel& title3 = header.AddSystemLabel(TReportLabelKind::Title, {0, 0.25, width, 0.25});
    title3.Name = "QRSysData3";
    title3.Alignment = Qt::AlignHCenter | Qt::AlignTop;
    // The title is read when printing, so one changed later by SwitchMode shows without touching
    // the label.
    title3.OnPrint = [this](TReportLabel&, QString& text) {
        text = Report.Title + QStringLiteral(" (") + FClient.TaxYear + u')';
    };
    TReportLabel& name = header.AddLabel({0, 0.5, width, 0.2}, QString());
    name.Name = "ClientName";
    name.Alignment = Qt::AlignHCenter | Qt::AlignTop;
    name.Caption = TrimText(client.Name1) + QStringLiteral(" (") + client.ClientId + u')';
    TReportLabel& info = header.AddLabel({0, 0.65, width, 0.2}, TaxpayerIdText());
    info.Name = "lbClientInformation";
    info.Alignment = Qt::AlignHCenter | Qt::AlignTop;
    TReportLabel& sub = header.AddLabel({0, 0.8, width, 0.2}, QStringLiteral("Sorting Preference"));
    sub.Name = "lbSubTitle";
    sub.Alignment = Qt::AlignHCenter | Qt::AlignTop;
    sub.OnPrint = [this](TReportLabel&, QString& text) { text = SubTitle(); };

    TReportBand& columns = Report.ColumnHeader();
    columns.Height = 0.25;
    const struct { const char* Name; qreal X, W; const char* Caption; } headers[] = {
        {"lbNameControl", 0, 0.6, "Name"}, {"lbName", 0.6, 2.6, "Name"},
        {"lbTaxpayerID", 3.2, 1.2, "Taxpayer ID"}, {"lbStreet", 4.4, 2.6, "Street Address"}};
    for (const auto& h : headers)
        columns.AddLabel({h.X, 0, h.W, 0.2}, QString::fromLatin1(h.Caption)).Name = QString::fromLatin1(h.Name);

    TReportBand& detail = Report.Detail();
    detail.Height = 0.2;
    RegisterTrimmed(detail.AddDataLabel({0, 0, 0.6, 0.2}, "NameControl"), table);
    // RegisterTrimmed returns nothing, so the name goes to the last label added; another label
    // added in between would get it instead.
    detail.Labels().back()->Name = "NCtrl";
    RegisterTrimmed(detail.AddDataLabel({0.6, 0, 2.6, 0.2}, "Name1"), table);
    detail.Labels().back()->Name = "Name1";
    TReportLabel& tin = detail.AddDataLabel({3.2, 0, 1.2, 0.2}, "TIN");
    tin.Name = "TaxpayerId";
    tin.OnPrint = [this](TReportLabel&, QString& text) {
        text = FormatTaxpayerId(RegisterText(FTable, "TINType"), RegisterText(FTable, "TIN"), FClient.SuppressDashes);
    };
    RegisterTrimmed(detail.AddDataLabel({4.4, 0, 2.6, 0.2}, "Street"), table);
    detail.Labels().back()->Name = "StreetLine1";
    // The hash counts the non-void TINs of the lines printed.
    detail.BeforePrint = [this](TReportBand&, bool&) {
        if (RegisterFlag(FTable, "Void"))
            return;
        // Text that is not a whole number, such as 12-3456789, adds 0; 123456789 adds its full
        // value.
        bool ok = false;
        const qint64 value = TrimText(RegisterText(FTable, FHashField)).toLongLong(&ok);
        FHashOfTin += ok ? value : 0;
    };

    TReportBand& child = detail.AddChild(0.2);
    child.Name = "ChildBand1";
    child.AddLabel({0, 0, 0.6, 0.2}, QString()).Name = "lbVoid";
    TReportLabel& city = child.AddLabel({4.4, 0, 2.6, 0.2}, QString());
    city.Name = "CityStateZip";
    city.OnPrint = [this](TReportLabel&, QString& text) {
        text = RegisterFlag(FTable, "Foreign")
            ? RegisterText(FTable, "Street3")
            : FormatCityStateZip40(RegisterText(FTable, "City"), RegisterText(FTable, "State"),
                                   RegisterText(FTable, "Zip"), RegisterText(FTable, "ZipExt"));
    };

    TReportBand& summary = Report.Summary();
    summary.Height = 0.5;
    summary.AddLabel({0, 0.05, 2.2, 0.2}, QStringLiteral("Total recipients recorded:")).Name = "lbTotalRecords";
    TReportLabel& total = summary.AddLabel({2.2, 0.05, 1.5, 0.2}, QString());
    total.Name = "TotalRecords";
    // Asks the table and does not count the lines printed. Nothing here leaves void rows out,
    // though the hash does.
    total.OnPrint = [this](TReportLabel&, QString& text) { text = QString::number(FTable.RecordCount()); };
    summary.AddLabel({0, 0.25, 2.2, 0.2}, QStringLiteral("Hash of Taxpayer ID:")).Name = "lbHashOfTIN";
    TReportLabel& hash = summary.AddLabel({2.2, 0.25, 2, 0.2}, QString());
    hash.Name = "HashOfTIN";
    hash.OnPrint = [this](TReportLabel&, QString& text) { text = QString::number(FHashOfTin); };

    // Every generation starts the hash again, so the preview and its print agree.
    Report.BeforePrint = [this](TReport&) { FHashOfTin = 0; };
}

QString RegisterFieldText(TDataSet& row, const char* field)
{
    return RegisterText(row, QLatin1String(field));
}

bool RegisterFieldFlag(TDataSet& row, const char* field)
{
    return RegisterFlag(row, field);
}

TReportLabel* TrptRegister::Label(const char* name)
{
    // Searches band by band and the first match wins, so a name must be unique across the bands.
    // The base constructor already calls this before it adds the child band, when that pointer has
    // nothing to point to.
    for (TReportBand* band : {&Report.PageHeader(), &Report.ColumnHeader(), &Report.Detail(), Report.Detail().Child(),
                              &Report.Summary()})
        if (band)
            if (TReportLabel* label = band->FindLabel(QString::fromLatin1(name)))
                return label;
    // Callers in these classes use the result without a test, so a name they pass must belong to a
    // label already added.
    return nullptr;
}

QString TrptRegister::TaxpayerIdText() const
{
    return TrimText(QStringLiteral("Taxpayer ID ") + FormatTaxpayerId(FClient.TinType, FClient.Tin, FClient.SuppressDashes));
}

QFont ReportFont(int points, bool bold, bool underline)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// The first row whose index name matches in any case wins. On false, text is left as the caller
// passed it.
bool FindReportSubTitle(std::span<const TReportSubTitle> rows, const QString& indexName, QString& text)
{
    for (const TReportSubTitle& row : rows)
        if (indexName.compare(QLatin1String(row.Index), Qt::CaseInsensitive) == 0) {
            text = LoadStr(row.StringId);
            return true;
        }
    return false;
}

QString TrptRegister::SubTitle()
{
    QString text;
    return FindReportSubTitle(kRegisterSubTitles, FTable.IndexName(), text) ? text : Label("lbSubTitle")->Caption;
}

// Builds on what the base constructor has made: the dereferenced child band and the labels looked
// up by name must exist by now.
Trpt1099Register::Trpt1099Register(TTable& table, const TRegisterClient& client, const QString& title)
    : TrptRegister(table, client, title)
{
    TReportBand& columns = Report.ColumnHeader();
    Label("lbName")->Caption = QStringLiteral("Recipient's Name");
    TReportBand& detail = Report.Detail();
    detail.AddDataLabel({6.0, 0, 1.0, 0.2}, "Account").Name = "AccountNo";
    detail.AddDataLabel({7.0, 0, 0.5, 0.2}, "Apartment").Name = "AptNo";
    columns.AddLabel({6.0, 0, 1.0, 0.2}, QStringLiteral("Account")).Name = "lbAccount";
    columns.AddLabel({7.0, 0, 0.5, 0.2}, QStringLiteral("Apt.")).Name = "lbApt";
    TReportBand& child = *detail.Child();
    RegisterTrimmed(child.AddDataLabel({0.6, 0, 2.6, 0.2}, "Name2"), table);
    child.Labels().back()->Name = "Name2";
    child.AddLabel({3.2, 0, 1.2, 0.2}, QString()).Name = "lbSecondTINNotice";
    TReportLabel& point = child.AddLabel({6.0, 0, 1.0, 0.2}, QString());
    point.Name = "DeliveryPoint";
    point.OnPrint = [this](TReportLabel&, QString& text) {
        const QString value = RegisterText(FTable, "DeliveryPoint");
        text = value.isEmpty() ? QString() : QStringLiteral("DP ") + value;
    };
    Label("lbVoid")->OnPrint = [this](TReportLabel&, QString& text) {
        text = VoidMark(RegisterFlag(FTable, "CorrectedG"), RegisterFlag(FTable, "CorrectedC"),
                        RegisterFlag(FTable, "Void"));
    };
}

// Delegating first means the standard labels exist when ApplyDescription moves them. The
// description is kept by address and read while printing, so it must outlive the listing.
Trpt1099Register::Trpt1099Register(TTable& table, const TRegisterClient& client,
                                   const TRegisterDescription& description)
    : Trpt1099Register(table, client, QLatin1String(description.Title))
{
    FDescription = &description;
    // The delegated constructor has finished by now, so if the layout throws, the destructor still
    // runs and takes this entry out.
    RegistersOpen().insert(FDescription);
    ApplyDescription();
}

bool Trpt1099Register::Exists(const TRegisterDescription& description)
{
    return RegistersOpen().contains(&description);
}

void Trpt1099Register::PlaceLabel(const char* name, qreal x, qreal width, int points)
{
    // Only the horizontal place and the point size change. Top, height, bold and underline stay,
    // so a caller sets those itself where it needs others.
    TReportLabel* label = Label(name);
    label->Rect.moveLeft(x);
    label->Rect.setWidth(width);
    label->Font = ReportFont(points, label->Font.bold(), label->Font.underline());
}

// The order matters: the standard labels are placed first, LayOutCells then switches the column
// labels off for a listing with its own columns, and the extra cells come last so that they stay
// on in both cases.
void Trpt1099Register::ApplyDescription()
{
    FHashField = QLatin1String(FDescription->HashField);
    LayOutHeader();
    LayOutRecord();
    LayOutSummary();
    if (!FDescription->Cells.empty())
        LayOutCells();
    AddCells(FDescription->ExtraCells);
}

// A listing of its own columns: the 1099 columns are switched off, the
// page header, the hash and the summary stay.
void Trpt1099Register::LayOutCells()
{
    TReportBand* bands[] = {&Report.ColumnHeader(), &Report.Detail(), Report.Detail().Child()};
    // Labels are disabled, not removed, so Label still finds them. The listing's own cells must be
    // added after this loop or they would be switched off too.
    for (TReportBand* band : bands)
        for (const auto& label : band->Labels())
            label->Enabled = false;
    AddCells(FDescription->Cells);
}

void Trpt1099Register::AddCells(std::span<const TRegisterCell> cells)
{
    TReportBand* bands[] = {&Report.ColumnHeader(), &Report.Detail(), Report.Detail().Child()};
    for (const TRegisterCell& cell : cells) {
        TReportBand& band = *bands[std::clamp(cell.Line, 0, 2)];
        const qreal height = cell.Line == 2 ? kRegisterLine2 : kRegisterLine1;
        // A width of 0 means up to the right edge of the band: at 6.0 on a band of 7.5 that is
        // 1.5. Such a cell is not clipped either.
        const qreal width = cell.Width > 0 ? cell.Width : Report.BandWidth() - cell.X;
        TReportLabel& label = band.AddLabel({cell.X, cell.Y, width, height}, QLatin1String(cell.Text));
        label.Font = ReportFont(cell.Line == 0 ? kRegisterHeaderPoints : kRegisterDetailPoints, false, cell.Underline);
        label.Clip = cell.Width > 0 && cell.Line > 0; // captions are never cut
        if (cell.Kind == TRegisterCellKind::Caption)
            continue;
        // The cell is captured by reference, so the description's cell tables must live as long as
        // the report. The handler's result replaces the text the label was created with.
        label.OnPrint = [this, &cell](TReportLabel&, QString& text) {
            switch (cell.Kind) {
            case TRegisterCellKind::Field: text = TrimText(RegisterText(FTable, QLatin1String(cell.Field))); break;
            case TRegisterCellKind::Flag: text = RegisterFlag(FTable, cell.Field) ? QLatin1String(cell.Text) : QString(); break;
            case TRegisterCellKind::Custom: text = cell.Format ? cell.Format(FTable, FClient) : QString(); break;
            case TRegisterCellKind::Date: text = PrintedDate(FTable.FindField(QLatin1String(cell.Field)), QLatin1String(cell.Mask)); break;
            case TRegisterCellKind::Whole: text = PrintedWhole(FTable.FindField(QLatin1String(cell.Field))); break;
            case TRegisterCellKind::Decimal: text = PrintedDecimal(FTable.FindField(QLatin1String(cell.Field))); break;
            case TRegisterCellKind::Caption: break;
            }
        };
    }
}

// Moves the header labels to the description's columns. The 0.05 taken off some widths leaves a
// gap, so the underlines of neighbouring columns do not run together: a TIN column at 3.0 with the
// street at 4.2 is 1.15 wide.
void Trpt1099Register::LayOutHeader()
{
    const TRegisterDescription& d = *FDescription;
    const TRegisterGeometry g = RegisterGeometry(d, Report.BandWidth());
    Label("QRSysData1")->Font = ReportFont(d.DateTimePoints);
    Label("QRSysData2")->Font = ReportFont(kRegisterHeaderPoints);
    for (const char* name : {"QRSysData3", "ClientName", "lbClientInformation", "lbSubTitle"}) {
        PlaceLabel(name, kRegisterHeaderLeft, kRegisterHeaderRight - kRegisterHeaderLeft, kRegisterHeaderPoints);
        Label(name)->Font.setBold(true);
    }
    // Takes the place of the base handler, so the description's own subtitles are tried before the
    // shared ones.
    Label("lbSubTitle")->OnPrint = [this](TReportLabel&, QString& text) { text = DescribedSubTitle(); };

    // Column header, underlined over each column's width.
    const struct {
        const char* Name;
        qreal X, Width;
        QString Caption;
    } columns[] = {
        {"lbNameControl", 0, d.NameControlWidth, QStringLiteral("Name")},
        {"lbName", d.NameX, d.NameWidth, QLatin1String(d.NameCaption)},
        {"lbTaxpayerID", d.TinX, d.StreetX - d.TinX - 0.05, QStringLiteral("Taxpayer ID")},
        {"lbStreet", d.StreetX, g.StreetWidth - 0.05, QStringLiteral("Street Address")},
        {"lbApt", d.AptX, g.AccountLeft - d.AptX - 0.05, QStringLiteral("Apt.")},
        {"lbAccount", g.AccountLeft, g.AccountWidth, QLatin1String(d.AccountCaption)},
    };
    for (const auto& column : columns) {
        PlaceLabel(column.Name, column.X, column.Width, kRegisterHeaderPoints);
        TReportLabel* label = Label(column.Name);
        label->Font.setUnderline(true);
        // A right-aligned caption gets no padding, as trailing blanks would push its text away
        // from the right edge.
        const bool rightAligned = d.AccountRight && qstrcmp(column.Name, "lbAccount") == 0;
        label->Caption = rightAligned ? column.Caption : RegisterPadded(column.Caption, label->Font, column.Width);
    }
    Label("lbAccount")->Alignment = (d.AccountRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
}

// Line 1 and line 2 of a record.
void Trpt1099Register::LayOutRecord()
{
    const TRegisterDescription& d = *FDescription;
    const qreal band = Report.BandWidth();
    const TRegisterGeometry g = RegisterGeometry(d, band);
    Report.Detail().Height = kRegisterLine1;
    Report.Detail().Child()->Height = d.Line2Height > 0 ? d.Line2Height : kRegisterLine2;
    // Both lines use the same column positions, so Name2 stands below Name1 and the city below the
    // street. The street is clipped only when it has a width of its own; otherwise it is sized to
    // end at the apartment column.
    const struct {
        const char* Name;
        qreal X, Width;
        bool Clip;
        qreal Height;
    } cells[] = {
        {"NCtrl", 0, d.NameControlWidth, true, kRegisterLine1},
        {"Name1", d.NameX, d.NameWidth, true, kRegisterLine1},
        {"TaxpayerId", d.TinX, d.StreetX - d.TinX, false, kRegisterLine1},
        {"StreetLine1", d.StreetX, g.StreetWidth, d.StreetWidth > 0, kRegisterLine1},
        {"AptNo", d.AptX, g.AccountLeft - d.AptX, false, kRegisterLine1},
        {"AccountNo", g.AccountLeft, g.AccountWidth, false, kRegisterLine1},
        {"lbVoid", 0, d.NameX, false, kRegisterLine2},
        {"Name2", d.NameX, d.NameWidth, true, kRegisterLine2},
        {"lbSecondTINNotice", d.TinX, d.StreetX - d.TinX, false, kRegisterLine2},
        {"CityStateZip", d.StreetX, g.StreetWidth, d.StreetWidth > 0, kRegisterLine2},
        {"DeliveryPoint", d.DeliveryPointX, band - d.DeliveryPointX, false, kRegisterLine2},
    };
    for (const auto& cell : cells) {
        PlaceLabel(cell.Name, cell.X, cell.Width, kRegisterDetailPoints);
        Label(cell.Name)->Clip = cell.Clip;
        Label(cell.Name)->Rect.setHeight(cell.Height);
    }
    Label("NCtrl")->OnPrint = nullptr; // the name control as stored
    TReportLabel* account = Label("AccountNo");
    account->Alignment = (d.AccountRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    // The label stops being a field label, so the description's function supplies the text, called
    // for the row being printed.
    if (d.Account) {
        account->Kind = TReportLabelKind::Text;
        account->OnPrint = [this](TReportLabel&, QString& text) { text = FDescription->Account(FTable); };
    }
    if (d.SecondTinNotice)
        Label("lbSecondTINNotice")->OnPrint = [this](TReportLabel&, QString& text) {
            text = RegisterFlag(FTable, "SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
        };
}

// The count and the hash, one row each.
void Trpt1099Register::LayOutSummary()
{
    const TRegisterDescription& d = *FDescription;
    Report.Summary().Height = 2 * kRegisterSummaryRow + 0.05;
    const struct {
        const char* Name;
        qreal X;
        int Row;
    } totals[] = {{"lbTotalRecords", 0.46, 0}, {"TotalRecords", d.SummaryValueX, 0},
                  {"lbHashOfTIN", 0.46, 1},    {"HashOfTIN", d.SummaryValueX, 1}};
    Label("lbTotalRecords")->Caption = QLatin1String(d.CountCaption);
    Label("lbHashOfTIN")->Caption = QLatin1String(d.HashCaption);
    for (const auto& total : totals) {
        PlaceLabel(total.Name, total.X, 1.5, kRegisterDetailPoints);
        Label(total.Name)->Rect.moveTop(total.Row * kRegisterSummaryRow);
        Label(total.Name)->Rect.setHeight(kRegisterSummaryRow);
    }
}

// Asks in order of preference: the description's own rows, the natural order, the shared list, and
// last the label's caption. A description can thus reword a shared entry by naming the same index.
QString Trpt1099Register::DescribedSubTitle()
{
    QString text;
    if (FindReportSubTitle(FDescription->SubTitles, FTable.IndexName(), text)
        || FindReportSubTitle(kRegisterNaturalOrder, FTable.IndexName(), text))
        return text;
    return SubTitle();
}

Trpt1099Register::~Trpt1099Register()
{
    if (FDescription)
        RegistersOpen().remove(FDescription);
    // The table was handed in and lives on, so a filter left by a mode would hide rows from its
    // next user. An active filter is dropped whoever set it.
    if (FTable.Filtered()) {
        FTable.SetFiltered(false);
        FTable.SetFilter(QString());
    }
}

// The strongest mark comes first: a void record shows VOID even when corrected, and with both
// correction flags set (C) wins over (G).
QString Trpt1099Register::VoidMark(bool correctedG, bool correctedC, bool isVoid)
{
    if (isVoid)
        return QStringLiteral("VOID");
    if (correctedC)
        return QStringLiteral("(C)");
    if (correctedG)
        return QStringLiteral("(G)");
    return {};
}

// Keeps the first word and its blank: "1099-MISC Listing" with the mode "Missing TIN Register"
// becomes "1099-MISC Missing TIN Register". A title without a blank is replaced whole. As only the
// first word survives, a second switch swaps the mode name and does not append to it.
QString Trpt1099Register::ModeTitle(const QString& title, const QString& mode)
{
    const qsizetype blank = title.indexOf(u' ');
    return (blank < 0 ? QString() : title.left(blank + 1)) + mode;
}

// The filter text is set before filtering is switched on, so switching on starts with the new
// text. childBand decides whether a record prints its second line.
void Trpt1099Register::SwitchMode(const QString& name, const QString& filter, bool childBand)
{
    Report.Title = ModeTitle(Report.Title, name);
    FTable.SetFilter(filter);
    FTable.SetFiltered(true);
    Report.Detail().Child()->Enabled = childBand;
}

// Turning the mode on limits the listing to rows with an empty TIN, one line each. With false only
// the flag changes.
void Trpt1099Register::SetMissingTinMode(bool on)
{
    FMissingTinMode = on;
    if (on)
        SwitchMode(QStringLiteral("Missing TIN Register"), QStringLiteral("TIN = \"\""), false);
}

// Results are compared as text: 1 and 3 are listed, 0 and 5 are not.
void Trpt1099Register::SetTinErrorMode(bool on)
{
    FTinErrorMode = on;
    if (on)
        SwitchMode(QStringLiteral("TIN Matching Error Register"),
                   QStringLiteral("(BULKTINRESULT>\"0\") AND (BULKTINRESULT<>\"5\")"), false);
}

// Unlike the other two modes this one keeps the second line, which carries the city and state.
void Trpt1099Register::SetCfspExceptionMode(bool on)
{
    FCfspExceptionMode = on;
    if (on)
        SwitchMode(QStringLiteral("CFSP Exception Register"), QStringLiteral("CFSP = \"\""), true);
}

// An old notice goes away before a new one appears, and either callback may be left empty. The
// empty test must see the table with the mode's filter still on, so this has to run before the
// listing is destroyed.
void Trpt1099Register::ReportAfterPreview(const std::function<void()>& hideNotice,
                                          const std::function<void(const QString&, const QString&)>& showNotice)
{
    if (hideNotice)
        hideNotice();
    if (FTable.IsEmpty() && showNotice)
        showNotice(Report.Title, QStringLiteral("There are no records to report"));
}

bool AskReportOutput(TfmControlReportDlg& dialog, TReportOutputKind kind, const QString& formName, bool* truncateTins)
{
    // Indexed by the enum value, so the captions must keep the order of TReportOutputKind.
    static const QString captions[] = {QStringLiteral("Control Report"), QStringLiteral("Register Listing"),
                                       QStringLiteral("Missing TIN Register"), QStringLiteral("CFSP Exception Register"),
                                       QStringLiteral("TIN Matching Error Register")};
    dialog.setWindowTitle(captions[int(kind)]);
    const bool control = kind == TReportOutputKind::ControlReport;
    if (control && FormTypeHasFact(formName, FormTypeFiledWithSsa))
        dialog.SetTruncationDisabled();
    if (Prompter().RunDialog(dialog) != QDialog::Accepted)
        Abort();
    // Written only for a control report; otherwise the caller's variable keeps the value it had.
    if (control && truncateTins)
        *truncateTins = dialog.TruncateTins();
    return dialog.ItemIndex() == 1;
}
