/*
 * Fixes dates, numbers and currency to United States forms, whatever locale the computer uses.
 * Dates are written with a pattern from the string table and read by a separate parser that takes
 * month, day and an optional year.
 */
#include "shell/UsFormats.h"

#include <QLocale>
#include <QStringList>
#include <clocale>

#include "foundation/StrTable.h"

namespace {

constexpr int kShortDateFormatText = 121; // "MM/DD/YY"
constexpr int kCenturyWindow = 50;

// The short date format of the string table in the pattern letters of QDate.
QString qtDatePattern(const QString& format)
{
    QString pattern;
    for (const QChar c : format) {
        // QDate wants a capital M for the month but small d and y, so "MM/DD/YY" becomes
        // "MM/dd/yy".
        const QChar lower = c.toLower();
        if (lower == u'm')
            pattern += u'M';
        else if (lower == u'd' || lower == u'y')
            pattern += lower;
        else
            pattern += c;
    }
    return pattern;
}

// Commas go in from the right, so those still to come keep their positions: 1234567 becomes
// 1234,567, then 1,234,567.
QString groupedThousands(quint64 value)
{
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

// Places a year of one or two digits in the hundred years from referenceYear - 50. For 2012 the
// window starts at 1962: 62 gives 1962, while 61 gives 1961, which is too early and becomes 2061.
int expandedYear(int year, int digits, int referenceYear)
{
    if (digits > 2)
        return year;
    const int centuryBase = referenceYear - kCenturyWindow;
    year += centuryBase / 100 * 100;
    if (year < centuryBase)
        year += 100;
    return year;
}

bool parsePart(const QString& text, int maxDigits, int* value)
{
    const QString part = text.trimmed();
    if (part.isEmpty() || part.size() > maxDigits)
        return false;
    for (const QChar c : part) {
        // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    *value = part.toInt();
    return true;
}

} // namespace

// Call it after the application object is created, since Qt sets the C locale from the environment
// at that point.
void ForceUsFormats()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Qt leaves the C library on the environment's locale; code that uses it
    // (printf, strtod) must still see "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
}

QString UsShortDatePattern()
{
    QString format = LoadStr(kShortDateFormatText);
    if (format.isEmpty())
        format = QStringLiteral("MM/DD/YY");
    return qtDatePattern(format);
}

QString FormatUsShortDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return date.toString(UsShortDatePattern());
}

// Without a year the reference year is used: "3/5" with 2012 is March 5, 2012. Malformed text and
// impossible days such as 2/30 give an invalid date.
QDate ParseUsShortDate(const QString& text, int referenceYear)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() < 2 || parts.size() > 3)
        return QDate();
    int month = 0;
    int day = 0;
    int year = referenceYear;
    if (!parsePart(parts[0], 2, &month) || !parsePart(parts[1], 2, &day))
        return QDate();
    if (parts.size() == 3) {
        if (!parsePart(parts[2], 4, &year))
            return QDate();
        year = expandedYear(year, parts[2].trimmed().size(), referenceYear);
    }
    return QDate(year, month, day);
}

QString FormatUsCurrency(TCurrency amount)
{
    const bool negative = amount < 0;
    // Negated as unsigned, because the lowest amount has no positive counterpart in the signed
    // type.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(amount) : static_cast<quint64>(amount);
    // Adding half a cent before dividing rounds halves away from zero, alike for both signs.
    const quint64 cents = (magnitude + kUnitsPerCent / 2) / kUnitsPerCent;
    const QString text = u'$' + groupedThousands(cents / 100) + u'.'
        + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    // A negative amount of 123405 cents gives ($1,234.05); one that rounds to no cents prints as
    // $0.00 without parentheses.
    return negative && cents != 0 ? u'(' + text + u')' : text;
}
