// The Forms menu, the openers of the form windows, their passwords and the
// main window's side of the form windows' life.
#include "shell/Main.h"

#include <QLineEdit>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "foundation/FWDMod.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WaitCursor.h"
#include "foundation/PelmMessages.h"
#include "foundation/fmGetPasswordDlg.h"
#include "frame/FormWindows.h"
#include "frame/fmTxChild.h"

namespace {

constexpr int kFormOpenersMostWindows = 5;

// The part of a Forms item's name after "muMainForms" or "popupForms".
QString FormOpenersItemSuffix(int row)
{
    return QString(FormTypeRow(row).FormName).remove(u'-');
}

} // namespace

void TfwMain::ConnectFormsMenu()
{
    for (int row : FormsMenuRows()) {
        const QString suffix = FormOpenersItemSuffix(row);
        for (const QString& prefix : {QStringLiteral("muMainForms"), QStringLiteral("popupForms")})
            if (QAction* item = MenuItem(prefix + suffix))
                connect(item, &QAction::triggered, this, [this, row] { OpenFormWindow(row); });
    }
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
                item->setEnabled(open || roomForAnother);
            }
    }
}

TTaxChild* TfwMain::FormWindowOfRow(int formTypeRow) const
{
    if (formTypeRow < 0 || formTypeRow >= FormTypeWithTableCount)
        return nullptr;
    return FFormWindows[formTypeRow].data();
}

void TfwMain::ForgetFormWindow(TTaxChild* window)
{
    for (QPointer<TTaxChild>& variable : FFormWindows)
        if (variable == window)
            variable = nullptr;
}

void TfwMain::LocateActiveClient()
{
    TTable& client = FWDM->Client;
    client.SetIndexName(QStringLiteral("CLIENT"));
    if (!client.FindKey({SessionState().ActiveClientId}))
        ErrorAbort(QStringLiteral("Unexpected error locating client ") + SessionState().ActiveClientId + QStringLiteral("\r\n")
                   + QStringLiteral("Please try again"));
    ClientFilePrefix = QStringLiteral("FW2012_") + SessionState().ActiveClientId + u'_';
}

void TfwMain::OpenFormWindow(int formTypeRow)
{
    if (SessionState().ActiveClientId.isEmpty())
        return;
    const TFormWindowType& type = FormWindowType(formTypeRow);
    LocateActiveClient();
    const QString prefix = FormTypeRow(formTypeRow).TablePrefix;
    if (!FWDM->EnsureFormTable(prefix, QString()) || !FWDM->EnsureFormTable(prefix, SessionState().ActiveClientId))
        return;
    if (TTaxChild* open = FormWindowOfRow(formTypeRow)) {
        if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
            sub->showNormal();
            MdiClient->setActiveSubWindow(sub);
        }
        open->raise();
        return;
    }
    CheckFormPassword(formTypeRow, FWDM->Client.FieldByName(FormPasswordField(formTypeRow)).AsString(),
                      SessionState().ActiveClientId);
    if (!type.SecondCode.isEmpty())
        CheckFormPassword(FormTypeW2, FWDM->Client.FieldByName(QStringLiteral("Password") + type.SecondCode).AsString(),
                          SessionState().ActiveClientId);

    const TWaitCursor wait;
    std::unique_ptr<TTaxChild> child(NewFormWindow(formTypeRow));
    child->Create(formTypeRow);
    FFormWindows[formTypeRow] = child.get();
    CenterChildWindow(child.release());
}

void TfwMain::CheckFormPassword(int row, const QString& storedPassword, const QString& clientId)
{
    if (storedPassword.trimmed().isEmpty() || AcceptedFormPasswords.contains(storedPassword))
        return;
    ShowCapsLockNotice();
    if (!fmGetPasswordDlg)
        fmGetPasswordDlg = new TfmGetPasswordDlg(this);
    fmGetPasswordDlg->SetTitle(QStringLiteral("Client ") + clientId + QStringLiteral(": ") + FormTypeRow(row).FormName);
    const int result = Prompter().RunDialog(*fmGetPasswordDlg);
    ShowNotification(QString(), QString());
    CapsLockNoticeShown = false;
    QCoreApplication::processEvents();
    if (result != QDialog::Accepted)
        Abort();
    if (!ClientPasswordMatches(storedPassword, fmGetPasswordDlg->Password->text()))
        ErrorAbortById(505);
    AcceptedFormPasswords << storedPassword;
}

void TfwMain::CenterChildWindow(QWidget* child)
{
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (!sub || !MdiClient->subWindowList().contains(sub))
        sub = MdiClient->addSubWindow(child);
    sub->adjustSize();
    const QSize area = MdiClient->viewport()->size();
    int left = 0;
    int top = 0;
    if (sub->width() < area.width())
        left = (area.width() - sub->width()) / 2;
    if (sub->height() < area.height())
        top = (area.height() - sub->height()) / 2;
    sub->move(left, top);
    sub->show();
}

void TfwMain::FormWindowActivated(QMdiSubWindow* sub)
{
    // The menus of the window that was active leave the bar, also when none follows.
    for (const QPointer<QAction>& action : std::as_const(FWindowMenuActions))
        if (action)
            muMain->removeAction(action);
    FWindowMenuActions.clear();
    auto* child = sub ? qobject_cast<TTaxChild*>(sub->widget()) : nullptr;
    if (!child)
        return;
    for (QMenu* menu : child->WindowMenus()) {
        muMain->insertAction(muMainModule->menuAction(), menu->menuAction());
        FWindowMenuActions << menu->menuAction();
    }
    try {
        child->FormActivate();
    } catch (const EAbort&) {
    }
}

bool TfwMain::CloseFormWindowsQuery()
{
    // Asked only: the windows stay open until the exit is confirmed.
    for (QMdiSubWindow* sub : MdiClient->subWindowList(QMdiArea::StackingOrder)) {
        auto* child = qobject_cast<TTaxChild*>(sub->widget());
        if (!child)
            continue;
        bool canClose = false;
        try {
            child->FormCloseQuery(canClose);
        } catch (const EAbort&) {
            canClose = false;
        }
        if (!canClose)
            return false;
    }
    return true;
}

void TfwMain::CloseFormWindows()
{
    for (QMdiSubWindow* sub : MdiClient->subWindowList(QMdiArea::StackingOrder))
        sub->close();
}
