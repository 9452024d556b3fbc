// W-9 and W-9S requests from the bulk TIN results window: the tokens, the
// options dialog's rules, the record lookups and W9Date stamps, and the print
// runs on the PDF printer, read back with pdftotext.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>

#include "foundation/FormImages.h"
#include "foundation/FormTables.h"
#include "foundation/PelmSystem.h"
#include "platform/PdfPrinter.h"
#include "platform/Query.h"
#include "foundation/StatusPane.h"
#include "shell/W9Requests.h"
#include "shell/uBulkTINReport.h"
#include "shell/uW9Options.h"
#include "MainWindowFixture.h"
#include "MainWindowAccess.h"

namespace {

TW9Values W9TestValues()
{
    TW9Values values;
    values.Payer.Lines[0] = QStringLiteral("Acme Payer Inc");
    values.Payer.Lines[4] = QStringLiteral("Akron, OH 44301");
    values.Recipient.Lines[0] = QStringLiteral("Jane Doe");
    values.ResultCode = QStringLiteral("3");
    values.Tin = QStringLiteral("123456789");
    values.ClientId = QStringLiteral("ACME");
    values.FormDesc = QStringLiteral("1099-MISC");
    values.BulkTinId = 42;
    values.ResponseNumber = QStringLiteral("37");
    values.Phone = QStringLiteral("(330) 555-0100");
    values.Fax = QStringLiteral("(330) 555-0199");
    values.Printed = QDateTime(QDate(2013, 2, 5), QTime(9, 7));
    return values;
}

TEST(W9Tokens, EveryTokenIsFilledUpperCasedAndOtherTildeTextsStandAsThemselves)
{
    const TW9Values values = W9TestValues();
    // The number after the point counts from 1, so ~F.1 is Payer.Lines[0] and ~f.5 is
    // Payer.Lines[4], in either letter case. ~F.6 is no token and stays as text, while ~R.6 is a
    // token for an empty line. ~Ref joins client id, form and BulkTinId, and ~TID joins the print
    // time and the response number.
    const struct {
        const char* Token;
        const char* Text;
    } cases[] = {
        {"~F.1", "ACME PAYER INC"},
        {"~f.5", "AKRON, OH 44301"},
        {"~R.1", "JANE DOE"},
        {"~R.6", ""},
        {"~REASON", "** TIN DOES NOT MATCH IRS RECORDS"},
        {"~Ref", "ACME-1099-MISC-42"},
        {"~TID", "02/05/2013 09:07 37"},
        {"~PHONE", "(330) 555-0100"},
        {"~FAX", "(330) 555-0199"},
        {"~other", "~OTHER"},
        {"~F.6", "~F.6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(W9TokenText(QLatin1String(c.Token), values), QLatin1String(c.Text)) << c.Token;

    // The result code is still 3 here, yet the missing TIN decides the reason. W9Reason keeps
    // mixed case; the capitals belong to the token text.
    TW9Values missing = values;
    missing.Tin = W9MissingTin;
    EXPECT_EQ(W9TokenText(QStringLiteral("~REASON"), missing), "BAD OR MISSING TAXPAYER ID (TIN)");
    EXPECT_EQ(W9Reason(QStringLiteral("1"), QStringLiteral("111111111")), "** Missing or invalid TIN");
}

// Item 0 has no codes because it stands for the selected recipient. Item 1 covers three codes, so
// later items run two behind: item 2 is code 4 and item 6 is code 8. An empty form name falls back
// to the plain W9, as 1098 does.
TEST(W9Tokens, StudentFormsTakeTheTwoPagesOfW9SAndTheItemsTheirCodes)
{
    EXPECT_EQ(W9FormImages(W9FormKind(QStringLiteral("1098-E"))), (QStringList{"W9S1", "W9S2"}));
    EXPECT_EQ(W9FormImages(W9FormKind(QStringLiteral("1098-T"))), (QStringList{"W9S1", "W9S2"}));
    EXPECT_EQ(W9FormImages(W9FormKind(QStringLiteral("1098"))), QStringList{"W9"});
    EXPECT_EQ(W9FormImages(W9FormKind(QString())), QStringList{"W9"});
    EXPECT_EQ(W9JobTitlePrefix(QStringLiteral("W9S")), "Form W-9S - ");
    EXPECT_EQ(W9ItemCodes(1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(W9ItemCodes(2), QStringList{"4"});
    EXPECT_EQ(W9ItemCodes(6), QStringList{"8"});
    EXPECT_TRUE(W9ItemCodes(0).isEmpty());
}

TEST(W9OptionsDialog, TheSelectedRecipientItemFollowsTheLinesCodeAndTin)
{
    // The first character is the result code and the nine after it are the TIN. Codes 0 and 5
    // disable the item and strike the name out, but nine zeros, a missing TIN, enable it again.
    // The strikeout then stays for code 0 and goes for code 5, while the hint follows the code
    // alone.
    const struct {
        const char* CodeAndTin;
        bool SelectedEnabled;
        bool StruckOut;
        const char* Hint;
    } cases[] = {
        {"3123456789", true, false, ""},
        {"0123456789", false, true, "Recipient's TIN matches IRS records"},
        {"5123456789", false, true, "Duplicate TIN matching request"},
        {"5000000000", true, false, "Duplicate TIN matching request"},
        {"0000000000", true, true, "Recipient's TIN matches IRS records"},
    };
    for (const auto& c : cases) {
        TfmW9Options dialog;
        dialog.SetRecipient(QStringLiteral("JANE DOE"));
        dialog.SetSelectedResult(QLatin1String(c.CodeAndTin));
        EXPECT_EQ(dialog.Items[0]->isEnabled(), c.SelectedEnabled) << c.CodeAndTin;
        EXPECT_EQ(dialog.paneSelectedRecipient->font().strikeOut(), c.StruckOut) << c.CodeAndTin;
        EXPECT_EQ(dialog.paneSelectedRecipient->Hint(), QLatin1String(c.Hint)) << c.CodeAndTin;
        EXPECT_EQ(dialog.paneSelectedRecipient->text(), "JANE DOE");
    }
}

TEST(W9OptionsDialog, ItemsStartOnCodesOneToThreeAndTheRecipientExcludesTheCodes)
{
    TfmW9Options dialog;
    // Code 3 with a TIN enables item 0. On a disabled box click() does nothing, and the steps
    // below could not select the recipient.
    dialog.SetSelectedResult(QStringLiteral("3123456789"));
    EXPECT_EQ(dialog.windowTitle(), "Form W-9 Options");
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.ResponseCodes1To3());
    EXPECT_FALSE(dialog.SelectedRecipientOnly());
    EXPECT_FALSE(dialog.Items[3]->isEnabled()); // code 5
    EXPECT_EQ(dialog.CodeLabels[7]->text(), "8: Matches IRS SSN and EIN records");

    // Ticking the recipient clears the codes, including the one ticked just before, and ticking
    // code 8 clears the recipient. The second click on item 6 unticks it and leaves nothing, so
    // the codes cleared earlier do not come back.
    dialog.Items[2]->click();
    dialog.Items[0]->click();
    EXPECT_TRUE(dialog.SelectedRecipientOnly());
    EXPECT_FALSE(dialog.ResponseCodes1To3());
    EXPECT_FALSE(dialog.ResponseCode4());
    dialog.Items[6]->click();
    EXPECT_FALSE(dialog.SelectedRecipientOnly());
    EXPECT_TRUE(dialog.ResponseCode8());
    dialog.Items[6]->click();
    EXPECT_TRUE(dialog.NothingSelected());
}

// Counts the refreshes the main window posts to the active form window; can
// press a button on the first one (the run's abort request).
class TW9FormWindow : public QWidget {
public:
    int Refreshes = 0;
    std::function<void()> OnFirstRefresh;

protected:
    bool event(QEvent* event) override
    {
        // The order of the conditions matters: other events never reach the increment, and a
        // refresh is counted even when no callback is set. The callback runs during event
        // delivery, before QWidget handles the event.
        if (event->type() == RefreshTableEvent && ++Refreshes == 1 && OnFirstRefresh)
            OnFirstRefresh();
        return QWidget::event(event);
    }
};

// Puts one client and five returns in the database, points the printer at a PDF file in a
// temporary directory and makes a counting window the active MDI child. Most print tests feed
// response lines through OpenResults, queue the dialog answers, call bPrintW9Click and compare the
// PDF text, the W9Date column and the status pane. The answers have to be queued first, because
// the dialogs open inside that call.
class W9RequestsTest : public TMainWindowFixture {
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        const QString binDir = qEnvironmentVariable("FW_TEST_BIN_DIR");
        if (binDir.isEmpty())
            GTEST_SKIP() << "FW_TEST_BIN_DIR is not set (run the tests through ctest)";
        module->FormImages.SetFileName(FormImageFilePath(binDir));
        AddClient();
        TDatabase& db = module->ZOZEVidiRuroBase;
        Create1099MISCTable(db, QStringLiteral("ACME"));
        Create1098ETable(db, QStringLiteral("ACME"));
        // Return 42 is the ordinary case and 43 has no TIN. Returns 44 and 45 appear in the batch
        // with codes 5 and 4, which are not chosen there. Return 7 sits in the 1098-E table, so it
        // takes the two-page student form.
        AddReturn("T00AACME", 42, "123456789", "Jane Doe", "1 Main St");
        AddReturn("T00AACME", 43, "", "No Number", "2 Elm St");
        AddReturn("T00AACME", 44, "555555555", "Duplicate Request", "3 Oak St");
        AddReturn("T00AACME", 45, "444444444", "Invalid Request", "4 Ash St");
        AddReturn("T002ACME", 7, "987654321", "Student Borrower", "5 College Rd");

        FSaved = {PrinterSettings().ConfigLGD, PrinterSettings().GDIForm};
        PrinterSettings().ConfigLGD = u'G';
        PrinterSettings().GDIForm = PdfPrinterName;
        ProgramPrinter().setPageSize(QPageSize(QPageSize::Letter));
        // OutputFile has to be the same path that Pdf() returns, because the tests read the result
        // from there.
        TPdfPrinterValues values;
        values.BypassSaveAs = true;
        values.OutputFile = FDir.filePath(QStringLiteral("w9.pdf"));
        WritePdfPrinterValues(values);
        // The MDI area takes ownership of the sub-window and the sub-window of FForm, so the
        // fixture does not delete either.
        QMdiSubWindow* sub = MainChild<QMdiArea>(*window, "MdiClient")->addSubWindow(FForm);
        sub->show();
        MainChild<QMdiArea>(*window, "MdiClient")->setActiveSubWindow(sub);
    }
    void TearDown() override
    {
        PrinterSettings().ConfigLGD = FSaved.first;
        PrinterSettings().GDIForm = FSaved.second;
        TMainWindowFixture::TearDown();
    }

    void AddClient()
    {
        TTable& client = module->Client;
        client.Append();
        client.FieldByName(QStringLiteral("Id")).SetAsString(QStringLiteral("ACME"));
        client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Acme Payer Inc"));
        client.FieldByName(QStringLiteral("Street1")).SetAsString(QStringLiteral("100 Market St"));
        client.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("Akron"));
        client.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("OH"));
        client.FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("44301"));
        client.FieldByName(QStringLiteral("TelephoneForQuestions")).SetAsString(QStringLiteral("330-555-0100"));
        client.FieldByName(QStringLiteral("Fax")).SetAsString(QStringLiteral("330-555-0199"));
        client.Post();
    }

