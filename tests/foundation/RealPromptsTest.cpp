// The program's own boxes and dialogs, opened for real and answered with the
// mouse and the keyboard: whose window they belong to, that they show above
// the windows that stay on top, where the Save PDF question opens, and the
// PDF printer's refusal of a file it cannot write.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/PelmMessages.h"
#include "foundation/PrinterSetupDialog.h"
#include "platform/PdfPrinter.h"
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
        SaveFileAs(window, QStringLiteral("register.pdf"));
    });
    QString chosen;
    EXPECT_TRUE(AskPdfOutputFile(chosen));
    EXPECT_EQ(chosen, folder + QStringLiteral("/register.pdf"));
    PdfOutputFolderSetting = nullptr;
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
