// The control reports of 1099-OID and 1099-LTC read from their generated
// pages: each return's block, the marks, the truncated SSNs (the insured's
// too), the close-up of both address blocks, the totals that leave void
// returns out, each sort subtitle; and the empty register's notice.
#include "forms/ltc/RLtc.h"
#include "forms/ltc/RLtcReg.h"
#include "forms/oid/ROid.h"
#include "forms/oid/ROidReg.h"
#include "ReportPagesSupport.h"

namespace {

// Generates the control reports and registers of the two forms over a small table and checks the
// printed texts, many of them by their place on the page. A test opens one form's table, adds
// returns, builds a report over FTable and Client(), and calls Prepare before it reads any page
// item. Both open helpers use the same FTable, so a test that covers both forms closes it before
// opening the other. Settings that shape a report, such as the index or a register's mode, are
// made before Prepare.
class OidLtcReports : public ReportBlocksTest {
protected:
    void OpenOid() { Open(Create1099OIDTable, QStringLiteral("T00D")); }
    void OpenLtc() { Open(Create1099LTCTable, QStringLiteral("T00T")); }
};

// ---- 1099-OID ------------------------------------------------------------------------------------

TEST_F(OidLtcReports, OidBlocks)
{
    // A cell below gives the text, its distance from the left, a flag set for the amounts and the
    // state, and the line within the return's block. An empty text means that nothing is printed
    // at that place.
    OpenOid();
    const TBlockCase cases[] = {
        // Both marks: C; no Name2 or Street2: the street and city line come up.
        {"EVERY BOX",
         {{"NameControl", "EVER"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Street", " 1 MAIN ST "},
          {"Apartment", "4B"}, {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"},
          {"Original", ReportMoney(12345 * 1000)}, {"Other", ReportMoney(-12 * kReportUnit)},
          {"Early", ReportMoney(3 * kReportUnit)}, {"Federal", ReportMoney(4 * kReportUnit)},
          {"OriginalUS", ReportMoney(6 * kReportUnit)}, {"Investment", ReportMoney(7 * kReportUnit)},
          {"Description1", "BOND A"}, {"Description2", "SERIES 9"}, {"State1", "CA"},
          {"State1IncomeTax", ReportMoney(25000)}, {"SecondTINNotice", true}, {"CFSP", "25"},
          {"CorrectedG", true}, {"CorrectedC", true}, {"W9Date", QDate(2012, 3, 4)}, {"Account", "O-1"},
          {"Email", "O@X.COM"}, {"DeliveryPoint", "12"}},
         {{"EVER", 0.00, false, 1},          {"123-45-6789", 3.16, false, 1}, {"Box 1", 4.00, false, 1},
          {" 1,234.50", 5.74, true, 1},      {"Box 4", 5.79, false, 1},       {" 4.00", 7.44, true, 1},
          {"1 MAIN ST # 4B", 0.60, false, 2}, {"W-9 03/04/12", 3.16, false, 2}, {"Box 2", 4.00, false, 2},
          {"( 12.00)", 5.74, true, 2},       {"Box 6", 5.79, false, 2},       {" 6.00", 7.44, true, 2},
          {"CORR-C", 0.00, false, 3},        {"DAYTON OH 45402", 0.60, false, 3}, {"2nd Notice", 3.16, false, 3},
          {"Box 3", 4.00, false, 3},         {" 3.00", 5.74, true, 3},        {"Box 7", 5.79, false, 3},
          {" 7.00", 7.44, true, 3},          {"", 0.60, false, 4},            {"CFSP: 25", 3.16, false, 4},
          {"BOND A", 4.00, false, 4},        {"CA", 7.43, true, 4},           {"DP 12", 0.00, false, 5},
          {"SERIES 9", 4.00, false, 5},      {"ACCT: O-1", 0.60, false, 6},   {"EMAIL: O@X.COM", 3.16, false, 6},
          {"Box 10", 5.79, false, 6},        {" 2.50", 7.43, true, 6}}},
        // The G mark alone; a foreign return's last line; nothing else set.
        {"PLAIN",
         {{"TIN", "2"}, {"CorrectedG", true}, {"Foreign", true}, {"Name2", "CO"}, {"Street", "9 RUE"},
          {"Street2", "BAT 2"}, {"Street3", "PARIS FRANCE"}},
         {{"CORR-G", 0.00, false, 3}, {"Foreign", 0.00, false, 4}, {"CO", 0.60, false, 2},
          {"9 RUE", 0.60, false, 3},  {"BAT 2", 0.60, false, 4},   {"PARIS FRANCE", 0.60, false, 5},
          {"", 3.16, false, 3},       {"", 3.16, false, 4},        {"", 7.43, true, 4},
          {"", 7.43, true, 6},        {"", 5.74, true, 1},         {"", 0.60, false, 6}}},
    };
    // Without a third argument the SSN is printed in full, as 123-45-6789. The next test passes
    // true to have it masked.
    ExpectBlocks(OidControlReport(), cases);
}

TEST_F(OidLtcReports, TruncationMasksSsnsAndKeepsEins)
{
    OpenOid();
    // The digits are the same in both cases, so TINType alone decides the grouping and the mask:
    // XXX-XX-6789 for an SSN, 12-3456789 for an EIN.
    const TBlockCase oid[] = {
        {"OID SSN", {{"TIN", "123456789"}, {"TINType", "SSN"}}, {{"XXX-XX-6789", 3.16, false, 1}}},
        {"OID EIN", {{"TIN", "123456789"}, {"TINType", "EIN"}}, {{"12-3456789", 3.16, false, 1}}},
    };
    ExpectBlocks(OidControlReport(), oid, true);

    // The OID table is closed first, because the LTC table is opened in the same object.
    FTable.Close();
    OpenLtc();
    // The insured's number has no type of its own and is treated as an SSN. It is masked even in
    // the second case, where the policyholder's EIN stays readable.
    const TBlockCase ltc[] = {
        {"LTC SSN",
         {{"TIN", "123456789"}, {"TINType", "SSN"}, {"InsTIN", "987654321"}},
         {{"XXX-XX-6789", 2.60, false, 1}, {"XXX-XX-4321", 5.21, false, 1}}},
        {"LTC EIN",
         {{"TIN", "123456789"}, {"TINType", "EIN"}, {"InsTIN", "987654321"}},
         {{"12-3456789", 2.60, false, 1}, {"XXX-XX-4321", 5.21, false, 1}}},
    };
    ExpectBlocks(LtcControlReport(), ltc, true);
}

TEST_F(OidLtcReports, OidVoidReturnIsListedAndCountedButNotSummedOrHashed)
{
    OpenOid();
    // The amounts differ from box to box, so a total printed beside the wrong caption is noticed.
    Add({{"Name1", "FIRST"}, {"TIN", "000000010"}, {"Original", ReportMoney(100 * kReportUnit)},
         {"Other", ReportMoney(2 * kReportUnit)}, {"Early", ReportMoney(3 * kReportUnit)},
         {"Federal", ReportMoney(4 * kReportUnit)}, {"OriginalUS", ReportMoney(6 * kReportUnit)},
         {"Investment", ReportMoney(7 * kReportUnit)}, {"State1IncomeTax", ReportMoney(10 * kReportUnit)}});
    Add({{"Name1", "SECOND"}, {"TIN", "000000020"}, {"Original", ReportMoney(kReportUnit / 2)}});
    // The void return carries 999 in Original and in the state tax. If it were summed, Box 1 would
    // show 1,099.50 instead of 100.50, and Box 10 would show 1,009.00 instead of 10.00.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"Original", ReportMoney(999 * kReportUnit)},
         {"State1IncomeTax", ReportMoney(999 * kReportUnit)}});
    TrptOID report(FTable, Client());
    report.Report.Prepare();
    // The list is searched for whole texts, so the name VOIDED cannot stand in for the mark VOID;
    // both have to be printed.
    EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("VOIDED")));
    EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("VOID")));
    // The caption is the anchor: the lines of the totals are measured from it and not from the top
    // of the page, whose layout depends on the returns above.
    const TReportPageItem* count = Item(report.Report, QStringLiteral("Total recipients recorded:"));
    static constexpr TReportCell rows[] = {
        {"Total recipients recorded:", 0.60, false, 1}, {"3", 2.08, false, 1},
        {"Box 1", 4.00, false, 1}, {"$100.50", 5.74, true, 1}, {"Box 4", 5.79, false, 1}, {"$4.00", 7.44, true, 1},
        {"Box 2", 4.00, false, 2}, {"$2.00", 5.74, true, 2},   {"Box 6", 5.79, false, 2}, {"$6.00", 7.44, true, 2},
        {"Box 3", 4.00, false, 3}, {"$3.00", 5.74, true, 3},   {"Box 7", 5.79, false, 3}, {"$7.00", 7.44, true, 3},
        {"Box 10", 5.79, false, 4}, {"$10.00", 7.44, true, 4},
    };
    // The box totals follow one another in steps of 0.18, but the hash line is set further down,
    // so it needs a call of its own. The hash adds the TINs as numbers: 10 + 20 = 30, where the
    // void return would make it 70. The count of 3 does include that return.
    ExpectReportCells(report.Report, count, 0.18, 0.18, rows);
    // The hash stands 0.27 in below the count.
    static constexpr TReportCell hash[] = {{"Hash of Taxpayer ID:", 0.60, false, 2}, {"30", 2.08, false, 2}};
    ExpectReportCells(report.Report, count, 0.27, 0.18, hash);
}

