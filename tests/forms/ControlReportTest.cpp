// The control reports read from their generated pages: header lines, sort
// subtitles, every detail cell at its column and line, totals, count and hash,
// per form, and the address block's close-up.
#include "forms/div/RDIVI.h"
#include "forms/int/RInt.h"
#include "forms/k/RK.h"
#include "forms/misc/Rmisc.h"
#include "ReportPagesSupport.h"
#include "platform/Query.h"

namespace {

// Builds small tables of returns in memory order, prepares the control report of one form over
// them and checks the texts and positions on the generated page. A test opens the form's table,
// adds rows, constructs the report from the shared table and a client record, and calls Prepare
// before it reads any page item. Expected cells are placed relative to an anchor text such as "Box
// 1", so a block can be checked wherever it falls on the page. Totals and the hash are also read
// from the report object itself, and a few tests call the subtitle and address functions without a
// page.
class ControlReportTest : public ReportPagesTest {};

// ---- 1099-MISC ----------------------------------------------------------------------------------

class MiscControlReportTest : public ControlReportTest {
protected:
    void SetUp() override { Open(Create1099MISCTable, QStringLiteral("T00A")); }

    // One return with nearly every printed field set, shared by the layout and the totals test.
    // Amounts are scaled integers: 12345 * 1000 prints as 1,234.50, so one currency unit is
    // 10,000. The blanks around the apartment, the zero in Other and the second state income
    // without a state name are deliberate edge cases that the cell table relies on.
    void AddFull()
    {
        Add({{"NameControl", "DOEJ"}, {"Name1", "JANE DOE"}, {"Name2", "DBA DOE CO"}, {"Street", "1 MAIN ST"},
             {"Apartment", " 4B "}, {"Street2", "PO BOX 7"}, {"City", "DAYTON"}, {"State", "OH"},
             {"Zip", "45402"}, {"TINType", "SSN"}, {"TIN", "123456789"}, {"CorrectedG", true},
             {"CorrectedC", true}, {"SecondTINNotice", true}, {"W9Date", QDate(2012, 3, 4)}, {"CFSP", "25"},
             {"DeliveryPoint", "12"}, {"Account", "A-1"}, {"Email", "JANE@EXAMPLE.COM"},
             {"Rents", ReportMoney(12345 * 1000)}, {"Royalties", ReportMoney(-12 * kReportUnit)}, {"Other", ReportMoney(0)},
             {"Nonemployee", ReportMoney(5 * kReportUnit)}, {"DirectSalesIndicator", true}, {"State1", "OH"},
             {"State1Income", ReportMoney(100 * kReportUnit)}, {"State1IncomeTax", ReportMoney(7 * kReportUnit)},
             {"State2Income", ReportMoney(50 * kReportUnit)}});
    }
};

TEST_F(MiscControlReportTest, HeaderLinesAndEveryDetailCellAtItsColumn)
{
    // Both correction flags are set on this row, yet the page is expected to show only CORR-C. The
    // absence check for CORR-G at the end of the test depends on that.
    AddFull();
    TrptMISC report(FTable, Client());
    report.Report.Prepare();
    ASSERT_EQ(report.Report.PageCount(), 1);
    const QStringList texts = Texts(report.Report);
    for (const char* line : {"1099-MISC Control Report (2012)", "ACME PAY (ACME)", "Taxpayer ID 12-3456789",
                             "Sorted by Natural Order"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line << " in " << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("              Name and Address              ")));

    // Each cell gives the text, its horizontal place, whether that place is the right edge, and
    // the line in the block. Negative amounts stand in parentheses, a zero still prints as 0.00,
    // and " 4B " is trimmed before it joins the street as "1 MAIN ST # 4B". The last cell is the
    // second state's 50.00, which prints although its label does not.
    static constexpr TReportCell cells[] = {
        {"DOEJ", 0.00, false, 1},           {"JANE DOE", 0.60, false, 1},
        {"123-45-6789", 3.19, false, 1},    {"Box 1", 4.00, false, 1},
        {" 1,234.50", 5.57, true, 1},       {"Box 7", 5.68, false, 1},
        {" 5.00", 7.46, true, 1},           {"DBA DOE CO", 0.60, false, 2},
        {"W-9 03/04/12", 3.19, false, 2},   {"( 12.00)", 5.57, true, 2},
        {"CORR-C", 0.00, false, 3},         {"1 MAIN ST # 4B", 0.60, false, 3},
        {"2nd Notice", 3.19, false, 3},     {" 0.00", 5.57, true, 3},
        {"PO BOX 7", 0.60, false, 4},       {"CFSP: 25", 3.19, false, 4},
        {"DP 12", 0.00, false, 5},          {"DAYTON OH 45402", 0.60, false, 5},
        {"ACCT: A-1", 0.60, false, 6},      {"Box 9", 5.68, false, 6},
        {"[X]  ", 7.46, true, 6},           {"EMAIL: JANE@EXAMPLE.COM", 0.60, false, 7},
        {"Box 15a", 4.00, false, 7},        {"OH Income", 4.00, false, 8},
        {" 100.00", 5.57, true, 8},         {"OH Tax", 5.68, false, 8},
        {" 7.00", 7.46, true, 8},           {" 50.00", 5.57, true, 9},
    };
    ExpectReportCells(report.Report, Item(report.Report, "Box 1"), 0.21, 0.18, cells);
    // No VOID mark, no "Foreign", no label for the blank second state.
    for (const char* absent : {"VOID", "Foreign", "CORR-G", " Income"})
        EXPECT_FALSE(texts.contains(QLatin1String(absent))) << absent;
}

TEST_F(MiscControlReportTest, TotalsCountAndHashLeaveVoidRowsOut)
{
    AddFull();
    // The void row carries both an amount and a TIN, so a report that forgot to skip it would be
    // wrong in the Rents total and in the hash.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000100"}, {"Void", true}, {"Rents", ReportMoney(999 * kReportUnit)}});
    // This amount makes the total a small negative: 12,345,000 - 12,346,200 = -1,200, which is 12
    // cents below zero and must print as ($0.12) with its sign kept.
    Add({{"Name1", "NEGATIVE"}, {"TIN", "000000001"}, {"Rents", ReportMoney(-12346200)}});
    TrptMISC report(FTable, Client());
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    // The void row keeps its amounts in its block.
    EXPECT_TRUE(texts.contains(QStringLiteral(" 999.00")));
    EXPECT_EQ(report.Total("Rents"), -1200);
    // The hash is the sum of the TINs taken as numbers: 123456789 + 1 = 123456790. The void row's
    // 100 is not in it.
    EXPECT_EQ(report.HashOfTin(), 123456790);
    // The count is 3 because void rows are counted, while the money lines leave them out. State
    // income joins both state columns of a return: 100 + 50 = 150.
    static constexpr TReportCell summary[] = {
        {"($0.12)", 5.57, true, 1},   {"$5.00", 7.46, true, 1},     {"($12.00)", 5.57, true, 2},
        {"3", 2.23, false, 3},        {"123456790", 2.23, false, 4}, {"ST Income", 4.00, false, 8},
        {"$150.00", 5.57, true, 8},   {"$7.00", 7.46, true, 8},
    };
    // The index is zero-based. Three returns use occurrences 0 to 2 of "Box 1", so occurrence 3 is
    // the one in the summary; adding or removing a row here means changing this index.
    const TReportPageItem* box1 = Item(report.Report, "Box 1", 3);
    ExpectReportCells(report.Report, box1, 0.18, 0.18, summary);
    EXPECT_NE(Item(report.Report, "Total recipients recorded:"), nullptr);
}

TEST_F(MiscControlReportTest, AllVoidRowsCountButTotalNothing)
{
    // With only void rows there is nothing to sum, yet the summary must still print each of its 15
    // amounts as $0.00 and a record count of 2.
    Add({{"Name1", "A"}, {"TIN", "1"}, {"Void", true}, {"Rents", ReportMoney(kReportUnit)}});
    Add({{"Name1", "B"}, {"TIN", "2"}, {"Void", true}});
    TrptMISC report(FTable, Client());
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    EXPECT_EQ(texts.count(QStringLiteral("VOID")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("$0.00")), 15);
    EXPECT_EQ(report.HashOfTin(), 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("2")));
}

