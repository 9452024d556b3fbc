// The control reports of 1099-G and 1099-H read from their generated pages:
// 1099-G's three-line column header, its blocks and its summary with the
// blank-when-zero box; 1099-H's months beside their labels in the blocks and
// the totals; and 1099-G's CFSP exception register.
#include "forms/g/RG.h"
#include "forms/g/RGReg.h"
#include "forms/h/RH.h"
#include "forms/h/RHReg.h"
#include "platform/Query.h"
#include "ReportPagesSupport.h"

namespace {

// A test opens one of the two tables, adds rows to FTable, builds a report on it and reads the
// finished page items. Opening has to come first, because Add and the reports work on FTable.
class GHReports : public ReportBlocksTest {
protected:
    void OpenG() { Open(Create1099GTable, QStringLiteral("T00F")); }
    void OpenH() { Open(Create1099HTable, QStringLiteral("T00J")); }

    // The texts right of the left part on the summary row of `caption`, with where they end.
    std::vector<std::pair<QString, qreal>> RightOfRow(const TReport& report, const QString& caption, int row = 1)
    {
        // A missing caption gives an empty list, the same as a row with nothing on its right. A
        // test that expects an empty row should therefore also check a filled row under the same
        // caption.
        const TReportPageItem* anchor = Item(report, caption);
        std::vector<std::pair<QString, qreal>> texts;
        if (!anchor)
            return texts;
        // Row 1 is the caption's own row and the summary rows are 0.18 apart, so row 3 is looked
        // for 0.36 lower.
        const qreal top = anchor->Rect.top() + (row - 1) * 0.18;
        // Tops are compared with a tolerance because they are sums of fractions. The limit of 3
        // from the margin leaves out the captions and counts on the left. Right edges are rounded
        // to hundredths so that they equal literals such as 4.76 exactly when the pairs are
        // compared with ==.
        for (const TReportPageItem& item : report.Page(1).Items())
            if (qAbs(item.Rect.top() - top) < 1e-6 && item.Rect.left() > kReportLeftMargin + 3 && !item.Text.isEmpty())
                texts.emplace_back(item.Text, std::round((item.Rect.right() - kReportLeftMargin) * 100) / 100);
        return texts;
    }
};

// ---- 1099-G --------------------------------------------------------------------------------------

TEST_F(GHReports, GColumnHeaderTakesThreeLinesWithTheLeftCaptionsOnTheThird)
{
    OpenG();
    Add({{"Name1", "FIRST"}, {"TIN", "1"}});
    TrptG report(FTable, Client());
    report.Report.Prepare();
    // The spaces around a caption belong to its text, and the search needs them.
    const TReportPageItem* box1 = Item(report.Report, QStringLiteral("     Box 1     "));
    ASSERT_NE(box1, nullptr);
    const qreal top = box1->Rect.top();
    const struct {
        const char* Caption;
        qreal X;
        int Line;
    } captions[] = {
        {"     Box 1     ", 3.98, 1}, {"   Tax Year   ", 4.88, 1}, {"     Box 7     ", 6.68, 1},
        {"     Box 2     ", 3.98, 2}, {"     Box 4     ", 4.88, 2}, {"     Box 5     ", 5.78, 2},
        {"     Box 9     ", 6.68, 2}, {"     State     ", 3.98, 3}, {"  State WH  ", 4.88, 3},
        {"     Box 6     ", 5.78, 3}, {"* Filer's Use", 6.68, 3},   {"Name", 0.00, 3},
        {"          Name and Address          ", 0.60, 3},          {"Taxpayer ID", 3.11, 3},
    };
    for (const auto& c : captions) {
        const TReportPageItem* item = Item(report.Report, QLatin1String(c.Caption));
        ASSERT_NE(item, nullptr) << c.Caption;
        EXPECT_NEAR(item->Rect.top(), top + (c.Line - 1) * 0.2, 1e-6) << c.Caption;
        EXPECT_NEAR(item->Rect.left(), kReportLeftMargin + c.X, 1e-6) << c.Caption;
        EXPECT_TRUE(item->Font.underline()) << c.Caption;
    }
    // The band holds all three lines: the first block starts below the third.
    const TReportPageItem* block = Item(report.Report, QStringLiteral("FIRST"));
    ASSERT_NE(block, nullptr);
    // Three lines of 0.2 and a gap of 0.05 put the first block 0.65 below the top of the header.
    EXPECT_NEAR(block->Rect.top(), top + 3 * 0.2 + 0.05, 1e-6);
}

TEST_F(GHReports, GBlocks)
{
    OpenG();
    // A cell is its text, its edge from the left margin, whether that is the right edge, and its
    // line in the block. The raw money values carry four decimals: 12345 * 1000 prints as 1,234.50
    // and 25000 as 2.50. Negative amounts print in parentheses, as box 2 does. An empty text means
    // that nothing may be printed at that place.
    const TBlockCase cases[] = {
        {"EVERY BOX",
         {{"TIN", "123456789"}, {"TINType", "SSN"}, {"Box1", ReportMoney(12345 * 1000)},
          {"Box2", ReportMoney(-12 * kReportUnit)}, {"Box3", "2011"}, {"Box4", ReportMoney(4 * kReportUnit)},
          {"Box5", ReportMoney(5 * kReportUnit)}, {"Box6", ReportMoney(6 * kReportUnit)},
          {"Box7", ReportMoney(7 * kReportUnit)}, {"Box8", true}, {"Box9", ReportMoney(9 * kReportUnit)},
          {"State1", "CA"}, {"State1IncomeTax", ReportMoney(25000)}, {"BlankBox", ReportMoney(9999900)},
          {"CFSP", "CA"}, {"Account", "G-1"}, {"Email", "G@X.COM"}, {"W9Date", QDate(2012, 3, 4)},
          {"Foreign", true}, {"Street3", "  LIMA  "}},
         {{"123-45-6789", 3.11, false, 1},     {" 1,234.50", 4.76, true, 1},
          {"[ 2011 ]", 5.16, false, 1},        {" 5.00", 6.56, true, 1},
          {" 7.00", 7.45, true, 1},            {"W-9 03/04/12", 3.11, false, 2},
          {"( 12.00)", 4.76, true, 2},         {" 4.00", 5.65, true, 2},
          {" 6.00", 6.56, true, 2},            {" 9.00", 7.45, true, 2},
          {"CA", 4.27, false, 3},              {" 2.50", 5.65, true, 3},
          {" 999.99", 7.45, true, 3},          {"CFSP: CA", 3.11, false, 4},
          {"Box 2 is trade or business income.", 3.11, false, 5},
          {"ACCT: G-1", 0.60, false, 6},       {"EMAIL: G@X.COM", 3.11, false, 6},
          {"Foreign", 0.00, false, 4},         {"  LIMA  ", 0.60, false, 3}}},
        // Zero state tax and box: nothing; no year, no brackets; no CFSP, no box 8.
        {"ZEROS",
         {{"TIN", "2"}, {"Box1", ReportMoney(0)}, {"Box3", ""}, {"State1IncomeTax", ReportMoney(0)},
          {"BlankBox", ReportMoney(0)}, {"CFSP", ""}, {"Box8", false}},
         {{" 0.00", 4.76, true, 1}, {"", 5.16, false, 1}, {"", 5.65, true, 3}, {"", 7.45, true, 3},
          {"", 3.11, false, 4},     {"", 3.11, false, 5}, {"", 4.76, true, 2}, {"", 0.60, false, 6}}},
        // Nothing typed: no year either.
        {"EMPTY", {{"TIN", "3"}}, {{"", 5.16, false, 1}, {"", 5.65, true, 3}, {"", 7.45, true, 3}}},
    };
    ExpectBlocks(GControlReport(), cases);

    // The cells above hold no alignment, width or font size, so these are read from a report built
    // here on the rows that ExpectBlocks leaves in the table.
    TrptG report(FTable, Client());
    report.Report.Prepare();
    const TReportPageItem* year = Item(report.Report, QStringLiteral("[ 2011 ]"));
    ASSERT_NE(year, nullptr);
    EXPECT_TRUE(year->Flags & Qt::AlignHCenter);
    // The year is centred in a narrow field of its own between the amounts, which is why the block
    // cases give its left edge and not a right one.
    EXPECT_NEAR(year->Rect.width(), 0.29, 1e-6);
    EXPECT_EQ(Item(report.Report, QStringLiteral("Foreign"))->Font.pointSize(), 10);
    EXPECT_EQ(Item(report.Report, QStringLiteral("CFSP: CA"))->Font.pointSize(), 9);
}

TEST_F(GHReports, GZeroBlankBoxTotalIsBlankWhileTheOtherTotalsPrintZero)
{
    OpenG();
    // The order matters further down, where the box at index i is given i + 1 dollars.
    const char* boxes[] = {"Box1", "Box2", "Box4", "Box5", "Box6", "Box7", "Box9", "State1IncomeTax", "BlankBox"};
    TReportValues zeros = {{"Name1", "ZERO"}, {"TIN", "1"}};
    for (const char* box : boxes)
        zeros.emplace_back(box, ReportMoney(0));
    Add(zeros);
    // The voided return has amounts in box 1 and in the blank box. Were it counted, the first
    // total would be $100.00 and the third row would not be empty.
    Add({{"Name1", "V"}, {"TIN", "2"}, {"Void", true}, {"BlankBox", ReportMoney(3 * kReportUnit)},
         {"Box1", ReportMoney(100 * kReportUnit)}});
    TrptG report(FTable, Client());
    report.Report.Prepare();
    const QString count = QStringLiteral("Total recipients recorded:");
    using TRow = std::vector<std::pair<QString, qreal>>;
    const TRow zeroRow = {{"$0.00", 4.76}, {"$0.00", 5.65}, {"$0.00", 6.56}, {"$0.00", 7.45}};
    EXPECT_EQ(RightOfRow(report.Report, count, 1), zeroRow);
    EXPECT_EQ(RightOfRow(report.Report, count, 2), zeroRow);
    // The two checks above have already found the caption, so an empty result here does mean a
    // blank third row.
    EXPECT_TRUE(RightOfRow(report.Report, count, 3).empty());
    // The note stands on the third row even when the total beside it is blank.
    static constexpr TReportCell note[] = {{"* Reflects interest payments of less than $600", 0.60, false, 3}};
    ExpectReportCells(report.Report, Item(report.Report, count), 0.18, 0.18, note);

    // Each total under its box.
    FTable.First();
    FTable.Edit();
    // Different amounts show which total stands where: Box1 gets $1, Box4 $3, Box5 $4 and Box7 $6
    // for the first row; Box2 $2, State1IncomeTax $8, Box6 $5 and Box9 $7 for the second; BlankBox
    // $9 for the third.
    for (int i = 0; i < int(std::size(boxes)); ++i)
        FTable.FieldByName(QLatin1String(boxes[i])).SetAsCurrency((i + 1) * kReportUnit);
    FTable.Post();
    // Preparing the same report again has to read the edited table and start its totals from zero,
    // not add to those of the first run.
    report.Report.Prepare();
    EXPECT_EQ(RightOfRow(report.Report, count, 1), (TRow{{"$1.00", 4.76}, {"$3.00", 5.65}, {"$4.00", 6.56}, {"$6.00", 7.45}}));
    EXPECT_EQ(RightOfRow(report.Report, count, 2), (TRow{{"$2.00", 4.76}, {"$8.00", 5.65}, {"$5.00", 6.56}, {"$7.00", 7.45}}));
    EXPECT_EQ(RightOfRow(report.Report, count, 3), (TRow{{"$9.00", 7.45}}));
}

// Rows of every CFSP kind: a state, NULL, cleared, an empty text as stored.
// The window's command brings the table back to its record (ControlReportCommandTest).
TEST_F(GHReports, GCfspExceptionRegisterListsTheRowsWithoutACfspStateOnly)
{
    OpenG();
    // The TINs are powers of two, so their sum tells exactly which rows were counted: 2 + 4 + 16 =
    // 22 can come from no other choice of these five.
    Add({{"Name1", "CALIFORNIA"}, {"TIN", "000000001"}, {"CFSP", "CA"}});
    Add({{"Name1", "NEVER SET"}, {"TIN", "000000002"}});
    Add({{"Name1", "CLEARED"}, {"TIN", "000000004"}, {"CFSP", ""}});
    Add({{"Name1", "NEW YORK"}, {"TIN", "000000008"}, {"CFSP", "NY"}});
    Add({{"Name1", "STORED EMPTY"}, {"TIN", "000000016"}});
    // The statements go straight to the database to fix what is stored, an empty text in one row
    // and NULL in the other, whatever the table would write for an unset field.
    for (const char* sql : {"UPDATE \"T00FACME\" SET \"CFSP\" = '' WHERE \"Name1\" = 'STORED EMPTY'",
                            "UPDATE \"T00FACME\" SET \"CFSP\" = NULL WHERE \"Name1\" = 'NEVER SET'"}) {
        TQuery update(&FTemp.Db());
        update.SetSQL(QLatin1String(sql));
        // Exactly one row may change, otherwise a misspelt name would leave the case untested
        // without a sign.
        ASSERT_EQ(update.ExecSQL(), 1) << sql;
    }
    // The rows were changed behind the table's back, so it has to read them again before the
    // report does.
    FTable.Refresh();
    {
        // The inner scope ends the register before the table is looked at again; the checks after
        // it need the filter gone and all five rows back.
        TrptGRegister listing(FTable, Client());
        // The mode is set before Prepare, which picks the rows and writes the title.
        listing.SetCfspExceptionMode(true);
        listing.Report.Prepare();
        const QStringList texts = Texts(listing.Report);
        EXPECT_TRUE(texts.contains(QStringLiteral("1099-G CFSP Exception Register (2012)")));
        QStringList listed;
        // The names are tried in a fixed order, so this shows which rows are listed but not in
        // what order they print.
        for (const char* name : {"CALIFORNIA", "NEVER SET", "CLEARED", "NEW YORK", "STORED EMPTY"})
            if (texts.contains(QLatin1String(name)))
                listed << QLatin1String(name);
        EXPECT_EQ(listed, (QStringList{"NEVER SET", "CLEARED", "STORED EMPTY"}));
        // The hash covers the listed rows alone; with all five it would be 31.
        EXPECT_EQ(listing.FHashOfTin, 22);
    }
    EXPECT_FALSE(FTable.Filtered());
    EXPECT_EQ(FTable.RecordCount(), 5);
}

// ---- 1099-H --------------------------------------------------------------------------------------

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

TEST_F(GHReports, HBlocksHoldTheMonthsInTwoColumnsBesideTheirLabels)
{
    OpenH();
    TReportValues every = {{"TIN", "123456789"}, {"TINType", "SSN"}, {"HCTCAdvance", ReportMoney(12345 * 1000)},
                           {"Months", 7}, {"Email", "H@X.COM"}, {"W9Date", QDate(2012, 3, 4)}};
    // The months are added in the loop below; these are the cells that do not depend on them.
    std::vector<TBlockText> texts = {{"123-45-6789", 3.06, false, 1}, {"$1,234.50", 4.63, true, 1},
                                     {"7", 4.78, false, 1},           {"W-9 03/04/12", 3.06, false, 2},
                                     {"EMAIL: H@X.COM", 0.60, false, 6}};
    static const char* const amounts[] = {" 1.00", " 2.00", " 3.00", " 4.00", " 5.00", " 6.00",
                                          " 7.00", " 8.00", " 9.00", " 10.00", " 11.00", "( 12.00)"};
    std::vector<TBlockText> empty;
    for (int m = 0; m < 12; ++m) {
        every.emplace_back(kMonths[m], ReportMoney((m == 11 ? -12 : m + 1) * kReportUnit));
        const qreal label = m < 6 ? 5.09 : 6.29, right = m < 6 ? 6.22 : 7.43;
        texts.push_back({kMonths[m], label, false, m % 6 + 1});
        texts.push_back({amounts[m], right, true, m % 6 + 1});
        // A return without amounts still prints the twelve labels, with nothing beside them.
        empty.push_back({kMonths[m], label, false, m % 6 + 1});
        empty.push_back({"", right, true, m % 6 + 1});
    }
    // The yearly amount and the number of months are blank too when they were not entered, not 0.
    empty.push_back({"", 4.63, true, 1});
    empty.push_back({"", 4.78, false, 1});
    const TBlockCase cases[] = {{"EVERY MONTH", every, texts}, {"NO MONTHS", {{"TIN", "2"}}, empty}};
    ExpectBlocks(HControlReport(), cases);

    TrptH report(FTable, Client());
    report.Report.Prepare();
    EXPECT_EQ(Item(report.Report, QStringLiteral("Jan"))->Font.pointSize(), 10);
    EXPECT_EQ(Item(report.Report, QStringLiteral(" 1.00"))->Font.pointSize(), 9);
    const QStringList all = Texts(report.Report);
    // The captions are matched with their padding, since contains() on a list compares whole
    // texts.
    EXPECT_TRUE(all.contains(QStringLiteral("      Total      ")));
    EXPECT_TRUE(all.contains(QStringLiteral("Mos")));
    EXPECT_TRUE(all.contains(QStringLiteral("             Monthly Distribution                ")));
}

TEST_F(GHReports, HMonthlyTotalsLineUpWithTheMonthLabels)
{
    OpenH();
    TReportValues first = {{"Name1", "FIRST"}, {"TIN", "000000010"}, {"HCTCAdvance", ReportMoney(100 * kReportUnit)}};
    TReportValues second = {{"Name1", "SECOND"}, {"TIN", "000000020"}, {"HCTCAdvance", ReportMoney(50 * kReportUnit)}};
    // The second return adds 0.50 to each month but January, so the totals are $1.00, then 2 +
    // 0.50 = $2.50, up to $12.50. A total printed beside the wrong month would not match.
    for (int m = 0; m < 12; ++m) {
        first.emplace_back(kMonths[m], ReportMoney((m + 1) * kReportUnit));
        second.emplace_back(kMonths[m], ReportMoney(m == 0 ? 0 : kReportUnit / 2));
    }
    Add(first);
    Add(second);
    // The voided return counts as a recipient, giving 3, but not in the hash, which is 10 + 20 =
    // 30, nor in January, which stays at $1.00 despite its 99.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"Jan", ReportMoney(99 * kReportUnit)}});
    TrptH report(FTable, Client());
    report.Report.Prepare();
    static const char* const totals[] = {"$1.00", "$2.50", "$3.50", "$4.50", "$5.50", "$6.50",
                                         "$7.50", "$8.50", "$9.50", "$10.50", "$11.50", "$12.50"};
    std::vector<TReportCell> cells = {
        {"Total recipients recorded:", 0.60, false, 1}, {"3", 2.12, false, 1}, {"$150.00", 4.63, true, 1},
        {"Hash of Taxpayer ID:", 0.60, false, 2},       {"30", 2.12, false, 2},
    };
    // The labels stand where they do in the blocks, while the totals end 0.02 further right, at
    // 6.24 and 7.45.
    for (int m = 0; m < 12; ++m) {
        cells.push_back({kMonths[m], m < 6 ? 5.09 : 6.29, false, m % 6 + 1});
        cells.push_back({totals[m], m < 6 ? 6.24 : 7.45, true, m % 6 + 1});
    }
    ExpectReportCells(report.Report, Item(report.Report, QStringLiteral("Total recipients recorded:")), 0.18, 0.18,
                      cells);
    // The texts are joined so that the search finds the label inside a longer text as well. None
    // of these returns has an account.
    EXPECT_FALSE(Texts(report.Report).join(u'|').contains(QStringLiteral("ACCT:")));
}

} // namespace
