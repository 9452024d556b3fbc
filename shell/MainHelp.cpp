// The Help menu's documents, web pages, support mail and remote-support
// download, and the small commands of the status panes.
#include "shell/Main.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "foundation/DesktopLinks.h"
#include "foundation/InstallSettings.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/StatusPane.h"
#include "platform/Signature.h"

namespace {

// Each row joins the name of a menu action to a file in the user guide folder. A new document
// needs only a new row here, because both the connecting loop and the name lookup walk this table.
struct TMainHelpDocument {
    // Must match the action's name exactly, since the comparison heeds upper and lower case. Click
    // handlers keep this pointer, which works because the literals live as long as the program.
    const char* Item;
    const char* File;
};

// The documents installed in the user guide folder.
const TMainHelpDocument kMainHelpDocuments[] = {
    {"muMainHelpUserManualsTaxPreparation", "FWHELP.PDF"}, {"muMainHelpUserManualsImport", "IMPMAP.PDF"},
    {"muMainHelpUserManualsIRSGeneral", "1099GI.PDF"},      {"muMainHelpIRSFIRESystem", "P3609.PDF"},
    {"muMainHelpForm8809", "8809.PDF"},                     {"muMainHelpPrintFormW7", "W7.PDF"},
    {"muMainHelpPrintFormW9", "W9.PDF"},                    {"muMainHelpPrintFormW9S", "W9S.PDF"},
    {"muMainHelpPrintFormSS4", "SS4.PDF"},
};

const QString kMainHelpDeskTitle = QStringLiteral("Help Desk Support");
constexpr qint64 kMainHelpSignatureBytes = 4096;

// Searches the table from the top, so the first of two equal names would win: "muMainHelpForm8809"
// gives "8809.PDF". An unknown name gives an empty string, but the click handlers pass only names
// taken from the table.
QString MainHelpDocumentOf(const char* item)
{
    for (const TMainHelpDocument& document : kMainHelpDocuments)
        if (qstrcmp(document.Item, item) == 0)
            return QLatin1String(document.File);
    return QString();
}

// Builds the text as a list of lines joined by line feeds, with empty entries leaving room for the
// user's description. A support setting that is empty still takes its line, so the lines after it
// keep their places.
QString MainHelpSupportMailBody(const TInstallSettings& installation)
{
    return QStringList{QStringLiteral("Please describe the problem you are having below:"), QString(), QString(),
                       QString(), QStringLiteral("Your name: "), QStringLiteral("Your telephone number: "), QString(),
                       QStringLiteral("Formwell Technical Support"), installation.SupportTelephone,
                       installation.SupportEmailAddress, installation.SupportAddress}
        .join(u'\n');
}

// An empty result means the signature is valid, and the caller tests just that. Each new failure
// value therefore needs a text of its own here. The texts are whole sentences, because the caller
// adds another one below them.
QString MainHelpSignatureProblem(TSignatureCheck check)
{
    switch (check) {
    case TSignatureCheck::Valid: return QString();
    case TSignatureCheck::NoPublicKey:
        return QStringLiteral("No publisher key is set up for the Help Desk program, so it cannot be verified.");
    case TSignatureCheck::BadPublicKey: return QStringLiteral("The Help Desk publisher key of this installation is not valid.");
    case TSignatureCheck::NoSignature: return QStringLiteral("The Help Desk program carries no signature.");
    case TSignatureCheck::BadSignature: return QStringLiteral("The Help Desk program's signature is not valid.");
    case TSignatureCheck::FileUnreadable: return QStringLiteral("The Help Desk program could not be read.");
    }
    return QString();
}

} // namespace

