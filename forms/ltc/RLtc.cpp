/*
 * Describes the control report as tables of header, detail and summary cells, and supplies the
 * functions for cells that no single field can fill. The report engine passes a row to such a
 * function and prints the text it returns. LtcControlReport gives out the finished description,
 * used both by TrptLTC and by the form description. Column positions are shared constants, so the
 * header, the cells and the address settings move together.
 */
#include "forms/ltc/RLtc.h"

#include <QDate>

#include "foundation/Pelm.h"
#include "platform/Field.h"
#include "platform/DataSet.h"

namespace {

// Columns: marks, the policyholder's block, the TIN, the insured's block,
// the insured's SSN with the box texts under it, then the two amounts.
constexpr qreal kRLtcB = 0.52, kRLtcC = 2.60, kRLtcInsured = 3.45, kRLtcSsn = 5.21;
// Each width runs to the next column less a gap of 0.05: 2.60 - 0.52 - 0.05 = 2.03 for the
// policyholder and 5.21 - 3.45 - 0.05 = 1.71 for the insured.
constexpr qreal kRLtcBWidth = kRLtcC - kRLtcB - 0.05, kRLtcInsuredWidth = kRLtcSsn - kRLtcInsured - 0.05;
constexpr qreal kRLtcBox1 = 6.70, kRLtcBox2 = 7.48;

// The insured's five lines, built and closed up as the policyholder's are;
// its ZIP without the extension.
std::array<QString, 5> LtcInsuredBlock(const TControlRow& row)
{
    // Trims the name and street lines; the last line of the block is built separately below.
    const auto line = [&](const char* field) { return TrimText(row.Text(field)); };
    std::array<QString, 5> block{line("InsName1"), line("InsName2"), line("InsStreet"), line("InsStreet2"), QString()};
    // A foreign address has its whole last line in InsStreet3. Otherwise the stored ZIP is cut to
    // five digits, so 123456789 gives 12345, and the extension is passed as empty.
    block[4] = row.Flag("Foreign")
        ? row.Text("InsStreet3")
        : FormatCityStateZip40(row.Text("InsCity"), row.Text("InsState"), row.Text("InsZip").left(5), QString());
    CloseUpAddressBlock(block);
    return block;
}

// The line number is a template argument because a custom cell takes a function of the row alone;
// each of the five cells gets its own instance. Line must be from 1 to 5.
template <int Line>
QString LtcInsuredLine(const TControlRow& row)
{
    return LtcInsuredBlock(row)[Line - 1];
}

// The corrected mark of this form, C winning.
QString LtcCorrection(const TControlRow& row)
{
    if (row.Flag("CorrectedC"))
        return QStringLiteral("COR-C");
    // With neither mark set the cell stays empty.
    return row.Flag("CorrectedG") ? QStringLiteral("COR-G") : QString();
}

// Box 3: "Reimbursed" wins over "Per Diem".
QString LtcBox3(const TControlRow& row)
{
    if (row.Flag("Reimbursed"))
        return QStringLiteral("Reimbursed");
    return row.Flag("PerDiem") ? QStringLiteral("Per Diem") : QString();
}

// Box 5: "Terminally ill " wins over "Chronically ill ", then the date certified.
QString LtcBox5(const TControlRow& row)
{
    // The trailing space separates the illness from the date that may follow. With neither mark
    // the text starts empty and the date can stand alone.
    QString text = row.Flag("Terminal") ? QStringLiteral("Terminally ill ")
        : row.Flag("Chronic")            ? QStringLiteral("Chronically ill ")
                                         : QString();
    // The field is looked up in the table itself, as its null state and date value are needed and
    // not its text.
    TField* certified = row.Table.FindField(QStringLiteral("Certified"));
    // The pointer is tested first, since the later tests use it. A missing field, a null value or
    // an invalid date leaves just the illness text. A terminal illness certified on 5 March 2024
    // gives "Terminally ill Certified 03/05/2024".
    if (certified && !certified->IsNull() && certified->AsDate().isValid())
        text += QStringLiteral("Certified ") + certified->AsDate().toString(QStringLiteral("MM/dd/yyyy"));
    return text;
}

constexpr TControlHeaderCell kRLtcHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kRLtcB, 0, TCellAlign::Left, "Policyholder"},
    {1, kRLtcC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, kRLtcInsured, 0, TCellAlign::Left, "Insured"},
    {1, kRLtcSsn, 0, TCellAlign::Left, "SS Number"},
    {1, 6.05, 0, TCellAlign::Left, "Gross LTC"},
    {1, 6.84, 0, TCellAlign::Left, "Acc Death"},
};

