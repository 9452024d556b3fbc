// The register's reports: client master, recipient master.
#include <QGuiApplication>

#include "clients/LocCli.h"
#include "clients/LocCliSupport.h"
#include "clients/RClimst.h"
#include "clients/RRecipientMaster.h"
#include "clients/uRecipientMasterOptions.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/QRPrev.h"

namespace {

// Clears a flag however the command ends.
class TLocCliFlagScope {
public:
    // Holds a reference, so the flag must outlive this object. Copying is disabled because the
    // copy's destructor would clear the flag while the first object is still in use.
    explicit TLocCliFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TLocCliFlagScope() { FFlag = false; }
    TLocCliFlagScope(const TLocCliFlagScope&) = delete;
    TLocCliFlagScope& operator=(const TLocCliFlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

void TfwLocateClient::SelectReportPrinter()
{
    if (!FServices.ReportPrinterName)
        return;
    TPrinterInfo info;
    GetPrinterInfo(FServices.ReportPrinterName(), info);
}

// A preview service supplied by the host takes over completely. Otherwise the report is generated
// here and shown through TrptPreview. Both callers pass a report that lives on their own stack.
void TfwLocateClient::PreviewReport(TReport& report)
{
    if (FServices.PreviewReport) {
        FServices.PreviewReport(report);
        return;
    }
    report.OnPreview = [this](TReport& generated) { TrptPreview::CreatePreview(this, generated, ProgramPrinter()); };
    report.Preview();
}

void TfwLocateClient::ActionReportClientMasterExecute()
{
    // This test must come before the scope object below. A second call made while a report is
    // showing would otherwise clear the first call's flag on its way out.
    if (FReportShowing || !FWDM)
        return;
    TLocCliFlagScope showing(FReportShowing);
    // Here client is the data module's table and Client is the window's own, differing only in
    // case. The report reads in the window's current order, and the data module's index is put
    // back afterwards.
    TTable& client = FWDM->Client;
    const QString index = client.IndexName();
    const QString stateFilter = FWDM->Csid.Filter();
    const bool stateFiltered = FWDM->Csid.Filtered();
    const auto restore = [&] {
        LocCliQuietly([&] { client.SetIndexName(index); });
        LocCliQuietly([&] {
            FWDM->Csid.SetFilter(stateFilter);
            FWDM->Csid.SetFiltered(stateFiltered);
        });
        show();
    };
    try {
        SelectReportPrinter();
        client.SetIndexName(Client.IndexName());
        // Declared inside the try block, so the report is destroyed before restore() runs, both on
        // success and on an exception.
        TrptClientMaster report(LocCliTransmitterName(), ClientServiceFlag(FServices.SuppressDashes));
        hide();
        PreviewReport(report.Report);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Picks the database tables whose first four characters match a form prefix, ignoring case. With a
// prefix of ab12, the table Ab12Data is taken, but AB12 alone is not, as nothing follows the
// prefix. A prefix of any other length than four can never match.
QStringList TfwLocateClient::RecipientFormTables()
{
    QStringList prefixes;
    for (const FormType& row : FormTypeTable)
        if (row.LookupMaster == QLatin1StringView("1") && !row.TablePrefix.isEmpty())
            prefixes << QString(row.TablePrefix).toUpper();
    QStringList tables;
    for (const QString& name : FWDM->ZOZEVidiRuroBase.tableNames())
        if (name.size() > 4 && prefixes.contains(name.left(4).toUpper()))
            tables << name;
    tables.sort();
    return tables;
}

// Each table has its own transaction. If the third of five fails, the first two stay committed,
// the error goes on to the caller and the synced mark below is not set by this run.
void TfwLocateClient::RebuildRecipientMaster(const QStringList& tables)
{
    for (const QString& name : tables) {
        TTable table(&FWDM->ZOZEVidiRuroBase);
        table.SetTableName(name);
        table.SetIndexName(QStringLiteral("IX_DEFAULT"));
        table.Open();
        FWDM->StartTransaction();
        try {
            for (table.First(); !table.Eof(); table.Next())
                FWDM->SaveRecipient(table, table.FieldByName(QStringLiteral("Counter")).AsInteger());
            FWDM->CommitTransaction();
        } catch (...) {
            LocCliQuietly([] { FWDM->RollbackTransaction(); });
            throw;
        }
    }
    FWDM->SetRecipientMasterSynced(true);
}

void TfwLocateClient::ActionReportRecipientMasterExecute()
{
    if (FReportShowing || !FWDM)
        return;
    TLocCliFlagScope showing(FReportShowing);
    if (FServices.ShowNotification)
        FServices.ShowNotification(QString(), QString());
    {
        // The inner block ends the busy cursor before a notification or the options dialog
        // appears.
        TLocCliBusyCursor busy;
        if (!FWDM->RecipientMasterSynced())
            RebuildRecipientMaster(RecipientFormTables());
    }
    TTable& recipient = FWDM->Recipient;
    if (recipient.IsEmpty()) {
        if (FServices.ShowNotification)
            FServices.ShowNotification(QStringLiteral("Recipient Master"), QStringLiteral("No recipients to report"));
        // An empty result is not kept as synced, so the next request scans the form tables again.
        FWDM->SetRecipientMasterSynced(false);
        return;
    }
    SelectReportPrinter();
    // The dialog is created on first use and reused afterwards. Cancelling it ends the command but
    // keeps the rebuilt recipient data.
    if (!fmRecipientMasterOptions)
        fmRecipientMasterOptions = new TfmRecipientMasterOptions(this);
    if (Prompter().RunDialog(*fmRecipientMasterOptions) != QDialog::Accepted)
        return;
    recipient.SetIndexName(fmRecipientMasterOptions->GetOrderIndex());
    TrptRecipientMaster report;
    report.SetLayout(fmRecipientMasterOptions->GetLayout());
    report.SetTruncateTins(fmRecipientMasterOptions->TruncateTins());
    PreviewReport(report.Report);
}
