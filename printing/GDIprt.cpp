/*
 * Lets the operator choose which copies of a form to print from its images, and feeds the print
 * run one copy at a time. SetupForForm puts an image list and a tag on the boxes, and the click
 * handlers drop choices that cannot be printed together. PrepareNextCopy turns one checked box
 * into template names, a copy label and mode flags; UncheckCurrentCopy then clears a box before
 * the next round. Canceled sets FAborted, which ends the waits in both the preparation and the
 * pause between batches. Closing the dialog stores the settings that changed.
 */
#include "printing/GDIprt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "foundation/FWDMod.h"
#include "foundation/InstallSettings.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "platform/PdfPrinter.h"
#include "printing/MMGadget.h"
#include "printing/uLTCOption.h"
#include "printing/uPDFOptions.h"
#include "platform/GroupFiles.h"

// The dialog constructed last; its destructor sets this back to null.
TGDIDlg* GDIDlg = nullptr;
// Written by SetPdfMode: the folder the operator picked, or the general PDF output folder when the
// choice was canceled.
QString PdfRunFolder;
QStringList TGDIDlg::RequiredFonts{QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Mono")};

namespace {

TGDIDlgHooks& gdiHooks()
{
    // Built on the first call, so the hooks can be set at any time, even before a dialog exists.
    static TGDIDlgHooks hooks;
    return hooks;
}

QString GdiText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// A copy box from its row: caption (no caption: noCaption), form images, recipient tag.
void GdiSetCopy(QCheckBox* box, const TImageCopy* copy, const QString& noCaption)
{
    box->setText(copy && copy->Caption ? QString::fromUtf8(copy->Caption) : noCaption);
    SetBoxHint(box, copy ? GdiText(copy->Images) : QString());
    SetBoxTag(box, copy ? copy->Tag : 0);
}

// A template list as names: the final bar removed, split at commas, trimmed.
QStringList GdiTemplateNames(const QString& list)
{
    // Only one bar at the very end is removed. Order and repeats are kept:
    // "W2A,W2ATOPM,W2A,W2ABOTM|" gives four names with W2A twice, while empty parts between commas
    // are dropped.
    QString names = list.trimmed();
    if (names.endsWith(u'|'))
        names.chop(1);
    QStringList result;
    for (const QString& name : names.split(u',', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            result << name.trimmed();
    return result;
}

// The code the SSA gave the installation's approved copy A and W-3; an
// installation without one names none.
QString ApprovedHint(const QString& vendorCode)
{
    const QString text = QStringLiteral("Draws Copy A and the W-3 on blank paper with a laser printer");
    return (vendorCode.trimmed().isEmpty() ? text : text + QStringLiteral(" (SSA vendor code %1)").arg(vendorCode.trimmed()))
           + u'|';
}

// W2A stands here twice on purpose of the list's order: it comes once before W2ATOPM and once
// before W2ABOTM, so the repeat must not be removed.
const QString kGdiApprovedA = QStringLiteral("W2A,W2ATOPM,W2A,W2ABOTM|");
const QString kGdiApprovedSummary = QStringLiteral("W3TOP,W3MID,W3BOT|");

} // namespace

TGDIDlgHooks& GDIDlgHooks()
{
    return gdiHooks();
}

// Creates the added boxes and labels, wires them and loads the printer settings. The box pointers
// have no initial value, so each box must be created before the loops below that disable, connect
// or watch it. The form's own captions and images come later, from SetupForForm.
TGDIDlg::TGDIDlg(QWidget* parent) : TCopyPrintDlg(QStringLiteral("GDI Print Options"), parent)
{
    setObjectName(QStringLiteral("GDIDlg"));
    GDIDlg = this;
    chB = AddBox(QStringLiteral("chB"), QString(), 1, 0);
    chBInstructions = AddBox(QStringLiteral("chBInstructions"), QStringLiteral("INSTRUCTIONS"), 1, 1);
    chC = AddBox(QStringLiteral("chC"), QString(), 2, 0);
    chCInstructions = AddBox(QStringLiteral("chCInstructions"), QStringLiteral("INSTRUCTIONS"), 2, 1);
    chD = AddBox(QStringLiteral("chD"), QString(), 3, 0);
    ch1 = AddBox(QStringLiteral("ch1"), QString(), 4, 0);
    ch2 = AddBox(QStringLiteral("ch2"), QString(), 5, 0);
    ch4 = AddBox(QStringLiteral("ch4"), QString(), 6, 0);
    chPressureSeal = AddBox(QStringLiteral("chPressureSeal"), QStringLiteral("Pressure Seal"), 6, 1);
    chPressureSeal->hide();
    chInfoCopy = AddBox(QStringLiteral("chInfoCopy"), QStringLiteral("Info Copy"), 7, 1);
    SetHint(chInfoCopy, QStringLiteral("Prints an Information Copy of Form 1096, when checked.~(Do NOT file this copy with IRS)|"));
    chApproved = AddBox(QStringLiteral("chApproved"), QStringLiteral("SSA Approved"), 8, 1);
    // The cast is unchecked and relies on the base dialog having given this group a grid layout;
    // the same holds for the client group below.
    auto* printerGrid = static_cast<QGridLayout*>(gbPrinterInformation->layout());
    lbVReg = new QLabel;
    lbVReg->setObjectName(QStringLiteral("lbVReg"));
    SetHint(lbVReg, QStringLiteral("Vertical registration to be used with preprinted forms|"));
    lbClipping = new QLabel(QStringLiteral(" (NO CLIPPING)"));
    lbClipping->setObjectName(QStringLiteral("lbClipping"));
    lbNewJobPerPage = new QLabel(QStringLiteral("NOT BATCHED"));
    lbNewJobPerPage->setObjectName(QStringLiteral("lbNewJobPerPage"));
    RotaryKnob = new TRotaryKnob;
    RotaryKnob->setObjectName(QStringLiteral("RotaryKnob"));
    RotaryKnob->setFixedSize(30, 30);
    lbTimeDelay = new QLabel;
    lbTimeDelay->setObjectName(QStringLiteral("lbTimeDelay"));
    lbSec = new QLabel(QStringLiteral("Sec"));
    lbSec->setObjectName(QStringLiteral("lbSec"));
    RotaryKnob->SetControl(lbTimeDelay);
    RotaryKnob->SetMax(60);
    RotaryKnob->SetMin(10);
    RotaryKnob->SetPosition(10);
    SetHint(RotaryKnob, QStringLiteral("Time Delay Control:~Number of seconds to wait between batches.~~In order to "
                                       "increase (decrease) the time delay,~spin the dial clockwise "
                                       "(counterclockwise)|"));
    connect(RotaryKnob, &TRotaryKnob::changed, this, [this] { RotaryKnob->setToolTip(QString()); });
    printerGrid->addWidget(lbVReg, 0, 2);
    printerGrid->addWidget(lbClipping, 1, 2);
    printerGrid->addWidget(lbNewJobPerPage, 2, 2);
    auto* delay = new QHBoxLayout;
    delay->addWidget(RotaryKnob);
    delay->addWidget(lbTimeDelay);
    delay->addWidget(lbSec);
    printerGrid->addLayout(delay, 3, 2);

    auto* clientGrid = static_cast<QGridLayout*>(gbClientInformation->layout());
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    Image1->hide();
    lbTimeOut = new QLabel(QStringLiteral("10 Sec"));
    lbTimeOut->setObjectName(QStringLiteral("lbTimeOut"));
    lbTimeOut->hide();
    clientGrid->addWidget(Image1, 0, 2);
    clientGrid->addWidget(lbTimeOut, 1, 2);
    // Watched so that eventFilter can build the tooltip at the moment the mouse enters, when it
    // knows whether a countdown is showing.
    Image1->installEventFilter(this);

    imRedArrow = new QLabel(QStringLiteral("\u27a4"));
    imRedArrow->setObjectName(QStringLiteral("imRedArrow"));
    imRedArrow->setStyleSheet(QStringLiteral("color: red"));
    imRedArrow->hide();
    lbMessage->parentWidget()->layout()->addWidget(imRedArrow);

    // These stay disabled until something makes them usable: SetupForForm enables the copies that
    // have images and the approval box of the W-2, and the click handlers enable the instructions
    // and the information copy.
    for (QCheckBox* box : {chB, chBInstructions, chC, chCInstructions, chD, ch1, ch2, ch4, chInfoCopy,
                           chApproved})
        box->setEnabled(false);
    // Bound to clicked, not toggled: Qt does not emit clicked for setChecked, so the handlers can
    // uncheck other boxes without calling each other.
    for (QCheckBox* box : {chA, chB, chC, chD, ch1, ch2, ch4})
        connect(box, &QCheckBox::clicked, this, [this, box] { CopyClicked(box); });
    connect(chSummary, &QCheckBox::clicked, this, &TGDIDlg::SummaryClicked);
    connect(chPressureSeal, &QCheckBox::clicked, this, &TGDIDlg::PressureSealClicked);
    connect(chApproved, &QCheckBox::clicked, this, &TGDIDlg::ApprovedClicked);
    for (QCheckBox* box : {chBInstructions, chCInstructions, chInfoCopy})
        connect(box, &QCheckBox::clicked, this, [this] {
            UpdateButtons();
            ClearMessage();
        });
    for (QWidget* watched : std::initializer_list<QWidget*>{chA, chB, chBInstructions, chC, chCInstructions, chD, ch1,
                                                            ch2, ch4, chPressureSeal, chSummary, bPrint})
        watched->installEventFilter(this);
    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4, chPressureSeal})
        EnableFileSpecPopup(box, true);

    RotaryKnob->SetPosition(PrinterSettings().TimeDelay);
    // Padded to two digits, so a registration of 5 reads "(05)"; at zero or below the label is
    // hidden.
    lbVReg->setText(QStringLiteral("(%1)").arg(PrinterSettings().VReg, 2, 10, QLatin1Char('0')));
    lbVReg->setVisible(PrinterSettings().VReg > 0);
}

TGDIDlg::~TGDIDlg()
{
    // A dialog built after this one has already taken the pointer and must keep it.
    if (GDIDlg == this)
        GDIDlg = nullptr;
}

QList<QCheckBox*> TGDIDlg::Copies() const
{
    // The pressure seal and the summary are left out, so callers that need them test those boxes
    // themselves.
    return {chA, chB, chC, chD, ch1, ch2, ch4};
}

// Walks the rows in order and keeps the first appearance of each name, so an image shared by two
// copies is listed once. A row without images adds nothing.
QStringList GdiFormImages(std::span<const TImageCopy> copies)
{
    QStringList names;
    for (const TImageCopy& copy : copies)
        for (const QString& name : GdiTemplateNames(GdiText(copy.Images)))
            if (!names.contains(name))
                names << name;
    return names;
}

// The steps build on each other: the rows fill the boxes, the rules of single forms then change
// tags and hints, and the enabling at the end reads the hints that are left. Returns false before
// touching any box when there are no copies.
bool TGDIDlg::SetupForForm(const QString& formName)
{
    const std::span<const TImageCopy> copies = FCopies.Images;
    if (copies.empty())
        return false;
    FFormName = formName;
    chSuppressTIN->setChecked(DesktopSettings().TruncateSSN);
    const QString na = QStringLiteral("N/A");
    const auto row = [copies](TCopyBox box) { return FindCopy(copies, box); };
    GdiSetCopy(chA, row(TCopyBox::A), QStringLiteral("Preprinted ") + formName);
    GdiSetCopy(chB, row(TCopyBox::B), na);
    GdiSetCopy(chC, row(TCopyBox::C), na);
    GdiSetCopy(chD, row(TCopyBox::D), na);
    GdiSetCopy(ch1, row(TCopyBox::One), na);
    GdiSetCopy(ch2, row(TCopyBox::Two), na);
    GdiSetCopy(ch4, row(TCopyBox::FourUp), na);
    GdiSetCopy(chSummary, row(TCopyBox::Summary), QStringLiteral("&Summary 1096"));
    const TImageCopy* bInstructions = row(TCopyBox::BInstructions);
    const TImageCopy* cInstructions = row(TCopyBox::CInstructions);
    const TImageCopy* pressureSeal = row(TCopyBox::PressureSeal);
    // The instructions boxes keep their captions here and take only the images. Whether the form
    // has such a row is remembered apart, because UpdateInstructionsBox asks for both the row and
    // a non-empty image list.
    SetBoxHint(chBInstructions, bInstructions ? GdiText(bInstructions->Images) : QString());
    SetBoxHint(chCInstructions, cInstructions ? GdiText(cInstructions->Images) : QString());
    FBInstructionsOffered = bInstructions != nullptr;
    FCInstructionsOffered = cInstructions != nullptr;
    SetBoxHint(chPressureSeal, pressureSeal ? GdiText(pressureSeal->Images) : QString());
    SetBoxTag(chPressureSeal, 0);
    chPressureSeal->setVisible(pressureSeal != nullptr);
    chPressureSeal->setEnabled(pressureSeal != nullptr);
    // Must follow the hints set above, since it replaces those of the copy B instructions and the
    // pressure seal.
    if (FSuppressInstructions)
        TakeSuppressedInstructions();
    // Copies that cannot go to the e-delivery port are not recipient copies there.
    if ((formName == u"1098-C" || formName == u"W-2G") && IsEDeliveryPort()) {
        // With tag 0 the copy no longer counts as a recipient copy, so ShowCopyNotice offers no
        // eDelivery for it. On the 1098-C this is copy C, on the W-2G the 4-up box.
        SetBoxTag(formName == u"1098-C" ? chC : ch4, 0);
        ShowNotEDeliverable(formName);
    }
    const bool ownCopyA = formName == u"W-2" || formName == u"W-2C" || formName == u"W-2G";
    if (ownCopyA)
        HideFedCopyA(formName == u"W-2G");
    // The W-2c's copy A is "A" though its box is hidden.
    if (formName == u"W-2C")
        chIRSCopy->setChecked(true);
    if (formName == u"W-2" || formName == u"W-2C") {
        // Forced off for these two forms whatever the stored setting says; FormClose passes false
        // to TakeTruncationChoice for the same two.
        chSuppressTIN->setChecked(false);
        chSuppressTIN->setEnabled(false);
    }
    if (formName == u"W-2C" || formName == u"W-2G") {
        SetRed(chA, false);
        EnableFileSpecPopup(chA, true);
    }
    if (formName == u"W-2C") {
        SetRed(chSummary, false);
        EnableFileSpecPopup(chSummary, true);
    }
    if (formName == u"W-2") {
        // Must come before the call to ApprovedClicked, which returns at once while the box is
        // disabled. That call is made by hand because setChecked emits no click.
        chApproved->setEnabled(true);
        SetHint(chApproved, ApprovedHint(LoadInstallSettings().SsaVendorCode));
        chApproved->setChecked(DesktopSettings().SSAApproved);
        ApprovedClicked();
    }
    chA->setEnabled(true);
    chSummary->setEnabled(true);
    // A copy without images has nothing to print and stays disabled. Copy A and the summary are
    // enabled above regardless, since without images they stand for preprinted forms.
    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4})
        box->setEnabled(!BoxHint(box).isEmpty());
    return true;
}

