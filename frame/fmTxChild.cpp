// The frame's life cycle, the shared tool bar and the tab stops of the boxes.
#include "frame/fmTxChild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <algorithm>

#include "clients/LocCli.h"
#include "foundation/FWDMod.h"
#include "foundation/FormImages.h"
#include "foundation/FormTypeTable.h"
#include "foundation/LookupDialog.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "foundation/ToolButton.h"
#include "foundation/TxPanel.h"
#include "foundation/fmErrorLog.h"
#include "foundation/wwDBUCEdit.h"
#include "frame/FormWindows.h"
#include "frame/PrintJob.h"
#include "frame/fmCustomizeTabStops.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"

namespace {

// The window whose handlers the shared buttons carry, and whose count the
// return-count pane shows.
QPointer<TTaxChild> TaxChildToolbarOwner;

// The saved order sits here under the window's class name. The tab stops sit one level deeper, in
// a section named after the form.
const QString kTaxChildOrderSection = QStringLiteral("Forms\\FW2012");
const QString kTaxChildPriorTabStops = QStringLiteral("Forms\\FW2011\\");
// Qt keeps no empty section: this value keeps one that names no box.
const QString kTaxChildTabStopMarker = QStringLiteral("~");

// "1,234.50" as typed: commas that group the thousands go; any other comma
// stays, for the parser to refuse.
QString TaxChildUngroupedAmount(const QString& text)
{
    // The first group has one to three digits and each later one exactly three. "1,234.50" becomes
    // "1234.50", while "12,34" and "1234,567" do not match and come back unchanged.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"));
    return grouped.match(text).hasMatch() ? QString(text).remove(u',') : text;
}

// Red becomes dark red and black becomes grey. Any other colour stays as it is, so releasing a box
// twice changes nothing more.
QColor TaxChildReleasedCaption(const QColor& colour)
{
    if (colour == QColor(Qt::red))
        return QColor(0x80, 0, 0);
    if (colour == QColor(Qt::black))
        return QColor(0x80, 0x80, 0x80);
    return colour;
}

// The exact reverse of TaxChildReleasedCaption. The two must keep the same colour pairs, or a
// restored caption would stay dimmed.
QColor TaxChildRestoredCaption(const QColor& colour)
{
    if (colour == QColor(0x80, 0, 0))
        return QColor(Qt::red);
    if (colour == QColor(0x80, 0x80, 0x80))
        return QColor(Qt::black);
    return colour;
}

// The caption's colour belongs to the panel, so the controls in one panel share it. A control
// whose parent is not a TTaxPanel has no caption to recolour.
void TaxChildRecolourCaption(QWidget* control, bool tabStop)
{
    auto* panel = qobject_cast<TTaxPanel*>(control->parentWidget());
    if (!panel)
        return;
    QPalette palette = panel->palette();
    const QColor now = palette.color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, tabStop ? TaxChildRestoredCaption(now) : TaxChildReleasedCaption(now));
    panel->setPalette(palette);
}

// The controls that take the focus: the boxes' edits, check boxes, combos.
QList<QWidget*> TaxChildWindowControls(QWidget* parent)
{
    QList<QWidget*> controls;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Panels and labels are captions and frames, not entry controls. The search takes direct
        // children only, so the controls of a nested panel do not count as part of this box.
        if (qobject_cast<TTaxPanel*>(child) || qobject_cast<QLabel*>(child))
            continue;
        // The object name is the key under which a tab stop is stored, so a control without one is
        // left out.
        if (!child->objectName().isEmpty())
            controls << child;
    }
    return controls;
}

} // namespace

// ---- Rules ----------------------------------------------------------------------------------

QString PayeeArticle(const QString& payeeWord)
{
    // The article carries its own blanks for joining: "employee" gives " an ", "recipient" gives "
    // a ". The vowels are lower case, so a word with a capital first letter gets " a ", and so
    // does an empty one.
    if (!payeeWord.isEmpty() && QStringLiteral("aeiou").contains(payeeWord.front()))
        return QStringLiteral(" an ");
    return QStringLiteral(" a ");
}

QString AgencyWord(const QString& formName)
{
    return FormTypeHasFact(formName, FormTypeFiledWithSsa) ? QStringLiteral("SSA") : QStringLiteral("IRS");
}

// With form W-2, the word employee and automatic insert on, the result is "[W-2] Add a new
// employee (Ins)~(with automatic insert)|New employee (Ins)". With the setting off, the part from
// the tilde up to the bar is missing.
QString NewRecipientHint(const QString& formName, const QString& payeeWord, bool autoInsert)
{
    return u'[' + formName + QStringLiteral("] Add a new ") + payeeWord + QStringLiteral(" (Ins)")
           + (autoInsert ? QStringLiteral("~(with automatic insert)") : QString()) + QStringLiteral("|New ")
           + payeeWord + QStringLiteral(" (Ins)");
}

