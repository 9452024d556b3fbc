// The program's own boxes and dialogs, opened for real and answered with the
// mouse and the keyboard: whose window they belong to, that they show above
// the windows that stay on top, where the Save PDF question opens, and a
// report printed from its preview to a PDF file, twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/QRPrev.h"
#include "platform/MemTable.h"
#include "platform/PdfPrinter.h"
#include "platform/Report.h"
#include "support/RealDialogs.h"
#include "support/ScopedConfigHome.h"

namespace {

// A window of the program that stays on top, as the print options, the
// e-file dialog and the report preview do, with a Close button.
class TStayOnTopDialog : public QDialog {
public:
    TStayOnTopDialog() : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
    {
        setWindowTitle(QStringLiteral("Print Options"));
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        close->setObjectName(QStringLiteral("bCancel"));
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        (new QVBoxLayout(this))->addWidget(close);
    }
};

// The name typed into a file dialog and Save pressed.
void SaveAs(QWidget& window, const QString& name)
{
    auto* dialog = qobject_cast<QFileDialog*>(&window);
    ASSERT_NE(dialog, nullptr) << window.metaObject()->className();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    // The name's completions, shown as typed, would take the click.
    if (QWidget* completions = QApplication::activePopupWidget())
        completions->close();
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    QPushButton* save = buttons->button(QDialogButtonBox::Save);
    ClickButton(save ? save : buttons->button(QDialogButtonBox::Open));
}

QString PdfInfo(const QString& file, const QString& field)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    return info.section(field + u':', 1).section(u'\n', 0, 0).trimmed();
}

} // namespace

TEST(RealPrompts, ABoxBelongsToTheWindowThatAskedAndShowsAboveTheWindowsThatStayOnTop)
{
    TRealDialogs dialogs;
    TStayOnTopDialog asker;
    asker.show();
    asker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&asker));
    dialogs.Then([&](QWidget& box) {
        EXPECT_EQ(box.parentWidget(), &asker);
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint) << "hidden under the asking window otherwise";
        ClickButton(box, QMessageBox::No);
    });
    EXPECT_FALSE(ConfirmQuestion(QStringLiteral("Okay to print")));
    dialogs.Then([](QWidget& box) { ClickButton(box, QMessageBox::Ok); });
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Done."), QStringLiteral("Print"), mbOK, mbDefFirst, mbIconInformation),
              idOK);
    EXPECT_EQ(dialogs.Shown().size(), 2);
}

TEST(RealPrompts, APromptFromARunningDialogIsItsOwnAndTheDialogClosesAfter)
{
    TRealDialogs dialogs;
    TStayOnTopDialog running;
    QPointer<QWidget> owner;
    dialogs.Then([&](QWidget& shown) {
        EXPECT_EQ(&shown, &running);
        dialogs.Then([&](QWidget& box) {
            owner = box.parentWidget();
            ClickButton(box, QMessageBox::Yes);
        });
        EXPECT_TRUE(ConfirmQuestion(QStringLiteral("Okay to close")));
        ClickButton(shown, "bCancel");
    });
    EXPECT_EQ(Prompter().RunDialog(running), QDialog::Rejected);
    EXPECT_EQ(owner.data(), &running);
    EXPECT_FALSE(running.isVisible());
}

TEST(RealPrompts, SavePdfOpensInThePdfOutputFolder)
{
    TRealDialogs dialogs;
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absoluteFilePath(QStringLiteral("PDF"));
    ASSERT_TRUE(QDir().mkpath(folder));
    PdfOutputFolderSetting = &folder;
    dialogs.Then([&](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), folder);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save PDF File As"));
        SaveAs(window, QStringLiteral("register.pdf"));
    });
    QString chosen;
    EXPECT_TRUE(AskPdfOutputFile(chosen));
    EXPECT_EQ(chosen, folder + QStringLiteral("/register.pdf"));
    PdfOutputFolderSetting = nullptr;
}

