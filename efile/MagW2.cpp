#include "efile/MagW2.h"

#include "efile/FixedRecord.h"
#include "foundation/PelmMessages.h"

namespace {

// What the SSA adds up: the whole cents each amount wrote.
TCurrency AsWritten(TCurrency amount) { return TCurrency(CentsMagnitude(amount)) * kUnitsPerCent; }

} // namespace

// No state has rules of its own yet: every state file gets the federal layout.
std::span<const TMagW2StateRule> MagW2StateRules() { return {}; }

const TMagW2StateRule* TMagW2::StateRule(TEfw2Type type) const
{
    if (!IsStateFile())
        return nullptr;
    for (const TMagW2StateRule& rule : MagW2StateRules())
        if (rule.Type == type && StateCode == QLatin1String(rule.State))
            return &rule;
    return nullptr;
}

void TMagW2::PrepareForState(TEfw2Type type)
{
    if (const TMagW2StateRule* rule = StateRule(type); rule && rule->Prepare)
        rule->Prepare(*this);
}

void TMagW2::ApplyStateRule(TEfw2Type type)
{
    if (const TMagW2StateRule* rule = StateRule(type); rule && rule->Apply)
        rule->Apply(*this);
}

// The counters cover one file: the RA starts it, and is built again at its end.
void TMagW2::BuildRARecord()
{
    TMagW2Base::BuildRARecord();
    RsCount = 0;
    StateWagesTotal = StateTaxTotal = LocalWagesTotal = LocalTaxTotal = 0;
    ApplyStateRule(TEfw2Type::RA);
}

void TMagW2::BuildRERecord()
{
    TMagW2Base::BuildRERecord();
    ApplyStateRule(TEfw2Type::RE);
}

void TMagW2::BuildRWRecord()
{
    TMagW2Base::BuildRWRecord();
    ApplyStateRule(TEfw2Type::RW);
}

void TMagW2::BuildRORecord()
{
    TMagW2Base::BuildRORecord();
    ApplyStateRule(TEfw2Type::RO);
}

bool TMagW2::RsHasAmounts() const
{
    // Only Indiana and Ohio take a state record with local amounts alone.
    if (IsStateFile() && StateCode != u"IN" && StateCode != u"OH")
        return StateTaxableWages != 0 || StateIncomeTax != 0;
    return StateTaxableWages != 0 || StateIncomeTax != 0 || LocalTaxableWages != 0 || LocalIncomeTax != 0;
}

void TMagW2::CountRs()
{
    ++RsCount;
    StateWagesTotal += AsWritten(StateTaxableWages);
    StateTaxTotal += AsWritten(StateIncomeTax);
    LocalWagesTotal += AsWritten(LocalTaxableWages);
    LocalTaxTotal += AsWritten(LocalIncomeTax);
}

void TMagW2::BuildRSRecord()
{
    PrepareForState(TEfw2Type::RS);
    TMagW2Base::BuildRSRecord();
    if (!RsHasAmounts()) {
        EmptyRecord();
        return;
    }
    CountRs();
    ApplyStateRule(TEfw2Type::RS);
}

void TMagW2::BuildRTRecord()
{
    TMagW2Base::BuildRTRecord();
    ApplyStateRule(TEfw2Type::RT);
}

void TMagW2::BuildRURecord()
{
    TMagW2Base::BuildRURecord();
    ApplyStateRule(TEfw2Type::RU);
}

void TMagW2::BuildRVRecord()
{
    TMagW2Base::BuildRVRecord();
    ApplyStateRule(TEfw2Type::RV);
}

void TMagW2::BuildRFRecord()
{
    TMagW2Base::BuildRFRecord();
    if (IsStateFile() && RsCount == 0)
        ErrorAbort(QStringLiteral("There are no \"") + StateCode + QStringLiteral("\" records to report"));
    ApplyStateRule(TEfw2Type::RF);
}
