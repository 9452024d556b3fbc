#pragma once
// The filers that issued returns to one TIN. Its caller captions it with the
// TIN.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmLocateFilers : public QDialog {
    Q_OBJECT
public:
    explicit TfmLocateFilers(QWidget* parent = nullptr);
};

extern TfmLocateFilers* fmLocateFilers;
