#pragma once
// The W-2G window (certain gambling winnings, from the payer to each winner):
// its description, and its own hooks: the wager's description calculated
// from its type and amount, and box 9 leading to the winner's TIN.
#include "frame/fmFormTemplate.h"

const TFormDescription& W2GDescription();

// The name of wager type `code` ("1" to "9"; below 1 the first type), a
// blank, and an amount above 0 in US form without its dollar sign
// ("Slots 100.00", "Lottery "); empty for a blank code.
QString W2GWagerDescription(const QString& code, TCurrency amount);

class TfwW2G : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwW2G(QWidget* parent = nullptr);

    void FormCreate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CalcWagerDescription(TDataSet& row);
    bool InBox9(QObject* watched) const;
};
