#pragma once
// The integrated browser, which the program plugs into the main window's
// portal commands before its start; only the program and the browser's tests
// link the web engine.
#include <QString>
#include <QStringList>

#include "foundation/PortalHosts.h"

// What decides whether the web engine can start in this process.
struct TWebEngineStart {
    bool RunsAsRoot = false;
    bool SandboxVariableSet = false; // QTWEBENGINE_DISABLE_SANDBOX, whatever its value
    QString ChromiumFlags;          // QTWEBENGINE_CHROMIUM_FLAGS
    QStringList Arguments;          // the program's command line
};
TWebEngineStart CurrentWebEngineStart();

// Why the web engine cannot start, in words for the user; empty when it can.
// Run as root with its sandbox on, the engine ends the whole program at its
// first page, so it is never started then (and the sandbox never turned off).
QString WebEngineStartProblem(const TWebEngineStart& start);

// A portal visit in the window the run keeps: created when none exists; the
// visit before is stored first, then the new portal's start page is shown.
// After the page process of a window ended, the next visit stops with "It is
// necessary to restart the integrated browser". Returns why the visit could
// not be shown (the engine cannot start), empty when it is shown.
QString OpenPortalInIntegratedBrowser(const TPortalVisit& visit);
// Ends the visit (its captures are stored); the main window's close calls it
// while the data module is there.
void CloseIntegratedBrowser();
