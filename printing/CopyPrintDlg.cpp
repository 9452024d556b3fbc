/*
 * Builds the copy A, summary, offset and truncation controls on top of the common print dialog and
 * answers questions about them for a print run. The check boxes themselves hold the choices, so
 * the query methods read them afresh at each call. Offsets are kept twice, as a number and as
 * label text, and their setters keep the two in step. For the meter, a run sets the total first
 * and then steps once per finished unit of work.
 */
#include "printing/CopyPrintDlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "printing/Feedback.h"

TCopyPrintDlg::TCopyPrintDlg(const QString& caption, QWidget* parent) : TPrintOptionsDlg(caption, parent)
{
    chA = AddBox(QStringLiteral("chA"), QString(), 0, 0);
    chIRSCopy = AddBox(QStringLiteral("chIRSCopy"), QStringLiteral("Fed Copy A"), 0, 1);
    SetHint(chIRSCopy, QStringLiteral("Indicates preprinted Federal Copy A, when checked|"));
    chIRSCopy->setEnabled(false);
    chIRSCopy->installEventFilter(this);
    chSummary = AddBox(QStringLiteral("chSummary"), QString(), 7, 0);
    FormInfoLayout->addWidget(chMarkPrinted, 8, 0);
    chSuppressTIN = AddBox(QStringLiteral("chSuppressTIN"), QStringLiteral("&Truncate social security numbers"), 9, 0);
    for (QCheckBox* box : {chA, chIRSCopy, chSummary})
        SetRed(box, true);

    // Each row holds the address of a label member, so the loop below can create the label and
    // store it in the member in one pass.
    const struct {
        QLabel** label;
        const char* name;
        const char* hint;
        int row, column;
    } offsets[] = {
        {&lbCopyARowOffset, "lbCopyARowOffset", "Row offset for preprinted forms|", 0, 2},
        {&lbCopyAColOffset, "lbCopyAColOffset", "Column offset for preprinted forms|", 0, 3},
        {&lbSummaryRowOffset, "lbSummaryRowOffset", "Row offset for preprinted transmittals|", 7, 2},
        {&lbSummaryColOffset, "lbSummaryColOffset", "Column offset for preprinted transmittals|", 7, 3},
    };
    for (const auto& offset : offsets) {
        *offset.label = new QLabel(QStringLiteral("0.00"));
        (*offset.label)->setObjectName(QLatin1String(offset.name));
        SetHint(*offset.label, QLatin1String(offset.hint));
        FormInfoLayout->addWidget(*offset.label, offset.row, offset.column);
    }

    Meter = new TNeatoMeter;
    Meter->setObjectName(QStringLiteral("Meter"));
    Meter->setFixedSize(180, 25);
    Meter->SetCompleted(0); // nothing printed yet: not the meter's own half-full default
    FooterLayout->insertWidget(0, Meter);

    connect(chIRSCopy, &QCheckBox::clicked, this, [this] {
        SetRed(chIRSCopy, chIRSCopy->isChecked());
        UpdateButtons();
        ClearMessage();
    });
}

void TCopyPrintDlg::SetRed(QWidget* box, bool red)
{
    box->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

// Assigning the public field directly would leave the old figure on the label; the same holds for
// the other three offsets.
void TCopyPrintDlg::SetCopyARowOffset(float value)
{
    FCopyARowOffset = value;
    lbCopyARowOffset->setText(FormatPrintOffset(value));
}

void TCopyPrintDlg::SetCopyAColOffset(float value)
{
    FCopyAColOffset = value;
    lbCopyAColOffset->setText(FormatPrintOffset(value));
}

void TCopyPrintDlg::SetSummaryRowOffset(float value)
{
    FSummaryRowOffset = value;
    lbSummaryRowOffset->setText(FormatPrintOffset(value));
}

void TCopyPrintDlg::SetSummaryColOffset(float value)
{
    FSummaryColOffset = value;
    lbSummaryColOffset->setText(FormatPrintOffset(value));
}

bool TCopyPrintDlg::IsFedCopyA() const
{
    return chIRSCopy->isChecked();
}

// Copy A alone does not switch truncation off. With "Truncate" ticked, chA and chIRSCopy both
// ticked give false; unticking either gives true again.
bool TCopyPrintDlg::ShouldTruncateTin() const
{
    if (chA->isChecked() && chIRSCopy->isChecked())
        return false;
    return chSuppressTIN->isChecked();
}

// SetTotal keeps the completed count, so without the reset a second run would start where the
// previous one stopped.
void TCopyPrintDlg::SetMeterTotal(int total)
{
    Meter->SetTotal(total);
    ResetMeter();
}

void TCopyPrintDlg::ResetMeter()
{
    Meter->SetCompleted(0);
}

// The meter limits the count to its total, so a surplus step leaves it full.
void TCopyPrintDlg::StepMeter()
{
    Meter->SetCompleted(Meter->Completed() + 1);
}

// The hidden box is still read by IsFedCopyA and ShouldTruncateTin, which is why its state is set
// here as well.
void TCopyPrintDlg::HideFedCopyA(bool federal)
{
    chIRSCopy->hide();
    chIRSCopy->setChecked(federal);
}

// With the box ticked and the setting false, the first call stores true and returns true; a second
// call finds them equal and returns false.
bool TCopyPrintDlg::TakeTruncationChoice(bool offered)
{
    // The box, not ShouldTruncateTin: a copy A left checked must not
    // overwrite the user's choice.
    if (!offered || chSuppressTIN->isChecked() == DesktopSettings().TruncateSSN)
        return false;
    DesktopSettings().TruncateSSN = chSuppressTIN->isChecked();
    return true;
}

// Every show event starts from "Fed Copy A" ticked and copy A unticked, whatever was set before
// it.
void TCopyPrintDlg::showEvent(QShowEvent* event)
{
    TPrintOptionsDlg::showEvent(event);
    chIRSCopy->setChecked(true);
    chA->setChecked(false);
}

// The hint is chosen when the mouse enters the box, so changes to either check box need not update
// it. The event is still passed on to the base class.
bool TCopyPrintDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chIRSCopy && event->type() == QEvent::Enter) {
        if (!chA->isChecked())
            SetHint(chIRSCopy, QStringLiteral("Preprinted forms have NOT been selected|"));
        else if (chIRSCopy->isChecked())
            SetHint(chIRSCopy, QStringLiteral("Preprinted Federal Copy A has been selected|"));
        else
            SetHint(chIRSCopy, QStringLiteral("Preprinted non-Federal Copy A has been selected|"));
    }
    return TPrintOptionsDlg::eventFilter(watched, event);
}

#include "moc_CopyPrintDlg.cpp"
