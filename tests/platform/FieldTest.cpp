// Field values through the storage and back: currency exact to 1/10000, every
// character code 0-255 in text, text cut to its size, NULL reading rules,
// dates, conversions between types, blobs to and from streams, and the
// allowed range of an integer field.
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/FieldValue.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds the table that the FieldTest cases share, with a column for each field type they
// exercise. Tests depend on the sizes: Short holds 5 characters, so longer text shows the cut;
// Wide holds 300, enough for all 256 character codes; and Notes is a memo declared with 10, which
// must not limit it.
TTableDef valuesTable()
{
    TTableDef def;
    def.Name = QStringLiteral("Values");
    def.Fields = {
        {QStringLiteral("Counter"), TFieldType::AutoInc, 0, false},
        {QStringLiteral("Short"), TFieldType::String, 5, false},
        {QStringLiteral("Wide"), TFieldType::String, 300, false},
        {QStringLiteral("Notes"), TFieldType::Memo, 10, false},
        {QStringLiteral("Flag"), TFieldType::Boolean, 0, false},
        {QStringLiteral("Day"), TFieldType::Date, 0, false},
        {QStringLiteral("Stamp"), TFieldType::DateTime, 0, false},
        {QStringLiteral("Whole"), TFieldType::Integer, 0, false},
        {QStringLiteral("Small"), TFieldType::SmallInt, 0, false},
        {QStringLiteral("Rate"), TFieldType::Float, 0, false},
        {QStringLiteral("Money"), TFieldType::Currency, 0, false},
        {QStringLiteral("Image"), TFieldType::Blob, 0, false},
    };
    return def;
}

// Gives each test a fresh database whose Values table has one new row open for editing, so a test
// can assign fields at once. Values assigned through F stay in FTable's row until PostAndReread
// posts it and returns the same row as seen by a second connection.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table has to exist before Open, and Append comes last because data fields accept
        // values only while a row is being edited.
        FTemp.Db().createTable(valuesTable());
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(QStringLiteral("Values"));
        FTable.Open();
        FTable.Append();
    }

    // Looks the field up in FTable, the editing side; fields of the reread table must be fetched
    // from the reference that PostAndReread returns. An unknown name throws rather than yielding a
    // null reference.
    TField& F(const char* name) { return FTable.FieldByName(QLatin1String(name)); }

    // Posts the new row and reads it back through another connection.
    TTable& PostAndReread()
    {
        // Post ends the editing state, so a test that goes on assigning through F must call
        // FTable.Edit() first, as the currency test does.
        FTable.Post();
        // A separate connection shows what was really stored, not values still held by FTable.
        // FOther stays a member because FReread works on its raw pointer and is used after this
        // method returns.
        FOther = FTemp.Connect();
        FReread = std::make_unique<TTable>(FOther.get());
        FReread->SetTableName(QStringLiteral("Values"));
        FReread->Open();
        FReread->Last();
        return *FReread;
    }

    // Declaration order matters: members are destroyed in reverse, so each table goes before the
    // database it points to, FReread before FOther and FTable before FTemp.
    TTempDatabase FTemp;
    TTable FTable;
    std::unique_ptr<TDatabase> FOther;
    std::unique_ptr<TTable> FReread;
};

} // namespace

