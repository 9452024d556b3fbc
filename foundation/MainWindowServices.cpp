#include "foundation/MainWindowServices.h"

namespace {
TMainWindowServices* TheMainWindow = nullptr;
} // namespace

TMainWindowServices* MainWindow() { return TheMainWindow; }
void SetMainWindow(TMainWindowServices* window) { TheMainWindow = window; }

QWidget* MainWindowParent() { return TheMainWindow ? TheMainWindow->Window() : nullptr; }
