// The W-2G control report and register listing read from their generated
// pages, and the date of winnings filter: which winnings each choice of the
// dialog lists and how its period reads, with the TIN kept whole in its
// literal and the dates compared as dates.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QAbstractItemView>
#include <QLabel>
#include <QTest>

#include "forms/w2g/FmW2G.h"
#include "forms/w2g/RW2G.h"
#include "forms/w2g/RW2GReg.h"
#include "forms/w2g/uW2GDateRange.h"
#include "ReportPagesSupport.h"

namespace {

// Holds one W-2G table that the tests fill with Add. The reports are built straight on that table
// and the client, without a window, and their generated pages are searched by text.
class W2GReports : public ReportBlocksTest {
protected:
    void SetUp() override { Open(CreateW2GTable, QStringLiteral("T00W")); }
    // Walks the table from the first row to the last, so the names follow the filter and the index
    // in force. Joined in that order, they check the sequence as well as the set. The cursor is
    // left at the end.
    QString Listed()
    {
        QStringList names;
        for (FTable.First(); !FTable.Eof(); FTable.Next())
            names << FTable.FieldByName(QStringLiteral("Name1")).AsString();
        return names.join(u',');
    }
};

// Each return prints as a block of five lines. The cases cover the choices in it: with both
// correction marks set the C mark is the one shown, a TIN type of N/A asks for the id, a TIN of
// the wrong length prints without dashes, and a foreign address puts Street3 on the city's line.
TEST_F(W2GReports, EveryBlockAsItsReturnHoldsIt)
{
    // A case gives the winner's name, the fields stored, and the cells expected as text,
    // horizontal position, right alignment and line. Money is in ten-thousandths: 12345 * 1000 is
    // 12,345,000, which prints as 1,234.50.
    const TBlockCase cases[] = {
        {"JOHN WINNER",
         {{"NameControl", "WINN"}, {"Street", " 5 OAK "}, {"Apartment", "2"}, {"City", "RENO"}, {"State", "NV"},
          {"Zip", "89501"}, {"TINType", "SSN"}, {"TIN", "123456789"}, {"CorrectedG", true},
          {"Box1", ReportMoney(12345 * 1000)}, {"Box2", ReportMoney(25 * kReportUnit)}, {"Box3Type", "5"},
          {"Box4", QDate(2012, 1, 15)}, {"Box5", "T-1"}, {"Box6", "R1"}, {"Box7", ReportMoney(7 * kReportUnit)},
          {"Box8", "C1"}, {"Box10", "W1"}, {"Box11", "ID1"}, {"Box12", "ID2"}, {"Box13", "NV"},
          {"Box14", ReportMoney(14 * kReportUnit)}},
         {{"01/15/2012", 2.64, false, 1}, {" 1,234.50", 5.13, true, 1}, {"R1", 5.56, false, 1},
          {"ID1", 6.28, false, 1}, {"5 OAK #2", 0.00, false, 2}, {"T-1", 2.64, false, 2},
          {" 25.00", 5.13, true, 2}, {"C1", 5.56, false, 2}, {"ID2", 6.28, false, 2},
          {"RENO NV 89501", 0.00, false, 3}, {" 14.00", 5.13, true, 3}, {"W1", 5.56, false, 3},
          {"", 0.00, false, 4}, {"Name Ctrl:", 2.64, false, 4}, {"WINN", 3.29, false, 4},
          {" 7.00", 5.13, true, 4}, {"NV", 5.56, false, 4}, {"TIN: 123-45-6789", 0.00, false, 5},
          {"[CORR-G]", 2.64, false, 5}, {"", 7.45, true, 5}}},
        // No TIN, no date won (an import may leave it), void and both correction marks.
        {"NO TIN",
         {{"Name2", "C/O CASINO"}, {"TINType", "N/A"}, {"Void", true}, {"CorrectedG", true}, {"CorrectedC", true},
          {"City", "RENO"}, {"State", "NV"}, {"Zip", "89501"}},
         {{"", 2.64, false, 1}, {"C/O CASINO", 0.00, false, 2}, {"RENO NV 89501", 0.00, false, 3},
          {"NO TAXPAYER ID?", 0.00, false, 5}, {"[CORR-C]", 2.64, false, 5}, {"** VOID **", 7.45, true, 5}}},
        {"NO STREET",
         {{"Name2", "DBA LUCKY"}, {"City", "RENO"}, {"State", "NV"}, {"Zip", "89501"}, {"TIN", "1"}},
         {{"DBA LUCKY", 0.00, false, 2}, {"RENO NV 89501", 0.00, false, 3}, {"", 0.00, false, 4},
          {"TIN: 1", 0.00, false, 5}}},
        {"ABROAD",
         {{"Street", "1 HIGH ST"}, {"Foreign", true}, {"Street3", "LONDON W1"}, {"TINType", "EIN"},
          {"TIN", "987654321"}},
         {{"1 HIGH ST", 0.00, false, 2}, {"LONDON W1", 0.00, false, 3}, {"TIN: 98-7654321", 0.00, false, 5}}},
    };
    ExpectBlocks(W2GControlReport(), cases);
}

// The period on line 3, the winner's line in the summary; the totals with
// their dollar sign over the returns that are not void, the count over all.
TEST_F(W2GReports, PeriodWinnerLineAndTotals)
{
    // The voided return below carries another TIN and amount. If it were added, the hash would be
    // 30 and box 1 $1,099.00 in place of 10 and $1,000.00, while the count of 2 does include it.
    Add({{"Name1", "ONE"}, {"TIN", "000000010"}, {"Box1", ReportMoney(1000 * kReportUnit)},
         {"Box2", ReportMoney(250 * kReportUnit)}, {"Box7", ReportMoney(7 * kReportUnit)},
         {"Box14", ReportMoney(14 * kReportUnit)}});
    Add({{"Name1", "VOIDED"}, {"TIN", "000000020"}, {"Void", true}, {"Box1", ReportMoney(99 * kReportUnit)}});
    // The first case leaves both texts empty: the period line then falls back to "Complete
    // Listing" and there is no winner's line to look for.
    const struct {
        const char* Period;
        const char* Line3;
        const char* Winner;
    } cases[] = {
        {"", "Complete Listing", ""},
        {"For the Period 01/01/2012 : All Wager Types", "For the Period 01/01/2012 : All Wager Types",
         "*** SINGLE WINNER DETAIL ***"},
    };
    for (const auto& c : cases) {
        TrptW2G report(FTable, Client());
        report.SetPeriodText(QLatin1String(c.Period));
        report.SetWinnerText(QLatin1String(c.Winner));
        // The texts have to be set before this call, since it generates the pages that are
        // searched afterwards.
        report.Report.Prepare();
        const QStringList texts = Texts(report.Report);
        for (const char* line : {"W-2G Control Report (2012)", "ACME PAY (ACME)", c.Line3, "Sorted by Natural Order"})
            EXPECT_TRUE(texts.contains(QLatin1String(line))) << line;
        // The client's TIN stays off the control report's heading. The register listing does print
        // it, as the next test checks.
        EXPECT_FALSE(texts.contains(QStringLiteral("TIN 12-3456789")));
        const TReportPageItem* count = Item(report.Report, "Total winners recorded:");
        ASSERT_NE(count, nullptr);
        // The summary's top edge is not known directly, so it is worked out from the caption of
        // the count, which sits 0.130 below it. The other heights in the table are measured from
        // there.
        const qreal top = count->Rect.top() - 0.130;
        const struct {
            const char* Text;
            qreal X, Y;
            bool Right;
        } cells[] = {{"2", 2.03, 0.130, false},         {"Hash of Taxpayer ID:", 0.63, 0.312, false},
                     {"10", 2.03, 0.312, false},        {"$1,000.00", 5.14, 0.026, true},
                     {"$250.00", 5.14, 0.208, true},    {"$14.00", 5.14, 0.391, true},
                     {"$7.00", 5.14, 0.573, true},      {c.Winner, 0.63, 0.547, false}};
        for (const auto& cell : cells) {
            // An empty winner text prints nothing to find, so that cell is passed over.
            if (!*cell.Text)
                continue;
            const TReportPageItem* item = Item(report.Report, QLatin1String(cell.Text));
            ASSERT_NE(item, nullptr) << cell.Text;
            EXPECT_NEAR(item->Rect.top(), top + cell.Y, 1e-6) << cell.Text;
            // A right-aligned amount is measured at its right edge, because its left edge moves
            // with the width of the digits.
            EXPECT_NEAR(cell.Right ? item->Rect.right() : item->Rect.left(), kReportLeftMargin + cell.X, 1e-6)
                << cell.Text;
        }
    }
}

TEST_F(W2GReports, SubTitlesAndTheListingsTransactionAndDateWon)
{
    // The blanks around the transaction number are deliberate: it is looked up as "T-77" below, so
    // the listing has to trim it.
    Add({{"Name1", "JOHN WINNER"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Box5", " T-77 "},
         {"Box4", QDate(2012, 7, 4)}, {"City", "RENO"}, {"State", "NV"}, {"Zip", "89501"}});
    // A return without a date won, so that both reports are also generated with an empty date.
    Add({{"Name1", "UNDATED"}, {"TIN", "1"}, {"Box5", "T-78"}});
    const struct {
        const char* Index;
        const char* Text;
    } cases[] = {
        {"IX_DEFAULT", "Sorted by Natural Order"},     {"IX_NAME1", "Sorted by Winner Name"},
        {"IX_TRX", "Sorted by Transaction Number"},    {"IX_DATEWON", "Sorted by Date Won"},
        {"IX_TIN", "Sorted by Taxpayer ID"},           {"IX_BULKTINID", "Sorting Preference"},
    };
    for (const auto& c : cases) {
        // The subtitle is taken from the table's index, so the index is set before the reports are
        // built. IX_BULKTINID has no wording of its own and gets the general "Sorting Preference".
        FTable.SetIndexName(QLatin1String(c.Index));
        TrptW2G report(FTable, Client());
        report.Report.Prepare();
        EXPECT_TRUE(Texts(report.Report).contains(QLatin1String(c.Text))) << c.Index;
        // The register is the class shared with the 1099 listings. W2GRegister() supplies what
        // differs for this form.
        Trpt1099Register listing(FTable, Client(), W2GRegister());
        listing.Report.Prepare();
        const QStringList texts = Texts(listing.Report);
        EXPECT_TRUE(texts.contains(QLatin1String(c.Text))) << c.Index;
        for (const char* line : {"W-2G Register Listing (2012)", "Taxpayer ID 12-3456789", "Total winners recorded:"})
            EXPECT_TRUE(texts.contains(QLatin1String(line))) << line;
    }
    // Natural order matters for the headings check below: under IX_TRX the subtitle "Sorted by
    // Transaction Number" would be a second text containing "Transaction".
    FTable.SetIndexName(QStringLiteral("IX_DEFAULT"));
    Trpt1099Register listing(FTable, Client(), W2GRegister());
    listing.Report.Prepare();
    const TReportPageItem* transaction = Item(listing.Report, "T-77");
    const TReportPageItem* won = Item(listing.Report, "07/04/2012");
    ASSERT_NE(transaction, nullptr);
    ASSERT_NE(won, nullptr);
    EXPECT_NEAR(transaction->Rect.left(), kReportLeftMargin + 6.33, 1e-6);
    EXPECT_NEAR(won->Rect.left(), kReportLeftMargin + 6.33, 1e-6);
    // The two share one left edge, so only the height tells them apart: the date won stands under
    // the transaction number.
    EXPECT_GT(won->Rect.top(), transaction->Rect.top());
    const QStringList headings = Texts(listing.Report).filter(QStringLiteral("Transaction"));
    ASSERT_EQ(headings.size(), 1);
    EXPECT_TRUE(headings[0].startsWith(QStringLiteral("Transaction"))) << headings[0].toStdString();
    // The winner's name a hundredth further right than the 1099 listings', the
    // date and time at the top right a point larger than the page number.
    EXPECT_NEAR(Item(listing.Report, "JOHN WINNER")->Rect.left(), kReportLeftMargin + 0.47, 1e-6);
    const TReportPageItem* page = Item(listing.Report, "Page 1");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Font.pointSize(), 9);
    const TReportPageItem* stamp = nullptr;
    // The stamp's text changes with the clock, so it is found by its place instead: a
    // right-aligned text at the same height as the page number.
    for (const TReportPageItem& item : listing.Report.Page(1).Items())
        if (item.ItemKind == TReportPageItem::Kind::Text && (item.Flags & Qt::AlignRight)
            && qAbs(item.Rect.top() - page->Rect.top()) < 1e-6)
            stamp = &item;
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->Font.pointSize(), 10);
}