// Every cell is listed: the corrected mark is this form's own.
constexpr TControlCell kRLtcDetail[] = {
    CellOf(1, 0, TCellKind::Field, "", "NameControl", 0.50),
    CellOf(2, 0, TCellKind::Flag, "VOID", "Void"),
    CellCustom(3, 0, LtcCorrection),
    CellOf(4, 0, TCellKind::Flag, "Foreign", "Foreign"),
    CellOf(5, 0, TCellKind::Prefixed, "DP ", "DeliveryPoint"),
    CellOf(1, kRLtcB, TCellKind::Address, "", "", kRLtcBWidth),
    CellOf(2, kRLtcB, TCellKind::Address, "", "", kRLtcBWidth),
    CellOf(3, kRLtcB, TCellKind::Address, "", "", kRLtcBWidth),
    CellOf(4, kRLtcB, TCellKind::Address, "", "", kRLtcBWidth),
    CellOf(5, kRLtcB, TCellKind::Address, "", "", kRLtcBWidth),
    CellOf(6, kRLtcB, TCellKind::Prefixed, "ACCT: ", "Account", kRLtcBWidth),
    CellOf(1, kRLtcC, TCellKind::Tin),
    CellOf(2, kRLtcC, TCellKind::W9Date, "", "W9Date"),
    CellCustom(1, kRLtcInsured, LtcInsuredLine<1>, TCellAlign::Left, kRLtcInsuredWidth),
    CellCustom(2, kRLtcInsured, LtcInsuredLine<2>, TCellAlign::Left, kRLtcInsuredWidth),
    CellCustom(3, kRLtcInsured, LtcInsuredLine<3>, TCellAlign::Left, kRLtcInsuredWidth),
    CellCustom(4, kRLtcInsured, LtcInsuredLine<4>, TCellAlign::Left, kRLtcInsuredWidth),
    CellCustom(5, kRLtcInsured, LtcInsuredLine<5>, TCellAlign::Left, kRLtcInsuredWidth),
    CellOf(6, kRLtcInsured, TCellKind::Prefixed, "EMAIL: ", "Email"),
    CellOf(1, kRLtcSsn, TCellKind::Tin, "SSN", "InsTIN"),
    CellCustom(2, kRLtcSsn, LtcBox3),
    CellOf(3, kRLtcSsn, TCellKind::Flag, "Qual. contract", "Qualified"),
    CellCustom(4, kRLtcSsn, LtcBox5, TCellAlign::Left, 7.50 - kRLtcSsn),
    CellAmount(1, kRLtcBox1, "Box1"),
    CellAmount(1, kRLtcBox2, "Box2"),
};

// The two totals stand on separate rows, Box1 on the first and Box2 on the second, beside the
// count and the hash. The description's SummaryRows has to match the highest row used here.
constexpr TControlCell kRLtcSummary[] = {
    CellCaption(1, kRLtcB, "Total policyholders recorded:"),
    CellOf(1, 2.21, TCellKind::Count),
    CellCaption(2, kRLtcB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.21, TCellKind::Hash),
    CellAmount(1, kRLtcBox1, "Box1", TCellKind::Total),
    CellAmount(2, 7.49, "Box2", TCellKind::Total),
};

// The register listing in RLtcReg.cpp carries the same pair, so a change here usually belongs
// there too.
constexpr TControlSubTitle kRLtcSubTitles[] = {{"IX_NAME1", 547}};

const TControlReportDescription kRLtcControlReport = {
    .Title = "1099-LTC Control Report",
    .SubTitles = kRLtcSubTitles,
    .ColumnHeader = kRLtcHeader,
    .CommonCells = false,
    .AddressX = kRLtcB,
    .AddressWidth = kRLtcBWidth,
    .TinX = kRLtcC,
    .Detail = kRLtcDetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.104,
    .Summary = kRLtcSummary,
    .SummaryRows = 2,
};

} // namespace

// The form description stores the address of this object, so it must remain a file-level constant.
const TControlReportDescription& LtcControlReport()
{
    return kRLtcControlReport;
}
