#pragma once
// Shows who created and who last changed a return, and when; a return being
// inserted shows "NOT YET POSTED" throughout.
// One instance lives from the program's start to its end.
#include <QDialog>

#include "platform/DataSet.h"

class QDateTime;
class QLabel;
class QPushButton;

class TfmUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfmUserInfo(QWidget* parent = nullptr);

    // Must be called first: it decides the "not posted" display.
    void SetRecordState(TDataSetState state) { FRecordState = state; }
    void SetCreateUser(const QString& user);
    void SetUpdateUser(const QString& user);
    void SetCreateDate(const QDateTime& when);
    void SetUpdateDate(const QDateTime& when);

    // "dddd, mmmm d, yyyy @ hh:mm:ss ampm"
    static QString FormatStamp(const QDateTime& when);

    QLabel* gsCreateUser;
    QLabel* gsCreateDate;
    QLabel* gsUpdateUser;
    QLabel* gsUpdateDate;
    QPushButton* OKBtn;

private:
    QString Shown(const QString& text) const;

    TDataSetState FRecordState = TDataSetState::Browse;
};

extern TfmUserInfo* fmUserInfo;

// The form window's "User Information" command on its current record.
void ShowUserInformation(TDataSet& table, TfmUserInfo& window);