// The preview prints to the PDF printer through the printer setup and the
// file question, on letter paper, and a second print works as the first.
TEST(RealPrompts, AReportPrintsFromItsPreviewToPdfFilesOneAfterAnother)
{
    TScopedConfigHome home;
    TRealDialogs dialogs;
    QTemporaryDir dir;
    TMemTable table;
    table.SetTableName(QStringLiteral("PreviewRows"));
    table.FieldDefs = {{QStringLiteral("Seq"), TFieldType::Integer, 0, false}};
    table.IndexDefs = {{QStringLiteral("IX_SEQ"), {QStringLiteral("Seq")}, ixPrimary}};
    table.CreateTable();
    table.Open();
    for (int n = 1; n <= 60; ++n) {
        table.Append();
        table.FieldByName(QStringLiteral("Seq")).SetAsInteger(n);
        table.Post();
    }
    TReport report;
    report.Title = QStringLiteral("Control Report");
    report.DataSet = &table;
    report.PageHeader().Height = 0.5;
    report.Detail().AddDataLabel({0, 0, 2, 0.25}, QStringLiteral("Seq"));

    const QString folder = QDir(dir.path()).absolutePath();
    PdfOutputFolderSetting = &folder;
    TPrinterInfo info;
    GetPrinterInfo(PdfPrinterName, info);
    ProgramPrinter().setPageSize(QPageSize(QPageSize::A4)); // what the platform would have
    report.StartGeneration();
    QPointer<TrptPreview> preview = TrptPreview::CreatePreview(nullptr, report, ProgramPrinter());
    while (report.Generating())
        QCoreApplication::processEvents();
    ASSERT_EQ(report.PageCount(), 2);

    for (const char* name : {"first.pdf", "second.pdf"}) {
        SCOPED_TRACE(name);
        const QString file = QDir(folder).filePath(QLatin1String(name));
        dialogs.Then([&](QWidget& setup) {
            EXPECT_EQ(setup.windowTitle(), QStringLiteral("Print Setup"));
            EXPECT_EQ(setup.parentWidget(), preview.data());
            EXPECT_TRUE(setup.windowFlags() & Qt::WindowStaysOnTopHint) << "the preview stays on top";
            auto* printers = setup.findChild<QComboBox*>(QStringLiteral("cbPrinter"));
            ASSERT_NE(printers, nullptr);
            QTest::keyClicks(printers, PdfPrinterName);
            EXPECT_EQ(printers->currentText(), PdfPrinterName);
            ClickButton(setup, "OKBtn");
        });
        dialogs.Then([&](QWidget& save) {
            EXPECT_TRUE(save.windowFlags() & Qt::WindowStaysOnTopHint);
            SaveAs(save, QLatin1String(name));
        });
        ClickButton(preview->findChild<QToolButton*>(QStringLiteral("sbPrint")));
        EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("2"));
        EXPECT_TRUE(PdfInfo(file, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts")))
            << PdfInfo(file, QStringLiteral("Page size")).toStdString();
        EXPECT_FALSE(QFile::exists(file + QStringLiteral(".job")));
    }
    ClickButton(preview->findChild<QToolButton*>(QStringLiteral("sbClose")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
    PdfOutputFolderSetting = nullptr;
    table.Close();
    table.DeleteTable();
}

// A printer told to write a PDF without a file refuses the job plainly and
// stays usable for the next one.
TEST(RealPrompts, APdfJobWithoutAFileLeavesThePrinterUsable)
{
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    TMemTable table;
    table.SetTableName(QStringLiteral("OneRow"));
    table.FieldDefs = {{QStringLiteral("Seq"), TFieldType::Integer, 0, false}};
    table.IndexDefs = {{QStringLiteral("IX_SEQ"), {QStringLiteral("Seq")}, ixPrimary}};
    table.CreateTable();
    table.Open();
    TReport report;
    report.DataSet = &table;
    EXPECT_THROW(report.Print(printer), EReportError);
    printer.setOutputFileName(dir.filePath(QStringLiteral("after.pdf")));
    EXPECT_EQ(printer.outputFileName(), dir.filePath(QStringLiteral("after.pdf")));
    report.Print(printer);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("after.pdf"))));
    table.Close();
    table.DeleteTable();
}

// A folder the PDF cannot be written to is said before the printer starts.
TEST(RealPrompts, APdfFileThatCannotBeWrittenIsToldAndThePrinterStaysUsable)
{
    TScopedConfigHome home;
    QTemporaryDir dir;
    QPrinter printer;
    TPdfPrintJob job;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    EXPECT_FALSE(job.Begin(printer, [&](QString& name) {
        name = missing;
        return true;
    }));
    EXPECT_TRUE(job.Error().startsWith(QStringLiteral("The PDF file "))) << job.Error().toStdString();
    const QString good = dir.filePath(QStringLiteral("out.pdf"));
    TPdfPrintJob next;
    ASSERT_TRUE(next.Begin(printer, [&](QString& name) {
        name = good;
        return true;
    }));
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    painter.end();
    EXPECT_TRUE(next.Finish()) << next.Error().toStdString();
    EXPECT_TRUE(QFile::exists(good));
}
