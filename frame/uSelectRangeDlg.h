#pragma once
// Restricts a batch indicator command of a form window to a range of records:
// the user picks a key field, lists its distinct values and marks a From and a
// To row; Begin turns the choice into a range clause the caller appends to its
// condition. With nothing marked the clause is empty: the whole table.
// One instance lives from the program's start to its end; its list is the data
// module's work query.
#include <QDialog>
#include <QPair>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TStatusPane;

// The key fields offered for a form name, "ID Number" first: label, field.
QList<QPair<QString, QString>> RangeKeyFields(const QString& formName);

class TfmSelectRangeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectRangeDlg(QWidget* parent = nullptr);
    ~TfmSelectRangeDlg() override;

    void SetFormName(const QString& formName);
    void SetTableName(const QString& tableName);
    void SetKeyField(const QString& fieldName);
    const QStringList& KeyFields() const { return FKeyFields; }
    QString SelectedField() const;
    QString SelectedLabel() const;

    // The values listed; empty while no list is open.
    bool ListOpen() const;
    QString ValueAt(int row) const; // 1-based
    void SetCurrentRow(int row);    // 1-based
    int CurrentRow() const;

    void ResetRange();
    void UpdateRangeButtons();
    QString BuildRangeClause() const;
    QString DescribeRange() const;
    void SetRangeClause(const QString& clause) { FRangeClause = clause; }
    const QString& RangeClause() const { return FRangeClause; }

    void bRetrieveClick();
    void bStartRangeClick();
    void bEndRangeClick();
    void bResetClick();
    void bDisplayRangeClick();
    void bOkayClick();
    void cbFiltersChange();
    void paneSelectFilterClick();
    void imIncrementalSearchClick();

    // The navigator's buttons, in their order.
    enum TNavigatorButton { nbFirst, nbPriorPage, nbPrior, nbNext, nbNextPage, nbLast, NavigatorButtonCount };

    TStatusPane* paneSelectFilter;
    QComboBox* cbFilters;
    QPushButton* bRetrieve;
    TStatusPane* RzStatusPane1;
    QTableWidget* Grid;
    QWidget* Navigator;
    QToolButton* NavigatorButtons[NavigatorButtonCount];
    QLineEdit* wwIncrementalSearch1;
    QLabel* imIncrementalSearch;
    QPushButton* bStartRange;
    QPushButton* bEndRange;
    QPushButton* bReset;
    QPushButton* bDisplayRange;
    QPushButton* bOkay;
    QPushButton* bCancel;

    int FStartRow = 0;
    int FEndRow = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildNavigator();
    void NavigatorClick(TNavigatorButton button);
    void UpdateNavigator();
    void ShowPaneHot(bool hot);
    // The window's own keys, seen before its controls': true when used.
    bool PreviewKey(const QKeyEvent& event);
    void CloseList();
    void PaintRange();
    void IncrementalSearch(const QString& text);

    QStringList FKeyFields;
    QString FTableName;
    QString FRangeClause;
};

extern TfmSelectRangeDlg* fmSelectRangeDlg;
