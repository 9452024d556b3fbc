// The form backup read back: the comma reader against what the writer writes,
// a whole backup restored field for field, the erase inside the restore's
// transaction, the emptying refused while another process has the table open
// and the backup file's rights.
#include "support/FileModes.h"
#include "frame/FormFiles.h"
#include "frame/FormRestore.h"

#include "foundation/CsvWriter.h"
#include "foundation/Pelm.h"
#include "foundation/StrTable.h"
#include "platform/Abort.h"
#include "platform/Table.h"
#include "support/PeerProcess.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The parent test passes the database file's path to the peer process under this variable. In an
// ordinary run it is unset, and HoldTableOpen skips itself.
const char kFormRestorePeerFile[] = "FW_FORM_RESTORE_PEER_FILE";

// Gives the tests one layout with at least one column of each type they restore. The names are in
// mixed case on purpose of comparison: the hand-made headers below spell them in capitals and must
// still find them.
TTableDef FormRestoreTestTable(const QString& name)
{
    TTableDef def;
    def.Name = name;
    def.Fields = {{QStringLiteral("Counter"), TFieldType::AutoInc},
                  {QStringLiteral("ID"), TFieldType::String, 8},
                  {QStringLiteral("TIN"), TFieldType::String, 11},
                  {QStringLiteral("TINTYPE"), TFieldType::String, 3},
                  {QStringLiteral("Name1"), TFieldType::String, 40},
                  {QStringLiteral("Account"), TFieldType::String, 20},
                  {QStringLiteral("Notes"), TFieldType::Memo},
                  {QStringLiteral("Amount"), TFieldType::Currency},
                  {QStringLiteral("NumTrx"), TFieldType::Integer},
                  {QStringLiteral("W9Date"), TFieldType::Date},
                  {QStringLiteral("Void"), TFieldType::Boolean},
                  {QStringLiteral("Mag"), TFieldType::Boolean}};
    // Rows added with an account need distinct ones. AFailedRestoreBringsBackTheErasedReturns
    // relies on the unique index to make its second line fail, while the random-lines test expects
    // many rows without an account to be stored side by side.
    def.Indexes = {{QStringLiteral("IX_COUNTER"), {QStringLiteral("Counter")}, ixPrimary},
                   {QStringLiteral("IX_ACCOUNT"), {QStringLiteral("Account")}, ixUnique}};
    return def;
}

// The defaults let a test name only the leading values: {"111111111", "SSN", "Kept one", "K1"}
// leaves the notes empty, the amount and count at 0, the date invalid and the flag false. An
// invalid W9Date stands for a null field.
struct TFormRestoreRow {
    QString Tin{}, TinType{}, Name{}, Account{}, Notes{};
    qint64 Amount = 0;
    int NumTrx = 0;
    QDate W9Date{};
    bool Mag = false;
};

class FormRestoreTest : public ::testing::Test {
protected:
    // The table must exist in the database before the dataset is pointed at it and opened. The
    // client in the context matches the default ID in Add, so rows and context agree unless a test
    // says otherwise.
    void SetUp() override
    {
        FTemp.Db().createTable(FormRestoreTestTable(QStringLiteral("T00AABC")));
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(QStringLiteral("T00AABC"));
        FTable.Open();
        FContext.FormName = QStringLiteral("1099-MISC");
        FContext.ClientId = QStringLiteral("ABC");
    }

