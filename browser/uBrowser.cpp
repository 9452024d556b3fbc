/*
 * Runs the browser window and moves logins between the portal page and the Transmitter table.
 * Typed values arrive in FPendingPage, move to FCaptured when the page is submitted or left, and
 * reach the table when the visit ends by closing or by the next visit. A fill goes the other way:
 * password check, row read, then JSON to the page script through the bridge. FModes governs both
 * directions and the downloads, so it must be set before a page loads and stay set until the
 * logins are stored.
 */
#include "browser/uBrowser.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "browser/PortalBridge.h"
#include "clients/uTransmitter.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/Application.h"
#include "foundation/EfileFolders.h"
#include "foundation/FWDMod.h"
#include "foundation/InstallSettings.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PortalHosts.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/WaitCursor.h"
#include "foundation/fmGetPasswordDlg.h"
#include "platform/Abort.h"
#include "platform/SecretCipher.h"

// The one window, or null. OpenPortalInIntegratedBrowser sets it and the destructor clears it, so
// after a close it must be tested again before use.
TfwBrowser* fwBrowser = nullptr;

namespace {

const QString kBrowserCaption = QStringLiteral("Formwell's Integrated Browser");
const QString kBrowserTitle = QStringLiteral("Integrated Browser");
constexpr int kBrowserHelpTopic = 3360;

const char kBrowserIntroduction[] =
    "Formwell's Integrated Browser (\"Browser\")\r\nis used in place of your computer's web browser when\r\n"
    "connecting to the IRS FIRE System and/or SSA BSO.\r\n\r\nThe Browser's \"Fill-in\" button (shown below) "
    "eliminates\r\nthe need to remember User Ids, Passwords, PINs, etc.\r\n\r\nFor complete details, click the "
    "\"Help\" button below.\r\n\r\nDo you want to display this message in the future?";

// A handler of the window's controls and of the page's events: an error
// ends the command with its box and never reaches the web engine.
template <typename Handler>
auto BrowserGuarded(Handler handler)
{
    // Takes and drops whatever arguments a signal brings, so one wrapper fits signals of different
    // signatures. Exceptions must not travel through Qt's signal delivery, which is why the
    // handler runs inside DeliverGuarded.
    return [handler](auto&&...) {
        TFwApplication::DeliverGuarded([&] {
            handler();
            return true;
        });
    };
}

bool BrowserEditing(const TDataSet& table)
{
    return table.State() == TDataSetState::Edit || table.State() == TDataSetState::Insert;
}

QToolButton* BrowserButton(QWidget* owner, const char* name, const QString& caption)
{
    auto* button = new QToolButton(owner);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Turns a snapshot such as [{"txtPin":"1234"}] into one hash per form. Text that is not a JSON
// array gives an empty list, and a value that is not a string becomes an empty one.
TPageForms BrowserPageForms(const QString& json)
{
    TPageForms forms;
    for (const QJsonValue& form : QJsonDocument::fromJson(json.toUtf8()).array()) {
        QHash<QString, QString> values;
        const QJsonObject fields = form.toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key(), it.value().toString());
        forms.append(values);
    }
    return forms;
}

// A name of its own in the folder: the offered name without any folder part,
// numbered when a file of that name is there already, so nothing is replaced.
QString BrowserDownloadName(const QDir& folder, const QString& offered)
{
    QString name = QFileInfo(offered).fileName();
    // An offered name that ends in a slash has an empty file part, and the dot names mean folders,
    // so these get a plain name instead.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("download");
    const QFileInfo parts(name);
    const QString suffix = parts.suffix().isEmpty() ? QString() : u'.' + parts.suffix();
    QString candidate = name;
    // With report.txt present the next candidate is "report (1).txt", then "report (2).txt". Just
    // the last suffix is kept apart: archive.tar.gz becomes "archive.tar (1).gz".
    for (int n = 1; folder.exists(candidate); ++n)
        candidate = parts.completeBaseName() + QStringLiteral(" (%1)").arg(n) + suffix;
    return candidate;
}

void BrowserShowMessage(const QString& text)
{
    if (auto* main = MainWindow())
        main->SetMessagePaneText(text);
}

} // namespace

