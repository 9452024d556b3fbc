#pragma once
// The 1099-MISC window: its boxes and rules as a description, and the hooks
// that are its own (the payer-state hints, the refresh after Edit Filer).
#include "frame/fmFormTemplate.h"

const TFormDescription& MiscDescription();

class TfwMISC : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwMISC(QWidget* parent = nullptr);

protected:
    void ControlHovered(QWidget* control) override;
    void AfterEditClient() override;
};