QString DeleteRecipientHint(const QString& formName, const QString& payeeWord, bool confirmDeletes)
{
    const QString word = confirmDeletes ? QStringLiteral("(with confirmation)") : QStringLiteral("(without confirmation)");
    return u'[' + formName + QStringLiteral("] Delete ") + payeeWord + QStringLiteral(" (Ctrl+Del)") + u'~' + word
           + QStringLiteral("|Delete ") + word;
}

// The texts depend on the arguments alone. New and Delete come from their own functions, because a
// change of settings renews these two without the rest.
TToolbarHints ToolbarHints(const QString& formName, const QString& payeeWord, bool autoInsert, bool confirmDeletes)
{
    const QString f = u'[' + formName + QStringLiteral("] ");
    TToolbarHints hints;
    hints.New = NewRecipientHint(formName, payeeWord, autoInsert);
    hints.Save = f + QStringLiteral("Save changes (F8)|Save changes (F8)");
    hints.Cancel = f + QStringLiteral("Cancel changes (Ctrl+F8, Esc)|Cancel changes (Ctrl+F8, Esc)");
    hints.Locate = u'[' + formName + QStringLiteral("] Locate") + PayeeArticle(payeeWord) + payeeWord
                   + QStringLiteral(" (F5)|Locate (F5)");
    hints.Delete = DeleteRecipientHint(formName, payeeWord, confirmDeletes);
    hints.Totals = f + QStringLiteral("Compute totals (F9)|Totals (F9)");
    hints.ControlReport = f + QStringLiteral("Control report (Ctrl+P)|Control report (Ctrl+P)");
    hints.PrintForms = f + QStringLiteral("Print forms (Ctrl+F)|Print forms (Ctrl+F)");
    hints.Efile = QStringLiteral("Electronic Reporting [") + formName + QStringLiteral("]~")
                  + QStringLiteral("Create (or append) the ") + AgencyWord(formName)
                  + QStringLiteral(" transmittal file (Ctrl+E)|Electronic reporting (Ctrl+E)");
    hints.Prior = QStringLiteral("|Prior (Page Up)");
    hints.Next = QStringLiteral("|Next (Page Down)");
    return hints;
}

// New, Locate, Delete and the reports need a table at rest, Save and Cancel an open edit or
// insert. Moving is allowed during an edit but not during an insert. In an empty table that may be
// changed, Browse leaves New alone enabled.
TToolbarEnabling ToolbarEnabling(TDataSetState state, int recordCount, bool canModify)
{
    const bool browse = state == TDataSetState::Browse;
    const bool editing = state == TDataSetState::Edit || state == TDataSetState::Insert;
    const bool records = recordCount > 0;
    TToolbarEnabling e;
    e.New = browse && canModify;
    e.Save = e.Cancel = editing;
    e.Locate = browse && records;
    e.Delete = browse && records && canModify;
    e.Reports = browse && records;
    e.Navigation = state != TDataSetState::Insert && records;
    e.FirstHint = editing ? QStringLiteral("|First record") : QStringLiteral("|First (Home)");
    e.LastHint = editing ? QStringLiteral("|Last record") : QStringLiteral("|Last (End)");
    return e;
}

// An empty result means no reminder. That is the case for a correction client, for the two forms
// named below, for a closed table and as soon as the table holds one return.
QString RollForwardReminder(const QString& caption, bool correctionClient, bool tableOpen, int recordCount)
{
    // The caption is cut at its first blank. "W-2 - ABC" gives the form "W-2" and the client "-
    // ABC", so the text reads "Selected Client ID - ABC". A caption without a blank is all form
    // and no client.
    const qsizetype blank = caption.indexOf(u' ');
    const QString form = blank < 0 ? caption : caption.left(blank);
    const QString client = blank < 0 ? QString() : caption.mid(blank + 1);
    if (form.isEmpty() || form == u"W-2C" || form == u"1097-BTC" || correctionClient || !tableOpen || recordCount > 0)
        return QString();
    return QStringLiteral("Selected Client ID ") + client + QStringLiteral("\r\n") + QStringLiteral("Selected Returns - ")
           + form + QStringLiteral("  (Depress ALT+F1 for IRS Instructions)") + QStringLiteral("\r\n\r\n")
           + QStringLiteral("In order to roll forward the selected client's ") + QStringLiteral("2011")
           + QStringLiteral(" returns, select") + QStringLiteral("\r\n\r\n")
           + QStringLiteral("\"Import -> Roll Forward Prior Year...\" ") + QStringLiteral("\r\n\r\n")
           + QStringLiteral("from the ") + form + QStringLiteral(" \"File\" menu.") + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Did you know that you can MINIMIZE KEYSTROKES by specifying which boxes ")
           + QStringLiteral("to use on Form ") + form + QStringLiteral("?  ")
           + QStringLiteral("Simply right-click your mouse on the caption of any ")
           + QStringLiteral("box in order to activate that box's \"Designate Tab Stop\" dialog.");
}

// ---- Creation ------------------------------------------------------------------------------