int TGDIDlg::CountCopies() const
{
    int count = 0;
    for (const QCheckBox* box : Copies())
        count += box->isChecked() ? 1 : 0;
    // The mailer counts as a copy except on the W-2C; the summary is not counted.
    if (chPressureSeal->isChecked() && FFormName != u"W-2C")
        ++count;
    return count;
}

// The client prints no instructions: the instructions box offers what the
// form's copies give instead, and the mailer prints without them.
void TGDIDlg::TakeSuppressedInstructions()
{
    // The images are replaced whenever the row exists, but the caption and the help context only
    // when the row supplies them.
    if (const TImageCopy* instead = FindCopy(FCopies.Images, TCopyBox::BInstructionsSuppressed)) {
        if (instead->Caption)
            chBInstructions->setText(QString::fromUtf8(instead->Caption));
        if (instead->HelpContext)
            chBInstructions->setProperty("helpContext", instead->HelpContext);
        SetBoxHint(chBInstructions, GdiText(instead->Images));
    }
    if (const TImageCopy* seal = FindCopy(FCopies.Images, TCopyBox::PressureSealSuppressed))
        SetBoxHint(chPressureSeal, GdiText(seal->Images));
}

void TGDIDlg::TakeNames(const QCheckBox* box)
{
    // Appends without clearing, so a copy and its instructions can follow each other in one list;
    // PrepareNextCopy empties the list first.
    FTemplateNames << GdiTemplateNames(BoxHint(box));
}

