#pragma once
// The 1099-DIV window: its description with the four box limits, and its own
// hooks (the reporting state's id computed again with the filer header, the
// client dialog opened on the state id that was clicked).
#include "frame/fmFormTemplate.h"

const TFormDescription& DivDescription();

class TfwDIVI : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwDIVI(QWidget* parent = nullptr);

protected:
    void FilerHeaderAdditions() override { RefreshRowCalculations(QStringLiteral("ReportingState")); }
    void BeforeEditClient(QObject* sender) override { RequestClientDialogFocus(sender, false); }
};