namespace {
constexpr int kFormWindowHelpTopic = 2010;
} // namespace

TTaxChild::TTaxChild(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false); // the MDI sub-window owns the window
    setObjectName(QStringLiteral("TaxChild"));
    setProperty("helpContext", kFormWindowHelpTopic); // F1 where no control has a topic of its own
    // Qt does not fill a child widget's background unless asked, so the white set in the palette
    // below depends on this flag.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFont(QFont(QStringLiteral("Courier New"), 12));
    resize(640, 480);
}

TTaxChildState TTaxChild::State() const
{
    // The values are matched by position, so this order has to follow the members of
    // TTaxChildState.
    return {FImporting, FBatchUpdating,      FPrintRun.Printing, FShowingTotals, FSaveAndInsert,
            FCreating,  FLocating,           FTinMatchingApplies, FPasswordProtected, FPrintRun.Totals1096};
}

// Covers a window that is destroyed without having been closed; after an accepted close FDestroyed
// is already set. The call names its class because the derived parts are gone by now and their
// overrides can no longer run.
TTaxChild::~TTaxChild()
{
    if (!FDestroyed) {
        FDestroyed = true;
        TTaxChild::FormDestroy();
    }
}

void TTaxChild::Create(int formTypeRow)
{
    // The check comes before any member is set, so a refused row leaves the window as it was.
    FormWindowType(formTypeRow); // a row without a window is refused here
    // Description() looks up its row by FTag, so the tag has to be set before the class name is
    // read from it.
    FTag = formTypeRow;
    setProperty(FormWindowTagProperty, formTypeRow);
    setObjectName(QLatin1String(Description().ClassName));
    FormCreate();
}

const TFormWindowType& TTaxChild::Description() const
{
    return FormWindowType(FTag);
}

// The active client is read at the moment of the call. The tables get this name once, in
// OpenFormTable.
QString TTaxChild::TableName() const
{
    return FormTypeRow(FTag).TablePrefix + SessionState().ActiveClientId;
}

// The form name must be known before OpenFormTable, since the BeforeOpen handler asks with it
// whether the form is locked. The saved order can be applied only after that, and the first return
// is then sought in that order.
void TTaxChild::FormCreate()
{
    FTemplate = std::make_unique<TFormImage>();
    if (auto* main = MainWindow()) {
        main->ShowNotification(QString(), QString());
        ResetPdfDriverSettings();
    }
    // Stays set until FormShow. Until then UpdateToolbarState returns at once, so the state and
    // count set below are just stored.
    FCreating = true;
    FWarningLog = std::make_unique<TfmErrorLog>();

    const FormType& type = FormTypeRow(FTag);
    FFormName = type.FormName;
    SetFormCode(Description().FormCode);
    SetTinMatchingApplies(type.TinMatching == QLatin1StringView("1"));
    FRecipientNoun = LoadStr(Description().PayeeWordId);
    FWarningLog->setWindowTitle(FFormName + QStringLiteral(" - ") + SessionState().ActiveClientId + QStringLiteral(" Warning Log"));
    // RollForwardReminder takes this title apart at its first blank, so the form name has to stay
    // in front.
    setWindowTitle(FFormName + QStringLiteral(" - ") + SessionState().ActiveClientId);

    OpenFormTable();
    SetPasswordProtected(!FormPassword().trimmed().isEmpty());
    ReadSavedOrder();
    txForm.First();
    SetDataState(DataSource.State());
    SetRecordCount(RecordCount());
}

// Prepares the window's tables and opens txForm. The handlers are attached before Open, because
// opening already calls BeforeOpen and AfterOpen. The shadow and fetch tables are connected here
// but not opened.
void TTaxChild::OpenFormTable()
{
    txForm.SetDatabase(&FWDM->ZOZEVidiRuroBase);
    txForm.SetTableName(TableName());
    txShadow.SetDatabase(&FWDM->ZOZEVidiRuroBase);
    txShadow.SetTableName(TableName());
    tbFetch.SetDatabase(&FWDM->ZOZEVidiRuroBase);
    tbFetchClient.SetDatabase(&FWDM->ZOZEVidiRuroBase);
    tbFetchClient.SetTableName(QStringLiteral("Client"));
    txForm.BeforeOpen = [this](TDataSet&) {
        // The lock is asked at each opening, so a change of it takes effect when the table is next
        // opened. An index already chosen survives a reopening; the default fills in where there
        // is none.
        txForm.SetReadOnly(IsFormLocked(FFormName));
        if (txForm.IndexName().isEmpty())
            txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
    };
    txForm.AfterOpen = [this](TDataSet&) { SetClientId(SessionState().ActiveClientId); };
    // One handler serves failed edits, posts and deletes alike, and its return value goes back to
    // the table.
    const auto onError = [this](TDataSet& dataSet, const EDatabaseError& error) { return DataSetEditError(dataSet, error); };
    txForm.OnEditError = onError;
    txForm.OnPostError = onError;
    txForm.OnDeleteError = onError;
    DataSource.SetDataSet(&txForm);
    DataSource.OnStateChange = [this](TDataSource&) { DataSourceStateChange(); };
    DataSource.OnDataChange = [this](TDataSource&, const TField* field) {
        // A change in a single field alters neither the count nor the return shown. The work below
        // is for changes reported without a field.
        if (field)
            return;
        SetRecordCount(RecordCount());
        ShowTinMatchStatus();
    };
    PrepareEDelivers();
    txForm.Open();
}

