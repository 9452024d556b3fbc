// The table cursor: navigation in index order, key searches, bookmarks, the
// keyset and the record count kept in step with appends, deletes and key
// changes, events and error handlers, calculated and lookup fields, a second
// cursor and data sources.
#include "platform/Abort.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/DbStorage.h"
#include "platform/EngineError.h"
#include "platform/MemTable.h"
#include "platform/Query.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FTemp.Db().createTable(PayeesTable());
        Open(FTable, QStringLiteral("IX_NAME"));
    }

    void Open(TTable& table, const QString& index)
    {
        table.SetDatabase(&FTemp.Db());
        table.SetTableName(QStringLiteral("Payees"));
        table.SetIndexName(index);
        table.Open();
    }

    void Add(const QString& name, qint64 amount = 0, bool isVoid = false)
    {
        FTable.Append();
        FTable.FieldByName(QStringLiteral("Name")).SetAsString(name);
        FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(amount);
        FTable.FieldByName(QStringLiteral("Void")).SetAsBoolean(isVoid);
        FTable.Post();
    }

    QString Name(TTable& table) { return table.FieldByName(QStringLiteral("Name")).AsString(); }
    QString Name() { return Name(FTable); }

    // Every name from the first record on, in the cursor's order.
    QStringList Walk(TTable& table)
    {
        QStringList names;
        for (table.First(); !table.Eof(); table.Next())
            names << Name(table);
        return names;
    }
    QStringList Walk() { return Walk(FTable); }

    QStringList WalkBack()
    {
        QStringList names;
        for (FTable.Last(); !FTable.Bof(); FTable.Prior())
            names.prepend(Name());
        return names;
    }

    // What a cursor opened now counts, with the same filter.
    int CountedAfresh()
    {
        TTable fresh;
        Open(fresh, QStringLiteral("IX_NAME"));
        fresh.SetFilter(FTable.Filter());
        fresh.SetFiltered(FTable.Filtered());
        return fresh.RecordCount();
    }

    void SetAmount(const char* name, qint64 amount)
    {
        ASSERT_TRUE(FTable.FindKey({QLatin1String(name)}));
        FTable.Edit();
        FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(amount);
        FTable.Post();
    }

    void CountsThroughEveryChange();

    TTempDatabase FTemp;
    TTable FTable;
};

QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result << QLatin1String(name);
    return result;
}

} // namespace

TEST_F(TableTest, AnEmptyTable)
{
    EXPECT_TRUE(FTable.IsEmpty());
    EXPECT_TRUE(FTable.Eof());
    EXPECT_TRUE(FTable.Bof());
    EXPECT_EQ(FTable.RecordCount(), 0);
    EXPECT_THROW(FTable.Delete(), EDatabaseError);
    FTable.Edit();   // on an empty table: a new record
    EXPECT_EQ(FTable.State(), TDataSetState::Insert);
    EXPECT_FALSE(FTable.IsEmpty());
    FTable.Cancel();
    EXPECT_TRUE(FTable.IsEmpty());
}

TEST_F(TableTest, NavigationFollowsTheIndexIgnoringCase)
{
    for (const char* name : {"delta", "Alpha", "charlie", "bravo", "ALPHA2", "Echo"})
        Add(QLatin1String(name));
    EXPECT_EQ(Walk(), names({"Alpha", "ALPHA2", "bravo", "charlie", "delta", "Echo"}));
    EXPECT_EQ(WalkBack(), Walk());
    EXPECT_EQ(FTable.RecordCount(), 6);

    FTable.SetIndexName(QString());   // the primary index: the counter
    EXPECT_EQ(Walk(), names({"delta", "Alpha", "charlie", "bravo", "ALPHA2", "Echo"}));

    // Eof and Bof as the classic dataset sets them.
    FTable.First();
    EXPECT_TRUE(FTable.Bof());
    EXPECT_FALSE(FTable.Eof());
    FTable.Prior();
    EXPECT_TRUE(FTable.Bof());
    EXPECT_EQ(Name(), QStringLiteral("delta"));
    FTable.Last();
    FTable.Next();
    EXPECT_TRUE(FTable.Eof());
    EXPECT_FALSE(FTable.Bof());
    EXPECT_EQ(Name(), QStringLiteral("Echo"));
}

