// The template's menus, keys and record commands: New, Save, Cancel, Delete,
// Exit, Edit Filer and Customize, and the enabling of every item.
#include "frame/fmFormTemplate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <span>

#include "foundation/DeferredClose.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"
#include "foundation/WaitCursor.h"
#include "frame/FormMenus.h"
#include "frame/FormWindows.h"
#include "platform/Abort.h"

// ---- Building ---------------------------------------------------------------------------------------

QMenu* TFormTemplate::AddMenu(const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(name);
    // The menu's title action carries the same name, so that it too can be found by it.
    menu->menuAction()->setObjectName(name);
    return menu;
}

// Makes an item and enters it in two maps: FItems finds it by name for connecting and enabling,
// FItemMenus tells which menu it sits in, so that RunItem can apply that menu's rules before a
// shortcut runs it. An item missing from the second map cannot be reached by keys.
QAction* TFormTemplate::AddItem(QMenu* menu, const QString& name, const QString& caption, const QString& keys,
                                bool separatorAfter)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!keys.isEmpty()) {
        // The window dispatches its shortcuts itself, after the menu's enabling.
        item->setShortcut(QKeySequence(keys));
        item->setShortcutContext(Qt::WidgetShortcut);
    }
    if (separatorAfter)
        menu->addSeparator();
    FItems.insert(name, item);
    FItemMenus.insert(item, menu);
    return item;
}

