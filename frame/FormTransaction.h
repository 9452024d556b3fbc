#pragma once
// One transaction of a form command on the database connection: committed
// by the command, else rolled back when the command leaves early. A return
// still being entered is cancelled first, so it never reaches the table
// (this table layer posts a changed row when its cursor moves).
class TDatabase;
class TDataSet;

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