TEST_F(TableTest, ChangingTheIndexWhileOpenKeepsTheRecord)
{
    for (const char* name : {"b", "c", "a"})
        Add(QLatin1String(name));
    ASSERT_TRUE(FTable.FindKey({QStringLiteral("c")}));
    FTable.SetIndexName(QStringLiteral("PRIMARY"));
    EXPECT_EQ(Name(), QStringLiteral("c"));
    FTable.Next();
    EXPECT_EQ(Name(), QStringLiteral("a"));
    EXPECT_THROW(FTable.SetIndexName(QStringLiteral("IX_NONE")), EDatabaseError);
    EXPECT_EQ(FTable.IndexName(), QStringLiteral("PRIMARY"));
}

TEST_F(TableTest, ExactAndNearestKeySearch)
{
    for (const char* name : {"Baker", "adams", "Clark", "davis"})
        Add(QLatin1String(name));
    EXPECT_TRUE(FTable.FindKey({QStringLiteral("CLARK")}));
    EXPECT_EQ(Name(), QStringLiteral("Clark"));
    EXPECT_FALSE(FTable.FindKey({QStringLiteral("Cla")}));
    EXPECT_EQ(Name(), QStringLiteral("Clark"));   // stays put

    const std::vector<std::pair<const char*, const char*>> nearest = {
        {"b", "Baker"}, {"BAKER", "Baker"}, {"bz", "Clark"}, {"", "adams"}, {"zz", "davis"}, {"D", "davis"},
    };
    for (const auto& [key, found] : nearest) {
        FTable.FindNearest({QLatin1String(key)});
        EXPECT_EQ(Name(), QLatin1String(found)) << key;
    }
    FTable.SetIndexName(QStringLiteral("PRIMARY"));
    EXPECT_TRUE(FTable.FindKey({3}));
    EXPECT_EQ(Name(), QStringLiteral("Clark"));
    EXPECT_THROW(FTable.FindKey({1, 2}), EDatabaseError);
}

TEST_F(TableTest, SearchOnAKeyOfSeveralFields)
{
    TTableDef def;
    def.Name = QStringLiteral("CSID");
    def.Fields = {{QStringLiteral("ClientID"), TFieldType::String, 8, false},
                  {QStringLiteral("State"), TFieldType::String, 2, false},
                  {QStringLiteral("StateID"), TFieldType::String, 15, false}};
    def.Indexes = {{QStringLiteral("CSID"), {QStringLiteral("ClientID"), QStringLiteral("State")}, ixPrimary | ixUnique}};
    FTemp.Db().createTable(def);
    TTable csid(&FTemp.Db());
    csid.SetTableName(QStringLiteral("CSID"));
    csid.Open();
    for (const auto& [client, state] : std::vector<std::pair<const char*, const char*>>{{"B1", "NY"}, {"A1", "TX"}, {"A1", "CA"}}) {
        csid.Append();
        csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QLatin1String(client));
        csid.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        csid.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(client) + QLatin1String(state));
        csid.Post();
    }
    EXPECT_TRUE(csid.FindKey({QStringLiteral("A1"), QStringLiteral("TX")}));
    EXPECT_EQ(csid.FieldByName(QStringLiteral("StateID")).AsString(), QStringLiteral("A1TX"));
    EXPECT_FALSE(csid.FindKey({QStringLiteral("A1"), QStringLiteral("NY")}));
    EXPECT_TRUE(csid.FindKey({QStringLiteral("A1")}));   // the first of the client
    EXPECT_EQ(csid.FieldByName(QStringLiteral("State")).AsString(), QStringLiteral("CA"));
    // The primary index is unique and case-sensitive.
    csid.Append();
    csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("A1"));
    csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("TX"));
    try {
        csid.Post();
        FAIL() << "duplicate key";
    } catch (const EEngineError& error) {
        EXPECT_EQ(error.NativeError(), ecDuplicateKey);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("CSID"))) << error.Message().toStdString();
    }
    csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("tx"));
    csid.Post();
    EXPECT_EQ(csid.RecordCount(), 4);
}

