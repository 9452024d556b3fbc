/*
 * Cuts the signal connections into a window, first from the application object, then from its
 * child objects at any depth.
 */
#include "foundation/WindowTeardown.h"

#include <QCoreApplication>
#include <QWidget>

void DisconnectWindowHandlers(QWidget* window)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::disconnect(application, nullptr, window, nullptr);
    for (QObject* child : window->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, window, nullptr);
}
