// The outsourcing services: the picked output file goes, packed in a
// password-protected archive beside it, into a new mail to the service.
#include "shell/Main.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "foundation/DesktopLinks.h"
#include "foundation/EfileFolders.h"
#include "foundation/Errors.h"
#include "foundation/FormTypeTable.h"
#include "foundation/InstallSettings.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "shell/ServiceArchive.h"

namespace {

// Selects the recipient address and the wording of the mail. The three tax-file services share
// ServiceMailEfile, so there are fewer kinds here than rows in kMainServices.
enum TServiceMail { ServiceMailEfile, ServiceMailTinMatching, ServiceMailPrintMail };

// One row describes one service. DefaultFolder points at the program's own folder string instead
// of copying it, so a folder changed later in the session is seen the next time the service is
// used.
struct TOutsourcingService {
    // Null for print and mail, whose filter depends on the form types and is built by
    // MainServicesPrintMailFilter when needed.
    const char* Filter;
    const char* Title;
    const char* FolderValue; // empty: the print-and-mail folder
    QString* DefaultFolder;
    // Handed with the picked file to ServiceArchiveName, which makes the archive's name from the
    // two.
    const char* Extension;
    const char* Subject;
    TServiceMail Mail;
};

// Order matters: SendToOutsourcingService uses its argument as a plain index, 0 for IRSTAX up to 4
// for print and mail. A row inserted in the middle shifts the services of the callers.
const TOutsourcingService kMainServices[] = {
    {"IRSTAX (Pub. 1220 compliant) (IRSTAX irstax)", "Locate the IRSTAX file to be processed...", "IRSTAXDIR", &ProgramFolders().IrsDir,
     ".IRS", "IRS RIVIZ Erizeva", ServiceMailEfile},
    {"W2REPORT (EFW2 compliant) (W2REPORT w2report)", "Locate the W2REPORT file to be processed...", "W2REPORTDIR",
     &ProgramFolders().SsaW2Dir, ".SSA", "SSA (W2) RIVIZ Erizeva", ServiceMailEfile},
    {"W2REPORT (EFW2C compliant) (W2REPORT w2report)", "Locate the W2REPORT file to be processed...", "W2CREPORTDIR",
     &ProgramFolders().SsaW2cDir, ".SSA", "SSA (W2C) RIVIZ Erizeva", ServiceMailEfile},
    {"BULKTIN (Pub. 2108A compliant) (BULKTIN*.TXT BULKTIN*.txt)", "Locate the transmittal file to be processed...",
     "BULKTINDIR", &ProgramFolders().BulkTinDir, ".ZIP", "TIN MATCHING Service", ServiceMailTinMatching},
    {nullptr, "Locate the PRINT AND MAIL file to be processed...", nullptr, &ProgramFolders().PmailDir, ".PM", "PMAIL Service",
     ServiceMailPrintMail},
};

// The print-and-mail exports, one filter a form type in the services' order.
QString MainServicesPrintMailFilter()
{
    // Pointers are collected, not rows, so that sorting leaves FormTypeTable itself in its own
    // order. A PrintMailPlace of zero or less keeps a form type out of the list.
    std::vector<const FormType*> forms;
    for (const FormType& row : FormTypeTable)
        if (row.PrintMailPlace > 0)
            forms.push_back(&row);
    // std::sort does not keep the order of equal elements, so two form types with the same
    // PrintMailPlace may come out either way round.
    std::sort(forms.begin(), forms.end(),
              [](const FormType* a, const FormType* b) { return a->PrintMailPlace < b->PrintMailPlace; });
    QStringList filters;
    for (const FormType* form : forms) {
        // The last three characters of the table prefix start the export's file name: a prefix
        // ending in ABC gives the filter "<form name> (ABC_ files) (ABC_*.txt)".
        const QString code = QString(form->TablePrefix).right(3);
        filters << QString(form->FormName) + QStringLiteral(" (") + code + QStringLiteral("_ files) (") + code
                + QStringLiteral("_*.txt)");
    }
    // Qt's file dialogs expect two semicolons between filters.
    return filters.join(QStringLiteral(";;"));
}

// Builds the body for a mail that already carries the archive, so it asks only for the order
// details. MainServicesFallbackBody serves the case where the archive cannot be attached.
QString MainServicesBody(TServiceMail mail, const TInstallSettings& settings)
{
    QStringList lines;
    switch (mail) {
    case ServiceMailEfile:
        // The empty strings become blank lines once the list is joined.
        lines = {QStringLiteral("Enter your EFILE order number below,"), QString(),
                 QStringLiteral("ORDER NUMBER (Required): "), QString(),
                 QStringLiteral("You should receive a return receipt for this email shortly."), QString(),
                 QStringLiteral("Formwell's RIVIZ Erizeva"), settings.ServicePhone, settings.EfileServiceAddress};
        break;
    case ServiceMailTinMatching:
        lines = {QStringLiteral("Enter your TIN MATCHING order number below,"), QString(),
                 QStringLiteral("ORDER NUMBER (Required): "), QString(),
                 QStringLiteral("You should receive a return receipt for this email shortly."), QString(),
                 QStringLiteral("Formwell's TIN Matching Service"), settings.ServicePhone,
                 settings.TinMatchingServiceAddress};
        break;
    case ServiceMailPrintMail:
        // This service also needs a fax number for the control totals, which the other two bodies
        // do not ask for.
        lines = {QStringLiteral("Enter your PRINT AND MAIL order number below,"), QString(),
                 QStringLiteral("ORDER NUMBER (Required): "), QString(),
                 QStringLiteral("Enter a fax number where CONTROL TOTALS can be faxed:"), QString(),
                 QStringLiteral("FAX NUMBER (Required): "), QString(),
                 QStringLiteral("You should receive a return receipt for this email shortly."), QString(),
                 QStringLiteral("Formwell's Print and Mail Service"), settings.ServicePhone,
                 settings.PrintMailServiceAddress};
        break;
    }
    return lines.join(u'\n');
}

// The body of the mailto address: the user attaches the archive by hand.
QString MainServicesFallbackBody(TServiceMail mail, const QString& archive, const TInstallSettings& settings)
{
    if (mail == ServiceMailPrintMail)
        return QStringList{QStringLiteral("Attach the following password protected file to this email"), QString(),
                           archive, QString(), QStringLiteral("Enter your PRINT AND MAIL ORDER NUMBER below"), QString(),
                           QStringLiteral("ORDER NUMBER: "), QString(),
                           QStringLiteral("Enter a FAX NUMBER where CONTROL TOTALS can be faxed"), QString(),
                           QStringLiteral("FAX NUMBER: "), QString(), QStringLiteral("Click 'Send'"), QString(),
                           QStringLiteral("You should receive a return receipt for this email shortly."), QString(),
                           QStringLiteral("Formwell Print and Mail Service"), settings.ServicePhone,
                           settings.PrintMailServiceAddress}
            .join(u'\n');
    // Print and mail has returned above, so whatever is not EFILE from here on is TIN matching.
    const bool efile = mail == ServiceMailEfile;
    return QStringList{QStringLiteral("IMPORTANT: Attach the following password protected file to this email"),
                       QString(), archive, QString(),
                       efile ? QStringLiteral("Enter your EFILE ORDER NUMBER: ")
                             : QStringLiteral("Enter your TIN MATCHING ORDER NUMBER: "),
                       QString(), QStringLiteral("Click 'Send'"), QString(),
                       QStringLiteral("You should receive a return receipt for this email shortly."), QString(),
                       efile ? QStringLiteral("Formwell RIVIZ Erizeva") : QStringLiteral("Formwell TIN Matching Service"),
                       settings.ServicePhone,
                       efile ? settings.EfileServiceAddress : settings.TinMatchingServiceAddress}
        .join(u'\n');
}

// Picks the same setting that closes the body for that kind; a new kind needs a case in both
// switches and a branch in the fallback body.
QString MainServicesAddress(TServiceMail mail, const TInstallSettings& settings)
{
    switch (mail) {
    case ServiceMailEfile: return settings.EfileServiceAddress;
    case ServiceMailTinMatching: return settings.TinMatchingServiceAddress;
    case ServiceMailPrintMail: return settings.PrintMailServiceAddress;
    }
    // Each enumerator returns above; this serves only a value outside the enum.
    return QString();
}

} // namespace