TEST_F(TableTest, AppendsDeletesAndKeyChangesKeepTheOrder)
{
    for (const char* name : {"m", "c", "x"})
        Add(QLatin1String(name));
    Add(QStringLiteral("e"));
    EXPECT_EQ(Name(), QStringLiteral("e"));   // the new record is current, in its place
    FTable.Next();
    EXPECT_EQ(Name(), QStringLiteral("m"));
    FTable.Prior();
    FTable.Prior();
    EXPECT_EQ(Name(), QStringLiteral("c"));

    ASSERT_TRUE(FTable.FindKey({QStringLiteral("m")}));
    FTable.Delete();
    EXPECT_EQ(Name(), QStringLiteral("x"));   // the next record
    FTable.Delete();
    EXPECT_EQ(Name(), QStringLiteral("e"));   // the last went: the one before
    EXPECT_EQ(Walk(), names({"c", "e"}));

    ASSERT_TRUE(FTable.FindKey({QStringLiteral("c")}));
    FTable.Edit();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("z"));
    FTable.Post();
    EXPECT_EQ(Name(), QStringLiteral("z"));
    FTable.Prior();
    EXPECT_EQ(Name(), QStringLiteral("e"));
    EXPECT_EQ(FTable.RecordCount(), 2);

    // Many appends between two moves: the order is read again.
    for (int i = 99; i >= 0; --i)
        Add(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')));
    QStringList expected = {QStringLiteral("e")};
    for (int i = 0; i < 100; ++i)
        expected << QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'));
    expected << QStringLiteral("z");
    EXPECT_EQ(Walk(), expected);
    EXPECT_EQ(WalkBack(), expected);
}

TEST_F(TableTest, ALargeTableOpensWithoutReadingItAll)
{
    FTemp.Db().startTransaction();
    for (int i = 0; i < 3000; ++i)
        Add(QStringLiteral("row %1").arg(2999 - i, 4, 10, QLatin1Char('0')));
    FTemp.Db().commit();
    TTable table;
    Open(table, QStringLiteral("IX_NAME"));
    EXPECT_EQ(Name(table), QStringLiteral("row 0000"));
    EXPECT_EQ(table.RecordCount(), 3000);
    table.Last();
    EXPECT_EQ(Name(table), QStringLiteral("row 2999"));
    const QStringList all = Walk(table);
    ASSERT_EQ(all.size(), 3000);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(all[i], QStringLiteral("row %1").arg(i, 4, 10, QLatin1Char('0')));
    TTable search;
    Open(search, QStringLiteral("IX_NAME"));
    EXPECT_TRUE(search.FindKey({QStringLiteral("row 2500")}));
    search.Next();
    EXPECT_EQ(Name(search), QStringLiteral("row 2501"));
}

