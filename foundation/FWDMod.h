#pragma once
// The data module: the program's one non-visual module, created right after
// the main window and kept until the end of the run. It holds the connections
// to this year's and last year's data files and to the form-image file, the
// shared tables that stay open for the run, this running copy's session row,
// the transactions on this year's file and the routines every window shares
// over those tables.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "foundation/FormImages.h"
#include "foundation/Encrypt.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/MemTable.h"
#include "platform/SecretCipher.h"
#include "platform/Query.h"
#include "platform/Table.h"

class TLookupDialog;

// What the module takes from the main window, which exists before it. The
// main window's services come as callbacks so that this unit needs nothing
// of the shell; an empty callback does nothing.
struct TDataModuleSetup {
    QString DatabasePath{};     // this year's data file
    QString SupportTelephone{}; // quoted when the file cannot be opened
    QTimer* MainTimer = nullptr; // started once the databases are open
    QString ProgramDir{};        // holds FORMS/2012/GDIFORMS.ABS
    QString SessionId{};         // this run's session id
    QString LastSessionId{};     // the previous run's, as loaded
    QString WindowsUserName{};   // empty: the account's user name
    // The installation's database password settings. The engine has no
    // password: the files are protected by their access rights, so these are
    // carried for the connections but never applied, shown or logged.
    QString DatabasePassword{};
    QString PriorYearDatabasePassword{};
    std::function<QString()> PriorYearDatabase{}; // last year's data file
    std::function<bool()> SuppressDashes{};       // the "SuppressDashes" preference
    std::function<void()> SaveLastSession{};      // records SessionId as this user's last
    std::function<void(const QString& title, const QString& text)> ShowNotification{};
    // Text in the message pane, coloured red; an empty text clears the pane.
    std::function<void(const QString& text)> ShowMessagePaneWarning{};
    std::function<void(int topic)> ShowHelpTopic{};
};

// An address block of five lines, filled by the address routines.
struct TClientAddressRecord {
    QString Lines[5];
};
// The payer lines of the print layouts, filled by Print Forms for its dialog.
extern TClientAddressRecord PayerAddressBlock;

// The postal indicia lines of the print runs.
struct TIndiciaRecord {
    QString Lines[5];
};
extern TIndiciaRecord IndiciaLines;
extern QString ImbBarcodeId;
extern QString ImbServiceTypeId;
extern QString ImbMailerId;

// Masters above this many rows show a notice while they are carried over.
inline constexpr int CarryOverNoticeThreshold = 500;

class TFWDM : public QObject {
    Q_OBJECT
public:
    explicit TFWDM(const TDataModuleSetup& setup, QObject* parent = nullptr);
    ~TFWDM() override;

    // Connects this year's data file, creating it when it is missing, and
    // makes every fixed table ready. A file that cannot be opened is reported
    // and the start goes on without it; a file that can only be read ends the
    // program.
    void OpenDatabase();
    // Closes this year's connection, then last year's, each when open.
    void DisconnectDatabases();
    // The last OpenDatabase could not connect.
    bool ConnectFailed() const { return FConnectFailed; }

    void StartTransaction();
    void CommitTransaction();
    void RollbackTransaction();

    void SetSessionRegistered(bool value);
    bool SessionRegistered() const { return FSessionRegistered; }
    int CountLoggedUsers();

    void DisablePostErrorHandler(const QString& tableName);
    void EnablePostErrorHandler(const QString& tableName);

    // Form tables and form images.
    bool EnsureFormTable(const QString& prefix, const QString& clientId);
    void LoadFormImage(const QString& formId, TFormImage& image);

    // ---- Shared data routines ---------------------------------------------
    // The payer as filed: the corporate twin when CorporateApplies.
    bool GetPayerForeign();
    QString GetPayerName1();
    QString GetPayerName2();
    bool GetPayerTransferAgent();
    QString GetPayerStreet1();
    QString GetPayerStreet3();
    QString GetPayerCity();
    QString GetPayerState();
    QString GetPayerZip();
    QString GetPayerZipExt();

    void GetClientAddress(TClientAddressRecord& record, bool fiveLines);
    void GetClientAddressNarrow(TClientAddressRecord& record, bool fiveLines);
    void GetClientShortAddress(TClientAddressRecord& record);
    void GetClientShortAddressNarrow(TClientAddressRecord& record);
    QString GetClientTelephoneLine(bool wanted);

    bool PickRecipient(TTable& table);
    bool PickEmployee(TTable& table);
    void SaveRecipient(TTable& table, int counter);
    void SaveEmployee(TTable& table, int counter);
    void SetRecipientMasterSynced(bool value) { FRecipientMasterSynced = value; }
    bool RecipientMasterSynced() const { return FRecipientMasterSynced; }

