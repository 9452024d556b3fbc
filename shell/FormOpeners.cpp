// The Forms menu, and the form windows' host that the main window holds.
#include "shell/Main.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "frame/FormWindowHost.h"
#include "frame/FormWindows.h"

namespace {

// Compared with FormWindowCount() in RefreshFormsMenu: at five open windows the items of forms
// that are not open go grey.
constexpr int kFormOpenersMostWindows = 5;

// The part of a Forms item's name after "muMainForms" or "popupForms".
QString FormOpenersItemSuffix(int row)
{
    // Hyphens are dropped because the menu items' names have none: a FormName of "W-2" gives "W2",
    // so the items looked up are "muMainFormsW2" and "popupFormsW2".
    return QString(FormTypeRow(row).FormName).remove(u'-');
}

} // namespace

TFormWindowHost& TfwMain::FormHost() const
{
    return *FFormHost;
}

QStringList& TfwMain::AcceptedFormPasswords()
{
    return FFormHost->AcceptedFormPasswords();
}

void TfwMain::ConnectFormsMenu()
{
    TFormWindowHostCallbacks callbacks;
    // The lambdas that capture this use the window's members, so the host must not call them once
    // the window is gone.
    callbacks.ShowCapsLockNotice = [this] { ShowCapsLockNotice(); };
    callbacks.EndCapsLockNotice = [this] {
        ShowNotification(QString(), QString());
        CapsLockNoticeShown = false;
    };
    callbacks.ClientLocated = [](const QString& clientId) {
        // With client "A17" the prefix becomes "FW2012_A17_"; each newly located client replaces
        // the last one's.
        ClientFilePrefix = QStringLiteral("FW2012_") + clientId + u'_';
    };
    // The forwarding methods below dereference FFormHost without a test, so the host has to exist
    // before any of them runs. FormCreate is an early caller, through AcceptedFormPasswords(). The
    // callbacks are moved out here and must not be used afterwards.
    FFormHost = std::make_unique<TFormWindowHost>(*MdiClient, *muMain, *muMainModule->menuAction(), std::move(callbacks));
    for (int row : FormsMenuRows()) {
        const QString suffix = FormOpenersItemSuffix(row);
        // A form can stand in both menus. A name that finds no item is skipped, so a form may also
        // be in one menu or none.
        for (const QString& prefix : {QStringLiteral("muMainForms"), QStringLiteral("popupForms")})
            if (QAction* item = MenuItem(prefix + suffix))
                connect(item, &QAction::triggered, this, [this, row] { OpenFormWindow(row); });
    }
    // Check marks and enabling are worked out as a menu opens, so nothing has to update them
    // whenever a form window opens or closes.
    connect(muMainForms, &QMenu::aboutToShow, this, &TfwMain::muMainFormsClick);
    connect(popupForms, &QMenu::aboutToShow, this, &TfwMain::popupFormsPopup);
    connect(MdiClient, &QMdiArea::subWindowActivated, this, &TfwMain::FormWindowActivated);
}

void TfwMain::muMainFormsClick()
{
    CloseAboutBox();
    RefreshFormsMenu();
}

void TfwMain::popupFormsPopup()
{
    CloseAboutBox();
    RefreshFormsMenu();
}

void TfwMain::RefreshFormsMenu()
{
    const bool roomForAnother = FormWindowCount() < kFormOpenersMostWindows;
    for (int row : FormsMenuRows()) {
        const bool open = FormWindowOfRow(row) != nullptr;
        const QString suffix = FormOpenersItemSuffix(row);
        for (const QString& prefix : {QStringLiteral("muMainForms"), QStringLiteral("popupForms")})
            if (QAction* item = MenuItem(prefix + suffix)) {
                item->setChecked(open);
                // An open form's item stays enabled even at the limit. With five windows open, 5 <
                // 5 is false, so only those five forms can still be chosen.
                item->setEnabled(open || roomForAnother);
            }
    }
}

TTaxChild* TfwMain::FormWindowOfRow(int formTypeRow) const
{
    return FFormHost->FormWindowOfRow(formTypeRow);
}

void TfwMain::ForgetFormWindow(TTaxChild* window)
{
    FFormHost->ForgetFormWindow(window);
}

void TfwMain::LocateActiveClient()
{
    FFormHost->LocateActiveClient();
}

void TfwMain::OpenFormWindow(int formTypeRow)
{
    FFormHost->OpenFormWindow(formTypeRow);
}

void TfwMain::CheckFormPassword(int row, const QString& storedPassword, const QString& clientId)
{
    FFormHost->CheckFormPassword(row, storedPassword, clientId);
}

void TfwMain::CenterChildWindow(QWidget* child)
{
    FFormHost->CenterChildWindow(child);
}

void TfwMain::FormWindowActivated(QMdiSubWindow* sub)
{
    FFormHost->FormWindowActivated(sub);
}

bool TfwMain::CloseFormWindowsQuery()
{
    return FFormHost->CloseFormWindowsQuery();
}

void TfwMain::CloseFormWindows()
{
    FFormHost->CloseFormWindows();
}
