// The 1098-C control report and register listing read from their generated
// pages: the header's third line as the window words it, each cell of the
// seven lines at its column, the summary that counts void returns but leaves
// them out of the sums, the sort subtitles and the vehicle id of the listing.
#include "forms/1098c/RT98C.h"
#include "forms/1098c/RT98CReg.h"
#include "foundation/FormTypeTable.h"
#include "ReportPagesSupport.h"

namespace {

// The row in the form type table whose prefix names the table these tests open.
constexpr int kT98CReportsRow = 18;
// Turns a position on the 576-pixel band into inches of its 7.5 inch width, so 288 gives 3.75, the
// middle of the band.
constexpr qreal T98CReportPx(int pixels) { return pixels * 7.5 / 576; }
constexpr qreal kT98CReportMargin = 0.5; // a band of 7.5 in centred on letter paper

// Opens a 1098-C table before each test. The tests add their rows to FTable, build a report on it,
// call Prepare and then read the generated texts and their places. Everything that shapes the
// pages, such as rows, index or options, must be set before Prepare.
class T98CReports : public ReportPagesTest {
protected:
    void SetUp() override
    {
        Open(Create1098CTable, QString(FormTypeRow(kT98CReportsRow).TablePrefix));
    }
    // A donor with every box, a second name line and an apartment.
    void AddFull()
    {
        // The blanks around the name, street and make must be gone in print. 12345 * 1000 stands
        // for $1,234.50, as ReportMoney takes ten-thousandths of a dollar. Boxes 5b and 6a are
        // left unset so that checked and unchecked boxes occur in the same return.
        Add({{"NameControl", "DOEJ"}, {"Name1", " JANE DOE "}, {"Name2", "DBA DOE CARS"}, {"TINType", "SSN"},
             {"TIN", "123456789"}, {"Street", " 1 MAIN ST "}, {"Apartment", "4B"}, {"City", "DAYTON"},
             {"State", "OH"}, {"Zip", "45402"}, {"DeliveryPoint", "12"}, {"CorrectedG", true}, {"CorrectedC", true},
             {"W9Date", QDate(2012, 1, 2)}, {"Box1", QDate(2012, 3, 4)}, {"Box2a", "2004"}, {"Box2b", " FORD "},
             {"Box2c", "TAURUS"}, {"Box3", "1FAFP55U04A123456"}, {"Box4a", true}, {"Box4b", QDate(2012, 6, 30)},
             {"Box4c", ReportMoney(12345 * 1000)}, {"Box5a", true}, {"Box5c", "NEW ENGINE"}, {"Box6b",
             ReportMoney(50 * kReportUnit)}, {"Box6c", true}, {"Box6cDesc", "RELIGIOUS"}, {"Box7", true}});
    }
    // The anchor is a text on the first line of the row, and the cells' lines are found from it.
    // Columns are given from the left edge of the band, so the margin is passed along to place
    // them on the page.
    static void ExpectCells(const TReport& report, const char* anchor, std::span<const TReportCell> cells)
    {
        ExpectReportCells(report, Item(report, QLatin1String(anchor)), 0.16, 0.16, cells, kT98CReportMargin);
    }
};

// Line 3 is the client's TIN line until the window sets its own for the run.
TEST_F(T98CReports, HeaderLinesWithTheWindowsThirdLine)
{
    AddFull();
    // A case without a value never calls SetHeaderLine, which differs from setting an empty line.
    const struct {
        std::optional<QString> Set;
        const char* Line3;
    } cases[] = {
        {std::nullopt, "TIN 12-3456789"},
        {QStringLiteral("Complete Listing"), "Complete Listing"},
        {QStringLiteral("Sales To 12/31/2012, Contributions 01/01/2012"), "Sales To 12/31/2012, Contributions 01/01/2012"},
    };
    // Each case builds its own report, so a line set for one cannot carry over to the next.
    for (const auto& c : cases) {
        TrptT98C report(FTable, Client());
        if (c.Set)
            report.SetHeaderLine(*c.Set);
        report.Report.Prepare();
        const QString lines[] = {QStringLiteral("1098-C Control Report (2012)"), QStringLiteral("ACME PAY (ACME)"),
                                 QLatin1String(c.Line3), QStringLiteral("Sorted by Natural Order")};
        // Starting at -1 lets the first line stand at the very top of the page. After it, each
        // line must be strictly lower than the one before, which proves the order.
        qreal top = -1;
        for (const QString& line : lines) {
            const TReportPageItem* item = Item(report.Report, line);
            // This stops the test when a line is missing, because the item is used right after.
            ASSERT_NE(item, nullptr) << line.toStdString();
            EXPECT_GT(item->Rect.top(), top) << line.toStdString();
            top = item->Rect.top();
            EXPECT_TRUE(item->Flags & Qt::AlignHCenter);
            EXPECT_TRUE(item->Font.bold());
            // The middle is 0.5 + 3.75 = 4.25 inches, half the width of letter paper.
            EXPECT_NEAR(item->Rect.center().x(), kT98CReportMargin + T98CReportPx(288), 1e-6);
        }
        // The window's line must take the place of the TIN line and not be printed beside it.
        if (c.Set) {
            EXPECT_FALSE(Texts(report.Report).contains(QStringLiteral("TIN 12-3456789")));
        }
    }
}

TEST_F(T98CReports, EveryCellOfTheSevenLinesAtItsColumn)
{
    AddFull();
    TrptT98C report(FTable, Client());
    report.Report.Prepare();
    static constexpr TReportCell cells[] = {
        {"DOEJ", 0, false, 1},
        {"JANE DOE", T98CReportPx(43), false, 1},
        {"123-45-6789", T98CReportPx(220), false, 1},
        {"03/04/2012", T98CReportPx(283), false, 1},
        {"2004 FORD TAURUS", T98CReportPx(340), false, 1},
        {"$1,234.50", T98CReportPx(571), true, 1},
        {"DBA DOE CARS", T98CReportPx(43), false, 2},
        {"W-9 01/02/12", T98CReportPx(220), false, 2},
        {"06/30/2012", T98CReportPx(283), false, 2},
        {"1FAFP55U04A123456", T98CReportPx(340), false, 2},
        {"$50.00", T98CReportPx(571), true, 2},
        {"CORR-C", 0, false, 3},
        {"1 MAIN ST # 4B", T98CReportPx(43), false, 3},
        {"** ARM'S LENGTH TRANSACTION", T98CReportPx(340), false, 3},
        {"DAYTON OH 45402", T98CReportPx(43), false, 4},
        {"** DO NOT FILE COPY A OR FURNISH COPY B", T98CReportPx(340), false, 4},
        {"DP 12", 0, false, 5},
        {"5a:", T98CReportPx(43), false, 6},
        {"[X]", T98CReportPx(63), false, 6},
        {"5b:", T98CReportPx(95), false, 6},
        {"Improvements:", T98CReportPx(150), false, 6},
        {"NEW ENGINE", T98CReportPx(235), false, 6},
        {"6a:", T98CReportPx(43), false, 7},
        {"6c:", T98CReportPx(95), false, 7},
        {"[X]", T98CReportPx(115), false, 7},
        {"Goods/Services:", T98CReportPx(150), false, 7},
        {"RELIGIOUS", T98CReportPx(235), false, 7},
    };
    // The name control serves as anchor because it stands at column 0 of the first line.
    ExpectCells(report.Report, "DOEJ", cells);

    // The column header's two lines, underlined.
    for (const char* caption : {"Cont Date", "Year, Make, Model", "Gross Proceeds", "Name", "Taxpayer ID",
                                "Sale Date", "Vehicle Identification Number", "Goods/Services"}) {
        const TReportPageItem* item = Item(report.Report, QLatin1String(caption));
        ASSERT_NE(item, nullptr) << caption;
        EXPECT_TRUE(item->Font.underline()) << caption;
    }
    // The blanks are part of the caption itself, so they belong to the text looked up.
    EXPECT_NE(Item(report.Report, QStringLiteral("       Donor's Name and Address      ")), nullptr);
}

// Without a second name line the street moves up, and the city under it; an
// unset flag prints no "**" line and a date not set prints nothing.
TEST_F(T98CReports, AddressMovesUpAndUnsetBoxesPrintUnchecked)
{
    // Only the name and address are filled, so each box shows how it prints when unset.
    Add({{"NameControl", "PLAI"}, {"Name1", "PLAIN"}, {"TINType", "SSN"}, {"TIN", "987654321"}, {"Street", "9 ELM"},
         {"City", "ERIE"}, {"State", "PA"}, {"Zip", "16501"}});
    TrptT98C report(FTable, Client());
    // The choice has to be made before Prepare builds the pages. It leaves only the last four
    // digits of an SSN, so 987654321 prints as XXX-XX-4321.
    report.SetTruncateTins(true);
    report.Report.Prepare();
    static constexpr TReportCell cells[] = {
        {"XXX-XX-4321", T98CReportPx(220), false, 1},
        {"9 ELM", T98CReportPx(43), false, 2},
        {"ERIE PA 16501", T98CReportPx(43), false, 3},
    };
    ExpectCells(report.Report, "PLAI", cells);
    const QStringList texts = Texts(report.Report);
    for (const char* absent : {"** ARM'S LENGTH TRANSACTION", "** DO NOT FILE COPY A OR FURNISH COPY B", "CORR-G", "VOID"})
        EXPECT_FALSE(texts.contains(QLatin1String(absent))) << absent;
    // The certification boxes print unchecked, never left out.
    EXPECT_EQ(texts.count(QStringLiteral("[ ]")), 4);
    // No box may print as checked when its field was never set.
    EXPECT_EQ(texts.count(QStringLiteral("[X]")), 0);
}

// An EIN prints in full with the truncate choice.
TEST_F(T98CReports, TruncateMasksAnSsnOnly)
{
    // The same nine digits as in the SSN test above, so only the TIN type can account for the
    // different result.
    Add({{"Name1", "DEALER"}, {"TINType", "EIN"}, {"TIN", "987654321"}});
    TrptT98C report(FTable, Client());
    report.SetTruncateTins(true);
    report.Report.Prepare();
    EXPECT_TRUE(Texts(report.Report).contains(QStringLiteral("98-7654321")));
}

// A void return is listed and counted but summed nowhere; a preview and its
// print count each row once.
TEST_F(T98CReports, SummaryCountsVoidReturnsAndSumsTheOthers)
{
    // The proceeds of the two valid returns are 1000.00 and 2345.67, together $3,345.67. The goods
    // come to $25.00 from the first alone.
    Add({{"Name1", "FIRST"}, {"TIN", "000000010"}, {"Box4c", ReportMoney(1000 * kReportUnit)},
         {"Box6b", ReportMoney(25 * kReportUnit)}});
    // A TIN that is not a number adds nothing to the hash and must not stop the report.
    Add({{"Name1", "SECOND"}, {"TIN", "NOTNUMBER"}, {"Box4c", ReportMoney(234567 * 100)}});
    // Were this void return summed, the totals would show 999 and 7 dollars more and the hash
    // would be 50 instead of 10.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"Box4c", ReportMoney(999 * kReportUnit)},
         {"Box6b", ReportMoney(7 * kReportUnit)}});
    TrptT98C report(FTable, Client());
    report.Report.Prepare();
    // The second Prepare stands for the print after a preview. Totals kept from the first would
    // give 6 donors and twice the sums.
    report.Report.Prepare();
    // A single VOID also shows that the pages of the first run were replaced and not added to.
    EXPECT_EQ(Texts(report.Report).count(QStringLiteral("VOID")), 1);
    static constexpr TReportCell summary[] = {
        {"Total donors recorded:", T98CReportPx(43), false, 1},
        {"3", T98CReportPx(180), false, 1},
        {"$3,345.67", T98CReportPx(571), true, 1},
        {"Hash of Taxpayer ID:", T98CReportPx(43), false, 2},
        {"10", T98CReportPx(180), false, 2},
        {"$25.00", T98CReportPx(571), true, 2},
    };
    // The first caption of the summary is the anchor here, since the summary is not part of a
    // donor's row.
    ExpectReportCells(report.Report, Item(report.Report, QStringLiteral("Total donors recorded:")), 0.18, 0.18,
                      summary, kT98CReportMargin);
}

