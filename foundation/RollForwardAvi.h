#pragma once
// The progress window of imports, exports, print-and-mail and client backup
// files, with its Cancel button.
// One instance lives from the program's start to its end.
#include <QDialog>

class TRollForwardAvi : public QDialog {
    Q_OBJECT
public:
    explicit TRollForwardAvi(QWidget* parent = nullptr);
};

extern TRollForwardAvi* RollForwardAvi;