void TFormTemplate::BuildMenus()
{
    const TFormMenus menus = MenusOf(FDescription);
    const auto add = [this](QMenu* menu, std::span<const TMenuRow> rows) {
        for (const TMenuRow& row : rows) {
            if (!ShowsMenuRow(FDescription, row)) {
                // The separator after a row left out stays, after the row before it.
                if (row.SeparatorAfter && !menu->actions().isEmpty() && !menu->actions().constLast()->isSeparator())
                    menu->addSeparator();
                continue;
            }
            AddItem(menu, QLatin1String(row.Name), MenuRowCaption(FDescription, row), QLatin1String(row.Keys),
                    row.SeparatorAfter);
            // Remembered by name, so that HandlerItem refuses it when the handlers are connected.
            if (row.Later)
                FLaterItems.insert(QLatin1String(row.Name));
        }
    };
    muMainFile = AddMenu(QStringLiteral("muMainFile"), QStringLiteral("&File"));
    // The File menu is filled in three steps, since items appear in the order they are added: the
    // head rows, the Import submenu, then the tail rows.
    add(muMainFile, menus.FileHead);
    muMainFileImport = AddMenu(QStringLiteral("muMainFileImport"), QStringLiteral("Import"));
    muMainFile->addMenu(muMainFileImport);
    // The submenu does not go through AddItem, so its title action is entered in both maps by
    // hand, as an item of File.
    FItems.insert(QStringLiteral("muMainFileImport"), muMainFileImport->menuAction());
    FItemMenus.insert(muMainFileImport->menuAction(), muMainFile);
    add(muMainFileImport, menus.Import);
    add(muMainFile, menus.FileTail);
    if (QAction* exit = MenuItem(QStringLiteral("muMainFileExit")))
        muMainFile->setDefaultAction(exit);

    muMainOrderBy = AddMenu(QStringLiteral("muMainOrderBy"), QStringLiteral("&Order By"));
    // The index name travels in the item's data. OrderBy gets it when the item is chosen, and
    // muMainOrderByClick compares it with the current order to set the check mark.
    for (const TOrderRow& row : menus.Orders) {
        if (!ShowsOrderRow(FDescription, row))
            continue;
        QAction* item = AddItem(muMainOrderBy, QLatin1String(row.Name), OrderRowCaption(FDescription, row));
        item->setCheckable(true);
        item->setData(QLatin1String(row.Index));
    }
    muMainSecurity = AddMenu(QStringLiteral("muMainSecurity"), QStringLiteral("&Security"));
    // These two are added whatever the description says, which lets muMainSecurityClick use them
    // without a null check.
    AddItem(muMainSecurity, QStringLiteral("muMainSecuritySetPassword"), QStringLiteral("Set Password..."));
    AddItem(muMainSecurity, QStringLiteral("muMainSecurityClearPassword"), QStringLiteral("Clear Password..."));
    muMainTools = AddMenu(QStringLiteral("muMainTools"), QStringLiteral("&Tools"));
    add(muMainTools, menus.Tools);

    // Items are enabled at the moment a menu opens, not when the record changes. For shortcuts,
    // where no menu opens, EnableMenu calls the same methods.
    connect(muMainFile, &QMenu::aboutToShow, this, &TFormTemplate::muMainFileClick);
    connect(muMainFileImport, &QMenu::aboutToShow, this, &TFormTemplate::muMainFileImportClick);
    connect(muMainOrderBy, &QMenu::aboutToShow, this, &TFormTemplate::muMainOrderByClick);
    connect(muMainSecurity, &QMenu::aboutToShow, this, &TFormTemplate::muMainSecurityClick);
    connect(muMainTools, &QMenu::aboutToShow, this, &TFormTemplate::muMainToolsClick);
    // One table serves every form: a name whose row was left out, or is marked Later, is passed
    // over by ConnectItem.
    const std::pair<const char*, void (TFormTemplate::*)()> handlers[] = {
        {"muMainFileNew", &TFormTemplate::muMainFileNewClick},
        {"muMainFileDelete", &TFormTemplate::muMainFileDeleteClick},
        {"muMainFileTotals", &TFormTemplate::muMainFileTotalsClick},
        {"muMainFilePrintControl", &TFormTemplate::muMainFilePrintControlClick},
        {"muMainFileRegisterListing", &TFormTemplate::muMainFileRegisterListingClick},
        {"muMainFileMissingTINReport", &TFormTemplate::muMainFileMissingTINReportClick},
        {"muMainFileTINErrorReport", &TFormTemplate::muMainFileTINErrorReportClick},
        {"muMainFileCFSPExceptionReport", &TFormTemplate::muMainFileCFSPExceptionReportClick},
        {"muMainToolsVerify", &TFormTemplate::muMainToolsVerifyClick},
        {"muMainFilePrintForms", &TFormTemplate::muMainFilePrintFormsClick},
        {"muMainFilePrintSelectedRecord", &TFormTemplate::muMainFilePrintSelectedRecordClick},
        {"muMainFileSaveChanges", &TFormTemplate::muMainFileSaveChangesClick},
        {"muMainFileCancelChanges", &TFormTemplate::muMainFileCancelChangesClick},
        {"muMainFileExit", &TFormTemplate::muMainFileExitClick},
        {"muMainFileCustomize", &TFormTemplate::muMainFileCustomizeClick},
        {"muMainFileBackup", &TFormTemplate::muMainFileBackupClick},
        {"muMainFileRestore", &TFormTemplate::muMainFileRestoreClick},
        {"muMainFileExport", &TFormTemplate::muMainFileExportClick},
        {"muMainFilePrintandMail", &TFormTemplate::muMainFilePrintandMailClick},
        {"muMainFileMagMedia", &TFormTemplate::muMainFileMagMediaClick},
    };
    for (const auto& [name, handler] : handlers)
        ConnectItem(name, handler);
    // Takes a sender argument and so does not fit the table above; from the menu there is no
    // sender to pass on.
    if (QAction* client = HandlerItem("muMainFileClient"))
        connect(client, &QAction::triggered, this, [this] { muMainFileClientClick(nullptr); });
}

// A Later row keeps its caption, keys and enabling; nothing of the template runs from it.
QAction* TFormTemplate::HandlerItem(const char* name) const
{
    const QString item = QLatin1String(name);
    return FLaterItems.contains(item) ? nullptr : MenuItem(item);
}

// Connects an item to one of the template's methods. If the item is absent or marked Later,
// nothing is connected and nothing is reported. An abort inside the command ends it quietly; other
// exceptions go on.
void TFormTemplate::ConnectItem(const char* name, void (TFormTemplate::*handler)())
{
    if (QAction* item = HandlerItem(name))
        connect(item, &QAction::triggered, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const EAbort&) {
            }
        });
}

