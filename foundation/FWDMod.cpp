/*
 * Opens this year's data file, gets its shared tables ready for every window and closes everything
 * at the end. Construction wires tables, handlers and lookups first, then connects and works
 * through the tables in a fixed order: create if missing, open, seed or fill from last year's
 * file. Last year's file is connected only while something is copied from it, because opening
 * RollForwardTable makes the connection and the carry-over routines close it afterwards. A row in
 * ActiveUsers stands for this run from registration until destruction. Errors of the shared tables
 * that users edit go through one handler, which picks the message and decides between retry and
 * abort.
 */
#include "foundation/FWDMod.h"

#include <QDir>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "foundation/FixedTables.h"
#include "foundation/FormTables.h"
#include "foundation/LookupDialog.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/SeedData.h"
#include "platform/Abort.h"
#include "platform/EngineError.h"

// Set by the constructor before the databases open and cleared by the destructor, so it is null
// outside the module's life and after a construction that failed.
TFWDM* FWDM = nullptr;

namespace {

const QString ThisYearDatabaseName = QStringLiteral("ZOZEVidiRuro");

// Shows the hourglass until the end of the scope, also on an error.
class THourglass {
public:
    THourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { Restore(); }
    // A copy would pop the cursor a second time for a single push, so copying is ruled out.
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
    // The default cursor again, before a box is shown.
    void Restore()
    {
        // The exchange makes a second call do nothing: after an explicit Restore the destructor
        // pops no cursor that belongs to someone else.
        if (std::exchange(FActive, false))
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool FActive = true;
};

// Qt stacks override cursors, so one pop uncovers only the next: with two nested hourglasses the
// loop runs twice. A THourglass still in scope may pop again later, which Qt ignores on an empty
// stack.
void RestoreDefaultCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QString ErrorText(const std::exception& error)
{
    // A database error already holds its message as a QString, so it is taken from there and not
    // converted from the bytes of what().
    if (const auto* db = dynamic_cast<const EDatabaseError*>(&error))
        return db->Message();
    return QString::fromLocal8Bit(error.what());
}

// The standard error dialog with OK.
void ShowErrorDialog(const QString& text)
{
    TPromptRequest request;
    request.Kind = TPromptKind::Error;
    request.Text = text;
    request.Caption = QCoreApplication::applicationName();
    request.Buttons = TPromptButtons::Ok;
    request.Icon = TPromptIcon::Stop;
    Prompter().Ask(request);
}

QString Trimmed(TDataSet& dataSet, const char* field)
{
    return dataSet.FieldByName(QLatin1StringView(field)).AsString().trimmed();
}

// The single-row tables are refilled while every text field longer than one
// character is blank.
bool LongTextFieldsBlank(TDataSet& dataSet)
{
    // Only text fields longer than one character decide. A row with "Y" in a one-character field
    // and blanks elsewhere still counts as blank, while a single 30-character field holding
    // "Smith" ends the search with false. Numbers and dates are not looked at.
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& field = dataSet.Fields(i);
        if (field.DataType() == TFieldType::String && field.Size() > 1
            && !field.AsString().trimmed().isEmpty())
            return false;
    }
    return true;
}

// Keeps a table's post error handler off for the scope, so a failing post
// reaches the code that copes with it.
class TPostErrorHandlerOff {
public:
    // The exchange empties the handler and keeps the old one in a single step. The data set is
    // held by reference and must outlive this object.
    explicit TPostErrorHandlerOff(TDataSet& dataSet)
        : FDataSet(dataSet), FSaved(std::exchange(dataSet.OnPostError, {}))
    {
    }
    // Runs on an exception too, so the table cannot be left without its handler.
    ~TPostErrorHandlerOff() { FDataSet.OnPostError = FSaved; }
    TPostErrorHandlerOff(const TPostErrorHandlerOff&) = delete;
    TPostErrorHandlerOff& operator=(const TPostErrorHandlerOff&) = delete;

private:
    TDataSet& FDataSet;
    TDataSetErrorEvent FSaved;
};

} // namespace

TIndiciaRecord IndiciaLines;
TClientAddressRecord PayerAddressBlock;
QString ImbBarcodeId;
QString ImbServiceTypeId;
QString ImbMailerId;

