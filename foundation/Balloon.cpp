/*
 * Replaces the tool tips of a Qt application with speech balloons. An event filter on the
 * application object catches a tool-tip event, takes the text from the control's hint, lets a
 * callback change or veto it, and passes it to a window that is created on first use and then
 * reused. The window measures the text, places itself at the pointer and paints body, pointer and
 * shadow. Mask, painting and text rectangle come from the same free geometry functions, so they
 * must be given the same size, shadow depth and flipped position. Settings are read through
 * Settings() at activation and again at each paint; font and colours are fixed at activation.
 */
#include "foundation/Balloon.h"

#include "foundation/GadgetColors.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {

// Room around the text: margins of the body plus the pointer's zone.
const int ExtraWidth = 33;
// The pointer zone plus the text margin above and below: 20 + 2 * 9 = 38. A change to either
// constant has to be carried over here, or the text no longer fits its rectangle.
const int ExtraHeight = 38;
// The least width of the whole window, shadow included. With a shadow of 8 the body keeps 51
// pixels, which still holds the pointer's base (up to 41) and a corner radius of 9.
const int MinimumWidth = 59;
const int PointerZone = 20;
const int PointerBaseNear = 21;
const int PointerBaseFar = 41;
const int CornerDiameter = 18;
const int TextMargin = 9;

bool IsBelow(TBalloonPosition position)
{
    return position == bpBelowLeft || position == bpBelowRight;
}

bool IsRightOfPointer(TBalloonPosition position)
{
    return position == bpAboveRight || position == bpBelowRight;
}

TBalloonPosition PositionOf(bool below, bool right)
{
    if (below)
        return right ? bpBelowRight : bpBelowLeft;
    return right ? bpAboveRight : bpAboveLeft;
}

// The shadow takes a strip along the right and bottom edges; a negative depth counts as no shadow.
QRect ContentRect(const QSize& size, int shadowDepth)
{
    return QRect(0, 0, size.width() - qMax(0, shadowDepth), size.height() - qMax(0, shadowDepth));
}

// The pointer's zone is cut from the side that faces the mouse: the top of a balloon hanging below
// it, the bottom of one standing above.
QRect BodyRect(const QSize& size, int shadowDepth, TBalloonPosition position)
{
    const QRect content = ContentRect(size, shadowDepth);
    if (IsBelow(position))
        return content.adjusted(0, PointerZone, 0, 0);
    return content.adjusted(0, 0, 0, -PointerZone);
}

// The tool tip is the short part of a "short|long" hint.
QString ShortHint(const QString& hint)
{
    return hint.section(QLatin1Char('|'), 0, 0);
}

// Every "~" of a hint is a line break of the balloon.
QString BalloonText(QString hint)
{
    return hint.replace(QLatin1Char('~'), QLatin1Char('\n'));
}

QScreen* ScreenAt(const QPoint& pointer)
{
    // A point that lies on no screen yields null, hence the fallback.
    QScreen* screen = QGuiApplication::screenAt(pointer);
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The TBalloonHint constructed last. Destroying it leaves no source at all; an earlier one that
// still lives does not take over.
TBalloonHint* CurrentSource = nullptr;

} // namespace

TStatusFontAndColors GetStatusFontAndColors()
{
    const QPalette colours = QToolTip::palette();
    return {QToolTip::font(), colours.color(QPalette::ToolTipBase), colours.color(QPalette::ToolTipText)};
}

// For a screen 1920 wide, the pointer at x = 960, a limit of -4 and a shadow of 8, the limit is
// 1920 / 4 = 480 and the side leaves 960 - 8 - 33 = 919, so the text wraps at 480. The result is
// at least 1, also for a limit of 0.
int BalloonTextWidthLimit(const QRect& screen, const QPoint& pointer, int maxWidth, int shadowDepth)
{
    int limit = maxWidth;
    if (maxWidth < 0)
        limit = screen.width() / -maxWidth;
    else if (maxWidth >= screen.width())
        limit = screen.width();
    // The wider side counts, whatever position was asked for, because PlaceBalloon may flip the
    // balloon over to it.
    const int widerSide = qMax(pointer.x() - screen.left(), screen.right() - pointer.x());
    return qMax(1, qMin(limit, widerSide - shadowDepth - ExtraWidth));
}

