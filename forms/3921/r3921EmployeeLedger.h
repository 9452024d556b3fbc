#pragma once
// The 3921 aggregate statement: the transferor's employee copy of every
// incentive stock option the employee exercised.
#include "forms/EmployeeLedger.h"

const TLedgerLayout& Ledger3921Layout();

class Tqr3921EmployeeLedger : public TqrEmployeeLedger {
public:
    explicit Tqr3921EmployeeLedger(TDataSet& returns) : TqrEmployeeLedger(Ledger3921Layout(), returns) {}
};
