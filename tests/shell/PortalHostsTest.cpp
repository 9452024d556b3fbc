// Which pages may receive the portal logins, and where the portal commands
// open the portals.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include "platform/IniFile.h"
#include "foundation/InstallSettings.h"
#include "foundation/PortalHosts.h"
#include "MainWindowFixture.h"
#include "support/RealDialogs.h"

// Checks the rule that decides whether a page belongs to a portal, and the three menu commands
// that open the portals. The first two tests call the host functions directly on texts and
// addresses. The fixture tests drive a main window whose two openers are replaced by recorders: a
// command offers its visit to the integrated browser, and the address goes to the desktop's
// browser when that one is switched off or reports a problem. Both recorders must be in place
// before a command runs.
TEST(PortalHosts, OnlyHttpsPagesOnAListedHostAndPortPass)
{
    // A comma with a space, a semicolon and capitals all occur here, and the entries still come
    // out in lower case and in the order written. The table below relies on exactly these three
    // hosts, so a mismatch stops the test.
    const QStringList hosts = PortalHostList(QStringLiteral("FIRE.irs.gov, fire.test.irs.gov;127.0.0.1:8443"));
    ASSERT_EQ(hosts, (QStringList{"fire.irs.gov", "fire.test.irs.gov", "127.0.0.1:8443"}));
    const struct {
        const char* Page;
        bool Allowed;
    } cases[] = {
        {"https://fire.irs.gov/Login.aspx", true},
        {"HTTPS://FIRE.IRS.GOV/login.aspx", true},       // scheme and host ignore case
        {"https://fire.irs.gov:443/", true},              // the https port named
        {"http://fire.irs.gov/Login.aspx", false},        // not https
        {"ftp://fire.irs.gov/", false},
        {"https://fire.irs.gov.example.com/", false},     // a look-alike
        {"https://www.fire.irs.gov/", false},             // no sub-domains
        {"https://irs.gov/", false},                      // nor the parent
        {"https://fire.irs.gov@evil.example/", false},    // the host is evil.example
        {"https://fire.irs.gov:8443/", false},            // another port
        {"https://fire.irs.gov./", false},                // not exactly the name
        {"https://127.0.0.1:8443/page", true},            // an entry with its port
        {"https://127.0.0.1/page", false},
        {"https://127.0.0.1:9443/page", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortalPageAllowed(QUrl(QString::fromLatin1(c.Page)), hosts), c.Allowed) << c.Page;
    // An empty list allows no page at all, not every page.
    EXPECT_FALSE(PortalPageAllowed(QUrl(QStringLiteral("https://fire.irs.gov/")), {}));
}

// An entry drops the scheme and the path and keeps a port, while an origin keeps the scheme and
// drops only the path, the query and the port 443 that https implies.
TEST(PortalHosts, EntriesAndOriginsAreWrittenAsAPageSeesThem)
{
    EXPECT_EQ(PortalHostEntry(QStringLiteral("https://Fire.IRS.gov/")), "fire.irs.gov");
    EXPECT_EQ(PortalHostEntry(QStringLiteral("fire.irs.gov")), "fire.irs.gov");
    EXPECT_EQ(PortalHostEntry(QStringLiteral("https://127.0.0.1:8443/x")), "127.0.0.1:8443");
    // The brackets stay around an IPv6 address, because without them the colon before 8443 could
    // not be told from those inside the address.
    EXPECT_EQ(PortalHostEntry(QStringLiteral("https://[::1]:8443/")), "[::1]:8443");
    EXPECT_EQ(PortalHostEntry(QString()), "");
    EXPECT_EQ(PortalOrigin(QUrl(QStringLiteral("https://fire.irs.gov:443/a?b"))), "https://fire.irs.gov");
    EXPECT_EQ(PortalOrigin(QUrl(QStringLiteral("https://127.0.0.1:8443/a"))), "https://127.0.0.1:8443");
}

namespace {

// Records what the commands open. A visit lands in visits even when engineProblem makes the opener
// report a failure, so a test can count the attempts as well as the successes.
class PortalCommandsTest : public TMainWindowFixture {
protected:
    PortalCommandsTest() : TMainWindowFixture(false) {}
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        window->DesktopOpener = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        // The opener is reached through a function that hands out one shared object, so this
        // recorder replaces it for the whole test program until TearDown.
        IntegratedBrowserOpener() = [this](const TPortalVisit& visit) {
            visits.push_back(visit);
            return engineProblem;
        };
    }
    void TearDown() override
    {
        // The recorder holds this fixture's address, so it has to go before the fixture does; a
        // later call would otherwise write into a destroyed object.
        IntegratedBrowserOpener() = nullptr;
        TMainWindowFixture::TearDown();
    }
    QList<QUrl> opened;
    std::vector<TPortalVisit> visits;
    QString engineProblem; // why the integrated browser cannot start; empty: it shows the visit
};

} // namespace

// The FIRE host list follows the FIRE addresses: writing only the test address replaces the second
// host and leaves the first. The BSO hosts have a key of their own.
TEST_F(PortalCommandsTest, TheHostListsDefaultToThePortalsOwnHosts)
{
    const TInstallSettings defaults = LoadInstallSettings();
    EXPECT_EQ(PortalHostList(defaults.FireHosts), (QStringList{"fire.irs.gov", "fire.test.irs.gov"}));
    EXPECT_EQ(PortalHostList(defaults.BsoHosts), QStringList{"www.ssa.gov"});
    IniFile ini(ZirIniPath());
    ini.WriteString(InstallationSection, FireTestAddressKey, QStringLiteral("https://127.0.0.1:9443/test/"));
    ini.WriteString(InstallationSection, BsoHostsKey, QStringLiteral("bso.ssa.gov www.ssa.gov"));
    const TInstallSettings changed = LoadInstallSettings();
    EXPECT_EQ(PortalHostList(changed.FireHosts), (QStringList{"fire.irs.gov", "127.0.0.1:9443"}));
    EXPECT_EQ(PortalHostList(changed.BsoHosts), (QStringList{"bso.ssa.gov", "www.ssa.gov"}));
}

