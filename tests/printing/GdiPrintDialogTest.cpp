// The GDI print options: copies by form, the order copies are handed out,
// PDF naming, pauses between jobs, abort and the settings kept at close.
#include "printing/GDIprt.h"

#include "foundation/PelmSystem.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"
#include "printing/MMGadget.h"
#include "printing/uLTCOption.h"
#include "printing/uPDFOptions.h"
#include "PrintDialogSupport.h"
#include "PrintedCopiesFixture.h"
#include "support/QtPrinters.h"
#include "support/ScopedInstallation.h"

#include <QDir>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Checks how a TGDIDlg set up for one form offers its copies, hands them out, pauses, aborts,
// names PDF output and stores settings at close. A test calls Open to get a dialog, works its
// boxes, then calls PrepareNextCopy itself or lets Run repeat prepare and uncheck until nothing is
// left. Printer and port are plain label texts, and they switch the PDF and eDelivery behaviour.
// Hooks, settings and option dialogs are reached through globals, so they have to be set before
// the step that uses them and must not outlive the locals they refer to.
class GdiPrintDialogTest : public ::testing::Test {
protected:
    // The default printer and port are ordinary ones, so PDF and eDelivery behaviour appears only
    // in tests that pass other names. A failed setup is recorded but does not stop the test.
    TGDIDlg& Open(const QString& form, const QString& printer = QStringLiteral("Office Laser"),
                  const QString& port = QStringLiteral("socket://office:9100"))
    {
        // The pointer is simply replaced here; freeing a dialog already in hand is up to the test.
        dialog = new TGDIDlg;
        // The labels are filled before the setup calls because the result depends on them: on the
        // eDelivery port the 1098-C's copy C ends with tag 0 instead of 1.
        dialog->lbPrinter->setText(printer);
        dialog->lbPort->setText(port);
        // The PDF test expects the folder name ABC_1099-MISC from this padded value, so the blanks
        // have to be trimmed on the way.
        dialog->lbClientID->setText(QStringLiteral(" ABC "));
        dialog->SetCopies(TestPrintedCopies(form));
        EXPECT_TRUE(dialog->SetupForForm(form)) << form.toStdString();
        dialog->SetCanModify(true);
        return *dialog;
    }
    void TearDown() override
    {
        // The hooks are global and hold lambdas that capture locals of the test body by reference.
        // Those locals are gone by now, so the hooks are emptied before the dialog is deleted and
        // before another test starts.
        GDIDlgHooks() = {};
        // Null when the test has deleted its dialog itself or never opened one.
        if (dialog) {
            // A test may end in the middle of a run, as the one about pauses does; the flag is
            // cleared so the dialog is not destroyed in its printing state.
            dialog->FPrinting = false;
            delete dialog.data();
        }
    }
    // Copies handed out until none is left: label and form images of each.
    QStringList Run()
    {
        QStringList copies;
        dialog->SetPrinting(true);
        // CountCopies leaves the summary out, so it is asked for separately. The guard of 12 is
        // above the nine entries that all boxes together produce; a copy that stayed checked would
        // then give a wrong list instead of an endless loop.
        for (int guard = 0; guard < 12 && (dialog->CountCopies() > 0 || dialog->chSummary->isChecked()); ++guard) {
            dialog->PrepareNextCopy();
            copies << dialog->FCopyLabel + ":" + dialog->FTemplateNames.join(u',');
            // The copy just handed out is still checked and counted at this point, so zero means
            // it was the summary. UncheckCurrentCopy leaves the summary checked, so it is cleared
            // here to end the loop.
            if (dialog->CountCopies() == 0) {
                dialog->chSummary->setChecked(false);
                break;
            }
            dialog->UncheckCurrentCopy();
        }
        dialog->SetPrinting(false);
        return copies;
    }

    // Constructed before a test opens a dialog and destroyed after TearDown, so the prompter and
    // the clock are in place for as long as the dialog lives.
    TPrintDialogEnvironment env;
    // Becomes null when the dialog is destroyed, which lets tests see whether closing also freed
    // it.
    QPointer<TGDIDlg> dialog;
};

} // namespace

