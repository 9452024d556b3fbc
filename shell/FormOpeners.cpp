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
#include "foundation/WaitCursor.h"
#include "foundation/PelmMessages.h"
#include "foundation/fmGetPasswordDlg.h"
#include "frame/FormWindows.h"
#include "frame/fmTxChild.h"

namespace {

constexpr int kFormOpenersMostWindows = 5;

struct TFormOpener {
    int Row;
    void (TfwMain::*Handler)();
};

// The Forms menu's handlers, one per form type.
constexpr TFormOpener kFormOpeners[] = {
    {17, &TfwMain::muMainForms1098Click},     {18, &TfwMain::muMainForms1098CClick},
    {19, &TfwMain::muMainForms1098EClick},    {20, &TfwMain::muMainForms1098TClick},
    {6, &TfwMain::muMainForms1099AClick},     {7, &TfwMain::muMainForms1099BClick},
    {8, &TfwMain::muMainForms1099CClick},     {9, &TfwMain::muMainForms1099CAPClick},
    {1, &TfwMain::muMainForms1099DIVClick},   {10, &TfwMain::muMainForms1099GClick},
    {11, &TfwMain::muMainForms1099HClick},    {2, &TfwMain::muMainForms1099INTClick},
    {3, &TfwMain::muMainForms1099KClick},     {15, &TfwMain::muMainForms1099LTCClick},
    {0, &TfwMain::muMainForms1099MISCClick},  {4, &TfwMain::muMainForms1099OIDClick},
    {5, &TfwMain::muMainForms1099PATRClick},  {12, &TfwMain::muMainForms1099QClick},
    {13, &TfwMain::muMainForms1099RClick},    {14, &TfwMain::muMainForms1099SClick},
    {16, &TfwMain::muMainForms1099SAClick},   {21, &TfwMain::muMainForms3921Click},
    {22, &TfwMain::muMainForms3922Click},     {23, &TfwMain::muMainForms5498Click},
    {24, &TfwMain::muMainForms5498ESAClick},  {25, &TfwMain::muMainForms5498SAClick},
    {FormTypeW2, &TfwMain::muMainFormsW2Click}, {FormTypeW2C, &TfwMain::muMainFormsW2CClick},
    {28, &TfwMain::muMainFormsW2GClick},
};

// The part of a Forms item's name after "muMainForms" or "popupForms".
QString FormOpenersItemSuffix(int row)
{
    return QString(FormTypeRow(row).FormName).remove(u'-');
}

} // namespace

void TfwMain::muMainForms1098Click() { OpenFormWindow(17); }
void TfwMain::muMainForms1098CClick() { OpenFormWindow(18); }
void TfwMain::muMainForms1098EClick() { OpenFormWindow(19); }
void TfwMain::muMainForms1098TClick() { OpenFormWindow(20); }
void TfwMain::muMainForms1099AClick() { OpenFormWindow(6); }
void TfwMain::muMainForms1099BClick() { OpenFormWindow(7); }
void TfwMain::muMainForms1099CClick() { OpenFormWindow(8); }
void TfwMain::muMainForms1099CAPClick() { OpenFormWindow(9); }
void TfwMain::muMainForms1099DIVClick() { OpenFormWindow(1); }
void TfwMain::muMainForms1099GClick() { OpenFormWindow(10); }
void TfwMain::muMainForms1099HClick() { OpenFormWindow(11); }
void TfwMain::muMainForms1099INTClick() { OpenFormWindow(2); }
void TfwMain::muMainForms1099KClick() { OpenFormWindow(3); }
void TfwMain::muMainForms1099LTCClick() { OpenFormWindow(15); }
void TfwMain::muMainForms1099MISCClick() { OpenFormWindow(0); }
void TfwMain::muMainForms1099OIDClick() { OpenFormWindow(4); }
void TfwMain::muMainForms1099PATRClick() { OpenFormWindow(5); }
void TfwMain::muMainForms1099QClick() { OpenFormWindow(12); }
void TfwMain::muMainForms1099RClick() { OpenFormWindow(13); }
void TfwMain::muMainForms1099SClick() { OpenFormWindow(14); }
void TfwMain::muMainForms1099SAClick() { OpenFormWindow(16); }
void TfwMain::muMainForms3921Click() { OpenFormWindow(21); }
void TfwMain::muMainForms3922Click() { OpenFormWindow(22); }
void TfwMain::muMainForms5498Click() { OpenFormWindow(23); }
void TfwMain::muMainForms5498ESAClick() { OpenFormWindow(24); }
void TfwMain::muMainForms5498SAClick() { OpenFormWindow(25); }
void TfwMain::muMainFormsW2Click() { OpenFormWindow(FormTypeW2); }
void TfwMain::muMainFormsW2CClick() { OpenFormWindow(FormTypeW2C); }
void TfwMain::muMainFormsW2GClick() { OpenFormWindow(28); }

void TfwMain::ConnectFormsMenu()
{
    for (const TFormOpener& opener : kFormOpeners) {
        const QString suffix = FormOpenersItemSuffix(opener.Row);
        for (const QString& prefix : {QStringLiteral("muMainForms"), QStringLiteral("popupForms")})
            if (QAction* item = MenuItem(prefix + suffix))
                connect(item, &QAction::triggered, this, opener.Handler);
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
    for (const TFormOpener& opener : kFormOpeners) {
        const bool open = FormWindowOfRow(opener.Row) != nullptr;
        const QString suffix = FormOpenersItemSuffix(opener.Row);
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
    if (!client.FindKey({ActiveClientId}))
        ErrorAbort(QStringLiteral("Unexpected error locating client ") + ActiveClientId + QStringLiteral("\r\n")
                   + QStringLiteral("Please try again"));
    ClientFilePrefix = QStringLiteral("FW2012_") + ActiveClientId + u'_';
}

void TfwMain::OpenFormWindow(int formTypeRow)
{
    if (ActiveClientId.isEmpty())
        return;
    const TFormWindowType& type = FormWindowType(formTypeRow);
    LocateActiveClient();
    const QString prefix = FormTypeRow(formTypeRow).TablePrefix;
    if (!FWDM->EnsureFormTable(prefix, QString()) || !FWDM->EnsureFormTable(prefix, ActiveClientId))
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
                      ActiveClientId);
    if (!type.SecondCode.isEmpty())
        CheckFormPassword(FormTypeW2, FWDM->Client.FieldByName(QStringLiteral("Password") + type.SecondCode).AsString(),
                          ActiveClientId);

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
