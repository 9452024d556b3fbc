/*
 * Lists the states table in a grid and keeps the grid's selected row and the table's cursor in
 * step, both ways. Choosing a row goes through StateGridRowChanged to the record's bookmark; a
 * letter key goes through eventFilter to a search in the table, and SelectCurrentState then brings
 * the grid to the record found. LoadGrid copies the rows and sets FLoading meanwhile, so that its
 * own changes do not move the cursor. The table may be borrowed through SetStatesTable or owned
 * through OpenStatesTable.
 */
#include "foundation/fwStateInformation.h"

#include "foundation/AutoSize.h"
#include "platform/RegSettings.h"
#include "platform/Table.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

TfwStateInformation* fwStateInformation = nullptr;

namespace {

const QString kStateInfoProgramAlias = QStringLiteral("FW2012");
const QString kStateInfoSection = QStringLiteral("StateInfo");
constexpr int kWidth = 274;
constexpr int kMinHeight = 304;

// Pairs the table field that fills a grid column with the heading over it.
struct TStateColumn {
    const char* Field;
    const char* Title;
};
// The order matters: column 0 must stay Id, as it carries the bookmarks and SelectCurrentState
// compares its text, and column 1 is the one the constructor stretches.
constexpr TStateColumn kColumns[] = {
    {"Id", "State"}, {"Name", "Name"}, {"CFSP", "CFSP"}, {"FIPSCode", "FIPS"}};

} // namespace

