/*
 * Turns one return into text on the printer's grid, item by item from the form's table. For each
 * item PrintCopyA first settles whether a zero is to be left out, then has the text made, and
 * takes the type size from that text and the place from the item. The values come from the token
 * sources, whose payer, recipient, second block and client callbacks may be absent; an item that
 * needs an absent one gets empty text. Nothing is kept between calls, so the order of the items
 * matters only for the order of printing.
 */
#include "frame/CopyALayout.h"

#include "foundation/AmountMask.h"
#include "foundation/Pelm.h"
#include "frame/GridPrinter.h"
#include "frame/PrintedValues.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

QString CopyAMark(bool on) { return on ? QStringLiteral("X") : QString(); }

// A Field may name several fields with commas between them: a StatePair reads the first as the
// state and the second as its number.
QStringList CopyAFields(const TCopyAItem& item) { return QString::fromLatin1(item.Field).split(u','); }

template <int N>
QString CopyABlockLine(const QString (&lines)[N], const char* field)
{
    // A Field that is not a number converts to 0, which falls outside 1..N and gives empty text,
    // as a line past the block does.
    const int line = QByteArray(field).toInt();
    return line >= 1 && line <= N ? lines[line - 1] : QString();
}

// Street "12 Main St" with apartment "4B" gives "12 Main St #4B", cut at 40 characters. A street
// without an apartment, or one wanted alone, goes back as stored, neither trimmed nor cut.
QString CopyAStreet(const TFormTokenSources& sources)
{
    const QString street = FormReturnText(sources, QStringLiteral("Street"));
    const QString apartment = FormReturnText(sources, QStringLiteral("Apartment"));
    if (sources.StreetAlone || TrimText(apartment).isEmpty())
        return street;
    return LeftText(TrimText(street) + QStringLiteral(" #") + apartment, 40);
}

// Another block's fields come without the ZIP's extension field.
QString CopyACity(const TCopyAItem& item, const TFormTokenSources& sources)
{
    // A Field "A|B|C|D" names, in this order, the line of a foreign address, the city, the state
    // and the ZIP. An empty Field means the recipient's own Street3, City, State and Zip.
    const QStringList named = *item.Field ? CopyAFields(item).first().split(u'|') : QStringList();
    const auto text = [&](int at, const char* recipient) {
        return FormReturnText(sources, named.isEmpty() ? QString::fromLatin1(recipient) : named.value(at));
    };
    if (FormReturnFlag(sources, QStringLiteral("Foreign")))
        return text(0, "Street3");
    return FormatCityStateZip40(text(1, "City"), text(2, "State"), text(3, "Zip"),
                                named.isEmpty() ? FormReturnText(sources, QStringLiteral("ZipExt")) : QString());
}

// A field that is absent or null counts as 0, so the zero rule applies to it too.
qint64 CopyACount(const TFormTokenSources& sources, const QString& field)
{
    TField* found = sources.Return ? sources.Return->FindField(field) : nullptr;
    return found && !found->IsNull() ? found->AsLargeInt() : 0;
}

// A whole number or a decimal through the item's picture; nothing without one.
bool CopyAIsPictureNumber(const TCopyAItem& item)
{
    return (item.Kind == TCopyAKind::Whole || item.Kind == TCopyAKind::Decimal) && *item.Mask;
}

// With a picture, a number that gives no amount prints as zero through that picture. Without one,
// the field goes to the plain form instead. CopyAIsZero makes the same split, so the two must keep
// using the same test.
QString CopyANumber(const TCopyAItem& item, const TFormTokenSources& sources)
{
    const TField* field = FormReturnField(sources, item.Field);
    if (CopyAIsPictureNumber(item)) {
        const QString mask = item.Kind == TCopyAKind::Decimal ? PrintedDecimalMask(item.Mask, item.WholeMask, field)
                                                              : QString::fromLatin1(item.Mask);
        return FormatPrintAmount(mask, PrintedNumberAmount(field).value_or(0));
    }
    return item.Kind == TCopyAKind::Decimal ? PrintedDecimal(field) : PrintedWhole(field);
}