void CopyRowByFieldName(TDataSet& source, TDataSet& target)
{
    // The try sits inside the loop, so one failing field costs only itself and the fields after it
    // are still copied. The carry-over routines put the target in insert or edit state before the
    // call and post it themselves.
    for (int i = 0; i < source.FieldCount(); ++i) {
        try {
            TField& from = source.Fields(i);
            target.FieldByName(from.FieldName()).Assign(from);
        } catch (const std::exception&) {
            // a field this year's table lacks, or a value that does not fit
        }
    }
}

void CopyFields(TDataSet& source, TDataSet& target, const QStringList& fields)
{
    // As in CopyRowByFieldName, a failure is confined to one name; here it may also come from a
    // field the source lacks.
    for (const QString& name : fields) {
        try {
            target.FieldByName(name).Assign(source.FieldByName(name));
        } catch (const std::exception&) {
        }
    }
}

bool SameFields(TDataSet& a, TDataSet& b, const QStringList& fields)
{
    // Values are compared as text and the case counts. The first difference ends the loop, and an
    // empty list gives true.
    for (const QString& name : fields) {
        try {
            if (a.FieldByName(name).AsString() != b.FieldByName(name).AsString())
                return false;
        } catch (const std::exception&) {
        }
    }
    return true;
}

// ---- Creation and destruction -------------------------------------------

TFWDM::TFWDM(const TDataModuleSetup& setup, QObject* parent)
    : QObject(parent), FSetup(setup), FMainTimer(setup.MainTimer)
{
    setObjectName(QStringLiteral("FWDM"));
    FUserName = FSetup.WindowsUserName.isEmpty() ? GetWindowsUserName() : FSetup.WindowsUserName;
    // The handlers, indexes and lookup fields have to be in place before FWDMCreate opens the
    // tables.
    SetUpTables();
    FWDM = this; // the module's routines may be reached while it is created
    try {
        FWDMCreate();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the global
        // pointer has to be cleared here or it would dangle.
        FWDM = nullptr;
        throw;
    }
}

TFWDM::~TFWDM()
{
    // Called in the destructor's body, while the tables and connections, which are members, still
    // exist.
    FWDMDestroy();
    if (FWDM == this)
        FWDM = nullptr;
}

