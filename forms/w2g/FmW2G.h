#pragma once
// The W-2G window (certain gambling winnings, from the payer to each winner):
// its description, and its own hooks: the wager's description calculated
// from its type and amount, box 9 leading to the winner's TIN, and the
// control report's filter of the date won, wager type and winner.
#include "frame/fmFormTemplate.h"

#include <span>

class TfmW2GDateRange;

const TFormDescription& W2GDescription();

// The name of wager type `code` ("1" to "9"; below 1 the first type), a
// blank, and an amount above 0 in US form without its dollar sign
// ("Slots 100.00", "Lottery "); empty for a blank code.
QString W2GWagerDescription(const QString& code, TCurrency amount);
// The wager types as "name\tcode" rows, "Horses\t1" to "Other\t9".
std::span<const char* const> W2GWagerTypeRows();

class TfwW2G : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwW2G(QWidget* parent = nullptr);

    void FormCreate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The control report lists the winnings the date filter chose; its
    // header names the period and its summary a single winner's run.
    bool ControlReportLimited() override;
    void ControlReportMade(TrptControl& report) override;
    void ControlReportUnlimited() override;

private:
    void CalcWagerDescription(TDataSet& row);
    bool InBox9(QObject* watched) const;

    // Kept while the window lives: the next report offers the last period and type.
    TfmW2GDateRange* FDateRange = nullptr;
};