// The snapshot is renewed at each change of state. When an edit begins, nothing has been typed
// yet, so the text taken then is the one from before the edit.
void TTaxChild::DataSourceStateChange()
{
    SetDataState(DataSource.State());
    if (txForm.Active() && !txForm.IsEmpty())
        SetTinSnapshot(TinSnapshotText());
}

// Joins type, number and name without a separator. Values are trimmed, so outer blanks make no
// difference, and a field the table lacks adds nothing.
QString TTaxChild::TinSnapshotText()
{
    QString text;
    for (const char* name : {"TINType", "TIN", "Name1"})
        if (const TField* field = txForm.FindField(QLatin1String(name)))
            text += field->AsString().trimmed();
    return text;
}

// Reads what SaveOrder wrote, under the same two names. Index names are put in upper case before
// use, and without a saved value the default order applies.
void TTaxChild::ReadSavedOrder()
{
    const RegSettings settings;
    const QString className = Description().ClassName;
    const QString index = settings.ReadString(kTaxChildOrderSection, className, QStringLiteral("IX_DEFAULT")).toUpper();
    try {
        txForm.SetIndexName(index);
    } catch (const EDatabaseError&) {
        // An order this table does not have: the natural one.
        txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
    }
    // The index for locating is stored apart from the display order, under the class name with
    // "Locate" added. It may be empty.
    SetLocateIndex(settings.ReadString(kTaxChildOrderSection, className + QStringLiteral("Locate"), QString()).toUpper());
}

// Has to run while txForm is still open with the user's order, so FormDestroy calls it before
// closing the table.
void TTaxChild::SaveOrder()
{
    RegSettings settings;
    const QString className = Description().ClassName;
    settings.WriteString(kTaxChildOrderSection, className, txForm.IndexName());
    settings.WriteString(kTaxChildOrderSection, className + QStringLiteral("Locate"), FLocateIndex);
    settings.Flush();
}

void TTaxChild::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be hidden and shown again. The exchange lets FormShow run at the first showing
    // only.
    if (!std::exchange(FShown, true))
        FormShow();
}

// FCreating has to fall before UpdateToolbarState, which would otherwise return without doing
// anything. The reminder comes last, when the boxes and the tool bar are ready behind its message
// box.
void TTaxChild::FormShow()
{
    ApplyEditOptions();
    HookAmountFields();
    ApplySavedTabStops();
    WatchCaptions();
    FCreating = false;
    UpdateToolbarState();
    ShowRollForwardReminder();
}

// Replaces the way text becomes an amount in the currency fields. Fields of other types keep their
// own handling.
void TTaxChild::HookAmountFields()
{
    if (!txForm.Active())
        return;
    for (int i = 0; i < txForm.FieldCount(); ++i) {
        TField& field = txForm.Fields(i);
        if (field.DataType() != TFieldType::Currency)
            continue;
        // The typed amount through the shared parser, cents when no point was typed and the setting says so.
        const bool asTyped = AmountAsTyped(field.FieldName());
        // Whether a field is taken as typed is settled here once, but ImpliedDecimal is read at
        // each entry, so a changed setting applies to the next amount. With it on, "1,234" first
        // loses its comma and then becomes 12.34.
        field.OnSetText = [asTyped](TField& target, const QString& text) {
            target.SetAsCurrency(
                TextToFixed(TaxChildUngroupedAmount(text.trimmed()), !asTyped && DesktopSettings().ImpliedDecimal));
        };
    }
}

void TTaxChild::ShowRollForwardReminder()
{
    // Without an open client table, or with an empty one, the client is taken not to be a
    // correction client.
    bool correctionClient = false;
    if (FWDM && FWDM->Client.Active() && !FWDM->Client.IsEmpty())
        correctionClient = FWDM->Client.FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean();
    const QString text = RollForwardReminder(windowTitle(), correctionClient, txForm.Active(),
                                             txForm.Active() ? txForm.RecordCount() : 0);
    if (text.isEmpty())
        return;
    Prompter().Beep(TBeepKind::Default);
    ShowMessageBox(text, QStringLiteral("IMPORTANT - PLEASE READ"), mbOK, mbDefFirst, mbIconInformation);
}

