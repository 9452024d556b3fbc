/*
 * Derives the tax year and the prior year from the last four characters of two aliases, and builds
 * the ranges of the date and year boxes from them. The rest rewrites or parses date texts. The two
 * readers report a bad text as an invalid QDate, so a result needs an isValid() test before use.
 */
#include "frame/FormDates.h"

#include <QStringList>

#include "foundation/DBDateEdit.h"

namespace {

int FormDatesAliasYear(QLatin1StringView alias)
{
    // "FW2012" gives 2012; an ending that is no number would give 0, as toInt's failure is not
    // reported.
    return QString(alias.right(4)).toInt();
}

bool FormDatesAllDigits(const QString& text)
{
    // An empty text passes, so the callers settle it: one by its length, the other by the failed
    // parse.
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

int FormTaxYear()
{
    return FormDatesAliasYear(kFormTaxYearAlias);
}

int FormPriorYear()
{
    return FormDatesAliasYear(kFormPriorYearAlias);
}

TYearRange YearsBeforeTaxYear(int firstBack, int lastBack)
{
    return {FormTaxYear() - firstBack, FormTaxYear() - lastBack};
}

QString YearRangePicture(const TYearRange& range)
{
    QStringList years;
    for (int year = range.First; year <= range.Last; ++year)
        years << QString::number(year);
    return u'{' + years.join(u',') + u'}';
}

QDate DateBoxFirst(TDateFirstYear first)
{
    return QDate(first == TDateFirstYear::Prior ? FormPriorYear() : FormTaxYear(), 1, 1);
}

QDate DateBoxLast()
{
    return QDate(FormTaxYear() + 1, 12, 31);
}

QDate TaxYearStart()
{
    return QDate(FormTaxYear(), 1, 1);
}

QDate TaxYearEnd()
{
    return QDate(FormTaxYear(), 12, 31);
}

void SetDateBoxYears(TDBDateEdit& box, TDateFirstYear first, const TDateBoxYears* years)
{
    const QDate firstShown =
        years && years->FirstBack > 0 ? QDate(FormTaxYear() - years->FirstBack, 1, 1) : DateBoxFirst(first);
    // The order is the precedence: LastAhead beats NoLatest, and neither branch passes on the
    // two-digit settings. For tax year 2012, LastAhead 3 ends the range on 12/31/2015.
    if (years && years->LastAhead > 0) {
        box.SetRange(firstShown, QDate(FormTaxYear() + years->LastAhead, 12, 31));
    } else if (years && years->NoLatest) {
        box.SetRange(firstShown, DateBoxLast());
        box.ClearLatest();
    } else if (years && !years->TwoDigitYearTyped) {
        box.SetRange(firstShown, TaxYearEnd());
        box.ClearLatest();
        box.SetTwoDigitYear(years->TwoDigitYear);
    } else {
        // Reached without a window or with TwoDigitYearTyped; FirstBack does not move the
        // calendar's start here.
        box.SetRange(DateBoxFirst(first), DateBoxLast());
        box.SetTwoDigitYearTyped(years && years->TwoDigitYearTyped);
    }
}

TYearRange EarlierTaxYears()
{
    return YearsBeforeTaxYear(11, 1);
}

QString FormDateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QDate ReadMonthDayYear(const QString& text)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    bool okMonth = false, okDay = false, okYear = false;
    const int month = parts[0].toInt(&okMonth);
    const int day = parts[1].toInt(&okDay);
    int year = parts[2].toInt(&okYear);
    if (!okMonth || !okDay || !okYear || (parts[2].size() != 2 && parts[2].size() != 4))
        return {};
    // The length decides, not the value: "12" goes through the two-digit window, "0012" stays the
    // year 12.
    if (parts[2].size() == 2)
        year = FullYearOfTwoDigits(year);
    return QDate(year, month, day);
}

QString ImportDateText(const QString& column)
{
    // Only digits are MMDDYY or MMDDYYYY: "3/1/2012" is eight characters written as a date.
    if (!FormDatesAllDigits(column))
        return column;
    // "030112" becomes "03/01/2012". Month and day are not checked, so "139912" becomes
    // "13/99/2012".
    if (column.size() == 6)
        return column.left(2) + u'/' + column.mid(2, 2) + QStringLiteral("/20") + column.right(2);
    if (column.size() == 8)
        return column.left(2) + u'/' + column.mid(2, 2) + u'/' + column.right(4);
    return column;
}

QDate ReadIrstaxDate(const QString& stretch)
{
    if (!FormDatesAllDigits(stretch))
        return {};
    return QDate::fromString(stretch, QStringLiteral("yyyyMMdd"));
}
