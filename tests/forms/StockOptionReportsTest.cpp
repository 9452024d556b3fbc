// The 3921 and 3922 control reports and register listings read from their
// generated pages: one table of blocks per form (dates, or nothing for none,
// prices with their dollar sign, shares in thousands with three decimals,
// the foreign line trimmed, no W-9 mark), the shares summed as floating-point
// numbers over the returns that are not void, and the listings' captions.
// Also which address lines of those and the 1098-E and 1098-T blocks are cut.
#include "forms/1098e/RT98E.h"
#include "forms/1098t/RT98T.h"
#include "forms/3921/R3921.h"
#include "forms/3921/R3921Reg.h"
#include "forms/3922/R3922.h"
#include "forms/3922/R3922Reg.h"
#include "ReportPagesSupport.h"

namespace {

// Adds returns to a form table, generates a control report or register listing from it, and
// compares the resulting page items by text and place. The two form fixtures open their own table
// before each test, while the titles test builds a temporary database for each form and the
// address test reopens one shared table for form after form. A report must be prepared before its
// items or totals are read. An expected cell gives the text, the horizontal position, whether that
// position is the right edge (figures) or the left, and the line counted from 1.
class R3921Reports : public ReportBlocksTest {
protected:
    // Runs before each test of this fixture, so FTable is already open on a 3921 table when the
    // test adds its returns.
    void SetUp() override { Open(Create3921Table, QStringLiteral("T00N")); }
};

class R3922Reports : public ReportBlocksTest {
protected:
    void SetUp() override { Open(Create3922Table, QStringLiteral("T00Z")); }
};

TEST_F(R3921Reports, EveryBlockAsItsReturnHoldsIt)
{
    const TBlockCase cases[] = {
        {"JANE EMPLOYEE",
         {{"NameControl", "EMPL"}, {"Street", "1 MAIN"}, {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"},
          {"TINType", "SSN"}, {"TIN", "123456789"}, {"W9Date", QDate(2012, 3, 4)}, {"CorrectedG", true},
          {"OptionGranted", QDate(2010, 1, 15)}, {"OptionExercised", QDate(2012, 6, 30)},
          {"SharePrice", ReportMoney(0)}, {"FMV", ReportMoney(125 * 1000)}, {"SharesTransferred", "1234.5"},
          {"Other1", "OTHER CORP"}, {"Other2", "2 ELM"}, {"Other3", "AMES IA 50010"}, {"Other4", "12-3456789"},
          {"Account", "E-1"}, {"Email", "J@X.COM"}},
         {{"EMPL", 0.00, false, 1}, {"123-45-6789", 2.58, false, 1}, {"01/15/10", 3.44, false, 1},
          {"06/30/12", 4.15, false, 1}, {"$0.00", 5.63, true, 1}, {"$12.50", 6.58, true, 1},
          {"1,234.500", 7.44, true, 1}, {"1 MAIN", 0.59, false, 2}, {"", 2.58, false, 2},
          {"OTHER CORP", 3.44, false, 2}, {"CORR-G", 0.00, false, 3}, {"2 ELM", 3.44, false, 3},
          {"AMES IA 50010", 3.44, false, 4}, {"12-3456789", 3.44, false, 5}, {"ACCT: E-1", 0.59, false, 6},
          {"EMAIL: J@X.COM", 2.58, false, 6}}},
        // Never exercised: no date of 1899; a foreign line trimmed.
        {"ABROAD",
         {{"Street", "1 HIGH ST"}, {"Foreign", true}, {"Street3", "  LONDON W1  "}, {"TINType", "EIN"},
          {"TIN", "987654321"}, {"OptionGranted", QDate(2011, 2, 3)}, {"SharesTransferred", "0"}},
         {{"98-7654321", 2.58, false, 1}, {"", 4.15, false, 1}, {"02/03/11", 3.44, false, 1},
          {".000", 7.44, true, 1}, {"1 HIGH ST", 0.59, false, 2}, {"LONDON W1", 0.59, false, 3},
          {"Foreign", 0.00, false, 4}}},
    };
    ExpectBlocks(R3921ControlReport(), cases);
}

// Shares of tenths add as floating-point numbers; the void one is counted only.
TEST_F(R3921Reports, SharesTotalOfTheReturnsThatAreNotVoid)
{
    // The numbers tell the two rules apart: the count is 3 with the void return, but the hash is
    // 10 + 20 = 30, where the void one would make it 70. The shares likewise stop at 1,234,567.300
    // instead of gaining another 1,000.
    Add({{"Name1", "ONE"}, {"TIN", "000000010"}, {"SharesTransferred", "0.1"}});
    Add({{"Name1", "TWO"}, {"TIN", "000000020"}, {"SharesTransferred", "1234567.2"}});
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"SharesTransferred", "1000"}});
    Trpt3921 report(FTable, Client());
    // The same report object is prepared twice because its totals must start again from zero on
    // each run; a sum carried over would double on the second.
    for (int run = 1; run <= 2; ++run) {
        report.Report.Prepare();
        EXPECT_DOUBLE_EQ(report.FloatTotal(), 0.1 + 1234567.2) << "run " << run;
        static constexpr TReportCell totals[] = {
            {"Total employees recorded:", 0.59, false, 1}, {"3", 2.20, false, 1}, {"1,234,567.300", 7.44, true, 1},
            {"Hash of Taxpayer ID:", 0.59, false, 2},      {"30", 2.20, false, 2},
        };
        ExpectReportCells(report.Report, Item(report.Report, "Total employees recorded:"), 0.18, 0.18, totals);
    }
}

