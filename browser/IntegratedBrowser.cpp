#include "browser/IntegratedBrowser.h"

#include "browser/uBrowser.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"

void OpenPortalInIntegratedBrowser(const TPortalVisit& visit)
{
    if (std::exchange(BrowserRenderProcessLost(), false)) {
        delete fwBrowser;
        ErrorAbort(QStringLiteral("It is necessary to restart the integrated browser"));
    }
    if (!fwBrowser)
        fwBrowser = new TfwBrowser(MainWindowParent());
    TfwBrowser& browser = *fwBrowser;
    if (browser.Modes().Any())
        browser.StoreCapturedCredentials();
    browser.SetTransmittalPath(visit.TransmittalPath);
    switch (visit.Portal) {
    case TPortal::Fire:
        browser.SetFireMode(true);
        break;
    case TPortal::FireTest:
        browser.SetFireTestMode(true);
        break;
    case TPortal::Bso:
        browser.SetSsaMode(true);
        break;
    }
    browser.SetStartUrl(visit.StartUrl);
    browser.show();
    browser.raise();
    browser.activateWindow();
    browser.FormShow();
}

void CloseIntegratedBrowser()
{
    if (fwBrowser)
        fwBrowser->close();
}
