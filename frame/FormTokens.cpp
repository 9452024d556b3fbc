/*
 * Replaces the "~" tokens in a form image's texts with values from the return, the client and the
 * form's own callbacks. PlayFormToken and FormTokenText look a text up with FindFormToken, then
 * FormTokenValue applies the conditions that empty a token and passes the rest to
 * FormTokenKindValue. There, amounts go through the amount formatter and other kinds through a
 * switch. The FormReturn functions read the current record and treat a missing dataset, column or
 * value as empty, false or zero. Most callbacks in TFormTokenSources may be unset, so they are
 * tested before the call.
 */
#include "frame/FormTokens.h"

#include <QHash>
#include <QPainter>
#include <QPen>

#include "foundation/Pelm.h"
#include "frame/GridPrinter.h"
#include "frame/PrintedValues.h"
#include "platform/DataSet.h"
#include "platform/Field.h"
#include "platform/FormImagePlayer.h"


namespace {

// An unset box still prints a character, the comma, whereas FormTokenMark prints nothing when its
// flag is off.
QString FormTokenCheck(bool on) { return on ? QStringLiteral("+") : QStringLiteral(","); }

// A cut of 0 or less means the whole text.
QString FormTokenCut(const QString& text, int cut) { return cut > 0 ? LeftText(text, cut) : text; }

// Line "n" of a block, empty outside it.
template <int N>
QString FormTokenLine(const QString (&lines)[N], const char* field)
{
    // The line number is written in the token's Field and counts from 1, so "3" reads lines[2].
    // Text that is no number converts to 0 and gives an empty line.
    const int line = QByteArray(field).toInt();
    return line >= 1 && line <= N ? lines[line - 1] : QString();
}

QString FormTokenStatePair(const TFormTokenSources& sources, const TFormToken& token)
{
    const QStringList fields = QString::fromLatin1(token.Field).split(u',');
    const QString state = FormReturnText(sources, fields.value(0));
    // A blank state drops the whole pair, even if the second field has a value, so no lone slash
    // prints. With "OH" and "123" the result is "OH/123", and the cut applies to that joined text.
    if (TrimText(state).isEmpty())
        return {};
    return FormTokenCut(state + u'/' + FormReturnText(sources, fields.value(1)), token.Cut);
}

QString FormTokenMark(bool on) { return on ? QStringLiteral("X") : QString(); }

QStringList FormTokenFields(const TFormToken& token) { return QString::fromLatin1(token.Field).split(u','); }

bool FormTokenClientFlag(const TFormTokenSources& sources, const QString& field)
{
    return sources.ClientFlag && sources.ClientFlag(field);
}

QString FormTokenFirstTrue(const TFormToken& token, const TFormTokenSources& sources)
{
    const QStringList fields = FormTokenFields(token);
    const QStringList values = QString::fromLatin1(token.Value).split(u',');
    // Field and Value are parallel comma lists: with Field "A,B" and Value "1,2", a record where
    // only B is true prints "2". The first true flag wins, and a flag without a matching value
    // prints nothing.
    for (int i = 0; i < fields.size(); ++i)
        if (FormReturnFlag(sources, fields[i].trimmed()))
            return values.value(i);
    return {};
}

QString FormTokenJoined(const TFormToken& token, const TFormTokenSources& sources)
{
    QStringList parts;
    for (const QString& field : FormTokenFields(token))
        parts << FormReturnText(sources, field.trimmed());
    // The cut is made after the joining, so it limits the whole line and not its parts.
    return FormTokenCut(JoinTrimmed(parts), token.Cut);
}

QString FormTokenWageTin(const TFormToken& token, const TFormTokenSources& sources)
{
    // With truncation on, this kind prints nothing, unlike ReturnTin, which prints a masked
    // number.
    if (sources.TruncateTin)
        return {};
    // Field names the two flags for the formatter, in order; the type and number come from fixed
    // columns. value() yields an empty name when the second flag is left out.
    const QStringList flags = FormTokenFields(token);
    return FormatW2TaxpayerId(FormReturnText(sources, QStringLiteral("TINType")),
                              FormReturnText(sources, QStringLiteral("TIN")),
                              FormReturnFlag(sources, flags.value(0)), FormReturnFlag(sources, flags.value(1)),
                              sources.SuppressDashes);
}

QString FormTokenClient(const TFormTokenSources& sources, const QString& field)
{
    return sources.ClientText ? sources.ClientText(field) : QString();
}

bool FormTokenEmptied(const TFormToken& token, const TFormTokenSources& sources)
{
    // A null UnlessClientFlag means no such condition. Either condition alone is enough to empty
    // the token.
    if (token.UnlessClientFlag && FormTokenClientFlag(sources, QString::fromLatin1(token.UnlessClientFlag)))
        return true;
    return token.UnlessSetting == TTokenSetting::SuppressControlNumber && sources.SuppressControlNumber;
}

// Both amounts of a pair print as soon as either is not zero, whatever the zero rule.
QString FormTokenPairAmount(const TFormToken& token, const TFormTokenSources& sources)
{
    // For pair kinds Value holds the name of the other field, not a text to print. Field is the
    // amount that prints; the other one only helps decide whether it does.
    const QString mine = QString::fromLatin1(token.Field);
    const QString other = QString::fromLatin1(token.Value);
    const bool own = token.Kind == TFormTokenKind::OwnAmountIfEither;
    // Both amounts are read from the same source: the form's OwnAmount callback for
    // OwnAmountIfEither, otherwise the return.
    const auto amount = [&](const QString& field) {
        if (own)
            return sources.OwnAmount ? sources.OwnAmount(field) : TCurrency(0);
        return FormReturnAmount(sources, field);
    };
    return sources.Amounts ? sources.Amounts->FormatAmountIfEither(QString::fromLatin1(token.Mask), amount(mine),
                                                                   amount(other))
                           : QString();
}

// The year of a wage statement's correction, with the client's territory.
QString FormTokenYearAndTerritory(const TFormToken& token, const TFormTokenSources& sources)
{
    const QString code = FormTokenClient(sources, QStringLiteral("MMREFTaxCode")).trimmed();
    static const QHash<QString, QString> territories{{QStringLiteral("V"), QStringLiteral("VI")},
                                                     {QStringLiteral("G"), QStringLiteral("GU")},
                                                     {QStringLiteral("S"), QStringLiteral("AS")},
                                                     {QStringLiteral("N"), QStringLiteral("CM")}};
    const int year = FormReturnText(sources, QString::fromLatin1(token.Field)).trimmed().toInt();
    // A code that is not in the table adds nothing: 2023 with code "V" prints "2023 / W-2VI", and
    // with no code "2023 / W-2".
    return QString::number(year) + QStringLiteral(" / W-2") + territories.value(code);
}

// The picture an amount of the token prints through: a decimal's follows its fraction.
QString FormTokenMask(const TFormToken& token, const TFormTokenSources& sources)
{
    if (token.Kind == TFormTokenKind::Decimal)
        return PrintedDecimalMask(token.Mask, token.WholeMask, FormReturnField(sources, token.Field));
    return QString::fromLatin1(token.Mask);
}

// An amount and its tag, or nothing at all for none.
QString FormTokenSuffixedAmount(const TFormToken& token, const TFormTokenSources& sources)
{
    const TCurrency amount = FormReturnAmount(sources, QString::fromLatin1(token.Field));
    // Leaves before the tag is added, so a zero amount does not print a tag on its own.
    if (amount == 0 || !sources.Amounts)
        return {};
    return sources.Amounts->FormatAmount(QString::fromLatin1(token.Mask), amount) + QLatin1String(token.Value);
}

QString FormTokenPrefixedText(const TFormToken& token, const TFormTokenSources& sources)
{
    const QString text = FormReturnText(sources, QString::fromLatin1(token.Field));
    // The test trims but the output does not: a blank field drops the prefix too, while other text
    // keeps its spaces.
    return TrimText(text).isEmpty() ? QString() : QLatin1String(token.Value) + text;
}

QString FormTokenStreetApartment(const TFormToken& token, const TFormTokenSources& sources)
{
    const QString street = TrimText(FormReturnText(sources, QStringLiteral("Street")));
    const QString apartment = FormReturnText(sources, QStringLiteral("Apartment"));
    // The separator in Value is added only when there is an apartment. With Value " #", street "12
    // Elm St" and apartment "4B" print as "12 Elm St #4B".
    if (TrimText(apartment).isEmpty())
        return FormTokenCut(street, token.Cut);
    return FormTokenCut(street + QLatin1String(token.Value) + apartment, token.Cut);
}

QString FormTokenCityLineFull(const TFormTokenSources& sources)
{
    const auto text = [&sources](const char* field) { return FormReturnText(sources, QLatin1String(field)); };
    // For a foreign address the third street line stands in for the whole city line, and city,
    // state and zip are ignored.
    if (FormReturnFlag(sources, QStringLiteral("Foreign")))
        return text("Street3");
    return FormatCityStateZipFull(text("City"), text("State"), text("Zip"), text("ZipExt"));
}

// A count of none prints nothing.
QString FormTokenCount(const TField* field)
{
    return field && !field->IsNull() && field->AsLargeInt() != 0 ? PrintedWhole(field) : QString();
}

QString FormTokenKindValue(const TFormToken& token, const TFormTokenSources& sources)
{
    using enum TFormTokenKind;
    const QString field = QString::fromLatin1(token.Field);
    // Pairs are taken first because FormTokenAmount has no amount for them, and the switch below
    // would print them as empty.
    if (token.Kind == AmountIfEither || token.Kind == OwnAmountIfEither)
        return FormTokenPairAmount(token, sources);
    // Any kind that yields an amount is finished in this block. Whole, Decimal and Count get here
    // only when they have a mask; without one they go on to the switch and print as text.
    if (const std::optional<TCurrency> amount = FormTokenAmount(token, sources)) {
        if (!sources.Amounts)
            return QString();
        // A decision on zeros exists only for the Amount kind. The other amounts, and Amount when
        // no decision is given, leave zeros to FormatAmount's own rule.
        if (const std::optional<bool> zeroShown = FormTokenZeroShown(token, sources))
            return sources.Amounts->FormatAmountShowZero(FormTokenMask(token, sources), *zeroShown, *amount);
        return sources.Amounts->FormatAmount(FormTokenMask(token, sources), *amount);
    }
    switch (token.Kind) {
    case Text: return FormTokenCut(FormReturnText(sources, field), token.Cut);
    case Amount:
    case ClientAmount:
    case OwnAmount: return {};
    case XMark: return FormTokenMark(AnyFlag(field, [&](const QString& f) { return FormReturnFlag(sources, f); }));
    // The callback is tested before AnyFlag because calling an empty std::function throws.
    case ClientXMark: return FormTokenMark(sources.ClientFlag && AnyFlag(field, sources.ClientFlag));
    case ClientEquals: return FormTokenMark(FormTokenClient(sources, field) == QLatin1String(token.Value));
    case FirstTrue: return FormTokenFirstTrue(token, sources);
    case Joined: return FormTokenJoined(token, sources);
    case WageTin: return FormTokenWageTin(token, sources);
    // The payer's counterpart of WageTin: type and number come from the client, Field names a
    // single client flag, and truncation is not applied.
    case WagePayerTin:
        return FormatW2TaxpayerId(FormTokenClient(sources, QStringLiteral("TINType")),
                                  FormTokenClient(sources, QStringLiteral("TIN")), FormTokenClientFlag(sources, field),
                                  false, sources.SuppressDashes);
    case ClientEin: return FormatTaxpayerId(QStringLiteral("EIN"), FormTokenClient(sources, field), sources.SuppressDashes);
    case Check: return FormTokenCheck(AnyFlag(field, [&](const QString& f) { return FormReturnFlag(sources, f); }));
    // The reverse of Check: the box is set when none of the listed flags is true, which includes
    // fields that are missing or null.
    case CheckClear: return FormTokenCheck(!AnyFlag(field, [&](const QString& f) { return FormReturnFlag(sources, f); }));
    case ClientText: return sources.ClientText ? FormTokenCut(sources.ClientText(field), token.Cut) : QString();
    case ClientCheck: return FormTokenCheck(sources.ClientFlag && AnyFlag(field, sources.ClientFlag));
    case StatePair: return FormTokenStatePair(sources, token);
    case PayerLine: return sources.Payer ? FormTokenCut(FormTokenLine(sources.Payer->Lines, token.Field), token.Cut) : QString();
    case PayerTelephone: return sources.PayerTelephone ? sources.PayerTelephone() : QString();
    case ClientTin:
        return sources.ClientText ? FormatTaxpayerId(sources.ClientText(QStringLiteral("TINType")),
                                                     sources.ClientText(QStringLiteral("TIN")), sources.SuppressDashes)
                                  : QString();
    case ReturnTin: {
        const QString type = FormReturnText(sources, QStringLiteral("TINType"));
        const QString tin = FormReturnText(sources, QStringLiteral("TIN"));
        // TruncateTin swaps the formatter here, so a masked number still prints in place of the
        // full one.
        return sources.TruncateTin ? FormatMaskedTaxpayerId(type, tin, sources.SuppressDashes)
                                   : FormatTaxpayerId(type, tin, sources.SuppressDashes);
    }
    case RecipientLine: return sources.Recipient ? FormTokenLine(sources.Recipient->Lines, token.Field) : QString();
    case SecondLine: return sources.Second ? FormTokenLine(sources.Second->Lines, token.Field) : QString();
    case IndiciaLine: return sources.Indicia ? FormTokenLine(sources.Indicia->Lines, token.Field) : QString();
    case Barcode: return sources.Barcode ? sources.Barcode() : QString();
    // EDeliveryPort acts as a switch for this token; the text itself comes from the field that
    // EDeliveryField names.
    case EDelivery: return sources.EDeliveryPort ? FormReturnText(sources, sources.EDeliveryField) : QString();
    // The form's callback receives the token's own name from the table, not its Field, and tells
    // its tokens apart by that.
    case Own: return sources.Own ? sources.Own(QString::fromLatin1(token.Token)) : QString();
    case AmountIfEither:
    case OwnAmountIfEither: return {};
    case YearAndTerritory: return FormTokenYearAndTerritory(token, sources);
    case Ssn: return FormatTaxpayerId(QStringLiteral("SSN"), FormReturnText(sources, field), sources.SuppressDashes);
    case TruncatedSsn: return PrintedSsn(FormReturnText(sources, field), sources.TruncateTin, sources.SuppressDashes);
    case Date: return PrintedDate(FormReturnField(sources, token.Field));
    case Whole: return PrintedWhole(FormReturnField(sources, token.Field));
    case Decimal: return PrintedDecimal(FormReturnField(sources, token.Field));
    case Count: return FormTokenCount(FormReturnField(sources, token.Field));
    // The listed fields are summed before the test, so 5 and -5 count as zero and print nothing.
    case TextIfNonZero: return FormReturnAmount(sources, field) != 0 ? QString::fromLatin1(token.Value) : QString();
    // Cut serves as the width to pad to for this kind, not as a limit on the length.
    case Padded: return PadLeftSpaces(token.Cut, FormReturnText(sources, field));
    case SuffixedAmount: return FormTokenSuffixedAmount(token, sources);
    case PrefixedText: return FormTokenPrefixedText(token, sources);
    case StreetApartment: return FormTokenStreetApartment(token, sources);
    case CityLineFull: return FormTokenCityLineFull(sources);
    }
    return {};
}

} // namespace

