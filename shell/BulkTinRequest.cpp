/*
 * Builds the two kinds of semicolon-separated text file from form tables and renames one
 * afterwards. WriteBulkTinFile chooses the tables, loads the wanted rows of each into memory, and
 * only then opens the output and turns row after row into a line. Reading first gives the progress
 * total before any writing and confines a failed table to its own rows. The field functions keep
 * no state, so a line depends only on its row, its table name and the kind of file.
 */
#include "shell/BulkTinRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "foundation/Errors.h"
#include "foundation/FormTypeTable.h"
#include "foundation/Pelm.h"
#include "platform/Database.h"
#include "platform/Query.h"
#include "platform/GroupFiles.h"
#include "platform/RegSettings.h"

namespace {

// Table names are split here: four characters of form prefix, then the client id.
constexpr int kBulkTinPrefixLength = 4;
constexpr int kBulkTinIdDigits = 7;
constexpr int kBulkTinTinDigits = 9;

bool BulkTinRequestPrefix(const QString& prefix)
{
    for (const FormType& row : FormTypeTable)
        if (!row.TablePrefix.isEmpty() && row.TinMatching == QLatin1StringView("1") && prefix == row.TablePrefix)
            return true;
    return false;
}

// The rows of one table that the file takes, in row-id order.
QList<TBulkTinRow> BulkTinReadTable(TDatabase& database, TBulkTinFileKind kind, const QString& table)
{
    TQuery query(&database);
    // The row order matters beyond looks: of several request rows with one TIN, the first read is
    // the one written.
    query.SetSQL(QStringLiteral("SELECT Void, TINType, TIN, Name1, BulkTinId, BulkTinResult FROM ")
                 + QuotedTableName(table) + QStringLiteral(" ORDER BY Counter"));
    query.Open();
    QList<TBulkTinRow> rows;
    for (; !query.Eof(); query.Next()) {
        TBulkTinRow row;
        // A null Void counts as not void.
        row.Void = !query.FieldByName(QStringLiteral("Void")).IsNull()
            && query.FieldByName(QStringLiteral("Void")).AsBoolean();
        row.TinType = query.FieldByName(QStringLiteral("TINType")).AsString();
        row.Tin = query.FieldByName(QStringLiteral("TIN")).AsString();
        row.Name1 = query.FieldByName(QStringLiteral("Name1")).AsString();
        row.BulkTinId = query.FieldByName(QStringLiteral("BulkTinId")).AsLargeInt();
        row.BulkTinResult = query.FieldByName(QStringLiteral("BulkTinResult")).AsString();
        if (BulkTinRowTaken(kind, row))
            rows << row;
    }
    return rows;
}

// Writes all of a line or raises; QFile buffers, so a full disk may only show
// at the flush.
void BulkTinWrite(QFile& file, const QString& line)
{
    // The line end is added here, so callers pass lines without one. A short write and the -1 of a
    // failed one both differ from the size and raise.
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (file.write(bytes) != bytes.size())
        throw EFwError(QStringLiteral("Unable to write ") + file.fileName() + QStringLiteral("\r\n") + file.errorString());
}

} // namespace

QString BulkTinFileName(TBulkTinFileKind kind, const QString& clientId)
{
    const QString base = kind == TBulkTinFileKind::Request ? QStringLiteral("BULKTIN") : QStringLiteral("MISSING_TIN");
    return base + (clientId.isEmpty() ? QString() : u'_' + clientId) + QStringLiteral(".TXT");
}

QStringList BulkTinSourceTables(const QStringList& tableNames, const QString& clientId)
{
    QStringList tables;
    for (const QString& name : tableNames) {
        // A name of just the prefix has no client part, so it is left out even when all clients
        // are wanted.
        if (name.size() <= kBulkTinPrefixLength)
            continue;
        const QString prefix = name.left(kBulkTinPrefixLength);
        // The whole name is compared: for client C1 and prefix ABCD, ABCDC1 passes and ABCDC10
        // does not.
        if (!clientId.isEmpty() && name != prefix + clientId)
            continue;
        if (BulkTinRequestPrefix(prefix))
            tables << name;
    }
    // Sorting makes the output independent of the order the database lists its tables in, and so
    // fixes which duplicate wins and which rows fall beyond the record limit.
    tables.sort();
    return tables;
}

bool BulkTinRowTaken(TBulkTinFileKind kind, const TBulkTinRow& row)
{
    if (row.Void || TrimText(row.Name1).isEmpty())
        return false;
    if (kind == TBulkTinFileKind::MissingTin)
        return TrimText(row.Tin).isEmpty();
    // A request takes a row that has no result yet or whose stored result is exactly 5; any other
    // result keeps it out.
    const QString result = TrimText(row.BulkTinResult);
    return result.isEmpty() || row.BulkTinResult == u"5";
}

QString BulkTinTypeCode(const QString& tinType)
{
    if (tinType == u"EIN")
        return QStringLiteral("1");
    if (tinType == u"SSN")
        return QStringLiteral("2");
    return QStringLiteral("3");
}

QString BulkTinField(const QString& tin)
{
    const QString trimmed = TrimText(tin);
    // The field is filled even without a TIN: an empty one gives nine zeros, and 12345678 gives
    // 012345678.
    return trimmed.isEmpty() ? Zeros(kBulkTinTinDigits) : PadLeftZeros(kBulkTinTinDigits, trimmed);
}

