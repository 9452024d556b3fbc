/*
 * Converts between the cells of a record buffer and typed values, steered by both the cell's type
 * and the field's type. The readers also accept cells that are not in the field's usual form,
 * while the setters write one storage form per field type: units for currency, fixed-width text
 * for dates, 0 or 1 for Booleans. Setters hand a value on to one another until one matches the
 * field, which keeps the range check and the date formats in one place. A setter that can't
 * convert throws before it touches the cell.
 */
#include "platform/FieldValue.h"
#include "platform/VariantKind.h"

#include "platform/EngineError.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace FieldValue {

namespace {

// Scale of a currency cell: 12.50 is held as 125000.
constexpr qint64 UnitsPerDollar = 10000;
// The stored forms of dates, 10 and 23 characters long. storedDate and storedDateTime read them by
// fixed offsets, so a change here must be made there too.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
// The US forms are for display and for dates put into text fields; Date and DateTime cells are not
// written in them.
const QString UsDateFormat = QStringLiteral("M/d/yyyy");
const QString UsDateTimeFormat = QStringLiteral("M/d/yyyy h:mm:ss AP");

[[noreturn]] void invalid(const TFieldDef& field, const QString& value, const char* kind)
{
    // The arguments go in with a single arg call, so a value that itself contains "%2" is not
    // substituted again.
    throw EDatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                             .arg(value, QLatin1String(kind), field.Name));
}


// For pairings of field type and value type that have no conversion at all; invalid() is for a
// value that fails one.
[[noreturn]] void unsupported(const TFieldDef& field, const char* what)
{
    throw EDatabaseError(QStringLiteral("Field '%1' cannot be %2").arg(field.Name, QLatin1String(what)));
}

bool isTextType(TFieldType type)
{
    return type == TFieldType::String || type == TFieldType::Memo;
}

// Currency is left out although its cells are integers too, because they count units and need
// scaling.
bool isIntegerType(TFieldType type)
{
    return type == TFieldType::Integer || type == TFieldType::SmallInt || type == TFieldType::AutoInc;
}

QString cellText(const TRecordBuffer& record, int cell)
{
    return QString::fromUtf8(record.Bytes(cell));
}

// Half away from zero, on whole units.
qint64 roundUnitsToDollars(qint64 units)
{
    // Works on the magnitude because integer division cuts toward zero: -25000 gives -(30000 /
    // 10000) = -3, whereas adding the half to the negative number would not round it away from
    // zero.
    return units >= 0 ? (units + UnitsPerDollar / 2) / UnitsPerDollar : -((-units + UnitsPerDollar / 2) / UnitsPerDollar);
}

qint64 unitsFromDouble(double dollars, const TFieldDef& field)
{
    // Rounding absorbs binary error: a product of 11499.999999999998 becomes 11500, where a plain
    // cast would give 11499.
    const double units = std::round(dollars * double(UnitsPerDollar));
    // The limit lies just under the largest qint64, about 9.223e18, because casting a double
    // outside that range is undefined. NaN and infinity are caught here as well.
    if (!std::isfinite(units) || std::fabs(units) > 9.2e18)
        invalid(field, QString::number(dollars, 'g', 17), "currency");
    return qint64(units);
}