TEST_F(GdiPrintDialogTest, CopiesOfEveryFormByBoxes)
{
    // A hint that is not empty ends in a bar of its own, hence the double bars: "MISB||1|MISI|" is
    // the hint "MISB|", a separator, tag 1, a separator and the instructions hint "MISI|". In
    // "MISC||0|" the instructions hint is empty, and "|0" is an empty hint with tag 0.
    const struct {
        const char* form;
        const char* a;      // caption | images
        const char* b;      // images | tag | instructions
        const char* c;
        const char* fourUp; // images | tag
        // Empty when the form has no pressure seal, as for the W-2C; the box must then be hidden.
        const char* seal;
    } cases[] = {
        {"1099-MISC", "Preprinted 1099-MISC|", "MISB||1|MISI|", "MISC||0|", "|0", "MISI,MISB,LEGPSEAL|"},
        {"1099-DIV", "Preprinted 1099-DIV|", "DIVB||1|DIVI|", "DIVC||0|", "|0", "DIVI,DIVB,LEGPSEAL|"},
        {"1099-INT", "Preprinted 1099-INT|", "INTB||1|INTI|", "INTC||0|", "|0", "INTI,INTB,LTRPSEAL|"},
        {"1099-K", "Preprinted 1099-K|", "KB||1|KI|", "KC||0|", "|0", "KI,KB,LEGPSEAL|"},
        {"1099-OID", "Preprinted 1099-OID|", "OIDB||1|OIDI|", "OIDC||0|", "|0", "OIDI,OIDB,LTRPSEAL|"},
        {"1099-PATR", "Preprinted 1099-PATR|", "PATB||1|PATI|", "PATC||0|", "|0", "PATI,PATB,LTRPSEAL|"},
        {"1099-A", "Preprinted 1099-A|", "AB||1|AI|", "AC||0|", "|0", "AI,AB,LTRPSEAL|"},
        {"1099-B", "Preprinted 1099-B|", "BB||1|BI|", "BC||0|", "|0", "BI,BB,LEGPSEAL|"},
        {"1099-C", "Preprinted 1099-C|", "CB||1|CI|", "CC||0|", "|0", "CI,CB,LTRPSEAL|"},
        {"1099-CAP", "Preprinted 1099-CAP|", "CAPB||1|CAPI|", "CAPC||0|", "|0", "CAPI,CAPB,LTRPSEAL|"},
        {"1099-G", "Preprinted 1099-G|", "GB||1|GI|", "GC||0|", "|0", "GI,GB,LTRPSEAL|"},
        {"1099-H", "Preprinted 1099-H|", "HB||1|HI|", "HC||0|", "|0", "HI,HB,LTRPSEAL|"},
        {"1099-Q", "Preprinted 1099-Q|", "QB||1|QI|", "QC||0|", "|0", "QI,QB,LTRPSEAL|"},
        {"1099-R", "Preprinted 1099-R|", "RB||0|RBI|", "RC||0|RCI|", "R4UP2,R4UP2,R4UPC,R4UPB||1",
         "R4UPC,R4UPB,R4UP2,R4UP2,RPSEAL|"},
        {"1099-S", "Preprinted 1099-S|", "SB||1|SI|", "SC||0|", "|0", "SI,SB,LTRPSEAL|"},
        {"1099-LTC", "Preprinted 1099-LTC|", "LTCB||1|LTCBI|", "LTCC||0|LTCCI|", "|0", "LTCBI,LTCB,LTRPSEAL|"},
        {"1099-SA", "Preprinted 1099-SA|", "SAB||1|SAI|", "SAC||0|", "|0", "SAI,SAB,LTRPSEAL|"},
        {"1098", "Preprinted 1098|", "T98B||1|T98I|", "T98C||0|", "|0", "T98I,T98B,LTRPSEAL|"},
        {"1098-C", "Preprinted 1098-C|", "T98CB||0|", "T98CC||1|T98CI|", "|0", "T98CI,T98CB,LEGPSEAL|"},
        {"1098-E", "Preprinted 1098-E|", "T98EB||1|T98EI|", "T98EC||0|", "|0", "T98EI,T98EB,LTRPSEAL|"},
        {"1098-T", "Preprinted 1098-T|", "T98TB||1|T98TI|", "T98TC||0|", "|0", "T98TIPS,T98TB,LTRPSEAL|"},
        {"3921", "Preprinted 3921|", "3921B||1|3921I|", "3921C||0|", "|0", "3921I,3921B,LTRPSEAL|"},
        {"3922", "Preprinted 3922|", "3922B||1|3922I|", "3922C||0|", "|0", "3922I,3922B,LTRPSEAL|"},
        {"5498", "Preprinted 5498|", "5498B||1|5498I|", "5498C||0|", "|0", "5498I,5498B,LEGPSEAL|"},
        {"5498-ESA", "Preprinted 5498-ESA|", "5498ESAB||1|5498ESAI|", "5498ESAC||0|", "|0",
         "5498ESAI,5498ESAB,LTRPSEAL|"},
        {"5498-SA", "Preprinted 5498-SA|", "5498SAB||1|5498SAI|", "5498SAC||0|", "|0", "5498SAI,5498SAB,LTRPSEAL|"},
        {"W-2", "Copy &A W-2 for SSA|", "W2B,W2BBOT||0|W2BI|", "W2C,W2CBOT||0|W2CI|",
         "W24UPB,W24UP2,W24UPC,W24UP2||1", "W24UPC,W24UPB,W24UP2,W24UP2,W2PSEAL|"},
        {"W-2C", "Copy &A W-2c for SSA|W2CATOPM,W2CA,W2CABOTM|", "W2CTOP,W2CBODY,W2CBBOTM||0|",
         "W2CTOP,W2CBODY,W2CCBOTM||0|", "|0", ""},
        {"W-2G", "Copy &A W-2G for IRS|W2GA|", "W2GB||0|", "W2GC||0|W2GI|", "W2GB,W2GC,W2G2||1",
         "W2G4UPB,W2G4UPC,W2G4UP2,W2G4UP2,W2G4UPI,W2GPSEAL|"},
    };
    int forms = 0;
    for (const auto& c : cases) {
        TGDIDlg& d = Open(QString::fromLatin1(c.form));
        auto copy = [&](QCheckBox* box, QCheckBox* instructions) {
            return BoxHint(box) + "|" + QString::number(BoxTag(box)) + "|" + BoxHint(instructions);
        };
        EXPECT_EQ(d.chA->text() + "|" + BoxHint(d.chA), QString::fromLatin1(c.a)) << c.form;
        EXPECT_EQ(copy(d.chB, d.chBInstructions), QString::fromLatin1(c.b)) << c.form;
        EXPECT_EQ(copy(d.chC, d.chCInstructions), QString::fromLatin1(c.c)) << c.form;
        EXPECT_EQ(BoxHint(d.ch4) + "|" + QString::number(BoxTag(d.ch4)), QString::fromLatin1(c.fourUp)) << c.form;
        EXPECT_EQ(BoxHint(d.chPressureSeal), QString::fromLatin1(c.seal)) << c.form;
        EXPECT_EQ(d.chPressureSeal->isVisibleTo(&d), *c.seal != 0) << c.form;
        EXPECT_TRUE(d.chA->isEnabled());
        EXPECT_TRUE(d.chSummary->isEnabled());
        // The caption N/A marks a box the form does not use, and exactly those boxes must be
        // disabled.
        for (QCheckBox* box : {d.chB, d.chC, d.chD, d.ch1, d.ch2, d.ch4})
            EXPECT_EQ(box->isEnabled(), box->text() != u"N/A") << c.form << " " << box->objectName().toStdString();
        EXPECT_FALSE(d.chBInstructions->isEnabled()) << "only while copy B is checked";
        // True for the W-2, W-2C and W-2G, where chIRSCopy must be hidden; the other 26 forms show
        // it.
        const bool ownCopyA = QByteArray(c.form).startsWith("W-2");
        EXPECT_EQ(d.chIRSCopy->isVisibleTo(&d), !ownCopyA) << c.form;
        ++forms;
        delete dialog.data();
    }
    // Has to be raised with each row added to the table, and catches a row that gets lost.
    EXPECT_EQ(forms, 29);
    TGDIDlg unknown;
    // Set up by hand because Open expects success. An unknown form has to be reported by the
    // return value.
    unknown.SetCopies(TestPrintedCopies(QStringLiteral("1099-X")));
    EXPECT_FALSE(unknown.SetupForForm(QStringLiteral("1099-X")));
}

