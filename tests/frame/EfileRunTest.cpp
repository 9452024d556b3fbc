// The e-file run's reads of a return as UTF-8: the bytes of a field are those
// of its text for every kind of field and stored value, the payee's address
// and state code built from them are those of the text definitions.
#include "frame/EfileRun.h"

#include "efile/FixedRecord.h"
#include "foundation/FixedTables.h"
#include "foundation/SeedData.h"
#include "platform/Field.h"
#include "platform/Query.h"
#include "platform/Table.h"
#include "support/TempDatabase.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Checks the fast UTF-8 path of the e-file run against the slower QString path, which serves as
// the reference. One test fills a scratch table, damages one record through SQL and compares Bytes
// with Text field by field. Another builds the mailing address by both overloads of
// IrsMailingAddress, from chosen and from random texts. The last looks up state codes in a seeded
// table and compares them with the code read straight from its row.
const QString kEfileRunTable = QStringLiteral("T00AEFR");

// One field for each kind of value the test stores. Counter is the primary key and numbers the
// records 1, 2, 3 in the order they are posted, which the later UPDATE relies on.
TTableDef EfileRunTestTable()
{
    TTableDef def;
    def.Name = kEfileRunTable;
    def.Fields = {{QStringLiteral("Counter"), TFieldType::AutoInc}, {QStringLiteral("Name1"), TFieldType::String, 40},
                  {QStringLiteral("Notes"), TFieldType::Memo},       {QStringLiteral("Amount"), TFieldType::Currency},
                  {QStringLiteral("NumTrx"), TFieldType::Integer},   {QStringLiteral("W9Date"), TFieldType::Date},
                  {QStringLiteral("Void"), TFieldType::Boolean}};
    def.Indexes = {{QStringLiteral("IX_COUNTER"), {QStringLiteral("Counter")}, ixPrimary}};
    return def;
}

// Text from letters that ASCII folding, Unicode blanks and case treat apart.
QString EfileRunRandomText(QRandomGenerator& random)
{
    // Every letter here fits in one UTF-16 unit, so picking by index can't cut a surrogate pair in
    // half, and toUtf8 loses nothing. A letter beyond U+FFFF would break that.
    static const QString alphabet = QString::fromUtf8("abcXYZ09 -&'#\tñÑßø\u00A0\u2003\uFB00\u0131€");
    QString text;
    // The length is drawn once, 0 to 23, so empty texts come up too.
    for (int i = random.bounded(0, 24); i > 0; --i)
        text += alphabet.at(random.bounded(alphabet.size()));
    return text;
}

} // namespace

TEST(EfileRowFields, TheBytesOfAFieldAreTheUtf8OfItsTextWhateverItHolds)
{
    TTempDatabase temp;
    temp.Db().createTable(EfileRunTestTable());
    TTable table(&temp.Db());
    table.SetTableName(kEfileRunTable);
    table.SetIndexName(QStringLiteral("IX_COUNTER"));
    table.Open();
    table.Append();
    table.FieldByName(QStringLiteral("Name1")).SetAsString(QString::fromUtf8("Muñoz & Søn"));
    table.FieldByName(QStringLiteral("Notes")).SetAsString(QStringLiteral("two\r\nlines"));
    table.FieldByName(QStringLiteral("Amount")).SetAsCurrency(12345600);
    table.FieldByName(QStringLiteral("NumTrx")).SetAsInteger(42);
    table.FieldByName(QStringLiteral("W9Date")).SetAsDate(QDate(2012, 3, 4));
    table.FieldByName(QStringLiteral("Void")).SetAsBoolean(true);
    table.Post();
    table.Append(); // every field NULL
    table.Post();
    table.Append();
    table.Post();
    // Stored by another program: a blob in a text column, a date that is none.
    TQuery update(&temp.Db());
    // The bytes 41 FF are an "A" followed by a byte that is never valid in UTF-8, and "soon" can't
    // be read as a date. Both paths must still agree on what they make of them.
    update.SetSQL(QStringLiteral("UPDATE \"T00AEFR\" SET \"Notes\" = x'41FF', \"W9Date\" = 'soon' "
                                 "WHERE \"Counter\" = 3"));
    ASSERT_EQ(update.ExecSQL(), 1);
    // The UPDATE went round the open table, so the table has to read its records again before the
    // loop.
    table.Refresh();

    static constexpr const char* kNames[] = {"Name1", "Notes", "Amount", "NumTrx", "W9Date", "Void"};
    TEfileRowFields row(table);
    int rows = 0;
    for (table.First(); !table.Eof(); table.Next(), ++rows) {
        for (const char* name : kNames)
            EXPECT_EQ(row.Bytes(name), row.Text(name).toUtf8()) << name << " of row " << rows + 1;
        // The views of two fields hold together.
        const QByteArrayView name = row.Bytes("Name1");
        // The second call must leave the first view intact: Bytes hands out views, not copies, and
        // a single shared buffer would make name show the amount's bytes.
        const QByteArrayView amount = row.Bytes("Amount");
        EXPECT_EQ(name, row.Text("Name1").toUtf8());
        EXPECT_EQ(amount, row.Text("Amount").toUtf8());
    }
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(row.Has("Account"));
    EXPECT_TRUE(row.Has("Name1"));
    EXPECT_THROW(row.Bytes("Account"), std::exception);
}

