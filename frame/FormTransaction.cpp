#include "frame/FormTransaction.h"

#include "platform/DataSet.h"
#include "platform/Database.h"

TFormTransaction::TFormTransaction(TDatabase& database, TDataSet* pending) : FDatabase(database), FPending(pending)
{
    FDatabase.startTransaction();
}

TFormTransaction::~TFormTransaction()
{
    try {
        if (FPending && (FPending->State() == TDataSetState::Insert || FPending->State() == TDataSetState::Edit))
            FPending->Cancel();
    } catch (...) {
    }
    try {
        if (!FDone && FDatabase.inTransaction())
            FDatabase.rollback();
    } catch (...) {
    }
}

void TFormTransaction::Commit()
{
    if (FPending && (FPending->State() == TDataSetState::Insert || FPending->State() == TDataSetState::Edit))
        FPending->Cancel();
    FDatabase.commit();
    FDone = true;
}