TEST_F(MiscControlReportTest, TruncatedTinsMaskSsnsOnly)
{
    Add({{"Name1", "SSN"}, {"TINType", "SSN"}, {"TIN", "123456789"}});
    Add({{"Name1", "EIN"}, {"TINType", "EIN"}, {"TIN", "987654321"}});
    // Masking and dash suppression are independent switches, so all four combinations are listed.
    // Masking replaces the first five digits of an SSN and leaves an EIN whole; without dashes the
    // masked form is XXXXX6789.
    struct {
        bool Truncate, NoDashes;
        const char *Ssn, *Ein;
    } cases[] = {{true, false, "XXX-XX-6789", "98-7654321"},
                 {true, true, "XXXXX6789", "987654321"},
                 {false, true, "123456789", "987654321"},
                 {false, false, "123-45-6789", "98-7654321"}};
    // The report is local to the loop body, so it is destroyed before the next case constructs
    // another of the same form. Both switches are set before Prepare, which generates the texts.
    for (const auto& c : cases) {
        TControlClient client = Client();
        client.SuppressDashes = c.NoDashes;
        TrptMISC report(FTable, client);
        report.SetTruncateTins(c.Truncate);
        report.Report.Prepare();
        const QStringList texts = Texts(report.Report);
        EXPECT_TRUE(texts.contains(QLatin1String(c.Ssn))) << c.Ssn;
        EXPECT_TRUE(texts.contains(QLatin1String(c.Ein))) << c.Ein;
    }
}