// Fills the run's fields for the first checked box in the order A, B, C, D, 1, 2, 4-up, pressure
// seal, summary. It first waits up to five seconds in steps of one, so the operator can still
// cancel. An abort ends the wait but not the method, so the caller has to look at Aborted()
// afterwards. With no box checked the name list stays empty.
void TGDIDlg::PrepareNextCopy()
{
    for (int second = 0; second < 5 && !FAborted; ++second) {
        PrintClock().Wait(1000, [this] { return FAborted; });
        QCoreApplication::processEvents();
    }
    // Clears what the previous copy left. The summary branch never sets the PDF mode itself and
    // depends on this reset.
    FTemplateNames.clear();
    FInstructionsPage = false;
    SetPdfMode(false);

    // Puts the copy's own images first and the instructions after them. The box must be enabled as
    // well as checked, because a disabled box can still carry its check mark.
    auto instructions = [this](QCheckBox* copy, QCheckBox* box) {
        TakeNames(copy);
        if (IsBoxEnabled(box) && box->isChecked() && !BoxHint(box).trimmed().isEmpty()) {
            TakeNames(box);
            FInstructionsPage = true;
        }
    };
    if (chA->isChecked()) {
        SetPdfMode(BoxTag(chA) == 1);
        // The box chIRSCopy decides the label, so the W-2C gets "A" through the check set in
        // SetupForForm.
        FCopyLabel = chIRSCopy->isChecked() ? QStringLiteral("A") : QStringLiteral("Preprinted");
        FFourUp = false;
        FPressureSeal = false;
        TakeNames(chA);
    } else if (chB->isChecked()) {
        // Copy B goes to separate PDFs only together with its instructions. Copy C below is less
        // strict: it also qualifies when its instructions box is disabled.
        SetPdfMode(BoxTag(chB) == 1 && chBInstructions->isChecked());
        FCopyLabel = QStringLiteral("B");
        instructions(chB, chBInstructions);
    } else if (chC->isChecked()) {
        SetPdfMode(BoxTag(chC) == 1 && (!IsBoxEnabled(chCInstructions) || chCInstructions->isChecked()));
        FCopyLabel = QStringLiteral("C");
        instructions(chC, chCInstructions);
    } else if (chD->isChecked() || ch1->isChecked() || ch2->isChecked()) {
        // Several of these three may be checked at once. One is taken per round: with D and 2
        // checked, this round prints D and 2 waits for a later one.
        QCheckBox* box = chD->isChecked() ? chD : ch1->isChecked() ? ch1 : ch2;
        SetPdfMode(BoxTag(box) == 1);
        FCopyLabel = box == chD ? QStringLiteral("D") : box == ch1 ? QStringLiteral("1") : QStringLiteral("2");
        TakeNames(box);
    } else if (ch4->isChecked()) {
        SetPdfMode(BoxTag(ch4) == 1);
        FCopyLabel = QString::fromUtf8(FCopies.FourUpLabel);
        FFourUp = true;
        TakeNames(ch4);
    } else if (chPressureSeal->isChecked()) {
        SetPdfMode(BoxTag(chPressureSeal) == 1);
        FCopyLabel = QStringLiteral("Pressure Seal");
        FPressureSeal = true;
        // Asked before the names are taken, because the answer replaces the image list on the box.
        // Only forms with a row for a second addressee ask.
        if (FindCopy(FCopies.Images, TCopyBox::PressureSealSecondAddressee))
            AskPressureSealAddressee();
        TakeNames(chPressureSeal);
    } else if (chSummary->isChecked()) {
        FCopyLabel = QStringLiteral("Summary");
        TakeNames(chSummary);
    }
}

