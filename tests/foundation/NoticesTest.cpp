/*
 * Checks the decisions behind a notice: the icon its words call for, whether it becomes a balloon
 * or pane text, and the wording of a return count. The tests pass plain values in and compare what
 * comes back, without showing a notice.
 */
#include <gtest/gtest.h>

#include "foundation/Notices.h"

namespace {

// Title and text are both searched for "error" before "warning" is considered, so "Import ERROR"
// with a "WARNING" text is Critical. Part of a word is enough: "warnings follow" counts as a
// warning.
TEST(NoticeIconTest, ErrorBeatsWarningAndCaseDoesNotCount)
{
    const struct {
        const char* Title;
        const char* Text;
        QSystemTrayIcon::MessageIcon Icon;
    } cases[] = {
        {"Import ERROR", "WARNING: 3 lines skipped", QSystemTrayIcon::Critical},
        {"Error", "", QSystemTrayIcon::Critical},
        {"Done", "an error in line 4", QSystemTrayIcon::Critical},
        {"Warning", "3 lines skipped", QSystemTrayIcon::Warning},
        {"Import", "warnings follow", QSystemTrayIcon::Warning},
        {"Import", "1,234 records imported", QSystemTrayIcon::Information},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeIcon(QLatin1String(c.Title), QLatin1String(c.Text)), c.Icon) << c.Title << " / " << c.Text;
}

TEST(RouteNotificationTest, BalloonKeepsSixtyThreeAndTwoHundredFiftyFiveCharacters)
{
    const QString title(70, u't');
    const QString text(300, u'x');
    const TNoticeRoute route = RouteNotification(title, text, true, 1024, false);
    EXPECT_EQ(route.Kind, TNoticeRoute::ShowBalloon);
    EXPECT_EQ(route.Title, title.left(63));
    EXPECT_EQ(route.Text, text.left(255));
    EXPECT_EQ(route.Milliseconds, 30000);
    EXPECT_FALSE(route.ClearPaneFirst);
    // The last argument doubles the time, from 30000 to 60000.
    EXPECT_EQ(RouteNotification(QStringLiteral("a"), QStringLiteral("b"), true, 1024, true).Milliseconds, 60000);
}

// A balloon needs both title and text; with either one blank the current balloon is hidden, or the
// pane cleared when balloons are off. The pane is cleared first only for such a half notice on a
// narrow screen: width 800 does it, 801 does not.
TEST(RouteNotificationTest, HalfANoticeHidesTheCurrentOne)
{
    const struct {
        const char* Title;
        const char* Text;
        bool Balloons;
        int ScreenWidth;
        TNoticeRoute::TKind Kind;
        bool ClearFirst;
    } cases[] = {
        {"", "", true, 1024, TNoticeRoute::HideBalloon, false},
        {"Title", "", true, 1024, TNoticeRoute::HideBalloon, false},
        {"", "Text", true, 800, TNoticeRoute::HideBalloon, true},
        {"Title", "Text", false, 1024, TNoticeRoute::PaneText, false},
        {"Title", "", false, 1024, TNoticeRoute::ClearPane, false},
        {"Title", "Text", true, 800, TNoticeRoute::ShowBalloon, false},
        {"Title", "", false, 801, TNoticeRoute::ClearPane, false},
        {"Title", "", false, 800, TNoticeRoute::ClearPane, true},
    };
    for (const auto& c : cases) {
        const TNoticeRoute route =
            RouteNotification(QLatin1String(c.Title), QLatin1String(c.Text), c.Balloons, c.ScreenWidth, false);
        EXPECT_EQ(route.Kind, c.Kind) << c.Title << "/" << c.Text << " width " << c.ScreenWidth;
        EXPECT_EQ(route.ClearPaneFirst, c.ClearFirst) << c.Title << "/" << c.Text << " width " << c.ScreenWidth;
    }
    EXPECT_EQ(RouteNotification(QStringLiteral("T"), QStringLiteral("Text"), false, 1024, false).Text,
              QStringLiteral("Text"));
}

TEST(ReturnCountCaptionTest, OneReturnTwoReturns)
{
    EXPECT_EQ(ReturnCountCaption(0), QString());
    EXPECT_EQ(ReturnCountCaption(1), QStringLiteral("1 Return"));
    EXPECT_EQ(ReturnCountCaption(2), QStringLiteral("2 Returns"));
    // No thousands separator is put in, and zero gives no caption at all.
    EXPECT_EQ(ReturnCountCaption(1234), QStringLiteral("1234 Returns"));
}

} // namespace
