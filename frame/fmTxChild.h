#pragma once
// The frame of every form window: an MDI child of the main window that works
// on the active client's table of one form type. It holds what the 29 windows
// share: identity, the binding of the main window's shared tool bar, the
// creation, showing, activation and closing rules, the per-user tab stops and
// the shared commands the windows' menus call (indicators, VOID filter,
// corrections, another client's returns, conflicts, form passwords, locks).
//
// Construction builds the window; Create runs the creation, which reaches the
// subclass (a virtual call from a constructor would not).
#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include <QWidget>

#include "foundation/Money.h"
#include "foundation/Prompter.h"
#include "frame/AddressBlocks.h"
#include "frame/AddressVerification.h"
#include "frame/Form1096.h"
#include "frame/FormFiles.h"
#include "frame/GridPrinter.h"
#include "frame/PdfOutput.h"
#include "platform/DataSource.h"
#include "platform/Table.h"

class QMenu;
class TFormImage;
class TLookupDialog;
class TPrintJob;
class TfmExportOptions;
class TToolButton;
class TfmErrorLog;
class TfmFilterDialog;
struct TFormWindowType;

// ---- Rules the frame applies, as plain functions ------------------------------------

// " an " before a payee word beginning with a lower-case vowel, else " a ".
QString PayeeArticle(const QString& payeeWord);
// "SSA" for the wage statements W-2 and W-2C, else "IRS".
QString AgencyWord(const QString& formName);

struct TToolbarHints {
    QString New, Save, Cancel, Locate, Delete, Totals, ControlReport, PrintForms, Efile, Prior, Next;
};
TToolbarHints ToolbarHints(const QString& formName, const QString& payeeWord, bool autoInsert,
                           bool confirmDeletes);
QString NewRecipientHint(const QString& formName, const QString& payeeWord, bool autoInsert);
QString DeleteRecipientHint(const QString& formName, const QString& payeeWord, bool confirmDeletes);

struct TToolbarEnabling {
    bool New = false, Save = false, Cancel = false, Locate = false, Delete = false;
    bool Reports = false;    // Totals, Control report, Print forms, E-file
    bool Navigation = false; // First, Prior, Next, Last
    QString FirstHint, LastHint;
};
TToolbarEnabling ToolbarEnabling(TDataSetState state, int recordCount, bool canModify);

// The reminder a new, empty table shows about rolling last year's returns
// forward; empty when none is due. The caption gives the form (its first
// word) and the client part (the rest).
QString RollForwardReminder(const QString& caption, bool correctionClient, bool tableOpen, int recordCount);

// The batch indicator commands, each after the record range dialog.
enum class TIndicatorCommand {
    ClearPrinted, SetPrinted, ClearCorrected, SetCorrectedG, SetCorrectedC, ClearEfile, SetEfile,
    Clear1096, Set1096, ClearW3, SetW3, ClearW3C, SetW3C,
};
inline constexpr int IndicatorCommandCount = 13;
// The range dialog's caption of a command over a window of this caption.
QString IndicatorRangeCaption(TIndicatorCommand command, const QString& windowCaption);

// "Client "X" contains 3 non-void returns." (the import question adds its line)
QString OtherClientImportQuestion(const QString& clientId, int count);

// ---- The frame ------------------------------------------------------------------------

// The window's run flags, as the frame's engines and the tests read them.
struct TTaxChildState {
    bool Importing = false;
    bool BatchUpdating = false;
    bool Printing = false;
    bool ShowingTotals = false;
    bool SaveAndInsert = false;
    bool Creating = false;
    bool Locating = false;
    bool TinMatchingApplies = false;
    bool PasswordProtected = false;
    bool Totals1096 = false;
};

// What a print run of the frame's engines sets and reads on its window.
struct TPrintRunState {
    bool Printing = false;
    bool Totals1096 = false; // the totals are those of the run's Form 1096
    int FormCount = 0;
    qint64 FederalTotal = 0; // units of 1/10000
    qint64 AmountTotal = 0;  // units of 1/10000
    int SelectedCounter = 0;
    TBookmark SelectedBookmark; // the one return to print; empty: all
    int DotMatrixAcross = 1;    // forms side by side on the dot-matrix paper
    bool ImagesCopy = true;     // the Windows copy prints form images, not data on preprinted copy A
};

class TTaxChild : public QWidget {
    Q_OBJECT
public:
    using THandler = std::function<void()>;
    enum TToolbarSlot { tsNew, tsLocate, tsDelete, tsTotals, tsControlReport, tsPrintForms, tsEfile, tsSave, tsCancel };
    static constexpr int ToolbarSlotCount = 9;

