// The template's Print Forms command and its printing on blank paper: the
// same steps in every form window, the places, tokens and copy-A items read
// from the form's description.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>

#include "foundation/Application.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/FormImages.h"
#include "foundation/FormTypeTable.h"
#include "foundation/IntelligentMailBarcode.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "frame/CopyALayout.h"
#include "frame/FormFiles.h"
#include "frame/FormImagePlacement.h"
#include "frame/PrintJob.h"
#include "frame/RawFormRuns.h"
#include "frame/RawLayout.h"
#include "platform/Abort.h"
#include "platform/FormImagePlayer.h"
#include "printing/Dotprt.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"
#include "printing/PelmPrt.h"

namespace {

constexpr int kPrintCountStringId = 1039; // "Total returns printed for each designated form: %u"

// Print runs end with the program's error handling, also when Print is pressed by a test.
void FormPrintBind(QPushButton* print, QObject* context, const std::function<void()>& run)
{
    // The run is copied into the connection, and Qt drops the connection when the button or the
    // context object is destroyed, so a dialog on the stack leaves nothing connected behind it.
    QObject::connect(print, &QPushButton::clicked, context, [run] {
        TFwApplication::DeliverGuarded([&] {
            run();
            return true;
        });
    });
}

void FormPrintClientLabels(TPrintOptionsDlg& dialog)
{
    dialog.SetClientLabels(TReturnRules::ClientText(QStringLiteral("Id")),
                           TReturnRules::ClientText(QStringLiteral("Name1")),
                           TReturnRules::ClientText(QStringLiteral("ContactForQuestions")),
                           TReturnRules::ClientText(QStringLiteral("TelephoneForQuestions")));
}

// The dialog's labels and copies; the copies' tags depend on the port
// (e-delivery), so the labels come first.
template <typename TDialog>
void FormPrintFill(TDialog& dialog, const TPrinterInfo& info, int selectedCounter, const QString& formName,
                   bool canModify)
{
    dialog.SetSingleRecord(selectedCounter);
    dialog.SetPrinterLabels(info);
    FormPrintClientLabels(dialog);
    dialog.SetupForForm(formName);
    dialog.SetCanModify(canModify);
}

// The raw printer object of a dialog: made here, freed by the guard on every way out.
template <typename TPrinter>
auto FormPrintRawPrinter(TPrinter*& slot)
{
    slot = new TPrinter;
    slot->SuppressZeros = DesktopSettings().SuppressZero;
    slot->LeftMargin = 0;
    // The caller must keep the returned guard in a named variable, or the printer is freed at
    // once. The exchange empties the slot before the delete, so the window's pointer never shows a
    // printer that is being destroyed.
    return qScopeGuard([&slot] { delete std::exchange(slot, nullptr); });
}

// The offsets of preprinted paper: the window's row for copy A, the summary's row for the summary.
void FormPrintOffsets(TCopyPrintDlg& dialog, const TFormOffsets& rows, const TFormOffsets& columns, int row,
                      int summaryRow = FormType1096)
{
    dialog.SetCopyARowOffset(float(rows[row]));
    dialog.SetCopyAColOffset(float(columns[row]));
    dialog.SetSummaryRowOffset(float(rows[summaryRow]));
    dialog.SetSummaryColOffset(float(columns[summaryRow]));
}

// The dialog and the window are printing until the guard goes.
auto PrintingUntilDone(TGDIDlg& dialog, bool& printing)
{
    dialog.SetPrinting(true);
    printing = true;
    // The guard holds references to the dialog and the flag, so both must outlive it. It also runs
    // when an exception leaves the caller, which keeps the window from staying marked as printing.
    return qScopeGuard([&dialog, &printing] {
        dialog.SetPrinting(false);
        printing = false;
    });
}

// Preprinted copy A may hold fewer returns a page than the form images.
int PrintedCopyASlots(const TFormPrinting& printing)
{
    // Zero or less means the form sets no number of its own: 2 against 3 slots for the images
    // gives 2, while 0 gives 3.
    return printing.CopyASlotsPerPage > 0 ? printing.CopyASlotsPerPage : printing.SlotsPerPage;
}

} // namespace

// ---- Print Forms ---------------------------------------------------------------------------

void TFormTemplate::muMainFilePrintSelectedRecordClick()
{
    if (SelectRecordToPrint())
        muMainFilePrintFormsClick();
}

