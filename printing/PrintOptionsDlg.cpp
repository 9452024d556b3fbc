/*
 * Supplies the common window of the print dialogs, with its blinking labels, box hints and a
 * replaceable clock for waits. FPrinting decides how the window reacts: SetPrinting turns it on
 * and off, Cancel and Esc then ask about an abort, and a close event is refused. Outside a run,
 * closing passes through closeEvent, which calls FormClose and ends the modal loop. Messages and
 * waits process events, so slots can run in the middle of a print run and state may change across
 * those calls.
 */
#include "printing/PrintOptionsDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

#include "foundation/AmountMask.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/HelpTopics.h"

namespace {

// Waits without freezing the window: events are handled between short sleeps, so a click on Cancel
// can take effect and be seen by stop on the next pass. An empty stop function means the full time
// is waited.
class TProgramPrintClock : public TPrintClock {
public:
    void Wait(int milliseconds, const std::function<bool()>& stop) override
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired() && !(stop && stop())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // Sleeps at most 20 ms, or less near the end: with 5 ms left it sleeps 5. The lower
            // bound keeps a negative value away from msleep, which takes an unsigned one.
            QThread::msleep(std::min<qint64>(20, std::max<qint64>(0, deadline.remainingTime())));
        }
    }
};

TPrintClock* installedPrintClock = nullptr;

} // namespace

TPrintClock& PrintClock()
{
    // The default clock is built on first use and serves whenever no other is installed.
    static TProgramPrintClock program;
    return installedPrintClock ? *installedPrintClock : program;
}

TPrintClock* SetPrintClock(TPrintClock* clock)
{
    // The caller gets the former clock back so it can restore it later. Nothing is deleted here,
    // so an installed clock must outlive its use; null returns to the default.
    TPrintClock* previous = installedPrintClock;
    installedPrintClock = clock;
    return previous;
}

// ---- Blinking label ---------------------------------------------------------------------

TBlinkingLabel::TBlinkingLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    connect(&FTimer, &QTimer::timeout, this, &TBlinkingLabel::Blink);
}

void TBlinkingLabel::StartBlinking(int milliseconds)
{
    // Starting again while blinking restarts the timer with the new interval.
    FTimer.start(milliseconds);
}

void TBlinkingLabel::StopBlinking()
{
    FTimer.stop();
    // Blinking may stop in the dark phase, so the text is made visible again.
    FLit = true;
    ApplyLit();
}

void TBlinkingLabel::Blink()
{
    FLit = !FLit;
    ApplyLit();
}

void TBlinkingLabel::ApplyLit()
{
    // The text fades out and back, so the layout never moves.
    QPalette colours = palette();
    // The lit colour comes from the default palette, because the label's own may hold the
    // transparent colour at that moment.
    colours.setColor(QPalette::WindowText,
                     FLit ? QPalette().color(QPalette::WindowText) : QColor(Qt::transparent));
    setPalette(colours);
}

// ---- Box configuration --------------------------------------------------------------------

QString BoxHint(const QWidget* box)
{
    // A box whose hint was never set returns an empty string, the same as one set to empty.
    return box->property("Hint").toString();
}

void SetBoxHint(QWidget* box, const QString& hint)
{
    // The text goes to two places: the property that BoxHint reads back, and the hint mechanism
    // behind SetHint.
    box->setProperty("Hint", hint);
    SetHint(box, hint);
}

int BoxTag(const QWidget* box)
{
    return box->property("Tag").toInt();
}

void SetBoxTag(QWidget* box, int tag)
{
    box->setProperty("Tag", tag);
}

QString FormatPrintOffset(float offset)
{
    // Rounding comes before the zero test, so an offset too small for one currency unit, of either
    // sign, shows as 0.00.
    const TCurrency units = TCurrency(std::llround(double(offset) * double(kCurrencyScale)));
    if (units == 0)
        return QStringLiteral("0.00");
    return FormatCurrencyMask(QStringLiteral("##0.0000;(##0.0000)"), units);
}

// ---- The dialog ---------------------------------------------------------------------------

