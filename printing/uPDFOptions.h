#pragma once
// How the PDF files of recipient copies are split and named.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmPDFOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmPDFOptions(QWidget* parent = nullptr);
};

extern TfmPDFOptions* fmPDFOptions;
