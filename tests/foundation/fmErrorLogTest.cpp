/*
 * Drives the warning log window and its printing without a user. The scripted prompter records
 * beeps and answers dialogs and file questions, and printed pages go to PDF files that the
 * pdftotext program reads back, so that program must be on the path. Findings and summary lines
 * are gathered first; showing the window counts the findings and then appends the summary and an
 * end line, and closing empties everything. The later tests cover wrapping, type size and a print
 * queue that does not exist.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QComboBox>

#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "platform/PdfPrinter.h"
#include "support/QtPrinters.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"
#include "foundation/fmErrorLog.h"

namespace {

QStringList logLines(const TfmErrorLog& log)
{
    // Text() ends its lines with a newline, so splitting "b\n" gives "b" and an empty entry. Just
    // that last entry is dropped; blank lines inside the log stay, because tests check them.
    QStringList lines = log.Text().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString pdfText(const QString& fileName)
{
    QProcess process;
    // The final "-" sends the text to standard output instead of a file.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    // Without the wait, the read could return before the program has written its text. If the
    // program cannot start, the result is empty and the text checks fail.
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The height of the first word of the page, in points, as pdftotext finds it.
double pdfFirstWordHeight(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    process.waitForFinished();
    // Captures yMin and yMax of a word box; their difference is the height. Being static, the
    // pattern is built once.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">"));
    const auto match = word.match(QString::fromUtf8(process.readAllStandardOutput()));
    // A page without words gives 0, which fails the lower bound of the size test.
    return match.hasMatch() ? match.captured(2).toDouble() - match.captured(1).toDouble() : 0;
}

} // namespace

TEST(WarningLog, ShowingCountsTheFindingsThenAddsTheSummaryAndTheEnd)
{
    TScopedScriptedPrompter prompter;
    TfmErrorLog log;
    log.Clear();
    for (const char* finding : {"Record 1: TIN missing", "Record 2: name missing",
                                "Record 7: amount negative"})
        log.AddLine(QString::fromLatin1(finding));
    log.AddSummaryLine(QStringLiteral("3 records verified"));
    log.AddSummaryLine(QStringLiteral("3 warnings"));
    // Summary lines are kept apart until the window is shown, so two of them leave the count at 3.
    ASSERT_EQ(log.LineCount(), 3);

    log.show();

    // The total is that of the findings. Counted after the summary, the blank lines and the end
    // line were added, it would be 8.
    EXPECT_EQ(log.StatusPane->text(), QStringLiteral(" TOTAL WARNINGS: 3"));
    EXPECT_EQ(logLines(log),
              QStringList({"Record 1: TIN missing", "Record 2: name missing",
                           "Record 7: amount negative", "", "3 records verified", "3 warnings",
                           "", "End of Warning Log"}));
    ASSERT_EQ(prompter.Beeps().size(), 1u);
    EXPECT_EQ(prompter.Beeps()[0], TBeepKind::Default);
}

TEST(WarningLog, ClosingEmptiesTheLogAndTheSummary)
{
    TScopedScriptedPrompter prompter;
    TfmErrorLog log;
    log.setWindowTitle(QStringLiteral("1099-MISC - ACME Warning Log"));
    log.AddLine(QStringLiteral("finding"));
    log.AddSummaryLine(QStringLiteral("summary"));
    log.show();
    log.close();
    // Closing empties the log itself; no call to Clear is needed.
    EXPECT_EQ(log.LineCount(), 0);

    log.show();
    EXPECT_EQ(log.StatusPane->text(), QStringLiteral(" TOTAL WARNINGS: 0"));
    // The old summary must not come back. The window title survives the close and supplies the
    // name in the end line.
    EXPECT_EQ(logLines(log), QStringList({"", "End of 1099-MISC - ACME Warning Log"}));
}

TEST(WarningLog, ClearEmptiesAndClosesTheWindow)
{
    TScopedScriptedPrompter prompter;
    TfmErrorLog log;
    log.AddLine(QStringLiteral("a"));
    log.AddSummaryLine(QStringLiteral("queued"));
    log.show();
    // Called while the window is visible, so it has to hide the window as well as empty it.
    log.Clear();
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.LineCount(), 0);
    log.AddLine(QStringLiteral("b"));
    // Neither the first line nor the summary may remain in front of the new line.
    EXPECT_EQ(log.Text(), QStringLiteral("b\n"));
}

TEST(WarningLog, EscClosesTheWindowFromItsLogControl)
{
    TScopedScriptedPrompter prompter;
    TfmErrorLog log;
    log.show();
    QApplication::setActiveWindow(&log);
    log.REdit->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the log control, not to the window, so the test passes only if a key pressed
    // there also closes the window.
    QApplication::sendEvent(log.REdit, &press);
    EXPECT_FALSE(log.isVisible());
}

TEST(WarningLog, PrintsEveryLineUnderTheCaption)
{
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    TfmErrorLog log;
    log.AddLine(QStringLiteral("Record 12: state code XX is unknown"));
    log.AddLine(QStringLiteral("Record 40: zip code missing"));
    log.show();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Printing after show() puts the end line on paper too, since showing is what appends it.
    log.PrintTo(printer);

    EXPECT_EQ(printer.docName(), QStringLiteral("Warning Log"));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Record 12: state code XX is unknown"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Record 40: zip code missing")));
    EXPECT_TRUE(text.contains(QStringLiteral("End of Warning Log")));
}

TEST(WarningLog, PrintChoosesFromTheProgramsPrintersAndAsksThePdfFile)
{
    TScopedConfigHome config;
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
    TfmErrorLog log;
    log.AddLine(QStringLiteral("Record 7: TIN missing"));
    WritePdfPrinterValues({}); // the PDF printer asks for its file
    QStringList offered;
    prompter.OnDialog([&](QDialog& dialog) {
        // The cast is unchecked and relies on the printer setup being the dialog that Print1Click
        // opens here.
        auto& setup = static_cast<TPrinterSetupDialog&>(dialog);
        for (int i = 0; i < setup.cbPrinter->count(); ++i)
            offered << setup.cbPrinter->itemText(i);
        setup.SelectPrinter(PdfPrinterName);
        return int(QDialog::Accepted);
    });
    const QString pdf = dir.filePath(QStringLiteral("asked.pdf"));
    // The file answer is given before the click because the question is asked inside that call.
    prompter.AnswerFile(pdf);
    log.Print1Click();
    EXPECT_EQ(offered, ProgramPrinterNames());
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Record 7: TIN missing")));

    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    log.Print1Click(); // Cancel prints nothing and asks nothing more
    // The one request is from the first print; the cancelled one must not add a second.
    EXPECT_EQ(prompter.FileRequests().size(), 1u);
}

TEST(WarningLog, LongLinesWrapOnPaperInsteadOfBeingCut)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QString wide;
    // Forty words of four characters and LASTWORD make 168 characters, too wide for one line at
    // this size. Finding the last word shows that the tail of the line reached the paper.
    for (int i = 0; i < 40; ++i)
        wide += QStringLiteral("w%1 ").arg(i, 2, 10, QLatin1Char('0'));
    wide += QStringLiteral("LASTWORD");
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    PrintPlainText(printer, QStringLiteral("t"), wide, font);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("LASTWORD")));
}

TEST(WarningLog, PrintsAsLargeAsTheScreenShowsIt)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TfmErrorLog log;
    log.AddLine(QStringLiteral("Record 7: TIN missing"));
    ASSERT_TRUE(log.PrintTo(printer));
    // The screen's 13 pixels are about 10 points: a line of type, not a hairline.
    const double height = pdfFirstWordHeight(pdf);
    // At 96 dots per inch 13 pixels are 9.75 points. Taken as dots of the 1200 dpi PDF printer
    // they would be about 0.8 points, far below the lower bound.
    EXPECT_GT(height, 7.0);
    EXPECT_LT(height, 14.0);
}

// A job the print system cannot take (its queue is gone) is refused before it
// begins, so the printer stays usable: the next job, on the PDF printer, prints.
TEST(WarningLog, AJobThePrintSystemRefusedLeavesThePdfPrinterUsable)
{
    TScopedConfigHome config;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QStringLiteral("NoSuchQueue"));
    {
        // The inner block ends the painter's life before the printer is set up again.
        QPainter refused;
        EXPECT_FALSE(BeginPrinterPainter(refused, printer));
        EXPECT_FALSE(PrinterCanStart(printer));
        EXPECT_FALSE(refused.isActive());
    }
    // Qt refuses changes such as a new printer name while a printer is active, so a refused job
    // must not leave it in that state.
    EXPECT_NE(printer.printerState(), QPrinter::Active);
    TPdfPrinterValues values;
    // With the file name given and the question bypassed, the job starts without asking. This test
    // has no scripted prompter to answer.
    values.BypassSaveAs = true;
    values.OutputFile = dir.filePath(QStringLiteral("after.pdf"));
    WritePdfPrinterValues(values);
    TPdfPrintJob job;
    // The order is Begin, print, Finish; the PDF is read only after Finish.
    ASSERT_TRUE(job.Begin(printer, {})) << job.Error().toStdString();
    TfmErrorLog log;
    log.AddLine(QStringLiteral("Record 9: printed after all"));
    ASSERT_TRUE(log.PrintTo(printer));
    ASSERT_TRUE(job.Finish()) << job.Error().toStdString();
    EXPECT_TRUE(pdfText(values.OutputFile).contains(QStringLiteral("Record 9: printed after all")));

    // And the warning log itself says so on a queue that is gone.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QStringLiteral("NoSuchQueue"));
    EXPECT_FALSE(log.PrintTo(printer));
    EXPECT_NE(printer.printerState(), QPrinter::Active);
}
