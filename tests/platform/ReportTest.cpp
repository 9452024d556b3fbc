/*
 * Lays out small reports and checks them at two levels: the items placed on a page, with positions
 * in inches, and the pages that pdftotext reads back from a written PDF. The usual path is a
 * TPayeeTable, a TListing over its table, then Prepare() or an export, print or sliced run.
 * TListing's event handlers share one running total, reset when a generation begins, raised by
 * detail records and printed by the summary. Expected page counts and tops follow from the band
 * heights, so changing a height shifts figures in several tests. The table is declared before the
 * listing that points to it and so outlives it.
 */
#include "platform/Report.h"

#include "platform/MemTable.h"
#include "platform/Query.h"
#include "platform/PdfPrinter.h"
#include "support/FileModes.h"
#include "support/QtPrinters.h"
#include "support/TempDatabase.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A work table of `rows` payees: Seq 1..rows, Name "Payee n", Amount n dollars,
// Region "A".. in runs of `perRegion`.
class TPayeeTable {
public:
    // The default run length is larger than the row counts used here, so all rows fall in region
    // "A" unless a test asks for groups. With 5 rows and runs of 2, (n - 1) / 2 gives 0 0 1 1 2,
    // hence A A B B C.
    explicit TPayeeTable(int rows, int perRegion = 1000000)
    {
        table.SetTableName(QStringLiteral("ReportPayees"));
        // The definitions must be in place before CreateTable() makes the table from them. Name
        // has room for the longest value used, "Payee 1000" with 10 characters.
        table.FieldDefs = {{QStringLiteral("Seq"), TFieldType::Integer, 0, false},
                           {QStringLiteral("Name"), TFieldType::String, 20, false},
                           {QStringLiteral("Region"), TFieldType::String, 2, false},
                           {QStringLiteral("Amount"), TFieldType::Currency, 0, false}};
        table.IndexDefs = {{QStringLiteral("IX_SEQ"), {QStringLiteral("Seq")}, ixPrimary}};
        table.CreateTable();
        table.Open();
        // Rows go in by ascending Seq, and the page arithmetic of the tests relies on that order:
        // record 44 has to be the first one on page 2.
        for (int n = 1; n <= rows; ++n) {
            table.Append();
            table.FieldByName(QStringLiteral("Seq")).SetAsInteger(n);
            table.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Payee %1").arg(n));
            table.FieldByName(QStringLiteral("Region"))
                .SetAsString(QString(QChar(u'A' + (n - 1) / perRegion)));
            // Currency is counted in ten-thousandths of a dollar, so payee 3 gets 30000 for 3
            // dollars. Widening n first keeps the product from overflowing an int for large row
            // counts.
            table.FieldByName(QStringLiteral("Amount")).SetAsCurrency(qint64(n) * 10000);
            table.Post();
        }
    }
    // The table has the same name in each instance, so it is deleted here instead of being left
    // for the next test.
    ~TPayeeTable() { table.DeleteTable(); }
    TMemTable table;
};

