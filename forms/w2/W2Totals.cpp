/*
 * Describes which W-2 fields are totalled and how they make up the W-3's amount boxes, and works
 * out box 15. Most figures are plain lists of fields; box 12a is computed for a row by a function,
 * because its amounts depend on the codes beside them.
 */
#include "forms/w2/W2Totals.h"

#include "forms/w2/W2Fica.h"
#include "platform/DataSet.h"

namespace {

// The phantom row's boxes, in the order the run adds them.
constexpr const char* kW2Summed[] = {
    "Wages",     "SSWages",     "SSTax",     "Federal",     "MDWages",   "MDTax",       "SSTips",    "AllTips",
    "DepCare",   "Nonqual",     "NonqualNot457", "B12Amt1", "B12Amt2",   "B12Amt3",     "B12Amt4",   "State1Tax",
    "State1Wages", "Local1Tax", "Local1Wages", "State2Tax", "State2Wages", "Local2Tax", "Local2Wages",
};

// W-3 box 12a: the deferred compensation of the row's box 12.
qint64 W2DeferredCompensation(TDataSet& row)
{
    // Slot 0 of the arrays is B12Code1 and B12Amt1. Code and amount must share an index, since
    // SumBox12ForFica gets them as two parallel arrays.
    TBox12Codes codes;
    TBox12Amounts amounts{};
    for (int slot = 0; slot < kBox12Slots; ++slot) {
        codes[slot] = row.FieldByName(QStringLiteral("B12Code%1").arg(slot + 1)).AsString();
        amounts[slot] = row.FieldByName(QStringLiteral("B12Amt%1").arg(slot + 1)).AsCurrency();
    }
    return SumBox12ForFica(codes, amounts).Sum;
}

// The W-3's amount boxes, in the order of TfwW2::FW3BoxTotals [1] to [15].
constexpr TTotalsFigure kW3Figures[] = {
    {"1", {"Wages"}},
    {"2", {"Federal"}},
    {"3", {"SSWages"}},
    {"4", {"SSTax"}},
    {"5", {"MDWages"}},
    {"6", {"MDTax"}},
    {"7", {"SSTips"}},
    {"8", {"AllTips"}},
    {"10", {"DepCare"}},
    {"11", {"Nonqual", "NonqualNot457"}},
    {"12a", {}, W2DeferredCompensation},
    {"16", {"State1Wages", "State2Wages"}},
    {"17", {"State1Tax", "State2Tax"}},
    {"18", {"Local1Wages", "Local2Wages"}},
    {"19", {"Local1Tax", "Local2Tax"}},
};

constexpr const char* kW2TotalledBox14Lines[] = {"B14Line1", "B14Line2", "B14Line3"};
constexpr const char* kW2States[] = {"State1", "State2"};
constexpr const char* kW2PhantomBlank[] = {"State1"};

} // namespace

TFormTotalsDescription W2Totals()
{
    return {.Summed = kW2Summed,
            .Figures = kW3Figures,
            .TextAmounts = kW2TotalledBox14Lines,
            .Distinct = kW2States,
            .Blanked = kW2PhantomBlank};
}

// Goes by the length of the list alone, so each state may appear in it once: OH listed twice would
// give X. The id is looked up only for a single state.
TW3State W3StateOf(const QStringList& states, const std::function<QString(const QString& state)>& stateId)
{
    if (states.isEmpty())
        return {};
    if (states.size() > 1)
        return {QStringLiteral("X"), QString()};
    return {states.front(), stateId(states.front())};
}