// The page of the window: every main-frame navigation leaves the current
// page, which is when its typed values count; script messages stay silent.
class TBrowserPage : public QWebEnginePage {
public:
    TBrowserPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}
    std::function<void()> OnLeaving;

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType, bool isMainFrame) override
    {
        // Navigation inside a sub-frame leaves the main document and its typed values in place, so
        // it does not count as leaving.
        if (isMainFrame && OnLeaving)
            OnLeaving();
        return true;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

// Hands out the list itself, so callers can add to it. CertificateError accepts a failing
// certificate just when it is in this list; while the list is empty, each one is rejected.
QList<QSslCertificate>& BrowserTrustedTestCertificates()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

// Kept outside the window because the window deletes itself after its page process ends.
// RenderProcessEnded sets it, and the next OpenPortalInIntegratedBrowser reads and clears it.
bool& BrowserRenderProcessLost()
{
    static bool lost = false;
    return lost;
}

// ---- Creation ----------------------------------------------------------------------------------

TfwBrowser::TfwBrowser(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fwBrowser"));
    // Closing the window frees it, so each close ends in the destructor and the next visit builds
    // a new window with a new profile.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kBrowserCaption);
    const TInstallSettings installation = LoadInstallSettings();
    FFireHosts = PortalHostList(installation.FireHosts);
    FBsoHosts = PortalHostList(installation.BsoHosts);
    // The order is fixed: ConnectPage puts its page into the view that BuildWindow creates.
    BuildWindow();
    ConnectPage();
    PlaceOnScreen();
}

TfwBrowser::~TfwBrowser()
{
    // The view and page go before their profile.
    delete WebBrowser1;
    // A web engine page must not outlive its profile. Left to the parent, the children would go in
    // order of creation, and the profile was created before the page.
    delete FPage;
    delete FProfile;
    if (auto* main = MainWindow())
        main->ClearMessagePane();
    if (fwBrowser == this)
        fwBrowser = nullptr;
}

// Creates the controls and lays them out in one bar above the view. The path label and the view
// take the spare room. No page exists yet, so the click handlers rely on ConnectPage having run
// before the user can press anything.
void TfwBrowser::BuildWindow()
{
    bFill = new QPushButton(QStringLiteral("Fill-in"), this);
    bFill->setObjectName(QStringLiteral("bFill"));
    sbPrev = BrowserButton(this, "sbPrev", QStringLiteral("Prev"));
    sbNext = BrowserButton(this, "sbNext", QStringLiteral("Next"));
    sbRefresh = BrowserButton(this, "sbRefresh", QStringLiteral("Refresh"));
    sbPrint = BrowserButton(this, "sbPrint", QStringLiteral("Print"));
    sbCopy = BrowserButton(this, "sbCopy", QStringLiteral("Copy path to clipboard"));
    sbHelp = BrowserButton(this, "sbHelp", QStringLiteral("Help"));
    sbClose = BrowserButton(this, "sbClose", QStringLiteral("Close"));
    PathToTransmittal = new QLabel(this);
    PathToTransmittal->setObjectName(QStringLiteral("PathToTransmittal"));
    QFont bold = PathToTransmittal->font();
    bold.setBold(true);
    PathToTransmittal->setFont(bold);
    SetHint(PathToTransmittal, QStringLiteral("Path to transmittal file|"));
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));

    auto* bar = new QHBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(bFill), static_cast<QWidget*>(sbPrev),
                             static_cast<QWidget*>(sbNext), static_cast<QWidget*>(sbRefresh),
                             static_cast<QWidget*>(sbPrint), static_cast<QWidget*>(sbCopy)})
        bar->addWidget(control);
    bar->addWidget(PathToTransmittal, 1);
    bar->addWidget(sbHelp);
    bar->addWidget(sbClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(WebBrowser1, 1);

    connect(bFill, &QPushButton::clicked, this, BrowserGuarded([this] { bFillClick(); }));
    connect(sbPrev, &QToolButton::clicked, this, BrowserGuarded([this] { sbPrevClick(); }));
    connect(sbNext, &QToolButton::clicked, this, BrowserGuarded([this] { sbNextClick(); }));
    connect(sbRefresh, &QToolButton::clicked, this, BrowserGuarded([this] { sbRefreshClick(); }));
    connect(sbPrint, &QToolButton::clicked, this, BrowserGuarded([this] { sbPrintClick(); }));
    connect(sbCopy, &QToolButton::clicked, this, BrowserGuarded([this] { sbCopyClick(); }));
    connect(sbHelp, &QToolButton::clicked, this, BrowserGuarded([this] { sbHelpClick(); }));
    // Needs no guard here, because closeEvent guards the step that can fail.
    connect(sbClose, &QToolButton::clicked, this, &QWidget::close);
}

