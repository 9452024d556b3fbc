/*
 * Lets the user pick a printer and starts print jobs, with its dialogs run through Prompter(). The
 * setup dialog offers the names from ProgramPrinterNames and opens on the current printer.
 * Separately from it, BeginPdfJob starts a PDF job and hands it AskPdfOutputFile as the question
 * for a file name.
 */
#include "foundation/PrinterSetupDialog.h"

#include "foundation/DialogPlacement.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "platform/PdfPrinter.h"
#include "platform/PrintQueues.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>

TPrinterSetupDialog::TPrinterSetupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    setWindowTitle(QStringLiteral("Print Setup"));
    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    cbPrinter->addItems(ProgramPrinterNames());
    CreateOkCancel(this, QStringLiteral("OK"), OKBtn, CancelBtn);

    auto* label = new QLabel(QStringLiteral("&Name:"), this);
    label->setBuddy(cbPrinter);
    auto* form = new QFormLayout;
    form->addRow(label, cbPrinter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The default queue is a fallback for when no current printer is set; the first default found
    // wins, since current is no longer empty after it.
    QString current = GetCurrentPrinterName();
    for (const TPrintQueueInfo& queue : PrintSystem().Queues())
        if (current.isEmpty() && queue.IsDefault)
            current = queue.Name;
    SelectPrinter(current);
}

// A name that is not in the list leaves the selection as it was.
void TPrinterSetupDialog::SelectPrinter(const QString& printerName)
{
    const int index = cbPrinter->findText(printerName);
    if (index >= 0)
        cbPrinter->setCurrentIndex(index);
}

QString TPrinterSetupDialog::SelectedPrinter() const { return cbPrinter->currentText(); }

// A pointer rather than a copy, so each question reads the folder as it is set at that moment.
const QString* PdfOutputFolderSetting = nullptr;

bool AskPdfOutputFile(QString& fileName, QWidget* owner)
{
    TFileRequest request;
    request.Owner = owner;
    request.Kind = TFileDialogKind::SaveFile;
    request.Caption = QStringLiteral("Save PDF File As");
    if (PdfOutputFolderSetting)
        request.Directory = *PdfOutputFolderSetting;
    request.Filter = QStringLiteral("PDF files (*.pdf)");
    request.DefaultSuffix = QStringLiteral("pdf");
    return Prompter().AskFile(request, fileName);
}

bool RunPrinterSetup(QWidget* parent)
{
    TPrinterSetupDialog dialog(parent);
    if (Prompter().RunDialog(dialog) != QDialog::Accepted)
        return false;
    TPrinterInfo info;
    GetPrinterInfo(dialog.SelectedPrinter(), info);
    return true;
}

bool BeginPdfJob(TPdfPrintJob& job, QPrinter& printer, QWidget* owner)
{
    if (job.Begin(printer, [owner](QString& fileName) { return AskPdfOutputFile(fileName, owner); }))
        return true;
    // An empty Error tells a cancelled question from a failure, and only a failure is reported.
    // asking lives until the end of the block, so it is still there during ErrorAbort.
    if (!job.Error().isEmpty()) {
        const TPromptAsker asking(owner);
        ErrorAbort(job.Error());
    }
    return false;
}

bool AskPrintSetup(QPrinter& printer, const QString& caption)
{
    QPrintDialog dialog(&printer, PromptOwner());
    dialog.setWindowTitle(caption);
    return Prompter().RunDialog(dialog) == QDialog::Accepted;
}

#include "moc_PrinterSetupDialog.cpp"