    // Stores one row through the dataset's own Append and Post, so it passes the same indexes as
    // any other row. Void is left unset.
    void Add(const TFormRestoreRow& row, const QString& id = QStringLiteral("ABC"))
    {
        FTable.Append();
        FTable.FieldByName(QStringLiteral("ID")).SetAsString(id);
        FTable.FieldByName(QStringLiteral("TIN")).SetAsString(row.Tin);
        FTable.FieldByName(QStringLiteral("TINTYPE")).SetAsString(row.TinType);
        FTable.FieldByName(QStringLiteral("Name1")).SetAsString(row.Name);
        FTable.FieldByName(QStringLiteral("Account")).SetAsString(row.Account);
        FTable.FieldByName(QStringLiteral("Notes")).SetAsString(row.Notes);
        FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(row.Amount);
        FTable.FieldByName(QStringLiteral("NumTrx")).SetAsInteger(row.NumTrx);
        // Skipping an invalid date leaves the field null, which the restore test later tells apart
        // from a real date.
        if (row.W9Date.isValid())
            FTable.FieldByName(QStringLiteral("W9Date")).SetAsDate(row.W9Date);
        FTable.FieldByName(QStringLiteral("Mag")).SetAsBoolean(row.Mag);
        FTable.Post();
    }

    // Walks the whole table and leaves the cursor at its end, so a caller that reads fields
    // afterwards has to call First again. The callers compare the result in the order the rows
    // were added.
    QStringList Names()
    {
        QStringList names;
        for (FTable.First(); !FTable.Eof(); FTable.Next())
            names << FTable.FieldByName(QStringLiteral("Name1")).AsString();
        return names;
    }

    // Goes through a real file, so the writer's encoding and the reader's decoding are both
    // exercised. The first record returned is the header. The checks are EXPECT because ASSERT
    // only compiles in functions that return void.
    QList<QStringList> Backup(const QString& name)
    {
        const QString path = FDir.filePath(name);
        EXPECT_TRUE(WriteBackupFile(FTable, FContext, path, BackupFieldList(FTable)));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return ReadBackupRecords(file.readAll());
    }

    TScopedConfigHome FConfig;
    TScopedScriptedPrompter FPrompter;
    // Declared before FTable, which keeps a pointer to this database: members are destroyed in
    // reverse order, so the table goes first.
    TTempDatabase FTemp;
    TTable FTable;
    QTemporaryDir FDir;
    TFormFileContext FContext;
};

} // namespace

TEST(FormRestoreReader, ReadsBackWhatTheWriterJoins)
{
    // Each list must survive a join and a split unchanged. The one-value list holding an empty
    // string is the narrow case: an empty line reads back as no values at all, so the writer has
    // to put something on the line for it. Leading and trailing blanks matter too, since a blank
    // ends an unquoted value.
    const std::vector<QStringList> cases{
        {QStringLiteral("Bob \"Jr\" Smith"), QStringLiteral("x")},
        {QStringLiteral("Acme, Inc."), QString(), QStringLiteral("0.00")},
        {QString(), QString()},
        {QString()},
        {QStringLiteral("\"\""), QStringLiteral(" lead"), QStringLiteral("trail ")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("cr\ronly"), QStringLiteral("lf\nonly")},
        {QStringLiteral("\t"), QStringLiteral(","), QStringLiteral("\"")},
        {QString(QChar(0xFF)) + QChar(0xA0) + QChar(0x01), QStringLiteral("end")},
    };
    for (const QStringList& values : cases)
        EXPECT_EQ(SplitQuotedCsvLine(JoinCsvLine(values)), values) << JoinCsvLine(values).toStdString();
}

