#pragma once
// The rollup choice of the text import: append every line or roll lines up
// into existing returns (for 1098-C: all VINs or unique VINs only), and
// whether the table is emptied first.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfmTwoPass : public QDialog {
    Q_OBJECT
public:
    explicit TfmTwoPass(QWidget* parent = nullptr);

    // For the 1098-C import, until the dialog closes.
    void UseVinOptions();
    bool VinMode() const { return FVinMode; }
    // 0 append every line, 1 roll up (or unique VINs); -1 none.
    int SelectedItem() const;
    bool EraseExisting() const;

    // The main window saves the "Import" settings when the dialog closes.
    std::function<void()> SaveImportSettings;

    QGroupBox* RadioGroup1;
    QRadioButton* rbAppend;
    QRadioButton* rbRollup;
    QCheckBox* chEraseExisting;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* bHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void SetDesignCaptions();
    void UpdateEraseHint();

    QButtonGroup* FItems;
    bool FVinMode = false;
};

extern TfmTwoPass* fmTwoPass;