TPrintOptionsDlg::TPrintOptionsDlg(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(caption);
    // The Print Forms command owns the dialog for its length (on its stack):
    // closing only ends the modal loop.

    gbPrinterInformation = new QGroupBox(QStringLiteral(" Target Printer "), this);
    gbPrinterInformation->setObjectName(QStringLiteral("gbPrinterInformation"));
    // Installed before the first AddInfoRow call, which fetches this layout from the group and
    // casts it.
    new QGridLayout(gbPrinterInformation);
    lbPrinter = new TBlinkingLabel(QString());
    AddInfoRow(gbPrinterInformation, 0, QStringLiteral("Printer:"), lbPrinter)->setObjectName(QStringLiteral("lbPrinter"));
    lbServer = AddInfoRow(gbPrinterInformation, 1, QStringLiteral("Server:"), new QLabel);
    lbServer->setObjectName(QStringLiteral("lbServer"));
    lbPort = AddInfoRow(gbPrinterInformation, 2, QStringLiteral("Port:"), new QLabel);
    lbPort->setObjectName(QStringLiteral("lbPort"));
    lbLocation = AddInfoRow(gbPrinterInformation, 3, QStringLiteral("Location:"), new QLabel);
    lbLocation->setObjectName(QStringLiteral("lbLocation"));

    gbClientInformation = new QGroupBox(QStringLiteral(" Client Information "), this);
    gbClientInformation->setObjectName(QStringLiteral("gbClientInformation"));
    new QGridLayout(gbClientInformation);
    lbClientID = AddInfoRow(gbClientInformation, 0, QStringLiteral("Client ID:"), new QLabel);
    lbClientID->setObjectName(QStringLiteral("lbClientID"));
    lbClientName = AddInfoRow(gbClientInformation, 1, QStringLiteral("Name:"), new QLabel);
    lbClientName->setObjectName(QStringLiteral("lbClientName"));
    lbContact = AddInfoRow(gbClientInformation, 2, QStringLiteral("Contact:"), new QLabel);
    lbContact->setObjectName(QStringLiteral("lbContact"));
    lbTelephone = AddInfoRow(gbClientInformation, 3, QStringLiteral("Telephone:"), new QLabel);
    lbTelephone->setObjectName(QStringLiteral("lbTelephone"));

    gbFormInfo = new QGroupBox(QStringLiteral(" Designated Forms "), this);
    gbFormInfo->setObjectName(QStringLiteral("gbFormInfo"));
    FormInfoLayout = new QGridLayout(gbFormInfo);
    chMarkPrinted = new QCheckBox(QStringLiteral("&Mark as printed"));
    chMarkPrinted->setObjectName(QStringLiteral("chMarkPrinted"));
    // Off until UpdateButtons finds something that can be marked.
    chMarkPrinted->setEnabled(false);
    connect(chMarkPrinted, &QCheckBox::clicked, this, &TPrintOptionsDlg::ClearMessage);
    lbSingleRecord = new TBlinkingLabel(QStringLiteral("[ SINGLE RECORD ]"), this);
    lbSingleRecord->setObjectName(QStringLiteral("lbSingleRecord"));
    lbSingleRecord->hide();

    auto* messages = new QGroupBox(QStringLiteral(" Messages "), this);
    messages->setObjectName(QStringLiteral("GroupBox1"));
    lbMessage = new QLabel;
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    (new QHBoxLayout(messages))->addWidget(lbMessage, 1);

    bHelp = new QPushButton(QStringLiteral("&Help"));
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bPrint = new QPushButton(QStringLiteral("Print"));
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bPrint->setDefault(true);
    bPrint->setEnabled(false);
    bCancel = new QPushButton(QStringLiteral("Close"));
    bCancel->setObjectName(QStringLiteral("bCancel"));
    connect(bCancel, &QPushButton::clicked, this, &TPrintOptionsDlg::bCancelClick);
    ConnectHelpButton(*bHelp);

    Popup = new QMenu(this);
    // One menu with one action serves all boxes; its text is filled in just before it opens.
    Popup->setObjectName(QStringLiteral("Popup"));
    FileSpec = Popup->addAction(QString());
    FileSpec->setObjectName(QStringLiteral("FileSpec"));

    FooterLayout = new QHBoxLayout;
    FooterLayout->addStretch();
    FooterLayout->addWidget(bHelp);
    FooterLayout->addWidget(bPrint);
    FooterLayout->addWidget(bCancel);
    // Adding to this layout also gives the parentless buttons and the footer their owner, so they
    // are deleted with the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbPrinterInformation);
    layout->addWidget(gbClientInformation);
    layout->addWidget(gbFormInfo);
    layout->addWidget(lbSingleRecord);
    layout->addWidget(messages);
    layout->addLayout(FooterLayout);
}

QLabel* TPrintOptionsDlg::AddInfoRow(QGroupBox* group, int row, const QString& caption, QLabel* value)
{
    auto* grid = static_cast<QGridLayout*>(group->layout());
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

QCheckBox* TPrintOptionsDlg::AddBox(const QString& name, const QString& caption, int row, int column)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    FormInfoLayout->addWidget(box, row, column);
    return box;
}

