/*
 * Shows a transmittal file of fixed-length records as a tree of form types, payers and payees
 * beside a paged list of the raw lines, and leads on to printing Form 4804. OpenClick or a drop
 * passes a name to OpenFile, which probes it, and LoadTransmittal checks the layout, maps the
 * file, feeds each kept record to Collect4804Data and fills the tree. Both models read the same
 * mapped TMagRecords, so their record numbers agree: 1-based positions among the kept records, not
 * among all records of the file. Tree and list follow each other through those numbers, and
 * CurrentPage and ShownPage decide when the list is refilled.
 */
#include "efile/Magview.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>

#include "efile/EfileSession.h"
#include "efile/F4804.h"
#include "efile/ReturnTypes.h"
#include "efile/Wait.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/EfileFolders.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WaitCursor.h"
#include "platform/Abort.h"

// The viewer built last: the constructor sets it, and the destructor clears it only if it still
// points to the viewer being destroyed.
TMagViewer* MagViewer = nullptr;

// The column ruler above the records, moved with the list's horizontal scroll.
class TMagRuler : public QWidget {
public:
    TMagRuler(QListView* list, QWidget* parent) : QWidget(parent), FList(list)
    {
        setFixedHeight(33);
        // paintEvent reads the scroll value afresh, so a scroll needs no more than a repaint.
        connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    // Places column n at the middle of its character cell, using the list's own font and scroll
    // position. With a character 8 pixels wide and no offset, column 10 lands at 9 * 8 + 4 + 2 =
    // 78. This holds only while the list uses a fixed-width font.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setFont(FList->font());
        const int w = QFontMetrics(FList->font()).horizontalAdvance(u'W');
        const int offset = FList->horizontalScrollBar()->value() - FList->contentsMargins().left();
        const int bottom = height() - 1;
        for (int n = 1; n <= TMagViewer::RecordLength; ++n) {
            const int x = (n - 1) * w + w / 2 + 2 - offset;
            // A label is 40 pixels wide and centred on its tick, so a column just outside the
            // widget can still show part of its number; the margin of 40 keeps those.
            if (x < -40 || x > width() + 40)
                continue;
            const bool labelled = n == 1 || n % 10 == 0;
            const int tick = labelled ? 15 : n % 5 == 0 ? 10 : 5;
            painter.drawLine(x, bottom - tick, x, bottom);
            if (labelled)
                painter.drawText(QRect(x - 20, 0, 40, bottom - 15), Qt::AlignHCenter | Qt::AlignBottom,
                                 QString::number(n));
        }
    }

private:
    QListView* FList;
};

namespace {

const QString kMagviewOther = QStringLiteral("UNKNOWN");

// The place in this list is the index that MagTreeImage takes and that the constants below hold,
// so a change of order must change them too. Each text is also the name of the SVG in the
// resources.
const char* const kMagviewImages[MagTreeImageCount] = {
    "BMPNOCLI", "BMPCLIENTCLOSED", "BMPPERSON", "BMPFORM", "BMPROOT", "BMPPERSONSIT", "BMPCLIENTOPEN", "BMPERRRECORD",
};
constexpr int kMagviewImageSize = 14;
// The pictures of the nodes: the root, a form type, a payer and a payee, each
// shown and selected.
constexpr int kMagviewRootImage = 4;
constexpr int kMagviewFormImage = 3;
constexpr int kMagviewPayerImage = 1;
constexpr int kMagviewPayerSelectedImage = 6;
constexpr int kMagviewPayeeImage = 5;
constexpr int kMagviewPayeeSelectedImage = 2;

// The viewer at a smaller size for as long as this lives.
class TMagviewShrunk {
public:
    // The destructor restores the size on every way out of the scope, an early return or an
    // exception included. The viewer keeps a single saved size, so two of these must not be nested
    // on one viewer.
    TMagviewShrunk(TMagViewer& viewer, const QSize& size) : FViewer(viewer) { FViewer.Shrink(size); }
    ~TMagviewShrunk() { FViewer.RestoreSize(); }
    TMagviewShrunk(const TMagviewShrunk&) = delete;
    TMagviewShrunk& operator=(const TMagviewShrunk&) = delete;

private:
    TMagViewer& FViewer;
};

// Positions count from 1, as in the record layout: position 26 with width 2 reads bytes 25 and 26
// of the array. An empty record gives an empty text.
QString MagviewTrimmed(const QByteArray& record, int position, int width)
{
    return QString::fromLatin1(record.mid(position - 1, width)).trimmed();
}

// Node ids: the kind in the top bits, the payer or form index below.
constexpr quintptr kMagviewRoot = 0;
// The kind needs two bits, 60 and 61, so the ids rely on a 64-bit quintptr. Payer 5 is 2 << 60 |
// 5. A payee's id holds its payer's index, not its own, and the row of the model index tells which
// payee it is: the fourth payee of payer 5 is 3 << 60 | 5 at row 3.
constexpr quintptr kMagviewForm = quintptr(1) << 60;
constexpr quintptr kMagviewPayer = quintptr(2) << 60;
constexpr quintptr kMagviewPayee = quintptr(3) << 60;
constexpr quintptr kMagviewKinds = quintptr(3) << 60;

} // namespace

