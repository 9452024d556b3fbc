/*
 * Prints W-9 and W-9S requests for lines of a bulk TIN response and stamps each printed return
 * with today's date. The free functions turn a form description, a result code or an image token
 * into what is drawn. The window's methods find the client, load the recipient, gather both into
 * one set of values and draw the pages, first for the chosen line or for every line that
 * qualifies. The addresses, the print job and the page rectangle are kept in the window between
 * these steps, so the lookups must come before the values and the job before the drawing. Every
 * run that got past the options dialog ends in FinishW9Print, which puts the client table back as
 * it was.
 */
#include "shell/W9Requests.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRect>
#include <QTableWidget>

#include "foundation/FormImages.h"
#include "foundation/FormTypeTable.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/ProgramSettings.h"
#include "frame/Form1096.h"
#include "frame/GridPrinter.h"
#include "frame/PrintJob.h"
#include "platform/EngineError.h"
#include "platform/FormImagePlayer.h"
#include "platform/Query.h"
#include "shell/BulkTinRequest.h"
#include "shell/Main.h"
#include "shell/uBulkTINReport.h"
#include "shell/uDownloadServicePack.h"
#include "shell/uW9Options.h"

namespace {

const QString kW9BadTinReason = QStringLiteral("BAD OR MISSING TAXPAYER ID (TIN)");

// The returns a response line names: by TIN and id, or by the id alone when
// the line carries no TIN.
QString W9RecordCondition(const QString& tin)
{
    // Both texts start with a space so they can follow a table name or a SET clause directly. TRIM
    // on the column pairs with trimmed() in W9BindRecord; dropping either one would lose matches
    // on padded TINs.
    return tin == W9MissingTin ? QStringLiteral(" WHERE BulkTinId = :id")
                               : QStringLiteral(" WHERE TRIM(TIN) = :tin AND BulkTinId = :id");
}

void W9BindRecord(TQuery& query, const QString& tin, qint64 bulkTinId)
{
    // The same test as in W9RecordCondition, so the tin parameter is set only when the SQL
    // contains it. The two must change together.
    if (tin != W9MissingTin)
        query.ParamByName(QStringLiteral("tin")).SetAsString(tin.trimmed());
    query.ParamByName(QStringLiteral("id")).SetAsLargeInt(bulkTinId);
}

// The form table of that name in this year's file; empty when there is none.
QString W9FormTable(const QString& tableName)
{
    // A null FWDM gives an empty name as well, so a caller that returns on an empty name may use
    // FWDM afterwards without another test.
    return FWDM ? BulkTinFormTables(FWDM->ZOZEVidiRuroBase).value(tableName.toUpper()) : QString();
}

void W9Notice(const QString& title, const QString& text)
{
    // Without a main window the notice is dropped and the run goes on.
    if (fwMain)
        fwMain->ShowNotification(title, text);
}

} // namespace

QString W9FormKind(const QString& formDesc)
{
    return FormTypeHasFact(formDesc, FormTypeW9S) ? QStringLiteral("W9S") : QStringLiteral("W9");
}

QStringList W9FormImages(const QString& formKind)
{
    // The order of the list is the order of the pages, and PrintW9Form starts a new page for each
    // entry after the first.
    return formKind == u"W9S" ? QStringList{QStringLiteral("W9S1"), QStringLiteral("W9S2")}
                              : QStringList{QStringLiteral("W9")};
}

QString W9JobTitlePrefix(const QString& formKind)
{
    return formKind == u"W9S" ? QStringLiteral("Form W-9S - ") : QStringLiteral("Form W-9 - ");
}

QString W9Reason(const QString& resultCode, const QString& tin)
{
    // The missing-TIN marker wins over whatever result code the line carries.
    if (tin == W9MissingTin)
        return kW9BadTinReason;
    bool number = false;
    const int code = resultCode.toInt(&number);
    // The range test keeps the index within 0 to 8. Text that is no number, or a code such as 12,
    // leaves the description empty, and mid(3) of an empty string is empty, so the reason is then
    // just "** ".
    const QString description = number && code >= 0 && code <= 8 ? BulkTinResultDescriptions[code] : QString();
    return QStringLiteral("** ") + description.mid(3);
}

