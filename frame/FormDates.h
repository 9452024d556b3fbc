#pragma once
// The dates of the form windows: the range a date box offers, and the date
// texts the text import, the IRSTAX import and the printed forms read and
// write. The years come from the program's aliases, never from literals.
#include <QDate>
#include <QLatin1StringView>
#include <QString>

inline constexpr QLatin1StringView kFormTaxYearAlias{"FW2012"};
inline constexpr QLatin1StringView kFormPriorYearAlias{"FW2011"};

// The last four characters of the aliases.
int FormTaxYear();
int FormPriorYear();

// The years firstBack through lastBack before the tax year (11 and 1: 2001 to 2011).
struct TYearRange {
    int First;
    int Last;
};
TYearRange YearsBeforeTaxYear(int firstBack, int lastBack);
// The picture that takes exactly the years of the range: "{2001,2002,...,2011}".
QString YearRangePicture(const TYearRange& range);

// Where a date box's calendar starts: January 1 of the prior year or of the tax year.
enum class TDateFirstYear { Prior, Tax };

// A date box's own year window. The calendar's first year is only where its
// years start: a date typed before it is kept, and the calendar opens on it.
// FirstBack: the calendar starts on January 1 that many years before the tax
// year; alone it ends on December 31 of the tax year and a typed date has no
// latest, and TwoDigitYear shows and reads "MM/DD/YY". With TwoDigitYearTyped
// the box keeps its FirstYear range and "MM/DD/YYYY", and a year typed in two
// digits is read through the same window. With LastAhead the latest date, for
// the calendar and typing alike, is December 31 that many years after the tax
// year. With NoLatest the calendar shows FirstYear to the latest date a box
// takes, and a typed date has no latest.
struct TDateBoxYears {
    int FirstBack = 0;
    bool TwoDigitYear = false;
    bool TwoDigitYearTyped = false;
    int LastAhead = 0;
    bool NoLatest = false;
};

class TDBDateEdit;
// Gives the box its calendar's years and its latest date; none: FirstYear to
// the latest date a box takes.
void SetDateBoxYears(TDBDateEdit& box, TDateFirstYear first, const TDateBoxYears* years);

QDate DateBoxFirst(TDateFirstYear first);
// December 31 of the year after the tax year: the latest date a box, or an import, takes.
QDate DateBoxLast();
// January 1 of the tax year.
QDate TaxYearStart();
// December 31 of the tax year.
QDate TaxYearEnd();

// The years a box of an earlier tax year takes, in the window and in an
// import alike: the eleven before the tax year.
TYearRange EarlierTaxYears();

// "MM/DD/YYYY"; empty for no date.
QString FormDateText(const QDate& date);

// Month/day/year separated by "/", a two-digit year read as 1950-2049; invalid
// when the text is no such date.
QDate ReadMonthDayYear(const QString& text);

// A text import's date column as the import rewrites it: 6 digits MMDDYY
// become MM/DD/20YY, 8 digits MMDDYYYY become MM/DD/YYYY, any other text
// stays as written.
QString ImportDateText(const QString& column);

// An IRS transmittal's YYYYMMDD stretch; invalid when it is no date.
QDate ReadIrstaxDate(const QString& stretch);
