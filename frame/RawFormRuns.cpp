/*
 * Drives print jobs for the raw printers: it gathers the values a layout reads, walks the returns
 * and brackets the printing with the job's start and end. A summary page runs as a job of its own,
 * with its totals or alignment figures prepared before the sources are built. A run over returns
 * wraps its walk in a job body, so an exception still reaches the closing steps and the Printed
 * marks are settled by whether the job ended.
 */
#include "frame/RawFormRuns.h"

#include <QCoreApplication>

#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "frame/PrintedMarks.h"
#include "frame/fmFormTemplate.h"
#include "platform/Abort.h"
#include "platform/Field.h"
#include "printing/PelmPrt.h"
#include "printing/PrintOptionsDlg.h"

namespace {

constexpr int kRawFormRunsPageLines = 66;
constexpr int kRawFormRunsAlignmentForms = 9999;
constexpr TCurrency kRawFormRunsAlignmentAmount = CurrencyFromCents(999'999'999);

} // namespace

TGenericPrinter* FormPrinter = nullptr;
TLaserPrinter* LaserFormPrinter = nullptr;

// The payer block is handed over by address, so a later refill of the global block shows through
// sources already made.
TRawSources RawRunSources(TFormTemplate& form, TDataSet* row)
{
    TRawSources sources;
    sources.Return = row;
    sources.Client = &TTaxChild::ActiveClientRow();
    sources.Payer = &PayerAddressBlock;
    sources.Telephone = form.PayerTelephoneLine();
    sources.StreetAlone = form.PrintsStreetAlone();
    sources.SuppressDashes = DesktopSettings().SuppressDashes;
    sources.ZeroByCode = form.Form().Printing.ZeroByCode;
    return sources;
}

// With five lines wanted, or no FWDM, the guard is inactive and neither end touches the block.
TRawPayerBlockScope::TRawPayerBlockScope(TRawPayerBlock block, bool narrow)
    : FBlock(block), FActive(block != TRawPayerBlock::FiveLines && FWDM), FNarrow(narrow)
{
    if (FActive)
        Fill(FBlock);
}

TRawPayerBlockScope::~TRawPayerBlockScope()
{
    if (!FActive)
        return;
    try {
        Fill(TRawPayerBlock::FiveLines);
    } catch (...) {
        // The client row is gone; the next Print Forms fills the block anew.
    }
}

void TRawPayerBlockScope::Fill(TRawPayerBlock block)
{
    TTaxChild::ActiveClientRow();
    if (block == TRawPayerBlock::ShortLines) {
        if (FNarrow)
            FWDM->GetClientShortAddressNarrow(PayerAddressBlock);
        else
            FWDM->GetClientShortAddress(PayerAddressBlock);
        return;
    }
    const bool fiveLines = block == TRawPayerBlock::FiveLines;
    if (FNarrow)
        FWDM->GetClientAddressNarrow(PayerAddressBlock, fiveLines);
    else
        FWDM->GetClientAddress(PayerAddressBlock, fiveLines);
}

void RawRunLeavePrinting(TFormTemplate& form, TPrintOptionsDlg& dialog)
{
    dialog.SetPrinting(false);
    form.PrintRun().Printing = false;
}

TRawSources Raw1096Sources(TFormTemplate& form, bool alignment)
{
    // Alignment skips the Totals command and uses large figures to show the columns filled:
    // 999,999,999 cents prints as 9,999,999.99.
    if (alignment) {
        form.PrintRun().FormCount = kRawFormRunsAlignmentForms;
        form.PrintRun().FederalTotal = kRawFormRunsAlignmentAmount;
        form.PrintRun().AmountTotal = kRawFormRunsAlignmentAmount;
    } else {
        // The mode is set before the command runs, and its results are read back from PrintRun
        // below.
        form.PrintRun().Totals1096 = true;
        form.muMainFileTotalsClick();
    }
    TRawSources sources = RawRunSources(form, nullptr);
    sources.FormCount = form.PrintRun().FormCount;
    sources.FederalTotal = form.PrintRun().FederalTotal;
    sources.AmountTotal = form.PrintRun().AmountTotal;
    return sources;
}

