// The client dialog's State ID page and the master password.
#include "clients/FWCli.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "clients/LocCliSupport.h"
#include "foundation/Application.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"
#include "foundation/fmGetPasswordDlg.h"
#include "foundation/fmPasswordDlg.h"

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. The first entry of a row is compared with the value of the state box, which is why "99"
// stands among the two-letter codes.
const std::vector<TStateIdNotice>& FWCliStateNotices()
{
    static const std::vector<TStateIdNotice> notices = {
        {"AL", "Alabama Employer Account Number", "Numbers 700,000 and above - R followed by 9 digits"},
        {"AR", "State of Arkansas ID Number", "Enter your 11 digit state registration number"},
        {"IN", "Indiana Taxpayer ID", "Enter your TID# (10 digits) followed by the LOC# (3 digits)"},
        {"ME", "Maine Withholding Account Number", "Enter your 9 digit FEIN plus 2 digit suffix"},
        {"NJ", "New Jersey Taxpayer ID", "Enter your 9 digit FEIN plus 3 digit suffix"},
        {"OR", "Oregon Taxpayer ID (BIN)", "Enter your 8 digit business id number"},
        {"99", "New Jersey Family Leave Insurance", "Enter your Family Leave Insurance Plan ID Number"},
        {"UT", "Utah Withholding Tax License Number", "This number is located on the employer's TC-96 form"},
        {"GA", "Georgia State Control Number", "Include digits, alpha characters, NO hyphens"},
        {"VT", "Vermont Account Number", "Use the 15 character format 430123456789F01"},
    };
    return notices;
}

namespace {

// The prompt of the run, or one of the dialog's own when the program's
// shared one does not exist (tests).
template <class TDialog>
TDialog& FWCliStateIdsPrompt(TDialog* shared, std::unique_ptr<TDialog>& own)
{
    // The shared dialog is preferred and stays owned elsewhere. The fallback is made once, is
    // owned by the pointer passed in, and is returned again on later calls.
    if (shared)
        return *shared;
    if (!own)
        own = std::make_unique<TDialog>();
    return *own;
}

} // namespace

