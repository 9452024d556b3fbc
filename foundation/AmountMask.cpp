/*
 * Formats money by a text mask, using whole-number arithmetic throughout. FormatCurrencyMask picks
 * the mask's part by sign, AmountMaskParse breaks that part into prefix, suffix and digit counts,
 * and AmountMaskBody sets the rounded number into it. An amount counts ten-thousandths, so 12345
 * stands for 1.2345.
 */
#include "foundation/AmountMask.h"

#include "foundation/Pelm.h"

namespace {

struct TAmountMaskSection {
    QString Prefix;
    QString Suffix;
    int MinimumDigits = 0; // "0" before the point
    int Decimals = 0;      // digit places after the point
    bool Grouped = false;
};

bool AmountMaskIsPlace(QChar c) { return c == u'0' || c == u'#'; }

TAmountMaskSection AmountMaskParse(const QString& section)
{
    TAmountMaskSection parsed;
    qsizetype first = -1;
    qsizetype last = -1;
    // The first and last place characters bound the number; what lies outside them becomes prefix
    // and suffix, such as the brackets of "(0.00)".
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (AmountMaskIsPlace(c) || c == u'.' || c == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        parsed.Prefix = section;
        return parsed;
    }
    parsed.Prefix = section.left(first);
    parsed.Suffix = section.mid(last + 1);
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = section[i];
        if (c == u'.')
            afterPoint = true;
        else if (c == u',' && !afterPoint)
            parsed.Grouped = true;
        else if (AmountMaskIsPlace(c) && afterPoint)
            ++parsed.Decimals;
        else if (c == u'0')
            ++parsed.MinimumDigits;
    }
    // An amount has four decimals. With more, the step in FormatCurrencyMask would stay at 1 and
    // the point would land in the wrong place.
    parsed.Decimals = qMin(parsed.Decimals, 4);
    return parsed;
}

quint64 AmountMaskPower(int exponent)
{
    quint64 value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}

QString AmountMaskBody(const TAmountMaskSection& section, quint64 scaled)
{
    const quint64 unit = AmountMaskPower(section.Decimals);
    QString whole = QString::number(scaled / unit);
    // Without a "0" before the point a zero whole part vanishes: 0.50 through "#.00" gives ".50".
    if (whole == u"0" && section.MinimumDigits == 0)
        whole.clear();
    while (whole.size() < section.MinimumDigits)
        whole.prepend(u'0');
    if (section.Grouped)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u',');
    QString text = section.Prefix + whole;
    if (section.Decimals > 0)
        text += u'.' + QStringLiteral("%1").arg(scaled % unit, section.Decimals, 10, QChar(u'0'));
    return text + section.Suffix;
}

} // namespace

QString FormatCurrencyMask(const QString& mask, TCurrency amount)
{
    const QStringList sections = mask.split(u';');
    const bool negative = amount < 0;
    // Negating the lowest value directly would overflow, so one is added before the sign change
    // and again after it.
    const quint64 magnitude = negative ? quint64(-(amount + 1)) + 1 : quint64(amount);
    const bool useNegative = negative && sections.size() > 1 && !sections[1].isEmpty();
    const TAmountMaskSection section = AmountMaskParse(useNegative ? sections[1] : sections[0]);
    const quint64 step = AmountMaskPower(4 - section.Decimals);
    // Adding half a step rounds the magnitude, so both signs round alike. With two decimals the
    // step is 100: 12350 becomes 12400 / 100 = 124, shown as "1.24".
    const quint64 scaled = (magnitude + step / 2) / step;
    if (scaled == 0) // a negative amount that rounds to nothing shows as zero
        return AmountMaskBody(AmountMaskParse(sections[0]), 0);
    const QString body = AmountMaskBody(section, scaled);
    // The minus goes before the prefix: -5 through "$0.00" gives "-$5.00".
    return negative && !useNegative ? u'-' + body : body;
}

QString FormatPrintAmount(const QString& mask, TCurrency amount)
{
    return SuppressLeadingZeros(FormatCurrencyMask(mask, amount));
}