// Both reports name the donor's and the vehicle's orders.
TEST_F(T98CReports, SubtitleOfEveryIndex)
{
    AddFull();
    // IX_DEFAULT counts as natural order, and IX_BULKTINID gets the general wording because its
    // column is not named in the subtitle.
    const struct {
        const char* Index;
        const char* Text;
    } cases[] = {
        {"IX_DEFAULT", "Sorted by Natural Order"},     {"IX_NAMECONTROL", "Sorted by Name Control"},
        {"IX_TIN", "Sorted by Taxpayer ID"},           {"IX_APARTMENT", "Sorted by Apartment"},
        {"IX_NAME1", "Sorted by Donor Name"},          {"IX_ZIP", "Sorted by ZIP Code"},
        {"IX_VIN", "Sorted by Vehicle Identification Number"}, {"IX_BULKTINID", "Sorting Preference"},
    };
    for (const auto& c : cases) {
        // The reports take their subtitle from the table's current index, so it is set before
        // either of them is built.
        FTable.SetIndexName(QLatin1String(c.Index));
        TrptT98C report(FTable, Client());
        report.Report.Prepare();
        EXPECT_TRUE(Texts(report.Report).contains(QLatin1String(c.Text))) << "control " << c.Index;
        // The register report is shared between forms, and T98CRegister supplies what is
        // particular to the 1098-C. It must word each order just as the control report does.
        Trpt1099Register listing(FTable, Client(), T98CRegister());
        listing.Report.Prepare();
        EXPECT_TRUE(Texts(listing.Report).contains(QLatin1String(c.Text))) << "register " << c.Index;
    }
}

