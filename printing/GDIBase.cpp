/*
 * Builds the common GDI print window and manages its idle and printing states. SetPrinting
 * switches between them: it locks the form choices during a job and clears the abort flag. The
 * Cancel button and reject share one path, which closes an idle dialog but during a job only asks
 * the operator and sets the flag. Showing a message also processes pending events, so clicks are
 * handled while a job occupies the thread.
 */
#include "printing/GDIBase.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/HelpTopics.h"

namespace {

QLabel* GDIBaseValue(QWidget* parent, QFormLayout* form, const char* name, const QString& caption)
{
    auto* value = new QLabel(parent);
    value->setObjectName(QLatin1StringView(name));
    form->addRow(caption, value);
    return value;
}

// Hands the new group's layout back through `form`, so the GDIBaseValue calls that follow add
// their rows to this group. The constructor reuses one variable for both groups, which makes the
// order of its calls matter.
QGroupBox* GDIBaseGroup(QWidget* parent, const char* name, const QString& caption, QFormLayout*& form)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1StringView(name));
    form = new QFormLayout(group);
    return group;
}

} // namespace

TGDIBaseDlg::TGDIBaseDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GDIBaseDlg"));
    setWindowTitle(QStringLiteral("GDI Print Options"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    QFormLayout* form = nullptr;

    gbFormInfo = new QGroupBox(QStringLiteral(" Designated Forms "), this);
    gbFormInfo->setObjectName(QStringLiteral("gbFormInfo"));
    auto* forms = new QVBoxLayout(gbFormInfo);
    chForm = new QCheckBox(QStringLiteral("Forms"), gbFormInfo);
    chInstructions = new QCheckBox(QStringLiteral("General &Instructions"), gbFormInfo);
    chGeneral = new QCheckBox(QStringLiteral("General Checkmark area"), gbFormInfo);
    chForm->setObjectName(QStringLiteral("chForm"));
    chInstructions->setObjectName(QStringLiteral("chInstructions"));
    chGeneral->setObjectName(QStringLiteral("chGeneral"));
    chGeneral->setEnabled(false);
    for (QCheckBox* box : {chForm, chInstructions, chGeneral})
        forms->addWidget(box);
    // chGeneral is left out because it has no part in whether Print is available.
    for (QCheckBox* box : {chForm, chInstructions})
        connect(box, &QCheckBox::clicked, this, [this] { chFormClick(); });
    top->addWidget(gbFormInfo);

    gbClientInformation = GDIBaseGroup(this, "gbClientInformation", QStringLiteral(" Transmitter Information "), form);
    lbClientID = GDIBaseValue(gbClientInformation, form, "lbClientID", QStringLiteral("TIN:"));
    lbClientName = GDIBaseValue(gbClientInformation, form, "lbClientName", QStringLiteral("Name:"));
    lbContact = GDIBaseValue(gbClientInformation, form, "lbContact", QStringLiteral("Contact:"));
    lbTelephone = GDIBaseValue(gbClientInformation, form, "lbTelephone", QStringLiteral("Telephone:"));
    top->addWidget(gbClientInformation);
    layout->addLayout(top);

    // An empty panel that holds the place between the upper groups and the printer details.
    FExtra = new QWidget(this);
    FExtra->setObjectName(QStringLiteral("GDIBaseExtra"));
    layout->addWidget(FExtra);

    gbPrinterInformation = GDIBaseGroup(this, "gbPrinterInformation", QStringLiteral(" Target Printer "), form);
    lbPrinter = GDIBaseValue(gbPrinterInformation, form, "lbPrinter", QStringLiteral("Printer:"));
    lbServer = GDIBaseValue(gbPrinterInformation, form, "lbServer", QStringLiteral("Server:"));
    lbPort = GDIBaseValue(gbPrinterInformation, form, "lbPort", QStringLiteral("Port:"));
    lbLocation = GDIBaseValue(gbPrinterInformation, form, "lbLocation", QStringLiteral("Location:"));
    layout->addWidget(gbPrinterInformation);

    auto* messages = new QGroupBox(QStringLiteral(" Messages "), this);
    auto* messageLayout = new QVBoxLayout(messages);
    lbMessage = new QLabel(messages);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    messageLayout->addWidget(lbMessage);
    layout->addWidget(messages);

    auto* buttons = new QHBoxLayout;
    bPrint = new QPushButton(QStringLiteral("Print"), this);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bPrint->setDefault(true);
    buttons->addStretch();
    for (QPushButton* button : {bPrint, bCancel, bHelp})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });
    ConnectHelpButton(*bHelp);
    // Must come after the check boxes, bPrint and lbMessage exist. Both form boxes start unticked,
    // so Print starts disabled.
    UpdatePrintButton();
    ClearMessage();
}

