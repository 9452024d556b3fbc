/*
 * Drives the copy boxes of the PCL print dialog, which double as the print queue. SetupForForm
 * reads the copies already handed in through FCopies and stores each overlay path as its box's
 * hint; an empty hint later disables a box or marks it as preprinted paper. CopyClicked keeps the
 * checked combination printable and refreshes the buttons. A print run then alternates
 * NextCopyOverlay, which only reads the boxes, with UncheckCurrentCopy, which removes the copy
 * just done; both rely on the same box order.
 */
#include "printing/Lsrprt.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "foundation/FormImages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"

TLaserDlg* LaserDlg = nullptr;

namespace {

// Ends the path with a bar, which LaserWithoutBar takes off again before the path is used as a
// file name. A null file gives an empty hint, not a bare folder, because empty is what marks a
// missing overlay.
QString LaserOverlayHint(const char* file)
{
    return file ? FormsFolder(ProgramFolders().ProgramDir) + u'/' + QLatin1String(file) + u'|' : QString();
}

QString LaserWithoutBar(const QString& hint)
{
    return hint.endsWith(u'|') ? hint.chopped(1) : hint;
}

// A copy box from its row: caption (no caption: noCaption) and overlay.
void LaserSetCopy(QCheckBox* box, const TOverlayCopy* copy, const QString& noCaption)
{
    // Caption and overlay are independent: a row without a caption shows noCaption but still gets
    // its overlay.
    box->setText(copy && copy->Caption ? QString::fromUtf8(copy->Caption) : noCaption);
    SetBoxHint(box, LaserOverlayHint(copy ? copy->Overlay : nullptr));
}

} // namespace

TLaserDlg::TLaserDlg(QWidget* parent) : TCopyPrintDlg(QStringLiteral("PCL Print Options"), parent)
{
    setObjectName(QStringLiteral("LaserDlg"));
    LaserDlg = this;
    chB = AddBox(QStringLiteral("chB"), QString(), 1, 0);
    chInstructions = AddBox(QStringLiteral("chInstructions"), QStringLiteral("INSTRUCTIONS"), 1, 1);
    chC = AddBox(QStringLiteral("chC"), QString(), 2, 0);
    chD = AddBox(QStringLiteral("chD"), QString(), 3, 0);
    ch1 = AddBox(QStringLiteral("ch1"), QString(), 4, 0);
    ch2 = AddBox(QStringLiteral("ch2"), QString(), 5, 0);
    ch4 = AddBox(QStringLiteral("ch4"), QString(), 6, 0);
    chPrePrinted = AddBox(QStringLiteral("chPrePrinted"), QStringLiteral("PREPRINTED"), 6, 1);
    lbAutoRelease = new TBlinkingLabel(QStringLiteral("AUTO OFF"));
    lbAutoRelease->setObjectName(QStringLiteral("lbAutoRelease"));
    lbAutoRelease->setStyleSheet(QStringLiteral("color: red"));
    lbAutoRelease->hide();
    // The cast holds because the base constructor installs a QGridLayout on this group. Columns 0
    // and 1 hold its captions and values, so the label goes in column 2.
    static_cast<QGridLayout*>(gbPrinterInformation->layout())->addWidget(lbAutoRelease, 0, 2);

    bHelp->setProperty("helpContext", 347);

    // These stay off until the form is known: EnableCopyBoxes frees the copies, UpdateInstructions
    // the instructions, and a checked 4-up box frees PREPRINTED.
    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4, chInstructions, chPrePrinted})
        box->setEnabled(false);
    // Qt emits clicked for the operator's clicks but not for setChecked, so the unchecking done in
    // CopyClicked and UncheckCurrentCopy does not call CopyClicked again.
    for (QCheckBox* box : {chA, chB, chC, chD, ch1, ch2, ch4, chSummary})
        connect(box, &QCheckBox::clicked, this, [this, box] { CopyClicked(box); });
    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4, chInstructions})
        EnableFileSpecPopup(box, true);
    connect(chInstructions, &QCheckBox::clicked, this, [this] {
        UpdateButtons();
        ClearMessage();
    });
}

TLaserDlg::~TLaserDlg()
{
    // A dialog made later may have taken over the pointer; it must not be cleared then.
    if (LaserDlg == this)
        LaserDlg = nullptr;
}

QList<QCheckBox*> TLaserDlg::Copies() const
{
    // The order must match the tests in NextCopyOverlay, or UncheckCurrentCopy would remove a
    // different copy from the one printed. The summary is left out, so callers test chSummary
    // themselves.
    return {chA, chB, chC, chD, ch1, ch2, ch4};
}

