#include "printing/Lsrprt.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "foundation/FormImages.h"
#include "foundation/PelmSystem.h"
#include "shell/Settings.h"

TLaserDlg* LaserDlg = nullptr;

namespace {

// One form's copies: caption and overlay file of each; no file: "N/A".
struct TLaserCopy {
    const char* Caption = nullptr;
    const char* File = nullptr;
};

struct TLaserForm {
    const char* Form;
    TLaserCopy B;
    const char* Instructions; // nullptr: none
    TLaserCopy C, D, One, Two, FourUp;
    bool InstructionsWithC = false;
};

constexpr TLaserCopy kLaserNone{};

constexpr TLaserForm LaserStandard(const char* form, TLaserCopy b, const char* instructions, TLaserCopy c,
                                   TLaserCopy d = kLaserNone)
{
    return {form, b, instructions, c, d, kLaserNone, kLaserNone, kLaserNone};
}

constexpr TLaserForm kLaserForms[] = {
    {"1099-MISC", {"Copy &B for Recipient", "MISB.OVR"}, "MISBI.OVR", {"Copy &C for Payer", "MISC.OVR"}, kLaserNone,
     {"Copy &1 for State Tax Department", "MIS1.OVR"}, {"Copy &2 for Recipient's State Return", "MIS2.OVR"},
     kLaserNone},
    LaserStandard("1099-DIV", {"Copy &B for Recipient", "DIVB.OVR"}, "DIVBI.OVR", {"Copy &C for Payer", "DIVC.OVR"}),
    LaserStandard("1099-INT", {"Copy &B for Recipient", "INTB.OVR"}, "INTBI.OVR", {"Copy &C for Payer", "INTC.OVR"}),
    LaserStandard("1099-K", {"Copy &B for Payee", "KB.OVR"}, "KBI.OVR", {"Copy &C for Filer or State Copy", "KC.OVR"}),
    LaserStandard("1099-OID", {"Copy &B for Recipient", "OIDB.OVR"}, "OIDBI.OVR", {"Copy &C for Payer", "OIDC.OVR"}),
    LaserStandard("1099-PATR", {"Copy &B for Recipient", "PATB.OVR"}, "PATBI.OVR", {"Copy &C for Payer", "PATC.OVR"}),
    LaserStandard("1099-A", {"Copy &B for Borrower", "AB.OVR"}, "ABI.OVR", {"Copy &C for Lender", "AC.OVR"}),
    LaserStandard("1099-B", {"Copy &B for Recipient", "BB.OVR"}, "BBI.OVR", {"Copy &C for Payer", "BC.OVR"}),
    LaserStandard("1099-C", {"Copy &B for Debtor", "CB.OVR"}, "CBI.OVR", {"Copy &C for Creditor", "CC.OVR"}),
    LaserStandard("1099-CAP", {"Copy &B for Shareholder", "CAPB.OVR"}, "CAPBI.OVR", {"Copy &C for Corporation", "CAPC.OVR"}),
    LaserStandard("1099-G", {"Copy &B for Recipient", "GB.OVR"}, "GBI.OVR", {"Copy &C for Payer", "GC.OVR"}),
    LaserStandard("1099-H", {"Copy &B for Recipient", "HB.OVR"}, "HBI.OVR", {"Copy &C for Payer", "HC.OVR"}),
    LaserStandard("1099-LTC", {"Copy &B for Policyholder", "LTCB.OVR"}, "LTCBI.OVR", {"Copy &C for Insured", "LTCC.OVR"},
                  {"Copy &D for Payer", "LTCD.OVR"}),
    LaserStandard("1099-SA", {"Copy &B for Recipient", "SAB.OVR"}, "SABI.OVR", {"Copy &C for Payer", "SAC.OVR"}),
    LaserStandard("1099-Q", {"Copy &B for Recipient", "QB.OVR"}, "QBI.OVR", {"Copy &C for Payer", "QC.OVR"}),
    {"1099-R", {"Copy &B for Recipient's Federal Return", "RB.OVR"}, nullptr, {"Copy &C for Recipient", "RC.OVR"},
     {"Copy &D for Payer", "RD.OVR"}, {"Copy &1 for State, City, or Local Tax Department", "R1.OVR"},
     {"Copy &2 to be filed with State, City or Local Tax Department", "R2.OVR"},
     {"&4-UP (Copies B-C-2-2)", "R4UP.OVR"}},
    LaserStandard("1099-S", {"Copy &B for Transferor", "SB.OVR"}, "SBI.OVR", {"Copy &C for Filer", "SC.OVR"}),
    LaserStandard("1098", {"Copy &B for Payer", "1098B.OVR"}, "1098BI.OVR", {"Copy &C for Recipient", "1098C.OVR"}),
    {"1098-C", {"Copy &B for Donor's Federal Return", "1098CB.OVR"}, "1098CCI.OVR", {"Copy &C for Donor", "1098CC.OVR"},
     {"Copy &D for Donee", "1098CD.OVR"}, kLaserNone, kLaserNone, kLaserNone, true},
    LaserStandard("1098-E", {"Copy &B for Borrower", "1098EB.OVR"}, "1098EBI.OVR", {"Copy &C for Recipient", "1098EC.OVR"}),
    LaserStandard("1098-T", {"Copy &B for Student", "1098TB.OVR"}, "1098TBI.OVR", {"Copy &C for Filer", "1098TC.OVR"}),
    LaserStandard("3921", {"Copy &B for Employee", "3921B.OVR"}, "3921BI.OVR", {"Copy &C for Corporation", "3921C.OVR"},
                  {"Copy &D for Transferor", "3921D.OVR"}),
    LaserStandard("3922", {"Copy &B for Employee", "3922B.OVR"}, "3922BI.OVR", {"Copy &C for Corporation", "3922C.OVR"}),
    LaserStandard("5498", {"Copy &B for Participant", "5498B.OVR"}, "5498BI.OVR", {"Copy &C for Trustee", "5498C.OVR"}),
    LaserStandard("5498-ESA", {"Copy &B for Beneficiary", "5498EB.OVR"}, "5498EBI.OVR", {"Copy &C for Trustee", "5498EC.OVR"}),
    LaserStandard("5498-SA", {"Copy &B for Participant", "5498SB.OVR"}, "5498SBI.OVR", {"Copy &C for Trustee", "5498SC.OVR"}),
    {"W-2", {"Copy &B for Employee's Federal Return", "W2B.OVR"}, nullptr, {"Copy &C for Employee's records", "W2C.OVR"},
     {"Copy &D for Employer's records", "W2D.OVR"}, {"Copy &1 for State, City, or Local Tax Department", "W21.OVR"},
     {"Copy &2 for Employee's State, City or Local Return", "W22.OVR"}, {"&4-UP (Copies B-C-2-2)", "W24UP.OVR"}},
    {"W-2G", {"Copy &B for Winner's Federal Return", "W2GB.OVR"}, "W2GCI.OVR", {"Copy &C for Winner's records", "W2GC.OVR"},
     {"Copy &D for Payer", "W2GD.OVR"}, {"Copy &1 for State Tax Department", "W2G1.OVR"},
     {"Copy &2 for Winner's State Return", "W2G2.OVR"}, kLaserNone, true},
};

const TLaserForm* LaserFormOf(const QString& formName)
{
    for (const TLaserForm& form : kLaserForms)
        if (formName == QLatin1String(form.Form))
            return &form;
    return nullptr;
}

QString LaserOverlayHint(const char* file)
{
    return file ? FormsFolder(ProgramDir) + u'/' + QLatin1String(file) + u'|' : QString();
}

QString LaserWithoutBar(const QString& hint)
{
    return hint.endsWith(u'|') ? hint.chopped(1) : hint;
}

void LaserSetCopy(QCheckBox* box, const TLaserCopy& copy)
{
    box->setText(copy.Caption ? QString::fromUtf8(copy.Caption) : QStringLiteral("N/A"));
    SetBoxHint(box, LaserOverlayHint(copy.File));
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
    static_cast<QGridLayout*>(gbPrinterInformation->layout())->addWidget(lbAutoRelease, 0, 2);

    bHelp->setProperty("helpContext", 347);

    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4, chInstructions, chPrePrinted})
        box->setEnabled(false);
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
    if (LaserDlg == this)
        LaserDlg = nullptr;
}