// ---- 1099-LTC ------------------------------------------------------------------------------------

TEST_F(OidLtcReports, LtcBlocksShowTheInsuredBesideThePolicyholder)
{
    // The block has two address columns, the policyholder at 0.52 and the insured at 3.45. They
    // close up separately, so a blank line in one must not move the other.
    OpenLtc();
    // Where two marks exclude each other, one wins: Reimbursed is printed over Per Diem, and
    // Terminally ill over Chronically ill. The date certified follows the illness on the same line
    // and stands alone when there is none, as in the third case. The insured's ZIP 453731234 is
    // cut to 45373.
    const TBlockCase cases[] = {
        // Blank Name2 and Street2 on both blocks: the city lines come up; the insured's ZIP without its extension.
        {"POLICYHOLDER",
         {{"NameControl", "POLI"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Street", "1 MAIN ST"},
          {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"InsTIN", "987654321"},
          {"InsName1", " INSURED ONE "}, {"InsStreet", "9 ELM ST"}, {"InsCity", "TROY"}, {"InsState", "OH"},
          {"InsZip", "453731234"}, {"Box1", ReportMoney(12345 * 1000)}, {"Box2", ReportMoney(2 * kReportUnit)},
          {"PerDiem", true}, {"Reimbursed", true}, {"Qualified", true}, {"Chronic", true}, {"Terminal", true},
          {"Certified", QDate(2012, 6, 15)}, {"CorrectedG", true}, {"CorrectedC", true},
          {"W9Date", QDate(2012, 3, 4)}, {"Account", "L-1"}, {"Email", "L@X.COM"}, {"DeliveryPoint", "12"}},
         {{"POLI", 0.00, false, 1},           {"123-45-6789", 2.60, false, 1},
          {"INSURED ONE", 3.45, false, 1},    {"987-65-4321", 5.21, false, 1},
          {" 1,234.50", 6.70, true, 1},       {" 2.00", 7.48, true, 1},
          {"1 MAIN ST", 0.52, false, 2},      {"W-9 03/04/12", 2.60, false, 2},
          {"9 ELM ST", 3.45, false, 2},       {"Reimbursed", 5.21, false, 2},
          {"COR-C", 0.00, false, 3},          {"DAYTON OH 45402", 0.52, false, 3},
          {"TROY OH 45373", 3.45, false, 3},  {"Qual. contract", 5.21, false, 3},
          {"", 0.52, false, 4},               {"", 3.45, false, 4},
          {"Terminally ill Certified 06/15/2012", 5.21, false, 4},
          {"DP 12", 0.00, false, 5},          {"", 3.45, false, 5},
          {"ACCT: L-1", 0.52, false, 6},      {"EMAIL: L@X.COM", 3.45, false, 6}}},
        // Every line of both blocks; foreign: both last lines are the third streets.
        {"SECOND",
         {{"TIN", "2"}, {"Name2", "C/O HOLDER"}, {"Street", "9 RUE"}, {"Street2", "BAT 2"},
          {"Street3", "PARIS FRANCE"}, {"Foreign", true}, {"InsName1", "MOTHER"}, {"InsName2", "C/O SON"},
          {"InsStreet", "2 CALLE"}, {"InsStreet2", "PISO 3"}, {"InsStreet3", "QUITO ECUADOR"},
          {"InsCity", "NOWHERE"}, {"PerDiem", true}, {"Chronic", true}, {"CorrectedG", true}},
         {{"COR-G", 0.00, false, 3},        {"Foreign", 0.00, false, 4},     {"C/O HOLDER", 0.52, false, 2},
          {"PARIS FRANCE", 0.52, false, 5}, {"MOTHER", 3.45, false, 1},      {"C/O SON", 3.45, false, 2},
          {"2 CALLE", 3.45, false, 3},      {"PISO 3", 3.45, false, 4},      {"QUITO ECUADOR", 3.45, false, 5},
          {"Per Diem", 5.21, false, 2},     {"", 5.21, false, 3},            {"Chronically ill ", 5.21, false, 4},
          {"", 5.21, false, 1},             {"", 6.70, true, 1}}},
        // A date certified without an illness; no marks.
        {"THIRD", {{"TIN", "3"}, {"Certified", QDate(2011, 12, 31)}},
         {{"Certified 12/31/2011", 5.21, false, 4}, {"", 0.00, false, 3}, {"", 5.21, false, 2}}},
    };
    // One Foreign mark governs both blocks: in the second case the insured's third street is
    // printed and the city NOWHERE is not. The illness without a date keeps its trailing space, so
    // that text is compared with it.
    ExpectBlocks(LtcControlReport(), cases);

    // The headings and the title are looked up by text alone, wherever they stand, so moving a
    // column would not fail this part.
    TrptLTC report(FTable, Client());
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    for (const char* caption : {"Name", "Policyholder", "Taxpayer ID", "Insured", "SS Number", "Gross LTC", "Acc Death"})
        EXPECT_TRUE(texts.contains(QLatin1String(caption))) << caption;
    EXPECT_TRUE(texts.contains(QStringLiteral("1099-LTC Control Report (2012)")));
}

TEST_F(OidLtcReports, LtcVoidReturnIsListedAndCountedButNotSummedOrHashed)
{
    OpenLtc();
    // Box 1 adds up to 100.25, from 100 and a quarter unit. Box 2 has a value in the first return
    // and in the void one, so its total must stay at 2.00.
    Add({{"Name1", "FIRST"}, {"TIN", "000000010"}, {"Box1", ReportMoney(100 * kReportUnit)},
         {"Box2", ReportMoney(2 * kReportUnit)}});
    Add({{"Name1", "SECOND"}, {"TIN", "000000020"}, {"Box1", ReportMoney(kReportUnit / 4)}});
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"Box1", ReportMoney(999 * kReportUnit)},
         {"Box2", ReportMoney(999 * kReportUnit)}});
    TrptLTC report(FTable, Client());
    report.Report.Prepare();
    EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("VOIDED")));
    EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("VOID")));
    // Here the hash shares its line with the Box 2 total, one step of 0.18 below the count, so one
    // call covers both lines. The hash is again 10 + 20 = 30, with three policyholders counted.
    static constexpr TReportCell rows[] = {
        {"Total policyholders recorded:", 0.52, false, 1}, {"3", 2.21, false, 1}, {"$100.25", 6.70, true, 1},
        {"Hash of Taxpayer ID:", 0.52, false, 2},          {"30", 2.21, false, 2}, {"$2.00", 7.49, true, 2},
    };
    ExpectReportCells(report.Report, Item(report.Report, QStringLiteral("Total policyholders recorded:")), 0.18, 0.18,
                      rows);
}

