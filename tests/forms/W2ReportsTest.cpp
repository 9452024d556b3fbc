// The W-2 control report and register listing read from their generated
// pages over the W-2 window's table: header lines, subtitles, the six detail
// lines, the address move-up, the summary with the box 12 grid, the register's
// two lines and its missing-TIN mode.
#include "FormsTestSupport.h"
#include "ReportPagesSupport.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/RW2.h"
#include "forms/w2/RW2Reg.h"

#include <QRegularExpression>

namespace {

// Selects the form both when rows are added and when the window is opened, so the two calls have
// to use the same number.
constexpr int kW2ReportsRow = 26;
// Converts a screen position at 96 pixels to the inch into inches on the page: 236 becomes about
// 2.46.
constexpr qreal ReportPx(int pixels) { return pixels / 96.0; }
// Here 576 pixels stand for 7.5 in and not for 6: 288 is 3.75 in, where ReportPx() would give 3.
constexpr qreal RegisterPx(int pixels) { return pixels * 7.5 / 576; } // the listing's wider band
// Letter paper is 8.5 in wide, and (8.5 - 6) / 2 leaves 1.25 on each side.
constexpr qreal kW2ReportMargin = 1.25; // a band of 6 in centred on letter paper
// Currency fields count in 1/10000, so 2000 times this is 2,000.00; an amount with cents is
// written out, as 558000 for 55.80.
constexpr qint64 kW2ReportUnit = 10000;

// Fixture for the control report and the register. Both reports read the table of an open W-2
// window, so the tests add rows first, open the window next and build a report on its table last.
class W2Reports : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        // The year in the expected titles, "(2012)", comes from here. The base has to run first,
        // since it sets up the data this call changes.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
    }
    void TearDown() override
    {
        RegisterFormWindowClasses();
        FormWindowTest::TearDown();
    }
    // A US employee with every line, a foreign one without SSN and a void one.
    TfwW2* OpenWithThree()
    {
        // Each row is there for its edge cases. The first has zero and negative amounts, blanks
        // around its street and a box 12 code without money. The second has a blank number and the
        // code " D", which must be added to the first row's "D". The third is void, with wages, a
        // code D amount and a number that would show in the totals if void rows were counted.
        AddReturns(kW2ReportsRow, QStringLiteral("ACME"),
                   {{{"FirstName", "JANE"}, {"MiddleInitial", "Q"}, {"LastName", "DOE"}, {"Street", " 1 MAIN ST "},
                     {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"DeliveryPoint", "12"},
                     {"TINType", "SSN"}, {"TIN", "123456789"}, {"Control", "C1"}, {"Email", "JANE@EXAMPLE.COM"},
                     {"Wages", qint64(2000 * kW2ReportUnit)}, {"SSWages", qint64(900 * kW2ReportUnit)},
                     {"SSTax", qint64(558000)}, {"SSTips", qint64(0)}, {"Nonqual", qint64(10 * kW2ReportUnit)},
                     {"NonqualNot457", qint64(5 * kW2ReportUnit)}, {"Federal", qint64(100 * kW2ReportUnit)},
                     {"MDWages", qint64(-12 * kW2ReportUnit)}, {"MDTax", qint64(29 * kW2ReportUnit)}, {"AllTips", qint64(0)},
                     {"DepCare", qint64(300 * kW2ReportUnit)}, {"B12Code1", "D"}, {"B12Amt1", qint64(1000 * kW2ReportUnit)},
                     {"B12Code2", "DD"}, {"B12Amt2", qint64(0)}, {"B14Line1", "SDI 12.50"},
                     {"StatutoryEmployee", true}, {"RetirementPlan", true}, {"State1", "OH"}, {"Local1", "DAYTON"}},
                    {{"FirstName", "LI"}, {"LastName", "WEI"}, {"Street", "9 KING ST"}, {"Foreign", true},
                     {"City", "TORONTO"}, {"ForeignState", "ON"}, {"ForeignPostalCode", "M5V 2T6"},
                     {"CountryCode", "CA"}, {"TINType", "SSN"}, {"TIN", ""}, {"B12Code1", " D"},
                     {"B12Amt1", qint64(500 * kW2ReportUnit)}, {"ThirdPartySickPay", true}},
                    {{"FirstName", "VOID"}, {"LastName", "ROW"}, {"Street", "2 ELM"}, {"Street2", "APT 4"},
                     {"City", "ERIE"}, {"State", "PA"}, {"Zip", "16501"}, {"TINType", "SSN"}, {"TIN", "000000100"},
                     {"Void", true}, {"Wages", qint64(999 * kW2ReportUnit)}, {"B12Code1", "D"},
                     {"B12Amt1", qint64(7 * kW2ReportUnit)}}});
        // The cast gives null for a window of another class, so the tests check the result before
        // they use it.
        auto* window = qobject_cast<TfwW2*>(OpenForm(kW2ReportsRow));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A field of the row whose LastName is `last`, as the window computes it.
    static QString FieldOf(TfwW2* window, const char* last, const char* field)
    {
        // Moves the cursor of the window's own table and leaves it on the row found. The tests
        // read these values before they prepare a report, and the report still starts from the
        // first row.
        TTable& table = window->Returns();
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName(QStringLiteral("LastName")).AsString() == QLatin1String(last))
                return table.FieldByName(QLatin1String(field)).AsString();
        // No such row gives an empty string, the same as an empty field.
        return QString();
    }
    // Turning dashes off changes how numbers print: 123456789 in place of 123-45-6789.
    static TControlClient Client(bool noDashes = false)
    {
        TControlClient client = ReportClient();
        client.SuppressDashes = noDashes;
        return client;
    }
    static const TReportPageItem* Item(const TReport& report, const QString& text) { return ReportItem(report, text); }
    static QStringList Texts(const TReport& report) { return ReportTexts(report); }
};

