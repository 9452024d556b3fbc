/*
 * Drives the about box in its two modes, a splash that takes no input and an interactive box with
 * links and an update check, and checks the burst animation and the picture as well. The fixture
 * gives each box an environment whose callbacks write into fixture members, so a test reads the
 * effect of a click from counters and lists. Questions and messages go to a scripted prompter,
 * update requests to a local server. Deletion of a box is deferred, so tests flush deletions
 * before they judge whether it is gone. The global fwAbout names the box that stands, and it must
 * be null again once that box is deleted.
 */
#include "shell/About.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "foundation/Encrypt.h"
#include "foundation/StrTable.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedPrompter.h"

namespace {

// Serves both as the route key and, after "GET ", as the exact request line that the server
// records.
const QString kCheckTarget = QStringLiteral("/CheckVersion.php?Alias=FW2012");
const QString kProceedQuestion = QStringLiteral("This will require an Internet connection.\r\n\r\nDo you want to proceed?");

// The events go straight to the widget with sendEvent, without a hit test, and the handlers have
// run when this returns. The release carries NoButton because the left button is no longer down by
// then.
void click(QWidget* widget)
{
    const QPointF point(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

void pressKey(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// No event loop runs between the steps of a test, so an object given to deleteLater would live on.
// Naming DeferredDelete here delivers those deletions at once, and a QPointer to the box then
// reads null.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.Installation = DefaultInstallSettings();
        // Update checks go to the local server, so no test depends on a network.
        environment.Installation.UpdateServiceAddress = server.BaseUrl();
        environment.ProgramFolder = QStringLiteral("/srv/formwell");
        environment.TempFolder = QStringLiteral("/srv/formwell/TEMP");
        // Reads the member at the time of the call, so a test can reset version before it creates
        // a box.
        environment.ReadVersion = [this] { return version; };
        environment.EndProgram = [this] { ++programEnds; };
        environment.OpenUrl = [this](const QUrl& url) { opened.append(url); };
        // Takes the place of showing the window: title, password, address and target file are
        // joined with '|' into one string that a test compares whole.
        environment.RunDownloadWindow = [this](TfmDownloadServicePack& window) {
            downloadWindows.append(window.windowTitle() + u'|' + window.Password() + u'|'
                                   + window.DownloadUrl().toString() + u'|' + window.TargetFile());
        };
    }

    // Runs while the fixture members still exist, so the box goes before the lists its callbacks
    // write to. Tests that delete fwAbout themselves rely on it being null here, where delete does
    // nothing.
    void TearDown() override
    {
        delete fwAbout;
        flushDeletes();
    }

    // A box opened from the Help menu.
    TfwAbout* interactiveBox()
    {
        TfwAbout* box = ShowInteractiveAboutBox(environment);
        // Drops what was recorded while opening, so prompt counts start at zero for each box, also
        // in tests that open several.
        prompter.Clear();
        return box;
    }

    TScopedScriptedPrompter prompter;
    TLocalHttpServer server;
    TAboutEnvironment environment;
    // An empty optional stands for a version that cannot be read.
    std::optional<TProgramVersion> version = TProgramVersion{QStringLiteral("Copyright (C) 2012 PELM"), QStringLiteral("21.00")};
    int programEnds = 0;
    QList<QUrl> opened;
    QStringList downloadWindows;
};

TEST_F(AboutTest, TheSplashShowsTheVersionAndOffersNothingToClick)
{
    // A QPointer becomes null when its object is deleted, which tells a deleted box from one that
    // is merely hidden.
    QPointer<TfwAbout> box = new TfwAbout(environment);
    box->show();
    EXPECT_EQ(fwAbout, box.data());
    EXPECT_FALSE(box->Interactive());
    EXPECT_EQ(box->lbVersion->text(), QStringLiteral("21.00"));
    EXPECT_EQ(box->lbVersionCaption->text(), QStringLiteral("Version "));
    EXPECT_EQ(box->lbLegalCopyright->text(), QStringLiteral("Copyright (C) 2012 PELM"));
    EXPECT_EQ(box->lbTaxYear->text(), QStringLiteral("Reporting Year 2012"));
    EXPECT_EQ(box->lbWebSite->text(), environment.Installation.WebSiteAddress);
    EXPECT_EQ(box->lbSupportEmail->text(), environment.Installation.SupportEmailAddress);
    EXPECT_FALSE(box->lbCheckForUpdates->isVisible());
    EXPECT_FALSE(box->lbWebSite->isEnabled());
    EXPECT_FALSE(box->lbSupportEmail->isEnabled());
    // While the program starts, the marquee may not move: its text stands whole.
    EXPECT_EQ(box->lbMarquee->TextLeft(), 0);
    EXPECT_LE(box->lbMarquee->fontMetrics().horizontalAdvance(box->lbMarquee->Text()), box->lbMarquee->width());

    // These keys and clicks include ways that close the interactive box. The flush comes before
    // the check, so a deletion that was only scheduled would show up too.
    pressKey(box, Qt::Key_Escape);
    pressKey(box, Qt::Key_A);
    click(box->imgPicture);
    click(box->pnAbout);
    click(box->lbTaxYear);
    flushDeletes();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(prompter.Count(), 0);

    // Closing must delete the splash, not just hide it, and clear the global pointer.
    box->close();
    flushDeletes();
    EXPECT_FALSE(box);
    EXPECT_EQ(fwAbout, nullptr);
}

TEST_F(AboutTest, AnUnreadableVersionEndsTheProgram)
{
    version.reset();
    // The box is never shown, so the message, the beep and the call to EndProgram all come from
    // the constructor. EndProgram only counts here, which lets the test go on.
    auto* box = new TfwAbout(environment);
    EXPECT_EQ(box->lbVersion->text(), QStringLiteral("??.??"));
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("Version information unavailable?"));
    EXPECT_EQ(prompter.Beeps().size(), 1u);
    EXPECT_EQ(programEnds, 1);
}

TEST_F(AboutTest, TheHelpCommandOpensOneInteractiveBox)
{
    TfwAbout* box = interactiveBox();
    EXPECT_TRUE(box->Interactive());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->lbCheckForUpdates->isVisible());
    EXPECT_TRUE(box->lbCheckForUpdates->isEnabled());
    EXPECT_EQ(box->lbCheckForUpdates->text(), QStringLiteral("Check for updates"));
    EXPECT_EQ(box->lbCheckForUpdates->toolTip(), QStringLiteral("Check the PELM website for available updates"));
    EXPECT_TRUE(box->lbWebSite->isEnabled());
    EXPECT_EQ(box->lbTaxYear->cursor().shape(), Qt::PointingHandCursor);
    // A second call while the box is open returns that same box instead of making another.
    EXPECT_EQ(ShowInteractiveAboutBox(environment), box);