// ---- Both ----------------------------------------------------------------------------------------

TEST_F(OidLtcReports, ControlReportSubtitleOfEveryIndex)
{
    // The two forms differ in one subtitle: IX_NAME1 speaks of the recipient for OID and of the
    // policyholder for LTC. IX_BULKTINID has no sort name of its own and gives the general text.
    const struct {
        const char* Form;
        const char* Index;
        const char* Text;
    } cases[] = {
        {"OID", "IX_DEFAULT", "Sorted by Natural Order"}, {"OID", "IX_NAMECONTROL", "Sorted by Name Control"},
        {"OID", "IX_TIN", "Sorted by Taxpayer ID"},       {"OID", "IX_APARTMENT", "Sorted by Apartment"},
        {"OID", "IX_NAME1", "Sorted by Recipient Name"},  {"OID", "IX_ZIP", "Sorted by ZIP Code"},
        {"OID", "IX_ACCOUNT", "Sorted by Account Number"}, {"OID", "IX_BULKTINID", "Sorting Preference"},
        {"LTC", "IX_DEFAULT", "Sorted by Natural Order"}, {"LTC", "IX_NAMECONTROL", "Sorted by Name Control"},
        {"LTC", "IX_TIN", "Sorted by Taxpayer ID"},       {"LTC", "IX_APARTMENT", "Sorted by Apartment"},
        {"LTC", "IX_NAME1", "Sorted by Policyholder Name"}, {"LTC", "IX_ZIP", "Sorted by ZIP Code"},
        {"LTC", "IX_ACCOUNT", "Sorted by Account Number"}, {"LTC", "IX_BULKTINID", "Sorting Preference"},
    };
    for (const bool ltc : {false, true}) {
        if (ltc)
            OpenLtc();
        else
            OpenOid();
        // One return is enough, since the subtitle is tested and not the order of the lines.
        Add({{"Name1", "ANY"}, {"TIN", "1"}});
        for (const auto& c : cases) {
            // The comparison is true for the LTC rows, so the rows of the form whose table is not
            // open are passed over.
            if ((qstrcmp(c.Form, "LTC") == 0) != ltc)
                continue;
            // The subtitle follows the index in force on the table, so the index is set before the
            // report is built. A new report is made for each index, and nothing printed for the
            // one before can satisfy the search.
            FTable.SetIndexName(QLatin1String(c.Index));
            TrptControl report(ltc ? LtcControlReport() : OidControlReport(), FTable, Client());
            report.Report.Prepare();
            EXPECT_TRUE(Texts(report.Report).contains(QLatin1String(c.Text))) << c.Form << " " << c.Index;
        }
        FTable.Close();
    }
}