// The macro declares the resources' loader: outside any namespace.
static void InitMagviewResources() { Q_INIT_RESOURCE(resources); }

// Renders the SVG anew on each call onto a transparent square; an index out of range gives a null
// pixmap.
QPixmap MagTreeImage(int index)
{
    if (index < 0 || index >= MagTreeImageCount)
        return {};
    InitMagviewResources();
    QSvgRenderer svg(QStringLiteral(":/viewer/%1.svg").arg(QLatin1String(kMagviewImages[index])));
    QPixmap picture(kMagviewImageSize, kMagviewImageSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    return picture;
}

// ---- Records ---------------------------------------------------------------------------------

bool TMagRecords::Map(const QString& fileName)
{
    // Any earlier mapping goes first, which also invalidates every record handed out from it.
    Unmap();
    FFile.setFileName(fileName);
    if (!FFile.open(QIODevice::ReadOnly))
        return false;
    FSize = FFile.size();
    // An empty file cannot be mapped, so it counts as success with no data and no records; a null
    // pointer is a failure only when there are bytes.
    FData = FSize > 0 ? FFile.map(0, FSize) : nullptr;
    if (FSize > 0 && !FData)
        return false;
    FOffsets.reserve(size_t(FSize / TMagViewer::RecordLength));
    // Keeps the offset of each whole record whose first byte is one of the six letters. Other
    // records are skipped, so an index into FOffsets can be lower than the record's place in the
    // file. A partial record at the end is left out by the loop's condition.
    for (qint64 at = 0; at + TMagViewer::RecordLength <= FSize; at += TMagViewer::RecordLength)
        if (std::strchr("ABCFKT", FData[at]) && FData[at] != 0)
            FOffsets.push_back(at);
    return true;
}

void TMagRecords::Unmap()
{
    // The mapping is released while the file is still open, and the offsets go with it, so Count
    // falls to 0 and Record returns empty arrays from then on.
    if (FData)
        FFile.unmap(const_cast<uchar*>(FData));
    FData = nullptr;
    FSize = 0;
    FOffsets.clear();
    FFile.close();
}

QByteArray TMagRecords::Record(qint64 index) const
{
    if (index < 0 || index >= Count())
        return QByteArray();
    // The array points into the mapping without copying it, so it must not be used after Unmap or
    // another Map. It leaves out the last two bytes of the record.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(FData + FOffsets[size_t(index)]),
                                   TMagViewer::RecordLength - 2);
}

// ---- Tree ------------------------------------------------------------------------------------

TMagTreeModel::TMagTreeModel(const TMagRecords& records, QObject* parent)
    : QAbstractItemModel(parent), FRecords(records)
{
}

