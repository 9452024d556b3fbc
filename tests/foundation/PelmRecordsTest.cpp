// RecordExists: a key lookup on a second cursor, optionally restricted to one
// client's rows, that leaves the caller's table where it was.
#include "foundation/PelmRecords.h"

#include "platform/Field.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

// Both indexes cover one field and neither covers ID, so a lookup through IX_TIN finds a TIN by
// key, while whether the row belongs to a given client has to be settled from its ID. The rows
// added below put one TIN under two clients.
TTableDef RecipientsDef()
{
    TTableDef def;
    def.Name = QStringLiteral("Recipients");
    def.Fields = {{QStringLiteral("ID"), TFieldType::String, 8},
                  {QStringLiteral("TIN"), TFieldType::String, 9},
                  {QStringLiteral("Name"), TFieldType::String, 40}};
    def.Indexes = {{QStringLiteral("IX_TIN"), {QStringLiteral("TIN")}, ixCaseInsensitive},
                   {QStringLiteral("IX_NAME"), {QStringLiteral("Name")}, ixCaseInsensitive}};
    return def;
}

class RecordExistsTest : public ::testing::Test {
protected:
    // The table must exist, and its name and index must be set, before Open. Rows go in as Baker,
    // Able, Carter, while IX_NAME walks them as Able, Baker, Carter.
    void SetUp() override
    {
        FTemp.Db().createTable(RecipientsDef());
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(QStringLiteral("Recipients"));
        FTable.SetIndexName(QStringLiteral("IX_NAME"));
        FTable.Open();
        Add("ACME01", "123456789", "Baker");
        Add("ACME02", "123456789", "Able");
        Add("ACME02", "987654321", "Carter");
    }

    void Add(const char* id, const char* tin, const char* name)
    {
        FTable.Append();
        FTable.FieldByName(QStringLiteral("ID")).SetAsString(QString::fromLatin1(id));
        FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QString::fromLatin1(tin));
        FTable.FieldByName(QStringLiteral("Name")).SetAsString(QString::fromLatin1(name));
        FTable.Post();
    }

    TTempDatabase FTemp;
    TTable FTable;
};

TEST_F(RecordExistsTest, FindsKeysWithAndWithoutAClient)
{
    // An empty client means no restriction. The pair 987654321 / ACME01 is the telling one: the
    // key exists, but only in a row of ACME02, so the answer must be false.
    struct Case {
        const char* tin;
        const char* client;
        bool expected;
    } cases[] = {
        {"123456789", "", true},
        {"987654321", "", true},
        {"111111111", "", false},
        {"123456789", "ACME01", true},
        {"123456789", "ACME02", true},
        {"987654321", "ACME01", false},
        {"987654321", "ACME03", false},
        // A client id that looks like filter text is only ever a value.
        {"123456789", "X\" OR \"1\"=\"1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordExists({QString::fromLatin1(c.tin)}, FTable, QStringLiteral("IX_TIN"),
                               QString::fromLatin1(c.client)),
                  c.expected)
            << c.tin << " / " << c.client;
}

TEST_F(RecordExistsTest, LeavesTheCallersCursorAlone)
{
    // In IX_NAME order the last row is Carter. The name is copied out before the lookup because
    // FieldByName reads whatever row the cursor is on.
    FTable.Last();
    const QString before = FTable.FieldByName(QStringLiteral("Name")).AsString();
    EXPECT_TRUE(RecordExists({QStringLiteral("987654321")}, FTable, QStringLiteral("IX_TIN"),
                             QStringLiteral("ACME02")));
    EXPECT_EQ(FTable.IndexName(), QStringLiteral("IX_NAME"));
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), before);
}

TEST_F(RecordExistsTest, MissingIndexReachesTheCaller)
{
    // An unknown index must end in an exception, not in a plain false that would read as "no such
    // record". The type of the exception is left open.
    EXPECT_ANY_THROW(RecordExists({QStringLiteral("1")}, FTable, QStringLiteral("IX_NONE"), QString()));
}

} // namespace
