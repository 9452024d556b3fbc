#pragma once
// "W-3c Additional Information": the client's W-3c items the W-2c rows do
// not hold, one row of the shared table TW3C per client, and the reporting
// state of the W-3c. Owned by the W-2c window; shown by its W-3c printing.
#include <QDate>
#include <QDialog>

#include "foundation/DBControls.h"
#include "platform/Table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBCheckBox;
class TDBEdit;

class TfmW3COptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmW3COptions(QWidget* parent = nullptr);
    ~TfmW3COptions() override;

    // The W-2c window's client, whose row the dialog shows.
    void SetClientId(const QString& id) { FClientId = id; }
    // An empty entry (all states) first, then the states sorted; the empty one chosen.
    void SetReportingStates(QStringList states);

    QString GetReportingState() const;
    QString GetReportingStateId() const;
    void UpdateStateIdLabel();
    qint64 GetPreviousSickPayWithheld() const;
    qint64 GetCorrectedSickPayWithheld() const;
    // The row's texts for the W-3c image.
    QString Text(const char* field) const;
    bool Adjustment() const;
    QDate DateFiled() const;

    // "MM/DD/YYYY", or two-digit years read in the hundred years from 1950; invalid otherwise.
    static QDate ReadDateFiled(const QString& text);

    TTable txFormW3c;
    QComboBox* coReportingStates = nullptr;
    QLabel* lbEIN = nullptr;
    QLabel* DBText1 = nullptr;
    TDBEdit* edIncorrectEIN = nullptr;
    TDBEdit* edEstablishment = nullptr;
    TDBEdit* edPSickPay = nullptr;
    TDBEdit* edCSickPay = nullptr;
    TDBEdit* edDecreases1 = nullptr;
    TDBEdit* edDecreases2 = nullptr;
    TDBCheckBox* chAdjustment = nullptr;
    QLineEdit* edDateFiled = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* gsClientOnLine = nullptr;
    QLabel* lbStateID = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void BuildControls();
    void FormShow();
    void Button2Click();
    void txFormW3cAfterOpen();
    TDataAction txFormW3cEditError(TDataSet& dataSet, const EDatabaseError& error);
    void ShowDateFiled();
    void StoreDateFiled();
    qint64 SickPay(const char* field) const;

    TDBBinder FBinder;
    QString FClientId;
};
