// The 3921 and 3922 aggregate statements on their generated pages: one table
// of cases per form (the page header's blocks, titles and boxes, the column
// headings, the detail lines and the account line), the shares rule, the
// instructions inside their band and the barcode drawn by its owner.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "ReportPagesSupport.h"
#include "forms/3921/r3921EmployeeLedger.h"
#include "forms/3922/r3922EmployeeLedger.h"

namespace {

// Builds a 3921 or 3922 statement from two returns in a temporary database and checks what lands
// on its generated page. The table kLedgerForms drives this: an entry holds the table to create,
// the report to make, the returns to post and the texts with their expected places. TLedgerRun
// turns one entry into a prepared report, and the page tests then read that report's items.
// Positions are in inches from the top and left margins, so a test adds kLedgerTop or
// kReportLeftMargin before it compares them with an item's rectangle.
constexpr qreal kLedgerTop = 0.75; // the statement's top margin
constexpr qreal kLedgerDetailTop = 3.5 + 0.615;

// A text expected on page 1: where it starts (or, right-aligned, ends) from
// the left margin, and its top below the top margin.
struct TLedgerCell {
    const char* Text;
    qreal X;
    // Chooses the edge that X is compared with; an amount is measured at its right edge, which
    // holds whatever its width.
    bool Right;
    // A negative value means that the height is not checked, only the horizontal place.
    qreal Top;
};

// Inputs and expectations of one form together, so a further form needs an entry and a Make
// function rather than tests of its own.
struct TLedgerForm {
    const char* Name;
    void (*Create)(TDatabase&, const QString&);
    const char* Prefix;
    // A plain function pointer, so the function must return exactly this type; make_unique of a
    // derived report returns another type and would not fit.
    std::unique_ptr<TqrEmployeeLedger> (*Make)(TDataSet&);
    // The first return carries a correction and an account, the second neither; the line positions
    // below rest on that order.
    TReportValues Rows[2];
    std::vector<TLedgerCell> Cells;
    // Compared as whole texts: "ACCT: " catches a label with nothing after it and leaves "ACCT:
    // A-1" alone.
    std::vector<const char*> Absent; // texts that must not print
};

std::unique_ptr<TqrEmployeeLedger> Make3921(TDataSet& returns)
{
    return std::make_unique<Tqr3921EmployeeLedger>(returns);
}
std::unique_ptr<TqrEmployeeLedger> Make3922(TDataSet& returns)
{
    return std::make_unique<Tqr3922EmployeeLedger>(returns);
}

const qreal kLine1 = kLedgerDetailTop;
const qreal kAccount1 = kLedgerDetailTop + 0.208;
const qreal kLine2 = kAccount1 + 0.198; // the second return has no account line

// Both forms' shared head, then each form's own.
std::vector<TLedgerCell> LedgerHead(std::initializer_list<TLedgerCell> own)
{
    // The names and addresses are expected in capitals although TLedgerRun sets them in mixed
    // case, so a match also proves the upper-casing. The four cells with a top of -1 have only
    // their left edge checked.
    std::vector<TLedgerCell> cells = {
        {"ACME PAY", 0.083, false, 0.083},
        {"SUITE 5", 0.083, false, 0.271},
        {"(555) 555-0100", 0.083, false, 1.083},
        {"TRANSFEROR'S FEDERAL ID NO.  12-3456789", 0.083, false, 1.281},
        {"JANE Q PUBLIC", 0.083, false, 2.240},
        {"1 MAIN ST", 0.083, false, 2.427},
        {"OMB No. 1545-2129", 7.41, true, 0.083},
        {"TOTAL SHARES TRANSFERRED", 5.323, false, -1},
        {"EMPLOYEE IDENTIFICATION NO", 5.323, false, -1},
        {"XXX-XX-3333", 5.323, false, -1},
        {"200.500", 5.323, false, -1},
        {"Department of the Treasury - Internal Revenue Service", 5.323, false, 3.323},
        {"Corr", 0.031, false, 3.5 + 0.406},
        {"[ X ]", 0.052, false, kLine1},
        {"ACCT: A-1", 0.458, false, kAccount1},
    };
    cells.insert(cells.end(), own);
    return cells;
}

// Money is given in ten-thousandths: 125000 prints as $12.50 and 85000 as $8.50. In both forms the
// first return is corrected, so an unset price prints as $0.00, while its unset exercise date
// prints nothing. The account " a-1 " comes out trimmed and in capitals; an account of blanks, or
// none at all, gives no account line. Shares of 100.5 print with three decimals, 100.0 as 100.
const TLedgerForm kLedgerForms[] = {
    {"3921",
     Create3921Table,
     "T00N",
     Make3921,
     {{{"CorrectedG", true}, {"OptionGranted", QDate(2010, 1, 15)}, {"FMV", ReportMoney(125000)},
       {"SharesTransferred", 100.5}, {"Other1", "acme corp"}, {"Account", " a-1 "}},
      {{"OptionGranted", QDate(2011, 3, 1)}, {"OptionExercised", QDate(2012, 6, 30)}, {"SharesTransferred", 100.0},
       {"Account", "  "}}},
     LedgerHead({
         {"2012 Form 3921", 7.41, true, 0.271},
         {"Exercise of an Incentive Stock", 7.41, true, 0.521},
         {"Option Under Section 422(b)", 7.41, true, 0.708},
         {"Copy B", 7.41, true, 0.896},
         {"For Employee", 7.41, true, 1.146},
         {"Page 1", 7.41, true, 1.500},
         {"1. Date", 0.458, false, 3.5 + 0.010},
         {"Transferred", 5.156, true, 3.5 + 0.406},
         {"6. Name of Corporation", 5.521, false, 3.5 + 0.010},
         {"01/15/10", 0.458, false, kLine1},
         {"$0.00", 2.959, true, kLine1},      // a corrected zero price
         {"$12.50", 4.042, true, kLine1},
         {"100.500", 5.156, true, kLine1},
         {"ACME CORP", 5.521, false, kLine1},
         {"03/01/11", 0.458, false, kLine2},
         {"06/30/12", 1.396, false, kLine2},
         {"100", 5.156, true, kLine2},
     }),
     // No zero date for the corrected return's unset exercise date, no zero
     // price without a correction.
     {"12/30/99", "12/30/1899", "ACCT: "}},
    {"3922",
     Create3922Table,
     "T00Z",
     Make3922,
     {{{"CorrectedG", true}, {"OptionGranted", QDate(2010, 1, 15)}, {"FMVG", ReportMoney(100000)},
       {"SharesTransferred", 100.5}, {"TransferDate", QDate(2012, 7, 2)}, {"Account", "a-1"}},
      {{"OptionGranted", QDate(2011, 3, 1)}, {"OptionExercised", QDate(2012, 6, 30)}, {"SharePrice", ReportMoney(85000)},
       {"SharesTransferred", 100.0}, {"SharePriceDetermined", ReportMoney(90000)}}},
     LedgerHead({
         {"2012 Form 3922", 7.41, true, 0.271},
         {"Transfer of Stock", 7.41, true, 0.521},
         {"Under Section 423(c)", 7.41, true, 1.281},
         {"Copy B", 7.41, true, 1.583},
         {"For Employee", 7.41, true, 1.833},
         {"Page 1", 7.41, true, 2.115},
         {"8. Discount", 7.240, true, 3.5 + 0.010},
         {"$10.00", 2.584, true, kLine1},
         {"$0.00", 3.510, true, kLine1},  // corrected zeros print
         {"100.500", 5.480, true, kLine1},
         {"07/02/12", 5.771, false, kLine1},
         {"06/30/12", 1.271, false, kLine2},
         {"$8.50", 4.386, true, kLine2},
         {"$9.00", 7.240, true, kLine2},
     }),
     {"12/30/99", "ACCT: "}},
};

// One form's statement over its two returns of one employee, generated.
struct TLedgerRun {
    // Each stage needs the one before: the table must exist before it is opened, the returns must
    // be posted before the report reads them, and the statement's lines must be set before Prepare
    // lays out the page.
    explicit TLedgerRun(const TLedgerForm& form)
    {
        form.Create(temp.Db(), QStringLiteral("ACME"));
        table.SetDatabase(&temp.Db());
        // Prefix and client code make the name, T00NACME for the 3921, which has to be the table
        // that Create made for ACME.
        table.SetTableName(QLatin1String(form.Prefix) + QStringLiteral("ACME"));
        table.SetIndexName(QStringLiteral("IX_DEFAULT"));
        table.Open();
        for (const TReportValues& row : form.Rows) {
            table.Append();
            // Both returns get the same number and name, so they belong to one employee and one
            // statement.
            table.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("111223333"));
            table.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Jane Q Public"));
            for (const auto& [name, value] : row) {
                TField& field = table.FieldByName(QLatin1String(name));
                // A 64-bit integer in a row means scaled money and goes in as currency, so a plain
                // count must not be given as one.
                if (value.typeId() == QMetaType::LongLong)
                    field.SetAsCurrency(value.toLongLong());
                else
                    field.SetValue(value);
            }
            table.Post();
        }
        // Appending moved the cursor; it goes back to the first return before the report is made.
        table.First();
        statement = form.Make(table);
        statement->SetFilerLine(1, QStringLiteral("Acme Pay"));
        statement->SetFilerLine(2, QStringLiteral("Suite 5"));
        statement->SetTelephoneLine(QStringLiteral("(555) 555-0100"));
        statement->SetFilerTin(QStringLiteral("12-3456789"));
        statement->SetEmployeeLine(1, QStringLiteral("Jane Q Public"));
        statement->SetEmployeeLine(2, QStringLiteral("1 Main St"));
        // Handed over already masked, while the returns themselves hold 111223333.
        statement->SetEmployeeTin(QStringLiteral("XXX-XX-3333"));
        // The sum of the two returns, 100.5 + 100.0, is supplied by the caller and prints as
        // 200.500.
        statement->SetTotalShares(200.5);
        statement->SetBarcode(QStringLiteral("ADFT"));
        statement->Report.Prepare();
    }
    // The order of these members matters: they are destroyed in reverse, so the report goes before
    // the table it refers to, and the table before its database.
    TTempDatabase temp;
    TTable table;
    std::unique_ptr<TqrEmployeeLedger> statement;
};

