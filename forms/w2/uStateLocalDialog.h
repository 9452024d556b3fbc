#pragma once
// The filter of the W-2 state and local wage report.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmStateLocalDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmStateLocalDialog(QWidget* parent = nullptr);
    // Back to every state and locality (a closing W-2 window leaves no filter behind).
    void ResetFilter();
    int ResetCount() const { return FResetCount; }

private:
    int FResetCount = 0;
};

extern TfmStateLocalDialog* fmStateLocalDialog;