    explicit TTaxChild(QWidget* parent = nullptr);
    ~TTaxChild() override;

    // Tags the window with its form-type row and runs FormCreate.
    void Create(int formTypeRow);
    int Tag() const { return FTag; }
    const TFormWindowType& Description() const;
    QString TableName() const;
    const QString& FormName() const { return FFormName; }

    // Life cycle; a subclass's own handlers call the frame's first.
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormActivate();
    virtual void FormDestroy();
    virtual void FormCloseQuery(bool& canClose);
    // The window's own menus, shown in the main menu bar while it is active.
    virtual QList<QMenu*> WindowMenus() const { return {}; }

    // The main window's shared tool bar.
    virtual void BindToolbar();
    void UnbindToolbar();
    bool OwnsToolbar() const;

    // The window's table of returns.
    TTable& Returns() { return txForm; }
    const TTable& Returns() const { return txForm; }
    int RecordCount();
    bool CanModify() const;
    TTaxChildState State() const;

    // For the frame's print runs.
    TPrintRunState& PrintRun() { return FPrintRun; }
    void BuildRecipientAddress(bool suppressApartment, bool aptOnStreet);
    // A copy's block: `engineLeavesOut` is what the engine does with ByEngine.
    void BuildRecipientAddress(TApartmentPlace place, bool engineLeavesOut);
    const TRecipientAddressRecord& RecipientAddress() const { return RecipientAddressBlock; }
    // A second person's block from those fields of the current record.
    void BuildInsuredAddress(const TAddressFieldNames& names);
    const TRecipientAddressRecord& InsuredAddress() const { return InsuredAddressBlock; }

    // The active client's row of the data module, found afresh: other windows move it.
    static TTable& ActiveClientRow();

    // Read by the window tests of the forms, whose windows no test class can stand in for.
    const QString& RecipientNoun() const { return FRecipientNoun; }
    const QString& LocateIndex() const { return FLocateIndex; }
    TGridPrinter& Grid() { return FGrid; }
    TfmErrorLog& WarningLog() { return *FWarningLog; }
    void SetTinMatchingApplies(bool value) { FTinMatchingApplies = value; }
    void OpenOtherClients();
    void ImportOtherClientReturns();
    TTable txShadow;
    TTable tbFetchClient;

    // Marks the window importing while it lives, as an import run does: the
    // record rules' checks of a save stay out.
    class TImportingScope {
    public:
        explicit TImportingScope(TTaxChild& window) : FWindow(window) { FWindow.FImporting = true; }
        ~TImportingScope() { FWindow.FImporting = false; }
        TImportingScope(const TImportingScope&) = delete;
        TImportingScope& operator=(const TImportingScope&) = delete;

    private:
        TTaxChild& FWindow;
    };

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void WMRefreshHints();
    void WMRefreshData();
    // Writes the window's record order and Locate index.
    virtual void SaveOrder();
    // The data source's state changed; a form's template adds its own steps.
    virtual void DataSourceStateChange();
    // What a bulk TIN match result belongs to: TIN type, TIN and the recipient's
    // name of the current row; the name only where the table has one.
    virtual QString TinSnapshotText();

    // Tool bar.
    void SetToolbarAction(int slot, THandler handler);
    void UpdateToolbarState();
    void UpdateNavButtons();
    void UpdateNewHint();
    void UpdateDeleteHint();
    void GoFirstRecord();
    void GoPriorRecord();
    void GoNextRecord();
    void GoLastRecord();

    void SetDataState(TDataSetState state);
    void SetRecordCount(int count);
    void ApplyEditOptions();
    virtual void EditCurrentClient();

    TDataSet* GetDataSet() { return &txForm; }

    void SetFormCode(const QString& code) { FFormCode = code; }
    void SetClientId(const QString& id) { FClientId = id; }
    void SetLocating(bool value) { FLocating = value; }
    void SetLocateIndex(const QString& index) { FLocateIndex = index; }
    void SetPasswordProtected(bool value) { FPasswordProtected = value; }
    void SetTinSnapshot(const QString& text) { FTinSnapshot = text; }
    void IncFormCount() { ++FPrintRun.FormCount; }
    void StepProgress(int step, int count);
    void ShowTinMatchStatus();

