#include "frame/FormTotals.h"

#include "platform/DataSet.h"

qint64 TinHashValue(const QString& tin)
{
    bool ok = false;
    const qint64 value = tin.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

TTotalsResult TFormTotals::Run(TDataSet& table, bool mode1096, const std::function<void()>& step) const
{
    TTotalsResult result;
    result.Sums.assign(FDescription.Summed.size(), 0);
    std::vector<TField*> summed;
    for (const char* name : FDescription.Summed)
        summed.push_back(&table.FieldByName(QLatin1String(name)));
    TField& voidMark = table.FieldByName(QStringLiteral("Void"));
    TField& summary = table.FieldByName(QStringLiteral("Summary"));
    TField& tin = table.FieldByName(QStringLiteral("TIN"));
    TField* count = FDescription.Count ? &table.FieldByName(QLatin1String(FDescription.Count)) : nullptr;

    for (table.First(); !table.Eof(); table.Next()) {
        if (step)
            step();
        if (voidMark.AsBoolean() || (mode1096 && !summary.AsBoolean()))
            continue;
        result.Hash += TinHashValue(tin.AsString());
        for (size_t i = 0; i < summed.size(); ++i)
            result.Sums[i] += summed[i]->AsCurrency();
        if (count)
            result.Count += count->AsLargeInt();
        ++result.FormCount;
    }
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