QString BulkTinName(const QString& name1)
{
    QString name = TrimText(name1);
    BlankInvalidNameChars(name);
    // This must come last, because blanking characters leaves gaps: "Smith, & Co." ends as "Smith
    // & Co".
    return name.simplified();
}

QString BulkTinLine(TBulkTinFileKind kind, const TBulkTinRow& row, const QString& tableName)
{
    const QString name = BulkTinName(row.Name1);
    // A name of nothing but invalid characters passes BulkTinRowTaken and is empty only now. The
    // writer skips such a row without counting it as written or duplicate.
    if (name.isEmpty())
        return QString();
    // The last field joins the padded row id and the table name. An EIN row 123456789 named Acme
    // with id 42 in table ABCDC1 gives 1;123456789;ACME;0000042ABCDC1.
    QString line = BulkTinTypeCode(row.TinType) + u';' + BulkTinField(row.Tin) + u';' + name + u';'
        + PadLeftZeros(kBulkTinIdDigits, QString::number(row.BulkTinId)) + tableName;
    if (kind == TBulkTinFileKind::MissingTin)
        line += QStringLiteral(";1");
    return line.toUpper();
}

TBulkTinFileResult WriteBulkTinFile(TDatabase& database, TBulkTinFileKind kind, const QString& clientId,
                                    const QString& folder, const TBulkTinProgress& progress)
{
    TBulkTinFileResult result;
    result.FilePath = QDir(folder).filePath(BulkTinFileName(kind, clientId));

    const QStringList tables = BulkTinSourceTables(database.tableNames(), clientId);
    QList<QPair<QString, QList<TBulkTinRow>>> sources;
    qint64 total = 0;
    for (const QString& table : tables) {
        try {
            // A failed read throws before the append, so neither the list nor the total changes
            // for that table.
            sources.append({table, BulkTinReadTable(database, kind, table)});
            total += sources.last().second.size();
        } catch (const std::exception&) {
            // A table that cannot be read adds nothing; the others go on.
        }
    }
    // The limit is applied in 64 bits before narrowing to int; 120000 rows are announced as
    // 100000.
    const int capped = int(std::min<qint64>(total, BulkTinMaxRecords));
    if (capped > 0 && progress.Start)
        progress.Start(capped);

    QFile file(result.FilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !SetGroupMode(file))
        throw EFwError(QStringLiteral("Unable to create ") + result.FilePath + QStringLiteral("\r\n") + file.errorString());
    try {
        // One set serves all tables, so a TIN repeated in another table is also found. It holds
        // padded TINs, which makes 12345678 and 012345678 the same.
        QSet<QString> metTins;
        int stepped = 0;
        for (const auto& [table, rows] : sources) {
            for (const TBulkTinRow& row : rows) {
                // This leaves only the inner loop; later tables stop here at their first row.
                // Duplicates do not use up the limit.
                if (result.Written >= BulkTinMaxRecords)
                    break;
                const QString tin = BulkTinField(row.Tin);
                bool duplicate = false;
                // Missing-TIN rows all share the field of nine zeros, so testing them for
                // duplicates would keep only the first.
                if (kind == TBulkTinFileKind::Request) {
                    duplicate = metTins.contains(tin);
                    metTins.insert(tin);
                }
                if (duplicate) {
                    ++result.Duplicates;
                } else if (const QString line = BulkTinLine(kind, row, table); !line.isEmpty()) {
                    BulkTinWrite(file, line);
                    ++result.Written;
                }
                // Rows visited can outnumber the announced total when duplicates are skipped, so
                // steps stop at the total given to Start.
                if (stepped < capped && progress.Step) {
                    ++stepped;
                    progress.Step();
                }
            }
        }
        if (!file.flush())
            throw EFwError(QStringLiteral("Unable to write ") + result.FilePath + QStringLiteral("\r\n") + file.errorString());
        file.close();
        // Closing can still write buffered data, so the error is looked at once more afterwards.
        if (file.error() != QFileDevice::NoError)
            throw EFwError(QStringLiteral("Unable to write ") + result.FilePath + QStringLiteral("\r\n") + file.errorString());
    } catch (...) {
        // A half-written request would be sent as if it were whole.
        file.close();
        QFile::remove(result.FilePath);
        throw;
    }
    // FilePath stays set even when the empty file is removed; Written tells whether there is a
    // file.
    if (result.Written == 0)
        QFile::remove(result.FilePath);
    return result;
}

bool RenameBulkTinFile(const QString& filePath, const QString& newName)
{
    const QFileInfo old(filePath);
    // Tested first, or the file would be reported as standing in its own way.
    if (newName == old.fileName())
        return false;
    if (newName.isEmpty() || newName.contains(u'/') || newName.contains(u'\\') || newName == u"." || newName == u"..")
        throw EFwError(QStringLiteral("Unable to rename ") + filePath);
    const QString target = old.dir().filePath(newName);
    // The link test is needed because exists() follows links and returns false for one whose
    // target is gone.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        throw EFwError(target + QStringLiteral(" already exists"));
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(filePath, target))
        throw EFwError(QStringLiteral("Unable to rename ") + filePath);
    return true;
}

QString QuotedTableName(const QString& tableName)
{
    QString quoted = tableName;
    // Doubling keeps a quote inside the name from ending it: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