TEST(FormRestoreReader, ReadsOtherCommaTextByTheSameRules)
{
    struct TCase { const char* Line; QStringList Values; };
    // A comma at either end yields an empty value beside it, and a quote left open runs to the end
    // of the line. A closing quote ends its value even without a comma, so "a"b,c gives three
    // values rather than two.
    const std::vector<TCase> cases{
        {"a,b", {"a", "b"}},
        {"a b", {"a", "b"}},           // an unquoted value ends at a blank
        {"a , b", {"a", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"\"open quote", {"open quote"}},
        {"\"a\"b,c", {"a", "b", "c"}},
        {"", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitQuotedCsvLine(QString::fromLatin1(c.Line)), c.Values) << c.Line;
    // Line ends inside quotes belong to the value; empty lines carry no record.
    const QList<QStringList> records = SplitQuotedCsvText(QStringLiteral("H1,H2\r\n\"x\r\ny\",2\r\n\r\nz,3\nw,4\r"));
    // The header and three data lines make four. \r\n, \n and a lone \r each end a record, the
    // blank line between the second and third adds none, and neither does the final \r.
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[1], (QStringList{QStringLiteral("x\r\ny"), QStringLiteral("2")}));
    EXPECT_EQ(records[2], (QStringList{QStringLiteral("z"), QStringLiteral("3")}));
    EXPECT_EQ(records[3], (QStringList{QStringLiteral("w"), QStringLiteral("4")}));
}

TEST(FormRestoreReader, RandomTextNeverBreaksTheReaderAndJoinedValuesComeBack)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20121231);
    // Weighted towards what steers the reader: comma, quote, blank, tab and both line-end
    // characters. The no-break space, 0xFF and the zero character are appended as QChar because
    // they are not plain literal text.
    const QString alphabet = QStringLiteral("ab ,\"\r\n\t^~9.") + QChar(0xA0) + QChar(0xFF) + QChar(0x00);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // Lengths run from 0 to 39, so the empty text is tried as well.
        const int length = int(random.bounded(40));
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random.bounded(int(alphabet.size())))];
        const QList<QStringList> records = SplitQuotedCsvText(text);
        // Arbitrary text has no expected values to compare with. What must hold is that blank
        // lines are dropped, never returned as records without values.
        for (const QStringList& record : records)
            EXPECT_FALSE(record.isEmpty());
        QStringList values;
        const int count = 1 + int(random.bounded(5));
        // The start may equal the length, which gives an empty value, and length + 1 keeps the
        // bound above zero when the text is empty. Pieces are at most 7 characters and may cut
        // through quotes or a \r\n pair.
        for (int i = 0; i < count; ++i)
            values << text.mid(int(random.bounded(length + 1)), int(random.bounded(8)));
        ASSERT_EQ(SplitQuotedCsvLine(JoinCsvLine(values)), values) << JoinCsvLine(values).toStdString();
    }
}

TEST_F(FormRestoreTest, ABackupComesBackFieldForFieldUnderTheCurrentClient)
{
    // The TIN of blanks and commas scrambles into quotes and control bytes.
    Add({"123456789", "SSN", "Bob \"Jr\" Smith", "A1", "first line\nsecond line", 12345000, 3,
         QDate(2012, 7, 4), true});
    Add({" ,\"\x7F", "EIN", "Acme, Inc.", "A2", "cr\ronly", -1, 0, {}, false});
    Add({"", "N/A", "Windows note", "A3", "one\r\ntwo", 0, 0, {}, false});
    const QList<QStringList> records = Backup(QStringLiteral("all.00A"));
    // One header and three rows: the line breaks inside the notes must not split a row into more
    // records.
    ASSERT_EQ(records.size(), 4);

    // The target is a second, empty table for client XYZ, so nothing read below can be left over
    // from the rows that were backed up.
    FTemp.Db().createTable(FormRestoreTestTable(QStringLiteral("T00AXYZ")));
    TTable other(&FTemp.Db());
    other.SetTableName(QStringLiteral("T00AXYZ"));
    other.Open();
    // The count returned covers the data rows and leaves out the header. The false asks for no
    // erase first.
    EXPECT_EQ(RestoreBackupRecords(other, records, {QStringLiteral("XYZ"), false, {}}), 3);
    ASSERT_EQ(other.RecordCount(), 3);

    // Equal to the rows added except for the notes: a lone \n or \r comes back as \r\n, while the
    // existing \r\n is not doubled. The join and split keep lone line ends, as the reader test
    // shows, so the change belongs to the backup and restore around them.
    const std::vector<TFormRestoreRow> want{
        {"123456789", "SSN", "Bob \"Jr\" Smith", "A1", "first line\r\nsecond line", 12345000, 3, QDate(2012, 7, 4), true},
        {" ,\"\x7F", "EIN", "Acme, Inc.", "A2", "cr\r\nonly", -1, 0, {}, false},
        {"", "N/A", "Windows note", "A3", "one\r\ntwo", 0, 0, {}, false}};
    other.First();
    for (const TFormRestoreRow& row : want) {
        ASSERT_FALSE(other.Eof());
        const auto text = [&](const char* name) { return other.FieldByName(QLatin1String(name)).AsString(); };
        // The rows were added under ABC, so this value has to come from the client given to the
        // restore.
        EXPECT_EQ(text("ID"), u"XYZ");
        EXPECT_EQ(text("TIN"), row.Tin);
        EXPECT_EQ(text("TINTYPE"), row.TinType);
        EXPECT_EQ(text("Name1"), row.Name);
        EXPECT_EQ(text("Notes"), row.Notes);
        EXPECT_EQ(other.FieldByName(QStringLiteral("Amount")).AsCurrency(), row.Amount);
        EXPECT_EQ(other.FieldByName(QStringLiteral("NumTrx")).AsInteger(), row.NumTrx);
        // Checked before the value, so an absent date has to return as null and not as some
        // default day.
        EXPECT_EQ(other.FieldByName(QStringLiteral("W9Date")).IsNull(), !row.W9Date.isValid());
        if (row.W9Date.isValid()) {
            EXPECT_EQ(other.FieldByName(QStringLiteral("W9Date")).AsDate(), row.W9Date);
        }
        EXPECT_EQ(other.FieldByName(QStringLiteral("Mag")).AsBoolean(), row.Mag);
        other.Next();
    }
}

