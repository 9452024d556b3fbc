#pragma once
// The options of a roll forward of last year's client register: which filers
// stay behind and what is carried over. Created for each run.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TfwRollClientDlg : public QDialog {
    Q_OBJECT
public:
    // priorYear is "2011"; the path is last year's data file.
    TfwRollClientDlg(const QString& priorYear, const QString& tableName, const QString& databasePath, int records,
                     QWidget* parent = nullptr);

    QLabel* Label2 = nullptr; // the table name
    QLabel* Label4 = nullptr; // the data file's name
    QLabel* Label6 = nullptr; // the number of last year's clients
    QCheckBox* chExcludeTerminated = nullptr;
    QCheckBox* chExcludeFinalReturn = nullptr;
    QCheckBox* chExcludeTaxReportPrior = nullptr;
    QCheckBox* chExcludeCorrectedReturns = nullptr;
    QCheckBox* chDoNotCopyNotes = nullptr;
    QCheckBox* chMaintainSecurity = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString FPriorYear;
    QString FDatabasePath;
};
