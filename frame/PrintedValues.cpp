/*
 * Converts single fields to printed text or amounts, treating a null pointer and a NULL field
 * alike as nothing to print. It also chooses between two decimal pictures and decides whether a
 * zero shows.
 */
#include "frame/PrintedValues.h"

#include <QDate>
#include <QDateTime>

#include "foundation/Pelm.h"
#include "frame/FormDates.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

bool PrintedValueIsSet(const TField* field) { return field && !field->IsNull(); }

} // namespace

QString PrintedDate(const TField* field, const QString& pattern)
{
    if (!PrintedValueIsSet(field))
        return {};
    const QDate date = field->AsDate();
    if (!date.isValid())
        return {};
    return pattern.isEmpty() ? FormDateText(date) : date.toString(pattern);
}

QString PrintedSsn(const QString& ssn, bool masked, bool noDashes)
{
    const QString type = QStringLiteral("SSN");
    return masked ? FormatMaskedTaxpayerId(type, ssn, noDashes) : FormatTaxpayerId(type, ssn, noDashes);
}

QString PrintedWhole(const TField* field)
{
    return PrintedValueIsSet(field) ? QString::number(field->AsLargeInt()) : QString();
}

QString PrintedDecimal(const TField* field)
{
    // Fifteen significant digits hide the binary tail of a double, so a stored 0.1 prints as 0.1.
    return PrintedValueIsSet(field) ? QString::number(field->AsFloat(), 'g', 15) : QString();
}

std::optional<TCurrency> PrintedNumberAmount(const TField* field)
{
    if (!PrintedValueIsSet(field))
        return std::nullopt;
    return field->AsCurrency();
}

QString PrintedDecimalMask(const char* mask, const char* wholeMask, const TField* field)
{
    const QString withFraction = QLatin1String(mask);
    if (!wholeMask || !*wholeMask || !PrintedValueIsSet(field))
        return withFraction;
    // The narrowing to float drops tiny fractions: 3.00000001 becomes 3 and counts as whole.
    return PickDecimalMask(withFraction, QLatin1String(wholeMask), float(field->AsFloat()));
}

std::optional<bool> ZeroShownByCode(const TZeroByCode& rule, const QString& amount, TDataSet* row)
{
    if (!rule.Amount || amount != QLatin1String(rule.Amount))
        return std::nullopt;
    const TField* code = row ? row->FindField(QLatin1String(rule.CodeField)) : nullptr;
    // Once the rule is this field's, a missing row or empty code hides the zero instead of leaving
    // the choice open.
    if (!PrintedValueIsSet(code))
        return false;
    // With the characters AB, a code of b becomes B and shows the zero.
    const QString text = code->AsString().toUpper();
    for (const char* c = rule.Characters; *c; ++c)
        if (text.contains(QLatin1Char(*c)))
            return true;
    return false;
}
