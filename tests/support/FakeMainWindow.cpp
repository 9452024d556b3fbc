/*
 * Stands in for the main window in tests: it has a real MDI area, menu bar and form toolbar, but
 * records notices, links, meter steps and settings calls in fields a test can read. Form windows
 * are handled by a TFormWindowHost, which is told of each activation in the area. While the object
 * lives it is registered as the program's main window, so code that asks for MainWindow() reaches
 * it. Notices go through the program's own routing, and only the last step is recorded instead of
 * shown.
 */
#include "support/FakeMainWindow.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <utility>

#include "foundation/InstallSettings.h"
#include "foundation/Notices.h"
#include "foundation/ProgramSettings.h"
#include "foundation/ToolButton.h"
#include "frame/fmTxChild.h"

namespace {

int ScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the width is 0, so the notice routing still gets a number.
    return screen ? screen->size().width() : 0;
}

} // namespace

TFakeMainWindow::TFakeMainWindow()
{
    FArea = new QMdiArea(this);
    FArea->setObjectName(QStringLiteral("MdiClient"));
    setCentralWidget(FArea);
    FModuleMenu = menuBar()->addMenu(QStringLiteral("&Module"));
    FModuleMenu->setObjectName(QStringLiteral("muMainModule"));
    FToolbar = addToolBar(QStringLiteral("Forms"));
    // The order matters: FormButton uses the value of TFormButton as an index into the list filled
    // from these names.
    const char* names[] = {"sbNewRecipient", "sbLocateRecipient", "sbDeleteRecipient", "sbTotals", "sbPrint",
                           "sbPrintForms",   "sbMagMedia",        "sbOK",              "sbCancel", "sbFirst",
                           "sbPrior",        "sbNext",            "sbLast"};
    for (const char* name : names) {
        auto* button = new TToolButton(QLatin1String(name), FToolbar);
        FToolbar->addWidget(button);
        button->setEnabled(false);
        FButtons << button;
    }
    // The host takes the area, the menu bar and the module menu's action, so it is made after
    // them, and before the connection whose handler uses it.
    FForms = std::make_unique<TFormWindowHost>(*FArea, *menuBar(), *FModuleMenu->menuAction());
    connect(FArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) { FForms->FormWindowActivated(sub); });
    SetMainWindow(this);
}

TFakeMainWindow::~TFakeMainWindow()
{
    // The area's last activations come after the host is gone.
    disconnect(FArea, nullptr, this, nullptr);
    // Another window may have been registered since, and its registration must not be cleared.
    if (MainWindow() == this)
        SetMainWindow(nullptr);
}

int TFakeMainWindow::FormWindowCount() const { return int(FArea->subWindowList().size()); }

bool TFakeMainWindow::ToolbarEnabled() const { return FToolbar->isEnabled(); }

bool TFakeMainWindow::TakeClientDialogRequest(TClientDialogRequest page)
{
    // Reads the request and resets it in one step, so a second call gives false until the page is
    // asked for again.
    return std::exchange(FClientDialogRequests[int(page)], false);
}

void TFakeMainWindow::ShowNotification(const QString& title, const QString& text)
{
    // The notice is recorded as it came, before routing may change its title or text or send it
    // elsewhere.
    Notifications << title + u'|' + text;
    const TNoticeRoute route = RouteNotification(title, text, TrayShowsBalloons, ScreenWidth(), false);
    // This has to come before the switch, or it would wipe the text a PaneText route has just set.
    if (route.ClearPaneFirst)
        ClearMessagePane();
    switch (route.Kind) {
    case TNoticeRoute::ShowBalloon: Balloons << route.Title + u'|' + route.Text; break;
    case TNoticeRoute::HideBalloon: break;
    case TNoticeRoute::PaneText: SetMessagePaneText(route.Text); break;
    case TNoticeRoute::ClearPane: ClearMessagePane(); break;
    }
}

// The main window paints its pane at once, without running the event loop.
void TFakeMainWindow::ShowProgressNotice(const QString& title, const QString& text, int threshold, int count)
{
    RouteProgressNotice(*this, title, text, threshold, count, ScreenWidth());
}

void TFakeMainWindow::SetMessagePaneText(const QString& text)
{
    MessagePane = text;
}

void TFakeMainWindow::ClearMessagePane()
{
    MessagePane.clear();
    // An invalid colour stands for no colour set.
    MessagePaneColor = QColor();
}

void TFakeMainWindow::SetMessagePaneColor(const QColor& color) { MessagePaneColor = color; }

