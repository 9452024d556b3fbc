#pragma once
// The progress window of Verify runs and other counted loops. The loop runs on
// the user-interface thread; every change of the bar lets pending window
// messages run, so the program stays responsive and a Cancel can be seen.
// Created per run; closing frees it. It refuses to close until OK is pressed
// or the caller has allowed it.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;
class TPartsProgressBar;

class TfwProgress : public QDialog {
    Q_OBJECT
public:
    explicit TfwProgress(QWidget* parent = nullptr);
    ~TfwProgress() override;

    // The run ended without findings: the window turns into the blinking
    // completion notice and hides, for the caller to show it modally.
    void Complete();
    // Lets the caller close the window, as when the run found warnings.
    void SetMayClose(bool mayClose) { FMayClose = mayClose; }
    bool MayClose() const { return FMayClose; }

    void done(int result) override;

    QLabel* Description;
    TPartsProgressBar* ProgressBar;
    QLabel* Label1;
    QPushButton* bOK;
    QTimer* Timer1;

    // Blinks the caption of the completion notice.
    void Timer1Timer();
    void bOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:

    bool FMayClose = false;
    QString FCompleteCaption;
};

// The window of the run in progress, set when one is created; nullptr when
// there is none.
extern TfwProgress* fwProgress;
