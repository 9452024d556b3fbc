/*
 * Gathers the choices for a print run and answers questions about them, while the printing itself
 * happens in the OnPrint callback. The TIN and its type have to be set before the dialog is shown:
 * the setters redraw nothing, and FormShow calls UpdateTinDisplay once. Whether a usable TIN
 * exists decides if the single-employee box can be ticked, and that tick decides if the sorting
 * choices are open. The enabled state of bPrint is the printing flag, switched by SetPrintingState
 * and SetIdleState and read by every way of closing. The truncation setting is loaded on show and
 * stored on close.
 */
#include "forms/uAggregateOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "frame/fmFormTemplate.h"
#include "platform/Abort.h"
#include "printing/PrintOptionsDlg.h"

namespace {

// Blink interval for the N/A text that stands in lbTIN while no TIN is usable.
constexpr int kAggregateBlinkMs = 500;
constexpr int kAggregatePrintingImage = 17;

// The sorting choices in the order of their buttons, with the index each stands for.
constexpr const char* kAggregateSortIndexes[] = {"IX_TIN", "IX_NAMECONTROL", "IX_NAME1"};

// The topic is kept as a dynamic Qt property, so a reader of it has to ask for exactly this name.
void AggregateHelpTopic(QWidget* control, int topic)
{
    control->setProperty("helpContext", topic);
}

} // namespace

TfmAggregateOptions::TfmAggregateOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAggregateOptions"));
    setWindowTitle(QStringLiteral("Aggregate Options"));

    gbSelectedEmployee = new QGroupBox(this);
    gbSelectedEmployee->setObjectName(QStringLiteral("gbSelectedEmployee"));
    cbRecipientName = new QCheckBox(gbSelectedEmployee);
    cbRecipientName->setObjectName(QStringLiteral("cbRecipientName"));
    AggregateHelpTopic(cbRecipientName, 3150);
    (new QVBoxLayout(gbSelectedEmployee))->addWidget(cbRecipientName);

    gbTaxpayerId = new QGroupBox(QStringLiteral(" Taxpayer ID "), this);
    gbTaxpayerId->setObjectName(QStringLiteral("gbTaxpayerId"));
    lbTIN = new TBlinkingLabel(QString(), gbTaxpayerId);
    lbTIN->setObjectName(QStringLiteral("lbTIN"));
    (new QVBoxLayout(gbTaxpayerId))->addWidget(lbTIN);

    cbSuppressTIN = new QCheckBox(QStringLiteral("&Truncate social security numbers"), this);
    cbSuppressTIN->setObjectName(QStringLiteral("cbSuppressTIN"));
    AggregateHelpTopic(cbSuppressTIN, 2750);
    cbMark = new QCheckBox(QStringLiteral("&Mark as printed"), this);
    cbMark->setObjectName(QStringLiteral("cbMark"));
    AggregateHelpTopic(cbMark, 3140);

    rgSortingPreference = new QGroupBox(QStringLiteral(" Sorting Preference "), this);
    rgSortingPreference->setObjectName(QStringLiteral("rgSortingPreference"));
    auto* sorting = new QHBoxLayout(rgSortingPreference);
    rbSortTin = new QRadioButton(QStringLiteral("Taxpayer ID"), rgSortingPreference);
    rbSortNameControl = new QRadioButton(QStringLiteral("Name Control"), rgSortingPreference);
    rbSortName = new QRadioButton(QStringLiteral("Employee Name"), rgSortingPreference);
    rbSortTin->setObjectName(QStringLiteral("rbSortTin"));
    rbSortNameControl->setObjectName(QStringLiteral("rbSortNameControl"));
    rbSortName->setObjectName(QStringLiteral("rbSortName"));
    // Radio buttons with one parent exclude each other, so starting with one checked means there
    // is a sorting choice from the outset.
    rbSortTin->setChecked(true);
    for (QRadioButton* choice : {rbSortTin, rbSortNameControl, rbSortName})
        sorting->addWidget(choice);

    pnPrinting = new QWidget(this);
    pnPrinting->setObjectName(QStringLiteral("pnPrinting"));
    auto* printing = new QHBoxLayout(pnPrinting);
    printing->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(pnPrinting);
    picture->setPixmap(MenuGlyph(kAggregatePrintingImage).pixmap(16, 16));
    lbPrinting = new TBlinkingLabel(QStringLiteral("Printing..."), pnPrinting);
    lbPrinting->setObjectName(QStringLiteral("lbPrinting"));
    printing->addWidget(picture);
    printing->addWidget(lbPrinting);
    printing->addStretch();
    // Its place stays when it hides, so the buttons never move under the pointer.
    QSizePolicy keepPlace = pnPrinting->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    pnPrinting->setSizePolicy(keepPlace);
    pnPrinting->hide();

    bPrint = new QPushButton(QStringLiteral("&Print"), this);
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bPrint->setDefault(true);
    bClose = new QPushButton(QStringLiteral("&Close"), this);
    bClose->setObjectName(QStringLiteral("bClose"));

    auto* choices = new QHBoxLayout;
    auto* marks = new QVBoxLayout;
    marks->addWidget(cbSuppressTIN);
    marks->addWidget(cbMark);
    choices->addWidget(gbTaxpayerId);
    choices->addLayout(marks);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnPrinting, 1);
    buttons->addWidget(bPrint);
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSelectedEmployee);
    layout->addLayout(choices);
    layout->addWidget(rgSortingPreference);
    layout->addLayout(buttons);

    // The check boxes are wired to clicked, which setChecked does not emit. Code that changes a
    // tick itself must call the handler too, as SetRecipientName and UpdateTinDisplay do.
    connect(cbSuppressTIN, &QCheckBox::clicked, this, &TfmAggregateOptions::cbSuppressTINClick);
    connect(cbRecipientName, &QCheckBox::clicked, this, &TfmAggregateOptions::cbRecipientNameClick);
    connect(bClose, &QPushButton::clicked, this, &TfmAggregateOptions::bCloseClick);
    connect(bPrint, &QPushButton::clicked, this, &TfmAggregateOptions::bPrintClick);
}

