#pragma once
// The one window of every information return: built from its form's
// description, it holds the life cycle, the menus and keys, the record
// commands, the entry controls and the Totals command once. A form with logic
// of its own derives from it and overrides the few hooks below.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "frame/FormDescription.h"
#include "frame/FormTokens.h"
#include "frame/PrintedMarks.h"
#include "frame/ReturnRules.h"
#include "frame/fmTxChild.h"
#include "foundation/MainWindowServices.h"

class QAction;
class QComboBox;
class QFile;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QMenu;
class QPageSize;
class QPainter;
class QPlainTextEdit;
class TDotMatrixDlg;
class TFormImage;
struct TFormImageText;
class TDBBinder;
class TReport;
class TrptControl;
class TMemTable;
enum class TReportOutputKind;
class QToolButton;
class QDate;
class TLookupDialog;
class TRollForwardAvi;
struct TRollForwardOptions;
struct TTextImportCounts;
struct TTotalsResult;
struct TRegisterClient;
struct TIrstaxRun;
class TTaxPanel;
struct TMenuState;

// The picture of the mode box for a state: 14 browse, 15 add, 16 edit, 17
// totals; 30-33 the same with a form password.
int ModeIconId(TDataSetState state, bool showingTotals, bool passwordProtected);
// The picture of a mode icon id, drawn by the program.
QPixmap ModeIconPicture(int id);
// The glyph of a menu item, drawn by the program.
QIcon MenuGlyph(int imageIndex);
// What the W-9 button tells of the date the form ("W-9", "W-9S") was printed;
// an invalid or zero date is unknown.
QString W9StatusText(const QString& form, const QDate& printed);

class TFormTemplate : public TTaxChild {
    Q_OBJECT
public:
    explicit TFormTemplate(const TFormDescription& description, QWidget* parent = nullptr);
    ~TFormTemplate() override;

    const TFormDescription& Form() const { return FDescription; }
    TReturnRules& Rules() { return *FRules; }
    TDBBinder& Binder() { return *FBinder; }
    // The window's flags as return rules of the frame's runs follow them.
    TRuleWindowState RuleWindowState();
    // A control or box of the window by name.
    template <typename T = QWidget>
    T* Control(const QString& name) const { return findChild<T*>(name); }

    // ---- Life cycle ----
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormDestroy() override;
    QList<QMenu*> WindowMenus() const override;
    void BindToolbar() override;

    // ---- Menus and keys ----
    QAction* MenuItem(const QString& name) const;
    // A menu shortcut: its menu's enabling first, then the item when enabled.
    bool RunShortcut(const QKeySequence& keys);
    bool Idle() const { return !FImporting && !FBatchUpdating && !FPrintRun.Printing; }
    bool Browsing() const { return txForm.Active() && txForm.State() == TDataSetState::Browse; }
    int CurrentModeIcon() const;

    // The commands whose failures the window tests expect to see; the menu
    // item of each swallows a silent abort. The 1096 alignment run totals too.
    void muMainFileSaveChangesClick();
    void muMainFileTotalsClick();
    void muMainFilePrintControlClick();
    void muMainFileRegisterListingClick();
    void muMainFileMissingTINReportClick();
    void muMainFileRestoreClick();
    // The IRS writers'; a form with a file of another agency has its own.
    virtual void muMainFileMagMediaClick();
    virtual void muMainFilePrintFormsClick();
    void muMainFileImportTextClick();
    // False when the active client is not found.
    virtual bool RefreshFilerHeader();