QStringList LaserFormOverlays(std::span<const TOverlayCopy> copies)
{
    // Rows without an overlay are skipped; a file named by two rows is listed twice.
    QStringList files;
    for (const TOverlayCopy& copy : copies)
        if (copy.Overlay)
            files << QString::fromLatin1(copy.Overlay);
    return files;
}

bool TLaserDlg::SetupForForm(const QString& formName)
{
    // Without copies it returns before changing any box or flag.
    const std::span<const TOverlayCopy> copies = FCopies.Overlays;
    if (copies.empty())
        return false;
    FFormName = formName;
    chSuppressTIN->setChecked(DesktopSettings().TruncateSSN);
    const QString na = QStringLiteral("N/A");
    const auto row = [copies](TCopyBox box) { return FindCopy(copies, box); };
    LaserSetCopy(chA, row(TCopyBox::A), QStringLiteral("Preprinted ") + formName);
    LaserSetCopy(chB, row(TCopyBox::B), na);
    LaserSetCopy(chC, row(TCopyBox::C), na);
    LaserSetCopy(chD, row(TCopyBox::D), na);
    LaserSetCopy(ch1, row(TCopyBox::One), na);
    LaserSetCopy(ch2, row(TCopyBox::Two), na);
    LaserSetCopy(ch4, row(TCopyBox::FourUp), na);
    LaserSetCopy(chSummary, row(TCopyBox::Summary), QStringLiteral("&Summary 1096"));
    // One instructions overlay, printed with copy B or, for some forms, copy C.
    const TOverlayCopy* withC = row(TCopyBox::CInstructions);
    // A copy C instructions row wins over a copy B one. Its presence also decides, further down,
    // which copy the instructions go with.
    const TOverlayCopy* instructions = withC ? withC : row(TCopyBox::BInstructions);
    SetBoxHint(chInstructions, LaserOverlayHint(instructions ? instructions->Overlay : nullptr));
    FInstructionsAvailable = instructions != nullptr;
    FFourUpOverlayOnly = FCopies.FourUpOverlayOnly;
    // This has to follow the general setup above, since it overrides the truncation setting just
    // loaded into chSuppressTIN.
    if (formName == u"W-2") {
        HideFedCopyA();
        chSuppressTIN->setChecked(false);
        chSuppressTIN->setEnabled(false);
    } else if (formName == u"W-2G") {
        SetRed(chA, false);
        EnableFileSpecPopup(chA, true);
        HideFedCopyA(true);
    }
    SetInstructionsWithCopyC(withC != nullptr);
    EnableCopyBoxes();
    return true;
}

void TLaserDlg::EnableCopyBoxes()
{
    chA->setEnabled(true);
    chSummary->setEnabled(true);
    // A copy without an overlay cannot be chosen here, while copy A and the summary stay available
    // and then print on preprinted paper.
    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4})
        box->setEnabled(!BoxHint(box).isEmpty());
    chPrePrinted->setEnabled(ch4->isChecked() && !FFourUpOverlayOnly);
}

void TLaserDlg::SetAutoRelease(bool value)
{
    FAutoRelease = value;
    lbAutoRelease->setVisible(!value);
    if (value)
        lbAutoRelease->StopBlinking();
    else
        lbAutoRelease->StartBlinking(1500);
}

void TLaserDlg::SetInstructionsWithCopyC(bool value)
{
    FInstructionsWithCopyC = value;
    // Row 1 is copy B's and row 2 copy C's, so the box sits beside the copy it prints with.
    FormInfoLayout->removeWidget(chInstructions);
    FormInfoLayout->addWidget(chInstructions, value ? 2 : 1, 1);
}

int TLaserDlg::CountCopies() const
{
    int count = 0;
    for (const QCheckBox* box : Copies())
        count += box->isChecked() ? 1 : 0;
    return count;
}