    // Tab stops: right-click on a box caption or label.
    void SetReleaseTabStop(QWidget* clicked);
    void ApplySavedTabStops();
    // A box the form never lets leave the tab order.
    virtual bool KeepsTabStop(const QWidget* /*control*/) const { return false; }
    // An amount field read as typed: the implied-decimal option leaves it alone.
    virtual bool AmountAsTyped(const QString& /*field*/) const { return false; }
    QString TabStopSection() const;

    // Indicators, VOID filter (the statement builders keep FSqlText).
    bool ConfirmIndicatorRange(TIndicatorCommand command);
    void BuildPrintedSql(bool value);
    void BuildEfileSql(bool value);
    void Build1096Sql(bool value);
    void BuildClearCorrectedSql();
    void BuildSetCorrectedSql(const QString& kind);
    void BuildVoidResetSql(bool value);
    void BuildVoidFilterSql(const QString& condition);
    void BuildIndicatorSql(TIndicatorCommand command);
    void SetSqlText(const QString& text);
    // Runs FSqlText in one transaction; false when nothing was built.
    bool ExecuteSqlText();
    // The menu commands: range dialog, statement, run, refresh.
    void RunIndicatorCommand(TIndicatorCommand command);
    // Runs work in one transaction with FBatchUpdating set; rolled back on any
    // error, the flag cleared and the table refreshed in every case.
    void RunBatchUpdate(const std::function<void()>& work);
    void RunVoidReset();
    // `prepare` fills what the window adds to the dialog once it is reset.
    void RunFilterRecords(const std::function<void(TfmFilterDialog&)>& prepare = {});
    bool ConfirmAssignAccounts();
    bool ConfirmUpdateTaxpayerDatabase();

    // Corrections.
    void OpenCorrectionSource(int kind);
    void RunCorrectionLocate();
    void dlgFetchUserButton1Click();
    void dlgFetchUserButton2Click();
    void CreateIdentifyingReturn();
    void CopyOriginalReturn(int kind);

    // Another client's returns.
    void RunAnotherClientsReturns();

    // Conflicts, passwords, locks.
    TDataAction DataSetEditError(TDataSet& dataSet, const EDatabaseError& error);
    void SetFormPassword();
    void ClearFormPassword();
    bool ConfirmMasterPassword(const QString& kind);
    bool IsFormLocked(const QString& formName);
    void ToggleFormLock(bool unlock);
    // The lock button: browse state only; the table reopens at its record.
    void sbLockClick();

    // ---- Files, printing, e-file and record tools --------------------------------
    // One-line delegations to the engines of frame/, on the window's table and
    // the active client's row.

    // Form files. The writers do nothing when the table is closed.
    void WriteBackupFile(const QString& fileName, const QStringList& fields);
    void WritePrintAndMailFile(const QString& fileName, const QStringList& fields, bool header);
    void ShowExportOptions();
    void WriteExportFile(TfmExportOptions& dialog, const QString& fileName, const QStringList& fields, bool header);
    // The export dialog's lists before the user's own: the form windows give
    // their default order; the frame offers every stored field.
    virtual TExportLists DefaultExportLists();
    // The payer's telephone line of the printed copies and the print-and-mail file.
    virtual QString PayerTelephoneLine() const;
    void PrepareRestoreDialog();
    static QString BuildEDeliveryTag(const TEDeliveryTagValues& values) { return ::BuildEDeliveryTag(values); }
    // The e-delivery tag of windows without return rules of their own (those
    // set txForm.OnCalcFields before the table opens and compute it there).
    virtual void txFormCalcFields();
    static TFileRequest FileDialog(TFileDialogKind kind, const QString& caption);
    TFileRequest RestoreDialog = FileDialog(TFileDialogKind::OpenFile, QStringLiteral("Restore"));
    TFileRequest SelectBackupFolderDialog =
        FileDialog(TFileDialogKind::Folder, QStringLiteral("Select the folder for this backup"));

