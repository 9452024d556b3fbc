// The tools around the upload of the e-file output: the transmittals' folders
// on the clipboard, their filers, renaming them to the agency's names, and
// the agencies' portals.
#include "shell/Main.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

#include "foundation/DesktopLinks.h"
#include "foundation/EfileFolders.h"
#include "foundation/InstallSettings.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "platform/Abort.h"
#include "shell/BulkTinRequest.h"

namespace {

// Everything that differs between the transmittals, so that one method each can copy, view and
// rename all of them.
struct TTransmittalKind {
    const char* CopyItem;
    const char* FolderValue;
    // Points into ProgramFolders() instead of holding a copy, so a folder changed later is used at
    // the next call.
    QString* DefaultFolder;
    const char* FileName;
    // Viewing
    const char* ViewItem;
    // Must end with a closing parenthesis: ViewTransmittalFilers cuts off the last character to
    // add the lower-case name. The same holds for RenameFilter.
    const char* ViewFilter;
    const char* ViewTitle;
    // Stands between the chosen file's name and the quoted required name in the error message,
    // hence the spaces at both ends.
    const char* Article;
    // Renaming
    const char* RenameItem;
    const char* RenameFilter;
    const char* RenameTitle;
    const char* RenamePrompt;
};

// The positions matter: ConnectPortalCommands passes them as kind numbers, the FIRE portal uses
// row 0 and the SSA portal row 1. Rows 1 and 2 share the file name W2REPORT, so only the folder
// tells those files apart. The folder addresses are taken when the table is built, so
// ProgramFolders() has to return the same object throughout.
const TTransmittalKind kMainPortalsKinds[] = {
    {"muMainModuleCopyPathIRS", "IRSTAXDIR", &ProgramFolders().IrsDir, "IRSTAX", "muMainModuleViewIRS", "IRS Transmittal (IRSTAX)",
     "Locate Transmittal IRSTAX", " is not an ", "muMainModuleRenameIRSTAX", "IRSTAX (Pub. 1220 compliant) (IRSTAX)",
     "Locate the IRSTAX file to be renamed...", "Enter the IRS FILE NAME:"},
    {"muMainModuleCopyPathW2", "W2REPORTDIR", &ProgramFolders().SsaW2Dir, "W2REPORT", "muMainModuleViewW2", "W2 Transmittal (W2REPORT)",
     "Locate (W2) Transmittal W2REPORT", " is not a ", "muMainModuleRenameW2REPORT",
     "W2REPORT (EFW2 compliant) (W2REPORT)", "Locate the W2REPORT file to be renamed...",
     "Enter the WAGE FILE IDENTIFIER (WFID):"},
    {"muMainModuleCopyPathW2C", "W2CREPORTDIR", &ProgramFolders().SsaW2cDir, "W2REPORT", "muMainModuleViewW2C",
     "W2C Transmittal (W2REPORT)", "Locate (W2C) Transmittal W2REPORT", " is not a ", "muMainModuleRenameW2CREPORT",
     "W2REPORT (EFW2C compliant) (W2REPORT)", "Locate the W2REPORT file to be renamed...",
     "Enter the WAGE FILE IDENTIFIER (WFID):"},
};

QString MainPortalsFolder(const TTransmittalKind& kind)
{
    return EfileFolder(QLatin1String(kind.FolderValue), *kind.DefaultFolder);
}

void MainPortalsToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

void TfwMain::ConnectPortalCommands()
{
    // Accepts a member function or a lambda, and skips a name that is not in the menus.
    const auto on = [this](const char* name, auto handler) {
        if (QAction* item = MenuItem(QLatin1String(name)))
            connect(item, &QAction::triggered, this, handler);
    };
    // Transmittal files can come and go while the program runs, so the folders and enabled states
    // are refreshed each time before one of these sub-menus shows.
    for (const char* parent : {"muMainModuleCopyPath", "muMainModuleViewFilers"})
        if (QAction* item = MenuItem(QLatin1String(parent)); item && item->menu())
            connect(item->menu(), &QMenu::aboutToShow, this, &TfwMain::muMainModuleCopyPathClick);
    for (const char* name : {"muMainModuleCopyPathIRS", "muMainModuleCopyPathW2", "muMainModuleCopyPathW2C",
                             "muMainModuleCopyPathBulkTin"}) {
        QAction* item = MenuItem(QLatin1String(name));
        // The status tip is read at the click. By then the opening of the sub-menu has stored the
        // current folder in it.
        connect(item, &QAction::triggered, this, [this, item] { CopyPathToClipboard(item->statusTip()); });
    }
    // The 3 is the number of rows in kMainPortalsKinds and has to change with it.
    for (int kind = 0; kind < 3; ++kind) {
        on(kMainPortalsKinds[kind].ViewItem, [this, kind] { ViewTransmittalFilers(kind); });
        on(kMainPortalsKinds[kind].RenameItem, [this, kind] { RenameTransmittal(kind); });
    }
    on("muMainModuleIRSFIRE", [this] { muMainModuleIRSFIREClick(false); });
    on("muMainModuleIRSFIRETest", [this] { muMainModuleIRSFIREClick(true); });
    on("muMainModuleSSABSO", &TfwMain::muMainModuleSSABSOClick);
    on("muMainModuleIRSEServices", &TfwMain::muMainModuleIRSEServicesClick);
    int service = 0;
    // Each lambda keeps its own number, from 0 for muMainModuleIRSEFileService to 4 for
    // muMainModulePrintandMailService. The number is taken before the item is looked up, so a
    // missing item would not shift the later ones. Reordering the names changes which service is
    // requested.
    for (const char* name : {"muMainModuleIRSEFileService", "muMainModuleSSAW2EFileService",
                             "muMainModuleSSAW2CEFileService", "muMainModuleIRSTINTestingService",
                             "muMainModulePrintandMailService"})
        on(name, [this, s = service++] { SendToOutsourcingService(s); });
}

void TfwMain::muMainModuleCopyPathClick()
{
    for (const TTransmittalKind& kind : kMainPortalsKinds) {
        const QString folder = MainPortalsFolder(kind);
        QAction* item = MenuItem(QLatin1String(kind.CopyItem));
        item->setStatusTip(folder);
        // An item is enabled only while its folder holds the transmittal file. The lookup above is
        // not tested for null, so each CopyItem must exist in the Module menu.
        item->setEnabled(QFileInfo::exists(QDir(folder).filePath(QLatin1String(kind.FileName))));
    }
    // BULKTIN.TXT has no row in the table, because its folder comes from BulkTinFolder.
    QAction* bulk = MenuItem(QStringLiteral("muMainModuleCopyPathBulkTin"));
    bulk->setStatusTip(BulkTinFolder());
    bulk->setEnabled(QFileInfo::exists(QDir(BulkTinFolder()).filePath(QStringLiteral("BULKTIN.TXT"))));
}

void TfwMain::CopyPathToClipboard(const QString& text)
{
    MainPortalsToClipboard(text);
    ShowNotification(QStringLiteral("Copied to Clipboard"), text);
}

void TfwMain::ViewTransmittalFilers(int kindIndex)
{
    const TTransmittalKind& kind = kMainPortalsKinds[kindIndex];
    const QString required = QLatin1String(kind.FileName);
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = QLatin1String(kind.ViewTitle);
    request.Directory = MainPortalsFolder(kind);
    // Offers both spellings for file systems that distinguish case: "IRS Transmittal (IRSTAX)"
    // becomes "IRS Transmittal (IRSTAX irstax)".
    request.Filter = QLatin1String(kind.ViewFilter).chopped(1) + u' ' + required.toLower() + u')';
    QString chosen;
    if (!Prompter().AskFile(request, chosen) || chosen.trimmed().isEmpty())
        return;
    // The filter does not guarantee the name, so it is checked again without regard to case:
    // "irstax" passes, "IRSTAX.TXT" is refused.
    const QString name = QFileInfo(chosen).fileName().trimmed().toUpper();
    if (name != required)
        ErrorAbort(QFileInfo(chosen).fileName() + QLatin1String(kind.Article) + u'"' + required
                   + QStringLiteral("\" transmittal"));
    // The viewer is a callable that may be unset; the command then ends without showing anything.
    if (ShowTransmittalFilers)
        ShowTransmittalFilers(kindIndex, chosen);
}

void RenameOutputFile(const TFileRequest& request, const QString& prompt, bool upperCase)
{
    QString path;
    if (!Prompter().AskFile(request, path))
        return;
    // Kept for the final message, when the file no longer has this name.
    const QString oldName = QFileInfo(path).fileName();
    QString answer;
    if (!Prompter().AskInput({QStringLiteral("Rename ") + oldName, prompt, oldName}, answer))
        return;
    const QString newName = upperCase ? answer.trimmed().toUpper() : answer.trimmed();
    // A blank answer leaves the file as it is.
    if (newName.isEmpty())
        return;
    try {
        // A false result ends the command without a message, while an EFwError is passed to the
        // user through ErrorAbort. Success is reported only when neither happens.
        if (!RenameBulkTinFile(path, newName))
            return;
    } catch (const EFwError& error) {
        ErrorAbort(error.Message());
    }
    ShowMessageBox(oldName + QStringLiteral(" renamed to ") + newName, QStringLiteral("Success"), mbOK, mbDefFirst,
                   mbIconInformation);
}

void TfwMain::RenameTransmittal(int kindIndex)
{
    const TTransmittalKind& kind = kMainPortalsKinds[kindIndex];
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = QLatin1String(kind.RenameTitle);
    request.Directory = MainPortalsFolder(kind);
    const QString required = QLatin1String(kind.FileName);
    // "(IRSTAX)" becomes "(IRSTAX irstax)", and ";;" starts a second filter. All files are offered
    // and the name is not checked as it is for viewing, so a file renamed before can be picked
    // again.
    request.Filter = QLatin1String(kind.RenameFilter).chopped(1) + u' ' + required.toLower()
        + QStringLiteral(");;All files (*)");
    RenameOutputFile(request, QLatin1String(kind.RenamePrompt), true);
}

// ---- Portals ---------------------------------------------------------------------------

TIntegratedBrowserOpener& IntegratedBrowserOpener()
{
    // Created at the first call and empty until a caller assigns a function through the reference.
    // OpenPortal tests for that.
    static TIntegratedBrowserOpener opener;
    return opener;
}

// The portal in the integrated browser when the user chose it, else (and
// when that browser cannot start) in the default browser.
void TfwMain::OpenPortal(const TPortalVisit& visit)
{
    if (DesktopSettings().IntegratedBrowser && IntegratedBrowserOpener()) {
        // The opener returns an empty text on success, otherwise the problem. The message below
        // adds the full stop, so the text should come without one.
        const QString problem = IntegratedBrowserOpener()(visit);
        if (problem.isEmpty())
            return;
        ShowMessageBox(problem + QStringLiteral(".\r\n\r\nThe page opens in your computer's web browser instead."),
                       QStringLiteral("Integrated Browser"), mbOK, mbDefFirst, mbIconExclamation);
    }
    OpenWebPage(visit.StartUrl);
}

void TfwMain::muMainModuleIRSFIREClick(bool test)
{
    // The folder goes to the clipboard before the portal opens, ready to be pasted there. The test
    // flag changes the portal and its address, not the folder.
    const QString folder = WithTrailingSlash(MainPortalsFolder(kMainPortalsKinds[0]));
    MainPortalsToClipboard(folder);
    const TInstallSettings installation = LoadInstallSettings();
    OpenPortal({test ? TPortal::FireTest : TPortal::Fire, folder,
                HttpsUrl(test ? installation.FireTestAddress : installation.FireAddress)});
}

void TfwMain::muMainModuleSSABSOClick()
{
    QString folder = WithTrailingSlash(MainPortalsFolder(kMainPortalsKinds[1]));
    // The default folder becomes the program folder, the parent of both SSA folders.
    const int at = folder.indexOf(QStringLiteral("SSA_W2/"));
    // Seven characters are the length of "SSA_W2/", so a path ending in "/data/SSA_W2/" becomes
    // "/data/". The match needs the trailing slash added above; a folder without this part stays
    // unchanged.
    if (at >= 0)
        folder.remove(at, 7);
    MainPortalsToClipboard(folder);
    OpenPortal({TPortal::Bso, folder, HttpsUrl(LoadInstallSettings().SsaBsoPage)});
}

void TfwMain::muMainModuleIRSEServicesClick()
{
    MainPortalsToClipboard(WithTrailingSlash(BulkTinFolder()));
    // Calls OpenWebPage directly, so the integrated browser setting has no effect on this page.
    OpenWebPage(HttpsUrl(LoadInstallSettings().EServicesAddress));
}
