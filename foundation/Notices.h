#pragma once
// Where the notices of the windows go, and the texts of the panes that show
// them: the rules the main window applies.
#include <QString>
#include <QSystemTrayIcon>

// Screens this wide or narrower get shorter notices.
inline constexpr int SmallScreenWidth = 800;

// The balloon's icon: error when "ERROR" occurs in the title or the text,
// else warning for "WARNING", else information; letter case does not count.
QSystemTrayIcon::MessageIcon NoticeIcon(const QString& title, const QString& text);

struct TNoticeRoute {
    enum TKind { ShowBalloon, HideBalloon, PaneText, ClearPane };
    TKind Kind = HideBalloon;
    bool ClearPaneFirst = false; // a small screen clears the pane for a half notice
    QString Title;               // of the balloon, at most 63 characters
    QString Text;                // of the balloon (at most 255) or of the pane
    QSystemTrayIcon::MessageIcon Icon = QSystemTrayIcon::Information;
    int Milliseconds = 0;        // how long the notice stays, in a balloon or the pane
};
// Where a notice goes: a balloon when the tray can show them, else the
// message pane, for the balloon's time either way. Both texts are needed for a notice; otherwise the current one
// goes away.
TNoticeRoute RouteNotification(const QString& title, const QString& text, bool canShowBalloons,
                               int screenWidth, bool formsDivisionOpen);

class TMainWindowServices;
// A long run's notice, once count reaches threshold: a small screen hides the
// current notice and shows the title alone in the message pane.
void RouteProgressNotice(TMainWindowServices& main, const QString& title, const QString& text, int threshold,
                         int count, int screenWidth);

// "1 Return", "2 Returns"; empty for 0.
QString ReturnCountCaption(int count);
