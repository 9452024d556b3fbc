#pragma once
// A stand-in for the program's main window in the tests of the windows below
// the shell: it installs itself as their main window while it lives, hosts
// real form windows in its MDI area with the real host and tool buttons, and
// keeps what they ask of it for the tests to read. Where the main window runs
// the event loop or routes a notice, this one does the same.
#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "foundation/MainWindowServices.h"
#include "frame/FormWindowHost.h"

class QMdiArea;
class QMenu;
class QToolBar;
class TTaxChild;

class TFakeMainWindow : public QMainWindow, public TMainWindowServices {
public:
    TFakeMainWindow();
    ~TFakeMainWindow() override;

    TFormWindowHost& Forms() { return *FForms; }
    // The host's commands, as the main window forwards them.
    void OpenFormWindow(int formTypeRow) { FForms->OpenFormWindow(formTypeRow); }
    TTaxChild* FormWindowOfRow(int formTypeRow) const { return FForms->FormWindowOfRow(formTypeRow); }
    void CenterChildWindow(QWidget* child) { FForms->CenterChildWindow(child); }
    void LocateActiveClient() { FForms->LocateActiveClient(); }
    QStringList& AcceptedFormPasswords() { return FForms->AcceptedFormPasswords(); }
    int FormWindowCount() const;

    TToolButton* Button(TFormButton button) const { return FormButton(button); }
    QMdiArea* MdiArea() const { return FArea; }
    QMenuBar* Bar() const { return menuBar(); }
    bool ToolbarEnabled() const;
    void SetClosing(bool closing) { FClosing = closing; }
    // The one-shot client-dialog page request, taken as the client dialog does.
    bool TakeClientDialogRequest(TClientDialogRequest page);

    // What the windows asked, for the tests to read.
    QStringList Notifications;   // "title|text", in order
    bool TrayShowsBalloons = false; // as offscreen: no tray, the notices go to the pane
    QStringList Balloons;        // "title|text" of each balloon shown
    QString MessagePane;         // the message pane's text
    QColor MessagePaneColor;     // invalid: the pane's own colour
    QString ReturnCountPane;     // the return count pane's caption
    int MeterMax = 0;
    int MeterValue = 0;
    bool MeterVisible = false;
    QStringList SavedSections;
    QStringList PrintMailFields;
    QString ExploreFolder;
    QList<QUrl> OpenedLinks;
    int ClientRegisterOpened = 0;
    QStringList TransmitterRequests; // the sender's name of each request
    int SettingsReloaded = 0;
    // Runs at each meter step once set: a test makes a walk fail at its n-th row.
    std::function<void()> OnMeterStep;
    // What opening a link answers; unset: opened.
    std::function<bool(const QUrl&)> LinkOpener;

    // TMainWindowServices
    QWidget* Window() override { return this; }
    void ShowNotification(const QString& title, const QString& text) override;
    void ShowProgressNotice(const QString& title, const QString& text, int threshold, int count) override;
    void SetMessagePaneText(const QString& text) override;
    void ClearMessagePane() override;
    void SetMessagePaneColor(const QColor& color) override;
    void ShowReturnCount(int count) override;
    void ShowTinMatchStatus(bool applies, const QString& result, int controlNumber) override;
    void MeterStart(int maximum) override;
    void MeterStep() override;
    void MeterHide() override;
    int MeterMaximum() const override { return MeterMax; }
    TToolButton* FormButton(TFormButton button) const override;
    QList<TToolButton*> FormCommandButtons() const override;
    void SetToolbarEnabled(bool enabled) override;
    QList<QWidget*> FormWindows() const override;
    QMdiSubWindow* ActiveSubWindow() const override;
    void ForgetFormWindow(QWidget* window) override;
    void RemoveWindowMenus(const QList<QMenu*>& menus) override;
    void CheckFormPassword(int row, const QString& storedPassword, const QString& clientId) override;
    bool Closing() const override { return FClosing; }
    void OpenClientRegister() override { ++ClientRegisterOpened; }
    void RequestClientDialogPage(TClientDialogRequest page, bool value) override;
    void OpenTransmitterWindow(const QString& requestedBy) override { TransmitterRequests << requestedBy; }
    void ReloadSettings() override;
    void SaveSettings(const QString& section) override;
    bool OpenWebLink(const QUrl& url) override;
    void ShowHelpTopic(int topic) override { HelpTopics << topic; }
    void OpenUspsLookup() override;
    void CopyPathToClipboard(const QString& path) override;
    void SetPrintMailFields(const QStringList& fields) override { PrintMailFields = fields; }
    void SetExploreFolder(const QString& folder) override { ExploreFolder = folder; }

    QList<int> HelpTopics; // the help pages asked for, in order
    // The TIN-match pane's last state.
    struct TTinMatch {
        bool Applies = false;
        QString Result;
        int ControlNumber = 0;
    } TinMatch;

private:
    void RefreshFormWindow();

    QMdiArea* FArea = nullptr;
    QMenu* FModuleMenu = nullptr;
    QToolBar* FToolbar = nullptr;
    QList<TToolButton*> FButtons; // in TFormButton order
    std::unique_ptr<TFormWindowHost> FForms;
    bool FClosing = false;
    bool FClientDialogRequests[5] = {};
};
