/*
 * Runs the about box in two roles: a splash that ignores clicks and keys, and, after
 * SetInteractive, a dialog whose labels open links, show folders or check for updates. The
 * constructor fills the empty hooks of its environment first, because building the box already
 * calls ReadVersion and may call EndProgram. Each showing can start the burst, a small state
 * machine that a timer steps and that answers which picture to draw. The update check goes through
 * question, request, comparison, second question and download, and ends early at the first step
 * that gives no reason to continue.
 */
#include "shell/About.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cstdlib>

#include "foundation/Encrypt.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "foundation/VerInfo.h"

// Kept outside the unnamed namespace below, where Q_INIT_RESOURCE would not link.
static void initAboutResources() { Q_INIT_RESOURCE(resources); }

TfwAbout* fwAbout = nullptr;

namespace {

// Both the design text of lbVersion and the sign that no version was read; FormCreate compares
// against it.
const QString kUnknownVersion = QStringLiteral("??.??");
const QString kMarqueeText =
    QStringLiteral("Need forms?  Click \"Order Forms\" displayed below in red . . .");
constexpr int kMarqueeDelayMs = 50;
constexpr int kBurstIntervalMs = 100;
constexpr int kBurstIconIds[] = {3, 4, 5, 6};
const QSize kAboutPictureSize(400, 160);
const QSize kBurstSize(32, 32);

QString applicationTitle()
{
    return LoadStr(100);
}

// A resource that cannot be read gives a transparent pixmap of the full size, so layouts and the
// indexes into the burst images hold either way.
QPixmap renderSvg(const QString& resource, const QSize& size)
{
    initAboutResources();
    QPixmap pixmap(size);
    // A new QPixmap has undefined contents, and the drawing covers only part of it.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

// Plain text is forced because some texts come from settings or the version record; Qt would
// otherwise guess, and could take a "<" in them for markup.
QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(name);
    result->setTextFormat(Qt::PlainText);
    return result;
}

// fromUserInput accepts an address without a scheme and supplies http.
QUrl webAddress(const QString& address)
{
    return QUrl::fromUserInput(address.trimmed());
}

QUrl supportMail(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // A mailto URL has no host part, so the whole address goes into the path, and the query
    // carries the subject.
    url.setPath(address.trimmed());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("FW2012 Technical Support"));
    url.setQuery(query);
    return url;
}

// Shows the widget again when the scope ends, also on an error.
class TShowAgain {
public:
    // The widget must outlive this object. It is shown at the end even if it was hidden before the
    // scope began.
    explicit TShowAgain(QWidget* widget) : m_widget(widget) { m_widget->hide(); }
    ~TShowAgain() { m_widget->show(); }
    TShowAgain(const TShowAgain&) = delete;
    TShowAgain& operator=(const TShowAgain&) = delete;

private:
    QWidget* m_widget;
};

} // namespace

// ---- Version ---------------------------------------------------------------------------

std::optional<TProgramVersion> ReadProgramVersion()
{
    try {
        const TVerInfoRes info(QCoreApplication::applicationFilePath());
        // The service pack is appended to the product version without a separator: "21.00" and "A"
        // give "21.00A".
        return TProgramVersion{info.GetValue(viLegalCopyright),
                               info.GetValue(viProductVersion) + info.GetValue(viServicePack)};
    } catch (const EFwError&) {
        // A record that cannot be read becomes an empty result, which lets the box show its own
        // message and end the program.
        return std::nullopt;
    }
}

// Sets neither the hooks nor HelpFilePath. The box's constructor replaces empty hooks, and an
// empty help path is reported in the installation folders message.
TAboutEnvironment DefaultAboutEnvironment()
{
    TAboutEnvironment environment;
    environment.Installation = LoadInstallSettings();
    environment.ProgramFolder = ProgramFolders().ProgramDir;
    environment.TempFolder = ProgramFolders().TempDir;
    environment.ServicePack.HoldsInstallation = HoldsOwnInstallation();
    return environment;
}