void TfmAggregateOptions::SetFormName(const QString& name)
{
    FFormName = name;
    setWindowTitle(name + QStringLiteral(" Aggregate Options"));
}

void TfmAggregateOptions::SetRecipientNoun(const QString& noun)
{
    // Only the first letter is raised: "employee" gives the title " Check to Print the Selected
    // Employee Only ".
    FRecipientNoun = noun.isEmpty() ? noun : noun.left(1).toUpper() + noun.mid(1);
    gbSelectedEmployee->setTitle(QStringLiteral(" Check to Print the Selected ") + FRecipientNoun
                                 + QStringLiteral(" Only "));
}

void TfmAggregateOptions::SetRecipientName(const QString& name)
{
    FRecipientName = name;
    cbRecipientName->setText(name);
    // A tick made for the previous employee must not carry over to this one. The handler is then
    // called by hand to open the sorting choices again.
    cbRecipientName->setChecked(false);
    cbRecipientNameClick();
}

void TfmAggregateOptions::SetSortIndex(const QString& indexName)
{
    FIndexName = indexName;
    QRadioButton* choices[] = {rbSortTin, rbSortNameControl, rbSortName};
    // The two arrays run in parallel, so their order must match. "IX_NAMECONTROL" is found at
    // position 1 and checks rbSortNameControl, after which GetSortPreference answers "1".
    for (std::size_t i = 0; i < std::size(kAggregateSortIndexes); ++i)
        if (indexName == QLatin1String(kAggregateSortIndexes[i]))
            choices[i]->setChecked(true);
}

void TfmAggregateOptions::SetMarkEnabled(bool enabled)
{
    cbMark->setEnabled(enabled);
}

bool TfmAggregateOptions::GetTruncateTins() const
{
    return cbSuppressTIN->isChecked();
}

bool TfmAggregateOptions::GetMarkAsPrinted() const
{
    // A disabled box counts as unticked, even if its tick is still visible.
    return cbMark->isEnabled() && cbMark->isChecked();
}

bool TfmAggregateOptions::SelectedOnly() const
{
    return gbSelectedEmployee->isEnabled() && cbRecipientName->isChecked();
}

QString TfmAggregateOptions::GetSortPreference() const
{
    if (rbSortNameControl->isChecked())
        return QStringLiteral("1");
    if (rbSortName->isChecked())
        return QStringLiteral("2");
    return QStringLiteral("0");
}

