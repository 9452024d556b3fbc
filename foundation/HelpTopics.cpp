/*
 * Finds the help topic of a control by walking up its parents, and opens that page from a button
 * click or an F1 press. Both ways go through HelpTopicOf. The key filter handles a press only at
 * the object it was first sent to, then consumes it.
 */
#include "foundation/HelpTopics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "foundation/MainWindowServices.h"
#include "platform/Abort.h"

int HelpTopicOf(const QWidget* widget)
{
    // A property that is not set reads as 0, so the search goes on outward.
    for (; widget; widget = widget->parentWidget())
        for (const char* name : {"helpContext", "HelpContext", "helpTopic"})
            if (const int topic = widget->property(name).toInt(); topic != 0)
                return topic;
    return 0;
}

void ConnectHelpButton(QAbstractButton& button)
{
    // The button is also the context object, so the connection ends with it and the captured
    // reference stays valid.
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [&button] { ShowHelpTopicPage(HelpTopicOf(&button)); });
}

bool THelpKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1
        || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
        return false;
    // Once per key, where it was sent: the focused control.
    QWidget* focused = QApplication::focusWidget();
    if (watched != (focused ? static_cast<QObject*>(focused) : static_cast<QObject*>(QApplication::activeWindow())))
        return false;
    try {
        ShowHelpTopicPage(HelpTopicOf(focused));
    } catch (const EAbort&) {
    }
    return true;
}
