// The control reports and register listings of 1099-R and 1099-S read from
// their generated pages: each return's block, the short page header whose
// subtitle and filer's TIN close the summary, 1099-S's two header rows, the
// totals that leave void returns out, and the listings' own texts.
#include "forms/r/RR.h"
#include "forms/r/RRReg.h"
#include "forms/s/RS.h"
#include "forms/s/RSReg.h"
#include "ReportPagesSupport.h"

namespace {

// Checks the generated pages of the 1099-R and 1099-S reports by the text and position of their
// items. A case opens the table of one form, adds returns, chooses a sort index where the subtitle
// matters, and builds the report; Prepare has to run before the pages can be read. The block tests
// hand whole tables of cells to ExpectBlocks, while the summary tests find one item and measure
// the others from it, so they do not depend on where the band falls on the page. The returns live
// in the shared FTable, which the register test closes before it opens the other form.
class RSReports : public ReportBlocksTest {
protected:
    // The creating function and the table name belong together: 1099-R uses T009 and 1099-S uses
    // T00S.
    void OpenR() { Open(Create1099RTable, QStringLiteral("T009")); }
    void OpenS() { Open(Create1099STable, QStringLiteral("T00S")); }

    // The item on page 1 reading `text`, or a failure.
    const TReportPageItem& Found(const TReport& report, const char* text)
    {
        const TReportPageItem* item = Item(report, QLatin1String(text));
        // Records the failure but lets the test go on, which is why a substitute item is needed
        // below.
        EXPECT_NE(item, nullptr) << text;
        // Static, because the function returns a reference that must outlive the call. A text that
        // is not found thus gives an empty item instead of a null pointer, and position checks on
        // it may fail as well.
        static const TReportPageItem none{};
        return item ? *item : none;
    }
};

// ---- 1099-R ------------------------------------------------------------------------------------

TEST_F(RSReports, RBlocks)
{
    OpenR();
    // Each amount is different, so a figure printed beside the wrong box is noticed. ReportMoney
    // counts in ten-thousandths: 12345 * 1000 is 12,345,000 and prints as 1,234.50, while 2 *
    // kReportUnit prints as 2.00. A cell gives text, position across, a flag set for amounts, and
    // the row in the block counted from 1. Amounts end at their position, so those at 6.07 stay
    // clear of the notes that start at 6.16. "DAYTON CITY" and "covington" show that localities
    // are recased from either side. An empty text means that nothing is to print in that place.
    const TBlockCase cases[] = {
        {"EVERY BOX",
         {{"NameControl", "EVER"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Street", "1 MAIN ST"},
          {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"Gross", ReportMoney(12345 * 1000)},
          {"Taxable", ReportMoney(2 * kReportUnit)}, {"Capital", ReportMoney(3 * kReportUnit)},
          {"Federal", ReportMoney(4 * kReportUnit)}, {"Employee", ReportMoney(5 * kReportUnit)},
          {"NetUnreal", ReportMoney(6 * kReportUnit)}, {"Other", ReportMoney(8 * kReportUnit)}, {"OtherPct", 25},
          {"YourPct", 40}, {"TotalEmployee", ReportMoney(9 * kReportUnit)},
          {"InRothRollover", ReportMoney(10 * kReportUnit)}, {"RothDate", "2009"}, {"TotalDist", true},
          {"TaxableNotDetermined", true}, {"DistCode", "7"}, {"IRASEP", true}, {"CFSP", "25"},
          {"State1", "OH"}, {"State1Tax", ReportMoney(11 * kReportUnit)}, {"State1Dist", ReportMoney(12 * kReportUnit)},
          {"Local1", "DAYTON CITY"}, {"Local1Tax", ReportMoney(13 * kReportUnit)},
          {"Local1Dist", ReportMoney(14 * kReportUnit)}, {"State2", "KY"}, {"State2Tax", ReportMoney(15 * kReportUnit)},
          {"Local2", "covington"}, {"Account", "R-1"}, {"Email", "R@X.COM"}, {"CorrectedC", true}},
         {{"EVER", 0.00, false, 1},           {"123-45-6789", 3.10, false, 1},   {"Box 1", 3.96, false, 1},
          {" 1,234.50", 6.07, true, 1},       {"TOTAL DISTRIBUTION", 6.16, false, 1},
          {"1 MAIN ST", 0.59, false, 2},      {"Box 2a", 3.96, false, 2},        {" 2.00", 6.07, true, 2},
          {"NOT DETERMINED", 6.16, false, 2}, {"CORR-C", 0.00, false, 3},        {"CFSP: 25", 3.10, false, 3},
          {" 3.00", 6.07, true, 3},           {" 4.00", 6.07, true, 4},          {"Box 5", 3.96, false, 5},
          {"DIST CODE = 7", 6.16, false, 5},  {"IRA/SEP/SIMPLE", 6.16, false, 6}, {"ACCT: R-1", 0.59, false, 6},
          {"EMAIL: R@X.COM", 0.59, false, 7}, {"Box 8", 3.96, false, 7},         {"(25%)", 4.31, false, 7},
          {" 8.00", 6.07, true, 7},           {"Box 9a,b", 3.96, false, 8},      {"(40%)", 4.48, false, 8},
          {" 9.00", 6.07, true, 8},           {"ST", 0.01, false, 8},            {" State Tax ", 0.30, false, 8},
          {" State Dist. ", 1.05, false, 8},  {" Locality ", 1.84, false, 8},    {"Local Tax", 2.47, false, 8},
          {"Local Dist.", 3.20, false, 8},    {"OH", 0.01, false, 9},            {" 11.00", 0.89, true, 9},
          {" 12.00", 1.71, true, 9},          {"Dayton City", 1.82, false, 9},   {" 13.00", 3.02, true, 9},
          {" 14.00", 3.82, true, 9},          {"Box 10", 3.96, false, 9},        {" 10.00", 6.07, true, 9},
          {"KY", 0.01, false, 10},            {" 15.00", 0.89, true, 10},        {"Covington", 1.82, false, 10},
          {"Box 11", 3.96, false, 10},        {" ( 2009 ) ", 4.40, false, 10}}},
        // A blank code still prints its label; a zero percentage prints; a
        // state without the filer's id for it prints no id; no Roth year.
        {"PLAIN",
         {{"TIN", "2"}, {"OtherPct", 0}, {"State1", "OH"}},
         {{"DIST CODE = ", 6.16, false, 5}, {"(0%)", 4.31, false, 7}, {"OH", 0.01, false, 9},
          {"", 6.16, false, 9},             {"", 6.16, false, 10},   {"", 4.40, false, 10},
          {"", 6.16, false, 1},             {"", 3.10, false, 3},    {"", 0.59, false, 6}}},
    };
    // RControlReport describes the report to the shared checker, which takes the 1099-S cases
    // below in the same way.
    ExpectBlocks(RControlReport(), cases);
}

// The page header has the title with its two blanks and the client; the
// subtitle and the filer's TIN close the summary on the left.
TEST_F(RSReports, RShortHeaderPutsSubtitleAndFilersTinInTheSummary)
{
    OpenR();
    // Two boxes far apart are filled, 1 and 10, so the summary is checked at its first and its
    // ninth row.
    Add({{"Name1", "FIRST"}, {"TIN", "000000010"}, {"Gross", ReportMoney(100 * kReportUnit)},
         {"InRothRollover", ReportMoney(7 * kReportUnit)}});
    // The void return has its own TIN and a large amount. If it were added in, box 1 would total
    // $1,099.00 instead of $100.00.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"Gross", ReportMoney(999 * kReportUnit)}});
    // The index is chosen before the report is built, since the subtitle names the sort order.
    FTable.SetIndexName(QStringLiteral("IX_NAME1"));
    TrptR report(FTable, Client());
    report.Report.Prepare();
    // The report's title has one blank after the form's name and no year, unlike the heading
    // printed on the page.
    EXPECT_EQ(report.Report.Title, QStringLiteral("1099-R Control Report"));
    const QStringList texts = Texts(report.Report);
    EXPECT_TRUE(texts.contains(QStringLiteral("1099-R  Control Report (2012)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ACME PAY (ACME)")));
    // The list is searched for whole texts, so the summary's "Filer's TIN 12-3456789" does not
    // count as a match here.
    EXPECT_FALSE(texts.contains(QStringLiteral("TIN 12-3456789")));
    // Exactly one, so the subtitle is in the summary and not in the page header as well.
    EXPECT_EQ(texts.count(QStringLiteral("Sorted by Recipient Name")), 1);
    const TReportPageItem& box1 = Found(report.Report, "Box 1");
    const TReportPageItem& total = Found(report.Report, "Total recipients recorded:");
    // The summary's Box 1 follows those of the two returns.
    const TReportPageItem* summaryBox1 = Item(report.Report, QStringLiteral("Box 1"), 2);
    // The pointer is used directly below, so the test has to stop here when it is null.
    ASSERT_NE(summaryBox1, nullptr);
    EXPECT_GT(summaryBox1->Rect.top(), box1.Rect.top());
    // Rows count printed lines and not box numbers: box 9b is on row 8 and box 10 on row 9. The
    // totals carry a dollar sign, which the amounts in the returns' blocks lack.
    static constexpr TReportCell rows[] = {
        {"Box 1", 3.96, false, 1},  {"$100.00", 6.07, true, 1}, {"Box 2a", 3.96, false, 2},
        {"Box 9b", 3.96, false, 8}, {"Box 10", 3.96, false, 9}, {"$7.00", 6.07, true, 9},
    };
    ExpectReportCells(report.Report, summaryBox1, 0.18, 0.18, rows);
    // The count is 2 because the void return was recorded, but the hash is 10, the first return's
    // TIN without its leading zeros. With the void return's 40 added it would be 50.
    static constexpr TReportCell left[] = {
        {"Total recipients recorded:", 0.59, false, 1}, {"2", 2.08, false, 1},
        {"Hash of Taxpayer ID:", 0.59, false, 2},       {"10", 2.08, false, 2},
    };
    // 0.46 and 0.65 in down the band, then the subtitle at 1.05 and the TIN line at 1.26.
    ExpectReportCells(report.Report, &total, 0.19, 0.18, left);
    const TReportPageItem& subTitle = Found(report.Report, "Sorted by Recipient Name");
    EXPECT_NEAR(subTitle.Rect.top() - total.Rect.top(), 1.05 - 0.46, 1e-6);
    const TReportPageItem& tin = Found(report.Report, "Filer's TIN 12-3456789");
    EXPECT_NEAR(tin.Rect.top() - total.Rect.top(), 1.26 - 0.46, 1e-6);
    // Positions in the report start at the left margin, which has to be added before comparing
    // with the page.
    EXPECT_NEAR(tin.Rect.left(), kReportLeftMargin + 0.59, 1e-6);
}

// ---- 1099-S ------------------------------------------------------------------------------------

TEST_F(RSReports, SBlocks)
{
    OpenS();
    // The four description lines take rows 3 to 6, and the account shares row 6 with the last of
    // them, further left. Dates print as month, day and two-digit year, so June 15, 2012 becomes
    // 06/15/12. In the second case the gross is zero and still prints, which sets an amount of
    // zero apart from a date that was never entered.
    const TBlockCase cases[] = {
        {"EVERY BOX",
         {{"NameControl", "EVER"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Street", "1 MAIN ST"},
          {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"Closing", QDate(2012, 6, 15)},
          {"Gross", ReportMoney(250000 * kReportUnit)}, {"Tax", ReportMoney(1234 * kReportUnit)}, {"Receive", true},
          {"Description1", "LOT 7"}, {"Description2", "BLOCK 9"}, {"Description3", "MAPLE ADDITION"},
          {"Description4", "MONTGOMERY COUNTY"}, {"Account", "ESC-1"}, {"Email", "S@X.COM"}, {"W9Date", QDate(2012, 1, 2)}},
         {{"EVER", 0.00, false, 1},           {"123-45-6789", 3.27, false, 1},    {"06/15/12", 4.23, false, 1},
          {" 250,000.00", 5.68, true, 1},     {" 1,234.00", 6.78, true, 1},       {"[ X ]", 7.15, false, 1},
          {"1 MAIN ST", 0.60, false, 2},      {"W-9 01/02/12", 3.27, false, 2},   {"LOT 7", 5.09, false, 3},
          {"BLOCK 9", 5.09, false, 4},        {"MAPLE ADDITION", 5.09, false, 5}, {"MONTGOMERY COUNTY", 5.09, false, 6},
          {"Account/Escrow # ", 0.60, false, 6}, {"ESC-1", 1.67, false, 6},       {"EMAIL: S@X.COM", 0.60, false, 7}}},
        // No date of closing prints none; no box 4, no account: the label alone.
        {"PLAIN",
         {{"TIN", "2"}, {"Gross", ReportMoney(0)}},
         {{"", 4.23, false, 1}, {"", 7.15, false, 1}, {" 0.00", 5.68, true, 1}, {"Account/Escrow # ", 0.60, false, 6},
          {"", 1.67, false, 6}}},
    };
    ExpectBlocks(SControlReport(), cases);
}

// A void return shows its date and amounts but adds to no total nor the
// hash; the count still has it. Subtitle and filer's TIN close the summary.
TEST_F(RSReports, SVoidReturnIsListedNotSummedAndTheSummaryClosesWithTheHeaderLines)
{
    OpenS();
    Add({{"Name1", "FIRST"}, {"TIN", "000000010"}, {"Closing", QDate(2012, 3, 4)},
         {"Gross", ReportMoney(100 * kReportUnit)}, {"Tax", ReportMoney(5 * kReportUnit)}});
    // All values differ from the first return's, so finding 09/30/12, 999.00 and 77.00 proves that
    // the void return's own block was printed.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"Closing", QDate(2012, 9, 30)},
         {"Gross", ReportMoney(999 * kReportUnit)}, {"Tax", ReportMoney(77 * kReportUnit)}});
    FTable.SetIndexName(QStringLiteral("IX_NAME1"));
    TrptS report(FTable, Client());
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    // The amounts are looked up with their leading blank, as the blocks print them; the totals
    // start with a dollar sign and cannot be taken for them.
    for (const char* text : {"1099-S Control Report (2012)", "VOID", "09/30/12", " 999.00", " 77.00"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(QStringLiteral("TIN 12-3456789")));
    const TReportPageItem& total = Found(report.Report, "Total transferors recorded:");
    // Each total stands under its own column, the gross on the first row and the tax on the
    // second. With the void return included they would read $1,099.00 and $82.00.
    static constexpr TReportCell rows[] = {
        {"Total transferors recorded:", 0.60, false, 1}, {"2", 2.16, false, 1},   {"$100.00", 5.68, true, 1},
        {"Hash of Taxpayer ID:", 0.60, false, 2},        {"10", 2.16, false, 2},  {"$5.00", 6.78, true, 2},
    };
    ExpectReportCells(report.Report, &total, 0.18, 0.18, rows);
    const TReportPageItem& subTitle = Found(report.Report, "Sorted by Transferor Name");
    // The subtitle is 0.42 below the count and the filer's TIN a further 0.19, which makes 0.61.
    EXPECT_NEAR(subTitle.Rect.top() - total.Rect.top(), 0.42, 1e-6);
    EXPECT_NEAR(subTitle.Rect.left(), kReportLeftMargin + 0.60, 1e-6);
    const TReportPageItem& tin = Found(report.Report, "Filer's TIN 12-3456789");
    EXPECT_NEAR(tin.Rect.top() - total.Rect.top(), 0.61, 1e-6);
}

// Two header rows: the first 10 points and not underlined above the underlined second.
TEST_F(RSReports, SColumnHeaderHasTwoRows)
{
    OpenS();
    // One return is enough, as only the column headings are examined.
    Add({{"Name1", "ANY"}, {"TIN", "1"}});
    TrptS report(FTable, Client());
    report.Report.Prepare();
    const TReportPageItem& dateOf = Found(report.Report, "Date of");
    const TReportPageItem& closing = Found(report.Report, "Closing");
    const TReportPageItem& name = Found(report.Report, "Name");
    EXPECT_EQ(dateOf.Font.pointSize(), 10);
    EXPECT_FALSE(dateOf.Font.underline());
    EXPECT_TRUE(closing.Font.underline());
    // A heading of one line, such as Name, stands on the lower row, level with the second half of
    // the split headings.
    EXPECT_NEAR(closing.Rect.top(), name.Rect.top(), 1e-6);
    EXPECT_GT(closing.Rect.top(), dateOf.Rect.top());
    // The upper halves, which must be level with "Date of". Their lower halves, "Proceeds" and "of
    // R/E Taxes", are in the list below.
    for (const char* first : {"Gross", "Buyer's Part"})
        EXPECT_NEAR(Found(report.Report, first).Rect.top(), dateOf.Rect.top(), 1e-6) << first;
    for (const char* second : {"Proceeds", "of R/E Taxes", "Box 4", "Taxpayer ID"})
        EXPECT_NEAR(Found(report.Report, second).Rect.top(), closing.Rect.top(), 1e-6) << second;
}

// ---- Register listings ---------------------------------------------------------------------------

TEST_F(RSReports, RegistersNameTheirRecipientsAndSortOrder)
{
    // The texts that must be absent matter as much as those present: the 1099-S listing must not
    // count "recipients", and neither listing may show "2nd Notice".
    const struct {
        // True runs the case on 1099-S, false on 1099-R.
        bool S;
        std::vector<const char*> Texts;
        std::vector<const char*> Absent;
    } cases[] = {
        {false, {"1099-R Register Listing (2012)", "Sorted by Recipient Name", "Recipient's Name", "Account Number",
                 "Total recipients recorded:"},
         {"2nd Notice"}},
        {true, {"1099-S Register Listing (2012)", "Sorted by Transferor Name", "Transferor's Name",
                "Account/Escrow No.", "Total transferors recorded:"},
         {"2nd Notice", "Total recipients recorded:"}},
    };
    for (const auto& c : cases) {
        if (c.S)
            OpenS();
        else
            OpenR();
        Add({{"Name1", "ANY"}, {"TIN", "1"}});
        // Set after the table is opened and before the listing is built, because the subtitle
        // checked below depends on it.
        FTable.SetIndexName(QStringLiteral("IX_NAME1"));
        // One listing class serves both forms, and the register passed to it supplies the wording
        // that differs.
        Trpt1099Register listing(FTable, Client(), c.S ? SRegister() : RRegister());
        listing.Report.Prepare();
        QStringList texts = Texts(listing.Report);
        for (QString& text : texts)
            text = text.trimmed(); // the headings are padded under their underlines
        // A failure prints every text found, joined by bars, so a changed heading can be read from
        // the log.
        for (const char* text : c.Texts)
            EXPECT_TRUE(texts.contains(QLatin1String(text))) << text << "\n" << texts.join(u'|').toStdString();
        for (const char* text : c.Absent)
            EXPECT_FALSE(texts.contains(QLatin1String(text))) << text;
        // The next case opens another form's table through the same FTable, so this one is closed
        // first.
        FTable.Close();
    }
}

} // namespace
