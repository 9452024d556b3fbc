#pragma once
// The IRS e-file output dialog: where the IRSTAX file goes and what kind of
// file it is. Its caller captions it.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmSelectDrive : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectDrive(QWidget* parent = nullptr);
};

extern TfmSelectDrive* fmSelectDrive;