QList<QCheckBox*> TLaserDlg::Copies() const
{
    return {chA, chB, chC, chD, ch1, ch2, ch4};
}

QStringList LaserFormOverlays(const QString& formName)
{
    QStringList files;
    const TLaserForm* form = LaserFormOf(formName);
    if (!form)
        return files;
    for (const TLaserCopy* copy : {&form->B, &form->C, &form->D, &form->One, &form->Two, &form->FourUp})
        if (copy->File)
            files << QString::fromLatin1(copy->File);
    if (form->Instructions)
        files << QString::fromLatin1(form->Instructions);
    return files;
}

bool TLaserDlg::SetupForForm(const QString& formName)
{
    const TLaserForm* form = LaserFormOf(formName);
    if (!form)
        return false;
    FFormName = formName;
    chSuppressTIN->setChecked(TruncateSSN);
    chA->setText(QStringLiteral("Preprinted ") + formName);
    SetBoxHint(chA, QString());
    LaserSetCopy(chB, form->B);
    LaserSetCopy(chC, form->C);
    LaserSetCopy(chD, form->D);
    LaserSetCopy(ch1, form->One);
    LaserSetCopy(ch2, form->Two);
    LaserSetCopy(ch4, form->FourUp);
    SetBoxHint(chInstructions, LaserOverlayHint(form->Instructions));
    chSummary->setText(QStringLiteral("&Summary 1096"));
    SetBoxHint(chSummary, QString());
    FInstructionsAvailable = form->Instructions != nullptr;
    FFourUpOverlayOnly = formName == u"1099-R";
    if (formName == u"W-2") {
        chA->setText(QStringLiteral("Copy &A W-2 for SSA"));
        HideFedCopyA();
        chSuppressTIN->setChecked(false);
        chSuppressTIN->setEnabled(false);
        chSummary->setText(QStringLiteral("&Summary W-3"));
    } else if (formName == u"W-2G") {
        chA->setText(QStringLiteral("Copy &A W-2G for IRS"));
        SetBoxHint(chA, LaserOverlayHint("W2GA.OVR"));
        SetRed(chA, false);
        EnableFileSpecPopup(chA, true);
        HideFedCopyA();
    }
    SetInstructionsWithCopyC(form->InstructionsWithC);
    EnableCopyBoxes();
    return true;
}

