#pragma once
// A lookup dialog over one open table: a grid of chosen columns in the
// table's index order, a search-by choice and an incremental search, OK and
// Cancel, and two buttons whose work the owner supplies. Closing with OK,
// Enter or a double-click, and either user button, leave the table on the
// chosen row; painting the grid never moves the table. With title buttons on, a click on a
// column title orders the rows by that column's index; in an editable grid
// the Delete key does what user button 1 does.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "platform/Table.h"

class QAbstractTableModel;
class QModelIndex;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TLookupGridModel;

struct TLookupColumn {
    QString Field;
    int Width = 0;      // characters
    QString Title;
    bool CheckBox = false;
    QString DateFormat; // a date column's pattern ("MM/dd/yy"); empty: the field's own text
};

class TLookupDialog : public QDialog {
    Q_OBJECT
public:
    TLookupDialog(TTable& table, std::vector<TLookupColumn> columns, bool editable,
                  const QString& name, QWidget* parent = nullptr);
    ~TLookupDialog() override;

    // Shows the dialog modally; true when closed with OK. When OnExecute is
    // set it stands in for the modal run (tests choose the row there).
    bool Execute();
    std::function<bool(TLookupDialog&)> OnExecute;

    std::function<void(TLookupDialog&)> OnInitDialog;
    std::function<void(TLookupDialog&, const QString& value)> OnPerformCustomSearch;
    std::function<void(TLookupDialog&)> OnCloseDialog;
    std::function<void(TLookupDialog&)> OnUserButton1Click;
    std::function<void(TLookupDialog&)> OnUserButton2Click;

    TTable& LookupTable() const { return FTable; }
    const std::vector<TLookupColumn>& Columns() const { return FColumns; }
    bool Editable() const { return FEditable; }
    // Re-reads the rows after the table changed and selects the current one.
    void Reload();
    // Selects the table's current row in the grid.
    void ShowCurrentRow();
    // Orders the table by the index whose first key is the column's field.
    void SearchBy(int column);
    // That index's name; empty when the column has none.
    QString IndexNameOf(int column) const;
    // In an editable grid only the check-box columns change, and the Delete
    // key is left alone.
    void SetCheckBoxesOnly(bool on);

    // The incremental search ignores case when this is on; it is kept as the
    // search edit's "caseInsensitive" property.
    void SetSearchCaseInsensitive(bool on);
    bool SearchCaseInsensitive() const;

    QTableView* Grid = nullptr;
    QComboBox* SearchByBox = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* UserButton1 = nullptr;
    QPushButton* UserButton2 = nullptr;

    // OK (and Enter) leave the table on the grid's current row.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search(const QString& value);
    void FindFirstStartingWith(const QString& value);
    void TitleClicked(int column);
    const TIndexDef* IndexOf(int column) const;
    void UserButton1Clicked();
    void PositionOnPickedRow();
    void GridDoubleClicked(const QModelIndex& index);

    TTable& FTable;
    std::vector<TLookupColumn> FColumns;
    bool FEditable;
    bool FCheckBoxesOnly = false;
    TLookupGridModel* FModel = nullptr;
};