// Runs whenever the window becomes active, as the tool bar, the state filter and the status shown
// are shared with the other windows. BindToolbar takes the bar first, because later updates are
// ignored for a window that does not own it.
void TTaxChild::FormActivate()
{
    ApplyEditOptions();
    if (FWDM)
        FWDM->FilterStateIds(SessionState().ActiveClientId);
    ShowTinMatchStatus();
    BindToolbar();
    SetDataState(DataSource.State());
    SetRecordCount(RecordCount());
    ReadEDeliveryFiler();
    // Refreshing is kept to Browse so that an edit or insert in progress is left alone.
    if (txForm.Active() && txForm.State() == TDataSetState::Browse)
        txForm.Refresh();
}

// ---- Closing and destruction -----------------------------------------------------------------

void TTaxChild::FormCloseQuery(bool& canClose)
{
    // The answer starts as no, so an early return or an exception keeps the window open. It turns
    // to yes in the last line alone.
    canClose = false;
    // A running import, batch update or print still uses this window and its table, so closing is
    // refused without a question.
    if (FImporting || FBatchUpdating || FPrintRun.Printing)
        return;
    const TDataSetState state = txForm.State();
    if (state == TDataSetState::Edit || state == TDataSetState::Insert) {
        // The window comes to the front first, so the user sees which changes the question is
        // about.
        raise();
        if (!ConfirmCancelChanges())
            return;
        txForm.Cancel();
    }
    canClose = true;
}

void TTaxChild::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    // An EAbort from the question counts as a no and must not travel on into Qt's event handling.
    try {
        FormCloseQuery(canClose);
    } catch (const EAbort&) {
        canClose = false;
    }
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // The window outlives its close, since WA_DeleteOnClose is off. The flag keeps a second close
    // and the destructor from running FormDestroy again.
    if (!std::exchange(FDestroyed, true))
        FormDestroy();
}

void TTaxChild::FormDestroy()
{
    FTemplate.reset();
    // Asked once at the start and kept: UnbindToolbar gives the bar up further down, yet the
    // return count at the end is still reset only by the window that had it.
    const bool owner = OwnsToolbar();
    if (auto* main = MainWindow(); main && owner) {
        main->ShowNotification(QString(), QString());
        main->ClearMessagePane();
    }
    if (tbFetch.Active())
        tbFetch.Close();
    if (tbFetchClient.Active())
        tbFetchClient.Close();
    // The order is a convenience and a failing close changes nothing stored:
    // the window's last steps run in every case.
    try {
        if (txForm.Active())
            SaveOrder();
    } catch (...) {
    }
    try {
        // An edit may still be open when the window is destroyed without a close query. Cancel
        // drops it before the table closes.
        txForm.Cancel();
        txForm.Close();
        if (txShadow.Active())
            txShadow.Close();
    } catch (...) {
    }
    FWarningLog.reset();
    if (auto* main = MainWindow()) {
        ResetPdfDriverSettings();
        // This window is in the list until ForgetFormWindow below, so it is taken out by hand. If
        // no other form window is left and the program is not closing, the client register opens
        // instead.
        QList<QWidget*> others = main->FormWindows();
        others.removeAll(this);
        if (others.isEmpty() && !main->Closing() && FWDM && FWDM->Client.Active())
            main->OpenClientRegister();
    }
    UnbindToolbar();
    if (auto* main = MainWindow()) {
        main->ForgetFormWindow(this);
        if (owner)
            main->ShowReturnCount(0);
    }
    // UnbindToolbar leaves the owner in place when there is no main window, so it is cleared here
    // as well.
    if (TaxChildToolbarOwner == this)
        TaxChildToolbarOwner = nullptr;
}

// ---- Messages of the main window ---------------------------------------------------------------

bool TTaxChild::event(QEvent* event)
{
    // The main window's two messages end here. Everything else goes on to QWidget.
    if (event->type() == RefreshSettingsEvent) {
        WMRefreshHints();
        return true;
    }
    if (event->type() == RefreshTableEvent) {
        WMRefreshData();
        return true;
    }
    return QWidget::event(event);
}

void TTaxChild::WMRefreshHints()
{
    // The hints on the shared buttons belong to the window that owns them, so other windows leave
    // them alone. The edit options concern the boxes and are renewed in any case.
    if (OwnsToolbar()) {
        UpdateDeleteHint();
        UpdateNewHint();
    }
    ApplyEditOptions();
}

void TTaxChild::WMRefreshData()
{
    if (txForm.Active() && txForm.State() == TDataSetState::Browse)
        txForm.Refresh();
}

// Runs at the first showing, at each activation and after a change of settings. It sets colours
// and capitalizing outright rather than adding to them, so repeating it is harmless.
void TTaxChild::ApplyEditOptions()
{
    for (TwwDBUCEdit* edit : findChildren<TwwDBUCEdit*>()) {
        QPalette palette = edit->palette();
        // A box the form colours for the client's settings keeps that colour.
        const QVariant own = edit->property("baseColour");
        palette.setColor(QPalette::Base, own.isValid() ? own.value<QColor>() : QColor(Qt::white));
        edit->setPalette(palette);
        // A box that says it holds no name or address (a TIN, a code) keeps what is typed.
        const QVariant capitalizing = edit->property("capitalizing");
        // A box without the property follows the setting. One that says false is never
        // capitalized, even with the setting on.
        edit->SetCapitalizeFirst(DesktopSettings().CapitalizeFirst && (!capitalizing.isValid() || capitalizing.toBool()));
    }
}

