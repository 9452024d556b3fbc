/*
 * Builds a filter expression from amount conditions, one per field, joined by AND. Choosing a
 * field loads its condition into the operator buttons and the number box; Accept stores it, Reject
 * removes it and Refresh rewrites the visible list. The conditions live in three parallel string
 * lists for field, operator code and amount, which must always change together at the same index.
 * The memo only displays them: BuildFilterExpression reads the lists. Callers start with Reset,
 * then fill the fields and, if wanted, the type choice, because Reset empties both.
 */
#include "frame/uFileterDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/PelmSystem.h"
#include "platform/TableFilter.h"

TfmFilterDialog* fmFilterDialog = nullptr;

namespace {

// The index is the operator code, which is also the button's id in the group. The surrounding
// blanks are part of the text because it is joined directly between field and amount.
const char* const kFilterOperatorTexts[] = {" < ", " <= ", " = ", " >= ", " > "};

// "%m": the amount with grouping and two decimals.
QString FilterMoneyText(const QString& amount)
{
    // For display only: "1234.50" becomes "1,234.50". The expression uses the ungrouped text,
    // since a comma has no place in its numbers.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(amount.toDouble(), 'f', 2);
}

} // namespace

QString TfmFilterDialog::OperatorText(int code)
{
    // Codes outside 0 to 4, including the -1 that PressedOperator returns for none, give an empty
    // text.
    return code >= 0 && code < 5 ? QLatin1String(kFilterOperatorTexts[code]) : QString();
}

