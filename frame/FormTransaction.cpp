/*
 * Ties a command's database work to a scope, so that leaving without Commit cancels the pending
 * row and rolls back.
 */
#include "frame/FormTransaction.h"

#include "platform/DataSet.h"
#include "platform/Database.h"

void CancelPendingRow(TDataSet& table)
{
    if (table.State() == TDataSetState::Insert || table.State() == TDataSetState::Edit)
        table.Cancel();
}

void WriteRowOrCancel(TDataSet& table, const std::function<void()>& write)
{
    try {
        write();
    } catch (...) {
        CancelPendingRow(table);
        throw;
    }
}

TFormTransaction::TFormTransaction(TDatabase& database, TDataSet* pending) : FDatabase(database), FPending(pending)
{
    FDatabase.startTransaction();
}

TFormTransaction::~TFormTransaction()
{
    try {
        if (FPending)
            CancelPendingRow(*FPending);
    } catch (...) {
    }
    // A separate try, so a failed cancel still lets the rollback run and nothing escapes the
    // destructor.
    try {
        if (!FDone && FDatabase.inTransaction())
            FDatabase.rollback();
    } catch (...) {
    }
}

void TFormTransaction::Commit()
{
    if (FPending)
        CancelPendingRow(*FPending);
    FDatabase.commit();
    // Set last: a commit that throws leaves the rollback to the destructor.
    FDone = true;
}
