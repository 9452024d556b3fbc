/*
 * Lets the user mark a From and a To row in a list of one key field's distinct values and turns
 * the marks into a condition for the caller's query. SetFormName fills the field choice,
 * SetTableName names the table, and bRetrieveClick loads the values through the shared
 * FWDM->ABSWorkQuery, whose active state decides whether the list counts as open. The marks live
 * in FStartRow and FEndRow as 1-based rows with 0 for unset, while the grid counts from 0. Begin
 * stores the clause before closing, because closing the dialog drops the list and the marks.
 */
#include "frame/uSelectRangeDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/StatusPane.h"
#include "frame/FormWindows.h"
#include "platform/TableFilter.h"

TfmSelectRangeDlg* fmSelectRangeDlg = nullptr;

namespace {

using TSelectRangeKey = QPair<QString, QString>;

// Pairs of the label shown and the field queried. The order here is the order in the filter box.
const std::pair<const char*, const char*> kSelectRangeCommonTail[] = {
    {"Taxpayer ID", "TIN"}, {"Name Control", "NameControl"}, {"Apartment Number", "Apartment"},
    {"City", "City"},       {"State", "State"},             {"Zip Code", "Zip"},
    {"Email Address", "Email"},
};

void SelectRangeAddTail(QList<TSelectRangeKey>& keys)
{
    for (const auto& [label, field] : kSelectRangeCommonTail)
        keys << TSelectRangeKey(QLatin1String(label), QLatin1String(field));
}

// The page buttons' hints in kSelectRangeNavigator spell out this number, so the two change
// together.
constexpr int kSelectRangePage = 20;

// The position in this table is the button's TNavigatorButton value: BuildNavigator casts the
// index to the enum, so the rows must keep the enum's order.
const struct {
    const char* Name;
    const char* Glyph;
    const char* Hint;
} kSelectRangeNavigator[TfmSelectRangeDlg::NavigatorButtonCount] = {
    {"nbFirst", "|<", "Move to first record"},      {"nbPriorPage", "<<", "Move back 20 records"},
    {"nbPrior", "<", "Move to prior record"},       {"nbNext", ">", "Move to next record"},
    {"nbNextPage", ">>", "Move forward 20 records"}, {"nbLast", ">|", "Move to last record"},
};

// A hint that shows as the tool tip and in the status bar.
void SelectRangeHint(QWidget* widget, const QString& hint)
{
    // The text before and after the bar is the same, for instance "Move to next record|Move to
    // next record".
    SetHint(widget, hint + u'|' + hint);
}

// The picture beside the search edit: a magnifying glass.
QPixmap SelectRangeSearchPicture()
{
    QPixmap picture(20, 20);
    // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    painter.setBrush(QColor(0xcc, 0xe6, 0xff));
    painter.drawEllipse(QRectF(2.5, 2.5, 10, 10));
    painter.setPen(QPen(QColor(0x60, 0x40, 0x20), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12.5, 12.5), QPointF(17.5, 17.5));
    return picture;
}

} // namespace