// Adds what BalloonTextRect takes off again. A text of 100 by 16 with a shadow of 8 gives a window
// of 141 by 62, in which the text rectangle is 115 by 16: the height fits exactly, the width has
// 15 pixels to spare.
QSize BalloonWindowSize(const QSize& textSize, int shadowDepth)
{
    const int depth = qMax(0, shadowDepth);
    return QSize(qMax(MinimumWidth, textSize.width() + depth + ExtraWidth),
                 textSize.height() + depth + ExtraHeight);
}

TBalloonPlacement PlaceBalloon(const QRect& screen, const QPoint& pointer, const QSize& size,
                               TBalloonPosition position)
{
    // Right and bottom edges end just before the pointer; only the balloon
    // below and right of it would cover the pointer, so it moves one pixel off.
    const auto place = [&](bool below, bool right) {
        const int nudge = below && right ? 1 : 0;
        const int x = right ? pointer.x() + nudge : pointer.x() - size.width();
        const int y = below ? pointer.y() + nudge : pointer.y() - size.height();
        return QRect(QPoint(x, y), size);
    };
    // The two axes are tested against the asked-for place and flip independently. On a 1920 by
    // 1080 screen, a 200 by 80 balloon asked above right of (1900, 500) would reach x = 2099, so
    // it goes to the left and covers 1700 to 1899; its top at 420 fits and stays.
    bool below = IsBelow(position);
    bool right = IsRightOfPointer(position);
    const QRect first = place(below, right);
    if (below && first.bottom() > screen.bottom())
        below = false;
    else if (!below && first.top() < screen.top())
        below = true;
    if (right && first.right() > screen.right())
        right = false;
    else if (!right && first.left() < screen.left())
        right = true;
    return {place(below, right), PositionOf(below, right)};
}

QPainterPath BalloonOutline(const QSize& size, int shadowDepth, TBalloonPosition position,
                            TBalloonShape shape)
{
    const QRect content = ContentRect(size, shadowDepth);
    const QRectF body = BodyRect(size, shadowDepth, position);
    QPainterPath outline;
    if (shape == bsRoundRect)
        outline.addRoundedRect(body, CornerDiameter / 2.0, CornerDiameter / 2.0);
    else
        outline.addRect(body);

    // The tip is the content corner at the pointer; the base sits on the body's
    // edge, 21 and 41 pixels along it from that corner.
    const bool below = IsBelow(position);
    const bool right = IsRightOfPointer(position);
    const qreal tipX = right ? 0 : content.width();
    const qreal tipY = below ? 0 : content.height();
    const qreal baseY = below ? body.top() : body.bottom();
    // The base runs from the tip towards the middle of the body. For a content width of 200 and a
    // balloon left of the mouse, the tip is at 200 and the base spans 179 to 159.
    const qreal direction = right ? 1 : -1;
    QPainterPath pointer;
    pointer.moveTo(tipX, tipY);
    pointer.lineTo(tipX + direction * PointerBaseNear, baseY);
    pointer.lineTo(tipX + direction * PointerBaseFar, baseY);
    pointer.closeSubpath();
    // Merging the two shapes removes their common edge; otherwise the frame would be drawn across
    // the base of the pointer.
    return outline.united(pointer);
}

QRect BalloonTextRect(const QSize& size, int shadowDepth, TBalloonPosition position)
{
    return BodyRect(size, shadowDepth, position)
        .adjusted(TextMargin, TextMargin, -TextMargin, -TextMargin);
}

TBalloonBase::TBalloonBase(QObject* parent)
    : QObject(parent)
    , FColor(QToolTip::palette().color(QPalette::ToolTipBase))
    , FFont(GadgetFont())
    , FFontColor(QToolTip::palette().color(QPalette::ToolTipText))
{
}

