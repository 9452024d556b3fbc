#pragma once
// The rollup choice of the text import.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmTwoPass : public QDialog {
    Q_OBJECT
public:
    explicit TfmTwoPass(QWidget* parent = nullptr);
};

extern TfmTwoPass* fmTwoPass;