// The storage forms, read without the general parser: "yyyy-MM-dd" and
// "yyyy-MM-dd HH:mm:ss[.zzz]".
int digits(QByteArrayView text, qsizetype from, qsizetype count)
{
    // Returns -1 at the first character that is not a digit, which no real result can equal. It
    // does not check bounds, so callers test the length first.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

QDate storedDate(QByteArrayView text)
{
    // The length test comes first so that the fixed offsets exist. Longer text is accepted,
    // because storedDateTime passes its whole text to get the date part.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return QDate();
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    // QDate rejects impossible days itself, so "2023-02-30" also comes back invalid.
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

QDateTime storedDateTime(QByteArrayView text)
{
    const QDate date = storedDate(text);
    if (!date.isValid())
        return QDateTime();
    // A date without a time means midnight.
    if (text.size() == 10)
        return QDateTime(date, QTime(0, 0));
    if (text.size() < 19 || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':')
        return QDateTime();
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    // Milliseconds are read only from the 23-character form; the 19-character form has none.
    const int millisecond = text.size() == 23 && text[19] == '.' ? digits(text, 20, 3) : 0;
    // Other lengths, such as the 21 characters of "2024-03-05 14:30:00.5", are refused here and
    // left to the general parser.
    if (hour < 0 || minute < 0 || second < 0 || millisecond < 0 || (text.size() != 19 && text.size() != 23))
        return QDateTime();
    const QTime time(hour, minute, second, millisecond);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

QDate parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The first format that fits wins, and the storage form is tried before the US ones.
    for (const QString& format : {DateFormat, UsDateFormat, QStringLiteral("MM/dd/yyyy")}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return date;
    }
    // Last attempt: the first ten characters alone, which finds the date in "2024-03-05 14:30:00".
    return QDate::fromString(trimmed.left(10), DateFormat);
}

QDateTime parseDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QStringList formats = {
        DateTimeFormat, QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"), UsDateTimeFormat, QStringLiteral("M/d/yyyy H:mm:ss"),
        QStringLiteral("M/d/yyyy H:mm"), QStringLiteral("M/d/yyyy h:mm AP"),
    };
    for (const QString& format : formats) {
        // The C locale keeps the AM and PM markers English whatever the user's system locale is.
        const QDateTime value = QLocale::c().toDateTime(trimmed, format);
        if (value.isValid())
            return value;
    }
    // No format with a time matched, so a date alone is taken as midnight.
    const QDate date = parseDate(trimmed);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// The values an integer field takes: its type's, narrowed by its declared range.
void checkRange(const TFieldDef& field, qint64 value)
{
    // AutoInc keeps these full 64-bit limits unless the field declares its own.
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    if (field.Type == TFieldType::SmallInt) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (field.Type == TFieldType::Integer) {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
    }
    // A declared bound can narrow the type's range but not widen it: a SmallInt with a minimum of
    // 0 allows 0 to 32767, while one with a minimum of -100000 still starts at -32768. Both ends
    // are allowed values.
    low = std::max(low, field.MinValue.value_or(low));
    high = std::min(high, field.MaxValue.value_or(high));
    if (value < low || value > high)
        throw EFieldRangeError(field.Name, value, low, high);
}

void setText(TRecordBuffer& record, int cell, const TFieldDef& field, const QString& value)
{
    // Text too long for a String field is cut without an error. Size counts QChars, not UTF-8
    // bytes, and a Memo is not cut.
    const QString stored = field.Type == TFieldType::String && value.size() > field.Size ? value.left(field.Size) : value;
    // The view points into a temporary that ends with this statement, so it is good only during
    // the call.
    record.SetText(cell, QByteArrayView(stored.toUtf8()));
}

} // namespace

// Reads an optional sign, digits and an optional decimal part using integers only, so no amount
// picks up binary error. On failure units is left as it was.
bool ParseCurrency(const QString& text, qint64& units)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negative = s[i++] == QLatin1Char('-');
    qint64 whole = 0;
    // Counts digits on both sides of the point, so ".5" and "5." are accepted but "." and "-" are
    // not.
    int digits = 0;
    for (; i < s.size() && s[i].isDigit(); ++i, ++digits) {
        // Stops before the scaling below can overflow. The limit is 92233720368546; one more digit
        // gives at most 922337203685469, and that times 10000 still fits with room for the
        // fraction and the rounding.
        if (whole > (std::numeric_limits<qint64>::max() / UnitsPerDollar - 9) / 10)
            return false;
        whole = whole * 10 + s[i].digitValue();
    }
    qint64 fraction = 0;
    int decimals = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        for (++i; i < s.size() && s[i].isDigit(); ++i, ++digits) {
            // Four decimals are kept and the fifth alone decides the rounding; later ones are only
            // checked to be digits. "1.23456" gives fraction 2345 and rounds up to 12346 units.
            if (decimals < 4)
                fraction = fraction * 10 + s[i].digitValue();
            else if (decimals == 4)
                roundUp = s[i].digitValue() >= 5;
            ++decimals;
        }
    }
    // Leftover characters fail the parse, so "1,234" and "5 USD" are refused.
    if (digits == 0 || i != s.size())
        return false;
    // Pads a short fraction to four places: "1.5" has fraction 5, which becomes 5000.
    for (int d = std::min(decimals, 4); d < 4; ++d)
        fraction *= 10;
    // The round-up may carry into the whole part: "0.99995" gives 0 + 9999 + 1 = 10000 units,
    // exactly 1. The sign is applied afterwards, so halves round away from zero.
    units = whole * UnitsPerDollar + fraction + (roundUp ? 1 : 0);
    if (negative)
        units = -units;
    return true;
}