void TFormTemplate::muMainFilePrintFormsClick()
{
    if (!txForm.Active() || !ClientMayFile())
        return;
    // A counter other than zero asks for one return, the one the table stands on now. The Run
    // methods clear the counter once the dialog has it, so this bookmark is what carries the
    // choice on to the copy loop, and the next Print Forms starts with no selection.
    FPrintRun.SelectedBookmark.clear();
    if (FPrintRun.SelectedCounter != 0)
        FPrintRun.SelectedBookmark = txForm.GetBookmark();
    TBookmark saved;
    const QChar engine = PrinterSettings().ConfigLGD;
    const bool imagesOnly = FDescription.Printing.ImagesWhateverPrinter && (engine == u'L' || engine == u'D');
    // ImagesWhateverPrinter sends the L and D settings down the GDI path as well. A setting other
    // than G, L or D runs nothing and leaves the bookmark empty, so the method ends just below.
    if (engine == u'G' || imagesOnly)
        RunGdiPrintForms(saved);
    else if (engine == u'L')
        RunLaserPrintForms(saved);
    else if (engine == u'D')
        RunDotMatrixPrintForms(saved);
    if (saved.isEmpty())
        return;
    // Printing walks the table with First and Next, so the window has to be brought back to the
    // return it showed before. If that return is no longer there, the table is read again and the
    // command ends through Abort.
    if (txForm.BookmarkValid(saved)) {
        txForm.GotoBookmark(saved);
        return;
    }
    txForm.Refresh();
    Abort();
}

// Prepares the payer address, the printer and the dialog, then leaves the printing to the dialog's
// Print button. The return to come back to is handed out through the parameter before the dialog
// opens, because a run moves the table.
void TFormTemplate::RunGdiPrintForms(TBookmark& saved)
{
    FWDM->GetClientAddress(PayerAddressBlock, true);
    PreparePrinter();
    TPrinterInfo info;
    GetPrinterInfo(GetCurrentPrinterName(), info);
    TGDIDlg dialog(this);
    saved = txForm.GetBookmark();
    if (FDescription.Printing.SuppressInstructionsChoice)
        dialog.SetSuppressInstructions(TReturnRules::ClientFlag(QStringLiteral("SuppressInstructionsA")));
    dialog.SetCopies(FDescription.Printing.Copies);
    FormPrintFill(dialog, info, FPrintRun.SelectedCounter, FFormName, CanModify());
    // The selection serves one dialog. Left standing, it would limit the next Print Forms command
    // to a single return too.
    FPrintRun.SelectedCounter = 0;
    FormPrintOffsets(dialog, PrintOffsets().GdiRowOffsets, PrintOffsets().GdiColOffsets, Tag(),
                     FDescription.Printing.Summary.OffsetsRow);
    FormPrintBind(dialog.bPrint, this, [this] { PrintFormsGdi(); });
    // The printing happens while this call runs, from the Print button. The dialog lives on this
    // method's stack, so nothing may hold on to it after the return.
    Prompter().RunDialog(dialog);
}

void TFormTemplate::RunLaserPrintForms(TBookmark& saved)
{
    FWDM->GetClientAddress(PayerAddressBlock, true);
    TPrinterInfo info;
    GetPrinterInfo(PrinterSettings().LaserForm, info);
    // Declared before the dialog, so it is destroyed after it: the printer object stays valid for
    // as long as the dialog exists.
    const auto release = FormPrintRawPrinter(LaserFormPrinter);
    LaserFormPrinter->RowAdjust = 0;
    LaserFormPrinter->ColumnAdjust = 0;
    // The pending flag goes down when DownloadFonts reports success. After a failure it stays up,
    // and the next laser run tries the download again.
    if (SessionState().LaserFontsPending)
        SessionState().LaserFontsPending = !LaserFormPrinter->DownloadFonts(PrinterSettings().AutoDownload);
    saved = txForm.GetBookmark();
    TLaserDlg dialog(this);
    dialog.SetCopies(FDescription.Printing.Copies);
    FormPrintFill(dialog, info, FPrintRun.SelectedCounter, FFormName, CanModify());
    FPrintRun.SelectedCounter = 0;
    dialog.SetAutoRelease(PrinterSettings().AutoRelease);
    FormPrintOffsets(dialog, PrintOffsets().RowOffsets, PrintOffsets().ColOffsets, Tag(),
                     FDescription.Printing.Summary.OffsetsRow);
    FormPrintBind(dialog.bPrint, this, [this] { PrintLaserRun(*this); });
    Prompter().RunDialog(dialog);
}

void TFormTemplate::RunDotMatrixPrintForms(TBookmark& saved)
{
    if (FDescription.Printing.NarrowDotMatrixPayer)
        FWDM->GetClientAddressNarrow(PayerAddressBlock, true);
    else
        FWDM->GetClientAddress(PayerAddressBlock, true);
    TPrinterInfo info;
    GetPrinterInfo(PrinterSettings().DotForm, info);
    const auto release = FormPrintRawPrinter(FormPrinter);
    saved = txForm.GetBookmark();
    TDotMatrixDlg dialog(this);
    FormPrintFill(dialog, info, FPrintRun.SelectedCounter, FFormName, CanModify());
    FPrintRun.SelectedCounter = 0;
    // Set back to 1 before PrepareDotMatrix runs, so a number left by an earlier run does not
    // carry over into this dialog.
    FPrintRun.DotMatrixAcross = 1;
    PrepareDotMatrix(dialog);
    FormPrintBind(dialog.bPrint, this, [this] { PrintDotMatrixRun(*this); });
    Prompter().RunDialog(dialog);
}

