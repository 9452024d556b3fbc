// The integrated browser against portal pages of a local TLS server: fill-in,
// the fill-in password, captured logins stored at close, refused pages,
// pop-ups and the page process ending.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QPrinter>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QToolButton>
#include <QGuiApplication>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <csignal>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "LocalTlsServer.h"
#include "browser/IntegratedBrowser.h"
#include "browser/uBrowser.h"
#include "clients/uTransmitter.h"
#include "foundation/FWDMod.h"
#include "foundation/InstallSettings.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "foundation/fmGetPasswordDlg.h"
#include "platform/Abort.h"
#include "platform/IniFile.h"
#include "platform/SecretCipher.h"
#include "platform/SecretHash.h"
#include "support/DataModuleFixture.h"
#include "support/FakeMainWindow.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"
#include "support/TestHelpers.h"

namespace {

// The web engine shares its drawing context; asked before the application exists.
const bool kBrowserTestShareContexts = [] {
    // A namespace-level constant is initialised before main runs, which puts this call ahead of
    // the application object. The returned true merely gives the constant a value.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

constexpr int kBrowserTestWait = 20000; // every wait ends by then

bool WaitUntil(const std::function<bool()>& done, int milliseconds = kBrowserTestWait)
{
    // The condition is tested before the deadline, so one that already holds succeeds even with no
    // time left. Events are processed between tests because page loads, script results and
    // deferred deletes arrive through the event loop. A condition may itself wait, as the one in
    // Fill does through Js.
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Lets the engine run for a while, for checks that something did not happen.
void Settle(int milliseconds = 600)
{
    // The condition never holds, so the loop runs for the full time and its result is of no
    // interest.
    WaitUntil([] { return false; }, milliseconds);
}

// The field names are the ones the tests read back through Field. txtUnrelated starts with a text
// of its own, so a fill-in that touched fields outside its table would show.
const QByteArray kFirePage = R"(<html><head><title>FIRE Log On</title></head><body>
<form method="post" action="/fire/done">
 <input name="txtUserid"><input type="password" name="txtPassword"><input name="txtOLDPassword">
 <input type="password" name="txtNewPassword">
 <input name="txtCompany"><input name="txtAddress"><input name="txtCity"><input name="txtState">
 <input name="txtZipCode"><input name="txtPhone"><input name="txtPhone2"><input name="txtPhone3">
 <input name="txtExtension"><input name="txtContact"><input name="txtEmail"><input name="txtTCC">
 <input name="txtEIN"><input name="txtPin"><input name="txtOLDPIN"><input name="txtNewPin">
 <textarea name="txtUnrelated">kept</textarea>
 <input type="submit" name="bSubmit" value="Submit">
</form></body></html>)";

const QByteArray kSsaPage = R"(<html><head><title>BSO</title></head><body>
<form method="post" action="/bso/done">
 <input name="userID"><input type="password" name="Password"><input type="checkbox" name="Accept">
 <input type="password" name="passwordNew"><input type="password" name="passwordNew2">
</form></body></html>)";

const QByteArray kDonePage = "<html><head><title>Done</title></head><body>Done</body></html>";

} // namespace

