#pragma once
// The Maryland reconciliation of the W-2 state file.
// One instance lives from the program's start to its end.
#include <QDialog>

class Tmw508 : public QDialog {
    Q_OBJECT
public:
    explicit Tmw508(QWidget* parent = nullptr);
};

extern Tmw508* mw508;