// Like ConnectItem, but looks the item up with MenuItem, so Later rows are found as well: this is
// how a row that the template itself does not run can be given an action.
void TFormTemplate::ConnectOwnItem(const char* name, std::function<void()> handler)
{
    if (QAction* item = MenuItem(QLatin1String(name)))
        connect(item, &QAction::triggered, this, [handler = std::move(handler)] {
            try {
                handler();
            } catch (const EAbort&) {
            }
        });
}

QAction* TFormTemplate::MenuItem(const QString& name) const
{
    // An unknown name gives null, and callers use that as the test for a row this form does not
    // have.
    return FItems.value(name);
}

// ---- Enabling -----------------------------------------------------------------------------------------

TMenuState TFormTemplate::MenuState()
{
    // Gathered afresh on each call, from the table, the client and the settings as they are now.
    return {.Open = txForm.Active(),
            .Browsing = Browsing(),
            .Editing = Editing(),
            .Idle = Idle(),
            .CanModify = CanModify(),
            .Records = RecordCount(),
            .CorrectionClient = TReturnRules::CorrectionClient(),
            .CfspReportAlways = FDescription.Identity.CfspReport == TCfspReportEnabling::Always,
            .ClientCfsp = TReturnRules::ClientFlag(QStringLiteral("CFSP")),
            .PrinterType = char(PrinterSettings().ConfigLGD.toLatin1())};
}

// The rule of each row, then the client's flag, then the control it follows.
void TFormTemplate::EnableRows(std::span<const TMenuRow> rows)
{
    // Taken once before the loop, so that all the rows are judged by the same state.
    const TMenuState state = MenuState();
    for (const TMenuRow& row : rows) {
        QAction* item = MenuItem(QLatin1String(row.Name));
        if (!item)
            continue;
        // Each test can only switch the item off: the client flag and the followed control are
        // looked at only while the item is still on.
        bool on = MenuRuleHolds(row.Rule, state);
        if (on && row.NeedsClientFlag)
            on = TReturnRules::ClientFlag(QLatin1String(row.NeedsClientFlag));
        if (on && row.FollowsControl) {
            const QWidget* control = Control(QLatin1String(row.FollowsControl));
            // A followed control that this form does not have counts as disabled.
            on = control && control->isEnabled();
        }
        item->setVisible(MenuRowShown(row, state));
        // A row with this rule is shown or hidden above, and its enabled state is left as it was.
        if (row.Rule != TMenuRule::VisibleWithRecords)
            item->setEnabled(on);
    }
}

void TFormTemplate::muMainFileClick()
{
    const TFormMenus menus = MenusOf(FDescription);
    EnableRows(menus.FileHead);
    EnableRows(menus.FileTail);
    // Import is a submenu and not a row, so EnableRows does not reach it. RunItem reads this state
    // before it runs an import by keys.
    muMainFileImport->menuAction()->setEnabled(Browsing() && CanModify());
    if (QAction* client = MenuItem(QStringLiteral("muMainFileClient"))) {
        // Set at each opening, because the active client can change while the window lives.
        client->setText(QStringLiteral("Edit Filer \"") + SessionState().ActiveClientId + u'"');
        client->setStatusTip(LoadStr(533));
    }
    if (QAction* item = MenuItem(QStringLiteral("muMainFileNew"))) {
        // The picture follows the setting as it is now; the property keeps the number beside the
        // icon made from it.
        item->setProperty("imageIndex", DesktopSettings().AutoInsert ? 50 : 1);
        item->setIcon(MenuGlyph(DesktopSettings().AutoInsert ? 50 : 1));
    }
    if (QAction* item = MenuItem(QStringLiteral("muMainFileDelete"))) {
        item->setProperty("imageIndex", DesktopSettings().ConfirmDeletes ? 3 : 49);
        item->setIcon(MenuGlyph(DesktopSettings().ConfirmDeletes ? 3 : 49));
        item->setStatusTip(DesktopSettings().ConfirmDeletes ? QStringLiteral("(with confirmation)") : QStringLiteral("(without confirmation)"));
    }
}

void TFormTemplate::muMainFileImportClick()
{
    EnableRows(MenusOf(FDescription).Import);
}

void TFormTemplate::muMainToolsClick()
{
    EnableRows(MenusOf(FDescription).Tools);
}