TEST_F(MiscControlReportTest, SubtitleFollowsTheIndex)
{
    Add({{"Name1", "A"}, {"TIN", "1"}});
    // IX_STATE stands for an index without a subtitle of its own and falls back to "Sorting
    // Preference". The empty index name is covered by the header test, which expects "Sorted by
    // Natural Order".
    const struct {
        const char *Index, *Text;
    } cases[] = {{"IX_NAMECONTROL", "Sorted by Name Control"}, {"IX_TIN", "Sorted by Taxpayer ID"},
                 {"IX_APARTMENT", "Sorted by Apartment"},     {"IX_NAME1", "Sorted by Recipient Name"},
                 {"IX_ACCOUNT", "Sorted by Account Number"},  {"IX_ZIP", "Sorted by ZIP Code"},
                 {"IX_STATE", "Sorting Preference"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ControlSubTitle(MiscControlReport(), QLatin1String(c.Index)), QLatin1String(c.Text)) << c.Index;
        // The K report shares these subtitles except for IX_NAME1, where it says Payee instead of
        // Recipient.
        EXPECT_EQ(ControlSubTitle(KControlReport(), QLatin1String(c.Index)),
                  qstrcmp(c.Index, "IX_NAME1") == 0 ? QStringLiteral("Sorted by Payee Name") : QLatin1String(c.Text));
    }
    // The direct calls above bypass the table. This part shows that the report takes the index
    // name from the table it is given.
    FTable.SetIndexName(QStringLiteral("IX_TIN"));
    TrptMISC report(FTable, Client());
    report.Report.Prepare();
    EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("Sorted by Taxpayer ID")));
}

// Existence is tracked per form and follows the object's lifetime: true while the MISC report
// lives, false for INT at the same time, and false again once the inner scope ends.
TEST_F(MiscControlReportTest, OneReportOfAFormAtATime)
{
    EXPECT_FALSE(TrptControl::Exists(MiscControlReport()));
    {
        TrptMISC report(FTable, Client());
        EXPECT_TRUE(TrptControl::Exists(MiscControlReport()));
        EXPECT_FALSE(TrptControl::Exists(IntControlReport()));
    }
    EXPECT_FALSE(TrptControl::Exists(MiscControlReport()));
}

// ---- The address block ------------------------------------------------------------------------