TEST_F(GdiPrintDialogTest, FormRulesOfTheirOwn)
{
    TGDIDlg& misc = Open(QStringLiteral("1099-MISC"));
    EXPECT_EQ(misc.ch1->text(), QStringLiteral("Copy &1 for State Tax Department"));
    EXPECT_EQ(misc.chD->text(), QStringLiteral("N/A"));
    delete dialog.data();

    // Built by hand because Open gives no chance to suppress the instructions before the setup.
    // Copy B's instructions box then offers copy 2 instead, and the pressure seal images change
    // from MISI,MISB,LEGPSEAL to MISB,MIS2,LEGPSEALBL.
    dialog = new TGDIDlg;
    dialog->SetSuppressInstructions(true);
    dialog->SetCopies(TestPrintedCopies(QStringLiteral("1099-MISC")));
    dialog->SetupForForm(QStringLiteral("1099-MISC"));
    EXPECT_EQ(dialog->chBInstructions->text(), QStringLiteral("COPY 2"));
    EXPECT_EQ(BoxHint(dialog->chBInstructions), QStringLiteral("MIS2|"));
    EXPECT_EQ(BoxHint(dialog->chPressureSeal), QStringLiteral("MISB,MIS2,LEGPSEALBL|"));
    delete dialog.data();

    // Has to be set before Open, as the new dialog takes its approved box from it. Copy A then has
    // images of its own, where the table above expects an empty hint for the same form.
    DesktopSettings().SSAApproved = true;
    TGDIDlg& w2 = Open(QStringLiteral("W-2"));
    EXPECT_TRUE(w2.chApproved->isEnabled());
    EXPECT_TRUE(w2.chApproved->isChecked());
    EXPECT_EQ(BoxHint(w2.chA), QStringLiteral("W2A,W2ATOPM,W2A,W2ABOTM|"));
    EXPECT_EQ(BoxHint(w2.chSummary), QStringLiteral("W3TOP,W3MID,W3BOT|"));
    EXPECT_EQ(w2.chSummary->text(), QStringLiteral("&Summary W-3"));
    EXPECT_FALSE(w2.chSuppressTIN->isEnabled());
    EXPECT_FALSE(w2.chSuppressTIN->isChecked());
    Click(w2.chB);
    Click(w2.chA); // copy A has images while approved: B stays
    EXPECT_TRUE(w2.chB->isChecked());
    // Takes the approval back while A and B are both checked. Copy A loses its images and so
    // counts as preprinted, which cannot share a run with B.
    Click(w2.chApproved);
    EXPECT_EQ(BoxHint(w2.chA), QString());
    EXPECT_EQ(BoxHint(w2.chSummary), QString());
    EXPECT_FALSE(w2.chB->isChecked()) << "preprinted copy A prints alone";
    Click(w2.chSummary);
    EXPECT_FALSE(w2.chInfoCopy->isEnabled()) << "no Info Copy for W-2";
    delete dialog.data();

    TGDIDlg& w2c = Open(QStringLiteral("W-2C"));
    EXPECT_EQ(w2c.chSummary->text(), QStringLiteral("&Summary W-3c"));
    EXPECT_EQ(BoxHint(w2c.chSummary), QStringLiteral("W3C|"));
    EXPECT_FALSE(w2c.chSuppressTIN->isEnabled());
    Click(w2c.chB);
    EXPECT_FALSE(w2c.chBInstructions->isEnabled()) << "W-2C offers no instructions with copy B";
    delete dialog.data();

    TGDIDlg& int99 = Open(QStringLiteral("1099-INT"));
    // The Info Copy box follows the summary box and is disabled again once the summary is
    // unchecked.
    Click(int99.chSummary);
    EXPECT_TRUE(int99.chInfoCopy->isEnabled());
    Click(int99.chSummary);
    EXPECT_FALSE(int99.chInfoCopy->isEnabled());
}

