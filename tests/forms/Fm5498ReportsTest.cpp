// The 5498 control report read from its generated pages: every cell of a
// return's eight lines at its column, the kind of IRA where the last kind
// checked wins, the summary's pairs of box totals that leave void returns
// out, and the sort subtitles.
#include "forms/5498/R5498.h"
#include "ReportPagesSupport.h"

namespace {

// The layout's columns, in pixels of a band 576 wide printed across 7.5 in.
constexpr qreal IraTestPx(int pixels) { return pixels * 7.5 / 576; }
// The band has 76.8 pixels an inch, so pixel 237 lies 3.086 inches from the left margin. Amounts
// are placed by their right edge, all other cells by their left.
constexpr qreal kAddr = IraTestPx(46), kTin = IraTestPx(237), kCount = IraTestPx(170);
constexpr qreal kLeftBox = IraTestPx(300), kLeftAmount = IraTestPx(427);
// The summary's right-hand amounts end one pixel, or 0.013 inch, before those of the returns, so
// the two constants are not interchangeable.
constexpr qreal kRightBox = IraTestPx(440), kRightAmount = IraTestPx(569), kRightTotal = IraTestPx(568);

// Opens the 5498 table for each test, which adds its returns and reads the texts back from the
// generated pages. An expected cell gives a text, a column, whether that column is the text's
// right edge, and a line counted from 1 within the return or the summary.
class Fm5498Reports : public ReportBlocksTest {
protected:
    void SetUp() override { Open(Create5498Table, QStringLiteral("T00L")); }

