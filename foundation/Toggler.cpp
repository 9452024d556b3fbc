/*
 * Turns mouse, space bar and accelerator input into toggles of a check box and paints that box as
 * a small LED beside its caption. A press only sets the pressed flag; the matching release clears
 * it and calls Toggle, while the accelerator calls Toggle at once. For a check box, Toggle ends in
 * SetState, which stores the state, asks for a repaint and emits clicked(). The LED class adds
 * colours and shape and draws the whole control from the current state.
 */
#include "foundation/Toggler.h"

#include "foundation/GadgetColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace {

const int LedSize = 13;
const int CaptionLeft = 18;

} // namespace

TTogglerBase::TTogglerBase(QWidget* parent)
    : QWidget(parent)
{
    resize(113, 17);
    // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
    // widget; it does so with its first fillRect.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TTogglerBase::SetCaption(const QString& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    // The old accelerator is released first, or it would go on being grabbed beside the new one.
    // An id of 0 stands for no accelerator.
    if (FShortcutId)
        releaseShortcut(FShortcutId);
    const QKeySequence accelerator = QKeySequence::mnemonic(value);
    FShortcutId = accelerator.isEmpty() ? 0 : grabShortcut(accelerator);
    update();
}

void TTogglerBase::SetPressed(bool value)
{
    if (FPressed == value)
        return;
    FPressed = value;
    update();
}

bool TTogglerBase::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut
        && static_cast<QShortcutEvent*>(event)->shortcutId() == FShortcutId) {
        setFocus(Qt::ShortcutFocusReason);
        Toggle();
        return true;
    }
    return QWidget::event(event);
}

// A double click arrives as a second press, so it toggles a second time.
void TTogglerBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SetPressed(true);
}

void TTogglerBase::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release here even when the mouse has left the control, so dragging off before
    // letting go cancels the click. Without the pressed flag, for example after a loss of focus,
    // nothing toggles.
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    // Cleared before Toggle, so a handler of clicked() already sees the control released.
    SetPressed(false);
    if (rect().contains(event->position().toPoint()))
        Toggle();
}

void TTogglerBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // Repeats of a held space bar are swallowed here, and their releases are not counted
        // below, so holding the key toggles once, at the real release.
        if (!event->isAutoRepeat())
            SetPressed(true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTogglerBase::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && FPressed) {
        SetPressed(false);
        Toggle();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TTogglerBase::focusOutEvent(QFocusEvent* event)
{
    // Losing the focus drops a press that has begun; the later release then finds FPressed false
    // and does not toggle.
    SetPressed(false);
    QWidget::focusOutEvent(event);
}

void TCheckBoxBase::SetState(TCheckBoxState value)
{
    // An unchanged state emits nothing, so a clicked() handler that sets the same state again does
    // not loop. FState is stored before the signal, and handlers read the new value.
    if (FState == value)
        return;
    FState = value;
    update();
    emit clicked();
}

TLEDCheckBox::TLEDCheckBox(QWidget* parent)
    : TCheckBoxBase(parent)
{
}

void TLEDCheckBox::SetLitColor(const QColor& value)
{
    if (FLitColor != value) {
        FLitColor = value;
        update();
    }
}

void TLEDCheckBox::SetUnlitColor(const QColor& value)
{
    if (FUnlitColor != value) {
        FUnlitColor = value;
        update();
    }
}

void TLEDCheckBox::SetShape(TLEDShape value)
{
    if (FShape != value) {
        FShape = value;
        update();
    }
}

void TLEDCheckBox::SetIgnoreEnabled(bool value)
{
    if (FIgnoreEnabled != value) {
        FIgnoreEnabled = value;
        update();
    }
}

QColor TLEDCheckBox::LedColor() const
{
    switch (State()) {
    case cbChecked:
        return FLitColor;
    case cbGrayed:
        return MixColors(FUnlitColor, FLitColor, 100, 50);
    case cbUnchecked:
        break;
    }
    return FUnlitColor;
}

QRect TLEDCheckBox::LedRect() const
{
    // At a height of 17 the top is (17 - 13) / 2 = 2, so the LED covers rows 2 to 14.
    return QRect(0, (height() - LedSize) / 2, LedSize, LedSize);
}

void TLEDCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    DrawCaption(painter);
    DrawLed(painter);
}

void TLEDCheckBox::DrawCaption(QPainter& painter)
{
    const QRect area(CaptionLeft, 0, qMax(0, width() - CaptionLeft), height());
    const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    QColor textColor = palette().color(QPalette::WindowText);
    if (!isEnabled() && !FIgnoreEnabled)
        textColor = AdjustColorBrightness(textColor, 50);
    painter.setFont(font());
    painter.setPen(textColor);
    painter.drawText(area, flags, Caption());
    if (hasFocus()) {
        // Measured with the same flags as the drawing, so the dotted focus frame follows the
        // wrapped text.
        const QRect bounds = painter.boundingRect(area, flags, Caption()).adjusted(-1, 0, 1, 0);
        painter.setPen(QPen(textColor, 1, Qt::DotLine));
        painter.drawRect(bounds.adjusted(0, 0, -1, -1));
    }
}

void TLEDCheckBox::DrawLed(QPainter& painter)
{
    const QColor body = LedColor();
    const QColor dark = AdjustColorBrightness(body, -50);
    const QColor light = AdjustColorBrightness(body, 50);
    const QRect led = LedRect();
    if (FShape == shSquare) {
        // Two one-pixel rings shrink the 13-pixel square to 11 and then to 9 for the body. Dark
        // edges come last and take the corners they share with light ones.
        QRect edge = led;
        for (int ring = 0; ring < 2; ++ring) {
            painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), light);
            painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), light);
            painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), dark);
            painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), dark);
            edge.adjust(1, 1, -1, -1);
        }
        painter.fillRect(edge, body);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // A two-pixel pen reaches one pixel to either side of its path, so the inset of 1 keeps the
    // ring within the LED. Angles count in sixteenths of a degree: the light arc runs from 45 to
    // 225 degrees, the upper left half, and the dark arc covers the rest.
    const QRectF ring = QRectF(led).adjusted(1, 1, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(light, 2));
    painter.drawArc(ring, 45 * 16, 180 * 16);
    painter.setPen(QPen(dark, 2));
    painter.drawArc(ring, 225 * 16, 180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawEllipse(QRectF(led).adjusted(2, 2, -2, -2));
}

#include "moc_Toggler.cpp"