// Creates the page and the controls that the methods below rely on. The parent widget owns them,
// so the members are plain pointers without a delete.
void TfwClient::BuildStateIdPage()
{
    tabStateID = new QWidget(PageControl);
    tabStateID->setObjectName(QStringLiteral("tabStateID"));
    tabStateID->setProperty("helpTopic", 1430);
    PageControl->addTab(tabStateID, QStringLiteral("State ID"));
    CsidGrid = new TDBGrid({{QStringLiteral("StateIndicator"), QStringLiteral("Tax"), 3, true},
                            {QStringLiteral("State"), QStringLiteral("ST"), 3},
                            {QStringLiteral("Description"), QStringLiteral("Name"), 16},
                            {QStringLiteral("StateID"), QStringLiteral("State ID"), 18}},
                           tabStateID);
    CsidGrid->setObjectName(QStringLiteral("CsidGrid"));
    CsidGrid->SetDataField(StateIdsDS.get(), QString());
    // Lets eventFilter turn the Delete key in the grid into a click on the Delete button.
    CsidGrid->installEventFilter(this);
    coState = new TDBLookupCombo(&StateTable, QStringLiteral("Id"), QStringLiteral("Name"), tabStateID);
    coState->setObjectName(QStringLiteral("coState"));
    coState->setMaxVisibleItems(13);
    edStateID = new QLineEdit(tabStateID);
    edStateID->setObjectName(QStringLiteral("edStateID"));
    // Fifteen characters are just enough for the Vermont sample in the notices, 430123456789F01.
    edStateID->setMaxLength(15);
    edStateID->installEventFilter(this);
    chStateIndicator = new QCheckBox(tabStateID);
    chStateIndicator->setObjectName(QStringLiteral("chStateIndicator"));
    chStateIndicator->installEventFilter(this);
    lbStateIndicator = new QLabel(QStringLiteral("Tax"), tabStateID);
    bSaveCsid = new QPushButton(QStringLiteral("Save"), tabStateID);
    bSaveCsid->setObjectName(QStringLiteral("bSaveCsid"));
    // Both buttons start disabled because nothing is chosen yet; UpdateStateIdButtons enables
    // them.
    bSaveCsid->setEnabled(false);
    bDeleteCsid = new QPushButton(QStringLiteral("Delete"), tabStateID);
    bDeleteCsid->setObjectName(QStringLiteral("bDeleteCsid"));
    bDeleteCsid->setEnabled(false);
    auto* title = new QLabel(QStringLiteral("State Identification Numbers"), tabStateID);
    title->setObjectName(QStringLiteral("RzLabel2"));
    auto* note = new QLabel(QStringLiteral("The program uses these numbers for state-specific information returns "
                                           "and annual wage reports. See Help for adding, editing and deleting them."),
                            tabStateID);
    note->setObjectName(QStringLiteral("memoCsidInfo"));
    note->setWordWrap(true);
    auto* grid = new QGridLayout(tabStateID);
    grid->addWidget(title, 0, 0, 1, 4);
    grid->addWidget(CsidGrid, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("State"), tabStateID), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("State ID Number"), tabStateID), 2, 1);
    grid->addWidget(lbStateIndicator, 2, 2);
    grid->addWidget(coState, 3, 0);
    grid->addWidget(edStateID, 3, 1);
    grid->addWidget(chStateIndicator, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bSaveCsid);
    buttons->addWidget(bDeleteCsid);
    grid->addLayout(buttons, 3, 3);
    grid->addWidget(note, 4, 0, 1, 4);

    // The slot reports errors itself, so an abort from a missing state or a refused password does
    // not leave the signal handler.
    connect(bSaveCsid, &QPushButton::clicked, this, [this] {
        try {
            bSaveCsidClick();
        } catch (...) {
            TFwApplication::ShowException(std::current_exception());
        }
    });
    connect(bDeleteCsid, &QPushButton::clicked, this, [this] {
        try {
            bDeleteCsidClick();
        } catch (...) {
            TFwApplication::ShowException(std::current_exception());
        }
    });
    connect(CsidGrid, &TDBGrid::RowDoubleClicked, this, &TfwClient::CsidGridDblClick);
    // The stored number is loaded first, so the buttons are then judged by the text that the user
    // will see.
    connect(coState, &TDBLookupCombo::Changed, this, [this] {
        coStateExit();
        UpdateStateIdButtons();
    });
    // Sent only for typing, so the setText below does not call this again. It would leave the
    // cursor at the end, hence the restore: an "a" typed in the middle of "1234" gives "12A34"
    // with the cursor still behind the A.
    connect(edStateID, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = edStateID->cursorPosition();
            edStateID->setText(text.toUpper());
            edStateID->setCursorPosition(cursor);
        }
        UpdateStateIdButtons();
    });
}

// Can be called before the page has been built, and then returns without touching controls that do
// not exist.
void TfwClient::UpdateStateIdButtons()
{
    if (!bSaveCsid)
        return;
    // Saving needs a state and a number that is not blank. Deleting looks only at the table, since
    // it works on the grid's current row and not on the entry boxes.
    bSaveCsid->setEnabled(!coState->Value().isEmpty() && !edStateID->text().trimmed().isEmpty());
    bDeleteCsid->setEnabled(FWDM->Csid.Active() && !FWDM->Csid.IsEmpty());
    const QString state = coState->Value();
    chStateIndicator->setToolTip(state.isEmpty() ? QString()
                                                 : QStringLiteral("Indicates whether or not wages are taxable in ") + state);
    bDeleteCsid->setToolTip(ClientServiceFlag(FServices.ConfirmDeletes) ? QStringLiteral("(with confirmation)")
                                                                          : QStringLiteral("(without confirmation)"));
}

// Loads the current row into the entry boxes for changing. Saving it with the same state then
// overwrites that row.
void TfwClient::CsidGridDblClick()
{
    TTable& csid = FWDM->Csid;
    if (!csid.Active() || csid.IsEmpty())
        return;
    const QString state = csid.FieldByName(QStringLiteral("State")).AsString().trimmed().left(2);
    if (state.isEmpty())
        return;
    // The state is set first because its change handler may fill the other boxes; the values of
    // the chosen row are written after it and so have the last word.
    coState->SetValue(state);
    edStateID->setText(csid.FieldByName(QStringLiteral("StateID")).AsString());
    chStateIndicator->setChecked(csid.FieldByName(QStringLiteral("StateIndicator")).AsBoolean());
    edStateID->setFocus();
    UpdateStateIdButtons();
}