void TFWDM::SetUpTables()
{
    struct TTableSetting {
        TTable& Table;
        const char* Name;
        const char* Index;
    };
    const TTableSetting settings[] = {
        {Country, "Country", "IX_COUNTRY"},   {States, "States", "STATES"},
        {CFSPPS, "CFSPPS", "CFSPPS"},         {Client, "Client", "CLIENT"},
        {Csid, "CSID", "CSID"},               {Recipient, "Recipient", "RECIPIENT"},
        {Employee, "Employee", "EMPLOYEE"},   {ActiveUsers, "ActiveUsers", "IX_USERID"},
        {Indicia, "Indicia", "IX_DEFAULT"},   {Transmitter, "Transmitter", "TRANSMITTER"},
    };
    // Each table gets its connection, name and index while still closed; OpenFixedTable later
    // needs the name to look for the table in the file.
    for (const TTableSetting& s : settings) {
        s.Table.SetDatabase(&ZOZEVidiRuroBase);
        s.Table.SetTableName(QLatin1StringView(s.Name));
        s.Table.SetIndexName(QLatin1StringView(s.Index));
    }
    const auto handler = [this](TDataSet& ds, const EDatabaseError& e) {
        return DataSetErrorHandler(ds, e);
    };
    // Client and Csid also report failed deletes through the handler; the four tables in the next
    // loop report only failed edits and posts.
    for (TTable* table : {&Client, &Csid}) {
        table->OnDeleteError = handler;
        table->OnEditError = handler;
        table->OnPostError = handler;
    }
    for (TTable* table : {&Recipient, &Employee, &Indicia, &Transmitter}) {
        table->OnEditError = handler;
        table->OnPostError = handler;
    }
    // These options only say how a filter compares. Filtering itself is switched on in
    // MakeFixedTablesReady, once Csid is open.
    Csid.SetFilterOptions(foCaseInsensitive | foNoPartialCompare);
    // Description is not stored in Csid: it is the Name of the States row whose Id equals the
    // State field, which is why States is opened before Csid.
    Csid.AddLookupField({{QStringLiteral("Description"), TFieldType::String, 30, false},
                         QStringLiteral("State"), &States, QStringLiteral("Id"),
                         QStringLiteral("Name")});
    Client.AfterInsert = [this](TDataSet& ds) { ClientAfterInsert(ds); };
    Transmitter.AfterInsert = [this](TDataSet& ds) { TransmitterAfterInsert(ds); };
    Transmitter.OnCalcFields = [this](TDataSet& ds) { TransmitterCalcFields(ds); };
    for (const auto& [name, size] : {std::pair{"ZipCode", 10}, {"ZipExt", 4}, {"CompanyZipCode", 10},
                                     {"CompanyZipExt", 4}, {"SubmitterZipCode", 10},
                                     {"SubmitterZipExt", 4}, {"SubmitterEIN", 10}})
        Transmitter.AddCalculatedField({QLatin1StringView(name), TFieldType::String, size, false});

    // A repair question can come up while OpenDatabase shows its hourglass, so the cursor is reset
    // before the box appears. The user's answer is handed back to the database.
    ZOZEVidiRuroBase.OnNeedRepair = [](TDatabase&) {
        RestoreDefaultCursor();
        return ConfirmProceed(QStringLiteral("Database needs to be repaired."));
    };
    ZOZEVidiRuroBase.OnAfterRepair = [](TDatabase&) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen the box is placed at 0, 0.
        const QPoint centre = screen ? screen->geometry().center() : QPoint();
        ShowInfoAt(QStringLiteral("Database has been repaired."), centre.x(), centre.y());
    };
    RollForwardTable.SetDatabase(&ABSPYearDataBase);
    RollForwardTable1.SetDatabase(&ABSPYearDataBase);
    // Opening RollForwardTable connects last year's file by itself. RollForwardTable1 gets no such
    // hook here, so its user must call ConnectPriorYear first.
    RollForwardTable.BeforeOpen = [this](TDataSet& ds) { RollForwardTableBeforeOpen(ds); };
    ABSWorkQuery.SetDatabase(&ZOZEVidiRuroBase);

    StatesDS.SetDataSet(&States);
    ClientDS.SetDataSet(&Client);
    CsidDS.SetDataSet(&Csid);
    TransmitterDS.SetDataSet(&Transmitter);
    IndiciaDS.SetDataSet(&Indicia);
    for (TDataSource* source : {&StatesDS, &ClientDS, &CsidDS})
        source->AutoEdit = false;

    SetUpLookups();
}

QString SecretKeyFilePath(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("FW2012.KEY"));
}

const TSecretCipher& TFWDM::Secrets()
{
    // The key is loaded on the first call and kept. If loading raises, FSecrets stays as it was
    // and the next call tries again. The returned reference is to a member and lasts no longer
    // than the module.
    if (!FSecrets.HasKey())
        FSecrets = TSecretCipher::FromKeyFile(SecretKeyFilePath(FSetup.ProgramDir));
    return FSecrets;
}

void TFWDM::FWDMCreate()
{
    FormImages.SetFileName(FormImageFilePath(FSetup.ProgramDir));
    FormImages.SetThisYearDatabase(&ZOZEVidiRuroBase);
    FCFSPStates.clear();
    // A read-only file raises the silent abort here, which leaves the constructor and keeps the
    // timer from starting. A failed connection returns normally, so the timer starts in that case
    // too.
    OpenDatabase();
    if (FMainTimer)
        FMainTimer->start();
}

void TFWDM::FWDMDestroy()
{
    // The table is not open when the connection failed, and then there is no row to remove. Errors
    // are caught because this runs from the destructor.
    if (ActiveUsers.Active()) {
        try {
            for (ActiveUsers.First(); !ActiveUsers.Eof(); ActiveUsers.Next()) {
                // Both values must match, because one user may run several copies at once: each
                // has its own session id, and only this run's row may go.
                if (Trimmed(ActiveUsers, "UserID") == FUserName
                    && Trimmed(ActiveUsers, "MyGuid") == FSetup.SessionId) {
                    ActiveUsers.Delete();
                    // The loop ends at once, since the delete has moved the cursor and a further
                    // Next could pass over a row.
                    break;
                }
            }
        } catch (const std::exception&) {
            // the row stays; the next start of this user reuses it
        }
    }
    DisconnectDatabases();
}

