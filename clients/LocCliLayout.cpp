// The client register's window: side bar, grid, search line, buttons, actions
// and menus.
#include "clients/BoundControls.h"
#include "clients/LocCli.h"

#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "clients/LocCliSupport.h"
#include "foundation/Application.h"
#include "foundation/DBControls.h"
#include "foundation/PelmMessages.h"

namespace {

// The action belongs to owner through its parent. A hint left empty makes Qt fall back to the
// caption for the tooltip.
QAction* LocCliLayoutAction(QWidget* owner, const char* name, const QString& caption, const QKeySequence& key,
                            const QString& hint)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1StringView(name));
    // A Qt shortcut fires only once its action has been added to a widget, so creating the action
    // with a parent is not enough. Actions without a key skip this step and are reached just
    // through the buttons and menus that show them.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        owner->addAction(action);
    }
    action->setToolTip(hint);
    return action;
}

// Builds one page of the side bar from a list of actions, in list order. A null entry stands for a
// divider, so each real action must exist before this is called: a null action pointer would draw
// a line where its button belongs.
QWidget* LocCliLayoutHeader(QWidget* parent, const char* name, const QList<QAction*>& actions)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1StringView(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QAction* action : actions) {
        if (!action) {
            auto* line = new QFrame(page);
            line->setFrameShape(QFrame::HLine);
            layout->addWidget(line);
            continue;
        }
        auto* button = new QToolButton(page);
        // The default action gives the button its text, tooltip and enabled state, and a click
        // triggers it. Disabling or renaming the action later therefore changes the button with no
        // extra code.
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button);
    }
    // The stretch takes up the spare height, which keeps the buttons packed at the top of the
    // page.
    layout->addStretch();
    return page;
}

} // namespace

// Must run before BuildWindow and BuildMenus, since both place these action pointers in the side
// bar and the popup. A new action needs a creation line, a bind line below and, to be visible, an
// entry in one of those two.
void TfwLocateClient::BuildActions()
{
    ActionNewClient = LocCliLayoutAction(this, "ActionNewClient", QStringLiteral("New..."), QKeySequence(Qt::Key_Insert),
                                         QStringLiteral("New client (filer)"));
    ActionEditClient = LocCliLayoutAction(this, "ActionEditClient", QStringLiteral("Edit..."),
                                          QKeySequence(Qt::CTRL | Qt::Key_E), {});
    ActionDeleteClient = LocCliLayoutAction(this, "ActionDeleteClient", QStringLiteral("Delete..."),
                                            QKeySequence(Qt::CTRL | Qt::Key_Delete), {});
    ActionCopyClient = LocCliLayoutAction(this, "ActionCopyClient", QStringLiteral("Copy..."),
                                          QKeySequence(Qt::CTRL | Qt::Key_C), {});
    ActionClientNotes = LocCliLayoutAction(this, "ActionClientNotes", QStringLiteral("Notes..."),
                                           QKeySequence(Qt::CTRL | Qt::Key_N), {});
    ActionClientActiveForms = LocCliLayoutAction(this, "ActionClientActiveForms", QStringLiteral("Active Forms..."),
                                                 QKeySequence(Qt::CTRL | Qt::Key_A), {});
    ActionActiveUsers = LocCliLayoutAction(this, "ActionActiveUsers", QStringLiteral("Active Users..."), {}, {});
    ActionRollForward = LocCliLayoutAction(this, "ActionRollForward", QStringLiteral("Roll Forward..."), {}, {});
    ActionImportTextFile = LocCliLayoutAction(this, "ActionImportTextFile", QStringLiteral("Import Text File..."), {},
                                              QStringLiteral("Import client information from a text file"));
    ActionClientExport = LocCliLayoutAction(this, "ActionClientExport", QStringLiteral("Export..."),
                                            QKeySequence(Qt::CTRL | Qt::Key_X),
                                            QStringLiteral("Export the client register"));
    ActionActivityReport = LocCliLayoutAction(this, "ActionActivityReport", QStringLiteral("Activity Report"), {}, {});
    ActionReportClientMaster = LocCliLayoutAction(this, "ActionReportClientMaster", QStringLiteral("Client Master"), {},
                                                  QStringLiteral("Preview/Print the Client Register"));
    ActionReportRecipientMaster =
        LocCliLayoutAction(this, "ActionReportRecipientMaster", QStringLiteral("Recipient Master"), {},
                           QStringLiteral("Preview/Print the Recipient Register"));

    // Ties an action to a member function, with RunClientHandler around the call as it is for the
    // buttons and the grid. The handler is captured by value because bind has returned long before
    // the signal arrives. The inner lambda captures by reference, so RunClientHandler has to call
    // it before returning.
    const auto bind = [this](QAction* action, void (TfwLocateClient::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { RunClientHandler([&] { (this->*handler)(); }); });
    };
    bind(ActionNewClient, &TfwLocateClient::ActionNewClientExecute);
    bind(ActionEditClient, &TfwLocateClient::ActionEditClientExecute);
    bind(ActionCopyClient, &TfwLocateClient::ActionCopyClientExecute);
    bind(ActionDeleteClient, &TfwLocateClient::ActionDeleteClientExecute);
    bind(ActionClientNotes, &TfwLocateClient::ActionClientNotesExecute);
    bind(ActionRollForward, &TfwLocateClient::ActionRollForwardExecute);
    bind(ActionActivityReport, &TfwLocateClient::ActionActivityReportExecute);
    bind(ActionClientActiveForms, &TfwLocateClient::ActionClientActiveFormsExecute);
    bind(ActionReportClientMaster, &TfwLocateClient::ActionReportClientMasterExecute);
    bind(ActionReportRecipientMaster, &TfwLocateClient::ActionReportRecipientMasterExecute);
    bind(ActionActiveUsers, &TfwLocateClient::ActionActiveUsersExecute);
    bind(ActionImportTextFile, &TfwLocateClient::ActionImportTextFileExecute);
    bind(ActionClientExport, &TfwLocateClient::ActionClientExportExecute);
}