void TFakeMainWindow::ShowReturnCount(int count) { ReturnCountPane = ReturnCountCaption(count); }

void TFakeMainWindow::ShowTinMatchStatus(bool applies, const QString& result, int controlNumber)
{
    TinMatch = {applies, result, controlNumber};
}

void TFakeMainWindow::MeterStart(int maximum)
{
    MeterMax = maximum;
    MeterValue = 0;
    MeterVisible = true;
}

void TFakeMainWindow::MeterStep()
{
    // The count goes up before the hook runs, so a test's OnMeterStep sees the step just made.
    ++MeterValue;
    if (OnMeterStep)
        OnMeterStep();
}

void TFakeMainWindow::MeterHide() { MeterVisible = false; }

// value() gives null for an index outside the list instead of failing.
TToolButton* TFakeMainWindow::FormButton(TFormButton button) const { return FButtons.value(int(button)); }

QList<TToolButton*> TFakeMainWindow::FormCommandButtons() const
{
    using B = TFormButton;
    QList<TToolButton*> buttons;
    for (B b : {B::New, B::Locate, B::Delete, B::Totals, B::Save, B::Cancel, B::ControlReport, B::PrintForms, B::Efile,
                B::First, B::Prior, B::Next, B::Last})
        buttons << FormButton(b);
    return buttons;
}

void TFakeMainWindow::SetToolbarEnabled(bool enabled) { FToolbar->setEnabled(enabled); }

QList<QWidget*> TFakeMainWindow::FormWindows() const
{
    QList<QWidget*> forms;
    // Creation order keeps the list the same whichever window is active. A frame without a form
    // inside is left out.
    for (QMdiSubWindow* sub : FArea->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            forms << sub->widget();
    return forms;
}

QMdiSubWindow* TFakeMainWindow::ActiveSubWindow() const { return FArea->activeSubWindow(); }

// A window that is not a TTaxChild reaches the host as null.
void TFakeMainWindow::ForgetFormWindow(QWidget* window) { FForms->ForgetFormWindow(qobject_cast<TTaxChild*>(window)); }

void TFakeMainWindow::RemoveWindowMenus(const QList<QMenu*>& menus)
{
    // Only the entries in the menu bar go; the menus themselves are not deleted.
    for (QMenu* menu : menus)
        menuBar()->removeAction(menu->menuAction());
}

void TFakeMainWindow::CheckFormPassword(int row, const QString& storedPassword, const QString& clientId)
{
    FForms->CheckFormPassword(row, storedPassword, clientId);
}

void TFakeMainWindow::RequestClientDialogPage(TClientDialogRequest page, bool value)
{
    FClientDialogRequests[int(page)] = value;
}

void TFakeMainWindow::ReloadSettings()
{
    ++SettingsReloaded;
    ::LoadSettings();
    RefreshFormWindow();
}

void TFakeMainWindow::SaveSettings(const QString& section)
{
    // The section is noted before the real save runs. The "::" on the next call matters: without
    // it this method would call itself without end.
    SavedSections << section;
    ::SaveSettings(section);
    RefreshFormWindow();
}

bool TFakeMainWindow::OpenWebLink(const QUrl& url)
{
    OpenedLinks << url;
    // Without a LinkOpener the link counts as opened; a test sets one to decide the result itself.
    return LinkOpener ? LinkOpener(url) : true;
}

void TFakeMainWindow::OpenUspsLookup()
{
    // Goes through OpenWebLink, so the lookup is recorded in OpenedLinks too.
    OpenWebLink(QUrl(QStringLiteral("https://") + LoadInstallSettings().UspsLookupAddress));
}

void TFakeMainWindow::CopyPathToClipboard(const QString& path)
{
    QGuiApplication::clipboard()->setText(path);
    ShowNotification(QStringLiteral("Copied to Clipboard"), path);
}

// As the main window does after its settings changed: the active form window refreshes.
void TFakeMainWindow::RefreshFormWindow()
{
    QMdiSubWindow* sub = FArea->activeSubWindow();
    // The area has no active window while the main window itself is inactive, as may happen in a
    // test run; the current one is then the window that would be active.
    if (!sub && !FArea->subWindowList().isEmpty())
        sub = FArea->currentSubWindow();
    // The event is posted, not sent, so the form refreshes only when the event loop next runs. Qt
    // takes over the event and drops it if the form is deleted first.
    if (sub && sub->widget())
        QCoreApplication::postEvent(sub->widget(), new QEvent(RefreshSettingsEvent));
}
