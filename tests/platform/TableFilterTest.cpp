// The old engine's filter texts on a table: which rows each one keeps, the
// filter options, and clear errors for what cannot be read.
#include "platform/Database.h"
#include "platform/DbStorage.h"
#include "platform/EngineError.h"
#include "platform/Table.h"
#include "platform/TableFilter.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TTableDef returnsTable()
{
    TTableDef def;
    def.Name = QStringLiteral("T00A1");
    def.Fields = {
        {QStringLiteral("ID"), TFieldType::String, 8, false},
        {QStringLiteral("Name"), TFieldType::String, 20, false},
        {QStringLiteral("TIN"), TFieldType::String, 9, false},
        {QStringLiteral("Void"), TFieldType::Boolean, 0, false},
        {QStringLiteral("Mag"), TFieldType::Boolean, 0, false},
        {QStringLiteral("BULKTINRESULT"), TFieldType::String, 1, false},
        {QStringLiteral("Box1"), TFieldType::Currency, 0, false},
        {QStringLiteral("Paid"), TFieldType::Date, 0, false},
    };
    def.Indexes = {{QStringLiteral("IX_NAME"), {QStringLiteral("Name")}, ixCaseInsensitive}};
    return def;
}

class TableFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FTemp.Db().createTable(returnsTable());
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(QStringLiteral("T00A1"));
        FTable.SetIndexName(QStringLiteral("IX_NAME"));
        FTable.Open();
        // Name, ID, TIN, Void, Mag, bulk TIN result, box 1, paid; "-" leaves the field NULL.
        const char* rows[][8] = {
            {"Adams", "A1", "111111111", "False", "True", "0", "100.50", "2012-01-15"},
            {"Baker", "A1", "", "True", "False", "1", "20", "2012-06-30"},
            {"Clark", "B2", "-", "-", "-", "-", "-", "-"},
            {"O'Brien", "B2", "222222222", "False", "True", "5", "100.5", "2012-12-31"},
            {"smith", "A10", "333333333", "False", "False", "3", "0.0001", "2011-12-31"},
        };
        for (const auto& row : rows) {
            FTable.Append();
            const char* fields[] = {"Name", "ID", "TIN", "Void", "Mag", "BULKTINRESULT", "Box1", "Paid"};
            for (int i = 0; i < 8; ++i) {
                if (QByteArray(row[i]) != "-")
                    FTable.FieldByName(QLatin1String(fields[i])).SetAsString(QLatin1String(row[i]));
            }
            FTable.Post();
        }
    }

    QString Kept(const QString& filter, unsigned options = foNone)
    {
        FTable.SetFiltered(false);
        FTable.SetFilterOptions(options);
        FTable.SetFilter(filter);
        FTable.SetFiltered(true);
        QStringList names;
        for (FTable.First(); !FTable.Eof(); FTable.Next())
            names << FTable.FieldByName(QStringLiteral("Name")).AsString();
        return names.join(QLatin1Char(','));
    }

    TTempDatabase FTemp;
    TTable FTable;
};

} // namespace

TEST_F(TableFilterTest, TheFormsThePartsUse)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Void=False", "Adams,Clark,O'Brien,smith"},               // NULL reads as false
        {"Void = TRUE", "Baker"},
        {"TIN = \"\"", "Baker,Clark"},                             // NULL reads as ""
        {"(BULKTINRESULT>\"0\") AND (BULKTINRESULT<>\"5\")", "Baker,smith"},
        {"ID='A1'", "Adams,Baker"},
        {"ID<>'A1'", "Clark,O'Brien,smith"},
        {"(Mag=True) AND (Void=False)", "Adams,O'Brien"},
        {"(Mag=True) AND (Void=False) AND (ID='A1' or ID='B2')", "Adams,O'Brien"},
        {"NOT (Void = True) AND NOT Mag = True", "Clark,smith"},
        {"Box1 = 100.5", "Adams,O'Brien"},
        {"Box1 >= \"20.00\"", "Adams,Baker,O'Brien"},
        {"Box1 < 0.001", "Clark,smith"},
        {"Box1 > 0 AND Box1 < 1", "smith"},
        {"Paid >= '2012-06-30'", "Baker,O'Brien"},
        {"Paid < \"1/1/2012\"", "smith"},
        {"Paid IS NULL", "Clark"},
        {"TIN IS NOT NULL", "Adams,Baker,O'Brien,smith"},
        {"Name = \"O'Brien\"", "O'Brien"},
        {"Name = 'O''Brien'", "O'Brien"},
        {"[Name] = \"Adams\"", "Adams"},
        {"'A1' = ID", "Adams,Baker"},
        {"1 = 0", ""},
        {"Name = \"x\"\" OR 1=1 --\"", ""},                         // a quote inside stays text
    };
    for (const auto& [filter, kept] : cases) {
        EXPECT_EQ(Kept(QLatin1String(filter)).toStdString(), std::string(kept)) << filter;
    }
}

TEST_F(TableFilterTest, ALiteralKeepsEveryQuoteOfItsValue)
{
    FTable.Append();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Quoted"));
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("12\"456789"));
    FTable.Post();
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"12\"456789", "Quoted"},
        {"111111111", "Adams"},
        {"O'Brien", ""},
        {"\" OR \"\"=\"", ""},
        {"12\"", ""},
    };
    for (const auto& [tin, kept] : cases) {
        EXPECT_EQ(Kept(QStringLiteral("TIN=") + TableFilter::Literal(QLatin1String(tin))).toStdString(),
                  std::string(kept))
            << tin;
    }
    EXPECT_EQ(TableFilter::Literal(QStringLiteral("O\"BRIEN")), "\"O\"\"BRIEN\"");
}

