/*
 * Finds the non-void returns issued to one TIN across the client form tables and shows them in a
 * list window that can be printed. LocateFilers drives the work: it checks the connection and the
 * TIN, clears and titles the window, runs FindFilersOfTin, adds one row per result and then runs
 * the window as a dialog. Tables are tied to form types by a four-character prefix, both when
 * choosing what to search and when naming the form in a row. PrintList works later from the
 * window's own ReportPrinter and Hooks, which nothing here fills, so the caller sets them.
 */
#include "frame/uLocateFilers.h"

#include "foundation/FormTypeTable.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/Prompter.h"
#include "frame/PdfOutput.h"
#include "printing/PrintTListView.h"
#include "platform/Database.h"
#include "platform/Field.h"
#include "platform/PdfPrinter.h"
#include "platform/Query.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfmLocateFilers* fmLocateFilers = nullptr;

namespace {

// The form type of a table by its first four characters; the last match counts.
int LocateFilersFormRow(const QString& tableName)
{
    // Stays -1 when no prefix matches. ClientFormTables then skips the table, while AddFiler falls
    // back to showing the table name itself.
    int found = -1;
    const QString prefix = tableName.left(4);
    for (int row = 0; row < FormTypeCount; ++row)
        if (!FormTypeTable[row].TablePrefix.isEmpty() && prefix == FormTypeTable[row].TablePrefix)
            found = row;
    return found;
}

} // namespace

QStringList ClientFormTables(const QStringList& tableNames)
{
    // Sorting a copy gives name order whatever order the database lists its tables in, and
    // FindFilersOfTin returns its rows grouped by table in that same order.
    QStringList sorted = tableNames;
    sorted.sort();
    QStringList tables;
    for (const QString& name : std::as_const(sorted))
        // The empty prefixes of W3 and 1096 match no table.
        if (name.size() > 4 && LocateFilersFormRow(name) >= 0)
            tables << name;
    return tables;
}

std::vector<TFilerOfTin> FindFilersOfTin(TDatabase& database, const QString& tin)
{
    std::vector<TFilerOfTin> filers;
    const QStringList allTables = database.tableNames();
    for (const QString& table : ClientFormTables(allTables)) {
        // The name comes from the database's own list and goes in quoted.
        const QString quoted = u'"' + QString(table).replace(u'"', QStringLiteral("\"\"")) + u'"';
        // Tables starting with TW2C are read through an SSN column and without a TinType, so the
        // type handed to FormatTaxpayerId is fixed as SSN. The others supply both TIN and TinType.
        const bool w2c = table.startsWith(u"TW2C");
        const QString tinColumn = w2c ? QStringLiteral("SSN") : QStringLiteral("TIN");
        TQuery query(&database);
        // One arg call fills all three places in a single pass, so a percent sign in a table name
        // is not taken for another place. Identifiers cannot be bound as parameters, hence the
        // quoting, while the TIN is bound. COALESCE lets a null Void count as not void.
        query.SetSQL(QStringLiteral("SELECT Id, Void, Counter, %1%2 FROM %3 WHERE %2 = :tin AND COALESCE(Void, 0) = 0")
                         .arg(w2c ? QString() : QStringLiteral("TinType, "), tinColumn, quoted));
        query.ParamByName(QStringLiteral("tin")).SetAsString(tin);
        // The try sits inside the loop, so a failure ends the search of this table only and the
        // next one is still tried.
        try {
            query.Open();
            for (query.First(); !query.Eof(); query.Next()) {
                const QString type = w2c ? QStringLiteral("SSN") : query.FieldByName(QStringLiteral("TinType")).AsString();
                filers.push_back({query.FieldByName(QStringLiteral("Id")).AsString(), table,
                                  FormatTaxpayerId(type, query.FieldByName(tinColumn).AsString(), false),
                                  query.FieldByName(QStringLiteral("Counter")).AsInteger()});
            }
        } catch (const std::exception&) {
            // A table that cannot be read is left out of the list.
        }
    }
    return filers;
}