// A row of more columns than one engine value of a row read carries, every
// kind of value and NULLs among them, comes back as stored, read whole or in
// part, and can be edited: what the edit finds stored is what was read.
TEST_F(TableTest, AWideRowComesBackAsStored)
{
    const TFieldType kinds[] = {TFieldType::String, TFieldType::Integer, TFieldType::Currency, TFieldType::Float,
                                TFieldType::Boolean, TFieldType::Date,    TFieldType::Memo,     TFieldType::Blob};
    TTableDef def;
    def.Name = QStringLiteral("Wide");
    def.Fields.push_back({QStringLiteral("Counter"), TFieldType::AutoInc, 0, false});
    for (int i = 1; i < 230; ++i)
        def.Fields.push_back({QStringLiteral("F%1").arg(i), kinds[i % 8], 20, false});
    def.Indexes.push_back({QStringLiteral("IX_DEFAULT"), {QStringLiteral("Counter")}, ixPrimary | ixUnique});
    FTemp.Db().createTable(def);
    TTable wide(&FTemp.Db());
    wide.SetTableName(def.Name);
    wide.Open();
    wide.Append();
    for (int i = 1; i < 230; ++i) {
        if (i % 7 == 0)
            continue;   // NULL
        TField& field = wide.Fields(i);
        switch (field.DataType()) {
        case TFieldType::Integer: field.SetAsLargeInt(-i * 1000003LL); break;
        case TFieldType::Currency: field.SetAsCurrency(i * 12345LL); break;
        case TFieldType::Float: field.SetAsFloat(i + 1.0 / 3); break;
        case TFieldType::Boolean: field.SetAsBoolean(i % 3 == 0); break;
        case TFieldType::Date: field.SetAsDate(QDate(2012, 1 + i % 12, 1 + i % 28)); break;
        case TFieldType::Blob: field.SetAsBlob(i % 5 ? QByteArray("\0\1\xff", 3).repeated(i) : QByteArray()); break;
        default: field.SetAsString(i % 5 ? QStringLiteral("text %1 \u00e9").arg(i) : QString()); break;
        }
    }
    wide.Post();
    const auto expectStored = [&wide](TTable& read, const QList<int>& fields) {
        for (const int i : fields) {
            SCOPED_TRACE(wide.Fields(i).FieldName().toStdString());
            EXPECT_EQ(read.Fields(i).IsNull(), wide.Fields(i).IsNull());
            EXPECT_EQ(read.Fields(i).Value(), wide.Fields(i).Value());
        }
    };
    QList<int> every;
    for (int i = 0; i < 230; ++i)
        every << i;
    TTable read(&FTemp.Db());
    read.SetTableName(def.Name);
    read.Open();
    expectStored(read, every);
    read.SetReadFields({QStringLiteral("F3"), QStringLiteral("F150"), QStringLiteral("F229")});
    expectStored(read, {0, 3, 150, 229});
    EXPECT_TRUE(read.Fields(4).IsNull());
    read.SetReadFields({});
    read.Edit();
    read.FieldByName(QStringLiteral("F8")).SetAsString(QStringLiteral("edited"));
    read.Post();
    wide.Refresh();
    EXPECT_EQ(wide.FieldByName(QStringLiteral("F8")).AsString(), QStringLiteral("edited"));
    expectStored(read, every);
}

TEST_F(TableTest, BookmarksReturnToTheirRecord)
{
    for (const char* name : {"a", "b", "c"})
        Add(QLatin1String(name));
    ASSERT_TRUE(FTable.FindKey({QStringLiteral("b")}));
    const TBookmark mark = FTable.GetBookmark();
    EXPECT_FALSE(mark.isEmpty());
    FTable.First();
    FTable.GotoBookmark(mark);
    EXPECT_EQ(Name(), QStringLiteral("b"));
    EXPECT_TRUE(FTable.BookmarkValid(mark));
    FTable.Delete();
    EXPECT_FALSE(FTable.BookmarkValid(mark));
    EXPECT_THROW(FTable.GotoBookmark(mark), EDatabaseError);
    EXPECT_FALSE(FTable.BookmarkValid(TBookmark()));
}

TEST_F(TableTest, FilteredViews)
{
    Add(QStringLiteral("a"), 100, false);
    Add(QStringLiteral("b"), 200, true);
    Add(QStringLiteral("c"), 300, false);
    FTable.SetFilter(QStringLiteral("Void=False"));
    EXPECT_EQ(Walk().size(), 3);   // not switched on yet
    FTable.SetFiltered(true);
    EXPECT_EQ(Walk(), names({"a", "c"}));
    EXPECT_EQ(FTable.RecordCount(), 2);

    // A record posted out of the view leaves it; the cursor goes on.
    ASSERT_TRUE(FTable.FindKey({QStringLiteral("a")}));
    FTable.Edit();
    FTable.FieldByName(QStringLiteral("Void")).SetAsBoolean(true);
    FTable.Post();
    EXPECT_EQ(Name(), QStringLiteral("c"));
    EXPECT_EQ(Walk(), names({"c"}));
    Add(QStringLiteral("d"), 0, true);   // appended outside the view
    EXPECT_EQ(Name(), QStringLiteral("c"));
    EXPECT_EQ(Walk(), names({"c"}));

    // A bad filter is refused at once and the view keeps the one before.
    EXPECT_THROW(FTable.SetFilter(QStringLiteral("Nope = 1")), EDatabaseError);
    EXPECT_EQ(FTable.Filter(), QStringLiteral("Void=False"));
    EXPECT_EQ(Walk(), names({"c"}));
    FTable.SetFiltered(false);
    EXPECT_EQ(Walk(), names({"a", "b", "c", "d"}));
}

