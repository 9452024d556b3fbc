/*
 * Adds up the counted rows of a form's table in one walk and hands the totals back by value. Run
 * looks up the description's fields first, then filters each row by void mark, 1096 mark and
 * reporting state, and feeds those that pass to the small helpers above it. The federal and
 * overall totals are picked out of the finished box sums after the walk. The walk moves the
 * table's own cursor, which is left at the end.
 */
#include "frame/FormTotals.h"

#include <cstdlib>
#include <optional>

#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "platform/DataSet.h"

// Only blanks at the ends are dropped: "001234567" adds 1234567, while a dash inside the number
// makes the conversion fail and adds 0.
qint64 TinHashValue(const QString& tin)
{
    bool ok = false;
    const qint64 value = tin.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

qint64 TextAmountUnits(const QString& text)
{
    try {
        return std::llabs(TextToFixed(ParseSignedAmount(text), false));
    } catch (const EConvertError&) {
        return 0; // too wide for an amount: left out, as words are
    }
}

namespace {

// Keeps the order of names, so position i here is position i in the matching result vector.
std::vector<TField*> FieldsOf(TDataSet& table, std::span<const char* const> names)
{
    std::vector<TField*> fields;
    for (const char* name : names)
        fields.push_back(&table.FieldByName(QLatin1String(name)));
    return fields;
}

QString TotalsState(TDataSet& table, const char* field)
{
    return table.FieldByName(QLatin1String(field)).AsString().trimmed();
}

// The transmittal's boxes of one counted row.
void AddFigures(TDataSet& table, std::span<const TTotalsFigure> figures, std::vector<qint64>& sums,
                const QString& reportingState)
{
    for (size_t i = 0; i < figures.size(); ++i) {
        // A figure tied to another state loses this row entirely, its RowAmount included; without
        // a reporting state the tie is ignored.
        if (figures[i].StateField && !reportingState.isEmpty()
            && TotalsState(table, figures[i].StateField) != reportingState)
            continue;
        for (const char* name : figures[i].Fields)
            if (name)
                sums[i] += table.FieldByName(QLatin1String(name)).AsCurrency();
        if (figures[i].RowAmount)
            sums[i] += figures[i].RowAmount(table);
    }
}

// The first spelling met is the one kept: "Ohio" followed by "OHIO" leaves just "Ohio".
void AddDistinct(const std::vector<TField*>& fields, QStringList& values)
{
    for (const TField* field : fields) {
        const QString value = field->AsString().trimmed();
        if (!value.isEmpty() && !values.contains(value, Qt::CaseInsensitive))
            values << value;
    }
}

bool InReportingState(TDataSet& table, std::span<const char* const> fields, const QString& reportingState)
{
    if (reportingState.isEmpty())
        return true;
    // One matching state field is enough. The row's value is trimmed, but upper and lower case
    // must agree with reportingState.
    for (const char* field : fields)
        if (TotalsState(table, field) == reportingState)
            return true;
    return false;
}

} // namespace

TTotalsResult TFormTotals::Run(TDataSet& table, bool mode1096, const std::function<void()>& step,
                               const QString& reportingState) const
{
    TTotalsResult result;
    result.Sums.assign(FDescription.Summed.size(), 0);
    result.Figures.assign(FDescription.Figures.size(), 0);
    result.TextAmounts.assign(FDescription.TextAmounts.size(), 0);
    // The fields are looked up once; each read in the loop then gives the value of the row the
    // cursor is on.
    const std::vector<TField*> summed = FieldsOf(table, FDescription.Summed);
    const std::vector<TField*> textAmounts = FieldsOf(table, FDescription.TextAmounts);
    const std::vector<TField*> distinct = FieldsOf(table, FDescription.Distinct);
    TField& voidMark = table.FieldByName(QStringLiteral("Void"));
    TField& summary = table.FieldByName(QStringLiteral("Summary"));
    TField& tin = table.FieldByName(QLatin1String(FDescription.TinField));
    TField* year = FDescription.YearField ? &table.FieldByName(QLatin1String(FDescription.YearField)) : nullptr;
    std::optional<qint64> firstYear;
    TField* count = FDescription.Count ? &table.FieldByName(QLatin1String(FDescription.Count)) : nullptr;

    for (table.First(); !table.Eof(); table.Next()) {
        // Stepped before the filter, so skipped rows count toward progress too.
        if (step)
            step();
        if (voidMark.AsBoolean() || (mode1096 && !summary.AsBoolean())
            || !InReportingState(table, FDescription.StateFields, reportingState))
            continue;
        // Only counted rows reach this check, so a void row of another year does not stop the
        // totals.
        if (year) {
            if (!firstYear)
                firstYear = year->AsLargeInt();
            else if (*firstYear != year->AsLargeInt())
                ErrorAbort(QLatin1String(FDescription.MixedYears));
        }
        result.Hash += TinHashValue(tin.AsString());
        for (size_t i = 0; i < summed.size(); ++i)
            result.Sums[i] += summed[i]->AsCurrency();
        if (count)
            result.Count += count->AsLargeInt();
        AddFigures(table, FDescription.Figures, result.Figures, reportingState);
        for (size_t i = 0; i < textAmounts.size(); ++i)
            result.TextAmounts[i] += TextAmountUnits(textAmounts[i]->AsString());
        AddDistinct(distinct, result.Distinct);
        if (FDescription.RowFloat)
            result.FloatTotal += FDescription.RowFloat(table);
        ++result.FormCount;
    }
    // Boxes are matched by field name: if AmountTotal names two summed boxes holding 1000000 and
    // 250000 units, the total is 1250000, or 125.00. A name that is not among the summed boxes
    // adds nothing.
    for (size_t i = 0; i < summed.size(); ++i) {
        const QString name = summed[i]->FieldName();
        if (FDescription.Federal && name.compare(QLatin1String(FDescription.Federal), Qt::CaseInsensitive) == 0)
            result.FederalTotal = result.Sums[i];
        for (const char* part : FDescription.AmountTotal)
            if (name.compare(QLatin1String(part), Qt::CaseInsensitive) == 0)
                result.AmountTotal += result.Sums[i];
    }
    return result;
}
