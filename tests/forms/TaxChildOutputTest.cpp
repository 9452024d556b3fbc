// What a form window writes and prints through, run through the frame on the
// 1099-MISC table of the active client: form files and the e-delivery tag,
// the forms printer and Form 1096, report output choices, e-file counts and
// the record tools.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrlQuery>

#include "frame/FrameTestSupport.h"
#include "efile/SelDrive.h"
#include "foundation/InstallSettings.h"
#include "foundation/IntelligentMailBarcode.h"
#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/ProgramSettings.h"
#include "foundation/fmControlReportDlg.h"
#include "foundation/uExportOptions.h"
#include "frame/PrintJob.h"
#include "frame/uLocateFilers.h"
#include "frame/uUserInfo.h"
#include "platform/Abort.h"
#include "platform/IniFile.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"
#include "support/TestHelpers.h"

namespace {

// Opens a form window on returns written for the test and compares what the window prints, exports
// or shows with those returns. SetUp gives client ACME its name, TIN and city; a test then adds
// its returns, opens the window through OpenMisc or Open, and calls the window's methods directly.
// `prompter` stands in for the user, so an answer or a dialog handler must be queued before the
// call that asks for it. Output goes to the temporary directory `dir` and is read back as CSV
// lines or as PDF text, and a print job must be ended before its PDF is read.
class TaxChildOutputTest : public FrameOwnWindowTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, then the client is filled in. The tests expect these
        // values back in output form, such as FOX & SONS, INC. and 12-3456789, so a change here
        // breaks their expected texts.
        FrameOwnWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("Fox & Sons, Inc."));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QStringLiteral("EIN"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("City"), QStringLiteral("Akron"));
    }

    TFrameTestWindow* OpenMisc(std::vector<std::initializer_list<std::pair<const char*, QVariant>>> records)
    {
        // The returns are written before the window opens on their table. Clearing the prompter
        // afterwards drops whatever was recorded during opening, so a test counts just its own
        // messages.
        AddReturns(0, QStringLiteral("ACME"), std::move(records));
        TFrameTestWindow* window = OpenFrame(0);
        prompter.Clear();
        return window;
    }

    // The words of a PDF file.
    static QString PdfText(const QString& file)
    {
        // Needs the pdftotext tool on the search path; the "-" sends the text to standard output.
        // If the tool cannot start, the wait returns at once and the result is empty, so the
        // caller's contains() checks fail.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        text.waitForFinished(-1);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // The PDF printer writes the next job to this file without asking.
    QString PrintToPdf(const QString& name)
    {
        TPdfPrinterValues values;
        values.BypassSaveAs = true;
        values.OutputFile = QDir(dir.path()).filePath(name);
        WritePdfPrinterValues(values);
        return values.OutputFile;
    }

    // Each test gets a directory of its own, deleted together with its contents when the fixture
    // is destroyed.
    QTemporaryDir dir;
};

