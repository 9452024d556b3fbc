/*
 * Takes a form window from the menu command to a centred place in the MDI area and keeps a weak
 * pointer to it under its form-type row. Opening runs in a fixed order: client row, tables, window
 * already open, passwords, then creation, and a refusal at one step leaves the later ones undone.
 * Refused passwords and a missing client leave by an abort that the caller sees. Activation swaps
 * the menus in the bar, and exit first asks the form windows, then closes them in a separate call.
 */
#include "frame/FormWindowHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "clients/LocCli.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/WaitCursor.h"
#include "foundation/fmGetPasswordDlg.h"
#include "frame/FormWindows.h"
#include "frame/fmTxChild.h"
#include "platform/Abort.h"

TFormWindowHost::TFormWindowHost(QMdiArea& area, QMenuBar& bar, QAction& menusBefore,
                                 TFormWindowHostCallbacks callbacks)
    : FArea(area), FBar(bar), FMenusBefore(menusBefore), FCallbacks(std::move(callbacks))
{
}

TTaxChild* TFormWindowHost::FormWindowOfRow(int formTypeRow) const
{
    if (formTypeRow < 0 || formTypeRow >= FormTypeWithTableCount)
        return nullptr;
    return FFormWindows[formTypeRow].data();
}

// The weak pointer clears itself only when the window is destroyed, which can come later than its
// closing; this frees the row at once.
void TFormWindowHost::ForgetFormWindow(TTaxChild* window)
{
    for (QPointer<TTaxChild>& variable : FFormWindows)
        if (variable == window)
            variable = nullptr;
}

void TFormWindowHost::LocateActiveClient()
{
    TTable& client = FWDM->Client;
    // FindKey searches by the current index, so the index is set first.
    client.SetIndexName(QStringLiteral("CLIENT"));
    if (!client.FindKey({SessionState().ActiveClientId}))
        ErrorAbort(QStringLiteral("Unexpected error locating client ") + SessionState().ActiveClientId + QStringLiteral("\r\n")
                   + QStringLiteral("Please try again"));
    if (FCallbacks.ClientLocated)
        FCallbacks.ClientLocated(SessionState().ActiveClientId);
}

void TFormWindowHost::OpenFormWindow(int formTypeRow)
{
    if (SessionState().ActiveClientId.isEmpty())
        return;
    // Throws for a row without a window, before the client or its tables are touched.
    const TFormWindowType& type = FormWindowType(formTypeRow);
    LocateActiveClient();
    const QString prefix = FormTypeRow(formTypeRow).TablePrefix;
    if (!FWDM->EnsureFormTable(prefix, QString()) || !FWDM->EnsureFormTable(prefix, SessionState().ActiveClientId))
        return;
    // A window already open comes forward without its passwords being asked again.
    if (TTaxChild* open = FormWindowOfRow(formTypeRow)) {
        if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
            sub->showNormal();
            FArea.setActiveSubWindow(sub);
        }
        open->raise();
        return;
    }
    // Reads the client row that LocateActiveClient made current. Asked before the window is built,
    // so a cancel or a wrong password leaves nothing to undo.
    CheckFormPassword(formTypeRow, FWDM->Client.FieldByName(FormPasswordField(formTypeRow)).AsString(),
                      SessionState().ActiveClientId);
    // A form with a second code needs that code's password as well, asked under the name of the
    // FormTypeW2 row.
    if (!type.SecondCode.isEmpty())
        CheckFormPassword(FormTypeW2, FWDM->Client.FieldByName(QStringLiteral("Password") + type.SecondCode).AsString(),
                          SessionState().ActiveClientId);

    const TWaitCursor wait;
    // If Create throws, the unique_ptr deletes the window and the row stays empty; after release
    // the MDI subwindow owns it.
    std::unique_ptr<TTaxChild> child(NewFormWindow(formTypeRow));
    child->Create(formTypeRow);
    FFormWindows[formTypeRow] = child.get();
    CenterChildWindow(child.release());
}