// Each choice of the dialog: the winnings it lists and the period it names.
TEST_F(W2GReports, TheFilterListsTheChosenWinningsAndNamesThePeriod)
{
    // The dates sit on both sides of a year's end. Compared as text, "12/31/2011" would come after
    // "01/15/2012", and the period cases would list the wrong winners. Two TINs contain a double
    // quote, and LATE's is the part up to that quote, so a literal broken off there would pick
    // LATE.
    const struct {
        const char* Name;
        const char* Tin;
        const char* Type;
        QDate Won;
    } rows[] = {
        {"NEW YEAR", "111111111", "5", QDate(2012, 1, 1)},   {"EVE", "111111111", "7", QDate(2011, 12, 31)},
        {"MID JAN", "12\"456789", "5", QDate(2012, 1, 15)},  {"QUOTED TOO", "12\"456789", "1", QDate(2012, 6, 1)},
        {"LATE", "12\"", "5", QDate(2012, 12, 31)},          {"FEB", "222222222", "7", QDate(2012, 2, 1)},
    };
    // Rows are added in the order the expected lists name them, which is the natural order
    // Listed() walks.
    for (const auto& row : rows)
        Add({{"Name1", row.Name}, {"TIN", row.Tin}, {"Box3Type", row.Type}, {"Box4", row.Won}});
    TfmW2GDateRange dialog;
    // The name given here is the field the filter text compares the two dates with.
    dialog.SetDateField(QStringLiteral("Box4"));
    dialog.SetWagerTypes(W2GWagerTypeRows());
    // An invalid date stands for a box left unticked.
    const QDate none;
    // With both dates set, equal ones read as a single day and different ones as a range. One
    // alone reads "On or After" or "On or Before". With neither date the period is "All Periods"
    // if a type is chosen, and empty if none is.
    const struct {
        QDate From, To;
        const char* Type; // the list's text
        const char* Winner;
        const char* Period;
        const char* Listed;
    } cases[] = {
        {QDate(2012, 1, 1), QDate(2012, 1, 1), "All Wager Types", "", "For the Period 01/01/2012 : All Wager Types",
         "NEW YEAR"},
        {none, none, "Keno", "", "All Periods : Keno", "NEW YEAR,MID JAN,LATE"},
        {QDate(2012, 1, 1), none, "Slots", "", "For the Period On or After 01/01/2012 : Slots", "FEB"},
        {none, QDate(2012, 1, 1), "All Wager Types", "", "For the Period On or Before 01/01/2012 : All Wager Types",
         "NEW YEAR,EVE"},
        {QDate(2011, 12, 1), QDate(2012, 1, 31), "All Wager Types", "",
         "For the Period 12/01/2011 - 01/31/2012 : All Wager Types", "NEW YEAR,EVE,MID JAN"},
        {none, none, "All Wager Types", "", "", "NEW YEAR,EVE,MID JAN,QUOTED TOO,LATE,FEB"},
        {none, none, "All Wager Types", "12\"456789", "", "MID JAN,QUOTED TOO"},
        {QDate(2012, 1, 1), QDate(2012, 12, 31), "Keno", "12\"456789",
         "For the Period 01/01/2012 - 12/31/2012 : Keno", "MID JAN"},
    };
    for (const auto& c : cases) {
        // One dialog serves all the cases, so both boxes are set each time. A date picked in an
        // earlier case stays in its editor: the Keno case runs with 01/01/2012 still in the first
        // one, and must ignore it because the box is not ticked.
        dialog.chFrom->setChecked(c.From.isValid());
        dialog.chTo->setChecked(c.To.isValid());
        if (c.From.isValid())
            dialog.dowFrom->setDate(c.From);
        if (c.To.isValid())
            dialog.dowTo->setDate(c.To);
        // The list is chosen by its text, while the filter compares the code stored with it:
        // "Keno" becomes 5.
        dialog.cbType->setCurrentIndex(dialog.cbType->findText(QLatin1String(c.Type)));
        dialog.SetWinnerName(QStringLiteral(" A WINNER "));
        dialog.SetWinnerTin(QLatin1String(c.Winner));
        // The winner's box can be ticked only once there is a TIN to filter by. A name alone, as
        // in the cases with an empty TIN, leaves it disabled.
        EXPECT_EQ(dialog.cbWinnerName->isEnabled(), *c.Winner != '\0') << c.Period;
        dialog.cbWinnerName->setChecked(*c.Winner != '\0');
        const QString filter = dialog.BuildFilter();
        EXPECT_EQ(dialog.PeriodText(), QLatin1String(c.Period));
        EXPECT_EQ(dialog.GetWinnerText(), *c.Winner ? QStringLiteral("*** SINGLE WINNER DETAIL ***") : QString());
        FTable.SetFilter(filter);
        // With no date, type or winner chosen the filter text is empty and filtering stays off, so
        // all six winnings are listed.
        FTable.SetFiltered(!filter.isEmpty());
        // In the last case two winnings have the quoted TIN, but QUOTED TOO is of type 1, so Keno
        // leaves MID JAN alone.
        EXPECT_EQ(Listed().toStdString(), std::string(c.Listed)) << filter.toStdString();
        FTable.SetFiltered(false);
    }
    // The dialog still holds the last case, so its full text can be checked: the conditions joined
    // by AND, dates as month/day/year in quotes, and the quote inside the TIN doubled so that it
    // does not end the literal.
    EXPECT_EQ(dialog.BuildFilter(),
              "Box4 >= \"01/01/2012\" AND Box4 <= \"12/31/2012\" AND Box3Type = \"5\" AND TIN=\"12\"\"456789\"");
    // The name is shown just as it was given, with its outer blanks.
    EXPECT_EQ(dialog.cbWinnerName->text(), " A WINNER ");
}

// A click on "Type of Wager" drops the list down, and it stays down.
TEST(W2GDateRangeDialog, TheTypeLabelDropsTheListDown)
{
    TfmW2GDateRange dialog;
    dialog.SetWagerTypes(W2GWagerTypeRows());
    dialog.show();
    // The list can only be seen to drop down in a window that is really on screen, so the test
    // stops here if the window never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // mouseClick sends a press and a release. A list opened on the press must also survive the
    // release, which is why visibility is checked only after both.
    QTest::mouseClick(dialog.Label3, Qt::LeftButton);
    EXPECT_TRUE(dialog.cbType->view()->isVisible());
    // Nine wager types and the entry "All Wager Types".
    EXPECT_EQ(dialog.cbType->count(), 10);
    dialog.cbType->hidePopup();
}

} // namespace