    // ---- Printing, as the print runs and their tests reach it ----
    // A text of the form image being played: the value to draw (a token's, or
    // the text as written); nothing when it drew the text itself.
    std::optional<QString> PlayFormTemplateRecord(const TFormImageText& element, QPainter& painter);
    // The current return's copy A into slot `slot` of a red preprinted sheet.
    void PrintPreprintedCopyA(int slot);
    // Where the current return's token and copy-A values come from.
    TFormTokenSources PrintSources();
    // The second person's block of the current return, for a form that has one.
    void BuildSecondAddress();
    // The payer's telephone line, as the description's client flag asks for it.
    QString PayerTelephoneLine() const override;
    // Whether the client's flag of the description keeps the apartment off the copies.
    bool PrintsStreetAlone() const;
    // The apartment place of the recipient block, `place` unless the street prints alone.
    TApartmentPlace PrintApartmentPlace(TApartmentPlace place) const;
    // The form's own hooks that every engine's run calls.
    // The value of a token of kind Own in the form's images.
    virtual QString OwnTokenValue(const QString& token) { return token; }
    bool KeepsTabStop(const QWidget* control) const override;
    bool AmountAsTyped(const QString& field) const override;
    // The amount of a token of kind OwnAmount.
    virtual TCurrency OwnAmountValue(const QString& field)
    {
        (void)field;
        return 0;
    }
    // Before the copy passes of Print: false ends the run before any job.
    virtual bool BeforeCopyPasses(bool singleRecord)
    {
        (void)singleRecord;
        return true;
    }
    // Whether the current return passes the run's filter.
    virtual bool ReturnPassesFilter() { return true; }
    // The totals of the form's own summary (PrintOwnSummaryGdi) before it prints.
    virtual void PrepareSummaryTotals() {}
    // The alignment figures of the form's own summary, in place of its totals.
    virtual void PrepareSummaryAlignment() {}
    // The summary's own options, asked before it prints; false ends the print silently.
    virtual bool SummaryOptionsAccepted() { return true; }

