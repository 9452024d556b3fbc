#pragma once
// Conversions between a field's stored cell and the program's values, by the
// field's declared type. The storage forms: text as UTF-8 cut to the field's
// size, Booleans 0/1, currency whole units of 1/10000, dates "yyyy-MM-dd",
// date-times "yyyy-MM-dd HH:mm:ss.zzz" (so that text order is time order).
#include "platform/DbDefs.h"
#include "platform/RecordBuffer.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace FieldValue {

// Reading; a NULL cell reads as "", false, 0 or an invalid date.
QString AsString(const TRecordBuffer& record, int cell, const TFieldDef& field);
// True when AsString is the cell's stored bytes as they are (the text of a
// text field, or NULL); utf8 then views them until the record changes.
bool StoredText(const TRecordBuffer& record, int cell, const TFieldDef& field, QByteArrayView& utf8);
qint64 AsLargeInt(const TRecordBuffer& record, int cell, const TFieldDef& field);
bool AsBoolean(const TRecordBuffer& record, int cell, const TFieldDef& field);
qint64 AsCurrency(const TRecordBuffer& record, int cell, const TFieldDef& field);
double AsFloat(const TRecordBuffer& record, int cell, const TFieldDef& field);
QDate AsDate(const TRecordBuffer& record, int cell, const TFieldDef& field);
QDateTime AsDateTime(const TRecordBuffer& record, int cell, const TFieldDef& field);
QByteArray AsBlob(const TRecordBuffer& record, int cell, const TFieldDef& field);
QVariant AsVariant(const TRecordBuffer& record, int cell, const TFieldDef& field);

// Writing; raise EDatabaseError when the value does not fit the field.
void SetString(TRecordBuffer& record, int cell, const TFieldDef& field, const QString& value);
void SetLargeInt(TRecordBuffer& record, int cell, const TFieldDef& field, qint64 value);
void SetBoolean(TRecordBuffer& record, int cell, const TFieldDef& field, bool value);
void SetCurrency(TRecordBuffer& record, int cell, const TFieldDef& field, qint64 units);
void SetFloat(TRecordBuffer& record, int cell, const TFieldDef& field, double value);
void SetDate(TRecordBuffer& record, int cell, const TFieldDef& field, const QDate& value);
void SetDateTime(TRecordBuffer& record, int cell, const TFieldDef& field, const QDateTime& value);
void SetBlob(TRecordBuffer& record, int cell, const TFieldDef& field, const QByteArray& value);
// QString, bool, integers, double, QDate, QDateTime, QByteArray; an integer
// given to a currency field is in units, as AsVariant gives it.
void SetVariant(TRecordBuffer& record, int cell, const TFieldDef& field, const QVariant& value);

// Exact decimal text <-> units of 1/10000; a fifth decimal rounds half away from zero.
bool ParseCurrency(const QString& text, qint64& units);
QString FormatCurrency(qint64 units);
QString DateText(const QDate& date);          // storage form
QString DateTimeText(const QDateTime& value); // storage form

} // namespace FieldValue
