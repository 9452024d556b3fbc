/*
 * Lets the user split field names between an available and a chosen list, put the chosen ones in
 * order, and start an export to a file. The lists come in and go out as comma text, and the
 * widgets themselves hold the current state. Buttons and double clicks move names between the
 * lists; these changes end in UpdateButtons, which derives from the lists what is allowed.
 * OKBtnClick asks for the file, runs the handler with the chosen names, then closes the dialog and
 * reports.
 */
#include "foundation/uExportOptions.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/CsvWriter.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"

namespace {

QToolButton* ExportOptionsToolButton(QWidget* parent, const char* name, const QString& text,
                                     const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1StringView(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

QListWidget* ExportOptionsList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1StringView(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Read in row order, so what the user arranged in the chosen list is the order the export handler
// receives.
QStringList ExportOptionsItems(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// A stored list: comma text, or "?" for one that was never stored.
bool ExportOptionsReadList(const QString& commaText, QStringList& items)
{
    // On false the setters return before clearing, so a list that was never stored keeps the
    // fields already shown.
    if (commaText.trimmed() == QLatin1String("?"))
        return false;
    // An odd number of quotes means one is left open: "Name,City with only its opening quote is
    // refused, while "Last, First",City has two and is split.
    if (commaText.count(u'"') % 2 != 0)
        return false;
    SplitCsvLine(commaText, items);
    // Empty entries would become nameless rows. Text with nothing else in it still counts as a
    // stored list and empties the widget.
    items.removeAll(QString());
    return true;
}

// Row 0 of an empty list and row -1 are both allowed and simply leave nothing selected, so callers
// need no check of their own.
void ExportOptionsSelectOnly(QListWidget* list, int row)
{
    list->clearSelection();
    if (row < 0 || row >= list->count())
        return;
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
}

} // namespace

TfmExportOptions::TfmExportOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmExportOptions"));
    resize(436, 252);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    QFont bold = font();
    bold.setBold(true);
    SrcLabel = new QLabel(QStringLiteral("&Available Fields:"), this);
    SrcLabel->setObjectName(QStringLiteral("SrcLabel"));
    SrcLabel->setFont(bold);
    SrcList = ExportOptionsList(this, "SrcList");
    SrcList->setSortingEnabled(true);
    SrcLabel->setBuddy(SrcList);
    DstLabel = new QLabel(QStringLiteral("&Selected Fields:"), this);
    DstLabel->setObjectName(QStringLiteral("DstLabel"));
    DstLabel->setFont(bold);
    DstList = ExportOptionsList(this, "DstList");
    // Drags reorder the chosen fields; nothing is taken from elsewhere.
    DstList->setDragDropMode(QAbstractItemView::InternalMove);
    DstList->setDefaultDropAction(Qt::MoveAction);
    DstLabel->setBuddy(DstList);

    UpBtn = ExportOptionsToolButton(this, "UpBtn", QStringLiteral("^"), QStringLiteral("Move selected field up"));
    IncludeBtn = ExportOptionsToolButton(this, "IncludeBtn", QStringLiteral(">"), QStringLiteral("Move to selected"));
    IncAllBtn = ExportOptionsToolButton(this, "IncAllBtn", QStringLiteral(">>"), QStringLiteral("Move all to selected"));
    ExcludeBtn = ExportOptionsToolButton(this, "ExcludeBtn", QStringLiteral("<"), QStringLiteral("Remove from selected"));
    ExcAllBtn = ExportOptionsToolButton(this, "ExcAllBtn", QStringLiteral("<<"), QStringLiteral("Remove all from selected"));
    DownBtn = ExportOptionsToolButton(this, "DownBtn", QStringLiteral("v"), QStringLiteral("Move selected field down"));

    IncludeHeader = new QCheckBox(QStringLiteral("&Include descriptive header record"), this);
    IncludeHeader->setObjectName(QStringLiteral("IncludeHeader"));
    IncludeHeader->setChecked(true);
    IncludeVoids = new QCheckBox(QStringLiteral("Include &Voids"), this);
    IncludeVoids->setObjectName(QStringLiteral("IncludeVoids"));
    OKBtn = new QPushButton(QStringLiteral("&Begin"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setToolTip(QStringLiteral("Select output file and begin exporting"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QToolButton* button : {UpBtn, IncludeBtn, IncAllBtn, ExcludeBtn, ExcAllBtn, DownBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(SrcLabel, 0, 0);
    grid->addWidget(DstLabel, 0, 2);
    grid->addWidget(SrcList, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(DstList, 1, 2);
    auto* bottom = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(IncludeHeader);
    checks->addWidget(IncludeVoids);
    bottom->addLayout(checks, 1);
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);

    connect(IncludeBtn, &QToolButton::clicked, this, &TfmExportOptions::IncludeBtnClick);
    connect(IncAllBtn, &QToolButton::clicked, this, &TfmExportOptions::IncAllBtnClick);
    connect(ExcludeBtn, &QToolButton::clicked, this, &TfmExportOptions::ExcludeBtnClick);
    connect(ExcAllBtn, &QToolButton::clicked, this, &TfmExportOptions::ExcAllBtnClick);
    connect(UpBtn, &QToolButton::clicked, this, &TfmExportOptions::UpBtnClick);
    connect(DownBtn, &QToolButton::clicked, this, &TfmExportOptions::DownBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TfmExportOptions::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the button's slot, so it moves whatever is selected rather than
    // the clicked item as such.
    connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
    connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
    connect(SrcList, &QListWidget::itemSelectionChanged, this, &TfmExportOptions::UpdateButtons);
    connect(DstList, &QListWidget::currentRowChanged, this, &TfmExportOptions::UpdateButtons);
    // A drag reorders rows without passing through MoveSelectedField, so the model's signal has to
    // refresh Up and Down.
    connect(DstList->model(), &QAbstractItemModel::rowsMoved, this, &TfmExportOptions::UpdateButtons);
    DstList->installEventFilter(this);
    // The lists start empty, so this leaves Begin and the move buttons disabled until fields are
    // set.
    UpdateButtons();
}

void TfmExportOptions::SetTitle(const QString& name)
{
    FTitle = name + QStringLiteral(" Export Options");
    setWindowTitle(FTitle);
}

// Only the name offered in the save dialog; OKBtnClick replaces it with the path the user picks.
void TfmExportOptions::SetFileName(const QString& fileName)
{
    FOutputFile = fileName;
}

void TfmExportOptions::SetOnExport(TExportHandler handler, QObject*)
{
    // Kept for later clicks, so whatever the handler captures must stay alive as long as the
    // dialog can start an export.
    FOnExport = std::move(handler);
}

// Replaces the list without comparing it to the chosen one: a name passed to both setters appears
// on both sides, so the caller must keep the two texts apart.
void TfmExportOptions::SetAvailableFields(const QString& commaText)
{
    QStringList items;
    if (!ExportOptionsReadList(commaText, items))
        return;
    SrcList->clear();
    SrcList->addItems(items);
    SortAvailable();
    UpdateButtons();
}

// Unlike the available list, this one is not sorted, because the stored order is the export order.
void TfmExportOptions::SetSelectedFields(const QString& commaText)
{
    QStringList items;
    if (!ExportOptionsReadList(commaText, items))
        return;
    DstList->clear();
    DstList->addItems(items);
    UpdateButtons();
}

QStringList TfmExportOptions::AvailableFields() const
{
    return ExportOptionsItems(SrcList);
}

QStringList TfmExportOptions::SelectedFields() const
{
    return ExportOptionsItems(DstList);
}

QString TfmExportOptions::GetAvailableFields() const
{
    return JoinCsvLine(AvailableFields());
}

QString TfmExportOptions::GetSelectedFields() const
{
    return JoinCsvLine(SelectedFields());
}

void TfmExportOptions::SortAvailable()
{
    SrcList->sortItems();
}

void TfmExportOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmExportOptions::FormShow()
{
    raise();
    // Starting with the first row of each list selected gives the move buttons something to work
    // on at once.
    ExportOptionsSelectOnly(SrcList, 0);
    ExportOptionsSelectOnly(DstList, 0);
    UpdateButtons();
}

// Moves the selected items and then selects a neighbour in the source, so repeated clicks walk
// through the list. With A to E and B and D selected, noted is 1, D and then B are appended to the
// target, and row 1 of the remaining A, C, E selects C.
void TfmExportOptions::MoveItems(QListWidget* from, QListWidget* to)
{
    int noted = -1;
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->isSelected()) {
            noted = i;
            break;
        }
    // Taken from the bottom upward, so several arrive in reverse order.
    for (int i = from->count() - 1; i >= 0; --i)
        if (from->item(i)->isSelected())
            to->addItem(from->takeItem(i));
    // Only the available list is sorted; the chosen one keeps the order of arrival.
    if (to == SrcList)
        SortAvailable();
    // With nothing selected, row 0 is taken. The upper bound must come second: if the last of
    // three rows was moved, 2 becomes 1, and for a list now empty 0 becomes -1, which selects
    // nothing.
    if (noted < 0)
        noted = 0;
    if (noted >= from->count())
        noted = from->count() - 1;
    ExportOptionsSelectOnly(from, noted);
    from->setFocus();
    UpdateButtons();
}

void TfmExportOptions::IncludeBtnClick()
{
    MoveItems(SrcList, DstList);
}

void TfmExportOptions::ExcludeBtnClick()
{
    MoveItems(DstList, SrcList);
}

void TfmExportOptions::IncAllBtnClick()
{
    // The names are added as copies before clear() destroys the source items. They go after the
    // fields already chosen, whose order stays as it was.
    DstList->addItems(AvailableFields());
    SrcList->clear();
    ExportOptionsSelectOnly(DstList, 0);
    UpdateButtons();
}

void TfmExportOptions::ExcAllBtnClick()
{
    SrcList->addItems(SelectedFields());
    DstList->clear();
    SortAvailable();
    UpdateButtons();
}

// The target is the row the field has after the move, since it is taken out before it is put back:
// in A, B, C, moving 0 to 2 leaves B, C, and inserting at 2 gives B, C, A. A target past the end
// means the last row; a negative one is refused.
void TfmExportOptions::MoveSelectedField(int from, int to)
{
    if (from < 0 || from >= DstList->count())
        return;
    if (to > DstList->count() - 1)
        to = DstList->count() - 1;
    if (to < 0 || to == from)
        return;
    // Between these two calls the item belongs to no list, so nothing that can return early may
    // come between them.
    QListWidgetItem* item = DstList->takeItem(from);
    DstList->insertItem(to, item);
    ExportOptionsSelectOnly(DstList, to);
    DstList->setFocus();
    UpdateButtons();
}

void TfmExportOptions::UpBtnClick()
{
    // Works on the current row, not on the selection, so a single field moves even when several
    // are selected.
    const int row = DstList->currentRow();
    if (row > 0)
        MoveSelectedField(row, row - 1);
}

void TfmExportOptions::DownBtnClick()
{
    const int row = DstList->currentRow();
    if (row >= 0 && row < DstList->count() - 1)
        MoveSelectedField(row, row + 1);
}

// Up and Down depend on the current row: with three fields, row 0 allows only Down, row 2 only Up,
// and row -1 neither. An empty chosen list also blocks Begin, so an export is not started without
// fields.
void TfmExportOptions::UpdateButtons()
{
    const bool chosen = DstList->count() > 0;
    const bool offered = SrcList->count() > 0;
    OKBtn->setEnabled(chosen);
    ExcludeBtn->setEnabled(chosen);
    ExcAllBtn->setEnabled(chosen);
    IncludeBtn->setEnabled(offered);
    IncAllBtn->setEnabled(offered);
    const int row = DstList->currentRow();
    UpBtn->setEnabled(chosen && row > 0);
    DownBtn->setEnabled(chosen && row >= 0 && row < DstList->count() - 1);
}

bool TfmExportOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Only looks on: the buttons are refreshed after a key or mouse release, and the event still
    // reaches the list.
    if (watched == DstList
        && (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease))
        UpdateButtons();
    return QDialog::eventFilter(watched, event);
}

// Returns true only with a usable path in chosen; a cancelled dialog and an empty name both count
// as no.
bool AskCommaTextOutputFile(const QString& folder, const QString& fileName, QString& chosen)
{
    TFileRequest request;
    request.Kind = TFileDialogKind::SaveFile;
    request.Caption = QStringLiteral("Save Output As");
    request.Directory = folder;
    request.FileName = fileName;
    request.Filter = QStringLiteral("Comma separated text (*.csv);;Text file (*.txt)");
    request.DefaultSuffix = QStringLiteral("csv");
    if (!Prompter().AskFile(request, chosen) || chosen.isEmpty())
        return false;
    // Covers a name that comes back without an extension: "list" becomes "list.csv", while
    // "list.txt" stays as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".csv");
    return true;
}

void TfmExportOptions::OKBtnClick()
{
    QString chosen;
    // Cancelling the file choice leaves the options open and unchanged.
    if (!AskCommaTextOutputFile(FExportDir, FOutputFile, chosen))
        return;
    // Kept even if the export fails, so the next save dialog offers the same file.
    FOutputFile = chosen;
    // Without a handler, a chosen file just closes the dialog as accepted.
    if (!FOnExport) {
        accept();
        return;
    }
    // A long export may let events run; with both buttons off, a click cannot start a second
    // export or close the dialog under the handler. OKBtn is not switched back here, as FormShow
    // sets it from the lists at the next showing.
    OKBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    // Override cursors stack, so this one needs exactly one restore on each way out, failure
    // included.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        FOnExport(*this, FOutputFile, SelectedFields(), IncludeHeader->isChecked());
    } catch (...) {
        // A failed export is reported by its handler's error; nothing says "complete".
        QApplication::restoreOverrideCursor();
        CancelBtn->setEnabled(true);
        // The dialog is closed as rejected before the exception goes on, so the caller finds it
        // already finished.
        reject();
        throw;
    }
    QApplication::restoreOverrideCursor();
    CancelBtn->setEnabled(true);
    // Closes before the message appears, so the notice does not stand over a dialog that looks
    // ready for another run.
    accept();
    ShowMessageBox(QStringLiteral("Output has been written to file specification:\r\r") + FOutputFile,
                   QStringLiteral("Export complete"), mbOK, mbDefFirst, mbIconInformation);
}

#include "moc_uExportOptions.cpp"
