// The client register's commands on one client: new, edit, copy, delete and
// notes.
#include "clients/LocCli.h"

#include <QApplication>

#include "clients/FWCli.h"
#include "clients/LocCliSupport.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/Memodlg.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/fmGetPasswordDlg.h"

// Runs the register's commands that work on a single client. New, edit and copy share one path,
// which builds the dialog in the asked mode and afterwards rereads the table and the grid, whether
// the dialog ended normally or threw. Notes go through a note source tied to the register's own
// cursor. Delete holds the row in edit, refuses a client that is active in a session, asks for the
// client's password if it has one and for a confirmation, then removes the dependent data and last
// the row itself.
void TfwLocateClient::RunClientDialog(int mode)
{
    const auto refresh = [this, mode] {
        // Needed when the copy dialog throws while it is being built, as the wait cursor is then
        // still set. With no override cursor set, Qt ignores the call.
        QGuiApplication::restoreOverrideCursor();
        LocCliQuietly([this] {
            Client.Refresh();
            ClientGrid->Reload();
        });
        if (mode == TfwClient::ModeCopy)
            FormActivate();
        UpdateActions();
    };
    if (mode == TfwClient::ModeCopy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The dialog is local to the try block, so it is gone before refresh reloads the grid, on the
    // normal path and after an exception alike.
    try {
        TfwClient dialog(*this);
        dialog.SetMode(mode);
        if (mode == TfwClient::ModeCopy)
            QGuiApplication::restoreOverrideCursor();
        dialog.Execute();
    } catch (...) {
        refresh();
        throw;
    }
    refresh();
}

void TfwLocateClient::ActionNewClientExecute()
{
    RunClientDialog(TfwClient::ModeNew);
}

void TfwLocateClient::ActionEditClientExecute()
{
    if (!ListEmpty())
        RunClientDialog(TfwClient::ModeEdit);
}

void TfwLocateClient::ActionCopyClientExecute()
{
    if (!ListEmpty())
        RunClientDialog(TfwClient::ModeCopy);
}

void TfwLocateClient::ActionClientNotesExecute()
{
    if (ListEmpty())
        return;
    // Built at the first use and then kept, since it is tied to the register's cursor and not to
    // one client.
    if (!FNoteSource)
        FNoteSource = std::make_unique<TTableNoteSource>(Client);
    LocCliEditNotes(this, Client, *FNoteSource);
    UpdateActions();
}

// ---- Delete ------------------------------------------------------------------------------

bool TfwLocateClient::ClientIsActiveElsewhere(const QString& clientId)
{
    // Comes back only for a client without a session. One session raises message 1009 with the
    // user's name in the possessive, several raise 1053 with the names as they are.
    const QString users = GetClientUsers(clientId);
    const int sessions = CountClientSessions(clientId);
    if (sessions == 1)
        ErrorAbortFmtById(1009, {clientId, MakePossessive(users)});
    if (sessions > 1)
        ErrorAbortFmtById(1053, {clientId, users});
    return false;
}

// Removes what hangs on the client but not the row in the Client table, which the caller deletes
// afterwards. The form tables are one per client, named by prefix plus id: prefix P and client ABC
// give PABC.
void TfwLocateClient::DeleteClientData(const QString& clientId)
{
    TQuery& query = FWDM->ABSWorkQuery;
    query.Close();
    query.SetSQL(QStringLiteral("DELETE FROM CSID WHERE ClientID = :ClientId"));
    query.ParamByName(QStringLiteral("ClientId")).SetAsString(clientId);
    query.ExecSQL();
    TDatabase& db = FWDM->ZOZEVidiRuroBase;
    if (db.tableExists(QStringLiteral("TW3C"))) {
        query.Close();
        query.SetSQL(QStringLiteral("DELETE FROM TW3C WHERE ID = :ClientId"));
        query.ParamByName(QStringLiteral("ClientId")).SetAsString(clientId);
        query.ExecSQL();
    }
    for (const FormType& row : FormTypeTable) {
        // A form type without a prefix has no table here; the name built below would be the bare
        // client id.
        if (row.TablePrefix.isEmpty())
            continue;
        const QString table = QString(row.TablePrefix) + clientId;
        if (db.tableExists(table))
            db.dropTable(table);
    }
}

void TfwLocateClient::ActionDeleteClientExecute()
{
    if (ListEmpty())
        return;
    TTable& dmClient = FWDM->Client;
    bool rowDeleted = false;
    QString item;
    const auto notify = [this](const QString& title, const QString& text) {
        if (FServices.ShowNotification)
            FServices.ShowNotification(title, text);
    };
    // Shared by success and failure. The cancels come before the refreshes, so that an edit still
    // open on the row is given up first.
    const auto finish = [&] {
        LocCliQuietly([&] { Client.Cancel(); });
        LocCliQuietly([&] { dmClient.Cancel(); });
        LocCliQuietly([&] { Client.Refresh(); });
        LocCliQuietly([&] { dmClient.Refresh(); });
        LocCliQuietly([&] { ClientGrid->Reload(); });
        QGuiApplication::restoreOverrideCursor();
        if (rowDeleted) {
            notify(item, QStringLiteral("Successfully deleted"));
            ShowMessageBox(item + QStringLiteral("\r\n") + QStringLiteral("has been successfully deleted!"),
                           windowTitle(), mbOK, mbDefFirst, mbIconInformation);
        }
        notify(QString(), QString());
        UpdateActions();
    };
    bool busy = false;
    try {
        Client.Refresh();
        Client.Edit(); // held until the row is gone: no station can activate the client meanwhile
        const QString id = Client.FieldByName(QStringLiteral("Id")).AsString().trimmed();
        if (id.isEmpty())
            ErrorAbort(QStringLiteral("Unable to delete this client!\r\nThere is a problem with the Client ID."));
        // Tested before the other sessions, so that the user's own active client is reported as
        // THIS and not under a user name.
        if (id == SessionState().ActiveClientId)
            ErrorAbortFmtById(1009, {id, QStringLiteral("THIS")});
        ClientIsActiveElsewhere(id);
        item = QStringLiteral("Client ") + id + QStringLiteral(": ") + Client.FieldByName(QStringLiteral("Name1")).AsString();
        const QString stored = Client.FieldByName(QStringLiteral("Password")).AsString();
        if (!stored.trimmed().isEmpty()) {
            TfmGetPasswordDlg* prompt = fmGetPasswordDlg;
            std::unique_ptr<TfmGetPasswordDlg> own;
            if (!prompt) {
                own = std::make_unique<TfmGetPasswordDlg>();
                prompt = own.get();
            }
            // The shared dialog may still hold what was typed for an earlier client.
            prompt->Password->clear();
            if (Prompter().RunDialog(*prompt) != QDialog::Accepted)
                Abort();
            if (!ClientPasswordMatches(stored, prompt->Password->text()))
                ErrorAbortById(505);
        }
        if (!ConfirmDelete(item, true))
            Abort();
        QCoreApplication::processEvents();
        notify(QStringLiteral("Client Management"), QStringLiteral("Deleting ") + item);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        busy = true;
        // The row goes last: if a table cannot be dropped, the client is still listed and the
        // delete can be repeated, as tables already gone are skipped.
        DeleteClientData(id);
        Client.Delete();
        rowDeleted = true;
    } catch (...) {
        // finish takes one override cursor off, so a failure before the wait cursor was set puts
        // one on to keep the two in balance.
        if (!busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        finish();
        throw;
    }
    finish();
}
