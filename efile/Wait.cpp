/*
 * Shows how far a long read has come. SetMaximum gives the number of units and restarts the count,
 * then Step is called once per unit and moves the bar when its value changes.
 */
#include "efile/Wait.h"

#include <QProgressBar>
#include <QVBoxLayout>

TfrmFWWait* frmFWWait = nullptr;

namespace {
constexpr int kWaitBarRange = 1000;
}

TfrmFWWait::TfrmFWWait(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmFWWait"));
    setWindowTitle(QStringLiteral("Loading..."));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, kWaitBarRange);
    ProgressBar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar);
    resize(258, 74);
    // The newest window takes the global; the destructor clears it only if it is still this one.
    frmFWWait = this;
}

TfrmFWWait::~TfrmFWWait()
{
    if (frmFWWait == this)
        frmFWWait = nullptr;
}

void TfrmFWWait::SetMaximum(qint64 maximum)
{
    // At least 1, since Step divides by it.
    FMaximum = qMax<qint64>(maximum, 1);
    FDone = 0;
    FShownAt = 0;
    ProgressBar->setValue(0);
}

// With a maximum of 16500, 16 steps give 0 and the 17th gives 1 of 1000, the first repaint. Steps
// beyond the maximum leave the bar full.
void TfrmFWWait::Step()
{
    ++FDone;
    // A bar of a million records is not repainted a million times.
    const qint64 at = qMin<qint64>(FDone * kWaitBarRange / FMaximum, kWaitBarRange);
    if (at != FShownAt) {
        FShownAt = at;
        ProgressBar->setValue(int(at));
    }
}

void TfrmFWWait::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
}

#include "moc_Wait.cpp"
