/*
 * Chooses where a notice goes. RouteNotification only fills in a route for its caller to carry
 * out: a tray balloon when balloons are available, the message pane otherwise. Unless both title
 * and text are given, the route hides or clears instead. RouteProgressNotice acts on the main
 * window itself.
 */
#include "foundation/Notices.h"

#include "foundation/MainWindowServices.h"

namespace {

constexpr int kBalloonTitleLength = 63;
constexpr int kBalloonTextLength = 255;

} // namespace

QSystemTrayIcon::MessageIcon NoticeIcon(const QString& title, const QString& text)
{
    const auto occurs = [&](QLatin1StringView word) {
        return title.contains(word, Qt::CaseInsensitive) || text.contains(word, Qt::CaseInsensitive);
    };
    // Error is tested first, so title "Warning" with text "Error 5" gets the critical icon.
    if (occurs(QLatin1StringView("ERROR")))
        return QSystemTrayIcon::Critical;
    if (occurs(QLatin1StringView("WARNING")))
        return QSystemTrayIcon::Warning;
    return QSystemTrayIcon::Information;
}

TNoticeRoute RouteNotification(const QString& title, const QString& text, bool canShowBalloons,
                               int screenWidth, bool formsDivisionOpen)
{
    TNoticeRoute route;
    const bool complete = !title.isEmpty() && !text.isEmpty();
    route.ClearPaneFirst = screenWidth <= SmallScreenWidth && !complete;
    if (complete)
        route.Milliseconds = (formsDivisionOpen ? 60 : 30) * 1000;
    if (canShowBalloons) {
        route.Kind = complete ? TNoticeRoute::ShowBalloon : TNoticeRoute::HideBalloon;
        if (complete) {
            route.Title = title.left(kBalloonTitleLength);
            route.Text = text.left(kBalloonTextLength);
            // The icon is judged from the full texts, so a word cut off above still counts.
            route.Icon = NoticeIcon(title, text);
        }
    } else {
        route.Kind = complete ? TNoticeRoute::PaneText : TNoticeRoute::ClearPane;
        if (complete)
            route.Text = text;
    }
    return route;
}

QString ReturnCountCaption(int count)
{
    // Zero gives an empty caption, 1 gives "1 Return" and 2 gives "2 Returns".
    if (count == 0)
        return QString();
    return QString::number(count) + QStringLiteral(" Return") + (count > 1 ? QStringLiteral("s") : QString());
}

void RouteProgressNotice(TMainWindowServices& main, const QString& title, const QString& text, int threshold,
                         int count, int screenWidth)
{
    if (count < threshold)
        return;
    if (screenWidth <= SmallScreenWidth) {
        // Two empty texts hide a notice still showing before the title goes to the pane.
        main.ShowNotification(QString(), QString());
        main.SetMessagePaneText(title);
    } else {
        main.ShowNotification(title, text);
    }
}