    // The first arg call fills %1 to %4 in one pass and the second fills %5. The texts go between
    // single quotes as they are, so they must not contain one. An empty tin is written as an empty
    // string, not as NULL.
    void AddReturn(const char* table, int id, const char* tin, const char* name, const char* street)
    {
        Exec(QStringLiteral("INSERT INTO %1 (TINType, TIN, Name1, Street, City, State, Zip, BulkTinId)"
                            " VALUES ('SSN', '%2', '%3', '%4', 'Canton', 'OH', '44702', %5)")
                 .arg(QLatin1String(table), QLatin1String(tin), QLatin1String(name), QLatin1String(street))
                 .arg(id));
    }

    void Exec(const QString& sql)
    {
        TQuery query(&module->ZOZEVidiRuroBase);
        query.SetSQL(sql);
        query.ExecSQL();
    }

    // The W-9 dates of a table, "id=date" in id order; "-" for none.
    QString W9Dates(const QString& table)
    {
        TQuery query(&module->ZOZEVidiRuroBase);
        query.SetSQL(QStringLiteral("SELECT BulkTinId, W9Date FROM ") + table + QStringLiteral(" ORDER BY BulkTinId"));
        query.Open();
        QStringList dates;
        // Rows with equal ids each give an entry, so two unstamped returns 46 read "46=- 46=-".
        for (query.First(); !query.Eof(); query.Next())
            dates << query.Fields(0).AsString() + u'='
                    + (query.Fields(1).IsNull() ? QStringLiteral("-") : query.Fields(1).AsDate().toString(Qt::ISODate));
        return dates.join(u' ');
    }

