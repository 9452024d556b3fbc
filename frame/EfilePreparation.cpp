/*
 * Counts the returns of a form window that an e-file would report and opens the agency's output
 * dialog with those counts. CountEfileReturns picks one of three filter conditions from the kind
 * of client and form, counts on cursors of its own, and then stops with a message, asks about
 * missing TINs or simply succeeds, leaving its figures in TEfileCounts. ShowEfileOptions takes
 * those figures, so it belongs after a successful count. For the W-2 forms it sets just form name
 * and title; for the others also the counts and the preselected type of file.
 */
#include "frame/EfilePreparation.h"

#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "platform/Field.h"
#include "platform/Table.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>

namespace {

// The conditions of a reportable return, by kind of client and form.
const QString kEfileCorrectionCondition =
    QStringLiteral("(Mag=True) AND (Void=False) AND (CorrectedG=TRUE or CorrectedC=TRUE)");
// For an IRS form of a client that is not a correction client: a return marked G or C is left out,
// which EfileNothingToReport explains to the user.
const QString kEfileOriginalCondition =
    QStringLiteral("(Mag=True) AND (Void=False) AND (CorrectedG=FALSE AND CorrectedC=FALSE)");
const QString kEfileAnyCondition = QStringLiteral("(Mag=True) AND (Void=False)");

const QString kEfileNoReturns = QStringLiteral(
    "There are no returns to report?\r\n\r\n"
    "Recall that a return is not reported if it has been\r\n"
    "marked \"Void\" or if its \"Efile\" indicator is NOT checked.");

// The notice and the cursor are put back however the count ends.
class TEfileBusyGuard {
public:
    // Keeps a reference, so the request must outlive the guard.
    explicit TEfileBusyGuard(const TEfileCountRequest& request) : FRequest(request)
    {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TEfileBusyGuard() { Release(); }
    void Release()
    {
        // Release runs early, before a message box, and again from the destructor. The flag makes
        // the second call do nothing; restoring twice would take off an override cursor that some
        // other code had set.
        if (FReleased)
            return;
        FReleased = true;
        if (FRequest.HideNotice)
            FRequest.HideNotice();
        QApplication::restoreOverrideCursor();
    }

private:
    const TEfileCountRequest& FRequest;
    bool FReleased = false;
};

// Records of the window's table that meet the condition, on a cursor of its
// own so the window's position and filter stay as they are.
int EfileCount(TTable& table, const QString& condition, const std::function<bool(TTable&)>& also = {})
{
    TTable work(table.Database());
    work.SetTableName(table.TableName());
    work.SetFilter(condition);
    work.SetFiltered(true);
    work.Open();
    // Without a further test the filtered record count is the answer. A test written in C++ cannot
    // be part of the filter text, so with one the filtered records are walked.
    if (!also)
        return work.RecordCount();
    int count = 0;
    for (work.First(); !work.Eof(); work.Next())
        count += also(work) ? 1 : 0;
    return count;
}

bool EfileTinMissing(TTable& table) { return TrimText(table.FieldByName(QStringLiteral("TIN")).AsString()).isEmpty(); }

// Does not return: ErrorAbort ends the command. A correction client is told to mark its returns,
// another IRS client that marked returns are left out, and a W-2 client gets the first paragraph
// alone.
[[noreturn]] void EfileNothingToReport(const TEfileCountRequest& request)
{
    QString text = kEfileNoReturns;
    if (request.CorrectionClient)
        text += QStringLiteral("\r\n\r\nFurthermore, client \"%1\" is a \"Correction Client\", so\r\n"
                               "each return must be marked as either CORR(G) or CORR(C).")
                    .arg(request.ClientId);
    else if (request.Irs)
        text += QStringLiteral("\r\n\r\nFurthermore, client \"%1\" is NOT a \"Correction Client\", so\r\n"
                               "each return marked as either CORR(G) or CORR(C) is not reported.")
                    .arg(request.ClientId);
    ErrorAbort(text);
}

// True for Yes; Escape counts as No. The percentage divides by `reported`, which must not be 0,
// and CountEfileReturns stops on 0 before it asks. With 200 reported and 5 missing, 5 / 200 * 100
// shows as 2.50%.
bool EfileAskMissingTins(const TEfileCountRequest& request, int reported, int missing)
{
    TPromptRequest box;
    box.Kind = TPromptKind::MessageBox;
    box.Caption = QStringLiteral("CAUTION: Form \"") + request.Caption + QStringLiteral("\" is Missing TINs");
    box.Text = QStringLiteral("Total records to be reported = %1\r\n"
                              "Total records requiring TINS = %2\r\n\r\n")
                   .arg(reported)
                   .arg(missing)
        + QString::asprintf("Percentage of TINS missing = %3.2f", double(missing) / reported * 100) + u'%'
        + QStringLiteral("\r\n\r\n"
                         "TIP: You can print a 'Missing TIN Register' from the 'File' menu.\r\n\r\n"
                         "WARNING: Failure to file corrections for incorrect or missing TINS can\r\n"
                         "result in severe penalties, unless you establish reasonable cause.\r\n\r\n"
                         "Do you still want to report these records?");
    box.Buttons = TPromptButtons::YesNo;
    box.DefaultButton = idYes;
    box.EscapeButton = idNo;
    box.Icon = TPromptIcon::Exclamation;
    return Prompter().Ask(box) == idYes;
}

} // namespace

bool CountEfileReturns(const TEfileCountRequest& request, TEfileCounts& counts)
{
    TTable& table = *request.Table;
    TEfileBusyGuard busy(request);
    // The threshold is held against the table's own record count, before the e-file condition is
    // applied. The guard already exists here, so the notice is taken down on each way out;
    // HideNotice is also called when no notice was shown.
    if (table.RecordCount() > EfileCountNoticeThreshold && request.ShowNotice)
        request.ShowNotice(QStringLiteral("Preparing ") + request.Caption, QStringLiteral("Please wait..."));

    // The correction client is tested first, so its condition also applies to a W-2 form.
    const QString condition = request.CorrectionClient ? kEfileCorrectionCondition
        : request.Irs                                   ? kEfileOriginalCondition
                                                        : kEfileAnyCondition;
    counts = {};
    counts.SqlText = condition;
    const int reported = EfileCount(table, condition);
    counts.Originals = reported;
    if (request.CorrectionClient) {
        counts.CorrectedC = EfileCount(table, QStringLiteral("(%1) AND (CorrectedC=TRUE)").arg(condition));
        counts.CorrectedG = EfileCount(table, QStringLiteral("(%1) AND (CorrectedG=TRUE)").arg(condition));
        counts.Originals = reported - counts.CorrectedG - counts.CorrectedC;
    }
    if (reported == 0) {
        // The wait cursor and notice go before the message, so that neither stays up while the
        // user reads it.
        busy.Release();
        EfileNothingToReport(request);
    }
    if (request.Irs && !request.CorrectionClient) {
        const int missing = EfileCount(table, kEfileAnyCondition, EfileTinMissing);
        if (missing > 0) {
            // The question opens inside this function, before the guard's destructor could run, so
            // the release has to be explicit.
            busy.Release();
            return EfileAskMissingTins(request, reported, missing);
        }
    }
    return true;
}

int PreselectedEfileType(const TEfileCounts& counts)
{
    // Originals win whenever there are some. Without them a single kind of correction is chosen: 3
    // G and 0 C gives the G file, while 3 G and 2 C, or no returns, gives -1.
    if (counts.Originals > 0)
        return TfmSelectDrive::FileOriginals;
    if (counts.CorrectedG > 0 && counts.CorrectedC == 0)
        return TfmSelectDrive::FileCorrectionG;
    if (counts.CorrectedC > 0 && counts.CorrectedG == 0)
        return TfmSelectDrive::FileCorrectionC;
    return -1;
}

int ShowEfileOptions(const TEfileCounts& counts, const QString& formName, const QString& caption,
                     const QString& taxYear, const TEfileDialogs& dialogs)
{
    const QString title = LoadStr(527) + QStringLiteral(" (") + caption + u')';
    // The two W-2 dialogs take no counts, so this branch returns before the IRS dialog is touched.
    if (formName == u"W-2" || formName == u"W-2C") {
        QDialog* dialog = nullptr;
        if (formName == u"W-2") {
            dialogs.W2->FormName = formName;
            dialog = dialogs.W2;
        } else {
            dialogs.W2c->FormName = formName;
            dialog = dialogs.W2c;
        }
        dialog->setWindowTitle(title);
        return Prompter().RunDialog(*dialog);
    }
    TfmSelectDrive& dialog = *dialogs.Irs;
    dialog.setWindowTitle(title);
    dialog.FormName = formName;
    dialog.DefaultReportingYear = taxYear;
    dialog.lbOriginals->setText(QString::number(counts.Originals));
    dialog.lbCorrectedG->setText(QString::number(counts.CorrectedG));
    dialog.lbCorrectedC->setText(QString::number(counts.CorrectedC));
    // A type of file with no returns is disabled, so the user cannot pick a file that would hold
    // none.
    dialog.SetFileTypeEnabled(TfmSelectDrive::FileOriginals, counts.Originals > 0);
    dialog.SetFileTypeEnabled(TfmSelectDrive::FileCorrectionG, counts.CorrectedG > 0);
    dialog.SetFileTypeEnabled(TfmSelectDrive::FileCorrectionC, counts.CorrectedC > 0);
    dialog.SetFileType(PreselectedEfileType(counts));
    return Prompter().RunDialog(dialog);
}
