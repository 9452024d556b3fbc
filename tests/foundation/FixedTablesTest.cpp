/*
 * Pins the layout of the fixed tables: names, field order, types, sizes and indexes are written
 * out here a second time and compared with the definitions. The first group of tests looks at the
 * definitions alone, going through AllDefs or defOf. The FixedTablesFile group creates the tables
 * in a real file and reads them back through expectSameDef. A deliberate change to a table has to
 * be made in the lists here too.
 */
#include <gtest/gtest.h>

#include "support/TestHelpers.h"

#include <QSet>
#include <QTemporaryDir>

#include "foundation/FixedTables.h"
#include "platform/Database.h"
#include "platform/EngineError.h"

namespace {

using FT = TFieldType;
// A primary index is expected to carry the unique flag as well, so both bits are compared.
constexpr unsigned Primary = ixPrimary | ixUnique;
// Secondary indexes ignore case and are not unique, so two clients may share a name or a TIN.
constexpr unsigned Lookup = ixCaseInsensitive;

using DefFn = TTableDef (*)();

// Holds the function rather than its result, so each use builds a fresh definition.
struct NamedDef {
    const char* Table;
    DefFn Def;
};

// Eleven tables, one more than FixedTables() lists: Forms has a definition but is not among those
// created with a new file.
const NamedDef AllDefs[] = {
    {"Country", CountryTableDef},         {"States", StatesTableDef},
    {"CFSPPS", CFSPPSTableDef},           {"Client", ClientTableDef},
    {"CSID", CSIDTableDef},               {"ActiveUsers", ActiveUsersTableDef},
    {"Indicia", IndiciaTableDef},         {"Transmitter", TransmitterTableDef},
    {"Recipient", RecipientTableDef},     {"Employee", EmployeeTableDef},
    {"Forms", FormsTableDef},
};

// An unknown name is recorded as a failure and gives an empty definition. The callers' own checks
// on name and field count then fail too, instead of reading past the end.
TTableDef defOf(const QString& table)
{
    for (const NamedDef& d : AllDefs)
        if (table == QLatin1String(d.Table))
            return d.Def();
    ADD_FAILURE() << "no definition for " << table.toStdString();
    return {};
}

// Compares the described text of each field and index, so a failure shows the whole entry and not
// just one differing member. Order matters, since entries are matched by position. The size checks
// guard the indexing, but being fatal they only leave this helper; the calling test goes on.
void expectSameDef(const TTableDef& expected, const TTableDef& actual)
{
    EXPECT_EQ(expected.Name.toStdString(), actual.Name.toStdString());
    ASSERT_EQ(expected.Fields.size(), actual.Fields.size()) << expected.Name.toStdString();
    for (size_t i = 0; i < expected.Fields.size(); ++i)
        EXPECT_EQ(Describe(expected.Fields[i]).toStdString(), Describe(actual.Fields[i]).toStdString())
            << expected.Name.toStdString() << " field " << i + 1;
    ASSERT_EQ(expected.Indexes.size(), actual.Indexes.size()) << expected.Name.toStdString();
    for (size_t i = 0; i < expected.Indexes.size(); ++i)
        EXPECT_EQ(Describe(expected.Indexes[i]).toStdString(), Describe(actual.Indexes[i]).toStdString())
            << expected.Name.toStdString() << " index " << i + 1;
}

} // namespace

TEST(FixedTables, FieldCounts)
{
    // Counts catch a field added at the end of a table, which the spot checks by position would
    // not notice.
    const struct { const char* Table; size_t Count; } cases[] = {
        {"Country", 3},      {"States", 4},     {"CFSPPS", 4},       {"Client", 108},
        {"CSID", 4},         {"ActiveUsers", 4}, {"Indicia", 10},    {"Transmitter", 43},
        {"Recipient", 18},   {"Employee", 19},  {"Forms", 2},
    };
    for (const auto& c : cases) {
        const TTableDef def = defOf(QLatin1String(c.Table));
        EXPECT_EQ(def.Name.toStdString(), c.Table);
        EXPECT_EQ(def.Fields.size(), c.Count) << c.Table;
    }
}