// The browser on a fake main window whose tray shows balloons, with the data module.
class BrowserTest : public ::testing::Test {
protected:
    // The folders and settings come first because the ini path and the database path are used
    // further down, and SetRecord needs the data module running.
    void SetUp() override
    {
        SetPrinterListSource([] { return TPrinterList{QStringLiteral("Office"), {QStringLiteral("Office")}}; });
        // What the program's start gives the browser: its folders and settings, a data file.
        SetProgramFolders(ResolveProgramDir());
        CreateProgramFolders();
        LoadSettings();
        window = std::make_unique<TFakeMainWindow>();
        window->TrayShowsBalloons = true;
        data.Start();
        SessionState().DatabasePath = data.ThisYearPath();
        prompter.Clear();
        // All three servers offer the same pages, so a page that gets no fill-in was refused for
        // its host or scheme and not because it lacks the fields.
        for (TLocalTlsServer* server : {&portal, &plain, &foreign}) {
            server->Page(QStringLiteral("/fire/logon.aspx"), kFirePage);
            server->Page(QStringLiteral("/fire/Register.aspx"), kFirePage);
            server->Page(QStringLiteral("/test/logon.aspx"), kFirePage);
            server->Page(QStringLiteral("/bso/logon.htm"), kSsaPage);
            for (const char* done : {"/fire/done", "/bso/done", "/popup"})
                server->Page(QLatin1String(done), kDonePage);
            server->Page(QStringLiteral("/FIREError/error.aspx"), kDonePage);
        }
        IniFile ini(ZirIniPath());
        // The plain server is listed as a FIRE host on purpose: what keeps its pages empty can
        // then only be the missing TLS. The foreign server is in neither list.
        ini.WriteString(InstallationSection, FireHostsKey, portal.HostEntry() + u' ' + plain.HostEntry());
        ini.WriteString(InstallationSection, BsoHostsKey, portal.HostEntry());
        BrowserTrustedTestCertificates() = {TLocalTlsServer::Certificate()};
        // Keeps the introduction from appearing in each test; the one test about it switches it
        // back on.
        DesktopSettings().IntegratedBrowserDlg = false;
        // Production and test logins differ in every value, so a mix-up shows. The name holds both
        // kinds of quote, a closing script tag and an ampersand, which would break a script that
        // inserted it unescaped. The telephone number has 13 digits, to be split over four fields.
        SetRecord({{"TUID", "FIREUSER"},
                   {"TPSWD", "Fire1234"},
                   {"TPIN", "1234567890"},
                   {"TTUID", "TESTUSER"},
                   {"TTPSWD", "Test5678"},
                   {"TTPIN", "5555500000"},
                   {"PIN", "SSAUSER1"},
                   {"SPSWD", "Bso5678x"},
                   {"Name1", "O'Brien \"</script> & Sons"},
                   {"Address", "1 Main St"},
                   {"City", "Springfield"},
                   {"State", "IL"},
                   {"Zip", "627011234"},
                   {"ContactName", "Pat"},
                   {"ContactTelephone", "2175550123987"},
                   {"ContactEmail", "pat@example.com"},
                   {"TCC", "12ABC"},
                   {"TIN", "123456789"}});
    }
    void TearDown() override
    {
        // A test that stopped early can leave the window open. It is closed while the data module
        // still runs, since closing stores captured logins, and the default Yes answers the
        // question a busy browser asks.
        if (fwBrowser) {
            prompter.SetDefaultAnswer(idYes);
            fwBrowser->close();
            WaitUntil([] { return fwBrowser == nullptr; });
        }
        // This flag and the certificate list are shared by the whole process and would carry over
        // into the next test.
        BrowserRenderProcessLost() = false;
        BrowserTrustedTestCertificates().clear();
        data.Stop();
        SessionState().DatabasePath.clear();
        window.reset();
        SetPrinterListSource({});
    }

    // Writes fields of the transmitter row, the sealed ones sealed.
    void SetRecord(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        TTable& table = FWDM->Transmitter;
        table.Edit();
        for (const auto& [field, value] : values) {
            const QString name = QLatin1String(field);
            const QString text = QString::fromUtf8(value);
            // The field name goes into the sealing along with the text, and Stored passes the same
            // name when it opens the value.
            table.FieldByName(name).SetAsString(SealedTransmitterFields().contains(name)
                                                    ? FWDM->Secrets().Seal(text, name)
                                                    : text);
        }
        table.Post();
    }
    void SetFillInPassword(const QString& password)
    {
        TTable& table = FWDM->Transmitter;
        table.Edit();
        // What is stored is a hash of the text after FillInPasswordText, so an entry has to pass
        // through the same function before it can match.
        table.FieldByName(QStringLiteral("FPSWD")).SetAsString(HashSecret(FillInPasswordText(password)));
        table.Post();
    }
    // The clear value of a field as stored, read by another connection.
    QString Stored(const char* field)
    {
        TTable row(&FWDM->ZOZEVidiRuroBase);
        row.SetTableName(QStringLiteral("Transmitter"));
        row.Open();
        const QString name = QLatin1String(field);
        const QString value = row.FieldByName(name).AsString();
        // A sealed value that cannot be opened reads as "?", so that a comparison with an expected
        // login fails visibly instead of meeting an empty string.
        return SealedTransmitterFields().contains(name) ? FWDM->Secrets().Open(value, name).value_or(QStringLiteral("?"))
                                                        : value;
    }

    QWebEnginePage* Page() { return fwBrowser->WebBrowser1->page(); }

