#pragma once
// The W-2c state and local wage report: one entry per employee and state
// slot, the previously reported state and local amounts over the corrected
// ones, in name order, with the grand totals of the eight amount columns. The
// entries are gathered into a work table in memory.
#include <QString>
#include <array>

#include "frame/RegisterListing.h"
#include "platform/Report.h"

class TDataSet;
class TMemTable;
class TTable;

// The work table of one run: `random` (below 100,000,000) in 7 digits, cut on
// the left, and "WC", with its fields and indexes declared.
void DefineW2CStateWageTable(TMemTable& table, quint32 random);
// One row per state slot with a previous or a corrected state, of every W-2c that is not void.
void AddW2CStateWageRows(TDataSet& w2c, TTable& work);

class TrptW2CStateWage {
public:
    static constexpr const char* kCaption = "State and Local Wage Report";
    static constexpr const char* kTitle = "Corrected State and Local Wage Report";

    TrptW2CStateWage(TDataSet& work, const TRegisterClient& client);
    ~TrptW2CStateWage();
    TrptW2CStateWage(const TrptW2CStateWage&) = delete;
    TrptW2CStateWage& operator=(const TrptW2CStateWage&) = delete;
    // True while a report exists (one at a time).
    static bool Exists();

    TReport Report;

private:
    void BuildColumns();
    void BuildDetail();
    void BuildSummary();

    TDataSet& FWork;
    bool FSuppressDashes;
    std::array<qint64, 8> FSums{};
};
