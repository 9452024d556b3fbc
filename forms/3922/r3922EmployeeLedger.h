#pragma once
// The 3922 aggregate statement: the corporation's employee copy of every
// transfer of stock bought through the employee stock purchase plan.
#include "forms/EmployeeLedger.h"

const TLedgerLayout& Ledger3922Layout();

class Tqr3922EmployeeLedger : public TqrEmployeeLedger {
public:
    explicit Tqr3922EmployeeLedger(TDataSet& returns) : TqrEmployeeLedger(Ledger3922Layout(), returns) {}
};