TEST_F(FieldTest, CurrencyIsExactToTheTenThousandth)
{
    // Expected amounts are whole units of 1/10000, so 12.3456 is 123456. A fifth decimal rounds
    // half away from zero: 0.00005 is half a unit and becomes 1, -0.00005 becomes -1, and 0.00004
    // drops to 0. Surrounding blanks, a leading plus and a bare point at either end are accepted.
    const std::vector<std::pair<const char*, qint64>> texts = {
        {"0.0001", 1},          {"12.3456", 123456},       {"-3.5", -35000},      {"5", 50000},
        {"1234567890.1234", 12345678901234}, {"0.00005", 1}, {"-0.00005", -1},    {"0.00004", 0},
        {" 7.10 ", 71000},      {".25", 2500},             {"+1.", 10000},
    };
    for (const auto& [text, units] : texts) {
        F("Money").SetAsString(QLatin1String(text));
        EXPECT_EQ(F("Money").AsCurrency(), units) << text;
    }
    // Text that is not a plain decimal number must throw instead of being read up to the first bad
    // character; exponents and decimal commas count as bad too.
    for (const char* bad : {"1.2.3", "abc", "1e5", "12,50", "--1"})
        EXPECT_THROW(F("Money").SetAsString(QLatin1String(bad)), EDatabaseError) << bad;

    // A sum of ten thousand cents stays exact through the file.
    F("Money").SetAsCurrency(922337203685477LL);   // 92,233,720,368.5477 dollars
    TTable& reread = PostAndReread();
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Money")).AsCurrency(), 922337203685477LL);
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Money")).AsString(), QStringLiteral("92233720368.5477"));
    qint64 total = 0;
    // The row was posted above, so it is reopened for editing. Each pass converts the inexact
    // double 0.01 to exactly 100 units, and 10000 passes give 1000000, which is 100.00; the sum is
    // kept in integers, so no error can build up.
    FTable.Edit();
    for (int i = 0; i < 10000; ++i) {
        F("Money").SetAsFloat(0.01);
        total += F("Money").AsCurrency();
    }
    EXPECT_EQ(total, 1000000);
    // Formatting drops trailing zeros, so 12300 units print as 1.23, while the sign and the zeros
    // inside the fraction stay, as in -1.0001.
    EXPECT_EQ(FieldValue::FormatCurrency(-10001), QStringLiteral("-1.0001"));
    EXPECT_EQ(FieldValue::FormatCurrency(12300), QStringLiteral("1.23"));
}

TEST_F(FieldTest, EveryCharacterCodeFrom0To255SurvivesInText)
{
    // Codes 0 to 255 are the Latin-1 range, so each one is a single QChar and the string is 256
    // characters long, starting with NUL.
    QString all;
    for (int code = 0; code <= 255; ++code)
        all += QChar(code);
    // A scrambled TIN: control characters, NUL among them, in a short field.
    const QString scrambled = QString::fromLatin1("\x01\x00\x7f\xff\x80\x09\x0d\x0a\x1b", 9);
    // Wide has room for all 256 characters, Notes takes 512 despite its declared 10, and Short
    // gets exactly its 5. The second character in Short is NUL, so storage that stopped at a
    // terminator would return only one character.
    F("Wide").SetAsString(all);
    F("Notes").SetAsString(all + all);
    F("Short").SetAsString(scrambled.left(5));
    TTable& reread = PostAndReread();
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Wide")).AsString(), all);
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Notes")).AsString(), all + all);
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Short")).AsString(), scrambled.left(5));
    // The length is checked in Latin-1 as well: one byte per character, with nothing lost or
    // expanded into several.
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Wide")).AsString().toLatin1().size(), 256);
}

TEST_F(FieldTest, TextIsCutToItsSizeButMemosAreNot)
{
    F("Short").SetAsString(QStringLiteral("abcdefgh"));
    F("Notes").SetAsString(QStringLiteral("a memo longer than ten"));
    // The cut also applies to converted values: 1234567 becomes text first and then keeps its
    // first five characters, 12345. It is visible before Post, so it doesn't depend on storage.
    F("Short").SetAsInteger(1234567);
    EXPECT_EQ(F("Short").AsString(), QStringLiteral("12345"));
    F("Short").SetAsString(QStringLiteral("abcdefgh"));
    TTable& reread = PostAndReread();
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Short")).AsString(), QStringLiteral("abcde"));
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Notes")).AsString(), QStringLiteral("a memo longer than ten"));
}

TEST_F(FieldTest, NullValuesReadAsEmptyFalseAndZero)
{
    // The row is posted without any assignment, so the listed fields are NULL. The typed getters
    // then return plain defaults instead of throwing, and only IsNull or an invalid Value() tells
    // NULL from a real zero or False.
    TTable& reread = PostAndReread();
    for (const char* name : {"Short", "Notes", "Flag", "Day", "Whole", "Money", "Rate", "Image"}) {
        TField& field = reread.FieldByName(QLatin1String(name));
        EXPECT_TRUE(field.IsNull()) << name;
        EXPECT_EQ(field.AsString(), QString()) << name;
        EXPECT_FALSE(field.AsBoolean()) << name;
        EXPECT_EQ(field.AsInteger(), 0) << name;
        EXPECT_EQ(field.AsCurrency(), 0) << name;
        EXPECT_FALSE(field.Value().isValid()) << name;
    }
    EXPECT_FALSE(reread.FieldByName(QStringLiteral("Day")).AsDate().isValid());
    // Counter is the exception: it receives a positive number although the test never sets it.
    EXPECT_GT(reread.FieldByName(QStringLiteral("Counter")).AsInteger(), 0);
}