void TfwBrowser::ConnectPage()
{
    // Off the record: no cookie, cache or history of a portal session on disk.
    FProfile = new QWebEngineProfile(this);
    connect(FProfile, &QWebEngineProfile::downloadRequested, this, &TfwBrowser::DownloadRequested);
    FPage = new TBrowserPage(FProfile, this);
    // Script, channel and bridge object are all in place before the first load; a document created
    // earlier would have no bridge.
    FPage->scripts().insert(TPortalBridge::PageScript());
    FBridge = new TPortalBridge(this);
    auto* channel = new QWebChannel(FPage);
    channel->registerObject(TPortalBridge::ChannelName(), FBridge);
    // The same world as in PageScript, and the object is registered under the name the script
    // looks up. If either differed, the page side would never connect.
    FPage->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    WebBrowser1->setPage(FPage);

    FPage->OnLeaving = [this] { LeavingPage(); };
    FBridge->OnPageReady = [this](const QUrl& page, const QString& document) { return PageReady(page, document); };
    FBridge->OnPageValues = [this](const QString& kind, const QUrl& page, const QString& forms) {
        PageValues(kind, page, forms);
    };
    connect(FPage, &QWebEnginePage::loadStarted, this, [this] { PageLoadStarted(); });
    // The guard drops signal arguments, so the load result is caught by an inner handler, which is
    // wrapped and called at once.
    connect(FPage, &QWebEnginePage::loadFinished, this,
            [this](bool ok) { BrowserGuarded([this, ok] { PageLoadFinished(ok); })(); });
    connect(FPage, &QWebEnginePage::titleChanged, this, &TfwBrowser::TitleChanged);
    connect(FPage, &QWebEnginePage::renderProcessTerminated, this, [this] { RenderProcessEnded(); });
    connect(FPage, &QWebEnginePage::certificateError, this, &TfwBrowser::CertificateError);
    // A pop-up loads in this window.
    connect(FPage, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { FPage->load(request.requestedUrl()); });
    // Printing runs on after sbPrintClick has returned. Releasing the printer here both ends its
    // use and lets the next print start.
    connect(WebBrowser1, &QWebEngineView::printFinished, this, [this](bool success) {
        FPrinter.reset();
        emit PrintDone(success);
    });
}

void TfwBrowser::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A 1920 by 1080 screen gives a window of 1900 by 980 at 10, 50, which leaves 10 free at each
    // side and 50 above and below. Without a screen the default place stays.
    const QRect area = screen->geometry();
    move(area.left() + 10, area.top() + 50);
    resize(area.width() - 20, area.height() - 100);
}

// ---- Downloads ---------------------------------------------------------------------------------

void TfwBrowser::DownloadRequested(QWebEngineDownloadRequest* download)
{
    // The test uses the address of the download itself, not of the page shown, and depends on the
    // current mode. Saving a whole page is refused wherever it comes from.
    if (download->isSavePageDownload() || !PortalPage(download->url())) {
        download->cancel();
        BrowserShowMessage(QStringLiteral("Download refused: files are saved only from the portal's secure pages"));
        return;
    }
    const QDir folder(BulkTinFolder());
    // mkpath also succeeds when the folder is already there, so just a real failure ends here.
    if (!QDir().mkpath(folder.absolutePath())) {
        download->cancel();
        BrowserShowMessage(QStringLiteral("Download refused: folder ") + QDir::toNativeSeparators(folder.absolutePath())
                           + QStringLiteral(" cannot be created"));
        return;
    }
    // Folder and name have to be set before accept, after which the engine no longer takes a
    // change of either.
    download->setDownloadDirectory(folder.absolutePath());
    download->setDownloadFileName(BrowserDownloadName(folder, download->downloadFileName()));
    // With the window as context the connection ends with it, so a download that finishes later
    // cannot call into a deleted window.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
            [this, download] { DownloadFinished(*download); });
    download->accept();
}

