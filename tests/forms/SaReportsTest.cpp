// The control reports of 1099-SA, 5498-ESA and 5498-SA read from their
// generated pages: each return's block with its marks and the silver line,
// the header lines and subtitles, and the totals that leave void returns out
// while the count keeps them.
#include "forms/5498esa/R5498e.h"
#include "forms/5498sa/R5498m.h"
#include "forms/sa/RMsa.h"
#include "ReportPagesSupport.h"

namespace {

// Lets the cases give a column as a pixel count, which RegisterBandPx turns into the unit of the
// page. The 1099-SA cases give their columns in that unit directly.
constexpr qreal SaReportPx(int pixels) { return RegisterBandPx(pixels); }

class SaReports : public ReportBlocksTest {};

// Every mark of a return, then one with nothing set; a foreign one.
const TReportValues kSaEveryMark = {
    {"NameControl", "EVER"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"},
    {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"W9Date", QDate(2012, 1, 2)}, {"CorrectedG", true},
    {"CorrectedC", true}, {"DeliveryPoint", "12"}, {"Account", "SA-1"}, {"Email", "S@X.COM"}};

// Takes the row by value, so the shared kSaEveryMark stays as it is and each case gets its own
// copy with the form's boxes appended.
TReportValues SaWith(TReportValues row, const TReportValues& more)
{
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

// Each expected cell is a text, its x, whether that x is the right edge instead of the left, and
// the line within the block. An empty text means that nothing may stand there.
TEST_F(SaReports, MsaBlocks)
{
    Open(Create1099SATable, QStringLiteral("T00M"));
    const TBlockCase cases[] = {
        {"EVERY BOX",
         SaWith(kSaEveryMark, {{"Box1", ReportMoney(12345 * 1000)}, {"Box2", ReportMoney(2 * kReportUnit)},
                               {"DistributionCode", "1"}, {"Box4", ReportMoney(3 * kReportUnit)}, {"Box5HSA", true},
                               {"Box5Archer", true}, {"Box5MSA", true}}),
         {{"EVER", 0.00, false, 1},          {"123-45-6789", 2.92, false, 1},     {" 1,234.50", 4.48, true, 1},
          {" 2.00", 5.39, true, 1},          {"1", 5.59, false, 1},               {" 3.00", 6.74, true, 1},
          {"HSA", 7.03, false, 1},           {"1 MAIN ST # 4B", 0.60, false, 2},  {"W-9 01/02/12", 2.92, false, 2},
          {"Archer", 6.98, false, 2},        {"CORR-C", 0.00, false, 3},          {"DAYTON OH 45402", 0.60, false, 3},
          {"MA", 7.07, false, 3},            {"DP 12", 0.00, false, 5},           {"ACCT: SA-1", 0.60, false, 6},
          {"EMAIL: S@X.COM", 2.92, false, 6}}},
        {"PLAIN",
         {{"TIN", "2"}, {"Box2", ReportMoney(0)}},
         {{"", 4.48, true, 1}, {" 0.00", 5.39, true, 1}, {"", 7.03, false, 1}, {"", 6.98, false, 2},
          {"", 7.07, false, 3}, {"", 0.00, false, 3}, {"", 0.60, false, 6}, {"", 2.92, false, 6}}},
        {"ABROAD",
         {{"TIN", "3"}, {"Foreign", true}, {"Street3", "LONDON UK"}, {"City", "X"}, {"CorrectedG", true}},
         {{"CORR-G", 0.00, false, 3}, {"Foreign", 0.00, false, 4}, {"LONDON UK", 0.60, false, 3}}},
    };
    ExpectBlocks(MsaControlReport(), cases);
}

TEST_F(SaReports, EsaBlocksPrintTheAccountOnTheSilverLine)
{
    Open(Create5498ESATable, QStringLiteral("T00V"));
    const TBlockCase cases[] = {
        {"EVERY BOX",
         SaWith(kSaEveryMark, {{"Name2", "C/O MOM"}, {"Box1", ReportMoney(2000 * kReportUnit)},
                               {"Box2", ReportMoney(15 * kReportUnit)}}),
         {{"EVER", 0.00, false, 1},           {"123-45-6789", SaReportPx(266), false, 1},
          {" 2,000.00", SaReportPx(420), true, 1}, {" 15.00", SaReportPx(557), true, 1},
          {"C/O MOM", SaReportPx(45), false, 2},   {"W-9 01/02/12", SaReportPx(266), false, 2},
          {"1 MAIN ST # 4B", SaReportPx(45), false, 3}, {"CORR-C", 0.00, false, 3},
          {"DAYTON OH 45402", SaReportPx(45), false, 4}, {"DP 12", 0.00, false, 5},
          {"EMAIL: S@X.COM", SaReportPx(267), false, 5}, {"ACCT: SA-1", SaReportPx(45), false, 6}}},
        // No Name2 and no Street: one empty line stays above Street2.
        {"NO STREET",
         {{"TIN", "2"}, {"Street2", "PO BOX 7"}, {"City", "X"}, {"State", "OH"}, {"Zip", "45402"}, {"Account", " "}},
         {{"", SaReportPx(45), false, 2}, {"PO BOX 7", SaReportPx(45), false, 3},
          {"X OH 45402", SaReportPx(45), false, 4}, {"", SaReportPx(45), false, 6}, {"", SaReportPx(420), true, 1}}},
    };
    ExpectBlocks(EsaControlReport(), cases);
}

TEST_F(SaReports, MsaContribBlocksPrintEachKindOfAccountOnItsLine)
{
    Open(Create5498SATable, QStringLiteral("T00K"));
    const TBlockCase cases[] = {
        {"EVERY BOX",
         SaWith(kSaEveryMark, {{"Box1", ReportMoney(1500 * kReportUnit)}, {"Box2", ReportMoney(2 * kReportUnit)},
                               {"Box3", ReportMoney(3 * kReportUnit)}, {"Box4", ReportMoney(4 * kReportUnit)},
                               {"Box5", ReportMoney(5 * kReportUnit)}, {"Box6HSA", true}, {"Box6MSA", true}}),
         {{"EVER", 0.00, false, 1},           {"123-45-6789", SaReportPx(263), false, 1},
          {"Box 1", SaReportPx(325), false, 1}, {" 1,500.00", SaReportPx(450), true, 1},
          {"HEALTH SAVINGS (HSA)", SaReportPx(457), false, 1}, {"Box 2", SaReportPx(325), false, 2},
          {" 2.00", SaReportPx(450), true, 2}, {"", SaReportPx(457), false, 2},
          {" 3.00", SaReportPx(450), true, 3}, {"MA MSA", SaReportPx(457), false, 3},
          {" 4.00", SaReportPx(450), true, 4}, {"Box 5", SaReportPx(325), false, 5},
          {" 5.00", SaReportPx(450), true, 5}, {"1 MAIN ST # 4B", SaReportPx(44), false, 2},
          {"ACCT: SA-1", SaReportPx(44), false, 6}, {"EMAIL: S@X.COM", SaReportPx(260), false, 6}}},
        {"ARCHER ONLY",
         {{"TIN", "2"}, {"Box6Archer", true}},
         {{"", SaReportPx(457), false, 1}, {"ARCHER MSA", SaReportPx(457), false, 2}, {"", SaReportPx(457), false, 3},
          {"Box 1", SaReportPx(325), false, 1}, {"", SaReportPx(450), true, 1}}},
    };
    ExpectBlocks(MsaContribControlReport(), cases);
}

// Two returns, the second void: listed and counted, neither summed nor hashed.
struct TSaSummaryCase {
    const char* Name;
    // Creates the form's table under the name that Prefix helps to build; Open gets both, so they
    // must belong to the same form.
    void (*Create)(TDatabase&, const QString&);
    const char* Prefix;
    const TControlReportDescription& (*Description)();
    const char* Title;
    // The subtitle expected while the table is on IX_NAME1, which the test selects before it
    // builds the report.
    const char* Name1SubTitle;
    const char* CountCaption;
    // The money fields to fill. Their order sets the amounts: the first gets 100, the next 101 and
    // so on, and the totals in Cells are written to match.
    std::vector<const char*> Boxes;
    qreal Row;
    std::vector<TReportCell> Cells; // from the count caption's line
};

TEST_F(SaReports, HeaderLinesAndTotalsOfTheOthersThanVoid)
{
    // Each expected total equals the first return's own amount, for example Box4 of 1099-SA as the
    // third box gives $102.00. The 5498-SA entry lists the count and the hash alone, as its totals
    // stand in a column of their own that MsaContribTotalsStandInOneColumn checks.
    const TSaSummaryCase cases[] = {
        {"1099-SA", Create1099SATable, "T00M", MsaControlReport, "1099-SA Control Report (2012)",
         "Sorted by Recipient Name", "Total recipients recorded:", {"Box1", "Box2", "Box4"}, 0.16,
         {{"Total recipients recorded:", 0.60, false, 1}, {"2", 2.30, false, 1}, {"$100.00", 4.48, true, 1},
          {"$102.00", 6.74, true, 1}, {"Hash of Taxpayer ID:", 0.60, false, 2}, {"10", 2.30, false, 2},
          {"$101.00", 5.39, true, 2}}},
        {"5498-ESA", Create5498ESATable, "T00V", EsaControlReport, "5498-ESA Control Report (2012)",
         "Sorted by Beneficiary Name", "Total beneficiaries recorded:", {"Box1", "Box2"}, SaReportPx(14),
         {{"Total beneficiaries recorded:", SaReportPx(45), false, 1}, {"2", SaReportPx(174), false, 1},
          {"$100.00", SaReportPx(420), true, 1}, {"$101.00", SaReportPx(557), true, 1},
          {"Hash of Taxpayer ID:", SaReportPx(45), false, 2}, {"10", SaReportPx(174), false, 2}}},
        {"5498-SA", Create5498SATable, "T00K", MsaContribControlReport, "5498-SA Control Report (2012)",
         "Sorted by Participant Name", "Total participants recorded:", {"Box1", "Box2", "Box3", "Box4", "Box5"},
         SaReportPx(14),
         {{"Total participants recorded:", SaReportPx(44), false, 1}, {"2", SaReportPx(166), false, 1},
          {"Hash of Taxpayer ID:", SaReportPx(44), false, 2}, {"10", SaReportPx(166), false, 2}}},
    };
    for (const TSaSummaryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.Create, QLatin1String(c.Prefix));
        TReportValues first = {{"Name1", "FIRST"}, {"TIN", "000000010"}};
        TReportValues voided = {{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}};
        // Every box gets a different amount, so a total printed under the wrong box is noticed.
        // The void return has 999 in each box: were it summed, Box1 would show $1,099.00 instead
        // of $100.00. In the same way its TIN would raise the hash from 10 to 50.
        qint64 amount = 100;
        for (const char* box : c.Boxes) {
            first.emplace_back(box, ReportMoney(amount++ * kReportUnit));
            voided.emplace_back(box, ReportMoney(999 * kReportUnit));
        }
        Add(first);
        Add(voided);
        // Must come before the report is built and prepared, because the subtitle expected on the
        // page follows the table's index.
        FTable.SetIndexName(QStringLiteral("IX_NAME1"));
        TrptControl report(c.Description(), FTable, Client());
        // A preview followed by a print counts each row once.
        report.Report.Prepare();
        // Were the sums and the count not reset, this second run would print 4 returns and doubled
        // totals.
        report.Report.Prepare();
        // The report's own title lacks the year. chopped(7) cuts the seven characters of " (2012)"
        // from the text expected on the page.
        EXPECT_EQ(report.Report.Title, QString::fromLatin1(c.Title).chopped(7));
        const qreal left = ReportBandLeft(c.Description());
        const qreal top = 0.2;
        for (const char* line : {c.Title, "ACME PAY (ACME)", "TIN 12-3456789", c.Name1SubTitle}) {
            const TReportPageItem* item = Item(report.Report, QLatin1String(line));
            // The item is dereferenced in the next lines, so a missing header line has to end the
            // test here.
            ASSERT_NE(item, nullptr) << line;
            EXPECT_TRUE(item->Flags & Qt::AlignHCenter) << line;
            EXPECT_TRUE(item->Font.bold()) << line;
        }
        // The page's margin constant is named for the left side but also gives the distance from
        // the top; the title stands 0.2 below it.
        EXPECT_NEAR(Item(report.Report, QLatin1String(c.Title))->Rect.top(), kReportLeftMargin + top, 1e-6);
        // One VOID on the pages proves that the void return is listed and that the mark is not
        // printed twice.
        EXPECT_EQ(Texts(report.Report).count(QStringLiteral("VOID")), 1);
        ExpectReportCells(report.Report, Item(report.Report, QLatin1String(c.CountCaption)), c.Row, c.Row, c.Cells,
                          left);
        // Asks for the subtitles directly, without generating pages. IX_BULKTINID stands for an
        // index with no wording of its own, which falls back to the general text.
        for (const char* index : {"IX_DEFAULT", "IX_ACCOUNT", "IX_BULKTINID"})
            EXPECT_EQ(ControlSubTitle(c.Description(), QLatin1String(index)),
                      qstrcmp(index, "IX_DEFAULT") == 0   ? QStringLiteral("Sorted by Natural Order")
                      : qstrcmp(index, "IX_ACCOUNT") == 0 ? QStringLiteral("Sorted by Account Number")
                                                          : QStringLiteral("Sorting Preference"));
        // The next case opens another form's table through the same FTable.
        FTable.Close();
    }
}

// The 5498-SA totals stand in one column off the rows of the count and the
// hash, the amounts with the dollar sign.
TEST_F(SaReports, MsaContribTotalsStandInOneColumn)
{
    Open(Create5498SATable, QStringLiteral("T00K"));
    // Boxes 2 to 4 are left null on purpose: their totals must still print as $0.00, unlike a null
    // amount in a return's block.
    Add({{"Name1", "ONE"}, {"TIN", "1"}, {"Box1", ReportMoney(1500 * kReportUnit)}, {"Box5", ReportMoney(5 * kReportUnit)}});
    TrptControl report(MsaContribControlReport(), FTable, Client());
    report.Report.Prepare();
    const TReportPageItem* count = Item(report.Report, QStringLiteral("Total participants recorded:"));
    ASSERT_NE(count, nullptr);
    const struct {
        const char* Caption;
        const char* Total;
        // Pixels from the top of the count caption down to the total. The totals are 14 pixels
        // apart and start 2 below the count, so their rows fall between those of the count and the
        // hash: 2, 16, 30, 44, 58.
        int Down;
    } rows[] = {{"Box 1", "$1,500.00", 2}, {"Box 2", "$0.00", 16}, {"Box 3", "$0.00", 30},
                {"Box 4", "$0.00", 44},    {"Box 5", "$5.00", 58}};
    const qreal left = ReportBandLeft(MsaContribControlReport());
    for (const auto& row : rows) {
        const qreal top = count->Rect.top() + SaReportPx(row.Down);
        // Caption and total are looked for separately and may come in any order among the page's
        // items, so each flag gathers its hits over the whole loop.
        bool caption = false, total = false;
        for (const TReportPageItem& item : report.Report.Page(1).Items()) {
            if (qAbs(item.Rect.top() - top) > 1e-6)
                continue;
            // The caption is matched by its left edge and the total by its right edge, since the
            // amounts are right-aligned and their left edge moves with their length. Both are
            // measured from the left of the band.
            caption |= item.Text == QLatin1String(row.Caption) && qAbs(item.Rect.left() - left - SaReportPx(324)) < 1e-6;
            total |= item.Text == QLatin1String(row.Total) && qAbs(item.Rect.right() - left - SaReportPx(450)) < 1e-6;
        }
        EXPECT_TRUE(caption) << row.Caption;
        EXPECT_TRUE(total) << row.Total;
    }
}

// A check cell prints its box either way.
constexpr TControlCell kSaCheckCells[] = {CellOf(1, 4.00, TCellKind::Check, "", "Box5HSA")};
// A description made for this test, with one detail line and one cell. The members not named here
// keep their defaults, so nothing but the check cell is under test.
const TControlReportDescription kSaCheckReport = {.Title = "Checks", .Detail = kSaCheckCells, .DetailLines = 1};

TEST_F(SaReports, CheckCellsPrintTheirBoxSetOrNot)
{
    Open(Create1099SATable, QStringLiteral("T00M"));
    // A field that was never set has to print the same empty box as one stored as false, so the
    // third case expects "[ ]" and not a gap.
    const TBlockCase cases[] = {
        {"SET", {{"TIN", "1"}, {"Box5HSA", true}}, {{"[X]", 4.00, false, 1}}},
        {"CLEAR", {{"TIN", "2"}, {"Box5HSA", false}}, {{"[ ]", 4.00, false, 1}}},
        {"NULL", {{"TIN", "3"}}, {{"[ ]", 4.00, false, 1}}},
    };
    ExpectBlocks(kSaCheckReport, cases);
}

} // namespace
