#pragma once
// Collects the amount conditions under which the form windows mark returns
// VOID. Its caller captions it.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmFilterDialog(QWidget* parent = nullptr);
};

extern TfmFilterDialog* fmFilterDialog;
