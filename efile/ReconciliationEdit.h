#pragma once
// What the Maryland and Idaho reconciliation dialogs share: the amount edit of
// their figures, their key handling and the modal run that ends the state
// file's run on Cancel.
#include <QLineEdit>
#include <QString>
#include <optional>

#include "foundation/Money.h"

class QDialog;

// The largest amount the dialogs show or take: 999,999,999.99.
inline constexpr TCurrency kReconciliationMaximum = 99'999'999'999 * kUnitsPerCent;

// A dollar amount shown ",0.00;(,0.00)" in at most 15 characters. Typing takes
// digits, separators and at most two decimals from 0 to the edit's maximum,
// read exactly into 1/10000 units: the state records have no sign for a typed
// figure, so none is negative. Computed figures are shown, never typed.
class TReconciliationEdit : public QLineEdit {
    Q_OBJECT
public:
    TReconciliationEdit(const QString& name, QWidget* parent);

    TCurrency Value() const { return FValue; }
    // Shows the value; a computed one may be negative.
    void SetValue(TCurrency value);
    TCurrency Maximum() const { return FMaximum; }
    // Between 0 and the dialogs' maximum.
    void SetMaximum(TCurrency maximum);
    // A figure the dialog computes; the highlighted ones are yellow.
    void SetComputed(bool highlighted);

    // The amount typed text stands for; nothing when it is not one the edit takes.
    static std::optional<TCurrency> ReadTyped(const QString& text, TCurrency maximum);

signals:
    // The preparer changed the figure.
    void ValueEdited(TCurrency value);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void TextEdited(const QString& text);

    TCurrency FValue = 0;
    TCurrency FMaximum = kReconciliationMaximum;
};

// A count as the dialogs show it, ",0;(,0)".
QString FormatReconciliationCount(int count);

// Key preview of a dialog: the program's Enter and automatic-advance rules in
// its edits, then the mouse pointer off the focused edit's text.
void InstallReconciliationKeys(QDialog& dialog);

// Shows the dialog modally. Cancel ends the run with the message that the
// state file, which keeps no RV or RF, must not be submitted.
void RunReconciliation(QDialog& dialog, const QString& state, const QString& fileName);