QStringList CsvLines(const QString& file)
{
    // A file that ends in CRLF splits into one empty piece too many: "a\r\nb\r\n" gives three
    // pieces. Dropping it makes the size equal the header plus the records.
    QStringList lines = QString::fromLatin1(FileBytes(file)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList CsvFields(const QString& line)
{
    // Splitting on bare commas would cut a quoted value such as "DOE, JOHN" in two, so the line
    // goes through the program's CSV splitter.
    QStringList fields;
    SplitCsvLine(line, fields);
    return fields;
}

TEST_F(TaxChildOutputTest, FormFilesWriteTheWindowsTableWithTheClientsFilerLines)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "DOE, JOHN"}, {"TIN", "987654321"}, {"TINType", "SSN"}},
                             {{"Name1", "VOIDED"}, {"Void", true}},
                             {{"Name1", "PRINTED"}, {"Printed", true}}});
    ASSERT_NE(w, nullptr);

    const QString backup = dir.filePath(BackupFileName("ACME", w->FormName(), w->FFormCode));
    w->WriteBackupFile(backup, {"Name1", "TIN"});
    QStringList lines = CsvLines(backup);
    // The three lines are the header, DOE and PRINTED: a backup keeps a printed return, while the
    // print-and-mail file below drops it.
    ASSERT_EQ(lines.size(), 3) << lines.join('|').toStdString(); // the void record is left out
    EXPECT_EQ(lines[0], "NAME1,TIN");
    EXPECT_EQ(CsvFields(lines[1])[0], "DOE, JOHN");
    // The TIN is scrambled in the backup, so it is compared after unscrambling with the same key;
    // the name beside it is plain text.
    EXPECT_EQ(UnscrambleText(CsvFields(lines[1])[1], kBackupTinKey), "987654321");

    const QString mail = dir.filePath(PrintAndMailFileName("ACME", w->FFormCode));
    w->WritePrintAndMailFile(mail, {"Name1"}, true);
    lines = CsvLines(mail);
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString(); // printed and void left out
    // A data line starts with the form and the filer's values and ends with the requested columns,
    // which is why the recipient's name is looked up with last() and the filer's TIN by position.
    const QStringList filer = CsvFields(lines[1]);
    EXPECT_EQ(filer[0], "1099-MISC");
    EXPECT_EQ(filer[1], "FOX & SONS, INC.");
    EXPECT_EQ(filer[7], "AKRON");
    EXPECT_EQ(filer[12], "12-3456789");
    EXPECT_EQ(filer.last(), "DOE, JOHN");

    // Export: the chosen fields, the client and the form, and the lists kept for the form.
    const QString exported = dir.filePath("misc.csv");
    prompter.AnswerFile(exported);
    // The handler plays the user: it picks the field, ticks the voids and presses OK through
    // OKBtnClick before it reports the dialog as accepted.
    prompter.OnDialog([](QDialog& dialog) {
        auto& options = static_cast<TfmExportOptions&>(dialog);
        EXPECT_EQ(options.windowTitle().contains("1099-MISC"), true);
        EXPECT_TRUE(options.IncludeHeader->isChecked());
        options.SetSelectedFields("Name1");
        options.IncludeVoids->setChecked(true);
        options.OKBtnClick();
        return int(QDialog::Accepted);
    });
    w->ShowExportOptions();
    lines = CsvLines(exported);
    // With voids included, the header is followed by DOE, VOIDED and PRINTED, so lines[2] is the
    // void record. ClientID and FormID follow the single chosen field.
    ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "Name1,ClientID,FormID");
    EXPECT_EQ(lines[2], "VOIDED,ACME,1099-MISC");
    // The choice is stored under a key of the form's own. The default "?" tells a value that was
    // never written from an empty one.
    EXPECT_EQ(RegSettings().ReadString("Export\\FW2012\\1099-MISC", "DstList", "?"), "Name1");

    w->PrepareRestoreDialog();
    EXPECT_EQ(w->RestoreDialog.Filter, RestoreDialogFilter("1099-MISC", w->FFormCode));
}

TEST_F(TaxChildOutputTest, EveryRecordCarriesItsEDeliveryTagExceptWhileLocating)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "DOE"}, {"TIN", "987654321"}, {"Email", "Doe@Example.COM"},
                              {"CorrectedG", true}, {"CorrectedC", true}},
                             {{"Name1", "NOMAIL"}, {"TIN", "111111111"}}});
    ASSERT_NE(w, nullptr);
    // The tests rely on this index to walk the returns in the order they were added, so First() is
    // DOE and Next() is NOMAIL.
    w->Returns().SetIndexName("IX_DEFAULT");
    w->Returns().First();
    // The tag is expected only for a form type that can be e-delivered, so this condition is
    // checked before the tag itself.
    ASSERT_NE(FormTypeRow(0).EDeliverable, QLatin1StringView("0"));
    // Parts are joined by ^. The comma and the period of the client's name each turn into a space,
    // which gives two spaces before INC and one after it; the e-mail is lowercased; and with both
    // correction marks set the form reads CORR-C.
    EXPECT_EQ(w->Returns().FieldByName("EDelivers").AsString(),
              "^^2012^1099-MISC CORR-C^123456789^FOX & SONS  INC ^987654321^doe@example.com^^");
    w->Returns().Next();
    // The second return has a TIN but no e-mail, and that alone leaves its tag empty.
    EXPECT_EQ(w->Returns().FieldByName("EDelivers").AsString(), "");

    w->SetLocating(true);
    // Moving to the first return again reads its tag anew. The return that had a full tag above
    // now has an empty one.
    w->Returns().First();
    EXPECT_EQ(w->Returns().FieldByName("EDelivers").AsString(), "");
    w->SetLocating(false);
}