// Lets the operator choose whose mailer to print and puts that mailer's images on the pressure
// seal box. The dialog is created once and reused, so its selection is reset to -1 to keep an old
// answer from counting. Index 0 means the ordinary mailer, any higher index the second
// addressee's. Accepting without a selection cancels the job, just like closing the dialog.
bool TGDIDlg::AskPressureSealAddressee()
{
    if (!fmLTCOption)
        fmLTCOption = new TfmLTCOption(MainWindowParent());
    fmLTCOption->SetItemIndex(-1);
    if (Prompter().RunDialog(*fmLTCOption) == QDialog::Accepted && fmLTCOption->ItemIndex() >= 0) {
        const TCopyBox mailer =
            fmLTCOption->ItemIndex() == 0 ? TCopyBox::PressureSeal : TCopyBox::PressureSealSecondAddressee;
        const TImageCopy* copy = FindCopy(FCopies.Images, mailer);
        SetBoxHint(chPressureSeal, copy ? GdiText(copy->Images) : QString());
        return true;
    }
    Canceled();
    return false;
}

void TGDIDlg::Canceled()
{
    QCoreApplication::processEvents();
    // The waiting loops poll this flag, so setting it ends them; StopCountdown below also removes
    // the countdown from view.
    FAborted = true;
    StopCountdown();
    ShowMessage(QStringLiteral("Job canceled"));
    UpdateButtons();
}