// FPrinterName keeps the name as passed in, while the labels show what GetPrinterInfo put into
// `info`.
void TGDIBaseDlg::SetPrinterName(const QString& printerName)
{
    FPrinterName = printerName;
    TPrinterInfo info;
    GetPrinterInfo(printerName, info);
    lbPrinter->setText(info.PrinterName);
    lbServer->setText(info.ServerName);
    lbPort->setText(info.PortName);
    lbLocation->setText(info.Location);
}

// Processing events repaints the label at once, but also lets other handlers, including Cancel,
// run before this returns. Callers should expect FAborted to have changed afterwards.
void TGDIBaseDlg::ShowMessage(const QString& text)
{
    lbMessage->setText(text);
    QCoreApplication::processEvents();
}

void TGDIBaseDlg::ClearMessage()
{
    ShowMessage(QString());
}

// The focus policy follows the enabled state, so a disabled Print button doesn't accept focus by
// Tab or click.
void TGDIBaseDlg::UpdatePrintButton()
{
    const bool chosen = chForm->isChecked() || chInstructions->isChecked();
    bPrint->setEnabled(chosen && !FPrinting);
    bPrint->setFocusPolicy(bPrint->isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
}

// FAborted is cleared at the end of a job as well as at its start, so a run has to read it before
// calling SetPrinting(false).
void TGDIBaseDlg::SetPrinting(bool printing)
{
    FPrinting = printing;
    FAborted = false;
    for (QWidget* child : gbFormInfo->findChildren<QWidget*>())
        child->setEnabled(!printing);
    // Must follow the loop, which enables every child of the group, chGeneral included, when
    // printing ends.
    chGeneral->setEnabled(!printing && GeneralCheckEnabled());
    UpdatePrintButton();
}

void TGDIBaseDlg::chFormClick()
{
    UpdatePrintButton();
    ClearMessage();
}

// Pending events are handled first, so FPrinting is tested in its current state. During a job
// nothing here stops the printing: the run has to look at FAborted itself, and the dialog stays
// open.
void TGDIBaseDlg::bCancelClick()
{
    QCoreApplication::processEvents();
    if (FPrinting) {
        if (ConfirmOperatorAbort()) {
            FAborted = true;
            ShowMessage(QStringLiteral("Job aborted by operator"));
        }
    } else {
        // The qualified call is essential: plain reject() is overridden to call this method and
        // would recurse without end.
        QDialog::reject();
    }
    QCoreApplication::processEvents();
}

// Qt calls this for the Escape key too, so Escape during a job asks for confirmation just as
// Cancel does.
void TGDIBaseDlg::reject()
{
    bCancelClick();
}

// During a job the close request is dropped without a question, leaving Cancel or Escape as the
// way to abort. When idle, QDialog's handler calls reject() for a visible dialog and so arrives at
// bCancelClick.
void TGDIBaseDlg::closeEvent(QCloseEvent* event)
{
    if (FPrinting) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

#include "moc_GDIBase.cpp"
