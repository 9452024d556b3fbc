#pragma once
// The SSA W-2 e-file output dialog. Its caller captions it.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>

class TfmSelectDriveW2 : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectDriveW2(QWidget* parent = nullptr);

    // The form the file is made for, set by the form window.
    QString FormName;
};

extern TfmSelectDriveW2* fmSelectDriveW2;