void TLaserDlg::EnableCopyBoxes()
{
    chA->setEnabled(true);
    chSummary->setEnabled(true);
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

QString TLaserDlg::NextCopyOverlay()
{
    FInstructionsPage = false;
    FFourUp = false;
    const bool instructions = IsBoxEnabled(chInstructions) && chInstructions->isChecked()
                              && !BoxHint(chInstructions).trimmed().isEmpty();
    auto withInstructions = [&](QCheckBox* box, bool instructionsHere) {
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
    const bool aPreprinted = BoxHint(chA).isEmpty();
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
    chInstructions->setEnabled(copy->isChecked() && FInstructionsAvailable && !BoxHint(chInstructions).isEmpty());
}

void TLaserDlg::UpdateButtons()
{
    const bool anyCopy = CountCopies() > 0;
    bPrint->setEnabled(!FPrinting && (anyCopy || chSummary->isChecked()));
    chMarkPrinted->setEnabled(anyCopy && FCanModify);
    if (!chIRSCopy->isHidden())
        chIRSCopy->setEnabled(chA->isChecked());
}

void TLaserDlg::showEvent(QShowEvent* event)
{
    TCopyPrintDlg::showEvent(event);
    UpdateButtons();
}

void TLaserDlg::FormClose()
{
    if (TakeTruncationChoice(FFormName != u"W-2"))
        SaveDesktopSettings();
}
