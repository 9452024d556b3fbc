#pragma once
// The ranges of contribution and sale dates a 1098-C control report may be
// limited to: chosen before the report and put on the window's table as a
// filter while it runs. One dialog lives with each 1098-C window, so a second
// report offers the last ranges.
#include <QDate>
#include <QDialog>
#include <QString>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

// One end of a range: unchecked, it sets no limit.
struct TT98cRangeEnd {
    bool Checked = false;
    QDate Date;
};
struct TT98cDateRange {
    TT98cRangeEnd From;
    TT98cRangeEnd To;
};

// The filter condition of one date field ("" when neither end limits it); its
// dates are "MM/dd/yyyy" literals, which the table layer binds as dates.
QString T98cRangeCondition(const QString& field, const TT98cDateRange& range);
// "From 01/01/2012", "To 12/31/2012", "01/01/2012 - 06/30/2012", the one date
// of a range of one day, or "" for no range.
QString T98cRangeText(const TT98cDateRange& range);
// The control report's header line of the two range texts.
QString T98cDateRangeLine(const QString& contributionRange, const QString& saleRange);

class TfmT98cDateRange : public QDialog {
    Q_OBJECT
public:
    explicit TfmT98cDateRange(QWidget* parent = nullptr);

    void SetContributionField(const QString& field) { FContributionField = field; }
    void SetSaleField(const QString& field) { FSaleField = field; }
    // Every picker on its group's from or to date, and none checked.
    void ResetRanges(const QDate& from, const QDate& to);

    TT98cDateRange ContributionRange() const;
    TT98cDateRange SaleRange() const;
    // The filter of the chosen ranges ("" for none); sets the two range texts.
    QString BuildDateRangeFilter();
    const QString& ContributionRangeText() const { return FContributionRangeText; }
    const QString& SaleRangeText() const { return FSaleRangeText; }

    QGroupBox* gbContribution = nullptr;
    QDateEdit* docFrom = nullptr;
    QDateEdit* docTo = nullptr;
    QGroupBox* gbSale = nullptr;
    QDateEdit* dosFrom = nullptr;
    QDateEdit* dosTo = nullptr;
    // Each picker's own check box: checked, the picker limits the range.
    QCheckBox* chDocFrom = nullptr;
    QCheckBox* chDocTo = nullptr;
    QCheckBox* chDosFrom = nullptr;
    QCheckBox* chDosTo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OKBtnClick();
    // A reversed checked range turns its pickers yellow and ends the click.
    void CheckRange(QDateEdit* from, QCheckBox* fromChecked, QDateEdit* to, QCheckBox* toChecked,
                    const QString& name);

    QString FContributionField;
    QString FSaleField;
    QString FContributionRangeText;
    QString FSaleRangeText;
};
