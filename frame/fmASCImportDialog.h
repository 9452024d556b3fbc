#pragma once
// The filtering choice of the text import.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmASCImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmASCImportDialog(QWidget* parent = nullptr);
};

extern TfmASCImportDialog* fmASCImportDialog;
