#pragma once
// The pop-up in which the user makes a box of a form window a tab stop or not.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmCustomizeTabStops : public QDialog {
    Q_OBJECT
public:
    explicit TfmCustomizeTabStops(QWidget* parent = nullptr);
};

extern TfmCustomizeTabStops* fmCustomizeTabStops;