    // ---- Seams: the help system, the account digits, the Locate dialog ----
    // The help system's topic or context pop-up; none is shown when unset.
    std::function<void(int topic)> ShowHelpTopic = ShowHelpTopicPage;
    // The account numbers' digits; the program's generator when unset.
    std::function<quint32()> AccountDigits;
    std::unique_ptr<TLookupDialog> LocateDialog;

protected:
    bool event(QEvent* event) override;
    void DataSourceStateChange() override;
    QString TinSnapshotText() override { return FRules->TinSnapshotOf(); }
    // Before printing, a report, a print-and-mail file or an e-file: false when
    // the active client may not file this form, after saying why.
    virtual bool ClientMayFile() { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FocusControl(const QString& name);
    // The focus back to the form's home control once a command is done.
    void FocusHome() { FocusControl(QLatin1String(FDescription.Identity.HomeControl)); }
    // Stops an e-file when the active client has no taxpayer id.
    void RequireClientTin() const;
    // The SSA commands of the W-2 and W-2c: the client's TIN, the rows to
    // report and the output dialog, then the run with the boxes held still.
    // Nothing to report or Cancel ends silently; the focus goes to focusControl.
    void RunSsaEfile(const QString& focusControl, const std::function<void()>& run);

    // ---- The form's own hooks ----
    // The recipient's address block of the current return as the forms print it.
    virtual void BuildPrintAddress();
    // While the filer header is refreshed, the form's own boxes follow the
    // client; the text returned follows the payer TIN.
    virtual QString PayerTinSuffix() { return QString(); }
    // Before the dot-matrix dialog shows, with the form printer made: its
    // general information and the printer's shape; an abort ends the command.
    virtual void PrepareDotMatrix(TDotMatrixDlg& /*dialog*/) {}
    // Where New, Save and Cancel put the focus for the next entry.
    virtual QString EntryFocusControl() { return QStringLiteral("edTIN"); }
    // New, before the row is inserted.
    virtual void NewRecordStarting() {}
    // A double-click on a control; the template's drops lists and opens lookups.
    virtual void ControlDoubleClicked(QWidget* control);
    // The mouse moved over a control; the template's shows the hints that follow the row.
    virtual void ControlHovered(QWidget* control);
    // Totals counted the rows (both modes; in 1096 mode the phantom row and
    // its message do not follow): the form keeps its transmittal figures.
    virtual void TotalsCounted(const TTotalsResult& result) { (void)result; }
    // After the template painted its focus colours, and whenever the record
    // or one of its fields changes.
    virtual void FocusColoursPainted(QWidget* /*now*/) {}
    // The state the totals are limited to; empty for all.
    virtual QString TotalsReportingState() { return QString(); }
    // The control report is made and about to run: the window sets what it
    // words for this run (the header's third line).
    virtual void ControlReportMade(TrptControl& /*report*/) {}
    // Before the output is asked: the form limits the rows of its control
    // report (1098-C's date ranges); false ends the command silently.
    virtual bool ControlReportLimited() { return true; }
    // The limit is lifted: on every way out once ControlReportLimited agreed.
    virtual void ControlReportUnlimited() {}
    // Where the Totals messages open: over the described box, else the corner.
    QPoint TotalsMessagePoint() const;
    // A walk over every row in natural order as one batch: the busy flag, the
    // meter, the index, the row and the focus come back however it ends.
    void RunRecordWalk(const std::function<void()>& walk);
    // The information box "done" of a batch command, centred on the screen.
    static void ShowInfoCentred(const QString& text);
    // Save of a new row starts the next one when AutoInsert is on; a form's
    // row may ask to be saved alone.
    virtual bool SaveInsertsNext() { return true; }

    // A form's own menu item runs `handler`; a silent abort is swallowed.
    void ConnectOwnItem(const char* name, std::function<void()> handler);
    // A pending edit is saved (its rules may refuse) and the table left browsing.
    void PostPendingEdit();
    // Back on the row of the bookmark, or the table refreshed when that row is gone.
    void ReturnToRecord(const TBookmark& bookmark);

    // ---- What a form's own report shares with the template's ----
    // The output question under `caption`: true to print now, false to
    // preview; anything else aborts silently.
    bool AskOwnReportOutput(const QString& caption);
    // The active client as every report's header shows it.
    static TRegisterClient ReportClient();
    // The steps every report command shares once its report exists; `release`
    // frees the report before the window goes back to its record, told
    // whether the report was shown or printed.
    void RunReport(TReport& report, bool printNow, const TBookmark& bookmark,
                   const std::function<void(bool)>& release);
    // A report over a work table in memory made for one run (the state and
    // local wage reports): filled from the window's table, read through the
    // data module's work table, and deleted however the run ends.
    struct TWorkTableReport {
        QString Caption;   // of the box saying there is nothing to report
        QString EmptyText;
        QString Index;     // the order the report reads the rows in
        std::function<void(TMemTable& work)> Define;
        std::function<void(TDataSet& returns, TTable& work)> Fill;
        // Makes the report over the rows and hands it to `run`.
        std::function<void(TDataSet& rows, const std::function<void(TReport&)>& run)> Report;
    };
    void RunWorkTableReport(const TWorkTableReport& run, bool printNow);

    // ---- What a form's own import shares with the template's ----
    // The open dialog of an import; false when cancelled. The folder becomes
    // the chosen file's; a file that cannot be opened raises.
    bool ChooseImportFile(const QString& caption, QString& folder, const QString& filter, QFile& file,
                          const QString& selectedFilter = QString());
    // The end of an import however it ended: the window back in browse, on
    // the remembered row (the first row without one).
    void RestoreAfterImport(const QString& order, const TBookmark* position);

private:
    void DataSourceDataChange();
    // The boxes a refused save pointed at, until the row's next change.
    void MarkRefusedBoxes(std::span<const char* const> boxes);
    void ClearRefusedBoxes();
    QList<QPointer<TTaxPanel>> FRefusedBoxes;
    void ShowRecordNumber();
    void PaintBoxPaint();

    // ---- Menus, keys and record commands ----
    void muMainFileClick();
    void muMainFileImportClick();
    void muMainToolsClick();
    void muMainOrderByClick();
    void muMainSecurityClick();
    // Esc, F8 and the record moves of the keys; true when the key moved to another record.
    bool FormKeyDown(QKeyEvent* event);
    // Enter as Tab and the auto-advance of full edits; true when the key was swallowed.
    bool FormKeyPress(QKeyEvent* event);
    void SetPanelControlFocus(QWidget* panel);
    // A click on a label of Entry.LabelFocus focuses its control; false for any other widget.
    bool FocusLabelControl(QWidget* label);
    void muMainFileNewClick();
    void muMainFileCancelChangesClick() { CancelEdit(); }
    void CancelEdit();
    void muMainFileDeleteClick();
    void muMainFileExitClick();
    // The payer box clicked opens the client dialog on its page.
    void muMainFileClientClick(QObject* sender = nullptr);
    void memoClientInformationExit() { RefreshFilerHeader(); }
    void muMainFileCustomizeClick();

    // ---- Entry controls ----
    void ExclusiveMarkClick(const TExclusivePair& pair, bool first);
    void ExclusiveGroupClick(const TExclusiveGroup& group, const TExclusiveMark& mark);
    bool ShowDoubleClickHelp(const QString& clicked);
    void ClearMarksAtZero(const QString& left);
    void chForeignClick();
    // The swapped address sets: the shown set in front and in the tab order.
    void ShowAddressSet(bool isForeign);
    void ShowSwappedAddressSet();
    // F6 in a city box: Foreign toggled, the box's text selected.
    void edCityKeyDown(QWidget* city = nullptr);
    void SwitchCityLine(const TAddressBlock& block, bool isForeign);
    void RememberCityLines();
    void coStateChange();
    void coStateNotInList(QComboBox* combo);
    void edTINDblClick();

    // ---- Totals ----

    // ---- Reports ----
    void muMainFileTINErrorReportClick();
    void muMainFileCFSPExceptionReportClick();
    // ---- Verify ----
    void muMainToolsVerifyClick();
    // ---- Backup, Restore, Export and Print and Mail ----
    void muMainFileBackupClick();
    void muMainFileExportClick();
    void muMainFilePrintandMailClick();
    // ---- E-file ----

    // ---- Print Forms and printing on blank paper ----
    void muMainFilePrintSelectedRecordClick();
    // One press of Print in "GDI Print Options": the checked copies, or Form 1096.
    void PrintFormsGdi();
    void Print1096Gdi();
    void SetLegalPaperSet(bool value) { FLegalPaperSet = value; }
    // The printer was switched to legal paper for a pressure-seal copy.
    bool FLegalPaperSet = false;
    // The window's form image, loaded anew for every image played.
    std::unique_ptr<TFormImage> FFormImage;
    // ---- Locate, order, security and notes ----
    void muMainFileLocateClick();
    void LocatorClick();
    void UpdateLocatorVisibility();
    void OrderBy(const QString& indexName);
    void bLocateFilersClick();
    void muMainSecuritySetPasswordClick();
    void muMainSecurityClearPasswordClick();
    void sbLockButtonClick();
    void sbNotesClick();
    void sbNotesMouseEnter();
    void ShowNotesGlyph(int image);
    void sbW9Click();
    void muMainFileUserInformationClick() { ShowUserInformation(); }
    void popupHelpWhatsThisClick();
    void muMainToolsPrintWindowClick();
    QToolButton* bLocateFilers = nullptr;
    QToolButton* sbLock = nullptr;
    QToolButton* sbNotes = nullptr;
    QToolButton* sbW9 = nullptr;
    QToolButton* Locator = nullptr;
    QMenu* popupHelp = nullptr;

    // ---- Record tools ----
    void muMainToolsKillThisFileClick();
    void muMainToolsFilterRecordsClick();
    void muMainToolsAddressVerificationClick();
    void muMainToolsAssignClick();
    void muMainToolsUpdateTaxpayerDatabaseClick();

    // ---- Roll forward, another client's returns and the text import ----
    void muMainFileImportRollForwardClick();
    void muMainFileImportAnotherClientsReturnsClick() { RunAnotherClientsReturns(); }
    void muMainFileImportIRSTAXClick();

    bool Editing() const;
    QLabel* lbRecNo = nullptr;
    QWidget* PaintBox = nullptr;
    QPlainTextEdit* memoClientInformation = nullptr;
    QLabel* lbTelephone = nullptr;
    QLabel* lbPayerFederalId = nullptr;
    QLabel* lbTaxYear = nullptr;
    QLabel* lbFormType = nullptr;
    TTaxPanel* pnOMBInformation = nullptr;

    void ShowStateIdHint(QWidget* control);
    // The fields calculated from the row shown again: a browsed table is
    // re-read (the client changed); a row being edited has `field` set to
    // empty and back, so its calculated fields follow.
    void RefreshRowCalculations(const QString& field);
    // The payer state ids again, from the client just read.
    void RefreshPayerStates();
    void ShowPayerRtn();
    // The client dialog opens on the payer box that was clicked: the routing
    // number, the state id.
    void RequestClientDialogFocus(QObject* sender);
    void BuildBoxes();
    void BuildFocusLabels();
    QWidget* BuildControl(const TBoxRow& box, QWidget* parent);
    // The row's label before its control; the control's place after it.
    QRect PlaceLineLabel(const TBoxRow& box, QWidget& control, const QRect& place);
    // The caption of the box a row opens: the form's own for a box of the shared head it renames.
    const char* PanelCaption(const TBoxRow& box) const;
    void BuildHeader();
    // The boxes' captions and borders in the form's colour.
    void ApplyCaptionColour();
    void BuildMenus();
    QMenu* AddMenu(const QString& name, const QString& caption);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, const QString& keys = QString(),
                     bool separatorAfter = false);
    void ConnectItem(const char* name, void (TFormTemplate::*handler)());
    // The item a handler of the template goes on; none for a row a later command fills.
    QAction* HandlerItem(const char* name) const;
    TMenuState MenuState();
    void EnableRows(std::span<const TMenuRow> rows);
    // The item after its menu's enabling, when enabled; false when it did not run.
    bool RunItem(QAction* item);
    QAction* ItemOfKeys(const QKeySequence& keys) const;
    void ConnectEntryControls();
    void WatchControls();
    void PaintFocusColours(QWidget* now);
    // The description's hint captions: the focused control's hint on its panel.
    void ShowHintCaptions(QWidget* now);
    void UnderlineFocusedMarks(QWidget* now);
    // The description's year boxes: the picture and the hint of their years.
    void ApplyYearBoxes();
    // The payer state id's label in the size its id's length asks.
    void FitPayerStateLabel();
    void FitMarksToTheirPlaces();
    void ShareLinesAmongMarks();
    void ApplyTabOrder();
    void ShowPayerBlock();
    void EnableMenu(QMenu* menu);
    void RunTotals();
    void ShowTotalsCount(qint64 count);
    // The description's boxes the phantom row hides while it shows.
    void ShowTotalsHiddenBoxes(bool shown);
    void ShowTotals();
    void EndTotals(const TBookmark& bookmark);
    void ShowPhantomTotals(const TTotalsResult& result);
    void PrintTotalsScreen();
    // The window's image printed without the controls that are not part of it.
    void PrintWindowImage(const std::function<void()>& print);
    void RunRegister(TReportOutputKind kind);
    void EndReport(const TBookmark& bookmark);
    void RunVerify();
    void EndVerify(const TBookmark& bookmark);
    void RunRestore(const QString& fileName, const QList<QStringList>& records, bool erase);
    void RunFileWriter(const std::function<void()>& write);
    void RunGdiPrintForms(TBookmark& saved);
    void RunLaserPrintForms(TBookmark& saved);
    void RunDotMatrixPrintForms(TBookmark& saved);
    void PrintSummaryGdi();
    void PrintCopiesGdi();
    // One copy of the run; the number of returns it printed.
    int PrintCopyGdi(bool lastCopy);
    void PrintReturnImages(int& slot);
    void PlaceFormImage(const QString& name, const TImagePlace& place, double top);
    // The description's layout of the copy being printed; none: the 1099 places.
    const TImageLayout* CopyLayout() const;
    void PrintLayoutImages(const TImageLayout& layout, int& slot);
    bool OneReturnAPage() const; // on the e-delivery port, for a form that may be e-delivered
    void PrintBlankHalf(const TImageLayout& layout);
    QRect PlaceLayoutImage(const QString& name, const TImagePlacement& placement, double top, const QRect& previous);
    void PlayFormImageInto(const QString& name, const QRect& rect);
    void PrintOwnSummaryGdi();
    void PrepareSummaryTotalsBeforeJob();
    QString SummaryText(int stringId, const QString& before) const;
    bool FPlayingSummary = false; // the summary's images: its token table
    bool FPlayingUncut = false;   // a mailer's image: its tokens uncut
    bool FBlankData = false;      // every token prints empty
    void StartNextPageOrJob(int& batchPages);
    void SetCopyPaper();
    void RestoreLetterPaper();
    void RestoreFoundPaper(const QPageSize& found, bool foundLegal);
    void EndCopyJob(bool printedAny);
    TPrintedMarks FMarks{txForm};             // marked Printed in the open job
    QHash<QString, QByteArray> FCopyImages;   // the images of the copy being printed
    void BuildRecordButtons();
    void BuildLocateDialog();
    bool ShowHelpPopup(QWidget* control, const QPoint& globalPos);
    void ChangeFormPassword(const std::function<void()>& change);
    void LocateDialogSyncDataSets(int counter);
    void FocusFirstAmountBox();
    void ShowLockState();
    void ConnectRecordCommands();
    void RunTool(const std::function<void()>& tool);
    void FillFilterChoice(TfmFilterDialog& dialog) const;
    void ConnectToolCommands();
    void RunTextImport(QFile& file, const QString& fileName);
    bool AskTextImportOptions(const QString& fileName, const TTextImportCounts& counts, bool& filtered);
    // True when no line went to the warning log; `skipped` counts the lines of a unique key on file.
    bool WriteTextImport(QFile& file, const QString& fileName, const TTextImportCounts& counts, bool filtered,
                         int& skipped);
    void RunIrstaxImport(QFile& file, const QString& fileName);
    int CountIrstaxImport(QFile& file, const QString& fileName, TIrstaxRun& run);
    void WriteIrstaxImport(QFile& file, const QString& fileName, const TIrstaxRun& run, int payees);
    void RollForwardReturns(TTable& source, const TRollForwardOptions& options, TRollForwardAvi& progress);
    QString RunEfile();

    const TFormDescription& FDescription;
    std::unique_ptr<TDBBinder> FBinder;
    std::unique_ptr<TReturnRules> FRules;
    QMenu* muMainFile = nullptr;
    QMenu* muMainFileImport = nullptr;
    QMenu* muMainOrderBy = nullptr;
    QMenu* muMainSecurity = nullptr;
    QMenu* muMainTools = nullptr;
    QHash<QString, QAction*> FItems;
    QHash<QAction*, QMenu*> FItemMenus;
    QSet<QString> FLaterItems;
    QList<QPointer<TTaxPanel>> FFocusColourBoxes;
    QHash<QString, QString> FDesignCaptions; // of the hint captions' panels
    QSet<QString> FHintedPanels;             // hint-caption panels that have shown their hint
    // The key the focused control was sent and the window handled, until it
    // has come up to the window (a box of its handling may have taken the focus).
    const QEvent* FKeyHandledBelow = nullptr;
    int FMemoFontSize = 10;
    // Each city box as built, for the domestic layout, by the box's name.
    struct TCityLinePlace {
        int EditLeft = 0;
        int EditWidth = 0;
        int PanelWidth = 0;
    };
    QHash<QString, TCityLinePlace> FCityPlaces;
};
