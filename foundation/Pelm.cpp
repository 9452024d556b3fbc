/*
 * Cuts, pads, parses and formats the texts of records and printed lines. Amounts are 64-bit
 * integers in units of 1/10000: parseDecimal checks a text's form and scaledValue scales, rounds
 * and checks its range, while absoluteCentsDigits and the padding functions lead back to text. No
 * function keeps state between calls; those returning void write their result into a reference
 * argument.
 */
#include "foundation/Pelm.h"

#include <cmath>
#include <limits>
#include <optional>

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

constexpr QChar kBlank = u' ';
constexpr QChar kNbsp = QChar(0xA0);
constexpr QChar kPathDelimiter = u'/';

bool isBlankOrControl(QChar c) { return c.unicode() <= 32; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isUpperAscii(QChar c) { return c >= u'A' && c <= u'Z'; }
bool isLowerAscii(QChar c) { return c >= u'a' && c <= u'z'; }

// Case changes touch A to Z only, never the accented letters of Latin-1.
QChar upperAscii(QChar c) { return isLowerAscii(c) ? QChar(c.unicode() - 32) : c; }
QChar lowerAscii(QChar c) { return isUpperAscii(c) ? QChar(c.unicode() + 32) : c; }

// A longer text loses its front: count 3 turns "12345" into "345", where padRight would keep
// "123".
QString padLeft(int count, const QString& text, QChar fill)
{
    if (count <= 0)
        return {};
    if (text.size() >= count)
        return text.right(count);
    return QString(count - text.size(), fill) + text;
}

QString padRight(int count, const QString& text, QChar fill)
{
    if (count <= 0)
        return {};
    if (text.size() >= count)
        return text.left(count);
    return text + QString(count - text.size(), fill);
}

// Whole cents of the absolute value, a fraction of a cent dropped, as plain digits.
QString absoluteCentsDigits(TCurrency amount)
{
    // Negating as unsigned is defined even for the lowest 64-bit amount, which has no positive
    // signed counterpart.
    const quint64 units = amount < 0 ? 0 - quint64(amount) : quint64(amount);
    return QString::number(units / quint64(kUnitsPerCent));
}

// A plain decimal number: optional sign, digits, optional point and digits.
struct DecimalText
{
    bool negative = false;
    QString integerDigits;
    QString fractionDigits;
};

// Accepts "5", "5.", ".5" and "-5.25", with blanks around them; leftover characters, as in
// "1,000", or a lack of digits give nothing.
std::optional<DecimalText> parseDecimal(const QString& text)
{
    const QString t = TrimText(text);
    DecimalText d;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        d.negative = t[i] == u'-';
        ++i;
    }
    while (i < t.size() && isDigit(t[i]))
        d.integerDigits += t[i++];
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && isDigit(t[i]))
            d.fractionDigits += t[i++];
    }
    if (i != t.size() || (d.integerDigits.isEmpty() && d.fractionDigits.isEmpty()))
        return std::nullopt;
    return d;
}

bool hasNonZeroDigit(const QString& digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return true;
    return false;
}

// The number times 10^decimals, rounded to a whole number (halves to the even
// neighbour); nothing when it does not fit in 64 bits.
std::optional<qint64> scaledValue(const DecimalText& d, int decimals)
{
    // Fills or cuts the fraction: for two decimals "5" becomes "50" and "567" becomes "56", the 7
    // going to the rounding below.
    const QString kept = padRight(decimals, d.fractionDigits, u'0');
    const QString digits = d.integerDigits + kept;
    // The wider type holds one more digit before the test without overflow. The limit is the
    // positive maximum for both signs, so the lowest 64-bit value is refused.
    constexpr __int128 limit = std::numeric_limits<qint64>::max();
    __int128 value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    const QString dropped = d.fractionDigits.mid(decimals);
    if (!dropped.isEmpty()) {
        // At two decimals 1.125 gives 112 and an exact half; 112 is even and stays. 1.135 gives
        // 113, which goes up to 114, and 1.1251 goes up because a digit follows the 5.
        const int first = dropped[0].unicode() - u'0';
        const bool beyondHalf = hasNonZeroDigit(dropped.mid(1));
        if (first > 5 || (first == 5 && (beyondHalf || value % 2 == 1)))
            ++value;
        if (value > limit)
            return std::nullopt;
    }
    return qint64(d.negative ? -value : value);
}