TEST(EmployeeLedger, EachFormPlacesItsBlocksTitlesBoxesAndDetailLines)
{
    for (const TLedgerForm& form : kLedgerForms) {
        SCOPED_TRACE(form.Name);
        const TLedgerRun run(form);
        const TReport& report = run.statement->Report;
        ASSERT_EQ(report.PageCount(), 1);
        for (const TLedgerCell& cell : form.Cells) {
            const TReportPageItem* item = ReportItem(report, QLatin1String(cell.Text));
            // A missing text ends the test, because the item is dereferenced next; a misplaced one
            // is only recorded and the loop goes on.
            ASSERT_NE(item, nullptr) << cell.Text;
            EXPECT_NEAR(cell.Right ? item->Rect.right() : item->Rect.left(), kReportLeftMargin + cell.X, 1e-6)
                << cell.Text;
            if (cell.Top >= 0) {
                EXPECT_NEAR(item->Rect.top(), kLedgerTop + cell.Top, 1e-6) << cell.Text;
            }
        }
        const QStringList texts = ReportTexts(report);
        for (const char* absent : form.Absent)
            for (const QString& text : texts)
                EXPECT_FALSE(text == QLatin1String(absent)) << absent;
        // The second return has no correction and no price: nothing in those cells.
        EXPECT_EQ(texts.count(QStringLiteral("[ X ]")), 1);
        EXPECT_EQ(texts.count(QStringLiteral("ACCT: A-1")), 1);
    }
}