    // The results window on a response file of these lines, shown in file order.
    std::unique_ptr<TfmBulkTINReport> OpenResults(const QByteArray& lines)
    {
        // The 37 in the name is the response number, which the printed stamp is expected to end
        // with.
        const QString path = FDir.filePath(QStringLiteral("BULKTIN.TXT.37.TXT"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        auto results = std::make_unique<TfmBulkTINReport>();
        results->SetSourceFile(path);
        results->LoadResponseFile(path);
        results->SetMissingTinMode(false);
        // File order makes the grid rows predictable: the first response line is row 0, which the
        // checks on currentRow rely on.
        results->SortBy(QStringLiteral("IX_PRIMARY"));
        results->show();
        return results;
    }

    // The options dialog ticks these items and is confirmed.
    void TickItems(const QList<int>& items)
    {
        // The handler runs later, when the dialog opens, so it holds its own copy of items. The
        // cast requires that the next dialog is the options dialog.
        prompter.OnDialog([items](QDialog& dialog) {
            auto& options = static_cast<TfmW9Options&>(dialog);
            // Each item is set either way, so the item for codes 1 to 3, ticked from the start, is
            // cleared unless it is listed.
            for (int item = 0; item < TfmW9Options::ItemCount; ++item)
                options.Items[item]->setChecked(items.contains(item));
            return int(QDialog::Accepted);
        });
    }
    // ... and the print dialog after it keeps the printer (the PDF printer).
    void ChooseItems(const QList<int>& items, bool printerConfirmed = true)
    {
        TickItems(items);
        prompter.OnDialog([printerConfirmed](QDialog&) {
            return int(printerConfirmed ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    QString PdfText() const
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf(), QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    // pdftotext ends each page with a form feed, so counting them counts the pages. If the program
    // cannot start, the text is empty and the count is 0.
    int PdfPages() const { return int(PdfText().count(u'\f')); }
    QString Pdf() const { return FDir.filePath(QStringLiteral("w9.pdf")); }
    QString Notice() const { return MainChild<TStatusPane>(*window, "pnMessages")->text(); }
    QString Today() const { return QDate::currentDate().toString(Qt::ISODate); }

    QTemporaryDir FDir;
    TW9FormWindow* FForm = new TW9FormWindow;
    std::pair<QChar, QString> FSaved;
};

TEST_F(W9RequestsTest, TheRecipientRecordIsTheOneReturnOfItsTinAndIdOrOfTheIdAloneWithoutTin)
{
    TfmBulkTINReport results;
    EXPECT_TRUE(results.LoadRecipientAddress(QStringLiteral("t00aacme"), QStringLiteral("123456789"), 42));
    EXPECT_EQ(results.RecipientAddress().Lines[0], "Jane Doe");
    EXPECT_EQ(results.RecipientAddress().Lines[1], "1 Main St");
    EXPECT_EQ(results.RecipientAddress().Lines[2], "Canton OH 44702");
    EXPECT_TRUE(results.RecipientAddress().Lines[3].isEmpty());
    // With W9MissingTin the lookup goes by id alone; return 43 has an empty TIN that the constant
    // itself need not equal.
    EXPECT_TRUE(results.LoadRecipientAddress(QStringLiteral("T00AACME"), W9MissingTin, 43));
    EXPECT_EQ(results.RecipientAddress().Lines[0], "No Number");

    AddReturn("T00AACME", 46, "666666666", "Twin One", "6 Pine St");
    AddReturn("T00AACME", 46, "666666666", "Twin Two", "6 Pine St");
    const struct {
        const char* Table;
        const char* Tin;
        int Id;
    } refused[] = {
        {"T00AACME", "123456789", 43},     // TIN and id of different returns
        {"T00AACME", "666666666", 46},     // two returns
        {"T00AACME", "000000000", 99},     // none
        {"T00AOTHER", "123456789", 42},    // no such table
        {"T00AACME WHERE 1=1 --", "123456789", 42},
        {"Client", "123456789", 42},       // no form table
    };
    // A refusal has to clear the address as well. The first case starts with "No Number" still
    // loaded from above, so a leftover would show here.
    for (const auto& c : refused) {
        EXPECT_FALSE(results.LoadRecipientAddress(QLatin1String(c.Table), QLatin1String(c.Tin), c.Id)) << c.Table;
        EXPECT_TRUE(results.RecipientAddress().Lines[0].isEmpty()) << c.Table;
    }

    results.StampW9Date(QStringLiteral("T00AACME"), W9MissingTin, 43);
    EXPECT_EQ(W9Dates(QStringLiteral("T00AACME")), "42=- 43=" + Today() + " 44=- 45=- 46=- 46=-");
    EXPECT_FALSE(module->ZOZEVidiRuroBase.inTransaction());
    // The refresh is posted, not sent, so it arrives only when events are processed. The lookups
    // above post none, so the single stamp makes the count 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(FForm->Refreshes, 1);

    EXPECT_TRUE(results.LocateClient(QStringLiteral("ACME")));
    EXPECT_EQ(results.ClientAddress().Lines[0], "Acme Payer Inc");
    EXPECT_FALSE(results.LocateClient(QStringLiteral("NOBODY")));
    EXPECT_TRUE(results.ClientAddress().Lines[0].isEmpty());
}

TEST_F(W9RequestsTest, TheSelectedRecipientPrintsItsW9InPlaceAndIsStamped)
{
    // The fourth field holds a seven-digit id and the table name: 0000042T00AACME is return 42 in
    // table T00AACME, for client ACME. The fifth field is the result code, here 3. No row is
    // chosen, so the command works on row 0, Jane Doe.
    auto results = OpenResults("2;123456789;JANE DOE;0000042T00AACME;3\r\n2;444444444;INVALID;0000045T00AACME;4\r\n");
    ChooseItems({0});
    results->bPrintW9Click();

    const QString text = PdfText();
    // Record values print in capitals, so "1 Main St" reads "1 MAIN ST". "Request for Taxpayer" is
    // in mixed case because it belongs to the form image, which shows that the form itself was
    // drawn too.
    for (const char* expected : {"ACME PAYER INC", "100 MARKET ST", "AKRON OH 44301", "330-555-0100", "JANE DOE",
                                 "1 MAIN ST", "CANTON OH 44702", "** TIN DOES NOT MATCH IRS RECORDS",
                                 "ACME-1099-MISC-42", "Request for Taxpayer"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    static const QRegularExpression stamp(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d 37"));
    EXPECT_TRUE(stamp.match(text).hasMatch()) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("~"))) << text.toStdString();
    EXPECT_EQ(PdfPages(), 1);
    EXPECT_EQ(W9Dates(QStringLiteral("T00AACME")), "42=" + Today() + " 43=- 44=- 45=-");
    EXPECT_EQ(Notice(), "Printing Complete");
    QCoreApplication::processEvents();
    EXPECT_EQ(FForm->Refreshes, 1);
    // The run has to leave the window ready for another one: no longer printing, the caption back
    // from Cancel to Close, the print button enabled and the same row current.
    EXPECT_FALSE(results->Printing());
    EXPECT_EQ(results->bClose->text(), "&Close");
    EXPECT_TRUE(results->bPrintW9->isEnabled());
    EXPECT_EQ(results->BulkTinGrid->currentRow(), 0);

    // The payer's first line stands 12 pt right and 16 pt down of the image's
    // corner, which is 0.5 in and 0.35 in from the paper's.
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), Pdf(), QStringLiteral("-")});
    boxes.waitForFinished(30000);
    // Matches ACME only as a whole word, so the reference ACME-1099-MISC-42 is passed over. The
    // groups capture the left and bottom edges.
    static const QRegularExpression acme(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" "
                                                        "yMax=\"([0-9.]+)\">ACME</word>"));
    const auto match = acme.match(QString::fromUtf8(boxes.readAllStandardOutput()));
    ASSERT_TRUE(match.hasMatch());
    // Positions are in points, 72 to the inch, from the top left of the page: 0.5 in is 36, plus
    // 12 gives 48, and 0.35 in is 25.2, plus 16 gives 41.2. The second value is the bottom of the
    // word's box, not its baseline, so it gets the wider margin.
    EXPECT_NEAR(match.captured(1).toDouble(), 36 + 12, 1.5);
    EXPECT_NEAR(match.captured(2).toDouble(), 25.2 + 16, 3);
}

TEST_F(W9RequestsTest, ADuplicateRequestWithoutTinCanBePrintedAsTheSelectedRecipient)
{
    // Code 5 alone would disable item 0, but nine zeros count as a missing TIN and enable it. The
    // missing TIN also decides the printed reason and lets the record be found by id 43 alone.
    auto results = OpenResults("3;000000000;NO NUMBER;0000043T00AACME;5\r\n");
    ChooseItems({0});
    results->bPrintW9Click();
    const QString text = PdfText();
    EXPECT_TRUE(text.contains(QStringLiteral("NO NUMBER"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BAD OR MISSING TAXPAYER ID (TIN)"))) << text.toStdString();
    EXPECT_EQ(W9Dates(QStringLiteral("T00AACME")), "42=- 43=" + Today() + " 44=- 45=-");
}

TEST_F(W9RequestsTest, TheSelectedRecipientsErrorsPrintNothing)
{
    // In the first case neither the client nor its table exists and the message names the client,
    // so that check comes first. In the second the client exists, but T00AACME has no id 99.
    const struct {
        const char* Line;
        const char* Error;
    } cases[] = {
        {"2;123456789;JANE DOE;0000042T00ANOBODY;3", "Client ID \"NOBODY\" not found."},
        {"2;123456789;JANE DOE;0000099T00AACME;3",
         "Recipient \"JANE DOE\" not found\r\non Form 1099-MISC for client \"ACME\"."},
    };
    for (const auto& c : cases) {
        auto results = OpenResults(QByteArray(c.Line) + "\r\n");
        ChooseItems({0});
        EXPECT_EQ(ErrorOf([&] { results->bPrintW9Click(); }), QLatin1String(c.Error));
        // The printing state has to be undone on the error path too, or the button would stay
        // disabled and no other request could be printed.
        EXPECT_FALSE(results->Printing());
        EXPECT_TRUE(results->bPrintW9->isEnabled());
    }
    EXPECT_EQ(W9Dates(QStringLiteral("T00AACME")), "42=- 43=- 44=- 45=-");
    EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST_F(W9RequestsTest, CancelOrNoItemEndsTheCommandBeforeAnythingPrints)
{
    auto results = OpenResults("2;123456789;JANE DOE;0000042T00AACME;3\r\n");
    // Three ways out are tried: the options dialog cancelled, confirmed with nothing ticked, and
    // the print dialog cancelled. The first two never reach the print dialog, so Dialogs holds two
    // names after them and four after the third.
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    results->bPrintW9Click();
    TickItems({});
    results->bPrintW9Click();
    EXPECT_EQ(prompter.Dialogs(), (QStringList{"fmW9Options", "fmW9Options"}));
    ChooseItems({1}, false);
    results->bPrintW9Click();
    EXPECT_EQ(prompter.Dialogs().size(), 4); // the print dialog, cancelled
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_EQ(W9Dates(QStringLiteral("T00AACME")), "42=- 43=- 44=- 45=-");
}

TEST_F(W9RequestsTest, ABatchPrintsTheChosenCodesAndEveryMissingTinOnePageOrTwoEach)
{
    // Item 1 picks codes 1 to 3, which takes returns 42 (code 3) and 7 (code 2). Return 43 has
    // code 0 but prints because its TIN is missing, while 44 and 45 have codes 5 and 4 and are
    // left out. Client NOBODY does not exist, and account 12345 is too short for an id and a table
    // name. That makes 3 forms and, with two pages for the 1098-E, 1 + 1 + 2 = 4 pages.
    auto results = OpenResults("2;123456789;JANE DOE;0000042T00AACME;3\r\n"
                               "3;000000000;NO NUMBER;0000043T00AACME;0\r\n"
                               "2;555555555;DUPLICATE;0000044T00AACME;5\r\n"
                               "2;444444444;INVALID;0000045T00AACME;4\r\n"
                               "2;987654321;STUDENT BORROWER;0000007T002ACME;2\r\n"
                               "2;111111111;UNKNOWN;0000042T00ANOBODY;1\r\n"
                               "2;222222222;SHORT ACCOUNT;12345;1\r\n");
    // The batch works through the whole file, so starting on a row other than the first shows that
    // the selection is kept.
    results->BulkTinGrid->selectRow(3);
    ChooseItems({1});
    results->bPrintW9Click();

    EXPECT_EQ(Notice(), "Total forms printed = 3");
    EXPECT_EQ(prompter.Count(), 0); // records not found pass silently
    const QString text = PdfText();
    EXPECT_EQ(PdfPages(), 4) << text.toStdString();
    for (const char* expected : {"JANE DOE", "NO NUMBER", "BAD OR MISSING TAXPAYER ID (TIN)", "STUDENT BORROWER",
                                 "ACME-1098-E-7", "** TIN HAS NOT BEEN ISSUED", "Instructions for the Student"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // These are the names in the return records, which a printed form would show. The response
    // lines themselves say only DUPLICATE and INVALID.
    for (const char* absent : {"DUPLICATE REQUEST", "INVALID REQUEST"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    EXPECT_EQ(W9Dates(QStringLiteral("T00AACME")), "42=" + Today() + " 43=" + Today() + " 44=- 45=-");
    EXPECT_EQ(W9Dates(QStringLiteral("T002ACME")), "7=" + Today());
    EXPECT_EQ(results->BulkTinGrid->currentRow(), 3);
    EXPECT_EQ(results->bClose->text(), "&Close");
}

TEST_F(W9RequestsTest, ABatchWithNothingToPrintEndsAnEmptyJob)
{
    auto results = OpenResults("2;123456789;JANE DOE;0000042T00AACME;3\r\n");
    // Item 6 is code 8, and the one line has code 3 and a TIN, so nothing qualifies. The print job
    // is still begun and ended, so a PDF file exists, unlike after a cancelled dialog.
    ChooseItems({6});
    results->bPrintW9Click();
    EXPECT_EQ(Notice(), "Nothing to print?");
    EXPECT_TRUE(QFile::exists(Pdf()));
    EXPECT_FALSE(PdfText().contains(QStringLiteral("JANE")));
    EXPECT_EQ(W9Dates(QStringLiteral("T00AACME")), "42=- 43=- 44=- 45=-");
}

TEST_F(W9RequestsTest, CloseDuringABatchAsksAndAbortsBeforeTheNextLine)
{
    auto results = OpenResults("2;123456789;JANE DOE;0000042T00AACME;3\r\n"
                               "3;000000000;NO NUMBER;0000043T00AACME;1\r\n");
    QString closeCaption;
    // Stamping the first form posts a refresh, which is delivered while the batch still runs. The
    // callback then presses the close button, which reads Cancel at that moment and asks for the
    // abort. It refers to locals of this test, so the run has to finish before they go out of
    // scope.
    FForm->OnFirstRefresh = [&] {
        closeCaption = results->bClose->text();
        results->bClose->click();
    };
    // The answer is queued beforehand because the question appears inside bPrintW9Click.
    prompter.Answer(idYes);
    ChooseItems({1});
    results->bPrintW9Click();

    EXPECT_EQ(closeCaption, "&Cancel");
    EXPECT_EQ(prompter.Last().Text, "Operator interrupt acknowledged!\r\n\r\nOkay to abort?");
    EXPECT_EQ(Notice(), "Job aborted");
    // A form printed before the abort keeps its stamp: 42 is dated and fills the one page, while
    // 43 has neither a date nor a page.
    EXPECT_EQ(W9Dates(QStringLiteral("T00AACME")), "42=" + Today() + " 43=- 44=- 45=-");
    EXPECT_EQ(PdfPages(), 1);
    EXPECT_TRUE(results->isVisible()); // the question kept the window
    EXPECT_EQ(results->bClose->text(), "&Close");
}

} // namespace