TEST_F(TableTest, EventsInTheirOrder)
{
    QStringList log;
    const auto record = [&log](const char* event) { return [&log, event](TDataSet&) { log << QLatin1String(event); }; };
    FTable.BeforeInsert = record("BeforeInsert");
    FTable.AfterInsert = record("AfterInsert");
    FTable.BeforePost = record("BeforePost");
    FTable.AfterPost = record("AfterPost");
    FTable.AfterCancel = record("AfterCancel");
    FTable.BeforeDelete = record("BeforeDelete");
    FTable.AfterDelete = record("AfterDelete");
    FTable.Append();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("x"));
    FTable.Post();
    FTable.Edit();
    FTable.Cancel();
    FTable.Cancel();   // browsing: nothing
    FTable.Delete();
    EXPECT_EQ(log, names({"BeforeInsert", "AfterInsert", "BeforePost", "AfterPost", "AfterCancel", "BeforeDelete", "AfterDelete"}));

    // A BeforePost that aborts keeps the record in edit.
    FTable.BeforePost = [](TDataSet&) { Abort(); };
    FTable.Append();
    EXPECT_THROW(FTable.Post(), EAbort);
    EXPECT_EQ(FTable.State(), TDataSetState::Insert);
    // A handler may replace itself while it runs.
    int calls = 0;
    FTable.BeforePost = [&](TDataSet& dataSet) {
        ++calls;
        static_cast<TTable&>(dataSet).BeforePost = nullptr;
    };
    FTable.Post();
    FTable.Edit();
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("1"));
    FTable.Post();
    EXPECT_EQ(calls, 1);

    // BeforeOpen and AfterOpen.
    TTable other(&FTemp.Db());
    other.SetTableName(QStringLiteral("Payees"));
    other.BeforeOpen = [](TDataSet& dataSet) { static_cast<TTable&>(dataSet).SetReadOnly(true); };
    other.AfterOpen = record("AfterOpen");
    other.Open();
    EXPECT_FALSE(other.CanModify());
    EXPECT_THROW(other.Edit(), EDatabaseError);
    EXPECT_EQ(log.last(), QStringLiteral("AfterOpen"));
}