// ---- The run -------------------------------------------------------------------------------

void TFormTemplate::PrintFormsGdi()
{
    if (!GDIDlg)
        return;
    if (auto* main = MainWindow())
        main->ClearMessagePane();
    GDIDlg->ClearMessage();
    // The PDF printer back to an ordinary job: the file is asked for.
    SetPdfOutput({GDIDlg->IsPdfPrinter(), false, false, QString(), QString()});
    // One press of Print gives either the summary or the copies. With the summary box checked, the
    // checked copies are not printed in that run.
    if (GDIDlg->chSummary->isChecked())
        PrintSummaryGdi();
    else
        PrintCopiesGdi();
}

// Prints the summary as one job: options, totals if they are wanted early, offsets, paper, job,
// content. The content comes from the form's own summary description, or from the shared 1096 when
// it has neither images nor preprinted items.
void TFormTemplate::PrintSummaryGdi()
{
    TGDIDlg& dialog = *GDIDlg;
    const TSummaryPrinting& summary = FDescription.Printing.Summary;
    if (!SummaryOptionsAccepted())
        return;
    dialog.ShowMessage(summary.PreparingText ? QLatin1String(summary.PreparingText)
                                             : SummaryText(summary.PreparingStringId, QStringLiteral("Preparing Transmittal ")));
    // Totals that fail here stop the run before a print job is opened. Otherwise they are worked
    // out inside the job, by PrintOwnSummaryGdi or Print1096Gdi.
    if (summary.TotalsBeforeJob)
        PrepareSummaryTotalsBeforeJob();
    FGrid.SetHorizontalAdjust(dialog.FSummaryColOffset);
    FGrid.SetVerticalAdjust(dialog.FSummaryRowOffset);
    const bool own = !summary.Images.empty() || !summary.Preprinted.empty();
    if (own)
        dialog.PrepareNextCopy(); // the summary's images, none on preprinted paper
    ProgramPrinter().setDocName(windowTitle() + u' ' + QLatin1String(summary.Name));
    // Must come before the job begins: an earlier mailer may have left the printer on legal paper.
    // It does nothing when the legal flag is down.
    RestoreLetterPaper();
    BeginPrintJob();
    if (!FPrintJob || !FPrintJob->Printing())
        Abort(); // the PDF file question was cancelled
    const auto done = PrintingUntilDone(dialog, FPrintRun.Printing);
    try {
        if (!own)
            Print1096Gdi();
        else
            PrintOwnSummaryGdi();
    } catch (...) {
        // The grid's painter belongs to the job, so it is cleared along with the job; a later
        // print would otherwise draw through a painter that is gone. The error then goes on to the
        // caller.
        if (FPrintJob)
            FPrintJob->AbortJob();
        FPrintJob.reset();
        FGrid.SetPainter(nullptr);
        throw;
    }
    EndPrintJob();
    if (summary.DoneText) {
        dialog.ShowMessage(QLatin1String(summary.DoneText));
        return;
    }
    // With no string id the sentence is put together from two parts: a Name of 1096 gives
    // "Transmittal 1096 is complete and is now printing". A loaded string is taken as the whole
    // message, so nothing is added to it.
    dialog.ShowMessage(SummaryText(summary.DoneStringId, QStringLiteral("Transmittal "))
                       + (summary.DoneStringId ? QString() : QStringLiteral(" is complete and is now printing")));
}

void TFormTemplate::PrepareSummaryTotalsBeforeJob()
{
    TGDIDlg& dialog = *GDIDlg;
    const auto done = PrintingUntilDone(dialog, FPrintRun.Printing);
    try {
        PrepareSummaryTotals();
    } catch (...) {
        // Replaces the "preparing" message, which would otherwise stay on the dialog after the
        // failure. A form with no FailedText leaves it there.
        if (const char* failed = FDescription.Printing.Summary.FailedText)
            dialog.ShowMessage(QLatin1String(failed));
        throw;
    }
}

QString TFormTemplate::SummaryText(int stringId, const QString& before) const
{
    return stringId ? LoadStr(stringId) : before + QLatin1String(FDescription.Printing.Summary.Name);
}