QString FormTokenValue(const TFormToken& token, const TFormTokenSources& sources)
{
    if (FormTokenEmptied(token, sources))
        return QString();
    if (!sources.Uncut || token.Cut == 0)
        return FormTokenKindValue(token, sources);
    // The table row is constant and shared by all records, so the cut is removed on a copy.
    TFormToken whole = token;
    whole.Cut = 0;
    return FormTokenKindValue(whole, sources);
}

std::optional<bool> FormTokenZeroShown(const TFormToken& token, const TFormTokenSources& sources)
{
    // No value means that the zero-by-code rule does not apply to this kind, which differs from
    // false, a decision against showing the zero.
    if (token.Kind != TFormTokenKind::Amount)
        return std::nullopt;
    return ZeroShownByCode(sources.ZeroByCode, QString::fromLatin1(token.Field), sources.Return);
}

std::optional<TCurrency> FormTokenAmount(const TFormToken& token, const TFormTokenSources& sources)
{
    const QString field = QString::fromLatin1(token.Field);
    switch (token.Kind) {
    case TFormTokenKind::Amount: return FormReturnAmount(sources, field);
    case TFormTokenKind::ClientAmount: return sources.ClientAmount ? sources.ClientAmount(field) : TCurrency(0);
    case TFormTokenKind::OwnAmount: return sources.OwnAmount ? sources.OwnAmount(field) : TCurrency(0);
    case TFormTokenKind::Count:
        // Mask is read without a null test, so a token of these kinds needs at least an empty
        // string. A Count with a mask becomes an amount, and its zero then follows the formatter
        // instead of FormTokenCount, which prints none.
        if (!*token.Mask)
            return std::nullopt;
        [[fallthrough]];
    case TFormTokenKind::Whole:
    case TFormTokenKind::Decimal:
        // Through a picture the number is an amount (an empty field a zero); without one, a text.
        if (!*token.Mask)
            return std::nullopt;
        return PrintedNumberAmount(FormReturnField(sources, token.Field)).value_or(0);
    default: return std::nullopt;
    }
}