TEST_F(GdiPrintDialogTest, TheSsaApprovedHintNamesTheInstallationsVendorCodeOnly)
{
    TScopedInstallation installation;
    // No vendor code is set yet, so the hint has to end without the part in brackets.
    TGDIDlg& without = Open(QStringLiteral("W-2"));
    EXPECT_EQ(without.chApproved->toolTip(), QStringLiteral("Draws Copy A and the W-3 on blank paper with a laser printer"));
    delete dialog.data();

    // The blanks around the code must not reach the hint, which shows just 4711.
    installation.Set(QStringLiteral("SsaVendorCode"), QStringLiteral("  4711 "));
    TGDIDlg& with = Open(QStringLiteral("W-2"));
    EXPECT_EQ(with.chApproved->toolTip(),
              QStringLiteral("Draws Copy A and the W-3 on blank paper with a laser printer (SSA vendor code 4711)"));
}

TEST_F(GdiPrintDialogTest, A1098COnTheEDeliveryPortKeepsCopyCForPaper)
{
    QStringList notices;
    // Collects the notices as "title|text", so both their wording and their number can be checked.
    GDIDlgHooks().ShowNotification = [&](const QString& title, const QString& text) { notices << title + "|" + text; };
    // Lower case and surrounding blanks are used here, and the port must still be recognised as
    // the eDelivery one.
    TGDIDlg& d = Open(QStringLiteral("1098-C"), QStringLiteral("eDelivery"), QStringLiteral(" zedudezare "));
    EXPECT_TRUE(d.IsEDeliveryPort());
    EXPECT_EQ(BoxTag(d.chC), 0);
    EXPECT_EQ(notices, QStringList{"Formwell Vellumry|Form 1098-C is not eligible for eDelivery"});
    delete dialog.data();

    TGDIDlg& w2g = Open(QStringLiteral("W-2G"), QStringLiteral("eDelivery"), QStringLiteral("ZEDUDEZARE"));
    // On an ordinary port this tag is 1; here the W-2G's combined copy loses it and a second
    // notice follows.
    EXPECT_EQ(BoxTag(w2g.ch4), 0);
    EXPECT_EQ(notices.size(), 2);
    delete dialog.data();

    // The same form on the default port keeps its tag of 1 and adds no third notice.
    Open(QStringLiteral("1098-C"));
    EXPECT_EQ(BoxTag(dialog->chC), 1);
    EXPECT_EQ(notices.size(), 2);
}

TEST_F(GdiPrintDialogTest, CopiesAreHandedOutInTheirOrder)
{
    TGDIDlg& d = Open(QStringLiteral("1099-R"));
    // Makes copy A come out as "A"; without it the label would be "Preprinted".
    d.chIRSCopy->setChecked(true);
    // setChecked, unlike Click, does not set off the mutual exclusion, so copies that clicking
    // would not combine are all checked at once.
    for (QCheckBox* box : {d.chA, d.chB, d.chC, d.chD, d.ch1, d.ch2, d.ch4, d.chPressureSeal, d.chSummary})
        box->setChecked(true);
    // Nine boxes are checked, but the summary is not counted.
    EXPECT_EQ(d.CountCopies(), 8);
    EXPECT_EQ(Run(), (QStringList{"A:", "B:RB", "C:RC", "D:RD", "1:R1", "2:R2",
                                  // Pressure Seal is unchecked before 4-up, so 4-up is handed out twice
                                  "4UP:R4UP2,R4UP2,R4UPC,R4UPB", "4UP:R4UP2,R4UP2,R4UPC,R4UPB", "Summary:"}));

    d.chSummary->setChecked(true);
    // With 4-up unchecked the pressure seal is handed out under its own label, still ahead of the
    // summary.
    d.chPressureSeal->setChecked(true);
    d.PrepareNextCopy();
    EXPECT_EQ(d.FCopyLabel, QStringLiteral("Pressure Seal"));
    EXPECT_TRUE(d.FPressureSeal);
    d.UncheckCurrentCopy();
    EXPECT_FALSE(d.FPressureSeal);
    d.PrepareNextCopy();
    EXPECT_EQ(d.FCopyLabel, QStringLiteral("Summary"));
    d.UncheckCurrentCopy();
    EXPECT_TRUE(d.chSummary->isChecked()) << "the summary is never unchecked here";
    EXPECT_EQ(d.CountCopies(), 0);
}