// Needs the actions from BuildActions and an existing ClientDS. BuildMenus comes after this
// method, because it attaches a context menu to ClientGrid.
void TfwLocateClient::BuildWindow()
{
    mxSideBarPro1 = new QToolBox(this);
    mxSideBarPro1->setObjectName(QStringLiteral("mxSideBarPro1"));
    mxSideBarPro1->setFixedWidth(180);
    // The null in the list splits the page: the four actions that work on client records stand
    // above the line, and forms, notes and users below it.
    mxSideBarPro1->addItem(LocCliLayoutHeader(mxSideBarPro1, "mxHeaderTasks",
                                              {ActionNewClient, ActionEditClient, ActionDeleteClient, ActionCopyClient,
                                               nullptr, ActionClientActiveForms, ActionClientNotes, ActionActiveUsers}),
                           QStringLiteral("Client Tasks"));
    mxSideBarPro1->addItem(LocCliLayoutHeader(mxSideBarPro1, "mxHeaderReports",
                                              {ActionActivityReport, ActionReportClientMaster,
                                               ActionReportRecipientMaster}),
                           QStringLiteral("Reports"));
    mxSideBarPro1->addItem(LocCliLayoutHeader(mxSideBarPro1, "mxHeaderImport",
                                              {ActionRollForward, ActionImportTextFile, nullptr, ActionClientExport}),
                           QStringLiteral("Import/Export"));

    ClientGrid = new TDBGrid({{QStringLiteral("Id"), QStringLiteral("Client ID"), 10},
                              {QStringLiteral("Name1"), QStringLiteral("Name"), 40, false, true},
                              {QStringLiteral("TaxpayerID"), QStringLiteral("Taxpayer ID"), 11},
                              {QStringLiteral("TaxYear"), QStringLiteral("Year"), 4}},
                             this);
    ClientGrid->setObjectName(QStringLiteral("ClientGrid"));
    // These two fields are not among the grid's columns, yet the colour callback below reads them
    // from the row. A further hidden field used for colouring belongs in this list too.
    ClientGrid->ColorFields = {QStringLiteral("CorrectedReturns"), QStringLiteral("InActive")};
    // Runs per cell and leaves the passed colours alone unless a case applies. Values are looked
    // up under upper-case field names, while column.Field keeps the mixed case of the column list,
    // so the two spellings must not be swapped.
    ClientGrid->OnCalcCellColors = [this](const TDBGridColumn& column, const QHash<QString, QString>& row,
                                          QColor& text, QColor& background, bool& strikeOut) {
        if (column.Field == QLatin1String("Id")) {
            if (row.value(QStringLiteral("CORRECTEDRETURNS")) == QLatin1String("True"))
                background = Qt::green;
            // Tested after the corrected-returns case so that inactive wins. A row with both flags
            // at True first gets a green background, then has it replaced by the inactive
            // highlight colour and its Client ID struck out.
            if (row.value(QStringLiteral("INACTIVE")) == QLatin1String("True")) {
                text = palette().color(QPalette::Inactive, QPalette::HighlightedText);
                background = palette().color(QPalette::Inactive, QPalette::Highlight);
                strikeOut = true;
            }
        } else if (column.Field == QLatin1String("TaxYear")
                   && row.value(QStringLiteral("TAXYEAR")) != QLatin1String("2012")) {
            // The comparison is on text against a fixed year: 2012 keeps the normal colours, while
            // 2011, 2013 or a blank year turns yellow. Black text is set as well so that it stays
            // readable on yellow under a palette with light text.
            background = Qt::yellow;
            text = Qt::black;
        }
    };
    ClientGrid->SetDataField(ClientDS.get(), QString());
    // A click on a column title sorts by that column's field. The range check guards the index
    // into Columns(), including a negative column. The Year title passes TaxYear, a field that
    // neither menu offers as an order.
    connect(ClientGrid, &TDBGrid::TitleClicked, this, [this](int column) {
        if (column >= 0 && column < int(ClientGrid->Columns().size()))
            SetIndexByField(ClientGrid->Columns()[column].Field);
    });
    connect(ClientGrid, &TDBGrid::RowDoubleClicked, this,
            [this] { RunClientHandler([this] { ClientGridDblClick(); }); });

    Label2 = new QLabel(QStringLiteral("Locate:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setToolTip(QStringLiteral("Click to select a new index"));
    // QLabel has no clicked signal, so presses on this label and on imIncrementalSearch are picked
    // up in eventFilter, which opens the index menu.
    Label2->installEventFilter(this);
    imIncrementalSearch = new QLabel(this);
    imIncrementalSearch->setObjectName(QStringLiteral("imIncrementalSearch"));
    LocCliSetHint(imIncrementalSearch,
                  QStringLiteral("Type as many characters as necessary to incrementally locate a client (filer) within "
                                 "the current index (Client ID, Name, Taxpayer ID).|Incremental Search Utility"));
    imIncrementalSearch->installEventFilter(this);
    IncSearch = new TDBIncrementalSearch(this);
    IncSearch->setObjectName(QStringLiteral("IncSearch"));
    IncSearch->setFont(QFont(QStringLiteral("Courier New"), 9));
    // The search box works directly on the window's own table, so typing moves the same cursor
    // that the grid shows. OnFound then makes the grid bring the located row into view.
    IncSearch->SearchTable = &Client;
    IncSearch->OnFound = [this] { ClientGrid->ShowCurrentRow(); };
    // Lets eventFilter see navigation keys before the edit box does, so the user can move through
    // the grid without leaving the search field.
    IncSearch->installEventFilter(this);

    bSelect = new QPushButton(QStringLiteral("&Select"), this);
    bSelect->setObjectName(QStringLiteral("bSelect"));
    bReleaseClient = new QPushButton(QStringLiteral("&Release"), this);
    bReleaseClient->setObjectName(QStringLiteral("bReleaseClient"));
    // There is nothing to release when the window opens, so this button starts disabled while
    // Select starts enabled.
    bReleaseClient->setEnabled(false);
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    connect(bSelect, &QPushButton::clicked, this, [this] { RunClientHandler([this] { bSelectClick(); }); });
    connect(bReleaseClient, &QPushButton::clicked, this,
            [this] { RunClientHandler([this] { bReleaseClientClick(); }); });
    connect(bHelp, &QPushButton::clicked, this, [this] {
        // The help service is optional. When the host has not supplied it, the button does
        // nothing; calling an empty function object would throw.
        if (FServices.ShowHelpTopic)
            FServices.ShowHelpTopic(1130);
    });

    // The row layouts are created without a parent and get their owner from addLayout. The stretch
    // factors give spare width to the search box and spare height to the grid, while the side bar
    // keeps its fixed 180 pixels.
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(imIncrementalSearch);
    searchRow->addWidget(Label2);
    searchRow->addSpacing(4);
    searchRow->addWidget(IncSearch, 1);
    searchRow->addSpacing(5);
    searchRow->addWidget(bSelect);
    searchRow->addWidget(bReleaseClient);
    searchRow->addWidget(bHelp);
    auto* right = new QVBoxLayout;
    right->addWidget(ClientGrid, 1);
    right->addLayout(searchRow);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mxSideBarPro1);
    layout->addLayout(right, 1);
}

// Builds both menus once; ShowPopup and eventFilter only refresh their state and open them.
// Checkable items are connected to triggered and not to toggled, because ShowPopup calls
// setChecked, which emits toggled. With toggled, merely opening the menu could filter the list
// again or reset the window flags.
void TfwLocateClient::BuildMenus()
{
    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    FSelectItem = Popup->addAction(QStringLiteral("Select Client"));
    connect(FSelectItem, &QAction::triggered, this, [this] { RunClientHandler([this] { bSelectClick(); }); });
    FActiveUsersItem = Popup->addAction(QStringLiteral("Active Users..."));
    connect(FActiveUsersItem, &QAction::triggered, this,
            [this] { RunClientHandler([this] { ActionActiveUsersExecute(); }); });
    Popup->addSeparator();
    // These are the same action objects the side bar uses, so their text, shortcut, enabled state
    // and handler are shared. They must not be connected again here, or one click would run the
    // command twice.
    Popup->addActions({ActionEditClient, ActionDeleteClient, ActionCopyClient});
    Popup->addSeparator();
    Popup->addActions({ActionClientActiveForms, ActionClientNotes});
    Popup->addSeparator();
    // An action group is exclusive by default, so checking one order unchecks the others.
    auto* orderGroup = new QActionGroup(Popup);
    const QString orderCaptions[3] = {QStringLiteral("Order by Client ID"), QStringLiteral("Order by Name"),
                                      QStringLiteral("Order by Taxpayer ID")};
    // The position links caption, field and menu item: index 1 means Order by Name, Name1 and
    // FOrderItems[1]. The index menu further down reuses this array, so its captions must keep the
    // same order.
    const QString orderFields[3] = {QStringLiteral("Id"), QStringLiteral("Name1"), QStringLiteral("TaxpayerID")};
    for (int i = 0; i < 3; ++i) {
        FOrderItems[i] = Popup->addAction(orderCaptions[i]);
        FOrderItems[i]->setCheckable(true);
        orderGroup->addAction(FOrderItems[i]);
        // The field name is copied into the lambda because orderFields is a local array that is
        // gone once this method returns.
        connect(FOrderItems[i], &QAction::triggered, this, [this, field = orderFields[i]] { SetIndexByField(field); });
    }
    Popup->addSeparator();
    auto* listGroup = new QActionGroup(Popup);
    FCompleteList = Popup->addAction(QStringLiteral("Complete List"));
    FActiveOnly = Popup->addAction(QStringLiteral("Active Clients Only"));
    for (QAction* item : {FCompleteList, FActiveOnly}) {
        item->setCheckable(true);
        listGroup->addAction(item);
    }
    // ClientListFilter holds the state behind this pair: empty for the complete list, "A" for
    // active clients only. It is changed before ApplyListFilter so that the new value is in place
    // when the filter is applied.
    connect(FCompleteList, &QAction::triggered, this, [this] {
        ClientListFilter.clear();
        ApplyListFilter();
    });
    connect(FActiveOnly, &QAction::triggered, this, [this] {
        ClientListFilter = QStringLiteral("A");
        ApplyListFilter();
    });
    Popup->addSeparator();
    FStayOnTop = Popup->addAction(QStringLiteral("Stay on Top"));
    FStayOnTop->setCheckable(true);
    connect(FStayOnTop, &QAction::triggered, this, [this](bool on) {
        // Changing a window flag hides the window in Qt, so show() is needed to bring it back.
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    // Has no handler on purpose of its own: choosing it closes the menu, as any item does.
    Popup->addAction(QStringLiteral("Cancel"));

    popupSelectIndex = new QMenu(this);
    popupSelectIndex->setObjectName(QStringLiteral("popupSelectIndex"));
    popupSelectIndex->addSection(QStringLiteral("Select Index"));
    auto* indexGroup = new QActionGroup(popupSelectIndex);
    const QString indexCaptions[3] = {QStringLiteral("Client ID"), QStringLiteral("Client Name"),
                                      QStringLiteral("Taxpayer ID")};
    for (int i = 0; i < 3; ++i) {
        FIndexItems[i] = popupSelectIndex->addAction(indexCaptions[i]);
        FIndexItems[i]->setCheckable(true);
        indexGroup->addAction(FIndexItems[i]);
        connect(FIndexItems[i], &QAction::triggered, this, [this, field = orderFields[i]] { SetIndexByField(field); });
    }
    popupSelectIndex->addSeparator();
    popupSelectIndex->addAction(QStringLiteral("Cancel"));

    // The window and the grid each need this policy and connection, since a right click on the
    // grid is signalled by the grid itself and not by its parent.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this] { ShowPopup(); });
    ClientGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ClientGrid, &QWidget::customContextMenuRequested, this, [this] { ShowPopup(); });
}

// Brings the popup in line with the current data, filter and window flags just before it opens.
// The menu items hold no state of their own that has to be kept up to date elsewhere.
void TfwLocateClient::ShowPopup()
{
    // The table is refreshed before the grid reloads, so the grid draws the new records. A closed
    // table skips both steps, and the menu still opens.
    if (Client.Active())
        LocCliQuietly([this] {
            Client.Refresh();
            ClientGrid->Reload();
        });
    UpdateIndexDisplay();
    FCompleteList->setChecked(ClientListFilter.isEmpty());
    FActiveOnly->setChecked(!ClientListFilter.isEmpty());
    const bool listed = !ListEmpty();
    const QString id = GridClientId();
    FActiveUsersItem->setEnabled(listed);
    FActiveUsersItem->setToolTip(listed ? QStringLiteral("Display users working on client \"") + id + u'"' : QString());
    // Selecting needs a non-empty list and no open form windows. A host without FormWindowCount
    // counts as zero open, so selection stays possible; with a count of 2 the item is disabled.
    const bool canSelect = listed && (FServices.FormWindowCount ? FServices.FormWindowCount() : 0) == 0;
    FSelectItem->setEnabled(canSelect);
    FSelectItem->setToolTip(canSelect ? LoadStrFmt(512, {id}) : QString());
    FStayOnTop->setChecked(windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Popup->popup(QCursor::pos());
}

// Returning true swallows the event, and false from the base class lets the widget handle it as
// usual. Only the two labels and the search box have this filter installed.
bool TfwLocateClient::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Label2 || watched == imIncrementalSearch) && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        UpdateIndexDisplay();
        popupSelectIndex->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // The press opened the menu, and a release that reaches the picture moves the focus to the
    // search box, ready for typing. Label2 has no such step, so its release goes on to the base
    // class.
    if (watched == imIncrementalSearch && event->type() == QEvent::MouseButtonRelease) {
        IncSearch->setFocus();
        return true;
    }
    if (watched == IncSearch && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home: {
            // A fresh event with the same key and modifiers goes to the grid, which does its own
            // paging. sendEvent delivers it before returning, so a local object is enough; a
            // posted event would have to live on the heap. Home and End thus move in the grid and
            // not the text caret.
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(ClientGrid, &copy);
            return true;
        }
        case Qt::Key_Up:
            // The arrows step the table by one record and the grid follows. The key is swallowed
            // even when the table is closed, so it never reaches the edit box.
            if (Client.Active()) {
                Client.Prior();
                ClientGrid->ShowCurrentRow();
            }
            return true;
        case Qt::Key_Down:
            if (Client.Active()) {
                Client.Next();
                ClientGrid->ShowCurrentRow();
            }
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
