// The main window's menus, shared tool bar and status bar, built from tables.
#include "shell/Main.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "foundation/FormTypeTable.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "foundation/ToolButton.h"
#include "frame/FormWindows.h"

namespace {

// One row of a menu: a sub-menu holds the rows that follow it one level deeper.
// A row without a name is a separator.
struct TMenuRow {
    // Counts from 1 for the menu's own rows. A row may go at most one level deeper than the row
    // above it: AddMenuRows takes the open menu at that depth as the parent, and after a larger
    // jump there is none.
    int Depth;
    // Becomes the object name of the action, the key by which MenuItem finds it. Keep it unique in
    // the window, since MenuItem stops at the first match, and change it together with the code
    // that looks it up.
    const char* Name;
    const char* Caption;
    const char* Hint = nullptr; // "short|long"; the long part shows in the message pane
    // Text that QKeySequence can parse, such as "Alt+F1"; null leaves the item without a shortcut.
    const char* Shortcut = nullptr;
    bool Checkable = false;
};

// A separator's depth counts like that of an ordinary row. kSeparator1 closes an open sub-menu and
// draws its line in the top menu, while kSeparator2 draws it inside the sub-menu and leaves that
// open.
constexpr TMenuRow kSeparator1{1, nullptr, nullptr};
constexpr TMenuRow kSeparator2{2, nullptr, nullptr};

// Depth alone makes the sub-menus. "TIN Matching" has depth 1 and is followed by depth 2, so it
// opens one; "Copy a Transmittal's Path" is back at depth 1 and closes it. The four rows below
// that have no hint here because muMainModuleCopyPathClick puts the current folder in their status
// tips.
const TMenuRow kModuleMenu[] = {
    {1, "muMainModuleClientManagement", "Client (Filer) Management"},
    {1, "muMainModuleTransmitter", "Transmitter / Submitter Information..."},
    {1, "muMainModuleTransmitterNotes", "Notes..."},
    kSeparator1,
    {1, "muMainModuleTINMatching", "TIN Matching"},
    {2, "muMainModuleCreateBULKTIN", "Create a BULKTIN Transmittal..."},
    {2, "muMainModuleCreateaMissingTINResponseFile", "Create a Missing TIN Response File..."},
    {2, "muMainModuleRenameBULKTIN", "Rename a BULKTIN Transmittal..."},
    {2, "muMainModuleProcessBULKTINResponse", "Open a BULKTIN / Missing TIN Response File..."},
    kSeparator2,
    {2, "muMainModuleIRSEServices", "IRS e-Services Login/Registration", "|Connect to IRS e-Services "},
    {1, "muMainModuleCopyPath", "Copy a Transmittal's Path", "|Copy a transmittal's path to the clipboard"},
    {2, "muMainModuleCopyPathIRS", "Path to IRSTAX"},
    {2, "muMainModuleCopyPathW2", "Path to W2REPORT (W-2)"},
    {2, "muMainModuleCopyPathW2C", "Path to W2REPORT (W-2c)"},
    {2, "muMainModuleCopyPathBulkTin", "Path to BULKTIN.TXT"},
    {1, "muMainModuleViewFilers", "View/Print a Transmittal's Filers", "|Displays all filers in a transmittal file"},
    {2, "muMainModuleViewIRS", "IRSTAX"},
    {2, "muMainModuleViewW2", "W2REPORT (W2)"},
    {2, "muMainModuleViewW2C", "W2REPORT (W2C)"},
    {1, "muMainModuleMagTransmittals", "Prepare IRS Transmittal 4804..."},
    kSeparator1,
    {1, "muMainModuleIRSFIRE", "IRS FIRE System"},
    {1, "muMainModuleIRSFIRETest", "IRS FIRE - TEST File Processing", "|IRS TEST file submissions only"},
    {1, "muMainModuleRenameIRSTAX", "Rename an IRSTAX File..."},
    {1, "muMainModuleSSABSO", "SSA Business Services Online"},
    {1, "muMainModuleRenameW2REPORT", "Rename a W2REPORT (W2) File..."},
    {1, "muMainModuleRenameW2CREPORT", "Rename a W2REPORT (W2C) File..."},
    {1, "muMainModuleOutsourcingServices", "Outsourcing Services", "|Formwell Outsourcing Services"},
    {2, "muMainModuleIRSEFileService", "IRS RIVIZ Erizeva..."},
    {2, "muMainModuleSSAW2EFileService", "SSA EFILE (W2) Service..."},
    {2, "muMainModuleSSAW2CEFileService", "SSA EFILE (W2C) Service..."},
    {2, "muMainModuleIRSTINTestingService", "TIN Matching Service..."},
    {2, "muMainModulePrintandMailService", "Print and Mail Service..."},
    kSeparator1,
    {1, "muMainModuleLaunchAccuwage", "SSA AccuWage 2012 Utility", "|Verify your W-2 (EFW2) report file", "F3"},
    {1, "muMainModuleLaunchAccuW2c", "SSA AccuW2C 2012 Utility", "|Verify your W-2C (EFW2C) report file", "F4"},
    {1, "muMainModuleLaunchImportMapping", "Import Mapping Utility ", nullptr, "F2"},
    {1, "muMainLaunchVellumry", "Vellumry Control Panel"},
    {1, "muMainModuleReallocate", "Re-allocate"},
    {2, "muMainModuleReallocateSSAAccuwageUtility", "SSA AccuWage Utility"},
    {2, "muMainModuleReallocateSSAAccuw2cUtility", "SSA AccuW2C Utility"},
    {2, "muMainModuleReallocateImportMappingUtility", "Import Mapping Utility"},
    kSeparator2,
    {2, "muMainModuleReallocateDatabase", "Database"},
    kSeparator1,
    {1, "muMainModuleLaunchExplorer", "Explore"},
    {1, "muMainModulePrepareLaser", "Prepare Laser..."},
    {1, "muMainModuleBackup", "Backup/Restore..."},
    {1, "muMainModuleLoggedUsers", "Logged Users..."},
    kSeparator1,
    {1, "muMainModuleExit", "Exit Formwell"},
};

// Fields are filled by position, so the update check has to give null for the hint and the
// shortcut to reach Checkable. The two shortcut sub-menus need no separator between them: the
// return to depth 1 at "Delete Shortcut" ends the first and opens the second.
const TMenuRow kPreferencesMenu[] = {
    {1, "muMainPreferencesDesktop", "Desktop..."},
    {1, "muMainPreferencesFocusColors", "Focus Colors..."},
    {1, "muMainPreferencesPrinters", "Printers..."},
    {1, "muMainPreferencesLaserOffsets", "Laser, GDI Offsets..."},
    {1, "muMainPreferencesUSPS", "US Postal Services..."},
    kSeparator1,
    {1, "muMainPreferencesCheckForUpdates", "Check for Updates at Startup...", nullptr, nullptr, true},
    kSeparator1,
    {1, "muMainPreferencesCreateShortcut", "Create Shortcut"},
    {2, "muMainPreferencesCreateShortcutDesktop", "Desktop"},
    {2, "muMainPreferencesCreateShortcutStartMenu", "Start Menu"},
    {2, "muMainPreferencesCreateShortcutProgramsMenu", "Programs Menu"},
    {2, "muMainPreferencesCreateShortcutCommonStartMenu", "Common Start Menu"},
    {2, "muMainPreferencesCreateShortcutCommonProgramsMenu", "Common Programs Menu"},
    {1, "muMainPreferencesDeleteShortcut", "Delete Shortcut"},
    {2, "muMainPreferencesDeleteShortcutDesktop", "Desktop"},
    {2, "muMainPreferencesDeleteShortcutStartMenu", "Start Menu"},
    {2, "muMainPreferencesDeleteShortcutProgramsMenu", "Programs Menu"},
    {2, "muMainPreferencesDeleteShortcutCommonStartMenu", "Common Start Menu"},
    {2, "muMainPreferencesDeleteShortcutCommonProgramsMenu", "Common Programs Menu"},
};

const TMenuRow kWindowMenu[] = {
    {1, "muMainWindowCascade", "Cascade"},
    {1, "muMainWindowStack", "Stack"},
};

// "&&" shows one ampersand, because Qt takes a single one as the mark of the access key. Captions
// can repeat: "IRS FIRE System" stands in the manuals sub-menu and again in the menu itself, so
// code must tell items apart by name.
const TMenuRow kHelpMenu[] = {
    {1, "muMainHelpTopics", "Help Topics"},
    {1, "muMainHelpIRSInstructions", "IRS Instructions", nullptr, "Alt+F1"},
    {1, "muMainHelpUserManuals", "User Manuals && IRS Instructions"},
    {2, "muMainHelpUserManualsTaxPreparation", "Tax Form Preparation"},
    {2, "muMainHelpUserManualsImport", "Import Mapping Utility"},
    {2, "muMainHelpUserManualsIRSGeneral", "IRS General Instructions"},
    {2, "muMainHelpIRSFIRESystem", "IRS FIRE System"},
    kSeparator2,
    {2, "muMainHelpUserManualsGetAcrobatReader", "Get Acrobat Reader"},
    {1, "muMainHelpForm8809", "Form 8809 - Extension of Time to File Electronically"},
    {1, "muMainHelpPrintForm4419", "Form 4419 - Application for TCC"},
    {1, "muMainHelpPrintFormSS4", "Form SS-4 - Application for Employer Id"},
    {1, "muMainHelpPrintFormW7", "Form W-7 - Application for Individual Taxpayer Id"},
    {1, "muMainHelpPrintFormW9", "Form W-9 - Request for Taxpayer Id"},
    {1, "muMainHelpPrintFormW9S", "Form W-9S - Request for Student's Taxpayer Id"},
    kSeparator1,
    {1, "muMainHelpFIRESystem", "IRS FIRE System"},
    {1, "muMainHelpSSABSO", "SSA Business Services Online"},
    {1, "muMainHelpCFSP", "CFSP/FIPS Codes", nullptr, nullptr, true},
    {1, "muMainHelpCountryCodes", "Country Codes", nullptr, nullptr, true},
    {1, "muMainHelpSampleASCFiles", "Sample ASCII Import Files"},
    {1, "muMainHelpLocatePriorYear", "Locate Prior Year Data"},
    {1, "muMainHelpTipoftheDay", "Tip of the Day"},
    kSeparator1,
    {1, "muMainHelpPELMForms", "Formwell Forms Division"},
    {1, "muMainHelpPELMSupplies", "OEM Printer && Copier Supplies"},
    {1, "muMainHelpUSPS", "United States Postal Service", "|Lookup Zip Codes, Delivery Points, etc."},
    {1, "muMainHelpPELMHomePage", "Formwell Home Page"},
    {1, "muMainHelpPELMSupportPage", "Formwell Support"},
    {1, "muMainHelpFAQ", "Frequently Asked Questions"},
    {1, "muMainHelpFacebook", "Follow Formwell on Facebook"},
    {1, "muMainHelpEMailTechnicalSupport", "E-Mail Technical Support"},
    {1, "muMainHelpDeskSupport", "Help Desk ( Remote ) Support"},
    kSeparator1,
    {1, "muMainHelpAboutDB", "About Formwell's Database"},
    {1, "muMainHelpAboutAA", "About Formwell (Check for Updates)"},
};

// Takes the table as an array reference so that N, and with it the end of the table, is known. The
// look-ahead for sub-menus needs that end; a plain pointer would lose it.
template <std::size_t N>
void AddMenuRows(QMenu* menu, const TMenuRow (&rows)[N])
{
    // The chain of open menus: entry 0 is the top menu, and entry Depth - 1 is the parent for a
    // row of that depth.
    QList<QMenu*> levels{menu};
    for (const TMenuRow& row : rows) {
        // Closes the sub-menus deeper than this row. After "TIN Matching" the list holds two
        // menus; a row of depth 2 keeps both, and the next row of depth 1 cuts the list back to
        // the top menu. Depth 0 would empty the list and leave last() without an element.
        levels.resize(row.Depth);
        QMenu* parent = levels.last();
        // Handled before the look-ahead, so a separator cannot open a sub-menu. It also gets no
        // object name, which keeps it out of MenuItem's searches.
        if (!row.Name) {
            parent->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        // A row opens a sub-menu when the next row is deeper. The first test keeps the last row
        // from reading past the table, which matters for kPreferencesMenu too, where the table
        // ends inside a sub-menu.
        const bool opensSubMenu = &row != std::end(rows) - 1 && (&row + 1)->Depth > row.Depth;
        if (opensSubMenu) {
            QMenu* sub = parent->addMenu(QLatin1String(row.Caption));
            sub->setObjectName(QLatin1String(row.Name));
            // The item that opens a sub-menu is an action as well. Using it here lets the shared
            // lines below name it like a plain item, so MenuItem can find "muMainModuleCopyPath"
            // and its caller can reach the sub-menu through menu().
            action = sub->menuAction();
            levels << sub;
        } else {
            action = parent->addAction(QLatin1String(row.Caption));
        }
        action->setObjectName(QLatin1String(row.Name));
        action->setCheckable(row.Checkable);
        if (row.Hint) {
            const QString hint = QLatin1String(row.Hint);
            // The text is split at the bar: "|Connect to IRS e-Services " gives an empty short
            // part and leaves the rest for the status tip. A hint without a bar would set the tool
            // tip only.
            action->setToolTip(hint.section(u'|', 0, 0));
            action->setStatusTip(hint.section(u'|', 1));
        }
        if (row.Shortcut)
            action->setShortcut(QKeySequence(QLatin1String(row.Shortcut)));
    }
}

// "1099-MISC" gives "1099MISC", the part of the item names after the prefix.
QString FormItemSuffix(const QString& formName)
{
    QString suffix = formName;
    return suffix.remove(u'-');
}

// The Forms menu and its pop-up copy list the form types in the menu's order.
void AddFormItems(QMenu* menu, const QString& prefix)
{
    // FormsMenuRows yields row numbers of the form type table, not names; FormTypeRow turns each
    // into the entry that holds the name.
    for (int row : FormsMenuRows()) {
        const QString form = FormTypeRow(row).FormName;
        QAction* action = menu->addAction(form);
        // The prefix keeps the two lists apart: "1099-MISC" becomes "muMainForms1099MISC" in the
        // menu and "popupForms1099MISC" in the pop-up. With equal names MenuItem could return only
        // one of them.
        action->setObjectName(prefix + FormItemSuffix(form));
        action->setCheckable(true);
    }
}

// The menu and its action share one name. They do not clash in MenuItem, which searches for
// QAction objects only.
QMenu* AddTopMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Searches all descendants of the window, sub-menus included, and returns the first action with
// that name, or null when there is none. Callers that use the result without a test rely on the
// name being in a menu table.
QAction* TfwMain::MenuItem(const QString& name) const
{
    for (QAction* action : findChildren<QAction*>(name))
        return action;
    return nullptr;
}

// Has to run before ConnectPortalCommands and ConnectProgramCommands, which look up the items made
// here by name. For the same reason the connections in this method come after the menus are
// filled.
void TfwMain::BuildMenus()
{
    muMain = menuBar();
    muMain->setObjectName(QStringLiteral("muMain"));
    muMainModule = AddTopMenu(muMain, "muMainModule", QStringLiteral("&Module"));
    AddMenuRows(muMainModule, kModuleMenu);
    muMainPreferences = AddTopMenu(muMain, "muMainPreferences", QStringLiteral("&Preferences"));
    AddMenuRows(muMainPreferences, kPreferencesMenu);
    muMainForms = AddTopMenu(muMain, "muMainForms", QStringLiteral("&Forms"));
    AddFormItems(muMainForms, QStringLiteral("muMainForms"));
    muMainWindow = AddTopMenu(muMain, "muMainWindow", QStringLiteral("&Window"));
    AddMenuRows(muMainWindow, kWindowMenu);
    // A plain action on the bar with no menu below it, so it has no table and is triggered by the
    // click itself.
    muMainHelpDesk = muMain->addAction(QStringLiteral("Help Desk"));
    muMainHelpDesk->setObjectName(QStringLiteral("muMainHelpDesk"));
    muMainHelp = AddTopMenu(muMain, "muMainHelp", QStringLiteral("&Help"));
    AddMenuRows(muMainHelp, kHelpMenu);

    // This menu is not on the menu bar. The window as its parent owns it and brings its items
    // within reach of MenuItem.
    popupForms = new QMenu(this);
    popupForms->setObjectName(QStringLiteral("popupForms"));
    QAction* activeForms = popupForms->addAction(QStringLiteral("Active Forms..."));
    activeForms->setObjectName(QStringLiteral("popupFormsActiveForms"));
    popupForms->addSeparator();
    AddFormItems(popupForms, QStringLiteral("popupForms"));

    // The lookups here are not tested, so the names must match the table exactly. For a null
    // sender Qt makes no connection and only logs a warning, and the item would do nothing.
    connect(MenuItem(QStringLiteral("muMainModuleExit")), &QAction::triggered, this,
            &TfwMain::muMainModuleExitClick);
    connect(MenuItem(QStringLiteral("muMainModuleClientManagement")), &QAction::triggered, this,
            &TfwMain::muMainModuleClientManagementClick);
    // The lambda takes no argument, so the checked flag that triggered sends is not passed on to
    // the method.
    connect(MenuItem(QStringLiteral("muMainModuleTransmitter")), &QAction::triggered, this,
            [this] { muMainModuleTransmitterClick(); });
    ConnectFormsMenu();
}

// ---- Tool bar --------------------------------------------------------------------------------

void TfwMain::BuildToolBar()
{
    // The tool bar has to be built before ConnectProgramCommands runs, because that method
    // attaches the click of sbCalculator.
    RzToolbar2 = new QToolBar(this);
    RzToolbar2->setObjectName(QStringLiteral("RzToolbar2"));
    RzToolbar2->setMovable(false);
    RzToolbar2->setFloatable(false);
    RzToolbar2->setOrientation(Qt::Vertical);
    addToolBar(Qt::RightToolBarArea, RzToolbar2);

    const struct {
        // Address of the window's own pointer, so that the loop can store the new button in it.
        // Null marks the spacer row.
        TToolButton** Button;
        const char* Name;
        QStyle::StandardPixmap Icon;
    } buttons[] = {
        {&sbClientManagement, "sbClientManagement", QStyle::SP_DirHomeIcon},
        {&sbForms, "sbForms", QStyle::SP_FileDialogDetailedView},
        {&sbNewRecipient, "sbNewRecipient", QStyle::SP_FileIcon},
        {&sbLocateRecipient, "sbLocateRecipient", QStyle::SP_FileDialogContentsView},
        {&sbDeleteRecipient, "sbDeleteRecipient", QStyle::SP_TrashIcon},
        {&sbTotals, "sbTotals", QStyle::SP_FileDialogInfoView},
        {&sbFirst, "sbFirst", QStyle::SP_MediaSkipBackward},
        {&sbPrior, "sbPrior", QStyle::SP_MediaSeekBackward},
        {&sbNext, "sbNext", QStyle::SP_MediaSeekForward},
        {&sbLast, "sbLast", QStyle::SP_MediaSkipForward},
        {&sbPrint, "sbPrint", QStyle::SP_FileDialogListView},
        {&sbPrintForms, "sbPrintForms", QStyle::SP_FileDialogNewFolder},
        {&sbMagMedia, "sbMagMedia", QStyle::SP_DriveFDIcon},
        {&sbOK, "sbOK", QStyle::SP_DialogApplyButton},
        {&sbCancel, "sbCancel", QStyle::SP_DialogCancelButton},
        {&sbExit, "sbExit", QStyle::SP_DialogCloseButton},
        {nullptr, nullptr, QStyle::SP_CustomBase}, // the spacer
        {&sbCalculator, "sbCalculator", QStyle::SP_ComputerIcon},
        {&sbDueDates, "sbDueDates", QStyle::SP_MessageBoxInformation},
    };
    for (const auto& button : buttons) {
        // This test must come first, since the spacer row has no pointer to store through. It puts
        // a separator between the exit button and the calculator.
        if (!button.Button) {
            RzToolbar2->addSeparator();
            continue;
        }
        *button.Button = new TToolButton(QLatin1String(button.Name), RzToolbar2);
        (*button.Button)->setIcon(style()->standardIcon(button.Icon));
        RzToolbar2->addWidget(*button.Button);
    }
    // Only after the loop do the members point to buttons. The form commands start disabled, while
    // client management, forms, exit, calculator and due dates stay enabled.
    for (TToolButton* button : FormCommandButtons())
        button->setEnabled(false);
    sbCalculator->SetHint(QStringLiteral("|Windows calculator"));
    // Calls the same method as the menu item muMainModuleClientManagement, so a change there
    // affects both.
    sbClientManagement->OnClick = [this] { muMainModuleClientManagementClick(); };
    sbForms->OnClick = [this] { sbFormsClick(); };
    sbExit->OnClick = [this] { sbExitClick(); };
    sbExit->OnMouseEnter = [this] { sbExitMouseMove(); };
}

// Reads the members at each call, so the list is usable only once BuildToolBar has filled them. A
// new button that acts on an open form belongs here too, or it will miss the disabling in
// BuildToolBar.
QList<TToolButton*> TfwMain::FormCommandButtons() const
{
    return {sbNewRecipient, sbLocateRecipient, sbDeleteRecipient, sbTotals, sbOK,   sbCancel, sbPrint,
            sbPrintForms,   sbMagMedia,        sbFirst,           sbPrior,  sbNext, sbLast};
}

// ---- Status bar -------------------------------------------------------------------------------

void TfwMain::BuildStatusBar()
{
    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    const struct {
        TStatusPane** Pane;
        const char* Name;
    } panes[] = {
        {&pnDateTime, "pnDateTime"},       {&pnClientOnLine, "pnClientOnLine"},
        {&pnTINStatus, "pnTINStatus"},     {&pnFacebook, "pnFacebook"},
        {&pnInformation, "pnInformation"}, {&pnFormsDivision, "pnFormsDivision"},
        {&pnReturnCount, "pnReturnCount"}, {&pnCurrentUser, "pnCurrentUser"},
    };
    for (const auto& pane : panes) {
        *pane.Pane = new TStatusPane(QLatin1String(pane.Name), StatusBar);
        // Without a stretch factor these panes claim no spare width. They appear from left to
        // right in the order of the table.
        StatusBar->addWidget(*pane.Pane);
    }
    // Created between the loop and the message pane because addWidget places widgets in the order
    // of the calls.
    Meter = new QProgressBar(StatusBar);
    Meter->setObjectName(QStringLiteral("Meter"));
    StatusBar->addWidget(Meter);
    pnMessages = new TStatusPane(QStringLiteral("pnMessages"), StatusBar);
    // The stretch factor of 1 gives the spare width to the message pane, as the widgets before it
    // have 0.
    StatusBar->addWidget(pnMessages, 1);

    // font() hands out a copy, so the bold version has to be set again on each pane that should
    // use it.
    QFont bold = pnClientOnLine->font();
    bold.setBold(true);
    pnClientOnLine->setFont(bold);
    pnReturnCount->setFont(bold);
    pnFormsDivision->setFont(bold);
    pnFormsDivision->setText(QStringLiteral("Order Forms"));
    pnFormsDivision->setStyleSheet(QStringLiteral("color: red;"));
    pnFormsDivision->setEnabled(false);
    pnFacebook->SetGlyphVisible(true);
    // Lets Qt fill the background from the pane's own palette; without the flag a child widget
    // normally shows what lies behind it.
    pnReturnCount->setAutoFillBackground(true);
    pnMessages->setAutoFillBackground(true);

    // The date pane is a clock of its own: it keeps today's date without the main timer.
    const auto showDate = [this] {
        // The format is fixed and does not follow the system's locale: 3 January 2012 shows as
        // 01/03/2012.
        pnDateTime->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    };
    // The timer first fires after a full minute, so the pane would stay without a date until then.
    showDate();
    // The pane is both the parent of the timer and the context of the connection, so both end with
    // it.
    auto* clock = new QTimer(pnDateTime);
    connect(clock, &QTimer::timeout, pnDateTime, showDate);
    // 60 * 1000 milliseconds is one minute, so yesterday's date stays for about a minute at most
    // after midnight.
    clock->start(60 * 1000);

    pnDateTime->OnMouseEnter = [this] { pnDateTimeMouseEnter(); };
    pnMessages->OnMouseEnter = [this] { pnMessagesMouseEnter(); };
    pnReturnCount->OnMouseEnter = [this] { pnReturnCountMouseEnter(); };
    // The active client is read at the click, not when the bar is built, so the pane follows later
    // changes: with no client it opens client management, otherwise it acts like the forms button.
    pnClientOnLine->OnClick = [this] {
        if (SessionState().ActiveClientId.isEmpty())
            muMainModuleClientManagementClick();
        else
            sbFormsClick();
    };
}
