// The cursor stands on a key and seeks from it: every move must agree with
// the storage's own order, on keys of one and two columns, ascending and
// descending, with NULLs, duplicates and case variants among the keys, and
// must keep agreeing while the cursor itself deletes, edits and appends.
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/Query.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

struct TCursorIndex {
    const char* Name;
    const char* OrderBy;   // the same order in SQL
};

const TCursorIndex CursorIndexes[] = {
    {"IX_NAME", "Name COLLATE NOCASE, rowid"},
    {"IX_DESC", "Name COLLATE NOCASE DESC, rowid DESC"},
    {"IX_RANK_NAME", "Rank, Name, rowid"},
    {"IX_VOID_RANK", "Void DESC, Rank DESC, rowid DESC"},
};

TTableDef cursorTable()
{
    TTableDef def;
    def.Name = QStringLiteral("Cursor");
    def.Fields = {
        {QStringLiteral("Counter"), TFieldType::AutoInc, 0, false},
        {QStringLiteral("Name"), TFieldType::String, 20, false},
        {QStringLiteral("Rank"), TFieldType::Integer, 0, false},
        {QStringLiteral("Void"), TFieldType::Boolean, 0, false},
        {QStringLiteral("Note"), TFieldType::String, 20, false},
    };
    def.Indexes = {
        {QStringLiteral("PRIMARY"), {QStringLiteral("Counter")}, ixPrimary | ixUnique},
        {QStringLiteral("IX_NAME"), {QStringLiteral("Name")}, ixCaseInsensitive},
        {QStringLiteral("IX_DESC"), {QStringLiteral("Name")}, ixCaseInsensitive | ixDescending},
        {QStringLiteral("IX_RANK_NAME"), {QStringLiteral("Rank"), QStringLiteral("Name")}, ixNone},
        {QStringLiteral("IX_VOID_RANK"), {QStringLiteral("Void"), QStringLiteral("Rank")}, ixDescending},
    };
    return def;
}

class TableCursorTest : public ::testing::TestWithParam<TCursorIndex> {
protected:
    void SetUp() override
    {
        FTemp.Db().createTable(cursorTable());
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(QStringLiteral("Cursor"));
        FTable.SetIndexName(QLatin1String(GetParam().Name));
        FTable.Open();
        FTemp.Db().startTransaction();
        for (int i = 0; i < 300; ++i)
            Append();
        FTemp.Db().commit();
    }

    // Few distinct values, so that keys repeat; "" and a missing Rank or
    // Void are stored as NULL.
    void SetRandomKey()
    {
        static const char* const names[] = {"", "a", "A", "b", "B b", "c", "zz"};
        FTable.FieldByName(QStringLiteral("Name")).SetAsString(QLatin1String(names[FRandom.bounded(7)]));
        TField& rank = FTable.FieldByName(QStringLiteral("Rank"));
        if (FRandom.bounded(5) == 0)
            rank.Clear();
        else
            rank.SetAsInteger(int(FRandom.bounded(7)) - 3);
        TField& flag = FTable.FieldByName(QStringLiteral("Void"));
        if (FRandom.bounded(3) == 0)
            flag.Clear();
        else
            flag.SetAsBoolean(FRandom.bounded(2) == 0);
    }

    void Append()
    {
        FTable.Append();
        SetRandomKey();
        FTable.Post();
    }

    // The row ids in the storage's order.
    QStringList Expected()
    {
        TQuery query(&FTemp.Db());
        query.SetSQL(QStringLiteral("SELECT rowid AS r FROM Cursor ORDER BY ") + QLatin1String(GetParam().OrderBy));
        query.Open();
        QStringList rows;
        for (; !query.Eof(); query.Next())
            rows << query.FieldByName(QStringLiteral("r")).AsString();
        return rows;
    }

    QString Current() const { return QString::fromLatin1(FTable.GetBookmark()); }