TBalloonWindow::TBalloonWindow(const TBalloonBase* settings)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , FSettings(settings)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Pixels that paintEvent leaves alone stay see-through, which matters beside the pointer and
    // in the gaps of the dithered shadow when no mask is set.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

// Only the custom style uses the colours, font and border of the settings. The other two read the
// current tool-tip palette, have a black frame and differ in their font.
TBalloonWindow::TLook TBalloonWindow::Look(const TBalloonBase& settings) const
{
    const QColor frame = Qt::black;
    switch (settings.Style()) {
    case hsCustom:
        return {settings.Font(), settings.Color(), settings.FontColor(), settings.BorderColor()};
    case hsSystem: {
        const TStatusFontAndColors status = GetStatusFontAndColors();
        return {status.Font, status.Background, status.Text, frame};
    }
    case hsDefault:
        break;
    }
    const QPalette colours = QToolTip::palette();
    return {GadgetFont(), colours.color(QPalette::ToolTipBase), colours.color(QPalette::ToolTipText), frame};
}

void TBalloonWindow::ActivateHint(const QPoint& pointer, const QString& text)
{
    const TBalloonBase* settings = Settings();
    if (!settings)
        return;
    FText = text;
    // Kept until the next activation, so that paintEvent draws in the font the text was measured
    // with even if the settings change meanwhile.
    FLook = Look(*settings);
    const int depth = qMax(0, settings->ShadowDepth());
    const QRect screen = ScreenAt(pointer)->geometry();
    const int wrapWidth = BalloonTextWidthLimit(screen, pointer, settings->MaxWidth(), depth);
    // The height is left practically unlimited: the text wraps at wrapWidth and grows downwards.
    const QSize textSize = QFontMetrics(FLook.Font)
                               .boundingRect(QRect(0, 0, wrapWidth, QWIDGETSIZE_MAX),
                                             Qt::TextWordWrap | Qt::AlignLeft, text)
                               .size();
    const QSize size = BalloonWindowSize(textSize, depth);
    const TBalloonPlacement placement = PlaceBalloon(screen, pointer, size, settings->Position());
    // The position after any flip. Mask and painting must use this one, not the setting, or the
    // pointer would be drawn at the wrong corner.
    FPosition = placement.Position;
    setGeometry(placement.Rect);
    if (settings->Behavior() & bbUseRegions) {
        const QPainterPath outline = BalloonOutline(size, depth, FPosition, settings->Shape());
        const QPainterPath withShadow = outline.united(outline.translated(depth, depth));
        setMask(QRegion(withShadow.toFillPolygon().toPolygon()));
    } else {
        // The window is reused, so the mask of an earlier balloon would otherwise cut this one.
        clearMask();
    }
    show();
    raise();
    // A balloon that is already visible may keep its geometry while its text changes, and then
    // show() alone repaints nothing.
    update();
}

void TBalloonWindow::paintEvent(QPaintEvent*)
{
    const TBalloonBase* settings = Settings();
    if (!settings)
        return;
    QPainter painter(this);
    const int depth = qMax(0, settings->ShadowDepth());
    const QPainterPath outline = BalloonOutline(size(), depth, FPosition, settings->Shape());
    // The shadow is painted first because the body covers most of it.
    if (depth > 0) {
        const Qt::BrushStyle dither = settings->ShadowStyle() == ssSolid ? Qt::SolidPattern : Qt::Dense4Pattern;
        painter.fillPath(outline.translated(depth, depth), QBrush(Qt::black, dither));
    }
    painter.fillPath(outline, FLook.Background);
    painter.setPen(FLook.Edge);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.setFont(FLook.Font);
    painter.setPen(FLook.Text);
    painter.drawText(BalloonTextRect(size(), depth, FPosition), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     FText);
}

