// The client dialog's modes, saving and closing, and the rules between its
// controls.
#include "clients/FWCli.h"

#include "clients/BoundControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "clients/LocCli.h"
#include "clients/LocCliSupport.h"
#include "foundation/Application.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmRecords.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"

namespace {

// Runs a handler and passes whatever it throws to ShowException, because Qt does not support an
// exception crossing its signal dispatch. An abort raised deep inside a handler, such as a failed
// check in SaveClient, ends the whole handler here and the steps after it are not run.
void FWCliModesGuard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        TFwApplication::ShowException(std::current_exception());
    }
}

// The text is trimmed before the test, so a field holding only spaces counts as blank, just like
// an empty one.
bool FWCliModesTextBlank(TDataSet& ds, const char* field)
{
    return ds.FieldByName(QLatin1StringView(field)).AsString().trimmed().isEmpty();
}

} // namespace

// True while the client row has a pending edit or insert. SaveClient, the closing rules and the
// automatic field changes ask this first, so they do not write to a row that is only being
// browsed.
bool TfwClient::Editing() const
{
    const TDataSetState state = FWDM->Client.State();
    return state == TDataSetState::Edit || state == TDataSetState::Insert;
}

// Connects controls that must already exist. The table's own events drive the picture, labels and
// buttons, while user actions go to the handlers below.
void TfwClient::WireEvents()
{
    ClientDS->OnStateChange = [this] { ClientDSStateChange(); };
    ClientDS->OnDataChange = [this](const TField* field) { ClientDSDataChange(field); };
    // Wraps a member handler in the guard so that the buttons share one way of reporting errors.
    // The handler pointer is captured by value because the connection outlives this function; the
    // inner lambda may capture by reference since it runs at once.
    const auto click = [this](QAbstractButton* button, void (TfwClient::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { FWCliModesGuard([&] { (this->*handler)(); }); });
    };
    click(bOkay, &TfwClient::bOkayClick);
    click(bApply, &TfwClient::bApplyClick);
    click(bCancel, &TfwClient::bCancelClick);
    click(bNotes, &TfwClient::bNotesClick);
    click(bPassword, &TfwClient::bPasswordClick);
    click(bCopyContactInformation, &TfwClient::bCopyContactInformationClick);
    click(chForeign, &TfwClient::chForeignClick);
    click(chCorporateForeign, &TfwClient::chCorporateForeignClick);
    click(chSuppressInstructions, &TfwClient::chSuppressInstructionsClick);
    // Only ticking a box clears the other two, so unticking the last one leaves all three off. The
    // clicked signal is not sent by setChecked, so a box that changes because the row changed does
    // not write to the table.
    connect(chPSE, &QCheckBox::clicked, this, [this](bool on) { if (on) ExclusiveK(0); });
    connect(chEPF, &QCheckBox::clicked, this, [this](bool on) { if (on) ExclusiveK(1); });
    connect(chTPP, &QCheckBox::clicked, this, [this](bool on) { if (on) ExclusiveK(2); });
    connect(coTINType, &TDBComboBox::Changed, this, [this] { FWCliModesGuard([this] { coTINTypeChange(); }); });
    // Item 3 of the group switches the agent number box off; any other index leaves it usable.
    connect(rgAgentInformation, &TDBRadioGroup::Changed, this,
            [this] { gbAgentEins->setEnabled(rgAgentInformation->ItemIndex() != 3); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { FWCliModesGuard([this] { PageControlChange(); }); });
    connect(bPrevTab, &QPushButton::clicked, this, [this] { StepPage(-1); });
    connect(bNextTab, &QPushButton::clicked, this, [this] { StepPage(1); });
    // The help callback is optional. The topic number travels as a property of the page, for
    // example 1430 on the State ID page; a page without the property yields 0.
    connect(bHelp, &QPushButton::clicked, this, [this] {
        if (FServices.ShowHelpTopic)
            FServices.ShowHelpTopic(PageControl->currentWidget()->property("helpTopic").toInt());
    });
    // OK depends on the id text itself, so the buttons are worked out again on each change to it
    // and not only when the table reports one.
    connect(edID, &QLineEdit::textChanged, this, &TfwClient::UpdateButtons);
}

// ---- Modes -----------------------------------------------------------------------------------------

void TfwClient::SetMode(int mode)
{
    // Stored before anything else because the table moves below can raise state and data events,
    // and their handlers read the mode.
    FMode = mode;
    TTable& client = FWDM->Client;
    // The id comes from the register's current row. With the register closed or empty it stays
    // blank, and the key search of the edit mode then has nothing to find.
    const QString sourceId = FRegister.Client.Active() && !FRegister.Client.IsEmpty()
                                 ? FRegister.Client.FieldByName(QStringLiteral("Id")).AsString()
                                 : QString();
    // A failure in any mode ends in the catch below instead of reaching the caller, so the caller
    // learns of it through FCloseRequest.
    try {
        switch (mode) {
        case ModeNew:
            setWindowTitle(QStringLiteral("New Filer"));
            FWDM->FilterStateIds(QString());
            break;
        // The dialog has its own client table, so it must find the register's row again by key.
        // The index is chosen first because the key is searched on it. A row that has gone in the
        // meantime aborts the opening.
        case ModeEdit: {
            const TLocCliBusyCursor busy;
            setWindowTitle(QStringLiteral("Edit Filer"));
            client.SetIndexName(QStringLiteral("CLIENT"));
            if (!client.FindKey({sourceId}))
                ErrorAbort(QStringLiteral("Client ID \"") + sourceId + QStringLiteral("\" no longer found"));
            client.Cancel();
            FWDM->FilterStateIds(sourceId);
            break;
        }
        case ModeCopy:
            setWindowTitle(QStringLiteral("Copy Filer (") + sourceId.trimmed() + u')');
            // The insert has to come first: CopyFromSource writes into the pending row.
            client.Insert();
            CopyFromSource();
            // Asked only when the copied row is not already marked; the answer itself becomes the
            // mark.
            if (!client.FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean())
                client.FieldByName(QStringLiteral("CorrectedReturns"))
                    .SetAsBoolean(ConfirmQuestion(QStringLiteral("Are you creating a CORRECTION client")));
            break;
        default:
            break;
        }
    } catch (...) {
        // The error is shown here, the half-made row is dropped and the flag makes Execute return
        // AbortResult without showing the dialog.
        TFwApplication::ShowException(std::current_exception());
        LocCliQuietly([&] { client.Cancel(); });
        FCloseRequest = true;
    }
    // Reached after success and failure alike, so the grid and buttons match whatever state the
    // table was left in.
    StateIdsDS->RefreshControls();
    CsidGrid->Reload();
    ShowModePicture();
    UpdateButtons();
}

// Builds the copy in two stages. The client row is filled now, but the state rows need a client id
// that is not known yet, so they wait in FCopyList until edIDExit accepts a new id and calls
// WriteCopiedStateIds.
void TfwClient::CopyFromSource()
{
    TTable& source = FRegister.Client;
    TTable& client = FWDM->Client;
    const QString sourceId = source.FieldByName(QStringLiteral("Id")).AsString().trimmed();
    // Every field by name: the master and form passwords are salted hashes
    // that keep verifying under the new id, so they travel unchanged.
    CopyRowByFieldName(source, client);
    // Must follow the row copy, which would otherwise put the source's value back. The field
    // restarts as 64 zero characters, and SourceId records where the copy came from.
    client.FieldByName(QStringLiteral("LockedForms")).SetAsString(QString(64, u'0'));
    client.FieldByName(QStringLiteral("SourceId")).SetAsString(sourceId);
    FCopyList.clear();
    FWDM->FilterStateIds(sourceId);
    TTable& csid = FWDM->Csid;
    // The filter set just above limits the rows to the source client. At most 63 are kept: once
    // the list holds 63 entries the loop stops, even if more rows follow.
    for (csid.First(); !csid.Eof() && FCopyList.size() < 63; csid.Next())
        FCopyList.push_back({csid.FieldByName(QStringLiteral("State")).AsString(),
                             csid.FieldByName(QStringLiteral("StateID")).AsString(),
                             csid.FieldByName(QStringLiteral("StateIndicator")).AsBoolean()});
    // Blanked after the copy so that the user has to give a new id; OK stays disabled while the id
    // is blank. The filter is then moved off the source so that its rows are not listed as the new
    // client's.
    client.FieldByName(QStringLiteral("Id")).SetAsString(QString());
    FWDM->FilterStateIds(QString());
}

// Shows the dialog and returns its result. SetMode has to run before this, since it prepares the
// row and may already have asked for closing.
int TfwClient::Execute()
{
    if (FCloseRequest) {
        // Drops pending rows in both tables before giving up, so nothing half-edited stays behind
        // in the shared data module.
        Timer1Timer();
        return AbortResult;
    }
    FormShow();
    const int result = Prompter().RunDialog(*this);
    // Tested a second time because closing can also be requested while the dialog is running; the
    // abort then wins over the dialog's own result.
    return FCloseRequest ? AbortResult : result;
}

// Chooses the first page, the focus and whether the id can be typed, according to the mode. The
// layout rules run at the end, once the row is in place, so that the controls agree with it before
// the user sees them.
void TfwClient::FormShow()
{
    raise();
    // The client that is active in the session cannot have its inactive mark changed here.
    chInactive->setEnabled(edID->text().trimmed() != SessionState().ActiveClientId);
    PageControl->setCurrentWidget(tabGeneral);
    chPrintContact->setEnabled(!edContactForQuestions->text().trimmed().isEmpty());
    UpdateStateIdButtons();
    // A new client gets its insert only now, not in SetMode, so the row is opened just before the
    // dialog runs.
    if (FMode == ModeNew) {
        edID->setReadOnly(false);
        InsertNewClient();
        edID->setFocus();
    } else if (FMode == ModeEdit) {
        // The id is the row's key and stays fixed while editing. The read-only state also makes
        // edIDExit stop early, and SaveClient does not write the id in this mode.
        edID->setReadOnly(true);
        const bool fromForm = FServices.ActiveFormName && !FServices.ActiveFormName().isEmpty();
        const QString formName = fromForm ? FServices.ActiveFormName() : QString();
        // Asks for a pending request only when a form is active and the callback is set. The
        // requests are tried in order and the first one granted decides the page. For the two 1098
        // requests the form name is tested first, so they are not asked for on another form.
        const auto take = [&](TClientDialogRequest request) {
            return fromForm && FServices.TakeClientDialogRequest && FServices.TakeClientDialogRequest(request);
        };
        if (take(TClientDialogRequest::RoutingNumber)) {
            ShowPage(tabGeneral, edRTN);
        } else if (take(TClientDialogRequest::StateId)) {
            ShowPage(tabStateID, coState);
        } else if (take(TClientDialogRequest::Customize)) {
            // The tab is made visible before it is selected. The click handler is called by hand
            // because showing the page sends no click, and its sample labels would otherwise not
            // match the check box.
            PageControl->setTabVisible(PageControl->indexOf(tabCustomize1099), true);
            ShowPage(tabCustomize1099, chSuppressInstructions);
            chSuppressInstructionsClick();
        } else if (formName == QLatin1String("1098-T") && take(TClientDialogRequest::Instructions1098T)) {
            PageControl->setTabVisible(PageControl->indexOf(tab1098TInstructions), true);
            ShowPage(tab1098TInstructions, memo1098TInstructions);
        } else if (formName == QLatin1String("1098") && take(TClientDialogRequest::Setup1098)) {
            ShowPage(tab1098, edT98TotalShares);
        } else {
            ShowPage(tabGeneral, edName1);
        }
    } else {
        // Copy mode: the row was already filled by SetMode, so only the new id is missing and the
        // focus goes there.
        edID->setReadOnly(false);
        edID->setFocus();
    }
    ApplyForeignLayout();
    ApplyCorporateForeignLayout();
    coTINTypeChange();
    SetEditsAutoSelect(this, ClientServiceFlag(FServices.AutoSelect));
    UpdateButtons();
}

void TfwClient::ShowPage(QWidget* page, QWidget* focus)
{
    PageControl->setCurrentWidget(page);
    if (focus)
        focus->setFocus();
}

void TfwClient::StepPage(int direction)
{
    StepDialogPage(PageControl, direction);
}

// Starts a blank client, both when the dialog opens and when the user goes on to another one. An
// insert that is already open is kept as it is.
void TfwClient::InsertNewClient()
{
    TTable& client = FWDM->Client;
    if (client.State() != TDataSetState::Insert)
        client.Insert();
    FWDM->FilterStateIds(QString());
    CsidGrid->Reload();
    PageControl->setCurrentWidget(tabGeneral);
    // Saving a state row for a new client locks the id box, so it has to be unlocked again for the
    // next client.
    edID->setReadOnly(false);
    edID->setFocus();
}

// The text depends on the mode and, when editing, on the row: 508 while an edit is pending,
// otherwise 507. ClientDSStateChange calls this again so that the text follows the switch.
void TfwClient::ShowModePicture()
{
    QString hint;
    if (FMode == ModeNew)
        hint = LoadStr(506);
    else if (FMode == ModeEdit)
        hint = LoadStr(FWDM->Client.State() == TDataSetState::Edit ? 508 : 507);
    else
        hint = QStringLiteral("Copy filer ") + FWDM->Client.FieldByName(QStringLiteral("SourceId")).AsString().trimmed();
    hint = RemoveTrailingBar(hint);
    PaintBox->setText(hint);
    PaintBox->setToolTip(hint);
}

// ---- Saving ---------------------------------------------------------------------------------------------

void TfwClient::CheckBeforeSave()
{
    // The page and field are brought up before the abort because nothing after the abort runs. The
    // user then lands on the field that needs filling.
    TTable& client = FWDM->Client;
    if (FWCliModesTextBlank(client, "Name1")) {
        ShowPage(tabGeneral, edName1);
        ErrorAbortFmtById(1006, {QStringLiteral("Filer's name line 1")});
    }
    // The corporate name is required only while the corporate section applies; otherwise it may
    // stay blank.
    if (client.FieldByName(QStringLiteral("CorporateApplies")).AsBoolean()
        && FWCliModesTextBlank(client, "CorporateName1")) {
        ShowPage(tabCorporate, edCorporateName1);
        ErrorAbortFmtById(1006, {QStringLiteral("Corporate name line 1")});
    }
}

// Checks the row, fills in what can be derived, posts it and then ends or continues according to
// the mode. All checks stand before the Post, so an abort leaves the row pending and the dialog
// open for correction. Without a pending row it does nothing.
void TfwClient::SaveClient()
{
    TTable& client = FWDM->Client;
    if (!Editing())
        return;
    CheckBeforeSave();
    // Trimmed and in capitals, so " ab12 " is checked, stored and later located as "AB12".
    const QString id = edID->text().trimmed().toUpper();
    // An existing client is not tested, so a row whose id does not fit the rule can still be
    // edited and saved.
    if (FMode != ModeEdit && !LocCliIsValidClientId(id)) {
        ShowPage(tabGeneral, edID);
        ErrorAbort(QStringLiteral("Client ID \"") + id + QStringLiteral("\" may hold only the letters A-Z and the "
                                                                        "digits 0-9, at most 8 of them"));
    }
    if (FMode != ModeEdit)
        client.FieldByName(QStringLiteral("Id")).SetAsString(id);
    if (FWCliModesTextBlank(client, "TelephoneForQuestions")) {
        ShowPage(tabContacts, edTelephoneForQuestions);
        ErrorAbortFmtById(1006, {QStringLiteral("Filer's Telephone")});
    }
    // A foreign address keeps its last line in Street3. When that is blank it is put together from
    // the two separate fields with two spaces between: "ON" and "K1A 0B6" become "ON  K1A 0B6". A
    // line already typed is left alone.
    if (client.FieldByName(QStringLiteral("Foreign")).AsBoolean() && FWCliModesTextBlank(client, "Street3"))
        client.FieldByName(QStringLiteral("Street3"))
            .SetAsString(client.FieldByName(QStringLiteral("MMREFForeignState")).AsString().trimmed()
                         + QStringLiteral("  ")
                         + client.FieldByName(QStringLiteral("MMREFPostalCode")).AsString().trimmed());
    // If the post throws, the switch below is skipped, so the dialog neither closes nor moves the
    // register for a row that was not stored.
    client.Post();
    switch (FMode) {
    case ModeNew:
        // Quiet because the client is already saved; a register that cannot refresh must not make
        // the save look failed.
        LocCliQuietly([this] { FRegister.Client.Refresh(); });
        // A yes keeps the dialog open with a fresh insert. A no moves the register to the row just
        // saved and closes.
        if (ConfirmAddAnother(QStringLiteral("Client \"") + id + u'"')) {
            InsertNewClient();
        } else {
            if (!id.isEmpty())
                FRegister.LocateClient(id);
            done(QDialog::Accepted);
        }
        break;
    case ModeEdit:
        // Apply stays in the dialog and therefore refreshes the register here. OK closes with
        // Accepted instead.
        if (FApplyOnly)
            LocCliQuietly([this] { FRegister.Client.Refresh(); });
        else
            done(QDialog::Accepted);
        break;
    // Copy mode ends here: the register moves to the new client before the dialog closes.
    default:
        FRegister.LocateClient(id);
        done(QDialog::Accepted);
        break;
    }
    // After an applied edit the row is no longer pending, so OK and Apply turn grey and Cancel
    // reads Close.
    UpdateButtons();
}

void TfwClient::bOkayClick()
{
    // Set before SaveClient, which reads it to choose between closing and staying. Both buttons
    // set it, so a value from an earlier click does not linger.
    FApplyOnly = false;
    SaveClient();
}

void TfwClient::bApplyClick()
{
    FApplyOnly = true;
    SaveClient();
}

void TfwClient::bCancelClick()
{
    reject();
}

// ---- The id -----------------------------------------------------------------------------------------------

bool TfwClient::ClientIdOnFile(const QString& id) const
{
    // A blank id counts as not on file and skips the lookup.
    return !id.isEmpty() && RecordExists({id}, FWDM->Client, QStringLiteral("CLIENT"), {});
}

// Runs when the focus leaves the id box or edNameControl. It first shows the state rows belonging
// to the typed id, then settles whether the id is free: a duplicate is handled by mode, and a
// free, valid id in copy mode receives the waiting state rows.
void TfwClient::edIDExit()
{
    const QString id = edID->text().trimmed().toUpper();
    FWDM->FilterStateIds(id);
    CsidGrid->Reload();
    UpdateStateIdButtons();
    // A read-only id is either an existing client's or one that already has state rows. Stopping
    // here keeps a second exit from checking it as a duplicate of itself.
    if (id.isEmpty() || edID->isReadOnly())
        return;
    TTable& client = FWDM->Client;
    if (ClientIdOnFile(id)) {
        if (FMode == ModeNew) {
            // The pending insert is given up before the table moves to the existing client. That
            // row's inactive mark then decides the wording of the question.
            client.Cancel();
            LocCliLocate(client, id);
            const bool inactive = client.FieldByName(QStringLiteral("InActive")).AsBoolean();
            const bool another = ConfirmAddDuplicate(inactive ? QStringLiteral("INACTIVE Client") : QStringLiteral("Client"), id);
            // Declining closes the whole dialog as rejected; accepting goes on with a new blank
            // client.
            if (!another) {
                done(QDialog::Rejected);
                return;
            }
            InsertNewClient();
        } else if (FMode == ModeCopy) {
            // Unlike a new client, the copied row is kept and only its id is cleared, so the user
            // can type another one without copying again. The abort comes last because it ends the
            // handler.
            edID->setFocus();
            client.FieldByName(QStringLiteral("Id")).SetAsString(QString());
            FWDM->FilterStateIds(QString());
            CsidGrid->Reload();
            ErrorAbort(QStringLiteral("Client ID \"") + id + QStringLiteral("\" has already been assigned"));
        }
        return;
    }
    // The state rows are written under the new id before the client itself is saved, so the id is
    // locked to keep both in agreement. An invalid id writes nothing here and is refused later by
    // SaveClient.
    if (FMode == ModeCopy && LocCliIsValidClientId(id)) {
        WriteCopiedStateIds(id);
        edID->setReadOnly(true);
    }
}

// ---- Closing ---------------------------------------------------------------------------------------------

void TfwClient::DeleteUnsavedStateIds(const QString& id)
{
    // Only the rows written for a client that was never saved.
    if (id.isEmpty() || ClientIdOnFile(id))
        return;
    // The id is passed as a parameter, so a quote typed into it cannot break the statement.
    TQuery& query = FWDM->ABSWorkQuery;
    query.Close();
    query.SetSQL(QStringLiteral("DELETE FROM CSID WHERE ClientID = :ClientId"));
    query.ParamByName(QStringLiteral("ClientId")).SetAsString(id);
    query.ExecSQL();
}

// Answers whether the dialog may close and, if so, leaves no pending client row. The user is asked
// only when there is something to lose.
bool TfwClient::FormCloseQuery()
{
    TTable& client = FWDM->Client;
    const QString id = edID->text().trimmed().toUpper();
    if (FMode == ModeNew || FMode == ModeCopy) {
        // A read-only id in these modes is the sign that state rows were already stored under it,
        // by bSaveCsidClick or edIDExit. Such a client must not be dropped silently, since those
        // rows would stay behind.
        const bool stateIdsWritten = edID->isReadOnly();
        // An untouched insert, or one without an id, goes without a question. A copied row whose
        // id was left blank is therefore dropped as well, although its fields were filled.
        if (client.State() == TDataSetState::Insert && (!client.Modified() || id.isEmpty()) && !stateIdsWritten)
            client.Cancel();
        if (!Editing()) {
            LocCliQuietly([&] { client.Refresh(); });
            return true;
        }
        if (!ConfirmCancelChanges())
            return false;
        // The id was read at the top, before the cancel empties the row. The three steps are
        // guarded one by one, so a failed delete still lets the cancel and the refresh run.
        LocCliQuietly([&] { DeleteUnsavedStateIds(id); });
        LocCliQuietly([&] { client.Cancel(); });
        LocCliQuietly([&] { client.Refresh(); });
        return true;
    }
    // An edit that changed nothing is cancelled first, so the test below lets the dialog close
    // without asking.
    if (client.State() == TDataSetState::Edit && !client.Modified())
        client.Cancel();
    if (client.State() != TDataSetState::Edit)
        return true;
    if (!ConfirmCancelChanges())
        return false;
    client.Cancel();
    return true;
}

// The Cancel button and Escape both come here. The flag starts as false, so if the question itself
// throws, the dialog stays open with the row intact.
void TfwClient::reject()
{
    bool mayClose = false;
    FWCliModesGuard([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        QDialog::reject();
}

// Closing the window asks the same question. The base handler is not called because it would go
// through reject and ask again.
void TfwClient::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    FWCliModesGuard([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

// Does nothing unless closing was requested. Both cancels are quiet so that an error in one does
// not keep the dialog from ending.
void TfwClient::Timer1Timer()
{
    if (!FCloseRequest)
        return;
    LocCliQuietly([] { FWDM->Client.Cancel(); });
    LocCliQuietly([] { FWDM->Csid.Cancel(); });
    done(AbortResult);
}

// ---- State of the buttons and controls ------------------------------------------------------------

void TfwClient::UpdateButtons()
{
    // Works the controls out from the present row and mode. It reads fields but writes none, so
    // the state and data events can call it without setting off further ones.
    const bool editing = Editing();
    bOkay->setEnabled(editing && !edID->text().trimmed().isEmpty());
    // Builds on the OK button, so it has to come after it: Apply needs all that OK needs, and the
    // edit mode as well.
    bApply->setEnabled(bOkay->isEnabled() && FMode == ModeEdit);
    bCancel->setText(editing ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    bPassword->setEnabled(FMode == ModeEdit);
    // A transfer-agent mark belongs to the second name line, so it can be set only when that line
    // holds text.
    chTransferAgent->setEnabled(!edName2->text().trimmed().isEmpty());
    chCorporateTransferAgent->setEnabled(!edCorporateName2->text().trimmed().isEmpty());
    chPrintContact->setEnabled(!edContactForQuestions->text().trimmed().isEmpty());
    bCopyContactInformation->setEnabled(FWDM->Client.Active());
    const QString source = FWDM->Client.Active() ? FWDM->Client.FieldByName(QStringLiteral("SourceId")).AsString().trimmed()
                                                 : QString();
    DBText2->setText(source);
    DBText2->setToolTip(source.isEmpty() ? QString()
                                         : QStringLiteral("Filer was copied from Client ID \"") + source + u'"');
}

void TfwClient::ClientDSStateChange()
{
    ShowModePicture();
    UpdateButtons();
}

// A null field means the whole row may have changed, for example after a move, and everything is
// redone. With a field, only the parts that depend on it are redone.
void TfwClient::ClientDSDataChange(const TField* field)
{
    TTable& client = FWDM->Client;
    if (!client.Active())
        return;
    const QString name = field ? field->FieldName() : QString();
    // Matches any name when no field was given, which is how one list of tests serves both cases.
    const auto is = [&](const char* other) { return !field || name == QLatin1StringView(other); };
    // A name line 2 left blank takes its transfer-agent mark with it.
    if (field && Editing() && name == QLatin1String("Name2") && FWCliModesTextBlank(client, "Name2")
        && client.FieldByName(QStringLiteral("TransferAgent")).AsBoolean())
        client.FieldByName(QStringLiteral("TransferAgent")).SetAsBoolean(false);
    // The corporate mark follows the same rule. Requiring a field and a pending edit means that
    // merely moving to another row does not clear its mark.
    if (field && Editing() && name == QLatin1String("CorporateName2") && FWCliModesTextBlank(client, "CorporateName2")
        && client.FieldByName(QStringLiteral("CorporateTransferAgent")).AsBoolean())
        client.FieldByName(QStringLiteral("CorporateTransferAgent")).SetAsBoolean(false);
    if (is("Foreign"))
        ApplyForeignLayout();
    if (is("CorporateForeign"))
        ApplyCorporateForeignLayout();
    if (is("Name1")) {
        RzDBLabel1->setText(client.FieldByName(QStringLiteral("Name1")).AsString());
        RzDBLabel1->setToolTip(RzDBLabel1->text());
    }
    // The formatted number depends on both fields, so a change in either one rebuilds the label.
    if (is("TIN") || is("TINType"))
        lbCorpTIN->setText(FormatTaxpayerId(client.FieldByName(QStringLiteral("TINType")).AsString(),
                                            client.FieldByName(QStringLiteral("TIN")).AsString(),
                                            ClientServiceFlag(FServices.SuppressDashes)));
    // A change made in the type box arrives through its own signal; here only a change of the
    // whole row needs handling.
    if (!field)
        coTINTypeChange();
    UpdateButtons();
}

// With "N/A" there is no number to give: the entry is disabled and, in a pending row, the stored
// number is cleared. The blank test avoids a needless write, which would raise another data
// change. A browsed row is left as it is.
void TfwClient::coTINTypeChange()
{
    const bool none = coTINType->currentText() == QLatin1String("N/A");
    if (none && Editing() && !FWCliModesTextBlank(FWDM->Client, "TIN"))
        FWDM->Client.FieldByName(QStringLiteral("TIN")).SetAsString(QString());
    edTIN->setEnabled(!none);
}

// The argument is the position in the list below, which must keep the order used in WireEvents.
// ExclusiveK(1), for example, clears T99KPSE and T99KTPP and leaves T99KEPF alone.
void TfwClient::ExclusiveK(int checked)
{
    if (!Editing())
        return;
    const char* fields[3] = {"T99KPSE", "T99KEPF", "T99KTPP"};
    for (int i = 0; i < 3; ++i)
        if (i != checked)
            FWDM->Client.FieldByName(QLatin1StringView(fields[i])).SetAsBoolean(false);
}

// Swaps the state and zip boxes for their foreign counterparts. Without an open table the domestic
// layout is used.
void TfwClient::ApplyForeignLayout()
{
    const bool foreign = FWDM->Client.Active() && FWDM->Client.FieldByName(QStringLiteral("Foreign")).AsBoolean();
    for (QWidget* w : std::initializer_list<QWidget*>{edState, edZip, edZipExt})
        w->setVisible(!foreign);
    for (QWidget* w : std::initializer_list<QWidget*>{edForeignState, edPostalCode, coCountryCode})
        w->setVisible(foreign);
    // One edit box serves two fields: it is bound to Street3 for a foreign address and to City
    // otherwise. SaveClient fills Street3 only when it is still blank, so text typed here is kept.
    edCity->SetDataField(ClientDS.get(), foreign ? QStringLiteral("Street3") : QStringLiteral("City"));
    edCity->setToolTip(foreign ? RemoveTrailingBar(LoadStr(509)) : QString());
    lbCity->setText(foreign ? LoadStr(510) : QStringLiteral("City"));
    gbAddress->setMinimumHeight(foreign ? 137 : 95);
    lbForeignNote->setVisible(!foreign);
}

// The corporate address has no separate foreign boxes in this layout; the state and zip boxes are
// just hidden and the city box moves to CorporateStreet3.
void TfwClient::ApplyCorporateForeignLayout()
{
    const bool foreign =
        FWDM->Client.Active() && FWDM->Client.FieldByName(QStringLiteral("CorporateForeign")).AsBoolean();
    for (QWidget* w : std::initializer_list<QWidget*>{edCorporateState, edCorporateZip, edCorporateZipExt})
        w->setVisible(!foreign);
    edCorporateCity->SetDataField(ClientDS.get(), foreign ? QStringLiteral("CorporateStreet3")
                                                          : QStringLiteral("CorporateCity"));
    lbCorporateCity->setText(foreign ? LoadStr(510) : QStringLiteral("City"));
}

void TfwClient::chForeignClick()
{
    ApplyForeignLayout();
}

void TfwClient::chCorporateForeignClick()
{
    ApplyCorporateForeignLayout();
}

void TfwClient::PageControlChange()
{
    QWidget* page = PageControl->currentWidget();
    // The name is already in its own edit box on the General page, so the label appears only on
    // the others.
    RzDBLabel1->setVisible(page != tabGeneral);
    if (page == tabCorporate)
        ApplyCorporateDefaults();
    if (page == tabStateID) {
        // The rows are read again on entering the page, and a number left over from an earlier
        // visit is cleared.
        LocCliQuietly([] { FWDM->Csid.Refresh(); });
        CsidGrid->Reload();
        edStateID->clear();
        chStateIndicator->setChecked(false);
    }
}

// Offers the general data as a starting point for the corporate page. It works only on an insert,
// so looking at this page never alters an existing client.
void TfwClient::ApplyCorporateDefaults()
{
    TTable& client = FWDM->Client;
    if (client.State() != TDataSetState::Insert)
        return;
    // Fills only a blank target, so corporate text that was already typed survives a return to the
    // page.
    const auto take = [&](const char* corporate, const char* general) {
        TField& target = client.FieldByName(QLatin1StringView(corporate));
        if (target.AsString().trimmed().isEmpty())
            target.SetAsString(client.FieldByName(QLatin1StringView(general)).AsString());
    };
    // A check mark cannot show whether it was ever set, so a blank corporate name stands for a
    // first visit. The marks are copied only then, and a later choice by the user is kept. The
    // remaining fields are judged one by one.
    if (FWCliModesTextBlank(client, "CorporateName1")) {
        take("CorporateName1", "Name1");
        client.FieldByName(QStringLiteral("CorporateForeign"))
            .SetAsBoolean(client.FieldByName(QStringLiteral("Foreign")).AsBoolean());
        client.FieldByName(QStringLiteral("CorporateTransferAgent"))
            .SetAsBoolean(client.FieldByName(QStringLiteral("TransferAgent")).AsBoolean());
    }
    take("CorporateName2", "Name2");
    take("CorporateStreet1", "Street1");
    take("CorporateStreet2", "Street2");
    take("CorporateStreet3", "Street3");
    take("CorporateCity", "City");
    take("CorporateState", "State");
    take("CorporateZip", "Zip");
    take("CorporateZipExt", "ZipExt");
}

void TfwClient::bCopyContactInformationClick()
{
    TTable& client = FWDM->Client;
    if (!client.Active())
        return;
    // Permission is asked before the edit starts, so a refusal leaves the row in browse state. A
    // row already being changed goes straight to the copying.
    if (client.State() == TDataSetState::Browse) {
        Authorize();
        client.Edit();
    }
    client.FieldByName(QStringLiteral("Contact")).SetAsString(client.FieldByName(QStringLiteral("ContactForQuestions")).AsString());
    client.FieldByName(QStringLiteral("Telephone"))
        .SetAsString(client.FieldByName(QStringLiteral("TelephoneForQuestions")).AsString());
    edContact->setFocus();
}

void TfwClient::bNotesClick()
{
    // Made on first use and then kept by the dialog, so the pointer given to the notes window
    // stays valid while that window runs.
    if (!FNoteSource)
        FNoteSource = std::make_unique<TTableNoteSource>(FWDM->Client);
    TMemodg window(this);
    window.Setup(QStringLiteral("FORMWELL"), FWDM->Client.FieldByName(QStringLiteral("Name1")).AsString(), 137,
                 FNoteSource.get(), QStringLiteral("Notes"), FWDM->Client.ReadOnly());
    Prompter().RunDialog(window);
}

// Changes the sample sheets to show which copy lands on which part. The form numbers shown here
// are chosen again in OpenVendorForm, so both places have to change together.
void TfwClient::chSuppressInstructionsClick()
{
    const bool on = chSuppressInstructions->isChecked();
    pnPSealUp->setText(on ? QStringLiteral("Copy B for Recipient") : QStringLiteral("Instructions"));
    pnPSealDown->setText(on ? QStringLiteral("Copy 2") : QStringLiteral("Copy B for Recipient"));
    lbPSFormNumber->setText(on ? QStringLiteral("(Use Form # KVT93HX)") : QStringLiteral("(Use Form # KVT52DW)"));
    pnOneDown->setText(on ? QStringLiteral("Copy 2") : QStringLiteral("Instructions"));
    lbOneUpFormNumber->setText(on ? QStringLiteral("(Use Form # QRJT)") : QStringLiteral("(Use Form # QRDWA)"));
}

// Picks one of four forms from the layout and the check box: pressure seal with instructions
// suppressed gives KVT93HX and without gives KVT52DW. Nothing opens unless both the callback and
// the page are set. The filter starts with a question mark, so the page must not bring a query of
// its own.
void TfwClient::OpenVendorForm(bool pressureSeal)
{
    const bool on = chSuppressInstructions->isChecked();
    const QString form = pressureSeal ? (on ? QStringLiteral("KVT93HX") : QStringLiteral("KVT52DW"))
                                      : (on ? QStringLiteral("QRJT") : QStringLiteral("QRDWA"));
    if (FServices.OpenUrl && !FServices.VendorFormsPage.isEmpty())
        FServices.OpenUrl(FServices.VendorFormsPage + QStringLiteral("?FilterText=") + form);
}

// ---- Keys and focus ------------------------------------------------------------------------------------

void TfwClient::keyPressEvent(QKeyEvent* event)
{
    // The page keys get the first chance. Escape goes through reject, so unsaved changes raise the
    // same question as the Cancel button.
    if (HandleDialogPageKeys(event, PageControl, bOkay))
        return;
    if (event->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyPressEvent(event);
}

// Sees the events of the controls it was installed on before they do. Returning true swallows the
// event; the focus cases fall through so that the control still handles its own focus change.
bool TfwClient::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)
        && HandleFormKeyPress(this, static_cast<QKeyEvent*>(event), ClientServiceFlag(FServices.EnterIsTab),
                              ClientServiceFlag(FServices.AutoMaticReturn)))
        return true;
    // Leaving either box runs the id check, guarded because it can abort on a duplicate.
    if (event->type() == QEvent::FocusOut && (watched == edID || watched == edNameControl))
        FWCliModesGuard([this] { edIDExit(); });
    if (watched == edStateID && event->type() == QEvent::FocusIn)
        edStateIDEnter();
    if (watched == edStateID && event->type() == QEvent::FocusOut)
        edStateIDExit();
    if (watched == chStateIndicator && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        lbStateIndicator->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("color: red;")
                                                                          : QStringLiteral("color: black;"));
    // The Delete key follows the button, including its disabled state, and is swallowed so the
    // grid does not act on it as well.
    if (watched == CsidGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && bDeleteCsid->isEnabled()) {
        FWCliModesGuard([this] { bDeleteCsidClick(); });
        return true;
    }
    // The sample sheets are labels without a click of their own, so the mouse press is caught
    // here.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == pnPSealUp || watched == lbPSFormNumber) {
            OpenVendorForm(true);
            return true;
        }
        if (watched == pnOneDown || watched == lbOneUpFormNumber) {
            OpenVendorForm(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