// Shows what is already stored for this client and state. If nothing is found, the boxes keep what
// they hold.
void TfwClient::coStateExit()
{
    const QString state = coState->Value();
    const QString id = edID->text().trimmed();
    if (state.isEmpty() || id.isEmpty())
        return;
    // A separate table does the search, so the current row and any pending change of the grid's
    // table are not disturbed.
    TTable lookup(&FWDM->ZOZEVidiRuroBase);
    lookup.SetTableName(QStringLiteral("CSID"));
    lookup.Open();
    if (lookup.FindKey({id, state})) {
        edStateID->setText(lookup.FieldByName(QStringLiteral("StateID")).AsString());
        chStateIndicator->setChecked(lookup.FieldByName(QStringLiteral("StateIndicator")).AsBoolean());
    }
}

// Stores one number per client and state. Saving "NJ" a second time for the same client finds the
// first row and edits it instead of adding another.
void TfwClient::bSaveCsidClick()
{
    const QString state = coState->Value();
    if (state.isEmpty())
        ErrorAbortFmtById(1006, {QStringLiteral("State")});
    // Comes after the check for a state, so nobody is asked for a password in vain, and before the
    // table is touched, so a refusal leaves no pending row.
    Authorize();
    TTable& csid = FWDM->Csid;
    const QString clientId = edID->text().trimmed().toUpper();
    try {
        if (csid.FindKey({clientId, state}))
            csid.Edit();
        else
            csid.Insert();
        // The key fields are written in both cases: an insert needs them, and for an edit they
        // equal what the search found.
        csid.FieldByName(QStringLiteral("ClientID")).SetAsString(clientId);
        csid.FieldByName(QStringLiteral("State")).SetAsString(state);
        csid.FieldByName(QStringLiteral("StateID")).SetAsString(edStateID->text().trimmed());
        csid.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(chStateIndicator->isChecked());
        csid.Post();
        bSaveCsid->setEnabled(false);
        if (FMode == ModeNew)
            edID->setReadOnly(true); // the rows written keep their client id
    } catch (...) {
        // Drops the pending row first, then resets the state choice and passes the error on for
        // the button's handler to show. The number typed stays in its box.
        LocCliQuietly([&] { csid.Cancel(); });
        coState->setCurrentIndex(-1);
        coState->setFocus();
        CsidGrid->Reload();
        throw;
    }
    // Clears the entry for the next state and puts the focus back on the state box, so that
    // several can be entered in a row.
    coState->setCurrentIndex(-1);
    edStateID->clear();
    chStateIndicator->setChecked(false);
    coState->setFocus();
    CsidGrid->Reload();
    UpdateStateIdButtons();
}

// Deletes the grid's current row after the password and the confirmation. Refusing either one ends
// the handler before the delete.
void TfwClient::bDeleteCsidClick()
{
    TTable& csid = FWDM->Csid;
    if (!csid.Active() || csid.IsEmpty())
        return;
    Authorize();
    const QString state = csid.FieldByName(QStringLiteral("State")).AsString().trimmed();
    if (!ConfirmDelete(state, ClientServiceFlag(FServices.ConfirmDeletes)))
        Abort();
    csid.Delete();
    coState->setCurrentIndex(-1);
    edStateID->clear();
    chStateIndicator->setChecked(false);
    // The id was locked because rows had been stored under it. Once a new client has none left,
    // the id may be changed again.
    if (FMode == ModeNew && csid.IsEmpty())
        edID->setReadOnly(false);
    coState->setFocus();
    CsidGrid->Reload();
    UpdateStateIdButtons();
}

// Shows the format hint for the chosen state while the number box has the focus. A state without
// an entry shows nothing and leaves the flag unset.
void TfwClient::edStateIDEnter()
{
    const QString state = coState->Value();
    for (const auto& notice : FWCliStateNotices())
        if (state == QLatin1StringView(notice.State) && FServices.ShowNotification) {
            FServices.ShowNotification(QLatin1StringView(notice.Title), QLatin1StringView(notice.Text));
            FStateIdNoticeShown = true;
        }
}

void TfwClient::edStateIDExit()
{
    // Reads and resets the flag in one step, so the hint is taken down once, and a notification
    // this box did not show is left alone.
    if (std::exchange(FStateIdNoticeShown, false) && FServices.ShowNotification)
        FServices.ShowNotification(QString(), QString());
    UpdateStateIdButtons();
}

