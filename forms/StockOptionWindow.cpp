/*
 * Prints aggregate statements from an options dialog: the distinct TINs of the table are
 * collected, keyed, sorted and then printed one ledger at a time. All steps share the cursor,
 * index and filter of txForm, and each sets the state it needs before it reads. The menu handler
 * saves the index and record before the dialog opens and puts them back after it closes, so runs
 * may move freely in between. A cancel or failure travels as an exception through EndAggregateRun,
 * which undoes the run's own state first.
 */
#include "forms/StockOptionWindow.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "forms/EmployeeLedger.h"
#include "forms/uAggregateOptions.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/IntelligentMailBarcode.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "frame/PrintedMarks.h"
#include "platform/Abort.h"
#include "platform/Field.h"
#include "platform/GroupFiles.h"
#include "platform/PdfPrinter.h"
#include "platform/Query.h"
#include "platform/TableFilter.h"
#include "printing/PrintOptionsDlg.h"

namespace {

constexpr int kStatementPauseMs = 3000;
constexpr int kEmployeeNounId = 525;

QString StockOptionText(TDataSet& table, const char* field)
{
    return table.FieldByName(QLatin1String(field)).AsString();
}

void StockOptionToolbar(bool enabled)
{
    if (auto* main = MainWindow())
        main->SetToolbarEnabled(enabled);
}

} // namespace

void SortStatementKeys(std::vector<TStatementKey>& keys)
{
    // The sort is stable, so keys that differ only in case keep the order in which they were
    // collected.
    std::stable_sort(keys.begin(), keys.end(), [](const TStatementKey& a, const TStatementKey& b) {
        return QString::compare(a.Key, b.Key, Qt::CaseInsensitive) < 0;
    });
}

QString StatementSortKey(const QString& preference, const QString& tin, const QString& nameControl,
                         const QString& name1)
{
    // Padding makes the TIN start at the same position behind short and full name controls. "DOE"
    // becomes "DOE " before the TIN, so the TIN's first digit is not compared with the last letter
    // of "DOES".
    if (preference == u"1")
        return PadRightSpaces(4, nameControl) + tin;
    if (preference == u"2")
        return PadRightSpaces(40, name1) + tin;
    // Choice "0" and any unknown choice sort by the bare TIN.
    return tin;
}

QString StatementName(const QString& formName, const QString& employeeLine1, int counter)
{
    // Form "3921", first line "SAMPLE" and counter 42 give "3921-SAMPLE-00000042". Blanking runs
    // on the joined name, so it covers the form name as well as the employee's line.
    QString name = formName + u'-' + employeeLine1 + u'-' + PadLeftZeros(8, QString::number(counter));
    BlankInvalidNameChars(name);
    return name;
}

TfwStockOption::TfwStockOption(const TFormDescription& description, QWidget* parent)
    : TFormTemplate(description, parent)
{
    ConnectOwnItem("muMainFilePrintAggregateOptions", [this] { muMainFilePrintAggregateOptionsClick(); });
}

// Defined here because the header only forward-declares the two types held by unique_ptr, and
// deleting them needs their full definitions.
TfwStockOption::~TfwStockOption() = default;

void TfwStockOption::FormCreate()
{
    TFormTemplate::FormCreate();
    FAggregateOptions = std::make_unique<TfmAggregateOptions>(this);
    FAggregateOptions->SetFormCode(Form().Window.FormCode);
    FAggregateOptions->SetFormName(FormName());
    FAggregateOptions->SetRecipientNoun(LoadStr(kEmployeeNounId));
    // The callback holds a bare this, so the dialog must not outlive the window; FormDestroy
    // releases it.
    FAggregateOptions->OnPrint = [this] { PrintAggregateStatements(); };
}

void TfwStockOption::FormDestroy()
{
    // The dialog goes whatever the frame's own steps do.
    const auto release = [this] {
        FStatement.reset();
        FAggregateOptions.reset();
    };
    try {
        TFormTemplate::FormDestroy();
    } catch (...) {
        release();
        throw;
    }
    release();
}