// Builds the tree in one pass over the kept records. FPayers stays in file order and its indexes
// go into node ids, while each form holds the indexes of its payers. An A record opens a payer and
// the B records after it become its payees; a B before the first A is dropped.
void TMagTreeModel::Load(const QString& rootCaption)
{
    beginResetModel();
    FRoot = rootCaption;
    FForms.clear();
    FPayers.clear();
    std::vector<TForm> forms;
    for (const TReturnType& type : ReturnTypes())
        forms.push_back({QLatin1String(type.Form), {}});
    // Stands last, so that a payer whose code matches no return type can be given the final index.
    forms.push_back({kMagviewOther, {}});
    for (qint64 i = 0; i < FRecords.Count(); ++i) {
        const QByteArray record = FRecords.Record(i);
        if (record.at(0) == 'A') {
            const TReturnType* type = FindReturnType(MagviewTrimmed(record, 26, 2));
            // The distance from the start of ReturnTypes is the form's index, since the forms were
            // added in that same order.
            const int form = type ? int(type - ReturnTypes().data()) : int(forms.size() - 1);
            forms[size_t(form)].Payers.push_back(int(FPayers.size()));
            // The form here is an index into the full list and the row is still 0; both are set in
            // the loop below, once the empty forms are gone.
            FPayers.push_back({i + 1, form, 0, {}});
        } else if (record.at(0) == 'B' && !FPayers.empty()) {
            FPayers.back().Payees.push_back(i + 1);
        }
    }
    // Form types without payers are left out; payers learn their new places.
    for (TForm& form : forms) {
        if (form.Payers.empty())
            continue;
        // If only types 0 and 2 have payers, type 2 moves to row 1, and its payers must hear of
        // it: parent() builds its indexes from Form and Row. The move of the form comes after this
        // loop, which still reads its payers.
        for (int row = 0; row < int(form.Payers.size()); ++row) {
            FPayers[size_t(form.Payers[size_t(row)])].Form = int(FForms.size());
            FPayers[size_t(form.Payers[size_t(row)])].Row = row;
        }
        FForms.push_back(std::move(form));
    }
    endResetModel();
}

// The invisible parent has one child, the root caption. Below it the parent's id selects the list
// to check the row against, and a payee, having no children, falls through to an invalid index.
QModelIndex TMagTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0)
        return {};
    if (!parent.isValid())
        return row == 0 ? createIndex(0, 0, kMagviewRoot) : QModelIndex();
    const quintptr id = parent.internalId();
    const quintptr kind = id & kMagviewKinds;
    const quintptr at = id & ~kMagviewKinds;
    if (kind == kMagviewRoot && row < int(FForms.size()))
        return createIndex(row, 0, kMagviewForm | quintptr(row));
    if (kind == kMagviewForm && row < int(FForms[at].Payers.size()))
        return createIndex(row, 0, kMagviewPayer | quintptr(FForms[at].Payers[size_t(row)]));
    // The payee takes over its payer's index as it is; parent() finds its way back through it.
    if (kind == kMagviewPayer && row < int(FPayers[at].Payees.size()))
        return createIndex(row, 0, kMagviewPayee | at);
    return {};
}

QModelIndex TMagTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const quintptr id = child.internalId();
    const quintptr kind = id & kMagviewKinds;
    const quintptr at = id & ~kMagviewKinds;
    if (kind == kMagviewForm)
        return createIndex(0, 0, kMagviewRoot);
    if (kind == kMagviewPayer)
        return createIndex(FPayers[at].Form, 0, kMagviewForm | quintptr(FPayers[at].Form));
    if (kind == kMagviewPayee)
        return createIndex(FPayers[at].Row, 0, kMagviewPayer | at);
    return {};
}

int TMagTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return FRoot.isEmpty() ? 0 : 1;
    const quintptr id = parent.internalId();
    const quintptr kind = id & kMagviewKinds;
    const quintptr at = id & ~kMagviewKinds;
    if (kind == kMagviewRoot)
        return int(FForms.size());
    if (kind == kMagviewForm)
        return int(FForms[at].Payers.size());
    if (kind == kMagviewPayer)
        return int(FPayers[at].Payees.size());
    return 0;
}

qint64 TMagTreeModel::RecordNumber(const QModelIndex& index)
{
    return index.data(Qt::UserRole).toLongLong();
}