void TFormTemplate::PrintOwnSummaryGdi()
{
    const TSummaryPrinting& summary = FDescription.Printing.Summary;
    const QStringList& names = GDIDlg->FTemplateNames;
    // The totals are worked out once a run: here, unless PrepareSummaryTotalsBeforeJob has done it
    // already.
    if (!summary.TotalsBeforeJob)
        PrepareSummaryTotals();
    // While this is set, PrintSources hands out the summary's tokens instead of the copies'. It
    // has to be set before the sources are built, and the guard clears it on errors too, or the
    // next copy would be filled from the summary's list.
    FPlayingSummary = true;
    const auto done = qScopeGuard([this] { FPlayingSummary = false; });
    if (names.isEmpty()) {
        TFormTokenSources sources = PrintSources();
        PrintCopyA(FGrid, summary.Preprinted, FDescription.Printing.CopyASlotHeight, 0, sources);
        return;
    }
    QRect previous;
    // Each placement gets the rectangle of the one before it, so the order of the list matters. An
    // image index past the end of the names gives an empty name rather than a failure.
    for (const TImagePlacement& placement : summary.Images)
        previous = PlaceLayoutImage(names.value(placement.Image), placement, 0, previous);
}

void TFormTemplate::Print1096Gdi()
{
    SetInfo1096Copy(GDIDlg && GDIDlg->chInfoCopy->isChecked());
    // The order counts: the flag goes up before the totals command runs, and the form count and
    // amounts are read from FPrintRun after it.
    FPrintRun.Totals1096 = true;
    muMainFileTotalsClick();
    Print1096({FPrintRun.FormCount, FPrintRun.FederalTotal, FPrintRun.AmountTotal}, FDescription.Printing.TypeBoxColumn1096);
}

// Prints the checked copies one after another, one PrintCopyGdi call for each, and puts the
// cursor, the printing flags and the paper back however the run ends.
void TFormTemplate::PrintCopiesGdi()
{
    TGDIDlg& dialog = *GDIDlg;
    // Asked before the cursor, flags, offsets or paper are touched, so a refusal leaves nothing to
    // undo.
    if (!BeforeCopyPasses(!FPrintRun.SelectedBookmark.isEmpty()))
        return;
    FGrid.SetHorizontalAdjust(dialog.FCopyAColOffset);
    FGrid.SetVerticalAdjust(dialog.FCopyARowOffset);
    int copiesLeft = dialog.CountCopies();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    dialog.SetPrinting(true);
    FPrintRun.Printing = true;
    const auto done = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        dialog.SetPrinting(false);
        FPrintRun.Printing = false;
    });
    // The mailer's legal paper must not outlive the run: the next print, from
    // any window, takes the printer as this run found it.
    const QPageSize foundPaper = ProgramPrinter().pageLayout().pageSize();
    const bool foundLegal = FLegalPaperSet;
    // Declared last, so it runs first: the paper is back before the dialog and the window stop
    // counting as printing.
    const auto paper = qScopeGuard([&] { RestoreFoundPaper(foundPaper, foundLegal); });
    int printed = 0;
    // The dialog's check marks are the list of work: a finished copy is unchecked and the rest are
    // counted again. A copy that prints nothing ends the run, and the copies after it stay
    // checked.
    while (copiesLeft > 0) {
        printed = PrintCopyGdi(copiesLeft == 1);
        dialog.UncheckCurrentCopy();
        copiesLeft = printed > 0 ? dialog.CountCopies() : 0;
    }
    QApplication::beep();
    // The number is that of the last copy, not a sum: two copies of 10 returns report 10.
    dialog.ShowMessage(printed == 0 ? QStringLiteral("Nothing to print?") : LoadStrFmt(kPrintCountStringId, {printed}));
}

