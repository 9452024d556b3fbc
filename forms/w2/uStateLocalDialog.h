#pragma once
// The filter of the W-2 state and local wage report.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmStateLocalDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmStateLocalDialog(QWidget* parent = nullptr);
};

extern TfmStateLocalDialog* fmStateLocalDialog;