// Page header 0.8 in, column header 0.25 in, detail 0.2 in, summary 0.4 in:
// 8.7 in of a letter page's 9.75 in body hold 43 records.
struct TListing {
    // The handlers set up here capture this, so a listing must stay where it was built: a copied
    // or moved one would still add to the total of the old object. The data set is held by pointer
    // and has to live as long as the report runs.
    explicit TListing(TDataSet& data)
    {
        report.Title = QStringLiteral("Payee Listing");
        report.DataSet = &data;
        // Runs at the start of each generation. Without the reset a second run would add its
        // amounts to those of the first.
        report.BeforePrint = [this](TReport&) { total = 0; };
        TReportBand& header = report.PageHeader();
        header.Height = 0.8;
        // The caption serves as a prefix, so the label prints "Page 1", "Page 2" and so on, which
        // the PDF tests search for.
        header.AddSystemLabel(TReportLabelKind::PageNumber, {0, 0, 1.5, 0.2}, QStringLiteral("Page "));
        header.AddSystemLabel(TReportLabelKind::DateTime, {5.0, 0, 2.5, 0.2}).Alignment = Qt::AlignRight;
        TReportLabel& title = header.AddSystemLabel(TReportLabelKind::Title, {1.5, 0.3, 4.5, 0.25});
        title.Font.setBold(true);
        title.Alignment = Qt::AlignHCenter;
        report.ColumnHeader().Height = 0.25;
        report.ColumnHeader().AddLabel({0, 0, 2, 0.2}, QStringLiteral("Recipient"));
        TReportBand& detail = report.Detail();
        detail.Height = 0.2;
        detail.Name = QStringLiteral("Detail");
        detail.AddDataLabel({0, 0, 2, 0.2}, QStringLiteral("Name"));
        // The label's Name is separate from the field it shows; FindLabel("Seq") looks it up by
        // this name in a later test.
        detail.AddDataLabel({3, 0, 1, 0.2}, QStringLiteral("Seq")).Name = QStringLiteral("Seq");
        // Adds the amount of the record the data set stands on, so the total depends on this
        // handler running once per record. A test that replaces it must call the old one to keep
        // the total right.
        detail.BeforePrint = [this](TReportBand&, bool&) {
            total += report.DataSet->FieldByName(QStringLiteral("Amount")).AsCurrency();
        };
        TReportBand& summary = report.Summary();
        summary.Height = 0.4;
        // The caption stays empty because the text is made when the label is printed. By then the
        // detail records have been added; a text built here in the constructor would show a total
        // of 0. Dividing by 10000 turns currency units back into whole dollars.
        summary.AddLabel({0, 0, 4, 0.2}, QString()).OnPrint = [this](TReportLabel&, QString& text) {
            text = QStringLiteral("Total amount: %1").arg(total / 10000);
        };
    }
    TReport report;
    qint64 total = 0;
};

// Returns the text of each page, index 0 being page 1. The layout option keeps texts of one line
// side by side. If the tool cannot be run, the expectation fails and the list comes back empty, so
// callers assert the size before they index into it.
QStringList PdfPages(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    // pdftotext ends each page with a form feed, the last one too, so splitting leaves an empty
    // piece after the final page. Three pages give four pieces, and the trailing one is dropped to
    // keep the size equal to the page count.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Tops (inches) of the texts of a page, in drawing order.
std::vector<qreal> TextTops(const TReportPage& page)
{
    // Fills and painted labels are passed over, so the positions match the entries of the page's
    // texts and back() is the text drawn last.
    std::vector<qreal> tops;
    for (const auto& item : page.Items())
        if (item.ItemKind == TReportPageItem::Kind::Text)
            tops.push_back(item.Rect.top());
    return tops;
}

// Compares the whole text, so "Payee 1" does not find "Payee 10", and returns the first match in
// drawing order or null. The pointer refers to an item of the page itself and must not be used
// once that page is gone.
const TReportPageItem* FindText(const TReportPage& page, const QString& text)
{
    for (const auto& item : page.Items())
        if (item.ItemKind == TReportPageItem::Kind::Text && item.Text == text)
            return &item;
    return nullptr;
}

} // namespace

// A report's PDF and the PDF printer's file hold returns: the owner's and the group's alone.
TEST(Report, ItsPdfAndThePdfPrintersFileAreTheOwnersAndTheGroupsAlone)
{
    // The mode of a new file depends on the process umask, so this object stays in scope across
    // all the writes below.
    const TScopedUmask umask;
    TPayeeTable payees(3);
    TListing listing(payees.table);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("listing.pdf"));
    listing.report.ExportToPdf(file);
    EXPECT_EQ(FileModeOf(file), 0660u);
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    QString error;
    ASSERT_TRUE(WritePdfPages(QString(), file, printed, QString(), error)) << error.toStdString();
    EXPECT_EQ(FileModeOf(printed), 0660u);
    // The same path is passed as first argument and as target, so here the mode must hold for a
    // file that already exists, not just for a new one. The assertion stops the test if nothing
    // was written, as the old file's mode would prove nothing.
    ASSERT_TRUE(WritePdfPages(printed, file, printed, QStringLiteral("secret"), error)) << error.toStdString();
    EXPECT_EQ(FileModeOf(printed), 0660u) << "combined and protected";
}