TField* FormReturnField(const TFormTokenSources& sources, const char* field)
{
    // Gives null for no dataset and for an empty name as well as for an unknown column, so callers
    // must expect null. The name itself must not be a null pointer.
    return sources.Return && *field ? sources.Return->FindField(QLatin1String(field)) : nullptr;
}

QString FormReturnText(const TFormTokenSources& sources, const QString& field)
{
    if (!sources.Return || field.isEmpty())
        return {};
    TField* found = sources.Return->FindField(field);
    // A null value reads as empty text, the same as a column that the table does not have.
    return found && !found->IsNull() ? found->AsString() : QString();
}

bool FormReturnFlag(const TFormTokenSources& sources, const QString& field)
{
    TField* found = sources.Return ? sources.Return->FindField(field) : nullptr;
    return found && !found->IsNull() && found->AsBoolean();
}

TCurrency FormReturnAmount(const TFormTokenSources& sources, const QString& fields)
{
    TCurrency sum = 0;
    // Field may list several columns: "A,B" holding 100 and 25.50 gives 125.50. Missing or null
    // columns add 0, and empty names between commas are skipped.
    for (const QString& field : fields.split(u',', Qt::SkipEmptyParts)) {
        TField* found = sources.Return ? sources.Return->FindField(field.trimmed()) : nullptr;
        sum += found && !found->IsNull() ? found->AsCurrency() : 0;
    }
    return sum;
}