// ---- Opening this year's file ---------------------------------------------

void TFWDM::OpenDatabase()
{
    THourglass hourglass;
    if (!ConnectThisYear()) {
        hourglass.Restore();
        return;
    }
    // Checked before the fixed tables are touched, because getting them ready creates tables and
    // writes rows.
    if (ZOZEVidiRuroBase.isReadOnly()) {
        hourglass.Restore();
        ShowMessageBox(QStringLiteral("You must have administrative rights to database\r\n\r\n")
                           + FSetup.DatabasePath,
                       QStringLiteral("DATABASE IS READ ONLY"), mbOK, mbDefFirst, mbIconStop);
        Abort(); // the program cannot work on a file it may not change
    }
    MakeFixedTablesReady();
}

bool TFWDM::ConnectThisYear()
{
    // Reset before each attempt, so ConnectFailed speaks of the latest one only.
    FConnectFailed = false;
    // OpenDatabase may be called again during the run; an open connection is closed before the
    // file name is set.
    if (ZOZEVidiRuroBase.connected())
        ZOZEVidiRuroBase.close();
    ZOZEVidiRuroBase.setFileName(FSetup.DatabasePath);
    try {
        ZOZEVidiRuroBase.open();
        return true;
    } catch (const std::exception& error) {
        FConnectFailed = true;
        // This empties the whole cursor stack, including the hourglass of OpenDatabase, so that
        // the box shows with the normal cursor.
        RestoreDefaultCursor();
        ShowMessageBox(QStringLiteral("Failed to connect to ") + FSetup.DatabasePath
                           + QStringLiteral("\r\n\r\n") + ErrorText(error)
                           + QStringLiteral("\r\n\r\nContact PELM technical support at ")
                           + FSetup.SupportTelephone + QStringLiteral(" for further assistance."),
                       QStringLiteral("FW2012 Database Connection Error"), mbOK, mbDefFirst,
                       mbIconStop);
        return false;
    }
}

void TFWDM::OpenFixedTable(TTable& table)
{
    // A table missing from the file is created from its definition in FixedTables, found by name
    // without regard to case, so a newly created data file gets its tables here one by one.
    if (!ZOZEVidiRuroBase.tableExists(table.TableName())) {
        for (const TFixedTable& fixed : FixedTables()) {
            if (fixed.Def().Name.compare(table.TableName(), Qt::CaseInsensitive) == 0)
                fixed.Create(ZOZEVidiRuroBase);
        }
    }
    table.Open();
}

void TFWDM::MakeFixedTablesReady()
{
    // The order matters: States must be open before Csid, whose Description looks it up, and
    // ActiveUsers before RegisterSession. Each table is opened before it is seeded or filled, and
    // the reference tables are put back on their first row after seeding.
    OpenFixedTable(Country);
    SeedCountry(Country);
    Country.First();
    OpenFixedTable(States);
    SeedStates(States);
    States.First();
    OpenFixedTable(CFSPPS);
    SeedCFSPPS(CFSPPS);
    CFSPPS.First();
    FCFSPStates = CFSPStateIds();
    FCFSPStates.sort();
    // Set again although SetUpTables did so, because OpenDatabase can run later in the program,
    // when another index may have been chosen.
    Client.SetIndexName(QStringLiteral("CLIENT"));
    OpenFixedTable(Client);
    SealOldClientPasswords();
    OpenFixedTable(Csid);
    Csid.SetFiltered(true);
    OpenFixedTable(ActiveUsers);
    // A later OpenDatabase in the same run finds the flag set and does not register the session a
    // second time.
    if (!FSessionRegistered)
        RegisterSession();
    OpenFixedTable(Indicia);
    CarryOverSingleRow(Indicia);
    OpenFixedTable(Transmitter);
    CarryOverSingleRow(Transmitter);
    OpenFixedTable(Recipient);
    CarryOverLookupMaster(Recipient, QStringLiteral("Importing prior year recipient lookup table..."));
    OpenFixedTable(Employee);
    CarryOverLookupMaster(Employee, QStringLiteral("Importing prior year employee lookup table..."));
}