TfmLocateFilers::TfmLocateFilers(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLocateFilers"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Client ID"), QStringLiteral("Tax Form"),
                                QStringLiteral("Taxpayer ID"), QStringLiteral("Assigned ID")});
    // Column 0, the client ID, keeps its default alignment. AddFiler centres the same three
    // columns in each row, so the two loops belong together.
    for (int column = 1; column < 4; ++column)
        ListView1->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    RzToolButton1 = new QToolButton(this);
    RzToolButton1->setObjectName(QStringLiteral("RzToolButton1"));
    RzToolButton1->setText(QStringLiteral("Print"));
    RzToolButton1->setToolTip(QStringLiteral("Print this list"));
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(RzToolButton1, &QToolButton::clicked, this, &TfmLocateFilers::PrintList);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RzToolButton1);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttons);
}

void TfmLocateFilers::Clear() { ListView1->clear(); }

void TfmLocateFilers::PrintList()
{
    TPrinterInfo info;
    GetPrinterInfo(ReportPrinter, info);
    // This is the window's Hooks member, not the hooks given to LocateFilers. Calling an empty
    // std::function throws, so each hook is tested before use.
    if (Hooks.HideNotice)
        Hooks.HideNotice();
    if (!RunPrinterSetup(this))
        return;
    // On the PDF printer the job's file is chosen first and made afterwards.
    TPdfPrintJob pdf;
    const bool toPdf = ProgramPrinterIsPdf();
    if (toPdf && !BeginPdfJob(pdf, ProgramPrinter()))
        return;
    // By now the user has passed both chances to back out, the setup dialog and the choice of PDF
    // file; either one returns without a message or a new notice.
    if (!PrintListView(ProgramPrinter(), windowTitle(), *ListView1, false, false, 1, false)) {
        pdf.Discard();
        ErrorAbort(QStringLiteral("The printer could not start the job"));
    }
    if (toPdf && !pdf.Finish())
        ErrorAbort(pdf.Error());
    if (Hooks.ShowNotice)
        Hooks.ShowNotice(windowTitle(), QStringLiteral("Now printing on ") + GetCurrentPrinterName());
}

void TfmLocateFilers::SetTin(const QString& tin)
{
    FTin = tin;
    setWindowTitle(QStringLiteral("Filers Who Issued a (Non-Void) Return to TIN = ") + tin);
}

void TfmLocateFilers::AddFiler(const QString& clientId, const QString& tableName, const QString& formattedTin,
                               int counter)
{
    const int row = LocateFilersFormRow(tableName);
    const QString form = row >= 0 ? QString(FormTypeTable[row].FormName) : tableName;
    // The counter is padded with zeros to ten digits: 42 is shown as 0000000042. Giving ListView1
    // as the parent appends the row and hands its ownership to the tree.
    auto* item = new QTreeWidgetItem(ListView1, {clientId, form, formattedTin,
                                                 QStringLiteral("%1").arg(counter, 10, 10, QChar(u'0'))});
    for (int column = 1; column < 4; ++column)
        item->setTextAlignment(column, Qt::AlignCenter);
}

void LocateFilers(TDatabase* database, const QString& tin, const QString& payeeWord,
                  TfmLocateFilers& window, const TLocateFilersHooks& hooks)
{
    if (!database || !database->connected())
        return;
    if (hooks.HideNotice)
        hooks.HideNotice();
    if (TrimText(tin).isEmpty()) {
        if (hooks.ShowNotice)
            hooks.ShowNotice(QStringLiteral("Search Error"),
                             QStringLiteral("A TIN has not been specified for this ") + payeeWord);
        return;
    }
    // The window object is reused between searches, so the rows of the last search go before the
    // new TIN is set.
    window.Clear();
    window.SetTin(tin);
    if (hooks.ShowNotice)
        hooks.ShowNotice(QStringLiteral("Search Filers"), QStringLiteral("Filers issuing returns to TIN ") + tin);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    std::vector<TFilerOfTin> filers;
    // The override cursor is a stack in Qt, so each set needs one restore. It is taken off here on
    // a throw and below on success, in both cases before the dialog could run.
    try {
        filers = FindFilersOfTin(*database, tin);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Rows are added only after the whole search has returned, so a search that throws leaves the
    // list empty.
    for (const TFilerOfTin& filer : filers)
        window.AddFiler(filer.ClientId, filer.TableName, filer.FormattedTin, filer.Counter);
    Prompter().RunDialog(window);
    if (hooks.HideNotice)
        hooks.HideNotice();
}

#include "moc_uLocateFilers.cpp"
