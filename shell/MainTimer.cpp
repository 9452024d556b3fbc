// The main window's one-second timer, the state of its commands, and the
// notices and panes through which the other windows talk to the user.
#include "shell/Main.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include "clients/LocCli.h"
#include "clients/uTransmitter.h"
#include "foundation/Prompter.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "shell/About.h"
#include "foundation/InstallSettings.h"
#include "shell/ProgramMain.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "foundation/ToolButton.h"
#include "shell/uFormsDivision.h"

// The position is the result code: TinMatchPaneState looks up code "3" as entry 3, "TIN and Name
// combination does not match IRS records". Reordering the entries would change what the codes say.
const std::array<QString, 9> TinMatchResultTexts = {
    QStringLiteral("TIN and Name combination matches IRS records"),
    QStringLiteral("Missing TIN or TIN not 9-digit numeric"),
    QStringLiteral("TIN entered is not currently issued"),
    QStringLiteral("TIN and Name combination does not match IRS records"),
    QStringLiteral("Invalid TIN Matching request"),
    QStringLiteral("Duplicate TIN Matching request"),
    QStringLiteral("TIN and Name combination matches IRS SSN records"),
    QStringLiteral("TIN and Name combination matches IRS EIN records"),
    QStringLiteral("TIN and Name combination matches IRS SSN and EIN records"),
};