    // Records a failure for a missing text and returns an empty item, so the caller can go on.
    // ASSERT_NE would not compile here, as it needs a function returning void; the empty item is
    // static because a reference to it is returned.
    const TReportPageItem& Found(const TReport& report, const QString& text, int nth = 0)
    {
        const TReportPageItem* item = Item(report, text, nth);
        EXPECT_NE(item, nullptr) << text.toStdString();
        static const TReportPageItem none{};
        return item ? *item : none;
    }
};

// Money is in ten-thousandths, so 12345 * 1000 prints as 1,234.50. In the first case each amount
// apart from box 1 equals its box number, 2.00 in box 2 and 14.00 in box 14a, so two swapped boxes
// show at once.
TEST_F(Fm5498Reports, Blocks)
{
    // A case is a return's name, its other fields and the cells expected; an empty text means that
    // nothing may stand there. IRAInd with RothIRAInd prints [ROTH IRA], and IRAInd, SEPInd and
    // SIMPLEInd together print [SIMPLE IRA]. With both correction marks set, CORR-C is the one
    // printed. The TIN "2" is filled with zeros to 00-0000002, and the apartment " 4B " is
    // trimmed. The distribution line names 2013, the year after the report's 2012.
    const TBlockCase cases[] = {
        {"JANE DOE",
         {{"NameControl", "DOEJ"}, {"Name2", "DBA DOE IRA"}, {"TINType", "SSN"}, {"TIN", "123456789"},
          {"Street", "1 MAIN ST"}, {"Apartment", " 4B "}, {"Street2", "PO BOX 7"}, {"City", "DAYTON"},
          {"State", "OH"}, {"Zip", "45402"}, {"DeliveryPoint", "12"}, {"W9Date", QDate(2012, 3, 4)},
          {"CorrectedG", true}, {"CorrectedC", true}, {"CFSP", "25"}, {"Account", "A-1"}, {"Email", "J@X.COM"},
          {"IRA", ReportMoney(12345 * 1000)}, {"Rollover", ReportMoney(2 * kReportUnit)},
          {"RothIRAConversion", ReportMoney(3 * kReportUnit)}, {"Rechar", ReportMoney(4 * kReportUnit)},
          {"FairMarket", ReportMoney(5 * kReportUnit)}, {"LifeInsurance", ReportMoney(6 * kReportUnit)},
          {"IRAInd", true}, {"RothIRAInd", true}, {"SEP", ReportMoney(8 * kReportUnit)},
          {"SIMPLE", ReportMoney(9 * kReportUnit)}, {"RothIRA", ReportMoney(10 * kReportUnit)}, {"RMDInd", true},
          {"Box12a", QDate(2013, 4, 1)}, {"Box12b", ReportMoney(12 * kReportUnit)},
          {"Box13a", ReportMoney(13 * kReportUnit)}, {"Box13b", "2011"}, {"Box13c", "PL"},
          {"Box14a", ReportMoney(14 * kReportUnit)}, {"Box14b", "QR"}},
         {{"DOEJ", 0, false, 1},
          {"123-45-6789", kTin, false, 1},
          {"Box 1", kLeftBox, false, 1},
          {" 1,234.50", kLeftAmount, true, 1},
          {"Box 2", kRightBox, false, 1},
          {" 2.00", kRightAmount, true, 1},
          {"DBA DOE IRA", kAddr, false, 2},
          {"W-9 03/04/12", kTin, false, 2},
          {"Box 3", kLeftBox, false, 2},
          {" 3.00", kLeftAmount, true, 2},
          {"Box 4", kRightBox, false, 2},
          {" 4.00", kRightAmount, true, 2},
          {"CORR-C", 0, false, 3},
          {"1 MAIN ST # 4B", kAddr, false, 3},
          {"Box 5", kLeftBox, false, 3},
          {" 5.00", kLeftAmount, true, 3},
          {"Box 6", kRightBox, false, 3},
          {" 6.00", kRightAmount, true, 3},
          {"PO BOX 7", kAddr, false, 4},
          {"[ROTH IRA]", kLeftBox, false, 4},
          {"Box 8", kRightBox, false, 4},
          {" 8.00", kRightAmount, true, 4},
          {"DP 12", 0, false, 5},
          {"DAYTON OH 45402", kAddr, false, 5},
          {"Box 9", kLeftBox, false, 5},
          {" 9.00", kLeftAmount, true, 5},
          {"Box 10", kRightBox, false, 5},
          {" 10.00", kRightAmount, true, 5},
          {"ACCT: A-1", kAddr, false, 6},
          {"CFSP: 25", kTin, false, 6},
          {"Box 12a", kLeftBox, false, 6},
          {"04/01/2013", kLeftAmount, true, 6},
          {"Box 12b", kRightBox, false, 6},
          {" 12.00", kRightAmount, true, 6},
          {"EMAIL: J@X.COM", kAddr, false, 7},
          {"Box 13a", kLeftBox, false, 7},
          {" 13.00", kLeftAmount, true, 7},
          {"YEAR: 2011", kRightBox, false, 7},
          {"PL", kRightAmount, true, 7},
          {"REQUIRED MINIMUM DISTRIBUTION FOR 2013", kAddr, false, 8},
          {"Box 14a", kLeftBox, false, 8},
          {" 14.00", kLeftAmount, true, 8},
          {"Box 14b", kRightBox, false, 8},
          {"QR", kRightAmount, true, 8}}},
        // No Name2: the street moves up to line 2, the city line to 4. Blank
        // values print no label; a zero box prints, an empty one does not.
        {"PLAIN",
         {{"TINType", "EIN"}, {"TIN", "2"}, {"Street", "9 ELM"}, {"Street2", "SUITE 5"}, {"City", "X"},
          {"State", "OH"}, {"Zip", "45402"}, {"IRA", ReportMoney(0)}, {"Account", "  "}, {"Box13b", " "},
          {"IRAInd", true}, {"SEPInd", true}, {"SIMPLEInd", true}},
         {{"00-0000002", kTin, false, 1},
          {" 0.00", kLeftAmount, true, 1},
          {"", kRightAmount, true, 1},
          {"9 ELM", kAddr, false, 2},
          {"", kTin, false, 2},
          {"SUITE 5", kAddr, false, 3},
          {"", 0, false, 3},
          {"X OH 45402", kAddr, false, 4},
          {"[SIMPLE IRA]", kLeftBox, false, 4},
          {"", 0, false, 4},
          {"", kAddr, false, 5},
          {"", 0, false, 5},
          {"", kAddr, false, 6},
          {"", kTin, false, 6},
          {"", kLeftAmount, true, 6},
          {"", kAddr, false, 7},
          {"", kRightBox, false, 7},
          {"", kAddr, false, 8}}},
        {"TRADITIONAL",
         {{"TIN", "3"}, {"IRAInd", true}, {"CorrectedG", true}, {"Foreign", true}, {"Street", "1 HIGH ST"},
          {"Street3", "LONDON UK"}},
         {{"[TRADITIONAL IRA]", kLeftBox, false, 4}, {"CORR-G", 0, false, 3}, {"Foreign", 0, false, 4},
          {"1 HIGH ST", kAddr, false, 2}, {"LONDON UK", kAddr, false, 3}}},
        {"SEP", {{"TIN", "4"}, {"SEPInd", true}}, {{"[SEP IRA]", kLeftBox, false, 4}}},
        {"ROTH", {{"TIN", "5"}, {"RothIRAInd", true}}, {{"[ROTH IRA]", kLeftBox, false, 4}}},
        {"NO KIND", {{"TIN", "6"}, {"Void", true}}, {{"", kLeftBox, false, 4}, {"VOID", 0, false, 2}}},
    };
    // Called without the masking argument, so taxpayer numbers are expected in full.
    ExpectBlocks(Fm5498ControlReport(), cases);
}

TEST_F(Fm5498Reports, TruncationMasksAnSsnOnly)
{
    // Both numbers have nine digits, so TINType alone decides: the SSN keeps its last four, the
    // EIN prints whole.
    const TBlockCase cases[] = {
        {"SSN", {{"TINType", "SSN"}, {"TIN", "123456789"}}, {{"XXX-XX-6789", kTin, false, 1}}},
        {"EIN", {{"TINType", "EIN"}, {"TIN", "987654321"}}, {{"98-7654321", kTin, false, 1}}},
    };
    // The last argument asks for the masking; Blocks leaves it out and expects 123-45-6789 for the
    // same SSN.
    ExpectBlocks(Fm5498ControlReport(), cases, true);
}

// The four header lines and the column header; the summary's rows pair the
// totals as the form's layout does, the count has the void return, the
// totals and the hash do not, and a second generation counts afresh.
TEST_F(Fm5498Reports, HeaderAndSummaryPairs)
{
    // Together with the second return, box 1 comes to 100.00 + 50.25 = 150.25 and box 9 to 9.00 +
    // 1.00 = 10.00. The other totals come from this return alone.
    Add({{"Name1", "FIRST"}, {"TIN", "000000010"}, {"IRA", ReportMoney(100 * kReportUnit)},
         {"Rollover", ReportMoney(1 * kReportUnit)}, {"RothIRAConversion", ReportMoney(2 * kReportUnit)},
         {"Rechar", ReportMoney(3 * kReportUnit)}, {"FairMarket", ReportMoney(4 * kReportUnit)},
         {"LifeInsurance", ReportMoney(5 * kReportUnit)}, {"SEP", ReportMoney(8 * kReportUnit)},
         {"SIMPLE", ReportMoney(9 * kReportUnit)}, {"RothIRA", ReportMoney(10 * kReportUnit)},
         {"Box12b", ReportMoney(12 * kReportUnit)}, {"Box13a", ReportMoney(13 * kReportUnit)},
         {"Box14a", ReportMoney(14 * kReportUnit)}});
    // 5025 * 100 ten-thousandths are 50.25, so the total has to keep its cents.
    Add({{"Name1", "SECOND"}, {"TIN", "000000020"}, {"IRA", ReportMoney(5025 * 100)},
         {"SIMPLE", ReportMoney(1 * kReportUnit)}});
    // Raises the count to 3 and nothing else. Were it summed, box 1 would show 1,149.25, box 8
    // 1,007.00 and the hash 430.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000400"}, {"Void", true}, {"IRA", ReportMoney(999 * kReportUnit)},
         {"SEP", ReportMoney(999 * kReportUnit)}});
    // One report object serves both runs; a new one for each would start from zero anyway and
    // prove nothing about the reset.
    Trpt5498 report(FTable, Client());
    // The title carries no year; the printed header line adds (2012).
    EXPECT_EQ(report.Report.Title, QStringLiteral("5498 Control Report"));
    // If the sums were kept between runs, the second would show 6 participants, a hash of 60 and
    // $300.50 in box 1.
    for (int run = 0; run < 2; ++run) {
        report.Report.Prepare();
        // The hash is the plain sum of the taxpayer numbers read as integers: 10 + 20.
        EXPECT_EQ(report.HashOfTin(), 30);
        // Looked up again in each run, because Prepare generates the pages anew. The label serves
        // as the anchor for the summary's cells.
        const TReportPageItem& total = Found(report.Report, QStringLiteral("Total participants recorded:"));
        // The boxes do not run in plain order: box 9 stands left of box 8, 13a left of 10 and 14a
        // left of 12b. Boxes 9 and 10 both total $10.00, so only their places tell them apart.
        static constexpr TReportCell rows[] = {
            {"Total participants recorded:", kAddr, false, 1}, {"3", kCount, false, 1},
            {"Box 1", kLeftBox, false, 1},     {"$150.25", kLeftAmount, true, 1},
            {"Box 2", kRightBox, false, 1},    {"$1.00", kRightTotal, true, 1},
            {"Hash of Taxpayer ID:", kAddr, false, 2}, {"30", kCount, false, 2},
            {"Box 3", kLeftBox, false, 2},     {"$2.00", kLeftAmount, true, 2},
            {"Box 4", kRightBox, false, 2},    {"$3.00", kRightTotal, true, 2},
            {"Box 5", kLeftBox, false, 3},     {"$4.00", kLeftAmount, true, 3},
            {"Box 6", kRightBox, false, 3},    {"$5.00", kRightTotal, true, 3},
            {"Box 9", kLeftBox, false, 4},     {"$10.00", kLeftAmount, true, 4},
            {"Box 8", kRightBox, false, 4},    {"$8.00", kRightTotal, true, 4},
            {"Box 13a", kLeftBox, false, 5},   {"$13.00", kLeftAmount, true, 5},
            {"Box 10", kRightBox, false, 5},   {"$10.00", kRightTotal, true, 5},
            {"Box 14a", kLeftBox, false, 6},   {"$14.00", kLeftAmount, true, 6},
            {"Box 12b", kRightBox, false, 6},  {"$12.00", kRightTotal, true, 6},
        };
        ExpectReportCells(report.Report, &total, 0.18, 0.18, rows);
    }
    // Read from the pages of the second run. These lines are checked for centring and bold type,
    // not for a position.
    for (const char* line : {"5498 Control Report (2012)", "ACME PAY (ACME)", "TIN 12-3456789", "Sorted by Natural Order"}) {
        const TReportPageItem& item = Found(report.Report, QLatin1String(line));
        EXPECT_TRUE(item.Flags & Qt::AlignHCenter) << line;
        EXPECT_TRUE(item.Font.bold()) << line;
    }
    // This caption's height is the reference for the others, so the check holds wherever the
    // header lines end.
    const TReportPageItem& name = Found(report.Report, QStringLiteral("Name"));
    // The blanks are part of the captions: 10 on each side of the address heading and 27 on each
    // side of the boxes heading. Changed padding must be changed here as well, even if the words
    // stay the same.
    const struct {
        QString Caption;
        qreal X;
    } columns[] = {
        {QStringLiteral("Name"), IraTestPx(1)},
        {QString(10, u' ') + QStringLiteral("Name and Address") + QString(10, u' '), kAddr},
        {QStringLiteral("Taxpayer ID"), kTin},
        {QString(27, u' ') + QStringLiteral("Boxes 1 - 10, 12 - 14") + QString(27, u' '), kLeftBox},
    };
    for (const auto& column : columns) {
        const TReportPageItem& item = Found(report.Report, column.Caption);
        EXPECT_NEAR(item.Rect.left(), kReportLeftMargin + column.X, 1e-6) << column.Caption.toStdString();
        EXPECT_NEAR(item.Rect.top(), name.Rect.top(), 1e-6) << column.Caption.toStdString();
        EXPECT_TRUE(item.Font.underline()) << column.Caption.toStdString();
    }
}