QString W9TokenText(const QString& token, const TW9Values& values)
{
    // Tokens are matched in upper case, so "~r.2" and "~R.2" both give the second recipient line,
    // Lines[1]. Payer lines run from 1 to 5 and recipient lines from 1 to 6; "~R.7" matches
    // nothing and is drawn as it stands.
    const QString key = token.toUpper();
    for (int line = 1; line <= 5; ++line)
        if (key == QStringLiteral("~F.%1").arg(line))
            return values.Payer.Lines[line - 1].toUpper();
    for (int line = 1; line <= 6; ++line)
        if (key == QStringLiteral("~R.%1").arg(line))
            return values.Recipient.Lines[line - 1].toUpper();
    QString text = key;
    if (key == u"~REASON")
        text = W9Reason(values.ResultCode, values.Tin);
    else if (key == u"~REF")
        text = values.ClientId + u'-' + values.FormDesc + u'-' + QString::number(values.BulkTinId);
    else if (key == u"~TID")
        text = values.Printed.toString(QStringLiteral("MM/dd/yyyy HH:mm")) + u' ' + values.ResponseNumber;
    else if (key == u"~PHONE")
        text = values.Phone;
    else if (key == u"~FAX")
        text = values.Fax;
    return text.toUpper();
}

QRect W9PageRect(const TGridPrinter& grid)
{
    return FormImagePlace(grid, 0.5, 0.35, 7.4945, 10.2638);
}

bool DrawW9Page(QPainter& painter, const TFormImage& image, const QRect& place, const TW9Values& values)
{
    return PlayFormImage(image.Svg(), painter, place,
                         [&values](const TFormImageText& element, QPainter&) -> std::optional<QString> {
                             // Fixed text of the image keeps its own case; only text that starts
                             // with "~" goes through W9TokenText and comes out in upper case.
                             if (!element.Text.startsWith(u'~'))
                                 return element.Text;
                             return W9TokenText(element.Text, values);
                         });
}

QStringList W9ItemCodes(int item)
{
    // Item 1 covers three codes; items 2 to 6 stand for one code each, two higher than the item: 2
    // gives "4" and 6 gives "8". Any other item gives no codes and so selects nothing.
    if (item == 1)
        return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    if (item >= 2 && item <= 6)
        return {QString::number(item + 2)};
    return {};
}

// ---- The results window's print run ---------------------------------------------------------

bool TfmBulkTINReport::LocateClient(const QString& clientId)
{
    // Cleared before the first test, so a failed lookup cannot leave the previous client's address
    // to be printed.
    FClientAddress = TClientAddressRecord();
    if (!FWDM || clientId.isEmpty() || !FWDM->Client.Active())
        return false;
    TTable& client = FWDM->Client;
    // FindKey searches by the index in force, so the client ID is a valid key only under CLIENT.
    // The row found stays current, and CurrentW9Values later reads the phone and fax from it.
    if (client.IndexName() != u"CLIENT")
        client.SetIndexName(QStringLiteral("CLIENT"));
    if (!client.FindKey({clientId}))
        return false;
    FWDM->GetClientAddress(FClientAddress, true);
    return true;
}

// Succeeds only when exactly one return matches; the address is built from that row. With none or
// several it stays blank, since nothing would tell which recipient is meant.
bool TfmBulkTINReport::LoadRecipientAddress(const QString& tableName, const QString& tin, qint64 bulkTinId)
{
    FRecipientAddress = TRecipientAddressRecord();
    const QString table = W9FormTable(tableName);
    if (table.isEmpty())
        return false;
    try {
        TQuery query(&FWDM->ZOZEVidiRuroBase);
        query.SetSQL(QStringLiteral("SELECT * FROM ") + QuotedTableName(table) + W9RecordCondition(tin));
        W9BindRecord(query, tin, bulkTinId);
        query.Open();
        int count = 0;
        TRecipientAddressFields fields;
        // Stops at the second match, which is enough to know that the return is not unique. Only
        // the first row's fields are read.
        for (query.First(); !query.Eof() && count < 2; query.Next())
            if (++count == 1)
                fields = ReadRecipientAddressFields(query);
        if (count != 1)
            return false;
        // Name, second name, street lines, then the foreign line or the city line.
        FRecipientAddress = BuildRecipientAddress(fields, true, true);
        return true;
    } catch (const EDatabaseError&) {
        // A database error counts as not found: the single print then reports the recipient as
        // missing, while the batch passes over the line.
        return false;
    }
}

// Uses the condition under which LoadRecipientAddress has just found one row, so the update is
// aimed at the return that was printed. The change has its own transaction and is committed per
// return, not per run.
void TfmBulkTINReport::StampW9Date(const QString& tableName, const QString& tin, qint64 bulkTinId)
{
    const QString table = W9FormTable(tableName);
    if (table.isEmpty())
        return;
    FWDM->StartTransaction();
    try {
        TQuery query(&FWDM->ZOZEVidiRuroBase);
        query.SetSQL(QStringLiteral("UPDATE ") + QuotedTableName(table) + QStringLiteral(" SET W9Date = :date")
                     + W9RecordCondition(tin));
        query.ParamByName(QStringLiteral("date")).SetAsDate(QDate::currentDate());
        W9BindRecord(query, tin, bulkTinId);
        query.ExecSQL();
        FWDM->CommitTransaction();
    } catch (const EDatabaseError& error) {
        // Printed but not stamped: the run stops so the operator knows.
        FWDM->RollbackTransaction();
        ErrorAbort(QStringLiteral("The W-9 date could not be set on ") + table + QStringLiteral(":\r\n")
                   + error.Message());
    }
    // The event queue takes ownership of the event. Posting means that the form refreshes when
    // events are next handled, in a batch at the top of the next turn of the loop.
    if (fwMain)
        if (QWidget* form = fwMain->ActiveFormWindow())
            QCoreApplication::postEvent(form, new QEvent(RefreshTableEvent));
}