// ---- Tool bar ----------------------------------------------------------------------------------

TToolButton* TTaxChild::Button(int slot) const
{
    auto* const main = MainWindow();
    if (!main)
        return nullptr;
    // The slots are the first buttons of the shared tool bar, in its order.
    static_assert(int(TFormButton::New) == tsNew && int(TFormButton::Cancel) == tsCancel);
    // The cast below turns a slot number straight into a TFormButton, so both lists must keep the
    // same order. The assertion above holds New and Cancel in place.
    if (slot < 0 || slot >= ToolbarSlotCount)
        return nullptr;
    return main->FormButton(TFormButton(slot));
}

// Just stores the handler. The button itself gets it at the next BindToolbar, and a slot out of
// range is ignored.
void TTaxChild::SetToolbarAction(int slot, THandler handler)
{
    if (slot < 0 || slot >= ToolbarSlotCount)
        return;
    FToolbarActions[slot] = std::move(handler);
}

bool TTaxChild::OwnsToolbar() const
{
    return TaxChildToolbarOwner == this;
}

void TTaxChild::BindToolbar()
{
    auto* const main = MainWindow();
    if (!main)
        return;
    // Takes the bar over from whichever window had it. This must come before UpdateToolbarState at
    // the end, which does nothing for a window that is not the owner.
    TaxChildToolbarOwner = this;
    // A slot without a handler also overwrites the button, so no action of the previous window
    // stays behind.
    for (int slot = 0; slot < ToolbarSlotCount; ++slot)
        Button(slot)->OnClick = FToolbarActions[slot];
    // These handlers hold a plain pointer to the window, so UnbindToolbar has to remove them
    // before the window goes.
    main->FormButton(TFormButton::First)->OnClick = [this] { GoFirstRecord(); };
    main->FormButton(TFormButton::Prior)->OnClick = [this] { GoPriorRecord(); };
    main->FormButton(TFormButton::Next)->OnClick = [this] { GoNextRecord(); };
    main->FormButton(TFormButton::Last)->OnClick = [this] { GoLastRecord(); };

    const TToolbarHints hints = ToolbarHints(FFormName, FRecipientNoun, DesktopSettings().AutoInsert, DesktopSettings().ConfirmDeletes);
    UpdateNewHint();
    main->FormButton(TFormButton::Save)->SetHint(hints.Save);
    main->FormButton(TFormButton::Cancel)->SetHint(hints.Cancel);
    main->FormButton(TFormButton::Locate)->SetHint(hints.Locate);
    UpdateDeleteHint();
    main->FormButton(TFormButton::Totals)->SetHint(hints.Totals);
    main->FormButton(TFormButton::ControlReport)->SetHint(hints.ControlReport);
    main->FormButton(TFormButton::PrintForms)->SetHint(hints.PrintForms);
    main->FormButton(TFormButton::Efile)->SetHint(hints.Efile);
    main->FormButton(TFormButton::Prior)->SetHint(hints.Prior);
    main->FormButton(TFormButton::Next)->SetHint(hints.Next);
    UpdateToolbarState();
}

void TTaxChild::UnbindToolbar()
{
    // The window's own handlers are dropped in any case. The shared buttons are touched only while
    // they still carry this window's handlers.
    for (THandler& handler : FToolbarActions)
        handler = nullptr;
    // Qt activates the next window before this one goes: its buttons stay.
    auto* const main = MainWindow();
    if (!main || !OwnsToolbar())
        return;
    for (TToolButton* button : main->FormCommandButtons()) {
        button->OnClick = nullptr;
        button->SetHint(QString());
        button->setEnabled(false);
    }
    TaxChildToolbarOwner = nullptr;
}

void TTaxChild::UpdateToolbarState()
{
    // During these runs the buttons stay as they are. Whoever clears one of the flags has to call
    // this again, as FormShow does after FCreating.
    if (FImporting || FBatchUpdating || FPrintRun.Printing || FShowingTotals || FSaveAndInsert || FCreating || FLocating)
        return;
    auto* const main = MainWindow();
    if (!main || !OwnsToolbar())
        return;
    const TToolbarEnabling e = ToolbarEnabling(FDataState, FRecordCount, CanModify());
    // The places follow the slot numbers: New, Locate, Delete, four report commands in slots 3 to
    // 6, then Save and Cancel. A new slot needs its value at the matching place.
    const bool bySlot[ToolbarSlotCount] = {e.New, e.Locate, e.Delete, e.Reports, e.Reports,
                                           e.Reports, e.Reports, e.Save, e.Cancel};
    // An empty slot leaves its button disabled.
    for (int slot = 0; slot < ToolbarSlotCount; ++slot)
        Button(slot)->setEnabled(bySlot[slot] && Button(slot)->HasClickHandler());
    // First all four get the general answer. UpdateNavButtons then switches off those that lead
    // past an end of the table.
    for (TFormButton button : {TFormButton::First, TFormButton::Prior, TFormButton::Next, TFormButton::Last})
        main->FormButton(button)->setEnabled(e.Navigation);
    main->FormButton(TFormButton::First)->SetHint(e.FirstHint);
    main->FormButton(TFormButton::Last)->SetHint(e.LastHint);
    if (e.Navigation)
        UpdateNavButtons();
}

