#pragma once
// The W-2 state and local wage report: every state line of the client's W-2s
// that are not void, grouped by state and by locality with their totals. The
// lines are gathered into a work table in memory, read in state order.
#include <QString>
#include <functional>

#include "frame/RegisterListing.h"
#include "platform/Report.h"

class TDataSet;
class TMemTable;
class TTable;

// The work table of one run: 8 digits of `random` (below 100,000,000) and "W",
// with its fields and indexes declared.
void DefineStateWageTable(TMemTable& table, quint32 random);
// One row per state line with a state, of every W-2 that is not void.
void AddStateWageRows(TDataSet& w2, TTable& work);

// The page header of a wage report: page, date and time, the title with the
// tax year, the client's name and id, and its "Taxpayer ID" line, returned.
TReportLabel& AddWageReportHeader(TReport& report, const TRegisterClient& client);

class TrptW2StateWage {
public:
    static constexpr const char* kTitle = "State and Local Wage Report";

    TrptW2StateWage(TDataSet& work, const TRegisterClient& client);

    TReport Report;
    void SetSuppressDetails(bool suppress) { FSuppressDetails = suppress; }

    bool FSuppressDetails = false;
    QString FGroupState;
    QString FGroupLocality;

private:
    struct TSums {
        qint64 StateWages = 0, StateTax = 0, LocalWages = 0, LocalTax = 0;
        int Count = 0;
        void Add(TDataSet& row);
    };
    void BuildHeader(const TRegisterClient& client);
    void BuildColumns();
    void BuildGroups();
    void BuildSummary();
    static void AddFooterText(TReportBand& band, std::function<QString()> text);
    // The four amounts of a footer or the summary, each at its column.
    void AddSums(TReportBand& band, const TSums& sums, bool stateAmounts);

    TDataSet& FWork;
    bool FSuppressDashes;
    TSums FLocality, FState, FGrand;
};