TEST_F(FieldTest, DatesAndTimesAreStoredAsIsoText)
{
    // Slashed dates are read month first, so 01/05/2012 is January 5. ISO text is accepted too,
    // but AsString always answers in the slashed form.
    F("Day").SetAsString(QStringLiteral("01/05/2012"));
    EXPECT_EQ(F("Day").AsDate(), QDate(2012, 1, 5));
    F("Day").SetAsString(QStringLiteral("2012-12-31"));
    EXPECT_EQ(F("Day").AsString(), QStringLiteral("12/31/2012"));
    // The refused text must leave the earlier date in place; the reread below still expects
    // December 31.
    EXPECT_THROW(F("Day").SetAsString(QStringLiteral("13/45/2012")), EDatabaseError);
    // The 120 milliseconds are missing from the displayed text but must survive storage, since the
    // reread value is compared with the whole stamp.
    const QDateTime stamp(QDate(2012, 3, 4), QTime(17, 8, 9, 120));
    F("Stamp").SetAsDateTime(stamp);
    EXPECT_EQ(F("Stamp").AsString(), QStringLiteral("3/4/2012 5:08:09 PM"));
    TTable& reread = PostAndReread();
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Day")).AsDate(), QDate(2012, 12, 31));
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Stamp")).AsDateTime(), stamp);
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Stamp")).AsDate(), QDate(2012, 3, 4));
}

TEST_F(FieldTest, ConversionsBetweenTypes)
{
    struct TCase {
        const char* Field;
        const char* Text;
        const char* AsString;
        qint64 AsLargeInt;
        bool AsBoolean;
    };
    // Halves round away from zero when read as integers: 2.5 gives 3 and -2.5 gives -3, where
    // rounding to even would give 2 and -2. Numeric fields are true when nonzero, but text is
    // judged by its wording, so "123" is false and "yes" is true.
    const TCase cases[] = {
        {"Flag", "True", "True", 1, true},  {"Flag", "f", "False", 0, false},  {"Flag", "Y", "True", 1, true},
        {"Whole", "-42", "-42", -42, true}, {"Small", "32767", "32767", 32767, true},
        {"Rate", "2.5", "2.5", 3, true},    {"Money", "2.5", "2.5", 3, true}, {"Money", "-2.5", "-2.5", -3, true},
        {"Short", "123", "123", 123, false}, {"Short", "yes", "yes", 0, true},
    };
    for (const TCase& c : cases) {
        TField& field = F(c.Field);
        field.SetAsString(QLatin1String(c.Text));
        EXPECT_EQ(field.AsString(), QLatin1String(c.AsString)) << c.Field << " " << c.Text;
        EXPECT_EQ(field.AsBoolean(), c.AsBoolean) << c.Field << " " << c.Text;
        // "yes" has no number to compare, so the 0 in its row is only a filler. Wrapping the text
        // in QByteArray compares characters; two bare char pointers would compare addresses.
        if (QByteArray(c.Text) != "yes") {
            EXPECT_EQ(field.AsLargeInt(), c.AsLargeInt) << c.Field << " " << c.Text;
        }
    }
    // A text field stores a boolean as the single letter T, unlike the Flag field, which reads
    // back as True.
    F("Short").SetAsBoolean(true);
    EXPECT_EQ(F("Short").AsString(), QStringLiteral("T"));
    EXPECT_THROW(F("Small").SetAsInteger(40000), EDatabaseError);
    EXPECT_THROW(F("Whole").SetAsString(QStringLiteral("12x")), EDatabaseError);
    EXPECT_THROW(F("Flag").SetAsString(QStringLiteral("maybe")), EDatabaseError);
    // A null string assigned to a number field clears it to NULL rather than failing as malformed
    // text like 12x.
    F("Whole").SetAsString(QString());
    EXPECT_TRUE(F("Whole").IsNull());

    // Copying by field: the value keeps its meaning across types.
    F("Money").SetAsCurrency(123456);
    // Assign carries the amount, not the raw units: 123456 units arrive in the float field as
    // 12.3456. In Short the same amount becomes text and is cut to five characters, 12.34.
    F("Rate").Assign(F("Money"));
    EXPECT_DOUBLE_EQ(F("Rate").AsFloat(), 12.3456);
    F("Short").Assign(F("Money"));
    EXPECT_EQ(F("Short").AsString(), QStringLiteral("12.34"));
    // Value() and SetValue must agree on the scale of a currency; reading the units back as whole
    // amounts would multiply the field by 10000.
    F("Money").SetValue(F("Money").Value());
    EXPECT_EQ(F("Money").AsCurrency(), 123456);
}