// Clears one box per call, leaving the others for later rounds, and takes back the mode flag that
// belongs to it. The summary is not in the list and keeps its check. No click handler runs, so the
// buttons are not updated here.
void TGDIDlg::UncheckCurrentCopy()
{
    SetPdfMode(false);
    for (QCheckBox* box : {chA, chB, chC, chD, ch1, ch2, chPressureSeal, ch4})
        if (box->isChecked()) {
            box->setChecked(false);
            if (box == chPressureSeal)
                FPressureSeal = false;
            if (box == ch4)
                FFourUp = false;
            break;
        }
}

// Counts down in steps of one second: a delay of 10 gives ten waits, each followed by a tick. The
// running flag is tested again after each wait because StopCountdown may be called meanwhile, for
// example through OperatorAborted.
void TGDIDlg::WaitBetweenJobs()
{
    FCountdown = DelaySeconds();
    FFrame = 0;
    // The label is empty until the first tick, and during that second the tooltip built in
    // eventFilter leaves out the sentence about the seconds.
    lbTimeOut->clear();
    FCountdownRunning = true;
    Image1->show();
    lbTimeOut->show();
    while (FCountdownRunning && FCountdown > 0 && !FAborted) {
        PrintClock().Wait(1000, [this] { return FAborted || !FCountdownRunning; });
        if (FAborted || !FCountdownRunning)
            break;
        Timer1Timer();
    }
    StopCountdown();
}

void TGDIDlg::Timer1Timer()
{
    --FCountdown;
    // Runs through 0 to 5 and starts over; the number is kept as a property of the label while its
    // text stays the same hourglass sign.
    FFrame = (FFrame + 1) % 6;
    Image1->setProperty("frame", FFrame);
    Image1->setText(QString(QChar(0x231B)));
    if (FCountdown > 0) {
        lbTimeOut->setText(QString::number(FCountdown) + QStringLiteral(" Sec"));
        return;
    }
    StopCountdown();
}

