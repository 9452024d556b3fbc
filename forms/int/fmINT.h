#pragma once
// The 1099-INT window: its description, and its own hooks (the reporting
// state's id computed again with the filer header, the client dialog opened on
// the routing number or state id that was clicked).
#include "frame/fmFormTemplate.h"

const TFormDescription& IntDescription();

class TfwINT : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwINT(QWidget* parent = nullptr);
    // Three forms a sheet leave room for four payer lines.
    void PrintPreprintedCopyA(int slot) override;

protected:
    void FilerHeaderAdditions() override;
    void BeforeEditClient(QObject* sender) override { RequestClientDialogFocus(sender, true); }
};
