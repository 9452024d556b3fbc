// The template's Control Report command: the same steps in every form window,
// the report itself built from the form's description.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QPrinter>
#include <QToolBar>

#include "foundation/DBControls.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/QRPrev.h"
#include "foundation/fmControlReportDlg.h"
#include "frame/ControlReport.h"
#include "frame/PdfOutput.h"
#include "frame/RegisterListing.h"
#include "platform/PdfPrinter.h"
#include "shell/Main.h"
#include "shell/Settings.h"

namespace {

// The client fields every control report reads, and those its form asks for.
TControlClient FormTemplateReportClient(const TControlReportDescription& description)
{
    TControlClient client;
    client.Name1 = TReturnRules::ClientText(QStringLiteral("Name1"));
    client.ClientId = TReturnRules::ClientText(QStringLiteral("Id"));
    client.TaxYear = TReturnRules::ClientText(QStringLiteral("TaxYear"));
    client.Tin = TReturnRules::ClientText(QStringLiteral("TIN"));
    client.TinType = TReturnRules::ClientText(QStringLiteral("TINType"));
    client.SuppressDashes = SuppressDashes;
    for (const char* field : description.ClientTexts)
        client.Texts.insert(QLatin1String(field), TReturnRules::ClientText(QLatin1String(field)));
    for (const char* field : description.ClientFlags)
        client.Flags.insert(QLatin1String(field), TReturnRules::ClientFlag(QLatin1String(field)));
    return client;
}

TfmControlReportDlg& FormTemplateReportDialog()
{
    // The program's one dialog keeps the user's choices from run to run; it
    // lives to the end, so it is made without an owner when start-up has not.
    if (!fmControlReportDlg)
        fmControlReportDlg = new TfmControlReportDlg;
    return *fmControlReportDlg;
}

// One copy of every page on the report printer; on the PDF printer the file
// is chosen first and made when the pages are done.
void FormTemplatePrintNow(TReport& report)
{
    TPdfPrintJob pdf;
    const bool toPdf = ProgramPrinterIsPdf();
    if (toPdf && !pdf.Begin(ProgramPrinter(), AskPdfOutputFile))
        return;
    ProgramPrinter().setCopyCount(1);
    ProgramPrinter().setPrintRange(QPrinter::AllPages);
    report.Print(ProgramPrinter());
    if (toPdf && !pdf.Finish())
        ErrorAbort(pdf.Error());
}

void FormTemplateEnableToolbar(bool enabled)
{
    if (fwMain && fwMain->RzToolbar2)
        fwMain->RzToolbar2->setEnabled(enabled);
}

} // namespace

void TFormTemplate::muMainFilePrintControlClick()
{
    const TControlReportDescription* description = FDescription.ControlReport;
    if (!description || !CheckFilerKind() || TrptControl::Exists(*description))
        return;
    bool truncate = false;
    const bool printNow = AskReportOutput(FormTemplateReportDialog(), TReportOutputKind::ControlReport, FFormName,
                                          &truncate);
    if (txForm.State() == TDataSetState::Edit || txForm.State() == TDataSetState::Insert)
        txForm.Post();
    if (txForm.State() != TDataSetState::Browse)
        txForm.Cancel();
    QApplication::setOverrideCursor(printNow ? Qt::BusyCursor : Qt::WaitCursor);
    std::unique_ptr<TrptControl> report;
    try {
        TPrinterInfo printer;
        GetPrinterInfo(ReportPrinterName(), printer);
        report = std::make_unique<TrptControl>(*description, txForm, FormTemplateReportClient(*description));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    report->SetTruncateTins(truncate);
    RunReport(report->Report, printNow);
}

void TFormTemplate::RunReport(TReport& report, bool printNow)
{
    FormTemplateEnableToolbar(false);
    const TBookmark bookmark = txForm.GetBookmark();
    FPrinting = true;
    try {
        // The window's controls do not follow the report's walk.
        TDBBinder::TSilence detached(FBinder.get());
        if (txForm.IsEmpty()) {
            // Nothing to list: no page, on paper or on screen.
        } else if (printNow) {
            FormTemplatePrintNow(report);
        } else {
            QApplication::restoreOverrideCursor();
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            report.OnPreview = [](TReport& shown) { TrptPreview::CreatePreview(fwMain, shown, ProgramPrinter()); };
            report.Preview();
        }
    } catch (...) {
        EndReport(bookmark);
        throw;
    }
    EndReport(bookmark);
}

void TFormTemplate::EndReport(const TBookmark& bookmark)
{
    FPrinting = false;
    if (!bookmark.isEmpty() && txForm.BookmarkValid(bookmark))
        txForm.GotoBookmark(bookmark);
    else
        txForm.Refresh();
    FBinder->RefreshControls();
    FormTemplateEnableToolbar(true);
    QApplication::restoreOverrideCursor();
    FocusControl(QStringLiteral("edTIN"));
    if (txForm.State() == TDataSetState::Edit)
        txForm.Cancel();
    DataSourceStateChange();
}
