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

#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"
#include "foundation/WaitCursor.h"
#include "frame/FormWindows.h"
#include "platform/Abort.h"

namespace {

struct TFormTemplateItem {
    const char* Name;
    const char* Caption;
    const char* Keys;
    bool SeparatorAfter;
};

// The File menu before and after its Import submenu.
constexpr TFormTemplateItem kFormTemplateFileHead[] = {
    {"muMainFileClient", "Client ID + Form", "", false},
    {"muMainFileUserInformation", "User Information", "Ctrl+U", true},
    {"muMainFileNew", "New", "Ins", false},
    {"muMainFileLocate", "Locate...", "F5", false},
    {"muMainFileDelete", "Delete... ", "Ctrl+Del", false},
    {"muMainFileTotals", "Totals", "F9", true},
    {"muMainFileSaveChanges", "Save", "F8", false},
    {"muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true},
};
constexpr TFormTemplateItem kFormTemplateFileTail[] = {
    {"muMainFileExport", "Export...", "Ctrl+X", true},
    {"muMainFileBackup", "Backup...", "", false},
    {"muMainFileRestore", "Restore...", "", true},
    {"muMainFileMagMedia", "Electronic Reporting...", "Ctrl+E", true},
    {"muMainFileCustomize", "Customize...", "", false},
    {"muMainFilePrintForms", "Print Forms...", "Ctrl+F", false},
    {"muMainFilePrintSelectedRecord", "Print Forms for Selected Record...", "Ctrl+Alt+F", false},
    {"muMainFilePrintandMail", "Print and Mail...", "", true},
    {"muMainFilePrintControl", "Control Report", "Ctrl+P", false},
    {"muMainFileRegisterListing", "Register Listing", "Ctrl+R", true},
    {"muMainFileCFSPExceptionReport", "CFSP Exception Report", "", false},
    {"muMainFileMissingTINReport", "Missing TIN Register", "Ctrl+T", false},
    {"muMainFileTINErrorReport", "TIN Matching Error Register", "Ctrl+Alt+T", true},
    {"muMainFileExit", "Exit this Form", "F10", false},
};
constexpr TFormTemplateItem kFormTemplateTools[] = {
    {"muMainToolsReprintAll", "Clear Print Indicators...", "", false},
    {"muMainToolsReprintNone", "Set Print Indicators...", "", true},
    {"muMainToolsClear1096Indicators", "Clear 1096 Indicators...", "", false},
    {"muMainToolsSet1096Indicators", "Set 1096 Indicators...", "", true},
    {"muMainToolsClearMagIndicators", "Clear Efile Indicators...", "", false},
    {"muMainToolsSetMagIndicators", "Set Efile Indicators...", "", true},
    {"muMainToolsClearCorrectedIndicators", "Clear Corrected Indicators...", "", false},
    {"muMainToolsSetCorrectedGIndicator", "Set Corrected (G) Indicators...", "", false},
    {"muMainToolsSetCorrectedCIndicator", "Set Corrected (C) Indicators...", "", true},
    {"muMainToolsPrintWindow", "Print Window...", "", false},
    {"muMainToolsKillThisFile", "Kill This File...", "", false},
    {"muMainToolsFilterRecords", "Filtering...", "", true},
    {"muMainToolsVerify", "Verify...", "Ctrl+V", false},
    {"muMainToolsAddressVerification", "Address Verification", "Ctrl+Alt+V", true},
    {"muMainToolsAssign", "Assign Account Numbers...", "", false},
    {"muMainToolsUpdateTaxpayerDatabase", "Update Taxpayer Database...", "", false},
};

struct TFormTemplateOrder {
    const char* Name;
    const char* Caption;
    const char* Index;
};
constexpr TFormTemplateOrder kFormTemplateOrders[] = {
    {"muMainOrderByAccount", "Account", "IX_ACCOUNT"},
    {"muMainOrderByApartment", "Apartment", "IX_APARTMENT"},
    {"muMainOrderByNameControl", "Name Control", "IX_NAMECONTROL"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByRecipientName", "", "IX_NAME1"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID", "IX_TIN"},
    {"muMainOrderByZip", "Zip Code", "IX_ZIP"},
};

// Items whose state follows "browse and some rows".
constexpr const char* kFormTemplateRecordItems[] = {
    "muMainFileExport", "muMainFilePrintForms", "muMainFilePrintSelectedRecord", "muMainFileTotals",
    "muMainFileMagMedia", "muMainFilePrintandMail", "muMainFileBackup",
};
// Tools enabled when ready.
constexpr const char* kFormTemplateReadyTools[] = {
    "muMainToolsReprintAll", "muMainToolsReprintNone", "muMainToolsKillThisFile", "muMainToolsVerify",
    "muMainToolsUpdateTaxpayerDatabase", "muMainToolsSetMagIndicators", "muMainToolsClearMagIndicators",
    "muMainToolsSet1096Indicators", "muMainToolsClear1096Indicators",
};

} // namespace

// ---- Building ---------------------------------------------------------------------------------------

QMenu* TFormTemplate::AddMenu(const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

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
    const TFormIdentity& identity = FDescription.Identity;
    const auto add = [this](QMenu* menu, const TFormTemplateItem& row) {
        return AddItem(menu, QLatin1String(row.Name), QLatin1String(row.Caption), QLatin1String(row.Keys),
                       row.SeparatorAfter);
    };
    muMainFile = AddMenu(QStringLiteral("muMainFile"), QStringLiteral("&File"));
    for (const TFormTemplateItem& row : kFormTemplateFileHead)
        add(muMainFile, row);
    muMainFileImport = AddMenu(QStringLiteral("muMainFileImport"), QStringLiteral("Import"));
    muMainFile->addMenu(muMainFileImport);
    FItems.insert(QStringLiteral("muMainFileImport"), muMainFileImport->menuAction());
    FItemMenus.insert(muMainFileImport->menuAction(), muMainFile);
    AddItem(muMainFileImport, QStringLiteral("muMainFileImportText"), QStringLiteral("ASCII Text File..."),
            QStringLiteral("Ctrl+A"));
    AddItem(muMainFileImport, QStringLiteral("muMainFileImportRollForward"), QStringLiteral("Roll Forward Prior Year..."));
    AddItem(muMainFileImport, QStringLiteral("muMainFileImportAnotherClientsReturns"),
            QLatin1String(identity.OtherClientsCaption));
    AddItem(muMainFileImport, QStringLiteral("muMainFileImportIRSTAX"), QLatin1String(identity.IrstaxCaption),
            QStringLiteral("Ctrl+I"));
    for (const TFormTemplateItem& row : kFormTemplateFileTail)
        if (identity.Customize || qstrcmp(row.Name, "muMainFileCustomize") != 0)
            add(muMainFile, row);
    muMainFile->setDefaultAction(MenuItem(QStringLiteral("muMainFileExit")));

    muMainOrderBy = AddMenu(QStringLiteral("muMainOrderBy"), QStringLiteral("&Order By"));
    for (const TFormTemplateOrder& row : kFormTemplateOrders) {
        const char* caption = *row.Caption ? row.Caption : identity.Name1OrderCaption;
        QAction* item = AddItem(muMainOrderBy, QLatin1String(row.Name), QLatin1String(caption));
        item->setCheckable(true);
        item->setData(QLatin1String(row.Index));
    }
    muMainSecurity = AddMenu(QStringLiteral("muMainSecurity"), QStringLiteral("&Security"));
    AddItem(muMainSecurity, QStringLiteral("muMainSecuritySetPassword"), QStringLiteral("Set Password..."));
    AddItem(muMainSecurity, QStringLiteral("muMainSecurityClearPassword"), QStringLiteral("Clear Password..."));
    muMainTools = AddMenu(QStringLiteral("muMainTools"), QStringLiteral("&Tools"));
    for (const TFormTemplateItem& row : kFormTemplateTools)
        add(muMainTools, row);

    connect(muMainFile, &QMenu::aboutToShow, this, &TFormTemplate::muMainFileClick);
    connect(muMainFileImport, &QMenu::aboutToShow, this, &TFormTemplate::muMainFileImportClick);
    connect(muMainOrderBy, &QMenu::aboutToShow, this, &TFormTemplate::muMainOrderByClick);
    connect(muMainSecurity, &QMenu::aboutToShow, this, &TFormTemplate::muMainSecurityClick);
    connect(muMainTools, &QMenu::aboutToShow, this, &TFormTemplate::muMainToolsClick);
    ConnectItem("muMainFileNew", &TFormTemplate::muMainFileNewClick);
    ConnectItem("muMainFileDelete", &TFormTemplate::muMainFileDeleteClick);
    ConnectItem("muMainFileTotals", &TFormTemplate::muMainFileTotalsClick);
    ConnectItem("muMainFilePrintControl", &TFormTemplate::muMainFilePrintControlClick);
    ConnectItem("muMainFileRegisterListing", &TFormTemplate::muMainFileRegisterListingClick);
    ConnectItem("muMainFileMissingTINReport", &TFormTemplate::muMainFileMissingTINReportClick);
    ConnectItem("muMainFileTINErrorReport", &TFormTemplate::muMainFileTINErrorReportClick);
    ConnectItem("muMainFileCFSPExceptionReport", &TFormTemplate::muMainFileCFSPExceptionReportClick);
    ConnectItem("muMainToolsVerify", &TFormTemplate::muMainToolsVerifyClick);
    ConnectItem("muMainFilePrintForms", &TFormTemplate::muMainFilePrintFormsClick);
    ConnectItem("muMainFilePrintSelectedRecord", &TFormTemplate::muMainFilePrintSelectedRecordClick);
    ConnectItem("muMainFileSaveChanges", &TFormTemplate::muMainFileSaveChangesClick);
    ConnectItem("muMainFileCancelChanges", &TFormTemplate::muMainFileCancelChangesClick);
    ConnectItem("muMainFileExit", &TFormTemplate::muMainFileExitClick);
    ConnectItem("muMainFileCustomize", &TFormTemplate::muMainFileCustomizeClick);
    ConnectItem("muMainFileBackup", &TFormTemplate::muMainFileBackupClick);
    ConnectItem("muMainFileRestore", &TFormTemplate::muMainFileRestoreClick);
    ConnectItem("muMainFileExport", &TFormTemplate::muMainFileExportClick);
    ConnectItem("muMainFilePrintandMail", &TFormTemplate::muMainFilePrintandMailClick);
    ConnectItem("muMainFileMagMedia", &TFormTemplate::muMainFileMagMediaClick);
    if (QAction* client = MenuItem(QStringLiteral("muMainFileClient")))
        connect(client, &QAction::triggered, this, [this] { muMainFileClientClick(nullptr); });
}

void TFormTemplate::ConnectItem(const char* name, void (TFormTemplate::*handler)())
{
    if (QAction* item = MenuItem(QLatin1String(name)))
        connect(item, &QAction::triggered, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const EAbort&) {
            }
        });
}

