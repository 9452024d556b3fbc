#pragma once
// The Idaho reconciliation of the W-2 state file: the RV builder hands over
// the file's totals, the preparer chooses the filing cycle and completes the
// payments and penalties, and the builder writes the RV record from what
// comes back. One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>

#include "foundation/Money.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class TReconciliationEdit;

// The items of the filing cycle group; None until the preparer chooses.
enum class TIdahoCycle { None = -1, Monthly = 0, SplitMonthly = 1, Quarterly = 2, Yearly = 3 };

// What the RV builder knows when the Idaho file's employer block ends.
struct TIdw2Request {
    QString Year;
    QString Ein;
    QString AccountNumber; // the last RS's state employer account, as built
    int W2Count = 0;       // RS records written
    TCurrency Wages = 0;   // state wages
    TCurrency Withheld = 0; // state tax
    QString FileName;      // the state file, named when the run is cancelled
};

// What the preparer completed: every figure of the RV record.
struct TIdw2Reconciliation {
    QString Year;
    QString Ein;
    QString AccountNumber; // zero-filled to 9
    int W2Count = 0;
    TCurrency Wages = 0;
    TCurrency Withheld = 0;
    TIdahoCycle Cycle = TIdahoCycle::None;
    TCurrency TotalPayments = 0;
    TCurrency SplitPayments = 0;        // split monthly only
    TCurrency CalendarYearPayments = 0; // split monthly only
    TCurrency RemainingTaxDue = 0;      // computed, may be negative
    TCurrency PenaltyOnTaxDue = 0;
    TCurrency InterestOnTaxDue = 0;
    TCurrency TotalAmountDue = 0; // computed, may be negative
    TCurrency PenaltyForLateFiling = 0;
    TCurrency TotalDue = 0; // computed, may be negative

    // The record's cycle code: "M", "B", "Q", "Y", or blank when none.
    QString CycleCode() const;
};

class TIDW2 : public QDialog {
    Q_OBJECT
public:
    explicit TIDW2(QWidget* parent = nullptr);

    // The RV builder's one call: shows the totals modally and returns the
    // completed reconciliation. Cancel ends the run through ErrorAbort.
    TIdw2Reconciliation Reconcile(const TIdw2Request& request);
    // The figures as the dialog shows them now.
    const TIdw2Reconciliation& Reconciliation() const { return FFigures; }

    // The employer's name control of the record: capitals, digits, "&" and
    // "-" only, the first four, blank-filled to four.
    static QString NameControl(const QString& employerName);

    void SetYear(const QString& year);
    void SetEin(const QString& ein);
    void SetAccountNumber(const QString& number);
    void SetW2Count(int count);
    void SetWages(TCurrency amount);
    void SetWithheld(TCurrency amount);
    void SetTotalPayments(TCurrency amount);
    void SetSplitPayments(TCurrency amount);
    void SetCalendarYearPayments(TCurrency amount);
    void SetPenaltyOnTaxDue(TCurrency amount);
    void SetInterestOnTaxDue(TCurrency amount);
    void SetPenaltyForLateFiling(TCurrency amount);

    void UpdateRemainingTaxDue();
    void UpdateTotalAmountDue();
    void UpdateTotalDue();
    void rgCycleClick();

    QLabel* idYear;
    QLabel* idEIN;
    QLabel* idAccountNumber;
    QGroupBox* rgCycle;
    QButtonGroup* FCycleButtons;
    QLabel* RzStatusPane1;
    QGroupBox* gbReconciliation;
    QLineEdit* idW2s;
    TReconciliationEdit* idWages;
    TReconciliationEdit* idWithheld;
    TReconciliationEdit* idTotalPayments;
    QLabel* Label7;
    TReconciliationEdit* idSplitPayments;
    QLabel* lbCalendarYearPayments;
    TReconciliationEdit* idCalendarYearPayments;
    TReconciliationEdit* idRemainingTaxDue;
    QLabel* lbPenaltyOnTaxDue;
    TReconciliationEdit* idPenaltyOnTaxDue;
    QLabel* lbInterestOnTaxDue;
    TReconciliationEdit* idInterestOnTaxDue;
    TReconciliationEdit* idTotalAmountDue;
    QLabel* lbPenaltyForLateFiling;
    TReconciliationEdit* idPenaltyForLateFiling;
    TReconciliationEdit* idTotalDue;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCycle();
    void BuildReconciliation();
    QLabel* HintLabel(const QString& name, const QString& caption, const QString& hint);
    void ShowHint(const QLabel& label);
    void FormShow();
    bool SplitMonthly() const { return FFigures.Cycle == TIdahoCycle::SplitMonthly; }

    TIdw2Reconciliation FFigures;
    QTimer* FBlink;
};

extern TIDW2* IDW2;
