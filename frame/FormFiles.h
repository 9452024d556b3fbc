#pragma once
// The comma files a form window writes from its table: the form backup (TIN
// columns scrambled, read back by the window's Restore), the print-and-mail
// file for an outside mailing service and the export of the fields the user
// chose, and the e-delivery tag printed invisibly on recipient copies.
//
// The writers take the window's table and what the window holds as values,
// so they run and are tested without a window.
#include <QString>
#include <QStringList>

class TDataSet;
class TRollForwardAvi;

// The filer's lines of the print-and-mail file, as the window's client row has them.
struct TFormFileFiler {
    QString Name1, Name2, Street1, Street2, Street3, City, State, Zip, ZipExt;
    bool Foreign = false;
    QString TelephoneForQuestions; // written as stored by the forms with the stored-telephone fact
    QString TelephoneLine;         // the payer telephone line of the print layouts
    QString Tin, TinType;
    QString Rtn;                   // written by the forms with the payer-RTN fact
    bool PaymentSettlementEntity = false; // these three by the forms with the filer-kind fact
    bool PaymentFacilitator = false;
    bool OtherThirdParty = false;
};

// The settings and identity a run needs.
struct TFormFileContext {
    QString FormName;  // "1099-MISC"
    QString ClientId;  // the active client
    bool SuppressZero = false;
    bool SuppressDashes = false;
    TRollForwardAvi* Progress = nullptr; // the shared progress window; none in batch runs
};

// Every writer returns false without creating the file when the table is not
// open. A write failure ends the command with "Unable to write record. Disk may
// be full" after the file is closed; Cancel keeps the lines written so far.
bool WriteBackupFile(TDataSet& table, const TFormFileContext& context, const QString& fileName,
                     const QStringList& fields);
bool WritePrintAndMailFile(TDataSet& table, const TFormFileContext& context,
                           const TFormFileFiler& filer, const QString& fileName,
                           const QStringList& fields, bool header);
bool WriteExportFile(TDataSet& table, const TFormFileContext& context, const QString& fileName,
                     const QStringList& fields, bool header, bool includeVoids);

// Names of the files, from the form name and its code padded to three characters.
QString BackupFileName(const QString& clientId, const QString& formName, const QString& formCode);
QString PrintAndMailFileName(const QString& clientId, const QString& formCode);
QString ProposedExportFileName(const QString& clientId, const QString& formName);

// The backup field list: every field but the auto-increment record number and
// the calculated fields, in table order.
QStringList BackupFieldList(TDataSet& table);

// The export dialog's lists of one form, kept per user.
struct TExportLists {
    QStringList Chosen;    // "DstList"
    QStringList Available; // "SrcList"
};
QString ExportListsSection(const QString& formName);
// A missing, "?" or unreadable value keeps the default of that list.
TExportLists ReadExportLists(const QString& formName, const TExportLists& defaults);
void WriteExportLists(const QString& formName, const TExportLists& lists);

// The Restore dialog's filter: the form's backup files of this year, then any
// file of the form's code, each matching its extension in any letter case.
QString RestoreDialogFilter(const QString& formName, const QString& formCode);

// What the e-delivery tag is made of; named, because its callers list the
// same values in three different orders.
struct TEDeliveryTagValues {
    bool CorrectedC = false;
    bool CorrectedG = false;
    QString TaxYearAlias;  // "FW2012"
    QString FormName;
    QString FilerTin;
    QString FilerName;     // the client's Name1
    QString RecipientTin;
    QString Email;
    QString EDeliverable;  // the form type's column
};
QString BuildEDeliveryTag(const TEDeliveryTagValues& values);
// On the e-delivery program's port, which splits its file by page, each return
// is a page of its own: only for a form type whose copies may go so.
bool EDeliveryReturnAPage(bool eDeliveryPort, int formTypeRow);
