/*
 * Prints a form's returns on the laser printer, copy by copy, or its summary or 1096 when that box
 * is checked. For copies, LaserRunCopies repeats LaserPrintCopy until none is left; that walks the
 * returns, starts a page at slot 0 and has PrintLaserForm write the layout's items through
 * LaserWriteItem. The dialog and the one shared printer object carry offsets, overlay and page
 * shape between these steps, so they must be set before a job starts.
 */
#include "frame/LaserRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <vector>

#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "frame/PrintedMarks.h"
#include "frame/fmFormTemplate.h"
#include "platform/Field.h"
#include "printing/Lsrprt.h"
#include "printing/PelmPrt.h"

namespace {

constexpr int kLaserPageLines = 66;

// The cursor move, then the text or the amount: an empty text or an unset
// mark still sends its move.
void LaserWriteItem(TLaserPrinter& printer, const TRawItem& item, const TRawSources& sources, double top)
{
    // Item rows are relative to their form; top moves them down to the form's slot or quadrant.
    printer.GotoRowCol(float(RawItemRow(item, sources) + top), float(item.Column));
    if (RawItemIsAmount(item)) {
        const TCurrency amount = RawItemAmount(item, sources);
        // Without an explicit zero rule for the item, the printer's plain amount call decides how
        // zero looks.
        if (const std::optional<bool> zeroShown = RawItemZeroShown(item, sources))
            printer.PrintAmountOrBlank(RawItemMask(item, sources), *zeroShown, amount);
        else
            printer.PrintAmount(RawItemMask(item, sources), amount);
        return;
    }
    const QString text = RawItemText(item, sources);
    if (text.isEmpty())
        return;
    // A long state number only fits its box in the small font.
    const bool small = item.Kind == TRawItemKind::StateNumber && text.size() > item.SmallAbove;
    if (small)
        printer.SelectSmallFont();
    printer.WriteRaw(text);
    // The font is printer state, so it must be put back or the items that follow would come out
    // small.
    if (small)
        printer.SelectNormalFont();
}

constexpr TRawItem kLaser1096Filer[] = {
    RawClientText(8, 7, "Name1"),
    RawClientText(9, 7, "Name2"),
    RawClientText(11, 7, "Street1"),
    RawClientText(12, 7, "Street2"),
    {13.8, 7, TRawItemKind::ClientCityLine, "ZipExt", 0, "", 40},
    RawClientText(15.8, 7, "ContactForQuestions"),
    {15.8, 31.5, TRawItemKind::TrimmedClientText, "TelephoneForQuestions"},
    RawClientText(17.8, 4, "EMail"),
    {17.8, 31.5, TRawItemKind::TrimmedClientText, "Fax"},
};
constexpr TRaw1096Page kLaser1096Page = {kLaser1096Filer, 19.8, 34, 60, RawMask8, RawMask12, 21, 72};

// A new page: its overlay, or the page set-up of preprinted paper; the
// four-up in the small font.
void LaserStartPage(TLaserDlg& dialog, TLaserPrinter& printer, bool fourUp)
{
    // A failure here flags the dialog as aborted before the error goes on; that flag is what
    // LaserPrintCopy hands to RawRunJob.
    try {
        printer.SendOverlay();
        if (!printer.HasOverlay()) {
            printer.InitPage(fourUp);
            printer.GotoRowCol(0, 0);
        }
        if (fourUp)
            printer.SelectSmallFont();
        else
            printer.SelectNormalFont();
    } catch (...) {
        dialog.FAborted = true;
        throw;
    }
}

// The copy's page: the four-up's own when the form has one, else the
// preprinted paper's own for a copy without an overlay.
const TRawPageLayout& LaserCopyPage(TFormTemplate& form, const TLaserDlg& dialog, const TLaserPrinter& printer)
{
    // A layout with LinesPerForm of 0 counts as not given, and the form's ordinary laser layout
    // takes its place.
    const TRawLayouts& layouts = *form.Form().RawLayouts;
    if (dialog.FFourUp)
        return layouts.LaserFourUp.LinesPerForm > 0 ? layouts.LaserFourUp : layouts.Laser;
    return !printer.HasOverlay() && layouts.LaserPreprinted.LinesPerForm > 0 ? layouts.LaserPreprinted : layouts.Laser;
}

// One copy as one job; the count printed. Marks are set only in the last pass.
int LaserPrintCopy(TFormTemplate& form, TLaserDlg& dialog, TLaserPrinter& printer, bool lastPass)
{
    // The overlay is set before the page is chosen, because LaserCopyPage asks the printer whether
    // it has one.
    printer.OverlayFile = dialog.NextCopyOverlay();
    const TRawPageLayout& page = LaserCopyPage(form, dialog, printer);
    // Taken from the chosen page, not the dialog's flag: a four-up request that fell back to a
    // page without quadrants prints in the normal font.
    const bool fourUp = page.QuadrantRows > 0;
    // Instructions take a whole page of 66 lines to themselves, whatever the form's layout says.
    printer.LinesPerForm = dialog.FInstructionsPage ? kLaserPageLines : page.LinesPerForm;
    printer.FormsPerPage = dialog.FInstructionsPage ? 1 : page.FormsPerPage;
    printer.StartJob(form.windowTitle() + QStringLiteral(" (") + dialog.FCopyLabel + QLatin1Char(')'));
    dialog.ShowMessage(QStringLiteral("Printing copy ") + dialog.FCopyLabel);
    TPrintedMarks marks(form.Returns());
    const bool mark = lastPass && dialog.chMarkPrinted->isChecked();
    int printed = 0;
    const auto printReturns = [&] {
        // With a selected bookmark the run covers a single return, so the meter runs to 1.
        dialog.SetMeterTotal(form.PrintRun().SelectedBookmark.isEmpty() ? form.RecordCount() : 1);
        int slot = 0;
        RawRunEachReturn(
            form, dialog, [&] { dialog.StepMeter(); },
            [&] {
                // The slot wraps at FormsPerPage, which must be at least 1 for the remainder
                // below. With 3 forms per page the slots run 0, 1, 2, 0, so the first and fourth
                // returns open a page.
                if (slot == 0)
                    LaserStartPage(dialog, printer, fourUp);
                PrintLaserForm(form, page, slot);
                slot = (slot + 1) % printer.FormsPerPage;
                ++printed;
                if (mark)
                    marks.Mark();
            });
        // Unchecking is what lowers the count in LaserRunCopies. It comes after the returns, so a
        // copy broken off by an error stays checked.
        dialog.UncheckCurrentCopy();
    };
    const auto releasePage = [&] {
        // A run without a return has no page to release.
        if (printed > 0)
            printer.ReleasePage(PrinterSettings().AutoRelease);
    };
    // Both steps are handed over as callbacks that share printed by reference, so the count
    // returned below includes what they did.
    RawRunJob(form, printer, dialog.FAborted, marks, printReturns, releasePage);
    return printed;
}

void LaserRunCopies(TFormTemplate& form, TLaserDlg& dialog, TLaserPrinter& printer)
{
    printer.ColumnAdjust = dialog.FCopyAColOffset;
    printer.RowAdjust = dialog.FCopyARowOffset;
    int remaining = dialog.CountCopies();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    dialog.SetPrinting(true);
    form.PrintRun().Printing = true;
    int printed = 0;
    try {
        // The scope lives inside the try block and so ends before either path below resets the
        // printing state.
        TRawPayerBlockScope payerBlock(form.Form().RawLayouts->PayerBlock, false);
        while (remaining > 0) {
            // The last pass is the one that starts with a single copy left. With 3 copies the
            // passes start at 3, 2 and 1, and marks are set in the third.
            printed = LaserPrintCopy(form, dialog, printer, remaining == 1);
            // The copies are counted again after each pass; a pass that printed nothing ends the
            // loop, since the next copy would walk the same returns.
            remaining = printed > 0 ? dialog.CountCopies() : 0;
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        RawRunLeavePrinting(form, dialog);
        throw;
    }
    QApplication::restoreOverrideCursor();
    Prompter().Beep(TBeepKind::Default);
    // The number shown is that of the last copy, not a sum: 5 returns in 3 copies reports 5.
    dialog.ShowMessage(printed == 0 ? LoadStr(1038) : LoadStrFmt(1039, {printed}));
    RawRunLeavePrinting(form, dialog);
}

} // namespace

void PrintLaserRun(TFormTemplate& form)
{
    TLaserDlg* dialog = LaserDlg;
    // Without the dialog, the printer or raw layouts there is nothing to print with, and the call
    // returns without a message.
    if (!dialog || !LaserFormPrinter || !form.Form().RawLayouts)
        return;
    dialog->ClearMessage();
    if (!dialog->chSummary->isChecked()) {
        // The form may call the run off here, before any printing state is set; it is told whether
        // a single return is selected.
        if (!form.BeforeCopyPasses(!form.PrintRun().SelectedBookmark.isEmpty()))
            return;
        QCoreApplication::processEvents();
        LaserRunCopies(form, *dialog, *LaserFormPrinter);
        return;
    }
    TLaserPrinter& printer = *LaserFormPrinter;
    printer.ColumnAdjust = dialog->FSummaryColOffset;
    printer.RowAdjust = dialog->FSummaryRowOffset;
    // The printer object is shared with the copies, so an overlay left from an earlier copy is
    // cleared along with taking the summary's own offsets.
    printer.OverlayFile.clear();
    // A form with a summary layout of its own prints that in place of the 1096.
    if (!form.Form().RawLayouts->LaserSummary.empty()) {
        RawRunTransmittal(form, *dialog, printer, RawSummaryJobName(form), [&] { PrintLaserOwnSummary(form); });
        return;
    }
    RawRunTransmittal(form, *dialog, printer, form.windowTitle() + QStringLiteral(" 1096"),
                      [&] { PrintLaser1096(form); });
}

void PrintLaserOwnSummary(TFormTemplate& form)
{
    // Relies on PrintLaserRun having set the offsets and cleared the overlay, so the page is set
    // up directly and item rows count from the top of the page.
    const TRawSources sources = RawOwnSummarySources(form, false);
    TLaserPrinter& printer = *LaserFormPrinter;
    printer.InitPage(false);
    printer.GotoRowCol(0, 0);
    printer.SelectNormalFont();
    for (const TRawItem& item : form.Form().RawLayouts->LaserSummary)
        LaserWriteItem(printer, item, sources, 0);
    printer.ReleasePage(PrinterSettings().AutoRelease);
}

void PrintLaser1096(TFormTemplate& form)
{
    const TRawSources sources = Raw1096Sources(form, false);
    // The item at 0, 0 is not printed; it borrows the item reader to fetch the filer's TIN type,
    // which the 1096 items depend on.
    const bool ssn = RawItemText(RawClientText(0, 0, "TINType"), sources).trimmed() == u"SSN";
    TLaserPrinter& printer = *LaserFormPrinter;
    printer.InitPage(false);
    printer.GotoRowCol(0, 0);
    printer.SelectNormalFont();
    for (const TRawItem& item : Raw1096Items(kLaser1096Page, form.Form().RawLayouts->Laser.Form1096, ssn))
        LaserWriteItem(printer, item, sources, 0);
    printer.ReleasePage(PrinterSettings().AutoRelease);
}

void PrintLaserForm(TFormTemplate& form, const TRawPageLayout& page, int slot)
{
    TLaserPrinter& printer = *LaserFormPrinter;
    const bool overlay = printer.HasOverlay();
    const TApartmentLineOut& out = form.Form().Printing.ApartmentLineOut;
    // The addresses are built before the sources below point at them. The apartment line goes by
    // the page's layout and by whether an overlay is in use.
    form.BuildRecipientAddress(form.PrintApartmentPlace(page.Apartment), overlay ? out.Overlay : out.Preprinted);
    form.BuildSecondAddress();
    TRawSources sources = RawRunSources(form, &form.Returns());
    sources.Recipient = &form.RecipientAddress();
    sources.Second = &form.InsuredAddress();
    sources.TruncateTin = LaserDlg && LaserDlg->ShouldTruncateTin();
    const bool fedCopyA = LaserDlg && LaserDlg->IsFedCopyA();
    const double top = double(slot) * printer.LinesPerForm;
    if (page.QuadrantRows <= 0) {
        for (const TRawItem& item : page.Items)
            if (RawItemApplies(item, overlay, fedCopyA))
                LaserWriteItem(printer, item, sources, top);
        return;
    }
    // The same return in each quadrant, top left to bottom right.
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        for (TRawItem item : page.Items)
            if (RawItemApplies(item, overlay, fedCopyA)) {
                // The loop copies the item, so the shift does not touch the shared layout.
                // Quadrant 1 moves right, 2 moves down and 3 does both: the remainder by 2 picks
                // the column and the quotient the row.
                item.Column += page.QuadrantColumns * (quadrant % 2);
                LaserWriteItem(printer, item, sources, top + page.QuadrantRows * (quadrant / 2));
            }
}
