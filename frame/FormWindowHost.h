#pragma once
// The form windows' side of the main window: it opens a form-type row's window
// for the active client (asking the form passwords), brings an open one
// forward, centres new ones in the MDI area, puts the active window's menus in
// the bar and closes them all at exit. One window per row at a time.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/FormTypeTable.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QWidget;
class TTaxChild;

// What only the program's main window can do for the host; unset ones do nothing.
struct TFormWindowHostCallbacks {
    std::function<void()> ShowCapsLockNotice;                 // before a form password is asked
    std::function<void()> EndCapsLockNotice;                  // after it: the notice goes
    std::function<void(const QString& clientId)> ClientLocated; // the active client's row is current
};

class TFormWindowHost {
public:
    // The active window's menus go into the bar before menusBefore.
    TFormWindowHost(QMdiArea& area, QMenuBar& bar, QAction& menusBefore, TFormWindowHostCallbacks callbacks = {});
    TFormWindowHost(const TFormWindowHost&) = delete;
    TFormWindowHost& operator=(const TFormWindowHost&) = delete;

    // Opens (or brings forward) the window of a form-type row for the active client.
    void OpenFormWindow(int formTypeRow);
    // The open window of a row; nullptr when none.
    TTaxChild* FormWindowOfRow(int formTypeRow) const;
    // A closing form window empties its row.
    void ForgetFormWindow(TTaxChild* window);
    // Asks a form password when one is set and not yet accepted; aborts the
    // command silently on Cancel, with "Access denied!" on a wrong one.
    void CheckFormPassword(int row, const QString& storedPassword, const QString& clientId);
    // Adds the window to the area when it is not there yet, at its own size, centred.
    void CenterChildWindow(QWidget* child);
    // Makes the active client the current row of the data module's clients;
    // ends the command when it is gone.
    void LocateActiveClient();
    // The menus of the window that was active leave the bar, the new one's come in.
    void FormWindowActivated(QMdiSubWindow* sub);
    // True when every form window may close; none is closed.
    bool CloseFormWindowsQuery();
    void CloseFormWindows();
    // Form passwords accepted since no form window was open.
    QStringList& AcceptedFormPasswords() { return FAcceptedFormPasswords; }

private:
    QMdiArea& FArea;
    QMenuBar& FBar;
    QAction& FMenusBefore;
    TFormWindowHostCallbacks FCallbacks;
    QPointer<TTaxChild> FFormWindows[FormTypeWithTableCount]; // by form-type row
    QList<QPointer<QAction>> FWindowMenuActions;              // the active form window's menus in the bar
    QStringList FAcceptedFormPasswords;
};
