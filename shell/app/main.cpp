// The program's entry point.
#include <QMetaObject>

#include "browser/IntegratedBrowser.h"
#include "shell/Main.h"
#include "shell/ProgramMain.h"

namespace {

// The portals open in the integrated browser; the main window's close ends its visit.
QString OpenPortalAndFollowTheMainWindow(const TPortalVisit& visit)
{
    static QMetaObject::Connection closing;
    if (!closing && fwMain)
        closing = QObject::connect(fwMain, &TfwMain::Closed, &CloseIntegratedBrowser);
    return OpenPortalInIntegratedBrowser(visit);
}

} // namespace

int main(int argc, char** argv)
{
    IntegratedBrowserOpener() = &OpenPortalAndFollowTheMainWindow;
    return ProgramMain(argc, argv);
}
