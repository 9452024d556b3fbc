#include "frame/uSelectRangeDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"

TfmSelectRangeDlg* fmSelectRangeDlg = nullptr;

namespace {

using TSelectRangeKey = QPair<QString, QString>;

struct TSelectRangeForm {
    const char* FormName;
    // label, field pairs after "ID Number"; the common tail follows when asked.
    std::vector<std::pair<const char*, const char*>> Keys;
    bool CommonTail;
};

const std::pair<const char*, const char*> kSelectRangeCommonTail[] = {
    {"Taxpayer ID", "TIN"}, {"Name Control", "NameControl"}, {"Apartment Number", "Apartment"},
    {"City", "City"},       {"State", "State"},             {"Zip Code", "Zip"},
    {"Email Address", "Email"},
};

// The forms whose name field has a form-specific label and an account number first.
const struct {
    const char* FormName;
    const char* NameLabel;
} kSelectRangeAccountForms[] = {
    {"1098", "Payer/Borrower Name"},     {"1098-E", "Borrower's Name"},      {"1098-T", "Student's Name"},
    {"1099-A", "Borrower's Name"},       {"1099-B", "Recipient's Name"},     {"1099-C", "Debtor's Name"},
    {"1099-CAP", "Shareholder's Name"},  {"1099-DIV", "Recipient's Name"},   {"1099-G", "Recipient's Name"},
    {"1099-INT", "Recipient's Name"},    {"1099-K", "Payee's Name"},         {"1099-LTC", "Policyholder's Name"},
    {"1099-MISC", "Recipient's Name"},   {"1099-OID", "Recipient's Name"},   {"1099-PATR", "Recipient's Name"},
    {"1099-Q", "Recipient's Name"},      {"1099-R", "Recipient's Name"},     {"1099-S", "Transferor's Name"},
    {"1099-SA", "Recipient's Name"},     {"3921", "Employee's Name"},        {"3922", "Employee's Name"},
    {"5498", "Participant's Name"},      {"5498-ESA", "Beneficary's Name"},  {"5498-SA", "Participant's Name"},
};

// The forms whose lists differ from the pattern above.
const TSelectRangeForm kSelectRangeOwnForms[] = {
    {"1099-H", {{"Recipient's Name", "Name1"}}, true},
    {"1098-C",
     {{"Donor's Name", "Name1"}, {"Taxpayer ID", "TIN"}, {"Name Control", "NameControl"},
      {"Apartment Number", "Apartment"}, {"City", "City"}, {"State", "State"}, {"Zip Code", "Zip"},
      {"Vehicle ID", "Box3"}},
     false},
    {"W-2G",
     {{"Transaction", "Box5"}, {"Winner's Name", "Name1"}, {"Date Won", "Box4"}, {"Taxpayer ID", "TIN"},
      {"Name Control", "NameControl"}, {"Apartment Number", "Apartment"}, {"City", "City"}, {"State", "State"},
      {"Zip Code", "Zip"}},
     false},
    {"W-2",
     {{"Control Number", "Control"}, {"Last Name", "LastName"}, {"SSN", "TIN"}, {"City", "City"},
      {"State", "State"}, {"Zip Code", "Zip"}, {"Reporting State #1", "State1"}, {"Reporting State #2", "State2"},
      {"Reporting Local #1", "Local1"}, {"Reporting Local #2", "Local2"}, {"Email Address", "Email"}},
     false},
    {"W-2C",
     {{"Last Name", "LastName"}, {"SSN", "SSN"}, {"City", "City"}, {"State", "State"}, {"Zip Code", "Zip"},
      {"Email Address", "Email"}},
     false},
};

void SelectRangeAddTail(QList<TSelectRangeKey>& keys)
{
    for (const auto& [label, field] : kSelectRangeCommonTail)
        keys << TSelectRangeKey(QLatin1String(label), QLatin1String(field));
}

constexpr int kSelectRangePage = 20;

} // namespace