TEST_F(TableTest, PostErrorHandlersAbortFailOrRetry)
{
    TTableDef def = PayeesTable(QStringLiteral("Unique"));
    def.Indexes.push_back({QStringLiteral("IX_TIN"), {QStringLiteral("TIN")}, ixUnique});
    FTemp.Db().createTable(def);
    TTable table(&FTemp.Db());
    table.SetTableName(QStringLiteral("Unique"));
    table.Open();
    const auto add = [&table](const char* tin) {
        table.Append();
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QLatin1String(tin));
        table.Post();
    };
    add("111");

    table.OnPostError = [](TDataSet&, const EDatabaseError& error) {
        EXPECT_EQ(dynamic_cast<const EEngineError&>(error).NativeError(), ecDuplicateKey);
        return TDataAction::Abort;
    };
    EXPECT_THROW(add("111"), EAbort);
    EXPECT_EQ(table.State(), TDataSetState::Insert);   // nothing lost: the record waits
    table.Cancel();

    table.OnPostError = [](TDataSet&, const EDatabaseError&) { return TDataAction::Fail; };
    EXPECT_THROW(add("111"), EEngineError);
    table.Cancel();

    table.OnPostError = [](TDataSet& dataSet, const EDatabaseError&) {
        dataSet.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("222"));
        return TDataAction::Retry;
    };
    add("111");
    EXPECT_EQ(table.State(), TDataSetState::Browse);
    EXPECT_EQ(table.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("222"));
    EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(TableTest, CalculatedAndLookupFields)
{
    TTableDef states;
    states.Name = QStringLiteral("States");
    states.Fields = {{QStringLiteral("Id"), TFieldType::String, 2, false}, {QStringLiteral("Name"), TFieldType::String, 20, false}};
    states.Indexes = {{QStringLiteral("STATES"), {QStringLiteral("Id")}, ixPrimary | ixUnique}};
    FTemp.Db().createTable(states);
    TTable stateTable(&FTemp.Db());
    stateTable.SetTableName(QStringLiteral("States"));
    stateTable.Open();
    stateTable.Append();
    stateTable.FieldByName(QStringLiteral("Id")).SetAsString(QStringLiteral("NY"));
    stateTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("New York"));
    stateTable.Post();

    FTable.Close();
    FTable.AddCalculatedField({QStringLiteral("Dollars"), TFieldType::String, 20, false});
    FTable.AddLookupField({{QStringLiteral("StateName"), TFieldType::String, 20, false},
                           QStringLiteral("TIN"), &stateTable, QStringLiteral("Id"), QStringLiteral("Name")});
    int calculations = 0;
    FTable.OnCalcFields = [&calculations](TDataSet& dataSet) {
        ++calculations;
        const qint64 units = dataSet.FieldByName(QStringLiteral("Amount")).AsCurrency();
        dataSet.FieldByName(QStringLiteral("Dollars")).SetAsString(QStringLiteral("$%1").arg(units / 10000));
    };
    FTable.Open();
    FTable.Append();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("x"));
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("NY"));
    FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(70000);
    // Recalculated as the fields change.
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Dollars")).AsString(), QStringLiteral("$7"));
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("StateName")).AsString(), QStringLiteral("New York"));
    FTable.Post();
    FTable.Refresh();
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Dollars")).AsString(), QStringLiteral("$7"));
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("StateName")).AsString(), QStringLiteral("New York"));
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("StateName")).FieldKind(), TFieldKind::Lookup);
    EXPECT_GT(calculations, 0);
    FTable.Edit();
    EXPECT_THROW(FTable.FieldByName(QStringLiteral("StateName")).SetAsString(QStringLiteral("x")), EDatabaseError);
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("CA"));
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("StateName")).AsString(), QString());
    FTable.Cancel();
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("StateName")).AsString(), QStringLiteral("New York"));
}

TEST_F(TableTest, ASecondCursorOnTheSameTable)
{
    Add(QStringLiteral("a"), 100);
    TTable second;
    Open(second, QStringLiteral("PRIMARY"));
    EXPECT_EQ(Name(second), QStringLiteral("a"));
    Add(QStringLiteral("b"));
    second.Refresh();
    EXPECT_EQ(second.RecordCount(), 2);

    // The first cursor changes the row the second one shows.
    second.First();
    ASSERT_TRUE(FTable.FindKey({QStringLiteral("a")}));
    FTable.Edit();
    FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(999);
    FTable.Post();
    EXPECT_EQ(second.FieldByName(QStringLiteral("Amount")).AsCurrency(), 100);
    try {
        second.Edit();
        FAIL() << "the second cursor's copy is out of date";
    } catch (const EEngineError& error) {
        EXPECT_EQ(error.NativeError(), ecRecordModified);
    }
    EXPECT_EQ(second.FieldByName(QStringLiteral("Amount")).AsCurrency(), 999);
    second.Edit();
    second.Cancel();
}

