#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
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
    QStringList lines = log.Text().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString pdfText(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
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
    ASSERT_EQ(log.LineCount(), 3);

    log.show();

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
    EXPECT_EQ(log.LineCount(), 0);

    log.show();
    EXPECT_EQ(log.StatusPane->text(), QStringLiteral(" TOTAL WARNINGS: 0"));
    EXPECT_EQ(logLines(log), QStringList({"", "End of 1099-MISC - ACME Warning Log"}));
}

TEST(WarningLog, ClearEmptiesAndClosesTheWindow)
{
    TScopedScriptedPrompter prompter;
    TfmErrorLog log;
    log.AddLine(QStringLiteral("a"));
    log.AddSummaryLine(QStringLiteral("queued"));
    log.show();
    log.Clear();
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.LineCount(), 0);
    log.AddLine(QStringLiteral("b"));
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
        auto& setup = static_cast<TPrinterSetupDialog&>(dialog);
        for (int i = 0; i < setup.cbPrinter->count(); ++i)
            offered << setup.cbPrinter->itemText(i);
        setup.SelectPrinter(PdfPrinterName);
        return int(QDialog::Accepted);
    });
    const QString pdf = dir.filePath(QStringLiteral("asked.pdf"));
    prompter.AnswerFile(pdf);
    log.Print1Click();
    EXPECT_EQ(offered, ProgramPrinterNames());
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Record 7: TIN missing")));

    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    log.Print1Click(); // Cancel prints nothing and asks nothing more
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
    for (int i = 0; i < 40; ++i)
        wide += QStringLiteral("w%1 ").arg(i, 2, 10, QLatin1Char('0'));
    wide += QStringLiteral("LASTWORD");
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    PrintPlainText(printer, QStringLiteral("t"), wide, font);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("LASTWORD")));
}
