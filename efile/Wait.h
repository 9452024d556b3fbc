#pragma once
// The small window with a progress bar shown while an e-file is read.
#include <QDialog>

class QProgressBar;

class TfrmFWWait : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFWWait(QWidget* parent = nullptr);
    ~TfrmFWWait() override;

    void SetMaximum(qint64 maximum);
    // One unit of work done; the bar moves in steps of at least one percent.
    void Step();

    QProgressBar* ProgressBar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    qint64 FMaximum = 16500;
    qint64 FDone = 0;
    qint64 FShownAt = 0;
};

extern TfrmFWWait* frmFWWait;