TEST_F(MiscControlReportTest, AddressBlockClosesUpInOnePass)
{
    // Each case gives the stored fields and the five lines expected after one downward pass that
    // moves later lines up over an empty one. For the second case A, "", "", PO BOX 7, city
    // becomes A, "", PO BOX 7, city, "": one gap closes, and the other is already behind the pass.
    // In the foreign case Street3 takes the place of the city line. The city line "X " keeps its
    // separating blank even when trimming is on.
    const struct {
        TReportValues Row;
        bool Trim;
        std::array<const char*, 5> Lines;
    } cases[] = {
        {{{"Name1", "A"}, {"Street", "1 MAIN"}, {"City", "X"}, {"State", "OH"}, {"Zip", "45402"}},
         true, {"A", "1 MAIN", "X OH 45402", "", ""}},
        // Name2 and Street blank, Street2 set: one empty line stays.
        {{{"Name1", "A"}, {"Street2", "PO BOX 7"}, {"City", "X"}, {"State", "OH"}, {"Zip", "45402"}},
         true, {"A", "", "PO BOX 7", "X OH 45402", ""}},
        // Three empty lines: the one pass still leaves one of them.
        {{{"Name1", "A"}, {"Foreign", true}, {"Street3", "LONDON UK"}, {"City", "X"}}, true,
         {"A", "", "LONDON UK", "", ""}},
        // A name of blanks counts as empty; trimming is the form's choice.
        {{{"Name1", "A  "}, {"Name2", "   "}, {"Street", "1 MAIN  "}, {"City", "X"}}, false,
         {"A  ", "1 MAIN  ", "X ", "", ""}},
        {{{"Name1", "A  "}, {"Name2", "   "}, {"Street", "1 MAIN  "}, {"City", "X"}}, true,
         {"A", "1 MAIN", "X ", "", ""}},
        // The 1098-C donor without a second name: the apartment moves up with its street.
        {{{"Name1", "A"}, {"Street", " 1 MAIN "}, {"Apartment", " 4B "}, {"City", "X"}, {"State", "OH"}, {"Zip", "45402"}}, true,
         {"A", "1 MAIN # 4B", "X OH 45402", "", ""}},
    };
    for (const auto& c : cases) {
        Add(c.Row);
        // The rows pile up in one table over the loop, so the cursor must go to the newest before
        // the block is built from the current record. This relies on the table having no index
        // set, which keeps the added row last.
        FTable.Last();
        const std::array<QString, 5> block = ControlAddressBlock(FTable, c.Trim);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(block[i], QLatin1String(c.Lines[i])) << "line " << i + 1 << " of " << c.Lines[0];
    }
}

// ---- 1099-INT, 1099-DIV, 1099-K ---------------------------------------------------------------