TEST(Report, ThousandRowsToPdfGivePagesWithHeadersAndTotal)
{
    TPayeeTable payees(1000);
    TListing listing(payees.table);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("listing.pdf"));

    listing.report.ExportToPdf(file);

    EXPECT_EQ(listing.report.State(), TReportState::Complete);
    // 23 pages of 43 hold 989 records, which leaves 11 for the last page, where the summary still
    // has room.
    ASSERT_EQ(listing.report.PageCount(), 24);   // 23 full pages of 43, then 11
    const QStringList pages = PdfPages(file);
    // Must stop the test on a mismatch, because the loop and the checks after it index up to
    // pages[23].
    ASSERT_EQ(pages.size(), 24);
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        // The character after the number is part of the search: a plain "Page 2" would also be
        // found in "Page 20". It is a space when the date follows on the same line and a line
        // break when nothing does.
        EXPECT_TRUE(pages[n - 1].contains(QStringLiteral("Page %1 ").arg(n))
                    || pages[n - 1].contains(QStringLiteral("Page %1\n").arg(n)));
        EXPECT_TRUE(pages[n - 1].contains(QStringLiteral("Payee Listing")));
        EXPECT_TRUE(pages[n - 1].contains(QStringLiteral("Recipient")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Payee 43")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Payee 44")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Payee 44")));
    EXPECT_TRUE(pages[23].contains(QStringLiteral("Payee 1000")));
    // The sum of 1 to 1000 is 1000 * 1001 / 2 = 500500. The page before must not show the total,
    // since the summary comes once, after the last record.
    EXPECT_TRUE(pages[23].contains(QStringLiteral("Total amount: 500500")));
    EXPECT_FALSE(pages[22].contains(QStringLiteral("Total amount")));
}

// Ten payees add up to 55 dollars. If the second Prepare() did not start from zero, the total
// would be 110, and the summary text would show it too.
TEST(Report, GeneratingTwiceCountsOnce)
{
    TPayeeTable payees(10);
    TListing listing(payees.table);
    listing.report.Prepare();
    listing.report.Prepare();
    EXPECT_EQ(listing.total, 55 * 10000);
    EXPECT_TRUE(listing.report.Page(1).Texts().contains(QStringLiteral("Total amount: 55")));
}

TEST(Report, SuppressedOrSwitchedOffBandsLeaveNoGap)
{
    TPayeeTable payees(4);
    TListing listing(payees.table);
    // Builds a chain in which each band hangs below its parent: detail of 0.2, note of 0.15,
    // second of 0.1. The heights differ so that a gap left by the wrong band would show in the
    // tops.
    TReportBand& note = listing.report.Detail().AddChild(0.15);
    note.AddLabel({0, 0, 2, 0.15}, QStringLiteral("odd"));
    TReportBand& second = note.AddChild(0.1);
    second.AddLabel({0, 0, 2, 0.1}, QStringLiteral("second"));
    // Clearing print drops the band for the current record. The table stands on that record while
    // the report runs, so its Seq can be read straight from it.
    note.BeforePrint = [&](TReportBand&, bool& print) {
        print = payees.table.FieldByName(QStringLiteral("Seq")).AsInteger() % 2 == 1;
    };

    // Switched off before the first run, so the distances checked below hold nothing of its 0.1
    // inch.
    second.Enabled = false;
    listing.report.Prepare();
    const TReportPage& page = listing.report.Page(1);
    EXPECT_FALSE(page.Texts().contains(QStringLiteral("second")));
    const qreal top1 = FindText(page, QStringLiteral("Payee 1"))->Rect.top();
    // Record 1 is odd and keeps its note, so record 2 starts 0.2 + 0.15 = 0.35 lower. Record 3
    // starts at 0.35 + 0.2 = 0.55, as no space is kept for the dropped note.
    EXPECT_DOUBLE_EQ(FindText(page, QStringLiteral("Payee 2"))->Rect.top(), top1 + 0.2 + 0.15);
    // Record 2's note is suppressed: record 3 follows right under record 2.
    EXPECT_DOUBLE_EQ(FindText(page, QStringLiteral("Payee 3"))->Rect.top(), top1 + 0.35 + 0.2);
    EXPECT_EQ(page.Texts().count(QStringLiteral("odd")), 2);

    // Four matches are expected for four records, although the note above the band is printed for
    // records 1 and 3 alone. Suppressing a band must not suppress its children.
    second.Enabled = true;   // the chain goes on past a suppressed band
    listing.report.Prepare();
    EXPECT_EQ(listing.report.Page(1).Texts().count(QStringLiteral("second")), 4);
}