TEST_F(OidLtcReports, AnEmptyRegisterSaysThereAreNoRecordsToReport)
{
    // A null Mode stands for the plain listing; otherwise it is the member function that switches
    // the variant on. The CFSP exception variant is tried for OID alone.
    const struct {
        const char* Form;
        const TRegisterDescription& (*Description)();
        void (Trpt1099Register::*Mode)(bool);
        const char* Title;
    } cases[] = {
        {"OID", OidRegister, nullptr, "1099-OID Register Listing"},
        {"OID", OidRegister, &Trpt1099Register::SetCfspExceptionMode, "1099-OID CFSP Exception Register"},
        {"OID", OidRegister, &Trpt1099Register::SetMissingTinMode, "1099-OID Missing TIN Register"},
        {"LTC", LtcRegister, nullptr, "1099-LTC Register Listing"},
        {"LTC", LtcRegister, &Trpt1099Register::SetMissingTinMode, "1099-LTC Missing TIN Register"},
    };
    // Runs one variant and expects exactly one notice. The title and the text are collected into
    // one list, so a second notice, or none, would make the list differ.
    const auto expectNotice = [this](const auto& c, int records) {
        QStringList notices;
        {
            // The inner braces end the listing's life before the table is examined, so the checks
            // below see the table as the next user would find it.
            Trpt1099Register listing(FTable, Client(), c.Description());
            // The mode is switched on before Prepare, because it decides which returns the pages
            // are made from.
            if (c.Mode)
                (listing.*c.Mode)(true);
            listing.Report.Prepare();
            // The notice comes after the preview and not from Prepare. The function passed in
            // receives it here, so the test can read it without a message on the screen.
            listing.ReportAfterPreview({}, [&](const QString& title, const QString& text) { notices << title << text; });
        }
        EXPECT_EQ(notices, (QStringList{QLatin1String(c.Title), QStringLiteral("There are no records to report")}))
            << c.Title << " over " << records << " returns";
        // A variant that selects returns must not leave its filter on the table. With the filter
        // gone the count is the full one again, which in the second round is the 1 return that was
        // left out.
        EXPECT_FALSE(FTable.Filtered());
        EXPECT_EQ(FTable.RecordCount(), records);
    };
    for (const bool ltc : {false, true}) {
        if (ltc)
            OpenLtc();
        else
            OpenOid();
        const auto ofForm = [ltc](const auto& c) { return (qstrcmp(c.Form, "LTC") == 0) == ltc; };
        // First round: the table is empty, so the plain listing has to give the notice too.
        for (const auto& c : cases)
            if (ofForm(c))
                expectNotice(c, 0);
        // A return that every filtered variant leaves out.
        TReportValues row = {{"Name1", "LISTED NOT"}, {"TIN", "000000001"}};
        if (!ltc)
            row.emplace_back("CFSP", "25");
        Add(row);
        // The plain listing is skipped in this round: it would print the return and so have no
        // reason for a notice.
        for (const auto& c : cases)
            if (ofForm(c) && c.Mode)
                expectNotice(c, 1);
        FTable.Close();
    }
}

// The blanks around the heading are part of its text. The search includes them, so a trimmed
// heading would not be found.
TEST_F(OidLtcReports, RegistersHeadTheAccountColumnWithItsBlanks)
{
    for (const bool ltc : {false, true}) {
        if (ltc)
            OpenLtc();
        else
            OpenOid();
        // A return is added so that the register has a page with columns, and is not the empty one
        // of the test before.
        Add({{"Name1", "ANY"}, {"TIN", "1"}});
        Trpt1099Register listing(FTable, Client(), ltc ? LtcRegister() : OidRegister());
        listing.Report.Prepare();
        bool found = false;
        // One item that begins with the heading is enough; text after the blanks does not matter.
        // Only page 1 is searched.
        for (const TReportPageItem& item : listing.Report.Page(1).Items())
            found = found || item.Text.startsWith(QStringLiteral("     Account Number     "));
        EXPECT_TRUE(found) << (ltc ? "LTC" : "OID");
        FTable.Close();
    }
}

} // namespace
