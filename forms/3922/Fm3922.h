#pragma once
// The 3922 window (transfer of stock acquired through an employee stock
// purchase plan, from the corporation to each employee): its description on
// what the stock option windows share, and its aggregate statement.
#include "forms/StockOptionWindow.h"

const TFormDescription& Fm3922Description();

class Tfw3922 : public TfwStockOption {
    Q_OBJECT
public:
    explicit Tfw3922(QWidget* parent = nullptr);

protected:
    std::unique_ptr<TqrEmployeeLedger> NewEmployeeLedger(TDataSet& returns) override;
};
