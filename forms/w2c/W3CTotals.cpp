/*
 * Describes how W-2c rows are totaled and reshapes the result for the W-3c. The tables name the
 * fields summed into the phantom row and the 50 figures, each taken from a field, from a field
 * tied to a state, or from a function run on a row. W2CTotals hands the tables out as one
 * description, and W3CTotalsOf folds the flat list of figures into 25 pairs. That folding depends
 * on the order of the figure table: previously reported first, then correct, pair after pair.
 */
#include "forms/w2c/W3CTotals.h"

#include "forms/w2c/FmW2C.h"
#include "frame/FormTotals.h"
#include "platform/DataSet.h"

namespace {

// The phantom row's boxes: pairs 1-15 and 18-25, each previously reported then correct.
constexpr const char* kW2CSummed[] = {
    "PWages",       "CWages",       "PFederal",     "CFederal",     "PSSWages",     "CSSWages",
    "PSSTax",       "CSSTax",       "PMDWages",     "CMDWages",     "PMDTax",       "CMDTax",
    "PSSTips",      "CSSTips",      "PAllTips",     "CAllTips",     "PAdvEIC",      "CAdvEIC",
    "PDepCare",     "CDepCare",     "PNonqual",     "CNonqual",     "PB12Amt1",     "CB12Amt1",
    "PB12Amt2",     "CB12Amt2",     "PB12Amt3",     "CB12Amt3",     "PB12Amt4",     "CB12Amt4",
    "PState1Wages", "CState1Wages", "PState1Tax",   "CState1Tax",   "PLocal1Wages", "CLocal1Wages",
    "PLocal1Tax",   "CLocal1Tax",   "PState2Wages", "CState2Wages", "PState2Tax",   "CState2Tax",
    "PLocal2Wages", "CLocal2Wages", "PLocal2Tax",   "CLocal2Tax",
};

// Box 12's amounts of one side ('P' or 'C') whose own code passes `kept`.
template <char Side, TCurrency (*Kept)(const QString&, TCurrency)>
qint64 W2CBox12Sum(TDataSet& row)
{
    // The field names are built from Side and slot: P and 2 give PB12Code2 and PB12Amt2. Kept
    // receives a slot's code and amount and returns what that slot adds. With Side and Kept as
    // template arguments, each use is a plain function address that a constexpr table can hold.
    qint64 sum = 0;
    for (int slot = 1; slot <= 4; ++slot)
        sum += Kept(row.FieldByName(QStringLiteral("%1B12Code%2").arg(QLatin1Char(Side)).arg(slot)).AsString(),
                    row.FieldByName(QStringLiteral("%1B12Amt%2").arg(QLatin1Char(Side)).arg(slot)).AsCurrency());
    return sum;
}

// The 25 pairs, previously reported then correct; the state slots count only for the reporting state.
constexpr TTotalsFigure kW3CFigures[] = {
    {"1P", {"PWages"}},           {"1C", {"CWages"}},
    {"2P", {"PFederal"}},         {"2C", {"CFederal"}},
    {"3P", {"PSSWages"}},         {"3C", {"CSSWages"}},
    {"4P", {"PSSTax"}},           {"4C", {"CSSTax"}},
    {"5P", {"PMDWages"}},         {"5C", {"CMDWages"}},
    {"6P", {"PMDTax"}},           {"6C", {"CMDTax"}},
    {"7P", {"PSSTips"}},          {"7C", {"CSSTips"}},
    {"8P", {"PAllTips"}},         {"8C", {"CAllTips"}},
    {"9P", {"PAdvEIC"}},          {"9C", {"CAdvEIC"}},
    {"10P", {"PDepCare"}},        {"10C", {"CDepCare"}},
    {"11P", {"PNonqual"}},        {"11C", {"CNonqual"}},
    {"12aP", {"PB12Amt1"}},       {"12aC", {"CB12Amt1"}},
    {"12bP", {"PB12Amt2"}},       {"12bC", {"CB12Amt2"}},
    {"12cP", {"PB12Amt3"}},       {"12cC", {"CB12Amt3"}},
    {"12dP", {"PB12Amt4"}},       {"12dC", {"CB12Amt4"}},
    {"DeferredP", {}, W2CBox12Sum<'P', W2CDeferredCompensationAmount>},
    {"DeferredC", {}, W2CBox12Sum<'C', W2CDeferredCompensationAmount>},
    {"CodeCCP", {}, W2CBox12Sum<'P', W2CCodeCCAmount>},
    {"CodeCCC", {}, W2CBox12Sum<'C', W2CCodeCCAmount>},
    {"State1WagesP", {"PState1Wages"}, nullptr, "PState1"}, {"State1WagesC", {"CState1Wages"}, nullptr, "CState1"},
    {"State1TaxP", {"PState1Tax"}, nullptr, "PState1"},     {"State1TaxC", {"CState1Tax"}, nullptr, "CState1"},
    {"Local1WagesP", {"PLocal1Wages"}, nullptr, "PState1"}, {"Local1WagesC", {"CLocal1Wages"}, nullptr, "CState1"},
    {"Local1TaxP", {"PLocal1Tax"}, nullptr, "PState1"},     {"Local1TaxC", {"CLocal1Tax"}, nullptr, "CState1"},
    {"State2WagesP", {"PState2Wages"}, nullptr, "PState2"}, {"State2WagesC", {"CState2Wages"}, nullptr, "CState2"},
    {"State2TaxP", {"PState2Tax"}, nullptr, "PState2"},     {"State2TaxC", {"CState2Tax"}, nullptr, "CState2"},
    {"Local2WagesP", {"PLocal2Wages"}, nullptr, "PState2"}, {"Local2WagesC", {"CLocal2Wages"}, nullptr, "CState2"},
    {"Local2TaxP", {"PLocal2Tax"}, nullptr, "PState2"},     {"Local2TaxC", {"CLocal2Tax"}, nullptr, "CState2"},
};
// Fifty figures fill the 25 pairs of TW3CTotals exactly. A figure added without its partner would
// move the later ones to the wrong side of their pairs.
static_assert(std::size(kW3CFigures) == 50);

constexpr const char* kW2CStates[] = {"PState1", "PState2", "CState1", "CState2"};

} // namespace

TFormTotalsDescription W2CTotals()
{
    // Summed has 46 fields against 50 figures, because pairs 16 and 17 are computed from box 12
    // and have no field of their own.
    return {.Summed = kW2CSummed,
            .Figures = kW3CFigures,
            .TinField = "SSN",
            .StateFields = kW2CStates,
            .YearField = "Year",
            .MixedYears = "File contains corrections for multiple reporting years and cannot be accurately totaled"};
}

TW3CTotals W3CTotalsOf(const TTotalsResult& result)
{
    TW3CTotals pairs{};
    // Even positions are previously reported, odd ones correct: figure 5, which is 3C, goes to
    // pairs[2][1], the correct half of pair 3. Pairs with no figure stay 0, and figures beyond the
    // 25 pairs are ignored.
    for (size_t i = 0; i < result.Figures.size() && i / 2 < pairs.size(); ++i)
        pairs[i / 2][i % 2] = result.Figures[i];
    return pairs;
}