// A file of an earlier version may hold clear client passwords: they are
// hashed as soon as the file opens. A row another station holds is sealed at
// a later start.
void TFWDM::SealOldClientPasswords()
{
    // A separate table object leaves Client's cursor alone and has none of its error handlers, so
    // a locked row goes straight to the catch below without showing a box.
    TTable rows(&ZOZEVidiRuroBase);
    rows.SetTableName(Client.TableName());
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Rows already hashed are passed over without being edited, so repeated starts do not
        // rewrite them.
        if (!HasClearClientPasswords(rows))
            continue;
        try {
            rows.Edit();
            SealClientPasswords(rows);
            rows.Post();
        } catch (const std::exception&) {
            // Cancel may itself raise when Edit or Post has failed; its own try lets the loop go
            // on to the next row.
            try {
                rows.Cancel();
            } catch (const std::exception&) {
            }
        }
    }
}

void TFWDM::DisconnectDatabases()
{
    if (ZOZEVidiRuroBase.connected())
        ZOZEVidiRuroBase.close();
    ClosePriorYear();
}

// ---- The session row --------------------------------------------------------

void TFWDM::RegisterSession()
{
    // With no id on record from an earlier run, the search below looks for this run's own id
    // instead.
    if (FSetup.LastSessionId.isEmpty())
        FSetup.LastSessionId = FSetup.SessionId;
    // The row this user's previous run left behind when it did not end normally.
    bool found = false;
    for (ActiveUsers.First(); !ActiveUsers.Eof(); ActiveUsers.Next()) {
        // For example, user ANN whose last run was A1 and whose present run is B2: a leftover row
        // ANN/A1 is edited into ANN/B2, so crashed runs do not pile up rows. Without such a row a
        // new one is appended.
        if (Trimmed(ActiveUsers, "UserID") == FUserName
            && Trimmed(ActiveUsers, "MyGuid") == FSetup.LastSessionId) {
            ActiveUsers.Edit();
            found = true;
            break;
        }
    }
    if (!found)
        ActiveUsers.Append();
    ActiveUsers.FieldByName(QStringLiteral("UserID")).SetAsString(FUserName);
    // A reused row may still name the client of the run that ended early, so the field is emptied.
    ActiveUsers.FieldByName(QStringLiteral("ClientID")).SetAsString(QString());
    ActiveUsers.FieldByName(QStringLiteral("LogonDate")).SetAsDateTime(QDateTime::currentDateTime());
    ActiveUsers.FieldByName(QStringLiteral("MyGuid")).SetAsString(FSetup.SessionId);
    ActiveUsers.Post();
    // Recorded only after the post succeeded, so the id remembered for the next start is one that
    // has a row.
    if (FSetup.SaveLastSession)
        FSetup.SaveLastSession();
    FSessionRegistered = true;
}

void TFWDM::SetSessionRegistered(bool value)
{
    // Passing true only sets the flag. Passing false also deletes this session's row, and a later
    // OpenDatabase will then register the session again.
    FSessionRegistered = value;
    if (value)
        return;
    // The shared query is closed before its text is replaced, since an earlier user may have left
    // it open.
    ABSWorkQuery.Close();
    ABSWorkQuery.SetSQL(QStringLiteral("DELETE FROM ACTIVEUSERS WHERE MYGUID = :SessionId"));
    ABSWorkQuery.ParamByName(QStringLiteral("SessionId")).SetAsString(FSetup.SessionId);
    ABSWorkQuery.ExecSQL();
}

int TFWDM::CountLoggedUsers()
{
    if (!ActiveUsers.Active())
        return 0;
    int count = 0;
    // Counts rows, not distinct users: one user with two running copies counts as 2, and a row
    // with a blank UserID as 0. The loop leaves the ActiveUsers cursor at the end of the table.
    for (ActiveUsers.First(); !ActiveUsers.Eof(); ActiveUsers.Next()) {
        if (!Trimmed(ActiveUsers, "UserID").isEmpty())
            ++count;
    }
    return count;
}

// ---- Carrying last year's data over -------------------------------------------

void TFWDM::RollForwardTableBeforeOpen(TDataSet&)
{
    // A failure is reported by the open that follows to whoever opened the table.
    ConnectPriorYear();
}