// ---- Burst animation ---------------------------------------------------------------------

void TBurstAnimation::Start()
{
    // Every counter is reset, so a finished animation can be started again from its initial delay.
    m_running = true;
    m_delay = kStartDelay;
    m_frame = 0;
    m_bursts = 0;
}

// One step per timer tick. Frames 1 to 3 are pictures, 4 clears and 5 counts the burst; the frames
// after that are the pause. After burst n the count runs up to n * kPauseStep + 4 before it
// returns to 1, so each pause is longer than the last.
int TBurstAnimation::Tick()
{
    if (!m_running)
        return kNoChange;
    if (m_delay > 0) {
        --m_delay;
        return kNoChange;
    }
    ++m_frame;
    // Needs a kPauseStep of at least 1. With 0, frame 5 of the second burst would turn into frame
    // 1, the burst would never be counted and the animation would not end.
    if (m_bursts > 0 && m_frame > m_bursts * kPauseStep + 4)
        m_frame = 1;
    switch (m_frame) {
    case 1:
    case 2:
    case 3:
        return m_frame;
    case 4:
        return kClear;
    case 5:
        // The last burst stops the animation one frame after its picture was cleared, so none is
        // left standing.
        if (++m_bursts >= kBurstCount)
            m_running = false;
        return kNoChange;
    default:
        return kNoChange;
    }
}

// ---- Marquee --------------------------------------------------------------------------------

TMarquee::TMarquee(const QString& text, int scrollDelayMs, QWidget* parent)
    : QWidget(parent), m_text(text), m_timer(new QTimer(this))
{
    m_timer->setInterval(scrollDelayMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // The way from the text entering on one side to leaving on the other. A widget 400 wide
        // with a text of 300 gives 700, so the offset runs from 0 to 699 and wraps. The test below
        // avoids a remainder by zero.
        const int travel = width() + fontMetrics().horizontalAdvance(m_text);
        m_offset = travel > 0 ? (m_offset + 1) % travel : 0;
        update();
    });
}

QSize TMarquee::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text), fontMetrics().height() + 4);
}

void TMarquee::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(TextLeft(), 0, fontMetrics().horizontalAdvance(m_text) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

void TMarquee::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing restarts the scroll from the same offset, including the one that follows an
    // update request.
    m_offset = width();
    m_timer->start();
}

void TMarquee::hideEvent(QHideEvent* event)
{
    // No timer runs while the marquee is hidden; showEvent starts it again.
    m_timer->stop();
    QWidget::hideEvent(event);
}

// ---- The box ---------------------------------------------------------------------------------

TfwAbout::TfwAbout(TAboutEnvironment environment, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_env(std::move(environment))
{
    // Callers may supply their own functions for these four; only empty ones get the default. All
    // must be set before FormCreate.
    if (!m_env.ReadVersion)
        m_env.ReadVersion = ReadProgramVersion;
    if (!m_env.EndProgram)
        m_env.EndProgram = [] { std::exit(EXIT_FAILURE); };
    if (!m_env.OpenUrl)
        m_env.OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!m_env.RunDownloadWindow)
        m_env.RunDownloadWindow = [](TfmDownloadServicePack& window) { window.exec(); };
    setObjectName(QStringLiteral("fwAbout"));
    // close() also deletes the box, so it has to be created with new, and a pointer to it must not
    // be kept past closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    fwAbout = this;
    FormCreate();
}

TfwAbout::~TfwAbout()
{
    // Once this is null, ShowInteractiveAboutBox builds a new box instead of raising the old one.
    if (fwAbout == this)
        fwAbout = nullptr;
}

