/*
 * Shows a table's rows in a grid where the user searches, picks and, if allowed, edits one. The
 * grid model keeps a copy of the shown values with a bookmark for each row, so painting needs no
 * cursor movement, while a change of the grid's current row moves the table through MoveTo.
 * Searches and index changes work the other way: they move or reorder the table, and
 * ShowCurrentRow then brings the grid to it. Execute runs one session, with the owner's callbacks
 * around it. The owner reads the result from the table's own position, which is set before a
 * button callback or an accepted close.
 */
#include "foundation/LookupDialog.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "foundation/Application.h"
#include "foundation/Errors.h"
#include "platform/EngineError.h"

namespace {

constexpr int kLookupGridHeight = 209; // several rows in view, whatever the style
constexpr int kLookupRowMarksWidth = 40;
constexpr int kLookupCellPadding = 8; // the style's margins either side of a cell's text

} // namespace

// The rows of the table by bookmark, read in index order, with the texts the
// grid shows. Painting never moves the table: its cursor is the row the
// caller reads, and only a choice (the grid's current row) moves it.
class TLookupGridModel : public QAbstractTableModel {
public:
    // The table and the column list are held by reference, so both must stay in place while the
    // model is in use.
    TLookupGridModel(TTable& table, const std::vector<TLookupColumn>& columns, bool editable,
                     QObject* parent)
        : QAbstractTableModel(parent), FTable(table), FColumns(columns), FEditable(editable)
    {
    }

    // Reads the whole table again from first row to last, which moves its cursor, and then puts
    // the cursor back. FRows and FCells grow together, so one row number serves both. An inactive
    // table leaves the model empty.
    void Reload()
    {
        beginResetModel();
        FRows.clear();
        FCells.clear();
        if (FTable.Active()) {
            const TBookmark current = FTable.GetBookmark();
            for (FTable.First(); !FTable.Eof(); FTable.Next()) {
                FRows.push_back(FTable.GetBookmark());
                FCells.push_back(ReadCells());
            }
            // The old row may be gone, for example after a deletion; the table then stands on its
            // first row.
            if (!current.isEmpty() && FTable.BookmarkValid(current))
                FTable.GotoBookmark(current);
            else
                FTable.First();
        }
        endResetModel();
    }

    // The shown values of the table's current row, one a column.
    std::vector<QVariant> ReadCells() const
    {
        std::vector<QVariant> cells;
        cells.reserve(FColumns.size());
        for (const TLookupColumn& column : FColumns) {
            const TField* field = FTable.FindField(column.Field);
            // A column whose field the table lacks still gets an empty cell, so that cell
            // positions keep matching FColumns.
            if (!field)
                cells.emplace_back();
            else if (column.CheckBox)
                cells.emplace_back(field->AsBoolean());
            else if (!column.DateFormat.isEmpty())
                cells.emplace_back(field->IsNull() ? QString() : field->AsDate().toString(column.DateFormat));
            else
                cells.emplace_back(field->AsString());
        }
        return cells;
    }

    int Rows() const { return int(FRows.size()); }

    // The value of the column shown in that row; null when it has none.
    QVariant Cell(int row, int column) const
    {
        if (row < 0 || row >= int(FCells.size()) || column < 0 || column >= int(FColumns.size()))
            return {};
        return FCells[row][column];
    }

    // Compares bookmarks one by one; -1 means the row was not there at the last Reload.
    int RowOf(const TBookmark& bookmark) const
    {
        for (int i = 0; i < int(FRows.size()); ++i)
            if (FRows[i] == bookmark)
                return i;
        return -1;
    }