void TfwStockOption::muMainFilePrintAggregateOptionsClick()
{
    // There is no dialog before FormCreate or after FormDestroy.
    if (!FAggregateOptions)
        return;
    // Posting comes first, so that the run reads the values just typed and no edit is open when
    // the cursor starts to move.
    PostPendingEdit();
    const TBookmark bookmark = txForm.GetBookmark();
    const QString indexName = txForm.IndexName();
    if (FWDM)
        FWDM->LoadIndicia();
    TfmAggregateOptions& dialog = *FAggregateOptions;
    // The TIN is kept as stored, since a run for the selected employee searches and filters by it
    // after the cursor has left this record.
    FAggregateTin = StockOptionText(txForm, "TIN");
    dialog.SetRecipientName(StockOptionText(txForm, "Name1"));
    dialog.SetTin(FAggregateTin);
    dialog.SetTinType(StockOptionText(txForm, "TINType"));
    dialog.SetSortIndex(indexName);
    dialog.SetMarkEnabled(CanModify());
    StockOptionToolbar(false);
    // The filter is cleared before the return to the bookmark: a cancelled run can leave it on one
    // TIN's unprinted returns, which may exclude the record the user was on. The index goes back
    // first too, so the record is found in its former order.
    const auto restore = [this, &indexName, &bookmark] {
        if (auto* main = MainWindow())
            main->MeterHide();
        Binder().RefreshControls();
        txForm.SetFiltered(false);
        txForm.SetFilter(QString());
        txForm.SetIndexName(indexName);
        ReturnToRecord(bookmark);
        StockOptionToolbar(true);
        ShowMainNotification(QString(), QString());
    };
    try {
        // The window's controls do not follow the runs' walks.
        TDBBinder::TSilence detached(&Binder());
        Prompter().RunDialog(dialog);
    } catch (...) {
        // The silence on the binder has already ended here, as its scope is the try block, so the
        // refresh reaches controls that follow the table again.
        restore();
        throw;
    }
    restore();
}