// ImageRole and SelectedImageRole give picture numbers; the decoration role gives an icon whose
// Selected mode holds the second picture.
QVariant TMagTreeModel::Image(quintptr kind, int role) const
{
    const auto [shown, selected] = kind == kMagviewRoot    ? std::pair{kMagviewRootImage, kMagviewRootImage}
                                   : kind == kMagviewForm  ? std::pair{kMagviewFormImage, kMagviewFormImage}
                                   : kind == kMagviewPayer ? std::pair{kMagviewPayerImage, kMagviewPayerSelectedImage}
                                                           : std::pair{kMagviewPayeeImage, kMagviewPayeeSelectedImage};
    if (role == ImageRole)
        return shown;
    if (role == SelectedImageRole)
        return selected;
    QIcon icon(MagTreeImage(shown));
    icon.addPixmap(MagTreeImage(selected), QIcon::Selected);
    return icon;
}

QVariant TMagTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const quintptr id = index.internalId();
    const quintptr kind = id & kMagviewKinds;
    const quintptr at = id & ~kMagviewKinds;
    if (role == Qt::DecorationRole || role == ImageRole || role == SelectedImageRole)
        return Image(kind, role);
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return {};
    // The negative numbers stand where a record number would be: TreeClick tells the root (-1) and
    // a form (-2) from records by them.
    if (kind == kMagviewRoot)
        return role == Qt::UserRole ? QVariant(qint64(-1)) : QVariant(FRoot);
    if (kind == kMagviewForm)
        return role == Qt::UserRole ? QVariant(qint64(-2)) : QVariant(FForms[at].Caption);
    // Record numbers count from 1, hence the - 1 when the name is read from the records below.
    const qint64 record = kind == kMagviewPayer ? FPayers[at].Record : FPayers[at].Payees[size_t(index.row())];
    if (role == Qt::UserRole)
        return record;
    return kind == kMagviewPayer ? MagviewTrimmed(FRecords.Record(record - 1), 53, 40)
                                 : MagviewTrimmed(FRecords.Record(record - 1), 248, 40);
}

// Goes through the payers in turn and searches the payees of each by halving. That works because
// Load adds payees in ascending record number. A record that is neither a payer nor a listed payee
// gives an invalid index.
QModelIndex TMagTreeModel::IndexOfRecord(qint64 number) const
{
    for (size_t p = 0; p < FPayers.size(); ++p) {
        const TPayer& payer = FPayers[p];
        if (payer.Record == number)
            return createIndex(payer.Row, 0, kMagviewPayer | quintptr(p));
        const auto found = std::lower_bound(payer.Payees.begin(), payer.Payees.end(), number);
        if (found != payer.Payees.end() && *found == number)
            return createIndex(int(found - payer.Payees.begin()), 0, kMagviewPayee | quintptr(p));
    }
    return {};
}

// ---- Page ------------------------------------------------------------------------------------

void TMagPageModel::ShowPage(qint64 first, qint64 count)
{
    beginResetModel();
    FFirst = first;
    FCount = count;
    endResetModel();
}

QVariant TMagPageModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Latin-1 turns each byte into one character, so the text columns match the ruler. The string
    // is a copy and does not depend on the mapping.
    return QString::fromLatin1(FRecords.Record(FFirst + index.row()));
}

// ---- Viewer ----------------------------------------------------------------------------------