// Needs LocateClient and LoadRecipientAddress to have succeeded for this same line: the addresses
// come from the window's fields, and the phone and fax from the client row that is still current.
// The time is taken per line, so it can differ within a batch.
TW9Values TfmBulkTINReport::CurrentW9Values(const TBulkTinResult& line)
{
    TW9Values values;
    values.Payer = FClientAddress;
    values.Recipient = FRecipientAddress;
    values.ResultCode = line.ResultCode;
    values.Tin = line.Tin;
    values.ClientId = line.ClientId;
    values.FormDesc = BulkTinFormDesc(line.FormId);
    values.BulkTinId = line.BulkTinId;
    values.ResponseNumber = FResponseNumber;
    values.Phone = FWDM->Client.FieldByName(QStringLiteral("TelephoneForQuestions")).AsString().trimmed();
    values.Fax = FWDM->Client.FieldByName(QStringLiteral("Fax")).AsString().trimmed();
    values.Printed = QDateTime::currentDateTime();
    return values;
}

void TfmBulkTINReport::bPrintW9Click()
{
    if (fwMain)
        fwMain->ShowNotification(QString(), QString());
    const int row = BulkTinGrid->currentRow();
    if (row < 0 || FPrinting || FPosting)
        return;
    SetPrinting(false);
    FAbortRequested = false;
    // A copy, so the line stays the one chosen whatever happens to the grid while the dialogs are
    // open.
    const TBulkTinResult line = ResultAt(row);

    TfmW9Options dialog(this);
    dialog.SetRecipient(line.Recipient);
    dialog.SetSelectedResult(line.ResultCode + line.Tin);
    Prompter().Beep(TBeepKind::Default);
    if (Prompter().RunDialog(dialog) != QDialog::Accepted || dialog.NothingSelected())
        return;

    // Saved before LocateClient switches the index and moves the row; an empty table has no row to
    // mark.
    if (FWDM && FWDM->Client.Active()) {
        FClientIndex = FWDM->Client.IndexName();
        FClientPlace = FWDM->Client.IsEmpty() ? TBookmark() : FWDM->Client.GetBookmark();
    }
    try {
        const TScopedCursor hourglass(Qt::WaitCursor);
        // Ticking items 1 and 3, for example, collects the codes 1, 2, 3 and 5.
        FSelectedCodes.clear();
        for (int item = 1; item < TfmW9Options::ItemCount; ++item)
            if (dialog.ItemChecked(item))
                FSelectedCodes << W9ItemCodes(item);
        TPrinterInfo printer;
        GetPrinterInfo(ConfiguredFormPrinter(), printer);
        // When the printer setup is cancelled nothing is printed, but control still reaches
        // FinishW9Print.
        if (RunPrinterSetup(this)) {
            if (dialog.SelectedRecipientOnly())
                PrintSelectedW9(line);
            else
                PrintW9Batch();
        }
    } catch (...) {
        try {
            FinishW9Print(row);
        } catch (...) {
            // the first error is the one to report
        }
        throw;
    }
    // Stands outside the try block, so an error raised while finishing is passed on and does not
    // start a second finish.
    FinishW9Print(row);
}

void TfmBulkTINReport::PrintSelectedW9(const TBulkTinResult& line)
{
    const QString formDesc = BulkTinFormDesc(line.FormId);
    // Both lookups come before BeginW9Job, so an unknown client or recipient ends the run before a
    // print job is opened.
    if (!LocateClient(line.ClientId))
        ErrorAbort(QStringLiteral("Client ID \"") + line.ClientId + QStringLiteral("\" not found"));
    if (!LoadRecipientAddress(line.FormId + line.ClientId, line.Tin, line.BulkTinId))
        ErrorAbort(QStringLiteral("Recipient \"") + line.Recipient + QStringLiteral("\" not found\r\non Form ") + formDesc
                   + QStringLiteral(" for client \"") + line.ClientId + u'"');
    const TW9Values values = CurrentW9Values(line);
    const QString title = W9JobTitlePrefix(W9FormKind(formDesc)) + line.Recipient;
    if (!BeginW9Job(title))
        return;
    SetPrinting(true);
    PrintW9Form(values);
    EndW9Job();
    SetPrinting(false);
    W9Notice(title, QStringLiteral("Printing Complete"));
    // The date is set only after the job has ended without an error. The batch stamps each return
    // as soon as it is drawn instead.
    StampW9Date(line.FormId + line.ClientId, line.Tin, line.BulkTinId);
}