// The token a Token item names, with the item's mask when it has one.
std::optional<TFormToken> CopyAToken(const TCopyAItem& item, const TFormTokenSources& sources)
{
    const TFormToken* found = FindFormToken(sources.Tokens, QString::fromLatin1(item.Field), sources.CommonTokens);
    if (!found)
        return std::nullopt;
    // Works on a copy, so the item's mask holds for this item alone and the shared token table
    // keeps its own.
    TFormToken token = *found;
    if (*item.Mask)
        token.Mask = item.Mask;
    return token;
}

// Tells whether the zero rule concerns the item at all. Marks, texts, addresses and numbers
// without a picture answer false and so go on to be printed; a token that is not found does too,
// with empty text.
bool CopyAIsZero(const TCopyAItem& item, const TFormTokenSources& sources)
{
    const QString field = QString::fromLatin1(item.Field);
    if (item.Kind == TCopyAKind::Token) {
        const std::optional<TFormToken> token = CopyAToken(item, sources);
        return token && FormTokenAmount(*token, sources) == TCurrency(0);
    }
    if (item.Kind == TCopyAKind::Amount)
        return FormReturnAmount(sources, field) == 0;
    if (CopyAIsPictureNumber(item))
        return PrintedNumberAmount(FormReturnField(sources, item.Field)).value_or(0) == 0;
    return item.Kind == TCopyAKind::Count && CopyACount(sources, field) == 0;
}

// An amount whose zero follows the return's code, directly or through its token.
std::optional<bool> CopyAZeroShown(const TCopyAItem& item, const TFormTokenSources& sources)
{
    // No value means that the return's code has no say, and the printer's setting decides.
    if (item.Kind == TCopyAKind::Token) {
        const std::optional<TFormToken> token = CopyAToken(item, sources);
        return token ? FormTokenZeroShown(*token, sources) : std::nullopt;
    }
    if (item.Kind == TCopyAKind::Amount)
        return ZeroShownByCode(sources.ZeroByCode, QString::fromLatin1(item.Field), sources.Return);
    return std::nullopt;
}

// The zero rule of the forms printer: nothing for 0 while zeros are suppressed.
bool CopyAZeroPrints(const TCopyAItem& item, const TGridPrinter& grid, const TFormTokenSources& sources)
{
    // Asked for zero items alone. The order is the precedence: NonZeroOnly beats the return's
    // code, and the code beats the printer's SuppressZero.
    if (item.NonZeroOnly)
        return false;
    if (const std::optional<bool> shown = CopyAZeroShown(item, sources))
        return *shown;
    return !grid.Settings().SuppressZero;
}

bool CopyAPrints(const TCopyAItem& item, const TFormTokenSources& sources)
{
    switch (item.When) {
    case TCopyAWhen::Always: return true;
    case TCopyAWhen::FedCopyA: return sources.FedCopyA;
    case TCopyAWhen::NotFedCopyA: return !sources.FedCopyA;
    }
    return true;
}

} // namespace

