// The template's Control Report and register commands: the same steps in
// every form window, the reports themselves built from the form's descriptions.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QPrinter>
#include <QToolBar>
#include <algorithm>
#include <optional>

#include "foundation/DBControls.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/QRPrev.h"
#include "foundation/fmControlReportDlg.h"
#include "frame/ControlReport.h"
#include "frame/PdfOutput.h"
#include "frame/RegisterListing.h"
#include "platform/Abort.h"
#include "platform/PdfPrinter.h"

namespace {

// The active client as every report's header shows it.
TRegisterClient FormTemplateRegisterClient()
{
    TRegisterClient client;
    client.Name1 = TReturnRules::ClientText(QStringLiteral("Name1"));
    client.ClientId = TReturnRules::ClientText(QStringLiteral("Id"));
    client.TaxYear = TReturnRules::ClientText(QStringLiteral("TaxYear"));
    client.Tin = TReturnRules::ClientText(QStringLiteral("TIN"));
    client.TinType = TReturnRules::ClientText(QStringLiteral("TINType"));
    client.SuppressDashes = DesktopSettings().SuppressDashes;
    return client;
}

// The client fields every control report reads, and those its form asks for.
TControlClient FormTemplateReportClient(const TControlReportDescription& description)
{
    TControlClient client;
    static_cast<TRegisterClient&>(client) = FormTemplateRegisterClient();
    for (const char* field : description.ClientTexts)
        client.Texts.insert(QLatin1String(field), TReturnRules::ClientText(QLatin1String(field)));
    for (const char* field : description.ClientFlags)
        client.Flags.insert(QLatin1String(field), TReturnRules::ClientFlag(QLatin1String(field)));
    return client;
}

// The mode of each register command's listing.
struct TFormTemplateRegister {
    TReportOutputKind Kind;
    void (Trpt1099Register::*Mode)(bool);
};
constexpr TFormTemplateRegister kFormTemplateRegisters[] = {
    {TReportOutputKind::RegisterListing, nullptr},
    {TReportOutputKind::MissingTinRegister, &Trpt1099Register::SetMissingTinMode},
    {TReportOutputKind::TinErrorRegister, &Trpt1099Register::SetTinErrorMode},
    {TReportOutputKind::CfspExceptionRegister, &Trpt1099Register::SetCfspExceptionMode},
};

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
    if (toPdf && !BeginPdfJob(pdf, ProgramPrinter()))
        return;
    ProgramPrinter().setCopyCount(1);
    ProgramPrinter().setPrintRange(QPrinter::AllPages);
    report.Print(ProgramPrinter());
    if (toPdf && !pdf.Finish())
        ErrorAbort(pdf.Error());
}

void FormTemplateEnableToolbar(bool enabled)
{
    if (auto* main = MainWindow())
        main->SetToolbarEnabled(enabled);
}


} // namespace

TRegisterClient TFormTemplate::ReportClient()
{
    return FormTemplateRegisterClient();
}

bool TFormTemplate::AskOwnReportOutput(const QString& caption)
{
    TfmControlReportDlg& dialog = FormTemplateReportDialog();
    dialog.setWindowTitle(caption);
    if (Prompter().RunDialog(dialog) != QDialog::Accepted)
        Abort();
    return dialog.ItemIndex() == 1;
}

void TFormTemplate::muMainFilePrintControlClick()
{
    const TControlReportDescription* description = FDescription.ControlReport;
    if (!description || !ClientMayFile() || TrptControl::Exists(*description))
        return;
    const TBookmark start = txForm.GetBookmark();
    const QString unlimited = txForm.Filter();
    if (!ControlReportLimited())
        return;
    // A limit that left out the current row still comes back to it.
    const bool limited = txForm.Filter() != unlimited;
    std::unique_ptr<TrptControl> report;
    bool printNow = false;
    try {
        bool truncate = FTruncateTins;
        printNow = AskReportOutput(FormTemplateReportDialog(), TReportOutputKind::ControlReport, FFormName,
                                   &truncate);
        SetTruncateTins(truncate);
        PostPendingEdit();
        report = std::make_unique<TrptControl>(*description, txForm, FormTemplateReportClient(*description));
    } catch (...) {
        ControlReportUnlimited();
        ReturnToRecord(start);
        throw;
    }
    report->SetTruncateTins(FTruncateTins);
    ControlReportMade(*report);
    QApplication::setOverrideCursor(printNow ? Qt::BusyCursor : Qt::WaitCursor);
    // The limit goes with the report, before the window goes back to its row.
    RunReport(report->Report, printNow, limited ? start : txForm.GetBookmark(), [this, &report](bool) {
        report.reset();
        ControlReportUnlimited();
    });
}

