/*
 * Checks the program's numbered texts and the formatter that fills them. LoadStr is compared with
 * exact copies, with gaps in the numbering and with rules on line breaks and addresses. LoadStrFmt
 * is tried on texts from the table, and FormatText on formats given directly, so a failure can be
 * placed in either the table or the formatter. A format that does not match its arguments has to
 * raise EFormatError instead of giving a partly filled text.
 */
#include <gtest/gtest.h>

#include "foundation/StrTable.h"

namespace {

struct TEntry {
    int Id;
    const char* Text;
};

// The texts are compared unfilled, so placeholders, leading blanks and trailing bars all count.
// Line breaks are a lone \r except in entry 64507, which has \r\n. A change of wording in the
// table has to be repeated here.
const TEntry kEntries[] = {
    {100, "FORMWELL - Tax Form Preparation for 2012"},
    {113, "Prior year reporting is active"},
    {121, "MM/DD/YY"},
    {140, "See the \"Locate Prior Year Database\" selection on the \"Help\" menu"},
    {143, "ID # %d"},
    {144, "Total Records = %d"},
    {500, "Range error!"},
    {505, "Access denied!"},
    {506, "Add mode|"},
    {512, "Select client \"%s\""},
    {514, " (CORRECTIONS)"},
    {515, "File is empty"},
    {519, "recipient"},
    {554, "%s has been successfully written to\r\r%s.\r\rYou can continue appending "
          "information returns to this file.\rSend your completed file to the IRS FIRE "
          "System or Formwell's RIVIZ Erizeva!"},
    {559, "Total forms tallied = %d\r\rHash of TIN: %s\r\rReview totals in each box "
          "before clicking OK."},
    {588, "%s has been successfully written to\r\r%s.\r\rSubmit this file to the filer's "
          "state (\"%s\"), not the Social Security Administration.\r\rRefer to your "
          "state's Dept. of Revenue for file naming and delivery instructions."},
    {592, "Sorted by Payee Name"},
    {1001, "Foreground (FG) and background (BG) colors must be unique"},
    {1011, "Bad or missing import data!\r\rFile specification %s\rError: %s\rRecord: %s"},
    {1039, "Total returns printed for each designated form: %u"},
    {1042, "US Postal Service Delivery Point~(see \"Address Verification\" on the Tools "
           "menu)|"},
    {1062, "\"Qualified dividends\" must not exceed \"Total ordinary dividends\""},
    {1070, "\"28% rate gain\" must not exceed \"Total capital gain distribution\""},
    {64467, "Electronic Reporting: %s"},
    {64470, "%s successfully written"},
    {64507, "A Taxpayed ID is required for\r\n\r\n%s\r\n\r\nSee Edit Filer \"%s\" on the 'File' menu"},
};

} // namespace

TEST(StrTable, EntriesHoldTheirExactTexts)
{
    for (const TEntry& entry : kEntries)
        EXPECT_EQ(LoadStr(entry.Id), QString::fromLatin1(entry.Text)) << "id " << entry.Id;
}

TEST(StrTable, LineBreaksAreCarriageReturnsAlone)
{
    const QString text = LoadStr(555);
    EXPECT_EQ(text.count(u'\r'), 7);
    EXPECT_FALSE(text.contains(u'\n'));
    // Looks for a backslash followed by the letter r, which would appear if an escape had been
    // copied into the table as two characters.
    EXPECT_FALSE(text.contains(QStringLiteral("\\r")));
}

TEST(StrTable, MissingIdIsEmpty)
{
    // Most of these sit right beside an id in use, such as 99 and 101 around 100, so a lookup that
    // slips to a neighbour is caught. An unknown id gives an empty text, not an exception.
    for (int id : {0, 99, 101, 114, 501, 593, 999, 1000, 1071, 99999})
        EXPECT_TRUE(LoadStr(id).isEmpty()) << "id " << id;
}

TEST(StrTable, AddressesAreSet)
{
    // Only the scheme is checked, so an address can change without touching this test.
    for (int id : {115, 119, 126, 128, 129, 130, 132, 133, 134, 135, 136, 137, 138, 139, 145,
                   146, 147, 148})
        EXPECT_TRUE(LoadStr(id).startsWith(QStringLiteral("https://"))) << "id " << id;
    EXPECT_TRUE(LoadStr(117).contains(u'@'));
}

TEST(StrTable, ZipLookupQueryTakesTheAddressInOrder)
{
    // Arguments are matched by position, and the text asks for address2 before address1, so the
    // apartment goes in first. The spaces come through as they are: filling the text does no URL
    // encoding.
    const QString query = LoadStrFmt(141, {QStringLiteral("APT 2"), QStringLiteral("1 MAIN ST"),
                                           QStringLiteral("AKRON"), QStringLiteral("OH"),
                                           QStringLiteral("44301")});
    // The host is an installation setting, never part of the text.
    EXPECT_EQ(query, QStringLiteral("go/ZipLookupResultsAction!input.action"
                                    "?&address2=APT 2&address1=1 MAIN ST&city=AKRON&state=OH&zip=44301"));
}