// Call this once, after the menu and the panes exist: the panes are used without a null test, and
// a second call would connect every menu action twice, running its command twice per click.
void TfwMain::ConnectHelpCommands()
{
    // Finds the action by name and skips it silently when the menu has none, so a misspelled name
    // shows up only as a command that does nothing. The handler may be a method or a lambda.
    const auto on = [this](const char* name, auto handler) {
        if (QAction* item = MenuItem(QLatin1String(name)))
            connect(item, &QAction::triggered, this, handler);
    };
    for (const TMainHelpDocument& document : kMainHelpDocuments) {
        const char* item = document.Item;
        // Captures the name pointer by value, as the loop's reference is gone when the click
        // comes. The folder and file are worked out at the click, not at connection time.
        on(item, [this, item] {
            CloseAboutBox();
            const QString file = QDir(ProgramFolders().UserGuideDir).filePath(MainHelpDocumentOf(item));
            OpenProgramDocument(file);
        });
    }
    on("muMainHelpTopics", &TfwMain::muMainHelpTopicsClick);
    on("muMainHelpFIRESystem", &TfwMain::muMainHelpFIRESystemClick);
    on("muMainHelpSSABSO", &TfwMain::muMainHelpSSABSOClick);
    // The menu command and the status pane share one handler, so its conditions, including the
    // pane being enabled, hold for both.
    on("muMainHelpIRSInstructions", &TfwMain::pnInformationClick);
    pnInformation->OnClick = [this] { pnInformationClick(); };
    pnInformation->OnMouseEnter = [this] { pnInformationMouseEnter(); };
    on("muMainHelpFAQ", &TfwMain::muMainHelpFAQClick);
    on("muMainHelpPELMSupplies", &TfwMain::muMainHelpPELMSuppliesClick);
    on("muMainHelpPELMSupportPage", &TfwMain::muMainHelpPELMSupportPageClick);
    on("muMainHelpFacebook", &TfwMain::muMainHelpFacebookClick);
    pnFacebook->OnClick = [this] { muMainHelpFacebookClick(); };
    on("muMainHelpUserManualsGetAcrobatReader", &TfwMain::muMainHelpUserManualsGetAcrobatReaderClick);
    on("muMainHelpEMailTechnicalSupport", &TfwMain::muMainHelpEMailTechnicalSupportClick);
    on("muMainHelpPrintForm4419", &TfwMain::muMainHelpPrintForm4419Click);
    on("muMainHelpDeskSupport", &TfwMain::muMainHelpDeskSupportClick);
    // This action is held as a member and is connected directly; it starts the same download as
    // the Help menu's entry above.
    connect(muMainHelpDesk, &QAction::triggered, this, &TfwMain::muMainHelpDeskSupportClick);
    pnClientOnLine->OnClick = [this] { pnClientOnLineClick(); };
}

// ---- Help topics ---------------------------------------------------------------------------------

namespace {

// Topic numbers double as page names: 696 is read from 696.html. Only 0 has no page of its own and
// leads to index.html.
constexpr int kMainHelpContents = 0;
constexpr int kMainHelpFormWindows = 2010;
constexpr int kMainHelpFireSystem = 696;
constexpr int kMainHelpBso = 700;

} // namespace

QString TfwMain::HelpFolder() const
{
    // The program folder's own pages, else those installed beside the program file.
    const QString own = ProgramFolders().ProgramDir + QStringLiteral("/HELP");
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/HELP");
    // The second folder is used only if the first is absent and the second exists. When neither
    // exists the program folder's path is returned, and that is the one the error message names.
    return !QFileInfo(own).isDir() && QFileInfo(beside).isDir() ? beside : own;
}

void TfwMain::ShowHelpTopic(int topic)
{
    const QDir folder(HelpFolder());
    QString page = folder.filePath(QString::number(topic) + QStringLiteral(".html"));
    // A topic without its page falls back to the contents: if 2010.html is absent, index.html is
    // opened instead. The error below is thus reached only when index.html is absent too.
    if (topic == kMainHelpContents || !QFileInfo::exists(page))
        page = folder.filePath(QStringLiteral("index.html"));
    if (!QFileInfo::exists(page))
        ErrorAbort(QStringLiteral("Formwell's help pages are not installed on this computer (they are read from the folder ")
                   + QDir::toNativeSeparators(folder.path()) + u')');
    if (!OpenUrl(QUrl::fromLocalFile(page)))
        ErrorAbort(QStringLiteral("The help page ") + QDir::toNativeSeparators(page)
                   + QStringLiteral(" could not be shown: no web browser is set up on this computer"));
}

void TfwMain::muMainHelpTopicsClick()
{
    CloseAboutBox();
    // With at least one form window open the help starts at topic 2010, otherwise at the contents.
    ShowHelpTopic(FormWindowCount() > 0 ? kMainHelpFormWindows : kMainHelpContents);
}