TEST_F(FormRestoreTest, ValuesTheFieldsCannotTakeFollowTheTypeRules)
{
    // Seven headings but six values: the last column, ACCOUNT, is short of a value. UNKNOWN
    // matches no field, and its value must be passed over without shifting the ones around it.
    const QList<QStringList> records{
        {"NAME1", "AMOUNT", "NUMTRX", "MAG", "W9DATE", "UNKNOWN", "ACCOUNT"},
        {"Short", "12.5x", "3.5", "x", "13/45/2012", "ignored"},
    };
    RestoreBackupRecords(FTable, records, {QStringLiteral("ABC"), false, {}});
    ASSERT_EQ(FTable.RecordCount(), 1);
    FTable.First();
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name1")).AsString(), u"Short");
    // A number is taken whole or not at all: "12.5x" gives 0 rather than 12.5, and "3.5" in the
    // integer field below gives 0 rather than 3.
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Amount")).AsCurrency(), 0);
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("NumTrx")).AsInteger(), 0);
    EXPECT_FALSE(FTable.FieldByName(QStringLiteral("Mag")).AsBoolean()); // only "X" is true
    // The impossible date leaves the field as the new row had it, and here nothing filled it
    // beforehand. The next test shows the same rule with a date already set.
    EXPECT_TRUE(FTable.FieldByName(QStringLiteral("W9Date")).IsNull());
    EXPECT_TRUE(FTable.FieldByName(QStringLiteral("Account")).IsNull()); // the line had no value for it
}

TEST_F(FormRestoreTest, AnEmptyDateRestoresEmptyWhileABadOneKeepsTheNewRowsDate)
{
    // The window gives every new row a date, as 1099-S does with its last date of closing.
    const QDate newRowDate(2012, 6, 15);
    // The hook runs for each row the restore inserts, before the file's values are applied. It
    // holds newRowDate by reference, so no row may be inserted once this test body has ended.
    FTable.AfterInsert = [&](TDataSet& data) { data.FieldByName(QStringLiteral("W9Date")).SetAsDate(newRowDate); };
    struct TCase { const char* Value; QDate Want; };
    // An empty or blank value is a real answer and clears the date the hook set. A value that
    // cannot be read as a date is no answer, so the hook's date stays.
    const std::vector<TCase> cases{
        {"", {}},
        {"  ", {}},
        {"07/04/2012", QDate(2012, 7, 4)},
        {"13/45/2012", newRowDate},
        {"soon", newRowDate},
    };
    QList<QStringList> records{{"NAME1", "W9DATE"}};
    for (const TCase& c : cases)
        records << QStringList{QString::fromLatin1(c.Value), QString::fromLatin1(c.Value)};
    ASSERT_EQ(RestoreBackupRecords(FTable, records, {QStringLiteral("ABC"), false, {}}), int(cases.size()));
    FTable.First();
    // Reads the rows in the order of the cases, which is the order they were restored in.
    for (const TCase& c : cases) {
        ASSERT_FALSE(FTable.Eof());
        const TField& date = FTable.FieldByName(QStringLiteral("W9Date"));
        EXPECT_EQ(date.IsNull(), !c.Want.isValid()) << c.Value;
        if (c.Want.isValid()) {
            EXPECT_EQ(date.AsDate(), c.Want) << c.Value;
        }
        FTable.Next();
    }
}