TEST(StrTable, LoadStrFmtFillsPlaceholders)
{
    EXPECT_EQ(LoadStrFmt(143, {42}), QStringLiteral("ID # 42"));
    EXPECT_EQ(LoadStrFmt(1044, {QStringLiteral("ABCDEFGHI"), 7u}),
              QStringLiteral("Client id \"ABCDEFGHI\" on record 7 exceeds 8 characters"));
}

// Expected is the resulting text in the first table that uses this type. In the table of
// mismatches it is only a label printed when a case fails.
struct TFormatCase {
    const char* Format;
    TFmtArgs Args;
    const char* Expected;
};

TEST(FormatText, Placeholders)
{
    // FmtMoney counts ten-thousandths, so 12345000 is 1,234.50. Halves round away from zero: %.0m
    // gives $1,235, and ($1,235) for the negative amount, while an amount that rounds to zero
    // loses its parentheses. The double 1.005 is stored slightly below that value, yet $1.01 is
    // expected, so rounding it straight to cents would fail. %d must hold more than 32 bits,
    // whereas %u shows -1 as 4294967295.
    const TFormatCase cases[] = {
        {"plain text", {}, "plain text"},
        {"%s and %s", {QStringLiteral("a"), QStringLiteral("b")}, "a and b"},
        {"%d records", {-12}, "-12 records"},
        {"%d", {qint64(9000000000LL)}, "9000000000"},
        {"%u", {17u}, "17"},
        {"%u", {-1}, "4294967295"},
        {"100%%", {}, "100%"},
        {"%S", {QStringLiteral("x")}, "x"},
        {"%.3s", {QStringLiteral("abcdef")}, "abc"},
        {"%.0m", {FmtMoney(12345000)}, "$1,235"},
        {"%.0m", {FmtMoney(12344999)}, "$1,234"},
        {"%.0m", {FmtMoney(-12345000)}, "($1,235)"},
        {"%.0m", {FmtMoney(4000)}, "$0"},
        {"%.0m", {FmtMoney(-4000)}, "$0"},
        {"%.0m", {1234.5}, "$1,235"},
        {"%m", {FmtMoney(12345000)}, "$1,234.50"},
        {"%m", {FmtMoney(-120000)}, "($12.00)"},
        {"%m", {FmtMoney(99999999900LL)}, "$9,999,999.99"},
        {"%m", {FmtMoney(50)}, "$0.01"},
        {"%m", {1.005}, "$1.01"},
        {"%.4m", {FmtMoney(12345)}, "$1.2345"},
        {"%m", {FmtMoney(1000000000000LL)}, "$100,000,000.00"},
    };
    for (const TFormatCase& c : cases)
        EXPECT_EQ(FormatText(QString::fromLatin1(c.Format), c.Args), QString::fromLatin1(c.Expected))
            << c.Format;
}

TEST(FormatText, MismatchRaisesFormatError)
{
    // Types are not converted: the text "5" is refused for %d and the number 5 for %s. %m takes
    // money or a double but no plain integer, which would leave its unit unclear. A literal
    // percent sign has to be written %%, so "50% off" fails at the blank after the sign.
    const TFormatCase cases[] = {
        {"%s and %s", {QStringLiteral("a")}, "too few arguments"},
        {"%d", {5, 6}, "too many arguments"},
        {"no placeholder", {1}, "argument without placeholder"},
        {"%d", {QStringLiteral("5")}, "text for %d"},
        {"%s", {5}, "number for %s"},
        {"%m", {5}, "plain integer for %m"},
        {"%x", {5}, "unknown placeholder"},
        {"50% off", {}, "unknown placeholder"},
        {"ends with %", {}, "incomplete placeholder"},
        {"%.m", {1.0}, "precision without digits"},
    };
    for (const TFormatCase& c : cases)
        EXPECT_THROW(FormatText(QString::fromLatin1(c.Format), c.Args), EFormatError)
            << c.Expected;
}

TEST(FormatText, ErrorNamesTheFormat)
{
    try {
        // The second %u has no argument, so this call has to throw; reaching the next line is
        // itself the failure.
        FormatText(QStringLiteral("Record %u of %u"), {1u});
        FAIL() << "no format error";
    } catch (const EFormatError& e) {
        // The message has to carry the whole format, since that is what leads back to the faulty
        // text.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Record %u of %u")));
    }
}
