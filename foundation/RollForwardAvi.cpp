/*
 * Shows progress for one run at a time, from showing to closing. FormShow resets the counts,
 * captions and flags and locks the window by clearing FMayClose; the caller's loop then updates
 * the public fields, and Finish unlocks, reports and closes. The mode has to be set before the
 * window is shown, because FormShow takes the title from it. Confirming Cancel stops nothing by
 * itself: it sets FCancelled, which freezes the item text and makes Finish skip the completion
 * box.
 */
#include "foundation/RollForwardAvi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "foundation/DialogPlacement.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/PelmMessages.h"

TRollForwardAvi* RollForwardAvi = nullptr;

namespace {

constexpr int kAnimationHeight = 60;
// Frames 0 to 15 are drawn, each for 80 ms, so one pass takes 1.28 seconds.
constexpr int kAnimationFrames = 16;
constexpr int kFrameMilliseconds = 80;
// The completion box opens just below the top of the Cancel button.
constexpr int kBoxBelowButton = 15;

QString countLines(const QString& verb, int processed, int excluded)
{
    // For "imported", 12 and 3 this gives "Total records imported = 12" and, on the next line,
    // "Total records excluded = 3".
    return QStringLiteral("Total records %1 = %2\r\nTotal records excluded = %3")
        .arg(verb)
        .arg(processed)
        .arg(excluded);
}

QString modeCaption(int mode)
{
    // Import has no case of its own and takes the default caption.
    switch (mode) {
    case TRollForwardAvi::ModeExport:
        return QStringLiteral("Exporting");
    case TRollForwardAvi::ModePrintAndMail:
        return QStringLiteral("Creating...");
    case TRollForwardAvi::ModeClientBackup:
        return QStringLiteral("Creating backup...");
    default:
        return QStringLiteral("Importing");
    }
}

} // namespace

// ---- The animation ----------------------------------------------------------------

TCopyAnimation::TCopyAnimation(QWidget* parent) : QWidget(parent), FTimer(new QTimer(this))
{
    setFixedHeight(kAnimationHeight);
    FTimer->setInterval(kFrameMilliseconds);
    connect(FTimer, &QTimer::timeout, this, &TCopyAnimation::Step);
}

void TCopyAnimation::Play(bool repeat)
{
    FRepeat = repeat;
    FFrame = 0;
    FTimer->start();
    update();
}

void TCopyAnimation::Stop()
{
    FTimer->stop();
    FFrame = 0;
    update();
}

bool TCopyAnimation::Active() const
{
    return FTimer->isActive();
}

void TCopyAnimation::Step()
{
    // Fifteen ticks advance to frame 15. The sixteenth either wraps to frame 0 or stops the timer;
    // FFrame then stays at 16, which is never drawn because paintEvent leaves the sheet out while
    // the timer is stopped.
    if (++FFrame < kAnimationFrames) {
        update();
        return;
    }
    if (FRepeat)
        FFrame = 0;
    else
        FTimer->stop();
    update();
}

void TCopyAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int folderWidth = 40;
    const int folderHeight = 30;
    const int top = (height() - folderHeight) / 2;
    const QRect from(10, top, folderWidth, folderHeight);
    const QRect to(width() - 10 - folderWidth, top, folderWidth, folderHeight);
    painter.setBrush(QColor(0xE8, 0xC8, 0x50));
    painter.drawRect(from);
    painter.drawRect(to);
    if (!Active())
        return;
    // The sheet rises out of one folder and drops into the other.
    const double t = double(FFrame) / (kAnimationFrames - 1);
    // Moves the sheet evenly between the folder centres as t goes from 0 to 1; the 8 is half the
    // sheet's width, so its middle follows that path.
    const int x = from.center().x() + int(t * (to.center().x() - from.center().x())) - 8;
    // The factor 4t(1-t) is 0 at both ends and at most 1 halfway. With a height of 60 top is 15,
    // so the lift cannot exceed 13 and the sheet stays at least 2 pixels below the widget's upper
    // edge.
    const int lift = int(4 * t * (1 - t) * (top - 2));
    painter.setBrush(Qt::white);
    painter.drawRect(x, top - lift, 16, 20);
}

// ---- The window -------------------------------------------------------------------

