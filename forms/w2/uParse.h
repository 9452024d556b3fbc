#pragma once
// Splits full names into their parts during the W-2 import.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmParse : public QDialog {
    Q_OBJECT
public:
    explicit TfmParse(QWidget* parent = nullptr);
};

extern TfmParse* fmParse;
