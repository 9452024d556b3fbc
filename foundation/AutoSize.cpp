/*
 * Sizes a window to end at the lower right corner of a small marker widget placed in it. Until the
 * window is first shown, moving the marker resizes it; the first show settles the size, and later
 * changes are left alone.
 */
#include "foundation/AutoSize.h"

#include <QEvent>
#include <stdexcept>

TAutoSize::TAutoSize(QWidget* parent)
    : QWidget(parent)
{
    if (!parent)
        throw std::invalid_argument("A TAutoSize component needs a window");
    FOwner = parent->window();
    // The search covers the whole window, nested containers included, and finds this marker as
    // well, hence the comparison.
    const QList<TAutoSize*> markers = FOwner->findChildren<TAutoSize*>();
    for (TAutoSize* marker : markers)
        if (marker != this)
            throw std::runtime_error("A TAutoSize component already exists");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(2, 2);
    FOwner->installEventFilter(this);
}

TAutoSize::~TAutoSize()
{
    if (FOwner)
        FOwner->removeEventFilter(this);
}

void TAutoSize::AdjustOwnerSize()
{
    if (!FOwner)
        return;
    // A marker inside a container has its position translated to the window. At 449, 149 and 2 by
    // 2 in size it gives 451 by 151.
    const QPoint topLeft = parentWidget() == FOwner ? pos() : mapTo(FOwner, QPoint(0, 0));
    FOwner->resize(topLeft.x() + width(), topLeft.y() + height());
}

bool TAutoSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FOwner && event->type() == QEvent::Show && !FAdjusted) {
        FAdjusted = true;
        AdjustOwnerSize();
    }
    return QWidget::eventFilter(watched, event);
}

void TAutoSize::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!FAdjusted)
        AdjustOwnerSize();
}

#include "moc_AutoSize.cpp"