TEST_F(TableTest, DataSourcesFollowTheDataSet)
{
    Add(QStringLiteral("a"));
    Add(QStringLiteral("b"));
    TDataSource source(&FTable);
    QList<TDataSetState> states;
    int recordChanges = 0;
    QStringList fieldChanges;
    source.OnStateChange = [&](TDataSource& s) { states << s.State(); };
    source.OnDataChange = [&](TDataSource&, const TField* field) {
        if (field)
            fieldChanges << field->FieldName();
        else
            ++recordChanges;
    };
    FTable.First();
    EXPECT_EQ(recordChanges, 1);
    EXPECT_TRUE(source.Edit());   // automatic edit
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("5"));
    FTable.Next();                // posts first
    EXPECT_EQ(states, QList<TDataSetState>({TDataSetState::Edit, TDataSetState::Browse}));
    EXPECT_EQ(fieldChanges, names({"TIN"}));
    source.AutoEdit = false;
    EXPECT_FALSE(source.Edit());
    FTable.Close();
    EXPECT_EQ(states.last(), TDataSetState::Inactive);
    EXPECT_EQ(source.State(), TDataSetState::Inactive);
}

TEST_F(TableTest, TablesOfTheMemoryDatabase)
{
    TMemTable work;
    work.SetTableName(QStringLiteral("1234567WC"));
    work.FieldDefs = {{QStringLiteral("Counter"), TFieldType::AutoInc, 0, false},
                      {QStringLiteral("LastName"), TFieldType::String, 16, false}};
    work.IndexDefs = {{QStringLiteral("IX_NAME"), {QStringLiteral("LastName")}, ixCaseInsensitive}};
    work.CreateTable();
    work.Open();
    for (const char* name : {"Young", "adams", "Miller"}) {
        work.Append();
        work.FieldByName(QStringLiteral("LastName")).SetAsString(QLatin1String(name));
        work.Post();
    }
    work.Close();
    // The shared work table is pointed at it by name and index.
    TTable workTable(&TDatabase::memoryDatabase());
    workTable.SetIndexName(QStringLiteral("IX_NAME"));
    workTable.SetTableName(QStringLiteral("1234567WC"));
    workTable.Open();
    QStringList order;
    for (; !workTable.Eof(); workTable.Next())
        order << workTable.FieldByName(QStringLiteral("LastName")).AsString();
    EXPECT_EQ(order, names({"adams", "Miller", "Young"}));
    workTable.Close();
    work.CreateTable();   // replaced, empty
    work.Open();
    EXPECT_TRUE(work.IsEmpty());
    work.DeleteTable();
    EXPECT_FALSE(TDatabase::memoryDatabase().tableExists(QStringLiteral("1234567WC")));
}

TEST_F(TableTest, APostThatFailsStoresNothingAndCanBeRepeated)
{
    Add(QStringLiteral("a"));
    FTable.SetFilter(QStringLiteral("Void=False"));
    FTable.SetFiltered(true);
    // Another station reads: this one's write cannot be committed meanwhile.
    std::unique_ptr<TDatabase> other = FTemp.Connect();
    other->startTransaction();
    TTable reader(other.get());
    reader.SetTableName(QStringLiteral("Payees"));
    reader.Open();
    FTemp.Db().setBusyTimeout(50);
    FTable.Append();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("b"));
    try {
        FTable.Post();
        FAIL() << "posted while another station reads";
    } catch (const EEngineError& error) {
        EXPECT_EQ(error.NativeError(), ecTableLocked);
    }
    EXPECT_EQ(FTable.State(), TDataSetState::Insert);
    reader.Close();
    other->commit();
    EXPECT_EQ(FTable.RecordCount(), 1);   // nothing stored
    FTable.Post();                        // the same record, once
    EXPECT_EQ(FTable.State(), TDataSetState::Browse);
    EXPECT_EQ(Name(), QStringLiteral("b"));
    FTable.SetFiltered(false);
    EXPECT_EQ(Walk(), names({"a", "b"}));
}