// The kind gives the raw text; then Cut and RightIn are applied in that order, whatever the kind.
QString CopyAItemText(const TCopyAItem& item, const TFormTokenSources& sources)
{
    using enum TCopyAKind;
    if (!CopyAPrints(item, sources))
        return {};
    const QString field = QString::fromLatin1(item.Field);
    QString text;
    switch (item.Kind) {
    case Mark: text = CopyAMark(AnyFlag(field, [&](const QString& f) { return FormReturnFlag(sources, f); })); break;
    case MarkClear: text = CopyAMark(!AnyFlag(field, [&](const QString& f) { return FormReturnFlag(sources, f); })); break;
    case ClientMark: text = CopyAMark(sources.ClientFlag && AnyFlag(field, sources.ClientFlag)); break;
    case Text: text = FormReturnText(sources, field); break;
    case ClientText: text = sources.ClientText ? sources.ClientText(field) : QString(); break;
    case Amount: text = FormatPrintAmount(QString::fromLatin1(item.Mask), FormReturnAmount(sources, field)); break;
    // The count is raised to the four-decimal scale of the amounts so that it can share their
    // formatting: 12 becomes 120000, which is 12.0000.
    case Count: text = FormatPrintAmount(QString::fromLatin1(item.Mask), CopyACount(sources, field) * 10000); break;
    case StatePair: {
        // A blank state drops the number as well, so no lone "/" is printed. State "CA" with
        // number "123" gives "CA/123".
        const QStringList fields = CopyAFields(item);
        const QString state = FormReturnText(sources, fields.value(0));
        text = TrimText(state).isEmpty() ? QString() : state + u'/' + FormReturnText(sources, fields.value(1));
        break;
    }
    case PayerLine: text = sources.Payer ? CopyABlockLine(sources.Payer->Lines, item.Field) : QString(); break;
    case PayerTelephone: text = sources.PayerTelephone ? sources.PayerTelephone() : QString(); break;
    case PayerTin:
        text = sources.ClientText ? FormatTaxpayerId(sources.ClientText(QStringLiteral("TINType")),
                                                     sources.ClientText(QStringLiteral("TIN")), sources.SuppressDashes)
                                  : QString();
        break;
    case RecipientTin: {
        const QString type = FormReturnText(sources, QStringLiteral("TINType"));
        const QString tin = FormReturnText(sources, QStringLiteral("TIN"));
        // TruncateTin masks the recipient's number here and is passed on for an Ssn item; the
        // payer's TIN above is formatted without regard to it.
        text = sources.TruncateTin ? FormatMaskedTaxpayerId(type, tin, sources.SuppressDashes)
                                   : FormatTaxpayerId(type, tin, sources.SuppressDashes);
        break;
    }
    case RecipientLine:
        text = sources.Recipient ? CopyABlockLine(sources.Recipient->Lines, item.Field) : QString();
        break;
    case SecondLine: text = sources.Second ? CopyABlockLine(sources.Second->Lines, item.Field) : QString(); break;
    case Ssn: text = PrintedSsn(FormReturnText(sources, field), sources.TruncateTin, sources.SuppressDashes); break;
    case FedStreet: text = CopyAStreet(sources); break;
    case FedCity: text = CopyACity(item, sources); break;
    case Token: {
        const std::optional<TFormToken> token = CopyAToken(item, sources);
        text = token ? FormTokenValue(*token, sources) : QString();
        break;
    }
    case Date: text = PrintedDate(FormReturnField(sources, item.Field), QString::fromLatin1(item.Mask)); break;
    case Whole:
    case Decimal: text = CopyANumber(item, sources); break;
    case TextIfNonZero: text = FormReturnAmount(sources, field) != 0 ? QString::fromLatin1(item.Value) : QString(); break;
    }
    // Cutting comes before padding, so the blanks added on the left do not use up the Cut length.
    if (item.Cut > 0)
        text = LeftText(text, item.Cut);
    // Trimmed first, since stored trailing blanks would push the digits away from the right edge.
    // With RightIn 10, "123" comes out after seven blanks.
    if (item.RightIn > 0)
        text = PadLeftSpaces(item.RightIn, TrimText(text));
    return text;
}

TGridPosition CopyAItemPosition(const TCopyAItem& item, const TFormTokenSources& sources)
{
    // The stored length of the number is what counts, without the state and the slash, and it must
    // be exactly 15: column 50 then becomes 49.5, while 14 or 16 characters stay at 50.
    double column = item.Column;
    if (item.Kind == TCopyAKind::StatePair && FormReturnText(sources, CopyAFields(item).value(1)).size() == 15)
        column -= 0.5;
    return {item.Line, column};
}

int CopyAItemSize(const TCopyAItem& item, const QString& text)
{
    // With SmallAbove 20, a text of 20 characters keeps the item's size and one of 21 drops to 8
    // points. A SmallAbove of 0 turns this off.
    return item.SmallAbove > 0 && text.size() > item.SmallAbove ? 8 : item.Size;
}

void PrintCopyA(TGridPrinter& grid, std::span<const TCopyAItem> items, double slotHeight, int slot,
                const TFormTokenSources& sources)
{
    grid.SetPrinterFont(10);
    grid.SetFormSlot(slot);
    grid.SetFormSlotHeight(slotHeight);
    for (const TCopyAItem& item : items) {
        // A suppressed zero is skipped before its text is made. Testing the finished text would
        // not do, because a zero through a mask is not an empty string.
        if (CopyAIsZero(item, sources) && !CopyAZeroPrints(item, grid, sources))
            continue;
        const QString text = CopyAItemText(item, sources);
        // The size is set anew for each item, from the text after cutting and padding, so a small
        // item does not shrink the one after it.
        grid.SetPrinterFont(CopyAItemSize(item, text));
        grid.PrintTextAt(text, CopyAItemPosition(item, sources));
    }
    // Leaves the font at 10 points, whatever size the last item used.
    grid.SetPrinterFont(10);
}
