// The frame's protection of a client's returns: conflicts between stations,
// form passwords and form locks.
#include "frame/fmTxChild.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QApplication>

#include "foundation/MainWindowServices.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WaitCursor.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/PelmMessages.h"
#include "foundation/fmGetPasswordDlg.h"
#include "foundation/fmPasswordDlg.h"
#include "frame/FormWindows.h"
#include "platform/SecretHash.h"

namespace {

// Override cursors stack in Qt, so a single restore would only uncover the one beneath. The loop
// empties the stack, however many wait cursors were set.
void SecurityRestoreCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}


// The salt of the client's other protected forms, so one password keeps one stored text.
QByteArray SecurityClientSalt(TTable& client)
{
    // The first form field holding a hashed text gives the salt; blank fields and texts in another
    // format are passed over. The client's master password field isn't consulted. With no hashed
    // form password yet, the result is an empty array.
    for (int row = 0; row < FormTypeWithTableCount; ++row) {
        const QString stored = client.FieldByName(FormPasswordField(row)).AsString();
        if (IsHashedSecret(stored))
            return SecretSalt(stored);
    }
    return {};
}

} // namespace

// ---- Conflicts ----------------------------------------------------------------------------------

TDataAction TTaxChild::DataSetEditError(TDataSet& dataSet, const EDatabaseError& error)
{
    // Errors can arrive while a wait cursor is up, and the message boxes below need a normal
    // pointer.
    SecurityRestoreCursor();
    // An error that carries no engine code is switched on as 0 and so goes to the default branch,
    // which shows its own message. The branches that dereference engine rely on their codes being
    // nonzero.
    const auto* engine = dynamic_cast<const EEngineError*>(&error);
    const QString caption = windowTitle();
    switch (engine ? engine->NativeError() : 0) {
    case ecTableLocked:
    case ecRecordLocked: {
        const QString text = engine->NativeError() == ecTableLocked ? QStringLiteral("Table is locked!")
                                                                    : QStringLiteral("Record is locked by another user!");
        if (ShowMessageBox(text, caption, mbRetryCancel, mbDefFirst, mbIconInformation) == idRetry) {
            // Pending events are handled first, so the closed box can be repainted away before the
            // retry occupies the thread. The wait cursor is set again because it was removed on
            // entry.
            QCoreApplication::processEvents();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return TDataAction::Retry;
        }
        return TDataAction::Abort;
    }
    case ecRecordDeleted:
    case ecRecordNotFound:
        ShowMessageBox(QStringLiteral("Record was deleted by another user.\r\nForm ") + FFormName
                           + QStringLiteral(" will now be refreshed!"),
                       caption, mbOK, mbDefFirst, mbIconInformation);
        // Cancel comes first and drops the user's pending edit, which belongs to a record that is
        // gone. Closing and opening then reads the table anew.
        dataSet.Cancel();
        dataSet.Close();
        dataSet.Open();
        return TDataAction::Abort;
    case ecRecordModified:
    case ecRecordChanged:
        ShowMessageBox(QStringLiteral("This ") + FFormName + QStringLiteral(" was modified by another user and will be refreshed!"),
                       caption, mbOK, mbDefFirst, mbIconInformation);
        // The record still exists here, so a refresh is enough. The user's own unsaved changes are
        // discarded before it, and the edit isn't retried.
        dataSet.Cancel();
        dataSet.Refresh();
        return TDataAction::Abort;
    default:
        ShowMessageBox(error.Message(), caption, mbOK, mbDefFirst, mbIconStop);
        return TDataAction::Abort;
    }
}

// ---- Form passwords -----------------------------------------------------------------------------

QString TTaxChild::FormPassword() const
{
    // Returns the stored text and not what the user typed; for a password recorded by
    // SetFormPassword that is a salted digest. Without an open client table the result is empty,
    // the same as for a form with no password.
    if (!FWDM || !FWDM->Client.Active())
        return QString();
    return ActiveClientRow().FieldByName(FormPasswordField(FTag)).AsString();
}

// Changes one field of the active client's row in its own Edit and Post. Errors aren't caught, so
// a caller's following steps, such as updating the protected state, don't run when the write
// throws.
void TTaxChild::WriteClientField(const QString& field, const QString& value)
{
    TTable& client = ActiveClientRow();
    client.Edit();
    client.FieldByName(field).SetAsString(value);
    client.Post();
}

void TTaxChild::SetFormPassword()
{
    // Created at first use and kept in the global pointer, so later calls and other windows reuse
    // the same dialog. The caption has to be set each time for that reason.
    if (!fmPasswordDlg)
        fmPasswordDlg = new TfmPasswordDlg(MainWindowParent());
    fmPasswordDlg->setWindowTitle(QStringLiteral("Security for Form ") + FFormName);
    if (Prompter().RunDialog(*fmPasswordDlg) != QDialog::Accepted)
        return;
    {
        // The block ends the wait cursor's lifetime before the success message is shown.
        const TWaitCursor wait;
        TTable& client = ActiveClientRow();
        // Never the typed text: a salted digest, under the salt the client's other forms use.
        const QString stored = StoreClientPassword(fmPasswordDlg->Password->text(), SecurityClientSalt(client));
        WriteClientField(FormPasswordField(FTag), stored);
    }
    // Set only after the digest has been written, so the window doesn't claim protection for a
    // password that failed to store.
    SetPasswordProtected(true);
    ShowMessageBox(QStringLiteral("Password has been successfully recorded."), windowTitle(), mbOK, mbDefFirst,
                   mbIconInformation);
}

