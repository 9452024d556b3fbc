/*
 * Loads message texts by number from a resource text file and fills in their placeholders. The
 * file is parsed once, on the first lookup, into a hash that stays unchanged afterwards.
 * LoadStrFmt fetches a text and hands it to FormatText, which walks it once and passes each
 * placeholder with the next argument to formatOne. A mismatch between text and arguments ends in
 * an EFormatError, not in a partly filled text.
 */
#include "foundation/StrTable.h"
#include "platform/VariantKind.h"

#include <QFile>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <cmath>

// Stays outside the unnamed namespace: the macro declares an external function, which inside a
// namespace would be a different one and fail to link.
static void initResources() { Q_INIT_RESOURCE(resources); }

namespace {

QString unescape(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    // Both characters of an escape are consumed together, so \\n in the file gives a backslash and
    // an n, not a line feed. An unknown escape or a backslash at the end stays as written.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw[i + 1];
            if (next == u'r') { out += u'\r'; ++i; continue; }
            if (next == u'n') { out += u'\n'; ++i; continue; }
            if (next == u'\\') { out += u'\\'; ++i; continue; }
        }
        out += raw[i];
    }
    return out;
}

const QHash<int, QString>& table()
{
    // When the resource cannot be opened the table stays empty, and every id then loads as the
    // empty text.
    static const QHash<int, QString> entries = [] {
        initResources();
        QHash<int, QString> map;
        QFile file(QStringLiteral(":/strings.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return map;
        for (QByteArray line : file.readAll().split('\n')) {
            if (line.endsWith('\r')) // a checkout with CR LF line ends
                line.chop(1);
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            // The first tab separates; later ones belong to the text. A line without a tab, or
            // with nothing before it, is skipped. When an id is repeated, its last line wins.
            const qsizetype tab = line.indexOf('\t');
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            if (ok)
                map.insert(id, unescape(QString::fromLatin1(line.mid(tab + 1))));
        }
        return map;
    }();
    return entries;
}

} // namespace

QString LoadStr(int id)
{
    return table().value(id);
}

QString LoadStrFmt(int id, const TFmtArgs& args)
{
    // A missing id gives an empty format, so passing arguments along with it raises the error for
    // left-over arguments.
    return FormatText(LoadStr(id), args);
}

namespace {

[[noreturn]] void formatError(const QString& format, const QString& why)
{
    throw EFormatError(QStringLiteral("Format \"%1\": %2").arg(format, why));
}

bool isInteger(const QVariant& value)
{
    return VariantKind(value) == TVariantKind::Integer;
}

bool isFloat(const QVariant& value)
{
    return VariantKind(value) == TVariantKind::Float;
}

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QChar;
}

QString groupThousands(const QString& digits)
{
    QString out;
    // A comma goes before a digit when the digits from there to the end are a multiple of three:
    // 1234567 gets them before index 1 and index 4.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// Money in the US currency format, from units of 1/10000 of a dollar,
// rounded half away from zero to the given decimals.
QString formatMoney(qint64 units, int decimals)
{
    const bool negative = units < 0;
    // Negating in unsigned arithmetic also works for the lowest qint64, whose magnitude has no
    // signed form.
    quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    quint64 scale = 1;
    for (int d = decimals; d < 4; ++d)
        scale *= 10;
    // 12345000 units at 2 decimals: scale is 100, the magnitude becomes 123450 and perDollar 100
    // splits it into 1234 and 50. At 0 decimals, (12345000 + 5000) / 10000 gives 1235.
    magnitude = (magnitude + scale / 2) / scale;
    quint64 perDollar = 1;
    for (int d = 0; d < std::min(decimals, 4); ++d)
        perDollar *= 10;
    QString text = u'$' + groupThousands(QString::number(magnitude / perDollar));
    if (decimals > 0) {
        // Zeros on the left keep 5 cents as 05; beyond four decimals the units have no digits
        // left, so zeros follow on the right.
        QString fraction = QString::number(magnitude % perDollar)
                               .rightJustified(std::min(decimals, 4), u'0');
        text += u'.' + fraction.leftJustified(decimals, u'0');
    }
    // An amount that rounds to zero loses its sign: -40 units at 2 decimals give $0.00 without
    // parentheses.
    return negative && magnitude != 0 ? u'(' + text + u')' : text;
}

bool isMoney(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<TFmtMoney>();
}

qint64 moneyUnits(const QVariant& value)
{
    if (isMoney(value))
        return value.value<TFmtMoney>().Units;
    return qint64(std::llround(value.toDouble() * 10000.0));
}

QString formatOne(const QString& format, const QString& placeholder, QChar conversion,
                  int precision, const QVariant& arg)
{
    auto incompatible = [&] {
        formatError(format, QStringLiteral("argument of %1 is incompatible").arg(placeholder));
    };
    switch (conversion.unicode()) {
    case 's':
        if (!isText(arg))
            incompatible();
        return precision >= 0 ? arg.toString().left(precision) : arg.toString();
    case 'd':
        if (!isInteger(arg))
            incompatible();
        if (arg.typeId() == QMetaType::ULongLong || arg.typeId() == QMetaType::ULong)
            return QString::number(arg.toULongLong());
        return QString::number(arg.toLongLong());
    case 'u':
        if (!isInteger(arg))
            incompatible();
        // An int of -1 comes out as 4294967295. ULongLong is excepted because its upper half would
        // look negative when read as signed.
        if (arg.toLongLong() < 0 && arg.typeId() != QMetaType::ULongLong)
            return QString::number(quint32(arg.toLongLong()));
        return QString::number(arg.toULongLong());
    case 'm':
        if (!isMoney(arg) && !isFloat(arg))
            incompatible();
        return formatMoney(moneyUnits(arg), precision >= 0 ? precision : 2);
    default:
        formatError(format, QStringLiteral("unknown placeholder %1").arg(placeholder));
    }
}

} // namespace

QString FormatText(const QString& format, const TFmtArgs& args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        const qsizetype start = i++;
        if (i < format.size() && format[i] == u'%') {
            out += u'%';
            continue;
        }
        int precision = -1;
        if (i < format.size() && format[i] == u'.') {
            const qsizetype digits = ++i;
            while (i < format.size() && format[i].isDigit() && i - digits < 2)
                ++i;
            if (i == digits)
                formatError(format, QStringLiteral("precision without digits"));
            precision = format.mid(digits, i - digits).toInt();
        }
        if (i >= format.size())
            formatError(format, QStringLiteral("placeholder at the end is incomplete"));
        const QString placeholder = format.mid(start, i - start + 1);
        if (!QStringLiteral("sdum").contains(format[i].toLower()))
            formatError(format, QStringLiteral("unknown placeholder %1").arg(placeholder));
        if (next >= args.size())
            formatError(format, QStringLiteral("no argument for %1").arg(placeholder));
        out += formatOne(format, placeholder, format[i].toLower(), precision, args[next++]);
    }
    // Each placeholder but %% has taken one argument, so next is also the number of placeholders
    // filled.
    if (next < args.size())
        formatError(format, QStringLiteral("%1 arguments for %2 placeholders")
                                .arg(args.size())
                                .arg(next));
    return out;
}