QString withDashes(const QString& nineChars, std::initializer_list<int> groups)
{
    QString out;
    int at = 0;
    for (int size : groups) {
        if (!out.isEmpty())
            out += u'-';
        out += nineChars.mid(at, size);
        at += size;
    }
    return out;
}

// Other types give the empty text, which FormatW2TaxpayerId relies on to reach its placeholders.
// Callers must catch a blank TIN first, as an empty one would come out as zeros.
QString dashedTin(const QString& tinType, const QString& tin)
{
    const QString nine = PadLeftZeros(9, tin);
    if (tinType == QLatin1String("EIN"))
        return withDashes(nine, {2, 7});
    if (tinType == QLatin1String("SSN"))
        return withDashes(nine, {3, 2, 4});
    return {};
}

bool isNameLineChar(QChar c)
{
    return isUpperAscii(c) || isLowerAscii(c) || isDigit(c) || c == kBlank || c == u'&' || c == u'-';
}

bool isOnlyBlanks(const QString& text)
{
    for (QChar c : text)
        if (c != kBlank)
            return false;
    return true;
}

// Lower-cases the first letter of every " word " between two blanks; a blank may
// close one occurrence and open the next.
void lowerSmallWord(QString& text, const QString& word)
{
    const QString needle = kBlank + word + kBlank;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1))
        text[at + 1] = lowerAscii(text[at + 1]);
}

// Moves the code at position p, counted from 1, by key + p % 256 and keeps the low byte. With key
// 1, "AB" becomes "CE": 65 + 2 and 66 + 3. The byte wraps, so the opposite direction restores
// codes 0-255.
QString shiftCodes(const QString& text, int keyDirection, quint8 key)
{
    QString out(text.size(), QChar());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int shift = keyDirection * (int(key) + int((i + 1) % 256));
        out[i] = QChar(quint8(text[i].unicode() + shift));
    }
    return out;
}

} // namespace

// --- Cutting and filling ----------------------------------------------------

QString PadLeftZeros(int count, const QString& text) { return padLeft(count, text, u'0'); }
QString PadRightZeros(int count, const QString& text) { return padRight(count, text, u'0'); }
QString PadLeftSpaces(int count, const QString& text) { return padLeft(count, text, kBlank); }
QString PadRightSpaces(int count, const QString& text) { return padRight(count, text, kBlank); }

QString LeftText(const QString& text, int count) { return count <= 0 ? QString() : text.left(count); }
QString RightText(const QString& text, int count) { return count <= 0 ? QString() : text.right(count); }

// A stretch not wholly inside the text gives blanks for all of it: position 2, count 3 of "ABC"
// needs four characters and returns three blanks. Record columns thus keep their width.
QString MidText(const QString& text, int position, int count)
{
    if (count <= 0)
        return {};
    if (position < 1 || text.size() < qsizetype(position) + count - 1)
        return Spaces(count);
    return text.mid(position - 1, count);
}

QString RepeatChar(QChar character, int count) { return count <= 0 ? QString() : QString(count, character); }
QString Spaces(int count) { return RepeatChar(kBlank, count); }
QString Zeros(int count) { return RepeatChar(u'0', count); }

