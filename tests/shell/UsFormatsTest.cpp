/*
 * Checks that dates, money, numbers and the C library's decimal point read the American way after
 * ForceUsFormats has run in a process set to German. The fixture switches the environment, the C
 * locale and Qt's default locale to German first and calls ForceUsFormats last, so its tests see
 * what that call changed. The parsing test at the end needs no locale and passes its reference
 * year as an argument.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "shell/UsFormats.h"
#include "support/QtPrinters.h"

namespace {

// Runs a test as if the user had German regional settings, and puts the
// process back as it was afterwards.
class UsFormatsUnderGermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedLocale = QLocale();
        // qgetenv gives an empty array for an unset variable and for an empty one alike, so this
        // flag tells TearDown whether to set or unset.
        m_hadLcAll = qEnvironmentVariableIsSet("LC_ALL");
        m_savedLcAll = qgetenv("LC_ALL");
        // The next setlocale call may overwrite the returned text, so the QByteArray keeps a copy.
        m_savedCNumeric = std::setlocale(LC_NUMERIC, nullptr);
        qputenv("LC_ALL", "de_DE.UTF-8");
        m_germanAvailable = std::setlocale(LC_ALL, "") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ForceUsFormats();
    }

    void TearDown() override
    {
        if (m_hadLcAll)
            qputenv("LC_ALL", m_savedLcAll);
        else
            qunsetenv("LC_ALL");
        // The environment has to be back first, because the empty name reads it. This call also
        // resets LC_NUMERIC, so the saved value has to follow it.
        std::setlocale(LC_ALL, "");
        std::setlocale(LC_NUMERIC, m_savedCNumeric.constData());
        QLocale::setDefault(m_savedLocale);
    }

    bool m_germanAvailable = false;

private:
    QLocale m_savedLocale;
    bool m_hadLcAll = false;
    QByteArray m_savedLcAll;
    QByteArray m_savedCNumeric;
};

TEST_F(UsFormatsUnderGermanLocale, TheGermanLocaleIsReallyInPlace)
{
    ASSERT_TRUE(m_germanAvailable) << "de_DE.UTF-8 is not generated (scripts/install-deps.sh does it)";
    EXPECT_STREQ(std::setlocale(LC_MONETARY, nullptr), "de_DE.UTF-8");
}

TEST_F(UsFormatsUnderGermanLocale, DatesReadMonthDayYear)
{
    EXPECT_EQ(FormatUsShortDate(QDate(2012, 12, 31)), QStringLiteral("12/31/12"));
    EXPECT_EQ(FormatUsShortDate(QDate(2013, 1, 5)), QStringLiteral("01/05/13"));
    EXPECT_EQ(FormatUsShortDate(QDate()), QString());
}

TEST_F(UsFormatsUnderGermanLocale, AmountsReadDollarsWithCommasAndPoint)
{
    // Amounts count ten-thousandths of a dollar: 12345000 / 10000 is 1234.50.
    struct Case { TCurrency amount; const char* text; };
    const Case cases[] = {
        {12345000, "$1,234.50"},
        {-120000, "($12.00)"},
        {0, "$0.00"},
        {50, "$0.01"},          // half a cent rounds away from zero
        {49, "$0.00"},
        {-50, "($0.01)"},
        {-49, "$0.00"},         // rounds to nothing: no parentheses
        {9999999999990000, "$999,999,999,999.00"},
        {10000000, "$1,000.00"},
        {9990000, "$999.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatUsCurrency(c.amount), QString::fromLatin1(c.text)) << c.amount;
}

TEST_F(UsFormatsUnderGermanLocale, TheDefaultLocaleIsUnitedStates)
{
    const QLocale locale;
    EXPECT_EQ(locale.language(), QLocale::English);
    EXPECT_EQ(locale.territory(), QLocale::UnitedStates);
    EXPECT_EQ(locale.toString(1234.5, 'f', 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(locale.decimalPoint(), QStringLiteral("."));
}

TEST_F(UsFormatsUnderGermanLocale, TheCLibraryKeepsThePoint)
{
    char text[32];
    // With a German LC_NUMERIC this would give 1234,50, and strtod would stop at the point and
    // return 0.
    std::snprintf(text, sizeof text, "%.2f", 1234.5);
    EXPECT_STREQ(text, "1234.50");
    EXPECT_DOUBLE_EQ(std::strtod("0.25", nullptr), 0.25);
}

TEST(UsShortDateParsing, ReadsMonthFirst)
{
    struct Case { const char* text; QDate date; };
    const Case cases[] = {
        {"12/31/12", QDate(2012, 12, 31)},
        {"1/5/2012", QDate(2012, 1, 5)},
        {" 02 / 29 / 12 ", QDate(2012, 2, 29)},
        {"3/4", QDate(2013, 3, 4)},
        {"1/2/64", QDate(1964, 1, 2)},   // the hundred years from 1963
        {"1/2/62", QDate(2062, 1, 2)},
        {"31/12/12", QDate()},
        {"02/30/12", QDate()},
        {"12.31.12", QDate()},
        {"12/31/12/1", QDate()},
        {"a/b/c", QDate()},
        {"", QDate()},
    };
    // With 2013 as the reference year, 64 becomes 1964, 62 becomes 2062, and 3/4 takes 2013
    // itself.
    for (const Case& c : cases)
        EXPECT_EQ(ParseUsShortDate(QString::fromLatin1(c.text), 2013), c.date) << c.text;
}

} // namespace