TEST(Report, ABandCanAskForANewPageWhichTheFirstRecordOfAPageIgnores)
{
    TPayeeTable payees(5);
    TListing listing(payees.table);
    // This has to be a copy. A reference would name the new handler after the assignment below,
    // and the call inside it would never end.
    const auto counting = listing.report.Detail().BeforePrint;
    std::vector<qreal> spaceLeft;
    listing.report.Detail().BeforePrint = [&](TReportBand& band, bool& print) {
        counting(band, print);
        spaceLeft.push_back(listing.report.SpaceLeft());
        const int seq = payees.table.FieldByName(QStringLiteral("Seq")).AsInteger();
        // Written for each record, true or false, so the request of record 3 does not carry over
        // to records 4 and 5. Record 1 asks as well, but it is already first on its page; obeying
        // it would leave an empty page and give three instead of two.
        band.ForceNewPage = seq == 1 || seq == 3;
    };
    listing.report.Prepare();
    ASSERT_EQ(listing.report.PageCount(), 2);
    EXPECT_TRUE(FindText(listing.report.Page(1), QStringLiteral("Payee 1")));
    EXPECT_TRUE(FindText(listing.report.Page(1), QStringLiteral("Payee 2")));
    EXPECT_TRUE(FindText(listing.report.Page(2), QStringLiteral("Payee 3")));
    EXPECT_TRUE(FindText(listing.report.Page(2), QStringLiteral("Payee 5")));
    ASSERT_EQ(spaceLeft.size(), 5u);
    // With S as the space below the headers, the five calls see S, S - 0.2, S - 0.4, S - 0.2 and S
    // - 0.4. Record 3 is measured while page 1 is still current; record 4 then finds just record 3
    // above it on page 2.
    EXPECT_NEAR(spaceLeft[0] - spaceLeft[1], 0.2, 1e-9);
    EXPECT_NEAR(spaceLeft[2], spaceLeft[0] - 0.4, 1e-9); // measured before its page break
    EXPECT_NEAR(spaceLeft[3], spaceLeft[0] - 0.2, 1e-9);
    // The flag keeps what the handler wrote last, and that was false for record 5.
    EXPECT_FALSE(listing.report.Detail().ForceNewPage);
}

TEST(Report, PrintEventChangesTextAndFontsKeepTheirStyles)
{
    TPayeeTable payees(3);
    TListing listing(payees.table);
    TReportLabel* seq = listing.report.Detail().FindLabel(QStringLiteral("Seq"));
    seq->Font.setItalic(true);
    seq->Font.setStrikeOut(true);
    // The text comes in as the field's value and goes out as what is printed, so record 1 changes
    // from "1" to "#1". The field itself is not touched.
    seq->OnPrint = [](TReportLabel&, QString& text) { text = QStringLiteral("#") + text; };
    listing.report.Prepare();
    const TReportPage& page = listing.report.Page(1);
    const TReportPageItem* first = FindText(page, QStringLiteral("#1"));
    ASSERT_NE(first, nullptr);
    // The item carries the styles of its own label. Seq is italic and struck out but not bold,
    // while the title is bold, so a style passed on from one label to another would fail here.
    EXPECT_TRUE(first->Font.italic());
    EXPECT_TRUE(first->Font.strikeOut());
    EXPECT_FALSE(first->Font.bold());
    EXPECT_TRUE(FindText(page, QStringLiteral("Payee Listing"))->Font.bold());
    EXPECT_NE(FindText(page, QStringLiteral("#3")), nullptr);
}