void TFormTemplate::muMainOrderByClick()
{
    // Changing the order asks for more than OrderBy itself tests: the window must be idle as well
    // as browsing.
    const bool enabled = Browsing() && Idle();
    for (QAction* item : muMainOrderBy->actions()) {
        item->setEnabled(enabled);
        // If the table is in an order that has no item here, none is checked.
        item->setChecked(item->data().toString() == txForm.IndexName());
    }
}

void TFormTemplate::muMainSecurityClick()
{
    const bool open = CanModify() && Browsing();
    const bool hasPassword = IsNotBlank(TReturnRules::ClientText(FormPasswordField(Tag())));
    // Only one of the two can be on. With a password set, Set is off and Clear is on; without one
    // it is the other way round; while a return is being edited both are off.
    MenuItem(QStringLiteral("muMainSecuritySetPassword"))->setEnabled(open && !hasPassword);
    MenuItem(QStringLiteral("muMainSecurityClearPassword"))->setEnabled(open && hasPassword);
}

// Does for a shortcut what opening the menu does for the mouse. A menu that is none of these five
// is left as it is.
void TFormTemplate::EnableMenu(QMenu* menu)
{
    if (menu == muMainFile)
        muMainFileClick();
    else if (menu == muMainFileImport)
        muMainFileImportClick();
    else if (menu == muMainOrderBy)
        muMainOrderByClick();
    else if (menu == muMainSecurity)
        muMainSecurityClick();
    else if (menu == muMainTools)
        muMainToolsClick();
}

// Returns true only if an item was really run. Keys that belong to no item, or to one that is
// disabled now, give false.
bool TFormTemplate::RunShortcut(const QKeySequence& keys)
{
    QAction* item = ItemOfKeys(keys);
    return item && RunItem(item);
}

// The map is keyed by action, so the search does not follow the order of the menus: keys must
// belong to one item only, or the one found is not predictable. Items without keys are passed
// over, so an empty sequence matches nothing.
QAction* TFormTemplate::ItemOfKeys(const QKeySequence& keys) const
{
    for (auto found = FItemMenus.constBegin(); found != FItemMenus.constEnd(); ++found)
        if (!found.key()->shortcut().isEmpty() && found.key()->shortcut() == keys)
            return found.key();
    return nullptr;
}

// The keys of the window's items are the window's: neither the main window's
// shortcuts nor the MDI frame's (whose Close is Ctrl+W) take them.
bool TFormTemplate::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride
        && ItemOfKeys(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()))) {
        // Accepting this event tells Qt to deliver the keys as an ordinary key press and not to
        // fire a shortcut. Keys of a disabled item are claimed too, since ItemOfKeys does not look
        // at the enabling.
        event->accept();
        return true;
    }
    return TTaxChild::event(event);
}

bool TFormTemplate::RunItem(QAction* item)
{
    QMenu* menu = item ? FItemMenus.value(item) : nullptr;
    if (!menu)
        return false;
    if (menu == muMainFileImport) {
        // With the mouse, a disabled Import entry keeps the submenu shut. Keys bypass that, so
        // File is enabled first and the entry tested here.
        muMainFileClick();
        if (!muMainFileImport->menuAction()->isEnabled())
            return false;
    }
    // The item's enabling can date from the last time its menu was opened, so it is renewed before
    // it is relied on.
    EnableMenu(menu);
    if (!item->isEnabled() || !item->isVisible())
        return false;
    item->trigger();
    return true;
}

// ---- Keys -------------------------------------------------------------------------------------------------

bool TFormTemplate::FormKeyPress(QKeyEvent* event)
{
    const bool swallowed = HandleFormKeyPress(this, event, DesktopSettings().EnterIsTab, DesktopSettings().AutoMaticReturn);
    // Looked up only after the key was handled, since that can move the focus, for example when
    // Enter acts as Tab. A focus outside this window is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        ParkCursorAtEditEnd(focused);
    return swallowed;
}

