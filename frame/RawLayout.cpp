/*
 * Resolves the items of a raw page layout into what is printed and where. RawFormItems produces
 * the list for the page, shifting columns and filling in masks, and Raw1096Items builds the
 * transmittal's. For a single item, RawItemApplies tells whether it belongs on the copy,
 * RawItemRow gives its row, and RawItemIsAmount tells whether its value comes from RawItemAmount
 * with a mask or from RawItemText as plain text. All values are read through TRawSources, where an
 * absent row or block yields empty text or zero. FillRawAlignment fills a row with sample values
 * that the same items can print.
 */
#include "frame/RawLayout.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "frame/AddressBlocks.h"
#include "frame/PrintedValues.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

const QString kRawLayoutMark = QStringLiteral("X");

// No table, no such field and a NULL value all give empty text, so layouts may name fields that a
// table lacks.
QString RawLayoutField(TDataSet* table, const QString& name)
{
    if (!table)
        return QString();
    const TField* field = table->FindField(name);
    return field && !field->IsNull() ? field->AsString() : QString();
}

// The tag of an amount: only beside one that prints.
QString RawLayoutTextIfNonZero(const TRawItem& item, const TRawSources& sources)
{
    // The copy is read as an Amount because RawItemAmount returns 0 for the item's own kind, which
    // would suppress the tag in every case.
    TRawItem amount = item;
    amount.Kind = TRawItemKind::Amount;
    return RawItemAmount(amount, sources) != 0 ? QString::fromLatin1(item.Texts) : QString();
}

QString RawLayoutPrefixed(TDataSet* table, const TRawItem& item)
{
    const QString text = RawLayoutField(table, QLatin1String(item.Field));
    // Blanks alone count as empty and drop the prefix too, but a filled value is printed
    // untrimmed.
    return TrimText(text).isEmpty() ? QString() : QString::fromLatin1(item.Texts) + text;
}

bool RawLayoutFlag(TDataSet* table, const QString& name)
{
    if (!table)
        return false;
    const TField* field = table->FindField(name);
    return field && !field->IsNull() && field->AsBoolean();
}

// A cut of zero or less means the full text.
QString RawLayoutCut(const QString& text, int cut)
{
    return cut > 0 ? LeftText(text, cut) : text;
}

QString RawLayoutLine(const QString* lines, int count, int line)
{
    return line >= 1 && line <= count ? lines[line - 1] : QString();
}

// Street 12 Main St with apartment 4 gives 12 Main St #4. The street is trimmed just in that case,
// so no gap opens before the number sign.
QString RawLayoutStreetLine(TDataSet* table, bool streetAlone)
{
    const QString apartment = RawLayoutField(table, QStringLiteral("Apartment"));
    if (streetAlone || apartment.trimmed().isEmpty())
        return RawLayoutField(table, QStringLiteral("Street"));
    return RawLayoutField(table, QStringLiteral("Street")).trimmed() + QStringLiteral(" #") + apartment;
}

// A foreign address prints Street3 under Cut. Otherwise the city is shortened by CityCut first and
// the assembled line by LineCut, so a long city need not push out the state and zip. Line is a
// width here: 32 picks the 32-column format and any other value the 40-column one. Field names the
// zip extension, and an empty Field leaves it out.
QString RawLayoutCityLine(TDataSet* table, const TRawItem& item)
{
    if (RawLayoutFlag(table, QStringLiteral("Foreign")))
        return RawLayoutCut(RawLayoutField(table, QStringLiteral("Street3")), item.Cut);
    const QString city = RawLayoutCut(RawLayoutField(table, QStringLiteral("City")), item.CityCut);
    const QString state = RawLayoutField(table, QStringLiteral("State"));
    const QString zip = RawLayoutField(table, QStringLiteral("Zip"));
    const QString extension = *item.Field ? RawLayoutField(table, QLatin1String(item.Field)) : QString();
    return RawLayoutCut(item.Line == 32 ? FormatCityStateZip32(city, state, zip, extension)
                                        : FormatCityStateZip40(city, state, zip, extension),
                        item.LineCut);
}