// Walks the table once for one copy and returns how many returns it printed. The job is opened at
// the first printable return, page breaks are made before a return rather than after one, and
// marks become final when the job has ended.
int TFormTemplate::PrintCopyGdi(bool lastCopy)
{
    TGDIDlg& dialog = *GDIDlg;
    // Comes first because the label, the template names and the PDF choices read below are those
    // of the copy prepared here; CopyLayout depends on the names as well.
    dialog.PrepareNextCopy();
    if (!dialog.FAborted)
        dialog.ShowMessage(QStringLiteral("Printing copy ") + dialog.FCopyLabel);
    ProgramPrinter().setDocName(windowTitle() + QStringLiteral(" (") + dialog.FCopyLabel + QStringLiteral(")"));
    SetCopyPaper();
    FCopyImages.clear();
    // Settles the marks made so far, so that a TakeBack after a failure concerns this copy's
    // marks.
    FMarks.Keep();
    const TFormPrinting& layout = FDescription.Printing;
    const bool perRecipient = dialog.IsPdfPrinter() && dialog.FPdfPerRecipient && !dialog.FPdfNamingKey.isEmpty();
    const bool images = !dialog.FTemplateNames.isEmpty();
    FPrintRun.ImagesCopy = images;
    const TImageLayout* pageLayout = CopyLayout();
    int slot = 0, printed = 0, batchPages = 0;
    FBlankData = false;
    // Lives until the method ends, so the binder's silence covers the whole walk through the table
    // and the catch block too.
    TDBBinder::TSilence detached(FBinder.get());
    try {
        dialog.SetMeterTotal(FPrintRun.SelectedBookmark.isEmpty() ? RecordCount() : 1);
        if (FPrintRun.SelectedBookmark.isEmpty())
            txForm.First();
        else
            txForm.GotoBookmark(FPrintRun.SelectedBookmark);
        while (!txForm.Eof()) {
            // Lets the dialog handle a press of its buttons during the run; the abort flag is read
            // right after, before the next return is begun.
            QCoreApplication::processEvents();
            if (dialog.FAborted)
                Abort();
            dialog.StepMeter();
            // Returns already marked as printed are passed over here, and that is why marking has
            // to wait for the last copy.
            const bool printable = dialog.IsRecordSelected(txForm.FieldByName(QStringLiteral("Counter")).AsInteger())
                && !txForm.FieldByName(QStringLiteral("Printed")).AsBoolean()
                && !txForm.FieldByName(QStringLiteral("Void")).AsBoolean() && ReturnPassesFilter();
            if (printable) {
                if (!dialog.FPdfNamingKey.isEmpty()) {
                    SetPdfOutput({dialog.IsPdfPrinter(), dialog.FPdfPerRecipient, dialog.FCombinePdfs, PdfRunFolder,
                                  txForm.FieldByName(dialog.FPdfNamingKey).AsString()});
                    if (perRecipient) {
                        // The last recipient's file is made: its marks hold. Each file starts at the top.
                        FMarks.Keep();
                        slot = 0;
                    }
                }
                // Nothing of a copy reaches the printer before its first return.
                if (!FPrintJob || !FPrintJob->Printing()) {
                    BeginPrintJob();
                    if (!FPrintJob->Printing())
                        Abort();
                }
                // Needs FPrintRun.ImagesCopy as set above, and must run for each return before its
                // images or items, which read the address blocks it fills.
                BuildPrintAddress();
                if (!images) {
                    // Breaking the page before a return leaves no empty page at the end. With 2
                    // slots, three returns take slots 0, 1 and 0, and the one new page comes
                    // before the third.
                    if (printed > 0 && slot == 0)
                        FPrintJob->NewPage();
                    PrintPreprintedCopyA(slot);
                    slot = (slot + 1) % PrintedCopyASlots(layout);
                } else {
                    // With a file for each recipient there is no page to break: the return begins
                    // its own file.
                    if (printed > 0 && slot == 0 && !perRecipient)
                        StartNextPageOrJob(batchPages);
                    if (pageLayout)
                        PrintLayoutImages(*pageLayout, slot);
                    else
                        PrintReturnImages(slot);
                    if (OneReturnAPage())
                        slot = layout.SlotsPerPage;
                    // PrintReturnImages may leave the slot equal to SlotsPerPage, meaning a full
                    // page; the remainder turns that into 0, which asks for a new page before the
                    // next return. PrintLayoutImages has already wrapped it.
                    slot %= layout.SlotsPerPage;
                }
                ++printed;
                // Marking during an earlier copy would make the Printed test above skip the same
                // returns in the copies still to come. With copies A and B checked, the marks are
                // made during B.
                if (dialog.chMarkPrinted->isChecked() && lastCopy)
                    FMarks.Mark();
            }
            // A single selected return ends the walk after one step, whether or not it was
            // printable.
            if (!FPrintRun.SelectedBookmark.isEmpty())
                break;
            txForm.Next();
        }
        // A top half left alone: the sheet's bottom form is an empty one.
        if (pageLayout && pageLayout->Step == TLayoutStep::CopyAHalf && slot == 1 && FPrintJob)
            PrintBlankHalf(*pageLayout);
    } catch (...) {
        // An aborted copy keeps nothing of its open job; after any other
        // error what printed is ended and goes out.
        const bool keep = !dialog.FAborted && printed > 0;
        // An error while ending the job is swallowed here so that the first error, the one that
        // broke off the copy, is what the caller gets.
        try {
            if (keep)
                EndCopyJob(true);
        } catch (...) {
        }
        if (!keep) {
            if (FPrintJob)
                FPrintJob->AbortJob();
            FPrintJob.reset();
            FGrid.SetPainter(nullptr);
            FMarks.TakeBack();
        }
        // A record still in edit is cancelled so that the walk leaves no half-made change in the
        // table.
        if (txForm.State() == TDataSetState::Edit)
            txForm.Cancel();
        throw;
    }
    EndCopyJob(printed > 0);
    if (txForm.State() == TDataSetState::Edit)
        txForm.Cancel();
    return printed;
}

