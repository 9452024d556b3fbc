#pragma once
// The sessions registered in the shared ActiveUsers table, one row for every
// running copy of the program, and the purge of the rows that sessions which
// no longer run left behind.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class TFWDM;

class TfmLoggedUsers : public QDialog {
    Q_OBJECT
public:
    TfmLoggedUsers(TFWDM& module, const QString& sessionId, QWidget* parent = nullptr);
    ~TfmLoggedUsers() override;

    QTableWidget* wwDBGrid1 = nullptr;
    QLabel* Legend = nullptr;
    QPushButton* bVerify = nullptr;
    QPushButton* bClose = nullptr;
    QTimer* Timer1 = nullptr;

    void RefreshGrid();
    void bVerifyClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFWDM& FModule;
    QString FSessionId;
};
