/*
 * Shows the progress of a loop that runs on the user-interface thread, then serves as its
 * completion notice. Changes of the bar let waiting events run, so clicks and close requests are
 * handled in the middle of the loop; done turns closing down until FMayClose is set. Complete
 * swaps the working text for an OK button and a blinking caption, and bOKClick permits the close
 * that frees the window.
 */
#include "foundation/fwProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/DialogPlacement.h"
#include "foundation/PartsProgressBar.h"

TfwProgress* fwProgress = nullptr;

namespace {

constexpr int kSegments = 30;

} // namespace

TfwProgress::TfwProgress(QWidget* parent) : QDialog(parent, kTopDialogNoIcons)
{
    setObjectName(QStringLiteral("fwProgress"));
    // Once done lets a close through, Qt deletes the window, so a caller must not go on using its
    // own pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    fwProgress = this;

    Description = new QLabel(this);
    Description->setObjectName(QStringLiteral("Description"));
    ProgressBar = new TPartsProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMinimumWidth(kSegments * 10);
    Label1 = new QLabel(QStringLiteral("Working"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Description);
    layout->addWidget(ProgressBar);
    layout->addWidget(Label1);
    layout->addWidget(bOK, 0, Qt::AlignHCenter);

    // The loop that drives the bar runs on this thread: let the window
    // messages through on every step.
    connect(ProgressBar, &TPartsProgressBar::PartsChanged, this,
            [] { QCoreApplication::processEvents(); });
    connect(Timer1, &QTimer::timeout, this, &TfwProgress::Timer1Timer);
    connect(bOK, &QPushButton::clicked, this, &TfwProgress::bOKClick);
}

TfwProgress::~TfwProgress()
{
    // A newer window may have taken over the global by now; its pointer must survive the end of
    // this one.
    if (fwProgress == this)
        fwProgress = nullptr;
}

void TfwProgress::Complete()
{
    // Taken before the timer starts blanking the title: "Verify" gives "Verify (Complete)".
    FCompleteCaption = windowTitle() + QStringLiteral(" (Complete)");
    Label1->clear();
    bOK->show();
    bOK->setDefault(true);
    bOK->setFocus();
    Timer1->start();
    ProgressBar->Fill();
    // Hiding is not closing: it bypasses done and does not free the window, which can be shown
    // again.
    hide();
}

// Closing by the close request, Esc or the caller is refused while running.
void TfwProgress::done(int result)
{
    if (!FMayClose)
        return;
    QDialog::done(result);
}

void TfwProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnScreen(this);
    raise();
}

void TfwProgress::Timer1Timer()
{
    // The title itself holds the blink state: a tick blanks any text, and the next one puts the
    // completion caption in.
    setWindowTitle(windowTitle().isEmpty() ? FCompleteCaption : QString());
}

void TfwProgress::bOKClick()
{
    // Must be set before close(), which reaches done through QDialog's close handling and would be
    // refused.
    FMayClose = true;
    close();
}

#include "moc_fwProgress.cpp"
