/*
 * Checks for a newer program version and downloads its service pack, keeping the installer only
 * when its signature matches. In the dialog, bBeginClick runs download, verifyDownload, leaveBusy
 * and finishSuccess in that order, and hooks do the work outside the window. THttpClient makes a
 * transfer look like a blocking call by running a local event loop, so clicks can arrive in the
 * middle of a download; m_busy and m_cancelledOrFailed carry their effect between the handlers.
 * The alias and the target folder must be set before a download starts, since their setters build
 * the address and the path it uses.
 */
#include "shell/uDownloadServicePack.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <QVersionNumber>

#include <limits>

#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "platform/Signature.h"

// ---- Addresses and versions ------------------------------------------------------

namespace {

// The service address and a path on it, joined by exactly one "/".
QUrl onService(const QString& serviceAddress, QString path)
{
    // Slashes are stripped from both sides of the joint, so a base ending in "/a//" and a path
    // "/b" give "/a/b".
    QString base = serviceAddress.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return QUrl(base + u'/' + path);
}

} // namespace

QUrl VersionCheckUrl(const QString& serviceAddress, const QString& alias)
{
    return onService(serviceAddress, QStringLiteral("CheckVersion.php?Alias=") + alias);
}

QUrl ServicePackUrl(const QString& serviceAddress, const QString& alias)
{
    // Only the last four characters of the alias enter the path: "ABCD2024" gives the folder
    // "2024". A shorter alias is used whole.
    return onService(serviceAddress,
                     QStringLiteral("/download/ZEZA/") + alias.right(4) + QStringLiteral("/FW/SP/setup.exe"));
}

QUrl SignatureUrl(const QUrl& downloadUrl)
{
    QUrl url = downloadUrl;
    // The suffix goes onto the path, not onto the whole address, so a query would stay behind it:
    // "setup.exe?x" becomes "setup.exe.sig?x".
    url.setPath(url.path() + QStringLiteral(".sig"));
    return url;
}

// Yields the trimmed answer when it names something other than the local version. An empty answer,
// "?" and the same text count as no offer.
std::optional<QString> OfferedVersion(const QString& answer, const QString& localVersion)
{
    const QString offered = answer.trimmed();
    const QString local = localVersion.trimmed();
    if (offered.isEmpty() || offered == u"?" || offered == local)
        return std::nullopt;
    // A service that answers an older version offers nothing newer.
    const QVersionNumber offeredNumber = QVersionNumber::fromString(offered);
    // Versions compare number by number, so 10.2 is older than 10.10 although its text sorts after
    // it. When either text does not start with a number, the comparison is skipped and any
    // differing answer is offered.
    const QVersionNumber localNumber = QVersionNumber::fromString(local);
    if (!offeredNumber.isNull() && !localNumber.isNull() && offeredNumber < localNumber)
        return std::nullopt;
    return offered;
}

TScopedCursor::TScopedCursor(Qt::CursorShape shape)
{
    QApplication::setOverrideCursor(QCursor(shape));
}

void TScopedCursor::Restore()
{
    // Qt keeps override cursors on a stack. The flag makes a second call do nothing, so it cannot
    // pop a cursor that someone else has set.
    if (m_active)
        QApplication::restoreOverrideCursor();
    m_active = false;
}

// ---- HTTP ---------------------------------------------------------------------------

namespace {

// Deletion waits for the event loop, because Qt may still have work pending for a reply that has
// just finished.
struct TReplyDelete {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};
using TReply = std::unique_ptr<QNetworkReply, TReplyDelete>;

void checkScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http"))
        throw EHttpError(QStringLiteral("The update service address is not a web address"));
}

void checkReply(QNetworkReply* reply)
{
    // Without any HTTP answer the attribute is missing and the status reads 0, which leads to the
    // "could not be reached" text below. A connection that breaks after a status of 200 ends there
    // too, because the error is tested along with the status.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        return;
    if (status >= 300) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // The reason phrase may be empty; trimming then removes the blank left after the number.
        throw EHttpError(QStringLiteral("The update service answered %1 %2").arg(status).arg(reason).trimmed());
    }
    throw EHttpError(QStringLiteral("The update service could not be reached (%1)").arg(reply->errorString()));
}

