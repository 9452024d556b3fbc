#pragma once
// One transaction of a form command on the database connection: committed
// by the command, else rolled back when the command leaves early. A return
// still being entered is cancelled first, so it never reaches the table
// (this table layer posts a changed row when its cursor moves).
#include <functional>

class TDatabase;
class TDataSet;

// Cancels the row being inserted or edited, if any.
void CancelPendingRow(TDataSet& table);
// Runs write; a row it left in insert or edit is cancelled before its error goes on.
void WriteRowOrCancel(TDataSet& table, const std::function<void()>& write);

class TFormTransaction {
public:
    explicit TFormTransaction(TDatabase& database, TDataSet* pending = nullptr);
    ~TFormTransaction();
    void Commit();
    TFormTransaction(const TFormTransaction&) = delete;
    TFormTransaction& operator=(const TFormTransaction&) = delete;

private:
    TDatabase& FDatabase;
    TDataSet* FPending;
    bool FDone = false;
};