// Checks the three employees one after the other, each from its name downward, so that a cell in
// the wrong line or column fails even if its text is right.
TEST_F(W2Reports, ControlReportHeaderDetailLinesAndMoveUp)
{
    TfwW2* window = OpenWithThree();
    ASSERT_NE(window, nullptr);
    // The expected text is taken from the table's computed field and gets the country code in
    // parentheses, which the report adds.
    const QString foreignLine = FieldOf(window, "WEI", "ForeignStatePostalCC") + QStringLiteral(" (CA)");
    const QString country = FieldOf(window, "WEI", "ForeignCountry");
    // An empty name would leave nothing to look for under the foreign address.
    ASSERT_FALSE(country.isEmpty());
    TrptW2 report(window->Returns(), Client());
    report.Report.Prepare();
    ASSERT_EQ(report.Report.PageCount(), 1);
    const QStringList texts = Texts(report.Report);
    for (const char* line : {"W-2 Control Report (2012)", "ACME PAY (ACME)", "TIN 12-3456789",
                             "Sorted by Natural Order", "Employee Name and Address", "---- Box 12 ----", "Nonqual",
                             "Dep Care", "Amount"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line << " in " << texts.join(u'|').toStdString();

    static constexpr TReportCell us[] = {
        {"JANE Q DOE", 0, false, 1},          {" 2,000.00", ReportPx(236), true, 1},     {" 900.00", ReportPx(306), true, 1},
        {" 55.80", ReportPx(374), true, 1},          {" 0.00", ReportPx(433), true, 1},         {" 15.00", ReportPx(507), true, 1},
        {"D", ReportPx(511), false, 1},              {" 1,000.00", ReportPx(576), true, 1},     {"1 MAIN ST", 0, false, 2},
        {" 100.00", ReportPx(236), true, 2},         {"( 12.00)", ReportPx(306), true, 2},      {" 29.00", ReportPx(374), true, 2},
        {" 0.00", ReportPx(433), true, 2},           {" 300.00", ReportPx(507), true, 2},       {"DD", ReportPx(511), false, 2},
        {"DAYTON OH 45402", 0, false, 3},     {"SDI 12.50", ReportPx(507), true, 3},
        {"[STAT EMP] [RET PLAN]", 0, false, 5}, {"EMAIL: JANE@EXAMPLE.COM", ReportPx(183), false, 5},
        {"123-45-6789", 0, false, 6},         {"CONTROL # C1", ReportPx(86), false, 6},
    };
    ExpectReportCells(report.Report, Item(report.Report, "JANE Q DOE"), 0.16, 0.16, us, kW2ReportMargin);

    // The foreign line moves up with its code, the country name under it; no
    // SSN prints zeros; no control number, no caption.
    const TReportPageItem* foreign = Item(report.Report, "LI WEI");
    ASSERT_NE(foreign, nullptr);
    // The cells keep bare pointers to the text, so the byte arrays need names and must live until
    // the check is done.
    const QByteArray foreignText = foreignLine.toLatin1(), countryText = country.toLatin1();
    const TReportCell moved[] = {
        {foreignText.constData(), 0, false, 3}, {countryText.constData(), 0, false, 4},
        {"[3RD PARTY]", 0, false, 5},           {"000-00-0000", 0, false, 6},
        {" 500.00", ReportPx(576), true, 1},
    };
    ExpectReportCells(report.Report, foreign, 0.16, 0.16, moved, kW2ReportMargin);

    static constexpr TReportCell voided[] = {
        {"APT 4", 0, false, 3}, {"ERIE PA 16501", 0, false, 4}, {"[VOID]", 0, false, 5}, {"000-00-0100", 0, false, 6}};
    ExpectReportCells(report.Report, Item(report.Report, "VOID ROW"), 0.16, 0.16, voided, kW2ReportMargin);
    // Just the first employee has a control number and an e-mail address; the others must not
    // print a bare caption.
    EXPECT_EQ(texts.filter(QStringLiteral("CONTROL #")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("EMAIL:")).size(), 1);
    // Box 12 amounts of zero print nothing; no "$" anywhere.
    EXPECT_TRUE(texts.filter(QStringLiteral("$")).isEmpty()) << texts.join(u'|').toStdString();
}

// Checks the totals twice, as values kept by the report and as printed cells. Void rows are left
// out of the money and the hash but are counted as employees.
TEST_F(W2Reports, ControlReportSummaryTotalsNonVoidRowsAndTheBox12Grid)
{
    TfwW2* window = OpenWithThree();
    ASSERT_NE(window, nullptr);
    TrptW2 report(window->Returns(), Client());
    // The totals are gathered while the pages are generated, so they can be read only after this.
    report.Report.Prepare();
    const QStringList texts = Texts(report.Report);
    // With the void row's 999.00 it would be 2,999.00.
    EXPECT_EQ(report.Total(QStringLiteral("Wages")), 2000 * kW2ReportUnit);
    EXPECT_EQ(report.Total(QStringLiteral("NQPlans")), 15 * kW2ReportUnit);
    // 1,000.00 under "D" and 500.00 under " D" fall on the same index; the void row's 7.00 does
    // not count.
    EXPECT_EQ(report.SlotTotal(W2Box12CodeIndex(QStringLiteral("D"))), 1500 * kW2ReportUnit);
    // The hash adds up the numbers of the rows that are not void. The blank one adds nothing, and
    // the void row's 100 would have made it 123456889.
    EXPECT_EQ(report.HashOfTin(), 123456789);

    // Five columns share the 6 in band, 1.2 in for each.
    const qreal grid = 6.0 / 5;
    const TReportCell summary[] = {
        {"3", ReportPx(100), false, 1},
        {" 2,000.00", ReportPx(236), true, 1},
        {" 15.00", ReportPx(507), true, 1},
        {"Hash of SSN:", 0, false, 2},
        {"123456789", ReportPx(100), false, 2},
        {"( 12.00)", ReportPx(306), true, 2},
        {"Totals are below", ReportPx(576), true, 3},
        {"Box 12 Totals", 0, false, 3},
        {"A)", 0, false, 4},
        {"D)", 0, false, 7},
        {" 1,500.00", grid - ReportPx(8), true, 7},
        {"G)", grid, false, 4},
        {"EE)", 4 * grid, false, 7},
        {"*** For state and local totals see the \"State & Local Wage Report\" on the 'File' menu.", 0, false, 10},
    };
    ExpectReportCells(report.Report, Item(report.Report, "Total employees:"), 0.17, 0.17, summary, kW2ReportMargin);
    // Only the one grid total that is not zero prints; I, O, U and X have no place.
    EXPECT_EQ(texts.filter(QStringLiteral("1,500.00")).size(), 1);
    for (const char* absent : {"I)", "O)", "U)", "X)", " 0.00)"})
        EXPECT_FALSE(texts.contains(QLatin1String(absent))) << absent;
}

// Covers what depends on the client and on the sort order rather than on the employees.
TEST_F(W2Reports, HeaderTinSubtitlesAndSsnsWithoutDashes)
{
    TfwW2* window = OpenWithThree();
    ASSERT_NE(window, nullptr);
    // The client line is dropped when the number is blank and the sick-pay flag is set, both
    // together. A blank number alone prints zeros, and the flag alone changes nothing.
    const struct {
        const char *Tin;
        bool SickPay, NoDashes;
        const char* Line; // nullptr: no client line
    } header[] = {{"123456789", false, false, "TIN 12-3456789"},
                  {"123456789", true, true, "TIN 123456789"},
                  {"", false, false, "TIN 000-00-0000"},
                  {"", true, false, nullptr}};
    for (const auto& c : header) {
        TControlClient client = Client(c.NoDashes);
        client.Tin = QLatin1String(c.Tin);
        client.Flags.insert(QStringLiteral("W3ThirdPartySickPayPayer"), c.SickPay);
        TrptW2 report(window->Returns(), client);
        report.Report.Prepare();
        // The pattern is tied to the start of the text so that it finds the client line and no
        // other mention of TIN.
        const QStringList lines = Texts(report.Report).filter(QRegularExpression(QStringLiteral("^TIN ")));
        // Joining the matches lets one comparison cover both cases: no line gives an empty string,
        // and a line printed twice would fail.
        EXPECT_EQ(lines.join(u'|'), QLatin1String(c.Line ? c.Line : "")) << c.Tin << " " << c.SickPay;
        if (c.NoDashes) {
            // Stored digits; a blank SSN still prints zeros in the control report.
            const QStringList texts = Texts(report.Report);
            EXPECT_TRUE(texts.contains(QStringLiteral("123456789")));
            EXPECT_TRUE(texts.contains(QStringLiteral("000-00-0000")));
        }
    }
    const struct {
        const char *Index, *Text;
    } subtitles[] = {{"IX_DEFAULT", "Sorted by Natural Order"},     {"IX_TIN", "Sorted by Taxpayer ID"},
                     {"IX_CONTROL", "Sorted by Employee Control Number"}, {"IX_STATE", "Sorted by State"},
                     {"IX_ZIP", "Sorted by ZIP Code"},              {"IX_NAME", "Sorted by Employee Name"}};
    for (const auto& c : subtitles) {
        EXPECT_EQ(ControlSubTitle(W2ControlReport(), QLatin1String(c.Index)), QLatin1String(c.Text)) << c.Index;
        // The register takes its subtitle from the index the table is using, so the index has to
        // change before the listing is built.
        window->Returns().SetIndexName(QLatin1String(c.Index));
        TrptW2Register listing(window->Returns(), Client());
        listing.Report.Prepare();
        EXPECT_TRUE(Texts(listing.Report).contains(QLatin1String(c.Text))) << c.Index;
    }
}

// The index is the place of a code's total. Blanks around the code do not matter, capitals do: "d"
// gives 0, the value for no such code. Single letters follow the alphabet up to 26, and the double
// ones go on from there, with DD right after BB.
TEST_F(W2Reports, Box12CodesIndexOneToThirty)
{
    const struct {
        const char* Code;
        int Index;
    } cases[] = {{"A", 1}, {" D ", 4}, {"Z", 26}, {"AA", 27}, {"BB", 28}, {"DD", 29}, {"EE", 30},
                 {"", 0},  {"d", 0},   {"CC", 3}, {"ZZ", 0},  {"1", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(W2Box12CodeIndex(QLatin1String(c.Code)), c.Index) << c.Code;
}

// Checks the two lines of each employee, then the summary, then a second listing without dashes on
// the same table.
TEST_F(W2Reports, RegisterTwoLinesPerEmployeeAndItsSummary)
{
    TfwW2* window = OpenWithThree();
    ASSERT_NE(window, nullptr);
    // Kept in a named array, because the cell below points into it.
    const QByteArray foreignLine = (FieldOf(window, "WEI", "ForeignStatePostalCC") + QStringLiteral(" (CA)")).toLatin1();
    TrptW2Register listing(window->Returns(), Client());
    listing.Report.Prepare();
    const QStringList texts = Texts(listing.Report);
    for (const char* line : {"W-2 Register Listing (2012)", "Taxpayer ID 12-3456789", "Control No",
                             " Employee's Name & Location ", "SS Number", "ST", " Locality ",
                             "Total employees recorded:", "Hash of social security:"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line << " in " << texts.join(u'|').toStdString();
    static constexpr TReportCell us[] = {
        {"C1", 0, false, 1},         {"123-45-6789", RegisterPx(226), false, 1}, {"1 MAIN ST", RegisterPx(288), false, 1},
        {"OH", RegisterPx(511), false, 1},    {"DAYTON", RegisterPx(532), false, 1},      {"DAYTON OH 45402 DP: 12", RegisterPx(288), false, 2},
    };
    ExpectReportCells(listing.Report, Item(listing.Report, "JANE Q DOE"), 0.18, 0.18, us, kReportLeftMargin);
    // The sick-pay employee without SSN keeps it blank.
    const TReportCell foreign[] = {{foreignLine.constData(), RegisterPx(288), false, 2}};
    ExpectReportCells(listing.Report, Item(listing.Report, "LI WEI"), 0.18, 0.18, foreign, kReportLeftMargin);
    // The mark stands in the first column of the second line, and the second street line is
    // printed next to it, under the name.
    static constexpr TReportCell voided[] = {{"VOID", 0, false, 2}, {"APT 4", RegisterPx(56), false, 2}};
    ExpectReportCells(listing.Report, Item(listing.Report, "VOID ROW"), 0.18, 0.18, voided, kReportLeftMargin);
    // count() compares whole texts, so the employee named VOID ROW is not counted as a mark.
    EXPECT_EQ(texts.count(QStringLiteral("VOID")), 1);
    // As in the control report, the void row's 100 is not in the sum.
    EXPECT_EQ(listing.FHashOfTin, 123456789);
    // The count of employees, which includes the void one.
    EXPECT_TRUE(texts.contains(QStringLiteral("3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("123456789")));
    // The 1099 listing's columns are off.
    for (const char* absent : {"Recipient's Name", "Account Number", "Apt."})
        EXPECT_FALSE(texts.join(u'|').contains(QLatin1String(absent))) << absent;

    // Without dashes a blank SSN stays blank in the register.
    TrptW2Register raw(window->Returns(), Client(true));
    raw.Report.Prepare();
    const QStringList rawTexts = Texts(raw.Report);
    EXPECT_TRUE(rawTexts.contains(QStringLiteral("123456789")));
    // The register leaves a blank number blank, whereas the control report prints zeros for it
    // with the same client.
    EXPECT_FALSE(rawTexts.contains(QStringLiteral("000-00-0000")));
}

// A number can be missing in two ways, as an empty string or as a field that was never set, and
// both rows must be listed. The table is checked while the listing exists and again after it is
// gone.
TEST_F(W2Reports, MissingTinRegisterListsBlankAndNeverSetTinsOnOneLine)
{
    AddReturns(kW2ReportsRow, QStringLiteral("ACME"),
               {{{"LastName", "HAS"}, {"TIN", "123456789"}, {"City", "TROY"}},
                {{"LastName", "BLANK"}, {"TIN", ""}, {"City", "TROY"}},
                {{"LastName", "NEVER"}, {"City", "TROY"}}});
    auto* window = qobject_cast<TfwW2*>(OpenForm(kW2ReportsRow));
    ASSERT_NE(window, nullptr);
    {
        // The block ends the listing's life before the last checks: its filter sits on the
        // window's own table and must be gone with it.
        TrptW2Register listing(window->Returns(), Client());
        // Set before Prepare(), because it decides which rows are read and whether the second line
        // prints. The title changes at once.
        listing.SetMissingTinMode(true);
        EXPECT_EQ(listing.Report.Title, "W-2 Missing TIN Register");
        listing.Report.Prepare();
        const QStringList texts = Texts(listing.Report);
        EXPECT_TRUE(texts.contains(QStringLiteral("W-2 Missing TIN Register (2012)")));
        EXPECT_TRUE(texts.contains(QStringLiteral("BLANK")));
        EXPECT_TRUE(texts.contains(QStringLiteral("NEVER")));
        EXPECT_FALSE(texts.contains(QStringLiteral("HAS")));
        EXPECT_TRUE(texts.filter(QStringLiteral("TROY")).isEmpty()); // no second line
        // The filter still holds here, so the window's table itself shows two rows.
        EXPECT_EQ(window->Returns().RecordCount(), 2);
    }
    // With the listing gone, the window must show all three rows again and keep no filter text
    // that could be switched back on.
    EXPECT_FALSE(window->Returns().Filtered());
    EXPECT_TRUE(window->Returns().Filter().isEmpty());
    EXPECT_EQ(window->Returns().RecordCount(), 3);
}

} // namespace
