// The W-2c listings read from their generated pages over the W-2c window's
// table (the control report's sixteen lines and totals, the register's two
// lines, the state and local wage report's work table and pages), and the
// three commands through the window's keys and the real output dialog.
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "FormsTestSupport.h"
#include "ReportPagesSupport.h"
#include "forms/w2c/FmW2C.h"
#include "forms/w2c/RW2C.h"
#include "forms/w2c/RW2CReg.h"
#include "forms/w2c/RW2CStateWages.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/QRPrev.h"
#include "foundation/ToolButton.h"
#include "foundation/fmControlReportDlg.h"
#include "platform/Database.h"
#include "platform/MemTable.h"
#include "platform/PdfPrinter.h"
#include "platform/Query.h"

namespace {

// Row of the form type table under which these tests open the W-2c window. The TablePrefix of that
// row, followed by the client code, also names the returns table that OpenW2C() fills, so the
// window and the data must use the same row.
constexpr int kW2CReportsRow = 27;
// Amounts are stored as whole ten-thousandths of a dollar. 120050 * 10000 / 100 gives 12005000,
// which the reports print as 1,200.50; multiplying before dividing keeps the cents in integer
// arithmetic.
constexpr qint64 kUnitsPerDollar = 10000;
// Turns pixels at 96 to the inch into the inches that page items are measured in: Px(12), the line
// step of the control report's detail, is 0.125.
constexpr qreal Px(int pixels) { return pixels / 96.0; }
constexpr qreal kW2CReportMargin = 1.25; // a band of 6 in centred on letter paper
using TW2CReportRows = std::vector<TReportValues>;

// A US employee with a previously reported name and an incorrect SSN, a
// foreign one whose SSN is not a number, and a void one.
const TW2CReportRows kW2CThree = {
    {{"Year", 2011}, {"SSN", "123456789"}, {"IncorrectSSN", "987654321"}, {"FirstName", "JANE"},
     {"MiddleInitial", "Q"}, {"LastName", "DOE"}, {"PFirstName", "JANET"}, {"PLastName", "DOE"},
     {"Street", " 1 MAIN ST "}, {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"}, {"Email", "JANE@EXAMPLE.COM"},
     {"PWages", qint64(1000 * kUnitsPerDollar)}, {"CWages", qint64(120050 * kUnitsPerDollar / 100)}, {"PFederal", qint64(100 * kUnitsPerDollar)},
     {"CFederal", qint64(-12 * kUnitsPerDollar)}, {"PB12Code1", "D"}, {"PB12Amt1", qint64(100 * kUnitsPerDollar)}, {"CB12Code1", "D"},
     {"CB12Amt1", qint64(160 * kUnitsPerDollar)}, {"PSTA", true}, {"CRET", true}, {"PB14Line1", "SDI 12.50"},
     {"CB14Line1", "SDI 13.00"}},
    {{"Year", 2010}, {"SSN", "12345678A"}, {"FirstName", "LI"}, {"LastName", "WEI"}, {"Street", "9 KING ST"},
     {"Street2", "UNIT 5"}, {"Foreign", true}, {"City", "TORONTO"}, {"ForeignState", "ON"},
     {"ForeignPostalCode", "M5V 2T6"}, {"CountryCode", "CA"}, {"PB12Code1", "E"}, {"PB12Amt1", qint64(50 * kUnitsPerDollar)},
     {"PWages", qint64(1 * kUnitsPerDollar)}},
    {{"Year", 2011}, {"SSN", "000000100"}, {"FirstName", "VOID"}, {"LastName", "ROW"}, {"Street", "2 ELM"},
     {"City", "ERIE"}, {"State", "PA"}, {"Zip", "16501"}, {"Void", true}, {"PWages", qint64(999 * kUnitsPerDollar)},
     {"PB12Amt1", qint64(7 * kUnitsPerDollar)}},
};

class W2CReports : public FormWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the client fields and printer settings below are
        // changed on top of what it sets up.
        FormWindowTest::SetUp();
        // Spelling out std::pair in the first element fixes the type of the whole list; the other
        // braces convert to that pair of C strings.
        for (const auto& [field, value] : {std::pair{"TaxYear", "2012"}, {"TIN", "123456789"}, {"TINType", "EIN"},
                                           {"Name1", "ACME TOOLS"}})
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), QLatin1String(value));
        PrinterSettings().ConfigLGD = u'G';
        // Printed reports go to the PDF printer, so a command run with "print now" leaves a file
        // whose size the tests can check.
        PrinterSettings().GDIReport = PdfPrinterName;
    }
    void TearDown() override
    {
        RegisterFormWindowClasses();
        FormWindowTest::TearDown();
    }
    // Writes the rows straight into the client's returns table before opening the window on it, so
    // a row can set whichever fields it needs and leave the rest unset. The window comes back on
    // its first record. A failed cast is recorded and gives null, so callers must assert the
    // result before using it.
    TfwW2C* OpenW2C(const TW2CReportRows& rows)
    {
        AddReturns(kW2CReportsRow, QStringLiteral("ACME"), {});
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(kW2CReportsRow).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        for (const TReportValues& row : rows) {
            table.Append();
            // The ID is the same client code that ends the table name. It is set on each record
            // because the test rows do not carry it.
            table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
            for (const auto& [name, value] : row)
                table.FieldByName(QLatin1String(name)).SetValue(value);
            table.Post();
        }
        auto* window = qobject_cast<TfwW2C*>(OpenForm(kW2CReportsRow));
        EXPECT_NE(window, nullptr);
        if (window)
            window->Returns().First();
        return window;
    }
    // The client for the pages built directly, without the window's commands. With noDashes,
    // 123-45-6789 is expected as 123456789.
    static TControlClient Client(bool noDashes = false)
    {
        TControlClient client = ReportClient();
        client.SuppressDashes = noDashes;
        return client;
    }
    // A field of the row whose LastName is `last`, as the window computes it.
    static QString FieldOf(TfwW2C* window, const char* last, const char* field)
    {
        // This walks the window's own dataset, so the current record moves to the match, or past
        // the last row if there is none, and then the result is an empty string. The comparison is
        // case-sensitive.
        TTable& table = window->Returns();
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName(QStringLiteral("LastName")).AsString() == QLatin1String(last))
                return table.FieldByName(QLatin1String(field)).AsString();
        return QString();
    }
    // The texts of page 1 whose top is `lines` lines of `height` below the anchor's, starting at `x`.
    static QStringList TextsAt(const TReport& report, const TReportPageItem* anchor, int line, qreal height, qreal x)
    {
        QStringList texts;
        const qreal top = anchor->Rect.top() + (line - 1) * height;
        for (const TReportPageItem& item : report.Page(1).Items())
            if (item.ItemKind == TReportPageItem::Kind::Text && !item.Text.isEmpty()
                && qAbs(item.Rect.top() - top) < 1e-6 && qAbs(item.Rect.left() - x) < 1e-6)
                texts << item.Text;
        return texts;
    }
};