bool TFWDM::ConnectPriorYear()
{
    // The connection is made anew on each call, because the path is asked from the callback every
    // time and may have changed. Without a callback the path is empty and the result is false.
    if (ABSPYearDataBase.connected())
        ABSPYearDataBase.close();
    const QString path = FSetup.PriorYearDatabase ? FSetup.PriorYearDatabase() : QString();
    // Connecting would create a missing file: last year's must already be there.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    ABSPYearDataBase.setFileName(path);
    try {
        ABSPYearDataBase.open();
    } catch (const std::exception&) {
        return false;
    }
    return ABSPYearDataBase.connected();
}

void TFWDM::OpenRollForward(const QString& tableName)
{
    // The close comes first because the open below runs ConnectPriorYear, which drops and remakes
    // the connection. If last year's file cannot be had, it is Open that raises, and the callers
    // catch it.
    RollForwardTable.Close();
    RollForwardTable.SetTableName(tableName);
    RollForwardTable.Open();
}

void TFWDM::ClosePriorYear()
{
    if (ABSPYearDataBase.connected())
        ABSPYearDataBase.close();
}

void TFWDM::CarryOverSingleRow(TTable& table)
{
    if (table.IsEmpty()) {
        table.Insert();
        // The seed values go in before the copy, so last year's values replace them where they
        // exist and the seeds stay when there is no last year's file.
        if (&table == &Indicia)
            SetIndiciaSeedValues(Indicia);
        try {
            OpenRollForward(table.TableName());
            CopyRowByFieldName(RollForwardTable, table);
        } catch (const std::exception&) {
            // no last year's row: the new row keeps its defaults
        }
        // Posted whether or not the copy worked, so the table has its one row from here on.
        table.Post();
        table.Cancel();
        ClosePriorYear();
    }
    // Runs for a row that already existed as well, so a row still blank from an earlier start gets
    // another chance once last year's file is available.
    RefillBlankSingleRow(table);
}

void TFWDM::RefillBlankSingleRow(TTable& table)
{
    table.First();
    // A single filled long text field is enough to leave the row alone, which keeps data entered
    // this year from being overwritten.
    if (!LongTextFieldsBlank(table))
        return;
    table.Cancel();
    table.First();
    // When last year's file is missing or the row is locked, the exception skips the post and the
    // Cancel below drops the edit, leaving the row as it was.
    try {
        table.Edit();
        OpenRollForward(table.TableName());
        CopyRowByFieldName(RollForwardTable, table);
        table.Post();
    } catch (const std::exception&) {
    }
    table.Cancel();
    ClosePriorYear();
}

void TFWDM::CarryOverLookupMaster(TTable& table, const QString& notice)
{
    // Only an empty master is filled. After a rolled-back copy the table is empty again, so the
    // next start tries once more.
    if (!table.IsEmpty())
        return;
    const auto notify = [this](const QString& title, const QString& text) {
        if (FSetup.ShowNotification)
            FSetup.ShowNotification(title, text);
    };
    try {
        OpenRollForward(table.TableName());
        // The notice needs more than 500 rows: exactly 500 are copied without it, 501 with it.
        if (RollForwardTable.RecordCount() > CarryOverNoticeThreshold)
            notify(QStringLiteral("Initializing"), notice);
        RollForwardTable.First();
        // Begun only after last year's table has opened. If that open fails, no transaction is
        // running and RollbackTransaction below does nothing. One transaction around the loop
        // makes the copy all or nothing, apart from rows that were refused singly.
        StartTransaction();
        // A row that cannot be posted is left out without a box per row.
        TPostErrorHandlerOff quiet(table);
        for (; !RollForwardTable.Eof(); RollForwardTable.Next()) {
            table.Insert();
            CopyRowByFieldName(RollForwardTable, table);
            // This inner try keeps one refused row, such as a duplicate key, from reaching the
            // outer catch and undoing the whole copy.
            try {
                table.Post();
            } catch (const std::exception&) {
                table.Cancel();
            }
        }
        CommitTransaction();
    } catch (const std::exception&) {
        RollbackTransaction(); // no part of a broken copy stays
    }
    // An exception that broke out of the loop can leave a started row behind, which must not stay
    // pending in the shared table.
    if (table.State() == TDataSetState::Insert)
        table.Cancel();
    // Sent after success and failure alike, also when no notice was shown before.
    notify(QString(), QString());
    ClosePriorYear();
}