void TTaxChild::ClearFormPassword()
{
    // Two gates stand before the write: the client's master password, then a yes or no question.
    // Failing either leaves the stored text and the protected state as they were. Clearing means
    // writing an empty text to the form's field.
    if (!ConfirmMasterPassword(QStringLiteral("C")))
        return;
    if (!ConfirmQuestion(QStringLiteral("Okay to clear this client's ") + FFormName + QStringLiteral(" password")))
        return;
    {
        const TWaitCursor wait;
        WriteClientField(FormPasswordField(FTag), QString());
    }
    SetPasswordProtected(false);
    Prompter().Beep(TBeepKind::Default);
    ShowMessageBox(QStringLiteral("Password has been successfully cleared."), windowTitle(), mbOK, mbDefFirst,
                   mbIconInformation);
}

bool TTaxChild::ConfirmMasterPassword(const QString& kind)
{
    // Asks for the client's master password, which is separate from the form passwords. The kind
    // affects only the title: "C" for clearing, "U" for unlocking, anything else for locking. Each
    // call allows one attempt; both cancelling and a wrong entry give false, and the caller
    // decides what to do then.
    Prompter().Beep(TBeepKind::Default);
    const QString stored = ActiveClientRow().FieldByName(QStringLiteral("Password")).AsString();
    // A client with no master password, or one of blanks only, has nothing to confirm, so no
    // dialog appears.
    if (stored.trimmed().isEmpty())
        return true;
    QString title;
    if (kind == u"C")
        title = FFormName + QStringLiteral(": Clear Password");
    else if (kind == u"U")
        title = QStringLiteral("Unlock Form ") + FFormName;
    else
        title = QStringLiteral("Lock Form ") + FFormName;
    if (!fmGetPasswordDlg)
        fmGetPasswordDlg = new TfmGetPasswordDlg(MainWindowParent());
    fmGetPasswordDlg->SetTitle(title);
    fmGetPasswordDlg->GroupBox1->setTitle(u' ' + SessionState().ActiveClientId + QStringLiteral(": Master Password Required "));
    if (Prompter().RunDialog(*fmGetPasswordDlg) != QDialog::Accepted)
        return false;
    // The one comparison of the client's passwords: a salted hash, never unscrambled.
    if (ClientPasswordMatches(stored, fmGetPasswordDlg->Password->text()))
        return true;
    ShowMessageBox(LoadStr(505), QStringLiteral("Incorrect Master Password"), mbOK, mbDefFirst, mbIconStop);
    return false;
}

// ---- Locks --------------------------------------------------------------------------------------

bool TTaxChild::IsFormLocked(const QString& formName)
{
    try {
        if (!FWDM || !FWDM->Client.Active())
            return false;
        // Reads the same flag text that ToggleFormLock writes, but finds the flag by form name
        // instead of by FTag.
        return FormLockFlag(ActiveClientRow().FieldByName(QStringLiteral("LockedForms")).AsString(), formName);
    } catch (...) {
        return false;
    }
}

void TTaxChild::ToggleFormLock(bool unlock)
{
    // Abort is relied on to leave the method here; the flag must not be written after a refused
    // password.
    if (!ConfirmMasterPassword(unlock ? QStringLiteral("U") : QStringLiteral("L")))
        Abort();
    TTable& client = ActiveClientRow();
    // A short text from an earlier version is padded to its 64 flags first.
    QString flags = client.FieldByName(QStringLiteral("LockedForms")).AsString().leftJustified(64, u'0', true);
    // FTag is the position of this form's flag and must lie within 0 to 63. For example, locking
    // the form with FTag 2 when the text is "01" first gives "01" and 62 zeros, then sets the
    // third character, so the text begins "011". Other forms' flags keep their values.
    flags[FTag] = unlock ? u'0' : u'1';
    WriteClientField(QStringLiteral("LockedForms"), flags);
}

void TTaxChild::sbLockClick()
{
    // The table is closed and opened further down, so a record being edited or inserted has to be
    // posted or cancelled first.
    if (txForm.State() != TDataSetState::Browse)
        ErrorAbort(QStringLiteral("You must be in \"Browse\" mode to set/reset lock status"));
    // A read-only table counts as locked, so the click unlocks it; a writable one gets locked.
    ToggleFormLock(txForm.ReadOnly());
    ReopenAtSameRecord();
}

void TTaxChild::ReopenAtSameRecord()
{
    // The bookmark must be taken before Close, while there is still a current record. An empty
    // table has none, and the empty bookmark then skips the jump below.
    const TBookmark bookmark = !txForm.IsEmpty() ? txForm.GetBookmark() : TBookmark();
    txForm.Close();
    txForm.Open();
    try {
        if (!bookmark.isEmpty())
            txForm.GotoBookmark(bookmark);
    } catch (const EDatabaseError&) {
        // The bookmarked record may no longer be reachable after reopening. The table is then
        // refreshed and the error goes no further.
        txForm.Refresh();
    }
    // Closing and opening can change both the state and the number of records, so the window's
    // displays are set again from the current values.
    SetDataState(DataSource.State());
    SetRecordCount(RecordCount());
}