TRawSources RawOwnSummarySources(TFormTemplate& form, bool alignment)
{
    if (alignment)
        form.PrepareSummaryAlignment();
    else
        form.PrepareSummaryTotals();
    TRawSources sources = RawRunSources(form, nullptr);
    // Both functions hold the form by reference, so these sources must not outlive it.
    sources.Own = [&form](const QString& token) { return form.OwnTokenValue(token); };
    sources.OwnAmount = [&form](const QString& box) { return form.OwnAmountValue(box); };
    return sources;
}

QString RawSummaryJobName(TFormTemplate& form)
{
    return QLatin1String(form.Form().Printing.Summary.Name) + QLatin1Char(' ') + SessionState().ActiveClientId;
}

void RawRunTransmittal(TFormTemplate& form, TPrintOptionsDlg& dialog, TGenericPrinter& printer,
                       const QString& jobName, const std::function<void()>& print)
{
    const TSummaryPrinting& summary = form.Form().Printing.Summary;
    // A form without a string number of its own gets 568 here and 569 when done.
    dialog.ShowMessage(LoadStr(summary.PreparingStringId ? summary.PreparingStringId : 568));
    printer.LinesPerForm = kRawFormRunsPageLines;
    printer.FormsPerPage = 1;
    printer.StartJob(jobName);
    dialog.SetPrinting(true);
    form.PrintRun().Printing = true;
    try {
        print();
    } catch (...) {
        printer.AbortJob();
        RawRunLeavePrinting(form, dialog);
        throw;
    }
    // The printing state is left before EndJob, so a failure there cannot leave the dialog or
    // window marked as printing.
    RawRunLeavePrinting(form, dialog);
    printer.EndJob();
    dialog.ShowMessage(LoadStr(summary.DoneStringId ? summary.DoneStringId : 569));
}

void RawRunEachReturn(TFormTemplate& form, TPrintOptionsDlg& dialog, const std::function<void()>& step,
                      const std::function<void()>& print)
{
    TTable& table = form.Returns();
    const bool single = !form.PrintRun().SelectedBookmark.isEmpty();
    if (single)
        table.GotoBookmark(form.PrintRun().SelectedBookmark);
    else
        table.First();
    while (!table.Eof()) {
        // Handling pending events lets the operator's stop request reach FAborted before the next
        // return starts.
        QCoreApplication::processEvents();
        if (dialog.FAborted)
            Abort();
        // The step runs for each return reached, including those the tests below leave out.
        if (step)
            step();
        const bool printable = !table.FieldByName(QStringLiteral("Printed")).AsBoolean()
                               && !table.FieldByName(QStringLiteral("Void")).AsBoolean();
        if (printable && dialog.IsRecordSelected(table.FieldByName(QStringLiteral("Counter")).AsInteger())
            && form.ReturnPassesFilter())
            print();
        if (single)
            break;
        table.Next();
    }
}

void RawRunJob(TFormTemplate& form, TGenericPrinter& printer, bool& aborted, TPrintedMarks& marks,
               const std::function<void()>& body, const std::function<void()>& close)
{
    bool finishing = false;
    bool ended = false;
    // Setting finishing first keeps the handler below from closing the page and ending the job a
    // second time when close or EndJob itself throws.
    const auto finish = [&] {
        finishing = true;
        close();
        if (aborted) {
            printer.AbortJob();
        } else {
            printer.EndJob();
            ended = true;
        }
    };
    // The marks go back before the controls refresh, so the window shows the rows as they finally
    // stand.
    const auto leave = [&] {
        if (!ended)
            marks.TakeBack();
        form.Binder().RefreshControls();
        if (form.Returns().Active() && form.Returns().State() != TDataSetState::Browse)
            form.Returns().Cancel();
    };
    try {
        {
            // The inner scope attaches the controls again before the job is finished, also when
            // the body throws.
            TDBBinder::TSilence detached(&form.Binder());
            body();
        }
        finish();
    } catch (...) {
        // A second failure is swallowed here so that the first one is rethrown. After an error
        // without a stop request the job is still ended, and if that succeeds the marks stay.
        try {
            if (!finishing)
                finish();
        } catch (...) {
            // The job could not end; its marks go back below.
        }
        leave();
        throw;
    }
    leave();
}
