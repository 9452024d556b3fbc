/*
 * Follows an update from the web addresses and the version check through to the download window,
 * with a local HTTP server in place of the real service. The server logs its requests, so the
 * tests can prove which addresses were asked, in what order, and that nothing was asked when it
 * should not be. runTimer() plays the main timer for the automatic check. The download fixture
 * records hook calls and prompts in lists, and its tests prepare routes, hooks and answers before
 * bBeginClick(), which returns only when the download has ended. A download counts as successful
 * only after its signature has been verified against the installation's public key.
 */
#include "shell/uDownloadServicePack.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "foundation/Encrypt.h"
#include "foundation/InstallSettings.h"
#include "support/Ed25519TestKey.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedInstallation.h"
#include "support/ScriptedPrompter.h"

namespace {

const QString kUpdateCheckTarget = QStringLiteral("/CheckVersion.php?Alias=FW2012");
const QString kInstallerTarget = QStringLiteral("/download/ZEZA/2012/FW/SP/setup.exe");
// Built from the constant above, which must stay first: within one source file such objects are
// initialised in the order they are written.
const QString kSignatureTarget = kInstallerTarget + QStringLiteral(".sig");

// Builds the expected request log. Comparing it with the whole log checks the order and also that
// no further request was made.
QStringList gets(std::initializer_list<QString> targets)
{
    QStringList requests;
    for (const QString& target : targets)
        requests.append(QStringLiteral("GET ") + target);
    return requests;
}

// A file that cannot be opened reads as empty, so comparing the result with the installer's bytes
// fails for a missing file too.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- Addresses and the comparison of versions ---------------------------------------

TEST(UpdateAddresses, JoinTheServiceAddressAndThePathWithOneSlash)
{
    // The same address without a slash, with one, and with two plus surrounding blanks; all three
    // must give identical results.
    for (const QString& base : {QStringLiteral("https://update.example"), QStringLiteral("https://update.example/"),
                               QStringLiteral(" https://update.example// ")}) {
        EXPECT_EQ(VersionCheckUrl(base).toString(), QStringLiteral("https://update.example/CheckVersion.php?Alias=FW2012"));
        EXPECT_EQ(ServicePackUrl(base).toString(), QStringLiteral("https://update.example/download/ZEZA/2012/FW/SP/setup.exe"));
    }
    // A path in the service address is kept, so a service may live below the root of its host.
    EXPECT_EQ(VersionCheckUrl(QStringLiteral("https://host.example/fw/")).toString(),
              QStringLiteral("https://host.example/fw/CheckVersion.php?Alias=FW2012"));
    EXPECT_EQ(SignatureUrl(ServicePackUrl(QStringLiteral("https://update.example"))).toString(),
              QStringLiteral("https://update.example/download/ZEZA/2012/FW/SP/setup.exe.sig"));
}

TEST(UpdateAddresses, InstallationDefaultsAreSecureWebAddresses)
{
    TScopedInstallation installation;
    const TInstallSettings settings = LoadInstallSettings();
    EXPECT_TRUE(settings.UpdateServiceAddress.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(settings.WebSiteAddress.startsWith(QStringLiteral("https://")));
    // There is no built-in key. Until an installation supplies one, the download window refuses to
    // fetch anything, as WithoutAUsableKeyNothingIsDownloaded shows.
    EXPECT_TRUE(settings.UpdatePublicKey.isEmpty());
    EXPECT_FALSE(settings.SupportEmailAddress.isEmpty());
    EXPECT_FALSE(settings.SupportTelephone.isEmpty());
}

TEST(UpdateAddresses, InstallationSettingsComeFromZirIni)
{
    TScopedInstallation installation;
    const TEd25519TestKey key;
    // The setting must be found under its lower-case name as well.
    installation.Set(QStringLiteral("updateserviceaddress"), QStringLiteral("http://127.0.0.1:8080/"));
    installation.Set(UpdatePublicKeyKey, key.PublicKeyOneLine());
    installation.Set(WebSiteAddressKey, QStringLiteral("  "));
    const TInstallSettings settings = LoadInstallSettings();
    EXPECT_EQ(settings.UpdateServiceAddress, QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(settings.UpdatePublicKey, key.PublicKeyOneLine());
    EXPECT_EQ(settings.WebSiteAddress, DefaultInstallSettings().WebSiteAddress); // blank means the default
}

// Both versions are trimmed first, so "21.00   " equals "21.00" and offers nothing. "?" and blank
// answers offer nothing either. The accepted cases agree with an ordering as text: "21.00a"
// follows "21.00" because it is longer, and "beta" follows it because letters sort after digits.
TEST(OfferedVersion, OffersOnlyADifferentVersionThatIsNotOlder)
{
    struct Case {
        QString answer;
        QString local;
        std::optional<QString> offered;
    } cases[] = {
        {"21.01", "21.00", QStringLiteral("21.01")},
        {" 21.01\r\n", "21.00", QStringLiteral("21.01")},
        {"21.00a", "21.00", QStringLiteral("21.00a")},
        {"22.00", "21.00a", QStringLiteral("22.00")},
        {"beta", "21.00", QStringLiteral("beta")},
        {"?", "21.00", std::nullopt},
        {"", "21.00", std::nullopt},
        {"   ", "21.00", std::nullopt},
        {"21.00   ", "21.00", std::nullopt},
        {"21.00", " 21.00 ", std::nullopt},
        {"20.00", "21.00", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferedVersion(c.answer, c.local), c.offered) << c.answer.toStdString() << " / " << c.local.toStdString();
}

// ---- The version check ---------------------------------------------------------------

TEST(VersionCheck, SendsExactlyOneGetOfTheCheckAddressAndReadsTheAnswer)
{
    TLocalHttpServer server;
    server.Route(kUpdateCheckTarget, {200, "21.01"});
    THttpClient http;
    EXPECT_EQ(http.GetText(VersionCheckUrl(server.BaseUrl())), QStringLiteral("21.01"));
    EXPECT_EQ(server.Requests(), gets({kUpdateCheckTarget}));
}

TEST(VersionCheck, ServerErrorsAndUnreachableServicesRaise)
{
    TLocalHttpServer server;
    server.Route(kUpdateCheckTarget, {500, "broken"});
    THttpClient http;
    EXPECT_THROW(http.GetText(VersionCheckUrl(server.BaseUrl())), EHttpError);

    // Listening on port 0 makes the system pick a free port. Closing the socket again leaves an
    // address where nobody answers.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    // Read before close(), because a closed server reports port 0.
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_THROW(http.GetText(VersionCheckUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port))), EHttpError);
    // An address that is not a web address must raise the same exception, so callers need to
    // handle just one type.
    EXPECT_THROW(http.GetText(VersionCheckUrl(QStringLiteral("file:///etc"))), EHttpError);
}

// The main timer's part: one tick a second, the check on the twentieth.
struct TTimerRun {
    // The last tick on which a check was due, or 0 if there was none. A second check would
    // overwrite it.
    int RequestTick = 0;
    std::optional<TUpdateNotice> Notice;
};

// Calls Tick() once per simulated second and runs the check whenever it returns true. A disabled
// schedule must never count as done, and an enabled one must be done at the end, so callers that
// enable it have to pass at least 20 ticks.
TTimerRun runTimer(TLocalHttpServer& server, bool enabled, int ticks, const std::optional<QString>& localVersion)
{
    TUpdateCheckSchedule schedule;
    THttpClient http;
    TTimerRun run;
    for (int tick = 1; tick <= ticks; ++tick) {
        if (!schedule.Tick(enabled))
            continue;
        run.RequestTick = tick;
        run.Notice = RunAutomaticUpdateCheck(http, VersionCheckUrl(server.BaseUrl()), localVersion);
    }
    EXPECT_EQ(schedule.Done(), enabled);
    return run;
}

TEST(AutomaticUpdateCheck, RunsOnceOnTheTwentiethTickAndReportsANewerVersion)
{
    TLocalHttpServer server;
    server.Route(kUpdateCheckTarget, {200, "21.01\r\n"});
    // The run goes on for 80 ticks after the check, so a schedule that fired again would show up
    // as a second request and a later RequestTick.
    const TTimerRun run = runTimer(server, true, 100, QStringLiteral("21.00"));
    EXPECT_EQ(server.Requests(), gets({kUpdateCheckTarget}));
    EXPECT_EQ(run.RequestTick, 20);
    ASSERT_TRUE(run.Notice);
    EXPECT_EQ(run.Notice->Title, QStringLiteral("A new version (21.01) is available!"));
    EXPECT_EQ(run.Notice->Text, QStringLiteral("(see \"About Formwell\" on the 'Help' menu)"));
}

TEST(AutomaticUpdateCheck, NeverAsksWhenSwitchedOffOrWithoutALocalVersion)
{
    TLocalHttpServer server;
    server.Route(kUpdateCheckTarget, {200, "21.01"});
    EXPECT_FALSE(runTimer(server, false, 100, QStringLiteral("21.00")).Notice);
    // Here the schedule does fire, but without a local version there is nothing to compare with,
    // so the check ends before it sends a request.
    EXPECT_FALSE(runTimer(server, true, 100, std::nullopt).Notice);
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST(AutomaticUpdateCheck, StaysSilentWhenNothingNewerIsOffered)
{
    struct Case {
        int status;
        // The 500 case carries a version that would be offered if the status were ignored. "21.00
        // " equals the local version once trimmed, and "20.05" is older.
        QByteArray body;
    } cases[] = {{200, "?"}, {200, ""}, {200, "21.00 "}, {200, "20.05"}, {500, "21.01"}, {404, ""}};
    for (const Case& c : cases) {
        TLocalHttpServer server;
        server.Route(kUpdateCheckTarget, {c.status, c.body});
        EXPECT_FALSE(runTimer(server, true, 30, QStringLiteral("21.00")).Notice) << c.status << " " << c.body.constData();
        // Exactly one request shows that the silence comes from the answer and not from a check
        // that never ran, and that an error is not retried. Each case has its own server, so the
        // count starts at zero.
        EXPECT_EQ(server.Requests().size(), 1);
    }
}

// ---- The download window -------------------------------------------------------------

class DownloadWindowTest : public ::testing::Test {
protected:
    // Points the installation at the local server and its test key, and replaces the desktop
    // actions with recorders. Arguments are joined with '|' so that one string comparison covers a
    // whole call.
    void SetUp() override
    {
        installation.UpdateServiceAddress = server.BaseUrl();
        installation.UpdatePublicKey = key.PublicKeyOneLine();
        hooks.CreateUpdateShortcut = [this](const QString& file, const QString& password, const QString& version) {
            shortcuts.append(file + u'|' + password + u'|' + version);
        };
        hooks.DeleteUpdateShortcut = [this] { ++shortcutDeletions; };
        hooks.ShowNotification = [this](const QString& title, const QString& text) {
            notices.append(title + u'|' + text);
        };
        hooks.ExploreFolder = [this](const QString& folder) { explored.append(folder); };
    }

    // Publishes the installer and its signature. Calling it again replaces the earlier routes,
    // which the loop over bad signatures relies on.
    void serveInstaller(const QByteArray& signature, int signatureStatus = 200)
    {
        server.Route(kInstallerTarget, {200, installer});
        server.Route(kSignatureTarget, {signatureStatus, signature});
    }

    // Passes on the installation and hooks as they are at this moment, so a test changes them
    // before it calls this.
    std::unique_ptr<TfmDownloadServicePack> window()
    {
        auto result = std::make_unique<TfmDownloadServicePack>(installation, hooks);
        result->SetVersion(QStringLiteral("21.01"));
        result->SetPassword(BuildUpdatePassword(QStringLiteral("21.01")));
        result->SetProgramAlias(QStringLiteral("FW2012"));
        result->SetTargetFolder(folder.path());
        return result;
    }

    QString target() const { return QDir(folder.path()).filePath(QStringLiteral("setup.exe")); }

    // The state expected after a failed attempt: no file left, ready for another try, and no
    // shortcut offered. It expects one shortcut deletion in all, so a test with several attempts
    // must reset that counter in between.
    void expectIdleAfterFailure(const TfmDownloadServicePack& form)
    {
        EXPECT_FALSE(QFile::exists(target()));
        EXPECT_TRUE(form.bBegin->isEnabled());
        // The window is never shown in these tests, so isVisible() would be false in any case.
        // isVisibleTo() tells whether the bar would appear along with its window.
        EXPECT_FALSE(form.pbDownload->isVisibleTo(&form));
        EXPECT_EQ(form.bCancel->text(), QStringLiteral("Close"));
        EXPECT_FALSE(form.Busy());
        EXPECT_TRUE(shortcuts.isEmpty());
        EXPECT_EQ(shortcutDeletions, 1);
        // Rejected is also the value a dialog starts with, so this proves that the attempt never
        // accepted it.
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }

    TScopedScriptedPrompter prompter;
    TLocalHttpServer server;
    TEd25519TestKey key;
    QTemporaryDir folder;
    TInstallSettings installation;
    TServicePackHooks hooks;
    QStringList shortcuts;
    int shortcutDeletions = 0;
    QStringList notices;
    QStringList explored;
    // 18 characters repeated 4000 times make 72000 bytes, which the notice reports as 70 KB after
    // whole-number division by 1024.
    const QByteArray installer = QByteArray("installer program ").repeated(4000);
};

TEST_F(DownloadWindowTest, SetUpShowsVersionPasswordSourceAndTarget)
{
    const auto form = window();
    const QString password = BuildUpdatePassword(QStringLiteral("21.01"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Download Service Pack 21.01"));
    EXPECT_EQ(form->pnPassword->text(),
              QStringLiteral("Installation will require this password (include dashes): <b>") + password + QStringLiteral("</b>"));
    // The base address already ends in a slash, so the leading one of the target is dropped.
    EXPECT_EQ(form->pnWebLink->text(), QStringLiteral("From: ") + server.BaseUrl() + kInstallerTarget.mid(1));
    EXPECT_EQ(form->pnDestinationPath->text(), QStringLiteral("To: ") + QDir::toNativeSeparators(target()));
    EXPECT_EQ(form->pnDestinationPath->toolTip(), QStringLiteral("Click to 'Explore' this folder"));
    form->pnDestinationPathClick();
    EXPECT_EQ(explored, QStringList{folder.path()});
    EXPECT_EQ(form->bBegin->text(), QStringLiteral("Download"));
    EXPECT_EQ(form->bCancel->text(), QStringLiteral("Close"));
}

TEST_F(DownloadWindowTest, AVerifiedInstallerIsKeptAndOfferedThroughTheDesktopShortcut)
{
    // The signature is served exactly as Sign() returns it here and as Base64 in the workstation
    // test; the window has to accept both forms.
    serveInstaller(key.Sign(installer));
    hooks.HoldsInstallation = true;
    const auto form = window();
    form->bBeginClick();
    // The signature is requested after the installer, and only if that arrived; the transfer error
    // test sees no second request.
    EXPECT_EQ(server.Requests(), gets({kInstallerTarget, kSignatureTarget}));
    EXPECT_EQ(readFile(target()), installer);
    EXPECT_TRUE(QFile::permissions(target()) & QFileDevice::ExeOwner);
    EXPECT_EQ(shortcuts, QStringList{target() + u'|' + form->Password() + QStringLiteral("|21.01")});
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QString kilobytes = QString::number(installer.size() / 1024);
    // The second entry has an empty title and an empty text: that call takes the progress notice
    // away again. Hooks that react to the start of a download must therefore ignore empty titles.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("Downloading Version 21.01|Total Bytes = ") + kilobytes + QStringLiteral(" KB"),
                                    QStringLiteral("|")}));
    EXPECT_EQ(form->pbDownload->maximum(), installer.size());
}

// Where the installation is not held on this computer, the verified file is kept but no shortcut
// is made. The user gets written steps for the server instead, with the folder, the password and
// the version filled in.
TEST_F(DownloadWindowTest, OnAWorkstationTheServerInstructionsAreShown)
{
    serveInstaller(key.Sign(installer).toBase64());
    hooks.HoldsInstallation = false;
    const auto form = window();
    form->bBeginClick();
    EXPECT_EQ(readFile(target()), installer);
    EXPECT_TRUE(shortcuts.isEmpty());
    EXPECT_EQ(shortcutDeletions, 1);
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, QStringLiteral("(Server) Installation Instructions"));
    EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Information);
    EXPECT_EQ(prompter.Last().Text,
              QStringLiteral("(IMPORTANT) Administer these instructions on the same computer\r\n(or server) from which "
                             "Formwell was originally installed.\r\n\r\n1) Have all users exit Formwell.\r\n2) Double-click "
                             "'setup.exe', which is located in folder\r\n\r\n")
                  + QDir::toNativeSeparators(folder.path())
                  + QStringLiteral("\r\n\r\n3) When prompted for a password, enter ") + form->Password()
                  + QStringLiteral("\r\n4) When done, start Formwell.\r\n5) From the 'Help' menu, select \"About "
                                   "Formwell\"\r\n6) The version should now read 21.01\r\n"));
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

// A wrong key and wrong contents both count as a mismatch. A 404 and an empty signature file both
// count as no signature, so an empty answer can never pass as a valid one.
TEST_F(DownloadWindowTest, ABadOrMissingSignatureDeletesTheDownloadAndSaysWhy)
{
    const TEd25519TestKey otherKey;
    struct Case {
        const char* name;
        QByteArray signature;
        int status;
        QString says;
    } cases[] = {
        {"signed by another key", otherKey.Sign(installer), 200, QStringLiteral("does not match")},
        {"signature of other bytes", key.Sign("something else"), 200, QStringLiteral("does not match")},
        {"no signature published", QByteArray(), 404, QStringLiteral("has no signature")},
        {"empty signature file", QByteArray(), 200, QStringLiteral("has no signature")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts and deletions are counted per attempt, so both are cleared before each case.
        prompter.Clear();
        shortcutDeletions = 0;
        serveInstaller(c.signature, c.status);
        const auto form = window();
        form->bBeginClick();
        expectIdleAfterFailure(*form);
        ASSERT_EQ(prompter.Count(), 1);
        EXPECT_TRUE(prompter.Last().Text.contains(c.says)) << prompter.Last().Text.toStdString();
        EXPECT_TRUE(prompter.Last().Text.endsWith(QStringLiteral("It has been deleted.")));
        EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Stop);
    }
}

TEST_F(DownloadWindowTest, WithoutAUsableKeyNothingIsDownloaded)
{
    serveInstaller(key.Sign(installer));
    // One missing key and one with the right frame around unreadable contents. Both are refused
    // before the first request, which is why the server's log is still empty after the loop.
    for (const QString& keyText : {QString(), QStringLiteral("-----BEGIN PUBLIC KEY----- nonsense -----END PUBLIC KEY-----")}) {
        prompter.Clear();
        installation.UpdatePublicKey = keyText;
        const auto form = window();
        form->bBeginClick();
        ASSERT_EQ(prompter.Count(), 1);
        EXPECT_TRUE(prompter.Last().Text.contains(QStringLiteral("UpdatePublicKey")));
        EXPECT_TRUE(prompter.Last().Text.contains(QStringLiteral("cannot be trusted")));
    }
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_FALSE(QFile::exists(target()));
}

TEST_F(DownloadWindowTest, ATransferErrorDeletesThePartialFileWithoutAMessage)
{
    // An older file is put in place first, so the test shows that a failed attempt leaves nothing
    // at the target, not even an earlier download that could be mistaken for the new one.
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier download");
    old.close();
    server.Route(kInstallerTarget, {500, "server trouble"});
    const auto form = window();
    form->bBeginClick();
    expectIdleAfterFailure(*form);
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(server.Requests(), gets({kInstallerTarget}));
}

// Expects the question first and the message about the abort second. A failed ASSERT leaves only
// this helper, so the calling test still goes on to its own checks.
void expectAbortedByCancel(const TScriptedPrompter& prompter)
{
    ASSERT_EQ(prompter.Count(), 2);
    EXPECT_EQ(prompter.Requests()[0].Text, QStringLiteral("Cancel this operation?"));
    EXPECT_EQ(prompter.Requests()[0].Caption, QStringLiteral("Download Service Pack 21.01"));
    EXPECT_EQ(prompter.Requests()[0].DefaultButton, idYes);
    EXPECT_EQ(prompter.Requests()[1].Kind, TPromptKind::Error);
    EXPECT_EQ(prompter.Requests()[1].Text, QStringLiteral("Download has been aborted."));
}

TEST_F(DownloadWindowTest, CancellingWhileTheDownloadRunsAbortsItAndDeletesThePartialFile)
{
    // The first thousand bytes come, then the server waits.
    server.Route(kInstallerTarget, {200, installer, 1000});
    // Declared ahead of the hook, which refers to it, and filled after the hook is set. The hook
    // first runs inside bBeginClick(), when the window exists.
    std::unique_ptr<TfmDownloadServicePack> form;
    // The first progress report raises the notice; the user cancels then.
    hooks.ShowNotification = [&](const QString& title, const QString&) {
        // Skips the call that clears the notice; otherwise Cancel would be clicked a second time.
        if (title.isEmpty())
            return;
        EXPECT_EQ(form->bCancel->text(), QStringLiteral("Cancel"));
        EXPECT_FALSE(form->bBegin->isEnabled());
        EXPECT_TRUE(form->pnDestinationPath->toolTip().isEmpty());
        form->bCancelClick();
    };
    form = window();
    // The answer has to be queued beforehand, because the question comes up while bBeginClick() is
    // still running.
    prompter.Answer(idYes);
    form->bBeginClick();
    expectAbortedByCancel(prompter);
    expectIdleAfterFailure(*form);
    EXPECT_EQ(server.Requests(), gets({kInstallerTarget}));
}

TEST_F(DownloadWindowTest, CancelStopsADownloadWhoseServerSendsNothing)
{
    // With no bytes sent there is no progress report to hook into, so the click is queued as an
    // event instead. It is delivered only if the window keeps processing events while it waits for
    // the server.
    server.Route(kInstallerTarget, {200, installer, 0});
    const auto form = window();
    // Clicked while the window waits for the server.
    QMetaObject::invokeMethod(form.get(), [&form] { form->bCancelClick(); }, Qt::QueuedConnection);
    prompter.Answer(idYes);
    form->bBeginClick();
    expectAbortedByCancel(prompter);
    expectIdleAfterFailure(*form);
}

TEST_F(DownloadWindowTest, NoMeansTheDownloadGoesOn)
{
    serveInstaller(key.Sign(installer));
    hooks.HoldsInstallation = true;
    std::unique_ptr<TfmDownloadServicePack> form;
    hooks.ShowNotification = [&](const QString& title, const QString&) {
        if (!title.isEmpty())
            form->bCancelClick();
    };
    form = window();
    // After No the transfer carries on to the signature check and the shortcut. The single prompt
    // also shows that the progress notice was raised just once.
    prompter.Answer(idNo);
    form->bBeginClick();
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(readFile(target()), installer);
    EXPECT_EQ(shortcuts.size(), 1);
}

TEST_F(DownloadWindowTest, CloseAsksNothingWhenIdle)
{
    const auto form = window();
    // Shown first, because a window that was never visible would pass the check below without
    // being closed.
    form->show();
    form->bCancelClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(prompter.Count(), 0);
}

} // namespace