TRollForwardAvi::TRollForwardAvi(QWidget* parent) : QDialog(parent, kTopDialogNoIcons)
{
    setObjectName(QStringLiteral("RollForwardAvi"));
    setWindowTitle(QStringLiteral("Importing"));

    Animate1 = new TCopyAnimation(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    ProgressBar = new TPartsProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    Label2 = new QLabel(QStringLiteral("Working on: "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    lbWorkingOn = new QLabel(this);
    lbWorkingOn->setObjectName(QStringLiteral("lbWorkingOn"));
    lbWorkingOn->hide();
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    // Keeps the Enter key from pressing Cancel in the middle of a run.
    bCancel->setAutoDefault(false);

    auto* workingOn = new QHBoxLayout;
    workingOn->addWidget(Label2);
    workingOn->addWidget(lbWorkingOn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Animate1);
    layout->addWidget(ProgressBar);
    layout->addLayout(workingOn);
    layout->addWidget(bCancel, 0, Qt::AlignHCenter);
    setMinimumWidth(320);

    connect(bCancel, &QPushButton::clicked, this, &TRollForwardAvi::bCancelClick);
}

void TRollForwardAvi::SetMode(int mode)
{
    // The check relies on the mode values running without gaps from ModeImport to
    // ModeClientBackup; a mode added after the last one needs the upper bound moved.
    if (mode < ModeImport || mode > ModeClientBackup)
        throw std::invalid_argument("progress window mode out of range");
    FMode = mode;
}

void TRollForwardAvi::SetWorkingOn(const QString& text)
{
    // Keeps "Canceling..." on show while the loop still reports items before it notices the flag.
    if (FCancelled)
        return;
    Label2->show();
    lbWorkingOn->show();
    lbWorkingOn->setText(text);
}

void TRollForwardAvi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They must not reset the counts of a run in progress.
    if (!event->spontaneous())
        FormShow();
}

void TRollForwardAvi::FormShow()
{
    CentreOnScreen(this);
    raise();
    ProgressBar->SetTotalParts(0);
    ProgressBar->SetPartsComplete(0);
    // The counts are cleared on showing, so the caller must show the window before it starts
    // counting.
    FProcessed = 0;
    FExcluded = 0;
    lbWorkingOn->clear();
    FCancelled = false;
    setWindowTitle(modeCaption(FMode));
    bCancel->setText(QStringLiteral("Cancel"));
    Animate1->Play(true);
    FMayClose = false;
}

void TRollForwardAvi::bCancelClick()
{
    // The flag is tested first, so a click on the button once it reads "Wait" does not ask again.
    if (FCancelled || !ConfirmCancelProcess())
        return;
    // The text has to be set before FCancelled, because SetWorkingOn ignores every text after
    // that.
    SetWorkingOn(QStringLiteral("Canceling..."));
    bCancel->setText(QStringLiteral("Wait"));
    FCancelled = true;
}

void TRollForwardAvi::Finish()
{
    // Replaces the endless animation with a single pass; on a cancelled run the Stop below ends
    // that pass at once.
    Animate1->Stop();
    Animate1->Play(false);
    // Must come before close, which reaches done through QDialog's reject; done would otherwise
    // return early and leave the window open.
    FMayClose = true;
    if (!FCancelled)
        ShowCompletionBox();
    Animate1->Stop();
    close();
}

void TRollForwardAvi::ShowCompletionBox()
{
    const QPoint button = bCancel->mapTo(this, QPoint(0, 0));
    const QPoint window = frameGeometry().topLeft();
    ShowInfoAt(FinishText(FMode, FProcessed, FExcluded), window.x() + button.x(),
               window.y() + button.y() + kBoxBelowButton);
}

// A close request, Esc or the caller's close is refused while a run goes on.
void TRollForwardAvi::done(int result)
{
    if (!FMayClose)
        return;
    QDialog::done(result);
    // Reset only after a real close. Finish has built its text from FMode by then, and a later
    // showing without SetMode counts as an import.
    FMode = ModeImport;
}

QString TRollForwardAvi::FinishText(int mode, int processed, int excluded)
{
    // Only the import text says "imported"; the three modes that write a file count their records
    // as "exported". An unknown mode gives an empty string.
    switch (mode) {
    case ModeImport:
        return QStringLiteral("Import complete!\r\n\r\n") + countLines(QStringLiteral("imported"), processed, excluded);
    case ModeExport:
        return QStringLiteral("Export complete!\r\n\r\n") + countLines(QStringLiteral("exported"), processed, excluded);
    case ModePrintAndMail:
        return QStringLiteral("Print and Mail file successfully created!\r\n\r\n")
            + countLines(QStringLiteral("exported"), processed, excluded)
            + QStringLiteral("\r\n\r\n"
                             "In order to transmit your file to Formwell's Print and Mail Dept., select\r\n"
                             "\"Outsourcing Services => Print and Mail Service\" from the \"Module\" menu.\r\n\r\n"
                             "IMPORTANT: If you ordered a 1-page or 2-page letter insert, be sure to\r\n"
                             "create your letter using Microsoft Word and include it with your transmittal.");
    case ModeClientBackup:
        return QStringLiteral("Client backup file successfully created!\r\n\r\n")
            + countLines(QStringLiteral("exported"), processed, excluded)
            + QStringLiteral("\r\n\r\nTo restore this backup, select \"Restore\" from the \"File\" menu.");
    default:
        return QString();
    }
}

#include "moc_RollForwardAvi.cpp"