// Stores the rows gathered by CopyFromSource under the id just accepted.
void TfwClient::WriteCopiedStateIds(const QString& newId)
{
    TTable& csid = FWDM->Csid;
    // Walks the list from its end, so the last row gathered is appended first. The try stands
    // inside the loop so that one failing entry does not stop the others.
    for (auto entry = FCopyList.rbegin(); entry != FCopyList.rend(); ++entry) {
        try {
            csid.Append();
            csid.FieldByName(QStringLiteral("ClientID")).SetAsString(newId);
            csid.FieldByName(QStringLiteral("State")).SetAsString(entry->State);
            csid.FieldByName(QStringLiteral("StateID")).SetAsString(entry->StateId);
            csid.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(entry->Indicator);
            csid.Post();
        } catch (...) {
            LocCliQuietly([&] { csid.Cancel(); }); // an entry that cannot be written is skipped
        }
    }
    // Emptied after writing, so a second call would add nothing twice.
    FCopyList.clear();
    CsidGrid->Reload();
}

// ---- Master password -------------------------------------------------------------------------------

void TfwClient::Authorize()
{
    // A new client has no earlier password to honour, and after one correct entry the flag spares
    // the user further prompts.
    if (FMode == ModeNew || FAuthorized)
        return;
    TTable& client = FWDM->Client;
    const QString stored = client.FieldByName(QStringLiteral("Password")).AsString();
    // A client without a password may be changed freely.
    if (stored.trimmed().isEmpty())
        return;
    const bool notice = FMode == ModeEdit && FServices.ShowNotification;
    if (notice)
        FServices.ShowNotification(QStringLiteral("Edit Request"), QStringLiteral("Requires authorization..."));
    TfmGetPasswordDlg& prompt = FWCliStateIdsPrompt(fmGetPasswordDlg, FOwnGetPassword);
    // The dialog object is reused, so text from an earlier prompt has to go first.
    prompt.Password->clear();
    const int result = Prompter().RunDialog(prompt);
    // Taken down before the result is examined, because both refusals below leave by an exception.
    if (notice)
        FServices.ShowNotification(QString(), QString());
    if (result != QDialog::Accepted) {
        // A refused password also discards an edit already under way. A copied client is a pending
        // insert and is not cancelled here.
        if (client.State() == TDataSetState::Edit)
            client.Cancel();
        Abort();
    }
    // The stored value is a salted hash, so the typed text is checked through the matching
    // function and not by comparing strings.
    if (!ClientPasswordMatches(stored, prompt.Password->text())) {
        if (client.State() == TDataSetState::Edit)
            client.Cancel();
        ErrorAbortById(505);
    }
    FAuthorized = true;
}

void TfwClient::bPasswordClick()
{
    TTable& client = FWDM->Client;
    TfmPasswordDlg& prompt = FWCliStateIdsPrompt(fmPasswordDlg, FOwnPassword);
    prompt.setWindowTitle(QStringLiteral("Enter Master Password"));
    // From browse state it opens, changes and posts the row at once. During a pending edit or
    // insert it only sets the field, and the password is then stored or dropped together with the
    // other changes.
    const auto store = [&client](const QString& value) {
        const bool started = client.State() == TDataSetState::Browse;
        if (started)
            client.Edit();
        client.FieldByName(QStringLiteral("Password")).SetAsString(value);
        if (started)
            client.Post();
    };
    if (!client.FieldByName(QStringLiteral("Password")).AsString().trimmed().isEmpty()) {
        // The present password must be given before it can be erased or replaced; a refusal throws
        // and ends the handler here.
        Authorize();
        // A yes stores an empty password, which Authorize treats as no protection. A no goes on to
        // ask for a new one.
        if (ConfirmQuestion(QStringLiteral("Do you want to erase this filer's password"))) {
            store(QString());
            UpdateButtons();
            return;
        }
        prompt.setWindowTitle(QStringLiteral("Enter New Password"));
    }
    // Both boxes are emptied because the dialog may still hold what was typed the last time.
    prompt.Password->clear();
    prompt.Verify->clear();
    if (Prompter().RunDialog(prompt) != QDialog::Accepted)
        return;
    // Kept as a salted hash: nobody who can read the shared file can read it back.
    store(StoreClientPassword(prompt.Password->text()));
    UpdateButtons();
}