bool AnyFlag(const QString& fields, const std::function<bool(const QString&)>& flag)
{
    // Stops at the first true flag, so later names are not asked for. An empty list gives false.
    for (const QString& field : fields.split(u',', Qt::SkipEmptyParts))
        if (flag(field.trimmed()))
            return true;
    return false;
}

const TFormToken* FindFormToken(std::span<const TFormToken> formTokens, const QString& text, bool common)
{
    // The whole text must be the token; one inside a longer text is not found. Texts without the
    // leading "~" are turned away before any table is searched.
    if (!text.startsWith(u'~'))
        return nullptr;
    // Only the image's text is made upper case, so tokens must stand in the tables in capitals to
    // be matched. The result points into the table's storage.
    const QString key = text.toUpper();
    // The form's own table first: it may give a common token another value.
    for (std::span<const TFormToken> table : {formTokens, common ? CommonFormTokens() : std::span<const TFormToken>()})
        for (const TFormToken& token : table)
            if (key == QLatin1String(token.Token))
                return &token;
    return nullptr;
}

QString FormTokenText(std::span<const TFormToken> formTokens, const QString& text, const TFormTokenSources& sources)
{
    const TFormToken* token = FindFormToken(formTokens, text, sources.CommonTokens);
    // A text that matches no token is returned unchanged, including one that starts with "~". A
    // barcode token comes back as its letters, since there is no painter to draw with here.
    return token ? FormTokenValue(*token, sources) : text;
}