    // Opens a portal visit at the server's page and waits until it loaded.
    void Visit(TPortal portal, const QString& address)
    {
        // The count is read before the visit starts. It is never reset within a test, so a
        // finished load is recognised by a rise and not by a fixed number.
        const int before = loads;
        const bool created = !fwBrowser;
        OpenPortalInIntegratedBrowser({portal, QStringLiteral("/srv/IRS/"), QUrl(address)});
        ASSERT_NE(fwBrowser, nullptr);
        // Connected for a newly made window only; a second connection on a reused window would
        // count each load twice. With fwBrowser as context the connection ends with the window.
        // Failed loads are counted too, because loadFinished is also sent for them.
        if (created)
            QObject::connect(Page(), &QWebEnginePage::loadFinished, fwBrowser, [this] { ++loads; });
        // A failed ASSERT inside a helper leaves that helper and not the calling test, which goes
        // on with its next line.
        ASSERT_TRUE(WaitUntil([&] { return loads > before; })) << address.toStdString();
    }
    void WaitForLoad(int before)
    {
        // The caller must read loads before the action that starts the load, or a quick load could
        // be missed and the wait would run out.
        ASSERT_TRUE(WaitUntil([&] { return loads > before && !fwBrowser->Busy(); }));
    }
    // Runs a script in the page's own world and gives its result.
    QVariant Js(const QString& code)
    {
        QVariant result;
        bool done = false;
        // The result arrives later through a callback that writes into local variables, so Js
        // stays here pumping events until it has been called.
        Page()->runJavaScript(code, QWebEngineScript::MainWorld, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(WaitUntil([&] { return done; })) << code.toStdString();
        return result;
    }
    QString Field(const char* name)
    {
        // A checkbox is read by its state, as "true" or "false", since its value attribute stays
        // the same whether it is ticked or not.
        return Js(QStringLiteral("(function(){var e=document.getElementsByName('%1')[0];"
                                 "return e.type==='checkbox'?String(e.checked):e.value;})()")
                      .arg(QLatin1String(name)))
            .toString();
    }
    // Types a value as a user does: the field changes and says so.
    void Type(const char* name, const QString& value)
    {
        // Assigning value from a script raises no input event, so one is dispatched by hand for
        // listeners in the page. The text is placed between single quotes as it is and must
        // therefore hold no single quote, backslash or line break.
        Js(QStringLiteral("(function(){var e=document.getElementsByName('%1')[0];e.value=%2;"
                          "e.dispatchEvent(new Event('input',{bubbles:true}));})()")
               .arg(QLatin1String(name), QStringLiteral("'") + value + QStringLiteral("'")));
    }
    void Submit()
    {
        const int before = loads;
        // requestSubmit raises the form's submit event as a click on the button does; the older
        // submit() would skip it, and with it anything that listens for it.
        Js(QStringLiteral("document.forms[0].requestSubmit()"));
        WaitForLoad(before);
    }
    void Fill(const char* watchedField)
    {
        // The watched field must be empty before the click, otherwise the wait ends at once and
        // proves nothing. Filling finishes after the click returns, hence the wait.
        fwBrowser->bFill->click();
        ASSERT_TRUE(WaitUntil([&] { return !Field(watchedField).isEmpty(); })) << watchedField;
    }
    // The next fill-in password dialog is answered with this text.
    void AnswerPassword(const QString& text)
    {
        // The dialog opens inside the click on bFill, so this has to be called before the click.
        // The text is captured by value because the handler runs after this function has returned.
        prompter.OnDialog([text](QDialog& dialog) {
            static_cast<TfmGetPasswordDlg&>(dialog).Password->setText(text);
            return int(QDialog::Accepted);
        });
    }
    void CloseBrowser()
    {
        fwBrowser->close();
        // The window is gone only after further events have run. Once fwBrowser is null the
        // captures have been dealt with, and Stored can be compared.
        ASSERT_TRUE(WaitUntil([] { return fwBrowser == nullptr; }));
    }

    TLocalTlsServer portal;
    TLocalTlsServer plain{false};
    TLocalTlsServer foreign; // reached as "localhost", a host of no portal
    // Members are destroyed in reverse order, so the data module fixture goes before the prompter
    // and the temporary folders it was built after.
    TScopedConfigHome profile;
    TScopedProgramHome home;
    TScopedScriptedPrompter prompter;
    TDataModuleFixture data;
    std::unique_ptr<TFakeMainWindow> window;
    // Finished loads over all windows of one test, successful or not.
    int loads = 0;
};

TEST_F(BrowserTest, FillInWritesTheFireTableInBothModesFromIsolatedScripts)
{
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    EXPECT_EQ(fwBrowser->windowTitle(), "Integrated Browser: FIRE Log On");
    EXPECT_TRUE(fwBrowser->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window keeps 10 pixels free at the sides and 50 above and below: on a screen of 1920 by
    // 1080 it is 1900 by 980.
    EXPECT_EQ(fwBrowser->pos(), QPoint(screen.left() + 10, screen.top() + 50));
    EXPECT_EQ(fwBrowser->size(), QSize(screen.width() - 20, screen.height() - 100));
    // The label carries two trailing spaces, while the copy button puts the bare path on the
    // clipboard.
    EXPECT_EQ(fwBrowser->PathToTransmittal->text(), "/srv/IRS/  ");
    fwBrowser->sbCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/srv/IRS/");
    EXPECT_EQ(window->Balloons.count("Copied to Clipboard|/srv/IRS/"), 1);
    Fill("txtUserid");
    // The telephone number 2175550123987 is cut into 217, 555, 0123 and the extension 987. The
    // last two rows are fields the fill-in must leave alone: an empty new password and the
    // unrelated text.
    const struct {
        const char* Field;
        const char* Value;
    } production[] = {
        {"txtUserid", "FIREUSER"},   {"txtPassword", "Fire1234"}, {"txtOLDPassword", "Fire1234"},
        {"txtCompany", "O'Brien \"</script> & Sons"},             {"txtAddress", "1 Main St"},
        {"txtCity", "Springfield"},  {"txtState", "IL"},          {"txtZipCode", "627011234"},
        {"txtPhone", "217"},         {"txtPhone2", "555"},        {"txtPhone3", "0123"},
        {"txtExtension", "987"},     {"txtContact", "Pat"},       {"txtEmail", "pat@example.com"},
        {"txtTCC", "12ABC"},         {"txtEIN", "123456789"},     {"txtPin", "1234567890"},
        {"txtOLDPIN", "1234567890"}, {"txtNewPassword", ""},      {"txtUnrelated", "kept"},
    };
    for (const auto& c : production)
        EXPECT_EQ(Field(c.Field), QString::fromUtf8(c.Value)) << c.Field;
    // The program's scripts and their channel are out of the page's reach.
    EXPECT_EQ(Js(QStringLiteral("typeof qt + typeof QWebChannel")).toString(), "undefinedundefined");
    EXPECT_TRUE(prompter.Dialogs().isEmpty()); // no fill-in password set: none asked

    // This visit reuses the open window. The newly loaded page starts with empty fields, so Fill
    // has something to wait for.
    Visit(TPortal::FireTest, portal.Origin() + QStringLiteral("/test/logon.aspx"));
    EXPECT_TRUE(fwBrowser->Modes().FireTest);
    Fill("txtUserid");
    EXPECT_EQ(Field("txtUserid"), "TESTUSER");
    EXPECT_EQ(Field("txtPassword"), "Test5678");
    EXPECT_EQ(Field("txtPin"), "5555500000");
    // Just the logins have a test counterpart; the company data is the same in both modes.
    EXPECT_EQ(Field("txtCompany"), "O'Brien \"</script> & Sons");
}

TEST_F(BrowserTest, FillInWritesTheSsaFieldsAndChecksAccept)
{
    Visit(TPortal::Bso, portal.Origin() + QStringLiteral("/bso/logon.htm"));
    // On this portal the forward button is disabled, while on FIRE it stays usable and beeps when
    // there is nothing ahead.
    EXPECT_FALSE(fwBrowser->sbNext->isEnabled());
    Fill("userID");
    EXPECT_EQ(Field("userID"), "SSAUSER1");
    EXPECT_EQ(Field("Password"), "Bso5678x");
    EXPECT_EQ(Field("Accept"), "true");
}

TEST_F(BrowserTest, TheFillInPasswordIsAskedOncePerWindow)
{
    SetFillInPassword(QStringLiteral("Open Sesame"));
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    AnswerPassword(QStringLiteral("wrong"));
    fwBrowser->bFill->click();
    EXPECT_EQ(prompter.Last().Text, "Access denied!");
    // Filling happens after the click has returned, so an empty field proves a refusal only once
    // the engine has had time to run.
    Settle();
    EXPECT_EQ(Field("txtUserid"), "");

    AnswerPassword(QStringLiteral("  open sesame ")); // as the transmitter window compares it
    Fill("txtUserid");
    EXPECT_EQ(prompter.Dialogs().size(), 2);
    // Emptied so that the next Fill waits for a real second filling instead of seeing the old
    // value.
    Js(QStringLiteral("document.forms[0].txtUserid.value=''"));
    Fill("txtUserid"); // accepted in this window: not asked again
    EXPECT_EQ(prompter.Dialogs().size(), 2);

    CloseBrowser();
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    // The counts add up over the test: the wrong entry is dialog 1, the right one 2, and the
    // cancelled one in the new window 3.
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    fwBrowser->bFill->click();
    EXPECT_EQ(prompter.Dialogs().size(), 3); // a new window asks again; Cancel fills nothing
    Settle();
    EXPECT_EQ(Field("txtUserid"), "");
}

TEST_F(BrowserTest, ChangedLoginsAreCapturedFromSubmittedPagesAndStoredAtClose)
{
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    // The old and the new password are both typed and sent. The new one is what counts, and it is
    // kept without its surrounding spaces.
    Type("txtPassword", QStringLiteral("Fire1234"));
    Type("txtNewPassword", QStringLiteral(" New5678x "));
    Type("txtNewPin", QStringLiteral("2222233333"));
    Submit();
    // After the submit the change is held in the window; the database is checked further down,
    // once the window has closed.
    EXPECT_EQ(fwBrowser->Captured().Password, "New5678x");
    // Typed on the last page and never sent: not kept.
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    // No submit follows, so the user ID stays FIREUSER, while the password and PIN sent earlier
    // survive the second visit in the same window.
    Type("txtUserid", QStringLiteral("NOTSENT"));
    CloseBrowser();
    EXPECT_EQ(Stored("TPSWD"), "New5678x");
    EXPECT_EQ(Stored("TPIN"), "2222233333");
    EXPECT_EQ(Stored("TUID"), "FIREUSER");
    EXPECT_EQ(Stored("TTPSWD"), "Test5678"); // production visit: test logins untouched
    EXPECT_EQ(window->Balloons.count("Integrated Browser|Changes have been successfully recorded"), 1);
    EXPECT_FALSE(Stored("TPSWD").isEmpty());
    // Stored returns clear text, so the raw column is read here to show that the new password was
    // written sealed.
    TTable row(&FWDM->ZOZEVidiRuroBase);
    row.SetTableName(QStringLiteral("Transmitter"));
    row.Open();
    EXPECT_TRUE(TSecretCipher::IsSealed(row.FieldByName(QStringLiteral("TPSWD")).AsString()));

    // The stored password typed again stores nothing and tells nothing.
    window->Balloons.clear();
    Visit(TPortal::Bso, portal.Origin() + QStringLiteral("/bso/logon.htm"));
    Type("Password", QStringLiteral("Bso5678x"));
    Submit();
    CloseBrowser();
    EXPECT_TRUE(window->Balloons.isEmpty());
    EXPECT_EQ(Stored("SPSWD"), "Bso5678x");
}

TEST_F(BrowserTest, AfterTheFireErrorPageNothingIsCapturedAndTestVisitsStoreTestFields)
{
    Visit(TPortal::FireTest, portal.Origin() + QStringLiteral("/test/logon.aspx"));
    // The same page field belongs to TTUID in a test visit and to TUID in a production one, so
    // both columns are checked.
    Type("txtUserid", QStringLiteral("NEWTEST"));
    Submit();
    CloseBrowser();
    EXPECT_EQ(Stored("TTUID"), "NEWTEST");
    EXPECT_EQ(Stored("TUID"), "FIREUSER");

    // Reaching the error page switches the FIRE mode off for the visit, although the host is a
    // listed one.
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/FIREError/error.aspx"));
    EXPECT_FALSE(fwBrowser->Modes().Fire);
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    EXPECT_TRUE(fwBrowser->Modes().Fire); // a new visit starts again
}

TEST_F(BrowserTest, ThePortalsRegistrationPageFillsItselfWithoutAFillInPassword)
{
    // The fill button is not clicked here; waiting for the user ID shows that the page was filled
    // on loading.
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/Register.aspx"));
    ASSERT_TRUE(WaitUntil([&] { return Field("txtUserid") == "FIREUSER"; }));
}

TEST_F(BrowserTest, HttpPagesAndForeignHostsGetNothingAndGiveNothing)
{
    // The first address is a listed host without TLS, the second a TLS server reached under an
    // unlisted name. The second uses the registration page, which on the portal fills itself, so
    // both ways of filling are tried there.
    for (const QString& address : {plain.Origin() + QStringLiteral("/fire/logon.aspx"),
                                   foreign.Origin(QStringLiteral("localhost")) + QStringLiteral("/fire/Register.aspx")}) {
        Visit(TPortal::Fire, address);
        fwBrowser->bFill->click();
        Settle();
        EXPECT_EQ(Field("txtUserid"), "") << address.toStdString();
        EXPECT_EQ(Field("txtPassword"), "") << address.toStdString();
        // The other direction: values typed and submitted on such a page must not replace the
        // stored logins when the window closes.
        Type("txtNewPassword", QStringLiteral("Planted1"));
        Type("txtUserid", QStringLiteral("PLANTED"));
        Submit();
        CloseBrowser();
        EXPECT_EQ(Stored("TPSWD"), "Fire1234") << address.toStdString();
        EXPECT_EQ(Stored("TUID"), "FIREUSER") << address.toStdString();
    }
    EXPECT_TRUE(window->Balloons.isEmpty());
}

TEST_F(BrowserTest, ACertificateErrorIsRefusedWithoutTheTestsTrust)
{
    BrowserTrustedTestCertificates().clear();
    // The visit still returns, because a refused load ends with loadFinished as well.
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    // The certificate is judged during the TLS handshake, before any request is sent, so the
    // server must not have seen this one.
    EXPECT_FALSE(portal.Requests().contains(QStringLiteral("GET /fire/logon.aspx")));
}

TEST_F(BrowserTest, APopUpLoadsInThisWindow)
{
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    const int before = loads;
    // The load is counted on the existing page, so WaitForLoad would run out if the pop-up went to
    // a window of its own.
    Js(QStringLiteral("window.open('/popup', '_blank')"));
    WaitForLoad(before);
    EXPECT_EQ(Page()->url().path(), "/popup");
    EXPECT_EQ(fwBrowser->windowTitle(), "Integrated Browser: Done");

    // History: nothing ahead beeps; back goes to the page before.
    fwBrowser->sbNext->click();
    EXPECT_EQ(prompter.Beeps().size(), 1u);
    // Read again here, since the pop-up's load has already raised the count.
    const int back = loads;
    fwBrowser->sbPrev->click();
    WaitForLoad(back);
    EXPECT_EQ(Page()->url().path(), "/fire/logon.aspx");
    EXPECT_EQ(prompter.Beeps().size(), 1u);
}

TEST_F(BrowserTest, PrintGoesToThePrinterChosenInThePrintDialog)
{
    {
        // The browser frees itself when closed: made as the program makes it.
        auto* empty = new TfwBrowser;
        // No page has been visited in this window, so printing ends in the message and no print
        // dialog is needed.
        empty->sbPrint->click();
        EXPECT_EQ(prompter.Last().Text, "Unable to convert the WebBrowser to an IHTMLDocument2.");
        // This window is never closed and so does not free itself.
        delete empty;
    }
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/popup"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // Takes the place of the user in the print dialog and sends the output to a PDF file, which
    // can be examined without a printer.
    prompter.OnPrintSetup([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(96); // the engine draws each page as a picture: keep it small
        return true;
    });
    bool printed = false;
    // Printing goes on after the click returns and reports through this signal. A failed print
    // leaves printed false, so the wait below runs its full 80 seconds and the test fails.
    QObject::connect(fwBrowser, &TfwBrowser::PrintDone, fwBrowser, [&printed](bool ok) { printed = ok; });
    fwBrowser->sbPrint->click();
    ASSERT_TRUE(WaitUntil([&] { return printed; }, 4 * kBrowserTestWait)); // slow on a busy machine
    // The engine prints pictures of the pages: one page, no text to read back.
    QProcess info;
    // Needs the pdfinfo tool on the machine; without it waitForFinished returns false and the test
    // stops here.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(kBrowserTestWait));
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           1"));
}

TEST_F(BrowserTest, ClosingWhileAPageLoadsAsksFirst)
{
    // The held page keeps the browser loading for as long as the test needs it to be busy.
    portal.Hold(QStringLiteral("/slow"));
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    Js(QStringLiteral("location.href='/slow'"));
    // The navigation starts only after the script has returned, so closing right away could find
    // the browser idle.
    ASSERT_TRUE(WaitUntil([&] { return fwBrowser->Busy(); }));
    prompter.Answer(idNo);
    fwBrowser->close();
    EXPECT_EQ(prompter.Last().Caption, "Browser is Busy");
    EXPECT_EQ(prompter.Last().Text, "Are you sure you want to end this session?");
    EXPECT_EQ(prompter.Last().DefaultButton, idNo);
    // A window that closed in spite of the No would disappear only after some events, so these are
    // run before the check.
    Settle(100);
    ASSERT_NE(fwBrowser, nullptr);
    prompter.Answer(idYes);
    CloseBrowser();
}

TEST_F(BrowserTest, ALoginThatCannotBeStoredIsNamed)
{
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    Type("txtNewPassword", QStringLiteral("New5678x"));
    Submit();
    // A second connection to the same file plays the other workstation. Its Edit holds the row
    // until Cancel, so the browser meets the lock when it stores at close.
    TDatabase station(SessionState().DatabasePath);
    station.open();
    TTable other(&station);
    other.SetTableName(QStringLiteral("Transmitter"));
    other.Open();
    other.Edit(); // another workstation holds the row
    // Has to be prepared before the close, since the question about the lock comes up while the
    // window is closing. Cancel gives up the attempt, and the message naming the password follows
    // it.
    prompter.Answer(idCancel); // "Record is locked by another user!"
    CloseBrowser();
    other.Cancel();
    EXPECT_EQ(prompter.Last().Text,
              "Unable to record the changed IRS FIRE password.\r\nEnter it in Transmitter / Submitter "
              "Information before the next Fill-in.");
    EXPECT_EQ(Stored("TPSWD"), "Fire1234");
    EXPECT_TRUE(window->Balloons.isEmpty());
}

TEST_F(BrowserTest, AnEndedPageProcessClosesTheWindowAndTheNextCommandSaysSo)
{
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    Type("txtNewPassword", QStringLiteral("New5678x"));
    Submit();
    const qint64 pid = Page()->renderProcessPid();
    // A process number of 0 would send the signal to the test's own process group, so the test
    // stops before that can happen.
    ASSERT_GT(pid, 0);
    ::kill(pid_t(pid), SIGKILL);
    // Nobody closes the window here: losing the page process is enough, and the captured password
    // is still stored on the way out.
    ASSERT_TRUE(WaitUntil([] { return fwBrowser == nullptr; }));
    EXPECT_EQ(Stored("TPSWD"), "New5678x"); // what was captured is kept

    // The first command after the loss shows the message, throws and opens no window. The one
    // after it works normally, as the visit below shows.
    EXPECT_THROW(OpenPortalInIntegratedBrowser({TPortal::Fire, QString(), QUrl(portal.Origin() + "/fire/logon.aspx")}),
                 EAbort);
    EXPECT_EQ(prompter.Last().Text, "It is necessary to restart the integrated browser.");
    EXPECT_EQ(fwBrowser, nullptr);
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    Fill("txtUserid");
}

TEST_F(BrowserTest, TheIntroductionIsOfferedOnceWhenALoginIsStored)
{
    DesktopSettings().IntegratedBrowserDlg = true;
    prompter.Answer(idNo);
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, "Formwell's Integrated Browser < Please Read >");
    EXPECT_TRUE(prompter.Last().Text.endsWith("Do you want to display this message in the future?"));
    // The answer No is kept in the settings, so the introduction would stay away from later
    // windows too.
    EXPECT_FALSE(DesktopSettings().IntegratedBrowserDlg);
    // Switched on again so that the setting cannot be the reason why the second visit in this
    // window shows nothing.
    DesktopSettings().IntegratedBrowserDlg = true;
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    EXPECT_EQ(prompter.Count(), 1); // once per window
    CloseBrowser();

    // The setting is still on and the window will be new, so the empty logins are all that can
    // hold the introduction back. The PIN field keeps its value and does not count as a stored
    // login here.
    SetRecord({{"TUID", ""}, {"TPSWD", ""}, {"TPIN", ""}, {"TTUID", ""}, {"TTPSWD", ""}, {"TTPIN", ""}, {"SPSWD", ""}});
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));
    EXPECT_EQ(prompter.Count(), 1); // nothing stored: not offered
}