void TPrintOptionsDlg::EnableFileSpecPopup(QWidget* box, bool enable)
{
    // Removes an earlier connection first, so enabling twice does not open the menu twice.
    disconnect(box, &QWidget::customContextMenuRequested, this, nullptr);
    box->setContextMenuPolicy(enable ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    if (!enable)
        return;
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
        // The hint is read when the menu opens, so later SetBoxHint calls are reflected.
        FileSpec->setText(BoxHint(box));
        Popup->popup(box->mapToGlobal(at));
    });
}

void TPrintOptionsDlg::SaveDesktopSettings()
{
    // The main window saves the settings when there is one; otherwise they are saved directly.
    if (auto* main = MainWindow())
        main->SaveSettings(QStringLiteral("Desktop"));
    else
        SaveSettings(QStringLiteral("Desktop"));
}

void TPrintOptionsDlg::SetPrinterLabels(const TPrinterInfo& info)
{
    lbPrinter->setText(info.PrinterName);
    lbServer->setText(info.ServerName);
    lbPort->setText(info.PortName);
    lbLocation->setText(info.Location);
}

void TPrintOptionsDlg::SetClientLabels(const QString& id, const QString& name, const QString& contact,
                                       const QString& telephone)
{
    lbClientID->setText(id);
    lbClientName->setText(name);
    lbContact->setText(contact);
    lbTelephone->setText(telephone);
}

void TPrintOptionsDlg::SetSingleRecord(int counter)
{
    // Counters start at 1; zero or less means no single record, and the label is hidden.
    FSingleRecord = counter;
    lbSingleRecord->setVisible(counter >= 1);
    if (counter >= 1)
        lbSingleRecord->StartBlinking(1500);
    else
        lbSingleRecord->StopBlinking();
}

bool TPrintOptionsDlg::IsRecordSelected(int counter) const
{
    // With FSingleRecord 0 every record passes; with 7 only record 7 does.
    return FSingleRecord <= 0 || FSingleRecord == counter;
}

void TPrintOptionsDlg::SetPrinting(bool printing)
{
    FPrinting = printing;
    // Cleared at the end of a run as well as the start, so the result of an abort must be read
    // before SetPrinting(false).
    FAborted = false;
    gbFormInfo->setEnabled(!printing);
    bCancel->setText(printing ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    // Called after FPrinting changes because overrides read it. Print is then forced off during a
    // run, whatever an override decided.
    UpdateButtons();
    if (printing)
        bPrint->setEnabled(false);
}

void TPrintOptionsDlg::ShowMessage(const QString& text)
{
    lbMessage->setText(text);
    // A print run keeps the event loop busy, so the new text is painted here. Other pending
    // events, including clicks, run too.
    QCoreApplication::processEvents();
}

void TPrintOptionsDlg::ClearMessage()
{
    ShowMessage(QString());
    QCoreApplication::processEvents();
}

void TPrintOptionsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    // Taken from the label texts at this moment, so the labels have to be filled before the window
    // is shown.
    SetHint(lbPrinter, lbPrinter->text() + u'|');
    SetHint(lbClientName, lbClientName->text() + u'|');
}

void TPrintOptionsDlg::bCancelClick()
{
    // Pending events run first, so FPrinting is tested after any change they make.
    QCoreApplication::processEvents();
    if (FPrinting) {
        // A declined question leaves FAborted false and the run goes on. A confirmed one only sets
        // the flag and calls OperatorAborted; the run has to poll for it.
        FAborted = ConfirmOperatorAbort();
        if (FAborted) {
            ShowMessage(QStringLiteral("Job aborted by operator"));
            OperatorAborted();
        }
    } else
        close();
    QCoreApplication::processEvents();
}

void TPrintOptionsDlg::reject()
{
    // Esc and the window's close box are Close, never an abort unasked.
    if (FPrinting)
        bCancelClick();
    else
        close();
}

void TPrintOptionsDlg::closeEvent(QCloseEvent* event)
{
    // The run still uses the dialog, so it must not close underneath it.
    if (FPrinting) {
        event->ignore();
        return;
    }
    // FormClose comes first, while the boxes still hold the operator's choices. The base
    // closeEvent is not called, since it would lead back to reject. The result is Rejected even
    // after a successful print, so it says nothing about what was printed.
    FormClose();
    event->accept();
    done(QDialog::Rejected);
}

#include "moc_PrintOptionsDlg.cpp"
