#pragma once
// The 1099-K window: its description, and its own hooks: the payment
// settlement entity in the filer header, the PSE name and telephone to use,
// the monthly total against the gross amount, the filer-kind check and the
// merchant category code help page.
#include "frame/fmFormTemplate.h"

const TFormDescription& KDescription();

// The filer-kind error box, or empty when the client is a PSE, EPF or TPP.
QString FilerKindError(bool pse, bool epf, bool tpp, const QString& clientId);
// True when the twelve months differ from the gross by more than half a cent.
bool MonthsDifferFromGross(qint64 gross, qint64 months);

class TfwK : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwK(QWidget* parent = nullptr);

    void FormCreate() override;
    void DataSourceStateChange() override;
    // True when the active client is marked PSE, EPF or TPP; else the error
    // box names the client and the result is false.
    bool CheckFilerKind();
    bool ClientMayFile() override { return CheckFilerKind(); }
    void edMCCDblClick();

protected:
    QString PayerTinSuffix() override;
    void ControlDoubleClicked(QWidget* control) override;

private:
    void PSEFieldsToUse(TDataSet& row);
    void ShowCheckSum(qint64 sum, qint64 gross);
};
