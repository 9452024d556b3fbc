#pragma once
// The box-by-box sums of a form's returns and the 1096 figures, as integer
// sums of stored 1/10000 units, so neither the number of rows nor their order
// changes a total. A plain class: the window shows what it computes.
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "frame/FormDescription.h"

class TDataSet;

// A TIN read as a decimal integer for the hash; 0 when blank or not a number.
qint64 TinHashValue(const QString& tin);

struct TTotalsResult {
    int FormCount = 0;
    qint64 Hash = 0;               // sum of the counted rows' TINs
    std::vector<qint64> Sums;      // per summed box, in the description's order
    qint64 Count = 0;              // of the count box (1099-K's transactions)
    qint64 FederalTotal = 0;       // units of 1/10000
    qint64 AmountTotal = 0;        // units of 1/10000
    std::vector<qint64> Figures;     // per transmittal box, in the description's order
    std::vector<qint64> TextAmounts; // per text amount field, absolute values
    QStringList Distinct;            // trimmed, each once, as first met
    double FloatTotal = 0;           // of the description's RowFloat
};

// The absolute amount of a text that holds one among words: digits and "."
// kept, "(" and "-" flipping the sign; 0 when nothing reads as a number.
qint64 TextAmountUnits(const QString& text);

class TFormTotals {
public:
    explicit TFormTotals(const TFormTotalsDescription& description) : FDescription(description) {}

    // Walks every row from the first; a void row never counts, and in 1096
    // mode a row counts only with its 1096 mark. step runs once per row.
    // With a reporting state, rows and state figures count as the description's
    // state fields say.
    TTotalsResult Run(TDataSet& table, bool mode1096, const std::function<void()>& step = {},
                      const QString& reportingState = {}) const;

private:
    const TFormTotalsDescription& FDescription;
};