QString TrimText(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString JoinTrimmed(const QStringList& texts)
{
    QStringList parts;
    parts.reserve(texts.size());
    for (const QString& text : texts)
        parts << TrimText(text);
    // The outer trim removes blanks left by empty texts at the ends, not in the middle: "A", "",
    // "B" leaves two blanks between the letters.
    return TrimText(parts.join(u' '));
}

// --- Amounts and amount fields ------------------------------------------------

QString FixedToCentsField(TCurrency amount, int width)
{
    if (width <= 0)
        return {};
    const QString digits = absoluteCentsDigits(amount);
    // The sign uses one character of the width: -12.34 in width 6 is "-01234". Digits that do not
    // fit are cut from the front.
    if (amount < 0)
        return u'-' + PadLeftZeros(width - 1, digits);
    return PadLeftZeros(width, digits);
}

// Reads "1234" as 12.34, stored as 123400. A position below 1 counts as 1, and a line ending
// inside the field is read as far as it goes, unlike in MidText. A number too large for 64 bits
// also gives 0.
TCurrency CentsFieldToFixed(const QString& line, int position, int length)
{
    if (length <= 0)
        return 0;
    const QString field = line.mid(qMax(position, 1) - 1, length);
    const std::optional<DecimalText> number = parseDecimal(field);
    if (!number)
        return 0;
    // cents / 100 in units of 1/10000 is cents * 100
    return scaledValue(*number, 2).value_or(0);
}

QString FixedToAmountField(TCurrency amount, int width)
{
    if (width <= 0)
        return {};
    // The point, and a minus if there is one, come off the width before padding: for 12.34 in
    // width 8, "1234" is padded to seven characters. The minus stands before the blanks, as in "-
    // 12.34".
    const bool negative = amount < 0;
    const QString padded = PadLeftSpaces(width - (negative ? 2 : 1), absoluteCentsDigits(amount));
    const QString cents = PadLeftZeros(2, TrimText(padded.right(2)));
    const QString whole = padded.left(qMax<qsizetype>(padded.size() - 2, 0));
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.' + cents;
}

// With impliedDecimals "1234" is 12.34, stored as 123400; without it the same text is stored as
// 12340000. A point in the text overrides the flag. The empty text is 0, but one made up of blanks
// throws.
TCurrency TextToFixed(const QString& text, bool impliedDecimals)
{
    if (text.isEmpty())
        return 0;
    // A whole number read as cents: scaling by 100 at once is the same as by
    // 10000 and back by 100, and holds the widest cents amounts as well.
    const int decimals = impliedDecimals && !text.contains(u'.') ? 2 : 4;
    const std::optional<DecimalText> number = parseDecimal(text);
    const std::optional<qint64> units = number ? scaledValue(*number, decimals) : std::nullopt;
    if (!units)
        throw EConvertError(QStringLiteral("'%1' is not a valid amount").arg(text));
    return *units;
}

// Each "(" or "-" flips the sign: "$(1,234.50)" gives "-1234.5" and "(-5)" gives "5". Other
// characters are skipped, and a text without digits or with two points gives "0".
QString ParseSignedAmount(const QString& text)
{
    bool negative = false;
    QString collected;
    for (QChar c : text) {
        if (isDigit(c) || c == u'.')
            collected += c;
        else if (c == u'(' || c == u'-')
            negative = !negative;
    }
    const std::optional<DecimalText> number = parseDecimal(collected);
    if (!number)
        return QStringLiteral("0");
    QString whole = number->integerDigits;
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString fraction = number->fractionDigits;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString out = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    if (negative && out != QLatin1String("0"))
        out.prepend(u'-');
    return out;
}

QString SuppressLeadingZeros(const QString& text)
{
    // Blanks replace the zeros and commas, so the length stays the same; signs and brackets are
    // passed over: "(00,123.45)" becomes "(   123.45)".
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == u'(' || c == u')' || c == u'-')
            continue;
        if (c != u'0' && c != u',')
            break;
        out[i] = kBlank;
    }
    // A zero amount would lose the digit before its point, so one is put back: "000.00" becomes "
    // 0.00".
    if (TrimText(out) == QLatin1String(".00")) {
        const qsizetype point = out.indexOf(QLatin1String(".00"));
        if (point > 0 && out[point - 1] == kBlank)
            out[point - 1] = u'0';
    }
    return out;
}

double RoundToDecimals(int decimals, double value)
{
    const double factor = std::pow(10.0, decimals);
    const double scaled = value * factor;
    double rounded = std::round(scaled);
    // std::round takes halves away from zero, so an exact half is redone to the even neighbour:
    // 2.5 is halved to 1.25, rounded to 1 and doubled to 2, while 3.5 ends at 4.
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5)
        rounded = 2.0 * std::round(scaled / 2.0);
    return rounded / factor;
}

double SmallerOf(double a, double b) { return a > b ? b : a; }