void TFormWindowHost::CheckFormPassword(int row, const QString& storedPassword, const QString& clientId)
{
    // Accepted passwords are remembered by their stored text, not by form, so forms sharing one
    // are asked about once.
    if (storedPassword.trimmed().isEmpty() || FAcceptedFormPasswords.contains(storedPassword))
        return;
    if (FCallbacks.ShowCapsLockNotice)
        FCallbacks.ShowCapsLockNotice();
    if (!fmGetPasswordDlg)
        fmGetPasswordDlg = new TfmGetPasswordDlg(FArea.window());
    fmGetPasswordDlg->SetTitle(QStringLiteral("Client ") + clientId + QStringLiteral(": ") + FormTypeRow(row).FormName);
    const int result = Prompter().RunDialog(*fmGetPasswordDlg);
    if (FCallbacks.EndCapsLockNotice)
        FCallbacks.EndCapsLockNotice();
    QCoreApplication::processEvents();
    if (result != QDialog::Accepted)
        Abort();
    if (!ClientPasswordMatches(storedPassword, fmGetPasswordDlg->Password->text()))
        ErrorAbortById(505);
    FAcceptedFormPasswords << storedPassword;
}

void TFormWindowHost::CenterChildWindow(QWidget* child)
{
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    // A window whose parent is not a subwindow of this area gets a new one; otherwise its present
    // subwindow is reused.
    if (!sub || !FArea.subWindowList().contains(sub))
        sub = FArea.addSubWindow(child);
    sub->adjustSize();
    // A form window is laid out like its paper form: a single border with the
    // system menu and help, never minimised, maximised or resized.
    if (qobject_cast<TTaxChild*>(child)) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
        sub->setFixedSize(sub->size());
    }
    // In an area 1000 wide, a window 600 wide goes to left 200. One as large as the area or larger
    // stays at 0, keeping its top left corner in view.
    const QSize area = FArea.viewport()->size();
    int left = 0;
    int top = 0;
    if (sub->width() < area.width())
        left = (area.width() - sub->width()) / 2;
    if (sub->height() < area.height())
        top = (area.height() - sub->height()) / 2;
    sub->move(left, top);
    // Shown last, because changing the window flags above hides a widget.
    sub->show();
}

void TFormWindowHost::FormWindowActivated(QMdiSubWindow* sub)
{
    // The menus of the window that was active leave the bar, also when none follows.
    for (const QPointer<QAction>& action : std::as_const(FWindowMenuActions))
        if (action)
            FBar.removeAction(action);
    FWindowMenuActions.clear();
    auto* child = sub ? qobject_cast<TTaxChild*>(sub->widget()) : nullptr;
    if (!child)
        return;
    for (QMenu* menu : child->WindowMenus()) {
        // Each menu goes directly before the same fixed action, so the menus keep the order
        // WindowMenus gives them.
        FBar.insertAction(&FMenusBefore, menu->menuAction());
        FWindowMenuActions << menu->menuAction();
    }
    // An abort during activation ends here, with the menus already in place; other errors go on to
    // the caller.
    try {
        child->FormActivate();
    } catch (const EAbort&) {
    }
}

bool TFormWindowHost::CloseFormWindowsQuery()
{
    // Asked only: the windows stay open until the exit is confirmed.
    for (QMdiSubWindow* sub : FArea.subWindowList(QMdiArea::StackingOrder)) {
        auto* child = qobject_cast<TTaxChild*>(sub->widget());
        if (!child)
            continue;
        // Starts as a refusal, so a window has to agree explicitly; an abort counts as a no, and
        // the first no ends the asking.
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

void TFormWindowHost::CloseFormWindows()
{
    // The list is a copy, so subwindows leaving the area do not disturb the loop.
    for (QMdiSubWindow* sub : FArea.subWindowList(QMdiArea::StackingOrder))
        sub->close();
}
