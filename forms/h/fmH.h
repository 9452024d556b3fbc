#pragma once
// The 1099-H window (health coverage tax credit advance payments): its
// description, and its one hook: the segment display of the part of box 1
// the twelve months leave undistributed.
#include "frame/fmFormTemplate.h"

const TFormDescription& HDescription();

class TfwH : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwH(QWidget* parent = nullptr);

    void FormCreate() override;
    void DataSourceStateChange() override;

private:
    void ShowUndistributed(TDataSet& row);
    // Box 1 less the months, in units of 1/10000; hidden at 0 and while Totals shows.
    void ShowLed(qint64 undistributed);
};