void TfwBrowser::DownloadFinished(const QWebEngineDownloadRequest& download)
{
    const QString path = QDir::toNativeSeparators(QDir(download.downloadDirectory()).filePath(download.downloadFileName()));
    // Each end other than completion, a cancel included, is reported as a failure with the
    // engine's reason.
    if (download.state() == QWebEngineDownloadRequest::DownloadCompleted)
        BrowserShowMessage(QStringLiteral("Saved ") + path);
    else
        BrowserShowMessage(QStringLiteral("Download of ") + path + QStringLiteral(" failed: ")
                           + download.interruptReasonString());
}

// ---- The setters ---------------------------------------------------------------------------------

void TfwBrowser::SetStartUrl(const QUrl& url)
{
    FStartUrl = url;
}

void TfwBrowser::SetTransmittalPath(const QString& path)
{
    FTransmittalPath = path;
    // The trailing spaces are for display only. FTransmittalPath keeps the exact text, which
    // sbCopyClick copies.
    PathToTransmittal->setText(path + QStringLiteral("  "));
}

void TfwBrowser::EnableHistoryButtons(bool enabled)
{
    for (QToolButton* button : {sbNext, sbPrev, sbRefresh})
        button->setEnabled(enabled);
}

void TfwBrowser::SetFireMode(bool on)
{
    FModes.Fire = on;
    EnableHistoryButtons(on);
}

void TfwBrowser::SetFireTestMode(bool on)
{
    // Switching test mode on brings Fire with it, but switching it off leaves Fire as it was. Code
    // that ends a FIRE visit therefore clears both.
    FModes.FireTest = on;
    if (on)
        SetFireMode(true);
}

void TfwBrowser::SetSsaMode(bool on)
{
    FModes.Ssa = on;
    // The buttons follow the last setter called: SSA on disables them and SSA off enables them,
    // the reverse of SetFireMode. When all modes are cleared with SSA last, they end up enabled.
    EnableHistoryButtons(!on);
}

// Starts the visit, so the address and the mode have to be set first. With no address it shows a
// message and the page stays as it is.
void TfwBrowser::FormShow()
{
    if (FStartUrl.isEmpty()) {
        ShowMessageBox(QStringLiteral("URL not specified"), kBrowserTitle, mbOK, mbDefFirst, mbIconExclamation);
        return;
    }
    TWaitCursor wait;
    FPage->load(FStartUrl);
}

// ---- The transmitter row -----------------------------------------------------------------------------

TPortalRecord TfwBrowser::ReadRecord(bool refresh) const
{
    // A table that is not open gives an empty record, which leads to a fill without row values
    // rather than an error.
    TPortalRecord record;
    TTable& table = FWDM->Transmitter;
    if (!table.Active())
        return record;
    // FillIn does without this, since CheckFillInPassword has just refreshed the table.
    if (refresh)
        table.Refresh();
    for (const QString& field : PortalRecordFields()) {
        QString value = table.FieldByName(field).AsString();
        // Opened in memory only; one that does not open fills nothing.
        if (!value.isEmpty() && SealedTransmitterFields().contains(field))
            value = FWDM->Secrets().Open(value, field).value_or(QString());
        record.insert(field, value);
    }
    return record;
}

bool TfwBrowser::AnyLoginStored() const
{
    // Runs after page loads, where a key error should not interrupt the user: it counts as no
    // login stored, and the introduction is simply not offered.
    try {
        const TPortalRecord record = ReadRecord(false);
        return std::any_of(PortalLoginFields().begin(), PortalLoginFields().end(),
                           [&record](const QString& field) { return !record.value(field).trimmed().isEmpty(); });
    } catch (const ESecretKeyError&) {
        return false;
    }
}

// The gate for fills, captures and downloads. With no mode on it is false for each address, so
// clearing the modes shuts off all three at once.
bool TfwBrowser::PortalPage(const QUrl& page) const
{
    return ((FModes.Fire || FModes.FireTest) && PortalPageAllowed(page, FFireHosts))
        || (FModes.Ssa && PortalPageAllowed(page, FBsoHosts));
}

// ---- Fill-in ---------------------------------------------------------------------------------------

void TfwBrowser::bFillClick()
{
    FillIn(false);
}