// No return: the headers and a summary of zeros, on paper and on screen.
TEST_F(Fm5498Reports, AnEmptyTablePrintsHeadersAndZeros)
{
    Trpt5498 report(FTable, Client());
    EXPECT_TRUE(report.Report.PrintWhenEmpty);
    report.Report.Prepare();
    // Fatal, because the texts and counts below are meant for exactly one page.
    ASSERT_EQ(report.Report.PageCount(), 1);
    const QStringList texts = Texts(report.Report);
    for (const char* text : {"5498 Control Report (2012)", "TIN 12-3456789", "Sorted by Natural Order", "Taxpayer ID",
                             "Total participants recorded:", "Hash of Taxpayer ID:", "Box 14a", "Box 12b"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // The two are the participant count and the hash.
    EXPECT_EQ(texts.count(QStringLiteral("0")), 2);
    // One for each totalled box: 1 to 6, 8, 9, 10, 12b, 13a and 14a.
    EXPECT_EQ(texts.count(QStringLiteral("$0.00")), 12);
}

TEST_F(Fm5498Reports, SubtitleOfEveryIndex)
{
    // One return is enough, since the subtitle follows the index and not the order the returns
    // come out in.
    Add({{"Name1", "A"}, {"TIN", "1"}});
    // IX_BULKTINID departs from the "Sorted by" wording, so the subtitle cannot be built from a
    // common prefix alone.
    const struct {
        const char *Index, *Text;
    } cases[] = {{"IX_DEFAULT", "Sorted by Natural Order"},      {"IX_NAMECONTROL", "Sorted by Name Control"},
                 {"IX_TIN", "Sorted by Taxpayer ID"},            {"IX_APARTMENT", "Sorted by Apartment"},
                 {"IX_NAME1", "Sorted by Participant Name"},     {"IX_ZIP", "Sorted by ZIP Code"},
                 {"IX_ACCOUNT", "Sorted by Account Number"},     {"IX_BULKTINID", "Sorting Preference"}};
    for (const auto& c : cases) {
        // The index is set before the report is made, so each new report finds its own index on
        // the same open table.
        FTable.SetIndexName(QLatin1String(c.Index));
        Trpt5498 report(FTable, Client());
        report.Report.Prepare();
        EXPECT_TRUE(Texts(report.Report).contains(QLatin1String(c.Text))) << c.Index;
    }
}

} // namespace