// The owner draws a painted label: it gets the text its print event left and
// the label's place on the device; frames are lines inside their rectangles.
TEST(Report, APaintedLabelIsDrawnByItsOwnerAndFramesAreLinesInsideTheirPlace)
{
    TPayeeTable payees(1);
    TListing listing(payees.table);
    TReportBand& header = listing.report.PageHeader();
    header.Frame = TReportFrame::All();
    QString drawnText;
    QRectF drawnRect;
    // The drawing function runs when the page is drawn, not during Prepare(). It stores what it
    // receives in locals captured by reference, which therefore have to outlive the Draw() call.
    TReportLabel& painted = header.AddPaintedLabel({1.0, 0.5, 2.0, 0.25}, [&](QPainter&, const QRectF& rect,
                                                                               const QString& text) {
        drawnText = text;
        drawnRect = rect;
    });
    painted.Caption = QStringLiteral("ADFT");
    // Appends to the caption, so the item holds "ADFTA". Finding that text again in the drawing
    // function shows that the event's result is passed on, not the caption.
    painted.OnPrint = [](TReportLabel&, QString& text) { text += QStringLiteral("A"); };
    TReportLabel& boxed = header.AddLabel({4.0, 0.1, 2.0, 0.3}, QStringLiteral("BOX"));
    boxed.Color = QColor(0xC0, 0xC0, 0xC0);
    boxed.Frame.Bottom = true;
    listing.report.Prepare();
    const TReportPage& page = listing.report.Page(1);

    const auto paint = std::find_if(page.Items().begin(), page.Items().end(), [](const TReportPageItem& item) {
        return item.ItemKind == TReportPageItem::Kind::Paint;
    });
    ASSERT_NE(paint, page.Items().end());
    EXPECT_EQ(paint->Text, "ADFTA");
    EXPECT_EQ(paint->Rect, QRectF(1.5, 1.0, 2.0, 0.25)); // the margins of 0.5 inch added
    // A painted label keeps its text in the item but is not listed among the page's texts, since
    // what appears is up to its owner.
    EXPECT_FALSE(page.Texts().contains(QStringLiteral("ADFTA")));

    // The pixels are never examined; the image just gives the painter a device. Its size is a
    // letter page at 100 dots per inch, but drawing scales by the logical resolution, so the
    // expected place is worked out from logicalDpiX(). At 96 the left edge would be 1.5 * 96 =
    // 144.
    QImage image(850, 1100, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    QPainter painter(&image);
    page.Draw(painter);
    painter.end();
    EXPECT_EQ(drawnText, "ADFTA");
    const qreal dpi = image.logicalDpiX();
    EXPECT_NEAR(drawnRect.left(), 1.5 * dpi, 1e-6);
    EXPECT_NEAR(drawnRect.width(), 2.0 * dpi, 1e-6);

    std::vector<QRectF> black, silver;
    // Frame lines and backgrounds are both fills, told apart by color. Whatever is not black lands
    // in silver, so the later count of one also rules out fills of other colors.
    for (const auto& item : page.Items())
        if (item.ItemKind == TReportPageItem::Kind::Fill)
            (item.Color == QColor(Qt::black) ? black : silver).push_back(item.Rect);
    // The header band in page coordinates: moved by the half-inch margins and 8.5 - 2 * 0.5 = 7.5
    // inches wide.
    const QRectF band(0.5, 0.5, 7.5, 0.8);
    // The order matters, as the items are compared one by one in drawing order: the label's line
    // comes before the band's, then left, right, top and bottom. The box starts at 0.1 + 0.5 = 0.6
    // and ends at 0.9, so its line, 0.01 thick, begins at 0.89 and stays inside.
    const QRectF expected[] = {
        {4.5, 0.9 - 0.01, 2.0, 0.01},                 // the box's bottom
        {band.left(), band.top(), 0.01, band.height()}, // the band's four sides
        {band.right() - 0.01, band.top(), 0.01, band.height()},
        {band.left(), band.top(), band.width(), 0.01},
        {band.left(), band.bottom() - 0.01, band.width(), 0.01},
    };
    ASSERT_EQ(black.size(), std::size(expected));
    for (std::size_t i = 0; i < black.size(); ++i) {
        EXPECT_NEAR(black[i].left(), expected[i].left(), 1e-9) << i;
        EXPECT_NEAR(black[i].top(), expected[i].top(), 1e-9) << i;
        EXPECT_NEAR(black[i].width(), expected[i].width(), 1e-9) << i;
        EXPECT_NEAR(black[i].height(), expected[i].height(), 1e-9) << i;
    }
    ASSERT_EQ(silver.size(), 1u);
    EXPECT_EQ(silver[0], QRectF(4.5, 0.6, 2.0, 0.3));
}

TEST(Report, GroupsFrameTheirRecordsAndPageFooterSitsAtTheBottom)
{
    TPayeeTable payees(5, 2);   // regions A A B B C
    TReport report;
    report.DataSet = &payees.table;
    // A group breaks where the field's value changes from one record to the next, so records of
    // one region must stand together. The runs of TPayeeTable see to that.
    TReportGroup& region = report.AddGroup(QStringLiteral("Region"));
    region.Header.Height = 0.2;
    region.Header.AddDataLabel({0, 0, 1, 0.2}, QStringLiteral("Region"));
    region.Footer.Height = 0.2;
    region.Footer.AddLabel({0, 0, 1, 0.2}, QStringLiteral("end"));
    report.Detail().AddDataLabel({0, 0, 1, 0.2}, QStringLiteral("Name"));
    report.PageFooter().Height = 0.3;
    report.PageFooter().AddSystemLabel(TReportLabelKind::PageNumber, {0, 0, 1, 0.3});
    report.Prepare();

    const TReportPage& page = report.Page(1);
    // Group C has a single record and ends with the data, yet still gets its footer. The page
    // number comes last in drawing order and is a bare "1", as its label has no prefix.
    EXPECT_EQ(page.Texts(),
              (QStringList{"A", "Payee 1", "Payee 2", "end", "B", "Payee 3", "Payee 4", "end",
                           "C", "Payee 5", "end", "1"}));
    // Page height less the bottom margin of 0.75 and the footer's own 0.3 gives 9.95, however
    // little the records fill.
    EXPECT_DOUBLE_EQ(TextTops(page).back(), 11 - 0.75 - 0.3);
}

TEST(Report, QueryOfTheDatabaseIsADataSource)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    TQuery insert(&temp.Db());
    insert.SetSQL(QStringLiteral("INSERT INTO Payees (Name, TIN) VALUES (:name, :tin)"));
    // Inserted against the alphabet, so the expected order can come from the query's ORDER BY but
    // not from the order of insertion.
    for (const char* name : {"Baker", "Adams"}) {
        insert.ParamByName(QStringLiteral("name")).SetAsString(QLatin1String(name));
        insert.ParamByName(QStringLiteral("tin")).SetAsString(QStringLiteral("123456789"));
        insert.ExecSQL();
    }
    TQuery query(&temp.Db());
    query.SetSQL(QStringLiteral("SELECT Name FROM Payees ORDER BY Name"));
    TReport report;
    // The query is handed over with its SQL set but not opened; Prepare() has to get the rows from
    // that state.
    report.DataSet = &query;
    report.Detail().AddDataLabel({0, 0, 1, 0.2}, QStringLiteral("Name"));
    report.Prepare();
    EXPECT_EQ(report.Page(1).Texts(), (QStringList{"Adams", "Baker"}));
}