void waitFor(QNetworkReply* reply, bool allowUserInput)
{
    // A reply that has already finished will not emit the signal again, so the loop below would
    // never be told to quit.
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Without user input, clicks and keys are held back until the wait ends, so the user cannot
    // start anything else from inside it.
    loop.exec(allowUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

} // namespace

THttpClient::THttpClient() : m_manager(std::make_unique<QNetworkAccessManager>()) {}

THttpClient::~THttpClient() = default;

// One GET under way: the body goes into the target as it arrives, and every
// piece is reported to the progress routine, whose raise stops the transfer.
class THttpTransfer {
public:
    // Keeps references to the target and the progress routine, so both must outlive the transfer.
    // It has to be created before the event loop runs, or the first pieces would arrive unnoticed.
    THttpTransfer(QNetworkReply* reply, QIODevice& target, const THttpClient::TProgress& progress)
        : m_reply(reply), m_target(target), m_progress(progress)
    {
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] {
            receive();
            Report();
        });
    }

    void Report()
    {
        // A report asked for from within the progress routine waits for the next piece.
        if (m_stopped || !m_writeError.isEmpty() || !m_progress || m_reporting)
            return;
        // A server need not announce the length; the progress routine then gets -1 as the total.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // The progress routine may open a message box, whose own event loop delivers further
        // pieces. These are still received and written, but the flag keeps the routine from being
        // entered a second time.
        m_reporting = true;
        try {
            m_progress(m_received, length.isValid() ? length.toLongLong() : -1);
        } catch (...) {
            // An exception must not travel through Qt's signal delivery and event loop. It is kept
            // here, the abort makes the reply finish and so ends waitFor, and Finish raises it
            // again in the caller's own stack.
            m_stopped = std::current_exception();
            m_reply->abort();
        }
        m_reporting = false;
    }

    // Raises what stopped the transfer, or why it failed.
    void Finish()
    {
        // What stopped the transfer comes first: the abort also leaves an error in the reply, and
        // checkReply would report that instead of the real cause. The same goes for a failed
        // write.
        if (m_stopped)
            std::rethrow_exception(m_stopped);
        checkWritten();
        checkReply(m_reply);
        // Takes whatever the reply still holds after its last readyRead signal. This write can
        // fail as well, hence the second check.
        receive();
        checkWritten();
    }

private:
    void receive()
    {
        const QByteArray piece = m_reply->readAll();
        m_received += piece.size();
        // After one failed write nothing more goes to the target, so a later piece cannot land
        // behind a gap and the first error text is kept. A short write counts as a failure.
        if (m_writeError.isEmpty() && m_target.write(piece) != piece.size()) {
            m_writeError = m_target.errorString();
            m_reply->abort();
        }
    }

    void checkWritten() const
    {
        if (!m_writeError.isEmpty())
            throw EHttpError(QStringLiteral("The download could not be written (%1)").arg(m_writeError));
    }

    QNetworkReply* m_reply;
    QIODevice& m_target;
    const THttpClient::TProgress& m_progress;
    qint64 m_received = 0;
    std::exception_ptr m_stopped;
    QString m_writeError;
    bool m_reporting = false;
};

// The common path of the three Get routines: it blocks until the reply has finished, then raises
// what went wrong. The reply is declared before the transfer object, so it is destroyed after it.
void THttpClient::transfer(const QUrl& url, QIODevice& target, const TProgress& progress,
                           bool allowUserInput)
{
    checkScheme(url);
    QNetworkRequest request(url);
    // The limit applies to a stretch without any data, not to the whole download, so a slow but
    // steady transfer is not cut off.
    request.setTransferTimeout(ConnectTimeout);
    // Bypasses any cache, so an old version answer or an old installer is not served again.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    TReply reply(m_manager->get(request));
    THttpTransfer transfer(reply.get(), target, progress);
    // A transfer can start while another one waits in its event loop. The outer one is remembered
    // and put back afterwards, so ReportProgressNow addresses the innermost transfer under way. It
    // is put back before Finish, which may raise.
    THttpTransfer* const outer = std::exchange(m_transfer, &transfer);
    waitFor(reply.get(), allowUserInput);
    m_transfer = outer;
    transfer.Finish();
}