// Can be called when no countdown is running, and so more than once for the same one: by the last
// tick, by the end of the wait and by an abort.
void TGDIDlg::StopCountdown()
{
    FCountdownRunning = false;
    Image1->hide();
    Image1->setToolTip(QString());
    lbTimeOut->hide();
}

bool TGDIDlg::IsPdfPrinter() const
{
    // Decided by the label's text, so the printer labels must be filled before SetupForForm,
    // SetPdfMode or the notices ask. The match is exact apart from outer spaces, whereas the port
    // below ignores case.
    return lbPrinter->text().trimmed() == PdfPrinterName;
}

bool TGDIDlg::IsEDeliveryPort() const
{
    return lbPort->text().trimmed().toUpper() == u"ZEDUDEZARE";
}

void TGDIDlg::ShowNotEDeliverable(const QString& formName)
{
    const QString title = QStringLiteral("Formwell Vellumry");
    const QString text = QStringLiteral("Form ") + formName + QStringLiteral(" is not eligible for eDelivery");
    // A hook that is set replaces the main window's notification; with neither hook nor main
    // window the notice is dropped.
    if (gdiHooks().ShowNotification)
        gdiHooks().ShowNotification(title, text);
    else if (auto* main = MainWindow())
        main->ShowNotification(title, text);
}

// Decides whether the copy is written as one PDF per recipient. Without the flag or the PDF
// printer it only clears the mode and opens no dialog, so it also serves as a reset. Otherwise it
// asks for the naming options and then for a folder; refusing either dialog cancels the job.
void TGDIDlg::SetPdfMode(bool flag)
{
    FPdfPerRecipient = flag && IsPdfPrinter();
    if (!FPdfPerRecipient)
        return;
    if (!fmPDFOptions)
        fmPDFOptions = new TfmPDFOptions(MainWindowParent());
    fmPDFOptions->SetupForForm(FFormName);
    const bool confirmed = Prompter().RunDialog(*fmPDFOptions) == QDialog::Accepted;
    QCoreApplication::processEvents();
    bool chosen = false;
    if (confirmed) {
        FPdfNamingKey = fmPDFOptions->GetNamingKey();
        FCombinePdfs = fmPDFOptions->chCombine->isChecked();
        // A single file needs no folder question, so the mode ends here, with the naming key and
        // the combine choice already taken over.
        if (fmPDFOptions->chSingleFile->isChecked()) {
            FPdfPerRecipient = false;
            return;
        }
        QString sub = lbClientID->text().trimmed() + u'_' + FFormName;
        // A slash would be read as a further folder level: client 12/7 with form W-2 becomes
        // "12_7_W-2".
        sub.replace(u'/', u'_');
        const QString folder = QDir(UtilityFolders().PdfOutputFolder).filePath(sub);
        MakeGroupFolder(folder);
        TFileRequest request;
        request.Kind = TFileDialogKind::Folder;
        request.Caption = QStringLiteral("Select the Folder for PDF Files");
        request.Directory = folder;
        QString picked;
        chosen = Prompter().AskFile(request, picked);
        if (chosen) {
            PdfRunFolder = picked;
            if (gdiHooks().SetExploreFolder)
                gdiHooks().SetExploreFolder(picked);
        }
    }
    // Reached when the options or the folder were refused; the folder goes back to the general one
    // so that no earlier choice stays in force.
    if (!chosen) {
        PdfRunFolder = UtilityFolders().PdfOutputFolder;
        if (gdiHooks().SetExploreFolder)
            gdiHooks().SetExploreFolder(UtilityFolders().PdfOutputFolder);
        Canceled();
    }
    QCoreApplication::processEvents();
}

int TGDIDlg::DelaySeconds() const
{
    const int position = RotaryKnob->Position();
    return position <= 0 || position > 60 ? 10 : position;
}

void TGDIDlg::UpdateButtons()
{
    bool anyCopy = chPressureSeal->isChecked();
    for (const QCheckBox* box : Copies())
        anyCopy = anyCopy || box->isChecked();
    // The summary alone is enough to print but not to mark copies as printed, and during a run
    // Print stays disabled whatever is checked.
    bPrint->setEnabled(!FPrinting && (anyCopy || chSummary->isChecked()));
    chMarkPrinted->setEnabled(anyCopy && FCanModify);
    // isHidden tells whether the box itself was hidden; isVisible would also be false while the
    // dialog has not been shown yet.
    if (!chIRSCopy->isHidden())
        chIRSCopy->setEnabled(chA->isChecked());
}

void TGDIDlg::UpdateInstructionsBox(QCheckBox* copy, QCheckBox* instructions, bool offered)
{
    // Only enables or disables; the check mark stays, which is why readers of the box also test
    // whether it is enabled.
    instructions->setEnabled(copy->isChecked() && offered && !BoxHint(instructions).isEmpty());
}