TEST_F(BrowserTest, TheMainWindowsCloseEndsTheVisitAndStoresItsCaptures)
{
    Visit(TPortal::Bso, portal.Origin() + QStringLiteral("/bso/logon.htm"));
    Type("passwordNew", QStringLiteral("Bso9999z"));
    Submit();
    // Called directly, because the window in this test is a fake one. The browser goes away later,
    // hence the wait before the stored value is read.
    CloseIntegratedBrowser(); // as the main window's close does in the program
    ASSERT_TRUE(WaitUntil([] { return fwBrowser == nullptr; }));
    EXPECT_EQ(Stored("SPSWD"), "Bso9999z");
}

TEST_F(BrowserTest, PortalFilesAreSavedInTheBulkTinFolderBesideEarlierOnesAndNeverOpened)
{
    QTemporaryDir home;
    // Only the path is made up here, the folder itself is not created by the test. The old path is
    // kept because the setting is shared by the whole process.
    const QString previous = std::exchange(ProgramFolders().BulkTinDir, home.filePath(QStringLiteral("BULK_TIN")));
    const QDir folder(ProgramFolders().BulkTinDir);
    // The three servers offer the file under the same path and name, with contents that tell which
    // one it came from.
    portal.File(QStringLiteral("/fire/results"), "RESULTS 1", QStringLiteral("TINRESULTS.TXT"));
    foreign.File(QStringLiteral("/fire/results"), "PLANTED", QStringLiteral("TINRESULTS.TXT"));
    plain.File(QStringLiteral("/fire/results"), "PLANTED", QStringLiteral("TINRESULTS.TXT"));
    // The suggested name tries to climb one folder up. It must end as plain tool.exe inside
    // BULK_TIN, and the last check looks for it in the parent folder.
    portal.File(QStringLiteral("/fire/tool"), "MZ not to be run", QStringLiteral("../tool.exe"));
    Visit(TPortal::Fire, portal.Origin() + QStringLiteral("/fire/logon.aspx"));

    // A navigation that turns into a download shows no new page, so the test polls the folder and
    // the message pane instead of waiting for a load.
    const auto download = [&](const QString& address) { Js(QStringLiteral("location.href='%1'").arg(address)); };
    download(portal.Origin() + QStringLiteral("/fire/results"));
    // The contents are compared, not just the name, since a file can exist before all of it has
    // been written.
    ASSERT_TRUE(WaitUntil([&] { return FileBytes(folder.filePath(QStringLiteral("TINRESULTS.TXT"))) == "RESULTS 1"; }));
    ASSERT_TRUE(WaitUntil([&] { return window->MessagePane.startsWith(QStringLiteral("Saved ")); }));
    download(portal.Origin() + QStringLiteral("/fire/results"));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(folder.filePath(QStringLiteral("TINRESULTS (1).TXT"))); }));
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("TINRESULTS.TXT"))), "RESULTS 1"); // the first is kept

    download(portal.Origin() + QStringLiteral("/fire/tool"));
    const QString tool = folder.filePath(QStringLiteral("tool.exe"));
    ASSERT_TRUE(WaitUntil([&] { return FileBytes(tool) == "MZ not to be run"; }));
    EXPECT_FALSE(QFileInfo(tool).isExecutable());

    // Another host's file is refused, and so is the portal's over plain http.
    for (const QString& address : {foreign.Origin(QStringLiteral("localhost")), plain.Origin()}) {
        // Cleared each time, or the refusal of the first address would already satisfy the wait
        // for the second.
        window->ClearMessagePane();
        download(address + QStringLiteral("/fire/results"));
        ASSERT_TRUE(WaitUntil([&] { return window->MessagePane.startsWith(QStringLiteral("Download refused")); }))
            << address.toStdString();
    }
    Settle();
    // The three files are TINRESULTS.TXT, TINRESULTS (1).TXT and tool.exe; a refused download that
    // was saved after all would make a fourth.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 3);
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("tool.exe"))));
    ProgramFolders().BulkTinDir = previous;
}
