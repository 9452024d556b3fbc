#pragma once
// Takes a new password and its verification. The caller reads Password after
// an OK result and stores it.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The main window's Caps Lock notice, which the main window hands to the
// dialog: Show shows it when Caps Lock is on and marks it as shown; Clear
// hides it and clears the mark.
struct TCapsLockNotice {
    std::function<void()> Show;
    std::function<void()> Clear;
};

class TfmPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmPasswordDlg(QWidget* parent = nullptr);

    void accept() override;
    void done(int result) override;

    TCapsLockNotice CapsLockNotice;

    QLabel* Image1;
    QLabel* Label1;
    QLineEdit* Password;
    QLabel* Label2;
    QLineEdit* Verify;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void PasswordChange();
    void VerifyChange();
};

extern TfmPasswordDlg* fmPasswordDlg;