TEST(Report, SlicedGenerationShowsFirstPagesEarlyAndCanBeCancelled)
{
    TPayeeTable payees(500);
    TListing listing(payees.table);
    // At 20 records a slice, the 500 rows take 25 slices, and page 1 with its 43 records needs
    // more than two of them. That leaves time to cancel while pages are still to come.
    listing.report.RecordsPerSlice = 20;
    std::vector<TReportState> statesAtPage;
    QObject::connect(&listing.report, &TReport::PageAvailable, [&](int) {
        statesAtPage.push_back(listing.report.State());
    });
    listing.report.StartGeneration();
    EXPECT_TRUE(listing.report.Generating());
    // Slices go on while events are processed, so the test has to keep the event loop turning. The
    // state recorded with the first page shows that it was announced before the run was complete.
    while (listing.report.PageCount() < 2)
        QCoreApplication::processEvents();
    EXPECT_EQ(statesAtPage.front(), TReportState::Generating);
    listing.report.Cancel();
    EXPECT_EQ(listing.report.State(), TReportState::Cancelled);
    const int pages = listing.report.PageCount();
    // Gives a slice that was still queued the chance to run. The page count must not move, which
    // shows that a cancelled run stays stopped.
    QCoreApplication::processEvents();
    EXPECT_EQ(listing.report.PageCount(), pages);
    EXPECT_LT(pages, 12);

    // A new run after a cancelled one starts over: the count ends at 12, with no pages left from
    // the first attempt added to it.
    listing.report.StartGeneration();
    while (listing.report.Generating())
        QCoreApplication::processEvents();
    EXPECT_EQ(listing.report.State(), TReportState::Complete);
    EXPECT_EQ(listing.report.PageCount(), 12);   // 11 full pages of 43, then 27
    EXPECT_EQ(listing.report.Progress(), 100);
}