TEST_F(TableFilterTest, CaseAndPartialCompareOptions)
{
    EXPECT_EQ(Kept(QStringLiteral("Name = \"SMITH\"")), QString());
    EXPECT_EQ(Kept(QStringLiteral("Name = \"SMITH\""), foCaseInsensitive), QStringLiteral("smith"));
    EXPECT_EQ(Kept(QStringLiteral("ID = 'a1'"), foCaseInsensitive | foNoPartialCompare), QStringLiteral("Adams,Baker"));
    EXPECT_EQ(Kept(QStringLiteral("ID = 'A1*'")), QStringLiteral("Adams,Baker,smith"));
    EXPECT_EQ(Kept(QStringLiteral("ID = 'A1*'"), foNoPartialCompare), QString());
    EXPECT_EQ(Kept(QStringLiteral("Name = 'o*'"), foCaseInsensitive), QStringLiteral("O'Brien"));
}

TEST_F(TableFilterTest, UnreadableFiltersAreRefusedClearly)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Nope = 1", "no field \"Nope\""},
        {"Void = ", "a value is missing"},
        {"(Void = True", "\")\" is missing"},
        {"Void == True", "unexpected"},
        {"Name = \"abc", "not closed"},
        {"Box1 = \"abc\"", "not a valid currency"},
        {"Void = True AND", "a value is missing"},
        {"Name LIKE \"x\"", "unexpected"},
        {"Name", "a comparison is missing"},
        {"Void = True; DROP TABLE T00A1", "unexpected character"},
        {"Paid = 'yesterday'", "not a valid date"},
    };
    for (const auto& [filter, problem] : cases) {
        FTable.SetFiltered(false);
        FTable.SetFilter(QLatin1String(filter));
        try {
            FTable.SetFiltered(true);
            ADD_FAILURE() << filter << " was accepted";
        } catch (const EDatabaseError& error) {
            EXPECT_TRUE(error.Message().contains(QLatin1String(problem))) << filter << ": " << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(QLatin1String(filter))) << filter;
        }
        EXPECT_FALSE(FTable.Filtered()) << filter;
    }
    EXPECT_TRUE(FTemp.Db().tableExists(QStringLiteral("T00A1")));
    EXPECT_EQ(FTable.RecordCount(), 5);
}

TEST_F(TableFilterTest, LongAndDeepFiltersStayWithinTheEnginesLimits)
{
    const auto repeated = [](const QString& term, const QString& op, int count) {
        QStringList terms;
        for (int i = 0; i < count; ++i)
            terms << term;
        return terms.join(op);
    };
    const QString notVoid = QStringLiteral("Void = False");
    struct TCase {
        QString Filter;
        const char* Kept;
    };
    const TCase cases[] = {
        {repeated(notVoid, QStringLiteral(" AND "), 87), "Adams,Clark,O'Brien,smith"},
        {repeated(QStringLiteral("Name = 'Baker'"), QStringLiteral(" OR "), 87), "Baker"},
        {QString(QStringLiteral("NOT ")).repeated(44) + notVoid, "Adams,Clark,O'Brien,smith"},
        {QString(QStringLiteral("NOT ")).repeated(45) + notVoid, "Baker"},
        {repeated(QStringLiteral("Name = 'Clark'"), QStringLiteral(" OR "), 4000), "Clark"},
        {QString(QStringLiteral("(NOT ")).repeated(16) + notVoid + QString(QLatin1Char(')')).repeated(16), "Adams,Clark,O'Brien,smith"},
        {QString(QStringLiteral("(Mag = True AND ")).repeated(16) + notVoid + QString(QLatin1Char(')')).repeated(16), "Adams,O'Brien"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Kept(c.Filter).toStdString(), c.Kept) << c.Filter.left(60).toStdString();
}

TEST_F(TableFilterTest, NestingBeyondReasonIsRefusedClearly)
{
    Kept(QStringLiteral("Void = True"));
    const QString deep = QString(QLatin1Char('(')).repeated(12000) + QStringLiteral("Void = False") + QString(QLatin1Char(')')).repeated(12000);
    try {
        FTable.SetFilter(deep);
        ADD_FAILURE() << "12,000 nested parentheses were accepted";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("nested parentheses"))) << error.Message().left(200).toStdString();
    }
    EXPECT_EQ(FTable.Filter(), QStringLiteral("Void = True"));
    FTable.First();
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Baker"));
    EXPECT_EQ(FTable.RecordCount(), 1);
}

TEST_F(TableFilterTest, AFilterTheEngineRefusesLeavesThePreviousOne)
{
    Kept(QStringLiteral("Void = True"));
    // Read, but more values than the engine takes in one statement.
    sqlite3* handle = FTemp.Db().storage().Handle();
    const int limit = sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, 8);
    QStringList terms;
    for (int i = 0; i < 12; ++i)
        terms << QStringLiteral("Name = 'Adams'");
    EXPECT_THROW(FTable.SetFilter(terms.join(QStringLiteral(" OR "))), EDatabaseError);
    EXPECT_EQ(FTable.Filter(), QStringLiteral("Void = True"));
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Baker"));
    FTable.Last();
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Baker"));
    sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, limit);
}