void TfwBrowser::CheckFillInPassword()
{
    TTable& table = FWDM->Transmitter;
    if (table.Active())
        table.Refresh();
    const QString stored = table.Active() ? table.FieldByName(QStringLiteral("FPSWD")).AsString().trimmed() : QString();
    // A blank stored password means none is required. Otherwise the stored text accepted last is
    // remembered, so the user is asked once per window, and again if the stored password changes
    // meanwhile.
    if (stored.isEmpty() || stored == FAcceptedFillIn)
        return;
    if (auto* main = MainWindow())
        main->ShowNotification(QString(), QString());
    if (!fmGetPasswordDlg)
        fmGetPasswordDlg = new TfmGetPasswordDlg();
    fmGetPasswordDlg->SetTitle(QStringLiteral("Browser Fill-in Security"));
    const int result = Prompter().RunDialog(*fmGetPasswordDlg);
    const QString typed = FillInPasswordText(fmGetPasswordDlg->Password->text());
    // The dialog object is kept and used again, so the typed text is removed at once, before a
    // cancel or mismatch can leave this method.
    fmGetPasswordDlg->Password->clear();
    if (result != QDialog::Accepted)
        Abort();
    if (!FillInPasswordMatches(typed, stored))
        ErrorAbortById(505);
    // Reached just after a match; a failed or cancelled try leaves the earlier value, and the next
    // Fill-in asks again.
    FAcceptedFillIn = stored;
}

void TfwBrowser::FillIn(bool automatic)
{
    // Comes before the row is read, so a cancelled or wrong password ends the command with no
    // login opened.
    CheckFillInPassword();
    // Read after the password dialog, and once, so the host check and the origin sent below speak
    // of the same page.
    const QUrl page = FPage->url();
    // Elsewhere nothing is filled, as on a page without the fields.
    if (!PortalPage(page))
        return;
    TPortalRecord record;
    try {
        record = ReadRecord(false);
    } catch (const ESecretKeyError& error) {
        // A fill that the page load started gives up quietly; one asked for with the button tells
        // the user why.
        if (automatic)
            return;
        ErrorAbort(error.Message());
    }
    // Pairs in an array, such as [["txtUserid","abc"],["txtPassword","xyz"]], keep the order in
    // which the fields are to be written; a JSON object would not.
    QJsonArray fields;
    for (const TPortalFieldValue& field : PortalFillFields(FModes, record))
        fields.append(QJsonArray{field.first, field.second});
    // The page script compares this with its own location and drops the fill if they differ, which
    // covers a page change while the text is under way.
    const QJsonObject data{{QStringLiteral("origin"), PortalOrigin(page)}, {QStringLiteral("fields"), fields}};
    RequestFill(QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)));
}

// The page's script may not be connected yet (a page that has just loaded):
// it then takes the fill when it is, unless another page began loading.
void TfwBrowser::RequestFill(const QString& data)
{
    FPendingFill = data;
    emit FBridge->fillRequested(data);
}

QString TfwBrowser::PageReady(const QUrl& page, const QString&)
{
    // Hands the fill out once. A document outside the portal gets an empty text and does not use
    // the waiting fill up.
    return PortalPage(page) ? std::exchange(FPendingFill, QString()) : QString();
}

// ---- Capture -----------------------------------------------------------------------------------------

void TfwBrowser::PageValues(const QString& kind, const QUrl& page, const QString& forms)
{
    // No other page can plant a value in the transmitter row.
    if (!PortalPage(page))
        return;
    // Each snapshot holds all forms and replaces the one before, so just the last state of the
    // page can be captured.
    FPendingPage = BrowserPageForms(forms);
    // A submit counts at once, which also covers a form that is sent without the main page
    // navigating.
    if (kind == QLatin1String("submit"))
        LeavingPage();
}

// May run twice for one page, first for the submit and then for the navigation that follows. The
// first run empties FPendingPage, so the second does nothing.
void TfwBrowser::LeavingPage()
{
    if (FPendingPage.isEmpty())
        return;
    CapturePageForms(FModes, FPendingPage, FCaptured);
    FPendingPage.clear();
}

bool TfwBrowser::StoreLogin(const TLoginStore& store, const QString& value)
{
    TTable& table = FWDM->Transmitter;
    const bool sealed = SealedTransmitterFields().contains(store.Field);
    const QString stored = table.FieldByName(store.Field).AsString();
    // Sealed values are compared in the clear. One that cannot be opened counts as blank, so the
    // captured login replaces it.
    const QString current =
        sealed && !stored.isEmpty() ? FWDM->Secrets().Open(stored, store.Field).value_or(QString()) : stored;
    // Returns true just when the row was written; that result decides whether the user is told of
    // recorded changes.
    if (current.trimmed() == value)
        return false;
    table.Edit();
    table.FieldByName(store.Field).SetAsString(sealed ? FWDM->Secrets().Seal(value, store.Field) : value);
    table.Post();
    return true;
}