// Returns the first checked copy and unchecks nothing, so it gives the same copy until
// UncheckCurrentCopy is called. An empty path can mean preprinted paper; the end of the queue
// shows in the empty FCopyLabel.
QString TLaserDlg::NextCopyOverlay()
{
    FInstructionsPage = false;
    FFourUp = false;
    // The enabled state is tested too, because UpdateInstructions disables the box without
    // unchecking it.
    const bool instructions = IsBoxEnabled(chInstructions) && chInstructions->isChecked()
                              && !BoxHint(chInstructions).trimmed().isEmpty();
    auto withInstructions = [&](QCheckBox* box, bool instructionsHere) {
        // The instructions overlay replaces the copy's own and keeps the copy's label. While
        // chInstructions stays checked, the copy's own overlay is not returned.
        if (instructionsHere && instructions) {
            FInstructionsPage = true;
            return LaserWithoutBar(BoxHint(chInstructions));
        }
        return LaserWithoutBar(BoxHint(box));
    };
    if (chA->isChecked()) {
        FCopyLabel = chIRSCopy->isChecked() ? QStringLiteral("A") : QStringLiteral("Preprinted");
        return LaserWithoutBar(BoxHint(chA));
    }
    if (chB->isChecked()) {
        FCopyLabel = QStringLiteral("B");
        return withInstructions(chB, !FInstructionsWithCopyC);
    }
    if (chC->isChecked()) {
        FCopyLabel = QStringLiteral("C");
        return withInstructions(chC, FInstructionsWithCopyC);
    }
    const std::pair<QCheckBox*, const char*> plain[] = {{chD, "D"}, {ch1, "1"}, {ch2, "2"}};
    for (const auto& [box, label] : plain)
        if (box->isChecked()) {
            FCopyLabel = QLatin1String(label);
            return LaserWithoutBar(BoxHint(box));
        }
    if (ch4->isChecked()) {
        FCopyLabel = QStringLiteral("4UP");
        FFourUp = true;
        // The 4-up label and flag are set in either case; PREPRINTED only drops the overlay.
        return chPrePrinted->isChecked() ? QString() : LaserWithoutBar(BoxHint(ch4));
    }
    if (chSummary->isChecked()) {
        FCopyLabel = QStringLiteral("Summary");
        return LaserWithoutBar(BoxHint(chSummary));
    }
    FCopyLabel.clear();
    return {};
}

void TLaserDlg::UncheckCurrentCopy()
{
    // Stops after one box: with B and D checked, the first call clears B and the next one D. The
    // buttons are then refreshed by hand, as setChecked does not reach CopyClicked.
    for (QCheckBox* box : Copies())
        if (box->isChecked()) {
            box->setChecked(false);
            if (box == ch4)
                FFourUp = false;
            break;
        }
    UpdateButtons();
}

void TLaserDlg::UncheckAll(std::initializer_list<QCheckBox*> boxes)
{
    for (QCheckBox* box : boxes)
        box->setChecked(false);
}

void TLaserDlg::CopyClicked(QCheckBox* box)
{
    // Copy A without an overlay needs its own preprinted paper, so it cannot share a run with the
    // other copies. With an overlay, A and B can both stay checked.
    const bool aPreprinted = BoxHint(chA).isEmpty();
    // Only checking a box clears others; unchecking leaves the rest alone. The summary and 4-up
    // each exclude everything else.
    if (box->isChecked()) {
        if (box == chSummary)
            UncheckAll({chA, chB, chC, chD, ch1, ch2, ch4});
        else if (box == chA) {
            chSummary->setChecked(false);
            if (aPreprinted)
                UncheckAll({chB, chC, chD, ch1, ch2, ch4});
        } else if (box == ch4)
            UncheckAll({chA, chB, chC, chD, ch1, ch2, chSummary});
        else {
            UncheckAll({ch4, chSummary});
            if (aPreprinted)
                chA->setChecked(false);
        }
    }
    chPrePrinted->setEnabled(ch4->isChecked() && !FFourUpOverlayOnly);
    // A disabled box must not stay checked, since NextCopyOverlay reads only its check mark.
    if (!chPrePrinted->isEnabled())
        chPrePrinted->setChecked(false);
    if (box == (FInstructionsWithCopyC ? chC : chB))
        UpdateInstructions();
    UpdateButtons();
    ClearMessage();
}

void TLaserDlg::UpdateInstructions()
{
    QCheckBox* copy = FInstructionsWithCopyC ? chC : chB;
    // All three conditions are needed: the carrying copy is checked, the form has instructions,
    // and their overlay path is known.
    chInstructions->setEnabled(copy->isChecked() && FInstructionsAvailable && !BoxHint(chInstructions).isEmpty());
}

void TLaserDlg::UpdateButtons()
{
    const bool anyCopy = CountCopies() > 0;
    // The summary is not counted by CountCopies, so it is tested separately. It is enough for
    // Print, but marking as printed needs a real copy and the right to modify.
    bPrint->setEnabled(!FPrinting && (anyCopy || chSummary->isChecked()));
    chMarkPrinted->setEnabled(anyCopy && FCanModify);
    if (!chIRSCopy->isHidden())
        chIRSCopy->setEnabled(chA->isChecked());
}

void TLaserDlg::showEvent(QShowEvent* event)
{
    TCopyPrintDlg::showEvent(event);
    // Brings the buttons in line with whatever was set before the window appeared.
    UpdateButtons();
}

void TLaserDlg::FormClose()
{
    // For W-2, SetupForForm forced the truncation box off, so its state is not the operator's
    // choice and false is passed. Settings are saved only when the call returns true.
    if (TakeTruncationChoice(FFormName != u"W-2"))
        SaveDesktopSettings();
}

#include "moc_Lsrprt.cpp"
