#pragma once
// The form types a client used this year and last year, with the number of
// returns of each; the user can open one of them for the active client.
// Created for one command.
#include <QDialog>
#include <QString>

#include "clients/ClientServices.h"

class QLabel;
class QListWidget;
class QPushButton;

class TfmActiveForms : public QDialog {
    Q_OBJECT
public:
    explicit TfmActiveForms(const TClientServices& services, QWidget* parent = nullptr);
    ~TfmActiveForms() override;

    void SetClientName(const QString& name);
    void SetActiveClient(const QString& id) { FActiveClientId = id; }
    void LoadForms(const QString& clientId);

    void listFormsClick();
    void bSelectFormClick();
    void gsClientIDClick();

    // The form type to open when the window closed with Open; -1 for none.
    int FResultIndex = -1;

    QPushButton* gsClientID = nullptr;
    QLabel* gsClientName = nullptr;
    QListWidget* listForms = nullptr;
    QPushButton* bClose = nullptr;
    QPushButton* bSelectForm = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TClientServices FServices;
    QString FClientId;
    QString FActiveClientId;
    QString FClientName;
    QString FSelectedForm;
    int FSelectedIndex = -1;
    QString FRefusal;
    bool FNoActivity = false;
};