// Keeps the checked boxes compatible. An empty image list on copy A means preprinted forms, and
// then A excludes the other copies. When A has images, as on an approved W-2, A and B can stay
// checked together. Checking the 4-up clears the single copies and the summary, and the pressure
// seal too if the form sets FourUpAlone.
void TGDIDlg::CopyClicked(QCheckBox* box)
{
    const bool aPreprinted = BoxHint(chA).isEmpty();
    if (box->isChecked()) {
        if (box == chA) {
            if (aPreprinted)
                for (QCheckBox* other : {chB, chC, chD, ch1, ch2, ch4})
                    other->setChecked(false);
            chSummary->setChecked(false);
            chPressureSeal->setChecked(false);
        } else if (box == ch4) {
            for (QCheckBox* other : {chA, chB, chC, chD, ch1, ch2, chSummary})
                other->setChecked(false);
            if (FCopies.FourUpAlone)
                chPressureSeal->setChecked(false);
        } else {
            if (aPreprinted)
                chA->setChecked(false);
            for (QCheckBox* other : {ch4, chSummary, chPressureSeal})
                other->setChecked(false);
        }
        if (box != chSummary)
            chInfoCopy->setEnabled(false);
    }
    // Runs on unchecking as well, so that the instructions are disabled once their copy is no
    // longer chosen.
    if (box == chB)
        UpdateInstructionsBox(chB, chBInstructions, FBInstructionsOffered);
    if (box == chC)
        UpdateInstructionsBox(chC, chCInstructions, FCInstructionsOffered);
    UpdateButtons();
    ClearMessage();
}

void TGDIDlg::SummaryClicked()
{
    const bool checked = chSummary->isChecked();
    if (checked)
        for (QCheckBox* other : {chA, chB, chC, chD, ch1, ch2, ch4, chPressureSeal})
            other->setChecked(false);
    // The information copy goes only with the summary and not with the W-2 or W-2C; once
    // unavailable it also loses its check.
    chInfoCopy->setEnabled(checked && FFormName != u"W-2" && FFormName != u"W-2C");
    if (!chInfoCopy->isEnabled())
        chInfoCopy->setChecked(false);
    UpdateButtons();
    ClearMessage();
}

void TGDIDlg::PressureSealClicked()
{
    if (chPressureSeal->isChecked())
        for (QCheckBox* other : {chA, chB, chC, chD, ch1, ch2, ch4, chSummary})
            other->setChecked(false);
    UpdateButtons();
    ClearMessage();
}

// Switches copy A and the summary of the W-2 between images drawn on blank paper and preprinted
// forms. Approval fills their image lists and withdrawal empties them, which CopyClicked reads as
// a preprinted copy A. The test at the start leaves the lists of other forms alone, because the
// box is enabled only for the W-2.
void TGDIDlg::ApprovedClicked()
{
    if (chApproved->isHidden() || !chApproved->isEnabled())
        return;
    const bool approved = chApproved->isChecked();
    SetBoxHint(chA, approved ? kGdiApprovedA : QString());
    SetBoxHint(chSummary, approved ? kGdiApprovedSummary : QString());
    SetRed(chA, !approved);
    SetRed(chSummary, !approved);
    EnableFileSpecPopup(chA, approved);
    EnableFileSpecPopup(chSummary, approved);
    // Copy A has just become preprinted and may not stay together with these copies, the same rule
    // as in CopyClicked.
    if (!approved && chA->isChecked())
        for (QCheckBox* other : {chB, chC, chD, ch1, ch2})
            other->setChecked(false);
    UpdateButtons();
}

void TGDIDlg::ShowCopyNotice(const QWidget* box)
{
    // An instructions box answers with the tag of the copy it belongs to, so hovering over either
    // gives the same notice.
    auto tagOf = [this](const QWidget* widget) {
        if (widget == chBInstructions)
            return BoxTag(chB);
        if (widget == chCInstructions)
            return BoxTag(chC);
        return BoxTag(widget);
    };
    bool recipient = tagOf(box) == 1;
    // The same conditions for the instructions as in PrepareNextCopy, so the notice promises
    // separate PDFs only where the run would make them.
    if (box == chB || box == chBInstructions)
        recipient = recipient && chBInstructions->isChecked();
    if (box == chC || box == chCInstructions)
        recipient = recipient && (!IsBoxEnabled(chCInstructions) || chCInstructions->isChecked());
    QString notice;
    if (recipient && IsPdfPrinter())
        notice = QStringLiteral("Copies can be written to distinct PDFs");
    else if (recipient && IsEDeliveryPort())
        notice = QStringLiteral("Copies can be eDelivered");
    // Set even when empty, so moving to a box without a notice clears the previous one.
    lbMessage->setText(notice);
    imRedArrow->setVisible(!notice.isEmpty());
}

