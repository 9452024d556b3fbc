// The 1098-E and 1098-T control reports and register listings read from their
// generated pages: one table of blocks per form (cells at their columns and
// lines, the address close-up, marks and amounts), the summary over the
// returns that are not void, the header lines and the sort subtitles.
#include "forms/1098e/RT98E.h"
#include "forms/1098e/RT98EReg.h"
#include "forms/1098t/RT98T.h"
#include "forms/1098t/RT98TReg.h"
#include "ReportPagesSupport.h"

namespace {

// Generates the control reports and register listings of two forms and checks the text on their
// pages. Each fixture opens its own form's table; a test adds returns to it, builds a report over
// it, calls Prepare to generate the pages and only then reads texts or cells. Block and totals
// checks compare a text with its column and line, while header and listing checks ask only whether
// a text is present. The header check is shared, taking the form's report, listing and subtitles
// as arguments.
class T98EReports : public ReportBlocksTest {
protected:
    void SetUp() override { Open(Create1098ETable, QStringLiteral("T002")); }
};

// A separate fixture is needed because the same field name differs between the two tables: Box2 is
// a yes/no mark in the 1098-E but an amount in the 1098-T.
class T98TReports : public ReportBlocksTest {
protected:
    void SetUp() override { Open(Create1098TTable, QStringLiteral("T008")); }
};

// The lines of a page header and the sort subtitles, of a report and its listing.
struct TT98SubTitleCase {
    const char* Index;
    const char* Text;
};

// Runs both kinds of report once for each index, since both take their subtitle from the order the
// table is in. The control report's header carries the client's name and "TIN", the listing's says
// "Taxpayer ID".
void ExpectT98Headers(TTable& table, const TControlReportDescription& control, const TRegisterDescription& listing,
                      std::span<const TT98SubTitleCase> cases)
{
    for (const TT98SubTitleCase& c : cases) {
        // The index must be set before the reports are built and generated; it stays set on the
        // caller's table after the last case.
        table.SetIndexName(QLatin1String(c.Index));
        TrptControl report(control, table, ReportClient());
        report.Report.Prepare();
        const QStringList texts = ReportTexts(report.Report);
        // Each line must match a whole text on the page, wherever it stands; the index name in the
        // message tells which case failed.
        for (const QString& line : {QLatin1String(control.Title) + QStringLiteral(" (2012)"),
                                    QStringLiteral("ACME PAY (ACME)"), QStringLiteral("TIN 12-3456789"),
                                    QString(QLatin1String(c.Text))})
            EXPECT_TRUE(texts.contains(line)) << c.Index << ": " << line.toStdString();
        // The trailing underscore is needed because "register" is a reserved word in C++.
        Trpt1099Register register_(table, ReportClient(), listing);
        register_.Report.Prepare();
        const QStringList listed = ReportTexts(register_.Report);
        for (const QString& line : {QLatin1String(listing.Title) + QStringLiteral(" (2012)"),
                                    QStringLiteral("Taxpayer ID 12-3456789"), QString(QLatin1String(c.Text))})
            EXPECT_TRUE(listed.contains(line)) << c.Index << ": " << line.toStdString();
    }
}

// IX_BULKTINID is the one order here whose subtitle names no field to sort by.
const TT98SubTitleCase kT98ESubTitleCases[] = {
    {"IX_DEFAULT", "Sorted by Natural Order"}, {"IX_NAME1", "Sorted by Borrower Name"},
    {"IX_ZIP", "Sorted by ZIP Code"},          {"IX_ACCOUNT", "Sorted by Account Number"},
    {"IX_BULKTINID", "Sorting Preference"},
};
const TT98SubTitleCase kT98TSubTitleCases[] = {
    {"IX_DEFAULT", "Sorted by Natural Order"}, {"IX_NAME1", "Sorted by Student Name"},
    {"IX_TIN", "Sorted by Taxpayer ID"},       {"IX_BULKTINID", "Sorting Preference"},
};

TEST_F(T98EReports, EveryBlockAsItsReturnHoldsIt)
{
    const TBlockCase cases[] = {
        {"JANE DOE",
         {{"NameControl", "DOEJ"}, {"Street", " 1 MAIN "}, {"Apartment", " 4B "}, {"City", "DAYTON"}, {"State", "OH"},
          {"Zip", "45402"}, {"TINType", "SSN"}, {"TIN", "123456789"}, {"W9Date", QDate(2012, 3, 4)},
          {"CorrectedG", true}, {"CorrectedC", true}, {"DeliveryPoint", "12"}, {"Box1", ReportMoney(12345 * 1000)},
          {"Box2", true}, {"Account", "L-1"}, {"Email", "J@X.COM"}},
         {{"DOEJ", 0.00, false, 1}, {"123-45-6789", 3.16, false, 1}, {"$1,234.50", 5.31, true, 1},
          {"[ X ]", 6.61, false, 1}, {"1 MAIN # 4B", 0.60, false, 2}, {"W-9S 03/04/12", 3.16, false, 2},
          {"CORR-C", 0.00, false, 3}, {"DAYTON OH 45402", 0.60, false, 3}, {"", 0.60, false, 4},
          {"DP 12", 0.00, false, 5}, {"ACCT: L-1", 0.60, false, 6}, {"EMAIL: J@X.COM", 3.16, false, 6}}},
        // An empty second name and street leave one empty line of the two.
        {"NO STREET",
         {{"Street2", "PO BOX 7"}, {"City", "X"}, {"State", "OH"}, {"Zip", "45402"}, {"TINType", "EIN"},
          {"TIN", "987654321"}, {"Box1", ReportMoney(0)}},
         {{"98-7654321", 3.16, false, 1}, {"$0.00", 5.31, true, 1}, {"", 6.61, false, 1}, {"", 0.60, false, 2},
          {"PO BOX 7", 0.60, false, 3}, {"X OH 45402", 0.60, false, 4}, {"", 3.16, false, 2},
          {"", 0.00, false, 3}}},
        {"ABROAD",
         {{"Name2", "C/O BANK"}, {"Street", "1 RUE"}, {"Street2", "BP 4"}, {"Foreign", true},
          {"Street3", "PARIS 75001"}, {"Void", true}},
         {{"VOID", 0.00, false, 2}, {"Foreign", 0.00, false, 4}, {"C/O BANK", 0.60, false, 2},
          {"1 RUE", 0.60, false, 3}, {"BP 4", 0.60, false, 4}, {"PARIS 75001", 0.60, false, 5}}},
    };
    ExpectBlocks(T98EControlReport(), cases);
}

// The void return is counted, neither summed nor hashed; a second generation
// (the print after a preview) counts each return once.
TEST_F(T98EReports, TotalsOfTheReturnsThatAreNotVoid)
{
    // The sum is 1,234.50 + 5.00 = 1,239.50. The hash adds taxpayer IDs as numbers: 000000010
    // gives 10 and "12-X", not a number, gives nothing. The void return's 40 and 999.00 must not
    // show, though it is one of the three counted.
    Add({{"Name1", "ONE"}, {"TIN", "000000010"}, {"Box1", ReportMoney(12345 * 1000)}});
    Add({{"Name1", "TWO"}, {"TIN", "12-X"}, {"Box1", ReportMoney(5 * kReportUnit)}});
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"Box1", ReportMoney(999 * kReportUnit)}});
    TrptT98E report(FTable, Client());
    // The same report object is generated twice, so its running totals must start again from zero;
    // otherwise the second pass would show 6 returns, $2,479.00 and a hash of 20.
    for (int run = 1; run <= 2; ++run) {
        report.Report.Prepare();
        static constexpr TReportCell totals[] = {
            {"Total borrowers recorded:", 0.60, false, 1}, {"3", 2.12, false, 1}, {"$1,239.50", 5.31, true, 1},
            {"Hash of Taxpayer ID:", 0.60, false, 2},      {"10", 2.12, false, 2},
        };
        ExpectReportCells(report.Report, Item(report.Report, "Total borrowers recorded:"), 0.18, 0.18, totals);
    }
}