    // The cursor's neighbours agree with the storage's order, and it comes
    // back to where it was.
    void ExpectNeighbours(const QStringList& expected, const char* after)
    {
        const QString here = Current();
        const qsizetype at = expected.indexOf(here);
        ASSERT_GE(at, 0) << after;
        FTable.Next();
        if (at + 1 < expected.size())
            EXPECT_EQ(Current(), expected[at + 1]) << after;
        else
            EXPECT_TRUE(FTable.Eof()) << after;
        FTable.GotoBookmark(here.toLatin1());
        FTable.Prior();
        if (at > 0)
            EXPECT_EQ(Current(), expected[at - 1]) << after;
        else
            EXPECT_TRUE(FTable.Bof()) << after;
        FTable.GotoBookmark(here.toLatin1());
    }

    TTempDatabase FTemp;
    TTable FTable;
    QRandomGenerator FRandom{20121231};
};

} // namespace

TEST_P(TableCursorTest, WalksAndJumpsAgreeWithTheStorage)
{
    const QStringList expected = Expected();
    QStringList forward;
    for (FTable.First(); !FTable.Eof(); FTable.Next())
        forward << Current();
    EXPECT_EQ(forward, expected);
    QStringList backward;
    for (FTable.Last(); !FTable.Bof(); FTable.Prior())
        backward.prepend(Current());
    EXPECT_EQ(backward, expected);
    EXPECT_EQ(FTable.RecordCount(), expected.size());
    for (int i = 0; i < 40; ++i) {
        FTable.GotoBookmark(expected[FRandom.bounded(int(expected.size()))].toLatin1());
        ExpectNeighbours(expected, "a jump");
    }
}

TEST_P(TableCursorTest, TheCursorsOwnWritesKeepItsPlace)
{
    FTable.First();
    for (int step = 0; step < 200; ++step) {
        const char* what = "";
        switch (FRandom.bounded(5)) {
        case 0:
            what = "a delete";
            FTable.Delete();
            break;
        case 1:
            what = "a key change";
            FTable.Edit();
            SetRandomKey();
            FTable.Post();
            break;
        case 2:
            what = "an append";
            Append();
            break;
        case 3:
            what = "an edit of a field outside the key";
            FTable.Edit();
            FTable.FieldByName(QStringLiteral("Note")).SetAsString(QString::number(step));
            FTable.Post();
            break;
        default:
            what = "a few moves";
            for (int moves = int(FRandom.bounded(6)); moves > 0; --moves)
                FRandom.bounded(2) ? FTable.Next() : FTable.Prior();
            break;
        }
        if (FTable.IsEmpty())
            Append();
        ExpectNeighbours(Expected(), what);
        ASSERT_FALSE(HasFailure()) << "step " << step;
    }
    EXPECT_EQ(FTable.RecordCount(), Expected().size());
}

TEST_P(TableCursorTest, AFilteredViewSeeksOnlyItsRows)
{
    FTable.SetFilter(QStringLiteral("Void = True"));
    FTable.SetFiltered(true);
    TQuery query(&FTemp.Db());
    query.SetSQL(QStringLiteral("SELECT rowid AS r FROM Cursor WHERE Void = 1 ORDER BY ") + QLatin1String(GetParam().OrderBy));
    query.Open();
    QStringList expected;
    for (; !query.Eof(); query.Next())
        expected << query.FieldByName(QStringLiteral("r")).AsString();
    QStringList forward;
    for (FTable.First(); !FTable.Eof(); FTable.Next())
        forward << Current();
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(FTable.RecordCount(), expected.size());
    ASSERT_FALSE(expected.isEmpty());
    FTable.GotoBookmark(expected.back().toLatin1());
    FTable.Next();
    EXPECT_TRUE(FTable.Eof());
}

INSTANTIATE_TEST_SUITE_P(Indexes, TableCursorTest, ::testing::ValuesIn(CursorIndexes),
                         [](const ::testing::TestParamInfo<TCursorIndex>& info) { return std::string(info.param.Name).substr(3); });
