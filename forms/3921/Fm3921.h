#pragma once
// The 3921 window (exercise of an incentive stock option, from the transferor
// to each employee): its description, on what the stock option windows share,
// and box 6's lines closed up into the four calculated descriptions.
#include <QString>
#include <array>

#include "forms/StockOptionWindow.h"

class TDataSet;

const TFormDescription& Fm3921Description();

using T3921Lines = std::array<QString, 4>;
// The lines not blank after trimming, trimmed, in order, moved up over the
// blank ones; the rest empty.
T3921Lines Fm3921DescriptionLines(const T3921Lines& other);

class Tfw3921 : public TfwStockOption {
    Q_OBJECT
public:
    explicit Tfw3921(QWidget* parent = nullptr);

    void FormCreate() override;

protected:
    std::unique_ptr<TqrEmployeeLedger> NewEmployeeLedger(TDataSet& returns) override;

private:
    void CalcOwnFields(TDataSet& row);
};