void THttpClient::ReportProgressNow()
{
    if (m_transfer)
        m_transfer->Report();
}

QString THttpClient::GetText(const QUrl& url)
{
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    transfer(url, body, {}, false);
    // Latin-1 maps each byte to one character, so the decoding itself cannot fail whatever the
    // service sends.
    return QString::fromLatin1(body.data());
}

QByteArray THttpClient::GetBytes(const QUrl& url, qint64 maxBytes)
{
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    transfer(url, body, [maxBytes](qint64 bytesRead, qint64 totalBytes) {
        // Testing the announced length as well ends an oversized answer at its first report: with
        // a limit of 4096, a length of 5000 raises even if only 100 bytes have come. An unknown
        // length of -1 passes this test, and the received count alone decides.
        if (bytesRead > maxBytes || totalBytes > maxBytes)
            throw EHttpError(QStringLiteral("The update service's answer is too large"));
    }, true);
    return body.data();
}

void THttpClient::GetToFile(const QUrl& url, QIODevice& target, const TProgress& progress)
{
    transfer(url, target, progress, true);
}

// ---- The automatic check ------------------------------------------------------------

bool TUpdateCheckSchedule::Tick(bool checkForUpdates)
{
    if (!checkForUpdates || m_done)
        return false;
    // Ticks count only while checking is switched on. The call that brings the count to kDueTick
    // returns true, and m_done then makes later calls return false.
    ++m_count;
    if (m_count > kDueTick)
        m_count = 0;
    m_done = m_count == kDueTick;
    return m_done;
}

QString CheckingForUpdatesText()
{
    return QStringLiteral("Checking for updates...");
}

std::optional<TUpdateNotice> RunAutomaticUpdateCheck(THttpClient& http, const QUrl& checkUrl,
                                                     const std::optional<QString>& localVersion)
{
    // Without a local version there is nothing to compare an answer with, so no request is made.
    if (!localVersion || localVersion->trimmed().isEmpty())
        return std::nullopt;
    QString answer;
    try {
        answer = http.GetText(checkUrl);
    } catch (const std::exception&) {
        return std::nullopt; // the check after start never bothers the user with its failures
    }
    const std::optional<QString> offered = OfferedVersion(answer, *localVersion);
    if (!offered)
        return std::nullopt;
    return TUpdateNotice{QStringLiteral("A new version (") + *offered + QStringLiteral(") is available!"),
                         QStringLiteral("(see \"About Formwell\" on the 'Help' menu)")};
}

// ---- Where the installation lives --------------------------------------------------

bool IsNetworkFileSystem(const QByteArray& fileSystemType)
{
    static const QList<QByteArray> network = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "glusterfs",
        "fuse.glusterfs", "fuse.sshfs", "sshfs", "davfs", "fuse.davfs2", "fuse.rclone",
    };
    // The whole type name must match, regardless of case: "CIFS" is a network type, "ext4" is not.
    // An unknown or empty type counts as local.
    return network.contains(fileSystemType.toLower());
}

bool HoldsOwnInstallation()
{
    // Worked out at the first call and kept for the life of the process, so a later change of the
    // program folder has no effect on the answer.
    static const bool holds = [] {
        const QString folder = ProgramFolders().ProgramDir.isEmpty() ? ResolveProgramDir() : ProgramFolders().ProgramDir;
        return !IsNetworkFileSystem(QStorageInfo(folder).fileSystemType());
    }();
    return holds;
}

// ---- The download window ------------------------------------------------------------