void TfwAbout::FormCreate()
{
    buildControls();
    fillFromVersion();
    // buildControls wrote the placeholder and fillFromVersion replaces it only when a version was
    // read, so finding it here means the read failed.
    if (lbVersion->text().trimmed() == kUnknownVersion) {
        ShowMessageBox(QStringLiteral("Version information unavailable?"), applicationTitle(), mbOK,
                       mbDefFirst, mbIconStop);
        // The default hook does not return. With one that does, the box is still completed below.
        m_env.EndProgram();
    }
    // Order matters: Tick's pictures 1 to 3 are indexes into this list and so select icon4 to
    // icon6.
    for (const int id : kBurstIconIds)
        m_burstImages.append(renderSvg(QStringLiteral(":/about/icon%1.svg").arg(id), kBurstSize));
}

void TfwAbout::fillFromVersion()
{
    const std::optional<TProgramVersion> version = m_env.ReadVersion();
    if (!version)
        return; // the design texts stay
    lbLegalCopyright->setText(version->LegalCopyright);
    lbVersion->setText(version->VersionText);
}

void TfwAbout::buildControls()
{
    pnAbout = new QFrame(this);
    pnAbout->setObjectName(QStringLiteral("pnAbout"));
    pnAbout->setFrameShape(QFrame::Panel);
    pnAbout->setFrameShadow(QFrame::Raised);
    pnAbout->setLineWidth(2);

    imgPicture = new QLabel(pnAbout);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(renderSvg(QStringLiteral(":/about/picture.svg"), kAboutPictureSize));
    imgPicture->setFixedSize(kAboutPictureSize);
    // A child of the picture, so it lies over it, 8 pixels from the top and right: x = 400 - 32 -
    // 8 = 360.
    imgBurst = new QLabel(imgPicture);
    imgBurst->setObjectName(QStringLiteral("imgBurst"));
    imgBurst->setGeometry(kAboutPictureSize.width() - kBurstSize.width() - 8, 8, kBurstSize.width(),
                          kBurstSize.height());

    lbVersionCaption = label(QStringLiteral("lbVersionCaption"), QStringLiteral("Version "), pnAbout);
    lbVersion = label(QStringLiteral("lbVersion"), kUnknownVersion, pnAbout);
    lbTaxYear = label(QStringLiteral("lbTaxYear"), QStringLiteral("Reporting Year 2012"), pnAbout);
    lbLegalCopyright = label(QStringLiteral("lbLegalCopyright"), QString(), pnAbout);
    lbWebSite = label(QStringLiteral("lbWebSite"), m_env.Installation.WebSiteAddress, pnAbout);
    lbSupportEmail = label(QStringLiteral("lbSupportEmail"), m_env.Installation.SupportEmailAddress, pnAbout);
    lbCheckForUpdates = label(QStringLiteral("lbCheckForUpdates"), QStringLiteral("Check for updates"), pnAbout);
    lbCheckForUpdates->setToolTip(QStringLiteral("Check the PELM website for available updates"));
    lbMarquee = new TMarquee(kMarqueeText, kMarqueeDelayMs, pnAbout);
    lbMarquee->setObjectName(QStringLiteral("lbMarquee"));

    for (QLabel* link : {lbWebSite, lbSupportEmail, lbCheckForUpdates}) {
        link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        link->setCursor(Qt::PointingHandCursor);
    }
    // The splash offers nothing to click.
    lbWebSite->setEnabled(false);
    lbSupportEmail->setEnabled(false);
    lbCheckForUpdates->setEnabled(false);
    lbCheckForUpdates->hide();

    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(lbVersionCaption);
    versionRow->addWidget(lbVersion);
    versionRow->addStretch(1);
    versionRow->addWidget(lbTaxYear);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(lbWebSite);
    linkRow->addStretch(1);
    linkRow->addWidget(lbSupportEmail);
    auto* panelLayout = new QVBoxLayout(pnAbout);
    panelLayout->addWidget(imgPicture, 0, Qt::AlignHCenter);
    panelLayout->addLayout(versionRow);
    panelLayout->addWidget(lbLegalCopyright);
    panelLayout->addLayout(linkRow);
    panelLayout->addWidget(lbCheckForUpdates, 0, Qt::AlignHCenter);
    panelLayout->addWidget(lbMarquee);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnAbout);

    // The children receive the mouse before the box does, so each is watched. The panel fills the
    // box without margins, and a click between the labels lands on it.
    for (QWidget* clickable : std::initializer_list<QWidget*>{
             pnAbout, imgPicture, imgBurst, lbVersionCaption, lbVersion, lbTaxYear, lbLegalCopyright,
             lbWebSite, lbSupportEmail, lbCheckForUpdates, lbMarquee})
        clickable->installEventFilter(this);

    BurstTimer = new QTimer(this);
    BurstTimer->setObjectName(QStringLiteral("BurstTimer"));
    BurstTimer->setInterval(kBurstIntervalMs);
    connect(BurstTimer, &QTimer::timeout, this, [this] { BurstTimerTimer(); });
}

