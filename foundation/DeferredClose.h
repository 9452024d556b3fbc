#pragma once
// A command that closes its own window closes it once the event that asked
// (a menu click, a key) has returned: the menu or control still handling it
// belongs to the window, which the close may destroy.
class QWidget;

// Queues the window's close; nothing happens when it is gone by then.
void CloseWhenEventReturns(QWidget& window);
