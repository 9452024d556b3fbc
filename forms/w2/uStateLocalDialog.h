#pragma once
// "State/Local Reporting Filter": the reporting state and locality a W-2
// print run restricts itself to. One instance lives from the program's start
// to its end; its filter stays until it is cleared or reset.
#include <QDialog>
#include <QString>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TfmStateLocalDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfmStateLocalDialog(QWidget* parent = nullptr);

    // The two texts trimmed and upper-cased; empty means any.
    QString FilterState() const;
    QString FilterLocality() const;
    // Whether a W-2 of these state lines passes the filter.
    bool MatchesFilter(const QString& state1, const QString& state2, const QString& local1,
                       const QString& local2) const;
    // Back to every state and locality, the lists emptied (a closing W-2
    // window and a print run that does not ask leave no filter behind).
    void ResetFilter();
    int ResetCount() const { return FResetCount; }

    QComboBox* edState = nullptr;
    QComboBox* edLocal = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* bLoad = nullptr;
    QPushButton* bClear = nullptr;
    QPushButton* bAbort = nullptr;
    QPushButton* bOkay = nullptr;

    void bLoadClick();
    void bClearClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override; // closing the window cancels the print run, as Cancel does

private:
    void EmptyLists();
    // After a Load, also a failing one: cursor, focus, Clear and the list dropped down.
    void EndLoad();

    int FResetCount = 0;
};

extern TfmStateLocalDialog* fmStateLocalDialog;