void TfwAbout::SetInteractive()
{
    // Changing the flags hides a visible window, so this is called before show().
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    lbWebSite->setEnabled(true);
    lbSupportEmail->setEnabled(true);
    lbCheckForUpdates->setEnabled(true);
    lbCheckForUpdates->show();
    m_interactive = true;
    lbTaxYear->setCursor(Qt::PointingHandCursor);
}

void TfwAbout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The update check hides the box and shows it again. A burst still running then carries on,
    // and a finished one starts over.
    if (!m_burst.Running()) {
        m_burst.Start();
        imgBurst->clear();
        BurstTimer->start();
    }
}

void TfwAbout::BurstTimerTimer()
{
    const int picture = m_burst.Tick();
    if (picture == TBurstAnimation::kClear)
        imgBurst->clear();
    else if (picture > 0 && picture < m_burstImages.size())
        imgBurst->setPixmap(m_burstImages.at(picture));
    // Tested after the tick, so the timer stops on the very tick that counts the last burst.
    if (!m_burst.Running())
        BurstTimer->stop();
}

void TfwAbout::setTaxYearUnderlined(bool underlined)
{
    QFont font = lbTaxYear->font();
    font.setUnderline(underlined);
    lbTaxYear->setFont(font);
}

bool TfwAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only the underline changes here; the event still goes on to the label.
    if (watched == lbTaxYear && m_interactive
        && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        setTaxYearUnderlined(event->type() == QEvent::Enter);
    if (event->type() != QEvent::MouseButtonRelease || !m_interactive)
        return QWidget::eventFilter(watched, event);
    // Any mouse button counts. A click on something other than the four active labels closes the
    // box.
    if (watched == lbTaxYear)
        lbTaxYearClick();
    else if (watched == lbCheckForUpdates)
        lbCheckForUpdatesClick();
    else if (watched == lbWebSite)
        lbWebSiteClick();
    else if (watched == lbSupportEmail)
        lbSupportEmailClick();
    else
        close();
    // Still valid after close(): Qt defers the deletion until control is back in the event loop.
    return true;
}

void TfwAbout::keyPressEvent(QKeyEvent* event)
{
    if (m_interactive)
        close();
    else
        event->accept(); // a key on the splash does nothing
}

void TfwAbout::lbWebSiteClick()
{
    m_env.OpenUrl(webAddress(m_env.Installation.WebSiteAddress));
}

void TfwAbout::lbSupportEmailClick()
{
    m_env.OpenUrl(supportMail(m_env.Installation.SupportEmailAddress));
}

void TfwAbout::lbTaxYearClick()
{
    // eventFilter has tested this already; the test here covers a direct call.
    if (!m_interactive)
        return;
    const QString helpFile = m_env.HelpFilePath.trimmed();
    ShowMessageBox(QStringLiteral("INSTALLATION FOLDERS:\r\n\r\nSERVER: ")
                       + QDir::toNativeSeparators(m_env.ProgramFolder) + QStringLiteral("\r\n")
                       + QStringLiteral("C-USER: ")
                       + (helpFile.isEmpty() ? QStringLiteral("NOT INSTALLED PROPERLY?") : helpFile),
                   applicationTitle(), mbOK, mbDefFirst, mbIconInformation);
}