TfwStateInformation::TfwStateInformation(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("fwStateInformation"));
    setWindowTitle(QStringLiteral("CFSP/FIPS State Codes"));
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);
    resize(kWidth, kMinHeight);

    StateGrid = new QTableWidget(0, int(std::size(kColumns)), this);
    StateGrid->setObjectName(QStringLiteral("StateGrid"));
    StateGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StateGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StateGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StateGrid->verticalHeader()->hide();
    QStringList titles;
    for (const TStateColumn& column : kColumns)
        titles << QLatin1String(column.Title);
    StateGrid->setHorizontalHeaderLabels(titles);
    // Every column stands in the fixed width: the codes as wide as they need, the name the rest.
    for (int column = 0; column < int(std::size(kColumns)); ++column)
        StateGrid->horizontalHeader()->setSectionResizeMode(
            column, column == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    StateGrid->setWordWrap(false);
    QFont titleFont = StateGrid->horizontalHeader()->font();
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    StateGrid->horizontalHeader()->setFont(titleFont);
    // The filter gets key presses before the grid does; otherwise a letter would start the grid's
    // own keyboard search.
    StateGrid->installEventFilter(this);
    connect(StateGrid, &QTableWidget::currentCellChanged, this,
            [this](int row) { StateGridRowChanged(row); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StateGrid);
    AutoSize1 = new TAutoSize(this);
    AutoSize1->move(kWidth - 2, kMinHeight - 2);
    // Comes last because it measures the finished window and may show it at once.
    FormCreate();
}

TfwStateInformation::~TfwStateInformation()
{
    // The constructor does not set the global, so it is cleared only when it really points at this
    // window.
    if (fwStateInformation == this)
        fwStateInformation = nullptr;
}

void TfwStateInformation::FormCreate()
{
    // right(4) of "FW2012" is "2012", so the caption reads "CFSP/FIPS State Codes (2012)".
    setWindowTitle(QStringLiteral("CFSP/FIPS State Codes (%1)").arg(kStateInfoProgramAlias.right(4)));
    PlaceFromSettings();
    if (RegSettings().ReadBool(kStateInfoSection, QStringLiteral("Visible"), false))
        show();
}

void TfwStateInformation::PlaceFromSettings()
{
    // Only the primary screen counts. On one 1920 wide, the default left edge is (1920 - 274) / 2
    // = 823; a stored 1700 would end at 1974, beyond the edge, and becomes 10. Each direction is
    // checked by itself.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const RegSettings reg;
    int left = reg.ReadInteger(kStateInfoSection, QStringLiteral("Left"), (screen.width() - width()) / 2);
    int top = reg.ReadInteger(kStateInfoSection, QStringLiteral("Top"), (screen.height() - height()) / 2);
    if (left < 0 || left + width() > screen.width())
        left = 10;
    if (top < 0 || top + height() > screen.height())
        top = 10;
    move(left, top);
}

void TfwStateInformation::SetStatesTable(TTable* states)
{
    // Not owned: a table passed in from outside must outlive its use here, or be replaced by
    // another call, which may pass null to empty the grid.
    FStates = states;
    if (FStates) {
        // The index is chosen before the rows are read, as it decides the grid's order and what a
        // typed letter is searched in.
        FStates->SetIndexName(QStringLiteral("IX_NAME"));
        if (!FStates->Active())
            FStates->Open();
    }
    LoadGrid();
}

void TfwStateInformation::OpenStatesTable(TDatabase& database)
{
    // FOwnStates keeps the table alive while FStates points at it. A second call destroys the
    // earlier one, so a pointer to it from States() must not be kept.
    FOwnStates = std::make_unique<TTable>(&database);
    FOwnStates->SetTableName(QStringLiteral("States"));
    FOwnStates->SetReadOnly(true);
    SetStatesTable(FOwnStates.get());
}

// The grid holds a copy of the rows in the table's order, each with its
// record's bookmark; the table's cursor stays where it was and the grid shows
// it as the selected row.
void TfwStateInformation::LoadGrid()
{
    // Row changes while filling must not move the cursor the loop walks on.
    FLoading = true;
    StateGrid->setRowCount(0);
    if (!FStates) {
        FLoading = false;
        return;
    }
    // The loop below walks the shared cursor to the end, so the place is noted first and restored
    // afterwards, or the first record is taken if that place is no longer valid.
    const TBookmark current = FStates->GetBookmark();
    int row = 0;
    for (FStates->First(); !FStates->Eof(); FStates->Next(), ++row) {
        StateGrid->insertRow(row);
        for (int column = 0; column < int(std::size(kColumns)); ++column)
            StateGrid->setItem(row, column,
                               new QTableWidgetItem(FStates->FieldByName(QLatin1String(kColumns[column].Field))
                                                        .AsString()));
        // StateGridRowChanged reads this bookmark back to find the record, so it must stay on the
        // item in column 0.
        StateGrid->item(row, 0)->setData(Qt::UserRole, FStates->GetBookmark());
    }
    FLoading = false;
    if (!current.isEmpty() && FStates->BookmarkValid(current))
        FStates->GotoBookmark(current);
    else
        FStates->First();
    SelectCurrentState();
}

void TfwStateInformation::SelectCurrentState()
{
    if (!FStates || FStates->IsEmpty())
        return;
    const QString id = FStates->FieldByName(QStringLiteral("Id")).AsString();
    for (int row = 0; row < StateGrid->rowCount(); ++row)
        if (StateGrid->item(row, 0)->text() == id) {
            // Outside loading, a changed row comes back through StateGridRowChanged, which goes to
            // the bookmark of the row just matched by Id. The cursor therefore stays on that
            // state.
            StateGrid->selectRow(row);
            return;
        }
}

bool TfwStateInformation::StateGridKeyPress(QChar key)
{
    // Only the plain letters A to Z count, in either case; false hands other keys on to the grid.
    if (!FStates || !FStates->Active() || !((key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z')))
        return false;
    // Upper case makes "n" and "N" the same search, for "N".
    FStates->FindNearest({QString(key.toUpper())});
    SelectCurrentState();
    return true;
}

void TfwStateInformation::StateGridRowChanged(int row)
{
    // The row is -1 when the grid has no current cell, and a freshly inserted row may not have its
    // item yet.
    if (FLoading || !FStates || row < 0 || !StateGrid->item(row, 0))
        return;
    const TBookmark bookmark = StateGrid->item(row, 0)->data(Qt::UserRole).toByteArray();
    // A state removed since the grid was filled leaves the cursor where it is.
    if (!bookmark.isEmpty() && FStates->BookmarkValid(bookmark))
        FStates->GotoBookmark(bookmark);
}

bool TfwStateInformation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StateGrid && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrow and function keys carry no text, so the size test must come before front(); they
        // keep their normal effect in the grid.
        if (text.size() == 1 && StateGridKeyPress(text.front()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_fwStateInformation.cpp"