TMagViewer::TMagViewer(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MagViewer"));
    setWindowTitle(QStringLiteral("Prepare IRS Transmittal 4804..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAcceptDrops(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->size() - QSize(2, 2));
    FTree = new TMagTreeModel(FRecords, this);
    FPage = new TMagPageModel(FRecords, this);

    Tree = new QTreeView(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setIconSize(QSize(kMagviewImageSize, kMagviewImageSize));
    Tree->setModel(FTree);
    ListBox = new QListView(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    // The ruler and the column mark both work from the width of one letter, so this font has to be
    // fixed-width.
    ListBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBox->setUniformItemSizes(true);
    ListBox->setModel(FPage);
    ListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RulerPanel = new TMagRuler(ListBox, this);
    MarkBand = new QWidget(ListBox->viewport());
    MarkBand->setObjectName(QStringLiteral("MarkBand"));
    // The band lies over the viewport; without this it would take the mouse events that the event
    // filter watches there.
    MarkBand->setAttribute(Qt::WA_TransparentForMouseEvents);
    MarkBand->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 110)"));
    MarkBand->hide();
    ListBox->viewport()->installEventFilter(this);

    auto* records = new QWidget(this);
    auto* column = new QVBoxLayout(records);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(RulerPanel);
    column->addWidget(ListBox, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(Tree);
    splitter->addWidget(records);
    splitter->setStretchFactor(1, 3);
    setCentralWidget(splitter);

    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setMinimumWidth(100);
    StatusPanel1 = new QLabel(QStringLiteral("Records"), this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1, 1);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."), this, [this] { OpenClick(); });
    muPrint = file->addAction(QStringLiteral("&Print Transmittals..."), this, &TMagViewer::PrintClick);
    file->addSeparator();
    file->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("P&roperties..."), this, &TMagViewer::Properties1Click);

    // Follows the current node rather than clicks, so the arrow keys and the setCurrentIndex calls
    // in LoadTransmittal and ListClick reach TreeClick as well.
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) { TreeClick(now); });
    connect(ListBox, &QListView::clicked, this, &TMagViewer::ListClick);
    MagViewer = this;
}

TMagViewer::~TMagViewer()
{
    if (MagViewer == this)
        MagViewer = nullptr;
}

// Returns false when the dialog is cancelled, which makes OpenTransmittalViewer close the window.
// True means that a file was chosen and OpenFile returned; a refused layout also ends in true, the
// window having been closed by LoadTransmittal.
bool TMagViewer::OpenClick()
{
    Opened = true;
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = QStringLiteral("Open Transmittal File");
    // The file has no extension: "*.*" would hide it here.
    request.Filter = QStringLiteral("IRSTAX (IRSTAX irstax);;All Files (*)");
    const QString folder = EfileFolder(QStringLiteral("IRSTAXDIR"), ProgramFolders().IrsDir);
    request.Directory = QFileInfo(folder).isDir() ? folder : SystemRootFolder();
    QString chosen;
    // The scope ends before the file is opened, so the viewer is back at full size by the time it
    // loads.
    bool asked = false;
    {
        const TMagviewShrunk shrunk(*this, size() / 2);
        asked = Prompter().AskFile(request, chosen);
    }
    if (!asked || chosen.isEmpty()) {
        Opened = false;
        return false;
    }
    Form4804PayeeCount = 0;
    // Lets the restored window repaint before the load takes over the thread.
    QCoreApplication::processEvents();
    OpenFile(chosen);
    return true;
}

// A file in use or unreadable is reported and ended with Abort; dropEvent and
// OpenTransmittalViewer catch the EAbort. FileName changes only after the probe succeeds, so until
// then the file already shown stays as it was.
void TMagViewer::OpenFile(const QString& fileName)
{
    if (!TEfileSession::Settle(fileName)) {
        ShowMessageBox(TEfileSession::InUseText(fileName), QStringLiteral("Error"), mbOK, mbDefFirst, mbIconStop);
        Abort();
    }
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly)) {
        ShowMessageBox(GetLastErrorText(), QStringLiteral("Error"), mbOK, mbDefFirst, mbIconStop);
        Abort();
    }
    probe.close();
    FileName = fileName;
    LoadTransmittal();
}

