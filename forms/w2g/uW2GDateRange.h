#pragma once
// The W-2G control report's choice of winnings: a period of the date won, a
// type of wager and the current winner alone. The dialog lives as long as its
// window and keeps the period and the type from one report to the next; the
// winner box is re-captioned and unchecked at every run.
#include <QDialog>
#include <QString>
#include <span>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class TfmW2GDateRange : public QDialog {
    Q_OBJECT
public:
    explicit TfmW2GDateRange(QWidget* parent = nullptr);
    ~TfmW2GDateRange() override;

    // The table field the dates limit (the date won).
    void SetDateField(const QString& field) { FDateField = field; }
    // Both pickers on these dates, neither checked.
    void ResetDates(const QDate& from, const QDate& to);
    void SetWinnerName(const QString& name);
    // A blank TIN leaves the winner box disabled.
    void SetWinnerTin(const QString& tin);
    // "All Wager Types" and then each "name\tcode" row, the chosen position kept.
    void SetWagerTypes(std::span<const char* const> rows);

    // The filter of the choice ("" for none) and, as PeriodText, its description.
    QString BuildFilter();
    const QString& PeriodText() const { return FPeriodText; }
    // "*** SINGLE WINNER DETAIL ***" while the winner box is checked.
    QString GetWinnerText() const;

    QCheckBox* chFrom = nullptr; // a picker's check box: checked, it limits the period
    QDateEdit* dowFrom = nullptr;
    QCheckBox* chTo = nullptr;
    QDateEdit* dowTo = nullptr;
    QLabel* Label3 = nullptr;    // "Type of Wager": a click drops the list down
    QComboBox* cbType = nullptr;
    QCheckBox* cbWinnerName = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btOKClick();

    QString FDateField;
    QString FPeriodText;
    QString FWinnerTin;
    QString FWinnerName;
};

// The dialog of the open W-2G window; none while no such window is open.
extern TfmW2GDateRange* fmW2GDateRange;
