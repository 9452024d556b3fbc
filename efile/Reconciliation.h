#pragma once
// What the Maryland and Idaho reconciliation dialogs share: the amount edit of
// their figures, their header and buttons, their key handling and the modal
// run that ends the state file's run on Cancel.
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

#include "foundation/Money.h"

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;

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

// Keeps the figure the preparer types in its member, then runs what depends on it.
void BindFigure(TReconciliationEdit* edit, TCurrency& member, std::function<void()> recompute = {});
// Stores a figure, a text or a count in its member and shows it.
void ShowFigure(TReconciliationEdit* edit, TCurrency& member, TCurrency amount);
void ShowFigure(QLabel* label, QString& member, const QString& text);
void ShowFigure(QLineEdit* edit, int& member, int count);

// The dialog's name, caption and fixed frame with a close box only.
void SetupReconciliationFrame(QDialog& dialog, const QString& name, const QString& caption);
// A caption and the label of its value on the dialog's header line.
QLabel* AddHeaderValue(QWidget* dialog, QBoxLayout* header, const QString& caption, const QString& name);
// The OK (default) and Cancel buttons at the foot of the dialog.
void AddOkCancelRow(QDialog& dialog, QBoxLayout* page, QPushButton*& ok, QPushButton*& cancel,
                    const QString& cancelName);

// A count as the dialogs show it, ",0;(,0)".
QString FormatReconciliationCount(int count);

// Key preview of a dialog: the program's Enter and automatic-advance rules in
// its edits, then the mouse pointer off the focused edit's text.
void InstallReconciliationKeys(QDialog& dialog);

// Shows the dialog modally. Cancel ends the run with the message that the
// state file, which keeps no RV or RF, must not be submitted.
void RunReconciliation(QDialog& dialog, const QString& state, const QString& fileName);
