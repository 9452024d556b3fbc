/*
 * Runs report generation, the preview window and PDF printing together and checks them by widget
 * states, page counts and the files written. A fixture builds a table, a report over it and a PDF
 * printer in a temporary folder. Generation is started before the preview is created and advances
 * while the test processes events, so a test can look at the half-finished state or run to the end
 * before it pages, zooms or prints. Printer setup goes through a static hook that some tests
 * replace, while one test answers the real dialogs. The pdfinfo program reads the printed files
 * back.
 */
#include "foundation/QRPrev.h"

#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "platform/MemTable.h"
#include "platform/PdfPrinter.h"
#include "platform/Report.h"
#include "support/RealDialogs.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A report of `rows` lines of 0.25 in under a 0.5 in page header: 39 a page.
class TPreviewFixture {
public:
    // With 39 rows a page the page count is rows / 39 rounded up: 50 or 60 rows give 2 pages, 100
    // give 3 and 200 give 6.
    explicit TPreviewFixture(int rows)
    {
        table.SetTableName(QStringLiteral("PreviewRows"));
        table.FieldDefs = {{QStringLiteral("Seq"), TFieldType::Integer, 0, false}};
        table.IndexDefs = {{QStringLiteral("IX_SEQ"), {QStringLiteral("Seq")}, ixPrimary}};
        table.CreateTable();
        table.Open();
        for (int n = 1; n <= rows; ++n) {
            table.Append();
            table.FieldByName(QStringLiteral("Seq")).SetAsInteger(n);
            table.Post();
        }
        report.Title = QStringLiteral("Test Listing");
        report.DataSet = &table;
        // A slice of 10 records is well below the 39 of a page, so generation takes many rounds
        // and a test can see page 1 while later pages are still to come.
        report.RecordsPerSlice = 10;
        report.PageHeader().Height = 0.5;
        report.PageHeader().AddSystemLabel(TReportLabelKind::PageNumber, {0, 0, 2, 0.2},
                                           QStringLiteral("Page "));
        report.Detail().AddDataLabel({0, 0, 2, 0.25}, QStringLiteral("Seq"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        // The hook is static and outlives the test, so the earlier one is kept and put back in the
        // destructor.
        previousSetup = TrptPreview::PrinterSetupDialog;
    }
    ~TPreviewFixture()
    {
        // The window goes first, while the report and the printer it was created with still exist.
        // If it has already closed and deleted itself the pointer is null, and deleting null does
        // nothing.
        delete preview.data();
        TrptPreview::PrinterSetupDialog = previousSetup;
        // The setting is a pointer to a test's local variable, so it must not stay set after the
        // test. The setup hook is restored for the same reason: a test's lambda holds references
        // to its locals.
        TrptPreview::SuppressPrintDlgSetting = nullptr;
        table.DeleteTable();
    }

    // Starts generation before the window is created. The reference returned is good only until
    // the window is closed and deleted; after that, tests look at the fixture's pointer instead.
    TrptPreview& Open()
    {
        report.StartGeneration();
        preview = TrptPreview::CreatePreview(nullptr, report, printer);
        return *preview;
    }
    // Ends as soon as the report leaves the generating state, whether complete or not, so tests
    // check the outcome themselves.
    void RunToEnd()
    {
        while (report.Generating())
            QApplication::processEvents();
    }
    // Finds a widget below the preview by object name and type, and gives null when no child has
    // both.
    template <typename T>
    T* Child(const char* name) { return preview->findChild<T*>(QLatin1String(name)); }
    // A file that does not exist gives an empty text, which converts to 0. The test of a cancelled
    // setup relies on this to show that nothing was printed.
    int PrintedPages() { return PdfInfo(printer.outputFileName(), QStringLiteral("Pages")).toInt(); }
    static QString PdfInfo(const QString& file, const QString& field)
    {
        if (!QFile::exists(file))
            return {};
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {file});
        process.waitForFinished(30000);
        const QString info = QString::fromUtf8(process.readAllStandardOutput());
        // Takes the text after the first "field:" and cuts it at the line's end: for "Pages:   3"
        // followed by a line break the result is "3". A field that does not occur gives an empty
        // string.
        return info.section(field + u':', 1).section(u'\n', 0, 0).trimmed();
    }

    TMemTable table;
    TReport report;
    QTemporaryDir dir;
    QPrinter printer;
    // Becomes null by itself when the window is deleted, which is how the tests see that closing
    // really destroyed it.
    QPointer<TrptPreview> preview;
    std::function<bool(QPrinter&, QWidget*)> previousSetup;
};

void KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void KeyClicks(QWidget* widget, const QString& text)
{
    // The character code serves as the key code, which holds for digits: '4' and Qt::Key_4 are the
    // same number. For lower-case letters the two differ.
    for (QChar c : text)
        KeyClick(widget, c.unicode(), Qt::NoModifier, QString(c));
}

void MouseClick(QWidget* widget, Qt::MouseButton button)
{
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // On release the button is still named as the one that caused the event, but no button is held
    // any longer.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST(ReportPreview, OpensAt75PercentAndZoomsInStepsOf10UpTo200)
{
    TPreviewFixture f(5);
    TrptPreview& preview = f.Open();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview - Test Listing"));
    EXPECT_EQ(preview.Zoom(), 75);
    EXPECT_EQ(rptPreview, &preview);
    EXPECT_EQ(preview.geometry().topLeft(), QPoint(10, 35));

    f.RunToEnd();
    // A report of at most two pages is shown at full size as it arrives.
    EXPECT_EQ(preview.Zoom(), 100);
    // Starts again from 75 so that each step can be followed: plus gives 85, a left click 95 and a
    // right click 85 again.
    preview.SetZoom(75);
    KeyClick(&preview, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    EXPECT_EQ(preview.Zoom(), 85);
    // The clicks must reach the page view inside the scroll area, not the scroll area itself.
    QWidget* view = static_cast<QScrollArea*>(f.Child<QWidget>("QRPreview"))->widget();
    MouseClick(view, Qt::LeftButton);
    EXPECT_EQ(preview.Zoom(), 95);
    MouseClick(view, Qt::RightButton);
    EXPECT_EQ(preview.Zoom(), 85);
    // From 85 the eleventh step gives 195 and the twelfth would give 205, so it stops at 200 and
    // the remaining calls change nothing.
    for (int i = 0; i < 20; ++i)
        preview.ZoomIn();
    EXPECT_EQ(preview.Zoom(), 200);
    preview.sbZoomOneToOneClick();
    EXPECT_EQ(preview.Zoom(), 100);
    // The button for full size is off because the zoom is already 100, while fitting to the window
    // is still offered.
    EXPECT_FALSE(f.Child<QToolButton>("sbZoomOneToOne")->isEnabled());
    EXPECT_TRUE(f.Child<QToolButton>("sbZoomToFit")->isEnabled());
}

TEST(ReportPreview, ShowsFirstPagesWhileGeneratingThenPageCountAndExit)
{
    TPreviewFixture f(200);   // 6 pages
    TrptPreview& preview = f.Open();
    // Processes events only until the first page is there. Five more pages follow, so the buttons
    // are seen in their state during generation.
    while (f.report.PageCount() < 1)
        QApplication::processEvents();
    EXPECT_TRUE(f.report.Generating());
    EXPECT_FALSE(f.Child<QToolButton>("sbPrint")->isEnabled());
    EXPECT_FALSE(f.Child<QLineEdit>("edGoTo")->isEnabled());
    EXPECT_EQ(f.Child<QToolButton>("sbClose")->text(), QStringLiteral("&Cancel"));
    f.RunToEnd();
    EXPECT_TRUE(preview.Completed());
    EXPECT_EQ(f.Child<QLabel>("pnPageCount")->text(), QStringLiteral("Page 1 of 6"));
    EXPECT_FALSE(f.Child<QLabel>("pnPageCount")->isHidden());
    EXPECT_EQ(f.Child<QToolButton>("sbClose")->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(f.Child<QToolButton>("sbClose")->toolTip(), QStringLiteral("Exit this preview"));
    EXPECT_TRUE(f.Child<QToolButton>("sbPrint")->isEnabled());
    EXPECT_FALSE(f.Child<QToolButton>("sbPrior")->isEnabled());

    // With Ctrl the key goes to the last page; Page Up without it goes back a single page, from 6
    // to 5.
    KeyClick(&preview, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(preview.CurrentPage(), 6);
    EXPECT_EQ(f.Child<QLabel>("pnPageCount")->text(), QStringLiteral("Page 6 of 6"));
    EXPECT_FALSE(f.Child<QToolButton>("sbNext")->isEnabled());
    KeyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.CurrentPage(), 5);
    KeyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.CurrentPage(), 1);
}

TEST(ReportPreview, ClosingWhileGeneratingAsksAndNoKeepsGenerating)
{
    TScopedScriptedPrompter prompter;
    // 2000 rows are enough for the report to be still generating at both attempts to close.
    TPreviewFixture f(2000);
    TrptPreview& preview = f.Open();
    // The answer is queued before the click, because the question is asked and answered inside
    // that call.
    prompter.Answer(idNo);
    preview.sbCloseClick();
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text,
              QStringLiteral("Preview - Test Listing\r\nhas not finished!\r\n\r\nDo you want to abort?"));
    EXPECT_TRUE(preview.isVisible());
    EXPECT_TRUE(f.report.Generating());

    prompter.Answer(idYes);
    preview.sbCloseClick();
    // The window is deleted later, not at once, and no event loop runs here to do it. The pending
    // deletions are therefore carried out by hand before the pointers are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.report.State(), TReportState::Cancelled);
    EXPECT_TRUE(f.preview.isNull());
    EXPECT_EQ(rptPreview, nullptr);
}

TEST(ReportPreview, PageEditRefusesNumbersOutsideThePages)
{
    TScopedScriptedPrompter prompter;
    TPreviewFixture f(100);   // 3 pages
    TrptPreview& preview = f.Open();
    f.RunToEnd();
    preview.sbGoToClick();
    QLineEdit* edit = f.Child<QLineEdit>("edGoTo");
    // The length follows the number of digits in the page count: one digit is enough for 3 pages.
    EXPECT_EQ(edit->maxLength(), 1);
    for (const char* text : {"4", "0"}) {
        SCOPED_TRACE(text);
        // Counted anew in each pass, so that exactly one beep per refused number is proved and not
        // just a total.
        const size_t beeps = prompter.Beeps().size();
        edit->clear();
        KeyClicks(edit, QLatin1String(text));
        // The refused digit is taken out of the edit again and the page does not change. 4 lies
        // just above the last page and 0 just below the first.
        EXPECT_EQ(edit->text(), QString());
        EXPECT_EQ(prompter.Beeps().size(), beeps + 1);
        EXPECT_EQ(preview.CurrentPage(), 1);
    }
    // A valid number changes the page as it is typed, without the Enter key.
    KeyClicks(edit, QStringLiteral("3"));
    EXPECT_EQ(preview.CurrentPage(), 3);
}

TEST(ReportPreview, PrintAsksForSetupAndPrintsTheChosenPages)
{
    TPreviewFixture f(100);   // 3 pages
    TrptPreview& preview = f.Open();
    f.RunToEnd();
    int setups = 0;
    // Stands in for the setup dialog. Returning true means accepted, and the range 2 to 3 it
    // leaves on the printer is why 2 of the 3 pages are printed.
    TrptPreview::PrinterSetupDialog = [&](QPrinter& printer, QWidget*) {
        ++setups;
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    };
    preview.sbPrintClick();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(f.PrintedPages(), 2);
    // A setup asked for by the print itself does not count for the next print.
    EXPECT_FALSE(preview.SetupDone());
    EXPECT_TRUE(f.Child<QToolButton>("sbPrint")->isEnabled());

    // Right after a setup the print goes straight on.
    preview.sbSetupClick();
    EXPECT_TRUE(preview.SetupDone());
    // The hook ran again for the setup click and set the range back to 2 to 3, so the range is
    // widened here. The print that follows does not call the hook: the count stays at 2 and all 3
    // pages come out.
    f.printer.setPrintRange(QPrinter::AllPages);
    preview.sbPrintClick();
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(f.PrintedPages(), 3);
}

TEST(ReportPreview, CancelledSetupPrintsNothingAndTheSettingSkipsIt)
{
    TPreviewFixture f(10);
    TrptPreview& preview = f.Open();
    f.RunToEnd();
    int setups = 0;
    TrptPreview::PrinterSetupDialog = [&](QPrinter&, QWidget*) {
        ++setups;
        // Returning false means the dialog was cancelled, and the print stops before a file is
        // written.
        return false;
    };
    preview.sbPrintClick();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(f.PrintedPages(), 0);

    const bool suppress = true;
    // The preview reads the setting through this pointer, so the variable has to live until the
    // print is done. With it true the hook is not called, the count stays at 1, and the single
    // page is printed.
    TrptPreview::SuppressPrintDlgSetting = &suppress;
    preview.sbPrintClick();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(f.PrintedPages(), 1);
}

TEST(ReportPreview, ReportPreviewReturnsWhenTheWindowCloses)
{
    TPreviewFixture f(50);
    // Preview calls this handler to get its window and returns only once that window is closed, so
    // the close has to be arranged before the call.
    f.report.OnPreview = [&](TReport& report) {
        f.preview = TrptPreview::CreatePreview(nullptr, report, f.printer);
        // Queued, so the close runs from the event loop after the report has finished sending its
        // signal, and not in the middle of it.
        QObject::connect(&report, &TReport::GenerationFinished, f.preview.data(),
                         [&] { f.preview->close(); }, Qt::QueuedConnection);
    };
    f.report.Preview();
    EXPECT_EQ(f.report.State(), TReportState::Complete);
    EXPECT_EQ(f.report.PageCount(), 2);
}

TEST(ReportPreview, FailedGenerationClosesThePreviewAndRaises)
{
    TScopedScriptedPrompter prompter;
    TPreviewFixture f(50);
    // The first detail band already throws, so generation fails while the preview is open. The
    // same exception type must come out of the Preview call, and the user is asked nothing.
    f.report.Detail().BeforePrint = [](TReportBand&, bool&) {
        throw EReportError(QStringLiteral("no data"));
    };
    f.report.OnPreview = [&](TReport& report) {
        f.preview = TrptPreview::CreatePreview(nullptr, report, f.printer);
    };
    EXPECT_THROW(f.report.Preview(), EReportError);
    EXPECT_EQ(prompter.Count(), 0);
}

// Printed for real from the preview to the PDF printer: the printer setup and
// the file question answered with keys and the mouse, on letter paper, and a
// second print works as the first.
TEST(ReportPreview, PrintsToPdfFilesThroughTheSetupAndTheFileQuestionOneAfterAnother)
{
    TScopedConfigHome home;
    TPreviewFixture f(60);   // 2 pages
    TRealDialogs dialogs;
    const QString folder = QDir(f.dir.path()).absolutePath();
    // The setting only points to the local string; it is cleared at the end of the test before
    // that string goes away.
    PdfOutputFolderSetting = &folder;
    TPrinterInfo info;
    GetPrinterInfo(PdfPrinterName, info);
    ProgramPrinter().setPageSize(QPageSize(QPageSize::A4)); // what the platform would have
    f.report.StartGeneration();
    f.preview = TrptPreview::CreatePreview(nullptr, f.report, ProgramPrinter());
    f.RunToEnd();
    ASSERT_EQ(f.report.PageCount(), 2);

    for (const char* name : {"first.pdf", "second.pdf"}) {
        SCOPED_TRACE(name);
        const QString file = QDir(folder).filePath(QLatin1String(name));
        // Both answers are lined up before the print button is clicked, because the dialogs run
        // inside that click. They are used in order: first the printer setup, then the question
        // for the file.
        dialogs.Then([&](QWidget& setup) {
            EXPECT_EQ(setup.windowTitle(), QStringLiteral("Print Setup"));
            EXPECT_EQ(setup.parentWidget(), f.preview.data());
            EXPECT_TRUE(setup.windowFlags() & Qt::WindowStaysOnTopHint) << "the preview stays on top";
            auto* printers = setup.findChild<QComboBox*>(QStringLiteral("cbPrinter"));
            ASSERT_NE(printers, nullptr);
            // Typing the name into the combo box selects the printer as a user would do it from
            // the keyboard.
            QTest::keyClicks(printers, PdfPrinterName);
            EXPECT_EQ(printers->currentText(), PdfPrinterName);
            ClickButton(setup, "OKBtn");
        });
        dialogs.Then([&](QWidget& save) {
            EXPECT_EQ(save.parentWidget(), f.preview.data());
            EXPECT_TRUE(save.windowFlags() & Qt::WindowStaysOnTopHint);
            SaveFileAs(save, QLatin1String(name));
        });
        ClickButton(f.Child<QToolButton>("sbPrint"));
        EXPECT_EQ(TPreviewFixture::PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("2"));
        const QString size = TPreviewFixture::PdfInfo(file, QStringLiteral("Page size"));
        // Letter paper is 8.5 by 11 inches, which at 72 points an inch gives 612 x 792. The
        // printer was set to A4 above, so this size shows that the program chose the paper itself.
        EXPECT_TRUE(size.startsWith(QStringLiteral("612 x 792 pts"))) << size.toStdString();
        // No file with this ending may be left beside the finished PDF.
        EXPECT_FALSE(QFile::exists(file + QStringLiteral(".job")));
    }
    ClickButton(f.Child<QToolButton>("sbClose"));
    // Carries out the pending deletion of the closed window, so that the check on the pointer is
    // meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.preview.isNull());
    PdfOutputFolderSetting = nullptr;
}

// A printer told to write a PDF without a file refuses the job plainly and
// stays usable for the next one.
TEST(ReportPreview, APdfJobWithoutAFileLeavesThePrinterUsable)
{
    TPreviewFixture f(1);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_THROW(f.report.Print(printer), EReportError);
    const QString after = f.dir.filePath(QStringLiteral("after.pdf"));
    printer.setOutputFileName(after);
    // QPrinter ignores a new file name while a job is active, so reading the name back shows
    // whether the refused job was really ended.
    EXPECT_EQ(printer.outputFileName(), after) << "the printer stayed busy";
    f.report.Print(printer);
    EXPECT_EQ(TPreviewFixture::PdfInfo(after, QStringLiteral("Pages")), QStringLiteral("1"));
}
