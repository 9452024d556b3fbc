// A cursor places the rows it appends by comparing keys itself; the order it
// reaches must be the order the storage gives, for case-insensitive and
// case-sensitive indexes alike, with control characters, NUL, Latin-1 letters,
// empty texts and NULLs among the keys. Nearest-key search relies on the same
// comparison.
#include "platform/Database.h"
#include "platform/Query.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The alphabet is picked to part the possible orders. '[', ']' and '_' lie between 'Z' and 'a' in
// code order, so folding to upper case would place them differently from folding to lower case.
// The codes E9 and C9 are one accented letter in both cases, which SQLite's NOCASE does not fold.
QString randomKey(QRandomGenerator& random)
{
    static const QString alphabet = QString::fromLatin1("aAbBzZ_[]0 \x01\xe9\xc9\xff", 16) + QChar(0);
    // bounded(7) gives 0 to 6, so empty texts turn up among the keys.
    const int length = int(random.bounded(7));
    QString key;
    for (int i = 0; i < length; ++i)
        key += alphabet[int(random.bounded(alphabet.size()))];
    return key;
}

// Lists the bookmarks from first row to last. It moves the table's cursor, which ends at Eof.
QStringList cursorOrder(TTable& table)
{
    QStringList rows;
    for (table.First(); !table.Eof(); table.Next())
        rows << QString::fromLatin1(table.GetBookmark());
    return rows;
}

// The parameter is the name of the index to sort by. There are two classes because the two suites
// run over different lists of indexes.
class KeysetOrderTest : public ::testing::TestWithParam<const char*> {};
class KeysetNearestTest : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(KeysetOrderTest, AppendedRowsTakeTheStoragesOrder)
{
    const QString index = QLatin1String(GetParam());
    TTempDatabase temp;
    TTableDef def = PayeesTable(QStringLiteral("Keys"));
    def.Fields[1].Size = 40;
    def.Indexes.push_back({QStringLiteral("IX_BINARY"), {QStringLiteral("Name")}, ixNone});
    // Void comes first here, so Name decides only among rows with the same Void.
    def.Indexes.push_back({QStringLiteral("IX_TWO"), {QStringLiteral("Void"), QStringLiteral("Name")}, ixCaseInsensitive});
    temp.Db().createTable(def);

    TTable table(&temp.Db());
    table.SetTableName(QStringLiteral("Keys"));
    table.SetIndexName(index);
    table.Open();
    // A fixed seed gives the same keys on each run, so a failure can be repeated.
    QRandomGenerator random(20120101);
    temp.Db().startTransaction();
    for (int i = 0; i < 400; ++i) {
        table.Append();
        // About one row in ten keeps Name unset, which puts NULL beside the empty texts.
        if (random.bounded(10) != 0)
            table.FieldByName(QStringLiteral("Name")).SetAsString(randomKey(random));
        table.FieldByName(QStringLiteral("Void")).SetAsBoolean(random.bounded(2) == 0);
        table.Post();
        // Rows are placed in small batches: row 0 alone, then 1 to 3, then 4 to 6. The last i,
        // 399, is a multiple of 3, so no row is left over.
        if (i % 3 == 0)
            table.Next();   // places the rows appended so far
    }
    temp.Db().commit();
    const QStringList placed = cursorOrder(table);

    // This table took no part in the appending, so its order is the one the storage gives.
    TTable fresh(&temp.Db());
    fresh.SetTableName(QStringLiteral("Keys"));
    fresh.SetIndexName(index);
    fresh.Open();
    ASSERT_EQ(placed.size(), 400);
    EXPECT_EQ(placed, cursorOrder(fresh));
}

TEST_P(KeysetNearestTest, NearestKeyAgreesWithTheStorage)
{
    const QString index = QLatin1String(GetParam());
    TTempDatabase temp;
    TTableDef def = PayeesTable(QStringLiteral("Keys"));
    def.Indexes.push_back({QStringLiteral("IX_BINARY"), {QStringLiteral("Name")}, ixNone});
    temp.Db().createTable(def);
    TTable table(&temp.Db());
    table.SetTableName(QStringLiteral("Keys"));
    table.SetIndexName(index);
    table.Open();
    QRandomGenerator random(1099);
    temp.Db().startTransaction();
    for (int i = 0; i < 200; ++i) {
        table.Append();
        table.FieldByName(QStringLiteral("Name")).SetAsString(randomKey(random));
        table.Post();
    }
    temp.Db().commit();
    // The collation must go into both the comparison and the ORDER BY, or the query would follow
    // another order than the index.
    const QString collation = index == QLatin1String("IX_NAME") ? QStringLiteral(" COLLATE NOCASE") : QString();
    TQuery query(&temp.Db());
    // The rowid settles ties: under NOCASE 'ab' and 'AB' are equal, and LIMIT 1 could otherwise
    // return either.
    query.SetSQL(QStringLiteral("SELECT rowid FROM \"Keys\" WHERE \"Name\"%1 >= :key ORDER BY \"Name\"%1, rowid LIMIT 1").arg(collation));
    for (int probe = 0; probe < 100; ++probe) {
        const QString key = randomKey(random);
        table.FindNearest({key});
        // Taken before Last() below moves the table away from the row that was found.
        const TBookmark found = table.GetBookmark();
        query.ParamByName(QStringLiteral("key")).SetAsString(key);
        query.Open();
        if (query.IsEmpty()) {
            table.Last();   // past every key: the last record
            EXPECT_EQ(found, table.GetBookmark());
        } else {
            EXPECT_EQ(found, query.Fields(0).AsString().toLatin1()) << key.toStdString();
        }
        query.Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, KeysetOrderTest, ::testing::Values("IX_NAME", "IX_BINARY", "IX_TWO"));
INSTANTIATE_TEST_SUITE_P(Indexes, KeysetNearestTest, ::testing::Values("IX_NAME", "IX_BINARY"));