TEST_F(GdiPrintDialogTest, LabelsInstructionsAndTheStubRun)
{
    TGDIDlg& d = Open(QStringLiteral("1099-MISC"));
    QStringList handed;
    // The slot runs directly inside click(), so handed is filled by the time click() returns. A
    // disabled button would emit nothing, which is why its state is asserted first.
    QObject::connect(d.bPrint, &QPushButton::clicked, &d, [&] { handed = Run(); });
    Click(d.chB);
    ASSERT_TRUE(d.chBInstructions->isEnabled());
    Click(d.chBInstructions);
    Click(d.chC);
    Click(d.ch1);
    ASSERT_TRUE(d.bPrint->isEnabled());
    d.bPrint->click();
    // With an ordinary copy the instructions follow the form image, MISB then MISI; the pressure
    // seal of the same form lists them the other way round.
    EXPECT_EQ(handed, (QStringList{"B:MISB,MISI", "C:MISC", "1:MIS1"}));
    EXPECT_FALSE(d.FPrinting);

    d.chIRSCopy->setChecked(false);
    d.chA->setChecked(true);
    // Preparing does not uncheck, so the same copy A can be prepared twice and only its label
    // changes with chIRSCopy.
    d.PrepareNextCopy();
    EXPECT_EQ(d.FCopyLabel, QStringLiteral("Preprinted"));
    d.chIRSCopy->setChecked(true);
    d.PrepareNextCopy();
    EXPECT_EQ(d.FCopyLabel, QStringLiteral("A"));
    EXPECT_FALSE(d.ShouldTruncateTin()) << "federal copy A shows the whole TIN";
    // Only the copy A exception ends here. The truncation box was not touched, yet the answer
    // turns to true again.
    d.chA->setChecked(false);
    EXPECT_TRUE(d.ShouldTruncateTin());
    delete dialog.data();

    TGDIDlg& w2g = Open(QStringLiteral("W-2G"));
    // The W-2G names its combined copy by its parts, where the 1099-R uses the label 4UP.
    Click(w2g.ch4);
    w2g.PrepareNextCopy();
    EXPECT_EQ(w2g.FCopyLabel, QStringLiteral("B-C-2 Combo"));
    EXPECT_TRUE(w2g.FFourUp);

    // The W-2G's hidden "Fed Copy A" stays checked: its copy A is "A" with the whole TIN.
    EXPECT_FALSE(w2g.chIRSCopy->isVisibleTo(&w2g));
    // Unchecks the combined copy just prepared, so the clicks on copy A start from an empty
    // selection.
    w2g.UncheckCurrentCopy();
    Click(w2g.chA);
    w2g.chSuppressTIN->setChecked(true);
    EXPECT_TRUE(w2g.IsFedCopyA());
    EXPECT_FALSE(w2g.ShouldTruncateTin());
    w2g.PrepareNextCopy();
    EXPECT_EQ(w2g.FCopyLabel, QStringLiteral("A"));
    Click(w2g.chA);
    Click(w2g.chB);
    EXPECT_TRUE(w2g.ShouldTruncateTin()) << "the winner's copies follow the box";
}

TEST_F(GdiPrintDialogTest, BoxesExcludeEachOtherAndDriveTheButtons)
{
    TGDIDlg& d = Open(QStringLiteral("1099-MISC"));
    // The summary alone is enough for the Print button although CountCopies stays 0, so the button
    // cannot depend on that count alone.
    Click(d.chSummary);
    EXPECT_EQ(d.CountCopies(), 0);
    EXPECT_TRUE(d.bPrint->isEnabled());
    EXPECT_FALSE(d.chMarkPrinted->isEnabled()) << "the summary alone marks nothing";
    Click(d.chA);
    EXPECT_FALSE(d.chSummary->isChecked());
    EXPECT_TRUE(d.chMarkPrinted->isEnabled());
    EXPECT_TRUE(d.chIRSCopy->isEnabled());
    Click(d.chB);
    EXPECT_FALSE(d.chA->isChecked()) << "preprinted copy A prints alone";
    // The pressure seal and the single copies exclude each other in both directions: here the seal
    // removes B, and the click on C below removes the seal.
    Click(d.chPressureSeal);
    EXPECT_FALSE(d.chB->isChecked());
    EXPECT_EQ(d.CountCopies(), 1);
    Click(d.chC);
    EXPECT_FALSE(d.chPressureSeal->isChecked());
    Click(d.chC);
    EXPECT_FALSE(d.bPrint->isEnabled());

    // Copy C is checked from the next line on, so it is the missing right to modify that keeps
    // marking disabled.
    d.SetCanModify(false);
    Click(d.chC);
    EXPECT_FALSE(d.chMarkPrinted->isEnabled());
    d.SetPrinting(true);
    EXPECT_FALSE(d.bPrint->isEnabled());
    EXPECT_FALSE(d.gbFormInfo->isEnabled());
    EXPECT_EQ(d.bCancel->text(), QStringLiteral("Cancel"));
    d.SetPrinting(false);
    // Copy C is still checked, so Print becomes available again without another click.
    EXPECT_TRUE(d.bPrint->isEnabled());
    EXPECT_EQ(d.bCancel->text(), QStringLiteral("Close"));
}