std::optional<QString> PlayFormToken(const TFormImageText& element, QPainter& painter,
                                     std::span<const TFormToken> formTokens, const TFormTokenSources& sources)
{
    const TFormToken* token = FindFormToken(formTokens, element.Text, sources.CommonTokens);
    if (!token)
        return element.Text;
    const QString value = FormTokenValue(*token, sources);
    // For a barcode the value is drawn here as bars, and the empty result tells the caller that no
    // text is left to draw.
    if (token->Kind != TFormTokenKind::Barcode)
        return value;
    DrawBarcodeBars(painter, element, value);
    return std::nullopt;
}

void DrawBarcodeBars(QPainter& painter, const TFormImageText& element, const QString& bars)
{
    if (bars.isEmpty())
        return;
    // The bars stand on the text's baseline and are as tall as its font.
    const double height = element.Font.pixelSize() > 0 ? element.Font.pixelSize() : element.Font.pointSizeF();
    const double pitch = height * 0.31; // 65 bars about twenty times as long as they are tall
    const double width = pitch * 0.45;
    painter.save();
    // Without this, the painter's pen would outline the rectangles and make the narrow bars wider.
    painter.setPen(Qt::NoPen);
    painter.setBrush(element.Color);
    for (int i = 0; i < bars.size(); ++i) {
        const QChar bar = bars[i].toUpper();
        // Each bar starts as the middle third and is then extended. At a height of 24 that is 8 to
        // 16; A reaches up from 0 to 16, D down from 8 to 24, and F spans 0 to 24. Other letters
        // keep the middle third.
        double top = height / 3, bottom = 2 * height / 3; // the tracker
        if (bar == u'A' || bar == u'F')
            top = 0;
        if (bar == u'D' || bar == u'F')
            bottom = height;
        const double x = element.Position.x() + i * pitch;
        // Position is on the baseline and y grows downwards, so subtracting the height gives the
        // top from which the bar offsets count.
        const double base = element.Position.y() - height;
        painter.drawRect(QRectF(x, base + top, width, bottom - top));
    }
    painter.restore();
}