    QPointer<TfwAbout> watch = box;
    CloseInteractiveAboutBox();
    flushDeletes();
    EXPECT_FALSE(watch);
    EXPECT_EQ(fwAbout, nullptr);
}

// fwAbout points to the splash as well, so the close function has to go by the mode of the box and
// not just by the pointer being set.
TEST_F(AboutTest, CloseAboutBoxLeavesTheSplashStanding)
{
    QPointer<TfwAbout> splash = new TfwAbout(environment);
    splash->show();
    CloseInteractiveAboutBox();
    flushDeletes();
    EXPECT_TRUE(splash);
}

TEST_F(AboutTest, InTheInteractiveBoxAKeyOrAClickClosesIt)
{
    // Each way needs a fresh box, because the one before has been closed and deleted by the flush.
    for (int way = 0; way < 4; ++way) {
        QPointer<TfwAbout> box = interactiveBox();
        switch (way) {
        case 0: pressKey(box, Qt::Key_Space); break;
        case 1: click(box->imgPicture); break;
        case 2: click(box->pnAbout); break;
        case 3: click(box->lbLegalCopyright); break;
        }
        flushDeletes();
        EXPECT_FALSE(box) << "way " << way;
    }
}

TEST_F(AboutTest, TheLinksOpenTheWebSiteAndASupportMail)
{
    environment.Installation.WebSiteAddress = QStringLiteral("https://www.maker.example/");
    environment.Installation.SupportEmailAddress = QStringLiteral("help@maker.example");
    TfwAbout* box = interactiveBox();
    click(box->lbWebSite);
    click(box->lbSupportEmail);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.maker.example/")));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[1].path(), QStringLiteral("help@maker.example"));
    // The subject contains a space, which may be encoded in the address, so it is compared in
    // decoded form.
    EXPECT_EQ(QUrlQuery(opened[1]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("FW2012 Technical Support"));
    // Clicks on the links leave the box open, unlike clicks on the picture or the panel.
    EXPECT_TRUE(fwAbout);
}

TEST_F(AboutTest, TheReportingYearShowsTheInstallationFolders)
{
    // The empty path is the case where the box reports a missing installation instead of a folder.
    for (const QString& help : {QString(), QStringLiteral("/home/user/.local/share/formwell/help")}) {
        environment.HelpFilePath = help;
        TfwAbout* box = interactiveBox();
        click(box->lbTaxYear);
        ASSERT_EQ(prompter.Count(), 1);
        EXPECT_EQ(prompter.Last().Caption, LoadStr(100));
        EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Information);
        EXPECT_EQ(prompter.Last().Text,
                  QStringLiteral("INSTALLATION FOLDERS:\r\n\r\nSERVER: /srv/formwell\r\nC-USER: ")
                      + (help.isEmpty() ? QStringLiteral("NOT INSTALLED PROPERLY?") : help));
        EXPECT_TRUE(fwAbout) << "the click does not close the box";
        // Without this the next round would get the box that is already open, as
        // ShowInteractiveAboutBox makes no second one.
        delete fwAbout;
    }
}