TEST_F(T98EReports, HeadersAndSubTitlesOfTheReportAndTheListing)
{
    Add({{"Name1", "ANY"}, {"TIN", "1"}});
    ExpectT98Headers(FTable, T98EControlReport(), T98ERegister(), kT98ESubTitleCases);
}

TEST_F(T98TReports, EveryBlockAsItsReturnHoldsIt)
{
    const TBlockCase cases[] = {
        {"JOE STUDENT",
         {{"NameControl", "STUD"}, {"Street", "9 ELM"}, {"City", "AMES"}, {"State", "IA"}, {"Zip", "50010"},
          {"TINType", "SSN"}, {"TIN", "123456789"}, {"W9Date", QDate(2012, 8, 9)}, {"CorrectedG", true},
          {"Halftime", true}, {"Graduate", true}, {"Box1", ReportMoney(12345 * 1000)},
          {"Box2", ReportMoney(-2 * kReportUnit)}, {"Box4", ReportMoney(4 * kReportUnit)},
          {"Box5", ReportMoney(5 * kReportUnit)}, {"Box6", ReportMoney(6 * kReportUnit)},
          {"Box10", ReportMoney(10 * kReportUnit)}, {"Box3", true}, {"Box7", true}, {"Account", "S-9"}},
         {{"XXX-XX-6789", 3.01, false, 1}, {"[ X ]", 3.85, false, 1}, {"[ X ]", 4.53, false, 1},
          {" 1,234.50", 5.86, true, 1}, {" 4.00", 6.64, true, 1}, {" 6.00", 7.46, true, 1},
          {"W-9S 08/09/12", 3.01, false, 2}, {"( 2.00)", 5.86, true, 2}, {" 5.00", 6.64, true, 2},
          {" 10.00", 7.46, true, 2}, {"CORR-G", 0.00, false, 3},
          {"Institution has changed its reporting method for 2012", 3.85, false, 3},
          {"Box 1 or 2 includes amounts for period beginning Jan-Mar 2013", 3.85, false, 4},
          {"ACCT: S-9", 0.60, false, 6}}},
        {"BY EIN",
         {{"TINType", "EIN"}, {"TIN", "987654321"}, {"Box1", ReportMoney(0)}},
         {{"98-7654321", 3.01, false, 1}, {" 0.00", 5.86, true, 1}, {"", 3.85, false, 1}, {"", 3.85, false, 3},
          {"", 3.85, false, 4}, {"", 3.01, false, 2}}},
    };
    ExpectBlocks(T98TControlReport(), cases, true);
}