// Ends the open job and settles the marks that depend on it. With nothing printed, the job is
// dropped and the marks are left as they are.
void TFormTemplate::EndCopyJob(bool printedAny)
{
    if (!printedAny || !FPrintJob) {
        FPrintJob.reset();
        FGrid.SetPainter(nullptr);
        return;
    }
    try {
        EndPrintJob();
    } catch (...) {
        // Returns whose job failed to end must not count as printed, so their marks are undone
        // before the error goes on.
        FMarks.TakeBack();
        throw;
    }
    FMarks.Keep();
}

void TFormTemplate::StartNextPageOrJob(int& batchPages)
{
    // The counter moves on when NewJobPerPage is set. With a BatchSize of 3, the breaks before
    // pages 2 and 3 count 1 and 2 and stay in the job; the one before page 4 counts 3 and starts a
    // new job.
    if (!PrinterSettings().NewJobPerPage || ++batchPages < PrinterSettings().BatchSize) {
        FPrintJob->NewPage();
        return;
    }
    // Settles the marks of the pages in the finished job, so an abort during the wait below does
    // not take them back.
    EndCopyJob(true);
    batchPages = 0;
    GDIDlg->WaitBetweenJobs();
    SetCopyPaper();
    if (GDIDlg->FAborted)
        Abort();
    BeginPrintJob();
    if (!FPrintJob->Printing())
        Abort();
}

// Places one return's images for a form with no matching layout, and moves the slot past what they
// filled. The caller must have a job open and at least one template name.
void TFormTemplate::PrintReturnImages(int& slot)
{
    const QStringList& names = GDIDlg->FTemplateNames;
    const TFormPrinting& layout = FDescription.Printing;
    // The page is 11 inches high and shared equally: 2 slots give a pitch of 5.5, so slot 1 starts
    // 5.5 inches down.
    const double pitch = 11.0 / layout.SlotsPerPage;
    // Three images make up a pressure-seal mailer that takes the whole page, so they are placed
    // from the top whatever the slot.
    if (names.size() >= 3) {
        for (int i = 0; i < 3; ++i)
            PlaceFormImage(names[i], layout.PressureSeal[i], 0);
        slot = layout.SlotsPerPage;
        return;
    }
    PlaceFormImage(names[0], layout.First, pitch * slot);
    ++slot;
    // One image leaves the page open for the next return. Two take this slot and the one after it,
    // and then the page counts as full.
    if (names.size() < 2)
        return;
    // The cut line runs across the second image, at the top of its slot.
    const QRect second = FormImageRect(FGrid, layout.Second, pitch * slot);
    QPainter& painter = *FPrintJob->Painter();
    // Saved and restored so that the dotted pen does not carry over into the images drawn
    // afterwards.
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    const int row = FormImageRow(FGrid, pitch * slot);
    painter.drawLine(second.left(), row, second.left() + second.width(), row);
    painter.restore();
    PlaceFormImage(names[1], layout.Second, pitch * slot);
    slot = layout.SlotsPerPage;
}

// Picks the first layout that fits both the number of images and whether copy A is checked. Null
// is an ordinary answer: the caller then uses the fixed places of PrintReturnImages.
const TImageLayout* TFormTemplate::CopyLayout() const
{
    const int images = GDIDlg ? int(GDIDlg->FTemplateNames.size()) : 0;
    const bool copyA = GDIDlg && GDIDlg->chA->isChecked();
    for (const TImageLayout& layout : FDescription.Printing.Layouts)
        if (layout.Images == images && layout.CopyA == copyA)
            return &layout;
    return nullptr;
}

void TFormTemplate::PrintLayoutImages(const TImageLayout& layout, int& slot)
{
    const QStringList& names = GDIDlg->FTemplateNames;
    const double pitch = 11.0 / FDescription.Printing.SlotsPerPage;
    QRect previous;
    for (const TImagePlacement& placement : layout.Placements)
        if (placement.Slot < 0 || placement.Slot == slot)
            previous = PlaceLayoutImage(names.value(placement.Image), placement, pitch * slot, previous);
    // Slot 0 makes the caller break the page before the next return. Otherwise the slot wraps:
    // with 2 a page, 0 goes to 1 and 1 back to 0.
    if (layout.Step == TLayoutStep::NewPage || OneReturnAPage())
        slot = 0;
    else
        slot = (slot + 1) % FDescription.Printing.SlotsPerPage;
}

bool TFormTemplate::OneReturnAPage() const
{
    return EDeliveryReturnAPage(GDIDlg && GDIDlg->IsEDeliveryPort(), FDescription.Identity.Row);
}

void TFormTemplate::PrintBlankHalf(const TImageLayout& layout)
{
    // Makes every token play as empty text while the image's fixed text still prints, so the
    // bottom form comes out blank instead of repeating the last return.
    FBlankData = true;
    const auto done = qScopeGuard([this] { FBlankData = false; });
    int slot = 1;
    PrintLayoutImages(layout, slot);
}