TEST_F(FieldTest, BlobsGoToAndFromStreams)
{
    // The bytes run through all 256 values repeatedly, so zero bytes and line ends occur
    // throughout and any text handling on the way would damage the copy.
    QByteArray image;
    for (int i = 0; i < 5000; ++i)
        image += char(i % 256);
    // QBuffer works directly on the array it is given, so the array must outlive it, and it must
    // be open before the field reads from it or writes to it.
    QBuffer source(&image);
    source.open(QIODevice::ReadOnly);
    F("Image").LoadFromStream(source);
    TTable& reread = PostAndReread();
    QByteArray copy;
    QBuffer target(&copy);
    target.open(QIODevice::WriteOnly);
    reread.FieldByName(QStringLiteral("Image")).SaveToStream(target);
    EXPECT_EQ(copy, image);
    EXPECT_EQ(reread.FieldByName(QStringLiteral("Image")).AsBlob(), image);
}

TEST_F(FieldTest, DataFieldsChangeOnlyWhileEditing)
{
    // After Post the row is no longer being edited, so the assignment below must throw.
    FTable.Post();
    EXPECT_THROW(F("Whole").SetAsInteger(1), EDatabaseError);
    EXPECT_THROW(FTable.FieldByName(QStringLiteral("Nope")), EDatabaseError);
    // FindField reports a missing name with a null pointer where FieldByName throws. Lookup
    // ignores case, and it returns the very same field object, as the address comparison shows.
    EXPECT_EQ(FTable.FindField(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(FTable.FindField(QStringLiteral("money")), &F("Money"));
    EXPECT_EQ(F("Short").Size(), 5);
    EXPECT_EQ(F("Money").DataType(), TFieldType::Currency);
}

namespace {

// "Ranged": Months allows 0 to 12, Floor at least 1, Small its type's range.
TTableDef rangedTable()
{
    TTableDef def;
    def.Name = QStringLiteral("Ranged");
    TFieldDef months{QStringLiteral("Months"), TFieldType::Integer};
    months.MinValue = 0;
    months.MaxValue = 12;
    TFieldDef floor{QStringLiteral("Floor"), TFieldType::SmallInt};
    floor.MinValue = 1;
    // The order matters: the connection test below reads Months, Floor and Small by position as
    // Fields[1], Fields[2] and Fields[3].
    def.Fields = {{QStringLiteral("Counter"), TFieldType::AutoInc}, months, floor,
                  {QStringLiteral("Small"), TFieldType::SmallInt}, {QStringLiteral("Money"), TFieldType::Currency}};
    return def;
}

} // namespace

TEST(FieldRange, EveryAssignmentOutsideTheRangeIsRefusedAndTheValueKept)
{
    TTempDatabase temp;
    temp.Db().createTable(rangedTable());
    TTable table(&temp.Db());
    table.SetTableName(QStringLiteral("Ranged"));
    table.Open();
    table.Append();
    // These references are used by the lambdas below, so the table must stay open while the cases
    // run.
    TField& months = table.FieldByName(QStringLiteral("Months"));
    TField& money = table.FieldByName(QStringLiteral("Money"));
    struct TCase {
        const char* Name;
        std::function<void()> Assign;
        qint64 Refused; // 0: taken
    };
    // Each setter converts first and checks the range afterwards, so Refused is the converted
    // value: 12.6 rounds to 13, 125000 currency units are 12.5 and also give 13, and 150000 give
    // 15. The value 1 << 40 must be checked at full width, because its low 32 bits are zero and a
    // narrowed copy would pass as 0.
    const TCase cases[] = {
        {"integer 0", [&] { months.SetAsInteger(0); }, 0},
        {"integer 12", [&] { months.SetAsInteger(12); }, 0},
        {"integer 13", [&] { months.SetAsInteger(13); }, 13},
        {"integer -1", [&] { months.SetAsInteger(-1); }, -1},
        {"large", [&] { months.SetAsLargeInt(qint64(1) << 40); }, qint64(1) << 40},
        {"text", [&] { months.SetAsString(QStringLiteral(" 13 ")); }, 13},
        {"typed", [&] { months.SetText(QStringLiteral("99")); }, 99},
        {"float", [&] { months.SetAsFloat(12.6); }, 13},
        {"currency", [&] { months.SetAsCurrency(125000); }, 13},
        {"variant", [&] { months.SetValue(QVariant(20)); }, 20},
        {"variant text", [&] { months.SetValue(QVariant(QStringLiteral("-5"))); }, -5},
        {"copied", [&] { money.SetAsCurrency(150000); months.Assign(money); }, 15},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each case from 5, a valid value that none of them assigns, so a later 5 proves
        // the old value was kept and anything else proves the new one was taken.
        months.SetAsInteger(5);
        if (c.Refused == 0) {
            c.Assign();
            EXPECT_NE(months.AsInteger(), 5);
            continue;
        }
        // Caught by hand rather than with EXPECT_THROW, because the error's field name, value and
        // limits are checked as well.
        try {
            c.Assign();
            ADD_FAILURE() << "taken";
        } catch (const EFieldRangeError& error) {
            EXPECT_EQ(error.FieldName(), QStringLiteral("Months"));
            EXPECT_EQ(error.Value(), c.Refused);
            EXPECT_EQ(error.Minimum(), 0);
            EXPECT_EQ(error.Maximum(), 12);
        }
        EXPECT_EQ(months.AsInteger(), 5);
    }
    // Catching the general database error here shows that callers who know only that type still
    // get the full range message.
    try {
        months.SetAsInteger(13);
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("13 is not a valid value for field 'Months'. The allowed range is 0 to 12."));
    }
    // A minimum alone keeps the type's top; a field without a range its type's.
    TField& floor = table.FieldByName(QStringLiteral("Floor"));
    // Floor sets only a minimum, so its top is the SmallInt limit: 32767 is taken, 0 is refused,
    // and the error for 40000 reports 1 to 32767.
    floor.SetAsInteger(32767);
    EXPECT_THROW(floor.SetAsInteger(0), EFieldRangeError);
    try {
        floor.SetAsInteger(40000);
    } catch (const EFieldRangeError& error) {
        EXPECT_EQ(error.Minimum(), 1);
        EXPECT_EQ(error.Maximum(), 32767);
    }
    // With no limits of its own, Small accepts the lowest 16-bit value, -32768, and refuses the
    // next one down.
    table.FieldByName(QStringLiteral("Small")).SetAsInteger(-32768);
    EXPECT_THROW(table.FieldByName(QStringLiteral("Small")).SetAsInteger(-32769), EFieldRangeError);
    months.Clear(); // no value is not a value outside the range
    EXPECT_TRUE(months.IsNull());
}

TEST(FieldRange, TheRangeIsTheTablesOwnInEveryConnection)
{
    TTempDatabase temp;
    temp.Db().createTable(rangedTable());
    // This connection never saw rangedTable(), so the limits it reports must come from the
    // database itself. The name is given in lower case to show that table lookup ignores case.
    const std::unique_ptr<TDatabase> other = temp.Connect();
    const TTableDef def = other->tableDef(QStringLiteral("ranged"));
    EXPECT_EQ(def.Fields[1].MinValue, 0);
    EXPECT_EQ(def.Fields[1].MaxValue, 12);
    EXPECT_EQ(def.Fields[2].MinValue, 1);
    // A limit that was not declared stays absent in the definition; the type's own limits apply
    // when a value is assigned but are not written in here.
    EXPECT_FALSE(def.Fields[2].MaxValue.has_value());
    EXPECT_FALSE(def.Fields[3].MinValue.has_value());
    EXPECT_FALSE(def.Fields[3].MaxValue.has_value());

    TTable table(other.get());
    table.SetTableName(QStringLiteral("Ranged"));
    table.Open();
    table.Append();
    table.FieldByName(QStringLiteral("Months")).SetAsInteger(12);
    table.FieldByName(QStringLiteral("Floor")).SetAsInteger(1);
    EXPECT_THROW(table.FieldByName(QStringLiteral("Months")).SetAsInteger(13), EFieldRangeError);
    table.Post();
    // Closing and reopening makes the table read its row again, so the 12 comes from storage and
    // not from the edited row.
    table.Close();
    table.Open();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Months")).AsInteger(), 12);
}