TEST_F(T98TReports, TotalsOfTheReturnsThatAreNotVoid)
{
    // Each box holds its own number as its amount, so a total printed in another box's place would
    // show at once.
    Add({{"Name1", "ONE"}, {"TIN", "5"}, {"Box1", ReportMoney(1 * kReportUnit)}, {"Box2", ReportMoney(2 * kReportUnit)},
         {"Box4", ReportMoney(4 * kReportUnit)}, {"Box5", ReportMoney(5 * kReportUnit)},
         {"Box6", ReportMoney(6 * kReportUnit)}, {"Box10", ReportMoney(10 * kReportUnit)}});
    Add({{"Name1", "VOIDED"}, {"TIN", "7"}, {"Void", true}, {"Box1", ReportMoney(100 * kReportUnit)},
         {"Box10", ReportMoney(100 * kReportUnit)}});
    TrptT98T report(FTable, Client());
    report.Report.Prepare();
    // The void return counts towards the 2 students but adds neither its 100.00 to boxes 1 and 10
    // nor its 7 to the hash. Unlike the amounts in the blocks, the totals carry a dollar sign.
    static constexpr TReportCell totals[] = {
        {"Total students recorded:", 0.60, false, 1}, {"2", 2.03, false, 1},   {"$1.00", 5.86, true, 1},
        {"$4.00", 6.64, true, 1},                     {"$6.00", 7.46, true, 1}, {"Hash of Taxpayer ID:", 0.60, false, 2},
        {"5", 2.03, false, 2},                        {"$2.00", 5.86, true, 2}, {"$5.00", 6.64, true, 2},
        {"$10.00", 7.46, true, 2},
    };
    ExpectReportCells(report.Report, Item(report.Report, "Total students recorded:"), 0.18, 0.18, totals);
}

TEST_F(T98TReports, HeadersAndSubTitlesOfTheReportAndTheListing)
{
    Add({{"Name1", "ANY"}, {"TIN", "1"}});
    ExpectT98Headers(FTable, T98TControlReport(), T98TRegister(), kT98TSubTitleCases);
}

// The variants keep the listing's title up to its first blank.
TEST_F(T98TReports, TheListingsVariantsListTheirPart)
{
    // One return for each part: a TIN with result 0, which is no error, a return without a TIN,
    // and a TIN with result 3, which belongs in the error register.
    Add({{"Name1", "HAS TIN"}, {"TIN", "123456789"}, {"BulkTinResult", "0"}});
    Add({{"Name1", "NO TIN"}, {"TIN", ""}});
    Add({{"Name1", "MISMATCH"}, {"TIN", "222222222"}, {"BulkTinResult", "3"}});
    const struct {
        // The setter that switches the listing to a variant; null leaves the plain register, which
        // lists every return.
        void (Trpt1099Register::*Mode)(bool);
        const char* Title;
        const char* Listed;
        const char* Count;
    } cases[] = {
        {nullptr, "1098-T Register Listing (2012)", "HAS TIN,NO TIN,MISMATCH", "3"},
        {&Trpt1099Register::SetMissingTinMode, "1098-T Missing TIN Register (2012)", "NO TIN", "1"},
        {&Trpt1099Register::SetTinErrorMode, "1098-T TIN Matching Error Register (2012)", "MISMATCH", "1"},
    };
    for (const auto& c : cases) {
        // A new listing for each case keeps one variant's mode from carrying over into the next;
        // the mode has to be set before Prepare.
        Trpt1099Register listing(FTable, Client(), T98TRegister());
        if (c.Mode)
            (listing.*c.Mode)(true);
        listing.Report.Prepare();
        const QStringList texts = Texts(listing.Report);
        EXPECT_TRUE(texts.contains(QLatin1String(c.Title))) << c.Title;
        // This only proves that the expected names are there; the count below is what catches a
        // return that should have been left out.
        for (const QString& name : QString::fromLatin1(c.Listed).split(u','))
            EXPECT_TRUE(texts.contains(name)) << c.Title << ": " << name.toStdString();
        // The count is the text right after its label. A missing label gives -1, and at + 1 would
        // then read the first text of the page, hence the assertion before it.
        const int at = texts.indexOf(QStringLiteral("Total students recorded:"));
        ASSERT_GE(at, 0) << c.Title;
        EXPECT_EQ(texts.value(at + 1), QLatin1String(c.Count)) << c.Title;
    }
}

} // namespace