namespace {

const QString kCaption = QStringLiteral("Download Service Pack");
const QString kExploreHint = QStringLiteral("Click to 'Explore' this folder");
constexpr qint64 kMaxSignatureBytes = 4096;

const QString kKeySetting = QStringLiteral("(setting UpdatePublicKey in section [Installation] of ZIR.INI)");

int progressValue(qint64 bytes)
{
    // The progress bar holds an int. A size of 3,000,000,000 bytes is cut to 2,147,483,647, and an
    // unknown size of -1 becomes 0.
    return int(qBound<qint64>(qint64(0), bytes, qint64(std::numeric_limits<int>::max())));
}

QLabel* lineLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Addresses and paths are shown as they are; characters such as "<" or "&" in them must not be
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

template <typename THook, typename... TArgs>
void callHook(const THook& hook, TArgs&&... args)
{
    // Hooks are optional: calling an empty std::function would raise, so an unset hook is skipped.
    if (hook)
        hook(std::forward<TArgs>(args)...);
}

// An empty text means that the check was passed, and bBeginClick decides by exactly that whether
// the file is kept.
QString signatureProblem(TSignatureCheck check)
{
    switch (check) {
    case TSignatureCheck::Valid:
        return {};
    case TSignatureCheck::NoPublicKey:
        return QStringLiteral("This installation has no key to check service packs with ") + kKeySetting
            + QStringLiteral(", so a downloaded service pack cannot be trusted.");
    case TSignatureCheck::BadPublicKey:
        return QStringLiteral("The key to check service packs with ") + kKeySetting
            + QStringLiteral(" is no Ed25519 public key, so a downloaded service pack cannot be trusted.");
    case TSignatureCheck::NoSignature:
        return QStringLiteral("The downloaded service pack has no signature, so it cannot be trusted.");
    case TSignatureCheck::BadSignature:
        return QStringLiteral("The signature of the downloaded service pack does not match it, so it cannot be trusted.");
    case TSignatureCheck::FileUnreadable:
        return QStringLiteral("The downloaded service pack could not be read to check its signature.");
    }
    return {};
}

} // namespace

TfmDownloadServicePack::TfmDownloadServicePack(const TInstallSettings& installation,
                                               TServicePackHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_installation(installation),
      m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("fmDownloadServicePack"));
    setWindowTitle(kCaption);

    pnPassword = new QLabel(this);
    pnPassword->setObjectName(QStringLiteral("pnPassword"));
    pnPassword->setTextFormat(Qt::RichText);
    lbArrow = new QLabel(QStringLiteral("=>"), this);
    lbArrow->setObjectName(QStringLiteral("lbArrow"));
    lbArrow->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    pnWebLink = lineLabel(QStringLiteral("pnWebLink"), this);
    pnDestinationPath = lineLabel(QStringLiteral("pnDestinationPath"), this);
    pnDestinationPath->installEventFilter(this);
    pbDownload = new QProgressBar(this);
    pbDownload->setObjectName(QStringLiteral("pbDownload"));
    pbDownload->hide();
    bBegin = new QPushButton(QStringLiteral("Download"), this);
    bBegin->setObjectName(QStringLiteral("bBegin"));
    bBegin->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Close"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    connect(bBegin, &QPushButton::clicked, this, [this] { bBeginClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });

    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(lbArrow);
    passwordRow->addWidget(pnPassword, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bBegin);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(passwordRow);
    layout->addWidget(pnWebLink);
    layout->addWidget(pnDestinationPath);
    layout->addWidget(pbDownload);
    layout->addLayout(buttons);

    // The red arrow blinks to draw the eye to the password.
    m_blink = new QTimer(this);
    m_blink->setInterval(500);
    connect(m_blink, &QTimer::timeout, this, [this] { lbArrow->setVisible(!lbArrow->isVisible()); });
    setTargetClickable(true);
}

TfmDownloadServicePack::~TfmDownloadServicePack() = default;

void TfmDownloadServicePack::SetVersion(const QString& version)
{
    m_version = version;
    setWindowTitle(kCaption + u' ' + version);
}

void TfmDownloadServicePack::SetPassword(const QString& password)
{
    m_password = password;
    // This label shows rich text for the bold type, so the password is escaped; otherwise a "<" or
    // "&" in it would be read as markup and the user would see a different password.
    pnPassword->setText(QStringLiteral("Installation will require this password (include dashes): <b>")
                        + password.toHtmlEscaped() + QStringLiteral("</b>"));
}

void TfmDownloadServicePack::SetProgramAlias(const QString& alias)
{
    m_downloadUrl = ServicePackUrl(m_installation.UpdateServiceAddress, alias);
    pnWebLink->setText(QStringLiteral("From: ") + m_downloadUrl.toDisplayString());
}

void TfmDownloadServicePack::SetTargetFolder(const QString& folder)
{
    m_targetFolder = folder;
    // This one path is used for writing, checking, deleting and starting the installer. A file of
    // that name already in the folder is overwritten.
    m_targetFile = QDir(folder).filePath(QStringLiteral("setup.exe"));
    pnDestinationPath->setText(QStringLiteral("To: ") + QDir::toNativeSeparators(m_targetFile));
}