TEST(FixedTables, FieldsAtTheirPositions)
{
    // Pos counts from 1. The entries are samples, mostly near the ends of a table and of its
    // groups of fields, so that a field inserted or dropped in between shifts a later entry and is
    // noticed.
    const struct { const char* Table; int Pos; const char* Name; FT Type; int Size; } cases[] = {
        {"Country", 1, "Counter", FT::AutoInc, 0},
        {"Country", 2, "Country", FT::String, 32},
        {"Country", 3, "Code", FT::String, 2},
        {"States", 1, "Id", FT::String, 2},
        {"States", 2, "Name", FT::String, 20},
        {"States", 4, "FIPSCode", FT::String, 2},
        {"CFSPPS", 3, "CFSP", FT::String, 2},
        {"Client", 1, "Id", FT::String, 8},
        {"Client", 2, "InActive", FT::Boolean, 0},
        {"Client", 13, "City", FT::String, 25},
        {"Client", 30, "CorporateApplies", FT::Boolean, 0},
        {"Client", 33, "TIN", FT::String, 9},
        {"Client", 43, "EMail", FT::String, 30},
        {"Client", 51, "W3ThirdPartySickPayWH", FT::Currency, 0},
        {"Client", 53, "T98TotalShares", FT::Float, 0},
        {"Client", 57, "T98CapitalReserve", FT::Currency, 0},
        {"Client", 71, "MMREFForeignState", FT::String, 23},
        {"Client", 74, "LockedForms", FT::String, 64},
        {"Client", 75, "Password", FT::String, 128},
        {"Client", 76, "PasswordBT", FT::String, 128},
        {"Client", 89, "PasswordMC", FT::String, 128},
        {"Client", 106, "PasswordW2C", FT::String, 128},
        {"Client", 107, "Notes", FT::Memo, 128},
        {"Client", 108, "1098TInstructions", FT::Memo, 128},
        {"CSID", 3, "StateID", FT::String, 15},
        {"CSID", 4, "StateIndicator", FT::Boolean, 0},
        {"ActiveUsers", 1, "UserID", FT::String, 32},
        {"ActiveUsers", 3, "LogonDate", FT::DateTime, 0},
        {"ActiveUsers", 4, "MyGuid", FT::String, 38},
        {"Indicia", 1, "Counter", FT::AutoInc, 0},
        {"Indicia", 2, "Active", FT::Boolean, 0},
        {"Indicia", 7, "Line5", FT::String, 20},
        {"Indicia", 10, "IMBMID", FT::String, 9},
        {"Transmitter", 1, "TIN", FT::String, 9},
        {"Transmitter", 4, "TPSWD", FT::String, ProtectedSecretSize},
        {"Transmitter", 9, "FPSWD", FT::String, ProtectedSecretSize},
        {"Transmitter", 10, "ForeignEntity", FT::Boolean, 0},
        {"Transmitter", 29, "PIN", FT::String, 8},
        {"Transmitter", 30, "SPSWD", FT::String, ProtectedSecretSize},
        {"Transmitter", 31, "SubmitterName", FT::String, 57},
        {"Transmitter", 42, "PreparerCode", FT::String, 1},
        {"Transmitter", 43, "Notes", FT::Memo, 240},
        {"Recipient", 1, "TIN", FT::String, 9},
        {"Recipient", 10, "Apartment", FT::String, 4},
        {"Recipient", 16, "Withhold", FT::Boolean, 0},
        {"Recipient", 18, "Email", FT::String, 40},
        {"Employee", 4, "MiddleInitial", FT::String, 1},
        {"Employee", 8, "Street", FT::String, 37},
        {"Employee", 17, "CountryCode", FT::String, 3},
        {"Employee", 19, "Email", FT::String, 40},
        {"Forms", 1, "FormID", FT::String, 10},
        {"Forms", 2, "EMF", FT::Blob, 0},
    };
    for (const auto& c : cases) {
        const TTableDef def = defOf(QLatin1String(c.Table));
        // Must come before the access below and be fatal, because a short table would otherwise be
        // read beyond its end.
        ASSERT_LE(size_t(c.Pos), def.Fields.size()) << c.Table;
        // Client field 75, the master password, is thus Fields[74].
        const TFieldDef& f = def.Fields[size_t(c.Pos) - 1];
        EXPECT_EQ(Describe(f).toStdString(),
                  Describe({QLatin1String(c.Name), c.Type, c.Size, false}).toStdString())
            << c.Table << " field " << c.Pos;
    }
}

