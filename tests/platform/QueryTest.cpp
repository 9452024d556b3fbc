// SQL statements with named parameters: changes with their row counts, result
// cursors with typed fields, and clear refusals.
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/Query.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a Payees table with three rows, stored through TTable, and a query on the same
// database.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FTemp.Db().createTable(PayeesTable());
        TTable table(&FTemp.Db());
        table.SetTableName(QStringLiteral("Payees"));
        table.Open();
        // Amounts are in ten-thousandths: 12345 is 1.2345, 10000 is 1 and 1 is 0.0001. The rows
        // all get the same Paid date.
        const std::vector<std::tuple<const char*, qint64, bool>> rows = {
            {"Ann", 12345, false}, {"Bob", 10000, true}, {"Cy", 1, false}};
        for (const auto& [name, amount, isVoid] : rows) {
            table.Append();
            table.FieldByName(QStringLiteral("Name")).SetAsString(QLatin1String(name));
            table.FieldByName(QStringLiteral("Amount")).SetAsCurrency(amount);
            table.FieldByName(QStringLiteral("Void")).SetAsBoolean(isVoid);
            table.FieldByName(QStringLiteral("Paid")).SetAsDate(QDate(2012, 4, 15));
            table.Post();
        }
        FQuery.SetDatabase(&FTemp.Db());
    }

    // Declared before FQuery, so the query is destroyed while its database still exists.
    TTempDatabase FTemp;
    TQuery FQuery;
};

} // namespace

TEST_F(QueryTest, ExecuteWithNamedParameters)
{
    FQuery.SetSQL(QStringLiteral("UPDATE PAYEES SET VOID = TRUE WHERE (Amount >= :least) AND Name <> :name"));
    ASSERT_EQ(FQuery.ParamCount(), 2);
    // Parameter names ignore case: LEAST finds :least.
    FQuery.ParamByName(QStringLiteral("LEAST")).SetAsCurrency(10000);
    // The quotes must stay part of the value. Pasted into the statement, the text would turn the
    // condition into one that is true for each row, and 3 rows would change.
    FQuery.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("x' OR '1'='1"));
    // Ann with 12345 and Bob with 10000 reach the limit of 10000; Cy with 1 does not.
    EXPECT_EQ(FQuery.ExecSQL(), 2);
    EXPECT_EQ(FQuery.RowsAffected(), 2);
    FQuery.SetSQL(QStringLiteral("DELETE FROM Payees WHERE ActiveUser = :who"));
    EXPECT_THROW(FQuery.ExecSQL(), EEngineError);   // no such column: the engine's error
    FQuery.SetSQL(QStringLiteral("DELETE FROM Payees WHERE Paid = :day"));
    FQuery.ParamByName(QStringLiteral("day")).SetAsDate(QDate(2012, 4, 15));
    // All three rows carry this date, so the table is empty afterwards. It also shows that the
    // refused DELETE took nothing.
    EXPECT_EQ(FQuery.ExecSQL(), 3);
}

TEST_F(QueryTest, AResultCursorHasTypedFields)
{
    // COUNT and SUM with OVER () work over the whole result but keep its rows, so each row carries
    // the totals.
    FQuery.SetSQL(QStringLiteral("SELECT Name, Amount, Void, Paid, COUNT(*) OVER () AS Total, SUM(Amount) OVER () AS Units "
                                 "FROM Payees WHERE Name <> ':not' ORDER BY Name"));
    EXPECT_EQ(FQuery.ParamCount(), 0);   // ":not" is inside quotes
    FQuery.Open();
    EXPECT_EQ(FQuery.RecordCount(), 3);
    EXPECT_EQ(FQuery.FieldByName(QStringLiteral("Amount")).DataType(), TFieldType::Currency);
    // The size comes from the column of the table, not from the longest name in the result.
    EXPECT_EQ(FQuery.FieldByName(QStringLiteral("Name")).Size(), 20);
    EXPECT_EQ(FQuery.FieldByName(QStringLiteral("Amount")).AsCurrency(), 12345);
    EXPECT_EQ(FQuery.FieldByName(QStringLiteral("Amount")).AsString(), QStringLiteral("1.2345"));
    EXPECT_EQ(FQuery.FieldByName(QStringLiteral("Paid")).AsDate(), QDate(2012, 4, 15));
    EXPECT_EQ(FQuery.FieldByName(QStringLiteral("Total")).AsInteger(), 3);
    // The sum is in raw units: 12345 + 10000 + 1 = 22346.
    EXPECT_EQ(FQuery.FieldByName(QStringLiteral("Units")).AsLargeInt(), 22346);
    FQuery.Next();
    EXPECT_EQ(FQuery.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Bob"));
    EXPECT_TRUE(FQuery.FieldByName(QStringLiteral("Void")).AsBoolean());
    FQuery.Last();
    FQuery.Next();
    EXPECT_TRUE(FQuery.Eof());
    EXPECT_FALSE(FQuery.CanModify());
    EXPECT_THROW(FQuery.Edit(), EDatabaseError);
}

TEST_F(QueryTest, RefusalsAreClear)
{
    FQuery.SetSQL(QStringLiteral("SELECT * FROM Payees WHERE Name = :name"));
    // Asking for a name that the statement does not hold throws; no parameter is made for it.
    EXPECT_THROW(FQuery.ParamByName(QStringLiteral("other")), EDatabaseError);
    // Two statements in one text are refused as a whole, so the first must not run either.
    FQuery.SetSQL(QStringLiteral("DELETE FROM Payees; DELETE FROM Payees"));
    EXPECT_THROW(FQuery.ExecSQL(), EDatabaseError);
    // Parameters have to be named; a bare question mark is refused.
    FQuery.SetSQL(QStringLiteral("DELETE FROM Payees WHERE Name = ?"));
    EXPECT_THROW(FQuery.ExecSQL(), EDatabaseError);
    // Open is for statements that give rows. The update has to be refused before it runs.
    FQuery.SetSQL(QStringLiteral("UPDATE Payees SET Void = 1"));
    EXPECT_THROW(FQuery.Open(), EDatabaseError);
    // Counts through a table of its own, apart from the query that was refused.
    TTable check(&FTemp.Db());
    check.SetTableName(QStringLiteral("Payees"));
    check.Open();
    EXPECT_EQ(check.RecordCount(), 3);   // nothing of the refused statements ran
}
