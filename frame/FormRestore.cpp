/*
 * Parses a form backup into records and writes them back into a form table. RestoreBackupRecords
 * drives the work: it opens a guarded transaction, empties the table if asked, appends one row per
 * record through StoreBackupValue, and commits at the end. Until that commit, an exception leaves
 * the undoing to the guard's destructor, which also puts the cursor back on the first row after
 * success. A value that does not fit its column is tolerated, but a row that cannot be posted ends
 * the whole restore.
 */
#include "frame/FormRestore.h"

#include "foundation/CsvWriter.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "platform/Database.h"
#include "platform/Field.h"
#include "platform/Table.h"

#include <QDate>

namespace {

bool FormRestoreIsScrambled(const QString& header)
{
    // The writer's scrambled columns, so every one of them comes back readable.
    for (const char* name : {"TIN", "TINTYPE", "SSN", "INSTIN"})
        if (header.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QDate FormRestoreDate(const QString& value)
{
    // Both formats put the month first: 03/05/2024 matches the first and 3/5/2024 the second, both
    // as March 5. Other text gives an invalid date, which the caller tests for.
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate date = QDate::fromString(value, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

TCurrency FormRestoreAmount(const QString& value)
{
    try {
        return TextToFixed(value, false);
    } catch (const std::exception&) {
        return 0;
    }
}

// Rolls the restore back unless it was committed; the pending row goes first,
// so no move of the cursor can post it.
class TFormRestoreTransaction {
public:
    explicit TFormRestoreTransaction(TTable& table) : FTable(table), FDatabase(*table.Database())
    {
        FDatabase.startTransaction();
    }
    ~TFormRestoreTransaction()
    {
        // The order matters: the pending row is cancelled before the rollback, and the table is
        // reread only afterwards, so that it shows the rows as the database now has them. After a
        // commit no transaction is open and only the rereading remains.
        if (FTable.Active() && (FTable.State() == TDataSetState::Insert || FTable.State() == TDataSetState::Edit))
            FTable.Cancel();
        if (FDatabase.inTransaction())
            FDatabase.rollback();
        // The table can be closed here when the emptying failed, since EmptyFormTable closes it
        // before raising its error.
        if (!FTable.Active())
            FTable.Open();
        else
            FTable.Refresh();
        FTable.First();
    }
    void Commit() { FDatabase.commit(); }
    TFormRestoreTransaction(const TFormRestoreTransaction&) = delete;
    TFormRestoreTransaction& operator=(const TFormRestoreTransaction&) = delete;

private:
    TTable& FTable;
    TDatabase& FDatabase;
};

void FormRestoreRecord(TTable& table, const QStringList& header, const QStringList& values,
                       const QString& clientId)
{
    table.Append();
    // Columns are matched by header name, so their order in the file does not matter and unknown
    // ones are skipped. The shorter of the two lists sets the end: a short record leaves its last
    // columns as the new row has them.
    for (qsizetype i = 0; i < header.size() && i < values.size(); ++i) {
        try {
            if (TField* field = table.FindField(header[i].trimmed()))
                StoreBackupValue(*field, header[i].trimmed(), values[i]);
        } catch (const std::exception&) {
            // a column that cannot be stored is left as the new row has it
        }
    }
    // Set after the loop so that it overrides an ID column from the file. This line and Post stand
    // outside the try, so their errors reach the caller and undo the restore.
    table.FieldByName(QStringLiteral("ID")).SetAsString(clientId);
    table.Post();
}

} // namespace

QList<QStringList> ReadBackupRecords(const QByteArray& bytes)
{
    // Latin-1 turns each byte into exactly one character, so scrambled text reaches UnscrambleText
    // without loss.
    return SplitQuotedCsvText(QString::fromLatin1(bytes));
}

void StoreBackupValue(TField& field, const QString& header, const QString& value)
{
    switch (field.DataType()) {
    case TFieldType::String:
        field.SetAsString(FormRestoreIsScrambled(header) ? UnscrambleText(value, kBackupTinKey) : value);
        break;
    case TFieldType::SmallInt:
    case TFieldType::Integer: {
        bool ok = false;
        const int number = value.toInt(&ok);
        // Text that is not a whole number, such as "12.5" or an empty value, is stored as 0.
        field.SetAsInteger(ok ? number : 0);
        break;
    }
    case TFieldType::Boolean:
        // Just a capital X counts as true; "x" or "X " gives false.
        field.SetAsBoolean(value == u"X");
        break;
    case TFieldType::Currency:
        field.SetAsCurrency(FormRestoreAmount(value));
        break;
    case TFieldType::Float: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        field.SetAsFloat(ok ? number : 0.0);
        break;
    }
    case TFieldType::Date:
    case TFieldType::DateTime: {
        // A return backed up without a date comes back without one; a value that is
        // no date leaves the new row's date.
        if (value.trimmed().isEmpty()) {
            field.Clear();
            break;
        }
        const QDate date = FormRestoreDate(value);
        if (date.isValid())
            field.SetAsDate(date);
        break;
    }
    case TFieldType::Memo:
        field.SetAsString(QString(value).replace(QStringLiteral("^~^~"), QStringLiteral("\r\n")));
        break;
    default:
        break;
    }
}

void EmptyFormTable(TTable& table)
{
    // The earlier exclusive setting is put back on both paths, and the table is closed before
    // that.
    const bool wasExclusive = table.Exclusive();
    try {
        table.SetExclusive(true);
        table.Open();
        table.Database()->emptyTable(table.TableName());
        table.Close();
        table.SetExclusive(wasExclusive);
    } catch (const std::exception&) {
        if (table.Active())
            table.Close();
        table.SetExclusive(wasExclusive);
        ErrorAbortById(1058);
    }
}

int RestoreBackupRecords(TTable& table, const QList<QStringList>& records, const TRestoreRun& run)
{
    // Returns before the erase, so an empty file leaves the table untouched. A file with a header
    // alone does go on: with Erase set, it empties the table and returns 0.
    if (records.isEmpty())
        return 0;
    TFormRestoreTransaction transaction(table);
    if (run.Erase) {
        table.Close();
        EmptyFormTable(table);
        table.Open();
    }
    const QStringList& header = records.first();
    int restored = 0;
    for (qsizetype i = 1; i < records.size(); ++i) {
        FormRestoreRecord(table, header, records[i], run.ClientId);
        ++restored;
        // Runs inside the transaction, so an exception thrown by the callback rolls back the
        // restore as well.
        if (run.Step)
            run.Step();
    }
    transaction.Commit();
    return restored;
}
