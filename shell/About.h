#pragma once
// The About box: the program's picture, version, reporting year and copyright
// line. It stands as the splash screen while the program starts, and opens
// from the Help menu in its interactive mode, where the user can check for a
// newer version and download it.
//
// The box knows nothing of the main window: what it shows and the services it
// calls come in a TAboutEnvironment.
#include <QList>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

#include "foundation/InstallSettings.h"
#include "shell/uDownloadServicePack.h"

class QFrame;
class QLabel;
class QTimer;

// The texts of the running program's version block.
struct TProgramVersion {
    QString LegalCopyright;
    QString VersionText; // ProductVersion followed directly by ServicePack
};
// Nothing when the block cannot be read.
std::optional<TProgramVersion> ReadProgramVersion();

struct TAboutEnvironment {
    TInstallSettings Installation;
    QString ProgramFolder; // shown as the server folder
    QString HelpFilePath;  // where this user's help file is installed; empty when unknown
    QString TempFolder;    // where a service pack is downloaded to
    TServicePackHooks ServicePack;

    // Empty functions take the program's own behaviour.
    std::function<std::optional<TProgramVersion>()> ReadVersion; // ReadProgramVersion
    std::function<void()> EndProgram;                          // ends the process
    std::function<void(const QUrl&)> OpenUrl;                  // the desktop's browser or mail program
    std::function<void(TfmDownloadServicePack&)> RunDownloadWindow; // shows it modally
};

// The environment of the running program: its installation settings and
// folders. The main window adds its services (ServicePack hooks).
TAboutEnvironment DefaultAboutEnvironment();

// The bursts of the little star over the picture, driven by a 100 ms timer.
// Nothing moves for the first 50 ticks; then each burst shows pictures 1, 2
// and 3, clears, and ends on its fifth frame. After burst k the counter runs
// on past k * 50 + 4 before the next burst starts, so the pauses grow; ten
// bursts in all.
class TBurstAnimation {
public:
    static constexpr int kStartDelay = 50;
    static constexpr int kPauseStep = 50;
    static constexpr int kBurstCount = 10;
    static constexpr int kNoChange = -1;
    static constexpr int kClear = 0;

    void Start();
    // The picture to show now: 1 to 3, kClear, or kNoChange.
    int Tick();
    bool Running() const { return m_running; }
    int Frame() const { return m_frame; }
    int Bursts() const { return m_bursts; }
    int Delay() const { return m_delay; }

private:
    bool m_running = false;
    int m_delay = 0;
    int m_frame = 0;
    int m_bursts = 0;
};

// A line of text that scrolls from right to left.
class TMarquee : public QWidget {
public:
    TMarquee(const QString& text, int scrollDelayMs, QWidget* parent = nullptr);
    QString Text() const { return m_text; }
    // Where the text starts now; it starts whole at the left edge, so a
    // splash whose loop is busy still reads in full.
    int TextLeft() const { return width() - m_offset; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_text;
    QTimer* m_timer;
    int m_offset = 0;
};

class TfwAbout;
// The one About box, while it exists.
extern TfwAbout* fwAbout;

class TfwAbout : public QWidget {
public:
    // Reads the version; when it is unavailable says so and ends the program.
    explicit TfwAbout(TAboutEnvironment environment, QWidget* parent = nullptr);
    ~TfwAbout() override;

    // From splash mode to the box of the Help menu; before it is shown.
    void SetInteractive();
    bool Interactive() const { return m_interactive; }

    void lbTaxYearClick();
    void lbCheckForUpdatesClick();
    void lbWebSiteClick();
    void lbSupportEmailClick();
    void BurstTimerTimer();

    const TBurstAnimation& Burst() const { return m_burst; }
    THttpClient& Http() { return HTTP1; }

    QFrame* pnAbout;
    QLabel* imgPicture;
    QLabel* imgBurst;
    QLabel* lbVersionCaption;
    QLabel* lbVersion;
    QLabel* lbTaxYear;
    QLabel* lbLegalCopyright;
    QLabel* lbWebSite;
    QLabel* lbSupportEmail;
    QLabel* lbCheckForUpdates;
    TMarquee* lbMarquee;
    QTimer* BurstTimer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void buildControls();
    void fillFromVersion();
    QString fetchVersionAnswer();
    void downloadServicePack(const QString& version, const QString& password);
    void setTaxYearUnderlined(bool underlined);

    TAboutEnvironment m_env;
    THttpClient HTTP1;
    QList<QPixmap> m_burstImages; // icons 3, 4, 5 and 6
    TBurstAnimation m_burst;
    bool m_interactive = false;
};

// Help > "About Formwell (Check for Updates)": brings an open box to the
// front, or opens a new one in interactive mode.
TfwAbout* ShowInteractiveAboutBox(const TAboutEnvironment& environment);
// Closes the box when it was opened from the Help menu (not the splash).
void CloseInteractiveAboutBox();
