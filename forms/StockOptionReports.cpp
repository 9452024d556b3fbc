/*
 * Reads one return's transferred shares, taking a missing or null field as zero.
 */
#include "forms/StockOptionReports.h"

#include "platform/DataSet.h"
#include "platform/Field.h"

double StockOptionRowShares(TDataSet& row)
{
    TField* shares = row.FindField(QStringLiteral("SharesTransferred"));
    return shares && !shares->IsNull() ? shares->AsFloat() : 0;
}