    bool IsCFSPState(const QString& stateId) const;
    void FilterStateIds(const QString& clientId);
    const QString& StateIdClient() const { return FStateIdClient; }
    QString GetCountryName(const QString& code);
    void LoadIndicia();

    // The installation's cipher of the logins and PINs kept in the data file;
    // its key file is read (or created) on first use. Raises ESecretKeyError
    // when the key cannot be had.
    const TSecretCipher& Secrets();

    // Connects last year's data file afresh; false (and nothing raised) when it
    // is missing or cannot be opened.
    bool ConnectPriorYear();
    void ClosePriorYear();

    // Connections.
    TDatabase ZOZEVidiRuroBase;
    TDatabase ABSPYearDataBase;

    // Shared tables of this year's file.
    TTable Country;
    TTable States;
    TTable CFSPPS;
    TTable Client;
    TTable Csid;
    TTable Recipient;
    TTable Employee;
    TTable ActiveUsers;
    TTable Indicia;
    TTable Transmitter;
    // Last year's tables, pointed at a table by each user.
    TTable RollForwardTable;
    TTable RollForwardTable1;
    TMemTable WorkTable;
    TQuery ABSWorkQuery;

    TDataSource StatesDS;
    TDataSource ClientDS;
    TDataSource CsidDS;
    TDataSource TransmitterDS;
    TDataSource IndiciaDS;

    std::unique_ptr<TLookupDialog> RecipientLookup;
    std::unique_ptr<TLookupDialog> EmployeeLookup;

    TEncrypt Encrypt1;
    TFormImageFile FormImages;

    // The shared tables' edit, post and delete error handler.
    TDataAction DataSetErrorHandler(TDataSet& dataSet, const EDatabaseError& error);

private:
    void FWDMCreate();
    void FWDMDestroy();
    void SetUpTables();
    void SetUpLookups();
    bool ConnectThisYear();
    void MakeFixedTablesReady();
    void OpenFixedTable(TTable& table);
    void RegisterSession();
    void CarryOverSingleRow(TTable& table);
    void SealOldClientPasswords();
    void RefillBlankSingleRow(TTable& table);
    void CarryOverLookupMaster(TTable& table, const QString& notice);
    void OpenRollForward(const QString& tableName);
    void RollForwardTableBeforeOpen(TDataSet& dataSet);
    void ClientAfterInsert(TDataSet& dataSet);
    void TransmitterAfterInsert(TDataSet& dataSet);
    void TransmitterCalcFields(TDataSet& dataSet);
    void ClientAddress(TClientAddressRecord& record, bool fiveLines, bool narrow);
    void ClientShortAddress(TClientAddressRecord& record, bool narrow);
    QString PayerText(const char* plain);
    bool PayerFlag(const char* plain);
    bool PickMaster(TLookupDialog& lookup, TTable& master, TTable& table,
                    const QStringList& fields, const QString& overwriteWarning);
    bool SaveMaster(TTable& master, const QString& index, TTable& table, int counter,
                    const QStringList& required, const QStringList& fields);
    TTable* ErrorHandledTable(const QString& tableName);
    const QString& UserName() const { return FUserName; }

    TDataModuleSetup FSetup;
    QPointer<QTimer> FMainTimer;
    QString FUserName;
    bool FConnectFailed = false;
    bool FSessionRegistered = false;
    bool FRecipientMasterSynced = false;
    QString FStateIdClient;
    QStringList FCFSPStates;
    TSecretCipher FSecrets;
};

extern TFWDM* FWDM;

// The installation file of the key that protects the logins in the data file.
QString SecretKeyFilePath(const QString& programDir);

// Copies the fields of source's current row into target's by field name; a
// field missing from target or whose value does not fit is skipped.
void CopyRowByFieldName(TDataSet& source, TDataSet& target);
// Copies the named fields, skipping those that fail.
void CopyFields(TDataSet& source, TDataSet& target, const QStringList& fields);
// True when the named fields hold the same values; a field that cannot be
// compared counts as equal.
bool SameFields(TDataSet& a, TDataSet& b, const QStringList& fields);

// Client passwords (the master password and the form passwords) are stored as
// salted hashes of the trimmed text. The stored text of a new password; a
// non-empty salt makes several form passwords of one client share one stored
// text, so equal passwords compare equal as stored texts.
QString StoreClientPassword(const QString& typed, const QByteArray& salt = {});
// True when the typed text (trimmed; case counts) is the stored password. A
// stored value that is no hash matches nothing: see SealClientPasswords.
bool ClientPasswordMatches(const QString& stored, const QString& typed);
// An earlier version's clear passwords in a client row (being edited or
// inserted) become salted hashes; the form passwords share one salt. A blank
// value stays "no password".
bool HasClearClientPasswords(TDataSet& client);
void SealClientPasswords(TDataSet& client);