QAction* TFormTemplate::MenuItem(const QString& name) const
{
    return FItems.value(name);
}

// ---- Enabling -----------------------------------------------------------------------------------------

void TFormTemplate::muMainFileClick()
{
    const int n = RecordCount();
    const bool browse = Browsing();
    const bool idle = Idle();
    const bool canModify = CanModify();
    const auto set = [this](const char* name, bool enabled) {
        if (QAction* item = MenuItem(QLatin1String(name)))
            item->setEnabled(enabled);
    };
    if (QAction* customize = MenuItem(QStringLiteral("muMainFileCustomize")))
        customize->setVisible(PrinterSettings().ConfigLGD == u'G');
    if (QAction* client = MenuItem(QStringLiteral("muMainFileClient"))) {
        client->setText(QStringLiteral("Edit Filer \"") + SessionState().ActiveClientId + u'"');
        client->setStatusTip(LoadStr(533));
    }
    if (QAction* info = MenuItem(QStringLiteral("muMainFileUserInformation")))
        info->setVisible(n > 0);
    const bool canAdd = browse && idle && canModify;
    set("muMainFileNew", canAdd);
    set("muMainFileSaveChanges", Editing() && idle);
    set("muMainFileCancelChanges", Editing() && idle);
    set("muMainFileLocate", browse && n > 0);
    set("muMainFileDelete", canAdd && n > 0);
    set("muMainFileImport", browse && canModify);
    for (const char* name : kFormTemplateRecordItems)
        set(name, browse && n > 0);
    set("muMainFilePrintControl", txForm.Active());
    set("muMainFileRegisterListing", txForm.Active());
    set("muMainFileRestore", browse && canModify);
    const bool cfspAlways = FDescription.Identity.CfspReport == TCfspReportEnabling::Always;
    set("muMainFileCFSPExceptionReport", cfspAlways || (browse && TReturnRules::ClientFlag(QStringLiteral("CFSP")) && n > 0));
    for (const char* name : {"muMainFileMissingTINReport", "muMainFileTINErrorReport", "muMainFileExit"})
        set(name, true);
    if (QAction* item = MenuItem(QStringLiteral("muMainFileNew"))) {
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
    const bool enabled = Browsing() && Idle() && CanModify();
    // A correction client's returns come from its source filer, not from imports.
    const bool imports = enabled && !TReturnRules::CorrectionClient();
    for (QAction* item : muMainFileImport->actions())
        item->setEnabled(item->objectName() == u"muMainFileImportRollForward" ? enabled : imports);
}

void TFormTemplate::muMainToolsClick()
{
    const bool ready = Browsing() && Idle() && CanModify() && RecordCount() > 0;
    const bool corrections = TReturnRules::CorrectionClient();
    const auto set = [this](const char* name, bool enabled) {
        if (QAction* item = MenuItem(QLatin1String(name)))
            item->setEnabled(enabled);
    };
    for (const char* name : kFormTemplateReadyTools)
        set(name, ready);
    for (const char* name : {"muMainToolsFilterRecords", "muMainToolsClearCorrectedIndicators", "muMainToolsAssign"})
        set(name, ready && !corrections);
    for (const char* name : {"muMainToolsSetCorrectedGIndicator", "muMainToolsSetCorrectedCIndicator"})
        set(name, ready && corrections);
    set("muMainToolsPrintWindow", true);
    set("muMainToolsAddressVerification", true);
}

void TFormTemplate::muMainOrderByClick()
{
    const bool enabled = Browsing() && Idle();
    for (QAction* item : muMainOrderBy->actions()) {
        item->setEnabled(enabled);
        item->setChecked(item->data().toString() == txForm.IndexName());
    }
}

void TFormTemplate::muMainSecurityClick()
{
    const bool open = CanModify() && Browsing();
    const bool hasPassword = IsNotBlank(TReturnRules::ClientText(FormPasswordField(Tag())));
    MenuItem(QStringLiteral("muMainSecuritySetPassword"))->setEnabled(open && !hasPassword);
    MenuItem(QStringLiteral("muMainSecurityClearPassword"))->setEnabled(open && hasPassword);
}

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

bool TFormTemplate::RunShortcut(const QKeySequence& keys)
{
    for (auto found = FItemMenus.constBegin(); found != FItemMenus.constEnd(); ++found) {
        QAction* item = found.key();
        if (item->shortcut().isEmpty() || item->shortcut() != keys)
            continue;
        QMenu* menu = found.value();
        if (menu == muMainFileImport) {
            muMainFileClick();
            if (!muMainFileImport->menuAction()->isEnabled())
                return false;
        }
        EnableMenu(menu);
        if (!item->isEnabled() || !item->isVisible())
            return false;
        item->trigger();
        return true;
    }
    return false;
}

// ---- Keys -------------------------------------------------------------------------------------------------

bool TFormTemplate::FormKeyPress(QKeyEvent* event)
{
    const bool swallowed = HandleFormKeyPress(this, event, DesktopSettings().EnterIsTab, DesktopSettings().AutoMaticReturn);
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        ParkCursorAtEditEnd(focused);
    return swallowed;
}

void TFormTemplate::FormKeyDown(QKeyEvent* event)
{
    const TDataSetState state = txForm.State();
    const bool browse = state == TDataSetState::Browse;
    const bool edit = state == TDataSetState::Edit;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (browse)
            muMainFileExitClick();
        else if (Editing())
            CancelEdit();
        break;
    case Qt::Key_PageUp:
        if (edit)
            txForm.Post();
        if (browse || edit)
            GoPriorRecord();
        break;
    case Qt::Key_PageDown:
        if (edit)
            txForm.Post();
        if (browse || edit)
            GoNextRecord();
        break;
    case Qt::Key_Home:
        if (browse)
            GoFirstRecord();
        break;
    case Qt::Key_End:
        if (browse)
            GoLastRecord();
        break;
    case Qt::Key_F8:
        if (Editing())
            txForm.Post();
        break;
    default:
        break;
    }
}