QRect TFormTemplate::PlaceLayoutImage(const QString& name, const TImagePlacement& placement, double top,
                                      const QRect& previous)
{
    const QRect rect =
        FormLayoutRect(FGrid, placement, top, previous, PrinterSettings().PSLOffset, PrinterSettings().PSROffset);
    // PrintSources reads this flag for each token while the image plays, so it must be set before
    // playing and cleared before the next image.
    FPlayingUncut = placement.Uncut;
    const auto done = qScopeGuard([this] { FPlayingUncut = false; });
    // The rectangle is returned even when the image turns out empty, so the placements that follow
    // keep their positions.
    PlayFormImageInto(name, rect);
    return rect;
}

void TFormTemplate::PlaceFormImage(const QString& name, const TImagePlace& place, double top)
{
    PlayFormImageInto(name, FormImageRect(FGrid, place, top));
}

void TFormTemplate::PlayFormImageInto(const QString& name, const QRect& rect)
{
    // Each image once per copy; cleared first, so one the file lacks draws
    // nothing (not the image before it) and is asked about once.
    auto image = FCopyImages.find(name);
    if (image == FCopyImages.end()) {
        if (!FFormImage)
            FFormImage = std::make_unique<TFormImage>();
        FFormImage->Clear();
        FWDM->LoadFormImage(name, *FFormImage);
        image = FCopyImages.insert(name, FFormImage->Svg());
    }
    if (image->isEmpty() || !FPrintJob || !FPrintJob->Painter())
        return;
    PlayFormImage(*image, *FPrintJob->Painter(), rect,
                  [this](const TFormImageText& element, QPainter& painter) {
                      return PlayFormTemplateRecord(element, painter);
                  });
}

// Gives the text to print for one text element of an image. Text without a leading ~ is fixed and
// passes unchanged; the rest is looked up as a token.
std::optional<QString> TFormTemplate::PlayFormTemplateRecord(const TFormImageText& element, QPainter& painter)
{
    if (!element.Text.startsWith(u'~'))
        return element.Text;
    if (FBlankData)
        return QString();
    const TFormTokenSources sources = PrintSources();
    std::optional<QString> value = PlayFormToken(element, painter, sources.Tokens, sources);
    const TFormToken* token = FindFormToken(sources.Tokens, element.Text, sources.CommonTokens);
    // E-delivery values can be exempt from the upper-casing below, so they print the way they were
    // stored.
    const bool asStored =
        FDescription.Printing.EDeliveryAsStored && token && token->Kind == TFormTokenKind::EDelivery;
    if (value && FDescription.Printing.UpperCaseValues && !asStored)
        *value = value->toUpper();
    return value;
}

QString TFormTemplate::PayerTelephoneLine() const
{
    const char* flag = FDescription.Printing.TelephoneFlag;
    // A form that names no flag gets true here, while PrintsStreetAlone below takes a missing flag
    // as false.
    return FWDM->GetClientTelephoneLine(!flag || TReturnRules::ClientFlag(QLatin1String(flag)));
}

bool TFormTemplate::PrintsStreetAlone() const
{
    const char* flag = FDescription.Printing.StreetAloneFlag;
    return flag && TReturnRules::ClientFlag(QLatin1String(flag));
}

TApartmentPlace TFormTemplate::PrintApartmentPlace(TApartmentPlace place) const
{
    return PrintsStreetAlone() ? TApartmentPlace::LeftOut : place;
}

