#pragma once
// "Aggregate Options": the choices of one run of aggregate statements (the
// current employee alone or every employee, in which order, truncated TINs,
// marked as printed) and the Print and Close/Cancel buttons of the run, which
// the form window performs when Print is pressed.
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TBlinkingLabel;

class TfmAggregateOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmAggregateOptions(QWidget* parent = nullptr);

    // Set once by the window that owns the dialog.
    void SetFormCode(const QString& code) { FFormCode = code; }
    void SetFormName(const QString& name);
    void SetRecipientNoun(const QString& noun);
    // The window's run, when Print is pressed.
    std::function<void()> OnPrint;

    // The current return, at every opening.
    void SetRecipientName(const QString& name);
    void SetTin(const QString& tin) { FTin = tin.trimmed(); }
    void SetTinType(const QString& type) { FTinType = type; }
    // The sorting of the table's order; an order with no choice keeps the last one.
    void SetSortIndex(const QString& indexName);
    void SetMarkEnabled(bool enabled);

    const QString& FormCode() const { return FFormCode; }
    const QString& FormName() const { return FFormName; }
    const QString& RecipientNoun() const { return FRecipientNoun; }
    const QString& Tin() const { return FTin; }
    bool GetTruncateTins() const;
    bool GetMarkAsPrinted() const;
    bool SelectedOnly() const;
    // "0" Taxpayer ID, "1" Name Control, "2" Employee Name.
    QString GetSortPreference() const;

    void UpdateTinDisplay();
    void SetPrintingState();
    void SetIdleState();
    void SetCancelRequested(bool value) { FCancelRequested = value; }
    bool CancelRequested() const { return FCancelRequested; }
    bool Printing() const;

    void FormShow();
    void FormClose();
    void bCloseClick();
    void cbSuppressTINClick() { UpdateTinDisplay(); }
    void cbRecipientNameClick();

    QGroupBox* gbSelectedEmployee;
    QCheckBox* cbRecipientName;
    QGroupBox* gbTaxpayerId;
    TBlinkingLabel* lbTIN;
    QCheckBox* cbSuppressTIN;
    QCheckBox* cbMark;
    QGroupBox* rgSortingPreference;
    QRadioButton* rbSortTin;
    QRadioButton* rbSortNameControl;
    QRadioButton* rbSortName;
    QWidget* pnPrinting;
    TBlinkingLabel* lbPrinting;
    QPushButton* bPrint;
    QPushButton* bClose;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void bPrintClick();

    QString FFormCode;
    QString FFormName;
    QString FRecipientNoun;
    QString FRecipientName;
    QString FTin;
    QString FTinType;
    QString FIndexName;
    bool FCancelRequested = false;
};
