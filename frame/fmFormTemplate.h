#pragma once
// The one window of every information return: built from its form's
// description, it holds the life cycle, the menus and keys, the record
// commands, the entry controls and the Totals command once. A form's window
// derives from it with its description and the few hooks that are its own.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "frame/FormDescription.h"
#include "frame/ReturnRules.h"
#include "frame/fmTxChild.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QMenu;
class QPlainTextEdit;
class TDBBinder;
class TReport;
class TTaxPanel;

// The picture of the mode box for a state: 14 browse, 15 add, 16 edit, 17
// totals; 30-33 the same with a form password.
int ModeIconId(TDataSetState state, bool showingTotals, bool passwordProtected);
// The picture of a mode icon id, drawn by the program.
QPixmap ModeIconPicture(int id);
// The glyph of a menu item, drawn by the program.
QIcon MenuGlyph(int imageIndex);

class TFormTemplate : public TTaxChild {
    Q_OBJECT
public:
    explicit TFormTemplate(const TFormDescription& description, QWidget* parent = nullptr);
    ~TFormTemplate() override;

    const TFormDescription& Form() const { return FDescription; }
    TReturnRules& Rules() { return *FRules; }
    TDBBinder& Binder() { return *FBinder; }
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
    void DataSourceStateChange() override;
    void DataSourceDataChange();
    // False when the active client is not found.
    virtual bool RefreshFilerHeader();
    void ShowRecordNumber();
    void PaintBoxPaint();
    int CurrentModeIcon() const;

    // ---- Menus, keys and record commands ----
    void muMainFileClick();
    void muMainFileImportClick();
    void muMainToolsClick();
    void muMainOrderByClick();
    void muMainSecurityClick();
    QAction* MenuItem(const QString& name) const;
    // A menu shortcut: its menu's enabling first, then the item when enabled.
    bool RunShortcut(const QKeySequence& keys);
    void FormKeyDown(QKeyEvent* event);
    // Enter as Tab and the auto-advance of full edits; true when the key was swallowed.
    bool FormKeyPress(QKeyEvent* event);
    void SetPanelControlFocus(QWidget* panel);
    void muMainFileNewClick();
    void muMainFileSaveChangesClick();
    void muMainFileCancelChangesClick() { CancelEdit(); }
    void CancelEdit();
    void muMainFileDeleteClick();
    void muMainFileExitClick();
    void muMainFileClientClick(QObject* sender = nullptr);
    void memoClientInformationExit() { RefreshFilerHeader(); }
    void muMainFileCustomizeClick();

    // ---- Entry controls ----
    void ExclusiveMarkClick(const TExclusivePair& pair, bool first);
    void chForeignClick();
    void edCityKeyDown();
    void coStateChange();
    void coStateNotInList(QComboBox* combo);
    void edTINDblClick();

    // ---- Totals ----
    void muMainFileTotalsClick();

    // ---- Reports ----
    void muMainFilePrintControlClick();
    // ---- Backup, Restore, Export and Print and Mail ----
    void muMainFileBackupClick();
    void muMainFileRestoreClick();
    void muMainFileExportClick();
    void muMainFilePrintandMailClick();
    // ---- E-file ----
    void muMainFileMagMediaClick();
    // Before a report or a print-and-mail file: false when it has said why not
    // (1099-K's filer kind).
    virtual bool CheckFilerKind() { return true; }

    bool Idle() const { return !FImporting && !FBatchUpdating && !FPrinting; }
    bool Browsing() const { return txForm.Active() && txForm.State() == TDataSetState::Browse; }
    bool Editing() const;
    QLabel* lbRecNo = nullptr;
    QWidget* PaintBox = nullptr;
    QPlainTextEdit* memoClientInformation = nullptr;
    QLabel* lbTelephone = nullptr;
    QLabel* lbPayerFederalId = nullptr;
    QLabel* lbTaxYear = nullptr;
    QLabel* lbFormType = nullptr;
    TTaxPanel* pnOMBInformation = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FocusControl(const QString& name);

    // ---- The form's own hooks ----
    // After the filer header's last step.
    virtual void FilerHeaderAdditions() {}
    // Text after the payer TIN (1099-K's filer kind), with the PSE boxes.
    virtual QString PayerTinSuffix() { return QString(); }
    // Before and after Edit Filer runs the client dialog.
    virtual void BeforeEditClient(QObject* sender) {}
    virtual void AfterEditClient() {}
    // A mouse move over a control.
    virtual void ControlHovered(QWidget* control);
    // A double-click on a control (the lookups, 1099-K's code help).
    virtual void ControlDoubleClicked(QWidget* control);
    // The fields calculated from the row shown again: a browsed table is
    // re-read (the client changed); a row being edited has `field` set to
    // empty and back, so its calculated fields follow.
    void RefreshRowCalculations(const QString& field);
    // The client dialog opens on the box that was clicked: the routing number
    // and the state id of the payer.
    void RequestClientDialogFocus(QObject* sender, bool routingNumber);

private:
    void BuildBoxes();
    QWidget* BuildControl(const TBoxRow& box, QWidget* parent);
    void BuildHeader();
    void BuildMenus();
    QMenu* AddMenu(const QString& name, const QString& caption);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, const QString& keys = QString(),
                     bool separatorAfter = false);
    void ConnectItem(const char* name, void (TFormTemplate::*handler)());
    void ConnectEntryControls();
    void WatchControls();
    void PaintFocusColours(QWidget* now);
    void ApplyTabOrder();
    void ShowPayerBlock();
    void EnableMenu(QMenu* menu);
    void RunTotals();
    void ShowTotals();
    void EndTotals(const TBookmark& bookmark);
    QPoint TotalsMessagePoint() const;
    void RunReport(TReport& report, bool printNow);
    void EndReport(const TBookmark& bookmark);
    void RunRestore(const QString& fileName, const QList<QStringList>& records, bool erase);
    void RunFileWriter(const std::function<void()>& write);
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
    QList<QPointer<TTaxPanel>> FFocusColourBoxes;
    QMetaObject::Connection FFocusWatch;
    int FMemoFontSize = 10;
    int FCityEditWidth = 0;  // the City box as built, for the domestic layout
    int FCityPanelWidth = 0;
};
