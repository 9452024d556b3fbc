#pragma once
// What the windows below the shell ask of the main window, which lives above
// them. The main window installs itself while it lives; tests may install a
// fake. With none installed, MainWindow() is nullptr and the callers do
// without it.
#include <QEvent>
#include <QList>
#include <QString>
#include <QStringList>

class QColor;
class QMdiSubWindow;
class QMenu;
class QUrl;
class QWidget;
class TToolButton;

// Posted to the active form window: refresh its hints and settings, and
// refresh its table after the main window changed its records.
// The numbers are the first user message + 400 and + 401 of the message table.
inline constexpr QEvent::Type RefreshSettingsEvent = QEvent::Type(1424);
inline constexpr QEvent::Type RefreshTableEvent = QEvent::Type(1425);

// A form window keeps its form-type row in this property.
inline constexpr char FormWindowTagProperty[] = "Tag";

// The one-shot requests that open the next client dialog on a given page.
enum class TClientDialogRequest { RoutingNumber, StateId, Customize, Instructions1098T, Setup1098 };

// The shared tool bar's buttons that a form window binds; the first nine in
// the order of the form window's tool bar slots.
enum class TFormButton { New, Locate, Delete, Totals, ControlReport, PrintForms, Efile, Save, Cancel,
                         First, Prior, Next, Last };

class TMainWindowServices {
public:
    virtual ~TMainWindowServices() = default;

    // The parent of dialogs, progress and preview windows.
    virtual QWidget* Window() = 0;

    // Notices and panes; a notice with either text empty hides the current one.
    virtual void ShowNotification(const QString& title, const QString& text) = 0;
    virtual void ShowProgressNotice(const QString& title, const QString& text, int threshold, int count) = 0;
    virtual void SetMessagePaneText(const QString& text) = 0;
    virtual void ClearMessagePane() = 0;
    virtual void SetMessagePaneColor(const QColor& color) = 0;
    virtual void ShowReturnCount(int count) = 0;
    virtual void ShowTinMatchStatus(bool applies, const QString& result, int controlNumber) = 0;

    // The progress meter of the status bar: Start shows it at 0 of maximum.
    virtual void MeterStart(int maximum) = 0;
    virtual void MeterStep() = 0;
    virtual void MeterHide() = 0;
    virtual int MeterMaximum() const = 0;

    // The shared tool bar.
    virtual TToolButton* FormButton(TFormButton button) const = 0;
    virtual QList<TToolButton*> FormCommandButtons() const = 0;
    virtual void SetToolbarEnabled(bool enabled) = 0;

    // The form windows, oldest first, and the active MDI child.
    virtual QList<QWidget*> FormWindows() const = 0;
    virtual QMdiSubWindow* ActiveSubWindow() const = 0;
    // A closing form window is forgotten, and its menus leave the bar.
    virtual void ForgetFormWindow(QWidget* window) = 0;
    virtual void RemoveWindowMenus(const QList<QMenu*>& menus) = 0;
    // Asks a form password when one is set and not yet accepted; aborts the
    // command silently on Cancel, with "Access denied!" on a wrong one.
    virtual void CheckFormPassword(int row, const QString& storedPassword, const QString& clientId) = 0;
    // True while the main window closes: the last form window then opens nothing.
    virtual bool Closing() const = 0;

    // Other windows of the program.
    virtual void OpenClientRegister() = 0;
    virtual void RequestClientDialogPage(TClientDialogRequest page, bool value) = 0;
    // The transmitter window, modally; the sender's name asks for a page.
    virtual void OpenTransmitterWindow(const QString& requestedBy) = 0;

    // The settings: loaded again and applied, or one section saved.
    virtual void ReloadSettings() = 0;
    virtual void SaveSettings(const QString& section) = 0;

    // The desktop.
    virtual bool OpenWebLink(const QUrl& url) = 0;
    // The help page of a topic, as Help Topics opens it; ends the command
    // saying why when it cannot.
    virtual void ShowHelpTopic(int topic) = 0;
    virtual void OpenUspsLookup() = 0;
    virtual void CopyPathToClipboard(const QString& path) = 0;
    // The folder the next Explore command opens; empty: the program folder.
    virtual void SetExploreFolder(const QString& folder) = 0;
    // The fields of the print-and-mail service's next order.
    virtual void SetPrintMailFields(const QStringList& fields) = 0;
};

TMainWindowServices* MainWindow();
void SetMainWindow(TMainWindowServices* window);

// The parent of a dialog or a progress window: the main window, nullptr without one.
QWidget* MainWindowParent();

// The help page of a topic through the main window; without one, says it is not there.
void ShowHelpTopicPage(int topic);
// A web page (or mail address) in the desktop's program; when none opens it,
// ends the command saying that no web browser is set up.
void ShowWebPage(const QUrl& url);
QString NoWebBrowserText(const QUrl& url);

// A notice through the main window; nothing without one.
void ShowMainNotification(const QString& title, const QString& text);