// ---- Transactions -----------------------------------------------------------

void TFWDM::StartTransaction()
{
    ZOZEVidiRuroBase.startTransaction();
}

void TFWDM::CommitTransaction()
{
    // Does nothing without an open connection and a running transaction, as does
    // RollbackTransaction, so error paths may call either without checking first.
    if (ZOZEVidiRuroBase.connected() && ZOZEVidiRuroBase.inTransaction())
        ZOZEVidiRuroBase.commit();
}

void TFWDM::RollbackTransaction()
{
    if (ZOZEVidiRuroBase.connected() && ZOZEVidiRuroBase.inTransaction())
        ZOZEVidiRuroBase.rollback();
}

// ---- Error handling -----------------------------------------------------------

TTable* TFWDM::ErrorHandledTable(const QString& tableName)
{
    // Only Client and Csid can be switched by name, in any case: "csid" finds Csid. For other
    // names the result is null, and the two routines below do nothing.
    const QString name = tableName.toUpper();
    if (name == QLatin1StringView("CLIENT"))
        return &Client;
    if (name == QLatin1StringView("CSID"))
        return &Csid;
    return nullptr;
}

void TFWDM::DisablePostErrorHandler(const QString& tableName)
{
    // Only the post handler goes; failed edits and deletes still show their boxes.
    if (TTable* table = ErrorHandledTable(tableName))
        table->OnPostError = {};
}

void TFWDM::EnablePostErrorHandler(const QString& tableName)
{
    // Installs the standard handler afresh and does not restore a saved one. Calls therefore do
    // not nest: one enable ends any number of disables.
    if (TTable* table = ErrorHandledTable(tableName))
        table->OnPostError = [this](TDataSet& ds, const EDatabaseError& e) {
            return DataSetErrorHandler(ds, e);
        };
}

TDataAction TFWDM::DataSetErrorHandler(TDataSet& dataSet, const EDatabaseError& error)
{
    RestoreDefaultCursor();
    // Only engine errors carry a code. Any other database error gets 0 and ends in the default
    // branch, which shows its message as it is.
    const auto* engine = dynamic_cast<const EEngineError*>(&error);
    const int code = engine ? engine->NativeError() : 0;
    const auto information = [](const QString& text, int buttons) {
        return ShowMessageBox(text, QStringLiteral("Information"), buttons, mbDefFirst,
                              mbIconInformation);
    };
    switch (engine ? code : 0) {
    case ecTableLocked:
    case ecRecordLocked:
        if (information(code == ecTableLocked ? QStringLiteral("Table is locked!")
                                              : QStringLiteral("Record is locked by another user!"),
                        mbRetryCancel)
            == idRetry) {
            // Lets the closed box disappear from the screen before the retry, which may wait for
            // the lock again.
            QCoreApplication::processEvents();
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            return TDataAction::Retry;
        }
        return TDataAction::Abort;
    case ecDuplicateKey:
        ShowErrorDialog(error.Message() + QStringLiteral(". Modify the record and try again."));
        return TDataAction::Abort;
    case ecRecordDeleted:
    case ecRecordNotFound:
        information(QStringLiteral("Record was deleted by another user.\r\nTable will now be refreshed!"),
                    mbOK);
        // The refresh fetches the table's current rows, and Abort keeps the failed operation from
        // being repeated on outdated data. The same holds for a modified record below.
        dataSet.Refresh();
        return TDataAction::Abort;
    case ecRecordModified:
    case ecRecordChanged:
        information(QStringLiteral("This record was modified by another user and will be refreshed!"),
                    mbOK);
        dataSet.Refresh();
        return TDataAction::Abort;
    default:
        ShowErrorDialog(error.Message());
        return TDataAction::Abort;
    }
}

// ---- Form tables and images -----------------------------------------------------

bool TFWDM::EnsureFormTable(const QString& prefix, const QString& clientId)
{
    // The leading :: is needed: inside the class the member's name hides the free function, and
    // this call with three arguments would not compile.
    return ::EnsureFormTable(ZOZEVidiRuroBase, prefix, clientId);
}

void TFWDM::LoadFormImage(const QString& formId, TFormImage& image)
{
    FormImages.LoadFormImage(formId, image);
}

#include "moc_FWDMod.cpp"
