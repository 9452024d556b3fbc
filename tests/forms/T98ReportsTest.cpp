// The 1098 control report read from its generated pages: each cell at its
// column and line, amounts without commas, the totals and the equivalent
// shares of the non-void returns, the address close-up, the masked TIN and
// the sort subtitles of the report and its register listing.
#include "forms/1098/RT98.h"
#include "forms/1098/RT98Reg.h"
#include "ReportPagesSupport.h"

namespace {

// Each test fills a 1098 table with a few returns, generates a report from it and looks up the
// resulting texts by column and line. The table is the state they share: the reports read whatever
// rows and index it holds at that moment, so rows are added and the index is set before a report
// is prepared. Cell lines are counted from an anchor text, a return's first cell or the label that
// opens the totals, which keeps the expectations independent of where the block falls on the page.
class T98Reports : public ReportBlocksTest {
protected:
    void SetUp() override { Open(Create1098Table, QStringLiteral("T003")); }
};

TEST_F(T98Reports, EveryCellAtItsColumnAndLine)
{
    // Amounts are scaled integers: 12345 * 1000 has to print as 1234.50, so one unit of money is
    // 10000. Every amount differs, so a figure printed in another's cell fails. Name1 has blanks
    // around it to show that the report trims them.
    Add({{"NameControl", "DOEJ"}, {"Name1", " JANE DOE "}, {"Street", "1 MAIN"}, {"Apartment", "4B"},
         {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"TINType", "SSN"}, {"TIN", "123456789"},
         {"W9Date", QDate(2012, 3, 4)}, {"CorrectedG", true}, {"CorrectedC", true}, {"DeliveryPoint", "12"},
         {"TotalShares", "50"}, {"MntPaidPct", "80"}, {"OwnedFrom", QDate(2012, 1, 1)}, {"OwnedTo", QDate(2012, 6, 30)},
         {"Interest", ReportMoney(12345 * 1000)}, {"PointsPaid", ReportMoney(2 * kReportUnit)},
         {"Refund", ReportMoney(-3 * kReportUnit)}, {"Amortization", ReportMoney(4 * kReportUnit)},
         {"RETax", ReportMoney(5 * kReportUnit)}, {"CapitalReserve", ReportMoney(6 * kReportUnit)},
         {"Desc1", "DESC ONE"}, {"Desc2", "DESC TWO"}, {"Desc3", "DESC THREE"}, {"Desc4", "DESC FOUR"},
         {"Account", "L-1"}, {"Email", "J@X.COM"}});
    TrptT98 report(FTable, Client());
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    // These headings are only looked for somewhere in the pages; the cells below are also checked
    // for their place.
    for (const char* line : {"1098 Control Report (2012)", "ACME PAY (ACME)", "TIN 12-3456789", "Sorted by Natural Order",
                             "Shares", "From", "To", "Interest", "Points", "Refund", "Taxpayer ID"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line;
    static constexpr TReportCell cells[] = {
        {"DOEJ", 0.00, false, 1},           {"JANE DOE", 0.60, false, 1},       {"123-45-6789", 3.19, false, 1},
        {"50", 4.55, true, 1},              {"01/01", 4.62, false, 1},          {"06/30", 5.04, false, 1},
        {" 1234.50", 6.02, true, 1},        {" 2.00", 6.74, true, 1},           {"( 3.00)", 7.47, true, 1},
        {"1 MAIN # 4B", 0.60, false, 2},    {"W-9 03/04/12", 3.19, false, 2},   {"DESC ONE", 4.62, false, 2},
        {"CORR-C", 0.00, false, 3},         {"DAYTON OH 45402", 0.60, false, 3}, {"Apt. 4B", 3.19, false, 3},
        {"DESC TWO", 4.62, false, 3},       {"Amortization =", 6.05, false, 3}, {" 4.00", 7.47, true, 3},
        {"80% Mnt", 3.19, false, 4},        {"DESC THREE", 4.62, false, 4},     {"R/E Taxes =", 6.05, false, 4},
        {" 5.00", 7.47, true, 4},           {"DP 12", 0.00, false, 5},          {"DESC FOUR", 4.62, false, 5},
        {"Capital Fund =", 6.05, false, 5}, {" 6.00", 7.47, true, 5},           {"ACCT: L-1", 0.60, false, 6},
        {"EMAIL: J@X.COM", 3.19, false, 6},
    };
    ExpectReportCells(report.Report, Item(report.Report, "DOEJ"), 0.18, 0.18, cells);
    // The return has both correction flags set, and only CORR-C may print.
    EXPECT_FALSE(texts.contains(QStringLiteral("CORR-G")));
}

// Two returns of 50 shares for the year and 25 for half of it make 62.5;
// the void one is listed and counted but neither summed nor hashed, and a
// second generation (the print after a preview) counts each row once.
TEST_F(T98Reports, TotalsAndSharesOfTheReturnsThatAreNotVoid)
{
    // The factors 1000, 2, 3, 4, 5 and 6 keep the six totals apart, so two columns summed into
    // each other's place would be noticed.
    const auto row = [](const char* name, const char* tin, bool isVoid, const char* shares, QDate to, qint64 units) {
        return TReportValues{{"Name1", name}, {"TIN", tin}, {"TINType", "EIN"}, {"Void", isVoid},
                             {"TotalShares", shares}, {"MntPaidPct", "100"}, {"OwnedFrom", QDate(2012, 1, 1)},
                             {"OwnedTo", to}, {"Interest", ReportMoney(units * 1000 * kReportUnit)},
                             {"PointsPaid", ReportMoney(units * 2 * kReportUnit)},
                             {"Refund", ReportMoney(units * 3 * kReportUnit)},
                             {"Amortization", ReportMoney(units * 4 * kReportUnit)},
                             {"RETax", ReportMoney(units * 5 * kReportUnit)},
                             {"CapitalReserve", ReportMoney(units * 6 * kReportUnit)}};
    };
    Add(row("FULL YEAR", "000000010", false, "50", QDate(2012, 12, 31), 1));
    // July 1 is chosen for an exact half: January 1 to July 1, both days included, is 183 of the
    // 366 days of 2012. That makes 25 * 0.5 = 12.5 shares, and 62.5 with the 50 of the first
    // return.
    Add(row("HALF YEAR", "000000020", false, "25", QDate(2012, 7, 1), 2));
    // The void return's figures are large so that a leak is plain: it would add 500000 to the
    // interest, 100 to the shares and 40 to the hash.
    Add(row("VOIDED", "000000040", true, "100", QDate(2012, 12, 31), 500));
    TrptT98 report(FTable, Client());
    // The same report object is prepared twice, so its totals must start again from zero; carried
    // over, the shares would come to 125 in the second run.
    for (int run = 1; run <= 2; ++run) {
        report.Report.Prepare();
        EXPECT_DOUBLE_EQ(report.FloatTotal(), 62.5) << "run " << run;
        EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("VOIDED")));
        // The count of 3 includes the void return, while the hash of 30 is 10 + 20 and the
        // interest 1000 + 2000. Unlike the amounts of a single return, the totals carry a dollar
        // sign.
        static constexpr TReportCell totals[] = {
            {"Total payers recorded:", 0.60, false, 1}, {"3", 2.12, false, 1},       {"62.5", 4.55, true, 1},
            {"$3000.00", 6.02, true, 1},                {"$9.00", 7.47, true, 1},    {"Hash of Taxpayer ID:", 0.60, false, 2},
            {"30", 2.12, false, 2},                     {"$6.00", 6.74, true, 2},    {"Total Amortization:", 4.62, false, 3},
            {"$12.00", 7.47, true, 3},                  {"Total R/E Taxes:", 4.62, false, 4},
            {"$15.00", 7.47, true, 4},                  {"Total Capital Fund:", 4.62, false, 5},
            {"$18.00", 7.47, true, 5},
        };
        ExpectReportCells(report.Report, Item(report.Report, "Total payers recorded:"), 0.18, 0.18, totals);
    }
    // Read after the second run, these also show that the sums were not doubled. The total is the
    // scaled integer, not the printed text.
    EXPECT_EQ(report.Total(QStringLiteral("Interest")), 3000 * kReportUnit);
    EXPECT_EQ(report.HashOfTin(), 30);
}

// Shares rounded to two decimals in general form.
TEST_F(T98Reports, SharesTotalRoundsToTwoDecimals)
{
    // 1 share at 33.333 percent for the full year is 0.33333 and prints as 0.33; 2 at 66.666
    // percent give 1.33332 and print as 1.33. Whole results carry no decimals, so 10 stays "10"
    // and nothing owned prints "0".
    const struct {
        const char* Shares;
        const char* Mnt;
        const char* Total;
    } cases[] = {{"10", "100", "10"}, {"1", "33.333", "0.33"}, {"2", "66.666", "1.33"}, {"0", "0", "0"}};
    for (const auto& c : cases) {
        Add({{"Name1", "ONE"}, {"TIN", "1"}, {"TotalShares", c.Shares}, {"MntPaidPct", c.Mnt},
             {"OwnedFrom", QDate(2012, 1, 1)}, {"OwnedTo", QDate(2012, 12, 31)}});
        TrptT98 report(FTable, Client());
        report.Report.Prepare();
        const TReportPageItem* count = Item(report.Report, "Total payers recorded:");
        const TReportCell total[] = {{c.Total, 4.55, true, 1}};
        ExpectReportCells(report.Report, count, 0.18, 0.18, total);
        // The table outlives the loop's pass, so the row has to go before the next case; otherwise
        // the second case would total 10.33. First moves to that row, since Delete removes the
        // current one and the report has just read through the table.
        FTable.First();
        FTable.Delete();
    }
}

// The blank lines of a block and the cells of a return without its figures.
TEST_F(T98Reports, BlocksCloseUpAndLeaveUnsetCellsEmpty)
{
    const TBlockCase cases[] = {
        {"NO NAME2 NO STREET",
         {{"Street2", "PO BOX 7"}, {"City", "X"}, {"State", "OH"}, {"Zip", "45402"}, {"TINType", "EIN"},
          {"TIN", "123456789"}},
         {{"", 0.60, false, 2}, {"PO BOX 7", 0.60, false, 3}, {"X OH 45402", 0.60, false, 4},
          {"12-3456789", 3.19, false, 1}}},
        {"NO FIGURES",
         {{"Street", "2 ELM"}, {"City", "Y"}, {"State", "OH"}, {"Zip", "45402"}, {"TIN", "1"}},
         {{"2 ELM", 0.60, false, 2}, {"", 4.55, true, 1}, {"", 4.62, false, 1}, {"", 5.04, false, 1},
          {"", 6.02, true, 1}, {"", 3.19, false, 3}, {"", 3.19, false, 4}, {"", 7.47, true, 3},
          {"Amortization =", 6.05, false, 3}}},
    };
    ExpectBlocks(T98ControlReport(), cases);
}

TEST_F(T98Reports, TruncateMasksAnSsnOnlyAndTheListingNever)
{
    const TBlockCase cases[] = {
        {"BY SSN", {{"TINType", "SSN"}, {"TIN", "123456789"}}, {{"XXX-XX-6789", 3.19, false, 1}}},
        {"BY EIN", {{"TINType", "EIN"}, {"TIN", "987654321"}}, {{"98-7654321", 3.19, false, 1}}},
    };
    // The final true turns truncation on: the SSN keeps only its last four digits, while the EIN
    // prints whole.
    ExpectBlocks(T98ControlReport(), cases, true);
    // No row is added here: the listing reads those that the block check left in the table, so it
    // has to come after that check.
    Trpt1099Register listing(FTable, Client(), T98Register());
    listing.Report.Prepare();
    EXPECT_TRUE(Texts(listing.Report).contains(QStringLiteral("123-45-6789")));
}

TEST_F(T98Reports, SubTitlesOfTheReportAndTheListing)
{
    // One return serves all cases, because the subtitle follows the table's current index and not
    // the data.
    Add({{"Name1", "ANY"}, {"TIN", "1"}});
    // IX_BULKTINID stands for an index without wording of its own, which gets the general "Sorting
    // Preference". The two subtitle columns are equal in all five cases but are kept apart, since
    // the report and the listing are separate classes.
    const struct {
        const char* Index;
        const char* Report;
        const char* Listing;
    } cases[] = {
        {"IX_DEFAULT", "Sorted by Natural Order", "Sorted by Natural Order"},
        {"IX_NAME1", "Sorted by Payer Name", "Sorted by Payer Name"},
        {"IX_APARTMENT", "Sorted by Apartment", "Sorted by Apartment"},
        {"IX_ZIP", "Sorted by ZIP Code", "Sorted by ZIP Code"},
        {"IX_BULKTINID", "Sorting Preference", "Sorting Preference"},
    };
    for (const auto& c : cases) {
        // The index must be set before either report is built and prepared; it stays on the table,
        // so the listing below is generated under the same one.
        FTable.SetIndexName(QLatin1String(c.Index));
        TrptT98 report(FTable, Client());
        report.Report.Prepare();
        EXPECT_TRUE(Texts(report.Report).contains(QLatin1String(c.Report))) << c.Index;
        Trpt1099Register listing(FTable, Client(), T98Register());
        listing.Report.Prepare();
        const QStringList texts = Texts(listing.Report);
        EXPECT_TRUE(texts.contains(QLatin1String(c.Listing))) << c.Index;
        EXPECT_TRUE(texts.contains(QStringLiteral("1098 Register Listing (2012)"))) << c.Index;
    }
}

} // namespace