void TfmDownloadServicePack::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    m_blink->start();
}

void TfmDownloadServicePack::reject()
{
    // Esc and the window's close button act like "Cancel" while busy.
    if (m_busy)
        bCancelClick();
    else
        QDialog::reject();
}

bool TfmDownloadServicePack::eventFilter(QObject* watched, QEvent* event)
{
    // Labels have no click signal, so the mouse release is caught here. While a download runs the
    // "clickable" property is false and the release passes on as an ordinary event.
    if (watched == pnDestinationPath && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && pnDestinationPath->property("clickable").toBool()) {
        pnDestinationPathClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmDownloadServicePack::setTargetClickable(bool clickable)
{
    pnDestinationPath->setProperty("clickable", clickable);
    pnDestinationPath->setToolTip(clickable ? kExploreHint : QString());
    pnDestinationPath->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfmDownloadServicePack::pnDestinationPathClick()
{
    callHook(m_hooks.ExploreFolder, QFileInfo(m_targetFile).absolutePath());
}

void TfmDownloadServicePack::enterBusy()
{
    setTargetClickable(false);
    bBegin->setEnabled(false);
    m_cancelledOrFailed = false;
    bCancel->setText(QStringLiteral("Cancel"));
    m_busy = true;
    // A range of 0 to 0 makes the bar show activity without a percentage. It also resets the
    // maximum to 0, so that the first known total is recognised as new in HTTP1DownloadProgress.
    pbDownload->setRange(0, 0);
    pbDownload->setValue(0);
    pbDownload->show();
}

void TfmDownloadServicePack::leaveBusy(bool failed)
{
    // A cancelled, broken or rejected download leaves no installer behind, and the user may try
    // again. After a success the Download button stays disabled and the bar stays visible, as
    // finishSuccess closes the dialog next.
    if (failed) {
        QFile::remove(m_targetFile);
        pbDownload->hide();
        bBegin->setEnabled(true);
        callHook(m_hooks.DeleteUpdateShortcut);
    }
    bCancel->setText(QStringLiteral("Close"));
    m_busy = false;
    setTargetClickable(true);
}

void TfmDownloadServicePack::HTTP1DownloadProgress(qint64 bytesRead, qint64 totalBytes)
{
    // With a total of 5,242,880 bytes the first report sets the maximum and announces 5120 KB; the
    // next one finds the maximum equal and only moves the bar. An unknown total of -1 is never
    // above the maximum, so the bar keeps its activity display.
    if (totalBytes > pbDownload->maximum()) {
        pbDownload->setMaximum(progressValue(totalBytes));
        callHook(m_hooks.ShowNotification, QStringLiteral("Downloading Version ") + m_version,
                 QStringLiteral("Total Bytes = ") + QString::number(totalBytes / 1024) + QStringLiteral(" KB"));
    }
    pbDownload->setValue(progressValue(bytesRead));
    // The transfer runs inside the event loop, so a click on "Cancel" has
    // already been seen here.
    if (m_cancelledOrFailed)
        ErrorAbort(QStringLiteral("Download has been aborted"));
}

bool TfmDownloadServicePack::download()
{
    QDir().mkpath(m_targetFolder);
    QFile file(m_targetFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ErrorAbort(QStringLiteral("Unable to create the file ") + QDir::toNativeSeparators(m_targetFile)
                   + QStringLiteral("\r\n") + file.errorString());
    TScopedCursor busyCursor(Qt::BusyCursor);
    enterBusy();
    try {
        HTTP1.GetToFile(m_downloadUrl, file,
                        [this](qint64 bytesRead, qint64 totalBytes) { HTTP1DownloadProgress(bytesRead, totalBytes); });
    } catch (const std::exception&) {
        m_cancelledOrFailed = true; // the cancel has said so; other failures stay quiet
    }
    busyCursor.Restore();
    // Closing flushes the buffered end of the file, which verifyDownload then reads back from disk
    // by its name.
    file.close();
    callHook(m_hooks.ShowNotification, QString(), QString());
    // The flag covers both ways to fail: a cancel noted by bCancelClick and an exception caught
    // above.
    return !m_cancelledOrFailed;
}

QString TfmDownloadServicePack::verifyDownload()
{
    QByteArray signature;
    try {
        signature = HTTP1.GetBytes(SignatureUrl(m_downloadUrl), kMaxSignatureBytes);
    } catch (const std::exception&) {
        signature.clear(); // counts as no signature
    }
    const QString problem =
        signatureProblem(VerifyFileSignature(m_targetFile, signature, m_installation.UpdatePublicKey));
    // The deletion has not happened yet at this point. The sentence holds because bBeginClick
    // calls leaveBusy, which removes the file, before it shows this text.
    return problem.isEmpty() ? problem : problem + QStringLiteral("\r\nIt has been deleted.");
}

void TfmDownloadServicePack::bBeginClick()
{
    // The download runs inside this handler's event loop, so the handler could be entered again
    // before the first call has returned.
    if (m_busy)
        return;
    // Nothing is fetched that could never be kept.
    const TSignatureCheck keyCheck = IsEd25519PublicKey(m_installation.UpdatePublicKey)
        ? TSignatureCheck::Valid
        : m_installation.UpdatePublicKey.trimmed().isEmpty() ? TSignatureCheck::NoPublicKey
                                                               : TSignatureCheck::BadPublicKey;
    if (keyCheck != TSignatureCheck::Valid) {
        ShowMessageBox(signatureProblem(keyCheck), windowTitle(), mbOK, mbDefFirst, mbIconStop);
        return;
    }
    bool succeeded = download();
    // A failed or cancelled download gives no problem text, so no further message box follows it;
    // only a failed signature check is explained below.
    const QString problem = succeeded ? verifyDownload() : QString();
    succeeded = succeeded && problem.isEmpty();
    leaveBusy(!succeeded);
    if (!problem.isEmpty())
        ShowMessageBox(problem, windowTitle(), mbOK, mbDefFirst, mbIconStop);
    if (succeeded)
        finishSuccess();
}

void TfmDownloadServicePack::finishSuccess()
{
    // Only a verified installer may be run.
    QFile::setPermissions(m_targetFile, QFile::permissions(m_targetFile) | QFileDevice::ExeOwner);
    if (m_hooks.HoldsInstallation) {
        callHook(m_hooks.CreateUpdateShortcut, m_targetFile, m_password, m_version);
    } else {
        // Here the user runs the installer by hand following the instructions, so an update
        // shortcut from earlier is removed.
        callHook(m_hooks.DeleteUpdateShortcut);
        const QString text =
            QStringLiteral("(IMPORTANT) Administer these instructions on the same computer\r\n"
                           "(or server) from which Formwell was originally installed.\r\n\r\n"
                           "1) Have all users exit Formwell.\r\n"
                           "2) Double-click 'setup.exe', which is located in folder\r\n\r\n")
            + QDir::toNativeSeparators(m_targetFolder) + QStringLiteral("\r\n\r\n")
            + QStringLiteral("3) When prompted for a password, enter ") + m_password + QStringLiteral("\r\n")
            + QStringLiteral("4) When done, start Formwell.") + QStringLiteral("\r\n")
            + QStringLiteral("5) From the 'Help' menu, select ") + QStringLiteral("\"About Formwell\"")
            + QStringLiteral("\r\n") + QStringLiteral("6) The version should now read ") + m_version
            + QStringLiteral("\r\n");
        ShowMessageBox(text, QStringLiteral("(Server) Installation Instructions"), mbOK, mbDefFirst,
                       mbIconInformation);
    }
    accept();
}

void TfmDownloadServicePack::bCancelClick()
{
    if (!m_busy) {
        QDialog::reject();
        return;
    }
    if (ShowMessageBox(QStringLiteral("Cancel this operation?"), windowTitle(), mbYesNo, mbDefFirst,
                       mbIconQuestion)
        != idYes)
        return;
    // The flag must be set before the report is asked for, because HTTP1DownloadProgress reads it
    // in that very call.
    m_cancelledOrFailed = true;
    // The next progress report stops the transfer: have it now rather than
    // when a stalled server sends its next piece.
    HTTP1.ReportProgressNow();
}

#include "moc_uDownloadServicePack.cpp"