TEST_F(TaxChildOutputTest, AW2cTagCarriesTheCorrectedYearAndTheEmployeesSsn)
{
    const int row = FormTypeIndexOfName("W-2C");
    // The W-2C row is given an SSN column in place of TIN, and a year of 2010. The tag must start
    // with that year and not with the 2012 seen in the 1099-MISC tag.
    AddReturns(row, "ACME", {{{"SSN", "987654321"}, {"Email", "ann@example.com"}, {"Year", 2010}}});
    TTaxChild* w = Open(row); // the W-2c's own window
    ASSERT_NE(w, nullptr);
    w->Returns().First();
    EXPECT_EQ(w->Returns().FieldByName("EDelivers").AsString(),
              "^^2010^W-2C^123456789^FOX & SONS  INC ^987654321^ann@example.com^^");
}

TEST_F(TaxChildOutputTest, TheFormsPrinterIsChosenFromTheProgramsListAndCarries1096AndGridText)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "DOE"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"}, {"City", "AKRON"},
                              {"State", "OH"}, {"Zip", "44301"}}});
    ASSERT_NE(w, nullptr);
    // These settings outlive the test, so the old values are kept and the scope guard puts them
    // back on any way out, including an early return or an exception.
    const QChar printerType = std::exchange(PrinterSettings().ConfigLGD, u'G');
    const QString formsPrinter = std::exchange(PrinterSettings().GDIForm, PdfPrinterName);
    const QString reportPrinter = std::exchange(PrinterSettings().GDIReport, PdfPrinterName);
    const auto restore = qScopeGuard([&] {
        PrinterSettings().ConfigLGD = printerType;
        PrinterSettings().GDIForm = formsPrinter;
        PrinterSettings().GDIReport = reportPrinter;
    });
    // The target file is set before BeginPrintJob, since the printer takes it for the next job.
    const QString file = PrintToPdf("forms.pdf");

    QStringList offered;
    prompter.OnDialog([&](QDialog& dialog) {
        auto& setup = static_cast<TPrinterSetupDialog&>(dialog);
        for (int i = 0; i < setup.cbPrinter->count(); ++i)
            offered << setup.cbPrinter->itemText(i);
        // The dialog opens with the forms printer from the settings already selected.
        EXPECT_EQ(setup.SelectedPrinter(), PdfPrinterName);
        return int(QDialog::Accepted);
    });
    w->PreparePrinter();
    EXPECT_EQ(offered, ProgramPrinterNames());
    EXPECT_GT(w->FGrid.PixelsPerInchX(), 0);

    SetInfo1096Copy(false);
    w->BeginPrintJob();
    w->BuildRecipientAddress(false, true);
    EXPECT_EQ(w->RecipientAddressBlock.Lines[1], "1 MAIN ST APT 4B");
    w->PrintTextAt(w->RecipientAddressBlock.Lines[0] + " RECIPIENT", {40, 10});
    w->FPrintJob->NewPage();
    // Amounts are whole numbers of ten-thousandths: 12345000 prints as 1234.50. NewPage before it
    // puts the 1096 on a page of its own behind the recipient's text.
    w->Print1096({3, 12345000, 0}, 17.75);
    w->EndPrintJob();
    const QString printed = PdfText(file);
    EXPECT_TRUE(printed.contains("DOE RECIPIENT")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Fox & Sons, Inc.")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("12-3456789")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1234.50")) << printed.toStdString();

    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_THROW(w->PreparePrinter(), EAbort);
    EXPECT_EQ(prompter.Count(), 0); // Cancel ends it without a word

    // The window's image goes to the report printer of the printer type.
    QString shown;
    prompter.OnDialog([&](QDialog& dialog) {
        shown = dialog.findChild<QLabel*>("lbPrinterToUse")->text();
        return int(QDialog::Rejected);
    });
    // Cancelling here returns false, whereas cancelling PreparePrinter above throws EAbort. The
    // handler reads the printer label before it rejects the dialog.
    EXPECT_FALSE(w->PrintWindow());
    EXPECT_EQ(shown, PdfPrinterName);
}

