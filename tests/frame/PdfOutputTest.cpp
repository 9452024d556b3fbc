// The PDF printer's values set per record, its files: asked for or bypassed,
// combined through the run, protected with a password kept in memory.
#include "frame/PdfOutput.h"
#include "frame/PrintJob.h"

#include "foundation/PelmSystem.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"
#include "support/QtPrinters.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks how the output options of a record become the PDF printer's stored values, and which
// files the print jobs then write. A job reads those values when it begins, so they have to be
// written first. Tests of the values alone use this fake job, which logs its begin and end and
// notes the output file stored at each begin. Tests of the files run real jobs and read the text
// back with pdftotext. The run and the password outlast a single job, so the fixture clears both
// before each test.
class TFakeJob : public TPdfJobControl {
public:
    bool Printing() const override { return FPrinting; }
    void EndJob() override { FEvents << "end"; FPrinting = false; }
    void BeginJob() override { FEvents << "begin:" + ReadPdfPrinterValues().OutputFile; FPrinting = true; }
    bool FPrinting = true;
    QStringList FEvents;
};

// Needs pdftotext on the path. The "-" sends the text to standard output, and a tool that fails or
// refuses the file leaves an empty string, not an error.
QString PdfText(const QString& file, const QString& password = {})
{
    QProcess process;
    QStringList arguments;
    if (!password.isEmpty())
        arguments << "-upw" << password;
    arguments << file << "-";
    process.start("pdftotext", arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void PrintPage(TPrintJob& job, const QString& text)
{
    job.BeginJob();
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its own checks
    // of the files.
    ASSERT_TRUE(job.Printing());
    job.Painter()->setFont(QFont("Liberation Sans", 14));
    job.Painter()->drawText(100, 200, text);
    job.EndJob();
}

class PdfOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Forgets which files the run has written so far and the password in memory, so that no
        // test combines with or secures by what an earlier one left.
        ForgetPdfPrinterRun();
        SetPdfPrinterUserPassword({});
        TPrinterInfo info;
        GetPrinterInfo(PdfPrinterName, info);
        FFolder = FDir.path();
    }
    TScopedConfigHome FConfig;
    TScopedScriptedPrompter FPrompter;
    QTemporaryDir FDir;
    QString FFolder;
};

} // namespace

TEST_F(PdfOutputTest, PerRecordEndsTheJobWritesTheValuesAndBeginsAnother)
{
    TFakeJob job;
    // The fields are the switch, per record, combine, folder and name. Blanks around folder and
    // name are dropped, while the one inside "DOE PAT" stays.
    SetPdfOutput({true, true, false, " " + FFolder + " ", " DOE PAT "}, &job);
    const TPdfPrinterValues values = ReadPdfPrinterValues();
    EXPECT_TRUE(values.BypassSaveAs);
    EXPECT_EQ(values.OutputFile, FFolder + "/DOE PAT.pdf");
    EXPECT_EQ(values.CombinePDFs, 0);
    // The begin entry already carries the new file name, which proves the order: end the running
    // job, write the values, begin the next.
    EXPECT_EQ(job.FEvents, (QStringList{"end", "begin:" + FFolder + "/DOE PAT.pdf"}));
}

TEST_F(PdfOutputTest, NotPerRecordAsksAndLeavesTheJobAlone)
{
    TFakeJob job;
    SetPdfOutput({true, false, true, FFolder, "X"}, &job);
    const TPdfPrinterValues values = ReadPdfPrinterValues();
    EXPECT_FALSE(values.BypassSaveAs);
    EXPECT_EQ(values.OutputFile, QString());
    EXPECT_EQ(values.CombinePDFs, 1);
    EXPECT_TRUE(job.FEvents.isEmpty());
    // With the switch off the values stay as the call before left them; had this one written
    // anything, the name "Y" would show in the output file.
    SetPdfOutput({false, true, true, FFolder, "Y"}, &job); // off: nothing at all
    EXPECT_EQ(ReadPdfPrinterValues().OutputFile, QString());
}