// The vehicle id stands in the account column under its own caption.
TEST_F(T98CReports, RegisterListsTheVehicleIdAndCountsDonors)
{
    AddFull();
    // A void return with an id of its own shows whether such rows are listed, counted and summed
    // in the register.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000040"}, {"Void", true}, {"Box3", "VIN2"}});
    Trpt1099Register listing(FTable, Client(), T98CRegister());
    listing.Report.Prepare();
    const QStringList texts = Texts(listing.Report);
    EXPECT_TRUE(texts.contains(QStringLiteral("1098-C Register Listing (2012)")));
    // These columns are in inches on the page, so no margin is passed as it is for the control
    // report.
    static constexpr TReportCell cells[] = {
        {"1FAFP55U04A123456", 6.16, false, 1},
        {"JANE DOE", 0.46, false, 1},
    };
    ExpectReportCells(listing.Report, Item(listing.Report, QStringLiteral("DOEJ")), 0.18, 0.21, cells);
    // The id of the void return is listed like any other.
    EXPECT_TRUE(texts.contains(QStringLiteral("VIN2")));
    // The captions may be padded with blanks, so they are compared trimmed instead of looked up as
    // they stand.
    const auto header = [&](const char* caption) {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.trimmed() == QLatin1String(caption); });
    };
    EXPECT_TRUE(header("Donor's Name"));
    EXPECT_TRUE(header("Vehicle ID"));
    // Both donors are counted, but the hash holds the first TIN alone. With the void return it
    // would be 123456829.
    static constexpr TReportCell summary[] = {
        {"Total donors recorded:", 0.46, false, 1}, {"2", 1.95, false, 1},
        {"Hash of Taxpayer ID:", 0.46, false, 2},   {"123456789", 1.95, false, 2},
    };
    ExpectReportCells(listing.Report, Item(listing.Report, QStringLiteral("Total donors recorded:")), 0.18, 0.18,
                      summary);
}

} // namespace
