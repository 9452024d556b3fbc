#pragma once
// Reading a form backup file back into a form table, and the emptying of a
// form table that the restore, the imports and Kill This File share.
//
// The reader is the inverse of the backup writer (FormFiles): values by the
// field's type, the TIN columns unscrambled, "^~^~" back to a line break.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TField;
class TTable;

// The records of a backup file's bytes (Latin-1): the header first.
QList<QStringList> ReadBackupRecords(const QByteArray& bytes);

// Stores one value read from a backup file by the field's type. A value that
// the type cannot take leaves what the rules of that type say (0, False, the
// field unchanged).
void StoreBackupValue(TField& field, const QString& header, const QString& value);

// Empties the table, which must be closed, and leaves it closed. Refused with
// string 1058 while another process has the table open: the table is held
// exclusively around the emptying. Inside a transaction the emptying is part
// of it, so a rollback brings the rows back.
void EmptyFormTable(TTable& table);

struct TRestoreRun {
    QString ClientId;              // stored in every restored row's ID
    bool Erase = false;            // empty the table first
    std::function<void()> Step;    // after each record, for the progress bar
};

// Appends the records after the header to the open table in one transaction
// of its database, after the erase when asked; a record that cannot be posted
// rolls back everything, the erase too, and the error goes on to the caller.
// The table is open, in browse state, on its first record afterwards.
// Returns the number of records restored.
int RestoreBackupRecords(TTable& table, const QList<QStringList>& records, const TRestoreRun& run);
