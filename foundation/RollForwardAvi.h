#pragma once
// The progress window of imports, exports, print-and-mail and client backup
// files, with its Cancel button.
// One instance lives from the program's start to its end. The loop that
// drives it runs on the user-interface thread: it processes the pending
// window messages itself, polls FCancelled, keeps the counts and ends every
// run with Finish, which alone lets the window close.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;
class TPartsProgressBar;

// The copy-file animation: a sheet passing from one folder to the other.
class TCopyAnimation : public QWidget {
    Q_OBJECT
public:
    explicit TCopyAnimation(QWidget* parent = nullptr);
    // Plays without end, or once through.
    void Play(bool repeat);
    void Stop();
    bool Active() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();

    QTimer* FTimer;
    int FFrame = 0;
    bool FRepeat = false;
};

class TRollForwardAvi : public QDialog {
    Q_OBJECT
public:
    enum TMode { ModeImport = 0, ModeExport = 1, ModePrintAndMail = 2, ModeClientBackup = 3 };

    explicit TRollForwardAvi(QWidget* parent = nullptr);

    // The mode of the next showing and of Finish; back to import on closing.
    void SetMode(int mode);
    int Mode() const { return FMode; }
    // The current item, unless the run was cancelled.
    void SetWorkingOn(const QString& text);
    // Ends a run: the completion box (unless cancelled), then the window closes.
    void Finish();
    bool MayClose() const { return FMayClose; }

    // The box text at the end of a run.
    static QString FinishText(int mode, int processed, int excluded);

    void done(int result) override;

    TCopyAnimation* Animate1;
    TPartsProgressBar* ProgressBar;
    QLabel* Label2;
    QLabel* lbWorkingOn;
    QPushButton* bCancel;

    // Set by the caller's loop as it goes; read by Finish.
    int FProcessed = 0;
    int FExcluded = 0;
    // Set when the user confirmed Cancel; the caller's loop polls it.
    bool FCancelled = false;

    void bCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ShowCompletionBox();

    int FMode = ModeImport;
    bool FMayClose = true;
};

extern TRollForwardAvi* RollForwardAvi;
