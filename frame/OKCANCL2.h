#pragma once
// The dialog form with OK and Cancel on the right that small option dialogs
// derive from.
#include <QDialog>

class QFrame;
class QPushButton;
class QVBoxLayout;

class TOKRightDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    // Where a derived dialog puts its controls, inside the bevel.
    QVBoxLayout* ContentLayout() const { return FContent; }
    // Puts a button of the derived dialog under OK and Cancel.
    void AddButton(QPushButton* button);

private:
    QVBoxLayout* FContent;
    QVBoxLayout* FButtons;
};