QString FormatCurrency(qint64 units)
{
    const bool negative = units < 0;
    // Negating as unsigned also works for the smallest qint64, whose magnitude does not fit a
    // signed one. The sign is kept apart because -500 units has a whole part of 0 and would lose
    // it.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    QString text = QString::number(magnitude / UnitsPerDollar);
    quint64 fraction = magnitude % UnitsPerDollar;
    if (fraction != 0) {
        // The leading zeros matter: 500 units gives "0500", trimmed to "05", so the result is
        // "0.05" and not "0.5".
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString DateText(const QDate& date)
{
    return date.toString(DateFormat);
}

QString DateTimeText(const QDateTime& value)
{
    return value.toString(DateTimeFormat);
}

// ---------------------------------------------------------------------------
// Reading

QString AsString(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    // The cell's type is looked at before the field's, since a cell may hold its value in another
    // form than the field's usual one.
    switch (record.Type(cell)) {
    case TCellType::Null:
        return QString();
    case TCellType::Blob:
        // Latin-1 maps each byte to one character, and SetString writes blobs back the same way,
        // so the bytes survive a round trip.
        return QString::fromLatin1(record.Bytes(cell));
    case TCellType::Text:
        if (field.Type == TFieldType::Date) {
            const QDate date = parseDate(cellText(record, cell));
            // Text that is not a readable date is shown as it stands instead of raising an error.
            return date.isValid() ? date.toString(UsDateFormat) : cellText(record, cell);
        }
        if (field.Type == TFieldType::DateTime) {
            const QDateTime value = parseDateTime(cellText(record, cell));
            return value.isValid() ? QLocale::c().toString(value, UsDateTimeFormat) : cellText(record, cell);
        }
        return cellText(record, cell);
    case TCellType::Integer:
        if (field.Type == TFieldType::Boolean)
            return record.Integer(cell) ? QStringLiteral("True") : QStringLiteral("False");
        if (field.Type == TFieldType::Currency)
            return FormatCurrency(record.Integer(cell));
        return QString::number(record.Integer(cell));
    case TCellType::Float:
        // A float cell in a currency field holds units. They are divided down to dollars because
        // unitsFromDouble scales them up again while it rounds and checks the range.
        if (field.Type == TFieldType::Currency)
            return FormatCurrency(unitsFromDouble(record.Float(cell) / double(UnitsPerDollar), field));
        // Fifteen digits hide binary noise: 0.30000000000000004 prints as 0.3.
        return QString::number(record.Float(cell), 'g', 15);
    }
    return QString();
}

bool StoredText(const TRecordBuffer& record, int cell, const TFieldDef& field, QByteArrayView& utf8)
{
    const TCellType type = record.Type(cell);
    // The same rule as the inline TField::StoredText, and the two must agree. Date cells are
    // refused although they hold text, because AsString shows them in another form.
    if (type != TCellType::Null && !(type == TCellType::Text && isTextType(field.Type)))
        return false;
    utf8 = record.Bytes(cell);
    return true;
}

qint64 AsLargeInt(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    switch (record.Type(cell)) {
    case TCellType::Null:
        return 0;
    case TCellType::Integer:
        // Currency is rounded to whole dollars, so 25000 units reads as 3.
        return field.Type == TFieldType::Currency ? roundUnitsToDollars(record.Integer(cell)) : record.Integer(cell);
    case TCellType::Float:
        return field.Type == TFieldType::Currency ? qint64(std::llround(record.Float(cell) / double(UnitsPerDollar)))
                                                  : qint64(std::llround(record.Float(cell)));
    case TCellType::Text:
    case TCellType::Blob: {
        const QString text = cellText(record, cell).trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        // The whole text must be an integer: "12.5" throws rather than being rounded. Blank text
        // was already read as 0 above.
        const qint64 value = text.toLongLong(&ok);
        if (!ok)
            invalid(field, text, "integer");
        return value;
    }
    }
    return 0;
}

bool AsBoolean(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    switch (record.Type(cell)) {
    case TCellType::Null: return false;
    case TCellType::Integer: return record.Integer(cell) != 0;
    case TCellType::Float: return record.Float(cell) != 0;
    case TCellType::Text:
    case TCellType::Blob: {
        const QByteArrayView bytes = record.Bytes(cell);
        // Only the first byte counts: "True" and "yes" are true, and text with any other start is
        // false. The empty test must come first because front() needs a byte.
        return !bytes.isEmpty() && QByteArrayView("TtYy").contains(bytes.front());
    }
    }
    Q_UNUSED(field);
    return false;
}

qint64 AsCurrency(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    switch (record.Type(cell)) {
    case TCellType::Null:
        return 0;
    case TCellType::Integer:
        // An integer in a currency field is already in units; in other fields it is whole dollars,
        // so 12 becomes 120000.
        return field.Type == TFieldType::Currency ? record.Integer(cell) : record.Integer(cell) * UnitsPerDollar;
    case TCellType::Float:
        return field.Type == TFieldType::Currency ? qint64(std::llround(record.Float(cell)))
                                                  : unitsFromDouble(record.Float(cell), field);
    case TCellType::Text:
    case TCellType::Blob: {
        const QString text = cellText(record, cell);
        if (text.trimmed().isEmpty())
            return 0;
        qint64 units = 0;
        // Text is read as a dollar amount even in a currency field, so "12.5" gives 125000 units.
        if (!ParseCurrency(text, units))
            invalid(field, text, "currency");
        return units;
    }
    }
    return 0;
}

double AsFloat(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    switch (record.Type(cell)) {
    case TCellType::Null:
        return 0;
    case TCellType::Integer:
        // Units are scaled to dollars: 125000 reads as 12.5.
        return field.Type == TFieldType::Currency ? double(record.Integer(cell)) / double(UnitsPerDollar)
                                                  : double(record.Integer(cell));
    case TCellType::Float:
        return field.Type == TFieldType::Currency ? record.Float(cell) / double(UnitsPerDollar) : record.Float(cell);
    case TCellType::Text:
    case TCellType::Blob: {
        const QString text = cellText(record, cell).trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            invalid(field, text, "floating point");
        return value;
    }
    }
    return 0;
}

QDate AsDate(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    if (record.Type(cell) != TCellType::Text)
        return QDate();
    // A DateTime field goes through the full date and time parser, which knows more forms than
    // parseDate.
    if (field.Type == TFieldType::DateTime)
        return AsDateTime(record, cell, field).date();
    // The quick reader is used only for exactly ten bytes, because storedDate would ignore
    // anything after them.
    const QDate stored = record.Bytes(cell).size() == 10 ? storedDate(record.Bytes(cell)) : QDate();
    return stored.isValid() ? stored : parseDate(cellText(record, cell));
}

QDateTime AsDateTime(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    if (record.Type(cell) != TCellType::Text)
        return QDateTime();
    Q_UNUSED(field);
    // Cells in the storage form skip the general parser, which tries its formats one by one.
    const QDateTime stored = storedDateTime(record.Bytes(cell));
    return stored.isValid() ? stored : parseDateTime(cellText(record, cell));
}

QByteArray AsBlob(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    // Text cells give their raw bytes, so a date comes out in its storage form and not as AsString
    // shows it. Other cells give the UTF-8 of their display text.
    if (record.Type(cell) == TCellType::Text || record.Type(cell) == TCellType::Blob)
        return record.Bytes(cell).toByteArray();
    return record.IsNull(cell) ? QByteArray() : AsString(record, cell, field).toUtf8();
}

QVariant AsVariant(const TRecordBuffer& record, int cell, const TFieldDef& field)
{
    if (record.IsNull(cell))
        return QVariant();
    switch (field.Type) {
    case TFieldType::String:
    case TFieldType::Memo: return AsString(record, cell, field);
    case TFieldType::Boolean: return AsBoolean(record, cell, field);
    case TFieldType::Integer:
    case TFieldType::SmallInt: return int(AsLargeInt(record, cell, field));
    case TFieldType::AutoInc: return AsLargeInt(record, cell, field);
    case TFieldType::Float: return AsFloat(record, cell, field);
    // Currency leaves as a 64-bit count of units, and SetVariant takes an integer for a currency
    // field as units, so a value copied through a variant keeps its scale.
    case TFieldType::Currency: return AsCurrency(record, cell, field);
    case TFieldType::Date: return AsDate(record, cell, field);
    case TFieldType::DateTime: return AsDateTime(record, cell, field);
    case TFieldType::Blob: return AsBlob(record, cell, field);
    }
    return QVariant();
}

// ---------------------------------------------------------------------------
// Writing

void SetString(TRecordBuffer& record, int cell, const TFieldDef& field, const QString& value)
{
    // Text fields come before the trimming below, so they keep their spaces, and empty text stays
    // text instead of becoming NULL.
    if (isTextType(field.Type)) {
        setText(record, cell, field, value);
        return;
    }
    if (field.Type == TFieldType::Blob) {
        record.SetBlob(cell, QByteArrayView(value.toLatin1()));
        return;
    }
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        record.SetNull(cell);
        return;
    }
    bool ok = false;
    switch (field.Type) {
    case TFieldType::Boolean: {
        const QString lower = text.toLower();
        if (QStringList{QStringLiteral("true"), QStringLiteral("t"), QStringLiteral("yes"), QStringLiteral("y"), QStringLiteral("1")}.contains(lower))
            record.SetInteger(cell, 1);
        else if (QStringList{QStringLiteral("false"), QStringLiteral("f"), QStringLiteral("no"), QStringLiteral("n"), QStringLiteral("0")}.contains(lower))
            record.SetInteger(cell, 0);
        else
            invalid(field, value, "boolean");
        return;
    }
    case TFieldType::Integer:
    case TFieldType::SmallInt:
    case TFieldType::AutoInc: {
        const qint64 number = text.toLongLong(&ok);
        if (!ok)
            invalid(field, value, "integer");
        // Goes through SetLargeInt for the range check, so typed text and numbers obey the same
        // limits.
        SetLargeInt(record, cell, field, number);
        return;
    }
    case TFieldType::Float: {
        // The C locale makes the point the decimal sign whatever the user's settings are.
        const double number = QLocale::c().toDouble(text, &ok);
        if (!ok)
            invalid(field, value, "floating point");
        record.SetFloat(cell, number);
        return;
    }
    case TFieldType::Currency: {
        qint64 units = 0;
        if (!ParseCurrency(text, units))
            invalid(field, value, "currency");
        record.SetInteger(cell, units);
        return;
    }
    case TFieldType::Date: {
        const QDate date = parseDate(text);
        if (!date.isValid())
            invalid(field, value, "date");
        // The parsed date is formatted again by SetDate, so "3/5/2024" is stored as "2024-03-05".
        SetDate(record, cell, field, date);
        return;
    }
    case TFieldType::DateTime: {
        const QDateTime dateTime = parseDateTime(text);
        if (!dateTime.isValid())
            invalid(field, value, "date and time");
        SetDateTime(record, cell, field, dateTime);
        return;
    }
    // Only the text and blob types are left, and they returned above.
    default:
        return;
    }
}

void SetLargeInt(TRecordBuffer& record, int cell, const TFieldDef& field, qint64 value)
{
    if (isIntegerType(field.Type)) {
        // Checked before the store, so a value out of range leaves the cell as it was.
        checkRange(field, value);
        record.SetInteger(cell, value);
    } else if (field.Type == TFieldType::Boolean) {
        record.SetInteger(cell, value != 0);
    } else if (field.Type == TFieldType::Float) {
        record.SetFloat(cell, double(value));
    } else if (field.Type == TFieldType::Currency) {
        // The value is in whole dollars here. It is tested before the multiplication, which would
        // overflow above 922337203685477.
        if (value > std::numeric_limits<qint64>::max() / UnitsPerDollar || value < std::numeric_limits<qint64>::min() / UnitsPerDollar)
            invalid(field, QString::number(value), "currency");
        record.SetInteger(cell, value * UnitsPerDollar);
    } else if (isTextType(field.Type)) {
        setText(record, cell, field, QString::number(value));
    } else {
        unsupported(field, "set to a number");
    }
}

void SetBoolean(TRecordBuffer& record, int cell, const TFieldDef& field, bool value)
{
    // The short form fits even a one-character String field. AsBoolean looks at the first letter,
    // so it reads both spellings back.
    if (field.Type == TFieldType::String)
        setText(record, cell, field, value ? QStringLiteral("T") : QStringLiteral("F"));
    else if (field.Type == TFieldType::Memo)
        setText(record, cell, field, value ? QStringLiteral("True") : QStringLiteral("False"));
    else
        SetLargeInt(record, cell, field, value ? 1 : 0);
}

void SetCurrency(TRecordBuffer& record, int cell, const TFieldDef& field, qint64 units)
{
    // The types not named here get whole dollars through SetLargeInt, which checks integer ranges
    // and rejects dates and blobs: 125000 units puts 13 into an Integer field.
    if (field.Type == TFieldType::Currency)
        record.SetInteger(cell, units);
    else if (field.Type == TFieldType::Float)
        record.SetFloat(cell, double(units) / double(UnitsPerDollar));
    else if (isTextType(field.Type))
        setText(record, cell, field, FormatCurrency(units));
    else
        SetLargeInt(record, cell, field, roundUnitsToDollars(units));
}

void SetFloat(TRecordBuffer& record, int cell, const TFieldDef& field, double value)
{
    // A float field takes the value unchecked. For integer fields the size is tested before
    // llround, whose result is unspecified when it doesn't fit; NaN and infinity end in the error.
    if (field.Type == TFieldType::Float)
        record.SetFloat(cell, value);
    else if (field.Type == TFieldType::Currency)
        record.SetInteger(cell, unitsFromDouble(value, field));
    else if (isTextType(field.Type))
        setText(record, cell, field, QString::number(value, 'g', 15));
    else if (std::isfinite(value) && std::fabs(value) < 9.2e18)
        SetLargeInt(record, cell, field, qint64(std::llround(value)));
    else
        invalid(field, QString::number(value), "integer");
}

void SetDate(TRecordBuffer& record, int cell, const TFieldDef& field, const QDate& value)
{
    // An invalid date clears the field, whatever its type.
    if (!value.isValid()) {
        record.SetNull(cell);
    } else if (field.Type == TFieldType::Date) {
        record.SetText(cell, QByteArrayView(DateText(value).toLatin1()));
    } else if (field.Type == TFieldType::DateTime) {
        // SetDate and SetDateTime call each other, but each stores its own type directly, so a
        // value is handed over at most once.
        SetDateTime(record, cell, field, QDateTime(value, QTime(0, 0)));
    } else if (isTextType(field.Type)) {
        setText(record, cell, field, value.toString(UsDateFormat));
    } else {
        unsupported(field, "set to a date");
    }
}

void SetDateTime(TRecordBuffer& record, int cell, const TFieldDef& field, const QDateTime& value)
{
    if (!value.isValid()) {
        record.SetNull(cell);
    } else if (field.Type == TFieldType::DateTime) {
        record.SetText(cell, QByteArrayView(DateTimeText(value).toLatin1()));
    } else if (field.Type == TFieldType::Date) {
        // A Date field drops the time of day.
        SetDate(record, cell, field, value.date());
    } else if (isTextType(field.Type)) {
        // The US form has no milliseconds, so a text field loses them.
        setText(record, cell, field, QLocale::c().toString(value, UsDateTimeFormat));
    } else {
        unsupported(field, "set to a date and time");
    }
}

void SetBlob(TRecordBuffer& record, int cell, const TFieldDef& field, const QByteArray& value)
{
    // A text field decodes the bytes as UTF-8 first, so the cut to the field's size falls between
    // characters and not inside a byte sequence.
    if (field.Type == TFieldType::Blob)
        record.SetBlob(cell, QByteArrayView(value));
    else if (isTextType(field.Type))
        setText(record, cell, field, QString::fromUtf8(value));
    else
        unsupported(field, "set to binary data");
}

void SetVariant(TRecordBuffer& record, int cell, const TFieldDef& field, const QVariant& value)
{
    switch (VariantKind(value)) {
    case TVariantKind::Null:
        record.SetNull(cell);
        return;
    case TVariantKind::Boolean:
        SetBoolean(record, cell, field, value.toBool());
        return;
    case TVariantKind::Integer:
        // For a currency field an integer variant means units, while SetLargeInt would take it as
        // dollars: 5 stores 0.0005 here, not 5.00. A floating point variant of 5.0 does mean 5
        // dollars.
        if (field.Type == TFieldType::Currency)
            SetCurrency(record, cell, field, value.toLongLong());
        else
            SetLargeInt(record, cell, field, value.toLongLong());
        return;
    case TVariantKind::Float:
        SetFloat(record, cell, field, value.toDouble());
        return;
    case TVariantKind::Date:
        SetDate(record, cell, field, value.toDate());
        return;
    case TVariantKind::DateTime:
        SetDateTime(record, cell, field, value.toDateTime());
        return;
    case TVariantKind::Bytes:
        SetBlob(record, cell, field, value.toByteArray());
        return;
    case TVariantKind::Text:
        // Text follows the rules of SetString, so a blank string sets a number or date field to
        // NULL.
        SetString(record, cell, field, value.toString());
        return;
    }
}

} // namespace FieldValue
