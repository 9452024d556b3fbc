#pragma once
// What a window does first in its destructor.
class QWidget;

// Ends every connection from the window's own controls and from the
// application to the window. The destructors of its bases still take the
// focus from its controls ("editing finished", "focus changed"), and no
// handler of the window may run once its own destructor has begun.
void DisconnectWindowHandlers(QWidget* window);
