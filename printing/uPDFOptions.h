#pragma once
// How the PDF files of recipient copies are split and named.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfmPDFOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmPDFOptions(QWidget* parent = nullptr);
    ~TfmPDFOptions() override;

    // Caption, choices and boxes for a run of that form; no naming chosen yet.
    void SetupForForm(const QString& formName);
    // "TIN" ("SSN" for W-2C), "Account", "Control", or empty before a choice.
    QString GetNamingKey() const;

    QGroupBox* gbNaming;
    QRadioButton* rbTIN;
    QRadioButton* rbAccount;
    QRadioButton* rbControl;
    QCheckBox* chCombine;
    QCheckBox* chSingleFile;
    QPushButton* bOK;
    QPushButton* bCancel;
    QPushButton* bHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* FNaming;
    QString FDesignCaption;
    QString FFormName;
};

extern TfmPDFOptions* fmPDFOptions;
