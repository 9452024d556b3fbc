#pragma once
// What the client windows take from the main window, which lives above them:
// its settings, its form windows and its notices, handed in as values and
// callbacks so that this subsystem needs nothing of the shell. An empty
// callback does nothing (or answers false, 0, "").
#include <QString>
#include <functional>

#include "foundation/MainWindowServices.h"

class TReport;

struct TClientServices {
    QString SessionId;
    QString WindowsUserName;
    // The vendor's forms-list page, an installation setting.
    QString VendorFormsPage;

    std::function<bool()> SuppressDashes;
    std::function<bool()> ConfirmDeletes;
    std::function<bool()> CapitalizeFirst;
    std::function<bool()> EnterIsTab;
    std::function<bool()> AutoMaticReturn;
    std::function<bool()> AutoSelect;
    std::function<QString()> TextDirectory;
    std::function<void(const QString&)> SetTextDirectory;
    std::function<QString()> ExportDir;

    // The main window's form windows.
    std::function<int()> FormWindowCount;
    // The form name of the active MDI child when it is a form window, else "".
    std::function<QString()> ActiveFormName;
    // The main window's opener of a form-type row (0 to 28).
    std::function<void(int formTypeRow)> OpenFormWindow;
    std::function<void()> PopupFormsMenu;
    // The width the register takes when its stored one is unusable.
    std::function<int()> DefaultRegisterWidth;

    std::function<void(const QString& title, const QString& text)> ShowNotification;
    std::function<void(int topic)> ShowHelpTopic = ShowHelpTopicPage;
    std::function<void(const QString& url)> OpenUrl;

    // The transmitter window's: the per-user browser choice (the setter also
    // saves the "Desktop" section), the settings reloaded, the Caps Lock
    // notice, the message pane (empty clears it) and the web addresses of the
    // installation (https).
    std::function<bool()> IntegratedBrowser;
    std::function<void(bool)> SetIntegratedBrowser;
    std::function<void()> LoadSettings;
    std::function<void()> ShowCapsLockNotice;
    std::function<void(const QString& text)> ShowMessagePane;
    QString IrsHomePage;
    QString IrsEfilePage;
    QString SsaEmployerPage;
    QString SsaBsoPage;
    QString Form4419FaxNumber;
    // The printers chosen by the printer configuration: the one that prints
    // forms (DotForm, GDIForm or LaserForm) and the one that prints reports.
    std::function<QString()> FormPrinterName;
    std::function<QString()> ReportPrinterName;
    // Shows a report and returns once its preview is closed; empty: the
    // program's preview window on the program printer.
    std::function<void(TReport& report)> PreviewReport;
    // The folder the main window's next Explore command opens.
    std::function<void(const QString& folder)> SetExploreFolder;

    // Reads a page request and clears it.
    std::function<bool(TClientDialogRequest)> TakeClientDialogRequest;
};

// Helpers that read a callback, with the empty callback's answer.
inline bool ClientServiceFlag(const std::function<bool()>& flag)
{
    return flag ? flag() : false;
}
inline QString ClientServiceText(const std::function<QString()>& text)
{
    return text ? text() : QString();
}