// The count is kept across the cursor's own saves, not counted again: after
// each change it must still be what a cursor opened afresh counts, whoever
// changed the file and however the change ended.
void TableTest::CountsThroughEveryChange()
{
    for (const char* name : {"a", "c", "d", "e", "g", "h"})
        Add(QLatin1String(name));
    for (const char* name : {"b", "f"})
        Add(QLatin1String(name), 0, true);
    const auto otherStation = [this](const QString& sql) {
        std::unique_ptr<TDatabase> other = FTemp.Connect();
        TQuery statement(other.get());
        statement.SetSQL(sql);
        EXPECT_EQ(statement.ExecSQL(), 1);
    };
    const struct {
        const char* What;
        std::function<void()> Change;
    } cases[] = {
        {"a new row in the view", [&] { Add(QStringLiteral("i")); }},
        {"a new row outside the view", [&] { Add(QStringLiteral("j"), 0, true); }},
        {"a new row given up", [&] {
             FTable.Append();
             FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("k"));
             FTable.Cancel();
         }},
        {"an edit", [&] { SetAmount("c", 500); }},
        {"an edit that leaves the view", [&] {
             ASSERT_TRUE(FTable.FindKey({QStringLiteral("c")}));
             FTable.Edit();
             FTable.FieldByName(QStringLiteral("Void")).SetAsBoolean(true);
             FTable.Post();
         }},
        {"a delete", [&] {
             ASSERT_TRUE(FTable.FindKey({QStringLiteral("d")}));
             FTable.Delete();
         }},
        {"the last row of the view deleted", [&] {
             FTable.Last();
             FTable.Delete();
         }},
        {"a post whose commit another station's read keeps back", [&] {
             std::unique_ptr<TDatabase> other = FTemp.Connect();
             TDbReadScope reading(other->storage());
             other->storage().Query("SELECT count(*) FROM Payees")->Step();
             const int busyTimeout = FTemp.Db().busyTimeout();
             FTemp.Db().setBusyTimeout(50);
             FTable.Append();
             FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("l"));
             EXPECT_THROW(FTable.Post(), EEngineError);
             FTable.Cancel();
             FTemp.Db().setBusyTimeout(busyTimeout);
         }},
        {"a new row and a delete in a transaction rolled back, then a new row", [&] {
             FTemp.Db().startTransaction();
             Add(QStringLiteral("m"));
             ASSERT_TRUE(FTable.FindKey({QStringLiteral("e")}));
             FTable.Delete();
             EXPECT_EQ(FTable.RecordCount(), CountedAfresh());
             FTemp.Db().rollback();
             Add(QStringLiteral("m"));
         }},
        {"a new row in a transaction committed", [&] {
             FTemp.Db().startTransaction();
             Add(QStringLiteral("n"));
             FTemp.Db().commit();
         }},
        {"a statement of this connection, then a new row here", [&] {
             TQuery statement(&FTemp.Db());
             statement.SetSQL(QStringLiteral("DELETE FROM Payees WHERE Name = 'a'"));
             EXPECT_EQ(statement.ExecSQL(), 1);
             Add(QStringLiteral("a2"));
         }},
        {"a second cursor's new row, then a delete here", [&] {
             TTable second;
             Open(second, QString());
             second.Append();
             second.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("o"));
             second.Post();
             ASSERT_TRUE(FTable.FindKey({QStringLiteral("a2")}));
             FTable.Delete();
         }},
        {"another station's new row, then a save here", [&] {
             otherStation(QStringLiteral("INSERT INTO Payees (Name, Void) VALUES ('p', 0)"));
             SetAmount("e", 700);
         }},
        {"another station's new row, then a new row here", [&] {
             otherStation(QStringLiteral("INSERT INTO Payees (Name, Void) VALUES ('q', 0)"));
             Add(QStringLiteral("r"));
         }},
        {"another station's delete, then a refresh", [&] {
             otherStation(QStringLiteral("DELETE FROM Payees WHERE Name = 'g'"));
             FTable.Refresh();
         }},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.What);
        FTable.RecordCount();
        change.Change();
        EXPECT_EQ(FTable.RecordCount(), CountedAfresh());
    }
}

TEST_F(TableTest, TheCountFollowsEveryChange)
{
    CountsThroughEveryChange();
}

TEST_F(TableTest, TheCountOfAFilteredViewFollowsEveryChange)
{
    FTable.SetFilter(QStringLiteral("Void=False"));
    FTable.SetFiltered(true);
    CountsThroughEveryChange();
}