void TfmAggregateOptions::UpdateTinDisplay()
{
    const QString text = cbSuppressTIN->isChecked() ? FormatMaskedTaxpayerId(FTinType, FTin, false)
                                                     : FormatTaxpayerId(FTinType, FTin, false);
    // The raw TIN is tested as well as the formatted text, so a formatter that returns punctuation
    // for an empty TIN would not make it count as known.
    const bool known = IsNotBlank(text) && IsNotBlank(FTin);
    gbSelectedEmployee->setEnabled(known);
    QFont caption = cbRecipientName->font();
    caption.setStrikeOut(!known);
    cbRecipientName->setFont(caption);
    if (known) {
        lbTIN->StopBlinking();
        lbTIN->setText(text);
        SetHint(lbTIN, QString());
    } else {
        // A statement per TIN: without one the current return has none.
        cbRecipientName->setChecked(false);
        lbTIN->setText(QStringLiteral("N/A"));
        SetHint(lbTIN, QStringLiteral("Aggregate forms require a Taxpayer ID|"));
        lbTIN->StartBlinking(kAggregateBlinkMs);
    }
    // Both the tick and the enabled state of the group may have changed above, and SelectedOnly
    // depends on both, so the sorting choices are settled again.
    cbRecipientNameClick();
}

void TfmAggregateOptions::cbRecipientNameClick()
{
    // One employee alone has no order, so the sorting choices close while SelectedOnly holds.
    DisableChildControls(rgSortingPreference, SelectedOnly());
}

bool TfmAggregateOptions::Printing() const
{
    // No separate flag exists: anything that disables bPrint for another reason would also turn
    // Close into a cancel request.
    return !bPrint->isEnabled();
}

void TfmAggregateOptions::SetPrintingState()
{
    // The button goes off and the old cancel request is cleared before events are processed, so a
    // click delivered there cannot start a second run, and a cancel made there is kept.
    bPrint->setEnabled(false);
    bClose->setText(QStringLiteral("&Cancel"));
    bClose->setCursor(Qt::BusyCursor);
    FCancelRequested = false;
    QCoreApplication::processEvents();
}

void TfmAggregateOptions::SetIdleState()
{
    // With bPrint enabled first, a close event delivered by processEvents finds Printing() false
    // and closes without asking.
    bPrint->setEnabled(true);
    bClose->setText(QStringLiteral("&Close"));
    bClose->unsetCursor();
    FCancelRequested = false;
    QCoreApplication::processEvents();
    lbPrinting->StopBlinking();
    pnPrinting->hide();
}

void TfmAggregateOptions::FormShow()
{
    // Clears a tick left from an earlier opening when marking is not allowed now.
    if (!cbMark->isEnabled())
        cbMark->setChecked(false);
    raise();
    // Must come before UpdateTinDisplay, which reads this box to choose the masked or the full
    // format.
    cbSuppressTIN->setChecked(DesktopSettings().TruncateSSN);
    UpdateTinDisplay();
    SetIdleState();
    bPrint->setFocus();
}

void TfmAggregateOptions::FormClose()
{
    // Nothing is written when the setting still has its stored value.
    if (cbSuppressTIN->isChecked() == DesktopSettings().TruncateSSN)
        return;
    DesktopSettings().TruncateSSN = cbSuppressTIN->isChecked();
    if (auto* main = MainWindow())
        main->SaveSettings(QStringLiteral("Desktop"));
    else
        SaveSettings(QStringLiteral("Desktop"));
}

void TfmAggregateOptions::bCloseClick()
{
    ShowMainNotification(QString(), QString());
    if (!Printing()) {
        close();
        return;
    }
    // The dialog stays open and only the flag changes; the run has to look at CancelRequested() to
    // stop. Declining the question also withdraws an earlier request.
    FCancelRequested = ConfirmOperatorAbort();
    if (FCancelRequested)
        ShowMainNotification(windowTitle(), QStringLiteral("Printing aborted"));
}

void TfmAggregateOptions::bPrintClick()
{
    if (!OnPrint)
        return;
    // EAbort ends a run quietly, while other exceptions pass through. A run that called
    // SetPrintingState has to reach SetIdleState itself, since nothing here enables bPrint again.
    try {
        OnPrint();
    } catch (const EAbort&) {
    }
}

void TfmAggregateOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmAggregateOptions::reject()
{
    // Esc and the close box are Close, or the operator's cancel while printing.
    bCloseClick();
}

void TfmAggregateOptions::closeEvent(QCloseEvent* event)
{
    // The close box during a run only asks about cancelling; ignoring the event keeps the window
    // up.
    if (Printing()) {
        event->ignore();
        bCloseClick();
        return;
    }
    // QDialog::closeEvent is not called because it would call reject(), which here leads back
    // through bCloseClick to close(). done() hides the dialog and ends a modal loop instead.
    FormClose();
    event->accept();
    done(QDialog::Rejected);
}

#include "moc_uAggregateOptions.cpp"
