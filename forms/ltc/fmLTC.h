#pragma once
// The 1099-LTC form (long-term care and accelerated death benefits): its
// description, with the insured person's block as a second address block,
// and the window's one hook, the insured's SSN and the two type codes.
#include "frame/fmFormTemplate.h"

const TFormDescription& LtcDescription();

// "1" for the first mark of a pair, "2" for the second (which wins), else empty.
QString LtcPairCode(bool first, bool second);

class TfwLTC : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwLTC(QWidget* parent = nullptr);

    void FormCreate() override;

private:
    void InsuredFields(TDataSet& row);
};