QList<QPair<QString, QString>> RangeKeyFields(const QString& formName)
{
    QList<TSelectRangeKey> keys{{QStringLiteral("ID Number"), QStringLiteral("Counter")}};
    for (const auto& form : kSelectRangeAccountForms)
        if (formName == QLatin1String(form.FormName)) {
            keys << TSelectRangeKey(QStringLiteral("Account Number"), QStringLiteral("Account"))
                 << TSelectRangeKey(QLatin1String(form.NameLabel), QStringLiteral("Name1"));
            SelectRangeAddTail(keys);
            return keys;
        }
    for (const TSelectRangeForm& form : kSelectRangeOwnForms)
        if (formName == QLatin1String(form.FormName)) {
            for (const auto& [label, field] : form.Keys)
                keys << TSelectRangeKey(QLatin1String(label), QLatin1String(field));
            if (form.CommonTail)
                SelectRangeAddTail(keys);
            return keys;
        }
    return keys;
}

QString RangeLiteral(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

TfmSelectRangeDlg::TfmSelectRangeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectRangeDlg"));
    setWindowTitle(QStringLiteral("Select Range Dialog"));
    resize(403, 419);

    const auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        return b;
    };
    cbFilters = new QComboBox(this);
    cbFilters->setObjectName(QStringLiteral("cbFilters"));
    cbFilters->setToolTip(QStringLiteral("List of available filters"));
    bRetrieve = button("bRetrieve", QStringLiteral("Retrie&ve"), QStringLiteral("Retrieve filtered records from database"));
    Grid = new QTableWidget(0, 1, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* start = new QAction(QStringLiteral("Start "), Grid);
    auto* end = new QAction(QStringLiteral("End "), Grid);
    Grid->addAction(start);
    Grid->addAction(end);
    connect(start, &QAction::triggered, this, &TfmSelectRangeDlg::bStartRangeClick);
    connect(end, &QAction::triggered, this, &TfmSelectRangeDlg::bEndRangeClick);
    wwIncrementalSearch1 = new QLineEdit(this);
    wwIncrementalSearch1->setObjectName(QStringLiteral("wwIncrementalSearch1"));
    wwIncrementalSearch1->setToolTip(QStringLiteral("Locate a record"));
    bStartRange = button("bStartRange", QStringLiteral("&From"), QStringLiteral("Set (Reset) the start of the range"));
    bEndRange = button("bEndRange", QStringLiteral("&To"), QStringLiteral("Set (Reset) the end of the range"));
    bReset = button("bReset", QStringLiteral("&Reset"), QStringLiteral("Resets the selected range"));
    bDisplayRange = button("bDisplayRange", QStringLiteral("&Display"), QStringLiteral("Displays the selected range"));
    bOkay = button("bOkay", QStringLiteral("Begin"), QString());
    bCancel = button("bCancel", QStringLiteral("Cancel"), QStringLiteral("Cancel this session"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(cbFilters, 0, 0, 1, 3);
    layout->addWidget(bRetrieve, 0, 3);
    layout->addWidget(Grid, 1, 0, 6, 3);
    layout->addWidget(bStartRange, 1, 3);
    layout->addWidget(bEndRange, 2, 3);
    layout->addWidget(bReset, 3, 3);
    layout->addWidget(bDisplayRange, 4, 3);
    layout->addWidget(wwIncrementalSearch1, 7, 0, 1, 3);
    layout->addWidget(bOkay, 8, 2);
    layout->addWidget(bCancel, 8, 3);

    connect(cbFilters, &QComboBox::currentIndexChanged, this, &TfmSelectRangeDlg::cbFiltersChange);
    connect(bRetrieve, &QPushButton::clicked, this, &TfmSelectRangeDlg::bRetrieveClick);
    connect(bStartRange, &QPushButton::clicked, this, &TfmSelectRangeDlg::bStartRangeClick);
    connect(bEndRange, &QPushButton::clicked, this, &TfmSelectRangeDlg::bEndRangeClick);
    connect(bReset, &QPushButton::clicked, this, &TfmSelectRangeDlg::bResetClick);
    connect(bDisplayRange, &QPushButton::clicked, this, &TfmSelectRangeDlg::bDisplayRangeClick);
    connect(bOkay, &QPushButton::clicked, this, &TfmSelectRangeDlg::bOkayClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(wwIncrementalSearch1, &QLineEdit::textEdited, this, &TfmSelectRangeDlg::IncrementalSearch);
    ResetRange();
}

TfmSelectRangeDlg::~TfmSelectRangeDlg()
{
    if (fmSelectRangeDlg == this)
        fmSelectRangeDlg = nullptr;
}

void TfmSelectRangeDlg::SetFormName(const QString& formName)
{
    const QSignalBlocker quiet(cbFilters);
    cbFilters->clear();
    FKeyFields.clear();
    for (const auto& [label, field] : RangeKeyFields(formName)) {
        cbFilters->addItem(label);
        FKeyFields << field;
    }
    cbFilters->setCurrentIndex(0);
    CloseList();
}

void TfmSelectRangeDlg::SetTableName(const QString& tableName)
{
    FTableName = tableName;
}

void TfmSelectRangeDlg::SetKeyField(const QString& fieldName)
{
    const qsizetype index = FKeyFields.indexOf(fieldName);
    if (index >= 0)
        cbFilters->setCurrentIndex(int(index));
}

QString TfmSelectRangeDlg::SelectedField() const
{
    const int index = cbFilters->currentIndex();
    return index >= 0 && index < FKeyFields.size() ? FKeyFields[index] : QString();
}

QString TfmSelectRangeDlg::SelectedLabel() const
{
    return cbFilters->currentText();
}

bool TfmSelectRangeDlg::ListOpen() const
{
    return FWDM && FWDM->ABSWorkQuery.Active();
}

QString TfmSelectRangeDlg::ValueAt(int row) const
{
    const QTableWidgetItem* item = Grid->item(row - 1, 0);
    return item ? item->text() : QString();
}

void TfmSelectRangeDlg::SetCurrentRow(int row)
{
    Grid->setCurrentCell(row - 1, 0);
}

int TfmSelectRangeDlg::CurrentRow() const
{
    return Grid->currentRow() + 1;
}

void TfmSelectRangeDlg::CloseList()
{
    if (FWDM && FWDM->ABSWorkQuery.Active())
        FWDM->ABSWorkQuery.Close();
    Grid->setRowCount(0);
    ResetRange();
}

void TfmSelectRangeDlg::cbFiltersChange()
{
    CloseList();
}

void TfmSelectRangeDlg::done(int result)
{
    CloseList();
    QDialog::done(result);
}

void TfmSelectRangeDlg::ResetRange()
{
    FStartRow = 0;
    FEndRow = 0;
    wwIncrementalSearch1->clear();
    wwIncrementalSearch1->setEnabled(false);
    UpdateRangeButtons();
    PaintRange();
}

void TfmSelectRangeDlg::UpdateRangeButtons()
{
    const bool open = ListOpen();
    bStartRange->setEnabled(open);
    bEndRange->setEnabled(open);
    bReset->setEnabled(open);
    Grid->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    for (QAction* action : Grid->actions())
        action->setEnabled(open);
}

void TfmSelectRangeDlg::bRetrieveClick()
{
    const QString field = SelectedField();
    if (!FWDM || field.isEmpty() || FTableName.isEmpty())
        return;
    TQuery& query = FWDM->ABSWorkQuery;
    // Both names come from the program, never from typing.
    query.SetSQL(QStringLiteral("SELECT DISTINCT \"%1\" FROM \"%2\" ORDER BY \"%1\"").arg(field, FTableName));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResetRange();
    try {
        query.Open();
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.Fields(0).AsString();
        Grid->setRowCount(int(values.size()));
        for (int row = 0; row < values.size(); ++row)
            Grid->setItem(row, 0, new QTableWidgetItem(values[row]));
        if (!values.isEmpty())
            Grid->setCurrentCell(0, 0);
        wwIncrementalSearch1->setEnabled(true);
        wwIncrementalSearch1->setFocus();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        UpdateRangeButtons();
        throw;
    }
    QApplication::restoreOverrideCursor();
    UpdateRangeButtons();
}

void TfmSelectRangeDlg::IncrementalSearch(const QString& text)
{
    const QString wanted = text.toUpper();
    for (int row = 0; row < Grid->rowCount(); ++row)
        if (Grid->item(row, 0)->text().toUpper() >= wanted) {
            Grid->setCurrentCell(row, 0);
            return;
        }
}

void TfmSelectRangeDlg::bStartRangeClick()
{
    if (!ListOpen())
        return;
    const int row = CurrentRow();
    if (row == FStartRow) {
        FStartRow = 0;
    } else {
        FStartRow = row;
        if (FEndRow != 0 && FEndRow < FStartRow)
            FEndRow = 0;
    }
    PaintRange();
}

void TfmSelectRangeDlg::bEndRangeClick()
{
    if (!ListOpen())
        return;
    const int row = CurrentRow();
    if (row == FEndRow) {
        FEndRow = 0;
    } else {
        FEndRow = row;
        if (FStartRow != 0 && FEndRow < FStartRow)
            FStartRow = 0;
    }
    PaintRange();
}

void TfmSelectRangeDlg::bResetClick()
{
    FStartRow = 0;
    FEndRow = 0;
    PaintRange();
}

void TfmSelectRangeDlg::PaintRange()
{
    for (int row = 1; row <= Grid->rowCount(); ++row) {
        QTableWidgetItem* item = Grid->item(row - 1, 0);
        if (!item)
            continue;
        const bool marked = row == FStartRow || row == FEndRow
                            || (FStartRow && FEndRow && row > FStartRow && row < FEndRow);
        QFont font = item->font();
        font.setBold(marked);
        item->setFont(font);
        item->setBackground(marked ? palette().highlight() : palette().base());
    }
}

QString TfmSelectRangeDlg::BuildRangeClause() const
{
    const QString field = SelectedField();
    if (FStartRow == 0 && FEndRow == 0)
        return QString();
    if (FStartRow == 0 || FEndRow == 0 || FStartRow == FEndRow) {
        const int row = FStartRow ? FStartRow : FEndRow;
        return QStringLiteral(" AND (") + field + u'=' + RangeLiteral(ValueAt(row)) + u')';
    }
    return QStringLiteral(" AND (") + field + QStringLiteral(">=") + RangeLiteral(ValueAt(FStartRow))
           + QStringLiteral(" AND ") + field + QStringLiteral("<=") + RangeLiteral(ValueAt(FEndRow)) + u')';
}

QString TfmSelectRangeDlg::DescribeRange() const
{
    QString text;
    if (FStartRow == 0 && FEndRow == 0)
        return QStringLiteral("FROM:  BEGINNING OF FILE\r\nTO:  END OF FILE");
    if (FStartRow == 0 || FEndRow == 0 || FStartRow == FEndRow)
        text = SelectedLabel() + QStringLiteral(" = ") + ValueAt(FStartRow ? FStartRow : FEndRow);
    else
        text = QStringLiteral("FILTER = ") + SelectedLabel() + QStringLiteral("\r\n\r\n") + QStringLiteral("FROM:  ")
               + ValueAt(FStartRow) + QStringLiteral("\r\n") + QStringLiteral("TO:  ") + ValueAt(FEndRow);
    // The message box shows its text as written: one "&" stays one.
    return QStringLiteral("The following range has been specified: \r\n\r\n") + text;
}

void TfmSelectRangeDlg::bDisplayRangeClick()
{
    ShowMessageBox(DescribeRange(), windowTitle(), mbOK, mbDefFirst, mbIconInformation);
}

void TfmSelectRangeDlg::bOkayClick()
{
    if (!ConfirmProceed(windowTitle() + QStringLiteral("\r\n\r\n") + DescribeRange()))
        return;
    SetRangeClause(BuildRangeClause());
    accept();
}

void TfmSelectRangeDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    cbFilters->setMaxVisibleItems(qMax(1, cbFilters->count()));
    cbFilters->setFocus();
    bOkay->setToolTip(windowTitle() + QStringLiteral("~for the selected Range."));
}

void TfmSelectRangeDlg::keyPressEvent(QKeyEvent* event)
{
    if (ListOpen() && !Grid->hasFocus() && Grid->rowCount() > 0) {
        const int row = Grid->currentRow();
        int target = -1;
        switch (event->key()) {
        case Qt::Key_PageUp: target = row - kSelectRangePage; break;
        case Qt::Key_PageDown: target = row + kSelectRangePage; break;
        case Qt::Key_Home: target = 0; break;
        case Qt::Key_End: target = Grid->rowCount() - 1; break;
        case Qt::Key_Up: target = row - 1; break;
        case Qt::Key_Down: target = row + 1; break;
        default: break;
        }
        if (target != -1 || event->key() == Qt::Key_Up) {
            Grid->setCurrentCell(qBound(0, target, Grid->rowCount() - 1), 0);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
