#pragma once
// The update service: the version check (from the About box, and once after
// start by the main timer) and the service-pack download window.
//
// A downloaded installer is kept only when its detached signature verifies:
// the service publishes it beside the installer as the download address +
// ".sig" (the 64 raw bytes of an Ed25519 signature over the installer's
// bytes, or their base64 text), and it must verify against the installation
// setting UpdatePublicKey. Without a key nothing is downloaded; a missing or
// bad signature deletes the download and says so.
#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/Errors.h"
#include "foundation/InstallSettings.h"

class QIODevice;
class THttpTransfer;
class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QTimer;

inline constexpr QLatin1StringView ProgramAlias{"FW2012"};

// The version check: "CheckVersion.php?Alias=" + alias on the service address.
QUrl VersionCheckUrl(const QString& serviceAddress, const QString& alias = ProgramAlias);
// The installer: "/download/ZEZA/" + the alias' last four characters + "/FW/SP/setup.exe".
QUrl ServicePackUrl(const QString& serviceAddress, const QString& alias = ProgramAlias);
// The detached signature published beside a download.
QUrl SignatureUrl(const QUrl& downloadUrl);

// The version that a server answer offers for the running version, both
// trimmed: nothing for an empty answer, "?", the same version, or a version
// that is plainly older (both read as dotted numbers and the answer's are lower).
std::optional<QString> OfferedVersion(const QString& answer, const QString& localVersion);

// Shows a cursor until the end of the scope (or Restore).
class TScopedCursor {
public:
    explicit TScopedCursor(Qt::CursorShape shape);
    ~TScopedCursor() { Restore(); }
    TScopedCursor(const TScopedCursor&) = delete;
    TScopedCursor& operator=(const TScopedCursor&) = delete;
    void Restore();

private:
    bool m_active = true;
};

// ---- HTTP --------------------------------------------------------------------

// A connection or HTTP failure; the message says which.
class EHttpError : public EFwError {
public:
    using EFwError::EFwError;
};

// GETs that return when the transfer has ended, keeping the event loop
// running meanwhile (user input included only for the file download).
class THttpClient {
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // Milliseconds without any answer after which a request fails.
    int ConnectTimeout = 10000;

    // The body as Latin-1 text.
    QString GetText(const QUrl& url);
    // The body; a larger one than maxBytes fails.
    QByteArray GetBytes(const QUrl& url, qint64 maxBytes);
    // Writes the body into the device. The progress routine (bytes read,
    // total bytes; total -1 when unknown) may raise to stop the transfer,
    // which then fails with that exception.
    using TProgress = std::function<void(qint64 bytesRead, qint64 totalBytes)>;
    void GetToFile(const QUrl& url, QIODevice& target, const TProgress& progress);
    // Reports the progress of the transfer under way at once (nothing when
    // none runs, or when asked from within its own progress routine).
    void ReportProgressNow();

private:
    void transfer(const QUrl& url, QIODevice& target, const TProgress& progress, bool allowUserInput);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    THttpTransfer* m_transfer = nullptr;
};

// ---- The automatic check after start -------------------------------------------

// The tick counter of the main timer for the check.
class TUpdateCheckSchedule {
public:
    static constexpr int kDueTick = 20;

    // One tick of the main timer: counts while the check is enabled and not
    // done, and is true (once per run) on the tick at which the check is due;
    // from then on the check counts as done.
    bool Tick(bool checkForUpdates);
    bool Done() const { return m_done; }
    int Count() const { return m_count; }

private:
    int m_count = 0;
    bool m_done = false;
};

struct TUpdateNotice {
    QString Title;
    QString Text;
};

// What the main timer shows in the message pane while the check runs.
QString CheckingForUpdatesText();

// The silent check: no request without a local version; any failure and any
// answer that offers nothing give no notice.
std::optional<TUpdateNotice> RunAutomaticUpdateCheck(THttpClient& http, const QUrl& checkUrl,
                                                     const std::optional<QString>& localVersion);

// ---- The download window --------------------------------------------------------

// Services of the main window that the download uses.
struct TServicePackHooks {
    // Opens the folder in the file manager (the main window's Explore command).
    std::function<void(const QString& folder)> ExploreFolder;
    std::function<void(const QString& installerFile, const QString& password,
                       const QString& version)> CreateUpdateShortcut;
    std::function<void()> DeleteUpdateShortcut;
    // The main window's notice; both empty hides it.
    std::function<void(const QString& title, const QString& text)> ShowNotification;
    // This computer holds the program's own installation (the copy the
    // workstations run); see HoldsOwnInstallation.
    bool HoldsInstallation = false;
};

// True when the program folder lies on a local file system: a workstation
// runs the program from a network share of the computer that holds it.
// Decided once per run.
bool HoldsOwnInstallation();
bool IsNetworkFileSystem(const QByteArray& fileSystemType);

class TfmDownloadServicePack : public QDialog {
    Q_OBJECT
public:
    TfmDownloadServicePack(const TInstallSettings& installation, TServicePackHooks hooks,
                           QWidget* parent = nullptr);
    ~TfmDownloadServicePack() override;

    // The set-up, before the window is shown.
    void SetVersion(const QString& version);
    void SetPassword(const QString& password);
    void SetProgramAlias(const QString& alias);
    void SetTargetFolder(const QString& folder);

    QString Version() const { return m_version; }
    QString Password() const { return m_password; }
    QUrl DownloadUrl() const { return m_downloadUrl; }
    QString TargetFile() const { return m_targetFile; }
    bool Busy() const { return m_busy; }
    bool CancelledOrFailed() const { return m_cancelledOrFailed; }
    THttpClient& Http() { return HTTP1; }

    void bBeginClick();
    void bCancelClick();
    void pnDestinationPathClick();

    QPushButton* bBegin;
    QPushButton* bCancel;
    QProgressBar* pbDownload;
    QLabel* lbArrow;
    QLabel* pnPassword;
    QLabel* pnWebLink;
    QLabel* pnDestinationPath;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void HTTP1DownloadProgress(qint64 bytesRead, qint64 totalBytes);
    bool download();
    QString verifyDownload();
    void enterBusy();
    void leaveBusy(bool failed);
    void finishSuccess();
    void setTargetClickable(bool clickable);

    TInstallSettings m_installation;
    TServicePackHooks m_hooks;
    THttpClient HTTP1;
    QTimer* m_blink;
    QString m_version;
    QString m_password;
    QUrl m_downloadUrl;
    QString m_targetFolder;
    QString m_targetFile;
    bool m_cancelledOrFailed = false;
    bool m_busy = false;
};
