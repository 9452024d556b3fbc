// The roll forward of last year's client register into this year's.
#include <QCoreApplication>
#include <QGuiApplication>

#include "clients/LocCli.h"
#include "clients/LocCliSupport.h"
#include "clients/RollCli.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StrTable.h"
#include "foundation/fmErrorLog.h"
#include "platform/Abort.h"
#include "platform/EngineError.h"

namespace {

// Text that a rolled row's trimmed TaxYear must equal when the tax year test is on; the options
// dialog and the progress title show the same value.
const QString kRollPriorYear = QStringLiteral("2011");

// The client's master password and its form passwords.
const char* const kRollPasswordFields[] = {
    "Password",   "PasswordBT", "Password1", "Password2", "Password3", "Password4",  "Password5",   "Password6",
    "Password7",  "Password8",  "Password9", "PasswordA", "PasswordB", "PasswordD",  "PasswordF",   "PasswordJ",
    "PasswordK",  "PasswordL",  "PasswordM", "PasswordMC", "PasswordN", "PasswordP", "PasswordQ",   "PasswordS",
    "PasswordT",  "PasswordU",  "PasswordV", "PasswordW", "PasswordW2", "PasswordW2C", "PasswordX", "PasswordZ",
};
// A name added to or dropped from the list stops the build until this number is changed with it.
static_assert(std::size(kRollPasswordFields) == 32);

// A column that last year's table does not have counts as false, so its absence excludes nobody.
bool RollFlag(TDataSet& row, const char* field)
{
    const TField* f = row.FindField(QLatin1StringView(field));
    return f && f->AsBoolean();
}

// The reason a prior-year client stays behind; empty when it is rolled.
bool RollExcluded(TDataSet& prior, const TfwRollClientDlg& options)
{
    // Each test asks its check box first, so with none ticked no client is excluded here.
    if (options.chExcludeTerminated->isChecked() && RollFlag(prior, "MMREFTermBusiness"))
        return true;
    if (options.chExcludeFinalReturn->isChecked() && RollFlag(prior, "FinalReturn"))
        return true;
    if (options.chExcludeTaxReportPrior->isChecked()) {
        const TField* year = prior.FindField(QStringLiteral("TaxYear"));
        // Unlike the flags, a missing TaxYear column does exclude the client: " 2011 " passes
        // after trimming, while a blank or "2010" stays behind.
        if (!year || year->AsString().trimmed() != kRollPriorYear)
            return true;
    }
    return options.chExcludeCorrectedReturns->isChecked() && RollFlag(prior, "CorrectedReturns");
}

// Expects a row in insert state that already holds last year's values: it overwrites some of them,
// so it has to run after the copy and before Post.
void RollNewClientRules(TTable& client, const TfwRollClientDlg& options)
{
    client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2012"));
    if (options.chDoNotCopyNotes->isChecked())
        client.FieldByName(QStringLiteral("Notes")).SetAsString(QString());
    client.FieldByName(QStringLiteral("InActive")).SetAsBoolean(false);
    client.FieldByName(QStringLiteral("LockedForms")).SetAsString(QString(64, u'0'));
    // Unticked, the 32 listed fields are blanked and the new client starts without passwords.
    // Ticked, the copied values stay and are sealed before the row is posted.
    if (!options.chMaintainSecurity->isChecked())
        for (const char* field : kRollPasswordFields)
            client.FieldByName(QLatin1StringView(field)).SetAsString(QString());
    else
        SealClientPasswords(client); // last year's file may keep them in clear
}

// Last year's state ids of a client that was just added, found by the id as
// last year stored it and filed under this year's id; a refused one is dropped.
void RollStateIds(TTable& priorCsid, TTable& csid, const QString& priorId, const QString& clientId)
{
    // The whole table is read and matched in code. The comparison is exact after trimming, so
    // priorId must keep last year's letter case: rows of "ab12" are found as "ab12" and filed
    // under "AB12".
    for (priorCsid.First(); !priorCsid.Eof(); priorCsid.Next()) {
        if (priorCsid.FieldByName(QStringLiteral("ClientID")).AsString().trimmed() != priorId)
            continue;
        // Each row has its own try, so a refused one does not cost the client its other state ids.
        try {
            csid.Insert();
            CopyRowByFieldName(priorCsid, csid);
            // Must follow the copy, which brings last year's ClientID along.
            csid.FieldByName(QStringLiteral("ClientID")).SetAsString(clientId);
            csid.Post();
        } catch (const std::exception&) {
            // Leaves insert state so that the next row can start its own insert.
            LocCliQuietly([&] { csid.Cancel(); });
        }
    }
}

// Database errors carry their text as a QString; the what() of others is bytes in the local
// encoding and is decoded first.
QString RollErrorText(const std::exception& error)
{
    if (const auto* database = dynamic_cast<const EDatabaseError*>(&error))
        return database->Message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

// Works on the row where RollForwardTable stands and does not move it. On a normal return exactly
// one of the two counters has gone up by one.
void TfwLocateClient::RollForwardClient(TfwRollClientDlg& options, int& rolled, int& excluded)
{
    TTable& prior = FWDM->RollForwardTable;
    TTable& client = FWDM->Client;
    const QString priorId = prior.FieldByName(QStringLiteral("Id")).AsString().trimmed();
    // Two spellings are kept: the upper-case id is stored in this year's register, the stored one
    // finds last year's state ids.
    const QString id = priorId.toUpper();
    if (RollExcluded(prior, options)) {
        ++excluded;
        return;
    }
    // Ids name tables of the client's returns: one that is no id stays behind.
    if (!LocCliIsValidClientId(id)) {
        // The check sees the upper-cased id, so "ab12" passes as "AB12", while "AB-12" or a blank
        // id is logged and counted as excluded.
        FErrorLog->AddLine(QStringLiteral("Failed to Roll Client ID ") + id
                           + QStringLiteral(": a client id is 1 to 8 letters A-Z or digits"));
        ++excluded;
        return;
    }
    try {
        client.Insert();
        CopyRowByFieldName(prior, client);
        client.FieldByName(QStringLiteral("Id")).SetAsString(id);
        RollNewClientRules(client, options);
        client.Post();
    } catch (const EAbort&) {
        // An abort ends the whole roll rather than this row; the caller's finish cancels the
        // pending insert.
        throw;
    } catch (const std::exception& error) {
        // A duplicate key means this year's register already has the id, so it gets a plain
        // message of its own; other failures are logged with their error text.
        const auto* engine = dynamic_cast<const EEngineError*>(&error);
        if (engine && engine->NativeError() == ecDuplicateKey)
            FErrorLog->AddLine(QStringLiteral("Client ID \"") + id + QStringLiteral("\" is already on file"));
        else if (engine)
            FErrorLog->AddLine(id + QStringLiteral(": ") + engine->Message());
        else
            FErrorLog->AddLine(QStringLiteral("Failed to Roll Client ID ") + id + QStringLiteral(": ")
                               + RollErrorText(error));
        // Without this the table would still be in insert state when the next client is started. A
        // failing Cancel does not end the roll.
        LocCliQuietly([&] { client.Cancel(); });
        ++excluded;
        return;
    }
    // Only a client that was added takes last year's state ids: one already on
    // file keeps its own.
    RollStateIds(FWDM->RollForwardTable1, FWDM->Csid, priorId, id);
    ++rolled;
}

// Opens last year's Client and CSID tables, asks for the options, then hands the rows one by one
// to RollForwardClient. Once the post error handlers are off, finish has to run on the way out,
// whether the dialog is refused, an exception passes or the loop ends.
void TfwLocateClient::ActionRollForwardExecute()
{
    if (!FWDM)
        return;
    TTable& prior = FWDM->RollForwardTable;
    TTable& priorCsid = FWDM->RollForwardTable1;
    // Tables are closed before the prior-year database, each step guarded separately so that one
    // failure does not skip the rest.
    const auto disconnect = [&] {
        LocCliQuietly([&] { priorCsid.Close(); });
        LocCliQuietly([&] { prior.Close(); });
        LocCliQuietly([] { FWDM->ClosePriorYear(); });
    };
    disconnect();
    int records = 0;
    {
        TLocCliBusyCursor busy;
        try {
            prior.SetTableName(QStringLiteral("Client"));
            prior.Open();
            priorCsid.SetTableName(QStringLiteral("CSID"));
            priorCsid.Open();
            records = prior.RecordCount();
        } catch (const std::exception&) {
            // Clean-up comes first because ErrorAbort does not return.
            disconnect();
            ErrorAbort(QStringLiteral("Failed to open prior year client information.\r\n") + LoadStr(140));
        }
    }
    Prompter().Beep(TBeepKind::Default);
    // Off for the length of the roll, since RollForwardClient and RollStateIds deal with refused
    // posts themselves; finish turns them on again.
    FWDM->DisablePostErrorHandler(QStringLiteral("Client"));
    FWDM->DisablePostErrorHandler(QStringLiteral("CSID"));

    // Set only when no progress window exists yet; a window that was already there is reused and
    // not destroyed here.
    std::unique_ptr<TRollForwardAvi> ownProgress;
    bool progressShown = false;
    int rolled = 0;
    int excluded = 0;
    const auto finish = [&] {
        FWDM->EnablePostErrorHandler(QStringLiteral("Client"));
        FWDM->EnablePostErrorHandler(QStringLiteral("CSID"));
        QGuiApplication::restoreOverrideCursor();
        disconnect();
        // Cancel drops a row left half entered, then Refresh lets the tables show the new clients.
        for (TTable* table : {&FWDM->Client, &FWDM->Csid, &Client})
            LocCliQuietly([table] {
                table->Cancel();
                table->Refresh();
            });
        LocCliQuietly([&] { ApplyListFilter(); });
        LocCliQuietly([&] { ClientGrid->Reload(); });
        // False after a refused dialog, when there are no totals to show.
        if (progressShown && RollForwardAvi) {
            RollForwardAvi->FProcessed = rolled;
            RollForwardAvi->FExcluded = excluded;
            RollForwardAvi->Finish();
        }
        // The window is destroyed when this method returns, so the global pointer must not outlive
        // it.
        if (ownProgress)
            RollForwardAvi = nullptr;
        if (FErrorLog->LineCount() > 0)
            FErrorLog->show();
        UpdateActions();
    };
    try {
        TfwRollClientDlg options(kRollPriorYear, prior.TableName(), FWDM->ABSPYearDataBase.fileName(), records, this);
        if (Prompter().RunDialog(options) != QDialog::Accepted) {
            finish();
            return;
        }
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        FErrorLog->Clear();
        FErrorLog->setWindowTitle(QStringLiteral("Roll Forward Warning Log"));
        if (!RollForwardAvi) {
            ownProgress = std::make_unique<TRollForwardAvi>();
            RollForwardAvi = ownProgress.get();
        }
        RollForwardAvi->SetMode(TRollForwardAvi::ModeImport);
        RollForwardAvi->setWindowTitle(QStringLiteral("Importing ") + kRollPriorYear
                                       + QStringLiteral(" Client (Filer) Information"));
        RollForwardAvi->ProgressBar->SetTotalParts(records);
        RollForwardAvi->show();
        progressShown = true;
        int processed = 0;
        for (prior.First(); !prior.Eof(); prior.Next()) {
            // Lets the window repaint and take a click on cancel. The flag is tested before a
            // client is begun, so cancelling falls between two clients and those already rolled
            // stay.
            QCoreApplication::processEvents();
            if (RollForwardAvi->FCancelled)
                break;
            RollForwardAvi->SetWorkingOn(prior.FieldByName(QStringLiteral("Name1")).AsString());
            RollForwardAvi->ProgressBar->SetPartsComplete(++processed);
            RollForwardClient(options, rolled, excluded);
            RollForwardAvi->FProcessed = rolled;
            RollForwardAvi->FExcluded = excluded;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
