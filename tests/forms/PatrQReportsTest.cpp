// The control reports of 1099-PATR and 1099-Q read from their generated
// pages: each cell at its column and line, the marks, the totals that leave
// void returns out, 1099-Q's blank FMV and its legend, the subtitles.
#include "forms/patr/RPatr.h"
#include "forms/q/RQ.h"
#include "forms/q/RQReg.h"
#include "ReportPagesSupport.h"

namespace {

// Each test opens one table through the inherited FTable, adds returns, builds a report over
// FTable and Client(), and calls Prepare() before reading any page, because the items it checks
// are generated there. The cell checks take one printed text as an anchor and measure the others
// from it, so a change in page heading height does not disturb them. OpenPatr or OpenQ has to come
// before Add, since the two tables have different fields.
class PatrQReports : public ReportPagesTest {
protected:
    void OpenPatr() { Open(Create1099PATRTable, QStringLiteral("T007")); }
    void OpenQ() { Open(Create1099QTable, QStringLiteral("T00Q")); }
    // The texts standing at a top and a left (or right) edge of the last page.
    QStringList TextsAt(const TReport& report, qreal top, qreal x, bool right) const
    {
        // A list rather than a single text lets a test tell three outcomes apart: nothing printed,
        // one text, or several texts on the same spot. Items with empty text are skipped, so an
        // empty cell and a missing cell both give an empty list.
        QStringList texts;
        // Page numbers start at 1, so PageCount() names the last page. An anchor whose top is
        // passed in must stand on that page, or the coordinates mean nothing here.
        for (const TReportPageItem& item : report.Page(report.PageCount()).Items()) {
            // Right-aligned amounts are matched by their right edge because their left edge moves
            // with the number of digits. Either way x is measured from the left margin, which is
            // why kReportLeftMargin is taken off below.
            const qreal at = right ? item.Rect.right() : item.Rect.left();
            if (!item.Text.isEmpty() && qAbs(item.Rect.top() - top) < 1e-6 && qAbs(at - kReportLeftMargin - x) < 1e-6)
                texts << item.Text;
        }
        return texts;
    }
};

// ---- 1099-PATR -----------------------------------------------------------------------------------

TEST_F(PatrQReports, PatrEveryCellAtItsColumnAndLine)
{
    OpenPatr();
    // Nearly every amount is different, so a value printed in the wrong box shows up. ReportMoney
    // counts ten-thousandths: 12345 * 1000 is 12,345,000, which prints as 1,234.50. The negative
    // Redemption covers the parentheses, and the zero WorkOpportunityCredit shows that a zero box
    // still prints. Void and CorrectedG are both set because their marks have separate lines.
    Add({{"NameControl", "COOP"}, {"Name1", "FARM COOP"}, {"Street", "1 GRAIN RD"}, {"City", "AMES"}, {"State", "IA"},
         {"Zip", "50010"}, {"TINType", "SSN"}, {"TIN", "123456789"}, {"W9Date", QDate(2012, 3, 4)},
         {"SecondTINNotice", true}, {"CFSP", "19"}, {"Foreign", false}, {"DeliveryPoint", "12"}, {"Account", "P-1"},
         {"Email", "P@X.COM"}, {"Void", true}, {"CorrectedG", true},
         {"Patronage", ReportMoney(12345 * 1000)}, {"NonPatronage", ReportMoney(2 * kReportUnit)},
         {"PerUnitRetain", ReportMoney(3 * kReportUnit)}, {"Federal", ReportMoney(4 * kReportUnit)},
         {"Redemption", ReportMoney(-5 * kReportUnit)}, {"DomesticDeduction", ReportMoney(6 * kReportUnit)},
         {"InvestmentCredit", ReportMoney(7 * kReportUnit)}, {"WorkOpportunityCredit", ReportMoney(0)},
         {"PatronAMTAdjustment", ReportMoney(9 * kReportUnit)}, {"Box10", ReportMoney(10 * kReportUnit)},
         {"Box10Type", "SMALL ETHANOL"}});
    TrptPATR report(FTable, Client());
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    for (const char* line : {"1099-PATR Control Report (2012)", "ACME PAY (ACME)", "TIN 12-3456789",
                             "Sorted by Natural Order"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line;
    // A cell is its text, its distance from the left margin, whether that distance is to the right
    // edge, and its line counted from 1. The expected texts are the formatted ones: the TIN gets
    // its SSN dashes, SMALL ETHANOL becomes Small Ethanol, and -5 becomes ( 5.00).
    static constexpr TReportCell cells[] = {
        {"COOP", 0.00, false, 1},          {"FARM COOP", 0.60, false, 1},      {"123-45-6789", 3.12, false, 1},
        {"Box 1", 4.00, false, 1},         {" 1,234.50", 5.73, true, 1},       {"Box 6", 5.81, false, 1},
        {" 6.00", 7.45, true, 1},          {"VOID", 0.00, false, 2},           {"1 GRAIN RD", 0.60, false, 2},
        {"W-9 03/04/12", 3.12, false, 2},  {"Box 2", 4.00, false, 2},          {" 2.00", 5.73, true, 2},
        {"Box 7", 5.81, false, 2},         {" 7.00", 7.45, true, 2},           {"CORR-G", 0.00, false, 3},
        {"AMES IA 50010", 0.60, false, 3}, {"2nd Notice", 3.12, false, 3},     {" 3.00", 5.73, true, 3},
        {"Box 8", 5.81, false, 3},         {" 0.00", 7.45, true, 3},           {"CFSP: 19", 3.12, false, 4},
        {"Box 4", 4.00, false, 4},         {" 4.00", 5.73, true, 4},           {"Box 9", 5.81, false, 4},
        {" 9.00", 7.45, true, 4},          {"DP 12", 0.00, false, 5},          {"Box 5", 4.00, false, 5},
        {"( 5.00)", 5.73, true, 5},        {"Small Ethanol", 5.81, false, 5},  {" 10.00", 7.45, true, 5},
        {"ACCT: P-1", 0.60, false, 6},     {"EMAIL: P@X.COM", 3.12, false, 6},
    };
    ExpectReportCells(report.Report, Item(report.Report, "COOP"), 0.21, 0.18, cells);
    // The padding spaces are part of the heading's text, and contains() compares whole strings, so
    // they have to match exactly.
    EXPECT_TRUE(texts.contains(QStringLiteral("              Name and Address              ")));
}

TEST_F(PatrQReports, PatrVoidReturnIsListedButNeitherSummedNorHashed)
{
    OpenPatr();
    // The order is the box order: the loop below gives field i the amount units * (i + 1), so a
    // field out of place would put its total under the wrong box. The loop bound of 10 has to
    // follow the length of this list.
    const char* const fields[] = {"Patronage", "NonPatronage", "PerUnitRetain", "Federal", "Redemption",
                                  "DomesticDeduction", "InvestmentCredit", "WorkOpportunityCredit",
                                  "PatronAMTAdjustment", "Box10"};
    // The void return gets amounts and a TIN large enough to stand out. Box 1 totals 1 + 2 = 3
    // without it and 503 with it; the hash is 10 + 20 = 30 without it and 70 with it.
    for (const auto& [name, tin, isVoid, units] : {std::tuple{"FIRST", "000000010", false, 1},
                                                   std::tuple{"SECOND", "000000020", false, 2},
                                                   std::tuple{"VOIDED", "000000040", true, 500}}) {
        TReportValues row = {{"Name1", name}, {"TIN", tin}, {"Void", isVoid}};
        for (int i = 0; i < 10; ++i)
            row.emplace_back(fields[i], ReportMoney(qint64(units) * (i + 1) * kReportUnit));
        Add(row);
    }
    TrptPATR report(FTable, Client());
    report.Report.Prepare();
    // The void return must still be printed; otherwise the totals below would be right merely
    // because the row was dropped.
    EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("VOIDED")));
    // The totals in five rows from the band's top; count and hash off the rows.
    const TReportPageItem* box1 = Item(report.Report, "Box 1", 3);
    ASSERT_NE(box1, nullptr);
    // Box n totals (1 + 2) * n, so box 6 shows $18.00 and box 10 shows $30.00. The right-hand
    // amounts end at 7.47 here, not at the 7.45 of the detail lines.
    static constexpr TReportCell totals[] = {
        {"Box 1", 4.00, false, 1}, {"$3.00", 5.73, true, 1},  {"Box 6", 5.81, false, 1}, {"$18.00", 7.47, true, 1},
        {"Box 2", 4.00, false, 2}, {"$6.00", 5.73, true, 2},  {"Box 7", 5.81, false, 2}, {"$21.00", 7.47, true, 2},
        {"Box 3", 4.00, false, 3}, {"$9.00", 5.73, true, 3},  {"Box 8", 5.81, false, 3}, {"$24.00", 7.47, true, 3},
        {"Box 4", 4.00, false, 4}, {"$12.00", 5.73, true, 4}, {"Box 9", 5.81, false, 4}, {"$27.00", 7.47, true, 4},
        {"Box 5", 4.00, false, 5}, {"$15.00", 5.73, true, 5}, {"Box 10", 5.81, false, 5}, {"$30.00", 7.47, true, 5},
    };
    // Three returns each print a Box 1 caption, so index 3 picks the one in the totals. The lines
    // of this band are evenly spaced, hence 0.18 for the first step too.
    ExpectReportCells(report.Report, box1, 0.18, 0.18, totals);
    const qreal top = box1->Rect.top();
    // The offsets 0.25 and 0.44 are not multiples of 0.18, so these four texts cannot go into the
    // table above and are looked up by position.
    EXPECT_EQ(TextsAt(report.Report, top + 0.25, 0.73, false), QStringList{"Total recipients recorded:"});
    // The count takes in the void return, while the sums and the hash do not.
    EXPECT_EQ(TextsAt(report.Report, top + 0.25, 2.34, false), QStringList{"3"});
    EXPECT_EQ(TextsAt(report.Report, top + 0.44, 0.73, false), QStringList{"Hash of Taxpayer ID:"});
    EXPECT_EQ(TextsAt(report.Report, top + 0.44, 2.34, false), QStringList{"30"});
    // Total() gives the unformatted amount in the same units as ReportMoney, so it is compared
    // with 30 * kReportUnit and not with the printed $30.00.
    EXPECT_EQ(report.Total(QStringLiteral("Box10")), 30 * kReportUnit);
}

// ---- 1099-Q --------------------------------------------------------------------------------------

TEST_F(PatrQReports, QCellsMarksAndTheFmvBlankAtZero)
{
    OpenQ();
    Add({{"NameControl", "STUD"}, {"Name1", "STUDENT ONE"}, {"Street", "2 ELM"}, {"City", "AMES"}, {"State", "IA"},
         {"Zip", "50010"}, {"TINType", "SSN"}, {"TIN", "123456789"}, {"Box1", ReportMoney(12345 * 1000)},
         {"Box2", ReportMoney(-2 * kReportUnit)}, {"Box3", ReportMoney(3 * kReportUnit)},
         {"FMV", ReportMoney(4 * kReportUnit)}, {"DistCode", "2"}, {"Box4", true}, {"Box5C", true}, {"Box6", true},
         {"Account", "Q-1"}, {"Email", "Q@X.COM"}});
    // Zero boxes print as zeros, a zero FMV and a blank code print nothing.
    Add({{"NameControl", "ZERO"}, {"Name1", "ZERO ONE"}, {"TIN", "2"}, {"Box1", ReportMoney(0)},
         {"Box2", ReportMoney(0)}, {"Box3", ReportMoney(0)}, {"FMV", ReportMoney(0)}, {"DistCode", " "},
         {"Box5P", true}});
    Add({{"NameControl", "STAT"}, {"Name1", "STATE ONE"}, {"TIN", "3"}, {"Box5S", true}});
    TrptQ report(FTable, Client());
    report.Report.Prepare();
    static constexpr TReportCell first[] = {
        {"STUD", 0.00, false, 1},       {"STUDENT ONE", 0.57, false, 1}, {"123-45-6789", 3.06, false, 1},
        {" 1,234.50", 4.65, true, 1},   {" 3.00", 6.24, true, 1},        {"TT", 7.47, true, 1},
        {"2 ELM", 0.57, false, 2},      {"( 2.00)", 5.44, true, 2},      {" 4.00", 6.97, true, 2},
        {"AMES IA 50010", 0.57, false, 3}, {"DIST CODE 2", 3.06, false, 3}, {"CE", 7.47, true, 4},
        {"DB", 7.47, true, 5},          {"ACCT: Q-1", 0.57, false, 6},   {"EMAIL: Q@X.COM", 3.06, false, 6},
    };
    ExpectReportCells(report.Report, Item(report.Report, "STUD"), 0.21, 0.18, first);
    const TReportPageItem* zeroRow = Item(report.Report, "ZERO");
    ASSERT_NE(zeroRow, nullptr);
    // The second line of a return lies 0.21 below its first, and the third another 0.18 below
    // that, the same steps that ExpectReportCells is given above.
    const qreal line2 = zeroRow->Rect.top() + 0.21;
    EXPECT_EQ(TextsAt(report.Report, zeroRow->Rect.top(), 4.65, true), QStringList{" 0.00"});
    EXPECT_EQ(TextsAt(report.Report, zeroRow->Rect.top(), 6.24, true), QStringList{" 0.00"});
    EXPECT_EQ(TextsAt(report.Report, line2, 5.44, true), QStringList{" 0.00"});
    EXPECT_TRUE(TextsAt(report.Report, line2, 6.97, true).isEmpty()); // the zero FMV
    EXPECT_EQ(TextsAt(report.Report, line2, 7.47, true), QStringList{"PP"});
    EXPECT_TRUE(TextsAt(report.Report, line2 + 0.18, 3.06, false).isEmpty()); // a blank code
    const TReportPageItem* stateRow = Item(report.Report, "STAT");
    ASSERT_NE(stateRow, nullptr);
    EXPECT_EQ(TextsAt(report.Report, stateRow->Rect.top() + 0.21 + 0.18, 7.47, true), QStringList{"SP"});
    // The filter looks for the caption anywhere on the pages, so it also shows that neither the
    // blank code nor the return without a code leaves a bare DIST CODE behind.
    EXPECT_EQ(Texts(report.Report).filter(QStringLiteral("DIST CODE")), QStringList{"DIST CODE 2"});
    for (const char* mark : {"TT", "PP", "SP", "CE", "DB"}) {
        const TReportPageItem* item = Item(report.Report, mark);
        ASSERT_NE(item, nullptr) << mark;
        EXPECT_EQ(item->Font.pointSize(), 8) << mark;
    }
    EXPECT_EQ(Item(report.Report, "STUD")->Font.pointSize(), 9);
}

TEST_F(PatrQReports, QTotalsLeaveAZeroFmvBlankAndTheLegendPrintsAlways)
{
    // The same two returns are reported twice, with only the holder's FMV changed: a total of 0
    // must print nothing, while 25 must print $25.00.
    const struct {
        const char* Name;
        qint64 Fmv;
        const char* FmvTotal;
    } cases[] = {{"NO FMV", 0, ""}, {"SOME FMV", 25 * kReportUnit, "$25.00"}};
    OpenQ();
    Add({{"Name1", "HOLDER"}, {"TIN", "000000010"}, {"Box1", ReportMoney(10 * kReportUnit)},
         {"Box2", ReportMoney(0)}});
    // The void return has an FMV of 99, so counting it would print a total in the first case,
    // where none is expected, and $124.00 in the second. Box 1 would become $109.00 and the hash
    // 30.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000020"}, {"Void", true}, {"Box1", ReportMoney(99 * kReportUnit)},
         {"FMV", ReportMoney(99 * kReportUnit)}});
    for (const auto& c : cases) {
        // First() moves to HOLDER, the return added first, so the void one is left as it was. The
        // change must be posted before the new report is built and prepared over the table.
        FTable.First();
        FTable.Edit();
        FTable.FieldByName(QStringLiteral("FMV")).SetAsCurrency(c.Fmv);
        FTable.Post();
        TrptQ report(FTable, Client());
        report.Report.Prepare();
        const TReportPageItem* count = Item(report.Report, "Total recipients recorded:");
        ASSERT_NE(count, nullptr) << c.Name;
        // Neither return has a mark set, yet the five legend lines are expected in both cases. Box
        // 3 is never filled in and still totals $0.00, unlike the FMV.
        static constexpr TReportCell rows[] = {
            {"Total recipients recorded:", 0.57, false, 1}, {"2", 2.08, false, 1}, {"$10.00", 4.65, true, 1},
            {"$0.00", 6.24, true, 1}, {"Hash of Taxpayer ID:", 0.57, false, 2}, {"10", 2.08, false, 2},
            {"$0.00", 5.44, true, 2},
            {"TT = Trustee-to-Trustee Transfer", 0.57, false, 3},
            {"PP = Gross Distribution was from a Private Program", 0.57, false, 4},
            {"SP = Gross Distribution was from a State Program", 0.57, false, 5},
            {"CE = Gross Distribution is a Coverdell ESA distribution", 0.57, false, 6},
            {"DB = Recipient is not the Designated Beneficiary", 0.57, false, 7},
        };
        ExpectReportCells(report.Report, count, 0.18, 0.18, rows);
        // Joining an empty list gives an empty string, which matches the blank total of the first
        // case. Two texts on the same spot would show up with a bar between them.
        EXPECT_EQ(TextsAt(report.Report, count->Rect.top() + 0.18, 6.97, true).join(u'|'),
                  QLatin1String(c.FmvTotal))
            << c.Name;
    }
}

TEST_F(PatrQReports, SortedByNameTheQReportSaysParticipantAndItsListingRecipient)
{
    OpenQ();
    Add({{"Name1", "ANY"}, {"TIN", "1"}});
    // The active index decides the subtitle; without one the reports say Natural Order. It is set
    // before the report is built.
    FTable.SetIndexName(QStringLiteral("IX_NAME1"));
    TrptQ report(FTable, Client());
    report.Report.Prepare();
    EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("Sorted by Participant Name")));
    Trpt1099Register listing(FTable, Client(), QRegister());
    listing.Report.Prepare();
    EXPECT_TRUE(Texts(listing.Report).contains(QStringLiteral("Sorted by Recipient Name")));
    // FTable is used again for the other form, so the 1099-Q table is closed first. The two
    // reports built over it are not read after this point.
    FTable.Close();
    OpenPatr();
    Add({{"Name1", "ANY"}, {"TIN", "1"}});
    FTable.SetIndexName(QStringLiteral("IX_NAME1"));
    TrptPATR patr(FTable, Client());
    patr.Report.Prepare();
    EXPECT_TRUE(Texts(patr.Report).contains(QStringLiteral("Sorted by Recipient Name")));
}

} // namespace