// Gathers what tokens and copy-A items may read. The result points at this window's table, grid
// and address blocks, and its functions hold the window itself, so it must not outlive the window.
// It is built anew for each use, so the flags for summary and uncut images are those of the
// moment.
TFormTokenSources TFormTemplate::PrintSources()
{
    TFormTokenSources sources;
    sources.Return = &txForm;
    sources.ClientText = [](const QString& field) { return TReturnRules::ClientText(field); };
    sources.ClientFlag = [](const QString& field) { return TReturnRules::ClientFlag(field); };
    sources.ClientAmount = [](const QString& field) {
        TTable& client = ActiveClientRow();
        const TField* found = client.Active() ? client.FindField(field) : nullptr;
        // A closed client table, a missing field and a null value all count as zero.
        return found && !found->IsNull() ? found->AsCurrency() : TCurrency(0);
    };
    sources.PayerTelephone = [this] { return PayerTelephoneLine(); };
    sources.Recipient = &RecipientAddressBlock;
    sources.Second = &InsuredAddressBlock;
    sources.Amounts = &FGrid;
    sources.SuppressDashes = DesktopSettings().SuppressDashes;
    sources.TruncateTin = GDIDlg && GDIDlg->ShouldTruncateTin();
    sources.FedCopyA = GDIDlg && GDIDlg->IsFedCopyA();
    sources.StreetAlone = PrintsStreetAlone();
    sources.EDeliveryPort = GDIDlg && GDIDlg->IsEDeliveryPort();
    sources.EDeliveryField = QString::fromLatin1(FDescription.Rules.EDeliveryField);
    sources.Barcode = [this] {
        const auto text = [this](const char* field) {
            // A form without the column gives an empty part to the barcode instead of failing on
            // the field lookup.
            return HasColumn(FDescription, field) ? txForm.FieldByName(QLatin1String(field)).AsString() : QString();
        };
        if (txForm.FieldByName(QStringLiteral("Foreign")).AsBoolean())
            return QString();
        return EncodeIntelligentMailBarcode(
            {ImbBarcodeId, ImbServiceTypeId, ImbMailerId, text("Zip"), text("ZipExt"), text("DeliveryPoint"), false});
    };
    sources.Own = [this](const QString& token) { return OwnTokenValue(token); };
    sources.OwnAmount = [this](const QString& field) { return OwnAmountValue(field); };
    // One token list applies at a time: the summary's while PrintOwnSummaryGdi runs, the copies'
    // otherwise.
    sources.Tokens = FPlayingSummary ? FDescription.Printing.Summary.Tokens : FDescription.Printing.Tokens;
    sources.CommonTokens = !FDescription.Printing.OwnTokensOnly;
    sources.SuppressControlNumber = PrinterSettings().SuppressControlNumber;
    sources.ZeroByCode = FDescription.Printing.ZeroByCode;
    sources.Uncut = FPlayingUncut;
    return sources;
}

void TFormTemplate::PrintPreprintedCopyA(int slot)
{
    // Copy A prints the payer block of the form's preprinted copies.
    const TRawPayerBlockScope payerBlock(
        FDescription.RawLayouts ? FDescription.RawLayouts->PayerBlock : TRawPayerBlock::FiveLines, false);
    PrintCopyA(FGrid, FDescription.Printing.CopyA, FDescription.Printing.CopyASlotHeight, slot, PrintSources());
}

void TFormTemplate::BuildPrintAddress()
{
    const TApartmentLineOut& out = FDescription.Printing.ApartmentLineOut;
    // Preprinted paper has no image layout, so the apartment's place is left to the engine there,
    // as it is for images with no matching layout. Either way PrintApartmentPlace leaves the
    // apartment out when the street prints alone.
    const TImageLayout* layout = FPrintRun.ImagesCopy ? CopyLayout() : nullptr;
    BuildRecipientAddress(PrintApartmentPlace(layout ? layout->Apartment : TApartmentPlace::ByEngine),
                          FPrintRun.ImagesCopy ? out.Images : out.CopyA);
    BuildSecondAddress();
}

void TFormTemplate::BuildSecondAddress()
{
    if (const TAddressFieldNames* second = FDescription.Printing.SecondAddress)
        BuildInsuredAddress(*second);
}

// ---- Paper and marks -----------------------------------------------------------------------

void TFormTemplate::SetCopyPaper()
{
    if (!FDescription.Printing.PressureSealOnLegal)
        return;
    const TImageLayout* layout = CopyLayout();
    // A matching layout says itself whether it is legal. Without one, three images mean legal
    // paper, but just for a form that lists no layouts at all.
    const bool legal = layout ? layout->Legal : FDescription.Printing.Layouts.empty() && GDIDlg->FTemplateNames.size() == 3;
    if (!legal) {
        RestoreLetterPaper();
        return;
    }
    // The offsets and the paper switch as the preferences hold them now.
    if (layout)
        LoadSettings();
    if (PrinterSettings().SuppressPrintSet)
        return;
    try {
        SetPrinterPaper(0);
        // Set after the switch has succeeded. If the printer refuses, the flag stays as it was,
        // and RestoreFoundPaper does not try to undo a switch that was not made.
        SetLegalPaperSet(true);
    } catch (...) {
        // A printer that keeps its paper prints the mailer on what it has.
    }
}

void TFormTemplate::RestoreFoundPaper(const QPageSize& found, bool foundLegal)
{
    if (FLegalPaperSet == foundLegal)
        return; // the run switched nothing, or switched it back
    // This runs from a scope guard, possibly while another error is on its way out. An exception
    // leaving the guard would end the program, so a refusal by the printer is caught here.
    try {
        ProgramPrinter().setPageSize(found);
    } catch (...) {
        // A printer that keeps its paper has nothing to restore.
    }
    SetLegalPaperSet(foundLegal);
}

void TFormTemplate::RestoreLetterPaper()
{
    if (!FLegalPaperSet)
        return;
    // The flag goes down after the switch: if setting the paper throws, it stays up and the next
    // call tries again.
    SetPrinterPaper(1);
    SetLegalPaperSet(false);
}

