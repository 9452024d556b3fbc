/*
 * Shows a picture of a window and prints it on the program's shared printer when OK is pressed.
 * SetWindow takes the picture and must come before printing, since a missing image is reported as
 * a printer error. SetPrinter and the setup button both act on the shared printer, and the label
 * is refreshed from it, so it names the printer the job will use.
 */
#include "printing/PrtWin.h"

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/Prompter.h"
#include "platform/Abort.h"
#include "platform/PdfPrinter.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TPrintWindow::TPrintWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintWindow"));
    setWindowTitle(QStringLiteral("Print Window (Screen Print)"));
    auto* printerGroup = new QGroupBox(QStringLiteral(" Printer Selected "), this);
    lbPrinterToUse = new QLabel(printerGroup);
    lbPrinterToUse->setObjectName(QStringLiteral("lbPrinterToUse"));
    sbPrinterSetup = new QToolButton(printerGroup);
    sbPrinterSetup->setObjectName(QStringLiteral("sbPrinterSetup"));
    sbPrinterSetup->setText(QStringLiteral("..."));
    sbPrinterSetup->setToolTip(QStringLiteral("Printer setup"));
    auto* printerRow = new QHBoxLayout(printerGroup);
    printerRow->addWidget(lbPrinterToUse, 1);
    printerRow->addWidget(sbPrinterSetup);
    gbWindowToPrint = new QGroupBox(this);
    gbWindowToPrint->setObjectName(QStringLiteral("gbWindowToPrint"));
    imFormToPrint = new QLabel(gbWindowToPrint);
    imFormToPrint->setObjectName(QStringLiteral("imFormToPrint"));
    // The same size as the part SetWindow cuts out for the preview.
    imFormToPrint->setFixedSize(300, 197);
    auto* imageColumn = new QVBoxLayout(gbWindowToPrint);
    imageColumn->addWidget(imFormToPrint);
    imageColumn->addWidget(new QLabel(QStringLiteral("(partial view of window)"), gbWindowToPrint));
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setDefault(true);
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    connect(pbOK, &QPushButton::clicked, this, &TPrintWindow::accept);
    connect(pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The label is read again only when the setup reports success.
    connect(sbPrinterSetup, &QToolButton::clicked, this, [this] {
        if (RunPrinterSetup(this))
            ShowPrinter();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addWidget(gbWindowToPrint);
    layout->addLayout(buttons);
}

// The image is taken at this moment, so later changes in the window do not reach the print. The
// whole image is kept for printing, while the preview gets only its upper left 300 by 197 pixels.
// A null window leaves caption and image empty.
void TPrintWindow::SetWindow(QWidget* window)
{
    FWindow = window;
    FCaption = window ? window->windowTitle() : QString();
    FImage = window ? window->grab() : QPixmap();
    imFormToPrint->setPixmap(FImage.copy(0, 0, 300, 197));
    gbWindowToPrint->setTitle(u' ' + FCaption + u' ');
}

// An empty name asks for the default and so brings no warning. The label shows the name read back
// from the program, not the one passed in, because the two differ when the default steps in.
void TPrintWindow::SetPrinter(const QString& printerName)
{
    if (!printerName.isEmpty() && !ProgramPrinterNames().contains(printerName)) {
        Prompter().Beep(TBeepKind::Default);
        TPromptRequest box;
        box.Text = QStringLiteral("Printer not found: \r\r") + printerName + QStringLiteral("\r\rThe default will be used!");
        box.Icon = TPromptIcon::Exclamation;
        Prompter().Ask(box);
    }
    TPrinterInfo info;
    GetPrinterInfo(printerName, info);
    ShowPrinter();
}

void TPrintWindow::ShowPrinter()
{
    const QString name = GetCurrentPrinterName();
    lbPrinterToUse->setText(name);
    lbPrinterToUse->setToolTip(name);
}

namespace {

void PrtWinPrinterError()
{
    TPromptRequest box;
    box.Text = QStringLiteral("Job aborted or printer error!");
    Prompter().Ask(box);
}

} // namespace

bool TPrintWindow::PrintImage()
{
    QPrinter& printer = ProgramPrinter();
    // Set before the painter begins, because the job takes its name at the start.
    printer.setDocName(QStringLiteral("SCREEN PRINT: ") + FCaption);
    TPdfPrintJob pdf;
    if (ProgramPrinterIsPdf() && !BeginPdfJob(pdf, printer))
        return false; // the file question was cancelled: nothing is printed
    QPainter painter;
    // The image is tested first, so no print job is started for an empty one.
    if (FImage.isNull() || !BeginPrinterPainter(painter, printer)) {
        PrtWinPrinterError();
        return false;
    }
    // The whole image, scaled to the page, its proportions kept.
    const QRect page = painter.viewport();
    // The smaller of the two ratios wins: an image of 1200 by 800 on a page of 2400 by 3200 is
    // doubled to 2400 by 1600, placed at the top left. Small images are enlarged the same way.
    const QSize size = FImage.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), FImage);
    // The painter has to end before Finish, since ending it completes the output.
    painter.end();
    if (ProgramPrinterIsPdf() && !pdf.Finish()) {
        PrtWinPrinterError();
        return false;
    }
    return true;
}

void TPrintWindow::accept()
{
    // Both buttons stay disabled while printing, so a second click cannot start another job or
    // close the dialog midway.
    pbOK->setEnabled(false);
    pbCancel->setEnabled(false);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The result is not used: the dialog closes as accepted even after a failed or cancelled
    // print, so Accepted means that OK was pressed, not that a page came out.
    PrintImage();
    QApplication::restoreOverrideCursor();
    pbOK->setEnabled(true);
    pbCancel->setEnabled(true);
    QDialog::accept();
}

#include "moc_PrtWin.cpp"