// Each of the Go methods calls this after its move, because whether an end has been reached
// depends on the new position.
void TTaxChild::UpdateNavButtons()
{
    auto* const main = MainWindow();
    if (!main || !OwnsToolbar() || !txForm.Active())
        return;
    main->FormButton(TFormButton::First)->setEnabled(!txForm.Bof());
    main->FormButton(TFormButton::Prior)->setEnabled(!txForm.Bof());
    main->FormButton(TFormButton::Next)->setEnabled(!txForm.Eof());
    main->FormButton(TFormButton::Last)->setEnabled(!txForm.Eof());
}

// Does not ask who owns the bar; the callers see to that. BindToolbar calls it after taking the
// bar, WMRefreshHints after checking.
void TTaxChild::UpdateNewHint()
{
    if (auto* main = MainWindow())
        main->FormButton(TFormButton::New)
            ->SetHint(NewRecipientHint(FFormName, FRecipientNoun, DesktopSettings().AutoInsert));
}

void TTaxChild::UpdateDeleteHint()
{
    if (auto* main = MainWindow())
        main->FormButton(TFormButton::Delete)
            ->SetHint(DeleteRecipientHint(FFormName, FRecipientNoun, DesktopSettings().ConfirmDeletes));
}

void TTaxChild::GoFirstRecord()
{
    txForm.First();
    UpdateNavButtons();
}

void TTaxChild::GoPriorRecord()
{
    txForm.Prior();
    UpdateNavButtons();
}

void TTaxChild::GoNextRecord()
{
    txForm.Next();
    UpdateNavButtons();
}

void TTaxChild::GoLastRecord()
{
    txForm.Last();
    UpdateNavButtons();
}

// The state is kept in a member because UpdateToolbarState reads that and not the table.
// SetRecordCount does the same for the count.
void TTaxChild::SetDataState(TDataSetState state)
{
    FDataState = state;
    UpdateToolbarState();
}

void TTaxChild::SetRecordCount(int count)
{
    FRecordCount = count;
    UpdateToolbarState();
}

// A closed table counts as empty, so the tool bar offers neither moving nor reports for it.
int TTaxChild::RecordCount()
{
    return txForm.Active() ? txForm.RecordCount() : 0;
}

bool TTaxChild::CanModify() const
{
    return txForm.Active() && txForm.CanModify();
}

void TTaxChild::StepProgress(int step, int count)
{
    // The step is tested for zero before the division. With a step of 50 the pane changes at 100
    // but not at 120; a step of 0 shows no progress.
    if (auto* main = MainWindow(); main && step != 0 && count % step == 0)
        main->ShowReturnCount(count);
}

void TTaxChild::ShowTinMatchStatus()
{
    auto* const main = MainWindow();
    if (!main)
        return;
    if (!txForm.Active() || !!txForm.IsEmpty()) {
        // Without a current return the number passed is -1. That differs from the 0 passed further
        // down when the table has no BulkTinId field.
        main->ShowTinMatchStatus(FTinMatchingApplies, QString(), -1);
        return;
    }
    const TField* id = txForm.FindField(QStringLiteral("BulkTinId"));
    const TField* result = txForm.FindField(QStringLiteral("BulkTinResult"));
    main->ShowTinMatchStatus(FTinMatchingApplies, result ? result->AsString() : QString(),
                             id ? id->AsInteger() : 0);
}

void TTaxChild::EditCurrentClient()
{
    // The client dialog on the active client's row of the register (the
    // register's search keeps its order).
    if (fwLocateClient && fwLocateClient->LocateClient(SessionState().ActiveClientId)) {
        // Acts on the row that LocateClient has just found, so the search must come first. If it
        // finds nothing, the register opens instead.
        fwLocateClient->ActionEditClientExecute();
        return;
    }
    if (auto* main = MainWindow())
        main->OpenClientRegister();
}

// ---- Tab stops -----------------------------------------------------------------------------------

QString TTaxChild::TabStopSection() const
{
    // Built on the form's name, unlike the saved order, which goes by the window's class name. For
    // W-2 the section is "Forms\FW2012\W-2".
    return kTaxChildOrderSection + u'\\' + FFormName;
}

