#pragma once
// The files of the IRS bulk TIN matching programme that the program writes:
// the request file of every recipient whose TIN has not been tested yet, and
// the Missing-TIN file of every recipient without a TIN, laid out like an IRS
// response so that it can be opened as one to print W-9 requests.
#include <QString>
#include <QStringList>
#include <functional>

class TDatabase;

enum class TBulkTinFileKind { Request, MissingTin };

// A file holds at most this many records.
inline constexpr int BulkTinMaxRecords = 100000;

// "BULKTIN.TXT", "BULKTIN_C1.TXT", "MISSING_TIN.TXT", "MISSING_TIN_C1.TXT".
QString BulkTinFileName(TBulkTinFileKind kind, const QString& clientId);

// The form tables to read, in name order, from the database's own list: those
// of a TIN-matching form type; with a client id only that client's
// (prefix + id exactly).
QStringList BulkTinSourceTables(const QStringList& tableNames, const QString& clientId);

// One row of a form table as read for a request.
struct TBulkTinRow {
    bool Void = false;
    QString TinType;
    QString Tin;
    QString Name1;
    qint64 BulkTinId = 0;
    QString BulkTinResult;
};

bool BulkTinRowTaken(TBulkTinFileKind kind, const TBulkTinRow& row);
// Field 1: "1" EIN, "2" SSN, "3" anything else; field 2: nine digits.
QString BulkTinTypeCode(const QString& tinType);
QString BulkTinField(const QString& tin);
// Field 3: only letters, digits, blanks, "&" and "-", single blanks, trimmed.
QString BulkTinName(const QString& name1);
// The whole line without its line end, upper-cased; empty when the name is.
QString BulkTinLine(TBulkTinFileKind kind, const TBulkTinRow& row, const QString& tableName);

struct TBulkTinProgress {
    std::function<void(int total)> Start; // total already capped
    std::function<void()> Step;
};

struct TBulkTinFileResult {
    QString FilePath;
    int Written = 0;
    int Duplicates = 0;
};

// Writes the file into folder, replacing one of that name. With no line
// written, or after a write error (raised as EFwError), no file is left.
TBulkTinFileResult WriteBulkTinFile(TDatabase& database, TBulkTinFileKind kind, const QString& clientId,
                                    const QString& folder, const TBulkTinProgress& progress = {});

// Renames a written file within its folder to the name typed. Raises EFwError
// with the error box's text when the name leaves the folder, names a file that
// exists, or the rename fails. False when the name is the old one.
bool RenameBulkTinFile(const QString& filePath, const QString& newName);

// A table name as SQL takes it.
QString QuotedTableName(const QString& tableName);