// Ends a visit: writes the captured logins to the row, then forgets them and switches the modes
// off. Each login is posted on its own, so one that fails does not undo the others. Logins are
// stored just while the table is open, but the clearing happens either way.
void TfwBrowser::StoreCapturedCredentials()
{
    // Values typed on the page still shown were never sent: they are not kept.
    FPendingPage.clear();
    bool stored = false;
    QStringList failed;
    TTable& table = FWDM->Transmitter;
    if (table.Active()) {
        // StoreLogin works on the current row, so the table is put on its first one, unless a row
        // is already being edited and moving would disturb it.
        if (!BrowserEditing(table) && !table.IsEmpty())
            table.First();
        for (const TLoginStore& store : PortalLoginStores(FModes)) {
            const QString value = (FCaptured.*store.Captured).trimmed();
            if (value.isEmpty())
                continue;
            try {
                // StoreLogin stands on the left so that it runs for each login; with the operands
                // swapped, the first success would skip the rest.
                stored = StoreLogin(store, value) || stored;
            } catch (...) {
                // The others are still tried; this one is named below.
                if (BrowserEditing(table))
                    table.Cancel();
                failed << store.Login;
            }
        }
        if (BrowserEditing(table))
            table.Cancel();
    }
    // Cleared even after a failure, so no login is carried into the next visit. The modes go after
    // the loop, because PortalLoginStores needs them to choose the row fields.
    FCaptured = TCapturedLogins();
    SetFireTestMode(false);
    SetFireMode(false);
    SetSsaMode(false);
    if (!failed.isEmpty())
        ShowMessageBox(QStringLiteral("Unable to record the changed ") + failed.join(QStringLiteral(", "))
                           + QStringLiteral(".\r\nEnter it in Transmitter / Submitter Information before the next "
                                            "Fill-in."),
                       kBrowserTitle, mbOK, mbDefFirst, mbIconExclamation);
    if (auto* main = MainWindow(); main && stored)
        main->ShowNotification(kBrowserTitle, QStringLiteral("Changes have been successfully recorded"));
}

// ---- Page events -------------------------------------------------------------------------------------

void TfwBrowser::PageLoadStarted()
{
    FLoading = true;
    // A fill still waiting was meant for the page before and must not be handed to the one now
    // loading.
    FPendingFill.clear();
}

void TfwBrowser::PageLoadFinished(bool ok)
{
    // Cleared for failed loads too; otherwise closeEvent would go on asking about a busy browser.
    FLoading = false;
    NavigationComplete();
    DocumentComplete(ok);
}

void TfwBrowser::NavigationComplete()
{
    // Set after the first load, successful or not, and not reset later; sbPrintClick refuses to
    // print before that.
    FDocumentLoaded = true;
    // The flag is tested first, so the logins are no longer read and opened once the introduction
    // has been dealt with.
    if (!FIntroShown && AnyLoginStored())
        OfferIntroduction();
}

void TfwBrowser::OfferIntroduction()
{
    // Set before the box opens, so another load that finishes meanwhile cannot offer it again. It
    // also counts as shown when the setting is off.
    FIntroShown = true;
    if (!DesktopSettings().IntegratedBrowserDlg)
        return;
    DesktopSettings().IntegratedBrowserDlg = ShowMessageBox(QString::fromLatin1(kBrowserIntroduction),
                                          QStringLiteral("Formwell's Integrated Browser < Please Read >"), mbYesNo,
                                          mbDefFirst, mbIconInformation)
        == idYes;
    // The setting was on when the box opened, so just a "No" changes it and needs saving.
    if (auto* main = MainWindow(); main && !DesktopSettings().IntegratedBrowserDlg)
        main->SaveSettings(QStringLiteral("Desktop"));
}

