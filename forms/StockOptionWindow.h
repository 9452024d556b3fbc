#pragma once
// The window both stock option forms open: the template with the aggregate
// statements, one employee copy per employee TIN listing every transfer not
// yet printed, on paper or as one protected PDF per employee.
#include <QString>
#include <memory>
#include <vector>

#include "frame/fmFormTemplate.h"

class TfmAggregateOptions;
class TqrEmployeeLedger;

// One statement to print: the key it is sorted by and the TIN it is for, kept
// as a pair, since a TIN as stored may be of any length.
struct TStatementKey {
    QString Key;
    QString Tin;
};
// In the order of the keys, compared without regard to case.
void SortStatementKeys(std::vector<TStatementKey>& keys);
// The key for a sorting choice ("0" TIN, "1" name control, "2" name): a
// prefix of fixed width before the TIN, so ties go by TIN.
QString StatementSortKey(const QString& preference, const QString& tin, const QString& nameControl,
                         const QString& name1);
// The statement's file and job name: form, the employee's first line and
// the counter in eight digits, with characters unfit for a file blanked.
QString StatementName(const QString& formName, const QString& employeeLine1, int counter);

class TfwStockOption : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwStockOption(const TFormDescription& description, QWidget* parent = nullptr);
    ~TfwStockOption() override;

    void FormCreate() override;
    void FormDestroy() override;

    // File > Print Aggregate Forms: the options dialog, from which the runs start.
    void muMainFilePrintAggregateOptionsClick();
    // The dialog's Print button: one run over the employees chosen.
    void PrintAggregateStatements();
    TfmAggregateOptions* AggregateOptions() const { return FAggregateOptions.get(); }

protected:
    virtual std::unique_ptr<TqrEmployeeLedger> NewEmployeeLedger(TDataSet& returns) = 0;

private:
    std::vector<TStatementKey> CollectStatementKeys();
    void FillFilerBlock(TqrEmployeeLedger& statement);
    // One employee's statement; false when every return of the TIN is void or printed.
    bool PrintStatement(TqrEmployeeLedger& statement, const TStatementKey& entry, bool pdf, const QString& folder);
    void MarkListedReturns();
    // However the run ends: no statement, idle, the PDF values back, the cursor back.
    void EndAggregateRun(bool pdf, bool busyCursor);

    std::unique_ptr<TfmAggregateOptions> FAggregateOptions;
    std::unique_ptr<TqrEmployeeLedger> FStatement;
    QString FAggregateTin; // the current return's TIN as stored, when the dialog opened
};
