#pragma once
// Shows who created and who last changed a return, and when.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfmUserInfo(QWidget* parent = nullptr);
};

extern TfmUserInfo* fmUserInfo;
