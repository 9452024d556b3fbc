#pragma once
// The program shows and reads dates and amounts in United States form whatever
// the user's regional settings: dates MM/DD/YY, amounts $1,234.50 with
// negative amounts in parentheses.
#include <QDate>
#include <QString>

#include "foundation/Money.h"

// Makes United States English the default locale of every widget and number
// conversion of the program, and keeps the C library's number conversions
// on "." whatever the environment's locale. Called once at start.
void ForceUsFormats();

// The short date pattern, as a QDate pattern ("MM/dd/yy").
QString UsShortDatePattern();

// "12/31/12"; empty for an invalid date.
QString FormatUsShortDate(const QDate& date);

// Month, day and year in that order, separated by "/": "12/31/12", "1/5/2012";
// without a year the reference year is taken. A two-digit year falls in the
// hundred years that start fifty years before the reference year. An invalid
// date when the text is no such date.
QDate ParseUsShortDate(const QString& text, int referenceYear = QDate::currentDate().year());

// The currency format: "$1,234.50", a negative amount "($12.00)", rounded to
// the cent half away from zero.
QString FormatUsCurrency(TCurrency amount);