// Field holds four names in a fixed order: the foreign line, then city, state and zip.
// Springfield, IL and 62701 give Springfield, IL 62701; a name missing from the list reads as
// empty.
QString RawLayoutPlainCityLine(TDataSet* table, const TRawItem& item)
{
    const QStringList fields = QString::fromLatin1(item.Field).split(u'|');
    if (RawLayoutFlag(table, QStringLiteral("Foreign")))
        return RawLayoutField(table, fields.value(0));
    return TrimText(RawLayoutField(table, fields.value(1))) + QStringLiteral(", ") + RawLayoutField(table, fields.value(2))
           + QLatin1Char(' ') + RawLayoutField(table, fields.value(3));
}

// Field holds the state's name and then the number's. OH and 12345 give OH/12345, while a blank
// state prints nothing even if the number is filled.
QString RawLayoutStateLine(TDataSet* table, const TRawItem& item)
{
    const QStringList fields = QString::fromLatin1(item.Field).split(u'|');
    const QString state = RawLayoutField(table, fields.value(0));
    if (state.trimmed().isEmpty())
        return QString();
    return RawLayoutCut(state + QLatin1Char('/') + RawLayoutField(table, fields.value(1)), item.Cut);
}

bool RawLayoutAnyClientFlag(TDataSet* client, const char* fields)
{
    for (const QString& name : QString::fromLatin1(fields).split(u'|'))
        if (RawLayoutFlag(client, name))
            return true;
    return false;
}

QStringList RawLayoutNames(const char* fields)
{
    return QString::fromLatin1(fields).split(u'|');
}

// Only the ends are trimmed, so an empty field between two filled ones still leaves both of its
// separating spaces.
QString RawLayoutJoined(TDataSet* table, const TRawItem& item)
{
    QStringList parts;
    for (const QString& name : RawLayoutNames(item.Field))
        parts << RawLayoutField(table, name);
    return RawLayoutCut(TrimText(parts.join(u' ')), item.Cut);
}

// Flags and texts pair by position and the first set flag wins: with flags A|B and texts x|y, B
// alone prints y and both print x. A flag without a text of its own prints nothing.
QString RawLayoutFirstFlagText(TDataSet* table, const TRawItem& item)
{
    const QStringList flags = RawLayoutNames(item.Field);
    const QStringList texts = QString::fromLatin1(item.Texts).split(u'|');
    for (qsizetype i = 0; i < flags.size(); ++i)
        if (RawLayoutFlag(table, flags[i]))
            return texts.value(i);
    return QString();
}

// Field names the flags here, one or two of them, while the number itself always comes from
// TINType and TIN. A missing second name counts as a flag not set.
QString RawLayoutKeepBlankTin(TDataSet* table, TDataSet* flags, const TRawItem& item, bool noDashes)
{
    const QStringList names = RawLayoutNames(item.Field);
    return FormatW2TaxpayerId(RawLayoutField(table, QStringLiteral("TINType")), RawLayoutField(table, QStringLiteral("TIN")),
                              RawLayoutFlag(flags, names.value(0)),
                              names.size() > 1 && RawLayoutFlag(flags, names.value(1)), noDashes);
}

QString RawLayoutTin(TDataSet* table, bool masked, bool noDashes)
{
    const QString type = RawLayoutField(table, QStringLiteral("TINType"));
    const QString tin = RawLayoutField(table, QStringLiteral("TIN"));
    return masked ? FormatMaskedTaxpayerId(type, tin, noDashes) : FormatTaxpayerId(type, tin, noDashes);
}

// The cut applies to the first field alone, so the second keeps its place after a long name.
QString RawLayoutNameInitial(TDataSet* table, const TRawItem& item)
{
    const QStringList fields = RawLayoutNames(item.Field);
    return RawLayoutCut(RawLayoutField(table, fields.value(0)), item.Cut) + QLatin1Char(' ')
           + RawLayoutField(table, fields.value(1));
}

