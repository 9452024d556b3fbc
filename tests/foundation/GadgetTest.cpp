/*
 * Drives the custom widgets and their drawing routines without a user: helpers send mouse and key
 * events straight to a widget, render it into an image and count its signals. The tests then
 * compare single pixels, states and counts with fixed values. Balloon placement, sizes and
 * outlines are tested as plain functions on a made-up screen, and the hint object is then tried on
 * real widgets through tool tip events. Expected pixels depend on the widget's size, so a change
 * of default size or offset moves them.
 */
#include <gtest/gtest.h>

#include "foundation/Balloon.h"
#include "foundation/Custbtn.h"
#include "foundation/GadgetColors.h"
#include "foundation/Toggler.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// The event goes to the widget directly, so neither a visible window nor a running event loop is
// needed.
void Mouse(QWidget& widget, QEvent::Type type, const QPoint& at)
{
    // The second button argument is the state after the event, so a release reports no button
    // held.
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The press is fixed at (5, 5) while the caller picks the release point, which lets a test let go
// outside the widget.
void Click(QWidget& widget, const QPoint& releaseAt)
{
    Mouse(widget, QEvent::MouseButtonPress, QPoint(5, 5));
    Mouse(widget, QEvent::MouseButtonRelease, releaseAt);
}

// Follows the order in which Qt delivers a double click: the second press arrives as
// MouseButtonDblClick, not as another MouseButtonPress.
void DoubleClick(QWidget& widget)
{
    Click(widget, QPoint(5, 5));
    Mouse(widget, QEvent::MouseButtonDblClick, QPoint(5, 5));
    Mouse(widget, QEvent::MouseButtonRelease, QPoint(5, 5));
}

void Key(QWidget& widget, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(&widget, &event);
}

QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    // Green marks whatever the widget leaves unpainted, so such a pixel cannot pass for black,
    // white or red.
    image.fill(Qt::green);
    widget.render(&image);
    return image;
}

// Counts the emissions of a signal.
template <typename Sender, typename Signal>
std::shared_ptr<int> Count(Sender* sender, Signal signal)
{
    auto count = std::make_shared<int>(0);
    // The lambda holds its own share of the counter, so the counter lives as long as the
    // connection even if the caller drops the returned pointer.
    QObject::connect(sender, signal, [count] { ++*count; });
    return count;
}