TEST_F(TaxChildOutputTest, PdfOutputPerRecordAndTheSelectedRecord)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "FIRST"}}, {{"Name1", "SECOND"}, {"Printed", true}}});
    ASSERT_NE(w, nullptr);
    TPrinterInfo pdf;
    GetPrinterInfo(PdfPrinterName, pdf);
    w->FGrid.ReadPrinterGeometry(ProgramPrinter());
    for (const QString name : {"FIRST", "CON"}) {
        // Each name directs the text that follows to a PDF of its own. CON is a reserved device
        // name on Windows and cannot be used for a file, so its page is expected in UNKNOWN.pdf.
        w->SetPdfOutput({true, true, false, dir.path(), name});
        w->PrintTextAt(name + " PAGE", {5, 5});
    }
    w->EndPrintJob();
    EXPECT_TRUE(PdfText(dir.filePath("FIRST.pdf")).contains("FIRST PAGE"));
    EXPECT_TRUE(PdfText(dir.filePath("UNKNOWN.pdf")).contains("CON PAGE"));

    w->Returns().SetIndexName("IX_DEFAULT");
    w->Returns().First();
    prompter.Answer(idYes);
    EXPECT_TRUE(w->SelectRecordToPrint());
    // Both the counter and the bookmark of the confirmed return are kept, and both must point to
    // the row the table stands on.
    EXPECT_EQ(w->PrintRun().SelectedCounter, w->Returns().FieldByName("Counter").AsInteger());
    EXPECT_EQ(w->PrintRun().SelectedBookmark, w->Returns().GetBookmark());
    w->Returns().Next();
    // SECOND is already marked printed, so it is refused: the message is shown and EAbort ends the
    // selection.
    EXPECT_THROW(w->SelectRecordToPrint(), EAbort);
    EXPECT_TRUE(prompter.Last().Text.contains("marked \"Printed\""));
}