TEST(EmployeeLedger, TheInstructionsFitTheirColumnsInsideTheSummaryBand)
{
    QImage device(10, 10, QImage::Format_RGB32);
    // Qt takes the resolution per metre: 600 / 0.0254 rounds to 23622. Font metrics taken for this
    // image then measure in 1/600 inch, and nothing is ever drawn on it.
    device.setDotsPerMeterX(qRound(600 / 0.0254));
    device.setDotsPerMeterY(qRound(600 / 0.0254));
    for (const TLedgerForm& form : kLedgerForms) {
        SCOPED_TRACE(form.Name);
        const TLedgerRun run(form);
        const TLedgerLayout& layout = run.statement->Layout();
        const TReportPage& page = run.statement->Report.Page(1);
        // The summary follows the second return's line: 0.75 + 4.521 + 0.208 = 5.479 from the
        // paper's top.
        const qreal summaryTop = kLedgerTop + kLine2 + 0.208;
        int columns = 0;
        for (const TReportPageItem& item : page.Items()) {
            // The instructions are recognised by their full text, since the page holds many other
            // text items.
            if (item.ItemKind != TReportPageItem::Kind::Text
                || (item.Text != QLatin1String(layout.LeftInstructions)
                    && item.Text != QLatin1String(layout.RightInstructions)))
                continue;
            ++columns;
            EXPECT_GE(item.Rect.top(), summaryTop - 1e-6);
            EXPECT_LE(item.Rect.bottom(), summaryTop + layout.SummaryHeight + 1e-6);
            const QFontMetricsF metrics(item.Font, &device);
            // Wraps at the item's width and leaves the height practically open, so the result is
            // the height the text needs, not the one it was given.
            const QRectF needed = metrics.boundingRect(QRectF(0, 0, item.Rect.width() * 600, 1e6),
                                                       Qt::TextWordWrap, item.Text);
            EXPECT_LE(needed.height() / 600, item.Rect.height()) << item.Text.left(40).toStdString();
        }
        // Guards the loop: had neither text been found, none of the checks inside it would have
        // run.
        EXPECT_EQ(columns, 2);
        // An 11 inch page less half an inch at the bottom: from 5.479 the band can be at most
        // 5.021 high.
        EXPECT_LE(summaryTop + layout.SummaryHeight, 11 - 0.5);
    }
}