// Looked up at each call, so the window follows a change of source; with no source it neither
// activates nor paints.
const TBalloonBase* TBalloonHintWindow::Settings() const
{
    return TBalloonHint::SettingsSource();
}

TBalloonHint::TBalloonHint(QObject* parent)
    : TBalloonBase(parent)
{
    CurrentSource = this;
    FHideTimer.setSingleShot(true);
    connect(&FHideTimer, &QTimer::timeout, this, &TBalloonHint::CancelHint);
    // Installs the event filter. Without an application object the call returns early and the
    // balloon stays inactive.
    SetActive(true);
}

TBalloonHint::~TBalloonHint()
{
    if (FActive && qApp)
        qApp->removeEventFilter(this);
    if (CurrentSource == this)
        CurrentSource = nullptr;
}

TBalloonHint* TBalloonHint::SettingsSource()
{
    return CurrentSource;
}

void TBalloonHint::SetActive(bool value)
{
    if (FActive == value || !qApp || QCoreApplication::closingDown())
        return;
    // Done before the filter goes, since the clicks, keys and leave events that dismiss a balloon
    // are not seen afterwards.
    CancelHint();
    FActive = value;
    if (FActive)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// Can be called with no balloon showing. The window is hidden, not destroyed, and serves the next
// hint.
void TBalloonHint::CancelHint()
{
    FHideTimer.stop();
    FHintControl = nullptr;
    if (FWindow)
        FWindow->hide();
}

// True means the event is used up, so Qt does not show its own tool tip; this also holds where the
// balloon is suppressed or vetoed.
bool TBalloonHint::ShowHintFor(QWidget* control, const QPoint& globalPos)
{
    // Without a hint of its own the event goes on to the parent control.
    if (!control || control->toolTip().isEmpty())
        return false;
    if ((Behavior() & bbNoShowMouseDown) && QGuiApplication::mouseButtons() != Qt::NoButton)
        return true;
    THintInfo info;
    info.HintControl = control;
    info.CursorPos = globalPos;
    // A hint "Save|Saves the form" gives "Save".
    info.HintStr = ShortHint(control->toolTip());
    info.HideTimeout = FHidePause;
    if (OnShowHint)
        OnShowHint(info);
    // Converted after the callback, so a "~" in a text the callback supplied becomes a line break
    // too.
    const QString text = BalloonText(info.HintStr);
    if (!info.CanShow || text.isEmpty()) {
        CancelHint();
        return true;
    }
    if (!FWindow)
        FWindow = std::make_unique<TBalloonHintWindow>();
    FHintControl = control;
    FWindow->ActivateHint(info.CursorPos, text);
    // Starting again replaces the time left from the previous balloon. Without the stop in the
    // other branch, that old timer would hide a balloon meant to stay.
    if (info.HideTimeout > 0)
        FHideTimer.start(info.HideTimeout);
    else
        FHideTimer.stop();
    return true;
}

bool TBalloonHint::PaintsUnderBalloon(QObject* watched) const
{
    if (!FWindow || !FWindow->isVisible() || (Behavior() & bbUseRegions) || !(Behavior() & bbHideOnPaint))
        return false;
    // The balloon's own paint events pass through the same filter and must not dismiss it.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() == FWindow.get())
        return false;
    // Brought to global coordinates, in which the geometry of a top-level window is given.
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return area.intersects(FWindow->geometry());
}

bool TBalloonHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Only this case can consume an event; the others watch it and let it go on to its
        // receiver.
        return ShowHintFor(qobject_cast<QWidget*>(watched), static_cast<QHelpEvent*>(event)->globalPos());
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ApplicationDeactivate:
        CancelHint();
        break;
    case QEvent::Leave:
        // Leaving some other widget must not hide the balloon.
        if (watched == FHintControl)
            CancelHint();
        break;
    case QEvent::Paint:
        if (PaintsUnderBalloon(watched))
            CancelHint();
        break;
    default:
        break;
    }
    return TBalloonBase::eventFilter(watched, event);
}

#include "moc_Balloon.cpp"