namespace {

// Glyphs of the TIN-matching pane, by number of the menu images.
constexpr int kGlyphTinMatched = 76;
constexpr int kGlyphTinFailed = 77;
// Stands both for a TIN without a result and for result code 5.
constexpr int kGlyphTinReady = 78;
constexpr int kGlyphTinNotApplicable = 79;

QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

// Works from its arguments alone and touches no widget; ShowTinMatchStatus puts the outcome on the
// pane. The tests run in order: not applicable first, then no control number, then the result
// code.
TTinMatchPane TinMatchPaneState(bool applies, const QString& result, int controlNumber)
{
    TTinMatchPane pane;
    if (!applies) {
        pane.Glyph = kGlyphTinNotApplicable;
        pane.Hint = QStringLiteral("TIN Matching does not apply|");
        pane.Enabled = pane.GlyphVisible = true;
        return pane;
    }
    // Minus one means there is no control number: the pane goes back as constructed, with no glyph
    // or hint chosen here.
    if (controlNumber == -1)
        return pane;
    // Trimmed so that a padded " 3 " is treated like "3" in the comparisons below.
    const QString code = result.trimmed();
    if (!code.isEmpty()) {
        pane.Hint = QStringLiteral("TIN Matching Result = ") + code;
        bool isNumber = false;
        const int number = code.toInt(&isNumber);
        // A code that is not a number, or lies outside 0 to 8, keeps the bare code as its hint
        // without an explanation.
        if (isNumber && number >= 0 && number < int(TinMatchResultTexts.size()))
            pane.Hint += u'~' + TinMatchResultTexts[number];
    }
    // Code 5, a duplicate request, is treated like a missing result. The hint built above is
    // replaced, so the text of entry 5 does not reach the pane.
    if (code.isEmpty() || code == u"5") {
        pane.Glyph = kGlyphTinReady;
        pane.Hint = QStringLiteral("TIN is ready for testing against IRS records");
    } else {
        pane.Glyph = code == u"0" ? kGlyphTinMatched : kGlyphTinFailed;
    }
    // Added to either hint. Result "3" with control number 17 gives "TIN Matching Result = 3~TIN
    // and Name combination does not match IRS records|Bulk TIN Control # 17".
    pane.Hint += QStringLiteral("|Bulk TIN Control # ") + QString::number(controlNumber);
    pane.Enabled = pane.GlyphVisible = true;
    return pane;
}

// The hint has a short part before the bar and a longer one after it: for ABC, "Active Client =
// ABC|Client on line: ABC".
TClientPane ActiveClientPane(const QString& clientId)
{
    if (clientId.isEmpty())
        return {QStringLiteral("NO CLIENT"), QStringLiteral("NO CLIENT ACTIVE|No client on line")};
    return {clientId, QStringLiteral("Active Client = ") + clientId + QStringLiteral("|Client on line: ") + clientId};
}

// ---- The timer ----------------------------------------------------------------------------

void TfwMain::Timer1Timer()
{
    // The pane and the commands are refreshed on each tick from the session state, so code that
    // changes the active client need not update them itself.
    ShowActiveClient();
    UpdateCommandState();
    if (UpdateCheck.Tick(DesktopSettings().CheckForUpdates))
        RunAutomaticUpdateCheck();
    // Each offer waits for the About box to close and then runs once, because its method sets the
    // flag that is tested here.
    if (!FormsDivisionOffered && !AboutBoxOpen())
        OfferFormsDivision();
    pnFormsDivision->setEnabled(true);
    if (!TipOffered && !AboutBoxOpen())
        OfferTipOfTheDay();
}

void TfwMain::ShowActiveClient()
{
    const TClientPane pane = ActiveClientPane(SessionState().ActiveClientId);
    pnClientOnLine->setText(pane.Caption);
    pnClientOnLine->SetHint(pane.Hint);
    // Two extra X's are measured with the caption to leave a margin. The width is fixed anew each
    // time because client IDs differ in length.
    pnClientOnLine->setFixedWidth(fontMetrics().horizontalAdvance(pane.Caption + QStringLiteral("XX")));
}

void TfwMain::UpdateCommandState()
{
    // A client alone is not enough: until StartupComplete is set the Forms menu and its button
    // stay disabled.
    const bool formsAvailable = !SessionState().ActiveClientId.isEmpty() && StartupComplete;
    muMainForms->menuAction()->setEnabled(formsAvailable);
    sbForms->setEnabled(formsAvailable);
    sbForms->SetHint(formsAvailable ? QStringLiteral("Open a form for client ") + Quoted(SessionState().ActiveClientId)
                                          + QStringLiteral("|Open a form")
                                    : QString());

    const bool formsOpen = FormWindowCount() > 0;
    // The register window may not exist yet. A client can be released only when no form window is
    // open.
    if (fwLocateClient) {
        const bool canRelease = !SessionState().ActiveClientId.isEmpty() && !formsOpen;
        fwLocateClient->bReleaseClient->setEnabled(canRelease);
        const QString hint = canRelease ? QStringLiteral("Release client ") + Quoted(SessionState().ActiveClientId) + u'|' : QString();
        // A tool tip has no long part, so it is cut at the bar: Release client "ABC"| loses its
        // last character. With an empty hint indexOf gives -1, and left(-1) returns the whole,
        // empty string.
        fwLocateClient->bReleaseClient->setToolTip(hint.left(hint.indexOf(u'|')));
    }
    // With the last form window gone, the panes that describe a form are switched off and the menu
    // titles get their first letters back as access keys.
    if (!formsOpen) {
        for (TStatusPane* pane : {pnTINStatus, pnInformation}) {
            pane->setEnabled(false);
            pane->SetGlyphVisible(false);
            pane->SetHint(QString());
        }
        sbDueDates->setEnabled(false);
        sbDueDates->SetHint(QString());
        // Accepted passwords do not carry over to forms opened later, after all form windows have
        // been closed.
        AcceptedFormPasswords().clear();
        muMainForms->setTitle(QStringLiteral("&Forms"));
        muMainModule->setTitle(QStringLiteral("&Module"));
        muMainPreferences->setTitle(QStringLiteral("&Preferences"));
        if (fwLocateClient && fwLocateClient->isVisible())
            fwLocateClient->UpdateActions();
    } else {
        // The form windows' own menus use the first letters.
        muMainForms->setTitle(QStringLiteral("Fo&rms"));
        muMainModule->setTitle(QStringLiteral("Mod&ule"));
        muMainPreferences->setTitle(QStringLiteral("Pr&eferences"));
        // Only the information pane is switched on here. The TIN pane waits for
        // ShowTinMatchStatus, which knows whether the form has anything to show.
        pnInformation->setEnabled(true);
        pnInformation->SetGlyphVisible(true);
        sbDueDates->setEnabled(true);
    }
    // Only disables: a button that has a click handler keeps whatever state it was given
    // elsewhere.
    for (TToolButton* button : FormCommandButtons())
        if (!button->HasClickHandler())
            button->setEnabled(false);
}

void TfwMain::RunAutomaticUpdateCheck()
{
    // No tick may start another round while the request is under way. The missing-version branch
    // and the block around the request both start the timer again.
    Timer1->stop();
    const std::optional<TProgramVersion> version = ReadProgramVersion();
    if (!version) {
        Timer1->start();
        return;
    }
    std::optional<TUpdateNotice> notice;
    {
        // The inner block ends the busy cursor before the pane is cleared and a notice is shown.
        TScopedCursor cursor(Qt::BusyCursor);
        SetMessagePaneText(CheckingForUpdatesText());
        // The leading colons pick the free function; without them the name would mean this method.
        notice = ::RunAutomaticUpdateCheck(
            HTTP1, VersionCheckUrl(LoadInstallSettings().UpdateServiceAddress), version->VersionText);
        Timer1->start();
    }
    // Takes the checking text away before the notice, which may be routed to the same pane.
    ClearMessagePane();
    if (notice)
        ShowNotification(notice->Title, notice->Text);
}

void TfwMain::OfferTipOfTheDay()
{
    // Set before the dialog runs, so that ticks arriving while it is open do not offer the tip
    // again.
    TipOffered = true;
    if (Tips1.ReadSettings())
        Tips1.Execute();
}

bool TfwMain::AboutBoxOpen() const
{
    // Relies on fwAbout being null whenever the box is closed; a pointer left behind would hold
    // back both offers of the timer.
    return fwAbout != nullptr;
}

int TfwMain::ScreenWidth() const
{
    // Without a screen the width counts as 0 instead of following a null pointer.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().width() : 0;
}

// ---- Notices --------------------------------------------------------------------------------

void TfwMain::SetTrayNotices(std::unique_ptr<TTrayNotices> tray)
{
    // The window takes ownership, and a tray set earlier is destroyed here.
    FTray = std::move(tray);
}

// RouteNotification decides where a notice goes and this method carries it out. Callers pass two
// empty strings when they have nothing to announce, for instance before opening another window.
void TfwMain::ShowNotification(const QString& title, const QString& text)
{
    const TNoticeRoute route =
        RouteNotification(title, text, FTray && FTray->CanShowBalloons(), ScreenWidth(), fmFormsDivision != nullptr);
    if (route.ClearPaneFirst)
        ClearMessagePane();
    // FTray is not tested again in the balloon cases, so RouteNotification must choose them only
    // when a tray has been set.
    switch (route.Kind) {
    case TNoticeRoute::ShowBalloon:
        FTray->ShowBalloon(route.Title, route.Text, route.Icon, route.Milliseconds);
        break;
    case TNoticeRoute::HideBalloon:
        FTray->HideBalloon();
        break;
    case TNoticeRoute::PaneText:
        HoldPaneNotice(route.Text, route.Milliseconds);
        break;
    case TNoticeRoute::ClearPane:
        ClearMessagePane();
        break;
    }
}

void TfwMain::ShowProgressNotice(const QString& title, const QString& text, int threshold, int count)
{
    // The routing calls back into this window. The repaint that follows draws the pane at once,
    // even if the caller is in a loop that handles no events.
    RouteProgressNotice(*this, title, text, threshold, count, ScreenWidth());
    pnMessages->repaint();
}

// The pane is painted at once, without handling other events: a hint comes
// from inside a menu's or a control's own event, which must finish first.
void TfwMain::SetMessagePaneText(const QString& text)
{
    // New text cancels the held notice, otherwise its timer would still be running for a text that
    // has gone.
    ForgetPaneNotice();
    pnMessages->setText(text);
    pnMessages->repaint();
}

void TfwMain::ClearMessagePane()
{
    ForgetPaneNotice();
    PaintMessagePane(QString());
}

// The pane back in its own colours with that text, the held notice kept.
void TfwMain::PaintMessagePane(const QString& text)
{
    pnMessages->setText(text);
    // An empty palette drops the colours set by SetMessagePaneColor. FMessagePaneColor is reset
    // with it; if it kept the old colour, the next request for that colour would be skipped as
    // unchanged.
    pnMessages->setPalette(QPalette());
    FMessagePaneColor = QColor();
    pnMessages->repaint();
}

void TfwMain::HoldPaneNotice(const QString& text, int milliseconds)
{
    // Must come before FPaneNotice is set, because SetMessagePaneText forgets the held notice.
    SetMessagePaneText(text);
    FPaneNotice = text;
    // Created at the first notice and owned by the window. Connecting only here keeps a single
    // handler on the timer.
    if (!FPaneNoticeTimer) {
        FPaneNoticeTimer = new QTimer(this);
        FPaneNoticeTimer->setSingleShot(true);
        connect(FPaneNoticeTimer, &QTimer::timeout, this, [this] {
            // Compared before ForgetPaneNotice empties FPaneNotice. If other text has taken the
            // pane meanwhile, it is left alone.
            const bool shown = pnMessages->text() == FPaneNotice;
            ForgetPaneNotice();
            if (shown)
                PaintMessagePane(QString());
        });
    }
    // Starting a running timer restarts it, so a second notice gets its full time.
    FPaneNoticeTimer->start(milliseconds);
}

// Clears the text and stops the timer together, so that a stopped notice cannot expire later. The
// timer is null until the first notice is held.
void TfwMain::ForgetPaneNotice()
{
    FPaneNotice.clear();
    if (FPaneNoticeTimer)
        FPaneNoticeTimer->stop();
}

void TfwMain::SetMessagePaneColor(const QColor& color)
{
    if (FMessagePaneColor == color)
        return;
    FMessagePaneColor = color;
    // Starts from the pane's present palette, so roles other than background and text keep their
    // colours.
    QPalette palette = pnMessages->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, Qt::white);
    pnMessages->setPalette(palette);
}