TEST(EmployeeLedgerShares, WholeSharesPrintWithoutDecimalsAndAFractionWithThree)
{
    // A fraction below one loses its leading zero, and zero shares give an empty text. The
    // fractions used are exact in binary, which keeps rounding out of the comparison.
    const std::pair<double, const char*> cases[] = {
        {100, "100"}, {100.5, "100.500"}, {1234567.25, "1,234,567.250"}, {0.125, ".125"}, {0, ""},
    };
    for (const auto& [shares, text] : cases)
        EXPECT_EQ(LedgerSharesText(shares), QLatin1String(text)) << shares;
    // Thirteen digits go past a 32-bit integer, so the total must not pass through one.
    EXPECT_EQ(LedgerTotalSharesText(1234567890123.0), "1,234,567,890,123");
    EXPECT_EQ(LedgerTotalSharesText(200.5), "200.500");
}

TEST(EmployeeLedger, TheBarcodeIsPaintedAsBarsAndNothingWithoutOne)
{
    const TLedgerRun run(kLedgerForms[0]);
    const TReportPage& page = run.statement->Report.Page(1);
    // The barcode is kept as a Paint item, which holds the text and a function that draws it.
    const auto painted = std::find_if(page.Items().begin(), page.Items().end(), [](const TReportPageItem& item) {
        return item.ItemKind == TReportPageItem::Kind::Paint;
    });
    ASSERT_NE(painted, page.Items().end());
    EXPECT_EQ(painted->Text, "ADFT");
    EXPECT_NEAR(painted->Rect.top(), kLedgerTop + 2.031, 1e-6);
    // Calls the item's own painting function on a white image and counts the pixels that are no
    // longer white.
    const auto inkIn = [&](const QString& bars) {
        QImage image(850, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painted->Paint(painter, QRectF(100, 100, 400, 20), bars);
        // Painting has to be finished before the pixels are read.
        painter.end();
        int ink = 0;
        // Reaches five pixels beyond the 400 by 20 rectangle on each side, so ink that strays
        // outside it counts too.
        for (int y = 95; y < 125; ++y)
            for (int x = 95; x < 505; ++x)
                ink += image.pixelColor(x, y) != QColor(Qt::white);
        return ink;
    };
    EXPECT_GT(inkIn(QStringLiteral("ADFT")), 0);
    EXPECT_EQ(inkIn(QString()), 0);
}

} // namespace