TEST_F(AboutTest, NoMeansNoRequest)
{
    // The route offers a newer version, so a check made in spite of the No would leave a recorded
    // request and a second prompt.
    server.Route(kCheckTarget, {200, "21.01"});
    TfwAbout* box = interactiveBox();
    prompter.Answer(idNo);
    box->lbCheckForUpdatesClick();
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, kProceedQuestion);
    EXPECT_EQ(prompter.Last().Caption, QStringLiteral("Check for Update"));
    EXPECT_EQ(prompter.Last().Buttons, TPromptButtons::YesNo);
    EXPECT_EQ(prompter.Last().DefaultButton, idYes);
    EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Question);
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_TRUE(box->isVisible());
}

TEST_F(AboutTest, NothingNewIsSaidAsTheBoxSaysIt)
{
    // An answer is trimmed before it is compared: "21.00" between line breaks equals the installed
    // 21.00, and 20.00 is older, so both report nothing new. A blank answer ends the check without
    // a message.
    struct Case {
        QByteArray answer;
        bool says; // "No new updates are available."
    } cases[] = {{"?", true}, {"21.00   ", true}, {"\r\n21.00\r\n", true}, {"20.00", true}, {"", false}, {"  ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.constData());
        server.Route(kCheckTarget, {200, c.answer});
        TfwAbout* box = interactiveBox();
        prompter.Answer(idYes);
        box->lbCheckForUpdatesClick();
        // Two prompts are the question whether to proceed and the message; one is the question
        // alone.
        ASSERT_EQ(prompter.Count(), c.says ? 2 : 1);
        if (c.says) {
            EXPECT_EQ(prompter.Last().Text, QStringLiteral("No new updates are available."));
            EXPECT_EQ(prompter.Last().Caption, LoadStr(100));
            EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Information);
        }
        EXPECT_TRUE(box->lbMarquee->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(downloadWindows.isEmpty());
        delete fwAbout;
    }
    // The server keeps its record across the rounds, so six cases with one request each give six.
    EXPECT_EQ(server.Requests().size(), 6);
    EXPECT_EQ(server.Requests().first(), QStringLiteral("GET ") + kCheckTarget);
}

TEST_F(AboutTest, ANewerVersionIsOfferedWithItsPassword)
{
    server.Route(kCheckTarget, {200, "21.01\r\n"});
    TfwAbout* box = interactiveBox();
    // Answers are used in order: yes to going online, no to the download.
    prompter.Answer({idYes, idNo});
    box->lbCheckForUpdatesClick();
    ASSERT_EQ(prompter.Count(), 2);
    // The password is built from the trimmed version, without the line break that the server sent.
    const QString password = BuildUpdatePassword(QStringLiteral("21.01"));
    EXPECT_EQ(prompter.Last().Text,
              QStringLiteral("A newer version (21.01) is now available.\r\n\r\nThe following password is required: ")
                  + password + QStringLiteral("\r\n\r\nDo you want to download this update now?"));
    EXPECT_EQ(prompter.Last().Caption, LoadStr(100));
    EXPECT_EQ(prompter.Last().Buttons, TPromptButtons::YesNo);
    // The offer defaults to No, while the earlier question about the connection defaults to Yes.
    EXPECT_EQ(prompter.Last().DefaultButton, idNo);
    EXPECT_TRUE(downloadWindows.isEmpty());
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("GET ") + kCheckTarget});
}

