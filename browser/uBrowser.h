#pragma once
// The integrated browser: one window in which the user works on IRS FIRE
// (production or test) and SSA Business Services Online. "Fill-in" writes
// the transmitter's logins and company data into the portal's pages, and a
// user id, password or PIN the user changes there is recorded back into the
// transmitter row when the window closes.
//
// Logins go only to https pages of the portal's own hosts, whose certificate
// passed (every certificate error is refused), and only values from such pages
// are taken back. Clear passwords and PINs live in memory only. Files come
// only from those pages too: saved in the bulk TIN folder, never opened.
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "browser/PortalFields.h"
#include "foundation/MainWindowServices.h"

class QLabel;
class QPrinter;
class QPushButton;
class QToolButton;
class QWebEngineCertificateError;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWebEngineView;
class TBrowserPage;
class TPortalBridge;

class TfwBrowser : public QWidget {
    Q_OBJECT
public:
    explicit TfwBrowser(QWidget* parent = nullptr);
    ~TfwBrowser() override;

    void SetStartUrl(const QUrl& url);
    void SetTransmittalPath(const QString& path);
    void SetFireMode(bool on);
    void SetFireTestMode(bool on);
    void SetSsaMode(bool on);
    const TBrowserModes& Modes() const { return FModes; }
    QString TransmittalPath() const { return FTransmittalPath; }

    // Navigates to the start address.
    void FormShow();
    void bFillClick();
    // Fill-in; automatic on the FIRE registration page (no password asked).
    void FillIn(bool automatic);
    // Stores what the visit captured and ends every mode.
    void StoreCapturedCredentials();
    const TCapturedLogins& Captured() const { return FCaptured; }
    // A page is loading.
    bool Busy() const { return FLoading; }

    void sbNextClick();
    void sbPrevClick();
    void sbRefreshClick();
    void sbPrintClick();
    void sbCopyClick();
    void sbHelpClick();

    // Help topics; unset does nothing.
    std::function<void(int topic)> ShowHelpTopic = ShowHelpTopicPage;

    QPushButton* bFill = nullptr;
    QToolButton* sbPrev = nullptr;
    QToolButton* sbNext = nullptr;
    QToolButton* sbRefresh = nullptr;
    QToolButton* sbPrint = nullptr;
    QToolButton* sbCopy = nullptr;
    QToolButton* sbHelp = nullptr;
    QToolButton* sbClose = nullptr;
    QLabel* PathToTransmittal = nullptr;
    QWebEngineView* WebBrowser1 = nullptr;

signals:
    // A print run ended.
    void PrintDone(bool success);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void PlaceOnScreen();
    void ConnectPage();
    void EnableHistoryButtons(bool enabled);

    // Page events.
    void PageLoadStarted();
    void PageLoadFinished(bool ok);
    void NavigationComplete();
    void DocumentComplete(bool ok);
    void TitleChanged(const QString& title);
    void RenderProcessEnded();
    void CertificateError(const QWebEngineCertificateError& error);
    void DownloadRequested(QWebEngineDownloadRequest* download);
    void DownloadFinished(const QWebEngineDownloadRequest& download);
    QString PageReady(const QUrl& page, const QString& document);
    void PageValues(const QString& kind, const QUrl& page, const QString& forms);
    void LeavingPage();

    // The portal's rules.
    bool PortalPage(const QUrl& page) const;
    void CheckFillInPassword();
    void RequestFill(const QString& data);
    TPortalRecord ReadRecord(bool refresh) const;
    bool AnyLoginStored() const;
    void OfferIntroduction();
    bool StoreLogin(const TLoginStore& store, const QString& value);

    TBrowserModes FModes;
    QUrl FStartUrl;
    QString FTransmittalPath;
    QString FAcceptedFillIn; // the stored form of the fill-in password accepted here
    bool FIntroShown = false;
    TCapturedLogins FCaptured;
    TPageForms FPendingPage; // the current page's latest values, read when it is left
    bool FLoading = false;
    bool FDocumentLoaded = false; // a page is there to print
    bool FRenderEnded = false;
    QString FPendingFill;   // a fill waiting for the document's script
    QStringList FFireHosts;
    QStringList FBsoHosts;
    QWebEngineProfile* FProfile = nullptr;
    TBrowserPage* FPage = nullptr;
    TPortalBridge* FBridge = nullptr;
    std::unique_ptr<QPrinter> FPrinter;
};

extern TfwBrowser* fwBrowser;

// Set when a window's page process ended; the next portal command reports it.
bool& BrowserRenderProcessLost();

// Tests trust their own certificates here; the program leaves it empty, so
// every certificate error is refused.
QList<QSslCertificate>& BrowserTrustedTestCertificates();
