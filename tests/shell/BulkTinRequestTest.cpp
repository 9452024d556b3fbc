// The bulk TIN request and Missing-TIN files, read back field by field
// against their record layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/Errors.h"
#include "foundation/FormTables.h"
#include "platform/Query.h"
#include "shell/BulkTinRequest.h"
#include "support/TempDatabase.h"

namespace {

// One record of the file as its layout reads: ";"-separated, CR LF ended.
struct TRequestRecord {
    QString TinType;  // field 1, one character
    QString Tin;      // field 2, nine digits
    QString Name;     // field 3
    QString BulkTinId; // account number characters 1 to 7
    QString Table;    // the rest of the account number
    QString Code;     // field 5, Missing-TIN file only
};

// Checks the form of each line by expectation while it reads, and leaves out a line with another
// number of fields than asked for. A caller must therefore assert the number of records before it
// reads one by index.
std::vector<TRequestRecord> ReadRequestFile(const QString& path, int fields)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    // Asked of the whole file, because the loop below skips empty pieces: the split leaves one
    // after the last LF, and no line would report a missing final break.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    std::vector<TRequestRecord> records;
    for (const QByteArray& raw : bytes.split('\n')) {
        if (raw.isEmpty())
            continue;
        // The split took away the LF, so a line that ended in CR LF still has its CR here;
        // chopped(1) then removes it from the last field.
        EXPECT_TRUE(raw.endsWith('\r')) << "line end of " << raw.toStdString();
        const QString line = QString::fromLatin1(raw.chopped(1));
        EXPECT_EQ(line, line.toUpper());
        const QStringList parts = line.split(u';');
        EXPECT_EQ(parts.size(), fields) << line.toStdString();
        // The expectation above does not stop the function, so this test keeps the reads of
        // parts[3] and parts[4] inside the list.
        if (parts.size() != fields)
            continue;
        // The account number has no separator of its own: "0000042T00AC1" gives the id "0000042"
        // and the table "T00AC1".
        TRequestRecord record{parts[0], parts[1], parts[2], parts[3].left(7), parts[3].mid(7), QString()};
        EXPECT_EQ(record.TinType.size(), 1);
        EXPECT_EQ(record.Tin.size(), 9);
        EXPECT_EQ(record.BulkTinId.size(), 7);
        if (fields == 5)
            record.Code = parts[4];
        records.push_back(record);
    }
    return records;
}

class BulkTinRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "C1" is the beginning of "C10", so the table name T00AC1 is also the beginning of
        // T00AC10. A client chosen by a mere prefix match would take both tables.
        for (const char* client : {"C1", "C10"})
            Create1099MISCTable(FTemp.Db(), QLatin1String(client));
        Create1099INTTable(FTemp.Db(), QStringLiteral("C1"));
        Create3921Table(FTemp.Db(), QStringLiteral("C1"));
        Create1099MISCTable(FTemp.Db(), QString()); // the prefix-only table
    }

    // NULL for a null QVariant.
    void Row(const QString& table, const QVariant& tinType, const QVariant& tin, const QVariant& name,
             qint64 bulkTinId, const QVariant& result = QVariant(), const QVariant& voided = QVariant())
    {
        TQuery query(&FTemp.Db());
        query.SetSQL(QStringLiteral("INSERT INTO ") + QuotedTableName(table)
                     + QStringLiteral(" (TINType, TIN, Name1, BulkTinId, BulkTinResult, Void)"
                                      " VALUES (:type, :tin, :name, :id, :result, :void)"));
        query.ParamByName(QStringLiteral("type")).SetValue(tinType);
        query.ParamByName(QStringLiteral("tin")).SetValue(tin);
        query.ParamByName(QStringLiteral("name")).SetValue(name);
        query.ParamByName(QStringLiteral("id")).SetAsLargeInt(bulkTinId);
        query.ParamByName(QStringLiteral("result")).SetValue(result);
        query.ParamByName(QStringLiteral("void")).SetValue(voided);
        query.ExecSQL();
    }

    // Without a client the request covers the tables of C1 and C10 alike and the file is named
    // BULKTIN.TXT; with one, the client id becomes part of the file name.
    TBulkTinFileResult Write(TBulkTinFileKind kind, const QString& client = QString())
    {
        return WriteBulkTinFile(FTemp.Db(), kind, client, FOut.path());
    }

    TTempDatabase FTemp;
    // The fixture is built anew for each test and the folder goes with it, so the fixed file names
    // of one test cannot meet those of another.
    QTemporaryDir FOut;
};