QString TfwAbout::fetchVersionAnswer()
{
    // Both objects undo their change when the function ends, also when GetText throws, so the
    // marquee and the cursor come back before an error box appears.
    TShowAgain marquee(lbMarquee);
    TScopedCursor hourglass(Qt::WaitCursor);
    // Lets the hidden marquee and the new cursor reach the screen before the request starts.
    QCoreApplication::processEvents();
    return HTTP1.GetText(VersionCheckUrl(m_env.Installation.UpdateServiceAddress));
}

void TfwAbout::lbCheckForUpdatesClick()
{
    int proceed = idNo;
    {
        // The box is hidden for the question only; the end of this block brings it back before the
        // request is made.
        TShowAgain box(this);
        proceed = ShowMessageBox(
            QStringLiteral("This will require an Internet connection.\r\n\r\nDo you want to proceed?"),
            QStringLiteral("Check for Update"), mbYesNo, mbDefFirst, mbIconQuestion);
    }
    if (proceed != idYes)
        return;
    // A connection or HTTP failure goes on to the application's error box.
    const QString answer = fetchVersionAnswer();
    // An empty answer ends the check without a message.
    if (answer.trimmed().isEmpty())
        return;
    // The installed version is taken from the label, which holds product version and service pack
    // together. No result means there is nothing newer to offer.
    const std::optional<QString> offered = OfferedVersion(answer, lbVersion->text());
    if (!offered) {
        ShowMessageBox(QStringLiteral("No new updates are available."), applicationTitle(), mbOK, mbDefFirst,
                       mbIconInformation);
        return;
    }
    // Derived from the offered version; the same string is shown to the user and passed to the
    // download window, so the two agree.
    const QString password = BuildUpdatePassword(*offered);
    const QString question = QStringLiteral("A newer version (") + *offered + QStringLiteral(") is now available.")
        + QStringLiteral("\r\n\r\n") + QStringLiteral("The following password is required: ") + password
        + QStringLiteral("\r\n\r\n") + QStringLiteral("Do you want to download this update now?");
    // The second button, No, is the default here, so a bare Enter does not start a download.
    if (ShowMessageBox(question, applicationTitle(), mbYesNo, mbDefSecond, mbIconQuestion) == idYes)
        downloadServicePack(*offered, password);
}

void TfwAbout::downloadServicePack(const QString& version, const QString& password)
{
    // Lives on the stack, so a RunDownloadWindow hook must be done with the window when it
    // returns. Version, password and target folder are all set before the hook runs.
    TfmDownloadServicePack window(m_env.Installation, m_env.ServicePack);
    window.SetVersion(version);
    window.SetPassword(password);
    window.SetProgramAlias(ProgramAlias);
    window.SetTargetFolder(m_env.TempFolder);
    // The box steps behind the download window while that runs and comes forward afterwards.
    lower();
    m_env.RunDownloadWindow(window);
    raise();
    window.close();
}

// ---- The Help command's entry points -------------------------------------------------------

TfwAbout* ShowInteractiveAboutBox(const TAboutEnvironment& environment)
{
    // An existing box is brought to the front as it is, and the environment passed in is not used.
    if (fwAbout) {
        fwAbout->show();
        fwAbout->raise();
        fwAbout->activateWindow();
        return fwAbout;
    }
    auto* box = new TfwAbout(environment);
    // Before show(), since it changes the window flags.
    box->SetInteractive();
    box->show();
    return box;
}

void CloseInteractiveAboutBox()
{
    // A splash is left open; only a box made interactive is closed.
    if (fwAbout && fwAbout->Interactive())
        fwAbout->close();
}