// Asks for the file, archives it, then mails the archive. The index must be that of a row in
// kMainServices; it is not checked here.
void TfwMain::SendToOutsourcingService(int serviceIndex)
{
    const TOutsourcingService& service = kMainServices[serviceIndex];
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = QLatin1String(service.Title);
    // A row with a FolderValue lets EfileFolder choose the folder, with the default passed along.
    // The print-and-mail row has none and goes straight to its default folder.
    request.Directory = service.FolderValue ? EfileFolder(QLatin1String(service.FolderValue), *service.DefaultFolder)
                                            : *service.DefaultFolder;
    request.Filter = service.Filter ? QLatin1String(service.Filter) : MainServicesPrintMailFilter();
    QString picked;
    if (!Prompter().AskFile(request, picked))
        return;

    // Read once for each run, so the archive password, the address and the phone number in the
    // body all come from the same reading.
    const TInstallSettings settings = LoadInstallSettings();
    const QString archive = ServiceArchiveName(picked, QLatin1String(service.Extension));
    try {
        // Lives only inside the try block, so it is already destroyed when the handler below
        // reports an error.
        TScopedCursor cursor(Qt::WaitCursor);
        WriteServiceArchive(archive, picked, settings.ArchivePassword);
    } catch (const EFwError& error) {
        ErrorAbort(error.Message()); // nothing is mailed
    }

    TMailMessage message;
    message.To = MainServicesAddress(service.Mail, settings);
    // For index 3 the subject becomes "2012 TIN MATCHING Service".
    message.Subject = QStringLiteral("2012 ") + QLatin1String(service.Subject);
    message.Body = MainServicesBody(service.Mail, settings);
    message.Attachments = {archive};
    // A MailRunner that has been set takes the place of the default program runner.
    switch (HandMailToMailProgram(message, MailRunner ? MailRunner : DefaultProgramRunner())) {
    case TMailHandOver::Opened: return;
    case TMailHandOver::NoMailProgram:
        // A mailto address has no dependable way to carry an attachment, so this body names the
        // archive's path and asks the user to attach it.
        OpenWebPage(MailtoUrl(message.To, message.Subject, MainServicesFallbackBody(service.Mail, archive, settings)));
        return;
    // The archive has been written by now and is not removed here, so it remains beside the picked
    // file.
    case TMailHandOver::Failed: ErrorAbort(QStringLiteral("The mail program could not take the message."));
    }
}
