#pragma once
// Collects the amount conditions under which the form windows mark returns
// VOID. Its caller captions it, fills the money fields and reads the condition
// text; field names come from the table and amounts from the number box, so
// nothing typed enters a statement as text.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfmFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmFilterDialog(QWidget* parent = nullptr);
    ~TfmFilterDialog() override;

    // The comparison text of an operator code 0 to 4: " < ", " <= ", " = ", " >= ", " > ".
    static QString OperatorText(int code);

    void Reset();
    // A choice of code beside the amounts: the first item, `all`, leaves the
    // code free; each of `items` ("name\tcode") narrows the marked returns to
    // those whose `field` holds its code. Shown only with items.
    void SetTypeChoice(const QString& field, const QString& all, const QStringList& items, const QString& hint);
    bool ResetVoidsChecked() const;
    QString BuildFilterExpression() const;
    bool HasFilterLines() const;

    // The field selected in the list; empty when none.
    QString SelectedField() const;
    void SelectField(const QString& name);
    void PressOperator(int code);
    void SetValue(double amount);

    void lbFieldsClick();
    void sbAcceptClick();
    void sbRejectClick();
    void bRefreshClick();
    void UpdateButtons();
    void UpdateBeginButton();

    QGroupBox* gbFields;
    QListWidget* lbFields;
    QCheckBox* chResetVoids;
    QDoubleSpinBox* edValue;
    QToolButton* sbLT;
    QToolButton* sbLE;
    QToolButton* sbEQ;
    QToolButton* sbGE;
    QToolButton* sbGT;
    QToolButton* sbAccept;
    QToolButton* sbReject;
    QPlainTextEdit* memoFilter;
    QPushButton* bRefresh;
    QComboBox* cbType;
    QPushButton* bOkay;
    QPushButton* bCancel;

    QStringList FCondFields;
    QStringList FCondOperators;
    QStringList FCondValues;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddFilterLine(const QString& field, int code, const QString& amount);
    void EnableOperators(bool enabled);
    int PressedOperator() const;

    QButtonGroup* FOperators;
    QString FTypeField;
};

extern TfmFilterDialog* fmFilterDialog;
