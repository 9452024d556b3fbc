#pragma once
// The forms-ordering window the main window shows once at start: the maker
// supplies the forms, envelopes and other supplies used with the program.
#include <QDialog>

class QCheckBox;
class QLabel;

class TfmFormsDivision : public QDialog {
    Q_OBJECT
public:
    explicit TfmFormsDivision(QWidget* parent = nullptr);
    ~TfmFormsDivision() override;

    QLabel* lbImportant = nullptr;
    QCheckBox* chShowAtStartup = nullptr;

    // Opens "PELMForms.PDF" of the user-guide folder.
    void lbImportantClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The window while it exists; notices stay longer meanwhile.
extern TfmFormsDivision* fmFormsDivision;
