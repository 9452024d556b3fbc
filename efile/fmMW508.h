#pragma once
// The Maryland reconciliation of the W-2 state file (Form MW508): the RV
// builder hands over the file's totals, the preparer completes the payments,
// credit and representative, and the builder writes the RV record from what
// comes back. One instance lives from the program's start to its end.
#include <QDate>
#include <QDialog>
#include <QString>

#include "foundation/Money.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TReconciliationEdit;

// What the RV builder knows when the Maryland file's employer block ends.
struct TMw508Request {
    QString Year;
    QString Ein;
    QString CentralRegistrationNumber; // the last RS's state employer account
    int W2Count = 0;                   // RS records written
    TCurrency GrossPayroll = 0;        // state wages
    TCurrency StateLocalWithholding = 0; // state tax + local tax
    QString Contact;   // the active client's, as stored
    QString Telephone; // the active client's, as stored
    QDate Today;       // the run's clock; invalid: the system date
    QString FileName;  // the state file, named when the run is cancelled
};

// What the preparer completed: every figure of the RV record.
struct TMw508Reconciliation {
    QString Year;
    QString Ein;
    QString CentralRegistrationNumber;
    int W2Count = 0;
    TCurrency GrossPayroll = 0;
    TCurrency WithholdingReported = 0; // on Forms MW506
    TCurrency StateLocalWithholding = 0;
    TCurrency TaxPaid = 0;
    TCurrency TaxExemptCredit = 0;
    TCurrency AmountDue = 0;
    TCurrency Overpayment = 0;
    TCurrency CreditApplied = 0;
    TCurrency Refund = 0;
    QString RepresentativeName;      // upper case, at most 28
    QString RepresentativeTitle;     // upper case, at most 15
    QString RepresentativeTelephone; // at most 10
    QDate ReportDate;
    bool CompleteFiling = true;
};

class Tmw508 : public QDialog {
    Q_OBJECT
public:
    explicit Tmw508(QWidget* parent = nullptr);

    // The RV builder's one call: shows the totals modally and returns the
    // completed reconciliation. Cancel ends the run through ErrorAbort.
    TMw508Reconciliation Reconcile(const TMw508Request& request);
    // The figures as the dialog shows them now.
    TMw508Reconciliation Reconciliation() const;

    void SetYear(const QString& year);
    void SetEin(const QString& ein);
    void SetCentralRegistrationNumber(const QString& number);
    void SetW2Count(int count);
    void SetGrossPayroll(TCurrency amount);
    void SetWithholdingReported(TCurrency amount);
    void SetStateLocalWithholding(TCurrency amount);
    void SetTaxPaid(TCurrency amount);
    void SetTaxExemptCredit(TCurrency amount);
    void SetAmountDue(TCurrency amount);
    void SetOverpayment(TCurrency amount);
    void SetCreditApplied(TCurrency amount);
    void SetRefund(TCurrency amount);
    // The client's contact and telephone, the latter without its dashes.
    void SetRepresentative(const QString& contact, const QString& telephone);

    void Recalculate();
    void RecalculateRefund();

    QLabel* mw508Year;
    QLabel* mw508EIN;
    QLabel* mw508CRNumber;
    QLineEdit* mw5081;
    TReconciliationEdit* mw508GrossPayroll;
    TReconciliationEdit* mw5082;
    TReconciliationEdit* mw5083;
    TReconciliationEdit* mw5083A;
    TReconciliationEdit* mw5083B;
    TReconciliationEdit* mw5084;
    TReconciliationEdit* mw5085;
    QGroupBox* gbOverpayment;
    TReconciliationEdit* mw5086;
    TReconciliationEdit* mw5087;
    QLineEdit* mw508RepName;
    QLineEdit* mw508RepTitle;
    QLineEdit* mw508RepTelephone;
    QDateEdit* mw508ReportDate;
    QRadioButton* mw508ReportCompleteYes;
    QRadioButton* mw508ReportCompleteNo;
    QPushButton* btnOK;
    QPushButton* bCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildFigures();
    void BuildRepresentative();
    void FormShow();

    TMw508Reconciliation FFigures;
    QDate FToday;
};

extern Tmw508* mw508;
