#pragma once
// The screen print a window owns: the "Print Window (Screen Print)" dialog on
// the printer of the current print engine.
#include <QString>

class QWidget;

class TPrintWindowDialog {
public:
    explicit TPrintWindowDialog(QWidget* window = nullptr) : Window(window) {}

    QWidget* Window;
    QString Printer; // empty: the system's default printer

    // True when the dialog was closed with OK.
    bool Execute();
};