TEST_F(GdiPrintDialogTest, PausesRunOnTheClockAndAnAbortEndsThemAtOnce)
{
    TGDIDlg& d = Open(QStringLiteral("1099-INT"));
    Click(d.chC);
    d.PrepareNextCopy();
    // PrepareNextCopy pauses by itself, in five separate waits of 1000 rather than one long one,
    // which leaves room to notice Cancel in between.
    EXPECT_EQ(env.clock.Waits, (QList<int>{1000, 1000, 1000, 1000, 1000}));

    env.clock.Waits.clear();
    d.RotaryKnob->SetPosition(12);
    QStringList shown;
    // Samples the label during each wait. A dash would mean it was hidden, so the empty first
    // sample shows a visible label without text; the countdown then goes on with 11 Sec for a
    // delay of 12.
    env.clock.OnWait = [&](int) { shown << (d.lbTimeOut->isVisibleTo(&d) ? d.lbTimeOut->text() : QStringLiteral("-")); };
    d.WaitBetweenJobs();
    EXPECT_EQ(env.clock.Waits.size(), 12);
    EXPECT_EQ(shown.mid(0, 3), (QStringList{"", "11 Sec", "10 Sec"}));
    // When the pause has run out, the counter is back at zero and both the label and the image are
    // hidden.
    EXPECT_EQ(d.FCountdown, 0);
    EXPECT_FALSE(d.lbTimeOut->isVisibleTo(&d));
    EXPECT_FALSE(d.Image1->isVisibleTo(&d));

    // Cancel during the pause: No goes on, Yes ends the pause at once.
    d.SetPrinting(true);
    env.clock.Waits.clear();
    env.prompter.Answer(idNo).Answer(idYes);
    // The click happens inside the wait, as an operator's would. The first is answered No and the
    // pause goes on; the second is answered Yes.
    env.clock.OnWait = [&](int wait) {
        if (wait <= 2)
            d.bCancel->click();
    };
    d.WaitBetweenJobs();
    // Two waits instead of the twelve the knob asks for: the pause stops with the wait in which
    // the abort was confirmed.
    EXPECT_EQ(env.clock.Waits.size(), 2);
    EXPECT_TRUE(d.FAborted);
    EXPECT_EQ(d.lbMessage->text(), QStringLiteral("Job aborted by operator"));
    EXPECT_EQ(env.prompter.Count(), 2);
    env.clock.Waits.clear();
    d.PrepareNextCopy();
    EXPECT_TRUE(env.clock.Waits.isEmpty()) << "an aborted run does not pause";
    d.close();
    EXPECT_TRUE(dialog) << "no closing while printing";
}

TEST_F(GdiPrintDialogTest, DelayIsTheKnobOrTenOutsideOneToSixty)
{
    TGDIDlg& d = Open(QStringLiteral("1099-INT"));
    EXPECT_EQ(d.RotaryKnob->Min(), 10);
    EXPECT_EQ(d.RotaryKnob->Max(), 60);
    // 1 and 60 are the accepted ends of the range. 0 and -3 lie below it and give 10. A position
    // of 5 also gives 10 while the minimum is 10, whereas 1 comes through as 1 once the minimum is
    // 0.
    const struct {
        int min, position, seconds;
    } cases[] = {{10, 30, 30}, {10, 5, 10}, {0, 0, 10}, {-5, -3, 10}, {10, 60, 60}, {0, 1, 1}};
    for (const auto& c : cases) {
        // The minimum goes first, so that a position such as -3 is inside the knob's range when it
        // is set.
        d.RotaryKnob->SetMin(c.min);
        d.RotaryKnob->SetPosition(c.position);
        EXPECT_EQ(d.DelaySeconds(), c.seconds) << c.position;
    }
    // The maximum is raised so that 75 fits on the knob. Beyond sixty the delay falls back to 10
    // and is not cut to 60.
    d.RotaryKnob->SetMax(90);
    d.RotaryKnob->SetPosition(75);
    EXPECT_EQ(d.DelaySeconds(), 10);
}

