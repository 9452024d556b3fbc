#pragma once
// What the shell's tests see of the main window beyond its public members:
// its widgets by object name, and its state flags.
#include <QObject>

#include "shell/Main.h"

class TfwMainTestAccess {
public:
    static bool& StartupComplete(TfwMain& main) { return main.StartupComplete; }
    static bool& FormsDivisionOffered(TfwMain& main) { return main.FormsDivisionOffered; }
    static bool TipOffered(const TfwMain& main) { return main.TipOffered; }
    static bool WelcomePending(const TfwMain& main) { return main.WelcomePending; }
    static const TStartedProgram& Calculator(const TfwMain& main) { return main.Calculator; }
};

// The main window's child of that object name and type; nullptr when none.
template <class T>
T* MainChild(const TfwMain& main, const char* name)
{
    for (QObject* child : main.findChildren<QObject*>(QLatin1String(name)))
        if (auto* typed = dynamic_cast<T*>(child))
            return typed;
    return nullptr;
}