// The section lists the boxes taken out of the tab order, one value name a box. A box that is not
// listed keeps its tab stop.
void TTaxChild::ApplySavedTabStops()
{
    RegSettings settings;
    const QString section = TabStopSection();
    QStringList names = settings.ReadSection(section);
    // An existing section means that this year's choices were made, even if none is left. Only a
    // missing one lets last year's be copied.
    if (names.isEmpty() && !settings.SectionExists(section)) {
        // First use this year: last year's choices, for the boxes this window has.
        names.clear();
        for (const QString& name : settings.ReadSection(kTaxChildPriorTabStops + FFormName))
            if (findChild<QWidget*>(name))
                names << name;
        for (const QString& name : std::as_const(names))
            settings.WriteString(section, name, QString());
        // With nothing to copy, the marker still creates the section, so last year's choices are
        // not looked up again next time.
        if (names.isEmpty())
            settings.WriteString(section, kTaxChildTabStopMarker, QString());
        settings.Flush();
    }
    for (const QString& name : std::as_const(names)) {
        QWidget* control = findChild<QWidget*>(name);
        // Passes over the marker, boxes this window does not have and controls that must keep
        // their tab stop whatever is stored.
        if (!control || name == kTaxChildTabStopMarker || KeepsTabStop(control))
            continue;
        // The Tab key now skips the control, but a click still reaches it.
        control->setFocusPolicy(Qt::ClickFocus);
        TaxChildRecolourCaption(control, false);
    }
}

// Sends the mouse presses on panels and labels through eventFilter. Removing the filter first
// leaves one per caption even if this runs again.
void TTaxChild::WatchCaptions()
{
    for (QWidget* caption : findChildren<QWidget*>()) {
        if (qobject_cast<TTaxPanel*>(caption) || qobject_cast<QLabel*>(caption)) {
            caption->removeEventFilter(this);
            caption->installEventFilter(this);
        }
    }
}

bool TTaxChild::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // An abort inside the dialog ends just the dialog. The right click counts as handled
            // either way, so the caption does not see it; other buttons pass through.
            try {
                SetReleaseTabStop(qobject_cast<QWidget*>(watched));
            } catch (const EAbort&) {
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The choice is made for a whole box: all its named controls are released or restored together, on
// screen and in the settings.
void TTaxChild::SetReleaseTabStop(QWidget* clicked)
{
    if (!clicked || !fmCustomizeTabStops)
        return;
    // A label's box is its panel.
    QWidget* box = qobject_cast<QLabel*>(clicked) ? clicked->parentWidget() : clicked;
    // A label placed directly on the window has the window as its parent and so belongs to no box.
    if (!box || box == this)
        return;
    QString caption;
    if (auto* panel = qobject_cast<TTaxPanel*>(box))
        caption = panel->Caption();
    const QList<QWidget*> controls = TaxChildWindowControls(box);
    // One control that must keep its tab stop is enough to leave the whole box unchanged, without
    // a dialog.
    if (std::any_of(controls.begin(), controls.end(), [this](QWidget* control) { return KeepsTabStop(control); }))
        return;
    // A box without a caption borrows the first tool tip among its controls, less a closing bar:
    // "Wages|" becomes "Wages".
    if (caption.isEmpty()) {
        for (QWidget* control : controls)
            if (!control->toolTip().isEmpty()) {
                caption = control->toolTip();
                if (caption.endsWith(u'|'))
                    caption.chop(1);
                break;
            }
    }
    TfmCustomizeTabStops& popup = *fmCustomizeTabStops;
    popup.SetBoxCaption(caption);
    // The dialog object is shared by the form windows, so the last choice is cleared before the
    // box's present state is passed in.
    popup.ClearChoice();
    for (QWidget* control : controls)
        popup.SetCurrentTabStop(control->focusPolicy() & Qt::TabFocus);
    popup.SetPosition(box->mapToGlobal(QPoint(0, 0)));
    if (Prompter().RunDialog(popup) != QDialog::Accepted)
        return;
    const bool tabStop = popup.IsTabStop();
    RegSettings settings;
    const QString section = TabStopSection();
    for (QWidget* control : controls) {
        // StrongFocus takes both Tab and click, ClickFocus the click alone.
        control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        control->setFocus();
        // Puts the mouse pointer 5 pixels left of the control at half its height; for a height of
        // 20 that is the point (-5, 10).
        QCursor::setPos(control->mapToGlobal(QPoint(-5, control->height() / 2)));
        TaxChildRecolourCaption(control, tabStop);
        // The value's name alone says that a box is released; its content is empty. Restoring a
        // box therefore means deleting its value.
        if (tabStop)
            settings.DeleteValue(section, control->objectName());
        else
            settings.WriteString(section, control->objectName(), QString());
    }
    // Restoring the last released box could leave the section empty and so lost.
    // ApplySavedTabStops would then take this for a first use and bring last year's choices back.
    if (settings.ReadSection(section).isEmpty())
        settings.WriteString(section, kTaxChildTabStopMarker, QString());
    settings.Flush();
}

#include "moc_fmTxChild.cpp"
