#pragma once
// The options of a form window's roll forward of last year's returns: what
// was found in last year's data file, and how the returns are carried over.
// Created per use by the form window.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

class TfwRollForwardDlg : public QDialog {
    Q_OBJECT
public:
    // priorYearAlias: "FW2011"; its last four characters name the prior tax year.
    explicit TfwRollForwardDlg(const QString& priorYearAlias = QStringLiteral("FW2011"), QWidget* parent = nullptr);

    // String 537 with the form name and the client id.
    void SetCaption(const QString& formName, const QString& clientId);
    QString GetFormName() const;
    bool CountBlinks() const;

    QLabel* Label2;  // form name
    QLabel* Label4;  // prior-year data file
    QLabel* Label6;  // prior-year record count, as text
    QLabel* Label7;  // no returns on file
    QCheckBox* chExcludeVoids;
    QCheckBox* chZeroNumerics;
    QCheckBox* chErase1098Box4;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* bHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer* FBlink;
};
