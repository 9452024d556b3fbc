// Form 4419 from the transmitter window: the printer, the options, the job.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include "clients/BoundControls.h"
#include "clients/LocCliSupport.h"
#include "clients/fm4419prt.h"
#include "clients/uTransmitter.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/PrinterSetupDialog.h"
#include "platform/PdfPrinter.h"

namespace {

QString Form4419Field(const char* field)
{
    return FWDM->Transmitter.FieldByName(QLatin1StringView(field)).AsString().trimmed();
}

} // namespace

void TfmTransmitterInformation::sbPrint4419Click()
{
    if (FServices.FormPrinterName) {
        TPrinterInfo info;
        GetPrinterInfo(FServices.FormPrinterName(), info);
    }
    // The program's printers, the PDF printer among them, the forms printer first.
    if (!RunPrinterSetup(this))
        return;
    TTable& table = FWDM->Transmitter;
    // A pending edit is posted first, so the form is not printed from values that could still be
    // cancelled.
    if (table.State() == TDataSetState::Edit || table.State() == TDataSetState::Insert)
        table.Post();
    Tfm4419Options options(this);
    // The options window is the connection's context and lives on this stack frame, so the
    // connection ends with it. Printing runs while RunDialog is still going, which lets the user
    // print again without a new setup.
    connect(options.bPrint, &QPushButton::clicked, &options,
            [this, &options] { RunClientHandler([this, &options] { PrintForm4419(options); }); });
    options.SetPrinterName(GetCurrentPrinterName());
    // Formatted with the same kind and dash flag as values.Tin in PrintForm4419, so the window
    // shows the number as the form gets it.
    options.lbClientID->setText(FormatTaxpayerId(QStringLiteral("EIN"), Form4419Field("TIN"),
                                                 ClientServiceFlag(FServices.SuppressDashes)));
    options.lbClientName->setText(Form4419Field("Name1"));
    options.lbContact->setText(Form4419Field("ContactName"));
    options.lbTelephone->setText(FormatPhoneNumber(Form4419Field("ContactTelephone")));
    Prompter().RunDialog(options);
}

// Title, year and the check boxes come from the options window, the rest from the transmitter row,
// read again at each click. A PDF job that is not begun ends the method before the window goes
// into its printing state; after that point success and a caught error both call
// SetPrinting(false).
void TfmTransmitterInformation::PrintForm4419(Tfm4419Options& options)
{
    TForm4419Values values;
    values.Name1 = Form4419Field("Name1");
    values.Name2 = Form4419Field("Name2");
    values.Address = Form4419Field("Address");
    values.City = Form4419Field("City");
    values.State = Form4419Field("State");
    values.ZipCode = FWDM->Transmitter.FieldByName(QStringLiteral("ZipCode")).AsString().trimmed();
    values.Contact = Form4419Field("ContactName");
    values.Title = options.edTitle->text().trimmed();
    values.Email = Form4419Field("ContactEmail");
    values.Telephone = FormatPhoneNumber(Form4419Field("ContactTelephone"));
    values.Tin = FormatTaxpayerId(QStringLiteral("EIN"), Form4419Field("TIN"), ClientServiceFlag(FServices.SuppressDashes));
    values.Year = QString::number(options.spReportingYear->value());
    values.IncludeTransmitter = options.chGeneral->isChecked();
    const bool form = options.chForm->isChecked();
    const QString title = QStringLiteral("Form 4419 Application for TCC");
    // On the PDF printer the file is asked for first and made once the pages are done.
    TPdfPrintJob pdf;
    const bool toPdf = ProgramPrinterIsPdf();
    if (toPdf && !BeginPdfJob(pdf, ProgramPrinter(), &options))
        return;
    options.SetPrinting(true);
    options.ShowMessage(QStringLiteral("Printing ") + title);
    try {
        TLocCliBusyCursor busy;
        PrintForm4419Pages(ProgramPrinter(), form, options.chInstructions->isChecked(), values);
        // Finish comes after the pages, and its failure is thrown so that it takes the same way
        // out as a failed page: discard, message, printing state off.
        if (toPdf && !pdf.Finish())
            throw EPrint4419Error(pdf.Error());
    } catch (const std::exception& error) {
        // The job ended; the message says so instead of "now printing".
        pdf.Discard();
        options.SetPrinting(false);
        // EPrint4419Error carries its text as a QString; another exception has only the bytes of
        // what(), read in the local encoding.
        const auto* print = dynamic_cast<const EPrint4419Error*>(&error);
        const QString text = print ? print->Message() : QString::fromLocal8Bit(error.what());
        options.ShowMessage(QStringLiteral("Form 4419 was not printed"));
        ShowMessageBox(text, title, mbOK, mbDefFirst, mbIconStop);
        return;
    }
    options.SetPrinting(false);
    // The fax number is named only when the form itself was asked for; otherwise the message
    // speaks of the instructions.
    options.ShowMessage(form ? QStringLiteral("You can fax Form 4419 (now printing) to ") + FServices.Form4419FaxNumber
                             : QStringLiteral("General instructions are now printing"));
    options.bCancel->setFocus();
    Prompter().Beep(TBeepKind::Default);
}