TEST_F(GdiPrintDialogTest, PdfModeOnlyOnThePdfPrinter)
{
    TfmPDFOptions options;
    // Points the global at a local object, so it has to be set back to null before this function
    // returns.
    fmPDFOptions = &options;
    QStringList explored;
    GDIDlgHooks().SetExploreFolder = [&](const QString& folder) { explored << folder; };

    TGDIDlg& office = Open(QStringLiteral("1099-MISC"));
    EXPECT_FALSE(office.IsPdfPrinter());
    // On an ordinary printer the request changes nothing and shows no dialog.
    office.SetPdfMode(true);
    EXPECT_FALSE(office.FPdfPerRecipient);
    EXPECT_TRUE(env.prompter.Dialogs().isEmpty());
    delete dialog.data();

    // The padded printer name must still be recognised as the PDF printer.
    TGDIDlg& d = Open(QStringLiteral("1099-MISC"), QStringLiteral(" DAZOVIR "));
    ASSERT_TRUE(d.IsPdfPrinter());
    const QString folder = QDir(UtilityFolders().PdfOutputFolder).filePath(QStringLiteral("ABC_1099-MISC"));
    const QString chosen = env.programDir.filePath(QStringLiteral("chosen"));
    // The handler plays the user while the options dialog is up: it sets the boxes and returns the
    // dialog's result. The cast relies on the options dialog being the next one shown.
    env.prompter.OnDialog([](QDialog& shown) {
        auto& pdf = static_cast<TfmPDFOptions&>(shown);
        EXPECT_EQ(pdf.windowTitle(), QStringLiteral("1099-MISC - PDF Output Options"));
        pdf.rbAccount->setChecked(true);
        pdf.chCombine->setChecked(false);
        return int(QDialog::Accepted);
    });
    env.prompter.AnswerFile(chosen);
    d.SetPdfMode(true);
    EXPECT_TRUE(d.FPdfPerRecipient);
    EXPECT_EQ(d.FPdfNamingKey, QStringLiteral("Account"));
    EXPECT_FALSE(d.FCombinePdfs);
    // The proposed folder, made of client ID and form, exists even though the user picked another
    // one, so it is created whatever the answer.
    EXPECT_TRUE(QDir(folder).exists());
    ASSERT_EQ(env.prompter.FileRequests().size(), 1u);
    EXPECT_EQ(env.prompter.FileRequests()[0].Directory, folder);
    EXPECT_EQ(env.prompter.FileRequests()[0].Caption, QStringLiteral("Select the Folder for PDF Files"));
    // The chosen folder applies to the run and is also passed on to the explorer hook.
    EXPECT_EQ(PdfRunFolder, chosen);
    EXPECT_EQ(explored, QStringList{chosen});
    EXPECT_FALSE(d.FAborted);

    // One file for the whole run: no folder question.
    env.prompter.OnDialog([](QDialog& shown) {
        auto& pdf = static_cast<TfmPDFOptions&>(shown);
        EXPECT_TRUE(pdf.chCombine->isChecked()) << "every run starts combined";
        pdf.rbTIN->setChecked(true);
        // A naming choice is made as well, but the single file wins and FPdfPerRecipient stays
        // off.
        pdf.chSingleFile->setChecked(true);
        return int(QDialog::Accepted);
    });
    d.SetPdfMode(true);
    EXPECT_FALSE(d.FPdfPerRecipient);
    // Still the one request from the first run.
    EXPECT_EQ(env.prompter.FileRequests().size(), 1u);

    // Both ways of cancelling end the run.
    for (int way = 0; way < 2; ++way) {
        // The first round leaves the flag set; without this reset the second round would pass
        // without aborting anything.
        d.FAborted = false;
        env.prompter.OnDialog([way](QDialog& shown) {
            static_cast<TfmPDFOptions&>(shown).rbTIN->setChecked(true);
            // Round 0 rejects the options dialog. Round 1 accepts it and then gives an empty
            // folder name, which counts as cancelling.
            return int(way == 0 ? QDialog::Rejected : QDialog::Accepted);
        });
        if (way == 1)
            env.prompter.AnswerFile(QString());
        d.SetPdfMode(true);
        EXPECT_TRUE(d.FAborted) << way;
        EXPECT_EQ(d.lbMessage->text(), QStringLiteral("Job canceled"));
        // A cancelled run falls back to the configured output folder, and the explorer hook is
        // told so too.
        EXPECT_EQ(PdfRunFolder, UtilityFolders().PdfOutputFolder);
        EXPECT_EQ(explored.last(), UtilityFolders().PdfOutputFolder);
    }
    // The options object dies with this function, before TearDown deletes the dialog.
    fmPDFOptions = nullptr;
}

TEST_F(GdiPrintDialogTest, RecipientCopiesGoToPdfOnlyWithTheirInstructions)
{
    TfmPDFOptions options;
    fmPDFOptions = &options;
    TGDIDlg& d = Open(QStringLiteral("1099-MISC"), QStringLiteral("DAZOVIR"));
    Click(d.chB);
    // Copy B without its instructions is prepared on the PDF printer as usual, with no question
    // about PDF options.
    d.PrepareNextCopy();
    EXPECT_FALSE(d.FPdfPerRecipient);
    EXPECT_TRUE(env.prompter.Dialogs().isEmpty());
    Click(d.chBInstructions);
    // Rejecting is enough here, since being asked at all is what shows that PDF mode was entered.
    env.prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    d.PrepareNextCopy();
    EXPECT_EQ(env.prompter.Dialogs(), QStringList{"fmPDFOptions"});
    EXPECT_TRUE(d.FAborted);
    fmPDFOptions = nullptr;
}

TEST_F(GdiPrintDialogTest, LtcPressureSealAsksTheAddresseeFirst)
{
    TfmLTCOption addressee;
    fmLTCOption = &addressee;
    TGDIDlg& d = Open(QStringLiteral("1099-LTC"));
    Click(d.chPressureSeal);
    // No addressee is preselected and OK stays disabled, so the user has to make a choice before
    // accepting.
    env.prompter.OnDialog([](QDialog& shown) {
        auto& option = static_cast<TfmLTCOption&>(shown);
        EXPECT_EQ(option.ItemIndex(), -1);
        EXPECT_FALSE(option.btnOK->isEnabled());
        option.rbInsured->setChecked(true);
        return int(QDialog::Accepted);
    });
    d.PrepareNextCopy();
    // The insured gets the copy C images with the stub LTRPSEALI, in place of the copy B set
    // listed for the form.
    EXPECT_EQ(d.FTemplateNames, (QStringList{"LTCCI", "LTCC", "LTRPSEALI"}));
    EXPECT_FALSE(d.FAborted);

    // Every run asks again: the policyholder's copy and the landed stub.
    env.prompter.OnDialog([](QDialog& shown) {
        auto& option = static_cast<TfmLTCOption&>(shown);
        // The insured chosen in the previous run must not be remembered.
        EXPECT_EQ(option.ItemIndex(), -1);
        option.rbPolicyholder->setChecked(true);
        return int(QDialog::Accepted);
    });
    d.PrepareNextCopy();
    EXPECT_EQ(d.FTemplateNames, (QStringList{"LTCBI", "LTCB", "LTRPSEAL"}));
    EXPECT_FALSE(d.FAborted);

    env.prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    d.PrepareNextCopy();
    EXPECT_TRUE(d.FAborted);
    EXPECT_EQ(d.lbMessage->text(), QStringLiteral("Job canceled"));
    fmLTCOption = nullptr;
}