bool TMagViewer::LoadTransmittal()
{
    const QByteArray head = [this] {
        QFile file(FileName);
        return file.open(QIODevice::ReadOnly) ? file.read(RecordLength) : QByteArray();
    }();
    const qint64 size = QFileInfo(FileName).size();
    // The file must be a whole number of records, begin with T and hold 00000001 in positions 500
    // to 507. Map stands last because it discards the earlier mapping, and runs only when the
    // cheaper tests have passed.
    if (size % RecordLength != 0 || head.size() < RecordLength || head.at(0) != 'T' || head.mid(499, 8) != "00000001"
        || !FRecords.Map(FileName)) {
        FRecords.Unmap();
        ShowMessageBox(QStringLiteral("File specification \"") + FileName
                           + QStringLiteral("\" does not comply with IRS Publication 1220."),
                       QStringLiteral("Bad Transmittal File"), mbOK, mbDefFirst, mbIconStop);
        close();
        return false;
    }
    TWaitCursor cursor;
    // Counts every record of the file, for Properties; paging and the tree use FRecords.Count(),
    // which leaves out the skipped ones.
    RecordCount = size / RecordLength;
    FileSize = size;
    // Subtracting 1 first avoids an empty page at the end: with pages of 100, 200 records give a
    // last page of 1 and 201 give 2.
    LastPage = qMax<qint64>((FRecords.Count() - 1) / PageSize, 0);
    {
        TfrmFWWait wait(this);
        wait.setWindowTitle(QStringLiteral("Loading IRSTAX..."));
        wait.SetMaximum(FRecords.Count() + 1);
        wait.show();
        for (qint64 i = 0; i < FRecords.Count(); ++i) {
            Collect4804Data(FRecords.Record(i));
            wait.Step();
        }
        FTree->Load(FileName);
    }
    const QModelIndex root = FTree->index(0, 0);
    Tree->expand(root);
    // Matches no page, so that ShowPage refills the list even when page 0 of an earlier file was
    // showing. It has to come before setCurrentIndex, which leads to ShowPage through TreeClick.
    ShownPage = -1;
    CurrentPage = 0;
    Tree->setCurrentIndex(root);
    ShowPage();
    muPrint->setText(QStringLiteral("&Print 4804..."));
    if (!isVisible())
        show();
    return true;
}

// A page one step beyond either end is stepped back and the list left alone, so a caller may move
// CurrentPage first and let this method check it. A page already shown is not loaded again, which
// keeps the list's selection and scroll position.
void TMagViewer::ShowPage()
{
    if (CurrentPage > LastPage) {
        --CurrentPage;
        return;
    }
    if (CurrentPage < 0) {
        ++CurrentPage;
        return;
    }
    if (CurrentPage == ShownPage)
        return;
    const qint64 first = CurrentPage * PageSize;
    FPage->ShowPage(first, qMin<qint64>(PageSize, FRecords.Count() - first));
    ShownPage = CurrentPage;
}

void TMagViewer::TreeClick(const QModelIndex& node)
{
    if (!node.isValid())
        return;
    const qint64 number = TMagTreeModel::RecordNumber(node);
    StatusPanel1->setText(node.data().toString());
    if (number < 0) {
        StatusPanel0->clear();
        // The root goes back to the first page; a form type leaves the list where it is.
        if (number == -1) {
            CurrentPage = 0;
            ShowPage();
        }
        return;
    }
    StatusPanel0->setText(QStringLiteral("Record: ") + QString::number(number));
    CurrentPage = PageOfRecord(number);
    ShowPage();
    // The row counts from 0 within the page: with pages of 100, record 201 on page 2 gives 201 -
    // 200 - 1 = 0. The page must be filled before this, or the index would refer to the old rows.
    ListBox->setCurrentIndex(FPage->index(int(number - CurrentPage * PageSize - 1)));
    Tree->setFocus();
}

void TMagViewer::ListClick(const QModelIndex& line)
{
    const qint64 number = line.row() + CurrentPage * PageSize + 1;
    StatusPanel0->setText(QStringLiteral("Record: %1").arg(number));
    const QModelIndex node = FTree->IndexOfRecord(number);
    if (node.isValid()) {
        Tree->scrollTo(node);
        // A change of node runs TreeClick, which sets the captions and selects the same line
        // again. The page is already shown, so nothing is reloaded and the two do not call each
        // other in a circle.
        Tree->setCurrentIndex(node);
    } else {
        // Records without a node, such as the T record, show the file's name and leave the tree's
        // selection alone.
        StatusPanel1->setText(FileName);
    }
}

void TMagViewer::PrintClick()
{
    if (FileName.isEmpty())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Lives to the end of the method, so the window stays small and off the top for both dialogs
    // and comes back on either return.
    const TMagviewShrunk shrunk(*this, screen ? screen->size() / 2 : size() / 2);
    if (!AskPrintSetup(Printer, QStringLiteral("Print 4804")))
        return;
    Tfrm4804Opts options(Printer, this);
    options.SetFileName(FileName);
    Prompter().RunDialog(options);
}

