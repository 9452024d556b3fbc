#pragma once
// The SSA W-2c e-file output dialog. Its caller captions it.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>

class TfmSelectDriveW2c : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectDriveW2c(QWidget* parent = nullptr);

    // The form the file is made for, set by the form window.
    QString FormName;
};

extern TfmSelectDriveW2c* fmSelectDriveW2c;
