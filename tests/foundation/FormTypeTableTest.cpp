/*
 * Pins down the table of tax forms: which row a form has, what its columns hold, and how a name, a
 * table name or a string of lock flags leads to a row. The row number is the shared key, so the
 * tests tie the lookups to fixed indexes from 0 to 30. Lookups by name or table answer -1 when
 * nothing matches, while reading a row outside the table throws.
 */
#include <gtest/gtest.h>

#include "foundation/FormTypeTable.h"

#include <QSet>
#include <stdexcept>

namespace {

struct RowCase {
    int Index;
    const char* FormName;
    const char* TablePrefix;
    const char* TinMatching;
    const char* EDeliverable;
    const char* LookupMaster;
};

} // namespace

TEST(FormTypeTable, SelectedRowsHoldTheirColumns)
{
    const RowCase cases[] = {
        {0, "1099-MISC", "T00A", "1", "1", "1"}, {3, "1099-K", "T0MC", "1", "1", "1"},
        {17, "1098", "T003", "1", "1", "1"},     {18, "1098-C", "T00X", "1", "0", "1"},
        {21, "3921", "T00N", "0", "1", "1"},     {22, "3922", "T00Z", "0", "1", "1"},
        {26, "W-2", "T0W2", "0", "1", "2"},      {27, "W-2C", "TW2C", "0", "1", "2"},
        {28, "W-2G", "T00W", "1", "0", "1"},     {29, "W3", "", "0", "0", "0"},
        {30, "1096", "", "0", "0", "0"},
    };
    // Asserted first, because the cases below address rows by number and would mean little in a
    // table of another length.
    ASSERT_EQ(FormTypeTable.size(), std::size_t(31));
    for (const RowCase& c : cases) {
        const FormType& row = FormTypeRow(c.Index);
        SCOPED_TRACE(c.FormName);
        EXPECT_EQ(row.FormName, QLatin1StringView(c.FormName));
        EXPECT_EQ(row.TablePrefix, QLatin1StringView(c.TablePrefix));
        EXPECT_EQ(row.PriorTablePrefix, QLatin1StringView(c.TablePrefix));
        EXPECT_EQ(row.TinMatching, QLatin1StringView(c.TinMatching));
        EXPECT_EQ(row.EDeliverable, QLatin1StringView(c.EDeliverable));
        EXPECT_EQ(row.LookupMaster, QLatin1StringView(c.LookupMaster));
    }
}

TEST(FormTypeTable, EveryFormWithATableHasAFourCharacterPrefixAndUniqueName)
{
    QSet<QString> names;
    QSet<QString> prefixes;
    for (int i = 0; i < FormTypeCount; ++i) {
        const FormType& row = FormTypeRow(i);
        names.insert(QString(row.FormName));
        if (i < FormTypeWithTableCount) {
            EXPECT_EQ(row.TablePrefix.size(), 4) << i;
            // TW2C, the prefix of W-2C, is the one allowed without a leading T0.
            EXPECT_TRUE(row.TablePrefix.startsWith(QLatin1StringView("T0")) || row.TablePrefix == QLatin1StringView("TW2C")) << i;
            prefixes.insert(QString(row.TablePrefix));
        } else {
            EXPECT_TRUE(row.TablePrefix.isEmpty()) << i;
            EXPECT_TRUE(row.PriorTablePrefix.isEmpty()) << i;
        }
    }
    // A set drops duplicates, so its size equals the row count only if no two names are alike. The
    // same goes for the prefixes, which must be unique for a table name to point to one form.
    EXPECT_EQ(names.size(), FormTypeCount);
    EXPECT_EQ(prefixes.size(), FormTypeWithTableCount);
    EXPECT_EQ(FormTypeRow(FormTypeW2).FormName, QLatin1StringView("W-2"));
    EXPECT_EQ(FormTypeRow(FormTypeW3).FormName, QLatin1StringView("W3"));
    EXPECT_EQ(FormTypeRow(FormType1096).FormName, QLatin1StringView("1096"));
}

TEST(FormTypeTable, RowOutsideTheTableIsRefused)
{
    EXPECT_THROW(FormTypeRow(-1), std::out_of_range);
    EXPECT_THROW(FormTypeRow(FormTypeCount), std::out_of_range);
}

TEST(FormTypeTable, NameLookupIsExactIncludingCase)
{
    const std::pair<const char*, int> cases[] = {
        {"1099-MISC", 0}, {"W-2C", 27}, {"1096", 30}, {"W3", 29},
        {"1099-misc", -1}, {"W-2c", -1}, {"1099-MISC ", -1}, {"", -1}, {"1099", -1},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(FormTypeIndexOfName(QString::fromLatin1(name)), index) << name;
}

TEST(FormTypeTable, TableNameFindsItsFormByTheFirstFourCharacters)
{
    // T00W shows that four characters with nothing after them are enough; T00 is one short, and
    // t00aX fails on case alone.
    const std::pair<const char*, int> cases[] = {
        {"T00ACLIENT01", 0}, {"T003ABC", 17}, {"T0W2X", 26}, {"TW2CX", 27}, {"T00W", 28},
        {"TW3C", -1},        {"TW3CABC", -1}, {"T00", -1},   {"", -1},      {"t00aX", -1},
    };
    for (const auto& [table, index] : cases)
        EXPECT_EQ(FormTypeIndexOfTable(QString::fromLatin1(table)), index) << table;
}

TEST(FormTypeTable, LockFlagSitsAtRowPlusOne)
{
    // Row plus one counts from one: 1096 is row 30, so its flag is the 31st character, which
    // QString addresses as index 30.
    QString locked(64, QLatin1Char('0'));
    locked[6] = QLatin1Char('1'); // 7th character: 1099-A
    locked[30] = QLatin1Char('1'); // 31st character: 1096
    EXPECT_TRUE(FormLockFlag(locked, QStringLiteral("1099-A")));
    EXPECT_TRUE(FormLockFlag(locked, QStringLiteral("1096")));
    EXPECT_FALSE(FormLockFlag(locked, QStringLiteral("1099-B")));
    EXPECT_FALSE(FormLockFlag(locked, QStringLiteral("1099-MISC")));
}

TEST(FormTypeTable, UnknownNameOrShortFlagsCountAsNotLocked)
{
    // With every flag set, a false result must come from the name not being found.
    const QString allLocked(64, QLatin1Char('1'));
    EXPECT_FALSE(FormLockFlag(allLocked, QStringLiteral("W-3C")));
    EXPECT_FALSE(FormLockFlag(allLocked, QString()));
    // 1099-A needs the 7th character and just three exist; the empty string lacks even the first,
    // for row 0.
    EXPECT_FALSE(FormLockFlag(QStringLiteral("111"), QStringLiteral("1099-A")));
    EXPECT_FALSE(FormLockFlag(QString(), QStringLiteral("1099-MISC")));
}