void TfwBrowser::DocumentComplete(bool ok)
{
    const QUrl page = FPage->url();
    if (auto* main = MainWindow())
        main->SetMessagePaneText(page.toDisplayString());
    const QString address = page.toString().toUpper();
    // With the FIRE modes off, PortalPage refuses FIRE pages, so fills and captures stop there.
    // The test below then fails as well, since it needs Fire.
    if (address.contains(QStringLiteral("/FIREERROR/"))) {
        SetFireTestMode(false);
        SetFireMode(false);
    }
    // The automatic fill is limited to rows without a Fill-in password, so that a page load alone
    // does not bring up the password dialog.
    if (ok && address.contains(QStringLiteral("REGISTER.ASPX")) && FModes.Fire && FWDM->Transmitter.Active()
        && FWDM->Transmitter.FieldByName(QStringLiteral("FPSWD")).AsString().trimmed().isEmpty())
        FillIn(true);
}

void TfwBrowser::TitleChanged(const QString& title)
{
    setWindowTitle(QStringLiteral("Integrated Browser: ") + title);
}

void TfwBrowser::RenderProcessEnded()
{
    // Tells closeEvent not to ask about a busy page, since a load that was running can no longer
    // finish.
    FRenderEnded = true;
    BrowserRenderProcessLost() = true;
    // Closing deletes the window and its page, so it waits until the page's signal has been
    // delivered and control is back in the event loop.
    QTimer::singleShot(0, this, &QWidget::close);
}

void TfwBrowser::CertificateError(const QWebEngineCertificateError& error)
{
    // The signal hands over a const error, while answering changes it, so the answer is given on a
    // copy.
    QWebEngineCertificateError answer = error;
    const QList<QSslCertificate> chain = error.certificateChain();
    // The first certificate of the chain is the server's own. It has to be listed itself; being
    // issued by a listed one is not enough.
    if (!chain.isEmpty() && BrowserTrustedTestCertificates().contains(chain.first()))
        answer.acceptCertificate();
    else
        answer.rejectCertificate();
}

// ---- Buttons ---------------------------------------------------------------------------------------

void TfwBrowser::sbNextClick()
{
    // The button stays enabled even when the history has nowhere to go, so a beep answers the
    // click; sbPrevClick does the same.
    if (FPage->history()->canGoForward())
        FPage->triggerAction(QWebEnginePage::Forward);
    else
        Prompter().Beep(TBeepKind::Default);
}

void TfwBrowser::sbPrevClick()
{
    if (FPage->history()->canGoBack())
        FPage->triggerAction(QWebEnginePage::Back);
    else
        Prompter().Beep(TBeepKind::Default);
}

void TfwBrowser::sbRefreshClick()
{
    // An empty address means nothing has been loaded that could be loaded again.
    if (FPage->url().isEmpty())
        Prompter().Beep(TBeepKind::Default);
    else
        FPage->triggerAction(QWebEnginePage::Reload);
}

void TfwBrowser::sbPrintClick()
{
    if (!FDocumentLoaded)
        ErrorAbort(QStringLiteral("Unable to convert the WebBrowser to an IHTMLDocument2"));
    if (FPrinter)
        return; // one print run at a time
    // Held locally until the setup is confirmed, so a cancel leaves FPrinter null and the next
    // click can start afresh.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!AskPrintSetup(*printer, QStringLiteral("Print")))
        return;
    // The member keeps the printer alive while the view prints; printFinished releases it.
    FPrinter = std::move(printer);
    WebBrowser1->print(FPrinter.get());
}

void TfwBrowser::sbCopyClick()
{
    if (auto* main = MainWindow())
        main->CopyPathToClipboard(FTransmittalPath);
}

void TfwBrowser::sbHelpClick()
{
    // A hook that may be unset, in which case the button does nothing.
    if (ShowHelpTopic)
        ShowHelpTopic(kBrowserHelpTopic);
}

// ---- Closing ---------------------------------------------------------------------------------------

void TfwBrowser::closeEvent(QCloseEvent* event)
{
    // Asks just while a page is loading in a living page process. Declining keeps the window and
    // all it has captured.
    if (FLoading && !FRenderEnded) {
        if (ShowMessageBox(QStringLiteral("Are you sure you want to end this session?"),
                           QStringLiteral("Browser is Busy"), mbYesNo, mbDefSecond, mbIconQuestion)
            != idYes) {
            event->ignore();
            return;
        }
        FPage->triggerAction(QWebEnginePage::Stop);
    }
    // An error while storing is dealt with inside the guard, so the close is accepted in any case
    // and the window cannot get stuck open.
    TFwApplication::DeliverGuarded([this] {
        StoreCapturedCredentials();
        return true;
    });
    event->accept();
}

#include "moc_uBrowser.cpp"