bool TFormTemplate::FormKeyDown(QKeyEvent* event)
{
    const TDataSetState state = txForm.State();
    const bool browse = state == TDataSetState::Browse;
    const bool edit = state == TDataSetState::Edit;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape closes a window that is browsing and takes back a pending insert or edit. The
        // false result lets the key go on.
        if (browse)
            muMainFileExitClick();
        else if (Editing())
            CancelEdit();
        return false;
    case Qt::Key_PageUp:
        // A changed record is saved before moving. If the save raises an error, the window stays
        // on the record. During an insert the key does nothing here.
        if (edit)
            txForm.Post();
        // Tests the state read at the top, not the one after Post, so a record that was just saved
        // still counts as an edit and the move goes ahead.
        if (!browse && !edit)
            return false;
        GoPriorRecord();
        return true;
    case Qt::Key_PageDown:
        if (edit)
            txForm.Post();
        if (!browse && !edit)
            return false;
        GoNextRecord();
        return true;
    case Qt::Key_Home:
        // Home and End move between records only while browsing; during an edit they stay with the
        // box the cursor is in.
        if (!browse)
            return false;
        GoFirstRecord();
        return true;
    case Qt::Key_End:
        if (!browse)
            return false;
        GoLastRecord();
        return true;
    case Qt::Key_F8:
        // F8 saves a new record as well as a changed one, but does not start the next one as Save
        // can.
        if (Editing())
            txForm.Post();
        return false;
    default:
        return false;
    }
}

// Returns true for a label that is in the list even if its control is missing or disabled: the
// click is then used up without moving the focus.
bool TFormTemplate::FocusLabelControl(QWidget* label)
{
    for (const TLabelFocus& row : FDescription.Entry.LabelFocus)
        if (label->objectName() == QLatin1String(row.Label)) {
            if (QWidget* control = Control(QLatin1String(row.Control)); control && control->isEnabled())
                control->setFocus(Qt::MouseFocusReason);
            return true;
        }
    return false;
}

void TFormTemplate::SetPanelControlFocus(QWidget* panel)
{
    if (!qobject_cast<TTaxPanel*>(panel))
        return;
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Takes the first direct child that has a name, accepts the focus and is enabled. Children
        // without a name are passed over.
        if (child->objectName().isEmpty() || child->focusPolicy() == Qt::NoFocus || !child->isEnabled())
            continue;
        child->setFocus(Qt::MouseFocusReason);
        return;
    }
}

void TFormTemplate::ControlHovered(QWidget* control)
{
    for (const THoverFocus& hover : FDescription.Entry.HoverFocus)
        if (control->objectName() == QLatin1String(hover.Hovered)) {
            FocusControl(QLatin1String(hover.Focused));
            // The first match wins, so the focus moves at most once; the State ID hint below is
            // handled either way.
            break;
        }
    if (FDescription.Entry.StateIdHints)
        ShowStateIdHint(control);
}

// Finds the ID in two steps: the hovered control leads to its State box and that box's field, and
// the payer state pair with the same field leads to the calculated field that holds the ID. An ID
// of 12345 gives "|State ID: 12345"; a blank one clears the hint, so the ID of an earlier record
// does not stay.
void TFormTemplate::ShowStateIdHint(QWidget* control)
{
    if (!txForm.Active())
        return;
    const QString name = control->objectName();
    for (const TBoxRow& box : FDescription.Boxes) {
        if (box.Kind != TBoxKind::State || name != QLatin1String(box.Control))
            continue;
        for (const TPayerStatePair& pair : FDescription.Rules.PayerStates)
            if (qstrcmp(pair.StateField, box.Field) == 0) {
                const QString id = txForm.FieldByName(QLatin1String(pair.CalculatedField)).AsString().trimmed();
                SetHint(control, id.isEmpty() ? QString() : QStringLiteral("|State ID: ") + id);
            }
    }
}

// ---- Record commands ------------------------------------------------------------------------------------

void TFormTemplate::muMainFileNewClick()
{
    if (!txForm.Active())
        return;
    {
        // The wait cursor ends with this block, before the focus is moved.
        const TWaitCursor wait;
        NewRecordStarting();
        txForm.Insert();
    }
    // Entry starts at the corrected box if the form has it and it is enabled, otherwise at the
    // usual first control.
    QWidget* corrected = Control(QStringLiteral("chCorrectedG"));
    FocusControl(corrected && corrected->isEnabled() ? QStringLiteral("chCorrectedG") : EntryFocusControl());
}

