#pragma once
// The printed listing of a bulk TIN response: one line per response record in
// the results window's order, with the TINs of matched SSNs masked.
#include <QString>

#include "platform/Report.h"

class TTable;

class TrptBulkTinResults {
public:
    // results: the window's result table, in the order it shows; indexName
    // names that order in the heading.
    TrptBulkTinResults(TTable& results, const QString& sourceFile, bool matchesSuppressed, const QString& indexName);

    TReport Report;

    // The TIN as printed: "*****" and the last four digits, except for a
    // missing TIN, an EIN, and the codes that call for a W-9 (1 to 4).
    static QString PrintedTin(const QString& tinTypeCode, const QString& tin, const QString& code);
    static QString SortingLine(const QString& indexName);

private:
    TTable& FResults;
};