TfmFilterDialog::TfmFilterDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmFilterDialog"));
    resize(492, 316);

    gbFields = new QGroupBox(QStringLiteral("Currency Fields"), this);
    gbFields->setObjectName(QStringLiteral("gbFields"));
    lbFields = new QListWidget(gbFields);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    lbFields->setSortingEnabled(true);
    (new QVBoxLayout(gbFields))->addWidget(lbFields);

    chResetVoids = new QCheckBox(QStringLiteral("Clear &VOID Indicators"), this);
    chResetVoids->setObjectName(QStringLiteral("chResetVoids"));
    chResetVoids->setToolTip(QStringLiteral("If checked, the VOID indicator is cleared on returns previously marked VOID."));
    chResetVoids->setStatusTip(QStringLiteral("To clear VOIDS, check this box."));

    edValue = new QDoubleSpinBox(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    edValue->setDecimals(2);
    edValue->setRange(-99999999.99, 99999999.99);
    edValue->setGroupSeparatorShown(true);

    FOperators = new QButtonGroup(this);
    // An exclusive group wouldn't let the pressed button be released, neither by a second click
    // nor by Reset. The click handler below enforces the single choice instead.
    FOperators->setExclusive(false);
    // The order of the rows sets the codes: "<" gets 0 and ">" gets 4. It has to match
    // kFilterOperatorTexts, or a button would produce another button's comparison.
    const struct {
        QToolButton** Button;
        const char* Name;
        const char* Caption;
        const char* Hint;
    } operators[] = {
        {&sbLT, "sbLT", "<", "Strictly less than"},     {&sbLE, "sbLE", "<=", "Less than or equal to"},
        {&sbEQ, "sbEQ", "=", "Equals"},                 {&sbGE, "sbGE", ">=", "Greater than or equal to"},
        {&sbGT, "sbGT", ">", "Strictly greater than"},
    };
    auto* operatorRow = new QHBoxLayout;
    int code = 0;
    for (const auto& op : operators) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(op.Name));
        button->setText(QLatin1String(op.Caption));
        button->setToolTip(QLatin1String(op.Hint));
        button->setCheckable(true);
        FOperators->addButton(button, code++);
        operatorRow->addWidget(button);
        *op.Button = button;
    }
    // One operator at a time; pressing one releases the others.
    connect(FOperators, &QButtonGroup::idClicked, this, [this](int pressed) {
        // idClicked comes from clicks and not from setChecked, so releasing the other buttons here
        // doesn't start this handler again.
        for (QAbstractButton* button : FOperators->buttons())
            if (FOperators->id(button) != pressed)
                button->setChecked(false);
        UpdateButtons();
        // A second click on the same button releases it, and then there is no reason to move on to
        // the amount.
        if (FOperators->button(pressed)->isChecked())
            edValue->setFocus();
    });

    sbAccept = new QToolButton(this);
    sbAccept->setObjectName(QStringLiteral("sbAccept"));
    sbAccept->setText(QStringLiteral("Accept"));
    sbAccept->setToolTip(QStringLiteral("Accept"));
    sbReject = new QToolButton(this);
    sbReject->setObjectName(QStringLiteral("sbReject"));
    sbReject->setText(QStringLiteral("Reject"));
    sbReject->setToolTip(QStringLiteral("Reject"));
    memoFilter = new QPlainTextEdit(this);
    memoFilter->setObjectName(QStringLiteral("memoFilter"));
    memoFilter->setReadOnly(true);
    bRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    bRefresh->setObjectName(QStringLiteral("bRefresh"));
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    bOkay = new QPushButton(QStringLiteral("&Begin"), this);
    bOkay->setObjectName(QStringLiteral("bOkay"));
    bOkay->setToolTip(QStringLiteral("Execute this session"));
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setToolTip(QStringLiteral("Cancel this session"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(gbFields, 0, 0, 4, 1);
    layout->addLayout(operatorRow, 0, 1, 1, 2);
    layout->addWidget(edValue, 1, 1);
    auto* acceptRow = new QHBoxLayout;
    acceptRow->addWidget(sbAccept);
    acceptRow->addWidget(sbReject);
    layout->addLayout(acceptRow, 1, 2);
    layout->addWidget(memoFilter, 2, 1, 1, 2);
    layout->addWidget(bRefresh, 3, 2);
    layout->addWidget(chResetVoids, 4, 0);
    layout->addWidget(cbType, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bOkay);
    buttons->addWidget(bCancel);
    layout->addLayout(buttons, 5, 1, 1, 2);

    connect(lbFields, &QListWidget::itemClicked, this, &TfmFilterDialog::lbFieldsClick);
    // Both signals are needed: this one covers the keyboard, while itemClicked also fires for a
    // click on the row that is already current.
    connect(lbFields, &QListWidget::currentRowChanged, this, &TfmFilterDialog::lbFieldsClick);
    connect(lbFields, &QListWidget::itemDoubleClicked, this, [this] { edValue->setFocus(); });
    connect(sbAccept, &QToolButton::clicked, this, &TfmFilterDialog::sbAcceptClick);
    connect(sbReject, &QToolButton::clicked, this, &TfmFilterDialog::sbRejectClick);
    connect(bRefresh, &QPushButton::clicked, this, &TfmFilterDialog::bRefreshClick);
    connect(chResetVoids, &QCheckBox::toggled, this, &TfmFilterDialog::UpdateBeginButton);
    connect(bOkay, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Must stay last, since it touches nearly every control and the button group created above.
    Reset();
}

TfmFilterDialog::~TfmFilterDialog()
{
    // Clears the global pointer only if it refers to this instance, so destroying another instance
    // leaves it valid.
    if (fmFilterDialog == this)
        fmFilterDialog = nullptr;
}

// Returns the dialog to its empty state: no fields, conditions, type choice or pressed operator.
// The operators stay disabled until a field is selected, and Begin is disabled because there is
// neither a condition nor a tick.
void TfmFilterDialog::Reset()
{
    lbFields->clear();
    memoFilter->clear();
    FCondFields.clear();
    FCondOperators.clear();
    FCondValues.clear();
    edValue->setValue(0);
    for (QAbstractButton* button : FOperators->buttons())
        button->setChecked(false);
    chResetVoids->setChecked(false);
    cbType->clear();
    FTypeField.clear();
    cbType->setToolTip(QString());
    cbType->hide();
    cbType->setFocusPolicy(Qt::NoFocus);
    EnableOperators(false);
    UpdateButtons();
}

void TfmFilterDialog::SetTypeChoice(const QString& field, const QString& all, const QStringList& items,
                                    const QString& hint)
{
    cbType->clear();
    FTypeField = field;
    // Item 0 carries an empty code, and BuildFilterExpression adds a type condition only for an
    // index above 0.
    cbType->addItem(all, QString());
    // Text before the first tab is shown and the rest is kept as the item's data. "Rent\t1" shows
    // "Rent" and stores "1"; an item without a tab gets an empty code.
    for (const QString& item : items)
        cbType->addItem(item.section(u'\t', 0, 0), item.section(u'\t', 1));
    SetHint(cbType, hint);
    cbType->setCurrentIndex(0);
}

void TfmFilterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    lbFields->setFocus();
    // The tick doesn't carry over to another showing, whereas the accepted conditions stay until
    // Reset.
    chResetVoids->setChecked(false);
    const bool types = cbType->count() > 0;
    cbType->setVisible(types);
    cbType->setFocusPolicy(types ? Qt::StrongFocus : Qt::NoFocus);
}

bool TfmFilterDialog::ResetVoidsChecked() const
{
    return chResetVoids->isChecked();
}

bool TfmFilterDialog::HasFilterLines() const
{
    return !memoFilter->toPlainText().isEmpty();
}

QString TfmFilterDialog::SelectedField() const
{
    const QListWidgetItem* item = lbFields->currentItem();
    // A current row need not be selected, so both are checked before its text counts as the
    // choice.
    return item && item->isSelected() ? item->text() : QString();
}

void TfmFilterDialog::SelectField(const QString& name)
{
    // The match covers the whole name; an unknown name leaves the selection as it was.
    const QList<QListWidgetItem*> found = lbFields->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    lbFields->setCurrentItem(found.first());
    found.first()->setSelected(true);
    // Called directly because currentRowChanged isn't emitted when the row was already current.
    lbFieldsClick();
}

void TfmFilterDialog::PressOperator(int code)
{
    // A click on a disabled button does nothing, so a field must be selected first. Pressing the
    // same code twice releases the button again.
    if (QAbstractButton* button = FOperators->button(code))
        button->click();
}

void TfmFilterDialog::SetValue(double amount)
{
    edValue->setValue(amount);
}

int TfmFilterDialog::PressedOperator() const
{
    for (QAbstractButton* button : FOperators->buttons())
        if (button->isChecked())
            return FOperators->id(button);
    return -1;
}

void TfmFilterDialog::EnableOperators(bool enabled)
{
    for (QAbstractButton* button : FOperators->buttons())
        button->setEnabled(enabled);
}

// Brings the controls in line with the selected field. A stored condition is loaded back for
// changing; for a field without one the amount becomes 0 and the operator buttons keep their
// state.
void TfmFilterDialog::lbFieldsClick()
{
    const QString field = SelectedField();
    EnableOperators(!field.isEmpty());
    const qsizetype index = FCondFields.indexOf(field);
    if (!field.isEmpty() && index >= 0) {
        const int code = FCondOperators[index].toInt();
        for (QAbstractButton* button : FOperators->buttons())
            button->setChecked(FOperators->id(button) == code);
        edValue->setValue(FCondValues[index].toDouble());
    } else {
        edValue->setValue(0);
    }
    UpdateButtons();
}

void TfmFilterDialog::UpdateButtons()
{
    const QString field = SelectedField();
    // Accept needs a field and a pressed operator; Reject needs a field that already has a
    // condition.
    sbAccept->setEnabled(!field.isEmpty() && PressedOperator() >= 0);
    sbReject->setEnabled(!field.isEmpty() && FCondFields.contains(field));
    UpdateBeginButton();
}

void TfmFilterDialog::UpdateBeginButton()
{
    // Begin is available with at least one displayed condition, or with the VOID tick alone.
    bOkay->setEnabled((HasFilterLines() && !FCondFields.isEmpty()) || chResetVoids->isChecked());
}

void TfmFilterDialog::AddFilterLine(const QString& field, int code, const QString& amount)
{
    memoFilter->appendPlainText(field + OperatorText(code) + FilterMoneyText(amount));
}

void TfmFilterDialog::sbAcceptClick()
{
    const QString field = SelectedField();
    if (field.isEmpty())
        return;
    // Fixed notation with two decimals and no grouping, for example "1234.50", because this text
    // goes into the expression unchanged.
    const QString amount = QString::number(edValue->value(), 'f', 2);
    const int pressed = PressedOperator();
    const qsizetype index = FCondFields.indexOf(field);
    // A new condition needs an operator. An existing one is overwritten in place, keeping its old
    // operator if none is pressed, so a field never has two conditions.
    if (index < 0) {
        if (pressed < 0)
            return;
        FCondFields << field;
        FCondOperators << QString::number(pressed);
        FCondValues << amount;
    } else {
        if (pressed >= 0)
            FCondOperators[index] = QString::number(pressed);
        FCondValues[index] = amount;
    }
    // Looked up again because index is still -1 for a condition that was just added.
    const qsizetype at = FCondFields.indexOf(field);
    // The line is appended even when a condition was changed. Accepting > 100 and then > 200 for
    // one field shows two lines, while the lists hold only the second; Refresh brings the memo
    // back in step.
    AddFilterLine(field, FCondOperators[at].toInt(), FCondValues[at]);
    UpdateButtons();
    lbFields->setFocus();
}

void TfmFilterDialog::sbRejectClick()
{
    const qsizetype index = FCondFields.indexOf(SelectedField());
    if (index < 0)
        return;
    // The three removals belong together; leaving one out would pair later fields with the wrong
    // operator or amount.
    FCondFields.removeAt(index);
    FCondOperators.removeAt(index);
    FCondValues.removeAt(index);
    bRefreshClick();
}

void TfmFilterDialog::bRefreshClick()
{
    // Rebuilds the memo from the lists, giving one line per condition in the order in which the
    // fields were first accepted.
    memoFilter->clear();
    for (int i = 0; i < FCondFields.size(); ++i)
        AddFilterLine(FCondFields[i], FCondOperators[i].toInt(), FCondValues[i]);
    UpdateButtons();
}

QString TfmFilterDialog::BuildFilterExpression() const
{
    QStringList conditions;
    for (int i = 0; i < FCondFields.size(); ++i)
        conditions << FCondFields[i] + OperatorText(FCondOperators[i].toInt()) + FCondValues[i];
    // Without conditions the expression matches no record, even if a type is chosen, so an empty
    // filter can't select the whole table.
    if (conditions.isEmpty())
        return QStringLiteral("1 = 0");
    // With Wages at code 3 and 600.00, and Tips at code 0 and 50.00, the text is "Wages >= 600.00
    // AND Tips < 50.00". A chosen type adds one more AND with its field and code.
    QString text = conditions.join(QStringLiteral(" AND "));
    // A literal the table filter binds.
    if (!FTypeField.isEmpty() && cbType->count() > 0 && cbType->currentIndex() > 0)
        text += QStringLiteral(" AND ") + FTypeField + QStringLiteral(" = ")
                + TableFilter::Literal(cbType->currentData().toString().trimmed());
    return text;
}

#include "moc_uFileterDialog.cpp"