TEST_F(R3922Reports, EveryBlockAsItsReturnHoldsIt)
{
    const TBlockCase cases[] = {
        {"JOE BUYER",
         {{"NameControl", "BUYE"}, {"Street", "9 OAK"}, {"City", "AMES"}, {"State", "IA"}, {"Zip", "50010"},
          {"TINType", "SSN"}, {"TIN", "123456789"}, {"Void", true}, {"OptionGranted", QDate(2011, 1, 2)},
          {"OptionExercised", QDate(2012, 3, 4)}, {"TransferDate", QDate(2012, 5, 6)}, {"FMVG", ReportMoney(0)},
          {"FMVE", ReportMoney(20 * kReportUnit)}, {"SharePrice", ReportMoney(17 * kReportUnit)},
          {"SharesTransferred", "10"}, {"SharePriceDetermined", ReportMoney(15 * kReportUnit)}},
         {{"01/02/11", 3.44, false, 1}, {"$0.00", 4.57, true, 1}, {"$17.00", 5.24, true, 1},
          {"10.000", 5.99, true, 1}, {"05/06/12", 6.16, false, 1}, {"$15.00", 7.42, true, 1},
          {"VOID", 0.00, false, 2}, {"03/04/12", 3.44, false, 2}, {"$20.00", 4.57, true, 2},
          {"9 OAK", 0.59, false, 2}, {"AMES IA 50010", 0.59, false, 3}}},
        // A zero price paid and a zero price determined print nothing; no transfer date, nothing.
        {"ZERO PRICES",
         {{"TIN", "1"}, {"SharePrice", ReportMoney(0)}, {"SharePriceDetermined", ReportMoney(0)},
          {"FMVE", ReportMoney(0)}},
         {{"", 5.24, true, 1}, {"", 7.42, true, 1}, {"", 6.16, false, 1}, {"$0.00", 4.57, true, 2}}},
    };
    ExpectBlocks(R3922ControlReport(), cases);
}

TEST_F(R3922Reports, SharesTotalEndsUnderItsColumn)
{
    // 2.25 + 1000 gives 1,002.250, which must end at 5.99, the same right edge as the shares in a
    // 3922 block; the hash is 5 + 6 = 11.
    Add({{"Name1", "ONE"}, {"TIN", "5"}, {"SharesTransferred", "2.25"}});
    Add({{"Name1", "TWO"}, {"TIN", "6"}, {"SharesTransferred", "1000"}});
    Trpt3922 report(FTable, Client());
    report.Report.Prepare();
    static constexpr TReportCell totals[] = {
        {"Total employees recorded:", 0.59, false, 1}, {"2", 2.20, false, 1}, {"1,002.250", 5.99, true, 1},
        {"Hash of Taxpayer ID:", 0.59, false, 2},      {"11", 2.20, false, 2},
    };
    ExpectReportCells(report.Report, Item(report.Report, "Total employees recorded:"), 0.18, 0.18, totals);
}