QColor At(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

// --- colour routines

TEST(GadgetColors, BrightnessMovesTowardWhiteOrBlack)
{
    struct Case {
        QColor In;
        int Percent;
        QColor Out;
    };
    // The change is cut to a whole number. At 50 percent, 100 gains half of the 155 left to white,
    // 77.5, and becomes 177; at -50 percent, 101 loses 50 of its 50.5 and becomes 51.
    const Case cases[] = {
        {QColor(100, 200, 0), 50, QColor(177, 227, 127)},
        {QColor(100, 200, 0), -50, QColor(50, 100, 0)},
        {QColor(101, 101, 101), -50, QColor(51, 51, 51)},
        {QColor(10, 20, 30), 0, QColor(10, 20, 30)},
        {QColor(10, 20, 30), 100, QColor(255, 255, 255)},
        {QColor(10, 20, 30), -100, QColor(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustColorBrightness(c.In, c.Percent), c.Out) << c.Percent << " " << c.In.name().toStdString();
}

TEST(GadgetColors, MixStepsFromFirstToSecond)
{
    const QColor maroon(128, 0, 0);
    const QColor red(255, 0, 0);
    // Steps count from 0, so with 100 steps the second colour is reached at 99, not at 100.
    EXPECT_EQ(MixColors(maroon, red, 100, 0), maroon);
    EXPECT_EQ(MixColors(maroon, red, 100, 99), red);
    EXPECT_EQ(MixColors(maroon, red, 100, 50), QColor(192, 0, 0)); // 128 + 50 * 127 / 99 = 192.1
    EXPECT_EQ(MixColors(Qt::black, Qt::white, 100, 50), QColor(129, 129, 129)); // 128.8 rounds up
    // With a single step the divisor steps - 1 would be zero; the first colour is expected.
    EXPECT_EQ(MixColors(maroon, red, 1, 0), maroon);
}

TEST(GadgetColors, TileRepeatsTheBitmapAndClipsTheLastRowAndColumn)
{
    // The six pixels all differ, so a tile that is shifted or swapped shows up in the comparison.
    QImage tile(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tile.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
    QImage canvas(10, 8, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    // Neither side is a multiple of the 3 by 2 tile: 7 is 3 + 3 + 1 and 5 is 2 + 2 + 1, so the
    // last column and row hold one pixel of a tile.
    const QRect target(1, 1, 7, 5);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        TileBitmap(painter, QPixmap::fromImage(tile), target);
    }
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // The pattern starts at the target's corner (1, 1), not at the canvas origin, hence
            // the - 1. Around the target the white must be untouched.
            const QRgb expected = target.contains(x, y) ? tile.pixel((x - 1) % 3, (y - 1) % 2) : qRgb(255, 255, 255);
            EXPECT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
        }
}

// --- LED check box

TEST(LEDCheckBox, Defaults)
{
    TLEDCheckBox led;
    EXPECT_EQ(led.size(), QSize(113, 17));
    EXPECT_EQ(led.LitColor(), QColor(Qt::red));
    EXPECT_EQ(led.UnlitColor(), QColor(128, 0, 0));
    EXPECT_EQ(led.Shape(), shSquare);
    EXPECT_FALSE(led.IgnoreEnabled());
    EXPECT_EQ(led.State(), cbUnchecked);
    // Tested as a bit, because wider policies such as StrongFocus include TabFocus.
    EXPECT_TRUE(led.focusPolicy() & Qt::TabFocus);
}

TEST(LEDCheckBox, CheckedSetInCodeFiresOnClickOncePerChange)
{
    TLEDCheckBox led;
    const auto clicks = Count(&led, &TLEDCheckBox::clicked);
    led.SetChecked(true);
    EXPECT_EQ(*clicks, 1);
    // Setting the same value again is no change and must stay silent.
    led.SetChecked(true);
    EXPECT_EQ(*clicks, 1);
    // Grayed is a change of state and fires, yet it does not count as checked.
    led.SetState(cbGrayed);
    EXPECT_EQ(*clicks, 2);
    EXPECT_FALSE(led.Checked());
}

TEST(LEDCheckBox, ClickSpaceAndDoubleClickToggle)
{
    TLEDCheckBox led;
    Click(led, QPoint(5, 5));
    EXPECT_TRUE(led.Checked());
    Click(led, QPoint(200, 5)); // released outside: no toggle
    EXPECT_TRUE(led.Checked());
    EXPECT_FALSE(led.Pressed());

    // Space only arms the box on the way down; the toggle comes with the release, as with the
    // mouse.
    Key(led, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(led.Pressed());
    EXPECT_TRUE(led.Checked());
    Key(led, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(led.Checked());

    // Counting starts here, so the earlier toggles are left out. The double click goes unchecked,
    // checked, unchecked: two clicks and the old state.
    const auto clicks = Count(&led, &TLEDCheckBox::clicked);
    DoubleClick(led);
    EXPECT_EQ(*clicks, 2);
    EXPECT_FALSE(led.Checked());

    // A click on a grayed box leads to checked, not to unchecked.
    led.SetState(cbGrayed);
    Click(led, QPoint(5, 5));
    EXPECT_EQ(led.State(), cbChecked);
}

TEST(LEDCheckBox, LedShowsTheColourOfItsState)
{
    TLEDCheckBox led;
    const QPoint centre = led.LedRect().center();
    EXPECT_EQ(At(Render(led), centre.x(), centre.y()), led.UnlitColor());
    led.SetChecked(true);
    const QImage lit = Render(led);
    EXPECT_EQ(At(lit, centre.x(), centre.y()), QColor(Qt::red));
    const QRect ledRect = led.LedRect();
    // The lit LED has a raised edge: the left side is red moved halfway to white, (255, 127, 127),
    // and the right side is red darkened by half.
    EXPECT_EQ(At(lit, ledRect.left(), ledRect.top() + 5), AdjustColorBrightness(Qt::red, 50));
    EXPECT_EQ(At(lit, ledRect.right(), ledRect.top() + 5), AdjustColorBrightness(Qt::red, -50));
    led.SetState(cbGrayed);
    // Grayed lies midway between the two colours, (192, 0, 0) with the defaults.
    EXPECT_EQ(At(Render(led), centre.x(), centre.y()), MixColors(led.UnlitColor(), led.LitColor(), 100, 50));
}

// --- shadow button

TEST(ShadowButton, NegativeOffsetIsStoredAsZero)
{
    TShadowButton button;
    EXPECT_EQ(button.ShadowOffset(), 4);
    button.SetShadowOffset(-3);
    EXPECT_EQ(button.ShadowOffset(), 0);
    button.SetShadowOffset(6);
    EXPECT_EQ(button.ShadowOffset(), 6);
}

TEST(ShadowButton, ShadowLiesBehindTheFaceUntilPressed)
{
    QWidget parent;
    QPalette colours = parent.palette();
    // An unusual parent colour makes it visible where neither face nor shadow covers the button.
    colours.setColor(QPalette::Window, QColor(10, 200, 10));
    parent.setPalette(colours);
    // The parent owns the button and deletes it at the end of the test.
    auto* button = new TShadowButton(&parent);
    button->resize(40, 20);
    button->SetShadowColor(QColor(90, 90, 90));
    const QColor surface(10, 200, 10);

    // With the default offset of 4 the face takes x 0 to 35 and y 0 to 15, and the shadow is the
    // same size moved by 4 both ways. So (39, 19) is shadow and (39, 0) is bare surface.
    QImage image = Render(*button);
    EXPECT_EQ(At(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(At(image, 39, 19), QColor(90, 90, 90));
    EXPECT_EQ(At(image, 39, 0), surface);
    EXPECT_EQ(At(image, 10, 8), QColor(Qt::white));

    // Pressing moves the face onto the shadow's place: its corners are now (4, 4) and (39, 19),
    // and (0, 0) is left bare.
    button->setDown(true);
    image = Render(*button);
    EXPECT_EQ(At(image, 0, 0), surface);
    EXPECT_EQ(At(image, 4, 4), QColor(Qt::black));
    EXPECT_EQ(At(image, 39, 19), QColor(Qt::black));

    button->setDown(false);
    // Without an offset the face fills the whole button, so its border reaches the last pixel.
    button->SetShadowOffset(0);
    EXPECT_EQ(At(Render(*button), 39, 19), QColor(Qt::black));
}

TEST(ShadowButton, DoubleClickIsASecondClick)
{
    TShadowButton button;
    button.resize(40, 20);
    const auto clicks = Count(&button, &QPushButton::clicked);
    DoubleClick(button);
    EXPECT_EQ(*clicks, 2);
}

// --- balloon hint

namespace {

// QRect counts its edges inclusively: the right edge here is 1023 and the bottom 767.
const QRect Screen(0, 0, 1024, 768);
const QSize Balloon(200, 80);
const int Shadow = 8;

} // namespace

TEST(BalloonPlacement, CornerSitsAtThePointerWithoutCoveringIt)
{
    const QPoint pointer(500, 400);
    // Above right spans x 500 to 699 and y 320 to 399, so it ends one row over the pointer. Below
    // right starts one pixel further on both axes.
    const QRect aboveRight = PlaceBalloon(Screen, pointer, Balloon, bpAboveRight).Rect;
    EXPECT_EQ(aboveRight.bottomLeft(), QPoint(500, 399));
    const QRect aboveLeft = PlaceBalloon(Screen, pointer, Balloon, bpAboveLeft).Rect;
    EXPECT_EQ(aboveLeft.bottomRight(), QPoint(499, 399));
    const QRect belowLeft = PlaceBalloon(Screen, pointer, Balloon, bpBelowLeft).Rect;
    EXPECT_EQ(belowLeft.topRight(), QPoint(499, 400));
    const QRect belowRight = PlaceBalloon(Screen, pointer, Balloon, bpBelowRight).Rect;
    EXPECT_EQ(belowRight.topLeft(), QPoint(501, 401));
    for (const QRect& rect : {aboveRight, aboveLeft, belowLeft, belowRight}) {
        EXPECT_EQ(rect.size(), Balloon);
        EXPECT_FALSE(rect.contains(pointer));
    }
}

TEST(BalloonPlacement, FlipsAwayFromTheScreenEdges)
{
    struct Case {
        QPoint Pointer;
        TBalloonPosition Asked;
        TBalloonPosition Shown;
    };
    // Each axis flips by itself. At (1015, 760) below right overruns both 1023 and 767 and turns
    // to above left, whereas above right has room above and changes side only. The last case fits
    // and stays as asked.
    const Case cases[] = {
        {QPoint(1015, 760), bpBelowRight, bpAboveLeft},
        {QPoint(1015, 760), bpAboveRight, bpAboveLeft},
        {QPoint(5, 5), bpAboveLeft, bpBelowRight},
        {QPoint(5, 700), bpBelowLeft, bpAboveRight},
        {QPoint(1015, 5), bpAboveRight, bpBelowLeft},
        {QPoint(500, 400), bpBelowRight, bpBelowRight},
    };
    for (const Case& c : cases) {
        const TBalloonPlacement placed = PlaceBalloon(Screen, c.Pointer, Balloon, c.Asked);
        EXPECT_EQ(placed.Position, c.Shown) << c.Pointer.x() << "," << c.Pointer.y();
        EXPECT_TRUE(Screen.contains(placed.Rect)) << c.Pointer.x() << "," << c.Pointer.y();
        EXPECT_FALSE(placed.Rect.contains(c.Pointer));
    }
}

TEST(BalloonPlacement, NearTheBottomRightCornerTheBalloonIsAboveAndLeft)
{
    const QPoint pointer(1020, 765);
    const TBalloonPlacement placed = PlaceBalloon(Screen, pointer, Balloon, bpAboveRight);
    EXPECT_LT(placed.Rect.right(), pointer.x());
    EXPECT_LT(placed.Rect.bottom(), pointer.y());
}

TEST(BalloonSize, WidthLimitAndWindowSize)
{
    // A limit of -4 yields a quarter of the screen width, 1024 / 4 = 256. A positive limit is
    // taken as it is until the room right of the pointer runs out: 5000 is cut to 482 and 900 to
    // 882.
    EXPECT_EQ(BalloonTextWidthLimit(Screen, QPoint(500, 400), -4, Shadow), 256);
    EXPECT_EQ(BalloonTextWidthLimit(Screen, QPoint(500, 400), 300, Shadow), 300);
    EXPECT_EQ(BalloonTextWidthLimit(Screen, QPoint(500, 400), 5000, Shadow), 1023 - 500 - Shadow - 33);
    EXPECT_EQ(BalloonTextWidthLimit(Screen, QPoint(100, 400), 900, Shadow), 1023 - 100 - Shadow - 33);
    EXPECT_EQ(BalloonWindowSize(QSize(100, 30), Shadow), QSize(141, 76));
    // The sums that turn 100 by 30 into 141 by 76 add 41 and 46, which would make this one 46
    // wide; 59 is expected, so narrow text gets a wider window.
    EXPECT_EQ(BalloonWindowSize(QSize(5, 13), Shadow), QSize(59, 59));
}

TEST(BalloonShape, PointerReachesTheCornerAtThePointer)
{
    const QPainterPath aboveRight = BalloonOutline(Balloon, Shadow, bpAboveRight, bsRoundRect);
    // The shadow takes the lowest 8 rows, so the outline itself ends at 72.
    const int bottom = Balloon.height() - Shadow;
    EXPECT_TRUE(aboveRight.contains(QPointF(2, bottom - 1)));               // near the tip
    EXPECT_FALSE(aboveRight.contains(QPointF(Balloon.width() - 12, bottom - 2))); // other lower corner
    EXPECT_FALSE(aboveRight.contains(QPointF(1, 1)));                      // rounded corner
    EXPECT_TRUE(BalloonOutline(Balloon, Shadow, bpAboveRight, bsRectangle).contains(QPointF(1, 1)));

    const QPainterPath belowLeft = BalloonOutline(Balloon, Shadow, bpBelowLeft, bsRoundRect);
    EXPECT_TRUE(belowLeft.contains(QPointF(Balloon.width() - Shadow - 2, 1)));
    EXPECT_FALSE(belowLeft.contains(QPointF(2, 1)));
    // The shape without shadow is 192 by 72. The pointer takes the top 20 rows, leaving 52, and a
    // margin of 9 on each side gives the top 20 + 9 = 29.
    EXPECT_EQ(BalloonTextRect(Balloon, Shadow, bpBelowLeft), QRect(9, 29, 192 - 18, 52 - 18));
}

TEST(BalloonHint, ShowsTheShortHintWithLineBreaks)
{
    TBalloonHint hint;
    ASSERT_TRUE(hint.Active());
    EXPECT_EQ(TBalloonHint::SettingsSource(), &hint);
    EXPECT_EQ(hint.MaxWidth(), -4);
    EXPECT_EQ(hint.ShadowDepth(), 8);
    EXPECT_EQ(hint.Position(), bpAboveRight);
    EXPECT_EQ(hint.Behavior(), bbNoShowMouseDown | bbUseRegions | bbHideOnPaint);

    QWidget parent;
    // The tilde becomes a line break, and just the part before the bar is shown.
    parent.setToolTip(QStringLiteral("File is locked~(click to unlock)|Unlocks the form"));
    auto* child = new QWidget(&parent);
    child->setGeometry(0, 0, 50, 50);
    parent.resize(200, 200);
    parent.show();

    // The child has no tool tip of its own, so the text has to be found on its parent.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), child->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(child, &event);
    ASSERT_NE(hint.HintWindow(), nullptr);
    EXPECT_TRUE(hint.HintWindow()->isVisible());
    EXPECT_EQ(hint.HintWindow()->Text(), QStringLiteral("File is locked\n(click to unlock)"));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(child->mapToGlobal(QPoint(5, 5))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press goes to the control, not to the balloon, and must still hide it.
    QApplication::sendEvent(child, &press);
    EXPECT_FALSE(hint.HintWindow()->isVisible());
}

TEST(BalloonHint, OwnerMayRefuseAHintAndInactiveShowsNone)
{
    TBalloonHint hint;
    hint.OnShowHint = [](THintInfo& info) { info.CanShow = false; };
    QWidget control;
    control.setToolTip(QStringLiteral("Save|Saves the record"));
    control.show();
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), control.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&control, &event);
    // The window may not exist yet or may exist hidden; both count as no hint.
    EXPECT_TRUE(!hint.HintWindow() || !hint.HintWindow()->isVisible());

    // The refusal is lifted first, so the second attempt depends on SetActive alone.
    hint.OnShowHint = nullptr;
    hint.SetActive(false);
    QApplication::sendEvent(&control, &event);
    EXPECT_TRUE(!hint.HintWindow() || !hint.HintWindow()->isVisible());
}