// The client's block as the four-up prints it: from its second line unless
// both Name2 and Street2 are filled.
QString RawLayoutEmployerLine(TDataSet* client, int line)
{
    const auto filled = [client](const char* field) {
        return !RawLayoutField(client, QLatin1String(field)).trimmed().isEmpty();
    };
    QStringList lines{RawLayoutField(client, QStringLiteral("Name1"))};
    if (filled("Name2"))
        lines << RawLayoutField(client, QStringLiteral("Name2"));
    lines << RawLayoutField(client, QStringLiteral("Street1"));
    if (filled("Street2"))
        lines << RawLayoutField(client, QStringLiteral("Street2"));
    lines << RawLayoutCityLine(client, {0, 0, TRawItemKind::ClientCityLine, "ZipExt", 0, "", 40});
    const int first = filled("Name2") && filled("Street2") ? 1 : 2;
    return lines.value(line - first);
}

// Masks are told apart by their text: equal literals need not share an address.
bool RawLayoutSameMask(const char* mask, const char* other)
{
    return mask && std::strcmp(mask, other) == 0;
}

} // namespace

// Fields the row lacks are skipped. The order matters, because a later assignment replaces an
// earlier one: the form's own texts can override the general X fill, and FalseFlags can clear Void
// or anything set by Flags.
void FillRawAlignment(TDataSet& row, const TRawAlignment& alignment, const QString& clientState, const QDate& today)
{
    const auto text = [&row](const QString& field, const QString& value) {
        if (TField* found = row.FindField(field))
            found->SetAsString(value);
    };
    const auto flag = [&row](const char* field, bool on) {
        if (TField* found = row.FindField(QLatin1String(field)))
            found->SetAsBoolean(on);
    };
    const QString x32(32, u'X');
    for (const char* field : {"Name1", "Name2", "Street"})
        text(QLatin1String(field), x32);
    for (const char* field : alignment.Texts32)
        text(QLatin1String(field), x32);
    text(QStringLiteral("City"), QString(15, u'X'));
    text(QStringLiteral("State"), QStringLiteral("XX"));
    text(QStringLiteral("Zip"), QStringLiteral("XXXXX"));
    text(QStringLiteral("ZipExt"), QStringLiteral("XXXX"));
    flag("Void", true);
    for (const char* field : alignment.Flags)
        flag(field, true);
    for (const char* field : alignment.FalseFlags)
        flag(field, false);
    for (const TRawAlignmentText& own : alignment.Texts)
        text(QLatin1String(own.Field), QLatin1String(own.Text));
    // The sample amount of 999,999 cents is 9,999.99.
    for (const char* field : alignment.Amounts)
        if (TField* found = row.FindField(QLatin1String(field)))
            found->SetAsCurrency(CurrencyFromCents(999'999));
    for (const char* field : alignment.ClientStates)
        text(QLatin1String(field), clientState);
    for (const char* field : alignment.Dates)
        if (TField* found = row.FindField(QLatin1String(field)))
            found->SetAsDate(today);
    for (const TRawAlignmentNumber& number : alignment.Numbers)
        if (TField* found = row.FindField(QLatin1String(number.Field)))
            found->SetAsFloat(number.Value);
}

std::vector<TRawItem> Raw1096Items(const TRaw1096Page& page, const TRaw1096Layout& form, bool tinMatches)
{
    using enum TRawItemKind;
    // The page's filer items are copied, so the shared layout stays unchanged while the figures of
    // this form are added.
    std::vector<TRawItem> items(page.Filer.begin(), page.Filer.end());
    const double row = page.FiguresRow;
    items.push_back(RawPayerTin(row, tinMatches ? form.TinColumnMatch : form.TinColumnOther));
    items.push_back({row, page.CountColumn, FormCount});
    // A column of zero or less means the form has no federal figure on the transmittal.
    if (form.FederalColumn > 0)
        items.push_back({row, form.FederalColumn, FederalTotal, "", 0, page.FederalMask});
    if (form.PrintsTotal)
        items.push_back({row, page.TotalColumn, AmountTotal, "", 0, page.TotalMask});
    items.push_back(RawClientFlag(page.FinalRow, page.FinalColumn, "FinalReturn"));
    items.push_back({form.TypeBoxRow, form.TypeBoxColumn, Mark});
    return items;
}

// Must agree with RawItemText, which returns empty text for the kinds that are amounts here; a
// kind added to one needs its case in the other.
bool RawItemIsAmount(const TRawItem& item)
{
    switch (item.Kind) {
    case TRawItemKind::Amount:
    case TRawItemKind::NonZeroAmount:
    case TRawItemKind::Count:
    case TRawItemKind::FederalTotal:
    case TRawItemKind::AmountTotal:
    case TRawItemKind::ClientAmount:
    case TRawItemKind::OwnAmount:
        return true;
    // A whole number or decimal is an amount only when it has a mask. Without one it prints as
    // plain digits through RawItemText.
    case TRawItemKind::Whole:
    case TRawItemKind::Decimal:
        return *item.Mask != 0;
    default:
        return false;
    }
}

// A decimal's mask depends on the value in the current return; without a return or field, the
// ordinary mask is used.
QString RawItemMask(const TRawItem& item, const TRawSources& sources)
{
    if (item.Kind != TRawItemKind::Decimal)
        return QLatin1String(item.Mask);
    const TField* field = sources.Return ? sources.Return->FindField(QLatin1String(item.Field)) : nullptr;
    return PrintedDecimalMask(item.Mask, item.WholeMask, field);
}

// Several kinds give Field, Line and Texts a meaning of their own, so an item must be read
// together with its case here. Cut likewise has an effect only in the cases that pass it on.
QString RawItemText(const TRawItem& item, const TRawSources& sources)
{
    using enum TRawItemKind;
    TDataSet* row = sources.Return;
    const QString field = QLatin1String(item.Field);
    switch (item.Kind) {
    case Text:
    case StateNumber:
        return RawLayoutCut(RawLayoutField(row, field), item.Cut);
    case ClientText:
        return RawLayoutCut(RawLayoutField(sources.Client, field), item.Cut);
    case TrimmedClientText:
        return TrimText(RawLayoutField(sources.Client, field));
    case Flag:
        return RawLayoutFlag(row, field) ? kRawLayoutMark : QString();
    // A missing row or NULL flag counts as clear, so the mark or the item's own text prints then
    // too.
    case FlagClear:
        if (RawLayoutFlag(row, field))
            return QString();
        return *item.Texts ? QString::fromLatin1(item.Texts) : kRawLayoutMark;
    case ClientFlag:
        return RawLayoutAnyClientFlag(sources.Client, item.Field) ? kRawLayoutMark : QString();
    case Mark:
        return kRawLayoutMark;
    case PayerLine:
        return sources.Payer ? RawLayoutCut(RawLayoutLine(sources.Payer->Lines, 5, item.Line), item.Cut) : QString();
    // The telephone takes the place of a blank payer line. Neither is cut, unlike the text of
    // PayerLine.
    case PayerOrTelephone: {
        const QString line = sources.Payer ? RawLayoutLine(sources.Payer->Lines, 5, item.Line) : QString();
        return line.trimmed().isEmpty() ? sources.Telephone : line;
    }
    case RecipientLine:
        return sources.Recipient ? RawLayoutCut(RawLayoutLine(sources.Recipient->Lines, 6, item.Line), item.Cut)
                                 : QString();
    case SecondLine:
        return sources.Second ? RawLayoutCut(RawLayoutLine(sources.Second->Lines, 6, item.Line), item.Cut) : QString();
    case Ssn:
        return PrintedSsn(RawLayoutField(row, field), sources.TruncateTin, sources.SuppressDashes);
    case KeepBlankTin: // a copy that truncates TINs leaves the employee's out
        return sources.TruncateTin ? QString() : RawLayoutKeepBlankTin(row, row, item, sources.SuppressDashes);
    case ClientKeepBlankTin:
        return RawLayoutKeepBlankTin(sources.Client, sources.Client, item, sources.SuppressDashes);
    case Joined:
        return RawLayoutJoined(row, item);
    case FirstFlagText:
        return RawLayoutFirstFlagText(row, item);
    case FullTextLeft:
        return RawLayoutField(row, field);
    case Telephone:
        return sources.Telephone;
    // The payer's number is printed in full even on copies that truncate TINs; the setting affects
    // the recipient's number below.
    case PayerTin:
        return RawLayoutTin(sources.Client, false, sources.SuppressDashes);
    case RecipientTin:
        return RawLayoutTin(row, sources.TruncateTin, sources.SuppressDashes);
    case StreetLine:
        return RawLayoutCut(RawLayoutStreetLine(row, sources.StreetAlone), item.Cut);
    case CityLine:
        return RawLayoutCityLine(row, item);
    case PlainCityLine:
        return RawLayoutPlainCityLine(row, item);
    case ClientCityLine:
        return RawLayoutCityLine(sources.Client, item);
    case StateLine:
        return RawLayoutStateLine(row, item);
    // Line is the width to pad to here, not a line number.
    case PaddedText:
        return PadLeftSpaces(item.Line, RawLayoutField(row, field));
    case TextIfNonZero:
        return RawLayoutTextIfNonZero(item, sources);
    case PrefixedText:
        return RawLayoutPrefixed(row, item);
    case FormCount:
        return QString::number(sources.FormCount);
    case NameInitial:
        return RawLayoutNameInitial(row, item);
    case EmployerLine:
        return RawLayoutEmployerLine(sources.Client, item.Line);
    // The comparison is exact, including case and blanks.
    case ClientValueMark:
        return RawLayoutField(sources.Client, field) == QLatin1String(item.Texts) ? kRawLayoutMark : QString();
    case ClientEin:
        return FormatTaxpayerId(QStringLiteral("EIN"), RawLayoutField(sources.Client, field), sources.SuppressDashes);
    case OwnText:
        return sources.Own ? RawLayoutCut(sources.Own(field), item.Cut) : QString();
    case Date:
        return PrintedDate(row ? row->FindField(field) : nullptr, QLatin1String(item.Mask));
    case Whole:
        // With a mask the value belongs to RawItemAmount, so returning text as well would give the
        // item two values.
        return *item.Mask ? QString() : PrintedWhole(row ? row->FindField(field) : nullptr);
    case Decimal:
        return *item.Mask ? QString() : PrintedDecimal(row ? row->FindField(field) : nullptr);
    case Amount:
    case NonZeroAmount:
    case Count:
    case FederalTotal:
    case AmountTotal:
    case ClientAmount:
    case OwnAmount:
        return QString();
    }
    return QString();
}

// Amounts carry no sign of absence: an empty or missing field gives 0, the same as a stored zero.
// Whether that zero prints is settled apart from this, with RawItemZeroShown.
TCurrency RawItemAmount(const TRawItem& item, const TRawSources& sources)
{
    const QString field = QLatin1String(item.Field);
    const TField* found = sources.Return ? sources.Return->FindField(field) : nullptr;
    switch (item.Kind) {
    case TRawItemKind::Amount:
    case TRawItemKind::NonZeroAmount: {
        // Names joined by a bar are added up: fields holding 100.00 and 25.50 give 125.50, and a
        // missing or NULL part adds nothing.
        if (!sources.Return || !field.contains(u'|'))
            return found && !found->IsNull() ? found->AsCurrency() : 0;
        TCurrency sum = 0;
        for (const QString& name : RawLayoutNames(item.Field))
            if (const TField* part = sources.Return->FindField(name); part && !part->IsNull())
                sum += part->AsCurrency();
        return sum;
    }
    case TRawItemKind::Count:
        // The count is scaled to whole currency units, so 3 is formatted as 3 and not as a
        // fraction. The conversion comes before the multiplication, which therefore runs in
        // TCurrency.
        return found && !found->IsNull() ? TCurrency(found->AsInteger()) * kCurrencyScale : 0;
    case TRawItemKind::FederalTotal:
        return sources.FederalTotal;
    case TRawItemKind::AmountTotal:
        return sources.AmountTotal;
    case TRawItemKind::ClientAmount: {
        const TField* client = sources.Client ? sources.Client->FindField(field) : nullptr;
        return client && !client->IsNull() ? client->AsCurrency() : 0;
    }
    case TRawItemKind::OwnAmount:
        return sources.OwnAmount ? sources.OwnAmount(field) : 0;
    case TRawItemKind::Whole:
    case TRawItemKind::Decimal:
        return PrintedNumberAmount(found).value_or(0);
    default:
        return 0;
    }
}

// False hides a zero, true shows it, and no value leaves it to the usual zero rule. For an Amount
// the whole Field text is compared with the rule's name, so a sum matches only a rule that spells
// the same joined names.
std::optional<bool> RawItemZeroShown(const TRawItem& item, const TRawSources& sources)
{
    if (item.Kind == TRawItemKind::NonZeroAmount)
        return false;
    if (item.Kind != TRawItemKind::Amount)
        return std::nullopt;
    return ZeroShownByCode(sources.ZeroByCode, QLatin1String(item.Field), sources.Return);
}

// An item at row 12 moves to row 13 when its LowerWhen field holds more than blanks. Layouts
// without that field name keep their row.
double RawItemRow(const TRawItem& item, const TRawSources& sources)
{
    if (!*item.LowerWhen || TrimText(RawLayoutField(sources.Return, QLatin1String(item.LowerWhen))).isEmpty())
        return item.Row;
    return item.Row + 1;
}

// The last two cases divide the preprinted copies between copy A and the rest, and AddressBlock
// covers every copy except a preprinted copy A. So a preprinted copy A takes the Always, NoOverlay
// and FedCopyA items, and an overlay copy the Always, Overlay and AddressBlock ones.
bool RawItemApplies(const TRawItem& item, bool overlay, bool fedCopyA)
{
    switch (item.When) {
    case TRawPlacement::Always:
        return true;
    case TRawPlacement::Overlay:
        return overlay;
    case TRawPlacement::NoOverlay:
        return !overlay;
    case TRawPlacement::AddressBlock:
        return overlay || !fedCopyA;
    case TRawPlacement::FedCopyA:
        return !overlay && fedCopyA;
    case TRawPlacement::PreprintedBlock:
        return !overlay && !fedCopyA;
    }
    return true;
}

// Works on copies of the layout's items, so the page can be resolved again for another margin or
// number across.
std::vector<TRawItem> RawFormItems(const TRawPageLayout& page, int across, int leftMargin)
{
    std::vector<TRawItem> right(page.Items.begin(), page.Items.end());
    // A page without a shift is returned as it stands: placeholder masks and RawCutShape are
    // replaced only further down, so a page that uses them needs a non-zero shift even when
    // printed one across.
    if (page.AcrossShift == 0)
        return right;
    // Two across needs the margin table as well; without it the page falls back to the one-across
    // shape and no shift.
    const bool two = across == 2 && !page.TwoAcrossByMargin.empty();
    // The margin picks a row of the table and is held to its ends: with three rows, margin 7 uses
    // index 2 and -1 uses index 0. The table is known to be filled here, which clamp needs for a
    // valid range.
    const TRawShapeRow& shape =
        two ? page.TwoAcrossByMargin[size_t(std::clamp(leftMargin, 0, int(page.TwoAcrossByMargin.size()) - 1))]
            : page.OneAcross;
    const double shift = two ? page.AcrossShift : 0;
    for (TRawItem& item : right) {
        item.Column += shift;
        // Other masks stay as the layout gives them; only the two placeholder texts are exchanged
        // for the shape's own.
        if (RawLayoutSameMask(item.Mask, RawMaskShapeA))
            item.Mask = shape.MaskA;
        else if (RawLayoutSameMask(item.Mask, RawMaskShapeB))
            item.Mask = shape.MaskB;
        if (item.Cut == RawCutShape)
            item.Cut = shape.Cut;
    }
    if (!two)
        return right;
    // Line by line, the left-hand form's items first.
    std::vector<TRawItem> items;
    items.reserve(page.LeftItems.size() + right.size());
    // The merge needs both lists sorted by row already. On equal rows it takes the left item
    // first: left rows 3 and 5 with right rows 3 and 4 come out as left 3, right 3, right 4, left
    // 5. Left items enter unchanged, so they must carry their final masks and cuts.
    std::merge(page.LeftItems.begin(), page.LeftItems.end(), right.begin(), right.end(), std::back_inserter(items),
               [](const TRawItem& a, const TRawItem& b) { return a.Row < b.Row; });
    return items;
}
