/*
 * Describes the 1099-K control report as data, with small functions for the cells that no single
 * field can fill. Such a function gets the row, which also carries the client, and returns the
 * finished text, or an empty string where there is nothing to show. The detail pairs the months
 * half a year apart on six lines and adds a seventh for the PSE; the summary lists the twelve
 * months one below the other.
 */
#include "forms/k/RK.h"

#include "foundation/Pelm.h"

namespace {

// B is the address, C the taxpayer ID, and D the right edge of the gross amount and the count. The
// months follow in two columns, E and F, each with the right edge of its amount.
constexpr qreal kKB = 0.60, kKBWidth = 2.37, kKC = 2.99, kKD = 4.82;
constexpr qreal kKE = 4.90, kKEAmount = 6.13, kKF = 6.25, kKFAmount = 7.46;
constexpr int kKMonthFont = 10;
// The same character opens the footnote on MCC in kKSummary; the two must stay alike.
const QChar kKNoteMark(0xB9); // superscript one

QString KHeaderTinSuffix(const TControlRow& row)
{
    QString suffix;
    // Adding 4 skips "T99K", so "T99KPSE" gives " (PSE)". Each flag that is set adds its part, so
    // a client with two gets both, whereas TfwK::PayerTinSuffix shows only the last.
    for (const char* kind : {"T99KPSE", "T99KEPF", "T99KTPP"})
        if (row.Client.Flag(kind))
            suffix += QStringLiteral(" (") + QLatin1String(kind + 4) + u')';
    return suffix;
}

QString KMerchantCode(const TControlRow& row)
{
    // Trimmed first, so that blanks do not count towards the four places: "742" becomes 0742.
    return QStringLiteral("MCC: ") + PadLeftZeros(4, TrimText(row.Text("MCC"))) + kKNoteMark;
}

QString KTransactionType(const TControlRow& row)
{
    // Third party is tested first and so wins if both marks are set.
    if (row.Flag("TypeTP"))
        return QStringLiteral("(3RD PARTY)");
    return row.Flag("TypePC") ? QStringLiteral("(PAY CARD)") : QString();
}

// The client's own name and telephone when it is the PSE, else the row's.
QString KPseLine(const TControlRow& row)
{
    // For a client that is the PSE, TfwK::PSEFieldsToUse leaves the row's two fields empty, so the
    // text has to come from the client.
    const bool own = row.Client.Flag("T99KPSE");
    const QString name = own ? row.Client.Name1 : row.Text("PSENameToUse");
    const QString phone = own ? row.Client.Text("TelephoneForQuestions") : row.Text("PSEPhoneToUse");
    return QStringLiteral("PSE: ") + TrimText(name) + QStringLiteral(" / ") + TrimText(phone);
}

QString KDefaultPseName(const TControlRow& row)
{
    // Without a default the label is left out too.
    const QString name = row.Client.Text("T99KPSEName");
    return IsNotBlank(name) ? QStringLiteral("Default PSE Name:  ") + name : QString();
}

QString KDefaultPsePhone(const TControlRow& row)
{
    const QString phone = row.Client.Text("T99KPSEPhone");
    return IsNotBlank(phone) ? QStringLiteral("Default PSE Phone:  ") + phone : QString();
}

constexpr TControlHeaderCell kKHeader[] = {
    {1, 3.82, 0, TCellAlign::Left, "Gross Amount", 0, 0, false},
    {2, 0.01, 0, TCellAlign::Left, "Name"},
    {2, kKB, 0, TCellAlign::Left, "Name and Address", 14, 14},
    {2, kKC, 0, TCellAlign::Left, "Taxpayer ID"},
    {2, 3.82, 0, TCellAlign::Left, "No of Purchases"},
    {2, kKE, 7.47 - kKE, TCellAlign::Centre, "Monthly Distribution", 15, 18},
};

// The month serves as both caption and field name, so it must be spelled exactly like the field.
#define K_MONTHS(line, first, second)                                                         \
    CellCaption(line, kKE, first, kKMonthFont), CellAmount(line, kKEAmount, first),          \
        CellCaption(line, kKF, second, kKMonthFont), CellAmount(line, kKFAmount, second)

constexpr TControlCell kKDetail[] = {
    CellAmount(1, kKD, "Gross"),
    K_MONTHS(1, "Jan", "Jul"),
    CellAmount(2, kKD, "NumTrx", TCellKind::Number),
    K_MONTHS(2, "Feb", "Aug"),
    CellCustom(3, kKC, KMerchantCode),
    CellCustom(3, kKD, KTransactionType, TCellAlign::Right),
    K_MONTHS(3, "Mar", "Sep"),
    CellOf(4, kKC, TCellKind::Prefixed, "ACC: ", "Account"),
    K_MONTHS(4, "Apr", "Oct"),
    CellOf(5, kKC, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    K_MONTHS(5, "May", "Nov"),
    CellOf(6, kKB, TCellKind::Prefixed, "EMAIL: ", "Email", kKBWidth),
    K_MONTHS(6, "Jun", "Dec"),
    CellCustom(7, kKB, KPseLine),
};

// Caption and field name are one here as well. The amount goes to the far right edge, across both
// month columns.
#define K_MONTH_TOTAL(row, month) CellCaption(row, kKE, month, kKMonthFont), CellAmount(row, kKFAmount, month, TCellKind::Total)

// The M ends the hex escape in the footnote; a letter from A to F in its place would be read as
// part of it.
constexpr TControlCell kKSummary[] = {
    CellCaption(1, 0.60, "Total recipients recorded:"),
    CellOf(1, 2.12, TCellKind::Count),
    CellAmount(1, kKD, "Gross", TCellKind::Total),
    K_MONTH_TOTAL(1, "Jan"),
    CellCaption(2, 0.60, "Hash of Taxpayer ID:"),
    CellOf(2, 2.12, TCellKind::Hash),
    CellAmount(2, kKD, "", TCellKind::CountTotal),
    K_MONTH_TOTAL(2, "Feb"),
    K_MONTH_TOTAL(3, "Mar"),
    CellCaption(4, 0.60, "\xB9MCC = Merchant Category Code"),
    K_MONTH_TOTAL(4, "Apr"),
    K_MONTH_TOTAL(5, "May"),
    CellCustom(6, 0.60, KDefaultPseName),
    K_MONTH_TOTAL(6, "Jun"),
    CellCustom(7, 0.60, KDefaultPsePhone),
    K_MONTH_TOTAL(7, "Jul"),
    K_MONTH_TOTAL(8, "Aug"),
    K_MONTH_TOTAL(9, "Sep"),
    K_MONTH_TOTAL(10, "Oct"),
    K_MONTH_TOTAL(11, "Nov"),
    K_MONTH_TOTAL(12, "Dec"),
};

#undef K_MONTHS
#undef K_MONTH_TOTAL

constexpr TControlSubTitle kKSubTitles[] = {{"IX_NAME1", 592}};
// The texts and, below, the flags of the client that the functions above read.
constexpr const char* kKClientTexts[] = {"TelephoneForQuestions", "T99KPSEName", "T99KPSEPhone"};
constexpr const char* kKClientFlags[] = {"T99KPSE", "T99KEPF", "T99KTPP"};

// CountField supplies the field for the CountTotal cell, which names none itself. With these
// heights a recipient takes 0.21 + 6 * 0.18 + 0.04 = 1.33.
const TControlReportDescription kKControlReport = {
    .Title = "1099-K Control Report",
    .HeaderTinSuffix = KHeaderTinSuffix,
    .SubTitles = kKSubTitles,
    .ColumnHeader = kKHeader,
    .AddressX = kKB,
    .AddressWidth = kKBWidth,
    .TinX = kKC,
    .ForeignFontSize = 10,
    .Detail = kKDetail,
    .DetailLines = 7,
    .FirstLineHeight = 0.21,
    .LineHeight = 0.18,
    .SeparatorHeight = 0.04,
    .CountField = "NumTrx",
    .Summary = kKSummary,
    .SummaryRows = 12,
    .ClientTexts = kKClientTexts,
    .ClientFlags = kKClientFlags,
};

} // namespace

const TControlReportDescription& KControlReport()
{
    return kKControlReport;
}