TEST(EfileRunTexts, TheAddressFromBytesIsTheAddressOfTheTexts)
{
    // Some literals are split because a hex escape takes in all hex digits after it: "\xA05" would
    // swallow the 5, and "\x9Fe" the e. The bytes are a no-break space, a sharp s and the ff
    // ligature.
    const std::pair<const char*, const char*> cases[] = {
        {"1 elm st", "2b"}, {"", " 2B "}, {" 10 Low Rd\t", ""}, {"  ", " "}, {"calle ñu", "piso 3"},
        {"\xC2\xA0" "5 oak", "apt\xC2\xA0"}, {"stra\xC3\x9F" "e", "\xEF\xAC\x80"}};
    // Reused for all the cases, so anything left over from a longer address would show in the next
    // one.
    TFixedText address;
    for (const auto& [street, apartment] : cases) {
        IrsMailingAddress(address, QByteArrayView(street), QByteArrayView(apartment));
        EXPECT_EQ(address.Text(), IrsMailingAddress(QString::fromUtf8(street), QString::fromUtf8(apartment)))
            << street << " / " << apartment;
    }
    // The fixed seed gives the same 2000 pairs on each run, so a failure can be repeated.
    QRandomGenerator random(34);
    for (int n = 0; n < 2000; ++n) {
        const QString street = EfileRunRandomText(random), apartment = EfileRunRandomText(random);
        IrsMailingAddress(address, street.toUtf8(), apartment.toUtf8());
        ASSERT_EQ(address.Text(), IrsMailingAddress(street, apartment))
            << street.toStdString() << " / " << apartment.toStdString();
    }
}

TEST(EfileRunTexts, AStateCodeIsLookedUpAsTheRowHoldsTheState)
{
    TTempDatabase temp;
    CreateCFSPPSTable(temp.Db());
    TTable participants(&temp.Db());
    participants.SetTableName(QStringLiteral("CFSPPS"));
    participants.Open();
    ASSERT_TRUE(SeedCFSPPS(participants));
    participants.SetIndexName(QStringLiteral("CFSPPS"));
    ASSERT_TRUE(participants.FindKey({QStringLiteral("NJ")}));
    // The expected code comes from the seeded row itself. Text that is no number would turn into
    // 0, the answer for a state without a code, hence the check that it is above 0.
    const int newJersey = participants.FieldByName(QStringLiteral("CFSP")).AsString().trimmed().toInt();
    ASSERT_GT(newJersey, 0);
    TCfspCodes codes(participants);
    for (int round = 0; round < 2; ++round) { // the second round from what the first kept
        EXPECT_EQ(codes.Code("NJ"), newJersey);
        EXPECT_EQ(codes.Code(" nj "), newJersey);
        EXPECT_EQ(codes.Code("NY"), 0); // takes no part
        EXPECT_EQ(codes.Code("ZZ"), 0);
        EXPECT_EQ(codes.Code(""), 0);
        EXPECT_EQ(codes.Code("  "), 0);
    }
}