void TfwMain::muMainHelpFIRESystemClick()
{
    CloseAboutBox();
    ShowHelpTopic(kMainHelpFireSystem);
}

void TfwMain::muMainHelpSSABSOClick()
{
    CloseAboutBox();
    ShowHelpTopic(kMainHelpBso);
}

// ---- IRS instructions of the active form ------------------------------------------------------

void TfwMain::pnInformationMouseEnter()
{
    // The hint is rebuilt each time the mouse enters, so it follows the active form. For form 1098
    // it ends in "IRS Instructions for Form 1098 (Alt + F1)". With no active form the previous
    // hint stays.
    const QString form = ActiveFormName();
    if (form.isEmpty())
        return;
    pnInformation->SetHint(form + QStringLiteral(" Instructions~(Acrobat reader required)|IRS Instructions for Form ")
                           + form + QStringLiteral(" (Alt + F1)"));
}

void TfwMain::pnInformationClick()
{
    const QString form = ActiveFormName();
    if (form.isEmpty() || !pnInformation->isEnabled())
        return;
    // The form's name is also the file's name, so 1098 leads to INSTRUCTIONS/2012/1098.PDF below
    // the program folder, not the user guide folder.
    const QString file = ProgramFolders().ProgramDir + QStringLiteral("/INSTRUCTIONS/2012/") + form + QStringLiteral(".PDF");
    if (!QFileInfo::exists(file))
        ErrorAbort(QStringLiteral("File not found: \r\n") + file);
    OpenProgramDocument(file);
}

// ---- Web pages ----------------------------------------------------------------------------

namespace {

// An input box for a search of the maker's pages; false when cancelled.
bool MainHelpAskSearch(const QString& caption, const QString& prompt, QString& answer)
{
    return Prompter().AskInput({caption, prompt, QString()}, answer);
}

} // namespace

void TfwMain::muMainHelpFAQClick()
{
    Prompter().Beep(TBeepKind::Default);
    QString answer;
    // Only a cancelled box stops the search; the answer itself is not tested here. The address is
    // read from the settings after the box has been confirmed.
    if (MainHelpAskSearch(QStringLiteral("Search FAQ Knowledge Base"), QStringLiteral("Enter keyword(s) to search for:"),
                          answer))
        OpenWebPage(FilterTextUrl(LoadInstallSettings().FaqAddress, answer));
}

void TfwMain::muMainHelpPELMSuppliesClick()
{
    QString answer;
    if (MainHelpAskSearch(QStringLiteral("OEM Printer and Copier Supplies"),
                          QStringLiteral("Which item (e.g. C4127X) are you looking for?"), answer))
        OpenWebPage(FilterTextUrl(LoadInstallSettings().SuppliesAddress, answer));
}

void TfwMain::muMainHelpPELMSupportPageClick()
{
    // The same setting also supplies the last line of the support mail's body, so changing it
    // affects both.
    OpenWebPage(HttpsUrl(LoadInstallSettings().SupportAddress));
}

void TfwMain::muMainHelpFacebookClick()
{
    OpenWebPage(HttpsUrl(LoadInstallSettings().SocialPageAddress));
}

void TfwMain::muMainHelpUserManualsGetAcrobatReaderClick()
{
    OpenWebPage(HttpsUrl(LoadInstallSettings().AcrobatReaderAddress));
}

// ---- Support mail -------------------------------------------------------------------------

void TfwMain::muMainHelpEMailTechnicalSupportClick()
{
    CloseAboutBox();
    const TInstallSettings installation = LoadInstallSettings();
    TMailMessage message;
    message.To = installation.SupportEmailAddress;
    message.Subject = QStringLiteral("FW2012 Technical Support");
    message.Body = MainHelpSupportMailBody(installation);
    // A runner set in MailRunner takes precedence over the default one. Without a mail program the
    // same recipient, subject and body go into a mailto link instead; a failed hand-over ends in
    // an error and does not try the link.
    switch (HandMailToMailProgram(message, MailRunner ? MailRunner : DefaultProgramRunner())) {
    case TMailHandOver::Opened: return;
    case TMailHandOver::NoMailProgram: OpenWebPage(MailtoUrl(message.To, message.Subject, message.Body)); return;
    case TMailHandOver::Failed: ErrorAbort(QStringLiteral("The mail program could not take the message."));
    }
}