TEST_F(TaxChildOutputTest, ReportOutputChoicesCaptionTheDialogAndKeepTheTruncation)
{
    TFrameTestWindow* w = OpenMisc({});
    ASSERT_NE(w, nullptr);
    // The pointers are of type TTaxChild although they are named through TFrameTestWindow. This
    // works for members it inherits; an override declared in TFrameTestWindow would no longer
    // convert to this type.
    const struct {
        bool (TTaxChild::*ask)();
        const char* caption;
    } cases[] = {
        {&TFrameTestWindow::AskControlReportOutput, "Control Report"},
        {&TFrameTestWindow::AskRegisterListingOutput, "Register Listing"},
        {&TFrameTestWindow::AskMissingTINRegisterOutput, "Missing TIN Register"},
        {&TFrameTestWindow::AskTINErrorRegisterOutput, "TIN Matching Error Register"},
        {&TFrameTestWindow::AskCFSPExceptionRegisterOutput, "CFSP Exception Register"},
    };
    for (const auto& c : cases) {
        QString caption;
        prompter.OnDialog([&](QDialog& dialog) {
            auto& choice = static_cast<TfmControlReportDlg&>(dialog);
            caption = choice.windowTitle();
            choice.SetItemIndex(1);
            choice.cbTruncate_TINs->setChecked(true);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE((w->*c.ask)()) << c.caption;
        EXPECT_EQ(caption, c.caption);
        // The same question is asked again and cancelled, which must throw and not return false.
        prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_THROW((w->*c.ask)(), EAbort) << c.caption;
    }
    // Truncation was ticked in the accepted dialogs, and the last dialog of the loop was a
    // cancelled one, so cancelling does not reset it.
    EXPECT_TRUE(w->FTruncateTins);
}

TEST_F(TaxChildOutputTest, EfileCountsReachTheAgencysDialog)
{
    // E is void and counts nowhere. Of the other four only D lacks a TIN, so 1 / 4 gives 25.00%
    // missing and 4 originals.
    TFrameTestWindow* w = OpenMisc({{{"Name1", "A"}, {"TIN", "111111111"}, {"Mag", true}},
                             {{"Name1", "B"}, {"TIN", "222222222"}, {"Mag", true}},
                             {{"Name1", "C"}, {"TIN", "333333333"}, {"Mag", true}},
                             {{"Name1", "D"}, {"Mag", true}},
                             {{"Name1", "E"}, {"TIN", "555555555"}, {"Mag", true}, {"Void", true}}});
    ASSERT_NE(w, nullptr);
    prompter.Answer(idNo);
    // Answering No to the missing-TIN warning stops the count with false; the same call answered
    // Yes goes on.
    EXPECT_FALSE(w->CountEfileReturns(true, false));
    EXPECT_TRUE(prompter.Last().Text.contains("Percentage of TINS missing = 25.00%"));
    prompter.Answer(idYes);
    ASSERT_TRUE(w->CountEfileReturns(true, false));
    EXPECT_EQ(w->FOriginalCount, 4);
    EXPECT_EQ(w->FCorrectedGCount, 0);

    // Starts at -2 so that a dialog that never opens cannot pass for the expected file type 0.
    int preselected = -2;
    prompter.OnDialog([&](QDialog& dialog) {
        auto& drive = static_cast<TfmSelectDrive&>(dialog);
        preselected = drive.FileType();
        EXPECT_TRUE(drive.windowTitle().startsWith("Electronic Reporting Options (1099-MISC"));
        // The label shows the number counted by CountEfileReturns, which therefore has to run
        // before ShowEfileOptions.
        EXPECT_EQ(drive.lbOriginals->text().trimmed(), "4");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(w->ShowEfileOptions("2012"), int(QDialog::Accepted));
    EXPECT_EQ(preselected, 0);
}

TEST_F(TaxChildOutputTest, RecordToolsWorkOnTheCurrentRecord)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "DOE"}, {"TIN", "987654321"}, {"TINType", "SSN"},
                              {"Street", "12 A&B #4 ST"}, {"City", "FORT WAYNE"}}});
    ASSERT_NE(w, nullptr);
    w->Returns().First();

    int filers = -1;
    prompter.OnDialog([&](QDialog& dialog) {
        filers = static_cast<TfmLocateFilers&>(dialog).ListView1->topLevelItemCount();
        return int(QDialog::Accepted);
    });
    w->LocateFilers("987654321");
    EXPECT_EQ(filers, 1);

    QString created;
    prompter.OnDialog([&](QDialog& dialog) {
        created = static_cast<TfmUserInfo&>(dialog).gsCreateUser->text();
        return int(QDialog::Accepted);
    });
    // Insert starts a record that is not yet saved, the state the dialog reports as NOT YET
    // POSTED. Cancel then discards it, so the table keeps its single return.
    w->Returns().Insert();
    w->ShowUserInformation();
    w->Returns().Cancel();
    EXPECT_EQ(created, "NOT YET POSTED");

    IniFile(ZirIniPath()).WriteString(InstallationSection, UspsLookupHostKey, "zip.example.gov");
    QList<QUrl> opened;
    main->LinkOpener = [&](const QUrl& url) {
        opened << url;
        return opened.size() > 1; // the lookup page fails, the help item opens
    };
    w->VerifyAddress({"12 A&B #4 ST", "", "", "FORT WAYNE", "IN", "46802"});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].host(), "zip.example.gov");
    // The & and # must be escaped in the link. Left bare, & would end the parameter after "12 A"
    // and # would start the fragment.
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("address1", QUrl::FullyDecoded), "12 A&B #4 ST");
    // When the configured host cannot be opened, the second link is the default lookup address
    // from the install settings.
    EXPECT_EQ(opened[1].toString(), "https://" + DefaultInstallSettings().UspsLookupAddress);
}

} // namespace