// Three cases. A changed record is saved and stays on show. A new record is saved, and if
// AutoInsert is on and the form allows it, the next new one is started. While browsing, nothing
// happens.
void TFormTemplate::muMainFileSaveChangesClick()
{
    const TDataSetState state = txForm.State();
    if ((!DesktopSettings().AutoInsert || !SaveInsertsNext()) && state == TDataSetState::Insert) {
        txForm.Post();
        FocusControl(EntryFocusControl());
        return;
    }
    if (state == TDataSetState::Edit) {
        txForm.Post();
        return;
    }
    if (state != TDataSetState::Insert)
        return;
    // Up from the save to the insert that follows, so that other methods can tell this pair from a
    // single save. It must come down on the error path too, and the toolbar is updated only after
    // that.
    FSaveAndInsert = true;
    try {
        txForm.Post();
        txForm.Insert();
    } catch (...) {
        FSaveAndInsert = false;
        UpdateToolbarState();
        throw;
    }
    FSaveAndInsert = false;
    UpdateToolbarState();
    QWidget* corrected = Control(QStringLiteral("chCorrectedG"));
    FocusControl(corrected && corrected->isEnabled() ? QStringLiteral("chCorrectedG") : EntryFocusControl());
}

void TFormTemplate::CancelEdit()
{
    const TDataSetState state = txForm.State();
    const TFormRules& rules = FDescription.Rules;
    // Gives an empty text when the table is closed or the form has no such field, so the tests
    // below need no checks of their own.
    const auto text = [this](const char* field) {
        return txForm.Active() && field ? txForm.FieldByName(QLatin1String(field)).AsString() : QString();
    };
    // Both are read before the Cancel calls, which throw the entered values away.
    const QString tin = text(rules.TinField);
    const QString type = text(rules.TinTypeField);
    // A new record with a blank TIN is dropped without a question. The type N/A is the exception:
    // there a blank TIN can be intended, so the user is asked first.
    if (state == TDataSetState::Insert && tin.trimmed().isEmpty() && type.trimmed() != u"N/A") {
        txForm.Cancel(); // nothing was typed
        FocusControl(EntryFocusControl());
        return;
    }
    if (Editing()) {
        // If the user declines, the record stays in edit with all its values, and the focus is not
        // moved.
        if (ConfirmCancelChanges()) {
            txForm.Cancel();
            FocusControl(EntryFocusControl());
        }
        return;
    }
    txForm.Cancel();
    FocusControl(EntryFocusControl());
}

void TFormTemplate::muMainFileDeleteClick()
{
    if (!txForm.Active() || txForm.IsEmpty())
        return;
    if (ConfirmDelete(QStringLiteral("this ") + FRecipientNoun, DesktopSettings().ConfirmDeletes))
        txForm.Delete();
}

void TFormTemplate::muMainFileExitClick()
{
    TMainWindowServices* main = MainWindow();
    // Tries the main window's active subwindow, then the one around this window, and at last
    // closes the window itself if it is in neither.
    QMdiSubWindow* sub = main ? main->ActiveSubWindow() : nullptr;
    if (!sub)
        sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Exit can be started by Escape or by an item of this very window, so the close waits until
    // that event has returned; otherwise the window could go away while its own code is still
    // running.
    CloseWhenEventReturns(sub ? static_cast<QWidget&>(*sub) : *this);
}

void TFormTemplate::muMainFileClientClick(QObject* sender)
{
    // The request has to be made before the dialog is opened by the next call.
    RequestClientDialogFocus(sender);
    EditCurrentClient();
    // The dialog can change the filer's state data, so forms that ask for it read that data again,
    // and the header after it.
    if (FDescription.Rules.PayerStatesRefresh == TPayerStateRefresh::AfterClientDialog)
        RefreshPayerStates();
    RefreshFilerHeader();
}

void TFormTemplate::muMainFileCustomizeClick()
{
    // Names the page the dialog is to open on, so it must come before EditCurrentClient. Without a
    // main window the dialog opens with no page asked for.
    if (auto* main = MainWindow())
        main->RequestClientDialogPage(TClientDialogRequest::Customize, true);
    EditCurrentClient();
    if (FDescription.Rules.PayerStatesRefresh == TPayerStateRefresh::AfterClientDialog)
        RefreshPayerStates();
    RefreshFilerHeader();
}