TEST_F(PdfOutputTest, NamesUnfitForAFileBecomeUnknownInTheFolder)
{
    // A reserved device name, wildcards, dot names, blanks, separators of both kinds and a control
    // character. A name with a separator could otherwise lead out of the folder.
    const QStringList bad{"CON", "A?B", "..", ".", "", "   ", "a/b", "..\\..\\x", QString("x") + QChar(7) + "y"};
    for (const QString& name : bad) {
        TFakeJob job;
        SetPdfOutput({true, true, false, FFolder, name}, &job);
        const TPdfPrinterValues values = ReadPdfPrinterValues();
        EXPECT_EQ(values.OutputFile, FFolder + "/UNKNOWN.pdf") << name.toStdString();
        // Several records can end up in UNKNOWN.pdf, so combining is turned on although it wasn't
        // asked for: the value is 1 instead of 0, and 2 where combining was requested.
        EXPECT_EQ(values.CombinePDFs, 1) << name.toStdString();
        SetPdfOutput({true, true, true, FFolder, name}, &job);
        EXPECT_EQ(ReadPdfPrinterValues().CombinePDFs, 2) << name.toStdString();
    }
}

TEST_F(PdfOutputTest, JobsOfOneRecordFileAndCombinedUnknownFile)
{
    TPrintJob job(ProgramPrinter());
    SetPdfOutput({true, true, false, FFolder, "DOE"}, &job);
    PrintPage(job, "FIRST RECIPIENT");
    // "A?" and "B*" are both unfit, so the second and third pages share UNKNOWN.pdf; the later job
    // must add to the file and not replace it.
    SetPdfOutput({true, true, false, FFolder, "A?"}, &job);
    PrintPage(job, "SECOND RECIPIENT");
    SetPdfOutput({true, true, false, FFolder, "B*"}, &job);
    PrintPage(job, "THIRD RECIPIENT");

    EXPECT_TRUE(PdfText(FFolder + "/DOE.pdf").contains("FIRST RECIPIENT"));
    const QString unknown = PdfText(FFolder + "/UNKNOWN.pdf");
    EXPECT_TRUE(unknown.contains("SECOND RECIPIENT")) << unknown.toStdString();
    EXPECT_TRUE(unknown.contains("THIRD RECIPIENT")) << unknown.toStdString();
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files), (QStringList{"DOE.pdf", "UNKNOWN.pdf"}));
}

TEST_F(PdfOutputTest, AskedFileAndCancelledQuestionWritesNothing)
{
    WritePdfPrinterValues({});
    TPrintJob job(ProgramPrinter());
    // An empty answer stands for a cancelled file question. PrintPage isn't used here because it
    // insists on a job that has begun.
    FPrompter.AnswerFile(QString());
    job.BeginJob();
    EXPECT_FALSE(job.Printing());
    EXPECT_TRUE(QDir(FFolder).entryList(QDir::Files).isEmpty());

    FPrompter.AnswerFile(FFolder + "/chosen.pdf");
    PrintPage(job, "CHOSEN FILE");
    EXPECT_TRUE(PdfText(FFolder + "/chosen.pdf").contains("CHOSEN FILE"));
}

TEST_F(PdfOutputTest, SecuredFileOpensOnlyWithThePasswordThatWasNeverStored)
{
    SetSecuredPdfOutput({true, FFolder, "s3cret-Pw", "STATEMENT 1"});
    const TPdfPrinterValues values = ReadPdfPrinterValues();
    EXPECT_TRUE(values.AddSecurity);
    EXPECT_EQ(values.CombinePDFs, 0);
    // The "?" is the fallback for a missing entry, so an empty result means that the entry exists
    // and holds nothing.
    EXPECT_EQ(RegSettings(PdfPrinterName).ReadString({}, "UserPassword", "?"), QString());
    TPrintJob job(ProgramPrinter());
    PrintPage(job, "AGGREGATE STATEMENT");
    const QString file = FFolder + "/STATEMENT 1.pdf";
    EXPECT_TRUE(QFile::exists(file));
    // An empty text would also come from a failing tool; the next check, which reads the same file
    // with the password, rules that out.
    EXPECT_FALSE(PdfText(file).contains("AGGREGATE STATEMENT"));
    EXPECT_TRUE(PdfText(file, "s3cret-Pw").contains("AGGREGATE STATEMENT"));
    // Searches the raw settings file, so the password would be found under whatever entry it had
    // been written.
    QFile settings(RegSettings(PdfPrinterName).FileName());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("s3cret-Pw"));
}
