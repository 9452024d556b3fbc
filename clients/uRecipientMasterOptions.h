#pragma once
// The options of the recipient master report; its choices last for the run.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmRecipientMasterOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmRecipientMasterOptions(QWidget* parent = nullptr);
};

extern TfmRecipientMasterOptions* fmRecipientMasterOptions;