TEST_F(AboutTest, YesOpensTheDownloadWindowSetUpForTheOfferedVersion)
{
    server.Route(kCheckTarget, {200, "21.01"});
    TfwAbout* box = interactiveBox();
    prompter.Answer({idYes, idYes});
    box->lbCheckForUpdatesClick();
    // The expected address joins BaseUrl() and "download/" directly, so the base has to end in a
    // slash. The target is the temp folder plus setup.exe.
    EXPECT_EQ(downloadWindows,
              QStringList{QStringLiteral("Download Service Pack 21.01|") + BuildUpdatePassword(QStringLiteral("21.01"))
                          + u'|' + server.BaseUrl() + QStringLiteral("download/ZEZA/2012/FW/SP/setup.exe|")
                          + QStringLiteral("/srv/formwell/TEMP/setup.exe")});
    EXPECT_TRUE(fwAbout);
}

TEST_F(AboutTest, AServerErrorRestoresTheBoxAndReachesTheErrorMessage)
{
    server.Route(kCheckTarget, {503, ""});
    TfwAbout* box = interactiveBox();
    prompter.Answer(idYes);
    // The exception leaves the click handler, so the marquee and the cursor must be restored on
    // that path as well as on a normal return.
    EXPECT_THROW(box->lbCheckForUpdatesClick(), EHttpError);
    EXPECT_TRUE(box->lbMarquee->isVisible());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BurstAnimation, WaitsFiveSecondsThenBurstsTenTimesWithGrowingPauses)
{
    TBurstAnimation burst;
    burst.Start();
    QList<int> burstStarts;
    QList<int> pictures;
    int tick = 0;
    // kStartDelay is 50, since the first picture comes on tick 51. At the box timer's 100 ms per
    // tick that is five seconds.
    for (; tick < TBurstAnimation::kStartDelay; ) {
        ++tick;
        EXPECT_EQ(burst.Tick(), TBurstAnimation::kNoChange);
        EXPECT_EQ(burst.Frame(), 0);
        EXPECT_EQ(burst.Bursts(), 0);
    }
    // The limit of 5000 ends the loop if the animation never stops; a full run takes 2341 ticks.
    while (burst.Running() && tick < 5000) {
        ++tick;
        const int picture = burst.Tick();
        if (picture == 1)
            burstStarts.append(tick);
        // The start is appended first, so picture 1 of the first burst is included, and the second
        // start raises the size to 2 and ends the collecting.
        if (picture != TBurstAnimation::kNoChange && burstStarts.size() == 1)
            pictures.append(picture);
    }
    EXPECT_EQ(pictures, (QList<int>{1, 2, 3, TBurstAnimation::kClear}));
    // Burst k + 1 starts k * 50 + 4 ticks after burst k.
    EXPECT_EQ(burstStarts, (QList<int>{51, 105, 209, 363, 567, 821, 1125, 1479, 1883, 2337}));
    EXPECT_EQ(tick, 2337 + 4);
    EXPECT_EQ(burst.Bursts(), TBurstAnimation::kBurstCount);
    EXPECT_EQ(burst.Tick(), TBurstAnimation::kNoChange);
}

TEST_F(AboutTest, TheBurstTimerShowsThePicturesOverTheBox)
{
    auto* box = new TfwAbout(environment);
    box->show();
    EXPECT_EQ(box->BurstTimer->interval(), 100);
    EXPECT_TRUE(box->BurstTimer->isActive());
    // The timer's handler is called by hand, so the test need not wait for real time to pass.
    for (int i = 0; i < TBurstAnimation::kStartDelay; ++i)
        box->BurstTimerTimer();
    EXPECT_TRUE(box->imgBurst->pixmap().isNull());
    box->BurstTimerTimer();
    EXPECT_FALSE(box->imgBurst->pixmap().isNull());
    // Three more ticks bring pictures 2 and 3 and then the clear, on tick 54.
    for (int i = 0; i < 3; ++i)
        box->BurstTimerTimer();
    EXPECT_TRUE(box->imgBurst->pixmap().isNull());
    // With the 54 ticks before, this is well past the 2341 after which the animation ends, and the
    // handler must then have stopped its own timer.
    for (int i = 0; i < 3000; ++i)
        box->BurstTimerTimer();
    EXPECT_FALSE(box->BurstTimer->isActive());
}

} // namespace

#include <QSvgRenderer>

TEST(AboutPicture, EveryLineOfTextFitsInsideThePicture)
{
    QSvgRenderer svg(QStringLiteral(":/about/picture.svg"));
    ASSERT_TRUE(svg.isValid());
    for (const char* id : {"title", "subtitle1", "subtitle2"}) {
        const QRectF bounds = svg.boundsOnElement(QLatin1String(id));
        EXPECT_GT(bounds.width(), 0) << id;
        // The margin of 4 is in view box units, not screen pixels: with a right edge at 400, text
        // may reach 396.
        EXPECT_LE(bounds.right(), svg.viewBoxF().right() - 4) << id;
    }
}