std::vector<TStatementKey> TfwStockOption::CollectStatementKeys()
{
    // DISTINCT folds an employee's several returns into one row. Void and printed returns are not
    // excluded here; PrintStatement filters them and skips a TIN that has nothing left.
    SetSqlText(QStringLiteral("SELECT DISTINCT T1.\"TIN\" FROM \"") + TableName()
               + QStringLiteral("\" T1 WHERE T1.\"TIN\" <> ''"));
    TQuery& query = FWDM->ABSWorkQuery;
    // The work query is shared, so an earlier result is closed before its text is replaced.
    if (query.Active())
        query.Close();
    query.SetSQL(FSqlText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        query.Open();
    } catch (...) {
        // Override cursors stack in Qt, so each path out must remove exactly the one set above.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    std::vector<TStatementKey> keys;
    for (query.First(); !query.Eof(); query.Next()) {
        // A TIN of blanks would open its PDF with an empty password.
        const QString tin = StockOptionText(query, "TIN");
        // The key starts as the TIN itself, which is already right for sorting choice "0".
        if (IsNotBlank(tin))
            keys.push_back({tin, tin});
    }
    query.Close();
    return keys;
}

// Filled once a run, since the filer is the same on every statement; the record's lines count from
// 0 and the statement's from 1.
void TfwStockOption::FillFilerBlock(TqrEmployeeLedger& statement)
{
    TClientAddressRecord filer;
    FWDM->GetClientAddress(filer, true);
    for (int line = 0; line < 5; ++line)
        statement.SetFilerLine(line + 1, filer.Lines[line]);
    statement.SetTelephoneLine(PayerTelephoneLine());
    statement.SetFilerTin(FormatTaxpayerId(TReturnRules::ClientText(QStringLiteral("TINType")),
                                           TReturnRules::ClientText(QStringLiteral("TIN")), false));
}

void TfwStockOption::PrintAggregateStatements()
{
    TfmAggregateOptions& dialog = *FAggregateOptions;
    ShowMainNotification(QString(), QString());
    dialog.SetPrintingState();
    dialog.bClose->setFocus();
    // These two flags record how far the run got, so that the cleanup undoes only what was really
    // set.
    bool pdf = false;
    bool busyCursor = false;
    FPrintRun.Printing = true;
    try {
        std::vector<TStatementKey> keys = CollectStatementKeys();
        if (keys.empty())
            ErrorAbort(QStringLiteral("There are no ") + RecipientNoun() + QStringLiteral("s to report"));
        const QString preference = dialog.GetSortPreference();
        // FindKey searches the active index, so IX_TIN is set and the filter dropped before the
        // lookups. A TIN that is not found keeps itself as key.
        if (preference != u"0") {
            txForm.SetFiltered(false);
            txForm.SetIndexName(QStringLiteral("IX_TIN"));
            for (TStatementKey& entry : keys)
                if (txForm.FindKey({entry.Tin}))
                    entry.Key = StatementSortKey(preference, entry.Tin, StockOptionText(txForm, "NameControl"),
                                                 StockOptionText(txForm, "Name1"));
        }
        SortStatementKeys(keys);
        if (dialog.SelectedOnly())
            keys = {{FAggregateTin, FAggregateTin}};

        FStatement = NewEmployeeLedger(txForm);
        FillFilerBlock(*FStatement);
        PreparePrinter();
        pdf = ProgramPrinterIsPdf();
        QString folder;
        if (pdf) {
            // Client "ABC" and form "3921" offer the folder "ABC_3921" below the PDF output
            // folder; declining the choice aborts the run before anything is printed.
            const QString offered = QDir(UtilityFolders().PdfOutputFolder)
                                        .filePath(SessionState().ActiveClientId.trimmed() + u'_' + FormName());
            MakeGroupFolder(offered);
            TFileRequest request;
            request.Kind = TFileDialogKind::Folder;
            request.Caption = QStringLiteral("Select the Folder for PDF Files");
            request.Directory = offered;
            if (!Prompter().AskFile(request, folder))
                Abort();
            if (auto* main = MainWindow())
                main->SetExploreFolder(folder);
        }
        // Set only after the folder dialog, with the flag directly behind it, so the cleanup never
        // removes a cursor this run did not set.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor = true;
        if (auto* main = MainWindow())
            main->MeterStart(int(keys.size()));
        dialog.pnPrinting->show();
        dialog.lbPrinting->StartBlinking(500);
        ShowMainNotification(windowTitle(), QStringLiteral("Printing aggregate forms"));
        for (const TStatementKey& entry : keys) {
            // The loop holds the interface thread; handling events here lets a click on Cancel
            // arrive before the next statement starts.
            QCoreApplication::processEvents();
            if (dialog.CancelRequested())
                Abort();
            if (auto* main = MainWindow())
                main->MeterStep();
            // Nothing went to the printer for this TIN, so there is no job to wait for.
            if (!PrintStatement(*FStatement, entry, pdf, folder))
                continue;
            // The pause lets the printer take the job; Cancel ends it early.
            PrintClock().Wait(kStatementPauseMs, [&dialog] { return dialog.CancelRequested(); });
        }
        // Cancelled in the last pause: the notice of the cancel stays.
        if (!dialog.CancelRequested())
            ShowMainNotification(windowTitle(), QStringLiteral("Aggregate forms have been printed"));
    } catch (...) {
        EndAggregateRun(pdf, busyCursor);
        throw;
    }
    EndAggregateRun(pdf, busyCursor);
}

bool TfwStockOption::PrintStatement(TqrEmployeeLedger& statement, const TStatementKey& entry, bool pdf,
                                    const QString& folder)
{
    // The previous employee's filter may still be on, as a statement without open returns leaves
    // early. Under it FindKey would not see this TIN.
    txForm.SetFiltered(false);
    txForm.SetFilter(QString());
    txForm.SetIndexName(QStringLiteral("IX_TIN"));
    if (!txForm.FindKey({entry.Tin}))
        return false; // gone since the list was made
    BuildRecipientAddress(true, false);
    QStringList lines;
    for (const QString& line : RecipientAddress().Lines)
        if (IsNotBlank(line))
            lines << line;
    // Blank lines have been closed up, and this pads with empty strings or cuts to five. Three
    // filled lines leave the last two empty, and the first index exists even for a blank address.
    lines.resize(5);
    for (int line = 0; line < 5; ++line)
        statement.SetEmployeeLine(line + 1, lines[line]);
    // The name, barcode and TIN are read from the record FindKey found, before the filter and the
    // new index below change the current record.
    const QString name = StatementName(FormName(), lines[0],
                                       txForm.FieldByName(QStringLiteral("Counter")).AsInteger());
    statement.Report.Title = FormName() + u' ' + lines[0];
    statement.SetBarcode(EncodeIntelligentMailBarcode(
        {ImbBarcodeId, ImbServiceTypeId, ImbMailerId, StockOptionText(txForm, "Zip"), StockOptionText(txForm, "ZipExt"),
         StockOptionText(txForm, "DeliveryPoint"), txForm.FieldByName(QStringLiteral("Foreign")).AsBoolean()}));
    const QString tinType = StockOptionText(txForm, "TINType");
    const QString tin = StockOptionText(txForm, "TIN");
    statement.SetEmployeeTin(FAggregateOptions->GetTruncateTins() ? FormatMaskedTaxpayerId(tinType, tin, false)
                                                                  : FormatTaxpayerId(tinType, tin, false));

    // From here the table shows only what the statement lists: this TIN's returns that are neither
    // void nor printed, in the order of IX_GRANTED.
    txForm.SetFilter(QStringLiteral("TIN = ") + TableFilter::Literal(entry.Tin)
                     + QStringLiteral(" AND Void = False AND Printed = False"));
    txForm.SetFiltered(true);
    txForm.SetIndexName(QStringLiteral("IX_GRANTED"));
    if (txForm.RecordCount() == 0)
        return false;
    double shares = 0;
    for (txForm.First(); !txForm.Eof(); txForm.Next())
        shares += txForm.FieldByName(QStringLiteral("SharesTransferred")).AsFloat();
    statement.SetTotalShares(shares);
    // Summing left the cursor at the end; the report gets the table back at its first return.
    txForm.First();

    TPdfPrintJob job;
    if (pdf) {
        // Each employee gets a separate PDF, opened with the TIN as stored less any surrounding
        // blanks.
        SetSecuredPdfOutput({.On = true, .Folder = folder, .Password = entry.Tin.trimmed(), .Name = name});
        if (!BeginPdfJob(job, ProgramPrinter(), FAggregateOptions.get()))
            Abort();
    }
    ProgramPrinter().setCopyCount(1);
    ProgramPrinter().setPrintRange(QPrinter::AllPages);
    try {
        statement.Report.Print(ProgramPrinter());
    } catch (...) {
        // The job's pages are not protected yet: none may stay behind.
        if (pdf)
            job.Discard();
        throw;
    }
    if (pdf && !job.Finish())
        ErrorAbort(job.Error());
    // Marking waits until printing and the PDF are finished, so a statement that fails stays
    // unprinted and is listed again by the next run.
    if (FAggregateOptions->GetMarkAsPrinted())
        MarkListedReturns();
    txForm.SetFiltered(false);
    return true;
}

// Works on the filtered set PrintStatement has left in place, so it must run before that filter is
// switched off; otherwise it would mark every return in the table.
void TfwStockOption::MarkListedReturns()
{
    // Marked returns leave the filtered set: the list is taken first.
    std::vector<TBookmark> listed;
    for (txForm.First(); !txForm.Eof(); txForm.Next())
        listed.push_back(txForm.GetBookmark());
    TPrintedMarks marks(txForm);
    for (const TBookmark& bookmark : listed)
        if (txForm.BookmarkValid(bookmark)) {
            txForm.GotoBookmark(bookmark);
            marks.Mark();
        }
    marks.Keep();
}

void TfwStockOption::EndAggregateRun(bool pdf, bool busyCursor)
{
    FStatement.reset();
    FPrintRun.Printing = false;
    if (FAggregateOptions)
        FAggregateOptions->SetIdleState();
    if (pdf) {
        ResetPdfDriverSettings();
        SetPdfPrinterUserPassword(QString());
    }
    // Without the flag, a run that failed before setting its cursor would take away one set by a
    // caller.
    if (busyCursor)
        QApplication::restoreOverrideCursor();
}

#include "moc_StockOptionWindow.cpp"