TEST_F(ControlReportTest, IntCellsStateTaxAndRoutingNumber)
{
    Open(Create1099INTTable, QStringLiteral("T006"));
    // The first row has a state and a zero state tax, the second a zero state tax without a state.
    // The first must print "OH Tax " with 0.00 and the second neither, so the state decides and
    // not the amount.
    Add({{"NameControl", "DOEJ"}, {"Name1", "JANE DOE  "}, {"Street", "1 MAIN ST "}, {"City", "DAYTON"},
         {"State", "OH"}, {"Zip", "45402"}, {"TINType", "SSN"}, {"TIN", "123456789"},
         {"InterestIncome", ReportMoney(1234 * kReportUnit)}, {"ForeignCountry", "CANADA"}, {"CUSIP", "ABC123"},
         {"Email", "J@X.COM"}, {"ReportingState", "OH"}, {"StateTax", ReportMoney(0)}});
    Add({{"Name1", "NO STATE"}, {"TIN", "1"}, {"StateTax", ReportMoney(0)}});
    TControlClient client = Client();
    // The routing number is an optional client text. When present it extends the TIN header line;
    // the DIV test, without one, expects the bare line.
    client.Texts.insert(QStringLiteral("RTN"), QStringLiteral("011000015"));
    TrptINT report(FTable, client);
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    EXPECT_TRUE(texts.contains(QStringLiteral("1099-INT Control Report (2012)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("TIN 12-3456789 RTN # 011000015")));
    static constexpr TReportCell cells[] = {
        {"JANE DOE", 0.60, false, 1}, {"123-45-6789", 3.16, false, 1}, {"Box 1", 4.02, false, 1},
        {" 1,234.00", 5.74, true, 1}, {"Box 6", 5.86, false, 1},       {"CANADA", 5.86, false, 2},
        {"1 MAIN ST", 0.60, false, 2}, {"CUSIP", 5.86, false, 5},      {"ABC123", 7.46, true, 5},
        {"EMAIL: J@X.COM", 3.16, false, 6}, {"OH Tax ", 5.86, false, 6}, {" 0.00", 7.45, true, 6},
    };
    ExpectReportCells(report.Report, Item(report.Report, "Box 1"), 0.21, 0.18, cells);
    // The second row has neither a state label nor a state tax amount.
    const TReportPageItem* second = Item(report.Report, "Box 1", 1);
    ASSERT_NE(second, nullptr);
    for (const TReportPageItem& item : report.Report.Page(1).Items())
        if (qAbs(item.Rect.top() - (second->Rect.top() + 0.21 + 4 * 0.18)) < 1e-6 && item.Rect.left() > 5.5 + kReportLeftMargin - 0.01) {
            EXPECT_TRUE(item.Text.isEmpty()) << item.Text.toStdString();
        }
    EXPECT_TRUE(texts.contains(QStringLiteral("$1,234.00")));
}

TEST_F(ControlReportTest, DivStateTaxLabelAndAlwaysPrintedAccountLine)
{
    Open(Create1099DIVTable, QStringLiteral("T001"));
    // Unlike the INT report, a state tax without a state is still printed here under the plain
    // label "State Tax". The row also has no account or email, whose labels must print all the
    // same.
    Add({{"Name1", "JANE"}, {"TIN", "5"}, {"Ordinary", ReportMoney(10 * kReportUnit)}, {"StateTax", ReportMoney(3 * kReportUnit)},
         {"ForeignCountry", "FRANCE"}});
    // The void row must show its "NY Tax " label in its block, while its tax stays out of the
    // total (3 and not 5) and its TIN out of the hash (5 and not 11).
    Add({{"Name1", "JOHN"}, {"TIN", "6"}, {"ReportingState", "NY"}, {"StateTax", ReportMoney(2 * kReportUnit)},
         {"Void", true}});
    TrptDIVI report(FTable, Client());
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    EXPECT_TRUE(texts.contains(QStringLiteral("TIN 12-3456789")));
    static constexpr TReportCell cells[] = {
        {"Box 1a", 3.91, false, 1}, {" 10.00", 5.56, true, 1},  {"FRANCE", 7.45, true, 3},
        {"ACCT: ", 0.59, false, 6}, {"EMAIL: ", 0.59, false, 7}, {"State Tax", 5.70, false, 8},
        {" 3.00", 7.45, true, 8},
    };
    ExpectReportCells(report.Report, Item(report.Report, "Box 1a"), 0.20, 0.20, cells);
    EXPECT_TRUE(texts.contains(QStringLiteral("NY Tax ")));
    EXPECT_EQ(report.Total("StateTax"), 3 * kReportUnit);
    const TReportPageItem* count = Item(report.Report, "Total recipients recorded:");
    const TReportPageItem* hash = Item(report.Report, "Hash of Taxpayer ID:");
    ASSERT_TRUE(count && hash);
    EXPECT_NEAR(hash->Rect.top() - count->Rect.top(), 0.22, 1e-6);
    EXPECT_TRUE(texts.contains(QStringLiteral("5")));
}

TEST_F(ControlReportTest, KCodesTransactionTypeFilerKindsAndPseLines)
{
    Open(Create1099KTable, QStringLiteral("T0MC"));
    // Both payment type flags are set, and the third-party one wins: "(3RD PARTY)" is printed. The
    // second row has only TypePC and gives "(PAY CARD)".
    Add({{"Name1", "SHOP"}, {"TIN", "7"}, {"TypePC", true}, {"TypeTP", true}, {"Gross", ReportMoney(120 * kReportUnit)},
         {"NumTrx", 4}, {"Jan", ReportMoney(100 * kReportUnit)}, {"Dec", ReportMoney(20 * kReportUnit)}, {"Account", "Z9"}});
    Add({{"Name1", "CARD"}, {"TIN", "8"}, {"MCC", "52"}, {"TypePC", true}, {"NumTrx", 3}});
    TControlClient client = Client();
    // Header marks follow the flags that are true, so EPF must not appear between (PSE) and (TPP).
    // The client has a default PSE name but no default phone, and the phone line is then left out
    // altogether.
    client.Flags = {{"T99KPSE", true}, {"T99KEPF", false}, {"T99KTPP", true}};
    client.Texts = {{"TelephoneForQuestions", "555-0100"}, {"T99KPSEName", "PSE INC"}};
    TrptK report(FTable, client);
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    EXPECT_TRUE(texts.contains(QStringLiteral("TIN 12-3456789 (PSE) (TPP)")));
    // The superscript one ties each merchant code to the footnote. Codes are padded to four
    // digits: a blank prints as 0000 and "52" as 0052.
    const QString mark(QChar(0xB9));
    static constexpr TReportCell cells[] = {
        {"SHOP", 0.60, false, 1},        {" 120.00", 4.82, true, 1}, {"Jan", 4.90, false, 1},
        {" 100.00", 6.13, true, 1},      {"Jul", 6.25, false, 1},    {"4", 4.82, true, 2},
        {"(3RD PARTY)", 4.82, true, 3},  {"ACC: Z9", 2.99, false, 4}, {" 20.00", 7.46, true, 6},
        {"PSE: ACME PAY / 555-0100", 0.60, false, 7},
    };
    ExpectReportCells(report.Report, Item(report.Report, "Jan"), 0.21, 0.18, cells);
    EXPECT_TRUE(texts.contains(QStringLiteral("MCC: 0000") + mark));
    EXPECT_TRUE(texts.contains(QStringLiteral("MCC: 0052") + mark));
    EXPECT_TRUE(texts.contains(QStringLiteral("(PAY CARD)")));
    EXPECT_TRUE(texts.contains(mark + QStringLiteral("MCC = Merchant Category Code")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Default PSE Name:  PSE INC")));
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Default PSE Phone")));
    EXPECT_EQ(report.Total("NumTrx"), 7);
    EXPECT_TRUE(texts.contains(QStringLiteral("7")));
    EXPECT_TRUE(texts.contains(QStringLiteral("$120.00")));
}

TEST_F(ControlReportTest, KTransactionCountsAreReadAndSummedPastTwoBillion)
{
    Open(Create1099KTable, QStringLiteral("T0MC"));
    Add({{"Name1", "SHOP"}, {"TIN", "7"}, {"NumTrx", 999'999'999}});
    Add({{"Name1", "CARD"}, {"TIN", "8"}, {"NumTrx", 999'999'999}});
    Add({{"Name1", "MALL"}, {"TIN", "9"}, {"NumTrx", 1}});
    // A count past 32 bits that another program stored in the table.
    TQuery update(&FTemp.Db());
    // The update goes straight to the database under the table's full name, the form's code
    // followed by the client's ACME. It bypasses FTable, which is why exactly one changed row is
    // asserted and the table refreshed before the report reads it.
    update.SetSQL(QStringLiteral("UPDATE \"T0MCACME\" SET \"NumTrx\" = :count WHERE \"TIN\" = '9'"));
    update.ParamByName(QStringLiteral("count")).SetAsLargeInt(3'000'000'002);
    ASSERT_EQ(update.ExecSQL(), 1);
    FTable.Refresh();
    TrptK report(FTable, Client());
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    // 999,999,999 twice plus 3,000,000,002 is 5,000,000,000. The single count is already too large
    // for a signed 32-bit integer and the sum for an unsigned one, so a narrow step in reading,
    // adding or formatting shows up here.
    EXPECT_EQ(report.Total("NumTrx"), 5'000'000'000);
    EXPECT_TRUE(texts.contains(QStringLiteral("3000000002")));
    EXPECT_TRUE(texts.contains(QStringLiteral("5000000000")));
}

} // namespace
