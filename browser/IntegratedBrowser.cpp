/*
 * Opens and closes the single portal window that fwBrowser points to. A visit passes through a
 * fixed order: engine check, lost-page check, creation if needed, storing of the visit before,
 * then path, portal mode and start address, and last the load. The mode must be on before the
 * load, because the window accepts fills, captures and downloads just for hosts of a mode that is
 * on.
 */
#include "browser/IntegratedBrowser.h"

#include <QCoreApplication>
#include <unistd.h>

#include "browser/uBrowser.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"

namespace {

bool IntegratedBrowserSandboxOff(const TWebEngineStart& start)
{
    if (start.SandboxVariableSet)
        return true;
    const QLatin1StringView flag("--no-sandbox");
    // The flag counts as a whole word: "--no-sandbox --foo" matches, "--no-sandbox-x" does not.
    return start.ChromiumFlags.split(u' ', Qt::SkipEmptyParts).contains(flag) || start.Arguments.contains(flag);
}

} // namespace

TWebEngineStart CurrentWebEngineStart()
{
    TWebEngineStart start;
    start.RunsAsRoot = geteuid() == 0;
    start.SandboxVariableSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    start.ChromiumFlags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    // Without an application object there is no argument list to ask for, so Arguments stays
    // empty.
    if (QCoreApplication::instance())
        start.Arguments = QCoreApplication::arguments();
    return start;
}

QString WebEngineStartProblem(const TWebEngineStart& start)
{
    if (start.RunsAsRoot && !IntegratedBrowserSandboxOff(start))
        return QStringLiteral("Formwell's integrated browser cannot start while Formwell runs as the administrator "
                              "(root): its web engine refuses to run there");
    return QString();
}

QString OpenPortalInIntegratedBrowser(const TPortalVisit& visit)
{
    // Asked just before a window is created; an existing one shows that the engine already
    // started.
    if (!fwBrowser) {
        const QString problem = WebEngineStartProblem(CurrentWebEngineStart());
        if (!problem.isEmpty())
            return problem;
    }
    // The exchange clears the flag as it reads it, so one lost page process stops one visit and
    // the next gets a new window.
    if (std::exchange(BrowserRenderProcessLost(), false)) {
        delete fwBrowser;
        ErrorAbort(QStringLiteral("It is necessary to restart the integrated browser"));
    }
    if (!fwBrowser)
        fwBrowser = new TfwBrowser(MainWindowParent());
    TfwBrowser& browser = *fwBrowser;
    // Storing also switches the old modes off. The setters below only switch on, so without this a
    // FIRE visit followed by BSO would leave both on.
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
    return QString();
}

void CloseIntegratedBrowser()
{
    if (fwBrowser)
        fwBrowser->close();
}