// Of the ten rows four are written and one is counted as a duplicate. The other five drop out for
// their result "0", the void mark, the missing name, the 3921 table and the table name without a
// client.
TEST_F(BulkTinRequestTest, TakesUntestedAndDuplicateResultRecordsInTableAndRowOrder)
{
    Row("T00AC1", "EIN", "12345678", "Acme, Inc.", 42);                 // short TIN: zero-filled
    // Result "5" makes this row a candidate again, yet it gets no line: T006C1 comes before T00AC1
    // in name order and holds the same TIN, so the row inserted later is the one that is written.
    Row("T00AC1", "SSN", "222222222", "O'Brien  &  Sons - Ltd", 7, "5"); // sent again
    Row("T00AC1", "SSN", "333333333", "Tested", 8, "0");               // already tested
    Row("T00AC1", "SSN", "444444444", "Voided", 9, QVariant(), true);
    Row("T00AC1", "SSN", "555555555", QVariant(), 10);                 // no name
    Row("T00AC1", QVariant(), QVariant(), "No Tin", 11);               // NULL type and TIN
    Row("T006C1", "SSN", "222222222", "Same Tin Elsewhere", 12);       // a duplicate
    Row("T00AC10", "EIN", "666666666", "Other client", 1234567);
    Row("T00NC1", "SSN", "777777777", "No matching for 3921", 13);
    Row("T00A", "SSN", "888888888", "Prefix only", 14);

    const TBulkTinFileResult result = Write(TBulkTinFileKind::Request);
    EXPECT_EQ(QFileInfo(result.FilePath).fileName(), "BULKTIN.TXT");
    EXPECT_EQ(result.Written, 4);
    // The duplicate is row 7. The rows left out for other reasons are not counted here.
    EXPECT_EQ(result.Duplicates, 1);
    const auto records = ReadRequestFile(result.FilePath, 4);
    // Fatal on purpose: the loop below uses the index of a record for the expected table too,
    // which has four entries.
    ASSERT_EQ(records.size(), 4u);
    // Tables in name order: T006C1, T00AC1, T00AC10.
    const struct {
        const char* Type;
        const char* Tin;
        const char* Name;
        const char* Id;
        const char* Table;
    } expected[] = {
        {"2", "222222222", "SAME TIN ELSEWHERE", "0000012", "T006C1"},
        {"1", "012345678", "ACME INC", "0000042", "T00AC1"},
        {"3", "000000000", "NO TIN", "0000011", "T00AC1"},
        {"1", "666666666", "OTHER CLIENT", "1234567", "T00AC10"},
    };
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].TinType, expected[i].Type) << i;
        EXPECT_EQ(records[i].Tin, expected[i].Tin) << i;
        EXPECT_EQ(records[i].Name, expected[i].Name) << i;
        EXPECT_EQ(records[i].BulkTinId, expected[i].Id) << i;
        EXPECT_EQ(records[i].Table, expected[i].Table) << i;
    }
}

TEST_F(BulkTinRequestTest, NameCleaningKeepsLettersDigitsBlanksAmpersandAndHyphen)
{
    // The apostrophe turns into a blank, runs of blanks shrink to one, and what is left at the
    // ends is trimmed. The case is kept here, although the lines of the file are in upper case.
    EXPECT_EQ(BulkTinName(QStringLiteral("  O'Brien  &  Sons - Ltd.  ")), "O Brien & Sons - Ltd");
    EXPECT_EQ(BulkTinName(QStringLiteral("***")), "");
    // A value longer than nine characters keeps its last nine, so the leading "1" is lost; a
    // shorter one is filled with zeros on the left, as the test above shows with "12345678".
    EXPECT_EQ(BulkTinField(QStringLiteral("1234567890")), "234567890");
}

TEST_F(BulkTinRequestTest, OneClientTakesOnlyItsOwnTables)
{
    Row("T00AC1", "SSN", "111111111", "Mine", 1);
    Row("T00AC10", "SSN", "222222222", "Not mine", 2);
    const TBulkTinFileResult result = Write(TBulkTinFileKind::Request, QStringLiteral("C1"));
    EXPECT_EQ(QFileInfo(result.FilePath).fileName(), "BULKTIN_C1.TXT");
    const auto records = ReadRequestFile(result.FilePath, 4);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Table, "T00AC1");
}

// The name "***" cleans to nothing, so the first row gets no line, but its TIN is remembered all
// the same. The second row then counts as a duplicate, which leaves 0 written and 1 duplicate.
TEST_F(BulkTinRequestTest, AnUnusableNameStillMeetsItsTin)
{
    Row("T00AC1", "SSN", "111111111", "***", 1);
    Row("T00AC1", "SSN", "111111111", "Real Name", 2);
    const TBulkTinFileResult result = Write(TBulkTinFileKind::Request);
    EXPECT_EQ(result.Written, 0);
    EXPECT_EQ(result.Duplicates, 1);
    EXPECT_FALSE(QFileInfo::exists(result.FilePath)); // no line: no file
}

