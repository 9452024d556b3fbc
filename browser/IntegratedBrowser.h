#pragma once
// The integrated browser, which the program plugs into the main window's
// portal commands before its start; only the program and the browser's tests
// link the web engine.
#include "foundation/PortalHosts.h"

// A portal visit in the window the run keeps: created when none exists; the
// visit before is stored first, then the new portal's start page is shown.
// After the page process of a window ended, the next visit stops with "It is
// necessary to restart the integrated browser".
void OpenPortalInIntegratedBrowser(const TPortalVisit& visit);
// Ends the visit (its captures are stored); the main window's close calls it
// while the data module is there.
void CloseIntegratedBrowser();
