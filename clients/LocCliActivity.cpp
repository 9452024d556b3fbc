// The client activity report: the returns of every client, this year and
// last year, per form type; previewed, then saved as comma text when asked.
#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include "clients/LocCli.h"
#include "clients/LocCliSupport.h"
#include "clients/RActiveForms.h"
#include "clients/uActiveForms.h"
#include "foundation/CsvWriter.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/uExportOptions.h"
#include "platform/Abort.h"
#include "platform/MemTable.h"

namespace {

// Counts, client by client in the register's order, the returns of this year and last year per
// form type, and collects them in a temporary memory table. The command fills that table, opens it
// again through the shared work table, previews the report from there and then offers to write the
// same rows as comma text. Events are handled while it counts, so the command can be entered a
// second time, and that second entry asks whether to stop. One clean-up closure puts the cursor,
// flags, index and tables back once the work has begun.
const QString kActivityCaption = QStringLiteral("Client Activity Report");

void DefineActivityTable(TMemTable& activity)
{
    // A random number below 100000000, filled up to eight digits, plus C: 1234 gives 00001234C.
    // This keeps it apart from other tables by chance, not by a check.
    activity.SetTableName(QStringLiteral("%1C").arg(QRandomGenerator::global()->bounded(100000000), 8, 10, QChar(u'0')));
    activity.FieldDefs = {{QStringLiteral("Counter"), TFieldType::AutoInc, 0, false},
                          {QStringLiteral("Id"), TFieldType::String, 8, false},
                          {QStringLiteral("Name"), TFieldType::String, 40, false},
                          {QStringLiteral("TaxpayerID"), TFieldType::String, 11, false},
                          {QStringLiteral("Form"), TFieldType::String, 10, false},
                          {QStringLiteral("CCount"), TFieldType::Integer, 0, false},
                          {QStringLiteral("PCount"), TFieldType::Integer, 0, false}};
    // Counter grows with each appended row, so reading by this index returns the rows in the order
    // they were counted.
    activity.IndexDefs = {{QStringLiteral("IX_PRIMARY"), {QStringLiteral("Counter")}, ixPrimary | ixUnique}};
}

// Database errors carry their own text; for others the bytes of what() are read in the local code
// page.
QString ActivityErrorText(const std::exception& error)
{
    if (const auto* database = dynamic_cast<const EDatabaseError*>(&error))
        return database->Message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

// Appends one row per client and form type that has returns in either year. Name and taxpayer id
// are set only on a client's first row. With 3 returns this year and 2 last year in one form, and
// none in another, a client gets a single row with CCount 3 and PCount 2.
void TfwLocateClient::CountClientActivity(TTable& clients, TMemTable& activity, bool excludeVoids)
{
    const bool dashes = !ClientServiceFlag(FServices.SuppressDashes);
    for (clients.First(); !clients.Eof(); clients.Next()) {
        const QString id = clients.FieldByName(QStringLiteral("Id")).AsString().trimmed();
        if (FServices.ShowMessagePane)
            FServices.ShowMessagePane(QStringLiteral("Working on Client ID: ") + id);
        // Set when the user confirmed the stop; looked at once per client, so the form types of
        // the client in work are finished first. It ends with a message, whereas the other flag,
        // tested per form type below, ends the run without one.
        if (FCancelActivityReport) {
            if (FServices.ShowMessagePane)
                FServices.ShowMessagePane(QString());
            ErrorAbort(QStringLiteral("Activity report has been terminated"));
        }
        bool first = true;
        for (const FormType& row : FormTypeTable) {
            // Form types without a prior-year prefix stay out of the report, their current count
            // included.
            if (row.PriorTablePrefix.isEmpty())
                continue;
            if (FStopActivityReport)
                Abort();
            // Lets the second click on the command and the repaint of the message pane through.
            // Code reached from here runs in the middle of the count, so it must not disturb the
            // tables in use.
            QCoreApplication::processEvents();
            const int prior = LocCliCountRows(FWDM->ABSPYearDataBase, QString(row.PriorTablePrefix) + id, excludeVoids);
            const int current = LocCliCountRows(FWDM->ZOZEVidiRuroBase, QString(row.TablePrefix) + id, excludeVoids);
            if (prior == 0 && current == 0)
                continue;
            activity.Append();
            activity.FieldByName(QStringLiteral("Id")).SetAsString(id);
            if (first) {
                activity.FieldByName(QStringLiteral("Name")).SetAsString(clients.FieldByName(QStringLiteral("Name1")).AsString());
                activity.FieldByName(QStringLiteral("TaxpayerID"))
                    .SetAsString(FormatTaxpayerId(clients.FieldByName(QStringLiteral("TINType")).AsString(),
                                                  clients.FieldByName(QStringLiteral("TIN")).AsString(), !dashes));
            }
            activity.FieldByName(QStringLiteral("Form")).SetAsString(QString(row.FormName));
            activity.FieldByName(QStringLiteral("CCount")).SetAsInteger(current);
            activity.FieldByName(QStringLiteral("PCount")).SetAsInteger(prior);
            activity.Post();
            first = false;
        }
    }
}

void TfwLocateClient::WriteActivityFile(TDataSet& activity, const QString& fileName)
{
    TCsvWriter writer;
    if (!writer.Open(fileName))
        ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
    writer.WriteLine({QStringLiteral("CLIENT ID"), QStringLiteral("CLIENT'S NAME"), QStringLiteral("TAXPAYER ID"),
                      QStringLiteral("TAX FORM"), QStringLiteral("2012"), QStringLiteral("2011"),
                      QStringLiteral("TOTAL")});
    // Hold the last name and taxpayer id read, because the rows after a client's first one carry
    // neither.
    QString name;
    QString tin;
    const auto text = [&](const char* field) { return activity.FieldByName(QLatin1StringView(field)).AsString().trimmed(); };
    // A failed write ends the loop early; the result of Close below then raises the error.
    for (activity.First(); !activity.Eof() && !writer.Failed(); activity.Next()) {
        if (!text("Name").isEmpty()) {
            name = text("Name");
            tin = text("TaxpayerID");
        }
        const int current = activity.FieldByName(QStringLiteral("CCount")).AsInteger();
        const int prior = activity.FieldByName(QStringLiteral("PCount")).AsInteger();
        // The last column is the sum of both years: 12 and 30 give 42. The letters of all columns
        // are put in capitals before writing.
        QStringList line = {text("Id"), name, tin, text("Form"), QString::number(current), QString::number(prior),
                            QString::number(current + prior)};
        for (QString& value : line)
            value = value.toUpper();
        writer.WriteLine(line);
    }
    if (!writer.Close())
        ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
}

void TfwLocateClient::ActionActivityReportExecute()
{
    // While the preview is open a further call is dropped; while the count runs it falls through
    // to the question below.
    if (FReportShowing || !FWDM)
        return;
    if (FActivityReportRunning) {
        Prompter().Beep(TBeepKind::Default);
        // This is the nested call, made from the event handling of the running count. It only sets
        // the flag, which the outer call finds at its next client; answering no clears it again.
        FCancelActivityReport = ConfirmAbortUnfinished(QStringLiteral("Activity report")) == idYes;
        return;
    }
    const int voids = ShowMessageBox(QStringLiteral("Do you want to exclude void returns?"), kActivityCaption,
                                     mbYesNoCancel, mbDefFirst, mbIconQuestion);
    if (voids != idYes && voids != idNo)
        return;
    const bool excludeVoids = voids == idYes;
    TTable& dmClient = FWDM->Client;
    const QString dmIndex = dmClient.IndexName();
    // The register's index decides the order of the clients in the count and is also handed to the
    // report.
    const QString order = Client.IndexName();
    TMemTable activity;
    DefineActivityTable(activity);
    bool created = false;
    // Called after an exception, after an empty result and at the normal end. The work table is
    // closed before the memory table is deleted, since both are open on the same table by then.
    const auto cleanUp = [&] {
        QGuiApplication::restoreOverrideCursor();
        FActivityReportRunning = false;
        FCancelActivityReport = false;
        FReportShowing = false;
        LocCliQuietly([&] { dmClient.SetIndexName(dmIndex); });
        if (FServices.ShowMessagePane)
            FServices.ShowMessagePane(QString());
        LocCliQuietly([] { FWDM->WorkTable.Close(); });
        // If CreateTable failed there is nothing to delete.
        if (created)
            LocCliQuietly([&] { activity.DeleteTable(); });
        LocCliQuietly([] { FWDM->ClosePriorYear(); });
    };
    try {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        FCancelActivityReport = false;
        FActivityReportRunning = true;
        FWDM->ConnectPriorYear();
        try {
            activity.CreateTable();
            created = true;
            activity.Open();
        } catch (const std::exception& error) {
            ErrorAbort(QStringLiteral("Error creating memory table ") + activity.TableName() + QStringLiteral("\r\n\r\n")
                       + ActivityErrorText(error));
        }
        // A cursor of its own, so that walking through the clients moves neither the register's
        // row nor that of the data module, though the user can act on the window meanwhile.
        TTable clients(&FWDM->ZOZEVidiRuroBase);
        try {
            clients.SetTableName(QStringLiteral("Client"));
            clients.SetIndexName(order);
            clients.Open();
        } catch (const std::exception& error) {
            ErrorAbort(QStringLiteral("Error creating temporary client table \r\n\r\n") + ActivityErrorText(error));
        }
        CountClientActivity(clients, activity, excludeVoids);
        // Cleared as soon as the count is over, so that a later click is no longer taken for a
        // wish to stop it.
        FActivityReportRunning = false;
        QGuiApplication::restoreOverrideCursor();
        if (FServices.ShowMessagePane)
            FServices.ShowMessagePane(QString());
        // Without rows there is nothing to preview or save, so the command ends here after the
        // same clean-up.
        if (activity.IsEmpty()) {
            hide();
            ShowMessageBox(QStringLiteral("No current or prior year activity was encountered."),
                           QStringLiteral("Activity Report"), mbOK, mbDefFirst, mbIconInformation);
            show();
            cleanUp();
            return;
        }
        TMemTable& work = FWDM->WorkTable;
        work.Close();
        // Opens the filled table by name through the work table; the report and the text file both
        // read from there.
        work.SetTableName(activity.TableName());
        work.SetIndexName(QStringLiteral("IX_PRIMARY"));
        work.Open();
        SelectReportPrinter();
        FReportShowing = true;
        {
            // The inner block destroys the report before the file is written and before the
            // clean-up closes the table it reads.
            TrptActiveForms report(work, LocCliTransmitterName(), order);
            report.SetVoidsExcluded(excludeVoids);
            PreviewReport(report.Report);
        }
        SaveActivityFile(work, excludeVoids);
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}

// Saving is optional: a no to the question or no file chosen leaves without a message. Excluded
// voids show in the suggested file name.
void TfwLocateClient::SaveActivityFile(TDataSet& activity, bool excludeVoids)
{
    if (ShowMessageBox(QStringLiteral("Do you want to save the results to a text file?"), kActivityCaption, mbYesNo,
                       mbDefFirst, mbIconQuestion)
        != idYes)
        return;
    QString fileName;
    if (!AskCommaTextOutputFile(ClientServiceText(FServices.ExportDir),
                                QStringLiteral("FW2012 Client Activity")
                                    + (excludeVoids ? QStringLiteral(" VOIDS Excluded") : QString()),
                                fileName))
        return;
    WriteActivityFile(activity, fileName);
    ShowMessageBox(QStringLiteral("Output has been written to file specification:\r\r") + fileName,
                   QStringLiteral("Export complete"), mbOK, mbDefFirst, mbIconInformation);
    if (FServices.SetExploreFolder)
        FServices.SetExploreFolder(QFileInfo(fileName).absolutePath());
}

void TfwLocateClient::ActionClientActiveFormsExecute()
{
    const QString id = GridClientId();
    if (!FWDM || id.isEmpty())
        return;
    int chosen = -1;
    {
        // The window lives in its own block; the choice is copied out so that it is gone before
        // the form window opens.
        TfmActiveForms window(FServices, this);
        window.SetClientName(Client.FieldByName(QStringLiteral("Name1")).AsString());
        window.SetActiveClient(SessionState().ActiveClientId);
        window.LoadForms(id);
        Prompter().RunDialog(window);
        chosen = window.FResultIndex;
    }
    OpenFormWindow(chosen);
}