TEST_F(W2CReports, ControlReportSixteenLinesPerCorrection)
{
    TfwW2C* window = OpenW2C(kW2CThree);
    ASSERT_NE(window, nullptr);
    // The cells further down keep plain character pointers, so these two byte arrays must stay
    // alive until the foreign cells have been compared.
    const QByteArray foreignLine = FieldOf(window, "WEI", "ForeignStatePostalCC").toLatin1();
    const QByteArray country = FieldOf(window, "WEI", "ForeignCountry").toLatin1();
    ASSERT_FALSE(country.isEmpty());
    TrptW2c report(window->Returns(), Client());
    report.Report.Prepare();
    // The position checks below read page 1, so all three corrections have to fit on it.
    ASSERT_EQ(report.Report.PageCount(), 1);
    const QStringList texts = ReportTexts(report.Report);
    // The year in the title, 2012, matches none of the rows, which carry 2011 and 2010. A title
    // built from a return's Year would therefore fail here.
    for (const char* line : {"W-2c Control Report (2012)", "ACME PAY (ACME)", "TIN 12-3456789", "Sorted by Natural Order",
                             "Employee Name and Address", "SS Number", "Form W-2 Box  ", "Previous", "Corrected"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line << " in " << texts.join(u'|').toStdString();

    // Offsets of the two amount columns from the left edge of the band. The totals test uses the
    // same two, so a total has to line up with its column.
    constexpr qreal previous = Px(469), corrected = Px(574);
    static constexpr TReportCell jane[] = {
        {"JANE Q DOE", 0, false, 1},           {"123-45-6789 (C)", Px(190), false, 1}, {"Wages", Px(300), false, 1},
        {"2011", Px(337), false, 1},           {" 1,000.00", previous, true, 1},       {" 1,200.50", corrected, true, 1},
        {"(JANET DOE)", 0, false, 2},          {"987-65-4321 (X)", Px(190), false, 2}, {"Federal", Px(300), false, 2},
        {" 100.00", previous, true, 2},        {"( 12.00)", corrected, true, 2},       {"1 MAIN ST", 0, false, 3},
        {"DAYTON OH 45402", 0, false, 4},      {"[CORRECTED SSN OR NAME]", 0, false, 7},
        {"Previous", Px(122), false, 8},       {"Corrected", Px(217), false, 8},       {"Allocated Tips", Px(300), false, 8},
        {"Statutory employee", 0, false, 9},   {"X", Px(135), false, 9},               {"Retirement plan", 0, false, 10},
        {"X", Px(235), false, 10},             {"Nonqual Plans", Px(300), false, 11},
        {"EMAIL: JANE@EXAMPLE.COM", 0, false, 12}, {"12a)", Px(300), false, 12},
        {"[D]  100.00", previous, true, 12},   {"[D]  160.00", corrected, true, 12},   {"Other line 1", 0, false, 13},
        {"SDI 12.50", Px(107), false, 13},     {"SDI 13.00", Px(203), false, 13},      {"12d)", Px(300), false, 15},
    };
    const TReportPageItem* janeTop = ReportItem(report.Report, "JANE Q DOE");
    ExpectReportCells(report.Report, janeTop, Px(12), Px(12), jane, kW2CReportMargin);
    // Its fifth address line stays empty: four candidates, moved up.
    EXPECT_TRUE(TextsAt(report.Report, janeTop, 5, Px(12), kW2CReportMargin).isEmpty());

    // Foreign: the street's second line, then the foreign line; the country on line 6.
    const TReportCell foreign[] = {
        {"9 KING ST", 0, false, 2},           {"UNIT 5", 0, false, 3},
        {foreignLine.constData(), 0, false, 4}, {country.constData(), 0, false, 6},
        {"[E]  50.00", previous, true, 12},
    };
    const TReportPageItem* weiTop = ReportItem(report.Report, "LI WEI");
    ExpectReportCells(report.Report, weiTop, Px(12), Px(12), foreign, kW2CReportMargin);
    EXPECT_TRUE(TextsAt(report.Report, weiTop, 7, Px(12), kW2CReportMargin).isEmpty()); // not a corrected name

    // Void, without a previous name or a second street: lines 1 to 3, then nothing.
    static constexpr TReportCell voided[] = {
        {"2 ELM", 0, false, 2}, {"ERIE PA 16501", 0, false, 3}, {"*** V O I D ***", 0, false, 8}};
    const TReportPageItem* voidTop = ReportItem(report.Report, "VOID ROW");
    ExpectReportCells(report.Report, voidTop, Px(12), Px(12), voided, kW2CReportMargin);
    for (int line : {4, 5})
        EXPECT_TRUE(TextsAt(report.Report, voidTop, line, Px(12), kW2CReportMargin).isEmpty()) << line;
    // Only the one incorrect SSN is marked; no "$" in the detail.
    EXPECT_EQ(texts.filter(QStringLiteral("(X)")).size(), 1);
    // filter() matches parts of texts, so a second void mark would be counted even inside a longer
    // text.
    EXPECT_EQ(texts.filter(QStringLiteral("*** V O I D ***")).size(), 1);
}

// Three boxes carry amounts here: wages, federal tax and 12a, each both previous and corrected.
// That makes 6 of the 30 totals nonzero and leaves the 24 counted as "$0.00" at the end.
TEST_F(W2CReports, ControlReportTotalsBothColumnsOfTheRowsThatAreNotVoid)
{
    TfwW2C* window = OpenW2C(kW2CThree);
    ASSERT_NE(window, nullptr);
    TrptW2c report(window->Returns(), Client());
    report.Report.Prepare();
    // 1000 from JANE and 1 from WEI. The void row's 999 would make it 2000.
    EXPECT_EQ(report.Total(QStringLiteral("PWages")), 1001 * kUnitsPerDollar);
    // 100 under code D and 50 under code E go into one sum, because the slot decides and not the
    // code; the void row's 7 is left out.
    EXPECT_EQ(report.Total(QStringLiteral("PB12Amt1")), 150 * kUnitsPerDollar); // D and E alike, by slot
    // The void row's SSN 000000100 is left out as well; with it the sum would be 123456889.
    EXPECT_EQ(report.HashOfTin(), 123456789);                           // "12345678A" adds nothing
    constexpr qreal previous = Px(469), corrected = Px(574);
    // The employee count is 3 and so includes the void row, although the amounts and the hash
    // leave it out. Totals carry a dollar sign and no padding blank: "($12.00)" here, against "(
    // 12.00)" in the detail.
    static constexpr TReportCell summary[] = {
        {"3", Px(100), false, 1},          {"Wages", Px(300), false, 1},     {"$1,001.00", previous, true, 1},
        {"$1,200.50", corrected, true, 1}, {"Hash of (C) SSN:", 0, false, 2}, {"123456789", Px(100), false, 2},
        {"$100.00", previous, true, 2},    {"($12.00)", corrected, true, 2},  {"12a)", Px(300), false, 12},
        {"$150.00", previous, true, 12},   {"$160.00", corrected, true, 12},  {"12d)", Px(300), false, 15},
    };
    // The summary's lines are 14 pixels apart, not 12 as in the detail.
    ExpectReportCells(report.Report, ReportItem(report.Report, "Total employees:"), Px(14), Px(14), summary,
                      kW2CReportMargin);
    // Every one of the 30 totals prints, those of nothing as "$0.00".
    EXPECT_EQ(ReportTexts(report.Report).count(QStringLiteral("$0.00")), 24);
}

TEST_F(W2CReports, SubtitlesByIndexAndSsnsWithoutDashes)
{
    TfwW2C* window = OpenW2C(kW2CThree);
    ASSERT_NE(window, nullptr);
    const struct {
        const char *Index, *Text;
        bool Register; // "": the listing only
    } cases[] = {{"IX_DEFAULT", "Sorted by Natural Order", false}, {"IX_TIN", "Sorted by Taxpayer ID", false},
                 {"IX_STATE", "Sorted by State", false},           {"IX_ZIP", "Sorted by ZIP Code", false},
                 {"IX_NAME", "Sorted by Employee Name", false},    {"", "Sorted by Natural Order", true}};
    for (const auto& c : cases) {
        // The flagged last case is checked against the register alone; the others must give the
        // same subtitle in both reports.
        if (!c.Register) {
            EXPECT_EQ(ControlSubTitle(W2CControlReport(), QLatin1String(c.Index)), QLatin1String(c.Text)) << c.Index;
        }
        // The index is set before the listing is built, as the subtitle has to name the order the
        // table is in at that moment.
        window->Returns().SetIndexName(QLatin1String(c.Index));
        TrptW2CRegister listing(window->Returns(), Client());
        listing.Report.Prepare();
        EXPECT_TRUE(ReportTexts(listing.Report).contains(QLatin1String(c.Text))) << c.Index;
    }
    // The loop leaves the table on the last case's index, so the default order is set again before
    // the reports without dashes are built.
    window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
    TrptW2c report(window->Returns(), Client(true));
    report.Report.Prepare();
    const QStringList texts = ReportTexts(report.Report);
    // Dropping the dashes must not drop the marks: (C) for the correct SSN and (X) for the
    // incorrect one stay, as do the register's parentheses below.
    EXPECT_TRUE(texts.contains(QStringLiteral("123456789 (C)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("987654321 (X)")));
    TrptW2CRegister listing(window->Returns(), Client(true));
    listing.Report.Prepare();
    EXPECT_TRUE(ReportTexts(listing.Report).contains(QStringLiteral("(987654321)")));
}

TEST_F(W2CReports, RegisterTwoLinesPerCorrectionAndItsSummary)
{
    TfwW2C* window = OpenW2C(kW2CThree);
    ASSERT_NE(window, nullptr);
    TrptW2CRegister listing(window->Returns(), Client());
    listing.Report.Prepare();
    const QStringList texts = ReportTexts(listing.Report);
    for (const char* line : {"W-2c Register Listing (2012)", "Taxpayer ID 12-3456789", "Year",
                             "              Employee's Name              ", "SS Number",
                             "             Street Address             ", "Total employees recorded:",
                             "Hash of social security:"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line << " in " << texts.join(u'|').toStdString();
    // The register has its own pixel scale, so its offsets go through RegisterBandPx() and not
    // through Px().
    const auto px = [](int pixels) { return RegisterBandPx(pixels); };
    // The second line holds the superseded name and SSN in parentheses under the current ones. The
    // SSN there starts at 255 and not 258, so its opening parenthesis stands a little to the left
    // of the digits above.
    const TReportCell jane[] = {
        {"2011", 0, false, 1},
        {"123-45-6789", px(258), false, 1},
        {"1 MAIN ST", px(340), false, 1},
        {"( JANET DOE )", px(45), false, 2},
        {"(987-65-4321)", px(255), false, 2},
        {"DAYTON OH 45402", px(340), false, 2},
    };
    ExpectReportCells(listing.Report, ReportItem(listing.Report, "JANE Q DOE"), 0.18, 0.18, jane, kReportLeftMargin);
    // The foreign city line from the city, the foreign state and postal code; the country under it.
    const TReportCell foreign[] = {{"TORONTO ON M5V 2T6", px(340), false, 2}};
    ExpectReportCells(listing.Report, ReportItem(listing.Report, "LI WEI"), 0.18, 0.18, foreign, kReportLeftMargin);
    // The mark stands at the left edge on the second line, beneath the place where the first line
    // has the year.
    static constexpr TReportCell voided[] = {{"VOID", 0, false, 2}};
    ExpectReportCells(listing.Report, ReportItem(listing.Report, "VOID ROW"), 0.18, 0.18, voided, kReportLeftMargin);
    const TReportPageItem* city = ReportItem(listing.Report, QStringLiteral("TORONTO ON M5V 2T6"));
    const TReportPageItem* country =
        ReportItem(listing.Report, FieldOf(window, "WEI", "ForeignCountry"));
    ASSERT_NE(city, nullptr);
    ASSERT_NE(country, nullptr);
    // The country is checked by its distance from the city line, with the same left edge, and not
    // as a cell on the 0.18 inch line grid used above.
    EXPECT_NEAR(country->Rect.top() - city->Rect.top(), px(15), 1e-6);
    EXPECT_NEAR(country->Rect.left(), city->Rect.left(), 1e-6);
    // Only the void row is marked; nothing of a missing previous name or incorrect SSN.
    EXPECT_EQ(texts.count(QStringLiteral("VOID")), 1);
    // These are the texts that would appear if the parentheses were printed around a missing name
    // or SSN.
    for (const char* absent : {"()", "(  )", "( )"})
        EXPECT_FALSE(texts.contains(QLatin1String(absent))) << absent;
    // The same rule as in the control report: neither the SSN that is not a number nor the void
    // row's 100 is added, while the count of 3 below does include the void row.
    EXPECT_EQ(listing.FHashOfTin, 123456789);
    EXPECT_TRUE(texts.contains(QStringLiteral("3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("123456789")));
}

// ---- The state and local wage report's work table and pages ---------------------------------------

// The work tables left in the memory database.
QStringList W2CWorkTablesLeft()
{
    // In LIKE each underscore stands for exactly one character, so the pattern finds
    // nine-character names ending in WC, the form that DefineW2CStateWageTable() gives its tables.
    TQuery query(&TDatabase::memoryDatabase());
    query.SetSQL(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '_______WC'"));
    query.Open();
    QStringList names;
    for (query.First(); !query.Eof(); query.Next())
        names << query.FieldByName(QStringLiteral("name")).AsString();
    return names;
}

// smith and SMITH, a void row with states, a row without states, one with
// only a previous state 1 and one with only a corrected state 2, all-zero amounts.
const TW2CReportRows kW2CStateRows = {
    {{"SSN", "111111111"}, {"LastName", "SMITH"}, {"FirstName", "JOHN"}, {"PState1", "NY"},
     {"PState1Wages", qint64(1000 * kUnitsPerDollar)}, {"PState1Tax", qint64(50 * kUnitsPerDollar)}, {"PLocal1", "NYC"},
     {"PLocal1Wages", qint64(1000 * kUnitsPerDollar)}, {"PLocal1Tax", qint64(10 * kUnitsPerDollar)}, {"CState1", "NY"},
     {"CState1Wages", qint64(1200 * kUnitsPerDollar)}, {"CState1Tax", qint64(60 * kUnitsPerDollar)}, {"CLocal1", "NYC"},
     {"CLocal1Wages", qint64(1200 * kUnitsPerDollar)}, {"CLocal1Tax", qint64(-2 * kUnitsPerDollar)}},
    {{"SSN", "222222222"}, {"LastName", "smith"}, {"FirstName", "anna"}, {"MiddleInitial", "B"}, {"PState1", "CA"},
     {"PState1Wages", qint64(300 * kUnitsPerDollar)}, {"CState2", "OR"}, {"CState2Wages", qint64(400 * kUnitsPerDollar)},
     {"CState2Tax", qint64(-20 * kUnitsPerDollar)}},
    {{"SSN", "333333333"}, {"LastName", "VOID"}, {"Void", true}, {"PState1", "NY"}, {"PState1Wages", qint64(9 * kUnitsPerDollar)}},
    {{"SSN", "444444444"}, {"LastName", "NOSTATE"}, {"PWages", qint64(9 * kUnitsPerDollar)}},
    {{"SSN", "555555555"}, {"LastName", "ZERO"}, {"FirstName", "ZOE"}, {"PState1", "TX"}, {"PLocal1", "AUSTIN"},
     {"PState1Wages", qint64(0)}, {"CState1", "TX"}, {"CState1Wages", qint64(0)}},
};

TEST(W2CStateWageTable, IsNamedBySevenDigitsAndWCWithItsFieldsAndIndexes)
{
    TMemTable table;
    // The name takes the last seven digits of the number, filled with zeros on the left: 42 gives
    // 0000042, and 12345678 loses its leading 1.
    const struct {
        quint32 Random;
        const char* Name;
    } names[] = {{42, "0000042WC"}, {1234567, "1234567WC"}, {12345678, "2345678WC"}, {99999999, "9999999WC"}};
    for (const auto& c : names) {
        // The same table object is defined four times in a row. The single set of fields and the
        // two indexes checked below show that each call replaces the earlier definition and does
        // not add to it.
        DefineW2CStateWageTable(table, c.Random);
        EXPECT_EQ(table.TableName(), c.Name);
    }
    QStringList fields;
    for (const TFieldDef& field : table.FieldDefs)
        fields << field.Name + u'/' + QString::number(field.Size);
    EXPECT_EQ(fields.join(u' '), "Counter/0 LastName/16 FirstName/15 MiddleInitial/1 TIN/9 PState/2 PStateWages/0 "
                                 "PStateTax/0 PLocal/10 PLocalWages/0 PLocalTax/0 CState/2 CStateWages/0 CStateTax/0 "
                                 "CLocal/10 CLocalWages/0 CLocalTax/0");
    ASSERT_EQ(table.IndexDefs.size(), 2u);
    EXPECT_EQ(table.IndexDefs[0].Name, "IX_COUNTER");
    EXPECT_EQ(table.IndexDefs[0].Options, unsigned(ixPrimary | ixUnique));
    EXPECT_EQ(table.IndexDefs[1].Name, "IX_EMPLOYEE");
    EXPECT_EQ(table.IndexDefs[1].Fields.join(u';'), "LastName;FirstName;MiddleInitial;TIN");
    // The employee index is not unique, since one employee can have two entries, one for each
    // state slot, with the same name and TIN. Ignoring case puts "smith" and "SMITH" together.
    EXPECT_EQ(table.IndexDefs[1].Options, unsigned(ixCaseInsensitive));
}

// Tests the pages without the window. Gather() fills the returns table and derives the work table
// from it, Pages() prints that work table, and TearDown() removes it, so a test calls Gather()
// before Pages().
class W2CStateWagePages : public ReportPagesTest {
protected:
    void SetUp() override
    {
        Open(CreateW2CTable, QLatin1String(FormTypeRow(kW2CReportsRow).TablePrefix));
        // A fixed number in place of a random one gives the table the known name 0004711WC. The
        // definition must come before CreateTable(), which works from it.
        DefineW2CStateWageTable(FWork, 4711);
        FWork.CreateTable();
        FWork.Open();
    }
    void TearDown() override { FWork.DeleteTable(); }
    void Gather(const TW2CReportRows& rows)
    {
        for (const TReportValues& row : rows)
            Add(row);
        AddW2CStateWageRows(FTable, FWork);
        // Closed once it is filled, because Pages() opens the same table again by its name through
        // a separate object.
        FWork.Close();
    }
    // The report over the work table in name order, generated.
    QStringList Pages(bool suppressDashes = false)
    {
        TTable work(&TDatabase::memoryDatabase());
        work.SetTableName(FWork.TableName());
        work.SetIndexName(QStringLiteral("IX_EMPLOYEE"));
        work.Open();
        // The blanks around the client's name are deliberate: the page must show "ACME PAY (ACME)"
        // without them.
        TRegisterClient client{QStringLiteral(" ACME PAY "), QStringLiteral("ACME"), QStringLiteral("2012"),
                               QStringLiteral("123456789"), QStringLiteral("EIN"), suppressDashes};
        // The report lives until this method returns. Exists() is therefore true on the next line
        // and has to be false again for the caller, who keeps just the copied texts.
        TrptW2CStateWage report(work, client);
        EXPECT_TRUE(TrptW2CStateWage::Exists());
        report.Report.Prepare();
        return ReportTexts(report.Report);
    }
    TMemTable FWork;
};

// The texts that follow `text`, `count` of them.
QStringList W2CTextsAfter(const QStringList& texts, const QString& text, int count)
{
    // Finds the first occurrence only, so an employee with two entries needs a search of its own.
    // A missing text fails the test and gives an empty list; near the end of the page the list can
    // be shorter than count.
    const qsizetype at = texts.indexOf(text);
    EXPECT_GE(at, 0) << text.toStdString();
    return at < 0 ? QStringList() : texts.mid(at + 1, count);
}

TEST_F(W2CStateWagePages, OneEntryPerStateSlotInNameOrderWithTheGrandTotals)
{
    Gather(kW2CStateRows);
    const QStringList texts = Pages();
    EXPECT_FALSE(TrptW2CStateWage::Exists());
    for (const char* line : {"Corrected State and Local Wage Report (2012)", "ACME PAY (ACME)", "Taxpayer ID 12-3456789",
                             "- - - - - - - - - - - - - - Previously Reported / Corrected Information - - - - - - - - - - "
                             "- - -",
                             "Employee (Last, First Initial)", "ST", "State Wages", "State Tax", "Locality",
                             "Local Wages", "Local Tax"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line;
    // anna's two slots first (the index ignores case), then JOHN, then the zero row.
    const QStringList names = texts.filter(QRegularExpression(QStringLiteral("^[^(]*, ")));
    // The pattern wants a comma and a blank with no parenthesis before them, which passes over the
    // column heading "Employee (Last, First Initial)". The blank after JOHN and ZOE is where a
    // middle initial would follow.
    EXPECT_EQ(names, QStringList({"smith, anna B", "smith, anna B", "SMITH, JOHN ", "ZERO, ZOE "}));
    // Empty texts are not on the page; a row's texts come column by column,
    // previous before corrected. Slot 1 of anna: only the previous state.
    const qsizetype anna = texts.indexOf(QStringLiteral("smith, anna B"));
    // The state tax was never set, so nothing stands between the wages and the next entry's texts.
    EXPECT_EQ(texts.mid(anna + 1, 3), QStringList({"222-22-2222", "CA", " 300.00"}));
    // Slot 2: only the corrected state, after her SSN.
    const qsizetype second = texts.indexOf(QStringLiteral("smith, anna B"), anna + 1);
    EXPECT_EQ(texts.mid(second + 1, 4), QStringList({"222-22-2222", "OR", " 400.00", "( 20.00)"}));
    // One SSN and six columns with a previous and a corrected text each make 13. The corrected
    // local tax of -2 prints as "( 2.00)".
    EXPECT_EQ(W2CTextsAfter(texts, "SMITH, JOHN ", 13),
              QStringList({"111-11-1111", "NY", "NY", " 1,000.00", " 1,200.00", " 50.00", " 60.00", "NYC", "NYC",
                           " 1,000.00", " 1,200.00", " 10.00", "( 2.00)"}));
    // The all-zero row: states and locality, no amounts.
    EXPECT_EQ(W2CTextsAfter(texts, "ZERO, ZOE ", 5), QStringList({"555-55-5555", "TX", "TX", "AUSTIN", "Grand Totals:"}));
    // The totals run differently from the rows: all four previous sums, then the four corrected
    // ones. Wages are 1000 + 300 = 1300 and 1200 + 400 = 1600, and the corrected state tax is 60 -
    // 20 = 40. The void row's 9 is not in them.
    EXPECT_EQ(W2CTextsAfter(texts, "Grand Totals:", 8),
              QStringList({"1,300.00", "50.00", "1,000.00", "10.00", "1,600.00", "40.00", "1,200.00", "(2.00)"}));
    // The void row has a state and the other row has wages but no state; either condition alone
    // keeps a return out of the report.
    for (const char* absent : {"VOID, ", "NOSTATE, "})
        EXPECT_TRUE(texts.filter(QLatin1String(absent)).isEmpty()) << absent;
}

TEST_F(W2CStateWagePages, ZeroTotalsPrintAndSsnsFollowSuppressDashes)
{
    // Row 4 is ZOE's, with states and a locality but no amount other than zero.
    Gather({kW2CStateRows[4]});
    const QStringList texts = Pages(true);
    EXPECT_TRUE(texts.contains(QStringLiteral("555555555")));
    // Eight sums of nothing still print as "0.00", whereas the same zeros in an entry's own line
    // leave no text.
    EXPECT_EQ(W2CTextsAfter(texts, "Grand Totals:", 8), QStringList(8, QStringLiteral("0.00")));
}

// ---- The commands through the window --------------------------------------------------------------

class W2CReportCommands : public W2CReports {
protected:
    // The real output dialog, shown: the preference clicked, then OK (or Cancel).
    void Answer(bool printNow, const QString& pdf = QString(), bool cancel = false)
    {
        // Prepares the next command, so it must be called before the keys or the click. The output
        // file is written into the PDF printer's settings with the save prompt bypassed, because
        // otherwise printing would ask for a name.
        TPdfPrinterValues values;
        values.BypassSaveAs = true;
        values.OutputFile = pdf.isEmpty() ? FDir.filePath(QStringLiteral("listing.pdf")) : pdf;
        WritePdfPrinterValues(values);
        // The handler runs later, when the command opens its dialog and Answer() has already
        // returned; that is why the flags are captured by value.
        prompter.OnDialog([this, printNow, cancel](QDialog& d) {
            auto& dialog = static_cast<TfmControlReportDlg&>(d);
            // The dialog has to be visible for the simulated clicks. Its title and the state of
            // the check box are noted first, for the test to compare after the dialog is gone.
            dialog.show();
            FAskedTitle = dialog.windowTitle();
            FTruncateEnabled = dialog.cbTruncate_TINs->isEnabled();
            QTest::mouseClick(printNow ? dialog.rbPrintNow : dialog.rbPreview, Qt::LeftButton);
            QTest::mouseClick(cancel ? dialog.CancelBtn : dialog.OKBtn, Qt::LeftButton);
            return dialog.result();
        });
    }
    // The command's keys typed into the active window.
    void Keys(TfwW2C* window, Qt::Key key)
    {
        // Keyboard shortcuts reach only the active window, so the keys are not sent until the main
        // window is active.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        Press(window, key, Qt::ControlModifier);
    }
    // The Counter identifies the record, so comparing it before and after a command shows whether
    // the window came back to the same return.
    static int Current(TfwW2C* window) { return window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(); }
    // What must hold after a command, whether it previewed, printed, was cancelled or failed: the
    // window is usable again on the same record, no report object is left, and the work table is
    // closed and gone from the memory database. A null focus skips the focus check.
    void ExpectBack(TfwW2C* window, int counter, const char* focus)
    {
        EXPECT_FALSE(window->State().Printing);
        EXPECT_TRUE(main->ToolbarEnabled());
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
        EXPECT_EQ(Current(window), counter);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(TrptControl::Exists(W2CControlReport()));
        EXPECT_FALSE(Trpt1099Register::Exists(W2CRegister()));
        EXPECT_FALSE(TrptW2CStateWage::Exists());
        EXPECT_TRUE(W2CWorkTablesLeft().isEmpty());
        EXPECT_FALSE(FWDM->WorkTable.Active());
        if (focus) {
            QWidget* focused = window->focusWidget();
            EXPECT_EQ(focused ? focused->objectName() : QString(), QLatin1String(focus));
        }
    }

    // Holds the PDF files; the directory and its contents are deleted together with the fixture.
    QTemporaryDir FDir;
    QString FAskedTitle;
    // Starts as true, so a test that expects false also proves that the dialog was opened.
    bool FTruncateEnabled = true;
};

TEST_F(W2CReportCommands, ControlReportPreviewsOnceAndComesBackToTheFirstName)
{
    TfwW2C* window = OpenW2C(kW2CThree);
    ASSERT_NE(window, nullptr);
    // Starting from the second record makes the later check meaningful: a command that simply
    // returned to the first one would fail.
    window->Returns().Next();
    const int counter = Current(window);
    Answer(false);
    // The first function starts the command and the second runs while the preview is open. If no
    // preview appears, its checks do not run, which is why the returned flag is tested afterwards.
    const bool seen = WhileReportPreviewOpen([&] { Keys(window, Qt::Key_P); }, [&] {
        EXPECT_EQ(FAskedTitle, "Control Report");
        EXPECT_FALSE(FTruncateEnabled);
        EXPECT_TRUE(TrptControl::Exists(W2CControlReport()));
        EXPECT_TRUE(window->State().Printing);
        EXPECT_FALSE(main->ToolbarEnabled());
        // A second Control Report while one is shown does nothing.
        const qsizetype asked = prompter.Dialogs().size();
        window->MenuItem(QStringLiteral("muMainFilePrintControl"))->trigger();
        EXPECT_EQ(prompter.Dialogs().size(), asked);
    });
    EXPECT_TRUE(seen);
    ExpectBack(window, counter, "edFirstName");
}

TEST_F(W2CReportCommands, ToolBarsReportButtonPrintsTheControlReportAndCtrlRTheRegister)
{
    TfwW2C* window = OpenW2C(kW2CThree);
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    const QString control = FDir.filePath(QStringLiteral("control.pdf"));
    Answer(true, control);
    // A disabled button would swallow the click, and the test would then fail with less to go on.
    ASSERT_TRUE(main->Button(TFormButton::ControlReport)->isEnabled());
    QTest::mouseClick(main->Button(TFormButton::ControlReport), Qt::LeftButton);
    // The size of a file that does not exist is 0, so this covers both that the file was written
    // and that it is not empty.
    EXPECT_GT(QFileInfo(control).size(), 0);
    ExpectBack(window, counter, "edFirstName");

    const QString listing = FDir.filePath(QStringLiteral("register.pdf"));
    Answer(true, listing);
    Keys(window, Qt::Key_R);
    EXPECT_EQ(FAskedTitle, "Register Listing");
    EXPECT_GT(QFileInfo(listing).size(), 0);
    // The register puts the focus on the SSN field, where the control report puts it on the first
    // name.
    ExpectBack(window, counter, "edSSN");
    // Cancel in the dialog ends the command silently.
    const QString cancelled = FDir.filePath(QStringLiteral("cancelled.pdf"));
    // The cancelled run gets a file name of its own, since the earlier files exist already and
    // could not show that nothing was printed.
    Answer(true, cancelled, true);
    Keys(window, Qt::Key_R);
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_EQ(prompter.Count(), 0);
}

TEST_F(W2CReportCommands, StateWageReportPreviewsTheWorkTableInNameOrderAndDeletesIt)
{
    TfwW2C* window = OpenW2C(kW2CStateRows);
    ASSERT_NE(window, nullptr);
    // Begins on the last record, so that coming back to it cannot be mistaken for a fresh start at
    // the first.
    window->Returns().Last();
    const int counter = Current(window);
    Answer(false);
    const bool seen = WhileReportPreviewOpen([&] { Keys(window, Qt::Key_S); }, [&] {
        EXPECT_EQ(FAskedTitle, "State and Local Wage Report");
        EXPECT_TRUE(TrptW2CStateWage::Exists());
        // The table exists while the preview is open; ExpectBack() then requires that closing the
        // preview has removed it.
        EXPECT_EQ(W2CWorkTablesLeft().size(), 1);
        TMemTable& work = FWDM->WorkTable;
        EXPECT_EQ(work.IndexName(), "IX_EMPLOYEE");
        QStringList rows;
        for (work.First(); !work.Eof(); work.Next())
            rows << work.FieldByName(QStringLiteral("FirstName")).AsString() + u'/'
                        + work.FieldByName(QStringLiteral("PState")).AsString() + u'/'
                        + work.FieldByName(QStringLiteral("CState")).AsString();
        // Anna's two slots are separate entries with one state each, while JOHN's previous and
        // corrected NY share a single entry. The void row and the one without a state have none.
        EXPECT_EQ(rows, QStringList({"anna/CA/", "anna//OR", "JOHN/NY/NY", "ZOE/TX/TX"}));
        // One report at a time.
        const qsizetype asked = prompter.Dialogs().size();
        window->MenuItem(QStringLiteral("muMainFileStateLocalWageReport"))->trigger();
        EXPECT_EQ(prompter.Dialogs().size(), asked);
    });
    EXPECT_TRUE(seen);
    ExpectBack(window, counter, nullptr);
    EXPECT_TRUE(prompter.Requests().empty());
}

TEST_F(W2CReportCommands, StateWageReportWithoutStatesSaysSoAndCancelOrAFailedPrintLeaveNoTable)
{
    // The void row with a state and the row without states: neither gives an entry, so the work
    // table stays empty.
    TfwW2C* window = OpenW2C({kW2CStateRows[2], kW2CStateRows[3]});
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    Answer(false);
    prompter.Answer(idOK);
    Keys(window, Qt::Key_S);
    // Asserted and not merely expected, because the next line takes the first request from the
    // list.
    ASSERT_EQ(prompter.Count(), 1);
    const TPromptRequest& none = prompter.Requests()[0];
    EXPECT_EQ(none.Text, "No State or Local wages to report.");
    EXPECT_EQ(none.Caption, "State and Local Wage Report");
    EXPECT_EQ(none.Buttons, TPromptButtons::Ok);
    EXPECT_EQ(none.Icon, TPromptIcon::Information);
    ExpectBack(window, counter, nullptr);

    Close(window);
    window = OpenW2C({kW2CStateRows[0]});
    ASSERT_NE(window, nullptr);
    const int first = Current(window);
    // Forgets the message answered above, so that the count of 0 below speaks for the cancelled
    // command alone.
    prompter.Clear();
    Answer(false, QString(), true);
    Keys(window, Qt::Key_S);
    EXPECT_EQ(prompter.Count(), 0);
    ExpectBack(window, first, nullptr);

    const QString printed = FDir.filePath(QStringLiteral("wages.pdf"));
    Answer(true, printed);
    Keys(window, Qt::Key_S);
    EXPECT_GT(QFileInfo(printed).size(), 0);
    ExpectBack(window, first, nullptr);
    // The folder does not exist, so the PDF cannot be written and printing has to fail.
    Answer(true, FDir.filePath(QStringLiteral("missing/folder/wages.pdf")));
    // The handler is called directly and not through the keys, so the exception reaches this check
    // without passing through Qt's event handling. The state and the work table must be cleaned up
    // all the same, as the next line verifies.
    EXPECT_ANY_THROW(window->StateWageReportClick());
    ExpectBack(window, first, nullptr);
}

} // namespace