    // Printing on the forms printer.
    // Selects the forms printer of the printer type and runs the setup
    // dialog; Cancel ends the command silently.
    void PreparePrinter();
    void BeginPrintJob();
    void EndPrintJob();
    void SetPrinterFont(int size) { FGrid.SetPrinterFont(size); }
    void PrintTextAt(const QString& text, TGridPosition at) { FGrid.PrintTextAt(text, at); }
    void PrintAmountAt(const QString& mask, TGridPosition at, TCurrency amount) { FGrid.PrintAmountAt(mask, at, amount); }
    void PrintAmountAtShowZero(const QString& mask, bool showZero, TGridPosition at, TCurrency amount)
    {
        FGrid.PrintAmountAtShowZero(mask, showZero, at, amount);
    }
    QString FormatAmount(const QString& mask, TCurrency amount) const { return FGrid.FormatAmount(mask, amount); }
    QString FormatAmountShowZero(const QString& mask, bool showZero, TCurrency amount) const
    {
        return FGrid.FormatAmountShowZero(mask, showZero, amount);
    }
    QString FormatAmountIfEither(const QString& mask, TCurrency first, TCurrency second) const
    {
        return FGrid.FormatAmountIfEither(mask, first, second);
    }
    void Print1096(const T1096Figures& figures, double typeBoxColumn);
    void BuildStreetAddress(const QString& foreign1, const QString& foreign2);
    void SetPdfOutput(const TPdfOutputRequest& request);
    void SetSecuredPdfOutput(const TSecuredPdfOutputRequest& request) { ::SetSecuredPdfOutput(request); }
    bool SelectRecordToPrint();
    // The window's image on the report printer; true when printed.
    bool PrintWindow();
    TGridPrinter FGrid;
    std::unique_ptr<TPrintJob> FPrintJob;
    TRecipientAddressRecord RecipientAddressBlock;
    TRecipientAddressRecord InsuredAddressBlock;

    // How a control report or listing is output: true "Print now", false
    // "Preview"; anything but OK ends the command silently.
    bool AskControlReportOutput();
    bool AskRegisterListingOutput();
    bool AskMissingTINRegisterOutput();
    bool AskTINErrorRegisterOutput();
    bool AskCFSPExceptionRegisterOutput();
    void SetTruncateTins(bool value) { FTruncateTins = value; }
    bool FTruncateTins = false;

    // E-file preparation.
    bool CountEfileReturns(bool irs, bool correctionClient);
    int ShowEfileOptions(const QString& taxYear);
    void SetOriginalCount(int count) { FOriginalCount = count; }
    void SetCorrectedGCount(int count) { FCorrectedGCount = count; }
    void SetCorrectedCCount(int count) { FCorrectedCCount = count; }
    int FOriginalCount = 0;
    int FCorrectedGCount = 0;
    int FCorrectedCCount = 0;

    // Record tools.
    void LocateFilers(const QString& tin);
    void ShowUserInformation();
    void VerifyAddress(const TAddressToVerify& address);

    // Components.
    TTable txForm;
    TDataSource DataSource;
    std::unique_ptr<TLookupDialog> dlgFetch;
    std::unique_ptr<TfmErrorLog> FWarningLog;

    // Identity and state.
    QString FFormName;
    QString FFormCode;
    QString FRecipientNoun;
    QString FClientId;
    QString FLocateIndex;
    QString FTinSnapshot;
    QString FSqlText;
    QString FRangeClause;
    bool FImporting = false;
    bool FBatchUpdating = false;
    bool FShowingTotals = false;
    bool FSaveAndInsert = false;
    bool FCreating = false;
    bool FLocating = false;
    bool FTinMatchingApplies = false;
    bool FPasswordProtected = false;
    int FRecordCount = 0;
    TPrintRunState FPrintRun;

private:
    TTable tbFetch;
    std::unique_ptr<TLookupDialog> dlgFetchClient;
    std::unique_ptr<TFormImage> FTemplate;
    TDataSetState FDataState = TDataSetState::Browse;
    THandler FToolbarActions[ToolbarSlotCount];

    void OpenFormTable();
    void ReadSavedOrder();
    void HookAmountFields();
    void WatchCaptions();
    void ShowRollForwardReminder();
    QString FormPassword() const;
    void WriteClientField(const QString& field, const QString& value);
    bool CheckOtherClientPassword(const QString& clientId);
    void ReopenAtSameRecord();
    TToolButton* Button(int slot) const;

    // What the statement builders made, to run with bound values.
    struct TUpdate {
        QString Assignments; // "PRINTED=1"
        QString Condition;   // in the filter syntax of the table layer; empty: every row
    };
    bool FSqlStructured = false;
    TUpdate FUpdate;
    void BuildFlagSql(const QString& column, bool value);
    void SetUpdate(const QString& sqlText, const QString& assignments, const QString& condition);

    // The e-delivery tag's filer values, read when the table opens and the window activates.
    void PrepareEDelivers();
    void ReadEDeliveryFiler();
    QString FEDeliveryFilerName, FEDeliveryFilerTin;
    void AttachGridToJob();

    int FTag = -1;
    bool FShown = false;
    bool FDestroyed = false;
};