void TfwMain::ShowReturnCount(int count)
{
    pnReturnCount->setText(ReturnCountCaption(count));
    QPalette palette = pnReturnCount->palette();
    // The colour comes from a default palette and not from the pane's own, which may still hold
    // the colour of the previous count.
    palette.setColor(QPalette::Window, QPalette().color(count == 0 ? QPalette::Button : QPalette::ToolTipBase));
    pnReturnCount->setPalette(palette);
    // Painted at once, even in a long run. Running the event loop here instead
    // re-entered whoever changed the data: a form window activated while the main
    // window was being shown at start lost the widgets that loop deleted.
    if (pnReturnCount->isVisible())
        pnReturnCount->repaint();
}

// Switches the pane on but not off: a state that is not enabled leaves the pane as it was.
// UpdateCommandState turns it off once no form window is open.
void TfwMain::ShowTinMatchStatus(bool applies, const QString& result, int controlNumber)
{
    const TTinMatchPane state = TinMatchPaneState(applies, result, controlNumber);
    pnTINStatus->SetGlyphIndex(state.Glyph);
    pnTINStatus->SetHint(state.Hint);
    if (state.Enabled)
        pnTINStatus->setEnabled(true);
    if (state.GlyphVisible)
        pnTINStatus->SetGlyphVisible(true);
}

