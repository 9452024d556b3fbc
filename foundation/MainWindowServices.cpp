#include "foundation/MainWindowServices.h"

namespace {
TMainWindowServices* TheMainWindow = nullptr;
} // namespace

TMainWindowServices* MainWindow() { return TheMainWindow; }
void SetMainWindow(TMainWindowServices* window) { TheMainWindow = window; }

QWidget* MainWindowParent() { return TheMainWindow ? TheMainWindow->Window() : nullptr; }

void ShowMainNotification(const QString& title, const QString& text)
{
    if (TheMainWindow)
        TheMainWindow->ShowNotification(title, text);
}