// The order of the codes is the order of the columns. The 31 codes fill fields 76 to 106, right up
// to Notes at 107; "MC", with 13 codes before it, lands on 76 + 13 = 89, as the positions test
// also says.
TEST(FixedTables, FormPasswordsFollowTheMasterPassword)
{
    const char* const codes[] = {"BT", "3", "X", "2", "8", "4", "B", "5", "P", "1", "F",
                                 "J", "6", "MC", "T", "A", "D", "7", "Q", "9", "S", "M",
                                 "L", "V", "K", "N", "Z", "U", "W", "W2", "W2C"};
    const TTableDef def = ClientTableDef();
    size_t pos = 75;  // zero-based position of field 76
    for (const char* code : codes) {
        ASSERT_LT(pos, def.Fields.size());
        EXPECT_EQ(def.Fields[pos].Name, QStringLiteral("Password") + QLatin1String(code));
        EXPECT_EQ(def.Fields[pos].Type, FT::String);
        EXPECT_EQ(def.Fields[pos].Size, 128); // a salted hash, longer than the typed text
        ++pos;
    }
}

TEST(FixedTables, EveryFieldNamedOnceAndNoneRequired)
{
    for (const NamedDef& d : AllDefs) {
        const TTableDef def = d.Def();
        QSet<QString> names;
        for (const TFieldDef& f : def.Fields) {
            EXPECT_FALSE(f.Required) << d.Table << "." << f.Name.toStdString();
            // Names are compared in lower case, so two that differ only in case count as a
            // duplicate.
            EXPECT_FALSE(names.contains(f.Name.toLower())) << d.Table << "." << f.Name.toStdString();
            names.insert(f.Name.toLower());
            // Only strings are checked for a size; types such as Boolean or Currency are declared
            // with 0.
            if (f.Type == FT::String) {
                EXPECT_GT(f.Size, 0) << d.Table << "." << f.Name.toStdString();
            }
        }
    }
}

TEST(FixedTables, Indexes)
{
    // Keys lists the fields in index order, separated by commas. That order is part of the check:
    // "UserID,LogonDate" sorts by user first. Index names such as IX_NAME occur in several tables,
    // so an entry is only identified together with its table.
    const struct { const char* Table; const char* Name; const char* Keys; unsigned Options; } cases[] = {
        {"Country", "COUNTRY", "Counter", Primary},
        {"Country", "IX_COUNTRY", "Country", Lookup},
        {"Country", "IX_CODE", "Code", Lookup},
        {"States", "STATES", "Id", Primary},
        {"States", "IX_NAME", "Name", Lookup},
        {"CFSPPS", "CFSPPS", "Id", Primary},
        {"CFSPPS", "IX_NAME", "Name", Lookup},
        {"Client", "CLIENT", "Id", Primary},
        {"Client", "IX_NAME", "Name1", Lookup},
        {"Client", "IX_TIN", "TIN", Lookup},
        {"CSID", "CSID", "ClientID,State", Primary},
        {"ActiveUsers", "IX_MYGUID", "MyGuid", Primary},
        {"ActiveUsers", "IX_USERID", "UserID,LogonDate", Lookup},
        {"Indicia", "IX_DEFAULT", "Counter", Primary},
        {"Transmitter", "TRANSMITTER", "TIN", Lookup},
        {"Recipient", "RECIPIENT", "TIN", Primary},
        {"Recipient", "IX_NAME1", "Name1", Lookup},
        {"Recipient", "IX_NAMECONTROL", "NameControl", Lookup},
        {"Recipient", "IX_ZIP", "Zip,ZipExt,DeliveryPoint,Name1", Lookup},
        {"Employee", "EMPLOYEE", "TIN", Primary},
        {"Employee", "IX_NAME", "LastName,FirstName,MiddleInitial", Lookup},
        {"Forms", "IX_FORMID", "FormID", Lookup},
    };
    // Every index of every table, in the order the tables declare them.
    for (const NamedDef& d : AllDefs) {
        // Both sides become lists of text and are compared whole, so a missing, extra or reordered
        // index fails and both lists are printed.
        std::vector<std::string> expected;
        for (const auto& c : cases)
            if (QLatin1String(c.Table) == QLatin1String(d.Table))
                expected.push_back(Describe({QLatin1String(c.Name),
                                             QString::fromLatin1(c.Keys).split(QLatin1Char(',')),
                                             c.Options})
                                       .toStdString());
        std::vector<std::string> actual;
        for (const TIndexDef& ix : d.Def().Indexes)
            actual.push_back(Describe(ix).toStdString());
        EXPECT_EQ(expected, actual) << d.Table;
    }
}

