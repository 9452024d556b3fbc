#include "foundation/DeferredClose.h"

#include <QMetaObject>
#include <QWidget>

void CloseWhenEventReturns(QWidget& window)
{
    // The window is the context: a queued close of a window destroyed meanwhile is dropped.
    QMetaObject::invokeMethod(&window, [&window] { window.close(); }, Qt::QueuedConnection);
}