void TfmBulkTINReport::PrintW9Batch()
{
    const TScopedCursor starting(Qt::BusyCursor);
    const QString fileName = QFileInfo(FResponseFile).fileName();
    if (!BeginW9Job(QStringLiteral("Form W9 - ") + fileName))
        return;
    SetPrinting(true);
    // The lines as shown now: sorting or filtering meanwhile changes nothing.
    const QList<TBulkTinResult> lines = ShownResults();
    W9Notice(fileName, QStringLiteral("Printing W-9 forms"));
    int printed = 0;
    for (int row = 0; row < lines.size(); ++row) {
        // Lets the window handle clicks during the run, which is how FAbortRequested can change.
        // On an abort the job is left for FinishW9Print to end, and returns already drawn keep
        // their date.
        QCoreApplication::processEvents();
        if (FAbortRequested) {
            W9Notice(fileName, QStringLiteral("Job aborted"));
            return;
        }
        const TBulkTinResult& line = lines[row];
        // A line without a TIN is printed whatever was ticked; any other line needs its result
        // code among the chosen ones.
        if (line.Tin != W9MissingTin && !FSelectedCodes.contains(line.ResultCode))
            continue;
        const QString table = line.FormId + line.ClientId;
        // A line whose client or recipient is not found is passed over, where the single print
        // would stop with an error.
        if (!LocateClient(line.ClientId) || !LoadRecipientAddress(table, line.Tin, line.BulkTinId))
            continue;
        // Depends on the forms printed, not on the row, so skipped lines leave no blank pages.
        if (printed > 0)
            FW9Job->NewPage();
        PrintW9Form(CurrentW9Values(line));
        StampW9Date(table, line.Tin, line.BulkTinId);
        ++printed;
    }
    EndW9Job();
    W9Notice(fileName, printed > 0 ? QStringLiteral("Total forms printed = ") + QString::number(printed)
                                   : QStringLiteral("Nothing to print?"));
}

bool TfmBulkTINReport::BeginW9Job(const QString& title)
{
    QPrinter& printer = ProgramPrinter();
    printer.setDocName(title);
    SetFormPaper(printer);
    // Portrait, and the page's place, before the job makes the printer busy.
    TGridPrinter geometry;
    geometry.ReadPrinterGeometry(printer);
    FW9Place = W9PageRect(geometry);
    // Stored in the window before it begins, so a job that fails or is cancelled at the start can
    // still be ended by FinishW9Print.
    FW9Job = std::make_unique<TPrintJob>(printer);
    FW9Job->BeginJob();
    return FW9Job->Printing(); // false: the PDF file question was cancelled
}

void TfmBulkTINReport::EndW9Job()
{
    // The field is emptied before the job ends, so a second call does nothing, even if EndJob
    // threw. FinishW9Print relies on this after a run that has already ended its job.
    const std::unique_ptr<TPrintJob> job = std::move(FW9Job);
    if (job)
        job->EndJob();
}

// Needs a job that is printing. It starts a page only between its own images; the first page is
// the caller's to provide.
void TfmBulkTINReport::PrintW9Form(const TW9Values& values)
{
    const QStringList images = W9FormImages(W9FormKind(values.FormDesc));
    for (int page = 0; page < images.size(); ++page) {
        if (page > 0)
            FW9Job->NewPage();
        // A missing image must not leave the previous form's in place.
        FFormImage.Clear();
        FWDM->LoadFormImage(images[page], FFormImage);
        if (FFormImage.IsEmpty() || !DrawW9Page(*FW9Job->Painter(), FFormImage, FW9Place, values))
            ErrorAbort(QStringLiteral("Form image ") + images[page] + QStringLiteral(" is not available"));
    }
}

void TfmBulkTINReport::FinishW9Print(int row)
{
    SetPrinting(false);
    if (FClientIndex && FWDM && FWDM->Client.Active()) {
        // The index goes back before the bookmark, which was taken while that index was in force.
        if (FWDM->Client.IndexName() != *FClientIndex)
            FWDM->Client.SetIndexName(*FClientIndex);
        if (!FClientPlace.isEmpty() && FWDM->Client.BookmarkValid(FClientPlace))
            FWDM->Client.GotoBookmark(FClientPlace);
    }
    // Emptied so that a later run which finds the client table closed does not restore a place
    // saved by this one.
    FClientIndex.reset();
    FClientPlace.clear();
    if (row >= 0 && row < RecordCount())
        BulkTinGrid->selectRow(row);
    EndW9Job(); // a PDF file that cannot be made is reported last
}