TEST(FixedTables, IndexKeysAreFieldsOfTheirTable)
{
    for (const NamedDef& d : AllDefs) {
        const TTableDef def = d.Def();
        QStringList names;
        for (const TFieldDef& f : def.Fields)
            names << f.Name;
        // The comparison is case-sensitive: a key must be spelled exactly like the field it names.
        for (const TIndexDef& ix : def.Indexes)
            for (const QString& key : ix.Fields)
                EXPECT_TRUE(names.contains(key)) << d.Table << "." << ix.Name.toStdString() << " " << key.toStdString();
    }
}

// The order is fixed by this list, and Forms is absent from it.
TEST(FixedTables, CreationOrder)
{
    QStringList names;
    for (const TFixedTable& t : FixedTables())
        names << t.Def().Name;
    EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(),
              "Country States CFSPPS Client CSID ActiveUsers Indicia Transmitter Recipient Employee");
}

// Only the fields must agree; the name of the table and of its primary index differ.
TEST(FixedTables, CFSPPSHasTheFieldsOfStates)
{
    const TTableDef states = StatesTableDef();
    const TTableDef cfspps = CFSPPSTableDef();
    ASSERT_EQ(states.Fields.size(), cfspps.Fields.size());
    for (size_t i = 0; i < states.Fields.size(); ++i)
        EXPECT_EQ(Describe(states.Fields[i]).toStdString(), Describe(cfspps.Fields[i]).toStdString());
}

// Each test gets a new folder and an empty database file in it.
class FixedTablesFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.setFileName(dir.filePath(QStringLiteral("data.abs")));
        db.open();
    }

    // Declared before db, so it is destroyed after it: the database is closed before its folder is
    // removed.
    QTemporaryDir dir;
    TDatabase db;
};

TEST_F(FixedTablesFile, NewFileGetsEveryTableAsDefined)
{
    const QStringList created = CreateMissingFixedTables(db);
    EXPECT_EQ(created.join(QLatin1Char(' ')).toStdString(),
              "Country States CFSPPS Client CSID ActiveUsers Indicia Transmitter Recipient Employee");
    db.close();
    db.open();   // read back what the file itself holds
    for (const TFixedTable& t : FixedTables()) {
        const TTableDef def = t.Def();
        ASSERT_TRUE(db.tableExists(def.Name)) << def.Name.toStdString();
        expectSameDef(def, db.tableDef(def.Name));
    }
    // The result names only the tables made by that call, so a second call on a complete file
    // gives an empty list.
    EXPECT_TRUE(CreateMissingFixedTables(db).isEmpty());
}

TEST_F(FixedTablesFile, ExistingTableIsNeverChanged)
{
    // A Country table with one field in place of three and no index, so any attempt to bring it up
    // to date would show.
    TTableDef oldCountry;
    oldCountry.Name = QStringLiteral("Country");
    oldCountry.Fields = {{QStringLiteral("Code"), TFieldType::String, 2, false}};
    db.createTable(oldCountry);

    const QStringList created = CreateMissingFixedTables(db);
    EXPECT_FALSE(created.contains(QStringLiteral("Country")));
    // Ten fixed tables less the Country table already there.
    EXPECT_EQ(created.size(), 9);
    expectSameDef(oldCountry, db.tableDef(QStringLiteral("Country")));
}

// The single creator does not look first: a second call raises, whereas CreateMissingFixedTables
// skips tables that exist.
TEST_F(FixedTablesFile, CreatorRaisesWhenTheTableExists)
{
    CreateClientTable(db);
    EXPECT_THROW(CreateClientTable(db), EDatabaseError);
}

TEST_F(FixedTablesFile, FormsTableReadsBackAsDefined)
{
    // Created directly, because CreateMissingFixedTables does not make this table. It also takes a
    // Blob field through the file.
    db.createTable(FormsTableDef());
    db.close();
    db.open();
    expectSameDef(FormsTableDef(), db.tableDef(QStringLiteral("Forms")));
}