void TFormTemplate::muMainFileRegisterListingClick()
{
    RunRegister(TReportOutputKind::RegisterListing);
}

void TFormTemplate::muMainFileMissingTINReportClick()
{
    RunRegister(TReportOutputKind::MissingTinRegister);
}

void TFormTemplate::muMainFileTINErrorReportClick()
{
    if (!FTinMatchingApplies)
        ErrorAbortFmt(
            QStringLiteral("Pursuant to IRS Publication 2108A, TIN Matching\r\ndoes not apply to recipients of Form %s"),
            {FFormName});
    RunRegister(TReportOutputKind::TinErrorRegister);
}

void TFormTemplate::muMainFileCFSPExceptionReportClick()
{
    RunRegister(TReportOutputKind::CfspExceptionRegister);
}

void TFormTemplate::RunRegister(TReportOutputKind kind)
{
    const TRegisterDescription* description = FDescription.Register;
    if (!description || Trpt1099Register::Exists(*description))
        return;
    const TFormTemplateRegister& command = *std::find_if(std::begin(kFormTemplateRegisters),
                                                         std::end(kFormTemplateRegisters),
                                                         [kind](const auto& row) { return row.Kind == kind; });
    const bool printNow = AskReportOutput(FormTemplateReportDialog(), kind, FFormName);
    PostPendingEdit();
    const TBookmark bookmark = txForm.GetBookmark();
    auto report = std::make_unique<Trpt1099Register>(txForm, FormTemplateRegisterClient(), *description);
    QApplication::setOverrideCursor(printNow ? Qt::BusyCursor : Qt::WaitCursor);
    try {
        if (command.Mode)
            (report.get()->*command.Mode)(true);
    } catch (...) {
        report.reset(); // its filter goes with it
        EndReport(bookmark);
        throw;
    }
    RunReport(report->Report, printNow, bookmark, [&report](bool shown) {
        if (shown)
            report->ReportAfterPreview([] { ShowMainNotification(QString(), QString()); }, ShowMainNotification);
        report.reset();
    });
}

// A pending edit is saved (its rules may refuse) and the table left browsing.
void TFormTemplate::PostPendingEdit()
{
    if (txForm.State() == TDataSetState::Edit || txForm.State() == TDataSetState::Insert)
        txForm.Post();
    if (txForm.State() != TDataSetState::Browse)
        txForm.Cancel();
}

// A register's filter goes with its report, before the window goes back.
void TFormTemplate::RunReport(TReport& report, bool printNow, const TBookmark& bookmark,
                              const std::function<void(bool)>& release)
{
    FormTemplateEnableToolbar(false);
    std::optional<TDBBinder::TSilence> detached;
    try {
        TPrinterInfo printer;
        GetPrinterInfo(ReportPrinterName(), printer);
        // The window's controls do not follow the report's walk.
        detached.emplace(FBinder.get());
        FPrintRun.Printing = true;
        if (txForm.IsEmpty() && !report.PrintWhenEmpty) {
            // Nothing to list: no page, on paper or on screen.
        } else if (printNow) {
            FormTemplatePrintNow(report);
        } else {
            QApplication::restoreOverrideCursor();
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            report.OnPreview = [](TReport& shown) {
                TrptPreview::CreatePreview(MainWindowParent(), shown, ProgramPrinter());
            };
            report.Preview();
        }
    } catch (...) {
        release(false);
        detached.reset();
        EndReport(bookmark);
        throw;
    }
    release(true);
    detached.reset();
    EndReport(bookmark);
}
// Back on the row of the bookmark, or the table refreshed when that row is gone.
void TFormTemplate::ReturnToRecord(const TBookmark& bookmark)
{
    if (!bookmark.isEmpty() && txForm.BookmarkValid(bookmark))
        txForm.GotoBookmark(bookmark);
    else
        txForm.Refresh();
}

void TFormTemplate::EndReport(const TBookmark& bookmark)
{
    FPrintRun.Printing = false;
    ReturnToRecord(bookmark);
    FBinder->RefreshControls();
    FormTemplateEnableToolbar(true);
    QApplication::restoreOverrideCursor();
    FocusHome();
    if (txForm.State() == TDataSetState::Edit)
        txForm.Cancel();
    DataSourceStateChange();
}