// Reacts only to the mouse entering a watched widget and passes every event on to the base class,
// so clicks and keys work as before. The summary shows no notice of its own.
bool TGDIDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool entered = event->type() == QEvent::Enter;
    if (watched == bPrint && entered) {
        lbMessage->clear();
        imRedArrow->hide();
    } else if (watched == Image1 && entered) {
        QString hint = QStringLiteral("Printing each page as a new job.");
        if (!lbTimeOut->text().trimmed().isEmpty())
            hint += QStringLiteral("~Next job will begin in the number of seconds shown below.");
        Image1->setToolTip(hint);
    } else if (entered && qobject_cast<QCheckBox*>(watched) && watched != chSummary)
        ShowCopyNotice(static_cast<QWidget*>(watched));
    return TCopyPrintDlg::eventFilter(watched, event);
}

void TGDIDlg::CheckFormFonts()
{
    const QStringList installed = QFontDatabase::families();
    QStringList missing;
    // Compared without regard to case. All missing names are gathered first, so one message lists
    // them together; it only warns and does not stop the dialog.
    for (const QString& font : RequiredFonts)
        if (!installed.contains(font, Qt::CaseInsensitive))
            missing << font;
    if (missing.isEmpty())
        return;
    ShowMessageBox(QStringLiteral("The fonts of the tax forms are not installed (%1).\r\n"
                                  "Formwell was not installed correctly on this computer.\r\n"
                                  "The fonts can be downloaded from %2.")
                       .arg(missing.join(QStringLiteral(", ")), LoadInstallSettings().WebSiteAddress),
                   QStringLiteral("Formwell"), mbOK, mbDefFirst, mbIconStop);
}

void TGDIDlg::showEvent(QShowEvent* event)
{
    CheckFormFonts();
    // A naming key from an earlier showing must not carry over into this one.
    FPdfNamingKey.clear();
    if (FWDM)
        FWDM->LoadIndicia();
    TCopyPrintDlg::showEvent(event);
    if (!PrinterSettings().AdjustClipping) {
        lbClipping->setText(QStringLiteral("( CLIPPING )"));
        SetBoxHint(lbClipping, QStringLiteral("Clipped data will be lost."));
    } else
        SetBoxHint(lbClipping, QStringLiteral("Clipped data will be best fit to form."));
    if (PrinterSettings().NewJobPerPage)
        lbNewJobPerPage->setText(QStringLiteral("BATCH = %1 pg").arg(PrinterSettings().BatchSize));
    else {
        SetBoxHint(lbNewJobPerPage, QStringLiteral("All pages (per form) will be spooled as a single job."));
        // Without batches there is no pause to set, so the dial and its labels go.
        RotaryKnob->hide();
        lbTimeDelay->hide();
        lbSec->hide();
    }
    const QString preferences = QStringLiteral("~See \"Printer Preferences\" on the \"Preferences\" menu.|");
    for (QLabel* label : {lbClipping, lbNewJobPerPage})
        SetBoxHint(label, BoxHint(label) + preferences);
    // The PDF printer is tested first, so it decides the help page even if the port matches as
    // well.
    bHelp->setProperty("helpContext", IsPdfPrinter() ? 2860 : IsEDeliveryPort() ? 3480 : 814);
    UpdateButtons();
    if (IsEDeliveryPort() && gdiHooks().LaunchEDelivery) {
        bool running = false;
        for (const QWidget* window : QApplication::topLevelWidgets())
            running = running || window->windowTitle() == u"Formwell Vellumry";
        if (!running)
            gdiHooks().LaunchEDelivery();
    }
}

void TGDIDlg::OperatorAborted()
{
    // Clears the running flag, which makes the loop in WaitBetweenJobs leave at its next test.
    StopCountdown();
    UpdateButtons();
}

// Stores what the operator changed and resets the PDF printer. The changes are gathered in one
// flag, so the settings are written at most once, and not at all when nothing differs.
void TGDIDlg::FormClose()
{
    if (auto* main = MainWindow()) {
        main->ClearMessagePane();
        main->ShowNotification(QString(), QString());
    }
    bool save = TakeTruncationChoice(FFormName != u"W-2" && FFormName != u"W-2C");
    if (DelaySeconds() != PrinterSettings().TimeDelay) {
        PrinterSettings().TimeDelay = DelaySeconds();
        save = true;
    }
    // The box is enabled only for the W-2, so closing the dialog for another form leaves the
    // stored choice untouched.
    if (chApproved->isEnabled() && chApproved->isChecked() != DesktopSettings().SSAApproved) {
        DesktopSettings().SSAApproved = chApproved->isChecked();
        save = true;
    }
    if (save)
        SaveDesktopSettings();
    // Without a main window the default values are written to the PDF printer directly.
    if (MainWindow())
        ResetPdfDriverSettings();
    else
        WritePdfPrinterValues(TPdfPrinterValues{});
}

#include "moc_GDIprt.cpp"
