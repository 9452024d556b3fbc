/*
 * Runs a client list window: one table feeds a grid through a binder, while commands, captions and
 * hints follow the current row. Construction builds the widgets, opens the table and then restores
 * the stored order, filter, size and last active client. Making a client active goes through a
 * per-session row in the shared ActiveUsers table, and the in-memory session id is set once that
 * row is posted. Row changes reach UpdateActions through the binder's data-change handler, so the
 * widgets must exist before the table opens. Several methods move the cursor of Client or
 * ActiveUsers, and their callers rely on where it ends up.
 */
#include "clients/LocCli.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "clients/LocCliSupport.h"
#include "foundation/CsvWriter.h"
#include "foundation/DBControls.h"
#include "foundation/PelmRecords.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/fmErrorLog.h"
#include "platform/RegSettings.h"

// Holds "A" for active clients or is empty for all; ApplyListFilter resets any other value to
// empty.
QString ClientListFilter;
// Points to the most recently constructed window. The destructor clears it only if it still points
// to the window being destroyed.
TfwLocateClient* fwLocateClient = nullptr;

namespace {

const QString kLocCliActiveListSuffix = QStringLiteral(" :: ACTIVE CLIENT LIST");

// Ties a field to the table index that sorts by it and to the label shown beside the search box.
struct TLocCliIndex {
    const char* Field;
    const char* Index;
    const char* Shown;
};
// The order matters: a row's position is also the bold grid column and the slot in FOrderItems and
// FIndexItems. Adding a row means changing the loops that count to 3 and the column choice in
// UpdateIndexDisplay.
constexpr TLocCliIndex kLocCliIndexes[] = {
    {"Id", "CLIENT", "Client ID"},
    {"Name1", "IX_NAME", "Client Name"},
    {"TaxpayerID", "IX_TIN", "Taxpayer ID"},
};

// Ignores case, so "ix_tin" gives 2. An empty or unknown name gives 0, the Client ID order.
int LocCliIndexPosition(const QString& indexName)
{
    for (int i = 0; i < 3; ++i)
        if (indexName.compare(QLatin1StringView(kLocCliIndexes[i].Index), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

} // namespace

// ---- Creation ------------------------------------------------------------------------------

TfwLocateClient::TfwLocateClient(const TClientServices& services, QWidget* parent)
    : QWidget(parent), FServices(services)
{
    // With this flag the widget is a window of its own even when it has a parent.
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("fwLocateClient"));
    setWindowTitle(QStringLiteral("Client (Filer) Management"));
    resize(635, 361);
    setMinimumSize(635, 220);
    // Set before FormCreate, so code reached during start-up already finds the window through the
    // global.
    fwLocateClient = this;
    FormCreate();
}

TfwLocateClient::~TfwLocateClient()
{
    // The binder was built on a pointer to Client, so it is destroyed before the table closes and
    // cannot forward that change to the widgets.
    FFieldList.clear();
    ClientDS.reset();
    Client.Close();
    delete FErrorLog;
    if (fwLocateClient == this)
        fwLocateClient = nullptr;
}

void TfwLocateClient::FormCreate()
{
    // The plain title is kept because ApplyListFilter rebuilds the caption from it; appending to
    // the current title would repeat the suffix each time.
    FDesignCaption = windowTitle();
    Client.SetTableName(QStringLiteral("Client"));
    Client.AddCalculatedField({QStringLiteral("TaxPayerID"), TFieldType::String, 11, false});
    Client.OnCalcFields = [this](TDataSet& ds) { ClientCalcFields(ds); };
    ClientDS = std::make_unique<TDBBinder>(&Client);
    ClientDS->AutoEdit = false;
    // A null field means the change concerns the row and not a single field; changes to one field
    // are passed over here.
    ClientDS->OnDataChange = [this](const TField* field) {
        if (!field)
            ClientDSDataChange();
    };
    // Actions, window and menus come before the table opens, because opening can trigger the
    // data-change handler, which uses them.
    BuildActions();
    BuildWindow();
    BuildMenus();
    OpenSideBarHeader(0);
    FErrorLog = new TfmErrorLog;

    // The last four characters give "2012" and "2011", so the tip reads "2012/2011 Client Activity
    // Report".
    const QString year = QStringLiteral("FW2012").right(4);
    const QString prior = QStringLiteral("FW2011").right(4);
    ActionActivityReport->setToolTip(year + u'/' + prior + QStringLiteral(" Client Activity Report"));

    // Without a connection the window still comes up, with the table closed and the commands that
    // need it disabled.
    if (!FWDM || !FWDM->ZOZEVidiRuroBase.connected()) {
        UpdateActions();
        return;
    }
    try {
        Client.SetDatabase(&FWDM->ZOZEVidiRuroBase);
        // The handlers are in place before the table opens, and all three kinds of failure go to
        // the data module's shared handler.
        Client.OnEditError = Client.OnPostError = Client.OnDeleteError =
            [](TDataSet& ds, const EDatabaseError& e) { return FWDM->DataSetErrorHandler(ds, e); };
        Client.Open();
    } catch (const std::exception& error) {
        ShowMessageBox(QStringLiteral("Error opening the \"Client\" table!"), LocCliErrorClassName(error),
                       mbOK, mbDefFirst, mbIconStop);
        UpdateActions();
        return;
    }
    ReadStartSettings();
    UpdateActions();
}

// Restores the stored state in a fixed order: the last client is activated first, then the stored
// index, filter and size are applied. A failed activation skips the sizing but not the index or
// filter.
void TfwLocateClient::ReadStartSettings()
{
    RegSettings reg;
    const QString section = QStringLiteral("LocateClient");
    const QString user = FServices.WindowsUserName.isEmpty() ? GetWindowsUserName() : FServices.WindowsUserName;
    // Changing window flags hides a widget that is already visible, so this happens during
    // construction, before the first show.
    setWindowFlag(Qt::WindowStaysOnTopHint, reg.ReadBool(section, QStringLiteral("StayOnTop"), false));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    // The screen size as default is deliberately out of range for SizeWindow: with nothing stored
    // on a 1024 by 768 screen, 1024 and 768 are both rejected and replaced by its own defaults.
    const int width = reg.ReadInteger(section, QStringLiteral("Width"), screenSize.width());
    const int height = reg.ReadInteger(section, QStringLiteral("Height"), screenSize.height());
    bool startFailed = false;
    try {
        SetIndexByField(QStringLiteral("Id"));
        const QString online = reg.ReadString(section, QStringLiteral("ClientOnLine"), QString());
        // If no user name is stored, the current one is the default, so the comparison below
        // succeeds and the stored client is tried. A client stored by a different Windows user is
        // not activated.
        const QString storedUser = reg.ReadString(section, QStringLiteral("UserName"), user);
        ClientListFilter = reg.ReadString(section, QStringLiteral("Filter"), QString()).toUpper().trimmed();
        if (storedUser == user)
            ActivateClient(online);
        // Drops a session client that cannot be found in the table, so the last form is not opened
        // for it below.
        if (!SessionState().ActiveClientId.isEmpty() && !RecordExists({SessionState().ActiveClientId}, Client, QStringLiteral("CLIENT"), {}))
            SessionState().ActiveClientId.clear();
        // The default of -1 is outside the range OpenFormWindow accepts, so with nothing stored no
        // form opens and the window stays visible.
        const int lastForm = reg.ReadInteger(QStringLiteral("LocateClient\\LastForm"), QStringLiteral("FW2012"), -1);
        if (!SessionState().ActiveClientId.isEmpty())
            OpenFormWindow(lastForm);
    } catch (const EAbort&) {
        // An activation that was aborted, for example because the client is inactive, ends here
        // without stopping the start-up.
        startFailed = true;
    } catch (const std::exception&) {
        // The error boxes of the activation have told the user.
        startFailed = true;
    }
    try {
        // An empty stored value counts as missing, and an index the table refuses falls back to
        // CLIENT below.
        const QString index = reg.ReadString(section, QStringLiteral("Index"), QStringLiteral("CLIENT")).toUpper();
        Client.SetIndexName(index.isEmpty() ? QStringLiteral("CLIENT") : index);
    } catch (const std::exception&) {
        Client.SetIndexName(QStringLiteral("CLIENT"));
    }
    ApplyListFilter();
    if (!startFailed)
        SizeWindow(width, height);
}

// Accepts a width from 500 and a height from 100, each up to one less than the screen. On a 1920
// by 1080 screen a width of 1919 is kept but 1920 is replaced. A height of 100 passes the check
// and is then raised to the window's minimum of 220.
void TfwLocateClient::SizeWindow(int storedWidth, int storedHeight)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    int width = storedWidth;
    if (width < 500 || width >= screenSize.width())
        width = FServices.DefaultRegisterWidth ? FServices.DefaultRegisterWidth() : 635;
    int height = storedHeight;
    if (height <= 99 || height >= screenSize.height())
        height = LocCliHalfRoundedToEven(screenSize.height());
    // The width changes regardless of the list, but the height changes only if there are rows; an
    // empty list keeps its present height.
    resize(std::max(width, minimumWidth()), this->height());
    if (Client.Active() && !Client.IsEmpty())
        resize(this->width(), std::max(height, minimumHeight()));
}

// Fills the calculated column from the stored TIN and TINType. The dash setting is read on each
// calculation, so a changed setting takes effect when the rows are next calculated.
void TfwLocateClient::ClientCalcFields(TDataSet& dataSet)
{
    const QString tin = dataSet.FieldByName(QStringLiteral("TIN")).AsString();
    dataSet.FieldByName(QStringLiteral("TaxPayerID"))
        .SetAsString(FormatTaxpayerId(dataSet.FieldByName(QStringLiteral("TINType")).AsString(), tin,
                                      ClientServiceFlag(FServices.SuppressDashes)));
}

// ---- Showing ----------------------------------------------------------------------------------

void TfwLocateClient::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Each show resets the search box; the empty-register check runs once, on the first show with an
// open table.
void TfwLocateClient::FormShow()
{
    IncSearch->clear();
    IncSearch->setFocus();
    // The flag is set only if the table is open, because the test stops at the first true part. A
    // show with a closed table therefore does not use up the first-time check.
    if (!Client.Active() || std::exchange(FFirstShowDone, true))
        return;
    // The filter is lifted for the emptiness test, since a register holding nothing but inactive
    // clients would otherwise look empty. It is put back only if rows exist.
    const QString remembered = ClientListFilter;
    ClientListFilter.clear();
    ApplyListFilter();
    if (Client.IsEmpty()) {
        Prompter().Beep(TBeepKind::Default);
        ShowMessageBox(QStringLiteral("IMPORTANT (PLEASE READ)\r\rIf you used Formwell last year and desire to "
                                      "roll forward the ")
                           + QStringLiteral("2011") + QStringLiteral(" client register, select") + QStringLiteral("\r\r")
                           + QStringLiteral("\"Roll Forward\" from the \"Import/Export\" sidebar panel."),
                       windowTitle(), mbOK, mbDefFirst, mbIconInformation);
        OpenSideBarHeader(2);
    } else {
        ClientListFilter = remembered;
    }
    ApplyListFilter();
}

void TfwLocateClient::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event both when activation is gained and when it is lost; the second test
    // keeps the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfwLocateClient::FormActivate()
{
    if (!Client.Active())
        return;
    try {
        // Rereads the table each time the window becomes active, so edits made elsewhere meanwhile
        // show up.
        Client.Refresh();
        ClientGrid->Reload();
    } catch (const std::exception&) {
        // A refresh that fails leaves the list as it was shown.
    }
    UpdateActions();
}

// ---- The active client ------------------------------------------------------------------------

bool TfwLocateClient::FindSessionRow()
{
    // Scans for the row matching both user and session id, as one user can have several sessions.
    // On success the cursor stays on that row, which EditSessionRow and IsOwnActiveClient depend
    // on.
    TTable& users = FWDM->ActiveUsers;
    const QString user = FServices.WindowsUserName.isEmpty() ? GetWindowsUserName() : FServices.WindowsUserName;
    for (users.First(); !users.Eof(); users.Next())
        if (users.FieldByName(QStringLiteral("UserID")).AsString().trimmed() == user
            && users.FieldByName(QStringLiteral("MyGuid")).AsString().trimmed() == FServices.SessionId)
            return true;
    return false;
}

// This session's row in edit; a row purged by another station is made anew.
void TfwLocateClient::EditSessionRow()
{
    TTable& users = FWDM->ActiveUsers;
    // Rereading first lets a purged row be noticed before the search. On return the table is in
    // edit or append state, so the caller must set the client and Post, or Cancel.
    users.Refresh();
    if (FindSessionRow()) {
        users.Edit();
        return;
    }
    users.Append();
    users.FieldByName(QStringLiteral("UserID"))
        .SetAsString(FServices.WindowsUserName.isEmpty() ? GetWindowsUserName() : FServices.WindowsUserName);
    users.FieldByName(QStringLiteral("LogonDate")).SetAsDateTime(QDateTime::currentDateTime());
    users.FieldByName(QStringLiteral("MyGuid")).SetAsString(FServices.SessionId);
}

// Makes a client the session's active one, or throws with the reason. Both client tables are
// searched, the second is put into edit as a test, and the session row is posted. The previous
// index orders are restored on success and on failure alike.
void TfwLocateClient::ActivateClient(const QString& clientId)
{
    // An empty id is a quiet no-op, which lets the start-up pass a setting that was not stored.
    if (clientId.isEmpty() || !FWDM)
        return;
    const TLocCliBusyCursor busy;
    const QString rememberedIndex = Client.IndexName();
    TTable& dmClient = FWDM->Client;
    const QString dmIndex = dmClient.IndexName();
    // Runs on both paths. Each step is wrapped separately so that one failing does not keep the
    // rest from running, and cancelling dmClient ends the edit that served as the lock test.
    const auto cleanUp = [&] {
        LocCliQuietly([&] { dmClient.Cancel(); });
        LocCliQuietly([&] { Client.Cancel(); });
        LocCliQuietly([&] { Client.SetIndexName(rememberedIndex); });
        LocCliQuietly([&] { dmClient.SetIndexName(dmIndex); });
        LocCliQuietly([&] { FWDM->ActiveUsers.Refresh(); });
    };
    try {
        // FindKey searches the current index, so both tables must be on CLIENT for an id lookup to
        // work.
        Client.SetIndexName(QStringLiteral("CLIENT"));
        dmClient.SetIndexName(QStringLiteral("CLIENT"));
        Client.Refresh();
        dmClient.Refresh();
        if (!Client.FindKey({clientId}))
            Abort();
        if (Client.FieldByName(QStringLiteral("InActive")).AsBoolean())
            Abort();
        // Takes the id as stored in the row, so the session row and the session state hold the
        // table's spelling and not the caller's.
        const QString id = Client.FieldByName(QStringLiteral("Id")).AsString();
        LocCliCheckTaxYear(Client.FieldByName(QStringLiteral("TaxYear")).AsString(), id);
        if (!dmClient.FindKey({clientId}))
            Abort();
        dmClient.Edit(); // the lock test: another station editing the client refuses it
        EditSessionRow();
        FWDM->ActiveUsers.FieldByName(QStringLiteral("ClientID")).SetAsString(id);
        FWDM->ActiveUsers.Post();
        // Set last: if any earlier step throws, the session state keeps its previous value.
        SessionState().ActiveClientId = id;
    } catch (...) {
        // Discards a session row left in edit or append before the shared clean-up refreshes that
        // table.
        LocCliQuietly([&] { FWDM->ActiveUsers.Cancel(); });
        cleanUp();
        throw;
    }
    cleanUp();
}

// Empties the client in the session row, if that table is open, and in memory. The in-memory id is
// cleared even when the database write throws.
void TfwLocateClient::ClearSessionClient()
{
    if (FWDM && FWDM->ActiveUsers.Active()) {
        try {
            EditSessionRow();
            FWDM->ActiveUsers.FieldByName(QStringLiteral("ClientID")).SetAsString(QString());
            FWDM->ActiveUsers.Post();
            FWDM->ActiveUsers.Refresh();
        } catch (...) {
            LocCliQuietly([] { FWDM->ActiveUsers.Cancel(); });
            SessionState().ActiveClientId.clear();
            throw;
        }
    }
    SessionState().ActiveClientId.clear();
}

// An empty id counts rows with any client; a given id counts rows that also name a user. With rows
// ANN/C1, BOB/C1, no user/C1 and CAL/no client, "C1" gives 2 and an empty id gives 3. The scan
// moves the ActiveUsers cursor.
int TfwLocateClient::CountClientSessions(const QString& clientId)
{
    if (!FWDM || !FWDM->ActiveUsers.Active())
        return 0;
    TTable& users = FWDM->ActiveUsers;
    const QString id = clientId.trimmed();
    int count = 0;
    for (users.First(); !users.Eof(); users.Next()) {
        const QString rowClient = users.FieldByName(QStringLiteral("ClientID")).AsString().trimmed();
        if (id.isEmpty())
            count += rowClient.isEmpty() ? 0 : 1;
        else if (!users.FieldByName(QStringLiteral("UserID")).AsString().trimmed().isEmpty() && rowClient == id)
            ++count;
    }
    return count;
}

// Lists one entry per matching row, so a user with two sessions on the client appears twice.
QString TfwLocateClient::GetClientUsers(const QString& clientId)
{
    if (!FWDM || !FWDM->ActiveUsers.Active())
        return QString();
    TTable& users = FWDM->ActiveUsers;
    const QString id = clientId.trimmed();
    QStringList found;
    for (users.First(); !users.Eof(); users.Next()) {
        const QString user = users.FieldByName(QStringLiteral("UserID")).AsString().trimmed();
        if (!user.isEmpty() && users.FieldByName(QStringLiteral("ClientID")).AsString().trimmed() == id)
            found << user;
    }
    return found.isEmpty() ? QString() : JoinCsvLine(found);
}

// Reads the row on which FindSessionRow left the cursor. An empty id matches a session row that
// has no client.
bool TfwLocateClient::IsOwnActiveClient(const QString& clientId)
{
    if (!FWDM || !FWDM->ActiveUsers.Active() || !FindSessionRow())
        return false;
    return FWDM->ActiveUsers.FieldByName(QStringLiteral("ClientID")).AsString().trimmed() == clientId.trimmed();
}

// ---- Select, release, double-click ---------------------------------------------------------------

QString TfwLocateClient::GridClientId()
{
    return Client.Active() && !Client.IsEmpty() ? Client.FieldByName(QStringLiteral("Id")).AsString() : QString();
}

bool TfwLocateClient::GridClientInactive()
{
    return Client.Active() && !Client.IsEmpty() && Client.FieldByName(QStringLiteral("InActive")).AsBoolean();
}

bool TfwLocateClient::ListEmpty()
{
    return !Client.Active() || Client.IsEmpty();
}

void TfwLocateClient::bSelectClick()
{
    if (ListEmpty())
        return;
    const QString id = GridClientId();
    if (GridClientInactive())
        ErrorAbortFmt(QStringLiteral("Client ID \"%s\" has been marked INACTIVE"), {id});
    {
        // Quiets the binder while activation switches indexes and moves the cursor, so the passing
        // rows do not reach the command state.
        const TDBBinder::TSilence silence(ClientDS.get());
        // The old client is released first, so if the new one is refused the session is left with
        // no active client.
        ClearSessionClient();
        ActivateClient(id);
    }
    // Activation has refreshed and moved the table, so the grid is reloaded and the cursor put
    // back on the chosen client.
    ClientGrid->Reload();
    LocCliLocate(Client, id);
    ClientGrid->ShowCurrentRow();
    Prompter().Beep(TBeepKind::Default);
    UpdateActions();
    if (FServices.PopupFormsMenu)
        FServices.PopupFormsMenu();
}

void TfwLocateClient::bReleaseClientClick()
{
    ClearSessionClient();
    UpdateActions();
}

// Refreshes before deciding, since the list may have become empty meanwhile. With form windows
// open, a different client is refused; the session's own client just brings up the forms menu, and
// anything else goes through a normal select.
void TfwLocateClient::ClientGridDblClick()
{
    if (!Client.Active())
        return;
    Client.Refresh();
    if (Client.IsEmpty())
        Abort();
    const QString id = GridClientId().trimmed();
    const int open = FServices.FormWindowCount ? FServices.FormWindowCount() : 0;
    if (open > 0 && id != SessionState().ActiveClientId.trimmed()) {
        // One open form has its own message; with more, the text also takes the count.
        if (open == 1)
            ErrorAbortFmtById(1033, {id, SessionState().ActiveClientId});
        ErrorAbortFmtById(1032, {id, open, SessionState().ActiveClientId});
    }
    if (IsOwnActiveClient(id)) {
        Prompter().Beep(TBeepKind::Default);
        if (FServices.PopupFormsMenu)
            FServices.PopupFormsMenu();
        return;
    }
    bSelectClick();
}

// Rows 0 to 28 open a form and hide this window, 29 and 30 only hide it, and other values do
// nothing.
void TfwLocateClient::OpenFormWindow(int formTypeRow)
{
    if (formTypeRow < 0 || formTypeRow > 30)
        return;
    if (formTypeRow <= 28 && FServices.OpenFormWindow)
        FServices.OpenFormWindow(formTypeRow);
    hide();
}

void TfwLocateClient::ActionActiveUsersExecute()
{
    if (ListEmpty())
        return;
    const QString id = GridClientId();
    QString users = GetClientUsers(id);
    if (users.isEmpty())
        users = QStringLiteral("No activity!");
    ShowMessageBox(users, QStringLiteral("Users currently working on client \"") + id + u'"', mbOK, mbDefFirst,
                   mbIconInformation);
}

// ---- Order and filter ------------------------------------------------------------------------------

void TfwLocateClient::SetIndexByField(const QString& fieldName)
{
    // Field names match without regard to case, so "taxpayerid" selects IX_TIN. An unknown name
    // changes nothing, not even the search box.
    for (const TLocCliIndex& index : kLocCliIndexes)
        if (fieldName.compare(QLatin1StringView(index.Field), Qt::CaseInsensitive) == 0) {
            if (Client.Active())
                Client.SetIndexName(QLatin1StringView(index.Index));
            if (ClientGrid)
                ClientGrid->Reload();
            IncSearch->clear();
            IncSearch->setFocus();
            IncSearch->selectAll();
            UpdateIndexDisplay();
            return;
        }
}

void TfwLocateClient::UpdateIndexDisplay()
{
    // Starts from the index the table really has, so the bold column, label and check marks agree
    // with the sort order even after a fallback to CLIENT.
    const int position = LocCliIndexPosition(Client.IndexName());
    ClientGrid->SetBoldColumn(position == 0 ? 0 : position == 1 ? 1 : 2);
    Label2->setText(QLatin1StringView(kLocCliIndexes[position].Shown) + u':');
    for (int i = 0; i < 3; ++i) {
        if (FOrderItems[i])
            FOrderItems[i]->setChecked(i == position);
        if (FIndexItems[i])
            FIndexItems[i]->setChecked(i == position);
    }
}

void TfwLocateClient::ApplyListFilter()
{
    // Normalises the shared filter first, so later code has just two cases to handle.
    if (ClientListFilter != QLatin1String("A"))
        ClientListFilter.clear();
    try {
        if (ClientListFilter.isEmpty()) {
            Client.SetFiltered(false);
            Client.SetFilter(QString());
            setWindowTitle(FDesignCaption);
        } else {
            // The expression is set before filtering is switched on, so the table is not filtered
            // by an older one. The other branch switches filtering off before emptying the
            // expression.
            Client.SetFilter(QStringLiteral("InActive = FALSE"));
            Client.SetFiltered(true);
            setWindowTitle(FDesignCaption + kLocCliActiveListSuffix);
        }
    } catch (const std::exception&) {
        // A filter that fails leaves the list as it is.
    }
    if (ClientGrid)
        ClientGrid->Reload();
    UpdateIndexDisplay();
    UpdateActions();
}

bool TfwLocateClient::LocateClient(const QString& clientId)
{
    // A failed refresh is ignored and the search goes ahead on the rows already loaded.
    LocCliQuietly([this] { Client.Refresh(); });
    const bool found = LocCliLocate(Client, clientId);
    ClientGrid->Reload();
    return found;
}

// ---- Command state ---------------------------------------------------------------------------------

void TfwLocateClient::ClientDSDataChange()
{
    QString hint;
    if (!ListEmpty()) {
        const QString id = GridClientId();
        // Inactive takes precedence: a client that is both inactive and a correction client shows
        // the inactive message.
        if (GridClientInactive())
            hint = QStringLiteral("Client ID \"%1\" has been marked INACTIVE").arg(id);
        else if (Client.FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean())
            hint = id + QStringLiteral(" is a \"Correction Client\"");
    }
    ClientGrid->setStatusTip(hint);
    ClientGrid->setToolTip(QString());
    // The part before the bar is left empty, in step with the cleared tooltip, while the status
    // tip carries the full text.
    ClientGrid->setProperty("hint", u'|' + hint);
    UpdateActionHints();
    UpdateActions();
}

// Derives command state from two facts: whether the table is open and whether it has a row.
// Creating and importing need just the open table, while commands on a client need a row. Call it
// after changes to the table, filter or open forms.
void TfwLocateClient::UpdateActions()
{
    const bool open = Client.Active();
    const bool listed = open && !Client.IsEmpty();
    if (open) {
        const int count = Client.RecordCount();
        mxSideBarPro1->setItemText(0, (ClientListFilter == QLatin1String("A") ? QStringLiteral("Active ")
                                                                                : QStringLiteral("Total "))
                                          + QStringLiteral("Clients (") + QString::number(count) + u')');
    } else {
        mxSideBarPro1->setItemText(0, QStringLiteral("Client Tasks"));
    }
    for (QAction* action : {ActionEditClient, ActionDeleteClient, ActionCopyClient, ActionClientActiveForms,
                            ActionClientNotes, ActionClientExport, ActionActiveUsers})
        action->setEnabled(listed);
    ActionNewClient->setEnabled(open);
    ActionImportTextFile->setEnabled(open);
    // The row test comes first, so the field is not read when the table is closed or empty.
    const bool protectedClient =
        listed && !Client.FieldByName(QStringLiteral("Password")).AsString().trimmed().isEmpty();
    LocCliSetImage(ActionEditClient, listed ? (protectedClient ? 90 : 0) : 59);
    LocCliSetImage(ActionDeleteClient, listed ? (protectedClient ? 65 : 3) : 60);
    LocCliSetImage(ActionCopyClient, listed ? 12 : 61);
    LocCliSetImage(ActionClientNotes, listed ? 14 : 62);
    LocCliSetImage(ActionClientActiveForms, listed ? 20 : 63);
    LocCliSetImage(ActionActiveUsers, listed ? 44 : 68);
    LocCliSetImage(ActionClientExport, listed ? 32 : 64);
    const bool hasNotes = listed && !Client.FieldByName(QStringLiteral("Notes")).AsString().trimmed().isEmpty();
    ActionClientNotes->setText(hasNotes ? QStringLiteral("See Notes...") : QStringLiteral("Notes..."));
    const int forms = FServices.FormWindowCount ? FServices.FormWindowCount() : 0;
    // Selecting is blocked while any form window is open; without a counting callback the number
    // is taken as 0.
    const bool canSelect = forms == 0 && listed;
    bSelect->setEnabled(canSelect);
    LocCliSetHint(bSelect, canSelect ? LoadStrFmt(512, {GridClientId()}) + u'|' : QString());
}

void TfwLocateClient::UpdateActionHints()
{
    // Set before the early return because rolling forward does not depend on a current client.
    ActionRollForward->setToolTip(QStringLiteral("Roll forward the 2011 client register"));
    if (ListEmpty()) {
        for (QAction* action : {ActionEditClient, ActionDeleteClient, ActionCopyClient, ActionClientNotes,
                                ActionClientActiveForms, ActionActiveUsers})
            action->setToolTip(QString());
        return;
    }
    const QString id = GridClientId();
    ActionEditClient->setToolTip(QStringLiteral("Edit client \"") + id + u'"');
    ActionDeleteClient->setToolTip(QStringLiteral("Delete client \"") + id + u'"');
    ActionCopyClient->setToolTip(QStringLiteral("Copy client \"") + id + u'"');
    ActionClientNotes->setToolTip(QStringLiteral("Notes for client \"") + id + u'"');
    ActionActiveUsers->setToolTip(QStringLiteral("Users working on client \"") + id + u'"');
    ActionClientActiveForms->setToolTip(QStringLiteral("2012/2011 activity for \"") + id + u'"');
}

// ---- Side bar -------------------------------------------------------------------------------------

void TfwLocateClient::OpenSideBarHeader(int header)
{
    // An index outside the existing pages is ignored and leaves the open page as it is.
    if (header >= 0 && header < mxSideBarPro1->count())
        mxSideBarPro1->setCurrentIndex(header);
}

int TfwLocateClient::OpenSideBarHeaderIndex() const
{
    return mxSideBarPro1->currentIndex();
}

#include "moc_LocCli.cpp"