TEST(Report, FailingEventEndsSlicedGenerationWithItsError)
{
    TPayeeTable payees(50);
    TListing listing(payees.table);
    // Throws at the first record. The exception must not escape through processEvents(); it ends
    // the run, and the loop below leaves because Generating() turns false.
    listing.report.Detail().BeforePrint = [](TReportBand&, bool&) {
        throw EReportError(QStringLiteral("bad record"));
    };
    listing.report.StartGeneration();
    while (listing.report.Generating())
        QCoreApplication::processEvents();
    EXPECT_EQ(listing.report.State(), TReportState::Failed);
    // The error is kept as an exception pointer, so rethrowing it shows that the original type
    // survived.
    EXPECT_THROW(std::rethrow_exception(listing.report.Error()), EReportError);
}

TEST(Report, PreviewWaitsUntilClosed)
{
    TPayeeTable payees(5);
    TListing listing(payees.table);
    int shown = 0;
    // Closes the preview from inside its own event, before Preview() has returned. Without that
    // call the test would keep waiting.
    listing.report.OnPreview = [&](TReport& report) {
        ++shown;
        report.ClosePreview();
    };
    listing.report.Preview();
    EXPECT_EQ(shown, 1);
}

TEST(Report, PrintsToAPrinterAndPageRanges)
{
    TPayeeTable payees(100);   // 3 pages
    TListing listing(payees.table);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("all.pdf")));
    // No Prepare() comes first; printing generates the pages itself. The 100 records fill 43 + 43
    // + 14.
    listing.report.Print(printer);
    EXPECT_EQ(PdfPages(dir.filePath(QStringLiteral("all.pdf"))).size(), 3);

    QPrinter range;
    range.setOutputFormat(QPrinter::PdfFormat);
    range.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
    // Both ends are counted from 1 and belong to the range, so 2 to 3 gives two pages. They keep
    // their numbers from the report: the first page of the file says "Page 2", and the last
    // carries the total of 1 to 100, 5050.
    listing.report.PrintPages(range, 2, 3);
    const QStringList pages = PdfPages(dir.filePath(QStringLiteral("range.pdf")));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Total amount: 5050")));
}

TEST(Report, UnwritablePdfFileRaises)
{
    TPayeeTable payees(1);
    TListing listing(payees.table);
    // The folder does not exist, so opening the file fails whatever rights the test runs with. The
    // failure has to reach the caller as an exception, not as a missing file.
    EXPECT_THROW(listing.report.ExportToPdf(QStringLiteral("/nonexistent-folder/x.pdf")),
                 EReportError);
}