void TFormTemplate::SetPanelControlFocus(QWidget* panel)
{
    if (!qobject_cast<TTaxPanel*>(panel))
        return;
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().isEmpty() || child->focusPolicy() == Qt::NoFocus || !child->isEnabled())
            continue;
        child->setFocus(Qt::MouseFocusReason);
        return;
    }
}

void TFormTemplate::ControlHovered(QWidget* control)
{
    if (control->objectName() == u"pnTINType")
        FocusControl(QStringLiteral("coTINType"));
    if (FDescription.Entry.StateIdHints)
        ShowStateIdHint(control);
}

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
        const TWaitCursor wait;
        txForm.Insert();
    }
    QWidget* corrected = Control(QStringLiteral("chCorrectedG"));
    FocusControl(corrected && corrected->isEnabled() ? QStringLiteral("chCorrectedG") : QStringLiteral("edTIN"));
}

void TFormTemplate::muMainFileSaveChangesClick()
{
    const TDataSetState state = txForm.State();
    if (!DesktopSettings().AutoInsert && state == TDataSetState::Insert) {
        txForm.Post();
        FocusControl(QStringLiteral("edTIN"));
        return;
    }
    if (state == TDataSetState::Edit) {
        txForm.Post();
        return;
    }
    if (state != TDataSetState::Insert)
        return;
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
    FocusControl(corrected && corrected->isEnabled() ? QStringLiteral("chCorrectedG") : QStringLiteral("edTIN"));
}