TEST_F(PortalCommandsTest, TheChosenBrowserOpensThePortalAtItsHttpsAddress)
{
    DesktopSettings().IntegratedBrowser = true;
    // The flag chooses the site: false opens FIRE and true its test system, as the portals
    // recorded below show.
    window->muMainModuleIRSFIREClick(false);
    window->muMainModuleIRSFIREClick(true);
    window->muMainModuleSSABSOClick();
    ASSERT_EQ(visits.size(), 3u);
    EXPECT_TRUE(opened.isEmpty());
    const TInstallSettings installation = LoadInstallSettings();
    EXPECT_EQ(visits[0].Portal, TPortal::Fire);
    EXPECT_EQ(visits[0].StartUrl, QUrl(installation.FireAddress));
    EXPECT_EQ(visits[0].TransmittalPath, ProgramFolders().IrsDir + u'/');
    EXPECT_EQ(visits[1].Portal, TPortal::FireTest);
    EXPECT_EQ(visits[1].StartUrl, QUrl(installation.FireTestAddress));
    EXPECT_EQ(visits[2].Portal, TPortal::Bso);
    EXPECT_EQ(visits[2].StartUrl, QUrl(installation.SsaBsoPage));
    EXPECT_EQ(visits[2].TransmittalPath, ProgramFolders().ProgramDir + u'/');
    for (const TPortalVisit& visit : visits)
        EXPECT_EQ(visit.StartUrl.scheme(), "https");
    // The clipboard holds the folder of the last command only, here that of BSO, with a closing
    // slash like the visit's own path.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ProgramFolders().ProgramDir + u'/');

    // The setting is read at each command, so the same window changes browser without a restart
    // and the visits stay at three.
    DesktopSettings().IntegratedBrowser = false;
    window->muMainModuleIRSFIREClick(false);
    EXPECT_EQ(visits.size(), 3u);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.last(), QUrl(installation.FireAddress));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ProgramFolders().IrsDir + u'/');
}

// Uses the real menu and real message boxes, once with a desktop browser that opens the page and
// once with one that cannot.
TEST_F(PortalCommandsTest, WhenTheIntegratedBrowserCannotStartThePortalsOpenInTheDesktopsBrowser)
{
    DesktopSettings().IntegratedBrowser = true;
    engineProblem = QStringLiteral("The integrated browser cannot start");
    window->show();
    bool browserSetUp = true;
    // Replaces the recorder from SetUp. The address is noted before the answer is given, so a
    // failed opening is recorded too.
    window->DesktopOpener = [this, &browserSetUp](const QUrl& url) {
        opened << url;
        return browserSetUp;
    };
    const TInstallSettings installation = LoadInstallSettings();
    struct TPortalItem {
        const char* Item;
        QString Address;
    };
    const TPortalItem items[] = {{"muMainModuleIRSFIRE", installation.FireAddress},
                                 {"muMainModuleIRSFIRETest", installation.FireTestAddress},
                                 {"muMainModuleSSABSO", installation.SsaBsoPage}};
    for (bool setUp : {true, false}) {
        browserSetUp = setUp;
        for (const TPortalItem& item : items) {
            SCOPED_TRACE(item.Item);
            QStringList texts;
            {
                TRealDialogs dialogs;
                const auto read = [&texts](QWidget& box) {
                    texts << static_cast<QMessageBox&>(box).text();
                    ClickButton(box, QMessageBox::Ok);
                };
                // The first box reports the integrated browser's problem. A second one is expected
                // only when the desktop's browser fails as well, so the reader is queued once or
                // twice.
                dialogs.Then(read);
                if (!setUp)
                    dialogs.Then(read);
                QMenuBar* bar = window->menuBar();
                QMenu* module = window->findChild<QMenu*>(QStringLiteral("muMainModule"));
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(module->menuAction()).center());
                // The item's place is asked from the open menu, so the click on it has to wait
                // until the menu shows.
                ASSERT_TRUE(QTest::qWaitFor([module] { return module->isVisible(); }));
                QTest::mouseClick(module, Qt::LeftButton, {},
                                  module->actionGeometry(window->MenuItem(QLatin1String(item.Item))).center());
                EXPECT_TRUE(QTest::qWaitFor([&] { return texts.size() == (setUp ? 1 : 2); }, 3000));
            }
            ASSERT_EQ(texts.size(), setUp ? 1 : 2);
            EXPECT_EQ(texts[0], "The integrated browser cannot start.\n\nThe page opens in your computer's web "
                                "browser instead.");
            EXPECT_EQ(opened.last(), QUrl(item.Address));
            if (!setUp) {
                EXPECT_EQ(texts[1], "The page " + QUrl(item.Address).toDisplayString()
                                        + " could not be shown: no web browser is set up on this computer.");
            }
        }
    }
    // Two rounds of three items make six visits: an earlier failure does not stop the next command
    // from trying the integrated browser again.
    EXPECT_EQ(visits.size(), 6u);
}