TEST_F(FormRestoreTest, AFailedRestoreBringsBackTheErasedReturns)
{
    Add({"111111111", "SSN", "Kept one", "K1"});
    Add({"222222222", "SSN", "Kept two", "K2"});
    // The second line repeats the first one's account, which the unique index refuses.
    const QList<QStringList> records{{"NAME1", "ACCOUNT"}, {"New one", "N1"}, {"New two", "N1"}};
    // The true asks for the erase. By the time the second N1 is refused, both kept rows are erased
    // and "New one" is stored, so undoing the failure has to reverse all of that together.
    EXPECT_ANY_THROW(RestoreBackupRecords(FTable, records, {QStringLiteral("ABC"), true, {}}));
    // After the exception the dataset must be usable at once: open, with no half-entered row and
    // no transaction left behind. Names below reads it without reopening.
    EXPECT_TRUE(FTable.Active());
    EXPECT_EQ(FTable.State(), TDataSetState::Browse);
    EXPECT_FALSE(FTemp.Db().inTransaction());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Kept one"), QStringLiteral("Kept two")}));

    // The same file restored after erasing, without the bad line, replaces them.
    RestoreBackupRecords(FTable, records.mid(0, 2), {QStringLiteral("ABC"), true, {}});
    // mid(0, 2) keeps the header and "New one". The kept rows are gone this time, which shows the
    // erase does take effect when the transaction completes.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("New one")});
}

// The second workstation: keeps the table open until told to quit.
TEST(FormRestorePeer, HoldTableOpen)
{
    if (!qEnvironmentVariableIsSet(kFormRestorePeerFile))
        GTEST_SKIP() << "runs as the second workstation of the restore tests";
    TDatabase db(qEnvironmentVariable(kFormRestorePeerFile));
    db.open();
    TTable returns(&db);
    returns.SetTableName(QStringLiteral("T00AABC"));
    returns.Open();
    // The parent waits for this exact text, so it is printed only after the table is open, and
    // endl flushes it through the pipe.
    std::cout << "PEER open" << std::endl;
    std::string line;
    // The loop also ends when the input closes, so the peer does not outlive a parent that stops
    // without sending quit.
    while (std::getline(std::cin, line) && line != "quit") {
    }
}

