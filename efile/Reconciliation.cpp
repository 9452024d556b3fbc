/*
 * Carries the figures of a modal dialog: an amount edit refuses bad keystrokes, reads the typed
 * text into an exact fixed-point value and emits ValueEdited, which BindFigure stores in the
 * dialog's member before the dependent figures are recomputed. ShowFigure goes the other way,
 * setting member and display together without raising that signal, so a recompute does not start
 * itself again. InstallReconciliationKeys belongs after the controls are built, and
 * RunReconciliation comes last, returning normally when the dialog was accepted.
 */
#include "efile/Reconciliation.h"

#include <QDialog>
#include <QFileInfo>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include "foundation/AmountMask.h"
#include "foundation/DialogPlacement.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"

namespace {

const QString kReconciliationAmountMask = QStringLiteral(",0.00;(,0.00)");
constexpr int kReconciliationAmountWidth = 15;

// Refuses a keystroke that would leave text the edit does not take.
class TReconciliationValidator : public QValidator {
public:
    explicit TReconciliationValidator(TReconciliationEdit* edit) : QValidator(edit), FEdit(edit) {}

    // There is no Intermediate state: text that cannot be read as it stands is Invalid and
    // QLineEdit drops the keystroke. That is why ReadTyped must accept an empty edit, or a figure
    // could not be cleared.
    State validate(QString& input, int&) const override
    {
        return TReconciliationEdit::ReadTyped(input, FEdit->Maximum()) ? Acceptable : Invalid;
    }

private:
    TReconciliationEdit* FEdit;
};

class TReconciliationKeys : public QObject {
public:
    explicit TReconciliationKeys(QDialog* dialog) : QObject(dialog), FDialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !qobject_cast<QWidget*>(watched)
            || !FDialog->isAncestorOf(static_cast<QWidget*>(watched)))
            return false;
        const bool swallowed = HandleFormKeyPress(FDialog, static_cast<QKeyEvent*>(event),
                                                  DesktopSettings().EnterIsTab, DesktopSettings().AutoMaticReturn);
        // The key may have moved the focus, so the focused widget is asked for after the key was
        // handled.
        if (QWidget* focused = FDialog->focusWidget())
            ParkCursorAtEditEnd(focused);
        return swallowed;
    }

private:
    QDialog* FDialog;
};

} // namespace

// textEdited fires for the preparer's changes and not for setText, so SetValue may rewrite the
// text without raising ValueEdited.
TReconciliationEdit::TReconciliationEdit(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setMaxLength(kReconciliationAmountWidth);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TReconciliationValidator(this));
    connect(this, &QLineEdit::textEdited, this, &TReconciliationEdit::TextEdited);
    // The typed figure shows in the dialog's format once the preparer moves on.
    connect(this, &QLineEdit::editingFinished, this, [this] { SetValue(FValue); });
    SetValue(0);
}

void TReconciliationEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A figure the dialog moves to is typed over, as one reached with Tab;
    // typing behind its "0.00" would make a third decimal.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TReconciliationEdit::SetValue(TCurrency value)
{
    FValue = value;
    setText(FormatCurrencyMask(kReconciliationAmountMask, value));
}

void TReconciliationEdit::SetMaximum(TCurrency maximum)
{
    FMaximum = qBound<TCurrency>(0, maximum, kReconciliationMaximum);
}

// Takes the edit out of the Tab order; SetValue still changes what it shows.
void TReconciliationEdit::SetComputed(bool highlighted)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    if (highlighted)
        setStyleSheet(QStringLiteral("QLineEdit { background-color: yellow; color: black; }"));
}

// Reads without rounding: "1,234.5" has one decimal and becomes 12,345,000 units, while "1.234"
// has three and is refused. Signs, letters and a second point are refused too.
std::optional<TCurrency> TReconciliationEdit::ReadTyped(const QString& text, TCurrency maximum)
{
    const qsizetype point = text.indexOf(u'.');
    int digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Commas are taken before the point alone, and their grouping is not checked: "12,34"
        // passes.
        const bool separator = c == u',' && (point < 0 || i < point);
        if (!c.isDigit() && !separator && i != point)
            return std::nullopt;
        digits += c.isDigit() && point >= 0 && i > point ? 1 : 0;
    }
    if (digits > 2)
        return std::nullopt;
    QString plain = text;
    RemoveCommas(plain);
    if (plain.isEmpty() || plain == u".")
        return 0; // what is left while retyping a figure
    try {
        const TCurrency value = TextToFixed(plain, false);
        if (value <= maximum)
            return value;
    } catch (const EConvertError&) {
        // too many digits for any amount
    }
    return std::nullopt;
}

// Unreadable text counts as 0. The text itself stays as typed until editing ends, so the cursor
// does not jump.
void TReconciliationEdit::TextEdited(const QString& text)
{
    FValue = ReadTyped(text, FMaximum).value_or(0);
    emit ValueEdited(FValue);
}

// The member is held by reference and must live as long as the edit; it is set first so that
// recompute sees the new figure.
void BindFigure(TReconciliationEdit* edit, TCurrency& member, std::function<void()> recompute)
{
    QObject::connect(edit, &TReconciliationEdit::ValueEdited, edit, [&member, recompute](TCurrency value) {
        member = value;
        if (recompute)
            recompute();
    });
}

void ShowFigure(TReconciliationEdit* edit, TCurrency& member, TCurrency amount)
{
    member = amount;
    edit->SetValue(amount);
}

void SetupReconciliationFrame(QDialog& dialog, const QString& name, const QString& caption)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(caption);
    // CustomizeWindowHint turns off the default title-bar buttons, so just the close box listed
    // here appears.
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void ShowFigure(QLabel* label, QString& member, const QString& text)
{
    member = text;
    label->setText(text);
}

void ShowFigure(QLineEdit* edit, int& member, int count)
{
    member = count;
    edit->setText(FormatReconciliationCount(count));
}

QLabel* AddHeaderValue(QWidget* dialog, QBoxLayout* header, const QString& caption, const QString& name)
{
    header->addWidget(new QLabel(caption, dialog));
    auto* value = new QLabel(dialog);
    value->setObjectName(name);
    header->addWidget(value);
    header->addSpacing(12);
    return value;
}

// ok and cancel are handed back through the references; the dialog owns both buttons.
void AddOkCancelRow(QDialog& dialog, QBoxLayout* page, QPushButton*& ok, QPushButton*& cancel,
                    const QString& cancelName)
{
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(cancelName);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    page->addLayout(buttons);
    SetupOkCancel(&dialog, ok, cancel);
}

// The mask formats currency units, so the count is scaled first, and widened to TCurrency before
// the multiplication; -3 shows as "(3)".
QString FormatReconciliationCount(int count)
{
    return FormatCurrencyMask(QStringLiteral(",0;(,0)"), TCurrency(count) * kCurrencyScale);
}

// Reaches just the children that exist now, so a control added later would miss the key rules.
void InstallReconciliationKeys(QDialog& dialog)
{
    auto* keys = new TReconciliationKeys(&dialog);
    for (QWidget* control : dialog.findChildren<QWidget*>())
        control->installEventFilter(keys);
}

void RunReconciliation(QDialog& dialog, const QString& state, const QString& fileName)
{
    if (Prompter().RunDialog(dialog) == QDialog::Accepted)
        return;
    ErrorAbort(state + QStringLiteral(" reporting has been canceled at operator's request!\r\nDo NOT submit file ")
               + QFileInfo(fileName).fileName() + QStringLiteral(" to ") + state
               + QStringLiteral("'s Dept. of Revenue"));
}

#include "moc_Reconciliation.cpp"
