// The control reports of 1099-A, 1099-B, 1099-C and 1099-CAP read from their
// generated pages: each form's blocks as a table of cases (every text at its
// column and line, or nothing there), then what they share with 1099-G and
// 1099-H: VOID returns listed and counted but outside the totals and the
// hash, the same figures at every generation, and the sort subtitles.
#include "forms/a/RA.h"
#include "forms/b/RB.h"
#include "forms/c/RC.h"
#include "forms/cap/RCap.h"
#include "forms/g/RG.h"
#include "forms/h/RH.h"
#include "ReportPagesSupport.h"

namespace {

class SecuredPropertyReports : public ReportBlocksTest {};

// A day and month that differ, so that 03/04/12 on the page proves that the month is printed
// first.
const QDate kMarch4(2012, 3, 4);

TEST_F(SecuredPropertyReports, ABlocks)
{
    Open(Create1099ATable, QStringLiteral("T004"));
    // Street and apartment are stored with spaces around them and must come out trimmed as "1 MAIN
    // ST # 4B", whereas the foreign line keeps its spaces. TINType decides the dashes: 123-45-6789
    // for an SSN, 98-7654321 for an EIN. A negative amount stands in parentheses, a null one
    // leaves its place empty and a zero prints $0.00. Both correction marks together give CORR-C.
    const TBlockCase cases[] = {
        {"JANE DOE",
         {{"NameControl", "DOEJ"}, {"Street", " 1 MAIN ST "}, {"Apartment", " 4B "}, {"City", "DAYTON"},
          {"State", "OH"}, {"Zip", "45402"}, {"TINType", "SSN"}, {"TIN", "123456789"}, {"CorrectedG", true},
          {"CorrectedC", true}, {"W9Date", kMarch4}, {"DeliveryPoint", "12"}, {"Account", "A-1"},
          {"Email", "J@X.COM"}, {"Acquired", QDate(2012, 5, 6)}, {"Responsible", true},
          {"Balance", ReportMoney(12345 * 1000)}, {"FairMarket", ReportMoney(-12 * kReportUnit)},
          {"Description1", "LOT 7"}, {"Description2", "BLUE HOUSE"}},
         {{"DOEJ", 0.00, false, 1},          {"123-45-6789", 3.06, false, 1}, {"05/06/12", 3.98, false, 1},
          {"$1,234.50", 5.70, true, 1},      {"($12.00)", 6.89, true, 1},     {"  YES  ", 7.04, false, 1},
          {"1 MAIN ST # 4B", 0.60, false, 2}, {"W-9 03/04/12", 3.06, false, 2}, {"CORR-C", 0.00, false, 3},
          {"DAYTON OH 45402", 0.60, false, 3}, {"LOT 7", 4.69, false, 3},      {"BLUE HOUSE", 4.69, false, 4},
          {"", 0.00, false, 4},              {"DP 12", 0.00, false, 5},       {"ACCT: A-1", 0.60, false, 6},
          {"EMAIL: J@X.COM", 3.06, false, 6}}},
        // No date, not liable, foreign: the foreign line as stored.
        {"ABROAD",
         {{"TINType", "EIN"}, {"TIN", "987654321"}, {"Foreign", true}, {"Street3", "  LONDON  "},
          {"Balance", ReportMoney(0)}, {"CorrectedG", true}},
         {{"98-7654321", 3.06, false, 1}, {"", 3.98, false, 1},        {"$0.00", 5.70, true, 1},
          {"  NO   ", 7.04, false, 1},    {"", 6.89, true, 1},         {"CORR-G", 0.00, false, 3},
          {"Foreign", 0.00, false, 4},    {"  LONDON  ", 0.60, false, 3}, {"", 3.06, false, 2},
          {"", 0.60, false, 6}}},
    };
    ExpectBlocks(AControlReport(), cases);
}

// Several texts of this block depend on more than one field, so the cases combine the fields: one
// of two marks, quantity with symbol, and state with tax.
TEST_F(SecuredPropertyReports, BBlocks)
{
    Open(Create1099BTable, QStringLiteral("T00B"));
    // The state tax of 0 prints when a state is given and is left out when there is none, but
    // 25000, which is 2.50, prints without a state as well. A quantity with no symbol prints
    // "SYMBOL?" in its place. Unlike the 1099-A block, this one trims the foreign line, so "
    // PARIS  " is expected as "PARIS".
    const TBlockCase cases[] = {
        // Of each pair of marks the second wins.
        {"ALL MARKS",
         {{"TIN", "1"}, {"Sale", QDate(2012, 3, 15)}, {"Acquisition", QDate(2011, 1, 2)}, {"QtySold", 100},
          {"Symbol", " XYZ "}, {"ShortTerm", true}, {"LongTerm", true}, {"Gp", true}, {"Gplc", true},
          {"Noncovered", true}, {"NoncoveredReported", true}, {"SecondTINNotice", true}, {"LossNotAllowed", true},
          {"Stocks", ReportMoney(1000 * kReportUnit)}, {"ReportingState", "OH"}, {"StateTax", ReportMoney(0)},
          {"Description", "SHORT TEXT"}, {"Cusip", "123456AB7"}, {"Account", "A-1"}, {"Email", "B@X.COM"},
          {"Foreign", true}, {"Street3", "  PARIS  "}, {"UnrealThisYear", ReportMoney(-5 * kReportUnit)}},
         {{"Date of sale, exch.", 3.91, false, 1}, {"03/15/2012", 5.60, true, 1},
          {"Date of acquisition", 5.68, false, 1}, {"01/02/2011", 7.45, true, 1},
          {"Long-term gain or loss", 3.91, false, 2}, {"Sold 100 XYZ", 5.68, false, 2},
          {"Box 2a", 3.91, false, 3},               {" 1,000.00", 5.59, true, 3},
          {"Gross Proceeds Less Comm", 5.68, false, 3}, {"2nd Notice", 2.96, false, 4},
          {"Loss not allowed on Box 2a", 5.68, false, 4}, {"(Foreign)", 0.00, false, 4},
          {"Basis reported to IRS", 5.68, false, 5},  {"PARIS", 0.59, false, 3},
          {"SHORT TEXT", 5.68, false, 6},            {"EMAIL: B@X.COM", 0.59, false, 6},
          {"OH Tax ", 5.68, false, 7},               {" 0.00", 7.45, true, 7},
          {"ACCT: A-1", 0.59, false, 8},             {"Box 11", 5.68, false, 8},
          {"( 5.00)", 7.45, true, 8},                {"CUSIP No.", 0.59, false, 9},
          {"123456AB7", 1.25, false, 9}}},
        // The first of each pair; the symbol alone; no state and no tax.
        {"FIRST MARKS",
         {{"TIN", "2"}, {"Symbol", "XYZ"}, {"ShortTerm", true}, {"Gp", true}, {"Noncovered", true},
          {"StateTax", ReportMoney(0)}},
         {{"Short-term gain or loss", 3.91, false, 2}, {"XYZ", 5.68, false, 2},
          {"Gross Proceeds", 5.68, false, 3},          {"Noncovered security", 5.68, false, 5},
          {"", 2.96, false, 4},                        {"", 5.68, false, 4},
          {"", 5.68, false, 7},                        {"", 7.45, true, 7},
          {"", 5.60, true, 1}}},
        // A quantity without a symbol; a tax without a state still prints.
        {"NO SYMBOL",
         {{"TIN", "3"}, {"QtySold", 5}, {"StateTax", ReportMoney(25000)}},
         {{"Sold 5 SYMBOL?", 5.68, false, 2}, {"", 3.91, false, 2}, {" 2.50", 7.45, true, 7}, {"", 5.68, false, 7}}},
    };
    ExpectBlocks(BControlReport(), cases);
}

TEST_F(SecuredPropertyReports, BDescriptionPrintsASizeSmallerPastFifteenCharacters)
{
    Open(Create1099BTable, QStringLiteral("T00B"));
    // The two descriptions are 15 and 16 characters long, dots included, so they stand on either
    // side of the limit.
    Add({{"Name1", "A"}, {"TIN", "1"}, {"Description", "FIFTEEN CHARS.."}});
    Add({{"Name1", "B"}, {"TIN", "2"}, {"Description", "SIXTEEN CHARS..."}});
    TrptB report(FTable, Client());
    report.Report.Prepare();
    const TReportPageItem* fifteen = Item(report.Report, "FIFTEEN CHARS..");
    const TReportPageItem* sixteen = Item(report.Report, "SIXTEEN CHARS...");
    // Both pointers are used below, so a text missing from the page has to stop the test here.
    ASSERT_TRUE(fifteen && sixteen);
    EXPECT_EQ(fifteen->Font.pointSize(), 9);
    EXPECT_EQ(sixteen->Font.pointSize(), 8);
    // The smaller font must not move the text: both descriptions start at the same column.
    EXPECT_NEAR(sixteen->Rect.left(), fifteen->Rect.left(), 1e-6);
}

TEST_F(SecuredPropertyReports, CBlocks)
{
    Open(Create1099CTable, QStringLiteral("T005"));
    // A stored zero prints as 0.00 in all three amounts of the block, Interest included; the blank
    // for zero interest belongs to the total alone. The second return sets nothing but its TIN, so
    // the liability sentence, the date and the amount must all be missing.
    const TBlockCase cases[] = {
        {"DEBTOR",
         {{"TIN", "1"}, {"Canceled", QDate(2012, 7, 8)}, {"Amount", ReportMoney(500 * kReportUnit)},
          {"Interest", ReportMoney(0)}, {"FairMarket", ReportMoney(0)}, {"ECode", "A"}, {"Description1", "CARD"},
          {"Description2", "LOAN"}, {"Description3", "NOTE"}, {"Liable", true}, {"Account", "C-9"},
          {"Email", "D@X.COM"}, {"Foreign", true}, {"Street3", "  ROME  "}},
         {{"07/08/2012", 3.92, false, 1}, {" 500.00", 5.38, true, 1}, {" 0.00", 6.17, true, 1},
          {" 0.00", 6.99, true, 1},       {"A", 7.17, false, 1},      {"CARD", 3.92, false, 2},
          {"LOAN", 3.92, false, 3},       {"NOTE", 3.92, false, 4},
          {"The debtor was personally liable for repayment of the debt", 3.92, false, 5},
          {"EMAIL: D@X.COM", 3.92, false, 6}, {"ACCT: C-9", 0.60, false, 6}, {"(Foreign)", 0.00, false, 4},
          {"  ROME  ", 0.60, false, 3},   {"", 2.98, false, 6}}},
        {"NOT LIABLE", {{"TIN", "2"}}, {{"", 3.92, false, 5}, {"", 3.92, false, 1}, {"", 5.38, true, 1}}},
    };
    ExpectBlocks(CControlReport(), cases);
}

TEST_F(SecuredPropertyReports, CZeroInterestTotalIsBlankWhileTheOtherTotalsPrintZero)
{
    Open(Create1099CTable, QStringLiteral("T005"));
    Add({{"Name1", "A"}, {"TIN", "1"}, {"Amount", ReportMoney(0)}, {"Interest", ReportMoney(0)},
         {"FairMarket", ReportMoney(0)}});
    // The void return carries 3.00 of interest. Were it summed, the total would not be zero and
    // would print, so the blank also proves that void returns stay out.
    Add({{"Name1", "V"}, {"TIN", "2"}, {"Void", true}, {"Interest", ReportMoney(3 * kReportUnit)}});
    TrptC report(FTable, Client());
    report.Report.Prepare();
    // Amount and FairMarket on the count's row, the Interest total's row holds the hash alone.
    const auto rightOfRow = [&](const char* caption) {
        const TReportPageItem* anchor = Item(report.Report, QLatin1String(caption));
        std::vector<std::pair<QString, qreal>> texts;
        for (const TReportPageItem& item : report.Report.Page(1).Items())
            if (anchor && qAbs(item.Rect.top() - anchor->Rect.top()) < 1e-6 && item.Rect.left() > kReportLeftMargin + 3
                && !item.Text.isEmpty())
                texts.emplace_back(item.Text, std::round((item.Rect.right() - kReportLeftMargin) * 100) / 100);
        return texts;
    };
    const std::vector<std::pair<QString, qreal>> count = {{"$0.00", 5.38}, {"$0.00", 6.99}};
    EXPECT_EQ(rightOfRow("Total debtors recorded:"), count);
    EXPECT_TRUE(rightOfRow("Hash of Taxpayer ID:").empty());

    // Gives the return that counts an interest of -2.50 in place of 0. The record has to be posted
    // before the report is prepared again.
    FTable.First();
    FTable.Edit();
    FTable.FieldByName(QStringLiteral("Interest")).SetAsCurrency(-25000);
    FTable.Post();
    report.Report.Prepare();
    static constexpr TReportCell interest[] = {{"($2.50)", 6.17, true, 2}};
    ExpectReportCells(report.Report, Item(report.Report, "Total debtors recorded:"), 0.18, 0.18, interest);
}

TEST_F(SecuredPropertyReports, CapBlocks)
{
    Open(Create1099CAPTable, QStringLiteral("T00P"));
    // 15002500 ten-thousandths are $1,500.25. The number of shares is right-aligned like an
    // amount. Without shares its place stays empty and no 0 is printed.
    const TBlockCase cases[] = {
        {"SHAREHOLDER",
         {{"TIN", "1"}, {"TransactionDate", QDate(2012, 9, 10)}, {"Receipts", ReportMoney(15002500)},
          {"Shares", 300}, {"Classes", "COMMON"}, {"Account", "P-1"}, {"Email", "S@X.COM"}, {"Foreign", true},
          {"Street3", " OSLO "}},
         {{"09/10/2012", 4.07, false, 1}, {"$1,500.25", 5.61, true, 1}, {"300", 6.30, true, 1},
          {"COMMON", 6.46, false, 1},     {"ACCT: P-1", 0.60, false, 6}, {"EMAIL: S@X.COM", 3.17, false, 6},
          {"Foreign", 0.00, false, 4},    {" OSLO ", 0.60, false, 3}}},
        {"NO SHARES", {{"TIN", "2"}}, {{"", 6.30, true, 1}, {"", 4.07, false, 1}, {"", 5.61, true, 1}}},
    };
    ExpectBlocks(CapControlReport(), cases);
}

// ---- What the four share ------------------------------------------------------------------------

struct TSecuredForm {
    // Becomes part of the test's name and of the page title, "1099-" followed by it, so it must be
    // spelled as in the title.
    const char* Name;
    void (*Create)(TDatabase&, const QString&);
    const char* Prefix;
    // A function and not the description itself, so that the table below can be built without
    // calling into the reports.
    const TControlReportDescription& (*Description)();
    const char* AmountField;     // a totalled box
    // Right edge of the total of AmountField; the amounts are right-aligned.
    qreal TotalRight;
    // Written as the block prints it: some forms put a dollar sign before the amount and others a
    // space. The totals carry the dollar sign on every form.
    const char* VoidAmount;      // the void return's amount in its block
    const char* CountCaption;
    // Left edge of the count, and of the hash on the line below it.
    qreal CountX;
    const char* Name1SubTitle;
};

// A new form joins all the shared tests by one more entry here. Its Name must be unique and hold
// no dashes or spaces, because the test names are made from it.
const TSecuredForm kSecuredForms[] = {
    {"A", Create1099ATable, "T004", AControlReport, "Balance", 5.70, "$999.00", "Total borrowers recorded:", 2.12,
     "Sorted by Borrower Name"},
    {"B", Create1099BTable, "T00B", BControlReport, "Stocks", 5.59, " 999.00", "Total recipients recorded:", 2.20,
     "Sorted by Recipient Name"},
    {"C", Create1099CTable, "T005", CControlReport, "Amount", 5.38, " 999.00", "Total debtors recorded:", 2.06,
     "Sorted by Debtor Name"},
    {"CAP", Create1099CAPTable, "T00P", CapControlReport, "Receipts", 5.61, "$999.00",
     "Total shareholders recorded:", 2.30, "Sorted by Shareholder Name"},
    {"G", Create1099GTable, "T00F", GControlReport, "Box1", 4.76, " 999.00", "Total recipients recorded:", 2.12,
     "Sorted by Recipient Name"},
    {"H", Create1099HTable, "T00J", HControlReport, "HCTCAdvance", 4.63, "$999.00", "Total recipients recorded:",
     2.12, "Sorted by Recipient Name"},
};

// GoogleTest finds this by the type of its argument and prints the name with a failure instead of
// the raw bytes of the struct. It has to stay in the namespace of TSecuredForm to be found.
void PrintTo(const TSecuredForm& form, std::ostream* os)
{
    *os << form.Name;
}

class SecuredPropertyTotals : public ReportPagesTest, public ::testing::WithParamInterface<TSecuredForm> {
protected:
    // Opens the table of the form under test before each test body, so the bodies can add returns
    // at once.
    void SetUp() override { Open(GetParam().Create, QLatin1String(GetParam().Prefix)); }
};

TEST_P(SecuredPropertyTotals, VoidReturnsAreListedAndCountedButOutsideTheTotalsAtEveryGeneration)
{
    // Four returns are counted but fewer enter the sums. The amounts give 1,234.50 + 10.00 =
    // 1,244.50, without the void 999.00. The hash is 123456789 + 1 = 123456790: the void TIN is
    // left out, and "12-345" is no number and adds nothing, although its amount counts. The last
    // return has no amount and still adds its TIN.
    const TSecuredForm& f = GetParam();
    Add({{"Name1", "FIRST"}, {"TIN", "123456789"}, {f.AmountField, ReportMoney(12345 * 1000)}});
    Add({{"Name1", "VOIDED"}, {"TIN", "000000100"}, {"Void", true}, {f.AmountField, ReportMoney(999 * kReportUnit)}});
    Add({{"Name1", "NOT A NUMBER"}, {"TIN", "12-345"}, {f.AmountField, ReportMoney(10 * kReportUnit)}});
    Add({{"Name1", "LAST"}, {"TIN", "000000001"}});
    TrptControl report(f.Description(), FTable, Client());
    // The captions stand at the name and address column.
    const qreal captions = f.Description().AddressX;
    const std::vector<TReportCell> summary = {
        {f.CountCaption, captions, false, 1},
        {"4", f.CountX, false, 1},
        {"$1,244.50", f.TotalRight, true, 1},
        {"Hash of Taxpayer ID:", captions, false, 2},
        {"123456790", f.CountX, false, 2},
    };
    // A preview, then its print: each generation counts from zero.
    for (int generation = 0; generation < 2; ++generation) {
        // Were the figures carried over, the second pass would find a total of 24890000 and a hash
        // of 246913580.
        report.Report.Prepare();
        const QStringList texts = Texts(report.Report);
        EXPECT_TRUE(texts.contains(QStringLiteral("1099-") + QLatin1String(f.Name) + QStringLiteral(" Control Report (2012)")));
        EXPECT_EQ(texts.count(QStringLiteral("VOID")), 1);
        EXPECT_TRUE(texts.contains(QLatin1String(f.VoidAmount)));
        // The total is kept in ten-thousandths, so 12445000 is the $1,244.50 on the page.
        EXPECT_EQ(report.Total(QLatin1String(f.AmountField)), 12445000);
        EXPECT_EQ(report.HashOfTin(), 123456790);
        ExpectReportCells(report.Report, Item(report.Report, QLatin1String(f.CountCaption)), 0.18, 0.18, summary);
    }
}

TEST_P(SecuredPropertyTotals, TruncatedTinsMaskSsnsOnly)
{
    Add({{"Name1", "SSN"}, {"TINType", "SSN"}, {"TIN", "123456789"}});
    Add({{"Name1", "EIN"}, {"TINType", "EIN"}, {"TIN", "987654321"}});
    TrptControl report(GetParam().Description(), FTable, Client());
    // Has to be set before Prepare, which writes the texts onto the pages.
    report.SetTruncateTins(true);
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    EXPECT_TRUE(texts.contains(QStringLiteral("XXX-XX-6789")));
    EXPECT_TRUE(texts.contains(QStringLiteral("98-7654321")));
    // The full number must not stand anywhere on the pages, so finding the masked one is not
    // enough.
    EXPECT_FALSE(texts.contains(QStringLiteral("123-45-6789")));
}

TEST_P(SecuredPropertyTotals, SubtitleFollowsTheIndex)
{
    const struct {
        const char *Index, *Text;
    } cases[] = {{"IX_NAME1", GetParam().Name1SubTitle},       {"IX_DEFAULT", "Sorted by Natural Order"},
                 {"IX_TIN", "Sorted by Taxpayer ID"},           {"IX_NAMECONTROL", "Sorted by Name Control"},
                 {"IX_APARTMENT", "Sorted by Apartment"},       {"IX_ZIP", "Sorted by ZIP Code"},
                 {"IX_ACCOUNT", "Sorted by Account Number"},    {"IX_BULKTINID", "Sorting Preference"}};
    // One return is enough, as nothing but the subtitle is looked at.
    Add({{"Name1", "A"}, {"TIN", "1"}});
    for (const auto& c : cases) {
        // A table without the Account field cannot be put on that index, so the case is skipped
        // for it.
        if (!FTable.FindField(QStringLiteral("Account")) && qstrcmp(c.Index, "IX_ACCOUNT") == 0)
            continue; // no account, no account index (1099-H)
        // The index is chosen first and a new report is built for each case, so no subtitle is
        // left over from the one before.
        FTable.SetIndexName(QLatin1String(c.Index));
        TrptControl report(GetParam().Description(), FTable, Client());
        report.Report.Prepare();
        EXPECT_TRUE(Texts(report.Report).contains(QLatin1String(c.Text))) << c.Index;
    }
}

// Names each instance after its form, such as CAP, instead of by its position in the table.
// GoogleTest accepts letters, digits and underscores here and requires each name to be unique.
INSTANTIATE_TEST_SUITE_P(Forms, SecuredPropertyTotals, ::testing::ValuesIn(kSecuredForms),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