int SignOf(qint64 value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

QString PickDecimalMask(const QString& maskWithDecimals, const QString& maskWithoutDecimals,
                        float value)
{
    return value == std::trunc(value) ? maskWithoutDecimals : maskWithDecimals;
}

// --- Line splitting -------------------------------------------------------------

void SplitCsvLine(const QString& line, QStringList& fields)
{
    // Quotes switch comma splitting off and on and are themselves dropped, doubled ones too. An
    // empty line gives no fields rather than one empty field.
    fields.clear();
    if (line.isEmpty())
        return;
    bool insideQuotes = false;
    QString field;
    for (QChar c : line) {
        // Must come before the trim, which strips codes up to 32 and would leave a no-break space.
        if (c == kNbsp)
            c = kBlank;
        if (c == u'"') {
            insideQuotes = !insideQuotes;
        } else if (c == u',' && !insideQuotes) {
            fields.append(TrimText(field));
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it; "a,,b," therefore gives four fields, the last one
    // empty.
    fields.append(TrimText(field));
}

// --- Small text utilities -----------------------------------------------------

QString AddTrailingBackslash(const QString& path)
{
    return path.endsWith(kPathDelimiter) ? path : path + kPathDelimiter;
}

QString RemoveTrailingBackslash(const QString& path)
{
    return path.endsWith(kPathDelimiter) ? path.chopped(1) : path;
}

QString AddTrailingPeriod(const QString& text)
{
    return text.endsWith(u'.') ? text : text + u'.';
}

QString RemoveTrailingBar(const QString& text)
{
    return text.endsWith(u'|') ? text.chopped(1) : text;
}

void DollarToSpace(QString& text)
{
    const qsizetype at = text.indexOf(u'$');
    if (at >= 0)
        text[at] = kBlank;
}

void RemoveCommas(QString& text) { text.remove(u','); }

QString RemoveBlanks(const QString& text) { return QString(text).remove(kBlank); }

QString RemoveAmpersands(const QString& text) { return QString(text).remove(u'&'); }

void NbspToSpace(QString& text) { text.replace(kNbsp, kBlank); }

void KeepDigits(QString& text)
{
    // A blank field keeps its blanks and its length, whereas a text of other non-digits becomes
    // empty.
    if (isOnlyBlanks(text))
        return;
    QString digits;
    for (QChar c : text)
        if (isDigit(c))
            digits += c;
    text = digits;
}

bool IsNotBlank(const QString& text) { return !TrimText(text).isEmpty(); }

void SetLengthToNul(QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
}

// --- TIN, name, address and phone formatting ------------------------------------

QString FormatTaxpayerId(const QString& tinType, const QString& tin, bool noDashes)
{
    // A blank TIN leaves before the zero-filling. noDashes also wins over the type, so an N/A TIN
    // is then returned as it is.
    if (!IsNotBlank(tin) || noDashes)
        return tin;
    if (tinType == QLatin1String("EIN") || tinType == QLatin1String("SSN"))
        return dashedTin(tinType, tin);
    if (tinType == QLatin1String("N/A"))
        return {};
    return tin;
}

// The N/A test comes before noDashes here, unlike in FormatTaxpayerId. An EIN is shown in full; an
// SSN keeps its last four digits, "123456789" giving "XXX-XX-6789".
QString FormatMaskedTaxpayerId(const QString& tinType, const QString& tin, bool noDashes)
{
    if (!IsNotBlank(tin))
        return tin;
    if (tinType == QLatin1String("N/A"))
        return {};
    if (tinType == QLatin1String("EIN"))
        return FormatTaxpayerId(tinType, tin, noDashes);
    if (tinType == QLatin1String("SSN")) {
        const QString lastFour = PadLeftZeros(9, tin).mid(5);
        return (noDashes ? QStringLiteral("XXXXX") : QStringLiteral("XXX-XX-")) + lastFour;
    }
    return tin;
}

QString FormatW2TaxpayerId(const QString& tinType, const QString& tin, bool keepBlank,
                           bool appliedFor, bool noDashes)
{
    // A blank TIN counts as none: zero-filling blanks would print a broken number.
    QString result;
    if (noDashes)
        result = tin;
    else if (IsNotBlank(tin))
        result = dashedTin(tinType, tin);
    // Without noDashes, a type other than EIN or SSN arrives here empty. keepBlank lets a blank
    // result through; otherwise a placeholder takes its place.
    if (IsNotBlank(result) || keepBlank)
        return result;
    return appliedFor ? QStringLiteral("APPLIED FOR") : QStringLiteral("000-00-0000");
}

bool IsInvalidTaxpayerId(const QString& tin)
{
    const QString trimmed = TrimText(tin);
    if (trimmed.size() >= 1 && trimmed.size() <= 8)
        return true;
    if (tin.size() == 9 && isDigit(tin[0]) && tin.count(tin[0]) == 9)
        return true;
    // Checks nine characters at most, so a dash among them makes the TIN invalid but later
    // characters do not count. A blank TIN passes.
    for (QChar c : trimmed.left(9))
        if (!isDigit(c))
            return true;
    return false;
}

QString FormatCityStateZip(const QString& city, const QString& state, const QString& zip,
                           const QString& zipExtension, int maxWidth)
{
    const QString c = TrimText(city);
    const QString s = TrimText(state);
    const QString z = TrimText(zip);
    const QString ext = TrimText(zipExtension);
    // Without a state the dash goes too: the ZIP follows the city after one blank, and the
    // extension follows the ZIP directly.
    const QString separator = s.isEmpty() ? QString() : QStringLiteral(" ");
    const QString dash = s.isEmpty() ? QString() : QStringLiteral("-");
    const QString base = c + separator + s + kBlank + z;
    // A line without an extension never ends in a dash.
    if (ext.isEmpty())
        return base;
    if (maxWidth <= 0)
        return base + dash + ext;
    const qsizetype counted = c.size() + separator.size() + s.size() + z.size() + dash.size() + ext.size();
    if (counted <= maxWidth)
        return base + dash + ext;
    // One character too many is saved by leaving out the dash; beyond that the extension is
    // dropped whole. The city is not cut here.
    if (counted == maxWidth + 1)
        return base + ext;
    return base;
}

QString FormatCityStateZip32(const QString& city, const QString& state, const QString& zip,
                             const QString& zipExtension)
{
    constexpr int width = 32;
    QString c = TrimText(city);
    const QString ext = TrimText(zipExtension);
    const qsizetype needed = ext.size() + c.size() + (ext.isEmpty() ? 0 : 1) + 10;
    // The city gives up the excess so that the extension can stay: 20 letters and a four-character
    // extension need 4 + 20 + 1 + 10 = 35, so 17 letters remain.
    if (needed > width)
        c = LeftText(c, int(c.size() - (needed - width)));
    return FormatCityStateZip(c, TrimText(state), TrimText(zip), ext, width);
}

QString FormatCityStateZip40(const QString& city, const QString& state, const QString& zip,
                             const QString& zipExtension)
{
    return FormatCityStateZip(city, state, zip, zipExtension, 40);
}

QString FormatCityStateZipFull(const QString& city, const QString& state, const QString& zip,
                               const QString& zipExtension)
{
    return FormatCityStateZip(city, state, zip, zipExtension, 0);
}

QString FormatPhoneNumber(const QString& phone)
{
    // Characters are counted as given, dashes and blanks included. Seven become "555-1234", ten
    // "555-555-1234", and anything past the tenth follows a slash; other lengths come back
    // unchanged.
    if (phone.size() == 7)
        return phone.left(3) + u'-' + phone.mid(3);
    if (phone.size() < 10)
        return phone;
    const QString number = phone.left(3) + u'-' + phone.mid(3, 3) + u'-' + phone.mid(6, 4);
    if (phone.size() == 10)
        return number;
    return number + u'/' + phone.mid(10);
}

QString CapitalizeWords(const QString& text, bool enabled)
{
    if (!enabled)
        return text;
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == kBlank || out[i - 1] == u'.')
            out[i] = upperAscii(out[i]);
    // The search needs a blank on both sides, so the first and last words keep their capitals:
    // "the art of the" becomes "The Art of The".
    static const char* const smallWords[] = {"An", "And", "For", "In", "Of", "Or", "The", "To", "With"};
    for (const char* word : smallWords)
        lowerSmallWord(out, QLatin1String(word));
    return out;
}

QString ProperCase(const QString& text)
{
    // CapitalizeWords leaves capitals inside words alone, so everything is lowered first: "END OF
    // YEAR" becomes "End of Year".
    QString lower = text;
    for (QChar& c : lower)
        c = lowerAscii(c);
    return CapitalizeWords(lower, true);
}

QString MakePossessive(const QString& name)
{
    if (name.isEmpty())
        return name;
    return name.endsWith(u'S') || name.endsWith(u's') ? name + u'\'' : name + QStringLiteral("'s");
}

// One blank replaces each character that isNameLineChar refuses, accented letters included, so the
// length stays: "A.B/C" becomes "A B C".
void BlankInvalidNameChars(QString& name)
{
    if (isOnlyBlanks(name))
        return;
    for (QChar& c : name)
        if (!isNameLineChar(c))
            c = kBlank;
}

// --- TIN scrambler ------------------------------------------------------------------

QString ScrambleText(const QString& text, quint8 key) { return shiftCodes(text, +1, key); }

// Needs the key given to ScrambleText and the text from its first character, because the shift
// depends on the position.
QString UnscrambleText(const QString& text, quint8 key) { return shiftCodes(text, -1, key); }
