#pragma once
// The options of the recipient master report; its choices last for the run.
// One instance lives from the program's start to its end.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

class TfmRecipientMasterOptions : public QDialog {
    Q_OBJECT
public:
    enum TLayout { LayoutSimple = 0, LayoutStandard = 1, LayoutComplete = 2 };

    explicit TfmRecipientMasterOptions(QWidget* parent = nullptr);

    // The Recipient index of the chosen order.
    QString GetOrderIndex() const;
    int GetLayout() const;
    bool TruncateTins() const;

    // Refuses the Simple layout in ZIP code order, else closes with OK.
    void btnOKClick();

    QGroupBox* rgLayout = nullptr;
    QGroupBox* rgOrderBy = nullptr;
    QCheckBox* cbTruncate = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* FLayout = nullptr;
    QButtonGroup* FOrder = nullptr;
};

extern TfmRecipientMasterOptions* fmRecipientMasterOptions;