TEST_F(FormRestoreTest, EmptyingIsRefusedWhileAnotherProcessHasTheTableOpen)
{
    Add({"111111111", "SSN", "Kept one", "K1"});
    const QList<QStringList> records{{"NAME1"}, {"New one"}};
    {
        // The peer holds the table for this block only. The restore after the block counts on it
        // having gone.
        const TPeerProcess peer(QStringLiteral("FormRestorePeer.HoldTableOpen"),
                                {{QLatin1String(kFormRestorePeerFile), FTemp.FilePath()}}, "PEER open");
        // Without a ready peer the table would be free and the refusals below would prove nothing.
        ASSERT_TRUE(peer.Ready());
        // Our own dataset is closed first, so only the peer stands in the way of the emptying.
        FTable.Close();
        EXPECT_THROW(EmptyFormTable(FTable), EAbort);
        EXPECT_EQ(FPrompter.Last().Text, LoadStr(1058) + u'.');
        EXPECT_FALSE(FTable.Active());
        // A refused emptying must not leave the exclusive mode set, or the plain Open that follows
        // would ask for the table alone and meet the peer again.
        EXPECT_FALSE(FTable.Exclusive());
        FTable.Open();
        EXPECT_EQ(Names(), QStringList{QStringLiteral("Kept one")});

        // Clears the first message, so the check below can only be met by one from the restore
        // itself.
        FPrompter.Clear();
        // Unlike the direct call above, this one starts with the table open. It must end that way
        // too, as Names reads the rows straight after.
        EXPECT_THROW(RestoreBackupRecords(FTable, records, {QStringLiteral("ABC"), true, {}}), EAbort);
        EXPECT_EQ(FPrompter.Last().Text, LoadStr(1058) + u'.');
        EXPECT_EQ(Names(), QStringList{QStringLiteral("Kept one")});
    }
    // Once the other station has closed it, the erase goes through.
    RestoreBackupRecords(FTable, records, {QStringLiteral("ABC"), true, {}});
    EXPECT_EQ(Names(), QStringList{QStringLiteral("New one")});
}

TEST_F(FormRestoreTest, FilesWithTinsAreReadableByTheirOwnerAndGroupOnly)
{
    // On Unix the rights of a new file depend on the process's umask, so the guard is in place
    // before the first file is created.
    const TScopedUmask umask;
    Add({"123456789", "SSN", "Jane", "J1"});
    const QString path = FDir.filePath(QStringLiteral("old.00A"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old file starts as 0644, readable by everyone. Overwriting a file normally keeps its
        // rights, so the backup has to narrow them itself and not only set them on creation.
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther);
    }
    // Octal: read and write for owner and group, nothing for others.
    const unsigned owner = 0660;
    const auto rights = [](const QString& file) { return FileModeOf(file); };
    ASSERT_TRUE(WriteBackupFile(FTable, FContext, path, BackupFieldList(FTable)));
    EXPECT_EQ(rights(path), owner);
    // The export and the mail file do not exist yet, so these two cover creation where the backup
    // covered replacement.
    const QString fresh = FDir.filePath(QStringLiteral("new.csv"));
    ASSERT_TRUE(WriteExportFile(FTable, FContext, fresh, {QStringLiteral("Name1")}, true, false));
    EXPECT_EQ(rights(fresh), owner);
    const QString mail = FDir.filePath(QStringLiteral("00A_ABC.txt"));
    ASSERT_TRUE(WritePrintAndMailFile(FTable, FContext, TFormFileFiler{}, mail, {QStringLiteral("Name1")}, true));
    EXPECT_EQ(rights(mail), owner);
}

TEST_F(FormRestoreTest, RandomLinesRestoreOneRowEachAndNeverBreakTheRestore)
{
    QRandomGenerator random(1099);
    // Has no line-end character, so each text yields at most one record, and an empty one yields
    // none.
    const QString alphabet = QStringLiteral("X0123456789./,\" ^~ab-") + QChar(0xE9);
    // ACCOUNT is left out, so the unique index cannot refuse a random row. The commas in a text
    // may give fewer or more values than these nine headings, and a value may be longer than its
    // field; neither may cost a row.
    const QStringList header{"TIN", "TINTYPE", "NAME1", "NOTES", "AMOUNT", "NUMTRX", "W9DATE", "MAG", "VOID"};
    QList<QStringList> records{header};
    for (int line = 0; line < 2000; ++line) {
        QString text;
        const int length = int(random.bounded(60));
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random.bounded(int(alphabet.size())))];
        for (const QStringList& values : SplitQuotedCsvText(text))
            records << values;
    }
    const int restored = RestoreBackupRecords(FTable, records, {QStringLiteral("ABC"), false, {}});
    // The header is the one record that is not a row. Comparing with the records kept, not with
    // 2000, allows for the texts that gave none.
    EXPECT_EQ(restored, records.size() - 1);
    EXPECT_EQ(FTable.RecordCount(), restored);
}