TEST_F(BulkTinRequestTest, MissingTinFileHasTheResponseLayoutAndNoDuplicateCheck)
{
    Row("T00AC1", "SSN", QVariant(), "First", 1);
    // A TIN of blanks counts as missing, just as the NULL of the row before does.
    Row("T00AC1", "EIN", "  ", "Second", 2);
    Row("T00AC1", "SSN", "123456789", "Has a TIN", 3);
    const TBulkTinFileResult result = Write(TBulkTinFileKind::MissingTin, QStringLiteral("C1"));
    EXPECT_EQ(QFileInfo(result.FilePath).fileName(), "MISSING_TIN_C1.TXT");
    const auto records = ReadRequestFile(result.FilePath, 5);
    // Both lines carry the TIN 000000000, so a duplicate check as in the request file would have
    // left one of them.
    ASSERT_EQ(records.size(), 2u);
    for (const TRequestRecord& record : records) {
        EXPECT_EQ(record.Tin, "000000000");
        EXPECT_EQ(record.Code, "1");
    }
    EXPECT_EQ(records[0].TinType, "2");
    EXPECT_EQ(records[1].TinType, "1");
}

TEST_F(BulkTinRequestTest, TheHundredThousandAndFirstLineIsNotWritten)
{
    TQuery query(&FTemp.Db());
    // One statement makes 100001 rows, and the TIN is the row number filled to nine digits. The
    // last TIN in the file thus tells where the writing stopped: 000100000 is the row before the
    // one left out.
    query.SetSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100001) "
                                "INSERT INTO T00AC1 (TINType, TIN, Name1, BulkTinId) "
                                "SELECT 'SSN', printf('%09d', i), 'Payee', i FROM n"));
    query.ExecSQL();
    int started = 0;
    int steps = 0;
    // The first callback gets the total and the second is called as the work goes on. The total is
    // already cut to the limit, so it is not 100001; the steps may be fewer than the total but not
    // more.
    TBulkTinProgress progress{[&](int total) { started = total; }, [&] { ++steps; }};
    const TBulkTinFileResult result =
        WriteBulkTinFile(FTemp.Db(), TBulkTinFileKind::Request, QString(), FOut.path(), progress);
    EXPECT_EQ(result.Written, BulkTinMaxRecords);
    EXPECT_EQ(started, BulkTinMaxRecords);
    EXPECT_LE(steps, BulkTinMaxRecords);
    const auto records = ReadRequestFile(result.FilePath, 4);
    ASSERT_EQ(records.size(), size_t(BulkTinMaxRecords));
    EXPECT_EQ(records.back().Tin, "000100000");
}

TEST_F(BulkTinRequestTest, AFullDiskIsAnErrorAndLeavesNoFile)
{
    Row("T00AC1", "SSN", "111111111", "Payee", 1);
    const QString path = QDir(FOut.path()).filePath(QStringLiteral("BULKTIN.TXT"));
    // A write to /dev/full fails with "no space left" on Linux. The link has the name the writer
    // will use, so its output goes to that device and no disk has to be filled.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
    EXPECT_THROW(Write(TBulkTinFileKind::Request), EFwError);
    // exists() follows a link and isSymLink() looks at the link itself, so both must be false
    // before the name is really gone from the folder.
    EXPECT_FALSE(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
}

TEST_F(BulkTinRequestTest, RenameStaysInItsFolderAndReplacesNothing)
{
    const QString path = QDir(FOut.path()).filePath(QStringLiteral("BULKTIN.TXT"));
    const QString other = QDir(FOut.path()).filePath(QStringLiteral("TAKEN"));
    // Both files must exist beforehand: one is the file to rename, the other gives the name
    // "TAKEN" something to collide with.
    for (const QString& file : {path, other}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const struct {
        const char* Name;
        const char* Error; // "" when it succeeds
    } cases[] = {
        {"../ESCAPED", "Unable to rename "}, {"sub\\name", "Unable to rename "}, {"..", "Unable to rename "},
        {".", "Unable to rename "},          {"TAKEN", " already exists"},
    };
    for (const auto& c : cases) {
        try {
            RenameBulkTinFile(path, QLatin1String(c.Name));
            // Reached when the rename throws nothing, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.Name << " was accepted";
        } catch (const EFwError& error) {
            EXPECT_TRUE(error.Message().contains(QLatin1String(c.Error))) << c.Name;
        }
        // Checked after each refusal, since the next case renames the same file again.
        EXPECT_TRUE(QFileInfo::exists(path)) << c.Name;
    }
    // The file's own name is no error, although a file of that name exists: nothing is renamed and
    // the answer is false.
    EXPECT_FALSE(RenameBulkTinFile(path, QStringLiteral("BULKTIN.TXT")));
    // The new name is taken as typed, and no extension is added to it.
    EXPECT_TRUE(RenameBulkTinFile(path, QStringLiteral("1234567890")));
    EXPECT_TRUE(QFileInfo::exists(QDir(FOut.path()).filePath(QStringLiteral("1234567890"))));
}

} // namespace
