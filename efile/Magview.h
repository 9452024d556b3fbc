#pragma once
// The IRSTAX viewer: checks that a file is a transmittal, lists its form
// types, payers and payees in a tree beside the raw 750-character records
// under a column ruler, shows the file's properties and prints Form 4804.
// The records are read from the mapped file, one page of 2048 at a time.
#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QFile>
#include <QMainWindow>
#include <QPrinter>
#include <vector>

class QLabel;
class QListView;
class QPixmap;
class QTreeView;
class TMagRuler;

// The records of a mapped file that the viewer lists (T, A, B, C, K, F),
// each a 750-byte slice; record n is Record(n - 1).
class TMagRecords {
public:
    bool Map(const QString& fileName);
    void Unmap();
    qint64 Count() const { return qint64(FOffsets.size()); }
    QByteArray Record(qint64 index) const;
    qint64 FileSize() const { return FSize; }

private:
    QFile FFile;
    const uchar* FData = nullptr;
    qint64 FSize = 0;
    std::vector<qint64> FOffsets;
};

// The tree's pictures, by index: "BMPNOCLI", "BMPCLIENTCLOSED", "BMPPERSON",
// "BMPFORM", "BMPROOT", "BMPPERSONSIT", "BMPCLIENTOPEN", "BMPERRRECORD".
constexpr int MagTreeImageCount = 8;
QPixmap MagTreeImage(int index);

// The tree of form types, payers and payees; each node carries a record
// number (-1 the root, -2 a form type) and its pictures.
class TMagTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum { ImageRole = Qt::UserRole + 1, SelectedImageRole };

    explicit TMagTreeModel(const TMagRecords& records, QObject* parent = nullptr);
    void Load(const QString& rootCaption);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    // The node of a record number; invalid when no node carries it.
    QModelIndex IndexOfRecord(qint64 number) const;
    static qint64 RecordNumber(const QModelIndex& index);

private:
    QVariant Image(quintptr kind, int role) const;

    struct TPayer {
        qint64 Record;
        int Form;
        int Row;
        std::vector<qint64> Payees;
    };
    struct TForm {
        QString Caption;
        std::vector<int> Payers;
    };
    const TMagRecords& FRecords;
    QString FRoot;
    std::vector<TForm> FForms; // only those with payers, in the table's order
    std::vector<TPayer> FPayers;
};

// One page of records as list lines.
class TMagPageModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TMagPageModel(const TMagRecords& records, QObject* parent = nullptr)
        : QAbstractListModel(parent), FRecords(records) {}
    void ShowPage(qint64 first, qint64 count);
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(FCount); }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TMagRecords& FRecords;
    qint64 FFirst = 0;
    qint64 FCount = 0;
};

class TMagViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit TMagViewer(QWidget* parent = nullptr);
    ~TMagViewer() override;

    static constexpr int RecordLength = 750;
    static constexpr int PageSize = 2048;

    // False when nothing was opened.
    bool OpenClick();
    void OpenFile(const QString& fileName);
    bool LoadTransmittal();
    void ShowPage();
    void TreeClick(const QModelIndex& node);
    void ListClick(const QModelIndex& line);
    void PrintClick();
    void Properties1Click();
    // Half of the size it had (Open) or of the screen (Print) while a dialog
    // of its own is up, so the window that stays on top leaves it in view.
    void Shrink(const QSize& size);
    void RestoreSize();
    static qint64 PageOfRecord(qint64 number) { return (number - 1) / PageSize; }

    QString FileName;
    qint64 RecordCount = 0;
    qint64 FileSize = 0;
    qint64 CurrentPage = 0;
    qint64 LastPage = 0;
    qint64 ShownPage = -1;
    bool Opened = false;
    QPrinter Printer;

    QTreeView* Tree;
    QListView* ListBox;
    TMagRuler* RulerPanel;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QAction* muPrint;

    // The column marker: while the right button is held over the records, a
    // band one character wide follows the mouse, to read against the ruler.
    bool ColumnMarking = false;
    int MarkX = -100;
    QWidget* MarkBand;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TMagRecords FRecords;
    QSize FFullSize;
    bool FWasMaximized = false;
    TMagTreeModel* FTree;
    TMagPageModel* FPage;
};

extern TMagViewer* MagViewer;

// Opens the viewer on the printer of that name (the default printer when
// there is none) and asks for a file; closes again when none was opened.
void OpenTransmittalViewer(const QString& printerName);
