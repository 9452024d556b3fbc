#pragma once
// The addressee of the mail stub of 1099-LTC copies.
// One instance lives from the program's start to its end.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfmLTCOption : public QDialog {
    Q_OBJECT
public:
    explicit TfmLTCOption(QWidget* parent = nullptr);

    // 0 policyholder, 1 insured, -1 none chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);

    QGroupBox* rgAddressee;
    QRadioButton* rbPolicyholder;
    QRadioButton* rbInsured;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* FItems;
};

extern TfmLTCOption* fmLTCOption;