// Builds the list in steps, each of which may end it. A name that is unknown or beyond the types
// with tables gets ID Number alone; a type with its own RangeKeys gets those after it and no
// common tail; a type without a name label again gets ID Number alone. Any other type gets the
// name and the seven tail fields, which makes nine entries, or ten with the account.
QList<QPair<QString, QString>> RangeKeyFields(const QString& formName)
{
    QList<TSelectRangeKey> keys{{QStringLiteral("ID Number"), QStringLiteral("Counter")}};
    const int row = FormTypeIndexOfName(formName);
    if (row < 0 || row >= FormTypeWithTableCount)
        return keys;
    if (!FormTypeRow(row).RangeKeys.empty()) {
        for (const auto& [label, field] : FormTypeRow(row).RangeKeys)
            keys << TSelectRangeKey(QLatin1String(label), QLatin1String(field));
        return keys;
    }
    // The others list the account (where the table has one), the name under
    // its form-type label, and the common tail.
    if (FormWindowType(row).RangeNameLabel.isEmpty())
        return keys;
    if (FormTypeHasFact(formName, FormTypeHasAccount))
        keys << TSelectRangeKey(QStringLiteral("Account Number"), QStringLiteral("Account"));
    keys << TSelectRangeKey(QString(FormWindowType(row).RangeNameLabel), QStringLiteral("Name1"));
    SelectRangeAddTail(keys);
    return keys;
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
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the
        // search edit would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    paneSelectFilter = new TStatusPane(QStringLiteral("paneSelectFilter"), this);
    paneSelectFilter->setText(QStringLiteral("Select Filter"));
    paneSelectFilter->setAlignment(Qt::AlignCenter);
    paneSelectFilter->setAutoFillBackground(true);
    SelectRangeHint(paneSelectFilter, QStringLiteral("Available filters"));
    paneSelectFilter->OnClick = [this] { paneSelectFilterClick(); };
    paneSelectFilter->installEventFilter(this);
    ShowPaneHot(false);
    cbFilters = new QComboBox(this);
    cbFilters->setObjectName(QStringLiteral("cbFilters"));
    cbFilters->setToolTip(QStringLiteral("List of available filters"));
    bRetrieve = button("bRetrieve", QStringLiteral("Retrie&ve"), QStringLiteral("Retrieve filtered records from database"));
    RzStatusPane1 = new TStatusPane(QStringLiteral("RzStatusPane1"), this);
    RzStatusPane1->setText(QStringLiteral("Range"));
    RzStatusPane1->setAlignment(Qt::AlignCenter);
    Grid = new QTableWidget(0, 1, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With this policy the grid's context menu is made of its own actions, so Start and End appear
    // there and do the same as the From and To buttons. UpdateRangeButtons enables them by walking
    // that action list.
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
    imIncrementalSearch = new QLabel(this);
    imIncrementalSearch->setObjectName(QStringLiteral("imIncrementalSearch"));
    imIncrementalSearch->setPixmap(SelectRangeSearchPicture());
    imIncrementalSearch->setToolTip(QStringLiteral("Incremental Search Utility"));
    imIncrementalSearch->installEventFilter(this);
    BuildNavigator();
    bStartRange = button("bStartRange", QStringLiteral("&From"), QStringLiteral("Set (Reset) the start of the range"));
    bEndRange = button("bEndRange", QStringLiteral("&To"), QStringLiteral("Set (Reset) the end of the range"));
    bReset = button("bReset", QStringLiteral("&Reset"), QStringLiteral("Resets the selected range"));
    bDisplayRange = button("bDisplayRange", QStringLiteral("&Display"), QStringLiteral("Displays the selected range"));
    bOkay = button("bOkay", QStringLiteral("Begin"), QString());
    bCancel = button("bCancel", QStringLiteral("Cancel"), QStringLiteral("Cancel this session"));

    auto* search = new QHBoxLayout;
    search->addWidget(imIncrementalSearch);
    search->addWidget(wwIncrementalSearch1, 1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(paneSelectFilter, 0, 0);
    layout->addWidget(cbFilters, 0, 1, 1, 2);
    layout->addWidget(bRetrieve, 0, 3);
    layout->addWidget(RzStatusPane1, 1, 0, 1, 3);
    layout->addWidget(Grid, 2, 0, 6, 3);
    layout->addWidget(bStartRange, 2, 3);
    layout->addWidget(bEndRange, 3, 3);
    layout->addWidget(bReset, 4, 3);
    layout->addWidget(bDisplayRange, 5, 3);
    layout->addWidget(Navigator, 8, 0, 1, 3);
    layout->addLayout(search, 9, 0, 1, 3);
    layout->addWidget(bOkay, 10, 2);
    layout->addWidget(bCancel, 10, 3);
    layout->setRowStretch(7, 1);

    connect(cbFilters, &QComboBox::currentIndexChanged, this, &TfmSelectRangeDlg::cbFiltersChange);
    connect(bRetrieve, &QPushButton::clicked, this, &TfmSelectRangeDlg::bRetrieveClick);
    connect(bStartRange, &QPushButton::clicked, this, &TfmSelectRangeDlg::bStartRangeClick);
    connect(bEndRange, &QPushButton::clicked, this, &TfmSelectRangeDlg::bEndRangeClick);
    connect(bReset, &QPushButton::clicked, this, &TfmSelectRangeDlg::bResetClick);
    connect(bDisplayRange, &QPushButton::clicked, this, &TfmSelectRangeDlg::bDisplayRangeClick);
    connect(bOkay, &QPushButton::clicked, this, &TfmSelectRangeDlg::bOkayClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(wwIncrementalSearch1, &QLineEdit::textEdited, this, &TfmSelectRangeDlg::IncrementalSearch);
    connect(Grid, &QTableWidget::currentCellChanged, this, &TfmSelectRangeDlg::UpdateNavigator);
    // The grid is not in this list, so it handles its own arrow and page keys. The picture and the
    // filter pane were given the filter above, for their mouse events.
    for (QWidget* control : {static_cast<QWidget*>(cbFilters), static_cast<QWidget*>(wwIncrementalSearch1),
                             static_cast<QWidget*>(bRetrieve), static_cast<QWidget*>(bStartRange),
                             static_cast<QWidget*>(bEndRange), static_cast<QWidget*>(bReset),
                             static_cast<QWidget*>(bDisplayRange), static_cast<QWidget*>(bOkay),
                             static_cast<QWidget*>(bCancel)})
        control->installEventFilter(this);
    // Must come last: it reaches the search edit, the range buttons, the grid and the navigator
    // buttons, all of which have to exist by then.
    ResetRange();
}

void TfmSelectRangeDlg::BuildNavigator()
{
    Navigator = new QWidget(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    auto* row = new QHBoxLayout(Navigator);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < NavigatorButtonCount; ++i) {
        auto* button = new QToolButton(Navigator);
        button->setObjectName(QLatin1String(kSelectRangeNavigator[i].Name));
        button->setText(QLatin1String(kSelectRangeNavigator[i].Glyph));
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        SelectRangeHint(button, QLatin1String(kSelectRangeNavigator[i].Hint));
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(button, &QToolButton::clicked, this, [this, i] { NavigatorClick(TNavigatorButton(i)); });
        row->addWidget(button);
        NavigatorButtons[i] = button;
    }
}

// Works out the target row for every button, picks one and clamps it to the list. With 50 rows and
// row index 45 current, the next page gives 65 and lands on 49; from index 5 the prior page gives
// -15 and lands on 0. Without a current row, counting starts from the first.
void TfmSelectRangeDlg::NavigatorClick(TNavigatorButton button)
{
    const int rows = Grid->rowCount();
    if (!ListOpen() || rows == 0)
        return;
    const int row = qMax(Grid->currentRow(), 0);
    const int targets[NavigatorButtonCount] = {0, row - kSelectRangePage, row - 1, row + 1, row + kSelectRangePage,
                                               rows - 1};
    Grid->setCurrentCell(qBound(0, targets[button], rows - 1), 0);
}

void TfmSelectRangeDlg::UpdateNavigator()
{
    const bool open = ListOpen() && Grid->rowCount() > 0;
    const int row = Grid->currentRow();
    const bool atFirst = row <= 0;
    const bool atLast = row >= Grid->rowCount() - 1;
    // The enum puts the three backward buttons before nbNext, so one comparison tells which end of
    // the list matters. An empty or closed list disables all of them.
    for (int i = 0; i < NavigatorButtonCount; ++i)
        NavigatorButtons[i]->setEnabled(open && (i < nbNext ? !atFirst : !atLast));
}

void TfmSelectRangeDlg::paneSelectFilterClick()
{
    cbFilters->setFocus();
    cbFilters->showPopup();
}

void TfmSelectRangeDlg::imIncrementalSearchClick()
{
    // The edit is disabled until a list has been retrieved, so a click on the picture does nothing
    // before that.
    if (wwIncrementalSearch1->isEnabled())
        wwIncrementalSearch1->setFocus();
}

void TfmSelectRangeDlg::ShowPaneHot(bool hot)
{
    QPalette colours = paneSelectFilter->palette();
    colours.setColor(QPalette::Window, palette().color(hot ? QPalette::Highlight : QPalette::Dark));
    colours.setColor(QPalette::WindowText, palette().color(hot ? QPalette::HighlightedText : QPalette::WindowText));
    paneSelectFilter->setPalette(colours);
}

// Returning true swallows the key, so while a list is open the arrow, page, Home and End keys move
// the list instead of acting on the control that has the focus. The mouse events are only observed
// and still go on to the base class.
bool TfmSelectRangeDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees the keys before its controls, the grid apart.
    if (event->type() == QEvent::KeyPress && watched != Grid && PreviewKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == paneSelectFilter && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        ShowPaneHot(event->type() == QEvent::Enter);
    if (watched == imIncrementalSearch && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        imIncrementalSearchClick();
    return QDialog::eventFilter(watched, event);
}

TfmSelectRangeDlg::~TfmSelectRangeDlg()
{
    // Only the instance the global points to clears it; destroying another one leaves the pointer
    // alone.
    if (fmSelectRangeDlg == this)
        fmSelectRangeDlg = nullptr;
}

void TfmSelectRangeDlg::SetFormName(const QString& formName)
{
    // Clearing and refilling the box would fire cbFiltersChange on the way, while FKeyFields is
    // only partly filled. The signals are held back and CloseList is called once at the end
    // instead.
    const QSignalBlocker quiet(cbFilters);
    cbFilters->clear();
    FKeyFields.clear();
    for (const auto& [label, field] : RangeKeyFields(formName)) {
        cbFilters->addItem(label);
        // FKeyFields runs parallel to the box's entries: SelectedField and SetKeyField both use
        // one index for the two, so they must be filled together.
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
    // A field that the form does not offer leaves the choice as it is. A real change of index goes
    // through cbFiltersChange and so closes an open list.
    const qsizetype index = FKeyFields.indexOf(fieldName);
    if (index >= 0)
        cbFilters->setCurrentIndex(int(index));
}

QString TfmSelectRangeDlg::SelectedField() const
{
    const int index = cbFilters->currentIndex();
    // An empty box has index -1, which gives an empty name here; bRetrieveClick takes that as
    // nothing to do.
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
    // Row 0, the unset mark, asks the grid for row -1, which has no item, so the result is an
    // empty string.
    const QTableWidgetItem* item = Grid->item(row - 1, 0);
    return item ? item->text() : QString();
}

void TfmSelectRangeDlg::SetCurrentRow(int row)
{
    Grid->setCurrentCell(row - 1, 0);
}

int TfmSelectRangeDlg::CurrentRow() const
{
    // Without a current cell the grid reports -1, so this gives 0, the same value as an unset
    // mark.
    return Grid->currentRow() + 1;
}

void TfmSelectRangeDlg::CloseList()
{
    // The query is closed before ResetRange runs, because UpdateRangeButtons asks ListOpen and
    // would otherwise leave the range buttons enabled over an empty grid.
    if (FWDM && FWDM->ABSWorkQuery.Active())
        FWDM->ABSWorkQuery.Close();
    Grid->setRowCount(0);
    ResetRange();
}

void TfmSelectRangeDlg::cbFiltersChange()
{
    CloseList();
}

// Both accept and reject end here, so every way of finishing the dialog frees the work query. Rows
// and marks are gone afterwards, but FRangeClause is kept for the caller to read. Cancel does not
// touch it, so it then still holds whatever was set before.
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

// Display and Begin are left out on purpose of this switch: without a list there are no marks, and
// the range is then simply the whole table.
void TfmSelectRangeDlg::UpdateRangeButtons()
{
    const bool open = ListOpen();
    bStartRange->setEnabled(open);
    bEndRange->setEnabled(open);
    bReset->setEnabled(open);
    Grid->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    for (QAction* action : Grid->actions())
        action->setEnabled(open);
    UpdateNavigator();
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
    // Drops the old marks, which are row numbers and would mean other values in the new list. It
    // also disables the search edit until the values are in.
    ResetRange();
    try {
        query.Open();
        // The values are gathered first because the grid needs its row count before items can be
        // placed.
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.Fields(0).AsString();
        Grid->setRowCount(int(values.size()));
        for (int row = 0; row < values.size(); ++row)
            Grid->setItem(row, 0, new QTableWidgetItem(values[row]));
        if (!values.isEmpty())
            Grid->setCurrentCell(0, 0);
        // Enabled before it is given the focus, since a disabled widget cannot take it.
        wwIncrementalSearch1->setEnabled(true);
        wwIncrementalSearch1->setFocus();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        // The button states follow the query's active state, so they are set again after a failed
        // open as well as after a good one.
        UpdateRangeButtons();
        throw;
    }
    QApplication::restoreOverrideCursor();
    UpdateRangeButtons();
}

// Moves to the first row whose text, in capitals, is not below what was typed. With ADAMS, BAKER
// and CLARK listed, typing "b" turns into "B", passes ADAMS and stops at BAKER. If no row
// qualifies the current row stays, and an emptied edit goes to the first row.
void TfmSelectRangeDlg::IncrementalSearch(const QString& text)
{
    const QString wanted = text.toUpper();
    if (wanted != text) {
        // setText puts the cursor at the end, so its place is kept and restored for typing in the
        // middle. It does not emit textEdited, so this method is not entered again.
        const int cursor = wwIncrementalSearch1->cursorPosition();
        wwIncrementalSearch1->setText(wanted);
        wwIncrementalSearch1->setCursorPosition(cursor);
    }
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
    // Choosing the row that is already the start takes the mark off, as the button's hint "Set
    // (Reset)" says.
    if (row == FStartRow) {
        FStartRow = 0;
    } else {
        FStartRow = row;
        // Keeps the rule that a set start never lies below a set end. With To on row 3, From on
        // row 5 clears To; From on row 3 is allowed and means that single value.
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
        // The mirror of the check in bStartRangeClick, except that the newer mark is now the end:
        // with From on row 8, To on row 3 clears From.
        if (FStartRow != 0 && FEndRow < FStartRow)
            FStartRow = 0;
    }
    PaintRange();
}

void TfmSelectRangeDlg::bResetClick()
{
    // Unlike ResetRange, this clears the marks only; the list stays open and the search text stays
    // in place.
    FStartRow = 0;
    FEndRow = 0;
    PaintRange();
}

void TfmSelectRangeDlg::PaintRange()
{
    // Repaints every row, so marks that were removed lose their look as well. With From 2 and To
    // 5, rows 2 to 5 are marked; with From 2 alone, just row 2.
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

// The clause starts with " AND " so that it can be appended to an existing condition, and is empty
// when nothing is marked. A single mark does not mean an open end: it selects records equal to
// that value, just as two marks on one row do. Two different rows give >= and <=, both ends
// included. The values are read from the grid, so the list must still be loaded.
QString TfmSelectRangeDlg::BuildRangeClause() const
{
    const QString field = SelectedField();
    if (FStartRow == 0 && FEndRow == 0)
        return QString();
    if (FStartRow == 0 || FEndRow == 0 || FStartRow == FEndRow) {
        const int row = FStartRow ? FStartRow : FEndRow;
        return QStringLiteral(" AND (") + field + u'=' + TableFilter::Literal(ValueAt(row)) + u')';
    }
    return QStringLiteral(" AND (") + field + QStringLiteral(">=") + TableFilter::Literal(ValueAt(FStartRow))
           + QStringLiteral(" AND ") + field + QStringLiteral("<=") + TableFilter::Literal(ValueAt(FEndRow)) + u')';
}

// Follows the same three cases as BuildRangeClause, so that the text the user confirms matches the
// condition that is built. A change to the cases in one belongs in the other too.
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
    // Declining the question keeps the dialog open with its list and marks as they were.
    if (!ConfirmProceed(windowTitle() + QStringLiteral("\r\n\r\n") + DescribeRange()))
        return;
    // The clause is built before accept, which runs done and through it CloseList; after that the
    // marks are 0 and the clause would come out empty.
    SetRangeClause(BuildRangeClause());
    accept();
}

void TfmSelectRangeDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    // The popup is made tall enough to show every field without scrolling, and at least one line
    // when the box is empty.
    cbFilters->setMaxVisibleItems(qMax(1, cbFilters->count()));
    cbFilters->setFocus();
    // Set on each show rather than in the constructor, as it contains the window title, which may
    // have changed since.
    bOkay->setToolTip(windowTitle() + QStringLiteral("~for the selected Range."));
}

bool TfmSelectRangeDlg::PreviewKey(const QKeyEvent& event)
{
    static const std::pair<int, TNavigatorButton> keys[] = {
        {Qt::Key_PageUp, nbPriorPage}, {Qt::Key_PageDown, nbNextPage}, {Qt::Key_Home, nbFirst},
        {Qt::Key_End, nbLast},         {Qt::Key_Up, nbPrior},          {Qt::Key_Down, nbNext},
    };
    // With no list open the keys keep their usual meaning in the controls. When the grid has the
    // focus it moves by itself, and acting here too would move it twice.
    if (!ListOpen() || Grid->hasFocus())
        return false;
    for (const auto& [key, button] : keys)
        if (event.key() == key) {
            NavigatorClick(button);
            return true;
        }
    return false;
}

void TfmSelectRangeDlg::keyPressEvent(QKeyEvent* event)
{
    // Catches keys that reach the dialog from a widget without the event filter. A key that
    // PreviewKey turns down goes to QDialog, which closes the dialog on Escape.
    if (!PreviewKey(*event))
        QDialog::keyPressEvent(event);
}

#include "moc_uSelectRangeDlg.cpp"