void TFormTemplate::CancelEdit()
{
    const TDataSetState state = txForm.State();
    const QString tin = txForm.Active() ? txForm.FieldByName(QStringLiteral("TIN")).AsString() : QString();
    const QString type = txForm.Active() ? txForm.FieldByName(QStringLiteral("TINType")).AsString() : QString();
    if (state == TDataSetState::Insert && tin.trimmed().isEmpty() && type.trimmed() != u"N/A") {
        txForm.Cancel(); // nothing was typed
        FocusControl(QStringLiteral("edTIN"));
        return;
    }
    if (Editing()) {
        if (ConfirmCancelChanges()) {
            txForm.Cancel();
            FocusControl(QStringLiteral("edTIN"));
        }
        return;
    }
    txForm.Cancel();
    FocusControl(QStringLiteral("edTIN"));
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
    QMdiSubWindow* sub = main ? main->ActiveSubWindow() : nullptr;
    if (!sub)
        sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub)
        sub->close();
    else
        close();
}

void TFormTemplate::muMainFileClientClick(QObject* sender)
{
    RequestClientDialogFocus(sender);
    EditCurrentClient();
    if (FDescription.Rules.PayerStatesRefresh == TPayerStateRefresh::AfterClientDialog)
        RefreshPayerStates();
    RefreshFilerHeader();
}

void TFormTemplate::muMainFileCustomizeClick()
{
    if (auto* main = MainWindow())
        main->RequestClientDialogPage(TClientDialogRequest::Customize, true);
    EditCurrentClient();
    if (FDescription.Rules.PayerStatesRefresh == TPayerStateRefresh::AfterClientDialog)
        RefreshPayerStates();
    RefreshFilerHeader();
}