// Both forms' titles, subtitles and the listing's payers' count.
TEST(StockOptionReportTitles, HeadersSubTitlesAndTheListingsCount)
{
    const struct {
        void (*Create)(TDatabase&, const QString&);
        const char* Prefix;
        const TControlReportDescription& Control;
        const TRegisterDescription& Listing;
        const char* ControlTitle;
        const char* ListingTitle;
    } forms[] = {
        {Create3921Table, "T00N", R3921ControlReport(), R3921Register(), "3921 Control Report (2012)",
         "3921 Register Listing (2012)"},
        {Create3922Table, "T00Z", R3922ControlReport(), R3922Register(), "3922 Control Report (2012)",
         "3922 Register Listing (2012)"},
    };
    const struct {
        const char* Index;
        const char* Text;
    } subTitles[] = {{"IX_DEFAULT", "Sorted by Natural Order"}, {"IX_NAME1", "Sorted by Employee Name"},
                     {"IX_ACCOUNT", "Sorted by Account Number"}, {"IX_BULKTINID", "Sorting Preference"}};
    for (const auto& form : forms) {
        // Declared before the table, so that it is destroyed after it: the table keeps a pointer
        // to this database.
        TTempDatabase temp;
        form.Create(temp.Db(), QStringLiteral("ACME"));
        TTable table;
        table.SetDatabase(&temp.Db());
        table.SetTableName(QLatin1String(form.Prefix) + QStringLiteral("ACME"));
        table.Open();
        // Append starts the new record and Post stores it, so the fields have to be set between
        // the two. Its TIN of 1 differs from the 12-3456789 expected in the headings, which is the
        // client's.
        table.Append();
        table.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("ANY"));
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("1"));
        table.Post();
        for (const auto& c : subTitles) {
            // The subtitle follows the table's current index, so the index is chosen before either
            // report is built, and both are built anew for each index.
            table.SetIndexName(QLatin1String(c.Index));
            TrptControl report(form.Control, table, ReportClient());
            report.Report.Prepare();
            const QStringList texts = ReportTexts(report.Report);
            for (const char* line : {form.ControlTitle, "TIN 12-3456789", c.Text})
                EXPECT_TRUE(texts.contains(QLatin1String(line))) << form.Prefix << " " << c.Index << ": " << line;
            Trpt1099Register listing(table, ReportClient(), form.Listing);
            listing.Report.Prepare();
            const QStringList listed = ReportTexts(listing.Report);
            // The listing words its number "Taxpayer ID" where the control report has "TIN". Of
            // the payers' count only the caption is checked, not the figure.
            for (const char* line : {form.ListingTitle, "Taxpayer ID 12-3456789", c.Text, "Total payers recorded:"})
                EXPECT_TRUE(listed.contains(QLatin1String(line))) << form.Prefix << " " << c.Index << ": " << line;
        }
    }
}

} // namespace

namespace {

// A block's five address lines, each of a form that cuts only its name lines.
struct TAddressCutCase {
    const char* Form;
    void (*Create)(TDatabase&, const QString&);
    const char* Prefix;
    // Held as a function, so the description is fetched when the test runs and not while the table
    // of cases is being initialized.
    const TControlReportDescription& (*Description)();
    // In the order of the test's lines: two name lines, two street lines, then the city line.
    qreal Widths[5]; // 0: printed whole
};

// The second name line differs by form: the 3921 prints it whole, the 3922 allows it more width
// than the first, and the 1098-E and 1098-T cut both alike.
const TAddressCutCase kAddressCutCases[] = {
    {"1098-E", Create1098ETable, "T002", T98EControlReport, {2.435, 2.435, 0, 0, 0}},
    {"1098-T", Create1098TTable, "T008", T98TControlReport, {2.344, 2.344, 0, 0, 0}},
    {"3921", Create3921Table, "T00N", R3921ControlReport, {1.914, 0, 0, 0, 0}},
    {"3922", Create3922Table, "T00Z", R3922ControlReport, {1.914, 2.734, 0, 0, 0}},
};

class AddressLineCuts : public ReportPagesTest {};

} // namespace

TEST_F(AddressLineCuts, TheNameLinesAreCutAtTheirWidthsAndTheStreetAndCityPrintWhole)
{
    for (const TAddressCutCase& c : kAddressCutCases) {
        SCOPED_TRACE(c.Form);
        // One FTable serves all four forms, so it is closed before being opened on the next form's
        // table.
        FTable.Close();
        Open(c.Create, QLatin1String(c.Prefix));
        // Five different texts, so that each printed line can be found by its text alone; city,
        // state and zip come out joined as one line.
        Add({{"Name1", "LINE ONE"}, {"Name2", "LINE TWO"}, {"Street", "LINE THREE"}, {"Street2", "LINE FOUR"},
             {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}});
        TrptControl report(c.Description(), FTable, Client());
        report.Report.Prepare();
        const char* lines[] = {"LINE ONE", "LINE TWO", "LINE THREE", "LINE FOUR", "DAYTON OH 45402"};
        for (int line = 0; line < 5; ++line) {
            SCOPED_TRACE(lines[line]);
            const TReportPageItem* item = Item(report.Report, QLatin1String(lines[line]));
            // Stops the test here if the line was not printed, since the checks below read through
            // the pointer.
            ASSERT_NE(item, nullptr);
            // Checked both ways: a line with width 0 must carry the flag that lets text run past
            // its rectangle, and a cut line must not. The width itself is compared only for cut
            // lines, because 0 is a marker and not a measure.
            EXPECT_EQ(bool(item->Flags & Qt::TextDontClip), c.Widths[line] == 0);
            if (c.Widths[line] > 0) {
                EXPECT_NEAR(item->Rect.width(), c.Widths[line], 1e-6);
            }
        }
    }
}