// Saves the size and the maximized state for RestoreSize before anything changes them.
void TMagViewer::Shrink(const QSize& size)
{
    FFullSize = this->size();
    FWasMaximized = isMaximized();
    // The dialogs belong to the main window: one that stays on top would hide them.
    const bool shown = isVisible();
    // Changing a window flag hides the window and may move it, so visibility and position are read
    // first and put back after.
    const QPoint at = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (shown) {
        showNormal();
        move(at);
    }
    resize(size);
}

// The flag change hides the window here too. A window that was hidden to begin with gets its size
// back but is not shown.
void TMagViewer::RestoreSize()
{
    const bool shown = isVisible();
    const QPoint at = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(FFullSize);
    if (shown) {
        if (FWasMaximized)
            showMaximized();
        else
            show();
        move(at);
    }
}

void TMagViewer::Properties1Click()
{
    if (FileName.isEmpty())
        return;
    const QFileInfo info(FileName);
    // Not every file system records a creation time; the time of the last metadata change takes
    // its place then. The day is shown in UTC and can differ from the local one.
    QDateTime created = info.birthTime();
    if (!created.isValid())
        created = info.metadataChangeTime();
    const QDate day = created.toUTC().date();
    const QString text = QStringLiteral("File Name:  ") + FileName + QStringLiteral("\r\nFile Size:  ")
        + QString::number(FileSize) + QStringLiteral("\r\nCreated:  ")
        + QStringLiteral("%1/%2/%3").arg(day.month()).arg(day.day()).arg(day.year())
        + QStringLiteral("\r\nRecord Count:  ") + QString::number(RecordCount)
        + QStringLiteral("\r\nRecord Length:  ") + QString::number(RecordLength);
    ShowMessageBox(text, QStringLiteral("Properties"), mbOK, mbDefFirst, mbIconInformation);
}

// Dragging with the right button moves a band one character wide over the lines. Each event goes
// on to the base class, so the list still handles its clicks and scrolling.
bool TMagViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ListBox->viewport())
        return QMainWindow::eventFilter(watched, event);
    // Null for anything but a mouse event; the conditions below test the event type before they
    // use it.
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    const int width = QFontMetrics(ListBox->font()).horizontalAdvance(u'W');
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        ColumnMarking = true;
        MarkX = -1100;
        // The grab keeps moves and the release coming here when the pointer leaves the viewport,
        // so the band cannot be left behind; the release of the right button ends it.
        ListBox->viewport()->grabMouse();
    } else if (event->type() == QEvent::MouseMove && ColumnMarking) {
        MarkX = mouse->position().toPoint().x();
        MarkBand->setGeometry(MarkX, 0, width, ListBox->viewport()->height());
        MarkBand->show();
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton && ColumnMarking) {
        ColumnMarking = false;
        MarkBand->hide();
        ListBox->viewport()->releaseMouse();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMagViewer::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Takes the first of the dropped files and ignores the rest. The payee count starts again from 0,
// as in OpenClick, before the new records are collected.
void TMagViewer::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    Form4804PayeeCount = 0;
    try {
        // OpenFile has already told the user why it stopped, so the EAbort ends here without
        // another message.
        OpenFile(urls.first().toLocalFile());
    } catch (const EAbort&) {
    }
}

void OpenTransmittalViewer(const QString& printerName)
{
    // Has no parent and deletes itself when closed, so nothing here deletes it.
    auto* viewer = new TMagViewer;
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // A printer that is no longer installed is passed over, and the viewer keeps its default.
    if (printers.contains(printerName))
        viewer->Printer.setPrinterName(printerName);
    viewer->showMaximized();
    // OpenClick runs a dialog and handles events, during which the window can be closed and
    // deleted; the guarded pointer turns null then and the plain one must not be used.
    const QPointer<TMagViewer> alive(viewer);
    bool opened = false;
    try {
        opened = viewer->OpenClick();
    } catch (const EAbort&) {
    }
    // Cancel and EAbort both leave opened false, so a viewer with nothing to show does not stay on
    // the screen.
    if (alive && (!opened || viewer->FileName.isEmpty()))
        viewer->close();
}

#include "moc_Magview.cpp"
