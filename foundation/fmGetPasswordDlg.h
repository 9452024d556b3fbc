#pragma once
// The prompt for an existing password: a client's, a form type's or the
// database's. The caller reads Password after an OK result and compares it.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfmGetPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmGetPasswordDlg(QWidget* parent = nullptr);

    // The caption of the next showing only.
    void SetTitle(const QString& text);

    void accept() override;
    void done(int result) override;

    QLabel* Image1;
    QGroupBox* GroupBox1;
    QLineEdit* Password;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void PasswordChange();

    QString FDesignCaption;
    QString FDesignGroupCaption;
};

extern TfmGetPasswordDlg* fmGetPasswordDlg;