// Caps Lock has no portable state query here, so the notice never shows.
void TfwMain::ShowCapsLockNotice() {}

void TfwMain::CapsLockTimerExpired()
{
    // Without this test an expiring timer could clear a notice that has nothing to do with Caps
    // Lock.
    if (!CapsLockNoticeShown)
        return;
    ShowNotification(QString(), QString());
    CapsLockNoticeShown = false;
}

// ---- Hints of the panes ----------------------------------------------------------------------

void TfwMain::pnDateTimeMouseEnter()
{
    // Starts with the bar, so the short part is empty. The date is read at each entry and stays
    // right past midnight.
    pnDateTime->SetHint(u'|' + QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
}

void TfwMain::pnMessagesMouseEnter()
{
    const QString caption = pnMessages->text();
    pnMessages->SetHint(caption.isEmpty() ? QStringLiteral("Message Panel:~Helpful hints and messages display here|")
                                          : caption + u'|');
}

void TfwMain::pnReturnCountMouseEnter()
{
    if (pnReturnCount->text().isEmpty()) {
        pnReturnCount->SetHint(QString());
        return;
    }
    QString hint = QStringLiteral("Total ");
    if (QWidget* form = ActiveFormWindow()) {
        bool tagged = false;
        // The tag is a row number of the form type table. A window without the property converts
        // to 0, so tagged is needed to tell it from a true row 0.
        const int row = form->property(FormWindowTagProperty).toInt(&tagged);
        if (tagged && row >= 0 && row < FormTypeCount)
            hint += QString(FormTypeRow(row).FormName) + u' ';
    }
    // With a tagged form and client ABC the hint reads: Total <form name> returns recorded for
    // client "ABC".
    pnReturnCount->SetHint(hint + QStringLiteral("returns recorded for client ") + Quoted(SessionState().ActiveClientId) + u'|');
}

// ---- Commands ----------------------------------------------------------------------------------

void TfwMain::CloseAboutBox()
{
    ShowNotification(QString(), QString());
    CloseInteractiveAboutBox();
}

void TfwMain::muMainModuleClientManagementClick()
{
    CloseAboutBox();
    if (!fwLocateClient)
        return;
    // showNormal also brings back a minimized window; raise puts it above its siblings.
    fwLocateClient->showNormal();
    fwLocateClient->raise();
}

void TfwMain::muMainModuleTransmitterClick(const QString& requestedBy)
{
    CloseAboutBox();
    if (!FWDM || !FWDM->ZOZEVidiRuroBase.connected())
        return;
    // Without a register window, default-constructed services are passed in its place.
    TfmTransmitterInformation window(fwLocateClient ? fwLocateClient->Services() : ClientRegisterServices(), this);
    if (TransmitterTccFocus)
        window.SetFocusTcc();
    // The request holds for one opening only and is cleared whether or not it was set.
    TransmitterTccFocus = false;
    // The argument is the name of the button that asked. These calls come after SetFocusTcc, and
    // an unknown name leaves the focus as it is.
    if (requestedBy == QLatin1StringView("bEditCorrespondenceInformation"))
        window.SetFocusCompany();
    else if (requestedBy == QLatin1StringView("bEditSubmitter"))
        window.SetFocusSubmitter();
    else if (requestedBy == QLatin1StringView("bEditSubmitterContact"))
        window.SetFocusSubmitterContact();
    Prompter().RunDialog(window);
    // With no form open the register is brought forward again, so the user does not return to an
    // empty main window.
    if (FormWindowCount() == 0)
        muMainModuleClientManagementClick();
}

void TfwMain::sbFormsClick()
{
    if (!sbForms->isEnabled() && SessionState().ActiveClientId.isEmpty())
        return;
    popupForms->popup(sbForms->mapToGlobal(QPoint(-5, 0)));
}

void TfwMain::sbExitClick()
{
    // Closes one thing per click: the active window, else the last one in the list, and the
    // program only when no form window is left.
    if (QMdiSubWindow* sub = MdiClient->activeSubWindow())
        sub->close();
    else if (FormWindowCount() > 0)
        MdiClient->subWindowList().last()->close();
    else
        close();
}

void TfwMain::sbExitMouseMove()
{
    // Follows what the exit button would act on: a form's title while one is active, otherwise the
    // program.
    QWidget* form = ActiveFormWindow();
    sbExit->SetHint(form ? QStringLiteral("Close ") + form->windowTitle() + QStringLiteral(" (F10)|Close (F10)")
                         : QStringLiteral("Exit Formwell"));
}
