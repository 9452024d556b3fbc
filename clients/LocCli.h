#pragma once
// The client register: the clients (filers), from which the user makes one the
// session's active client, and the commands on them (new, edit, copy, delete,
// notes, import and export).
// One instance lives from the program's start to its end.
//
// The active client is kept in step in three places: SessionState().ActiveClientId, the
// ClientID of this session's ActiveUsers row (what other stations see) and the
// "ClientOnLine" setting from which the same user's next start re-selects it.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "clients/ClientServices.h"
#include "platform/Table.h"

class QMenu;
class QToolBox;
class TDBBinder;
class TDBGrid;
class TDBIncrementalSearch;
class TfmErrorLog;
class TfwRollClientDlg;
class TMemTable;
class TReport;
class TfmExportOptions;
class TTableNoteSource;

// "" lists every client, "A" the active ones only.
extern QString ClientListFilter;

// The export marks of the register's fields: 1 offered, 2 chosen by default.
struct TClientExportField {
    const char* Field;
    int Tag;
};
const std::vector<TClientExportField>& ClientExportFields();

// One value of the export, formatted by its field's type.
QString ClientExportValue(const TField& field);

class TfwLocateClient : public QWidget {
    Q_OBJECT
public:
    explicit TfwLocateClient(const TClientServices& services = {}, QWidget* parent = nullptr);
    ~TfwLocateClient() override;

    const TClientServices& Services() const { return FServices; }

    // The active client.
    void ActivateClient(const QString& clientId);
    void ClearSessionClient();
    int CountClientSessions(const QString& clientId);
    QString GetClientUsers(const QString& clientId);
    bool IsOwnActiveClient(const QString& clientId);
    void UpdateActions();
    void UpdateActionHints();
    void OpenFormWindow(int formTypeRow);
    void SetAbortActivityReport(bool value) { FStopActivityReport = value; }
    void ApplyListFilter();
    void SetIndexByField(const QString& fieldName);
    // The register's current index, written at exit as "Index".
    QString CurrentIndex() const { return Client.IndexName(); }
    // Moves the register to the client with that id (its index stays).
    bool LocateClient(const QString& clientId);

    // Commands.
    void bSelectClick();
    void bReleaseClientClick();
    void ClientGridDblClick();
    void ActionActiveUsersExecute();
    void ActionNewClientExecute();
    void ActionEditClientExecute();
    void ActionCopyClientExecute();
    void ActionDeleteClientExecute();
    void ActionClientNotesExecute();
    void ActionImportTextFileExecute();
    void ActionClientExportExecute();
    void ActionRollForwardExecute();
    void ActionReportClientMasterExecute();
    void ActionReportRecipientMasterExecute();
    void ActionActivityReportExecute();
    void ActionClientActiveFormsExecute();
    bool ActivityReportRunning() const { return FActivityReportRunning; }
    // The export handler of the field chooser.
    void WriteClientExport(const QString& fileName, const QStringList& fields, bool includeHeader);
    // Opens the named side-bar header (0 tasks, 1 reports, 2 import/export).
    void OpenSideBarHeader(int header);
    int OpenSideBarHeaderIndex() const;

    // The register's own cursor on the Client table.
    TTable Client;
    std::unique_ptr<TDBBinder> ClientDS;

    QToolBox* mxSideBarPro1 = nullptr;
    TDBGrid* ClientGrid = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* imIncrementalSearch = nullptr;
    TDBIncrementalSearch* IncSearch = nullptr;
    QPushButton* bSelect = nullptr;
    QPushButton* bReleaseClient = nullptr;
    QPushButton* bHelp = nullptr;
    QMenu* Popup = nullptr;
    QMenu* popupSelectIndex = nullptr;

    QAction* ActionNewClient = nullptr;
    QAction* ActionEditClient = nullptr;
    QAction* ActionDeleteClient = nullptr;
    QAction* ActionCopyClient = nullptr;
    QAction* ActionClientNotes = nullptr;
    QAction* ActionClientActiveForms = nullptr;
    QAction* ActionActiveUsers = nullptr;
    QAction* ActionRollForward = nullptr;
    QAction* ActionImportTextFile = nullptr;
    QAction* ActionClientExport = nullptr;
    QAction* ActionActivityReport = nullptr;
    QAction* ActionReportClientMaster = nullptr;
    QAction* ActionReportRecipientMaster = nullptr;

    TfmErrorLog* ErrorLog() const { return FErrorLog; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void BuildActions();
    void BuildWindow();
    void BuildMenus();
    void ReadStartSettings();
    void SizeWindow(int storedWidth, int storedHeight);
    void ClientCalcFields(TDataSet& dataSet);
    void ClientDSDataChange();
    void UpdateIndexDisplay();
    bool FindSessionRow();
    void EditSessionRow();
    void RefreshTables();
    QString GridClientId();
    bool GridClientInactive();
    bool ListEmpty();
    void ShowPopup();
    void RunClientDialog(int mode);
    void DeleteClientData(const QString& clientId);
    bool ClientIsActiveElsewhere(const QString& clientId);
    bool ValidateImportFile(const QStringList& lines, int& line);
    void ImportClients(const QStringList& lines, int& imported, int& excluded);
    void RollForwardClient(TfwRollClientDlg& options, int& rolled, int& excluded);
    // The reports: the printer of the configuration, then the preview.
    void SelectReportPrinter();
    void PreviewReport(TReport& report);
    void RebuildRecipientMaster(const QStringList& tables);
    QStringList RecipientFormTables();
    void CountClientActivity(TTable& clients, TMemTable& activity, bool excludeVoids);
    void WriteActivityFile(TDataSet& activity, const QString& fileName);
    void SaveActivityFile(TDataSet& activity, bool excludeVoids);

    TClientServices FServices;
    QString FDesignCaption;
    bool FFirstShowDone = false;
    bool FStopActivityReport = false;
    bool FCancelActivityReport = false;
    bool FActivityReportRunning = false;
    bool FReportShowing = false; // a report command's preview is open
    QStringList FFieldList;
    TfmErrorLog* FErrorLog = nullptr;
    std::unique_ptr<TTableNoteSource> FNoteSource;
    QAction* FOrderItems[3] = {};
    QAction* FIndexItems[3] = {};
    QAction* FCompleteList = nullptr;
    QAction* FActiveOnly = nullptr;
    QAction* FStayOnTop = nullptr;
    QAction* FSelectItem = nullptr;
    QAction* FActiveUsersItem = nullptr;
    TfmExportOptions* FExportChooser = nullptr; // while its export runs
};

extern TfwLocateClient* fwLocateClient;
