// A table cursor that reads only some fields: the named ones and the index's
// keys come in, the rest read as empty, the order and filter hold on fields
// not read, nothing can be changed, and reading every field again brings the
// current record back whole.
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

class TableReadFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        FTemp.Db().createTable(PayeesTable());
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(QStringLiteral("Payees"));
        FTable.SetIndexName(QStringLiteral("IX_NAME"));
        FTable.Open();
        const std::tuple<const char*, const char*, qint64, bool> rows[] = {
            {"Cy", "333", 30000, false}, {"Ann", "111", 10000, true}, {"Bob", "222", 20000, false}};
        for (const auto& [name, tin, amount, isVoid] : rows) {
            FTable.Append();
            FTable.FieldByName(QStringLiteral("Name")).SetAsString(QLatin1String(name));
            FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QLatin1String(tin));
            FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(amount);
            FTable.FieldByName(QStringLiteral("Void")).SetAsBoolean(isVoid);
            FTable.Post();
        }
    }
    QString Text(const char* field) { return FTable.FieldByName(QLatin1String(field)).AsString(); }
    // "name|TIN|amount" of every record in the cursor's order.
    QStringList Walk()
    {
        QStringList rows;
        for (FTable.First(); !FTable.Eof(); FTable.Next())
            rows << Text("Name") + u'|' + Text("TIN") + u'|'
                    + QString::number(FTable.FieldByName(QStringLiteral("Amount")).AsCurrency());
        return rows;
    }

    TTempDatabase FTemp;
    TTable FTable;
};

} // namespace

TEST_F(TableReadFields, OnlyTheNamedFieldsAndTheKeysAreRead)
{
    FTable.SetReadFields({QStringLiteral("amount")});
    // The index's key (Name) comes in unnamed; TIN does not.
    EXPECT_EQ(Walk(), (QStringList{"Ann||10000", "Bob||20000", "Cy||30000"}));
    EXPECT_TRUE(FTable.ReadsField(QStringLiteral("Amount")));
    EXPECT_TRUE(FTable.ReadsField(QStringLiteral("Name")));
    EXPECT_FALSE(FTable.ReadsField(QStringLiteral("TIN")));
    EXPECT_FALSE(FTable.ReadsField(QStringLiteral("Void")));

    // A filter and another order on fields that are not read.
    FTable.SetFilter(QStringLiteral("Void=False"));
    FTable.SetFiltered(true);
    EXPECT_EQ(Walk(), (QStringList{"Bob||20000", "Cy||30000"}));
    FTable.SetFiltered(false);
    FTable.SetIndexName(QString());
    EXPECT_EQ(Walk(), (QStringList{"||30000", "||10000", "||20000"}));

    EXPECT_THROW(FTable.SetReadFields({QStringLiteral("Nope")}), EDatabaseError);
    EXPECT_EQ(FTable.ReadFields(), QStringList{QStringLiteral("amount")});
}

TEST_F(TableReadFields, NothingIsChangedWhileSomeFieldsAreReadAndAllComeBackAfter)
{
    FTable.SetReadFields({QStringLiteral("Amount")});
    FTable.First();
    FTable.Next(); // Bob
    EXPECT_THROW(FTable.Edit(), EDatabaseError);
    EXPECT_THROW(FTable.Delete(), EDatabaseError);
    FTable.Append();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Dee"));
    EXPECT_THROW(FTable.Post(), EDatabaseError);
    FTable.Cancel();

    FTable.SetReadFields({});
    EXPECT_EQ(Text("Name"), "Bob");
    EXPECT_EQ(Text("TIN"), "222"); // the record is read again whole
    EXPECT_EQ(Walk(), (QStringList{"Ann|111|10000", "Bob|222|20000", "Cy|333|30000"}));
    FTable.First();
    FTable.Edit();
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("999"));
    FTable.Post();
    EXPECT_EQ(Text("TIN"), "999");
}