TEST_F(GdiPrintDialogTest, ShowWarnsOfMissingFontsAndStartsTheEDeliveryProgram)
{
    int launched = 0;
    GDIDlgHooks().LaunchEDelivery = [&] { ++launched; };
    // The list is static and shared by all dialogs, so it is kept for restoring.
    const QStringList fonts = TGDIDlg::RequiredFonts;
    // A name no system is expected to have, so the warning appears whatever fonts are installed.
    TGDIDlg::RequiredFonts = {QStringLiteral("No Such Tax Font 2012")};
    PrinterSettings().NewJobPerPage = false;
    PrinterSettings().AdjustClipping = false;
    TGDIDlg& d = Open(QStringLiteral("1099-DIV"), QStringLiteral("eDelivery"), QStringLiteral("ZEDUDEZARE"));
    d.show();
    // Put back right after show() and before the ASSERT below, which could leave the test early.
    TGDIDlg::RequiredFonts = fonts;
    ASSERT_EQ(env.prompter.Count(), 1);
    EXPECT_TRUE(env.prompter.Last().Text.contains(QStringLiteral("No Such Tax Font 2012")));
    EXPECT_TRUE(d.isVisible()) << "the dialog opens anyway";
    // Showing the dialog on the eDelivery port starts the program, and just once.
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(d.chIRSCopy->isChecked());
    EXPECT_FALSE(d.chA->isChecked());
    EXPECT_EQ(d.lbClipping->text(), QStringLiteral("( CLIPPING )"));
    EXPECT_EQ(BoxHint(d.lbClipping),
              QStringLiteral("Clipped data will be lost.~See \"Printer Preferences\" on the \"Preferences\" menu.|"));
    EXPECT_EQ(d.lbNewJobPerPage->text(), QStringLiteral("NOT BATCHED"));
    EXPECT_FALSE(d.RotaryKnob->isVisibleTo(&d));
    EXPECT_EQ(d.bHelp->property("helpContext").toInt(), 3480);
    EXPECT_EQ(d.lbPrinter->toolTip(), QStringLiteral("eDelivery"));
    d.hide();
}

TEST_F(GdiPrintDialogTest, CloseKeepsChangedSettingsAndResetsThePdfPrinter)
{
    TPdfPrinterValues values;
    // Both values differ from what a reset leaves, so the effect of closing can be seen at the
    // end.
    values.BypassSaveAs = true;
    values.OutputFile = QStringLiteral("/tmp/x.pdf");
    WritePdfPrinterValues(values);

    TGDIDlg& d = Open(QStringLiteral("1099-DIV"));
    d.chSuppressTIN->setChecked(false);
    d.RotaryKnob->SetPosition(25);
    d.chA->setChecked(true); // the copy-A exception does not change the stored choice
    d.SetPrinting(true);
    // Refused during a run, so the settings are stored only by the later close.
    d.close();
    ASSERT_TRUE(dialog) << "refused while printing";
    d.SetPrinting(false);
    d.close();
    // Carries out any deferred deletion now, so that a dialog which freed itself on closing would
    // show as a null pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dialog) << "the command that showed the dialog frees it";
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(DesktopSettings().TruncateSSN);
    EXPECT_EQ(PrinterSettings().TimeDelay, 25);
    // The changed values must reach the stored settings too, not just the structures in memory.
    RegSettings reg;
    EXPECT_EQ(reg.ReadString(QStringLiteral("Desktop"), QStringLiteral("TruncateSSN"), QStringLiteral("?")),
              QStringLiteral("0"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TimeDelay"), 0), 25);
    EXPECT_FALSE(ReadPdfPrinterValues().BypassSaveAs);
    EXPECT_EQ(ReadPdfPrinterValues().OutputFile, QString());

    // W-2: the truncation choice is neither offered nor saved.
    DesktopSettings().TruncateSSN = true;
    TGDIDlg& w2 = Open(QStringLiteral("W-2"));
    w2.close();
    // The W-2's truncation box is disabled and unchecked, so storing it would have turned this
    // setting off.
    EXPECT_TRUE(DesktopSettings().TruncateSSN);
}

TEST(PrintOffsets, LabelsUseTheThreeSectionMaskInAnyLocale)
{
    const QLocale saved;
    // German writes a decimal comma, so the expected points show that the format ignores the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Positive values get four decimals, negative ones brackets in place of the minus sign, and
    // zero is the short 0.00. 0.00001 rounds to zero at four decimals and is then shown as zero,
    // not as 0.0000.
    const struct {
        float value;
        const char* shown;
    } cases[] = {{0.5f, "0.5000"}, {-1.25f, "(1.2500)"}, {0, "0.00"}, {12.125f, "12.1250"}, {0.00001f, "0.00"},
                 {123.4f, "123.4000"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatPrintOffset(c.value), QString::fromLatin1(c.shown)) << c.value;
    // The default locale is shared by the whole process. The checks above do not leave the
    // function on failure, so this line is still reached.
    QLocale::setDefault(saved);
}
