#pragma once
// The W-2 writer of "W2REPORT": the federal file, and a state file of one
// state ("W2REPORT_" + client id + "." + state). It keeps the state records'
// count and totals for the file, leaves out state records without amounts,
// and applies a state's own rules to each record after the base record is
// built; a state without rules gets the federal layout.
#include <span>

#include "efile/MagW2Base.h"

class TMagW2;

// One state's changes to one record type. Prepare runs before the base
// record is built (it may change the fields), Apply after it (it may change
// or empty the record); either may be null.
struct TMagW2StateRule {
    const char* State;
    TEfw2Type Type;
    void (*Prepare)(TMagW2& writer) = nullptr;
    void (*Apply)(TMagW2& writer) = nullptr;
};

// The states with rules of their own, one row per state and record type.
std::span<const TMagW2StateRule> MagW2StateRules();

class TMagW2 : public TMagW2Base {
public:
    // RS records written since the last RA was built, and their amounts as written.
    int RsCount = 0;
    TCurrency StateWagesTotal = 0;
    TCurrency StateTaxTotal = 0;
    TCurrency LocalWagesTotal = 0;
    TCurrency LocalTaxTotal = 0;

    // What a state's rule does to the record just built.
    using TMagW2Base::EmptyRecord;

protected:
    void BuildRARecord() override;
    void BuildRERecord() override;
    void BuildRWRecord() override;
    void BuildRORecord() override;
    void BuildRSRecord() override;
    void BuildRTRecord() override;
    void BuildRURecord() override;
    void BuildRVRecord() override;
    void BuildRFRecord() override;

private:
    bool IsStateFile() const { return !StateCode.isEmpty(); }
    const TMagW2StateRule* StateRule(TEfw2Type type) const;
    void PrepareForState(TEfw2Type type);
    void ApplyStateRule(TEfw2Type type);
    bool RsHasAmounts() const;
    void CountRs();
};