    bool MoveTo(int row)
    {
        // An invalid model index has row -1, so losing the current row in the grid leaves the
        // table where it is.
        if (row < 0 || row >= int(FRows.size()))
            return false;
        if (FTable.GetBookmark() != FRows[row])
            FTable.GotoBookmark(FRows[row]);
        return true;
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // A table model has no child rows, so Qt expects 0 under any valid parent.
        return parent.isValid() ? 0 : int(FRows.size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(FColumns.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The vertical header falls through to an empty value, so its row marks show no numbers.
        if (orientation == Qt::Horizontal && section < int(FColumns.size())) {
            if (role == Qt::DisplayRole)
                return FColumns[section].Title;
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
        }
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant cell = index.isValid() ? Cell(index.row(), index.column()) : QVariant();
        if (!cell.isValid())
            return {};
        // Check box columns answer only the check state role; otherwise the grid would write
        // "true" or "false" beside the box.
        if (FColumns[index.column()].CheckBox) {
            if (role == Qt::CheckStateRole)
                return cell.toBool() ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return cell;
        return {};
    }

    // Decides which cells can be changed, and setData relies on the same answer. With
    // CheckBoxesOnly set, check boxes still work but text cells do not open. The table's read-only
    // state is asked on each call, so a change of it counts at once.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        // A read-only table (a locked form) offers nothing to change.
        if (!FEditable || !index.isValid() || FTable.ReadOnly())
            return flags;
        if (FColumns[index.column()].CheckBox)
            flags |= Qt::ItemIsUserCheckable;
        else if (!CheckBoxesOnly)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    // Moves the table to the edited row, puts it in edit state if it was only browsing, and sets
    // the field. Nothing here posts the change: it stays in the table's edit until something else
    // posts or cancels it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!(flags(index) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable)) || !MoveTo(index.row()))
            return false;
        const TLookupColumn& column = FColumns[index.column()];
        try {
            if (FTable.State() == TDataSetState::Browse)
                FTable.Edit();
            TField& field = FTable.FieldByName(column.Field);
            if (column.CheckBox && role == Qt::CheckStateRole)
                field.SetAsBoolean(value.toInt() == Qt::Checked);
            else if (role == Qt::EditRole)
                field.SetAsString(value.toString());
            else
                return false;
            // Read back from the table and not taken from value, so the grid shows the text as the
            // field now gives it.
            FCells[index.row()] = ReadCells();
        } catch (const EAbort&) {
            return false;   // the error handler has told the user
        } catch (const EDatabaseError&) {
            // A row another station holds: the change is dropped and the user told why.
            if (FTable.State() == TDataSetState::Edit)
                FTable.Cancel();
            // The edit is cancelled first, so the table has left its edit state by the time the
            // user sees the message.
            TFwApplication::ShowException(std::current_exception());
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }

    bool CheckBoxesOnly = false;

private:
    TTable& FTable;
    const std::vector<TLookupColumn>& FColumns;
    bool FEditable;
    std::vector<TBookmark> FRows;
    std::vector<std::vector<QVariant>> FCells; // by row, then column
};

// Builds the window and its connections but loads no rows; Execute or Reload does that.
TLookupDialog::TLookupDialog(TTable& table, std::vector<TLookupColumn> columns, bool editable,
                             const QString& name, QWidget* parent)
    : QDialog(parent), FTable(table), FColumns(std::move(columns)), FEditable(editable)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Lookup..."));

    auto* searchGroup = new QGroupBox(this);
    SearchByBox = new QComboBox(searchGroup);
    SearchByBox->setObjectName(QStringLiteral("SearchByBox"));
    // Items are added in column order, so an index in this box is also a column number. SearchBy,
    // TitleClicked and the built-in search rely on that.
    for (const TLookupColumn& column : FColumns)
        SearchByBox->addItem(column.Title);
    SearchEdit = new QLineEdit(searchGroup);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    auto* searchRow = new QHBoxLayout(searchGroup);
    searchRow->addWidget(SearchByBox);
    searchRow->addWidget(SearchEdit, 1);

    // The model gets the member FColumns, since the constructor's own parameter has been moved
    // from.
    FModel = new TLookupGridModel(FTable, FColumns, FEditable, this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(FModel);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The triggers only start an edit; the model's flags still decide which cells accept one.
    Grid->setEditTriggers(FEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    Grid->setFixedHeight(kLookupGridHeight);
    // Title buttons are off until the owner turns them on.
    Grid->horizontalHeader()->setSectionsClickable(false);
    Grid->installEventFilter(this);
    const QFontMetrics metrics(Grid->font());
    int columnsWidth = 0;
    for (int i = 0; i < int(FColumns.size()); ++i) {
        // Wide enough for as many digits (the widest of the usual characters) and the title.
        const int text = metrics.horizontalAdvance(QString(FColumns[i].Width, u'0'));
        const int title = Grid->horizontalHeader()->fontMetrics().horizontalAdvance(FColumns[i].Title);
        // With digits 7 pixels wide, Width 10, a title of 40 pixels and an average character of 6,
        // this gives max(70, 40) + 12 + 8 = 90.
        Grid->setColumnWidth(i, std::max(text, title) + 2 * metrics.averageCharWidth() + kLookupCellPadding);
        columnsWidth += Grid->columnWidth(i);
    }
    // Every column in view beside the row marks and the scroll bar.
    Grid->setMinimumWidth(columnsWidth + kLookupRowMarksWidth + 2 * Grid->frameWidth()
                          + Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons->addButton(QDialogButtonBox::Cancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    UserButton1 = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    UserButton1->setObjectName(QStringLiteral("UserButton1"));
    UserButton2 = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    UserButton2->setObjectName(QStringLiteral("UserButton2"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchGroup);
    layout->addWidget(Grid, 1);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(UserButton1, &QPushButton::clicked, this, &TLookupDialog::UserButton1Clicked);
    // The table is put on the picked row first, so the callback acts on the row the user sees
    // selected.
    connect(UserButton2, &QPushButton::clicked, this, [this] {
        PositionOnPickedRow();
        if (OnUserButton2Click)
            OnUserButton2Click(*this);
    });
    // Connected after the box was filled: adding the first item changes its current index, and
    // that would otherwise switch the table's index and reload during construction.
    connect(SearchByBox, &QComboBox::currentIndexChanged, this, &TLookupDialog::SearchBy);
    // textEdited comes only from the user's typing, so the clear() in Execute starts no search.
    connect(SearchEdit, &QLineEdit::textEdited, this, &TLookupDialog::Search);
    // setModel gives the grid a new selection model, so this connection has to come after it.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { FModel->MoveTo(current.row()); });
    connect(Grid, &QTableView::doubleClicked, this, &TLookupDialog::GridDoubleClicked);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TLookupDialog::TitleClicked);
}

TLookupDialog::~TLookupDialog() = default;

// Runs one session: the rows are loaded before OnInitDialog, so the owner finds the grid filled
// and must call Reload if it then changes which rows the table holds. OnExecute, when set,
// replaces the modal loop and its answer is returned. OnCloseDialog runs for OK and Cancel alike,
// but not when an exception leaves the session.
bool TLookupDialog::Execute()
{
    SearchEdit->clear();
    Reload();
    if (OnInitDialog)
        OnInitDialog(*this);
    const bool chosen = OnExecute ? OnExecute(*this) : exec() == QDialog::Accepted;
    if (OnCloseDialog)
        OnCloseDialog(*this);
    return chosen;
}

void TLookupDialog::Reload()
{
    // The model reset clears the grid's current row, which is why it has to be set again
    // afterwards.
    FModel->Reload();
    ShowCurrentRow();
}

void TLookupDialog::ShowCurrentRow()
{
    if (!FTable.Active() || FTable.IsEmpty())
        return;
    const int row = FModel->RowOf(FTable.GetBookmark());
    // This raises currentRowChanged and so calls MoveTo, which finds the table already on that row
    // and does nothing.
    if (row >= 0)
        Grid->selectionModel()->setCurrentIndex(FModel->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect
                                                    | QItemSelectionModel::Rows);
}

// Finds the first index whose leading field is the column's field. An index on Name and Zip serves
// the Name column but not Zip, because its rows are not ordered by Zip alone. The result points
// into the table's definition and is not the caller's to delete.
const TIndexDef* TLookupDialog::IndexOf(int column) const
{
    if (column < 0 || column >= int(FColumns.size()) || !FTable.Active())
        return nullptr;
    for (const TIndexDef& index : FTable.Definition().Indexes)
        if (!index.Fields.isEmpty()
            && index.Fields.first().compare(FColumns[column].Field, Qt::CaseInsensitive) == 0)
            return &index;
    return nullptr;
}

QString TLookupDialog::IndexNameOf(int column) const
{
    const TIndexDef* index = IndexOf(column);
    return index ? index->Name : QString();
}

void TLookupDialog::SetCheckBoxesOnly(bool on)
{
    // Kept in two places that must agree: the dialog uses its copy for double-clicks and the
    // Delete key, the model uses its own for the cell flags.
    FCheckBoxesOnly = on;
    FModel->CheckBoxesOnly = on;
}

void TLookupDialog::SearchBy(int column)
{
    // The reload is needed because the model holds its rows in the old index order. A column
    // without an index keeps the present order, yet the built-in search still looks in that
    // column.
    if (const TIndexDef* index = IndexOf(column)) {
        FTable.SetIndexName(index->Name);
        Reload();
    }
}

// A column without an index of its own cannot order the rows, so its title
// click changes nothing.
void TLookupDialog::TitleClicked(int column)
{
    // SearchBy is not called directly: the change of the box triggers it. A click on the column
    // already chosen changes nothing.
    if (IndexOf(column))
        SearchByBox->setCurrentIndex(column);
}

void TLookupDialog::SetSearchCaseInsensitive(bool on)
{
    SearchEdit->setProperty("caseInsensitive", on);
}

bool TLookupDialog::SearchCaseInsensitive() const
{
    // A property never set reads as false, so searches respect case until the owner says
    // otherwise.
    return SearchEdit->property("caseInsensitive").toBool();
}

void TLookupDialog::Search(const QString& value)
{
    // A custom search replaces the built-in one altogether. Either is expected only to move the
    // table; the grid follows below.
    if (OnPerformCustomSearch)
        OnPerformCustomSearch(*this, value);
    else
        FindFirstStartingWith(value);
    ShowCurrentRow();
}

// The built-in search: the first row, in grid order, whose search-by column
// starts with the value; the table stays put when none does.
void TLookupDialog::FindFirstStartingWith(const QString& value)
{
    const int column = SearchByBox->currentIndex();
    // Every text starts with an empty one, so without this test clearing the box would jump to the
    // first row.
    if (value.isEmpty() || column < 0 || column >= int(FColumns.size()) || !FTable.Active())
        return;
    const Qt::CaseSensitivity cs = SearchCaseInsensitive() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Compares the texts as shown, so dates match in their display format. With Adams, Baker and
    // Barnes in view, "Ba" finds Baker, "Bar" finds Barnes and "Bax" moves nothing.
    for (int row = 0; row < FModel->Rows(); ++row)
        if (FModel->Cell(row, column).toString().startsWith(value, cs)) {
            FModel->MoveTo(row);
            return;
        }
}

// The table stands on the grid's current row when the owner reads it.
void TLookupDialog::PositionOnPickedRow()
{
    const QModelIndex picked = Grid->currentIndex();
    if (picked.isValid())
        FModel->MoveTo(picked.row());
}

// Both accept and reject end here, so an accepted choice is in place before the dialog closes.
// Cancel does not take the table back to its earlier row, since moving through the grid has
// already moved it.
void TLookupDialog::done(int result)
{
    if (result == QDialog::Accepted)
        PositionOnPickedRow();
    QDialog::done(result);
}

// A double-click picks the row; where it does not edit a cell it is OK.
void TLookupDialog::GridDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    PositionOnPickedRow();
    // Where text cells can be edited, a double-click belongs to the cell editor. An owner that
    // hides the OK button also turns off choosing by double-click.
    const bool editsText = FEditable && !FCheckBoxesOnly;
    if (!editsText && OKBtn->isVisible())
        accept();
}

// Shared by the button and the Delete key. Without a callback it only positions the table and
// deletes nothing.
void TLookupDialog::UserButton1Clicked()
{
    PositionOnPickedRow();
    if (OnUserButton1Click)
        OnUserButton1Click(*this);
}

// A Delete key press in an editable grid goes the way of user button 1, so it
// asks the same question before anything is deleted. A cell being edited gets
// its keys itself and never reaches here.
bool TLookupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && FEditable && !FCheckBoxesOnly && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Returning true keeps the key from the grid. In a read-only or check-box-only grid the
        // event goes on as usual.
        UserButton1Clicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

#include "moc_LookupDialog.cpp"