// ---- Form 4419 and the client pane ------------------------------------------------------------

void TfwMain::muMainHelpPrintForm4419Click()
{
    ShowMessageBox(QStringLiteral("After clicking OK, the \"Transmitter / Submitter Information\" dialog will\r\n"
                                  "be displayed. From this dialog, click on the printer icon displayed after\r\n"
                                  "the \"Transmitter Control Code (TCC)\" in order to print form 4419."),
                   QStringLiteral("Print Form 4419 \"Application for TCC\""), mbOK, mbDefFirst, mbIconInformation);
    // Set before the transmitter command runs, so that the request is already in place when the
    // window opens.
    TransmitterTccFocus = true;
    muMainModuleTransmitterClick();
}

void TfwMain::pnClientOnLineClick()
{
    // With an active client the pane acts as the forms button; without one it leads to client
    // management, where a client can be chosen.
    if (!SessionState().ActiveClientId.isEmpty())
        sbFormsClick();
    else
        muMainModuleClientManagementClick();
}

// ---- Remote support ---------------------------------------------------------------------------

void TfwMain::muMainHelpDeskSupportClick()
{
    // Two empty strings clear the notification. This is repeated before the later aborts, because
    // the clearing call at the end is not reached then.
    ShowNotification(QString(), QString());
    const TInstallSettings installation = LoadInstallSettings();
    const QString fileName = QDir(ProgramFolders().TempDir).filePath(QStringLiteral("HELPDESK.exe"));
    QFile file(fileName);
    // A copy that still runs cannot be written ("Text file busy").
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ErrorAbort(QStringLiteral("Unable to create ") + fileName + QStringLiteral("\r\n") + file.errorString());
    // The file stays without execute permission while it is downloaded and checked.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Until it is dismissed, this guard closes and removes the file on every way out, exceptions
    // included. It is set up only after the file was opened, so a failed open does not delete a
    // copy that is still running.
    auto discard = qScopeGuard([&file] {
        file.close();
        file.remove();
    });
    const QUrl url = HttpsUrl(installation.HelpDeskDownloadAddress);
    {
        // The inner block limits the wait cursor to the download.
        TScopedCursor cursor(Qt::WaitCursor);
        ShowNotification(kMainHelpDeskTitle, QStringLiteral("Connecting to remote server..."));
        try {
            HTTP1.GetToFile(url, file, {});
        } catch (const std::exception&) {
            ShowNotification(QString(), QString());
            ErrorAbort(QStringLiteral("The Help Desk program could not be downloaded from ") + url.toDisplayString()
                       + QStringLiteral(".\r\nCheck this computer's connection to the Internet and try again."));
        }
        ShowNotification(kMainHelpDeskTitle, QStringLiteral("Please wait while a secure connection is created"));
    }
    // Closing writes out buffered data. The check below opens the file by name and would otherwise
    // see an incomplete program.
    file.close();
    QByteArray signature;
    try {
        signature = HTTP1.GetBytes(SignatureUrl(url), kMainHelpSignatureBytes);
    } catch (const std::exception&) {
        signature.clear(); // counts as no signature
    }
    // The key comes from the installation's settings, not from the download server, and the check
    // covers the file on disk.
    const QString problem =
        MainHelpSignatureProblem(VerifyFileSignature(fileName, signature, installation.HelpDeskPublicKey));
    if (!problem.isEmpty()) {
        ShowNotification(QString(), QString());
        ErrorAbort(problem + QStringLiteral("\r\nIt has been deleted."));
    }
    // Must stay after the signature check, as the message above relies on the guard for the
    // deletion. From here on the file remains, even if the start fails.
    discard.dismiss();
    // Executable only once it is known to be the publisher's.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!HelpDesk.Start(fileName)) {
        ShowNotification(QString(), QString());
        ErrorAbort(QStringLiteral("Unable to start ") + fileName);
    }
    ShowNotification(QString(), QString());
}
